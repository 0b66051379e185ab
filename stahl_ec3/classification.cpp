// Cross-section classification (EN 1993-1-1, 5.5, Table 5.2; k_sigma of outstands after
// EN 1993-1-5, Table 4.2).
#include "stahl_ec3/classification.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/rounding.h"
#include "base/strhelp.h"
#include "base/textbytes.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/bolt_group_forces.h"
#include "stahl_ec3/check_print.h"
#include "stahl_ec3/steel_profile_values.h"

using check_print::LE;

namespace {

// The limits are multiples of epsilon, or of epsilon squared for tubes, so they compare directly
// with lambda in Compute_Section_Part_Class. An empty load_text goes with the pure-compression
// rows and the tube row.
struct Limits {
    double l1 = 0, l2 = 0, l3 = 0;
    std::string load_text;  // "" pure compression, else the load text of the part
};

// alpha and sigma_1 from the stresses at the two ends of a part (compression positive).
// For outstands the sign tells where sigma_1 lies: + at the free tip (end b), - at the root.
void Part_Alpha(double s_a, double s_b, bool outstand, double* alpha, double* sigma) {
    // The ends are sorted by stress, so alpha below does not depend on which end is a or b. The
    // order of the arguments matters again for the sign of an outstand.
    const double s1 = std::max(s_a, s_b), s2 = std::min(s_a, s_b);
    *alpha = 0;
    *sigma = 0;
    // With no compression at either end both outputs stay 0. Compute_Section_Class reads alpha 0
    // as "no c/t limit applies" and leaves the part out.
    if (s1 <= 0) return;
    *sigma = s1;
    // Equal end stresses would divide by zero, so a difference within a relative 1e-9 gives the
    // marker 1000 for uniform compression. Otherwise the stress line is cut at zero: ends of 100
    // and -100 give 100 / 200 = 0.5, ends of 100 and -300 give 100 / 400 = 0.25.
    if (s1 - s2 <= 1e-9 * std::max(1.0, std::fabs(s1))) *alpha = 1000;
    else *alpha = s1 / (s1 - s2);
    // Callers must pass the root as s_a and the tip as s_b, or the sign comes out reversed. The
    // test against 1000 keeps the uniform marker positive.
    if (outstand && s_a > s_b && *alpha < 1000) *alpha = -*alpha;  // root more compressed
}

}  // namespace

