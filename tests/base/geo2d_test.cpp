// Plane geometry of points, lines and circles, against hand results.
#include "base/geo2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(Geo2dAngles, DirectionAngles) {
    struct Case {
        double x, y, phi, phi2;
    } cases[] = {
        {0, 5, std::numbers::pi / 2, std::numbers::pi / 2},
        {0, -5, 3 * std::numbers::pi / 2, 3 * std::numbers::pi / 2},
        {-1, 1, 3 * std::numbers::pi / 4, 3 * std::numbers::pi / 4},
        {-1, -1, 5 * std::numbers::pi / 4, 5 * std::numbers::pi / 4},
        {1, -1, -std::numbers::pi / 4, 7 * std::numbers::pi / 4},
        {-3, 0, std::numbers::pi, std::numbers::pi},
        {0, 0, 3 * std::numbers::pi / 2, 3 * std::numbers::pi / 2},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Calc_Direction_Angle(0, 0, c.x, c.y), c.phi, 1e-12) << c.x << " " << c.y;
        EXPECT_NEAR(Calc_Direction_Angle_2Pi(0, 0, c.x, c.y), c.phi2, 1e-12) << c.x << " " << c.y;
    }
    EXPECT_NEAR(Calc_Angle_between_Vectors(0, 0, 1, 0, 0, 0, 0, 3), std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(Calc_Angle_between_Vectors(0, 0, 1, 1, 0, 0, 2, 2), 0, 1e-7);
}

TEST(Geo2dAngles, MidAngle) {
    EXPECT_NEAR(Mid_Angle_Deg(10, 350), 0, 1e-12);
    EXPECT_NEAR(Mid_Angle_Deg(30, 90), 60, 1e-12);
    EXPECT_NEAR(Mid_Angle_Deg(-90, 90), 180, 1e-12);
    EXPECT_NEAR(Mid_Angle_Rad(std::numbers::pi / 6, std::numbers::pi / 2), std::numbers::pi / 3, 1e-12);
    EXPECT_NEAR(Make_Angle_Non_Negative(-std::numbers::pi / 2), 3 * std::numbers::pi / 2, 1e-12);
}

// A text along a direction reads from left to right or from bottom to top.
TEST(Geo2dAngles, ReadingAngle) {
    struct Case {
        double direction, reading;  // degrees
    };
    const Case cases[] = {{0, 0},   {60, 60},  {90, 90},   {120, -60}, {180, 0},  {240, 60},  {270, 90},   {300, -60},
                          {360, 0}, {-90, 90}, {-60, -60}, {-180, 0},  {450, 90}, {-300, 60}, {89.9, 89.9}};
    constexpr double kDeg = std::numbers::pi / 180.0;
    for (const Case& c : cases) {
        const double r = Reading_Angle(c.direction * kDeg) / kDeg;
        EXPECT_NEAR(r, c.reading, 1e-9) << c.direction;
        EXPECT_FALSE(std::signbit(r) && r == 0.0) << c.direction;
    }
}

TEST(Geo2dTransform, RoundTripAndIntegers) {
    double x[3] = {1, -2, 3.5}, y[3] = {0, 4, -1};
    const double x0[3] = {1, -2, 3.5}, y0[3] = {0, 4, -1};
    EXPECT_EQ(Transform_Points(x, y, 3, 2, -1, 0.7, 3), 3);
    EXPECT_EQ(Transform_Points_Back(x, y, 3, 2, -1, 0.7, 3), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(x[i], x0[i], 1e-12);
        EXPECT_NEAR(y[i], y0[i], 1e-12);
    }
    EXPECT_EQ(Transform_Points(x, y, 0, 0, 0, 1, 1), 0);
    double a[2] = {-2.5, 2.5}, b[2] = {0, 0};
    int ia[2], ib[2];
    Transform_Points_to_Int(a, b, 2, 0, 0, 0, 1, ia, ib);
    EXPECT_EQ(ia[0], -3);
    EXPECT_EQ(ia[1], 3);
    // Turning by 90 degrees about the origin: (1, 0) -> (0, -1).
    double px[1] = {1}, py[1] = {0};
    Transform_Points(px, py, 1, 0, 0, std::numbers::pi / 2, 1);
    EXPECT_NEAR(px[0], 0, 1e-15);
    EXPECT_NEAR(py[0], -1, 1e-15);
}

