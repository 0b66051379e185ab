// Plane-stress kernels over the edge interpolation of the line and triangle elements.
#include "fenetz/elements/fe_membrane_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "fenetz/elements/fe_dense.h"
#include "fenetz/elements/fe_material.h"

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

// Linear triangle (1,1), (4,3), (2,5) (area 5) with the drilling edge interpolation; the
// displacement stiffness from the material kernel of D (fe_material.h), unpacked to 9 x 9.
struct TriangleStiffness {
    FE_ELEMENT_DATA d;
    TRI3_FRAME f;
    double K[9][9] = {};
    TriangleStiffness(const double D[6]) {
        Init_Membrane_Descriptors();
        const double P1[2] = {1, 1}, P2[2] = {4, 3}, P3[2] = {2, 5};
        Init_Tri3_Frame(&f, P1, P2, P3);
        Init_Membrane_Tri3_Element(&d, &FE_FF_MEMBRANE_TRI3_LINEAR, &f);
        double kernel[16];
        Calc_Tri3_Stiffness_Kernel(&f, D, nullptr, kernel);
        double blocks[54];
        for (double& b : blocks) b = 123;  // the setter clears first
        EXPECT_EQ(FE_Membrane_Displacement_Stiffness(&d, kernel, blocks), 1);
        const GDESC* g = FE_Membrane_GDESC(&d);
        double packed[45];
        Dense_Unpack_Node_Blocks(blocks, g->dofs_per_node, g->block_offset, packed, 3);
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j) K[i][j] = packed[Packed_Index(i, j)];
        // Clearing and adding is the same as setting.
        double added[54];
        FE_Membrane_Clear_Matrix(&d, added);
        FE_Membrane_Add_Displacement_Stiffness(&d, kernel, added);
        for (int i = 0; i < 54; ++i) EXPECT_DOUBLE_EQ(added[i], blocks[i]) << i;
    }
    double Energy(const double u[9]) const {
        double e = 0;
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j) e += u[i] * K[i][j] * u[j];
        return e;
    }
};

TEST(TriangleKernels, DisplacementStiffnessRigidModesAndConstantStrain) {
    // Isotropic plane stress E = 1000, nu = 0.25, t = 1: D11 = D22 = E/(1 - nu^2), D12 = nu D11,
    // D33 = E / (2 (1 + nu)) = 400.
    const double E = 1000, nu = 0.25, d = E / (1 - nu * nu);
    const double D[6] = {d, nu * d, d, 0, 0, E / (2 * (1 + nu))};
    TriangleStiffness t(D);
    EXPECT_EQ(FE_Membrane_GDESC(&t.d), t.d.desc->gdesc);
    const double corners[3][2] = {{1, 1}, {4, 3}, {2, 5}};
    // Linear field u = (a x + b y, c x + e y) with the corner turns (c - b)/2 of the field:
    // the Hermite edges reproduce it, so the energy is A eps^T D eps with
    // eps = (a, e, b + c); a rigid motion (translation, turn) costs nothing and meets no force.
    struct Field {
        double a, b, c, e, tx, ty;
    };
    const Field fields[] = {
        {0, 0, 0, 0, 1, -2},                         // translation
        {0, -1, 1, 0, 0, 0},                         // rigid turn by 1
        {0.001, 0, 0, 0, 0, 0},                      // stretch in x
        {0, 0.002, 0.002, 0, 0, 0},                  // pure shear gamma = 0.004
        {0.001, 0.0005, -0.0003, -0.002, 0.1, 0.2},  // general
    };
    for (const Field& fl : fields) {
        double u[9];
        for (int k = 0; k < 3; ++k) {
            const double x = corners[k][0], y = corners[k][1];
            u[3 * k] = fl.tx + fl.a * x + fl.b * y;
            u[3 * k + 1] = fl.ty + fl.c * x + fl.e * y;
            u[3 * k + 2] = (fl.c - fl.b) / 2;
        }
        const double eps[3] = {fl.a, fl.e, fl.b + fl.c};
        const double eDe = eps[0] * (D[0] * eps[0] + D[1] * eps[1]) + eps[1] * (D[1] * eps[0] + D[2] * eps[1]) +
                           D[5] * eps[2] * eps[2];
        EXPECT_NEAR(t.Energy(u), 5.0 * eDe, 1e-9 + 1e-9 * eDe) << fl.a << " " << fl.b << " " << fl.c;
        if (eDe == 0) {
            for (int i = 0; i < 9; ++i) {
                double f = 0;
                for (int j = 0; j < 9; ++j) f += t.K[i][j] * u[j];
                EXPECT_NEAR(f, 0.0, 1e-9) << i;
            }
        }
    }
    // Symmetric.
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) EXPECT_NEAR(t.K[i][j], t.K[j][i], 1e-9);
    double out[54];
    EXPECT_EQ(FE_Membrane_Displacement_Stiffness(&t.d, nullptr, out), 0);
}

