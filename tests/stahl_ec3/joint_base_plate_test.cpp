// Base plate on concrete (EN 1993-1-8 6.2.5, EN 1992-1-1 6.7) against hand calculations.
#include "stahl_ec3/joint_base_plate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "nad/nad.h"
#include "nad/nad_ec2.h"
#include "platform/system/messages.h"
#include "printlist/oliwriter.h"
#include "tests/test_support.h"
#include "weld_test_util.h"

namespace {

// Concrete with α_cc = 0.85 and γ_c = 1.5, a base plate of S235 t = 20, b_p = 300, l_p = 400 mm
// under a column plate t_s = 20, b_s = 200 mm at c_1 = 50 mm, β_j = 2/3, A_c1/A_c0 = 4, C20/25:
//   f_cd = 0.85 · 20 / 1.5 = 11.333 N/mm²;  f_jd = 2/3 · 11.333 · √4 = 15.111 N/mm²
//   c = t √(f_y / (3 f_jd γ_M0)) = 20 √(235 / 45.333) = 45.536 mm
//   c_1 = 50 → 45.536; c_2 = 400 - 20 - 50 = 330 → 45.536; c_3 = (300 - 200)/2 = 50 → 45.536
//   l_eff = 200 + 2 · 45.536 = 291.07 mm, b_eff = 45.536 + 20 + 45.536 = 111.07 mm
//   F_C,Rd = 15.111 · 291.07 · 111.07 = 488 552 N
class BasePlate : public testing::Test {
protected:
    BASE_PLATE_JOINT joint{};
    BASE_PLATE_RECORD& r = joint.base_plate;
    NAD_EC2_BLOCK saved{};

    void SetUp() override {
        KTW_Set_Message_Echo(false);
        KTW_Clear_Recorded_Messages();
        Reset_OLI_Para_Format();
        saved = *Get_NAD_EC2_Block();
        Get_NAD_EC2_Block()->alpha_cc = 0.85;
        Get_NAD_EC2_Block()->gamma_c[0] = 1.5;
        Init_Partial_Factor_Set(&joint.factors);
        joint.factors.gamma_M0 = 1.0;
        Init_Base_Plate_Record(&r);
        r.plate.material.grade = 0;
        r.plate.t = 20, r.plate.b = 300, r.plate.l = 400;
        r.t_s = 20, r.b_s = 200, r.c_1 = 50;
        r.area_ratio = 4.0;
        Link_Base_Plate_to_Joint(&joint);
    }
    void TearDown() override { *Get_NAD_EC2_Block() = saved; }
};

TEST_F(BasePlate, CompressedTStubOfABasePlate) {
    const double f_jd = 2.0 / 3.0 * 0.85 * 20.0 / 1.5 * 2.0;
    const double c = 20.0 * std::sqrt(235.0 / (3.0 * f_jd * 1.0));
    ASSERT_NEAR(f_jd, 15.1111, 1e-4);
    ASSERT_NEAR(c, 45.536, 1e-3);
    const std::string text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Base_Plate(&r, oli, 2), 0); });
    EXPECT_NEAR(r.c_max, c, 1e-9);
    EXPECT_NEAR(r.l_eff, 200.0 + 2 * c, 1e-9);
    EXPECT_NEAR(r.b_eff, 20.0 + 2 * c, 1e-9);
    EXPECT_NEAR(r.F_C_Rd, f_jd * (200.0 + 2 * c) * (20.0 + 2 * c), 1e-6);
    EXPECT_NEAR(r.F_C_Rd, 488552.0, 0.005 * 488552.0);
    EXPECT_TRUE(Contains(text, "f╬\\jd╬r = β╬\\j╬r"_cp));
    EXPECT_TRUE(Contains(text, "= 1.51 kN/cm²"_cp));
    EXPECT_TRUE(Contains(text, "c╬\\max╬r = t╬\\p╬r"_cp));
    EXPECT_TRUE(Contains(text, "  →  c╬\\1╬r = 45.5 mm"_cp));
}

// Flange mode with short projections (no limit): c_1 = 30, c_2 = 40, t_s = 10, b_p = 300:
// l_eff = b_p = 300 (b_s 0 gives c_3 = 150 → limited to c), here b_s = 300 so c_3 = 0;
// b_eff = 30 + 10 + 40 = 80; F_C,Rd = 15.111 · 300 · 80 = 362 667 N; F_C,Ed = 300 kN: U = 0.827.
TEST_F(BasePlate, FlangeModeWithCheck) {
    r.c_1 = 30, r.c_2 = 40, r.t_s = 10, r.b_s = 300;
    joint.loads_given = 1;
    r.F_C_Ed = 300000.0;
    Link_Base_Plate_to_Joint(&joint);
    EXPECT_DOUBLE_EQ(r.l_eff, 300.0);  // preset by the link
    const std::string text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Base_Plate(&r, oli, 1), 0); });
    const double F = 2.0 / 3.0 * 0.85 * 20.0 / 1.5 * 2.0 * 300.0 * 80.0;
    EXPECT_NEAR(r.F_C_Rd, F, 1e-6);
    EXPECT_NEAR(r.U_max, 300000.0 / F, 1e-12);
    EXPECT_TRUE(Contains(text, "Nachweis erbracht"));
    r.F_C_Ed = 400000.0;
    const std::string over = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Base_Plate(&r, oli, 1), 1); });
    EXPECT_TRUE(Contains(over, "Tragfähigkeit nicht gewährleistet"_cp));
}

