// Element frames: maps between reference and plane coordinates, inside tests, line axes.
#include "fenetz/elements/fe_frames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LineFrame, ZeroLengthSegment) {
    const double P[2] = {3, 4};
    LINE_FRAME f;
    // A return of 0 reports zero length, yet the frame is still filled with usable values: zeros
    // stand where a division by L * L would fail.
    EXPECT_EQ(Init_Line_Frame(&f, P, P), 0);
    EXPECT_EQ(f.dx_L2, 0.0);
    EXPECT_EQ(f.dy_L2, 0.0);
    EXPECT_EQ(Calc_Line_Angle(&f), 0.0);
    const double Q[2] = {7, 9};
    double t = 5.0;
    Line_Param(&f, Q, &t);
    // With both scaled components 0, the parameter is 0 wherever the point lies. The start value 5
    // shows that it is really written.
    EXPECT_EQ(t, 0.0);
}

TEST(LineFrame, AxesAndParameters) {
    // 3-4-5 segment from (1, 2) to (4, 6): cx = 0.6, cy = 0.8.
    const double P1[2] = {1, 2}, P2[2] = {4, 6};
    LINE_FRAME f;
    EXPECT_NE(Init_Line_Frame(&f, P1, P2), 0);
    EXPECT_DOUBLE_EQ(f.L, 5.0);
    // Dividing by the squared length turns the parameter into a plain dot product. For the point
    // (2.5, 4) below, the offset (1.5, 2) gives 1.5 * 3/25 + 2 * 4/25 = 0.5.
    EXPECT_DOUBLE_EQ(f.dx_L2, 3.0 / 25);
    EXPECT_NEAR(Calc_Line_Angle(&f), std::atan2(4.0, 3.0), 1e-15);
    double g2l[4], l2g[4];
    Get_Global_to_Line_Matrix(&f, g2l);
    Get_Line_to_Global_Matrix(&f, l2g);
    EXPECT_DOUBLE_EQ(g2l[0], 0.6);
    EXPECT_DOUBLE_EQ(g2l[1], 0.8);
    // Both matrices are row-major and each is the transpose of the other, so the minus sign sits
    // at index 2 here and at index 1 in the reverse matrix.
    EXPECT_DOUBLE_EQ(g2l[2], -0.8);
    EXPECT_DOUBLE_EQ(l2g[1], -0.8);
    double v[2] = {1, 0};  // along
    Line_Vector_to_Global(&f, v);
    EXPECT_DOUBLE_EQ(v[0], 0.6);
    EXPECT_DOUBLE_EQ(v[1], 0.8);
    double w[2] = {0, 1};  // across = along turned by +90 degrees
    Line_Vector_to_Global(&f, w);
    EXPECT_DOUBLE_EQ(w[0], -0.8);
    EXPECT_DOUBLE_EQ(w[1], 0.6);
    const double mid[2] = {2.5, 4.0};
    double t = 0;
    EXPECT_EQ(Line_Param_Inside(&f, mid, &t), 1);
    EXPECT_DOUBLE_EQ(t, 0.5);
    // Two pairs at a step of 3, with 99 marking the gaps. The round trip shows that the rotations
    // undo each other and skip the gaps, but not which way either one turns.
    double pairs[6] = {1, 2, 99, -3, 4, 99};
    Rotate_to_Line_Axes(&f, pairs, 3, 2);
    Rotate_to_Global_Axes(&f, pairs, 3, 2);
    EXPECT_NEAR(pairs[0], 1, 1e-15);
    EXPECT_NEAR(pairs[1], 2, 1e-15);
    EXPECT_EQ(pairs[2], 99);
    EXPECT_NEAR(pairs[3], -3, 1e-15);
    EXPECT_NEAR(pairs[4], 4, 1e-15);
}

TEST(InsideTests, TolerancesInclusive) {
    // The bounds themselves count as inside, so a limit in the code must round to the same double
    // as these literals.
    for (double t : {-0.000001, 1.000001, 0.0, 1.0}) EXPECT_EQ(Param_Inside(&t), 1) << t;
    for (double t : {-0.0000011, 1.0000011}) EXPECT_EQ(Param_Inside(&t), 0) << t;
    const double in[3] = {0.5, 0.5, 0.0};
    const double out[3] = {0.6, 0.5, 0.0};
    EXPECT_EQ(Barycentric_Inside(in), 1);
    // No single value lies outside 0 to 1; the sum 1.1 is what puts this point outside.
    EXPECT_EQ(Barycentric_Inside(out), 0);
}

