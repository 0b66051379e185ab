// Plate model layer and its kernels: the Kirchhoff edge blocks, bending materials, the patch test
// of constant curvature on a distorted patch, beams against the Hermite beam, springs with their
// flag words and rigid forms, loads, moments and shear, the interface spring, the quadrilateral
// and the area bedding.
#include "fenetz/elements/fe_plate_model.h"

#include <gtest/gtest.h>
#include <numbers>

#include <cmath>
#include <vector>

#include "fenetz/elements/fe_dense.h"
#include "fenetz/elements/fe_plate_kernels.h"

namespace {

double P(const double* K, int i, int j) { return K[Packed_Index(i, j)]; }

// u^T K u of a packed matrix of order n.
double Energy(const double* K, const double* u, int n) {
    double s = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) s += u[i] * P(K, i, j) * u[j];
    return s;
}

// Quadratic deflection w = a0 + a1 x + a2 y + (A x² + B y² + C x y)/2 and its freedoms.
struct Quadratic_Field {
    double a0, a1, a2, A, B, C;
    void Freedoms(double x, double y, double* u) const {
        u[0] = a0 + a1 * x + a2 * y + (A * x * x + B * y * y + C * x * y) / 2;
        u[1] = a1 + A * x + C * y / 2;
        u[2] = a2 + B * y + C * x / 2;
    }
};

TEST(PlateKernels, EdgeBlocksOfTheUnitTriangle) {
    TRI3_ELEMENT e;
    const double xy[6] = {0, 0, 1, 0, 0, 1};
    ASSERT_EQ(Set_Plate_Tri3_Geometry(&e, xy, 2), 1);
    const double* rot = e.data.blocks + e.data.block_position_1;
    const double* defl = e.data.blocks + e.data.block_position_2;
    const double rot_start[6] = {-1.5, -0.25, 0, 0, 0, 0.5};
    const double defl_start[6] = {20.0 / 27, 4.0 / 27, 0, 7.0 / 27, 2.0 / 27, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(rot[i], rot_start[i], 1e-15) << i;
        EXPECT_NEAR(defl[i], defl_start[i], 1e-15) << i;
    }
    EXPECT_EQ(e.data.desc, &FE_DKT_PLATE_TRI3);
    EXPECT_EQ(e.data.type[0], FE_Displ_Type(FE_FIELD_D2, FE_SHAPE_TRI6R3));
    EXPECT_EQ(e.data.type[1], FE_Displ_Type(FE_FIELD_D1, FE_SHAPE_TRI9R3));
    EXPECT_EQ(e.data.block_position_2, 36);
}

TEST(PlateKernels, ZeroLengthEdge) {
    LINE_ELEMENT e;
    const double xy[4] = {3, 4, 3, 4};
    ASSERT_EQ(Set_Plate_Line2_Geometry(&e, xy, 2), 1);
    const double* rot = e.data.blocks + e.data.block_position_1;
    const double* defl = e.data.blocks + e.data.block_position_2;
    const double rows[6] = {0, 0.5, 0, 0, 0, 0.5};
    for (int i = 0; i < 12; ++i) {
        EXPECT_DOUBLE_EQ(rot[i], rows[i % 6]) << i;
        if (i % 3 != 0) {
            EXPECT_EQ(defl[i], 0.0) << i;
        }
    }
}

TEST(PlateModel, BendingMaterials) {
    MATERIAL_MATRIX m;
    EXPECT_EQ(Init_Plate_Isotropic_Material(&m, 210000, 0.3, 10), 1);
    EXPECT_NEAR(m.D[0], 1.923076923e7, 1e-2);  // E t³ / (12 (1 - nu²)) = 2.1e8 / 10.92
    EXPECT_NEAR(m.D[1], 0.3 * 1.923076923e7, 1e-2);
    EXPECT_NEAR(m.D[5], 6.730769231e6, 1e-2);
    EXPECT_EQ(m.D[3], 0.0);
    // Orthotropic with E1 = E2 and G = E / (2 (1 + nu)) is the isotropic plate.
    MATERIAL_MATRIX o;
    EXPECT_EQ(Init_Plate_Orthotropic_Material(&o, 210000, 210000, 0.3, 210000 / 2.6, 0.0, 10), 2);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(o.D[i], m.D[i], 1e-6 * m.D[0]) << i;
    // Turned by 90 degrees the stiff and the soft direction change places.
    MATERIAL_MATRIX a, b;
    Init_Plate_Orthotropic_Material(&a, 200000, 50000, 0.2, 30000, 0.0, 8);
    Init_Plate_Orthotropic_Material(&b, 200000, 50000, 0.2, 30000, std::numbers::pi / 2, 8);
    EXPECT_NEAR(b.D[0], a.D[2], 1e-6 * a.D[0]);
    EXPECT_NEAR(b.D[2], a.D[0], 1e-6 * a.D[0]);
    EXPECT_NEAR(a.D[0], 200000 * 512 / (12 * (1 - 0.04 * 4)), 1e-6 * a.D[0]);
    EXPECT_NEAR(a.D[5], 30000 * 512 / 12.0, 1e-6 * a.D[5]);
}

