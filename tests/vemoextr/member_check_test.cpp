// Member check on thin-walled test sections, with expected values worked by hand from
// EN 1993-1-1 6.2.1(5) (elastic check), 6.3.1 (flexural buckling) and the elastic beam formulas.
#include "vemoextr/member_check.h"

#include <gtest/gtest.h>
#include <numbers>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/textbytes.h"
#include "tests/vemoextr/member_check_test_sections.h"
#include "vemoextr/dwqb_builder.h"
#include "vemoextr/dwqb_hooks.h"
#include "vemoextr/member_check_elastic.h"
#include "vemoextr/profil_manager.h"

namespace {

constexpr double kRoot3 = 1.7320508075688772;

class MemberCheck : public ::testing::Test {
protected:
    void SetUp() override {
        selector = SECTION_SELECTOR{5, 0, 1, 0};  // S235, parametrised I
        dims = SECTION_DIMENSIONS{};
        dims.method_word = Make_Member_Option_Word(MEMBER_METHOD_ELASTIC, MEMBER_METHOD_ELASTIC);
        dims.stress_word = Make_Member_Option_Word(7, 7);  // sigma, tau, sigma_v
        dims.class_word = Make_Member_Option_Word(0, 0);
        dims.further_word = Make_Member_Option_Word(0, 0);
        Reset_Member_Check_Result(&result);
    }
    void TearDown() override {
        Set_Member_Check_Log(nullptr, "   ");
        Reset_DWQB_Model();
    }
    int Check(const MEMBER_FORCES& F, double gamma = 1.0, int spatial = 0, int flags = 0) {
        return Check_Member_Current_Section(&mode, &F, &selector, "    I", &dims, gamma, gamma, flags, spatial, &out,
                                            &result);
    }
    MEMBER_CHECK_MODE mode{{MCM_EN1993, 0}};
    SECTION_SELECTOR selector{};
    SECTION_DIMENSIONS dims{};
    MEMBER_CHECK_OUTPUTS out{};
    MEMBER_CHECK_RESULT result{};
};

TEST_F(MemberCheck, FreshResultRecord) {
    MEMBER_CHECK_RESULT r;
    std::memset(&r, 0x5a, sizeof r);
    Reset_Member_Check_Result(&r);
    EXPECT_EQ(r.class_index, -1);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.U_total, 0.0);
    EXPECT_EQ(r.tsv.flags, 0);
}

// Symmetric I under N: sigma = N / A everywhere, U = |N| / (A f_yd).
// b = 20, hm = 30, t_f = 2, t_w = 1: A = 2 * 20 * 2 + 30 * 1 = 110 cm²; gamma_M0 = 1.1.
TEST_F(MemberCheck, SymmetricIUnderNormalForce) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 2.0, 1.0), 0);
    const double N = -1000.0;
    const int status = Check(MEMBER_FORCES{N, 0, 0, 0, 0, 0, 0, 0}, 1.1);
    EXPECT_EQ(status & 0xff00, MCST_DONE | MCST_STRESSES | MCST_U | MCST_SIGMA_GOV);
    const double f_yd = 235.0 / 1.1;
    const double sigma = std::fabs(N) / 110.0 * 10.0;  // MN/m²
    EXPECT_NEAR(out.U, sigma / f_yd, 1e-9);
    EXPECT_NEAR(out.sigma_o, -sigma, 1e-9);
    EXPECT_NEAR(out.sigma_u, -sigma, 1e-9);
    EXPECT_NEAR(out.sigma_v, sigma, 1e-9);
    EXPECT_NEAR(out.sigma_gov, sigma, 1e-9);
    EXPECT_NEAR(result.U_sigma, sigma / f_yd, 1e-9);
    EXPECT_NEAR(result.U_v, sigma / f_yd, 1e-9);
    EXPECT_NEAR(result.f_yd, f_yd / 10.0, 1e-12);
    EXPECT_NEAR(result.tau_Rd, f_yd / 10.0 / kRoot3, 1e-12);
    EXPECT_EQ(result.selection, MCS_SIGMA | MCS_TAU | MCS_SIGMA_V);
    EXPECT_EQ(result.final_selection, MCS_SIGMA | MCS_TAU | MCS_SIGMA_V);
    EXPECT_EQ(result.status, status);
    EXPECT_NEAR(result.U_total, out.U, 1e-15);
    EXPECT_EQ(result.class_index, -1);
}

