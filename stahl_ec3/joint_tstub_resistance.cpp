// Tension resistance of the equivalent T-stub: computation into the result record and its print.
#include "stahl_ec3/joint_tstub_resistance.h"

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
#include "stahl_ec3/fastener_tables.h"
#include "stahl_ec3/joint_components.h"
#include "stahl_ec3/weld_resistances.h"

namespace {

using check_print::D;
using check_print::Indent;
using check_print::LE;
using check_print::P;

// Two left-aligned tab stops a and b behind the paragraph indentation (in its 0.3 cm steps).
void Set_Two_Tabs(double indent_cm, double a, double b) {
    // Tab stops are counted in steps of 0.3 cm, so the paragraph indentation is first turned into
    // the same unit. An indentation of 0.6 cm gives i = 2, and stops a = 15 and b = 27 then land
    // at 17 and 29. The distance from the paragraph start to the stops thus stays the same at any
    // indentation.
    const double i = indent_cm / 0.3;
    check_print::Tabs(2, {i + a, i + b});
}

// Returns 0 when the denominator is practically zero, so a degenerate geometry gives a zero force
// and not an infinite one. The modes are combined by minima, hence such a zero passes through as
// zero resistance. The sign of the denominator is kept: a negative denominator gives a negative
// force, which the verification treats as a failure.
double Quotient(double numerator, double denominator) {
    return std::fabs(denominator) > 1e-9 ? numerator / denominator : 0.0;
}

// Decides which rows use the simple formulas with a single distance n. Four-bolt rows in the
// extended part of an end plate belong here as well, although their mode 1 still depends on
// method_4. Computation and print both ask this function, so the printed formula matches the one
// that was evaluated.
bool Is_Two_Bolt_Form(const TSTUB_RECORD& t) { return t.row.n_sr != 4 || t.position == TSTUB_END_PLATE_EXTENDED; }

// Modes 1 to 3 with prying (Table 6.2); r holds the plastic moments, n and the bolt values.
void Compute_Prying_Modes(const TSTUB_RECORD& t, TSTUB_RESISTANCE& r) {
    // Expects r to be value-initialised and to hold m, n, the plastic moments and the bolt values
    // already. Branches that do not apply leave their fields at 0, and the print functions use
    // exactly these zeros to tell which formula was taken.
    const BOLT_ROW_RECORD& row = t.row;
    const double m = r.m, n = r.n;
    const bool four = r.four_bolt;
    const int m4 = row.method_4;
    // Effective bolt position of method 2.
    if (t.method == 1 && !(four && m4 == FOUR_BOLT_THESIS)) {
        // Method 2 spreads the bolt force over a width instead of a point: d_w is the washer
        // diameter for two bolts and the fastener's e for four. With d_w = 40 mm, e_w is 10 mm.
        // For method 1, e_w stays 0, which the mode 1 formulas below rely on.
        r.d_w = four ? t.fastener.e : t.fastener.d_p;
        r.e_w = r.d_w / 4.0;
    }
    if (four && m4 == FOUR_BOLT_THESIS) {
        if (t.position == TSTUB_END_PLATE_EXTENDED) {
            // In the extended part there is no split between flange and web direction. Mode 1
            // takes the undivided formula and mode 2 the two-bolt form, so these neutral values do
            // not enter the forces.
            r.eta_F = r.eta_S = 0.0;
            r.psi_Fi = 0.0;
            r.psi_Fa = 1.0;
        } else {
            // The moment is shared out by stiffness, proportional to 1/l³ of the four distances
            // from bolt to support. If one of the lengths is missing, both factors stay 0 and mode
            // 1 yields zero.
            if (row.w4 >= 0.001 && row.m2 >= 0.001 && m >= 0.001) {
                const double sum = 2.0 / std::pow(row.m2, 3) + 1.0 / std::pow(m, 3) + 1.0 / std::pow(m + row.w4, 3);
                // With m2 = m = 40 mm and w4 = 80 mm the terms stand in the ratio 2 : 1 : 1/27,
                // which gives eta_F = 2/3.037 = 0.659 and eta_S = 0.341. The two factors add up to
                // 1, so no part of the plastic moment is counted twice.
                r.eta_F = (2.0 / std::pow(row.m2, 3)) / sum;
                r.eta_S = (1.0 / std::pow(m, 3) + 1.0 / std::pow(m + row.w4, 3)) / sum;
            }
            // w1 is the clear spacing between the two inner bolts. For b_p = 300, e = 40 and w4 =
            // 60 mm it is 100 mm; with b_st = 250 mm this gives psi_Fi = 160/250 = 0.64 and psi_Fa
            // = 0.36.
            const double w1 = row.b_p - 2.0 * (row.e + row.w4);
            if (row.b_st >= 0.001 && row.w4 >= 0.001 && w1 >= 0.001) {
                r.psi_Fi = (w1 + row.w4) / row.b_st;
                r.psi_Fa = 1.0 - r.psi_Fi;
            }
        }
        // e_prime takes the place of e_w in the thesis method. The first term is a quarter of the
        // hole diameter: d = 20, clearance = 2, s = 30 and e = 33 mm give 5.5 + 7.875 = 13.4 mm.
        if (t.method == 1)
            r.e_prime = (t.fastener.d + t.fastener.clearance) / 4.0 + (t.fastener.s + t.fastener.e) / 8.0;
    }
    const double ew = r.e_w;
    const double M1 = r.M_pl_1, M2 = r.M_pl_2;
    // Mode 1.
    if (!four) {
        // The backing plate adds resistance in mode 1 alone, for two bolts at the column flange.
        // M_bp does not appear in the modes 2 and 3 below.
        const bool backing = t.position == TSTUB_COLUMN_FLANGE && r.M_bp > 0.0;
        // With M1 = 4.7 kNm and m = 40 mm, method 1 gives 4·4.7e6/40 = 470 kN. Method 2 with n =
        // 50 and e_w = 10 mm gives 380·4.7e6/3100 = 576 kN. For e_w = 0 the second formula turns
        // into the first one, including the share of the backing plate.
        if (t.method == 0) r.F_T_1 = Quotient(4 * M1 + (backing ? 2 * r.M_bp : 0.0), m);
        else r.F_T_1 = Quotient((8 * n - 2 * ew) * M1 + (backing ? 4 * n * r.M_bp : 0.0), 2 * m * n - ew * (m + n));
    } else if (m4 == FOUR_BOLT_HANDBOOK) {
        r.F_T_1 = Quotient(4 * M1, m);
    } else if (m4 == FOUR_BOLT_RESEARCH_REPORT) {
        // Used for both calculation methods. Under method 1 e_w is 0 and the expression reduces to
        // 4·M1/m.
        r.F_T_1 = Quotient((8 * n - 2 * ew) * M1, 2 * m * n - ew * (m + n));
    } else if (t.method == 0) {
        if (t.position == TSTUB_END_PLATE_EXTENDED) {
            r.F_T_1 = Quotient(4 * M1, m);
        } else {
            // Two of the four plastic hinges may form in the tension stiffener, where the weaker
            // of plate and stiffener counts. M1 = 4.7 and M_pl_st_1 = 3.0 kNm give 15.4 kNm in
            // place of 18.8 kNm. Without a stiffener moment the four hinges lie in the plate.
            const double M = r.M_pl_st_1 > 0.001 ? 2 * M1 + 2 * std::min(M1, r.M_pl_st_1) : 4 * M1;
            r.F_T_1_F = Quotient(M * r.eta_F, r.m_s);
            r.F_T_1_S = Quotient(4 * M1 * r.eta_S, m);
            r.F_T_1 = r.F_T_1_F + r.F_T_1_S;
        }
    } else {
        const double ep = r.e_prime;
        if (t.position == TSTUB_END_PLATE_EXTENDED) {
            // This is the method 2 formula with e_prime in place of e_w: multiplying numerator and
            // denominator by 2n gives (8n - 2e')·M1 / (2mn - e'·(m+n)).
            r.F_T_1 = Quotient(M1 * (4 - Quotient(ep, n)), m - (m + n) * Quotient(ep, 2 * n));
        } else {
            const double ms = r.m_s, ns = r.n_s;
            // n_s is tested first because the line divides by it directly. It stays 0 when row.m2
            // was too small to set m_s and n_s, and the flange direction then contributes nothing.
            r.F_T_1_F = ns > 0.001 ? Quotient(r.eta_F * M1 * (4 - ep / ns), ms - (ms + ns) * ep / (2 * ns)) : 0.0;
            r.F_T_1_S = Quotient(r.eta_S * M1 * (4 - Quotient(ep, n)), m - (m + n) * Quotient(ep, 2 * n));
            r.F_T_1 = r.F_T_1_F + r.F_T_1_S;
        }
    }
    // Mode 2.
    const double sum_F = r.sum_F_t_Rd;
    if (Is_Two_Bolt_Form(t)) {
        // sum_F covers all bolts of the row group, so four-bolt rows of the extended part enter
        // with their four bolts here. Example: M2 = 4.7 kNm, n = 50, m = 40 mm and sum_F = 280 kN
        // give (9.4e6 + 14e6)/90 = 260 kN.
        r.F_T_2 = Quotient(2 * M2 + n * sum_F, m + n);
    } else if (m4 == FOUR_BOLT_HANDBOOK) {
        const double n1 = r.n_1, n2 = r.n_2;
        // The bracket lowers the bolt share as n_1 grows against n_2. For n_1 = n_2 it is 3.6 -
        // 0.8 = 2.8, so 0.25·2.8 = 70 % of sum_F acts on the lever n_1 + n_2.
        r.F_T_2 = Quotient(2 * M2 + (n1 + n2) * 0.25 * sum_F * (3.6 - 1.6 * Quotient(n1, n1 + n2)), m + n1 + n2);
    } else if (m4 == FOUR_BOLT_RESEARCH_REPORT) {
        const double n1 = r.n_1, n2 = r.n_2;
        // The first value has the bolt forces distributed over both distances n_1 and n_2, the
        // second one works with n_1 and the mode 1 moment alone; the smaller one governs. The
        // direct division needs n_1 + n_2 > 0, which the length check ensures through e_min and m
        // as long as w4 is not negative.
        r.F_T_2_p = Quotient(2 * M2 + 0.5 * sum_F * (n1 * n1 + 2 * n2 * n2 + 2 * n1 * n2) / (n1 + n2), m + n1 + n2);
        r.F_T_2_np = Quotient(2 * M1 + 0.5 * sum_F * n1, m + n1);
        r.F_T_2 = std::min(r.F_T_2_p, r.F_T_2_np);
    } else {
        const double Ft = r.F_t_Rd;
        // The moment weights of the two directions, psi_Fi·eta_F + eta_S here and psi_Fa·eta_F
        // below, add up to 1 as long as the factors were determined. With the factors 0.64, 0.36,
        // 0.659 and 0.341 they are 0.763 and 0.237. Ft is the value of a single bolt, so two bolts
        // enter per direction. A change to one weight must be matched in the other.
        r.F_T_2_S = Quotient(2 * M2 * (r.psi_Fi * r.eta_F + r.eta_S) + 2 * n * Ft, m + n);
        // Without a distance m2 there is no support in flange direction, F_T_2_F stays 0 and the
        // print leaves out that line.
        if (r.m_s > 0.001 && r.n_s > 0.001) {
            const double Mp = r.M_pl_st_2 > 0.001 ? std::min(M2, r.M_pl_st_2) : M2;
            r.F_T_2_F = (2 * Mp * r.psi_Fa * r.eta_F + 2 * r.n_s * Ft) / (r.m_s + r.n_s);
        }
        r.F_T_2 = r.F_T_2_S + r.F_T_2_F;
    }
    // Mode 3.
    const bool reduced =
        four && (m4 == FOUR_BOLT_RESEARCH_REPORT || m4 == FOUR_BOLT_HANDBOOK) && t.position != TSTUB_END_PLATE_EXTENDED;
    // Four-bolt rows between the flanges or at the column flange get 90 % of the bolt sum under
    // the research report and the handbook, since their bolts are not equally loaded. The thesis
    // method and the extended part use the full sum.
    r.F_T_3 = (reduced ? 0.9 : 1.0) * sum_F;
    // F_T_4 is no mode of its own. It is an upper limit that the caller applies when mode 3
    // governs; it stays 0 for the other methods, which switches the limit off.
    if (four && m4 == FOUR_BOLT_HANDBOOK)
        r.F_T_4 =
            t.position == TSTUB_END_PLATE_EXTENDED ? Quotient(2 * M1, m) : Quotient(3.6 * M1, 0.8 * r.n_1 + 1.8 * m);
}

// Heading and the distances m and n of the modes.
void Print_Stub_Distances(const TSTUB_RECORD* t, const TSTUB_RESISTANCE& r, FILE* oli, int level) {
    const BOLT_ROW_RECORD& row = t->row;
    // The indentation opened here stays open for the rest of the resistance print and is taken
    // back at the end of Print_TStub_Resistance. An early return added in between would shift all
    // later output.
    if (level >= 1) {
        if (level == 1) Write_OLI_Text(oli, "%sGrenzzugkraft des T-Stummelflanschs:\n", P());
        else Write_OLI_Text(oli, "%s╬HGrenzzugkraft des T-Stummelflanschs\n"_cp, P());
        Indent(oli, 0.3);
    }
    if (level >= 2) {
        // The three branches mirror those that set n in Compute_TStub_Resistance. If a formula
        // changes there, the text here has to change with it.
        if (Is_Two_Bolt_Form(*t)) {
            Write_OLI_Text(oli, "%sn = min(e╬\\min╬r,1.25%sm) = %.1lf mm,  e╬\\min╬r = %.1lf mm,  m = %.1lf mm\n"_cp,
                           P(), D(), r.n, r.e_min, r.m);
        } else if (row.method_4 == FOUR_BOLT_THESIS) {
            Write_OLI_Text(oli, "%sn = 1.25%sm = %.1lf mm,  m = %.1lf mm\n", P(), D(), r.n, r.m);
            if (row.m2 > 0.001)
                Write_OLI_Text(oli, "%sn╬\\s╬r = 1.25%sm╬\\s╬r = %.1lf mm,  m╬\\s╬r = m╬\\2╬r = %.1lf mm\n"_cp, P(),
                               D(), r.n_s, r.m_s);
        } else {
            Write_OLI_Text(oli, "%sm = %.1lf mm,  n = min(w+e╬\\min╬r,1.25%sm) = %.1lf mm\n"_cp, P(), r.m, D(), r.n);
            Write_OLI_Text(
                oli,
                "%sn╬\\1╬r = w = %.1lf mm,  n╬\\2╬r = min(e╬\\min╬r,1.25%sm+n╬\\1╬r) = %.1lf mm,  e╬\\min╬r = "
                "%.1lf mm\n"_cp,
                P(), r.n_1, D(), r.n_2, r.e_min);
        }
    }
}

// The plastic moments of the flange, the stiffener and the backing plate.
void Print_Plastic_Moments(const TSTUB_RECORD* t, const TSTUB_RESISTANCE& r, FILE* oli, int level) {
    const BOLT_ROW_RECORD& row = t->row;
    // This indentation is not closed in this function. Print_Bolt_Values takes it back under the
    // same condition, so the two have to be called as a pair.
    if (level > 1) {
        Write_OLI_Text(oli, "%saufnehmbare plastische Momente:\n", P());
        Indent(oli, 0.3);
    }
    const char* fsym = r.ultimate ? "f╬\\u╬r"_cp.c_str() : "f╬\\y╬r"_cp.c_str();
    const char* gsym = r.ultimate ? "γ╬\\M2╬r"_cp.c_str() : "γ╬\\M0╬r"_cp.c_str();
    const char* fname = r.ultimate ? "f╬\\u╬r"_cp.c_str() : "f╬\\y╬r"_cp.c_str();
    const char* gname = r.ultimate ? "γ╬\\M2╬r"_cp.c_str() : "γ╬\\M0╬r"_cp.c_str();
    auto tail = [&](double thickness, const char* tname, double f) {
        if (level > 1)
            Write_OLI_Text(oli, ",  %s = %.1lf mm,  %s = %.1lf N/mm²,  %s = %.2lf"_cp, tname, thickness, fname, f,
                           gname, r.gamma);
    };
    // Effective lengths that differ by less than 0.1 mm, the last printed digit, are reported in a
    // single line for both modes with M_pl_1. Lengths of 200.00 and 200.05 mm would otherwise give
    // two lines that look alike.
    const bool apart = std::fabs(row.sum_leff1 - row.sum_leff2) >= 0.1;
    if (apart) {
        Write_OLI_Text(oli,
                       "%sfür Modus 1:  M╬\\pl,1,Rd╬r = (0.25%sΣl╬\\eff,1╬r%st╬\\f╬r╬/2╬r%s%s) / %s = %.2lf kNm"_cp,
                       P(), D(), D(), D(), fsym, gsym, r.M_pl_1 * 1e-6);
        tail(r.t_f, "t╬\\f╬r"_cp, r.f);
        Write_OLI_Text(oli, "\n");
        Write_OLI_Text(oli,
                       "%sfür Modus 2:  M╬\\pl,2,Rd╬r = (0.25%sΣl╬\\eff,2╬r%st╬\\f╬r╬/2╬r%s%s) / %s = %.2lf kNm"_cp,
                       P(), D(), D(), D(), fsym, gsym, r.M_pl_2 * 1e-6);
        Write_OLI_Text(oli, "\n");
    } else {
        Write_OLI_Text(oli, "%sfür Modus 1+2:  M╬\\pl,Rd╬r = (0.25%sΣl╬\\eff╬r%st╬\\f╬r╬/2╬r%s%s) / %s = %.2lf kNm"_cp,
                       P(), D(), D(), D(), fsym, gsym, r.M_pl_1 * 1e-6);
        tail(r.t_f, "t╬\\f╬r"_cp, r.f);
        Write_OLI_Text(oli, "\n");
    }
    // The stiffener moments are set for inner rows of the thesis method next to a stiffener with
    // ih2 nonzero, and both are computed together. Testing the first one therefore covers the two
    // lines.
    if (r.M_pl_st_1 > 0.0) {
        const char* fst = r.ultimate ? "f╬\\u,st╬r"_cp.c_str() : "f╬\\y,st╬r"_cp.c_str();
        Write_OLI_Text(oli,
                       "%sfür Modus 1:  M╬\\pl,st,1,Rd╬r = (0.25%sΣl╬\\eff,1╬r%st╬\\st╬r╬/2╬r%s%s) / %s = %.2lf kNm"_cp,
                       P(), D(), D(), D(), fst, gsym, r.M_pl_st_1 * 1e-6);
        if (level != 1)
            Write_OLI_Text(oli, ",  t╬\\st╬r = %.1lf mm,  %s = %.1lf N/mm²,  %s = %.2lf"_cp, r.t_st, fst, r.f_st, gname,
                           r.gamma);
        Write_OLI_Text(oli, "\n");
        Write_OLI_Text(
            oli, "%sfür Modus 2:  M╬\\pl,st,2,Rd╬r = (0.25%sΣl╬\\eff,2╬r%st╬\\st╬r╬/2╬r%s%s) / %s = %.2lf kNm\n"_cp,
            P(), D(), D(), D(), fst, gsym, r.M_pl_st_2 * 1e-6);
    }
    // The backing plate is computed with the strength and the partial factor of the flange, which
    // is why f and gamma of the flange are printed here.
    if (r.M_bp > 0.0) {
        Write_OLI_Text(
            oli, "%sFlanschverstärkung:  M╬\\bp,Rd╬r = (0.25%sΣl╬\\eff,1╬r%st╬\\bp╬r╬/2╬r%s%s) / %s = %.2lf kNm"_cp,
            P(), D(), D(), D(), fsym, gsym, r.M_bp * 1e-6);
        if (level != 1) Write_OLI_Text(oli, ",  %s = %.1lf N/mm²,  %s = %.2lf"_cp, fname, r.f, gname, r.gamma);
        Write_OLI_Text(oli, "\n");
    }
}

// Tension resistance of the bolts and the limit elongation length L_b*.
void Print_Bolt_Values(const TSTUB_RECORD* t, const TSTUB_RESISTANCE& r, FILE* oli, int level) {
    const BOLT_ROW_RECORD& row = t->row;
    if (level >= 2) {
        // Ends the indentation that Print_Plastic_Moments left open and starts a new block, which
        // is closed again further down.
        Indent(oli, -0.3);
        Write_OLI_Text(oli, "%sBemessungswert der Zugtragfähigkeit:\n"_cp, P());
        Indent(oli, 0.3);
        Write_OLI_Text(oli, "%sZugtragfähigkeit einer Schraube:  "_cp, P());
    }
    if (level >= 1) {
        // At level 2 and above the fastener routine is run a second time, now with the output
        // file, so that it writes its own derivation. It needs the same arguments as the silent
        // call in Compute_TStub_Resistance, or the print would show another value than the one
        // used.
        if (level >= 2) Calc_Fastener_Tension_Resistance(&t->fastener, t->ultimate, r.gamma_M2, r.gamma_M7, oli, level);
        else Write_OLI_Text(oli, "%sF╬\\t,Rd╬r = %.2lf kN"_cp, P(), r.F_t_Rd * 0.001);
        Write_OLI_Text(oli, "\n");
        Write_OLI_Text(oli, "%sfür Modus 3:  ΣF╬\\t,Rd╬r = %d%sn╬\\b╬r%sF╬\\t,Rd╬r = %.2lf kN"_cp, P(), row.n_sr, D(),
                       D(), r.sum_F_t_Rd * 0.001);
        if (level > 1) Write_OLI_Text(oli, ",  n╬\\b╬r = %d"_cp, row.n_b);
        Write_OLI_Text(oli, "\n");
        if (level > 1) Indent(oli, -0.3);
    }
    // L_b_star is greater than 0 when two bolts without preload were examined. In the other cases
    // no elongation length was computed and there is nothing to print.
    if (level >= 2 && r.L_b_star > 0.0) {
        Write_OLI_Text(oli, "%s", P());
        // The clamped thickness must be the same sum as in the computation: flange, connected
        // plate and backing plate with the values actually used, not the raw input fields.
        Calc_Bolt_Elongation_Length(&t->fastener, r.t_f + r.t2_used + r.t_bp_used, oli, 2);
        Write_OLI_Text(
            oli,
            "%sGrenzdehnlänge L╬\\b╬r╬/*╬r = (8.8%sm╬/3╬r%sA╬\\s╬r%sn╬\\b╬r) / (Σl╬\\eff,1╬r%st╬\\f╬r╬/3╬r) = %.1lf mm"_cp
            ",  n╬\\b╬r = %d\n"_cp,
            P(), D(), D(), D(), D(), r.L_b_star, row.n_b);
    }
}

// Modes 1-2 and 3 of a flange without prying forces.
void Print_Modes_without_Prying(const TSTUB_RECORD* t, const TSTUB_RESISTANCE& r, FILE* oli, int level, int quiet) {
    // Reached when the bolts are long enough for the flange to lift off without contact at its
    // edge. Modes 1 and 2 then merge into one value, and r.F_T_12 is set instead of F_T_1 and
    // F_T_2.
    if (level >= 1) {
        if (r.L_b_star > 0.001)
            Write_OLI_Text(oli, "%sL╬\\b╬r = %.1lf mm > %.1lf mm = L╬\\b╬r╬/*╬r  →  keine Abstützkräfte !\n"_cp, P(),
                           r.L_b, r.L_b_star);
        Write_OLI_Text(oli,
                       "%sModus 1 und 2: Vollständiges Fließen des T-Stummelflanschs ggf. gleichzeitig mit "
                       "Schraubenversagen\n"_cp,
                       P());
        if (level > 1) Indent(oli, 0.3);
        Write_OLI_Text(oli, "%sF╬\\T,1-2,Rd╬r = (2%sM╬\\pl,1,Rd╬r) / m = %.2lf kN\n"_cp, P(), D(), r.F_T_12 * 0.001);
        if (level > 1) Indent(oli, -0.3);
        Write_OLI_Text(oli, "%sModus 3: Schraubenversagen\n", P());
        if (level > 1) Indent(oli, 0.3);
        Write_OLI_Text(oli, "%sF╬\\T,3,Rd╬r = ΣF╬\\t,Rd╬r = %.2lf kN\n"_cp, P(), r.F_T_3 * 0.001);
        if (level > 1) Indent(oli, -0.3);
    }
    // The mode values printed above are the unhalved ones. The halving is contained in F_T_modes,
    // so this line explains why the result below is half of the printed minimum.
    if (r.l_stub && level >= 1) Write_OLI_Text(oli, "%sL-Stummelflansch: F╬\\T,1-3,Rd╬r werden halbiert\n"_cp, P());
    // The quiet switch takes effect at level 0 or below; from level 1 on the result is printed
    // regardless of it.
    if (!(quiet && level <= 0)) {
        Write_OLI_Text(oli, "%sZugtragfähigkeit des T-Stummelflanschs:  F╬\\T,Rd╬r"_cp, P());
        if (level >= 1) Write_OLI_Text(oli, " = min(F╬\\T,1-2,Rd╬r, F╬\\T,3,Rd╬r)"_cp);
        Write_OLI_Text(oli, " = %.2lf kN\n", r.F_T_modes * 0.001);
    }
}

// Prying note, method, effective bolt position, weighting factors and eccentricity.
void Print_Prying_Values(const TSTUB_RECORD* t, const TSTUB_RESISTANCE& r, FILE* oli, int level) {
    const BOLT_ROW_RECORD& row = t->row;
    if (level >= 1) {
        // L_b is 0 when the elongation was not examined, that is for four-bolt rows and preloaded
        // bolts. Prying is then assumed from the start, and the text names no lengths.
        if (r.L_b > 0.001)
            Write_OLI_Text(oli,
                           "%sL╬\\b╬r = %.1lf mm ≤ %.1lf mm = L╬\\b╬r╬/*╬r  →  Abstützkräfte können auftreten !\n"_cp,
                           P(), r.L_b, r.L_b_star);
        else if (level > 1)
            Write_OLI_Text(oli,
                           t->fastener.preloaded
                               ? "%sAbstützkräfte treten bei vorgespannten Schrauben immer auf !\n"_cp.c_str()
                               : "%sAbstützkräfte treten immer auf !\n"_cp.c_str(),
                           P());
        Write_OLI_Text(oli, "%sBerechnung mit dem %sVerfahren\n", P(), t->method == 1 ? "alternativen " : "Standard-");
    }
    // d_w is greater than 0 for method 2 outside the thesis method. The text chooses the symbol
    // the same way as the computation does: d_e for four bolts, d_p for two.
    if (level >= 2 && r.d_w > 0.0)
        Write_OLI_Text(
            oli,
            r.four_bolt
                ? "%smaßgebender Durchmesser der Schraube d╬\\w╬r = d╬\\e╬r = %.2lf mm  →  e╬\\w╬r = d╬\\w╬r/4 = %.1lf mm\n"_cp
                      .c_str()
                : "%smaßgebender Durchmesser der Schraube d╬\\w╬r = d╬\\p╬r = %.2lf mm  →  e╬\\w╬r = d╬\\w╬r/4 = %.1lf mm\n"_cp
                      .c_str(),
            P(), r.d_w, r.e_w);
    const bool thesis = r.four_bolt && row.method_4 == FOUR_BOLT_THESIS;
    if (level >= 2 && thesis && t->position != TSTUB_END_PLATE_EXTENDED) {
        // The indentation is read once and used for both sets of tab stops, since the second table
        // needs a wider second column than the first one.
        const double indent = Get_OLI_Para_Indent();
        Set_Two_Tabs(indent, 22, 31);
        Write_OLI_Text(oli, "%sGewichtungsfaktoren für den "_cp, P());
        Write_OLI_Text(oli, "╬tFlanschteil ╬t¢╬\\F╬r = (1/l╬\\1╬r·+1/l╬\\2╬r·) / (1/Σl╬\\i╬r·) = %.3lf\n"_cp, r.eta_F);
        Write_OLI_Text(oli, "╬tStegteil ╬t¢╬\\S╬r = (1/l╬\\3╬r·+1/l╬\\4╬r·) / (1/Σl╬\\i╬r·) = %.3lf\n"_cp, r.eta_S);
        if (level >= 3)
            Write_OLI_Text(
                oli,
                "╬tmit l╬\\1╬r = l╬\\2╬r = m╬\\2╬r = %.1lf mm,  l╬\\3╬r = m+e = %.1lf mm,  l╬\\4╬r = m = %.1lf mm\n"_cp,
                row.m2, r.m + row.w4, r.m);
        // Both factors are 0 when b_st, w4 or the inner bolt spacing was too small to determine
        // them; the table is then left out.
        if (r.psi_Fi != 0.0 || r.psi_Fa != 0.0) {
            Set_Two_Tabs(indent, 22, 35);
            Write_OLI_Text(oli, "%sGewichtungsfaktoren für den "_cp, P());
            Write_OLI_Text(oli, "╬tinneren Bereich ╬tρ╬\\Fi╬r = (w╬\\1╬r+w╬\\2╬r) / b╬\\st╬r = %.3lf\n"_cp, r.psi_Fi);
            Write_OLI_Text(oli, "╬täußeren Bereich ╬tρ╬\\Fa╬r = (1 - ρ╬\\Fi╬r) = %.3lf\n"_cp, r.psi_Fa);
        }
    }
    if (level >= 2 && thesis && t->method == 1)
        Write_OLI_Text(oli, "%sExzentrizität e' = d╬\\0╬r/4 + (d╬\\s╬r+d╬\\e╬r)/8 = %.1lf mm\n"_cp, P(), r.e_prime);
}

// Mode 1: complete yielding of the flange.
void Print_Mode_1(const TSTUB_RECORD* t, const TSTUB_RESISTANCE& r, FILE* oli, int level) {
    const BOLT_ROW_RECORD& row = t->row;
    const bool thesis = r.four_bolt && t->row.method_4 == FOUR_BOLT_THESIS;
    Write_OLI_Text(oli, "%sModus 1: Vollständiges Fließen des T-Stummelflanschs\n"_cp, P());
    if (level > 1) Indent(oli, 0.3);
    Write_OLI_Text(oli, "%s", P());
    // Separate values for the flange and the web direction exist for the thesis method outside the
    // extended part. Their being nonzero selects this branch, and the branches below cover the
    // undivided formulas. The order of the branches matters, because the last one prints the plain
    // 4·M/m for whatever is left.
    if (r.F_T_1_F != 0.0 || r.F_T_1_S != 0.0) {
        if (level != 1) Write_OLI_Text(oli, "in Flanschrichtung ╬t"_cp);
        if (t->method == 0 && r.M_pl_st_1 > 0.001)
            Write_OLI_Text(
                oli,
                "F╬\\T,1,F,Rd╬r = (2%sM╬\\pl,1,Rd╬r+2%smin(M╬\\pl,1,Rd╬r,M╬\\pl,st,1,Rd╬r))%s¢╬\\F╬r / m╬\\s╬r = %.2lf kN"_cp,
                D(), D(), D(), r.F_T_1_F * 0.001);
        else if (t->method == 0)
            Write_OLI_Text(oli, "F╬\\T,1,F,Rd╬r = (4%sM╬\\pl,1,Rd╬r%s¢╬\\F╬r) / m╬\\s╬r = %.2lf kN"_cp, D(), D(),
                           r.F_T_1_F * 0.001);
        else
            Write_OLI_Text(
                oli,
                "F╬\\T,1,F,Rd╬r = (M╬\\pl,1,Rd╬r%s¢╬\\F╬r%s(4-e'/n╬\\s╬r)) / (m╬\\s╬r - ((m╬\\s╬r+n╬\\s╬r)%se') / (2%sn╬\\s╬r)) = %.2lf kN"_cp,
                D(), D(), D(), D(), r.F_T_1_F * 0.001);
        Write_OLI_Text(oli, "\n%s", P());
        if (level != 1) Write_OLI_Text(oli, "in Stegrichtung ╬t"_cp);
        if (t->method == 0)
            Write_OLI_Text(oli, "F╬\\T,1,S,Rd╬r = (4%sM╬\\pl,1,Rd╬r%s¢╬\\S╬r) / m = %.2lf kN\n"_cp, D(), D(),
                           r.F_T_1_S * 0.001);
        else
            Write_OLI_Text(
                oli, "F╬\\T,1,S,Rd╬r = (M╬\\pl,1,Rd╬r%s¢╬\\S╬r%s(4-e'/n)) / (m - ((m+n)%se') / 2%sn) = %.2lf kN\n"_cp,
                D(), D(), D(), D(), r.F_T_1_S * 0.001);
        Write_OLI_Text(oli, "%sF╬\\T,1,Rd╬r = F╬\\T,1,F,Rd╬r + F╬\\T,1,S,Rd╬r = %.2lf kN\n"_cp, P(), r.F_T_1 * 0.001);
    } else if (!r.four_bolt && r.M_bp > 0.0 && t->method == 0) {
        Write_OLI_Text(oli, "F╬\\T,1,Rd╬r = (4%sM╬\\pl,1,Rd╬r+2%sM╬\\bp,Rd╬r) / m = %.2lf kN\n"_cp, D(), D(),
                       r.F_T_1 * 0.001);
    } else if (!r.four_bolt && r.M_bp > 0.0) {
        Write_OLI_Text(
            oli,
            "F╬\\T,1,Rd╬r = ((8%sn-2%se╬\\w╬r)%sM╬\\pl,1,Rd╬r+4%sn%sM╬\\bp,Rd╬r) / (2%sm%sn-e╬\\w╬r%s(m+n)) = %.2lf kN\n"_cp,
            D(), D(), D(), D(), D(), D(), D(), D(), r.F_T_1 * 0.001);
    } else if (thesis && t->method == 1) {
        Write_OLI_Text(oli, "F╬\\T,1,Rd╬r = (M╬\\pl,1,Rd╬r%s(4-e'/n)) / (m - ((m+n)%se') / (2%sn)) = %.2lf kN\n"_cp,
                       D(), D(), D(), r.F_T_1 * 0.001);
    } else if ((t->method == 1 && !r.four_bolt) || (r.four_bolt && row.method_4 == FOUR_BOLT_RESEARCH_REPORT)) {
        // The research report prints this form under the standard method too, since the
        // computation uses it there with e_w = 0.
        Write_OLI_Text(oli,
                       "F╬\\T,1,Rd╬r = ((8%sn-2%se╬\\w╬r)%sM╬\\pl,1,Rd╬r) / (2%sm%sn-e╬\\w╬r%s(m+n)) = %.2lf kN\n"_cp,
                       D(), D(), D(), D(), D(), D(), r.F_T_1 * 0.001);
    } else {
        Write_OLI_Text(oli, "F╬\\T,1,Rd╬r = (4%sM╬\\pl,1,Rd╬r) / m = %.2lf kN\n"_cp, D(), r.F_T_1 * 0.001);
    }
    if (level > 1) Indent(oli, -0.3);
}

// Mode 2: bolt failure with yielding of the flange.
void Print_Mode_2(const TSTUB_RECORD* t, const TSTUB_RESISTANCE& r, FILE* oli, int level) {
    const BOLT_ROW_RECORD& row = t->row;
    Write_OLI_Text(oli, "%sModus 2: Schraubenversagen gleichzeitig mit Fließen des T-Stummelflanschs\n"_cp, P());
    if (level > 1) Indent(oli, 0.3);
    Write_OLI_Text(oli, "%s", P());
    // Same sequence of cases as for mode 2 in Compute_Prying_Modes, so the extended four-bolt rows
    // are shown with the two-bolt formula.
    if (Is_Two_Bolt_Form(*t)) {
        Write_OLI_Text(oli, "F╬\\T,2,Rd╬r = (2%sM╬\\pl,2,Rd╬r + n%sΣF╬\\t,Rd╬r) / (m+n) = %.2lf kN\n"_cp, D(), D(),
                       r.F_T_2 * 0.001);
    } else if (row.method_4 == FOUR_BOLT_HANDBOOK) {
        Write_OLI_Text(oli,
                       "F╬\\T,2,Rd╬r = (2%sM╬\\pl,2,Rd╬r + (n╬\\1╬r+n╬\\2╬r)%s0.25%sΣF╬\\t,Rd╬r%s(3.6 - "
                       "1.6%sn╬\\1╬r/(n╬\\1╬r+n╬\\2╬r))) / (m+n╬\\1╬r+n╬\\2╬r) = %.2lf kN\n"_cp,
                       D(), D(), D(), D(), D(), r.F_T_2 * 0.001);
    } else if (row.method_4 == FOUR_BOLT_RESEARCH_REPORT) {
        Write_OLI_Text(oli,
                       "F╬\\T,2,p,Rd╬r = (2%sM╬\\pl,2,Rd╬r + "
                       "0.5%sΣF╬\\t,Rd╬r%s(n╬\\1╬r╬/2╬r+2%sn╬\\2╬r╬/2╬r+2%sn╬\\1╬r%sn╬\\2╬r)/(n╬\\1╬r+n╬\\2╬r)) "
                       "/ (m+n╬\\1╬r+n╬\\2╬r) = %.2lf kN\n"_cp,
                       D(), D(), D(), D(), D(), D(), r.F_T_2_p * 0.001);
        Write_OLI_Text(
            oli, "%sF╬\\T,2,np,Rd╬r = (2%sM╬\\pl,1,Rd╬r + 0.5%sΣF╬\\t,Rd╬r%sn╬\\1╬r) / (m+n╬\\1╬r) = %.2lf kN\n"_cp,
            P(), D(), D(), D(), r.F_T_2_np * 0.001);
        Write_OLI_Text(oli, "%sF╬\\T,2,Rd╬r = min(F╬\\T,2,p,Rd╬r,F╬\\T,2,np,Rd╬r) = %.2lf kN\n"_cp, P(),
                       r.F_T_2 * 0.001);
    } else {
        // The flange direction is printed when it contributes. Without it the web direction stands
        // alone and the sum below equals it.
        if (r.F_T_2_F != 0.0) {
            if (level != 1) Write_OLI_Text(oli, "in Flanschrichtung ╬t"_cp);
            if (r.M_pl_st_2 > 0.001)
                Write_OLI_Text(
                    oli,
                    "F╬\\T,2,F,Rd╬r = (2%smin(M╬\\pl,2,Rd╬r,M╬\\pl,st,2,Rd╬r)%sρ╬\\Fa╬r%s¢╬\\F╬r + 2%sn╬\\s╬r%sF╬\\t,Rd╬r) / (m╬\\s╬r+n╬\\s╬r) = %.2lf kN"_cp,
                    D(), D(), D(), D(), D(), r.F_T_2_F * 0.001);
            else
                Write_OLI_Text(
                    oli,
                    "F╬\\T,2,F,Rd╬r = (2%sM╬\\pl,2,Rd╬r%sρ╬\\Fa╬r%s¢╬\\F╬r + 2%sn╬\\s╬r%sF╬\\t,Rd╬r) / (m╬\\s╬r+n╬\\s╬r) = %.2lf kN"_cp,
                    D(), D(), D(), D(), D(), r.F_T_2_F * 0.001);
            Write_OLI_Text(oli, "\n%s", P());
        }
        if (level != 1) Write_OLI_Text(oli, "in Stegrichtung ╬t"_cp);
        Write_OLI_Text(
            oli,
            "F╬\\T,2,S,Rd╬r = (2%sM╬\\pl,2,Rd╬r%s(ρ╬\\Fi╬r%s¢╬\\F╬r+¢╬\\S╬r) + 2%sn%sF╬\\t,Rd╬r) / (m+n) = %.2lf kN\n"_cp,
            D(), D(), D(), D(), D(), r.F_T_2_S * 0.001);
        Write_OLI_Text(oli, "%sF╬\\T,2,Rd╬r = F╬\\T,2,F,Rd╬r + F╬\\T,2,S,Rd╬r = %.2lf kN\n"_cp, P(), r.F_T_2 * 0.001);
    }
    if (level > 1) Indent(oli, -0.3);
}

// Mode 3: bolt failure, its additional condition and the halving of the L-stub.
void Print_Mode_3(const TSTUB_RECORD* t, const TSTUB_RESISTANCE& r, FILE* oli, int level) {
    Write_OLI_Text(oli, "%sModus 3: Schraubenversagen\n", P());
    if (level > 1) Indent(oli, 0.3);
    char factor[40] = "";
    // The reduction is recognised by its effect, a difference between F_T_3 and the bolt sum, and
    // not by asking for the method again. The printed factor thus follows the computed value.
    if (r.four_bolt && std::fabs(r.F_T_3 - r.sum_F_t_Rd) > 0.001) std::snprintf(factor, sizeof factor, "0.9%s", D());
    Write_OLI_Text(oli, "%sF╬\\T,3,Rd╬r = %sΣF╬\\t,Rd╬r = %.2lf kN"_cp, P(), factor, r.F_T_3 * 0.001);
    if (r.F_T_4 > 0.001) {
        if (t->position == TSTUB_END_PLATE_EXTENDED)
            Write_OLI_Text(oli, ",  F╬\\T,4,Rd╬r = 2%sM╬\\pl,1,Rd╬r / m = %.2lf kN"_cp, D(), r.F_T_4 * 0.001);
        else
            Write_OLI_Text(oli, ",  F╬\\T,4,Rd╬r = (3.6%sM╬\\pl,1,Rd╬r) / (1.8%sm + 0.8%sn╬\\1╬r) = %.2lf kN"_cp, D(),
                           D(), D(), r.F_T_4 * 0.001);
    }
    Write_OLI_Text(oli, "\n");
    if (level > 1) Indent(oli, -0.3);
    // F_T_modes has already been halved for an L-stub, while this line states the mode 3 value
    // before halving; the factor 2 undoes that. Example: a limited value of 200 kN is stored as
    // 100 kN and printed here as 200 kN.
    if (r.mode_3_limited)
        Write_OLI_Text(
            oli,
            "%sZusatzbedingung (Modus 3 maßgebend):  F╬\\T,3,Rd╬r  ≤  F╬\\T,4,Rd╬r  →  F╬\\T,3,Rd╬r = %.2lf kN\n"_cp,
            P(), (r.l_stub ? 2.0 : 1.0) * r.F_T_modes * 0.001);
    if (r.l_stub) Write_OLI_Text(oli, "%sL-Stummelflansch: F╬\\T,1-3,Rd╬r werden halbiert\n"_cp, P());
}

// Tension capacity of the beam flange of four-bolt rows (thesis method).
void Print_Beam_Flange_Check(const TSTUB_RECORD* t, const TSTUB_RESISTANCE& r, FILE* oli, int level) {
    const BOLT_ROW_RECORD& row = t->row;
    // flange_check says what could be examined: 0 no check called for, 1 the flange area alone, 2
    // flange and web area, -1 the flange area is zero, -2 the web area is zero. With a negative
    // value the resistance was not limited, and a note is printed.
    if (r.flange_check < 0) {
        Write_OLI_Text(
            oli,
            r.flange_check == -1
                ? "%sA╬\\F╬r = 0: Die Kontrolle der Tragfähigkeit des Trägerflanschs und -stegs auf Zug kann nicht durchgeführt werden!\n"_cp
                      .c_str()
                : "%sA╬\\S╬r = 0: Die Kontrolle der Tragfähigkeit des Trägerflanschs und -stegs auf Zug kann nicht durchgeführt werden!\n"_cp
                      .c_str(),
            P());
    } else if (r.flange_check > 0) {
        // Recomputed from the modes and the flange limit, because F_T_Rd may already contain the
        // weld resistance, which is printed later as a step of its own.
        const double F_before = std::min(r.F_T_modes, r.max_F);
        if (r.flange_check == 1)
            Write_OLI_Text(
                oli,
                "%sZugtragfähigkeit des Trägerflanschs:  max F╬\\T,Rd╬r = (A╬\\F╬r%sf╬\\y,st╬r) / γ╬\\M0╬r = %.2lf kN"_cp,
                P(), D(), r.max_F * 0.001);
        else
            Write_OLI_Text(
                oli,
                "%sZugtragfähigkeit des Trägerflanschs:  max F╬\\T,Rd╬r = (A╬\\F╬r+A╬\\S╬r)%sf╬\\y,st╬r / γ╬\\M0╬r = %.2lf kN"_cp,
                P(), D(), r.max_F * 0.001);
        Write_OLI_Text(oli, " %s F╬\\T,Rd╬r"_cp, LE(r.max_F, r.F_T_modes));
        if (r.F_T_modes <= r.max_F) Write_OLI_Text(oli, "  %s", Get_Verdict_Mark_Ok());
        else Write_OLI_Text(oli, "  →  F╬\\T,Rd╬r = %.1lf kN"_cp, F_before * 0.001);
        Write_OLI_Text(oli, "\n");
        if (level != 1) {
            Write_OLI_Text(oli, "%s  mit  A╬\\F╬r = b╬\\st╬r%st╬\\st╬r%s = %.1lf mm²"_cp, P(), D(),
                           r.l_stub ? "/2" : "", r.A_F);
            if (r.flange_check == 2) Write_OLI_Text(oli, ",  A╬\\S╬r = %.1lf mm²"_cp, r.A_S);
            Write_OLI_Text(oli, ",  b╬\\st╬r = %.1lf mm,  t╬\\st╬r = %.1lf mm,  f╬\\y,st╬r = %.1lf N/mm²\n"_cp,
                           row.b_st, r.t_st, r.f_y_st);
        }
    }
}

// Tension capacity of the welds at the beam flange.
void Print_Flange_Weld_Check(const TSTUB_RECORD* t, const TSTUB_RESISTANCE& r, FILE* oli, int level) {
    const BOLT_ROW_RECORD& row = t->row;
    // This is the resistance before the welds were considered. The flange limit belongs to it only
    // if that check was really carried out, since max_F is 0 otherwise and would wrongly win the
    // minimum.
    const double before = r.flange_check > 0 ? std::min(r.F_T_modes, r.max_F) : r.F_T_modes;
    Write_OLI_Text(oli, "%sZugtragfähigkeit der Schweißnähte:  F╬\\T,w,Rd╬r"_cp, P());
    if (level >= 1)
        Write_OLI_Text(oli,
                       t->weld_simplified ? " = 2%sf╬\\vw,d╬r%sa%sl╬\\eff╬r"_cp.c_str()
                                          : " = 2╬/1/2%sf╬\\1w,d╬r%sa%sl╬\\eff╬r"_cp.c_str(),
                       D(), D(), D());
    Write_OLI_Text(oli, " = %.2lf kN", r.F_T_w_Rd * 0.001);
    // The margin of 0.01 N keeps rounding noise from declaring the weld decisive when both values
    // are practically equal.
    if (r.F_T_w_Rd >= before - 0.01) {
        Write_OLI_Text(oli, "  (≥ %.2lf kN, nicht maßgebend)\n"_cp, before * 0.001);
    } else {
        if (level >= 2) Write_OLI_Text(oli, ",  a = %.1lf mm,  l╬\\eff╬r = %.1lf mm"_cp, row.a_st, row.sum_leff1);
        Write_OLI_Text(oli, "\n%sGesamttragfähigkeit des T-Stummelflanschs:  F╬\\T,Rd╬r = F╬\\T,w,Rd╬r = %.2lf kN\n"_cp,
                       P(), r.F_T_Rd * 0.001);
    }
}

// F_T,Ed against F_T,Rd and the utilisation.
void Print_TStub_Verification(const TSTUB_RECORD* t, const TSTUB_RESISTANCE& r, FILE* oli, int level) {
    // Works with F_T_Ed and F_T_Rd_check, which are halved for the check of a single bolt, and not
    // with F_T_Rd. The caller runs it only when r.checked is set, that is with a tension force
    // above 0.001 N.
    const BOLT_ROW_RECORD& row = t->row;
    const char* mark_alert = Get_Verdict_Mark_Alert();
    if (level >= 1) {
        Write_OLI_Text(oli, "%s╬HNachweis"_cp, P());
        if (r.one_bolt) Write_OLI_Text(oli, " für nur eine Schraube im Überstand"_cp);
        Write_OLI_Text(oli, "\n");
        Indent(oli, 0.3);
    }
    // A negative resistance can come from the method 2 formulas, whose denominator 2mn - e_w·(m+n)
    // changes sign when e_w is large against m and n; for m = n this happens as soon as e_w
    // exceeds m. It is reported as an error instead of a ratio.
    if (r.F_T_Rd_check < -0.001) {
        Write_OLI_Text(oli, "%s╬HFehler╬r: F╬\\T,Rd╬r < 0 %s\n"_cp, P(), mark_alert);
    } else if (r.F_T_Rd_check <= 0.001) {
        Write_OLI_Text(oli, "%sF╬\\T,Rd╬r = 0  →  Nachweis wird nicht geführt %s\n"_cp, P(), Get_Verdict_Mark_Note());
    } else {
        Write_OLI_Text(oli, "%sF╬\\T,Ed╬r = "_cp, P());
        // F_t,Ed is the force of one bolt, so the number of bolts per row stands in front of it,
        // and the sum sign is added when the group has several rows.
        if (level >= 1)
            Write_OLI_Text(oli, "%d%s%sF╬\\t,Ed╬r = "_cp, r.one_bolt ? 1 : row.n_sr, D(),
                           row.n_b > 1 ? "Σ"_cp.c_str() : "");
        Write_OLI_Text(oli, "%.1lf kN", r.F_T_Ed * 0.001);
        Write_OLI_Text(oli, "  %s  F╬\\T,Rd╬r"_cp, LE(r.F_T_Ed, r.F_T_Rd_check));
        if (r.one_bolt && level >= 1) Write_OLI_Text(oli, "/%d = ", row.n_sr);
        Write_OLI_Text(oli, " = %.2lf kN  →  Ausnutzung U = %.3lf  %s  1"_cp, r.F_T_Rd_check * 0.001, r.U,
                       LE(r.U, 1.0));
        Write_OLI_Text(oli, "  %s\n", check_print::Utilisation_Mark(r.U));
    }
    if (level >= 1) Indent(oli, -0.3);
}

}  // namespace

