// Pop-up button menus run by script: the clicked button's number comes back.
#include "sheetkit/buttonmenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/propsheet.h"

namespace {

class ButtonMenu : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(640, 480);
        Init_Grafik_Mode();
        Init_Prop_Sheets();
        KTW_Clear_Events();
        KTW_Set_Interactive_Run(false);
        Init_Mouse_Move_Restriction(-100000, -100000, 100000, 100000);
        Set_Prop_Sheet_Screen_Base(0, 0, 639, 479);
    }
    void TearDown() override {
        Exit_Prop_Sheets();
        KTW_Clear_Events();
    }
};

TEST_F(ButtonMenu, RowAndColumnReturnTheClickedButton) {
    const char* tips[3] = {"Linie", "Kreis", "Text"};
    const BUTTON_MENU menu{10, 10, 100, 100, "W", 24, 24, 3, tips, nullptr};
    const int lh = RFONT_HEIGHT;
    // Row: buttons at left + 7 + i (24 + 5), top + lh + 12; the second one's middle.
    KTW_Push_Click(100 + 7 + 29 + 12, 100 + lh + 12 + 12);
    EXPECT_EQ(Run_Button_Row_Menu(menu), 2);
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), 0);
    // Column: the menu is at least 24 + 21 + the widest label wide; buttons at its right edge.
    int w = 24 + 16;
    Pop_RFont(0);
    for (const char* t : tips) w = std::max(w, 24 + 21 + pxQTxX(t, static_cast<int>(std::strlen(t))));
    Push_RFont();
    KTW_Push_Click(100 + w - 8 - 24 + 12, 100 + lh + 12 + 2 * 29 + 12);
    EXPECT_EQ(Run_Button_Column_Menu(menu), 3);
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), 0);
}

}  // namespace
