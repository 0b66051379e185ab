// Dense strided kernels, packed schemes, edge condensation and polynomial evaluation.
#include "fenetz/elements/fe_dense.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PackedIndex, BothOrders) {
    EXPECT_EQ(Packed_Index(2, 5), 17);
    EXPECT_EQ(Packed_Index(5, 2), 17);
    EXPECT_EQ(Packed_Index(0, 0), 0);
    EXPECT_EQ(Packed_Index(8, 8), 44);
}

TEST(DenseKernels, SymPackedMatVec) {
    const double S[3] = {1, 2, 3};  // (1; 2, 3)
    const double x[2] = {1, 1};
    double y[2] = {0, 0};
    Dense_SymPacked_MatVec(S, x, y, 2);
    EXPECT_DOUBLE_EQ(y[0], 3.0);
    EXPECT_DOUBLE_EQ(y[1], 5.0);
    double keep[2] = {7, 8};
    Dense_SymPacked_MatVec(S, x, keep, 0);
    EXPECT_DOUBLE_EQ(keep[0], 7.0);
}

TEST(DenseKernels, ZeroCountsClearOrLeave) {
    const double P[4] = {1, 2, 3, 4};
    const double x[2] = {1, 1};
    double y[2] = {5, 5};
    Dense_MatVec_Cols(P, 2, x, y, 2, 0);
    EXPECT_EQ(y[0], 0.0);
    EXPECT_EQ(y[1], 0.0);
    y[0] = y[1] = 5;
    Dense_MatVec_Cols_Add(P, 2, x, y, 2, 0);
    EXPECT_EQ(y[0], 5.0);
    double R[4] = {9, 9, 9, 9};
    Dense_TransMat_Mat(P, 2, P, 2, R, 2, 2, 2, 0);
    for (double r : R) EXPECT_EQ(r, 0.0);
    // Column-major P = [1 3; 2 4]: P x = (4, 6); row-major: (3, 7).
    Dense_MatVec_Cols(P, 2, x, y, 2, 2);
    EXPECT_DOUBLE_EQ(y[0], 4.0);
    EXPECT_DOUBLE_EQ(y[1], 6.0);
    Dense_MatVec_Rows(P, 2, x, y, 2, 2);
    EXPECT_DOUBLE_EQ(y[0], 3.0);
    EXPECT_DOUBLE_EQ(y[1], 7.0);
    // R = Q^T P with P = Q = [1 3; 2 4] (column-major, k runs along the columns' rows).
    Dense_TransMat_Mat(P, 2, P, 2, R, 2, 2, 2, 2);
    // R[j*2+i] = sum_k P[i + 2k] P[j + 2k]: (i,j) = (0,0): 1+9, (1,0): 2+12, (1,1): 4+16.
    EXPECT_DOUBLE_EQ(R[0], 10.0);
    EXPECT_DOUBLE_EQ(R[1], 14.0);
    EXPECT_DOUBLE_EQ(R[3], 20.0);
    std::vector<double> big(37, 1.0);
    Dense_Zero(big.data(), 37);
    for (double b : big) EXPECT_EQ(b, 0.0);
    EXPECT_EQ(Dense_Triple_Product_Add(P, 2, P, 2, x, 2, y, 2, 2, 1, 0, 2), 0);
}

TEST(DenseKernels, UnpackNodeBlocks) {
    // A symmetric 9 x 9 with A(i, j) = 100 + 10 max + min, split into 3 x 3 node blocks.
    auto A = [](int i, int j) { return 100.0 + 10.0 * std::max(i, j) + std::min(i, j); };
    const int dofs[3] = {3, 3, 3};
    const int offsets[7] = {0, 9, 18, 27, 36, 45, 54};
    double blocks[54];
    for (int I = 0; I < 3; ++I)
        for (int J = 0; J <= I; ++J)
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) blocks[offsets[I * (I + 1) / 2 + J] + 3 * r + c] = A(3 * I + r, 3 * J + c);
    double out[45];
    Dense_Unpack_Node_Blocks(blocks, dofs, offsets, out, 3);
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j <= i; ++j) EXPECT_EQ(out[Packed_Index(i, j)], A(i, j)) << i << "," << j;
    EXPECT_EQ(out[0], A(0, 0));
    EXPECT_EQ(out[1], A(1, 0));
    EXPECT_EQ(out[2], A(1, 1));
}