// Does the whole calculation without printing results; with oli set, the findings of the input
// checks are written. The record is not read-only here, because it is normalised and its fastener
// data may be completed. The return value reports input errors alone: missing effective lengths
// return 0 but set failed and a utilisation of -1, so callers have to look at failed too. Apart
// from null arguments, *out is filled even after an error.
int Compute_TStub_Resistance(TSTUB_RECORD* t, TSTUB_RESISTANCE* out, FILE* oli) {
    if (!t || !out) return 1;
    TSTUB_RESISTANCE r{};
    BOLT_ROW_RECORD& row = t->row;
    // A t2 of up to 0.1 mm counts as not given, and the connected part is taken as a second flange
    // of the same thickness. The value enters the clamped length of the bolts.
    r.t2_used = t->t2 > 0.1 ? t->t2 : t->flange.t;
    r.l_stub = Is_TStub_LStub(t);
    // Has to run before the checks and formulas: it takes b_st from the stiffener length and the
    // method from method_4, and both are read below.
    Normalise_TStub_Record(t);
    r.t_bp_used = row.n_sr != 4 && t->backing_plate ? t->t_bp : 0.0;
    Set_TStub_Tension_Prefixes(1, 1, oli);
    // Checks; the distances are measured against the washer of a completed bolt.
    if (t->fastener.d_p < 0.001) Check_Fastener_Data(&t->fastener, nullptr, 0);
    int error = Check_TStub_Geometry(t, t->position, t->fastener.d_p, oli, 1);
    // Called even if the geometry check has already failed, so that the user gets the findings of
    // both checks in one run.
    if (Check_TStub_Dimensions(t, oli, 1)) error = 1;
    // A T-stub that was never linked has no partial factors: a division by zero is refused.
    const PARTIAL_FACTOR_SET* pf = t->factors;
    if (!pf || pf->gamma_M0 < 0.001 || pf->gamma_M2 < 0.001) {
        if (oli)
            Write_OLI_Text(oli,
                           "%sÄquivalenter T-Stummel: Teilsicherheitsbeiwerte fehlen (γ╬\\M0╬r, γ╬\\M2╬r)  %s\n"_cp,
                           P(), Get_Verdict_Mark_Alert());
        error = 1;
    }
    r.input_error = error;
    if (!error) {
        r.four_bolt = row.n_sr == 4;
        r.ultimate = t->ultimate;
        r.gamma_M0 = pf->gamma_M0;
        r.gamma_M2 = pf->gamma_M2;
        r.gamma_M7 = pf->gamma_M7;
        r.t_f = t->flange.t;
        // Strength and partial factor form a pair: f_u goes with gamma_M2 and f_y with gamma_M0.
        // Changing one of them without the other would mix two design concepts.
        r.f = t->ultimate ? t->flange.material.fu : t->flange.material.fy;
        r.gamma = t->ultimate ? r.gamma_M2 : r.gamma_M0;
        r.t_st = t->stiffener.t;
        r.f_st = t->ultimate ? t->stiffener.material.fu : t->stiffener.material.fy;
        // Kept apart from f_st, because the tension check of the beam flange uses the yield
        // strength with gamma_M0 even when the ultimate strength was chosen for the bending of the
        // plates.
        r.f_y_st = t->stiffener.material.fy;
        r.m = t->m_design;
        r.e_min = t->e_min;
        const double m = r.m;
        if (Is_Two_Bolt_Form(*t)) {
            // The lever of the prying force ends at the plate edge but is limited to 1.25·m. For
            // e_min = 60 and m = 40 mm the limit gives n = 50 mm; for e_min = 45 mm the edge
            // governs with 45 mm.
            r.n = std::min(r.e_min, 1.25 * m);
        } else if (row.method_4 == FOUR_BOLT_THESIS) {
            // In the thesis method n depends on m alone. The flange direction gets its own pair
            // m_s and n_s from m2; without m2 both stay 0 and mode 2 skips that direction.
            r.n = 1.25 * m;
            if (row.m2 > 0.001) {
                r.m_s = row.m2;
                r.n_s = 1.25 * r.m_s;
            }
        } else {
            // The inner bolt lies w4 in front of the outer one. With w4 = 60, e_min = 45 and m =
            // 40 mm: n = min(105, 50) = 50 mm and n_2 = min(45, 110) = 45 mm.
            r.n_1 = row.w4;
            r.n = std::min(row.w4 + r.e_min, 1.25 * m);
            r.n_2 = std::min(r.e_min, 1.25 * m + r.n_1);
        }
        // Effective lengths that were not determined hold -1 and are caught here, as is an unset m
        // or e_min. This is kept apart from an input error, because the print then reports
        // undetermined lengths. The formulas below can rely on positive lengths.
        r.lengths_missing = row.sum_leff1 < 0.001 || row.sum_leff2 < 0.001 || r.e_min < 0.001 || m < 0.001;
    }
    if (!error && !r.lengths_missing) {
        const double tf2 = r.t_f * r.t_f;
        // Plastic moment of a plate strip. Σl_eff,1 = 200 mm, t_f = 20 mm, f = 235 N/mm² and gamma
        // = 1.0 give 0.25·200·400·235 = 4.7e6 Nmm, or 4.7 kNm.
        r.M_pl_1 = 0.25 * row.sum_leff1 * tf2 * r.f / r.gamma;
        r.M_pl_2 = 0.25 * row.sum_leff2 * tf2 * r.f / r.gamma;
        // The stiffener takes part in the yield mechanism only where it lies next to the row:
        // inner rows beside a stiffener of an IH2 joint in the thesis method. In other cases both
        // moments stay 0, which the modes read as no stiffener.
        if (r.four_bolt && row.method_4 == FOUR_BOLT_THESIS && row.inner_row && row.next_to_stiffener && t->ih2) {
            r.M_pl_st_1 = 0.25 * row.sum_leff1 * r.t_st * r.t_st * r.f_st / r.gamma;
            r.M_pl_st_2 = 0.25 * row.sum_leff2 * r.t_st * r.t_st * r.f_st / r.gamma;
        }
        if (t->position == TSTUB_COLUMN_FLANGE && !r.four_bolt && r.t_bp_used > 0.0)
            r.M_bp = 0.25 * row.sum_leff1 * r.t_bp_used * r.t_bp_used * r.f / r.gamma;
        // Silent call without output file; the print function repeats it with the file when a
        // derivation is wanted.
        r.F_t_Rd = Calc_Fastener_Tension_Resistance(&t->fastener, t->ultimate, r.gamma_M2, r.gamma_M7, nullptr, 0);
        // Sum over the whole group: two rows with two bolts of 90 kN each give 360 kN.
        r.sum_F_t_Rd = row.n_b * row.n_sr * r.F_t_Rd;
        // For four-bolt rows and preloaded bolts both lengths stay 0, and the comparison below
        // then ends in prying.
        if (!r.four_bolt && !t->fastener.preloaded) {
            r.L_b = Calc_Bolt_Elongation_Length(&t->fastener, r.t_f + r.t2_used + r.t_bp_used, nullptr, 0);
            // Limit length of the bolt: m = 40 mm, A_s = 245 mm², one row, Σl_eff,1 = 200 mm and
            // t_f = 20 mm give 8.8·64000·245 / (200·8000) = 86.2 mm. A longer bolt stretches
            // enough for the flange to lift off without prying.
            r.L_b_star =
                Quotient(8.8 * std::pow(r.m, 3) * t->fastener.As * row.n_b, row.sum_leff1 * std::pow(r.t_f, 3));
        }
        // The margin of 0.001 mm makes equal lengths count as prying, including the case where
        // both are 0 because they were not computed.
        r.prying = !(r.L_b >= r.L_b_star + 0.001);
        if (!r.prying) {
            // Without prying the flange yields in two hinges instead of four, so the value is half
            // of the plain mode 1: 2·4.7e6/40 = 235 kN against 470 kN.
            r.F_T_12 = Quotient(2 * r.M_pl_1, r.m);
            r.F_T_3 = r.sum_F_t_Rd;
            r.F_T_modes = std::min(r.F_T_12, r.F_T_3);
        } else {
            Compute_Prying_Modes(*t, r);
            r.F_T_modes = std::min(r.F_T_1, r.F_T_2);
            // Mode 3 is compared separately because the additional limit F_T_4 applies when the
            // bolts govern, not when mode 1 or 2 does. With equal values mode 3 does not count as
            // governing.
            if (r.F_T_3 < r.F_T_modes) {
                r.mode_3_governs = 1;
                r.F_T_modes = r.F_T_3;
                if (r.F_T_4 > 0.001) {
                    r.mode_3_limited = 1;
                    r.F_T_modes = std::min(r.F_T_3, r.F_T_4);
                }
            }
        }
        // The halving comes after the minimum, so the single mode values in the result remain
        // those of the full T-stub. F_T_modes is not changed any more after this, while F_T_Rd is
        // lowered further by the flange and weld limits.
        if (r.l_stub) r.F_T_modes /= 2.0;
        r.F_T_Rd = r.F_T_modes;
        // Beam flange of four-bolt rows of the thesis method.
        if (r.four_bolt && row.method_4 == FOUR_BOLT_THESIS) {
            // An L-stub has half the flange width to itself, matching the halving of the modes.
            r.A_F = row.b_st * r.t_st * (r.l_stub ? 0.5 : 1.0);
            if (r.A_F <= 0.001) {
                r.flange_check = -1;
            } else if (t->position == TSTUB_END_PLATE_EXTENDED) {
                r.flange_check = 1;
                // Next to the free end there is no web area to help, so the beam flange limits the
                // force alone.
                r.max_F = r.A_F * r.f_y_st / r.gamma_M0;
                r.F_T_Rd = std::min(r.F_T_Rd, r.max_F);
            } else if (row.next_to_stiffener) {
                // The web takes part with the share eta_S of the effective length. eta_S is set in
                // Compute_Prying_Modes, and a four-bolt row gets there in any case since its
                // elongation lengths are 0. Rows away from the stiffener are left without this
                // check.
                r.A_S = row.sum_leff1 * t->t_w * r.eta_S * (r.l_stub ? 0.5 : 1.0);
                if (r.A_S <= 0.001) {
                    r.flange_check = -2;
                } else {
                    r.flange_check = 2;
                    // Example: A_F = 3000 mm², A_S = 680 mm², f_y = 235 N/mm² and gamma_M0 = 1.0
                    // limit the force to 864.8 kN.
                    r.max_F = (r.A_F + r.A_S) * r.f_y_st / r.gamma_M0;
                    r.F_T_Rd = std::min(r.F_T_Rd, r.max_F);
                }
            }
        }
        // Welds at the beam's tension flange.
        if (!t->skip_weld_check && row.a_st > 0.1) {
            r.weld_checked = 1;
            // Each strength goes with its own factor, 2 with f_vw,d and √2 with f_1w,d, so they
            // must be exchanged together. Both count two weld seams of length Σl_eff,1. With
            // f_vw,d = 208 N/mm², a = 5 mm and 200 mm length the simplified check gives 416 kN.
            if (t->weld_simplified) {
                r.f_w = Calc_Weld_Shear_Strength_fvwd(&t->flange, &t->stiffener, r.gamma_M2, nullptr, 0);
                r.F_T_w_Rd = 2.0 * r.f_w * row.a_st * row.sum_leff1;
            } else {
                r.f_w = Calc_Weld_Strength_f1wd(&t->flange, &t->stiffener, r.gamma_M2, nullptr, 0);
                r.F_T_w_Rd = std::numbers::sqrt2 * r.f_w * row.a_st * row.sum_leff1;
            }
            r.F_T_Rd = std::min(r.F_T_Rd, r.F_T_w_Rd);
        }
        r.eta_F = r.four_bolt && row.method_4 == FOUR_BOLT_THESIS ? r.eta_F : 0.0;
    }
    // No ratio can be formed here, so -1 marks the result as invalid. It must not be mistaken for
    // a small utilisation by a caller that looks for the largest one.
    if (error || r.lengths_missing) {
        r.failed = 1;
        r.utilisation = -1.0;
    } else if (t->loads_given) {
        double sum = 0.0;
        // The row count is held between 1 and the length of the force array, which keeps the loop
        // inside F_t_Ed.
        for (int i = 0; i < std::min(std::max(row.n_b, 1), TSTUB_MAX_ROWS); ++i) sum += t->F_t_Ed[i];
        // The array holds the tension per bolt, so the sum over the rows is multiplied by the
        // bolts per row: 100 and 80 kN with two bolts each give 360 kN.
        r.F_T_Ed = row.n_sr * sum;
        r.F_T_Rd_check = r.F_T_Rd;
        if (r.F_T_Ed > 0.001) {
            r.checked = 1;
            // Applies to two-bolt rows in the extended part on request. Load and resistance are
            // halved together so that both refer to one bolt; F_T_Rd in the result keeps the full
            // value.
            r.one_bolt = t->position == TSTUB_END_PLATE_EXTENDED && row.n_sr == 2 && t->one_bolt_in_extension;
            if (r.one_bolt) {
                r.F_T_Ed /= 2.0;
                r.F_T_Rd_check /= 2.0;
            }
            if (r.F_T_Rd_check < -0.001) {
                r.failed = 1;
            } else if (r.F_T_Rd_check > 0.001) {
                r.U = r.F_T_Ed / r.F_T_Rd_check;
                // The converted value replaces the raw ratio before it is stored and compared with
                // 1, so the printed number, the stored utilisation and the verdict rest on the
                // same figure.
                r.U = Counted_Utilisation(r.U);
                r.utilisation = std::max(r.utilisation, r.U);
                if (r.U > 1.0) r.failed = 1;
            }
        }
    }
    *out = r;
    return error;
}

