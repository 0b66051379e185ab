// Membrane triangle with drilling freedoms: stiffness, rigid motions, constant strain,
// degenerate triangles, quadrilateral splits, membrane forces and edge loads.
#include "fenetz/elements/sm3m.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Mat9 = std::array<double, 81>;

// Plane-stress dm = E/(1 - nu^2) [1 nu 0; nu 1 0; 0 0 (1 - nu)/2], column-major.
std::array<double, 9> Isotropic(double E, double nu) {
    // With E = 1 and nu = 0.25, c is 16/15, so the matrix holds 16/15 on the two direct terms,
    // 4/15 between them and 0.4 for shear. The hand values further down use these numbers. nu must
    // stay away from 1 and -1, where the divisor vanishes.
    const double c = E / (1 - nu * nu);
    return {c, c * nu, 0, c * nu, c, 0, 0, 0, c * (1 - nu) / 2};
}

// One-based positions that map each element freedom to the row of the same number. A triangle uses
// the first nine entries, a quadrilateral all twelve.
const int kLs12[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Receives a blank-padded message with no terminating null, so Str must pass the length. Blank
// looks at the first character alone. The text is uninitialised until a routine has written it.
struct Status {
    char text[10];
    bool Blank() const { return text[0] == ' '; }
    std::string Str() const { return std::string(text, 10); }
};

// 9 x 9 of one triangle in node order (u_x, u_y, theta per corner) through SM4M.
Mat9 Triangle_Stiffness(const char* type, const char* option, const double* x, const double* y,
                        const std::array<double, 9>& dm, Status* st, double alpha = 1.5, double gamma = 0.5) {
    // Starting from zero matters for "CST", which leaves the rotation rows and columns untouched;
    // they then read back as zeros.
    Mat9 sm{};
    // Split 0 is used with three corners here: the callers pass coordinate arrays of length three,
    // so no fourth corner may be read. m is the column length of sm.
    const int split = 0, m = 9;
    // The three trailing integers are the lengths of type, option and status text, in that order.
    // Type is measured with strlen, so padded names such as "FF   " and bare ones such as "FF"
    // both go through as written.
    SM4M(type, option, x, y, dm.data(), &alpha, &gamma, &split, kLs12, sm.data(), &m, st->text,
         static_cast<int>(std::strlen(type)), 1, 10);
    return sm;
}

std::array<double, 9> Times(const Mat9& K, const std::array<double, 9>& v) {
    std::array<double, 9> f{};
    // K is column-major, so entry (i, j) sits at j * 9 + i.
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) f[i] += K[j * 9 + i] * v[j];
    return f;
}

// Node-order displacement vector of a field at the corners.
template <class Fn>
std::array<double, 9> Field(const double* x, const double* y, Fn fn) {
    // Zeroed first, so a field function sets just the components it needs; a translation writes
    // one of its three slots per corner and leaves the rotation at 0.
    std::array<double, 9> v{};
    for (int k = 0; k < 3; ++k) fn(x[k], y[k], &v[3 * k]);
    return v;
}

// Eigenvalues of a symmetric matrix by cyclic Jacobi rotations.
std::vector<double> Eigenvalues(Mat9 A) {
    const int n = 9;
    for (int sweep = 0; sweep < 100; ++sweep) {
        // Sum of squares of the off-diagonal entries, counting both halves. The stopping limit is
        // absolute, so the cap of 100 sweeps bounds the work whatever the scale of the matrix.
        double off = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (i != j) off += A[i * n + j] * A[i * n + j];
        if (off < 1e-30) break;
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q) {
                const double apq = A[p * n + q];
                // An entry that is already practically zero needs no rotation, and skipping it
                // avoids the division by apq below.
                if (std::fabs(apq) < 1e-300) continue;
                const double theta = (A[q * n + q] - A[p * n + p]) / (2 * apq);
                // Tangent of the rotation that makes entry (p, q) vanish, taking the smaller root
                // so the angle stays within 45 degrees. Equal diagonals give theta = 0, which must
                // count as positive: for [2 1; 1 2], t = 1 and the diagonal becomes 1 and 3.
                const double t = (theta >= 0 ? 1 : -1) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                // Columns p and q are combined first, then rows p and q on the result; both passes
                // together form the similarity transform that keeps the eigenvalues. The old pair
                // is copied before writing because each new entry needs both.
                for (int k = 0; k < n; ++k) {
                    const double akp = A[k * n + p], akq = A[k * n + q];
                    A[k * n + p] = c * akp - s * akq;
                    A[k * n + q] = s * akp + c * akq;
                }
                for (int k = 0; k < n; ++k) {
                    const double apk = A[p * n + k], aqk = A[q * n + k];
                    A[p * n + k] = c * apk - s * aqk;
                    A[q * n + k] = s * apk + c * aqk;
                }
            }
    }
    // After the sweeps the diagonal holds the eigenvalues, in no particular order.
    std::vector<double> ev;
    for (int i = 0; i < n; ++i) ev.push_back(A[i * n + i]);
    return ev;
}

