// Outline triangulation of the thin-walled model: node and triangle counts of plain, filleted
// and arc walls counted by hand, covered area, refinement, kind-1 lines, node stresses of an
// I section against N/A + M z/I_y, extremes over the section and over one line, and the gate
// of the extended path.
#include "vemoextr/dwqbtri.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_tables.h"
#include "vemoextr/dwqb_values.h"
#include "vemoextr/profil_manager.h"
#include "tests/vemoextr/welded_i_test_model.h"
#include "printlist/uboliplot.h"

#include <cstdio>
#include <string>

namespace {

// Keeps the extended switch on for a test and restores it afterwards.
struct Extended {
    int saved = Get_DWQB_Extended_Switch();
    Extended() {
        Set_DWQB_Extended_Switch(1);
        Clear_DWQB_Model();
    }
    ~Extended() {
        Clear_DWQB_Model();
        Set_DWQB_Extended_Switch(saved);
    }
};

// The default references of the plastic-limit-state print: centroid, principal axes, shear
// centre.
DWQB_OUTLINE_TRIANGULATION* Make_Default(const DWQB_TRIANGULATION_OPTIONS* opt = nullptr) {
    return Make_DWQB_OUTLINE_TRIANGULATION(1, 0.0, 0.0, 1, 0.0, 2, 0.0, 0.0, opt);
}

double Triangle_Area(const DWQB_OUTLINE_TRIANGULATION* t, int k) {
    const DWQB_TRIANGULATION_NODE& a = t->nodes[t->triangles[k].node[0]];
    const DWQB_TRIANGULATION_NODE& b = t->nodes[t->triangles[k].node[1]];
    const DWQB_TRIANGULATION_NODE& c = t->nodes[t->triangles[k].node[2]];
    return 0.5 * ((b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z));
}

double Total_Abs_Area(const DWQB_OUTLINE_TRIANGULATION* t) {
    double sum = 0.0;
    for (int k = 0; k < t->triangle_count; ++k) sum += std::fabs(Triangle_Area(t, k));
    return sum;
}

// One straight wall of length 10 and thickness 1 along y, free at both ends.
void Build_Plate() {
    Add_DWQB_Node(1, 0.0, 0.0);
    Add_DWQB_Node(2, 10.0, 0.0);
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
}

TEST(OutlineTriangulation, PlainWallHasTenStepsOfFourTriangles) {
    Extended on;
    Build_Plate();
    ASSERT_EQ(Calc_DWQB_Querschnitt(), 0);
    DWQB_OUTLINE_TRIANGULATION* t = Make_Default();
    ASSERT_NE(t, nullptr);
    // No fillets: corners 1, 3, 6, 8 are points, so only the middle region is covered.
    // Nodes: 3 on each end face (corner, node point, corner) + 9 inner steps x 3 (side, centre,
    // side) = 6 + 27 = 33. Triangles: 10 steps x 4 = 40.
    EXPECT_EQ(t->node_count, 33);
    EXPECT_EQ(t->triangle_count, 40);
    // They cover the wall exactly once: area 10 x 1, no triangle turned over.
    EXPECT_NEAR(Total_Abs_Area(t), 10.0, 1e-9);
    double signed_sum = 0.0;
    for (int k = 0; k < t->triangle_count; ++k) signed_sum += Triangle_Area(t, k);
    EXPECT_NEAR(std::fabs(signed_sum), 10.0, 1e-9);
    for (int i = 0; i < t->node_count; ++i) {
        const DWQB_TRIANGULATION_NODE& n = t->nodes[i];
        EXPECT_EQ(n.index, i);
        EXPECT_EQ(n.line_row, 0);
        EXPECT_EQ(n.line_number, 1);
        EXPECT_GE(n.y, -1e-12);
        EXPECT_LE(n.y, 10.0 + 1e-12);
        EXPECT_LE(std::fabs(n.z), 0.5 + 1e-12);
        // Nodes lie on the faces or the centre line: a is -1, 0 or +1.
        EXPECT_NEAR(std::fabs(n.a) * (1.0 - std::fabs(n.a)), 0.0, 1e-9) << i;
    }
    for (int k = 0; k < t->triangle_count; ++k) {
        EXPECT_EQ(t->triangles[k].index, k);
        EXPECT_EQ(t->triangles[k].line_number, 1);
        for (int c = 0; c < 3; ++c) {
            EXPECT_GE(t->triangles[k].node[c], 0);
            EXPECT_LT(t->triangles[k].node[c], t->node_count);
        }
    }
    // First node: the corner of side a = -1 at the start (segment 0's end), then the start node.
    EXPECT_NEAR(t->nodes[0].y, 0.0, 1e-12);
    EXPECT_NEAR(t->nodes[0].z, -0.5, 1e-12);
    EXPECT_NEAR(t->nodes[1].z, 0.0, 1e-12);
    EXPECT_NEAR(t->nodes[1].s, -1.0, 1e-12);
    EXPECT_NEAR(t->nodes[2].z, 0.5, 1e-12);
    int key = 1;
    EXPECT_EQ(Match_Triangulation_Line(&t->nodes[3], &key), 1);
    EXPECT_EQ(Match_Triangulation_Line(&t->triangles[3], &key), 1);
    key = 0;
    EXPECT_EQ(Match_Triangulation_Row(&t->triangles[0], &key), 1);
    EXPECT_EQ(Match_Triangulation_Line(&t->nodes[3], &key), 0);
    EXPECT_EQ(Match_Triangulation_Line(nullptr, &key), 0);
    Free_DWQB_OUTLINE_TRIANGULATION(t);
    Free_DWQB_OUTLINE_TRIANGULATION(nullptr);
}

TEST(OutlineTriangulation, RefinementAndStepOptions) {
    Extended on;
    Build_Plate();
    ASSERT_EQ(Calc_DWQB_Querschnitt(), 0);
    struct Case {
        int long_steps, refinement, nodes, triangles;
    };
    // Level 2: each of the 40 triangles becomes 4 with 6 new nodes: 33 + 240, 160.
    // Level 3: 9 triangles with 10 new nodes each: 33 + 400, 360.
    // 4 steps: 6 + 3 x 3 = 15 nodes, 16 triangles; 0 steps still takes one step of a straight side.
    const Case cases[] = {{10, 2, 273, 160}, {10, 3, 433, 360}, {4, 1, 15, 16}, {0, 1, 6, 4}};
    for (const Case& c : cases) {
        DWQB_TRIANGULATION_OPTIONS opt;
        opt.long_steps = c.long_steps;
        opt.refinement = c.refinement;
        DWQB_OUTLINE_TRIANGULATION* t = Make_Default(&opt);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->node_count, c.nodes) << c.long_steps << " " << c.refinement;
        EXPECT_EQ(t->triangle_count, c.triangles) << c.long_steps << " " << c.refinement;
        EXPECT_NEAR(Total_Abs_Area(t), 10.0, 1e-9);
        EXPECT_LE(t->node_count, t->node_capacity);
        EXPECT_EQ(t->node_capacity % 20, 0);
        EXPECT_EQ(t->triangle_capacity % 20, 0);
        Free_DWQB_OUTLINE_TRIANGULATION(t);
    }
}

