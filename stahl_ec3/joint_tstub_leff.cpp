// Effective lengths of T-stub bolt rows.
#include "stahl_ec3/joint_tstub_leff.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/textbytes.h"
#include "material/ctools.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/check_print.h"

namespace {

using check_print::D;
using check_print::Indent;
using check_print::P;

// Figure 6.11 digitised: α of the curves and λ1 of each curve at λ2 = u/10 (-1: not reached).
constexpr double kChartAlpha[9] = {8.0, 7.0, 6.2832, 6.0, 5.5, 5.0, 4.75, 4.5, 4.45};
// Rows are the tenths of λ2 from 0 to 1.4, columns follow kChartAlpha. Within a row the entries
// rise from left to right, and Alpha_from_Chart relies on that when it stops at the first curve
// beyond the point. The -1 entries form the right end of a row, or the whole of row 0, and must
// stay negative because the lookup skips them by sign.
constexpr double kChartLambda1[15][9] = {
    {-1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0.58, 0.68, 0.75, 0.82, 0.84, 0.88, -1, -1, -1},
    {0.39, 0.5, 0.6, 0.68, 0.73, 0.8, 0.84, 0.9, -1},
    {0.29, 0.4, 0.51, 0.58, 0.64, 0.73, 0.78, 0.84, 0.86},
    {0.24, 0.34, 0.44, 0.51, 0.58, 0.68, 0.75, 0.81, 0.83},
    {0.23, 0.3, 0.4, 0.46, 0.54, 0.63, 0.71, 0.79, 0.81},
    {0.23, 0.29, 0.37, 0.43, 0.51, 0.61, 0.69, 0.77, 0.79},
    {0.23, 0.29, 0.35, 0.4, 0.48, 0.59, 0.67, 0.76, 0.78},
    {0.23, 0.29, 0.35, 0.39, 0.47, 0.57, 0.66, 0.74, 0.76},
    {0.23, 0.29, 0.35, 0.39, 0.47, 0.56, 0.65, 0.73, 0.76},
    {0.23, 0.29, 0.35, 0.39, 0.46, 0.56, 0.64, 0.72, 0.75},
    {0.23, 0.29, 0.35, 0.39, 0.46, 0.56, 0.64, 0.72, 0.74},
    {0.23, 0.29, 0.35, 0.39, 0.46, 0.55, 0.63, 0.71, 0.74},
    {0.23, 0.29, 0.35, 0.39, 0.46, 0.55, 0.62, 0.71, 0.73},
    {0.23, 0.29, 0.35, 0.39, 0.46, 0.55, 0.62, 0.7, 0.73},
};

// λ1 of the curve α at λ2 (the closed form of the chart's curves); margin narrows the branch.
double Curve_Lambda1(double alpha, double lambda2, double margin = 0.0) {
    // The straight part of the curve lies at l1_lim and starts at l2_lim. For α = 8 this gives
    // 1.25 / 5.25 = 0.238 and 8 * 0.238 / 2 = 0.952; for α = 4.45 it gives 0.735 and 1.636. α must
    // stay above 2.75, where the divisor becomes zero.
    const double l1_lim = 1.25 / (alpha - 2.75);
    const double l2_lim = alpha * l1_lim / 2.0;
    // Below l2_lim the curve bends from l1_lim towards 1, which it reaches at λ2 = 0. With a
    // margin of zero or more the base of the power is positive here, so std::pow gets no negative
    // base with a fractional exponent.
    if (lambda2 < l2_lim - margin)
        return l1_lim + (1.0 - l1_lim) * std::pow((l2_lim - lambda2) / l2_lim, alpha / std::numbers::sqrt2);
    return l1_lim;
}

// Chart lookup; -1 when the point is outside the chart.
double Alpha_from_Chart(double lambda1, double lambda2) {
    // Points outside these bounds are refused rather than extrapolated, and the caller then tries
    // its next way of finding α.
    if (lambda1 > 0.9 || lambda2 < 0.02 || lambda2 > 1.4) return -1.0;
    // u is the table row at the upper end of the λ2 interval. λ2 = 0.35 gives u = 4, the interval
    // 0.3 to 0.4; a value on a tenth belongs to the interval above it. The preset 14 covers 1.3 up
    // to and including 1.4.
    int u = 14;
    for (int k = 1; k <= 13; ++k)
        if (lambda2 < k / 10.0) {
            u = k;
            break;
        }
    // 0.23 is the smallest λ1 in the table, so points further left are treated as lying on that
    // edge.
    const double w = std::max(lambda1, 0.23);
    const double x1 = (u - 1) / 10.0, x2 = u / 10.0;
    double previous_F = -1.0;
    int previous_k = -1;
    for (int k = 0; k < 9; ++k) {
        // A curve counts in this interval if both of its ends are tabulated. Between 0.1 and 0.2,
        // for example, the last three curves drop out because row 1 has no value for them.
        if (kChartLambda1[u - 1][k] < 0.0 || kChartLambda1[u][k] < 0.0) continue;
        double F = 0.0;
        // F is the λ1 of curve k at the given λ2. For λ1 = 0.45 and λ2 = 0.35 the first three
        // curves give 0.265, 0.37 and 0.475. The third is the first one beyond 0.45, so α is
        // interpolated between 7.0 and 6.2832 and comes out at about 6.45.
        Interpolate_Linear_2(x1, kChartLambda1[u - 1][k], x2, kChartLambda1[u][k], lambda2, &F);
        // A point within 0.01 of a curve takes that curve's α directly, without interpolation.
        if (std::fabs(F - w) < 0.01) return kChartAlpha[k];
        if (F > w) {
            // Above the α = 8 curve there is no curve before it: the point counts as α = 8.
            if (previous_k < 0) return kChartAlpha[0];
            double alpha = 0.0;
            Interpolate_Linear_2(previous_F, kChartAlpha[previous_k], F, kChartAlpha[k], w, &alpha);
            return alpha;
        }
        // Remember the last usable curve, not simply k - 1, since skipped curves must not serve as
        // an interpolation end.
        previous_F = F;
        previous_k = k;
    }
    // The point lies to the right of the last curve tabulated in this interval, or the interval
    // has no usable curve.
    return -1.0;
}

// Print switches shared by the print functions: on() from level 1 for results, detail() from level
// 2 for inputs and derivations. A null stream turns both off, so callers need no separate check.
// The stream is borrowed and is not closed here.
struct Printer {
    FILE* oli;
    int level;
    bool on() const { return oli && level >= 1; }
    bool detail() const { return oli && level > 1; }
};

// Resets the results and leaves the input geometry alone. The zeros matter: a length or candidate
// of 0 means "does not apply", which Smallest_Positive and the print functions test for. A value
// left from an earlier run would enter the minimum. formulas and method_4 are not reset, so the
// callers set them afterwards.
void Clear_Results(ROW_GEOMETRY* g) {
    g->alpha = 0.0;
    g->l_nc_i = g->l_cp_i = g->l_nc_si = g->l_cp_si = 0.0;
    g->l_nc_a = g->l_cp_a = g->l_nc_sa = g->l_cp_sa = 0.0;
    g->alpha_used = 0;
    g->alpha_factor = ALPHA_FACTOR{};
    for (double& v : g->cp) v = 0.0;
    for (double& v : g->nc) v = 0.0;
    g->sin_beta = g->cos_alpha = g->sin_gamma = 0.0;
}

// α of the row, kept with how it was found for the print.
double Row_Alpha(ROW_GEOMETRY* g, double e) {
    // e is a parameter because rows with four bolts pass w2 + w3 instead of the row's own e.
    g->alpha_factor = Calc_Alpha_Factor(g->m, e, g->m2);
    // Set even when no α was found, so that the print function can report the failure. The
    // returned value is then -1.
    g->alpha_used = 1;
    return g->alpha_factor.alpha;
}

// The extended part of an end plate: its single outer row next to the beam flange.
bool Is_Extended_Row(const ROW_GEOMETRY& g) { return g.formulas == LEFF_END_PLATE && g.single && g.next && !g.inner; }

// Rows shared by the column flange (Tables 6.4, 6.5) and the end plate (Table 6.6); the
// end plate's single outer row next to the flange is its extended part.
void Calc_Flange_or_Plate_Row(ROW_GEOMETRY* g, int formulas) {
    // The results are cleared first and formulas is set next, because Is_Extended_Row below reads
    // formulas. The branches then fill just the pair of lengths that belongs to the row's
    // position: si, sa, i or a, each as cp and nc.
    Clear_Results(g);
    g->formulas = formulas;
    const double m = g->m, e = g->e, e1 = g->e1, p = g->p;
    // An e1 of up to 0.1 mm means that there is no end edge nearby. The limits containing e1 are
    // then left out, and the print shows e1 = ∞ for a column flange.
    const bool has_e1 = e1 > 0.1;
    const bool extended = Is_Extended_Row(*g);
    // α is needed next to a stiffener or flange, with two exceptions: the end row of a group,
    // which gets no lengths, and the extended part, whose formulas do not contain α.
    if (g->next && !(g->single == 0 && !g->inner) && !extended) {
        g->alpha = Row_Alpha(g, e);
        // Without α the row keeps its zero lengths and alpha = -1. Print_Flange_or_Plate_Row stops
        // at the same test.
        if (g->alpha < 0.001) return;
    }
    const double a = g->alpha;
    if (!g->single) {
        if (g->next && g->inner) {
            // With m = 40, e = 50, p = 80 and α = 6 this gives cp = 125.7 + 80 = 205.7 and nc = 40
            // + 240 - (80 + 31.25) = 168.75.
            g->l_cp_si = std::numbers::pi * m + p;
            g->l_nc_si = 0.5 * p + a * m - (2 * m + 0.625 * e);
        } else if (g->next) {
            // an end row next to the stiffener of a group is not relevant
        } else if (g->inner) {
            g->l_cp_i = 2 * p;
            g->l_nc_i = p;
        } else {
            // A near end edge can shorten both patterns. With m = 40, e = 50, p = 80 and e1 = 30,
            // cp falls from 205.7 to 2 * 30 + 80 = 140 and nc from 151.25 to 30 + 40 = 70.
            g->l_cp_a = std::numbers::pi * m + p;
            g->l_nc_a = 2 * m + 0.625 * e + 0.5 * p;
            if (has_e1) {
                g->l_cp_a = std::min(g->l_cp_a, 2 * e1 + p);
                g->l_nc_a = std::min(g->l_nc_a, e1 + 0.5 * p);
            }
        }
    } else if (extended) {
        // In the extended part m1 takes the place of m and e1 that of the edge distance, while e
        // and w are still used for the limits across the plate width.
        const double mx = g->m1, ex = e1;
        // A w of up to 0.1 counts as not given and is derived from the plate width: b_p = 200 and
        // e = 50 give w = 100. The print function shows the same derivation and must use the same
        // limit.
        const double w = g->w <= 0.1 ? g->b_p - 2 * e : g->w;
        // With a stiffener the candidates containing w or b_p are dropped, so both minima are
        // taken over fewer patterns.
        if (g->stiffened) {
            g->l_cp_sa = std::min(2 * std::numbers::pi * mx, std::numbers::pi * mx + 2 * e);
            g->l_nc_sa = std::min(4 * mx + 1.25 * ex, e + 2 * mx + 0.625 * ex);
        } else {
            // With mx = 35, ex = 40, e = 50, b_p = 200 and w = 100 the cp candidates are 219.9,
            // 210.0 and 210.0, so cp = 210.0. The nc candidates are 190, 145, 100 and 145, so half
            // the plate width governs with nc = 100.
            g->l_cp_sa =
                std::min({2 * std::numbers::pi * mx, std::numbers::pi * mx + w, std::numbers::pi * mx + 2 * e});
            g->l_nc_sa =
                std::min({4 * mx + 1.25 * ex, e + 2 * mx + 0.625 * ex, 0.5 * g->b_p, 0.5 * w + 2 * mx + 0.625 * ex});
        }
    } else if (g->next && g->inner) {
        g->l_cp_si = 2 * std::numbers::pi * m;
        g->l_nc_si = a * m;
    } else if (g->next) {
        // Reached for the column flange alone, since the same position on an end plate is the
        // extended part handled above.
        if (has_e1) {
            g->l_cp_sa = std::min(2 * std::numbers::pi * m, std::numbers::pi * m + 2 * e1);
            g->l_nc_sa = e1 + a * m - (2 * m + 0.625 * e);
        } else {
            // Without an end edge the nc pattern has no finite length. Setting it equal to cp
            // keeps cp governing in min(nc, cp) and still leaves a usable value for mode 2. The
            // print therefore shows nc ≥ cp instead of a formula.
            g->l_cp_sa = 2 * std::numbers::pi * m;
            g->l_nc_sa = g->l_cp_sa;
        }
    } else if (g->inner) {
        g->l_cp_i = 2 * std::numbers::pi * m;
        g->l_nc_i = 4 * m + 1.25 * e;
    } else {
        g->l_cp_a = 2 * std::numbers::pi * m;
        g->l_nc_a = 4 * m + 1.25 * e;
        if (has_e1) {
            // The circular pattern can end at the edge: with m = 40 and e1 = 30, 251.3 is reduced
            // to 125.7 + 60 = 185.7.
            g->l_cp_a = std::min(g->l_cp_a, std::numbers::pi * m + 2 * e1);
            g->l_nc_a = std::min(g->l_nc_a, 2 * m + 0.625 * e + e1);
        }
    }
}

// Prints from the stored results and does not calculate the lengths again. The branches repeat the
// order and conditions of Calc_Flange_or_Plate_Row; a change to a case or a formula there has to
// be made here as well, or the text no longer matches the number.
void Print_Flange_or_Plate_Row(const ROW_GEOMETRY& g, FILE* oli, int level) {
    const Printer pr{oli, level};
    const bool end_plate = g.formulas == LEFF_END_PLATE;
    const double e = g.e, e1 = g.e1;
    const bool has_e1 = e1 > 0.1;
    const bool extended = Is_Extended_Row(g);
    if (g.alpha_used) {
        // Called outside the level test because a coefficient that cannot be found is reported
        // even at level 0.
        Print_Alpha_Factor(g.alpha_factor, oli, level);
        if (g.alpha < 0.001) return;
    }
    if (pr.on()) {
        const char* heading = nullptr;
        if (g.next && g.inner)
            heading = end_plate ? "%sinnere Schraubenreihe neben dem Trägerzugflansch\n"_cp.c_str()
                                : "%sinnere Schraubenreihe neben einer Steife\n";
        else if (g.next)
            heading = end_plate ? "%säußere Schraubenreihe neben dem Trägerzugflansch\n"_cp.c_str()
                                : "%säußere Schraubenreihe neben einer Steife\n"_cp.c_str();
        else if (g.inner) heading = "%s(andere) innere Schraubenreihe\n";
        else heading = "%s(andere) äußere Schraubenreihe\n"_cp;
        // The input line of the extended part comes before the heading. With a stiffener w, b_p
        // and e are left out of it, as w and b_p do not enter the stiffened formulas.
        if (extended && pr.detail()) {
            Write_OLI_Text(oli, "%s╬Se╬\\x╬r╬S = e╬\\1╬r╬S = %.1lf mm,  m╬\\x╬r╬S = m╬\\1╬r╬S = %.1lf mm"_cp, P(), e1,
                           g.m1);
            if (g.stiffened) Write_OLI_Text(oli, ",  ausgesteift");
            else if (g.w <= 0.1)
                Write_OLI_Text(oli, ",  w = b╬\\p╬r╬S-2%s╬Se = %.1lf mm  mit  "_cp, D(), g.b_p - 2 * e);
            else Write_OLI_Text(oli, ",  w = %.1lf mm,  ", g.w);
            if (!g.stiffened) Write_OLI_Text(oli, "b╬\\p╬r╬S = %.1lf mm,  e = %.1lf mm"_cp, g.b_p, e);
            Write_OLI_Text(oli, "\n");
        }
        Write_OLI_Text(oli, heading, P());
        if (!g.single && g.next && !g.inner)
            Write_OLI_Text(oli, "%sl╬\\eff,cp,sa╬r, l╬\\eff,nc,sa╬r nicht relevant\n"_cp, P());
    }
    if (!pr.on()) return;  // the formulas print from level 1
    // Opened after both early returns, so the matching step back at the end is reached whenever
    // this one was made.
    if (pr.detail()) Indent(oli, 0.3);
    if (!g.single) {
        if (g.next && g.inner) {
            // In these format strings the first %s takes P() and the later ones take D() between
            // factor and symbol. The number of D() arguments must follow the text exactly, or the
            // length lands on the wrong placeholder.
            Write_OLI_Text(oli, "%sl╬\\eff,cp,si╬r = π%sm+p = %.1lf mm\n"_cp, P(), D(), g.l_cp_si);
            Write_OLI_Text(oli, "%sl╬\\eff,nc,si╬r = 0.5%sp+α%sm-(2%sm+0.625%se) = %.1lf mm\n"_cp, P(), D(), D(), D(),
                           D(), g.l_nc_si);
        } else if (g.next) {
            // an end row next to the stiffener of a group is not relevant
        } else if (g.inner) {
            Write_OLI_Text(oli, "%sl╬\\eff,cp,i╬r = 2%sp = %.1lf mm\n"_cp, P(), D(), g.l_cp_i);
            Write_OLI_Text(oli, "%sl╬\\eff,nc,i╬r = p = %.1lf mm\n"_cp, P(), g.l_nc_i);
        } else if (has_e1) {
            Write_OLI_Text(oli, "%sl╬\\eff,cp,a╬r = min(π%sm+p, 2%se╬\\1╬r+p) = %.1lf mm\n"_cp, P(), D(), D(),
                           g.l_cp_a);
            Write_OLI_Text(oli, "%sl╬\\eff,nc,a╬r = min(2%sm+0.625%se+0.5%sp, e╬\\1╬r+0.5%sp) = %.1lf mm\n"_cp, P(),
                           D(), D(), D(), D(), g.l_nc_a);
        } else if (end_plate) {
            // An end plate without e1 gets the same formulas as the column flange below, but
            // without the remark e1 = ∞.
            Write_OLI_Text(oli, "%sl╬\\eff,cp,a╬r = π%sm+p = %.1lf mm\n"_cp, P(), D(), g.l_cp_a);
            Write_OLI_Text(oli, "%sl╬\\eff,nc,a╬r = 2%sm+0.625%se+0.5%sp = %.1lf mm\n"_cp, P(), D(), D(), D(),
                           g.l_nc_a);
        } else {
            Write_OLI_Text(oli, "%sl╬\\eff,cp,a╬r = π%sm+p = %.1lf mm  (e╬\\1╬r = ∞)\n"_cp, P(), D(), g.l_cp_a);
            Write_OLI_Text(oli, "%sl╬\\eff,nc,a╬r = 2%sm+0.625%se+0.5%sp = %.1lf mm  (e╬\\1╬r = ∞)\n"_cp, P(), D(), D(),
                           D(), g.l_nc_a);
        }
    } else if (extended) {
        if (g.stiffened) {
            Write_OLI_Text(oli, "%sl╬\\eff,cp,sa╬r = min(2%sπ%sm╬\\x╬r, π%sm╬\\x╬r+2%se) = %.1lf mm\n"_cp, P(), D(),
                           D(), D(), D(), g.l_cp_sa);
            Write_OLI_Text(
                oli, "%sl╬\\eff,nc,sa╬r = min(4%sm╬\\x╬r+1.25%se╬\\x╬r, e+2%sm╬\\x╬r+0.625%se╬\\x╬r) = %.1lf mm\n"_cp,
                P(), D(), D(), D(), D(), g.l_nc_sa);
        } else {
            Write_OLI_Text(oli, "%sl╬\\eff,cp,sa╬r = min(2%sπ%sm╬\\x╬r, π%sm╬\\x╬r+w, π%sm╬\\x╬r+2%se) = %.1lf mm\n"_cp,
                           P(), D(), D(), D(), D(), D(), g.l_cp_sa);
            Write_OLI_Text(
                oli,
                "%sl╬\\eff,nc,sa╬r = min(4%sm╬\\x╬r+1.25%se╬\\x╬r, e+2%sm╬\\x╬r+0.625%se╬\\x╬r, 0.5%sb╬\\p╬r, "
                "0.5%sw+2%sm╬\\x╬r+0.625%se╬\\x╬r) = %.1lf mm\n"_cp,
                P(), D(), D(), D(), D(), D(), D(), D(), D(), g.l_nc_sa);
        }
    } else if (g.next && g.inner) {
        Write_OLI_Text(oli, "%sl╬\\eff,cp,si╬r = 2%sπ%sm = %.1lf mm\n"_cp, P(), D(), D(), g.l_cp_si);
        Write_OLI_Text(oli, "%sl╬\\eff,nc,si╬r = α%sm = %.1lf mm\n"_cp, P(), D(), g.l_nc_si);
    } else if (g.next) {
        if (has_e1) {
            Write_OLI_Text(oli, "%sl╬\\eff,cp,sa╬r = min(2%sπ%sm, π%sm+2%se╬\\1╬r) = %.1lf mm\n"_cp, P(), D(), D(), D(),
                           D(), g.l_cp_sa);
            Write_OLI_Text(oli, "%sl╬\\eff,nc,sa╬r = e╬\\1╬r+α%sm - (2%sm+0.625%se) = %.1lf mm\n"_cp, P(), D(), D(),
                           D(), g.l_nc_sa);
        } else {
            Write_OLI_Text(oli, "%sl╬\\eff,cp,sa╬r = 2%sπ%sm = %.1lf mm  (e╬\\1╬r = ∞)\n"_cp, P(), D(), D(), g.l_cp_sa);
            // nc was set equal to cp for this case, so a relation is printed instead of a
            // calculated value.
            Write_OLI_Text(oli, "%sl╬\\eff,nc,sa╬r ≥ l╬\\eff,cp,sa╬r  (e╬\\1╬r = ∞)\n"_cp, P());
        }
    } else if (g.inner) {
        Write_OLI_Text(oli, "%sl╬\\eff,cp,i╬r = 2%sπ%sm = %.1lf mm\n"_cp, P(), D(), D(), g.l_cp_i);
        Write_OLI_Text(oli, "%sl╬\\eff,nc,i╬r = 4%sm + 1.25%se = %.1lf mm\n"_cp, P(), D(), D(), g.l_nc_i);
    } else if (has_e1) {
        Write_OLI_Text(oli, "%sl╬\\eff,cp,a╬r = min(2%sπ%sm, π%sm+2%se╬\\1╬r) = %.1lf mm\n"_cp, P(), D(), D(), D(), D(),
                       g.l_cp_a);
        Write_OLI_Text(oli, "%sl╬\\eff,nc,a╬r = min(4%sm+1.25%se, 2%sm+0.625%se+e╬\\1╬r) = %.1lf mm\n"_cp, P(), D(),
                       D(), D(), D(), g.l_nc_a);
    } else if (end_plate) {
        Write_OLI_Text(oli, "%sl╬\\eff,cp,a╬r = 2%sπ%sm = %.1lf mm\n"_cp, P(), D(), D(), g.l_cp_a);
        Write_OLI_Text(oli, "%sl╬\\eff,nc,a╬r = 4%sm + 1.25%se = %.1lf mm\n"_cp, P(), D(), D(), g.l_nc_a);
    } else {
        Write_OLI_Text(oli, "%sl╬\\eff,cp,a╬r = 2%sπ%sm = %.1lf mm  (e╬\\1╬r = ∞)\n"_cp, P(), D(), D(), g.l_cp_a);
        Write_OLI_Text(oli, "%sl╬\\eff,nc,a╬r = 4%sm+1.25%se = %.1lf mm  (e╬\\1╬r = ∞)\n"_cp, P(), D(), D(), g.l_nc_a);
    }
    if (pr.detail()) Indent(oli, -0.3);
}

// Rows the methods for four bolts have formulas for: the handbook all, the others only the single
// row next to the stiffener or flange.
bool Four_Bolt_Row_Covered(const ROW_GEOMETRY& g) { return (g.single && g.next) || g.method_4 == FOUR_BOLT_HANDBOOK; }

// Counterpart of Calc_Leff_Four_Bolt_Row with the same cases in the same order. The numbers in the
// printed names are the indexes into cp and nc; element 0 is not used. Rows without formulas for
// the chosen method print nothing.
void Print_Four_Bolt_Row(const ROW_GEOMETRY& g, FILE* oli, int level) {
    if (!Four_Bolt_Row_Covered(g)) return;
    const Printer pr{oli, level};
    const int method_4 = g.method_4;
    // These distances are derived in the same way as in the calculation and are not stored in the
    // row, so both places must agree.
    const double w2 = g.w4, w3 = g.e, w23 = w2 + w3, w1 = g.b_p - 2 * (w2 + w3);
    const double mx = g.m1, ex = g.e1;
    const double* cp = g.cp;
    const double* nc = g.nc;
    // There is no return between here and the end of the function, which takes the indent back
    // under the same condition.
    if (pr.detail()) Indent(oli, 0.3);
    if (!g.single) {
        if (g.next && g.inner) {
            if (pr.on()) Write_OLI_Text(oli, "%sandere innere Schraubenreihe neben einer Steife\n", P());
            if (pr.detail())
                Write_OLI_Text(oli, "%sAbstand der inneren Schraubenachse vom Flanschrand e = %.1lf mm\n", P(), w23);
            // Not tied to pr.on(), so a missing α is also reported at level 0.
            Print_Alpha_Factor(g.alpha_factor, oli, level);
            if (pr.on()) {
                Write_OLI_Text(oli, "%sl╬\\eff,cp,si╬r = %.1lf mm\n"_cp, P(), g.l_cp_si);
                Write_OLI_Text(oli, "%sl╬\\eff,nc,i╬r = α%sm + p = %.1lf mm\n"_cp, P(), D(), g.l_nc_si);
            }
        } else if (g.next) {
            // end row of a group next to the stiffener: not relevant
        } else if (g.inner) {
            if (pr.on()) {
                Write_OLI_Text(oli, "%sandere innere Schraubenreihe\n", P());
                Write_OLI_Text(oli, "%sl╬\\eff,cp,1╬r = 2%sπ%sm + 2%sw╬\\2╬r + 2%sp = %.1lf mm\n"_cp, P(), D(), D(),
                               D(), D(), cp[1]);
                Write_OLI_Text(oli, "%sl╬\\eff,cp,2╬r = π%sm + 2%s(w╬\\2╬r+w╬\\3╬r) + p = %.1lf mm\n"_cp, P(), D(), D(),
                               cp[2]);
                Write_OLI_Text(oli, "%sl╬\\eff,cp,i╬r"_cp, P());
                if (pr.detail()) Write_OLI_Text(oli, " = min(l╬\\eff,cp,1╬r, l╬\\eff,cp,2╬r)"_cp);
                Write_OLI_Text(oli, " = %.1lf mm\n", g.l_cp_i);
                Write_OLI_Text(oli, "%sl╬\\eff,nc,i╬r = 4%sm + 1.25%s(w╬\\2╬r+w╬\\3╬r) + p = %.1lf mm\n"_cp, P(), D(),
                               D(), g.l_nc_i);
            }
        } else if (pr.on()) {
            Write_OLI_Text(oli, "%sandere äußere Schraubenreihe\n"_cp, P());
            Write_OLI_Text(oli, "%sl╬\\eff,cp,1╬r = 2%sπ%sm + 2%sw╬\\2╬r + 2%sp = %.1lf mm\n"_cp, P(), D(), D(), D(),
                           D(), cp[1]);
            Write_OLI_Text(oli, "%sl╬\\eff,cp,2╬r = 2%sπ%sm + 4%se╬\\1╬r + 4%sp = %.1lf mm\n"_cp, P(), D(), D(), D(),
                           D(), cp[2]);
            Write_OLI_Text(oli, "%sl╬\\eff,cp,3╬r = π%sm + 2%se╬\\1╬r + 2%sp + w╬\\2╬r = %.1lf mm\n"_cp, P(), D(), D(),
                           D(), cp[3]);
            Write_OLI_Text(oli, "%sl╬\\eff,cp,a╬r"_cp, P());
            if (pr.detail()) Write_OLI_Text(oli, " = min(l╬\\eff,cp,1╬r, l╬\\eff,cp,2╬r, l╬\\eff,cp,3╬r)"_cp);
            Write_OLI_Text(oli, " = %.1lf mm\n", g.l_cp_a);
            Write_OLI_Text(oli, "%sl╬\\eff,nc,a╬r = 2%sm + 0.625%s(w╬\\2╬r+w╬\\3╬r) + e╬\\1╬r = %.1lf mm\n"_cp, P(),
                           D(), D(), g.l_nc_a);
        }
    } else if (g.next && g.inner) {
        if (pr.on())
            Write_OLI_Text(oli, "%sinnere Schraubenreihe neben dem Trägerzugflansch / der Zugsteife\n"_cp, P());
        if (pr.detail())
            Write_OLI_Text(oli, "%sAbstand der inneren Schraubenachse vom Flanschrand e = %.1lf mm\n", P(), w23);
        // The three methods differ in what they store. The research report fills no candidates,
        // the thesis fills cp alone and uses no α, and the handbook fills both cp and nc. Each
        // branch therefore prints only what its calculation has set.
        if (method_4 == FOUR_BOLT_RESEARCH_REPORT) {
            Print_Alpha_Factor(g.alpha_factor, oli, level);
            if (pr.on()) {
                Write_OLI_Text(oli, "%sl╬\\eff,cp,si╬r = l╬\\eff,cp╬r = 4%sπ%sm = %.1lf mm\n"_cp, P(), D(), D(),
                               g.l_cp_si);
                Write_OLI_Text(oli, "%sl╬\\eff,nc,si╬r = l╬\\eff,nc╬r = α%sm = %.1lf mm\n"_cp, P(), D(), g.l_nc_si);
            }
        } else if (method_4 == FOUR_BOLT_THESIS) {
            if (pr.on()) {
                Write_OLI_Text(oli, "%sl╬\\eff,cp,1╬r = 2%s(π%sm + w╬\\2╬r) = %.1lf mm\n"_cp, P(), D(), D(), cp[1]);
                Write_OLI_Text(oli, "%sl╬\\eff,cp,2╬r = π%sm + 2%s(w╬\\2╬r+w╬\\3╬r) = %.1lf mm\n"_cp, P(), D(), D(),
                               cp[2]);
                Write_OLI_Text(oli, "%sl╬\\eff,cp,si╬r = min(l╬\\eff,cp,1╬r, l╬\\eff,cp,2╬r) = %.1lf mm\n"_cp, P(),
                               g.l_cp_si);
                // The yield-line expression is too long for one line of print, so the detailed
                // output gives the three intermediate values from which it was formed.
                Write_OLI_Text(oli, "%sl╬\\eff,nc,si╬r = %.1lf mm"_cp, P(), g.l_nc_si);
                if (pr.detail())
                    Write_OLI_Text(oli, ", sin(β) = %.3lf,  cos(α) = %.3lf,  sin(γ) = %.3lf"_cp, g.sin_beta,
                                   g.cos_alpha, g.sin_gamma);
                Write_OLI_Text(oli, "\n");
            }
        } else {
            Print_Alpha_Factor(g.alpha_factor, oli, level);
            if (pr.on()) {
                Write_OLI_Text(oli, "%sl╬\\eff,cp,1╬r = 4%sπ%sm = %.1lf mm\n"_cp, P(), D(), D(), cp[1]);
                Write_OLI_Text(oli, "%sl╬\\eff,cp,2╬r = 2%s(π%sm + w╬\\2╬r) = %.1lf mm\n"_cp, P(), D(), D(), cp[2]);
                Write_OLI_Text(oli, "%sl╬\\eff,cp,3╬r = π%sm + 2%s(w╬\\2╬r+w╬\\3╬r) = %.1lf mm\n"_cp, P(), D(), D(),
                               cp[3]);
                Write_OLI_Text(
                    oli, "%sl╬\\eff,cp,si╬r = min(l╬\\eff,cp,1╬r, l╬\\eff,cp,2╬r, l╬\\eff,cp,3╬r) = %.1lf mm\n"_cp, P(),
                    g.l_cp_si);
                Write_OLI_Text(oli, "%sl╬\\eff,nc,1╬r = α%sm = %.1lf mm\n"_cp, P(), D(), nc[1]);
                Write_OLI_Text(oli, "%sl╬\\eff,nc,2╬r = 4%sm + 1.25%s(w╬\\2╬r+w╬\\3╬r) = %.1lf mm\n"_cp, P(), D(), D(),
                               nc[2]);
                Write_OLI_Text(oli, "%sl╬\\eff,nc,si╬r = min(l╬\\eff,nc,1╬r, l╬\\eff,nc,2╬r) = %.1lf mm\n"_cp, P(),
                               g.l_nc_si);
            }
        }
    } else if (g.next) {
        if (pr.on()) {
            const bool st = g.stiffened != 0;
            Write_OLI_Text(oli, "%säußere Schraubenreihe neben dem Trägerzugflansch / der Zugsteife\n"_cp, P());
            if (pr.detail()) {
                Write_OLI_Text(
                    oli,
                    "%s╬Se╬\\x╬r╬S = %.1lf mm,  m╬\\x╬r╬S = %.1lf mm,  w╬\\3╬r╬S = %.1lf mm,  w╬\\2╬r╬S = %.1lf mm"_cp,
                    P(), ex, mx, w3, w2);
                if (st) Write_OLI_Text(oli, ",  ausgesteift");
                else
                    Write_OLI_Text(
                        oli,
                        ",  w╬\\1╬r╬S = b╬\\p╬r╬S-2%s╬S(w╬\\2╬r╬S+w╬\\3╬r╬S) = %.1lf mm  mit  b╬\\p╬r╬S = %.1lf mm,  "
                        "b╬\\st╬r╬S = %.1lf mm"_cp,
                        D(), w1, g.b_p, g.b_st);
                Write_OLI_Text(oli, "\n");
            }
            Write_OLI_Text(oli, "%sl╬\\eff,cp,1╬r = 2%s(π%sm╬\\x╬r + w╬\\2╬r) = %.1lf mm\n"_cp, P(), D(), D(), cp[1]);
            // Candidates that do not apply with a stiffener are stored as 0 and are left out here.
            // The same test is used for the other optional candidates below.
            if (cp[2] > 0)
                Write_OLI_Text(oli, "%sl╬\\eff,cp,2╬r = π%sm╬\\x╬r + 2%sw╬\\2╬r + w╬\\1╬r = %.1lf mm\n"_cp, P(), D(),
                               D(), cp[2]);
            Write_OLI_Text(oli, "%sl╬\\eff,cp,3╬r = π%sm╬\\x╬r + 2%s(w╬\\2╬r+w╬\\3╬r) = %.1lf mm\n"_cp, P(), D(), D(),
                           cp[3]);
            if (method_4 == FOUR_BOLT_THESIS) {
                Write_OLI_Text(oli, "%sl╬\\eff,cp,4╬r = 0.5%sπ%sm╬\\x╬r + w╬\\2╬r + w╬\\3╬r + e╬\\x╬r = %.1lf mm\n"_cp,
                               P(), D(), D(), cp[4]);
                if (cp[5] > 0)
                    Write_OLI_Text(
                        oli, "%sl╬\\eff,cp,5╬r = 0.5%sπ%sm╬\\x╬r + w╬\\2╬r + 0.5%sw╬\\1╬r + e╬\\x╬r = %.1lf mm\n"_cp,
                        P(), D(), D(), D(), cp[5]);
                Write_OLI_Text(oli, "%sl╬\\eff,cp,6╬r = π%sm╬\\x╬r + w╬\\2╬r + 2%se╬\\x╬r = %.1lf mm\n"_cp, P(), D(),
                               D(), cp[6]);
            } else {
                Write_OLI_Text(oli, "%sl╬\\eff,cp,4╬r = 4%sπ%sm╬\\x╬r = %.1lf mm\n"_cp, P(), D(), D(), cp[4]);
            }
            Write_OLI_Text(oli, "%sl╬\\eff,cp,sa╬r"_cp, P());
            if (pr.detail()) {
                // The list in the minimum is put together from the positive candidates, matching
                // the choice made by Smallest_Positive. With the handbook and a stiffener it names
                // candidates 1, 3 and 4.
                Write_OLI_Text(oli, " = min(l╬\\eff,cp,1╬r"_cp);
                for (int k = 2; k <= 6; ++k)
                    if (cp[k] > 0) Write_OLI_Text(oli, ", l╬\\eff,cp,%d╬r"_cp, k);
                Write_OLI_Text(oli, ")");
            }
            Write_OLI_Text(oli, " = %.1lf mm\n", g.l_cp_sa);
            Write_OLI_Text(oli, "%sl╬\\eff,nc,1╬r = 4%sm╬\\x╬r + 1.25%se╬\\x╬r + w╬\\2╬r = %.1lf mm\n"_cp, P(), D(),
                           D(), nc[1]);
            if (nc[2] > 0)
                Write_OLI_Text(
                    oli, "%sl╬\\eff,nc,2╬r = 2%sm╬\\x╬r + 0.625%se╬\\x╬r + w╬\\2╬r + 0.5%sw╬\\1╬r = %.1lf mm\n"_cp, P(),
                    D(), D(), D(), nc[2]);
            Write_OLI_Text(oli, "%sl╬\\eff,nc,3╬r = 2%sm╬\\x╬r + 0.625%se╬\\x╬r + w╬\\2╬r + w╬\\3╬r = %.1lf mm\n"_cp,
                           P(), D(), D(), nc[3]);
            if (method_4 == FOUR_BOLT_THESIS) {
                if (nc[4] > 0)
                    Write_OLI_Text(
                        oli,
                        "%sl╬\\eff,nc,4╬r = min(0.5%sb╬\\p╬r, 0.5%sb╬\\st╬r+0.8%s2╬/1/2╬r%sa╬\\st╬r) = %.1lf mm\n"_cp,
                        P(), D(), D(), D(), D(), nc[4]);
            } else {
                Write_OLI_Text(oli, "%sl╬\\eff,nc,4╬r = 8%sm╬\\x╬r + 2.5%se╬\\x╬r = %.1lf mm\n"_cp, P(), D(), D(),
                               nc[4]);
                // This slot is filled by the methods other than the thesis, and only for an
                // extended part without stiffener.
                if (nc[5] > 0)
                    Write_OLI_Text(oli, "%sl╬\\eff,nc,5╬r = w╬\\2╬r + w╬\\3╬r + 0.5%sw╬\\1╬r = %.1lf mm\n"_cp, P(), D(),
                                   nc[5]);
            }
            Write_OLI_Text(oli, "%sl╬\\eff,nc,sa╬r"_cp, P());
            if (pr.detail()) {
                Write_OLI_Text(oli, " = min(l╬\\eff,nc,1╬r"_cp);
                for (int k = 2; k <= 5; ++k)
                    if (nc[k] > 0) Write_OLI_Text(oli, ", l╬\\eff,nc,%d╬r"_cp, k);
                Write_OLI_Text(oli, ")");
            }
            Write_OLI_Text(oli, " = %.1lf mm\n", g.l_nc_sa);
        }
    } else if (g.inner) {
        // Only the handbook gets this far, because the other methods cover no single row away from
        // the stiffener or flange. The same holds for the last branch.
        if (pr.on()) {
            Write_OLI_Text(oli, "%sandere innere Schraubenreihe\n", P());
            Write_OLI_Text(oli, "%sl╬\\eff,cp,1╬r = 4%sπ%sm = %.1lf mm\n"_cp, P(), D(), D(), cp[1]);
            Write_OLI_Text(oli, "%sl╬\\eff,cp,2╬r = 2%s(π%sm + w╬\\2╬r) = %.1lf mm\n"_cp, P(), D(), D(), cp[2]);
            Write_OLI_Text(oli, "%sl╬\\eff,cp,3╬r = π%sm + 2%s(w╬\\2╬r+w╬\\3╬r) = %.1lf mm\n"_cp, P(), D(), D(), cp[3]);
            Write_OLI_Text(oli, "%sl╬\\eff,cp,i╬r"_cp, P());
            if (pr.detail()) Write_OLI_Text(oli, " = min(l╬\\eff,cp,1╬r, l╬\\eff,cp,2╬r, l╬\\eff,cp,3╬r)"_cp);
            Write_OLI_Text(oli, " = %.1lf mm\n", g.l_cp_i);
            Write_OLI_Text(oli, "%sl╬\\eff,nc,i╬r = 4%sm + 1.25%s(w╬\\2╬r+w╬\\3╬r) = %.1lf mm\n"_cp, P(), D(), D(),
                           g.l_nc_i);
        }
    } else if (pr.on()) {
        Write_OLI_Text(oli, "%sandere äußere Schraubenreihe\n"_cp, P());
        Write_OLI_Text(oli, "%sl╬\\eff,cp,1╬r = 4%sπ%sm = %.1lf mm\n"_cp, P(), D(), D(), cp[1]);
        Write_OLI_Text(oli, "%sl╬\\eff,cp,2╬r = 2%sπ%sm + 2%sw╬\\2╬r = %.1lf mm\n"_cp, P(), D(), D(), D(), cp[2]);
        Write_OLI_Text(oli, "%sl╬\\eff,cp,a╬r"_cp, P());
        if (pr.detail()) Write_OLI_Text(oli, " = min(l╬\\eff,cp,1╬r, l╬\\eff,cp,2╬r)"_cp);
        Write_OLI_Text(oli, " = %.1lf mm\n", g.l_cp_a);
        Write_OLI_Text(oli, "%sl╬\\eff,nc,1╬r = 4%sm + 1.25%s(w╬\\2╬r+w╬\\3╬r) = %.1lf mm\n"_cp, P(), D(), D(), nc[1]);
        Write_OLI_Text(oli, "%sl╬\\eff,nc,2╬r = 2%sm + 0.625%s(w╬\\2╬r+w╬\\3╬r) + p╬\\1╬r = %.1lf mm\n"_cp, P(), D(),
                       D(), nc[2]);
        Write_OLI_Text(oli, "%sl╬\\eff,nc,a╬r"_cp, P());
        if (pr.detail()) Write_OLI_Text(oli, " = min(l╬\\eff,nc,1╬r, l╬\\eff,nc,2╬r)"_cp);
        Write_OLI_Text(oli, " = %.1lf mm\n", g.l_nc_a);
    }
    if (pr.detail()) Indent(oli, -0.3);
}

// Smallest positive value of the candidates; 0 when none is positive.
double Smallest_Positive(std::initializer_list<double> values) {
    // Zero stands for "nothing found yet", so the first positive value is accepted whatever its
    // size. A plain std::min would choose the zeros that mark candidates which do not apply:
    // {371.3, 0, 325.7} has to give 325.7.
    double best = 0.0;
    for (double v : values)
        if (v > 0.0 && (best <= 0.0 || v < best)) best = v;
    return best;
}

// l_eff,nc,si of the yield-line pattern of the thesis method; 0 where it has no value.
double Yield_Line_nc_si(double m, double m2, double w23, double* t_out, double* s_out, double* sin_out) {
    // All three outputs are set to zero before the first check, so an early return leaves defined
    // values for the print.
    const double T1 = 4 * w23 + 3 * m, T2 = w23 + m, L = 2 * w23 + m;
    *t_out = *s_out = *sin_out = 0.0;
    // Keeps zero and negative distances out of the roots and divisions below, which divide by m,
    // m2 and T2.
    if (m <= 0.0 || m2 <= 0.0 || T1 <= 0.0 || T2 <= 0.0) return 0.0;
    // With m = 40, m2 = 40 and w23 = 100: T1 = 520, T2 = 140 and L = 240, which gives t = 0.964, s
    // = 0.515 and sin_phi = 0.707. The sum in the return statement is then 15.24, and 0.5 * 40 *
    // 15.24 gives about 304.8 mm.
    const double t = 0.5 * std::sqrt(T1 / T2);
    const double s = 0.5 * std::sqrt(T1 * m) / T2;
    const double phi = std::atan(m / m2);
    const double sin_phi = std::sin(phi);
    *t_out = t;
    *s_out = s;
    *sin_out = sin_phi;
    // t and s are used as sine and cosine values: they stand in denominators and under 1 - t² and
    // 1 - s². Outside the open range 0 to 1 there is no valid pattern. The outputs keep the values
    // found, although the length is 0.
    if (t <= 0.0 || s <= 0.0 || sin_phi <= 0.0 || t >= 1.0 || s >= 1.0) return 0.0;
    return 0.5 * m *
           (L * s / (t * t * m) + std::sqrt(1 - t * t) / t + L / m2 + m2 / m +
            std::sqrt(m * m + m2 * m2) * s / (m * sin_phi) + (1 + std::sqrt(1 - s * s)) / s);
}

}  // namespace

