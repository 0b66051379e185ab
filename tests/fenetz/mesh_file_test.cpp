// Tests of the mesh file, the split and duplicated lines and the 3-patch repair.
#include "fenetz/make_net.h"
#include "fenetz/mesh_advance.h"
#include "fenetz/mesh_check.h"
#include "fenetz/mesh_file.h"
#include "fenetz/mesh_front.h"
#include "fenetz/mesh_records.h"
#include "tests/fenetz/mesh_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace fenetz_test;

namespace {

struct NET_NODE {
    double x = 0, y = 0;
    int kind = -1;
    int ref = 0;
};

struct NET_ELEMENT {
    int node[3];
    int area;
};

struct NET {
    std::vector<NET_NODE> nodes;  // index = number - 1
    std::vector<NET_ELEMENT> elements;
};

// Reads a mesh file and checks its frame: counts equal the lines, numbers run 1..n.
NET Read_Net(const std::filesystem::path& file) {
    NET net;
    std::istringstream in(Read_File(file));
    std::string word;
    int n = -1;
    in >> word >> n;
    EXPECT_EQ(word, "NODES");
    std::string line;
    std::getline(in, line);
    for (int i = 0; i < n; ++i) {
        std::getline(in, line);
        std::istringstream row(line);
        int number = 0;
        NET_NODE node;
        row >> number >> node.x >> node.y >> node.kind >> node.ref;
        EXPECT_EQ(number, i + 1) << line;
        net.nodes.push_back(node);
    }
    std::getline(in, line);
    EXPECT_EQ(line, "");
    int m = -1;
    in >> word >> m;
    EXPECT_EQ(word, "ELEMENTS");
    for (int i = 0; i < m; ++i) {
        int number = 0;
        NET_ELEMENT e;
        in >> number >> e.node[0] >> e.node[1] >> e.node[2] >> e.area;
        EXPECT_EQ(number, i + 1);
        net.elements.push_back(e);
    }
    EXPECT_FALSE(in.fail());
    in >> word;
    EXPECT_TRUE(in.eof());
    return net;
}

std::filesystem::path Make_Net_Of(const std::string& input, const std::string& name) {
    const auto dir = Scratch_Folder(name);
    Write_File(dir / "plate.inp", input);
    EXPECT_EQ(Make_Net((dir / "plate.inp").string().c_str(), 0), 1);
    return dir / "plate.net";
}

// 10 x 10 square with points (0,5) and (10,5) on its sides and line 7 across between them.
std::string Square_With_Line(const std::string& extra) {
    return "POINTS 6\n1 0 0\n2 10 0\n3 10 5\n4 10 10\n5 0 10\n6 0 5\n"
           "LINES 7\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 5 0\n5 5 6 0\n6 6 1 0\n7 6 3 0\n"
           "AREAS 1\n1 6 0 0 1 0\n1 2 3 4 5 6\n7\n" +
           extra;
}

double Net_Area(const NET& net, const NET_ELEMENT& e) {
    const NET_NODE& a = net.nodes[e.node[0] - 1];
    const NET_NODE& b = net.nodes[e.node[1] - 1];
    const NET_NODE& c = net.nodes[e.node[2] - 1];
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

}  // namespace

TEST(MeshFile, NodeKindsAndElementLinesAreExact) {
    Free_Net();
    static POINT point{};
    point.number = 3;
    static LINE line{};
    line.number = 7;
    static AREA area{};
    area.number = 2;
    auto node = [](int number, double x, double y) {
        NODE* n = New_Node();
        n->number = number;
        n->x = x;
        n->y = y;
        return n;
    };
    NODE* n1 = node(1, 0, 0);
    n1->point = &point;
    n1->line = &line;  // a point node is kind 1 even on a line
    NODE* n2 = node(2, 1.5, 0);
    n2->line = &line;
    n2->line_parameter = 0.5;
    NODE* n3 = node(3, 0.25, 2);
    n3->area = &area;
    node(4, 0, 0)->split_source = n1;
    node(5, 1.5, 0)->duplicate_source = n2;
    node(6, -1, 3.125);
    ELEMENT* e = New_Element();
    e->number = 1;
    e->node[0] = n1;
    e->node[1] = n2;
    e->node[2] = n3;
    e->area = &area;
    const auto dir = Scratch_Folder("kinds");
    ASSERT_EQ(Write_Net((dir / "plate.inp").string().c_str()), 1);
    EXPECT_EQ(Read_File(dir / "plate.net"), Read_File(std::filesystem::path(KB_TEST_DATA_DIR) / "mesher/kinds.net"));
    Free_Mesh_Lists();
}

TEST(MeshFile, NameReplacesTheLastFourCharacters) {
    EXPECT_EQ(Net_File_Name("/a/b_FEM.inp"), "/a/b_FEM.net");
    EXPECT_EQ(Net_File_Name("ab"), "ab.net");
    EXPECT_EQ(Write_Net(""), 0);
    EXPECT_EQ(Write_Net("/nonexistent-folder/x.inp"), 0);
}

TEST(MeshFile, MeshedSquareIsAWellFormedFile) {
    const NET net = Read_Net(Make_Net_Of(kSquare10, "square"));
    ASSERT_GT(net.elements.size(), 10u);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(net.nodes[p].kind, 1);  // the point nodes come first
        EXPECT_EQ(net.nodes[p].ref, p + 1);
    }
    double area = 0.0;
    for (const NET_ELEMENT& e : net.elements) {
        EXPECT_GT(Net_Area(net, e), 0.0);  // counter-clockwise
        EXPECT_EQ(e.area, 1);
        area += Net_Area(net, e);
    }
    EXPECT_NEAR(area, 100.0, 1e-3);  // 10 x 10, coordinates written with six decimals
}