TEST(OutlineTriangulation, ArcWallTakesItsStepsFromTheArc) {
    // Arc of chord 10 with half opening angle phi: sagitta = chord/2 tan(phi/2); the line gets
    // n_sub = 2 trunc(phi / (2 sqrt(0.006))). phi = 2.4 gives 30 pieces (steps min(20, 30) = 20),
    // phi = 0.7 gives 8 (the 10 requested steps stay).
    struct Case {
        double phi;
        int n_sub, steps;
    };
    for (const Case& c : {Case{2.4, 30, 20}, Case{0.7, 8, 10}}) {
        Extended on;
        Add_DWQB_Node(1, 0.0, 0.0);
        Add_DWQB_Node(2, 10.0, 0.0);
        DWQB_LINE_PROPS p{1.0, 1.0, 5.0 * std::tan(0.5 * c.phi), 0, 0, 0, 0, 0, 0};
        Add_DWQB_Line(1, DWQB_LINE_WALL, 1, 2, &p);
        ASSERT_EQ(Calc_DWQB_Querschnitt(), 0);
        ASSERT_EQ(Find_DWQB_Line(1)->outline.n_sub, c.n_sub);
        DWQB_OUTLINE_TRIANGULATION* t = Make_Default();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->triangle_count, 4 * c.steps);
        EXPECT_EQ(t->node_count, 6 + 3 * (c.steps - 1));
        Free_DWQB_OUTLINE_TRIANGULATION(t);
    }
}