// A distorted patch of four triangles around an inner node: under the boundary freedoms of a
// quadratic deflection the inner node takes the exact freedoms, and every corner of every
// triangle carries the exact moments m = -D kappa with kappa = (A, B, C) and no shear.
TEST(PlateModel, PatchTestOfConstantCurvature) {
    const double pts[5][2] = {{0, 0}, {10, -1}, {11, 8}, {-1, 9}, {6.3, 3.1}};
    const int tris[4][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
    MATERIAL_MATRIX mat;
    Init_Plate_Orthotropic_Material(&mat, 210000, 90000, 0.25, 50000, 0.4, 2);
    const Quadratic_Field f{0.5, 0.02, -0.01, 3e-3, -2e-3, 1.5e-3};
    double K[15][15] = {};
    for (const auto& t : tris) {
        TRI3_ELEMENT e;
        ELEMENT_MATERIAL em;
        const double xy[6] = {pts[t[0]][0], pts[t[0]][1], pts[t[1]][0], pts[t[1]][1], pts[t[2]][0], pts[t[2]][1]};
        Set_Plate_Tri3_Geometry(&e, xy, 2);
        Set_Plate_Tri3_Material(&e, &em, &mat, 2);
        double k[45];
        ASSERT_EQ(Calc_Plate_Tri3_Stiffness(&e, &em, k), 1);
        // Rigid movements do no work.
        for (int mode = 0; mode < 3; ++mode) {
            const Quadratic_Field rigid{mode == 0 ? 1.0 : 0.0, mode == 1 ? 1.0 : 0.0, mode == 2 ? 1.0 : 0.0, 0, 0, 0};
            double u[9];
            for (int c = 0; c < 3; ++c) rigid.Freedoms(xy[2 * c], xy[2 * c + 1], u + 3 * c);
            EXPECT_NEAR(Energy(k, u, 9), 0.0, 1e-6) << mode;
        }
        for (int a = 0; a < 9; ++a)
            for (int b = 0; b < 9; ++b) K[3 * t[a / 3] + a % 3][3 * t[b / 3] + b % 3] += P(k, a, b);
    }
    double u[15];
    for (int n = 0; n < 5; ++n) f.Freedoms(pts[n][0], pts[n][1], u + 3 * n);
    // Inner freedoms from K_ii u_i = -K_ib u_b.
    double A[3][4];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) A[r][c] = K[12 + r][12 + c];
        A[r][3] = 0;
        for (int c = 0; c < 12; ++c) A[r][3] -= K[12 + r][c] * u[c];
    }
    for (int c = 0; c < 3; ++c)
        for (int r = c + 1; r < 3; ++r) {
            const double m = A[r][c] / A[c][c];
            for (int k = c; k < 4; ++k) A[r][k] -= m * A[c][k];
        }
    double inner[3];
    for (int r = 2; r >= 0; --r) {
        double s = A[r][3];
        for (int k = r + 1; k < 3; ++k) s -= A[r][k] * inner[k];
        inner[r] = s / A[r][r];
    }
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(inner[j], u[12 + j], 1e-10 * std::fabs(u[12]) + 1e-12) << j;
    const double kappa[3] = {f.A, f.B, f.C};
    const double* D = mat.D;  // D11, D12, D22, D13, D23, D33
    const double m_exact[3] = {-(D[0] * kappa[0] + D[1] * kappa[1] + D[3] * kappa[2]),
                               -(D[1] * kappa[0] + D[2] * kappa[1] + D[4] * kappa[2]),
                               -(D[3] * kappa[0] + D[4] * kappa[1] + D[5] * kappa[2])};
    for (const auto& t : tris) {
        TRI3_ELEMENT e;
        ELEMENT_MATERIAL em;
        const double xy[6] = {pts[t[0]][0], pts[t[0]][1], pts[t[1]][0], pts[t[1]][1], pts[t[2]][0], pts[t[2]][1]};
        Set_Plate_Tri3_Geometry(&e, xy, 2);
        Set_Plate_Tri3_Material(&e, &em, &mat, 2);
        double ue[9], out[15];
        for (int c = 0; c < 3; ++c) f.Freedoms(xy[2 * c], xy[2 * c + 1], ue + 3 * c);
        ASSERT_EQ(Calc_Plate_Tri3_Moments(&e, &em, ue, 3, out, 5), 1);
        for (int c = 0; c < 3; ++c) {
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(out[5 * c + j], m_exact[j], 1e-9 * std::fabs(m_exact[0])) << j;
            EXPECT_NEAR(out[5 * c + 3], 0.0, 1e-9 * std::fabs(m_exact[0]));
            EXPECT_NEAR(out[5 * c + 4], 0.0, 1e-9 * std::fabs(m_exact[0]));
        }
        // The energy of the element is area kappa^T D kappa.
        double k[45];
        Calc_Plate_Tri3_Stiffness(&e, &em, k);
        const double area = e.frame.det / 2;
        const double kDk = -(kappa[0] * m_exact[0] + kappa[1] * m_exact[1] + kappa[2] * m_exact[2]);
        EXPECT_NEAR(Energy(k, ue, 9), area * kDk, 1e-9 * area * kDk);
    }
}

