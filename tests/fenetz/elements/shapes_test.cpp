// Reference-shape tables: exact integrals, partitions of unity, node values and Gauss rules.
#include "fenetz/elements/fe_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "fenetz/elements/fe_dense.h"

namespace {

const FE_CONST_MATRIX* Table(const char* name) {
    const FE_CONST_MATRIX* t = FE_Find_Const_Matrix(name);
    EXPECT_NE(t, nullptr) << name;
    return t;
}

double Fact(int n) { return n <= 1 ? 1.0 : n * Fact(n - 1); }

// Independent exact value: ∫ over the reference triangle of xi^i eta^j = i! j! / (i + j + 2)!.
double Tri_Monomial(int i, int j) { return Fact(i) * Fact(j) / Fact(i + j + 2); }

TEST(ShapeTables, HoldsExactlyTheNinetyFourNamedTables) {
    ASSERT_EQ(FE_Const_Matrix_Count(), 94);
    std::set<std::string> names;
    for (int i = 0; i < FE_Const_Matrix_Count(); ++i) {
        const FE_CONST_MATRIX* t = FE_Const_Matrix_At(i);
        ASSERT_NE(t, nullptr);
        names.insert(t->name);
        EXPECT_EQ(FE_Find_Const_Matrix(t->name), t);
    }
    EXPECT_EQ(names.size(), 94u);
    EXPECT_EQ(FE_Const_Matrix_At(94), nullptr);
    EXPECT_EQ(FE_Find_Const_Matrix("FE_NO_SUCH_TABLE"), nullptr);
    EXPECT_STREQ(FE_Const_Matrix_At(0)->name, "FE_POLYNOM_LINE2");
    EXPECT_STREQ(FE_Const_Matrix_At(93)->name, "FE_INT_FUNCT_dQUAD12_dQUAD12_3x3");
}

TEST(ShapeTables, LayoutsAndStorageKinds) {
    const FE_CONST_MATRIX* p = Table("FE_POLYNOM_TRI9");
    EXPECT_EQ(p->rows, 9);
    EXPECT_EQ(p->columns, 16);  // (g+1)^v = 4^2
    EXPECT_EQ(p->layout->a, 16);
    EXPECT_EQ(p->layout->b, 1);
    EXPECT_EQ(p->layout->variables, 2);
    EXPECT_EQ(p->layout->degree, 3);
    EXPECT_EQ(p->storage, FE_STORAGE_FULL);
    const FE_CONST_MATRIX* dd = Table("FE_INT_dTRI6_dTRI6");
    EXPECT_EQ(dd->storage, FE_STORAGE_PACKED);
    EXPECT_EQ(dd->rows, 1);
    EXPECT_EQ(dd->columns, 21 * 4);
    EXPECT_EQ(dd->layout->a, 6);
    EXPECT_EQ(dd->layout->b, 2);
    const FE_CONST_MATRIX* nb = Table("FE_INT_dLINE4_BASIS2");
    EXPECT_EQ(nb->rows, 2);
    EXPECT_EQ(nb->columns, 4);
    EXPECT_EQ(nb->layout->a, 1);
    EXPECT_EQ(nb->layout->b, 4);
    const FE_CONST_MATRIX* pr = Table("FE_INT_FUNCT_dQUAD8_dQUAD8_2x2");
    EXPECT_EQ(pr->rows, 4);
    EXPECT_EQ(pr->columns, 36 * 4);
    EXPECT_EQ(pr->storage, FE_STORAGE_PACKED);
}

// FE_INT_TRI3_BASIS3 row k, column i = ∫ N_i b_k with N = (1 - xi - eta, xi, eta), b = (1, xi, eta):
// expanded into monomials and integrated with the factorial formula.
TEST(ShapeTables, Tri3BasisIntegralsMatchTheMonomialFormula) {
    const FE_CONST_MATRIX* t = Table("FE_INT_TRI3_BASIS3");
    const double I00 = Tri_Monomial(0, 0), I10 = Tri_Monomial(1, 0), I01 = Tri_Monomial(0, 1);
    const double I20 = Tri_Monomial(2, 0), I11 = Tri_Monomial(1, 1), I02 = Tri_Monomial(0, 2);
    const double expect[3][3] = {
        {I00 - I10 - I01, I10, I01},
        {I10 - I20 - I11, I20, I11},
        {I01 - I11 - I02, I11, I02},
    };
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(FE_Table_Value(t, k, i), expect[k][i], 1e-16) << k << i;
    EXPECT_NEAR(I20, 1.0 / 12.0, 1e-17);
    EXPECT_NEAR(I11, 1.0 / 24.0, 1e-17);
}

// Hand values: linear triangle mass 1/12 on the diagonal and 1/24 off it (area 1/2);
// ∫ dN dN of LINE2 = (1, -1, 1); pair (1, 0) of dTRI3 = grad N2 (x) grad N1 / 2 = (-1/2, -1/2, 0, 0).
TEST(ShapeTables, HandValuesOfTheLinearTables) {
    const FE_CONST_MATRIX* m = Table("FE_INT_TRI3_TRI3");
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j <= i; ++j) EXPECT_NEAR(m->values[Packed_Index(i, j)], i == j ? 1.0 / 12 : 1.0 / 24, 1e-16);
    const FE_CONST_MATRIX* l = Table("FE_INT_dLINE2_dLINE2");
    EXPECT_DOUBLE_EQ(l->values[0], 1.0);
    EXPECT_DOUBLE_EQ(l->values[1], -1.0);
    EXPECT_DOUBLE_EQ(l->values[2], 1.0);
    const FE_CONST_MATRIX* d = Table("FE_INT_dTRI3_dTRI3");
    const double* blk = d->values + 1 * 4;
    EXPECT_NEAR(blk[0], -0.5, 1e-16);
    EXPECT_NEAR(blk[1], -0.5, 1e-16);
    EXPECT_NEAR(blk[2], 0.0, 1e-16);
    EXPECT_NEAR(blk[3], 0.0, 1e-16);
}