TEST(OutlineTriangulation, FilletCornerRegionsOfAnAngle) {
    Extended on;
    // L of two legs (length 10, t = 1) meeting at node 2, with an inner fillet r = 1: the
    // inner face of line 1 is its side a = +1 (end, rad_end_l), that of line 2 its side a = +1
    // (start, rad_start_l).
    Add_DWQB_Node(1, 0.0, 10.0);
    Add_DWQB_Node(2, 0.0, 0.0);
    Add_DWQB_Node(3, 10.0, 0.0);
    DWQB_LINE_PROPS p1{1.0, 1.0, 0, 0, 0, 0, 0, 1.0, 0};
    DWQB_LINE_PROPS p2{1.0, 1.0, 0, 0, 0, 1.0, 0, 0, 0};
    Add_DWQB_Line(1, DWQB_LINE_WALL, 1, 2, &p1);
    Add_DWQB_Line(2, DWQB_LINE_WALL, 2, 3, &p2);
    ASSERT_EQ(Calc_DWQB_Querschnitt(), 0);
    DWQB_OUTLINE_TRIANGULATION* t = Make_Default();
    ASSERT_NE(t, nullptr);
    // Per line: the middle region 33 nodes / 40 triangles as a plain wall; the corner region
    // has the fillet half on one side (n_sub 20, so min(10, 20) = 10 steps) and a single point
    // on the other: 2 new start nodes (side, centre) + 9 steps x 2 = 20 nodes, and 3 triangles
    // per step (the one on the point side holds it twice and is left out) = 30.
    EXPECT_EQ(t->node_count, 2 * (33 + 20));
    EXPECT_EQ(t->triangle_count, 2 * (40 + 30));
    // The fillet nodes of each line lie on the arc: centre (1.5, 1.5), radius 1; 11 per line
    // (both ends and 9 steps).
    for (int line = 1; line <= 2; ++line) {
        int on_arc = 0;
        for (int i = 0; i < t->node_count; ++i) {
            const DWQB_TRIANGULATION_NODE& n = t->nodes[i];
            if (n.line_number == line && std::fabs(std::hypot(n.y - 1.5, n.z - 1.5) - 1.0) < 1e-6 && n.y < 1.5 + 1e-9 &&
                n.z < 1.5 + 1e-9)
                ++on_arc;
        }
        EXPECT_EQ(on_arc, 11) << line;
    }
    Free_DWQB_OUTLINE_TRIANGULATION(t);
}

TEST(OutlineTriangulation, LinesOfKindOneOnlyOnRequest) {
    Extended on;
    Build_Plate();
    Add_DWQB_Node(3, 10.0, 5.0);
    DWQB_LINE_PROPS seam{0.4, 0.4, 0, 0, 0, 0, 0, 0, 0};
    Add_DWQB_Line(2, DWQB_LINE_IGNORED, 2, 3, &seam);
    ASSERT_EQ(Calc_DWQB_Querschnitt(), 0);
    DWQB_OUTLINE_TRIANGULATION* t = Make_Default();
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < t->node_count; ++i) EXPECT_NE(t->nodes[i].line_number, 2);
    const int without = t->node_count;
    Free_DWQB_OUTLINE_TRIANGULATION(t);
    DWQB_TRIANGULATION_OPTIONS opt;
    opt.flags = DWQB_TRI_WITH_IGNORED_LINES;
    t = Make_Default(&opt);
    ASSERT_NE(t, nullptr);
    int seam_nodes = 0;
    for (int i = 0; i < t->node_count; ++i) {
        if (t->nodes[i].line_number == 2) {
            ++seam_nodes;
            EXPECT_EQ(t->nodes[i].line_row, 1);
        }
    }
    EXPECT_GT(seam_nodes, 0);
    EXPECT_EQ(t->node_count, without + seam_nodes);
    Free_DWQB_OUTLINE_TRIANGULATION(t);
}

