// Line lists of the partial internal forces: shares of unit shear forces and torsion of an
// I section against thin-walled hand values, the correction of the sums, arc pieces.
#include "vemoextr/dwqb_tsv_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_tables.h"

namespace {

class DwqbTsvLines : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_DWQB_Model();
        Get_Querschnitt_Tables()->flags |= QT_FLAG_EXTENDED;
    }
    void TearDown() override {
        Free_DWQB_TSG_Lines(list);
        Reset_DWQB_Model();
        Get_Querschnitt_Tables()->flags &= ~QT_FLAG_EXTENDED;
    }
    DWQB_TSG_LINES* list = nullptr;
};

// Welded I section without fillets (cm); the web is added first so that sorting matters.
void Build_I(double b, double tf, double hw, double tw) {
    Add_DWQB_Node(1, -b / 2, -hw / 2);
    Add_DWQB_Node(2, 0, -hw / 2);
    Add_DWQB_Node(3, b / 2, -hw / 2);
    Add_DWQB_Node(4, -b / 2, hw / 2);
    Add_DWQB_Node(5, 0, hw / 2);
    Add_DWQB_Node(6, b / 2, hw / 2);
    Add_DWQB_Line_Thickness(5, 2, 5, tw);
    Add_DWQB_Line_Thickness(1, 1, 2, tf);
    Add_DWQB_Line_Thickness(2, 2, 3, tf);
    Add_DWQB_Line_Thickness(3, 4, 5, tf);
    Add_DWQB_Line_Thickness(4, 5, 6, tf);
}

TEST_F(DwqbTsvLines, ISectionSharesAgainstThinWalledTheory) {
    Build_I(20.0, 1.0, 30.0, 0.6);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    ASSERT_EQ(Make_DWQB_TSG_Lines(&list, 0), 1);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count, 5);
    EXPECT_GE(list->capacity, 5);
    ASSERT_EQ(Sort_DWQB_TSG_Lines(list), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list->entries[i].number, i + 1);
    // Shear centre of the doubly symmetric section: the reference point is the centroid.
    EXPECT_NEAR(list->y_r, 0.0, 1e-9);
    EXPECT_NEAR(list->z_r, 0.0, 1e-9);
    // Unit V_z: the web takes all of it (flanges carry it across only, cancelling); unit
    // V_y: the four flange halves take a quarter each.
    const DWQB_TSG_LINE& web = list->entries[4];
    EXPECT_NEAR(web.share[3], 1.0, 1e-4);
    EXPECT_NEAR(web.share[0], 0.0, 1e-9);
    double area = 0.0;
    for (int i = 0; i < 4; ++i) {
        const DWQB_TSG_LINE& f = list->entries[i];
        EXPECT_NEAR(std::fabs(f.share[0]), 0.25, 1e-4) << i;
        EXPECT_NEAR(f.share[3], 0.0, 1e-9) << i;
        EXPECT_EQ(f.sub, nullptr);
        // Flange half 10 x 1: mean warping ordinate -+ (15 x 10) / 2 = 75 cm².
        EXPECT_NEAR(std::fabs(f.omega_m), 75.0, 0.5) << i;
        EXPECT_NEAR(f.length, 10.0, 1e-9);
        area += f.weight;
    }
    area += web.weight;
    // Outline areas add up to the section: flanges 2 x 20 x 1 and the web 0.6 x 29 between the
    // flange faces (the outlines share the joint areas out between the walls).
    EXPECT_NEAR(area, 57.4, 1e-9);
    const double A = web.weight;
    EXPECT_GE(A, 17.4 - 1e-9);
    EXPECT_LE(A, 0.6 * 30.0 + 1e-9);
    EXPECT_NEAR(web.inv_a[0], 1.0 / A, 1e-12);
    EXPECT_NEAR(web.inv_a[1], 1.0 / A, 1e-12);
    // w_pl = 4 / (h (2 A - h²)), h = min(t, A / t) = 0.6.
    EXPECT_NEAR(web.w_pl, 4.0 / (0.6 * (2.0 * A - 0.36)), 1e-12);
    EXPECT_NEAR(web.omega_m, 0.0, 1e-9);
    EXPECT_NEAR(web.length, 30.0, 1e-9);
    EXPECT_NEAR(web.t_mean, A / 30.0, 1e-12);
    EXPECT_NEAR(web.angle, std::numbers::pi / 2, 1e-12);
    // Sums: unit V_y adds up to 1 along y and 0 along z; unit V_z to 1 along z, 0 along y;
    // the open section's torsion shares add up to 1.
    EXPECT_NEAR(list->sums[0], 1.0, 1e-5);
    EXPECT_NEAR(list->sums[1], 0.0, 1e-5);
    EXPECT_NEAR(list->sums[4], 0.0, 1e-5);
    EXPECT_NEAR(list->sums[5], 1.0, 1e-5);
    EXPECT_NEAR(list->sums[15], 1.0, 1e-9);
    for (int k = 11; k <= 14; ++k) EXPECT_EQ(list->sums[k], 0.0);
    EXPECT_EQ(list->cell_count, 0);
}