TEST(MeshFile, SplitLineCopiesTheLineNodesForTheLeftSide) {
    const NET net = Read_Net(Make_Net_Of(Square_With_Line("SPLITLINES 1\n7 1\n"), "split"));
    // Originals on line 7 (y = 5): points 6 and 3 and the line's inner fix nodes.
    std::vector<int> originals, copies;
    for (std::size_t i = 0; i < net.nodes.size(); ++i) {
        const NET_NODE& n = net.nodes[i];
        if (n.kind == 4) copies.push_back(static_cast<int>(i) + 1);
        if ((n.kind == 1 && (n.ref == 3 || n.ref == 6)) || (n.kind == 2 && n.ref == 7))
            originals.push_back(static_cast<int>(i) + 1);
    }
    ASSERT_GE(originals.size(), 3u);
    EXPECT_EQ(copies.size(), originals.size());  // both end points lie on the boundary
    for (int c : copies) {
        const NET_NODE& source = net.nodes[net.nodes[c - 1].ref - 1];
        EXPECT_EQ(source.x, net.nodes[c - 1].x);
        EXPECT_EQ(source.y, 5.0);
    }
    auto is = [](const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); };
    int above = 0, below = 0;
    for (const NET_ELEMENT& e : net.elements) {
        EXPECT_GT(Net_Area(net, e), 0.0);
        double cy = 0;
        for (int k : e.node) cy += net.nodes[k - 1].y / 3.0;
        for (int k : e.node) {
            if (cy > 5.0) {
                EXPECT_FALSE(is(originals, k)) << "element above the line keeps an original node";
                above += is(copies, k);
            } else {
                EXPECT_FALSE(is(copies, k)) << "element below the line got a copy";
                below += is(originals, k);
            }
        }
    }
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
}

TEST(MeshFile, DuplicatedLineGivesTwinsWithoutElements) {
    const NET net = Read_Net(Make_Net_Of(Square_With_Line("DUPLINES 1\n7\n"), "dup"));
    int line_nodes = 0, twins = 0;
    for (std::size_t i = 0; i < net.nodes.size(); ++i) {
        const NET_NODE& n = net.nodes[i];
        if ((n.kind == 1 && (n.ref == 3 || n.ref == 6)) || (n.kind == 2 && n.ref == 7)) ++line_nodes;
        if (n.kind == 5) {
            ++twins;
            const NET_NODE& source = net.nodes[n.ref - 1];
            EXPECT_EQ(source.x, n.x);
            EXPECT_EQ(source.y, n.y);
            for (const NET_ELEMENT& e : net.elements)
                for (int k : e.node) EXPECT_NE(k, static_cast<int>(i) + 1);
        }
    }
    EXPECT_GE(line_nodes, 3);
    EXPECT_EQ(twins, line_nodes);
    // The twins come last.
    EXPECT_EQ(net.nodes.back().kind, 5);
}

