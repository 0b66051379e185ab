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
#include "tests/nad/sheets/sheet_fixture.h"
#include "tests/sheetkit/golden.h"

namespace {

using namespace nad_sheet_test;

void Lay_Out(NAD_EC2_BLOCK* block, int editable) {
    Lay_Out_Sheet([&](int area) { Build_EC2_Parameter_Sheet(area, block, editable); });
}

class Ec2Sheet : public SheetTest {
protected:
    NAD_EC2_BLOCK ec2{};
    void SetUp() override {
        NadTest::SetUp();
        Open_Sheet_Screen();
        if (HasFatalFailure()) return;
        Init_NAD_EC2_Block(&ec2);
    }
    void TearDown() override {
        Close_Sheet_Screen();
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
