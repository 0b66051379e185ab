// Flexural buckling of the member check against EN 1993-1-1 6.3.1: reduction factors of (6.49)
// by hand, the curves of Table 6.2 and a buckling check of an H section worked by hand.
#include "vemoextr/member_buckling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "base/textbytes.h"
#include "tests/vemoextr/member_check_test_sections.h"

namespace {

// chi at lambda_bar = 1.0 by hand: Phi = 0.5 [1 + alpha 0.8 + 1], chi = 1 / (Phi + sqrt(Phi² - 1)).
struct Chi_Case {
    int curve;
    double alpha, Phi, chi;
};
// Curve a, for example: Phi = 0.5 (1 + 0.21 * 0.8 + 1) = 1.084, the root of 1.084² - 1 is 0.4184,
// and chi = 1 / 1.5024 = 0.6656.
constexpr Chi_Case kChiAtOne[] = {
    {BUCKLING_CURVE_A0, 0.13, 1.052, 0.725344}, {BUCKLING_CURVE_A, 0.21, 1.084, 0.665603},
    {BUCKLING_CURVE_B, 0.34, 1.136, 0.597023},  {BUCKLING_CURVE_C, 0.49, 1.196, 0.539939},
    {BUCKLING_CURVE_D, 0.76, 1.304, 0.467091},
};

TEST(MemberBuckling, ReductionFactorAtUnitSlendernessOnEveryCurve) {
    for (const Chi_Case& c : kChiAtOne) {
        EXPECT_DOUBLE_EQ(Get_Buckling_Curve_Alpha(c.curve), c.alpha);
        double Phi = 0.0;
        const double chi = Calc_Buckling_Reduction_Factor(1.0, c.alpha, &Phi);
        // Phi is exact at three decimals, so it can be held to 1e-12; chi is rounded to six
        // decimals in the table and gets the wider tolerance.
        EXPECT_NEAR(Phi, c.Phi, 1e-12) << Get_Buckling_Curve_Name(c.curve);
        EXPECT_NEAR(chi, c.chi, 1e-6) << Get_Buckling_Curve_Name(c.curve);
    }
}

TEST(MemberBuckling, StockyMemberKeepsFullResistance) {
    // lambda_bar <= 0.2: chi = 1 (6.3.1.2(4)); the formula would exceed 1 below 0.2.
    EXPECT_DOUBLE_EQ(Calc_Buckling_Reduction_Factor(0.2, 0.49, nullptr), 1.0);
    // Here the formula would give Phi = 0.467 and chi = 1.083, a resistance above that of the
    // cross-section.
    EXPECT_DOUBLE_EQ(Calc_Buckling_Reduction_Factor(0.1, 0.76, nullptr), 1.0);
    EXPECT_DOUBLE_EQ(Calc_Buckling_Reduction_Factor(0.0, 0.13, nullptr), 1.0);
}

TEST(MemberBuckling, CurveNamesAndTheMissingCurve) {
    EXPECT_STREQ(Get_Buckling_Curve_Name(0), "a0");
    EXPECT_STREQ(Get_Buckling_Curve_Name(4), "d");
    // Codes on both sides of the range 0 to 4 are tried, since a name looked up by index must not
    // be read outside its table.
    EXPECT_STREQ(Get_Buckling_Curve_Name(-1), "?");
    EXPECT_STREQ(Get_Buckling_Curve_Name(5), "?");
    // A missing curve gets the imperfection factor of curve d, the largest of the five, and hence
    // the lowest chi. An unclassified section is thus not given more resistance than a classified
    // one.
    EXPECT_DOUBLE_EQ(Get_Buckling_Curve_Alpha(-1), 0.76);
    EXPECT_DOUBLE_EQ(Get_Buckling_Curve_Alpha(7), 0.76);
}

constexpr int kS235 = 0x10005;  // Eurocode row "S235"
constexpr int kS460 = 0x1000C;  // Eurocode row "S460 N/NL"

// One row is one call for each axis. what is printed on failure, so it should tell the rows apart;
// t is in mm and rolled is 1 for rolled, 0 for other sections.
struct Curve_Case {
    const char* what;
    int grade, shape;
    double h_b, t;
    int rolled;
    int y, z;  // expected curves about y and about z
};
// EN 1993-1-1 Table 6.2.
constexpr Curve_Case kCurves[] = {
    {"rolled HEB t_f = 40", kS235, 1, 1.0, 40.0, 1, BUCKLING_CURVE_B, BUCKLING_CURVE_C},
    {"rolled HEB t_f = 40.0005", kS235, 1, 1.0, 40.0005, 1, BUCKLING_CURVE_B, BUCKLING_CURVE_C},
    {"rolled HEB t_f = 41", kS235, 1, 1.0, 41.0, 1, BUCKLING_CURVE_B, BUCKLING_CURVE_C},
    {"rolled HEB t_f = 100", kS235, 1, 1.2, 100.0, 1, BUCKLING_CURVE_B, BUCKLING_CURVE_C},
    {"rolled HEB t_f = 105", kS235, 1, 1.0, 105.0, 1, BUCKLING_CURVE_D, BUCKLING_CURVE_D},
    {"rolled HEB S460", kS460, 1, 1.0, 41.0, 1, BUCKLING_CURVE_A, BUCKLING_CURVE_A},
    {"rolled HEB S460 t_f = 105", kS460, 1, 1.0, 105.0, 1, BUCKLING_CURVE_C, BUCKLING_CURVE_C},
    {"rolled IPE", kS235, 1, 2.0, 10.0, 1, BUCKLING_CURVE_A, BUCKLING_CURVE_B},
    {"rolled IPE S460", kS460, 1, 2.0, 10.0, 1, BUCKLING_CURVE_A0, BUCKLING_CURVE_A0},
    {"rolled IPE t_f = 50", kS235, 1, 2.0, 50.0, 1, BUCKLING_CURVE_B, BUCKLING_CURVE_C},
    {"rolled IPE t_f = 50 S460", kS460, 1, 2.0, 50.0, 1, BUCKLING_CURVE_A, BUCKLING_CURVE_A},
    {"rolled I h/b > 1.2, t_f = 110", kS235, 1, 2.0, 110.0, 1, BUCKLING_CURVE_NONE, BUCKLING_CURVE_NONE},
    {"welded I t_f = 30", kS235, 1, 1.0, 30.0, 0, BUCKLING_CURVE_B, BUCKLING_CURVE_C},
    {"welded I t_f = 50", kS235, 1, 1.0, 50.0, 0, BUCKLING_CURVE_C, BUCKLING_CURVE_D},
    {"welded I S460 (no S460 rows)", kS460, 1, 1.0, 30.0, 0, BUCKLING_CURVE_B, BUCKLING_CURVE_C},
    {"rolled RHS", kS235, 4, 1.0, 10.0, 1, BUCKLING_CURVE_C, BUCKLING_CURVE_C},
    {"rolled RHS S460", kS460, 4, 1.0, 10.0, 1, BUCKLING_CURVE_C, BUCKLING_CURVE_C},
    {"rolled CHS", kS235, 7, 1.0, 10.0, 1, BUCKLING_CURVE_C, BUCKLING_CURVE_C},
    {"parametrised RHS", kS235, 4, 1.0, 10.0, 0, BUCKLING_CURVE_C, BUCKLING_CURVE_C},
    {"parametrised CHS", kS460, 7, 1.0, 10.0, 0, BUCKLING_CURVE_C, BUCKLING_CURVE_C},
    {"rolled angle", kS235, 5, 1.0, 10.0, 1, BUCKLING_CURVE_B, BUCKLING_CURVE_B},
    {"parametrised angle", kS235, 5, 1.0, 10.0, 0, BUCKLING_CURVE_B, BUCKLING_CURVE_B},
    {"rolled T", kS235, 2, 1.0, 10.0, 1, BUCKLING_CURVE_C, BUCKLING_CURVE_C},
    {"welded T", kS235, 2, 1.0, 10.0, 0, BUCKLING_CURVE_C, BUCKLING_CURVE_C},
    {"rolled channel", kS235, 3, 2.0, 10.0, 1, BUCKLING_CURVE_C, BUCKLING_CURVE_C},
    {"flat bar", kS235, 11, 0.1, 10.0, 0, BUCKLING_CURVE_C, BUCKLING_CURVE_C},
    {"round bar", kS235, 12, 1.0, 10.0, 1, BUCKLING_CURVE_C, BUCKLING_CURVE_C},
    {"user section", kS235, 99, 1.0, 10.0, 0, BUCKLING_CURVE_NONE, BUCKLING_CURVE_NONE},
    {"welded box", kS235, 10, 1.0, 10.0, 0, BUCKLING_CURVE_NONE, BUCKLING_CURVE_NONE},
};

// The first argument picks the axis, 0 for y and 1 for z. The rows sit around the limits: at h/b =
// 1.0 a flange of 41 mm still gives b and c but 105 mm gives d and d, and h/b = 1.2 belongs to the
// stocky group. Combinations the table does not cover must return BUCKLING_CURVE_NONE and not a
// neighbouring curve.
TEST(MemberBuckling, CurvesOfTable62) {
    for (const Curve_Case& c : kCurves) {
        EXPECT_EQ(Select_Buckling_Curve(0, c.grade, c.shape, c.h_b, c.t, c.rolled), c.y) << c.what;
        EXPECT_EQ(Select_Buckling_Curve(1, c.grade, c.shape, c.h_b, c.t, c.rolled), c.z) << c.what;
    }
}

class MemberBucklingCheck : public ::testing::Test {
protected:
    // Runs before each test, so a test may change selector or dims without affecting the next one.
    // If one of the assertions fails, googletest skips the test body.
    void SetUp() override {
        // H section of centre lines: b = 20, hm = 20, t_f = 1.5, t_w = 1.0 (cm).
        ASSERT_EQ(member_check_test::Build_Test_I(20.0, 20.0, 1.5, 1.0), 0);
        // Reads the values of the section that was just built, so it has to follow Build_Test_I.
        ASSERT_EQ(Get_Member_Section_Values(&sv), 1);
        selector = SECTION_SELECTOR{5, 1, 0, 0};  // rolled profile of grade S235
        dims = SECTION_DIMENSIONS{};
        // Lengths are in metres here while the check works in centimetres: 1.0 * 4.0 m gives L_cr
        // = 400 cm about both axes.
        dims.beta_y = 1.0f;
        dims.L_y = 4.0f;
        dims.beta_z = 1.0f;
        dims.L_z = 4.0f;
    }
    // The section lives in a global model, which must be cleared so that no later test finds it.
    void TearDown() override { Reset_DWQB_Model(); }
    MEMBER_SECTION_VALUES sv{};
    SECTION_SELECTOR selector{};
    SECTION_DIMENSIONS dims{};
    MEMBER_CHECK_MODE mode{{1, 0}};
    const char* name = "    HEB 200";
};

// Hand calculation: A = 2 * 20 * 1.5 + 20 * 1.0 = 80 cm², I_y = 20 * 1.5 * 20² / 2 + 20³ / 12 =
// 6666.67 cm⁴, I_z = 1.5 * 20³ / 6 = 2000 cm⁴; S235, t_f = 15 mm: f_y = 235, E = 210000;
// lambda_1 = pi sqrt(E / f_y) = 93.91; L_cr = 400 cm; N_pl,d = 80 * 23.5 / 1.1 = 1709.09 kN.
// h/b = 21.5 / 20 <= 1.2: curve b about y, c about z.
TEST_F(MemberBucklingCheck, HSectionInAndOutOfThePlane) {
    // Checking the section values first separates an error in the section from one in the buckling
    // check.
    EXPECT_NEAR(sv.A, 80.0, 1e-9);
    EXPECT_NEAR(sv.I_y, 20000.0 / 3.0, 1e-6);
    EXPECT_NEAR(sv.I_z, 2000.0, 1e-6);
    // An assertion, since every number below rests on f_y = 235.
    ASSERT_DOUBLE_EQ(Get_Member_Grade_fy(&mode, kS235, 15.0), 235.0);
    const double lambda_1 = std::numbers::pi * std::sqrt(210000.0 / 235.0);
    const double N_pl_d = 80.0 * 23.5 / 1.1;
    // Repeats the formula apart from the code under test. It has no cut-off at 0.2, which is fine
    // for the two slendernesses used here, 0.4666 and 0.8519.
    const auto chi_of = [](double lb, double alpha) {
        const double Phi = 0.5 * (1.0 + alpha * (lb - 0.2) + lb * lb);
        return 1.0 / (Phi + std::sqrt(Phi * Phi - lb * lb));
    };
    // The radius of gyration is sqrt(I / A): 9.129 cm about y, and sqrt(2000 / 80) = 5 cm about z,
    // which is the 5.0 in the next line.
    const double lb_y = 400.0 / (std::sqrt(20000.0 / 3.0 / 80.0) * lambda_1);  // 0.4666
    const double lb_z = 400.0 / (5.0 * lambda_1);                              // 0.8519
    // A force of 500 kN gives utilisations of about 0.326 about y and 0.465 about z.
    const double U_y = 500.0 / (chi_of(lb_y, 0.34) * N_pl_d);
    const double U_z = 500.0 / (chi_of(lb_z, 0.49) * N_pl_d);

    // Starts at -1, which no utilisation can be, so a missing write is noticed.
    double U_b = -1.0;
    // Compression is negative. The returned bits name the checks that were carried out, here the
    // one asked for.
    int bits = Check_Member_Flexural_Buckling(&mode, MCS_BUCKLING_Y, -500.0, 0, &selector, name, &dims, 1.1, &sv, &U_b,
                                              nullptr, nullptr);
    EXPECT_EQ(bits, MCS_BUCKLING_Y);
    EXPECT_NEAR(U_b, U_y, 1e-9);

    bits = Check_Member_Flexural_Buckling(&mode, MCS_BUCKLING_Y | MCS_BUCKLING_Z, -500.0, 0, &selector, name, &dims,
                                          1.1, &sv, &U_b, nullptr, nullptr);
    EXPECT_EQ(bits, MCS_BUCKLING_Y | MCS_BUCKLING_Z);
    EXPECT_NEAR(U_b, std::max(U_y, U_z), 1e-9);
    // Pins down that z governs; with the maximum alone, swapped axes would go unnoticed.
    EXPECT_NEAR(U_b, U_z, 1e-9);

    // Out of the plane alone.
    bits = Check_Member_Flexural_Buckling(&mode, MCS_BUCKLING_Z, -500.0, 0, &selector, name, &dims, 1.1, &sv, &U_b,
                                          nullptr, nullptr);
    EXPECT_EQ(bits, MCS_BUCKLING_Z);
    EXPECT_NEAR(U_b, U_z, 1e-9);
}

TEST_F(MemberBucklingCheck, LogShowsSlendernessCurveAndUtilisation) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    double U_b = 0.0;
    Check_Member_Flexural_Buckling(&mode, MCS_BUCKLING_Y, -500.0, 0, &selector, name, &dims, 1.1, &sv, &U_b, f, "   ");
    // The stream was just written to and has to be repositioned before it may be read.
    std::rewind(f);
    std::string text;
    // c is an int because EOF must stay distinct from each byte value; the log contains bytes
    // outside ASCII.
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    const std::string head(std::string_view("   Knicken in der Ebene:  L╬\\cr╬r = β * L = 1.00 * 400 cm = 400 cm"_cp));
    // rfind with start position 0 can match at the beginning only, so this tests that the log
    // starts with head. The three blanks in head are the indent passed as the last argument.
    EXPECT_EQ(text.rfind(head, 0), 0u) << text;
    EXPECT_NE(text.find("[b] = 0.34"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string_view("N╬\\pl,d╬r = "_cp)), std::string::npos) << text;
}

