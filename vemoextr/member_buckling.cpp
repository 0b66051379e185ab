// Flexural buckling checks of the member check (EN 1993-1-1 6.3.1, Tables 6.1 and 6.2).
#include "vemoextr/member_buckling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "base/textbytes.h"
#include "vemoextr/profil_catalogue.h"

namespace {

// Turns an axial force into a flexural-buckling utilisation, in the plane and out of it.
// Check_Member_Flexural_Buckling filters the requested bits, settles tension at once, then derives
// shape, material, plastic resistance, reference slenderness and the two moments of inertia.
// Run_Buckling_Case takes one direction at a time: slenderness, curve from Table 6.2, its alpha,
// chi, and finally -N divided by chi times the plastic resistance. The larger of the two results
// reaches *U_b, and the returned bits say which directions ran. No state is kept between calls.
constexpr double kUnbounded = 1000000.0;

// Thickness limits of Table 6.2 (40 and 100 mm) with a small allowance for rounding.
constexpr double kT40 = 40.001;
constexpr double kT100 = 100.001;
// The h/b limit of 1.2 carries a rounding allowance too: a profile with h/b = 1.2005 still belongs
// to the stockier group.
constexpr double kHB = 1.201;

// The mask drops the table bits above the low 16, so 0x1000C and 12 both name row 12.
bool Is_S460(int grade_id) {
    const int row = grade_id & 0xFFFF;
    return row == 12 || row == 13;
}

// A null pointer must not reach a %s of fprintf.
const char* Or_Empty(const char* s) { return s ? s : ""; }

// Glyphs of the print-list font (code-page bytes).
const char* const kAxisY = "η"_cp;
const char* const kAxisZ = "ζ"_cp;
const char* const kBeta = "β"_cp;
const char* const kLambda = "λ"_cp;
const char* const kAlpha = "α"_cp;
const char* const kPhi = "θ"_cp;
const char* const kChi = "χ"_cp;
const char* const kArrow = "→"_cp;

struct Buckling_Case {
    double beta = 0.0;  // buckling-length factor
    double L = 0.0;     // member length, cm
    double I = 0.0;     // cm⁴
    // Picks the column of Table 6.2. It follows the turned position of the profile, so it is not
    // simply the opposite of in_plane.
    int weak_axis = 0;
    int in_plane = 1;
};

// One check of (6.46) to (6.49); returns -N / N_b,Rd (at least 0).
double Run_Buckling_Case(const Buckling_Case& c, double N, double A, double lambda_1, double N_pl_d, int grade_id,
                         int shape, double h_b, double t_mm, int r, int spatial, FILE* log, const char* prefix) {
    // A negative length factor or length buckles like its magnitude.
    const double L_cr = std::fabs(c.beta * c.L);
    // The callers run a case for A > 0 only. I = 8000 cm⁴ and A = 80 cm² give i = 10 cm.
    const double i = std::sqrt(c.I / A);
    // With L_cr = 500 cm, i = 10 cm and lambda_1 = 93.9 the slenderness is 500 / 939 = 0.53.
    const double lambda_bar = (i > 0.0 && lambda_1 > 0.0) ? L_cr / (i * lambda_1) : 0.0;
    const int curve = Select_Buckling_Curve(c.weak_axis, grade_id, shape, h_b, t_mm, r);
    const double alpha = Get_Buckling_Curve_Alpha(curve);
    double Phi = 0.0;
    const double chi = Calc_Buckling_Reduction_Factor(lambda_bar, alpha, &Phi);
    const double N_b_Rd = chi * N_pl_d;
    // Compression is negative, so N = -400 kN against 500 kN gives 0.8. Without resistance a
    // compressed member gets the finite value 1000000 instead of a division by zero.
    const double U = N_b_Rd > 0.0 ? std::max(0.0, -N / N_b_Rd) : (N < 0.0 ? kUnbounded : 0.0);
    if (log) {
        const char* p = Or_Empty(prefix);
        if (spatial) std::fprintf(log, "%sKnicken um die %s-Achse"_cp, p, c.in_plane ? kAxisY : kAxisZ);
        else std::fprintf(log, "%s%s", p, c.in_plane ? "Knicken in der Ebene" : "Knicken aus der Ebene heraus");
        std::fprintf(log,
                     ":  L╬\\cr╬r = %s * L = %.2f * %.0f cm = %.0f cm,  %s╬\\quer╬r = %.3f, "
                     "%s[%s] = %.2f\n"_cp,
                     kBeta, c.beta, c.L, L_cr, kLambda, lambda_bar, kAlpha, Get_Buckling_Curve_Name(curve), alpha);
        std::fprintf(log,
                     "%s    %s = %.3f,  N╬\\b,Rd╬r = %s * N╬\\pl,d╬r = %.3f * %.2f kN = %.2f kN  "
                     "%s  U╬\\b,Rd╬r = %.3f\n"_cp,
                     p, kPhi, Phi, kChi, chi, N_pl_d, N_b_Rd, kArrow, U);
    }
    return U;
}

}  // namespace

