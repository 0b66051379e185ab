// Material record: steel table, grade families, data check, record and print.
#include "stahl_ec3/material_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/textbytes.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/partial_factors.h"
#include "vemoextr/alguete.h"
#include "tests/test_support.h"

namespace {

// The national-annex block the check is given: a national set with the German rules, or the
// recommended values of the Eurocode.
struct GermanAnnex {
    NAD_EC3_BLOCK block;
    GermanAnnex() {
        Init_NAD_EC3_Block(&block);
        block.base_type = 1;
    }
};
struct RecommendedAnnex {
    NAD_EC3_BLOCK block;
    RecommendedAnnex() { Init_NAD_EC3_Block(&block); }
};

MATERIAL_RECORD Steel(int kind, int grade) {
    MATERIAL_RECORD m;
    Init_Material_Record(&m);
    m.kind = kind;
    m.grade = grade;
    return m;
}

struct GradeRow {
    const char* name;
    double fy40, fu40, fy80, fu80, beta_w;
};
// EN 1993-1-1 Table 3.1 as the table keeps it; beta_w EN 1993-1-8 Table 4.1.
const GradeRow kTable[EC3_STEEL_GRADE_COUNT] = {
    {"S235", 235, 360, 215, 360, 0.8},          {"S275", 275, 430, 255, 410, 0.85},
    {"S355", 355, 490, 335, 470, 0.9},          {"S450", 440, 550, 410, 550, 1.0},
    {"S275 N/NL", 275, 390, 255, 370, 0.85},    {"S355 N/NL", 355, 490, 335, 470, 0.9},
    {"S420 N/NL", 420, 520, 390, 520, 1.0},     {"S460 N/NL", 460, 540, 430, 540, 1.0},
    {"S275 M/ML", 275, 370, 255, 360, 0.85},    {"S355 M/ML", 355, 470, 335, 450, 0.9},
    {"S420 M/ML", 420, 520, 390, 500, 1.0},     {"S460 M/ML", 460, 540, 430, 530, 1.0},
    {"S235 W", 235, 360, 215, 340, 0.8},        {"S355 W", 355, 490, 335, 490, 0.9},
    {"S460 Q/QL/QL1", 460, 570, 440, 550, 1.0}, {"S235 H", 235, 360, 215, 340, 0.8},
    {"S275 H", 275, 430, 255, 410, 0.85},       {"S355 H", 355, 510, 335, 490, 0.9},
    {"S275 NH/NLH", 275, 390, 255, 370, 0.85},  {"S355 NH/NLH", 355, 490, 335, 470, 0.9},
    {"S420 NH/NLH", 420, 540, 390, 520, 1.0},   {"S460 NH/NLH", 460, 560, 430, 550, 1.0},
    {"S275 MH/MLH", 275, 360, 0, 0, 0.85},      {"S355 MH/MLH", 355, 470, 0, 0, 0.9},
    {"S420 MH/MLH", 420, 500, 0, 0, 1.0},       {"S460 MH/MLH", 460, 530, 0, 0, 1.0},
};

TEST(MaterialTable, RowsAsTheTableGivesThem) {
    for (int g = 0; g < EC3_STEEL_GRADE_COUNT; ++g) {
        SCOPED_TRACE(g);
        const EC3_STEEL_GRADE_ROW& r = EC3_STEEL_GRADE_TABLE[g];
        EXPECT_STREQ(Get_EC3_Grade_Name(0, g), kTable[g].name);
        EXPECT_EQ(std::strlen(r.name), 15u);
        EXPECT_DOUBLE_EQ(r.fy_40, kTable[g].fy40);
        EXPECT_DOUBLE_EQ(r.fu_40, kTable[g].fu40);
        EXPECT_DOUBLE_EQ(r.fy_80, kTable[g].fy80);
        EXPECT_DOUBLE_EQ(r.fu_80, kTable[g].fu80);
        EXPECT_DOUBLE_EQ(r.beta_w, kTable[g].beta_w);
    }
    EXPECT_STREQ(Get_EC3_Grade_Name(1, 2), "");
    EXPECT_STREQ(Get_EC3_Grade_Name(0, 26), "");
    EXPECT_STREQ(Get_EC3_Grade_Name(0, -1), "");
}

TEST(MaterialTable, NameRingHoldsTenNames) {
    const char* first = Get_EC3_Grade_Name(0, 0);
    for (int i = 1; i < 10; ++i) Get_EC3_Grade_Name(0, 1);
    EXPECT_STREQ(first, "S235");
    Get_EC3_Grade_Name(0, 2);  // the eleventh call takes the first buffer again
    EXPECT_STREQ(first, "S355");
}

TEST(MaterialTable, FamiliesAndLibraryRows) {
    const int s235[] = {0, 12, 15}, s275[] = {1, 4, 8, 16, 18, 22}, s355[] = {2, 5, 9, 13, 17, 19, 23},
              s420[] = {6, 10, 20, 24}, s460[] = {3, 7, 11, 14, 21, 25};
    int count = 0;
    for (int g = -2; g < 30; ++g) {
        const int families =
            Is_S235_Grade(g) + Is_S275_Grade(g) + Is_S355_Grade(g) + Is_S420_Grade(g) + Is_S450_S460_Grade(g);
        EXPECT_EQ(families, g >= 0 && g <= 25 ? 1 : 0) << g;
        count += families;
    }
    EXPECT_EQ(count, 26);
    for (int g : s235) EXPECT_EQ(Is_S235_Grade(g), 1);
    for (int g : s275) EXPECT_EQ(Is_S275_Grade(g), 1);
    for (int g : s355) EXPECT_EQ(Is_S355_Grade(g), 1);
    for (int g : s420) EXPECT_EQ(Is_S420_Grade(g), 1);
    for (int g : s460) EXPECT_EQ(Is_S450_S460_Grade(g), 1);
    for (int g = 0; g < 30; ++g) EXPECT_EQ(Is_Weathering_Steel_Grade(g), g == 12 || g == 13 ? 1 : 0);

    const int rows[26] = {5, 6, 7, 32, 8, 10, 33, 12, 9, 11, 34, 13, 5, 7, 12, 5, 6, 7, 6, 7, 33, 12, 6, 7, 33, 12};
    for (int g = 0; g < 26; ++g) EXPECT_EQ(Get_Steel_Grade_Number(g), rows[g]) << g;
    EXPECT_EQ(Get_Steel_Grade_Number(26), -1);
    EXPECT_EQ(Get_Steel_Grade_Number(-1), -1);
    for (int g = 0; g < 12; ++g) EXPECT_EQ(Get_Grade_Index_of_Number(rows[g]), g);
    EXPECT_EQ(Get_Grade_Index_of_Number(0), -1);
    EXPECT_EQ(Get_Grade_Index_of_Number(14), -1);
    EXPECT_EQ(Get_Table_Grade_Value(0, 25, 7.0), 150.0);
    EXPECT_EQ(Get_Table_Grade_Value(1, 2, 7.0), 7.0);
    EXPECT_EQ(Get_Table_Grade_Value(0, 26, 7.0), 7.0);
}

TEST(MaterialTable, DinNameCache) {
    EXPECT_STREQ(Get_DIN_Grade_Cache_Name(0), "");
    Fill_DIN_Grade_Name_Cache();
    const char* expected[DIN_GRADE_NAME_COUNT] = {"S235 (St37)", "S275 (St44)", "S355 (St52)", "---",
                                                  "S275 N/NL",   "S355 N/NL",   "S460 N/NL",   "---",
                                                  "S275 M/ML",   "S355 M/ML",   "S460 M/ML"};
    for (int i = 0; i < DIN_GRADE_NAME_COUNT; ++i) EXPECT_STREQ(Get_DIN_Grade_Cache_Name(i), expected[i]);
    EXPECT_STREQ(Get_DIN_Grade_Cache_Name(11), "");
}

TEST(MaterialRecord, InitAndDefaults) {
    MATERIAL_RECORD m;
    std::memset(&m, 0x55, sizeof m);
    ASSERT_EQ(Init_Material_Record(&m), 1);
    EXPECT_EQ(std::string(m.name), std::string(25, ' '));
    EXPECT_DOUBLE_EQ(m.E, 210000.0);
    EXPECT_DOUBLE_EQ(m.beta_w, 0.8);
    EXPECT_DOUBLE_EQ(m.G, 80769.23076923077);
    EXPECT_DOUBLE_EQ(m.alpha_T, 1.2);
    EXPECT_EQ(m.fy, 0.0);
    RecommendedAnnex annex;
    ASSERT_NE(Set_Material_Defaults(&m), 0);
    EXPECT_DOUBLE_EQ(m.fy, 235.0);
    EXPECT_DOUBLE_EQ(m.fu, 360.0);
    EXPECT_DOUBLE_EQ(m.fy_80, 215.0);
    EXPECT_DOUBLE_EQ(m.fy_over_80, 215.0);
    EXPECT_DOUBLE_EQ(m.G, 210000.0 / 2.6);
    EXPECT_EQ(Init_Material_Record(nullptr), 0);
}

struct ThicknessCase {
    int grade;
    double t, fy, fu;
};

TEST(MaterialRecord, TableSteelByThickness) {
    RecommendedAnnex annex;
    const ThicknessCase cases[] = {
        {2, 10, 355, 490},  {2, 40, 355, 490},    {2, 40.0005, 355, 490}, {2, 40.5, 335, 470},
        {2, 80, 335, 470},  {2, 80.05, 335, 470}, {2, 100, 335, 470},     {0, 50, 215, 360},
        {22, 30, 275, 360}, {22, 50, 0, 0},       {25, 60, 0, 0},
    };
    for (const ThicknessCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grade << " t=" << c.t);
        MATERIAL_RECORD m = Steel(MATERIAL_KIND_EC3, c.grade);
        EXPECT_EQ(Check_Material_Data(&m, c.t, nullptr, 0, nullptr, &annex.block), 0);
        EXPECT_DOUBLE_EQ(m.fy, c.fy);
        EXPECT_DOUBLE_EQ(m.fu, c.fu);
        EXPECT_DOUBLE_EQ(m.E, 210000.0);
        EXPECT_DOUBLE_EQ(m.nu, 0.3);
        EXPECT_DOUBLE_EQ(m.G, 210000.0 * 0.3846153846153846);
        EXPECT_EQ(m.rule_grade, c.grade);
    }
    MATERIAL_RECORD m = Steel(MATERIAL_KIND_EC3, -3);
    EXPECT_EQ(Check_Material_Data(&m, 10, nullptr, 0, nullptr, &annex.block), 1);
    EXPECT_EQ(m.grade, 0);
    EXPECT_DOUBLE_EQ(m.fy, 235.0);
}

