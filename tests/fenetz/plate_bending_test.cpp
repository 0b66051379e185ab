// Plate bending (model types 0 and 1) through the files, against Kirchhoff plate theory:
// rectangular plates simply supported or clamped under a uniform load and a central point load
// (series solutions computed here), a cantilever strip against beam theory, a model with every
// support and load kind against a dense solve, and bad input.
#include "tests/fenetz/solver_test_util.h"

#include <gtest/gtest.h>
#include <numbers>

#include <cmath>
#include <random>

#include "fenetz/analysis_input.h"
#include "fenetz/line_elements.h"

using namespace solver_test;

namespace {

constexpr double kE = 210000.0;  // N/mm²
constexpr double kNu = 0.3;
constexpr double kT = 10.0;                                        // mm
const double kD = kE * kT * kT * kT / (12.0 * (1.0 - kNu * kNu));  // N mm, plate bending stiffness

// Navier series of the simply supported plate a x b (x along a), centre values.
// Uniform q:  w = 16 q / (pi^6 D) sum_{m,n odd} s_mn / (m n (m²/a² + n²/b²)²),
//             M_x = 16 q / pi^4 sum s_mn (m²/a² + nu n²/b²) / (m n (m²/a² + n²/b²)²),
// s_mn = sin(m pi/2) sin(n pi/2) = ±1. Edge reaction at the middle of x = 0 (Kirchhoff shear
// V_x = q_x + dm_xy/dy): V = D sum W_mn (alpha³ + (2 - nu) alpha beta²) sin(n pi/2) with
// alpha = m pi/a, beta = n pi/b, W_mn the deflection coefficients; the shear at (a/4, b/2)
// q_x = -D d(lap w)/dx = D sum W_mn (alpha² + beta²) alpha cos(alpha a/4) sin(n pi/2). Central
// point load P:
//             w = 4 P / (pi^4 a b D) sum_{m,n odd} 1 / (m²/a² + n²/b²)².
struct Navier {
    double w_uniform = 0, Mx_uniform = 0, My_uniform = 0, w_point = 0, V_edge = 0, Qx_quarter = 0;
    Navier(double a, double b, double q, double P, double D, double nu) {
        const double pi = std::numbers::pi;
        for (int m = 1; m < 400; m += 2)
            for (int n = 1; n < 400; n += 2) {
                const double s = ((m / 2 + n / 2) % 2 == 0) ? 1.0 : -1.0;
                const double k = m * m / (a * a) + n * n / (b * b);
                w_uniform += s / (m * n * k * k);
                Mx_uniform += s * (m * m / (a * a) + nu * n * n / (b * b)) / (m * n * k * k);
                My_uniform += s * (nu * m * m / (a * a) + n * n / (b * b)) / (m * n * k * k);
                w_point += 1.0 / (k * k);
                const double W = 16 * q / (std::pow(pi, 6) * D * m * n * k * k);
                const double alpha = m * pi / a, beta = n * pi / b;
                V_edge +=
                    D * W * (alpha * alpha * alpha + (2 - nu) * alpha * beta * beta) * ((n / 2) % 2 == 0 ? 1 : -1);
                Qx_quarter += D * W * (alpha * alpha + beta * beta) * alpha * std::cos(alpha * a / 4) *
                              ((n / 2) % 2 == 0 ? 1 : -1);
            }
        w_uniform *= 16 * q / (std::pow(pi, 6) * D);
        Mx_uniform *= 16 * q / std::pow(pi, 4);
        My_uniform *= 16 * q / std::pow(pi, 4);
        w_point *= 4 * P / (std::pow(pi, 4) * a * b * D);
    }
};

// Clamped square plate 2c x 2c under q by the Ritz method: w = sum a_ij (c² - x²)² (c² - y²)²
// x^2i y^2j (i, j < 6), the bending energy integrated by Gauss-Legendre rules exact for the
// products; centre deflection and centre moment M_x = -D (w_xx + nu w_yy).
struct Clamped_Ritz {
    double w = 0, Mx = 0;
    Clamped_Ritz(double side, double q, double D, double nu) {
        const double c = side / 2;
        constexpr int K = 6, N = K * K;
        // 1D Gauss points on -c..c (24 points: exact to degree 47).
        constexpr int G = 24;
        double gx[G], gw[G];
        for (int i = 0; i < G; ++i) {
            double x = std::cos(std::numbers::pi * (i + 0.75) / (G + 0.5));
            for (int it = 0; it < 100; ++it) {
                double p0 = 1, p1 = x;
                for (int k = 2; k <= G; ++k) {
                    const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }
                const double dp = G * (x * p1 - p0) / (x * x - 1);
                x -= p1 / dp;
            }
            double p0 = 1, p1 = x;
            for (int k = 2; k <= G; ++k) {
                const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            const double dp = G * (x * p1 - p0) / (x * x - 1);
            gx[i] = c * x;
            gw[i] = c * 2 / ((1 - x * x) * dp * dp);
        }
        // f_i(x) = (c² - x²)² x^2i and its first two derivatives.
        auto f = [&](int i, double x, int d) {
            const double u = c * c - x * x;
            // g = u² x^2i; expand derivatives by the product rule.
            const double p = std::pow(x, 2 * i), dp = i > 0 ? 2 * i * std::pow(x, 2 * i - 1) : 0.0;
            const double ddp = i > 0 ? 2 * i * (2 * i - 1) * std::pow(x, 2 * i - 2) : 0.0;
            const double v = u * u, dv = -4 * x * u, ddv = -4 * u + 8 * x * x;
            if (d == 0) return v * p;
            if (d == 1) return dv * p + v * dp;
            return ddv * p + 2 * dv * dp + v * ddp;
        };
        std::vector<double> A(N * N, 0.0), b(N, 0.0);
        // Separable integrals I_d,e(i,k) = ∫ f_i^(d) f_k^(e) dx.
        auto I = [&](int i, int k, int d, int e) {
            double s = 0;
            for (int g = 0; g < G; ++g) s += gw[g] * f(i, gx[g], d) * f(k, gx[g], e);
            return s;
        };
        auto F = [&](int i) {
            double s = 0;
            for (int g = 0; g < G; ++g) s += gw[g] * f(i, gx[g], 0);
            return s;
        };
        for (int p = 0; p < N; ++p)
            for (int r = 0; r < N; ++r) {
                const int i = p / K, j = p % K, k = r / K, l = r % K;
                // U = D/2 ∫ w_xx² + w_yy² + 2 nu w_xx w_yy + 2 (1 - nu) w_xy²
                const double xx = I(i, k, 2, 2) * I(j, l, 0, 0), yy = I(i, k, 0, 0) * I(j, l, 2, 2);
                const double xy = I(i, k, 2, 0) * I(j, l, 0, 2) + I(i, k, 0, 2) * I(j, l, 2, 0);
                const double tw = I(i, k, 1, 1) * I(j, l, 1, 1);
                A[p * N + r] = D * (xx + yy + nu * xy + 2 * (1 - nu) * tw);
            }
        for (int p = 0; p < N; ++p) b[p] = q * F(p / K) * F(p % K);
        // Gaussian elimination (the matrix is symmetric positive definite).
        for (int col = 0; col < N; ++col)
            for (int r = col + 1; r < N; ++r) {
                const double m = A[r * N + col] / A[col * N + col];
                for (int k = col; k < N; ++k) A[r * N + k] -= m * A[col * N + k];
                b[r] -= m * b[col];
            }
        std::vector<double> a(N);
        for (int r = N - 1; r >= 0; --r) {
            double s = b[r];
            for (int k = r + 1; k < N; ++k) s -= A[r * N + k] * a[k];
            a[r] = s / A[r * N + r];
        }
        for (int p = 0; p < N; ++p) {
            const int i = p / K, j = p % K;
            w += a[p] * f(i, 0, 0) * f(j, 0, 0);
            Mx += -D * a[p] * (f(i, 0, 2) * f(j, 0, 0) + nu * f(i, 0, 0) * f(j, 0, 2));
        }
    }
};

std::string Plate_Input(int system, double t, const std::string& rest, int load_cases = 1, double nu = kNu) {
    char material[160];
    std::snprintf(material, sizeof material, "MATERIAL 1\n1 0 %.1f %.2f %.3f 0 0 0 0 0 0\n", kE, nu, t);
    return "LOADCASES " + std::to_string(load_cases) + "\nSYSTEM " + std::to_string(system) +
           "\nLINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n" + material + rest;
}

// Line supports of all four edges: vertical only (simply supported) or with both rotations.
std::string Edge_Supports(bool clamped) {
    std::string s = "LINESUPPORT 4\n";
    for (int line = 1; line <= 4; ++line)
        s += std::to_string(line) + (clamped ? " 0 0 0 1e13 1e13 1e13 0\n" : " 0 0 0 1e13 0 0 0\n");
    return s;
}

std::string Area_Load(double q) {
    char text[96];
    std::snprintf(text, sizeof text, "AREALOADS 1\n1 1 0 0 0 0 0 0 %g 0 0\n", q);
    return text;
}

// Centre node of an even mesh and its result row (w, beta_x, beta_y, m_x, m_y, m_xy, q_x, q_y).
std::vector<double> Centre_Row(const std::string& fem, const Rect_Mesh& mesh) {
    const auto area = Block(fem, "AREARESULTS_1");
    return area[static_cast<std::size_t>(mesh.Number(mesh.nx / 2, mesh.ny / 2) - 1)];
}

class PlateBending : public Solver_Fixture {};

// Simply supported and clamped rectangles under a uniform load: centre deflection and centre
// moments within 2 % on the finest mesh, the error falling as the mesh is refined.
TEST_F(PlateBending, RectanglesUnderUniformLoadMatchKirchhoffTheory) {
    const double a = 1000, q = 0.01;  // mm, N/mm²
    // Independent values: the Navier series and the Ritz solution; the tables of Timoshenko and
    // Woinowsky-Krieger give for nu = 0.3: ss square w = 0.00406 q a^4/D, M = 0.0479 q a²;
    // ss b/a = 2 w = 0.01013 q a^4/D, M_x = 0.1017 q a²; ss square edge reaction 0.420 q a; clamped square w = 0.00126 q a^4/D,
    // M = 0.0231 q a².
    const Navier square(a, a, q, 0, kD, kNu), oblong(a, 2 * a, q, 0, kD, kNu);
    const Clamped_Ritz clamped(a, q, kD, kNu);
    EXPECT_NEAR(square.w_uniform / (q * std::pow(a, 4) / kD), 0.00406, 0.00001);
    EXPECT_NEAR(square.Mx_uniform / (q * a * a), 0.0479, 0.0001);
    EXPECT_NEAR(oblong.w_uniform / (q * std::pow(a, 4) / kD), 0.01013, 0.00001);
    EXPECT_NEAR(oblong.Mx_uniform / (q * a * a), 0.1017, 0.0001);
    EXPECT_NEAR(square.V_edge / (q * a), 0.420, 0.002);
    EXPECT_NEAR(clamped.w / (q * std::pow(a, 4) / kD), 0.00126, 0.00001);
    // The table's 0.0231 is rounded up from the converged 0.02291 (within 1 %).
    EXPECT_NEAR(clamped.Mx / (q * a * a), 0.0231, 0.0231 * 0.01);
    EXPECT_NEAR(clamped.Mx / (q * a * a), 0.02291, 0.00001);
    struct Case {
        const char* name;
        double b;
        bool clamped;
        double w, Mx, My;
    };
    const Case cases[] = {
        {"simply supported square", a, false, square.w_uniform, square.Mx_uniform, square.My_uniform},
        {"simply supported b/a = 2", 2 * a, false, oblong.w_uniform, oblong.Mx_uniform, oblong.My_uniform},
        {"clamped square", a, true, clamped.w, clamped.Mx, clamped.Mx},
    };
    for (const Case& c : cases) {
        double previous_w = 1e9, previous_m = 1e9;
        for (int n : {4, 8, 16, 24}) {
            const auto dir = Fresh_Folder("uniform");
            Rect_Mesh mesh(a, c.b, n, static_cast<int>(n * c.b / a));
            mesh.alternate = true;
            ASSERT_EQ(Run(dir, mesh.Net(), Plate_Input(1, kT, Edge_Supports(c.clamped) + Area_Load(q))), 1) << c.name;
            const std::string fem = Read_File(dir / "plate.fem");
            const auto row = Centre_Row(fem, mesh);
            if (n == 24 && !c.clamped) {
                // Support force per length at the middle of line 1 (the edge y = 0 along a, so the
                // series with a and b exchanged). The node values alternate with the direction of
                // the diagonals; their local mean (f_11 + 2 f_12 + f_13)/4 is compared.
                const Navier turned(c.b, a, q, 0, kD, kNu);
                const auto lines = Block(fem, "LINERESULTS_1");
                const std::size_t k = static_cast<std::size_t>(n / 2);
                const double f = (lines[k - 1][2] + 2 * lines[k][2] + lines[k + 1][2]) / 4;
                EXPECT_NEAR(-f, turned.V_edge, 0.03 * turned.V_edge) << c.name;
                // Shear force at (a/4, b/2), from the averaged moments.
                const auto area = Block(fem, "AREARESULTS_1");
                const double qx = area[static_cast<std::size_t>(mesh.Number(n / 4, mesh.ny / 2) - 1)][7];
                const Navier own(a, c.b, q, 0, kD, kNu);
                EXPECT_NEAR(qx, own.Qx_quarter, 0.02 * own.Qx_quarter) << c.name;
                // Without rotational springs the support carries no moments.
                for (const auto& row : lines) {
                    EXPECT_EQ(row[3], 0.0);
                    EXPECT_EQ(row[4], 0.0);
                }
            }
            ASSERT_EQ(row.size(), 9u);
            const double ew = std::fabs(row[1] - c.w) / c.w;
            const double em = std::max(std::fabs(row[4] - c.Mx) / c.Mx, std::fabs(row[5] - c.My) / c.My);
            EXPECT_LT(ew, previous_w) << c.name << " n = " << n;
            EXPECT_LT(em, previous_m) << c.name << " n = " << n;
            previous_w = ew;
            previous_m = em;
            if (n == 24) {
                EXPECT_LT(ew, 0.02) << c.name;
                EXPECT_LT(em, 0.02) << c.name;
            }
            Reset_FEM_Model();
        }
    }
}

// Orthotropic simply supported rectangle a x b under q (Navier with the specially orthotropic
// stiffness): w = 16 q / pi^6 sum_{m,n odd} s_mn / (m n (D11 (m/a)^4 + 2 (D12 + 2 D66) (m/a)² (n/b)²
// + D22 (n/b)^4)), D11 = E1 t³/(12 o), D12 = nu D11, D22 = E2 t³/(12 o), D66 = G t³/12,
// o = 1 - nu² E1/E2. The same plate with its material axes turned by 90 degrees and E1, E2
// exchanged is the same plate.
TEST_F(PlateBending, OrthotropicRectangleMatchesTheSeries) {
    const double a = 1200, b = 800, q = 0.01, t = 12, E1 = 200000, E2 = 60000, nu = 0.2, G = 30000;
    const double o = 1 - nu * nu * E1 / E2;
    const double D11 = E1 * t * t * t / (12 * o), D22 = E2 * t * t * t / (12 * o), D12 = nu * D11;
    const double D66 = G * t * t * t / 12;
    double w_series = 0;
    for (int m = 1; m < 200; m += 2)
        for (int n = 1; n < 200; n += 2) {
            const double s = ((m / 2 + n / 2) % 2 == 0) ? 1.0 : -1.0;
            const double p = m / a, r = n / b;
            w_series +=
                s / (m * n * (D11 * std::pow(p, 4) + 2 * (D12 + 2 * D66) * p * p * r * r + D22 * std::pow(r, 4)));
        }
    w_series *= 16 * q / std::pow(std::numbers::pi, 6);
    char first[200], turned[200];
    // D12 = nu E1 / o: turned, with E2's axis first, the same D12 and o take nu E1 / E2.
    std::snprintf(first, sizeof first, "MATERIAL 1\n1 1 %g %g %g 0 0 0 0 0 0\n%g %g 0\n", E1, nu, t, E2, G);
    std::snprintf(turned, sizeof turned, "MATERIAL 1\n1 1 %g %g %g 0 0 0 0 0 0\n%g %g 90\n", E2, nu * E1 / E2, t, E1,
                  G);
    for (const char* material : {first, turned}) {
        const auto dir = Fresh_Folder("orthotropic");
        Rect_Mesh mesh(a, b, 24, 16);
        mesh.alternate = true;
        const std::string input = "LOADCASES 1\nSYSTEM 1\nLINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n" +
                                  std::string(material) + Edge_Supports(false) + Area_Load(q);
        ASSERT_EQ(Run(dir, mesh.Net(), input), 1);
        const auto row = Centre_Row(Read_File(dir / "plate.fem"), mesh);
        EXPECT_NEAR(row[1], w_series, 0.01 * w_series) << material;
        Reset_FEM_Model();
    }
}

// Central point load on the simply supported square, on a quarter plate: point 1 is the centre,
// lines 1 and 4 are symmetry lines (the slope across them held), lines 2 and 3 simply supported.
// Navier: w_c = 0.01160 P a²/D. The deflection under the load converges from below.
TEST_F(PlateBending, CentralPointLoadOnAQuarterPlate) {
    const double a = 1000, P = 1000;  // mm, N
    const Navier navier(a, a, 0, P, kD, kNu);
    EXPECT_NEAR(navier.w_point / (P * a * a / kD), 0.01160, 0.00001);
    const std::string supports =
        "LINESUPPORT 4\n1 0 0 0 0 0 1e13 0\n2 0 0 0 1e13 0 0 0\n3 0 0 0 1e13 0 0 0\n4 0 0 0 0 0 1e13 0\n";
    char load[96];
    std::snprintf(load, sizeof load, "POINTLOADS 1\n1 1 0 0 %g 0 0 0\n", P / 4);
    double previous = 1e9;
    for (int n : {4, 8, 16}) {
        const auto dir = Fresh_Folder("point");
        Rect_Mesh mesh(a / 2, a / 2, n, n);
        mesh.alternate = true;
        ASSERT_EQ(Run(dir, mesh.Net(), Plate_Input(0, kT, supports + load)), 1);
        const std::string fem = Read_File(dir / "plate.fem");
        const auto row = Block(fem, "AREARESULTS_1")[static_cast<std::size_t>(mesh.Number(0, 0) - 1)];
        ASSERT_EQ(row.size(), 4u);  // model type 0: the displacements only
        const double error = std::fabs(row[1] - navier.w_point) / navier.w_point;
        EXPECT_LT(error, previous) << n;
        previous = error;
        if (n == 16) {
            EXPECT_LT(error, 0.02);
        }
        // The quarter carries P/4: load and reactions balance in z.
        const auto summary = Block(fem, "SUMMARY_1");
        EXPECT_NEAR(summary[2][0], P / 4, 1e-9 * P);
        EXPECT_NEAR(summary[2][2], 0.0, 1e-6 * P);
        Reset_FEM_Model();
    }
}

// Cantilever strip L x b clamped at x = 0 under an end load P spread along x = L. With nu = 0
// the strip bends as a beam of stiffness D b = E t³ b / 12: w(L) = P L³ / (3 D b), the slope
// P L² / (2 D b), the moment m_x = -P (L - x) / b (hogging), m_y = m_xy = 0 and the shear
// q_x = dm_x/dx = P / b. The shear is checked away from the free edges, where the twisting
// moment of the triangles is first-order accurate only.
TEST_F(PlateBending, CantileverStripMatchesBeamTheory) {
    const double L = 1000, b = 200, P = 500, t = 8;
    const double D = kE * t * t * t / 12.0;
    const double w_tip = P * L * L * L / (3.0 * D * b), slope = P * L * L / (2.0 * D * b);
    const auto dir = Fresh_Folder("cantilever");
    Rect_Mesh mesh(L, b, 40, 8);
    mesh.alternate = true;
    char rest[256];
    std::snprintf(rest, sizeof rest,
                  "LINESUPPORT 1\n4 0 0 0 1e13 1e13 1e13 0\nLINELOADS 1\n1 2 0 0 0 0 0 %g %g 0 0 0 0 0 0\n", P / b,
                  P / b);
    ASSERT_EQ(Run(dir, mesh.Net(), Plate_Input(1, t, rest, 1, 0.0)), 1);
    const std::string fem = Read_File(dir / "plate.fem");
    const auto area = Block(fem, "AREARESULTS_1");
    for (int j = 0; j <= 8; ++j) {
        const auto& tip = area[static_cast<std::size_t>(mesh.Number(40, j) - 1)];
        EXPECT_NEAR(tip[1], w_tip, 0.002 * w_tip) << j;
        EXPECT_NEAR(tip[2], slope, 0.002 * slope) << j;
        EXPECT_NEAR(tip[3], 0.0, 1e-3 * slope) << j;
        const auto& mid = area[static_cast<std::size_t>(mesh.Number(20, j) - 1)];
        const double m = P * L / (2 * b);
        EXPECT_NEAR(mid[4], -m, 0.001 * m) << j;
        EXPECT_NEAR(mid[5], 0.0, 0.001 * m) << j;
        if (j < 2 || j > 6) continue;
        EXPECT_NEAR(mid[6], 0.0, 0.001 * m) << j;
        EXPECT_NEAR(mid[7], P / b, 0.01 * P / b) << j;
        EXPECT_NEAR(mid[8], 0.0, 0.01 * P / b) << j;
    }
    // Load and clamping reaction balance; the reaction per length along the clamped edge adds up
    // to -P.
    const auto summary = Block(fem, "SUMMARY_1");
    EXPECT_NEAR(summary[2][0], P, 1e-9 * P);
    EXPECT_NEAR(summary[2][1], -P, 1e-6 * P);
    const auto lines = Block(fem, "LINERESULTS_1");
    ASSERT_EQ(lines.size(), 9u);
    double total = 0;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) total += (lines[k][2] + lines[k + 1][2]) / 2 * b / 8;
    EXPECT_NEAR(total, -P, 0.01 * P);
}

// Every support and load kind of the plate model against a dense solve of the same element
// matrices and loads, assembled in mesh order with the twins where the solver puts them:
// elastic and rigid line supports with rotational springs, a point support, a slant support,
// a beam with a released and a partly released end, a spring beam on the duplicated right edge
// (beam on the twins, line springs to the plate), constant and linear area loads, line loads in
// global and in line axes with moments, point loads with moments; two load cases on a distorted
// mesh. The z sums of the loads are checked against hand sums, and every case is in balance.
TEST_F(PlateBending, EverySupportAndLoadKindEqualsDenseSolve) {
    const auto dir = Fresh_Folder("dense");
    Rect_Mesh mesh(600, 300, 6, 3);
    mesh.duplicate_right_edge = true;
    std::mt19937 random(23);
    std::uniform_real_distribution<double> shift(-25, 25);
    mesh.jitter.resize(static_cast<std::size_t>(2 * 7 * 4));
    for (double& v : mesh.jitter) v = shift(random);
    const std::string rest =
        "LINESUPPORT 2\n4 0 0 0 1e13 2e3 5e4 0\n1 0 0 0 300 0 0 0\n"
        "POINTSUPPORT 1\n3 0 0 2e4 1e5 3e5 0\n"
        "SLANTSUPPORT 1\n2 30 0 0 1e4 2e5 5e4 0\n"
        "BEAMJOINTS 1\n7 0 0 1 1 0.3 0 0 0 1 0 1 0\n"
        "BEAMS 1\n3 210000 210000 80000 80000 0 0 5e6 5e6 0 0 2e6 2e6 7\n"
        "SPRINGBEAMS 1\n2 210000 210000 80000 80000 0 0 1e6 1e6 0 0 1e5 1e5 0 0 0 1e5 2e4 3e4 0\n"
        "AREALOADS 2\n1 1 0 0 0 0 0 0 0.02 0 0\n2 1 0 0 0 0 0 0 0.01 2e-5 -1e-5\n"
        "LINELOADS 2\n1 1 0 0 0 0 0 0.5 1.0 2 2 -1 -1 0 0\n2 2 1 0 0 0 0 -0.4 -0.4 0 0 3 1 0 0\n"
        "POINTLOADS 2\n1 4 0 0 100 20 -30 0\n2 3 0 0 -50 0 0 0\n";
    ASSERT_EQ(Run(dir, mesh.Net(), Plate_Input(1, kT, rest, 2)), 1);
    const std::string fem = Read_File(dir / "plate.fem");
    // Hand sums of the z loads: lc 1 0.02 x 600 x 300 + 600 (0.5 + 1)/2 + 100; lc 2 the linear load
    // 0.01 A + 2e-5 ∫x dA - 1e-5 ∫y dA = 1800 + 1080 - 270, the line load -0.4 x 300, the point -50.
    const double z_loads[2] = {3600 + 450 + 100, 2610 - 120 - 50};
    for (int lc = 0; lc < 2; ++lc) {
        const auto summary = Block(fem, "SUMMARY_" + std::to_string(lc + 1));
        EXPECT_NEAR(summary[2][0], z_loads[lc], 1e-6 * z_loads[lc]) << lc;
        EXPECT_NEAR(summary[2][2], 0.0, 1e-6 * z_loads[lc]) << lc;
    }
    // One row per mesh node along each line: supports on lines 4 and 1, beams on 3 and on the
    // twins of 2, springs along 2; the node rows carry w, two rotations and five results.
    EXPECT_EQ(Block(fem, "LINERESULTS_2").size(), 4u + 7u);
    EXPECT_EQ(Block(fem, "BEAMRESULTS_2").size(), 7u + 4u);
    EXPECT_EQ(Block(fem, "SPRINGRESULTS_2").size(), 4u);
    EXPECT_EQ(Block(fem, "POINTRESULTS_2").size(), 1u);
    EXPECT_EQ(Block(fem, "SLANTRESULTS_2").size(), 1u);
    for (const auto& row : Block(fem, "AREARESULTS_2")) ASSERT_EQ(row.size(), 9u);
    FEM_SOLVER_MODEL& m = FEM_Model();
    FEM_LINE_ELEMENTS& le = FEM_Line_Elements();
    ASSERT_EQ(le.supports.size(), 9u);
    ASSERT_EQ(le.beams.size(), 9u);
    ASSERT_EQ(le.springs.size(), 3u);
    const int n = static_cast<int>(m.nodes.size()), N = 3 * n, lcc = 2;
    std::vector<double> A(static_cast<std::size_t>(N) * N, 0.0), b(static_cast<std::size_t>(N) * lcc, 0.0);
    auto at = [&](const FEM_NODE* node, int j) { return static_cast<std::size_t>(3 * (node->number - 1) + j); };
    auto add = [&](const double* K, std::vector<const FEM_NODE*> nodes) {
        const int d = 3 * static_cast<int>(nodes.size());
        for (int i = 0; i < d; ++i)
            for (int j = 0; j < d; ++j)
                A[at(nodes[static_cast<std::size_t>(i / 3)], i % 3) * N +
                  at(nodes[static_cast<std::size_t>(j / 3)], j % 3)] +=
                    K[i >= j ? i * (i + 1) / 2 + j : j * (j + 1) / 2 + i];
    };
    auto twins = [](const FEM_NODE* a, const FEM_NODE* c) {
        return a->twin && c->twin ? std::vector<const FEM_NODE*>{a->twin, c->twin} : std::vector<const FEM_NODE*>{a, c};
    };
    for (FEM_AREA_ELEMENT& e : m.elements) {
        // The triangles share one load array, filled by each build: build each again to read its own.
        Build_Area_Element(&e);
        add(e.stiffness, {e.nodes[0], e.nodes[1], e.nodes[2]});
        for (int lc = 0; lc < lcc; ++lc)
            for (int i = 0; i < 9; ++i) b[at(e.nodes[i / 3], i % 3) * lcc + lc] += e.loads[9 * lc + i];
    }
    for (auto& e : le.supports) add(e.stiffness, twins(e.node1, e.node2));
    for (auto& e : le.beams) add(e.stiffness, {e.node1, e.node2});
    for (auto& e : le.springs) add(e.stiffness, {e.node1, e.node2, e.twin1, e.twin2});
    for (auto& e : le.loads) {
        double F[6];
        Build_LineLoad_Vector(&e, F);
        const auto two = twins(e.node1, e.node2);
        for (int i = 0; i < 6; ++i) b[at(two[static_cast<std::size_t>(i / 3)], i % 3) * lcc + e.load_case - 1] += F[i];
    }
    const FEM_NODE* p2 = &m.nodes[static_cast<std::size_t>(mesh.Number(6, 0) - 1)];
    const FEM_NODE* p3 = &m.nodes[static_cast<std::size_t>(mesh.Number(6, 3) - 1)];
    const FEM_NODE* p4 = &m.nodes[static_cast<std::size_t>(mesh.Number(0, 3) - 1)];
    ASSERT_NE(p2->twin, nullptr);
    ASSERT_NE(p3->twin, nullptr);
    p2 = p2->twin;
    p3 = p3->twin;
    // Point support of point 3 and slant support of point 2 (30 degrees), on the twins.
    const double k3[3] = {2e4, 1e5, 3e5};
    for (int j = 0; j < 3; ++j) A[at(p3, j) * N + at(p3, j)] += k3[j];
    const double a = 30 * std::numbers::pi / 180, co = std::cos(a), si = std::sin(a), k1 = 1e4, k2 = 2e5, kk = 5e4;
    A[at(p2, 0) * N + at(p2, 0)] += k1;
    A[at(p2, 1) * N + at(p2, 1)] += k2 * co * co + kk * si * si;
    A[at(p2, 2) * N + at(p2, 2)] += k2 * si * si + kk * co * co;
    A[at(p2, 1) * N + at(p2, 2)] += (k2 - kk) * si * co;
    A[at(p2, 2) * N + at(p2, 1)] += (k2 - kk) * si * co;
    b[at(p4, 0) * lcc] += 100;
    b[at(p4, 1) * lcc] += 20;
    b[at(p4, 2) * lcc] -= 30;
    b[at(p3, 0) * lcc + 1] -= 50;
    for (int c = 0; c < N; ++c) {
        int p = c;
        for (int r = c + 1; r < N; ++r)
            if (std::fabs(A[static_cast<std::size_t>(r) * N + c]) > std::fabs(A[static_cast<std::size_t>(p) * N + c]))
                p = r;
        for (int k = 0; k < N; ++k)
            std::swap(A[static_cast<std::size_t>(c) * N + k], A[static_cast<std::size_t>(p) * N + k]);
        for (int l = 0; l < lcc; ++l)
            std::swap(b[static_cast<std::size_t>(c) * lcc + l], b[static_cast<std::size_t>(p) * lcc + l]);
        for (int r = c + 1; r < N; ++r) {
            const double f = A[static_cast<std::size_t>(r) * N + c] / A[static_cast<std::size_t>(c) * N + c];
            if (f == 0) continue;
            for (int k = c; k < N; ++k)
                A[static_cast<std::size_t>(r) * N + k] -= f * A[static_cast<std::size_t>(c) * N + k];
            for (int l = 0; l < lcc; ++l)
                b[static_cast<std::size_t>(r) * lcc + l] -= f * b[static_cast<std::size_t>(c) * lcc + l];
        }
    }
    std::vector<double> x(b.size());
    for (int r = N - 1; r >= 0; --r)
        for (int l = 0; l < lcc; ++l) {
            double sum = b[static_cast<std::size_t>(r) * lcc + l];
            for (int k = r + 1; k < N; ++k)
                sum -= A[static_cast<std::size_t>(r) * N + k] * x[static_cast<std::size_t>(k) * lcc + l];
            x[static_cast<std::size_t>(r) * lcc + l] = sum / A[static_cast<std::size_t>(r) * N + r];
        }
    for (int l = 0; l < lcc; ++l) {
        double scale = 0;
        for (int i = 0; i < N; i += 3) scale = std::max(scale, std::fabs(x[static_cast<std::size_t>(i) * lcc + l]));
        ASSERT_GT(scale, 0.0);
        double rot_scale = 0;
        for (int i = 0; i < N; ++i)
            if (i % 3) rot_scale = std::max(rot_scale, std::fabs(x[static_cast<std::size_t>(i) * lcc + l]));
        for (const FEM_NODE& node : m.nodes)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(node.rhs[j][l], x[at(&node, j) * lcc + l], 1e-8 * (j ? rot_scale : scale))
                    << node.number << " " << j << " " << l;
    }
}

// The cantilever strip under an end moment m per length along x = L, given once as value 5 in
// global axes and once as value 4 = -m in the axes of line 2 (along +y, type 2): both are the
// moment on the slope dw/dx, so w(L) = M L² / (2 D b) with M = m b, as a beam (nu = 0).
TEST_F(PlateBending, EndMomentInGlobalAndInLineAxes) {
    const double L = 1000, b = 200, m = 50, t = 8;
    const double D = kE * t * t * t / 12.0, w_tip = m * b * L * L / (2.0 * D * b);
    const char* loads[2] = {"LINELOADS 1\n1 2 0 0 0 0 0 0 0 0 0 50 50 0 0\n",
                            "LINELOADS 1\n1 2 2 0 0 0 0 0 0 -50 -50 0 0 0 0\n"};
    std::vector<double> tips;
    for (const char* load : loads) {
        const auto dir = Fresh_Folder("end_moment");
        Rect_Mesh mesh(L, b, 20, 4);
        mesh.alternate = true;
        ASSERT_EQ(Run(dir, mesh.Net(),
                      Plate_Input(0, t, std::string("LINESUPPORT 1\n4 0 0 0 1e13 1e13 1e13 0\n") + load, 1, 0.0)),
                  1);
        const auto area = Block(Read_File(dir / "plate.fem"), "AREARESULTS_1");
        const double w = area[static_cast<std::size_t>(mesh.Number(20, 2) - 1)][1];
        EXPECT_NEAR(w, w_tip, 0.002 * w_tip) << load;
        tips.push_back(w);
        Reset_FEM_Model();
    }
    EXPECT_NEAR(tips[0], tips[1], 1e-9 * w_tip);
}

// Bad input fails with a message and leaves no result file: no supports at all, a single point
// support on w (the plate could still turn about it), two (it could turn about their line), supports on one line without rotational springs
// (it could turn about the line), a thickness of 0 and a clockwise triangle.
TEST_F(PlateBending, BadInputFailsWithAMessage) {
    struct Case {
        const char* name;
        double t;
        std::string supports;
        bool clockwise;
        const char* message;
    };
    const char* unsupported = "do not hold it";
    const Case cases[] = {
        {"no supports", kT, "", false, unsupported},
        {"one point", kT, "POINTSUPPORT 1\n1 0 0 1e13 0 0 0\n", false, unsupported},
        {"two points", kT, "POINTSUPPORT 2\n1 0 0 1e13 0 0 0\n3 0 0 1e13 0 0 0\n", false, unsupported},
        {"hinged line", kT, "LINESUPPORT 1\n4 0 0 0 1e13 0 0 0\n", false, unsupported},
        {"thickness 0", 0.0, Edge_Supports(false), false, "no bending stiffness (E = 210000, nu = 0.3, t = 0)"},
        {"clockwise", kT, Edge_Supports(false), true, "Element 1: corners not counter-clockwise"},
    };
    for (const Case& c : cases) {
        const auto dir = Fresh_Folder("bad");
        Rect_Mesh mesh(400, 200, 4, 2);
        std::string net = mesh.Net();
        if (c.clockwise) {
            const std::size_t at = net.find("\n1   ", net.find("ELEMENTS")) + 5;
            const std::size_t end = net.find("   1\n", at);
            std::istringstream corners(net.substr(at, end - at));
            int p, q, r;
            corners >> p >> q >> r;
            net.replace(at, end - at, std::to_string(p) + " " + std::to_string(r) + " " + std::to_string(q));
        }
        ::testing::internal::CaptureStderr();
        const int ok = Run(dir, net, Plate_Input(1, c.t, c.supports + Area_Load(0.01)));
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(ok, 0) << c.name;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.name << ": " << err;
        EXPECT_FALSE(std::filesystem::exists(dir / "plate.fem")) << c.name;
        Reset_FEM_Model();
    }
    // Three point supports not on one line hold the plate, and so does one clamped point.
    const auto dir = Fresh_Folder("three_points");
    Rect_Mesh mesh(400, 200, 4, 2);
    EXPECT_EQ(
        Run(dir, mesh.Net(),
            Plate_Input(1, kT,
                        "POINTSUPPORT 3\n1 0 0 1e13 0 0 0\n2 0 0 1e13 0 0 0\n3 0 0 1e13 0 0 0\n" + Area_Load(0.01))),
        1);
    Reset_FEM_Model();
    EXPECT_EQ(Run(dir, mesh.Net(), Plate_Input(1, kT, "POINTSUPPORT 1\n1 0 0 1e13 1e13 1e13 0\n" + Area_Load(0.01))),
              1);
}

}  // namespace
