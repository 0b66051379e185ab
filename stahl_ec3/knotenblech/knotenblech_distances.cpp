#include "stahl_ec3/knotenblech/knotenblech_distances.h"

#include <algorithm>
#include <cmath>

#include "material/ctools.h"
#include "stahl_ec3/knotenblech/knotenblech.h"

void Get_Bolt_Distances(int n, const NUMBERED_POINT* outline, int m, const NUMBERED_POINT* bolts, int k, double* e_1,
                        double* e_2, double* p_1, double* p_2) {
    double e = 0.0, p = 0.0;
    if (bolts && k >= 0 && k < m) {
        const double x = bolts[k].x, y = bolts[k].y;
        if (outline && n > 0) {
            e = -1.0;
            for (int i = 0; i < n; ++i) {
                const NUMBERED_POINT& a = outline[i];
                const NUMBERED_POINT& b = outline[(i + 1) % n];
                const double d = Distance_Point_Segment(a.x, a.y, b.x, b.y, x, y);
                if (e < 0.0 || d < e) e = d;
            }
            if (e < 0.0) e = 0.0;
        }
        p = -1.0;
        for (int i = 0; i < m; ++i) {
            if (i == k) continue;
            const double d = Calc_Distance(x, y, bolts[i].x, bolts[i].y);
            if (p < 0.0 || d < p) p = d;
        }
        if (p < 0.0) p = 0.0;
    }
    if (e_1) *e_1 = e;
    if (e_2) *e_2 = e;
    if (p_1) *p_1 = p;
    if (p_2) *p_2 = p;
}

namespace {

// Shortest single weld of one group (pairs of end points); negative when it has none.
double Shortest_Weld(const WELD_GROUP& g) {
    double best = -1.0;
    const int n = std::clamp(g.end_point_count, 0, GROUP_MAX_END_POINTS);
    for (int i = 0; i + 1 < n; i += 2) {
        const double l = Calc_Distance(g.end_points[i].x, g.end_points[i].y, g.end_points[i + 1].x,
                                       g.end_points[i + 1].y);
        if (best < 0.0 || l < best) best = l;
    }
    return best;
}

int Offered(int count) { return std::clamp(count, 0, GROUP_SLOT_COUNT); }

}  // namespace

double Calc_Weld_Smoothing_Radius(const KNOTENBLECH_MODEL* model) {
    if (!model) return 0.0;
    double best = -1.0;
    for (int i = 0; i < Offered(model->weld_group_count); ++i) {
        const WELD_GROUP& g = model->weld_groups[i];
        if (!(g.state == GROUP_LOAD_TRANSFER || (g.state == GROUP_LOAD_INTRODUCTION && g.fe_elastic_support))) continue;
        const double l = Shortest_Weld(g);
        if (l >= 0.0 && (best < 0.0 || l < best)) best = l;
    }
    return best > 0.001 ? best / 24.0 : 0.0;
}

double Calc_Plate_Smoothing_Radius(const KNOTENBLECH_MODEL* model) {
    if (!model) return 0.0;
    // b: 0.3 of the smallest hole diameter d0 = d + clearance.
    double d0 = -1.0;
    for (int i = 0; i < Offered(model->bolt_group_count); ++i) {
        const BOLT_GROUP& g = model->bolt_groups[i];
        if (g.state <= 0) continue;
        const double d = g.fastener.d + g.fastener.clearance;
        if (d0 < 0.0 || d < d0) d0 = d;
    }
    const double b = d0 >= 0.0 ? 0.3 * d0 : 0.0;
    // c: the shortest weld / 24.
    double wl = -1.0;
    for (int i = 0; i < Offered(model->weld_group_count); ++i) {
        const WELD_GROUP& g = model->weld_groups[i];
        if (g.state <= 0) continue;
        const double l = Shortest_Weld(g);
        if (l >= 0.0 && (wl < 0.0 || l < wl)) wl = l;
    }
    const double c = wl >= 0.0 ? wl / 24.0 : 0.0;
    // e: a quarter of the shortest outline edge.
    double e = -1.0;
    const int n = std::clamp(model->outline_count, 0, MODEL_MAX_OUTLINE);
    if (n >= 2) {
        for (int i = 0; i < n; ++i) {
            const NUMBERED_POINT& p = model->outline[i];
            const NUMBERED_POINT& q = model->outline[(i + 1) % n];
            const double l = Calc_Distance(p.x, p.y, q.x, q.y);
            if (e < 0.0 || l < e) e = l;
        }
        e *= 0.25;
    }
    if (e < 0.01 || (b > 0.01 && e > b)) {
        if (b < 0.01) return std::max(c, 0.0);
        e = b;
    }
    const double r = (c > 0.01 && e > c) ? c : e;
    return std::max(r, 0.0);
}