// Writes the stored results without deciding anything again, apart from the bolt routines that
// print their own derivation. It has to be given the same record that filled res, after the
// computation. Higher levels give more detail, and quiet suppresses result lines at level 0 and
// below.
void Print_TStub_Resistance(const TSTUB_RECORD* t, const TSTUB_RESISTANCE* res, FILE* oli, int level, int quiet) {
    if (!t || !res || !oli) return;
    const TSTUB_RESISTANCE& r = *res;
    // Skipped after an input error, because m, n and the strengths were not set then. The verdict
    // at the end is still written, with the utilisation of -1.
    if (!r.input_error) Print_Stub_Distances(t, r, oli, level);
    if (!r.input_error && !r.lengths_missing) {
        if (level >= 1) Print_Plastic_Moments(t, r, oli, level);
        Print_Bolt_Values(t, r, oli, level);
        if (!r.prying) {
            Print_Modes_without_Prying(t, r, oli, level, quiet);
        } else {
            Print_Prying_Values(t, r, oli, level);
            if (level >= 1) {
                // Set again at this point because the tables of weighting factors may have left
                // other tab stops behind. The three mode prints rely on these.
                Set_Two_Tabs(Get_OLI_Para_Indent(), 15, 27);
                Print_Mode_1(t, r, oli, level);
                Print_Mode_2(t, r, oli, level);
                Print_Mode_3(t, r, oli, level);
            }
            // Here the value of the modes alone is shown; the limits from the beam flange and the
            // welds follow as separate steps, which name a lower resistance where they govern.
            if (!(quiet && level <= 0)) {
                Write_OLI_Text(oli, "%sZugtragfähigkeit des T-Stummelflanschs:  F╬\\T,Rd╬r"_cp, P());
                if (level >= 1) Write_OLI_Text(oli, " = min(F╬\\T,1,Rd╬r, F╬\\T,2,Rd╬r, F╬\\T,3,Rd╬r)"_cp);
                Write_OLI_Text(oli, " = %.2lf kN\n", r.F_T_modes * 0.001);
            }
        }
        Print_Beam_Flange_Check(t, r, oli, level);
        if (r.weld_checked && !(quiet && level <= 0)) Print_Flange_Weld_Check(t, r, oli, level);
        // Closes the indentation from Print_Stub_Distances. The branch for missing lengths below
        // does the same for its own path.
        if (level > 0) Indent(oli, -0.3);
    } else if (!r.input_error && r.lengths_missing && level >= 1) {
        Write_TStub_Leff_Not_Determined(oli);
        Indent(oli, -0.3);
    }
    if (t->loads_given && r.checked) Print_TStub_Verification(t, r, oli, level);
    // Verdict.
    if (t->loads_given && t->print_verdict) {
        Write_Joint_Verdict_Lines(oli, level, r.utilisation, r.failed);
    }
}

