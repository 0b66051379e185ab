// Plane-stress model layer: every element kind as the solver sets it up and computes it,
// the patch test on a distorted mesh, springs, beams, line loads and the interface spring.
#include "fenetz/elements/fe_membrane_model.h"

#include <gtest/gtest.h>
#include <numbers>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fenetz/elements/fe_dense.h"

namespace {

double P(const double* K, int i, int j) { return K[Packed_Index(i, j)]; }

// Solves A x = b (dense, partial pivoting).
std::vector<double> Solve(std::vector<std::vector<double>> A, std::vector<double> b) {
    const size_t n = b.size();
    for (size_t c = 0; c < n; ++c) {
        size_t p = c;
        for (size_t r = c + 1; r < n; ++r)
            if (std::fabs(A[r][c]) > std::fabs(A[p][c])) p = r;
        std::swap(A[c], A[p]);
        std::swap(b[c], b[p]);
        for (size_t r = c + 1; r < n; ++r) {
            const double f = A[r][c] / A[c][c];
            for (size_t k = c; k < n; ++k) A[r][k] -= f * A[c][k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n);
    for (size_t i = n; i-- > 0;) {
        double s = b[i];
        for (size_t k = i + 1; k < n; ++k) s -= A[i][k] * x[k];
        x[i] = s / A[i][i];
    }
    return x;
}

TEST(Materials, IsotropicByHand) {
    MATERIAL_MATRIX m;
    // E = 210000 N/mm², nu = 0.3, t = 10 mm: d = E t / (1 - nu^2).
    EXPECT_EQ(Init_Membrane_Isotropic_Material(&m, 210000, 0.3, 10), FE_MATERIAL_ISOTROPIC);
    const double d = 210000.0 * 10 / 0.91;
    EXPECT_NEAR(m.D[0], d, 1e-6);
    EXPECT_NEAR(m.D[1], 0.3 * d, 1e-6);
    EXPECT_NEAR(m.D[2], d, 1e-6);
    EXPECT_EQ(m.D[3], 0.0);
    EXPECT_NEAR(m.D[5], d * 0.35, 1e-6);
}

TEST(Materials, OrthotropicWithEqualModuliIsIsotropic) {
    const double E = 30000, nu = 0.2, t = 12, G = E / (2 * (1 + nu));
    MATERIAL_MATRIX iso;
    Init_Membrane_Isotropic_Material(&iso, E, nu, t);
    for (double angle : {0.0, 0.3, std::numbers::pi / 4, 2.0, -1.1}) {
        MATERIAL_MATRIX o;
        EXPECT_EQ(Init_Membrane_Orthotropic_Material(&o, E, E, nu, G, angle, t), FE_MATERIAL_ORTHOTROPIC);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(o.D[i], iso.D[i], 1e-9 * iso.D[0]) << angle << " " << i;
    }
}

TEST(Materials, OrthotropicAxesTurnWithTheAngle) {
    // E1 = 4, E2 = 1, nu = 0.25: f = 1 - nu^2 E1/E2 = 0.75; in material axes D11 = E1/f, D22 = E2/f.
    MATERIAL_MATRIX a, b;
    Init_Membrane_Orthotropic_Material(&a, 4, 1, 0.25, 0.5, 0.0, 1.0);
    EXPECT_NEAR(a.D[0], 4 / 0.75, 1e-14);
    EXPECT_NEAR(a.D[1], 1 / 0.75, 1e-14);
    EXPECT_NEAR(a.D[2], 1 / 0.75, 1e-14);
    EXPECT_NEAR(a.D[5], 0.5, 1e-14);
    // First axis along y: the stiff direction becomes D22.
    Init_Membrane_Orthotropic_Material(&b, 4, 1, 0.25, 0.5, std::numbers::pi / 2, 1.0);
    EXPECT_NEAR(b.D[0], 1 / 0.75, 1e-13);
    EXPECT_NEAR(b.D[2], 4 / 0.75, 1e-13);
}

struct Triangle {
    TRI3_ELEMENT element;
    ELEMENT_MATERIAL material;
    double K[45];
    int ok;
};

Triangle Build(const double* xy, const MATERIAL_MATRIX& m, int kind = FE_MATERIAL_ISOTROPIC) {
    Triangle t{};
    EXPECT_EQ(Init_Membrane_Library(), 1);
    EXPECT_EQ(Set_Membrane_Tri3_Geometry(&t.element, xy, 2), 1);
    EXPECT_EQ(Set_Membrane_Tri3_Material(&t.element, &t.material, &m, kind), 1);
    t.ok = Calc_Membrane_Tri3_Stiffness(&t.element, &t.material, t.K);
    return t;
}

TEST(Triangle, StiffnessIsThePackedFreeFormulationMatrix) {
    MATERIAL_MATRIX m;
    Init_Membrane_Isotropic_Material(&m, 1.0, 0.25, 1.0);
    const double xy[6] = {0, 0, 1, 0, 0, 1};
    const Triangle t = Build(xy, m);
    EXPECT_EQ(t.ok, 1);
    EXPECT_EQ(std::string(Get_Membrane_Status()), std::string(10, ' '));
    const double diag[9] = {0.822222, 0.822222, 0.15, 0.533333, 0.288889, 0.122815, 0.288889, 0.533333, 0.122815};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(P(t.K, i, i), diag[i], 5e-7) << i;
}

TEST(Triangle, ClockwiseTriangleIsReportedNotAssembledSilently) {
    MATERIAL_MATRIX m;
    Init_Membrane_Isotropic_Material(&m, 1.0, 0.25, 1.0);
    const double cw[6] = {0, 0, 0, 1, 1, 0};
    const Triangle t = Build(cw, m);
    EXPECT_EQ(t.ok, 0);
    EXPECT_EQ(std::string(Get_Membrane_Status()), "SM3MHFF:Ne");
    for (double k : t.K) EXPECT_EQ(k, 0.0);
    const double flat[6] = {0, 0, 1, 1, 2, 2};
    const Triangle z = Build(flat, m);
    EXPECT_EQ(z.ok, 0);
    EXPECT_EQ(std::string(Get_Membrane_Status()), "SM3MHFF:Ze");
    // A missing argument is refused.
    EXPECT_EQ(Calc_Membrane_Tri3_Stiffness(nullptr, nullptr, nullptr), 0);
}

// The assembly's way to the stiffness (corners and material matrix alone) gives the element's
// matrix to the bit, and no forces for the three rigid motions, also on corners far from the
// origin as a plate's coordinates lie: translation in x and y, and the rotation theta = 1 with
// u_x = -(y - y0), u_y = x - x0.
TEST(Triangle, FrameStiffnessIsTheElementsAndFreeOfRigidMotionForces) {
    MATERIAL_MATRIX m;
    Init_Membrane_Orthotropic_Material(&m, 210000, 70000, 0.3, 50000, 0.4, 12);
    const double xy[6] = {1250.5, -310.25, 1262.0, -306.5, 1253.75, -297.0};
    const Triangle t = Build(xy, m, FE_MATERIAL_ORTHOTROPIC);
    ASSERT_EQ(t.ok, 1);
    TRI3_FRAME frame;
    Init_Tri3_Frame(&frame, xy, xy + 2, xy + 4);
    double K[45];
    ASSERT_EQ(Calc_Membrane_Tri3_Frame_Stiffness(&frame, &m, K), 1);
    for (int i = 0; i < 45; ++i) EXPECT_EQ(K[i], t.K[i]) << i;
    double scale = 0.0;
    for (int i = 0; i < 9; ++i) scale = std::max(scale, std::fabs(P(K, i, i)));
    const double x0 = xy[0], y0 = xy[1];
    for (int mode = 0; mode < 3; ++mode) {
        double u[9];
        for (int k = 0; k < 3; ++k) {
            const double dx = xy[2 * k] - x0, dy = xy[2 * k + 1] - y0;
            u[3 * k] = mode == 0 ? 1.0 : mode == 2 ? -dy : 0.0;
            u[3 * k + 1] = mode == 1 ? 1.0 : mode == 2 ? dx : 0.0;
            u[3 * k + 2] = mode == 2 ? 1.0 : 0.0;
        }
        for (int i = 0; i < 9; ++i) {
            double f = 0.0;
            for (int j = 0; j < 9; ++j) f += P(K, i, j) * u[j];
            EXPECT_NEAR(f, 0.0, 1e-9 * scale * 20.0) << "mode " << mode << " row " << i;
        }
    }
    EXPECT_EQ(Calc_Membrane_Tri3_Frame_Stiffness(nullptr, &m, K), 0);
}

// Patch test: four distorted triangles around an interior node. The boundary nodes get a
// linear displacement field with the rotation theta = (du_y/dx - du_x/dy)/2; solving for the
// interior node must reproduce the field, and every corner of every element must carry the
// same membrane forces D eps.
TEST(Triangle, PatchTestOnADistortedMesh) {
    MATERIAL_MATRIX m;
    Init_Membrane_Isotropic_Material(&m, 210000, 0.3, 8);
    const double nodes[5][2] = {{0, 0}, {10, -1}, {12, 9}, {-1, 8}, {4.0, 3.3}};
    const int tris[4][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
    const double a = 1e-3, b = 2e-3, c = 5e-4, d = -1e-3, e = 3e-4, f = -1.5e-3;
    auto exact = [&](double x, double y, double* v) {
        v[0] = a + b * x + c * y;
        v[1] = d + e * x + f * y;
        v[2] = (e - c) / 2;
    };
    std::vector<std::vector<double>> K(15, std::vector<double>(15, 0.0));
    std::vector<Triangle> elems;
    for (const auto& t : tris) {
        const double xy[6] = {nodes[t[0]][0], nodes[t[0]][1], nodes[t[1]][0],
                              nodes[t[1]][1], nodes[t[2]][0], nodes[t[2]][1]};
        elems.push_back(Build(xy, m));
        ASSERT_EQ(elems.back().ok, 1);
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j) K[3 * t[i / 3] + i % 3][3 * t[j / 3] + j % 3] += P(elems.back().K, i, j);
    }
    std::vector<double> u(15, 0.0);
    for (int n = 0; n < 4; ++n) exact(nodes[n][0], nodes[n][1], &u[3 * n]);
    std::vector<std::vector<double>> Kii(3, std::vector<double>(3));
    std::vector<double> rhs(3, 0.0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) Kii[i][j] = K[12 + i][12 + j];
        for (int j = 0; j < 12; ++j) rhs[i] -= K[12 + i][j] * u[j];
    }
    const std::vector<double> ui = Solve(Kii, rhs);
    double v[3];
    exact(nodes[4][0], nodes[4][1], v);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ui[i], v[i], 1e-12) << i;
    for (int i = 0; i < 3; ++i) u[12 + i] = ui[i];
    // Constant strain eps = (b, f, c + e); n = D eps.
    const double eps[3] = {b, f, c + e};
    const double n_expect[3] = {m.D[0] * eps[0] + m.D[1] * eps[1], m.D[1] * eps[0] + m.D[2] * eps[1], m.D[5] * eps[2]};
    for (size_t k = 0; k < elems.size(); ++k) {
        double ue[9], out[9];
        for (int i = 0; i < 9; ++i) ue[i] = u[3 * tris[k][i / 3] + i % 3];
        EXPECT_EQ(Calc_Membrane_Tri3_Stresses(&elems[k].element, &elems[k].material, ue, 3, out, 3), 0);
        for (int r = 0; r < 3; ++r)
            for (int q = 0; q < 3; ++q) EXPECT_NEAR(out[3 * r + q], n_expect[q], 1e-9 * std::fabs(n_expect[0])) << k;
    }
}

TEST(Triangle, AreaLoads) {
    MATERIAL_MATRIX m;
    Init_Membrane_Isotropic_Material(&m, 1, 0.3, 1);
    // Area 6: a constant p_x = 2 gives 2 * 6 / 3 = 4 at each corner, no rotation loads.
    const double xy[6] = {0, 0, 4, 0, 1, 3};
    Triangle t = Build(xy, m);
    const double p[9] = {2, 0, 0, 2, 0, 0, 2, 0, 0};
    double F[9];
    EXPECT_EQ(Calc_Membrane_Tri3_AreaLoad_Vector(&t.element, p, 3, F), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(F[3 * k], 4.0, 1e-14);
        EXPECT_NEAR(F[3 * k + 1], 0.0, 1e-14);
        EXPECT_NEAR(F[3 * k + 2], 0.0, 1e-14);
    }
    // Linear load p_y = 1 at corner 1 only: consistent shares A/6, A/12, A/12 = 1, 0.5, 0.5.
    const double q[9] = {0, 1, 0, 0, 0, 0, 0, 0, 0};
    Calc_Membrane_Tri3_AreaLoad_Vector(&t.element, q, 3, F);
    EXPECT_NEAR(F[1], 1.0, 1e-14);
    EXPECT_NEAR(F[4], 0.5, 1e-14);
    EXPECT_NEAR(F[7], 0.5, 1e-14);
    // A distributed moment m = 3 alone: 3 * 6 / 3 on each rotation.
    const double mm[9] = {0, 0, 3, 0, 0, 3, 0, 0, 3};
    Calc_Membrane_Tri3_AreaLoad_Vector_Full(&t.element, mm, 3, F);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(F[3 * k + 2], 6.0, 1e-13);
}

TEST(LineSpring, FlagsAtTheThresholds) {
    Set_Membrane_Rigidity_Thresholds(nullptr);
    SPRING_DATA s;
    const double rigid[2] = {1.0e8, 0}, elastic[2] = {0.99e8, 0}, none[2] = {0, 0};
    EXPECT_EQ(Init_Membrane_Line_Spring(&s, rigid, nullptr, 0), 0x11001);
    EXPECT_EQ(Init_Membrane_Line_Spring(&s, elastic, nullptr, 0), 0x1001);
    EXPECT_EQ(Init_Membrane_Line_Spring(&s, none, nullptr, 0), 0x1);
    const double kr = 5, kr_rigid = 1.0e7, kr_below = 0.999e7;
    EXPECT_EQ(Init_Membrane_Line_Spring(&s, none, &kr, 0), 0x2001);
    EXPECT_EQ(Init_Membrane_Line_Spring(&s, nullptr, &kr_rigid, 0), 0x22001);
    EXPECT_EQ(Init_Membrane_Line_Spring(&s, nullptr, &kr_below, 0), 0x2001);
    const double across_rigid[2] = {10, 2.0e8};
    EXPECT_EQ(Init_Membrane_Line_Spring(&s, across_rigid, nullptr, 0), 0x11001);
    double th[2];
    const double custom[2] = {50, 5};
    Set_Membrane_Rigidity_Thresholds(custom);
    Get_Membrane_Rigidity_Thresholds(th);
    EXPECT_EQ(th[0], 50);
    EXPECT_EQ(Init_Membrane_Line_Spring(&s, custom, &custom[1], 0), 0x33001);
    Set_Membrane_Rigidity_Thresholds(nullptr);
    Get_Membrane_Rigidity_Thresholds(th);
    EXPECT_EQ(th[0], 1.0e8);
    EXPECT_EQ(th[1], 1.0e7);
}

struct SpringLine {
    LINE_ELEMENT line;
    LINE_SPRING spring;
};

SpringLine Make_Spring(const double* xy, double along, double across, double krot) {
    SpringLine s{};
    Set_Membrane_Line2_Geometry(&s.line, xy, 2);
    SPRING_DATA d;
    const double k[2] = {along, across};
    const int flags = Init_Membrane_Line_Spring(&d, k, &krot, 0.0);
    Orient_Membrane_Line_Spring(&s.line, &s.spring, &d, flags);
    return s;
}

TEST(LineSpring, StiffnessTotalsAndOrientation) {
    // Segment of length 5 along (0.6, 0.8); k along 100, across 40 (per length).
    const double xy[4] = {1, 2, 4, 6};
    for (double along : {100.0, 2.0e8}) {
        SpringLine s = Make_Spring(xy, along, 40, 0);
        // Global matrix R diag(along, across) R^T with R the line's axes.
        EXPECT_NEAR(s.spring.k[0], along * 0.36 + 40 * 0.64, 1e-6 * along);
        EXPECT_NEAR(s.spring.k[1], (along - 40) * 0.48, 1e-6 * along);
        double K[21];
        EXPECT_EQ(Calc_Membrane_Line_Spring_Stiffness(&s.line, &s.spring, K), 1);
        // A rigid translation in x: the forces sum to L k11 in x and L k21 in y.
        const double ux[6] = {1, 0, 0, 1, 0, 0};
        double Fx = 0, Fy = 0;
        for (int i = 0; i < 6; ++i) {
            double f = 0;
            for (int j = 0; j < 6; ++j) f += P(K, i, j) * ux[j];
            if (i % 3 == 0) Fx += f;
            if (i % 3 == 1) Fy += f;
        }
        EXPECT_NEAR(Fx, 5 * s.spring.k[0], 1e-9 * along);
        EXPECT_NEAR(Fy, 5 * s.spring.k[1], 1e-9 * along);
    }
    // The rigid variant: L K2 / 3 on the diagonal, L K2 / 6 coupling, nothing on the rotations.
    SpringLine r = Make_Spring(xy, 2.0e8, 40, 0);
    double K[21];
    Calc_Membrane_Line_Spring_Stiffness(&r.line, &r.spring, K);
    EXPECT_NEAR(P(K, 0, 0), 5 * r.spring.k[0] / 3, 1e-6);
    EXPECT_NEAR(P(K, 3, 0), 5 * r.spring.k[0] / 6, 1e-6);
    EXPECT_EQ(P(K, 2, 2), 0.0);
    EXPECT_EQ(P(K, 2, 0), 0.0);
}

TEST(LineSpring, ForcesOfEqualEndDisplacements) {
    const double xy[4] = {0, 0, 3, 4};
    for (double along : {100.0, 2.0e8}) {
        SpringLine s = Make_Spring(xy, along, 40, 0);
        const double u[6] = {0.01, -0.02, 0, 0.01, -0.02, 0};
        double out[6];
        EXPECT_EQ(Calc_Membrane_Line_Spring_Forces(&s.line, &s.spring, u, 3, out, 3), 1);
        const double fx = -(s.spring.k[0] * 0.01 + s.spring.k[1] * -0.02);
        const double fy = -(s.spring.k[2] * 0.01 + s.spring.k[3] * -0.02);
        for (int r = 0; r < 2; ++r) {
            EXPECT_NEAR(out[3 * r], fx, 1e-9 * along);
            EXPECT_NEAR(out[3 * r + 1], fy, 1e-9 * along);
            EXPECT_EQ(out[3 * r + 2], 0.0);
        }
    }
}

TEST(LineSpring, RotationalForces) {
    const double xy[4] = {0, 0, 2, 0};
    const double u[6] = {0, 0, 1, 0, 0, 0};
    double out[6];
    SpringLine e = Make_Spring(xy, 0, 0, 30);
    EXPECT_EQ(e.spring.flags, 0x2001);
    Calc_Membrane_Line_Spring_Forces(&e.line, &e.spring, u, 3, out, 3);
    EXPECT_NEAR(out[2], -30, 1e-12);
    EXPECT_NEAR(out[5], 0, 1e-12);
    SpringLine r = Make_Spring(xy, 0, 0, 2.0e7);
    Calc_Membrane_Line_Spring_Forces(&r.line, &r.spring, u, 3, out, 3);
    EXPECT_NEAR(out[2], -7 * 2.0e7 / 12, 1e-4);
    EXPECT_NEAR(out[5], -5 * 2.0e7 / 12, 1e-4);
    EXPECT_EQ(out[0], 0.0);
    // Rigid rotational stiffness: L k / 2 on each rotation.
    double K[21];
    Calc_Membrane_Line_Spring_Stiffness(&r.line, &r.spring, K);
    EXPECT_NEAR(P(K, 2, 2), 2.0e7, 1e-6);
    EXPECT_NEAR(P(K, 5, 5), 2.0e7, 1e-6);
    EXPECT_EQ(P(K, 5, 2), 0.0);
}

// Euler-Bernoulli beam along x, L = 2, E I = 1, E A = 10 (textbook matrix):
// EA/L, 12EI/L^3 = 1.5, 6EI/L^2 = 1.5, 4EI/L = 2, 2EI/L = 1.
TEST(Beam, StiffnessIsTheBernoulliMatrix) {
    LINE_ELEMENT line;
    const double xy[4] = {0, 0, 2, 0};
    Set_Membrane_Line2_Geometry(&line, xy, 2);
    double section[2];
    const int flags = Init_Membrane_Beam_Section(section, 1.0, 10.0, 1.0);
    EXPECT_EQ(flags, 0x3001);
    BEAM_DATA beam;
    Set_Membrane_Beam(&line, &beam, section, flags);
    double K[21];
    EXPECT_EQ(Calc_Membrane_Beam_Stiffness(&line, &beam, K), 1);
    const double expect[6][6] = {{5, 0, 0, -5, 0, 0}, {0, 1.5, 1.5, 0, -1.5, 1.5},   {0, 1.5, 2, 0, -1.5, 1},
                                 {-5, 0, 0, 5, 0, 0}, {0, -1.5, -1.5, 0, 1.5, -1.5}, {0, 1.5, 1, 0, -1.5, 2}};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j <= i; ++j) EXPECT_NEAR(P(K, i, j), expect[i][j], 1e-12) << i << "," << j;
}