// Unit right triangle with its corners counter-clockwise and area 1/2. The reversed order would be
// rejected as a negative area.
const double kUx[3] = {0, 1, 0}, kUy[3] = {0, 0, 1};

// Reference diagonals of the free-formulation triangle (0,0), (1,0), (0,1), E = 1, nu = 0.25,
// alpha_b = 1.5, gamma = 0.5: the reference diagonals of this formulation for that triangle.
TEST(FreeFormulation, ReferenceDiagonals) {
    const auto dm = Isotropic(1.0, 0.25);
    Status st;
    const Mat9 A = Triangle_Stiffness("FF   ", "A", kUx, kUy, dm, &st);
    EXPECT_TRUE(st.Blank());
    const double ref_a[9] = {0.822222, 0.822222, 0.15, 0.533333, 0.288889, 0.122815, 0.288889, 0.533333, 0.122815};
    // The reference values carry six decimals, so the tolerance is half a unit in the last one.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(A[i * 9 + i], ref_a[i], 5e-7) << i;
    const Mat9 B = Triangle_Stiffness("FF   ", "B", kUx, kUy, dm, &st);
    // Option B is the basic part alone, A adds the higher-order part. The displacement diagonals
    // here are those of the constant-strain triangle, 11/15, 8/15 and 0.2; the first rotation term
    // grows from 0.05 to 0.15 under A.
    const double ref_b[9] = {0.733333, 0.733333, 0.05, 0.533333, 0.2, 0.083333, 0.2, 0.533333, 0.083333};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(B[i * 9 + i], ref_b[i], 5e-7) << i;
}

// Constant-strain triangle by hand: K = t/(4A) L D L^T; on the unit right triangle with
// E = 1, nu = 0.25: k(u_x1, u_x1) = (1/2)(16/15)(1 + 3/8) = 11/15, k(u_x2, u_x2) = (1/2)(16/15) = 8/15.
TEST(BasicStiffness, ConstantStrainTriangleByHand) {
    const auto dm = Isotropic(1.0, 0.25);
    Status st;
    const Mat9 K = Triangle_Stiffness("CST", "A", kUx, kUy, dm, &st);
    EXPECT_NEAR(K[0], 11.0 / 15, 1e-15);
    // Index 3 is u_x of the second corner, as each corner owns three consecutive freedoms.
    EXPECT_NEAR(K[3 * 9 + 3], 8.0 / 15, 1e-15);
    // k(u_x2, u_y3) = (1/2) L_ux2 D L_uy3^T = (1/2)(1, 0, 0) D (0, 1, 0)^T = (1/2)(16/15)(1/4) = 2/15.
    EXPECT_NEAR(K[7 * 9 + 3], 2.0 / 15, 1e-15);
}

struct Tri {
    double x[3], y[3];
};
// Each triangle runs counter-clockwise, with areas 0.5, 5 and 9.04. New entries must keep that
// order, or the routines report a negative area instead of a stiffness.
const Tri kTriangles[] = {{{0, 1, 0}, {0, 0, 1}}, {{1, 4, 2}, {1, 3, 5}}, {{-2, 3.5, 0.7}, {0.3, -1.1, 2.9}}};