// Shear from corner moments: without material the moment columns stay as given; linear moments
// m_x = x, m_xy = 2 y give q_x = dm_x/dx + dm_xy/dy = 3 and q_y = dm_xy/dx + dm_y/dy = 0.
TEST(PlateModel, ShearFromGivenMoments) {
    TRI3_ELEMENT e;
    const double xy[6] = {1, 1, 4, 3, 2, 5};
    Set_Plate_Tri3_Geometry(&e, xy, 2);
    double out[15] = {};
    for (int c = 0; c < 3; ++c) {
        out[5 * c] = xy[2 * c];
        out[5 * c + 2] = 2 * xy[2 * c + 1];
    }
    const double u[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(Calc_Plate_Tri3_Moments(&e, nullptr, u, 3, out, 5), 1);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(out[5 * c], xy[2 * c]);
        EXPECT_NEAR(out[5 * c + 3], 3.0, 1e-12);
        EXPECT_NEAR(out[5 * c + 4], 0.0, 1e-12);
    }
    // A line with equal end moments carries no shear.
    LINE_ELEMENT line;
    const double ends[4] = {0, 0, 3, 4};
    Set_Plate_Line2_Geometry(&line, ends, 2);
    double f[6] = {9, 2, 3, 9, 2, 3};
    ASSERT_EQ(Calc_Plate_Beam_Forces(&line, nullptr, u, 3, f, 3), 1);
    EXPECT_EQ(f[0], 0.0);
    EXPECT_EQ(f[3], 0.0);
}

// Consistent loads: a uniform p on a triangle puts p A / 3 on each w and moments that cancel;
// a uniform line load p on a line along x is the Hermite load (pL/2, pL²/12, pL/2, -pL²/12).
TEST(PlateModel, ConsistentLoads) {
    TRI3_ELEMENT e;
    const double xy[6] = {1, 1, 4, 3, 2, 5};
    Set_Plate_Tri3_Geometry(&e, xy, 2);
    const double p = 2.5, area = 5.0;
    const double corner[9] = {p, 0, 0, p, 0, 0, p, 0, 0};
    double F[9];
    ASSERT_EQ(Calc_Plate_Tri3_AreaLoad_Vector(&e, corner, 3, F), 1);
    double mx = 0, my = 0;
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(F[3 * c], p * area / 3, 1e-12);
        mx += F[3 * c + 1];
        my += F[3 * c + 2];
    }
    EXPECT_NEAR(mx, 0.0, 1e-12);
    EXPECT_NEAR(my, 0.0, 1e-12);
    // A distributed moment m_x does the work of beta_x: F . u = m_x A for beta_x = 1 (w = x).
    const double moment[9] = {0, 1.5, 0, 0, 1.5, 0, 0, 1.5, 0};
    ASSERT_EQ(Calc_Plate_Tri3_AreaLoad_Vector(&e, moment, 3, F), 1);
    double work = 0;
    for (int c = 0; c < 3; ++c) work += F[3 * c] * xy[2 * c] + F[3 * c + 1];
    EXPECT_NEAR(work, 1.5 * area, 1e-12);
    // The same load as a patch over the whole triangle, and a point load at corner 2.
    const double whole[6] = {0, 0, 1, 0, 0, 1};
    double G[9];
    ASSERT_EQ(Calc_Plate_Tri3_PatchLoad_Vector(&e, whole, corner, 3, G), 1);
    Calc_Plate_Tri3_AreaLoad_Vector(&e, corner, 3, F);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(G[i], F[i], 1e-12) << i;
    const double at2[2] = {1, 0}, value[3] = {7, 0, 0};
    ASSERT_EQ(Calc_Plate_Tri3_PointLoad_Vector(&e, at2, value, G), 1);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(G[i], i == 3 ? 7.0 : 0.0, 1e-12) << i;

    // A strip load along edge 1-2 is the line load of that edge: the triangle's deflection on the
    // edge is the edge's own Hermite cubic.
    {
        const double edge[4] = {0, 0, 1, 0};
        const double strip[6] = {2, 0, 0, 5, 0, 0};
        ASSERT_EQ(Calc_Plate_Tri3_StripLoad_Vector(&e, edge, strip, 3, G), 1);
        LINE_ELEMENT side;
        const double ends12[4] = {1, 1, 4, 3};
        Set_Plate_Line2_Geometry(&side, ends12, 2);
        double H[6];
        Calc_Plate_LineLoad_Vector(&side, strip, 3, H);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(G[i], H[i], 1e-12) << i;
        for (int i = 6; i < 9; ++i) EXPECT_NEAR(G[i], 0.0, 1e-12) << i;
    }
    LINE_ELEMENT line;
    const double ends[4] = {0, 0, 4, 0};
    Set_Plate_Line2_Geometry(&line, ends, 2);
    const double q[6] = {3, 0, 0, 3, 0, 0};
    double L6[6];
    ASSERT_EQ(Calc_Plate_LineLoad_Vector(&line, q, 3, L6), 1);
    const double hermite[6] = {6, 4, 0, 6, -4, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(L6[i], hermite[i], 1e-12) << i;
}