TEST(TriangleKernels, NodeValuesAreTheDisplacementAndRotationParts) {
    Init_Membrane_Descriptors();
    const double P1[2] = {0, 0}, P2[2] = {1, 0}, P3[2] = {0, 1};
    TRI3_FRAME f;
    Init_Tri3_Frame(&f, P1, P2, P3);
    FE_ELEMENT_DATA d;
    Init_Membrane_Tri3_Element(&d, &FE_FF_MEMBRANE_TRI3_LINEAR, &f);
    // Bedding reactions -Q u and -k theta at the corners for a uniform motion.
    const double Qu[4] = {2, 0, 0, 3}, k = 4;
    const double u[9] = {0.5, -0.2, 0.1, 0.5, -0.2, 0.1, 0.5, -0.2, 0.1};
    double out[9];
    FE_Membrane_Node_Values(&d, Qu, &k, u, 3, out, 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(out[3 * r], -1.0, 1e-14);
        EXPECT_NEAR(out[3 * r + 1], 0.6, 1e-14);
        EXPECT_NEAR(out[3 * r + 2], -0.4, 1e-14);
    }
    // Any motion: the same as the two parts one by one.
    const double w[9] = {0.1, 0.2, 0.03, -0.1, 0.05, 0.01, 0.2, -0.3, -0.02};
    double part[9];
    FE_Membrane_Node_Values(&d, Qu, &k, w, 3, out, 3);
    FE_Membrane_Displacement_Node_Values(&d, Qu, w, 3, part, 3);
    FE_Membrane_Rotation_Node_Values(&d, &k, w, 3, part + 2, 3);
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(out[i], part[i]) << i;
}

TEST(TriangleKernels, PointSumsOfTheExactlyIntegratedTriangle) {
    // The linear triangle integrates exactly, without a Gauss rule: the point variants take the
    // first Q whatever the step, and add to what is there.
    const double E = 1000, nu = 0.25, dd = E / (1 - nu * nu);
    const double D[6] = {dd, nu * dd, dd, 0, 0, E / (2 * (1 + nu))};
    TriangleStiffness t(D);
    double kernel[32];
    Calc_Tri3_Stiffness_Kernel(&t.f, D, nullptr, kernel);
    for (int i = 0; i < 16; ++i) kernel[16 + i] = 1e9;  // a second "point" that must not count
    double once[54], points[54];
    FE_Membrane_Clear_Matrix(&t.d, once);
    FE_Membrane_Add_Displacement_Stiffness(&t.d, kernel, once);
    for (double& v : points) v = 0;
    EXPECT_EQ(FE_Membrane_Add_Displacement_Stiffness_Points(&t.d, kernel, 16, points), 1);
    for (int i = 0; i < 54; ++i) EXPECT_DOUBLE_EQ(points[i], once[i]) << i;
    FE_Membrane_Add_Displacement_Stiffness_Points(&t.d, kernel, 16, points);  // adds again
    for (int i = 0; i < 54; ++i) EXPECT_DOUBLE_EQ(points[i], 2 * once[i]) << i;
    EXPECT_EQ(FE_Membrane_Add_Displacement_Stiffness_Points(&t.d, nullptr, 16, points), 0);
    // Rotation field with Q = I: the same with and without points; a constant turn of the
    // corners (no rotation gradient) costs nothing.
    const double I[8] = {1, 0, 0, 1, 1e9, 1e9, 1e9, 1e9};
    double r1[54], r2[54];
    FE_Membrane_Clear_Matrix(&t.d, r1);
    FE_Membrane_Clear_Matrix(&t.d, r2);
    EXPECT_EQ(FE_Membrane_Add_Rotation_Stiffness(&t.d, I, r1), 1);
    EXPECT_EQ(FE_Membrane_Add_Rotation_Stiffness_Points(&t.d, I, 4, r2), 1);
    for (int i = 0; i < 54; ++i) EXPECT_DOUBLE_EQ(r2[i], r1[i]) << i;
    const GDESC* g = FE_Membrane_GDESC(&t.d);
    double packed[45];
    Dense_Unpack_Node_Blocks(r1, g->dofs_per_node, g->block_offset, packed, 3);
    const double turn[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    double e = 0;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) e += turn[i] * packed[Packed_Index(i, j)] * turn[j];
    EXPECT_NEAR(e, 0.0, 1e-12);
    double largest = 0;
    for (double v : r1) largest = std::max(largest, std::fabs(v));
    EXPECT_GT(largest, 0.0);  // and yet the matrix is there
    EXPECT_EQ(FE_Membrane_Add_Rotation_Stiffness_Points(&t.d, nullptr, 4, r2), 0);
}

}  // namespace

