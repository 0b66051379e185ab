// Steel-grade table: rows, thickness steps, keys, design strengths and user grades.
#include "vemoextr/stguete.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// One expected table row. fy_thin is the yield strength up to and including t_lim, fy_thick the
// one beyond it; where both are equal, as in the FK rows, the thickness test only shows that no
// step appears.
struct RowCase {
    STEEL_GRADE_ID id;
    const char* name;
    double fy_thin, fy_thick, t_lim, fu, alpha_w;
};

// Values from the grade table; high word 1 the Eurocode table, 0 the DIN 18800 table.
const RowCase kRows[] = {
    {0x10000, "S235JR (St37-2)", 235, 215, 40, 360, 0.95},
    {0x00000, "S235JR (St37-2)", 240, 215, 40, 360, 0.95},
    {0x10004, "S355J0 (St52-3)", 355, 335, 40, 490, 0.8},
    {0x00004, "S355J0 (St52-3)", 360, 335, 40, 490, 0.8},
    {0x10005, "S235", 235, 215, 40, 360, 0.95},
    {0x00005, "S235 (St37)", 240, 215, 40, 360, 0.95},
    {0x10006, "S275", 275, 255, 40, 410, 0.95},
    {0x00006, "S275 (St44)", 275, 255, 40, 410, 0.95},
    {0x10007, "S355", 355, 335, 40, 490, 0.8},
    {0x00007, "S355 (St52)", 360, 335, 40, 490, 0.8},
    {0x00008, "S275 N/NL", 275, 255, 40, 370, 0.95},
    {0x0000A, "S355 N/NL", 360, 335, 40, 470, 0.8},
    {0x1000B, "S355 M/ML", 355, 335, 40, 450, 0.8},
    {0x0000C, "S460 N/NL", 460, 430, 40, 550, 0.6},
    {0x0000D, "S460 M/ML", 460, 430, 40, 530, 0.6},
    {0x0000E, "S 240 GP", 240, 215, 40, 340, 0.95},
    {0x00013, "S 430 GP", 430, 400, 40, 510, 0.6},
    {0x00015, "St Sp 500", 500, 460, 40, 590, 0.6},
    {0x00016, "FK 3.6", 180, 180, 80, 300, 0.6},
    {0x00017, "FK 4.6", 240, 240, 80, 400, 0.6},
    {0x00018, "FK 4.8", 320, 320, 80, 400, 0.6},
    {0x00019, "FK 5.6", 300, 300, 80, 500, 0.6},
    {0x0001A, "FK 5.8", 400, 400, 80, 500, 0.6},
    {0x0001B, "FK 8.8", 640, 640, 80, 800, 0.6},
    {0x0001C, "FK 10.9", 900, 900, 80, 1000, 0.6},
    {0x0001D, "S235 (1052)", 240, 215, 40, 360, 0.95},
    {0x0001F, "S355 (1052)", 360, 335, 40, 510, 0.8},
    {0x00020, "S450", 440, 410, 40, 550, 0.6},
    {0x00021, "S420 N/NL", 420, 390, 40, 520, 0.6},
    {0x00022, "S420 M/ML", 420, 390, 40, 520, 0.6},
    {0x00023, "S220GD", 220, 220, 40, 300, 0.6},
    {0x0002B, "S550GD", 550, 550, 40, 560, 0.6},
    {0x1002B, "S550GD", 550, 550, 40, 560, 0.6},
};

TEST(SteelGradeTable, RowsAnswerWithTheirValues) {
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.name);
        const STEEL_GRADE_RECORD* r = Get_Steel_Grade(c.id);
        ASSERT_NE(r, nullptr);
        // The record carries only the low word of the key, so 0x10005 and 0x00005 both report id 5
        // although their f_y1 differ (235 and 240).
        EXPECT_EQ(r->id, c.id & 0xFFFF);
        EXPECT_STREQ(Get_Steel_Grade_Name(c.id), c.name);
        EXPECT_DOUBLE_EQ(r->E, 210000.0);
        EXPECT_DOUBLE_EQ(r->G, 81000.0);
        EXPECT_DOUBLE_EQ(r->nu, 0.3);
        EXPECT_DOUBLE_EQ(r->alpha_T, 1.2e-05);
        EXPECT_DOUBLE_EQ(r->t_lim, c.t_lim);
        EXPECT_DOUBLE_EQ(r->f_u, c.fu);
        EXPECT_DOUBLE_EQ(r->alpha_w, c.alpha_w);
        // The step lies at the thickness limit: t equal to the limit takes f_y1.
        EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(c.id, c.t_lim), c.fy_thin);
        EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(c.id, c.t_lim + 0.5), c.fy_thick);
    }
}

