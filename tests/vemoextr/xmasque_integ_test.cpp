// Stress integration over masks: kernels against closed-form area integrals, the tangent
// against central differences, limit planes, section values.
#include "vemoextr/xmasque_integ.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "vemoextr/stress_strain.h"
#include "vemoextr/xmasque_extremes.h"
#include "vemoextr/xmasque_planes.h"
#include "vemoextr/xmasque_prep.h"
#include "vemoextr/xmasque_values.h"

namespace {

// A closed polygon as one area group; counter-clockwise when the points run so.
MASK_GROUP* Add_Polygon(MASK* mask, STRESS_STRAIN_LINE* line, const std::vector<std::pair<double, double>>& pts) {
    MASK_GROUP* g = New_Mask_Area_Group(0, line);
    Add_Mask_Group(mask, g);
    std::vector<MASK_POINT*> made;
    for (auto [y, z] : pts) {
        MASK_POINT* p = New_Mask_Point(0, y, z);
        Add_Mask_Point(mask, p);
        made.push_back(p);
    }
    for (size_t i = 0; i < made.size(); ++i) {
        MASK_EDGE* e = New_Mask_Edge(0, made[i], made[(i + 1) % made.size()], 0.0);
        Add_Mask_Edge(mask, e);
        Add_Mask_Area_Edge(g, e);
    }
    return g;
}

STRESS_STRAIN_LINE* Add_Line(MASK* mask, int type_word, const SSL_PARAMS& p) {
    STRESS_STRAIN_LINE* l = New_Stress_Strain_Line(0, type_word, "L", &p);
    Add_Mask_Stress_Strain_Line(mask, l);
    return l;
}

STRESS_STRAIN_LINE* Add_Builtin(MASK* mask, const char* name) {
    STRESS_STRAIN_LINE* l = Copy_Stress_Strain_Line(Find_Builtin_Stress_Strain_Line(name));
    l->header.refcount = 0;
    l->header.id = 0;
    Add_Mask_Stress_Strain_Line(mask, l);
    return l;
}

// Rigid-plastic constant law σ = +c everywhere (rigid-plastic with no compression).
SSL_PARAMS Constant_Params(double c) { return SSL_PARAMS{0, c, -1, 1, 0, 0, 10000, 0, 0, 0}; }

TEST(MaskIntegration, ConstantLawGivesAreaAndOrientation) {
    struct Case {
        bool ccw;
        double N;
    };
    for (Case c : {Case{true, 1.0}, Case{false, -1.0}}) {
        MASK* mask = New_Mask(0, 0);
        STRESS_STRAIN_LINE* l = Add_Line(mask, 3, Constant_Params(1.0));
        std::vector<std::pair<double, double>> sq = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        if (!c.ccw) sq = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        Add_Polygon(mask, l, sq);
        STRAIN_PLANE_POLAR P{0, 0.5, 0, 0};  // σ = +1 for positive strain
        MASK_FORCES f;
        ASSERT_EQ(Calc_Mask_Internal_Forces(mask, &P, 1.0, &f), 1);
        EXPECT_NEAR(f.N, c.N, 1e-12);
        EXPECT_NEAR(f.M_y, 0.5 * c.N, 1e-12);   // ∫ z dA
        EXPECT_NEAR(f.M_z, -0.5 * c.N, 1e-12);  // -∫ y dA
        Free_Mask(mask);
    }
}

TEST(MaskIntegration, CircleGivesPiRSquared) {
    MASK* mask = New_Mask(0, 0);
    STRESS_STRAIN_LINE* l = Add_Line(mask, 3, Constant_Params(2.0));
    MASK_POINT* c = New_Mask_Point(0, 0.3, -0.2);
    Add_Mask_Point(mask, c);
    Add_Mask_Group(mask, New_Mask_Circle_Group(0, l, c, 0.5));
    STRAIN_PLANE_POLAR P{0, 1.0, 0, 0};
    MASK_FORCES f;
    ASSERT_EQ(Calc_Mask_Internal_Forces(mask, &P, 1.0, &f), 1);
    const double N = std::numbers::pi * 0.25 * 2.0;
    EXPECT_NEAR(f.N, N, 1e-12);
    EXPECT_NEAR(f.M_y, -0.2 * N, 1e-12);
    EXPECT_NEAR(f.M_z, -0.3 * N, 1e-12);
    Free_Mask(mask);
}

// Linear law σ = E ε with a plane through the origin and κ = 1: M_z = -I about the z' axis.
SSL_PARAMS Elastic_Params() { return SSL_PARAMS{1e6, 1e6, -1e6, 1e6, 1e6, 0, 1, 0, 0, 0}; }

TEST(MaskIntegration, LinearLawGivesExactSecondMoments) {
    // L-section 0.3 x 0.2 with legs 0.05 thick; I_z about the origin: ∫ y² dA by rectangles
    MASK* mask = New_Mask(0, 0);
    STRESS_STRAIN_LINE* l = Add_Line(mask, 2, Elastic_Params());
    Add_Polygon(mask, l, {{0, 0}, {0.3, 0}, {0.3, 0.05}, {0.05, 0.05}, {0.05, 0.2}, {0, 0.2}});
    STRAIN_PLANE_POLAR P{0, 0, 1.0, 0};  // ε = y, σ = ε (E = 1 per unit)
    MASK_FORCES f;
    ASSERT_EQ(Calc_Mask_Internal_Forces(mask, &P, 1.0, &f), 1);
    // ∫ y² dA = b h³/3 of the legs: 0.05·0.3³/3 + 0.15·0.05³/3
    const double Iy2 = 0.05 * 0.027 / 3.0 + 0.15 * 0.05 * 0.05 * 0.05 / 3.0;
    EXPECT_NEAR(-f.M_z, Iy2, 1e-15);
    // ∫ y dA = 0.3·0.05·0.15 + 0.05·0.15·0.025
    EXPECT_NEAR(f.N, 0.3 * 0.05 * 0.15 + 0.05 * 0.15 * 0.025, 1e-15);
    Free_Mask(mask);
}

MASK* Mixed_Mask() {
    MASK* mask = New_Mask(0, 0);
    STRESS_STRAIN_LINE* concrete = Add_Builtin(mask, "C30/37");
    STRESS_STRAIN_LINE* steel = Add_Builtin(mask, "BSt 500 S");
    Add_Polygon(mask, concrete, {{-0.2, -0.3}, {0.2, -0.3}, {0.25, 0.3}, {-0.2, 0.3}});
    MASK_GROUP* bars = New_Mask_Point_Group(0, steel);
    Add_Mask_Group(mask, bars);
    for (auto [y, z] : {std::pair{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}}) {
        MASK_POINT* p = New_Mask_Point(0, y, z);
        Add_Mask_Point(mask, p);
        Add_Mask_Group_Point(bars, p, 0.0005);
    }
    MASK_POINT* c = New_Mask_Point(0, 0.0, 0.0);
    Add_Mask_Point(mask, c);
    Add_Mask_Group(mask, New_Mask_Circle_Group(0, steel, c, 0.05));
    MASK_GROUP* lines = New_Mask_Line_Group(0, steel);
    Add_Mask_Group(mask, lines);
    MASK_POINT* a = New_Mask_Point(0, -0.2, 0.1);
    MASK_POINT* b = New_Mask_Point(0, 0.2, 0.15);
    Add_Mask_Point(mask, a);
    Add_Mask_Point(mask, b);
    MASK_EDGE* e = New_Mask_Edge(0, a, b, 0.0);
    Add_Mask_Edge(mask, e);
    Add_Mask_Group_Line(lines, e, 0.01);
    return mask;
}

TEST(MaskIntegration, TangentEqualsCentralDifferences) {
    MASK* mask = Mixed_Mask();
    for (STRAIN_PLANE_POLAR P : {STRAIN_PLANE_POLAR{0.3, -0.5, 4.0, 0}, STRAIN_PLANE_POLAR{2.0, 0.2, 6.0, 0},
                                 STRAIN_PLANE_POLAR{0.0, -1.0, 3.0, 0}}) {
        MASK_INTEGRATION t;
        ASSERT_EQ(Calc_Mask_Internal_Forces_Tangent(mask, &P, 1.0, &t), 1);
        STRAIN_PLANE cart;
        Polar_to_Strain_Plane(&P, &cart);
        const double h = 1e-5;
        for (int j = 0; j < 3; ++j) {
            STRAIN_PLANE a = cart, b = cart;
            (&a.eps0)[j] -= h;
            (&b.eps0)[j] += h;
            STRAIN_PLANE_POLAR pa, pb;
            Strain_Plane_to_Polar(&a, &pa);
            Strain_Plane_to_Polar(&b, &pb);
            MASK_FORCES fa, fb;
            Calc_Mask_Internal_Forces(mask, &pa, 1.0, &fa);
            Calc_Mask_Internal_Forces(mask, &pb, 1.0, &fb);
            const double d[3] = {(fb.N - fa.N) / (2 * h), (fb.M_y - fa.M_y) / (2 * h), (fb.M_z - fa.M_z) / (2 * h)};
            for (int i = 0; i < 3; ++i) {
                double T = Mask_Tangent(t, i, j);
                EXPECT_NEAR(T, d[i], 1e-3 * (std::fabs(d[i]) + 10.0)) << i << "," << j;
            }
        }
        // resultants of the tangent call equal those of the plain call
        MASK_FORCES f;
        Calc_Mask_Internal_Forces(mask, &P, 1.0, &f);
        EXPECT_NEAR(t.N, f.N, 1e-9);
        EXPECT_NEAR(t.M_y, f.M_y, 1e-9);
    }
    Free_Mask(mask);
}

TEST(MaskIntegration, AngleTwoPiEqualsAngleZero) {
    MASK* mask = Mixed_Mask();
    STRAIN_PLANE_POLAR a{0.0, -0.5, 5.0, 0}, b{2 * std::numbers::pi, -0.5, 5.0, 0};
    MASK_FORCES fa, fb;
    Calc_Mask_Internal_Forces(mask, &a, 1.0, &fa);
    Calc_Mask_Internal_Forces(mask, &b, 1.0, &fb);
    EXPECT_NEAR(fa.N, fb.N, 1e-9);
    EXPECT_NEAR(fa.M_y, fb.M_y, 1e-9);
    EXPECT_NEAR(fa.M_z, fb.M_z, 1e-9);
    EXPECT_DOUBLE_EQ(mask->axes.angle, 0.0);  // axes set back
    Free_Mask(mask);
}

TEST(MaskIntegration, SteelFactorZeroRemovesFlaggedSteel) {
    MASK* mask = New_Mask(0, 0);
    STRESS_STRAIN_LINE* steel = Add_Builtin(mask, "BSt 500 S");
    MASK_GROUP* bars = New_Mask_Point_Group(0, steel);
    Add_Mask_Group(mask, bars);
    MASK_POINT* p = New_Mask_Point(0, 0.0, 0.0);
    Add_Mask_Point(mask, p);
    Add_Mask_Group_Point(bars, p, 0.001);
    bars->scale.apply_steel_factor = 1;
    STRAIN_PLANE_POLAR P{0, 5.0, 0, 0};
    MASK_FORCES f;
    Calc_Mask_Internal_Forces(mask, &P, 0.0, &f);
    EXPECT_DOUBLE_EQ(f.N, 0.0);
    Calc_Mask_Internal_Forces(mask, &P, 1.0, &f);
    EXPECT_DOUBLE_EQ(f.N, 500.0);  // 500000 kN/m² · 0.001 m²
    Free_Mask(mask);
}

TEST(MaskIntegration, FactorsSwitchOffWarping) {
    MASK* mask = Mixed_Mask();
    STRAIN_PLANE fac{1, 1, 1, 0};
    Set_Strain_Plane_Factors(&fac);
    STRAIN_PLANE_POLAR P{0.4, -0.5, 4.0, 0};
    MASK_INTEGRATION t;
    Calc_Mask_Internal_Forces_Tangent(mask, &P, 1.0, &t);
    Set_Strain_Plane_Factors(nullptr);
    EXPECT_DOUBLE_EQ(t.B, 0.0);
    EXPECT_DOUBLE_EQ(Mask_Tangent(t, 3, 3), 1e-6);
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(Mask_Tangent(t, 3, k), 0.0);
        EXPECT_DOUBLE_EQ(Mask_Tangent(t, k, 3), 0.0);
    }
    EXPECT_EQ(Get_Strain_Plane_Factors(nullptr), nullptr);
    Free_Mask(mask);
}