namespace {

// The unit triangle (0,0), (1,0), (0,1) of the linear membrane: reference and real coordinates
// agree (the Jacobian is the identity) and the shape functions are N1 = 1 - x - y, N2 = x,
// N3 = y, so every integral below is one of the closed forms of the linear triangle of area 1/2:
// ∫ Ni Nj = 1/12 (i = j) and 1/24 (i != j), ∫ dNi/dx = -1/2, 1/2, 0 and ∫ dNi/dy = -1/2, 0, 1/2.
struct UnitTriangle {
    TRI3_FRAME f;
    FE_ELEMENT_DATA d;
    UnitTriangle() {
        Init_Membrane_Descriptors();
        const double P1[2] = {0, 0}, P2[2] = {1, 0}, P3[2] = {0, 1};
        Init_Tri3_Frame(&f, P1, P2, P3);
        Init_Membrane_Tri3_Element(&d, &FE_FF_MEMBRANE_TRI3_LINEAR, &f);
    }
};

// Consistent mass blocks of the geometry functions, for one value on the diagonal (mode 1), a
// diagonal (mode 2), a full 2 x 2 matrix (mode 0) and one DOF per node.
TEST(TriangleSpareKernels, GeometryMassBlocksAreTheLinearTriangleMass) {
    const UnitTriangle t;
    const int ij[3][2] = {{0, 0}, {1, 0}, {2, 1}};
    const double m[3] = {1.0 / 12, 1.0 / 24, 1.0 / 24};
    double out[6 * 4];
    const double two = 2.0, diag[2] = {2.0, 3.0}, full[4] = {1.0, 2.0, 3.0, 4.0};
    FE_Membrane_Geometry_Mass_Blocks(&t.d, &two, out, 1, 2);
    for (int k = 0; k < 3; ++k) {
        const double* b = out + 4 * Packed_Index(ij[k][0], ij[k][1]);
        EXPECT_NEAR(b[0], 2 * m[k], 1e-15) << k;
        EXPECT_EQ(b[1], 0.0);
        EXPECT_EQ(b[2], 0.0);
        EXPECT_NEAR(b[3], 2 * m[k], 1e-15) << k;
    }
    FE_Membrane_Geometry_Mass_Blocks(&t.d, diag, out, 2, 2);
    EXPECT_NEAR(out[4 * Packed_Index(1, 0)], 2.0 / 24, 1e-15);
    EXPECT_NEAR(out[4 * Packed_Index(1, 0) + 3], 3.0 / 24, 1e-15);
    FE_Membrane_Geometry_Mass_Blocks(&t.d, full, out, 0, 2);
    for (int rc = 0; rc < 4; ++rc) EXPECT_NEAR(out[4 * Packed_Index(2, 2) + rc], full[rc] / 12, 1e-15) << rc;
    FE_Membrane_Geometry_Mass_Blocks(&t.d, &two, out, 1, 1);
    double sum = 0;  // over the whole symmetric matrix: 2 ∫ (N1 + N2 + N3)² = 2 x 1/2
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) sum += out[Packed_Index(std::max(i, j), std::min(i, j))];
    EXPECT_NEAR(sum, 1.0, 1e-14);
}

