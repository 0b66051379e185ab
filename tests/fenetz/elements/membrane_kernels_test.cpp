// Plane-stress kernels over the edge interpolation of the line and triangle elements.
#include "fenetz/elements/fe_membrane_kernels.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "fenetz/elements/fe_dense.h"

namespace {

struct LineFixture : ::testing::Test {
    FE_ELEMENT_DATA data;
    LINE_FRAME frame;
    void Make(double x1, double y1, double x2, double y2) {
        Init_Membrane_Descriptors();
        const double P1[2] = {x1, y1}, P2[2] = {x2, y2};
        Init_Line_Frame(&frame, P1, P2);
        Init_Membrane_Line2_Element(&data, &FE_FF_MEMBRANE_LINE2, &frame);
    }
    // Node-block matrix of the line (27) into the full 6 x 6.
    std::array<std::array<double, 6>, 6> Full(const double* blocks) const {
        double packed[21];
        const GDESC* g = data.desc->gdesc;
        Dense_Unpack_Node_Blocks(blocks, g->dofs_per_node, g->block_offset, packed, 2);
        std::array<std::array<double, 6>, 6> m{};
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) m[i][j] = packed[Packed_Index(i, j)];
        return m;
    }
};

TEST_F(LineFixture, EdgeBlocksOfASkewLine) {
    Make(1, 2, 4, 6);  // L = 5, cx = 0.6, cy = 0.8
    const double theta[6] = {0.24, -0.18, -0.25, -0.24, 0.18, -0.25};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(data.blocks[data.block_position_1 + i], theta[i], 1e-15) << i;
    const double* u = data.blocks + data.block_position_2;
    EXPECT_NEAR(u[0], 0.714074, 5e-7);
    EXPECT_NEAR(u[1], -0.035556, 5e-7);
    EXPECT_NEAR(u[2], -0.592593, 5e-7);
    EXPECT_EQ(data.block_position_2, 6);
    EXPECT_EQ(data.type[0], FE_FF_MEMBRANE_LINE2.field_1);
}

TEST_F(LineFixture, ZeroLengthLineGetsFixedBlocks) {
    Make(2, 2, 2, 2);
    const double theta[6] = {0, 0, -0.25, 0, 0, -0.25};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(data.blocks[i], theta[i]);
    const double* u = data.blocks + data.block_position_2;
    EXPECT_DOUBLE_EQ(u[0], 20.0 / 27);
    EXPECT_EQ(u[1], 0.0);
    EXPECT_EQ(u[2], 0.0);
    EXPECT_DOUBLE_EQ(u[4], 20.0 / 27);
    EXPECT_DOUBLE_EQ(u[12], 7.0 / 27);  // end rows: u_x at 1/3 from the end corner
}

// Along x with L = 2 the displacement interpolation is u_x linear and u_y the cubic Hermite
// of (u_y, theta): ∫0..1 N^T N dxi is the consistent beam mass per unit parameter:
// 13/35, 11L/210, 9/70, -13L/420, L^2/105, 13L/420, -L^2/140 (textbook closed forms).
TEST_F(LineFixture, DisplacementMassIsTheHermiteMass) {
    Make(0, 0, 2, 0);
    const double L = 2.0;
    const double I[4] = {1, 0, 0, 1};
    double work[27] = {};
    FE_Membrane_Add_Displacement_Mass(&data, I, work);
    const auto M = Full(work);
    EXPECT_NEAR(M[0][0], 1.0 / 3, 1e-14);
    EXPECT_NEAR(M[3][0], 1.0 / 6, 1e-14);
    EXPECT_NEAR(M[3][3], 1.0 / 3, 1e-14);
    const int v[4] = {1, 2, 4, 5};  // u_y1, theta1, u_y2, theta2
    const double H[4][4] = {{13.0 / 35, 11 * L / 210, 9.0 / 70, -13 * L / 420},
                            {11 * L / 210, L * L / 105, 13 * L / 420, -L * L / 140},
                            {9.0 / 70, 13 * L / 420, 13.0 / 35, -11 * L / 210},
                            {-13 * L / 420, -L * L / 140, -11 * L / 210, L * L / 105}};
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) EXPECT_NEAR(M[v[a]][v[b]], H[a][b], 1e-14) << a << "," << b;
    for (int a = 0; a < 4; ++a) {
        EXPECT_NEAR(M[0][v[a]], 0.0, 1e-14);
        EXPECT_NEAR(M[3][v[a]], 0.0, 1e-14);
    }
    // Without Q nothing is added.
    double same[27] = {};
    FE_Membrane_Add_Displacement_Mass(&data, nullptr, same);
    for (double s : same) EXPECT_EQ(s, 0.0);
}

