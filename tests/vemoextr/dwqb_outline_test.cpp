// Line geometry and wall outlines: arcs, offsets, corner cuts at the face intersections,
// fillets solved through the hybrid solver, free ends and end rotations.
#include "vemoextr/dwqb_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "vemoextr/dwqb_winged_edge.h"

namespace {

// ---- Line geometry ----------------------------------------------------------------------

TEST(DwqbGeometry, StraightOrArcByTheSagittaRule) {
    DWQB_LINE_OUTLINE g;
    // Sagitta exactly 0.001 x chord: still straight.
    Init_Line_Outline(0, 0, 10, 0, 0.01, 1, 1, 0.001, &g);
    EXPECT_EQ(g.n_sub, 0);
    EXPECT_EQ(g.half_angle, 0.0);
    EXPECT_DOUBLE_EQ(g.half_chord, 5.0);
    // A 90-degree arc: chord c, radius c / sqrt(2), sagitta r (1 - cos 45°).
    const double c = 10.0;
    const double r = c / std::sqrt(2.0);
    const double sag = r * (1.0 - std::cos(std::numbers::pi / 4.0));
    Init_Line_Outline(0, 0, c, 0, sag, 1, 1, 0.001, &g);
    EXPECT_NEAR(g.half_angle, std::numbers::pi / 4.0, 1e-12);
    EXPECT_NEAR(g.radius, r, 1e-12);
    EXPECT_EQ(g.n_sub, 10);  // 2 * trunc(0.7854 / 0.1549)
    EXPECT_NEAR(g.length, r * std::numbers::pi / 2.0, 1e-12);
    EXPECT_EQ(g.half_chord, 0.0);
    // The arc passes through both nodes and its top lies sag above the chord midpoint.
    double y, z;
    Line_Centre_Point(&g, &y, &z, -1.0);
    EXPECT_NEAR(y, 0.0, 1e-12);
    EXPECT_NEAR(z, 0.0, 1e-12);
    Line_Centre_Point(&g, &y, &z, 1.0);
    EXPECT_NEAR(y, c, 1e-12);
    EXPECT_NEAR(z, 0.0, 1e-12);
    Line_Centre_Point(&g, &y, &z, 0.0);
    EXPECT_NEAR(y, c / 2.0, 1e-12);
    EXPECT_NEAR(z, sag, 1e-12);
}

TEST(DwqbGeometry, SemicircleOfNegativeSagitta) {
    // From (0,0) to (2R,0) with sagitta -R: the half circle below the chord.
    const double R = 3.0;
    DWQB_LINE_OUTLINE g;
    Init_Line_Outline(0, 0, 2 * R, 0, -R, 0.4, 0.4, 0.001, &g);
    EXPECT_NEAR(g.radius, -R, 1e-12);
    EXPECT_NEAR(g.half_angle, -std::numbers::pi / 2.0, 1e-12);
    EXPECT_NEAR(g.length, std::numbers::pi * R, 1e-12);
    EXPECT_NEAR(g.centre_y, R, 1e-12);
    EXPECT_NEAR(g.centre_z, 0.0, 1e-12);
    double y, z;
    Line_Centre_Point(&g, &y, &z, 0.0);
    EXPECT_NEAR(y, R, 1e-12);
    EXPECT_NEAR(z, -R, 1e-12);
    // Side a = +1 lies to the left of the direction of travel: inside the half circle.
    Line_Outline_Point(0.0, 1.0, &g, &y, &z);
    EXPECT_NEAR(z, -(R - 0.2), 1e-12);
}

TEST(DwqbGeometry, InverseAndTangent) {
    DWQB_LINE_OUTLINE straight, arc;
    Init_Line_Outline(1, 2, 7, 10, 0.0, 1.0, 2.0, 0.001, &straight);
    Init_Line_Outline(1, 2, 7, 10, 2.5, 1.0, 2.0, 0.001, &arc);
    for (const DWQB_LINE_OUTLINE* g : {&straight, &arc}) {
        for (double s : {-1.0, -0.3, 0.0, 0.6, 1.0}) {
            for (double a : {-1.0, 0.0, 0.5, 1.0}) {
                double y, z, s2, a2;
                Line_Outline_Point(s, a, g, &y, &z);
                Line_Outline_Coords(y, z, g, &s2, &a2);
                EXPECT_NEAR(s2, s, 1e-12);
                EXPECT_NEAR(a2, a, 1e-12);
                // Tangent against a central difference.
                const double h = 1e-6;
                double yp, zp, ym, zm, ty, tz;
                Line_Outline_Point(s + h, a, g, &yp, &zp);
                Line_Outline_Point(s - h, a, g, &ym, &zm);
                Line_Outline_Tangent(s, a, g, &ty, &tz);
                EXPECT_NEAR(ty, (yp - ym) / (2 * h), 1e-6);
                EXPECT_NEAR(tz, (zp - zm) / (2 * h), 1e-6);
            }
        }
    }
    // Straight wall: the half thickness varies linearly, the face a = +1 lies at +t/2.
    double y, z;
    DWQB_LINE_OUTLINE flat;
    Init_Line_Outline(0, 0, 10, 0, 0.0, 1.0, 3.0, 0.001, &flat);
    Line_Outline_Point(-1.0, 1.0, &flat, &y, &z);
    EXPECT_DOUBLE_EQ(z, 0.5);
    Line_Outline_Point(1.0, -1.0, &flat, &y, &z);
    EXPECT_DOUBLE_EQ(z, -1.5);
    EXPECT_DOUBLE_EQ(y, 10.0);
}

TEST(DwqbGeometry, NullRecords) {
    double y = 5, z = 5;
    Line_Outline_Point(0, 0, nullptr, &y, &z);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);
    Init_Line_Outline(0, 0, 1, 1, 0, 1, 1, 0.001, nullptr);  // no effect, no crash
}