TEST(Beam, RotatedBeamIsTheTurnedMatrix) {
    const double a = 0.6;
    const double c = std::cos(a), s = std::sin(a), L = 3;
    LINE_ELEMENT line;
    const double xy[4] = {1, 1, 1 + L * c, 1 + L * s};
    Set_Membrane_Line2_Geometry(&line, xy, 2);
    double section[2];
    const int flags = Init_Membrane_Beam_Section(section, 2.0, 5.0, 0.7);
    BEAM_DATA beam;
    Set_Membrane_Beam(&line, &beam, section, flags);
    double K[21];
    Calc_Membrane_Beam_Stiffness(&line, &beam, K);
    const double EA = 10, EI = 1.4;
    const double kl[6][6] = {
        {EA / L, 0, 0, -EA / L, 0, 0},
        {0, 12 * EI / (L * L * L), 6 * EI / (L * L), 0, -12 * EI / (L * L * L), 6 * EI / (L * L)},
        {0, 6 * EI / (L * L), 4 * EI / L, 0, -6 * EI / (L * L), 2 * EI / L},
        {-EA / L, 0, 0, EA / L, 0, 0},
        {0, -12 * EI / (L * L * L), -6 * EI / (L * L), 0, 12 * EI / (L * L * L), -6 * EI / (L * L)},
        {0, 6 * EI / (L * L), 2 * EI / L, 0, -6 * EI / (L * L), 4 * EI / L}};
    // T: global -> local per node (cx, cy; -cy, cx; 1).
    double T[6][6] = {};
    for (int n = 0; n < 2; ++n) {
        T[3 * n][3 * n] = c;
        T[3 * n][3 * n + 1] = s;
        T[3 * n + 1][3 * n] = -s;
        T[3 * n + 1][3 * n + 1] = c;
        T[3 * n + 2][3 * n + 2] = 1;
    }
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j <= i; ++j) {
            double v = 0;
            for (int p = 0; p < 6; ++p)
                for (int q = 0; q < 6; ++q) v += T[p][i] * kl[p][q] * T[q][j];
            EXPECT_NEAR(P(K, i, j), v, 1e-12) << i << "," << j;
        }
}

