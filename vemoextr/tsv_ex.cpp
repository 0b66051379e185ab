/*
 * Runs a plastic check of a thin-walled section through an installed calculation hook and prints
 * what the hook returns. The calculation entry points build a private set of options from the
 * caller, the section values or the check-data code word, then pass it to one shared routine that
 * clears the result, prepares the hook handle, settles the warping question and calls the hook.
 * Line results travel in a growable record that the hook may fill and the caller frees. The
 * section values come from module state, so the intended section must be current before a call.
 * The last two functions decide whether a section suits the method and write the check data that
 * later supplies the option flags.
 */
#include "vemoextr/tsv_ex.h"

#include <algorithm>
#include <cstring>
#include <numbers>

#include "base/mem.h"
#include "base/textbytes.h"
#include "ubtools/ubko.h"
#include "vemoextr/dwqb_hooks.h"
#include "vemoextr/dwqb_tables.h"
#include "vemoextr/dwqb_values.h"
#include "vemoextr/profil_catalogue.h"

namespace {

constexpr double kDefaultLength = 100.0;  // cm
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

void Clear_Result(TSV_EX_RESULT* r) {
    *r = TSV_EX_RESULT{};
    // Minus one marks "not computed", which a zero left by the reset could not be told apart from.
    r->U_pl = -1.0;
}

// Torsion and warping constants of the current section (cm⁴, cm⁶): the section tables when they
// hold a section (tabulated values included), else the last analysis.
void Torsion_Constants(double* I_T, double* I_w) {
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    if (t->model_type != 0) {
        *I_T = t->values[QV_I_T];
        *I_w = t->values[QV_I_W];
        return;
    }
    DWQB_SECTION_VALUES sv;
    Get_DWQB_Section_Values(&sv);
    *I_T = sv.I_T;
    *I_w = sv.I_w;
}

// Options from the section values: axes, centroid, shear centre, L = 100 cm.
TSV_EX_OPTIONS Default_Options(int flags) {
    TSV_EX_OPTIONS o{};
    DWQB_SECTION_VALUES sv;
    Get_DWQB_Section_Values(&sv);
    o.flags = flags;
    o.angle = sv.alpha;
    o.y_ref = sv.y_s;
    o.z_ref = sv.z_s;
    o.y_M = sv.y_M;
    o.z_M = sv.z_M;
    o.length = kDefaultLength;
    return o;
}

// Warping equilibrium is left out when the warping stiffness is small against St. Venant's over
// the length L: I_w <= I_T L² / 2400000.
void Apply_Warping_Criterion(TSV_EX_OPTIONS* o) {
    double I_T = 0.0, I_w = 0.0;
    Torsion_Constants(&I_T, &I_w);
    // The limit itself counts as small. With L = 100 cm and I_T = 240 cm⁴ it is 240 · 10000 /
    // 2400000 = 1 cm⁶, so I_w = 1 sets the flag and I_w = 1.1 does not.
    if (I_w <= I_T * o->length * o->length / 2400000.0) o->flags |= TSV_EX_OPT_NO_WARPING;
}

// Takes options as a working copy that may be changed here, so callers pass a local record. The
// result is cleared before the other inputs are tested, so an early return never leaves values of
// an earlier run in it.
int Run_Hook(const MEMBER_FORCES* forces, const double* strengths, TSV_EX_OPTIONS* options, bool use_criterion,
             TSV_EX_RESULT* result, TSV_EX_LINE_RESULTS** line_results) {
    if (result == nullptr) return 0;
    Clear_Result(result);
    if (forces == nullptr || strengths == nullptr) return 0;
    DWQB_HOOK_HANDLE handle = Prepare_DWQB_Calc_Hook(&strengths[1]);
    if (handle == nullptr) return 0;
    // The hook gets the address of this copy, which keeps the caller's forces out of its reach.
    const MEMBER_FORCES f = *forces;
    // Set only once a handle exists and before the hook runs, so the flag says that the hook was
    // reached, not that it succeeded.
    result->flags |= TSV_EX_RAN;
    if (use_criterion) Apply_Warping_Criterion(options);
    return Call_DWQB_Calc_Hook(handle, options, &f, strengths, result, line_results);
}

// Label of a line or line part: "%s%3d%c:  " or "%s%3d:   ".
void Print_Label(std::FILE* file, const char* lead, const char* prefix, const TSV_EX_LINE_RESULT& e) {
    if (e.part_index >= 0) {
        // Part 0 prints as a and part 25 as z; from 26 on a question mark stands in. Both label
        // forms have the same width after the number, which keeps the columns aligned.
        const char letter = e.part_index < 26 ? static_cast<char>('a' + e.part_index) : '?';
        Print_to_File(file, "%s%s%3d%c:  ", lead, prefix, e.line_number, letter);
    } else {
        Print_to_File(file, "%s%s%3d:   ", lead, prefix, e.line_number);
    }
}

}  // namespace

