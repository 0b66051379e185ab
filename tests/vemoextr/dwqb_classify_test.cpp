// Classification of wall lines by c/t: limits of EN 1993-1-1 Table 5.2, DIN 18800 and
// EN 1999-1-1 Table 6.2 for single plates, and whole sections built as thin-walled models.
#include "vemoextr/dwqb_classify.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_points.h"
#include "vemoextr/dwqb_stress.h"
#include "vemoextr/dwqb_tables.h"
#include "tests/vemoextr/dwqb_test_walls.h"

namespace {

class DwqbClassify : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_DWQB_Model();
        Get_Querschnitt_Tables()->flags |= QT_FLAG_EXTENDED;
    }
    void TearDown() override { Reset_DWQB_Model(); }
};

// Welded I section in cm without fillets: flanges b x t_f, web between the flange centre
// lines h_w, thickness t_w.
void Build_I(double b, double tf, double hw, double tw) { dwqb_test::Add_I_Walls(b, hw, tf, tw); }

// Builds the section, fills the tables and evaluates the stresses of the forces (kN, kNcm).
void Analyse(double N, double M_y) {
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    ASSERT_EQ(Fill_Querschnitt_Point_Coefficients(), 0);
    ASSERT_EQ(Copy_DWQB_Chains_to_Tables(), 0);
    Get_Querschnitt_Tables()->model_type = 1;
    Calc_Querschnitt_Stresses(N, 0, 0, 0, M_y, 0, 0, 0);
}

// The I section of the model tests: flange outstand c/t = (10 - 0.3) / 1 = 9.7, web
// c/t = (30 - 1) / 0.6 = 48.33 (c between the flange centre lines, as the tables hold it).
constexpr double kCtFlange = 9.7;
constexpr double kCtWeb = 29.0 / 0.6;

TEST_F(DwqbClassify, TablesHoldTheRowsOfTheISection) {
    Build_I(20.0, 1.0, 30.0, 0.6);
    Analyse(-100.0, 0.0);
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    ASSERT_EQ(t->row_count, 5);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(t->row_ct[i], kCtFlange, 1e-9);
    EXPECT_NEAR(t->row_ct[4], kCtWeb, 1e-9);
    EXPECT_EQ(t->row_kind[0], 0);
    EXPECT_EQ(t->row_kind[1], 1);
    EXPECT_EQ(t->row_kind[4], 2);
}

TEST_F(DwqbClassify, EN1993PureCompressionUsesThe33_38_42And9_10_14Limits) {
    Build_I(20.0, 1.0, 30.0, 0.6);
    Analyse(-100.0, 0.0);
    // S355: epsilon = sqrt(235 / 355). Internal part in compression (psi = 1, alpha = 1):
    // 33, 38, 42 epsilon; outstand with its tip in compression: 9, 10 epsilon and
    // 21 epsilon sqrt(k_sigma) with k_sigma = 0.43 (EN 1993-1-5 Table 4.2), i.e. 13.77 epsilon,
    // the 14 epsilon of EN 1993-1-1 Table 5.2.
    const double eps = std::sqrt(235.0 / 355.0);
    CT_CLASS_REQUEST_EN1999 rq;
    rq.material = CT_MATERIAL_EN1993;
    rq.flags = 0x1;
    rq.f = 355.0;
    rq.E = 210000.0;
    double r[CT_RESULT_EN1999_COUNT];
    ASSERT_EQ(Classify_Querschnitt_EN1999(&rq, r), 1);
    EXPECT_NEAR(r[CT_OUT_U1], kCtFlange / (9.0 * eps), 1e-9);
    EXPECT_NEAR(r[CT_OUT_U2], kCtFlange / (10.0 * eps), 1e-9);
    EXPECT_NEAR(r[CT_OUT_U3], kCtFlange / (21.0 * std::sqrt(0.43) * eps), 1e-9);
    EXPECT_NEAR(21.0 * std::sqrt(0.43) / 14.0, 1.0, 0.02);
    EXPECT_NEAR(r[CT_IN_U1], kCtWeb / (33.0 * eps), 1e-9);
    EXPECT_NEAR(r[CT_IN_U2], kCtWeb / (38.0 * eps), 1e-9);
    EXPECT_NEAR(r[CT_IN_U3], kCtWeb / (42.0 * eps), 1e-9);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(r[CT_ALL_U1 + k], std::max(r[CT_OUT_U1 + k], r[CT_IN_U1 + k]));
    EXPECT_EQ(r[CT_ZERO_1], 0.0);
    EXPECT_EQ(r[CT_ZERO_2], 0.0);
    EXPECT_NEAR(r[CT_EPS_1], eps, 1e-12);
    EXPECT_NEAR(r[CT_EPS_2], eps, 1e-12);
    // Without a design strength epsilon_sigma = epsilon.
    EXPECT_NEAR(r[CT_EPS_SIGMA_3], eps, 1e-12);

    // The steel-only operation gives the same nine values.
    CT_CLASS_REQUEST rs;
    rs.material = CT_MATERIAL_EN1993;
    rs.f_y = 355.0;
    double r9[CT_RESULT_COUNT];
    ASSERT_EQ(Classify_Querschnitt_EN1993(&rs, r9), 1);
    for (int k = 0; k < CT_RESULT_COUNT; ++k) EXPECT_NEAR(r9[k], r[k], 1e-12) << k;
}