TEST(Beam, NoAreaMeansBendingOnly) {
    LINE_ELEMENT line;
    const double xy[4] = {0, 0, 2, 0};
    Set_Membrane_Line2_Geometry(&line, xy, 2);
    double section[2];
    const int flags = Init_Membrane_Beam_Section(section, 1.0, 0.0, 1.0);
    EXPECT_EQ(flags & 0x1000, 0);
    BEAM_DATA beam;
    Set_Membrane_Beam(&line, &beam, section, flags);
    double K[21];
    Calc_Membrane_Beam_Stiffness(&line, &beam, K);
    EXPECT_EQ(P(K, 0, 0), 0.0);
    EXPECT_EQ(P(K, 3, 0), 0.0);
    EXPECT_NEAR(P(K, 2, 2), 2.0, 1e-12);
}

TEST(Beam, EndForces) {
    LINE_ELEMENT line;
    const double xy[4] = {0, 0, 2, 0};
    Set_Membrane_Line2_Geometry(&line, xy, 2);
    double section[2];
    const int flags = Init_Membrane_Beam_Section(section, 1.0, 10.0, 1.0);
    BEAM_DATA beam;
    Set_Membrane_Beam(&line, &beam, section, flags);
    double out[6];
    // Stretch 0.1: N = EA/L * 0.1 = 0.5 at both ends, no moment, no shear.
    const double stretch[6] = {0, 0, 0, 0.1, 0, 0};
    Calc_Membrane_Beam_Forces(&line, &beam, stretch, 3, out, 3);
    EXPECT_NEAR(out[0], 0.5, 1e-14);
    EXPECT_NEAR(out[3], 0.5, 1e-14);
    EXPECT_NEAR(out[1], 0.0, 1e-14);
    EXPECT_NEAR(out[2], 0.0, 1e-14);
    // Constant curvature 0.5 (u_y = x^2/4): M = EI kappa = 0.5 at both ends, no shear.
    const double bend[6] = {0, 0, 0, 0, 1, 1};
    Calc_Membrane_Beam_Forces(&line, &beam, bend, 3, out, 3);
    EXPECT_NEAR(out[2], 0.5, 1e-14);
    EXPECT_NEAR(out[5], 0.5, 1e-14);
    EXPECT_NEAR(out[1], 0.0, 1e-14);
    EXPECT_NEAR(out[4], 0.0, 1e-14);
    // theta1 = 1: M1 = -2, M2 = 1, shear dM/L = 1.5 = 6EI/L^2 subtracted from y at both ends.
    const double tip[6] = {0, 0, 1, 0, 0, 0};
    Calc_Membrane_Beam_Forces(&line, &beam, tip, 3, out, 3);
    EXPECT_NEAR(out[2], -2.0, 1e-14);
    EXPECT_NEAR(out[5], 1.0, 1e-14);
    EXPECT_NEAR(out[1], -1.5, 1e-14);
    EXPECT_NEAR(out[4], -1.5, 1e-14);
    EXPECT_NEAR(out[0], 0.0, 1e-14);
}