// The rotation field is du_n/ds of the Hermite cubic: for theta1 = 1 alone it is
// 1 - 4 xi + 3 xi^2, ∫ of its square = 2/15; for u_y1 = 1 it is (6 xi^2 - 6 xi)/L, ∫ = 6/(5 L^2).
TEST_F(LineFixture, RotationMassIsTheSquaredSlope) {
    Make(0, 0, 2, 0);
    const double one = 1.0;
    double work[27] = {};
    FE_Membrane_Add_Rotation_Mass(&data, &one, work);
    const auto M = Full(work);
    EXPECT_NEAR(M[2][2], 2.0 / 15, 1e-14);
    EXPECT_NEAR(M[1][1], 6.0 / (5 * 4), 1e-14);
    EXPECT_NEAR(M[0][0], 0.0, 1e-14);
}

TEST_F(LineFixture, NodeValuesOfTheLine) {
    Make(0, 0, 3, 0);
    const double I[4] = {1, 0, 0, 1};
    const double both[6] = {1, 0, 0, 1, 0, 0};
    double out[6] = {9, 9, 9, 9, 9, 9};
    FE_Membrane_Displacement_Node_Values(&data, I, both, 3, out, 3);
    EXPECT_NEAR(out[0], -1, 1e-14);
    EXPECT_NEAR(out[3], -1, 1e-14);
    EXPECT_NEAR(out[1], 0, 1e-14);
    EXPECT_EQ(out[2], 9);  // the third value is not touched
    const double first[6] = {1, 0, 0, 0, 0, 0};
    FE_Membrane_Displacement_Node_Values(&data, I, first, 3, out, 3);
    EXPECT_NEAR(out[0], -7.0 / 12, 1e-14);
    EXPECT_NEAR(out[3], -5.0 / 12, 1e-14);
    FE_Membrane_Displacement_Node_Values(&data, nullptr, first, 3, out, 3);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[4], 0.0);
    // Rotation node values: -Q theta at the corners.
    const double k = 4.0;
    const double th[6] = {0, 0, 1, 0, 0, 0};
    double m[6] = {};
    FE_Membrane_Rotation_Node_Values(&data, &k, th, 3, m, 3);
    EXPECT_NEAR(m[0], -4.0, 1e-14);
    EXPECT_NEAR(m[3], 0.0, 1e-14);
}

TEST(TriangleKernels, LineShearChangesNothingOnATriangle) {
    Init_Membrane_Descriptors();
    const double P1[2] = {0, 0}, P2[2] = {1, 0}, P3[2] = {0, 1};
    TRI3_FRAME f;
    Init_Tri3_Frame(&f, P1, P2, P3);
    FE_ELEMENT_DATA d;
    Init_Membrane_Tri3_Element(&d, &FE_FF_MEMBRANE_TRI3_LINEAR, &f);
    const double dir[2] = {1, 1};
    const double values[6] = {0, 0, 1, 0, 0, 5};
    double out[6] = {1, 2, 3, 4, 5, 6};
    FE_Membrane_Add_Line_Shear(&d, dir, values, 3, out, 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], i + 1.0);
    // Linear triangle mass with Q = 1 on the rotation: (1/12, 1/24) on the theta entries.
    const double one = 1.0;
    double M[54];
    FE_Membrane_Clear_Matrix(&d, M);
    FE_Membrane_Add_Rotation_Mass(&d, &one, M);
    EXPECT_NEAR(M[8], 1.0 / 12, 1e-16);      // block (0,0), theta-theta
    EXPECT_NEAR(M[9 + 8], 1.0 / 24, 1e-16);  // block (1,0)
    EXPECT_EQ(M[0], 0.0);
}

}  // namespace