using namespace welded_i_test;

void Build_I() { Add_Welded_I_Walls(); }

const DWQB_TRIANGULATION_NODE* Node_At(const DWQB_OUTLINE_TRIANGULATION* t, double y, double z) {
    for (int i = 0; i < t->node_count; ++i)
        if (std::fabs(t->nodes[i].y - y) < 1e-9 && std::fabs(t->nodes[i].z - z) < 1e-9) return &t->nodes[i];
    return nullptr;
}

TEST(OutlineTriangulation, NodeStressesOfAnISectionUnderNormalForceAndBending) {
    Extended on;
    Build_I();
    ASSERT_EQ(Calc_DWQB_Querschnitt(), 0);
    // Plates: A = 2 b t_f + (h - 2 t_f) t_w = 51.8803 cm², I_y = b h³/12 - (b - t_w)(h - 2 t_f)³/12
    // = 8 341.8 cm⁴; W = I_y / (h/2) = 556.1 cm³.
    const double A = 2 * kB * kTf + (kH - 2 * kTf) * kTw;
    const double hw = kH - 2 * kTf;
    const double Iy = kB * kH * kH * kH / 12.0 - (kB - kTw) * hw * hw * hw / 12.0;
    const double W = Iy / (0.5 * kH);
    DWQB_OUTLINE_TRIANGULATION* t = Make_Default();
    ASSERT_NE(t, nullptr);
    DWQB_FORCES f;
    f.N = 300.0;                                                           // kN
    f.M_y = 8000.0;                                                        // kNcm
    const double top = f.N / A + f.M_y / W, bottom = f.N / A - f.M_y / W;  // kN/cm²
    // The four flange tips: sigma = N/A + M z / I_y with z = +-h/2, no shear.
    struct Tip {
        double y, z, sigma;
    };
    for (const Tip& tip : {Tip{-0.5 * kB, -0.5 * kH, bottom}, Tip{0.5 * kB, -0.5 * kH, bottom},
                           Tip{-0.5 * kB, 0.5 * kH, top}, Tip{0.5 * kB, 0.5 * kH, top}}) {
        const DWQB_TRIANGULATION_NODE* n = Node_At(t, tip.y, tip.z);
        ASSERT_NE(n, nullptr) << tip.y << " " << tip.z;
        double out[3] = {9, 9, 9};
        ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stress(n, &f, out), 1);
        EXPECT_NEAR(out[0], tip.sigma, 1e-6 * std::fabs(tip.sigma));
        EXPECT_EQ(out[1], 0.0);
        EXPECT_NEAR(out[2], std::fabs(tip.sigma), 1e-6 * std::fabs(tip.sigma));
    }
    // Over the whole section the outer faces give the extremes.
    double lo[3], hi[3];
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(t, &f, lo, hi), 1);
    EXPECT_NEAR(lo[0], bottom, 1e-6 * std::fabs(bottom));
    EXPECT_NEAR(hi[0], top, 1e-6 * top);
    EXPECT_NEAR(hi[2], std::max(top, -bottom), 1e-6 * top);
    // Over the web (line 5, row 4): it reaches from the flange centre line z = -(h - t_f)/2 to
    // +(h - t_f)/2, so sigma = N/A +- M (h - t_f)/(2 I_y).
    const double zc = 0.5 * (kH - kTf);
    const double web_top = f.N / A + f.M_y * zc / Iy, web_bottom = f.N / A - f.M_y * zc / Iy;
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_Stresses(t, 5, &f, lo, hi), 1);
    EXPECT_NEAR(lo[0], web_bottom, 1e-6 * std::fabs(web_bottom));
    EXPECT_NEAR(hi[0], web_top, 1e-6 * web_top);
    double lo_r[3], hi_r[3];
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_ROW_Stresses(t, 4, &f, lo_r, hi_r), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(lo_r[k], lo[k]);
        EXPECT_EQ(hi_r[k], hi[k]);
    }
    // One flange line (line 3, upper left): from the tip to the web, all at z in [zc - t_f/2, h/2].
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_Stresses(t, 3, &f, lo, hi), 1);
    EXPECT_NEAR(hi[0], top, 1e-6 * top);
    EXPECT_NEAR(lo[0], f.N / A + f.M_y * (zc - 0.5 * kTf) / Iy, 1e-6 * top);
    // A line without nodes gives zeros.
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_Stresses(t, 77, &f, lo, hi), 1);
    EXPECT_EQ(lo[0], 0.0);
    EXPECT_EQ(hi[2], 0.0);
    Free_DWQB_OUTLINE_TRIANGULATION(t);
}