// Works in a fixed order: lambda, then alpha and psi, then the limits for the kind and stress
// pattern, then the raise of the class-3 limit, and last the class and the utilisation. The raise
// has to come before the class is chosen, since it can turn class 4 into class 3. Nothing is
// printed here; Print_Section_Part_Class works from the returned record.
SECTION_PART_CLASS_RESULT Compute_Section_Part_Class(int kind, int target_class, double c_t, double f_y, double E,
                                                     double alpha, double sigma_com_Ed, double gamma_M0) {
    SECTION_PART_CLASS_RESULT r;
    r.kind = kind;
    r.target_class = target_class;
    r.c_t = c_t;
    const double eps = Calc_Epsilon(f_y, E, nullptr);
    r.eps = eps;
    // This return and the two below leave cls at 0, which the print function takes as nothing to
    // write and Compute_Section_Class as no contribution to the section's class.
    if (eps <= 0) return r;
    // c/t is divided by epsilon once, so the limits can stay plain table numbers. Tube limits
    // count in epsilon squared, hence the second division.
    const double lambda = kind == CT_PART_TUBE ? c_t / (eps * eps) : c_t / eps;
    r.lambda = lambda;
    if (lambda < 0.001) return r;
    // For outstands and the other kinds the sign only tells which end is more compressed, so it is
    // dropped here and kept in tip_less_compressed. An internal part keeps its alpha unchanged, so
    // a negative one ends at the next test as not compressed.
    const double a_val = kind == CT_PART_INTERNAL ? alpha : std::fabs(alpha);
    r.a_val = a_val;
    if (a_val < 0.01) return r;
    const bool tip_less_compressed = kind != CT_PART_INTERNAL && alpha < 0;
    double a = a_val, psi;
    // The uniform marker is replaced by real values before any formula uses it: the whole width
    // compressed, and equal stress at both ends.
    if (a >= 1000) {
        a = 1;
        psi = 1;
    } else {
        // This is the ratio of the smaller to the larger end stress: a = 0.5 gives 1 - 2 = -1.
        // Below a = 0.25 the ratio would fall under -3 and is held there, as a = 0.2 would give
        // -4.
        psi = std::max(1 - 1 / a, -3.0);
    }
    // An alpha passed as exactly 1 also counts as pure compression, not just the marker 1000.
    // Classify_Stiffener relies on this when it passes 1.0.
    const bool pure = std::fabs(a - 1) < 0.01;
    r.a = a;
    r.pure = pure;
    Limits L;
    char buf[160];
    if (kind == CT_PART_TUBE) {
        L = {50, 70, 90, ""};
    } else if (kind != CT_PART_INTERNAL) {
        // The two angle criteria take this branch as well; their own class-3 limits replace l3
        // after it.
        if (pure) {
            L = {9, 10, 14, ""};
        } else {
            double k_sigma;
            // The tip carries the larger stress here, the less favourable case for an outstand.
            // The classes 1 and 2 grow with 1 / a, so a = 0.5 doubles them to 18 and 20.
            if (!tip_less_compressed) {
                L.l1 = 9 / a;
                L.l2 = 10 / a;
                k_sigma = 0.57 - 0.21 * psi + 0.07 * psi * psi;
            } else {
                // With the root more compressed the limits grow faster: a = 0.5 gives 9 / (0.5 *
                // 0.707) = 25.5 for class 1, against 18 with the tip more compressed.
                L.l1 = 9 / (a * std::sqrt(a));
                L.l2 = 10 / (a * std::sqrt(a));
                // EN 1993-1-5 Table 4.2, supported edge more compressed.
                k_sigma = psi >= 0 ? 0.578 / (psi + 0.34) : 1.7 - 5 * psi + 17.1 * psi * psi;
            }
            // 0.43 is what the first formula gives for uniform stress: 0.57 - 0.21 + 0.07. The
            // floor leads to a class-3 limit of at least 21 * 0.656 = 13.8.
            k_sigma = std::max(k_sigma, 0.43);
            L.l3 = 21 * std::sqrt(k_sigma);
            // The first call copies the converted text through "%s", so its own %.2lf placeholders
            // survive in buf. The second call then uses buf as the format and fills in psi and
            // k_sigma.
            std::snprintf(buf, sizeof buf, "%s", "Druck+Biegung (ψ = %.2lf, k╬\\σ╬r = %.2lf)"_cp.c_str());
            char text[160];
            std::snprintf(text, sizeof text, buf, psi, k_sigma);
            L.load_text = text;
        }
        // Only the class-3 limit is replaced; l1 and l2 keep the outstand values. This must stand
        // before the raise below, so that 15 and 11.5 are raised like the other limits.
        if (kind == CT_PART_ANGLE_H_T) L.l3 = 15;
        if (kind == CT_PART_ANGLE_B_H_2T) L.l3 = 11.5;
    } else {
        if (pure) {
            L = {33, 38, 42, ""};
        } else if (std::fabs(a - 0.5) < 0.01) {
            // Pure bending has its own row within 0.01 of a = 0.5. The general formulas below
            // nearly meet it there: 396 / 5.5 = 72, 456 / 5.5 = 82.9 and 62 * 2 * 1 = 124.
            L = {72, 83, 124, "Biegung"};
        } else {
            // The second formula is reached for psi of -1 or less, so the root is taken of a
            // positive number. Since psi is held at -3, this limit ends at 62 * 4 * 1.732 = 429.5.
            L.l3 = psi > -1 ? 126 / (psi + 2) : 62 * (1 - psi) * std::sqrt(-psi);
            // For a = 0.75 class 1 ends at 396 / 8.75 = 45.3; for a = 0.25 it ends at 36 / 0.25 =
            // 144. The smaller the compressed share, the more slender the part may be.
            if (a > 0.5) {
                L.l1 = 396 / (13 * a - 1);
                L.l2 = 456 / (13 * a - 1);
            } else {
                L.l1 = 36 / a;
                L.l2 = 41.5 / a;
            }
            std::snprintf(buf, sizeof buf, "Druck+Biegung (%s = %.2lf)", "ψ"_cp.c_str(), psi);
            L.load_text = buf;
        }
    }
    r.psi = psi;
    // Limit increase for a part below its yield stress (EN 1993-1-1, 5.5.2(9)).
    if (sigma_com_Ed > 0.1 && gamma_M0 > 0.001) {
        // With f_y = 355, sigma_com_Ed = 100 and gamma_M0 = 1 the quotient is 3.55 and its root
        // 1.884, which lifts an internal part's 42 to 79.1. A part stressed to its design strength
        // or beyond gets f of 1 or less and keeps its limit. Classes 1 and 2 are not raised.
        double f = f_y / (sigma_com_Ed * gamma_M0);
        // Tube limits count in epsilon squared, which already varies with 1 / f_y, so the quotient
        // is used without the root.
        if (kind != CT_PART_TUBE) f = std::sqrt(f);
        if (f > 1) {
            r.increased = true;
            r.sigma_com_Ed = sigma_com_Ed;
            r.increase = f;
            // Kept before the multiplication, because the printed line shows the table limit and
            // the factor separately.
            r.l3_pure = L.l3;
            L.l3 *= f;
        }
    }
    r.l1 = L.l1;
    r.l2 = L.l2;
    r.l3 = L.l3;
    r.load_text = L.load_text;
    // The comparisons are strict, so a part exactly on a limit still belongs to the better class:
    // lambda 38 is class 2 for an internal part in pure compression.
    r.cls = lambda > L.l3 ? 4 : lambda > L.l2 ? 3 : lambda > L.l1 ? 2 : 1;
    if (target_class > 0) {
        // Targets of 3 and above are all measured against the class-3 limit, as class 4 has no
        // upper limit. With target 0 this block is skipped and U stays 0, which also suppresses
        // the utilisation in the print-out.
        const double lim = target_class >= 3 ? L.l3 : target_class == 2 ? L.l2 : L.l1;
        r.U = lim > 0 ? Counted_Utilisation(lambda / lim) : 0;
    }
    return r;
}

