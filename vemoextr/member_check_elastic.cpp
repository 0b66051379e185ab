// Elastic stress checks (sigma, tau, sigma_v with DIN 18800 El. 747, 749, 750) and the c/t
// classification of the member check.
#include "vemoextr/member_check_elastic.h"
#include "base/precondition.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/textbytes.h"
#include "vemoextr/dwqb_classify.h"
#include "vemoextr/dwqb_tables.h"

namespace {

// Turns the peak stresses and section values of the current thin-walled model into elastic
// utilisations and c/t utilisations. The section values are copied out of the shared model tables
// first, and the El. 750 reference factors are derived from that copy. The stress check takes both
// with the forces and may rewrite the caller's selection word and plastic level, so the
// classification has to run after it if a raised level is to count. The classification goes back
// to the model tables, so the same section must still be current then.
constexpr double kInvSqrt3 = 0.5773502691896258;

// Passing a null string to fputs or to %s is undefined, so optional prefixes and labels go through
// here before logging.
const char* Or_Empty(const char* s) { return s ? s : ""; }

// Glyphs of the print-list font (code-page bytes).
const char* const kSigma = "σ"_cp;
const char* const kTau = "τ"_cp;
const char* const kEpsilon = "ε"_cp;

// Signed modulus I / distance; 0 for a distance of 0.
double Signed_Modulus(double I, double distance) { return distance != 0.0 ? I / distance : 0.0; }

}  // namespace

// The record is cleared before the tables are looked at, so with no model it is all zero with
// valid = 0 and the return is 0.
int Get_Member_Section_Values(MEMBER_SECTION_VALUES* out) {
    if (!KB_PRECONDITION_HELD(out != nullptr)) return 0;
    *out = MEMBER_SECTION_VALUES{};
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    if (!t || t->model_type == 0) return 0;
    const double* v = t->values;
    out->valid = 1;
    out->model_type = t->model_type;
    out->point_count = std::clamp(t->point_count, 0, QUERSCHNITT_MAX_POINTS);
    out->A = v[QV_A];
    out->y_s = v[QV_Y_S];
    out->z_s = v[QV_Z_S];
    out->I_y = v[QV_I_Y];
    out->I_z = v[QV_I_Z];
    out->alpha = v[QV_ALPHA];
    out->I_1 = v[QV_I_1];
    out->I_2 = v[QV_I_2];
    out->y_min = v[QV_Y_MIN];
    out->y_max = v[QV_Y_MAX];
    out->z_min = v[QV_Z_MIN];
    out->z_max = v[QV_Z_MAX];
    // The edge moduli keep the sign of their distance from the centroid: W_y1 is negative when
    // z_min lies below z_s. M / W then gives the edge stress with its sign, which the El. 749 test
    // adds to the axial stress. Take fabs where only the size matters.
    out->W_y1 = Signed_Modulus(out->I_y, out->z_min - out->z_s);
    out->W_y2 = Signed_Modulus(out->I_y, out->z_max - out->z_s);
    out->W_z1 = Signed_Modulus(out->I_z, out->y_min - out->y_s);
    out->W_z2 = Signed_Modulus(out->I_z, out->y_max - out->y_s);
    out->W_pl_y = v[QV_PLASTIC_1];
    out->W_pl_z = v[QV_PLASTIC_2];
    out->I_T = v[QV_I_T];
    out->I_w = v[QV_I_W];
    out->w1 = v[QV_OMEGA_MIN];
    out->w2 = v[QV_OMEGA_MAX];
    out->y_M = v[QV_Y_M];
    out->z_M = v[QV_Z_M];
    out->t_max = v[QV_T_MAX];
    return 1;
}