// The value for an unknown index equals that of curve d, the largest of the table, so a missing
// curve leads to the lowest chi.
double Get_Buckling_Curve_Alpha(int curve) {
    // The order must follow the BUCKLING_CURVE_ indexes, as must the names in
    // Get_Buckling_Curve_Name.
    static constexpr double kAlpha[5] = {0.13, 0.21, 0.34, 0.49, 0.76};
    return (curve >= 0 && curve <= 4) ? kAlpha[curve] : 0.76;
}

const char* Get_Buckling_Curve_Name(int curve) {
    static constexpr const char* kName[5] = {"a0", "a", "b", "c", "d"};
    return (curve >= 0 && curve <= 4) ? kName[curve] : "?";
}

int Select_Buckling_Curve(int weak_axis, int grade_id, int shape, double h_b, double t, int profil_record) {
    const bool z = weak_axis != 0;
    const bool s460 = Is_S460(grade_id);
    if (profil_record <= 0) {
        // Welded or parametrised sections.
        switch (shape) {
            case 1:
                if (t <= kT40) return z ? BUCKLING_CURVE_C : BUCKLING_CURVE_B;
                return z ? BUCKLING_CURVE_D : BUCKLING_CURVE_C;
            case 2:  // T sections take curve c whatever their make (Table 6.2)
            case 3:
            case 4:
            case 7:
            case 11:
            case 12: return BUCKLING_CURVE_C;
            case 5: return BUCKLING_CURVE_B;
            default: return BUCKLING_CURVE_NONE;
        }
    }
    // Rolled profiles.
    switch (shape) {
        case 1:
            if (h_b > kHB) {
                if (t <= kT40) return s460 ? BUCKLING_CURVE_A0 : (z ? BUCKLING_CURVE_B : BUCKLING_CURVE_A);
                if (t <= kT100) return s460 ? BUCKLING_CURVE_A : (z ? BUCKLING_CURVE_C : BUCKLING_CURVE_B);
                // Table 6.2 has no row for h/b above 1.2 with more than 100 mm, so no curve is
                // named and alpha becomes 0.76.
                return BUCKLING_CURVE_NONE;
            }
            if (t <= kT100) return s460 ? BUCKLING_CURVE_A : (z ? BUCKLING_CURVE_C : BUCKLING_CURVE_B);
            return s460 ? BUCKLING_CURVE_C : BUCKLING_CURVE_D;
        case 5: return BUCKLING_CURVE_B;
        case 2:
        case 3:
        case 4:
        case 6:
        case 7:
        case 11:
        case 12: return BUCKLING_CURVE_C;
        default: return BUCKLING_CURVE_NONE;
    }
}

double Calc_Buckling_Reduction_Factor(double lambda_bar, double alpha, double* Phi_out) {
    // For lambda_bar = 1.0 and alpha = 0.34, Phi = 0.5 (1 + 0.272 + 1) = 1.136 and chi = 1 /
    // (1.136 + 0.539) = 0.597.
    const double Phi = 0.5 * (1.0 + alpha * (lambda_bar - 0.2) + lambda_bar * lambda_bar);
    // Written before the test below, so the caller's log shows the Phi that led to a chi of 0.
    if (Phi_out) *Phi_out = Phi;
    // A slenderness that is not a number (a buckling length not given as one) leaves no
    // resistance rather than the full one.
    if (!std::isfinite(Phi)) return 0.0;
    if (Phi < lambda_bar) return 1.0;
    const double root = Phi * Phi - lambda_bar * lambda_bar;
    const double den = Phi + std::sqrt(std::max(0.0, root));
    if (!(den > 0.0)) return 1.0;
    // The cap acts on stocky members: lambda_bar = 0.1 with alpha = 0.34 would give 1.036.
    return std::min(1.0, 1.0 / den);
}

