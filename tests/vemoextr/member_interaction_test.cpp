// Plastic N-V-M interaction of the five standard section kinds, against hand values from plastic
// theory, EN 1993-1-1 6.2.9.1 and DIN 18800-1 Tab. 16.
//
// Units: N, V kN; M kNm; lengths m; areas m²; W_pl m³; f kN/m²; s5 cm³.
#include "vemoextr/member_interaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "base/textbytes.h"

namespace {

constexpr double f = 235000.0;  // S235, gamma_M0 = 1: f_yd = 235 N/mm²
const double kSqrt3 = std::sqrt(3.0);

struct Result {
    int code;
    double M_gr, U, err[2];
    int exceeded;
};

Result Check(int kind, const INTERACTION_SECTION& s, double N, double M, double V) {
    Result r{};
    r.M_gr = -12345.0;
    r.exceeded = -7;
    r.err[0] = r.err[1] = -99.0;
    r.code = Check_Standard_Section_Interaction(nullptr, N, M, V, &s, kind, &r.M_gr, &r.exceeded, &r.U, r.err);
    return r;
}

// ------------------------------------------------------------------------------------------------
// Kind 1: doubly symmetric I, DIN 18800-1 Tab. 16 (IPE-300-like section)
//   A = 53.8 cm², web 278.6 x 7.1 mm, W_pl = 628 cm³
//   M_pl = f W_pl = 147.58 kNm, N_pl = f A = 1264.3 kN, V_pl = h s f / sqrt(3) = 268.378 kN
// ------------------------------------------------------------------------------------------------
const INTERACTION_SECTION kI{{53.8e-4, 0.2786, 0.0071, 628e-6, f, 0.0}};
const double kI_Mpl = 147.58, kI_Npl = 1264.3, kI_Vpl = 0.2786 * 0.0071 * f / kSqrt3;

struct Kind1Case {
    const char* what;
    double n, v, M;
    double M_gr;  // hand value
};

const Kind1Case kKind1[] = {
    // N/N_pl <= 0.1, V/V_pl <= 0.33: M <= M_pl
    {"no N, no V", 0.0, 0.0, 100.0, kI_Mpl},
    // N/N_pl <= 0.1, 0.33 < V/V_pl <= 0.9: 0.88 M/M_pl + 0.37 V/V_pl <= 1
    {"small n, v 0.5", 0.05, 0.5, 100.0, (1.0 - 0.37 * 0.5) / 0.88 * kI_Mpl},
    // 0.1 < n <= 1, v <= 0.33: 0.9 M/M_pl + N/N_pl <= 1
    {"n 0.5, v 0.2", 0.5, 0.2, 50.0, (1.0 - 0.5) / 0.9 * kI_Mpl},
    // 0.1 < n <= 1, 0.33 < v <= 0.9: 0.8 M/M_pl + 0.89 N/N_pl + 0.33 V/V_pl <= 1
    {"n 0.5, v 0.5", 0.5, 0.5, -50.0, -(1.0 - 0.89 * 0.5 - 0.33 * 0.5) / 0.8 * kI_Mpl},
    {"v 0.9 still in range", 0.05, 0.9, 10.0, (1.0 - 0.37 * 0.9) / 0.88 * kI_Mpl},
};

TEST(StandardInteraction, Kind1AgainstDinTable16) {
    for (const auto& c : kKind1) {
        SCOPED_TRACE(c.what);
        const Result r = Check(1, kI, -c.n * kI_Npl, c.M, c.v * kI_Vpl);
        ASSERT_EQ(r.code, INTERACTION_OK);
        EXPECT_NEAR(r.M_gr, c.M_gr, 1e-9 * kI_Mpl);
        const double U = std::max({std::fabs(c.M / c.M_gr), c.n, c.v});
        EXPECT_NEAR(r.U, U, 1e-9);
        EXPECT_EQ(r.exceeded, U >= 1.0 ? 1 : 0);
    }
}

TEST(StandardInteraction, Kind1BranchAtNExactly01) {
    // f A = 1000 kN exactly, so N = 100 kN gives n = 0.1 exactly: the n <= 0.1 formula applies
    // ((1 - 0.37 v) / 0.88, not (1 - 0.33 v - 0.89 n) / 0.8).
    const INTERACTION_SECTION s{{0.005, 0.2, 0.01, 5e-4, 200000.0, 0.0}};
    const double Vpl = 0.2 * 0.01 * 200000.0 / kSqrt3, Mpl = 100.0;
    const Result r = Check(1, s, 100.0, 10.0, 0.5 * Vpl);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, (1.0 - 0.37 * 0.5) / 0.88 * Mpl, 1e-9);
}

