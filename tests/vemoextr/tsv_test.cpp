// Partial-internal-forces method: closed-form evaluation and load-factor search, checked against
// hand calculations of the plastic resistance of the part models (plastic stress blocks of thin
// rectangles; tube and rectangle interaction formulas).
#include "vemoextr/tsv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_values.h"
#include "vemoextr/tsv_eval.h"
#include "tests/vemoextr/dwqb_test_walls.h"

namespace {

constexpr double fy = 23.5;  // S235, kN/cm²
const double kFy[2] = {fy, fy};

// IPE 300 as three thin rectangles (h = 30, b = 15, s = 0.71, t = 1.07 cm), reference point at
// the web centre = the centroid.
constexpr double h = 30.0, b = 15.0, s = 0.71, t = 1.07;
constexpr double zf = (h - t) / 2.0;  // 14.465
constexpr double hw = h - t;          // 28.93
constexpr double A_f = b * t;         // 16.05 cm²
constexpr double A_w = hw * s;        // 20.5403 cm²
constexpr double A = 2 * A_f + A_w;   // 52.6403 cm²

TSV_MODEL Ipe300() {
    TSV_MODEL m{};
    m.kind = TSV_CODE_KIND_THREE_PARTS;
    m.z_1 = -zf;
    m.z_2 = zf;
    m.b_1 = m.b_2 = b;
    m.t_1 = m.t_2 = t;
    m.h_w = hw;
    m.t_w = s;
    return m;
}

MEMBER_FORCES Forces(double N, double V_y, double V_z, double T, double M_y, double M_z, double T_w = 0, double B = 0) {
    return MEMBER_FORCES{N, V_y, V_z, T, M_y, M_z, T_w, B};
}

constexpr int kPartsComplete = TSV_COMPLETE | TSV_DISTRIBUTED | TSV_FLANGE_1 | TSV_FLANGE_2 | TSV_WEB | TSV_U_VALID;

TEST(TsvEval, SymmetricIUnderNormalForceOnly) {
    const TSV_MODEL m = Ipe300();
    for (const double N : {-600.0, 450.0}) {
        const MEMBER_FORCES f = Forces(N, 0, 0, 0, 0, 0);
        TSV_RESULT r;
        int search = -1;
        ASSERT_EQ(Eval_TSV_Model(&f, kFy, &m, &r, &search), 1);
        EXPECT_EQ(search, 1);
        EXPECT_EQ(r.flags, kPartsComplete);
        // No shear, no torsion, no flange bending: kappa = 1, full yield strength.
        EXPECT_DOUBLE_EQ(r.V_o, 0.0);
        EXPECT_DOUBLE_EQ(r.M_Sa_o, 0.0);
        EXPECT_DOUBLE_EQ(r.kappa_o, 1.0);
        EXPECT_DOUBLE_EQ(r.kappa_s, 1.0);
        // N_pl = f_y (A_1 + A_2 + A_w) = 23.5 x 52.6403 = 1237.047 kN.
        EXPECT_NEAR(r.N_max, 1237.047, 1e-3);
        EXPECT_NEAR(r.N_min, -1237.047, 1e-3);
        EXPECT_NEAR(r.U_N, std::fabs(N) / (fy * A), 1e-12);
        EXPECT_NEAR(r.M_min, -r.M_max, 1e-9);
        EXPECT_NEAR(r.U_My, 0.0, 1e-12);
        EXPECT_NEAR(r.U, r.U_N, 1e-12);
    }
}

TEST(TsvEval, PlasticMomentOfTheIpe300) {
    // M_pl = f_y (2 z_f A_f + A_w h_w / 4) = 23.5 (464.3265 + 148.5577) = 14402.78 kNcm.
    const double M_pl = fy * (2 * zf * A_f + A_w * hw / 4);
    EXPECT_NEAR(M_pl, 14402.78, 0.01);
    const TSV_MODEL m = Ipe300();
    const MEMBER_FORCES f = Forces(0, 0, 0, 0, 10000.0, 0);
    TSV_RESULT r;
    ASSERT_EQ(Eval_TSV_Model(&f, kFy, &m, &r, nullptr), 1);
    EXPECT_NEAR(r.M_max, M_pl, 1e-6);
    EXPECT_NEAR(r.M_min, -M_pl, 1e-6);
    EXPECT_NEAR(r.U_My, 10000.0 / M_pl, 1e-12);
    EXPECT_NEAR(r.U, 10000.0 / M_pl, 1e-12);
}

TEST(TsvEval, TorsionSharedByStiffnessGivesTwiceTheTorsionStress) {
    const TSV_MODEL m = Ipe300();
    const double T = 50.0;  // kNcm
    const MEMBER_FORCES f = Forces(0, 0, 0, T, 0, 0);
    TSV_RESULT r;
    Eval_TSV_Model(&f, kFy, &m, &r, nullptr);
    const double IT_f = A_f * t * t / 3, IT_w = A_w * s * s / 3, IT = 2 * IT_f + IT_w;
    EXPECT_NEAR(r.M_xp_o, T * IT_f / IT, 1e-12);
    EXPECT_NEAR(r.M_xp_s, T * IT_w / IT, 1e-12);
    // tau = 2 tau_T, tau_T = 2 M_xp / ((2 b - t) t²); U = tau sqrt 3 / f_y.
    const double tau_o = 2 * 2 * r.M_xp_o / ((2 * b - t) * t * t);
    const double tau_s = 2 * 2 * r.M_xp_s / ((2 * hw - s) * s * s);
    EXPECT_NEAR(r.U_tau_o, tau_o * std::sqrt(3.0) / fy, 1e-12);
    EXPECT_NEAR(r.U_tau_s, tau_s * std::sqrt(3.0) / fy, 1e-12);
    EXPECT_NEAR(r.kappa_o, std::sqrt(1 - r.U_tau_o * r.U_tau_o), 1e-12);
}

TEST(TsvEval, ShearForcesOfTheFlangesAndWeb) {
    const TSV_MODEL m = Ipe300();
    const MEMBER_FORCES f = Forces(0, 40.0, 100.0, 0, 0, 0);
    TSV_RESULT r;
    Eval_TSV_Model(&f, kFy, &m, &r, nullptr);
    // V_y is shared equally by the two flanges of the doubly symmetric section, V_z by the web.
    EXPECT_NEAR(r.V_o, 20.0, 1e-12);
    EXPECT_NEAR(r.V_u, 20.0, 1e-12);
    EXPECT_NEAR(r.V_s, 100.0, 1e-12);
    EXPECT_NEAR(r.U_tau_s, 100.0 / A_w * std::sqrt(3.0) / fy, 1e-12);
    EXPECT_NEAR(r.U_tau_o, 20.0 / A_f * std::sqrt(3.0) / fy, 1e-12);
}

TEST(TsvEval, NormalForceRangeWithoutWidthStops) {
    TSV_MODEL m = Ipe300();
    const MEMBER_FORCES f = Forces(10.0, 0, 0, 0, 0, 0);
    const double zero[2] = {0.0, 0.0};
    TSV_RESULT r;
    Eval_TSV_Model(&f, zero, &m, &r, nullptr);
    EXPECT_EQ(r.U_N, 1000.0);
    EXPECT_EQ(r.flags & TSV_U_VALID, 0);
    EXPECT_EQ(r.U, 0.0);
}

TEST(TsvEval, NegativeYieldStrengthComputesNothing) {
    const TSV_MODEL m = Ipe300();
    const MEMBER_FORCES f = Forces(10.0, 0, 0, 0, 0, 0);
    const double bad[2] = {-23.5, -23.5};
    TSV_RESULT r;
    EXPECT_EQ(Eval_TSV_Model(&f, bad, &m, &r, nullptr), 1);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(r.U, 0.0);
    EXPECT_EQ(r.U_N, -1.0);
}

TEST(TsvEval, TubeUnderNormalForceAndMoment) {
    // CHS 168.3 x 8: R_a = 8.415, R_i = 7.615 cm.
    TSV_MODEL m{};
    m.kind = TSV_CODE_KIND_RING;
    m.h_w = 16.83;
    m.t_w = 0.8;
    const double Ra = 8.415, Ri = 7.615;
    const double N_pl = fy * std::numbers::pi * (Ra * Ra - Ri * Ri);     // 946.8 kN
    const double M_pl = fy * 4.0 / 3.0 * (Ra * Ra * Ra - Ri * Ri * Ri);  // 4834.9 kNcm
    EXPECT_NEAR(N_pl, 946.8, 0.1);
    EXPECT_NEAR(M_pl, 4834.9, 0.1);
    {
        const MEMBER_FORCES f = Forces(-300.0, 0, 0, 0, 1200.0, 900.0);
        TSV_RESULT r;
        int search = -1;
        Eval_TSV_Model(&f, kFy, &m, &r, &search);
        EXPECT_EQ(search, 1);
        EXPECT_EQ(r.flags, TSV_COMPLETE | TSV_DISTRIBUTED | TSV_WEB | TSV_RING | TSV_U_VALID);
        const double n = 300.0 / N_pl, mm = 1500.0 / M_pl;  // resultant moment sqrt(1200² + 900²)
        EXPECT_NEAR(r.M_y, 1500.0, 1e-9);
        EXPECT_NEAR(r.U_N, n, 1e-12);
        EXPECT_NEAR(r.M_max, M_pl * std::cos(n * std::numbers::pi / 2), 1e-9);
        // M/M_pl <= cos(n std::numbers::pi / 2)  <=>  (2/std::numbers::pi) asin(m) + n <= 1.
        EXPECT_NEAR(r.U_My, std::max(mm, 2 / std::numbers::pi * std::asin(mm) + n), 1e-12);
        EXPECT_NEAR(r.U, r.U_My, 1e-12);
    }
    {
        // U_N = 1: no moment left, U_My = max(m, a + 1).
        const MEMBER_FORCES f = Forces(N_pl, 0, 0, 0, 100.0, 0);
        TSV_RESULT r;
        Eval_TSV_Model(&f, kFy, &m, &r, nullptr);
        EXPECT_NEAR(r.U_N, 1.0, 1e-12);
        EXPECT_NEAR(r.M_max, 0.0, 1e-9);
        EXPECT_NEAR(r.U_My, 2 / std::numbers::pi * std::asin(100.0 / M_pl) + 1.0, 1e-12);
    }
    {
        // A wall thicker than the radius is no ring.
        TSV_MODEL bad = m;
        bad.t_w = 10.0;
        const MEMBER_FORCES f = Forces(-300.0, 0, 0, 0, 0, 0);
        TSV_RESULT r;
        Eval_TSV_Model(&f, kFy, &bad, &r, nullptr);
        EXPECT_EQ(r.flags, 0);
    }
}

TEST(TsvEval, FlatBarInteraction) {
    TSV_MODEL m{};
    m.kind = TSV_CODE_KIND_FLAT;
    m.h_w = 10.0;
    m.t_w = 1.0;
    // M_pl = f_y b h² / 4 = 587.5 kNcm; half of it with N = 0 gives U = 0.5 (n² + m = 1 form).
    const MEMBER_FORCES f = Forces(0, 0, 0, 0, 293.75, 0);
    TSV_RESULT r;
    int search = -1;
    Eval_TSV_Model(&f, kFy, &m, &r, &search);
    EXPECT_EQ(search, 0);
    EXPECT_EQ(r.flags, TSV_COMPLETE | TSV_DISTRIBUTED | TSV_FLAT_BAR | TSV_WEB | TSV_U_VALID);
    EXPECT_NEAR(r.U_My, 0.5, 1e-12);
    EXPECT_NEAR(r.U, 0.5, 1e-12);
    // With N: U_1 = 1 exactly where n² + M/M_pl = 1 (n = 0.6, M = 0.64 M_pl).
    const MEMBER_FORCES g = Forces(0.6 * fy * 10.0, 0, 0, 0, 0.64 * 587.5, 0);
    Eval_TSV_Model(&g, kFy, &m, &r, nullptr);
    EXPECT_NEAR(r.U, 1.0, 1e-12);
    // Turned bar (t_w > h_w): the first bending is about the long side t_w.
    TSV_MODEL turned = m;
    turned.h_w = 1.0;
    turned.t_w = 10.0;
    const MEMBER_FORCES k = Forces(0, 0, 0, 0, 0, 293.75);
    Eval_TSV_Model(&k, kFy, &turned, &r, nullptr);
    EXPECT_NEAR(r.U_MS, 0.5, 1e-12);  // U_1 stored as U_MS
    EXPECT_NEAR(r.U_My, 0.5, 1e-12);  // U_2 = U_1 without a second moment
}

TEST(TsvEval, ChannelFlangeRangeIsAsymmetricUnderFlangeMoment) {
    // U 200 like: flanges 7.5 x 1.15, web 0.85 at the flange end (e = -(b - s)/b).
    TSV_MODEL m{};
    m.kind = TSV_CODE_KIND_THREE_PARTS;
    m.z_1 = -(20.0 - 1.15) / 2;
    m.z_2 = -m.z_1;
    m.y_w = m.y_R = (7.5 - 0.85) / 2;
    m.b_1 = m.b_2 = 7.5;
    m.t_1 = m.t_2 = 1.15;
    m.t_w = 0.85;
    m.h_w = 20.0 - 2 * 1.15;
    for (const double M_z : {100.0, -100.0, 250.0}) {
        const MEMBER_FORCES f = Forces(0, 0, 0, 0, 0, M_z);
        TSV_RESULT r;
        Eval_TSV_Model(&f, kFy, &m, &r, nullptr);
        ASSERT_TRUE(r.flags & TSV_N_LIMITS);
        EXPECT_NEAR(r.M_Sa_o, M_z / 2, 1e-9);
        EXPECT_GT(std::fabs(r.N_o_min + r.N_o_max), 1.0);
        // First principles: a plastic flange split at u = c (u = 2 y / b from its centre, web at
        // u = -e) carries n = -c and, about the web, m' = 1 - n² + 2 e n; the reversed split
        // -(1 - n² - 2 e n). With M_z = -∫σ y dA, m' = -m; n is admissible where m' lies between.
        const double N_pl = 7.5 * 1.15 * fy;
        const double mm = 4 * r.M_Sa_o / (7.5 * N_pl), e = 2 * (0.0 - m.y_R) / 7.5;
        double lo = 2, hi = -2;
        for (int i = 0; i <= 200000; ++i) {
            const double n = -1 + 2.0 * i / 200000;
            if (-1 + n * n + 2 * e * n <= -mm && -mm <= 1 - n * n + 2 * e * n) {
                lo = std::min(lo, n);
                hi = std::max(hi, n);
            }
        }
        EXPECT_NEAR(r.N_o_min / N_pl, lo, 1e-4) << M_z;
        EXPECT_NEAR(r.N_o_max / N_pl, hi, 1e-4) << M_z;
    }
}

// Moment limits at N by brute force: flanges as point forces N_i in [-A_i f_y, A_i f_y] at z_i
// (no flange bending here), the web a rectangle of height h whose best moment at its normal
// force x is (h/4)(P² - x²)/P; M_max = max over N_1, N_2 with N_1 + N_2 + x = N, |x| <= P.
void Brute_Force_Limits(const TSV_MODEL& m, double N, double* M_min, double* M_max) {
    const double P1 = m.b_1 * m.t_1 * fy, P2 = m.b_2 * m.t_2 * fy, P = m.h_w * m.t_w * fy;
    const double z1 = m.z_1 - m.z_R, z2 = m.z_2 - m.z_R, hh = m.h_w;
    *M_min = 1e300;
    *M_max = -1e300;
    const int n = 800;
    for (int i = 0; i <= n; ++i) {
        const double N1 = -P1 + 2 * P1 * i / n;
        for (int j = 0; j <= n; ++j) {
            const double N2 = -P2 + 2 * P2 * j / n;
            const double x = N - N1 - N2;
            if (std::fabs(x) > P) continue;
            const double Mw = hh / 4 * (P * P - x * x) / P;
            *M_min = std::min(*M_min, z1 * N1 + z2 * N2 - Mw);
            *M_max = std::max(*M_max, z1 * N1 + z2 * N2 + Mw);
        }
    }
}

TEST(TsvEval, MomentLimitsAgreeWithBruteForce) {
    TSV_MODEL fitted = Ipe300();  // web higher than the flange distance: inner optima count
    fitted.h_w = 34.349;
    fitted.t_w = 0.7473;
    fitted.b_1 = fitted.b_2 = 17.803;
    fitted.t_1 = fitted.t_2 = 0.79;
    fitted.z_2 = 14.503;
    fitted.z_1 = -14.503;
    TSV_MODEL tee{};  // T 20 x 10: flange 1 and web, reference at the web centre
    tee.kind = TSV_CODE_KIND_TWO_PARTS;
    tee.z_1 = (1.5 - 20.0) / 2;
    tee.z_w = tee.z_R = 1.5 / 2;
    tee.b_1 = 10.0;
    tee.t_1 = 1.5;
    tee.t_w = 1.0;
    tee.h_w = 20.0 - 1.5;
    for (const TSV_MODEL& m : {Ipe300(), fitted, tee}) {
        const double A_sum = m.b_1 * m.t_1 + m.b_2 * m.t_2 + m.h_w * m.t_w;
        for (const double n : {-0.9, -0.5, -0.1, 0.0, 0.2, 0.6, 0.95}) {
            const double N = n * fy * A_sum;
            const MEMBER_FORCES f = Forces(N, 0, 0, 0, 0, 0);
            TSV_RESULT r;
            Eval_TSV_Model(&f, kFy, &m, &r, nullptr);
            ASSERT_TRUE(r.flags & TSV_M_LIMITS) << n;
            double lo, hi;
            Brute_Force_Limits(m, N, &lo, &hi);
            const double tol = 2e-3 * std::max(std::fabs(lo), std::fabs(hi)) + 1.0;
            EXPECT_NEAR(r.M_min, lo, tol) << "n = " << n << " h_w = " << m.h_w;
            EXPECT_NEAR(r.M_max, hi, tol) << "n = " << n << " h_w = " << m.h_w;
        }
    }
}

TEST(TsvEval, ValuesThatAreNotNumbersComputeNothing) {
    const TSV_MODEL m = Ipe300();
    const MEMBER_FORCES f = Forces(std::nan(""), 0, 0, 0, 0, 0);
    TSV_RESULT r;
    EXPECT_EQ(Eval_TSV_Model(&f, kFy, &m, &r, nullptr), 1);
    EXPECT_EQ(r.flags, 0);
    TSV_RESULT s;
    EXPECT_EQ(Solve_TSV(&f, kFy, &m, &s), 1);
    EXPECT_EQ(s.flags & TSV_U_VALID, 0);
}

// --- load-factor search -------------------------------------------------------------------------

TEST(TsvSolve, ZeroForcesGiveZeroWithValidBit) {
    const TSV_MODEL m = Ipe300();
    const MEMBER_FORCES f = Forces(0, 0, 0, 0, 0, 0);
    TSV_RESULT r;
    ASSERT_EQ(Solve_TSV(&f, kFy, &m, &r), 1);
    EXPECT_EQ(r.flags, kPartsComplete);
    EXPECT_EQ(r.U, 0.0);
}

TEST(TsvSolve, NormalForceOnlyKeepsItsProportionalUtilisation) {
    // The limit is reached where U_N = 1; the evaluation beyond stops early, which must still
    // bound the search from above (else the reported U would be the factor 1).
    const TSV_MODEL m = Ipe300();
    const MEMBER_FORCES f = Forces(-600.0, 0, 0, 0, 0, 0);
    TSV_RESULT r;
    ASSERT_EQ(Solve_TSV(&f, kFy, &m, &r), 1);
    const double U_N = 600.0 / (fy * A);  // 0.48503
    EXPECT_NEAR(r.U_N, U_N, 1e-12);
    EXPECT_TRUE(r.flags & TSV_U_VALID);
    EXPECT_GE(r.U, U_N);
    EXPECT_LE(r.U, U_N / 0.995 + 1e-12);
}

TEST(TsvSolve, MomentOnlyConvergesBelowOne) {
    const TSV_MODEL m = Ipe300();
    const double M_pl = fy * (2 * zf * A_f + A_w * hw / 4);
    const MEMBER_FORCES f = Forces(0, 0, 0, 0, 0.5 * M_pl, 0);
    TSV_RESULT r;
    Solve_TSV(&f, kFy, &m, &r);
    EXPECT_TRUE(r.flags & TSV_U_VALID);
    EXPECT_GE(r.U, 0.5 - 1e-12);
    EXPECT_LE(r.U, 0.5 / 0.995 + 1e-12);
}

TEST(TsvSolve, SectionAtItsLimitIsNotSearched) {
    const TSV_MODEL m = Ipe300();
    const MEMBER_FORCES f = Forces(0.998 * fy * A, 0, 0, 0, 0, 0);
    TSV_RESULT r;
    Solve_TSV(&f, kFy, &m, &r);
    EXPECT_NEAR(r.U, 0.998, 1e-12);
}

TEST(TsvSolve, WebShearAboveOneGivesTheInverseFactor) {
    // U_tau,s = 1.5 under V_z alone: the direct evaluation stops (bit 24 clear); the search
    // finds lambda ~ 1/1.5 and reports U = 1/lambda > 1 with bit 24.
    const TSV_MODEL m = Ipe300();
    const double V_z = 1.5 * A_w * fy / std::sqrt(3.0);
    const MEMBER_FORCES f = Forces(0, 0, V_z, 0, 0, 0);
    TSV_RESULT direct;
    Eval_TSV_Model(&f, kFy, &m, &direct, nullptr);
    EXPECT_EQ(direct.flags & TSV_U_VALID, 0);
    TSV_RESULT r;
    Solve_TSV(&f, kFy, &m, &r);
    EXPECT_TRUE(r.flags & TSV_U_VALID);
    EXPECT_GE(r.U, 1.5 - 1e-9);
    EXPECT_LE(r.U, 1.5 / 0.995 + 1e-9);
}

TEST(TsvSolve, OverloadedInBendingGivesTheInverseFactor) {
    const TSV_MODEL m = Ipe300();
    const double M_pl = fy * (2 * zf * A_f + A_w * hw / 4);
    const MEMBER_FORCES f = Forces(0, 0, 0, 0, -2.0 * M_pl, 0);
    TSV_RESULT r;
    Solve_TSV(&f, kFy, &m, &r);
    EXPECT_TRUE(r.flags & TSV_U_VALID);
    EXPECT_GE(r.U, 2.0 - 1e-9);
    EXPECT_LE(r.U, 2.0 / 0.995 + 1e-9);
}

TEST(TsvSolve, CombinedLoadIsCheckedByTheLoadFactor) {
    // N, V_z and M_y together: at the reported U, the forces / U are just carried.
    const TSV_MODEL m = Ipe300();
    const MEMBER_FORCES f = Forces(-400.0, 0, 150.0, 0, 7000.0, 0);
    TSV_RESULT r;
    Solve_TSV(&f, kFy, &m, &r);
    ASSERT_TRUE(r.flags & TSV_U_VALID);
    ASSERT_GT(r.U, 0.0);
    MEMBER_FORCES at_limit = f;
    Scale_Member_Forces(&at_limit, 0.995 / r.U);
    TSV_RESULT e;
    Eval_TSV_Model(&at_limit, kFy, &m, &e, nullptr);
    EXPECT_TRUE(e.flags & TSV_U_VALID);
    EXPECT_LE(e.U, 1.0);
}

TEST(TsvSolve, FlatBarIsNeverSearched) {
    TSV_MODEL m{};
    m.kind = TSV_CODE_KIND_FLAT;
    m.h_w = 10.0;
    m.t_w = 1.0;
    const MEMBER_FORCES f = Forces(0, 0, 0, 0, 293.75, 0);
    TSV_RESULT r;
    Solve_TSV(&f, kFy, &m, &r);
    EXPECT_NEAR(r.U, 0.5, 1e-12);
}

TEST(TsvSolve, MethodDoesNotApply) {
    TSV_MODEL m{};  // kind 0: no part model
    const MEMBER_FORCES f = Forces(-100.0, 0, 0, 0, 1000.0, 0);
    TSV_RESULT r;
    EXPECT_EQ(Solve_TSV(&f, kFy, &m, &r), 1);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(r.U, 0.0);
    // Missing inputs keep the initial values; no result record: 0.
    EXPECT_EQ(Solve_TSV(nullptr, kFy, &m, &r), 1);
    EXPECT_EQ(r.kappa_s, -1.0);
    EXPECT_EQ(Solve_TSV(&f, kFy, &m, nullptr), 0);
}

TEST(TsvSolve, HugeUtilisationIsReported) {
    const TSV_MODEL m = Ipe300();
    const double M_pl = fy * (2 * zf * A_f + A_w * hw / 4);
    const MEMBER_FORCES f = Forces(0, 0, 0, 0, 2.0e6 * M_pl, 0);
    TSV_RESULT r;
    testing::internal::CaptureStdout();
    Solve_TSV(&f, kFy, &m, &r);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_GT(r.U, 990000.0);
    EXPECT_EQ(out, "tsv: result->U > 0.99e6\n");
}

TEST(TsvResidual, ReportsMissingRecordAndValues) {
    const TSV_MODEL m = Ipe300();
    const MEMBER_FORCES f = Forces(-600.0, 0, 0, 0, 0, 0);
    TSV_RESULT r;
    TSV_RESIDUAL_CONTEXT ctx{&f, kFy, &m, &r, TSV_TARGET_UTILISATION};
    int error = -1;
    EXPECT_NEAR(TSV_Residual(&ctx, &error, 1.0), 600.0 / (fy * A) - 0.9975, 1e-12);
    EXPECT_EQ(error, 0);
    TSV_RESIDUAL_CONTEXT none{&f, kFy, &m, nullptr, TSV_TARGET_UTILISATION};
    EXPECT_EQ(TSV_Residual(&none, &error, 1.0), 10.0);
    EXPECT_EQ(error, 1);
}

// --- with the thin-walled model ----------------------------------------------------------------

class TsvSection : public ::testing::Test {
protected:
    void SetUp() override { Reset_DWQB_Model(); }
    void TearDown() override { Reset_DWQB_Model(); }

