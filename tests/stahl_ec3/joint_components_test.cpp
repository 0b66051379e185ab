// Basic joint components: names, ω (EN 1993-1-8 Table 6.3), ρ (6.2.6.2), web plates (6.2.6.1),
// bolt rows at stiffeners and least lengths, against hand calculations.
#include "stahl_ec3/joint_components.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "platform/system/messages.h"
#include "printlist/oliwriter.h"
#include "tests/test_support.h"
#include "weld_test_util.h"

namespace {

TEST(BasicComponents, Names) {
    EXPECT_STREQ(Get_Basic_Component_Name(1, 0), "Stützenstegfeld mit Schubbeanspruchung"_cp);
    EXPECT_STREQ(Get_Basic_Component_Name(1, 1), "Stützenstegfeld mit Schub"_cp);
    EXPECT_STREQ(Get_Basic_Component_Name(4, 1), Get_Basic_Component_Name(4, 0));
    const char* first = Get_Basic_Component_Name(13, 0);
    EXPECT_STREQ(first, "Grundkomponente 13");
    EXPECT_EQ(Get_Basic_Component_Name(19, 0), first);  // one buffer, overwritten
    EXPECT_STREQ(first, "Schweißnaht"_cp);
    EXPECT_DOUBLE_EQ(Calc_Rect_Elastic_Modulus(10, 60), 6000.0);
    EXPECT_DOUBLE_EQ(Calc_Rect_Plastic_Modulus(10, 60), 9000.0);
    EXPECT_EQ(Is_Between_0_and_2_5(2.4985), 1);
    EXPECT_EQ(Is_Between_0_and_2_5(2.4995), 0);
    EXPECT_EQ(Is_Between_0_and_2_5(0.001), 0);
}

// Table 6.3 with b_eff,c,wc = 200, t_wc = 10, A_vc = 4000: x = 0.5,
// ω1 = 1/√(1 + 1.3·0.25) = 0.868744, ω2 = 1/√(1 + 5.2·0.25) = 0.659380.
TEST(BasicComponents, OmegaOfTable63) {
    const double w1 = 1.0 / std::sqrt(1.325), w2 = 1.0 / std::sqrt(2.3);
    ASSERT_NEAR(w1, 0.868744, 1e-6);
    ASSERT_NEAR(w2, 0.659380, 1e-6);
    struct Case {
        double beta, omega;
    } cases[] = {
        {0.0, 1.0},
        {-0.0005, 1.0},
        {0.5005, 1.0},
        {0.75, w1 + 0.5 * (1 - w1)},  // = 0.934372
        {1.0, w1},
        {1.0005, w1},
        {1.5, w1 + 0.5 * (w2 - w1)},  // = 0.764062
        {2.0, w2},
        {2.0005, w2},
        {2.5, -1.0},
        {-0.5, -1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Calc_Omega_Shear_Interaction(200, 10, 4000, c.beta).omega, c.omega, 1e-9) << c.beta;
    EXPECT_DOUBLE_EQ(Calc_Omega_Shear_Interaction(0, 10, 4000, 0.75).omega, 1.0);  // x = 0
    Reset_OLI_Para_Format();
    std::string text = Print_List_Of(
        [](FILE* oli) { Print_Omega_Shear_Interaction(Calc_Omega_Shear_Interaction(200, 10, 4000, 1.5), oli, 2); });
    EXPECT_TRUE(Contains(text, "ω = ω╬\\1╬r + (β-1)"_cp));
    EXPECT_TRUE(Contains(text, "= 0.764"));
    text = Print_List_Of(
        [](FILE* oli) { Print_Omega_Shear_Interaction(Calc_Omega_Shear_Interaction(200, 10, 4000, 2.5), oli, 2); });
    EXPECT_TRUE(Contains(text, "Abminderungsbeiwert für die Interaktion mit Schubbeanspruchung\n"_cp));
}

// 6.2.6.2(1): λ_p = 0.932 √(b_eff d_wc f_y / (E t²)); b_eff = d = 200, t = 8, f_y = 235:
// λ_p = 0.932 √(9 400 000 / 13 440 000) = 0.779431, ρ = (λ_p - 0.2)/λ_p² = 0.953772.
TEST(BasicComponents, RhoOfWebBuckling) {
    const double lp = 0.932 * std::sqrt(9400000.0 / 13440000.0);
    EXPECT_NEAR(Calc_Rho_Web_Buckling(200, 200, 210000, 8, 235).rho, (lp - 0.2) / (lp * lp), 1e-12);
    EXPECT_NEAR((lp - 0.2) / (lp * lp), 0.95377, 1e-5);
    // λ_p = 1.0: ρ = 0.8; a stocky web keeps ρ = 1
    const double d_for_one = 210000.0 * 64.0 / (0.932 * 0.932 * 200.0 * 235.0);
    EXPECT_NEAR(Calc_Rho_Web_Buckling(200, d_for_one, 210000, 8, 235).rho, 0.8, 1e-9);
    EXPECT_DOUBLE_EQ(Calc_Rho_Web_Buckling(100, 100, 210000, 12, 235).rho, 1.0);
}

// 6.2.6.1(6): A_vc + b_s t_wc, one plate; a plate thicker than the web counts as thick as the web.
TEST(WebPlates, ShearArea) {
    EXPECT_DOUBLE_EQ(Calc_Shear_Area_with_Web_Plates(3000, 0, 200, 10, 8).A, 3000.0);
    EXPECT_DOUBLE_EQ(Calc_Shear_Area_with_Web_Plates(3000, 1, 200, 6, 8).A, 4200.0);
    Reset_OLI_Para_Format();
    const std::string text = Print_List_Of([](FILE* oli) {
        const WEB_PLATE_SHEAR_AREA a = Calc_Shear_Area_with_Web_Plates(3000, 2, 200, 10, 8);
        EXPECT_DOUBLE_EQ(a.A, 4600.0);
        Print_Shear_Area_with_Web_Plates(a, oli, 2);
    });
    EXPECT_TRUE(Contains(text, "(nur ein Stegblech zulässig)"_cp));
}

// Web plate of S235 next to an S235 column web t_wc = 10: ε = 1, 40 ε t_s = 400 mm.
TEST(WebPlates, RulesOf62361) {
    KTW_Set_Message_Echo(false);
    MATERIAL_RECORD column;
    Init_Material_Record(&column);
    Check_Material_Data(&column, 10, nullptr, 0, "");
    PLATE_RECORD plate;
    Init_Plate_Record(&plate);
    plate.t = 9.96;  // 0.04 thinner: ok
    plate.b = 250;
    plate.l = 600;
    Check_Plate_Data(&plate, nullptr, 0, 1, "");
    EXPECT_EQ(Check_Web_Plate(&plate, 5, 10, 250, &column, 200, 200, 500, 1, nullptr, 0, 0), 0);
    plate.t = 10.0;
    plate.b = 400.03;  // marked, no failure; d_c large enough
    std::string text = Print_List_Of(
        [&](FILE* oli) { EXPECT_EQ(Check_Web_Plate(&plate, 0, 10, 250, &column, 0, 0, 0, 1, oli, 0, 1), 0); });
    EXPECT_TRUE(Contains(text, "40"));
    plate.b = 400.06;
    EXPECT_EQ(Check_Web_Plate(&plate, 0, 10, 250, &column, 0, 0, 0, 1, nullptr, 0, 0), 1);
    // without the check flag a broken rule returns 0 and asks for the dimensions
    plate.b = 250;
    plate.l = 300;  // < b_eff,c + b_eff,t = 400
    text = Print_List_Of(
        [&](FILE* oli) { EXPECT_EQ(Check_Web_Plate(&plate, 5, 10, 250, &column, 200, 200, 0, 0, oli, 0, 0), 0); });
    EXPECT_TRUE(Contains(text, "Abmessungen des Stegblechs überprüfen"_cp));
    // d_c - 2√2 a_s = 270 - 14.14 = 255.86 > b_s = 250
    EXPECT_EQ(Check_Web_Plate(&plate, 5, 10, 270, &column, 0, 0, 0, 1, nullptr, 0, 0), 1);
}

// Rows from y1 = 50 with p = 90; stiffener at z1 = y1 + s1, zone a + c/2 + t/2 = 5 + 11 + 5 = 21.
TEST(BoltRows, PositionsAtStiffeners) {
    const int n = 3;
    const double p[] = {90, 90};
    const double t_st[] = {10, 10}, a_st[] = {5, 5}, q[] = {300};
    // stiffener at 50 + 45 = 95: zone 74..116, rows at 50, 140, 230: fine
    EXPECT_EQ(Check_Bolt_Rows_at_Stiffeners(&n, p, 50, 2, q, 45, t_st, a_st, 22, nullptr, 0), 0);
    // stiffener at 50 + 90 = 140: the second row sits at its height
    std::string text = Print_List_Of(
        [&](FILE* oli) { EXPECT_EQ(Check_Bolt_Rows_at_Stiffeners(&n, p, 50, 2, q, 90, t_st, a_st, 22, oli, 0), 1); });
    EXPECT_TRUE(Contains(text, "Schraubenreihe 2 befindet sich in Höhe einer Steife"_cp));
    // two rows above the first stiffener (at 50 + 200 = 250, zone from 229)
    EXPECT_EQ(Check_Bolt_Rows_at_Stiffeners(&n, p, 50, 1, q, 200, t_st, a_st, 22, nullptr, 0), 1);
    // a first row exactly at the upper edge of the zone fails the first rule only: z1 - h1 = y1
    text = Print_List_Of(
        [&](FILE* oli) { EXPECT_EQ(Check_Bolt_Rows_at_Stiffeners(&n, p, 50, 1, q, 21, t_st, a_st, 22, oli, 0), 1); });
    EXPECT_TRUE(Contains(text, "Die erste Schraubenreihe"));
    EXPECT_FALSE(Contains(text, "Schraubenreihe 1 befindet"));
    int count = 3;  // last stiffener at 95 + 300 = 395, limit 374: all three rows above it
    Count_Bolt_Rows_above_Last_Stiffener(&count, p, 50, 2, q, 45, t_st, a_st, 22);
    EXPECT_EQ(count, 3);
    count = 3;  // one stiffener at 95: only the first row lies above 74
    Count_Bolt_Rows_above_Last_Stiffener(&count, p, 50, 1, q, 45, t_st, a_st, 22);
    EXPECT_EQ(count, 1);
    count = 1;
    Count_Bolt_Rows_above_Last_Stiffener(&count, p, 50, 1, q, 45, t_st, a_st, 22);
    EXPECT_EQ(count, 1);
}

// τ_Rd = 235/(√3·1.0) = 135.677 N/mm²; l_min = r + 0.5 F/(t τ) = 10 + 0.5·200 000/(10·135.677) = 83.70 mm.
TEST(MinLength, StiffenerCarryingShear) {
    PLATE_RECORD plate;
    Init_Plate_Record(&plate);
    plate.l = 100;
    EXPECT_EQ(Check_Min_Length(1, &plate, 10, 10, 200000, 235, 1.0, "st", nullptr, 0), 0);
    plate.l = 83.0;
    const std::string text = Print_List_Of(
        [&](FILE* oli) { EXPECT_EQ(Check_Min_Length(1, &plate, 10, 10, 200000, 235, 1.0, "st", oli, 2), 1); });
    EXPECT_TRUE(Contains(text, " = 83.7 mm"));
    EXPECT_EQ(Check_Min_Length(0, &plate, 0, 0, 200000, 235, 1.0, "", nullptr, 0), 1);
    double out[3];
    const double s[] = {10, 20};
    Cumulate_Positions(3, out, 5, s);
    EXPECT_DOUBLE_EQ(out[2], 35.0);
}

// Print of 6.2.6.2(1) for the slender web above (λ_p = 0.779 > 0.72, ρ = 0.954) and a stocky one
// (b_eff = d = 100, t = 12: λ_p = 0.932 √(2 350 000 / 30 240 000) = 0.260, ρ = 1).
TEST(BasicComponents, RhoOfWebBucklingPrint) {
    const WEB_BUCKLING slender = Calc_Rho_Web_Buckling(200, 200, 210000, 8, 235);
    const WEB_BUCKLING stocky = Calc_Rho_Web_Buckling(100, 100, 210000, 12, 235);
    struct Case {
        const WEB_BUCKLING* w;
        int level;
        const char* lambda;
        bool reduced, with_E;
    };
    const Case cases[] = {{&slender, 1, "0.779", true, false},
                          {&slender, 2, "0.779", true, true},
                          {&stocky, 1, "0.260", false, false},
                          {&stocky, 2, "0.260", false, true}};
    for (const Case& c : cases) {
        const std::string text = Print_List_Of([&](FILE* oli) { Print_Rho_Web_Buckling(*c.w, oli, c.level); });
        EXPECT_TRUE(Contains(text, "Plattenschlankheitsgrad λ╬\\p╬r = 0.932"_cp)) << text;
        EXPECT_TRUE(Contains(text, std::string(std::string_view("╬/1/2╬r = "_cp)) + c.lambda)) << text;
        EXPECT_EQ(Contains(text, "E = 210000 N/mm²"_cp), c.with_E) << text;
        EXPECT_EQ(Contains(text, "ρ = (λ╬\\p╬r-0.2) / λ╬\\p╬r╬/2╬r = 0.954"_cp), c.reduced) << text;
        EXPECT_EQ(Contains(text, "Abminderungsbeiwert für Stegbeulen ρ = 1\n"_cp), !c.reduced) << text;
    }
    // Level 0 or no file: nothing.
    EXPECT_FALSE(Contains(Print_List_Of([&](FILE* oli) { Print_Rho_Web_Buckling(slender, oli, 0); }),
                          "Plattenschlankheitsgrad"));
    Print_Rho_Web_Buckling(slender, nullptr, 2);
}

TEST(BasicComponents, TStubResistanceNotDeterminedLine) {
    const std::string text = Print_List_Of([](FILE* oli) { Write_TStub_Resistance_Not_Determined(oli); });
    EXPECT_TRUE(Contains(text, "Tragfähigkeit des äquivalenten T-Stummels nicht ermittelbar !"_cp)) << text;
    EXPECT_EQ(Count(text, "nicht ermittelbar"), 1);
    Write_TStub_Resistance_Not_Determined(nullptr);  // no file: nothing, no crash
}

}  // namespace