// Computes, stores the results in the record and prints them, in this order. Returns 1 for an
// input error, for missing lengths and for a failed verification alike; the three are told apart
// by the printed output, not by the return value.
int Calc_TStub_Resistance(TSTUB_RECORD* t, FILE* oli, int level, int quiet) {
    if (!t) return 1;
    TSTUB_RESISTANCE r{};
    const int error = Compute_TStub_Resistance(t, &r, oli);
    // In a quiet run an input error ends the call before anything is stored. The result fields
    // then keep their former content, so the caller has to go by the return value.
    if (error && quiet) return 1;
    // The plate widths are cleared in the record on the way out, so a caller must not expect them
    // to survive. The widths used by the T-stub are b_p and b_st of the bolt row.
    t->flange.b = t->stiffener.b = 0.0;
    t->result_flags = r.failed ? 1 : 0;
    t->F_T_Rd = r.F_T_Rd;
    // Stored even if no weld check was made, so an owner can use the length for a weld of its own.
    // It is 0 when the lengths are unusable, which keeps the marker -1 out of later products.
    t->leff_weld = r.input_error || r.lengths_missing ? 0.0 : t->row.sum_leff1;
    t->eta_F = r.eta_F;
    t->spare = 0.0;
    t->utilisation = r.utilisation;
    Print_TStub_Resistance(t, &r, oli, level, quiet);
    return t->result_flags & 1;
}
