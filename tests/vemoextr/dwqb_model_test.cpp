// The current thin-walled model: building it node by node and line by line, its status,
// free lists and line cache, the copy into the section tables, and the section key.
#include "vemoextr/dwqb_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "vemoextr/dwqb_tables.h"

namespace {

// Checks the current thin-walled model, which is held as global state rather than as an object:
// the tests fill it through the Add calls and read back the linked records, the status, the
// section tables and the lookups. Nodes have to be added before the lines that use them, because a
// line looks up its end nodes when it is added. Clearing ends the life of a model, so the fixture
// resets before and after each test to keep nodes, lines and status from leaking into the next
// one. The section key tests at the end work on local keys and need no fixture.
class DwqbModel : public ::testing::Test {
protected:
    void SetUp() override { Reset_DWQB_Model(); }
    void TearDown() override { Reset_DWQB_Model(); }
};

// The radii and rotations are all different, so a swapped start and end or left and right would
// show.
TEST_F(DwqbModel, LineKeepsPropsAndGeometry) {
    Add_DWQB_Node(10, 0.0, 0.0);
    Add_DWQB_Node(20, 3.0, 4.0);
    DWQB_LINE_PROPS p;
    p.t_start = 1.0;
    p.t_end = 2.0;
    p.rot_start = 0.1;
    p.rot_end = 0.2;
    p.rad_start_l = 0.3;
    p.rad_start_r = 0.4;
    p.rad_end_l = 0.5;
    p.rad_end_r = 0.6;
    Add_DWQB_Line(7, DWQB_LINE_WALL, 10, 20, &p);
    EXPECT_EQ(Get_DWQB_Model_Status(), DWQB_STATUS_OK);
    DWQB_LINE* l = Find_DWQB_Line(7);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->start_node->number, 10);
    EXPECT_EQ(l->end_node->number, 20);
    // The mean of the end thicknesses, (1 + 2) / 2.
    EXPECT_DOUBLE_EQ(l->t_mean, 1.5);
    EXPECT_DOUBLE_EQ(l->rot_start, 0.1);
    EXPECT_DOUBLE_EQ(l->rot_end, 0.2);
    EXPECT_DOUBLE_EQ(l->rad_start_l, 0.3);
    EXPECT_DOUBLE_EQ(l->rad_start_r, 0.4);
    EXPECT_DOUBLE_EQ(l->rad_end_l, 0.5);
    EXPECT_DOUBLE_EQ(l->rad_end_r, 0.6);
    EXPECT_DOUBLE_EQ(l->outline.length, 5.0);  // 3-4-5 triangle
    EXPECT_DOUBLE_EQ(l->outline.t_half_mean, 0.75);
    // The half thickness is linear in s from -1 to 1: 0.75 + 0.25 s gives 0.5 at the start and 1.0
    // at the end, half of t_start and t_end.
    EXPECT_DOUBLE_EQ(l->outline.t_half_slope, 0.25);
    EXPECT_DOUBLE_EQ(l->outline.tolerance, 0.001);
    // Adding a line computes only its centre-line geometry. The wall segments stay marked empty at
    // this stage.
    for (const DWQB_OUTLINE_SEGMENT& s : l->segments) {
        EXPECT_EQ(s.flags, DWQB_SEG_EMPTY);
    }
    EXPECT_EQ(l->result, nullptr);
    EXPECT_EQ(Get_DWQB_Line_Kind(l), DWQB_LINE_WALL);
    EXPECT_EQ(Get_DWQB_Line_Kind(nullptr), 0);
}

TEST_F(DwqbModel, LineBeforeItsNodesSetsStatus6UntilCleared) {
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
    EXPECT_EQ(Get_DWQB_Model_Status(), DWQB_STATUS_UNKNOWN_NODE);
    DWQB_LINE* l = Find_DWQB_Line(1);
    ASSERT_NE(l, nullptr);
    // The line is stored despite the unknown nodes, so code that walks the lines has to expect
    // null node pointers.
    EXPECT_EQ(l->start_node, nullptr);
    EXPECT_EQ(l->end_node, nullptr);
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 1, 0);
    // This line is valid, yet adding it does not reset the status. Only the clear below does.
    Add_DWQB_Line_Thickness(2, 1, 2, 1.0);
    EXPECT_EQ(Get_DWQB_Model_Status(), DWQB_STATUS_UNKNOWN_NODE);  // stays
    Clear_DWQB_Model();
    EXPECT_EQ(Get_DWQB_Model_Status(), DWQB_STATUS_OK);
}