// Finds α in up to three steps: halving the range 4.45 to 8 on the closed curves, then the
// digitised chart, then a fine scan over a wider range. The source is recorded for the print.
// alpha is -1 if none of them succeeds.
ALPHA_FACTOR Calc_Alpha_Factor(double m, double e, double m2) {
    ALPHA_FACTOR a{};
    a.alpha = -1.0;
    // evaluated stays 0 here, which makes Print_Alpha_Factor silent; a failed search further down,
    // by contrast, is reported.
    if (e < 0.001 || m < 0.001) return a;
    a.evaluated = 1;
    // Both are ratios to m + e. With m = 40, e = 50 and m2 = 35, λ1 = 40 / 90 = 0.444 and λ2 = 35
    // / 90 = 0.389.
    const double lambda1 = m / (m + e), lambda2 = m2 / (m + e);
    a.lambda1 = lambda1;
    a.lambda2 = lambda2;
    double alpha = -1.0;
    a.source = ALPHA_FROM_CURVES;
    // 4.45 is the lower bound of the curves, so a point on that curve or to its right takes this
    // value without a search.
    if (lambda1 >= Curve_Lambda1(4.45, lambda2)) {
        alpha = 4.45;
    } else {
        double lower = 4.45, upper = 8.0;
        for (int step = 0; step < 100; ++step) {
            // At a fixed λ2 a larger α gives a smaller λ1, which decides the half to keep. For λ1
            // = 0.444 and λ2 = 0.389 the first trial 6.225 has λ1 = 0.457 on its curve, so α must
            // be larger and the lower bound moves up to 6.225.
            const double trial = 0.5 * (lower + upper);
            const double l1 = Curve_Lambda1(trial, lambda2);
            // The tolerance is relative, 0.1 % of λ1. A point left of the α = 8 curve by more than
            // that is not matched: the trials run towards 8 and alpha stays negative for the next
            // step.
            if (std::fabs(l1 - lambda1) / lambda1 < 0.001) {
                alpha = trial;
                break;
            }
            if (lambda1 < l1) lower = trial;
            else upper = trial;
        }
    }
    if (alpha < 0.0) {
        alpha = Alpha_from_Chart(lambda1, lambda2);
        a.source = ALPHA_FROM_CHART;
    }
    if (alpha < 0.0) {
        double best = -1.0, best_diff = 1e30;
        for (int step = 0; step < 100000; ++step) {
            // The scan starts just above 2.75, where the curve formula has its pole, and can go to
            // about 12.76, so it also finds α above 8. λ1 = 0.2 with λ2 = 1.5 lies outside the
            // chart and ends near 9.0, since 1.25 / (9 - 2.75) = 0.2.
            const double trial = 2.76 + 0.0001 * step;
            // The margin lets the straight part of a curve begin 0.001 earlier, so a point right
            // at the bend is measured against the straight line.
            const double diff = std::fabs(Curve_Lambda1(trial, lambda2, 0.001) - lambda1);
            if (diff < best_diff) {
                best_diff = diff;
                best = trial;
            }
            // The first trial this close ends the scan; otherwise all 100000 trials are run and
            // the best one is kept.
            if (best_diff < 0.0001) break;
        }
        // The best trial is accepted only within 0.001 of λ1. Otherwise the result is "not found"
        // rather than the nearest curve.
        alpha = best_diff < 0.001 ? best : -1.0;
        a.source = ALPHA_FROM_APPROXIMATION;
    }
    a.alpha = alpha > 0.0 ? alpha : -1.0;
    return a;
}

