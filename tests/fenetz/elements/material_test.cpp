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

TEST(Inverses, PlateSpringMatrixLikeTheMembraneOne) {
    // Same 2 x 2 inverse and the same one-dimensional fall-backs as the membrane's.
    struct Case {
        double S[3];
        double inv[3];
    };
    const Case cases[] = {
        {{2, 1, 3}, {0.6, -0.2, 0.4}},  // det 2*3 - 1 = 5: (3, -1, 2) / 5
        {{4, 0, 0}, {0.25, 0, 0}},      // only k11: 1/k11
        {{0, 0, 5}, {0, 0, 0.2}},       // only k22: 1/k22
        {{0, 0, 0}, {0, 0, 0}},         // no stiffness: no flexibility
        {{1, 1, 1}, {1, 0, 0}},         // singular with k11: 1/k11
    };
    for (const Case& c : cases) {
        double out[3] = {9, 9, 9};
        Invert_Sym2_Packed_Plate(c.S, out);
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(out[i], c.inv[i]) << c.S[0] << " " << c.S[1] << " " << i;
    }
}

TEST(BeamBlocks, ScalingByTheInverseLength) {
    // Segment (1,1)-(4,5): L = 5, S / L = (10, 2, 2, 4) / 5 row-major.
    const double P1[2] = {1, 1}, P2[2] = {4, 5};
    LINE_FRAME f;
    Init_Line_Frame(&f, P1, P2);
    const double S[3] = {10, 2, 4};
    const double expected[4] = {2, 0.4, 0.4, 0.8};
    using Scale = void (*)(const LINE_FRAME*, const double*, double*, double*);
    for (Scale scale :
         {static_cast<Scale>(Scale_By_Inverse_Length), static_cast<Scale>(Scale_By_Inverse_Length_Plate)}) {
        double a[4] = {}, b[4] = {};
        scale(&f, S, a, b);
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(a[i], expected[i]);
            EXPECT_DOUBLE_EQ(b[i], expected[i]);
        }
        // Either output may be left out.
        double c[4] = {};
        scale(&f, S, nullptr, c);
        EXPECT_DOUBLE_EQ(c[3], 0.8);
        scale(&f, S, c, nullptr);
        EXPECT_DOUBLE_EQ(c[0], 2.0);
        // A segment of zero length has no stiffness per length.
        LINE_FRAME z;
        Init_Line_Frame(&z, P1, P1);
        scale(&z, S, a, b);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(a[i], 0.0);
            EXPECT_EQ(b[i], 0.0);
        }
    }
    // value / L and (value / L) (L / L): 30 / 5 = 6 both.
    double v = 0, w = 0;
    Scale_Value_By_Inverse_Length(&f, 30.0, &v, &w);
    EXPECT_DOUBLE_EQ(v, 6.0);
    EXPECT_DOUBLE_EQ(w, 6.0);
    Scale_Value_By_Inverse_Length(&f, 30.0, nullptr, &w);
    Scale_Value_By_Inverse_Length(&f, 30.0, &v, nullptr);
    LINE_FRAME z;
    Init_Line_Frame(&z, P2, P2);
    Scale_Value_By_Inverse_Length(&z, 30.0, &v, &w);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(w, 0.0);
}

TEST(Records, CopyTwoValuesTakesTheFifthAndSixth) {
    const double record[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    double out[2] = {};
    Copy_Two_Values(record, out);
    EXPECT_EQ(out[0], 5.0);
    EXPECT_EQ(out[1], 6.0);
}

TEST(PointMaterial, KernelsOfTheUnitSquareAtItsCentre) {
    // Unit square, bilinear shape functions on [-1, 1]^2. At the centre N = 1/4 each,
    // dN/dxi = (-1, 1, 1, -1)/4, dN/deta = (-1, -1, 1, 1)/4: J = diag(1/2, 1/2), det J = 1/4,
    // xi_x = eta_y = 2. Unit gradient strains: e0 = (2, 0, 0), e1 = (0, 0, 2), e2 = (0, 0, 2),
    // e3 = (0, 2, 0). K_kl = det J e_k . D e_l, so K00 = D11, K11 = D33, K03 = D12, K02 = D13.
    const double P[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    QUAD4_FRAME q;
    Init_Quad4_Frame(&q, P[0], P[1], P[2], P[3]);
    const double N[8] = {0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25};  // two points, step 4
    const double dN[16] = {-0.25, -0.25, 0.25, -0.25, 0.25, 0.25, -0.25, 0.25,
                           -0.25, -0.25, 0.25, -0.25, 0.25, 0.25, -0.25, 0.25};  // step 8
    // Second point: twice the material, to see D advance by its step (7 here).
    const double D[13] = {5, 1, 4, 0.5, 0.3, 2, 99, 10, 2, 8, 1, 0.6, 4};
    constexpr int kStress = 14, kKernel = 18;
    double stresses[2 * kStress] = {}, kernels[2 * kKernel] = {};
    Calc_Point_Stiffness_Kernels(&q, 2, N, 4, dN, 8, D, 7, stresses, kStress, kernels, kKernel);
    for (int p = 0; p < 2; ++p) {
        const double f = p + 1.0;
        const double* K = kernels + p * kKernel;
        const double* s = stresses + p * kStress;
        EXPECT_DOUBLE_EQ(K[0], f * 5) << p;    // (ux,ux) K00 = D11
        EXPECT_DOUBLE_EQ(K[3], f * 2) << p;    // (ux,ux) K11 = D33
        EXPECT_DOUBLE_EQ(K[4], f * 0.5) << p;  // (ux,uy) K02 = D13
        EXPECT_DOUBLE_EQ(K[5], f * 1) << p;    // (ux,uy) K03 = D12
        EXPECT_DOUBLE_EQ(K[15], f * 4) << p;   // (uy,uy) K33 = D22
        // sigma_0 = D e0 = 2 (D11, D12, D13).
        EXPECT_DOUBLE_EQ(s[0], f * 10) << p;
        EXPECT_DOUBLE_EQ(s[1], f * 2) << p;
        EXPECT_DOUBLE_EQ(s[2], f * 1) << p;
    }
    // The gaps between the strided outputs are left alone.
    for (int i = 12; i < kStress; ++i) EXPECT_EQ(stresses[i], 0.0);
    for (int i = 16; i < kKernel; ++i) EXPECT_EQ(kernels[i], 0.0);
    // Stresses may be left out; kernels stay the same.
    double k2[2 * kKernel] = {};
    Calc_Point_Stiffness_Kernels(&q, 2, N, 4, dN, 8, D, 7, nullptr, 0, k2, kKernel);
    for (int i = 0; i < 2 * kKernel; ++i) EXPECT_EQ(k2[i], kernels[i]);
    // And it agrees with the recorded per-point terms.
    FE_POINT_MATERIAL_TERMS m;
    ASSERT_EQ(Set_Point_Material_Terms(&m, &q, 2, N, 4, dN, 8, D, 7), 2);
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(m.kernel[16 + i], kernels[kKernel + i]);
}

}  // namespace