TEST(DwqbGeometry, IntersectionOfTwoLinesThroughTheSolver) {
    DWQB_LINE_OUTLINE g1, g2;
    Init_Line_Outline(0, 0, 10, 0, 0, 0, 0, 0.001, &g1);  // z = 0
    Init_Line_Outline(3, -5, 3, 5, 0, 0, 0, 0.001, &g2);  // y = 3
    Set_Outline_Intersection_Context(&g1, 0.0, &g2, 0.0, 1e-10);
    double s1 = 0, s2 = 0;
    ASSERT_EQ(Solve_Outline_Intersection(&s1, &s2, 0.9, 0.9, 1e-10), 1);
    EXPECT_NEAR(s1, -0.4, 1e-5);  // y = 5 + 5 s = 3
    EXPECT_NEAR(s2, 0.0, 1e-5);
    // Parallel lines never meet: the solver gives up.
    DWQB_LINE_OUTLINE g3;
    Init_Line_Outline(0, 1, 10, 1, 0, 0, 0, 0.001, &g3);
    Set_Outline_Intersection_Context(&g1, 0.0, &g3, 0.0, 1e-10);
    EXPECT_EQ(Solve_Outline_Intersection(&s1, &s2, 0.0, 0.0, 1e-10), 0);
}

TEST(DwqbGeometry, FilletSagittaAndPieces) {
    const double r = 2.0;
    // Quarter circle: chord r sqrt(2), sagitta r (1 - 1/sqrt(2)) = 0.2929 r; negative for r > 0.
    EXPECT_NEAR(Dwqb_Fillet_Sagitta(r, r * std::sqrt(2.0)), -0.29289321881 * r, 1e-10);
    EXPECT_NEAR(Dwqb_Fillet_Sagitta(-r, r * std::sqrt(2.0)), 0.29289321881 * r, 1e-10);
    EXPECT_NEAR(Dwqb_Fillet_Sagitta(r, 10.0 * r), -r, 1e-12);  // chord too long: |r|
    EXPECT_EQ(Dwqb_Fillet_Pieces(10.0, 0.005), 0);
    EXPECT_EQ(Dwqb_Fillet_Pieces(10.0, 0.5), 20);
    // A half circle: half angle pi/2 -> k = trunc(1.5708 / 0.1549) = 10 -> 20; a larger
    // opening is not possible, so the minimum of 20 always rules for fillets.
    EXPECT_EQ(Dwqb_Fillet_Pieces(2.0, 1.0), 20);
}