TEST_F(DwqbClassify, EN1993BendingClassifiesTheWebWithPsiMinusOne) {
    Build_I(20.0, 1.0, 30.0, 0.6);
    Analyse(0.0, 5000.0);  // M_y > 0: the flanges at z = -15 are in compression
    const double eps = std::sqrt(235.0 / 235.0);
    CT_CLASS_REQUEST rs;
    rs.material = CT_MATERIAL_EN1993;
    rs.f_y = 235.0;
    double r[CT_RESULT_COUNT];
    ASSERT_EQ(Classify_Querschnitt_EN1993(&rs, r), 1);
    // Web in bending, psi = -1, alpha = 0.5: 72, 83 and 42 / (0.67 - 0.33) = 123.5 epsilon
    // (EN 1993-1-1 Table 5.2: 72, 83, 124 epsilon).
    EXPECT_NEAR(r[CT_IN_U1], kCtWeb / (72.0 * eps), 1e-9);
    // (At psi just above -1, alpha just above 0.5: 456 / 5.5 = 82.9 epsilon.)
    EXPECT_GE(r[CT_IN_U2], kCtWeb / (83.0 * eps) - 1e-12);
    EXPECT_LE(r[CT_IN_U2], kCtWeb / (456.0 / 5.5 * eps) + 1e-9);
    EXPECT_NEAR(r[CT_IN_U3], kCtWeb / (42.0 / 0.34 * eps), 1e-9);
    // The compressed flange is in uniform compression; the tension flange adds nothing.
    EXPECT_NEAR(r[CT_OUT_U1], kCtFlange / 9.0, 1e-9);
}

TEST_F(DwqbClassify, PureTensionGivesNoUtilisation) {
    Build_I(20.0, 1.0, 30.0, 0.6);
    Analyse(100.0, 0.0);
    CT_CLASS_REQUEST_EN1999 rq;
    rq.material = CT_MATERIAL_EN1993;
    rq.f = 355.0;
    double r[CT_RESULT_EN1999_COUNT];
    ASSERT_EQ(Classify_Querschnitt_EN1999(&rq, r), 1);
    for (double v : r) EXPECT_EQ(v, 0.0);
}

