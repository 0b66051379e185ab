// Aluminium-alloy table: rows, defaults, classes and user rows.
#include "vemoextr/alguete.h"

#include <gtest/gtest.h>

#include "base/textbytes.h"

namespace {

// One expected row. kRows fills it by position, so a field added or moved here shifts the values
// in each initialiser below. rho_o and rho_u are compared with the record's rho_o_haz and
// rho_u_haz.
struct AluCase {
    ALU_GRADE_ID id;
    const char* designation;
    const char* alloy;
    const char* temper;
    double t_from, t_to, f_o, f_u, A, f_o_haz, f_u_haz, rho_o, rho_u;
    int class_b;
    double n_p;
};

// Rows of the alloy table (EN 1999-1-1 Tab. 3.2a/3.2b values as the table keeps them).
const AluCase kRows[] = {
    {0, "3004 H14", "3004", "H14", 0, 6, 180, 220, 1, 75, 155, 0.42, 0.7, 1, 23},
    {12, "5005 O/H111", "5005", "O/H111", 0, 50, 35, 100, 15, 35, 100, 1, 1, 1, 5},
    {13, "5005 H12", "5005/5005A", "H12", 0, 12.5, 95, 125, 2, 44, 100, 0.46, 0.8, 1, 18},
    {30, "5083 O/H111 ≤ 50"_cp, "5083", "O/H111, t ≤ 50 mm"_cp, 0, 50, 125, 275, 11, 125, 275, 1, 1, 1, 6},
    {31, "5083 O/H111 > 50", "5083", "O/H111, t > 50 mm", 50.001, 80, 115, 270, 14, 115, 270, 1, 1, 1, 6},
    {33, "5083 H22/H32", "5083", "H22/H32", 0, 40, 215, 305, 5, 155, 275, 0.72, 0.9, 1, 14},
    {34, "5083 H14", "5083", "H14", 0, 25, 280, 340, 2, 155, 275, 0.55, 0.81, 0, 22},
    {38, "6061 T651", "6061", "T651", 12.501, 80, 240, 290, 6, 115, 175, 0.48, 0.6, 0, 23},
    {43, "6082 T6/T651 > 6", "6082", "T6/T651, t > 6 mm", 6.001, 12.5, 255, 300, 9, 125, 185, 0.49, 0.62, 0, 27},
    {66, "6061 T6 < 25", "6061", "T6, t < 25 mm", 0, 25, 240, 260, 8, 115, 175, 0.48, 0.67, 0, 55},
    {83, "6082 T6 ≤ 5 (EP,ET)"_cp, "6082", "T6, t ≤ 5 mm (EP,ET)"_cp, 0, 5, 250, 290, 8, 125, 185, 0.5, 0.64, 0, 32},
    {86, "6082 T6 > 20", "6082", "T6, t > 20 mm", 20.001, 150, 260, 310, 8, 125, 185, 0.48, 0.6, 0, 25},
    {91, "7020 T6 ≤ 20"_cp, "7020", "T6, t ≤ 20 mm"_cp, 0, 20, 280, 350, 10, 205, 280, 0.73, 0.8, 0, 18},
    {92, "5754 H112 (L)", "5754", "H112, längs"_cp, 0, 150, 80, 180, 15, 80, 180, 0, 0, 1, 0},
    {96, "6082 T6 (T)", "6082", "T6, transversal", 0, 100, 250, 290, 5, 125, 185, 0, 0, 0, 0},
};

TEST(AluGradeTable, RowsAnswerWithTheirValues) {
    for (const AluCase& c : kRows) {
        // Puts the row key into failure messages, since the same expectations run for each entry
        // of kRows.
        SCOPED_TRACE(c.id);
        const ALU_GRADE_RECORD* r = Get_Alu_Grade(c.id);
        EXPECT_EQ(r->id, static_cast<int>(c.id));
        EXPECT_STREQ(Get_Alu_Grade_Name(c.id), c.designation);
        EXPECT_STREQ(Get_Alu_Grade_Alloy(c.id), c.alloy);
        EXPECT_STREQ(Get_Alu_Grade_Temper(c.id), c.temper);
        EXPECT_DOUBLE_EQ(Get_Alu_Grade_t_from(c.id), c.t_from);
        EXPECT_DOUBLE_EQ(Get_Alu_Grade_t_to(c.id), c.t_to);
        EXPECT_DOUBLE_EQ(Get_Alu_Grade_f_o(c.id), c.f_o);
        EXPECT_DOUBLE_EQ(Get_Alu_Grade_f_u(c.id), c.f_u);
        EXPECT_DOUBLE_EQ(r->A, c.A);
        EXPECT_DOUBLE_EQ(r->f_o_haz, c.f_o_haz);
        EXPECT_DOUBLE_EQ(r->f_u_haz, c.f_u_haz);
        // The factors are table values, not quotients formed on the fly: row 0 has 75/180 = 0.417
        // but holds 0.42, and rows 92 and 96 hold 0.
        EXPECT_DOUBLE_EQ(r->rho_o_haz, c.rho_o);
        EXPECT_DOUBLE_EQ(r->rho_u_haz, c.rho_u);
        EXPECT_EQ(Is_Alu_Grade_Class_B(c.id), c.class_b);
        EXPECT_DOUBLE_EQ(r->n_p, c.n_p);
        // Starts at 0 so that the 27000 below can only come from the call, which returns E and
        // writes G through the pointer.
        double G = 0;
        EXPECT_DOUBLE_EQ(Get_Alu_Grade_E_G(c.id, &G), 70000.0);
        EXPECT_DOUBLE_EQ(G, 27000.0);
        EXPECT_DOUBLE_EQ(r->nu, 0.3);
        EXPECT_DOUBLE_EQ(r->alpha_T, 2.3e-05);
    }
}

TEST(AluGradeTable, LessOrEqualSignIsTheCodePageByte) {
    const char* name = Get_Alu_Grade_Name(30);
    // Index 12 follows the twelve characters of "5083 O/H111 ". The cast matters where char is
    // signed: 0xF3 would otherwise compare as -13.
    EXPECT_EQ(static_cast<unsigned char>(name[12]), 0xF3);
}

TEST(AluGradeTable, EveryRowHasSoundValues) {
    // Keys run without gaps from 0, and each record's id equals its own key.
    for (ALU_GRADE_ID i = 0; i < kAluGradeRows; ++i) {
        const ALU_GRADE_RECORD* r = Get_Alu_Grade(i);
        EXPECT_EQ(r->id, static_cast<int>(i));
        EXPECT_GT(r->f_o, 0.0);
        EXPECT_GE(r->f_u, r->f_o);
        // Strict, so an empty thickness range fails. Neighbouring ranges are kept apart by a small
        // step, as 50 and 50.001 in rows 30 and 31.
        EXPECT_LT(r->t_from, r->t_to);
    }
}

TEST(AluGradeTable, KeysWithoutRowGiveTheDefaultRow) {
    // 97 comes right after key 96, and 0x7FFF is the largest 16-bit key without the top bit that
    // user rows carry.
    for (ALU_GRADE_ID id : {97u, 500u, 0x7FFFu}) {
        EXPECT_STREQ(Get_Alu_Grade_Name(id), "?????");
        EXPECT_STREQ(Get_Alu_Grade_Alloy(id), "?????");
        EXPECT_DOUBLE_EQ(Get_Alu_Grade_f_o(id), 180.0);
        EXPECT_DOUBLE_EQ(Get_Alu_Grade_f_u(id), 220.0);
        EXPECT_DOUBLE_EQ(Get_Alu_Grade_t_from(id), 0.0);
        // The strengths 180 and 220 also stand in row 0; the upper thickness tells the two apart,
        // 10 here against 6 there.
        EXPECT_DOUBLE_EQ(Get_Alu_Grade_t_to(id), 10.0);
        EXPECT_EQ(Is_Alu_Grade_Class_B(id), 0);
        EXPECT_DOUBLE_EQ(Get_Alu_Grade_E_G(id, nullptr), 70000.0);
        // The record keeps its own id 97, whichever key was asked for.
        EXPECT_EQ(Get_Alu_Grade(id)->id, 97);
    }
    // The high word is ignored.
    EXPECT_STREQ(Get_Alu_Grade_Name(0x10022), "5083 H14");
    EXPECT_EQ(Get_Default_Alu_Grade()->n_p, 23.0);
}

// The steps build on each other and on one shared user table, so their order matters; clearing at
// both ends keeps rows from leaking between tests.
TEST(AluGradeTable, UserRows) {
    Clear_Alu_Grades();
    ALU_GRADE_RECORD r = *Get_Default_Alu_Grade();
    r.id = 0x8005;
    r.designation = "EN AW-6005A T6";
    r.alloy = "6005A";
    r.temper = "T6";
    r.buckling_class = "b";
    r.f_o = 215;
    EXPECT_EQ(Add_Alu_Grade(&r), 0x8005u);
    EXPECT_EQ(Is_Alu_Grade_Class_B(0x8005), 1);
    EXPECT_STREQ(Get_Alu_Grade(0x8005)->buckling_class, "B");
    EXPECT_DOUBLE_EQ(Get_Alu_Grade_f_o(0x8005), 215.0);
    // An unknown class letter does not count as B. Adding under an existing key replaces that row,
    // so the count stays 1.
    r.buckling_class = "x";
    r.f_o = 200;
    EXPECT_EQ(Add_Alu_Grade(&r), 0x8005u);
    EXPECT_EQ(Get_Alu_Grade_Count(), 1);
    EXPECT_EQ(Is_Alu_Grade_Class_B(0x8005), 0);
    EXPECT_DOUBLE_EQ(Get_Alu_Grade_f_o(0x8005), 200.0);
    r.buckling_class = nullptr;
    r.designation = nullptr;
    r.id = 7;
    EXPECT_EQ(Add_Alu_Grade(&r), 0x8007u);
    EXPECT_STREQ(Get_Alu_Grade(0x8007)->buckling_class, "A");
    EXPECT_STREQ(Get_Alu_Grade_Name(0x8007), "?????");
    EXPECT_STREQ(Get_Alu_Grade_Temper(0x8007), "T6");
    // The source here is the table's own record, so its texts must survive being overwritten by
    // themselves.
    EXPECT_EQ(Add_Alu_Grade(Get_Alu_Grade(0x8005)), 0x8005u);  // re-adding its own row
    EXPECT_STREQ(Get_Alu_Grade_Name(0x8005), "EN AW-6005A T6");
    // Counts user rows by position from 1, not by key.
    EXPECT_STREQ(Get_User_Alu_Grade(1)->alloy, "6005A");
    EXPECT_STREQ(Get_User_Alu_Grade(2)->designation, "?????");
    EXPECT_EQ(Remove_Alu_Grade(0x8005), 1);
    EXPECT_EQ(Remove_Alu_Grade(0x8005), 0);
    EXPECT_STREQ(Get_Alu_Grade_Name(0x8005), "?????");
    EXPECT_EQ(Get_Alu_Grade_Count(), 1);
    // 0 signals failure and cannot be mistaken for a user key, which has 0x8000 set.
    EXPECT_EQ(Add_Alu_Grade(nullptr), 0u);
    Clear_Alu_Grades();
    EXPECT_EQ(Get_Alu_Grade_Count(), 0);
}

}  // namespace
