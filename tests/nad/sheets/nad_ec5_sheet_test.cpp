// The timber sheet driven by scripted events: a modification factor typed and kept with OK,
// cancel putting the block back, the crack-factor mode locking its fields, a section closed by
// its headline, and the picture strip's cells.
#include "nad/sheets/nad_ec5_sheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

void Lay_Out(NAD_EC5_BLOCK* block, int editable) {
    Lay_Out_Sheet([&](int area) { Add_EC5_Sheet_Content(area, block, editable); });
}

class Ec5Sheet : public SheetTest {
protected:
    NAD_EC5_BLOCK ec5{};
    void SetUp() override {
        NadTest::SetUp();
        const std::filesystem::path own_data = tmp / "data";
        std::filesystem::copy(data, own_data, std::filesystem::copy_options::recursive);
        const std::string command =
            std::string(MAKE_PICTURES) + " " + (tmp / "bitmaps").string() + " " + (own_data / "NAD").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        ::setenv("DATA", own_data.c_str(), 1);
        Open_Sheet_Screen();
        if (HasFatalFailure()) return;
        Init_NAD_EC5_Block(&ec5);
    }
    void TearDown() override {
        Close_Sheet_Screen();
        for (int k = 0; k < EC5_RULE_FLAG_COUNT; ++k) *Get_EC5_Sheet_Section_State(k) = 1;
        NadTest::TearDown();
    }
};

}  // namespace

TEST(Ec5PictureCells, TheStripsCellsAsTheSheetDrawsThem) {
    EXPECT_EQ(Get_EC5_Picture_Cell(1).height, 130);
    EXPECT_EQ(Get_EC5_Picture_Cell(6).y0, 540);
    EXPECT_EQ(Get_EC5_Picture_Cell(6).width, 376);
    EXPECT_EQ(Get_EC5_Picture_Cell(9).y0 + Get_EC5_Picture_Cell(9).height, 1049);
    EXPECT_EQ(Get_EC5_Picture_Cell(0).width, 0);
    EXPECT_EQ(Get_EC5_Picture_Cell(10).width, 0);
}

// k_mod of solid timber, EN 1995-1-1 Table 3.1: medium-term action in service class 1: 0.80.
TEST_F(Ec5Sheet, ModificationFactorKeptWithOkAndPutBackByCancel) {
    ASSERT_DOUBLE_EQ(ec5.k_mod[2][0], 0.8);
    Lay_Out(&ec5, 1);
    const auto screens = sheetkit_test::Scratch_Folder();
    KTW_Set_Screen_Folder(screens.c_str());
    Type_At(200, &ec5.k_mod[2][0], "0.85");
    Click_Ok();
    EXPECT_EQ(Edit_NAD_EC5_Block(&ec5, 1), 1);
    EXPECT_DOUBLE_EQ(ec5.k_mod[2][0], 0.85);
    KTW_Set_Screen_Folder(nullptr);
    std::string first;
    for (const auto& e : std::filesystem::directory_iterator(screens))
        if (first.empty() || e.path().string() < first) first = e.path().string();
    ASSERT_FALSE(first.empty());
    sheetkit_test::Expect_Golden_File(first, "nad_ec5_sheet.png");

    // γM of solid timber, Table 2.3: 1.3; typed 1.5 and cancelled, it stays.
    Type_At(200, &ec5.gamma_M_solid, "1.5");
    Click_Cancel();
    EXPECT_EQ(Edit_NAD_EC5_Block(&ec5, 1), 0);
    EXPECT_DOUBLE_EQ(ec5.gamma_M_solid, 1.3);
    EXPECT_DOUBLE_EQ(ec5.k_mod[2][0], 0.85);
}

TEST_F(Ec5Sheet, SectionClosedByItsHeadlineTakesItsFieldsAway) {
    Lay_Out(&ec5, 1);
    const int y = Get_NAD_Sheet_Field_Y(Get_EC5_Sheet_Section_State(2));
    ASSERT_GT(y, 0);
    Click_Content(26 + 5, y);
    Click_Ok();
    EXPECT_EQ(Edit_NAD_EC5_Block(&ec5, 1), 1);
    EXPECT_EQ(*Get_EC5_Sheet_Section_State(2), 0);
    Lay_Out(&ec5, 1);
    EXPECT_EQ(Get_NAD_Sheet_Field_Y(&ec5.k_mod[0][0]), -1);
    EXPECT_GT(Get_NAD_Sheet_Field_Y(&ec5.k_def[0]), 0);
}

TEST_F(Ec5Sheet, CrackFactorFormulasLockTheFixedValues) {
    *Get_EC5_Sheet_Section_State(1) = 0;  // room for the lower sections
    *Get_EC5_Sheet_Section_State(2) = 0;
    ec5.k_cr_mode = 2;
    Lay_Out(&ec5, 1);
    const double before = ec5.k_cr_solid;
    Type_At(200, &ec5.k_cr_solid, "0.5");
    Click_Ok();
    Edit_NAD_EC5_Block(&ec5, 1);
    EXPECT_DOUBLE_EQ(ec5.k_cr_solid, before);
    // With fixed values (mode 1) the same typing takes.
    ec5.k_cr_mode = 1;
    Lay_Out(&ec5, 1);
    Type_At(200, &ec5.k_cr_solid, "0.5");
    Click_Ok();
    Edit_NAD_EC5_Block(&ec5, 1);
    EXPECT_DOUBLE_EQ(ec5.k_cr_solid, 0.5);
    EXPECT_EQ(Set_EC5_Crack_Factor_Mode(0), 1);
    EXPECT_EQ(ec5.k_cr_mode, 1);  // the block of the last sheet
    EXPECT_EQ(Set_EC5_Crack_Factor_Mode(1), 2);
}
