// Node results and print-out of the plastic limit state of thin-walled sections.
#include "vemoextr/plo_print.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/textbytes.h"
#include "vemoextr/dwqb_hooks.h"
#include "vemoextr/xmasque_integ.h"

namespace {

// Extremes of strain and of the three stresses over a set of nodes.
struct Extremes {
    // Tells an empty set from one with values, so the initial zeros do not act as extremes:
    // stresses 20 and 23 give a minimum of 20, not 0.
    bool any = false;
    double e_min = 0, e_max = 0;
    double s_min[3] = {0, 0, 0}, s_max[3] = {0, 0, 0};
    // The first node sets minimum and maximum together, later ones widen the range. The three
    // stresses are tracked independently, so their extremes may come from different nodes. Index 0
    // is the normal stress, 1 the shear stress, 2 the equivalent stress.
    void Add(double e, const double* s) {
        if (!any) {
            any = true;
            e_min = e_max = e;
            for (int i = 0; i < 3; ++i) s_min[i] = s_max[i] = s[i];
            return;
        }
        e_min = std::min(e_min, e);
        e_max = std::max(e_max, e);
        for (int i = 0; i < 3; ++i) {
            s_min[i] = std::min(s_min[i], s[i]);
            s_max[i] = std::max(s_max[i], s[i]);
        }
    }
    // An empty set writes zeros. Each output may be null on its own; smin and smax must otherwise
    // have room for three values.
    void Write(double* emin, double* emax, double* smin, double* smax) const {
        if (emin != nullptr) *emin = e_min;
        if (emax != nullptr) *emax = e_max;
        for (int i = 0; i < 3; ++i) {
            if (smin != nullptr) smin[i] = s_min[i];
            if (smax != nullptr) smax[i] = s_max[i];
        }
    }
};

void Zero(double* emin, double* emax, double* smin, double* smax) { Extremes{}.Write(emin, emax, smin, smax); }

// Extremes over the nodes that 'select' accepts.
template <class Select>
int Node_Extremes(const DWQB_OUTLINE_TRIANGULATION* tri, const PLO_RESULT* result, const PLO_LINE_RESULTS* lines,
                  Select select, double* emin, double* emax, double* smin, double* smax) {
    // Done before the argument checks, so the outputs are defined on the failure returns too.
    Zero(emin, emax, smin, smax);
    if (tri == nullptr || result == nullptr || lines == nullptr) return 0;
    if (tri->node_count > 0 && tri->nodes == nullptr) return 0;
    Extremes x;
    int ok = 1;
    for (int i = 0; i < tri->node_count; ++i) {
        const DWQB_TRIANGULATION_NODE& n = tri->nodes[i];
        // When no node is accepted, the result is zeros with return value 1; a caller cannot tell
        // an unknown line from an unstressed one by the return value.
        if (!select(n)) continue;
        double e = 0.0, s[3] = {0, 0, 0};
        if (!Get_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(&n, result, lines, &e, s)) {
            std::printf("Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result\n");
            // A failing node makes the return value 0, but the loop goes on, and the extremes of
            // the remaining nodes are still written.
            ok = 0;
            continue;
        }
        x.Add(e, s);
    }
    x.Write(emin, emax, smin, smax);
    return ok;
}

constexpr int kWeldSeam = 1;

// Factor of the line shear stresses shown with the limit plane. Normally the shear factor of the
// limit state. Shear below the no-shear threshold leaves f_tau at the unbounded 100 / tolerance,
// which would turn a vanishing tau into one of the order of f_y / sqrt(3): then the shear is
// shown at the load level of the plane, f_sigma (none when there are no normal stresses either).
double Shear_Factor(const PLO_RESULT& r) {
    // With the tolerance 0.001 the unbounded factor is 100 / 0.001 = 100000; a leftover tau of
    // 0.0001 kN/cm² would then appear as 10 kN/cm², or 100 MN/m² in the print-out.
    if (!(r.flags & PLO_NO_SHEAR)) return r.f_tau;
    return (r.flags & PLO_NO_NORMAL) ? 0.0 : r.f_sigma;
}

}  // namespace

