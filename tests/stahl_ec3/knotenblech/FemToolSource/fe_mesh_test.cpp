// Mesh and result readers on hand-written files of the formats fenetz writes: a 10 mm square
// of five triangles, one supported edge (line 2, x = 10) in two segments, one point support.
#include "stahl_ec3/knotenblech/FemToolSource/fe_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "base/compfile.h"
#include "base/textbytes.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/messages.h"
#include "tests/test_support.h"
#include "printlist/olifile.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenfem.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace model_test;

class FeReaders : public ::testing::Test {
protected:
    fs::path dir;
    Model_Ptr model;

    void SetUp() override {
        const char* base = std::getenv("KB_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = (base ? fs::path(base) : fs::temp_directory_path()) /
              ("femesh_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Set_Component_Base((dir / "KNOT").c_str());
        Set_OLI_File_Id(1);
        model = New_Model();
        Init_LK_Results(model.get(), 1);
        model->lk_results[0].lk_number = 0;
    }
    void TearDown() override {
        model.reset();
        Set_Component_Base(nullptr);
        fs::remove_all(dir);
    }
    void Put(const std::string& extension, const std::string& text) {
        std::ofstream(dir / ("KNOT_01_FEM" + extension), std::ios::binary) << text;
    }
    void Put_Golden(const std::string& name, const std::string& extension) {
        fs::copy_file(fs::path(KB_TEST_DATA_DIR) / "fecoupling" / name, dir / ("KNOT_01_FEM" + extension),
                      fs::copy_options::overwrite_existing);
    }
};

TEST_F(FeReaders, MeshNodesKindsAndElements) {
    Put_Golden("square.net", ".net");
    ASSERT_EQ(Read_FE_Mesh_into_Model(&model->fe_mesh), 1);
    const MODEL_FE_MESH& fe = model->fe_mesh;
    ASSERT_EQ(fe.fe_node_count, 6);
    ASSERT_EQ(fe.fe_element_count, 5);
    EXPECT_EQ(fe.fe_nodes[1].point_id, 2);
    EXPECT_EQ(fe.fe_nodes[4].line_id, 2);  // kind 2 carries a sixth number, consumed
    EXPECT_EQ(fe.fe_nodes[5].area_id, 1);
    EXPECT_DOUBLE_EQ(fe.fe_nodes[5].x, 5.0);
    EXPECT_EQ(fe.fe_elements[2].node_number_1, 5);
    EXPECT_EQ(fe.fe_elements[2].node_number_3, 6);
    // margin: width / 15
    EXPECT_NEAR(Get_FE_Viewer().extent[0], -10.0 / 15.0, 1e-12);
}

TEST_F(FeReaders, DamagedMeshesAreRefused) {
    const std::string good = Read_File(fs::path(KB_TEST_DATA_DIR) / "fecoupling" / "square.net");
    struct Case {
        const char* what;
        std::string text;
    };
    std::string missing_corner = good;
    missing_corner.replace(missing_corner.find("3 4 6"), 5, "3 9 6");
    const Case cases[] = {
        {"truncated node block", good.substr(0, good.find("5 10.0"))},
        {"truncated element block", good.substr(0, good.find("4   3 4 6"))},
        {"corner not a node", missing_corner},
        {"no nodes", "NODES 0\n\nELEMENTS 0\n"},
        {"no file", ""},
    };
    for (const Case& c : cases) {
        if (std::string(c.what) == "no file") fs::remove(dir / "KNOT_01_FEM.net");
        else Put(".net", c.text);
        EXPECT_EQ(Read_FE_Mesh_into_Model(&model->fe_mesh), 0) << c.what;
        EXPECT_EQ(model->fe_mesh.fe_node_count, 0) << c.what;
    }
}

// The first occurrence of what replaced by by (what must be there).
std::string Replaced(std::string text, const std::string& what, const std::string& by) {
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), by);
    return text;
}

// The line that begins with head written twice, or taken out.
std::string Line_Doubled(const std::string& text, const std::string& head) {
    const std::size_t at = text.find(head);
    EXPECT_NE(at, std::string::npos) << head;
    if (at == std::string::npos) return text;
    const std::size_t end = text.find('\n', at) + 1;
    return text.substr(0, end) + text.substr(at, end - at) + text.substr(end);
}

