// Plane geometry on point lists, against hand results.
#include "base/polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "base/mem.h"

namespace {

const double kSqX[4] = {0, 10, 10, 0}, kSqY[4] = {0, 0, 10, 10};

TEST(Polygon, Orientation) {
    double x[4] = {0, 0, 1, 1}, y[4] = {0, 1, 1, 0};  // clockwise
    EXPECT_EQ(Orient_Polygon(4, x, y, 1), 0);
    EXPECT_EQ(x[0], 1);
    EXPECT_EQ(y[0], 0);
    EXPECT_EQ(x[3], 0);
    EXPECT_EQ(Orient_Polygon(4, x, y, 1), 4);
    double mx[4], my[4];
    EXPECT_EQ(Mirror_Polygon_about_Horizontal(4, x, y, 2, mx, my), 0);  // the mirror runs clockwise
}

TEST(Polygon, OrientationShortForms) {
    double x[4] = {0, 0, 1, 1}, y[4] = {0, 1, 1, 0};  // clockwise
    EXPECT_EQ(Orient_Polygon_CW(4, x, y), 4);         // kept
    EXPECT_EQ(Orient_Polygon_CCW(4, x, y), 0);        // reversed
    EXPECT_EQ(x[0], 1);
    EXPECT_EQ(y[0], 0);
    EXPECT_EQ(Orient_Polygon_CCW(4, x, y), 4);
    EXPECT_EQ(Orient_Polygon_CW(4, x, y), 0);  // back as given
    EXPECT_EQ(x[1], 0);
    EXPECT_EQ(y[1], 1);
}

TEST(Polygon, RectangleCornersCounterClockwiseFromLowerLeft) {
    double x[4], y[4];
    Make_Rectangle_Corners(4, 2, 1, 1, x, y);  // width 4, height 2 about (1, 1)
    const double ex[4] = {-1, 3, 3, -1}, ey[4] = {0, 0, 2, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(x[i], ex[i]) << i;
        EXPECT_EQ(y[i], ey[i]) << i;
    }
}

TEST(Polygon, OverlapAreaEstimate) {
    // Two 10 x 10 squares, the second shifted by 5: common area 50 (a raster estimate).
    const double bx[4] = {5, 15, 15, 5};
    EXPECT_NEAR(Calc_Polygon_Overlap_Area(4, kSqX, kSqY, 4, bx, kSqY), 50.0, 1.0);
    const double far_x[4] = {20, 30, 30, 20};
    EXPECT_EQ(Calc_Polygon_Overlap_Area(4, kSqX, kSqY, 4, far_x, kSqY), 0.0);
}

TEST(Polygon, LocatePoint) {
    struct Case {
        double px, py;
        int expected;
    } cases[] = {{5, 5, 1},
                 {15, 5, 0},
                 {10, 5, 2},
                 {0, 0, 2},
                 {9.995, 9.995, 1},
                 {10.005, 5, 0},
                 // the slope form puts this crossing a rounding step above the top edge
                 {0.05, (20 + 0.5) * 0.1, 1}};
    for (const Case& c : cases) EXPECT_EQ(Locate_Point_in_Polygon(4, kSqX, kSqY, c.px, c.py), c.expected) << c.px;
}

TEST(Polygon, SegmentAndLineIntersections) {
    double* ox = nullptr;
    double* oy = nullptr;
    ASSERT_EQ(Intersect_Polyline_Segment(4, kSqX, kSqY, 1, -5, 5, 15, 5, &ox, &oy), 2);
    EXPECT_EQ(ox[0], 10);
    EXPECT_EQ(ox[1], 0);
    const double lx[2] = {0, 10}, ly[2] = {0, 10};
    ASSERT_EQ(Intersect_Polyline_Line(4, kSqX, kSqY, 1, lx, ly, &ox, &oy), 3);
    EXPECT_NEAR(ox[0], 0, 1e-12);
    EXPECT_NEAR(ox[1], 10, 1e-12);
    EXPECT_NEAR(ox[2], 0, 1e-12);
    EXPECT_EQ(Intersect_Polyline_Segment(4, kSqX, kSqY, 1, 20, 0, 30, 5, &ox, &oy), 0);
    EXPECT_EQ(ox, nullptr);
    EXPECT_EQ(oy, nullptr);
}

TEST(Polygon, CircleTenWithElevenPoints) {
    // A zigzag through a big circle: every segment cuts it twice, so after the fifth segment
    // the count is 10; with nine points already after four it would jump to 11 — here the
    // first segment meets the circle once, then every further one twice: 1, 3, 5, 7, 9, 11.
    double x[7] = {0, 20, -20, 20, -20, 20, -20}, y[7] = {0, 1, 2, 3, 4, 5, 6};
    double ox[11], oy[11];
    EXPECT_EQ(Intersect_Polyline_Circle_10(7, x, y, 0, 0, 3, 10, ox, oy), 11);
}

TEST(Polygon, CircleGrowingFormKeepsPointsOnTheSegmentsInTheirOrder) {
    // Circle about (0, 0) with r = 10 cuts the line y = 0 at x = -10 and x = +10.
    struct Case {
        const char* what;
        int n;
        double x[3], y[3];
        int expected;
        double first_x, last_x;
    } cases[] = {
        // forwards along y = 0, then up x = 20 (that line misses the circle): (-10, 0), (10, 0)
        {"forwards", 3, {-20, 20, 20}, {0, 0, 20}, 2, -10, 10},
        // backwards the points come in the segment's own direction: (10, 0), (-10, 0)
        {"backwards", 2, {20, -20, 0}, {0, 0, 0}, 2, 10, -10},
        // a segment ending inside the circle keeps only the point on it: (10, 0)
        {"ends inside", 2, {0, 20, 0}, {0, 0, 0}, 1, 10, 10},
    };
    for (const Case& c : cases) {
        double* ox = nullptr;
        double* oy = nullptr;
        ASSERT_EQ(Intersect_Polyline_Circle(c.n, c.x, c.y, 0, 0, 0, 10, &ox, &oy), c.expected) << c.what;
        EXPECT_NEAR(ox[0], c.first_x, 1e-9) << c.what;
        EXPECT_NEAR(ox[c.expected - 1], c.last_x, 1e-9) << c.what;
        for (int k = 0; k < c.expected; ++k) EXPECT_NEAR(oy[k], 0, 1e-9) << c.what;
        MEM_FREE(ox);
        MEM_FREE(oy);
    }
}

TEST(Polygon, CircleGrowingFormTreatsThePointListAsOpen) {
    // The square's only edge near the circle about (0, 5), r = 3, is its closing edge x = 0,
    // which an open polyline does not have: nothing found, both arrays freed and NULL.
    double* ox = static_cast<double*>(MEM_MALLOC(sizeof(double) * 2));
    double* oy = static_cast<double*>(MEM_MALLOC(sizeof(double) * 2));
    EXPECT_EQ(Intersect_Polyline_Circle(4, kSqX, kSqY, 1, 0, 5, 3, &ox, &oy), 0);
    EXPECT_EQ(ox, nullptr);
    EXPECT_EQ(oy, nullptr);
}

// Twelve edges zigzagging between x = 0 and x = 10, rising by 1 each: edge i crosses x = 5 at
// y = i + 0.5.
struct Zigzag {
    double x[13], y[13];
    Zigzag() {
        for (int i = 0; i < 13; ++i) {
            x[i] = i % 2 ? 10 : 0;
            y[i] = i;
        }
    }
};

TEST(Polygon, LineTenStopsAtTenPoints) {
    const Zigzag z;
    const double lx[2] = {5, 5}, ly[2] = {0, 1};  // the whole vertical line x = 5
    double ox[10], oy[10];
    ASSERT_EQ(Intersect_Polyline_Line_10(13, z.x, z.y, 0, lx, ly, ox, oy), 10);  // 12 crossings, 10 kept
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(ox[k], 5, 1e-9) << k;
        EXPECT_NEAR(oy[k], k + 0.5, 1e-9) << k;
    }
}