TEST_F(MemberCheck, ZeroForcesGiveZeroUtilisationWithItsBit) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 2.0, 1.0), 0);
    const int status = Check(MEMBER_FORCES{}, 1.1);
    EXPECT_TRUE(status & MCST_DONE);
    EXPECT_TRUE(status & MCST_U);
    EXPECT_EQ(out.U, 0.0);
    EXPECT_EQ(out.sigma_v, 0.0);
    EXPECT_EQ(result.U_total, 0.0);
}

// Flat bar h = 20 cm, t = 1 cm (A = 20 cm², I_y = 666.67 cm⁴, W = 66.67 cm³) under N = -50 kN,
// M_y = 10 kNm, V_z = 100 kN, gamma_M0 = 1.0:
//   sigma_N = -50 / 20 = -2.5 kN/cm² = -25 MN/m²; sigma_M = 1000 / 66.67 = 150 MN/m²;
//   edges -25 -+ 150 = -175 and 125; tau at the centre 1.5 V / A = 75 MN/m²;
//   U_sigma = 175 / 235; U_tau = 75 / (235 / sqrt 3); sigma_v governs at the edge: 175 / 235.
TEST_F(MemberCheck, ElasticCheckOfAFlatBarByHand) {
    ASSERT_EQ(member_check_test::Build_Test_Flat(20.0, 1.0), 0);
    selector.section_code = 11;
    const int status = Check(MEMBER_FORCES{-50.0, 0, 100.0, 0, 10.0, 0, 0, 0}, 1.0);
    EXPECT_TRUE(status & MCST_U);
    EXPECT_NEAR(std::fabs(out.sigma_o - out.sigma_u), 300.0, 1e-6);
    EXPECT_NEAR(std::min(out.sigma_o, out.sigma_u), -175.0, 1e-6);
    EXPECT_NEAR(std::max(out.sigma_o, out.sigma_u), 125.0, 1e-6);
    EXPECT_NEAR(out.tau, 75.0, 1e-6);
    EXPECT_NEAR(result.U_sigma, 175.0 / 235.0, 1e-9);
    EXPECT_NEAR(result.U_tau, 75.0 / (235.0 / kRoot3), 1e-9);
    EXPECT_NEAR(result.U_v, 175.0 / 235.0, 1e-9);
    EXPECT_NEAR(out.U, 175.0 / 235.0, 1e-9);
    // The stress point of max |sigma| lies at an edge, 10 cm from the centroid.
    EXPECT_NEAR(std::fabs(result.points[MCP_ABS_SIGMA_MAX].z), 10.0, 1e-9);
    EXPECT_NEAR(std::fabs(result.points[MCP_ABS_SIGMA_MAX].sigma), 17.5, 1e-9);
    EXPECT_NEAR(result.points[MCP_ABS_TAU_MAX].z, 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(result.points[MCP_ABS_TAU_MAX].tau), 7.5, 1e-9);
}

TEST_F(MemberCheck, PlaneMemberWithoutMomentTakesTheMaximumAsUpperFibre) {
    ASSERT_EQ(member_check_test::Build_Test_Flat(20.0, 1.0), 0);
    Check(MEMBER_FORCES{-50.0, 0, 0, 0, 0, 0, 0, 0}, 1.0);
    EXPECT_NEAR(out.sigma_o, -25.0, 1e-9);
    EXPECT_NEAR(out.sigma_u, -25.0, 1e-9);
}

TEST_F(MemberCheck, PartialInternalForcesWithoutPartModelFallBackToElastic) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 2.0, 1.0), 0);
    dims.method_word = Make_Member_Option_Word(MEMBER_METHOD_TSV, MEMBER_METHOD_TSV);
    dims.stress_word = Make_Member_Option_Word(0, 0);
    Check(MEMBER_FORCES{-100.0, 0, 0, 0, 0, 0, 0, 0}, 1.1);
    EXPECT_EQ(result.selection & (MCS_TSV | 0x3fc), MCS_SIGMA_V);  // EN 1993 elastic set
    EXPECT_TRUE(out.U > 0.0);
    // DIN 18800 adds its whole elastic set.
    mode = MEMBER_CHECK_MODE{{MCM_DIN18800, 0}};
    Check(MEMBER_FORCES{-100.0, 0, 0, 0, 0, 0, 0, 0}, 1.1);
    EXPECT_EQ(result.selection & (MCS_TSV | 0x3fc), 0x3fc & ~MCS_EL750);  // no rolled profile
    // El. 750 needs a rolled profile; El. 747 spares sigma_v at these low stresses.
    EXPECT_EQ(result.final_selection & (MCS_TSV | 0x3fc), 0x3fc & ~(MCS_EL750 | MCS_EL749));
}