TEST_F(DwqbClassify, AluminiumAgainstEN1999Table62) {
    Build_I(20.0, 1.0, 30.0, 0.6);
    Analyse(-100.0, 0.0);
    // f_o = 200 N/mm²: epsilon = sqrt(250 / f_o). EN 1999-1-1 Table 6.2, beta_i / epsilon:
    // class A without welds: outstand 3, 4.5, 6; internal 11, 16, 22.
    // class B with welds:     outstand 3, 3.5, 4; internal 10, 13.5, 15.
    // Uniform compression: eta = 1, so the c/t limits are beta_i.
    const double eps = std::sqrt(250.0 / 200.0);
    struct Case {
        int flags;
        double out[3], in[3];
    } cases[] = {
        {0, {3.0, 4.5, 6.0}, {11.0, 16.0, 22.0}},
        {CT_FLAG_ALU_CLASS_B | CT_FLAG_ALU_WELDED, {3.0, 3.5, 4.0}, {10.0, 13.5, 15.0}},
        {CT_FLAG_ALU_WELDED, {2.5, 4.0, 5.0}, {9.0, 13.0, 18.0}},
        {CT_FLAG_ALU_CLASS_B, {3.5, 4.5, 5.0}, {13.0, 16.5, 18.0}},
    };
    for (const Case& c : cases) {
        CT_CLASS_REQUEST_EN1999 rq;
        rq.material = CT_MATERIAL_EN1999;
        rq.flags = c.flags;
        rq.f = 200.0;
        rq.E = 70000.0;  // leaves epsilon unchanged
        double r[CT_RESULT_EN1999_COUNT];
        ASSERT_EQ(Classify_Querschnitt_EN1999(&rq, r), 1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(r[CT_OUT_U1 + k], kCtFlange / (c.out[k] * eps), 1e-9) << c.flags << " " << k;
            EXPECT_NEAR(r[CT_IN_U1 + k], kCtWeb / (c.in[k] * eps), 1e-9) << c.flags << " " << k;
        }
        EXPECT_NEAR(r[CT_EPS_1], eps, 1e-12);
    }
}

TEST_F(DwqbClassify, AluminiumWebInBendingUsesEta) {
    Build_I(20.0, 1.0, 30.0, 0.6);
    Analyse(0.0, 5000.0);
    // psi = -1: eta = 0.7 + 0.3 psi = 0.4 (EN 1999-1-1 6.1.4.3): beta = 0.4 c/t <= 11 epsilon.
    const double eps = std::sqrt(250.0 / 250.0);
    CT_CLASS_REQUEST_EN1999 rq;
    rq.material = CT_MATERIAL_EN1999;
    rq.f = 250.0;
    double r[CT_RESULT_EN1999_COUNT];
    ASSERT_EQ(Classify_Querschnitt_EN1999(&rq, r), 1);
    EXPECT_NEAR(r[CT_IN_U1], 0.4 * kCtWeb / (11.0 * eps), 1e-9);
    EXPECT_NEAR(r[CT_IN_U3], 0.4 * kCtWeb / (22.0 * eps), 1e-9);
}

TEST_F(DwqbClassify, NegativeTableRatioCountsAsZeroAndMissingRecordsFail) {
    Build_I(20.0, 1.0, 30.0, 0.6);
    Analyse(-100.0, 0.0);
    Get_Querschnitt_Tables()->row_ct[4] = -3.0;
    CT_CLASS_REQUEST rs;
    rs.f_y = 235.0;
    double r[CT_RESULT_COUNT];
    ASSERT_EQ(Classify_Querschnitt_EN1993(&rs, r), 1);
    EXPECT_EQ(r[CT_IN_U1], 0.0);
    EXPECT_GT(r[CT_OUT_U1], 0.0);
    EXPECT_EQ(Classify_Querschnitt_EN1993(nullptr, r), 0);
    for (double v : r) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(Classify_Querschnitt_EN1993(&rs, nullptr), 0);
    CT_CLASS_REQUEST_EN1999 rq;
    EXPECT_EQ(Classify_Querschnitt_EN1999(&rq, nullptr), 0);
}