TEST(StandardInteraction, Kind1Limits) {
    // Beyond the range of the table (V/V_pl > 0.9) the shear force is the limit.
    Result r = Check(1, kI, 0.05 * kI_Npl, 10.0, 0.95 * kI_Vpl);
    EXPECT_EQ(r.code, INTERACTION_V_EXCEEDED);
    EXPECT_NEAR(r.U, 0.95 / 0.9, 1e-12);
    EXPECT_NEAR(r.err[0], 0.95, 1e-12);
    EXPECT_DOUBLE_EQ(r.err[1], 0.9);
    EXPECT_DOUBLE_EQ(r.M_gr, 10.0);  // M_gr = M, exceeded = 0 on a limit code
    EXPECT_EQ(r.exceeded, 0);
    r = Check(1, kI, 0.05 * kI_Npl, 10.0, 1.05 * kI_Vpl);
    EXPECT_EQ(r.code, INTERACTION_V_EXCEEDED);
    EXPECT_NEAR(r.U, 1.05 / 0.9, 1e-12);
    r = Check(1, kI, 1.2 * kI_Npl, 10.0, 1.5 * kI_Vpl);  // N is tested first
    EXPECT_EQ(r.code, INTERACTION_N_EXCEEDED);
    EXPECT_NEAR(r.U, 1.2, 1e-12);
    EXPECT_DOUBLE_EQ(r.err[1], 1.0);
    // A moment beyond M_pl is exceeded.
    r = Check(1, kI, 0.0, 160.0, 0.0);
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.exceeded, 1);
    EXPECT_NEAR(r.U, 160.0 / kI_Mpl, 1e-9);
}

// ------------------------------------------------------------------------------------------------
// Kinds 2 and 3: idealised doubly symmetric I (thin flanges at lever h)
//   A = 100 cm², web A_S = 30 cm² (a = 0.3), each flange A_f = 35 cm², h = 0.4 m
//   M_pl = f (A_f h + A_S h / 4) = 399.5 kNm, N_pl = 2350 kN, V_pl = A_S f / sqrt(3) = 407.03 kN
// ------------------------------------------------------------------------------------------------
const INTERACTION_SECTION kDoubly{{0.01, 0.003, 0.4, 0.0, f, 0.0}};       // kind 3
const INTERACTION_SECTION kSingly{{0.0035, 0.0035, 0.003, 0.4, f, 0.0}};  // kind 2
const double kD_Mpl = 399.5, kD_Npl = 2350.0, kD_Vpl = 0.003 * f / kSqrt3;
// Neutral line in the web (n <= a): M = M_pl - N² / (4 f t_w) with t_w = A_S / h = 7.5 mm.
const double kD_M_n02 = 399.5 - 470.0 * 470.0 / (4.0 * f * 0.0075);  // 368.1667 kNm
// Neutral line in a flange (n > a), EN 1993-1-1 (6.36): M_N = M_pl (1 - n) / (1 - 0.5 a).
const double kD_M_n06 = 399.5 * (1.0 - 0.6) / (1.0 - 0.5 * 0.3);  // 188.0 kNm

