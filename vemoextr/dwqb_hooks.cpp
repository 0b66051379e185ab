// Calculation hooks, plastic values and masks of the analysed thin-walled section.
#include "vemoextr/dwqb_hooks.h"
#include "base/precondition.h"

#include <cmath>
#include <numbers>

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_tables.h"
#include "vemoextr/profil_manager.h"
#include "vemoextr/stguete.h"
#include "vemoextr/stress_strain.h"
#include "vemoextr/xmasque_planes.h"
#include "vemoextr/xmasque_prep.h"

namespace {

constexpr STEEL_GRADE_ID kGradeS235Din = 5;  // row 5 of the DIN 18800 table, "S235 (St37)"

// The handle belongs to the stored x. failed marks an x whose preparation gave no handle, so that
// the hook is not called again for it.
struct Hook_State {
    const DWQB_CALC_HOOKS* table = nullptr;
    DWQB_HOOK_HANDLE handle = nullptr;
    bool has_x = false;
    double x = 0.0;
    bool failed = false;
};

// Two independent caches, each a mask with its own failure mark. A null mask without the mark
// means not built yet, and the next request may try; with the mark, requests are refused.
struct Mask_State {
    // Plastic-values mask.
    MASK* plastic = nullptr;
    bool plastic_failed = false;
    bool law_made = false;
    SSL_PARAMS law{};
    // PLO mask.
    MASK* plo = nullptr;
    bool plo_failed = false;
    bool plo_has_material = false;
    double plo_material[5] = {0, 0, 0, 0, 0};
    bool clear_hooked = false;
};

Hook_State& Hooks() {
    static Hook_State s;
    return s;
}

Mask_State& Masks() {
    static Mask_State s;
    return s;
}

// The handle is forgotten even when there is no release slot to call. x and the failure mark are
// left to the caller.
void Release_Handle() {
    Hook_State& h = Hooks();
    if (h.handle != nullptr && h.table != nullptr && h.table->release != nullptr) {
        h.table->release(h.handle, h.table->user);
    }
    h.handle = nullptr;
}

// Clear_DWQB_Model: both masks go, their marks are cleared, the hook handle is released.
void On_Model_Clear() {
    Mask_State& m = Masks();
    Free_Mask(m.plastic);
    m.plastic = nullptr;
    m.plastic_failed = false;
    Free_Mask(m.plo);
    m.plo = nullptr;
    m.plo_failed = false;
    // Makes the next PLO request count as a changed material even when its values are the same,
    // since the section behind the mask is gone.
    m.plo_has_material = false;
    Release_Handle();
    Hook_State& h = Hooks();
    // Forces a new prepare for the next x, even an equal one. clear_hooked stays set, so the
    // callback is not registered twice.
    h.has_x = false;
    h.failed = false;
}

void Hook_Clear() {
    Mask_State& m = Masks();
    // The functions that fill a cache call this first, so no mask or handle can exist without the
    // callback that drops it on a model clear.
    if (!m.clear_hooked) {
        Add_DWQB_Clear_Callback(&On_Model_Clear);
        m.clear_hooked = true;
    }
}

// The steel law of the plastic values (made once per run).
const SSL_PARAMS& Plastic_Law(double t_max_cm) {
    Mask_State& m = Masks();
    if (!m.law_made) {
        const STEEL_GRADE_RECORD* grade = Get_Steel_Grade(kGradeS235Din);
        // These values stand when the grade row is absent or has no E; f_y also stands when the
        // thickness lookup yields nothing above 0.
        double E = 210000.0, f_y = 240.0;
        if (grade != nullptr && grade->E > 0.0) {
            E = grade->E;
            // The table takes the thickness in mm; the model holds cm.
            const double fy = Get_Steel_Grade_fy(kGradeS235Din, t_max_cm * 10.0);
            if (fy > 0.0) f_y = fy;
        }
        const double f_d = f_y / 1.1;
        // With f_y = 240 the design strength is 218.2 and the hardening argument 218.2 / 150 =
        // 1.45. This equals the slope Get_DWQB_PLO_Mask passes for a hardening value of 0.001 at
        // eps_u = 150.
        Make_Steel_SSL_Params(E, f_d, 150.0, f_d / 150.0, &m.law);
        m.law_made = true;
    }
    return m.law;
}

}  // namespace