// The text ends without a line break at every level. Print_Section_Class adds one, while
// Classify_Stiffener continues the same line with its verdict.
void Print_Section_Part_Class(const SECTION_PART_CLASS_RESULT& r, FILE* oli, int level, const char* name) {
    if (!oli || level <= 0 || r.cls <= 0) return;
    const int kind = r.kind, cls = r.cls;
    const double U = r.U, eps = r.eps;
    const bool tube = kind == CT_PART_TUBE;
    const char* pre = OLI_Line_Prefix;
    if (level == 1) {
        Write_OLI_Text(oli, "%s", pre);
        if (name) Write_OLI_Text(oli, "%s: ", name);
        Write_OLI_Text(oli, "Q-Klasse %d", cls);
        if (U > 0.001) Write_OLI_Text(oli, ",  Ausnutzung %s = %.3lf", "U╬\\c/t╬r"_cp.c_str(), U);
        return;
    }
    if (name) Write_OLI_Text(oli, "%s%s\n%s  ", pre, name, pre);
    else Write_OLI_Text(oli, "%s", pre);
    Write_OLI_Text(oli, "Q-Klasse %d für"_cp, cls);
    if ((kind == 0 || kind == 1 || kind == 4) && std::fabs(r.a - 1) >= 0.01)
        Write_OLI_Text(oli, " %s = %.3lf, ", "α"_cp.c_str(), r.a_val);
    Write_OLI_Text(oli, " c/t = %.2lf", r.c_t);
    if (kind == CT_PART_ANGLE_H_T) {
        Write_OLI_Text(oli, "%s", " (knickstabähnl. Verhalten)"_cp.c_str());
    } else if (tube) {
        Write_OLI_Text(oli, " (runder Hohlquerschnitt)");
    } else {
        Write_OLI_Text(oli, " (%s gestützt"_cp, kind == CT_PART_INTERNAL ? "beidseitig" : "einseitig");
        if (!r.pure) Write_OLI_Text(oli, ", %s", r.load_text.c_str());
        Write_OLI_Text(oli, ")");
    }
    // The limit shown is that of the class reached: lambda 35 with limits 33, 38, 42 is class 2
    // and is shown against 38. Class 4 is shown against the class-3 limit it exceeds, so the sign
    // turns to ">".
    const double lim_shown = cls >= 3 ? r.l3 : cls == 2 ? r.l2 : r.l1;
    // Multiplying a limit by this turns it back into a plain c/t value that can be compared with
    // the ratio printed before it.
    const double e_pow = tube ? eps * eps : eps;
    const char* e_text = tube ? "ε²"_cp.c_str() : "ε"_cp.c_str();
    Write_OLI_Text(oli, " %s %.2lf%s%s", LE(r.lambda, lim_shown), lim_shown, OLI_Multiply_Dot, e_text);
    Write_OLI_Text(oli, " = %.2lf", lim_shown * e_pow);
    // The raise is spelled out just for target class 3, where the utilisation uses the raised
    // limit. Its line already gives max c/t, so the utilisation line below then leaves it out.
    const bool increase_printed = r.target_class == 3 && r.increased;
    if (increase_printed) {
        char line[300];
        std::snprintf(line, sizeof line,
                      "%s = %.2lf N/mm²:  max c/t = %.2f%s%.2lf%s%s%s = %.2lf%s%s = %.2lf"_cp.c_str(),
                      "σ╬\\com,Ed╬r"_cp.c_str(), r.sigma_com_Ed, r.increase, OLI_Multiply_Dot, r.l3_pure,
                      OLI_Multiply_Dot, e_text, "", r.l3, OLI_Multiply_Dot, "ε"_cp.c_str(), r.l3 * e_pow);
        Write_OLI_Text(oli, "\n%s  %s", pre, line);
    }
    // This threshold also protects the division by U below.
    if (U > 0.001) {
        Write_OLI_Text(oli, "\n%s  Ausnutzung %s = (c/t) / (max c/t) = %.3lf", pre, "U╬\\c/t╬r"_cp.c_str(), U);
        if (!increase_printed) {
            // max c/t as multiple of epsilon and as the ratio itself.
            const double max_ct = r.c_t / U;
            Write_OLI_Text(oli, ",  max c/t = %.2lf%s%s = %.2lf", max_ct / e_pow, OLI_Multiply_Dot, e_text, max_ct);
        }
    }
}

// The calculation is finished before anything is printed, so class and utilisation are the same
// with or without a file.
int Classify_Section_Part(int kind, int target_class, double* U_ct, double c_t, double f_y, double E, double alpha,
                          double sigma_com_Ed, double gamma_M0, FILE* oli, int level, const char* name) {
    const SECTION_PART_CLASS_RESULT r =
        Compute_Section_Part_Class(kind, target_class, c_t, f_y, E, alpha, sigma_com_Ed, gamma_M0);
    if (U_ct) *U_ct = r.U;
    Print_Section_Part_Class(r, oli, level, name);
    return r.cls;
}