TEST_F(BasePlate, AreaRatioLimitedToThree) {
    r.area_ratio = 16.0;
    std::string text = Print_List_Of([&](FILE* oli) { Calc_Base_Plate(&r, oli, 2); });
    EXPECT_TRUE(Contains(text, "= 4.000 > 3"));
    BASE_PLATE_RESULT res{};
    Compute_Base_Plate(&r, &res);
    EXPECT_DOUBLE_EQ(res.k, 3.0);
    r.area_ratio = 9.0;
    Compute_Base_Plate(&r, &res);
    EXPECT_DOUBLE_EQ(res.k, 3.0);
}

TEST_F(BasePlate, DataFaultsAndUnlinkedRecord) {
    r.b_s = 320;  // wider than the base plate
    r.f_ck = 4;
    joint.loads_given = 1;
    Link_Base_Plate_to_Joint(&joint);
    const std::string text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Base_Plate(&r, oli, 1), 1); });
    EXPECT_TRUE(Contains(text, "Breite des Stützenblechs > Breite der Fußplatte"_cp));
    EXPECT_TRUE(Contains(text, "Betonfestigkeit f╬\\ck╬r < 5 N/mm²"_cp));
    EXPECT_TRUE(Contains(text, "Tragfähigkeit nicht gewährleistet"_cp));
    EXPECT_DOUBLE_EQ(r.U_max, -1.0);
    BASE_PLATE_RECORD loose;
    Init_Base_Plate_Record(&loose);
    loose.plate = r.plate;
    loose.t_s = 20, loose.b_s = 200, loose.c_1 = 50;
    EXPECT_EQ(Calc_Base_Plate(&loose, nullptr, 0), 1);  // no partial factors linked
}

TEST_F(BasePlate, RecordRoundTripAndVersionZero) {
    r.F_C_Ed = 1234.5;
    FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Base_Plate_Record(f, &r), 0);
    std::rewind(f);
    BASE_PLATE_RECORD back;
    Init_Base_Plate_Record(&back);
    ASSERT_EQ(Read_Base_Plate_Record(f, &back), 0);
    std::fclose(f);
    EXPECT_DOUBLE_EQ(back.b_s, 200.0);
    EXPECT_DOUBLE_EQ(back.F_C_Ed, 1234.5);
    EXPECT_DOUBLE_EQ(back.area_ratio, 4.0);
    EXPECT_DOUBLE_EQ(back.plate.l, 400.0);
    // version 0: seven values; the column plate is as wide as the base plate
    f = std::tmpfile();
    std::fprintf(f, " 0\n");
    Write_Plate_Record(f, &r.plate);
    std::fprintf(f, " 0.666667 1 20 0 50 60 20\n");
    std::rewind(f);
    ASSERT_EQ(Read_Base_Plate_Record(f, &back), 0);
    std::fclose(f);
    EXPECT_DOUBLE_EQ(back.b_s, 300.0);
    EXPECT_DOUBLE_EQ(back.plate.l, 130.0);
    f = std::tmpfile();
    std::fprintf(f, " 2\n");
    std::rewind(f);
    EXPECT_EQ(Read_Base_Plate_Record(f, &back), 1);
    std::fclose(f);
    BASE_PLATE_RECORD copy;
    Copy_Base_Plate_Record(&r, &copy);
    EXPECT_DOUBLE_EQ(copy.b_s, 200.0);
    EXPECT_EQ(copy.factors, nullptr);
}

TEST_F(BasePlate, InputPrint) {
    joint.loads_given = 1;
    r.F_C_Ed = 250000;
    Link_Base_Plate_to_Joint(&joint);
    const std::string text = Print_List_Of([&](FILE* oli) { Print_Base_Plate_Input(&r, oli, 0); });
    EXPECT_TRUE(Contains(text, "╬HFußplatte╬r mit "_cp));
    EXPECT_TRUE(Contains(text, "F╬\\C,Ed╬r = 250.0 kN"_cp));
    EXPECT_TRUE(Contains(text, "Anschlussbeiwert β╬\\j╬r = 0.6667"_cp));
}

}  // namespace
