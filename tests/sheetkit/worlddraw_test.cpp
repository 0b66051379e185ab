// Screen drawing in world coordinates: the transform against hand values, the line rule, the
// band, the arrow head and the texts of length dimensions.
#include "sheetkit/worlddraw.h"

#include <gtest/gtest.h>
#include <numbers>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/pxrecord.h"

namespace {

class WorldDraw : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(640, 480);
        Init_Grafik_Mode();
        Set_World_Transform(0, 0, 0, 1, 1);
        Set_Line_Width(1);
        Set_Line_Style(0);
        KTW_Start_Px_Recording();
    }
    void TearDown() override {
        KTW_Stop_Px_Recording();
        Set_World_Transform(0, 0, 0, 1, 1);
        Set_Line_Width(1);
        Set_Line_Style(0);
    }
    static int Count(const std::string& prefix) {
        const auto& r = KTW_Px_Record();
        return static_cast<int>(
            std::count_if(r.begin(), r.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
};

struct TransformCase {
    double x0, y0, angle, sx, sy, x, y, X, Y;
};

TEST_F(WorldDraw, TransformAgainstHandValues) {
    const double a30 = std::numbers::pi / 6;
    const TransformCase cases[] = {
        // angle 90 degrees, origin (1, 2), 10 px a unit, y upwards: (3, 5) has dx 2, dy 3;
        // X = 10 (0 * 2 + 1 * 3) = 30, Y = -10 (0 * 3 - 1 * 2) = 20.
        {1, 2, std::numbers::pi / 2, 10, -10, 3, 5, 30, 20},
        // angle 30 degrees, scale 2: (1, 0) -> X = 2 cos 30 = 1.7320508, Y = -2 sin 30 = -1.
        {0, 0, a30, 2, 2, 1, 0, 1.7320508075688772, -1},
        // no rotation, 50 px/m, y upwards, origin (-2, 3): (0, 0) -> (100, 150).
        {-2, 3, 0, 50, -50, 0, 0, 100, 150},
    };
    for (const auto& c : cases) {
        Set_World_Transform(c.x0, c.y0, c.angle, c.sx, c.sy);
        double x = c.x, y = c.y;
        World_to_Screen(&x, &y);
        EXPECT_NEAR(x, c.X, 1e-9);
        EXPECT_NEAR(y, c.Y, 1e-9);
        Screen_to_World(&x, &y);
        EXPECT_NEAR(x, c.x, 1e-9);
        EXPECT_NEAR(y, c.y, 1e-9);
    }
    // A length alone: scaled, no origin (x0 = -2 here).
    double length = 0.4;
    World_to_Screen(&length, nullptr);
    EXPECT_DOUBLE_EQ(length, 20.0);
    // Distance of (0,0) and (3,4) at 50 px/m: 5 m = 250 px.
    EXPECT_DOUBLE_EQ(Get_Screen_Distance(0, 0, 3, 4), 250.0);
}

TEST_F(WorldDraw, PointsRoundHalfAwayFromZero) {
    Set_World_Transform(0, 0, 0, 1, 1);
    Draw_World_Line(-2.5, 2.5, 1.49, -1.5);
    ASSERT_EQ(KTW_Px_Record().size(), 1u);
    EXPECT_EQ(KTW_Px_Record()[0], "pxLine -3 3 1 -2");
}

TEST_F(WorldDraw, WidthZeroDrawsNoOutlineButFilledShapesAndDimensions) {
    Set_Line_Width(0);
    Draw_World_Line(0, 0, 10, 10);
    Draw_World_Circle(50, 50, 10);
    Draw_World_Arrow(0, 0, 100, 0, 10, 8, 0);
    EXPECT_EQ(KTW_Px_Record().size(), 0u);
    Draw_World_Arrow(0, 0, 100, 0, 10, 8, 1);
    EXPECT_EQ(Count("pxFill 3"), 1);
    Draw_Length_Dimension(2, 0, 0, 1, 0, 10);
    EXPECT_EQ(Count("pxLine"), 3);
}

TEST_F(WorldDraw, StyledWideLineSameBothWays) {
    Set_Line_Style(2);
    Set_Line_Width(3);
    KTW_Clear_Px_Record();
    Draw_World_Line(0, 0, 100, 20);
    Draw_World_Line(100, 20, 0, 0);
    std::vector<std::string> lines;
    for (const auto& l : KTW_Px_Record())
        if (l.rfind("pxLine", 0) == 0) lines.push_back(l);
    ASSERT_EQ(lines.size(), 6u);
    // Flat line: shifted vertically by +1, 0, -1 in both directions.
    EXPECT_EQ(lines[0], "pxLine 0 1 100 21");
    EXPECT_EQ(lines[2], "pxLine 0 -1 100 19");
    EXPECT_EQ(lines[3], "pxLine 100 21 0 1");
    EXPECT_EQ(lines[5], "pxLine 100 19 0 -1");
    EXPECT_EQ(Count("pxSLn 2"), 6);
    // Solid style: one thick line.
    Set_Line_Style(0);
    KTW_Clear_Px_Record();
    Draw_World_Line(0, 0, 100, 20);
    EXPECT_EQ(KTW_Px_Record().back(), "pxTkLn 0 0 100 20 3");
}

TEST_F(WorldDraw, VerticalBandAndShortArrow) {
    // Band from (5, 0) to (5, 10), 2 wide: corners x = 5 -+ 1.
    Fill_World_Band(5, 0, 5, 10, 2, nullptr);
    ASSERT_EQ(KTW_Px_Record().size(), 1u);
    EXPECT_EQ(KTW_Px_Record()[0], "pxFill 4 (4,0) (4,10) (6,10) (6,0)");
    // Arrow of length 4 with head length 10, width 8: head 4 long, 4 wide, tip at (104, 50).
    KTW_Clear_Px_Record();
    Draw_World_Arrow(100, 50, 104, 50, 10, 8, 1);
    ASSERT_EQ(KTW_Px_Record().size(), 2u);
    EXPECT_EQ(KTW_Px_Record()[1], "pxFill 3 (104,50) (100,48) (100,52)");
}

struct LengthCase {
    double length;
    const char* text;
    const char* raised;
};

TEST_F(WorldDraw, LengthDimensionTexts) {
    const LengthCase cases[] = {
        {0.355, "35", "5"},  {1.355, "1.35", "5"}, {0.358, "36", ""},
        {1.358, "1.36", ""}, {0.5, "50", ""},      {2.0, "2.00", ""},
    };
    for (const auto& c : cases) {
        char text[32], raised[4];
        ASSERT_TRUE(Format_Length_Dimension(c.length, text, raised)) << c.length;
        EXPECT_STREQ(text, c.text) << c.length;
        EXPECT_STREQ(raised, c.raised) << c.length;
    }
    char text[32], raised[4];
    EXPECT_FALSE(Format_Length_Dimension(0.004, text, raised));
    Draw_Length_Dimension(2, 0, 0, 0.004, 0, 10);
    EXPECT_EQ(KTW_Px_Record().size(), 0u);
}

}  // namespace