TEST(OutlineTriangulation, RolledISectionWithRootFillets) {
    Extended on;
    // The I of above with root fillets r = 1.5 at the four web-flange corners (each on the
    // inner face of its flange line and on both faces of the web at both ends).
    constexpr double r = 1.5;
    const double zc = 0.5 * (kH - kTf);
    Add_DWQB_Node(1, -0.5 * kB, -zc);
    Add_DWQB_Node(2, 0.0, -zc);
    Add_DWQB_Node(3, 0.5 * kB, -zc);
    Add_DWQB_Node(4, -0.5 * kB, zc);
    Add_DWQB_Node(5, 0.0, zc);
    Add_DWQB_Node(6, 0.5 * kB, zc);
    // Props: t_start, t_end, sagitta, rot_start, rot_end, rad_start_l, rad_start_r, rad_end_l,
    // rad_end_r; side l is a = +1 (+z for a line along +y, -y for the web along +z).
    const DWQB_LINE_PROPS f1{kTf, kTf, 0, 0, 0, 0, 0, r, 0};
    const DWQB_LINE_PROPS f2{kTf, kTf, 0, 0, 0, r, 0, 0, 0};
    const DWQB_LINE_PROPS f3{kTf, kTf, 0, 0, 0, 0, 0, 0, r};
    const DWQB_LINE_PROPS f4{kTf, kTf, 0, 0, 0, 0, r, 0, 0};
    const DWQB_LINE_PROPS w{kTw, kTw, 0, 0, 0, r, r, r, r};
    Add_DWQB_Line(1, DWQB_LINE_WALL, 1, 2, &f1);
    Add_DWQB_Line(2, DWQB_LINE_WALL, 2, 3, &f2);
    Add_DWQB_Line(3, DWQB_LINE_WALL, 4, 5, &f3);
    Add_DWQB_Line(4, DWQB_LINE_WALL, 5, 6, &f4);
    Add_DWQB_Line(5, DWQB_LINE_WALL, 2, 5, &w);
    testing::internal::CaptureStdout();
    ASSERT_EQ(Calc_DWQB_Querschnitt(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // every corner solved
    DWQB_OUTLINE_TRIANGULATION* t = Make_Default();
    ASSERT_NE(t, nullptr);
    // Flange line: middle 33 nodes / 40 triangles, one corner region with the fillet on one
    // side only (10 steps): 20 nodes / 30 triangles; 53 / 70.
    // Web: fillets on both faces at both ends: each corner region 3 end nodes + 9 steps x 3 =
    // 30 nodes and 10 x 4 = 40 triangles; with the faces (6) and the middle (27): 93 / 120.
    EXPECT_EQ(t->node_count, 4 * 53 + 93);
    EXPECT_EQ(t->triangle_count, 4 * 70 + 120);
    // The flange tips still carry N/A + M z/I_y of the filleted section (its own A and I_y).
    DWQB_SECTION_VALUES v{};
    ASSERT_EQ(Get_DWQB_Section_Values(&v), 1);
    // Four fillets add 4 (1 - pi/4) r² to the plate area.
    const double A_plates = 2 * kB * kTf + (kH - 2 * kTf) * kTw;
    EXPECT_NEAR(v.A, A_plates + 4 * (1 - std::numbers::pi / 4) * r * r, 1e-3 * v.A);
    DWQB_FORCES f;
    f.N = -200.0;
    f.M_y = 5000.0;
    const DWQB_TRIANGULATION_NODE* tip = Node_At(t, 0.5 * kB, 0.5 * kH);
    ASSERT_NE(tip, nullptr);
    double out[3];
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stress(tip, &f, out), 1);
    const double expected = f.N / v.A + f.M_y * (0.5 * kH - v.z_s) / v.I_y;
    EXPECT_NEAR(out[0], expected, 1e-6 * std::fabs(expected));
    Free_DWQB_OUTLINE_TRIANGULATION(t);
}

TEST(OutlineTriangulation, ShearAndWarpingTermsOfANode) {
    DWQB_TRIANGULATION_NODE n{};
    n.c_N = 1;
    n.c_My = 2;
    n.c_Mz = 3;
    n.c_B = 4;
    n.c_Vy = 5;
    n.c_Vz = 6;
    n.c_T = 7;
    n.c_Tw = 8;
    DWQB_FORCES f;
    f.N = 1;
    f.M_y = 10;
    f.M_z = 100;
    f.B = 1000;
    f.V_y = 1;
    f.V_z = 10;
    f.T = 100;
    f.T_w = 1000;
    double out[3];
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stress(&n, &f, out), 1);
    EXPECT_DOUBLE_EQ(out[0], 1 + 20 + 300 + 4000);
    EXPECT_DOUBLE_EQ(out[1], 5 + 60 + 700 + 8000);
    EXPECT_DOUBLE_EQ(out[2], std::sqrt(4321.0 * 4321.0 + 3 * 8765.0 * 8765.0));
}