// Two nodes of 1 and 2 freedoms, blocks (0,0) 1 x 1, (1,0) 2 x 1, (1,1) 2 x 2 at offsets with a
// gap before each, so that a block written outside its place shows in a gap.
const int kBlockDofs[2] = {1, 2};
const int kBlockOffsets[3] = {1, 3, 6};

TEST(DenseBlocks, AddKeepsTheGapsBetweenTheBlocks) {
    double x[10], y[10];
    for (int i = 0; i < 10; ++i) {
        x[i] = 100 + i;
        y[i] = i;
    }
    Dense_Block_Add(x, y, kBlockDofs, kBlockOffsets, 2);
    const double expected[10] = {0, 1 + 101, 2, 3 + 103, 4 + 104, 5, 6 + 106, 7 + 107, 8 + 108, 9 + 109};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(y[i], expected[i]) << i;
}

// A = [1 2; 3 4; 5 6] (node 0: the first row, node 1: the other two), symmetric Q = [2 1; 1 3]:
// Q a = (4, 7), (10, 15), (16, 23) for the three rows a, so A Q A^T = [18 40 62; 40 90 140;
// 62 140 218]. For the unsymmetric Q = [1 2; 0 1] the block (1, 0) is A_1 Q^T A_0^T:
// Q^T (1, 2) = (1, 4), so (3 + 16, 5 + 24) = (19, 29), where A Q A^T would give 23.
TEST(DenseBlocks, TripleProductOfEveryNodePair) {
    const double A[6] = {1, 2, 3, 4, 5, 6};
    const double Q[4] = {2, 1, 1, 3};  // column-major
    double out[10];
    for (double& v : out) v = 1;
    ASSERT_EQ(Dense_Block_Triple_Product(A, 2, Q, 2, out, kBlockDofs, kBlockOffsets, 2, 2), 1);
    const double expected[10] = {1, 1 + 18, 1, 1 + 40, 1 + 62, 1, 1 + 90, 1 + 140, 1 + 140, 1 + 218};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(out[i], expected[i]) << i;

    const double Q_unsymmetric[4] = {1, 0, 2, 1};
    double lower[10] = {};
    ASSERT_EQ(Dense_Block_Triple_Product(A, 2, Q_unsymmetric, 2, lower, kBlockDofs, kBlockOffsets, 2, 2), 1);
    EXPECT_EQ(lower[3], 19);
    EXPECT_EQ(lower[4], 29);

    double untouched[10] = {};
    EXPECT_EQ(Dense_Block_Triple_Product(A, 2, Q, 2, untouched, kBlockDofs, kBlockOffsets, 2, 0), 0);
    for (double v : untouched) EXPECT_EQ(v, 0);
}

// One condensed value per edge (e = 1, g = 1), K = 3 corner DOFs, no extra DOFs.
// Start row (1, 2, 3), end row (4, 5, 6) on every edge.
const double kT[18] = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};

TEST(EdgeCondensation, ClosedTriangleVector) {
    // Full nodes: corner 1, mid 1, corner 2, mid 2, corner 3, mid 3.
    const double full[6] = {10, 1, 20, 2, 30, 3};
    double elem[9] = {};
    Condense_Edge_Vector(kT, 6, full, elem, 3, 9, 0, 2, 1, 3, 0, 1, 3, 1);
    // Group k gets its own value at offset 2, start row x mid_k, and the end row x mid_(k-1);
    // group 1 receives the third edge's end row.
    const double expect[9] = {1 * 1 + 4 * 3,      2 * 1 + 5 * 3, 3 * 1 + 6 * 3 + 10, 1 * 2 + 4 * 1,     2 * 2 + 5 * 1,
                              3 * 2 + 6 * 1 + 20, 1 * 3 + 4 * 2, 2 * 3 + 5 * 2,      3 * 3 + 6 * 2 + 30};
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(elem[i], expect[i]) << i;
}

