// Mesh records and the set-up of the advancing front: start loops, merged loops, node rings.
#include "fenetz/mesh_front.h"

#include "fenetz/make_net.h"
#include "fenetz/mesh_density.h"
#include "fenetz/mesh_records.h"
#include "tests/fenetz/mesh_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

using namespace fenetz_test;

namespace {

std::vector<PLYNOD*> Loop_Nodes(PLYNOD* start) {
    std::vector<PLYNOD*> out;
    PLYNOD* p = start;
    do {
        out.push_back(p);
        p = p->ply_next;
    } while (p && p != start && out.size() < 10000);
    return out;
}

// The loop through the front node standing for the mesh node `number` (a point's node).
PLYNOD* Loop_With_Number(int number) {
    for (PLYNOD* p : Front_Loops())
        for (PLYNOD* q : Loop_Nodes(p))
            if (q->number == number) return p;
    return nullptr;
}

}  // namespace

TEST(MeshFront, SquareGivesOneCounterClockwiseLoop) {
    ASSERT_TRUE(Set_Up_Mesh(kSquare10));
    MESH_STATE& m = Mesh();
    Begin_Area_Front(&m.areas[0]);
    const std::vector<PLYNOD*> loops = Front_Loops();
    ASSERT_EQ(loops.size(), 1u);
    const std::vector<PLYNOD*> nodes = Loop_Nodes(loops[0]);
    // Four sides of ten fix nodes, each contributing entries 0..8.
    ASSERT_EQ(nodes.size(), 36u);
    EXPECT_NEAR(Twice_Front_Loop_Area(loops[0]), 200.0, 1e-9);
    EXPECT_EQ(Front_Loop_Length(loops[0]), 36);
    // Every mesh node of the boundary stands in the loop once, at its own position.
    std::set<int> numbers;
    for (PLYNOD* p : nodes) {
        numbers.insert(p->number);
        ASSERT_NE(p->node, nullptr);
        EXPECT_EQ(p->node->number, p->number);
        EXPECT_DOUBLE_EQ(p->node->x, p->x);
        EXPECT_DOUBLE_EQ(p->node->y, p->y);
        EXPECT_EQ(p->ply_next->ply_prev, p);
    }
    EXPECT_EQ(numbers.size(), 36u);
    // The loop starts at point 1 (line 1, entry 0) and goes along y = 0 first.
    EXPECT_EQ(nodes[0]->point, &m.points[0]);
    EXPECT_EQ(nodes[0]->line, &m.lines[0]);
    EXPECT_NEAR(nodes[1]->x, 10.0 / 9.0, 1e-9);
    EXPECT_DOUBLE_EQ(nodes[1]->y, 0.0);
    EXPECT_EQ(nodes[1]->point, nullptr);
    // Line 2's entry 0 is point 2's node, carrying that point.
    EXPECT_EQ(nodes[9]->number, m.points[1].node_number);
    EXPECT_EQ(nodes[9]->point, &m.points[1]);
    EXPECT_EQ(nodes[9]->line, &m.lines[1]);
    Free_Net();
}

// A straight outer line with fix nodes 0..4 gives front nodes for entries 0..3; the next line
// begins with its own entry 0, the same point's node.
TEST(MeshFront, LineContributesAllButItsLastEntry) {
    // Rectangle 10 x 30: diagonal 31.62, start value 4.743, size 2.372 with DENSITY 2; the short
    // side: 0, 2.37, 4.74, 7.11, 9.49 (11.86 overshoots more): five fix nodes.
    ASSERT_TRUE(
        Set_Up_Mesh("POINTS 4\n1 0 0\n2 10 0\n3 10 30\n4 0 30\n"
                    "LINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n"
                    "AREAS 1\n1 4 0 0 0 0\n1 2 3 4\n"));
    MESH_STATE& m = Mesh();
    ASSERT_EQ(m.lines[0].fixnode_count, 5);
    Begin_Area_Front(&m.areas[0]);
    const std::vector<PLYNOD*> nodes = Loop_Nodes(Front_Loops().at(0));
    ASSERT_GT(nodes.size(), 5u);
    for (int e = 0; e < 4; ++e) EXPECT_EQ(nodes[e]->number, m.lines[0].fixnode[e].node_number);
    EXPECT_EQ(nodes[4]->number, m.lines[1].fixnode[0].node_number);
    EXPECT_EQ(nodes[4]->number, m.lines[0].fixnode[4].node_number);
    EXPECT_EQ(nodes[4]->node, m.points[1].node);
    EXPECT_EQ(nodes[4]->point, &m.points[1]);
    Free_Net();
}

