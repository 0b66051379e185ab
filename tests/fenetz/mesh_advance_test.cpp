// Tests of the advancing-front loop, the mesh check and the whole mesher on plates whose net
// area is known by hand.
#include "fenetz/make_net.h"
#include "fenetz/mesh_advance.h"
#include "fenetz/mesh_check.h"
#include "fenetz/mesh_density.h"
#include "fenetz/mesh_file.h"
#include "fenetz/mesh_front.h"
#include "fenetz/mesh_records.h"
#include "tests/fenetz/mesh_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

using namespace fenetz_test;

namespace {

// Reads and meshes the input; true when every area was meshed without fault.
bool Mesh_Input(const std::string& input, const std::string& name) {
    if (!Set_Up_Mesh(input, name)) return false;
    return Mesh_All_Areas() == 1;
}

// A front loop through the given points (counter-clockwise: the open side on its left), each
// with its own new mesh node.
std::vector<PLYNOD*> Make_Loop(const std::vector<std::pair<double, double>>& points) {
    std::vector<PLYNOD*> loop;
    for (const auto& [x, y] : points) loop.push_back(New_Front_Node(nullptr, nullptr, Mesh().area, x, y));
    for (std::size_t i = 0; i < loop.size(); ++i) {
        loop[i]->ply_next = loop[(i + 1) % loop.size()];
        loop[(i + 1) % loop.size()]->ply_prev = loop[i];
    }
    return loop;
}

// The 10 x 10 square set up with an empty front, for fronts built by hand.
void Empty_Front_In_Square() {
    ASSERT_TRUE(Set_Up_Mesh(kSquare10, "square"));
    Begin_Area_Front(&Mesh().areas[0]);
    Free_Front();
    Free_Mesh_Lists();
    Mesh().element_count = 0;
}

// 100 x 100 square with a round hole of radius 20 about (50, 50) made of two half circles
// (arc value = sagitta / chord = 20 / 40 = 0.5).
const char* kSquareWithHole =
    "POINTS 6\n1 0 0\n2 100 0\n3 100 100\n4 0 100\n5 30 50\n6 70 50\n"
    "LINES 6\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n5 5 6 0.5\n6 6 5 0.5\n"
    "AREAS 1\n1 4 1 0 0 0\n1 2 3 4\n2 5 6\n";

}  // namespace

TEST(AdvancingFront, LoopOfThreeGivesOneTriangle) {
    Empty_Front_In_Square();
    Make_Loop({{1, 1}, {3, 1}, {2, 2.5}});
    EXPECT_EQ(Generate_Front(), 0);
    EXPECT_EQ(Mesh().error_flag, 0);
    ASSERT_EQ(Mesh().element_count, 1);
    EXPECT_NEAR(Element_Area(Mesh().element_head), 0.5 * 2 * 1.5, 1e-12);
    EXPECT_EQ(Mesh().plynod_head, nullptr);
    Free_Net();
}

TEST(AdvancingFront, LoopOfFourTakesTheBetterDiagonal) {
    Empty_Front_In_Square();
    // Sides far longer than the local size and gentle corners: only the loop-of-four rule acts.
    // The front works its shortest edge first, K(1,5) -> N(1,1) (length 4; the others 6, 5.10
    // and 7.07): with P = (8,6) the triangle K, N, P has quality |2A| / sum of squared sides
    // = 28 / (16 + 50 + 74) = 0.2; with NN = (7,1): 24 / (16 + 36 + 52) = 0.2308; so the
    // diagonal (7,1)-(1,5) is taken, the first triangle (1,5), (1,1), (7,1).
    const auto loop = Make_Loop({{1, 1}, {7, 1}, {8, 6}, {1, 5}});
    const double h = Get_Local_Size(Mesh().area->dmatrix, 1, 1);
    ASSERT_GT(6.0 / h, 1.5);
    NODE* k = loop[0]->node;  // the front nodes are freed by the loop, the mesh nodes stay
    NODE* n = loop[1]->node;
    NODE* p = loop[3]->node;
    EXPECT_EQ(Generate_Front(), 0);
    ASSERT_EQ(Mesh().element_count, 2);
    const ELEMENT* first = Mesh().element_head;
    EXPECT_EQ(first->node[0], p);
    EXPECT_EQ(first->node[1], k);
    EXPECT_EQ(first->node[2], n);
    EXPECT_EQ(Figures().not_positive, 0);
    // Shoelace area of the quadrilateral: (-6 + 34 + 34 - 4) / 2 = 29.
    EXPECT_NEAR(Figures().area, 29.0, 1e-12);
    Free_Net();
}

