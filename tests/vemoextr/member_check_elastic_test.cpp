// Elastic stress checks of the member check by hand (EN 1993-1-1 6.2.1(5), DIN 18800-1
// El. 747, 749, 750, EN 1999-1-1 6.2.1(5)) and the c/t classification call.
#include "vemoextr/member_check_elastic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/textbytes.h"
#include "tests/vemoextr/member_check_test_sections.h"
#include "vemoextr/dwqb_stress.h"

namespace {

constexpr double kFyd = 235.0 / 1.1;  // S235, gamma_M0 = 1.1: 213.64 N/mm²

// Value-initialising leaves the fields not set here at zero or null (spatial, section, el750,
// forces, U_pl), so a test switches on just what it needs afterwards. Stresses are in N/mm², the
// unit of kFyd.
MEMBER_ELASTIC_INPUT Input(double sigma, double tau, double sigma_v) {
    MEMBER_ELASTIC_INPUT in{};
    in.standard = MCM_EN1993;
    in.f_yd = kFyd;
    in.abs_sigma_max = sigma;
    in.abs_tau_max = tau;
    in.sigma_v_max = sigma_v;
    return in;
}

TEST(MemberCheckElastic, ShearStrengthIsDesignStrengthOverRootThree) {
    MEMBER_ELASTIC_INPUT in = Input(0.0, 60.0, 0.0);
    // sel goes in as the selection of checks and comes back with the bits of unused clauses
    // cleared, so a second call with the same variable may start from a smaller selection.
    int sel = MCS_TAU, level = 0;
    MEMBER_ELASTIC_RESULT r{};
    ASSERT_EQ(Check_Member_Elastic(&in, &sel, &level, &r, nullptr, nullptr), 1);
    EXPECT_NEAR(r.tau_Rd, kFyd / std::sqrt(3.0), 1e-12);  // 123.34 N/mm²
    EXPECT_NEAR(r.U_tau, 60.0 / (kFyd / std::sqrt(3.0)), 1e-12);
    EXPECT_EQ(r.U_sigma, 0.0);
    EXPECT_EQ(r.U_v, 0.0);
    EXPECT_NEAR(r.U_el, r.U_tau, 1e-15);
}

TEST(MemberCheckElastic, NormalAndComparisonStresses) {
    // sigma = 150, tau = 50: sigma_v = sqrt(150² + 3 50²) = 173.2 (the caller's point value).
    const double sv = std::sqrt(150.0 * 150.0 + 3.0 * 50.0 * 50.0);
    // The three ratios are 150 / 213.64 = 0.702, 50 / 123.34 = 0.405 and 173.2 / 213.64 = 0.811;
    // U_el has to be the largest of them.
    MEMBER_ELASTIC_INPUT in = Input(150.0, 50.0, sv);
    int sel = MCS_SIGMA | MCS_TAU | MCS_SIGMA_V, level = 0;
    MEMBER_ELASTIC_RESULT r{};
    Check_Member_Elastic(&in, &sel, &level, &r, nullptr, nullptr);
    EXPECT_NEAR(r.U_sigma, 150.0 / kFyd, 1e-12);
    EXPECT_NEAR(r.U_v, sv / kFyd, 1e-12);
    EXPECT_DOUBLE_EQ(r.f_vd, kFyd);
    EXPECT_NEAR(r.U_el, sv / kFyd, 1e-12);
    // A larger plastic utilisation governs U_el.
    in.U_pl = 0.95;
    // sel can be reused without a reset, as no El. clause was selected that the first call could
    // have dropped. 0.95 now exceeds the 0.811 of the comparison stress.
    Check_Member_Elastic(&in, &sel, &level, &r, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(r.U_el, 0.95);
}

TEST(MemberCheckElastic, El747SkipsTheComparisonStressAtHalfTheStrength) {
    // Sigma sits exactly on the limit (106.8), while tau = 100 is 0.81 of tau_Rd: one of the two
    // stresses at or below half its strength is enough for the skip. If the check ran, U_v would
    // be 0.936 and not 0.
    MEMBER_ELASTIC_INPUT in = Input(0.5 * kFyd, 100.0, 200.0);
    int sel = MCS_SIGMA | MCS_SIGMA_V | MCS_EL747 | MCS_EL749, level = 0;
    MEMBER_ELASTIC_RESULT r{};
    Check_Member_Elastic(&in, &sel, &level, &r, nullptr, nullptr);
    EXPECT_EQ(r.U_v, 0.0);
    EXPECT_TRUE(sel & MCS_EL747);
    // Sigma would satisfy the 0.8 limit of El. 749, so its bit is cleared because no comparison
    // check remains for it to act on.
    EXPECT_FALSE(sel & MCS_EL749);
    // Just above half the strength in both: the check runs and El. 747 is dropped.
    in.abs_sigma_max = 0.51 * kFyd;
    // Tau has to pass half of its own strength, 0.51 * 123.34 = 62.9, together with sigma;
    // otherwise the skip would still apply.
    in.abs_tau_max = 0.51 * kFyd / std::sqrt(3.0);
    sel = MCS_SIGMA | MCS_SIGMA_V | MCS_EL747;
    Check_Member_Elastic(&in, &sel, &level, &r, nullptr, nullptr);
    EXPECT_NEAR(r.U_v, 200.0 / kFyd, 1e-12);
    EXPECT_FALSE(sel & MCS_EL747);
}

TEST(MemberCheckElastic, El749RaisesTheLimitWhileNormalStressesStayLow) {
    // The limit 0.8 f_yd itself still counts as low. The raised strength is 1.1 * 213.64 = 235, so
    // 220 gives 0.936, where the plain strength would give 1.03.
    MEMBER_ELASTIC_INPUT in = Input(0.8 * kFyd, 100.0, 220.0);
    int sel = MCS_SIGMA_V | MCS_EL749, level = 0;
    MEMBER_ELASTIC_RESULT r{};
    Check_Member_Elastic(&in, &sel, &level, &r, nullptr, nullptr);
    EXPECT_NEAR(r.f_vd, 1.1 * kFyd, 1e-12);
    EXPECT_NEAR(r.U_v, 220.0 / (1.1 * kFyd), 1e-12);
    EXPECT_TRUE(sel & MCS_EL749);
    // sel still carries El. 749 from the call above, so the fall back to f_yd comes from the
    // higher normal stress alone.
    in.abs_sigma_max = 0.81 * kFyd;
    Check_Member_Elastic(&in, &sel, &level, &r, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(r.f_vd, kFyd);
    EXPECT_FALSE(sel & MCS_EL749);
}

TEST(MemberCheckElastic, AluminiumComparisonLimitHasRootC) {
    // The expected value below rests on C = 1.2, so a changed constant stops the test here and not
    // as a puzzling U_v.
    ASSERT_DOUBLE_EQ(Get_Alu_Yield_Criterion_C(), 1.2);
    const double f_d = 200.0;
    // The limit is sqrt(C) f_d = 1.0954 * 200 = 219.1 N/mm²; a comparison stress of that size must
    // use it up exactly.
    MEMBER_ELASTIC_INPUT in = Input(0.0, 0.0, std::sqrt(1.2) * f_d);
    in.standard = MCM_EN1999;
    in.f_yd = f_d;
    int sel = MCS_SIGMA_V, level = 0;
    MEMBER_ELASTIC_RESULT r{};
    Check_Member_Elastic(&in, &sel, &level, &r, nullptr, nullptr);
    EXPECT_NEAR(r.U_v, 1.0, 1e-12);
}

TEST(MemberCheckElastic, El750TakesThePlasticReferenceWhenItHelps) {
    // A rolled I: W_pl,y = 600 cm³; M_y = 150 kNm gives sigma_750 = 150e6 / 600e3 = 250 N/mm².
    MEMBER_EL750_REFERENCE ref{};
    // c_My times M_y in kNm gives kN/m²: 1666.7 * 150 = 250000 kN/m² = 250 N/mm².
    ref.c_My = 1e6 / 600.0;
    ref.valid = 1;
    // 280 exceeds f_yd (ratio 1.311), which opens the way to El. 750. Its 250 still gives 1.170,
    // so the smaller value is taken even though the check stays above 1.
    MEMBER_ELASTIC_INPUT in = Input(280.0, 0.0, 280.0);
    in.forces.M_y = 150.0;
    in.el750 = &ref;
    int sel = MCS_SIGMA | MCS_SIGMA_V | MCS_EL750, level = 0;
    MEMBER_ELASTIC_RESULT r{};
    Check_Member_Elastic(&in, &sel, &level, &r, nullptr, nullptr);
    EXPECT_NEAR(r.U_sigma, 250.0 / kFyd, 1e-12);
    EXPECT_NEAR(r.U_v, 250.0 / kFyd, 1e-12);
    EXPECT_TRUE(sel & MCS_EL750);
    EXPECT_EQ(level, 1);
    // Within the elastic limit El. 750 is not used.
    in.abs_sigma_max = in.sigma_v_max = 200.0;
    sel = MCS_SIGMA | MCS_SIGMA_V | MCS_EL750;
    // level was raised to 1 by the first call; without this reset the final expectation could not
    // show that the second call leaves it alone.
    level = 0;
    Check_Member_Elastic(&in, &sel, &level, &r, nullptr, nullptr);
    EXPECT_NEAR(r.U_sigma, 200.0 / kFyd, 1e-12);
    EXPECT_FALSE(sel & MCS_EL750);
    EXPECT_EQ(level, 0);
}

TEST(MemberCheckElastic, LogLineOfTheChecks) {
    MEMBER_ELASTIC_INPUT in = Input(100.0, 0.0, 100.0);
    // Sigma = 100 lies below half the strength (106.8), so El. 747 drops the comparison stress and
    // the log holds a single line that names the clause.
    int sel = MCS_SIGMA | MCS_SIGMA_V | MCS_EL747, level = 0;
    MEMBER_ELASTIC_RESULT r{};
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Check_Member_Elastic(&in, &sel, &level, &r, f, "   ");
    // The stream was just written to; it must be repositioned before it may be read.
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    const std::string expected(std::string_view("   σ/σ╬\\R,d╬r = 100.0/213.6 = 0.468  (El. 747)\n"_cp));
    EXPECT_EQ(text, expected);
}

class MemberCheckSection : public ::testing::Test {
protected:
    // The section model is shared state outside the fixture. Resetting it here also covers a test
    // that stops early at a failed ASSERT.
    void TearDown() override { Reset_DWQB_Model(); }
};

TEST_F(MemberCheckSection, SectionValuesOfAnI) {
    // b = 20, hm = 30, t_f = 2, t_w = 1: I_y = 20 * 2 * 30² / 2 + 30³ / 12 = 20250 cm⁴; the
    // extreme fibres lie at z = -+(15 + 1) = -+16 cm.
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 2.0, 1.0), 0);
    MEMBER_SECTION_VALUES s{};
    ASSERT_EQ(Get_Member_Section_Values(&s), 1);
    // hm is the distance of the flange centre lines, so the web counts with its full 30 cm: A = 2
    // * 20 * 2 + 30 * 1 = 110 cm².
    EXPECT_NEAR(s.A, 110.0, 1e-9);
    EXPECT_NEAR(s.I_y, 20250.0, 1e-6);
    EXPECT_NEAR(s.z_max, 16.0, 1e-9);
    EXPECT_NEAR(s.W_y2, 20250.0 / 16.0, 1e-6);
    // The modulus keeps the sign of its fibre: z = -16 cm gives -1265.6 cm³.
    EXPECT_NEAR(s.W_y1, -20250.0 / 16.0, 1e-6);
    EXPECT_NEAR(s.t_max, 2.0, 1e-12);
    EXPECT_EQ(s.point_count, 5 * 33);
    MEMBER_EL750_REFERENCE ref{};
    Calc_Member_EL750_Reference(MCM_EN1993, 1, 0, &s, &ref);
    EXPECT_NEAR(ref.c_N, 10000.0 / 110.0, 1e-9);
    EXPECT_NEAR(ref.c_My, 1e6 / s.W_pl_y, 1e-6);
    EXPECT_EQ(ref.valid, 1);
    // Parametrised shapes (no PROFIL record) have no El. 750 reference.
    Calc_Member_EL750_Reference(MCM_EN1993, 0, 0, &s, &ref);
    // ref still held the values of the first call, so the zeros show that the function clears the
    // reference itself.
    EXPECT_EQ(ref.c_My, 0.0);
    EXPECT_EQ(ref.valid, 0);
}

// El. 749 in a spatial member tests the four fibre stresses from the section moduli:
// I_y = 20250 cm⁴, z = -+16 cm: W_y = 1265.6 cm³; I_z = 2 * 2 * 20³ / 12 = 2666.7 cm⁴, y = -+10 cm:
// W_z = 266.67 cm³. M_y = 50 kNm: 39.5 N/mm² <= 0.8 f_yd = 170.9; M_z = 50 kNm: 187.5 > 170.9.
TEST_F(MemberCheckSection, El749OfASpatialMemberFromTheModuli) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 2.0, 1.0), 0);
    MEMBER_SECTION_VALUES s{};
    ASSERT_EQ(Get_Member_Section_Values(&s), 1);
    EXPECT_NEAR(std::fabs(s.W_z1), 2666.6666666666665 / 10.0, 1e-6);
    // sigma = 100 stays below 170.9 in both calls; what tips the second one is M_z through the
    // section moduli.
    MEMBER_ELASTIC_INPUT in = Input(100.0, 100.0, 200.0);
    in.spatial = 1;
    in.section = &s;
    in.forces.M_y = 50.0;
    int sel = MCS_SIGMA_V | MCS_EL749, level = 0;
    MEMBER_ELASTIC_RESULT r{};
    Check_Member_Elastic(&in, &sel, &level, &r, nullptr, nullptr);
    EXPECT_NEAR(r.f_vd, 1.1 * kFyd, 1e-12);
    in.forces.M_z = 50.0;
    sel = MCS_SIGMA_V | MCS_EL749;
    Check_Member_Elastic(&in, &sel, &level, &r, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(r.f_vd, kFyd);
    EXPECT_FALSE(sel & MCS_EL749);
}