TEST_F(DwqbClassify, RaisedEpsilonOfASlenderWebEntersTheSquaredClassThreeValue) {
    Build_I(20.0, 1.0, 30.0, 0.1);  // web c/t = 290
    Analyse(-1000.0, 0.0);
    double ct = 0.0, sa = 0.0, sb = 0.0;
    ASSERT_EQ(Get_Querschnitt_Line_Stresses(4, &ct, &sa, &sb), 2);
    const double s1 = -sa;  // uniform compression, N/mm²
    ASSERT_GT(s1, 0.0);
    ASSERT_LT(s1, 355.0);
    // epsilon_sigma = epsilon sqrt(f_d / sigma) below the design strength (flag 0x1).
    const double eps = std::sqrt(235.0 / 355.0);
    const double eps_s = eps * std::sqrt(355.0 / s1);
    const double U3 = 290.0 / (42.0 * eps_s);
    ASSERT_GT(eps * U3 / eps_s, 1.0);
    CT_CLASS_REQUEST_EN1999 rq;
    rq.material = CT_MATERIAL_EN1993;
    rq.flags = CT_FLAG_RAISE_EPSILON;
    rq.f = 355.0;
    rq.f_d = 355.0;
    double r[CT_RESULT_EN1999_COUNT];
    ASSERT_EQ(Classify_Querschnitt_EN1999(&rq, r), 1);
    EXPECT_NEAR(r[CT_IN_U3], U3, 1e-9 * U3);
    EXPECT_NEAR(r[CT_U3_SQUARED], U3 * U3, 1e-9 * U3 * U3);
    EXPECT_NEAR(r[CT_EPS_SIGMA_3], eps_s, 1e-12);
    EXPECT_NEAR(r[CT_IN_U1], 290.0 / (33.0 * eps), 1e-9);
    // Without flag 0x1 epsilon stays and nothing enters the squared value.
    rq.flags = 0;
    ASSERT_EQ(Classify_Querschnitt_EN1999(&rq, r), 1);
    EXPECT_NEAR(r[CT_IN_U3], 290.0 / (42.0 * eps), 1e-9);
    EXPECT_EQ(r[CT_U3_SQUARED], 0.0);
}

TEST(DwqbClassifyPlate, EN1993InternalAndOutstandLimits) {
    const double eps = std::sqrt(235.0 / 355.0);
    PLATE_CLASS_REQUEST rq;
    rq.material = CT_MATERIAL_EN1993;
    rq.f_y = 355.0;
    rq.sigma_start = rq.sigma_end = -200.0;
    PLATE_CLASS_RESULT r;
    rq.kind = CT_KIND_INTERNAL;
    ASSERT_EQ(Classify_Plate_EN1993(&rq, &r), 1);
    EXPECT_NEAR(r.limit[0], 33.0 * eps, 1e-9);
    EXPECT_NEAR(r.limit[1], 38.0 * eps, 1e-9);
    EXPECT_NEAR(r.limit[2], 42.0 * eps, 1e-9);
    EXPECT_EQ(r.psi, 1.0);
    EXPECT_EQ(r.alpha, 1.0);
    rq.kind = CT_KIND_OUTSTAND_FREE_START;  // equal edge stresses count as tip compression
    ASSERT_EQ(Classify_Plate_EN1993(&rq, &r), 1);
    EXPECT_NEAR(r.limit[0], 9.0 * eps, 1e-9);
    EXPECT_NEAR(r.limit[1], 10.0 * eps, 1e-9);
    EXPECT_NEAR(r.k_sigma, 0.43, 1e-12);
    EXPECT_NEAR(r.limit[2], 21.0 * std::sqrt(0.43) * eps, 1e-9);
    // Tube: 50, 70, 90 epsilon².
    rq.kind = CT_KIND_TUBE;
    ASSERT_EQ(Classify_Plate_EN1993(&rq, &r), 1);
    EXPECT_NEAR(r.limit[0], 50.0 * eps * eps, 1e-9);
    EXPECT_NEAR(r.limit[1], 70.0 * eps * eps, 1e-9);
    EXPECT_NEAR(r.limit[2], 90.0 * eps * eps, 1e-9);
}