TEST(LineLoad, FreeFormulationEdgeLoad) {
    LINE_ELEMENT line;
    const double xy[4] = {0, 0, 0, 4};  // along y, L = 4
    Set_Membrane_Line2_Geometry(&line, xy, 2);
    // Uniform q_x = 2 (across the line, pointing -n): forces q L / 2 = 4, moments -+ q_n L^2 / 8.
    const double q[6] = {2, 0, 0, 2, 0, 0};
    double F[6];
    EXPECT_EQ(Calc_Membrane_LineLoad_Vector(&line, q, 3, F), 0);
    EXPECT_NEAR(F[0], 4, 1e-14);
    EXPECT_NEAR(F[3], 4, 1e-14);
    EXPECT_NEAR(F[1], 0, 1e-14);
    // q_n = cx q_y - cy q_x = -2: M1 = h d L Fn1 = 2 * 0.25 * 4 * -2 = -4, M2 = +4.
    EXPECT_NEAR(F[2], -4, 1e-13);
    EXPECT_NEAR(F[5], 4, 1e-13);
    double Fx[6];
    const double qx[2] = {2, 2};
    Calc_Membrane_LineLoad_Vector_X(&line, qx, 1, Fx);
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(Fx[i], F[i]);
    LINE_ELEMENT zero;
    const double pt[4] = {1, 1, 1, 1};
    Set_Membrane_Line2_Geometry(&zero, pt, 2);
    EXPECT_EQ(Calc_Membrane_LineLoad_Vector(&zero, q, 3, F), 1);
    EXPECT_EQ(std::string(Get_Membrane_Status()), "SM3LL:Zero");
    for (double f : F) EXPECT_EQ(f, 0.0);
}

