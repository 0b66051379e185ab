// Number tools and interpolation of the cross-section programs, against hand results.
#include "material/ctools.h"
#include "base/geo2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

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

TEST(CtoolsNumbers, CubeAndSwap) {
    EXPECT_EQ(Cube(3), 27);
    EXPECT_EQ(Cube(-0.5), -0.125);
    double a = 1, b = 2;
    EXPECT_EQ(Swap_Values(&a, &b), &a);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(CtoolsPolygons, CentroidAsAPair) {
    // An L of two rectangles, 10 x 2 (centroid 5, 1) and 2 x 8 above it (1, 6): areas 20 and 16,
    // centroid ((20 * 5 + 16 * 1) / 36, (20 * 1 + 16 * 6) / 36) = (3.2222, 3.2222).
    const double x[6] = {0, 10, 10, 2, 2, 0}, y[6] = {0, 0, 2, 2, 10, 10};
    const auto [xc, yc] = Calc_Polygon_Centroid_Pair(6, x, y);
    EXPECT_NEAR(xc, 116.0 / 36, 1e-12);
    EXPECT_NEAR(yc, 116.0 / 36, 1e-12);
}

}  // namespace
