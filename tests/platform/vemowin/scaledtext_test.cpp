// Scaled text extents and placement; contour bands of a triangle with linear values.
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/scaledtext.h"

#include <gtest/gtest.h>
#include <numbers>

#include <cmath>

namespace {

class Scaled : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(300, 300);
        Init_Grafik_Mode();
        pxChH(12.0);
        pxExpF(1.0);
        pxSpac(0.0);
        pxOrnt(0.0, 0.0);
    }
};

double Width(const char* text) {
    double l = 0, r = 0;
    pxQGTX(text, -1, &l, nullptr, &r, nullptr);
    return r - l;
}

}  // namespace

TEST_F(Scaled, WidthFactorAndSpacingScaleTheExtent) {
    const double normal = Width("ABC");
    ASSERT_GT(normal, 10.0);
    pxExpF(0.7);
    EXPECT_NEAR(Width("ABC"), 0.7 * normal, 1e-9);
    pxExpF(1.0);
    pxSpac(0.1);  // two gaps of 0.1 x 12 px
    EXPECT_NEAR(Width("ABC"), normal + 2 * 1.2, 1e-9);
    pxSpac(0.0);
    pxChH(24.0);  // twice the height: twice the width
    EXPECT_NEAR(Width("ABC"), 2 * normal, 1e-6);
}

TEST_F(Scaled, TurnedTextRunsUpwards) {
    pxFgc(BLACK_CI);
    pxOrnt(std::numbers::pi / 2, 0);
    pxGBTt(150, 150, "Blechdicke", -1, 1 + 8 * 4);  // left end of the baseline at (150, 150)
    int above = 0, right = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            if (KTW_Screen_Pixel(x, y) != 0) continue;
            above += y < 140;
            right += x > 165;
        }
    EXPECT_GT(above, 20);
    EXPECT_EQ(right, 0);
}

TEST_F(Scaled, ContourBandsFollowTheLinearValues) {
    const int red = Nearest_RGB_Color(255, 0, 0), blue = Nearest_RGB_Color(0, 0, 255),
              green = Nearest_RGB_Color(0, 255, 0);
    const float levels[] = {0.25f, 0.5f};
    const int colours[] = {red, green, blue};
    pxSCnt4(0, 2, levels, 3, colours, 0);
    // z = x / 100 over the triangle (0,0)-(100,0)-(0,100).
    pxCnt3(0, 0, 0.0f, 100, 0, 1.0f, 0, 100, 0.0f, 0);
    EXPECT_EQ(KTW_Screen_Pixel(10, 5), 0xFF0000);   // z = 0.10: below 0.25
    EXPECT_EQ(KTW_Screen_Pixel(40, 5), 0x00FF00);   // z = 0.40
    EXPECT_EQ(KTW_Screen_Pixel(80, 5), 0x0000FF);   // z = 0.80
    EXPECT_EQ(KTW_Screen_Pixel(80, 60), 0xFFFFFF);  // outside the triangle: untouched
    // A value on a level belongs to the band above it.
    pxCnt3(150, 150, 0.5f, 250, 150, 0.5f, 150, 250, 0.5f, 0);
    EXPECT_EQ(KTW_Screen_Pixel(160, 160), 0x0000FF);
}