// Partial internal forces of a symmetric I (three parts) under N: U_N = |N| / (f_yd sum A).
TEST_F(MemberCheck, PartialInternalForcesOfASymmetricIUnderNormalForce) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 2.0, 1.0), 0);
    dims.method_word = Make_Member_Option_Word(MEMBER_METHOD_TSV, MEMBER_METHOD_TSV);
    dims.stress_word = Make_Member_Option_Word(0, 0);
    Set_TSV_Code_Word(&selector, &dims, TSV_CODE_MODEL_BUILT | TSV_CODE_KIND_THREE_PARTS);
    TSV_PART_MODEL pm{};
    pm.y_1 = 0;
    pm.z_1 = -15;  // flange 1 at the top
    pm.y_2 = 0;
    pm.z_2 = 15;
    pm.b_1 = 20;
    pm.t_1 = 2;
    pm.b_2 = 20;
    pm.t_2 = 2;
    pm.h_w = 28;
    pm.t_w = 1;  // web between the flanges
    Store_TSV_Part_Model(&pm, Get_TSV_Part_Model(&selector, &dims));
    const double N = -1000.0;
    const int status = Check(MEMBER_FORCES{N, 0, 0, 0, 0, 0, 0, 0}, 1.1);
    ASSERT_TRUE(result.final_selection & MCS_TSV) << std::hex << result.final_selection;
    ASSERT_TRUE(result.tsv.flags & TSV_U_VALID) << std::hex << result.tsv.flags;
    const double f_yd = 23.5 / 1.1;                 // kN/cm²
    const double sum_A = 20 * 2 + 20 * 2 + 28 * 1;  // 108 cm²
    EXPECT_NEAR(result.tsv.U_N, std::fabs(N) / (f_yd * sum_A), 1e-6);
    EXPECT_TRUE(status & MCST_M_GR);
    EXPECT_TRUE(status & MCST_U);
    EXPECT_FALSE(status & MCST_SIGMA_GOV);  // a plastic method answered
    EXPECT_NEAR(out.U, result.tsv.U, 1e-12);
}

// Buckling through the member check: H section as in the buckling tests, L = 4 m both ways.
TEST_F(MemberCheck, BucklingBitsAndTotalUtilisation) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 20.0, 1.5, 1.0), 0);
    dims.further_word = Make_Member_Option_Word(0x300, 0);
    dims.beta_y = dims.beta_z = 1.0f;
    dims.L_y = dims.L_z = 4.0f;
    const int status = Check(MEMBER_FORCES{-500.0, 0, 0, 0, 0, 0, 0, 0}, 1.1);
    EXPECT_EQ(status & MCST_BUCKLING, MCS_BUCKLING_Y | MCS_BUCKLING_Z);
    // Parametrised I (welded rows), t = 15 mm: curve c about z; lambda_bar_z = 400 / (5 * 93.91).
    const double lb = 400.0 / (5.0 * std::numbers::pi * std::sqrt(210000.0 / 235.0));
    const double Phi = 0.5 * (1.0 + 0.49 * (lb - 0.2) + lb * lb);
    const double chi = 1.0 / (Phi + std::sqrt(Phi * Phi - lb * lb));
    EXPECT_NEAR(out.U_b, 500.0 / (chi * 80.0 * 23.5 / 1.1), 1e-9);
    EXPECT_NEAR(result.U_b, out.U_b, 1e-15);
    EXPECT_NEAR(result.U_total, std::max(out.U, out.U_b), 1e-15);
    // DIN 18800 never buckles.
    mode = MEMBER_CHECK_MODE{{MCM_DIN18800, 0}};
    EXPECT_EQ(Check(MEMBER_FORCES{-500.0, 0, 0, 0, 0, 0, 0, 0}, 1.1) & MCST_BUCKLING, 0);
    EXPECT_EQ(out.U_b, 0.0);
}