TEST(Interface, TwelveByTwelveMatrixAndForces) {
    const double xy[4] = {0, 0, 3, 0};
    SpringLine z = Make_Spring(xy, 0, 0, 0);
    double K[78];
    EXPECT_EQ(Calc_Membrane_Interface_Stiffness(&z.line, &z.spring, K), 1);
    for (double k : K) EXPECT_EQ(k, 0.0);
    SpringLine s = Make_Spring(xy, 100, 40, 7);
    Calc_Membrane_Interface_Stiffness(&s.line, &s.spring, K);
    EXPECT_NE(P(K, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(P(K, 0, 6), -P(K, 0, 0));
    EXPECT_DOUBLE_EQ(P(K, 6, 6), P(K, 0, 0));
    EXPECT_DOUBLE_EQ(P(K, 11, 11), P(K, 5, 5));
    EXPECT_DOUBLE_EQ(P(K, 10, 3), -P(K, 4, 3));
    // Tied nodes moving together give no force.
    const double same[12] = {0.1, 0.2, 0.01, 0.1, 0.2, 0.01, 0.1, 0.2, 0.01, 0.1, 0.2, 0.01};
    double out[6];
    Calc_Membrane_Interface_Forces(&s.line, &s.spring, same, 3, out, 3);
    for (double o : out) EXPECT_NEAR(o, 0.0, 1e-14);
    // Line nodes shifted by 0.01 in x against their twins: -K d at both ends.
    const double shift[12] = {0, 0, 0, 0, 0, 0, 0.01, 0, 0, 0.01, 0, 0};
    Calc_Membrane_Interface_Forces(&s.line, &s.spring, shift, 3, out, 3);
    EXPECT_NEAR(out[0], -1.0, 1e-12);
    EXPECT_NEAR(out[3], -1.0, 1e-12);
    EXPECT_NEAR(out[1], 0.0, 1e-12);
}

TEST(Bedding, AreaSpringOfATriangle) {
    MATERIAL_MATRIX m;
    Init_Membrane_Isotropic_Material(&m, 1, 0.3, 1);
    const double xy[6] = {0, 0, 4, 0, 1, 3};  // area 6
    Triangle t = Build(xy, m);
    SPRING_DATA sd;
    const double k[3] = {2, 2, 0};
    const double kr = 1;
    const int flags = Init_Membrane_Area_Spring(&sd, k, &kr, 0.0);
    EXPECT_EQ(flags, 0x3001);
    LINE_SPRING ls;
    Set_Membrane_Area_Spring(&ls, &sd, flags);
    double K[45];
    Calc_Membrane_Tri3_Bedding_Stiffness(&t.element, &ls, K);
    // Consistent mass of the linear triangle: k A / 6 on the diagonal, k A / 12 off it.
    EXPECT_NEAR(P(K, 0, 0), 2 * 6 / 6.0, 1e-13);
    EXPECT_NEAR(P(K, 3, 0), 2 * 6 / 12.0, 1e-13);
    EXPECT_NEAR(P(K, 2, 2), 1 * 6 / 6.0, 1e-13);
    EXPECT_NEAR(P(K, 1, 0), 0.0, 1e-13);
    const double u[9] = {0.5, 0, 0.1, 0.5, 0, 0.1, 0.5, 0, 0.1};
    double out[9];
    Calc_Membrane_Tri3_Bedding_Forces(&t.element, &ls, u, 3, out, 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(out[3 * r], -1.0, 1e-14);
        EXPECT_NEAR(out[3 * r + 2], -0.1, 1e-14);
    }
}

// Crack states leave one modulus far below the other: E2 = 0.04 E makes 1 - nu^2 E1/E2 exactly 0
// for nu = 0.2, E2 = 0.008 E negative. The matrix must stay positive definite.
TEST(Materials, StronglyCrackedDirectionStaysPositiveDefinite) {
    const double E = 30000, nu = 0.2;
    for (double e2 : {0.2, 0.04, 0.008, 0.0001}) {
        MATERIAL_MATRIX m;
        const double G = (E + e2 * E) / (4 * (1 + nu));
        EXPECT_EQ(Init_Membrane_Orthotropic_Material(&m, E, e2 * E, nu, G, 0.4, 10), FE_MATERIAL_ORTHOTROPIC);
        // Positive definite: leading minors of the rotated matrix.
        const double a = m.D[0], b = m.D[1], c = m.D[2], d = m.D[3], e = m.D[4], f = m.D[5];
        EXPECT_GT(a, 0) << e2;
        EXPECT_GT(a * c - b * b, 0) << e2;
        EXPECT_GT(a * (c * f - e * e) - b * (b * f - e * d) + d * (b * e - c * d), 0) << e2;
        for (double v : m.D) EXPECT_TRUE(std::isfinite(v));
    }
    // With E1 below E2 the first-axis reading stays as given.
    MATERIAL_MATRIX s;
    Init_Membrane_Orthotropic_Material(&s, 0.2 * E, E, nu, 1000, 0.0, 1);
    const double f = 1 - nu * nu * 0.2;
    EXPECT_NEAR(s.D[0], 0.2 * E / f, 1e-9);
    EXPECT_NEAR(s.D[1], nu * 0.2 * E / f, 1e-9);
    MATERIAL_MATRIX bad;
    EXPECT_EQ(Init_Membrane_Isotropic_Material(&bad, 1, 1.0, 1), 0);
    for (double v : bad.D) EXPECT_EQ(v, 0.0);
}

TEST(Triangle, PatchAndStripLoads) {
    MATERIAL_MATRIX m;
    Init_Membrane_Isotropic_Material(&m, 1, 0.3, 1);
    const double xy[6] = {0, 0, 4, 0, 1, 3};
    Triangle t = Build(xy, m);
    // A patch that is the whole triangle gives the area load.
    const double whole[6] = {0, 0, 1, 0, 0, 1};
    const double loads[9] = {2, 1, 0.5, 3, -1, 0.5, 1, 0, 0.5};
    double Fp[9], Fa[9];
    EXPECT_EQ(Calc_Membrane_Tri3_PatchLoad_Vector(&t.element, whole, loads, 3, Fp), 1);
    Calc_Membrane_Tri3_AreaLoad_Vector_Full(&t.element, loads, 3, Fa);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(Fp[i], Fa[i], 1e-13) << i;
    // A uniform strip q_x = 2 along the first edge (length 4): 4 to each of its two corners.
    const double edge[4] = {0, 0, 1, 0};
    const double q[6] = {2, 0, 0, 2, 0, 0};
    double Fs[9];
    EXPECT_EQ(Calc_Membrane_Tri3_StripLoad_Vector(&t.element, edge, q, 3, Fs), 1);
    EXPECT_NEAR(Fs[0], 4, 1e-13);
    EXPECT_NEAR(Fs[3], 4, 1e-13);
    EXPECT_NEAR(Fs[6], 0, 1e-13);
    EXPECT_NEAR(Fs[1], 0, 1e-13);
    // A point force at the centroid: a third to each corner.
    const double c[2] = {1.0 / 3, 1.0 / 3};
    const double pf[3] = {3, 6, 0};
    double Fc[9];
    Calc_Membrane_Tri3_PointLoad_Vector(&t.element, c, pf, Fc);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(Fc[3 * k], 1, 1e-14);
        EXPECT_NEAR(Fc[3 * k + 1], 2, 1e-14);
    }
}

TEST(Quadrilateral, RigidMotionsAndConstantStrain) {
    MATERIAL_MATRIX m;
    Init_Membrane_Isotropic_Material(&m, 1000, 0.25, 2);
    QUAD4_ELEMENT q;
    const double xy[8] = {0, 0, 2, 0, 2, 1, 0, 1};
    ASSERT_EQ(Set_Membrane_Quad4_Geometry(&q, xy, 2), 1);
    EXPECT_EQ(Membrane_Quad4_Point_Count(&q), 9);
    QUAD4_POINT_DATA pts;
    Set_Membrane_Quad4_Points(&q, &pts);
    for (int p = 0; p < 9; ++p) EXPECT_NEAR(pts.frames[p].det, 2.0, 1e-14);
    QUAD4_MATERIAL mat;
    Set_Membrane_Quad4_Material(&q, &mat, &m, FE_MATERIAL_ISOTROPIC);
    double K[78];
    ASSERT_EQ(Calc_Membrane_Quad4_Stiffness(&q, &mat, K), 1);
    auto energy = [&](const double* u) {
        double e = 0;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) e += u[i] * P(K, i, j) * u[j];
        return e;
    };
    double rot[12], tx[12], ex[12];
    for (int n = 0; n < 4; ++n) {
        const double x = xy[2 * n], y = xy[2 * n + 1];
        const double r[3] = {-y, x, 1}, t[3] = {1, 0, 0}, e[3] = {x, 0, 0};
        for (int c = 0; c < 3; ++c) {
            rot[3 * n + c] = r[c];
            tx[3 * n + c] = t[c];
            ex[3 * n + c] = e[c];
        }
    }
    EXPECT_NEAR(energy(tx), 0.0, 1e-9);
    EXPECT_NEAR(energy(rot), 0.0, 1e-9);
    // u_x = x: eps_xx = 1, u^T K u = D11 * area.
    EXPECT_NEAR(energy(ex), m.D[0] * 2.0, 1e-9 * m.D[0]);
}
TEST(LineLoad, TwoComponentEdgeLoad) {
    // Along y, L = 4, uniform q = (2, 1) per length: forces q L / 2 = (4, 2) at each end; only
    // the normal part q_n = cx q_y - cy q_x = -2 makes the end moments -+ 4 (as above), the
    // tangential q_y adds none.
    LINE_ELEMENT line;
    const double xy[4] = {0, 0, 0, 4};
    Set_Membrane_Line2_Geometry(&line, xy, 2);
    const double qxy[4] = {2, 1, 2, 1};
    double F[6];
    EXPECT_EQ(Calc_Membrane_LineLoad_Vector_XY(&line, qxy, 2, F), 0);
    const double hand[6] = {4, 2, -4, 4, 2, 4};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(F[i], hand[i], 1e-13) << i;
    // The same as the three-component load with m = 0, ends any stride apart.
    const double q[8] = {2, 1, 0, 99, 2, 1, 0, 99};
    double G[6];
    Calc_Membrane_LineLoad_Vector(&line, q, 4, G);
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(F[i], G[i]) << i;
    const double spaced[6] = {2, 1, 77, 2, 1, 77};
    Calc_Membrane_LineLoad_Vector_XY(&line, spaced, 3, G);
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(F[i], G[i]) << i;
    EXPECT_EQ(Calc_Membrane_LineLoad_Vector_XY(&line, nullptr, 2, G), 0);
}