TEST(StandardInteraction, Kind3AgainstPlasticTheoryAndEn1993) {
    Result r = Check(3, kDoubly, 0.0, 300.0, 0.0);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, kD_Mpl, 1e-9);
    r = Check(3, kDoubly, -0.2 * kD_Npl, 300.0, 0.0);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, kD_M_n02, 1e-9);
    // EN (6.36) caps at M_pl and is more lenient here (0.8 / 0.85 M_pl = 376 kNm).
    EXPECT_LT(r.M_gr, kD_Mpl * 0.8 / 0.85);
    r = Check(3, kDoubly, 0.6 * kD_Npl, -150.0, 0.0);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, -kD_M_n06, 1e-9);
    EXPECT_NEAR(r.U, 150.0 / 188.0, 1e-9);  // max(150 / 188, 0.6, 0) = 0.798
    EXPECT_EQ(r.exceeded, 0);
}

TEST(StandardInteraction, Kind3ShearReducesTheWeb) {
    // v <= 1/3: no reduction.
    Result r = Check(3, kDoubly, 0.0, 100.0, 0.3 * kD_Vpl);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, kD_Mpl, 1e-9);
    // v = 0.6: the web keeps sigma = f sqrt(1 - v²) = 0.8 f beside tau = v f / sqrt(3)
    // (von Mises), M = f (A_f h + 0.8 A_S h / 4) = 385.4 kNm. (EN 6.2.10 with rho = (2 v - 1)² =
    // 0.04 would give f (A_f h + 0.96 A_S h / 4) = 396.7 kNm; the web reduction here is stricter.)
    r = Check(3, kDoubly, 0.0, 100.0, 0.6 * kD_Vpl);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, f * (0.0035 * 0.4 + 0.8 * 0.003 * 0.1), 1e-9);
    EXPECT_NEAR(r.M_gr, 385.4, 1e-9);
    EXPECT_LT(r.M_gr, f * (0.0035 * 0.4 + 0.96 * 0.003 * 0.1));
    EXPECT_NEAR(r.U, 0.6, 1e-12);
    r = Check(3, kDoubly, 0.0, 100.0, 1.01 * kD_Vpl);
    EXPECT_EQ(r.code, INTERACTION_V_EXCEEDED);
    EXPECT_NEAR(r.U, 1.01, 1e-12);
    r = Check(3, kDoubly, 1.01 * kD_Npl, 100.0, 0.0);
    EXPECT_EQ(r.code, INTERACTION_N_EXCEEDED);
}

TEST(StandardInteraction, Kind2SymmetricEqualsKind3) {
    struct {
        double n, M_gr;
    } cases[] = {{0.0, kD_Mpl}, {0.2, kD_M_n02}, {-0.2, kD_M_n02}, {0.6, kD_M_n06}, {-0.6, kD_M_n06}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // n > 0: compression (N negative)
        Result r = Check(2, kSingly, -c.n * kD_Npl, 50.0, 0.0);
        ASSERT_EQ(r.code, 0);
        EXPECT_NEAR(r.M_gr, c.M_gr, 1e-9);
        r = Check(2, kSingly, -c.n * kD_Npl, -50.0, 0.0);
        ASSERT_EQ(r.code, 0);
        EXPECT_NEAR(r.M_gr, -c.M_gr, 1e-9);
    }
}

TEST(StandardInteraction, Kind2SingleFlange) {
    // Web 20 cm² over h = 0.3 m and a 40 cm² flange on the tension side, no compression flange.
    // Equal areas put the plastic neutral line into the flange: the web alone works at lever
    // h / 2 about it, M_pl = f A_w h / 2 = 70.5 kNm.
    const INTERACTION_SECTION s{{0.004, 0.0, 0.002, 0.3, f, 0.0}};
    const Result r = Check(2, s, 0.0, 10.0, 0.0);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, f * 0.002 * 0.15, 1e-9);
}