TEST(MaterialRecord, UserValuesByThickness) {
    MATERIAL_RECORD m = Steel(MATERIAL_KIND_EC3, 2);
    m.user_values = 1;
    m.fy_40 = 355, m.fu_40 = 490, m.fy_80 = 335, m.fu_80 = 470, m.fy_over_80 = 315, m.fu_over_80 = 450;
    EXPECT_EQ(Check_Material_Data(&m, 100, nullptr, 0, nullptr), 0);  // kind 0 keeps t = 100
    EXPECT_DOUBLE_EQ(m.fy, 315.0);
    EXPECT_EQ(Check_Material_Data(&m, 80.05, nullptr, 0, nullptr), 0);  // limited to 80 mm
    EXPECT_DOUBLE_EQ(m.fy, 335.0);
    m.kind = MATERIAL_KIND_DIN;
    EXPECT_EQ(Check_Material_Data(&m, 100, nullptr, 0, nullptr), 0);  // other kinds stop at 80 mm
    EXPECT_DOUBLE_EQ(m.fy, 335.0);
}

TEST(MaterialRecord, TensileStrengthToleranceOfUserValues) {
    MATERIAL_RECORD m = Steel(MATERIAL_KIND_EC3, 0);
    m.user_values = 1;
    m.fy_40 = 300;
    m.fu_40 = 300 - 0.0005;
    EXPECT_EQ(Check_Material_Data(&m, 10, nullptr, 0, nullptr), 0);
    EXPECT_DOUBLE_EQ(m.fu, 300.0);
    m.fu_40 = 300 - 0.002;
    const std::string text =
        Print_List_Of([&](FILE* oli) { EXPECT_EQ(Check_Material_Data(&m, 10, oli, 0, "Blech 1: "), 1); });
    EXPECT_TRUE(Contains(text, "Blech 1: Zugfestigkeit f╬\\u╬r = 300.0 N/mm² < Streckgrenze f╬\\y╬r = 300.0 N/mm²"_cp));
    m.fu_40 = 400;
    m.fy_40 = 0.5;
    EXPECT_EQ(Check_Material_Data(&m, 10, nullptr, 0, nullptr), 1);
    m.fy_40 = 300;
    m.E = 0.5;
    EXPECT_EQ(Check_Material_Data(&m, 10, nullptr, 0, nullptr), 1);
}