std::string Line_Lost(const std::string& text, const std::string& head) {
    const std::size_t at = text.find(head);
    EXPECT_NE(at, std::string::npos) << head;
    if (at == std::string::npos) return text;
    return text.substr(0, at) + text.substr(text.find('\n', at) + 1);
}

// Damage that used to be read as a mesh: the doubled element left out the last triangle, the
// doubled node and the extra rows were dropped unremarked, a coordinate of 1e300 stood in the
// mesh. Each is refused whole, with the line and the cause.
TEST_F(FeReaders, DamagedMeshesNameTheLineAndTheCause) {
    const std::string good = Read_File(fs::path(KB_TEST_DATA_DIR) / "fecoupling" / "square.net");
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"node row doubled", Line_Doubled(good, "3 10.0"), "Zeile 5: Knoten 3 steht zweimal in der Datei"},
        {"element row doubled in place of the last", Line_Lost(Line_Doubled(good, "2   2 5 6"), "5   4 1 6"),
         "Zeile 12: Element 2 steht zweimal in der Datei"},
        {"more element rows than their count", Replaced(good, "ELEMENTS 5", "ELEMENTS 4"),
         "mehr Elementzeilen als die 4 angesagten"},
        {"more node rows than their count", Replaced(good, "NODES 6", "NODES 5"),
         "mehr Knotenzeilen als die 5 angesagten"},
        {"coordinate spoiled to 1e300", Replaced(good, "5 10.000000 5.000000", "5 1e300 5.000000"),
         "Zeile 6: Koordinate des Knotens 5"},
        {"corner not a node", Replaced(good, "3 4 6", "3 9 6"), "Eckknoten 9 ist kein Knoten des Netzes"},
        {"cut in the node block", good.substr(0, good.find("5 10.0")), "Knoten 5 von 6 fehlt oder ist unlesbar"},
        {"no elements block", good.substr(0, good.find("ELEMENTS")), "kein Block ELEMENTS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(".net", c.text);
        EXPECT_EQ(Read_FE_Mesh_into_Model(&model->fe_mesh), 0);
        EXPECT_EQ(model->fe_mesh.fe_node_count, 0);
        EXPECT_NE(Get_FE_Read_Failure().find(c.reason), std::string::npos) << Get_FE_Read_Failure();
    }
    Put(".net", good);
    EXPECT_EQ(Read_FE_Mesh_into_Model(&model->fe_mesh), 1);
    EXPECT_TRUE(Get_FE_Read_Failure().empty());
}

