// The solver end to end through its files: plate strip in tension, cantilever under tip shear,
// a dense reference solve, two load cases, the scratch file of a lowered memory budget, the
// zero-pivot stop and an unwritable result file.
#include "tests/fenetz/solver_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>

#include "fenetz/analysis_input.h"
#include "fenetz/analysis_reader.h"
#include "fenetz/line_elements.h"
#include "fenetz/profile_solver.h"
#include "fenetz/renumber.h"
#include "fenetz/supernodal_solver.h"
#include "platform/system/ktwfile.h"

using namespace solver_test;

namespace {

class SolverRun : public Solver_Fixture {};

// Plate strip 100 x 20 mm, t = 10 mm, in uniaxial tension q = 50 N/mm on the right edge.
// Exact (constant strain): n_x = q everywhere, n_y = n_xy = 0, u_x(x) = q x / (E t).
TEST_F(SolverRun, StripInUniaxialTension) {
    const auto dir = Fresh_Folder("strip");
    Rect_Mesh mesh(100, 20, 10, 4);
    const double q = 50, t = 10;
    const std::string loads = "LINELOADS 1\n1 2 0 50 50 0 0 0 0 0 0 0 0 0 0\n";
    ASSERT_EQ(Run(dir, mesh.Net(), Rect_Input(0.3, t, std::string(kSlidingLeftEdge) + loads)), 1);
    const std::string fem = Read_File(dir / "plate.fem");
    const auto area = Block(fem, "AREARESULTS_1");
    ASSERT_EQ(area.size(), static_cast<std::size_t>(11 * 5));
    const double u_end = q * 100 / (kE * t);  // u = F L / (E A) with F = q H, A = H t
    for (int j = 0; j <= 4; ++j) {
        const auto& row = area[static_cast<std::size_t>(mesh.Number(10, j) - 1)];
        ASSERT_EQ(row.size(), 7u);
        EXPECT_NEAR(row[1], u_end, 1e-6 * u_end) << j;
    }
    for (const auto& row : area) {
        EXPECT_NEAR(row[4], q, 1e-5 * q);
        EXPECT_NEAR(row[5], 0.0, 1e-5 * q);
        EXPECT_NEAR(row[6], 0.0, 1e-5 * q);
    }
    // Equilibrium: applied x load q H, support reaction -q H, residual 0.
    const auto summary = Block(fem, "SUMMARY_1");
    ASSERT_EQ(summary.size(), 4u);
    EXPECT_NEAR(summary[0][0], q * 20, 1e-6);
    EXPECT_NEAR(summary[0][1], -q * 20, 1e-3);
    EXPECT_NEAR(summary[0][2], 0.0, 1e-3);
    EXPECT_NEAR(summary[1][2], 0.0, 1e-3);
    EXPECT_GT(summary[3][0], 0.0);
    // The left edge: one row per mesh node along the line, the across force per length = -q.
    const auto line = Block(fem, "LINERESULTS_1");
    ASSERT_EQ(line.size(), 5u);
    for (const auto& row : line) EXPECT_NEAR(row[3], -q, 1e-3 * q);
    EXPECT_EQ(Block(fem, "ELEEDGERESULTSXY_1").size(), 4u);
    EXPECT_EQ(Block(fem, "POINTRESULTS_1").size(), 1u);
    EXPECT_NE(fem.find("\nBEAMRESULTS_1\n0\n"), std::string::npos);
    EXPECT_NE(fem.find("\nCHAINRESULTS_1\n0\n"), std::string::npos);
    EXPECT_NE(fem.find("\nSPRINGRESULTS_1\n0\n"), std::string::npos);
    EXPECT_NE(fem.find("\nSLANTRESULTS_1\n0\n"), std::string::npos);
    EXPECT_EQ(fem.find("-0.000000000e+00"), std::string::npos);
    EXPECT_EQ(fem.rfind("\nSUMMARY_1\n", 0), 0u);
}

// Cantilever 100 x 20 mm, t = 1 mm, clamped at the left edge, shear q = 1 N/mm on the right
// edge (P = 20 N). Timoshenko: w = P L³/(3 E I) + P L/(k G A), I = t H³/12, k = 5/6,
// G = E / (2 (1 + nu)). The finer mesh must come closer, and within 3 %.
TEST_F(SolverRun, CantileverTipShearAgainstBeamTheory) {
    const double L = 100, H = 20, t = 1, nu = 0.3, P = 20;
    const double I = t * H * H * H / 12, G = kE / (2 * (1 + nu));
    const double w = P * L * L * L / (3 * kE * I) + P * L / (5.0 / 6.0 * G * H * t);
    const std::string input = Rect_Input(nu, t,
                                         "LINESUPPORT 1\n4 0 1e10 1e10 0 0 0 1e10\n"
                                         "LINELOADS 1\n1 2 0 0 0 1 1 0 0 0 0 0 0 0 0\n");
    double error[2];
    const int sizes[2][2] = {{10, 2}, {40, 8}};
    for (int k = 0; k < 2; ++k) {
        const auto dir = Fresh_Folder("cantilever" + std::to_string(k));
        Rect_Mesh mesh(L, H, sizes[k][0], sizes[k][1]);
        mesh.alternate = true;
        ASSERT_EQ(Run(dir, mesh.Net(), input), 1);
        const auto area = Block(Read_File(dir / "plate.fem"), "AREARESULTS_1");
        const double tip = area[static_cast<std::size_t>(mesh.Number(sizes[k][0], sizes[k][1] / 2) - 1)][2];
        error[k] = std::fabs(tip - w) / w;
        Reset_FEM_Model();
    }
    EXPECT_LT(error[1], error[0]);
    EXPECT_LT(error[1], 0.03) << "tip deflection vs Timoshenko " << w;
}

// Dense reference: the same element matrices and loads assembled into a full matrix in mesh
// order and solved by Gaussian elimination within the matrix's band (it is symmetric positive
// definite, so no pivoting is needed); a distorted mesh, line and point supports, a slant
// support, line, point and area loads, two load cases. The coarse mesh eliminates node by node;
// the finer ones have rows long enough for blocks of several nodes: 16 x 16 blocks of four or
// five nodes (two or three groups of rows, the last one short), 30 x 30 blocks of up to eight
// (four groups of rows taking the earlier groups through the tiles), whose later rows take the
// dense blocked update (whole and partial tiles). The fill-reducing road solves the same
// models (supernodes of one node and of many, the tile update of the larger ones).
TEST_F(SolverRun, DisplacementsEqualDenseSolve) {
    for (const int road : {ELIMINATION_ROAD_AUTOMATIC, ELIMINATION_ROAD_FILL_REDUCING})
        for (const int nx : {6, 16, 30}) {
            const int ny = nx == 6 ? 3 : nx;
            Reset_FEM_Model();
            Set_Elimination_Road(road);
            const auto dir = Fresh_Folder("dense" + std::to_string(nx) + "_" + std::to_string(road));
            Rect_Mesh mesh(60, 30, nx, ny);
            std::mt19937 random(17);
            const double cell = std::min(60.0 / nx, 30.0 / ny);
            std::uniform_real_distribution<double> shift(-0.25 * cell, 0.25 * cell);  // a quarter of the cell
            mesh.jitter.resize(static_cast<std::size_t>(2 * (nx + 1) * (ny + 1)));
            for (double& v : mesh.jitter) v = shift(random);
            const std::string extra =
                "LINESUPPORT 1\n4 0 1e6 2e6 0 0 0 1e5\n"
                "POINTSUPPORT 1\n3 5e4 0 0 0 0 0\n"
                "SLANTSUPPORT 1\n2 30 4e4 1e4 0 0 0 10\n"
                "LINELOADS 2\n1 2 0 5 -3 2 4 0 0 0 0 0 0 0 0\n2 1 1 0 0 -7 -2 0 0 0 0 0 0 0 0\n"
                "POINTLOADS 1\n2 3 100 -50 0 0 0 25\n"
                "AREALOADS 1\n1 1 0.1 0.001 0 -0.2 0 0.002 0 0 0\n";
            ASSERT_EQ(Run(dir, mesh.Net(), Rect_Input(0.25, 8, extra, 2)), 1);
            if (road == ELIMINATION_ROAD_FILL_REDUCING && Supernodal_Elimination::Available())
                EXPECT_EQ(Last_Elimination_Road(), ELIMINATION_ROAD_FILL_REDUCING);
            else EXPECT_EQ(Last_Elimination_Road(), ELIMINATION_ROAD_PROFILE);
            FEM_SOLVER_MODEL& m = FEM_Model();
            const int n = static_cast<int>(m.nodes.size()), N = 3 * n, lcc = 2;
            std::vector<double> A(static_cast<std::size_t>(N) * N, 0.0), b(static_cast<std::size_t>(N) * lcc, 0.0);
            auto add = [&](const double* K, std::vector<FEM_NODE*> nodes) {
                const int d = 3 * static_cast<int>(nodes.size());
                for (int i = 0; i < d; ++i)
                    for (int j = 0; j < d; ++j) {
                        const int gi = 3 * (nodes[static_cast<std::size_t>(i / 3)]->number - 1) + i % 3;
                        const int gj = 3 * (nodes[static_cast<std::size_t>(j / 3)]->number - 1) + j % 3;
                        A[static_cast<std::size_t>(gi) * N + gj] +=
                            K[i >= j ? i * (i + 1) / 2 + j : j * (j + 1) / 2 + i];
                    }
            };
            for (FEM_AREA_ELEMENT& e : m.elements) {
                // The triangles share one load array, filled by each build: build each again to read its own.
                Build_Area_Element(&e);
                add(e.stiffness, {e.nodes[0], e.nodes[1], e.nodes[2]});
                for (int lc = 0; lc < lcc; ++lc)
                    for (int i = 0; i < 9; ++i)
                        b[static_cast<std::size_t>(3 * (e.nodes[i / 3]->number - 1) + i % 3) * lcc + lc] +=
                            e.loads[9 * lc + i];
            }
            for (auto& e : FEM_Line_Elements().supports) add(e.stiffness, {e.node1, e.node2});
            for (auto& e : FEM_Line_Elements().loads) {
                double F[6];
                Build_LineLoad_Vector(&e, F);
                FEM_NODE* two[2] = {e.node1, e.node2};
                for (int i = 0; i < 6; ++i)
                    b[static_cast<std::size_t>(3 * (two[i / 3]->number - 1) + i % 3) * lcc + e.load_case - 1] += F[i];
            }
            // Point 3 spring in x; point 2 slant support at 30 degrees; point load at point 3.
            const int p3 = mesh.Number(nx, ny) - 1, p2 = mesh.Number(nx, 0) - 1;
            A[static_cast<std::size_t>(3 * p3) * N + 3 * p3] += 5e4;
            const double a = 30 * std::numbers::pi / 180, co = std::cos(a), si = std::sin(a), k1 = 4e4, k2 = 1e4;
            A[static_cast<std::size_t>(3 * p2) * N + 3 * p2] += k1 * co * co + k2 * si * si;
            A[static_cast<std::size_t>(3 * p2 + 1) * N + 3 * p2 + 1] += k1 * si * si + k2 * co * co;
            A[static_cast<std::size_t>(3 * p2) * N + 3 * p2 + 1] += (k1 - k2) * si * co;
            A[static_cast<std::size_t>(3 * p2 + 1) * N + 3 * p2] += (k1 - k2) * si * co;
            A[static_cast<std::size_t>(3 * p2 + 2) * N + 3 * p2 + 2] += 10;
            b[static_cast<std::size_t>(3 * p3) * lcc + 1] += 100;
            b[static_cast<std::size_t>(3 * p3 + 1) * lcc + 1] -= 50;
            b[static_cast<std::size_t>(3 * p3 + 2) * lcc + 1] += 25;
            int band = 0;  // furthest non-zero from the diagonal
            for (int r = 0; r < N; ++r)
                for (int c = r + 1; c < N; ++c)
                    if (A[static_cast<std::size_t>(r) * N + c] != 0.0) band = std::max(band, c - r);
            for (int c = 0; c < N; ++c)
                for (int r = c + 1; r <= std::min(N - 1, c + band); ++r) {
                    const double f = A[static_cast<std::size_t>(r) * N + c] / A[static_cast<std::size_t>(c) * N + c];
                    if (f == 0) continue;
                    for (int k = c; k <= std::min(N - 1, c + band); ++k)
                        A[static_cast<std::size_t>(r) * N + k] -= f * A[static_cast<std::size_t>(c) * N + k];
                    for (int l = 0; l < lcc; ++l)
                        b[static_cast<std::size_t>(r) * lcc + l] -= f * b[static_cast<std::size_t>(c) * lcc + l];
                }
            std::vector<double> x(b.size());
            for (int r = N - 1; r >= 0; --r)
                for (int l = 0; l < lcc; ++l) {
                    double s = b[static_cast<std::size_t>(r) * lcc + l];
                    for (int k = r + 1; k <= std::min(N - 1, r + band); ++k)
                        s -= A[static_cast<std::size_t>(r) * N + k] * x[static_cast<std::size_t>(k) * lcc + l];
                    x[static_cast<std::size_t>(r) * lcc + l] = s / A[static_cast<std::size_t>(r) * N + r];
                }
            double scale = 0;
            for (double v : x) scale = std::max(scale, std::fabs(v));
            ASSERT_GT(scale, 0.0);
            for (const FEM_NODE& node : m.nodes)
                for (int j = 0; j < 3; ++j)
                    for (int l = 0; l < lcc; ++l)
                        EXPECT_NEAR(node.rhs[j][l], x[static_cast<std::size_t>(3 * (node.number - 1) + j) * lcc + l],
                                    1e-9 * scale)
                            << road << " " << nx << ": " << node.number << " " << j << " " << l;
        }
}

// Plate, beam (bottom edge) and chain (top edge) in parallel under a uniform strain eps = 1e-4:
// the plate takes q = E t eps on the right edge, the bar ends E A eps and a b eps as point loads
// (nu = 0, so nothing restrains the contraction). Beam axial force E A eps on every segment,
// chain force a b eps; one row per mesh node along each line.
TEST_F(SolverRun, BeamAndChainAlongTheStrip) {
    const auto dir = Fresh_Folder("bars");
    Rect_Mesh mesh(100, 20, 5, 2);
    const double eps = 1e-4, A = 50, ab = 210000.0 * 30;
    char loads[400];
    std::snprintf(loads, sizeof loads,
                  "BEAMS 1\n1 210000 210000 80000 80000 %g %g 0 0 0 0 0 0 0\n"
                  "CHAINS 1\n3 210000 30\n"
                  "LINELOADS 1\n1 2 0 %g %g 0 0 0 0 0 0 0 0 0 0\n"
                  "POINTLOADS 2\n1 2 %g 0 0 0 0 0\n1 3 %g 0 0 0 0 0\n",
                  A, A, kE * eps, kE * eps, kE * A * eps, ab * eps);
    ASSERT_EQ(Run(dir, mesh.Net(), Rect_Input(0.0, 1, std::string(kSlidingLeftEdge) + loads)), 1);
    const std::string fem = Read_File(dir / "plate.fem");
    const auto area = Block(fem, "AREARESULTS_1");
    EXPECT_NEAR(area[static_cast<std::size_t>(mesh.Number(5, 0) - 1)][1], eps * 100, 1e-6 * eps * 100);
    const auto beams = Block(fem, "BEAMRESULTS_1");
    ASSERT_EQ(beams.size(), 6u);
    for (const auto& row : beams) EXPECT_NEAR(std::fabs(row[2]), kE * A * eps, 1e-4 * kE * A * eps);
    const auto chains = Block(fem, "CHAINRESULTS_1");
    ASSERT_EQ(chains.size(), 6u);
    for (const auto& row : chains) EXPECT_NEAR(row[2], ab * eps, 1e-4 * ab * eps);
    EXPECT_EQ(static_cast<int>(chains.front()[1]), mesh.Number(10 - 10 + 5, 2));  // line 3 starts at point 3
}

// Twins of the right edge (a duplicated line) carry a spring beam tied to the plate by stiff
// line springs; the line load and a point load of point 2 act on the twins. The solution must
// not depend on where the twins fall in the numbering: numbered from a twin (so the twins
// come before the nodes they belong to) it equals the kept numbering.
TEST_F(SolverRun, LoadsOnTwinsWhateverTheirPosition) {
    const auto dir = Fresh_Folder("twins");
    Rect_Mesh mesh(60, 20, 6, 2);
    mesh.duplicate_right_edge = true;
    const std::string input = Rect_Input(0.3, 2,
                                         std::string(kSlidingLeftEdge) +
                                             "SPRINGBEAMS 1\n2 210000 210000 80000 80000 1 1 0 0 0 0 0 0 0 "
                                             "1e8 1e8 0 0 0 1e6\n"
                                             "LINELOADS 1\n1 2 0 10 10 0 0 0 0 0 0 0 0 0 0\n"
                                             "POINTLOADS 1\n1 2 30 0 0 0 0 0\n");
    ASSERT_EQ(Run(dir, mesh.Net(), input), 1);
    ASSERT_EQ(FEM_Line_Elements().springs.size(), 2u);
    ASSERT_EQ(FEM_Line_Elements().beams.size(), 2u);
    const std::string fem = Read_File(dir / "plate.fem");
    const auto summary = Block(fem, "SUMMARY_1");
    EXPECT_NEAR(summary[0][0], 10 * 20 + 30, 1e-6);
    EXPECT_NEAR(summary[0][2], 0.0, 1e-3);
    std::vector<std::array<double, 3>> kept;
    for (const FEM_NODE& n : FEM_Model().nodes) kept.push_back({n.rhs[0][0], n.rhs[1][0], n.rhs[2][0]});
    // The twins of the right edge carry the load through the springs into the plate.
    const auto area = Block(fem, "AREARESULTS_1");
    EXPECT_NEAR(area[static_cast<std::size_t>(mesh.Number(3, 1) - 1)][4], 230.0 / 20, 0.1 * 230.0 / 20);

    // The same model numbered from the twin of point 2.
    Reset_FEM_Model();
    Set_FEM_Paths(mesh_path().c_str());
    ASSERT_EQ(Read_FEM_Mesh(mesh_path().c_str()), 1);
    ASSERT_EQ(Read_FEM_Input(), 1);
    FEM_SOLVER_MODEL& m = FEM_Model();
    FEM_NODE* start = m.nodes[static_cast<std::size_t>(mesh.Number(6, 0) - 1)].twin;
    ASSERT_NE(start, nullptr);
    Calc_Node_Order(start, nullptr, nullptr);
    m.by_position.assign(m.nodes.size(), nullptr);
    for (FEM_NODE& n : m.nodes) m.by_position[static_cast<std::size_t>(n.position)] = &n;
    EXPECT_LT(start->position, start->twin_of->position);
    ASSERT_EQ(Calc_Stresses(), 1);
    double scale = 0;
    for (const auto& k : kept) scale = std::max({scale, std::fabs(k[0]), std::fabs(k[1])});
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(m.nodes[i].rhs[j][0], kept[i][static_cast<std::size_t>(j)], 1e-9 * scale) << i;
}

// A beam whose first end is hinged (joint values 1, 1, 0) carries no moment there, whatever
// the load; the other end keeps its moment.
TEST_F(SolverRun, HingedBeamEndCarriesNoMoment) {
    const auto dir = Fresh_Folder("hinge");
    Rect_Mesh mesh(100, 20, 5, 2);
    const std::string extra =
        "LINESUPPORT 1\n4 0 1e10 1e10 0 0 0 1e10\n"
        "BEAMJOINTS 1\n5 1 1 0 0 0 0 1 1 0 0 0 1\n"
        "BEAMS 1\n1 210000 210000 80000 80000 50 50 0 0 5000 5000 0 0 5\n"
        "LINELOADS 1\n1 2 0 0 0 2 2 0 0 0 0 0 0 0 0\n";
    ASSERT_EQ(Run(dir, mesh.Net(), Rect_Input(0.3, 2, extra)), 1);
    const auto beams = Block(Read_File(dir / "plate.fem"), "BEAMRESULTS_1");
    ASSERT_EQ(beams.size(), 6u);
    EXPECT_EQ(static_cast<int>(beams.front()[1]), 1);
    EXPECT_NEAR(beams.front()[4], 0.0, 1e-9);
    EXPECT_GT(std::fabs(beams[1][4]), 1e-3);
}

// Two load cases share one factor and stay independent: each equals its own single run.
TEST_F(SolverRun, TwoLoadCasesAreIndependent) {
    Rect_Mesh mesh(80, 20, 8, 2);
    const std::string supports = "LINESUPPORT 1\n4 0 1e9 1e9 0 0 0 1e9\n";
    const std::string one = "LINELOADS 1\n1 2 0 10 10 0 0 0 0 0 0 0 0 0 0\n";
    const std::string two = "LINELOADS 1\n1 2 0 0 0 3 3 0 0 0 0 0 0 0 0\n";
    const std::string both = "LINELOADS 2\n1 2 0 10 10 0 0 0 0 0 0 0 0 0 0\n2 2 0 0 0 3 3 0 0 0 0 0 0 0 0\n";
    auto dir = Fresh_Folder("both");
    ASSERT_EQ(Run(dir, mesh.Net(), Rect_Input(0.3, 5, supports + both, 2)), 1);
    const std::string fem = Read_File(dir / "plate.fem");
    Reset_FEM_Model();
    dir = Fresh_Folder("one");
    ASSERT_EQ(Run(dir, mesh.Net(), Rect_Input(0.3, 5, supports + one)), 1);
    const auto first = Block(Read_File(dir / "plate.fem"), "AREARESULTS_1");
    Reset_FEM_Model();
    dir = Fresh_Folder("two");
    ASSERT_EQ(Run(dir, mesh.Net(), Rect_Input(0.3, 5, supports + two)), 1);
    const auto second = Block(Read_File(dir / "plate.fem"), "AREARESULTS_1");
    EXPECT_EQ(Block(fem, "AREARESULTS_1"), first);
    EXPECT_EQ(Block(fem, "AREARESULTS_2"), second);
}

// The plate of the out-of-core runs: held along one edge, two load cases on the others.
std::string Out_Of_Core_Input() {
    return Rect_Input(0.3, 10,
                      "LINESUPPORT 1\n4 0 1e9 1e9 0 0 0 1e9\n"
                      "LINELOADS 2\n1 2 0 10 10 4 4 0 0 0 0 0 0 0 0\n2 3 0 0 0 -2 -1 0 0 0 0 0 0 0 0\n",
                      2);
}

// A lowered budget moves eliminated rows to the scratch file beside the base path; the file
// is gone after the run and the results are bit-identical to the in-core run.
TEST_F(SolverRun, OutOfCoreRowsGiveIdenticalResults) {
    Rect_Mesh mesh(120, 40, 24, 8);
    const std::string input = Out_Of_Core_Input();
    auto dir = Fresh_Folder("incore");
    ASSERT_EQ(Run(dir, mesh.Net(), input), 1);
    EXPECT_EQ(Scratch_File_Was_Used(), 0);
    const std::string in_core = Read_File(dir / "plate.fem");
    Reset_FEM_Model();
    dir = Fresh_Folder("ooc");
    // Enough for the records and the active window of rows, far too little for all rows.
    Set_FEM_Memory_Limit(340000);
    ASSERT_EQ(Run(dir, mesh.Net(), input), 1);
    EXPECT_EQ(Scratch_File_Was_Used(), 1);
    const std::string scratch = FEM_Model().scratch_path;
    EXPECT_EQ(std::filesystem::path(scratch).parent_path(), dir);
    EXPECT_FALSE(std::filesystem::exists(scratch));
    EXPECT_EQ(Read_File(dir / "plate.fem"), in_core);
}

// The scratch files (FEM_*.OOC) in a folder.
int Scratch_Files_In(const std::filesystem::path& dir) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("FEM_", 0) == 0 && entry.path().extension() == ".OOC") ++count;
    }
    return count;
}