TEST_F(MemberCheck, ClassificationRunsAndSetsItsBit) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 1.0, 0.6), 0);
    dims.class_word = Make_Member_Option_Word(1, 1);
    const int status = Check(MEMBER_FORCES{-300.0, 0, 0, 0, 0, 0, 0, 0}, 1.1);
    EXPECT_TRUE(status & MCST_CLASSIFIED);
    EXPECT_EQ(result.class_index, 2);  // elastic: class 3 limits
    EXPECT_GT(result.U_ct, 0.0);
    EXPECT_NEAR(result.U_ct, std::max(result.U_ct_oo, result.U_ct_o), 1e-15);
    EXPECT_NEAR(out.U_ct_oo, result.U_ct_oo, 1e-15);
    EXPECT_NEAR(result.U_total, std::max({result.U, result.U_ct, result.U_b}), 1e-15);
}

TEST_F(MemberCheck, GeneralSectionByItsValues) {
    // A = 0.002 m², W_o = W_u = 1e-4 m³, N = -100 kN, M_y = 10 kNm:
    // sigma_o = -50000 - 100000 kN/m² = -150 MN/m², sigma_u = -50000 + 100000 = 50 MN/m².
    selector.section_code = -1;
    dims.d[0] = 0.002f;
    dims.d[2] = 1e-4f;
    dims.d[3] = 1e-4f;
    const int status = Check(MEMBER_FORCES{-100.0, 0, 0, 0, 10.0, 0, 0, 0}, 1.1);
    EXPECT_EQ(status, MCST_DONE | MCST_U | MCST_SIGMA_GOV);
    EXPECT_NEAR(out.sigma_o, -150.0, 1e-3);
    EXPECT_NEAR(out.sigma_u, 50.0, 1e-3);
    EXPECT_NEAR(out.sigma_gov, 150.0, 1e-3);
    EXPECT_NEAR(out.U, 150.0 / (235.0 / 1.1), 1e-5);
    EXPECT_EQ(result.selection, 0);
}

TEST_F(MemberCheck, GeneralSectionWithoutTheValuesItNeeds) {
    selector.section_code = -1;
    dims.d[2] = dims.d[3] = 1e-4f;  // moduli, but no area
    EXPECT_EQ(Check(MEMBER_FORCES{-100.0, 0, 0, 0, 10.0, 0, 0, 0}, 1.1), MCST_NOT_BUILT);
    EXPECT_EQ(out.sigma_o, 0.0);
    // Bending alone needs no area.
    EXPECT_EQ(Check(MEMBER_FORCES{0.0, 0, 0, 0, 10.0, 0, 0, 0}, 1.1) & MCST_DONE, MCST_DONE);
    EXPECT_NEAR(out.sigma_o, -100.0, 1e-3);
}

// Section values that are not numbers give no stresses: the check is not carried out instead
// of answering U = NaN, which no limit test would catch.
TEST_F(MemberCheck, GeneralSectionValuesThatAreNotNumbers) {
    selector.section_code = -1;
    dims.d[0] = 0.002f;
    dims.d[2] = std::nanf("");
    dims.d[3] = 1e-4f;
    EXPECT_EQ(Check(MEMBER_FORCES{-100.0, 0, 0, 0, 10.0, 0, 0, 0}, 1.1), MCST_NOT_BUILT);
    EXPECT_EQ(out.U, 0.0);
    EXPECT_EQ(result.status, MCST_NOT_BUILT);
    // An area that is not a number spoils N / A even for N = 0.
    dims.d[0] = std::nanf("");
    dims.d[2] = 1e-4f;
    EXPECT_EQ(Check(MEMBER_FORCES{0.0, 0, 0, 0, 10.0, 0, 0, 0}, 1.1), MCST_NOT_BUILT);
    EXPECT_FALSE(std::isnan(out.sigma_o));
}