TEST(SteelGradeTable, YieldStrengthStepsAtTheLimit) {
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(0x10005, 40.0), 235.0);
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(0x10005, 40.5), 215.0);
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(5, 40.0), 240.0);
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(5, 40.5), 215.0);
    // The comparison has no tolerance: the smallest excess over 40 already takes f_y2.
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(5, 40.000001), 215.0);
    // 27 is 0x1B, the FK 8.8 row: both strengths are 640, so even 200, far beyond its limit of 80,
    // changes nothing.
    for (double t : {1.0, 40.0, 80.0, 200.0}) EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(27, t), 640.0);
}

// A lookup without a matching row answers with a usable default record, not null. The high word
// still picks the table, so the fallback yields 235 for high word 1 and 240 otherwise.
TEST(SteelGradeTable, KeysWithoutRowGiveTheDefaultRow) {
    EXPECT_STREQ(Get_Steel_Grade_Name(44), "?????");
    EXPECT_STREQ(Get_Steel_Grade_Name(0x1002C), "?????");
    EXPECT_EQ(Get_Steel_Grade(44)->id, 44);
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(44, 50), 215.0);
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(44, 30), 240.0);
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(0x1002C, 30), 235.0);
    EXPECT_DOUBLE_EQ(Get_Steel_Grade(0x1002C)->f_u, 360.0);
    EXPECT_DOUBLE_EQ(Get_Steel_Grade(0x1002C)->alpha_w, 0.95);
    // High words other than 1 (also negative ones) select the DIN 18800 table.
    EXPECT_STREQ(Get_Steel_Grade_Name(0x20005), "S235 (St37)");
    // 0xFFFF0005 has the high word 0xFFFF, which is not 1, and the low word 5, so it reaches the
    // same row as key 5.
    EXPECT_STREQ(Get_Steel_Grade_Name(static_cast<STEEL_GRADE_ID>(0xFFFF0005u)), "S235 (St37)");
    // A user key that was never added: default of the table its high word names.
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(0x18001, 10), 235.0);
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(0x8001, 10), 240.0);
    EXPECT_STREQ(Get_Steel_Grade_Name(0x8001), "?????");
    EXPECT_EQ(Get_Default_Steel_Grade(1)->f_y1, 235.0);
    EXPECT_EQ(Get_Default_Steel_Grade(0)->f_y1, 240.0);
    double G = 0;
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_E_G(0x10007, &G), 210000.0);
    EXPECT_DOUBLE_EQ(G, 81000.0);
    // The G output is optional; E is returned with or without it.
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_E_G(0x10007, nullptr), 210000.0);
}

