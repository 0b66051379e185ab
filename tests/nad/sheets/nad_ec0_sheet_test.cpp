// The load-factor sheet driven by scripted events: a partial factor typed and kept with OK,
// cancel putting the block back, the railway rows that take the track factor, the bridge part
// closed by its headline, and the screen form of the print labels.
#include "nad/sheets/nad_ec0_sheet.h"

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

void Lay_Out(NAD_EC0_BLOCK* block, int editable) {
    Lay_Out_Sheet([&](int area) { Show_NAD_EC0_Sheet(area, block, editable); });
}

class Ec0Sheet : public SheetTest {
protected:
    NAD_EC0_BLOCK ec0{};
    void SetUp() override {
        NadTest::SetUp();
        Open_Sheet_Screen();
        if (HasFatalFailure()) return;
        Init_NAD_EC0_Block(&ec0);
    }
    void TearDown() override {
        Close_Sheet_Screen();
        *Get_EC0_Sheet_Part_State(0) = 1;
        *Get_EC0_Sheet_Part_State(1) = 1;
        NadTest::TearDown();
    }
};

}  // namespace

TEST(Ec0Labels, InlineMarksAreTakenOut) {
    EXPECT_EQ(EC0_Screen_Label("Q\xCE\\fwk\xCEr"), "Qfwk");
    EXPECT_EQ(EC0_Screen_Label("T\xCE\\k\xCEr   "), "Tk");
    EXPECT_EQ(EC0_Screen_Label("Wind"), "Wind");
    EXPECT_EQ(EC0_Screen_Label(nullptr), "");
}

// EN 1990 Table A1.2(B): gamma_G,sup = 1.35, gamma_Q,sup = 1.50; Table A1.1, category A:
// psi0 = 0.7, psi1 = 0.5, psi2 = 0.3.
TEST_F(Ec0Sheet, PartialFactorKeptWithOkAndPutBackByCancel) {
    ASSERT_DOUBLE_EQ(ec0.building_gamma[NAD_EC0_PERSISTENT][1][0], 1.5);
    ASSERT_DOUBLE_EQ(ec0.building_psi[0][1], 0.5);
    Lay_Out(&ec0, 1);
    const auto screens = sheetkit_test::Scratch_Folder();
    KTW_Set_Screen_Folder(screens.c_str());
    Type_At(250, &ec0.building_gamma[NAD_EC0_PERSISTENT][1][0], "1.6");
    Click_Ok();
    EXPECT_EQ(Edit_NAD_EC0_Block(&ec0, 1), 1);
    EXPECT_DOUBLE_EQ(ec0.building_gamma[NAD_EC0_PERSISTENT][1][0], 1.6);
    EXPECT_DOUBLE_EQ(ec0.building_gamma[NAD_EC0_PERSISTENT][0][0], 1.35);
    KTW_Set_Screen_Folder(nullptr);
    std::string first;
    for (const auto& e : std::filesystem::directory_iterator(screens))
        if (first.empty() || e.path().string() < first) first = e.path().string();
    ASSERT_FALSE(first.empty());
    sheetkit_test::Expect_Golden_File(first, "nad_ec0_sheet.png");

    Type_At(250, &ec0.building_gamma[NAD_EC0_PERSISTENT][0][0], "1.5");
    Click_Cancel();
    EXPECT_EQ(Edit_NAD_EC0_Block(&ec0, 1), 0);
    EXPECT_DOUBLE_EQ(ec0.building_gamma[NAD_EC0_PERSISTENT][0][0], 1.35);
    EXPECT_DOUBLE_EQ(ec0.building_gamma[NAD_EC0_PERSISTENT][1][0], 1.6);
}

TEST_F(Ec0Sheet, RailRowsTakeTheTrackFactorAndPartsClose) {
    Lay_Out(&ec0, 1);
    // LM 71, SW/0 and the horizontal earth pressure have no psi1 field (the track factor a).
    EXPECT_EQ(Get_NAD_Sheet_Field_Y(&ec0.rail_psi[0][1]), -1);
    EXPECT_EQ(Get_NAD_Sheet_Field_Y(&ec0.rail_psi[8][1]), -1);
    EXPECT_GT(Get_NAD_Sheet_Field_Y(&ec0.rail_psi[2][1]), 0);
    EXPECT_GT(Get_NAD_Sheet_Field_Y(&ec0.rail_a[2]), 0);
    // The building part closed by its headline: the bridge part moves up into view.
    Click_Content(26 + 5, Get_NAD_Sheet_Field_Y(Get_EC0_Sheet_Part_State(0)));
    Click_Ok();
    EXPECT_EQ(Edit_NAD_EC0_Block(&ec0, 1), 1);
    EXPECT_EQ(*Get_EC0_Sheet_Part_State(0), 0);
    Lay_Out(&ec0, 1);
    EXPECT_EQ(Get_NAD_Sheet_Field_Y(&ec0.building_psi[0][0]), -1);
    EXPECT_GT(Get_NAD_Sheet_Field_Y(&ec0.bridge_gamma[0][0][0]), 0);
}
