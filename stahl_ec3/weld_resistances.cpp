// Weld resistances: simplified and directional method of EN 1993-1-8 4.5.3, force
// decomposition and butt welds.
#include "stahl_ec3/weld_resistances.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/rounding.h"
#include "base/strhelp.h"
#include "base/textbytes.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/check_print.h"
#include "stahl_ec3/partial_factors.h"

namespace {

// This one tolerance serves forces in N, moments in Nm, line forces in N/m and stresses in N/mm²
// alike, so a change to it shifts each of those tests at once.
constexpr double kEps = 0.001;
constexpr double kInvSqrt3 = 0.5773502691896258;
constexpr double kNm_to_kNcm = 1e-5;  // N/m printed as kN/cm
// It has to stay below -kEps, because an undefined resistance is recognised by f < -kEps. A
// resistance between -kEps and kEps counts as zero instead, which is reported as not checked and
// is no error.
constexpr double kInvalid = -1.0;     // strength of invalid data: reported as an error

using check_print::LE;
using check_print::Mark;

// Material values of the weaker plate and the partial factor of the weld.
struct WeldStrength {
    double fu = 0.0;
    double beta_w = 0.0;
    double gamma_M2 = 0.0;
    // Guards the divisions in the strength formulas. A connection without factors arrives here
    // with gamma_M2 = 0 and missing plates leave fu = 0, so both end as invalid data and not as a
    // division by zero.
    bool valid() const { return fu > 0.0 && beta_w > 0.0 && gamma_M2 >= 0.01; }
};

// The limit 40.001 lets a plate entered as 40 mm stay in the lower range despite rounding. Outside
// the German annex the thickness plays no part here.
double Plate_fu(const PLATE_RECORD& p, bool german) {
    // German annex: a plate thicker than 40 mm keeps f_u of the range t <= 40 mm.
    return german && p.t > 40.001 ? p.material.fu_40 : p.material.fu;
}

// Picks the plate with the smaller f_u and takes beta_w from that same plate, so the two values
// stay a pair even if the other plate has the smaller beta_w. Either pointer may be null. With
// both null fu stays 0 and the result is invalid.
WeldStrength Governing_Strength(const PLATE_RECORD* p1, const PLATE_RECORD* p2, double gamma_M2,
                                const NAD_EC3_BLOCK* annex) {
    WeldStrength s;
    s.gamma_M2 = gamma_M2;
    const bool german = Is_German_NAD(annex) != 0;
    if (p1) {
        s.fu = Plate_fu(*p1, german);
        s.beta_w = p1->material.beta_w;
    }
    if (p2) {
        const double fu2 = Plate_fu(*p2, german);
        // The strict comparison keeps plate 1 and its beta_w when both plates have the same f_u.
        if (!p1 || fu2 < s.fu) {
            s.fu = fu2;
            s.beta_w = p2->material.beta_w;
        }
    }
    return s;
}

// Returns 0 without factors, which WeldStrength::valid() later turns down. For standard factors
// the annex call comes first, since gamma_M2 is read only after it.
double Gamma_M2_of(WELD_CONNECTION* c) {
    if (!c->factors) return 0.0;
    if (c->factors->standard) Take_Partial_Factors_from_NAD(c->factors, c->annex);
    return c->factors->gamma_M2;
}

WeldStrength Connection_Strength(WELD_CONNECTION* c) {
    return Governing_Strength(&c->plate_1, &c->plate_2, Gamma_M2_of(c), c->annex);
}

// Report line of values that leave the weld resistance undefined.
void Write_Invalid_Strength_Line(FILE* oli, const WeldStrength& s) {
    if (!oli) return;
    Write_OLI_Text(
        oli,
        "%s╬HFehler╬r: f╬\\u╬r = %.1lf N/mm², β╬\\w╬r = %.2lf, γ╬\\M2╬r = %.2lf  →  Tragfähigkeit nicht ermittelbar %s\n"_cp,
        OLI_Line_Prefix, s.fu, s.beta_w, s.gamma_M2, Get_Verdict_Mark_Alert());
}

// f_vw,d = f_u / (sqrt 3 beta_w gamma_M2), EN 1993-1-8 (4.4).
double fvwd_of(const WeldStrength& s) { return s.valid() ? s.fu * kInvSqrt3 / (s.beta_w * s.gamma_M2) : kInvalid; }
// f_1w,d = f_u / (beta_w gamma_M2), EN 1993-1-8 (4.1), condition 1.
double f1wd_of(const WeldStrength& s) { return s.valid() ? s.fu / (s.beta_w * s.gamma_M2) : kInvalid; }
// f_2w,d = 0.9 f_u / gamma_M2, EN 1993-1-8 (4.1), condition 2.
double f2wd_of(const WeldStrength& s) { return s.valid() ? 0.9 * s.fu / s.gamma_M2 : kInvalid; }

// Keeps the largest utilisation met so far, so conditions 1 and 2 can be compared one after the
// other on the same connection. It never lowers U_max; a new calculation has to reset it
// beforehand, as Calc_Fillet_Butt_Resistance does.
void Raise_U_max(WELD_CONNECTION* c, double u) {
    if (u > c->U_max) c->U_max = u;
}

void Clear_Stresses(WELD_CONNECTION* c) {
    c->sigma_perp = c->tau_perp = c->tau_par = 0.0;
    c->sigma_1_w_Ed = 0.0;
}

// The text in line is used as a format and must hold exactly two %s, first for the line prefix and
// then for the alert mark. The heading precedes it only in the detailed report.
void Write_Zero_Throat_Force_Line(FILE* oli, int level, const char* line) {
    if (!oli) return;
    if (level > 1)
        Write_OLI_Text(oli, "%sBemessungswert der auf die wirksame Nahtfläche einwirkenden resultierenden Kraft:\n"_cp,
                       OLI_Line_Prefix);
    Write_OLI_Text(oli, line, OLI_Line_Prefix, Get_Verdict_Mark_Alert());
}

// Fills the struct by position, so the order of the values must follow its fields. The validity is
// stored beside f because the printing code works without the connection.
WELD_STRENGTH_RESULT Strength_Result(const WeldStrength& s, double f) {
    return WELD_STRENGTH_RESULT{s.fu, s.beta_w, s.gamma_M2, s.valid() ? 1 : 0, f};
}

// Turns a stored result back into the form that the error line prints. The strength value f is
// left behind, as validity follows from the three inputs alone.
WeldStrength Strength_of(const WELD_STRENGTH_RESULT& r) {
    WeldStrength s;
    s.fu = r.fu;
    s.beta_w = r.beta_w;
    s.gamma_M2 = r.gamma_M2;
    return s;
}
// Comparison of the simplified method: F_w,Ed against F_w,Rd; raises U_max.
}  // namespace

// Needs F_w_Ed and F_w_Rd already stored in the connection by the resultant and the resistance
// calculation. With 300000 N/m against 400000 N/m the ratio handed to Counted_Utilisation is 0.75.
WELD_COMPARISON Compare_Weld_Force_per_Length(WELD_CONNECTION* c, int rd_error) {
    WELD_COMPARISON k{WELD_COMPARE_NONE, c->F_w_Ed, c->F_w_Rd, 0.0};
    // The order of the tests matters: both errors are sorted out before the zero resistance, so
    // the division is reached only with F_w_Rd >= kEps. A throat of 0 gives F_w_Rd = 0 and ends as
    // not checked, with U_max unchanged.
    if (c->F_w_Ed < -kEps) k.outcome = WELD_COMPARE_ED_NEGATIVE;
    else if (rd_error || c->F_w_Rd < -kEps) k.outcome = WELD_COMPARE_RD_NEGATIVE;
    else if (c->F_w_Rd < kEps) k.outcome = WELD_COMPARE_NOT_CHECKED;
    else {
        k.outcome = WELD_COMPARE_DONE;
        k.u = Counted_Utilisation(c->F_w_Ed / c->F_w_Rd);
        Raise_U_max(c, k.u);
    }
    return k;
}

