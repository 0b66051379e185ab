// Member check: selection of the sub-checks, section build, elastic stresses, plastic methods
// with their fallbacks, elastic checks, classification, buckling and the result record.
#include "vemoextr/member_check.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>

#include "base/textbytes.h"
#include "vemoextr/alguete.h"
#include "vemoextr/dwqb_builder.h"
#include "vemoextr/dwqb_stress.h"
#include "vemoextr/dwqb_tables.h"
#include "vemoextr/member_buckling.h"
#include "vemoextr/member_check_elastic.h"
#include "vemoextr/member_interaction.h"
#include "vemoextr/plo_print.h"
#include "vemoextr/tsv_print.h"

namespace {

// --- module state --------------------------------------------------------------------------

struct Labels {
    // The field order must match the initialisers of both label sets below, which are positional.
    // Get_Member_Check_Label hands the fields out as indexes 0 to 4 in the same order.
    const char* ratio;
    const char* shear;
    const char* torsion;
    const char* warping;
    const char* bimoment;
};

const Labels kLabelsEC = {"c/t", "V", "T╬\\t╬r"_cp, "T╬\\w╬r"_cp, "B"};
const Labels kLabelsDIN = {"b/t", "Q", "T╬\\p╬r"_cp, "T╬\\s╬r"_cp, "M╬\\ω╬r"_cp};

// One instance serves the whole program, so the log file, prefix and label set stay in force from
// one check to the next until they are replaced.
struct Member_Check_State {
    // Begin_Check sets this anew for each check; the Eurocode labels apply until the first check
    // has run.
    const Labels* labels = &kLabelsEC;
    // Belongs to whoever passed it to Set_Member_Check_Log; it is written to here but not closed.
    // Null switches the printing off.
    std::FILE* log = nullptr;
    std::string prefix = "   ";
    PLO_LINE_RESULTS* plo_lines = nullptr;        // line-result buffer of the strain iteration
    TSV_EX_LINE_RESULTS* tsv_ex_lines = nullptr;  // line-result buffer of the extended method
};

Member_Check_State& State() {
    // A function-local static is built on first use, so the prefix string exists even if a check
    // is called during static initialisation.
    static Member_Check_State s;
    return s;
}

// Glyphs of the print-list font (code-page bytes).
const char* const kSigma = "σ"_cp;
const char* const kTau = "τ"_cp;
const char* const kGamma = "γ"_cp;
const char* const kArrow = "→"_cp;

// Covers bits 2 to 9 of the selection. One of them is enough to run the elastic checks.
constexpr int kElasticBits = 0x3fc;
// When none of these bits is left after the plastic steps, Check_Section also reports a governing
// stress.
constexpr int kPlasticBits = MCS_INTERACTION | MCS_TSV | MCS_PLO | MCS_TSV_EX;

// --- helpers -------------------------------------------------------------------------------

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Without a log file this returns at once, but the arguments have already been evaluated. Steps
// with costlier output therefore test the log themselves before calling a print function.
void Log(const char* format, ...) {
    std::FILE* f = State().log;
    if (!f) return;
    va_list ap;
    va_start(ap, format);
    std::vfprintf(f, format, ap);
    va_end(ap);
}

// The pointer refers to the stored string and goes stale when Set_Member_Check_Log assigns a new
// prefix.
const char* Prefix() { return State().prefix.c_str(); }

// isfinite also rejects infinity, which would pass the comparison and turn each design strength
// into 0.
bool Finite_Positive(double v) { return std::isfinite(v) && v > 0.0; }

// The result of a check that could not be carried out.
int Not_Built(int selection, MEMBER_CHECK_RESULT* result) {
    // Fields not set here keep what Reset_Member_Check_Result gave them, as Run_Check resets the
    // record before it can get here.
    if (result) {
        result->final_selection = selection;
        result->status = MCST_NOT_BUILT;
        result->U = result->U_ct = result->U_b = result->U_total = 0.0;
    }
    return MCST_NOT_BUILT;
}

// Grade id of the member check: low 16 bits, plus the Eurocode table for EN 1993 steel.
int Member_Grade_Id(int standard, int number) { return (number & 0xFFFF) + (standard == MCM_EN1993 ? 0x10000 : 0); }

// Copies the stress point of a table index into the result record.
void Copy_Stress_Point(const QUERSCHNITT_TABLES* t, int index, MEMBER_CHECK_STRESS_POINT* p) {
    const int n = std::clamp(t->point_count, 0, QUERSCHNITT_MAX_POINTS);
    // An index outside the stored points leaves the target as the reset left it, all zero.
    if (index < 0 || index >= n) return;
    // Coordinates are shifted to the reference point QV_Y_S, QV_Z_S. The stresses stay in the
    // kN/cm² of the tables, while the check outputs are in MN/m².
    p->y = t->point_y[index] - t->values[QV_Y_S];
    p->z = t->point_z[index] - t->values[QV_Z_S];
    p->sigma = t->point_sigma[index];
    p->tau = t->point_tau[index];
    p->sigma_v = t->point_von_mises[index];
}

// The plastic level after a valid plastic utilisation.
int Plastic_Level_After(int level, double U_pl, double sigma_v, double f_yd, int flags) {
    // The limit 0.999 lets a utilisation of 1 survive rounding. Bit 4 of flags decides between
    // level 2 and level 1, and std::max keeps a higher level that an earlier method has set.
    if (U_pl > 0.999) return std::max(level, (flags & 4) ? 2 : 1);
    // The plastic check has passed, but the elastic stress exceeds the design strength by more
    // than 0.1 %: 236 against 235 MN/m² counts as level 1, since the limit is 235.2.
    if (sigma_v > 1.001 * f_yd) return std::max(level, 1);
    return level;
}

// Log of the interaction error.
void Log_Interaction_Error(int code, const double err[2]) {
    if (!State().log) return;
    Log("%s╬bFehler╬r in Interaktion:  "_cp, Prefix());
    const char* V = State().labels->shear;
    // err[0] is the ratio reached and err[1] the limit it broke; both are filled by the
    // interaction check.
    switch (code) {
        case INTERACTION_N_EXCEEDED: Log("N / N╬\\pl╬r = %.2f > %.2f"_cp, err[0], err[1]); break;
        case INTERACTION_V_EXCEEDED: Log("%s / %s╬\\pl╬r = %.2f > %.2f"_cp, V, V, err[0], err[1]); break;
        case INTERACTION_N_REDUCED_EXCEEDED: Log("N╬\\0╬r / N╬\\pl╬r = %.2f > %.2f"_cp, err[0], err[1]); break;
        case INTERACTION_M_EXCEEDED: Log("M / M╬\\pl╬r = %.2f > %.2f"_cp, err[0], err[1]); break;
        default: Log("unbekannter Fehler !!!"); break;
    }
    Log("\n");
}

// Log of the capacity flags of a partial-internal-forces result.
void Log_TSV_Flags(const TSV_RESULT& r, int kind, bool valid) {
    if (!State().log) return;
    const char* p = Prefix();
    // The flags are tested in the order of the method's steps, so the first one missing names the
    // step at which the section gave out.
    const int f = r.flags;
    if (!(f & TSV_DISTRIBUTED)) Log("%s╬bDer Querschnitt kann nicht nachgewiesen werden !!!╬r\n"_cp, p);
    else if (!(f & TSV_SHEAR_DONE))
        Log("%s╬bDie Schubspannungen können vom Querschnitt nicht aufgenommen werden !!!╬r\n"_cp, p);
    else if (!(f & TSV_N_LIMITS)) {
        // The kind comes from the TSV code word. For these kinds the message speaks of the bending
        // moments in general, for the others of the flange moments.
        if (kind == 1 || kind == 14 || kind == 15)
            Log("%s╬bDie Biegemomente können vom Querschnitt (mit Schub) nicht aufgenommen "
                "werden !!!╬r\n"_cp,
                p);
        else
            Log("%s╬bDie Gurtbiegemomente können vom Querschnitt (mit Schub) nicht aufgenommen "
                "werden !!!╬r\n"_cp,
                p);
    } else if (!(f & TSV_M_LIMITS))
        Log("%s╬bDie Normalkraft kann vom Querschnitt (mit Schub und Gurtbiegung) nicht "
            "aufgenommen werden !!!╬r\n"_cp,
            p);
    else if (!(f & TSV_M_UTILISATION))
        Log("%s╬bDas y-Moment kann vom Querschnitt (mit Schub, Gurtbiegung und Normalkraft) "
            "nicht aufgenommen werden !!!╬r\n"_cp,
            p);
    else if (!valid) Log("%s╬bUnbekannter Fehler╬r in Teilschnittgrößenverfahren !!!\n"_cp, p);
    // Printed in addition to the reason above, because the caller drops the method whenever the
    // result is not valid.
    if (!valid) Log("%s╬bDer Nachweis wird elastisch geführt !!!\n"_cp, p);
}

// Everything the steps of one check share.
struct Check_Context {
    // Run_Check puts a DIN 18800 steel mode in place of a null pointer, so the steps receive a
    // mode in any case.
    const MEMBER_CHECK_MODE* mode;
    MEMBER_FORCES F;  // member units
    const SECTION_SELECTOR* selector;
    const char* name;
    SECTION_DIMENSIONS* dims;
    double gamma_M0, gamma_M1;
    int flags, spatial;
    int standard;
    // The elastic checks of the standard that step in when a plastic method is dropped.
    int elastic_set;
    int grade_id;
    // Above 0 for a rolled profile. Begin_Check forces it to 0 for a user section, whatever the
    // selector holds.
    int profil_record;
    // Shrinks and grows while the check runs, so a step has to test it at its own turn and not use
    // an earlier copy. The result record keeps an early state in selection and the last one in
    // final_selection.
    int selection;
    int status;
    // Collected here even when no result record is wanted; Run_Check copies it to the caller at
    // the end.
    MEMBER_CHECK_OUTPUTS out;
    // May be null, so each write to it needs a test.
    MEMBER_CHECK_RESULT* result;
};

// Start of a check: labels, reset, grade, selection and the log of the forces.
void Begin_Check(Check_Context& c) {
    // Runs before the input is judged, so that even a refused check leaves a reset record, the
    // right labels and, where selector and dimensions exist, a known selection.
    Member_Check_State& st = State();
    c.standard = Get_Member_Check_Standard(c.mode);
    // The DIN symbols appear for DIN 18800 alone, and there too the Eurocode symbols can be
    // switched on instead.
    st.labels = (c.standard == MCM_DIN18800 && !Get_Member_Check_EC_Symbols()) ? &kLabelsDIN : &kLabelsEC;
    if (c.result) {
        Reset_Member_Check_Result(c.result);
        if (c.mode) {
            c.result->mode[0] = static_cast<int>(c.mode->word[0]);
            c.result->mode[1] = static_cast<int>(c.mode->word[1]);
        }
    }
    // Line results kept from the previous check would otherwise be taken for those of this one
    // when a method does not run.
    if (Get_Member_Check_Keep_Line_Results()) Clear_Member_Check_Line_Results();
    c.out = MEMBER_CHECK_OUTPUTS{};
    c.elastic_set = Get_Member_Elastic_Set(c.standard);
    c.status = 0;
    c.selection = 0;
    c.grade_id = 0;
    c.profil_record = 0;
    // The selection stays 0 here, and Run_Check then reports the section as not built.
    if (!c.selector || !c.dims) return;
    c.grade_id = Member_Grade_Id(c.standard, c.selector->grade);
    c.profil_record = c.selector->section_code == SECTION_CODE_USER ? 0 : c.selector->profil_record;
    c.selection = Get_Member_Check_Selection(c.mode, c.selector, c.name, c.dims, c.spatial);

    if (!st.log) return;
    const char* p = Prefix();
    const Labels& L = *st.labels;
    const MEMBER_FORCES& F = c.F;
    if (c.mode && (c.mode->word[1] & MCM_ACCIDENTAL_MASK))
        Log("%saußergewöhnliche Kombination:  %s╬\\M╬r = %.2f\n"_cp, p, kGamma, c.gamma_M0);
    if (c.spatial) {
        // The torsion shown is the sum of both parts; the line below splits it when there is a
        // warping part or a bimoment.
        Log("%sSchnittkräfte:  N = %.2f kN,  %s╬\\┴╬r = %.2f kN,  %s╬\\Ë╬r = %.2f kN\n"
            "%sMomente:  T = %.3f kNm,  M╬\\η╬r = %.2f kNm,  M╬\\ζ╬r = %.2f kNm\n"_cp,
            p, F.N, L.shear, F.V_y, L.shear, F.V_z, p, F.T + F.T_w, F.M_y, F.M_z);
        if (F.T_w != 0.0 || F.B != 0.0)
            Log("%sWölbkrafttorsion:  %s = %.3f kNm,  %s = %.3f kNm,  %s = %.3f kNm╬/2╬r\n"_cp, p, L.torsion, F.T,
                L.warping, F.T_w, L.bimoment, F.B);
    } else {
        Log("%sSchnittgrößen:  N = %.2f kN,  %s = %.2f kN,  M = %.2f kNm\n"_cp, p, F.N, L.shear, F.V_z, F.M_y);
    }
}

// A general section given by its area and section moduli.
void Check_General_Section(Check_Context& c) {
    // Works in kN and m and needs no section tables. With N = -100 kN, A = 0.01 m², M_y = 50 kNm
    // and both moduli 0.001 m³ the stresses are -60 MN/m² on the upper and +40 MN/m² on the lower
    // side.
    const SECTION_DIMENSIONS& d = *c.dims;
    const double A = d.d[0], W_o = d.d[2], W_u = d.d[3];  // m², m³
    const MEMBER_FORCES& F = c.F;
    const double sigma_N = A != 0.0 ? F.N / A : 0.0;  // kN/m²
    double s_o = sigma_N, s_u = sigma_N;
    // The modulus enters by magnitude, so the sign of the stress follows the moment alone: a
    // positive M_y compresses the upper side.
    if (W_o != 0.0) s_o -= F.M_y / std::fabs(W_o);
    if (W_u != 0.0) s_u += F.M_y / std::fabs(W_u);
    c.out.sigma_o = s_o * 0.001;
    c.out.sigma_u = s_u * 0.001;
    c.status = MCST_DONE;
    // The line is left open on purpose of layout: the branch below either appends the utilisation
    // or just ends it.
    Log("%sSpannungen (elast.):  %s╬\\o╬r = %.2f MN/m╬/2╬r,  %s╬\\u╬r = %.2f MN/m╬/2╬r"_cp, Prefix(), kSigma,
        c.out.sigma_o, kSigma, c.out.sigma_u);
    if (c.selection & kElasticBits) {
        // No wall thickness is known for such a section, so the strength is requested for 0 mm.
        double f_y = Get_Member_Grade_fy(c.mode, c.grade_id, 0.0);
        if (c.selection & MCS_FIRE) f_y *= d.k_y_fi;
        const double f_yd = f_y / c.gamma_M0;
        c.status = MCST_DONE | MCST_U | MCST_SIGMA_GOV;
        c.out.sigma_gov = std::max(std::fabs(c.out.sigma_o), std::fabs(c.out.sigma_u));
        // A zero design strength gives 1000000 under stress and 0 without, so no division by zero
        // reaches the result. In the example above 60 / 235 gives 0.255.
        c.out.U = f_yd > 0.0 ? c.out.sigma_gov / f_yd : (c.out.sigma_gov > 0.0 ? 1000000.0 : 0.0);
        Log(",  %s/%s╬\\R,d╬r = %.1f/%.1f = %.3f\n"_cp, kSigma, kSigma, c.out.sigma_gov, f_yd, c.out.U);
    } else {
        Log("\n");
    }
}

// A general section must have the values its forces need: an area for N, the moduli for M_y;
// values that are not numbers would make every stress and U a NaN.
bool General_Section_Usable(const SECTION_DIMENSIONS& d, const MEMBER_FORCES& F) {
    if (!std::isfinite(d.d[0]) || !std::isfinite(d.d[2]) || !std::isfinite(d.d[3])) return false;
    // Written as a negated comparison, so a negative area is refused along with zero.
    if (F.N != 0.0 && !(d.d[0] > 0.0f)) return false;
    // Both moduli are needed, since a zero one would drop the bending part of its side without
    // notice.
    if (F.M_y != 0.0 && (d.d[2] == 0.0f || d.d[3] == 0.0f)) return false;
    return true;
}

// Drops a plastic method: its bit and El. 750 go, the elastic set of the standard comes.
void Fall_Back(Check_Context& c, int method_bit) {
    // Takes effect within the same pass, because Check_Section tests the elastic bits after the
    // plastic methods have run. Bits of other plastic methods stay set, so those still get their
    // turn.
    c.status |= MCST_FALLBACK;
    c.selection &= ~(method_bit | MCS_EL750);
    c.selection |= c.elastic_set;
}

// What the steps of a section check hand on to each other.
struct Section_Run {
    MEMBER_SECTION_VALUES sv{};
    double sigma_v = 0.0, abs_sigma = 0.0, abs_tau = 0.0;  // MN/m²
    // f_yk is the strength before fire reduction, f_y after it, and f_yd is f_y divided by
    // gamma_M0. Without fire f_yk and f_y are equal.
    double f_yk = 0.0, E = 0.0, f_y = 0.0, f_yd = 0.0;
    bool fire = false;
    MEMBER_EL750_REFERENCE ref{};
    // Stays 0 until a plastic method yields a valid utilisation; the elastic checks receive it as
    // input.
    double U_pl = 0.0;
    // Plastic level set by the plastic methods, handed to the elastic checks by pointer and used
    // last by the classification.
    int level = 0;
};

// Elastic stresses at every stress point, their extremes into the outputs and the log.
void Calc_Elastic_Section_Stresses(Check_Context& c, Section_Run& s) {
    const char* p = Prefix();
    MEMBER_CHECK_RESULT* res = c.result;
    const MEMBER_FORCES& F = c.F;
    // The tables work in kN and cm, so moments go from kNm to kNcm with 100 and the bimoment from
    // kNm² to kNcm² with 10000.
    Calc_Querschnitt_Stresses(F.N, F.V_y, F.V_z, 100.0 * F.T, 100.0 * F.M_y, 100.0 * F.M_z, 100.0 * F.T_w,
                              10000.0 * F.B);
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    // The factor 10 turns kN/cm² into MN/m².
    const double sigma_min = 10.0 * t->sigma_min, sigma_max = 10.0 * t->sigma_max;
    s.abs_sigma = 10.0 * t->abs_sigma_max;
    s.abs_tau = 10.0 * t->abs_tau_max;
    s.sigma_v = 10.0 * t->von_mises_max;
    if (res) {
        // Maps the order of the record's points to the slots of extreme_point; slot 4 is not used.
        // If MCP_COUNT grew without a new entry here, the added points would silently read slot 0.
        static constexpr int kTableSlot[MCP_COUNT] = {0, 1, 6, 2, 3, 7, 5};
        for (int i = 0; i < MCP_COUNT; ++i) Copy_Stress_Point(t, t->extreme_point[kTableSlot[i]], &res->points[i]);
    }
    Log("%sNormalspannungen (elast.):  %s╬\\max╬r = %.2f MN/m╬/2╬r,  %s╬\\min╬r = %.2f "
        "MN/m╬/2╬r\n"_cp,
        p, kSigma, sigma_max, kSigma, sigma_min);
    Log("%sextr. Spannungen (elast.):  %s = %.2f MN/m╬/2╬r,  %s = %.2f MN/m╬/2╬r,  %s╬\\v╬r = "
        "%.2f MN/m╬/2╬r\n"_cp,
        p, kSigma, s.abs_sigma, kTau, s.abs_tau, kSigma, s.sigma_v);

    // Material at the largest wall thickness.
    s.f_yk = Get_Member_Grade_fy(c.mode, c.grade_id, s.sv.t_max * 10.0);
    double G = 81000.0;
    s.E = Get_Member_Grade_E_G(c.mode, c.grade_id, &G);
    s.fire = (c.selection & MCS_FIRE) != 0;
    s.f_y = s.fire ? s.f_yk * c.dims->k_y_fi : s.f_yk;
    s.f_yd = s.f_y / c.gamma_M0;
    // Stored before El. 750 can be dropped below, so the record shows the selection the check set
    // out with.
    if (res) res->selection = c.selection;

    // Reference factors of El. 750.
    Calc_Member_EL750_Reference(c.standard, c.profil_record, c.spatial, &s.sv, &s.ref);
    // Without valid reference factors the El. 750 check has nothing to compare with.
    if (!s.ref.valid) c.selection &= ~MCS_EL750;

    // Upper and lower stress: for a member in a plane on the sides the moment sets.
    if (c.spatial) {
        c.out.sigma_o = sigma_max;
        c.out.sigma_u = sigma_min;
    } else if ((sigma_min - sigma_max) * F.M_y < 0.0) {
        c.out.sigma_o = sigma_min;
        c.out.sigma_u = sigma_max;
    } else {
        c.out.sigma_o = sigma_max;
        c.out.sigma_u = sigma_min;
    }
    c.out.tau = s.abs_tau;
    c.out.sigma_v = s.sigma_v;
    // Assigned, not added, so this step must come before those that set further status bits.
    c.status = MCST_DONE | MCST_STRESSES;
    s.U_pl = 0.0;
    // With the interaction bit set on a member in a plane, Check_Section_Interaction runs next and
    // replaces this starting value on both of its paths.
    s.level = c.spatial ? 0 : (c.selection & MCS_INTERACTION);
}

// Plastic N-V-M interaction of standard sections (members in a plane).
void Check_Section_Interaction(Check_Context& c, Section_Run& s) {
    const char* p = Prefix();
    const MEMBER_FORCES& F = c.F;
    INTERACTION_SECTION is{};
    Make_Interaction_Section(c.dims, c.gamma_M0, &is);
    double M_gr = 0.0, err[2] = {0.0, 0.0};
    int exceeded = 0;
    const int code = Check_Standard_Section_Interaction(c.mode, F.N, F.M_y, F.V_z, &is, c.selector->shape_kind, &M_gr,
                                                        &exceeded, &s.U_pl, err);
    if (code == INTERACTION_OK) {
        // The level is set outright here and not raised, because this is the first plastic step.
        // The thresholds are those of Plastic_Level_After.
        if (s.U_pl > 0.999) s.level = (c.flags & 4) ? 2 : 1;
        else s.level = s.sigma_v > 1.001 * s.f_yd ? 1 : 0;
        // MCST_U makes Check_Section take U_pl as the utilisation if no elastic bit is selected.
        c.status = MCST_DONE | MCST_STRESSES | MCST_U | MCST_M_GR;
        c.out.M_gr = M_gr;
        Log("%sAusnutzung aus Interaktion:  M╬\\gr╬r = %.2f kNm  %s  U╬\\%s╬r = %.3f\n"_cp, p, M_gr, kArrow, "pl",
            s.U_pl);
    } else {
        Log_Interaction_Error(code, err);
        // Has the effect of Fall_Back, but also clears level and U_pl, so nothing of the failed
        // interaction reaches the elastic checks.
        c.status = MCST_FALLBACK | MCST_DONE | MCST_STRESSES;
        s.level = 0;
        s.U_pl = 0.0;
        c.selection &= ~(MCS_INTERACTION | MCS_EL750);
        c.selection |= c.elastic_set;
    }
}

// Plastic methods on the forces in section units and axes: strain iteration, extended and
// simple partial internal forces; a method that fails falls back to the elastic checks.
void Check_Section_Plastic_Methods(Check_Context& c, Section_Run& s) {
    Member_Check_State& st = State();
    const char* p = Prefix();
    MEMBER_CHECK_RESULT* res = c.result;
    const MEMBER_SECTION_VALUES& sv = s.sv;
    const double f_y = s.f_y, f_yd = s.f_yd;
    // The methods below share this copy in section units; c.F stays in member units for the
    // elastic and buckling checks.
    MEMBER_FORCES S = Member_Forces_to_Section_Units(&c.F);
    // Model type 1 keeps the member axes; for the others the forces are turned into the section
    // axes by alpha.
    if (sv.model_type != 1)
        Transform_Member_Forces(&S.N, &S.V_y, &S.V_z, &S.T, &S.M_y, &S.M_z, &S.T_w, &S.B, sv.alpha, sv.model_type);
    const int code_word = Get_TSV_Code_Word(c.selector, c.dims);
    const float* pm = Get_TSV_Part_Model(c.selector, c.dims);
    const bool keep = Get_Member_Check_Keep_Line_Results() != 0;
    // The line buffers are requested only when a log prints them or the caller wants to keep them.
    const bool want_lines = st.log != nullptr || keep;
    // Strength without and with gamma_M0, converted from MN/m² to kN/cm² to match the forces.
    const double strengths[2] = {f_y / 10.0, f_yd / 10.0};

    // Shared ending of the three methods. If several succeed, the last one sets U_pl and M_gr,
    // while the level can only rise. The limit moment loses its sign and goes from kNcm to kNm:
    // -12500 becomes 125.
    auto accept = [&](double U, double limit_moment) {
        s.U_pl = U;
        s.level = Plastic_Level_After(s.level, s.U_pl, s.sigma_v, f_yd, c.flags);
        c.status |= MCST_M_GR | MCST_U;
        c.out.M_gr = std::fabs(limit_moment) * 0.01;
    };

    if (c.selection & MCS_PLO) {
        PLO_OPTIONS opt;
        opt.flags = code_word;
        opt.word2 = 0;
        opt.angle = sv.alpha;
        opt.y_ref = sv.y_s;
        opt.z_ref = sv.z_s;
        opt.y_M = sv.y_M;
        opt.z_M = sv.z_M;
        // Tolerance, ultimate strain, hardening and u_c come from the part model of the section,
        // so they vary with the selector and dimensions.
        opt.tolerance = pm[2];
        opt.length = 100.0;
        opt.last = 0.0;
        PLO_MATERIAL_SET mat{};
        mat.lead = f_y / 10.0;
        mat.material.f_y = f_yd / 10.0;
        mat.material.E = s.E / 10.0;
        mat.material.eps_u = pm[3];
        mat.material.hardening = pm[4];
        mat.material.option = 0.0;
        mat.u_c = pm[5];
        PLO_RESULT r{};
        const int ok = Calc_DWQB_PLO(&S, &mat, &opt, &r, want_lines ? &st.plo_lines : nullptr);
        if (keep) Get_Member_Check_Line_Results()->plo = st.plo_lines;
        // A failed run and a run without a valid utilisation both end in the elastic checks, but
        // only the second is copied to the record and printed.
        if (!ok) {
            Fall_Back(c, MCS_PLO);
            Log("%s╬bUnbekannter Fehler╬r im Verfahren der Dehnungsiteration !!!\n"_cp, p);
        } else {
            if (res) res->plo = r;
            if (st.log) Print_DWQB_PLO(st.log, 0, p, &S, &r, st.plo_lines);
            if (r.flags & PLO_VALID) {
                accept(r.U, r.M_y_pl);
            } else {
                // A result without a valid utilisation proves nothing: check elastically.
                Fall_Back(c, MCS_PLO);
                Log("%s╬bDer Nachweis wird elastisch geführt !!!\n"_cp, p);
            }
        }
        if (r.U > 990000.0) std::printf("  pl: U > 0.99e6\n");
    }

    // Tested on the current selection, so this method also runs after a strain iteration that has
    // just fallen back.
    if (c.selection & MCS_TSV_EX) {
        TSV_EX_OPTIONS opt{};
        opt.flags = code_word;
        opt.angle = sv.alpha;
        opt.y_ref = sv.y_s;
        opt.z_ref = sv.z_s;
        opt.y_M = sv.y_M;
        opt.z_M = sv.z_M;
        opt.length = 100.0;
        TSV_EX_RESULT r{};
        const int ok = Calc_DWQB_TSV_EX(&S, strengths, &opt, &r, want_lines ? &st.tsv_ex_lines : nullptr);
        if (keep) Get_Member_Check_Line_Results()->tsv_ex = st.tsv_ex_lines;
        if (!ok) {
            Fall_Back(c, MCS_TSV_EX);
            Log("%s╬bUnbekannter Fehler╬r im Teilschnittgrößen-Verfahren !!!\n"_cp, p);
        } else {
            if (res) res->tsv_ex = r;
            if (st.log) Print_DWQB_TSV_EX(st.log, 0, p, &S, &r, st.tsv_ex_lines);
            // The record already holds the result at this point, so a caller must look at this
            // flag before using the utilisation in it.
            if (r.flags & TSV_EX_VALID) {
                accept(r.U_pl, r.M_limit);
            } else {
                Fall_Back(c, MCS_TSV_EX);
                Log("%s╬bDer Nachweis wird elastisch geführt !!!\n"_cp, p);
            }
        }
        if (r.U_pl > 990000.0) std::printf("  pl: U > 0.99e6\n");
    }

    if (c.selection & MCS_TSV) {
        // Works on a copy, because the moments may be raised below while the shared forces must
        // stay as they are.
        MEMBER_FORCES T = S;
        double k_My = 1.0;
        if (!(c.selection & MCS_NO_MOMENT_LIMIT)) {
            // Limit the plastic moments to 1.25 times the elastic ones.
            const double a_y = pm[14], a_z = pm[15];
            // Raising the moment by a_y / 1.25 has the effect of lowering the limit. For a_y = 1.5
            // the factor is 1.2, so 100 kNcm is checked as 120. At a_y = 1.25 the factor is 1, so
            // there is no jump.
            if (a_y > 1.25) {
                k_My = 0.8 * a_y;
                T.M_y *= k_My;
            }
            if (a_z > 1.25) {
                T.M_z *= 0.8 * a_z;
                // The bimoment takes the same factor as M_z.
                T.B *= 0.8 * a_z;
            }
        }
        TSV_RESULT r{};
        const int ok = Calc_TSV_Utilisation(&T, strengths, c.selector, c.dims, c.name, &r);
        if (!ok) {
            Fall_Back(c, MCS_TSV);
            Log("%s╬bUnbekannter Fehler╬r in Teilschnittgrößenverfahren !!!\n"_cp, p);
        } else {
            if (res) res->tsv = r;
            if (st.log) Print_TSV_Result(st.log, 0, p, &r);
            // A valid utilisation can still come with incomplete flags; the log then names the
            // step concerned, but the result is accepted. The limit on the side of the moment's
            // sign is divided by k_My, so 150 found with k_My = 1.2 is reported as 125.
            const bool valid = (r.flags & TSV_U_VALID) != 0;
            if ((r.flags & (TSV_COMPLETE | TSV_DISTRIBUTED)) != (TSV_COMPLETE | TSV_DISTRIBUTED) || !valid)
                Log_TSV_Flags(r, code_word & TSV_CODE_KIND_MASK, valid);
            // The limit moment of the raised moment, taken back to the member's moment.
            if (valid) accept(r.U, (T.M_y < 0.0 ? r.M_y_s_min : r.M_y_s_max) / k_My);
            else Fall_Back(c, MCS_TSV);
        }
    }
}

// Elastic checks of the stresses against the design strength.
void Check_Section_Elastic(Check_Context& c, Section_Run& s) {
    Member_Check_State& st = State();
    MEMBER_CHECK_RESULT* res = c.result;
    // Carries the results of the earlier steps, so the stresses, the El. 750 factors and the
    // plastic methods must be done before.
    MEMBER_ELASTIC_INPUT in{};
    in.standard = c.standard;
    in.spatial = c.spatial;
    in.f_yd = s.f_yd;
    in.abs_sigma_max = s.abs_sigma;
    in.abs_tau_max = s.abs_tau;
    in.sigma_v_max = s.sigma_v;
    in.U_pl = s.U_pl;
    in.forces = c.F;
    in.section = &s.sv;
    in.el750 = &s.ref;
    MEMBER_ELASTIC_RESULT er{};
    // Selection and level go in by pointer, so the classification and the buckling check that
    // follow see whatever this call leaves in them.
    Check_Member_Elastic(&in, &c.selection, &s.level, &er, st.log, Prefix());
    c.status |= MCST_U;
    // With an elastic bit set, U_el is the reported utilisation and U_pl no longer reaches the
    // output directly.
    c.out.U = er.U_el;
    if (res) {
        // The record holds strengths in kN/cm², hence the division by 10.
        res->f_yd = s.f_yd / 10.0;
        res->tau_Rd = er.tau_Rd / 10.0;
        res->f_vd = er.f_vd / 10.0;
        res->U_sigma = er.U_sigma;
        res->U_tau = er.U_tau;
        res->U_v = er.U_v;
        res->U_el = er.U_el;
    }
}

// c/t classification; returns the larger c/t utilisation.
double Classify_Section(Check_Context& c, const Section_Run& s) {
    // Has to run after the plastic and elastic steps, because it classifies for the level they
    // ended with.
    Member_Check_State& st = State();
    MEMBER_CHECK_RESULT* res = c.result;
    MEMBER_CLASS_INPUT ci{};
    ci.standard = c.standard;
    ci.mode_word0 = c.mode ? c.mode->word[0] : 0u;
    ci.fire = s.fire ? 1 : 0;
    // The grade id is read as an aluminium grade for EN 1999 only; under another standard the same
    // number names a different material.
    ci.alu_class_b = c.standard == MCM_EN1999 ? Is_Alu_Grade_Class_B(static_cast<ALU_GRADE_ID>(c.grade_id)) : 0;
    ci.rolled = c.profil_record > 0 ? 1 : 0;
    // The strength before fire reduction goes in here, while f_yd below already contains the
    // factor; ci.fire tells the two situations apart.
    ci.f_y = s.f_yk;
    ci.E = s.E;
    ci.f_yd = s.f_yd;
    ci.plastic_level = s.level;
    MEMBER_CLASS_RESULT cr{};
    Classify_Member_Section(&ci, &cr, st.log, Prefix(), st.labels->ratio);
    c.out.U_ct_oo = cr.U_ct_oo;
    c.out.U_ct_o = cr.U_ct_o;
    const double U_ct = std::max(cr.U_ct_oo, cr.U_ct_o);
    if (res) {
        res->U_ct_oo = cr.U_ct_oo;
        res->U_ct_o = cr.U_ct_o;
        res->class_index = cr.class_index;
        res->U_ct = U_ct;
    }
    c.status |= MCST_CLASSIFIED;
    // The caller needs the value for U_total even when no record is given.
    return U_ct;
}

// The check of a section in the tables: stresses, plastic methods, elastic checks,
// classification, flexural buckling and the result record.
int Check_Section(Check_Context& c) {
    Member_Check_State& st = State();
    MEMBER_CHECK_RESULT* res = c.result;
    Section_Run s;
    // Without valid section values no stress can be computed, so the check ends before any status
    // bit is set.
    if (!Get_Member_Section_Values(&s.sv)) return Not_Built(c.selection, res);

    // Must come first: it sets the status, the material and the starting level that the later
    // steps build on.
    Calc_Elastic_Section_Stresses(c, s);
    // The interaction applies to members in a plane; for a spatial member the bit alone does not
    // start it.
    if ((c.selection & MCS_INTERACTION) && !c.spatial) Check_Section_Interaction(c, s);
    if (c.selection & (MCS_PLO | MCS_TSV_EX | MCS_TSV)) Check_Section_Plastic_Methods(c, s);

    // Evaluated after the plastic methods, so the elastic set brought in by a fallback is run
    // here.
    if (c.selection & kElasticBits) Check_Section_Elastic(c, s);
    else if (c.status & MCST_U) c.out.U = s.U_pl;
    if (!(c.selection & kPlasticBits)) {
        c.status |= MCST_SIGMA_GOV;
        // Works back from the utilisation to a stress: U = 0.8 at f_yd = 235 MN/m² gives 188
        // MN/m².
        c.out.sigma_gov = c.out.U * s.f_yd;
    }

    const double U_ct = (c.selection & MCS_CLASSIFICATION) ? Classify_Section(c, s) : 0.0;

    // Buckling reports through its own U_b and leaves c.out.U as it is.
    if (c.selection & (MCS_BUCKLING_Y | MCS_BUCKLING_Z | MCS_BUCKLING_3))
        c.status |= Check_Member_Flexural_Buckling(c.mode, c.selection, c.F.N, c.spatial, c.selector, c.name, c.dims,
                                                   c.gamma_M1, &s.sv, &c.out.U_b, st.log, Prefix());

    if (res) {
        res->final_selection = c.selection;
        res->status = c.status;
        res->U = c.out.U;
        res->U_b = c.out.U_b;
        // The total is the worst of the separate checks: 0.7 for the section, 0.9 for c/t and 0.6
        // for buckling give 0.9. A check that did not run counts as 0.
        res->U_total = std::max({c.out.U, U_ct, c.out.U_b});
    }
    return c.status;
}

// Common path behind the public entry points. With build false the section tables are used as they
// stand, so the caller must have filled them for this very selector and these dimensions.
int Run_Check(bool build, const MEMBER_CHECK_MODE* mode, const MEMBER_FORCES* forces, const SECTION_SELECTOR* selector,
              const char* name, SECTION_DIMENSIONS* dims, double gamma_M0, double gamma_M1, int flags, int spatial,
              std::FILE* user_file, std::FILE* log_file, MEMBER_CHECK_OUTPUTS* out, MEMBER_CHECK_RESULT* result) {
    // A null mode is DIN 18800 steel with no further bits; the explicit mode lets the grade
    // operations read the DIN 18800 table instead of the fixed strength of a missing mode.
    static constexpr MEMBER_CHECK_MODE kDinSteel{{0u, 0u}};
    Check_Context c{};
    c.mode = mode ? mode : &kDinSteel;
    c.F = forces ? *forces : MEMBER_FORCES{};
    c.selector = selector;
    // An empty string replaces null, so the later steps can look at the name without a test.
    c.name = name ? name : "";
    c.dims = dims;
    c.gamma_M0 = gamma_M0;
    c.gamma_M1 = gamma_M1;
    c.flags = flags;
    c.spatial = spatial;
    c.result = result;
    Begin_Check(c);
    int status = 0;
    // A NaN or infinite force would spread into the stresses and utilisations, where comparisons
    // no longer work, so the check is refused here. gamma_M1 is not tested at this place; the
    // buckling check handles a value of 0 or below itself.
    const bool usable = forces && selector && dims && Finite_Positive(gamma_M0) && std::isfinite(c.F.N) &&
                        std::isfinite(c.F.V_y) && std::isfinite(c.F.V_z) && std::isfinite(c.F.T) &&
                        std::isfinite(c.F.M_y) && std::isfinite(c.F.M_z) && std::isfinite(c.F.T_w) &&
                        std::isfinite(c.F.B);
    if (!usable) {
        status = Not_Built(c.selection, result);
    } else if (selector->section_code < 0 && !General_Section_Usable(*dims, c.F)) {
        status = Not_Built(c.selection, result);
    } else if (selector->section_code < 0) {
        Check_General_Section(c);
        // No section values of its own: a buckling check can only answer for tension.
        if (c.selection & (MCS_BUCKLING_Y | MCS_BUCKLING_Z | MCS_BUCKLING_3))
            c.status |= Check_Member_Flexural_Buckling(c.mode, c.selection, c.F.N, spatial, selector, c.name, dims,
                                                       gamma_M1, nullptr, &c.out.U_b, State().log, Prefix());
        if (result) {
            result->final_selection = c.selection;
            result->status = c.status;
            result->U = c.out.U;
            result->U_b = c.out.U_b;
            result->U_total = std::max(c.out.U, c.out.U_b);
        }
        status = c.status;
    } else if (build) {
        const int model_type = Get_Querschnitt_Model_Type(selector->section_code, spatial);
        // A return value above 0 means the build failed, and the tables must then not be
        // evaluated.
        if (Make_DWQB_Querschnitt_Simple(selector, c.name, dims, model_type, user_file, log_file) > 0)
            status = Not_Built(c.selection, result);
        else status = Check_Section(c);
    } else {
        status = Check_Section(c);
    }
    // A refused check hands out zeros, not values left from a step that had already run.
    if (status == MCST_NOT_BUILT) c.out = MEMBER_CHECK_OUTPUTS{};
    if (out) *out = c.out;
    return status;
}

// Lets callers pass null for outputs they do not need.
void Store(double* target, double value) {
    if (target) *target = value;
}

int Check_Member_Pointers(const MEMBER_CHECK_MODE* mode, const MEMBER_FORCES& F, const SECTION_SELECTOR* selector,
                          const char* name, SECTION_DIMENSIONS* dims, double gamma_M0, double* sigma_o, double* sigma_u,
                          double* tau, double* sigma_v, double* sigma_gov, double* M_gr, double* U_ct_oo,
                          double* U_ct_o, double* U, double gamma_M1, double* U_b, int flags, int spatial,
                          std::FILE* user_file, std::FILE* log_file, MEMBER_CHECK_RESULT* result) {
    // Starts at zero, and a refused check leaves it so; the targets are written in that case too
    // and do not keep older values.
    MEMBER_CHECK_OUTPUTS o{};
    const int status = Run_Check(true, mode, &F, selector, name, dims, gamma_M0, gamma_M1, flags, spatial, user_file,
                                 log_file, &o, result);
    Store(sigma_o, o.sigma_o);
    Store(sigma_u, o.sigma_u);
    Store(tau, o.tau);
    Store(sigma_v, o.sigma_v);
    Store(sigma_gov, o.sigma_gov);
    Store(M_gr, o.M_gr);
    Store(U_ct_oo, o.U_ct_oo);
    Store(U_ct_o, o.U_ct_o);
    Store(U, o.U);
    Store(U_b, o.U_b);
    return status;
}

}  // namespace

