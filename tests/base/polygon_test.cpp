// Plane geometry on point lists, against hand results.
#include "base/polygon.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
