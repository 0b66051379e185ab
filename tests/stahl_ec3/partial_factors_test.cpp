// Partial-safety-factor set: national-annex source, record, print and data check.
#include "stahl_ec3/partial_factors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "nad/nad_ec3.h"
#include "nad/nad_ec9.h"
#include "printlist/oliwriter.h"
#include "tests/test_support.h"

namespace {

// Every test starts from the recommended values of the active set and leaves it as it found it.
class PartialFactors : public testing::Test {
protected:
    void SetUp() override {
        saved_ec3 = *Get_Active_NAD_EC3_Block();
        saved_ec9 = *Get_Active_NAD_EC9_Block();
        Init_NAD_EC3_Block(Get_Active_NAD_EC3_Block());
        Init_NAD_EC9_Block(Get_Active_NAD_EC9_Block());
    }
    void TearDown() override {
        *Get_Active_NAD_EC3_Block() = saved_ec3;
        *Get_Active_NAD_EC9_Block() = saved_ec9;
    }
    NAD_EC3_BLOCK saved_ec3{};
    NAD_EC9_BLOCK saved_ec9{};
};

PARTIAL_FACTOR_SET Standard_Set(int nad_part) {
    PARTIAL_FACTOR_SET s;
    Init_Partial_Factor_Set(&s);
    s.standard = 1;
    s.nad_part = nad_part;
    return s;
}

TEST_F(PartialFactors, RecommendedValuesFromTheEc3Block) {
    // Recommended values of EN 1993-1-1 6.1(1) NOTE 2B and EN 1993-1-8 Table 2.1.
    double block[9] = {};
    ASSERT_NE(Get_NAD_Partial_Factors(NAD_PART_EC3, block), nullptr);
    const double expected[9] = {1.0, 1.0, 1.25, 1.25, 1.0, 1.0, 1.0, 1.1, 1.1};
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(block[i], expected[i]) << i;
    EXPECT_EQ(Get_NAD_Partial_Factors(NAD_PART_EC3, nullptr), Get_Active_NAD_EC3_Block());

    PARTIAL_FACTOR_SET s = Standard_Set(NAD_PART_EC3);
    Take_Partial_Factors_from_NAD(&s);
    EXPECT_DOUBLE_EQ(s.gamma_M0, 1.0);
    EXPECT_DOUBLE_EQ(s.gamma_M1, 1.0);
    EXPECT_DOUBLE_EQ(s.gamma_M2, 1.25);
    EXPECT_DOUBLE_EQ(s.gamma_M3, 1.25);
    EXPECT_DOUBLE_EQ(s.gamma_M4, 1.0);
    EXPECT_DOUBLE_EQ(s.gamma_M5, 1.0);
    EXPECT_DOUBLE_EQ(s.gamma_M6_ser, 1.0);
    EXPECT_DOUBLE_EQ(s.gamma_M7, 1.1);
    EXPECT_DOUBLE_EQ(s.gamma_M3_ser, 1.1);
    EXPECT_DOUBLE_EQ(s.gamma_M_ser, 1.0);
    EXPECT_DOUBLE_EQ(s.gamma_M_fi, 1.0);
}

TEST_F(PartialFactors, GermanAnnexValues) {
    // DIN EN 1993-1-1/NA: gamma_M1 = 1.1.
    Init_NAD_EC3_Block_Germany(Get_Active_NAD_EC3_Block());
    EXPECT_EQ(Is_German_NAD(), 1);
    PARTIAL_FACTOR_SET s = Standard_Set(NAD_PART_EC3);
    Take_Partial_Factors_from_NAD(&s);
    EXPECT_DOUBLE_EQ(s.gamma_M0, 1.0);
    EXPECT_DOUBLE_EQ(s.gamma_M1, 1.1);
    EXPECT_DOUBLE_EQ(s.gamma_M2, 1.25);
    Init_NAD_EC3_Block(Get_Active_NAD_EC3_Block());
    EXPECT_EQ(Is_German_NAD(), 0);
}

TEST_F(PartialFactors, AluminiumSetTakesTheEc9Factors) {
    PARTIAL_FACTOR_SET s = Standard_Set(NAD_PART_EC9);
    s.gamma_M2 = 7.0;
    s.gamma_M7 = 8.0;
    Take_Partial_Factors_from_NAD(&s);
    EXPECT_DOUBLE_EQ(s.gamma_M0, 1.1);  // EN 1999-1-1 6.1.3: gamma_M1 = 1.10
    EXPECT_DOUBLE_EQ(s.gamma_M1, 1.1);
    EXPECT_DOUBLE_EQ(s.gamma_M2, 7.0);
    EXPECT_DOUBLE_EQ(s.gamma_M7, 8.0);
    EXPECT_DOUBLE_EQ(s.gamma_M_ser, 1.0);
    EXPECT_DOUBLE_EQ(s.gamma_M_fi, 1.0);
}

TEST_F(PartialFactors, OtherPartsZeroTheNineFactors) {
    PARTIAL_FACTOR_SET s = Standard_Set(5);
    s.gamma_M0 = s.gamma_M2 = s.gamma_M3_ser = 3.0;
    Take_Partial_Factors_from_NAD(&s);
    for (const double* v = &s.gamma_M0; v <= &s.gamma_M3_ser; ++v) EXPECT_EQ(*v, 0.0);
    double block[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(Get_NAD_Partial_Factors(5, block), nullptr);
    for (double v : block) EXPECT_EQ(v, 0.0);
}

TEST_F(PartialFactors, UserSetKeepsItsValues) {
    PARTIAL_FACTOR_SET s{};
    s.gamma_M2 = 1.5;
    Take_Partial_Factors_from_NAD(&s);
    EXPECT_DOUBLE_EQ(s.gamma_M2, 1.5);
    EXPECT_DOUBLE_EQ(s.gamma_M0, 0.0);
    Take_Partial_Factors_from_NAD(nullptr);
}

TEST_F(PartialFactors, CompareWithinOneHundredth) {
    PARTIAL_FACTOR_SET a = Standard_Set(0);
    Take_Partial_Factors_from_NAD(&a);
    PARTIAL_FACTOR_SET b;
    Copy_Partial_Factor_Set(&a, &b);
    b.nad_part = 2;  // not compared
    EXPECT_EQ(Compare_Partial_Factor_Set(&a, &b), 1);
    b.gamma_M2 += 0.005;
    EXPECT_EQ(Compare_Partial_Factor_Set(&a, &b), 1);
    b.gamma_M2 = a.gamma_M2 + 0.02;
    EXPECT_EQ(Compare_Partial_Factor_Set(&a, &b), 0);
    b = a;
    b.standard = 0;
    EXPECT_EQ(Compare_Partial_Factor_Set(&a, &b), 0);
    EXPECT_EQ(Compare_Partial_Factor_Set(&a, nullptr), 0);
    Copy_Partial_Factor_Set(nullptr, &b);
    EXPECT_EQ(b.standard, 0);
    EXPECT_EQ(b.gamma_M2, 0.0);
}

TEST_F(PartialFactors, RecordRoundTripAndOlderVersions) {
    PARTIAL_FACTOR_SET a{};
    a.standard = 0;
    a.gamma_M0 = 1.05;
    a.gamma_M1 = 1.1;
    a.gamma_M2 = 1.25;
    a.gamma_M3 = 1.3;
    a.gamma_M4 = 1.4;
    a.gamma_M5 = 1.5;
    a.gamma_M6_ser = 1.6;
    a.gamma_M7 = 1.7;
    a.gamma_M3_ser = 1.8;
    a.gamma_M_ser = 1.9;
    a.gamma_M_fi = 2.0;
    FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Partial_Factor_Set(f, &a), 0);
    std::rewind(f);
    char text[200] = {};
    ASSERT_NE(std::fgets(text, sizeof text, f), nullptr);
    EXPECT_STREQ(text, " 2\n");
    std::rewind(f);
    PARTIAL_FACTOR_SET b{};
    b.standard = 1;
    ASSERT_EQ(Read_Partial_Factor_Set(f, &b), 0);
    EXPECT_EQ(Compare_Partial_Factor_Set(&a, &b), 1);
    EXPECT_DOUBLE_EQ(b.gamma_M_fi, 2.0);
    std::fclose(f);

    // Version 1 has no fire factor: the set keeps its own.
    f = std::tmpfile();
    std::fputs(" 1\n 1\n 1.0 1.0 1.25 1.25 1.0 1.0 1.0 1.1 1.1 1.0\n", f);
    std::rewind(f);
    PARTIAL_FACTOR_SET c{};
    c.gamma_M_fi = 4.5;
    ASSERT_EQ(Read_Partial_Factor_Set(f, &c), 0);
    EXPECT_EQ(c.standard, 1);
    EXPECT_DOUBLE_EQ(c.gamma_M_ser, 1.0);
    EXPECT_DOUBLE_EQ(c.gamma_M_fi, 4.5);
    std::fclose(f);

    // Version 0 ends after the nine factors.
    f = std::tmpfile();
    std::fputs(" 0\n 0\n 1.0 1.0 1.25 1.25 1.0 1.0 1.0 1.1 1.1\n", f);
    std::rewind(f);
    c.gamma_M_ser = 3.0;
    ASSERT_EQ(Read_Partial_Factor_Set(f, &c), 0);
    EXPECT_DOUBLE_EQ(c.gamma_M_ser, 3.0);
    std::fclose(f);

    // A newer version and a short record are refused.
    f = std::tmpfile();
    std::fputs(" 3\n 1\n", f);
    std::rewind(f);
    EXPECT_EQ(Read_Partial_Factor_Set(f, &c), 1);
    std::fclose(f);
    f = std::tmpfile();
    std::fputs(" 2\n 1\n 1.0 1.0", f);
    std::rewind(f);
    EXPECT_EQ(Read_Partial_Factor_Set(f, &c), 1);
    std::fclose(f);
    EXPECT_EQ(Write_Partial_Factor_Set(nullptr, &a), 1);
    EXPECT_EQ(Read_Partial_Factor_Set(nullptr, &a), 1);
}

TEST_F(PartialFactors, PrintChoosesLinesByFlags) {
    PARTIAL_FACTOR_SET s = Standard_Set(0);
    Take_Partial_Factors_from_NAD(&s);
    const std::string only = Print_List_Of([&](FILE* oli) { Print_Partial_Factor_Set(&s, oli, 0x20); });
    EXPECT_NE(
        only.find("Beanspruchbarkeit von Schrauben, Schweißnähten, Blechen auf Lochleibung γ╬\\M2╬r = 1.25"_cp.str()),
        std::string::npos);
    EXPECT_NE(only.find("Lochleibungsbeanspruchbarkeit von Injektionsschrauben γ╬\\M4╬r = 1.00"_cp.str()),
              std::string::npos);
    EXPECT_EQ(only.find("M0"), std::string::npos);
    EXPECT_EQ(only.find("M7"), std::string::npos);

    const std::string all = Print_List_Of([&](FILE* oli) { Print_Partial_Factor_Set(&s, oli, 0); });
    for (const char* key : {"M0", "M1", "M2", "M3", "M3,ser", "M4", "M6,ser", "M7", "M,ser", "M,fi"})
        EXPECT_NE(all.find(std::string("╬\\"_cp.str()) + key + "╬r = "_cp.str()), std::string::npos) << key;
    EXPECT_EQ(all.find("Hohlprofilverbindungen"), std::string::npos);
    EXPECT_EQ(all.find("unabhängig"_cp.str()), std::string::npos);

    s.standard = 0;
    const std::string user = Print_List_Of([&](FILE* oli) { Print_Partial_Factor_Set(&s, oli, 0x1000); });
    EXPECT_NE(user.find("╬SSicherheitsbeiwerte unabhängig von den Vorgaben des Eurocodes"_cp.str()), std::string::npos);
    EXPECT_NE(user.find("Hohlprofilverbindungen γ╬\\M5╬r = 1.00"_cp.str()), std::string::npos);
}

TEST_F(PartialFactors, DataCheckRejectsFactorsNotAboveZero) {
    PARTIAL_FACTOR_SET s = Standard_Set(0);
    Take_Partial_Factors_from_NAD(&s);
    EXPECT_EQ(Check_Partial_Factor_Set(&s, 0, nullptr, 0, nullptr), 0);
    s.gamma_M2 = 0.0;
    EXPECT_EQ(Check_Partial_Factor_Set(&s, 0, nullptr, 0, nullptr), 1);
    EXPECT_EQ(Check_Partial_Factor_Set(&s, PF_MASK_M1, nullptr, 0, nullptr), 0);  // gamma_M2 not chosen
    const std::string text = Print_List_Of([&](FILE* oli) { Check_Partial_Factor_Set(&s, 0x20, oli, 0, "Blech: "); });
    EXPECT_NE(text.find("Blech: Teilsicherheitsbeiwert γ╬\\M2╬r = 0.00 ≤ 0"_cp.str()), std::string::npos);
    s.gamma_M2 = 1.25;
    s.gamma_M7 = -1.1;
    EXPECT_EQ(Check_Partial_Factor_Set(&s, PF_MASK_M7, nullptr, 0, nullptr), 1);
}

}  // namespace