// ---- Outlines of small models -------------------------------------------------------

class DwqbOutline : public ::testing::Test {
protected:
    void SetUp() override { Reset_DWQB_Model(); }
    void TearDown() override { Reset_DWQB_Model(); }

    // Builds the links and the outlines; returns the outline diagnostics.
    int Build() {
        EXPECT_GE(Winged_Edge_Structure(), 1);
        return Set_Line_Outlines();
    }
};

void Expect_Point(double y, double z, double ey, double ez, const std::string& what) {
    EXPECT_NEAR(y, ey, 1e-7) << what;
    EXPECT_NEAR(z, ez, 1e-7) << what;
}

// L corner: wall 1 from (-10, 0) to the corner (0, 0), wall 2 from there to (0, 10),
// both 1 thick.
void Make_L(double r_inner, double r_outer) {
    Add_DWQB_Node(1, -10, 0);
    Add_DWQB_Node(2, 0, 0);
    Add_DWQB_Node(3, 0, 10);
    DWQB_LINE_PROPS p;
    p.t_start = p.t_end = 1.0;
    DWQB_LINE_PROPS p1 = p, p2 = p;
    p1.rad_end_l = r_inner;  // wall 1's upper face (a = +1) is on the inside of the L
    p1.rad_end_r = r_outer;
    p2.rad_start_l = r_inner;  // wall 2's face a = +1 is at -y: inside
    p2.rad_start_r = r_outer;
    Add_DWQB_Line(1, 0, 1, 2, &p1);
    Add_DWQB_Line(2, 0, 2, 3, &p2);
}

