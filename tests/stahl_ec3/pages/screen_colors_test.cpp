// Page fields and screen colours of the input pages.
#include "stahl_ec3/pages/screen_colors.h"

#include <gtest/gtest.h>

#include "platform/vemowin/graphics.h"

namespace {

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
