// Finite-element input file of the gusset plate: golden file, reproducibility, welds on plate
// edges, split edges, dropped holes; run through fenetz and the results mapped back, checked
// against hand statics.
#include "stahl_ec3/knotenblech/knotenfem.h"
#include "stahl_ec3/knotenblech/knotenkontur.h"

#include <gtest/gtest.h>

#include "printlist/olireport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/compfile.h"
#include "base/textbytes.h"
#include "printlist/olifile.h"
#include "stahl_ec3/knotenblech/FemToolSource/fe_mesh.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_calc.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
#include "stahl_ec3/knotenblech/knotenblech_distribution.h"
#include "stahl_ec3/knotenblech/knotenlasten_points.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace {

using namespace model_test;
namespace fs = std::filesystem;

class FeCoupling : public ModelTest {
protected:
    bool have_programs = false;
    std::string saved_temp;
    void SetUp() override {
        ModelTest::SetUp();
        Register_Model_Data_Check();
        fs::create_directories(tmp / "temp");
        if (const char* t = std::getenv("TEMP")) saved_temp = t;
        // An installation of the programs of this build in the scratch folder.
        const fs::path fem = tmp / "exec" / "7K-KBX42" / "FEM";
        fs::create_directories(fem);
        const std::pair<const char*, const char*> programs[] = {
            {"fenetz", KB_BINARY_DIR "/fenetz/fenetz"},
            {"MASCHGEN", KB_BINARY_DIR "/platform/programs/MASCHGEN"},
            {"FEM", KB_BINARY_DIR "/platform/programs/FEM"}};
        have_programs = true;
        for (const auto& [name, target] : programs) {
            if (!fs::exists(target)) have_programs = false;
            else fs::create_symlink(target, fem / name);
        }
        ::setenv("EXEC", (tmp / "exec").c_str(), 1);
        ::setenv("TEMP", (tmp / "temp").c_str(), 1);
        Set_Component_Base((tmp / "KNOT").c_str());
        Set_OLI_File_Id(1);
    }
    void TearDown() override {
        Set_Component_Base(nullptr);
        if (saved_temp.empty()) ::unsetenv("TEMP");
        else ::setenv("TEMP", saved_temp.c_str(), 1);
        ModelTest::TearDown();
    }
};

int Prepare(KNOTENBLECH_MODEL* m) {
    Check_Load_Table(m);
    Init_LK_Results(m, m->lk_count);
    OLI_REPORT report(nullptr);
    return Distribute_Loads(m, nullptr, report, 0);
}

std::string Input_Text(KNOTENBLECH_MODEL* m, int* result = nullptr) {
    FILE* f = std::tmpfile();
    const int r = Write_FE_Input_File(m, f);
    if (result) *result = r;
    std::string s = File_Text(f);
    std::fclose(f);
    return s;
}

std::string Golden_Fe(const std::string& name) { return Read_File(fs::path(KB_TEST_DATA_DIR) / "fecoupling" / name); }

std::string Block(const std::string& text, const std::string& keyword) {
    const auto a = text.find(keyword);
    if (a == std::string::npos) return "";
    const auto b = text.find("\n\n", a);
    return text.substr(a, b == std::string::npos ? std::string::npos : b - a + 1);
}