// A clockwise outer boundary walks its lines backwards: the front still runs counter-clockwise.
TEST(MeshFront, ReversedLinesAreWalkedBackwards) {
    ASSERT_TRUE(
        Set_Up_Mesh("POINTS 4\n1 0 0\n2 10 0\n3 10 10\n4 0 10\n"
                    "LINES 4\n1 1 4 0\n2 4 3 0\n3 3 2 0\n4 2 1 0\n"
                    "AREAS 1\n1 4 0 0 0 0\n1 2 3 4\n"));
    Begin_Area_Front(&Mesh().areas[0]);
    const std::vector<PLYNOD*> loops = Front_Loops();
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_NEAR(Twice_Front_Loop_Area(loops[0]), 200.0, 1e-9);
    Free_Net();
}

// A hole runs clockwise: the area lies left of both loops, and both loops stay apart.
TEST(MeshFront, HoleGivesAClockwiseLoop) {
    ASSERT_TRUE(
        Set_Up_Mesh("POINTS 8\n1 0 0\n2 10 0\n3 10 10\n4 0 10\n5 4 4\n6 6 4\n7 6 6\n8 4 6\n"
                    "LINES 8\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n5 5 6 0\n6 6 7 0\n7 7 8 0\n8 8 5 0\n"
                    "AREAS 1\n1 4 1 0 0 0\n1 2 3 4\n4 5 6 7 8\n"));
    MESH_STATE& m = Mesh();
    EXPECT_DOUBLE_EQ(m.areas[0].net_area, 96.0);
    Begin_Area_Front(&m.areas[0]);
    PLYNOD* outer = Loop_With_Number(m.points[0].node_number);
    PLYNOD* hole = Loop_With_Number(m.points[4].node_number);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(hole, nullptr);
    EXPECT_NE(outer, hole);
    EXPECT_NEAR(Twice_Front_Loop_Area(outer), 200.0, 1e-9);
    EXPECT_NEAR(Twice_Front_Loop_Area(hole), -8.0, 1e-9);
    Free_Net();
}

// An inner line with 3 fix nodes inside the area: a slit loop start, middle, end, middle.
TEST(MeshFront, InnerLineGivesASlitLoop) {
    ASSERT_TRUE(
        Set_Up_Mesh("POINTS 6\n1 0 0\n2 10 0\n3 10 10\n4 0 10\n5 3 5\n6 7 5\n"
                    "LINES 5\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n5 5 6 0\n"
                    "AREAS 1\n1 4 0 0 1 0\n1 2 3 4\n5\n"));
    MESH_STATE& m = Mesh();
    // Divide the inner line (length 4) anew with a constant size 2: nodes at 0, 2, 4.
    LINE& inner = m.lines[4];
    for (int k = 0; k < 20; ++k) inner.size_vector->vector[k] = 2.0f;
    ASSERT_EQ(Make_Line_Fixnodes(&inner), 1);
    ASSERT_EQ(inner.fixnode_count, 3);
    Begin_Area_Front(&m.areas[0]);
    PLYNOD* slit = Loop_With_Number(m.points[4].node_number);
    ASSERT_NE(slit, nullptr);
    const std::vector<PLYNOD*> nodes = Loop_Nodes(slit);
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0]->number, m.points[4].node_number);
    EXPECT_EQ(nodes[0]->point, &m.points[4]);
    EXPECT_EQ(nodes[1]->number, inner.fixnode[1].node_number);
    EXPECT_EQ(nodes[2]->number, m.points[5].node_number);
    EXPECT_EQ(nodes[2]->point, &m.points[5]);
    EXPECT_EQ(nodes[3]->number, inner.fixnode[1].node_number);
    EXPECT_NE(nodes[1], nodes[3]);
    EXPECT_EQ(nodes[1]->node, nodes[3]->node) << "both copies stand for one mesh node";
    EXPECT_DOUBLE_EQ(nodes[1]->x, 5.0);
    EXPECT_NEAR(Twice_Front_Loop_Area(slit), 0.0, 1e-12);
    EXPECT_EQ(Front_Loops().size(), 2u);
    Free_Net();
}