// The factors turn kN, kNm and kNm² into kN/m² from section values in cm; the user multiplies by
// 0.001 to get MN/m². With A = 50 cm², c_N = 200, so N = 100 kN gives 20000 kN/m² = 20 MN/m².
void Calc_Member_EL750_Reference(int standard, int profil_record, int spatial, const MEMBER_SECTION_VALUES* s,
                                 MEMBER_EL750_REFERENCE* out) {
    if (!KB_PRECONDITION_HELD(out != nullptr)) return;
    *out = MEMBER_EL750_REFERENCE{};
    if (!s) return;
    out->c_N = s->A > 0.0 ? 10000.0 / s->A : 0.0;
    // Without a profile record only c_N is filled and valid stays 0, so c_N can still be used for
    // the axial stress.
    if (profil_record < 1) return;
    double W_y = s->W_pl_y, W_z = s->W_pl_z;
    if (standard == MCM_DIN18800) {
        // DIN 18800 limits the plastic shape factor to 1.25, measured on the weaker edge. With
        // elastic moduli of 100 and 120 cm³ and a plastic one of 150 cm³, 125 cm³ is used; a
        // plastic modulus of 114 cm³ would stay.
        W_y = std::min(W_y, 1.25 * std::min(std::fabs(s->W_y1), std::fabs(s->W_y2)));
        W_z = std::min(W_z, 1.25 * std::min(std::fabs(s->W_z1), std::fabs(s->W_z2)));
    }
    bool valid = W_y > 0.0;
    out->c_My = W_y > 0.0 ? 1000000.0 / W_y : W_y * 1000000.0;
    if (spatial) {
        valid = valid && W_z > 0.0;
        out->c_Mz = W_z > 0.0 ? 1000000.0 / W_z : W_z * 1000000.0;
        // The bimoment stress is largest at the largest warping ordinate.
        const double w = std::max(std::fabs(s->w1), std::fabs(s->w2));
        out->c_B = (s->I_w > 0.0 && w > 0.0) ? w / s->I_w * 100000000.0 : 0.0;
    }
    // Only the bending moduli decide validity, W_z just for spatial loading; a section without
    // warping values keeps c_B = 0 and can still be valid.
    out->valid = valid ? 1 : 0;
}