TEST(StandardInteraction, Kind2Limits) {
    const double Vpl = 0.003 * f / kSqrt3;
    Result r = Check(2, kSingly, 0.0, 10.0, 1.1 * Vpl);
    EXPECT_EQ(r.code, INTERACTION_V_EXCEEDED);
    EXPECT_NEAR(r.U, 1.1, 1e-12);
    // Tension beyond N_pl of the section: the ratio is reported as a magnitude.
    r = Check(2, kSingly, 1.5 * kD_Npl, 10.0, 0.0);
    EXPECT_EQ(r.code, INTERACTION_N_REDUCED_EXCEEDED);
    EXPECT_NEAR(r.U, 1.5, 1e-12);
    EXPECT_NEAR(r.err[0], 1.5, 1e-12);
    r = Check(2, kSingly, -1.5 * kD_Npl, 10.0, 0.0);
    EXPECT_EQ(r.code, INTERACTION_N_REDUCED_EXCEEDED);
    EXPECT_NEAR(r.U, 1.5, 1e-12);
}

// ------------------------------------------------------------------------------------------------
// Kind 4: doubly symmetric I bent about z (flanges 2 x 30 cm², b = 0.3 m; web 20 cm², a = 0.25)
//   M_pl,z = 2 f A_G b / 4 = 105.75 kNm; V_pl = 2 A_G f / sqrt(3) = 814.06 kN
//   EN 1993-1-1 (6.38): n <= a: M_N,z = M_pl,z; n > a: M_N,z = M_pl,z [1 - ((n - a)/(1 - a))²]
// ------------------------------------------------------------------------------------------------
INTERACTION_SECTION Kind4(double W_cm3) { return INTERACTION_SECTION{{0.003, 0.002, 0.3, 0.0, f, W_cm3}}; }
const double kZ_Npl = 0.008 * f, kZ_Vpl = 2.0 * 0.003 * f / kSqrt3;

TEST(StandardInteraction, Kind4AgainstEn1993) {
    const INTERACTION_SECTION s = Kind4(450.0);  // 1.25 f W = 132.2 kNm: no cap
    Result r = Check(4, s, -0.2 * kZ_Npl, 50.0, 0.0);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, 105.75, 1e-9);
    r = Check(4, s, -0.5 * kZ_Npl, 50.0, 0.0);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, 105.75 * (1.0 - std::pow((0.5 - 0.25) / 0.75, 2)), 1e-9);  // 94.0 kNm
    EXPECT_EQ(r.exceeded, 0);
    // v = 0.6 > 0.25: the flanges keep 0.8 of their area, M_pl,z = 0.5 f (0.8 A_G) b = 84.6 kNm.
    r = Check(4, s, 0.0, 50.0, 0.6 * kZ_Vpl);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, 0.5 * f * 0.0024 * 0.3, 1e-9);
    // The limit moment never exceeds 1.25 f W: W = 300 cm³ gives 88.125 kNm.
    const INTERACTION_SECTION capped = Kind4(300.0);
    r = Check(4, capped, 0.0, 90.0, 0.0);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, 1.25 * f * 300e-6, 1e-9);
    EXPECT_EQ(r.exceeded, 1);
    r = Check(4, s, 0.9995 * kZ_Npl, 1.0, 0.0);
    EXPECT_EQ(r.code, INTERACTION_N_EXCEEDED);
    EXPECT_NEAR(r.U, 0.9995, 1e-12);
    r = Check(4, s, 0.0, 1.0, 1.2 * kZ_Vpl);
    EXPECT_EQ(r.code, INTERACTION_V_EXCEEDED);
}

// ------------------------------------------------------------------------------------------------
// Kind 5: thin ring d_M = 0.2 m, t = 10 mm
//   N_pl = pi d t f = 1476.55 kN, M_pl = d² t f = 94.0 kNm, V_pl = 2 d t f / sqrt(3) = 542.71 kN
//   Thin ring under N and M (plastic theory): M_N = M_pl cos(n pi / 2)
// ------------------------------------------------------------------------------------------------
INTERACTION_SECTION Ring(double W_cm3) { return INTERACTION_SECTION{{0.2, 0.01, 0.0, 0.0, f, W_cm3}}; }
const double kR_Npl = std::numbers::pi * 0.2 * 0.01 * f, kR_Mpl = 94.0, kR_Vpl = 2.0 * 0.2 * 0.01 * f / kSqrt3;

