// Material terms, rotations and beam blocks.
#include "fenetz/elements/fe_material.h"

#include <gtest/gtest.h>
#include <numbers>

#include <cmath>

namespace {

TEST(Rotations, Sym2QuarterTurnAndFactor) {
    double S[3] = {5, 2, 3};
    Rotate_Sym2_Packed(S, std::numbers::pi / 2, 1.0);
    EXPECT_NEAR(S[0], 3, 1e-14);
    EXPECT_NEAR(S[1], -2, 1e-14);
    EXPECT_NEAR(S[2], 5, 1e-14);
    double T[3] = {5, 2, 3};
    Rotate_Sym2_Packed(T, 0.0, 2.0);
    EXPECT_EQ(T[0], 10);
    EXPECT_EQ(T[1], 4);
    EXPECT_EQ(T[2], 6);
    // An axial stiffness EA along 30 degrees: EA t t^T.
    double A[3] = {7, 0, 0};
    const double a = std::numbers::pi / 6;
    Rotate_Sym2_Packed(A, a, 1.0);
    EXPECT_NEAR(A[0], 7 * std::cos(a) * std::cos(a), 1e-14);
    EXPECT_NEAR(A[1], 7 * std::cos(a) * std::sin(a), 1e-14);
    EXPECT_NEAR(A[2], 7 * std::sin(a) * std::sin(a), 1e-14);
}

TEST(Rotations, Sym3QuarterTurn) {
    const double D0[6] = {5, 1, 4, 0.5, 0.3, 2};  // D11, D12, D22, D13, D23, D33
    double D[6];
    for (int i = 0; i < 6; ++i) D[i] = D0[i];
    Rotate_Sym3_Packed(D, std::numbers::pi / 2, 1.0);
    EXPECT_NEAR(D[0], 4, 1e-14);
    EXPECT_NEAR(D[1], 1, 1e-14);
    EXPECT_NEAR(D[2], 5, 1e-14);
    EXPECT_NEAR(D[3], -0.3, 1e-14);
    EXPECT_NEAR(D[4], -0.5, 1e-14);
    EXPECT_NEAR(D[5], 2, 1e-14);
    // Isotropic matrices are invariant under every rotation.
    const double E = 210000, nu = 0.3, d = E / (1 - nu * nu);
    double I[6] = {d, nu * d, d, 0, 0, d * (1 - nu) / 2};
    Rotate_Sym3_Packed(I, 0.7, 1.0);
    EXPECT_NEAR(I[0], d, 1e-9 * d);
    EXPECT_NEAR(I[3], 0, 1e-9 * d);
    EXPECT_NEAR(I[5], d * (1 - nu) / 2, 1e-9 * d);
}

TEST(Inverses, Sym3AndSym2Fallbacks) {
    const double D[6] = {5, 1, 4, 0.5, 0.3, 2};
    double Di[6];
    Invert_Sym3_Packed(D, Di);
    // D * D^-1 = I, checked on the full matrices.
    const double M[3][3] = {{5, 1, 0.5}, {1, 4, 0.3}, {0.5, 0.3, 2}};
    const double N[3][3] = {{Di[0], Di[1], Di[3]}, {Di[1], Di[2], Di[4]}, {Di[3], Di[4], Di[5]}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k) s += M[i][k] * N[k][j];
            EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14);
        }
    const double Z[6] = {};
    Invert_Sym3_Packed(Z, Di);
    for (double v : Di) EXPECT_EQ(v, 0.0);
    double out[3];
    const double S1[3] = {4, 0, 0};
    Invert_Sym2_Packed(S1, out);
    EXPECT_EQ(out[0], 0.25);
    EXPECT_EQ(out[2], 0.0);
    const double S2[3] = {0, 0, 5};
    Invert_Sym2_Packed(S2, out);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[2], 0.2);
    const double S3[3] = {2, 1, 3};  // det 5
    Invert_Sym2_Packed(S3, out);
    EXPECT_DOUBLE_EQ(out[0], 0.6);
    EXPECT_DOUBLE_EQ(out[1], -0.2);
    EXPECT_DOUBLE_EQ(out[2], 0.4);
}

