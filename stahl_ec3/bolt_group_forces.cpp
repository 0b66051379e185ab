// Elastic bolt-group forces, epsilon, pixel rounding and unit snapping.
#include "stahl_ec3/bolt_group_forces.h"

#include "base/textbytes.h"
#include "printlist/olitexts.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"

#include <climits>
#include <cmath>

namespace {

// One threshold for forces, moments, weights, inertias and strengths alike, taken in the unit of
// the value tested.
constexpr double kTol = 0.001;

}  // namespace

int Round_to_Int(double x) {
    // NaN, and values outside the int range below, are handled before the cast, because converting
    // them to int is undefined. The lower clamp is -INT_MAX, which keeps the function symmetric
    // about zero.
    if (std::isnan(x)) return 0;
    const double a = std::fabs(x) + 0.5555555555555556;
    if (a >= static_cast<double>(INT_MAX)) return x >= 0 ? INT_MAX : -INT_MAX;
    const int t = static_cast<int>(a);
    return x >= 0 ? t : -t;
}

double Snap_Unit_Value(double x) {
    if (std::fabs(x) < kTol) return 0.0;
    if (std::fabs(x - 1.0) < kTol) return 1.0;
    if (std::fabs(x + 1.0) < kTol) return -1.0;
    return x;
}

// Works in two passes: the first sums weights and first moments, the second sums the squares about
// the reference point. Two points at y = 0 and 100 without weights give A = 2, y_c = 50 and S_yy =
// 2 * 50² = 5000.
void Calc_Point_Group_Centroid(int n, const double y[], const double z[], const double w[], double* y_c, double* z_c,
                               double* A, double* S_zz, double* S_yy, double* I_p, int reference, double y_0,
                               double z_0) {
    double a = 0, sy = 0, sz = 0, syy = 0, szz = 0;
    if (n > 0 && y && z) {
        for (int i = 0; i < n; ++i) {
            const double wi = w ? w[i] : 1.0;
            a += wi;
            sy += wi * y[i];
            sz += wi * z[i];
        }
        // With a total weight near zero the division is skipped, and sy and sz stay plain weighted
        // sums.
        if (a > kTol) {
            sy /= a;
            sz /= a;
        }
        // The reference goes into separate variables, so that y_c and z_c still report the
        // centroid when the moments refer to another point.
        double yr = sy, zr = sz;
        if (reference == 1) {
            yr = 0;
            zr = 0;
        } else if (reference != 0) {
            yr = y_0;
            zr = z_0;
        }
        for (int i = 0; i < n; ++i) {
            const double wi = w ? w[i] : 1.0;
            syy += wi * (y[i] - yr) * (y[i] - yr);
            szz += wi * (z[i] - zr) * (z[i] - zr);
        }
    }
    if (y_c) *y_c = sy;
    if (z_c) *z_c = sz;
    if (A) *A = a;
    if (S_zz) *S_zz = szz;
    if (S_yy) *S_yy = syy;
    if (I_p) *I_p = syy + szz;
}