TEST(FreeFormulation, SymmetricAndFreeOfRigidMotionForces) {
    const auto dm = Isotropic(210000, 0.3);
    for (const Tri& t : kTriangles) {
        Status st;
        const Mat9 K = Triangle_Stiffness("FF   ", "A", t.x, t.y, dm, &st);
        ASSERT_TRUE(st.Blank());
        double scale = 0;
        // The largest diagonal entry sets the tolerances, since the size of the stiffness follows
        // E and 210000 would swamp an absolute limit.
        for (int i = 0; i < 9; ++i) scale = std::max(scale, std::fabs(K[i * 9 + i]));
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j) EXPECT_NEAR(K[i * 9 + j], K[j * 9 + i], 1e-12 * scale);
        const auto tx = Field(t.x, t.y, [](double, double, double* v) { v[0] = 1; });
        const auto ty = Field(t.x, t.y, [](double, double, double* v) { v[1] = 1; });
        // Unit rotation about the origin. The drilling freedom has to be 1 as well, equal to the
        // field's own rotation (dv/dx - du/dy) / 2 = 1; with theta = 0 it would not be a rigid
        // motion.
        const auto rot = Field(t.x, t.y, [](double x, double y, double* v) {
            v[0] = -y;
            v[1] = x;
            v[2] = 1;
        });
        for (const auto& mode : {tx, ty, rot})
            for (double f : Times(K, mode)) EXPECT_NEAR(f, 0.0, 1e-10 * scale);
    }
}

// Symmetric, positive semi-definite with exactly the three rigid-body zero eigenvalues.
TEST(FreeFormulation, ExactlyThreeZeroEigenvalues) {
    const auto dm = Isotropic(210000, 0.3);
    for (const Tri& t : kTriangles) {
        Status st;
        const std::vector<double> ev = Eigenvalues(Triangle_Stiffness("FF   ", "A", t.x, t.y, dm, &st));
        double top = 0;
        for (double e : ev) top = std::max(top, e);
        int zeros = 0;
        // Small negative values from rounding are tolerated relative to the largest eigenvalue.
        // Fewer than three zeros would mean a rigid motion meets resistance, more would mean the
        // element has a mechanism that deforms without force.
        for (double e : ev) {
            EXPECT_GT(e, -1e-10 * top);
            if (std::fabs(e) < 1e-9 * top) ++zeros;
        }
        EXPECT_EQ(zeros, 3);
    }
}

// The higher-order parts alone: no forces for rigid motions nor for constant strain with theta = 0.
TEST(HigherOrderStiffness, RigidAndConstantStrainStatesAreFree) {
    const auto dm = Isotropic(210000, 0.3);
    for (const char* type : {"FF", "ANDES", "EFF"})
        for (const Tri& t : kTriangles) {
            Status st;
            const Mat9 K = Triangle_Stiffness(type, "H", t.x, t.y, dm, &st);
            ASSERT_TRUE(st.Blank()) << type;
            double scale = 0;
            for (int i = 0; i < 9; ++i) scale = std::max(scale, std::fabs(K[i * 9 + i]));
            // A zero matrix would pass every check below, with a tolerance of zero too, so the
            // higher-order part must be shown to exist first.
            ASSERT_GT(scale, 0.0);
            // Symmetric gradient (zero rotation): u_x = 0.3x + 0.2y, u_y = 0.2x - 0.5y.
            const auto strain = Field(t.x, t.y, [](double x, double y, double* v) {
                v[0] = 0.3 * x + 0.2 * y;
                v[1] = 0.2 * x - 0.5 * y;
            });
            const auto rot = Field(t.x, t.y, [](double x, double y, double* v) {
                v[0] = -y;
                v[1] = x;
                v[2] = 1;
            });
            const auto tx = Field(t.x, t.y, [](double, double, double* v) { v[0] = 1; });
            for (const auto& mode : {strain, rot, tx})
                for (double f : Times(K, mode)) EXPECT_NEAR(f, 0.0, 1e-10 * scale) << type;
        }
}