// Provides room only: count in the record is not changed and grown entries are not initialised, so
// whoever fills them must set both. With capacity 8, a request for 5 changes nothing and one for
// 12 reallocates to 12.
TSV_EX_LINE_RESULTS* Make_TSV_EX_Line_Results(TSV_EX_LINE_RESULTS* record, int count) {
    if (count < 0) count = 0;
    const bool made = record == nullptr;
    if (made) {
        record = static_cast<TSV_EX_LINE_RESULTS*>(MEM_MALLOC(sizeof(TSV_EX_LINE_RESULTS)));
        if (record == nullptr) return nullptr;
        *record = TSV_EX_LINE_RESULTS{nullptr, 0, 0};
    }
    if (record->capacity < count) {
        void* grown = MEM_REALLOC(record->entries, sizeof(TSV_EX_LINE_RESULT) * static_cast<std::size_t>(count));
        // The new pointer is tested before it is stored, so a failure does not overwrite the
        // caller's entries pointer. Only a record made in this call is freed.
        if (grown == nullptr) {
            if (made) MEM_FREE(record);
            return nullptr;
        }
        record->entries = static_cast<TSV_EX_LINE_RESULT*>(grown);
        record->capacity = count;
    }
    return record;
}

void Free_TSV_EX_Line_Results(TSV_EX_LINE_RESULTS* record) {
    if (record == nullptr) return;
    // The entries go first because their pointer is read from the record.
    MEM_FREE(record->entries);
    MEM_FREE(record);
}

TSV_EX_LINE_RESULT* Find_TSV_EX_Line_Result(TSV_EX_LINE_RESULTS* record, int line_number) {
    if (record == nullptr || record->entries == nullptr) return nullptr;
    // Bounded by count and capacity, so a count larger than the allocation is not followed. The
    // part index is not compared.
    for (int i = 0; i < record->count && i < record->capacity; ++i)
        if (record->entries[i].line_number == line_number) return &record->entries[i];
    return nullptr;
}

int Calc_DWQB_TSV_EX(const MEMBER_FORCES* forces, const double* strengths, const TSV_EX_OPTIONS* options,
                     TSV_EX_RESULT* result, TSV_EX_LINE_RESULTS** line_results) {
    TSV_EX_OPTIONS o = options != nullptr ? *options : Default_Options(0);
    // Either warping flag from the caller settles the question and skips the criterion; with null
    // options the criterion is applied.
    const bool skip = options != nullptr && (options->flags & (TSV_EX_OPT_NO_WARPING | TSV_EX_OPT_FORCE_WARPING)) != 0;
    return Run_Hook(forces, strengths, &o, !skip, result, line_results);
}

int Calc_DWQB_TSV_EX_from_Check_Data(const MEMBER_FORCES* forces, const double* strengths,
                                     const SECTION_SELECTOR* selector, const SECTION_DIMENSIONS* dimensions,
                                     const void* unused, TSV_EX_RESULT* result, TSV_EX_LINE_RESULTS** line_results) {
    (void)unused;
    // The whole code word becomes the option flags, so its bits 0x1 and 0x4 decide whether the
    // criterion is skipped.
    TSV_EX_OPTIONS o = Default_Options(Get_TSV_Code_Word(selector, dimensions));
    const bool skip = (o.flags & (TSV_EX_OPT_NO_WARPING | TSV_EX_OPT_FORCE_WARPING)) != 0;
    return Run_Hook(forces, strengths, &o, !skip, result, line_results);
}