TEST(Polygon, LineTenComparesNeighboursAtFiveDecimals) {
    // A corner (d, 0) just right of the line x = 0, legs to (-1, -1) and (-1, 1): the legs cross
    // x = 0 at y = -d/(1 + d) and y = +d/(1 + d), 2d = 3e-6 apart. At 6 decimals (growing form)
    // that is a second point; at 5 decimals (fixed form) it rounds to 0 and is the same point.
    const double d = 1.5e-6;
    const double x[3] = {-1, d, -1}, y[3] = {-1, 0, 1};
    const double lx[2] = {0, 0}, ly[2] = {-5, 5};
    double ox[10], oy[10];
    EXPECT_EQ(Intersect_Polyline_Line_10(3, x, y, 0, lx, ly, ox, oy), 1);
    EXPECT_NEAR(oy[0], -d / (1 + d), 1e-12);
    double* gx = nullptr;
    double* gy = nullptr;
    EXPECT_EQ(Intersect_Polyline_Line(3, x, y, 0, lx, ly, &gx, &gy), 2);
    MEM_FREE(gx);
    MEM_FREE(gy);
    // The diagonal of the closed square: (0, 0) bottom, (10, 10) right, the top's (10, 10) is the
    // same as its neighbour, the left edge's (0, 0) is not: 3 points.
    const double dx[2] = {0, 10}, dy[2] = {0, 10};
    EXPECT_EQ(Intersect_Polyline_Line_10(4, kSqX, kSqY, 1, dx, dy, ox, oy), 3);
}