namespace {

// Comparison of one condition of the directional method; raises U_max.
WELD_COMPARISON Compare_Condition(WELD_CONNECTION* c, double sigma, double f) {
    WELD_COMPARISON k{WELD_COMPARE_NONE, sigma, f, 0.0};
    // There is no test for a negative sigma, because condition 1 passes a square root and
    // condition 2 an absolute value.
    if (f < -kEps) k.outcome = WELD_COMPARE_RD_NEGATIVE;
    else if (f < kEps) k.outcome = WELD_COMPARE_NOT_CHECKED;
    else {
        k.outcome = WELD_COMPARE_DONE;
        k.u = Counted_Utilisation(sigma / f);
        Raise_U_max(c, k.u);
    }
    return k;
}

}  // namespace

// Failure means that no comparison was possible. An overloaded weld with u > 1 does not count as
// failed and shows only in u and U_max; a comparison left out for zero resistance does not count
// either.
bool Comparison_Failed(const WELD_COMPARISON& k) {
    return k.outcome == WELD_COMPARE_ED_NEGATIVE || k.outcome == WELD_COMPARE_RD_NEGATIVE;
}

// Writes to oli without testing it, so callers have to rule out null first. The index becomes the
// subscript of U in the report, and an outcome without a case here prints nothing.
void Print_Weld_Force_Comparison(const WELD_COMPARISON& k, FILE* oli, const char* index) {
    const char* pre = OLI_Line_Prefix;
    switch (k.outcome) {
        case WELD_COMPARE_ED_NEGATIVE:
            Write_OLI_Text(oli, "%s╬HFehler╬r: F╬\\w,Ed╬r < 0 %s\n"_cp, pre, Get_Verdict_Mark_Alert());
            break;
        case WELD_COMPARE_RD_NEGATIVE:
            Write_OLI_Text(oli, "%s╬HFehler╬r: F╬\\w,Rd╬r < 0 %s\n"_cp, pre, Get_Verdict_Mark_Alert());
            break;
        case WELD_COMPARE_NOT_CHECKED:
            Write_OLI_Text(oli, "%sF╬\\w,Rd╬r = 0  →  Nachweis wird nicht geführt %s\n"_cp, pre,
                           Get_Verdict_Mark_Note());
            break;
        case WELD_COMPARE_DONE:
            // Forces are held in N/m and scaled only for the report: 300000 N/m appears as 3.00
            // kN/cm. The line is left open here and closed by the verdict mark that follows.
            Write_OLI_Text(oli,
                           "%sF╬\\w,Ed╬r = %.2lf kN/cm  %s  F╬\\w,Rd╬r = %.2lf kN/cm  →  U╬\\%s╬r = %.3lf  %s  1"_cp,
                           pre, k.E_d * kNm_to_kNcm, LE(k.E_d, k.R_d), k.R_d * kNm_to_kNcm, index, k.u, LE(k.u, 1.0));
            Write_OLI_Text(oli, "  %s\n", Mark(k.u <= 1.0));
            break;
        default: break;
    }
}