TEST(HigherOrderStiffness, ExtendedFreeFormulationEqualsAndes) {
    const auto dm = Isotropic(70000, 0.33);
    for (const Tri& t : kTriangles) {
        Status s1, s2;
        const Mat9 A = Triangle_Stiffness("ANDES", "H", t.x, t.y, dm, &s1);
        const Mat9 E = Triangle_Stiffness("EFF", "H", t.x, t.y, dm, &s2);
        // The two types reach the same matrix by separate routines, so agreement is asked within
        // rounding, relative to the first diagonal entry, and not bit for bit.
        for (int i = 0; i < 81; ++i) EXPECT_NEAR(A[i], E[i], 1e-9 * std::fabs(A[0]));
    }
}

// The packed free-formulation stiffness that the assembly uses is SM4M's matrix to the bit: the
// same terms summed in the same order, for every shape, material and pair of factors.
TEST(FreeFormulationPacked, SameBitsAsSm4m) {
    // Orthotropic membrane matrix, turned: every entry of dm set (column-major, symmetric).
    const std::array<double, 9> turned = {2.1e5, 6.3e4, 1.7e4, 6.3e4, 9.4e4, -8.2e3, 1.7e4, -8.2e3, 3.9e4};
    const std::array<double, 9> materials[] = {Isotropic(1.0, 0.25), Isotropic(210000, 0.3), turned};
    const Tri shapes[] = {
        kTriangles[0],
        kTriangles[1],
        kTriangles[2],
        {{1000.25, 1010.5, 1004.75}, {-300.5, -299.875, -291.0}},  // plate coordinates far from the origin
        {{0.0, 100.0, 50.0}, {0.0, 0.0, 0.5}},                     // sliver
        {{1e-3, 3e-3, 1.5e-3}, {2e-3, 2.5e-3, 4e-3}},              // tiny
        {{0.0, 10.0, 10.0}, {0.0, 0.0, 10.0}},                     // edges along the axes
    };
    struct Factors {
        const char* option;
        double alpha, gamma;
    };
    // Covers the sum of both parts, each part alone, alpha = 0, and a second pair of factors with
    // a different weight on the higher-order part.
    const Factors factors[] = {{"A", 1.5, 0.5}, {"B", 1.5, 0.5}, {"H", 1.5, 0.5}, {"A", 0.0, 0.5}, {"A", 1.2, 0.25}};
    for (const auto& dm : materials)
        for (const Tri& t : shapes)
            for (const Factors& f : factors) {
                Status reference_status;
                const Mat9 A = Triangle_Stiffness("FF   ", f.option, t.x, t.y, dm, &reference_status, f.alpha, f.gamma);
                // The packed routine takes the weights of the basic and higher-order parts
                // directly, so the option is translated here: H drops the basic part, B the
                // higher-order one. The latter is scaled by 1 - gamma, for example 0.75 for gamma
                // = 0.25.
                const double fb = f.option[0] == 'H' ? 0.0 : 1.0;
                const double fh = f.option[0] == 'B' ? 0.0 : 1.0 * (1.0 - f.gamma);
                // Room for one triangle of a symmetric 9 x 9 matrix, 9 * 10 / 2 = 45 entries.
                double K[45];
                Status st;
                ASSERT_EQ(SM3M_FF_Packed(t.x, t.y, dm.data(), f.alpha, fb, fh, K, st.text, 10), 1);
                EXPECT_TRUE(st.Blank());
                for (int j = 0; j < 9; ++j)
                    for (int i = 0; i <= j; ++i)
                        EXPECT_EQ(K[j * (j + 1) / 2 + i], A[j * 9 + i])
                            << "entry " << i << "," << j << " option " << f.option << " alpha " << f.alpha;
            }
}

TEST(FreeFormulationPacked, ClockwiseAndFlatTrianglesAreRejectedWithAZeroMatrix) {
    const auto dm = Isotropic(210000, 0.3);
    const double cx[3] = {0, 0, 1}, cy[3] = {0, 1, 0};  // clockwise
    const double lx[3] = {0, 1, 2}, ly[3] = {0, 1, 2};  // collinear
    double K[45];
    Status st;
    // Filled with a non-zero value so that the zeros checked afterwards prove the routine cleared
    // K itself. Callers may then add the matrix even after a rejection.
    std::fill(K, K + 45, 7.0);
    EXPECT_EQ(SM3M_FF_Packed(cx, cy, dm.data(), 1.5, 1.0, 0.5, K, st.text, 10), 0);
    EXPECT_EQ(st.Str(), "SM3MHFF:Ne");
    for (double v : K) EXPECT_EQ(v, 0.0);
    std::fill(K, K + 45, 7.0);
    EXPECT_EQ(SM3M_FF_Packed(lx, ly, dm.data(), 1.5, 1.0, 0.5, K, st.text, 10), 0);
    // The message is cut to the ten characters of the buffer, which still tells "Ze" for zero area
    // from "Ne" for negative area.
    EXPECT_EQ(st.Str(), "SM3MHFF:Ze");
    for (double v : K) EXPECT_EQ(v, 0.0);
}