TEST(BeamBlocks, AxialBeamAlongX) {
    const double P1[2] = {0, 0}, P2[2] = {2, 0};
    LINE_FRAME f;
    Init_Line_Frame(&f, P1, P2);
    const double EA = 1000;
    const double S[3] = {EA, 0, 0};
    double b[FE_BEAM_BLOCK_DOUBLES];
    Set_Membrane_Beam_Block(b, &f, S);
    EXPECT_EQ(b[0], EA);
    EXPECT_DOUBLE_EQ(b[3], 1.0 / EA);
    EXPECT_EQ(b[4], 0.0);
    EXPECT_EQ(b[5], 0.0);
    const double blk[4] = {EA / 2, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(b[6 + i], blk[i]);
        EXPECT_DOUBLE_EQ(b[10 + i], blk[i]);
    }
    double s[4];
    Set_Membrane_Beam_Scalar(s, &f, 50.0);
    EXPECT_EQ(s[0], 50.0);
    EXPECT_DOUBLE_EQ(s[1], 0.02);
    EXPECT_DOUBLE_EQ(s[2], 25.0);
    EXPECT_DOUBLE_EQ(s[3], 25.0);
    Set_Membrane_Beam_Scalar(s, &f, 0.0);
    EXPECT_EQ(s[1], 0.0);
    LINE_FRAME z;
    Init_Line_Frame(&z, P1, P1);
    Set_Membrane_Beam_Scalar(s, &z, 50.0);
    EXPECT_EQ(s[2], 0.0);
    EXPECT_EQ(s[3], 0.0);
    double v = 1;
    Inverse_Line_Length(&z, &v);
    EXPECT_EQ(v, 0.0);
    const double zero = 0, four = 4;
    Invert_Nonzero(&zero, &v);
    EXPECT_EQ(v, 0.0);
    Invert_Nonzero(&four, &v);
    EXPECT_EQ(v, 0.25);
}

TEST(TriangleMaterial, KernelOfTheSkewTriangle) {
    // Triangle (1,1), (4,3), (2,5): xi_x = 0.4, xi_y = -0.1, eta_x = -0.2, eta_y = 0.3, J = 10.
    const double P1[2] = {1, 1}, P2[2] = {4, 3}, P3[2] = {2, 5};
    TRI3_FRAME f;
    Init_Tri3_Frame(&f, P1, P2, P3);
    const double D[6] = {5, 1, 4, 0.5, 0.3, 2};
    const double D11 = 5, D13 = 0.5, D33 = 2;
    FE_TRI3_MATERIAL_TERMS m;
    Set_Tri3_Material_Terms(&m, &f, D);
    // K11 = J (D11 xi_x^2 + 2 D13 xi_x xi_y + D33 xi_y^2).
    EXPECT_NEAR(m.kernel[0], 10 * (D11 * 0.16 + 2 * D13 * 0.4 * -0.1 + D33 * 0.01), 1e-13);
    // The 4 x 4 kernel in block order is symmetric: full index of (k, l).
    auto K = [&](int k, int l) {
        const int bk = k / 2, bl = l / 2;
        return m.kernel[(bk * 2 + bl) * 4 + (k % 2) * 2 + (l % 2)];
    };
    for (int k = 0; k < 4; ++k)
        for (int l = 0; l < 4; ++l) EXPECT_NEAR(K(k, l), K(l, k), 1e-13);
    // Stress of the unit gradient du_x/dxi: D (xi_x, 0, xi_y).
    EXPECT_NEAR(m.stresses[0], 5 * 0.4 + 0.5 * -0.1, 1e-15);
    double op[12];
    Set_Tri3_Strain_Operator(&f, op);
    EXPECT_DOUBLE_EQ(op[0], 0.4);
    EXPECT_DOUBLE_EQ(op[2], -0.1);
    EXPECT_DOUBLE_EQ(op[10], 0.3);
    double ker2[16];
    Calc_Tri3_Stiffness_Kernel(&f, D, nullptr, ker2);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ker2[i], m.kernel[i]);
}

TEST(TriangleMaterial, SingularMaterialGivesZeros) {
    const double P1[2] = {0, 0}, P2[2] = {1, 0}, P3[2] = {0, 1};
    TRI3_FRAME f;
    Init_Tri3_Frame(&f, P1, P2, P3);
    const double D[6] = {};
    FE_TRI3_MATERIAL_TERMS m;
    Set_Tri3_Material_Terms(&m, &f, D);
    for (double v : m.D_inverse) EXPECT_EQ(v, 0.0);
    for (double v : m.kernel) EXPECT_EQ(v, 0.0);
}

}  // namespace