TEST_F(DwqbOutline, LCornerMeetsAtTheFaceIntersection) {
    Make_L(0.0, 0.0);
    EXPECT_EQ(Build(), 0);
    const DWQB_LINE* l1 = Find_DWQB_Line(1);
    const DWQB_LINE* l2 = Find_DWQB_Line(2);
    // Outer corner: faces z = -0.5 (wall 1, side a = -1) and y = +0.5 (wall 2, a = -1).
    const DWQB_OUTLINE_SEGMENT& a3 = l1->segments[3];
    const DWQB_OUTLINE_SEGMENT& b1 = l2->segments[1];
    Expect_Point(a3.y0, a3.z0, 0.5, -0.5, "wall 1 segment 3");
    Expect_Point(b1.y0, b1.z0, 0.5, -0.5, "wall 2 segment 1");
    // Inner corner: faces z = +0.5 and y = -0.5.
    Expect_Point(l1->segments[6].y0, l1->segments[6].z0, -0.5, 0.5, "wall 1 segment 6");
    Expect_Point(l2->segments[8].y0, l2->segments[8].z0, -0.5, 0.5, "wall 2 segment 8");
    // The long faces end at the corners: wall 1's lower face runs from y = -10 to 0.5.
    Expect_Point(l1->segments[2].y1, l1->segments[2].z1, 0.5, -0.5, "wall 1 face end");
    EXPECT_NEAR(l1->segments[2].s1, 1.1, 1e-7);  // 0.5 beyond the node, in units of 5
    EXPECT_NEAR(l1->segments[7].s0, 0.9, 1e-7);
    // Links to the joint node lie inside the section; the free ends are visible.
    EXPECT_NE(l1->segments[4].flags & DWQB_SEG_JOINT, 0u);
    EXPECT_NE(l1->segments[5].flags & DWQB_SEG_JOINT, 0u);
    EXPECT_EQ(l1->segments[0].flags & DWQB_SEG_JOINT, 0u);
    EXPECT_NE(l2->segments[0].flags & DWQB_SEG_JOINT, 0u);
    EXPECT_NE(l2->segments[9].flags & DWQB_SEG_JOINT, 0u);
    EXPECT_EQ(l2->segments[4].flags & DWQB_SEG_JOINT, 0u);
    // Every segment is set and carries its index; point segments keep the empty mark.
    for (const DWQB_LINE* l : {l1, l2}) {
        for (int k = 0; k < 10; ++k) {
            EXPECT_NE(l->segments[k].flags & DWQB_SEG_SET, 0u) << k;
            EXPECT_EQ(l->segments[k].flags & DWQB_SEG_INDEX_MASK, static_cast<uint32_t>(k));
        }
    }
    EXPECT_EQ(l1->segments[3].flags & 0xF0000000u, DWQB_SEG_SET | DWQB_SEG_EMPTY);
    EXPECT_EQ(l1->segments[4].flags & 0xF0000000u, DWQB_SEG_SET | DWQB_SEG_JOINT);
    EXPECT_EQ(l1->segments[2].line, l1);
    EXPECT_EQ(l1->segments[7].line, l1);
    EXPECT_EQ(l1->segments[3].line, nullptr);
    // The outline of each wall is a closed loop.
    for (const DWQB_LINE* l : {l1, l2}) {
        for (int k = 0; k < 10; ++k) {
            const DWQB_OUTLINE_SEGMENT& s = l->segments[k];
            const DWQB_OUTLINE_SEGMENT& n = l->segments[(k + 1) % 10];
            Expect_Point(s.y1, s.z1, n.y0, n.z0, "loop at " + std::to_string(k));
        }
    }
}

TEST_F(DwqbOutline, FreeEndIsSquareAndSplitAtTheCentreLine) {
    Make_L(0.0, 0.0);
    Build();
    const DWQB_LINE* l1 = Find_DWQB_Line(1);
    // Free start of wall 1 at (-10, 0): segment 0 from the node to the lower corner,
    // segment 9 from the upper corner to the node.
    Expect_Point(l1->segments[0].y0, l1->segments[0].z0, -10, 0, "seg 0 start");
    Expect_Point(l1->segments[0].y1, l1->segments[0].z1, -10, -0.5, "seg 0 end");
    Expect_Point(l1->segments[9].y0, l1->segments[9].z0, -10, 0.5, "seg 9 start");
    Expect_Point(l1->segments[9].y1, l1->segments[9].z1, -10, 0, "seg 9 end");
}