TEST(DwqbClassifyPlate, OutstandPositionFollowsTheMoreCompressedEdge) {
    PLATE_CLASS_REQUEST rq;
    rq.material = CT_MATERIAL_EN1993;
    rq.f_y = 235.0;
    rq.sigma_start = -100.0;
    rq.sigma_end = 0.0;
    PLATE_CLASS_RESULT r;
    // Free edge at the start, start more compressed: tip in compression, k = 0.57 at psi = 0.
    rq.kind = CT_KIND_OUTSTAND_FREE_START;
    ASSERT_EQ(Classify_Plate_EN1993(&rq, &r), 1);
    EXPECT_NEAR(r.k_sigma, 0.57, 1e-12);
    EXPECT_NEAR(r.limit[0], 9.0, 1e-12);  // alpha = 1 at psi = 0
    // Free edge at the end: the supported edge is the more compressed, k = 0.578 / 0.34 = 1.7.
    rq.kind = CT_KIND_OUTSTAND_FREE_END;
    ASSERT_EQ(Classify_Plate_EN1993(&rq, &r), 1);
    EXPECT_NEAR(r.k_sigma, 0.578 / 0.34, 1e-12);
    EXPECT_NEAR(r.limit[2], 21.0 * std::sqrt(0.578 / 0.34), 1e-9);
}

TEST(DwqbClassifyPlate, PsiBelowMinusOneIsClampedAndNoCompressionGivesNoLimits) {
    PLATE_CLASS_REQUEST rq;
    rq.material = CT_MATERIAL_EN1993;
    rq.f_y = 235.0;
    rq.kind = CT_KIND_INTERNAL;
    rq.sigma_start = -100.0;
    rq.sigma_end = 300.0;  // psi = -3
    PLATE_CLASS_RESULT r;
    ASSERT_EQ(Classify_Plate_EN1993(&rq, &r), 1);
    EXPECT_EQ(r.psi, -1.0);
    EXPECT_EQ(r.alpha, 0.5);
    EXPECT_NEAR(r.limit[0], 72.0, 1e-12);
    rq.flags = CT_FLAG_FULL_COMPRESSION;
    ASSERT_EQ(Classify_Plate_EN1993(&rq, &r), 1);
    EXPECT_EQ(r.alpha, 1.0);
    EXPECT_NEAR(r.limit[0], 33.0, 1e-12);
    rq.flags = 0;
    rq.sigma_start = 0.0;
    rq.sigma_end = 50.0;
    ASSERT_EQ(Classify_Plate_EN1993(&rq, &r), 1);
    EXPECT_EQ(r.epsilon, 1.0);
    EXPECT_EQ(r.psi, -1000.0);
    EXPECT_EQ(r.alpha, 0.0);
    EXPECT_EQ(r.k_sigma, 1.0);
    for (double L : r.limit) EXPECT_EQ(L, 0.0);
    // Kind -2 and a missing request keep the defaults.
    rq.kind = CT_KIND_NONE;
    ASSERT_EQ(Classify_Plate_EN1993(&rq, &r), 1);
    EXPECT_EQ(r.psi, 1.0);
    EXPECT_EQ(Classify_Plate_EN1993(nullptr, &r), 0);
    EXPECT_EQ(r.k_sigma, 0.0);
}