// Elastic method: every bolt takes its weighted share of the shear forces, and the moment about
// the centroid M' = M_x + V_z (y_P - y_c) + V_y (z_c - z_P) in proportion to its lever arm:
//   T_y,i = w_i (V_y / A' - M' (z_i - z_c) / I_p'),  T_z,i = w_i (V_z / A' + M' (y_i - y_c) / I_p'),
//   T_i = sqrt(T_y,i² + T_z,i²),  A' = sum w_i,  I_p' = sum w_i ((y_i - y_c)² + (z_i - z_c)²).
double Calc_Bolt_Group_Forces(int n, const double y[], const double z[], const double w[], double V_y, double V_z,
                              double M_x, double y_P, double z_P, int point, int lever, double* T_y, double* T_z,
                              double* M_rest, FILE* oli, int detail) {
    if (T_y && T_z) {
        *T_y = 0;
        *T_z = 0;
    } else {
        // The loop writes through T_y and T_z for the requested bolt without testing them.
        // Dropping the request here is what keeps null pointers away from that place.
        point = -1;
    }
    if (M_rest) *M_rest = 0;
    // The outputs have already been cleared, so a caller reads zeros after either of these early
    // returns.
    if (std::fabs(V_y) < kTol && std::fabs(V_z) < kTol && std::fabs(M_x) < kTol) return 0;
    if (n < 1 || !y || !z) return 0;
    if (point >= n) point = -1;

    double y_c, z_c, A, S_zz, S_yy, I_p;
    Calc_Point_Group_Centroid(n, y, z, w, &y_c, &z_c, &A, &S_zz, &S_yy, &I_p, 0, 0, 0);
    // The inertia must match the lever arms used in the loop: with y arms alone the moment is
    // shared over S_yy, with z arms alone over S_zz.
    double I = I_p;
    if (lever == 1) I = S_yy;
    else if (lever == 2) I = S_zz;
    // Moves the load to the centroid. V_z = 10000 N acting 100 mm beside it in y adds 1000000 Nmm
    // to M_x.
    const double M = M_x + V_z * (y_P - y_c) + V_y * (z_c - z_P);

    double rest = 0;
    bool not_carried = false;
    double result = 0, t_y = 0, t_z = 0;
    int governing = 0;
    for (int i = 0; i < n; ++i) {
        const double wi = w ? w[i] : 1.0;
        double ty = A > kTol ? wi * V_y / A : 0.0;
        double tz = A > kTol ? wi * V_z / A : 0.0;
        if (I > kTol) {
            // Distances in z produce forces in y and the other way round, so lever 1 drops the
            // first term and lever 2 the second. Two bolts at y = -50 and 50 with I = 5000 and M =
            // 1000000 get T_z = -10000 N and 10000 N.
            if (lever != 1) ty -= wi * M * (z[i] - z_c) / I;
            if (lever != 2) tz += wi * M * (y[i] - y_c) / I;
        } else if (std::fabs(M) > kTol) {
            // The group has no lever arms for the moment: it stays uncarried.
            rest = M;
            not_carried = true;
        }
        const double t = std::sqrt(ty * ty + tz * tz);
        // Once the requested bolt is reached the loop can stop, because the rest moment is the
        // same for all bolts and has been set by then.
        if (i == point) {
            *T_y = ty;
            *T_z = tz;
            t_y = ty;
            t_z = tz;
            result = t;
            governing = i;
            break;
        }
        // The first bolt is taken even with zero force, so the governing index is valid. The
        // strict comparison keeps the first of several equally loaded bolts.
        if (i == 0 || t > result) {
            result = t;
            governing = i;
            t_y = ty;
            t_z = tz;
        }
    }
    if (M_rest) *M_rest = rest;

    if (oli) {
        const char* p = OLI_Line_Prefix;
        // The derivation shows the polar formulas, which do not hold for the two reduced lever
        // modes. The result line below is written whatever the detail.
        if (detail > 0 && lever == 0) {
            Write_OLI_Text(oli, "%sSchwerpunktskoordinaten  y╬\\s╬r' = %.1lf mm,  z╬\\s╬r' = %.1lf mm\n"_cp, p, y_c,
                           z_c);
            Write_OLI_Text(oli,
                           "%sQuerschnittsfläche  A' = n╬\\x╬r%sn╬\\z╬r = %.0lf,  polares Trägheitsmoment "
                           "I╬\\p╬r' = Σy╬\\i╬r'² + Σz╬\\i╬r'² = %.2lf cm²\n"_cp,
                           p, OLI_Multiply_Dot, A, I * 0.01);
            Write_OLI_Text(oli,
                           "%sSchnittgrößen im Schwerpunkt  V╬\\y╬r' = %.1lf kN,  V╬\\z╬r' = %.1lf kN,  "
                           "M╬\\x╬r' = %.2lf kNm\n"_cp,
                           p, V_y * 0.001, V_z * 0.001, M * 1e-6);
            if (w)
                Write_OLI_Text(
                    oli,
                    "%sBeanspruchung  T╬\\y,i╬r╬r = f╬\\vt,i╬r %s (V╬\\y╬r'/A' - M╬\\x╬r'/I╬\\p╬r'%sz╬\\i╬r'),  "
                    "T╬\\z,i╬r╬r = f╬\\vt,i╬r %s (V╬\\z╬r'/A' + M╬\\x╬r'/I╬\\p╬r'%sy╬\\i╬r'),  "
                    "T╬\\i╬r╬r = (T╬\\y,i╬r² + T╬\\z,i╬r²)╬/1/2╬r\n"_cp,
                    p, OLI_Multiply_Dot, OLI_Multiply_Dot, OLI_Multiply_Dot, OLI_Multiply_Dot);
            else
                Write_OLI_Text(oli,
                               "%sBeanspruchung  T╬\\y,i╬r╬r = (V╬\\y╬r'/A' - M╬\\x╬r'/I╬\\p╬r'%sz╬\\i╬r'),  "
                               "T╬\\z,i╬r╬r = (V╬\\z╬r'/A' + M╬\\x╬r'/I╬\\p╬r'%sy╬\\i╬r'),  "
                               "T╬\\i╬r╬r = (T╬\\y,i╬r² + T╬\\z,i╬r²)╬/1/2╬r\n"_cp,
                               p, OLI_Multiply_Dot, OLI_Multiply_Dot);
        }
        if (point < 0) {
            if (result > kTol)
                Write_OLI_Text(oli,
                               "%sMaximale Beanspruchung  max T╬\\i╬r = T╬\\%d╬r = %.2lf kN  bei %d Schrauben\n"_cp, p,
                               governing + 1, result * 0.001, n);
            else Write_OLI_Text(oli, "%sMaximale Beanspruchung nicht ermittelbar %s\n", p, Get_Verdict_Mark_Alert());
        } else {
            const int k = point + 1;
            Write_OLI_Text(oli, "%s%s %d: ╬t"_cp, p, "Punkt", k);
            Write_OLI_Text(oli, "y╬\\%d╬r' = %.1lf mm ╬tz╬\\%d╬r' = %.1lf mm ╬t"_cp, k, y[point] - y_c, k,
                           z[point] - z_c);
            // Without a moment and with one shear force missing, the bolt force equals its single
            // component, so one value is printed, with its sign, in place of three.
            if (std::fabs(M) < kTol && (std::fabs(V_y) < kTol || std::fabs(V_z) < kTol)) {
                if (std::fabs(V_y) < kTol)
                    Write_OLI_Text(oli, "T╬\\%d╬r = T╬\\z,%d╬r = %.2lf kN\n"_cp, k, k, t_z * 0.001);
                else Write_OLI_Text(oli, "T╬\\%d╬r = T╬\\y,%d╬r = %.2lf kN\n"_cp, k, k, t_y * 0.001);
            } else {
                Write_OLI_Text(oli, "T╬\\y,%d╬r = %.2lf kN ╬tT╬\\z,%d╬r = %.2lf kN ╬tT╬\\%d╬r = %.2lf kN\n"_cp, k,
                               t_y * 0.001, k, t_z * 0.001, k, result * 0.001);
            }
        }
        // Printed last, so the reader sees that the forces above do not contain the moment.
        if (not_carried) {
            char note[400];
            std::snprintf(note, sizeof note,
                          "I╬\\p╬r' = 0: Das Exzentrizitätsmoment M' = %.2lf kNm kann nicht aufgenommen werden "
                          "(n╬\\x╬r%sn╬\\z╬r < 2)"_cp,
                          rest * 1e-6, OLI_Multiply_Dot);
            Write_OLI_Note_Line(oli, note);
        }
    }
    return result;
}

