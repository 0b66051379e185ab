// Text cells, blank pictures, the eye button and the HSL lightening.
#include "sheetkit/textcell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwframe.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/propsheet.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/pxrecord.h"
#include "platform/vemowin/textwidth.h"

namespace {

struct RgbCase {
    int r, g, b;
    double percent;
    int er, eg, eb;
};

TEST(Lighten, AgainstTheHslModel) {
    // Expected values from the HLS conversion of Python's colorsys (same model):
    // 0, 88, 176 has H 0.5833, L 0.3451, S 1; L x 1.1 = 0.3796 gives 0, 96.8, 193.6.
    const RgbCase cases[] = {
        {0, 0, 0, 10, 0, 0, 0},              // black stays black
        {0, 88, 176, 10, 0, 97, 194},        // a lighter blue of the same hue
        {100, 100, 100, 20, 120, 120, 120},  // grey: L 0.392 x 1.2
        {200, 50, 50, 30, 200, 50, 50},      // hue exactly 1: no sextant, unchanged
    };
    for (const auto& c : cases) {
        int r = c.r, g = c.g, b = c.b;
        EXPECT_EQ(Lighten_RGB(&r, &g, &b, c.percent), c.eg);
        EXPECT_EQ(r, c.er);
        EXPECT_EQ(g, c.eg);
        EXPECT_EQ(b, c.eb);
    }
}

TEST(TextCell, ColoursByStateAndCellRectangle) {
    KTW_Set_Screen_Size(640, 480);
    Init_Grafik_Mode();
    pxFgc(BLACK_CI);
    const int states[3] = {-1, 0, 1};
    const int symbolic[3] = {-6, -1, -9};
    for (int k = 0; k < 3; ++k) {
        KTW_Start_Px_Recording();
        Draw_Text_Cell(10, 20, "Abc", 0, states[k]);
        KTW_Stop_Px_Recording();
        const std::string want = "pxFgc " + std::to_string(GetKTWColor(symbolic[k]));
        EXPECT_NE(KTW_Px_Record_Text().find(want), std::string::npos) << states[k];
        int c = -100;
        pxQFgc(&c);
        EXPECT_EQ(c, BLACK_CI);
    }
    KTW_Start_Px_Recording();
    Clear_Text_Cell(10, 20, 2.9);  // 8 x 2.9 = 23.2, cut to 23
    KTW_Stop_Px_Recording();
    EXPECT_NE(KTW_Px_Record_Text().find("pxRect 9 23 33 10"), std::string::npos);
}

TEST(TextCell, BlankPictureAndEye) {
    BUTTON_PICTURE p{};
    EXPECT_EQ(Init_Blank_Button_Picture(&p, 9, 12), 0);
    EXPECT_EQ(p.width, 9);
    EXPECT_EQ(p.bytes_per_row, 0);
    ASSERT_NE(p.rows, nullptr);
    EXPECT_EQ(p.rows[0] | p.rows[1], 0);  // (9 + 7) / 8 = 2 zeroed bytes
    std::free(const_cast<unsigned char*>(p.rows));
    EXPECT_EQ(VISUAL_CHECK_PICTURE.width, 35);
    EXPECT_EQ(VISUAL_CHECK_PICTURE.height, 20);
    EXPECT_EQ(VISUAL_CHECK_PICTURE.bytes_per_row, 5);
    int set = 0;
    for (int i = 0; i < 100; ++i) set |= VISUAL_CHECK_PICTURE.rows[i];
    EXPECT_NE(set, 0);
}

// The visual-check button is a sheet button with the eye picture (35 x 20): a click on it ends
// the sheet's wait with the button's id.
TEST(TextCell, VisualCheckButtonAnswersWithItsId) {
    KTW_Set_Screen_Size(640, 480);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    Init_Prop_Sheets();
    KTW_Clear_Events();
    KTW_Set_Interactive_Run(false);
    Init_Mouse_Move_Restriction(-100000, -100000, 100000, 100000);
    Set_Prop_Sheet_Screen_Base(0, 0, 639, 479);
    Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "Kontrolle", 0, 0);
    const int handle = Add_Visual_Check_Button(150, 200, 42);
    EXPECT_GT(handle, 0);
    Activate_Prop_Sheet();
    EXPECT_EQ(ActivState_of_Button_PS(handle), 1);
    KTW_Push_Click(150 + 17, 200 + 10);
    EXPECT_EQ(Edit_Prop_Sheet(), 42);
    Undefine_Prop_Sheet();
    Exit_Prop_Sheets();
    KTW_Clear_Events();
    Exit_Grafik_Mode();
    KTW_Set_Screen_Size(1280, 1024);
}

struct FontWidthCase {
    int font;
    int extra;  // 5 with the bold bit, else 3
};

TEST(TextCell, FontTextWidthMeasuresWithoutTheBoldBit) {
    KTW_Set_Screen_Size(640, 480);
    Init_Grafik_Mode();
    const int plain = Get_Text_Width_in_Font("Blechdicke", FONT_NORMAL);
    ASSERT_GT(plain, 0);
    const FontWidthCase cases[] = {{FONT_NORMAL, 3}, {FONT_NORMAL_BOLD, 5}};
    for (const auto& c : cases) EXPECT_EQ(Get_Font_Text_Width("Blechdicke", c.font), plain + c.extra) << c.font;
    Exit_Grafik_Mode();
}

TEST(TextCell, ClearedInAColourThatStaysTheDrawingColour) {
    KTW_Set_Screen_Size(640, 480);
    Init_Grafik_Mode();
    pxFgc(BLACK_CI);
    // The cell of 2.9 characters at (10, 20): from (9, 23) to (10 + 23, 10), 8 x 2.9 cut to 23.
    KTW_Start_Px_Recording();
    Clear_Text_Cell_in_Colour(10, 20, 2.9, 7);
    KTW_Stop_Px_Recording();
    EXPECT_EQ(KTW_Px_Record_Text(), "pxFgc 7\npxRect 9 23 33 10\n");
    int c = -100;
    pxQFgc(&c);
    EXPECT_EQ(c, 7);
    Exit_Grafik_Mode();
}

}  // namespace