TEST(MaskIntegration, OwnPlaneWarpingOfALine) {
    // line y from -L/2 to L/2, thickness t, ω = y: warping constant t L³/12
    const double L = 0.4, t = 0.01;
    int saved = Set_Mask_Integration_Flags(0x10000);
    MASK* mask = New_Mask(0, 0);
    STRESS_STRAIN_LINE* l = Add_Line(mask, 2, Elastic_Params());
    MASK_GROUP* g = New_Mask_Line_Group(0, l);
    Add_Mask_Group(mask, g);
    MASK_POINT* a = New_Mask_Point(0, -L / 2, 0);
    MASK_POINT* b = New_Mask_Point(0, L / 2, 0);
    Add_Mask_Point(mask, a);
    Add_Mask_Point(mask, b);
    MASK_EDGE* e = New_Mask_Edge(0, a, b, 0);
    Add_Mask_Edge(mask, e);
    Add_Mask_Group_Line(g, e, t);
    STRAIN_PLANE own{0, 1.0, 0, 65536.0};
    Set_Mask_Group_Strain_Plane(g, &own);
    MASK_SECTION_VALUES v;
    ASSERT_EQ(Calc_Mask_Section_Values(mask, 4, 0, &v), 1);
    EXPECT_NEAR(v.v[9], t * L * L * L / 12.0, 1e-15);
    // own planes in the integration: w = 0 gives B = e N + b M_y - a M_z
    MASK_OPTIONS o{MASK_OPT_OWN_PLANES, 0, 0.0};
    Set_Mask_Options(mask, &o);
    STRAIN_PLANE_POLAR P{0, 0.0, 1.0, 0};
    MASK_FORCES f;
    Calc_Mask_Internal_Forces(mask, &P, 1.0, &f);
    EXPECT_NEAR(f.B, -f.M_z, 1e-15);
    EXPECT_NEAR(f.B, t * L * L * L / 12.0, 1e-15);
    Set_Mask_Integration_Flags(saved);
    Free_Mask(mask);
}

