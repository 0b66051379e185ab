// Partial internal forces of line groups: equilibrium sums, flat and grouped views, reuse of
// the record.
#include "vemoextr/tsg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A line that carries the share a_y of V_y along y and a_z of V_z along z, with the shear
// stress coefficient 1 / area.
DWQB_TSG_LINE Line(int number, double y, double z, double a_y, double a_z, double area) {
    DWQB_TSG_LINE e{};
    e.number = number;
    e.y = y;
    e.z = z;
    e.share[0] = a_y;
    e.share[3] = a_z;
    e.weight = area;
    e.inv_a[0] = e.inv_a[1] = 1.0 / area;
    return e;
}

struct List {
    std::vector<DWQB_TSG_LINE> entries;
    DWQB_TSG_LINES header{};
    DWQB_TSG_LINES* get() {
        header.entries = entries.data();
        header.count = static_cast<int>(entries.size());
        header.capacity = header.count;
        return &header;
    }
};

TEST(TsgLineForces, EmptyListGivesTheForcesAsResiduals) {
    DWQB_TSG_LINES empty{};
    const MEMBER_FORCES f{0, 10.0, -4.0, 30.0, 0, 0, 5.0, 0};
    TSG_LINE_FORCES* r = nullptr;
    ASSERT_EQ(Calc_TSG_Line_Forces(&f, &empty, 23.5, &r, 0, 0), 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 0);
    EXPECT_EQ(r->u_max, 0.0);
    EXPECT_EQ(r->dV_y, -10.0);
    EXPECT_EQ(r->dV_z, 4.0);
    EXPECT_EQ(r->dT, -35.0);
    EXPECT_EQ(r->zero, 0.0);
    Free_TSG_Line_Forces(r);
}

TEST(TsgLineForces, SharesInEquilibriumLeaveNoResidual) {
    // Two flanges share V_y (0.5 each, at z = +-10), a web carries V_z (at y = 0). The
    // torsion T = 0 and the V_y shares at +-z cancel: every residual vanishes.
    List l;
    l.entries = {Line(1, 0, 10, 0.5, 0.0, 15.0), Line(2, 0, -10, 0.5, 0.0, 15.0), Line(3, 0, 0, 0.0, 1.0, 12.0)};
    l.header.cell_count = 0;
    const MEMBER_FORCES f{0, 30.0, 120.0, 0, 0, 0, 0, 0};
    TSG_LINE_FORCES* r = nullptr;
    ASSERT_EQ(Calc_TSG_Line_Forces(&f, l.get(), 23.5, &r, 0, 0), 1);
    ASSERT_EQ(r->count, 3);
    EXPECT_NEAR(r->dV_y, 0.0, 1e-12);
    EXPECT_NEAR(r->dV_z, 0.0, 1e-12);
    EXPECT_NEAR(r->dT, 0.0, 1e-12);
    // Web: tau = V_z / A_w = 10 kN/cm², utilisation tau sqrt(3) / f_y.
    EXPECT_EQ(r->entries[2].line, 3);
    EXPECT_NEAR(r->entries[2].tau, 10.0, 1e-12);
    EXPECT_NEAR(r->entries[2].utilisation, 10.0 * std::sqrt(3.0) / 23.5, 1e-12);
    EXPECT_NEAR(r->u_max, 10.0 * std::sqrt(3.0) / 23.5, 1e-12);
    // Flanges: 15 kN over 15 cm² = 1 kN/cm².
    EXPECT_NEAR(r->entries[0].tau, 1.0, 1e-12);
    Free_TSG_Line_Forces(r);
}

TEST(TsgLineForces, TorsionResidualAboutTheReferencePoint) {
    // One line at (5, 0) relative to the reference point (1, 0) carrying V_z: moment
    // (5 - 1) V_z about the reference point, minus the given T.
    List l;
    l.entries = {Line(7, 5.0, 0.0, 0.0, 1.0, 10.0)};
    l.header.y_r = 1.0;
    const MEMBER_FORCES f{0, 0.0, 2.0, 3.0, 0, 0, 0, 0};
    TSG_LINE_FORCES* r = nullptr;
    ASSERT_EQ(Calc_TSG_Line_Forces(&f, l.get(), 23.5, &r, 0, 0), 1);
    EXPECT_NEAR(r->dT, 4.0 * 2.0 - 3.0, 1e-12);
    Free_TSG_Line_Forces(r);
}

