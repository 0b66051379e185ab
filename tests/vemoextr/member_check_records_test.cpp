// Member-check records: check selection by mode, section and option words; settings; grade
// operations by mode; TSV code-word accessors.
#include "vemoextr/member_check_records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "vemoextr/alguete.h"
#include "vemoextr/dwqb_tables.h"
#include "vemoextr/profil_catalogue.h"
#include "vemoextr/stguete.h"

namespace {

// Option word halves of one section: {Eurocode word, DIN 18800 word}.
struct Halves {
    int ec, din;
};

struct SelectionCase {
    const char* what;
    bool has_mode;
    std::uint32_t word0, word1;
    int section_code, profil_record, shape_kind;
    const char* name;
    Halves method, classification, stress, further;
    int tsv_code;
    int spatial;
    int expected;
};

SECTION_DIMENSIONS Dims(const SelectionCase& c) {
    SECTION_DIMENSIONS d{};
    d.method_word = Make_Member_Option_Word(c.method.ec, c.method.din);
    d.class_word = Make_Member_Option_Word(c.classification.ec, c.classification.din);
    d.stress_word = Make_Member_Option_Word(c.stress.ec, c.stress.din);
    d.further_word = Make_Member_Option_Word(c.further.ec, c.further.din);
    d.tsv_code = c.tsv_code;
    return d;
}

constexpr int kBuilt = 0x1000000;

// Expected words follow the selection rules step by step:
// method 1..5 -> 0x1, 0, 0x100000, 0x400000, 0x1000000; class -> 0x1000; stress bits -> 0x4, 0x8,
// 0x10; El. 747/749/750 -> 0x20/0x40/0x80 and then 0x31c; a dropped plastic method -> elastic set
// (0x10 EN 1993, 0x3fc DIN 18800 and EN 1999), a kept one clears it; buckling only for EN 1993.
const SelectionCase kSelectionCases[] = {
    {"null mode reads the DIN halves, no buckling",
     false,
     0,
     0,
     0,
     5,
     0,
     "    IPE 200",
     {3, 2},
     {0, 0},
     {0, 7},
     {0x700, 0x300},
     0,
     0,
     0x1c},
    {"EN 1993 reads the high halves", true, 1, 0, 0, 5, 0, "    IPE 200", {2, 3}, {0, 0}, {7, 0}, {0, 0}, 0, 0, 0x1c},
    {"EN 1993 method 3 without part model -> 0x10",
     true,
     1,
     0,
     0,
     5,
     0,
     "    IPE 200",
     {3, 0},
     {0, 0},
     {1, 0},
     {0, 0},
     0x2,
     0,
     0x14},
    {"DIN method 3 without part model -> 0x3fc",
     true,
     0,
     0,
     0,
     5,
     0,
     "    IPE 200",
     {0, 3},
     {0, 0},
     {0, 1},
     {0, 0},
     0x2,
     0,
     0x3fc},
    {"EN 1993 method 3 with part model, no moment limit",
     true,
     1,
     0,
     0,
     5,
     0,
     "    IPE 200",
     {3, 0},
     {0, 0},
     {5, 0},
     {0x1000, 0},
     kBuilt | 2,
     0,
     0x300004},
    {"method 3 with an unknown part-model kind -> elastic set",
     true,
     1,
     0,
     0,
     5,
     0,
     "    IPE 200",
     {3, 0},
     {0, 0},
     {0, 0},
     {0, 0},
     kBuilt | 5,
     0,
     0x10},
    {"EN 1999 strain iteration with part model clears 0x3fc",
     true,
     2,
     0,
     0,
     5,
     0,
     "    IPE 200",
     {4, 0},
     {0, 0},
     {1, 0},
     {0, 0},
     kBuilt,
     0,
     0x400000},
    {"extended method without part model -> 0x10",
     true,
     1,
     0,
     0,
     5,
     0,
     "    IPE 200",
     {5, 0},
     {0, 0},
     {0, 0},
     {0, 0},
     0,
     0,
     0x10},
    {"DIN El. 750 of a parametrised shape: 0x80 cleared, 0x31c",
     true,
     0,
     0,
     3,
     0,
     0,
     "    ",
     {0, 2},
     {0, 0},
     {0, 0},
     {0, 4},
     0,
     0,
     0x31c},
    {"DIN El. 750 of a rolled I profile stays",
     true,
     0,
     0,
     0,
     7,
     0,
     "    IPE 200",
     {0, 2},
     {0, 0},
     {0, 0},
     {0, 4},
     0,
     0,
     0x39c},
    {"DIN El. 750 of a rolled channel: 0x80 cleared",
     true,
     0,
     0,
     0,
     7,
     0,
     "    UPE 200",
     {0, 2},
     {0, 0},
     {0, 0},
     {0, 4},
     0,
     0,
     0x31c},
    {"DIN El. 750 of a user section: 0x80 cleared",
     true,
     0,
     0,
     99,
     7,
     0,
     "    IPE 200",
     {0, 2},
     {0, 0},
     {0, 0},
     {0, 4},
     0,
     0,
     0x31c},
    {"classification of a parametrised flat bar is cleared",
     true,
     1,
     0,
     11,
     0,
     0,
     "    ",
     {2, 0},
     {1, 0},
     {0, 0},
     {0, 0},
     0,
     0,
     0},
    {"classification of a round bar is cleared", true, 1, 0, 12, 0, 0, "    ", {2, 0}, {1, 0}, {0, 0}, {0, 0}, 0, 0, 0},
    {"classification of a rolled flat profile is cleared",
     true,
     1,
     0,
     0,
     9,
     0,
     "    FL 100X10",
     {2, 0},
     {1, 0},
     {0, 0},
     {0, 0},
     0,
     0,
     0},
    {"classification of an I profile stays",
     true,
     1,
     0,
     0,
     9,
     0,
     "    HEA 200",
     {2, 0},
     {1, 0},
     {0, 0},
     {0, 0},
     0,
     0,
     0x1000},
    {"interaction in the plane with shape kind 1",
     true,
     1,
     0,
     0,
     5,
     1,
     "    IPE 200",
     {1, 0},
     {0, 0},
     {5, 0},
     {0, 0},
     0,
     0,
     0x5},
    {"interaction of a spatial member -> elastic set",
     true,
     1,
     0,
     0,
     5,
     1,
     "    IPE 200",
     {1, 0},
     {0, 0},
     {5, 0},
     {0, 0},
     0,
     1,
     0x14},
    {"interaction without shape kind -> elastic set (DIN)",
     true,
     0,
     0,
     0,
     5,
     0,
     "    IPE 200",
     {0, 1},
     {0, 0},
     {0, 0},
     {0, 0},
     0,
     0,
     0x3fc},
    {"EN 1993 all buckling bits in the plane",
     true,
     1,
     0,
     0,
     5,
     0,
     "    IPE 200",
     {2, 0},
     {0, 0},
     {0, 0},
     {0x700, 0},
     0,
     0,
     0x70000},
    {"EN 1993 bit 18: no buckling",
     true,
     0x40001,
     0,
     0,
     5,
     0,
     "    IPE 200",
     {2, 0},
     {0, 0},
     {0, 0},
     {0x700, 0},
     0,
     0,
     0},
    {"EN 1993 bit 16, spatial: only the third bit",
     true,
     0x10001,
     0,
     0,
     5,
     0,
     "    IPE 200",
     {2, 0},
     {0, 0},
     {0, 0},
     {0x700, 0},
     0,
     1,
     0x40000},
    {"EN 1993 bit 16, plane: no buckling in the plane",
     true,
     0x10001,
     0,
     0,
     5,
     0,
     "    IPE 200",
     {2, 0},
     {0, 0},
     {0, 0},
     {0x700, 0},
     0,
     0,
     0x60000},
    {"EN 1999 never buckles", true, 2, 0, 0, 5, 0, "    IPE 200", {2, 0}, {0, 0}, {0, 0}, {0x700, 0}, 0, 0, 0},
    {"bit 17 keeps only buckling bits",
     true,
     0x20001,
     0,
     0,
     5,
     0,
     "    IPE 200",
     {3, 0},
     {1, 0},
     {7, 0},
     {0x100, 0},
     kBuilt | 2,
     0,
     0x10000},
    {"fire with both bits", true, 1, 0x10000, 0, 5, 0, "    IPE 200", {2, 0}, {0, 0}, {0, 0}, {0x2000, 0}, 0, 0, 0x400},
    {"fire without mode bit", true, 1, 0, 0, 5, 0, "    IPE 200", {2, 0}, {0, 0}, {0, 0}, {0x2000, 0}, 0, 0, 0},
    {"general section, sigma_v asked, plane",
     true,
     1,
     0,
     -1,
     0,
     0,
     "    ",
     {3, 0},
     {1, 0},
     {4, 0},
     {0x100, 0},
     0,
     0,
     0x4},
    {"general section, only tau asked", true, 1, 0, -1, 0, 0, "    ", {0, 0}, {0, 0}, {2, 0}, {0, 0}, 0, 0, 0},
    {"general section with bit 17", true, 0x20001, 0, -1, 0, 0, "    ", {0, 0}, {0, 0}, {1, 0}, {0, 0}, 0, 0, 0},
    {"general section, spatial, buckling",
     true,
     1,
     0,
     -1,
     0,
     0,
     "    ",
     {0, 0},
     {0, 0},
     {1, 0},
     {0x100, 0},
     0,
     1,
     0x10004},
    {"unknown standard acts as DIN",
     true,
     7,
     0,
     0,
     5,
     0,
     "    IPE 200",
     {3, 2},
     {0, 0},
     {0, 4},
     {0x700, 0},
     0,
     0,
     0x10},
};

TEST(MemberCheckSelection, FollowsModeSectionAndOptions) {
    ASSERT_EQ(Get_Profile_Class("IPE 200"), 1);  // the El. 750 cases rely on it
    for (const auto& c : kSelectionCases) {
        SCOPED_TRACE(c.what);
        const MEMBER_CHECK_MODE mode{{c.word0, c.word1}};
        const SECTION_SELECTOR sel{0, c.profil_record, c.section_code, c.shape_kind};
        const SECTION_DIMENSIONS d = Dims(c);
        EXPECT_EQ(Get_Member_Check_Selection(c.has_mode ? &mode : nullptr, &sel, c.name, &d, c.spatial), c.expected);
    }
}

TEST(MemberCheckSelection, NullRecordsGiveZero) {
    const SECTION_SELECTOR sel{0, 0, 0, 0};
    SECTION_DIMENSIONS d{};
    d.stress_word = Make_Member_Option_Word(0, 1);
    EXPECT_EQ(Get_Member_Check_Selection(nullptr, nullptr, "    ", &d, 0), 0);
    EXPECT_EQ(Get_Member_Check_Selection(nullptr, &sel, "    ", nullptr, 0), 0);
    // A name shorter than its prefix has no profile class.
    d.further_word = Make_Member_Option_Word(0, 4);
    const SECTION_SELECTOR rolled{0, 3, 0, 0};
    EXPECT_EQ(Get_Member_Check_Selection(nullptr, &rolled, "I", &d, 0), 0x31c);
    EXPECT_EQ(Get_Member_Check_Selection(nullptr, &rolled, nullptr, &d, 0), 0x31c);
}

TEST(MemberOptionWords, CarryTwoHalves) {
    const float w = Make_Member_Option_Word(3, 5);
    EXPECT_FLOAT_EQ(w, 3 * 65536.0f + 5.1f);
    EXPECT_EQ(Get_Member_Option_Half(w, 0), 5);
    EXPECT_EQ(Get_Member_Option_Half(w, 1), 3);
    EXPECT_EQ(Get_Member_Option_Half(w, 2), 3);
    EXPECT_EQ(Get_Member_Option_Half(w, 9), 5);
    const float big = Make_Member_Option_Word(0x2700, 0);
    EXPECT_EQ(Get_Member_Option_Half(big, 1), 0x2700);
    // Words that are not numbers or are negative read as 0 instead of an undefined conversion.
    EXPECT_EQ(Get_Member_Option_Half(-5.0f, 0), 0);
    EXPECT_EQ(Get_Member_Option_Half(__builtin_nanf(""), 1), 0);
    EXPECT_EQ(Get_Member_Option_Half(1e20f, 1), 0);
}

// Which pairs of halves a float word keeps exactly (24-bit mantissa): every DIN word beside a
// Eurocode word below 0x100 (sum below 2^24), and the further-options word 0x1000 / 0x1000 of
// the section check of connection profiles (2^28 + 2^12, spacing 32). Beside Eurocode 0x300
// (2^25 .. 2^26, spacing 4) the DIN word 0x1 is rounded away.
TEST(MemberOptionWords, ExactPairsOfHalves) {
    for (int din : {0x1, 0x7, 0x1234, 0xFFFF}) {
        const float w = Make_Member_Option_Word(0xFF, din);
        EXPECT_EQ(Get_Member_Option_Half(w, 0), din) << din;
        EXPECT_EQ(Get_Member_Option_Half(w, 1), 0xFF) << din;
    }
    const float f = Make_Member_Option_Word(0x1000, 0x1000);
    EXPECT_EQ(Get_Member_Option_Half(f, 0), 0x1000);
    EXPECT_EQ(Get_Member_Option_Half(f, 1), 0x1000);
    const float lossy = Make_Member_Option_Word(0x300, 0x1);
    EXPECT_EQ(Get_Member_Option_Half(lossy, 1), 0x300);
    EXPECT_NE(Get_Member_Option_Half(lossy, 0), 0x1);
}

TEST(MemberCheckMode, StandardAndElasticSet) {
    EXPECT_EQ(Get_Member_Check_Standard(nullptr), 0);
    const MEMBER_CHECK_MODE m1{{0x50001, 0}}, m2{{2, 0}}, m3{{3, 0}};
    EXPECT_EQ(Get_Member_Check_Standard(&m1), 1);
    EXPECT_EQ(Get_Member_Check_Standard(&m2), 2);
    EXPECT_EQ(Get_Member_Check_Standard(&m3), 0);
    EXPECT_EQ(Get_Member_Elastic_Set(1), 0x10);
    EXPECT_EQ(Get_Member_Elastic_Set(0), 0x3fc);
    EXPECT_EQ(Get_Member_Elastic_Set(2), 0x3fc);
}

TEST(MemberForces, ScaleAndSectionUnits) {
    MEMBER_FORCES f{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Scale_Member_Forces(&f, 2.0), &f);
    EXPECT_DOUBLE_EQ(f.N, 2);
    EXPECT_DOUBLE_EQ(f.B, 16);
    EXPECT_EQ(Scale_Member_Forces(nullptr, 2.0), nullptr);
    const MEMBER_FORCES in{10, 1, 2, 0.5, 3, -4, 0.25, 0.01};
    const MEMBER_FORCES s = Member_Forces_to_Section_Units(&in);
    EXPECT_DOUBLE_EQ(s.N, 10);
    EXPECT_DOUBLE_EQ(s.V_z, 2);
    EXPECT_DOUBLE_EQ(s.T, 50);
    EXPECT_DOUBLE_EQ(s.M_y, 300);
    EXPECT_DOUBLE_EQ(s.M_z, -400);
    EXPECT_DOUBLE_EQ(s.T_w, 25);
    EXPECT_DOUBLE_EQ(s.B, 100);
}

TEST(MemberCheckSettings, SetReturnsPrevious) {
    EXPECT_EQ(Get_Querschnitt_Model_Type_Setting(), 4096);
    EXPECT_EQ(Get_Querschnitt_Model_Type(3, 0), 4);
    EXPECT_EQ(Get_Querschnitt_Model_Type(12, 1), 7);
    EXPECT_EQ(Get_Querschnitt_Model_Type(3, 1), 1);
    EXPECT_EQ(Set_Querschnitt_Model_Type(2), 4096);
    EXPECT_EQ(Get_Querschnitt_Model_Type(12, 1), 2);
    EXPECT_EQ(Set_Querschnitt_Model_Type(4096), 2);

    // A change of the model type makes the next section request rebuild its model.
    Get_Querschnitt_Key()->section_code = 3;
    Set_Querschnitt_Model_Type(4096);  // no change
    EXPECT_EQ(Get_Querschnitt_Key()->section_code, 3);
    Set_Querschnitt_Model_Type(1);
    EXPECT_EQ(Get_Querschnitt_Key()->section_code, QUERSCHNITT_NO_SECTION);
    Set_Querschnitt_Model_Type(4096);

    EXPECT_DOUBLE_EQ(Get_Alu_Yield_Criterion_C(), 1.2);
    EXPECT_DOUBLE_EQ(Set_Alu_Yield_Criterion_C(1.5), 1.2);
    EXPECT_DOUBLE_EQ(Set_Alu_Yield_Criterion_C(0.0), 1.5);
    EXPECT_DOUBLE_EQ(Get_Alu_Yield_Criterion_C(), 1.2);
    Set_Alu_Yield_Criterion_C(-3.0);
    EXPECT_DOUBLE_EQ(Get_Alu_Yield_Criterion_C(), 1.2);

    EXPECT_EQ(Get_Member_Check_EC_Symbols(), 0);
    EXPECT_EQ(Set_Member_Check_EC_Symbols(1), 0);
    EXPECT_EQ(Set_Member_Check_EC_Symbols(0), 1);

    EXPECT_EQ(Get_Member_Check_Keep_Line_Results(), 0);
    EXPECT_EQ(Get_Member_Check_Line_Results(), nullptr);
    EXPECT_EQ(Set_Member_Check_Keep_Line_Results(5), 0);
    EXPECT_EQ(Get_Member_Check_Keep_Line_Results(), 1);
    MEMBER_CHECK_LINE_RESULTS* kept = Get_Member_Check_Line_Results();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->plo, nullptr);
    EXPECT_EQ(kept->tsv_ex, nullptr);
    EXPECT_EQ(Set_Member_Check_Keep_Line_Results(0), 1);
    EXPECT_EQ(Get_Member_Check_Line_Results(), nullptr);
}