// A result file damaged between the solver and the design program must not give node values to
// the wrong nodes or lose a supported edge's forces. Before, a doubled node row shifted every
// later row onto the next node, a lost or doubled edge or line row, an edge block without its
// closing 0, an edge off the mesh and a cut point reaction were all read as whole results.
TEST_F(FeReaders, DamagedResultFilesAreRefusedWithTheLineAndTheCause) {
    const std::string good = Read_File(fs::path(KB_TEST_DATA_DIR) / "fecoupling" / "square.fem");
    const std::string edge_1 = "    2     2     5  -1.0";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"node row doubled", Line_Doubled(good, "    2   1.0"), "der Block AREARESULTS_1 hat den Knoten 2 statt 3"},
        {"node row lost", Line_Lost(good, "    2   1.0"), "Zeile 10: der Block AREARESULTS_1 hat den Knoten 3 statt 2"},
        {"last node row doubled", Line_Doubled(good, "    6   5.0"), "hat mehr Zeilen als das Netz Knoten"},
        {"node value not a number", Replaced(good, "1.000000000e-03   5.0", "nan   5.0"),
         "die Zeile des Knotens 3 im Block AREARESULTS_1 ist unvollständig oder unlesbar"},
        {"line row lost", Line_Lost(good, "    2     5   1.0"), "passen nicht zueinander"},
        {"edge row doubled", Line_Doubled(good, edge_1), "passen nicht zueinander"},
        {"edge row lost", Line_Lost(good, edge_1), "passen nicht zueinander"},
        {"edge block without its closing 0", Replaced(good, "0\n\nBEAMRESULTS_1", "\nBEAMRESULTS_1"),
         "der Block ELEEDGERESULTSXY_1 endet ohne seine abschließende 0"},
        {"edge off the mesh", Replaced(good, edge_1, "    2     2     9  -1.0"),
         "eine Kante des Blocks ELEEDGERESULTSXY_1 liegt nicht auf Knoten des Netzes"},
        {"line row unreadable", Replaced(good, "    2     5   1.0", "    2     5   x.0"),
         "eine Zeile des Blocks LINERESULTS_1 ist unvollständig oder unlesbar"},
        {"point reaction cut", good.substr(0, good.find("   6.000000000e+00   7.0")),
         "die Zeile des Knotens 1 im Block POINTRESULTS_1 ist unvollständig oder unlesbar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put_Golden("square.net", ".net");
        Put(".fem", c.text);
        ASSERT_EQ(Read_FE_Mesh_into_Model(&model->fe_mesh), 1);
        EXPECT_EQ(Read_FE_Results_into_Model(&model->fe_mesh, Get_FE_LK_Numbers(model.get())), 0);
        const std::string reason = textbytes::Cp_To_Utf8(Get_FE_Read_Failure());
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
    Put_Golden("square.net", ".net");
    Put(".fem", good);
    ASSERT_EQ(Read_FE_Mesh_into_Model(&model->fe_mesh), 1);
    EXPECT_EQ(Read_FE_Results_into_Model(&model->fe_mesh, Get_FE_LK_Numbers(model.get())), 1);
    EXPECT_TRUE(Get_FE_Read_Failure().empty());
}

TEST_F(FeReaders, ResultsNodeValuesEdgeGroupsAndPointReaction) {
    Put_Golden("square.net", ".net");
    Put_Golden("square.fem", ".fem");
    ASSERT_EQ(Read_FE_Mesh_into_Model(&model->fe_mesh), 1);
    ASSERT_EQ(Read_FE_Results_into_Model(&model->fe_mesh, Get_FE_LK_Numbers(model.get())), 1);
    const MODEL_FE_MESH& fe = model->fe_mesh;
    // Column 2 (drilling rotation) never reaches the model.
    EXPECT_EQ(fe.fe_nodes[2].values[2], 0.0);
    double ux, uy, nxx, nyy, nxy;
    ASSERT_EQ(Get_FE_Node_Values(model.get(), 2, 0, &ux, &uy, &nxx, &nyy, &nxy), 0);
    EXPECT_DOUBLE_EQ(ux, 1e-3);
    EXPECT_DOUBLE_EQ(uy, 5e-4);
    EXPECT_DOUBLE_EQ(nxx, 10.0);
    EXPECT_DOUBLE_EQ(nxy, 1.0);
    // Line 2 along +y: along = y component, across = -x component.
    ASSERT_EQ(fe.fe_line_count, 1);
    EXPECT_EQ(fe.fe_lines[0].number, 2);
    EXPECT_EQ(fe.fe_lines[0].segment_count, 2);
    EXPECT_DOUBLE_EQ(fe.fe_lines[0].length, 10.0);
    double a, b, c;
    ASSERT_EQ(Get_FE_Line_Integrals(model.get(), 2, 0, &a, &b, &c), 0);
    EXPECT_DOUBLE_EQ(a, -1000.0);  // (-100 -100)/2 * 5 twice
    EXPECT_DOUBLE_EQ(b, 25.0);     // (2+2)/2*5 + (2+4)/2*5
    ASSERT_EQ(Get_FE_Line_Means(model.get(), 2, 0, &a, &b, &c), 0);
    EXPECT_NEAR(a, 2.5, 1e-9);
    EXPECT_NEAR(b, 100.0, 1e-9);
    EXPECT_NEAR(fe.fe_lines[0].rows[0].values[9], 4.0, 1e-9);  // maximum along
    std::vector<WELD_POINT_RESULT> pts(5);
    ASSERT_EQ(Get_FE_Line_Points(model.get(), 2, 0, &pts), 2);
    ASSERT_EQ(pts.size(), 2u);  // sized to the line's segments
    EXPECT_EQ(pts[1].node_1, 5);
    EXPECT_EQ(pts[1].node_2, 3);
    EXPECT_DOUBLE_EQ(pts[1].y2, 10.0);
    EXPECT_NEAR(pts[1].along_2, 4.0, 1e-9);
    EXPECT_NEAR(pts[1].across_1, 100.0, 1e-9);
    EXPECT_EQ(Get_FE_Line_Points(model.get(), 7, 0, &pts), 0);
    EXPECT_TRUE(pts.empty());
    // Only the first point support.
    ASSERT_EQ(Get_FE_Point_Reaction(model.get(), 0, &a, &b, &c), 0);
    EXPECT_DOUBLE_EQ(a, 5.0);
    EXPECT_DOUBLE_EQ(c, 7.0);
    // The viewer is emptied afterwards.
    EXPECT_TRUE(Get_FE_Viewer().nodes.empty());
}