TEST(MeshFile, SplitLineEndingInsideTheAreaKeepsItsInnerEnd) {
    // Line 7 from the boundary point 6 (0,5) to the inner point 7 (5,5).
    const char* input =
        "POINTS 7\n1 0 0\n2 10 0\n3 10 5\n4 10 10\n5 0 10\n6 0 5\n7 5 5\n"
        "LINES 7\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 5 0\n5 5 6 0\n6 6 1 0\n7 6 7 0\n"
        "AREAS 1\n1 6 0 0 1 0\n1 2 3 4 5 6\n7\n"
        "SPLITLINES 1\n7 1\n";
    const NET net = Read_Net(Make_Net_Of(input, "splitinner"));
    int inner_end_copies = 0, copies = 0;
    for (const NET_NODE& n : net.nodes)
        if (n.kind == 4) {
            ++copies;
            if (n.x == 5.0 && n.y == 5.0) ++inner_end_copies;
        }
    EXPECT_GT(copies, 0);
    EXPECT_EQ(inner_end_copies, 0);
    for (const NET_ELEMENT& e : net.elements) EXPECT_GT(Net_Area(net, e), 0.0);
}

// The set-up mesh's first area with its front and lists emptied and node numbers from 1, for
// elements made by hand.
AREA* Empty_First_Area() {
    Begin_Area_Front(&Mesh().areas[0]);
    Free_Front();
    Free_Mesh_Lists();
    Mesh().next_node_number = 1;
    return Mesh().area;
}

// Every node but `free_node` on a line, so that the smoothing passes may move that one alone.
void Fix_All_Nodes_But(const NODE* free_node) {
    MESH_STATE& m = Mesh();
    for (NODE* n = m.node_head; n; n = n->next)
        if (n != free_node) n->line = &m.lines[0];
}

// The area's first element and its three nodes away from the elements under test: they hold
// the area's lists, which the steps that remove nodes and elements never take away.
void Make_First_Element_Elsewhere(AREA* area) {
    PLYNOD* d1 = New_Front_Node(nullptr, nullptr, area, 6, 6);
    PLYNOD* d2 = New_Front_Node(nullptr, nullptr, area, 8, 6);
    PLYNOD* d3 = New_Front_Node(nullptr, nullptr, area, 7, 8);
    Make_Element(d1, d2, d3, area);
}

TEST(MeshCheck, NodeWithThreeElementsDisappears) {
    ASSERT_TRUE(Set_Up_Mesh(kSquare10, "three"));
    AREA* area = Empty_First_Area();
    MESH_STATE& m = Mesh();
    auto front = [&](double x, double y) { return New_Front_Node(nullptr, nullptr, area, x, y); };
    // A first triangle elsewhere (the area's first element), then a triangle 1-2-3 with a free
    // centre node 7 and three elements around it.
    Make_First_Element_Elsewhere(area);
    PLYNOD* a = front(0, 0);
    PLYNOD* b = front(4, 0);
    PLYNOD* c = front(2, 3);
    PLYNOD* x = front(2, 1);
    Make_Element(x, a, b, area);
    Make_Element(x, b, c, area);
    Make_Element(x, c, a, area);
    NODE* centre = x->node;
    Free_Front();
    Fix_All_Nodes_But(centre);
    ASSERT_EQ(m.element_count, 4);
    Smooth_Net_by_Improve_3Patches();
    EXPECT_EQ(m.element_count, 2);
    EXPECT_EQ(m.node_count, 6);
    int number = 0;
    for (NODE* n = m.node_head; n; n = n->next) EXPECT_EQ(n->number, ++number);
    EXPECT_EQ(m.next_node_number, 7);
    const ELEMENT* outer = m.element_head->next;
    EXPECT_EQ(outer->node[0]->x, 0.0);  // (a, b, c) counter-clockwise
    EXPECT_EQ(outer->node[1]->x, 4.0);
    EXPECT_EQ(outer->node[2]->x, 2.0);
    Free_Net();
}