TEST(EdgeCondensation, OpenLineVectorAddsTheLastCorner) {
    const double full[3] = {10, 1, 20};
    double elem[6] = {};
    Condense_Edge_Vector(kT, 6, full, elem, 3, 6, 0, 2, 1, 3, 0, 1, 1, 0);
    const double expect[6] = {1, 2, 3 + 10, 4, 5, 6 + 20};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(elem[i], expect[i]) << i;
    // Expansion is the transpose walk.
    const double u[6] = {1, 0, 2, 0, 1, 3};
    double f[3] = {};
    Expand_Edge_Vector(kT, 6, u, 3, 6, 0, f, 2, 1, 3, 0, 1, 1, 0);
    EXPECT_DOUBLE_EQ(f[0], 2.0);
    EXPECT_DOUBLE_EQ(f[1], 1 * 1 + 3 * 2 + 5 * 1 + 6 * 3);
    EXPECT_DOUBLE_EQ(f[2], 3.0);
}

// T^T M T against the matrix built column by column from the expansion of unit vectors.
TEST(EdgeCondensation, MatrixEqualsTransposedProduct) {
    // Two components per node (e = 2), two condensed nodes per edge (g = 2): a line edge.
    std::vector<double> T(24);
    for (int i = 0; i < 24; ++i) T[static_cast<size_t>(i)] = 0.1 * (i % 7) - 0.3;
    const int F = 8, D = 6;
    // Full-node matrix: symmetric M(i, j) = 1/(1 + i + j) + (i == j), as 2 x 2 node blocks.
    auto M = [](int i, int j) { return 1.0 / (1.0 + i + j) + (i == j ? 1.0 : 0.0); };
    std::vector<double> blocks(10 * 4);
    for (int I = 0; I < 4; ++I)
        for (int J = 0; J <= I; ++J)
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b)
                    blocks[static_cast<size_t>((I * (I + 1) / 2 + J) * 4 + 2 * a + b)] = M(2 * I + a, 2 * J + b);
    std::vector<double> elem(27, 0.0);
    ASSERT_EQ(Condense_Edge_Matrix(T.data(), 24, blocks.data(), elem.data(), 0, 2, 3, 0, 2, 1, 0), 1);
    double cols[6][8] = {};
    for (int d = 0; d < D; ++d) {
        double u[6] = {};
        u[d] = 1.0;
        Expand_Edge_Vector(T.data(), 24, u, 3, 6, 0, cols[d], 0, 2, 3, 0, 2, 1, 0);
    }
    const int offset[3] = {0, 9, 18};  // blocks (0,0), (1,0), (1,1)
    for (int i = 0; i < D; ++i)
        for (int j = 0; j <= i; ++j) {
            double v = 0.0;
            for (int a = 0; a < F; ++a)
                for (int b = 0; b < F; ++b) v += cols[i][a] * M(a, b) * cols[j][b];
            const int gi = i / 3, gj = j / 3;
            const int blk = offset[gi * (gi + 1) / 2 + gj];
            EXPECT_NEAR(elem[static_cast<size_t>(blk + 3 * (i % 3) + (j % 3))], v, 1e-12) << i << "," << j;
        }
}