namespace {

// The part stresses of these forces come from bending, found elastically (their note line).
bool Alpha_Found_Elastically(const STEEL_PROFILE* p, double N, double M_y, double M_z) {
    if (!p) return false;
    if (std::fabs(N) < 0.1 && std::fabs(M_y) < 0.1 && std::fabs(M_z) < 0.1) return false;
    const int type = p->type;
    const bool bending = std::fabs(M_y) >= 0.1 || std::fabs(M_z) >= 0.1;
    // Without bending the stress is uniform and no note is needed. Round bars and tubes take their
    // stresses from the resultant moment, and Z and trapezoidal profiles get none in
    // Calc_Section_Part_Stresses, so the note is left out for them too.
    return bending && type != PROFILE_RUNDSTAHL && type != PROFILE_ROHR && type != PROFILE_Z && type != PROFILE_TRAPEZ;
}

void Write_Alpha_Note(FILE* oli) {
    Write_OLI_Text(oli, "%sDer Beiwert %s wird elastisch ermittelt.\n", OLI_Line_Prefix, "α"_cp.c_str());
}

}  // namespace

// Each slot is a pair in out: alpha at an even index, its stress at the odd index after it. The
// section is treated by type: the stress at both ends of each part comes from one linear stress
// field, and Part_Alpha turns the two values into alpha and sigma. Slots that a type does not have
// stay 0 under bending.
void Calc_Section_Part_Stresses(const STEEL_PROFILE* p, double N, double M_y, double M_z, double* alpha_1,
                                double* sigma_1, double* alpha_2, double* sigma_2, double* alpha_3, double* sigma_3,
                                FILE* oli) {
    // Null pointers are redirected to scratch values, so the code below can write every output
    // without testing it.
    double dummy[6];
    double* out[6] = {alpha_1 ? alpha_1 : &dummy[0], sigma_1 ? sigma_1 : &dummy[1], alpha_2 ? alpha_2 : &dummy[2],
                      sigma_2 ? sigma_2 : &dummy[3], alpha_3 ? alpha_3 : &dummy[4], sigma_3 ? sigma_3 : &dummy[5]};
    // Clearing comes before the first return, so an early exit reports no compression instead of
    // leaving old values.
    for (double* o : out) *o = 0;
    if (!p) return;
    if (std::fabs(N) < 0.1 && std::fabs(M_y) < 0.1 && std::fabs(M_z) < 0.1) return;
    const int type = p->type;
    const bool bending = std::fabs(M_y) >= 0.1 || std::fabs(M_z) >= 0.1;
    if (oli && Alpha_Found_Elastically(p, N, M_y, M_z)) Write_Alpha_Note(oli);
    const double A = p->A;
    // The determinant of the section's second moments. It divides the bending stresses below, and
    // 0 or less would make them meaningless, which the test after the pure-force case catches.
    const double D = p->I_y * p->I_z - p->I_yz * p->I_yz;
    const double sN = A > 0.001 ? N / A : 0;
    // Under pure axial force all three slots get the same answer, including slots the type does
    // not have: compression gives 1000 with the stress, tension gives 0 for both.
    const auto set_uniform = [&](double s) {
        for (int i = 0; i < 3; ++i) {
            *out[2 * i] = s > 0 ? 1000 : 0;
            *out[2 * i + 1] = s > 0 ? s : 0;
        }
    };
    // This stands before the axial case, so these types report 0 even under plain compression.
    // Compute_Section_Class gives the Z parts a fixed alpha of its own.
    if (type == PROFILE_Z || type == PROFILE_TRAPEZ) return;
    if (!bending) {
        set_uniform(sN);
        return;
    }
    if (D <= 0) {
        // No usable stiffness: uniform compression without limit increase, else none.
        for (int i = 0; i < 3; ++i) *out[2 * i] = N > 0 ? 1000 : 0;
        return;
    }
    if (type == PROFILE_RUNDSTAHL || type == PROFILE_ROHR) {
        // A round section has the same stiffness about every axis, so both moments combine to one
        // resultant acting at the radius h / 2. The two ends of the "part" are the opposite
        // extreme fibres.
        const double sM = p->I_y > 0 ? std::hypot(M_y, M_z) * (p->h / 2) / p->I_y : 0;
        Part_Alpha(sN + sM, sN - sM, false, out[4], out[5]);
        return;
    }
    // At y = c and z = zs both bending terms vanish and the stress is sN alone, so these are the
    // centroid's coordinates in the system used for the part ends.
    const double c = -p->y_s, zs = p->z_s;
    // Compression positive; positive M_y compresses the bottom (larger z), positive M_z the
    // fibres of larger y.
    const auto sigma = [&](double y, double z) {
        const double zp = z - zs, yp = y - c;
        // Bending with the product moment I_yz, needed for angles, whose main axes are inclined.
        // With I_yz = 0 it reduces to sN + M_y * zp / I_y + M_z * yp / I_z.
        return sN + (M_y * p->I_z + M_z * p->I_yz) * zp / D + (M_z * p->I_y + M_y * p->I_yz) * yp / D;
    };
    double s_o, s_u, s_3;
    Get_Profile_Fillet_Sizes(p, &s_o, &s_u, &s_3);
    const double h = p->h, tw = p->t_w, to = p->t_fo, tu = p->t_fu;
    // Outstand flange centred on the axis y = c: the more compressed side governs.
    const auto flange_outstand = [&](double z, double b, double cf, double* al, double* sg) {
        double a1, s1, a2, s2;
        // The root comes first and the free tip second, as Part_Alpha expects. With b = 200 and cf
        // = 80 the left side runs from c - 20 to c - 100, and the next call mirrors it.
        Part_Alpha(sigma(c - b / 2 + cf, z), sigma(c - b / 2, z), true, &a1, &s1);
        Part_Alpha(sigma(c + b / 2 - cf, z), sigma(c + b / 2, z), true, &a2, &s2);
        if (s2 > s1) {
            a1 = a2;
            s1 = s2;
        }
        *al = a1;
        *sg = s1;
    };
    if (Is_I_Family_Type(type)) {
        flange_outstand(to / 2, p->b_fo, p->c_fo, out[0], out[1]);
        flange_outstand(h - tu / 2, p->b_fu, p->c_fu, out[2], out[3]);
        Part_Alpha(sigma(c, to + s_o), sigma(c, h - tu - s_u), false, out[4], out[5]);
    } else if (type == PROFILE_L) {
        // The leg of width b_fo lies at the large-z end, so the upright leg has its root at h - to
        // - s_o and its free tip at z = 0.
        Part_Alpha(sigma(p->b_fo - p->c_fo, h - to / 2), sigma(p->b_fo, h - to / 2), true, out[0], out[1]);
        Part_Alpha(sigma(tw / 2, h - to - s_o), sigma(tw / 2, 0), true, out[4], out[5]);
    } else if (type == PROFILE_C || type == PROFILE_U) {
        Part_Alpha(sigma(p->b_fo - p->c_fo, to / 2), sigma(p->b_fo, to / 2), true, out[0], out[1]);
        // The channel's flanges are alike: the web runs between both flanges and fillets.
        Part_Alpha(sigma(tw / 2, to + s_o), sigma(tw / 2, h - to - s_o), false, out[4], out[5]);
    } else if (type == PROFILE_T || type == PROFILE_HALF_I) {
        flange_outstand(to / 2, p->b_fo, p->c_fo, out[0], out[1]);
        Part_Alpha(sigma(c, to + s_o), sigma(c, h - tu), true, out[4], out[5]);
    } else if (type == PROFILE_RECHTECK || type == PROFILE_HOHLKASTEN) {
        const double r2 = type == PROFILE_RECHTECK ? p->r_2 : 0;
        const double half_o = p->c_fo / 2, half_u = p->c_fu / 2;
        Part_Alpha(sigma(c - half_o, to / 2), sigma(c + half_o, to / 2), false, out[0], out[1]);
        Part_Alpha(sigma(c - half_u, h - tu / 2), sigma(c + half_u, h - tu / 2), false, out[2], out[3]);
        // Both webs, each along its own middle line from the top plate (b_fo/2 - t_w/2 off
        // the axis) to the bottom plate (b_fu/2 - t_w/2), which is inclined when the plates
        // differ; the more compressed web governs.
        const double z_top = to, z_bottom = h - tu;
        // For b_fo = 300, b_fu = 200 and t_w = 10 the web runs from 145 to 95 off the axis, and
        // y_web gives 120 at half height. A web without height keeps the top value, which avoids
        // dividing by zero.
        const double y_top = p->b_fo / 2 - tw / 2, y_bottom = p->b_fu / 2 - tw / 2;
        const auto y_web = [&](double z) {
            return z_bottom - z_top > 0 ? y_top + (y_bottom - y_top) * (z - z_top) / (z_bottom - z_top) : y_top;
        };
        const double z_1 = to + r2, z_2 = h - tu - r2;
        double a1, s1, a2, s2;
        Part_Alpha(sigma(c - y_web(z_1), z_1), sigma(c - y_web(z_2), z_2), false, &a1, &s1);
        Part_Alpha(sigma(c + y_web(z_1), z_1), sigma(c + y_web(z_2), z_2), false, &a2, &s2);
        if (s2 > s1) {
            a1 = a2;
            s1 = s2;
        }
        *out[4] = a1;
        *out[5] = s1;
    } else if (type == PROFILE_FLACHSTAHL) {
        Part_Alpha(sigma(c, to), sigma(c, h - tu), false, out[4], out[5]);
    }
}