TEST(TsgLineForces, GroupedViewWalksTheLeaves) {
    // Entry 0: no nested list (itself). Entry 1: nested list of one piece (itself, one leaf).
    // Entry 2: three pieces, the middle one split again into two.
    DWQB_TSG_LINE inner[2] = {Line(30, 0, 0, 0.1, 0, 1), Line(31, 0, 0, 0.1, 0, 1)};
    DWQB_TSG_SUBLIST inner_list{inner, 2, 2};
    DWQB_TSG_LINE pieces[3] = {Line(20, 0, 0, 0.2, 0, 1), Line(21, 0, 0, 0, 0, 1), Line(22, 0, 0, 0.2, 0, 1)};
    pieces[1].sub = &inner_list;
    DWQB_TSG_SUBLIST pieces_list{pieces, 3, 3};
    DWQB_TSG_LINE single[1] = {Line(99, 0, 0, 0, 0, 1)};
    DWQB_TSG_SUBLIST single_list{single, 1, 1};
    List l;
    l.entries = {Line(1, 0, 0, 0.2, 0, 1), Line(2, 0, 0, 0.2, 0, 1), Line(3, 0, 0, 0, 0, 1)};
    l.entries[1].sub = &single_list;
    l.entries[2].sub = &pieces_list;
    DWQB_TSG_LINES* list = l.get();

    EXPECT_EQ(Count_TSG_Lines(list, 0), 3);
    EXPECT_EQ(Count_TSG_Lines(list, 1), 6);  // 1 + 1 + (1 + 2 + 1)
    EXPECT_EQ(Count_TSG_Lines(nullptr, 1), 0);
    struct Expect {
        int index, number, top, offset;
    };
    const Expect cases[] = {{0, 1, 0, -1}, {1, 2, 1, 0}, {2, 20, 2, 0}, {3, 30, 2, 1}, {4, 31, 2, 2}, {5, 22, 2, 3}};
    for (const Expect& c : cases) {
        int top = -7, offset = -7;
        const DWQB_TSG_LINE* e = Get_TSG_Line(list, c.index, 1, &top, &offset);
        ASSERT_NE(e, nullptr) << c.index;
        EXPECT_EQ(e->number, c.number) << c.index;
        EXPECT_EQ(top, c.top) << c.index;
        EXPECT_EQ(offset, c.offset) << c.index;
    }
    int offset = 0;
    EXPECT_EQ(Get_TSG_Line(list, 6, 1, nullptr, &offset), nullptr);
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(Get_TSG_Line(list, 3, 0, nullptr, &offset), nullptr);
    EXPECT_EQ(Get_TSG_Line(list, 2, 0, nullptr, &offset)->number, 3);
    EXPECT_EQ(offset, -1);

    // Find_TSG_Leaf beyond the leaves answers the entry itself.
    EXPECT_EQ(Find_TSG_Leaf(&l.entries[2], 9, &offset), &l.entries[2]);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(Find_TSG_Leaf(&l.entries[2], 2, &offset)->number, 31);
    EXPECT_EQ(offset, 2);

    // Grouped forces: one entry per leaf, V_y shares 0.2 + 0.2 + 0.2 + 0.1 + 0.1 + 0.2 = 1.
    const MEMBER_FORCES f{0, 10.0, 0, 0, 0, 0, 0, 0};
    TSG_LINE_FORCES* r = nullptr;
    ASSERT_EQ(Calc_TSG_Line_Forces(&f, list, 23.5, &r, 0, 1), 1);
    ASSERT_EQ(r->count, 6);
    EXPECT_EQ(r->entries[3].line, 30);
    EXPECT_NEAR(r->dV_y, 0.0, 1e-12);
    Free_TSG_Line_Forces(r);
}

TEST(TsgLineForces, RecordIsReusedWhenItsCapacitySuffices) {
    List l;
    l.entries = {Line(1, 0, 0, 0.5, 0, 1), Line(2, 0, 0, 0.5, 0, 1), Line(3, 0, 0, 0, 1, 1)};
    const MEMBER_FORCES f{0, 1.0, 1.0, 0, 0, 0, 0, 0};
    TSG_LINE_FORCES* r = nullptr;
    ASSERT_EQ(Calc_TSG_Line_Forces(&f, l.get(), 23.5, &r, 5, 0), 1);
    EXPECT_EQ(r->capacity, 5);
    TSG_LINE_FORCES* first = r;
    l.entries.pop_back();
    ASSERT_EQ(Calc_TSG_Line_Forces(&f, l.get(), 23.5, &r, 0, 0), 1);
    EXPECT_EQ(r, first);
    EXPECT_EQ(r->count, 2);
    EXPECT_EQ(r->capacity, 5);
    // More lines than the capacity: a new record.
    l.entries.assign(7, Line(4, 0, 0, 0, 0, 1));
    ASSERT_EQ(Calc_TSG_Line_Forces(&f, l.get(), 23.5, &r, 0, 0), 1);
    EXPECT_EQ(r->capacity, 7);
    EXPECT_EQ(r->count, 7);
    // Missing forces or lines leave the record; a missing result pointer fails.
    TSG_LINE_FORCES* kept = r;
    EXPECT_EQ(Calc_TSG_Line_Forces(nullptr, l.get(), 23.5, &r, 0, 0), 0);
    EXPECT_EQ(Calc_TSG_Line_Forces(&f, nullptr, 23.5, &r, 0, 0), 0);
    EXPECT_EQ(r, kept);
    EXPECT_EQ(Calc_TSG_Line_Forces(&f, l.get(), 23.5, nullptr, 0, 0), 0);
    Free_TSG_Line_Forces(r);
    Free_TSG_Line_Forces(nullptr);
}

}  // namespace