// Besides filling the result, this rewrites the selection word so that the El. bits tell which
// rule was applied. The result is zeroed even when another argument is null and 0 is returned.
int Check_Member_Elastic(const MEMBER_ELASTIC_INPUT* in, int* selection, int* plastic_level, MEMBER_ELASTIC_RESULT* r,
                         FILE* log, const char* prefix) {
    if (r) *r = MEMBER_ELASTIC_RESULT{};
    if (!in || !selection || !plastic_level || !r) return 0;
    int sel = *selection;
    const double f_yd = in->f_yd;
    const double s_max = in->abs_sigma_max, t_max = in->abs_tau_max;
    const MEMBER_FORCES& F = in->forces;
    // A resistance of zero or less must not divide: a positive stress then gives 1e6, clearly
    // exceeded, and no stress gives 0.
    const auto ratio = [](double a, double b) { return b > 0.0 ? a / b : (a > 0.0 ? 1e6 : 0.0); };

    // Normal stresses, and the El. 750 alternative with the plastic reference moduli.
    double U_sigma = 0.0, U_s750 = 0.0, U_v750 = 0.0;
    bool el750_available = false;
    if (sel & MCS_SIGMA) {
        U_sigma = ratio(s_max, f_yd);
        if ((sel & MCS_EL750) && in->el750) {
            const MEMBER_EL750_REFERENCE& c = *in->el750;
            double s750 = std::fabs(c.c_My * F.M_y) + std::fabs(c.c_N * F.N);
            if (in->spatial) s750 += std::fabs(c.c_Mz * F.M_z);
            s750 *= 0.001;
            // No test of spatial is needed here, because c_B stays 0 unless the reference was
            // computed for spatial loading.
            if (F.B != 0.0) s750 += std::fabs(c.c_B * F.B) * 0.001;
            U_s750 = ratio(s750, f_yd);
            U_v750 = ratio(std::sqrt(s750 * s750 + 3.0 * t_max * t_max), f_yd);
            // The bit changes meaning here from "may be tried" to "was used": it is cleared now
            // and set again only if the alternative wins below.
            sel &= ~MCS_EL750;
            el750_available = true;
        }
    }

    // Shear stresses.
    const double tau_Rd = f_yd * kInvSqrt3;
    const double U_tau = (sel & MCS_TAU) ? ratio(t_max, tau_Rd) : 0.0;
    const double U_max = std::max(in->U_pl, U_tau);

    // Comparison stress.
    double f_vd = f_yd, U_v = 0.0;
    if (sel & MCS_SIGMA_V) {
        // With f_yd = 200, half of tau_Rd is 57.7, so sigma = 180 with tau = 50 skips the check.
        // U_v then stays 0 and the El. 747 bit remains as the reason.
        if ((sel & MCS_EL747) && (s_max <= 0.5 * f_yd || t_max <= 0.5 * tau_Rd)) {
            // El. 747: one of the two stresses is small, sigma_v need not be checked.
            sel &= ~MCS_EL749;
        } else {
            sel &= ~MCS_EL747;
            if (sel & MCS_EL749) {
                bool within = s_max <= 0.8 * f_yd;
                const MEMBER_SECTION_VALUES* s = in->section;
                if (in->spatial && s && s->W_y1 != 0.0 && s->W_y2 != 0.0 && s->W_z1 != 0.0 && s->W_z2 != 0.0) {
                    const double c_N = in->el750 ? in->el750->c_N : (s->A > 0.0 ? 10000.0 / s->A : 0.0);
                    const double sN = F.N * 0.001 * c_N;
                    const double lim = 0.8 * f_yd;
                    // Each bending axis is tested alone with the axial force, so the combined peak
                    // may exceed the limit. With f_yd = 200 the limit is 160: edge stresses of 20
                    // from N, 130 from M_y and 40 from M_z give 150 and 60, which pass although
                    // the peak is 190, and f_vd becomes 220. M_z enters with a minus sign since a
                    // positive M_z puts the y_min edge in tension.
                    within = std::fabs(F.M_y * 1000.0 / s->W_y1 + sN) <= lim &&
                             std::fabs(sN + F.M_y * 1000.0 / s->W_y2) <= lim &&
                             std::fabs(sN - F.M_z * 1000.0 / s->W_z1) <= lim &&
                             std::fabs(sN - F.M_z * 1000.0 / s->W_z2) <= lim;
                }
                // Without the moduli the stresses of the points decide (never the raise
                // unchecked).
                if (within) f_vd = 1.1 * f_yd;
                else sel &= ~MCS_EL749;
            }
            // The yield criterion bounds the squared stress ratio by C, so the resistance grows
            // with its root: C = 1.2 raises f_vd by about 9.5 %.
            if (in->standard == MCM_EN1999) f_vd *= std::sqrt(Get_Alu_Yield_Criterion_C());
            U_v = ratio(in->sigma_v_max, f_vd);
        }
    }

    // El. 750 governs when it lowers an exceeded utilisation.
    if (el750_available && ((U_sigma > 1.0 && U_s750 < U_sigma) || (U_v > 1.0 && U_v750 < U_v))) {
        // Using plastic moduli requires a section that can develop them, so level 0 rises to 1 and
        // the classification then reads class 2 instead of class 3. A higher level is kept.
        if (*plastic_level == 0) *plastic_level = 1;
        sel &= ~MCS_EL747;
        sel |= MCS_EL750;
        U_sigma = U_s750;
        U_v = U_v750;
        f_vd = f_yd;
    }

    // Results.
    r->tau_Rd = tau_Rd;
    r->f_vd = f_vd;
    r->U_sigma = U_sigma;
    r->U_tau = U_tau;
    r->U_v = U_v;
    // U_max already contains the plastic utilisation handed in, so U_el can't fall below it.
    r->U_el = std::max({U_v, U_sigma, U_max});
    *selection = sel;

    // Log line.
    if (log) {
        const char* sep = "";
        std::fputs(Or_Empty(prefix), log);
        const char* sig = kSigma;
        const char* tau = kTau;
        if (sel & MCS_SIGMA) {
            // The stress is recovered as utilisation times resistance, so the line shows the El.
            // 750 stress when that rule replaced the elastic one.
            std::fprintf(log, "%s%s/%s╬\\R,d╬r = %.1f/%.1f = %.3f"_cp, sep, sig, sig, U_sigma * f_yd, f_yd, U_sigma);
            sep = ",  ";
        }
        if (sel & MCS_TAU) {
            std::fprintf(log, "%s%s/%s╬\\R,d╬r = %.1f/%.1f = %.3f"_cp, sep, tau, tau, U_tau * tau_Rd, tau_Rd, U_tau);
            sep = ",  ";
        }
        if (sel & MCS_SIGMA_V) {
            if (sel & MCS_EL747) std::fputs("  (El. 747)", log);
            else
                std::fprintf(log, "%s%s╬\\v╬r/%s╬\\vR,d╬r = %.1f/%.1f = %.3f"_cp, sep, sig, sig, U_v * f_vd, f_vd, U_v);
        }
        if (sel & MCS_EL749) std::fputs("  (El. 749)", log);
        if (sel & MCS_EL750) std::fputs("  (El. 750)", log);
        std::fputc('\n', log);
    }
    return 1;
}