// The stage records how far the work got, and Print_Section_Class chooses its text by it.
// section_class starts at -1 and is set to 0 or more once the type is known and handled.
SECTION_CLASS_RESULT Compute_Section_Class(const STEEL_PROFILE* p, double N, double M_y, double M_z, double gamma_M0,
                                           int no_increase, int use_material_E, int target_class, const char* text) {
    SECTION_CLASS_RESULT r;
    r.target_class = target_class;
    if (!p) return r;
    // Tension or no axial force together with no moments leaves nothing compressed, so no class is
    // needed. Tension with a moment goes on, since bending can still compress a part.
    if ((N <= 0.01 && std::fabs(M_y) <= 0.0001 && std::fabs(M_z) <= 0.0001) || p->mode == PROFILE_MODE_XAMO) {
        r.stage = SECTION_CLASS_STAGE::no_forces;
        r.section_class = 0;
        return r;
    }
    r.text = text ? text : "";
    r.type = p->type;
    const double E = use_material_E ? p->material.E : 210000.0;
    const double f_y = p->material.fy;
    // A gamma_M0 of 0 fails the test in Compute_Section_Part_Class that allows the raise, so this
    // switches it off for every part.
    if (no_increase) gamma_M0 = 0;
    r.eps = Calc_Epsilon(f_y, E, nullptr);
    // Set ahead of the type test, so an unknown type returns with -1 and still prints its heading.
    r.stage = SECTION_CLASS_STAGE::heading_only;
    if (p->type <= PROFILE_DEFAULT || p->type >= PROFILE_TYPE_COUNT) return r;
    r.alpha_elastic = Alpha_Found_Elastically(p, N, M_y, M_z);
    double al[3], sg[3];
    // No file is passed, because the note on alpha is kept in alpha_elastic and written later by
    // Print_Section_Class, below the heading.
    Calc_Section_Part_Stresses(p, N, M_y, M_z, &al[0], &sg[0], &al[1], &sg[1], &al[2], &sg[2], nullptr);
    // slot names the class output the part feeds: 1, 2 or 3, while 0 feeds none but still counts
    // for the whole section.
    struct Part {
        const char* name;
        int kind;
        double c_t;
        int slot;
        double alpha;
        double sigma;
    };
    std::vector<Part> parts;
    // A missing thickness gives ratio 0, which Compute_Section_Part_Class returns as not
    // classified instead of dividing by zero.
    const auto ratio = [](double c, double t) { return t > 0.001 ? c / t : 0.0; };
    const int type = p->type;
    if (type == PROFILE_FLACHSTAHL) {
        parts.push_back({nullptr, 0, ratio(p->h, p->t_w), 3, al[2], sg[2]});
    } else if (type == PROFILE_RUNDSTAHL) {
        r.stage = SECTION_CLASS_STAGE::round_bar;
        r.class_3 = 1;
        r.section_class = 1;
        return r;
    } else if (type == PROFILE_L) {
        const double a1 = al[0] >= 1000 ? 1 : std::fabs(al[0]), a3 = al[2] >= 1000 ? 1 : std::fabs(al[2]);
        // Uniformly compressed legs are checked by the two angle criteria, otherwise each leg is
        // checked as an outstand. Both criteria have to hold: with h/t = b/t = 12.5 and epsilon 1
        // the first passes (12.5 against 15) but the second fails (12.5 against 11.5), so the
        // section is class 4 unless the limit is raised.
        if (std::fabs(a1 - 1) < 0.01 && std::fabs(a3 - 1) < 0.01) {
            const double ht = ratio(p->h, p->t_w), bt = ratio(p->b_fo, p->t_fo);
            parts.push_back({"Bedingung 1", 3, std::max(ht, bt), 1, 1000, sg[0]});
            parts.push_back({"Bedingung 2", 4, (ht + bt) / 2, 3, 1000, sg[2]});
        } else {
            parts.push_back({"Schenkel 2", 1, ratio(p->c_fo, p->t_fo), 1, al[0], sg[0]});
            parts.push_back({"Schenkel 1", 1, ratio(p->d_w, p->t_w), 3, al[2], sg[2]});
        }
    } else if (Is_I_Family_Type(type)) {
        parts.push_back({"Flansch oben", 1, ratio(p->c_fo, p->t_fo), 1, al[0], sg[0]});
        parts.push_back({"Flansch unten", 1, ratio(p->c_fu, p->t_fu), 2, al[1], sg[1]});
        parts.push_back({"Steg", 0, ratio(p->d_w, p->t_w), 3, al[2], sg[2]});
    } else if (type == PROFILE_C || type == PROFILE_U) {
        parts.push_back({"Flansche", 1, ratio(p->c_fo, p->t_w), 1, al[0], sg[0]});
        parts.push_back({"Steg", 0, ratio(p->d_w, p->t_w), 3, al[2], sg[2]});
    } else if (type == PROFILE_RECHTECK) {
        parts.push_back({"Flansch oben", 0, ratio(p->c_fo, p->t_fo), 1, al[0], sg[0]});
        parts.push_back({"Flansch unten", 0, ratio(p->c_fu, p->t_fu), 2, al[1], sg[1]});
        parts.push_back({"Stege", 0, ratio(p->d_w, p->t_w), 3, al[2], sg[2]});
    } else if (type == PROFILE_ROHR) {
        parts.push_back({nullptr, 2, ratio(p->h, p->t_w), 3, al[2], sg[2]});
    } else if (type == PROFILE_T || type == PROFILE_HALF_I) {
        parts.push_back({"Flansch", 1, ratio(p->c_fo, p->t_fo), 1, al[0], sg[0]});
        parts.push_back({"Steg", 1, ratio(p->d_w, p->t_w), 3, al[2], sg[2]});
    } else if (type == PROFILE_Z) {
        // No stresses are found for this type, so its parts are taken as uniformly compressed
        // whatever the forces. The stress of 0 keeps the class-3 limit from being raised.
        parts.push_back({"Flansche", 1, ratio(p->c_fo, p->t_fo), 1, 1000, 0});
        parts.push_back({"Steg", 0, ratio(p->d_w, p->t_w), 3, 1000, 0});
    } else if (type == PROFILE_HOHLKASTEN) {
        parts.push_back({"Flansch oben", 0, ratio(p->c_fo, p->t_fo), 1, al[0], sg[0]});
        // The projecting plate edge is checked when its plate is compressed, on the assumption of
        // uniform compression with the plate's governing stress. Slot 0 keeps it out of class_1,
        // though it can still decide the section's class.
        if (al[0] != 0) parts.push_back({"Überstand oben", 1, ratio(p->b_uo, p->t_fo), 0, 1000, sg[0]});
        parts.push_back({"Flansch unten", 0, ratio(p->c_fu, p->t_fu), 2, al[1], sg[1]});
        if (al[1] != 0) parts.push_back({"Überstand unten", 1, ratio(p->b_uu, p->t_fu), 0, 1000, sg[1]});
        parts.push_back({"Stege", 0, ratio(p->d_w, p->t_w), 3, al[2], sg[2]});
    } else if (type == PROFILE_TRAPEZ) {
        r.stage = SECTION_CLASS_STAGE::not_classified;
        r.section_class = 0;
        return r;
    }
    r.stage = SECTION_CLASS_STAGE::classified;
    r.section_class = 0;
    for (const Part& part : parts) {
        if (part.alpha == 0) continue;
        SECTION_CLASS_RESULT::PART entry;
        entry.named = part.name != nullptr;
        if (part.name) entry.name = textbytes::Utf8_To_Cp(part.name);
        entry.part =
            Compute_Section_Part_Class(part.kind, target_class, part.c_t, f_y, E, part.alpha, part.sigma, gamma_M0);
        const int c = entry.part.cls;
        r.any_part = r.any_part || c > 0;
        int* slot = part.slot == 1 ? &r.class_1 : part.slot == 2 ? &r.class_2 : part.slot == 3 ? &r.class_3 : nullptr;
        if (slot) *slot = std::max(*slot, c);
        // The worst part decides the class and, separately, the largest utilisation is kept. If no
        // part is compressed, the class remains 0.
        r.section_class = std::max(r.section_class, c);
        r.U_ct = std::max(r.U_ct, entry.part.U);
        r.parts.push_back(std::move(entry));
    }
    return r;
}