// Strain and normal stress come from the limit plane and the law of the given mask group, the
// shear stress from the line result of the node's wall line. The shear stress is thus one value
// per line, while the normal stress varies from node to node.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(const DWQB_TRIANGULATION_NODE* node, MASK* mask,
                                                    const MASK_GROUP* group, const PLO_RESULT* result,
                                                    const PLO_LINE_RESULTS* lines, double* strain, double* stress) {
    if (strain != nullptr) *strain = 0.0;
    if (stress != nullptr) stress[0] = stress[1] = stress[2] = 0.0;
    if (node == nullptr || mask == nullptr || group == nullptr || result == nullptr || lines == nullptr) return 0;
    // Works on a copy, since the warping part may be dropped below and the caller's result must
    // keep it.
    STRAIN_PLANE_POLAR plane = result->plane;
    if (result->flags & PLO_NO_WARPING_EQUILIBRIUM) plane.w = 0.0;
    double e = 0.0, s = 0.0;
    // Node coordinates are in cm, the mask works in m.
    if (!Calc_Mask_Group_Point_Result(group, &plane, 0.01 * node->y, 0.01 * node->z, &e, &s)) return 0;
    const double sigma = 0.0001 * s;  // kN/m² to kN/cm²
    const PLO_LINE_RESULT* lr = Find_PLO_Line_Result(lines, node->line_number);
    // A line without an entry in the results counts as free of shear and does not make the node
    // fail.
    const double tau = lr != nullptr ? Shear_Factor(*result) * lr->forces.tau : 0.0;
    if (strain != nullptr) *strain = e;
    if (stress != nullptr) {
        stress[0] = sigma;
        stress[1] = tau;
        // Von Mises equivalent stress: sigma = 20 and tau = 5 kN/cm² give sqrt(400 + 75) = 21.79
        // kN/cm².
        stress[2] = std::sqrt(sigma * sigma + 3.0 * tau * tau);
    }
    return 1;
}

// Looks up the group of the node's wall line in the current PLO mask and evaluates there. The laws
// in that mask must still be those of the given result, so call this before another calculation or
// reduction changes the mask.
int Get_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(const DWQB_TRIANGULATION_NODE* node, const PLO_RESULT* result,
                                                   const PLO_LINE_RESULTS* lines, double* strain, double* stress) {
    MASK* mask = Get_Current_DWQB_PLO_Mask();
    const MASK_GROUP* group = node != nullptr ? Find_DWQB_Mask_Line_Group(mask, node->line_number) : nullptr;
    if (mask == nullptr || group == nullptr) {
        if (strain != nullptr) *strain = 0.0;
        if (stress != nullptr) stress[0] = stress[1] = stress[2] = 0.0;
        return 0;
    }
    return Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(node, mask, group, result, lines, strain, stress);
}

// Extremes over the whole outline. A single node that cannot be evaluated makes the return value
// 0.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(const DWQB_OUTLINE_TRIANGULATION* triangulation,
                                                           const PLO_RESULT* result, const PLO_LINE_RESULTS* lines,
                                                           double* strain_min, double* strain_max, double* stress_min,
                                                           double* stress_max) {
    return Node_Extremes(
        triangulation, result, lines, [](const DWQB_TRIANGULATION_NODE&) { return true; }, strain_min, strain_max,
        stress_min, stress_max);
}

// Selects by the external line number, the same number that finds the mask group and the line
// result. Nodes of different rows that share a number are taken together.
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(const DWQB_OUTLINE_TRIANGULATION* triangulation,
                                                              int line_number, const PLO_RESULT* result,
                                                              const PLO_LINE_RESULTS* lines, double* strain_min,
                                                              double* strain_max, double* stress_min,
                                                              double* stress_max) {
    return Node_Extremes(
        triangulation, result, lines,
        [line_number](const DWQB_TRIANGULATION_NODE& n) { return n.line_number == line_number; }, strain_min,
        strain_max, stress_min, stress_max);
}

// Selects by the row stored in the node instead of the line number, which keeps lines with equal
// numbers apart.
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_PLO_Result_MinMax(const DWQB_OUTLINE_TRIANGULATION* triangulation,
                                                           int line_row, const PLO_RESULT* result,
                                                           const PLO_LINE_RESULTS* lines, double* strain_min,
                                                           double* strain_max, double* stress_min, double* stress_max) {
    return Node_Extremes(
        triangulation, result, lines, [line_row](const DWQB_TRIANGULATION_NODE& n) { return n.line_row == line_row; },
        strain_min, strain_max, stress_min, stress_max);
}