// Quadratic line mass on 0..1: (1/30) [4 2 -1; 2 16 2; -1 2 4] (standard closed form).
TEST(ShapeTables, QuadraticLineMass) {
    const FE_CONST_MATRIX* m = Table("FE_INT_LINE3_LINE3");
    const double e[3][3] = {{4, 2, -1}, {2, 16, 2}, {-1, 2, 4}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j <= i; ++j) EXPECT_NEAR(m->values[Packed_Index(i, j)], e[i][j] / 30.0, 1e-15);
}

// ∫ N_i of the 6-node triangle: 0 at the corners, 1/6 at the edge nodes; of the 9-node
// triangle -1/48 and 3/32 (sum 1/2, the area).
TEST(ShapeTables, IntegralsOfTheHigherTriangles) {
    const FE_CONST_MATRIX* t6 = Table("FE_INT_TRI6_BASIS3");
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(FE_Table_Value(t6, 0, i), i % 2 == 0 ? 0.0 : 1.0 / 6, 1e-15) << i;
    const FE_CONST_MATRIX* t9 = Table("FE_INT_TRI9_BASIS3");
    double sum = 0.0;
    for (int i = 0; i < 9; ++i) {
        const bool corner = i % 3 == 0;
        EXPECT_NEAR(FE_Table_Value(t9, 0, i), corner ? -1.0 / 48 : 3.0 / 32, 1e-15) << i;
        sum += FE_Table_Value(t9, 0, i);
    }
    EXPECT_NEAR(sum, 0.5, 1e-15);
}

TEST(ShapeTables, NineNodeTriangleAtTheCentroid) {
    const FE_CONST_MATRIX* p = Table("FE_POLYNOM_TRI9");
    const double c[2] = {1.0 / 3, 1.0 / 3};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(FE_Polynom_Value(p, i, 2, c), i % 3 == 0 ? -1.0 / 6 : 0.25, 1e-14) << i;
}

// The 8-node serendipity square at its centre: -1/4 at the corners, 1/2 at the mid-sides.
TEST(ShapeTables, EightNodeSquareAtTheCentre) {
    const FE_CONST_MATRIX* p = Table("FE_POLYNOM_QUAD8");
    const double c[2] = {0.5, 0.5};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(FE_Polynom_Value(p, i, 2, c), i % 2 == 0 ? -0.25 : 0.5, 1e-14) << i;
}

struct ShapeCase {
    const char* shape;
    int variables;
    bool triangle;
};