TEST(MaterialRecord, BetaWNotAboveZeroIsAnError) {
    MATERIAL_RECORD m = Steel(MATERIAL_KIND_EC3, 26);  // stainless steel keeps its own values
    m.fy_40 = 220, m.fu_40 = 520, m.fy = 220, m.fu = 520;
    EXPECT_EQ(Check_Material_Data(&m, 10, nullptr, 0, nullptr), 0);
    m.beta_w = 0.0;
    const std::string text =
        Print_List_Of([&](FILE* oli) { EXPECT_EQ(Check_Material_Data(&m, 10, oli, 0, nullptr), 1); });
    EXPECT_TRUE(Contains(text, "Korrelationsbeiwert β╬\\w╬r = 0.00 ≤ 0"_cp));
    m.user_values = 1;
    m.beta_w = -0.8;
    EXPECT_EQ(Check_Material_Data(&m, 10, nullptr, 0, nullptr), 1);
    m.beta_w = 0.8;
    EXPECT_EQ(Check_Material_Data(&m, 10, nullptr, 0, nullptr), 0);
}

TEST(MaterialRecord, AlloyWithUserValues) {
    MATERIAL_RECORD m = Steel(MATERIAL_KIND_ALU, 0);
    m.user_values = 1;
    m.fy_40 = 200;
    m.fu_40 = 199.5;
    EXPECT_EQ(Check_Material_Data(&m, 10, nullptr, 0, nullptr), 0);
    EXPECT_DOUBLE_EQ(m.fu, 200.0);
    m.fu_40 = 198.5;
    EXPECT_EQ(Check_Material_Data(&m, 10, nullptr, 0, nullptr), 1);
}