void Reset_Member_Check_Result(MEMBER_CHECK_RESULT* result) {
    if (!result) return;
    std::memset(static_cast<void*>(result), 0, sizeof(*result));
    // Zero could be mistaken for a real class, so -1 stands for not classified.
    result->class_index = -1;
}

// Passes no user section file and no builder log, since nothing is built here. The print log set
// through Set_Member_Check_Log still applies.
int Check_Member_Current_Section(const MEMBER_CHECK_MODE* mode, const MEMBER_FORCES* forces,
                                 const SECTION_SELECTOR* selector, const char* name, SECTION_DIMENSIONS* dimensions,
                                 double gamma_M0, double gamma_M1, int flags, int spatial, MEMBER_CHECK_OUTPUTS* out,
                                 MEMBER_CHECK_RESULT* result) {
    return Run_Check(false, mode, forces, selector, name, dimensions, gamma_M0, gamma_M1, flags, spatial, nullptr,
                     nullptr, out, result);
}

int Check_Member(const MEMBER_CHECK_MODE* mode, double N, double V_y, double V_z, double T, double M_y, double M_z,
                 double T_w, double B, const SECTION_SELECTOR* selector, const char* name,
                 SECTION_DIMENSIONS* dimensions, double gamma_M0, double* sigma_o, double* sigma_u, double* tau,
                 double* sigma_v, double* sigma_gov, double* M_gr, double* U_ct_oo, double* U_ct_o, double* U,
                 double gamma_M1, double* U_b, int flags, int spatial, std::FILE* user_section_file,
                 std::FILE* log_file, MEMBER_CHECK_RESULT* result) {
    // The braces fill the fields by position. All are doubles, so a swapped pair would compile and
    // give wrong results; the order must follow the declaration of MEMBER_FORCES.
    const MEMBER_FORCES F{N, V_y, V_z, T, M_y, M_z, T_w, B};
    return Check_Member_Pointers(mode, F, selector, name, dimensions, gamma_M0, sigma_o, sigma_u, tau, sigma_v,
                                 sigma_gov, M_gr, U_ct_oo, U_ct_o, U, gamma_M1, U_b, flags, spatial, user_section_file,
                                 log_file, result);
}