class PartitionOfUnity : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PartitionOfUnity, FunctionsSumToOneAndDerivativesToZero) {
    const ShapeCase c = GetParam();
    const std::string s = c.shape;
    const FE_CONST_MATRIX* poly = Table(("FE_POLYNOM_" + s).c_str());
    const double pts[5][2] = {{0.1, 0.2}, {0.3, 0.05}, {0.25, 0.25}, {0.6, 0.3}, {0.0, 0.9}};
    for (const auto& pt : pts) {
        double sum = 0.0;
        for (int i = 0; i < poly->rows; ++i) sum += FE_Polynom_Value(poly, i, c.variables, pt);
        EXPECT_NEAR(sum, 1.0, 1e-13) << s;
    }
    // Node values: the identity; node derivatives: each direction sums to 0 over the functions.
    const FE_CONST_MATRIX* nv = Table(("FE_NODE_" + s).c_str());
    for (int r = 0; r < nv->rows; ++r)
        for (int i = 0; i < nv->columns; ++i) EXPECT_NEAR(FE_Table_Value(nv, r, i), r == i ? 1.0 : 0.0, 1e-13);
    const FE_CONST_MATRIX* nd = Table(("FE_NODE_d" + s).c_str());
    const int d = c.variables;
    for (int r = 0; r < nd->rows; ++r)
        for (int a = 0; a < d; ++a) {
            double sum = 0.0;
            for (int i = 0; i < nv->columns; ++i) sum += FE_Table_Value(nd, r, i * d + a);
            EXPECT_NEAR(sum, 0.0, 1e-12) << s;
        }
    if (c.triangle || c.variables == 1) {
        // Rows of the exact stiffness integrals vanish for a constant field: sum_j ∫ dNi dNj = 0.
        const FE_CONST_MATRIX* dd = Table(("FE_INT_d" + s + "_d" + s).c_str());
        const int n = dd->layout->a;
        for (int i = 0; i < n; ++i)
            for (int a = 0; a < d; ++a) {
                double sum = 0.0;
                for (int j = 0; j < n; ++j)
                    for (int b = 0; b < d; ++b) {
                        const int p = Packed_Index(i, j);
                        // A pair block is stored for (max, min): transpose when i < j.
                        const int aa = i >= j ? a : b, bb = i >= j ? b : a;
                        sum += dd->values[p * d * d + aa * d + bb];
                    }
                EXPECT_NEAR(sum, 0.0, 1e-12) << s << " row " << i;
            }
        // ∫ N_i N_j summed over all pairs is the domain measure.
        const FE_CONST_MATRIX* mm = Table(("FE_INT_" + s + "_" + s).c_str());
        double total = 0.0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) total += mm->values[Packed_Index(i, j)];
        EXPECT_NEAR(total, c.triangle ? 0.5 : 1.0, 1e-13) << s;
    }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, PartitionOfUnity,
                         ::testing::Values(ShapeCase{"LINE2", 1, false}, ShapeCase{"LINE3", 1, false},
                                           ShapeCase{"LINE4", 1, false}, ShapeCase{"TRI3", 2, true},
                                           ShapeCase{"TRI6", 2, true}, ShapeCase{"TRI9", 2, true},
                                           ShapeCase{"QUAD4", 2, false}, ShapeCase{"QUAD8", 2, false},
                                           ShapeCase{"QUAD12", 2, false}));

TEST(GaussRules, PointsAndWeights) {
    const FE_CONST_MATRIX* p2 = Table("FE_INT_POINT_QUAD2x2");
    EXPECT_NEAR(FE_Table_Value(p2, 0, 0), 0.21132486540519, 1e-13);
    EXPECT_NEAR(FE_Table_Value(p2, 1, 0), 0.78867513459481, 1e-13);  // xi runs fastest
    EXPECT_NEAR(FE_Table_Value(p2, 1, 1), 0.21132486540519, 1e-13);
    const FE_CONST_MATRIX* w2 = Table("FE_INT_FACTOR_QUAD2x2");
    const FE_CONST_MATRIX* w3 = Table("FE_INT_FACTOR_QUAD3x3");
    double s2 = 0, s3 = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(w2->values[i], 0.25);
        s2 += w2->values[i];
    }
    for (int i = 0; i < 9; ++i) s3 += w3->values[i];
    EXPECT_NEAR(s2, 1.0, 1e-15);
    EXPECT_NEAR(s3, 1.0, 1e-15);
    EXPECT_NEAR(w3->values[0], 25.0 / 324, 1e-16);
    EXPECT_NEAR(w3->values[1], 10.0 / 81, 1e-16);
    EXPECT_NEAR(w3->values[4], 16.0 / 81, 1e-16);
    const FE_CONST_MATRIX* p3 = Table("FE_INT_POINT_QUAD3x3");
    EXPECT_NEAR(FE_Table_Value(p3, 0, 0), 0.11270166537926, 1e-13);
    EXPECT_NEAR(FE_Table_Value(p3, 4, 0), 0.5, 1e-15);
    EXPECT_NEAR(FE_Table_Value(p3, 8, 1), 0.88729833462074, 1e-13);
    // The bilinear functions at the points sum to one.
    const FE_CONST_MATRIX* f = Table("FE_INT_FUNCT_QUAD4_3X3");
    for (int r = 0; r < 9; ++r) {
        double s = 0;
        for (int i = 0; i < 4; ++i) s += FE_Table_Value(f, r, i);
        EXPECT_NEAR(s, 1.0, 1e-15);
    }
}

// The 2x2 rule integrates the bilinear stiffness products exactly: sum over points of the
// weighted (dN1/dxi)^2 of QUAD4 equals ∫∫ (1 - eta)^2 = 1/3.
TEST(GaussRules, PointProductsIntegrateExactly) {
    const FE_CONST_MATRIX* pr = Table("FE_INT_FUNCT_dQUAD4_dQUAD4_2x2");
    const FE_CONST_MATRIX* w = Table("FE_INT_FACTOR_QUAD2x2");
    double s = 0.0;
    for (int p = 0; p < 4; ++p) s += w->values[p] * FE_Table_Value(pr, p, 0);
    EXPECT_NEAR(s, 1.0 / 3.0, 1e-15);
}

}  // namespace