TEST(Polygon, SegmentTenCountsOnlyCrossingsOnTheSegment) {
    const Zigzag z;
    struct Case {
        double y1, y2;  // the segment from (5, y1) to (5, y2)
        int expected;
    } cases[] = {
        {-1, 100, 10},  // 12 crossings, the fixed form stops at 10
        {-1, 3, 3},     // y = 0.5, 1.5, 2.5
        {2, 2.4, 0},    // between two crossings
    };
    for (const Case& c : cases) {
        double ox[10], oy[10];
        ASSERT_EQ(Intersect_Polyline_Segment_10(13, z.x, z.y, 0, 5, c.y1, 5, c.y2, ox, oy), c.expected) << c.y2;
        for (int k = 0; k < c.expected; ++k) EXPECT_NEAR(oy[k], k + 0.5, 1e-9) << k;
    }
}

TEST(Polygon, SegmentTenKeepsEveryEdgesPointThroughVertices) {
    // The diagonal (-5, -5) -> (15, 15) through the closed square passes two corners: each corner
    // comes once per edge meeting there, in edge order (0,0) (10,10) (10,10) (0,0); the fixed form
    // keeps the closing repeat, the growing form drops it.
    double ox[10], oy[10];
    ASSERT_EQ(Intersect_Polyline_Segment_10(4, kSqX, kSqY, 1, -5, -5, 15, 15, ox, oy), 4);
    const double ex[4] = {0, 10, 10, 0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(ox[k], ex[k], 1e-9) << k;
        EXPECT_NEAR(oy[k], ex[k], 1e-9) << k;
    }
    double* gx = nullptr;
    double* gy = nullptr;
    EXPECT_EQ(Intersect_Polyline_Segment(4, kSqX, kSqY, 1, -5, -5, 15, 15, &gx, &gy), 3);
    MEM_FREE(gx);
    MEM_FREE(gy);
}

TEST(Polygon, SelfIntersectionsAndPolylines) {
    const double x[4] = {0, 10, 10, 0}, y[4] = {0, 10, 0, 10};
    EXPECT_EQ(Count_Self_Intersections(4, x, y, 0), 1);
    EXPECT_EQ(Count_Self_Intersections(4, kSqX, kSqY, 1), 0);
    const double bx[4] = {5, 15, 15, 5}, by[4] = {5, 5, 15, 15};
    double* ox = nullptr;
    double* oy = nullptr;
    EXPECT_EQ(Intersect_Polylines(4, kSqX, kSqY, 1, 4, bx, by, 1, &ox, &oy), 2);  // (10, 5), (5, 10)
    MEM_FREE(ox);
    MEM_FREE(oy);
}

TEST(Polygon, ClipByLine) {
    const double lx[2] = {5, 5}, ly[2] = {-1, 11};
    double* ox = nullptr;
    double* oy = nullptr;
    int count = 0;
    EXPECT_EQ(Clip_Polygon_by_Line(4, kSqX, kSqY, lx, ly, &count, &ox, &oy), 1);
    ASSERT_EQ(count, 4);
    const double ex[4] = {0, 5, 5, 0}, ey[4] = {0, 0, 10, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(ox[i], ex[i], 1e-9);
        EXPECT_NEAR(oy[i], ey[i], 1e-9);
    }
    MEM_FREE(ox);
    MEM_FREE(oy);
}

TEST(Polygon, OverlapAndLengthInside) {
    double area, w, h;
    EXPECT_EQ(Estimate_Polygon_Overlap(4, kSqX, kSqY, 4, kSqX, kSqY, &area, &w, &h), 1);
    EXPECT_NEAR(area, 100, 1e-9);
    EXPECT_NEAR(w, 9.9, 1e-9);
    EXPECT_NEAR(h, 9.9, 1e-9);
    // A square path 2..8 lies wholly inside: its length 24 counts.
    const double px[4] = {2, 8, 8, 2}, py[4] = {2, 2, 8, 8};
    EXPECT_NEAR(Calc_Length_inside_Polygon(4, px, py, 4, kSqX, kSqY), 24, 1e-9);
}