TEST(DwqbClassifyPlate, DIN18800AndRaisedEpsilon) {
    // DIN 18800-1 Tables 12 and 15, two-sided supported plate in compression (psi = 1):
    // b/t <= 32, 37 and 37.8 (times sqrt(240 / f_y)).
    PLATE_CLASS_REQUEST rq;
    rq.material = CT_MATERIAL_DIN18800;
    rq.kind = CT_KIND_INTERNAL;
    rq.f_y = 240.0;
    rq.sigma_start = rq.sigma_end = -240.0;
    PLATE_CLASS_RESULT r;
    ASSERT_EQ(Classify_Plate_EN1993(&rq, &r), 1);
    EXPECT_NEAR(r.limit[0], 32.0, 1e-12);
    EXPECT_NEAR(r.limit[1], 37.0, 1e-12);
    EXPECT_NEAR(r.limit[2], 37.8, 0.05);
    EXPECT_NEAR(r.k_sigma, 4.0, 1e-12);
    // DIN always raises the class-3 limit below the design strength: sigma = 60 = f_d / 4.
    rq.sigma_start = rq.sigma_end = -60.0;
    ASSERT_EQ(Classify_Plate_EN1993(&rq, &r), 1);
    EXPECT_NEAR(r.limit[2] / 37.83, 2.0, 0.002);
    // EN 1993 only under flag 0x1.
    PLATE_CLASS_REQUEST_EN1999 re;
    re.material = CT_MATERIAL_EN1993;
    re.kind = CT_KIND_INTERNAL;
    re.f = 235.0;
    re.f_d = 235.0;
    re.sigma_start = re.sigma_end = -100.0;
    PLATE_CLASS_RESULT_EN1999 r9;
    ASSERT_EQ(Classify_Plate_EN1999(&re, &r9), 1);
    EXPECT_NEAR(r9.limit[2], 42.0, 1e-12);
    re.flags = CT_FLAG_RAISE_EPSILON;
    ASSERT_EQ(Classify_Plate_EN1999(&re, &r9), 1);
    EXPECT_NEAR(r9.epsilon_sigma, std::sqrt(235.0 / 100.0), 1e-12);
    EXPECT_NEAR(r9.limit[2], 42.0 * std::sqrt(2.35), 1e-9);
    EXPECT_NEAR(r9.limit[0], 33.0, 1e-12);
    // Factor 0.85 under flag 0x4 and E scaling.
    re.flags = CT_FLAG_FACTOR;
    re.factor = 0.85;
    re.E = 210000.0 * 0.81;
    ASSERT_EQ(Classify_Plate_EN1999(&re, &r9), 1);
    EXPECT_NEAR(r9.epsilon, 0.85 * 0.9, 1e-12);
}

TEST(DwqbClassifyPlate, AluminiumTubeAndOutstandRoot) {
    PLATE_CLASS_REQUEST_EN1999 rq;
    rq.material = CT_MATERIAL_EN1999;
    rq.f = 250.0;
    rq.sigma_start = rq.sigma_end = -100.0;
    PLATE_CLASS_RESULT_EN1999 r;
    rq.kind = CT_KIND_TUBE;
    ASSERT_EQ(Classify_Plate_EN1999(&rq, &r), 1);
    // beta = 3 sqrt(D/t) <= 11, 16, 22: D/t <= (beta / 3)².
    EXPECT_NEAR(r.limit[0], std::pow(11.0 / 3.0, 2), 1e-9);
    EXPECT_NEAR(r.limit[2], std::pow(22.0 / 3.0, 2), 1e-9);
    // Outstand with the root more compressed, psi = 0: eta = 0.7.
    rq.kind = CT_KIND_OUTSTAND_FREE_END;
    rq.sigma_start = -100.0;
    rq.sigma_end = 0.0;
    ASSERT_EQ(Classify_Plate_EN1999(&rq, &r), 1);
    EXPECT_NEAR(r.limit[0], 3.0 / 0.7, 1e-12);
    EXPECT_NEAR(r.limit[1], 4.5 / 0.7, 1e-12);
    // Tip more compressed: eta = 1.
    rq.kind = CT_KIND_OUTSTAND_FREE_START;
    ASSERT_EQ(Classify_Plate_EN1999(&rq, &r), 1);
    EXPECT_NEAR(r.limit[2], 6.0, 1e-12);
}

}  // namespace