// Prints the coefficient with its source. From level 1 the result is shown; at level 0 and below
// there is output only if α could not be found.
void Print_Alpha_Factor(const ALPHA_FACTOR& a, FILE* oli, int level) {
    if (!a.evaluated || !oli) return;
    const Printer pr{oli, level};
    if (pr.on()) {
        Write_OLI_Text(oli, "%sBeiwert für ausgesteifte Stützenflansche/Stirnbleche"_cp, P());
        // At level 1 the heading line stays open and α follows on the same line. The detailed
        // print ends the line here and puts the input values and the result below it, indented.
        if (pr.detail()) {
            Write_OLI_Text(oli, ":\n");
            Indent(oli, 0.3);
            Write_OLI_Text(oli, "%sEingabewerte λ╬\\1╬r = m / (m+e) = %.3lf,  λ╬\\2╬r = m╬\\2╬r / (m+e) = %.3lf"_cp,
                           P(), a.lambda1, a.lambda2);
        }
    }
    if (a.alpha > 0.0) {
        if (pr.on()) {
            const char* label = a.source == ALPHA_FROM_CURVES  ? " (berechnet)"
                                : a.source == ALPHA_FROM_CHART ? " (s. Bild 6.11)"
                                                               : " (Näherung der Kurven nach EN 1993-1-8 Bild 6.11)"_cp;
            if (pr.detail()) Write_OLI_Text(oli, "  → "_cp);
            Write_OLI_Text(oli, " α = %.2lf%s\n"_cp, a.alpha, label);
        }
    } else {
        // From level 1 there is text on the current line, so it is ended first. At level 0 no
        // heading was printed, and the next statement adds what the coefficient is for.
        Write_OLI_Text(oli, "%s%sBeiwert α "_cp, level >= 1 ? "\n" : "", P());
        if (level <= 0) Write_OLI_Text(oli, "für ausgesteifte Stützenflansche/Stirnbleche "_cp);
        Write_OLI_Text(oli, "nicht ermittelbar !\n");
    }
    if (pr.detail()) Indent(oli, -0.3);
}