TEST(AdvancingFront, NewNodeStandsAtTheTargetOfAnEdgeOfLengthH) {
    Empty_Front_In_Square();
    const double h = Get_Local_Size(Mesh().area->dmatrix, 2, 2);
    // A long straight bottom edge with nodes h apart; nothing else near the first edge.
    const auto loop =
        Make_Loop({{2, 2}, {2 + h, 2}, {2 + 2 * h, 2}, {2 + 3 * h, 2}, {2 + 3 * h, 2 + 3 * h}, {2, 2 + 3 * h}});
    Calc_Front_Target(loop[0]);
    Control_Near_Nodes(loop[0]);
    Collect_Conflict_Nodes(loop[0]);
    Search_Optimal_Node();
    EXPECT_EQ(Front_Knopt(), nullptr);
    double x, y;
    Front_Target(&x, &y);
    // Edge midpoint (2 + h/2, 2) plus 0.866 h along the left normal (0, 1).
    const double h_at_k = Get_Local_Size(Mesh().area->dmatrix, 2, 2);
    EXPECT_NEAR(x, 2 + h / 2, 1e-5);
    EXPECT_NEAR(y, 2 + 0.866 * h_at_k, 1e-5);
    Free_Net();
}

// Sizes growing along the edge: s(x) = s0 (1 + 0.1 x) in the grid (bilinear, so exact for a
// linear field). The new node of the bottom edge K (2, 2) -> N (2 + L, 2) first stands at
// (2 + L / 2, 2 + 0.866 h), h the size half way up; each new side then takes the length
// sqrt(L^2 / 4 + (0.866 s)^2) with s the size at its own midpoint, so the node leans towards
// K, where the sizes are smaller, and the two sides differ as the sizes there do.
TEST(AdvancingFront, NewNodeLeansTowardsTheSmallerSizes) {
    Empty_Front_In_Square();
    DMATRIX* g = Mesh().area->dmatrix;
    const double s0 = Get_Local_Size(g, 2, 2);
    for (int j = 0; j < g->ny; ++j)
        for (int i = 0; i < g->nx; ++i)
            g->matrix[i + g->nx * j] = static_cast<float>(Mesh().DENSITY * s0 * (1.0 + 0.1 * (g->x0 + i * g->dx)));
    auto size = [&](double x) { return s0 * (1.0 + 0.1 * x); };
    const double L = size(2.0);
    // K's and N's corners are straight, so that no neighbour closes the edge.
    ASSERT_LT(L, 1.9);
    const auto loop = Make_Loop(
        {{2, 2}, {2 + L, 2}, {2 + 2 * L, 2}, {2 + 3 * L, 2}, {2 + 3 * L, 2 + 3 * L}, {2 - L, 2 + 3 * L}, {2 - L, 2}});
    Calc_Front_Target(loop[0]);
    Control_Near_Nodes(loop[0]);
    ASSERT_EQ(Front_Knopt(), nullptr);
    Lean_Front_Target(loop[0]);
    double x, y;
    Front_Target(&x, &y);
    // By hand: the first place and the sizes at the two sides' midpoints.
    const double mx = 2 + L / 2, h = size(mx);
    const double sk = size((2 + mx) / 2), sn = size((2 + L + mx) / 2);
    ASSERT_GT(sn - sk, 0.01 * h);
    const double a2 = L * L / 4 + 0.866 * 0.866 * sk * sk, b2 = L * L / 4 + 0.866 * 0.866 * sn * sn;
    EXPECT_NEAR((x - 2) * (x - 2) + (y - 2) * (y - 2), a2, 1e-4 * a2);
    EXPECT_NEAR((x - 2 - L) * (x - 2 - L) + (y - 2) * (y - 2), b2, 1e-4 * b2);
    EXPECT_LT(x, mx - 0.01 * L);
    EXPECT_GT(y, 2 + 0.8 * L);
    Free_Net();
}