TEST(StandardInteraction, Kind5AgainstPlasticTheory) {
    Result r = Check(5, Ring(400.0), 0.0, 50.0, 0.0);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, kR_Mpl, 1e-9);  // min(M_pl, 1.25 f W = 117.5)
    // The elastic modulus of the thin ring, pi d² t / 4 = 314.16 cm³, caps at 1.25 f W = 92.28 kNm.
    r = Check(5, Ring(std::numbers::pi * 0.04 * 0.01 / 4.0 * 1e6), 0.0, -50.0, 0.0);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, -1.25 * f * std::numbers::pi * 0.04 * 0.01 / 4.0, 1e-9);
    r = Check(5, Ring(400.0), -0.5 * kR_Npl, 50.0, 0.0);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, kR_Mpl * std::cos(std::numbers::pi / 4.0), 1e-9);  // 66.47 kNm
    EXPECT_NEAR(r.U, 50.0 / 66.468037, 1e-6);
    // v = 0.5 > 0.25: N_pl and M_pl shrink by sqrt(1 - v²).
    r = Check(5, Ring(400.0), 0.0, 50.0, 0.5 * kR_Vpl);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.M_gr, kR_Mpl * std::sqrt(0.75), 1e-9);
    r = Check(5, Ring(400.0), 0.0, 100.0, 0.0);
    EXPECT_EQ(r.code, INTERACTION_M_EXCEEDED);
    EXPECT_NEAR(r.U, 100.0 / kR_Mpl, 1e-9);
    r = Check(5, Ring(400.0), 1.1 * kR_Npl, 1.0, 0.0);
    EXPECT_EQ(r.code, INTERACTION_N_EXCEEDED);
    r = Check(5, Ring(400.0), 0.0, 1.0, 1.1 * kR_Vpl);
    EXPECT_EQ(r.code, INTERACTION_V_EXCEEDED);
}

TEST(StandardInteraction, ShearResistanceIsFydOverSqrt3) {
    // tau_Rd = f_yd / sqrt(3): just below V_pl the shear force is carried (the section is then
    // fully used by shear, U = v), just above it is the limit.
    Result r = Check(3, kDoubly, 0.0, 0.0, kD_Vpl * (1.0 - 1e-12));
    EXPECT_EQ(r.code, 0);
    EXPECT_NEAR(r.U, 1.0, 1e-9);
    r = Check(4, Kind4(450.0), 0.0, 0.0, kZ_Vpl * (1.0 - 1e-12));
    EXPECT_EQ(r.code, 0);
    EXPECT_NEAR(r.U, 1.0, 1e-9);
    r = Check(5, Ring(400.0), 0.0, 0.0, kR_Vpl * (1.0 - 1e-12));
    EXPECT_EQ(r.code, 0);
    EXPECT_NEAR(r.U, 1.0, 1e-9);
    // No moment is left beside the full shear force of the ring.
    EXPECT_EQ(Check(5, Ring(400.0), 0.0, 1.0, kR_Vpl * (1.0 - 1e-12)).code, INTERACTION_M_EXCEEDED);
    EXPECT_EQ(Check(3, kDoubly, 0.0, 1.0, kD_Vpl * 1.001).code, INTERACTION_V_EXCEEDED);
    EXPECT_EQ(Check(4, Kind4(450.0), 0.0, 1.0, kZ_Vpl * 1.001).code, INTERACTION_V_EXCEEDED);
    EXPECT_EQ(Check(5, Ring(400.0), 0.0, 1.0, kR_Vpl * 1.001).code, INTERACTION_V_EXCEEDED);
}