namespace {

// Has no case for a negative action, since Compare_Condition does not produce that outcome. A
// condition number other than 1 selects the texts of condition 2.
void Print_Condition_Comparison(const WELD_COMPARISON& k, FILE* oli, const char* index, int condition) {
    const char* pre = OLI_Line_Prefix;
    switch (k.outcome) {
        case WELD_COMPARE_RD_NEGATIVE:
            Write_OLI_Text(
                oli, condition == 1 ? "%s╬HFehler╬r: f╬\\1w,d╬r < 0 %s\n"_cp : "%s╬HFehler╬r: f╬\\2w,d╬r < 0 %s\n"_cp,
                pre, Get_Verdict_Mark_Alert());
            break;
        case WELD_COMPARE_NOT_CHECKED:
            Write_OLI_Text(oli,
                           condition == 1 ? "%sf╬\\1w,d╬r = 0  →  Nachweis wird nicht geführt %s\n"_cp
                                          : "%sf╬\\2w,d╬r = 0  →  Nachweis wird nicht geführt %s\n"_cp,
                           pre, Get_Verdict_Mark_Note());
            break;
        case WELD_COMPARE_DONE:
            Write_OLI_Text(
                oli,
                condition == 1
                    ? "%sσ╬\\1,w,Ed╬r = %.2lf N/mm²  %s  f╬\\1w,d╬r = %.2lf N/mm²  →  U╬\\%s╬r = %.3lf  %s  1"_cp
                    : "%sσ╬\\2,w,Ed╬r = %.2lf N/mm²  %s  f╬\\2w,d╬r = %.2lf N/mm²  →  U╬\\%s╬r = %.3lf  %s  1"_cp,
                pre, k.E_d, LE(k.E_d, k.R_d), k.R_d, index, k.u, LE(k.u, 1.0));
            Write_OLI_Text(oli, "  %s\n", Mark(k.u <= 1.0));
            break;
        default: break;
    }
}

// Clears the whole result first, so the flags telling which steps ran cannot survive from an
// earlier call. Option, load mode and index are copied because the report is written from the
// result alone.
void Start_Method_Result(const WELD_CONNECTION* c, const char* index, WELD_METHOD_RESULT* r) {
    *r = WELD_METHOD_RESULT{};
    r->directional = (c->options & WELD_OPT_DIRECTIONAL) ? 1 : 0;
    r->forces_present = c->forces_present;
    r->load_mode = c->load_mode;
    // A null index becomes an empty text, as a string must not be assigned from a null pointer.
    r->index = index ? index : "";
}

// Simplified method: F_w,Ed against F_w,Rd = f_vw,d a; 1 on an error.
int Compute_Simplified(WELD_CONNECTION* c, WELD_METHOD_RESULT* r) {
    // The resultant has to come before the comparison, because it writes the F_w_Ed that
    // Compare_Weld_Force_per_Length reads from the connection.
    if (c->forces_present) {
        r->resultant_ran = 1;
        r->resultant = Compute_Weld_Resultant_Force(c);
        if (r->resultant.stop != WELD_RESULTANT_OK) {
            // A load that cannot be determined sets the utilisation to 1000, far above 1, so a
            // caller that looks only at U_max does not take the weld for verified.
            c->U_max = 1000.0;
            return 1;
        }
    }
    r->resistance_ran = 1;
    r->resistance = Compute_Weld_Resistance_per_Length(c);
    const int rd_error = r->resistance.F_w_Rd < -kEps ? 1 : 0;
    // Without forces the resistance is the whole result: nothing is compared, U_max stays as it
    // was, and only invalid strength data count as an error.
    if (!c->forces_present) return rd_error;
    r->simplified = Compare_Weld_Force_per_Length(c, rd_error);
    return Comparison_Failed(r->simplified) ? 1 : 0;
}

// Directional method: the stresses on the throat plane and the conditions 1 and 2 of
// EN 1993-1-8 (4.1); 1 on an error.
int Compute_Directional(WELD_CONNECTION* c, WELD_METHOD_RESULT* r) {
    // The weld is held by reference, so a throat that Compute_Butt_Weld has set for the duration
    // of the call is the one used here.
    const WELD_RECORD& w = c->weld;
    const bool forces = c->forces_present != 0;
    // Common exit for loads that give no stresses. The components case skips the clearing because
    // Compute_Weld_Force_Components, called with directional set, has already done it on its own
    // stop.
    auto stop = [&](int why) {
        r->stress_stop = why;
        if (why != WELD_STRESS_COMPONENTS) Clear_Stresses(c);
        c->U_max = 1000.0;
        return 1;
    };
    if (forces) {
        // Only internal forces have to be split up. Forces per length are expected in
        // F_sigma_perp, F_tau_perp and F_tau_par already, and given stresses are used as they
        // stand in the connection.
        if (c->load_mode == WELD_LOAD_INTERNAL_FORCES) {
            r->components_ran = 1;
            r->components = Compute_Weld_Force_Components(c, true);
            if (r->components.stop != WELD_FORCE_OK) return stop(WELD_STRESS_COMPONENTS);
        }
        if (c->load_mode == WELD_LOAD_INTERNAL_FORCES || c->load_mode == WELD_LOAD_PER_LENGTH) {
            const bool loaded =
                std::fabs(c->F_sigma_perp) > kEps || std::fabs(c->F_tau_perp) > kEps || std::fabs(c->F_tau_par) > kEps;
            // A missing throat is an error only if there is something to carry. An unloaded weld
            // goes on, so its strengths are still determined.
            if (w.a < 0.001 && loaded) return stop(WELD_STRESS_NO_THROAT);
            const double a = w.a >= 0.001 ? w.a : 1.0;  // unloaded: stresses 0 whatever a is
            const bool hole = w.kind == WELD_SLOT || w.kind == WELD_PLUG;
            // The factor 0.001 turns N/m into N/mm: 300000 N/m on a throat of 5 mm gives 300 / 5 =
            // 60 N/mm². Slot and plug welds get no normal stress. The signs are dropped, which the
            // squares of condition 1 would do anyway.
            c->sigma_perp = hole ? 0.0 : 0.001 * std::fabs(c->F_sigma_perp) / a;
            c->tau_perp = 0.001 * std::fabs(c->F_tau_perp) / a;
            c->tau_par = 0.001 * std::fabs(c->F_tau_par) / a;
        } else if (c->load_mode != WELD_LOAD_STRESSES) {
            return stop(WELD_STRESS_UNKNOWN_MODE);
        }
    }
    // Copied after the branches above, so the result also holds stresses that were given directly.
    r->sigma_perp = c->sigma_perp;
    r->tau_perp = c->tau_perp;
    r->tau_par = c->tau_par;

    const WeldStrength strength = Connection_Strength(c);
    // The stored f is the strength of condition 1. For example f_u = 360, beta_w = 0.8 and
    // gamma_M2 = 1.25 give 360 / 1.0 = 360 N/mm², while condition 2 gives 0.9 * 360 / 1.25 = 259.2
    // N/mm².
    r->strength = Strength_Result(strength, f1wd_of(strength));

    // Condition 1: (sigma_perp² + 3 (tau_perp² + tau_par²))^0.5 <= f_u / (beta_w gamma_M2).
    c->sigma_1_w_Ed = r->sigma_1_w_Ed =
        std::sqrt(c->sigma_perp * c->sigma_perp + 3.0 * (c->tau_perp * c->tau_perp + c->tau_par * c->tau_par));
    c->f_1w_d = r->strength.f;
    if (forces) {
        r->condition_1 = Compare_Condition(c, c->sigma_1_w_Ed, c->f_1w_d);
        // Invalid strength data end the check here. Condition 2 depends on the same data, and
        // condition_2_reached stays 0 so that the report stops at the same place.
        if (Comparison_Failed(r->condition_1)) return 1;
    }

    // Condition 2: sigma_perp <= 0.9 f_u / gamma_M2.
    c->sigma_2_w_Ed = r->sigma_2_w_Ed = std::fabs(c->sigma_perp);
    c->f_2w_d = r->f_2w_d = f2wd_of(strength);
    // Without normal stress condition 2 is met whatever the strength, so it is left out of the
    // comparison and of the report. Its two values are stored before this exit.
    if (forces && c->sigma_2_w_Ed <= kEps) return 0;
    r->condition_2_reached = 1;
    if (forces) {
        r->condition_2 = Compare_Condition(c, c->sigma_2_w_Ed, c->f_2w_d);
        return Comparison_Failed(r->condition_2) ? 1 : 0;
    }
    // Without forces both strengths are the result, and the only possible error is invalid
    // material or factor data.
    return strength.valid() ? 0 : 1;
}

// Follows the same steps and exits as Compute_Simplified, steered by the flags in the result, so a
// new exit there needs its counterpart here.
void Print_Simplified(const WELD_METHOD_RESULT& r, FILE* oli, int level) {
    if (r.resultant_ran) {
        Print_Weld_Resultant_Force(r.resultant, oli, level);
        if (r.resultant.stop != WELD_RESULTANT_OK) return;
    }
    if (r.resistance_ran) Print_Weld_Resistance_per_Length(r.resistance, oli, level);
    if (!r.forces_present) {
        // This short line is for level 0 only, because above it Print_Weld_Resistance_per_Length
        // has already written the resistance. A butt weld welded through sets compare_loaded_only
        // and does without the line.
        if (!r.compare_loaded_only && level <= 0)
            Write_OLI_Text(oli, "%sTragfähigkeit einer Schweißnaht:  F╬\\w,Rd╬r = %.2lf kN/cm\n"_cp, OLI_Line_Prefix,
                           r.resistance.F_w_Rd * kNm_to_kNcm);
        return;
    }
    Print_Weld_Force_Comparison(r.simplified, oli, r.index.c_str());
}

// Replays the course of Compute_Directional from the stored result. Level 2 and above shows
// formulas and inputs, level 1 short lines, and level 0 little more than comparisons and errors.
void Print_Directional(const WELD_METHOD_RESULT& r, FILE* oli, int level) {
    const char* pre = OLI_Line_Prefix;
    const char* dot = OLI_Multiply_Dot;
    const char* s = OLI_Perp_Index;
    const char* p = OLI_Par_Index;
    const bool forces = r.forces_present != 0;
    if (forces) {
        if (r.components_ran) {
            Print_Weld_Force_Components(r.components, oli, level);
            // The components have written their own error line by now, and no later value was
            // computed.
            if (r.stress_stop == WELD_STRESS_COMPONENTS) return;
        }
        if (r.stress_stop == WELD_STRESS_NO_THROAT) {
            if (level > 1)
                Write_OLI_Text(oli, "%sBemessungswerte der auf die wirksame Nahtfläche einwirkenden Spannungen:\n"_cp,
                               pre);
            Write_OLI_Text(oli, "%swirksame Nahtdicke = 0  →  Spannungen nicht ermittelbar %s\n"_cp, pre,
                           Get_Verdict_Mark_Alert());
            return;
        }
        if (r.stress_stop == WELD_STRESS_UNKNOWN_MODE) {
            Write_OLI_Text(oli, "%s╬HFehler╬r: Lastart %d unbekannt %s\n"_cp, pre, r.load_mode,
                           Get_Verdict_Mark_Alert());
            return;
        }
        if (level > 1) {
            Write_OLI_Text(oli, "%sBemessungswerte der auf die wirksame Nahtfläche einwirkenden Spannungen:\n"_cp, pre);
            Write_OLI_Text(oli, "%s", pre);
            // The exact test against 0.0 separates a stress that is absent, printed as a plain 0,
            // from one that merely rounds to 0.00. A slot or plug weld, whose normal stress is set
            // to 0.0, thus shows no formula for it.
            if (r.sigma_perp != 0.0)
                Write_OLI_Text(oli, "σ╬\\%s╬r = F╬\\Ed╬r(σ╬\\%s╬r)/a = %.2lf N/mm²,"_cp, s, s, r.sigma_perp);
            else Write_OLI_Text(oli, "σ╬\\%s╬r = 0,"_cp, s);
            if (r.tau_perp != 0.0)
                Write_OLI_Text(oli, "  τ╬\\%s╬r = F╬\\Ed╬r(τ╬\\%s╬r)/a = %.2lf N/mm²,"_cp, s, s, r.tau_perp);
            else Write_OLI_Text(oli, "  τ╬\\%s╬r = 0,"_cp, s);
            if (r.tau_par != 0.0)
                Write_OLI_Text(oli, "  τ╬\\%s╬r = F╬\\Ed╬r(τ╬\\%s╬r)/a = %.2lf N/mm²\n"_cp, p, p, r.tau_par);
            else Write_OLI_Text(oli, "  τ╬\\%s╬r = 0\n"_cp, p);
        } else if (level == 1) {
            Write_OLI_Text(oli, "%sSpannungen auf der wirksamen Nahtfläche:  "_cp, pre);
            if (r.sigma_perp != 0.0) Write_OLI_Text(oli, "σ╬\\%s╬r = %.2lf N/mm²  "_cp, s, r.sigma_perp);
            if (r.tau_perp != 0.0) Write_OLI_Text(oli, "τ╬\\%s╬r = %.2lf N/mm²  "_cp, s, r.tau_perp);
            if (r.tau_par != 0.0) Write_OLI_Text(oli, "τ╬\\%s╬r = %.2lf N/mm²  "_cp, p, r.tau_par);
            Write_OLI_Text(oli, "\n");
        }
    }

    // Written at every level and ahead of the strengths, so the reader meets the cause before the
    // value -1 that stands for an undefined strength.
    if (!r.strength.valid) Write_Invalid_Strength_Line(oli, Strength_of(r.strength));
    if (level > 1) Write_OLI_Text(oli, "%sBedingung 1:\n", pre);
    if (forces && level > 0)
        Write_OLI_Text(oli, "%sσ╬\\1,w,Ed╬r = (σ╬\\%s╬r² + 3%s(τ╬\\%s╬r² + τ╬\\%s╬r²))╬/1/2╬r = %.2lf N/mm²\n"_cp, pre,
                       s, dot, s, p, r.sigma_1_w_Ed);
    if (level > 0) {
        Write_OLI_Text(oli, "%sTragfähigkeit einer Schweißnaht (Bed.1):  "_cp, pre);
        Write_OLI_Text(oli, "f╬\\1w,d╬r = f╬\\u╬r / (β╬\\w╬r%sγ╬\\M2╬r) = %.2lf N/mm²"_cp, dot, r.strength.f);
        if (level > 1)
            Write_OLI_Text(oli, ",  f╬\\u╬r = %.1lf N/mm²,  β╬\\w╬r = %.2lf"_cp, r.strength.fu, r.strength.beta_w);
        Write_OLI_Text(oli, "\n");
    }
    if (forces) {
        Print_Condition_Comparison(r.condition_1, oli, r.index.c_str(), 1);
        if (Comparison_Failed(r.condition_1)) return;
    }
    // Not reached means either that condition 1 failed or that a loaded weld has no normal stress.
    if (!r.condition_2_reached) return;
    if (level > 1) Write_OLI_Text(oli, "%sBedingung 2:\n", pre);
    if (forces && level > 0)
        Write_OLI_Text(oli, "%sσ╬\\2,w,Ed╬r = |σ╬\\%s╬r| = %.2lf N/mm²\n"_cp, pre, s, r.sigma_2_w_Ed);
    if (level > 0) {
        Write_OLI_Text(oli, "%sTragfähigkeit einer Schweißnaht (Bed.2):  "_cp, pre);
        Write_OLI_Text(oli, "f╬\\2w,d╬r = 0.9%sf╬\\u╬r / γ╬\\M2╬r = %.2lf N/mm²"_cp, dot, r.f_2w_d);
        if (level > 1) Write_OLI_Text(oli, ",  f╬\\u╬r = %.1lf N/mm²"_cp, r.strength.fu);
        Write_OLI_Text(oli, "\n");
    }
    if (forces) {
        Print_Condition_Comparison(r.condition_2, oli, r.index.c_str(), 2);
        return;
    }
    // Above level 0 both strengths have already been printed with their conditions, so the
    // combined line would repeat them.
    if (level <= 0) {
        Write_OLI_Text(oli, "%sTragfähigkeiten einer Schweißnaht:"_cp, pre);
        Write_OLI_Text(oli, "  f╬\\1w,d╬r = %.2lf N/mm²"_cp, r.strength.f);
        Write_OLI_Text(oli, ", f╬\\2w,d╬r = %.2lf N/mm²"_cp, r.f_2w_d);
        Write_OLI_Text(oli, "\n");
    }
}

}  // namespace