// Plastic interaction of a doubly symmetric I (kind 1) in metre units: A = 0.01 m², h_S = 0.3 m,
// s = 0.01 m, W_pl = 0.001 m³, f_y,k = 235000 kN/m², gamma_M0 = 1: M_pl = 235 kNm; with n <= 0.1
// and v <= 0.33 M_gr = M_pl, so M_y = 100 kNm gives U = 100 / 235.
TEST_F(MemberCheck, PlasticInteractionOfAnI) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 2.0, 1.0), 0);
    selector.shape_kind = 1;
    dims.method_word = Make_Member_Option_Word(MEMBER_METHOD_INTERACTION, MEMBER_METHOD_INTERACTION);
    const float section[6] = {0.01f, 0.3f, 0.01f, 0.001f, 235000.0f, 0.0f};
    for (int i = 0; i < 6; ++i) dims.interaction[i] = section[i];
    int status = Check(MEMBER_FORCES{0, 0, 0, 0, 100.0, 0, 0, 0}, 1.0);
    EXPECT_EQ(status, MCST_DONE | MCST_STRESSES | MCST_U | MCST_M_GR);
    EXPECT_NEAR(out.M_gr, 235.0, 1e-2);
    EXPECT_NEAR(out.U, 100.0 / 235.0, 1e-4);
    EXPECT_EQ(result.final_selection & MCS_INTERACTION, MCS_INTERACTION);
    // Shear beyond the web's capacity (v = 500 / (0.3 * 0.01 * 235000 / sqrt 3) = 1.23 > 1):
    // elastic fallback.
    status = Check(MEMBER_FORCES{0, 0, 500.0, 0, 100.0, 0, 0, 0}, 1.0);
    EXPECT_EQ(status & 0xffff8700, MCST_FALLBACK | MCST_DONE | MCST_STRESSES);
    EXPECT_TRUE(status & MCST_U);
    EXPECT_TRUE(status & MCST_SIGMA_GOV);
    EXPECT_EQ(result.final_selection & (MCS_INTERACTION | MCS_SIGMA_V), MCS_SIGMA_V);
    // Fully used with plastic redistribution allowed: plastic level 2, classified for class 1.
    dims.class_word = Make_Member_Option_Word(1, 1);
    Check(MEMBER_FORCES{0, 0, 0, 0, 235.0, 0, 0, 0}, 1.0, 0, 4);
    EXPECT_EQ(result.class_index, 0);
    Check(MEMBER_FORCES{0, 0, 0, 0, 235.0, 0, 0, 0}, 1.0, 0, 0);
    EXPECT_EQ(result.class_index, 1);
}

TEST_F(MemberCheck, StrainIterationThatCannotRunFallsBackToElastic) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 2.0, 1.0), 0);
    dims.method_word = Make_Member_Option_Word(MEMBER_METHOD_PLO, MEMBER_METHOD_PLO);
    dims.stress_word = Make_Member_Option_Word(0, 0);
    Set_TSV_Code_Word(&selector, &dims, TSV_CODE_MODEL_BUILT);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Set_Member_Check_Log(f, "");
    // Without the extended switch the section has no plastic mask.
    const int status = Check(MEMBER_FORCES{-100.0, 0, 0, 0, 0, 0, 0, 0}, 1.1);
    Set_Member_Check_Log(nullptr, nullptr);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    EXPECT_EQ(result.selection & (MCS_PLO | MCS_SIGMA_V), MCS_PLO);
    EXPECT_EQ(result.final_selection & (MCS_PLO | MCS_SIGMA_V), MCS_SIGMA_V);
    EXPECT_EQ(status & MCST_FALLBACK, MCST_FALLBACK);
    EXPECT_TRUE(status & MCST_U);
    EXPECT_NEAR(out.U, 1000.0 / 110.0 / (235.0 / 1.1), 1e-9);
    EXPECT_NE(text.find(std::string_view("╬bUnbekannter Fehler╬r im Verfahren der Dehnungsiteration !!!\n"_cp)),
              std::string::npos)
        << text;
}

// Strain iteration of the plastic limit state on the plates of an IPE 300 without fillets
// (h = 30, b = 15, t_f = 1.07, t_w = 0.71 cm), pure bending: the plastic mask integrates the
// plates, W_pl = b t_f (h - t_f) + t_w (h - 2 t_f)² / 4 = 602.1 cm³, M_pl = W_pl f_yd, U = M / M_pl.
TEST_F(MemberCheck, StrainIterationUnderPureBending) {
    const int saved_switch = Get_DWQB_Extended_Switch();
    Set_DWQB_Extended_Switch(1);
    const int saved_keep = Set_Member_Check_Keep_Line_Results(1);
    ASSERT_EQ(member_check_test::Build_Test_I(15.0, 28.93, 1.07, 0.71), 0);
    dims.method_word = Make_Member_Option_Word(MEMBER_METHOD_PLO, MEMBER_METHOD_PLO);
    dims.stress_word = Make_Member_Option_Word(0, 0);
    Set_TSV_Code_Word(&selector, &dims, TSV_CODE_MODEL_BUILT);
    float* pm = Get_TSV_Part_Model(&selector, &dims);
    pm[2] = 0.001f;  // tolerance
    pm[3] = 150.0f;  // limit strain, per mille
    pm[4] = 0.0f;    // no hardening
    pm[5] = 1.0f;    // target strain utilisation
    const int status = Check(MEMBER_FORCES{0, 0, 0, 0, 50.0, 0, 0, 0}, 1.1);
    const double W_pl = 15.0 * 1.07 * (30.0 - 1.07) + 0.71 * std::pow(30.0 - 2 * 1.07, 2) / 4;
    const double M_pl = W_pl * 23.5 / 1.1 / 100.0;  // kNm
    EXPECT_TRUE(result.final_selection & MCS_PLO) << std::hex << result.final_selection;
    EXPECT_EQ(status & (MCST_U | MCST_M_GR | MCST_ERROR), MCST_U | MCST_M_GR);
    EXPECT_NEAR(out.U, 50.0 / M_pl, 0.01 * 50.0 / M_pl);
    EXPECT_NEAR(out.M_gr, M_pl, 0.01 * M_pl);
    EXPECT_NEAR(result.plo.U, out.U, 1e-12);
    const MEMBER_CHECK_LINE_RESULTS* kept = Get_Member_Check_Line_Results();
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(kept->plo, nullptr);
    EXPECT_EQ(kept->plo->count, 5);
    Set_Member_Check_Keep_Line_Results(saved_keep);
    Set_DWQB_Extended_Switch(saved_switch);
}