TEST_F(DwqbOutline, FilletOfRadiusRHasSagitta0293R) {
    const double r = 1.5;
    Make_L(r, 0.0);
    EXPECT_EQ(Build(), 0);
    const DWQB_LINE* l1 = Find_DWQB_Line(1);
    const DWQB_LINE* l2 = Find_DWQB_Line(2);
    // Inner corner at (-0.5, 0.5): the tangent points lie r from it along each face.
    const DWQB_OUTLINE_SEGMENT& a6 = l2->segments[8];  // wall 2 side a = +1 at its start
    const DWQB_OUTLINE_SEGMENT& b5 = l1->segments[6];  // wall 1 side a = +1 at its end
    // Wall 2 arrives at the corner (role A, segments 8, 9): arc from its tangent point.
    Expect_Point(a6.y0, a6.z0, -0.5, 0.5 + r, "tangent point on wall 2");
    Expect_Point(b5.y1, b5.z1, -0.5 - r, 0.5, "tangent point on wall 1");
    // Whole arc: chord r sqrt(2), sagitta r (1 - 1/sqrt(2)) = 0.2929 r (magnitude).
    const double chord = std::hypot(a6.y0 - b5.y1, a6.z0 - b5.z1);
    EXPECT_NEAR(chord, r * std::sqrt(2.0), 1e-7);
    EXPECT_NEAR(std::fabs(Dwqb_Fillet_Sagitta(r, chord)), 0.29289321881 * r, 1e-7);
    // The mid-arc point M lies on the circle about the fillet centre (-0.5 - r, 0.5 + r).
    const double cy = -0.5 - r, cz = 0.5 + r;
    EXPECT_NEAR(std::hypot(a6.y1 - cy, a6.z1 - cz), r, 1e-7);
    Expect_Point(a6.y1, a6.z1, b5.y0, b5.z0, "both halves end at M");
    // Each half is an arc of 45 degrees: 20 pieces, and its points stay on the circle.
    for (const DWQB_OUTLINE_SEGMENT* h : {&a6, &b5}) {
        EXPECT_EQ(h->flags & 0xF0000000u, DWQB_SEG_SET | DWQB_SEG_ARC);
        EXPECT_EQ(h->n_sub, 20);
        const double half_chord = std::hypot(h->y1 - h->y0, h->z1 - h->z0);
        EXPECT_NEAR(std::fabs(h->sagitta), r * (1.0 - std::cos(std::numbers::pi / 8.0)), 1e-7);
        EXPECT_NEAR(half_chord, 2.0 * r * std::sin(std::numbers::pi / 8.0), 1e-7);
        for (double s = -1.0; s <= 1.0; s += 0.25) {
            double y, z;
            Calc_DWQB_Outline_Point(s, h, &y, &z);
            EXPECT_NEAR(std::hypot(y - cy, z - cz), r, 1e-7) << s;
        }
    }
    // Links from M to the node point.
    Expect_Point(l2->segments[9].y0, l2->segments[9].z0, a6.y1, a6.z1, "link from M");
    Expect_Point(l2->segments[9].y1, l2->segments[9].z1, 0.0, 0.0, "link to the node");
    // The long sides stop at the tangent points: wall 1's upper face ends r + 0.5 before
    // the node.
    EXPECT_NEAR(l1->segments[7].s0, 1.0 - 2.0 * (0.5 + r) / 10.0, 1e-7);
    // The outer corner stays sharp.
    Expect_Point(l1->segments[3].y0, l1->segments[3].z0, 0.5, -0.5, "outer corner");
}

TEST_F(DwqbOutline, OuterFilletBulgesOutwards) {
    const double r = 0.8;
    Make_L(0.0, r);
    EXPECT_EQ(Build(), 0);
    const DWQB_LINE* l1 = Find_DWQB_Line(1);
    // Outer corner (0.5, -0.5); fillet centre (0.5 - r, -0.5 + r).
    const DWQB_OUTLINE_SEGMENT& h = l1->segments[3];
    Expect_Point(h.y0, h.z0, 0.5 - r, -0.5, "tangent point on wall 1");
    double y, z;
    Calc_DWQB_Outline_Point(0.0, &h, &y, &z);
    EXPECT_NEAR(std::hypot(y - (0.5 - r), z - (-0.5 + r)), r, 1e-7);
    EXPECT_GT(y, 0.5 - r);  // on the outer side of the centre
    EXPECT_LT(z, -0.5 + r);
}

