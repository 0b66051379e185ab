// Cross-section geometry tools and polygon section values, against hand results.
#include "material/ctools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

const double kSqX[4] = {0, 10, 10, 0}, kSqY[4] = {0, 0, 10, 10};

TEST(CtoolsNumbers, RoundToStepAndQuadratic) {
    EXPECT_DOUBLE_EQ(Round_to_Step(7.3, 0.5), 7.5);
    EXPECT_DOUBLE_EQ(Round_to_Step(7.2, 0.5), 7.0);
    EXPECT_DOUBLE_EQ(Round_to_Step(-7.3, 0.5), -7.5);
    EXPECT_DOUBLE_EQ(Round_to_Step(2.44, 0), 2.0);
    EXPECT_DOUBLE_EQ(Round_to_Step(2.45, 0), 3.0);
    double a, b;
    EXPECT_EQ(Solve_Quadratic(-3, 2, &a, &b), 0);
    EXPECT_DOUBLE_EQ(a, 2);
    EXPECT_DOUBLE_EQ(b, 1);
    EXPECT_EQ(Solve_Quadratic(0, 1, &a, &b), 1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    const double f[3] = {0, 1, 4};  // x^2 at 0, 1, 2: integral 8/3
    EXPECT_DOUBLE_EQ(Integrate_Simpson(0, 2, 3, f), 8.0 / 3);
    EXPECT_EQ(Integrate_Simpson(0, 2, 0, f), 0);
    EXPECT_EQ(Calc_Distance(0, 0, 3, 4), 5);
    EXPECT_EQ(Sign_with_Tolerance(5e-7), 0);
}

TEST(CtoolsNumbers, CubeAndSwap) {
    EXPECT_EQ(Cube(3), 27);
    EXPECT_EQ(Cube(-0.5), -0.125);
    double a = 1, b = 2;
    EXPECT_EQ(Swap_Values(&a, &b), &a);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(CtoolsNumbers, ChooseDrawingScale) {
    struct Case {
        double w, h, sw, sh;
        int exact;
        double expected;
    } cases[] = {
        {500, 300, 100, 100, 0, 100.0 / 500},  // B = 500, in the series 35, 40, ... 500
        {432.1, 10, 100, 100, 1, 100.0 / 433}, {12, 1, 100, 100, 0, 100.0 / 15},  // B = 12 -> 15
        {31, 1, 100, 100, 0, 100.0 / 35},                                         // B = 31 -> 35
        {3, 1, 100, 100, 0, 100.0 / 3},        {0, 0, 100, 100, 0, 100.0},  // an empty drawing: full size, not 100/0
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Choose_Drawing_Scale(c.w, c.h, c.sw, c.sh, c.exact), c.expected);
}

TEST(CtoolsInterpolation, LinearWithTolerantEnds) {
    double y;
    EXPECT_EQ(Interpolate_Linear(0, 0, 10, 100, 5, &y), 1);
    EXPECT_DOUBLE_EQ(y, 50);
    EXPECT_EQ(Interpolate_Linear(0, 0, 10, 100, 12, &y), 0);
    EXPECT_DOUBLE_EQ(y, 120);
    EXPECT_EQ(Interpolate_Linear(0, 1000, 10, 1000, 10.001, &y), 1);
    EXPECT_DOUBLE_EQ(y, 1000);
    EXPECT_EQ(Interpolate_Linear(3, 1, 3, 5, 3, &y), 1);
    EXPECT_DOUBLE_EQ(y, 3);
    // Between lines: at z = 0.5 midway between y = x (z 0) and y = 2x (z 1), at x = 4: 6.
    double x = 4;
    EXPECT_EQ(Interpolate_between_Lines(0, 0, 10, 0, 10, 1, 0, 10, 0, 20, 0.5, &y, &x, 1), 1);
    EXPECT_DOUBLE_EQ(y, 6);
}

TEST(CtoolsPoints, PointInSquareWithTolerance) {
    struct Case {
        double px, py;
        int expected;
    } cases[] = {{5, 5, 1}, {10.5, 5, 0}, {5, 10, 1}, {0.005, 0.005, 1}, {10.005, 5, 0}, {-0.005, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Is_Point_in_Polygon(4, kSqX, kSqY, c.px, c.py, 0.01), c.expected) << c.px << " " << c.py;
    EXPECT_EQ(Is_Point_in_Polygon(0, kSqX, kSqY, 5, 5, 0.01), 0);
}

TEST(CtoolsPoints, InsideSegmentAndDistance) {
    EXPECT_EQ(Is_Point_Inside_Segment(0, 0, 10, 0, 5, 0, 0.1), 1);
    EXPECT_EQ(Is_Point_Inside_Segment(0, 0, 10, 0, 0.05, 0, 0.1), 0);
    EXPECT_EQ(Is_Point_Inside_Segment(0, 0, 10, 0, 9.95, 0, 0.1), 0);
    EXPECT_EQ(Is_Point_Inside_Segment(0, 0, 10, 0, 5, 1, 0.1), 0);
    EXPECT_DOUBLE_EQ(Distance_Point_Segment(0, 0, 10, 0, 5, 3), 3);
    EXPECT_DOUBLE_EQ(Distance_Point_Segment(0, 0, 10, 0, 12, 0), 2);
    EXPECT_DOUBLE_EQ(Distance_Point_Segment(0, 0, 10, 0, -3, 4), 5);
    EXPECT_EQ(Is_Point_on_Line_Tol(0, 0, 10, 10, 5, 5, 0.01), 1);
    EXPECT_EQ(Is_Point_on_Line_Tol(0, 0, 10, 10, 5, 5, 0), 0);
}

TEST(CtoolsLines, SegmentIntersections) {
    double x = 9, y = 9;
    EXPECT_EQ(Intersect_Segments(0, 0, 10, 0, 5, -5, 5, 5, &x, &y), 0);
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_EQ(Intersect_Segments(0, 0, 10, 0, 15, -5, 15, 5, &x, &y), -1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(Intersect_Segments(0, 0, 10, 0, 0, 1, 10, 1, &x, &y), 1);
    EXPECT_EQ(Intersect_Lines(0, 0, 10, 10, 0, 10, 10, 0, &x, &y), 0);
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 5);
    // A horizontal and a vertical segment crossing in their middles do cross.
    EXPECT_EQ(Do_Segments_Cross(0, 0, 10, 0, 5, -5, 5, 5), 1);
    EXPECT_EQ(Do_Segments_Cross(0, 0, 10, 10, 0, 10, 10, 0), 1);
    EXPECT_EQ(Do_Segments_Cross(0, 0, 10, 0, 20, -5, 20, 5), 0);
    EXPECT_EQ(Do_Segments_Cross(0, 0, 10, 0, 0, 0, 0, 5), 0);  // a shared start does not count
}

TEST(CtoolsLines, CircleIntersection) {
    double x, y;
    // Circles of radius 5 around (0,0) and (8,0) meet at (4, +/-3).
    EXPECT_EQ(Intersect_Circles(0, 0, 5, 8, 0, 5, 1, &x, &y), 0);
    EXPECT_DOUBLE_EQ(x, 4);
    EXPECT_DOUBLE_EQ(y, 3);
    EXPECT_EQ(Intersect_Circles(0, 0, 5, 8, 0, 5, 0, &x, &y), 0);
    EXPECT_DOUBLE_EQ(y, -3);
    EXPECT_EQ(Intersect_Circles(0, 0, 1, 8, 0, 1, 0, &x, &y), 1);
    EXPECT_EQ(Intersect_Circles(0, 0, 1, 0, 0, 2, 0, nullptr, nullptr), 1);
}

TEST(CtoolsPolygons, PropertiesOfTheUnitSquareInBothOrientations) {
    const double cx[4] = {0, 1, 1, 0}, cy[4] = {0, 0, 1, 1};
    const double wx[4] = {0, 0, 1, 1}, wy[4] = {0, 1, 1, 0};
    for (auto [px, py] : {std::pair{cx, cy}, std::pair{wx, wy}}) {
        double xc, yc, a, p;
        Calc_Polygon_Properties(4, px, py, &xc, &yc, &a, &p);
        EXPECT_DOUBLE_EQ(xc, 0.5);
        EXPECT_DOUBLE_EQ(yc, 0.5);
        EXPECT_DOUBLE_EQ(a, 1);
        EXPECT_DOUBLE_EQ(p, 4);
    }
}

TEST(CtoolsPolygons, CentroidAsAPair) {
    // An L of two rectangles, 10 x 2 (centroid 5, 1) and 2 x 8 above it (1, 6): areas 20 and 16,
    // centroid ((20 * 5 + 16 * 1) / 36, (20 * 1 + 16 * 6) / 36) = (3.2222, 3.2222).
    const double x[6] = {0, 10, 10, 2, 2, 0}, y[6] = {0, 0, 2, 2, 10, 10};
    const auto [xc, yc] = Calc_Polygon_Centroid_Pair(6, x, y);
    EXPECT_NEAR(xc, 116.0 / 36, 1e-12);
    EXPECT_NEAR(yc, 116.0 / 36, 1e-12);
}

TEST(CtoolsPolygons, MomentsOfAnAngleSectionAgainstTheRectangleSums) {
    // L 100 x 80 x 10 as the ccw outline; split into R1 = 100 x 10 (y 0..10) and R2 = 10 x 70
    // (x 0..10, y 10..80). Steiner: I = b h^3 / 12 + A e^2 per rectangle, about the origin.
    const double x[6] = {0, 100, 100, 10, 10, 0}, y[6] = {0, 0, 10, 10, 80, 80};
    const double a1 = 1000, a2 = 700;
    const double area = a1 + a2;
    const double sx = a1 * 5 + a2 * 45, sy = a1 * 50 + a2 * 5;
    const double ix = 100 * 1000 / 12.0 + a1 * 25 + 10 * 343000 / 12.0 + a2 * 2025;
    const double iy = 10 * 1e6 / 12.0 + a1 * 2500 + 70 * 1000 / 12.0 + a2 * 25;
    const double ixy = a1 * 50 * 5 + a2 * 5 * 45;
    EXPECT_NEAR(Calc_Polygon_Area(6, x, y), area, 1e-9);
    EXPECT_NEAR(Calc_Polygon_Sx(6, x, y), sx, 1e-6);
    EXPECT_NEAR(Calc_Polygon_Sy(6, x, y), sy, 1e-6);
    EXPECT_NEAR(Calc_Polygon_Ix(6, x, y), ix, 1e-4);
    EXPECT_NEAR(Calc_Polygon_Iy(6, x, y), iy, 1e-4);
    EXPECT_NEAR(Calc_Polygon_Ixy(6, x, y), ixy, 1e-4);
    double xc, yc;
    Calc_Polygon_Centroid(6, x, y, &xc, &yc);
    EXPECT_NEAR(xc, sy / area, 1e-9);  // 31.4706
    EXPECT_NEAR(yc, sx / area, 1e-9);  // 21.4706
    EXPECT_NEAR(Calc_Polygon_Perimeter(6, x, y), 360, 1e-9);
    // Clockwise: the signed moments change sign.
    const double rx2[6] = {0, 10, 10, 100, 100, 0}, ry2[6] = {80, 80, 10, 10, 0, 0};
    EXPECT_NEAR(Calc_Polygon_Ix(6, rx2, ry2), -ix, 1e-4);
}

TEST(CtoolsPolygons, EquivalentRectangle) {
    double x[4] = {0, 4, 4, 0}, y[4] = {0, 0, 1, 1};
    double a, b, t;
    EXPECT_EQ(Calc_Equivalent_Rectangle(4, x, y, &a, &b, &t), 0);
    EXPECT_NEAR(a, 4, 1e-12);
    EXPECT_NEAR(b, 1, 1e-12);
    EXPECT_NEAR(t, 0, 1e-12);
    EXPECT_DOUBLE_EQ(x[0], -2);
    EXPECT_DOUBLE_EQ(y[2], 0.5);
    double sx[4] = {0, 2, 2, 0}, sy[4] = {0, 0, 2, 2};  // a square: every direction is principal
    Calc_Equivalent_Rectangle(4, sx, sy, &a, &b, &t);
    EXPECT_NEAR(a, 2, 1e-12);
    EXPECT_EQ(t, 0);
}

TEST(CtoolsPolygons, OffsetSquareAndManyPoints) {
    double x[4] = {0, 10, 10, 0}, y[4] = {0, 0, 10, 10};
    EXPECT_EQ(Offset_Polygon(4, x, y, 1), 0);
    const double r = std::sqrt(0.5);
    EXPECT_NEAR(x[0], -r, 1e-12);
    EXPECT_NEAR(y[0], -r, 1e-12);
    EXPECT_NEAR(x[2], 10 + r, 1e-12);
    EXPECT_NEAR(y[2], 10 + r, 1e-12);
    // 60 points of a regular polygon (more than the old limit of 50): every corner moves
    // radially by the distance, from radius 100 to 101.
    std::vector<double> px(60), py(60);
    for (int i = 0; i < 60; ++i) {
        px[i] = 100 * std::cos(i * 2 * std::numbers::pi / 60);
        py[i] = 100 * std::sin(i * 2 * std::numbers::pi / 60);
    }
    EXPECT_EQ(Offset_Polygon(60, px.data(), py.data(), 1), 0);
    for (int i = 0; i < 60; ++i) EXPECT_NEAR(std::hypot(px[i], py[i]), 101, 1e-9);
    double lx[3] = {0, 1, 2}, ly[3] = {0, 0, 0};
    EXPECT_EQ(Offset_Polygon(3, lx, ly, 1), 1);  // no area
    EXPECT_EQ(lx[1], 1);
}

TEST(CtoolsPolygons, IntersectionOfTwoSquares) {
    const double bx[4] = {5, 15, 15, 5}, by[4] = {5, 5, 15, 15};
    double ox[10], oy[10];
    int count = -1;
    Intersect_Polygons(kSqX, kSqY, 4, bx, by, 4, ox, oy, &count, 10);
    ASSERT_EQ(count, 4);
    const double ex[4] = {10, 10, 5, 5}, ey[4] = {10, 5, 5, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(ox[i], ex[i], 1e-9) << i;
        EXPECT_NEAR(oy[i], ey[i], 1e-9) << i;
    }
    // A square wholly inside the other is the result itself (clockwise).
    const double ix[4] = {2, 4, 4, 2}, iy[4] = {2, 2, 4, 4};
    Intersect_Polygons(kSqX, kSqY, 4, ix, iy, 4, ox, oy, &count, 10);
    EXPECT_EQ(count, 4);
    EXPECT_NEAR(Calc_Polygon_Area(count, ox, oy), 4, 1e-12);
    // Apart: empty.
    const double fx[4] = {20, 30, 30, 20}, fy[4] = {0, 0, 10, 10};
    Intersect_Polygons(kSqX, kSqY, 4, fx, fy, 4, ox, oy, &count, 10);
    EXPECT_EQ(count, 0);
}

TEST(CtoolsPolygons, IntersectionWithAnAngleSection) {
    // L 100 x 80 x 10 with the square 5..50: 45 x 5 of the flange and 5 x 40 of the web, 425.
    const double lx[6] = {0, 100, 100, 10, 10, 0}, ly[6] = {0, 0, 10, 10, 80, 80};
    const double sx[4] = {5, 50, 50, 5}, sy[4] = {5, 5, 50, 50};
    double ox[20], oy[20];
    int count = 0;
    Intersect_Polygons(lx, ly, 6, sx, sy, 4, ox, oy, &count, 20);
    EXPECT_EQ(count, 6);
    EXPECT_NEAR(Calc_Polygon_Area(count, ox, oy), 425, 1e-9);
    // The maximum bounds the result.
    Intersect_Polygons(lx, ly, 6, sx, sy, 4, ox, oy, &count, 3);
    EXPECT_EQ(count, 3);
}

}  // namespace