// Reduces N, M_p and M_s to one line force F_NEd at the root, then turns it together with V_s by
// the angle alpha into the throat plane. The components go in N/m both into the connection, where
// the stresses and the resultant read them, and into the result for printing. The flag directional
// matters only on a stop, where it clears the stresses as well.
WELD_FORCE_COMPONENTS Compute_Weld_Force_Components(WELD_CONNECTION* c, bool directional) {
    WELD_FORCE_COMPONENTS r{};
    const WELD_RECORD& w = c->weld;
    const bool hole = w.kind == WELD_SLOT || w.kind == WELD_PLUG;
    r.butt_through = w.kind == WELD_BUTT && w.full_penetration;
    // Sets the components in the connection to zero, so that forces from an earlier calculation
    // are not taken for the current ones.
    auto stop = [&](int why) {
        r.stop = why;
        c->F_sigma_perp = c->F_tau_perp = c->F_tau_par = 0.0;
        if (directional) Clear_Stresses(c);
        return r;
    };
    // The length divides each line force below, so a missing one has to end the calculation first.
    if (c->l_eff < 0.001) return stop(WELD_FORCE_NO_LENGTH);

    // For a butt weld the throat plane is inclined by theta itself, otherwise by half the angle
    // between the plates: a fillet weld with theta = 90 gives alpha = 45.
    double alpha = w.kind == WELD_BUTT ? w.theta : w.theta / 2.0;
    // An angle of practically 0 is replaced by 90, which makes the sine 1 and the cosine 0: the
    // whole normal force then acts as sigma_perp.
    if (w.theta < 0.1) alpha = 90.0;
    r.alpha = alpha;
    const double alpha_rad = alpha * std::numbers::pi / 180.0;

    const double t2 = c->plate_2.t * 0.001;  // m, divides moments in Nm
    const double N = c->N_Ed, Mp = c->M_p_Ed, Ms = c->M_s_Ed;
    // The plate thickness is the lever arm of M_p and needed only if that moment is present. The
    // negated comparison also catches a value that is not a number.
    if (std::fabs(Mp) > kEps && !(t2 > 0.0)) return stop(WELD_FORCE_NO_THICKNESS);

    const bool butt_through = r.butt_through != 0;
    // Side 0 stands for a pair of welds, 2 for the right one. Another value is handled as a single
    // weld with the signs of the left side.
    const bool two_welds = !butt_through && c->side == 0;
    const bool right = c->side == 2;
    // The comparison with the full mask requires every bit of the option to be set. A pair of
    // welds or a full penetration weld ignores the eccentricity.
    const bool eccentric = !butt_through && !two_welds && (c->options & WELD_OPT_ECCENTRIC) == WELD_OPT_ECCENTRIC;
    r.two_welds = two_welds;
    r.right = right;
    r.eccentric = eccentric;
    r.with_Mp = std::fabs(Mp) > kEps;
    r.with_Ms = std::fabs(Ms) > kEps;
    // A pair shares the load over the doubled length, so F_N in its branch below must be the force
    // of both welds together.
    const double l = two_welds ? 2.0 * c->l_eff : c->l_eff;  // mm
    r.l = l;
    double F_N = 0.0, dM = 0.0;
    if (butt_through) {
        // Edge force of a solid rectangular section under N and M_p, with the sign of both kept
        // until the sum is formed. N = 100000 N, M_p = 500 Nm and t2 = 0.010 m give 100000 +
        // 300000 = 400000 N.
        F_N = std::fabs(N + (std::fabs(Mp) > 0.0 ? 6.0 * Mp / t2 : 0.0));
    } else if (two_welds) {
        // The moment acts as a couple with arm t2. The factor 2 offsets the doubled length: with N
        // = 100000 N, M_p = 500 Nm and t2 = 0.010 m, 200000 N over two lengths equals 50000 +
        // 50000 N on the more loaded weld. Absolute values are added, so the worse side governs
        // whatever the signs.
        F_N = std::fabs(N) + (std::fabs(Mp) > 0.0 ? 2.0 * std::fabs(Mp) / t2 : 0.0);
    } else if (eccentric) {
        // N acts at half the plate thickness from the weld; 100000 N and t2 = 0.010 m give 500 Nm.
        // M_p adds on the right side and subtracts on the left, so that a positive dM stands for
        // tension at the root.
        dM = N * t2 / 2.0 + (right ? Mp : -Mp);
        if (dM > kEps) {
            const double a = w.a * 0.001;
            // Only a moment that counts is divided by the throat, so a missing throat is no error
            // in the other branch. With dM = 500 Nm and a = 0.005 m the force grows by 100000 N.
            if (!(a > 0.0)) return stop(WELD_FORCE_NO_THROAT);
            F_N = std::fabs(N + dM / a);
        } else {
            // A moment that puts the root in compression is left out, and the flag makes the
            // report say so. A value within the tolerance around zero is dropped without a remark.
            if (dM < -kEps) r.dM_dropped = 1;
            dM = 0.0;
            F_N = std::fabs(N);
        }
    } else {
        // One weld of a pair carries half of N and one force of the couple M_p / t2, whose
        // direction changes with the side.
        const double m = std::fabs(Mp) > 0.0 ? Mp / t2 : 0.0;
        F_N = std::fabs(N / 2.0 + (right ? -m : m));
    }
    r.dM = dM;
    const double lm = l * 0.001;
    r.F_Vp = std::fabs(c->V_p_Ed) / l;  // N/mm
    r.F_Vs = std::fabs(c->V_s_Ed) / l;
    // M_s bends the weld along its length, and 6 M_s / l is the effect at its end. M_s = 1000 Nm
    // and l = 200 mm give 6000 / 0.2 = 30000 N, or 150 N/mm. The length therefore enters once in m
    // and once in mm. In a slot or plug weld N and both moments cause no line force.
    r.F_NEd = hole ? 0.0 : (F_N + 6.0 * std::fabs(Ms) / lm) / l;

    // The factor 1000 turns N/mm into N/m. F_NEd = 200 N/mm with alpha = 45 and no V_s gives about
    // 141421 N/m each for sigma_perp and tau_perp. With V_s the second can become negative, which
    // later squares or absolute values absorb.
    c->F_sigma_perp = r.F_sigma_perp = 1000.0 * (r.F_NEd * std::sin(alpha_rad) + r.F_Vs * std::cos(alpha_rad));
    c->F_tau_perp = r.F_tau_perp = 1000.0 * (r.F_NEd * std::cos(alpha_rad) - r.F_Vs * std::sin(alpha_rad));
    c->F_tau_par = r.F_tau_par = 1000.0 * r.F_Vp;
    return r;
}