TEST(AdvancingFront, FrontNodeWithinPointThreeHIsUsed) {
    Empty_Front_In_Square();
    const double h = Get_Local_Size(Mesh().area->dmatrix, 2, 2);
    const auto loop =
        Make_Loop({{2, 2}, {2 + h, 2}, {2 + 2 * h, 2}, {2 + 3 * h, 2}, {2 + 3 * h, 2 + 4 * h}, {2, 2 + 4 * h}});
    // A small clockwise hole loop whose first node lies 0.2 h above the target (2 + h/2, 2 + 0.866 h).
    const double fx = 2 + 0.5 * h, fy = 2 + 1.066 * h;
    const auto hole = Make_Loop({{fx, fy}, {fx, fy + 1.5 * h}, {fx + h, fy + 1.5 * h}});
    Calc_Front_Target(loop[0]);
    Control_Near_Nodes(loop[0]);
    Collect_Conflict_Nodes(loop[0]);
    Search_Optimal_Node();
    EXPECT_EQ(Front_Knopt(), hole[0]);
    double x, y;
    Front_Target(&x, &y);
    EXPECT_NEAR(x, fx, 1e-5);
    EXPECT_NEAR(y, fy, 1e-5);
    Free_Net();
}

TEST(AdvancingFront, FrontNodeBeyondPointThreeHIsNotUsed) {
    Empty_Front_In_Square();
    const double h = Get_Local_Size(Mesh().area->dmatrix, 2, 2);
    const auto loop =
        Make_Loop({{2, 2}, {2 + h, 2}, {2 + 2 * h, 2}, {2 + 3 * h, 2}, {2 + 3 * h, 2 + 4 * h}, {2, 2 + 4 * h}});
    const double fx = 2 + 0.5 * h, fy = 2 + (0.866 + 0.35) * h;
    Make_Loop({{fx, fy}, {fx, fy + 1.5 * h}, {fx + h, fy + 1.5 * h}});
    Calc_Front_Target(loop[0]);
    Control_Near_Nodes(loop[0]);
    Collect_Conflict_Nodes(loop[0]);
    Search_Optimal_Node();
    EXPECT_EQ(Front_Knopt(), nullptr);
    Free_Net();
}

TEST(AdvancingFront, SquareIsFilledCounterClockwiseWithItsArea) {
    ASSERT_TRUE(Mesh_Input(kSquare10, "square"));
    const MESH_FIGURES f = Figures();
    EXPECT_GT(f.elements, 20);
    EXPECT_EQ(f.not_positive, 0);
    EXPECT_NEAR(f.area, 100.0, 1e-6);  // 10 x 10
    EXPECT_GT(f.smallest_angle_deg, 20.0);
    Free_Net();
}

TEST(AdvancingFront, SquareWithRoundHoleHasItsNetArea) {
    ASSERT_TRUE(Mesh_Input(kSquareWithHole, "hole"));
    const MESH_FIGURES f = Figures();
    EXPECT_EQ(f.not_positive, 0);
    // 100 x 100 - pi x 20^2 = 8743.36; the hole is bounded by chords of the circle, which leave
    // out segments: with n >= 12 chords the polygon (n/2) r^2 sin(2 pi / n) is at most 4.5 %
    // smaller than the circle, so the meshed area lies between 8743.36 and 8743.36 + 56.5.
    const double circle = 10000.0 - std::numbers::pi * 400.0;
    EXPECT_GT(f.area, circle);
    EXPECT_LT(f.area, circle + 0.045 * std::numbers::pi * 400.0);
    // Exactly: the square minus the polygon of the hole's boundary nodes.
    double hole = 0.0;
    for (int i = 4; i < 6; ++i) {
        const LINE& line = Mesh().lines[i];
        for (int k = 0; k + 1 < line.fixnode_count; ++k) {
            const NODE* a = line.fixnode[k].node;
            const NODE* b = line.fixnode[k + 1].node;
            hole += 0.5 * (a->x * b->y - b->x * a->y);
        }
    }
    EXPECT_NEAR(f.area, 10000.0 - std::fabs(hole), 1e-6);
    Free_Net();
}

TEST(AdvancingFront, PolygonWithSlitHasItsArea) {
    // Pentagon (0,0) (20,0) (20,10) (10,16) (0,10); shoelace area: 200 + 2 x 0.5 x 10 x 6 = 260.
    // A slit runs from the boundary point 3 (20,10) to the inner point (10,8).
    const char* input =
        "POINTS 6\n1 0 0\n2 20 0\n3 20 10\n4 10 16\n5 0 10\n6 10 8\n"
        "LINES 6\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 5 0\n5 5 1 0\n6 3 6 0\n"
        "AREAS 1\n1 5 0 0 1 0\n1 2 3 4 5\n6\n";
    ASSERT_TRUE(Mesh_Input(input, "slit"));
    const MESH_FIGURES f = Figures();
    EXPECT_EQ(f.not_positive, 0);
    EXPECT_NEAR(f.area, 260.0, 1e-4);
    Free_Net();
}