// Without the new division: an inner line of n fix nodes gives the slit 0..n-2, then n-1..1.
TEST(MeshFront, SlitLoopOfAnyLength) {
    ASSERT_TRUE(
        Set_Up_Mesh("POINTS 6\n1 0 0\n2 10 0\n3 10 10\n4 0 10\n5 3 5\n6 7 5\n"
                    "LINES 5\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n5 5 6 0\n"
                    "AREAS 1\n1 4 0 0 1 0\n1 2 3 4\n5\n"));
    MESH_STATE& m = Mesh();
    const LINE& inner = m.lines[4];
    const int n = inner.fixnode_count;
    ASSERT_GE(n, 3);
    Begin_Area_Front(&m.areas[0]);
    const std::vector<PLYNOD*> nodes = Loop_Nodes(Loop_With_Number(m.points[4].node_number));
    ASSERT_EQ(static_cast<int>(nodes.size()), 2 * (n - 1));
    for (int i = 0; i < n - 1; ++i) EXPECT_EQ(nodes[i]->number, inner.fixnode[i].node_number);
    for (int i = 0; i < n - 1; ++i) EXPECT_EQ(nodes[n - 1 + i]->number, inner.fixnode[n - 1 - i].node_number);
    Free_Net();
}

// An inner line from (5, 0) to (5, 10), both ends on the outer boundary: it joins the outer
// loop at one end and splits it at the other into two loops of area 50 each.
TEST(MeshFront, InnerLineAcrossTheAreaSplitsTheFront) {
    ASSERT_TRUE(
        Set_Up_Mesh("POINTS 6\n1 0 0\n2 5 0\n3 10 0\n4 10 10\n5 5 10\n6 0 10\n"
                    "LINES 7\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 5 0\n5 5 6 0\n6 6 1 0\n7 2 5 0\n"
                    "AREAS 1\n1 6 0 0 1 0\n1 2 3 4 5 6\n7\n"));
    MESH_STATE& m = Mesh();
    Begin_Area_Front(&m.areas[0]);
    const std::vector<PLYNOD*> loops = Front_Loops();
    ASSERT_EQ(loops.size(), 2u);
    for (PLYNOD* loop : loops) {
        EXPECT_NEAR(Twice_Front_Loop_Area(loop), 100.0, 1e-9);
        for (PLYNOD* p : Loop_Nodes(loop)) EXPECT_EQ(p->ply_next->ply_prev, p);
    }
    // Every inner fix node of line 7 stands in both loops.
    const LINE& inner = m.lines[6];
    ASSERT_GE(inner.fixnode_count, 3);
    for (PLYNOD* loop : loops) {
        std::set<int> numbers;
        for (PLYNOD* p : Loop_Nodes(loop)) numbers.insert(p->number);
        for (int i = 0; i < inner.fixnode_count; ++i) EXPECT_TRUE(numbers.count(inner.fixnode[i].node_number)) << i;
    }
    Free_Net();
}