// With a tensile force all the selected bits come back as done, the third one included, and the
// utilisation is written as 0.
TEST_F(MemberBucklingCheck, TensionNeedsNoCheck) {
    double U_b = -1.0;
    const int sel = MCS_BUCKLING_Y | MCS_BUCKLING_Z | MCS_BUCKLING_3;
    EXPECT_EQ(
        Check_Member_Flexural_Buckling(&mode, sel, 10.0, 0, &selector, name, &dims, 1.1, &sv, &U_b, nullptr, nullptr),
        sel);
    EXPECT_EQ(U_b, 0.0);
    // N = 0 counts as tension.
    EXPECT_EQ(Check_Member_Flexural_Buckling(&mode, MCS_BUCKLING_Y, 0.0, 0, &selector, name, &dims, 1.1, &sv, &U_b,
                                             nullptr, nullptr),
              MCS_BUCKLING_Y);
}

// Counterpart to the tension case: under compression the third bit is not reported as checked. U_b
// is still written, so the caller does not keep an old value.
TEST_F(MemberBucklingCheck, ThirdBitAloneUnderCompressionReportsNothing) {
    double U_b = -1.0;
    EXPECT_EQ(Check_Member_Flexural_Buckling(&mode, MCS_BUCKLING_3, -100.0, 0, &selector, name, &dims, 1.1, &sv, &U_b,
                                             nullptr, nullptr),
              0);
    EXPECT_EQ(U_b, 0.0);
}