// A modulus below 1 N/mm² given by the user is an error for steel and for alloy alike, named
// after the strengths' checks and before the weld factor's; a table material takes its own.
TEST(MaterialRecord, UserModulusBelowOneIsAnError) {
    for (int kind : {MATERIAL_KIND_EC3, MATERIAL_KIND_ALU}) {
        MATERIAL_RECORD m = Steel(kind, 0);
        m.user_values = 1;
        m.fy_40 = 200;
        m.fu_40 = 150;
        m.E = 0.5;
        if (kind == MATERIAL_KIND_EC3) m.beta_w = 0.0;
        const std::string text =
            Print_List_Of([&](FILE* oli) { EXPECT_EQ(Check_Material_Data(&m, 10, oli, 0, "Blech 1: "), 1); });
        const std::size_t strength = text.find("Blech 1: Zugfestigkeit"),
                          modulus = text.find("Blech 1: E-Modul E = 0.5 N/mm² < 1.0 N/mm²"_cp);
        ASSERT_NE(strength, std::string::npos) << kind << text;
        ASSERT_NE(modulus, std::string::npos) << kind << text;
        EXPECT_LT(strength, modulus) << kind;
        if (kind == MATERIAL_KIND_EC3) {
            EXPECT_LT(modulus, text.find("Blech 1: Korrelationsbeiwert")) << text;
        }
        m.E = 210000.0;
        m.fu_40 = 360;
        m.beta_w = 0.8;
        EXPECT_EQ(Check_Material_Data(&m, 10, nullptr, 0, nullptr), 0) << kind;
    }
    MATERIAL_RECORD table = Steel(MATERIAL_KIND_EC3, 0);
    table.E = 0.5;
    EXPECT_EQ(Check_Material_Data(&table, 10, nullptr, 0, nullptr), 0);
    EXPECT_DOUBLE_EQ(table.E, 210000.0);
}