// An inner point with local size 1 (grid capped at 2 with DENSITY 2): six ring nodes at
// distance 1 at 0, -60, ..., -300 degrees, six counter-clockwise triangles of area
// sqrt(3) / 4 each around the point.
TEST(MeshFront, InnerPointGetsARingOfSixTriangles) {
    ASSERT_TRUE(
        Set_Up_Mesh("MAXELE\n2\n"
                    "POINTS 5\n1 0 0\n2 10 0\n3 10 10\n4 0 10\n5 5 5\n"
                    "LINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n"
                    "AREAS 1\n1 4 0 0 0 1\n1 2 3 4\n5\n"));
    MESH_STATE& m = Mesh();
    const int nodes_before = m.node_count;
    Begin_Area_Front(&m.areas[0]);
    EXPECT_EQ(m.node_count, nodes_before + 6);
    ASSERT_EQ(m.element_count, 6);
    const NODE* centre = m.points[4].node;
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->patch_count, 6);
    int k = 0;
    for (const ELEMENT* e = m.element_head; e; e = e->next, ++k) {
        EXPECT_EQ(e->node[2], centre);
        const double area2 = (e->node[1]->x - e->node[0]->x) * (e->node[2]->y - e->node[0]->y) -
                             (e->node[2]->x - e->node[0]->x) * (e->node[1]->y - e->node[0]->y);
        EXPECT_NEAR(area2 / 2.0, std::sqrt(3.0) / 4.0, 1e-8) << k;
        EXPECT_EQ(e->area, &m.areas[0]);
    }
    EXPECT_EQ(m.areas[0].first_element, m.element_head);
    EXPECT_NEAR(m.triangle_area_sum, 6.0 * std::sqrt(3.0) / 4.0, 1e-8);
    // The ring: the nodes made last, clockwise from angle 0.
    std::vector<const NODE*> ring;
    for (const NODE* n = m.node_head; n; n = n->next)
        if (n->area == &m.areas[0]) ring.push_back(n);
    ASSERT_EQ(ring.size(), 6u);
    EXPECT_EQ(m.areas[0].first_node, ring[0]);
    for (int i = 0; i < 6; ++i) {
        const double t = i * std::numbers::pi / 3.0;
        EXPECT_NEAR(ring[i]->x, 5.0 + std::cos(t), 1e-8) << i;
        EXPECT_NEAR(ring[i]->y, 5.0 - std::sin(t), 1e-8) << i;
        EXPECT_EQ(ring[i]->patch_count, 2);
    }
    // The ring is a clockwise front loop; the centre is on no loop.
    PLYNOD* loop = Loop_With_Number(ring[0]->number);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(Front_Loop_Length(loop), 6);
    EXPECT_NEAR(Twice_Front_Loop_Area(loop), -2.0 * 6.0 * std::sqrt(3.0) / 4.0, 1e-8);
    for (PLYNOD* p = m.plynod_head; p; p = p->next)
        if (p->number == centre->number) {
            EXPECT_EQ(p->ply_next, nullptr);
        }
    EXPECT_EQ(Front_Loops().size(), 2u);
    Mesh().MAXELE = -1.0;
    Free_Net();
}