TEST_F(DwqbOutline, DifferentRadiiPrintAndUseTheMean) {
    Add_DWQB_Node(1, -10, 0);
    Add_DWQB_Node(2, 0, 0);
    Add_DWQB_Node(3, 0, 10);
    DWQB_LINE_PROPS p1, p2;
    p1.t_start = p1.t_end = p2.t_start = p2.t_end = 1.0;
    p1.rad_end_l = 1.0;
    p2.rad_start_l = 2.0;
    Add_DWQB_Line(1, 0, 1, 2, &p1);
    Add_DWQB_Line(2, 0, 2, 3, &p2);
    Winged_Edge_Structure();
    testing::internal::CaptureStdout();
    const int diagnostics = Set_Line_Outlines();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(diagnostics, 1);
    EXPECT_EQ(out, "Line_Outline(2->1): rad_l = 2.000 != rad_r = 1.000\n");
    // Mean radius 1.5: tangent point 1.5 from the corner.
    Expect_Point(Find_DWQB_Line(2)->segments[8].y0, Find_DWQB_Line(2)->segments[8].z0, -0.5, 2.0, "mean radius");
}

TEST_F(DwqbOutline, CollinearWallsAreCutSquareThroughTheNode) {
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 5, 0);
    Add_DWQB_Node(3, 10, 0);
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
    Add_DWQB_Line_Thickness(2, 2, 3, 2.0);
    EXPECT_EQ(Build(), 0);
    const DWQB_LINE* l1 = Find_DWQB_Line(1);
    const DWQB_LINE* l2 = Find_DWQB_Line(2);
    EXPECT_NEAR(l1->segments[3].s0, 1.0, 1e-7);
    Expect_Point(l1->segments[3].y0, l1->segments[3].z0, 5, -0.5, "wall 1 lower");
    Expect_Point(l1->segments[6].y0, l1->segments[6].z0, 5, 0.5, "wall 1 upper");
    Expect_Point(l2->segments[1].y0, l2->segments[1].z0, 5, -1.0, "wall 2 lower");
    Expect_Point(l2->segments[8].y0, l2->segments[8].z0, 5, 1.0, "wall 2 upper");
}

TEST_F(DwqbOutline, WallsFoldingBackKeepTheirNodeEnds) {
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 5, 0);
    Add_DWQB_Node(3, 0, 0.0);
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
    Add_DWQB_Line_Thickness(2, 2, 3, 1.0);  // straight back on wall 1
    Winged_Edge_Structure();
    testing::internal::CaptureStdout();
    Set_Line_Outlines();
    testing::internal::GetCapturedStdout();
    const DWQB_LINE* l1 = Find_DWQB_Line(1);
    EXPECT_NEAR(l1->segments[3].s0, 1.0, 1e-12);
    EXPECT_NEAR(l1->segments[6].s0, 1.0, 1e-12);
}

TEST_F(DwqbOutline, EndRotationTiltsTheFreeEnd) {
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    DWQB_LINE_PROPS p;
    p.t_start = p.t_end = 2.0;
    p.rot_end = std::numbers::pi / 4.0;  // end face turned by 45 degrees
    Add_DWQB_Line(1, 0, 1, 2, &p);
    EXPECT_EQ(Build(), 0);
    const DWQB_LINE* l = Find_DWQB_Line(1);
    // The end face through the node (10, 0) runs at 45 + 90 degrees: the lower face
    // (z = -1) is cut at y = 11, the upper face (z = +1) at y = 9.
    Expect_Point(l->segments[4].y0, l->segments[4].z0, 11, -1, "lower cut");
    Expect_Point(l->segments[5].y1, l->segments[5].z1, 9, 1, "upper cut");
    Expect_Point(l->segments[4].y1, l->segments[4].z1, 10, 0, "node");
}