TEST_F(MemberBucklingCheck, UserSectionBucklesOnTheMissingCurve) {
    // Only the selector changes; the section values are still those of the H section. The missing
    // curve must therefore come from the section code.
    selector.section_code = SECTION_CODE_USER;
    selector.profil_record = 0;
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    double U_b = 0.0;
    Check_Member_Flexural_Buckling(&mode, MCS_BUCKLING_Y, -500.0, 0, &selector, name, &dims, 1.1, &sv, &U_b, f, "");
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    // The log shows the name and factor of the missing curve, so the check goes on with 0.76 and
    // does not stop.
    EXPECT_NE(text.find("[?] = 0.76"), std::string::npos) << text;
}

// A buckling length that is not a number cannot be checked: the member must not pass with the
// full resistance chi = 1 (U = 500 / 1709.09 = 0.293); the check answers an unbounded
// utilisation instead.
TEST_F(MemberBucklingCheck, BucklingLengthThatIsNotANumberDoesNotPass) {
    // Comparisons with NaN are false, so a slenderness test written the wrong way round would take
    // the branch for stocky members and return chi = 1.
    dims.L_z = std::nanf("");
    double U_b = -1.0;
    // Just the z length is bad, but both axes are checked. The finite utilisation about y must not
    // displace the unbounded one when the maximum is taken.
    const int bits = Check_Member_Flexural_Buckling(&mode, MCS_BUCKLING_Y | MCS_BUCKLING_Z, -500.0, 0, &selector, name,
                                                    &dims, 1.1, &sv, &U_b, nullptr, nullptr);
    EXPECT_EQ(bits, MCS_BUCKLING_Y | MCS_BUCKLING_Z);
    // This comparison also fails if U_b itself is NaN, so a NaN passed through does not count as a
    // result.
    EXPECT_GE(U_b, 1000000.0);
    // Restores the length so that the second half tests the factor on its own, this time about y.
    dims.L_z = 4.0f;
    dims.beta_y = std::nanf("");
    Check_Member_Flexural_Buckling(&mode, MCS_BUCKLING_Y, -500.0, 0, &selector, name, &dims, 1.1, &sv, &U_b, nullptr,
                                   nullptr);
    EXPECT_GE(U_b, 1000000.0);
}