// The extended part takes m1 and ignores m_given; elsewhere a given value of at least 0.001 has
// priority. Otherwise b_f = 200, t_w = 10, w_s = 15 and e = 40 give 95 - 15 - 40 = 40. Values
// close to zero become exactly 0, but a clearly negative result is returned as it is, and the
// print marks it as an error.
double Calc_TStub_m(int position, double b_f, double t_w, double w_s, double e, double m1, double m_given) {
    if (position == TSTUB_END_PLATE_EXTENDED) return m1;
    if (m_given >= 0.001) return m_given;
    double m = 0.5 * (b_f - t_w) - w_s - e;
    if (std::fabs(m) < 0.001) m = 0.0;
    return m;
}

void Print_TStub_m(int position, double m, double e, double w_s, double m_given, FILE* oli, int level) {
    const Printer pr{oli, level};
    if (position == TSTUB_END_PLATE_EXTENDED) {
        if (pr.detail())
            Write_OLI_Text(oli, "%sAbstand der Schraubenachse vom Stummelsteg m = m╬\\1╬r = %.1lf mm\n"_cp, P(), m);
        return;
    }
    // A given m is an input and not a result, so it is not printed here.
    if (m_given >= 0.001 || !pr.on()) return;
    Write_OLI_Text(oli, "%sAbstand der Schraubenachse vom Stummelsteg m = ", P());
    if (pr.detail()) {
        Write_OLI_Text(oli, "0.5%s(b╬\\f╬r-t╬\\w╬r)-w╬\\s╬r-e = "_cp, D());
        Write_OLI_Text(oli, "%.1lf mm", m);
        Write_OLI_Text(oli, ",  e = %.1lf mm,  w╬\\s╬r = %.1lf mm"_cp, e, w_s);
    } else {
        Write_OLI_Text(oli, "%.1lf mm", m);
    }
    Write_OLI_Text(oli, "\n");
    if (pr.detail() && m < 0.001)
        Write_OLI_Text(oli, "%sAbstand m ≤ 0  →  Fehler %s\n"_cp, P(), Get_Verdict_Mark_Alert());
}