// The example connection: a 200 x 300 x 20 plate, bolt group M1 (4 x M12, load introduction,
// 100 kN along +y) and the weld L1 on the lower edge (load transfer).
TEST_F(FeCoupling, GoldenInputOfTheExampleAndReproducible) {
    auto m = New_Example_Model();
    ASSERT_EQ(Prepare(m.get()), 0);
    int r = -1;
    const std::string first = Input_Text(m.get(), &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(first, Golden_Fe("example_FEM.inp"));
    EXPECT_EQ(Input_Text(m.get()), first);  // no state survives between calls
    // Hand checks of the golden file: four corners, four holes of d0 = 12 + 1 mm.
    EXPECT_NE(first.find("8 131.5 190\n"), std::string::npos);  // 125 + 6.5
    EXPECT_NE(first.find("6 8 9 -0.20710678\n"), std::string::npos);
    // The weld on the lower edge is written once: the edge (3) carries its support, no inner line.
    EXPECT_NE(first.find("AREAS 1\n1 9 4 0 0 0\n"), std::string::npos);
    EXPECT_NE(Block(first, "LINESUPPORT").find("\n3 1 "), std::string::npos);
    // Each hole's four arcs are meshed by its diameter: pi 13 / (20 * 2) = 1.021 mm at the
    // default density.
    EXPECT_NE(Block(first, "CLUSTER").find("\n2 6 1.0210176\n"), std::string::npos) << Block(first, "CLUSTER");
    // 100 kN over four bolts: 25 kN each along +y in hole-bearing mode.
    EXPECT_NE(first.find("HOLEBEARING 4\n1 7 0 25000\n"), std::string::npos);
    // The pieces and bolts learnt their lines.
    EXPECT_EQ(m->lk_results[0].weld_groups[0].pieces[0].fe_line, 3);
    EXPECT_EQ(m->lk_results[0].bolt_groups[0].bolts[0].fe_point, 6);
    EXPECT_EQ(Get_FE_Input_Message_Count(), 0);
}

TEST_F(FeCoupling, BlockOrderAndOptionalBlocks) {
    auto m = New_Example_Model();
    ASSERT_EQ(Prepare(m.get()), 0);
    m->fe_mesh_density = 1.2;
    m->fe_line_refinement = 1.0;
    m->fe_max_element = 20.0;
    const std::string text = Input_Text(m.get());
    const char* order[] = {"POINTS",     "LINES",     "AREAS",        "DENSITY",     "CLUSTER",  "MAXELE",
                           "SYSTEM",     "MATERIAL",  "POINTSUPPORT", "LINESUPPORT", "BEAMS",    "LOADCASES",
                           "POINTLOADS", "LINELOADS", "HOLEBEARING",  "SCREWHOLES",  "AREALOADS"};
    std::size_t at = 0;
    for (const char* k : order) {
        const auto found = text.find(std::string("\n") + k, at ? at : 0);
        const auto first = std::string(k) == "POINTS" ? 0 : found;
        ASSERT_NE(first, std::string::npos) << k;
        EXPECT_GE(first, at) << k;
        at = first;
    }
    EXPECT_NE(text.find("DENSITY\n1.5\n\n"), std::string::npos);  // 1.2 raised to 1.5
    EXPECT_NE(text.find("MAXELE\n20.000000\n\n"), std::string::npos);
    // Cluster size along a supported weld piece: L / (2 * refinement * density) = 33.33 / 2.4.
    EXPECT_NE(text.find("CLUSTER\n2 3 13.888889\n"), std::string::npos) << Block(text, "CLUSTER");
    // Quarter-arc loads instead of hole bearing: along +y arcs 0 and 1 share the bolt force,
    // p = F / (2 * d0 * pi / 4) = 25000 / (2 * 13 * pi / 4) = 1224.27 N/mm.
    m->fe_bolt_load_mode = 0;
    m->fe_mesh_density = 0.0;
    const std::string arcs = Input_Text(m.get());
    EXPECT_EQ(arcs.find("DENSITY"), std::string::npos);
    EXPECT_EQ(arcs.find("HOLEBEARING"), std::string::npos);
    EXPECT_EQ(arcs.find("SCREWHOLES"), std::string::npos);
    EXPECT_NE(arcs.find("LINELOADS 8\n1 6 0 0 0 1224.2688 1224.2688 0 0 0 0 0 0 0 0\n1 7 0 0 0 1224.2688"),
              std::string::npos)
        << Block(arcs, "LINELOADS");
}

TEST_F(FeCoupling, WeldEndSplitsAnEdge) {
    auto m = New_Example_Model();
    ASSERT_EQ(Prepare(m.get()), 0);
    // A further free weld whose end lies inside the right edge (200, 300)-(200, 0).
    WELD_GROUP& w = m->weld_groups[1];
    w.state = GROUP_LOAD_TRANSFER;
    w.weld_kind = WELDS_FREE;
    w.end_point_count = 2;
    w.end_points[0] = {1, 150.0, 120.0};
    w.end_points[1] = {1, 200.0, 120.0};
    w.weld.a = 4.0;
    const std::string text = Input_Text(m.get());
    // Ten outline lines (one more than the example), one inner weld line.
    EXPECT_NE(text.find("AREAS 1\n1 10 4 0 1 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n2 2 8 0\n"), std::string::npos) << Block(text, "LINES");
    EXPECT_NE(text.find("\n23 8 3 0\n"), std::string::npos);  // the edge ends at the weld end (point 8) ...
}

// A weld piece whose ends are no points of the FE model cannot take its forces from the analysis:
// no input file, and the message names the piece, its group and where it lies, so that the
// engineer can find it.
TEST_F(FeCoupling, WeldPieceOnNoLineIsNamed) {
    auto m = New_Example_Model();
    ASSERT_EQ(Prepare(m.get()), 0);
    WELD_PIECE_RESULT& piece = m->lk_results[0].weld_groups[0].pieces[0];
    // The 200 mm weld on the lower edge stands in six pieces of 33.3 mm; the first runs from
    // x = 166.7 to 200. Moved half a millimetre along the edge, its ends are no points of the model.
    piece.cx += 0.5;
    const std::string ends = "(von 167.2 / 0.0 bis 200.5 / 0.0 mm)";
    KTW_Clear_Recorded_Messages();
    int r = 0;
    Input_Text(m.get(), &r);
    EXPECT_EQ(r, 1);
    ASSERT_EQ(Get_FE_Input_Message_Count(), 1);
    EXPECT_EQ(textbytes::Cp_To_Utf8(Get_FE_Input_Message(0)),
              std::string("Linie kann nicht zugeordnet werden: die Naht 1 der Schweißnahtgruppe L1 ") + ends +
                  " liegt auf keiner Linie des FE-Modells (Blechrand oder Nahtlinie im Blech)");
}

TEST_F(FeCoupling, HoleNearACornerIsDropped) {
    auto m = New_Example_Model();
    ASSERT_EQ(Prepare(m.get()), 0);
    // Bolt 1 at 5 mm from both edges of corner (0, 300): 7.07 mm < 0.6 d0 = 7.8 mm.
    m->bolt_groups[0].bolts[0].x = 5.0;
    m->bolt_groups[0].bolts[0].y = 295.0;
    m->lk_results[0].bolt_groups[0].bolts[0].x = 5.0;
    m->lk_results[0].bolt_groups[0].bolts[0].y = 295.0;
    KTW_Clear_Recorded_Messages();
    const std::string text = Input_Text(m.get());
    ASSERT_EQ(Get_FE_Input_Message_Count(), 1);
    EXPECT_STREQ(Get_FE_Input_Message(0), "Schraube zu dicht an einem Knotenpunkt");
    EXPECT_NE(text.find("AREAS 1\n1 9 3 0 0 0\n"), std::string::npos);
    EXPECT_NE(text.find("POINTS 25\n"), std::string::npos);  // its circle points stay
    EXPECT_NE(text.find("HOLEBEARING 4\n1 0 0 25000\n"), std::string::npos);
    EXPECT_EQ(m->lk_results[0].bolt_groups[0].bolts[0].fe_point, 0);
}

// Resultant of n_yy over the horizontal cut y = c through the mesh, by linear interpolation
// over every triangle that the cut crosses (N).
double Cut_Resultant_nyy(const KNOTENBLECH_MODEL* m, int j, double c) {
    std::unordered_map<int, int> at;
    for (int i = 0; i < m->lk_results[j].node_value_count; ++i) at[static_cast<int>(m->fe_node_results[i].number)] = i;
    double sum = 0.0;
    for (int e = 0; e < m->fe_mesh.fe_element_count; ++e) {
        const FE_ELEMENT& t = m->fe_mesh.fe_elements[e];
        const int corners[3] = {t.node_number_1, t.node_number_2, t.node_number_3};
        const FE_NODE_RESULT* n[3];
        for (int k = 0; k < 3; ++k) n[k] = &m->fe_node_results[at.at(corners[k])];
        double xs[2];
        double vs[2];
        int hits = 0;
        for (int k = 0; k < 3 && hits < 2; ++k) {
            const FE_NODE_RESULT* a = n[k];
            const FE_NODE_RESULT* b = n[(k + 1) % 3];
            if ((a->y - c) * (b->y - c) >= 0.0) continue;
            const double f = (c - a->y) / (b->y - a->y);
            const double va = a->rows[j][NODE_VALUE_NYY], vb = b->rows[j][NODE_VALUE_NYY];
            xs[hits] = a->x + f * (b->x - a->x);
            vs[hits] = va + f * (vb - va);
            ++hits;
        }
        if (hits == 2) sum += std::fabs(xs[1] - xs[0]) * (vs[0] + vs[1]) / 2.0;
    }
    return sum;
}

TEST_F(FeCoupling, ExampleRunsThroughFenetzAndMatchesHandStatics) {
    if (!have_programs) GTEST_SKIP() << "fenetz not built";
    auto m = New_Example_Model();
    ASSERT_EQ(Prepare(m.get()), 0);
    ASSERT_EQ(Run_FE_Analysis(m.get(), nullptr, 0, 0), 0);
    ASSERT_GT(m->fe_mesh.fe_node_count, 100);
    EXPECT_EQ(m->fe_node_result_count, m->fe_mesh.fe_node_count);
    // Only the input file stays.
    EXPECT_TRUE(fs::exists(tmp / "KNOT_01_FEM.inp"));
    EXPECT_FALSE(fs::exists(tmp / "KNOT_01_FEM.net"));
    EXPECT_FALSE(fs::exists(tmp / "KNOT_01_FEM.fem"));
    const double F = 100000.0;  // N along +y into the bolts
    // The reactions along the load-transfer weld balance the applied load: sum of the line
    // integrals in global axes = -F (within 0.5 %), nothing in x.
    double rx = 0.0, ry = 0.0;
    for (int i = 0; i < m->fe_mesh.fe_line_count; ++i) {
        double a, b, c;
        ASSERT_EQ(Get_FE_Line_Integrals(m.get(), m->fe_mesh.fe_lines[i].number, 0, &a, &b, &c), 0);
        rx += a;
        ry += b;
    }
    EXPECT_NEAR(ry, -F, 0.005 * F);
    EXPECT_NEAR(rx, 0.0, 0.005 * F);
    // The weld-line forces of the pieces (across the weld, N/mm, smoothed) add up to F as well.
    const WELD_GROUP_RESULTS& w = m->lk_results[0].weld_groups[0];
    ASSERT_EQ(w.piece_count, 6);
    double across = 0.0;
    for (int i = 0; i < w.piece_count; ++i) {
        EXPECT_GT(w.pieces[i].point_count, 0);
        across += w.pieces[i].values[WELD_VALUE_FE_ACROSS] * w.pieces[i].length;
    }
    EXPECT_NEAR(across, F, 0.005 * F);
    // Plate strip in tension: between the bolts and the weld the membrane force n_yy carries F
    // over the width b = 200 mm, sigma = F / (b t) = 100000 / (200 * 20) = 25 N/mm².
    for (double c : {60.0, 100.0, 140.0}) {
        const double resultant = Cut_Resultant_nyy(m.get(), 0, c);
        EXPECT_NEAR(resultant, F, 0.01 * F) << c;
        EXPECT_NEAR(resultant / (200.0 * 20.0), 25.0, 0.25) << c;
    }
    // The node rows carry the combination's values, and only they: the block counts them, the
    // mesh tables keep none of their own.
    EXPECT_EQ(m->fe_node_results[0].lk_count, 1);
    EXPECT_EQ(m->lk_results[0].node_value_count, m->fe_mesh.fe_node_count);
    EXPECT_TRUE(m->lk_results[0].node_values.empty());
    EXPECT_EQ(m->fe_mesh.fe_nodes[0].values, nullptr);
    const double* row = m->fe_node_results[0].rows[0];
    EXPECT_DOUBLE_EQ(row[NODE_VALUE_U_ABS], std::hypot(row[NODE_VALUE_UX], row[NODE_VALUE_UY]));
    EXPECT_EQ(m->fe_node_results[0].extremes_1.values[0], -1e20);
    // The contour plot of n_yy: caption table, colour scale and one triangle record per element.
    FILE* oli = std::tmpfile();
    Print_FE_Contour_Plots(0, 1, m.get(), 0x021, oli);
    const std::string plots = File_Text(oli);
    std::fclose(oli);
    EXPECT_NE(plots.find("#SHOWTABLE\n0 1 1\n ╬Hbezogene Normalspannungen n╬\\yy╬r [kN/m]\n"_cp), std::string::npos);
    std::size_t triangles = 0;
    for (std::size_t at = plots.find("\n 46 "); at != std::string::npos; at = plots.find("\n 46 ", at + 1)) ++triangles;
    // n_xx, n_yy, n_xy: one per element, and the ten bands of each plot's colour legend, two each.
    EXPECT_EQ(triangles, 3u * static_cast<std::size_t>(m->fe_element_result_count) + 3u * 10u * 2u);
    EXPECT_NE(plots.find("\n 72 "), std::string::npos);
    // The node table of the extreme nodes: membrane forces and displacements.
    FILE* table = std::tmpfile();
    Print_FE_Node_Tables(0, 1, m.get(), 0x232, table, 1);
    const std::string text = File_Text(table);
    std::fclose(table);
    EXPECT_NE(text.find("#SHOWTABLE\n0 0 0\n1 1 -1 -1 7 0 0 0 0 0 0 0 "), std::string::npos) << text;
    EXPECT_NE(text.find("#END_OF_TEXT\n"), std::string::npos);
    EXPECT_NE(text.find("Knotenkoordinaten"), std::string::npos);
}

TEST_F(FeCoupling, LoadTransferBoltsTakeTheLoadOfTheWeld) {
    if (!have_programs) GTEST_SKIP() << "fenetz not built";
    auto m = New_Example_Model();
    // The weld brings the load in, the bolts carry it away.
    m->plate_kind = PLATE_KIND_FREE;
    m->bolt_groups[0].state = GROUP_LOAD_TRANSFER;
    m->weld_groups[0].state = GROUP_LOAD_INTRODUCTION;
    m->load_table.rows[0].kind = LOAD_POINT_WELD_GROUP;
    m->load_table.rows[0].group = 1;
    m->load_table.rows[0].fx = 0.0;
    m->load_table.rows[0].fy = -100000.0;
    Check_Model_Data(m.get(), nullptr, 0, 0);
    ASSERT_EQ(Prepare(m.get()), 0);
    ASSERT_EQ(Run_FE_Analysis(m.get(), nullptr, 0, 0), 0);
    double fx = 0.0, fy = 0.0;
    const BOLT_GROUP_RESULTS& b = m->lk_results[0].bolt_groups[0];
    ASSERT_EQ(b.bolt_count, 4);
    double applied_x = 0.0, applied_y = 0.0;
    const WELD_GROUP_RESULTS& w = m->lk_results[0].weld_groups[0];
    for (int i = 0; i < w.piece_count; ++i) {
        applied_x += w.pieces[i].values[WELD_VALUE_QX] * w.pieces[i].length;
        applied_y += w.pieces[i].values[WELD_VALUE_QY] * w.pieces[i].length;
    }
    for (int i = 0; i < b.bolt_count; ++i) {
        fx += b.bolts[i].values[BOLT_VALUE_FE_FX];
        fy += b.bolts[i].values[BOLT_VALUE_FE_FY];
    }
    const double F = std::hypot(applied_x, applied_y);
    ASSERT_GT(F, 1000.0) << m->lk_count << " " << w.piece_count << " "
                         << Get_Group_Load(m.get(), LOAD_POINT_WELD_GROUP, 1, 1, nullptr, nullptr, nullptr, 0) << " "
                         << m->weld_groups[0].state << " " << m->load_table.rows[0].kind;
    // Bolt reactions balance the weld's line loads within 0.5 %.
    EXPECT_NEAR(fx, -applied_x, 0.005 * F);
    EXPECT_NEAR(fy, -applied_y, 0.005 * F);
}

// The example plate as a polygon moved by (dx, dy): the bolt group M1 brings 100 kN along +y in,
// the weld L1 along the whole lower edge (200 mm) carries it away.
Model_Ptr Moved_Example(double dx, double dy) {
    auto m = New_Example_Model();
    m->outline_kind = OUTLINE_POLYGON;
    static constexpr double kCorners[4][2] = {{0, 300}, {200, 300}, {200, 0}, {0, 0}};
    m->outline_count = 4;
    for (int i = 0; i < 4; ++i) m->outline[i] = {i + 1, kCorners[i][0] + dx, kCorners[i][1] + dy};
    m->weld_groups[0].plate_edge = 2;  // corner 3 (200, 0) to corner 4 (0, 0)
    m->bolt_groups[0].load_x += dx;
    m->bolt_groups[0].load_y += dy;
    Check_Model_Data(m.get(), nullptr, 0, 0);
    return m;
}

// The smoothing along a weld measures from the weld's end nearest to the origin, so that the
// distance grows along the weld: with the origin on the weld's middle both halves no longer
// fold onto one scale. The line forces must not depend on where the origin lies, and across the
// weld they carry the load: sum f_m l = F = 100 kN (statics of the free plate).
TEST_F(FeCoupling, WeldLineForcesDoNotDependOnTheOrigin) {
    if (!have_programs) GTEST_SKIP() << "fenetz not built";
    auto corner = Moved_Example(0.0, 0.0);     // origin at the plate corner, the weld's end
    auto middle = Moved_Example(-100.0, 0.0);  // origin on the weld's middle
    for (KNOTENBLECH_MODEL* m : {corner.get(), middle.get()}) {
        ASSERT_EQ(Prepare(m), 0);
        ASSERT_EQ(Run_FE_Analysis(m, nullptr, 0, 0), 0);
        ASSERT_GE(m->fe_weld_smoothing_radius, 0.01);  // the smoothing takes part
    }
    const WELD_GROUP_RESULTS& a = corner->lk_results[0].weld_groups[0];
    const WELD_GROUP_RESULTS& b = middle->lk_results[0].weld_groups[0];
    ASSERT_EQ(a.piece_count, 6);
    ASSERT_EQ(b.piece_count, 6);
    const double F = 100000.0;
    double sum_a = 0.0, sum_b = 0.0;
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(b.pieces[i].cx, a.pieces[i].cx - 100.0, 1e-9) << i;
        // The same up to the mesh: the model's coordinates go to the mesher with eight digits, so
        // the moved plate's edge lengths differ in their last digits, and where one lies at a
        // step of the front's shortest-first order a few triangles come out otherwise (the line
        // forces then move by some 0.02 %). An origin that folded the weld's halves onto one
        // scale would move them by far more.
        const double along = a.pieces[i].values[WELD_VALUE_FE_ALONG], across = a.pieces[i].values[WELD_VALUE_FE_ACROSS];
        EXPECT_NEAR(b.pieces[i].values[WELD_VALUE_FE_ALONG], along, 1e-3 * std::fabs(along) + 1e-4)
            << i;  // along (N/mm)
        EXPECT_NEAR(b.pieces[i].values[WELD_VALUE_FE_ACROSS], across, 1e-3 * std::fabs(across) + 1e-4) << i;  // across
        sum_a += a.pieces[i].values[WELD_VALUE_FE_ACROSS] * a.pieces[i].length;
        sum_b += b.pieces[i].values[WELD_VALUE_FE_ACROSS] * b.pieces[i].length;
    }
    EXPECT_NEAR(sum_a, F, 0.005 * F);
    EXPECT_NEAR(sum_b, F, 0.005 * F);
}

