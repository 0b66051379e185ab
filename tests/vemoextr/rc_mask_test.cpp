// Reinforced-concrete sections on masks against hand values of EN 1992-1-1: the
// parabola-rectangle law, the bending resistance of a doubly reinforced rectangle, the balanced
// point of the N-M interaction, the design of the reinforcement and its limits, the lever arm
// and the current-mask hook.
#include "vemoextr/rc_mask.h"

#include <gtest/gtest.h>
#include <numbers>

#include <cmath>
#include <vector>

#include "vemoextr/current_mask.h"
#include "vemoextr/stress_strain.h"
#include "vemoextr/xmasque_extremes.h"
#include "vemoextr/xmasque_integ.h"
#include "vemoextr/xmasque_planes.h"

namespace {

// C30/37 with alpha_cc = 1.0 (EN 1992-1-1 3.1.6(1)P recommended): f_cd = 30 / 1.5 = 20 N/mm².
constexpr double kFcd = 20000.0;  // kN/m²
// B500B: f_yd = 500 / 1.15 = 434.78 N/mm², E_s = 200000 N/mm², eps_ud = 25 per mille.
constexpr double kFyd = 500.0 / 1.15;
constexpr double kEpsYd = kFyd / 200000.0 * 1000.0;            // 2.174 per mille
constexpr double kBar20 = std::numbers::pi / 4 * 0.02 * 0.02;  // 3.1416e-4 m²
constexpr double kAs = 3 * kBar20;                             // 3 bars of 20 mm: 9.425e-4 m²

STRESS_STRAIN_LINE* Concrete_Line() {
    // Parabola-rectangle law, EN 1992-1-1 3.1.7: eps_c2 = -2, eps_cu2 = -3.5 per mille, n = 2.
    const SSL_PARAMS p{kFcd, 0.0, -2.0, 0.0, -3.5, 0.0, 2.0, 0.0, 0.0, 0.0};
    return New_Stress_Strain_Line(1, 1, "C30/37", &p);
}

STRESS_STRAIN_LINE* Steel_Line() {
    SSL_PARAMS p{};
    Make_Steel_SSL_Params(200000.0, kFyd, 25.0, 0.0, &p);
    return New_Stress_Strain_Line(2, 2, "B500B", &p);
}

// 300 x 500 rectangle centred on the origin, bars 50 mm from the bottom (and the top).
MASK* Beam(bool top_bars) {
    const double y[4] = {-0.15, 0.15, 0.15, -0.15}, z[4] = {-0.25, -0.25, 0.25, 0.25};
    double by[6], bz[6], ba[6];
    int n = 0;
    for (int layer = 0; layer < (top_bars ? 2 : 1); ++layer)
        for (int i = 0; i < 3; ++i) {
            by[n] = -0.1 + 0.1 * i;
            bz[n] = layer == 0 ? -0.2 : 0.2;
            ba[n] = kBar20;
            ++n;
        }
    STRESS_STRAIN_LINE* c = Concrete_Line();
    STRESS_STRAIN_LINE* s = Steel_Line();
    MASK* m = Make_RC_Mask(7, 4, y, z, n, by, bz, ba, c, s);
    Free_Stress_Strain_Line(c);
    Free_Stress_Strain_Line(s);
    return m;
}

TEST(RcMask, ParabolaRectangleCornerPoints) {
    STRESS_STRAIN_LINE* c = Concrete_Line();
    // sigma = f_cd (1 - (1 - eps/eps_c2)^2) up to eps_c2, then f_cd to eps_cu2; no tension.
    const struct {
        double eps, sigma;
    } rows[] = {{-1.0, -0.75 * kFcd},  // 1 - 0.5² = 0.75
                {-2.0, -kFcd},        {-3.0, -kFcd}, {-3.5, -kFcd}, {-0.5, -0.4375 * kFcd}, {1.0, 0.0}, {0.0, 0.0}};
    for (const auto& r : rows) {
        double s = 1.0;
        ASSERT_EQ(Calc_Stress_Strain_Line_Stress(c, r.eps, &s), 1);
        EXPECT_NEAR(s, r.sigma, 1e-6 * kFcd) << r.eps;
    }
    Free_Stress_Strain_Line(c);
}

TEST(RcMask, MaskHoldsCopiesAndScalableBars) {
    // Two outline points and no bars: the two built-in lines, no groups.
    MASK* m = Make_RC_Mask(1, 2, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Count_Mask_Stress_Strain_Lines(m), 2);
    EXPECT_STREQ(Get_Mask_Stress_Strain_Line(m, 0)->name, "B25");
    EXPECT_STREQ(Get_Mask_Stress_Strain_Line(m, 1)->name, "BSt 500 SA");
    EXPECT_EQ(Count_Mask_Groups(m), 0);
    Free_Mask(m);
    // An outline without its concrete line is refused.
    const double y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
    EXPECT_EQ(Make_RC_Mask(1, 3, y, z, 0, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
    // Coordinates that are not numbers and negative bar areas are refused.
    STRESS_STRAIN_LINE* c = Concrete_Line();
    STRESS_STRAIN_LINE* s = Steel_Line();
    const double bad[3] = {0, std::nan(""), 0};
    EXPECT_EQ(Make_RC_Mask(1, 3, y, bad, 0, nullptr, nullptr, nullptr, c, s), nullptr);
    const double by[1] = {0.2}, bz[1] = {0.2}, neg[1] = {-1e-4};
    EXPECT_EQ(Make_RC_Mask(1, 3, y, z, 1, by, bz, neg, c, s), nullptr);
    Free_Stress_Strain_Line(c);
    Free_Stress_Strain_Line(s);
    m = Beam(true);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Count_Mask_Groups(m), 7);
    EXPECT_EQ(Get_Mask_Group(m, 0)->header.number, 1);
    EXPECT_EQ(Get_Mask_Group(m, 1)->header.number, 2);
    EXPECT_EQ(Get_Mask_Group(m, 1)->scale.apply_steel_factor, 1);
    Free_Mask(m);
}

TEST(RcMask, PureBendingResistanceByRectangularBlock) {
    // EN 1992-1-1 3.1.7(3): rectangular block lambda = 0.8, eta = 1 for f_ck <= 50.
    // b = 300, d = 450, d2 = 50 mm, A_s = A_s2 = 942.5 mm²; tension steel yields, the
    // compression steel stays elastic: sigma_s2 = 200000 * 0.0035 (x - 50) / x.
    // Equilibrium A_s f_yd = 0.8 x b f_cd + A_s2 sigma_s2:
    //   4800 x² + (659734 - 409783) x - 32986723 = 0  ->  x = 60.85 mm, sigma_s2 = 124.8 N/mm²
    // M_Rd = 0.8 x b f_cd (d - 0.4 x) + A_s2 sigma_s2 (d - d2) = 124.3 + 47.0 = 171.4 kNm.
    const double b = 300, d = 450, d2 = 50, As = kAs * 1e6;
    const double A = 0.8 * b * 20.0, B = As * 700.0 - As * kFyd, C = -As * 700.0 * d2;
    const double x = (-B + std::sqrt(B * B - 4 * A * C)) / (2 * A);
    const double ss2 = 700.0 * (x - d2) / x;
    const double M_Rd = (A * x * (d - 0.4 * x) + As * ss2 * (d - d2)) * 1e-6;  // kNm
    ASSERT_NEAR(x, 60.85, 0.05);
    ASSERT_NEAR(M_Rd, 171.4, 0.1);
    MASK* m = Beam(true);
    RC_MASK_RESULT r{};
    MASK_FORCES F{0.0, -50.0, 0.0, 0.0};  // compression at the top: negative M_y
    ASSERT_EQ(Calc_RC_Limit_State(m, &F, &r), 1);
    const double lambda = r.value[RC_LOAD_FACTOR];
    EXPECT_NEAR(lambda * 50.0, M_Rd, 0.02 * M_Rd);
    EXPECT_NEAR(r.value[RC_CONCRETE_MIN], -3.5, 0.01);  // concrete strain limit governs
    EXPECT_LT(r.value[RC_STEEL_MAX], 25.0);
    // Fields N, M: the resultants at load factor 1, about the centroid.
    EXPECT_NEAR(r.value[RC_M_Y], -50.0, 0.05);
    EXPECT_NEAR(r.value[RC_N], 0.0, 0.05);
    Free_Mask(m);
}

TEST(RcMask, BalancedPointOfTheInteraction) {
    // Balanced failure: -3.5 per mille at the top, eps_yd = 2.174 per mille in the bottom steel.
    // x = 3.5 / 5.674 * 0.45 = 0.2776 m; the top steel (eps = 3.5 * 0.2276 / 0.2776 = 2.87) yields.
    // Parabola-rectangle block: F_c = 17/21 b x f_cd, acting 99/238 x below the top.
    // N = -F_c (steel forces cancel); M_y = -(F_c (0.25 - 99/238 x) + 2 A_s f_yd 0.2).
    const double x = 3.5 / (3.5 + kEpsYd) * 0.45;
    const double Fc = 17.0 / 21.0 * 0.3 * x * kFcd;
    const double N = -Fc, M = -(Fc * (0.25 - 99.0 / 238.0 * x) + 2 * kAs * kFyd * 1000.0 * 0.2);
    MASK* m = Beam(true);
    RC_MASK_RESULT r{};
    MASK_FORCES F{N / 2, M / 2, 0.0, 0.0};
    ASSERT_EQ(Calc_RC_Limit_State(m, &F, &r), 1);
    EXPECT_NEAR(r.value[RC_LOAD_FACTOR], 2.0, 2e-3);
    EXPECT_NEAR(r.value[RC_CONCRETE_MIN], -3.5, 0.02);
    EXPECT_NEAR(r.value[RC_STEEL_MAX], kEpsYd, 0.02);
    // The evaluation points: 4 outline corners, then the 6 bars (bottom row first).
    EXPECT_NEAR(r.strain[2], -3.5, 0.02);    // top corner
    EXPECT_NEAR(r.strain[4], kEpsYd, 0.02);  // a bottom bar
    EXPECT_NEAR(r.stress[4], kFyd * 1000.0, 0.01 * kFyd * 1000.0);
    Free_Mask(m);
}

// Required tension reinforcement of the 300 x 500 beam (bottom bars only) for M_Ed = 150 kNm,
// with the parabola-rectangle block at -3.5 per mille (alpha_R = 17/21, k_a = 99/238):
//   17/21 b x f_cd (d - k_a x) = 150  ->  x = 0.07365 m (steel strain 17.9 < 25 per mille),
//   A_s = 17/21 b x f_cd / f_yd = 8.23 cm², factor on 3 bars of 20 mm = 8.23 / 9.425 = 0.873.
double Required_Factor(double M) {
    const double k = 17.0 / 21.0 * 0.3 * kFcd, ka = 99.0 / 238.0, d = 0.45;
    const double x = (k * d - std::sqrt(k * k * d * d - 4 * k * ka * M)) / (2 * k * ka);
    return k * x / (kFyd * 1000.0) / kAs;
}

TEST(RcMask, DesignFindsTheRequiredReinforcement) {
    const double f_req = Required_Factor(150.0);
    ASSERT_NEAR(f_req, 0.873, 0.002);
    MASK* m = Beam(false);
    MASK_FORCES F{0.0, -150.0, 0.0, 0.0};
    const DESIGN_LIMITS lim{0.1, 3.0, kAs, 1.0};
    DESIGN_RESULT d{};
    ASSERT_EQ(Design_Mask_Steel_Factor(m, &F, &lim, nullptr, &d), 1);
    EXPECT_EQ(d.design_status, DESIGN_FOUND);
    EXPECT_NEAR(d.steel_factor, f_req, 0.005 * f_req);
    EXPECT_NEAR(d.strain.load_factor, 1.0, 2e-3);
    // Even twice the bars cannot carry 600 kNm (A_s f_yd = 819.6 kN, M_Rd about 311 kNm).
    MASK_FORCES G{0.0, -600.0, 0.0, 0.0};
    const DESIGN_LIMITS lim2{0.1, 2.0, kAs, 1.0};
    ASSERT_EQ(Design_Mask_Steel_Factor(m, &G, &lim2, nullptr, &d), 1);
    EXPECT_EQ(d.design_status, DESIGN_NOT_ENOUGH);
    EXPECT_DOUBLE_EQ(d.steel_factor, 2.0);
    EXPECT_LT(d.strain.load_factor, 0.999);
    // 20 kNm needs less than the smallest factor 0.5.
    MASK_FORCES H{0.0, -20.0, 0.0, 0.0};
    const DESIGN_LIMITS lim3{0.5, 3.0, kAs, 1.0};
    ASSERT_EQ(Design_Mask_Steel_Factor(m, &H, &lim3, nullptr, &d), 1);
    EXPECT_EQ(d.design_status, DESIGN_SMALLEST_SUFFICES);
    EXPECT_NEAR(d.steel_factor, 0.5, 1e-9);
    EXPECT_GT(d.strain.load_factor, 1.0);
    Free_Mask(m);
}

TEST(RcMask, DesignOnTheMaskAndThroughTheHook) {
    const double f_req = Required_Factor(150.0);
    MASK* m = Beam(false);
    // The hook: smallest 0.1 %, largest 4 % of the concrete area; safety factor 1.0.
    // A_c = 0.15 m², bars 9.425e-4 m²: factors 0.1591 and 6.366.
    ASSERT_EQ(Set_Current_Mask(nullptr, nullptr, nullptr, m, 1, 0), 1);
    const double in[6] = {0.0, -150.0, 0.0, 1.0, 0.1, 4.0};
    RC_MASK_RESULT r{};
    EXPECT_EQ(Calc_Current_Mask(4, in, &r), 1);
    EXPECT_NEAR(r.value[RC_STEEL_FACTOR], f_req, 0.005 * f_req);
    EXPECT_NEAR(r.value[RC_LOAD_FACTOR], 1.0, 2e-3);
    EXPECT_DOUBLE_EQ(r.value[RC_GIVEN_M_Y], -150.0);
    // A largest ratio of 0.5 % (factor 0.7958) is not enough: the design keeps it, load factor < 1.
    const double in2[6] = {0.0, -150.0, 0.0, 1.0, 0.1, 0.5};
    EXPECT_EQ(Calc_Current_Mask(4, in2, &r), 1);
    EXPECT_NEAR(r.value[RC_STEEL_FACTOR], 0.5 * 0.15 / 100 / kAs, 1e-9);
    EXPECT_LT(r.value[RC_LOAD_FACTOR], 0.999);
    EXPECT_EQ(Clear_Current_Mask(), 1);
    EXPECT_EQ(Clear_Current_Mask(), 0);
    Free_Mask(m);
}

TEST(RcMask, SafetyFactorFollowsTheSteelStrain) {
    MASK* m = Beam(false);
    // Strain at the bars (z = -0.2): eps0 + k_z z with the plane angle 90 degrees.
    struct Row {
        double eps_steel, gamma;
    } rows[] = {{5.0, 1.75}, {3.0, 1.75}, {1.5, 2.1 - 0.175}, {0.0, 2.1}, {-1.0, 2.1}};
    for (const Row& row : rows) {
        STRAIN_RESULT s{};
        s.plane = STRAIN_PLANE_POLAR{std::numbers::pi / 2, row.eps_steel, 0.0, 0.0};  // uniform strain
        double g = 0.0;
        EXPECT_EQ(Get_Mask_Safety_Factor(m, &s, 0.0, &g, nullptr), 1);
        EXPECT_NEAR(g, row.gamma, 1e-12) << row.eps_steel;
        EXPECT_EQ(Get_Mask_Safety_Factor(m, &s, 1.3, &g, nullptr), 1);
        EXPECT_DOUBLE_EQ(g, 1.3);
    }
    double g = 0.0;
    EXPECT_EQ(Get_Mask_Safety_Factor(nullptr, nullptr, 1.4, &g, nullptr), 0);
    EXPECT_DOUBLE_EQ(g, 1.4);
    Free_Mask(m);
}

TEST(RcMask, ForceStateReproducesTheGivenForces) {
    MASK* m = Beam(true);
    RC_MASK_RESULT r{};
    MASK_FORCES F{-300.0, -80.0, 0.0, 0.0};
    ASSERT_EQ(Calc_RC_Force_State(m, &F, &r), 1);
    EXPECT_NEAR(r.value[RC_N], -300.0, 1e-3);
    EXPECT_NEAR(r.value[RC_M_Y], -80.0, 1e-3);
    EXPECT_NEAR(F.N, -300.0, 1e-3);  // written back (about the origin = centroid here)
    // Forces beyond the resistance are refused.
    MASK_FORCES G{0.0, -400.0, 0.0, 0.0};
    EXPECT_EQ(Calc_RC_Force_State(m, &G, &r), 0);
    FORCE_PLANE_RESULT fr{};
    EXPECT_EQ(Iterate_Mask_to_Forces_Ex(m, &F, 1.0, nullptr, &fr, 0), 1);
    EXPECT_DOUBLE_EQ(Get_Mask_Prestrain_Factor(), 1.0);
    Free_Mask(m);
}

// Four B500B bars of 10 cm² at (+-0.2, +-0.2) m, no concrete, in the elastic range of the steel
// (E_s = 200000 N/mm², EN 1992-1-1 3.2.7): the strain plane for N = +200 kN and M_y = -40 kNm
// (compression at the top, as in the bending tests above) by hand is
//   eps0 = N / (E_s sum A) = 200 / (2e8 x 4e-3) = 0.25 per mille,
//   kappa = |M| / (E_s I) with I = 4 x 1e-3 x 0.2² = 1.6e-4 m^4: 40 / 32000 = 1.25 per mille/m,
// so the top bars (z = +0.2) have 0.25 - 1.25 x 0.2 = 0 and the bottom bars 0.5 per mille
// (100 N/mm², below f_yd = 434.8). Forces beyond the resistance find no plane.
TEST(RcMask, IterationToGivenForcesOfAnElasticSteelSection) {
    const double by[4] = {-0.2, 0.2, 0.2, -0.2}, bz[4] = {-0.2, -0.2, 0.2, 0.2}, ba[4] = {1e-3, 1e-3, 1e-3, 1e-3};
    STRESS_STRAIN_LINE* s = Steel_Line();
    MASK* m = Make_RC_Mask(3, 0, nullptr, nullptr, 4, by, bz, ba, nullptr, s);
    Free_Stress_Strain_Line(s);
    ASSERT_NE(m, nullptr);
    struct Case {
        double N, M_y;
        double top, bottom;  // strains at z = +0.2 and z = -0.2, per mille
    };
    const Case cases[] = {{200.0, 0.0, 0.25, 0.25}, {0.0, -40.0, -0.25, 0.25}, {200.0, -40.0, 0.0, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.M_y);
        const MASK_FORCES target{c.N, c.M_y, 0.0, 0.0};
        STRAIN_PLANE_POLAR plane{};
        ASSERT_EQ(Iterate_RC_Mask_to_Forces(m, &target, &plane), 1);
        for (double y : {-0.2, 0.2}) {
            double top = 0.0, bottom = 0.0;
            Calc_Strain_at_Point(nullptr, &plane, y, 0.2, &top);
            Calc_Strain_at_Point(nullptr, &plane, y, -0.2, &bottom);
            EXPECT_NEAR(top, c.top, 1e-4) << y;
            EXPECT_NEAR(bottom, c.bottom, 1e-4) << y;
        }
        EXPECT_NEAR(std::fabs(plane.kappa), std::fabs(c.M_y) / 32000.0 * 1000.0, 1e-4);
    }
    // 4 x 1e-3 m² x 434.8 N/mm² = 1739 kN is all the steel can carry.
    const MASK_FORCES too_much{2000.0, 0.0, 0.0, 0.0};
    STRAIN_PLANE_POLAR kept{1, 2, 3, 4};
    EXPECT_EQ(Iterate_RC_Mask_to_Forces(m, &too_much, &kept), 0);
    EXPECT_EQ(kept.eps0, 2.0);  // untouched on failure
    Free_Mask(m);
}

TEST(RcMask, LeverArmOfTheBendingState) {
    // -3.5 at the top concrete fibre, +5.0 in the bottom steel (angle -90 degrees: y' = -z).
    // x = 3.5 / 8.5 * 0.45 = 0.18529 m; z = d - 99/238 x = 0.45 - 0.07708 = 0.37292 m.
    MASK* m = Beam(false);
    RC_MASK_RESULT r{};
    const STRAIN_PLANE_POLAR in{-std::numbers::pi / 2, -3.5, 5.0, 0.0};
    ASSERT_EQ(Calc_RC_Lever_Arm(m, &in, 32, &r), 1);
    const double x = 3.5 / 8.5 * 0.45;
    EXPECT_NEAR(r.value[RC_NEUTRAL_ANGLE], 0.45 - 99.0 / 238.0 * x, 1e-4);
    EXPECT_NEAR(std::fabs(r.value[RC_NEUTRAL_Y]), x, 1e-6);
    EXPECT_NEAR(std::fabs(r.value[RC_NEUTRAL_Z]), 0.45, 1e-6);
    // The plane is prescribed, not balanced: N_t = A_s f_yd (5 > 2.174 per mille) and
    // N_c = -17/21 b x f_cd = -900.0 kN.
    EXPECT_NEAR(r.value[RC_N], kAs * kFyd * 1000.0, 0.01);
    EXPECT_NEAR(r.value[RC_LOAD_FACTOR], -17.0 / 21.0 * 0.3 * x * kFcd, 0.5);
    EXPECT_DOUBLE_EQ(r.value[RC_SCRATCH], 0.0);
    Free_Mask(m);
}

TEST(RcMask, CurrentMaskHook) {
    RC_MASK_RESULT r{};
    r.value[5] = 7.0;
    const double in[6] = {0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Calc_Current_Mask(2, in, &r), 1);  // no current mask: cleared
    EXPECT_DOUBLE_EQ(r.value[5], 0.0);
    // Concrete centroid at (0.1, 0.2): mode 0 moves the moments by the centroid.
    const double y[4] = {0.0, 0.2, 0.2, 0.0}, z[4] = {0.0, 0.0, 0.4, 0.4};
    STRESS_STRAIN_LINE* c = Concrete_Line();
    MASK* m = Make_RC_Mask(1, 4, y, z, 0, nullptr, nullptr, nullptr, c, nullptr);
    Free_Stress_Strain_Line(c);
    ASSERT_EQ(Set_Current_Mask(nullptr, nullptr, nullptr, m, 0, 0), 1);
    // N = -100 kN at the centroid, given about the origin: M_y = N z_s = -20, M_z = -N y_s = 10.
    // Passed on: M_y - N z_s = 0 and M_z + N y_s = 0; centric resistance A f_cd = 0.08 * 20000 =
    // 1600 kN, load factor 16.
    const double f[6] = {-100.0, -20.0, 10.0, 0, 0, 0};
    EXPECT_EQ(Calc_Current_Mask(3, f, &r), 1);
    EXPECT_NEAR(r.value[RC_GIVEN_M_Y], 0.0, 1e-12);
    EXPECT_NEAR(r.value[RC_GIVEN_M_Z], 0.0, 1e-12);
    EXPECT_NEAR(r.value[RC_LOAD_FACTOR], 16.0, 1e-3);
    r.value[3] = 1.0;
    EXPECT_EQ(Calc_Current_Mask(7, f, &r), 1);
    EXPECT_DOUBLE_EQ(r.value[3], 0.0);
    EXPECT_EQ(Set_Current_Mask(nullptr, nullptr, nullptr, nullptr, 0, 1), 0);
    EXPECT_EQ(Clear_Current_Mask(), 0);
    Free_Mask(m);
}

TEST(RcMask, StrainDependentSafetyFactorInTheDesign) {
    // Safety factor from the steel strain (DIN 1045 (1988) 17.2.2): at the design point the bars
    // stretch far beyond 3 per mille, so gamma = 1.75 and the section must carry 1.75 * 100 kNm.
    const double f_req = Required_Factor(175.0);
    MASK* m = Beam(false);
    MASK_FORCES F{0.0, -100.0, 0.0, 0.0};
    const DESIGN_LIMITS lim{0.1, 3.0, kAs, 0.0};
    DESIGN_RESULT d{};
    ASSERT_EQ(Design_Mask_Steel_Factor(m, &F, &lim, nullptr, &d), 1);
    EXPECT_EQ(d.design_status, DESIGN_FOUND);
    EXPECT_NEAR(d.strain.load_factor, 1.75, 2e-3 * 1.75);
    EXPECT_NEAR(d.steel_factor, f_req, 0.005 * f_req);
    double g = 0.0;
    Get_Mask_Safety_Factor(m, &d.strain, 0.0, &g, nullptr);
    EXPECT_DOUBLE_EQ(g, 1.75);
    Free_Mask(m);
}

TEST(RcMask, OneStepDesignHalvesTheFactorAtTwiceTheResistance) {
    MASK* m = Beam(false);
    MASK_FORCES unit{0.0, -1.0, 0.0, 0.0};
    STRAIN_RESULT L{};
    ASSERT_EQ(Iterate_Mask_Strain_Plane(m, &unit, 1.0, nullptr, &L, 0), 1);
    const double M_Rd = L.load_factor;  // resistance with the bars as they are
    MASK_FORCES F{0.0, -M_Rd / 2, 0.0, 0.0};
    const DESIGN_LIMITS lim{1.0, 3.0, kAs, 1.0};
    const double section[3] = {0.15, 0.0, 0.0};
    RC_MASK_RESULT r{};
    ASSERT_EQ(Design_RC_Steel_Factor(m, &F, &lim, section, &r), 1);
    EXPECT_NEAR(r.value[RC_STEEL_FACTOR], 0.5, 1e-4);  // lambda_0 / gamma = 2
    EXPECT_GT(r.value[RC_LOAD_FACTOR], 1.0);           // half the steel keeps more than half the moment
    // A smallest factor that is not enough ends the one-step attempt.
    MASK_FORCES G{0.0, -2 * M_Rd, 0.0, 0.0};
    EXPECT_EQ(Design_RC_Steel_Factor(m, &G, &lim, section, &r), 0);
    Free_Mask(m);
}

TEST(RcMask, EdgeStrainStateAndLeverArmThroughTheHook) {
    MASK* m = Beam(false);
    ASSERT_EQ(Set_Current_Mask(nullptr, nullptr, nullptr, m, 1, 1), 1);
    // -3.5 at the top concrete fibre and +5.0 in the bottom steel (flags 32: in[3] != 1).
    // N = A_s f_yd - 17/21 b x f_cd = 409.8 - 900.0 kN with x = 3.5 / 8.5 * 0.45.
    const double x = 3.5 / 8.5 * 0.45;
    const double in[6] = {-90.0, -3.5, 5.0, 0.0, 0, 0};
    RC_MASK_RESULT r{};
    EXPECT_EQ(Calc_Current_Mask(1, in, &r), 1);
    EXPECT_NEAR(r.value[RC_N], kAs * kFyd * 1000.0 - 17.0 / 21.0 * 0.3 * x * kFcd, 0.5);
    EXPECT_NEAR(r.value[RC_CONCRETE_MIN], -3.5, 1e-9);
    EXPECT_NEAR(r.value[RC_STEEL_MAX], 5.0, 1e-9);
    EXPECT_NEAR(r.strain[2], -3.5, 1e-9);  // top corner
    EXPECT_NEAR(r.strain[4], 5.0, 1e-9);   // first bar
    EXPECT_NEAR(r.stress[2], -kFcd, 1e-6);
    EXPECT_EQ(Calc_Current_Mask(5, in, &r), 1);
    EXPECT_NEAR(r.value[RC_NEUTRAL_ANGLE], 0.45 - 99.0 / 238.0 * x, 1e-4);
    Clear_Current_Mask();
    Free_Mask(m);
}

TEST(RcMask, ForcesJustBeyondTheLimitTakeTheLimitPlane) {
    // Beyond -3.5 per mille the laws keep their stress, so the resultants of a plane past the
    // strain limits still find a plane. Up to 1.2 times the limit strains the evaluation answers
    // with the limit plane of their direction; beyond that it fails.
    MASK* m = Beam(true);
    for (double over : {1.1, 1.3}) {
        STRAIN_PLANE_POLAR P{};
        const STRAIN_PLANE_POLAR in{-std::numbers::pi / 2, -3.5 * over, 10.0, 0.0};  // top concrete, bottom steel
        ASSERT_EQ(Calc_Mask_Edge_Strain_Plane(m, &in, 32, &P), 1);
        MASK_FORCES F{};
        ASSERT_EQ(Calc_Mask_Internal_Forces(m, &P, 1.0, &F), 1);
        const MASK_FORCES given = F;
        RC_MASK_RESULT r{};
        if (over < 1.2) {
            ASSERT_EQ(Calc_RC_Force_State(m, &F, &r), 1);
            EXPECT_NEAR(r.value[RC_CONCRETE_MIN], -3.5, 0.01);    // the limit plane
            EXPECT_NEAR(F.M_y / given.M_y, F.N / given.N, 1e-3);  // in the direction of the forces
            EXPECT_GT(F.M_y / given.M_y, 0.995);
        } else {
            EXPECT_EQ(Calc_RC_Force_State(m, &F, &r), 0);
        }
    }
    Free_Mask(m);
}

TEST(RcMask, InputsThatAreNotNumbersGiveAClearedResult) {
    MASK* m = Beam(true);
    ASSERT_EQ(Set_Current_Mask(nullptr, nullptr, nullptr, m, 1, 1), 1);
    const double nan = std::nan("");
    for (int command = 1; command <= 5; ++command)
        for (int k = 0; k < 6; ++k) {
            double in[6] = {-90.0, -3.5, 5.0, 1.0, 0.1, 4.0};
            if (command >= 2 && command <= 4) in[0] = 0.0, in[1] = -100.0, in[2] = 0.0;
            in[k] = nan;
            RC_MASK_RESULT r{};
            EXPECT_EQ(Calc_Current_Mask(command, in, &r), 1);
            bool finite = true;
            for (double v : r.value) finite = finite && std::isfinite(v);
            EXPECT_TRUE(finite) << command << " " << k;
        }
    Clear_Current_Mask();
    Free_Mask(m);
}

TEST(RcMask, PointResultsOfACircleAndTheRecordLimit) {
    // 32 points on a circle of radius r at rho = r sqrt(a / sin a), a = 2 pi / 32, so that the
    // 32-gon has the circle's area: 16 rho² sin a = 16 a r² = pi r².
    MASK* m = New_Mask(1, 0);
    STRESS_STRAIN_LINE* c = Concrete_Line();
    Add_Mask_Stress_Strain_Line(m, c);
    MASK_POINT* centre = New_Mask_Point(1, 0.5, 0.0);
    Add_Mask_Point(m, centre);
    Add_Mask_Group(m, New_Mask_Circle_Group(1, c, centre, 0.2));
    const double a = 2 * std::numbers::pi / 32, rho = 0.2 * std::sqrt(a / std::sin(a));
    EXPECT_NEAR(16 * rho * rho * std::sin(a), std::numbers::pi * 0.04, 1e-12);
    const STRAIN_PLANE_POLAR P{0.0, 0.0, -1.0, 0.0};  // eps = -y
    RC_MASK_RESULT r{};
    ASSERT_EQ(Calc_RC_Point_Results(m, &P, &r), 1);
    EXPECT_NEAR(r.strain[0], -(0.5 + rho), 1e-12);
    EXPECT_NEAR(r.strain[8], -0.5, 1e-12);  // a quarter turn on
    EXPECT_NEAR(r.strain[16], -(0.5 - rho), 1e-12);
    EXPECT_DOUBLE_EQ(r.strain[32], 0.0);  // nothing beyond the 32 points
    Free_Mask(m);                         // frees the line c with it
    // 300 bars: the record keeps the first 256 points and nothing is written past it.
    std::vector<double> by(300), bz(300, -0.2), ba(300, 1e-5);
    for (int i = 0; i < 300; ++i) by[i] = -0.14 + 0.28 * i / 299.0;
    STRESS_STRAIN_LINE* s = Steel_Line();
    c = Concrete_Line();
    const double y[4] = {-0.15, 0.15, 0.15, -0.15}, z[4] = {-0.25, -0.25, 0.25, 0.25};
    m = Make_RC_Mask(2, 4, y, z, 300, by.data(), bz.data(), ba.data(), c, s);
    ASSERT_NE(m, nullptr);
    const STRAIN_PLANE_POLAR Q{std::numbers::pi / 2, 0.0, 1.0, 0.0};  // eps = z
    RC_MASK_RESULT big{};
    big.word[0] = 77;
    ASSERT_EQ(Calc_RC_Point_Results(m, &Q, &big), 1);
    EXPECT_NEAR(big.strain[255], -0.2, 1e-12);
    EXPECT_EQ(big.word[0], 77);
    Free_Mask(m);
    Free_Stress_Strain_Line(s);
    Free_Stress_Strain_Line(c);
}

}  // namespace