// A stop is reported at every level, while the forces themselves appear only from level 1 on.
void Print_Weld_Force_Components(const WELD_FORCE_COMPONENTS& r, FILE* oli, int level) {
    if (!oli) return;
    const char* pre = OLI_Line_Prefix;
    const char* dot = OLI_Multiply_Dot;
    if (r.stop != WELD_FORCE_OK) {
        if (level > 1)
            Write_OLI_Text(oli, "%sBemessungswerte der auf die wirksame Nahtfläche einwirkenden Kräfte:\n"_cp, pre);
        // The last text serves as the fallback, so a further stop reason would need its own branch
        // to avoid being reported as a missing throat.
        const char* line =
            r.stop == WELD_FORCE_NO_LENGTH      ? "%swirksame Nahtlänge = 0  →  Kräfte nicht ermittelbar %s\n"_cp
            : r.stop == WELD_FORCE_NO_THICKNESS ? "%sBlechdicke t╬\\2╬r = 0  →  Kräfte nicht ermittelbar %s\n"_cp
                                                : "%swirksame Nahtdicke = 0  →  Kräfte nicht ermittelbar %s\n"_cp;
        Write_OLI_Text(oli, line, pre, Get_Verdict_Mark_Alert());
        return;
    }
    // Tells the reader that the forces per length below refer to twice the effective length, as
    // set in Compute_Weld_Force_Components.
    if (r.two_welds && level > 0) Write_OLI_Text(oli, "%sbezogen auf 2 Nähte  →  l╬\\eff╬r = %.1lf mm\n"_cp, pre, r.l);
    if (level <= 0) return;
    const bool butt_through = r.butt_through != 0, two_welds = r.two_welds != 0, right = r.right != 0;
    const bool eccentric = r.eccentric != 0;
    const double F_NEd = r.F_NEd, F_Vp = r.F_Vp, F_Vs = r.F_Vs, dM = r.dM;
    // The line forces F_NEd, F_Vp and F_Vs are in N/mm, whereas the components in the throat plane
    // are in N/m and need kNm_to_kNcm. Thus 200 N/mm and 200000 N/m both print as 2.00 kN/cm.
    const double to_kNcm = 0.01;  // N/mm as kN/cm
    if (level > 1) {
        Write_OLI_Text(oli, "%sBemessungswerte der ", pre);
        if (!butt_through) Write_OLI_Text(oli, "im Wurzelpunkt wirkenden ");
        Write_OLI_Text(oli, "maximalen Kräfte:\n"_cp);
        if (F_NEd > kEps) {
            if (dM > kEps)
                Write_OLI_Text(
                    oli,
                    "%sZusatzmoment aus Lastexzentrizität ΔM╬\\%s,Ed╬r = N╬\\Ed╬r%st╬\\2╬r/2 %s M╬\\%s,Ed╬r = %.2lf kNm\n"_cp,
                    pre, OLI_Par_Index, dot, right ? "+" : "-", OLI_Par_Index, dM * 0.001);
            else if (r.dM_dropped)
                Write_OLI_Text(
                    oli,
                    "%sZusatzmoment aus Lastexzentrizität muss nicht berücksichtigt werden (kein Zug in der Nahtwurzel)\n"_cp,
                    pre);
            Write_OLI_Text(oli, "%sF╬\\N,Ed╬r = "_cp, pre);
            const bool with_Mp = r.with_Mp != 0, with_Ms = r.with_Ms != 0;
            // The formula is put together piece by piece and has to match the branch by which F_N
            // was computed; a change to one of those formulas needs the same change here.
            if (with_Mp || with_Ms || dM > kEps) {
                Write_OLI_Text(oli, "(N╬\\Ed╬r"_cp);
                if (butt_through) {
                    if (with_Mp) Write_OLI_Text(oli, " + M╬\\%s,Ed╬r%s6/t╬\\2╬r"_cp, OLI_Par_Index, dot);
                } else if (two_welds) {
                    if (with_Mp) Write_OLI_Text(oli, " + 2%sM╬\\%s,Ed╬r/t╬\\2╬r"_cp, dot, OLI_Par_Index);
                } else if (dM > kEps) {
                    Write_OLI_Text(oli, " + ΔM╬\\%s,Ed╬r/a"_cp, OLI_Par_Index);
                } else if (!eccentric) {
                    Write_OLI_Text(oli, "/2");
                    if (with_Mp) Write_OLI_Text(oli, " %s M╬\\%s,Ed╬r/t╬\\2╬r"_cp, right ? "-" : "+", OLI_Par_Index);
                }
                if (with_Ms) Write_OLI_Text(oli, " + M╬\\%s,Ed╬r%s6/l╬\\eff╬r"_cp, OLI_Perp_Index, dot);
                Write_OLI_Text(oli, ") / l╬\\eff╬r = %.2lf kN/cm\n"_cp, F_NEd * to_kNcm);
            } else {
                Write_OLI_Text(oli, "N╬\\Ed╬r / l╬\\eff╬r = %.2lf kN/cm\n"_cp, F_NEd * to_kNcm);
            }
        }
        if (F_Vp > kEps)
            Write_OLI_Text(oli, "%sF╬\\V%s,Ed╬r = V╬\\%s,Ed╬r / l╬\\eff╬r = %.2lf kN/cm\n"_cp, pre, OLI_Par_Index,
                           OLI_Par_Index, F_Vp * to_kNcm);
        if (F_Vs > kEps)
            Write_OLI_Text(oli, "%sF╬\\V%s,Ed╬r = V╬\\%s,Ed╬r / l╬\\eff╬r = %.2lf kN/cm\n"_cp, pre, OLI_Perp_Index,
                           OLI_Perp_Index, F_Vs * to_kNcm);

        Write_OLI_Text(oli, "%sBemessungswerte der auf die wirksame Nahtfläche einwirkenden Kräfte (α = %.2lf°):\n"_cp,
                       pre, r.alpha);

        if (std::fabs(r.F_sigma_perp) > kEps) {
            Write_OLI_Text(oli, "%sF╬\\Ed╬r(σ╬\\%s╬r) = F╬\\N,Ed╬r%ssin(α)"_cp, pre, OLI_Perp_Index, dot);
            if (F_Vs > kEps) Write_OLI_Text(oli, " + F╬\\V%s,Ed╬r%scos(α)"_cp, OLI_Perp_Index, dot);
            Write_OLI_Text(oli, " = %.2lf kN/cm\n", r.F_sigma_perp * kNm_to_kNcm);
        } else {
            Write_OLI_Text(oli, "%sF╬\\Ed╬r(σ╬\\%s╬r) = 0\n"_cp, pre, OLI_Perp_Index);
        }
        if (std::fabs(r.F_tau_perp) > kEps) {
            Write_OLI_Text(oli, "%sF╬\\Ed╬r(τ╬\\%s╬r) = F╬\\N,Ed╬r%scos(α)"_cp, pre, OLI_Perp_Index, dot);
            if (F_Vs > kEps) Write_OLI_Text(oli, " - F╬\\V%s,Ed╬r%ssin(α)"_cp, OLI_Perp_Index, dot);
            Write_OLI_Text(oli, " = %.2lf kN/cm\n", r.F_tau_perp * kNm_to_kNcm);
        } else {
            Write_OLI_Text(oli, "%sF╬\\Ed╬r(τ╬\\%s╬r) = 0\n"_cp, pre, OLI_Perp_Index);
        }
        if (std::fabs(r.F_tau_par) > kEps)
            Write_OLI_Text(oli, "%sF╬\\Ed╬r(τ╬\\%s╬r) = F╬\\V%s,Ed╬r = %.2lf kN/cm\n"_cp, pre, OLI_Par_Index,
                           OLI_Par_Index, r.F_tau_par * kNm_to_kNcm);
        else Write_OLI_Text(oli, "%sF╬\\Ed╬r(τ╬\\%s╬r) = 0\n"_cp, pre, OLI_Par_Index);
    } else {
        // The short form lists only components that differ from zero, so the line may consist of
        // its heading alone.
        Write_OLI_Text(oli, "%sKräfte auf der wirksamen Nahtfläche:  "_cp, pre);
        if (std::fabs(r.F_sigma_perp) > kEps)
            Write_OLI_Text(oli, "F╬\\Ed╬r(σ╬\\%s╬r) = %.2lf kN/cm  "_cp, OLI_Perp_Index, r.F_sigma_perp * kNm_to_kNcm);
        if (std::fabs(r.F_tau_perp) > kEps)
            Write_OLI_Text(oli, "F╬\\Ed╬r(τ╬\\%s╬r) = %.2lf kN/cm  "_cp, OLI_Perp_Index, r.F_tau_perp * kNm_to_kNcm);
        if (std::fabs(r.F_tau_par) > kEps)
            Write_OLI_Text(oli, "F╬\\Ed╬r(τ╬\\%s╬r) = %.2lf kN/cm  "_cp, OLI_Par_Index, r.F_tau_par * kNm_to_kNcm);
        Write_OLI_Text(oli, "\n");
    }
}

