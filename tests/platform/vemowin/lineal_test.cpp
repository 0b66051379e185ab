// Rulers: the tick step and ticks drawn where the transform puts round model values.
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/lineal.h"

#include <gtest/gtest.h>

namespace {
// 4 px per model unit, model x = 0 at screen x 100; model y = 10 at screen y 50, downwards.
double Screen_X(double x) { return 100 + 4 * x; }
double Screen_Y(double y) { return 50 + 4 * (y - 10); }
double Model_X(double x) { return (x - 100) / 4; }
double Model_Y(double y) { return (y - 50) / 4 + 10; }
}  // namespace

TEST(Lineal, StepIsTheSmallestRoundValueAtLeast40PixelsApart) {
    struct Case {
        double range, pixels, step;
    };
    // 100 units on 400 px: 0.25 units a pixel, 40 px = 10 units -> 10.
    // 100 units on 300 px: 40 px = 13.3 units -> 20. 1 unit on 1000 px: 0.04 -> 0.05.
    const Case cases[] = {{100, 400, 10}, {100, 300, 20}, {1, 1000, 0.05}, {7, 40, 10}, {0, 100, 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(KTW_Lineal_Step(c.range, c.pixels), c.step) << c.range << " " << c.pixels;
}

TEST(Lineal, TicksStandAtTheScreenPointsOfRoundValues) {
    KTW_Set_Screen_Size(600, 400);
    Init_Grafik_Mode();
    const int band = Nearest_RGB_Color(204, 204, 204), ticks = Nearest_RGB_Color(0, 0, 0);
    Set_Lineal_Type(1);  // top edge only
    Set_Lineal_Color(band, ticks, 4);
    Set_Lineal_Viewport(17, 100, 50, 500, 350);
    Set_Lineal_Transform(Screen_X, Screen_Y, Model_X, Model_Y);
    Draw_Lineal();
    // 100 model units over 400 px: a tick each 10 units = 40 px, from x 100 to 500, 1..5 px above
    // the edge at y 49.
    for (int x : {100, 140, 260, 500}) EXPECT_EQ(KTW_Screen_Pixel(x, 47), 0x000000) << x;
    EXPECT_EQ(KTW_Screen_Pixel(120, 47), 0xCCCCCC);  // between the ticks: the band
    EXPECT_EQ(KTW_Screen_Pixel(80, 47), 0xFFFFFF);   // no left ruler
}