// A run that ends half way, after it has moved rows to its scratch file (a spring of negative
// stiffness along the far edge gives a negative pivot late in the elimination), leaves no file
// behind; the next run in the same process, of another model and out of core too, makes its own
// file and gives the displacements of a run in a process that never saw the failure (which are
// those in memory, to the bit).
TEST_F(SolverRun, RunAfterOneThatEndedEarlyUsesItsOwnScratchFile) {
    Rect_Mesh mesh(120, 40, 24, 8);
    const std::string input = Out_Of_Core_Input();
    Set_Elimination_Road(ELIMINATION_ROAD_PROFILE);
    auto dir = Fresh_Folder("fresh");
    ASSERT_EQ(Run(dir, mesh.Net(), input), 1);
    EXPECT_EQ(Scratch_File_Was_Used(), 0);
    const std::string fresh = Read_File(dir / "plate.fem");

    Reset_FEM_Model();
    Rect_Mesh other(150, 30, 30, 6);
    const std::string failing = Rect_Input(0.3, 8,
                                           "LINESUPPORT 2\n4 0 1e9 1e9 0 0 0 1e9\n2 0 -1e12 -1e12 0 0 0 -1e12\n"
                                           "LINELOADS 1\n3 2 0 0 0 5 5 0 0 0 0 0 0 0 0\n");
    const auto failed_dir = Fresh_Folder("ended_early");
    Set_FEM_Memory_Limit(200000);
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(Run(failed_dir, other.Net(), failing), FENETZ_RUN_ABORTED);
    const std::string text = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("Zero Error: Node "), std::string::npos) << "[" << text << "]";
    EXPECT_EQ(Scratch_File_Was_Used(), 1);
    EXPECT_EQ(Scratch_Files_In(failed_dir), 0);

    Reset_FEM_Model();
    dir = Fresh_Folder("after_failure");
    Set_FEM_Memory_Limit(340000);
    ASSERT_EQ(Run(dir, mesh.Net(), input), 1);
    EXPECT_EQ(Scratch_File_Was_Used(), 1);
    EXPECT_EQ(std::filesystem::path(FEM_Model().scratch_path).parent_path(), dir);
    EXPECT_EQ(Scratch_Files_In(dir), 0);
    EXPECT_EQ(Read_File(dir / "plate.fem"), fresh);
}

