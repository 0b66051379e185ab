// Outline-based analysis of the thin-walled model: section values from the wall outlines
// with fillets against published section tables and independent polygon sums, the result
// buffer with its shear-line chains, and sections of separate parts.
#include "vemoextr/dwqb_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_tables.h"
#include "tests/vemoextr/dwqb_test_walls.h"
#include "vemoextr/dwqb_values.h"

namespace {

class DwqbResult : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Reset_DWQB_Model(); }
    static void Start() {
        Reset_DWQB_Model();
        Get_Querschnitt_Tables()->flags |= QT_FLAG_EXTENDED;
    }
};

DWQB_LINE_PROPS Wall(double t, double r_start, double r_end) {
    DWQB_LINE_PROPS p;
    p.t_start = p.t_end = t;
    p.rad_start_l = p.rad_start_r = r_start;
    p.rad_end_l = p.rad_end_r = r_end;
    return p;
}

// IPE 300 in cm: h 30, b 15, t_w 0.71, t_f 1.07, root radius 1.5, as centre lines with
// the fillets at the two web joints.
void Build_IPE300() {
    const double b = 15.0, tw = 0.71, tf = 1.07, r = 1.5, z = (30.0 - tf) / 2.0;
    Add_DWQB_Node(1, -b / 2, -z);
    Add_DWQB_Node(2, 0, -z);
    Add_DWQB_Node(3, b / 2, -z);
    Add_DWQB_Node(4, -b / 2, z);
    Add_DWQB_Node(5, 0, z);
    Add_DWQB_Node(6, b / 2, z);
    DWQB_LINE_PROPS f_end = Wall(tf, 0, r), f_start = Wall(tf, r, 0), web = Wall(tw, r, r);
    Add_DWQB_Line(1, 0, 1, 2, &f_end);
    Add_DWQB_Line(2, 0, 2, 3, &f_start);
    Add_DWQB_Line(3, 0, 4, 5, &f_end);
    Add_DWQB_Line(4, 0, 5, 6, &f_start);
    Add_DWQB_Line(5, 0, 2, 5, &web);
}

TEST_F(DwqbResult, IPE300WithFilletsAgainstThePublishedTable) {
    Build_IPE300();
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    ASSERT_EQ(Get_DWQB_Section_Values(&v), 1);
    // Published: A = 53.81 cm², I_y = 8356 cm⁴, I_z = 603.8 cm⁴, I_w = 125 900 cm⁶,
    // surface 1.160 m²/m. A = 2 b t_f + (h - 2 t_f) t_w + (4 - std::numbers::pi) r² = 53.81.
    EXPECT_NEAR(v.A, 53.81, 0.005);
    EXPECT_NEAR(v.I_y / 8356.0, 1.0, 5e-4);
    EXPECT_NEAR(v.I_z / 603.8, 1.0, 5e-4);
    EXPECT_NEAR(v.I_w / 125900.0, 1.0, 5e-3);
    EXPECT_NEAR(v.U, 116.0, 0.05);
    EXPECT_NEAR(v.U_in, 0.0, 1e-12);
    EXPECT_NEAR(v.y_s, 0.0, 1e-9);
    EXPECT_NEAR(v.z_s, 0.0, 1e-9);
    EXPECT_NEAR(v.y_M, 0.0, 1e-9);
    EXPECT_NEAR(v.z_M, 0.0, 1e-9);
    EXPECT_EQ(v.alpha, 0.0);
    EXPECT_EQ(v.n_parts, 1);
    EXPECT_EQ(v.n_cells, 0);
    // Box of the outline: b x h.
    EXPECT_NEAR(v.y_max - v.y_min, 15.0, 1e-9);
    EXPECT_NEAR(v.z_max - v.z_min, 30.0, 1e-9);
    // W_y = I_y / (h/2) = 557.1 cm³ published.
    EXPECT_NEAR(v.W_y_plus / 557.1, 1.0, 1e-3);
    // I_T of the walls: Σ b t³ / 3 of the centre lines (15.70 cm⁴); the published 20.12
    // counts the fillets, which the sum with the fillet links brings closer.
    const double it_plain = (2 * 15.0 * std::pow(1.07, 3) + 28.93 * std::pow(0.71, 3)) / 3.0;
    EXPECT_NEAR(v.I_T, it_plain, 1e-9);
    const DWQB_PART* s0 = Get_DWQB_Result_Section();
    ASSERT_NE(s0, nullptr);
    EXPECT_NEAR(s0->sums.it_open, it_plain, 1e-9);
    EXPECT_GT(s0->sums.it_open_fillet, it_plain + 1.0);
    EXPECT_LT(s0->sums.it_open_fillet, 20.12);
}