TEST(PolynomialEvaluation, TablesAndHorner) {
    const FE_CONST_MATRIX* tri3 = FE_Find_Const_Matrix("FE_POLYNOM_TRI3");
    const double p[2] = {0.25, 0.25};
    EXPECT_DOUBLE_EQ(FE_Polynom_Value(tri3, 0, 2, p), 0.5);
    EXPECT_DOUBLE_EQ(FE_Polynom_Value(tri3, 3, 2, p), 0.0);
    // Only one variable given: eta counts as 0, so N3 = eta = 0 and N1 = 0.75.
    EXPECT_DOUBLE_EQ(FE_Polynom_Value(tri3, 2, 1, p), 0.0);
    EXPECT_DOUBLE_EQ(FE_Polynom_Value(tri3, 0, 1, p), 0.75);
    const double c[4] = {1, 2, 3, 4};  // 1 + 2x + 3y + 4xy
    const double q[2] = {0.5, 2.0};
    EXPECT_DOUBLE_EQ(FE_Polynom_Eval(2, 1, c, q), 1 + 1 + 6 + 4);
    EXPECT_DOUBLE_EQ(FE_Polynom_Eval(0, 1, c, q), 0.0);
    // Interpolation of a linear field is exact.
    const double nodal[3] = {1.0, 3.0, 5.0};  // f = 1 + 2 xi + 4 eta
    double out = 0.0;
    FE_Polynom_Interpolate(3, tri3, 2, p, 1, nodal, &out);
    EXPECT_DOUBLE_EQ(out, 1 + 0.5 + 1.0);
    // Scatter of one unit point value at the centroid: 1/3 to each node.
    const double cpt[2] = {1.0 / 3, 1.0 / 3};
    const double one = 1.0;
    double sc[3] = {9, 9, 9};
    const double* end = FE_Polynom_Scatter(5, tri3, 2, 1, cpt, 1, &one, sc);
    EXPECT_EQ(end, sc + 3);
    for (double s : sc) EXPECT_NEAR(s, 1.0 / 3, 1e-15);
}

// The vector kernels, each against values worked by hand.
TEST(DenseVectors, ElementwiseKernels) {
    const double a[3] = {5, 7, 9}, b[3] = {1, 2, 3};
    double out[3];
    Dense_Sub(a, b, out, 3);  // a - b
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[2], 6);
    Dense_Scale_Copy(b, -2, out, 3);  // -2 b
    EXPECT_EQ(out[1], -4);
    double y[3] = {1, 1, 1};
    Dense_Axpy(b, 0.5, y, 3);  // y + 0.5 b = 1.5, 2, 2.5
    EXPECT_EQ(y[0], 1.5);
    EXPECT_EQ(y[2], 2.5);
    double dot = 10;
    Dense_Dot_Add(a, b, 3, &dot);  // 10 + 5 + 14 + 27
    EXPECT_EQ(dot, 56);
}

// Row kernels on a 2 x 3 block inside rows of 4: the fourth column stays untouched.
TEST(DenseVectors, RowKernelsKeepTheStride) {
    double m[8] = {0, 0, 0, 9, 0, 0, 0, 9};
    Dense_Fill_Rows(2, m, 4, 3, 2);
    EXPECT_EQ(m[2], 2);
    EXPECT_EQ(m[3], 9);
    EXPECT_EQ(m[6], 2);
    const double add[6] = {1, 2, 3, 4, 5, 6};  // two rows of 3, packed
    Dense_Add_Rows(add, 3, m, 4, 3, 2);
    EXPECT_EQ(m[0], 3);
    EXPECT_EQ(m[4], 6);
    EXPECT_EQ(m[6], 8);
    EXPECT_EQ(m[7], 9);
    double copy[6] = {};
    Dense_Copy_Rows(m, 4, copy, 3, 3, 2);
    EXPECT_EQ(copy[2], 5);
    EXPECT_EQ(copy[3], 6);
    EXPECT_EQ(copy[5], 8);
}