// Σ_ij ∫ Ni Nj (x_i . S x_j): the same x at every corner gives ∫ 1 = 1/2 times x . S x; x at the
// first corner alone gives 1/12 times it. With S = diag(1, 2, 3) and x = (1, 2, 3):
// x . S x = 1 + 8 + 27 = 36.
TEST(TriangleSpareKernels, QuadraticFormOverTheGeometryFunctions) {
    const UnitTriangle t;
    const double S[6] = {1, 0, 2, 0, 0, 3};  // packed lower triangle
    const double same[9] = {1, 2, 3, 1, 2, 3, 1, 2, 3}, first[9] = {1, 2, 3, 0, 0, 0, 0, 0, 0};
    double q = 0;
    FE_Membrane_Quadratic_Form(&t.d, S, same, 3, &q);
    EXPECT_NEAR(q, 18.0, 1e-13);
    FE_Membrane_Quadratic_Form(&t.d, S, first, 3, &q);
    EXPECT_NEAR(q, 3.0, 1e-13);
}

// The gradient load of a constant rotation gradient g = (2, 4): -∫ dNj/dx gx + dNj/dy gy per
// corner, by hand -(-1/2 x 2 - 1/2 x 4) = 3, -(1/2 x 2) = -1 and -(1/2 x 4) = -2, on the
// rotations; the displacements get nothing, and the three add up to zero (a constant field).
TEST(TriangleSpareKernels, RotationGradientLoad) {
    const UnitTriangle t;
    const double g[2] = {2, 4};
    double out[9];
    for (double& v : out) v = 7;  // set, not added
    FE_Membrane_Rotation_Gradient_Load(&t.d, g, 2, out, 1);
    const double expected[9] = {0, 0, 3, 0, 0, -1, 0, 0, -2};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(out[i], expected[i], 1e-14) << i;
}

// The strains at the corners of a linear displacement field u = (a x + b y, c x + e y), with
// Q mapping the reference gradients to (eps_x, eps_y, gamma_xy) = (du_x/dx, du_y/dy,
// du_x/dy + du_y/dx): (a, e, b + c) at every corner. On a triangle the line shear adds nothing.
TEST(TriangleSpareKernels, NodeStrainsOfALinearField) {
    const UnitTriangle t;
    const double a = 0.001, b = 0.0005, c = -0.0003, e = -0.002;
    const double corners[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    double u[9];
    for (int k = 0; k < 3; ++k) {
        u[3 * k] = a * corners[k][0] + b * corners[k][1];
        u[3 * k + 1] = c * corners[k][0] + e * corners[k][1];
        u[3 * k + 2] = (c - b) / 2;
    }
    const double Q[12] = {1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0};  // 3 x 4, column by column
    const double dir[2] = {1, 0};
    double out[9] = {};
    FE_Membrane_Node_Strains(&t.d, dir, Q, u, 3, out, 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(out[3 * r], a, 1e-15) << r;
        EXPECT_NEAR(out[3 * r + 1], e, 1e-15) << r;
        EXPECT_NEAR(out[3 * r + 2], b + c, 1e-15) << r;
    }
}

// The basis (1, x, y) of the linear triangle at its corners: (1, 0, 0), (1, 1, 0), (1, 0, 1);
// M times it, with M = [[1, 2, 3], [4, 5, 6], [7, 8, 9]] (column by column 1 4 7, 2 5 8, 3 6 9).
TEST(TriangleSpareKernels, NodeBasisAtTheCorners) {
    const UnitTriangle t;
    const double M[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
    double out[9] = {};
    FE_Membrane_Node_Basis(&t.d, M, 3, out, 3, 3);
    const double expected[9] = {1, 4, 7, 3, 9, 15, 4, 10, 16};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(out[i], expected[i], 1e-15) << i;
}

}  // namespace