TEST(MemberGrades, ByMode) {
    const MEMBER_CHECK_MODE din{{0, 0}}, ec{{1, 0}}, alu{{2, 0}};
    EXPECT_EQ(Make_Member_Grade_Id(nullptr, 0x12345), 0x12345);  // low 16 bits 0x2345 + 0x10000
    EXPECT_EQ(Make_Member_Grade_Id(&ec, 3), 0x10003);
    EXPECT_EQ(Make_Member_Grade_Id(&din, 0x70003), 3);
    EXPECT_EQ(Make_Member_Grade_Id(&alu, 3), 3);
    EXPECT_EQ(Make_Member_Grade_Id_of_Mode(0x40001, 3), 0x10003);
    EXPECT_EQ(Make_Member_Grade_Id_of_Mode(2, 3), 3);

    EXPECT_DOUBLE_EQ(Get_Member_Grade_fy(nullptr, 0, 10.0), 235.0);
    EXPECT_DOUBLE_EQ(Get_Member_Grade_fy(&din, 1, 50.0), Get_Steel_Grade_fy(1, 50.0));
    EXPECT_DOUBLE_EQ(Get_Member_Grade_fy(&ec, 0x10001, 10.0), Get_Steel_Grade_fy(0x10001, 10.0));
    EXPECT_DOUBLE_EQ(Get_Member_Grade_fy(&alu, 5, 10.0), Get_Alu_Grade_f_o(5));

    double G = 0.0;
    EXPECT_DOUBLE_EQ(Get_Member_Grade_E_G(nullptr, 0, &G), 210000.0);
    EXPECT_DOUBLE_EQ(G, 81000.0);
    EXPECT_DOUBLE_EQ(Get_Member_Grade_E_G(&alu, 5, &G), Get_Alu_Grade_E_G(5, nullptr));
    double G_alu = 0.0;
    Get_Alu_Grade_E_G(5, &G_alu);
    EXPECT_DOUBLE_EQ(G, G_alu);
    EXPECT_DOUBLE_EQ(Get_Member_Grade_E_G(&din, 1, nullptr), 210000.0);

    EXPECT_STREQ(Get_Member_Grade_Name(nullptr, 1), "?????");
    EXPECT_STREQ(Get_Member_Grade_Name(&din, 1), Get_Steel_Grade_Name(1));
    EXPECT_STREQ(Get_Member_Grade_Name(&alu, 5), Get_Alu_Grade_Name(5));
}