TEST_F(DwqbOutline, TipFilletsBecomeOnePieceArcs) {
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    DWQB_LINE_PROPS p;
    p.t_start = p.t_end = 2.0;
    p.rad_end_l = p.rad_end_r = 0.5;
    Add_DWQB_Line(1, 0, 1, 2, &p);
    EXPECT_EQ(Build(), 0);
    const DWQB_LINE* l = Find_DWQB_Line(1);
    // Lower tip corner (10, -1): fillet centre (9.5, -0.5), tangent points (9.5, -1) on the
    // face and (10, -0.5) on the end face.
    const DWQB_OUTLINE_SEGMENT& arc = l->segments[3];
    EXPECT_EQ(arc.flags & 0xF0000000u, DWQB_SEG_SET | DWQB_SEG_ARC);
    Expect_Point(arc.y0, arc.z0, 9.5, -1.0, "tangent on the face");
    Expect_Point(arc.y1, arc.z1, 10.0, -0.5, "tangent on the end face");
    EXPECT_NEAR(std::fabs(arc.sagitta), 0.29289321881 * 0.5, 1e-7);
    double y, z;
    Calc_DWQB_Outline_Point(0.0, &arc, &y, &z);
    EXPECT_NEAR(std::hypot(y - 9.5, z + 0.5), 0.5, 1e-7);
    EXPECT_GT(y, 9.5);
    Expect_Point(l->segments[4].y0, l->segments[4].z0, 10.0, -0.5, "link from the end face");
    Expect_Point(l->segments[4].y1, l->segments[4].z1, 10.0, 0.0, "to the node");
    // Upper tip corner (10, 1) through segments 5 and 6.
    Expect_Point(l->segments[5].y1, l->segments[5].z1, 10.0, 0.5, "end face, upper");
    Expect_Point(l->segments[6].y1, l->segments[6].z1, 9.5, 1.0, "tangent on the upper face");
}

TEST_F(DwqbOutline, EndRotationParallelToTheWallIsReported) {
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(7, 10, 0);
    DWQB_LINE_PROPS p;
    p.t_start = p.t_end = 2.0;
    p.rot_end = std::numbers::pi / 2.0;  // the end face would run along the wall: no intersection
    Add_DWQB_Line(3, 0, 1, 7, &p);
    ASSERT_EQ(Winged_Edge_Structure(), 1);
    testing::internal::CaptureStdout();
    const int diagnostics = Set_Line_Outlines();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_GT(diagnostics, 0);
    EXPECT_NE(out.find("Calc_Line_Node_Rot_Outline: Schnittpunkt nicht gefunden: Knoten 7, Rot = 1.571, Linie 3\n"),
              std::string::npos);
    EXPECT_NE(out.find("Line_Node_Outline: Schnittpunkt nicht gefunden: Linie 3\n"), std::string::npos);
    // The node end is kept.
    const DWQB_LINE* l = Find_DWQB_Line(3);
    Expect_Point(l->segments[4].y0, l->segments[4].z0, 10, -1, "square end kept");
}

TEST_F(DwqbOutline, LinePointsOnTheFaces) {
    Make_L(0.0, 0.0);
    Build();
    const DWQB_LINE* l1 = Find_DWQB_Line(1);
    double y, z;
    // Side a = -1 runs from the free end (-10, -0.5) to the outer corner (0.5, -0.5).
    Calc_DWQB_Line_Point(l1, -1.0, -1.0, &y, &z);
    Expect_Point(y, z, -10.0, -0.5, "start of the lower face");
    Calc_DWQB_Line_Point(l1, 1.0, -1.0, &y, &z);
    Expect_Point(y, z, 0.5, -0.5, "end of the lower face");
    // Side a = +1 from (-10, 0.5) to the inner corner (-0.5, 0.5).
    Calc_DWQB_Line_Point(l1, 1.0, 1.0, &y, &z);
    Expect_Point(y, z, -0.5, 0.5, "end of the upper face");
    Calc_DWQB_Line_Point(l1, 0.0, 1.0, &y, &z);
    Expect_Point(y, z, -5.25, 0.5, "middle of the upper face");
    // Half way between the centre line and the face.
    Calc_DWQB_Line_Point(l1, 0.0, 0.5, &y, &z);
    Expect_Point(y, z, -5.125, 0.25, "half offset");
    Calc_DWQB_Line_Point(l1, 0.0, 0.0, &y, &z);
    Expect_Point(y, z, -5.0, 0.0, "centre line");
}

}  // namespace