int Is_DWQB_Extended_Path() {
    // The conditional operator binds more weakly than ||, so either source alone gives 1.
    return Get_DWQB_Extended_Switch() != 0 || (Get_Querschnitt_Tables()->flags & QT_FLAG_EXTENDED) != 0 ? 1 : 0;
}

// --- calculation hooks -----------------------------------------------------------------------

const DWQB_CALC_HOOKS* Set_DWQB_Calc_Hooks(const DWQB_CALC_HOOKS* hooks) {
    Hook_Clear();
    Hook_State& h = Hooks();
    const DWQB_CALC_HOOKS* previous = h.table;
    h.table = hooks;
    return previous;
}

const DWQB_CALC_HOOKS* Get_DWQB_Calc_Hooks() { return Hooks().table; }

DWQB_HOOK_HANDLE Prepare_DWQB_Calc_Hook(const double* x) {
    Hook_Clear();
    if (x == nullptr || !Is_DWQB_Extended_Path()) return nullptr;
    // A value that is not a number passes the 1e-8 comparison below as "the same x" and would
    // hand out the handle made for another material.
    if (!std::isfinite(*x)) return nullptr;
    Hook_State& h = Hooks();
    // Compares with the x the handle was requested for, not with the last one passed, so small
    // steps cannot add up unnoticed: from 1.0, a call with 1.000000005 keeps the handle and one
    // with 1.00000002 replaces it.
    if (!h.has_x || std::fabs(h.x - *x) > 1e-8) {
        Release_Handle();
        h.x = *x;
        h.has_x = true;
    } else {
        if (h.failed) return nullptr;
        if (h.handle != nullptr) return h.handle;
    }
    // Set before the attempt, so a missing table, a missing prepare slot and a null handle all
    // leave the mark; it is taken back once a handle exists.
    h.failed = true;
    if (h.table == nullptr || h.table->prepare == nullptr) return nullptr;
    h.handle = h.table->prepare(x, h.table->user);
    if (h.handle == nullptr) return nullptr;
    h.failed = false;
    return h.handle;
}

DWQB_HOOK_HANDLE Get_DWQB_Calc_Hook_Handle() {
    if (!Is_DWQB_Extended_Path() || Hooks().failed) return nullptr;
    return Hooks().handle;
}

int Call_DWQB_Calc_Hook(DWQB_HOOK_HANDLE handle, const void* options, const void* forces, const double* x, void* result,
                        void* user_pointer) {
    const DWQB_CALC_HOOKS* t = Hooks().table;
    // The 0 for a missing slot cannot be told apart from a 0 returned by the slot itself.
    if (t == nullptr || t->calculate == nullptr) return 0;
    return t->calculate(handle, options, forces, x, result, user_pointer, t->user);
}

// --- plastic values --------------------------------------------------------------------------

int Calc_DWQB_Plastic_Values(DWQB_PLASTIC_VALUES* out) {
    if (!KB_PRECONDITION_HELD(out != nullptr)) return 0;
    *out = DWQB_PLASTIC_VALUES{};
    Hook_Clear();
    if (!Is_DWQB_Extended_Path()) return 0;
    Mask_State& m = Masks();
    if (m.plastic_failed) return 0;
    // No failure mark here: the same call can succeed once the model has been analysed.
    if (!Is_DWQB_Model_Analysed()) return 0;
    const DWQB_SECTION_RECORD* rec = Get_DWQB_Section_Record();
    if (m.plastic == nullptr) {
        // The flag word is global to the mask module, so the saved value is put back on the
        // failure path as well as after Prepare_Mask; otherwise bit 0x10000 would leak into later
        // mask work.
        const int saved = Set_Mask_Integration_Flags(Get_Mask_Integration_Flags() | 0x10000);
        const SSL_PARAMS& law = Plastic_Law(rec != nullptr ? rec->t_max : 0.0);
        MASK* mask = Build_DWQB_Section_Mask(&law);
        if (mask == nullptr) {
            m.plastic_failed = true;
            Set_Mask_Integration_Flags(saved);
            return 0;
        }
        Prepare_Mask(mask, 0);
        m.plastic = mask;
        Set_Mask_Integration_Flags(saved);
    }
    const SSL_PARAMS& p = m.law;
    // Stress at the strain epsu: the value at epsZ plus the rise along the hardening branch up to
    // epsu.
    const double sigma_u = p.betaZ + (p.epsu - p.epsZ) * p.steigung;
    const double y_s = rec != nullptr ? rec->y_s : 0.0;
    const double z_s = rec != nullptr ? rec->z_s : 0.0;
    const double alpha = rec != nullptr ? rec->alpha : 0.0;
    const double angles[4] = {0.0, std::numbers::pi / 2.0, alpha, alpha + std::numbers::pi / 2.0};
    for (int k = 0; k < 4; ++k) {
        // One call fills both senses of bending about an axis; k = 2, the principal angle alpha,
        // writes blocks 2 and 6.
        Calc_Plastic_Limit_Pair(m.plastic, &out->block[k], &out->block[k + 4], sigma_u, y_s, z_s, angles[k]);
    }
    return 1;
}