// Variant without a warping torsion moment, which is passed as 0. The single gamma serves as
// gamma_M0 and gamma_M1, and the buckling utilisation is not handed back.
int Check_Member_7F(const MEMBER_CHECK_MODE* mode, double N, double V_y, double V_z, double T, double M_y, double M_z,
                    double B, const SECTION_SELECTOR* selector, const char* name, SECTION_DIMENSIONS* dimensions,
                    double gamma, double* sigma_o, double* sigma_u, double* tau, double* sigma_v, double* sigma_gov,
                    double* M_gr, double* U_ct_oo, double* U_ct_o, double* U, int flags, int spatial,
                    std::FILE* user_section_file, std::FILE* log_file) {
    const MEMBER_FORCES F{N, V_y, V_z, T, M_y, M_z, 0.0, B};
    return Check_Member_Pointers(mode, F, selector, name, dimensions, gamma, sigma_o, sigma_u, tau, sigma_v, sigma_gov,
                                 M_gr, U_ct_oo, U_ct_o, U, gamma, nullptr, flags, spatial, user_section_file, log_file,
                                 nullptr);
}

// As Check_Member_7F, but T_w comes from the caller.
int Check_Member_8F(const MEMBER_CHECK_MODE* mode, double N, double V_y, double V_z, double T, double M_y, double M_z,
                    double T_w, double B, const SECTION_SELECTOR* selector, const char* name,
                    SECTION_DIMENSIONS* dimensions, double gamma, double* sigma_o, double* sigma_u, double* tau,
                    double* sigma_v, double* sigma_gov, double* M_gr, double* U_ct_oo, double* U_ct_o, double* U,
                    int flags, int spatial, std::FILE* user_section_file, std::FILE* log_file) {
    const MEMBER_FORCES F{N, V_y, V_z, T, M_y, M_z, T_w, B};
    return Check_Member_Pointers(mode, F, selector, name, dimensions, gamma, sigma_o, sigma_u, tau, sigma_v, sigma_gov,
                                 M_gr, U_ct_oo, U_ct_o, U, gamma, nullptr, flags, spatial, user_section_file, log_file,
                                 nullptr);
}

