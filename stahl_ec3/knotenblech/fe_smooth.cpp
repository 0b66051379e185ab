// Smoothing of finite-element values (see fe_smooth.h).
#include "stahl_ec3/knotenblech/fe_smooth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Uniform grid of buckets over the points, so that a Gauss point meets only the points near it
// and the smoothing takes time in proportion to the mesh, not its square. A point with a
// coordinate that is not finite cannot be placed; it is tried by every Gauss point, as is every
// point for a Gauss point or reach that is not finite, so such input gives what it always gave.
class Point_Grid {
public:
    Point_Grid(const std::vector<double>& px, const std::vector<double>& py, double reach) {
        const std::size_t np = px.size();
        double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
        for (std::size_t p = 0; p < np; ++p) {
            if (!std::isfinite(px[p]) || !std::isfinite(py[p])) {
                stray_.push_back(p);
                continue;
            }
            x0 = std::min(x0, px[p]);
            x1 = std::max(x1, px[p]);
            y0 = std::min(y0, py[p]);
            y1 = std::max(y1, py[p]);
        }
        if (stray_.size() == np) x0 = y0 = x1 = y1 = 0.0;
        x0_ = x0;
        y0_ = y0;
        // Cells as wide as the kernel's reach, but no more cells than about four per point (a
        // reach far below the element size would otherwise ask for a huge empty grid).
        const double w = x1 - x0, h = y1 - y0;
        double cell = reach > 0.0 && std::isfinite(reach) ? reach : std::max(w, h);
        const double min_cell = std::sqrt(w * h / (4.0 * static_cast<double>(np) + 1.0));
        cell = std::max({cell, min_cell, std::max(w, h) / 4096.0, 1e-300});
        if (!std::isfinite(cell)) cell = 1e300;
        cell_ = cell;
        nx_ = static_cast<std::size_t>(std::min(w / cell, 4096.0)) + 1;
        ny_ = static_cast<std::size_t>(std::min(h / cell, 4096.0)) + 1;
        // Counting sort of the points into their cells, row by row.
        std::vector<std::size_t> cell_of(np, SIZE_MAX);
        start_.assign(nx_ * ny_ + 1, 0);
        for (std::size_t p = 0; p < np; ++p) {
            if (!std::isfinite(px[p]) || !std::isfinite(py[p])) continue;
            cell_of[p] = Row(py[p]) * nx_ + Column(px[p]);
            ++start_[cell_of[p] + 1];
        }
        for (std::size_t c = 0; c < nx_ * ny_; ++c) start_[c + 1] += start_[c];
        const std::size_t placed = start_.back();
        id_.resize(placed);
        x_.resize(placed);
        y_.resize(placed);
        std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
        for (std::size_t p = 0; p < np; ++p) {
            if (cell_of[p] == SIZE_MAX) continue;
            const std::size_t at = fill[cell_of[p]]++;
            id_[at] = p;
            x_[at] = px[p];
            y_[at] = py[p];
        }
        all_x_ = &px;
        all_y_ = &py;
    }

    // Calls f(point, squared distance) for every point within squared distance cutoff of (gx, gy).
    template <class F>
    void Visit(double gx, double gy, double cutoff, F&& f) const {
        const std::vector<double>&ax = *all_x_, &ay = *all_y_;
        if (!std::isfinite(gx) || !std::isfinite(gy) || !(cutoff < HUGE_VAL)) {
            for (std::size_t p = 0; p < ax.size(); ++p) Try(p, ax[p], ay[p], gx, gy, cutoff, f);
            return;
        }
        for (std::size_t p : stray_) Try(p, ax[p], ay[p], gx, gy, cutoff, f);
        // A little wider than the reach, so that rounding never leaves out a cell whose points
        // pass the exact test below.
        const double reach =
            std::sqrt(std::max(cutoff, 0.0)) * (1.0 + 1e-9) + 1e-9 * cell_ + 1e-14 * (std::fabs(gx) + std::fabs(gy));
        const std::size_t c0 = Column(gx - reach), c1 = Column(gx + reach);
        const std::size_t r0 = Row(gy - reach), r1 = Row(gy + reach);
        for (std::size_t row = r0; row <= r1; ++row) {
            const std::size_t end = start_[row * nx_ + c1 + 1];
            for (std::size_t at = start_[row * nx_ + c0]; at < end; ++at)
                Try(id_[at], x_[at], y_[at], gx, gy, cutoff, f);
        }
    }

private:
    template <class F>
    static void Try(std::size_t p, double x, double y, double gx, double gy, double cutoff, F& f) {
        const double dx = x - gx, dy = y - gy;
        const double d2 = dx * dx + dy * dy;
        if (d2 > cutoff) return;
        f(p, d2);
    }
    static std::size_t Clamp(double t, std::size_t n) {
        if (!(t > 0.0)) return 0;
        if (t >= static_cast<double>(n - 1)) return n - 1;
        return static_cast<std::size_t>(t);
    }
    std::size_t Column(double x) const { return Clamp(std::floor((x - x0_) / cell_), nx_); }
    std::size_t Row(double y) const { return Clamp(std::floor((y - y0_) / cell_), ny_); }

    double x0_ = 0.0, y0_ = 0.0, cell_ = 1.0;
    std::size_t nx_ = 1, ny_ = 1;
    std::vector<std::size_t> start_, id_, stray_;
    std::vector<double> x_, y_;
    const std::vector<double>* all_x_ = nullptr;
    const std::vector<double>* all_y_ = nullptr;
};