TEST(Triangle, AreaMomentAlone) {
    MATERIAL_MATRIX m;
    Init_Membrane_Isotropic_Material(&m, 1, 0.3, 1);
    const double xy[6] = {0, 0, 4, 0, 1, 3};  // area 6
    Triangle t = Build(xy, m);
    struct Case {
        double m[3];    // at the corners
        double rot[3];  // hand: uniform m A / 3; linear (1 at corner 1) A/6, A/12, A/12
    };
    const Case cases[] = {{{3, 3, 3}, {6, 6, 6}}, {{1, 0, 0}, {1, 0.5, 0.5}}, {{0, 0, 2}, {1, 1, 2}}};
    for (const Case& c : cases) {
        const double corner[6] = {c.m[0], 9, c.m[1], 9, c.m[2], 9};  // stride 2, gaps ignored
        double F[9] = {};
        EXPECT_EQ(Calc_Membrane_Tri3_AreaMoment_Vector(&t.element, corner, 2, F), 1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(F[3 * k + 2], c.rot[k], 1e-13) << c.m[0] << c.m[1] << c.m[2] << " corner " << k;
            EXPECT_EQ(F[3 * k], 0.0);
            EXPECT_EQ(F[3 * k + 1], 0.0);
        }
    }
    double F[9];
    EXPECT_EQ(Calc_Membrane_Tri3_AreaMoment_Vector(&t.element, nullptr, 1, F), 0);
}