// The plastic level picks the class whose limits must be met: level 2 needs class 1, level 1 class
// 2 and level 0 class 3. Levels outside 0 to 2 are clamped.
int Classify_Member_Section(const MEMBER_CLASS_INPUT* in, MEMBER_CLASS_RESULT* r, FILE* log, const char* prefix,
                            const char* ratio_label) {
    if (r) *r = MEMBER_CLASS_RESULT{};
    if (!in || !r) return 0;
    const int level = std::clamp(in->plastic_level, 0, 2);

    // Flags of the request.
    int flags = 1;
    if (in->standard == MCM_EN1999) {
        if (in->alu_class_b) flags |= CT_FLAG_ALU_CLASS_B;
        if (!in->rolled) flags |= CT_FLAG_ALU_WELDED;
    }
    double factor = 1.0;
    if (in->fire) {
        flags = (flags & ~1) | 5;
        factor = 0.85;
    }

    // Request on the current section tables.
    CT_CLASS_REQUEST_EN1999 req;
    req.material = static_cast<int>(in->mode_word0);
    req.flags = flags;
    req.f = in->f_y;
    req.E = in->E;
    req.f_d = in->f_yd;
    req.factor = factor;
    req.tables = nullptr;
    double v[CT_RESULT_EN1999_COUNT] = {};
    const int ok = Classify_Querschnitt_EN1999(&req, v);

    // Values of the class the plastic level asks for.
    const int k = 2 - level;  // 0 class 1, 1 class 2, 2 class 3
    if (ok) {
        // The index works only while the classifier stores its values for classes 1, 2 and 3 in
        // consecutive slots. Level 0 gives k = 2 and so reads the class 3 values.
        r->U_ct_oo = v[CT_IN_U1 + k];
        r->U_ct_o = v[CT_OUT_U1 + k];
        r->epsilon = v[CT_EPS_1 + k];
    }
    // Set even when the classifier fails; the utilisations are then 0, so the return value must be
    // checked before they are taken as a result.
    r->class_index = k;

    // Log.
    if (log) {
        const char* p = Or_Empty(prefix);
        const char* lab = Or_Empty(ratio_label);
        if (in->standard == MCM_DIN18800) {
            const char* tab = level == 0 ? "12-14" : (level == 1 ? "15" : "18");
            std::fprintf(log,
                         "%sAusnutzung %s (DIN 18800, Tab. %s, %s = %.3f):  %s╬\\o-o╬r = %.3f,  "
                         "%s╬\\--o╬r = %.3f\n"_cp,
                         p, lab, tab, kEpsilon, r->epsilon, lab, r->U_ct_oo, lab, r->U_ct_o);
        } else {
            const char* std_text = in->standard == MCM_EN1999 ? "EN 1999-1-1, Tab. 6.2" : "EN 1993-1-1, Tab. 5.2";
            std::fprintf(log,
                         "%sAusnutzung %s (%s, cl%d, %s = %.3f):  %s╬\\o-o╬r = %.3f,  "
                         "%s╬\\--o╬r = %.3f\n"_cp,
                         p, lab, std_text, 3 - level, kEpsilon, r->epsilon, lab, r->U_ct_oo, lab, r->U_ct_o);
        }
    }
    return ok ? 1 : 0;
}