// Batches apply the same matrix to vectors at a stride: P = [1 2; 3 4].
TEST(DenseVectors, MatrixVectorBatches) {
    const double P[4] = {1, 2, 3, 4};  // row-major [1 2; 3 4], column-major [1 3; 2 4]
    const double x[4] = {1, 0, 0, 1};  // e1 and e2
    double y[4] = {};
    Dense_MatVec_Rows_Batch(P, 2, x, 2, y, 2, 2, 2, 2);  // rows: P e1 = (1, 3), P e2 = (2, 4)
    EXPECT_EQ(y[0], 1);
    EXPECT_EQ(y[1], 3);
    EXPECT_EQ(y[2], 2);
    EXPECT_EQ(y[3], 4);
    Dense_MatVec_Cols_Batch(P, 2, x, 2, y, 2, 2, 2, 2);  // columns: (1, 2) and (3, 4)
    EXPECT_EQ(y[1], 2);
    EXPECT_EQ(y[2], 3);
    const double S[3] = {2, 1, 3};  // packed symmetric [2 1; 1 3]
    Dense_SymPacked_MatVec_Batch(S, x, 2, y, 2, 2, 2);
    EXPECT_EQ(y[0], 2);
    EXPECT_EQ(y[1], 1);
    EXPECT_EQ(y[2], 1);
    EXPECT_EQ(y[3], 3);
}

TEST(DenseVectors, AddingBatchesOfMatrices) {
    // Two 2 x 3 matrices 8 doubles apart (the last two of each are a gap); x_0 = (1,1,1), x_1 = (2,3,4).
    const double P[16] = {1, 2, 3, 4, 5, 6, 77, 77, 0, 1, 0, 1, 0, 1, 77, 77};
    const double x[6] = {1, 1, 1, 2, 3, 4};
    // Row-major, leading dimension 3: P_0 = [1 2 3; 4 5 6], P_0 x_0 = (6, 15);
    // P_1 = [0 1 0; 1 0 1], P_1 x_1 = (3, 6). Added to y = (10, 20 | 100, 200), y step 3.
    double y[6] = {10, 20, -1, 100, 200, -1};
    Dense_MatVec_Rows_Add_Batch(P, 8, x, 3, y, 3, 2, 3, 2);
    const double rows[6] = {16, 35, -1, 103, 206, -1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(y[i], rows[i]) << i;
    // Column-major, leading dimension 2: P_0 = [1 3 5; 2 4 6], P_0 x_0 = (9, 12);
    // P_1 = [0 0 0; 1 1 1], P_1 x_1 = (0, 9).
    double z[6] = {10, 20, -1, 100, 200, -1};
    Dense_MatVec_Cols_Add_Batch(P, 8, x, 3, z, 3, 2, 3, 2);
    const double cols[6] = {19, 32, -1, 100, 209, -1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(z[i], cols[i]) << i;
    // One matrix for every pair, leading dimension 4: [1 2 3; 4 5 6] (gap 77 after each row);
    // P x_0 = (6, 15), P x_1 = (2 + 6 + 12, 8 + 15 + 24) = (20, 47).
    const double Q[8] = {1, 2, 3, 77, 4, 5, 6, 77};
    double w[6] = {1, 1, -1, 1, 1, -1};
    Dense_MatVec_Rows_Add_Strided(Q, 4, x, 3, w, 3, 2, 2, 3);
    const double strided[6] = {7, 16, -1, 21, 48, -1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w[i], strided[i]) << i;
    // No pairs: nothing changes.
    Dense_MatVec_Rows_Add_Batch(P, 8, x, 3, y, 3, 2, 3, 0);
    Dense_MatVec_Cols_Add_Batch(P, 8, x, 3, z, 3, 2, 3, 0);
    Dense_MatVec_Rows_Add_Strided(Q, 4, x, 3, w, 3, 2, 0, 3);
    EXPECT_EQ(y[4], 206);
    EXPECT_EQ(z[4], 209);
    EXPECT_EQ(w[4], 48);
}

}  // namespace
