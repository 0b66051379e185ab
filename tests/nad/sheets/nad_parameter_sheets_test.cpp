// The parameter sheets of the steel and aluminium blocks driven by scripted events: a factor
// typed and kept with OK, put back by cancel, a part closed by its headline, a switch that
// unlocks its field, and a sheet that only shows.
#include "nad/sheets/nad_parameter_sheets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "nad/nad_ec3.h"
#include "nad/nad_ec6.h"
#include "nad/nad_ec9.h"
#include "nad/nad_sheet_rows.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "sheetkit/sva.h"
#include "tests/nad/nad_fixture.h"
#include "tests/sheetkit/golden.h"

namespace {

// The sheet stands centred; its area begins 8 px right of its left edge and 30 px below its top,
// cancel and OK lie 32 px above its bottom edge, 12 px from its left and 48 px from its right.
struct Frame_Box {
    int x0, y0, x1, y1;
};
Frame_Box Frame() {
    Frame_Box f{};
    Get_NAD_Parameter_Sheet_Frame(&f.x0, &f.y0, &f.x1, &f.y1);
    return f;
}
void Click_Content(int x, int y) { KTW_Push_Click(Frame().x0 + 8 + x, Frame().y0 + 30 + y - 4); }
void Type_Into_Field(const void* field, const char* text) {
    const int y = Get_NAD_Sheet_Field_Y(field);
    ASSERT_GT(y, 0);
    Click_Content(136 + 10, y);
    KTW_Push_Key(KTW_KEY_END);
    KTW_Push_Text("\b\b\b\b\b\b\b");
    KTW_Push_Text(text);
    KTW_Push_Key(KTW_KEY_TAB);
}
void Click_Switch(const void* field, int x) {
    const int y = Get_NAD_Sheet_Field_Y(field);
    ASSERT_GT(y, 0);
    Click_Content(x + 5, y);
}
void Click_Ok() { KTW_Push_Click(Frame().x1 - 48 + 18, Frame().y1 - 32 + 11); }
void Click_Cancel() { KTW_Push_Click(Frame().x0 + 12 + 18, Frame().y1 - 32 + 11); }

// The places of the fields as a fill of the area lays them out (the sheet lays them out the
// same way when it opens).
template <typename Block>
void Lay_Out(int (*fill)(int, Block*, int), Block* block, int editable) {
    const Frame_Box f = Frame();
    Define_Prop_Sheet(f.x0, f.y0, f.x1, f.y1, 1, 1, "", 0, 1);
    const int area = Open_SVA(f.x0 + 8, f.y0 + 30, f.x1 - 8, f.y1 - 40, 0, 1);
    fill(area, block, editable);
    Close_SVA(area);
    Undefine_Prop_Sheet();
}

class ParameterSheets : public nad_test::NadTest {
protected:
    NAD_EC3_BLOCK ec3{};
    NAD_EC9_BLOCK ec9{};
    void SetUp() override {
        NadTest::SetUp();
        KTW_Set_Screen_Size(800, 600);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_Prop_Sheets();
        KTW_Clear_Events();
        KTW_Set_Interactive_Run(true);
        Init_Mouse_Move_Restriction(-100000, -100000, 100000, 100000);
        Set_Prop_Sheet_Screen_Base(0, 0, 799, 599);
        Init_NAD_EC3_Block(&ec3);
        Init_NAD_EC9_Block(&ec9);
    }
    void TearDown() override {
        KTW_Set_Screen_Folder(nullptr);
        KTW_Set_Interactive_Run(false);
        Exit_Prop_Sheets();
        KTW_Clear_Events();
        *Get_EC3_Sheet_Part_State(0) = 1;
        NadTest::TearDown();
    }
};

std::string First_Screen(const std::filesystem::path& folder) {
    std::string first;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (first.empty() || e.path().string() < first) first = e.path().string();
    return first;
}

}  // namespace

// The recommended factors of EN 1993-1-1, 6.1 Note 2B: γM0 = 1.00, γM1 = 1.00, γM2 = 1.25.
TEST_F(ParameterSheets, Ec3FactorTypedIsKeptWithOkAndPutBackByCancel) {
    ASSERT_DOUBLE_EQ(ec3.ec3_1.gamma_M1, 1.0);
    Lay_Out(Fill_NAD_EC3_Sheet, &ec3, 1);
    const auto screens = sheetkit_test::Scratch_Folder();
    KTW_Set_Screen_Folder(screens.c_str());
    Type_Into_Field(&ec3.ec3_1.gamma_M1, "1.1");
    Click_Ok();
    EXPECT_EQ(Edit_NAD_EC3_Block(&ec3, 1), 1);
    EXPECT_DOUBLE_EQ(ec3.ec3_1.gamma_M1, 1.1);
    EXPECT_DOUBLE_EQ(ec3.ec3_1.gamma_M0, 1.0);
    KTW_Set_Screen_Folder(nullptr);
    const std::string screen = First_Screen(screens);
    ASSERT_FALSE(screen.empty());
    sheetkit_test::Expect_Golden_File(screen, "nad_ec3_sheet.png");

    Type_Into_Field(&ec3.ec3_1.gamma_M0, "1.05");
    Type_Into_Field(&ec3.ec3_1.gamma_M2, "1.3");
    Click_Cancel();
    EXPECT_EQ(Edit_NAD_EC3_Block(&ec3, 1), 0);
    EXPECT_DOUBLE_EQ(ec3.ec3_1.gamma_M0, 1.0);
    EXPECT_DOUBLE_EQ(ec3.ec3_1.gamma_M1, 1.1);
    EXPECT_DOUBLE_EQ(ec3.ec3_1.gamma_M2, 1.25);
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), 0);
}