double Calc_TStub_e_min(int position, double b, double b_o, double e, double e1) {
    if (position == TSTUB_END_PLATE_EXTENDED) return e1;
    // If the other part is narrower, half the difference in width is taken off: b = 220, b_o = 200
    // and e = 50 give 40. A b_o below 0.001 counts as not given, and a wider part does not
    // increase e. The result can be negative.
    double e_min = (b_o >= 0.001 && b > b_o) ? e - (b - b_o) / 2.0 : e;
    if (std::fabs(e_min) < 0.001) e_min = 0.0;
    return e_min;
}

void Print_TStub_e_min(int position, double e_min, FILE* oli, int level) {
    const Printer pr{oli, level};
    if (position == TSTUB_END_PLATE_EXTENDED) {
        // For the extended part the distance is simply e1, so it is mentioned in the detailed
        // print only.
        if (pr.detail()) {
            Write_OLI_Text(oli,
                           "%sAbstand der Schraubenachse vom Stummelflanschrand e╬\\min╬r = e╬\\1╬r = %.1lf mm\n"_cp,
                           P(), e_min);
            if (e_min < 0.001)
                Write_OLI_Text(oli, "%sAbstand e╬\\min╬r ≤ 0  →  Fehler %s\n"_cp, P(), Get_Verdict_Mark_Alert());
        }
        return;
    }
    if (pr.on())
        Write_OLI_Text(oli, "%sAbstand der Schraubenachse vom Stummelflanschrand e╬\\min╬r = %.1lf mm\n"_cp, P(),
                       e_min);
    if (pr.detail() && e_min < 0.001)
        Write_OLI_Text(oli, "%sAbstand e╬\\min╬r = 0  →  Fehler %s\n"_cp, P(), Get_Verdict_Mark_Alert());
}

