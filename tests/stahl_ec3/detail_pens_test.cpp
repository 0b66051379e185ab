// Pen table of the print-list graphic.
#include "stahl_ec3/detail_pens.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
