// The concrete sheet: a partial factor typed and kept with OK, cancel putting the block back, the
// mode rows moving their value field, the German form showing "s. NA-DE", a sheet that only
// shows, and the groups opening and closing.
#include "nad/sheets/nad_ec2_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "nad/sheets/nad_parameter_sheets.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "sheetkit/sva.h"
#include "tests/nad/nad_fixture.h"
#include "tests/sheetkit/golden.h"

namespace {

struct Frame_Box {
    int x0, y0, x1, y1;
};
Frame_Box Frame() {
    Frame_Box f{};
    Get_NAD_Parameter_Sheet_Frame(&f.x0, &f.y0, &f.x1, &f.y1);
    return f;
}
void Click_Content(int x, int y) { KTW_Push_Click(Frame().x0 + 8 + x, Frame().y0 + 30 + y - 4); }
void Type_At(int x, const void* field, const char* text) {
    const int y = Get_NAD_Sheet_Field_Y(field);
    ASSERT_GT(y, 0);
    Click_Content(x + 10, y);
    KTW_Push_Key(KTW_KEY_END);
    KTW_Push_Text("\b\b\b\b\b\b\b");
    KTW_Push_Text(text);
    KTW_Push_Key(KTW_KEY_TAB);
}
void Click_Ok() { KTW_Push_Click(Frame().x1 - 48 + 18, Frame().y1 - 32 + 11); }
void Click_Cancel() { KTW_Push_Click(Frame().x0 + 12 + 18, Frame().y1 - 32 + 11); }

void Lay_Out(NAD_EC2_BLOCK* block, int editable) {
    const Frame_Box f = Frame();
    Define_Prop_Sheet(f.x0, f.y0, f.x1, f.y1, 1, 1, "", 0, 1);
    const int area = Open_SVA(f.x0 + 8, f.y0 + 30, f.x1 - 8, f.y1 - 40, 0, 1);
    Build_EC2_Parameter_Sheet(area, block, editable);
    Close_SVA(area);
    Undefine_Prop_Sheet();
}

class Ec2Sheet : public nad_test::NadTest {
protected:
    NAD_EC2_BLOCK ec2{};
    void SetUp() override {
        NadTest::SetUp();
        KTW_Set_Screen_Size(1280, 1024);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_Prop_Sheets();
        KTW_Clear_Events();
        KTW_Set_Interactive_Run(true);
        Init_Mouse_Move_Restriction(-100000, -100000, 100000, 100000);
        Set_Prop_Sheet_Screen_Base(0, 0, 1279, 1023);
        Init_NAD_EC2_Block(&ec2);
    }
    void TearDown() override {
        KTW_Set_Screen_Folder(nullptr);
        KTW_Set_Interactive_Run(false);
        Exit_Prop_Sheets();
        KTW_Clear_Events();
        *Get_EC2_Sheet_Group_State(0) = 1;
        *Get_EC2_Sheet_Group_State(1) = 0;
        *Get_EC2_Sheet_Group_State(2) = 1;
        NadTest::TearDown();
    }
};

}  // namespace

// EN 1992-1-1 Table 2.1N: gamma_c = 1.5 and gamma_s = 1.15 in the persistent and transient
// situation, gamma_c = 1.2 in the accidental one.
TEST_F(Ec2Sheet, PartialFactorKeptWithOkAndPutBackByCancel) {
    ASSERT_DOUBLE_EQ(ec2.gamma_c[0], 1.5);
    ASSERT_DOUBLE_EQ(ec2.gamma_c[3], 1.2);
    Lay_Out(&ec2, 1);
    const auto screens = sheetkit_test::Scratch_Folder();
    KTW_Set_Screen_Folder(screens.c_str());
    Type_At(76, &ec2.gamma_c[0], "1.6");
    Click_Ok();
    EXPECT_EQ(Edit_NAD_EC2_Block(&ec2, 1), 1);
    EXPECT_DOUBLE_EQ(ec2.gamma_c[0], 1.6);
    KTW_Set_Screen_Folder(nullptr);
    std::string first;
    for (const auto& e : std::filesystem::directory_iterator(screens))
        if (first.empty() || e.path().string() < first) first = e.path().string();
    ASSERT_FALSE(first.empty());
    sheetkit_test::Expect_Golden_File(first, "nad_ec2_sheet.png");

    Type_At(136, &ec2.gamma_s[0], "1.3");
    Click_Cancel();
    EXPECT_EQ(Edit_NAD_EC2_Block(&ec2, 1), 0);
    EXPECT_DOUBLE_EQ(ec2.gamma_s[0], 1.15);
    EXPECT_DOUBLE_EQ(ec2.gamma_c[0], 1.6);
}

TEST_F(Ec2Sheet, ModeRowsMoveTheirFieldAndTheGermanFormHasNone) {
    // k2 as a function of x (mode 2): the value field stands on the second row.
    ec2.k2_mode = 2;
    Lay_Out(&ec2, 1);
    const int mode_row = Get_NAD_Sheet_Field_Y(&ec2.k2_mode);
    ASSERT_GT(mode_row, 0);
    EXPECT_EQ(Get_NAD_Sheet_Field_Y(&ec2.k2_redistribution), mode_row + 18);
    ec2.k2_mode = 1;
    Lay_Out(&ec2, 1);
    EXPECT_EQ(Get_NAD_Sheet_Field_Y(&ec2.k2_redistribution), Get_NAD_Sheet_Field_Y(&ec2.k2_mode));
    // The German form: lambda_lim "s. NA-DE" without a field; the fire factors become 1.0.
    ec2.base_type = 1;
    ec2.k_hsc_columns = 0.9;
    Lay_Out(&ec2, 1);
    EXPECT_EQ(Get_NAD_Sheet_Field_Y(&ec2.lambda_lim), -1);
    EXPECT_DOUBLE_EQ(ec2.k_hsc_columns, 1.0);
    EXPECT_DOUBLE_EQ(ec2.k_m_hsc, 1.0);
}

TEST_F(Ec2Sheet, AShowingSheetEditsNothingButItsGroupsStillOpen) {
    Lay_Out(&ec2, 0);
    EXPECT_EQ(Get_NAD_Sheet_Field_Y(&ec2.fire_lambda_factor), -1);  // the fire group starts closed
    Type_At(76, &ec2.gamma_c[0], "1.6");
    Click_Content(26 + 5, Get_NAD_Sheet_Field_Y(Get_EC2_Sheet_Group_State(0)));  // EN 1992-1-1 closed
    Click_Ok();
    EXPECT_EQ(Edit_NAD_EC2_Block(&ec2, 0), 1);
    EXPECT_DOUBLE_EQ(ec2.gamma_c[0], 1.5);
    EXPECT_EQ(*Get_EC2_Sheet_Group_State(0), 0);
    *Get_EC2_Sheet_Group_State(1) = 1;
    ec2.fire_lambda_mode = 2;
    Lay_Out(&ec2, 1);
    EXPECT_EQ(Get_NAD_Sheet_Field_Y(&ec2.gamma_c[0]), -1);
    EXPECT_GT(Get_NAD_Sheet_Field_Y(&ec2.fire_lambda_factor), 0);
    EXPECT_GT(Get_NAD_Sheet_Field_Y(&ec2.r_sup_immediate), 0);
}