TEST_F(FeCoupling, BatchModeRunsMeshGeneratorAndSolver) {
    if (!have_programs) GTEST_SKIP() << "fenetz not built";
    auto m = New_Example_Model();
    ASSERT_EQ(Prepare(m.get()), 0);
    batch_mode = 1;
    KTW_Set_Batch_Mode(true);
    const int r = Run_FE_Analysis(m.get(), nullptr, 0, 1);
    batch_mode = 0;
    KTW_Set_Batch_Mode(false);
    ASSERT_EQ(r, 0);
    double ry = 0.0;
    for (int i = 0; i < m->fe_mesh.fe_line_count; ++i) ry += m->fe_mesh.fe_lines[i].rows[0].values[1];
    EXPECT_NEAR(ry, -100000.0, 500.0);
}

TEST_F(FeCoupling, UnchangedModelReusesAndChangedOneDoesNot) {
    if (!have_programs) GTEST_SKIP() << "fenetz not built";
    auto m = New_Example_Model();
    ASSERT_EQ(Prepare(m.get()), 0);
    ASSERT_EQ(Run_FE_Analysis(m.get(), nullptr, 0, 0), 0);
    EXPECT_EQ(Is_FE_Input_Unchanged(m.get()), 1);
    EXPECT_FALSE(fs::exists(tmp / "KNOT_01_FE2.inp"));
    // A reuse keeps the mesh: the program is not started (an unreachable EXEC would fail a run).
    ::setenv("EXEC", (tmp / "nowhere").c_str(), 1);
    ASSERT_EQ(Prepare(m.get()), 0);
    const int nodes = m->fe_mesh.fe_node_count;
    EXPECT_EQ(Run_FE_Analysis(m.get(), nullptr, 0, 0), 0);
    EXPECT_EQ(m->fe_mesh.fe_node_count, nodes);
    EXPECT_GT(m->lk_results[0].weld_groups[0].pieces[0].values[WELD_VALUE_FE_ACROSS], 100.0);
    // An old input file that is only a prefix of the new one is not the same model.
    const std::string full = Read_File(tmp / "KNOT_01_FEM.inp");
    std::ofstream(tmp / "KNOT_01_FEM.inp", std::ios::binary) << full.substr(0, full.size() - 20);
    EXPECT_EQ(Is_FE_Input_Unchanged(m.get()), 0);
    std::ofstream(tmp / "KNOT_01_FEM.inp", std::ios::binary) << full;
    // A changed model writes another file.
    m->plate.t = 25.0;
    EXPECT_EQ(Is_FE_Input_Unchanged(m.get()), 0);
    // ... and its run fails here (no program): the input file goes, so nothing is reused later.
    EXPECT_EQ(Run_FE_Analysis(m.get(), nullptr, 0, 0), 1);
    EXPECT_FALSE(fs::exists(tmp / "KNOT_01_FEM.inp"));
    m->plate.t = 20.0;
    EXPECT_EQ(Is_FE_Input_Unchanged(m.get()), 0);
    EXPECT_EQ(Run_FE_Analysis(m.get(), nullptr, 0, 0), 1);
}