TEST(Polygon, OffsetsAndCleanUp) {
    double x[3] = {0, 10, 10}, y[3] = {0, 0, 10};
    Offset_Polyline(x, y, 3, 1);
    EXPECT_NEAR(x[0], 0, 1e-12);
    EXPECT_NEAR(y[0], 1, 1e-12);
    EXPECT_NEAR(x[1], 9, 1e-12);
    EXPECT_NEAR(y[1], 1, 1e-12);
    EXPECT_NEAR(x[2], 9, 1e-12);
    EXPECT_NEAR(y[2], 10, 1e-12);
    double u[3] = {0, 10, 10}, v[3] = {0, 0, 10};
    Offset_Polyline(u, v, 1, 1);
    Offset_Polyline(u, v, 100, 1);
    EXPECT_EQ(u[1], 10);
    double rx[5] = {0, 10, 5, 10, 0}, ry[5] = {0, 0, 2, 10, 10};
    EXPECT_EQ(Remove_Right_Turns(5, rx, ry), 4);
    EXPECT_EQ(rx[2], 10);
    EXPECT_EQ(ry[2], 10);
    double qx[3] = {0, 0, 1}, qy[3] = {0, 0, 0};
    EXPECT_EQ(Remove_Repeated_Points(3, qx, qy), 2);
    EXPECT_EQ(qx[1], 1);
    double sx[4] = {0, 2, 2, 0}, sy[4] = {0, 0, 2, 2};
    Scale_Polygon_about_Centroid(4, sx, sy, 2);
    EXPECT_NEAR(sx[0], -1, 1e-12);
    EXPECT_NEAR(sy[2], 3, 1e-12);
    double gx[4] = {0, 2, 2, 0}, gy[4] = {0, 0, 2, 2};
    Grow_Polygon_about_Centroid(4, gx, gy, 1, 1);
    EXPECT_NEAR(gx[0], -1, 1e-12);
    EXPECT_NEAR(gx[1], 3, 1e-12);
    double ox[4] = {0, 10, 10, 0}, oy[4] = {0, 0, 10, 10};
    Offset_Polygon_Vertices(4, ox, oy, 1);
    EXPECT_NEAR(ox[2], 10 + std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(oy[2], 10 + std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(ox[0], -std::sqrt(0.5), 1e-12);
}

TEST(PolygonSections, PropertiesOfTheUnitSquareInBothOrientations) {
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

TEST(PolygonSections, MomentsOfAnAngleSectionAgainstTheRectangleSums) {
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

TEST(PolygonSections, EquivalentRectangle) {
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

TEST(PolygonSections, OffsetSquareAndManyPoints) {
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

TEST(PolygonSections, IntersectionOfTwoSquares) {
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

TEST(PolygonSections, IntersectionWithAnAngleSection) {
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

TEST(PolygonPoints, PointInSquareWithTolerance) {
    struct Case {
        double px, py;
        int expected;
    } cases[] = {{5, 5, 1}, {10.5, 5, 0}, {5, 10, 1}, {0.005, 0.005, 1}, {10.005, 5, 0}, {-0.005, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Is_Point_in_Polygon(4, kSqX, kSqY, c.px, c.py, 0.01), c.expected) << c.px << " " << c.py;
    EXPECT_EQ(Is_Point_in_Polygon(0, kSqX, kSqY, 5, 5, 0.01), 0);
}

// Two overlapping squares share a 1 x 1 square; missing arrays give no points.
TEST(PolygonSections, IntersectionOfAtMostTwentyPoints) {
    const double ax[] = {0, 2, 2, 0}, ay[] = {0, 0, 2, 2};
    const double bx[] = {1, 3, 3, 1}, by[] = {1, 1, 3, 3};
    double rx[20], ry[20];
    int n = -1;
    Intersect_Polygons_20(ax, ay, 4, bx, by, 4, rx, ry, &n);
    ASSERT_GE(n, 4);
    EXPECT_NEAR(Calc_Polygon_Area(n, rx, ry), 1.0, 1e-6);
    n = -1;
    Intersect_Polygons_20(ax, ay, 4, nullptr, by, 4, rx, ry, &n);
    EXPECT_EQ(n, 0);
    Intersect_Polygons_20(ax, ay, 4, bx, by, 4, rx, ry, nullptr);  // no count: nothing happens
}

}  // namespace
