// Benchmark of the plate smoothing of the design program (Smooth_Area_Values): irregular
// triangle meshes of a gusset plate at four sizes, smoothed with a radius of 6.6 mm (0.3 of a
// 22 mm hole), once with a constant element size on a growing plate (the work per element is
// constant, so the time must grow in proportion to the mesh) and once on one plate refined
// (every Gauss point meets more points within the same reach). The direct sum (every Gauss
// point through the grid of buckets, Smooth_Area_Values_Direct) runs beside it at every size, as
// the reference for the values and for the time.
//
// Run: bench_smooth [--no-reference]
#include "stahl_ec3/knotenblech/fe_smooth.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Mesh {
    std::vector<double> x, y;
    std::vector<std::array<int, 3>> tri;
    std::vector<std::array<double, 3>> value, out;
};

// nx x ny cells of size h, two triangles each, inner nodes moved off the grid by up to 0.15 h.
Mesh Make_Mesh(int nx, int ny, double h) {
    Mesh m;
    unsigned seed = 2024u;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xffff) / 65535.0 - 0.5;
    };
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const bool inner = i > 0 && i < nx && j > 0 && j < ny;
            const double x = h * (i + (inner ? 0.3 * next() : 0.0)), y = h * (j + (inner ? 0.3 * next() : 0.0));
            m.x.push_back(x);
            m.y.push_back(y);
            m.value.push_back({std::sin(x / 23.0) * 150.0, std::cos(y / 31.0) * 90.0, x * 0.01 - y * 0.02});
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
            m.tri.push_back({a, b, d});
            m.tri.push_back({a, d, c});
        }
    m.out.assign(m.x.size(), {0, 0, 0});
    return m;
}

int Item(int e, int* count, double* c, double* v, double*, double*, void* user) {
    const auto* m = static_cast<const Mesh*>(user);
    *count = 3;
    for (int k = 0; k < 3; ++k) {
        const auto n = static_cast<std::size_t>(m->tri[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)]);
        c[2 * k] = m->x[n];
        c[2 * k + 1] = m->y[n];
        for (int i = 0; i < 3; ++i) v[3 * k + i] = m->value[n][static_cast<std::size_t>(i)];
    }
    return 0;
}
int Point(int i, double* xy, void* user) {
    const auto* m = static_cast<const Mesh*>(user);
    xy[0] = m->x[static_cast<std::size_t>(i)];
    xy[1] = m->y[static_cast<std::size_t>(i)];
    return 0;
}
int Set(int i, const double* v, void* user) {
    auto* m = static_cast<Mesh*>(user);
    for (int k = 0; k < 3; ++k) m->out[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = v[k];
    return 1;
}

// Best of a few runs (the machine is shared), in seconds.
template <class F>
double Best_Of(int runs, F&& f) {
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

void Row(const char* series, int nx, int ny, double h, double radius, bool reference) {
    Mesh m = Make_Mesh(nx, ny, h);
    SMOOTHING_REQUEST r{1, static_cast<int>(m.tri.size()), static_cast<int>(m.x.size()), 3, radius, Item, Point, Set,
                        &m};
    const double t = Best_Of(3, [&] { Smooth_Area_Values(&r); });
    const auto fast = m.out;
    double t_ref = -1.0, worst = 0.0, largest = 0.0;
    if (reference) {
        t_ref = Best_Of(nx <= 100 ? 3 : 1, [&] { Smooth_Area_Values_Direct(&r); });
        for (const auto& v : m.out)
            for (double x : v) largest = std::max(largest, std::fabs(x));
        for (std::size_t p = 0; p < fast.size(); ++p)
            for (std::size_t i = 0; i < 3; ++i) worst = std::max(worst, std::fabs(fast[p][i] - m.out[p][i]));
    }
    std::printf("%-9s %9zu %9zu %6.2f %10.4f %12.1f", series, m.tri.size(), m.x.size(), h, t,
                1e9 * t / static_cast<double>(m.tri.size()));
    if (reference) std::printf(" %10.3f %8.1f %9.1e\n", t_ref, t_ref / t, largest > 0.0 ? worst / largest : worst);
    else std::printf(" %10s %8s %9s\n", "-", "-", "-");
}

}  // namespace

int main(int argc, char** argv) {
    const bool reference = !(argc > 1 && std::strcmp(argv[1], "--no-reference") == 0);
    const double radius = 6.6;
    std::printf(
        "Plate smoothing, radius %.1f mm; times are the best of 3 runs, the direct sum's of 1 run from\n"
        "80 000 triangles on; max diff: the largest difference of a value, fast against direct, over the\n"
        "largest value\n",
        radius);
    std::printf("%-9s %9s %9s %6s %10s %12s %10s %8s %9s\n", "series", "triangles", "nodes", "h mm", "fast s",
                "ns/triangle", "direct s", "speed-up", "max diff");
    // Constant element size 4 mm, plate growing: the work per triangle is constant.
    const int grow[4][2] = {{50, 50}, {100, 100}, {200, 200}, {400, 400}};
    for (const auto& g : grow) Row("grow", g[0], g[1], 4.0, radius, reference);
    // One plate of 400 x 400 mm refined: more points within the same reach per Gauss point.
    const int fine[4][2] = {{50, 50}, {100, 100}, {200, 200}, {400, 400}};
    for (const auto& f : fine) Row("refine", f[0], f[1], 400.0 / f[0], radius, reference);
    return 0;
}