// A patch of the triangular lattice of side 1 about (0, 0): ring 1 the six nodes at distance 1
// in the directions 30, 90, ... 330 degrees, ring 2 the twelve at distance 2 in the same
// directions and at sqrt(3) between them, the 18 triangles between the rings (every three of
// these nodes at distance 1 from each other). The centre is split into u (-0.3, 0) and
// v (0.3, 0): (u, v, a), (v, u, b), (u, a, p1), (u, p1, p2), (u, p2, b), (v, q1, a), (v, q2, q1),
// (v, b, q2) with a (0, 1), b (0, -1), p1, p2 the left and q1, q2 the right nodes of ring 1.
// So u and v have five elements, a and b seven (their six of the lattice and one more), and
// by hand the squared differences from six are 1 + 1 + 1 + 1 = 4 before the collapse of u-v
// and 0 after it (u with 5 + 5 - 4 = 6 elements, a and b with six): the side goes, u stands at
// its midpoint (0, 0) with the lattice's six equilateral triangles about it, and v with the
// two elements on the side is gone. Nothing changes with u on a line, nor with a and b on one
// (beside the border the collapse is not made).
TEST(MeshCheck, SideBetweenTwoNodesWithFiveElementsCollapsesWhereTheCountsEvenOut) {
    enum class FIXED { none, u, apexes };
    for (const FIXED fixed : {FIXED::none, FIXED::u, FIXED::apexes}) {
        SCOPED_TRACE(static_cast<int>(fixed));
        ASSERT_TRUE(Set_Up_Mesh(kSquare10, "collapse"));
        AREA* area = Empty_First_Area();
        MESH_STATE& m = Mesh();
        auto front = [&](double x, double y) { return New_Front_Node(nullptr, nullptr, area, x, y); };
        Make_First_Element_Elsewhere(area);
        std::vector<PLYNOD*> ring;
        for (int k = 0; k < 6; ++k) {
            const double t = (30.0 + 60.0 * k) * std::numbers::pi / 180.0;
            ring.push_back(front(std::cos(t), std::sin(t)));
        }
        for (int k = 0; k < 6; ++k) {
            const double t = (30.0 + 60.0 * k) * std::numbers::pi / 180.0, w = t + std::numbers::pi / 6.0;
            ring.push_back(front(2.0 * std::cos(t), 2.0 * std::sin(t)));
            ring.push_back(front(std::sqrt(3.0) * std::cos(w), std::sqrt(3.0) * std::sin(w)));
        }
        auto at = [](const PLYNOD* p, const PLYNOD* q) {
            return std::hypot(p->node->x - q->node->x, p->node->y - q->node->y);
        };
        int lattice = 0;
        for (std::size_t i = 0; i < ring.size(); ++i)
            for (std::size_t j = i + 1; j < ring.size(); ++j)
                for (std::size_t k = j + 1; k < ring.size(); ++k) {
                    PLYNOD *p = ring[i], *q = ring[j], *r = ring[k];
                    if (std::fabs(at(p, q) - 1) > 1e-9 || std::fabs(at(q, r) - 1) > 1e-9 ||
                        std::fabs(at(p, r) - 1) > 1e-9)
                        continue;
                    const double turn = (q->node->x - p->node->x) * (r->node->y - p->node->y) -
                                        (r->node->x - p->node->x) * (q->node->y - p->node->y);
                    if (turn > 0) Make_Element(p, q, r, area);
                    else Make_Element(p, r, q, area);
                    ++lattice;
                }
        ASSERT_EQ(lattice, 18);
        // Ring 1 from 30 degrees on: q1 (30), a (90), p1 (150), p2 (210), b (270), q2 (330).
        PLYNOD *q1 = ring[0], *a = ring[1], *p1 = ring[2], *p2 = ring[3], *b = ring[4], *q2 = ring[5];
        PLYNOD* u = front(-0.3, 0);
        PLYNOD* v = front(0.3, 0);
        Make_Element(u, v, a, area);
        Make_Element(v, u, b, area);
        Make_Element(u, a, p1, area);
        Make_Element(u, p1, p2, area);
        Make_Element(u, p2, b, area);
        Make_Element(v, q1, a, area);
        Make_Element(v, q2, q1, area);
        Make_Element(v, b, q2, area);
        NODE* un = u->node;
        NODE* vn = v->node;
        NODE* an = a->node;
        NODE* bn = b->node;
        Free_Front();
        for (NODE* n = m.node_head; n; n = n->next) {
            const bool free_node =
                n == vn || (n == un && fixed != FIXED::u) || ((n == an || n == bn) && fixed != FIXED::apexes);
            if (!free_node) n->line = &m.lines[0];
        }
        ASSERT_EQ(an->patch_count, 7);
        ASSERT_EQ(un->patch_count, 5);
        ASSERT_EQ(m.element_count, 27);
        ASSERT_EQ(m.node_count, 23);
        EXPECT_EQ(Smooth_Net_by_Valence_Collapses(), fixed == FIXED::none ? 1 : 0);
        if (fixed != FIXED::none) {
            EXPECT_EQ(m.element_count, 27);
            EXPECT_EQ(m.node_count, 23);
            EXPECT_EQ(un->x, -0.3);
            EXPECT_EQ(vn->x, 0.3);
            Free_Net();
            continue;
        }
        EXPECT_EQ(m.element_count, 25);
        EXPECT_EQ(m.node_count, 22);
        EXPECT_EQ(un->x, 0.0);
        EXPECT_EQ(un->y, 0.0);
        EXPECT_EQ(un->patch_count, 6);
        EXPECT_EQ(an->patch_count, 6);
        EXPECT_EQ(bn->patch_count, 6);
        for (NODE* n = m.node_head; n; n = n->next) EXPECT_NE(n, vn);
        for (const ELEMENT* e = m.element_head; e; e = e->next) {
            const NODE* const* c = e->node;
            const double area2 = (c[1]->x - c[0]->x) * (c[2]->y - c[0]->y) - (c[2]->x - c[0]->x) * (c[1]->y - c[0]->y);
            EXPECT_GT(area2, 0.0);
        }
        for (int i = 0; i < un->patch_count; ++i)
            for (const NODE* n : un->patch[i]->node)
                if (n != un) {
                    EXPECT_NEAR(std::hypot(n->x, n->y), 1.0, 1e-12);
                }
        Check_Net();
        EXPECT_EQ(m.error_flag, 0);
        Free_Net();
    }
}

