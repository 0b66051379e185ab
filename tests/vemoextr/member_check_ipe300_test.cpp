// End to end: an IPE 300 in S235 built by the section builder and checked by the member check
// under N = -500 kN and M_y = 100 kNm with buckling lengths of 4 m about both axes (EN 1993
// steel, gamma_M0 = gamma_M1 = 1.0, spatial member as the section check of connection
// profiles calls it).
//
// Hand values from EN 1993-1-1 with the published IPE 300 values A = 53.8 cm², I_y = 8356 cm⁴,
// I_z = 604 cm⁴, W_pl,y = 628 cm³, h = 300 mm, b = 150 mm, t_f = 10.7 mm, t_w = 7.1 mm:
//   Elastic check (6.2.1(5)): W_el,y = I_y / (h / 2) = 8356 / 15 = 557.1 cm³;
//     sigma = |N| / A + M_y / W_el,y = 500 / 53.8 + 10000 / 557.1 = 9.294 + 17.951
//           = 27.244 kN/cm²; U = sigma / (f_y / gamma_M0) = 27.244 / 23.5 = 1.159.
//   Flexural buckling (6.3.1.2): lambda_1 = pi sqrt(E / f_y) = 93.91; N_pl,d = A f_y / gamma_M1
//     = 53.8 * 23.5 = 1264.3 kN; lambda_bar = L_cr / (i lambda_1);
//     Phi = 0.5 [1 + alpha (lambda_bar - 0.2) + lambda_bar²], chi = 1 / (Phi + sqrt(Phi² -
//     lambda_bar²)).
//     Rolled I, h/b = 2 > 1.2, t_f <= 40 mm (Table 6.2): curve a (alpha 0.21) about y, b (0.34)
//     about z.
//     y: i_y = sqrt(8356 / 53.8) = 12.463 cm, lambda_bar_y = 400 / (12.463 * 93.91) = 0.3418,
//        Phi = 0.5733, chi_y = 0.9675.
//     z: i_z = sqrt(604 / 53.8) = 3.351 cm, lambda_bar_z = 400 / (3.351 * 93.91) = 1.2712,
//        Phi = 1.4901, chi_z = 0.4410; U_b = 500 / (0.4410 * 1264.3) = 0.897.
#include "vemoextr/member_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include "vemoextr/dwqb_builder.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/member_check_elastic.h"
#include "vemoextr/profil.h"
#include "vemoextr/profildata.h"
#include "tests/staged_tables.h"

