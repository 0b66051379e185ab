// Pen table, page fields and screen colours.
#include "stahl_ec3/detail_pens.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vemowin/graphics.h"
#include "tests/stahl_ec3/drawkit_capture.h"

namespace {

using drawkit_test::Block_Lines;

TEST(PrintPens, PresetsAndUndefinedPens) {
    Init_Print_Pens();
    int r = 9, g = 9, b = 9;
    EXPECT_EQ(Get_Print_Pen(4, &r, &g, &b), 0);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 50);
    EXPECT_EQ(b, 50);
    EXPECT_EQ(Get_Print_Pen(20, &r, &g, &b), 1);
    EXPECT_EQ(r + g + b, 0);
    EXPECT_EQ(Get_Print_Pen(-1, &r, &g, &b), 1);
    EXPECT_EQ(Get_Print_Pen(30, &r, &g, &b), 1);
    EXPECT_EQ(Get_Print_Pen(PEN_CRIMSON, &r, &g, &b), 0);
    EXPECT_EQ(r, 171);
    EXPECT_EQ(PEN_BROWN, 13);
    EXPECT_EQ(FILL_PATTERN_59, 59);
    Set_Default_Print_Pens(5, 6);
    EXPECT_EQ(PEN_DEFAULT_A, 5);
    Init_Print_Pens();
    EXPECT_EQ(PEN_DEFAULT_A, 1);
    EXPECT_EQ(PEN_DEFAULT_B, 0);
}

TEST(PrintPens, SelectWritesTheColourOfDefinedPensOnly) {
    Init_Print_Pens();
    const std::string s = Block_Lines([] {
        Set_OLI_Colour_Output(1);
        Select_Print_Pen(-1);
        Select_Print_Pen(30);
        Select_Print_Pen(25);
        Select_Print_Pen(PEN_RED);
        Set_OLI_Colour_Output(0);
    });
    EXPECT_EQ(s, "50 255 50 50\n");
}

TEST(PageFields, ResetHandsOutEntryZeroFirst) {
    Reset_Page_Fields();
    EXPECT_EQ(Page_Fields.last, -1);
    int* first = Next_Page_Field();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, &Page_Fields.flags[0]);
    EXPECT_EQ(*first, 0);
    for (int i = 1; i < MAX_PAGE_FIELDS; ++i) ASSERT_NE(Next_Page_Field(), nullptr);
    EXPECT_EQ(Next_Page_Field(), nullptr);  // all 1000 handed out
    Reset_Page_Fields();
    EXPECT_EQ(Next_Page_Field(), &Page_Fields.flags[0]);
}

TEST(ScreenColors, TriplesAreTheNearestColours) {
    Init_Screen_Colors();
    const SCREEN_COLORS& c = Screen_Colors;
    EXPECT_EQ(c.field_enabled, 1);
    EXPECT_EQ(c.font_bold_large, 0x11001);
    EXPECT_EQ(c.font_small, 0x1002);
    auto rgb = [](int colour) {
        int r, g, b;
        pxQCR(colour, &r, &g, &b);
        return (r << 16) | (g << 8) | b;
    };
    EXPECT_EQ(rgb(c.black), 0x000000);
    EXPECT_EQ(rgb(c.white), 0xFFFFFF);
    EXPECT_EQ(rgb(c.rose_brown), (177 << 16) | (99 << 8) | 99);
    EXPECT_EQ(rgb(c.grey_160), 0xA0A0A0);
    EXPECT_EQ(c.brown, c.brown_2);
    EXPECT_GE(c.environment, 0);  // a real colour, never a symbolic "none"
    Set_Screen_Environment_Colour(c.red);
    EXPECT_EQ(Screen_Colors.environment, Screen_Colors.red);
}

}  // namespace
