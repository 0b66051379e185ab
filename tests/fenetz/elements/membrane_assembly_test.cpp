// The plane-stress layer used as the solver uses it: a plate strip in uniform tension built
// from triangles, a line support, a line load and a beam, assembled, solved and recovered.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "fenetz/elements/fe_dense.h"
#include "fenetz/elements/fe_membrane_model.h"

namespace {

struct System {
    int n;
    std::vector<std::vector<double>> K;
    std::vector<double> F;
    explicit System(int nodes)
        : n(3 * nodes),
          K(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n))),
          F(static_cast<size_t>(n)) {}
    // Adds a packed element matrix over the given nodes.
    void Add(const double* packed, const std::vector<int>& nodes) {
        const int d = 3 * static_cast<int>(nodes.size());
        for (int i = 0; i < d; ++i)
            for (int j = 0; j < d; ++j)
                K[static_cast<size_t>(3 * nodes[static_cast<size_t>(i / 3)] + i % 3)]
                 [static_cast<size_t>(3 * nodes[static_cast<size_t>(j / 3)] + j % 3)] += packed[Packed_Index(i, j)];
    }
    void Add_Load(const double* f, const std::vector<int>& nodes) {
        for (size_t k = 0; k < nodes.size(); ++k)
            for (int c = 0; c < 3; ++c) F[static_cast<size_t>(3 * nodes[k] + c)] += f[3 * k + static_cast<size_t>(c)];
    }
    std::vector<double> Solve() const {
        auto A = K;
        auto b = F;
        const size_t m = b.size();
        for (size_t c = 0; c < m; ++c) {
            size_t p = c;
            for (size_t r = c + 1; r < m; ++r)
                if (std::fabs(A[r][c]) > std::fabs(A[p][c])) p = r;
            std::swap(A[c], A[p]);
            std::swap(b[c], b[p]);
            for (size_t r = c + 1; r < m; ++r) {
                const double f = A[r][c] / A[c][c];
                for (size_t k = c; k < m; ++k) A[r][k] -= f * A[c][k];
                b[r] -= f * b[c];
            }
        }
        std::vector<double> x(m);
        for (size_t i = m; i-- > 0;) {
            double s = b[i];
            for (size_t k = i + 1; k < m; ++k) s -= A[i][k] * x[k];
            x[i] = s / A[i][i];
        }
        return x;
    }
};