TEST(Geo2dPoints, DistancesAndOffsets) {
    double x, y;
    EXPECT_EQ(Point_on_Segment_at_Distance(0, 0, 10, 0, 4, &x, &y), 0);
    EXPECT_NEAR(x, 4, 1e-12);
    EXPECT_EQ(Point_on_Segment_at_Distance(0, 0, 10, 0, -4, &x, &y), 0);
    EXPECT_NEAR(x, 6, 1e-12);
    EXPECT_EQ(Point_on_Segment_at_Distance(0, 0, 10, 0, 12, &x, &y), 1);
    EXPECT_NEAR(x, 12, 1e-12);
    double x1 = 0, y1 = 0, x2 = 10, y2 = 0;
    Offset_Segment(&x1, &y1, &x2, &y2, 2);
    EXPECT_NEAR(y1, 2, 1e-12);
    EXPECT_NEAR(y2, 2, 1e-12);
    x1 = 10, y1 = 0, x2 = 0, y2 = 0;
    Offset_Segment(&x1, &y1, &x2, &y2, 2);
    EXPECT_NEAR(x1, 10, 1e-12);
    EXPECT_NEAR(y1, -2, 1e-12);
    EXPECT_NEAR(y2, -2, 1e-12);
    EXPECT_EQ(Is_Point_on_Line(1, 0, 1, 5, 1, 2, 5), 0);
    EXPECT_EQ(Is_Point_on_Line(0, 0, 10, 10, 3, 3, 5), 1);
    EXPECT_NEAR(Distance_Point_Line(5, 3, 0, 0, 10, 0), 3, 1e-12);
    EXPECT_EQ(Locate_Point_at_Circle(0, 0, 5, 3, 4), 2);
    EXPECT_EQ(Locate_Point_at_Circle(0, 0, 5, 1, 1), 1);
    EXPECT_EQ(Locate_Point_at_Circle(0, 0, 5, 6, 0), 0);
    double px[2] = {3, 7}, py[2] = {5, -2};
    Project_Points_on_Line(2, px, py, 0, 1, 10, 1);
    EXPECT_NEAR(px[0], 3, 1e-12);
    EXPECT_NEAR(py[0], 1, 1e-12);
    EXPECT_NEAR(py[1], 1, 1e-12);
    EXPECT_NEAR(Calc_Extent_in_Direction(2, px, py, 0), 4, 1e-12);
}

