// Analysis input, generated line elements, lookups, hole-bearing shares, renumbering, beam
// joints and the crack iteration.
#include "tests/fenetz/solver_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fenetz/analysis_input.h"
#include "fenetz/analysis_reader.h"
#include "fenetz/line_elements.h"
#include "fenetz/plane_stress_handlers.h"
#include "fenetz/profile_solver.h"
#include "fenetz/renumber.h"

using namespace solver_test;

namespace {

// The four lines run round the rectangle: 1 is the bottom, 2 the right, 3 the top and 4 the left
// edge. The last column is the arc value, and 0 keeps the line straight.
const char* kLines = "LINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n";
const char* kMaterial = "MATERIAL 1\n1 0 210000 0.3 10 0 0 0 0 0 0\n";

// Read returns 1 when both files read, 0 when the input is refused and -1 when the mesh already
// fails. A test that expects 0 therefore also shows that its mesh was good.
class InputTest : public Solver_Fixture {
protected:
    // Reads mesh and input without solving.
    int Read(const Rect_Mesh& m, const std::string& inp) {
        dir = Fresh_Folder("input");
        Rect_Mesh copy = m;
        Write_File(dir / "plate.net", copy.Net());
        Write_File(dir / "plate.inp", inp);
        // Read_FEM_Input takes no path of its own, so the paths have to be set before it is
        // called.
        Set_FEM_Paths((dir / "plate.net").string().c_str());
        if (!Read_FEM_Mesh((dir / "plate.net").string().c_str())) return -1;
        return Read_FEM_Input();
    }
    std::filesystem::path dir;
};

TEST_F(InputTest, LoadCaseCountOnTheNextLine) {
    EXPECT_EQ(Read(Rect_Mesh(10, 10, 1, 1), std::string("LOADCASES\n3\nSYSTEM 2\n") + kLines + kMaterial), 1);
    // The 3 stands on the line after the keyword and still counts. SYSTEM 2 takes 3 results per
    // node and 12 per line, where the plate models take 5 and 6.
    EXPECT_EQ(FEM_Model_Type().load_case_count, 3);
    EXPECT_EQ(FEM_Model_Type().node_result_count, 3);
    EXPECT_EQ(FEM_Model_Type().line_result_count, 12);
}

// Model type 1 is the plate; 5, -1 and a missing SYSTEM mean the plate model 0. Both plate types
// take the plate's result counts.
TEST_F(InputTest, OtherValuesMeanThePlateModel) {
    for (const char* system : {"SYSTEM 5\n", "SYSTEM -1\n", "", "SYSTEM 1\n"}) {
        // The model is global and outlives a read, so each pass starts from a reset. Otherwise the
        // system value of the pass before could stand in for a missing SYSTEM.
        Reset_FEM_Model();
        EXPECT_EQ(Read(Rect_Mesh(10, 10, 1, 1), std::string("LOADCASES 1\n") + system + kLines + kMaterial), 1)
            << system;
        // Only "SYSTEM 1" keeps its value; the other three texts, the empty one included, end at
        // 0.
        EXPECT_EQ(FEM_Model_Type().system, std::string(system) == "SYSTEM 1\n" ? 1 : 0) << system;
        EXPECT_EQ(FEM_Model_Type().node_result_count, 5);
        EXPECT_EQ(FEM_Model_Type().line_result_count, 6);
        ASSERT_NE(Get_Load_Summary(), nullptr);
    }
}

TEST_F(InputTest, CrackModeWithOnlyThePassLimitKeepsTheDefaults) {
    EXPECT_EQ(Read(Rect_Mesh(10, 10, 1, 1), std::string("LOADCASES 2\nSYSTEM 2\nCALCMODE 1\n4\n") + kLines + kMaterial),
              1);
    const FEM_CRACK_SETTINGS& c = FEM_Crack_Settings();
    EXPECT_EQ(c.crack_mode, 1);
    // The row holds 4 but not the three values after it, so the row as a whole is not taken: even
    // the pass limit stays at 0 instead of 4.
    EXPECT_EQ(c.crack_pass_limit, 0);
    EXPECT_DOUBLE_EQ(c.crack_reduction_factor, 0.2);
    EXPECT_DOUBLE_EQ(c.crack_stress_limit, 650.0);
    EXPECT_DOUBLE_EQ(c.crack_minimum_factor, 0.0001);
    // The file asks for 2 load cases, but crack mode leaves one.
    EXPECT_EQ(FEM_Model_Type().load_case_count, 1);
}

TEST_F(InputTest, NegativeCrackPassLimitBecomesZero) {
    EXPECT_EQ(Read(Rect_Mesh(10, 10, 1, 1),
                   std::string("LOADCASES 1\nSYSTEM 2\nCALCMODE 1\n-2 0.3 500 0.001\n") + kLines + kMaterial),
              1);
    // Only the negative limit is replaced. The rest of the row is kept, as the stress limit of 500
    // in place of the default 650 shows.
    EXPECT_EQ(FEM_Crack_Settings().crack_pass_limit, 0);
    EXPECT_DOUBLE_EQ(FEM_Crack_Settings().crack_stress_limit, 500.0);
}

TEST_F(InputTest, ShortRowsAndMissingBlocksFail) {
    // With 1 in its second column a material row needs more than the 13 values given here, while
    // the rows with 0 read with 11.
    EXPECT_EQ(Read(Rect_Mesh(10, 10, 1, 1), std::string("LOADCASES 1\nSYSTEM 2\n") + kLines +
                                                "MATERIAL 1\n1 1 210000 0.3 10 0 0 0 0 0 0 100000 80000\n"),
              0);
    Reset_FEM_Model();
    // LINES and MATERIAL are both required: this input lacks the materials, the next one the
    // lines.
    EXPECT_EQ(Read(Rect_Mesh(10, 10, 1, 1), std::string("LOADCASES 1\nSYSTEM 2\n") + kLines), 0);
    Reset_FEM_Model();
    EXPECT_EQ(Read(Rect_Mesh(10, 10, 1, 1), std::string("LOADCASES 1\nSYSTEM 2\n") + kMaterial), 0);
    // A point load row has 8 values, so 4 of them are a short row and not a load padded with
    // zeros.
    Reset_FEM_Model();
    EXPECT_EQ(Read(Rect_Mesh(10, 10, 1, 1),
                   std::string("LOADCASES 1\nSYSTEM 2\n") + kLines + kMaterial + "POINTLOADS 1\n1 2 3 4\n"),
              0);
}

// A block count that does not fit an int or is negative, and a value that is not finite, are
// read errors of the input (never a block taken as absent, its loads dropped).
TEST_F(InputTest, BadCountsAndNonFiniteValuesFail) {
    const std::string head = std::string("LOADCASES 1\nSYSTEM 2\n") + kLines + kMaterial;
    // 4294967300 is 2^32 + 4 and would pass as a count of 4 if it were cut to 32 bits. 1e400 is
    // written as a plain number but exceeds the range of a double, so it counts as not finite,
    // like nan and inf.
    for (const std::string& tail :
         {std::string("POINTLOADS 4294967300\n1 2 0 0 0 0 0 0\n"), std::string("POINTLOADS -1\n"),
          std::string("POINTLOADS 1\n1 2 nan 0 0 0 0 0\n"), std::string("POINTLOADS 1\n1 2 0 inf 0 0 0 0\n"),
          std::string("POINTLOADS 1\n1 2 1e400 0 0 0 0 0\n"), std::string("LINESUPPORT -3\n")}) {
        Reset_FEM_Model();
        EXPECT_EQ(Read(Rect_Mesh(10, 10, 1, 1), head + tail), 0) << tail;
    }
    // 2147483648 is one more than the largest int. The last text puts the negative count on the
    // next line, so that way of reading the count has to check its sign too.
    for (const char* bad : {"LOADCASES 2147483648\n", "LOADCASES -1\n", "LOADCASES\n-4\n"}) {
        Reset_FEM_Model();
        EXPECT_EQ(Read(Rect_Mesh(10, 10, 1, 1), std::string(bad) + "SYSTEM 2\n" + kLines + kMaterial), 0) << bad;
    }
    // The same input with a count of 0 or without the block reads.
    Reset_FEM_Model();
    EXPECT_EQ(Read(Rect_Mesh(10, 10, 1, 1), head + "POINTLOADS 0\n"), 1);
}

TEST_F(InputTest, LineNodesAndLineLoadSegments) {
    // Bottom line: nodes at t = 0, 0.5, 1; a load from 0 to 10 gives the edges (0, 5), (5, 10).
    ASSERT_EQ(Read(Rect_Mesh(20, 10, 2, 1), std::string("LOADCASES 1\nSYSTEM 2\n") + kLines + kMaterial +
                                                "LINELOADS 1\n1 1 0 0 10 0 0 0 0 0 0 0 0 0 0\n"),
              1);
    const FEM_INPUT& in = FEM_Input();
    // The mesh has two cells along the bottom, so its nodes lie at x = 0, 10 and 20, and the
    // middle one gets t = 10 / 20 = 0.5.
    ASSERT_EQ(in.lines[0].node_count, 3);
    EXPECT_DOUBLE_EQ(in.lines[0].nodes[1].t, 0.5);
    EXPECT_EQ(in.lines[1].node_count, 2);  // right edge: no inner node
    const auto& loads = FEM_Line_Elements().loads;
    ASSERT_EQ(loads.size(), 2u);
    // Each mesh edge carries its own end values, interpolated by t: at the middle node 0 + 0.5 *
    // 10 = 5. The end of one segment equals the start of the next, so the load has no jump.
    EXPECT_DOUBLE_EQ(loads[0].v1[0], 0.0);
    EXPECT_DOUBLE_EQ(loads[0].v2[0], 5.0);
    EXPECT_DOUBLE_EQ(loads[1].v1[0], 5.0);
    EXPECT_DOUBLE_EQ(loads[1].v2[0], 10.0);
}

TEST_F(InputTest, ArcLineScalesLoadsByArcOverChord) {
    // Chord 10 on an arc of radius 10: s = 10 - sqrt(75), arc value s / 10; factor pi / 3.
    const double a = (10.0 - std::sqrt(75.0)) / 10.0;
    char lines[200];
    // Twelve decimals keep the rounding of the arc value small enough for the radius to be met
    // within 1e-9.
    std::snprintf(lines, sizeof lines, "LINES 4\n1 1 2 %.12f\n2 2 3 0\n3 3 4 0\n4 4 1 0\n", a);
    ASSERT_EQ(Read(Rect_Mesh(10, 10, 1, 1), std::string("LOADCASES 1\nSYSTEM 2\n") + lines + kMaterial +
                                                "LINELOADS 1\n1 1 0 1 1 0 0 0 0 0 0 0 0 0 0\n"),
              1);
    EXPECT_NEAR(FEM_Input().lines[0].radius, 10.0, 1e-9);
    ASSERT_EQ(FEM_Line_Elements().loads.size(), 1u);
    // The arc spans 2 * asin(5 / 10) = 60 degrees and is 10 * pi / 3 = 10.472 long over a chord of
    // 10. The load of 1 in the file thus becomes 1.0472 on the straight edge.
    EXPECT_NEAR(FEM_Line_Elements().loads[0].v1[0], std::numbers::pi / 3, 1e-9);
}

TEST_F(InputTest, LookupsTakeTheFirstRecordAndSelectByModel) {
    ASSERT_EQ(Read(Rect_Mesh(10, 10, 1, 1), std::string("LOADCASES 2\nSYSTEM 2\n") + kLines + kMaterial +
                                                "POINTSUPPORT 2\n3 1 2 3 4 5 6\n3 9 9 9 9 9 9\n"
                                                "BEAMJOINTS 2\n7 1 1 0 0 0 0.5 1 1 1 1 1 1\n8 1 1 1 1 1 1 1 1 1 1 1 1\n"
                                                "AREALOADS 1\n2 1 3 0 0 0 0 0.5 0 0 0\n"),
              1);
    // The angle starts at 1 so that the 0 expected further down shows that a failed lookup clears
    // its output.
    double v[3], angle = 1;
    // Point 3 has two rows and the first one wins. Of its six values, model 2 picks the first,
    // second and sixth: 1, 2 and 6.
    EXPECT_EQ(Find_PointSupport(3, v), 1);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 6);
    // A point without a support returns 0 and also overwrites the 1 left in v[0] by the lookup
    // before.
    EXPECT_EQ(Find_PointSupport(4, v), 0);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(Find_SlantSupport(3, &angle, v), 0);
    EXPECT_EQ(angle, 0);
    // A joint row holds six factors for each end of the beam. End 0 of beam 7 has a sixth factor
    // of 0.5, so there is a joint to apply; a row of six ones is a rigid end and returns 0 like no
    // joint at all.
    EXPECT_EQ(Find_BeamJoint(7, 0, v), 1);
    EXPECT_EQ(v[2], 0.5);
    EXPECT_EQ(Find_BeamJoint(7, 1, v), 0);
    EXPECT_EQ(Find_BeamJoint(8, 0, v), 0);
    // No material has the number 5, and the lookup falls back to index 0 rather than reporting a
    // failure.
    EXPECT_EQ(Find_Material_Index(5), 0);
    double p[2];
    EXPECT_EQ(Find_AreaLoad(1, 1, 0, 0, p), 0);
    EXPECT_EQ(p[0], 0);
    // The load varies linearly over the area, and the last two numbers are the place asked for. At
    // (0, 4) the first component is the constant 3 and the second is 0 + 0.5 * 4 = 2. The row
    // belongs to load case 2, so case 1 above finds nothing.
    EXPECT_EQ(Find_AreaLoad(2, 1, 0, 4, p), 2);
    EXPECT_EQ(p[0], 3);
    EXPECT_EQ(p[1], 2);
}