int Check_Member_Flexural_Buckling(const MEMBER_CHECK_MODE* mode, int selection, double N, int spatial,
                                   const SECTION_SELECTOR* selector, const char* name, const SECTION_DIMENSIONS* dims,
                                   double gamma_M1, const MEMBER_SECTION_VALUES* s, double* U_b, FILE* log,
                                   const char* prefix) {
    const int requested = selection & (MCS_BUCKLING_Y | MCS_BUCKLING_Z | MCS_BUCKLING_3);
    // Cleared before the first return, so an early exit leaves 0 and not an older utilisation.
    if (U_b) *U_b = 0.0;
    if (!requested || !U_b) return 0;

    // Tension needs no buckling check.
    if (N >= 0.0) {
        if (log)
            std::fprintf(log, "%sKnicken:  N = %.2f kN > 0,  Nachweis nicht erforderlich !!!\n", Or_Empty(prefix), N);
        // This answer comes before the pointer tests below, so tension can be settled for a
        // section without section values.
        return requested;
    }
    if (!(requested & (MCS_BUCKLING_Y | MCS_BUCKLING_Z))) return 0;  // third bit alone
    if (!selector || !dims || !s || !s->valid) return 0;

    // Grade and shape.
    const int grade_id = Make_Member_Grade_Id(mode, selector->grade);
    int r = 0, turned = 0, shape = 0;
    if (selector->section_code == SECTION_CODE_USER) {
        // Select_Buckling_Curve has no case for 99, so a user section ends with no curve and alpha
        // 0.76.
        shape = 99;
    } else {
        r = selector->profil_record;
        if (r > 0) {
            turned = (name && name[0] == '-') ? 1 : 0;
            // The class is looked up from the fifth character on, hence the length test. A shorter
            // name gives class 0 and so no curve.
            shape = (name && std::strlen(name) > 4) ? Get_Profile_Class(name + 4) : 0;
        } else {
            shape = selector->section_code;
        }
    }

    // Material at the largest wall thickness.
    const double t_mm = s->t_max * 10.0;
    double f_y = Get_Member_Grade_fy(mode, grade_id, t_mm);
    double G = 81000.0;
    double E = Get_Member_Grade_E_G(mode, grade_id, &G);
    if (selection & MCS_FIRE) {
        // Both factors enter lambda_1 through sqrt(E / f_y): k_E = 0.5 and k_y = 0.8 reduce it to
        // 0.79 of the cold value.
        f_y *= dims->k_y_fi;
        E *= dims->k_E_fi;
    }

    // Plastic resistance and reference slenderness.
    const double A = s->A;
    // Dividing by 10 turns N/mm² into kN/cm²: 80 cm² at 235 N/mm² and gamma_M1 = 1.0 carry 1880
    // kN.
    const double N_pl_d = gamma_M1 > 0.0 ? A * (f_y / 10.0) / gamma_M1 : 0.0;
    const double lambda_1 = f_y > 0.0 && E > 0.0 ? std::numbers::pi * std::sqrt(E / f_y) : 0.0;

    // H/b of the profile as it stands.
    const double ext_y = s->y_max - s->y_min, ext_z = s->z_max - s->z_min;
    double h_b = 0.0;
    // A turned profile has its height along y, so the ratio is inverted to stay h/b of the profile
    // itself.
    if (turned) h_b = ext_z != 0.0 ? ext_y / ext_z : 0.0;
    else h_b = ext_y != 0.0 ? ext_z / ext_y : 0.0;

    // Moments of inertia in and out of the plane.
    double I_in = 0.0, I_out = 0.0;
    if (spatial) {
        I_in = s->I_1;
        I_out = s->I_2;
    } else if (std::fabs(s->alpha) <= 0.001) {
        I_in = s->I_y;
        I_out = s->I_z;
    } else {
        // With inclined principal axes neither I_y nor I_z is a principal value, so both
        // directions use the smaller one.
        I_in = I_out = std::min(s->I_1, s->I_2);
    }

    int status = 0;
    double U_in = 0.0;
    bool in_ran = false;
    // In the plane.
    if ((selection & MCS_BUCKLING_Y) && I_in > 1e-8 && A > 0.0) {
        Buckling_Case c;
        c.beta = dims->beta_y;
        c.L = 100.0 * dims->L_y;
        c.I = I_in;
        // In the plane a turned profile bends about its weak axis; out of the plane the roles
        // swap.
        c.weak_axis = turned;
        c.in_plane = 1;
        U_in = Run_Buckling_Case(c, N, A, lambda_1, N_pl_d, grade_id, shape, h_b, t_mm, r, spatial, log, prefix);
        in_ran = true;
    }
    if (!(selection & MCS_BUCKLING_Z)) {
        *U_b = U_in;
        return in_ran ? MCS_BUCKLING_Y : 0;
    }
    // Out of the plane.
    if (I_out > 1e-8 && A > 0.0) {
        Buckling_Case c;
        c.beta = dims->beta_z;
        c.L = 100.0 * dims->L_z;
        c.I = I_out;
        c.weak_axis = turned ? 0 : 1;
        c.in_plane = 0;
        const double U_out =
            Run_Buckling_Case(c, N, A, lambda_1, N_pl_d, grade_id, shape, h_b, t_mm, r, spatial, log, prefix);
        *U_b = std::max(U_in, U_out);
        status |= MCS_BUCKLING_Z;
    } else {
        *U_b = U_in;
    }
    if (in_ran) status |= MCS_BUCKLING_Y;
    return status;
}
