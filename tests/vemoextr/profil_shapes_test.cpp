// Wall models built node by node and from parametric shapes, and their outlines.
#include <gtest/gtest.h>

#include <cmath>

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/profil_manager.h"
#include "vemoextr/profil_shapes.h"

namespace {

struct MODEL {
    PROFILE_WALL_MODEL* m;
    explicit MODEL(PROFILE_WALL_MODEL* p) : m(p) {}
    ~MODEL() { Free_Wall_Model(m); }
};

// Sum of the node line counts equals twice the line count in every builder's model.
void Expect_Counts_Consistent(const PROFILE_WALL_MODEL* m) {
    int ends = 0;
    for (int i = 0; i < m->node_count; ++i) ends += m->nodes[i]->line_count;
    EXPECT_EQ(ends, 2 * m->line_count);
    for (int j = 0; j < m->line_count; ++j) {
        const WALL_MODEL_LINE* l = m->lines[j];
        ASSERT_GE(l->start, 0);
        ASSERT_LT(l->end, m->node_count);
        EXPECT_GT(m->nodes[l->start]->line_count, 0);
        EXPECT_GT(m->nodes[l->end]->line_count, 0);
    }
}

}  // namespace

TEST(ProfilShapes, NodeByNode) {
    MODEL w(New_Wall_Model(3, 2));
    ASSERT_NE(w.m, nullptr);
    EXPECT_EQ(w.m->nodes[2]->line_count, 0);
    EXPECT_EQ(Set_Wall_Model_Node(w.m, 0, 0.0, 0.0), 1);
    EXPECT_EQ(Set_Wall_Model_Node(w.m, 1, 10.0, 0.0), 1);
    EXPECT_EQ(Set_Wall_Model_Node(w.m, 2, 10.0, 10.0), 1);
    EXPECT_EQ(Set_Wall_Model_Node(w.m, 3, 1.0, 1.0), 0);
    EXPECT_EQ(Set_Wall_Model_Node(nullptr, 0, 1.0, 1.0), 0);
    EXPECT_EQ(Set_Wall_Model_Line(w.m, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(Set_Wall_Model_Line(w.m, 1, 1, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(w.m->nodes[1]->line_count, 2);
    // An end node equal to the node count, or a line index outside, changes nothing.
    EXPECT_EQ(Set_Wall_Model_Line(w.m, 1, 1, 3, 0, 1, 1, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(Set_Wall_Model_Line(w.m, 2, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(w.m->nodes[1]->line_count, 2);
    EXPECT_EQ(w.m->lines[1]->end, 2);
    EXPECT_EQ(New_Wall_Model(-1, 2), nullptr);
    MODEL empty(New_Wall_Model(0, 0));
    ASSERT_NE(empty.m, nullptr);
    Calc_Wall_Model_Outline(empty.m);
    EXPECT_EQ(empty.m->y_max, 0.0);
}

// The outline of an angle of two 1 cm walls: the outer faces bound it.
TEST(ProfilShapes, OutlineOfAnAngle) {
    MODEL w(Make_Angle_Wall_Model(10, 8, 1, 1));
    ASSERT_NE(w.m, nullptr);
    Expect_Counts_Consistent(w.m);
    Calc_Wall_Model_Outline(w.m);
    EXPECT_EQ(Get_DWQB_Extended_Switch(), 0);  // restored after the outline run
    for (int j = 0; j < 2; ++j) EXPECT_GE(w.m->lines[j]->outline_count, 4) << j;
    EXPECT_NEAR(w.m->y_min, 0.0, 1e-9);
    EXPECT_NEAR(w.m->y_max, 8.0, 1e-9);
    EXPECT_NEAR(w.m->z_min, 0.0, 1e-9);
    EXPECT_NEAR(w.m->z_max, 10.0, 1e-9);
    // A second run replaces the outlines.
    Calc_Wall_Model_Outline(w.m);
    EXPECT_GE(w.m->lines[0]->outline_count, 4);
}

TEST(ProfilShapes, BoxVariants) {
    MODEL flush(Make_Box_Wall_Model(20, 10, 1, 1, 0.5));
    ASSERT_NE(flush.m, nullptr);
    EXPECT_EQ(flush.m->node_count, 4);
    EXPECT_EQ(flush.m->nodes[0]->y, 10.0);
    EXPECT_EQ(flush.m->nodes[1]->y, 0.0);
    Expect_Counts_Consistent(flush.m);
    MODEL over(Make_Box_Wall_Model(20, 10, 1, 1, 0.51));
    ASSERT_NE(over.m, nullptr);
    EXPECT_EQ(over.m->node_count, 8);
    EXPECT_EQ(over.m->line_count, 8);
    Expect_Counts_Consistent(over.m);
    Calc_Wall_Model_Outline(over.m);
    EXPECT_NEAR(over.m->y_max - over.m->y_min, 10.0, 1e-9);
    EXPECT_NEAR(over.m->z_max - over.m->z_min, 20.0, 1e-9);
}

TEST(ProfilShapes, TwinWebVariants) {
    struct Case {
        double g, p, l;
        int nodes, lines;
    };
    // t_w = 1, so H = 0.5.
    for (const Case& c :
         {Case{2, 1, 3, 10, 9}, Case{2, 1, 1, 8, 7}, Case{2, 0.5, 2, 8, 7}, Case{2, 0.5, 1, 6, 5},
          Case{0.5, 1, 3, 8, 7}, Case{0.5, 1, 1, 6, 5}, Case{0.5, 0.5, 2, 6, 5}, Case{0.5, 0.5, 1, 4, 3}}) {
        MODEL w(Make_Twin_Web_Wall_Model(20, 30, 1, 1, 1, c.g, c.p, c.l));
        ASSERT_NE(w.m, nullptr);
        EXPECT_EQ(w.m->node_count, c.nodes) << c.g << " " << c.p << " " << c.l;
        EXPECT_EQ(w.m->line_count, c.lines) << c.g << " " << c.p << " " << c.l;
        Expect_Counts_Consistent(w.m);
    }
    // g = H, p = H, l = t_w: the top plate and two webs reaching the bottom edge.
    MODEL w(Make_Twin_Web_Wall_Model(20, 30, 1, 1, 1, 0.5, 0.5, 1.0));
    EXPECT_EQ(w.m->node_count, 4);
    EXPECT_EQ(w.m->nodes[2]->z, 20.0);
}

TEST(ProfilShapes, OtherBuilders) {
    struct Case {
        PROFILE_WALL_MODEL* m;
        int nodes, lines;
    };
    const Case cases[] = {
        {Make_Box_Girder_Wall_Model(20, 30, 1, 1, 1, 3, 4), 8, 8},
        {Make_Box_Girder_Wall_Model(20, 30, 1, 1, 1, 3, 0.5), 6, 6},
        {Make_Box_Girder_Wall_Model(20, 30, 1, 1, 1, 0.5, 4), 6, 6},
        {Make_Box_Girder_Wall_Model(20, 30, 1, 1, 1, 0.5, 0.5), 4, 4},
        {Make_Mono_I_Wall_Model(30, 20, 10, 1.5, 1, 0.8), 6, 5},
        {Make_Rect_Hollow_Wall_Model(20, 10, 1, 1), 4, 4},
        {Make_Channel_Wall_Model(20, 8, 1, 1), 4, 3},
        {Make_Tee_Wall_Model(20, 10, 1, 1), 4, 3},
        {Make_Z_Wall_Model(20, 15, 1, 1), 4, 3},
        {Make_Flat_Wall_Model(10, 1), 2, 1},
    };
    for (const Case& c : cases) {
        MODEL w(c.m);
        ASSERT_NE(w.m, nullptr);
        EXPECT_EQ(w.m->node_count, c.nodes);
        EXPECT_EQ(w.m->line_count, c.lines);
        Expect_Counts_Consistent(w.m);
    }
    // Mono-symmetric I: the web stands at the middle of the wider flange.
    MODEL i(Make_Mono_I_Wall_Model(30, 20, 10, 1.5, 1, 0.8));
    EXPECT_EQ(i.m->nodes[1]->y, 10.0);
    EXPECT_EQ(i.m->nodes[3]->y, 15.0);
    EXPECT_EQ(i.m->nodes[4]->z, 29.5);
}

// b = h: two half circles; b slightly different: the four-arc oval.
TEST(ProfilShapes, OvalHollow) {
    MODEL c(Make_Oval_Hollow_Wall_Model(20, 20, 1));
    ASSERT_NE(c.m, nullptr);
    EXPECT_EQ(c.m->node_count, 2);
    EXPECT_EQ(c.m->line_count, 2);
    EXPECT_DOUBLE_EQ(c.m->lines[0]->sagitta, -9.5);
    Calc_Wall_Model_Outline(c.m);
    EXPECT_NEAR(c.m->y_max - c.m->y_min, 20.0, 0.05);
    EXPECT_NEAR(c.m->z_max - c.m->z_min, 20.0, 0.05);
    MODEL o(Make_Oval_Hollow_Wall_Model(20, 20.5, 1));
    ASSERT_NE(o.m, nullptr);
    EXPECT_EQ(o.m->node_count, 4);
    EXPECT_EQ(o.m->line_count, 4);
    Expect_Counts_Consistent(o.m);
}

// Fillet arcs contribute their subdivision points: a tee with root radii has more outline
// points than the sharp one, and every arc segment of k > 1 pieces gives k points (2k on the
// long sides, segments 3 and 8).
TEST(ProfilShapes, FilletArcsGiveTheirPoints) {
    auto tee = [](double r) {
        PROFILE_WALL_MODEL* m = New_Wall_Model(4, 3);
        Set_Wall_Model_Node(m, 0, 10, 0.5);
        Set_Wall_Model_Node(m, 1, 5, 0.5);
        Set_Wall_Model_Node(m, 2, 0, 0.5);
        Set_Wall_Model_Node(m, 3, 5, 10);
        Set_Wall_Model_Line(m, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, r);
        Set_Wall_Model_Line(m, 1, 2, 1, 0, 1, 1, 0, 0, 0, r, 0, 0);
        Set_Wall_Model_Line(m, 2, 1, 3, 0, 1, 1, 0, 0, r, 0, r, 0);
        return m;
    };
    MODEL sharp(tee(0.0)), round(tee(1.0));
    Calc_Wall_Model_Outline(sharp.m);
    Calc_Wall_Model_Outline(round.m);
    int expected = 0;
    const DWQB_OUTLINE_SEGMENT* seg = Get_DWQB_Line_Outline(2);
    ASSERT_NE(seg, nullptr);
    bool arcs = false;
    for (int k = 0; k < DWQB_SEGMENTS_PER_LINE; ++k) {
        if ((seg[k].flags & DWQB_SEG_SET) == 0 || (seg[k].flags & DWQB_SEG_EMPTY) != 0) continue;
        if ((seg[k].flags & DWQB_SEG_ARC) != 0 && seg[k].n_sub > 1) {
            expected += (k == 2 || k == 7) ? 2 * seg[k].n_sub : seg[k].n_sub;
            arcs = true;
        } else {
            expected += 1;
        }
    }
    EXPECT_TRUE(arcs);
    EXPECT_EQ(round.m->lines[2]->outline_count, expected);
    EXPECT_GT(round.m->lines[2]->outline_count, sharp.m->lines[2]->outline_count);
    EXPECT_NEAR(round.m->z_max, 10.0, 1e-9);
    EXPECT_NEAR(round.m->y_max, 10.0, 1e-9);
}