TEST(OutlineTriangulation, MissingArgumentsAndEmptyTriangulations) {
    DWQB_FORCES f;
    f.N = 1.0;
    double out[3] = {1, 1, 1};
    DWQB_TRIANGULATION_NODE n{};
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stress(nullptr, &f, out), 0);
    EXPECT_EQ(out[0], 0.0);
    out[1] = 1;
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stress(&n, nullptr, out), 0);
    EXPECT_EQ(out[1], 0.0);
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stress(&n, &f, nullptr), 0);

    double lo[3] = {1, 1, 1}, hi[3] = {1, 1, 1};
    DWQB_OUTLINE_TRIANGULATION empty{};
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(nullptr, &f, lo, hi), 0);
    EXPECT_EQ(lo[0], 0.0);
    hi[2] = 1;
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_ROW_Stresses(&empty, 0, nullptr, lo, hi), 0);
    EXPECT_EQ(hi[2], 0.0);
    // No nodes: all zeros.
    lo[1] = hi[1] = 1;
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(&empty, &f, lo, hi), 1);
    EXPECT_EQ(lo[1], 0.0);
    EXPECT_EQ(hi[1], 0.0);
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_Stresses(&empty, 1, &f, nullptr, hi), 1);
    // Nodes counted but no array: refused with a message instead of read.
    DWQB_OUTLINE_TRIANGULATION broken{};
    broken.node_count = 3;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(&broken, &f, lo, hi), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses\n");
}

