// Grade records of DIN 1045-1 and DIN 1045 (7.88) and the bar tools, against DIN 1045-1
// Table 9 and hand arithmetic.
#include "material/rcgrades.h"
#include "material/rebar_tools.h"

#include <gtest/gtest.h>
#include <numbers>

#include <cmath>
#include <cstring>
#include <string>

namespace {

TEST(RcGrades, ConcreteGradeC30) {
    CONCRETE_GRADE g{};
    Init_Concrete_Grade(&g, 4, 0, 0.0);
    EXPECT_STREQ(g.name, "C30/37");
    EXPECT_DOUBLE_EQ(g.f_ck, 30000.0);
    EXPECT_DOUBLE_EQ(g.alpha, 0.85);
    EXPECT_DOUBLE_EQ(g.eps_c2, -0.002);
    EXPECT_DOUBLE_EQ(g.eps_c2u, -0.0035);
    EXPECT_DOUBLE_EQ(g.rho, 2200.0);
    EXPECT_EQ(g.flag, 1);
    // E_cm = 9500000 * 38^(1/3) * (0.8 + 38/440) = 28.31e6 kN/m² (DIN 1045-1 Table 9: 28300).
    EXPECT_NEAR(g.E_cm, 9500000.0 * std::cbrt(38.0) * (0.8 + 38.0 / 440.0), 1e-6);
    EXPECT_NEAR(Calc_Concrete_E_Modulus(30000.0), g.E_cm, 1e-6);
    // Lightweight LC30/33 with rho 1800: alpha 0.8, eps_c1 = -1.2 (f_ck + 8000) / E_c0m.
    CONCRETE_GRADE l{};
    Init_Concrete_Grade(&l, 4, 1, 1800.0);
    EXPECT_STREQ(l.name, "LC30/33");
    EXPECT_DOUBLE_EQ(l.alpha, 0.8);
    EXPECT_NEAR(l.eps_c1, -1.2 * 38000.0 / (9500000.0 * std::cbrt(38.0)), 1e-15);
    EXPECT_NEAR(l.E_cm, g.E_cm * (1800.0 / 2200) * (1800.0 / 2200), 1e-6);
    // f_ctm = 0.30 * 30^(2/3) = 2.896 -> 2.9 N/mm² (rounded to one decimal); f_ctk;0.05 = 0.7 f_ctm.
    EXPECT_NEAR(Calc_Concrete_fctm(30000.0, 2200.0), 2900.0, 1e-9);
    EXPECT_NEAR(Calc_Concrete_fctk005(30000.0, 2200.0), 2030.0, 1e-9);
    // DIN 1045-1 5.3.3: gamma_c 1.5, divided by 1.1 - f_ck/500 = 0.98 above C50/60.
    EXPECT_DOUBLE_EQ(Get_Concrete_Gamma_c(40000.0, 0), 1.5);
    EXPECT_NEAR(Get_Concrete_Gamma_c(60000.0, 0), 1.5 / 0.98, 1e-12);
    EXPECT_DOUBLE_EQ(Get_Concrete_Gamma_c(40000.0, 1), 1.3);
    EXPECT_DOUBLE_EQ(Get_Rebar_Gamma_s(0), 1.15);
    EXPECT_DOUBLE_EQ(Get_Rebar_Gamma_s(1), 1.0);
    for (int c = 0; c <= 4; ++c) EXPECT_DOUBLE_EQ(Calc_Strength_Development(28.0, c), 1.0);
    EXPECT_NEAR(Calc_Strength_Development(7.0, 2), std::exp(0.25 * (1 - 2.0)), 1e-12);
}

TEST(RcGrades, OldGradesAndRebar) {
    CONCRETE_GRADE g{};
    const int len = Init_Old_Grade_as_Concrete_Grade(&g, 1);
    EXPECT_STREQ(g.name, "B25 (nicht mehr genormt!)");
    EXPECT_EQ(len, 25);
    EXPECT_DOUBLE_EQ(g.f_ck, 25000.0 * 0.78125);  // 19531 kN/m²
    // eps_c1 between C16/20 (-0.0019) and C20/25 (-0.0021): t = 3531.25 / 4000.
    EXPECT_NEAR(g.eps_c1, -0.0019 - 0.0002 * 3531.25 / 4000.0, 1e-15);
    EXPECT_DOUBLE_EQ(g.E_cm, 30000000.0);
    OLD_CONCRETE_GRADE o{};
    EXPECT_EQ(Init_Old_Concrete_Grade(&o, 7), 9);
    EXPECT_STREQ(o.name, "B55");
    EXPECT_EQ(Init_Free_Old_Concrete_Grade(&o), 1);
    EXPECT_DOUBLE_EQ(o.beta_R, 17500.0);
    REBAR_GRADE r{};
    Init_EN_Rebar_Grade(&r, 1);
    EXPECT_STREQ(r.name, "B500B");
    EXPECT_DOUBLE_EQ(r.f_tk, 525000.0);
    EXPECT_DOUBLE_EQ(r.eps_uk, 0.025);
    Init_Rebar_Grade(&r, 5);  // no such grade: unchanged
    EXPECT_STREQ(r.name, "B500B");
    EXPECT_GT(Init_Old_Rebar_as_Rebar_Grade(&r, 0), 0);
    EXPECT_STREQ(r.name, "BSt 220/340 (nicht mehr genormt!)");
    EXPECT_DOUBLE_EQ(r.f_tk, 340000.0);
    double e1 = 0, e2 = 0;
    Interpolate_Concrete_Peak_Strains(&e1, &e2, 150000.0);
    EXPECT_DOUBLE_EQ(e1, -0.003);
    EXPECT_DOUBLE_EQ(Calc_Strain_from_Stress(2, 3, 0.0), 0.0);
}

TEST(RcGrades, CopyConcreteGradeTakesEveryValueAndEndsTheName) {
    CONCRETE_GRADE s{};
    Init_Concrete_Grade(&s, 4, 1, 1800.0);  // LC30/33, every field set
    s.flag = 0;
    s.E_cm = 12345.0;
    CONCRETE_GRADE d{};
    std::memset(&d, 0x55, sizeof d);
    Copy_Concrete_Grade(&d, &s);
    EXPECT_STREQ(d.name, "LC30/33");
    EXPECT_EQ(d.f_ck, s.f_ck);
    EXPECT_EQ(d.alpha, 0.8);
    EXPECT_EQ(d.eps_c1, s.eps_c1);
    EXPECT_EQ(d.eps_c1u, s.eps_c1u);
    EXPECT_EQ(d.eps_c2, s.eps_c2);
    EXPECT_EQ(d.eps_c2u, s.eps_c2u);
    EXPECT_EQ(d.n, s.n);
    EXPECT_EQ(d.lightweight, 1);
    EXPECT_EQ(d.rho, 1800.0);
    EXPECT_EQ(d.flag, 0);
    EXPECT_EQ(d.E_cm, 12345.0);
    // A source name without its end: the copy keeps 49 characters and ends there.
    std::memset(s.name, 'A', sizeof s.name);
    Copy_Concrete_Grade(&d, &s);
    EXPECT_EQ(std::strlen(d.name), static_cast<size_t>(RC_GRADE_NAME_SIZE - 1));
    Copy_Concrete_Grade(nullptr, &s);  // missing records change nothing
    Copy_Concrete_Grade(&d, nullptr);
    EXPECT_EQ(d.E_cm, 12345.0);
}

TEST(RcGrades, OldRebarGradeRows) {
    // DIN 1045 (7.88) steels: beta_S 220, 420, 500 N/mm², strain 5 permille, E_s 210000 N/mm²;
    // indices below 0 give the first row, 3 and above the last.
    struct Case {
        int index;
        const char* name;
        double beta_S, factor;
    } cases[] = {{0, "BSt 220/340", 220000.0, 1.01}, {1, "BSt 420 S", 420000.0, 1.3},
                 {2, "BSt 500 S", 500000.0, 1.4},    {3, "BSt 500 S", 500000.0, 1.4},
                 {7, "BSt 500 S", 500000.0, 1.4},    {-2, "BSt 220/340", 220000.0, 1.01}};
    for (const Case& c : cases) {
        OLD_REBAR_GRADE g{};
        Init_Old_Rebar_Grade(&g, c.index);
        EXPECT_STREQ(g.name, c.name) << c.index;
        EXPECT_DOUBLE_EQ(g.beta_S, c.beta_S) << c.index;
        EXPECT_DOUBLE_EQ(g.factor, c.factor) << c.index;
        EXPECT_DOUBLE_EQ(g.strain, 0.005) << c.index;
        EXPECT_DOUBLE_EQ(g.E_s, 2.1e8) << c.index;
    }
}

TEST(RcGrades, FreeOldRebarGradeSaysSoAndTakesBSt500S) {
    OLD_REBAR_GRADE g{};
    testing::internal::CaptureStdout();
    EXPECT_EQ(Init_Free_Old_Rebar_Grade(&g), 1);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said,
              "Freie Stahldef. f\xc3\xbcr DIN 1045 (7.88) nicht m\xc3\xb6glich!\nIntialiesierung mit BSt 500 S.\n");
    EXPECT_STREQ(g.name, "BSt 500 S");
    EXPECT_DOUBLE_EQ(g.beta_S, 500000.0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Init_Free_Old_Rebar_Grade(nullptr), 1);  // no record: only the note
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
}