// The first status set wins: the unknown-node error of the line does not overwrite the empty
// status, so the earliest cause is the one reported.
TEST_F(DwqbModel, StatusOnceSetIsKept) {
    Set_DWQB_Model_Status(DWQB_STATUS_EMPTY);
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);  // would be 6
    EXPECT_EQ(Get_DWQB_Model_Status(), DWQB_STATUS_EMPTY);
}

// The node search does not stop at the first match. Both records with number 1 have their line
// count raised, and the line is linked to the later one at y = 5.
TEST_F(DwqbModel, DuplicateNodeNumbersLastWinsAndBothCount) {
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(1, 5, 0);
    Add_DWQB_Node(2, 5, 5);
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
    DWQB_LINE* l = Find_DWQB_Line(1);
    ASSERT_NE(l, nullptr);
    EXPECT_DOUBLE_EQ(l->start_node->y, 5.0);
    const DWQB_NODE* first = Get_DWQB_First_Node();
    EXPECT_EQ(first->line_count, 1);
    EXPECT_EQ(first->next->line_count, 1);
}

TEST_F(DwqbModel, LineFromNodeToItselfCountsTwice) {
    Add_DWQB_Node(4, 1, 1);
    Add_DWQB_Line_Thickness(1, 4, 4, 1.0);
    DWQB_LINE* l = Find_DWQB_Line(1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->start_node, l->end_node);
    // Each end of a line counts separately, so a closed line gives its single node a count of 2.
    EXPECT_EQ(l->start_node->line_count, 2);
    EXPECT_DOUBLE_EQ(l->outline.length, 0.0);
    // A zero-length line keeps its point as centre.
    double y = 0, z = 0;
    // With length 0 the parameter has no influence; 0.3 is an arbitrary position and still has to
    // give the node's own coordinates.
    Line_Centre_Point(&l->outline, &y, &z, 0.3);
    EXPECT_DOUBLE_EQ(y, 1.0);
    EXPECT_DOUBLE_EQ(z, 1.0);
}

TEST_F(DwqbModel, NullPropsGiveZeroThickness) {
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 1, 0);
    Add_DWQB_Line(1, DWQB_LINE_IGNORED, 1, 2, nullptr);
    DWQB_LINE* l = Find_DWQB_Line(1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->kind, DWQB_LINE_IGNORED);
    EXPECT_EQ(l->t_mean, 0.0);
    EXPECT_EQ(l->rad_end_r, 0.0);
}

TEST_F(DwqbModel, CopyToTables) {
    Add_DWQB_Node(11, 0.0, 0.0);
    Add_DWQB_Node(12, 10.0, 0.0);
    Add_DWQB_Node(13, 10.0, 5.0);
    Add_DWQB_Line_Thickness(101, 11, 12, 1.0);
    DWQB_LINE_PROPS p;
    p.t_start = 1.0;
    p.t_end = 3.0;
    Add_DWQB_Line(102, 0, 12, 13, &p);
    // Node 99 does not exist. The copy still succeeds and writes -1 as the end row, while the
    // known start node 13 keeps its row 2.
    Add_DWQB_Line_Thickness(103, 13, 99, 1.0);  // dangling
    EXPECT_EQ(Copy_DWQB_Model_to_Tables(), 0);
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    EXPECT_EQ(t->node_count, 3);
    EXPECT_EQ(t->line_count, 3);
    EXPECT_EQ(t->node_number[2], 13);
    EXPECT_FLOAT_EQ(t->node_y[1], 10.0f);
    EXPECT_FLOAT_EQ(t->node_z[2], 5.0f);
    EXPECT_EQ(t->line_number[1], 102);
    EXPECT_EQ(t->line_start[1], 1);
    EXPECT_EQ(t->line_end[1], 2);
    // The table has one thickness per line, so the tapered wall is stored with its mean, (1 + 3) /
    // 2 = 2.
    EXPECT_FLOAT_EQ(t->line_thickness[1], 2.0f);
    EXPECT_EQ(t->line_start[2], 2);
    EXPECT_EQ(t->line_end[2], -1);
    // The copy leaves each node's table row in its work field; the second node has row 1.
    EXPECT_EQ(Get_DWQB_First_Node()->next->work, 1);
}