// Moments of a rectangle w x h about its centre with the corners rounded by r, as a
// polygon of n points per quarter circle (shoelace/Green sums written out here).
struct Poly_Moments {
    double A = 0, Iy = 0, Iz = 0, U = 0;
};
Poly_Moments Rounded_Rectangle(double w, double h, double r, int n) {
    std::vector<std::pair<double, double>> p;
    const double cy[4] = {w / 2 - r, -w / 2 + r, -w / 2 + r, w / 2 - r};
    const double cz[4] = {h / 2 - r, h / 2 - r, -h / 2 + r, -h / 2 + r};
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i <= n; ++i) {
            const double a = (q + static_cast<double>(i) / n) * std::numbers::pi / 2;
            p.emplace_back(cy[q] + r * std::cos(a), cz[q] + r * std::sin(a));
        }
    Poly_Moments m;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto [y1, z1] = p[i];
        const auto [y2, z2] = p[(i + 1) % p.size()];
        const double c = y1 * z2 - y2 * z1;
        m.A += c / 2;
        m.Iy += c * (z1 * z1 + z1 * z2 + z2 * z2) / 12;
        m.Iz += c * (y1 * y1 + y1 * y2 + y2 * y2) / 12;
        m.U += std::hypot(y2 - y1, z2 - z1);
    }
    return m;
}

TEST_F(DwqbResult, RectangularTubeWithCornerRadii) {
    // Centre lines 20 x 10, wall 1, inner radius 0.5, outer radius 1.5 (concentric).
    const double ri = 0.5, ro = 1.5;
    Add_DWQB_Node(1, -10, -5);
    Add_DWQB_Node(2, 10, -5);
    Add_DWQB_Node(3, 10, 5);
    Add_DWQB_Node(4, -10, 5);
    // Counter-clockwise: the cell is on the left (a = +1, inner), the outside on the right.
    DWQB_LINE_PROPS p;
    p.t_start = p.t_end = 1.0;
    p.rad_start_l = p.rad_end_l = ri;
    p.rad_start_r = p.rad_end_r = ro;
    Add_DWQB_Line(1, 0, 1, 2, &p);
    Add_DWQB_Line(2, 0, 2, 3, &p);
    Add_DWQB_Line(3, 0, 3, 4, &p);
    Add_DWQB_Line(4, 0, 4, 1, &p);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    ASSERT_EQ(Get_DWQB_Section_Values(&v), 1);
    const Poly_Moments out = Rounded_Rectangle(21, 11, ro, 4000);
    const Poly_Moments in = Rounded_Rectangle(19, 9, ri, 4000);
    // A = 21·11 - (4 - std::numbers::pi) 1.5² - (19·9 - (4 - std::numbers::pi) 0.5²) = 58.283.
    // The fillet arcs are sampled by chords (40 per quarter circle): within 1e-3 cm².
    EXPECT_NEAR(v.A, out.A - in.A, 1e-3);
    EXPECT_NEAR(v.A, 231 - (4 - std::numbers::pi) * 2.25 - 171 + (4 - std::numbers::pi) * 0.25, 1e-3);
    EXPECT_NEAR(v.I_y / (out.Iy - in.Iy), 1.0, 5e-5);
    EXPECT_NEAR(v.I_z / (out.Iz - in.Iz), 1.0, 5e-5);
    EXPECT_NEAR(v.U_out, out.U, 1e-3);
    EXPECT_NEAR(v.U_in, in.U, 1e-3);
    EXPECT_EQ(v.n_cells, 1);
    // Bredt on the centre lines, 4 A_m² / ∮ ds/t, plus the open share Σ b t³/3.
    EXPECT_NEAR(v.I_T, 4 * 200.0 * 200.0 / 60.0 + 60.0 / 3.0, 1e-6);
    // The chain runs round the cell from the first line's start node.
    int dir = 0;
    EXPECT_EQ(Get_DWQB_Line_Shear_Position(1, &dir), 1 + 1000 + 10000);
    EXPECT_EQ(dir, 1);
    EXPECT_EQ(Get_DWQB_Line_Shear_Position(2, &dir), 2);
    EXPECT_EQ(Get_DWQB_Line_Shear_Position(4, &dir), 4 + 2000);
    const DWQB_PART* part = Get_DWQB_Result_Part(0);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->header.shear_count, 4);
    EXPECT_EQ(part->header.n_cells, 1);
    EXPECT_NEAR(part->sums.it_closed, 4 * 200.0 * 200.0 / 60.0, 1e-6);
    EXPECT_EQ(part->header.shear_lines[0].flags, DWQB_SHEAR_CHAIN_START | DWQB_SHEAR_CLOSED_START | DWQB_SHEAR_FORWARD);
    EXPECT_EQ(part->header.shear_lines[3].flags, DWQB_SHEAR_CHAIN_END | DWQB_SHEAR_FORWARD);
}