// The node values of a combination as the node rows hold them (u_x .. n_xy of every node).
std::vector<double> Node_Rows(const KNOTENBLECH_MODEL* m, int j) {
    std::vector<double> values;
    for (int i = 0; i < m->fe_node_result_count; ++i)
        for (int k = NODE_VALUE_UX; k <= NODE_VALUE_NXY; ++k) values.push_back(m->fe_node_results[i].rows[j][k]);
    return values;
}

// The node rows are the only copy of the node values: a reuse keeps them as smoothed, and a
// reuse with another smoothing radius may not smooth them twice or keep the old radius's values:
// it gives what a fresh run with that radius gives.
TEST_F(FeCoupling, ReuseKeepsTheNodeRowsAndAnotherSmoothingRadiusGivesAFreshRun) {
    if (!have_programs) GTEST_SKIP() << "fenetz not built";
    auto m = New_Example_Model();
    ASSERT_GE(m->fe_smoothing_radius, 0.01);
    ASSERT_EQ(Prepare(m.get()), 0);
    ASSERT_EQ(Run_FE_Analysis(m.get(), nullptr, 0, 0), 0);
    const std::vector<double> first = Node_Rows(m.get(), 0);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(Prepare(m.get()), 0);
    ASSERT_EQ(Is_FE_Input_Unchanged(m.get()), 1);
    ASSERT_EQ(Run_FE_Analysis(m.get(), nullptr, 0, 0), 0);
    EXPECT_EQ(Node_Rows(m.get(), 0), first);

    const double radius = 3.0 * m->fe_smoothing_radius;
    m->fe_smoothing_radius = radius;
    ASSERT_EQ(Prepare(m.get()), 0);
    ASSERT_EQ(Run_FE_Analysis(m.get(), nullptr, 0, 0), 0);
    auto fresh = New_Example_Model();
    fresh->fe_smoothing_radius = radius;
    fresh->fe_always_recompute = 1;
    ASSERT_EQ(Prepare(fresh.get()), 0);
    ASSERT_EQ(Run_FE_Analysis(fresh.get(), nullptr, 0, 0), 0);
    EXPECT_EQ(Node_Rows(m.get(), 0), Node_Rows(fresh.get(), 0));
    EXPECT_NE(Node_Rows(m.get(), 0), first);
}