TEST(OutlineTriangulation, OnlyOnTheExtendedPath) {
    Extended on;
    Build_I();
    ASSERT_EQ(Calc_DWQB_Querschnitt(), 0);
    double y[400], z[400];
    // Sampling: per flange line (straight, no fillets) segments 0, 2, 4, 5, 7, 9 give one
    // point each; all five lines: 30 points.
    EXPECT_EQ(Sample_DWQB_Outlines(y, z, 400), 30);
    EXPECT_EQ(Sample_DWQB_Outlines(y, z, 7), 7);
    Set_DWQB_Extended_Switch(0);
    ASSERT_EQ(Get_Querschnitt_Tables()->flags & QT_FLAG_EXTENDED, 0u);
    EXPECT_EQ(Make_Default(), nullptr);
    EXPECT_EQ(Sample_DWQB_Outlines(y, z, 400), 0);
    // The tables' flag bit opens the path as well.
    Get_Querschnitt_Tables()->flags |= QT_FLAG_EXTENDED;
    DWQB_OUTLINE_TRIANGULATION* t = Make_Default();
    Get_Querschnitt_Tables()->flags &= ~QT_FLAG_EXTENDED;
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->node_count, 0);
    Free_DWQB_OUTLINE_TRIANGULATION(t);
}

TEST(OutlineTriangulation, TableLineMissingFromTheModelFails) {
    Extended on;
    Build_Plate();
    ASSERT_EQ(Calc_DWQB_Querschnitt(), 0);
    QUERSCHNITT_TABLES* tables = Get_Querschnitt_Tables();
    ASSERT_EQ(tables->line_count, 1);
    const int saved = tables->line_number[0];
    tables->line_number[0] = 42;
    EXPECT_EQ(Make_Default(), nullptr);
    tables->line_number[0] = saved;
    // No table lines: an empty triangulation.
    const int saved_count = tables->line_count;
    tables->line_count = 0;
    DWQB_OUTLINE_TRIANGULATION* t = Make_Default();
    tables->line_count = saved_count;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->node_count, 0);
    EXPECT_EQ(t->triangle_count, 0);
    Free_DWQB_OUTLINE_TRIANGULATION(t);
}

}  // namespace

TEST(OutlineTriangulation, OutlinesDrawnIntoThePrintListGraphic) {
    Extended on;
    Build_Plate();
    ASSERT_EQ(Calc_DWQB_Querschnitt(), 0);
    FILE* oli = std::tmpfile();
    Write_OLI_ShowGrafic_Head_Simple(oli, 0, -10, 40, 10, 1, 1);
    std::fflush(oli);
    const long head = std::ftell(oli);
    // The wall 10 x 1 at scale 2 from (1, 1): its six valid segments (end-face halves and long
    // sides) are the rectangle y 0 .. 10, z -0.5 .. 0.5, drawn at x = 1 + 2 y, y = 1 + 2 z.
    Plot_DWQB_Outlines(1, 1, 2);
    std::fflush(oli);
    std::string t(static_cast<size_t>(std::ftell(oli) - head), '\0');
    std::fseek(oli, head, SEEK_SET);
    t.resize(std::fread(t.data(), 1, t.size(), oli));
    std::fclose(oli);
    EXPECT_EQ(t,
              " 30\n 4 2\n"
              " 1  1.000000 1.000000 1.000000 0.000000\n"    // start face: (0, 0) to (0, -0.5)
              " 1  1.000000 0.000000 21.000000 0.000000\n"   // long side z = -0.5
              " 1  21.000000 0.000000 21.000000 1.000000\n"  // end face, two halves
              " 1  21.000000 1.000000 21.000000 2.000000\n"
              " 1  21.000000 2.000000 1.000000 2.000000\n"  // long side z = +0.5
              " 1  1.000000 2.000000 1.000000 1.000000\n"
              " 31\n");
    Set_DWQB_Extended_Switch(0);
    oli = std::tmpfile();
    Write_OLI_ShowGrafic_Head_Simple(oli, 0, -10, 40, 10, 1, 1);
    const long empty_head = std::ftell(oli);
    Get_Querschnitt_Tables()->flags &= ~QT_FLAG_EXTENDED;
    Plot_DWQB_Outlines(1, 1, 2);
    EXPECT_EQ(std::ftell(oli), empty_head);  // off the extended path nothing is drawn
    std::fclose(oli);
}