// Uses the partial factor it is given and consults no connection. f_u = 360, beta_w = 0.8 and
// gamma_M2 = 1.25 give 360 * 0.577 / 1.0 = 207.8 N/mm²; invalid data give -1.
WELD_STRENGTH_RESULT Compute_Weld_Shear_Strength_fvwd(const PLATE_RECORD* p1, const PLATE_RECORD* p2, double gamma_M2,
                                                      const NAD_EC3_BLOCK* annex) {
    const WeldStrength s = Governing_Strength(p1, p2, gamma_M2, annex);
    return Strength_Result(s, fvwd_of(s));
}

WELD_STRENGTH_RESULT Compute_Weld_Strength_f1wd(const PLATE_RECORD* p1, const PLATE_RECORD* p2, double gamma_M2,
                                                const NAD_EC3_BLOCK* annex) {
    const WeldStrength s = Governing_Strength(p1, p2, gamma_M2, annex);
    return Strength_Result(s, f1wd_of(s));
}

void Print_Weld_Strength_f1wd(const WELD_STRENGTH_RESULT& r, FILE* oli, int level) {
    if (!oli || level <= 0) return;
    Write_OLI_Text(oli, "%sTragfähigkeit einer Schweißnaht (Bed.1):  "_cp, OLI_Line_Prefix);
    Write_OLI_Text(oli, "f╬\\1w,d╬r = f╬\\u╬r / (β╬\\w╬r%sγ╬\\M2╬r) = %.1lf N/mm²"_cp, OLI_Multiply_Dot, r.f);
    if (level != 1) Write_OLI_Text(oli, ",  f╬\\u╬r = %.1lf N/mm²,  β╬\\w╬r = %.2lf"_cp, r.fu, r.beta_w);
    Write_OLI_Text(oli, "\n");
}

void Print_Weld_Shear_Strength_fvwd(const WELD_STRENGTH_RESULT& r, FILE* oli, int level) {
    if (!oli || level <= 0) return;
    Write_OLI_Text(oli, "%sScherfestigkeit:  f╬\\vw,d╬r = (f╬\\u╬r/3╬/1/2╬r) / (β╬\\w╬r%sγ╬\\M2╬r) = %.1lf N/mm²"_cp,
                   OLI_Line_Prefix, OLI_Multiply_Dot, r.f);
    if (level != 1) Write_OLI_Text(oli, ",  f╬\\u╬r = %.1lf N/mm²,  β╬\\w╬r = %.2lf"_cp, r.fu, r.beta_w);
    Write_OLI_Text(oli, "\n");
}

// The returned strength is -1 for invalid data, so the caller must test the sign before dividing
// by it. The calculation runs in full even without a report.
double Calc_Weld_Strength_f1wd(const PLATE_RECORD* p1, const PLATE_RECORD* p2, double gamma_M2, FILE* oli, int level,
                               const NAD_EC3_BLOCK* annex) {
    const WELD_STRENGTH_RESULT r = Compute_Weld_Strength_f1wd(p1, p2, gamma_M2, annex);
    Print_Weld_Strength_f1wd(r, oli, level);
    return r.f;
}

double Calc_Weld_Shear_Strength_fvwd(const PLATE_RECORD* p1, const PLATE_RECORD* p2, double gamma_M2, FILE* oli,
                                     int level, const NAD_EC3_BLOCK* annex) {
    const WELD_STRENGTH_RESULT r = Compute_Weld_Shear_Strength_fvwd(p1, p2, gamma_M2, annex);
    Print_Weld_Shear_Strength_fvwd(r, oli, level);
    return r.f;
}

// Stores f_vw_d and F_w_Rd in the connection, where Compare_Weld_Force_per_Length picks up F_w_Rd,
// so it has to run before that comparison.
WELD_RESISTANCE_RESULT Compute_Weld_Resistance_per_Length(WELD_CONNECTION* c) {
    const WeldStrength s = Connection_Strength(c);
    // EN 1993-1-8 4.5.3.3: f_vw,d = (f_u / sqrt 3) / (beta_w gamma_M2), F_w,Rd = f_vw,d a.
    WELD_RESISTANCE_RESULT r{Strength_Result(s, fvwd_of(s)), c->weld.a, 0.0};
    // N/mm² times mm gives N/mm, hence the factor 1000: 207.8 N/mm² on a throat of 5 mm is about
    // 1039000 N/m or 10.39 kN/cm. Invalid data are set directly, because -1 multiplied by a throat
    // of 0 would give 0 and pass as not checked.
    r.F_w_Rd = s.valid() ? 1000.0 * r.a * r.strength.f : kInvalid;
    c->f_vw_d = r.strength.f;
    c->F_w_Rd = r.F_w_Rd;
    return r;
}