// There is no pointer for the buckling utilisation here, but the record carries it in U_b and
// within U_total.
int Check_Member_with_Result(const MEMBER_CHECK_MODE* mode, double N, double V_y, double V_z, double T, double M_y,
                             double M_z, double T_w, double B, const SECTION_SELECTOR* selector, const char* name,
                             SECTION_DIMENSIONS* dimensions, double gamma, double* sigma_o, double* sigma_u,
                             double* tau, double* sigma_v, double* sigma_gov, double* M_gr, double* U_ct_oo,
                             double* U_ct_o, double* U, int flags, int spatial, std::FILE* user_section_file,
                             std::FILE* log_file, MEMBER_CHECK_RESULT* result) {
    const MEMBER_FORCES F{N, V_y, V_z, T, M_y, M_z, T_w, B};
    return Check_Member_Pointers(mode, F, selector, name, dimensions, gamma, sigma_o, sigma_u, tau, sigma_v, sigma_gov,
                                 M_gr, U_ct_oo, U_ct_o, U, gamma, nullptr, flags, spatial, user_section_file, log_file,
                                 result);
}

// The previous file is returned so that a caller can restore it afterwards. The old prefix is not
// returned, and a null prefix leaves the current one in place.
std::FILE* Set_Member_Check_Log(std::FILE* file, const char* prefix) {
    Member_Check_State& st = State();
    std::FILE* previous = st.log;
    st.log = file;
    if (prefix) st.prefix = prefix;
    return previous;
}

// Answers for the standard of the latest check, so it should be asked after the check whose
// results are being labelled. An unknown index gives an empty string and not null.
const char* Get_Member_Check_Label(int index) {
    const Labels& L = *State().labels;
    switch (index) {
        case 0: return L.ratio;
        case 1: return L.shear;
        case 2: return L.torsion;
        case 3: return L.warping;
        case 4: return L.bimoment;
        default: return "";
    }
}