TEST_F(DwqbTsvLines, ClosedBoxCarriesTheTorsionByItsCellFlow) {
    // Box 20 x 10 (centre lines), walls 1 cm: one closed cell.
    Add_DWQB_Node(1, -10.0, -5.0);
    Add_DWQB_Node(2, 10.0, -5.0);
    Add_DWQB_Node(3, 10.0, 5.0);
    Add_DWQB_Node(4, -10.0, 5.0);
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
    Add_DWQB_Line_Thickness(2, 2, 3, 1.0);
    Add_DWQB_Line_Thickness(3, 3, 4, 1.0);
    Add_DWQB_Line_Thickness(4, 4, 1, 1.0);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    ASSERT_EQ(Make_DWQB_TSG_Lines(&list, 0), 1);
    ASSERT_EQ(list->count, 4);
    EXPECT_EQ(list->cell_count, 1);
    // Unit shares of V_y and V_z, and the torsion: the open shares plus the moment of the
    // cell flow q_t = 1 / (2 A_m) give the whole unit torque.
    EXPECT_NEAR(list->sums[0], 1.0, 1e-5);
    EXPECT_NEAR(list->sums[5], 1.0, 1e-5);
    EXPECT_NEAR(list->sums[1], 0.0, 1e-5);
    EXPECT_NEAR(list->sums[4], 0.0, 1e-5);
    EXPECT_NEAR(list->sums[15], 1.0, 1e-9);
    // The cell flow goes round: its components add up to 0.
    EXPECT_NEAR(list->sums[3], 0.0, 1e-9);
    EXPECT_NEAR(list->sums[7], 0.0, 1e-9);
    // Bredt: the moment of the cell flow is 2 A_m q_t = I_T,closed / I_T; the webs of the
    // box (lines 2 and 4) take the larger V_z shares, by symmetry half each.
    EXPECT_NEAR(list->entries[1].share[3], 0.5, 1e-4);
    EXPECT_NEAR(list->entries[3].share[3], 0.5, 1e-4);
}

TEST_F(DwqbTsvLines, ListIsReusedWhenItsCapacitySuffices) {
    Build_I(20.0, 1.0, 30.0, 0.6);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    ASSERT_EQ(Make_DWQB_TSG_Lines(&list, 8), 1);
    EXPECT_EQ(list->capacity, 8);
    DWQB_TSG_LINES* first = list;
    ASSERT_EQ(Make_DWQB_TSG_Lines(&list, 0), 1);
    EXPECT_EQ(list, first);
    EXPECT_EQ(list->count, 5);
    EXPECT_EQ(Make_DWQB_TSG_Lines(nullptr, 0), 0);
    EXPECT_EQ(Sort_DWQB_TSG_Lines(nullptr), 0);
    Free_DWQB_TSG_Lines(nullptr);
}

