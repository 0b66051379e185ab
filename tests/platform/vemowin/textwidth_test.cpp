// Tests of the text widths in the screen fonts.
#include "platform/vemowin/textwidth.h"

#include "platform/vemowin/graphics.h"

#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------------------------------------
// Text widths

TEST(KtwUtilWidth, MeasuredInTheCurrentOrAGivenFont) {
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_RFont();
    EXPECT_EQ(Get_Text_Width(nullptr), 0);
    EXPECT_EQ(Get_Text_Width(""), 0);
    const int normal = Get_Text_Width("Knotenblech");
    EXPECT_GT(normal, 0);
    EXPECT_EQ(normal, pxQTxX("Knotenblech", 11));
    const int large = Get_Text_Width_in_Font("Knotenblech", 0x1001);
    EXPECT_GT(large, normal);
    EXPECT_EQ(Get_Text_Width("Knotenblech"), normal);  // the font is restored
    EXPECT_EQ(Get_Text_Width_in_Font(nullptr, 0x1001), 0);
    EXPECT_EQ(Get_Text_Width("Knotenblech"), normal);
    Exit_Grafik_Mode();
}

}  // namespace