// A bearing force along +x loads only the half of the edge facing +x; the shares add up to the
// force and, on a hole meshed symmetrically to the force's line, carry no moment.
TEST(HoleBearing, SharesAddUpToTheForce) {
    // The vector has its full size from the start, because the segments keep pointers to its
    // elements and growing it would leave them dangling.
    std::vector<FEM_NODE> nodes(16);
    FEM_SCREWHOLE hole;
    hole.cx = 5;
    hole.cy = 7;
    for (int k = 0; k < 16; ++k) {
        const double phi = 2 * std::numbers::pi * k / 16;
        nodes[static_cast<std::size_t>(k)].x = 5 + 4 * std::cos(phi);
        nodes[static_cast<std::size_t>(k)].y = 7 + 4 * std::sin(phi);
        FEM_HOLE_SEGMENT s;
        s.node = &nodes[static_cast<std::size_t>(k)];
        // Exact zeros at 90 and 270 degrees: those nodes face across the force.
        s.nx = k % 4 == 0 && k % 8 != 0 ? 0.0 : std::cos(phi);
        s.ny = std::sin(phi);
        // The weight is the chord between the two neighbours of the node, 45 degrees apart: 2 * 4
        // * sin(22.5 degrees) = 3.06.
        s.weight = 2 * 4 * std::sin(2 * std::numbers::pi / 16);
        hole.segments.push_back(s);
    }
    FEM_HOLEBEARING b;
    b.Fx = 1000;
    b.Fy = 0;
    b.hole = &hole;
    Distribute_HoleBearing_Load(&b);
    // These are k = 0 to 3 and 13 to 15.
    ASSERT_EQ(b.count, 7);  // the nodes with cos(phi) > 0
    double sx = 0, sy = 0, largest = 0;
    for (const auto& s : b.shares) {
        EXPECT_GT(s.node->x, 5.0);
        sx += s.fx;
        sy += s.fy;
        EXPECT_NEAR(s.m, 0.0, 1e-9);
        largest = std::max(largest, s.fx);
    }
    EXPECT_NEAR(sx, 1000, 1e-9);
    EXPECT_NEAR(sy, 0, 1e-9);
    EXPECT_EQ(largest, b.shares[0].fx);  // the node in the direction of the force
    // A force of zero has no direction to spread along. The count has to fall from 7 to 0 so that
    // the shares of the call before are not used again.
    b.Fx = 0;
    Distribute_HoleBearing_Load(&b);
    EXPECT_EQ(b.count, 0);
    b.Fx = 10;
    b.hole = nullptr;
    Distribute_HoleBearing_Load(&b);
    EXPECT_EQ(b.count, 0);
}