TEST(AdvancingFront, InnerPointGetsItsRing) {
    const char* input =
        "POINTS 5\n1 0 0\n2 10 0\n3 10 10\n4 0 10\n5 5 5\n"
        "LINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n"
        "AREAS 1\n1 4 0 0 0 1\n1 2 3 4\n5\n";
    ASSERT_TRUE(Mesh_Input(input, "point"));
    const NODE* centre = Mesh().points[4].node;
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->patch_count, 6);
    EXPECT_EQ(Is_Interior_Node(centre), 1);
    EXPECT_DOUBLE_EQ(centre->x, 5.0);
    EXPECT_DOUBLE_EQ(centre->y, 5.0);
    EXPECT_EQ(Figures().not_positive, 0);
    EXPECT_NEAR(Figures().area, 100.0, 1e-6);
    Free_Net();
}

TEST(AdvancingFront, TwoAreasSharingALineMeetNodeForNode) {
    const char* input =
        "POINTS 6\n1 0 0\n2 10 0\n3 20 0\n4 20 10\n5 10 10\n6 0 10\n"
        "LINES 7\n1 1 2 0\n2 2 5 0\n3 5 6 0\n4 6 1 0\n5 2 3 0\n6 3 4 0\n7 4 5 0\n"
        "AREAS 2\n1 4 0 0 0 0\n1 2 3 4\n2 4 0 0 0 0\n5 6 7 2\n";
    ASSERT_TRUE(Mesh_Input(input, "two"));
    const MESH_FIGURES f = Figures();
    EXPECT_EQ(f.not_positive, 0);
    EXPECT_NEAR(f.area, 200.0, 1e-6);
    Free_Net();
}

TEST(AdvancingFront, EveryTriangleIsCounterClockwiseOnAGradedPlate) {
    // A strip with a small local size at one corner: the sizes grade across the plate.
    const char* input =
        "POINTS 4\n1 0 0\n2 60 0\n3 60 20\n4 0 20\n"
        "LINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n"
        "AREAS 1\n1 4 0 0 0 0\n1 2 3 4\n"
        "CLUSTER\n1 1 0.5\n";
    ASSERT_TRUE(Mesh_Input(input, "graded"));
    const MESH_FIGURES f = Figures();
    EXPECT_EQ(f.not_positive, 0);
    EXPECT_NEAR(f.area, 1200.0, 1e-6);
    Free_Net();
}

TEST(MeshCheck, NodeWithOneElementFailsTheCheck) {
    Empty_Front_In_Square();
    const auto loop = Make_Loop({{1, 1}, {3, 1}, {2, 2.5}});
    Make_Element(loop[0], loop[1], loop[2], Mesh().area);
    Free_Front();
    Check_Net();
    EXPECT_EQ(Mesh().error_flag, 1);
    Free_Net();
}

TEST(MeshCheck, ClosedFanPassesAndTurnedTriangleFails) {
    Empty_Front_In_Square();
    // Centre node with four triangles around it.
    const auto ring = Make_Loop({{4, 4}, {6, 4}, {6, 6}, {4, 6}});
    PLYNOD* centre = New_Front_Node(nullptr, nullptr, Mesh().area, 5, 5);
    for (int i = 0; i < 4; ++i) Make_Element(ring[i], ring[(i + 1) % 4], centre, Mesh().area);
    NODE* centre_node = centre->node;
    Free_Front();
    // The ring nodes stand for boundary nodes here: only the centre is free.
    for (NODE* n = Mesh().node_head; n; n = n->next)
        if (n != centre_node) n->line = &Mesh().lines[0];
    Check_Net();
    EXPECT_EQ(Mesh().error_flag, 0);
    // Pull the centre outside the ring: two triangles turn over.
    for (NODE* n = Mesh().node_head; n; n = n->next)
        if (!n->line) n->x = 8;
    Check_Net();
    EXPECT_EQ(Mesh().error_flag, 1);
    Free_Net();
}