int Print_TSV_EX_Section_Lines(std::FILE* file, int unused, const char* prefix) {
    (void)unused;
    if (file == nullptr) return 0;
    const char* px = prefix != nullptr ? prefix : "";
    const double fy = 23.5;
    DWQB_HOOK_HANDLE handle = Prepare_DWQB_Calc_Hook(&fy);
    if (handle == nullptr) return 0;
    const double strengths[2] = {fy, fy};
    MEMBER_FORCES forces{};
    // The load only gets the hook to report its lines; no force or utilisation from it is printed.
    forces.N = 100.0;
    TSV_EX_RESULT result;
    Clear_Result(&result);
    result.flags = TSV_EX_RAN;
    double I_T = 0.0, I_w = 0.0;
    Torsion_Constants(&I_T, &I_w);
    // The same criterion as in Apply_Warping_Criterion with the default length put in: 100² /
    // 2400000 = 1 / 240.
    TSV_EX_OPTIONS o = Default_Options(I_w <= I_T / 240.0 ? TSV_EX_OPT_NO_WARPING : 0);
    TSV_EX_LINE_RESULTS* lines = nullptr;
    const int ok = Call_DWQB_Calc_Hook(handle, &o, &forces, strengths, &result, &lines);
    int written = 0;
    if (ok != 0 && lines != nullptr) {
        Print_to_File(file, " %sLinien des Querschnitts:\n", px);
        const char* angle = "α"_cp;
        for (int i = 0; i < lines->count && i < lines->capacity; ++i) {
            const TSV_EX_LINE_RESULT& e = lines->entries[i];
            Print_Label(file, " ", px, e);
            Print_to_File(
                file,
                "y╬\\s╬r = %.2f cm,  z╬\\s╬r = %.2f cm,  w╬\\s╬r = %.2f cm╬/2╬r,  t = %.2f cm,  b = %.2f cm,  %s = %.2f °\n"_cp,
                e.y_s, e.z_s, e.w_s, e.t, e.b, angle, e.angle * kRadToDeg);
        }
        written = 1;
    }
    // Also reached when the hook fails, so a record it made before failing is released; null is
    // accepted.
    Free_TSV_EX_Line_Results(lines);
    return written;
}