TEST_F(FeCoupling, InputWithoutResultsInTheModelIsRunAfresh) {
    if (!have_programs) GTEST_SKIP() << "fenetz not built";
    auto m = New_Example_Model();
    ASSERT_EQ(Prepare(m.get()), 0);
    // An input file left from an earlier session, no tables in this model.
    FILE* f = Open_Component_File("_01_FEM.inp", "wb");
    ASSERT_EQ(Write_FE_Input_File(m.get(), f), 0);
    std::fclose(f);
    Backup_LK_Results(m.get(), 0);
    ASSERT_EQ(Is_FE_Input_Unchanged(m.get()), 1);
    ASSERT_EQ(Run_FE_Analysis(m.get(), nullptr, 0, 0), 0);
    EXPECT_GT(m->fe_mesh.fe_node_count, 100);
    EXPECT_GT(m->lk_results[0].weld_groups[0].pieces[0].values[WELD_VALUE_FE_ACROSS], 100.0);
}

TEST_F(FeCoupling, AlwaysRecomputeStillWritesAndDeletesTheCopy) {
    auto m = New_Example_Model();
    ASSERT_EQ(Prepare(m.get()), 0);
    FILE* f = Open_Component_File("_01_FEM.inp", "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Write_FE_Input_File(m.get(), f), 0);
    std::fclose(f);
    Set_Snapshot_Taken(0);
    EXPECT_EQ(Check_FE_Results_Valid(m.get()), 0);  // first call takes the snapshot
    EXPECT_EQ(Check_FE_Results_Valid(m.get()), 1);
    m->fe_always_recompute = 1;
    EXPECT_EQ(Check_FE_Results_Valid(m.get()), 0);
    EXPECT_FALSE(fs::exists(tmp / "KNOT_01_FE2.inp"));
    Delete_FE_Temp_Files();
    EXPECT_FALSE(fs::exists(tmp / "KNOT_01_FEM.inp"));
    Release_Model(Get_Snapshot_Model());
    Set_Snapshot_Taken(0);
}

TEST_F(FeCoupling, CombinationsOutOfEquilibriumAreListed) {
    struct Case {
        std::vector<int> failing;
        const char* text;
    };
    const Case cases[] = {
        {{1}, "(Lastkombination 1: kein Gleichgewicht, kein Auflager (Lastabtrag))"},
        {{1, 2}, "(Lastkombinationen 1,2: kein Gleichgewicht, kein Auflager (Lastabtrag))"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         "(Lastkombinationen 1,2,3,4,5,6,7,8,9,10,...: kein Gleichgewicht, kein Auflager (Lastabtrag))"},
    };
    for (const Case& c : cases) {
        auto m = New_Example_Model();
        m->weld_groups[0].state = GROUP_OFF;  // no support: the loads must balance by themselves
        const int count = static_cast<int>(c.failing.size());
        Init_Load_Table(m.get(), count);
        for (int k = 1; k <= count; ++k) {
            LOAD_ROW& r = m->load_table.rows[k - 1];
            r.kind = LOAD_POINT_BOLT_GROUP;
            r.group = 1;
            r.lk = k;
            r.fx = 50000.0 * k;  // a single loaded group cannot balance itself
            r.fy = 0.0;
            r.mz = 0.0;
        }
        Check_Model_Data(m.get(), nullptr, 0, 0);
        ASSERT_EQ(m->has_load_transfer_groups, 0);
        ASSERT_EQ(Prepare(m.get()), 0);
        FILE* oli = std::tmpfile();
        EXPECT_EQ(Run_FE_Analysis(m.get(), oli, 0, 0), 1);
        const std::string text = File_Text(oli);
        std::fclose(oli);
        EXPECT_NE(text.find(c.text), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(tmp / "KNOT_01_FEM.inp"));  // no file is touched
    }
}

// The moment a group's load puts on the load point (x, y) of a weld group, Nmm: the load of
// group M1 (its axes turned by the group's angle) with its lever arm.
double Bolt_Load_Moment_About(KNOTENBLECH_MODEL* m, double x, double y) {
    double fx = 0, fy = 0, mz = 0;
    if (!Get_Group_Load(m, LOAD_POINT_BOLT_GROUP, 1, 1, &fx, &fy, &mz, 0)) return 0.0;
    const BOLT_GROUP& g = m->bolt_groups[0];
    const double a = g.angle * std::numbers::pi / 180.0;
    const double gx = fx * std::cos(a) - fy * std::sin(a), gy = fx * std::sin(a) + fy * std::cos(a);
    return mz + (g.load_x - x) * gy - (g.load_y - y) * gx;
}

// The sums of the weld forces that the report prints under a weld hold the whole moment of the
// load: the weld L1 of the example carries what M1 brings in, so its reactions' moment about its
// load point is the load's, with the opposite sense, to 0.1 % (taken with the pieces' means at
// their middles, the moment fell 1 to 5 % short).
TEST_F(FeCoupling, WeldSumsHoldTheWholeMomentOfTheLoad) {
    if (!have_programs) GTEST_SKIP() << "fenetz not built";
    struct Case {
        const char* name;
        double fx, fy, mz;  // N, Nmm, at M1 in its axes
        double load_x;      // M1's load point along x
    };
    const Case cases[] = {{"off the middle", 100000, 0, 0, 60},
                          {"across the member", 60000, 40000, 0, 100},
                          {"with a moment", 80000, 20000, 3e6, 120}};
    for (const Case& c : cases) {
        auto m = New_Example_Model();
        m->bolt_groups[0].load_x = c.load_x;
        LOAD_ROW& r = m->load_table.rows[0];
        r.fx = c.fx;
        r.fy = c.fy;
        r.mz = c.mz;
        Check_Model_Data(m.get(), nullptr, 0, 0);
        Calc_Knotenblech(m.get(), nullptr);
        const WELD_GROUP& w = m->weld_groups[0];
        const double M = Bolt_Load_Moment_About(m.get(), w.load_x, w.load_y);
        ASSERT_GT(std::fabs(M), 1e6) << c.name;
        const double sum = m->lk_results[0].weld_groups[0].group_values[WELD_GROUP_SUM_MZ];
        EXPECT_NEAR(sum, -M, 0.001 * std::fabs(M)) << c.name << ": " << sum << " against " << -M;
    }
}

// An eccentric load on an edge weld, distributed over its pieces, is checked where the line
// force is largest: at the weld's end, not at the middle of its last piece.
// L1 on the lower edge, L = 200 mm, welded on both faces (a = 4, S235, simplified method), load
// point at its middle, V = 100 kN across it and M = 5 kNm; M1 carries it away (load transfer).
// The weld group is elastic as the pieces are weighted (6 pieces of l = L/6 at their middles):
// I_p = sum l r² = (L/6) (L/12)² 2 (1 + 9 + 25) = 70 L³ / 864 = 648148 mm³.
// Across the weld: f = V / L + M x / I_p; at the end x = L/2: 500 + 5e6 * 100 / 648148 =
// 500 + 771.43 = 1271.43 N/mm, per weld 635.71 N/mm (at the last piece's middle x = 5L/12 it
// would be 500 + 642.86, per weld 571.43).
// EN 1993-1-8 4.5.3.3: f_vw,d = f_u / (sqrt 3 beta_w gamma_M2) = 360 / (sqrt 3 * 0.8 * 1.25)
// = 207.85 N/mm², F_w,Rd = f_vw,d a = 831.38 N/mm: U = 635.71 / 831.38 = 0.7646 (not 0.6873).
TEST_F(FeCoupling, EccentricLoadOnAnEdgeWeldIsCheckedAtItsEnd) {
    if (!have_programs) GTEST_SKIP() << "fenetz not built";
    auto m = New_Example_Model();
    m->plate_kind = PLATE_KIND_FREE;
    m->weld_method = 1;
    m->weld.a = 4;
    m->bolt_groups[0].state = GROUP_LOAD_TRANSFER;
    WELD_GROUP& w = m->weld_groups[0];
    w.state = GROUP_LOAD_INTRODUCTION;
    w.fe_elastic_support = 0;
    LOAD_ROW& r = m->load_table.rows[0];
    r.kind = LOAD_POINT_WELD_GROUP;
    r.group = 1;
    r.fx = 0.0;
    r.fy = 100000.0;
    r.mz = 5e6;
    Check_Model_Data(m.get(), nullptr, 0, 0);
    FILE* oli = std::tmpfile();
    Calc_Knotenblech(m.get(), oli);
    const std::string text = File_Text(oli);
    std::fclose(oli);
    ASSERT_NEAR(w.weld_length, 200.0, 1e-6);
    const double L = 200.0, Ip = 70.0 * L * L * L / 864.0;
    const double f_end = 100000.0 / L + 5e6 * (L / 2) / Ip;
    const double Fw_Rd = 360.0 / (std::sqrt(3.0) * 0.8 * 1.25) * 4.0;
    const double U = m->lk_results[0].weld_groups[0].group_values[WELD_GROUP_U_PIECES];
    EXPECT_NEAR(U, f_end / 2.0 / Fw_Rd, 0.0005) << textbytes::Cp_To_Utf8(text);
}

// The design program splits a weld into lines, one per piece: where two of them meet, the raw
// line forces (before the smoothing) are the force of the node's own displacement, the same
// from either side (taken per edge as a mix of both ends' displacements they jumped there by
// several per cent). What may stay is the share of the membrane edges' drilling part, which
// keeps each edge's total: below 0.2 % of the weld's largest line force.
TEST_F(FeCoupling, RawWeldLineForcesDoNotJumpWhereThePiecesMeet) {
    if (!have_programs) GTEST_SKIP() << "fenetz not built";
    auto m = New_Example_Model();
    m->bolt_groups[0].load_x = 60;  // off the weld's middle: the line force varies along it
    Check_Model_Data(m.get(), nullptr, 0, 0);
    m->fe_weld_smoothing_radius = 0.0;
    ASSERT_EQ(Prepare(m.get()), 0);
    ASSERT_EQ(Run_FE_Analysis(m.get(), nullptr, 0, 0), 0);
    const WELD_GROUP_RESULTS& w = m->lk_results[0].weld_groups[0];
    ASSERT_EQ(w.piece_count, 6);
    // Every node of the weld with the values the segments ending there give it.
    std::unordered_map<int, std::vector<std::pair<double, double>>> at;
    for (int i = 0; i < w.piece_count; ++i)
        for (const WELD_POINT_RESULT& q : w.pieces[i].points) {
            at[q.node_1].push_back({q.along_1, q.across_1});
            at[q.node_2].push_back({q.along_2, q.across_2});
        }
    double largest = 0.0;
    for (const auto& [node, values] : at)
        for (const auto& v : values) largest = std::max(largest, std::hypot(v.first, v.second));
    int joints = 0;
    for (const auto& [node, values] : at) {
        if (values.size() < 2) continue;
        ++joints;
        for (const auto& v : values) {
            const double size = largest;
            EXPECT_NEAR(v.first, values.front().first, 0.01 + 0.002 * size) << node;
            EXPECT_NEAR(v.second, values.front().second, 0.01 + 0.002 * size) << node;
        }
    }
    EXPECT_GT(joints, 10);
}

// The plate's utilisation of a default run is the converged one: the bolt holes are meshed by
// their diameter, so that the stress peaks at their edges are resolved. The example at the
// default density against the finest density the data check allows (3), and against an
// independent finite-element analysis of the example on a refined mesh: U_p = 0.2404. Beside
// it connections of other bolts and loads, each against its own finest mesh.
TEST_F(FeCoupling, DefaultMeshGivesThePlateUtilisationOfTheFinestMesh) {
    if (!have_programs) GTEST_SKIP() << "fenetz not built";
    struct Case {
        const char* name;
        int size;           // fastener size index (4: M12)
        double fx, fy, mz;  // load of M1 in its axes, N, Nmm
        int rows_x, rows_y;
    };
    const Case cases[] = {{"example", 4, 100000, 0, 0, 2, 2},
                          {"M20 across and with a moment", 6, 120000, 40000, 2e6, 2, 2},
                          {"M16 three rows", 5, 150000, 0, 0, 3, 2}};
    for (const Case& c : cases) {
        auto make = [&](bool finest) {
            auto m = New_Example_Model();
            m->fastener.size = c.size;
            BOLT_GROUP& g = m->bolt_groups[0];
            g.rows_x = c.rows_x;
            g.rows_y = c.rows_y;
            if (c.size != 4) {  // spacings and edge distances of the larger bolts
                g.area_width = 70.0 * (c.rows_x - 1);
                g.area_length = 80.0 * (c.rows_y - 1);
                g.load_y = 190.0;
                g.has_profile = 0;
            }
            LOAD_ROW& r = m->load_table.rows[0];
            r.fx = c.fx;
            r.fy = c.fy;
            r.mz = c.mz;
            if (finest) {
                m->fe_expert_settings = 1;
                m->fe_mesh_density = 3.0;
            }
            Check_Model_Data(m.get(), nullptr, 0, 0);
            Calc_Knotenblech(m.get(), nullptr);
            return m;
        };
        const auto by_default = make(false), finest = make(true);
        const double U_default = by_default->lk_results[0].summary[0], U_fine = finest->lk_results[0].summary[0];
        EXPECT_GT(finest->fe_mesh.fe_node_count, by_default->fe_mesh.fe_node_count) << c.name;
        ASSERT_GT(U_fine, 0.05) << c.name;
        EXPECT_NEAR(U_default, U_fine, 0.01 * U_fine) << c.name << ": " << U_default << " against " << U_fine;
        if (c.size == 4 && c.rows_x == 2) {
            EXPECT_NEAR(U_default, 0.2404, 0.01 * 0.2404) << U_default;
        }
        std::printf("%s: plate U default %.4f (%d nodes), density 3 %.4f (%d nodes)\n", c.name, U_default,
                    by_default->fe_mesh.fe_node_count, U_fine, finest->fe_mesh.fe_node_count);
    }
}

}  // namespace