    // IPE 300 as five wall lines on its centre lines, origin at the centroid.
    static void Build_Ipe300() {
        dwqb_test::Add_I_Walls(b, 2 * zf, t, s);
        ASSERT_EQ(Calc_DWQB_Model(), 0);
    }

    static SECTION_DIMENSIONS Dimensions() {
        SECTION_DIMENSIONS d{};
        TSV_PART_MODEL pm{};
        pm.z_1 = -zf;
        pm.z_2 = zf;
        pm.b_1 = pm.b_2 = b;
        pm.t_1 = pm.t_2 = t;
        pm.h_w = hw;
        pm.t_w = s;
        Store_TSV_Part_Model(&pm, Get_TSV_Part_Model(nullptr, &d));
        Set_TSV_Code_Word(nullptr, &d, TSV_CODE_MODEL_BUILT | (1 << TSV_CODE_NUMBER_SHIFT) | TSV_CODE_KIND_THREE_PARTS);
        return d;
    }
};

TEST_F(TsvSection, UtilisationReadsTheSectionValues) {
    Build_Ipe300();
    const SECTION_DIMENSIONS d = Dimensions();
    const MEMBER_FORCES f = Forces(-600.0, 0, 0, 0, 0, 0);
    TSV_RESULT r;
    ASSERT_EQ(Calc_TSV_Utilisation(&f, kFy, nullptr, &d, nullptr, &r), 1);
    EXPECT_NEAR(r.U_N, 600.0 / (fy * A), 1e-6);  // float part model
    EXPECT_TRUE(r.flags & TSV_U_VALID);
    EXPECT_EQ(Calc_TSV_Utilisation(&f, kFy, nullptr, nullptr, nullptr, &r), 0);
}

TEST_F(TsvSection, WithoutAnalysedSectionNothingIsComputed) {
    const SECTION_DIMENSIONS d = Dimensions();
    const MEMBER_FORCES f = Forces(-600.0, 0, 0, 0, 0, 0);
    TSV_RESULT r;
    EXPECT_EQ(Calc_TSV_Utilisation(&f, kFy, nullptr, &d, nullptr, &r), 0);
    EXPECT_EQ(r.flags, 0);
}

}  // namespace