class RenumberTest : public Solver_Fixture {};

TEST_F(RenumberTest, SingleTriangle) {
    const auto dir = Fresh_Folder("tri");
    Write_File(dir / "t.net", "NODES 3\n1 0 0  1 1\n2 1 0  1 2\n3 0 1  1 3\n\nELEMENTS 1\n1   1 2 3   1\n");
    ASSERT_EQ(Read_FEM_Mesh((dir / "t.net").string().c_str()), 1);
    auto& n = FEM_Model().nodes;
    EXPECT_EQ(Calc_Node_Order(&n[0], nullptr, nullptr), 3);
    EXPECT_EQ(n[0].position, 0);
    EXPECT_EQ(n[1].position, 1);
    EXPECT_EQ(n[2].position, 2);
    // The reach is the distance in position to the farthest neighbour numbered later. All three
    // nodes touch each other, so it falls from 2 to 1 to 0.
    EXPECT_EQ(n[0].reach, 2);
    EXPECT_EQ(n[1].reach, 1);
    EXPECT_EQ(n[2].reach, 0);
}

TEST_F(RenumberTest, MeshesTooSmallOrBrokenAreRefused) {
    const auto dir = Fresh_Folder("bad");
    // Two nodes cannot form a triangle, and the element repeats node 2 as its third corner.
    Write_File(dir / "a.net", "NODES 2\n1 0 0  1 1\n2 1 0  1 2\n\nELEMENTS 1\n1   1 2 2   1\n");
    EXPECT_EQ(Read_FEM_Mesh((dir / "a.net").string().c_str()), 0);
    Reset_FEM_Model();
    // The third corner names node 4 in a mesh of 3 nodes.
    Write_File(dir / "b.net", "NODES 3\n1 0 0  1 1\n2 1 0  1 2\n3 0 1  1 3\n\nELEMENTS 1\n1   1 2 4   1\n");
    EXPECT_EQ(Read_FEM_Mesh((dir / "b.net").string().c_str()), 0);
    Reset_FEM_Model();
    // The last node row stops after its coordinates and no ELEMENTS block follows.
    Write_File(dir / "c.net", "NODES 3\n1 0 0  1 1\n2 1 0  1 2\n3 0 1\n");
    EXPECT_EQ(Read_FEM_Mesh((dir / "c.net").string().c_str()), 0);
}