void Print_Section_Class(const SECTION_CLASS_RESULT& r, FILE* oli, int level) {
    if (!oli || r.stage == SECTION_CLASS_STAGE::no_profile || r.stage == SECTION_CLASS_STAGE::no_forces) return;
    const char* pre = OLI_Line_Prefix;
    const int target_class = r.target_class;
    if (level >= 2) {
        Write_OLI_Text(oli, "%sQuerschnittsklasse%s (%s = %.2lf)", pre, r.text.c_str(), "ε"_cp.c_str(), r.eps);
        if (target_class > 0) Write_OLI_Text(oli, ",  c/t-Ausnutzung bzgl. Q-Klasse %d", target_class);
        Write_OLI_Text(oli, ": ");
        // A round bar has no part lines, so its heading stays open and "Q-Klasse 1" follows on the
        // same line.
        if (r.type != PROFILE_RUNDSTAHL) Write_OLI_Text(oli, "\n");
    } else if (level == 1 && target_class > 0) {
        Write_OLI_Text(oli, "%s%sc/t-Ausnutzung bzgl. Q-Klasse %d\n", pre, "╬S"_cp.c_str(), target_class);
    }
    if (r.stage == SECTION_CLASS_STAGE::heading_only) return;
    if (r.alpha_elastic && level >= 2) Write_Alpha_Note(oli);
    if (r.stage == SECTION_CLASS_STAGE::round_bar) {
        if (level >= 1) Write_OLI_Text(oli, "Q-Klasse 1\n");
        return;
    }
    if (r.stage == SECTION_CLASS_STAGE::not_classified) return;
    for (const SECTION_CLASS_RESULT::PART& entry : r.parts) {
        Print_Section_Part_Class(entry.part, oli, level, entry.named ? entry.name.c_str() : nullptr);
        // The condition matches the one in Print_Section_Part_Class, so a part that wrote nothing
        // leaves no blank line.
        if (level >= 1 && entry.part.cls > 0) Write_OLI_Text(oli, "\n");
    }
    // A part without compression has no c/t limit and writes no line; when no part has one, the
    // heading above still gets its answer instead of standing alone.
    if (level >= 1 && !r.any_part)
        Write_OLI_Text(oli, "%skeine gedrückten Querschnittsteile: c/t-Verhältnis nicht maßgebend\n"_cp, pre);
    // Flat bars and tubes have a single part whose line already gives the section's result, so a
    // total would repeat it. At level 0 nothing is printed for them.
    if (r.type != PROFILE_FLACHSTAHL && r.type != PROFILE_ROHR) {
        const double U_max = r.U_ct;
        const int cls = r.section_class;
        const char* sign = LE(U_max, 1.0);
        const char* mark = check_print::Utilisation_Mark(U_max);
        if (level >= 1) {
            Write_OLI_Text(oli, "%sGesamt: Q-Klasse %d", pre, cls);
            if (U_max > 0.001)
                Write_OLI_Text(oli, ",  c/t-Ausnutzung %s = %.3lf  %s  1  %s%s", "U╬\\c/t╬r"_cp.c_str(), U_max, sign,
                               mark, "╬r"_cp.c_str());
        } else {
            Write_OLI_Text(oli, "%sQ-Klasse %d", pre, cls);
            if (U_max > 0.001)
                Write_OLI_Text(oli, ",  %s = %.3lf  %s  1  %s%s", "U╬\\c/t╬r"_cp.c_str(), U_max, sign, mark,
                               "╬r"_cp.c_str());
        }
        Write_OLI_Text(oli, "\n");
    }
}