void Print_Weld_Resistance_per_Length(const WELD_RESISTANCE_RESULT& r, FILE* oli, int level) {
    if (!oli) return;
    const char* pre = OLI_Line_Prefix;
    const char* dot = OLI_Multiply_Dot;
    if (!r.strength.valid) Write_Invalid_Strength_Line(oli, Strength_of(r.strength));
    if (level > 1) {
        Write_OLI_Text(oli,
                       "%sScherfestigkeit:  f╬\\vw,d╬r = (f╬\\u╬r/3╬/1/2╬r) / (β╬\\w╬r%sγ╬\\M2╬r) = %.2lf N/mm²"_cp,
                       pre, dot, r.strength.f);
        Write_OLI_Text(oli, ",  f╬\\u╬r = %.1lf N/mm²,  β╬\\w╬r = %.2lf"_cp, r.strength.fu, r.strength.beta_w);
        Write_OLI_Text(oli, "\n");
    }
    if (level > 0) {
        Write_OLI_Text(oli, "%sTragfähigkeit einer Schweißnaht:  F╬\\w,Rd╬r = f╬\\vw,d╬r%sa"_cp, pre, dot);
        Write_OLI_Text(oli, " = %.2lf kN/cm", r.F_w_Rd * kNm_to_kNcm);
        if (level == 1) {
            Write_OLI_Text(oli, ",  f╬\\vw,d╬r = %.2lf N/mm²"_cp, r.strength.f);
            Write_OLI_Text(oli, ",  a = %.1lf mm", r.a);
        }
        Write_OLI_Text(oli, "\n");
    }
}

// Returns 1 for a null connection or invalid strength data. A throat of 0 gives a resistance of 0
// and returns 0.
int Calc_Weld_Resistance_per_Length(WELD_CONNECTION* c, FILE* oli, int level) {
    if (!c) return 1;
    const WELD_RESISTANCE_RESULT r = Compute_Weld_Resistance_per_Length(c);
    Print_Weld_Resistance_per_Length(r, oli, level);
    return r.F_w_Rd < -kEps ? 1 : 0;
}

// The results are cleared before the kind of weld is tested, so slot, plug and other welds return
// 0 with zeros in place of old values. F_w_Ed and U_max are cleared too, so a resultant or
// comparison wanted afterwards has to be computed after this call.
int Calc_Fillet_Butt_Resistance(WELD_CONNECTION* c, FILE* oli, int level) {
    if (!c) return 1;
    c->result_flags = 0;
    c->sigma_1_w_Ed = c->sigma_2_w_Ed = c->f_1w_d = c->f_2w_d = 0.0;
    c->F_w_Ed = c->F_w_Rd = c->f_vw_d = c->A_w = c->U_max = 0.0;
    if (c->weld.kind != WELD_FILLET && c->weld.kind != WELD_BUTT) return 0;
    return Calc_Weld_Resistance_per_Length(c, oli, level);
}

// The load mode decides whether F_w_Ed is taken over, formed from a stress or composed of
// components. Stress and force per length are kept in step in the connection, so sigma_w_Ed is
// rewritten along with the force where the force is the input.
WELD_RESULTANT_RESULT Compute_Weld_Resultant_Force(WELD_CONNECTION* c) {
    WELD_RESULTANT_RESULT r{};
    r.load_mode = c->load_mode;
    r.l_w = c->weld.l_w;
    r.hole = c->weld.kind == WELD_SLOT || c->weld.kind == WELD_PLUG;
    const double a = c->weld.a;
    auto stop = [&](int why) {
        r.stop = why;
        r.F_w_Ed = c->F_w_Ed = 0.0;
        return r;
    };
    switch (c->load_mode) {
        case WELD_LOAD_PER_LENGTH:
            // A load without a throat cannot act, but a load of practically zero is accepted and
            // yields a stress of 0. With a = 5 mm, 300000 N/m corresponds to 60 N/mm².
            if (a >= 0.001 || c->F_w_Ed_given <= 0.001) {
                r.F_w_Ed = c->F_w_Ed = c->F_w_Ed_given;
                c->sigma_w_Ed = a >= 0.001 ? 0.001 * c->F_w_Ed / a : 0.0;
                return r;
            }
            return stop(WELD_RESULTANT_NOT_EFFECTIVE);
        case WELD_LOAD_STRESSES:
            if (a >= 0.001 || c->sigma_w_Ed <= 0.001) {
                r.F_w_Ed = c->F_w_Ed = 1000.0 * c->sigma_w_Ed * a;
                // The force obtained from the stress is also stored as the given one, so both
                // forms of the load describe the same case.
                c->F_w_Ed_given = c->F_w_Ed;
                return r;
            }
            return stop(WELD_RESULTANT_NO_THROAT);
        case WELD_LOAD_INTERNAL_FORCES: {
            // Passing false leaves the directional stresses in the connection alone, even when the
            // components cannot be determined.
            r.components = Compute_Weld_Force_Components(c, false);
            if (r.components.stop != WELD_FORCE_OK) return stop(WELD_RESULTANT_COMPONENTS);
            // The components stand at right angles to each other, so their resultant is the root
            // of the sum of squares: twice 141421 N/m gives 200000 N/m. For slot and plug welds
            // only the two shear components count.
            const double F = std::sqrt((r.hole ? 0.0 : c->F_sigma_perp * c->F_sigma_perp) +
                                       c->F_tau_perp * c->F_tau_perp + c->F_tau_par * c->F_tau_par);
            // The throat is tested only now because the resultant itself does not need it. Without
            // load the missing throat is no error.
            if (a < 0.001 && F > 0.001) return stop(WELD_RESULTANT_NO_THROAT);
            r.F_w_Ed = c->F_w_Ed = F;
            c->F_w_Ed_given = F;
            c->sigma_w_Ed = a >= 0.001 ? 0.001 * F / a : 0.0;
            return r;
        }
        default: return stop(WELD_RESULTANT_UNKNOWN_MODE);
    }
}

void Print_Weld_Resultant_Force(const WELD_RESULTANT_RESULT& r, FILE* oli, int level) {
    if (!oli) return;
    const char* pre = OLI_Line_Prefix;
    const char* dot = OLI_Multiply_Dot;
    // The words before the resultant's formula: short at level 1, a line of their own above it.
    const auto resultant_heading = [&](const char* short_words) {
        if (level == 1) {
            Write_OLI_Text(oli, "%s", pre);
            Write_OLI_Text(oli, "%s", short_words);
        } else {
            Write_OLI_Text(
                oli, "%sBemessungswert der auf die wirksame Nahtfläche einwirkenden resultierenden Kraft:\n"_cp, pre);
            Write_OLI_Text(oli, "%s", pre);
        }
    };
    switch (r.load_mode) {
        case WELD_LOAD_PER_LENGTH:
            if (r.stop == WELD_RESULTANT_NOT_EFFECTIVE) {
                // The zero throat is reported at every level, unlike the force in the next branch,
                // which also needs a weld length above 0.1 mm.
                Write_Zero_Throat_Force_Line(oli, level, "%swirksame Nahtdicke = 0  →  Kraft nicht wirksam %s\n"_cp);
            } else if (level > 0 && r.l_w > 0.1) {
                Write_OLI_Text(oli, "%s", pre);
                Write_OLI_Text(oli, level == 1
                                        ? "Nahtkraft "
                                        : "Bemessungswert der auf die wirksame Nahtfläche einwirkenden Kraft "_cp);
                Write_OLI_Text(oli, "F╬\\w,Ed╬r = %.2lf kN/cm\n"_cp, r.F_w_Ed * kNm_to_kNcm);
            }
            return;
        case WELD_LOAD_STRESSES:
            if (r.stop == WELD_RESULTANT_NO_THROAT) {
                Write_Zero_Throat_Force_Line(oli, level,
                                             "%swirksame Nahtdicke = 0  →  Kraft nicht ermittelbar %s\n"_cp);
            } else if (level > 0) {
                resultant_heading("resultierende Nahtkraft ");
                Write_OLI_Text(oli, "F╬\\w,Ed╬r = σ╬\\w,Ed╬r%sa"_cp, dot);
                Write_OLI_Text(oli, " = %.2lf kN/cm\n", r.F_w_Ed * kNm_to_kNcm);
            }
            return;
        case WELD_LOAD_INTERNAL_FORCES:
            Print_Weld_Force_Components(r.components, oli, level);
            // The components have already printed the reason, so a second error line is avoided.
            if (r.stop == WELD_RESULTANT_COMPONENTS) return;
            if (r.stop == WELD_RESULTANT_NO_THROAT) {
                Write_Zero_Throat_Force_Line(oli, level,
                                             "%swirksame Nahtdicke = 0  →  Kraft nicht ermittelbar %s\n"_cp);
                return;
            }
            if (level > 0) {
                resultant_heading("resultierende Nahtkraft: ");
                if (r.hole)
                    Write_OLI_Text(oli, "F╬\\w,Ed╬r = (F╬\\Ed╬r(τ╬\\%s╬r)² + F╬\\Ed╬r(τ╬\\%s╬r)²)╬/1/2╬r"_cp,
                                   OLI_Perp_Index, OLI_Par_Index);
                else
                    Write_OLI_Text(
                        oli, "F╬\\w,Ed╬r = (F╬\\Ed╬r(σ╬\\%s╬r)² + F╬\\Ed╬r(τ╬\\%s╬r)² + F╬\\Ed╬r(τ╬\\%s╬r)²)╬/1/2╬r"_cp,
                        OLI_Perp_Index, OLI_Perp_Index, OLI_Par_Index);
                Write_OLI_Text(oli, " = %.2lf kN/cm\n", r.F_w_Ed * kNm_to_kNcm);
            }
            return;
        default:
            Write_OLI_Text(oli, "%s╬HFehler╬r: Lastart %d unbekannt %s\n"_cp, pre, r.load_mode,
                           Get_Verdict_Mark_Alert());
            return;
    }
}