TEST(StandardInteraction, BadKindAndBadInput) {
    for (int kind : {0, 6, -3}) {
        const Result r = Check(kind, kI, 1.0, 1.0, 1.0);
        EXPECT_EQ(r.code, INTERACTION_BAD_KIND);
        EXPECT_DOUBLE_EQ(r.U, 0.0);
        EXPECT_DOUBLE_EQ(r.err[1], 0.0);
        EXPECT_DOUBLE_EQ(r.err[0], -99.0);
        EXPECT_DOUBLE_EQ(r.M_gr, -12345.0);
        EXPECT_EQ(r.exceeded, -7);
    }
    INTERACTION_SECTION zero_f = kI;
    zero_f.s[4] = 0.0;
    EXPECT_EQ(Check(1, zero_f, 1.0, 1.0, 1.0).code, INTERACTION_BAD_INPUT);
    EXPECT_EQ(Check(1, kI, std::nan(""), 1.0, 1.0).code, INTERACTION_BAD_INPUT);
    INTERACTION_SECTION no_web = kDoubly;
    no_web.s[1] = 0.0;
    EXPECT_EQ(Check(3, no_web, 1.0, 1.0, 1.0).code, INTERACTION_BAD_INPUT);
    EXPECT_EQ(Check_Standard_Section_Interaction(nullptr, 1, 1, 1, nullptr, 1, nullptr, nullptr, nullptr, nullptr),
              INTERACTION_BAD_INPUT);
    // Null outputs are allowed.
    EXPECT_EQ(Check_Standard_Section_Interaction(nullptr, 0, 10, 0, &kI, 1, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(StandardInteraction, ZeroLimitMoment) {
    // n = 1 exactly leaves no moment capacity: any moment is exceeded with an unbounded ratio.
    const INTERACTION_SECTION s{{0.005, 0.2, 0.01, 5e-4, 200000.0, 0.0}};
    Result r = Check(1, s, 1000.0, 1.0, 0.0);
    ASSERT_EQ(r.code, 0);
    EXPECT_DOUBLE_EQ(r.M_gr, 0.0);
    EXPECT_EQ(r.exceeded, 1);
    EXPECT_GE(r.U, 1.0);
    EXPECT_TRUE(std::isfinite(r.U));
    r = Check(1, s, 1000.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(r.U, 1.0);
}

TEST(StandardInteraction, MakeSectionDividesTheStrength) {
    SECTION_DIMENSIONS d{};
    for (int i = 0; i < 6; ++i) d.interaction[i] = static_cast<float>(i + 1);
    d.interaction[4] = 235000.0f;
    INTERACTION_SECTION s{};
    ASSERT_EQ(Make_Interaction_Section(&d, 1.1, &s), 1);
    EXPECT_DOUBLE_EQ(s.s[0], 1.0);
    EXPECT_DOUBLE_EQ(s.s[4], 235000.0 / 1.1);
    EXPECT_DOUBLE_EQ(s.s[5], 6.0);
    EXPECT_EQ(Make_Interaction_Section(&d, 0.0, &s), 0);
    EXPECT_EQ(Make_Interaction_Section(nullptr, 1.0, &s), 0);
}

TEST(StandardInteraction, CopySignAndKindNames) {
    EXPECT_DOUBLE_EQ(Copy_Sign(2.0, -0.0), 2.0);
    EXPECT_DOUBLE_EQ(Copy_Sign(-3.0, -1.0), -3.0);
    EXPECT_DOUBLE_EQ(Copy_Sign(-3.0, 0.0), 3.0);
    EXPECT_STREQ(Get_Interaction_Kind_Name(1), "  Biegung um y-Achse - doppeltsymmetrische I-Profile");
    EXPECT_STREQ(Get_Interaction_Kind_Name(5), "  Biegung um y- und z-Achse - Kreisring");
    EXPECT_STREQ(Get_Interaction_Kind_Name(0), "");
}

}  // namespace
