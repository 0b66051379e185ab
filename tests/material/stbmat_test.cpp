// Reinforced-concrete material tables: law values against EN 1992-1-1 Table 3.1 and the
// DIN 1045-1 formulas, the grade rows, names, and names that are no grade.
#include "material/stbmat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/textbytes.h"

namespace {

// The code is the first argument of the law functions and picks their rule set. The bare 4 passed
// to Get_Steel_ftk further down is a steel index (B500B), not kEn.
constexpr int kDin = 1, kEn = 4, kOld = 0;
// Grade index and f_ck travel as separate arguments, so each call has to pair them correctly: 9
// with 30, 13 with 50, 16 with 70.
constexpr int kC30 = 9;  // C30/37

TEST(Stbmat, DinC30LawValues) {
    // DIN 1045-1 Table 9: eps_c2 = -2.0, eps_c2u = -3.5 per mille, n = 2;
    // E_cm = alpha_i 9500 (f_ck + 8)^(1/3) = (0.8 + 38/440) * 9500 * 3.3620 = 28309 N/mm²;
    // f_ctm = 0.30 f_ck^(2/3) = 2.896 N/mm².
    double u = 0.0;
    // These functions take N/mm² and return strains in per mille, negative in compression; the
    // CONCRETE_GRADE records use kN/m² and plain strains. The peak strain is returned, the
    // ultimate strain comes through the pointer.
    EXPECT_DOUBLE_EQ(Get_Concrete_eps_c2(kDin, kC30, 30, 2200, &u), -2.0);
    EXPECT_DOUBLE_EQ(u, -3.5);
    EXPECT_DOUBLE_EQ(Get_Concrete_Exponent_n(kDin, kC30, 30), 2.0);
    const double E = (0.8 + 38.0 / 440.0) * 9500.0 * std::cbrt(38.0);
    EXPECT_NEAR(Get_Concrete_E_cm(kDin, kC30, 30, 2200, nullptr), E, 1e-9);
    // Checks the expectation itself against the hand value.
    EXPECT_NEAR(E, 28309.4, 0.1);
    // The value stays unrounded at 2.8965, whereas Calc_Concrete_fctm rounds to 2.9 N/mm².
    EXPECT_NEAR(Get_Concrete_fctm(kDin, kC30, 30, 2200, 0), 0.30 * std::pow(30.0, 2.0 / 3.0), 1e-12);
    EXPECT_DOUBLE_EQ(Get_Concrete_eps_c1(kDin, kC30, 30, 2200, &u), -2.3);
}

TEST(Stbmat, BondStrengthOfGoodConditions) {
    // EN 1992-1-1 8.4.2 (2): f_bd = 2.25 eta_1 eta_2 f_ctd with eta_1 = eta_2 = 1 and
    // f_ctd = alpha_ct f_ctk,0.05 / gamma_c = 1.0 * 0.7 f_ctm / 1.0 (the material value before the
    // partial factor), so f_bd = 1.575 f_ctm; C30/37: f_ctm = 0.30 * 30^(2/3) = 2.8965,
    // f_bd = 4.5619 N/mm².
    EXPECT_NEAR(Get_Concrete_Bond_Strength(kEn, kC30, 30, 2400, 0), 4.5619, 1e-4);
    EXPECT_NEAR(Get_Concrete_Bond_Strength(kDin, kC30, 30, 2200, 0), 1.575 * 0.30 * std::pow(30.0, 2.0 / 3.0), 1e-12);
}

TEST(Stbmat, EnTable31Values) {
    // EN 1992-1-1 Table 3.1, C30/37: E_cm = 22000 (f_cm/10)^0.3 = 32837 (table: 33 GPa),
    // eps_c1 = 0.7 f_cm^0.31 = 2.16 per mille, eps_cu1 = 3.5.
    double u = 0.0;
    EXPECT_NEAR(Get_Concrete_E_cm(kEn, kC30, 30, 2200, nullptr), 22000.0 * std::pow(3.8, 0.3), 1e-9);
    EXPECT_NEAR(Get_Concrete_eps_c1(kEn, kC30, 30, 2200, &u), -0.7 * std::pow(38.0, 0.31), 1e-12);
    EXPECT_DOUBLE_EQ(u, -3.5);
    // Same call as above against the rounded table value: 0.7 * 38^0.31 = 2.1619, hence the wide
    // tolerance.
    EXPECT_NEAR(Get_Concrete_eps_c1(kEn, kC30, 30, 2200, &u), -2.16, 0.005);
    // f_ck = 70: eps_c2 = 2.0 + 0.085 (20)^0.53 = 2.416 (table 2.4), eps_cu2 = 2.6 + 35 (0.2)^4 =
    // 2.656 (table 2.7), n = 1.4 + 23.4 (0.2)^4 = 1.437 (table 1.44), eps_c3 = 1.75 + 0.01375 * 20.
    EXPECT_NEAR(Get_Concrete_eps_c2(kEn, 16, 70, 2200, &u), -(2.0 + 0.085 * std::pow(20.0, 0.53)), 1e-12);
    EXPECT_NEAR(u, -2.656, 1e-12);
    // 0.2 is (90 - 70) / 100, so n = 1.4 + 23.4 * 0.0016 = 1.43744.
    EXPECT_NEAR(Get_Concrete_Exponent_n(kEn, 16, 70), 1.43744, 1e-12);
    EXPECT_NEAR(Get_Concrete_eps_c3(kEn, 16, 70, 2200, &u), -2.025, 1e-12);
    EXPECT_NEAR(u, -2.656, 1e-12);
    // Up to C50/60 the parabola-rectangle corner strains are -2.0 and -3.5, n = 2.
    EXPECT_DOUBLE_EQ(Get_Concrete_eps_c2(kEn, 13, 50, 2200, &u), -2.0);
    // u still held -2.656 from the C70 calls, so this also shows that the pointer is written
    // again.
    EXPECT_DOUBLE_EQ(u, -3.5);
    EXPECT_DOUBLE_EQ(Get_Concrete_Exponent_n(kEn, 13, 50), 2.0);
    EXPECT_DOUBLE_EQ(Get_Concrete_eps_c3(kEn, 13, 50, 2200, &u), -1.75);
    // LC16/18 with rho 1800: f_lcm = 16 + 6 = 22 (EN 1992-1-1 Table 11.3.1 by interpolation),
    // f_lctm = 0.30 * 16^(2/3) * (0.4 + 0.6 * 1800/2200) = 1.697.
    EXPECT_DOUBLE_EQ(Get_Concrete_fcm(kEn, 16, 1800), 22.0);
    // 0.30 * 16^(2/3) = 1.9049, times the density factor 0.8909 gives 1.6971.
    EXPECT_NEAR(Get_Concrete_fctm(kEn, 6, 16, 1800, 0), 1.69708, 1e-5);
    // The old grades add 5 to the strength, the EN grades of normal weight add 8.
    EXPECT_DOUBLE_EQ(Get_Concrete_fcm(kOld, 25, 2200), 30.0);
    EXPECT_DOUBLE_EQ(Get_Concrete_fcm(kEn, 30, 2200), 38.0);
}

TEST(Stbmat, FreeGradesFindTheirRow) {
    double u = 0.0;
    // Rows are numbered apart from the grade indices: Ö-B15 is row 15 here but index 20 in the
    // name table.
    EXPECT_EQ(Find_Concrete_Grade_Row(11.3), 15);  // exact: Ö-B15
    EXPECT_EQ(Find_Concrete_Grade_Row(11.0), 0);   // below C12/15
    EXPECT_EQ(Find_Concrete_Grade_Row(120.0), RC_NO_GRADE_ROW);
    // With no row for 120 N/mm², the strains and the exponent fall back to -2.0, -3.5 and 2.
    EXPECT_DOUBLE_EQ(Get_Concrete_eps_c2(kDin, RC_FREE_CONCRETE, 120, 2200, &u), -2.0);
    EXPECT_DOUBLE_EQ(u, -3.5);
    EXPECT_DOUBLE_EQ(Get_Concrete_Exponent_n(kDin, RC_FREE_CONCRETE, 120), 2.0);
    // 62 lies between two rows and takes the higher one.
    EXPECT_DOUBLE_EQ(Get_Concrete_Exponent_n(kDin, RC_FREE_CONCRETE, 62), 1.8);  // C70/85 row
    EXPECT_EQ(Find_Old_Grade_Index(30), 2);
    EXPECT_EQ(Find_Old_Grade_Index(25), 1);
    // Unlike the row search, a strength of 70 still yields an index, 4.
    EXPECT_EQ(Find_Old_Grade_Index(70), 4);
}

TEST(Stbmat, PartialFactorsAndSmallValues) {
    EXPECT_DOUBLE_EQ(Get_Plain_Concrete_Gamma(0, 30, 1.5), 1.8);
    // Above C50/60 the factor is divided by 1.1 - 60/500 = 0.98, giving 1.837.
    EXPECT_DOUBLE_EQ(Get_Plain_Concrete_Gamma(0, 60, 1.5), 1.8 / 0.98);
    EXPECT_DOUBLE_EQ(Get_Plain_Concrete_Gamma(2, 30, 1.5), 1.8);
    EXPECT_DOUBLE_EQ(Get_Concrete_Law_Constant(0, 1), 2.6749687014126984);
    EXPECT_DOUBLE_EQ(Get_Concrete_Law_Constant(1, 1), 2.5);
    EXPECT_DOUBLE_EQ(Get_Concrete_Unit_Weight(0, 0, 2200), 25.0);
    EXPECT_DOUBLE_EQ(Get_Concrete_Unit_Weight(1, 1, 1800), 18.0);
    EXPECT_DOUBLE_EQ(Get_Austrian_Shear_Stress(22, 18.8), 0.24);
    EXPECT_DOUBLE_EQ(Get_Concrete_Alpha_i(kEn, 38), 1.0 / 1.05);
    // 1.05 * 33000 * 2.2 / 38000 = 2.006, so the lower bound 1.05 does not apply here. The 1000 in
    // the divisor offsets the strain in per mille.
    EXPECT_DOUBLE_EQ(Get_Concrete_Law_k(kEn, 38, 33000, -2.2), std::fmax(1.05, 1.05 * 33000 * 2.2 / 38000));
    double eps = 0.0;
    EXPECT_DOUBLE_EQ(Get_Steel_ftk(4, 500, &eps), 540.0);
    EXPECT_DOUBLE_EQ(eps, 50.0);
    EXPECT_DOUBLE_EQ(Get_Steel_Es(1), 210000.0);
    // Index 13 is the free steel; 14 lies past it and gives 0.
    EXPECT_DOUBLE_EQ(Get_Steel_Es(14), 0.0);
    EXPECT_EQ(Is_Steel_Ductility_B(8), 1);
    EXPECT_DOUBLE_EQ(Get_Concrete_Grade_Strength(1, 2), 28.0);
    EXPECT_DOUBLE_EQ(Get_Concrete_Grade_Strength(0, 2), 35.0);
}

TEST(Stbmat, NamesAndBadNames) {
    // Stored names carry a leading blank, and steel names also trailing ones; an index past the
    // free entry gives an empty string, not null.
    EXPECT_STREQ(Get_Concrete_Grade_Name(kC30), " C30/37");
    EXPECT_STREQ(Get_Concrete_Grade_Name(20), " Ö-B15"_cp);
    EXPECT_STREQ(Get_Concrete_Grade_Name(30), "frei");
    EXPECT_STREQ(Get_Concrete_Grade_Name(31), "");
    EXPECT_STREQ(Get_RC_Steel_Name(13, 1), "Biegebemessung");
    EXPECT_STREQ(Get_RC_Steel_Name(13, 0), "frei");
    EXPECT_STREQ(Get_RC_Steel_Name(4, 0), " B500B    ");
    EXPECT_EQ(Find_Concrete_Grade_by_Name("C30/37"), kC30);
    // The search ignores the blanks around a name, in the argument as in the table.
    EXPECT_EQ(Find_Concrete_Grade_by_Name(" LC16/18 "), 6);
    EXPECT_EQ(Find_Concrete_Grade_by_Name("B25"), 1);
    EXPECT_EQ(Find_RC_Steel_by_Name("B500B"), 4);
    EXPECT_EQ(Find_RC_Steel_by_Name("Gitterträger"_cp), 6);
    for (const char* bad : {"C31/38", "LC70/85", "C30", "", "   ", "B500C", "BSt 600"})
        EXPECT_EQ(Find_Concrete_Grade_by_Name(bad) + Find_RC_Steel_by_Name(bad), -2) << bad;
    EXPECT_EQ(Find_Concrete_Grade_by_Name(nullptr), -1);
    // All three forms are six characters wide, which keeps printed columns aligned.
    EXPECT_STREQ(Format_Law_Exponent(150), " Block");
    EXPECT_STREQ(Format_Law_Exponent(-1), "  --- ");
    EXPECT_STREQ(Format_Law_Exponent(2.0), "  2.00");
}

}  // namespace