namespace {

namespace fs = std::filesystem;

constexpr double kA = 53.8, kIy = 8356.0, kIz = 604.0, kWply = 628.0;
constexpr double kfy = 235.0, kE = 210000.0;
constexpr double kN = -500.0, kMy = 100.0;

double Chi(double lambda_bar, double alpha) {
    const double Phi = 0.5 * (1.0 + alpha * (lambda_bar - 0.2) + lambda_bar * lambda_bar);
    return 1.0 / (Phi + std::sqrt(Phi * Phi - lambda_bar * lambda_bar));
}

double Lambda_Bar(double I, double A, double L_cr) {
    return L_cr / (std::sqrt(I / A) * std::numbers::pi * std::sqrt(kE / kfy));
}

// Hand values of the elastic check and the two reduction factors.
constexpr double kWel = kIy / 15.0;
const double kU_el = (500.0 / kA + 10000.0 / kWel) / (kfy / 10.0);
const double kNpl = kA * kfy / 10.0;

class MemberCheckIpe300 : public ::testing::Test {
protected:
    void SetUp() override {
        dims = SECTION_DIMENSIONS{};
        dims.method_word = Make_Member_Option_Word(MEMBER_METHOD_ELASTIC, MEMBER_METHOD_ELASTIC);
        dims.stress_word = Make_Member_Option_Word(7, 7);  // sigma, tau, sigma_v
        dims.class_word = Make_Member_Option_Word(0, 0);
        dims.further_word = Make_Member_Option_Word(0x300, 0);  // buckling in and out of plane
        dims.beta_y = dims.beta_z = 1.0f;
        dims.L_y = dims.L_z = 4.0f;
        Invalidate_DWQB_Querschnitt();
    }
    void TearDown() override {
        Set_Member_Check_Log(nullptr, "   ");
        Invalidate_DWQB_Querschnitt();
        Reset_DWQB_Model();
    }
    // One check with the buckling bits of the further-options word; returns the status.
    int Check(int buckling_bits, std::FILE* log = nullptr) {
        dims.further_word = Make_Member_Option_Word(buckling_bits, 0);
        if (log) Set_Member_Check_Log(log, "   ");
        double sigma_o = 0, sigma_u = 0, tau = 0, sigma_v = 0, gov = 0, M_gr = 0, oo = 0, o = 0;
        const int status = Check_Member_with_Result(&mode, kN, 0, 0, 0, kMy, 0, 0, 0, &selector, name.c_str(), &dims,
                                                    1.0, &sigma_o, &sigma_u, &tau, &sigma_v, &gov, &M_gr, &oo, &o, &U,
                                                    0, 1, nullptr, nullptr, &result);
        Set_Member_Check_Log(nullptr, "   ");
        return status;
    }
    // chi of one buckling direction from the check's U_b: U_b = |N| / (chi N_pl,d).
    double Chi_of_Check(int buckling_bit) {
        const int status = Check(buckling_bit);
        EXPECT_TRUE(status & buckling_bit) << std::hex << status;
        return -kN / (result.U_b * kNpl);
    }
    MEMBER_CHECK_MODE mode{{MCM_EN1993, 0}};
    SECTION_SELECTOR selector{5, 0, 0, 0};  // S235 of the Eurocode table
    SECTION_DIMENSIONS dims{};
    std::string name;
    MEMBER_CHECK_RESULT result{};
    double U = 0.0;
};

// The rolled profile from the shipped profile table: area and moments of inertia are the
// table's (integrated over the true outline with its root fillets), so the
// check meets the hand values to within 0.5 % (the table's own rounding against the
// published values: A = 53.81 cm², I_z = 603.8 cm⁴).
TEST_F(MemberCheckIpe300, RolledProfileFromTheShippedTable) {
    const Staged_Tables tables;
    if (!tables.staged()) GTEST_SKIP() << "profile table not staged: " << tables.folder();
    PROFIL_VALUES pv{};
    char code[8] = {};
    selector.profil_record = Get_Profil_Table_Values("IPE300", &pv, code);
    ASSERT_GT(selector.profil_record, 0);
    name = "    IPE300";

    const int status = Check(0x300);
    ASSERT_TRUE(status & MCST_DONE) << std::hex << status;
    EXPECT_TRUE(status & MCST_U);
    EXPECT_EQ(status & (MCS_BUCKLING_Y | MCS_BUCKLING_Z), MCS_BUCKLING_Y | MCS_BUCKLING_Z);
    MEMBER_SECTION_VALUES sv{};
    ASSERT_EQ(Get_Member_Section_Values(&sv), 1);
    EXPECT_NEAR(sv.A, kA, 0.005 * kA);
    EXPECT_NEAR(sv.I_1, kIy, 0.005 * kIy);
    EXPECT_NEAR(sv.I_2, kIz, 0.005 * kIz);
    // W_pl,y is the table's plastic modulus of the principal axis, integrated over the outline
    // with its root fillets (628.4 cm³); the plates alone would give
    // 2 * 15 * 1.07 * 14.465 + 0.71 * 28.93² / 4 = 612.9 cm³ (-2.4 %), also within the tolerance.
    EXPECT_NEAR(sv.W_pl_y, kWply, 0.03 * kWply);
    EXPECT_NEAR(sv.t_max, 1.07, 1e-6);  // f_y of t = 10.7 mm <= 40 mm

    // Cross-section: elastic utilisation of the extreme fibre.
    EXPECT_NEAR(U, kU_el, 0.005 * kU_el);
    EXPECT_NEAR(result.U, U, 1e-12);
    EXPECT_NEAR(result.f_yd, 23.5, 1e-9);
    // Buckling: the governing weak axis.
    const double chi_y = Chi(Lambda_Bar(kIy, kA, 400.0), 0.21);
    const double chi_z = Chi(Lambda_Bar(kIz, kA, 400.0), 0.34);
    EXPECT_NEAR(chi_y, 0.9675, 1e-4);
    EXPECT_NEAR(chi_z, 0.4410, 1e-4);
    EXPECT_NEAR(result.U_b, 500.0 / (chi_z * kNpl), 0.005 * 500.0 / (chi_z * kNpl));
    EXPECT_NEAR(result.U_total, std::max(result.U, result.U_b), 1e-12);

    EXPECT_NEAR(Chi_of_Check(MCS_BUCKLING_Y >> 8), chi_y, 0.005 * chi_y);
    EXPECT_NEAR(Chi_of_Check(MCS_BUCKLING_Z >> 8), chi_z, 0.005 * chi_z);

    // The log names the curves of a rolled I: a about y, b about z.
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Check(0x300, f);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    EXPECT_NE(text.find("[a] = 0.21"), std::string::npos) << text;
    EXPECT_NE(text.find("[b] = 0.34"), std::string::npos) << text;
}

// The parametrised I of the IPE 300 dimensions (h 30, b 15, t_w 0.71, t_f 1.07 cm): plates on
// their centre lines without the root fillets. The idealisation loses the fillet area (2 * 4 *
// (1 - pi / 4) r² = 1.9 cm², r = 15 mm) near the neutral axis: A = 2 * 15 * 1.07 + 28.93 * 0.71
// = 52.64 cm² (-2.2 %), I_y = 8152 cm⁴ (-2.4 %), so sigma and U come out up to 3 % high; i_z
// rises by 1 % (the flanges keep I_z = 602 cm⁴, A falls), chi_z by up to 2 %. A parametrised
// (welded) I takes the welded rows of Table 6.2: curve b about y and c about z.
TEST_F(MemberCheckIpe300, ThinWalledPlatesOfTheParametrisedShape) {
    selector.section_code = QS_I;
    dims.d[0] = 30.0f;
    dims.d[1] = 15.0f;
    dims.d[2] = 0.71f;
    dims.d[3] = 1.07f;
    name = "    I";

    const int status = Check(0x300);
    ASSERT_TRUE(status & MCST_DONE) << std::hex << status;
    MEMBER_SECTION_VALUES sv{};
    ASSERT_EQ(Get_Member_Section_Values(&sv), 1);
    EXPECT_NEAR(sv.A, 2 * 15 * 1.07 + (30 - 1.07) * 0.71, 1e-4);
    EXPECT_NEAR(sv.A, kA, 0.03 * kA);
    EXPECT_NEAR(sv.I_1, kIy, 0.03 * kIy);
    EXPECT_NEAR(sv.I_2, kIz, 0.01 * kIz);

    EXPECT_GT(U, kU_el);  // fillets missing: on the safe side
    EXPECT_NEAR(U, kU_el, 0.03 * kU_el);
    const double chi_y = Chi(Lambda_Bar(kIy, kA, 400.0), 0.34);
    const double chi_z = Chi(Lambda_Bar(kIz, kA, 400.0), 0.49);
    // N_pl,d of the model's own area: chi = |N| / (U_b A_model f_y).
    Check(MCS_BUCKLING_Y >> 8);
    EXPECT_NEAR(-kN / (result.U_b * sv.A * 23.5), chi_y, 0.02 * chi_y);
    Check(MCS_BUCKLING_Z >> 8);
    EXPECT_NEAR(-kN / (result.U_b * sv.A * 23.5), chi_z, 0.02 * chi_z);
}

// The classic entries on the parametrised I under N = -500 kN alone, gamma 1.1. The model's area
// A = 2 * 15 * 1.07 + 28.93 * 0.71 = 52.640 cm²; sigma = 500 / 52.640 = 9.4984 kN/cm² = 94.984
// N/mm² in every fibre (the stresses come out in N/mm²); U = sigma / (f_y / gamma) = 9.4984 * 1.1 / 23.5 = 0.44461 (EN 1993-1-1 6.2.1(5)).
// Check_Member takes gamma_M0 and gamma_M1 apart: with gamma_M1 = 1.0 the buckling ratio is
// U_b = |N| / (chi_z A f_y) with chi_z of curve c (welded I about z).
TEST_F(MemberCheckIpe300, ClassicEntriesGiveTheHandStresses) {
    selector.section_code = QS_I;
    dims.d[0] = 30.0f;
    dims.d[1] = 15.0f;
    dims.d[2] = 0.71f;
    dims.d[3] = 1.07f;
    name = "    I";
    constexpr double A = 2 * 15 * 1.07 + (30 - 1.07) * 0.71;
    const double sigma = 500.0 / A;
    const double U_hand = sigma * 1.1 / 23.5;
    EXPECT_NEAR(U_hand, 0.44461, 1e-5);
    enum Entry { kFull, kSeven, kEight };
    for (Entry e : {kFull, kSeven, kEight}) {
        dims.further_word = Make_Member_Option_Word(MCS_BUCKLING_Z >> 8, 0);
        Invalidate_DWQB_Querschnitt();
        double so = 0, su = 0, t = 0, sv = 0, gov = 0, mgr = 0, oo = 0, o = 0, u = 0, ub = 0;
        int status = 0;
        if (e == kFull) {
            MEMBER_CHECK_RESULT r{};
            status = Check_Member(&mode, kN, 0, 0, 0, 0, 0, 0, 0, &selector, name.c_str(), &dims, 1.1, &so, &su, &t,
                                  &sv, &gov, &mgr, &oo, &o, &u, 1.0, &ub, 0, 1, nullptr, nullptr, &r);
            const double chi_z = Chi(Lambda_Bar(2 * 1.07 * 15 * 15 * 15 / 12, A, 400.0), 0.49);
            EXPECT_NEAR(ub, 500.0 / (chi_z * A * 23.5), 0.02 * ub);
            EXPECT_NEAR(r.U, u, 1e-12);
        } else if (e == kSeven) {
            status = Check_Member_7F(&mode, kN, 0, 0, 0, 0, 0, 0, &selector, name.c_str(), &dims, 1.1, &so, &su, &t,
                                     &sv, &gov, &mgr, &oo, &o, &u, 0, 1, nullptr, nullptr);
        } else {
            status = Check_Member_8F(&mode, kN, 0, 0, 0, 0, 0, 0, 0, &selector, name.c_str(), &dims, 1.1, &so, &su, &t,
                                     &sv, &gov, &mgr, &oo, &o, &u, 0, 1, nullptr, nullptr);
        }
        ASSERT_TRUE(status & MCST_DONE) << e << std::hex << status;
        EXPECT_NEAR(std::fabs(so), 10 * sigma, 1e-2 * sigma) << e;
        EXPECT_NEAR(std::fabs(su), 10 * sigma, 1e-2 * sigma) << e;
        EXPECT_NEAR(t, 0.0, 1e-9) << e;
        EXPECT_NEAR(u, U_hand, 1e-3 * U_hand) << e;
    }
}

}  // namespace