// A scratch file that cannot be made (here the scratch folder TEMP of a mesh named without a
// folder does not exist) ends the run with the scratch-failure status and its reason, and
// leaves no result file: the design program then knows the machine failed, not the model.
TEST_F(SolverRun, ScratchFileThatCannotBeMadeEndsTheRunAsAMachineFailure) {
    Rect_Mesh mesh(120, 40, 24, 8);
    const std::string input = Rect_Input(0.3, 10,
                                         "LINESUPPORT 1\n4 0 1e9 1e9 0 0 0 1e9\n"
                                         "LINELOADS 1\n1 2 0 10 10 4 4 0 0 0 0 0 0 0 0\n");
    const auto dir = Fresh_Folder("noscratch");
    Write_File(dir / "plate.net", mesh.Net());
    Write_File(dir / "plate.inp", input);
    const std::filesystem::path start = std::filesystem::current_path();
    const char* temp = std::getenv("TEMP");
    const std::string old_temp = temp ? temp : "";
    std::filesystem::current_path(dir);
    ::setenv("TEMP", (dir / "fehlt").c_str(), 1);
    Set_FEM_Memory_Limit(340000);
    Set_Mesh_Path("plate.net");
    ::testing::internal::CaptureStderr();
    int status = -1;
    try {
        Make_FEM();
    } catch (const FENETZ_RUN_ABORTED& end) {
        status = end.status;
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    std::filesystem::current_path(start);
    if (temp) ::setenv("TEMP", old_temp.c_str(), 1);
    else ::unsetenv("TEMP");
    EXPECT_EQ(status, KTW_SCRATCH_FAILURE_STATUS);
    EXPECT_NE(errors.find("die Auslagerungsdatei im Ordner " + (dir / "fehlt").string() +
                          " kann nicht geschrieben oder gelesen werden"),
              std::string::npos)
        << errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "plate.fem"));
}