TEST_F(DwqbResult, SingleLineIsOneChainOfOneEntry) {
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    Add_DWQB_Line_Thickness(7, 1, 2, 1.0);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    const DWQB_PART* s0 = Get_DWQB_Result_Section();
    const DWQB_PART* lines = Get_DWQB_Result_Lines();
    ASSERT_NE(s0, nullptr);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(s0->header.kind, DWQB_RESULT_PART);
    EXPECT_EQ(s0->header.count, 1);
    EXPECT_EQ(lines->header.count, 1);
    EXPECT_EQ(lines->header.shear_count, 1);
    EXPECT_EQ(lines->header.shear_lines[0].flags, DWQB_SHEAR_CHAIN_START | DWQB_SHEAR_FORWARD | DWQB_SHEAR_CHAIN_END);
    int dir = 5;
    EXPECT_EQ(Get_DWQB_Line_Shear_Position(7, &dir), 1 + 1000 + 2000);
    EXPECT_EQ(dir, 1);
    EXPECT_EQ(Get_DWQB_Line_Shear_Position(8, &dir), 0);
    EXPECT_EQ(dir, 0);
    // The flat's outline: 10 x 1.
    DWQB_SECTION_VALUES v;
    ASSERT_EQ(Get_DWQB_Section_Values(&v), 1);
    EXPECT_NEAR(v.A, 10.0, 1e-12);
    EXPECT_NEAR(v.I_y, 10.0 / 12.0, 1e-12);
    EXPECT_NEAR(v.I_z, 1000.0 / 12.0, 1e-10);
    EXPECT_NEAR(v.U_out, 22.0, 1e-12);
}

TEST_F(DwqbResult, ChainsRunFromFreeEndsAndSplitAtJoints) {
    // T: flange 1-2-3, web 2-4. Node 1 is a free end: the chain 1, 2 stops at node 3's free
    // end; the web starts its own chain from its free end 4 (run backwards).
    Add_DWQB_Node(1, -5, 0);
    Add_DWQB_Node(2, 0, 0);
    Add_DWQB_Node(3, 5, 0);
    Add_DWQB_Node(4, 0, -10);
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
    Add_DWQB_Line_Thickness(2, 2, 3, 1.0);
    Add_DWQB_Line_Thickness(3, 2, 4, 1.0);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    int dir = 0;
    // Line 1 from its free start; node 2 keeps two line ends, so the chain ends there.
    EXPECT_EQ(Get_DWQB_Line_Shear_Position(1, &dir), 1 + 1000 + 2000);
    // Line 2 starts at node 3 (free end), run backwards to node 2, which has one end left.
    EXPECT_EQ(Get_DWQB_Line_Shear_Position(2, &dir), -(2 + 1000));
    EXPECT_EQ(dir, -1);
    EXPECT_EQ(Get_DWQB_Line_Shear_Position(3, &dir), 3 + 2000);
    EXPECT_EQ(dir, 1);
}

TEST_F(DwqbResult, TwoSeparateFlatsAreTheSumOfTheirParts) {
    // Flats 10 x 1 at z = 0, centred at y = -10 and y = +10.
    dwqb_test::Add_Two_Separate_Walls(-15, 0, -5, 0, 1.0, 5, 0, 15, 0, 1.0);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    ASSERT_EQ(Get_DWQB_Section_Values(&v), 1);
    EXPECT_EQ(v.n_parts, 2);
    EXPECT_EQ(Get_DWQB_Result_Section()->header.count, 2);
    EXPECT_NEAR(v.A, 20.0, 1e-12);
    EXPECT_NEAR(v.I_y, 2 * 10.0 / 12.0, 1e-12);                    // Σ b t³/12
    EXPECT_NEAR(v.I_z, 2 * (1000.0 / 12.0 + 10.0 * 100.0), 1e-9);  // Σ (t b³/12 + A d²)
    EXPECT_NEAR(v.I_T, 2 * 10.0 / 3.0, 1e-12);                     // Σ b t³/3
    EXPECT_NEAR(v.y_M, 0.0, 1e-9);
    EXPECT_NEAR(v.z_M, 0.0, 1e-9);
    // About the common pole each flat adds I_y,p d²: I_w = 2 (10/12) 10².
    EXPECT_NEAR(v.I_w, 2 * 10.0 / 12.0 * 100.0, 1e-6);
    EXPECT_NEAR(v.U_out, 44.0, 1e-12);
    // Without the outline path the same model is refused as not connected.
    Start();
    Get_Querschnitt_Tables()->flags &= ~QT_FLAG_EXTENDED;
    dwqb_test::Add_Two_Separate_Walls(-15, 0, -5, 0, 1.0, 5, 0, 15, 0, 1.0);
    EXPECT_EQ(Calc_DWQB_Model(), DWQB_STATUS_NOT_CONNECTED);
}