TEST_F(FeReaders, MissingOrShortAreaResultsFailTheCombination) {
    Put_Golden("square.net", ".net");
    Put_Golden("square.fem", ".fem");
    // A second combination whose blocks (number 2) are not in the file.
    Init_LK_Results(model.get(), 2);
    model->lk_results[0].lk_number = 0;
    model->lk_results[1].lk_number = 1;
    ASSERT_EQ(Read_FE_Mesh_into_Model(&model->fe_mesh), 1);
    EXPECT_EQ(Read_FE_Results_into_Model(&model->fe_mesh, Get_FE_LK_Numbers(model.get())), 0);
    double ux, uy, nxx, nyy, nxy;
    ASSERT_EQ(Get_FE_Node_Values(model.get(), 2, 1, &ux, &uy, &nxx, &nyy, &nxy), 0);
    EXPECT_EQ(nxx, 0.0);  // never the previous combination's values

    // A block with fewer rows than nodes.
    std::string text = Read_File(fs::path(KB_TEST_DATA_DIR) / "fecoupling" / "square.fem");
    const auto cut = text.find("    6   5.0");
    text.erase(cut, text.find('\n', cut) - cut + 1);
    Put(".fem", text);
    Init_LK_Results(model.get(), 1);
    model->lk_results[0].lk_number = 0;
    ASSERT_EQ(Read_FE_Mesh_into_Model(&model->fe_mesh), 1);
    EXPECT_EQ(Read_FE_Results_into_Model(&model->fe_mesh, Get_FE_LK_Numbers(model.get())), 0);
}

TEST_F(FeReaders, LongEdgeGroupsHaveNoRowCap) {
    // A supported line of 600 edges along x on a mesh of 601 nodes.
    std::string net = "NODES 601\n", fem = "\nAREARESULTS_1\n", edges = "\nELEEDGERESULTSXY_1\n";
    for (int i = 1; i <= 601; ++i) {
        net += std::to_string(i) + " " + std::to_string(i - 1) + ".000000 0.000000  2 1 0.5\n";
        fem += std::to_string(i) + " 0 0 0 1 1 1\n";
        if (i <= 600) edges += "1 " + std::to_string(i) + " " + std::to_string(i + 1) + "  3 0 0 3 0 0\n";
    }
    net += "\nELEMENTS 1\n1   1 2 3   1\n";
    Put(".net", net);
    Put(".fem", fem + edges + "0\n");
    ASSERT_EQ(Read_FE_Mesh_into_Model(&model->fe_mesh), 1);
    ASSERT_EQ(Read_FE_Results_into_Model(&model->fe_mesh, Get_FE_LK_Numbers(model.get())), 1);
    ASSERT_EQ(model->fe_mesh.fe_line_count, 1);
    EXPECT_EQ(model->fe_mesh.fe_lines[0].segment_count, 600);
    double a, b, c;
    ASSERT_EQ(Get_FE_Line_Integrals(model.get(), 1, 0, &a, &b, &c), 0);
    EXPECT_DOUBLE_EQ(a, 1800.0);  // 3 N/mm over 600 mm
}