// A pivot that is not positive ends the run: "Zero Error: Node %d (%f)", no .fem; the run is handed
// back to the program's main (its exit code: failure_messages_test).
TEST_F(SolverRun, ZeroPivotEndsTheRunWithoutResults) {
    const auto dir = Fresh_Folder("zero");
    Rect_Mesh mesh(20, 10, 2, 1);
    const std::string input = Rect_Input(0.3, 5, "POINTSUPPORT 1\n1 -1e12 -1e12 0 0 0 -1e12\n");
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(Run(dir, mesh.Net(), input), FENETZ_RUN_ABORTED);
    const std::string text = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("Zero Error: Node "), std::string::npos) << "[" << text << "]";
    EXPECT_FALSE(std::filesystem::exists(dir / "plate.fem"));
}

// A result file that cannot be created fails the run (no partial or missing file passes as solved).
TEST_F(SolverRun, UnwritableResultFileFailsTheRun) {
    const auto dir = Fresh_Folder("unwritable");
    std::filesystem::create_directories(dir / "plate.fem" / "blocked");
    Rect_Mesh mesh(20, 10, 2, 1);
    EXPECT_EQ(Run(dir, mesh.Net(), Rect_Input(0.3, 5, "LINESUPPORT 1\n4 0 1e9 1e9 0 0 0 1e9\n")), 0);
}