TEST(Geo2dLines, SegmentIntersections) {
    double x, y;
    EXPECT_EQ(Intersect_Segments_by_Slope(0, 0, 10, 0, 5, -5, 5, 5, &x, &y), 1);
    EXPECT_NEAR(x, 5, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    EXPECT_EQ(Intersect_Segments_by_Slope(0, 0, 10, 0, 5, 1, 5, 5, &x, &y), 0);
    EXPECT_EQ(Intersect_Segments_by_Slope(0, 0, 10, 0, 10, 0, 12, 7, &x, &y), 1);  // shared end point
    EXPECT_EQ(Intersect_Lines_by_Slope(0, 0, 10, 0, 0, 1, 10, 1, &x, &y), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(Intersect_Ray_Segment(0, 0, 1, 0, 50, -5, 50, 5, &x, &y), 1);
    EXPECT_NEAR(x, 50, 1e-9);
    const double lx[2] = {0, 10}, ly[2] = {0, 0};
    const double sx[2] = {3, 3}, sy[2] = {-1, 1};
    EXPECT_EQ(Intersect_Line_Segment(&x, &y, lx, ly, sx, sy), 1);
    const double px2[2] = {20, 30}, py2[2] = {0, 0};
    EXPECT_EQ(Intersect_Line_Segment(&x, &y, lx, ly, px2, py2), 2);
    double xa, ya, xb, yb;
    EXPECT_EQ(Overlap_Parallel_Segments(0, 0, 10, 0, 5, 0, 15, 0, &xa, &ya, &xb, &yb), 1);
    EXPECT_EQ(xa, 5);
    EXPECT_EQ(xb, 10);
    EXPECT_EQ(Overlap_Parallel_Segments(0, 0, 10, 0, 5, 1, 15, 1, &xa, &ya, &xb, &yb), 0);
}

TEST(Geo2dCircles, LineCircle) {
    double ox[2], oy[2];
    const double l1x[2] = {-10, 10}, l1y[2] = {0, 0};
    EXPECT_EQ(Intersect_Line_Circle(0, 0, 5, l1x, l1y, ox, oy), 2);
    EXPECT_NEAR(ox[0], -5, 1e-12);
    EXPECT_NEAR(ox[1], 5, 1e-12);
    const double l2x[2] = {10, -10};
    EXPECT_EQ(Intersect_Line_Circle(0, 0, 5, l2x, l1y, ox, oy), 2);
    EXPECT_NEAR(ox[0], 5, 1e-12);
    EXPECT_NEAR(ox[1], -5, 1e-12);
    const double l3y[2] = {5, 5};
    EXPECT_EQ(Intersect_Line_Circle(0, 0, 5, l1x, l3y, ox, oy), 1);
    EXPECT_NEAR(ox[0], 0, 1e-12);
    EXPECT_NEAR(oy[1], 5, 1e-12);
    const double l4y[2] = {6, 6};
    EXPECT_EQ(Intersect_Line_Circle(0, 0, 5, l1x, l4y, ox, oy), 0);
    const double sx[2] = {0, 10}, sy[2] = {0, 0};
    EXPECT_EQ(Intersect_Segment_Circle(0, 0, 5, sx, sy, ox, oy), 1);
    EXPECT_NEAR(ox[0], 5, 1e-12);
    const double rx[2] = {0, 1}, ry[2] = {0, 0};
    EXPECT_EQ(Intersect_Ray_Circle(0, 0, 5, rx, ry, ox, oy), 1);
    const double ex[2] = {-5, 5}, ey[2] = {0, 0};
    EXPECT_EQ(Intersect_Segment_Circle_Ends(0, 0, 5, ex, ey, 1, ox, oy), 2);
    EXPECT_EQ(Intersect_Segment_Circle_Ends(0, 0, 5, ex, ey, 0, ox, oy), 0);
}

TEST(Geo2dCircles, OverlapAndEqualAreaPolygon) {
    double a, d, c;
    EXPECT_EQ(Calc_Circle_Overlap(1, 3, 1, &a, &d, &c), 1);
    EXPECT_NEAR(a, std::numbers::pi, 1e-12);
    EXPECT_EQ(d, 2);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(Calc_Circle_Overlap(1, 1, 3, &a, &d, &c), 0);
    EXPECT_EQ(a, 0);
    // Two unit circles at distance 1: lens area 2 pi/3 - sqrt(3)/2, chord sqrt(3), depth 1.
    EXPECT_EQ(Calc_Circle_Overlap(1, 1, 1, &a, &d, &c), 1);
    EXPECT_NEAR(a, 2 * std::numbers::pi / 3 - std::sqrt(3.0) / 2, 1e-12);
    EXPECT_NEAR(c, std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(d, 1, 1e-12);
    double x[4], y[4];
    Make_Equal_Area_Polygon(1, 0, 0, 4, x, y);
    EXPECT_NEAR(y[0], 0, 1e-12);
    EXPECT_GT(x[0], 0);
    // Square with half-diagonal R: area 2 R^2 = pi.
    EXPECT_NEAR(2 * (x[0] * x[0]), std::numbers::pi, 1e-12);
}

// The area alone: the same lens and the same contained circle by hand, 0 when apart.
TEST(Geo2dCircles, OverlapAreaAlone) {
    EXPECT_NEAR(Calc_Circle_Overlap_Area(1, 1, 1), 2 * std::numbers::pi / 3 - std::sqrt(3.0) / 2, 1e-12);
    EXPECT_NEAR(Calc_Circle_Overlap_Area(1, 3, 1), std::numbers::pi, 1e-12);  // r = 1 lies inside r = 3
    EXPECT_EQ(Calc_Circle_Overlap_Area(1, 1, 3), 0.0);
}

TEST(Geo2dPoints, MirrorValueAboutAPoint) {
    EXPECT_EQ(Mirror_Value(3, 5), 7);  // 2 * 5 - 3
    EXPECT_EQ(Mirror_Value(-2, 0), 2);
}

}  // namespace