TEST_F(ParameterSheets, APartClosesByItsHeadlineAndASwitchUnlocksItsField) {
    // The program's screen: the sheet is 1000 px high and shows the whole EN 1993-1-1 part.
    KTW_Set_Screen_Size(1280, 1024);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Set_Prop_Sheet_Screen_Base(0, 0, 1279, 1023);
    Lay_Out(Fill_NAD_EC3_Sheet, &ec3, 1);
    ec3.ec3_1.f_given = 0;
    const double f_before = ec3.ec3_1.f;
    // Typing into f while "Faktor f vorgeben" is off changes nothing; switched on, it takes 0.8.
    Type_Into_Field(&ec3.ec3_1.f, "0.8");
    Click_Switch(&ec3.ec3_1.f_given, 67);
    Type_Into_Field(&ec3.ec3_1.f, "0.8");
    Click_Switch(Get_EC3_Sheet_Part_State(0), 26);  // EN 1993-1-1 closed
    Click_Ok();
    EXPECT_EQ(Edit_NAD_EC3_Block(&ec3, 1), 1);
    EXPECT_EQ(ec3.ec3_1.f_given, 1);
    EXPECT_DOUBLE_EQ(ec3.ec3_1.f, 0.8);
    EXPECT_NE(f_before, 0.8);
    EXPECT_EQ(*Get_EC3_Sheet_Part_State(0), 0);
    Lay_Out(Fill_NAD_EC3_Sheet, &ec3, 1);
    EXPECT_EQ(Get_NAD_Sheet_Field_Y(&ec3.ec3_1.gamma_M0), -1);  // its rows are gone
    EXPECT_GT(Get_NAD_Sheet_Field_Y(&ec3.ec3_8.gamma_M3), 0);   // EN 1993-1-8 is still open
}

// The recommended factors of EN 1999-1-1, 6.1.3: γM1 = 1.10, γM2 = 1.25.
// The masonry sheet lays out its four factors (EN 1996-1-1 2.4.3 (1) for the persistent,
// accidental and seismic situations, 2.4.4 for serviceability) in this order, one row apart.
TEST_F(ParameterSheets, Ec6SheetLaysOutItsFactorsInOrder) {
    NAD_EC6_BLOCK ec6{};
    Init_NAD_EC6_Block(&ec6);
    Lay_Out(Add_EC6_Sheet_Content, &ec6, 1);
    const int persistent = Get_NAD_Sheet_Field_Y(&ec6.gamma_M_persistent);
    const int accidental = Get_NAD_Sheet_Field_Y(&ec6.gamma_M_accidental);
    const int seismic = Get_NAD_Sheet_Field_Y(&ec6.gamma_M_seismic);
    const int ser = Get_NAD_Sheet_Field_Y(&ec6.gamma_M_ser);
    EXPECT_GT(persistent, 56);  // below the column titles' line
    EXPECT_GT(accidental, persistent);
    EXPECT_GT(seismic, accidental);
    EXPECT_GT(ser, seismic);
}

TEST_F(ParameterSheets, Ec9SheetEditsAndAShowingSheetEditsNothing) {
    ASSERT_DOUBLE_EQ(ec9.gamma_M_instability, 1.1);
    Lay_Out(Add_EC9_Sheet_Content, &ec9, 1);
    const auto screens = sheetkit_test::Scratch_Folder();
    KTW_Set_Screen_Folder(screens.c_str());
    Type_Into_Field(&ec9.gamma_Mw, "1.3");
    Click_Ok();
    EXPECT_EQ(Edit_NAD_EC9_Block(&ec9, 1), 1);
    EXPECT_DOUBLE_EQ(ec9.gamma_Mw, 1.3);
    KTW_Set_Screen_Folder(nullptr);
    const std::string screen = First_Screen(screens);
    ASSERT_FALSE(screen.empty());
    sheetkit_test::Expect_Golden_File(screen, "nad_ec9_sheet.png");

    // Not editable: the typed value does not reach the block, even with OK.
    Lay_Out(Add_EC9_Sheet_Content, &ec9, 0);
    Type_Into_Field(&ec9.constant_C, "9");
    Click_Ok();
    EXPECT_EQ(Edit_NAD_EC9_Block(&ec9, 0), 1);
    EXPECT_DOUBLE_EQ(ec9.constant_C, 1.2);
}
