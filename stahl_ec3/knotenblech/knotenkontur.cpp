// Plate-contour results (see knotenkontur.h).
#include "stahl_ec3/knotenblech/knotenkontur.h"

void Update_Contour_Extremes(const FE_CONTOUR_RECORD* values, FE_CONTOUR_RECORD* max, FE_CONTOUR_RECORD* min,
                             int kind) {
    if (kind == CONTOUR_RESET) {
        if (max) {
            for (double& v : max->values) v = -1e20;
            max->value = 0.0;
            max->lk = 0;
        }
        if (min) {
            for (double& v : min->values) v = 1e20;
            min->value = 0.0;
            min->lk = 0;
        }
        return;
    }
    if (!values) return;
    if (kind == CONTOUR_UTILISATION) {
        // A negative utilisation marks a failed check: it governs, and once held it stays.
        if (max && max->value > -0.1 && (values->value > max->value || values->value < -0.1)) *max = *values;
        if (min && values->value < min->value) *min = *values;
        return;
    }
    if (kind < 0 || kind > 5) return;
    if (max && values->values[kind] > max->values[kind]) *max = *values;
    if (min && values->values[kind] < min->values[kind]) *min = *values;
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/textbytes.h"
#include "printlist/oliheading.h"
#include "printlist/oliwriter.h"
#include "platform/vemogrft/vemogrft.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_distribution.h"
#include "stahl_ec3/knotenblech/knotenfem.h"
#include "ubtools/ubko.h"

namespace {

struct Contour_Type {
    int type;
    int column;
    const char* title;
    const char* extremes;  // one or two %lf
    bool both;             // the extremes line takes min and max
};

// Built at first use: the _cp literals are converted at compile time.
const Contour_Type* Find_Type(int type) {
    static const Contour_Type types[] = {
        {2, 0, "╬HVerschiebungen u╬\\x╬r [mm]"_cp, "min u╬\\x╬r = %.4lf mm, max u╬\\x╬r = %.4lf mm"_cp, true},
        {20, 1, "╬HVerschiebungen u╬\\y╬r [mm]"_cp, "min u╬\\y╬r = %.4lf mm, max u╬\\y╬r = %.4lf mm"_cp, true},
        {21, 2, "╬HVerschiebungen u [mm]"_cp, "max u = %.4lf mm"_cp, false},
        {1, 3, "╬Hbezogene Normalspannungen n╬\\xx╬r [kN/m]"_cp, "min n╬\\xx╬r = %.2lf kN/m, max n╬\\xx╬r = %.2lf kN/m"_cp, true},
        {10, 4, "╬Hbezogene Normalspannungen n╬\\yy╬r [kN/m]"_cp, "min n╬\\yy╬r = %.2lf kN/m, max n╬\\yy╬r = %.2lf kN/m"_cp, true},
        {11, 5, "╬Hbezogene Normalspannungen n╬\\xy╬r [kN/m]"_cp, "min n╬\\xy╬r = %.2lf kN/m, max n╬\\xy╬r = %.2lf kN/m"_cp, true},
        {3, 6, "╬HNormalspannungen ╠╬\\x╬r [N/mm²]"_cp, "max ╠╬\\x╬r = %.2lf N/mm²"_cp, false},
        {30, 7, "╬HSchubspannungen Í [N/mm²]"_cp, "max Í = %.2lf N/mm²"_cp, false},
        {31, 8, "╬HVergleichsspannungen ╠╬\\v╬r [N/mm²]"_cp, "max ╠╬\\v╬r = %.2lf N/mm²"_cp, false},
        {4, 9, "╬HAusnutzung U╬\\p╬r"_cp, "max U╬\\p╬r = %.3lf"_cp, false},
    };
    for (const Contour_Type& t : types)
        if (t.type == type) return &t;
    return nullptr;
}

double Round_To(double x, double p) { return std::trunc(std::fabs(x) / p + 0.5555555555555556); }

double Sign(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }

}  // namespace

int Contour_Type_Column(int type) {
    const Contour_Type* t = Find_Type(type);
    return t ? t->column : -1;
}

void Set_Contour_Plot_Range(CONTOUR_PLOT* plot, int n, const FE_NODE_RESULT* nodes, int type) {
    if (!plot || n <= 0 || !nodes || nodes[0].lk_count <= 0 || !nodes[0].rows) return;
    const Contour_Type* t = Find_Type(type);
    double a = -1e20, d = 1e20;
    if (t) {
        for (int i = 0; i < n; ++i) {
            const FE_NODE_RESULT& node = nodes[i];
            if (!node.rows) continue;
            const int first = plot->lk >= 0 ? plot->lk : 0;
            const int last = plot->lk >= 0 ? plot->lk : -plot->lk - 1;
            for (int j = first; j <= last && j < node.lk_count; ++j) {
                const double v = node.rows[j][t->column];
                a = std::max(a, v);
                d = std::min(d, v);
            }
        }
        std::snprintf(plot->captions[1], sizeof plot->captions[1], "%s", t->title);
        if (t->both) std::snprintf(plot->captions[2], sizeof plot->captions[2], t->extremes, d, a);
        else std::snprintf(plot->captions[2], sizeof plot->captions[2], t->extremes, a);
    }
    const double u = (a - d) * 0.1;
    double p = 0.0;
    if (u > 1.0) p = 0.1;
    else if (u > 0.1) p = 0.01;
    else if (u > 0.01) p = 0.001;
    else if (u > 0.001) p = 0.0001;
    double w = 0.0, D = 0.0;
    if (p > 0.0) {
        w = Sign(d) * Round_To(d, p) * p;
        D = Sign(u) * Round_To(u, p) * p;
    }
    double top = w + 10.0 * D;
    if ((type == 2 || type == 20) && D > 0.001 && w < -0.001 && top > 0.001) {
        const double k = -w / D;
        w = -D * Sign(k) * std::trunc(std::fabs(k) + 0.5555555555555556);
        top = w + 10.0 * D;
    }
    plot->range_min = w;
    plot->range_max = top;
}

void Print_Weld_Force_Plot(int curves, int lk, int group, KNOTENBLECH_MODEL* m, int weld_axes, FILE* oli, int level) {
    if (!oli || level == 0 || (curves & 7) == 0 || !m) return;
    if (lk < 0 || lk >= m->lk_count || group < 0 || group >= GROUP_SLOT_COUNT || !m->lk_results) return;
    const WELD_GROUP_RESULTS& res = m->lk_results[lk].weld_groups[group];
    const char* l = weld_axes == 1 ? "l" : "x";
    const char* q = weld_axes == 1 ? "m" : "y";
    End_OLI_Paragraph(oli);
    if ((curves & 1) && (curves & 2)) Write_OLI_Heading(oli, report_level, "Schnittkräfte längs f╬\\%s╬r╬H und quer f╬\\%s╬r"_cp, l, q);
    else if (curves & 1) Write_OLI_Heading(oli, report_level, "Schnittkräfte längs f╬\\%s╬r"_cp, l);
    else if (curves & 2) Write_OLI_Heading(oli, report_level, "Schnittkräfte quer f╬\\%s╬r"_cp, q);
    else Write_OLI_Heading(oli, report_level, "Ausnutzung U╬\\L%d╬r"_cp, group + 1);
    const int pieces = std::max(0, std::min(res.piece_count, GROUP_MAX_WELD_PIECES));
    std::vector<double> along(static_cast<std::size_t>(pieces)), across(static_cast<std::size_t>(pieces));
    double L = 0.0, umax = 0.0;
    double lo[2] = {0.0, 0.0}, hi[2] = {0.0, 0.0};
    for (int i = 0; i < pieces; ++i) {
        const WELD_PIECE_RESULT& p = res.pieces[i];
        // Line axes: the distributed part and the finite-element part together; else plate axes.
        along[static_cast<std::size_t>(i)] = weld_axes == 1 ? p.values[2] + p.values[4] : p.values[0];
        across[static_cast<std::size_t>(i)] = weld_axes == 1 ? p.values[3] + p.values[5] : p.values[1];
        L += p.length;
        umax = std::max(umax, p.value_2);
        const double v[2] = {along[static_cast<std::size_t>(i)], across[static_cast<std::size_t>(i)]};
        for (int c = 0; c < 2; ++c) {
            lo[c] = i == 0 ? v[c] : std::min(lo[c], v[c]);
            hi[c] = i == 0 ? v[c] : std::max(hi[c], v[c]);
        }
    }
    const int curve_count = ((curves & 1) ? 1 : 0) + ((curves & 2) ? 1 : 0) + ((curves & 4) ? 3 : 0);
    Print_to_File(oli, "#SHOWXYPLOT\n0 0 0\n");
    Print_to_File(oli, "0 %.2lf %.2lf 0\n%d 0 %lf\n", 2.5, 12.5, pieces, L);
    double s = 0.0;
    for (int i = 0; i < pieces; ++i) {
        Print_to_File(oli, "-1 %lf", s);
        s += res.pieces[i].length;
        Print_to_File(oli, " -1 %lf\n", s);
    }
    Print_to_File(oli, "%d %d\n", level == 1 ? 512 : 64, curve_count);
    for (int c = 0; c < 2; ++c) {
        if (!(curves & (1 << c))) continue;
        const std::vector<double>& v = c == 0 ? along : across;
        const char* axis = c == 0 ? l : q;
        Print_to_File(oli, "0 0 0\n");
        Print_to_File(oli, "%d %d %lf %lf\n", 61, 1, std::min(lo[c], 0.0), std::max(hi[c], 0.0));
        Print_to_File(oli, "0 0 3\n max f╬\\%s╬r = %.2lf N/mm\n min f╬\\%s╬r = %.2lf N/mm\n L = %.1lf mm\n0\n"_cp, axis, hi[c],
                      axis, lo[c], L);
        for (int i = 0; i < pieces; ++i) Print_to_File(oli, "%lf %lf\n", v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(i)]);
    }
    if (curves & 4) {
        Print_to_File(oli, "0 0 0\n");
        Print_to_File(oli, "%d %d %lf %lf\n", 61, 3, 0.0, std::max(umax, 1.0));
        Print_to_File(oli, "0 0 2\n max U╬\\L%d╬r = %.3lf\n L = %.1lf mm\n0\n"_cp, group + 1, umax, L);
        for (int i = 0; i < pieces; ++i) Print_to_File(oli, "%lf %lf\n", res.pieces[i].value_2, res.pieces[i].value_2);
        Print_to_File(oli, "0 0 0\n0\n");
        for (int i = 0; i < pieces; ++i) Print_to_File(oli, "0.0 0.0\n");
        Print_to_File(oli, "0 0 0\n0\n");
        for (int i = 0; i < pieces; ++i) Print_to_File(oli, "1.0 1.0\n");
    }
    OLI_setYPositionCM(oli, 4, -0.5f);
}