TEST(MeshFront, PatchGrowsByFour) {
    Free_Net();
    NODE* n = New_Node();
    EXPECT_EQ(n->patch_capacity, 8);
    ELEMENT* e[9];
    for (int i = 0; i < 9; ++i) {
        e[i] = New_Element();
        e[i]->number = i + 1;
        Add_Element_to_NodePatch(n, e[i]);
        EXPECT_EQ(n->patch_capacity, i < 8 ? 8 : 12);
    }
    EXPECT_EQ(n->patch_count, 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(n->patch[i], e[i]);
    Erase_Element_from_NodePatch(n, e[3]);
    ASSERT_EQ(n->patch_count, 8);
    const int order[] = {1, 2, 3, 5, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(n->patch[i]->number, order[i]);
    testing::internal::CaptureStdout();
    Erase_Element_from_NodePatch(n, e[3]);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Erase_Element_from_NodePatch: [4] No Element\n...  1 2 3 5 6 7 8 9\n");
    EXPECT_EQ(n->patch_count, 8);
    Free_Net();
}

TEST(MeshFront, NodeListKeepsItsLinks) {
    Free_Net();
    NODE* a = New_Node();
    NODE* b = New_Node();
    NODE* c = New_Node();
    MESH_STATE& m = Mesh();
    EXPECT_EQ(m.node_count, 3);
    Delete_Node(b);
    EXPECT_EQ(m.node_count, 2);
    EXPECT_EQ(a->next, c);
    EXPECT_EQ(c->prev, a);
    Delete_Node(c);
    EXPECT_EQ(m.node_tail, a);
    Delete_Node(a);
    EXPECT_EQ(m.node_head, nullptr);
    EXPECT_EQ(m.node_count, 0);
}

TEST(MeshFront, AllocationsAreGivenBack) {
    Free_Net();
    const long long before = Mesh().memory_total;
    ASSERT_TRUE(
        Set_Up_Mesh("POINTS 5\n1 0 0\n2 10 0\n3 10 10\n4 0 10\n5 5 5\n"
                    "LINES 4\n1 1 2 0.2\n2 2 3 0\n3 3 4 0\n4 4 1 0\n"
                    "AREAS 1\n1 4 0 0 0 1\n1 2 3 4\n5\nSPLITLINES 1\n2 1\nDUPLINES 1\n3\n"));
    Begin_Area_Front(&Mesh().areas[0]);
    EXPECT_GT(Mesh().memory_total, before);
    Free_Net();
    EXPECT_EQ(Mesh().memory_total, before);
}

// A hole that touches the outer boundary at point 2 (5, 0): the two loops are joined there into
// one loop that passes the point twice, of area 100 - 3.
TEST(MeshFront, HoleTouchingTheBoundaryIsJoined) {
    ASSERT_TRUE(
        Set_Up_Mesh("POINTS 7\n1 0 0\n2 5 0\n3 10 0\n4 10 10\n5 0 10\n6 6 3\n7 4 3\n"
                    "LINES 8\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 5 0\n5 5 1 0\n6 2 6 0\n7 6 7 0\n8 7 2 0\n"
                    "AREAS 1\n1 5 1 0 0 0\n1 2 3 4 5\n3 6 7 8\n"));
    MESH_STATE& m = Mesh();
    EXPECT_DOUBLE_EQ(m.areas[0].net_area, 97.0);
    Begin_Area_Front(&m.areas[0]);
    const std::vector<PLYNOD*> loops = Front_Loops();
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_NEAR(Twice_Front_Loop_Area(loops[0]), 194.0, 1e-9);
    int visits = 0;
    for (PLYNOD* p : Loop_Nodes(loops[0])) {
        EXPECT_EQ(p->ply_next->ply_prev, p);
        if (p->number == m.points[1].node_number) ++visits;
    }
    EXPECT_EQ(visits, 2);
    Free_Net();
}

TEST(MeshFront, PrintOfALoop) {
    ASSERT_TRUE(Set_Up_Mesh(
        "POINTS 3\n1 0 0\n2 1 0\n3 0 1\nLINES 3\n1 1 2 0\n2 2 3 0\n3 3 1 0\nAREAS 1\n1 3 0 0 0 0\n1 2 3\n"));
    Begin_Area_Front(&Mesh().areas[0]);
    PLYNOD* loop = Front_Loops().at(0);
    testing::internal::CaptureStdout();
    Print_Front_Loop(loop);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Start\n1\n - ", 0), 0u) << out;
    EXPECT_NE(out.find("fettig\n"), std::string::npos);
    Free_Net();
}