// Beam along x with E I = 1, G I_T = 0, L = 1: the cubic bending beam on (w, beta_x), nothing
// on beta_y. Along y with G I_T = 2 only and L = 2: the linear twist, G I_T / L = 1 on the slope
// across the beam (beta_x), nothing else.
TEST(PlateModel, BeamIsTheHermiteBeamWithLinearTwist) {
    LINE_ELEMENT line;
    PLATE_BEAM_DATA beam;
    double section[3], K[21];
    const double ends[4] = {0, 0, 1, 0};
    Set_Plate_Line2_Geometry(&line, ends, 2);
    ASSERT_EQ(Init_Plate_Beam_Section(section, 1.0, 5.0, 1.0, 0.0), 1);
    ASSERT_EQ(Set_Plate_Beam(&line, &beam, section, 1), 1);
    EXPECT_EQ(beam.flags, 1);
    ASSERT_EQ(Calc_Plate_Beam_Stiffness(&line, &beam, K), 1);
    const int dof[4] = {0, 1, 3, 4};  // w1, beta_x1, w2, beta_x2
    const double hermite[4][4] = {{12, 6, -12, 6}, {6, 4, -6, 2}, {-12, -6, 12, -6}, {6, 2, -6, 4}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(P(K, dof[i], dof[j]), hermite[i][j], 1e-12) << i << j;
    for (int j = 0; j < 6; ++j) {
        EXPECT_NEAR(P(K, 2, j), 0.0, 1e-12);
        EXPECT_NEAR(P(K, 5, j), 0.0, 1e-12);
    }
    // End forces of the deflection w = x² / 2 (constant curvature 1): moments -E I kappa on
    // beta_x at both ends, no shear.
    double u[6] = {0, 0, 0, 0.5, 1, 0}, f[6];
    ASSERT_EQ(Calc_Plate_Beam_Forces(&line, &beam, u, 3, f, 3), 1);
    EXPECT_NEAR(f[1], -1.0, 1e-12);
    EXPECT_NEAR(f[4], -1.0, 1e-12);
    EXPECT_NEAR(f[0], 0.0, 1e-12);

    const double up[4] = {0, 0, 0, 2};
    Set_Plate_Line2_Geometry(&line, up, 2);
    Init_Plate_Beam_Section(section, 1.0, 1.0, 0.0, 2.0);
    Set_Plate_Beam(&line, &beam, section, 1);
    Calc_Plate_Beam_Stiffness(&line, &beam, K);
    EXPECT_NEAR(P(K, 1, 1), 1.0, 1e-12);
    EXPECT_NEAR(P(K, 4, 1), -1.0, 1e-12);
    EXPECT_NEAR(P(K, 4, 4), 1.0, 1e-12);
    for (int i : {0, 2, 3, 5})
        for (int j = 0; j < 6; ++j) EXPECT_NEAR(P(K, i, j), 0.0, 1e-12) << i << j;
}

TEST(PlateModel, LineSpringFlagWords) {
    SPRING_DATA s;
    const double five = 5, big = 2e8, none = 0;
    const double pair_rigid[2] = {2e7, 0}, pair_below[2] = {1e7 - 1, 1e8 - 1};
    EXPECT_EQ(Init_Plate_Line_Spring(&s, &five, nullptr, 0.0), 0x1001);
    EXPECT_EQ(Init_Plate_Line_Spring(&s, &big, nullptr, 0.0), 0x11001);
    EXPECT_EQ(Init_Plate_Line_Spring(&s, nullptr, pair_rigid, 0.0), 0x23001);
    EXPECT_EQ(Init_Plate_Line_Spring(&s, &none, pair_below, 0.0), 0x3001);
    EXPECT_EQ(Init_Plate_Line_Spring(&s, nullptr, nullptr, 0.0), 1);
    EXPECT_EQ(Init_Plate_Line_Spring(nullptr, &five, nullptr, 0.0), 0);
    double t[3];
    Get_Plate_Rigidity_Thresholds(t);
    EXPECT_EQ(t[0], 1e8);
    EXPECT_EQ(t[1], 1e7);
    EXPECT_EQ(t[2], 1e8);
    const double lower[3] = {1, 1, 1};
    Set_Plate_Rigidity_Thresholds(lower);
    EXPECT_EQ(Init_Plate_Line_Spring(&s, &five, nullptr, 0.0), 0x11001);
    Set_Plate_Rigidity_Thresholds(nullptr);
    EXPECT_EQ(Init_Plate_Line_Spring(&s, &five, nullptr, 0.0), 0x1001);
}

// Bedding of a line of length 2: rigid vertical k_w = 3 gives L k_w (1/3, 1/6, 1/3) on w; the
// elastic one bends the cubic profile but bears the same total: a uniform w = 1 meets the
// reaction -k_w L, and for a linear w the elastic and the rigid force rules agree.
TEST(PlateModel, LineSpringBedding) {
    LINE_ELEMENT line;
    const double ends[4] = {1, 1, 1 + std::sqrt(2.0), 1 + std::sqrt(2.0)};
    Set_Plate_Line2_Geometry(&line, ends, 2);
    SPRING_DATA s;
    PLATE_LINE_SPRING ls;
    double K[21];
    const double lower[3] = {1, 1e7, 1e8};
    Set_Plate_Rigidity_Thresholds(lower);
    const double k3 = 3;
    Orient_Plate_Line_Spring(&line, &ls, &s, Init_Plate_Line_Spring(&s, &k3, nullptr, 0.0));
    Set_Plate_Rigidity_Thresholds(nullptr);
    ASSERT_EQ(Calc_Plate_Line_Spring_Stiffness(&line, &ls, K), 1);
    EXPECT_NEAR(P(K, 0, 0), 2.0, 1e-12);
    EXPECT_NEAR(P(K, 3, 0), 1.0, 1e-12);
    EXPECT_NEAR(P(K, 3, 3), 2.0, 1e-12);
    EXPECT_EQ(P(K, 1, 1), 0.0);
    const double g = 0.5 * std::sqrt(0.5);       // slope 1/L = 0.5 along the line (1, 1)/sqrt 2
    const double u_lin[6] = {1, g, g, 2, g, g};  // w linear from 1 to 2
    double rigid[6], elastic[6];
    Calc_Plate_Line_Spring_Forces(&line, &ls, u_lin, 3, rigid, 3);
    Orient_Plate_Line_Spring(&line, &ls, &s, Init_Plate_Line_Spring(&s, &k3, nullptr, 0.0));
    Calc_Plate_Line_Spring_Forces(&line, &ls, u_lin, 3, elastic, 3);
    for (int i : {0, 3}) EXPECT_NEAR(elastic[i], rigid[i], 1e-12) << i;
    EXPECT_NEAR(rigid[0], -3 * (1.5 - 1.0 / 12), 1e-12);
    Calc_Plate_Line_Spring_Stiffness(&line, &ls, K);
    const double one[6] = {1, 0, 0, 1, 0, 0};
    EXPECT_NEAR(Energy(K, one, 6), 3 * 2, 1e-12);  // k_w L w²
    // Rotational bedding across the line (k2) acts on the slope across it only.
    const double pair[2] = {0, 4};
    Orient_Plate_Line_Spring(&line, &ls, &s, Init_Plate_Line_Spring(&s, nullptr, pair, 0.0));
    Calc_Plate_Line_Spring_Stiffness(&line, &ls, K);
    const double c = std::sqrt(0.5);
    const double across[6] = {0, -c, c, 0, -c, c}, along[6] = {0, c, c, 0, c, c};
    EXPECT_NEAR(Energy(K, across, 6), 4 * 2, 1e-12);
    EXPECT_NEAR(Energy(K, along, 6), 0.0, 1e-12);
    double f[6];
    Calc_Plate_Line_Spring_Forces(&line, &ls, across, 3, f, 3);
    EXPECT_NEAR(f[1], 4 * c, 1e-12);  // -(R beta) with beta the unit across slope
    EXPECT_NEAR(f[2], -4 * c, 1e-12);
    EXPECT_EQ(f[0], 0.0);
}

TEST(PlateKernels, DeflectionNodeValuesOfALine) {
    LINE_ELEMENT line;
    const double ends[4] = {0, 0, 5, 0};
    Set_Plate_Line2_Geometry(&line, ends, 2);
    const double u[6] = {1, 0, 0, 1, 0, 0}, k = 2;
    double out[6];
    FE_Plate_Deflection_Node_Values(&line.data, &k, u, 3, out, 3);
    EXPECT_NEAR(out[0], -2.0, 1e-12);
    EXPECT_NEAR(out[3], -2.0, 1e-12);
    FE_Plate_Deflection_Node_Values(&line.data, nullptr, u, 3, out, 3);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[3], 0.0);
}