TEST(RcGrades, OldGradeHooksDoNothingButAnswerOne) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Old_Concrete_Grade_Hook(), 1);
    EXPECT_EQ(Old_Rebar_Grade_Hook(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(RcGrades, BarTools) {
    EXPECT_DOUBLE_EQ(Get_Smaller_Bar_Diameter(0.030), 0.028);
    EXPECT_DOUBLE_EQ(Get_Smaller_Bar_Diameter(0.032), 0.028);
    EXPECT_DOUBLE_EQ(Get_Smaller_Bar_Diameter(0.040), 0.032);
    EXPECT_DOUBLE_EQ(Get_Smaller_Bar_Diameter(0.006), -1.0);
    // pi/4 * 0.012² = 1.131e-4 m²: 4.52e-4 m² needs 4 bars.
    EXPECT_EQ(Get_Bar_Count_for_Area(0.000452, 0.012), 4);
    EXPECT_EQ(Get_Bar_Count_for_Area(0.000452, 0.0), 0);
    EXPECT_EQ(Get_Bar_Count_for_Length(1.0, 0.5), 3);
    EXPECT_EQ(Get_Bar_Count_for_Length(1.0, 2.0), 2);
    EXPECT_EQ(Get_Bar_Count_for_Length(1.0, 0.0), 2);
    EXPECT_NEAR(Get_Circle_Bar_Spacing(4, 0.1), 0.1414, 1e-4);  // 2 r sin(pi/4)
    EXPECT_DOUBLE_EQ(Get_Circle_Bar_Spacing(0, 0.1), 1e100);
    EXPECT_EQ(Get_Circle_Bar_Count(0.1414, 0.1), 4);  // pi / asin(0.707) = 4.0006
    EXPECT_EQ(Get_Circle_Bar_Count(0.5, 0.1), 1);
    EXPECT_EQ(Get_Circle_Bar_Count(0.1, 0.0), 0);
    EXPECT_DOUBLE_EQ(Get_Bars_Area(2, 0.012), 0.000226);            // 2 * 1.131e-4 rounded to 6 decimals
    EXPECT_DOUBLE_EQ(Get_Area_per_Spacing(0.15, 0.010), 0.000524);  // 7.854e-5 / 0.15
    EXPECT_DOUBLE_EQ(Get_Area_per_Spacing(0.0, 0.010), 0.0);
    // Rounded form in the units of its input (cm): q = 100 pi/4 d² / s, down to a whole or a
    // half (a fraction above 0.4999 gives the half), times 0.01.
    EXPECT_NEAR(Get_Area_per_Spacing_Rounded(15.0, 1.0), 0.05, 1e-12);   // q = 5.236
    EXPECT_NEAR(Get_Area_per_Spacing_Rounded(10.0, 1.0), 0.075, 1e-12);  // q = 7.854
    EXPECT_NEAR(Get_Area_per_Spacing_Rounded(10.0, 1.2), 0.11, 1e-12);   // q = 11.310
    EXPECT_EQ(Get_Area_per_Spacing_Rounded(0.0, 1.0), 0.0);
    // Bundles of 2 bars d = 0.016 (4.021e-4 m² each) for 1.0e-3 m² beyond the 2.0e-4 m² there:
    // ceil(8.0e-4 / 4.021e-4) = 2; the sign of the bundle size does not count.
    EXPECT_EQ(Get_Bundle_Count_for_Area(0.001, 0.016, 2, 0.0002), 2);
    EXPECT_EQ(Get_Bundle_Count_for_Area(0.001, 0.016, -2, 0.0002), 2);
    EXPECT_EQ(Get_Bundle_Count_for_Area(0.001, 0.016, 0, 0.0), 0);
    // 3 bars: 3 * pi/4 d² >= 9.0e-4 first for d = 0.020 (9.42e-4).
    EXPECT_EQ(Find_Bar_Diameter_for_Area(0.0009, 3, 1), 6);
    int n = 0, i = 0;
    EXPECT_EQ(Find_Bar_Count_and_Diameter(0.0009, 2, 5, 6, 1, &n, &i), 3);
    EXPECT_EQ(i, 6);
    EXPECT_EQ(Find_Bar_Count_and_Diameter(0.0009, 2, 5, 6, 0, &n, &i), 0);  // bounded, refused
    EXPECT_EQ(i, -1);
    EXPECT_DOUBLE_EQ(Get_Line_Bar_Spacing(5, 1.0), 0.25);
    EXPECT_NEAR(Get_Bundles_Area(2, 2, 0.020), 2 * std::numbers::pi / 4 * 2 * 0.0004, 1e-15);
    // b = 0.3, cover 0.03, spacing 0.02, d 0.02: (0.3 - 0.06 - 0.02) / 0.04 = 5.5 -> 5.
    EXPECT_EQ(Get_Bar_Count_in_Width(0.3, 0.03, 0.02, 0.02), 5);
    EXPECT_DOUBLE_EQ(Get_Bar_Axis_Distance(0.03, 0.01, 1, 0.02), 0.05);
    EXPECT_DOUBLE_EQ(Get_Bar_Axis_Distance(0.03, 0.01, 3, 0.02), 0.06);
}

}  // namespace