// Prints in two stages: the limit plane and stresses when PLO_COMPUTED is set, then load factors
// and utilisation when PLO_VALID is set. Returns 0 only for a missing file or result; failures in
// the node evaluation appear as text in the output and still return 1. Null forces count as a
// bimoment of 0, and null lines leave out the stress part.
int Print_DWQB_PLO(FILE* file, int unused, const char* prefix, const MEMBER_FORCES* forces, const PLO_RESULT* result,
                   const PLO_LINE_RESULTS* lines) {
    (void)unused;
    if (file == nullptr || result == nullptr) return 0;
    const char* px = prefix != nullptr ? prefix : "";
    const char* sigma = "σ"_cp;
    const char* tau = "τ"_cp;
    const char* epsilon = "ε"_cp;
    const char* twist = "╩"_cp;
    const char* per_mille = "‰"_cp;
    const char* angle = "α"_cp;
    const char* delta = "Δ"_cp;
    const int fl = result->flags;
    if (fl & PLO_COMPUTED) {
        if (!(fl & PLO_NO_NORMAL)) {
            std::fprintf(file, "%sNulllinie der Grenzdehnungen (plast.):"_cp, px);
            // The angle is stored in radians and shown in degrees: 0.5 rad prints as 28.648.
            std::fprintf(file, "  y╬\\0╬r = %.2f cm, z╬\\0╬r = %.2f cm, %s = %.3f °\n"_cp, result->nl_y, result->nl_z,
                         angle, result->nl_angle * (180.0 / std::numbers::pi));
        }
        if (!(fl & PLO_NO_WARPING_EQUILIBRIUM)) {
            std::fprintf(file, "%sVerdrillungsableitung des Grenzzustands (plast.):"_cp, px);
            // The plane belongs to the mask, which works in m; 1 m² is 10000 cm², hence the factor
            // 0.0001 for per mille per cm².
            std::fprintf(file, "  %s = %.3f %s/cm╬/2╬r\n"_cp, twist, 0.0001 * result->plane.w, per_mille);
        }
        // Nodes of the outline triangulation: stresses about the centroid and the principal
        // axes, warping about the shear centre.
        DWQB_OUTLINE_TRIANGULATION* nodes =
            lines != nullptr ? Make_DWQB_OUTLINE_TRIANGULATION(1, 0.0, 0.0, 1, 0.0, 2, 0.0, 0.0, nullptr) : nullptr;
        // Null when no line results were given or the triangulation could not be made; the stress
        // output is then skipped without a message.
        if (nodes != nullptr) {
            double e0 = 0, e1 = 0, s0[3] = {0, 0, 0}, s1[3] = {0, 0, 0};
            if (Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(nodes, result, lines, &e0, &e1, s0, s1)) {
                if (!(fl & PLO_NO_NORMAL)) {
                    std::fprintf(file, "%sGrenzdehnungen des Querschnitts (plast.):"_cp, px);
                    std::fprintf(file, "  %s╬\\min╬r = %.2f %s, %s╬\\max╬r = %.2f %s\n"_cp, epsilon, e0, per_mille,
                                 epsilon, e1, per_mille);
                    std::fprintf(file, "%sGrenznormalspannungen des Querschnitts (plast.):"_cp, px);
                    // Stresses are held in kN/cm² and printed in MN/m², here and below: 23.5
                    // kN/cm² prints as 235.00.
                    std::fprintf(file, "  %s╬\\min╬r = %.2f MN/m╬/2╬r, %s╬\\max╬r = %.2f MN/m╬/2╬r\n"_cp, sigma,
                                 10.0 * s0[0], sigma, 10.0 * s1[0]);
                }
                if (!(fl & PLO_NO_SHEAR)) {
                    std::fprintf(file, "%sGrenzschubspannungen des Querschnitts (plast.):"_cp, px);
                    std::fprintf(file, "  %s╬\\min╬r = %.2f MN/m╬/2╬r, %s╬\\max╬r = %.2f MN/m╬/2╬r\n"_cp, tau,
                                 10.0 * s0[1], tau, 10.0 * s1[1]);
                }
                // Printed regardless of the two no-load flags, since either kind of stress alone
                // already gives an equivalent stress.
                std::fprintf(file, "%sGrenzvergleichsspannungen des Querschnitts (plast.):"_cp, px);
                std::fprintf(file, "  %s╬\\V,min╬r = %.2f MN/m╬/2╬r, %s╬\\V,max╬r = %.2f MN/m╬/2╬r\n"_cp, sigma,
                             10.0 * s0[2], sigma, 10.0 * s1[2]);
            } else {
                std::fprintf(file, "%sFehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax !!!\n"_cp, px);
            }
            // The line list follows even when the extremes of the whole section failed, because
            // each line is evaluated by itself and one bad node need not spoil the others.
            std::fprintf(file, "%sGrenzspannungen der Linien des Querschnitts (plast.) in MN/m╬/2╬r:\n"_cp, px);
            for (int i = 0; i < lines->count && lines->entries != nullptr; ++i) {
                const PLO_LINE_RESULT& l = lines->entries[i];
                // Weld seams show just the shear stress of their line result; no node evaluation
                // is made for them.
                if (l.kind == kWeldSeam) {
                    std::fprintf(file, "%s%3d:  ", px, l.number);
                    std::fprintf(file, "Schweissnaht:  %s = %.2f\n"_cp, tau,
                                 10.0 * Shear_Factor(*result) * l.forces.tau);
                    continue;
                }
                if (!Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(nodes, l.number, result, lines, &e0, &e1,
                                                                               s0, s1)) {
                    std::fprintf(file,
                                 "%s%3d: Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax !!!\n"_cp,
                                 px, l.number);
                    // The failed line has its own message; the remaining lines are still printed.
                    continue;
                }
                std::fprintf(file, "%s%3d:  ", px, l.number);
                std::fprintf(file, "%s╬\\min╬r = %.2f,  %s╬\\max╬r = %.2f"_cp, sigma, 10.0 * s0[0], sigma,
                             10.0 * s1[0]);
                // One value is enough: all nodes of a line get the same shear stress from its line
                // result, so minimum and maximum agree.
                std::fprintf(file, ",  %s = %.2f", tau, 10.0 * s1[1]);
                std::fprintf(file, ",  %s╬\\V,min╬r = %.2f,  %s╬\\V,max╬r = %.2f\n"_cp, sigma, 10.0 * s0[2], sigma,
                             10.0 * s1[2]);
            }
            // Freed after the line loop, which still searches these nodes for each line.
            Free_DWQB_OUTLINE_TRIANGULATION(nodes);
        }
    }
    // From here on the load factors and U are used; without PLO_VALID they may be cleared values
    // such as U = -1.0. This still counts as a successful print.
    if (!(fl & PLO_VALID)) return 1;
    // Four cases from the two no-load flags. With both kinds of stress present, the shear factor
    // is printed without "max." and the normal-stress factor, which was found at that shear
    // factor, carries it. With shear alone, the shear factor itself is the maximum.
    if (fl & PLO_NO_SHEAR) {
        std::fprintf(file, "%sKeine Schubspannungen vorhanden.\n"_cp, px);
        if (fl & PLO_NO_NORMAL) {
            std::fprintf(file, "%sKeine Normalspannungen vorhanden.\n"_cp, px);
        } else {
            std::fprintf(file, "%smax. Lastfaktor der Normalspannungen (plast.): f╬\\%s,pl╬r = %.3f\n"_cp, px, sigma,
                         result->f_sigma);
        }
    } else if (!(fl & PLO_NO_NORMAL)) {
        std::fprintf(file, "%sLastfaktor der Schubspannungen (plast.): f╬\\%s,pl╬r = %.3f\n"_cp, px, tau,
                     result->f_tau);
        std::fprintf(file, "%smax. Lastfaktor der Normalspannungen (plast.): f╬\\%s,pl╬r = %.3f\n"_cp, px, sigma,
                     result->f_sigma);
    } else {
        std::fprintf(file, "%smax. Lastfaktor der Schubspannungen (plast.): f╬\\%s,pl╬r = %.3f\n"_cp, px, tau,
                     result->f_tau);
        std::fprintf(file, "%sKeine Normalspannungen vorhanden.\n"_cp, px);
    }
    if (fl & PLO_NO_WARPING_EQUILIBRIUM) {
        const double B = forces != nullptr ? forces->B : 0.0;
        // Bimoment at the limit load less the one the section carries there, from kNcm² to kNm².
        // With B = 50000, f_sigma = 1.2 and B_pl = 40000 this is 0.0001 * (60000 - 40000) = 2.000
        // kNm².
        std::fprintf(file, "%sVerwölbungsungleichgewicht:  %sB = %.3f kNm╬/2╬r\n"_cp, px, delta,
                     0.0001 * (B * result->f_sigma - result->B_pl));
    }
    std::fprintf(file, "%sAusnutzung"_cp, px);
    // The bracket names what the utilisation leaves out; the comma appears only when both remarks
    // apply.
    if (fl & (PLO_NO_WARPING_EQUILIBRIUM | PLO_SHEAR_ESTIMATED)) {
        std::fputs(" (", file);
        if (fl & PLO_NO_WARPING_EQUILIBRIUM) {
            std::fputs("ohne Verwölbungsgleichgewicht"_cp, file);
            if (fl & PLO_SHEAR_ESTIMATED) std::fputs(", ", file);
        }
        if (fl & PLO_SHEAR_ESTIMATED) std::fputs("ohne Iteration der Schubausnutzung"_cp, file);
        std::fputs(")", file);
    }
    std::fprintf(file, ":  U╬\\%s,pl╬r = %.3f\n"_cp, sigma, result->U);
    return 1;
}

// Short form without line results: the null list leaves out node extremes and line stresses, while
// limit plane, load factors and utilisation are printed as in the full form.
int Print_PLO_Result(FILE* file, const char* prefix, const MEMBER_FORCES* forces, const PLO_RESULT* result) {
    return Print_DWQB_PLO(file, 0, prefix, forces, result, nullptr);
}