// With 101 nodes the first 100 rows are filled, the copy returns 1, and it stops before the lines,
// so even the one valid line is missing from the tables.
TEST_F(DwqbModel, CopyRefusesMoreThan100Nodes) {
    for (int i = 1; i <= 101; ++i) {
        Add_DWQB_Node(i, i, 0);
    }
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
    EXPECT_EQ(Copy_DWQB_Model_to_Tables(), 1);
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    EXPECT_EQ(t->node_count, 100);
    EXPECT_EQ(t->line_count, 0);
    const DWQB_NODE* n = Get_DWQB_First_Node();
    while (n->next != nullptr) {
        n = n->next;
    }
    // The last node is also numbered, although its index 100 lies one past the last table row
    // (99). A work value is therefore a usable row only when the copy returned 0.
    EXPECT_EQ(n->work, 100);
}

TEST_F(DwqbModel, CopyLineLimit) {
    struct Case {
        int lines;
        int result;
        int rows;
    };
    // Both sides of the limit: 100 lines fit, while the 101st makes the copy return 1 and leaves
    // the 100 rows already written.
    for (const Case c : {Case{100, 0, 100}, Case{101, 1, 100}}) {
        // Few nodes (more than 100 would stop the copy first), many lines between them.
        Reset_DWQB_Model();
        for (int i = 0; i < 50; ++i) {
            Add_DWQB_Node(i, 0, i);
        }
        for (int i = 0; i < c.lines; ++i) {
            // The start node runs from 0 to 48 and the end is the next number, so every line joins
            // existing nodes; from i = 49 on the same pairs repeat under new line numbers.
            Add_DWQB_Line_Thickness(i + 1, i % 49, i % 49 + 1, 1.0);
        }
        EXPECT_EQ(Copy_DWQB_Model_to_Tables(), c.result) << c.lines;
        EXPECT_EQ(Get_Querschnitt_Tables()->line_count, c.rows) << c.lines;
    }
}

TEST_F(DwqbModel, CacheAndClear) {
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 1, 0);
    Add_DWQB_Line_Thickness(5, 1, 2, 1.0);
    // Lines differ here from nodes, where the last duplicate wins.
    Add_DWQB_Line_Thickness(5, 2, 1, 2.0);  // same number again: the first one is found
    DWQB_LINE* l = Find_DWQB_Line(5);
    ASSERT_NE(l, nullptr);
    EXPECT_DOUBLE_EQ(l->t_mean, 1.0);
    EXPECT_EQ(Get_DWQB_Line_Outline(5), &l->segments[0]);
    EXPECT_EQ(Find_DWQB_Line(6), nullptr);
    EXPECT_EQ(Find_DWQB_Line(5), l);  // cache unchanged by the miss
    Clear_DWQB_Model();
    EXPECT_EQ(Find_DWQB_Line(5), nullptr);
    EXPECT_EQ(Get_DWQB_Line_Outline(5), nullptr);
    EXPECT_EQ(Get_DWQB_First_Line(), nullptr);
    EXPECT_EQ(Get_DWQB_First_Node(), nullptr);
}

TEST_F(DwqbModel, RecordsAreReusedFromFreeLists) {
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 1, 0);
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
    DWQB_NODE* n1 = Get_DWQB_First_Node();
    DWQB_LINE* l1 = Get_DWQB_First_Line();
    // Both records are made dirty before the clear, so the zeros checked below prove that reuse
    // wipes the old contents. The saved pointers serve afterwards only for comparing addresses.
    l1->chain_kind = 9;
    n1->flags = 0x1000;
    Clear_DWQB_Model();
    Add_DWQB_Node(3, 0, 0);
    Add_DWQB_Node(4, 1, 0);
    Add_DWQB_Line_Thickness(2, 3, 4, 1.0);
    EXPECT_EQ(Get_DWQB_First_Line(), l1);  // reused record, cleared
    EXPECT_EQ(Get_DWQB_First_Line()->chain_kind, 0);
    EXPECT_EQ(Get_DWQB_First_Line()->next, nullptr);
    EXPECT_EQ(Get_DWQB_First_Node(), n1);
    EXPECT_EQ(Get_DWQB_First_Node()->flags, 0);
    EXPECT_EQ(Get_DWQB_First_Node()->line_count, 1);
    EXPECT_EQ(Get_DWQB_Node_Count(), 2);
    EXPECT_EQ(Get_DWQB_Line_Count(), 1);
}

int g_clear_calls = 0;
void Count_Clear() { ++g_clear_calls; }