TEST(MeshCheck, SmoothingKeepsBoundaryNodesAndSoundTriangles) {
    ASSERT_TRUE(Set_Up_Mesh(kSquareWithHole, "smooth"));
    Begin_Area_Front(&Mesh().areas[0]);
    ASSERT_EQ(Generate_Front(), 0);
    Free_Front();
    Check_Net();
    ASSERT_EQ(Mesh().error_flag, 0);
    std::vector<std::pair<const NODE*, std::pair<double, double>>> fixed;
    for (const NODE* n = Mesh().node_head; n; n = n->next)
        if (n->point || n->line) fixed.push_back({n, {n->x, n->y}});
    Smooth_Net();
    EXPECT_EQ(Mesh().error_flag, 0);
    for (const auto& [n, xy] : fixed) {
        EXPECT_EQ(n->x, xy.first);
        EXPECT_EQ(n->y, xy.second);
    }
    const MESH_FIGURES f = Figures();
    EXPECT_EQ(f.not_positive, 0);
    Check_Net();
    EXPECT_EQ(Mesh().error_flag, 0);
    Free_Net();
}

TEST(MakeNetRun, HoleOutsideThePlateFailsAllTriesAndLeavesNoFile) {
    // The "hole" lies beside the plate: its front runs away outwards and overruns the area.
    const char* input =
        "POINTS 8\n1 0 0\n2 10 0\n3 10 10\n4 0 10\n5 20 0\n6 22 0\n7 22 2\n8 20 2\n"
        "LINES 8\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n5 5 6 0\n6 6 7 0\n7 7 8 0\n8 8 5 0\n"
        "AREAS 1\n1 4 1 0 0 0\n1 2 3 4\n4 5 6 7 8\n";
    const auto dir = Scratch_Folder("fail");
    Write_File(dir / "plate.inp", input);
    const std::string path = (dir / "plate.inp").string();
    EXPECT_EQ(Make_Net(path.c_str(), 0), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "plate.net"));
}

// Awkward plates: each is meshed (or honestly refused) in bounded time, and a mesh that is
// made covers the plate's net area with counter-clockwise triangles only.
TEST(AdvancingFront, AwkwardPlatesAreMeshedSoundly) {
    struct CASE {
        const char* name;
        const char* input;
        double net_area;  // by hand; 0 when the boundary has arcs (checked against the polygon)
    };
    const CASE cases[] = {
        // Strip 100 x 1: 100.
        {"strip",
         "POINTS 4\n1 0 0\n2 100 0\n3 100 1\n4 0 1\nLINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n"
         "AREAS 1\n1 4 0 0 0 0\n1 2 3 4\n",
         100.0},
        // L shape 20 x 20 without the 10 x 10 corner: 400 - 100 = 300.
        {"lshape",
         "POINTS 6\n1 0 0\n2 20 0\n3 20 10\n4 10 10\n5 10 20\n6 0 20\n"
         "LINES 6\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 5 0\n5 5 6 0\n6 6 1 0\nAREAS 1\n1 6 0 0 0 0\n1 2 3 4 5 6\n",
         300.0},
        // Square 100 with a very small size at one corner: 10000.
        {"graded",
         "POINTS 4\n1 0 0\n2 100 0\n3 100 100\n4 0 100\nLINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n"
         "AREAS 1\n1 4 0 0 0 0\n1 2 3 4\nCLUSTER\n1 1 0.05\n",
         10000.0},
        // Square 40 with a square hole 2 x 2 close to the edge at (1, 1): 1600 - 4 = 1596.
        {"hole_near_edge",
         "POINTS 8\n1 0 0\n2 40 0\n3 40 40\n4 0 40\n5 1 1\n6 3 1\n7 3 3\n8 1 3\n"
         "LINES 8\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n5 5 6 0\n6 6 7 0\n7 7 8 0\n8 8 5 0\n"
         "AREAS 1\n1 4 1 0 0 0\n1 2 3 4\n4 5 6 7 8\n",
         1596.0},
        // Square 20 cut by a split line from the boundary to an inner point, and an inner point:
        // 400.
        {"split_and_point",
         "POINTS 7\n1 0 0\n2 20 0\n3 20 20\n4 0 20\n5 0 10\n6 12 10\n7 15 4\n"
         "LINES 6\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 5 0\n5 5 1 0\n6 5 6 0\n"
         "AREAS 1\n1 5 0 0 1 1\n1 2 3 4 5\n6\n7\nSPLITLINES 1\n6 2\n",
         400.0},
        // Triangle with a sharp 10 degree tip: base 10, height 10 / tan(5 deg) / 2... given as
        // points (0,0) (57.15,5) (0,10): area 0.5 x 10 x 57.15 = 285.75.
        {"sharp_tip",
         "POINTS 3\n1 0 0\n2 57.15 5\n3 0 10\nLINES 3\n1 1 2 0\n2 2 3 0\n3 3 1 0\nAREAS 1\n1 3 0 0 0 0\n1 2 3\n",
         285.75},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        if (!Mesh_Input(c.input, c.name)) {
            ADD_FAILURE() << "not meshed";
            Free_Net();
            continue;
        }
        const MESH_FIGURES f = Figures();
        EXPECT_EQ(f.not_positive, 0);
        EXPECT_NEAR(f.area, c.net_area, 1e-6 * c.net_area);
        Free_Net();
    }
}

