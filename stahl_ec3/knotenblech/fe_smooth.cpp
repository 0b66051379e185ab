// Smoothing of finite-element values (see fe_smooth.h).
#include "stahl_ec3/knotenblech/fe_smooth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Kernel {
    double q;       // exponent factor
    double k;       // density factor
    double cutoff;  // squared cut-off distance
};

Kernel Make_Kernel(double radius, bool plane) {
    const double r = radius > 0.0 ? radius : 0.01;
    Kernel kernel{};
    kernel.q = -0.5 / (r * r);
    kernel.k = plane ? 0.15915494309189535 / (r * r) : 0.3989422804014327 / r;
    kernel.cutoff = 9.0 * r * r;
    return kernel;
}

bool Request_Usable(const SMOOTHING_REQUEST* r) {
    return r && r->item_count >= 1 && r->point_count >= 1 && r->values_per_point >= 1 &&
           r->values_per_point <= SMOOTH_MAX_VALUES && r->get_item && r->get_point && r->set_values;
}

// Normalised values of every point; a point without weight is not handed out.
void Hand_Out(const SMOOTHING_REQUEST* r, const std::vector<double>& values, const std::vector<double>& weights) {
    const int nv = r->values_per_point;
    for (int p = 0; p < r->point_count; ++p)
        if (weights[static_cast<std::size_t>(p)] > 0.0) r->set_values(p, &values[static_cast<std::size_t>(p * nv)], r->user_data);
}

}  // namespace

int Smooth_Area_Values(const SMOOTHING_REQUEST* r) {
    if (!Request_Usable(r)) return 0;
    const Kernel kernel = Make_Kernel(r->radius, true);
    const int np = r->point_count, nv = r->values_per_point;
    std::vector<double> px(static_cast<std::size_t>(np)), py(static_cast<std::size_t>(np));
    for (int p = 0; p < np; ++p) {
        double xy[2] = {0.0, 0.0};
        r->get_point(p, xy, r->user_data);
        px[static_cast<std::size_t>(p)] = xy[0];
        py[static_cast<std::size_t>(p)] = xy[1];
    }
    std::vector<double> acc(static_cast<std::size_t>(np * nv), 0.0), wsum(static_cast<std::size_t>(np), 0.0);
    static const double bary[3][3] = {{2.0 / 3.0, 1.0 / 6.0, 1.0 / 6.0},
                                      {1.0 / 6.0, 2.0 / 3.0, 1.0 / 6.0},
                                      {1.0 / 6.0, 1.0 / 6.0, 2.0 / 3.0}};
    for (int e = 0; e < r->item_count; ++e) {
        int count = 0;
        double c[6] = {0, 0, 0, 0, 0, 0};
        double v[3 * SMOOTH_MAX_VALUES] = {};
        r->get_item(e, &count, c, v, nullptr, nullptr, r->user_data);
        if (count != 3) return 0;
        const double area2 = std::fabs((c[2] - c[0]) * (c[5] - c[1]) + (c[4] - c[0]) * (c[1] - c[3]));
        const double cutoff = std::max(3.0 * area2, kernel.cutoff);
        const double g = area2 / 6.0 * kernel.k;
        for (const auto& b : bary) {
            const double gx = b[0] * c[0] + b[1] * c[2] + b[2] * c[4];
            const double gy = b[0] * c[1] + b[1] * c[3] + b[2] * c[5];
            double gv[SMOOTH_MAX_VALUES];
            for (int i = 0; i < nv; ++i) gv[i] = b[0] * v[i] + b[1] * v[nv + i] + b[2] * v[2 * nv + i];
            for (int p = 0; p < np; ++p) {
                const double dx = px[static_cast<std::size_t>(p)] - gx, dy = py[static_cast<std::size_t>(p)] - gy;
                const double d2 = dx * dx + dy * dy;
                if (d2 > cutoff) continue;
                const double w = g * std::exp(kernel.q * d2);
                for (int i = 0; i < nv; ++i) acc[static_cast<std::size_t>(p * nv + i)] += w * gv[i];
                wsum[static_cast<std::size_t>(p)] += w;
            }
        }
    }
    // Normalised wherever there is weight at all: a fixed threshold would scale the values of a
    // fine mesh (small triangles, small weights) towards zero.
    for (int p = 0; p < np; ++p)
        if (wsum[static_cast<std::size_t>(p)] > 0.0)
            for (int i = 0; i < nv; ++i) acc[static_cast<std::size_t>(p * nv + i)] /= wsum[static_cast<std::size_t>(p)];
    Hand_Out(r, acc, wsum);
    return 1;
}

int Smooth_Line_Values(const SMOOTHING_REQUEST* r) {
    if (!Request_Usable(r)) return 0;
    const Kernel kernel = Make_Kernel(r->radius, false);
    const int np = r->point_count, nv = r->values_per_point;
    std::vector<double> pos(static_cast<std::size_t>(np), 0.0);
    for (int p = 0; p < np; ++p) r->get_point(p, &pos[static_cast<std::size_t>(p)], r->user_data);
    std::vector<double> acc(static_cast<std::size_t>(np * nv), 0.0), wsum(static_cast<std::size_t>(np), 0.0);
    double integral[SMOOTH_MAX_VALUES] = {};
    static const double fractions[2] = {0.21132486540519, 0.78867513459481};
    for (int s = 0; s < r->item_count; ++s) {
        double s0 = 0.0, s1 = 0.0, v0[SMOOTH_MAX_VALUES] = {}, v1[SMOOTH_MAX_VALUES] = {};
        r->get_item(s, nullptr, &s0, v0, &s1, v1, r->user_data);
        const double L = s1 - s0;
        const double cutoff = std::max(3.0 * L * L, kernel.cutoff);
        for (int i = 0; i < nv; ++i) integral[i] += (v0[i] + v1[i]) * L * 0.5;
        for (double f : fractions) {
            const double at = s0 + f * L;
            for (int p = 0; p < np; ++p) {
                const double d = pos[static_cast<std::size_t>(p)] - at;
                if (d * d > cutoff) continue;
                const double w = std::exp(kernel.q * d * d) * kernel.k * std::fabs(L) * 0.5;
                for (int i = 0; i < nv; ++i) acc[static_cast<std::size_t>(p * nv + i)] += w * ((1.0 - f) * v0[i] + f * v1[i]);
                wsum[static_cast<std::size_t>(p)] += w;
            }
        }
    }
    for (int p = 0; p < np; ++p)
        if (wsum[static_cast<std::size_t>(p)] > 0.0)
            for (int i = 0; i < nv; ++i) acc[static_cast<std::size_t>(p * nv + i)] /= wsum[static_cast<std::size_t>(p)];
    if (r->mode == 1 && np > 1 && std::fabs(pos.back() - pos.front()) > 0.001) {
        const double span = pos.back() - pos.front();
        for (int i = 0; i < nv; ++i) {
            double smoothed = 0.0;
            for (int p = 0; p + 1 < np; ++p)
                smoothed += (acc[static_cast<std::size_t>(p * nv + i)] + acc[static_cast<std::size_t>((p + 1) * nv + i)]) / 2.0 *
                            (pos[static_cast<std::size_t>(p + 1)] - pos[static_cast<std::size_t>(p)]);
            const double shift = (integral[i] - smoothed) / span;
            for (int p = 0; p < np; ++p) acc[static_cast<std::size_t>(p * nv + i)] += shift;
        }
    }
    Hand_Out(r, acc, wsum);
    return 1;
}