TEST_F(DwqbModel, ClearRunsRegisteredCallbacks) {
    Add_DWQB_Clear_Callback(Count_Clear);
    Add_DWQB_Clear_Callback(Count_Clear);  // once only
    // Zeroed directly before the clear, so that only this one call is counted. A callback
    // registered twice would give 2.
    g_clear_calls = 0;
    Clear_DWQB_Model();
    EXPECT_EQ(g_clear_calls, 1);
}

// Every field gets a non-default value first. The reset works in place, so the table pointer
// fetched before it stays usable.
TEST_F(DwqbModel, ResetEmptiesTheTables) {
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    std::strcpy(t->name, "HEB 200");
    t->values[QV_A] = 78.1;
    t->flags = 0x1000;
    t->cell_count = 3;
    t->node_count = t->line_count = 5;
    t->section_id[0] = 7;
    t->model_type = 2;
    Reset_DWQB_Model();
    EXPECT_EQ(t->model_type, 0);
    // The empty name is a single blank, not a zero-length string, and unused section ids are -1
    // rather than 0.
    EXPECT_STREQ(t->name, " ");
    EXPECT_EQ(t->values[QV_A], 0.0);
    EXPECT_EQ(t->flags, 0u);
    EXPECT_EQ(t->cell_count, 0);
    EXPECT_EQ(t->node_count, 0);
    EXPECT_EQ(t->line_count, 0);
    EXPECT_EQ(t->section_id[0], -1);
    EXPECT_EQ(t->section_id[2], -1);
}

TEST_F(DwqbModel, WarpingOrdinatesLookup) {
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 1, 0);
    Add_DWQB_Line_Thickness(3, 1, 2, 1.0);
    Find_DWQB_Line(3)->omega_start = -2.5;
    Find_DWQB_Line(3)->omega_end = 4.0;
    double a = 9, b = 9;
    EXPECT_EQ(Get_DWQB_Line_Warping_Ordinates(3, &a, &b), 1);
    EXPECT_EQ(a, -2.5);
    EXPECT_EQ(b, 4.0);
    // A miss returns 0 and leaves the output as it was, so callers have to check the result before
    // using the ordinates.
    a = b = 9;
    EXPECT_EQ(Get_DWQB_Line_Warping_Ordinates(4, &a, &b), 0);
    EXPECT_EQ(a, 9);
}

// The parameter runs from -1 at the first point to 1 at the second; 0 gives the middle of a
// straight segment, here (3, 0).
TEST_F(DwqbModel, OutlinePointAtSegmentEnds) {
    DWQB_OUTLINE_SEGMENT seg;
    seg.flags = DWQB_SEG_SET;
    seg.y0 = 1;
    seg.z0 = 2;
    seg.y1 = 5;
    seg.z1 = -2;
    double y, z;
    Calc_DWQB_Outline_Point(-1.0, &seg, &y, &z);
    EXPECT_DOUBLE_EQ(y, 1);
    EXPECT_DOUBLE_EQ(z, 2);
    Calc_DWQB_Outline_Point(1.0, &seg, &y, &z);
    EXPECT_DOUBLE_EQ(y, 5);
    EXPECT_DOUBLE_EQ(z, -2);
    Calc_DWQB_Outline_Point(0.0, &seg, &y, &z);
    EXPECT_DOUBLE_EQ(y, 3);
    EXPECT_DOUBLE_EQ(z, 0);
    // A fillet arc without an owning line: a quarter circle of radius 1 about the origin
    // from (1, 0) to (0, 1); it bulges away from the origin, to the right of its chord, so
    // its sagitta is -(1 - 1/sqrt(2)).
    DWQB_OUTLINE_SEGMENT arc;
    arc.flags = DWQB_SEG_SET | DWQB_SEG_ARC;
    arc.y0 = 1;
    arc.z0 = 0;
    arc.y1 = 0;
    arc.z1 = 1;
    arc.sagitta = -(1.0 - 1.0 / std::sqrt(2.0));
    // Points on the chord would fail this: its middle (0.5, 0.5) is only 0.707 from the origin,
    // and the sagitta of 0.293 makes up the rest to radius 1.
    for (double s : {-1.0, -0.5, 0.0, 0.7, 1.0}) {
        Calc_DWQB_Outline_Point(s, &arc, &y, &z);
        EXPECT_NEAR(std::hypot(y, z), 1.0, 1e-12) << s;
    }
    Calc_DWQB_Outline_Point(1.0, &arc, &y, &z);
    EXPECT_NEAR(y, 0.0, 1e-12);
    EXPECT_NEAR(z, 1.0, 1e-12);
    Calc_DWQB_Outline_Point(0.5, nullptr, &y, &z);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);
}