int Calc_Section_Class(const STEEL_PROFILE* p, double N, double M_y, double M_z, double gamma_M0, int no_increase,
                       int use_material_E, int* class_1, int* class_2, int* class_3, int target_class, double* U_ct,
                       FILE* oli, int level, const char* text) {
    const SECTION_CLASS_RESULT r =
        Compute_Section_Class(p, N, M_y, M_z, gamma_M0, no_increase, use_material_E, target_class, text);
    if (class_1) *class_1 = r.class_1;
    if (class_2) *class_2 = r.class_2;
    if (class_3) *class_3 = r.class_3;
    if (U_ct) *U_ct = r.U_ct;
    Print_Section_Class(r, oli, level);
    return r.section_class;
}

int Classify_Section_Part_Short(int kind, double c, double t, double f_y, double N, double gamma_M0, FILE* oli,
                                int level) {
    // The thickness divides here and the area c * t divides the force below, so both must be clear
    // of zero before going on.
    if (c < 0.001 || t < 0.001) return 0;
    const double eps = Calc_Epsilon(f_y, 210000.0, nullptr);
    if (eps <= 0 || (c / t) / eps < 0.001) return 0;
    // A plate part under uniform compression N: the pure-compression limits of its kind,
    // raised by sigma_com,Ed = N / (c t) below the yield stress.
    return Classify_Section_Part(kind, 0, nullptr, c / t, f_y, 210000.0, 1000.0, N / (c * t), gamma_M0, oli, level,
                                 nullptr);
}