// Interface spring: [Ks -Ks; -Ks Ks], and forces from the relative displacements only.
TEST(PlateModel, InterfaceSpring) {
    LINE_ELEMENT line;
    const double ends[4] = {0, 0, 3, 0};
    Set_Plate_Interface_Geometry(&line, ends, 2);
    SPRING_DATA s;
    PLATE_LINE_SPRING ls;
    const double kw = 10, pair[2] = {2, 3};
    Orient_Plate_Line_Spring(&line, &ls, &s, Init_Plate_Line_Spring(&s, &kw, pair, 0.0));
    double Ks[21], K[78];
    Calc_Plate_Line_Spring_Stiffness(&line, &ls, Ks);
    ASSERT_EQ(Calc_Plate_Interface_Stiffness(&line, &ls, K), 1);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j <= i; ++j)
            EXPECT_DOUBLE_EQ(P(K, i, j), (i / 6 == j / 6 ? 1 : -1) * P(Ks, i % 6, j % 6)) << i << j;
    double u[12] = {0.3, 0.1, 0.2, 0.3, 0.1, 0.2, 1.3, 0.1, 0.2, 1.3, 0.1, 0.2}, f[6];
    ASSERT_EQ(Calc_Plate_Interface_Forces(&line, &ls, u, 3, f, 3), 1);
    EXPECT_NEAR(f[0], -10.0, 1e-12);
    EXPECT_NEAR(f[3], -10.0, 1e-12);
    for (int i : {1, 2, 4, 5}) EXPECT_NEAR(f[i], 0.0, 1e-12) << i;
}

// The quadrilateral passes the constant-curvature energy test; the area bedding bears k_w A.
TEST(PlateModel, QuadrilateralAndAreaBedding) {
    QUAD4_ELEMENT q;
    const double xy[8] = {0, 0, 4, 0.5, 5, 3, -0.5, 2.5};
    ASSERT_EQ(Set_Plate_Quad4_Geometry(&q, xy, 2), 1);
    EXPECT_EQ(Plate_Quad4_Point_Count(&q), 4);
    MATERIAL_MATRIX mat;
    Init_Plate_Isotropic_Material(&mat, 1000, 0.3, 1);
    double K[78];
    ASSERT_EQ(Calc_Plate_Quad4_Stiffness_Material(&q, &mat, 1, K), 1);
    const Quadratic_Field f{0.1, 0.2, 0.3, 0.02, -0.01, 0.03};
    double u[12];
    for (int c = 0; c < 4; ++c) f.Freedoms(xy[2 * c], xy[2 * c + 1], u + 3 * c);
    const double area = 0.5 * ((4 * 3 - 5 * 0.5) + (5 * 2.5 - (-0.5) * 3) + 0 + 0);  // shoelace
    const double* D = mat.D;
    const double kappa[3] = {f.A, f.B, f.C};
    const double kDk = kappa[0] * (D[0] * kappa[0] + D[1] * kappa[1]) + kappa[1] * (D[1] * kappa[0] + D[2] * kappa[1]) +
                       kappa[2] * D[5] * kappa[2];
    EXPECT_NEAR(Energy(K, u, 12), area * kDk, 1e-9 * area * kDk);
    double F[12] = {1};
    ASSERT_EQ(Calc_Plate_Quad4_AreaLoad_Vector(&q, u, 3, F), 1);
    EXPECT_EQ(F[0], 1.0);

    TRI3_ELEMENT e;
    const double t[6] = {1, 1, 4, 3, 2, 5};
    Set_Plate_Tri3_Geometry(&e, t, 2);
    SPRING_DATA s;
    PLATE_LINE_SPRING bed;
    const double kw = 0.5, pair[2] = {2, 2};
    const int flags = Init_Plate_Area_Spring(&s, &kw, pair, 0.3);
    EXPECT_EQ(flags, 0x3001);
    ASSERT_EQ(Set_Plate_Area_Spring(&bed, &s, flags), 1);
    double Kb[45];
    ASSERT_EQ(Calc_Plate_Tri3_Bedding_Stiffness(&e, &bed, Kb), 1);
    const double lift[9] = {1, 0, 0, 1, 0, 0, 1, 0, 0};
    EXPECT_NEAR(Energy(Kb, lift, 9), kw * 5.0, 1e-12);
    double r[9];
    ASSERT_EQ(Calc_Plate_Tri3_Bedding_Forces(&e, &bed, lift, 3, r, 3), 1);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(r[3 * c], -kw, 1e-12);
        EXPECT_NEAR(r[3 * c + 1], 0.0, 1e-12);
    }
}