// Twelve combinations whose blocks stand in the file from the last to the first: each takes
// its own block, never one whose number begins with its own ("AREARESULTS_1" is not the head
// of combination 10, 11 or 12), and the point support and edge forces go with it.
TEST_F(FeReaders, EachCombinationTakesItsOwnBlocksInAnyOrder) {
    Put(".net",
        "NODES 3\n1 0.000000 0.000000  2 1 0.5\n2 10.000000 0.000000  2 1 0.5\n"
        "3 0.000000 10.000000  2 1 0.5\n\nELEMENTS 1\n1   1 2 3   1\n");
    std::string fem;
    constexpr int count = 12;
    for (int k = count; k >= 1; --k) {
        const std::string n = std::to_string(k);
        fem += "\nAREARESULTS_" + n + "\n";
        for (int i = 1; i <= 3; ++i) fem += std::to_string(i) + " " + n + " 0 0 " + n + "0 0 0\n";
        fem += "\nELEEDGERESULTSXY_" + n + "\n1 1 2  " + n + " 0 0 " + n + " 0 0\n0\n";
        fem += "\nPOINTRESULTS_" + n + "\n1 " + n + " 0 0\n0\n";
    }
    Put(".fem", fem);
    Init_LK_Results(model.get(), count);
    for (int j = 0; j < count; ++j) model->lk_results[j].lk_number = j;
    ASSERT_EQ(Read_FE_Mesh_into_Model(&model->fe_mesh), 1);
    ASSERT_EQ(Read_FE_Results_into_Model(&model->fe_mesh, Get_FE_LK_Numbers(model.get())), 1);
    for (int j = 0; j < count; ++j) {
        const double k = j + 1;
        double ux, uy, nxx, nyy, nxy, a, b, c;
        ASSERT_EQ(Get_FE_Node_Values(model.get(), 1, j, &ux, &uy, &nxx, &nyy, &nxy), 0);
        EXPECT_DOUBLE_EQ(ux, k) << "combination " << j + 1;
        EXPECT_DOUBLE_EQ(nxx, 10.0 * k) << "combination " << j + 1;
        ASSERT_EQ(Get_FE_Point_Reaction(model.get(), j, &a, &b, &c), 0);
        EXPECT_DOUBLE_EQ(a, k) << "combination " << j + 1;
        // The edge of 10 mm with k N/mm at both ends: k * 10 N.
        ASSERT_EQ(Get_FE_Line_Integrals(model.get(), 1, j, &a, &b, &c), 0);
        EXPECT_DOUBLE_EQ(a, 10.0 * k) << "combination " << j + 1;
    }
}

}  // namespace

#include "platform/vemowin/graphics.h"
#include "stahl_ec3/knotenblech/FemToolSource/ShowNet.h"