// Two pieces that share no node: the second gets a start of its own, every node a position.
TEST_F(RenumberTest, SeparatePiecesAreAllNumbered) {
    const auto dir = Fresh_Folder("pieces");
    Write_File(dir / "p.net",
               "NODES 6\n1 0 0  1 1\n2 1 0  1 2\n3 0 1  1 3\n4 5 0  1 4\n5 6 0  1 5\n6 5 1  1 6\n"
               "\nELEMENTS 2\n1   1 2 3   1\n2   4 5 6   1\n");
    ASSERT_EQ(Read_FEM_Mesh((dir / "p.net").string().c_str()), 1);
    Optimize_Bandwidth();
    // Six nodes that use each of the six slots exactly once make the positions a permutation of 0
    // to 5, with none shared and none left out.
    std::vector<int> seen(6, 0);
    for (const auto& n : FEM_Model().nodes) {
        ASSERT_GE(n.position, 0);
        ++seen[static_cast<std::size_t>(n.position)];
    }
    for (int s : seen) EXPECT_EQ(s, 1);
}

// The kept numbering of a long strip has a far smaller profile than the mesh-file order, in
// which the edge nodes come first.
TEST_F(RenumberTest, ProfileShrinks) {
    const auto dir = Fresh_Folder("strip");
    // 40 by 2 cells give 41 columns of 3 nodes. A numbering that walks along the strip has levels
    // no wider than one such column, hence the widest level of 3 below.
    Rect_Mesh m(400, 20, 40, 2);
    Write_File(dir / "s.net", m.Net());
    ASSERT_EQ(Read_FEM_Mesh((dir / "s.net").string().c_str()), 1);
    const long long natural = Natural_Order_Profile();
    Optimize_Bandwidth();
    long long profile = 0;
    // The profile is the sum of the reaches, and it has to be less than a fifth of the one in file
    // order.
    for (const auto& n : FEM_Model().nodes) profile += n.reach;
    EXPECT_LT(profile * 5, natural);
    EXPECT_EQ(FEM_Model().widest_level, 3);
}