// A triangle that the element library rejects (clockwise corners) fails the run with the
// library's status instead of solving a model with a zero element matrix.
TEST_F(SolverRun, RejectedTriangleFailsTheRun) {
    const auto dir = Fresh_Folder("clockwise");
    Rect_Mesh mesh(20, 10, 2, 1);
    std::string net = mesh.Net();
    // Element 1 "1   a b c   1" with its last two corners swapped.
    const std::size_t at = net.find("\n1   ", net.find("ELEMENTS")) + 5;
    const std::size_t end = net.find("   1\n", at);
    std::istringstream corners(net.substr(at, end - at));
    int a, b, c;
    corners >> a >> b >> c;
    net.replace(at, end - at, std::to_string(a) + " " + std::to_string(c) + " " + std::to_string(b));
    ::testing::internal::CaptureStderr();
    const int ok = Run(dir, net, Rect_Input(0.3, 5, "LINESUPPORT 1\n4 0 1e9 1e9 0 0 0 1e9\n"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ok, 0);
    EXPECT_NE(err.find("Element 1: SM3M"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir / "plate.fem"));
}

// Missing mesh and missing input fail cleanly.
TEST_F(SolverRun, FailuresReturnZero) {
    auto dir = Fresh_Folder("fail");
    Set_Mesh_Path((dir / "missing.net").string().c_str());
    EXPECT_EQ(Make_FEM(), 0);
    Rect_Mesh mesh(20, 10, 2, 1);
    std::string no_cases = Rect_Input(0.3, 5, "");
    no_cases.replace(0, 11, "XX");
    EXPECT_EQ(Run(dir, mesh.Net(), no_cases), 0);
}

}  // namespace