// A plate 120 x 60 with two bolt holes d 22 (half circles of arc value 0.5) at (30, 30) and
// (90, 30): net area 7200 - 2 x pi x 11^2 = 6439.73. Its size set two ways: an area size of 1.5,
// and DENSITY 8 over a grid capped at MAXELE 12 (12 / 8 = 1.5). Both meshes cover the net area
// with sound triangles of the mesher's quality: no angle under 30 degrees and a mean radius
// ratio 2r/R of at least 0.98 (2r/R is 1 for an equilateral triangle, 0.828 for a right
// isosceles one, 0.732 for the 30-60-90 triangle).
TEST(MeshQuality, PlateWithTwoHolesKeepsItsAnglesAndShape) {
    const std::string plate =
        "POINTS 8\n1 0 0\n2 120 0\n3 120 60\n4 0 60\n5 19 30\n6 41 30\n7 79 30\n8 101 30\n"
        "LINES 8\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n5 5 6 0.5\n6 6 5 0.5\n7 7 8 0.5\n8 8 7 0.5\n"
        "AREAS 1\n1 4 2 0 0 0\n1 2 3 4\n2 5 6\n2 7 8\n";
    const double net_area = 7200.0 - 2.0 * std::numbers::pi * 11.0 * 11.0;
    struct CASE {
        const char* name;
        std::string input;
    };
    const CASE cases[] = {
        {"area_size", plate + "CLUSTER\n3 1 1.5\n"},
        {"density", "DENSITY\n8\nMAXELE\n12\n" + plate},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Mesh_Input(c.input, c.name));
        const MESH_FIGURES f = Figures();
        EXPECT_GT(f.elements, 1000);
        EXPECT_EQ(f.not_positive, 0);
        EXPECT_NEAR(f.area, net_area, 0.01 * net_area);  // the holes are polygons
        EXPECT_GE(f.smallest_angle_deg, 30.0);
        EXPECT_GE(f.mean_radius_ratio, 0.98);
        Free_Net();
    }
    Mesh().MAXELE = -1.0;
}

// The same input gives the same mesh file byte for byte on every run, whether its size comes
// from an area size or from DENSITY.
TEST(MeshQuality, SameInputGivesTheSameMeshFile) {
    const std::string plate =
        "POINTS 6\n1 0 0\n2 80 0\n3 80 40\n4 0 40\n5 29 20\n6 51 20\n"
        "LINES 6\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n5 5 6 0.5\n6 6 5 0.5\n"
        "AREAS 1\n1 4 1 0 0 0\n1 2 3 4\n2 5 6\n";
    const std::string inputs[] = {plate + "MAXELE\n-1\nCLUSTER\n3 1 1.5\n", "DENSITY\n8\nMAXELE\n12\n" + plate};
    int k = 0;
    for (const std::string& input : inputs) {
        SCOPED_TRACE(k);
        const auto dir = Scratch_Folder("twice" + std::to_string(k++));
        Write_File(dir / "plate.inp", input);
        const std::string path = (dir / "plate.inp").string();
        std::string meshes[2];
        for (std::string& mesh : meshes) {
            ASSERT_EQ(Make_Net(path.c_str(), 0), 1);
            std::ifstream in(dir / "plate.net", std::ios::binary);
            mesh.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            std::filesystem::remove(dir / "plate.net");
        }
        EXPECT_GT(meshes[0].size(), 10000u);
        EXPECT_TRUE(meshes[0] == meshes[1]);
    }
    Mesh().MAXELE = -1.0;
}