TEST(TriangleFrame, MapsBothWays) {
    const double P1[2] = {1, 1}, P2[2] = {4, 3}, P3[2] = {2, 5};
    TRI3_FRAME f;
    ASSERT_NE(Init_Tri3_Frame(&f, P1, P2, P3), 0);
    // The edges from P1 are (3, 2) and (1, 4), so det = 3 * 4 - 1 * 2 = 10, twice the area and
    // positive for counter-clockwise corners.
    EXPECT_DOUBLE_EQ(f.det, 10.0);
    EXPECT_DOUBLE_EQ(f.det, Triangle_Area2(P1, P2, P3));
    // Inverse Jacobian by hand: [4 -1; -2 3] / 10.
    EXPECT_DOUBLE_EQ(f.I11, 0.4);
    EXPECT_DOUBLE_EQ(f.I12, -0.1);
    EXPECT_DOUBLE_EQ(f.I21, -0.2);
    EXPECT_DOUBLE_EQ(f.I22, 0.3);
    double c[2];
    Tri3_Local_Coords(&f, P2, c);
    EXPECT_NEAR(c[0], 1, 1e-15);
    EXPECT_NEAR(c[1], 0, 1e-15);
    Tri3_Local_Coords(&f, P3, c);
    EXPECT_NEAR(c[0], 0, 1e-15);
    EXPECT_NEAR(c[1], 1, 1e-15);
    // The midpoint of the edge P2-P3, with local coordinates (0.5, 0.5), so points on an edge
    // count as inside. The coordinate output may be null when only the answer is wanted.
    const double mid[2] = {3, 4};
    EXPECT_EQ(Tri3_Local_Coords_Inside(&f, mid, nullptr), 1);
    // The offset (-1, -1) maps to xi = -0.4 + 0.1 = -0.3 and eta = 0.2 - 0.3 = -0.1.
    const double outside[2] = {0, 0};
    EXPECT_EQ(Tri3_Local_Coords_Inside(&f, outside, nullptr), 0);
    double box[4];
    Tri3_Bounding_Box(&f, box);
    // The box is stored as min x, min y, max x, max y.
    EXPECT_EQ(box[0], 1);
    EXPECT_EQ(box[1], 1);
    EXPECT_EQ(box[2], 4);
    EXPECT_EQ(box[3], 5);
    // These are reference coordinates: A-B maps to the edge P1-P2 of length sqrt(9 + 4), and A, B,
    // D map to the whole triangle, whose doubled area is det.
    const double A[2] = {0, 0}, B[2] = {1, 0}, D[2] = {0, 1};
    EXPECT_NEAR(Local_Segment_Length(&f, A, B), std::sqrt(13.0), 1e-15);
    EXPECT_NEAR(Local_Triangle_Area2(&f, A, B, D), 10.0, 1e-14);
}

TEST(TriangleFrame, ClockwiseStillMapsAndDegenerateHasZeroInverse) {
    const double P1[2] = {0, 0}, P2[2] = {0, 1}, P3[2] = {1, 0};
    TRI3_FRAME f;
    // The return value reports only whether the map can be inverted. Here det is -1, so callers
    // who need the orientation must look at the sign of det.
    EXPECT_NE(Init_Tri3_Frame(&f, P1, P2, P3), 0);
    EXPECT_LT(f.det, 0.0);
    double c[2];
    Tri3_Local_Coords(&f, P3, c);
    EXPECT_NEAR(c[0], 0, 1e-15);
    EXPECT_NEAR(c[1], 1, 1e-15);
    const double Q[2] = {2, 2};
    TRI3_FRAME g;
    // Two equal corners give det = 2 * 2 - 2 * 2 = 0, and the inverse is set to zeros rather than
    // divided by it.
    EXPECT_EQ(Init_Tri3_Frame(&g, P1, Q, Q), 0);
    EXPECT_EQ(g.I11, 0.0);
    EXPECT_EQ(g.I22, 0.0);
}

TEST(TriangleFrame, LinearFieldsInReferenceCoordinates) {
    const double P1[2] = {1, 1}, P2[2] = {4, 3}, P3[2] = {2, 5};
    TRI3_FRAME f;
    Init_Tri3_Frame(&f, P1, P2, P3);
    // v = 2 + 3x - y at the corners: 4, 11, 3 -> (4, 7, -1).
    const double corners[3] = {4, 11, 3};
    double local[3];
    // The result is the constant and the xi and eta slopes: the first corner's value, then 11 - 4
    // and 3 - 4.
    Tri3_Values_to_Local(corners, 1, local, 1, 1);
    EXPECT_DOUBLE_EQ(local[0], 4);
    EXPECT_DOUBLE_EQ(local[1], 7);
    EXPECT_DOUBLE_EQ(local[2], -1);
    const double coef[3] = {2, 3, -1};
    double same[3];
    // The same field from its plane coefficients: the constant is the value at P1, and the slopes
    // follow the edges, 3 * 3 - 1 * 2 = 7 and 3 * 1 - 1 * 4 = -1.
    Linear_Field_to_Tri3(&f, coef, 1, same, 1, 1);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(same[i], local[i]);
}

