// Print-list drawing primitives: the opcode lines they write.
#include "stahl_ec3/detail_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "stahl_ec3/detail_pens.h"
#include "tests/stahl_ec3/drawkit_capture.h"

namespace {

using drawkit_test::Block_Lines;

class PrintPrimitives : public ::testing::Test {
protected:
    void SetUp() override { Init_Print_Pens(); }
};

TEST_F(PrintPrimitives, LineWithNegativePenOrWidthWritesNothing) {
    EXPECT_EQ(Block_Lines([] { Draw_Print_Line(0, 0, 10, 0, 0, -1); }), "");
    EXPECT_EQ(Block_Lines([] { Draw_Print_Line(0, 0, 10, 0, -1, 2); }), "");
    EXPECT_EQ(Block_Lines([] { Draw_Print_Line(0, 0, 10, 5, 0, 2); }),
              " 30\n 4 2\n 1  0.000000 0.000000 10.000000 5.000000\n 31\n");
}

TEST_F(PrintPrimitives, RectangleFillsThenOutlinesEachEdge) {
    const std::string s = Block_Lines([] { Draw_Print_Rectangle(0, 0, 10, 5, PEN_GREY, 34, 1, PEN_BLACK); });
    EXPECT_EQ(
        s.find(" 30\n 20  34\n 18 4 0.000000 0.000000 0.000000 5.000000 10.000000 5.000000 10.000000 0.000000 \n"), 0u)
        << s;
    EXPECT_EQ(Count(s, " 4 1\n"), 4);  // each edge carries its own width line
    EXPECT_EQ(Count(s, " 30\n"), 5);   // and its own bracket
    EXPECT_EQ(Count(s, " 31\n"), 5);
    EXPECT_EQ(Block_Lines([] { Draw_Print_Rectangle(0, 0, 10, 5, -1, 34, -1, 0); }), " 30\n 31\n");
}

TEST_F(PrintPrimitives, CircleArcIsWrittenEvenWithoutWidth) {
    const std::string s = Block_Lines([] { Draw_Print_Circle(0, 0, 5, -1, 0, -1, 0); });
    EXPECT_EQ(s.find(" 4 "), std::string::npos);
    EXPECT_GT(Count(s, " 1  "), 8);
}

TEST_F(PrintPrimitives, HexagonCornersAndSizeLimit) {
    EXPECT_EQ(Block_Lines([] { Draw_Print_Hexagon(0, 64, 1, 0, 0, 0.05, 0); }), "");
    double first_x = 0, first_y = 0;
    const std::string s = Block_Lines([] { Draw_Print_Hexagon(-1, 64, 1, 0, 0, 10, 0); });
    // First corner straight above the centre, fourth straight below: (0, 10) and (0, -10).
    EXPECT_EQ(s.find(" 30\n 4 1\n 1  0.000000 10.000000 8.660254 5.000000\n"), 0u) << s;
    EXPECT_NE(s.find(" -8.660254 -5.000000 -8.660254 5.000000\n"), std::string::npos);
    EXPECT_NE(s.find("0.000000 -10.000000"), std::string::npos);
    (void)first_x;
    (void)first_y;
    // After a fill the outline without its own width is thin.
    const std::string filled = Block_Lines([] { Draw_Print_Hexagon(2, 64, -1, 0, 0, 10, 0); });
    EXPECT_NE(filled.find(" 18 6 "), std::string::npos);
    EXPECT_NE(filled.find(" \n 4 1\n 1  "), std::string::npos);
}

TEST_F(PrintPrimitives, PolygonRingLimits) {
    EXPECT_EQ(Block_Lines([] { Draw_Print_Polygon_Ring(0, 0, 10, 5, 65, 0, 64, 1, 0); }), "");
    EXPECT_EQ(Block_Lines([] { Draw_Print_Polygon_Ring(0, 0, 10, 5, 8, -1, 64, 1, 0); }), "");
    EXPECT_EQ(Block_Lines([] { Draw_Print_Polygon_Ring(0, 0, 10, 5, 0, 0, 64, 1, 0); }), "");
    // r_i = 0: the plain n-gon; a ring has 2n + 2 points and n inner edges more.
    const std::string plain = Block_Lines([] { Draw_Print_Polygon_Ring(0, 0, 10, 0, 8, 0, 64, 1, 0); });
    EXPECT_NE(plain.find(" 18 8 "), std::string::npos);
    EXPECT_EQ(Count(plain, " 1  "), 8);
    EXPECT_NE(plain.find(" 4 2\n"), std::string::npos);  // always width code 2
    const std::string ring = Block_Lines([] { Draw_Print_Polygon_Ring(0, 0, 10, 5, 8, 0, 64, 1, 0); });
    EXPECT_NE(ring.find(" 18 18 "), std::string::npos);
    EXPECT_EQ(Count(ring, " 1  "), 16);
}

TEST_F(PrintPrimitives, SlotOutlineAndLimits) {
    EXPECT_EQ(Block_Lines([] { Draw_Print_Slot(0, 0, 0.05, 10, 0, 0, 64, 1, 0); }), "");
    EXPECT_EQ(Block_Lines([] { Draw_Print_Slot(0, 0, 5, 4, 0, 0, 64, 1, 0); }), "");
    const std::string s = Block_Lines([] { Draw_Print_Slot(0, 0, 5, 20, 0, 0, 64, 1, 0); });
    // 17 points: first (d/2, r) = (10, 5), the closing line back from 337.5 degrees to it.
    EXPECT_NE(s.find(" 18 17 10.000000 5.000000 "), std::string::npos) << s;
    EXPECT_EQ(Count(s, " 1  "), 17);
    EXPECT_NE(s.find(" 1  10.000000 5.000000 -11.913417 4.619398\n"), std::string::npos);
}

TEST_F(PrintPrimitives, RotationIsExactAtQuarterAngles) {
    double x = 1, y = 0;
    Rotate_Print_Point(&x, &y, 0, 0, std::numbers::pi / 2 + 0.0005);
    EXPECT_EQ(x, 6.123233995736766e-17);
    EXPECT_EQ(y, -1.0);
    x = 1;
    y = 0;
    Rotate_Print_Point(&x, &y, 0, 0, std::numbers::pi / 2);
    EXPECT_EQ(x, 6.123233995736766e-17);
    EXPECT_EQ(y, -1.0);
    double sn, cs;
    Get_Print_Rotation(std::numbers::pi + 0.0009, &sn, &cs);
    EXPECT_EQ(sn, 1.2246467991473532e-16);
    EXPECT_EQ(cs, -1.0);
    Get_Print_Rotation(-std::numbers::pi / 2, &sn, &cs);  // not snapped
    EXPECT_EQ(sn, std::sin(-std::numbers::pi / 2));
    Get_Print_Rotation(2 * std::numbers::pi, &sn, &cs);  // not snapped
    EXPECT_EQ(sn, std::sin(2 * std::numbers::pi));
    double px[4] = {11, 10, 10, 10}, py[4] = {5, 6, 5, 5};
    Rotate_Print_Points_4(px, py, 10, 5, 3 * std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(px[0], 10.0);  // (1, 0) -> (cs, -sn) = (~0, 1)
    EXPECT_DOUBLE_EQ(py[0], 6.0);
}

TEST_F(PrintPrimitives, QuarterArcPoints) {
    double X[3], Y[3];
    Calc_Quarter_Arc_Points(0, 0, 10, 10, X, Y, 0, 3, 1);
    const double deg[3] = {22.5, 45, 67.5};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(X[k], 10 * std::sin(deg[k] * std::numbers::pi / 180), 1e-12);
        EXPECT_NEAR(Y[k], -10 * std::cos(deg[k] * std::numbers::pi / 180), 1e-12);
    }
    Calc_Quarter_Arc_Points(0, 0, 10, 10, X, Y, 0, 3, -1);
    EXPECT_NEAR(X[0], 10 * std::sin(67.5 * std::numbers::pi / 180), 1e-12);
    EXPECT_NEAR(X[2], 10 * std::sin(22.5 * std::numbers::pi / 180), 1e-12);
}

TEST_F(PrintPrimitives, BandAndTurnedBox) {
    const std::string band = Block_Lines([] { Draw_Print_Band(0, 0, 10, 0, 0, 2, 0, 64, -1, 0); });
    EXPECT_NE(band.find(" 18 4 0.000000 -1.000000 10.000000 -1.000000 10.000000 1.000000 0.000000 1.000000 \n"),
              std::string::npos)
        << band;
    const std::string box = Block_Lines([] { Draw_Print_Box_Rotated(0, 0, 4, 2, std::numbers::pi / 2, -1, 0, 1, 0); });
    EXPECT_EQ(box.find(" 4 "), std::string::npos);  // the width in force
    EXPECT_EQ(Count(box, " 1  "), 4);
}

TEST(SectionDrawingHeight, TruncatedTowardZero) {
    EXPECT_EQ(Get_Section_Drawing_Height(), 5);
    Set_Section_Drawing_Height(7.9);
    EXPECT_EQ(Get_Section_Drawing_Height(), 7);
    Set_Section_Drawing_Height(5);
}

TEST_F(PrintPrimitives, TurningSixPointsAndOnePoint) {
    // x' = x0 + cos dx + sin dy, y' = y0 + cos dy - sin dx: a positive angle turns clockwise.
    // The hexagon corners at 0, 60, ..., 300 degrees about (10, 5) turned by 60 degrees land on
    // the corners at -60, 0, ..., 240 degrees.
    const double a = std::numbers::pi / 3;
    double x[6], y[6];
    for (int k = 0; k < 6; ++k) {
        x[k] = 10 + 4 * std::cos(k * a);
        y[k] = 5 + 4 * std::sin(k * a);
    }
    Rotate_Print_Points_6(x, y, 10, 5, a);
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(x[k], 10 + 4 * std::cos((k - 1) * a), 1e-12) << k;
        EXPECT_NEAR(y[k], 5 + 4 * std::sin((k - 1) * a), 1e-12) << k;
    }
    // (3, 1) about (1, 1) by a quarter turn: (1, -1), with the exact quarter-angle pair
    // (sin, cos) = (1, 6.123233995736766e-17).
    struct Case {
        double x, y, x0, y0, angle, X, Y;
    };
    const Case cases[] = {{3, 1, 1, 1, std::numbers::pi / 2, 1 + 2 * 6.123233995736766e-17, -1},
                          {2, 0, 0, 0, std::numbers::pi / 6, std::sqrt(3.0), -1},  // 2 cos 30, -2 sin 30
                          {7, 8, 7, 8, 1.3, 7, 8},                                 // the centre stays
                          {4, -2, 0, 0, 0.0, 4, -2}};
    for (const Case& c : cases) {
        double px = c.x, py = c.y;
        Rotate_Print_Point_2(&px, &py, c.x0, c.y0, c.angle);
        EXPECT_NEAR(px, c.X, 1e-14) << c.angle;
        EXPECT_NEAR(py, c.Y, 1e-14) << c.angle;
    }
}

TEST_F(PrintPrimitives, SixteenGonOnlyWhenVisible) {
    EXPECT_EQ(Block_Lines([] { Draw_Print_16gon_If_Visible(0, 0, 0.1, 2, 64, 1, 0); }), "");
    EXPECT_EQ(Block_Lines([] { Draw_Print_16gon_If_Visible(0, 0, -3, 2, 64, 1, 0); }), "");
    const std::string shown = Block_Lines([] { Draw_Print_16gon_If_Visible(3, 4, 5, 2, 64, 1, 0); });
    EXPECT_NE(shown, "");
    EXPECT_EQ(shown, Block_Lines([] { Draw_Print_16gon(2, 64, 1, 3, 4, 5, 0); }));
    EXPECT_NE(shown.find(" 18 16 "), std::string::npos) << shown;  // the filled 16 corners
}

}  // namespace