// Returns 1 for a null connection or a stop of any kind. The force stored in the connection is 0
// after a stop, so the return value is needed to tell that from an unloaded weld.
int Calc_Weld_Resultant_Force(WELD_CONNECTION* c, FILE* oli, int level) {
    if (!c) return 1;
    const WELD_RESULTANT_RESULT r = Compute_Weld_Resultant_Force(c);
    Print_Weld_Resultant_Force(r, oli, level);
    return r.stop != WELD_RESULTANT_OK ? 1 : 0;
}

// Null arguments return 1 before the result is touched. Otherwise the return value and r->failed
// agree, and they report calculations that could not be completed, not a utilisation above 1.
int Compute_Weld_by_Method(WELD_CONNECTION* c, const char* index, WELD_METHOD_RESULT* r) {
    if (!c || !r) return 1;
    Start_Method_Result(c, index, r);
    r->failed = r->directional ? Compute_Directional(c, r) : Compute_Simplified(c, r);
    return r->failed;
}

// Needs only the result, so the report can be written after the connection has changed. The throat
// named here is the one the weld really has, while the calculation used the plate thickness.
void Print_Weld_by_Method(const WELD_METHOD_RESULT& r, FILE* oli, int level) {
    if (!oli) return;
    if (r.butt_way == WELD_BUTT_BY_THROAT && level > 1)
        Write_OLI_Text(oli, "%sDie Naht ist durchgeschweißt (a = %.1lf mm)\n"_cp, OLI_Line_Prefix, r.butt_a);
    if (r.directional) Print_Directional(r, oli, level);
    else Print_Simplified(r, oli, level);
}

int Check_Weld_by_Method(WELD_CONNECTION* c, FILE* oli, int level, const char* index) {
    if (!c) return 1;
    WELD_METHOD_RESULT r;
    const int failed = Compute_Weld_by_Method(c, index, &r);
    Print_Weld_by_Method(r, oli, level);
    return failed;
}

namespace {

// Thickness that a butt weld welded through takes as its throat.
double Butt_Weld_Through_Thickness(const WELD_CONNECTION* c) {
    // With theta practically 0 the thinner plate governs, so 12 mm and 8 mm give 8 mm. At any
    // other angle plate_2 alone decides.
    return c->weld.theta < 0.001 ? std::min(c->plate_1.t, c->plate_2.t) : c->plate_2.t;
}

}  // namespace

// Without the full penetration flag the throat decides. At a thickness of 10 mm a weld on both
// sides counts with a = 5 mm each, one on a single side with a = 10 mm, each within 0.001 mm.
// Another value of side does not qualify.
bool Is_Butt_Weld_Welded_Through(const WELD_CONNECTION* c) {
    if (!c || c->weld.kind != WELD_BUTT) return false;
    if (c->weld.full_penetration) return true;
    const double t = Butt_Weld_Through_Thickness(c);
    return (c->side == 0 && std::fabs(c->weld.a - t / 2.0) < 0.001) ||
           ((c->side == 1 || c->side == 2) && std::fabs(c->weld.a - t) < 0.001);
}

int Compute_Butt_Weld(WELD_CONNECTION* c, const char* index, WELD_METHOD_RESULT* r) {
    if (!c || !r) return 1;
    WELD_RECORD& w = c->weld;
    const double t = Butt_Weld_Through_Thickness(c);
    if (!w.full_penetration && !Is_Butt_Weld_Welded_Through(c)) return Compute_Weld_by_Method(c, index, r);
    Start_Method_Result(c, index, r);
    // Set after Start_Method_Result, which would clear it, and butt_a is taken before the throat
    // is replaced by the plate thickness.
    r->butt_way = w.full_penetration ? WELD_BUTT_PENETRATION : WELD_BUTT_BY_THROAT;
    r->butt_a = w.a;
    // A weld welded through is one weld whose throat is the plate thickness (EN 1993-1-8 4.7.1).
    const double a_saved = w.a;
    const int side_saved = c->side;
    w.a = t;
    c->side = 1;
    int result = 0;
    if (r->directional) {
        result = Compute_Directional(c, r);
    } else {
        // Tells Print_Simplified to leave out the level 0 line that would otherwise give the
        // resistance of an unloaded weld.
        r->compare_loaded_only = 1;
        bool failed = false;
        if (c->forces_present) {
            // Forces per length (load mode 1) are taken over as well: without them the weld
            // would pass unchecked.
            if (c->load_mode == WELD_LOAD_STRESSES) {
                // The given stress acts on the plate thickness now standing in w.a. Since the
                // resultant calculation is bypassed, resultant_ran stays 0 and the report shows no
                // derivation of the force.
                c->F_w_Ed = 1000.0 * w.a * c->sigma_w_Ed;
            } else {
                r->resultant_ran = 1;
                r->resultant = Compute_Weld_Resultant_Force(c);
                if (r->resultant.stop != WELD_RESULTANT_OK) {
                    c->U_max = 1000.0;
                    failed = true;
                    result = 1;
                }
            }
        }
        if (!failed) {
            r->resistance_ran = 1;
            r->resistance = Compute_Weld_Resistance_per_Length(c);
            const int rd_error = r->resistance.F_w_Rd < -kEps ? 1 : 0;
            // A force of practically zero is not compared, so U_max keeps its value and the
            // outcome depends on the strength data alone.
            if (c->forces_present && std::fabs(c->F_w_Ed) > 0.001) {
                r->simplified = Compare_Weld_Force_per_Length(c, rd_error);
                result = Comparison_Failed(r->simplified) ? 1 : 0;
            } else {
                result = rd_error;
            }
        }
    }
    // Restored before the result is returned, also after a failed resultant. The resistance result
    // keeps its own copy of the throat that was used.
    w.a = a_saved;
    c->side = side_saved;
    r->failed = result;
    return result;
}

int Calc_Butt_Weld(WELD_CONNECTION* c, FILE* oli, int level, const char* index) {
    if (!c) return 1;
    WELD_METHOD_RESULT r;
    const int failed = Compute_Butt_Weld(c, index, &r);
    Print_Weld_by_Method(r, oli, level);
    return failed;
}

// Reduces the strength of long lap joints from L_j = 150 a onwards. With a = 5 mm the limit is 750
// mm, and L_j = 1500 mm gives 1.2 - 0.4 = 0.8. At the limit the formula itself gives 1.0, so there
// is no jump.
double Calc_Long_Lap_Factor_beta_Lw1(double L_j, double a) {
    // A throat that is zero, negative or not a number returns 1.0 before it can become a divisor.
    if (!(a > 0.0) || !(L_j > 150.0 * a)) return 1.0;
    return std::min(1.0, 1.2 - 0.2 * L_j / (150.0 * a));
}
