// Closed-form section values of simple and parametrised shapes, checked against hand
// calculations and the tabulated coefficients of the St. Venant series for rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "vemoextr/dwqb_shapes.h"

// Rectangle torsion I_T = beta a b^3, W_T = alpha a b^2 (a >= b); the series coefficients
// of the exact solution (Timoshenko/Goodier, Theory of Elasticity, table of sec. 109):
// a/b = 1: beta = 0.1406, alpha = 0.208; a/b = 2: beta = 0.229, alpha = 0.246;
// a/b = 10: beta = 0.312, alpha = 0.312.
TEST(DwqbShapes, RectangleTorsionSeries) {
    struct Case {
        double a, b, beta, alpha, tol;
    };
    for (const Case& c :
         {Case{1, 1, 0.1406, 0.208, 5e-4}, Case{2, 1, 0.229, 0.246, 1e-3}, Case{10, 1, 0.312, 0.312, 1e-3}}) {
        double it = -1.0;
        const double wt = Calc_Rectangle_Torsion(&it, c.a, c.b);
        EXPECT_NEAR(it / (c.a * c.b * c.b * c.b), c.beta, c.tol) << c.a;
        EXPECT_NEAR(wt / (c.a * c.b * c.b), c.alpha, c.tol) << c.a;
        double it2 = -1.0;
        EXPECT_DOUBLE_EQ(Calc_Rectangle_Torsion(&it2, c.b, c.a), wt);
        EXPECT_DOUBLE_EQ(it2, it);
    }
    // A square's torsion constant 0.1406 a^4 scales with the fourth power.
    double it = 0.0;
    Calc_Rectangle_Torsion(&it, 3.0, 3.0);
    EXPECT_NEAR(it / 81.0, 0.1406, 5e-4);
    EXPECT_DOUBLE_EQ(Calc_Rectangle_Torsion(&it, 0.0, 2.0), 0.0);
    EXPECT_DOUBLE_EQ(it, 0.0);
    EXPECT_DOUBLE_EQ(Calc_Rectangle_Torsion(nullptr, 2.0, -1.0), 0.0);
}

TEST(DwqbShapes, SimpleRectangle) {
    const float dims[2] = {4.0f, 10.0f};  // width a, height c
    double v[20];
    for (double& x : v) x = 99.0;
    ASSERT_EQ(Calc_Simple_Section_Values(SIMPLE_RECTANGLE, dims, v, 20), 0);
    EXPECT_DOUBLE_EQ(v[SSV_A], 40.0);
    EXPECT_DOUBLE_EQ(v[SSV_I_Y], 4.0 * 1000.0 / 12.0);  // a c^3 / 12
    EXPECT_DOUBLE_EQ(v[SSV_I_Z], 10.0 * 64.0 / 12.0);   // c a^3 / 12
    EXPECT_DOUBLE_EQ(v[SSV_W_Y_PLUS], 4.0 * 100.0 / 6.0);
    EXPECT_DOUBLE_EQ(v[SSV_W_Y_MINUS], -4.0 * 100.0 / 6.0);
    EXPECT_DOUBLE_EQ(v[SSV_W_Z_MINUS], -10.0 * 16.0 / 6.0);
    EXPECT_DOUBLE_EQ(v[SSV_A_VZ], 80.0 / 3.0);
    EXPECT_DOUBLE_EQ(v[SSV_A_VY], 80.0 / 3.0);
    EXPECT_DOUBLE_EQ(v[SSV_Z_S], 5.0);
    EXPECT_DOUBLE_EQ(v[SSV_Y_MIN], -2.0);
    EXPECT_DOUBLE_EQ(v[SSV_Y_MAX], 2.0);
    EXPECT_DOUBLE_EQ(v[SSV_HEIGHT], 10.0);
    // a/b = 2.5: beta = 0.249 (interpolated 0.229 .. 0.263 between 2 and 3 is close enough).
    EXPECT_NEAR(v[SSV_I_T] / (10.0 * 64.0), 0.249, 2e-3);
    for (int i = 17; i < 20; ++i) EXPECT_EQ(v[i], 0.0);
    // n = 3 writes exactly three entries.
    double w[5] = {7, 7, 7, 7, 7};
    Calc_Simple_Section_Values(SIMPLE_RECTANGLE, dims, w, 3);
    EXPECT_DOUBLE_EQ(w[0], 40.0);
    EXPECT_EQ(w[3], 7.0);
}