// A null row is ignored. Otherwise the results are written into the row itself, together with the
// choice of formulas, which Print_Leff_Row needs later.
void Calc_Leff_Column_Flange_Row(ROW_GEOMETRY* g) {
    if (g) Calc_Flange_or_Plate_Row(g, LEFF_COLUMN_FLANGE);
}

void Calc_Leff_End_Plate_Row(ROW_GEOMETRY* g) {
    if (g) Calc_Flange_or_Plate_Row(g, LEFF_END_PLATE);
}

// Effective lengths of a row with four bolts. The numbered candidates are kept in cp and nc for
// the print, and the governing one goes to the pair of lengths for the row's position. Inputs stay
// unchanged. A combination of method and position without formulas leaves the lengths at 0.
void Calc_Leff_Four_Bolt_Row(ROW_GEOMETRY* g, int method_4) {
    if (!g) return;
    Clear_Results(g);
    g->formulas = LEFF_FOUR_BOLTS;
    // Must be stored before Four_Bolt_Row_Covered is asked, because that function reads the method
    // from the row.
    g->method_4 = method_4;
    const double m = g->m, p = g->p, e1 = g->e1;
    // w23 is the distance of the inner bolt axis from the flange edge and w1 the remaining middle
    // width. With b_p = 300, w2 = 60 and w3 = 40, w23 = 100 and w1 = 300 - 200 = 100.
    const double w2 = g->w4, w3 = g->e, w23 = w2 + w3, w1 = g->b_p - 2 * (w2 + w3);
    const double mx = g->m1, ex = g->e1;
    double* cp = g->cp;
    double* nc = g->nc;
    if (!Four_Bolt_Row_Covered(*g)) return;
    if (!g->single) {
        if (g->next && g->inner) {
            g->l_cp_si = std::min(2 * std::numbers::pi * m + 2 * w2 + 2 * p, std::numbers::pi * m + 2 * w23 + p);
            g->alpha = Row_Alpha(g, w23);
            if (g->alpha > 0.0) g->l_nc_si = g->alpha * m + p;
            else g->l_cp_si = 0.0;
        } else if (g->next) {
            // end row of a group next to the stiffener: not relevant
        } else if (g->inner) {
            cp[1] = 2 * std::numbers::pi * m + 2 * w2 + 2 * p;
            cp[2] = std::numbers::pi * m + 2 * w23 + p;
            g->l_cp_i = std::min(cp[1], cp[2]);
            g->l_nc_i = 4 * m + 1.25 * w23 + p;
        } else {
            cp[1] = 2 * std::numbers::pi * m + 2 * w2 + 2 * p;
            cp[2] = 2 * std::numbers::pi * m + 4 * e1 + 4 * p;
            cp[3] = std::numbers::pi * m + 2 * e1 + 2 * p + w2;
            g->l_cp_a = std::min({cp[1], cp[2], cp[3]});
            g->l_nc_a = 2 * m + 0.625 * w23 + e1;
        }
    } else if (g->next && g->inner) {
        if (method_4 == FOUR_BOLT_RESEARCH_REPORT) {
            g->alpha = Row_Alpha(g, w23);
            g->l_cp_si = 4 * std::numbers::pi * m;
            // Here cp stays set when α is missing, but nc = 0 makes the smaller of the two 0 as
            // well.
            g->l_nc_si = g->alpha > 0.0 ? g->alpha * m : 0.0;
        } else if (method_4 == FOUR_BOLT_THESIS) {
            // With m = 40, w2 = 60 and w23 = 100 the candidates are 371.3 and 325.7, so cp =
            // 325.7.
            cp[1] = 2 * (std::numbers::pi * m + w2);
            cp[2] = std::numbers::pi * m + 2 * w23;
            g->l_cp_si = std::min(cp[1], cp[2]);
            g->l_nc_si = Yield_Line_nc_si(m, g->m2, w23, &g->sin_beta, &g->cos_alpha, &g->sin_gamma);
        } else {
            cp[1] = 4 * std::numbers::pi * m;
            cp[2] = 2 * (std::numbers::pi * m + w2);
            cp[3] = std::numbers::pi * m + 2 * w23;
            g->l_cp_si = std::min({cp[1], cp[2], cp[3]});
            g->alpha = Row_Alpha(g, w23);
            nc[1] = g->alpha > 0.0 ? g->alpha * m : 0.0;
            nc[2] = 4 * m + 1.25 * w23;
            // nc[2] alone must not stand in for a missing α, so nc becomes 0 in that case. With m
            // = 40, w23 = 100 and α = 6 the minimum of 240 and 285 is 240.
            g->l_nc_si = g->alpha > 0.0 ? std::min(nc[1], nc[2]) : 0.0;
        }
    } else if (g->next) {
        const bool st = g->stiffened != 0;
        cp[1] = 2 * (std::numbers::pi * mx + w2);
        // The patterns that use the middle width w1 do not apply with a stiffener. They are set to
        // 0, which removes them from both the minimum and the print.
        cp[2] = st ? 0.0 : std::numbers::pi * mx + 2 * w2 + w1;
        cp[3] = std::numbers::pi * mx + 2 * w23;
        if (method_4 == FOUR_BOLT_THESIS) {
            cp[4] = 0.5 * std::numbers::pi * mx + w23 + ex;
            cp[5] = st ? 0.0 : 0.5 * std::numbers::pi * mx + w2 + 0.5 * w1 + ex;
            cp[6] = std::numbers::pi * mx + w2 + 2 * ex;
        } else {
            // cp[5] and cp[6] keep the zeros from Clear_Results for these methods and so drop out
            // of the minimum below.
            cp[4] = 4 * std::numbers::pi * mx;
        }
        nc[1] = 4 * mx + 1.25 * ex + w2;
        nc[2] = st ? 0.0 : 2 * mx + 0.625 * ex + w2 + 0.5 * w1;
        nc[3] = 2 * mx + 0.625 * ex + w2 + w3;
        if (method_4 == FOUR_BOLT_THESIS)
            nc[4] = st ? 0.0 : std::min(0.5 * g->b_p, 0.5 * g->b_st + 0.8 * std::numbers::sqrt2 * g->a_st);
        else {
            nc[4] = 8 * mx + 2.5 * ex;
            nc[5] = st ? 0.0 : w23 + 0.5 * w1;
        }
        g->l_cp_sa = Smallest_Positive({cp[1], cp[2], cp[3], cp[4], cp[5], cp[6]});
        // With mx = 40, ex = 35, w2 = 60, w3 = 40 and w1 = 100 the handbook candidates are 263.75,
        // 211.9, 201.9, 407.5 and 150, so nc = 150 from half the width. With a stiffener the
        // second and fifth disappear and 201.9 governs.
        g->l_nc_sa = Smallest_Positive({nc[1], nc[2], nc[3], nc[4], nc[5]});
    } else if (g->inner) {
        cp[1] = 4 * std::numbers::pi * m;
        cp[2] = 2 * (std::numbers::pi * m + w2);
        cp[3] = std::numbers::pi * m + 2 * w23;
        g->l_cp_i = std::min({cp[1], cp[2], cp[3]});
        g->l_nc_i = 4 * m + 1.25 * w23;
    } else {
        cp[1] = 4 * std::numbers::pi * m;
        cp[2] = 2 * std::numbers::pi * m + 2 * w2;
        nc[1] = 4 * m + 1.25 * w23;
        nc[2] = 2 * m + 0.625 * w23 + e1;
        g->l_cp_a = std::min(cp[1], cp[2]);
        g->l_nc_a = std::min(nc[1], nc[2]);
    }
}