TEST_F(MemberCheck, ExtendedMethodWithoutCalculationHookFallsBackToElastic) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 2.0, 1.0), 0);
    dims.method_word = Make_Member_Option_Word(MEMBER_METHOD_TSV_EX, MEMBER_METHOD_TSV_EX);
    dims.stress_word = Make_Member_Option_Word(0, 0);
    Set_TSV_Code_Word(&selector, &dims, TSV_CODE_MODEL_BUILT);
    const int status = Check(MEMBER_FORCES{-100.0, 0, 0, 0, 0, 0, 0, 0}, 1.1);
    EXPECT_EQ(result.selection & (MCS_TSV_EX | MCS_SIGMA_V), MCS_TSV_EX);
    EXPECT_EQ(result.final_selection & (MCS_TSV_EX | MCS_SIGMA_V), MCS_SIGMA_V);
    EXPECT_EQ(status & MCST_FALLBACK, MCST_FALLBACK);
    EXPECT_NEAR(out.U, 1000.0 / 110.0 / (235.0 / 1.1), 1e-9);
}

// A calculation hook that answers without a valid result (no TSV_EX_VALID): the extended
// method could not prove the section, so the check must not end with U = 0 and no error; it
// falls back to the elastic check of EN 1993 (sigma_v), as for a method that failed outright:
// N = -100 kN on A = 110 cm² gives U = 1000 / 110 / (235 / 1.1) = 0.0426.
int g_invalid_hook_handle = 0;
DWQB_HOOK_HANDLE Invalid_Hook_Prepare(const double*, int) { return &g_invalid_hook_handle; }
int Invalid_Hook_Calculate(DWQB_HOOK_HANDLE, const void*, const void*, const double*, void*, void*, int) { return 1; }
const DWQB_CALC_HOOKS kInvalidHooks{Invalid_Hook_Prepare, Invalid_Hook_Calculate, nullptr, 0};

TEST_F(MemberCheck, ExtendedMethodWithoutValidResultFallsBackToElastic) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 2.0, 1.0), 0);
    const int saved_switch = Get_DWQB_Extended_Switch();
    Set_DWQB_Extended_Switch(1);
    const DWQB_CALC_HOOKS* saved_hooks = Set_DWQB_Calc_Hooks(&kInvalidHooks);
    dims.method_word = Make_Member_Option_Word(MEMBER_METHOD_TSV_EX, MEMBER_METHOD_TSV_EX);
    Set_TSV_Code_Word(&selector, &dims, TSV_CODE_MODEL_BUILT);
    const int status = Check(MEMBER_FORCES{-100.0, 0, 0, 0, 0, 0, 0, 0}, 1.1);
    Set_DWQB_Calc_Hooks(saved_hooks);
    Set_DWQB_Extended_Switch(saved_switch);
    EXPECT_EQ(result.tsv_ex.flags & TSV_EX_VALID, 0);  // the hook's answer is kept
    EXPECT_EQ(result.final_selection & (MCS_TSV_EX | MCS_SIGMA_V), MCS_SIGMA_V) << std::hex << result.final_selection;
    EXPECT_EQ(status & MCST_FALLBACK, MCST_FALLBACK) << std::hex << status;
    EXPECT_TRUE(status & MCST_U);
    EXPECT_NEAR(out.U, 1000.0 / 110.0 / (235.0 / 1.1), 1e-9);
    EXPECT_NEAR(result.U_total, out.U, 1e-15);
}