TEST(PlateModel, MissingPointersAreRefused) {
    TRI3_ELEMENT e;
    LINE_ELEMENT l;
    double K[45] = {};
    EXPECT_EQ(Set_Plate_Tri3_Geometry(nullptr, K, 2), 0);
    EXPECT_EQ(Calc_Plate_Tri3_Stiffness(&e, nullptr, K), 0);
    EXPECT_EQ(Calc_Plate_Tri3_AreaLoad_Vector(&e, nullptr, 3, K), 0);
    EXPECT_EQ(Set_Plate_Line2_Geometry(&l, nullptr, 2), 0);
    EXPECT_EQ(Calc_Plate_Beam_Stiffness(&l, nullptr, K), 0);
    EXPECT_EQ(Init_Plate_Isotropic_Material(nullptr, 1, 0.3, 1), 0);
    EXPECT_EQ(Calc_Plate_LineLoad_Vector(&l, nullptr, 3, K), 0);
}

TEST(PlateModel, LineSpringPressureAndMomentsApart) {
    // Same line as above (L = 2 along (1, 1)/sqrt 2). The pressure writes column 0 of each end,
    // the moments columns 1-2; together they are the whole reaction.
    LINE_ELEMENT line;
    const double ends[4] = {1, 1, 1 + std::sqrt(2.0), 1 + std::sqrt(2.0)};
    Set_Plate_Line2_Geometry(&line, ends, 2);
    SPRING_DATA s;
    PLATE_LINE_SPRING ls;
    const double k3 = 3, pair[2] = {0, 4};
    Orient_Plate_Line_Spring(&line, &ls, &s, Init_Plate_Line_Spring(&s, &k3, pair, 0.0));
    // Uniform lift w = 1 plus a unit slope across the line: -k_w w = -3 at each end and
    // -(k2 beta) = (4c, -4c) as the moment pair.
    const double c = std::sqrt(0.5);
    const double u[6] = {1, -c, c, 1, -c, c};
    double pr[6], mo[6], all[6];
    for (int i = 0; i < 6; ++i) pr[i] = mo[i] = 77;
    EXPECT_EQ(Calc_Plate_Line_Spring_Pressure(&line, &ls, u, 3, pr, 3), 1);
    EXPECT_EQ(Calc_Plate_Line_Spring_Moments(&line, &ls, u, 3, mo, 3), 1);
    Calc_Plate_Line_Spring_Forces(&line, &ls, u, 3, all, 3);
    for (int r = 0; r < 2; ++r) {
        EXPECT_NEAR(pr[3 * r], -3.0, 1e-12) << r;
        EXPECT_EQ(pr[3 * r + 1], 77);
        EXPECT_EQ(pr[3 * r + 2], 77);
        EXPECT_NEAR(mo[3 * r + 1], 4 * c, 1e-12) << r;
        EXPECT_NEAR(mo[3 * r + 2], -4 * c, 1e-12) << r;
        EXPECT_EQ(mo[3 * r], 77);
        EXPECT_EQ(all[3 * r], pr[3 * r]);
        EXPECT_EQ(all[3 * r + 1], mo[3 * r + 1]);
        EXPECT_EQ(all[3 * r + 2], mo[3 * r + 2]);
    }
    EXPECT_EQ(Calc_Plate_Line_Spring_Pressure(&line, &ls, nullptr, 3, pr, 3), 0);
    EXPECT_EQ(Calc_Plate_Line_Spring_Moments(&line, nullptr, u, 3, mo, 3), 0);
}