TEST_F(DwqbResult, UnequalFlatsShareTheShearByTheirStiffness) {
    // Flat 1: 10 x 1 centred at y = -10; flat 2: 10 x 2 centred at y = +10, both at z = 0.
    // V_z goes to the flats in proportion to I_y,p = b t³/12 (0.8333 and 6.6667), so the
    // shear centre is y_M = Σ I_y,p y_p / Σ I_y,p = 7.778.
    dwqb_test::Add_Two_Separate_Walls(-15, 0, -5, 0, 1.0, 5, 0, 15, 0, 2.0);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    ASSERT_EQ(Get_DWQB_Section_Values(&v), 1);
    const double I1 = 10.0 / 12.0, I2 = 80.0 / 12.0;
    EXPECT_NEAR(v.y_M, (I1 * -10.0 + I2 * 10.0) / (I1 + I2), 1e-9);
    EXPECT_NEAR(v.z_M, 0.0, 1e-9);
    EXPECT_NEAR(v.A, 30.0, 1e-12);
    EXPECT_NEAR(v.y_s, (10.0 * -10.0 + 20.0 * 10.0) / 30.0, 1e-12);
    EXPECT_NEAR(v.I_T, (10.0 + 80.0) / 3.0, 1e-12);
    // Each flat's own shear centre is its centroid; its own record is its rectangle.
    const DWQB_SHEAR_CENTRE_RECORD* m1 = Get_DWQB_Part_Shear_Centre(0);
    const DWQB_SHEAR_CENTRE_RECORD* m2 = Get_DWQB_Part_Shear_Centre(1);
    ASSERT_NE(m1, nullptr);
    ASSERT_NE(m2, nullptr);
    EXPECT_EQ(Get_DWQB_Part_Shear_Centre(2), nullptr);
    EXPECT_NEAR(m1->y_M, -10.0, 1e-9);
    EXPECT_NEAR(m2->y_M, 10.0, 1e-9);
    const DWQB_SECTION_RECORD* r2 = Get_DWQB_Part_Section_Record(1);
    ASSERT_NE(r2, nullptr);
    EXPECT_NEAR(r2->A, 20.0, 1e-12);
    EXPECT_NEAR(r2->I_y, I2, 1e-12);
    EXPECT_NEAR(r2->I_z, 2.0 * 1000.0 / 12.0, 1e-9);
    // Resultants of the unit flows: V_z = 1 split as I_y,p / Σ I_y; V_y = 1 as I_z,p / Σ I_z.
    const DWQB_LINE_ANALYSIS* a1 = Get_DWQB_Line_Analysis(Find_DWQB_Line(1));
    const DWQB_LINE_ANALYSIS* a2 = Get_DWQB_Line_Analysis(Find_DWQB_Line(2));
    ASSERT_NE(a1, nullptr);
    ASSERT_NE(a2, nullptr);
    auto simpson = [](const double* q, double L) {
        double s = q[0] + q[10];
        for (int k = 1; k < 10; ++k) s += (k % 2 ? 4.0 : 2.0) * q[k];
        return s * L / 30.0;
    };
    const double Fy1 = simpson(a1->q_vy, 10.0), Fy2 = simpson(a2->q_vy, 10.0);
    EXPECT_NEAR(Fy1 + Fy2, 1.0, 1e-9);
    EXPECT_NEAR(Fy1, 1.0 / 3.0, 1e-9);  // I_z,p = t b³/12: 83.3 and 166.7
}