// --- masks -----------------------------------------------------------------------------------

MASK* Get_DWQB_PLO_Mask(const PLO_MATERIAL* material) {
    Hook_Clear();
    if (material == nullptr || !Is_DWQB_Extended_Path()) return nullptr;
    Mask_State& m = Masks();
    const double v[5] = {material->f_y, material->E, material->eps_u, material->hardening, material->option};
    // A value that is not a number compares as unchanged and would hand out the mask built for
    // the previous material (or build a law of NaNs): no mask, the cache stays as it is.
    for (double x : v) {
        if (!std::isfinite(x)) return nullptr;
    }
    // The first request after a start or a model clear has nothing to compare with and counts as
    // changed. The option takes part too, so changing it alone rebuilds the mask.
    bool changed = !m.plo_has_material;
    for (int i = 0; i < 5 && !changed; ++i) changed = std::fabs(v[i] - m.plo_material[i]) > 1e-8;
    if (changed) {
        // Pointers handed out for the previous material are invalid from here on; callers must
        // fetch the mask again after a change.
        Free_Mask(m.plo);
        m.plo = nullptr;
        m.plo_failed = false;
        // Stored before the build, so that a failure is remembered for this material. The raw
        // eps_u is kept, not the 150 that may replace it below.
        for (int i = 0; i < 5; ++i) m.plo_material[i] = v[i];
        m.plo_has_material = true;
    } else {
        if (m.plo_failed) return nullptr;
        if (m.plo != nullptr) return m.plo;
    }
    // The material is already stored but nothing is marked as failed, so repeating the call after
    // the analysis builds the mask.
    if (!Is_DWQB_Model_Analysed()) return nullptr;
    const double eps_u = material->eps_u > 0.0 ? material->eps_u : 150.0;
    SSL_PARAMS law{};
    // The factor 10 turns kN/cm² into N/mm², and 1000 / eps_u turns per mille into strain. With
    // f_y = 24, hardening 0.01 and eps_u = 150 the slope is 0.01 * 240 / 0.15 = 16 N/mm².
    if (Make_Steel_SSL_Params(material->E * 10.0, material->f_y * 10.0, eps_u,
                              material->hardening * material->f_y * 10.0 * 1000.0 / eps_u, &law) == 0) {
        return nullptr;
    }
    const int saved = Set_Mask_Integration_Flags(Get_Mask_Integration_Flags() | 0x10000);
    MASK* mask = Build_DWQB_Section_Mask(&law);
    if (mask == nullptr) {
        m.plo_failed = true;
        Set_Mask_Integration_Flags(saved);
        return nullptr;
    }
    Prepare_Mask(mask, 0);
    m.plo = mask;
    Set_Mask_Integration_Flags(saved);
    MASK_OPTIONS o{};
    // Reads the options before changing them, so that the other flags survive. The bit is cleared
    // explicitly for an option of 0 or less, whatever state the new mask came with.
    if (Get_Mask_Options(mask, &o)) {
        if (material->option > 0.0) {
            o.flags |= MASK_OPT_REGULARISE;
            o.value = material->option;
        } else {
            o.flags &= ~MASK_OPT_REGULARISE;
        }
        Set_Mask_Options(mask, &o);
    }
    return mask;
}

MASK* Get_Current_DWQB_PLO_Mask() {
    if (!Is_DWQB_Extended_Path()) return nullptr;
    const Mask_State& m = Masks();
    // Never builds: the result depends on an earlier Get_DWQB_PLO_Mask call and is null after a
    // model clear.
    if (m.plo_failed) return nullptr;
    return m.plo;
}

MASK_GROUP* Find_DWQB_Mask_Line_Group(MASK* mask, int line_number) {
    if (mask == nullptr) return nullptr;
    return Find_Mask_Group(mask, line_number);
}