TEST(MaskIntegration, OwnPlaneTangentEqualsCentralDifferences) {
    int saved = Set_Mask_Integration_Flags(0x10000);
    MASK* mask = New_Mask(0, 0);
    MASK_OPTIONS o{MASK_OPT_OWN_PLANES, 0, 0.0};
    Set_Mask_Options(mask, &o);
    STRESS_STRAIN_LINE* concrete = Add_Builtin(mask, "C30/37");
    MASK_GROUP* g = Add_Polygon(mask, concrete, {{0, 0}, {0.4, 0}, {0.4, 0.3}, {0, 0.3}});
    STRAIN_PLANE own{0.1, 0.5, -0.3, 65536.0};
    Set_Mask_Group_Strain_Plane(g, &own);
    Set_Mask_Axes(mask, 0.05, 0.1, 0.2, 0);
    const STRAIN_PLANE base{-1.0, -1.5, 0.8, 0.4};  // strains within the parabola
    auto forces = [&](const STRAIN_PLANE& c) {
        STRAIN_PLANE_POLAR p;
        Strain_Plane_to_Polar(&c, &p);
        MASK_FORCES f;
        Calc_Mask_Internal_Forces(mask, &p, 1.0, &f);
        return f;
    };
    STRAIN_PLANE_POLAR P;
    Strain_Plane_to_Polar(&base, &P);
    MASK_INTEGRATION t;
    ASSERT_EQ(Calc_Mask_Internal_Forces_Tangent(mask, &P, 1.0, &t), 1);
    MASK_FORCES f0 = forces(base);
    EXPECT_NEAR(t.B, f0.B, 1e-9);
    EXPECT_NE(f0.B, 0.0);
    const double h = 1e-6;
    for (int j = 0; j < 4; ++j) {
        STRAIN_PLANE a = base, b = base;
        (&a.eps0)[j] -= h;
        (&b.eps0)[j] += h;
        MASK_FORCES fa = forces(a), fb = forces(b);
        const double* ra = &fa.N;
        const double* rb = &fb.N;
        for (int i = 0; i < 4; ++i) {
            double d = (rb[i] - ra[i]) / (2 * h);
            EXPECT_NEAR(Mask_Tangent(t, i, j), d, 1e-4 * (std::fabs(d) + 1.0)) << i << "," << j;
        }
    }
    Set_Mask_Integration_Flags(saved);
    Free_Mask(mask);
}

// ---- section values ------------------------------------------------------------------------------