TEST(MaterialRecord, AlloyFromTheTable) {
    MATERIAL_RECORD m = Steel(MATERIAL_KIND_ALU, 34);  // "5083 H14"
    EXPECT_EQ(Check_Material_Data(&m, 10, nullptr, 0, nullptr), 0);
    EXPECT_DOUBLE_EQ(m.fy, 280.0);
    EXPECT_DOUBLE_EQ(m.fy_over_80, 280.0);
    EXPECT_DOUBLE_EQ(m.fu, 340.0);
    EXPECT_DOUBLE_EQ(m.E, 70000.0);
    EXPECT_DOUBLE_EQ(m.G, 70000.0 / 2.6);
    EXPECT_DOUBLE_EQ(m.beta_w, 0.0);
    EXPECT_DOUBLE_EQ(m.alpha_T, 2.3);
}

TEST(MaterialRecord, GermanAnnexWeldFactors) {
    {
        GermanAnnex annex;
        MATERIAL_RECORD a = Steel(MATERIAL_KIND_EC3, 6), b = Steel(MATERIAL_KIND_EC3, 11);
        Check_Material_Data(&a, 10, nullptr, 0, nullptr, &annex.block);
        Check_Material_Data(&b, 10, nullptr, 0, nullptr, &annex.block);
        EXPECT_DOUBLE_EQ(a.beta_w, 0.88);
        EXPECT_DOUBLE_EQ(b.beta_w, 0.85);
    }
    RecommendedAnnex annex;
    MATERIAL_RECORD a = Steel(MATERIAL_KIND_EC3, 6), b = Steel(MATERIAL_KIND_EC3, 11);
    Check_Material_Data(&a, 10, nullptr, 0, nullptr, &annex.block);
    Check_Material_Data(&b, 10, nullptr, 0, nullptr, &annex.block);
    EXPECT_DOUBLE_EQ(a.beta_w, 1.0);
    EXPECT_DOUBLE_EQ(b.beta_w, 1.0);
}

TEST(MaterialRecord, DinGradesFromTheSteelGradeLibrary) {
    MATERIAL_RECORD m = Steel(MATERIAL_KIND_DIN, 3);  // S450 is taken as S355
    EXPECT_EQ(Check_Material_Data(&m, 10, nullptr, 0, nullptr), 0);
    EXPECT_EQ(m.grade, 2);
    EXPECT_EQ(m.rule_grade, 2);
    EXPECT_DOUBLE_EQ(m.fy, 360.0);
    EXPECT_DOUBLE_EQ(m.fy_40, 360.0);
    EXPECT_DOUBLE_EQ(m.fy_80, 335.0);
    EXPECT_DOUBLE_EQ(m.fy_over_80, 335.0);
    EXPECT_DOUBLE_EQ(m.fu, 490.0);
    EXPECT_DOUBLE_EQ(m.beta_w, 0.8);
    m = Steel(MATERIAL_KIND_DIN, 0);
    Check_Material_Data(&m, 50, nullptr, 0, nullptr);
    EXPECT_DOUBLE_EQ(m.fy, 215.0);
    EXPECT_DOUBLE_EQ(m.fy_40, 240.0);
    EXPECT_DOUBLE_EQ(m.beta_w, 0.95);
    m = Steel(MATERIAL_KIND_DIN, 11);  // S460 M/ML is taken as S420 M/ML (library row 34)
    Check_Material_Data(&m, 10, nullptr, 0, nullptr);
    EXPECT_EQ(m.grade, 10);
    EXPECT_DOUBLE_EQ(m.fy, 420.0);
    EXPECT_DOUBLE_EQ(m.fu, 520.0);
}

TEST(MaterialRecord, CopyForThicknessAndCompare) {
    MATERIAL_RECORD a = Steel(MATERIAL_KIND_EC3, 2);
    Check_Material_Data(&a, 10, nullptr, 0, nullptr);
    MATERIAL_RECORD b;
    ASSERT_EQ(Copy_Material_for_Thickness(&a, &b, 60), 1);
    EXPECT_DOUBLE_EQ(b.fy, 335.0);
    EXPECT_EQ(Compare_Material_Record(&a, &b), 0);
    ASSERT_EQ(Copy_Material_for_Thickness(&a, &b, 40.0005), 1);
    EXPECT_DOUBLE_EQ(b.fy, 355.0);
    EXPECT_EQ(Compare_Material_Record(&a, &b), 1);
    b.E = 1;  // E only counts with user values
    EXPECT_EQ(Compare_Material_Record(&a, &b), 1);
    b.user_values = 1;
    EXPECT_EQ(Compare_Material_Record(&a, &b), 0);
    EXPECT_EQ(Copy_Material_Record(nullptr, &b), 0);
    EXPECT_DOUBLE_EQ(b.E, 210000.0);
    EXPECT_EQ(Compare_Material_Record(&a, nullptr), 0);
}