// The return value is a flag for class 4, not the class itself, unlike that of
// Classify_Section_Part_Short. Level 1 keeps condition, class and verdict on one line; higher
// levels put the comparison on the next.
int Classify_Stiffener(double c, double t, double f_y, int /*unused_1*/, int /*unused_2*/, double N, double gamma_M0,
                       FILE* oli, int level) {
    const char* pre = OLI_Line_Prefix;
    if (oli && level > 0) {
        Write_OLI_Text(oli, "%sVoraussetzung: Steifen nicht beulgefährdet:"_cp, pre);
        if (level == 1) Write_OLI_Text(oli, "  ");
        else Write_OLI_Text(oli, "\n%s", pre);
    }
    if (c < 0.001 || t < 0.001) {
        // Nothing to buckle: class 0, reported as meeting class 3.
        if (oli && level == 1) Write_OLI_Text(oli, " %s %d  %s\n", "≤"_cp.c_str(), 3, Get_Verdict_Mark_Ok());
        return 0;
    }
    // alpha 1.0 falls under the pure-compression tolerance and gives the limits 9, 10 and 14.
    // Target class 0 means no utilisation is calculated or printed, as the verdict below rests on
    // the class alone.
    const int cls = Classify_Section_Part(CT_PART_OUTSTAND, 0, nullptr, c / t, f_y, 210000.0, 1.0, N / (c * t),
                                          gamma_M0, oli, level, nullptr);
    if (oli) {
        if (level == 0) Write_OLI_Text(oli, "%sQ-Klasse der Steifen %d", pre, cls);
        if (cls == 4) {
            Write_OLI_Text(oli, " %s%s%s ", Get_Colour_Mark_Red(), "╬H>╬r"_cp.c_str(), Get_Colour_Mark_Reset());
            Write_OLI_Text(oli, "%d", 3);
            Write_OLI_Text(oli, "  %s", Get_Verdict_Mark_Not_Ok());
        } else if (level > 0) {
            // At level 0 a stiffener that meets class 3 gets just its class, without comparison or
            // mark; a class 4 is marked at every level.
            Write_OLI_Text(oli, " %s %d", "≤"_cp.c_str(), 3);
            Write_OLI_Text(oli, "  %s", Get_Verdict_Mark_Ok());
        }
        Write_OLI_Text(oli, "\n");
    }
    return cls == 4 ? 1 : 0;
}
