// Shape smoothing of single triangles: the move of each corner towards the ideal shape.
#include "fenetz/mesh_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fenetz/mesh_records.h"

namespace {

struct Triangle {
    NODE n[3] = {};
    ELEMENT e = {};
    Triangle(const double xy[6]) {
        for (int i = 0; i < 3; ++i) {
            n[i].x = xy[2 * i];
            n[i].y = xy[2 * i + 1];
            e.node[i] = &n[i];
        }
    }
};

TEST(IdealShape, EquilateralTrianglesStayWhereTheyAre) {
    // Equilateral: the corner bisector sums point at the corners themselves and t is the
    // circumradius of the same area, so no corner moves (single precision: 1e-5).
    const double s = std::sqrt(3.0);
    const double cases[][6] = {{0, 0, 2, 0, 1, s}, {10, 10, 10 + 5, 10, 10 + 2.5, 10 + 2.5 * s}, {0, 0, 1, s, -1, s}};
    for (const auto& xy : cases) {
        Triangle t(xy);
        Accumulate_Ideal_Shape(&t.e);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(t.n[i].offset_x, 0.0, 1e-5 * (1 + std::fabs(xy[0]))) << i;
            EXPECT_NEAR(t.n[i].offset_y, 0.0, 1e-5 * (1 + std::fabs(xy[0]))) << i;
        }
    }
}

TEST(IdealShape, RightTriangleMovesTowardsTheEquilateral) {
    // (0,0), (2,0), (0,2): G = (2/3, 2/3), A = 2, t = sqrt(2 * 0.57735) * 1.1547 = 1.24081.
    // u_i = t (P_i - G)/|P_i - G|, b_jk = t unit(u_j + u_k), I_i = G + t unit(b_ij + b_ik):
    // moves I - P = (-0.210715, -0.210715), (-0.152532, 0.285477), (0.285477, -0.152532).
    // The right angle opens up, the two sharp corners turn towards it; the moves add to
    // what the node has gathered from other elements.
    const double xy[6] = {0, 0, 2, 0, 0, 2};
    Triangle t(xy);
    t.n[1].offset_x = 1.0;
    Accumulate_Ideal_Shape(&t.e);
    const double moves[3][2] = {{-0.210715, -0.210715}, {-0.152532, 0.285477}, {0.285477, -0.152532}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(t.n[i].offset_x, moves[i][0] + (i == 1 ? 1.0 : 0.0), 2e-5) << i;
        EXPECT_NEAR(t.n[i].offset_y, moves[i][1], 2e-5) << i;
        // The nodes themselves do not move here.
        EXPECT_EQ(t.n[i].x, xy[2 * i]);
    }
}

}  // namespace
