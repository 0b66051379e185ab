// Smoothing of plate and weld-line values: a constant field stays constant (the weights are
// normalised), the line integral is kept with the correction switched on, bad requests do
// nothing.
#include "stahl_ec3/knotenblech/fe_smooth.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

// A structured triangle mesh of a w x h plate with nx x ny cells, two triangles each.
struct Plate_Field {
    std::vector<double> x, y;
    std::vector<std::array<int, 3>> tri;
    std::vector<std::array<double, 3>> value;  // per node
    std::vector<std::array<double, 3>> out;
    std::vector<int> stored;
    int corners_reported = 3;
};

Plate_Field Make_Plate(double w, double h, int nx, int ny, double (*f)(double, double)) {
    Plate_Field p;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const double x = w * i / nx, y = h * j / ny;
            p.x.push_back(x);
            p.y.push_back(y);
            p.value.push_back({f(x, y), 2.0 * f(x, y), -f(x, y)});
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
            p.tri.push_back({a, b, d});
            p.tri.push_back({a, d, c});
        }
    p.out.assign(p.x.size(), {0, 0, 0});
    p.stored.assign(p.x.size(), 0);
    return p;
}

int Area_Item(int e, int* count, double* c, double* v, double*, double*, void* user) {
    auto* p = static_cast<Plate_Field*>(user);
    *count = p->corners_reported;
    for (int k = 0; k < 3; ++k) {
        const int n = p->tri[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)];
        c[2 * k] = p->x[static_cast<std::size_t>(n)];
        c[2 * k + 1] = p->y[static_cast<std::size_t>(n)];
        for (int i = 0; i < 3; ++i) v[3 * k + i] = p->value[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)];
    }
    return 0;
}
int Area_Point(int i, double* xy, void* user) {
    auto* p = static_cast<Plate_Field*>(user);
    xy[0] = p->x[static_cast<std::size_t>(i)];
    xy[1] = p->y[static_cast<std::size_t>(i)];
    return 0;
}
int Area_Set(int i, const double* v, void* user) {
    auto* p = static_cast<Plate_Field*>(user);
    for (int k = 0; k < 3; ++k) p->out[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = v[k];
    ++p->stored[static_cast<std::size_t>(i)];
    return 1;
}

SMOOTHING_REQUEST Area_Request(Plate_Field& p, double radius) {
    return SMOOTHING_REQUEST{1, static_cast<int>(p.tri.size()), static_cast<int>(p.x.size()), 3, radius,
                             Area_Item, Area_Point, Area_Set, &p};
}

TEST(SmoothArea, ConstantFieldStaysConstantForEveryRadius) {
    // Radii from far below the element size (fine-mesh case) to larger than the plate.
    for (double radius : {0.0, 0.05, 1.0, 10.0, 100.0, 1000.0}) {
        Plate_Field p = Make_Plate(200.0, 100.0, 20, 10, [](double, double) { return 125.0; });
        SMOOTHING_REQUEST r = Area_Request(p, radius);
        ASSERT_EQ(Smooth_Area_Values(&r), 1) << radius;
        for (std::size_t i = 0; i < p.x.size(); ++i) {
            if (!p.stored[i]) continue;  // unreached points keep the caller's value
            EXPECT_NEAR(p.out[i][0], 125.0, 1e-9) << radius;
            EXPECT_NEAR(p.out[i][1], 250.0, 1e-9) << radius;
            EXPECT_NEAR(p.out[i][2], -125.0, 1e-9) << radius;
        }
    }
}

TEST(SmoothArea, TinyElementsAreNotScaledTowardsZero) {
    // A 2 mm plate in 0.1 mm triangles: the weight sums are far below 0.001, yet a constant
    // membrane force must come back unchanged (a fixed threshold would return it scaled down).
    Plate_Field p = Make_Plate(2.0, 1.0, 20, 10, [](double, double) { return 300.0; });
    SMOOTHING_REQUEST r = Area_Request(p, 0.2);
    ASSERT_EQ(Smooth_Area_Values(&r), 1);
    for (std::size_t i = 0; i < p.x.size(); ++i) {
        ASSERT_EQ(p.stored[i], 1);
        EXPECT_NEAR(p.out[i][0], 300.0, 1e-9);
    }
}

TEST(SmoothArea, LinearFieldInsideKeepsItsCentreValue) {
    // A linear field is reproduced at the centre of a symmetric neighbourhood.
    Plate_Field p = Make_Plate(200.0, 200.0, 20, 20, [](double x, double y) { return x + 2.0 * y; });
    SMOOTHING_REQUEST r = Area_Request(p, 5.0);
    ASSERT_EQ(Smooth_Area_Values(&r), 1);
    const std::size_t centre = 10 * 21 + 10;  // (100, 100)
    EXPECT_NEAR(p.out[centre][0], 300.0, 1e-6);
}

TEST(SmoothArea, RadiusZeroActsAsOneHundredthMillimetre) {
    Plate_Field a = Make_Plate(1.0, 1.0, 4, 4, [](double x, double y) { return x * x + y; });
    Plate_Field b = a;
    SMOOTHING_REQUEST ra = Area_Request(a, 0.0), rb = Area_Request(b, 0.01);
    Smooth_Area_Values(&ra);
    Smooth_Area_Values(&rb);
    for (std::size_t i = 0; i < a.x.size(); ++i) EXPECT_EQ(a.out[i][0], b.out[i][0]);
}

TEST(SmoothArea, BadRequestsStoreNothing) {
    Plate_Field p = Make_Plate(10.0, 10.0, 2, 2, [](double, double) { return 1.0; });
    SMOOTHING_REQUEST r = Area_Request(p, 1.0);
    EXPECT_EQ(Smooth_Area_Values(nullptr), 0);
    SMOOTHING_REQUEST none = r;
    none.item_count = 0;
    EXPECT_EQ(Smooth_Area_Values(&none), 0);
    none = r;
    none.get_point = nullptr;
    EXPECT_EQ(Smooth_Area_Values(&none), 0);
    p.corners_reported = 4;  // not a triangle
    EXPECT_EQ(Smooth_Area_Values(&r), 0);
    for (int s : p.stored) EXPECT_EQ(s, 0);
}

// ---- line ----

struct Line_Field {
    std::vector<double> pos;                  // point positions
    std::vector<std::array<double, 2>> value; // per point
    std::vector<std::array<double, 2>> out;
};

int Line_Item(int s, int*, double* d1, double* v1, double* d2, double* v2, void* user) {
    auto* l = static_cast<Line_Field*>(user);
    *d1 = l->pos[static_cast<std::size_t>(s)];
    *d2 = l->pos[static_cast<std::size_t>(s + 1)];
    for (int k = 0; k < 2; ++k) {
        v1[k] = l->value[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
        v2[k] = l->value[static_cast<std::size_t>(s + 1)][static_cast<std::size_t>(k)];
    }
    return 1;
}
int Line_Point(int i, double* d, void* user) {
    *d = static_cast<Line_Field*>(user)->pos[static_cast<std::size_t>(i)];
    return 1;
}
int Line_Set(int i, const double* v, void* user) {
    auto* l = static_cast<Line_Field*>(user);
    l->out[static_cast<std::size_t>(i)] = {v[0], v[1]};
    return 1;
}

double Trapezoid(const Line_Field& l, const std::vector<std::array<double, 2>>& v, int k) {
    double s = 0.0;
    for (std::size_t i = 0; i + 1 < l.pos.size(); ++i)
        s += (v[i][static_cast<std::size_t>(k)] + v[i + 1][static_cast<std::size_t>(k)]) / 2.0 * (l.pos[i + 1] - l.pos[i]);
    return s;
}

TEST(SmoothLine, IntegralKeptWithTheFlagAndConstantStaysConstant) {
    Line_Field l;
    for (int i = 0; i <= 12; ++i) {
        const double d = 10.0 * i + (i % 3) * 1.5;  // uneven spacing
        l.pos.push_back(d);
        l.value.push_back({i < 6 ? 50.0 : 200.0, 7.0});  // a jump and a constant
    }
    l.out = l.value;
    SMOOTHING_REQUEST r{1, 12, 13, 2, 15.0, Line_Item, Line_Point, Line_Set, &l};
    ASSERT_EQ(Smooth_Line_Values(&r), 1);
    EXPECT_NEAR(Trapezoid(l, l.out, 0), Trapezoid(l, l.value, 0), 1e-9);
    for (const auto& v : l.out) EXPECT_NEAR(v[1], 7.0, 1e-9);
    EXPECT_GT(l.out[5][0], 50.0);  // the jump is smoothed
    EXPECT_LT(l.out[6][0], 200.0);

    // Without the flag the integral is not forced.
    Line_Field m = l;
    m.out = m.value;
    SMOOTHING_REQUEST r0{0, 12, 13, 2, 15.0, Line_Item, Line_Point, Line_Set, &m};
    ASSERT_EQ(Smooth_Line_Values(&r0), 1);
    EXPECT_GT(std::fabs(Trapezoid(m, m.out, 0) - Trapezoid(m, m.value, 0)), 1.0);
}

TEST(SmoothLine, MissingAccessorDoesNothing) {
    Line_Field l;
    l.pos = {0.0, 1.0};
    l.value = {{1.0, 1.0}, {1.0, 1.0}};
    l.out = {{9.0, 9.0}, {9.0, 9.0}};
    SMOOTHING_REQUEST r{1, 1, 2, 2, 1.0, Line_Item, Line_Point, nullptr, &l};
    EXPECT_EQ(Smooth_Line_Values(&r), 0);
    EXPECT_EQ(l.out[0][0], 9.0);
}

}  // namespace