TEST_F(DwqbTsvLines, QuarterCircleArcIsSplitIntoFourPieces) {
    // Quarter circle of radius 10 cm from (10, 0) to (0, 10), thickness 0.5.
    const double R = 10.0;
    Add_DWQB_Node(1, R, 0.0);
    Add_DWQB_Node(2, 0.0, R);
    DWQB_LINE_PROPS p;
    p.t_start = p.t_end = 0.5;
    p.sagitta = R * (1.0 - std::cos(std::numbers::pi / 4));
    Add_DWQB_Line(1, 0, 1, 2, &p);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    const DWQB_LINE* line = Find_DWQB_Line(1);
    ASSERT_NE(line, nullptr);
    ASSERT_NEAR(std::fabs(line->outline.half_angle), std::numbers::pi / 4, 1e-6);
    ASSERT_EQ(Make_DWQB_TSG_Lines(&list, 0), 1);
    ASSERT_EQ(list->count, 1);
    const DWQB_TSG_LINE& e = list->entries[0];
    ASSERT_NE(e.sub, nullptr);
    ASSERT_EQ(e.sub->count, 4);
    double w = 0.0;
    for (int k = 0; k < 4; ++k) {
        const DWQB_TSG_LINE& q = e.sub->entries[k];
        EXPECT_EQ(q.number, 1);
        w += q.weight;
        EXPECT_NEAR(q.inv_a[0], 4.0 * e.inv_a[0], 1e-12);
        // Centroid of a thin circular arc of opening 2 phi = 22.5°: radius R sin(phi) / phi, at
        // the middle angles 11.25°, 33.75°, ...
        const double phi = std::numbers::pi / 16;
        const double r = std::hypot(q.y - line->outline.centre_y, q.z - line->outline.centre_z);
        EXPECT_NEAR(r, R * std::sin(phi) / phi, 1e-3) << k;
        const double at = std::atan2(q.z - line->outline.centre_z, q.y - line->outline.centre_y);
        if (k > 0) {
            const DWQB_TSG_LINE& prev = e.sub->entries[k - 1];
            const double at0 = std::atan2(prev.z - line->outline.centre_z, prev.y - line->outline.centre_y);
            EXPECT_NEAR(std::fabs(std::remainder(at - at0, 2 * std::numbers::pi)), std::numbers::pi / 8, 1e-9) << k;
        }
        // The piece's direction is the tangent at its middle, across the radius.
        EXPECT_NEAR(std::cos(q.angle - at), 0.0, 1e-9) << k;
    }
    EXPECT_NEAR(w, e.weight, 1e-9);
    // The unit shares still add up after the correction, and the pieces carry the line's open
    // torsion share between them (the open section's torsion adds up to 1).
    EXPECT_NEAR(list->sums[15], 1.0, 1e-9);
    EXPECT_NEAR(list->sums[0], 1.0, 1e-5);
    EXPECT_NEAR(list->sums[5], 1.0, 1e-5);
    // Single entry API.
    DWQB_TSG_LINE one;
    ASSERT_EQ(Make_DWQB_TSG_Line(line, &one), 1);
    ASSERT_NE(one.sub, nullptr);
    Free_DWQB_TSG_Line_Sublist(&one);
    EXPECT_EQ(one.sub, nullptr);
    EXPECT_EQ(Make_DWQB_TSG_Line(nullptr, &one), 0);
}

TEST_F(DwqbTsvLines, CorrectionAndSumsOfHandMadeEntries) {
    DWQB_TSG_LINE pieces[2];
    DWQB_TSG_SUBLIST sub;
    sub.entries = pieces;
    sub.capacity = sub.count = 2;
    pieces[0].weight = 1.0;
    pieces[0].y = 1.0;
    pieces[0].share[2] = 0.5;
    pieces[1].weight = 3.0;
    pieces[1].y = -1.0;
    pieces[1].share[2] = 0.5;
    DWQB_TSG_LINE top;
    top.weight = 4.0;
    top.sub = &sub;
    Correct_TSG_Entry(&top, 0.1, 0.0, 0.0, 0.0);
    EXPECT_NEAR(top.share[0], 0.4, 1e-15);
    EXPECT_NEAR(pieces[0].share[0], 0.1, 1e-15);
    EXPECT_NEAR(pieces[1].share[0], 0.3, 1e-15);
    DWQB_TSG_LINES header;
    double area = 0.0;
    Sum_TSG_Entry(&header, &area, &top, 0.0, 0.0);
    // Only the pieces count: share[0] 0.1 + 0.3; moment of the V_y flows
    // dy share[2] - dz share[0] = 1 x 0.5 + (-1) x 0.5 = 0.
    EXPECT_NEAR(header.sums[0], 0.4, 1e-15);
    EXPECT_NEAR(header.sums[4], 1.0, 1e-15);
    EXPECT_NEAR(header.sums[8], 0.0, 1e-15);
    EXPECT_NEAR(area, 4.0, 1e-15);
    DWQB_TSG_LINE a, b;
    a.number = 3;
    b.number = 7;
    EXPECT_EQ(Compare_TSG_Entries(&a, &b), -4);
}

}  // namespace