TEST_F(DwqbResult, StressPointUsesTheOutlineValues) {
    Build_IPE300();
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    ASSERT_EQ(Get_DWQB_Section_Values(&v), 1);
    // Outer face of the lower flange, z = -15: sigma = N / A and M_y z / I_y.
    DWQB_STRESS_POINT p;
    ASSERT_EQ(Calc_DWQB_Stress_Point(2, 3.0, -15.0, 0, 0, 0.0, 0.0, 0, 0.0, 2, 0.0, 0.0, &p), 1);
    EXPECT_NEAR(p.c_N, 1.0 / v.A, 1e-12);
    EXPECT_NEAR(std::fabs(p.c_My), 15.0 / v.I_y, 1e-9);
    // The extremes over the outline reach the outer faces z = ±15 and the tips y = ±7.5.
    double mn[3], mx[3];
    ASSERT_EQ(Calc_DWQB_Normal_Coefficient_Extremes(0, 0.0, 0.0, 0, 0.0, mn, mx), 1);
    EXPECT_NEAR(std::max(std::fabs(mn[1]), std::fabs(mx[1])), 15.0 / v.I_y, 1e-9);
    EXPECT_NEAR(std::max(std::fabs(mn[2]), std::fabs(mx[2])), 7.5 / v.I_z, 1e-9);
}

TEST_F(DwqbResult, GivenSectionValuesReplaceTheOutlineValues) {
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    Build_IPE300();
    t->flags |= QT_FLAG_VALUES_GIVEN;
    t->values[QV_A] = 50.0;
    t->values[QV_Y_S] = 0.0;
    t->values[QV_Z_S] = 0.0;
    t->values[QV_ALPHA] = 0.0;
    t->values[QV_I_1] = 8000.0;
    t->values[QV_I_2] = 600.0;
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    EXPECT_EQ(t->values[QV_A], 50.0);
    EXPECT_EQ(t->values[QV_I_Y], 8000.0);
    EXPECT_EQ(t->values[QV_I_Z], 600.0);
    EXPECT_EQ(t->values[QV_I_Y0], 8000.0);
    t->flags &= ~QT_FLAG_VALUES_GIVEN;
}

TEST_F(DwqbResult, TwoCellBoxIsChainedWhole) {
    // Two cells b x h side by side, uniform t, sharp corners. Outline area: the outer
    // rectangle (2b + t)(h + t) less the two cells (b - t)(h - t). By symmetry the middle
    // web carries no torsion flow: I_T,closed = 8 b² h² t / (2 b + h).
    const double b = 10.0, h = 16.0, t = 0.5;
    dwqb_test::Add_Two_Cell_Box(b, h, t);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    ASSERT_EQ(Get_DWQB_Section_Values(&v), 1);
    EXPECT_NEAR(v.A, (2 * b + t) * (h + t) - 2 * (b - t) * (h - t), 1e-9);
    EXPECT_EQ(v.n_cells, 2);
    EXPECT_NEAR(v.I_T_closed, 8 * b * b * h * h * t / (2 * b + h), 1e-8);
    EXPECT_NEAR(v.z_M, h / 2, 1e-9);
    // Outside perimeter 2 (2b + t + h + t); inside the two cells 4 (b - t + h - t).
    EXPECT_NEAR(v.U_out, 2 * (2 * b + t + h + t), 1e-9);
    EXPECT_NEAR(v.U_in, 4 * (b - t + h - t), 1e-9);
    const DWQB_PART* lines = Get_DWQB_Result_Lines();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->header.shear_count, 7);
    int starts = 0, ends = 0;
    for (int n = 1; n <= 7; ++n) {
        int dir = 0;
        const int pos = std::abs(Get_DWQB_Line_Shear_Position(n, &dir));
        EXPECT_NE(pos, 0) << "line " << n;
        EXPECT_NE(dir, 0);
        if (pos % 10000 >= 1000 && (pos % 10000) % 2000 >= 1000) ++starts;
        if (pos % 10000 >= 2000) ++ends;
    }
    EXPECT_EQ(starts, ends);
    EXPECT_GE(starts, 1);
}

TEST_F(DwqbResult, SingleFlatKeepsItsOwnMomentAcrossTheThickness) {
    // The centre line alone has no moment across a flat; its outline has b t³/12, so the
    // outline path neither refuses it nor marks the model for later runs.
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    Add_DWQB_Line_Thickness(1, 1, 2, 0.1);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    EXPECT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    ASSERT_EQ(Get_DWQB_Section_Values(&v), 1);
    EXPECT_NEAR(v.I_y, 10.0 * 0.001 / 12.0, 1e-15);
    EXPECT_NEAR(v.I_T, 10.0 * 0.001 / 3.0, 1e-15);
}

}  // namespace