TEST(MaskSectionValues, UnitSquare) {
    MASK* mask = New_Mask(0, 0);
    STRESS_STRAIN_LINE* l = Add_Builtin(mask, "B25");
    Add_Polygon(mask, l, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    MASK_SECTION_VALUES v;
    ASSERT_EQ(Calc_Mask_Section_Values(mask, 1, 0, &v), 1);
    const double expected[9] = {1, 0.5, 0.5, 1.0 / 3, 1.0 / 3, 0.25, 1.0 / 12, 1.0 / 12, 0};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(v.v[i], expected[i], 1e-14) << i;
    ASSERT_EQ(Calc_Mask_Section_Values(mask, 1, 1, &v), 1);
    for (int i = 3; i < 10; ++i) EXPECT_DOUBLE_EQ(v.v[i], 0.0);
    ASSERT_EQ(Calc_Mask_Section_Values(mask, 2 | 4, 0, &v), 1);  // no steel
    EXPECT_DOUBLE_EQ(v.v[0], 0.0);
    Free_Mask(mask);
}

TEST(MaskSectionValues, WarpingConstantOfAnArea) {
    // ω = y over the unit square: ∫ ω² dA = 1/3; switched off without integration flag 0x10000
    int saved = Set_Mask_Integration_Flags(0x10000);
    MASK* mask = New_Mask(0, 0);
    MASK_GROUP* g = Add_Polygon(mask, Add_Builtin(mask, "B25"), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    STRAIN_PLANE own{0.0, 1.0, 0.0, 65536.0};
    Set_Mask_Group_Strain_Plane(g, &own);
    MASK_SECTION_VALUES v;
    ASSERT_EQ(Calc_Mask_Section_Values(mask, 1, 0, &v), 1);
    EXPECT_NEAR(v.v[9], 1.0 / 3.0, 1e-14);
    Set_Mask_Integration_Flags(0);
    ASSERT_EQ(Calc_Mask_Section_Values(mask, 1, 0, &v), 1);
    EXPECT_DOUBLE_EQ(v.v[9], 0.0);
    Set_Mask_Integration_Flags(saved);
    Free_Mask(mask);
}

TEST(MaskSectionValues, RectangleTurnedThirtyDegrees) {
    const double b = 0.3, h = 0.1, a = std::numbers::pi / 6;
    std::vector<std::pair<double, double>> pts;
    for (auto [u, w] : {std::pair{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}}) {
        pts.push_back({1.0 + u * std::cos(a) - w * std::sin(a), 2.0 + u * std::sin(a) + w * std::cos(a)});
    }
    MASK* mask = New_Mask(0, 0);
    Add_Polygon(mask, Add_Builtin(mask, "B25"), pts);
    MASK_SECTION_VALUES v;
    ASSERT_EQ(Calc_Mask_Section_Values(mask, 1, 2, &v), 1);
    EXPECT_NEAR(v.v[0], b * h, 1e-14);
    EXPECT_NEAR(v.v[1], 1.0, 1e-12);
    EXPECT_NEAR(v.v[2], 2.0, 1e-12);
    EXPECT_NEAR(v.v[6], b * h * h * h / 12.0, 1e-12);  // about its own y axis
    EXPECT_NEAR(v.v[7], h * b * b * b / 12.0, 1e-12);
    EXPECT_NEAR(v.v[8], a, 1e-9);
    Free_Mask(mask);
}

TEST(MaskSectionValues, PartialResultantsAddUp) {
    MASK* mask = New_Mask(0, 0);
    STRESS_STRAIN_LINE* l = Add_Builtin(mask, "BSt 500 S");
    Add_Polygon(mask, l, {{0, 0}, {1, 0}, {1, 0.1}, {0, 0.1}});
    STRAIN_PLANE_POLAR P{0, -1.0, 2.0, 0};  // ε = 2y - 1, elastic everywhere
    MASK_PARTIAL_RESULTANTS r;
    ASSERT_EQ(Calc_Mask_Partial_Resultants(mask, &P, 1.0, &r), 1);
    const double E = 500000.0 / 2.381;
    // tension: y from 0.5 to 1, ∫ E (2y - 1) 0.1 dy = E 0.1 · 0.25
    EXPECT_NEAR(r.N_t, E * 0.025, 1e-6);
    EXPECT_NEAR(r.N_c, -E * 0.025, 1e-6);
    EXPECT_NEAR(r.y_t, 1.0 - 1.0 / 6.0, 1e-9);  // centroid of the triangular stress block
    EXPECT_NEAR(r.y_c, 1.0 / 6.0, 1e-9);
    EXPECT_NEAR(r.z_t, 0.05, 1e-12);
    Free_Mask(mask);
}

// ---- limit planes --------------------------------------------------------------------------------

TEST(MaskLimitPlanes, SteelRectangleHull) {
    const double h = 0.4;
    MASK* mask = New_Mask(0, 0);
    Add_Polygon(mask, Add_Builtin(mask, "BSt 500 S"), {{0, 0}, {h, 0}, {h, 0.1}, {0, 0.1}});
    Prepare_Mask(mask, 0);
    ASSERT_EQ(Convex_Hull(mask), 1);
    const MASK_HULL& H = *mask->hull;
    ASSERT_EQ(H.compression.count, 2);
    ASSERT_EQ(H.tension.count, 2);
    EXPECT_DOUBLE_EQ(H.compression.entries[0].value, -5.0);
    EXPECT_DOUBLE_EQ(H.tension.entries[1].value, 5.0);
    EXPECT_NEAR(H.diagonal, 10.0 / h, 1e-12);
    Set_Mask_Hull_Limit_Planes(mask, 1);
    const double in[2] = {0.0, 8.0};
    STRAIN_PLANE_POLAR out;
    ASSERT_EQ(Calc_Mask_Limit_Plane(mask, in, &out), 1);
    EXPECT_NEAR(out.kappa, 5.0 / h, 1e-12);
    EXPECT_NEAR(out.eps0, -5.0, 1e-12);
    const double t0[2] = {0.0, 0.0}, t33[2] = {0.0, 33.0}, t16[2] = {0.0, 16.0};
    Calc_Mask_Limit_Plane(mask, t0, &out);
    EXPECT_NEAR(out.eps0, -5.0, 1e-12);
    EXPECT_NEAR(out.kappa, 0.0, 1e-12);
    Calc_Mask_Limit_Plane(mask, t33, &out);
    EXPECT_NEAR(out.eps0, 5.0, 1e-12);
    EXPECT_NEAR(out.kappa, 0.0, 1e-12);
    Calc_Mask_Limit_Plane(mask, t16, &out);
    EXPECT_NEAR(out.eps0, -5.0, 1e-12);
    EXPECT_NEAR(out.kappa, 10.0 / h, 1e-12);
    Free_Mask(mask);
}

TEST(MaskLimitPlanes, ConcretePivotBecomesCompressionTop) {
    const double h = 0.7;
    MASK* mask = New_Mask(0, 0);
    Add_Polygon(mask, Add_Builtin(mask, "B35"), {{0, 0}, {h, 0}, {h, 0.3}, {0, 0.3}});
    MASK_GROUP* bars = New_Mask_Point_Group(0, Add_Builtin(mask, "BSt 500 S"));
    Add_Mask_Group(mask, bars);
    for (double z : {0.05, 0.25}) {
        MASK_POINT* p = New_Mask_Point(0, h - 0.05, z);
        Add_Mask_Point(mask, p);
        Add_Mask_Group_Point(bars, p, 0.0003);
    }
    Prepare_Mask(mask, 0);
    ASSERT_EQ(Convex_Hull(mask), 1);
    const MASK_HULL_CHAIN& c = mask->hull->compression;
    const MASK_HULL_ENTRY& top = c.entries[static_cast<size_t>(c.top)];
    EXPECT_NEAR(top.coordinate, 3.0 / 7.0 * h, 1e-12);  // (L - P)/L = (-3.5 + 2)/-3.5
    EXPECT_DOUBLE_EQ(top.value, -2.0);
    EXPECT_EQ(top.point, nullptr);
    const double in[2] = {0.0, 0.0};
    STRAIN_PLANE_POLAR out;
    Calc_Mask_Limit_Strain_Plane(mask, in, &out);
    EXPECT_DOUBLE_EQ(out.eps0, -2.0);
    EXPECT_DOUBLE_EQ(out.kappa, 0.0);
    Free_Mask(mask);
}

TEST(MaskLimitPlanes, CalcHullEntryBuildsTheHull) {
    // A 0.7 m deep concrete rectangle of B35 (parabola-rectangle, eps_c2 = -2, eps_cu2 = -3.5 per
    // mille): the pivot of the compression chain lies where the fully compressed limit plane
    // turns, (eps_cu2 - eps_c2) / eps_cu2 = 1.5 / 3.5 = 3/7 of the depth, 0.3 m.
    const double h = 0.7;
    MASK* mask = New_Mask(0, 0);
    Add_Polygon(mask, Add_Builtin(mask, "B35"), {{0, 0}, {h, 0}, {h, 0.3}, {0, 0.3}});
    Prepare_Mask(mask, 0);
    const long before = Mask_Hull_Build_Count();
    ASSERT_EQ(Calc_Mask_Convex_Hull(mask), 1);
    EXPECT_EQ(Mask_Hull_Build_Count(), before + 1);
    ASSERT_NE(mask->hull, nullptr);
    const MASK_HULL_CHAIN& c = mask->hull->compression;
    ASSERT_GE(c.top, 0);
    EXPECT_NEAR(c.entries[static_cast<size_t>(c.top)].coordinate, 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(c.entries[static_cast<size_t>(c.top)].value, -2.0);
    EXPECT_EQ(Calc_Mask_Convex_Hull(nullptr), 0);
    Free_Mask(mask);
}

TEST(MaskLimitPlanes, HullIsBuiltOnceAndEmptyMaskWorks) {
    MASK* mask = New_Mask(0, 0);
    Prepare_Mask(mask, 0);
    ASSERT_EQ(Convex_Hull(mask), 1);
    EXPECT_EQ(mask->hull->capacity, 1);
    EXPECT_EQ(mask->hull->diag_compression, -1);
    long before = Mask_Hull_Build_Count();
    Update_Mask_Convex_Hull(mask);
    Update_Mask_Convex_Hull(mask);
    EXPECT_EQ(Mask_Hull_Build_Count(), before);
    Free_Mask(mask);
}

TEST(MaskLimitPlanes, FibreFamilyIsContinuous) {
    MASK* mask = New_Mask(0, 0);
    const double h = 0.5;
    Add_Polygon(mask, Add_Builtin(mask, "B35"), {{0, 0}, {h, 0}, {h, 0.3}, {0, 0.3}});
    MASK_GROUP* bars = New_Mask_Point_Group(0, Add_Builtin(mask, "BSt 500 S"));
    Add_Mask_Group(mask, bars);
    MASK_POINT* p = New_Mask_Point(0, 0.45, 0.1);
    Add_Mask_Point(mask, p);
    Add_Mask_Group_Point(bars, p, 0.0003);
    STRAIN_PLANE_POLAR a, b;
    for (double d : {5.0, 6.0, 16.0}) {
        const double lo[2] = {0.0, d - 1e-9}, hi[2] = {0.0, d + 1e-9};
        Calc_Mask_Limit_Plane(mask, lo, &a);
        Calc_Mask_Limit_Plane(mask, hi, &b);
        EXPECT_NEAR(a.eps0, b.eps0, 1e-6) << d;
        EXPECT_NEAR(a.kappa, b.kappa, 1e-6) << d;
    }
    const double d33[2] = {0.0, 33.0}, d40[2] = {0.0, 40.0};
    Calc_Mask_Limit_Plane(mask, d33, &a);
    Calc_Mask_Limit_Plane(mask, d40, &b);
    EXPECT_DOUBLE_EQ(a.eps0, b.eps0);
    EXPECT_DOUBLE_EQ(a.eps0, 5.0);
    // d = 16: -3.5 at the concrete edge y = 0, +5 at the bar
    const double d16[2] = {0.0, 16.0};
    Calc_Mask_Limit_Plane(mask, d16, &a);
    EXPECT_NEAR(a.eps0, -3.5, 1e-12);
    EXPECT_NEAR(a.eps0 + a.kappa * 0.45, 5.0, 1e-12);
    MASK_STRAIN_UTILISATION u;
    Calc_Mask_Strain_Utilisation(mask, &a, &u);
    EXPECT_NEAR(u.largest, 1.0, 1e-9);
    Free_Mask(mask);
}

TEST(MaskLimitPlanes, UniformTensionStaysWithinTheLowestLimit) {
    // bars of limit 25 at y = 0 and y = 1, a bar of limit 5 at y = 0.5: the plane of uniform
    // tension may not pass 5 anywhere
    MASK* mask = New_Mask(0, 0);
    STRESS_STRAIN_LINE* wide = Add_Builtin(mask, "BSt 500 SA");
    STRESS_STRAIN_LINE* narrow = Add_Builtin(mask, "BSt 500 S");
    for (auto [y, line] : {std::pair{0.0, wide}, {0.5, narrow}, {1.0, wide}}) {
        MASK_GROUP* g = New_Mask_Point_Group(0, line);
        Add_Mask_Group(mask, g);
        MASK_POINT* p = New_Mask_Point(0, y, 0.0);
        Add_Mask_Point(mask, p);
        Add_Mask_Group_Point(g, p, 0.0001);
    }
    MASK_POINT* c = New_Mask_Point(0, 5.0, 0.0);  // a circle adds nothing to the hull
    Add_Mask_Point(mask, c);
    Add_Mask_Group(mask, New_Mask_Circle_Group(0, wide, c, 0.1));
    Set_Mask_Hull_Limit_Planes(mask, 1);
    STRAIN_PLANE_POLAR out;
    const double t33[2] = {0.0, 33.0};
    Calc_Mask_Limit_Plane(mask, t33, &out);
    EXPECT_DOUBLE_EQ(out.eps0, 5.0);
    EXPECT_DOUBLE_EQ(out.kappa, 0.0);
    const MASK_HULL& H = *mask->hull;
    EXPECT_EQ(H.tension.count, 3);
    EXPECT_DOUBLE_EQ(H.tension.entries.back().coordinate, 1.0);
    const double t16[2] = {0.0, 16.0};
    Calc_Mask_Limit_Plane(mask, t16, &out);
    for (double y : {0.0, 0.5, 1.0}) {
        double eps = out.eps0 + out.kappa * y;
        EXPECT_LE(eps, (y == 0.5 ? 5.0 : 25.0) + 1e-12) << y;
        EXPECT_GE(eps, (y == 0.5 ? -5.0 : -25.0) - 1e-12) << y;
    }
    EXPECT_NEAR(out.eps0, -25.0, 1e-12);  // the outer bars reach both limits
    EXPECT_NEAR(out.eps0 + out.kappa, 25.0, 1e-12);
    Free_Mask(mask);
}

// The extremes of a limit plane: 0.5 m x 0.3 m of B35 with a BSt 500 S bar at y = 0.45 m. At
// d = 16 the plane has the concrete's ultimate strain -3.5 per mille at its lowest fibre y = 0 and
// the steel's limit +5 at the bar: kappa = 8.5 / 0.45 = 18.889 per mille/m. By hand the concrete
// (typ 1) ranges from -3.5 at y = 0 to -3.5 + 18.889 x 0.5 = 5.944 at y = 0.5, the bar (typ 2) is
// at +5 at y = 0.45 (EN 1992-1-1 3.1.7 and 3.2.7: eps_cu2 = -3.5, the steel limit of the line).
TEST(MaskLimitPlanes, ExtremesOfTheLimitPlane) {
    MASK* mask = New_Mask(0, 0);
    Add_Polygon(mask, Add_Builtin(mask, "B35"), {{0, 0}, {0.5, 0}, {0.5, 0.3}, {0, 0.3}});
    MASK_GROUP* bars = New_Mask_Point_Group(0, Add_Builtin(mask, "BSt 500 S"));
    Add_Mask_Group(mask, bars);
    MASK_POINT* p = New_Mask_Point(0, 0.45, 0.1);
    Add_Mask_Point(mask, p);
    Add_Mask_Group_Point(bars, p, 0.0003);
    const double d16[2] = {0.0, 16.0};
    MASK_STRAIN_EXTREMES e;
    ASSERT_EQ(Calc_Mask_Limit_Strain_Extremes(mask, d16, &e), 1);
    const double kappa = 8.5 / 0.45;
    EXPECT_NEAR(e.min1, -3.5, 1e-9);
    EXPECT_NEAR(e.y_min1, 0.0, 1e-12);
    EXPECT_NEAR(e.max1, -3.5 + kappa * 0.5, 1e-9);
    EXPECT_NEAR(e.y_max1, 0.5, 1e-12);
    EXPECT_NEAR(e.min2, 5.0, 1e-9);
    EXPECT_NEAR(e.max2, 5.0, 1e-9);
    EXPECT_NEAR(e.y_max2, 0.45, 1e-12);
    // The same as the extremes of the plane itself.
    STRAIN_PLANE_POLAR plane;
    ASSERT_EQ(Calc_Mask_Limit_Plane(mask, d16, &plane), 1);
    MASK_STRAIN_EXTREMES direct;
    ASSERT_EQ(Calc_Mask_Strain_Extremes(mask, &plane, &direct), 1);
    EXPECT_DOUBLE_EQ(direct.max1, e.max1);
    EXPECT_DOUBLE_EQ(direct.min2, e.min2);
    EXPECT_EQ(Calc_Mask_Limit_Strain_Extremes(mask, d16, nullptr), 0);
    Free_Mask(mask);
}

// Derivatives of the limit parameter d by eps0 and kappa. A concrete disc of radius r = 0.2 m
// about the origin with a bar at the centre looks the same at every angle, so the planes do not
// change with alpha; for d between 6 and 16 the plane runs from L_lo = -3.5 at y_1 = -r to
// e_2 = S_hi (d - 6) / 10 at y_2 = 0, so eps0 = e_2 and kappa = (e_2 + 3.5) / r. By hand with
// S_hi = 5: deps0/dd = 0.5 and dkappa/dd = 0.5 / r = 2.5, hence dd/deps0 = 2 and
// dd/dkappa = 0.4 (the Jacobian has no alpha column, so each is the reciprocal).
TEST(MaskLimitPlanes, DerivativesOfTheLimitParameter) {
    MASK* mask = New_Mask(0, 0);
    MASK_POINT* centre = New_Mask_Point(0, 0.0, 0.0);
    Add_Mask_Point(mask, centre);
    Add_Mask_Group(mask, New_Mask_Circle_Group(0, Add_Builtin(mask, "B35"), centre, 0.2));
    MASK_GROUP* bars = New_Mask_Point_Group(0, Add_Builtin(mask, "BSt 500 S"));
    Add_Mask_Group(mask, bars);
    Add_Mask_Group_Point(bars, centre, 0.0003);
    for (const double step : {0.0001, 0.0}) {  // 0: the default steps
        SCOPED_TRACE(step);
        const double in[2] = {0.3, 10.0};
        double out[4] = {9, 9, 9, 9};
        ASSERT_EQ(Calc_Mask_Limit_Plane_Derivatives(mask, in, step, out), 1);
        EXPECT_EQ(out[0], 0.0);
        EXPECT_NEAR(out[1], 2.0, 1e-6);
        EXPECT_NEAR(out[2], 0.4, 1e-6);
        EXPECT_EQ(out[3], 0.0);
    }
    // A section that is not the same at every angle: the rectangle of the extremes test above,
    // centred on the origin (so that eps0 changes with both alpha and d). The values are the
    // second row of the inverse Jacobian of (eps0, kappa) by (alpha, d): their products with the
    // columns of the Jacobian (central differences of the limit planes) give 0 for alpha and 1
    // for d.
    MASK* rect = New_Mask(0, 0);
    Add_Polygon(rect, Add_Builtin(rect, "B35"), {{-0.25, -0.15}, {0.25, -0.15}, {0.25, 0.15}, {-0.25, 0.15}});
    MASK_GROUP* rect_bars = New_Mask_Point_Group(0, Add_Builtin(rect, "BSt 500 S"));
    Add_Mask_Group(rect, rect_bars);
    MASK_POINT* bar = New_Mask_Point(0, 0.2, -0.05);
    Add_Mask_Point(rect, bar);
    Add_Mask_Group_Point(rect_bars, bar, 0.0003);
    const double alpha = 0.3, d = 10.0, x = 0.0001, da = 2 * std::numbers::pi * x, dd = 33 * x;
    const double in[2] = {alpha, d};
    double out[4];
    ASSERT_EQ(Calc_Mask_Limit_Plane_Derivatives(rect, in, x, out), 1);
    STRAIN_PLANE_POLAR a_lo, a_hi, d_lo, d_hi;
    const double p_a_lo[2] = {alpha - da, d}, p_a_hi[2] = {alpha + da, d}, p_d_lo[2] = {alpha, d - dd},
                 p_d_hi[2] = {alpha, d + dd};
    Calc_Mask_Limit_Plane(rect, p_a_lo, &a_lo);
    Calc_Mask_Limit_Plane(rect, p_a_hi, &a_hi);
    Calc_Mask_Limit_Plane(rect, p_d_lo, &d_lo);
    Calc_Mask_Limit_Plane(rect, p_d_hi, &d_hi);
    const double g1 = (a_hi.eps0 - a_lo.eps0) / (2 * da), g2 = (a_hi.kappa - a_lo.kappa) / (2 * da);
    const double g3 = (d_hi.eps0 - d_lo.eps0) / (2 * dd), g4 = (d_hi.kappa - d_lo.kappa) / (2 * dd);
    ASSERT_GT(std::fabs(g2 * g3 - g1 * g4), 1e-6);
    EXPECT_NEAR(out[1] * g1 + out[2] * g2, 0.0, 1e-9);
    EXPECT_NEAR(out[1] * g3 + out[2] * g4, 1.0, 1e-9);
    EXPECT_EQ(Calc_Mask_Limit_Plane_Derivatives(rect, nullptr, x, out), 0);
    Free_Mask(rect);
    Free_Mask(mask);
}

// ---- plane forms ---------------------------------------------------------------------------------

TEST(MaskValues, MeanPrestrainIsTheAreaWeightedMean) {
    // Two concrete parts side by side: 1 x 1 with a pre-strain of 1.0 per mille and 3 x 1 without:
    // mean eps0 = (1 * 1.0 + 3 * 0) / (1 + 3) = 0.25. The third value is the length of the mean
    // first moments of the pre-strain: m_y = (1/A) int eps z dA = 1.0 * 0.5 / 4 = 0.125,
    // m_z = -(1/A) (-int eps y dA) = 0.125; sqrt(2) * 0.125 = 0.17678, angle atan2(m_y, m_z) = 45 deg.
    MASK* mask = New_Mask(0, 0);
    SSL_PARAMS pre = Find_Builtin_Stress_Strain_Line("B35")->params;
    pre.epsV = 1.0;
    pre.kappaV = 0.0;
    SSL_PARAMS none = pre;
    none.epsV = 0.0;
    Add_Polygon(mask, Add_Line(mask, 1, pre), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    Add_Polygon(mask, Add_Line(mask, 1, none), {{1, 0}, {4, 0}, {4, 1}, {1, 1}});
    STRAIN_PLANE_POLAR out{9, 9, 9, 9};
    ASSERT_EQ(Calc_Mask_Mean_Prestrain_Plane(mask, 1, &out), 1);
    EXPECT_NEAR(out.eps0, 0.25, 1e-12);
    EXPECT_NEAR(out.kappa, std::sqrt(2.0) * 0.125, 1e-12);
    EXPECT_NEAR(out.angle, std::numbers::pi / 4, 1e-12);
    EXPECT_EQ(out.w, 0.0);
    // Only steel groups asked for: nothing taken, zeros.
    ASSERT_EQ(Calc_Mask_Mean_Prestrain_Plane(mask, 4, &out), 1);
    EXPECT_EQ(out.eps0, 0.0);
    EXPECT_EQ(Calc_Mask_Mean_Prestrain_Plane(mask, 1, nullptr), 0);
    EXPECT_EQ(Calc_Mask_Mean_Prestrain_Plane(nullptr, 1, &out), 0);
    Free_Mask(mask);
}

TEST(StrainPlanes, StoredFactorsAndOwnGroupStrain) {
    // Factors (2, 3, -1, 0.5) once set scale every value; switched off nothing changes.
    const STRAIN_PLANE factors{2.0, 3.0, -1.0, 0.5};
    Set_Strain_Plane_Factors(&factors);
    STRAIN_PLANE v{1e-3, 2e-3, 4e-3, 8.0};
    ASSERT_EQ(Apply_Strain_Plane_Factors(&v), 1);
    EXPECT_DOUBLE_EQ(v.eps0, 2e-3);
    EXPECT_DOUBLE_EQ(v.k_y, 6e-3);
    EXPECT_DOUBLE_EQ(v.k_z, -4e-3);
    EXPECT_DOUBLE_EQ(v.w, 4.0);
    Set_Strain_Plane_Factors(nullptr);
    ASSERT_EQ(Apply_Strain_Plane_Factors(&v), 1);
    EXPECT_DOUBLE_EQ(v.eps0, 2e-3);
    EXPECT_EQ(Apply_Strain_Plane_Factors(nullptr), 0);
    // A group's own plane e + a y + b z counts only while the integration flag 0x10000 is on,
    // the record is marked active (0x10000 in its fourth word) and not all zero:
    // at (0.2, -0.1): 1e-3 + 2e-3 * 0.2 + 5e-3 * (-0.1) = 0.9e-3.
    const STRAIN_PLANE own{1e-3, 2e-3, 5e-3, static_cast<double>(0x10000)};
    const STRAIN_PLANE off{1e-3, 2e-3, 5e-3, 0.0};
    const STRAIN_PLANE zero{0.0, 0.0, 0.0, static_cast<double>(0x10000)};
    const int before = Set_Mask_Integration_Flags(0);
    EXPECT_EQ(Calc_Mask_Group_Own_Strain(&own, 0.2, -0.1), 0.0);  // flag word off
    Set_Mask_Integration_Flags(0x10000);
    EXPECT_NEAR(Calc_Mask_Group_Own_Strain(&own, 0.2, -0.1), 0.9e-3, 1e-18);
    EXPECT_EQ(Calc_Mask_Group_Own_Strain(&off, 0.2, -0.1), 0.0);
    EXPECT_EQ(Calc_Mask_Group_Own_Strain(&zero, 0.2, -0.1), 0.0);
    EXPECT_EQ(Calc_Mask_Group_Own_Strain(nullptr, 0.2, -0.1), 0.0);
    Set_Mask_Integration_Flags(before);
}

TEST(StrainPlanes, TransformsByAnAxesRecord) {
    // Axes at (0.2, -0.4) turned by 90 degrees (cos 0, sin 1).
    const MASK_AXES axes{0.2, -0.4, std::numbers::pi / 2};
    // Forces N = 10, M_y = 2, M_z = -3: moved, M_y1 = 2 - (-0.4)(10) = 6, M_z1 = -3 + 0.2 * 10 = -1;
    // turned, M_y' = 6 cos + (-1) sin = -1, M_z' = (-1) cos - 6 sin = -6; N and B unchanged.
    const MASK_FORCES f{10, 2, -3, 7};
    MASK_FORCES t{};
    ASSERT_EQ(Transform_Mask_Forces_Axes(&f, &axes, &t, 0), 1);
    EXPECT_DOUBLE_EQ(t.N, 10.0);
    EXPECT_NEAR(t.M_y, -1.0, 1e-12);
    EXPECT_NEAR(t.M_z, -6.0, 1e-12);
    EXPECT_DOUBLE_EQ(t.B, 7.0);
    // Back in place (out may be src): the moments turn back, then move back to (2, -3).
    ASSERT_EQ(Back_Transform_Mask_Forces_Axes(&t, &axes, &t, 0), 1);
    EXPECT_NEAR(t.M_y, 2.0, 1e-12);
    EXPECT_NEAR(t.M_z, -3.0, 1e-12);
    EXPECT_EQ(Transform_Mask_Forces_Axes(&f, nullptr, &t, 0), 0);
    EXPECT_EQ(Back_Transform_Mask_Forces_Axes(&f, &axes, nullptr, 0), 0);
    // The record gives what the three numbers give, also inverted.
    for (int inverse : {0, 1}) {
        MASK_FORCES a{}, b{};
        Transform_Mask_Forces_Axes(&f, &axes, &a, inverse);
        Transform_Mask_Forces(&f, axes.y0, axes.z0, axes.angle, &b, inverse);
        EXPECT_EQ(a.M_y, b.M_y) << inverse;
        EXPECT_EQ(a.M_z, b.M_z) << inverse;
        Back_Transform_Mask_Forces_Axes(&f, &axes, &a, inverse);
        Back_Transform_Mask_Forces(&f, axes.y0, axes.z0, axes.angle, &b, inverse);
        EXPECT_EQ(a.M_y, b.M_y) << inverse;
        EXPECT_EQ(a.M_z, b.M_z) << inverse;
    }
    // A plane eps0 = 1e-3, kappa = 2e-3 along y (angle 0): eps0' = 1e-3 + 2e-3 (0.2 cos 0 - 0.4 sin 0)
    // = 1.4e-3, angle 0 - 90 degrees, kappa kept.
    const STRAIN_PLANE_POLAR p{0.0, 1e-3, 2e-3, 0.0};
    STRAIN_PLANE_POLAR q{}, r{};
    ASSERT_EQ(Transform_Polar_Strain_Plane_Axes(&p, &axes, &q, 0), 1);
    EXPECT_NEAR(q.eps0, 1.4e-3, 1e-15);
    EXPECT_DOUBLE_EQ(q.kappa, 2e-3);
    EXPECT_NEAR(std::cos(q.angle), 0.0, 1e-12);
    EXPECT_NEAR(std::sin(q.angle), -1.0, 1e-12);
    ASSERT_EQ(Transform_Polar_Strain_Plane_Axes(&q, &axes, &r, 1), 1);  // inverted: back again
    EXPECT_NEAR(r.eps0, p.eps0, 1e-15);
    EXPECT_NEAR(std::sin(r.angle), 0.0, 1e-12);
    EXPECT_EQ(Transform_Polar_Strain_Plane_Axes(&p, nullptr, &q, 0), 0);
}

TEST(StrainPlanes, PolarRoundTripAndTransforms) {
    STRAIN_PLANE c{0.0, 0.0, -1.0, 0.0};
    STRAIN_PLANE_POLAR p;
    Strain_Plane_to_Polar(&c, &p);
    EXPECT_NEAR(p.angle, 1.5 * std::numbers::pi, 1e-15);
    STRAIN_PLANE back;
    STRAIN_PLANE g{0.3, 1.2, -0.7, 0.1};
    Strain_Plane_to_Polar(&g, &p);
    Polar_to_Strain_Plane(&p, &back);
    EXPECT_NEAR(back.k_y, 1.2, 1e-14);
    EXPECT_NEAR(back.k_z, -0.7, 1e-14);
    STRAIN_PLANE_POLAR q{p.angle + std::numbers::pi, 0.0, p.kappa, 0.0}, s;
    Add_Polar_Strain_Planes(&p, &q, &s);
    EXPECT_NEAR(s.kappa, 0.0, 1e-14);
    STRAIN_PLANE_POLAR t, u;
    Transform_Polar_Strain_Plane(&p, 0.2, -0.4, 0.5, &t, 0);
    Transform_Polar_Strain_Plane(&t, 0.2, -0.4, 0.5, &u, 1);
    EXPECT_NEAR(u.eps0, p.eps0, 1e-14);
    EXPECT_NEAR(u.angle, p.angle, 1e-14);
    MASK_FORCES f{10, 2, -3, 0}, f1, f2;
    Transform_Mask_Forces(&f, 0.2, -0.4, 0.5, &f1, 0);
    Back_Transform_Mask_Forces(&f1, 0.2, -0.4, 0.5, &f2, 0);
    EXPECT_NEAR(f2.M_y, 2.0, 1e-14);
    EXPECT_NEAR(f2.M_z, -3.0, 1e-14);
    MASK* mask = New_Mask(0, 0);
    double na[3];
    STRAIN_PLANE_POLAR flat{0.0, 1.0, 0.0, 0.0};
    Calc_Strain_Plane_Neutral_Axis(mask, &flat, na);
    EXPECT_DOUBLE_EQ(na[1], 1e10);
    STRAIN_PLANE_POLAR tiny{0.0, 1.0, 1e-12, 0.0};
    Calc_Strain_Plane_Neutral_Axis(mask, &tiny, na);
    EXPECT_DOUBLE_EQ(na[1], -1e10);
    Free_Mask(mask);
}

}  // namespace