// A negative length factor (or length) buckles like its magnitude: about z, L_cr = 400 cm,
// lambda_bar = 400 / (5 * 93.91) = 0.8519, curve c: Phi = 0.5 (1 + 0.49 * 0.6519 + 0.7257) =
// 1.0226, chi = 1 / (Phi + sqrt(Phi² - lambda_bar²)) = 0.6304 (not chi = 1 of a negative
// slenderness).
TEST_F(MemberBucklingCheck, NegativeLengthFactorBucklesLikeItsMagnitude) {
    // Both start at -1, and U_pos is checked against the hand value first, so two missing writes
    // cannot pass as equal results.
    double U_pos = -1.0, U_neg = -1.0;
    Check_Member_Flexural_Buckling(&mode, MCS_BUCKLING_Z, -500.0, 0, &selector, name, &dims, 1.1, &sv, &U_pos, nullptr,
                                   nullptr);
    // The sign is the sole change between the two calls, which gives L_cr = -400 cm if the
    // magnitude is not taken.
    dims.beta_z = -1.0f;
    Check_Member_Flexural_Buckling(&mode, MCS_BUCKLING_Z, -500.0, 0, &selector, name, &dims, 1.1, &sv, &U_neg, nullptr,
                                   nullptr);
    const double lb = 400.0 / (5.0 * std::numbers::pi * std::sqrt(210000.0 / 235.0));
    const double Phi = 0.5 * (1.0 + 0.49 * (lb - 0.2) + lb * lb);
    const double chi = 1.0 / (Phi + std::sqrt(Phi * Phi - lb * lb));
    // 23.5 is f_y in kN/cm², matching the area in cm² and the force in kN.
    EXPECT_NEAR(U_pos, 500.0 / (chi * 80.0 * 23.5 / 1.1), 1e-9);
    EXPECT_NEAR(U_neg, U_pos, 1e-12);
}

}  // namespace