// Square plate 0..10 x 0..10, t = 1, E = 210000 N/mm², nu = 0; left edge on a rigid line
// support, right edge loaded with q_x = 10 N/mm. Exact: n_x = 10 N/mm, u_x = 10 x / E.
TEST(PlaneStressAssembly, PlateStripInTension) {
    const double E = 210000, q = 10;
    const double xy[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
    System sys(4);
    MATERIAL_MATRIX mat;
    const int kind = Init_Membrane_Isotropic_Material(&mat, E, 0.0, 1.0);
    for (const auto& t : tris) {
        const double c[6] = {xy[t[0]][0], xy[t[0]][1], xy[t[1]][0], xy[t[1]][1], xy[t[2]][0], xy[t[2]][1]};
        TRI3_ELEMENT el;
        ELEMENT_MATERIAL em;
        Set_Membrane_Tri3_Geometry(&el, c, 2);
        Set_Membrane_Tri3_Material(&el, &em, &mat, kind);
        double K[45];
        ASSERT_EQ(Calc_Membrane_Tri3_Stiffness(&el, &em, K), 1);
        sys.Add(K, {t[0], t[1], t[2]});
    }
    // Line support 3 -> 0 (left edge), rigid in both directions and in rotation: the edge
    // tractions of a constant stress state lump moments onto the drilling freedoms
    // (alpha_b q L^2 / 12 per edge end), which the support must be able to take.
    const double sup[4] = {xy[3][0], xy[3][1], xy[0][0], xy[0][1]};
    LINE_ELEMENT support;
    Set_Membrane_Line2_Geometry(&support, sup, 2);
    SPRING_DATA sd;
    const double k[2] = {1.0e12, 1.0e12};
    const double krot = 1.0e12;
    const int flags = Init_Membrane_Line_Spring(&sd, k, &krot, 0.0);
    EXPECT_EQ(flags, 0x33001);
    LINE_SPRING ls;
    Orient_Membrane_Line_Spring(&support, &ls, &sd, flags);
    double Ks[21];
    Calc_Membrane_Line_Spring_Stiffness(&support, &ls, Ks);
    sys.Add(Ks, {3, 0});
    // Line load 1 -> 2 (right edge), given in global components.
    const double ll[4] = {xy[1][0], xy[1][1], xy[2][0], xy[2][1]};
    LINE_ELEMENT load;
    Set_Membrane_Line2_Geometry(&load, ll, 2);
    const double qv[6] = {q, 0, 0, q, 0, 0};
    double Fl[6];
    EXPECT_EQ(Calc_Membrane_LineLoad_Vector(&load, qv, 3, Fl), 0);
    sys.Add_Load(Fl, {1, 2});
    const std::vector<double> u = sys.Solve();
    for (int n : {1, 2}) EXPECT_NEAR(u[static_cast<size_t>(3 * n)], q * 10 / E, 1e-6 * q * 10 / E) << n;
    for (int n = 0; n < 4; ++n) {
        EXPECT_NEAR(u[static_cast<size_t>(3 * n + 1)], 0.0, 1e-9);
        EXPECT_NEAR(u[static_cast<size_t>(3 * n + 2)], 0.0, 1e-9);
    }
    // Results phase: geometry and material again, then the membrane forces at the corners.
    for (const auto& t : tris) {
        const double c[6] = {xy[t[0]][0], xy[t[0]][1], xy[t[1]][0], xy[t[1]][1], xy[t[2]][0], xy[t[2]][1]};
        TRI3_ELEMENT el;
        ELEMENT_MATERIAL em;
        Set_Membrane_Tri3_Geometry(&el, c, 2);
        Set_Membrane_Tri3_Material(&el, &em, &mat, kind);
        double ue[9], out[9];
        for (int i = 0; i < 9; ++i) ue[i] = u[static_cast<size_t>(3 * t[i / 3] + i % 3)];
        EXPECT_EQ(Calc_Membrane_Tri3_Stresses(&el, &em, ue, 3, out, 3), 0);
        for (int r = 0; r < 3; ++r) {
            EXPECT_NEAR(out[3 * r], q, 1e-5 * q);
            EXPECT_NEAR(out[3 * r + 1], 0.0, 1e-5 * q);
            EXPECT_NEAR(out[3 * r + 2], 0.0, 1e-5 * q);
        }
    }
    // Support reactions per length: the spring pulls back with -q at both ends.
    const double us[6] = {u[9], u[10], u[11], u[0], u[1], u[2]};
    double rf[6];
    Calc_Membrane_Line_Spring_Forces(&support, &ls, us, 3, rf, 3);
    EXPECT_NEAR(rf[0], -q, 1e-5 * q);
    EXPECT_NEAR(rf[3], -q, 1e-5 * q);
    EXPECT_NEAR(rf[1], 0.0, 1e-5 * q);
}

// Beams along the top and bottom edges in parallel with the plate: a uniform strain eps needs
// the plate's edge load q = E t eps (with its drilling moments) plus E A eps at the bar ends.
TEST(PlaneStressAssembly, BeamAlongTheStrip) {
    const double E = 210000, Ab = 5, eps = 1e-4, q = E * 1.0 * eps;
    const double xy[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    System sys(4);
    MATERIAL_MATRIX mat;
    const int kind = Init_Membrane_Isotropic_Material(&mat, E, 0.0, 1.0);
    for (const auto& t : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        const double c[6] = {xy[t[0]][0], xy[t[0]][1], xy[t[1]][0], xy[t[1]][1], xy[t[2]][0], xy[t[2]][1]};
        TRI3_ELEMENT el;
        ELEMENT_MATERIAL em;
        Set_Membrane_Tri3_Geometry(&el, c, 2);
        Set_Membrane_Tri3_Material(&el, &em, &mat, kind);
        double K[45];
        Calc_Membrane_Tri3_Stiffness(&el, &em, K);
        sys.Add(K, {t[0], t[1], t[2]});
    }
    // Beams along the top and bottom edges (no bending stiffness).
    for (const auto& b : {std::array<int, 2>{0, 1}, std::array<int, 2>{3, 2}}) {
        const double c[4] = {xy[b[0]][0], xy[b[0]][1], xy[b[1]][0], xy[b[1]][1]};
        LINE_ELEMENT beam;
        Set_Membrane_Line2_Geometry(&beam, c, 2);
        double section[2];
        const int flags = Init_Membrane_Beam_Section(section, E, Ab, 0.0);
        BEAM_DATA bd;
        Set_Membrane_Beam(&beam, &bd, section, flags);
        double K[21];
        Calc_Membrane_Beam_Stiffness(&beam, &bd, K);
        sys.Add(K, {b[0], b[1]});
    }
    const double sup[4] = {0, 10, 0, 0};
    LINE_ELEMENT support;
    Set_Membrane_Line2_Geometry(&support, sup, 2);
    SPRING_DATA sd;
    const double k[2] = {1.0e13, 1.0e13};
    const double krot = 1.0e13;
    const int flags = Init_Membrane_Line_Spring(&sd, k, &krot, 0.0);
    LINE_SPRING ls;
    Orient_Membrane_Line_Spring(&support, &ls, &sd, flags);
    double Ks[21];
    Calc_Membrane_Line_Spring_Stiffness(&support, &ls, Ks);
    sys.Add(Ks, {3, 0});
    const double ll[4] = {10, 0, 10, 10};
    LINE_ELEMENT load;
    Set_Membrane_Line2_Geometry(&load, ll, 2);
    const double qv[6] = {q, 0, 0, q, 0, 0};
    double Fl[6];
    Calc_Membrane_LineLoad_Vector(&load, qv, 3, Fl);
    sys.Add_Load(Fl, {1, 2});
    const double bar[6] = {E * Ab * eps, 0, 0, E * Ab * eps, 0, 0};
    sys.Add_Load(bar, {1, 2});
    const std::vector<double> u = sys.Solve();
    const double expect = eps * 10;
    EXPECT_NEAR(u[3], expect, 1e-6 * expect);
    EXPECT_NEAR(u[6], expect, 1e-6 * expect);
    // Beam axial force E A u / L at both ends along x.
    LINE_ELEMENT beam;
    const double c[4] = {0, 0, 10, 0};
    Set_Membrane_Line2_Geometry(&beam, c, 2);
    double section[2];
    const int bf = Init_Membrane_Beam_Section(section, E, Ab, 0.0);
    BEAM_DATA bd;
    Set_Membrane_Beam(&beam, &bd, section, bf);
    const double ub[6] = {u[0], u[1], u[2], u[3], u[4], u[5]};
    double out[6];
    Calc_Membrane_Beam_Forces(&beam, &bd, ub, 3, out, 3);
    EXPECT_NEAR(out[0], E * Ab * expect / 10, 1e-5 * E * Ab * expect / 10);
    EXPECT_NEAR(out[3], out[0], 1e-9 * std::fabs(out[0]));
}

}  // namespace