TEST_F(MemberCheckSection, ClassificationOfACompressedI) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 1.0, 0.6), 0);
    // The classification input carries no forces: the stresses have to be put into the built
    // section first. Pure compression gives 500 / 58 = 8.62 kN/cm² in every part.
    Calc_Querschnitt_Stresses(-500.0, 0, 0, 0, 0, 0, 0, 0);
    MEMBER_CLASS_INPUT in{};
    in.standard = MCM_EN1993;
    in.mode_word0 = 1;
    in.f_y = 235.0;
    in.E = 210000.0;
    in.f_yd = kFyd;
    MEMBER_CLASS_RESULT r3{}, r1{};
    in.plastic_level = 0;  // class 3 limits
    ASSERT_EQ(Classify_Member_Section(&in, &r3, nullptr, nullptr, "c/t"), 1);
    in.plastic_level = 2;  // class 1 limits
    ASSERT_EQ(Classify_Member_Section(&in, &r1, nullptr, nullptr, "c/t"), 1);
    // class_index counts from zero, so 2 stands for class 3 and 0 for class 1.
    EXPECT_EQ(r3.class_index, 2);
    EXPECT_EQ(r1.class_index, 0);
    EXPECT_GT(r3.U_ct_o, 0.0);
    EXPECT_GT(r3.U_ct_oo, 0.0);
    // Class 1 limits are tighter than class 3 limits.
    EXPECT_GT(r1.U_ct_o, r3.U_ct_o);
    EXPECT_GT(r1.U_ct_oo, r3.U_ct_oo);
}

}  // namespace