// A free node X at (1, 1) inside the square (0,0), (4,0), (4,4), (0,4) of fixed nodes, with the
// four elements (X, a, b), (X, b, c), (X, c, d), (X, d, a). By hand: areas 2, 6, 6, 2 (sum 16),
// centroids (5/3, 1/3), (3, 5/3), (5/3, 3), (1/3, 5/3); the area-weighted mean is
// x = (2 5/3 + 6 3 + 6 5/3 + 2 1/3) / 16 = 32 / 16 = 2 and likewise y = 2: the centre, where all
// four triangles are right isosceles ones (quality 4 / 32 = 0.125 against the worst 2 / 26 before),
// so the move stands, further passes keep it there and the fixed corners never move. Without a
// pass nothing moves.
TEST(MeshCheck, CentroidSmoothingMovesAFreeNodeToTheAreaWeightedCentroid) {
    struct Case {
        int passes;
        double x, y;
    };
    for (const Case c : {Case{0, 1, 1}, Case{1, 2, 2}, Case{3, 2, 2}}) {
        SCOPED_TRACE(c.passes);
        ASSERT_TRUE(Set_Up_Mesh(kSquare10, "centroids"));
        AREA* area = Empty_First_Area();
        MESH_STATE& m = Mesh();
        auto front = [&](double x, double y) { return New_Front_Node(nullptr, nullptr, area, x, y); };
        PLYNOD* a = front(0, 0);
        PLYNOD* b = front(4, 0);
        PLYNOD* cc = front(4, 4);
        PLYNOD* d = front(0, 4);
        PLYNOD* x = front(1, 1);
        Make_Element(x, a, b, area);
        Make_Element(x, b, cc, area);
        Make_Element(x, cc, d, area);
        Make_Element(x, d, a, area);
        NODE* centre = x->node;
        Free_Front();
        Fix_All_Nodes_But(centre);
        Smooth_Net_by_Centroids(c.passes);
        EXPECT_NEAR(centre->x, c.x, 1e-6);
        EXPECT_NEAR(centre->y, c.y, 1e-6);
        const double corners[4][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
        int k = 0;
        for (NODE* n = m.node_head; n; n = n->next) {
            if (n == centre) continue;
            ASSERT_LT(k, 4);
            EXPECT_EQ(n->x, corners[k][0]) << k;
            EXPECT_EQ(n->y, corners[k][1]) << k;
            ++k;
        }
        Free_Net();
    }
}

TEST(MeshFile, NumbersAreWrittenAsPrintfWritesThem) {
    Free_Net();
    const double values[] = {0.0,  -0.0,      0.0000005,  0.0000015,  -0.0000004, 2.5e-7, 1.0 / 3.0, -123456.7890125,
                             1e15, 0.1 + 0.2, 99.9999995, -99.9999995};
    std::string expected = "NODES " + std::to_string(std::size(values)) + "\n";
    int number = 0;
    for (double v : values) {
        NODE* n = New_Node();
        n->number = ++number;
        n->x = v;
        n->y = -v;
        char line[256];
        std::snprintf(line, sizeof line, "%d %f %f  0 0\n", number, v, -v);
        expected += line;
    }
    expected += "\nELEMENTS 0\n";
    const auto dir = Scratch_Folder("printf");
    ASSERT_EQ(Write_Net((dir / "p.inp").string().c_str()), 1);
    EXPECT_EQ(Read_File(dir / "p.net"), expected);
    Free_Mesh_Lists();
}