namespace {

TEST_F(FeReaders, MeshViewDrawsTheTriangles) {
    Put_Golden("square.net", ".net");
    Get_FE_Viewer().fe_base_name = Make_FE_Base_Name();
    ASSERT_EQ(Read_FE_Mesh_File(), 1);
    KTW_Set_Screen_Size(200, 200);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    pxBgc(WHITE_CI);
    pxCls();
    ASSERT_EQ(Draw_FE_Mesh_View(0, 0, 199, 199, BLACK_CI, BLACK_CI), 0);
    // The square (10 mm + margins of 0.667 mm) fills the view; its diagonal from node 1 to the
    // centre node 6 is drawn: the pixel at the middle of that diagonal is not background
    // (the point (2.5, 2.5) mm is 2.5 + margin from the window's corner).
    const double s = 199.0 / (10.0 + 2.0 * 10.0 / 15.0);
    const int x = static_cast<int>(std::lround((2.5 + 10.0 / 15.0) * s));
    const int y = static_cast<int>(std::lround(199.0 - (2.5 + 10.0 / 15.0) * s));
    EXPECT_NE(KTW_Screen_Pixel(x, y), KTW_Screen_Pixel(1, 100));
    Exit_Grafik_Mode();
    EXPECT_EQ(Draw_FE_Mesh_View(0, 0, 0, 0, BLACK_CI, BLACK_CI), 1);
}

// The text views of a position that lives in another folder than the program's current one,
// named by a full path and by a path relative to the current folder: the mesh and result files
// of that position are copied beside them (an earlier copy replaced), the viewer is handed the
// copy and never the file itself, and without a copy to show nothing is started.
TEST_F(FeReaders, TextViewsShowCopiesOfThePositionsOwnFiles) {
    const fs::path opener = dir / "opener.sh";  // a stand-in viewer that writes what it was given
    Write_File(opener,
               "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/shown.tmp\"\n"
               "mv \"$(dirname \"$0\")/shown.tmp\" \"$(dirname \"$0\")/shown.txt\"\n");
    fs::permissions(opener, fs::perms::owner_all);
    const char* display = std::getenv("DISPLAY");
    const std::string old_display = display ? display : "";
    ::setenv("DISPLAY", ":99", 1);
    KTW_Set_Batch_Mode(false);
    KTWSetUserString("OpenProgram", opener.c_str());
    const fs::path other = dir / "elsewhere";  // the current folder, with files of the same names
    fs::create_directories(other);
    const fs::path start = fs::current_path();
    fs::current_path(other);
    Put_Golden("square.net", ".net");
    Put(".fem", "RESULTS\n");
    std::ofstream(other / "KNOT_01_FEM.net") << "not this one\n";
    std::ofstream(dir / "KNOT_01_FEM (NET).txt") << "an earlier copy\n";
    struct Case {
        const char* what;
        std::string base;  // the component base as the program was started with it
    };
    const Case cases[] = {{"full path", (dir / "KNOT").string()}, {"relative path", "../KNOT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "shown.txt");
        Set_Component_Base(c.base.c_str());
        Get_FE_Viewer().fe_base_name = Make_FE_Base_Name();
        ASSERT_EQ(Show_FE_Mesh_Text(), 0);
        while (!fs::exists(dir / "shown.txt")) ::usleep(20000);  // the test's limit ends a wait that fails
        EXPECT_EQ(Read_File(dir / "shown.txt"), (dir / "KNOT_01_FEM (NET).txt").string() + "\n");
        EXPECT_EQ(Read_File(dir / "KNOT_01_FEM (NET).txt"), Read_File(dir / "KNOT_01_FEM.net"));
        fs::remove(dir / "shown.txt");
        ASSERT_EQ(Show_FE_Result_Text(), 0);
        while (!fs::exists(dir / "shown.txt")) ::usleep(20000);
        EXPECT_EQ(Read_File(dir / "shown.txt"), (dir / "KNOT_01_FEM (FEM).txt").string() + "\n");
        EXPECT_EQ(Read_File(dir / "KNOT_01_FEM (FEM).txt"), "RESULTS\n");
    }
    EXPECT_EQ(Read_File(other / "KNOT_01_FEM.net"), "not this one\n");
    EXPECT_FALSE(fs::exists(other / "KNOT_01_FEM (NET).txt"));
    // No result file: no copy, nothing shown.
    fs::remove(dir / "KNOT_01_FEM.fem");
    fs::remove(dir / "KNOT_01_FEM (FEM).txt");
    fs::remove(dir / "shown.txt");
    EXPECT_EQ(Show_FE_Result_Text(), 1);
    EXPECT_FALSE(fs::exists(dir / "KNOT_01_FEM (FEM).txt"));
    // In batch mode the copy is made, but no viewer starts.
    Put(".fem", "RESULTS\n");
    KTW_Set_Batch_Mode(true);
    EXPECT_EQ(Show_FE_Result_Text(), 1);
    KTW_Set_Batch_Mode(false);
    fs::current_path(start);
    KTWSetUserString("OpenProgram", nullptr);
    if (display) ::setenv("DISPLAY", old_display.c_str(), 1);
    else ::unsetenv("DISPLAY");
    EXPECT_FALSE(fs::exists(dir / "shown.txt"));
}

}  // namespace