TEST(DwqbShapes, CircleAndRing) {
    double v[17];
    const float solid[2] = {2.0f, 0.0f};
    Calc_Simple_Section_Values(SIMPLE_CIRCLE, solid, v, 17);
    EXPECT_NEAR(v[SSV_A], std::numbers::pi, 1e-12);
    EXPECT_NEAR(v[SSV_I_Y], std::numbers::pi / 4.0, 1e-12);  // pi R^4 / 4
    EXPECT_NEAR(v[SSV_I_T], std::numbers::pi / 2.0, 1e-12);  // polar moment
    EXPECT_NEAR(v[SSV_W_T], std::numbers::pi / 2.0, 1e-12);  // I_T / R
    EXPECT_NEAR(v[SSV_A_VZ], 0.75 * std::numbers::pi, 1e-12);
    const float ring[2] = {10.0f, 8.0f};
    Calc_Simple_Section_Values(SIMPLE_CIRCLE, ring, v, 17);
    EXPECT_NEAR(v[SSV_A], std::numbers::pi * (25.0 - 16.0), 1e-9);
    EXPECT_NEAR(v[SSV_A_VY], 0.5 * std::numbers::pi * 9.0, 1e-9);
    EXPECT_NEAR(v[SSV_W_Y_MINUS], -std::numbers::pi / 4.0 * (625.0 - 256.0) / 5.0, 1e-9);
}

TEST(DwqbShapes, OtherKindsAndValuesRecord) {
    double v[17];
    const float d[4] = {0.01f, 2e-5f, 3e-4f, 4e-4f};
    Calc_Simple_Section_Values(0, d, v, 17);
    EXPECT_NEAR(v[0], 100.0, 1e-4);
    EXPECT_EQ(v[1], 0.0);
    EXPECT_NEAR(v[2], 400.0, 1e-3);
    EXPECT_NEAR(v[3], 300.0, 1e-3);
    for (int i = 4; i < 17; ++i) EXPECT_EQ(v[i], 0.0);
    // Values record: A 20 cm², I_y 1000 cm⁴, W_y+ 100 cm³ -> z_+ = 10 cm.
    float r[13] = {0.002f, 1e-5f, 2e-6f, 0.0f, 0.1f, 0.2f, 0, 0, 0, 1e-4f, 0.0f, 0.0f, 0.0f};
    Calc_Simple_Section_Values(SIMPLE_VALUES, r, v, 17);
    EXPECT_NEAR(v[SSV_A], 20.0, 1e-4);
    EXPECT_NEAR(v[SSV_W_Y_PLUS], 100.0, 1e-3);
    EXPECT_NEAR(v[SSV_W_Y_MINUS], -1000.0 / 10.0, 1e-3);  // W 0: half the height (10 cm)
    EXPECT_NEAR(v[SSV_A_VZ], 40.0 / 3.0, 1e-4);
}

TEST(DwqbShapes, TAndUnequalI) {
    double v[17];
    // T: flange 10 x 1 on a web 9 x 1. A = 19; z_s from the top = (10*0.5 + 9*5.5)/19.
    const float t[4] = {10, 9, 1, 1};
    Calc_Simple_Section_Values(SIMPLE_T, t, v, 17);
    const double zs = (10 * 0.5 + 9 * 5.5) / 19.0;
    const double Iy = 10.0 / 12 + 10 * (zs - 0.5) * (zs - 0.5) + 729.0 / 12 + 9 * (5.5 - zs) * (5.5 - zs);
    EXPECT_NEAR(v[SSV_A], 19.0, 1e-12);
    EXPECT_NEAR(v[SSV_Z_S], zs, 1e-12);
    EXPECT_NEAR(v[SSV_I_Y], Iy, 1e-9);
    EXPECT_NEAR(v[SSV_W_Y_PLUS], Iy / (10.0 - zs), 1e-9);
    // I_T of the two plates 10 x 1 and 9 x 1 (beta = 0.312 and 0.310 of the series).
    double it_f = 0.0, it_w = 0.0;
    Calc_Rectangle_Torsion(&it_f, 10, 1);
    Calc_Rectangle_Torsion(&it_w, 9, 1);
    EXPECT_NEAR(v[SSV_I_T], it_f + it_w, 1e-12);
    EXPECT_NEAR(v[SSV_I_T], 0.312 * 10 + 0.310 * 9, 0.01);
    // Symmetric I from kind 3: z_s at mid-height.
    const float i[6] = {1, 10, 18, 1, 1, 10};
    Calc_Simple_Section_Values(SIMPLE_I, i, v, 17);
    EXPECT_NEAR(v[SSV_A], 38.0, 1e-12);
    EXPECT_NEAR(v[SSV_Z_S], 10.0, 1e-12);
    EXPECT_NEAR(v[SSV_I_Y], 2 * (10.0 / 12 + 10 * 9.5 * 9.5) + 18.0 * 18 * 18 / 12, 1e-9);
}