// epsilon = sqrt(235 / f_y * E / 210000) (EN 1993-1-1, Table 5.2, with the modulus ratio).
double Calc_Epsilon(double f_y, double E, FILE* oli) {
    // A missing yield strength returns 0 before anything is written, so the caller's paragraph
    // then lacks the formula.
    if (f_y < kTol) return 0.0;
    if (E < kTol) E = 210000.0;
    // f_y = 355 with E = 210000 gives sqrt(0.662) = 0.814.
    const double eps = std::sqrt(235.0 / f_y * E / 210000.0);
    if (oli) {
        // The modulus ratio appears in the text when E differs from 210000 by more than 1 N/mm²;
        // the value itself contains it in either case.
        const bool other_modulus = std::fabs(E - 210000.0) > 1.0;
        Write_OLI_Text(oli, "%s", "ε"_cp.c_str());
        // The strength part of the formula is shown for f_y below 2350 N/mm²; above that just the
        // modulus part, if there is one, and the value are printed.
        if (235.0 / f_y > 0.1) {
            Write_OLI_Text(oli, " = (");
            Write_OLI_Text(oli, "235/%.0lf", f_y);
            if (other_modulus) {
                Write_OLI_Text(oli, "%s", OLI_Multiply_Dot);
                Write_OLI_Text(oli, "%.0lf/210000", E);
            }
            Write_OLI_Text(oli, "%s", ")╬/0.5╬r"_cp.c_str());
        } else if (other_modulus) {
            Write_OLI_Text(oli, " = (");
            Write_OLI_Text(oli, "%.0lf/210000", E);
            Write_OLI_Text(oli, "%s", ")╬/0.5╬r"_cp.c_str());
        }
        Write_OLI_Text(oli, " = %.3lf", eps);
    }
    return eps;
}