// Fire situation: f_y times k_y,fi = 0.5 (EN 1993 with fire allowed in the mode).
TEST_F(MemberCheck, FireReducesTheYieldStrength) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 2.0, 1.0), 0);
    mode = MEMBER_CHECK_MODE{{MCM_EN1993, MCM_FIRE_ALLOWED}};
    dims.further_word = Make_Member_Option_Word(MEMBER_OPT_FIRE, 0);
    dims.k_y_fi = 0.5f;
    dims.k_E_fi = 0.5f;
    Check(MEMBER_FORCES{-1000.0, 0, 0, 0, 0, 0, 0, 0}, 1.0);
    EXPECT_TRUE(result.selection & MCS_FIRE);
    EXPECT_NEAR(out.U, 1000.0 / 110.0 * 10.0 / (0.5 * 235.0), 1e-9);
    EXPECT_NEAR(result.f_yd, 0.5 * 23.5, 1e-12);
}

TEST_F(MemberCheck, LogOfASpatialMemberWithDinLabels) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 2.0, 1.0), 0);
    mode = MEMBER_CHECK_MODE{{MCM_DIN18800, 0x1}};  // accidental combination
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Set_Member_Check_Log(f, " ");
    Check(MEMBER_FORCES{-10.0, 1.0, 2.0, 0.5, 3.0, 4.0, 0.25, 0.125}, 1.0, 1);
    Set_Member_Check_Log(nullptr, nullptr);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    const std::string expected(std::string_view(
        " außergewöhnliche Kombination:  └╬\\M╬r = 1.00\n"
        " Schnittkräfte:  N = -10.00 kN,  Q╬\\┴╬r = 1.00 kN,  Q╬\\Ë╬r = 2.00 kN\n"
        " Momente:  T = 0.750 kNm,  M╬\\┴╬r = 3.00 kNm,  M╬\\Ë╬r = 4.00 kNm\n"
        " Wölbkrafttorsion:  T╬\\p╬r = 0.500 kNm,  T╬\\s╬r = 0.250 kNm,  M╬\\ω╬r = 0.125 kNm╬/2╬r\n"_cp));
    EXPECT_EQ(text.rfind(expected, 0), 0u) << text;
    EXPECT_STREQ(Get_Member_Check_Label(0), "b/t");
}

TEST_F(MemberCheck, UnusableArgumentsAreNotCarriedOut) {
    ASSERT_EQ(member_check_test::Build_Test_I(20.0, 30.0, 2.0, 1.0), 0);
    EXPECT_EQ(Check(MEMBER_FORCES{-100.0, 0, 0, 0, 0, 0, 0, 0}, 0.0), MCST_NOT_BUILT);
    EXPECT_EQ(out.U, 0.0);
    EXPECT_EQ(result.status, MCST_NOT_BUILT);
    EXPECT_EQ(Check(MEMBER_FORCES{std::nan(""), 0, 0, 0, 0, 0, 0, 0}, 1.1), MCST_NOT_BUILT);
    // No section in the tables.
    Reset_DWQB_Model();
    EXPECT_EQ(Check(MEMBER_FORCES{-100.0, 0, 0, 0, 0, 0, 0, 0}, 1.1), MCST_NOT_BUILT);
}

TEST_F(MemberCheck, SectionThatCannotBeBuilt) {
    // A parametrised I with a web of thickness 0 (h, b, t_w, t_f).
    dims.d[0] = 30.0f;
    dims.d[1] = 20.0f;
    dims.d[2] = 0.0f;
    dims.d[3] = 2.0f;
    double sigma_o = 1, sigma_u = 1, tau = 1, sigma_v = 1, gov = 1, M_gr = 1, oo = 1, o = 1, U = 1;
    MEMBER_CHECK_RESULT r;
    const int status =
        Check_Member_with_Result(&mode, -100.0, 0, 0, 0, 5.0, 0, 0, 0, &selector, "    I", &dims, 1.1, &sigma_o,
                                 &sigma_u, &tau, &sigma_v, &gov, &M_gr, &oo, &o, &U, 0, 1, nullptr, nullptr, &r);
    EXPECT_EQ(status, MCST_NOT_BUILT);
    EXPECT_EQ(r.status, MCST_NOT_BUILT);
    EXPECT_EQ(sigma_o, 0.0);
    EXPECT_EQ(U, 0.0);
    EXPECT_EQ(oo, 0.0);
    EXPECT_EQ(r.U_total, 0.0);
    EXPECT_EQ(r.class_index, -1);
    Invalidate_DWQB_Querschnitt();
}