TEST(BasicStiffness, ConstantStrainTriangleLeavesRotationsUntouched) {
    const auto dm = Isotropic(1.0, 0.25);
    Mat9 sm;
    // The marker value 7 shows which entries the call leaves alone; with zeros, an untouched entry
    // and a written zero would look the same.
    sm.fill(7.0);
    const double alpha = 1.5, gamma = 0.5;
    const int split = 0, m = 9;
    Status st;
    SM4M("CST", "A", kUx, kUy, dm.data(), &alpha, &gamma, &split, kLs12, sm.data(), &m, st.text, 3, 1, 10);
    // Freedoms 2, 5 and 8 are the corner rotations; both their rows and their columns must keep
    // the marker.
    for (int r : {2, 5, 8})
        for (int c = 0; c < 9; ++c) {
            EXPECT_EQ(sm[c * 9 + r], 7.0);
            EXPECT_EQ(sm[r * 9 + c], 7.0);
        }
    // Guards against a call that writes nothing, which would satisfy the loop above.
    EXPECT_NE(sm[0], 7.0);
}

TEST(DegenerateTriangles, ClockwiseAndZeroAreaMessages) {
    const auto dm = Isotropic(1.0, 0.25);
    const double cx[3] = {0, 0, 1}, cy[3] = {0, 1, 0};  // clockwise
    const double alpha = 1.5, f = 1.0, zero = 0.0;
    const int m = 9;
    int ls9[9];
    for (int i = 0; i < 9; ++i) ls9[i] = i + 1;
    Mat9 sm{};
    Status st;
    SM3MB(cx, cy, dm.data(), &alpha, &f, ls9, sm.data(), &m, st.text, 10);
    EXPECT_EQ(st.Str(), "SM3MB:Nega");
    for (double v : sm) EXPECT_EQ(v, 0.0);
    // The same clockwise triangle gives no message with a zero factor, because SM3MB returns
    // before it looks at the area.
    SM3MB(cx, cy, dm.data(), &alpha, &zero, ls9, sm.data(), &m, st.text, 10);
    EXPECT_TRUE(st.Blank());
    // SM3MHFF tests the area before the factor.
    SM3MHFF(cx, cy, dm.data(), &zero, ls9, sm.data(), &m, st.text, 10);
    EXPECT_EQ(st.Str(), "SM3MHFF:Ne");
    const double lx[3] = {0, 1, 2}, ly[3] = {0, 1, 2};  // collinear
    // A longer buffer shows the whole message and the blank padding up to the given length.
    char longer[32];
    SM3MHANDES(lx, ly, dm.data(), &f, ls9, sm.data(), &m, longer, 32);
    EXPECT_EQ(std::string(longer, 32), "SM3MHANDES:Zero area" + std::string(12, ' '));
    SM3MBEFF(lx, ly, dm.data(), &f, ls9, sm.data(), &m, longer, 32);
    EXPECT_EQ(std::string(longer, 20), "SM3MBEFF:Zero area  ");
    // Checked after several rejected calls on one matrix: none of them may have added a partial
    // result.
    for (double v : sm) EXPECT_EQ(v, 0.0);
}

struct MessageCase {
    const char* type;
    const char* option;
    const char* message;  // 26 characters at most; "" for none
};

class DegenerateQuadMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(DegenerateQuadMessages, MessageLeftBySm4m) {
    const MessageCase c = GetParam();
    const auto dm = Isotropic(1.0, 0.25);
    // The fourth corner repeats the first, so with split 0 this is the clockwise triangle of the
    // first three corners.
    const double x[4] = {0, 0, 1, 0}, y[4] = {0, 1, 0, 0};  // clockwise
    const double alpha = 1.5, gamma = 0.5;
    const int split = 0, m = 9;
    Mat9 sm{};
    char st[30];
    SM4M(c.type, c.option, x, y, dm.data(), &alpha, &gamma, &split, kLs12, sm.data(), &m, st,
         static_cast<int>(std::strlen(c.type)), 1, 30);
    std::string expect = c.message;
    // Padding the expected text to the full buffer also checks that the routine blanks the rest;
    // the longest message has 26 characters and leaves four.
    expect.resize(30, ' ');
    EXPECT_EQ(std::string(st, 30), expect) << c.type << " " << c.option;
    for (double v : sm) EXPECT_EQ(v, 0.0);
}

// FF names SM3MHFF even for option B, in line with that routine testing the area before its
// factor. For ANDES and EFF, option A leaves the higher-order routine's message and B that of
// SM3MB. CST with H stays blank, as it has no higher-order part to run.
INSTANTIATE_TEST_SUITE_P(
    TypesAndOptions, DegenerateQuadMessages,
    ::testing::Values(MessageCase{"CST", "A", "SM3MB:Negative area"}, MessageCase{"CST", "B", "SM3MB:Negative area"},
                      MessageCase{"CST", "H", ""}, MessageCase{"FF", "A", "SM3MHFF:Negative area"},
                      MessageCase{"FF", "B", "SM3MHFF:Negative area"}, MessageCase{"FF", "H", "SM3MHFF:Negative area"},
                      MessageCase{"ANDES", "A", "SM3MHANDES:Negative area"},
                      MessageCase{"ANDES", "B", "SM3MB:Negative area"},
                      MessageCase{"ANDES", "H", "SM3MHANDES:Negative area"},
                      MessageCase{"EFF", "A", "SM3MBEFF:Negative area"}, MessageCase{"EFF", "B", "SM3MB:Negative area"},
                      MessageCase{"EFF", "H", "SM3MBEFF:Negative area"},
                      MessageCase{"QQQ", "A", "SM4M:Illegal TYPE argument"}));

TEST(Quadrilateral, SplitThreeIsTheMeanOfOneAndTwo) {
    const auto dm = Isotropic(1000, 0.3);
    const double x[4] = {0, 2, 2.5, -0.2}, y[4] = {0, 0.1, 1.8, 1.5};
    const double alpha = 1.5, gamma = 0.5;
    const int m = 12;
    auto K = [&](int split) {
        std::vector<double> sm(144, 0.0);
        char st[10];
        SM4M("FF", "A", x, y, dm.data(), &alpha, &gamma, &split, kLs12, sm.data(), &m, st, 2, 1, 10);
        EXPECT_EQ(st[0], ' ');
        return sm;
    };
    const auto k1 = K(1), k2 = K(2), k3 = K(3), k7 = K(7), k0 = K(0), km = K(-1);
    // The mean is compared with a tolerance because the sums run in a different order. Split 7
    // must match 3, and -1 must match 0, exactly: out-of-range values take the same path as the
    // nearest valid one.
    for (int i = 0; i < 144; ++i) {
        EXPECT_NEAR(k3[i], 0.5 * (k1[i] + k2[i]), 1e-10);
        EXPECT_EQ(k7[i], k3[i]);
        EXPECT_EQ(km[i], k0[i]);
    }
}