class BeamJointTest : public Solver_Fixture {};

TEST_F(BeamJointTest, ReleasedRotationAndHalfFixity) {
    // The system has to be chosen and initialised before the element is built.
    FEM_Model_Type().system = 2;
    Init_Model_Type();
    FEM_NODE a, b;
    a.x = 0;
    b.x = 100;
    FEM_BEAM_ELEMENT e;
    e.node1 = &a;
    e.node2 = &b;
    e.E = 210000;
    e.A = 100;
    e.I_plane = 1000;
    Build_Membrane_Beam_Element(&e);
    // The 6 by 6 matrix is symmetric and stored as its lower triangle by rows, 6 * 7 / 2 = 21
    // values, with entry (i, j) at i * (i + 1) / 2 + j. Apply_Beam_Joint changes it in place, so
    // the copy serves both as reference and to restore it for the hinge.
    double before[21];
    for (int i = 0; i < 21; ++i) before[i] = e.stiffness[i];
    const double half[3] = {1, 1, 0.5};
    Apply_Beam_Joint(&e, 0, half);
    EXPECT_NEAR(e.stiffness[2 * 3 / 2 + 2], 0.5 * before[5], 1e-9 * before[5]);  // diagonal of the rotation
    for (int i = 0; i < 21; ++i) e.stiffness[i] = before[i];
    const double hinge[3] = {1, 1, 0};
    Apply_Beam_Joint(&e, 0, hinge);
    // A hinge carries no moment, so the whole row of the rotation, index 2, has to vanish. For j >
    // 2 the entry lies in the other half and is read with the indices swapped.
    for (int j = 0; j < 6; ++j) {
        const int i = 2;
        EXPECT_NEAR(e.stiffness[i >= j ? i * (i + 1) / 2 + j : j * (j + 1) / 2 + i], 0.0, 1e-9 * before[0]) << j;
    }
    Free_FEM_Memory(e.stiffness, 21 * sizeof(double));
}