// Doubly symmetric I 20 x 10 x 1 x 1: A = 2*10 + 18 = 38; I_y = 2 (10/12 + 10 * 9.5^2) +
// 18^3/12 = 2292.667; I_z = 2 * 1000/12 + 18/12 = 168.167; W = I / 10 and I / 5.
TEST(DwqbShapes, ParametricI) {
    const float d[4] = {20, 10, 1, 1};
    PARAMETRIC_SECTION_VALUES r;
    ASSERT_EQ(Calc_Parametric_Section_Values(1, d, PSV_VALUES | PSV_TORSION, &r), 1);
    EXPECT_EQ(r.flags, PSV_VALUES | PSV_TORSION);
    EXPECT_NEAR(r.A, 38.0, 1e-12);
    EXPECT_NEAR(r.y_s, 0.0, 1e-12);
    EXPECT_NEAR(r.z_s, 0.0, 1e-12);
    EXPECT_NEAR(r.I_1, 2292.6666667, 1e-6);
    EXPECT_NEAR(r.I_2, 168.1666667, 1e-6);
    EXPECT_NEAR(r.W_1_plus, 229.26666667, 1e-6);
    EXPECT_NEAR(r.W_1_minus, -229.26666667, 1e-6);
    EXPECT_NEAR(r.W_2_plus, 33.6333333, 1e-6);
    // I_T = 2 alpha D^4 + (2 (b - 0.63 t_f) t_f^3 + (h - 2 t_f) t_w^3) / 3, alpha = 0.145,
    // D = 1.25: 2 * 0.145 * 2.4414 + (2 * 9.37 + 18) / 3 = 0.70801 + 12.24667.
    EXPECT_NEAR(r.I_T, 0.7080078 + 12.2466667, 1e-6);
}

TEST(DwqbShapes, AngleAndZStayWithinQuarterTurn) {
    // Equal-leg angle 10 x 10 x 1: principal axes at 45 degrees, I_1 + I_2 = I_y + I_z.
    const float l[4] = {10, 10, 1, 1};
    PARAMETRIC_SECTION_VALUES r;
    ASSERT_EQ(Calc_Parametric_Section_Values(5, l, PSV_VALUES, &r), 1);
    EXPECT_NEAR(std::fabs(r.alpha), std::numbers::pi / 4.0, 1e-9);
    EXPECT_NEAR(r.A, 19.0, 1e-12);
    // Plates: leg 1 x 10 at (4.5, 0), leg 9 x 1 at (-0.5, 4.5); y_s = z_s-like offsets.
    const double ys = (10 * 4.5 + 9 * -0.5) / 19.0, zs = (9 * 4.5) / 19.0;
    EXPECT_NEAR(r.y_s, ys, 1e-12);
    EXPECT_NEAR(r.z_s, zs, 1e-12);
    const double Iz = 10 * 1.0 / 12 + 10 * 4.5 * 4.5 + 9 * 81.0 / 12 + 9 * 0.25 - 19 * ys * ys;
    const double Iy = 1000.0 / 12 + 9.0 / 12 + 9 * 4.5 * 4.5 - 19 * zs * zs;
    EXPECT_NEAR(r.I_1 + r.I_2, Iy + Iz, 1e-9);
    EXPECT_GT(r.W_1_plus, 0.0);
    EXPECT_LT(r.W_1_minus, 0.0);
    // Unequal angle and Z.
    const float l2[4] = {15, 8, 1, 1.2f};
    ASSERT_EQ(Calc_Parametric_Section_Values(5, l2, PSV_VALUES, &r), 1);
    EXPECT_LE(std::fabs(r.alpha), std::numbers::pi / 4.0 + 1e-12);
    EXPECT_NE(r.alpha, 0.0);
    const float z[4] = {20, 15, 1, 1};
    ASSERT_EQ(Calc_Parametric_Section_Values(6, z, PSV_VALUES, &r), 1);
    EXPECT_LE(std::fabs(r.alpha), std::numbers::pi / 4.0 + 1e-12);
    EXPECT_NE(r.alpha, 0.0);
    EXPECT_NEAR(r.A, 2 * 8.0 + 18.0, 1e-12);  // flanges (b + t_w)/2 = 8 wide
}