TEST(PlateModel, QuadrilateralGaussPointFrames) {
    // Rectangle 4 x 2: the 2 x 2 Gauss points lie at (2 +- 2/sqrt 3, 1 +- 1/sqrt 3); the
    // Jacobian is the same at every point of a parallelogram.
    QUAD4_ELEMENT q;
    const double xy[8] = {0, 0, 4, 0, 4, 2, 0, 2};
    ASSERT_EQ(Set_Plate_Quad4_Geometry(&q, xy, 2), 1);
    QUAD4_POINT_DATA pts;
    ASSERT_EQ(Set_Plate_Quad4_Points(&q, &pts), 1);
    ASSERT_EQ(pts.points, 4);
    const double gx = 2 / std::sqrt(3.0), gy = 1 / std::sqrt(3.0);
    int seen[2][2] = {};
    for (int p = 0; p < 4; ++p) {
        const TRI3_FRAME& f = pts.frames[p];
        const double dx = f.x1 - 2, dy = f.y1 - 1;
        EXPECT_NEAR(std::fabs(dx), gx, 1e-12) << p;
        EXPECT_NEAR(std::fabs(dy), gy, 1e-12) << p;
        ++seen[dx > 0][dy > 0];
        EXPECT_GT(f.det, 0.0);
        EXPECT_NEAR(f.det, pts.frames[0].det, 1e-12);
        EXPECT_NEAR(f.J12, 0.0, 1e-12);
        EXPECT_NEAR(f.J21, 0.0, 1e-12);
        EXPECT_NEAR(f.J11 / f.J22, 2.0, 1e-12);  // 4 wide, 2 high
    }
    for (auto& row : seen)
        for (int n : row) EXPECT_EQ(n, 1);
    EXPECT_EQ(Set_Plate_Quad4_Points(&q, nullptr), 0);
}

TEST(PlateKernels, MassMatrixOfTheUnitTriangle) {
    // Unit triangle (0,0), (1,0), (0,1), area 1/2. The deflection form with Q_w = 1 is the
    // integral of w^2: a lift w = 1 gives 1/2, a tilt w = x gives the integral of x^2 = 1/12.
    // The rotation form with Q = I is the integral of the squared slope: 1/2 for the tilt.
    TRI3_ELEMENT e;
    const double xy[6] = {0, 0, 1, 0, 0, 1};
    ASSERT_EQ(Set_Plate_Tri3_Geometry(&e, xy, 2), 1);
    const GDESC* g = FE_Plate_GDESC(&e.data);
    ASSERT_EQ(g, e.data.desc->gdesc);
    auto energy = [&](const double* Q_w, const double* Q_beta, const double u[9]) {
        double blocks[54];
        for (double& b : blocks) b = 5;  // cleared first
        FE_Plate_Mass_Matrix(&e.data, Q_w, Q_beta, blocks);
        double packed[45];
        Dense_Unpack_Node_Blocks(blocks, g->dofs_per_node, g->block_offset, packed, 3);
        return Energy(packed, u, 9);
    };
    const double one = 1.0, I[4] = {1, 0, 0, 1};
    const double lift[9] = {1, 0, 0, 1, 0, 0, 1, 0, 0};
    const double tilt[9] = {0, 1, 0, 1, 1, 0, 0, 1, 0};  // w = x: (w, dw/dx, dw/dy) at the corners
    EXPECT_NEAR(energy(&one, nullptr, lift), 0.5, 1e-12);
    EXPECT_NEAR(energy(&one, nullptr, tilt), 1.0 / 12, 1e-12);
    EXPECT_NEAR(energy(nullptr, I, tilt), 0.5, 1e-12);
    EXPECT_NEAR(energy(nullptr, I, lift), 0.0, 1e-12);
    EXPECT_NEAR(energy(&one, I, tilt), 1.0 / 12 + 0.5, 1e-12);
    EXPECT_EQ(energy(nullptr, nullptr, tilt), 0.0);
}

TEST(PlateKernels, NodeValuesAreTheDeflectionAndRotationParts) {
    // Bedding of an area: -k w in column 0, -(Q beta) in columns 1-2 at every corner.
    TRI3_ELEMENT e;
    const double xy[6] = {0, 0, 1, 0, 0, 1};
    ASSERT_EQ(Set_Plate_Tri3_Geometry(&e, xy, 2), 1);
    const double k = 2, Q[4] = {3, 0, 0, 5};
    const double u[9] = {0.5, 0.1, -0.2, 0.5, 0.1, -0.2, 0.5, 0.1, -0.2};
    double out[9];
    FE_Plate_Node_Values(&e.data, &k, Q, u, 3, out, 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(out[3 * r], -1.0, 1e-12) << r;
        EXPECT_NEAR(out[3 * r + 1], -0.3, 1e-12) << r;
        EXPECT_NEAR(out[3 * r + 2], 1.0, 1e-12) << r;
    }
    const double w[9] = {0.1, 0.02, 0.03, -0.1, 0.01, 0.0, 0.2, -0.03, 0.02};
    double part[9];
    FE_Plate_Node_Values(&e.data, &k, Q, w, 3, out, 3);
    FE_Plate_Deflection_Node_Values(&e.data, &k, w, 3, part, 3);
    FE_Plate_Rotation_Node_Values(&e.data, Q, w, 3, part + 1, 3);
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(out[i], part[i]) << i;
    // Neither given: zeros.
    FE_Plate_Node_Values(&e.data, nullptr, nullptr, w, 3, out, 3);
    for (double v : out) EXPECT_EQ(v, 0.0);
}