// The points of a line in the order of their positions, so that a Gauss point meets only the
// points within reach (found by bisection). Points at a position that is not finite are tried by
// every Gauss point, and every point is tried for a Gauss point or reach that is not finite.
class Line_Index {
public:
    explicit Line_Index(const std::vector<double>& pos) : pos_(pos) {
        for (std::size_t p = 0; p < pos.size(); ++p) (std::isfinite(pos[p]) ? order_ : stray_).push_back(p);
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return pos[a] < pos[b]; });
        sorted_.reserve(order_.size());
        for (std::size_t p : order_) sorted_.push_back(pos[p]);
    }
    // Calls f(point) for every point that may lie within squared distance cutoff of at (a
    // superset; the caller makes the exact test).
    template <class F>
    void Visit(double at, double cutoff, F&& f) const {
        if (!std::isfinite(at) || !(cutoff < HUGE_VAL)) {
            for (std::size_t p = 0; p < pos_.size(); ++p) f(p);
            return;
        }
        for (std::size_t p : stray_) f(p);
        const double reach = std::sqrt(std::max(cutoff, 0.0)) * (1.0 + 1e-9) + 1e-12 * std::fabs(at);
        const auto lo = std::lower_bound(sorted_.begin(), sorted_.end(), at - reach);
        const auto hi = std::upper_bound(lo, sorted_.end(), at + reach);
        for (auto it = lo; it != hi; ++it) f(order_[static_cast<std::size_t>(it - sorted_.begin())]);
    }

private:
    const std::vector<double>& pos_;
    std::vector<std::size_t> order_, stray_;
    std::vector<double> sorted_;
};

// Normalised values of every point; a point without weight is not handed out.
void Hand_Out(const SMOOTHING_REQUEST* r, const std::vector<double>& values, const std::vector<double>& weights) {
    const int nv = r->values_per_point;
    for (int p = 0; p < r->point_count; ++p)
        if (weights[static_cast<std::size_t>(p)] > 0.0)
            r->set_values(p, &values[static_cast<std::size_t>(p * nv)], r->user_data);
}

}  // namespace

int Smooth_Area_Values(const SMOOTHING_REQUEST* r) {
    if (!Request_Usable(r)) return 0;
    const Kernel kernel = Make_Kernel(r->radius, true);
    const std::size_t np = static_cast<std::size_t>(r->point_count), nv = static_cast<std::size_t>(r->values_per_point);
    std::vector<double> px(np), py(np);
    for (std::size_t p = 0; p < np; ++p) {
        double xy[2] = {0.0, 0.0};
        r->get_point(static_cast<int>(p), xy, r->user_data);
        px[p] = xy[0];
        py[p] = xy[1];
    }
    const Point_Grid grid(px, py, std::sqrt(kernel.cutoff));
    std::vector<double> acc(np * nv, 0.0), wsum(np, 0.0);
    static const double bary[3][3] = {
        {2.0 / 3.0, 1.0 / 6.0, 1.0 / 6.0}, {1.0 / 6.0, 2.0 / 3.0, 1.0 / 6.0}, {1.0 / 6.0, 1.0 / 6.0, 2.0 / 3.0}};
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
            for (std::size_t i = 0; i < nv; ++i) gv[i] = b[0] * v[i] + b[1] * v[nv + i] + b[2] * v[2 * nv + i];
            // Every point within reach gets its share; the order of the shares a point receives
            // (element by element, Gauss point by Gauss point) does not depend on the grid, so
            // the sums are the same as when every point is tried.
            grid.Visit(gx, gy, cutoff, [&](std::size_t p, double d2) {
                const double w = g * std::exp(kernel.q * d2);
                for (std::size_t i = 0; i < nv; ++i) acc[p * nv + i] += w * gv[i];
                wsum[p] += w;
            });
        }
    }
    // Normalised wherever there is weight at all: a fixed threshold would scale the values of a
    // fine mesh (small triangles, small weights) towards zero.
    for (std::size_t p = 0; p < np; ++p)
        if (wsum[p] > 0.0)
            for (std::size_t i = 0; i < nv; ++i) acc[p * nv + i] /= wsum[p];
    Hand_Out(r, acc, wsum);
    return 1;
}

int Smooth_Line_Values(const SMOOTHING_REQUEST* r) {
    if (!Request_Usable(r)) return 0;
    const Kernel kernel = Make_Kernel(r->radius, false);
    const int np = r->point_count, nv = r->values_per_point;
    std::vector<double> pos(static_cast<std::size_t>(np), 0.0);
    for (int p = 0; p < np; ++p) r->get_point(p, &pos[static_cast<std::size_t>(p)], r->user_data);
    const Line_Index line(pos);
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
            line.Visit(at, cutoff, [&](std::size_t p) {
                const double d = pos[p] - at;
                if (d * d > cutoff) return;
                const double w = std::exp(kernel.q * d * d) * kernel.k * std::fabs(L) * 0.5;
                for (int i = 0; i < nv; ++i)
                    acc[p * static_cast<std::size_t>(nv) + static_cast<std::size_t>(i)] +=
                        w * ((1.0 - f) * v0[i] + f * v1[i]);
                wsum[p] += w;
            });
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
                smoothed +=
                    (acc[static_cast<std::size_t>(p * nv + i)] + acc[static_cast<std::size_t>((p + 1) * nv + i)]) /
                    2.0 * (pos[static_cast<std::size_t>(p + 1)] - pos[static_cast<std::size_t>(p)]);
            const double shift = (integral[i] - smoothed) / span;
            for (int p = 0; p < np; ++p) acc[static_cast<std::size_t>(p * nv + i)] += shift;
        }
    }
    Hand_Out(r, acc, wsum);
    return 1;
}