TEST(SteelGradeTable, DesignStrengths) {
    // Filled with -1 so that an element the call leaves unwritten cannot pass for a result.
    double out[4] = {-1, -1, -1, -1};
    // f_y/gamma = 235/1.1 = 213.636..., shear 213.636/sqrt(3) = 123.343...
    EXPECT_EQ(Calc_Steel_Design_Strengths(0x10005, 10.0, 1.1, out), 1);
    // Elements 0 and 3 hold f_y/gamma, element 2 the shear strength, which is that value divided
    // by sqrt(3).
    EXPECT_NEAR(out[0], 235.0 / 1.1, 1e-12);
    EXPECT_NEAR(out[1], 213.6363636, 1e-6);
    EXPECT_NEAR(out[3], 213.6363636, 1e-6);
    EXPECT_NEAR(out[2], 235.0 / 1.1 / std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(out[2], 123.3430, 1e-4);
    // A zero gamma is not divided by: all four values become 0 and the call still reports success.
    EXPECT_EQ(Calc_Steel_Design_Strengths(0x10005, 10.0, 0.0, out), 1);
    for (double v : out) EXPECT_EQ(v, 0.0);
    // 50 is 0x32, a built-in key without a row: the return value 0 is the only sign that the
    // strengths belong to the default row.
    EXPECT_EQ(Calc_Steel_Design_Strengths(50, 10.0, 1.0, out), 0);
    EXPECT_DOUBLE_EQ(out[0], 240.0);  // the default row's values are written all the same
    // A key with the 0x8000 bit returns 1 even though this grade was not added. The values are
    // again the default ones: thickness 50 exceeds the limit of 40, hence 215.
    EXPECT_EQ(Calc_Steel_Design_Strengths(0x18077, 50.0, 1.0, out), 1);
    EXPECT_DOUBLE_EQ(out[0], 215.0);
    EXPECT_EQ(Calc_Steel_Design_Strengths(5, 10.0, 1.0, nullptr), 0);
}

TEST(SteelGradeTable, UserGradeAddedAndFoundByItsKey) {
    // User grades live in a table shared by the whole process, so the counts below hold only if it
    // starts empty.
    Clear_Steel_Grades();
    // Starting from a default record fills E, G and the other fields that are not overwritten
    // below.
    STEEL_GRADE_RECORD r = *Get_Default_Steel_Grade(1);
    std::string name = "S690QL";
    r.id = 0x18065;
    r.name = name.c_str();
    r.f_y1 = 690;
    r.f_y2 = 650;
    r.t_lim = 50;
    r.f_u = 770;
    // The returned key drops the high word and keeps the user bit: 0x18065 becomes 0x8065. Both
    // forms find the row afterwards, because user rows are not split by table.
    const STEEL_GRADE_ID key = Add_Steel_Grade(&r);
    EXPECT_EQ(key, 0x8065);
    // r.name was taken from this string, so a table that had kept the pointer instead of the text
    // would no longer answer "S690QL".
    name = "changed";  // the table owns its copy
    EXPECT_EQ(Get_Steel_Grade_Count(), 1);
    EXPECT_STREQ(Get_Steel_Grade_Name(0x18065), "S690QL");
    EXPECT_STREQ(Get_Steel_Grade_Name(key), "S690QL");
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(0x18065, 50), 690.0);
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(0x18065, 51), 650.0);
    EXPECT_EQ(Get_Steel_Grade(0x18065)->id, 0x8065);

    // Same user id without the flag bits: replaces the row, count unchanged.
    STEEL_GRADE_RECORD r2 = r;
    // 101 is 0x65; adding sets the 0x8000 bit, which gives 0x8065 again and therefore hits the
    // existing row.
    r2.id = 101;
    r2.name = "S700MC";
    r2.f_y1 = 700;
    EXPECT_EQ(Add_Steel_Grade(&r2), 0x8065);
    EXPECT_EQ(Get_Steel_Grade_Count(), 1);
    EXPECT_STREQ(Get_Steel_Grade_Name(0x8065), "S700MC");
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(0x8065, 10), 700.0);

    // Re-adding a row of the table itself (its own pointer) keeps a valid name.
    EXPECT_EQ(Add_Steel_Grade(Get_Steel_Grade(0x8065)), 0x8065);
    EXPECT_STREQ(Get_Steel_Grade_Name(0x8065), "S700MC");

    // Growing beyond the first 10 rows keeps every row findable.
    for (int i = 1; i <= 25; ++i) {
        STEEL_GRADE_RECORD g = r;
        g.id = i;
        g.name = nullptr;
        g.f_y1 = 300 + i;
        // Each plain number comes back with the user bit set, for example 3 as 0x8003.
        EXPECT_EQ(Add_Steel_Grade(&g), (i | 0x8000));
    }
    EXPECT_EQ(Get_Steel_Grade_Count(), 26);
    // Thickness 1 lies below the limit of 50 copied from r, so f_y1 answers: 301 for the first
    // row, 325 for the last.
    for (int i = 1; i <= 25; ++i) EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(0x18000 | i, 1), 300.0 + i);
    EXPECT_STREQ(Get_Steel_Grade_Name(0x8003), "?????");  // added without a name
    // Access by index follows the order of adding. The replaced grade kept place 0 through the
    // growth; valid indices are 0 to 25, and those outside give the default row with 235.
    EXPECT_DOUBLE_EQ(Get_User_Steel_Grade(0)->f_y1, 700.0);
    EXPECT_DOUBLE_EQ(Get_User_Steel_Grade(26)->f_y1, 235.0);
    EXPECT_DOUBLE_EQ(Get_User_Steel_Grade(-1)->f_y1, 235.0);

    EXPECT_EQ(Remove_Steel_Grade(0x8065), 1);
    EXPECT_EQ(Remove_Steel_Grade(0x8065), 0);
    EXPECT_EQ(Remove_Steel_Grade(5), 0);  // a built-in key is no user grade
    EXPECT_EQ(Get_Steel_Grade_Count(), 25);
    // The removed row stood first, so this checks that the rows behind it are still found by key.
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(0x8004, 1), 304.0);
    EXPECT_STREQ(Get_Steel_Grade_Name(0x18065), "?????");

    // 0 cannot be mistaken for a key, since the keys returned for added grades carry the 0x8000
    // bit.
    EXPECT_EQ(Add_Steel_Grade(nullptr), 0);
    // Leaves the shared table empty for tests that expect user keys to be absent.
    Clear_Steel_Grades();
    EXPECT_EQ(Get_Steel_Grade_Count(), 0);
    EXPECT_DOUBLE_EQ(Get_Steel_Grade_fy(0x8004, 1), 240.0);
    EXPECT_EQ(Remove_Steel_Grade(0x8004), 0);
}

// Indices count from 0. One outside the list gives key 5, the S235 row of the DIN 18800 table,
// while a listed key is returned as it stands, without a check that its grade exists (0x8001).
TEST(SteelGradeTable, GradeOfList) {
    const STEEL_GRADE_ID ids[] = {0x10007, 0x10006, 0x8001};
    EXPECT_EQ(Get_Steel_Grade_of_List(0, ids, 3), 0x10007);
    EXPECT_EQ(Get_Steel_Grade_of_List(2, ids, 3), 0x8001);
    EXPECT_EQ(Get_Steel_Grade_of_List(-1, ids, 3), 5);
    EXPECT_EQ(Get_Steel_Grade_of_List(3, ids, 3), 5);
}

}  // namespace