TEST(MembraneForces, ConstantStrainOnTheUnitTriangle) {
    // u_x = x: eps_xx = 1, n = dm (1, 0, 0) = (16/15, 4/15, 0) for E = 1, nu = 0.25.
    const auto dm = Isotropic(1.0, 0.25);
    // Entry 3 is u_x of the second corner, the one corner with x = 1. The arrays have twelve
    // places for four corners; a triangle uses nine.
    const double v[12] = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    const double alpha = 1.5, gamma = 0.5;
    const int split = 0;
    double sigma[12] = {};
    char st[10];
    SM4M_Stresses("FF   ", "A", v, kUx, kUy, dm.data(), &alpha, &gamma, &split, kLs12, sigma, st, 5, 1, 10);
    EXPECT_EQ(st[0], ' ');
    // Each corner holds n_xx, n_yy and n_xy, and a constant strain must give the same three values
    // at every corner.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(sigma[3 * k], 16.0 / 15, 1e-15);
        EXPECT_NEAR(sigma[3 * k + 1], 4.0 / 15, 1e-15);
        EXPECT_NEAR(sigma[3 * k + 2], 0.0, 1e-15);
    }
    double h[12] = {};
    SM4M_Stresses("FF   ", "H", v, kUx, kUy, dm.data(), &alpha, &gamma, &split, kLs12, h, st, 5, 1, 10);
    EXPECT_EQ(st[0], ' ');
    // Exact zeros: option H alone contributes no membrane forces.
    for (double s : h) EXPECT_EQ(s, 0.0);
    // The lumped forces of that state fit back to it.
    double p[12] = {};
    SM4M_Forces_From_Stress("FF", "A", sigma, kUx, kUy, &alpha, &gamma, &split, kLs12, p, st, 2, 1, 10);
    double back[12] = {};
    SM4M_Stresses_From_Forces("FF", "A", p, kUx, kUy, &alpha, &gamma, &split, kLs12, back, st, 2, 1, 10);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(back[i], sigma[i], 1e-13);
    // The element's own nodal forces K v fit the same constant state.
    double fit[12] = {};
    // This works with option A because the field has zero rotation and theta = 0, a state in which
    // the higher-order stiffness gives no forces; K v then holds the basic part alone.
    SM4M_Stresses_From_Stiffness("FF", "A", v, kUx, kUy, dm.data(), &alpha, &gamma, &split, kLs12, fit, st, 2, 1, 10);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(fit[i], sigma[i], 1e-13);
}

TEST(EdgeLoad, ConstantStrainLumpsHalvesAndFreeFormulationAddsMoments) {
    const double x[2] = {0, 4}, y[2] = {0, 3};                       // L = 5
    // Three values per end: q_x, q_y and a moment entry. The edge direction is (4, 3) / 5 = (0.8,
    // 0.6).
    const double q[6] = {0.8 * 2, 0.6 * 2, 0, 0.8 * 2, 0.6 * 2, 0};  // 2 along the edge
    const int ls[6] = {1, 2, 3, 4, 5, 6};
    const double alpha = 1.5, gamma = 0.5;
    double p[6] = {};
    char st[10];
    SM3LL("CST", "A", q, x, y, &alpha, &gamma, ls, p, st, 3, 1, 10);
    EXPECT_EQ(st[0], ' ');
    // Each end q L / 2 = 5 along the edge, no moment.
    EXPECT_NEAR(p[0], 5 * 0.8, 1e-14);
    EXPECT_NEAR(p[1], 5 * 0.6, 1e-14);
    EXPECT_EQ(p[2], 0.0);
    EXPECT_NEAR(p[3], 5 * 0.8, 1e-14);
    EXPECT_EQ(p[5], 0.0);
    // Uniform q_n = 3 across: end moments +- q_n L^2 / 8 = 75/8, forces q_n L / 2 each.
    const double qn[6] = {-0.6 * 3, 0.8 * 3, 0, -0.6 * 3, 0.8 * 3, 0};
    double r[6] = {};
    SM3LL("FF   ", "A", qn, x, y, &alpha, &gamma, ls, r, st, 5, 1, 10);
    EXPECT_NEAR(r[2], 75.0 / 8, 1e-13);
    EXPECT_NEAR(r[5], -75.0 / 8, 1e-13);
    EXPECT_NEAR(r[0], -0.6 * 7.5, 1e-13);
    EXPECT_NEAR(r[4], 0.8 * 7.5, 1e-13);
    // Coincident ends.
    const double zx[2] = {1, 1}, zy[2] = {2, 2};
    double z[6] = {};
    SM3LL("FF   ", "A", q, zx, zy, &alpha, &gamma, ls, z, st, 5, 1, 10);
    EXPECT_EQ(std::string(st, 10), "SM3LL:Zero");
    for (double v : z) EXPECT_EQ(v, 0.0);
}

}  // namespace