int Print_DWQB_TSV_EX(std::FILE* file, int unused, const char* prefix, const MEMBER_FORCES* forces,
                      const TSV_EX_RESULT* result, const TSV_EX_LINE_RESULTS* lines) {
    (void)unused;
    if (file == nullptr || result == nullptr) return 0;
    const char* px = prefix != nullptr ? prefix : "";
    const TSV_EX_RESULT& r = *result;
    if ((r.flags & TSV_EX_RAN) && lines != nullptr) {
        // Moments are held in kNcm and printed in kNm, so 1250 appears as 12.50.
        Print_to_File(file,
                      "%sSchnittgrößen bzgl. yz-Richtung in kN, m:  My = %.2f,  Mz = %.2f,  Vy = %.2f,  Vz = %.2f\n"_cp,
                      px, 0.01 * r.M_y, 0.01 * r.M_z, r.V_y, r.V_z);
        Print_to_File(file, "%sTeilschnittgrößen der Linien des Querschnitts in kN, m:\n"_cp, px);
        // Without entries n is 0 and only the headings appear.
        const int n = lines->entries != nullptr ? std::min(lines->count, lines->capacity) : 0;
        for (int i = 0; i < n; ++i) {
            const TSV_EX_LINE_RESULT& e = lines->entries[i];
            Print_Label(file, "", px, e);
            // For a weld seam the normal force and the moments are left out; shear forces and
            // torsion follow for both kinds.
            if (e.kind == 1) Print_to_File(file, "Schweissnaht:");
            else Print_to_File(file, "N = %.2f,  My = %.2f,  Mz = %.2f,", e.N, 0.01 * e.M_y, 0.01 * e.M_z);
            Print_to_File(file, "  Vy = %.2f,  Vz = %.2f,  T = %.2f\n", e.V_y, e.V_z, 0.01 * e.T);
        }
        Print_to_File(file, "%sAusnutzungen der Linien des Querschnitts\n", px);
        const char* sigma = "σ"_cp;
        const char* tau = "τ"_cp;
        for (int i = 0; i < n; ++i) {
            const TSV_EX_LINE_RESULT& e = lines->entries[i];
            Print_Label(file, "", px, e);
            if (e.kind == 1) Print_to_File(file, "Schweissnaht:  U╬\\%s╬r = U = %.3f\n"_cp, tau, e.U);
            else
                Print_to_File(file, "U╬\\%s╬r = %.3f,  U╬\\%s╬r = %.3f,  U = %.3f\n"_cp, sigma, e.U_sigma, tau, e.U_tau,
                              e.U);
        }
    }
    // Tested apart from the line tables, so the load factor is printed even when no line record is
    // given.
    if (r.flags & TSV_EX_VALID) {
        Print_to_File(file, "%smax. Lastfaktor (plast.): f╬\\pl╬r = %.3f\n"_cp, px, r.f_pl);
        if (r.flags & TSV_EX_NO_WARPING_EQ) {
            // Missing forces count as a zero bimoment. The imbalance is the applied bimoment at
            // the limit load minus the resisting one, with 0.0001 turning kNcm² into kNm²: B =
            // 20000, f_pl = 1.5 and a resisting 10000 give 2.000.
            const double B = forces != nullptr ? forces->B : 0.0;
            Print_to_File(file, "%sVerwölbungsungleichgewicht im Grenzzustand:  %sB = %.3f kNm╬/2╬r\n"_cp, px,
                          "Δ"_cp.c_str(), 0.0001 * (B * r.f_pl - r.B));
            Print_to_File(file, "%sAusnutzung", px);
            Print_to_File(file, " (ohne Verwölbungsgleichgewicht)"_cp);
        } else {
            Print_to_File(file, "%sAusnutzung", px);
        }
        Print_to_File(file, ":  U╬\\pl╬r = %.3f\n"_cp, r.U_pl);
    }
    return 1;
}

int Is_TSV_EX_Applicable(const SECTION_SELECTOR* selector, const SECTION_DIMENSIONS* dimensions, const char* name) {
    if (!Is_DWQB_Extended_Path() || selector == nullptr || dimensions == nullptr || name == nullptr) return 0;
    if (selector->section_code == SECTION_CODE_USER) return 1;
    if (selector->profil_record > 0) {
        // The class is looked up from the fifth character on; the length test keeps name + 4 from
        // pointing past the end of a shorter name.
        const bool long_enough = std::strlen(name) >= 4;
        const int cls = Get_Profile_Class(long_enough ? name + 4 : "");
        return cls == PROFILE_CLASS_FLAT || cls == PROFILE_CLASS_ROUND ? 0 : 1;
    }
    return selector->section_code == 11 || selector->section_code == 12 ? 0 : 1;
}

int Init_TSV_EX_Check_Data(const TSV_EX_INIT_RECORD* init, const SECTION_SELECTOR* selector,
                           SECTION_DIMENSIONS* dimensions, const char* name) {
    if (!Is_DWQB_Extended_Path() || selector == nullptr || dimensions == nullptr || name == nullptr) return 2;
    static constexpr TSV_EX_INIT_RECORD kBuiltIn{0, 0};
    if (init == nullptr) init = &kBuiltIn;
    float* pm = Get_TSV_Part_Model(selector, dimensions);
    // Cleared before the applicability test, so a refused section keeps no earlier ones. The
    // return for a missing argument comes before this and writes nothing.
    pm[0] = pm[1] = 0.0f;
    if (Is_TSV_EX_Applicable(selector, dimensions, name) == 0) return 2;
    pm[0] = pm[1] = 1.0f;
    // The mask keeps the low 20 bits, so the init word cannot disturb the model-built bit:
    // 0x300001 is reduced to 0x1 before that bit is added.
    Set_TSV_Code_Word(selector, dimensions, (init->word & 0xFFFFF) | TSV_CODE_MODEL_BUILT);
    return 5;
}