// The outputs start at 7 to show that a null line writes zeros, unlike the lookup by number, which
// leaves them alone on a miss.
TEST_F(DwqbModel, LineLookupsOfNullLine) {
    double y = 7, z = 7, s = 7, a = 7;
    Calc_DWQB_Line_Point(nullptr, 0.5, 1.0, &y, &z);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);
    Calc_DWQB_Line_Coordinates(nullptr, 1, 1, &s, &a);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(a, 0.0);
    y = z = 7;
    Calc_DWQB_Line_Centre_Point(nullptr, 0.5, &y, &z);
    EXPECT_EQ(y, 0.0);
}

// ---- Section key ------------------------------------------------------------------------

TEST(QuerschnittKey, StartsInvalid) { EXPECT_EQ(Get_Querschnitt_Key()->section_code, QUERSCHNITT_NO_SECTION); }

// A null key sorts before any other key and equals another null key, so the comparison gives a
// sign and not just a difference.
TEST(QuerschnittKey, CompareAndCopy) {
    QUERSCHNITT_KEY a{}, b{};
    EXPECT_EQ(Compare_Querschnitt_Key(nullptr, nullptr), 0);
    EXPECT_EQ(Compare_Querschnitt_Key(&a, nullptr), 1);
    EXPECT_EQ(Compare_Querschnitt_Key(nullptr, &b), -1);
    EXPECT_EQ(Compare_Querschnitt_Key(&a, &b), 0);
    a.section_code = 1;
    a.dims[3] = 20.0f;
    std::strcpy(a.name, "HEB 200");
    EXPECT_NE(Compare_Querschnitt_Key(&a, &b), 0);

    // With a user-section text.
    char text[] = "#Q000012 user section";
    a.text = text;
    // The length, 21 here, leaves out the terminating zero.
    a.text_length = static_cast<int>(std::strlen(text));
    a.text_capacity = a.text_length;
    EXPECT_EQ(Copy_Querschnitt_Key(&b, &a), 1);
    EXPECT_EQ(Compare_Querschnitt_Key(&a, &b), 0);
    EXPECT_NE(b.text, a.text);  // b owns its own copy
    EXPECT_GE(b.text_capacity, a.text_length);
    // Changing the copy must make the keys differ, which shows that the comparison also reads the
    // text itself and not only its length.
    b.text[3] = 'X';
    EXPECT_NE(Compare_Querschnitt_Key(&a, &b), 0);
    // Missing text buffer with a positive length compares like a null key.
    QUERSCHNITT_KEY c = a;
    c.text = nullptr;
    c.text_capacity = 0;
    EXPECT_EQ(Compare_Querschnitt_Key(&a, &c), 1);
    EXPECT_EQ(Compare_Querschnitt_Key(&c, &a), -1);
    EXPECT_EQ(Copy_Querschnitt_Key(nullptr, &a), 0);
    EXPECT_EQ(Copy_Querschnitt_Key(&b, nullptr), 0);
    // Only b is released: its buffer came from the copy, whereas a.text points to the local array
    // and must not be freed.
    Free_Querschnitt_Key_Text(&b);
    EXPECT_EQ(b.text, nullptr);
    EXPECT_EQ(b.text_capacity, 0);
    EXPECT_EQ(b.text_length, 0);
}

// The destination buffer is reused when the new text fits: 3 characters go into the buffer made
// for 10, and the length, not the buffer size, tells how much of it is valid.
TEST(QuerschnittKey, CopyKeepsDestinationBuffer) {
    QUERSCHNITT_KEY a{}, b{};
    char t1[] = "abcdefghij";
    a.text = t1;
    a.text_length = 10;
    ASSERT_EQ(Copy_Querschnitt_Key(&b, &a), 1);
    char* buffer = b.text;
    char t2[] = "xyz";
    a.text = t2;
    a.text_length = 3;
    ASSERT_EQ(Copy_Querschnitt_Key(&b, &a), 1);
    EXPECT_EQ(b.text, buffer);  // large enough: not reallocated
    EXPECT_EQ(b.text_length, 3);
    EXPECT_EQ(std::memcmp(b.text, "xyz", 3), 0);
    Free_Querschnitt_Key_Text(&b);
}

}  // namespace