// The spare kernels of the plate triangle on the unit triangle (0,0), (1,0), (0,1), where
// reference and real coordinates agree: the geometry functions are those of the linear triangle
// of area 1/2, so ∫ Ni Nj = 1/12 (i = j) and 1/24 (i != j), ∫ 1 = 1/2, and the basis (1, x, y)
// is (1, 0, 0), (1, 1, 0), (1, 0, 1) at the corners.
TEST(PlateKernels, SpareKernelsOfTheUnitTriangle) {
    TRI3_ELEMENT e;
    const double xy[6] = {0, 0, 1, 0, 0, 1};
    ASSERT_EQ(Set_Plate_Tri3_Geometry(&e, xy, 2), 1);
    // Mass blocks of the geometry functions, 2 x 2 with 3 on the diagonal.
    const double three = 3.0;
    double blocks[6 * 4];
    FE_Plate_Geometry_Mass_Blocks(&e.data, &three, blocks, 1, 2);
    EXPECT_NEAR(blocks[4 * Packed_Index(0, 0)], 3.0 / 12, 1e-15);
    EXPECT_NEAR(blocks[4 * Packed_Index(2, 1) + 3], 3.0 / 24, 1e-15);
    EXPECT_EQ(blocks[4 * Packed_Index(2, 1) + 1], 0.0);
    // Quadratic form: x = (1, 2, 3) at every corner, S = diag(1, 2, 3): 1/2 x 36.
    const double S[6] = {1, 0, 2, 0, 0, 3};
    const double x[9] = {1, 2, 3, 1, 2, 3, 1, 2, 3};
    double q = 0;
    FE_Plate_Quadratic_Form(&e.data, S, x, 3, &q);
    EXPECT_NEAR(q, 18.0, 1e-13);
    // Node basis: M times (1, x, y) at the corners.
    const double M[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
    double basis[9] = {};
    FE_Plate_Node_Basis(&e.data, M, 3, basis, 3, 3);
    const double expected[9] = {1, 4, 7, 3, 9, 15, 4, 10, 16};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(basis[i], expected[i], 1e-15) << i;
}

// The gradient load of the rotations against a quadratic deflection w, whose slopes beta_x =
// a1 + A x + C y / 2, beta_y = a2 + B y + C x / 2 the triangle reproduces: the work u . F of the
// element freedoms is -∫ (grad beta_x . g_x + grad beta_y . g_y) = -area (A g_xx + C/2 g_xy +
// C/2 g_yx + B g_yy), with the unit triangle's area 1/2 and one constant basis row
// g = (g_xx, g_xy, g_yx, g_yy). Each component takes its own gradient: with g_y = 0 the work of a
// field without beta_x gradient (A = C = 0) is zero.
TEST(PlateKernels, RotationGradientLoadOfBothComponents) {
    TRI3_ELEMENT e;
    const double xy[6] = {0, 0, 1, 0, 0, 1};
    ASSERT_EQ(Set_Plate_Tri3_Geometry(&e, xy, 2), 1);
    struct Case {
        Quadratic_Field w;
        double g[4];
    };
    const Case cases[] = {
        {{0.5, 0.02, -0.01, 3e-3, -2e-3, 1.5e-3}, {2, 4, -1, 3}},
        {{0.0, 0.0, 0.0, 1.0, 0.0, 0.0}, {1, 0, 0, 0}},
        {{0.0, 0.0, 0.0, 0.0, 1.0, 0.0}, {0, 0, 0, 5}},
        {{0.0, 0.0, 0.0, 0.0, 1.0, 0.0}, {7, 3, 0, 0}},
    };
    for (const Case& c : cases) {
        double u[9];
        for (int k = 0; k < 3; ++k) c.w.Freedoms(xy[2 * k], xy[2 * k + 1], u + 3 * k);
        double F[9];
        for (double& v : F) v = 9;  // set, not added
        FE_Plate_Rotation_Gradient_Load(&e.data, c.g, 4, F, 1);
        double work = 0;
        for (int i = 0; i < 9; ++i) work += u[i] * F[i];
        const double expected = -0.5 * (c.w.A * c.g[0] + c.w.C / 2 * c.g[1] + c.w.C / 2 * c.g[2] + c.w.B * c.g[3]);
        EXPECT_NEAR(work, expected, 1e-12) << c.g[0] << " " << c.g[3];
    }
}

// Node strains of a quadratic deflection w = a0 + a1 x + a2 y + (A x² + B y² + C x y) / 2: the
// rotations are the slopes, their gradients the curvatures w_xx = A, w_yy = B, 2 w_xy = C, which
// the discrete Kirchhoff triangle reproduces at every corner. With Q mapping the reference
// gradients (dbx/dx, dbx/dy, dby/dx, dby/dy) to (A, B, C) the rows hold (A, B, C) in columns 0-2
// and, the curvature being constant, no shear in columns 3-4 (terms: the identity Jacobian).
TEST(PlateKernels, NodeStrainsOfAConstantCurvature) {
    TRI3_ELEMENT e;
    const double xy[6] = {0, 0, 1, 0, 0, 1};
    ASSERT_EQ(Set_Plate_Tri3_Geometry(&e, xy, 2), 1);
    const Quadratic_Field f{0.5, 0.02, -0.01, 3e-3, -2e-3, 1.5e-3};
    double u[9];
    for (int c = 0; c < 3; ++c) f.Freedoms(xy[2 * c], xy[2 * c + 1], u + 3 * c);
    const double Q[12] = {1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0};  // 3 x 4, column by column
    const double terms[4] = {1, 0, 0, 1};
    double out[15];
    for (double& v : out) v = 9;
    FE_Plate_Node_Strains(&e.data, terms, Q, u, 3, out, 5);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(out[5 * c], f.A, 1e-15) << c;
        EXPECT_NEAR(out[5 * c + 1], f.B, 1e-15) << c;
        EXPECT_NEAR(out[5 * c + 2], f.C, 1e-15) << c;
        EXPECT_NEAR(out[5 * c + 3], 0.0, 1e-15) << c;
        EXPECT_NEAR(out[5 * c + 4], 0.0, 1e-15) << c;
    }
}

}  // namespace