TEST(LineSpring, TranslationalAndRotationalHalves) {
    // Each half writes only its own freedoms; together they are the whole reaction.
    // Elastic spring along (0.6, 0.8), L = 5, k along 100, across 40, k_rot 30: equal end
    // shifts give -k u at both ends, equal end turns -k_rot theta (the elastic edge field also
    // bends with the turns, so shifts and turns are checked one at a time). The rigid spring
    // uses the (7 u1 + 5 u2)/12, (5 u1 + 7 u2)/12 shares, the same for equal ends.
    const double xy[4] = {0, 0, 3, 4};
    const double shift[6] = {0.01, -0.02, 0, 0.01, -0.02, 0};
    const double turn[6] = {0, 0, 0.005, 0, 0, 0.005};
    const double both[6] = {0.01, -0.02, 0.005, 0.02, 0.01, -0.003};
    for (double along : {100.0, 2.0e8}) {
        SpringLine s = Make_Spring(xy, along, 40, 30);
        double tr[6], rot[6], all[6];
        for (int i = 0; i < 6; ++i) tr[i] = rot[i] = 77;
        EXPECT_EQ(Calc_Membrane_Line_Spring_Trans_Forces(&s.line, &s.spring, shift, 3, tr, 3), 1);
        EXPECT_EQ(Calc_Membrane_Line_Spring_Rot_Forces(&s.line, &s.spring, turn, 3, rot, 3), 1);
        const double fx = -(s.spring.k[0] * 0.01 + s.spring.k[1] * -0.02);
        const double fy = -(s.spring.k[2] * 0.01 + s.spring.k[3] * -0.02);
        for (int r = 0; r < 2; ++r) {
            EXPECT_NEAR(tr[3 * r], fx, 1e-9 * along);
            EXPECT_NEAR(tr[3 * r + 1], fy, 1e-9 * along);
            EXPECT_EQ(tr[3 * r + 2], 77);  // left alone
            EXPECT_NEAR(rot[3 * r + 2], -30 * 0.005, 1e-12);
            EXPECT_EQ(rot[3 * r], 77);
            EXPECT_EQ(rot[3 * r + 1], 77);
        }
        Calc_Membrane_Line_Spring_Trans_Forces(&s.line, &s.spring, both, 3, tr, 3);
        Calc_Membrane_Line_Spring_Rot_Forces(&s.line, &s.spring, both, 3, rot, 3);
        Calc_Membrane_Line_Spring_Forces(&s.line, &s.spring, both, 3, all, 3);
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(all[3 * r], tr[3 * r]);
            EXPECT_EQ(all[3 * r + 1], tr[3 * r + 1]);
            EXPECT_EQ(all[3 * r + 2], rot[3 * r + 2]);
        }
    }
    const double u[6] = {0.01, -0.02, 0.005, 0.01, -0.02, 0.005};
    // Rigid rotation spring, node 1 turned alone: -k (7/12) and -k (5/12).
    SpringLine r = Make_Spring(xy, 0, 0, 2.0e7);
    const double t1[6] = {0, 0, 1, 0, 0, 0};
    double out[6] = {};
    Calc_Membrane_Line_Spring_Rot_Forces(&r.line, &r.spring, t1, 3, out, 3);
    EXPECT_NEAR(out[2], -7 * 2.0e7 / 12, 1e-4);
    EXPECT_NEAR(out[5], -5 * 2.0e7 / 12, 1e-4);
    // No translational stiffness: zero translational reactions.
    Calc_Membrane_Line_Spring_Trans_Forces(&r.line, &r.spring, u, 3, out, 3);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[4], 0.0);
}