// The choice depends on formulas, which the calculation has stored in the row, so a row must have
// been calculated before it is printed.
void Print_Leff_Row(const ROW_GEOMETRY& g, FILE* oli, int level) {
    if (g.formulas == LEFF_FOUR_BOLTS) Print_Four_Bolt_Row(g, oli, level);
    else Print_Flange_or_Plate_Row(g, oli, level);
}

// Calculates without printing. The sums go to the result and also into the caller's row record,
// which is changed here. computed stays 0 if the input rules out a calculation, and the print
// function then writes nothing.
TSTUB_LEFF Compute_TStub_Effective_Lengths(TSTUB_RECORD* t, int position, double d_p) {
    TSTUB_LEFF out{};
    out.sum_leff1 = out.sum_leff2 = -1.0;
    // With given effective lengths the record is left untouched, including its sums.
    if (!t || t->row.leff_given) return out;
    BOLT_ROW_RECORD& r = t->row;
    // -1 marks "no result". It is set before the further checks so that an early return does not
    // leave sums from an earlier calculation in the record.
    r.sum_leff1 = r.sum_leff2 = -1.0;
    // Has to come before the row's flags and bolt counts are read, as the code below works with
    // the row in the state this call leaves it.
    Apply_TStub_Row_Rules(&r, position);
    if (r.n_sr == 4 && r.method_4 != FOUR_BOLT_HANDBOOK) {
        // The formulas of these methods cover a single row next to the stiffener or flange, so the
        // number of rows in the caller's record is set to 1.
        r.n_b = 1;
        if (position == TSTUB_END_PLATE_INNER && (!r.inner_row || !r.next_to_stiffener)) return out;
        if (position == TSTUB_END_PLATE_EXTENDED && !r.next_to_stiffener) return out;
    }
    if (r.n_b > TSTUB_MAX_ROWS || r.n_b < 1) return out;  // the per-row forces hold 20 rows
    if (r.check_mode != 0) {
        // Called without an output stream because only the number of faults matters here. Check
        // mode 2 calculates in spite of faults, mode 0 skips the check, and the other modes stop.
        const int faults = Count_TStub_Distance_Faults(t, position, d_p, nullptr, 0, 0);
        if (faults && r.check_mode != 2) return out;
    }
    out.computed = 1;
    const bool single = r.n_b == 1;
    ROW_GEOMETRY g{};
    // single selects the formulas and can be set for a group as well. The group is then added up
    // from the lengths of individual rows.
    g.single = r.single_row;
    g.next = r.next_to_stiffener;
    g.inner = r.inner_row;
    g.stiffened = single ? r.stiffened : 0;
    g.m = r.m;
    g.e = r.e;
    g.e1 = r.e1;
    g.m2 = r.m2;
    g.p = r.p;
    g.m1 = r.m1;
    g.b_p = r.b_p;
    g.w = r.w;
    if (r.n_sr == 4) {
        g.w4 = r.w4;
        g.b_st = r.b_st;
        g.a_st = r.a_st;
    }
    // The row is passed by value, so each call starts from the common geometry and keeps its own
    // results. The copies in out.rows are printed in the order of the calls.
    auto run_row = [&](ROW_GEOMETRY row) {
        if (r.n_sr == 4) Calc_Leff_Four_Bolt_Row(&row, r.method_4);
        else if (position == TSTUB_COLUMN_FLANGE) Calc_Leff_Column_Flange_Row(&row);
        else Calc_Leff_End_Plate_Row(&row);
        out.rows[out.row_count++] = row;
        return row;
    };
    double sum1 = -1.0, sum2 = -1.0;
    if (single) {
        // One row uses the formulas for a single row, whatever the record's flag says.
        g.single = 1;
        const ROW_GEOMETRY row = run_row(g);
        double nc = 0, cp = 0;
        // inner and next select the one pair that the row calculation has filled; the other pairs
        // are 0.
        if (row.inner && row.next) nc = row.l_nc_si, cp = row.l_cp_si;
        else if (row.inner) nc = row.l_nc_i, cp = row.l_cp_i;
        else if (row.next) nc = row.l_nc_sa, cp = row.l_cp_sa;
        else nc = row.l_nc_a, cp = row.l_cp_a;
        out.cp = cp;
        out.nc = nc;
        sum2 = nc;
        // Mode 1 takes the smaller of both patterns, mode 2 the non-circular one alone.
        sum1 = std::min(nc, cp);
    } else if (position != TSTUB_END_PLATE_EXTENDED && r.n_sr == 4) {
        out.group = 2;
        sum1 = sum2 = 0.0;
    } else if (position != TSTUB_END_PLATE_EXTENDED) {
        out.group = 1;
        // The group is built from up to three kinds of row: the end row, the inner row next to the
        // stiffener or flange, and plain inner rows. Each kind is calculated once and multiplied
        // by its number afterwards.
        ROW_GEOMETRY end = g;
        end.inner = 0;
        end.next = 0;
        end = run_row(end);
        ROW_GEOMETRY inner = g;
        inner.inner = 1;
        inner.next = r.next_to_stiffener;
        inner = run_row(inner);
        const bool with_next = r.next_to_stiffener != 0;
        // Without a neighbouring stiffener the inner row already is the plain one. With a
        // stiffener and just two rows this copy has no plain lengths, but plain_count is then 0
        // and it adds nothing.
        ROW_GEOMETRY plain = inner;
        if (with_next && r.n_b > 2) {
            plain = g;
            plain.inner = 1;
            plain.next = 0;
            plain = run_row(plain);
        }
        // Three rows without stiffener, with m = 40, e = 50, p = 80, group formulas and no e1,
        // give nc = 151.25 + 2 * 80 = 311.25 and cp = 205.7 + 2 * 160 = 525.7. Both sums are then
        // 311.25.
        double nc = end.l_nc_a, cp = end.l_cp_a;
        int plain_count = r.n_b - 1;
        if (with_next) {
            nc += inner.l_nc_si;
            cp += inner.l_cp_si;
            // The end row and the row next to the stiffener are already counted: four rows leave
            // two plain ones.
            plain_count = r.n_b - 2;
        }
        nc += plain_count * plain.l_nc_i;
        cp += plain_count * plain.l_cp_i;
        out.with_next = with_next;
        out.plain_count = plain_count;
        out.cp = cp;
        out.nc = nc;
        // The minimum is taken over the sums of the whole group and not row by row, so circular
        // and non-circular lengths are not mixed.
        sum1 = std::min(nc, cp);
        sum2 = nc;
    } else {
        out.group = 2;
    }
    r.sum_leff1 = out.sum_leff1 = sum1;
    r.sum_leff2 = out.sum_leff2 = sum2;
    return out;
}