TEST_F(MemberCheck, ParametrisedSectionThroughTheBuilder) {
    // Parametrised I: h = 30, b = 20, t_w = 1, t_f = 2 cm under N = -1000 kN.
    dims.d[0] = 30.0f;
    dims.d[1] = 20.0f;
    dims.d[2] = 1.0f;
    dims.d[3] = 2.0f;
    MEMBER_CHECK_RESULT r;
    double sigma_o = 0, sigma_u = 0, tau = 0, sigma_v = 0, gov = 0, M_gr = 0, oo = 0, o = 0, U = 0;
    const int status =
        Check_Member_with_Result(&mode, -1000.0, 0, 0, 0, 0, 0, 0, 0, &selector, "    I", &dims, 1.1, &sigma_o,
                                 &sigma_u, &tau, &sigma_v, &gov, &M_gr, &oo, &o, &U, 0, 1, nullptr, nullptr, &r);
    ASSERT_TRUE(status & MCST_DONE) << std::hex << status;
    MEMBER_SECTION_VALUES sv{};
    ASSERT_EQ(Get_Member_Section_Values(&sv), 1);
    EXPECT_NEAR(U, 1000.0 / sv.A * 10.0 / (235.0 / 1.1), 1e-9);
    EXPECT_NEAR(r.U, U, 1e-15);
    Invalidate_DWQB_Querschnitt();
}

TEST_F(MemberCheck, LogOfAPlaneMember) {
    ASSERT_EQ(member_check_test::Build_Test_Flat(20.0, 1.0), 0);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Set_Member_Check_Log(f, "   ");
    Check(MEMBER_FORCES{-50.0, 0, 100.0, 0, 10.0, 0, 0, 0}, 1.0);
    Set_Member_Check_Log(nullptr, nullptr);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    const std::string first(std::string_view("   Schnittgrößen:  N = -50.00 kN,  V = 100.00 kN,  M = 10.00 kNm\n"_cp));
    EXPECT_EQ(text.rfind(first, 0), 0u) << text;
    EXPECT_NE(text.find(std::string_view("extr. Spannungen (elast.):  σ = 175.00 MN/m╬/2╬r"_cp)), std::string::npos)
        << text;
    EXPECT_STREQ(Get_Member_Check_Label(0), "c/t");
}

// A null mode is DIN 18800 steel: the grade row is read from the DIN 18800 table like for the
// mode {0, 0}, not replaced by a fixed 235 N/mm². Flat bar 20 x 1 cm of row 7 (St 52, DIN
// table f_y = 360 N/mm² up to 40 mm) under N = -500 kN: sigma = 500 / 20 = 25 kN/cm² =
// 250 MN/m², U = 250 / 360 = 0.6944 (gamma 1).
TEST_F(MemberCheck, NullModeReadsTheDinGradeTable) {
    ASSERT_EQ(member_check_test::Build_Test_Flat(20.0, 1.0), 0);
    selector.section_code = 11;
    selector.grade = 7;
    const MEMBER_FORCES F{-500.0, 0, 0, 0, 0, 0, 0, 0};
    const int status =
        Check_Member_Current_Section(nullptr, &F, &selector, "    I", &dims, 1.0, 1.0, 0, 0, &out, &result);
    ASSERT_TRUE(status & MCST_U) << std::hex << status;
    EXPECT_NEAR(out.U, 250.0 / 360.0, 1e-9);
    EXPECT_NEAR(result.f_yd, 36.0, 1e-9);  // kN/cm²
    mode = MEMBER_CHECK_MODE{{MCM_DIN18800, 0}};
    Check(F, 1.0);
    EXPECT_NEAR(out.U, 250.0 / 360.0, 1e-9);
    // The general section (area 0.002 m²): sigma = 250 MN/m² against the same 360.
    selector.section_code = -1;
    dims.d[0] = 0.002f;
    const int general =
        Check_Member_Current_Section(nullptr, &F, &selector, "    I", &dims, 1.0, 1.0, 0, 0, &out, &result);
    ASSERT_TRUE(general & MCST_U) << std::hex << general;
    EXPECT_NEAR(out.U, 250.0 / 360.0, 1e-6);
}

}  // namespace