TEST(DwqbShapes, HollowShapesAndRequests) {
    // Rectangular hollow 20 x 10, walls 1: Bredt I_T = 2 (19 * 9)^2 / (19 + 9) = 2088.64.
    const float m[4] = {20, 10, 1, 1};
    PARAMETRIC_SECTION_VALUES r;
    ASSERT_EQ(Calc_Parametric_Section_Values(4, m, PSV_TORSION, &r), 1);
    EXPECT_EQ(r.flags, PSV_TORSION);
    EXPECT_EQ(r.A, 0.0);
    EXPECT_NEAR(r.I_T, 2.0 * 171.0 * 171.0 / 28.0, 1e-9);
    ASSERT_EQ(Calc_Parametric_Section_Values(4, m, PSV_VALUES, &r), 1);
    EXPECT_NEAR(r.A, 200.0 - 8.0 * 18.0, 1e-12);
    EXPECT_NEAR(r.I_1, (10.0 * 8000.0 - 8.0 * 5832.0) / 12.0, 1e-9);  // (b h^3 - b_i h_i^3) / 12
    // Tube D 10, t 1: A = pi (25 - 16), I = pi/4 (625 - 256), I_T = 2 I.
    const float t[4] = {10, 0, 1, 0};
    ASSERT_EQ(Calc_Parametric_Section_Values(7, t, PSV_VALUES | PSV_TORSION, &r), 1);
    EXPECT_NEAR(r.A, std::numbers::pi * 9.0, 1e-4);
    EXPECT_NEAR(r.I_1, std::numbers::pi / 4.0 * 369.0, 1e-3);
    EXPECT_NEAR(r.I_T, std::numbers::pi / 2.0 * 369.0, 1e-3);
    // Shapes without closed forms, and missing inputs.
    for (int code : {8, 9, 10, 11, 12, 14, 0}) {
        r.A = 5.0;
        EXPECT_EQ(Calc_Parametric_Section_Values(code, m, PSV_VALUES, &r), 0) << code;
        EXPECT_EQ(r.A, 0.0);
        EXPECT_EQ(r.flags, 0);
    }
    EXPECT_EQ(Calc_Parametric_Section_Values(1, nullptr, PSV_VALUES, &r), 0);
    EXPECT_EQ(Calc_Parametric_Section_Values(1, m, PSV_VALUES, nullptr), 0);
}

TEST(DwqbShapes, GeneralI) {
    // h 20, t_o 1, t_u 2, t_w 1, b_o 10, b_u 10: plates at z = -9.5, -0.5 (web 17 long), 9.
    const float g[6] = {20, 1, 2, 1, 10, 10};
    PARAMETRIC_SECTION_VALUES r;
    ASSERT_EQ(Calc_Parametric_Section_Values(13, g, PSV_VALUES, &r), 1);
    const double A = 10 + 17 + 20;
    const double zs = (10 * -9.5 + 17 * -0.5 + 20 * 9.0) / A;
    EXPECT_NEAR(r.A, A, 1e-12);
    EXPECT_NEAR(r.z_s, zs, 1e-12);
    EXPECT_NEAR(r.W_1_plus * (10.0 - zs), r.I_1, 1e-9);
    EXPECT_NEAR(r.W_1_minus * (-10.0 - zs), r.I_1, 1e-9);
}

// The truncated sum (it stops at the first term below 1e-5) stays within 2e-6 of the full
// series at any side ratio:
// I_T = beta b t³, beta = (1/3) (1 - (192/pi⁵) (t/b) sum over odd n of tanh(n pi b/(2t))/n⁵),
// here summed to n = 199.
TEST(DwqbShapes, RectangleTorsionMatchesTheFullSeries) {
    for (double ratio : {1.0, 1.5, 3.0, 5.0, 20.0}) {
        double sum = 0.0;
        for (int n = 1; n <= 199; n += 2)
            sum += std::tanh(n * std::numbers::pi * ratio / 2.0) / std::pow(static_cast<double>(n), 5);
        const double beta = (1.0 - 192.0 / std::pow(std::numbers::pi, 5) / ratio * sum) / 3.0;
        double it = 0.0;
        Calc_Rectangle_Torsion(&it, 2.0 * ratio, 2.0);  // b = 2 ratio, t = 2: I_T = beta b t³
        EXPECT_NEAR(it / (2.0 * ratio * 8.0), beta, 2e-6) << ratio;
    }
}