std::string Written(const MATERIAL_RECORD& m) {
    FILE* f = std::tmpfile();
    EXPECT_EQ(Write_Material_Record(f, &m), 0);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

int Read_From(const std::string& text, MATERIAL_RECORD* m) {
    FILE* f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    const int r = Read_Material_Record(f, m);
    std::fclose(f);
    return r;
}

TEST(MaterialRecord, RecordRoundTrip) {
    MATERIAL_RECORD a = Steel(MATERIAL_KIND_EC3, 26);
    a.user_values = 1;
    a.fy_40 = 230, a.fu_40 = 540, a.fy_80 = 220, a.fu_80 = 530, a.fy_over_80 = 210, a.fu_over_80 = 520;
    std::snprintf(a.name, sizeof a.name, "1.4301 Blech");
    Check_Material_Data(&a, 10, nullptr, 0, nullptr);
    const std::string text = Written(a);
    EXPECT_EQ(text,
              " 2\n 26 1 0.000000 0.000000 0.800000 210000.000000 0.300000 80769.230769 1.200000 230.000000 "
              "540.000000 220.000000 530.000000 210.000000 520.000000\n 1.4301~Blech~~~~~~~~~~~~~\n");
    MATERIAL_RECORD b;
    Init_Material_Record(&b);
    ASSERT_EQ(Read_From(text, &b), 0);
    EXPECT_EQ(Compare_Material_Record(&a, &b), 1);
    EXPECT_EQ(std::string(b.name), std::string("1.4301 Blech") + std::string(13, ' '));
    EXPECT_DOUBLE_EQ(b.fu_over_80, 520.0);
}

TEST(MaterialRecord, EmptyNameIsWrittenAsTildes) {
    MATERIAL_RECORD a = Steel(MATERIAL_KIND_EC3, 1);
    a.name[0] = '\0';  // not padded: the writer pads, so the word is never missing
    const std::string text = Written(a);
    EXPECT_NE(text.find(" " + std::string(25, '~') + "\n"), std::string::npos);
    MATERIAL_RECORD b;
    Init_Material_Record(&b);
    ASSERT_EQ(Read_From(text, &b), 0);
    EXPECT_EQ(std::string(b.name), std::string(25, ' '));
    EXPECT_EQ(b.grade, 1);
    EXPECT_DOUBLE_EQ(b.fy, 275.0);
}

TEST(MaterialRecord, LongNameIsReadIntoItsField) {
    MATERIAL_RECORD b;
    Init_Material_Record(&b);
    const std::string long_name(200, 'X');
    ASSERT_EQ(Read_From(" 2\n 0 0 0 0 0.8 210000 0.3 80769 1.2 235 360 215 360 215 360\n " + long_name + "\n", &b), 0);
    EXPECT_EQ(std::strlen(b.name), 25u);
    EXPECT_EQ(std::string(b.name), std::string(25, 'X'));
}

TEST(MaterialRecord, VersionZeroRecord) {
    MATERIAL_RECORD b = Steel(MATERIAL_KIND_EC3, 0);
    ASSERT_EQ(Read_From(" 0\n 26 1 235 360 0.8 210000 0.3 80769 1.2\n", &b), 0);
    EXPECT_DOUBLE_EQ(b.fy_40, 235.0);
    EXPECT_DOUBLE_EQ(b.fy_80, 235.0);
    EXPECT_DOUBLE_EQ(b.fy_over_80, 235.0);
    EXPECT_DOUBLE_EQ(b.fu_40, 360.0);
    EXPECT_DOUBLE_EQ(b.fu_80, 360.0);
    EXPECT_DOUBLE_EQ(b.fu_over_80, 360.0);
    EXPECT_EQ(Read_From(" 3\n 0 0 0 0 0.8 210000 0.3 80769 1.2\n", &b), 1);
    EXPECT_EQ(Read_From(" 2\n 0 0 0 0 0.8 210000 0.3\n", &b), 1);
    EXPECT_EQ(Read_From(" 2\n 0 0 0 0 0.8 210000 0.3 80769 1.2 235 360 215 360 215 360\n", &b), 1);
}

TEST(MaterialRecord, PrintOfTableSteel) {
    MATERIAL_RECORD m = Steel(MATERIAL_KIND_EC3, 2);
    Check_Material_Data(&m, 10, nullptr, 0, nullptr);
    const std::string short_form = Print_List_Of([&](FILE* oli) { Print_Material_Input(&m, oli, 6, 0, "1"); });
    EXPECT_TRUE(Contains(short_form, "Stahlgüte S355\n"_cp));
    EXPECT_FALSE(Contains(short_form, "Streckgrenze"));
    std::snprintf(m.name, sizeof m.name, "Knotenblech");
    const std::string long_form = Print_List_Of([&](FILE* oli) { Print_Material_Input(&m, oli, 0x86, 1, "1"); });
    EXPECT_TRUE(Contains(long_form, "Stahlgüte S355  (Knotenblech), Rechenparameter:\n"_cp));
    EXPECT_TRUE(Contains(long_form, "char. Streckgrenze f╬\\y1╬r = 355.0 N/mm²\n"_cp));
    EXPECT_TRUE(Contains(long_form, "char. Zugfestigkeit f╬\\u1╬r = 490.0 N/mm²\n"_cp));
    EXPECT_TRUE(Contains(long_form, "Korrelationsbeiwert für Kehlnähte β╬\\w1╬r = 0.90\n"_cp));
    EXPECT_TRUE(Contains(long_form, "Elastizitätsmodul E╬\\1╬r = 210000.0 N/mm²\n"_cp));
    EXPECT_TRUE(Contains(long_form, "Temperaturausdehnungskoeffizient α╬\\T1╬r = 1.20╬/.╬r10╬/-5╬r 1/K\n"_cp));

    const std::string values = Print_List_Of([&](FILE* oli) { Print_Material_Thickness_Values(&m, oli, 0, 1, ""); });
    EXPECT_TRUE(Contains(values,
                         "char. Streckgrenze f╬\\y,t¾40mm╬r = 355.0 N/mm²,  f╬\\y,t¾80mm╬r = 335.0 N/mm²,  "
                         "f╬\\y,t>80mm╬r = 335.0 N/mm²\n"_cp));
    EXPECT_TRUE(Contains(values, "f╬\\u,t>80mm╬r = 470.0 N/mm²\n"_cp));
}

TEST(MaterialRecord, PrintOfUserValuesAndAlloy) {
    MATERIAL_RECORD m = Steel(MATERIAL_KIND_EC3, 26);
    m.user_values = 1;
    m.fy_40 = m.fy = 230;
    m.fu_40 = m.fu = 540;
    std::snprintf(m.name, sizeof m.name, "1.4301");
    const std::string text = Print_List_Of([&](FILE* oli) { Print_Material_Input(&m, oli, 0, 0, nullptr); });
    EXPECT_TRUE(Contains(text, "1.4301, Stahlparameter:\n"));
    EXPECT_TRUE(Contains(text, "char. Streckgrenze f╬\\y╬r = 230.0 N/mm²\n"_cp));

    MATERIAL_RECORD a = Steel(MATERIAL_KIND_ALU, 34);
    Check_Material_Data(&a, 10, nullptr, 0, nullptr);
    const std::string alloy = Print_List_Of([&](FILE* oli) { Print_Material_Input(&a, oli, 4, 1, ""); });
    EXPECT_TRUE(Contains(alloy, "Legierung 5083, H14, Rechenparameter:\n"));
    EXPECT_TRUE(Contains(alloy, "char. Wert der 0,2%-Dehngrenze f╬\\o╬r = 280.0 N/mm²\n"_cp));
    EXPECT_TRUE(Contains(alloy, "Elastizitätsmodul E╬\\╬r = 70000.0 N/mm²\n"_cp));
}

}  // namespace