TEST(QuadFrame, PointFrameAtTheCentre) {
    const double P1[2] = {0, 0}, P2[2] = {2, 0}, P3[2] = {2, 1}, P4[2] = {0, 1};
    QUAD4_FRAME q;
    EXPECT_EQ(Init_Quad4_Frame(&q, P1, P2, P3, P4), 1);
    // Bilinear functions and derivatives at (1/2, 1/2).
    const double N[4] = {0.25, 0.25, 0.25, 0.25};
    // One (xi, eta) pair per node.
    const double dN[8] = {-0.5, -0.5, 0.5, -0.5, 0.5, 0.5, -0.5, 0.5};
    TRI3_FRAME f;
    // The quadrilateral's map is linearised at one point and stored as a triangle frame. Its
    // origin is the mapped point, x = 0.25 * (2 + 2) = 1, and J11 = 0.5 * 2 + 0.5 * 2 = 2.
    EXPECT_NE(Init_Quad4_Point_Frame(&f, &q, N, 1, dN, 2), 0);
    EXPECT_DOUBLE_EQ(f.x1, 1.0);
    EXPECT_DOUBLE_EQ(f.y1, 0.5);
    EXPECT_DOUBLE_EQ(f.J11, 2.0);
    EXPECT_DOUBLE_EQ(f.J22, 1.0);
    EXPECT_DOUBLE_EQ(f.det, 2.0);
}

TEST(Barycentric, AllWeightsZeroGiveTheLastPoint) {
    const double p[6] = {0, 0, 1, 0, 5, 7};
    // Two weights are passed for three points; the last point gets the rest, 1 - 0 - 0 = 1. With
    // weights of 0.5 and 0.5 below it gets nothing.
    const double l[2] = {0, 0};
    double out[2];
    Barycentric_Interpolate(2, p, 2, l, 2, out, 2, 2, 1);
    EXPECT_DOUBLE_EQ(out[0], 5);
    EXPECT_DOUBLE_EQ(out[1], 7);
    const double l2[2] = {0.5, 0.5};
    Barycentric_Interpolate(2, p, 2, l2, 2, out, 2, 2, 1);
    EXPECT_DOUBLE_EQ(out[0], 0.5);
}

TEST(IntervalFrame, Basics) {
    const double a = 2, b = 6;
    INTERVAL_FRAME f;
    EXPECT_NE(Init_Interval_Frame(&f, &a, &b), 0);
    const double x = 3;
    double t = 0;
    // t = (3 - 2) / (6 - 2) = 0.25, and Interval_Point goes back with 2 + 0.25 * 4 = 3.
    EXPECT_EQ(Interval_Param_Inside(&f, &x, &t), 1);
    EXPECT_DOUBLE_EQ(t, 0.25);
    double p = 0;
    Interval_Point(&f, &t, &p);
    EXPECT_DOUBLE_EQ(p, 3);
    EXPECT_EQ(Interval_Length(&a, &b), 4);
    INTERVAL_FRAME z;
    EXPECT_EQ(Init_Interval_Frame(&z, &a, &a), 0);
    // A zero-length interval stores 0 as its inverse length, not infinity.
    EXPECT_EQ(z.inv_dx, 0.0);
}

TEST(LineFrame, LinePointAlongTheSegment) {
    // P1 + t (P2 - P1) for (1, 2)-(5, -1): t = 0 start, 1 end, 0.5 middle, beyond the ends linear.
    const double P1[2] = {1, 2}, P2[2] = {5, -1};
    LINE_FRAME f;
    Init_Line_Frame(&f, P1, P2);
    // Each row is t, x, y. For t = -0.25 the point is (1 - 0.25 * 4, 2 + 0.25 * 3) = (0, 2.75); t
    // is not clamped to the segment in either direction.
    const double cases[][3] = {{0, 1, 2}, {1, 5, -1}, {0.5, 3, 0.5}, {-0.25, 0, 2.75}, {2, 9, -4}};
    for (const auto& c : cases) {
        double out[2];
        Line_Point(&f, &c[0], out);
        EXPECT_DOUBLE_EQ(out[0], c[1]) << c[0];
        EXPECT_DOUBLE_EQ(out[1], c[2]) << c[0];
        // Back again: the parameter of the point is t.
        double t = 0;
        Line_Param(&f, out, &t);
        // The way back uses components divided by L * L = 25, which are not exact in binary, hence
        // a tolerance.
        EXPECT_NEAR(t, c[0], 1e-14);
    }
}

}  // namespace