// Prints a result of Compute_TStub_Effective_Lengths without changing it. t must be the record
// used for that call, since the number of rows and the single_row flag are read from it. For a
// single row quiet_single suppresses the whole output, heading included.
void Print_TStub_Effective_Lengths(const TSTUB_RECORD& t, int position, const TSTUB_LEFF& leff, FILE* oli, int level,
                                   int quiet_single) {
    if (!leff.computed) return;
    const BOLT_ROW_RECORD& r = t.row;
    const Printer pr{oli, level};
    const bool single = leff.group == 0;
    const bool heading = pr.on() && !(single && quiet_single);
    if (heading) {
        // The first letter is missing on purpose: level 1 puts a small w in front of it, the
        // detailed heading a capital W.
        const char* text = position == TSTUB_COLUMN_FLANGE
                               ? "irksame Länge des T-Stummelflanschs (Stützenflansch)"_cp.c_str()
                               : "irksame Länge des T-Stummelflanschs (Stirnblech)"_cp.c_str();
        if (level == 1) Write_OLI_Text(oli, "%sw%s:\n", P(), text);
        else {
            Write_OLI_Text(oli, "%s╬HW%s\n"_cp, P(), text);
            Indent(oli, 0.3);
        }
    }
    if (single && !quiet_single) {
        Print_Leff_Row(leff.rows[0], oli, level);
        if (pr.on()) {
            Write_OLI_Text(oli,
                           "%sfür Modus 1:  Σl╬\\eff,1╬r = l╬\\eff,1╬r = min(l╬\\eff,nc╬r, l╬\\eff,cp╬r) = %.1lf mm"_cp,
                           P(), leff.sum_leff1);
            if (level == 1) Write_OLI_Text(oli, ",  l╬\\eff,cp╬r = %.1lf mm"_cp, leff.cp);
            Write_OLI_Text(oli, "\n");
            Write_OLI_Text(oli, "%sfür Modus 2:  Σl╬\\eff,2╬r = l╬\\eff,2╬r = l╬\\eff,nc╬r = %.1lf mm\n"_cp, P(),
                           leff.sum_leff2);
        }
    } else if (leff.group == 1) {
        if (pr.detail()) {
            Write_OLI_Text(oli, "%sGruppe von %d Schraubenreihen:\n", P(), r.n_b);
            if (r.single_row)
                Write_OLI_Text(
                    oli,
                    "%s╬SDie wirksame Länge einer Gruppe von Schraubenreihen wird mit den Werten für die einzelnen "
                    "Schraubenreihen ermittelt.\n"_cp,
                    P());
        }
        // The rows come first because the sum lines below refer to the names introduced there.
        for (int k = 0; k < leff.row_count; ++k) Print_Leff_Row(leff.rows[k], oli, level);
        if (pr.detail()) {
            if (leff.with_next)
                Write_OLI_Text(
                    oli,
                    position == TSTUB_COLUMN_FLANGE
                        ? "%s╬SAnnahme: Eine innere Schraubenreihe befindet sich neben einer Steife\n"_cp.c_str()
                        : "%s╬SAnnahme: Eine innere Schraubenreihe befindet sich neben dem Trägerzugflansch\n"_cp
                              .c_str(),
                    P());
            // The first pass writes the cp sum and the second the nc sum. The terms follow the
            // addition in the calculation; with a stiffener and four rows the line has the a term,
            // the si term and twice the i term.
            for (int kind = 0; kind < 2; ++kind) {
                const char* x = kind == 0 ? "cp" : "nc";
                Write_OLI_Text(oli, "%s →  Σl╬\\eff,%s╬r = l╬\\eff,%s,a╬r"_cp, P(), x, x);
                if (leff.with_next) Write_OLI_Text(oli, " + l╬\\eff,%s,si╬r"_cp, x);
                if (leff.plain_count == 1) Write_OLI_Text(oli, " + l╬\\eff,%s,i╬r"_cp, x);
                else if (leff.plain_count > 1)
                    Write_OLI_Text(oli, " + %d%sl╬\\eff,%s,i╬r"_cp, leff.plain_count, D(), x);
                Write_OLI_Text(oli, " = %.1lf mm\n", kind == 0 ? leff.cp : leff.nc);
            }
        }
        if (pr.on()) {
            Write_OLI_Text(oli, "%sfür Modus 1:  Σl╬\\eff,1╬r = min(Σl╬\\eff,nc╬r, Σl╬\\eff,cp╬r) = %.1lf mm"_cp, P(),
                           leff.sum_leff1);
            if (level == 1) Write_OLI_Text(oli, ",  Σl╬\\eff,cp╬r = %.1lf mm"_cp, leff.cp);
            Write_OLI_Text(oli, "\n");
            Write_OLI_Text(oli, "%sfür Modus 2:  Σl╬\\eff,2╬r = Σl╬\\eff,nc╬r = %.1lf mm\n"_cp, P(), leff.sum_leff2);
        }
    }
    // Matches the indent made under the detailed heading; at level 1 or without a heading there
    // was none.
    if (heading && level > 1) Indent(oli, -0.3);
}

// Calculation followed by print. The record is passed on after the calculation has updated it, so
// the print sees the final number of rows. With a null stream just the calculation takes effect.
void Calc_TStub_Effective_Lengths(TSTUB_RECORD* t, int position, double d_p, FILE* oli, int level, int quiet_single) {
    if (!t) return;
    const TSTUB_LEFF leff = Compute_TStub_Effective_Lengths(t, position, d_p);
    Print_TStub_Effective_Lengths(*t, position, leff, oli, level, quiet_single);
}