TEST(TsvAccessors, ReadAndWriteTheDimensions) {
    SECTION_DIMENSIONS d{};
    EXPECT_EQ(Get_TSV_Code_Word(nullptr, &d), 0);
    EXPECT_EQ(Set_TSV_Code_Word(nullptr, &d, 0x1000003), 0);
    EXPECT_EQ(Get_TSV_Code_Word(nullptr, &d), 0x1000003);
    EXPECT_EQ(d.tsv_code, 0x1000003);
    float* pm = Get_TSV_Part_Model(nullptr, &d);
    ASSERT_EQ(pm, d.tsv_part_model);
    pm[15] = 1.5f;
    EXPECT_FLOAT_EQ(d.tsv_part_model[15], 1.5f);
    const SECTION_DIMENSIONS& cd = d;
    EXPECT_EQ(Get_TSV_Part_Model(nullptr, &cd), d.tsv_part_model);
    EXPECT_EQ(Get_TSV_Code_Word(nullptr, nullptr), 0);
    EXPECT_EQ(Set_TSV_Code_Word(nullptr, nullptr, 1), 0);
    EXPECT_EQ(Get_TSV_Part_Model(nullptr, static_cast<SECTION_DIMENSIONS*>(nullptr)), nullptr);
}

}  // namespace