class CrackTest : public Solver_Fixture {};

// Strip in tension q = 1000 N/mm > 650: pass 1 cracks every triangle across x (E1 = 0.2 E),
// passes 2 and 3 let the cracks grow (0.04 E, 0.008 E); the limit 3 ends the iteration. Under
// the load, u_x at the end is q L / (E1 t).
TEST_F(CrackTest, UniformTensionCracksAndGrows) {
    const auto dir = Fresh_Folder("crack");
    // 4 by 2 cells of two triangles each give the 16 rows expected in the crack block.
    Rect_Mesh mesh(40, 20, 4, 2);
    const std::string input = std::string("LOADCASES 1\nSYSTEM 2\nCALCMODE 1\n3 0.2 650 0.0001\n") + kLines +
                              "MATERIAL 1\n1 0 210000 0.0 1 0 0 0 0 0 0\n"
                              "LINESUPPORT 1\n4 0 0 1e13 0 0 0 1e13\nPOINTSUPPORT 1\n1 0 1e13 0 0 0 0\n"
                              "LINELOADS 1\n1 2 0 1000 1000 0 0 0 0 0 0 0 0 0 0\n";
    ASSERT_EQ(Run(dir, mesh.Net(), input), 1);
    // Three passes change the stiffness and a fourth solves with the last change, so the counter
    // ends one above the limit.
    EXPECT_EQ(FEM_Crack_Settings().crack_pass, 4);
    const std::string fem = Read_File(dir / "plate.fem");
    const auto cracks = Block(fem, "CRACKRESULTS_1");
    ASSERT_EQ(cracks.size(), 16u);
    for (const auto& row : cracks) {
        // 0.2 * 0.2 * 0.2 = 0.008 leaves E1 = 1680, still above the minimum factor of 0.0001. E2,
        // along the crack, keeps its full value.
        EXPECT_NEAR(row[3], 210000 * 0.008, 1e-3);
        EXPECT_NEAR(row[4], 210000, 1e-3);
        EXPECT_NEAR(row[5], 0.0, 1e-8);
    }
    const auto area = Block(fem, "AREARESULTS_1");
    // With a thickness of 1 this is 40000 / 1680 = 23.81. The material has a Poisson's ratio of 0,
    // so no lateral strain disturbs the formula.
    const double u = 1000 * 40 / (210000 * 0.008);
    // Node numbers start at 1 and the rows of the block at 0. The node is the one at mid-height on
    // the loaded end.
    EXPECT_NEAR(area[static_cast<std::size_t>(mesh.Number(4, 1) - 1)][1], u, 1e-5 * u);
    EXPECT_EQ(fem.find("SUMMARY_2"), std::string::npos);
}

TEST_F(CrackTest, PassLimitZeroRunsOnePass) {
    const auto dir = Fresh_Folder("crack0");
    Rect_Mesh mesh(40, 20, 4, 2);
    const std::string input = std::string("LOADCASES 1\nSYSTEM 2\nCALCMODE 1\n0 0.2 650 0.0001\n") + kLines +
                              "MATERIAL 1\n1 0 210000 0.0 1 0 0 0 0 0 0\n"
                              "LINESUPPORT 1\n4 0 0 1e13 0 0 0 1e13\nPOINTSUPPORT 1\n1 0 1e13 0 0 0 0\n"
                              "LINELOADS 1\n1 2 0 1000 1000 0 0 0 0 0 0 0 0 0 0\n";
    ASSERT_EQ(Run(dir, mesh.Net(), input), 1);
    // The stress of 1000 still exceeds 650, but with a limit of 0 no crack is applied: the one
    // pass reports E1 at its full 210000.
    EXPECT_EQ(FEM_Crack_Settings().crack_pass, 1);
    for (const auto& row : Block(Read_File(dir / "plate.fem"), "CRACKRESULTS_1")) EXPECT_NEAR(row[3], 210000, 1e-3);
}

}  // namespace