TEST(Interface, TranslationalAndRotationalHalves) {
    // Along x, L = 3, k along 100, across 40, k_rot 7: twins shifted by (0.01, 0.02) against
    // the line nodes give -(100 * 0.01, 40 * 0.02) at both ends, twins turned by 0.01 give
    // -7 * 0.01 (the relative motion, twins minus line nodes, so a rigid motion of all four is
    // free). Shifts and turns one at a time, as the elastic edge field bends with the turns.
    const double xy[4] = {0, 0, 3, 0};
    SpringLine s = Make_Spring(xy, 100, 40, 7);
    const double base[3] = {0.3, -0.1, 0.002};
    auto motion = [&](const double rel[3], double u[12]) {
        for (int n = 0; n < 4; ++n)
            for (int c = 0; c < 3; ++c) u[3 * n + c] = base[c] + (n >= 2 ? rel[c] : 0.0);
    };
    const double shift_rel[3] = {0.01, 0.02, 0}, turn_rel[3] = {0, 0, 0.01};
    double shift[12], turn[12];
    motion(shift_rel, shift);
    motion(turn_rel, turn);
    double tr[6], rot[6];
    for (int i = 0; i < 6; ++i) tr[i] = rot[i] = 77;
    EXPECT_EQ(Calc_Membrane_Interface_Trans_Forces(&s.line, &s.spring, shift, 3, tr, 3), 1);
    EXPECT_EQ(Calc_Membrane_Interface_Rot_Forces(&s.line, &s.spring, turn, 3, rot, 3), 1);
    for (int r = 0; r < 2; ++r) {
        EXPECT_NEAR(tr[3 * r], -1.0, 1e-12);
        EXPECT_NEAR(tr[3 * r + 1], -0.8, 1e-12);
        EXPECT_EQ(tr[3 * r + 2], 77);
        EXPECT_NEAR(rot[3 * r + 2], -0.07, 1e-12);
        EXPECT_EQ(rot[3 * r], 77);
    }
    // Both halves together are the whole reaction.
    double u[12], all[6];
    const double rel[3] = {0.01, 0.02, 0.01};
    motion(rel, u);
    Calc_Membrane_Interface_Trans_Forces(&s.line, &s.spring, u, 3, tr, 3);
    Calc_Membrane_Interface_Rot_Forces(&s.line, &s.spring, u, 3, rot, 3);
    Calc_Membrane_Interface_Forces(&s.line, &s.spring, u, 3, all, 3);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(all[3 * r], tr[3 * r]);
        EXPECT_EQ(all[3 * r + 1], tr[3 * r + 1]);
        EXPECT_EQ(all[3 * r + 2], rot[3 * r + 2]);
    }
    // All four moving together: nothing.
    double same[12];
    for (int n = 0; n < 4; ++n)
        for (int c = 0; c < 3; ++c) same[3 * n + c] = base[c];
    Calc_Membrane_Interface_Trans_Forces(&s.line, &s.spring, same, 3, tr, 3);
    Calc_Membrane_Interface_Rot_Forces(&s.line, &s.spring, same, 3, rot, 3);
    for (int r = 0; r < 2; ++r) {
        EXPECT_NEAR(tr[3 * r], 0.0, 1e-14);
        EXPECT_NEAR(tr[3 * r + 1], 0.0, 1e-14);
        EXPECT_NEAR(rot[3 * r + 2], 0.0, 1e-14);
    }
    EXPECT_EQ(Calc_Membrane_Interface_Rot_Forces(&s.line, nullptr, same, 3, rot, 3), 0);
}

TEST(Bedding, TranslationalAndRotationalHalves) {
    MATERIAL_MATRIX m;
    Init_Membrane_Isotropic_Material(&m, 1, 0.3, 1);
    const double xy[6] = {0, 0, 4, 0, 1, 3};
    Triangle t = Build(xy, m);
    SPRING_DATA sd;
    const double k[3] = {2, 3, 0};  // k11, k22, k12
    const double kr = 4;
    const int flags = Init_Membrane_Area_Spring(&sd, k, &kr, 0.0);
    LINE_SPRING ls;
    Set_Membrane_Area_Spring(&ls, &sd, flags);
    // Uniform (0.5, -0.2) and theta 0.1 at every corner: -(2 * 0.5, 3 * -0.2) = (-1, 0.6), -0.4.
    const double u[9] = {0.5, -0.2, 0.1, 0.5, -0.2, 0.1, 0.5, -0.2, 0.1};
    double tr[9], rot[9], all[9];
    for (int i = 0; i < 9; ++i) tr[i] = rot[i] = 77;
    EXPECT_EQ(Calc_Membrane_Tri3_Bedding_Trans_Forces(&t.element, &ls, u, 3, tr, 3), 1);
    EXPECT_EQ(Calc_Membrane_Tri3_Bedding_Rot_Forces(&t.element, &ls, u, 3, rot, 3), 1);
    Calc_Membrane_Tri3_Bedding_Forces(&t.element, &ls, u, 3, all, 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(tr[3 * r], -1.0, 1e-14);
        EXPECT_NEAR(tr[3 * r + 1], 0.6, 1e-14);
        EXPECT_EQ(tr[3 * r + 2], 77);
        EXPECT_NEAR(rot[3 * r + 2], -0.4, 1e-14);
        EXPECT_EQ(rot[3 * r], 77);
        EXPECT_EQ(rot[3 * r + 1], 77);
        EXPECT_EQ(all[3 * r], tr[3 * r]);
        EXPECT_EQ(all[3 * r + 2], rot[3 * r + 2]);
    }
    EXPECT_EQ(Calc_Membrane_Tri3_Bedding_Trans_Forces(nullptr, &ls, u, 3, tr, 3), 0);
}

}  // namespace
