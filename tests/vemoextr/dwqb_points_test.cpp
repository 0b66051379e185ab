// Point tables, wall-chain rows, stresses of the section tables and the member-force
// transformations, on an I section and by hand-made rows.
#include "vemoextr/dwqb_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_stress.h"
#include "vemoextr/dwqb_tables.h"
#include "tests/vemoextr/dwqb_test_walls.h"

namespace {

class DwqbPoints : public ::testing::Test {
protected:
    void SetUp() override { Reset_DWQB_Model(); }
    void TearDown() override { Reset_DWQB_Model(); }
    // I section of centre lines: flanges b x tf at z = +-hm/2, web tw.
    static constexpr double b = 15.0, hm = 28.0, tf = 1.0, tw = 0.5;
    static void Build_I() { dwqb_test::Add_I_Walls(b, hm, tf, tw); }
    static double Iy() { return 2 * b * tf * (hm / 2) * (hm / 2) + tw * hm * hm * hm / 12; }
};

TEST_F(DwqbPoints, PointTablesOfAnISection) {
    Build_I();
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    ASSERT_EQ(Fill_Querschnitt_Point_Coefficients(), 0);
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    EXPECT_EQ(t->row_count, 5);
    EXPECT_EQ(t->station_count, 55);
    EXPECT_EQ(t->point_count, 165);
    // Row 4 is the web: its middle station is the neutral axis; tau = V S / (I t).
    const double S = b * tf * hm / 2 + tw * (hm / 2) * (hm / 2) / 2;
    const int mid = 33 * 4 + 3 * 5;
    EXPECT_NEAR(t->point_z[mid], 0.0, 1e-6);
    EXPECT_NEAR(std::fabs(t->point_c_vz[mid]), S / (Iy() * tw), 1e-6);
    // The faces of the web lie t/2 to either side.
    EXPECT_NEAR(std::fabs(t->point_y[mid + 1] - t->point_y[mid + 2]), tw, 1e-6);
    // St. Venant: faces differ from the centre by t / I_T with opposite signs.
    const double IT = t->values[QV_I_T];
    EXPECT_NEAR(t->point_c_t[mid + 1] - t->point_c_t[mid], -tw / IT, 1e-9);
    EXPECT_NEAR(t->point_c_t[mid + 2] - t->point_c_t[mid], tw / IT, 1e-9);
    // Bending about y: sigma = M_y z / I_y, largest at the outer face of a flange,
    // z = hm/2 + tf/2.
    t->model_type = 1;
    const double My = 1000.0;
    ASSERT_EQ(Calc_Querschnitt_Stresses(0, 0, 0, 0, My, 0, 0, 0), 0);
    EXPECT_NEAR(t->sigma_max, My * (hm / 2 + tf / 2) / Iy(), 1e-6);
    EXPECT_NEAR(t->sigma_min, -My * (hm / 2 + tf / 2) / Iy(), 1e-6);
    EXPECT_NEAR(t->abs_sigma_max, t->sigma_max, 1e-12);
    // Ties keep the first index: the largest sigma occurs on several top-flange points.
    const int first_max = t->extreme_point[1];
    for (int p = 0; p < first_max; ++p) EXPECT_LT(t->point_sigma[p], t->sigma_max - 1e-12);
    EXPECT_EQ(t->extreme_point[6], first_max);
    // Model type 0: nothing.
    t->model_type = 0;
    Calc_Querschnitt_Stresses(10, 1, 2, 3, My, 5, 6, 7);
    EXPECT_EQ(t->sigma_max, 0.0);
    EXPECT_EQ(t->von_mises_max, 0.0);
}

TEST_F(DwqbPoints, StressesWithoutWarpingTorsion) {
    Build_I();
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    ASSERT_EQ(Fill_Querschnitt_Point_Coefficients(), 0);
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    t->model_type = 1;
    // A = 2 b tf + hm tw = 30 + 14 = 44 cm²; N = 88 kN gives 2 kN/cm². M_y = 1000 kNcm at the
    // flange's outer face z = hm/2 + tf/2 = 14.5 cm: 1000 * 14.5 / I_y, I_y = 5880 + 914.67
    // = 6794.67 cm⁴, 2.1340 kN/cm²: sigma_max = 4.1340, sigma_min = -0.1340.
    const double N = 88.0, My = 1000.0;
    ASSERT_EQ(Calc_Querschnitt_Stresses_No_Tw(N, 0, 0, 3.0, My, 0, 0), 0);
    const double bend = My * (hm / 2 + tf / 2) / Iy();
    EXPECT_NEAR(bend, 2.1340, 1e-4);
    EXPECT_NEAR(t->sigma_max, 2.0 + bend, 1e-6);
    EXPECT_NEAR(t->sigma_min, 2.0 - bend, 1e-6);
    const double vm = t->von_mises_max;
    std::vector<double> tau(t->point_tau, t->point_tau + t->point_count);
    // The same as the eight-force form with T_w = 0, point by point.
    ASSERT_EQ(Calc_Querschnitt_Stresses(N, 0, 0, 3.0, My, 0, 0.0, 0), 0);
    EXPECT_EQ(t->von_mises_max, vm);
    for (int p = 0; p < t->point_count; ++p) EXPECT_EQ(t->point_tau[p], tau[p]) << p;
}

TEST_F(DwqbPoints, LineChainOfFlangeAndWeb) {
    Build_I();
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    int kind = -9, first = -9, start_rev = -9, last = -9, end_fwd = -9;
    double red_start = -9, red_end = -9, c = -9, t = -9;
    // The web (line 5) between the flange centre lines: c = hm = 28 cm, t = t_w = 0.5 cm.
    ASSERT_EQ(Get_DWQB_Line_Chain(5, &kind, &first, &start_rev, &red_start, &last, &end_fwd, &red_end, &c, &t), 1);
    EXPECT_NEAR(c, hm, 1e-9);
    EXPECT_NEAR(t, tw, 1e-12);
    // A flange outstand (line 1, tip to web) is a chain of its own (three lines meet at the web):
    // a centre-line model without outline covers nothing at the ends, c = b/2 = 7.5 cm, t = t_f.
    ASSERT_EQ(Get_DWQB_Line_Chain(1, &kind, &first, &start_rev, &red_start, &last, &end_fwd, &red_end, &c, &t), 1);
    EXPECT_NEAR(c, b / 2, 1e-9);
    EXPECT_EQ(red_start, 0.0);
    EXPECT_EQ(red_end, 0.0);
    EXPECT_EQ(first, 0);  // the head and tail line is the first of the list
    EXPECT_EQ(last, 0);
    EXPECT_NEAR(t, tf, 1e-12);
    EXPECT_EQ(Get_DWQB_Line_Chain(99, &kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              0);
    EXPECT_EQ(Get_DWQB_Line_Chain(5, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              1);  // null outputs are skipped
}

TEST_F(DwqbPoints, UnknownRowLineGivesTen) {
    Build_I();
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    t->line_number[2] = 999;
    EXPECT_EQ(Fill_Querschnitt_Point_Coefficients(), 10);
    EXPECT_EQ(Copy_DWQB_Chains_to_Tables(), 11);
}

TEST_F(DwqbPoints, ChainRowsOfASplitWeb) {
    // Three collinear web lines between two flange joints: row 0 carries the chain.
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 0, 5);
    Add_DWQB_Node(3, 0, 10);
    Add_DWQB_Node(4, 0, 15);
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
    Add_DWQB_Line_Thickness(2, 2, 3, 1.0);
    Add_DWQB_Line_Thickness(3, 3, 4, 1.0);
    ASSERT_EQ(Copy_DWQB_Model_to_Tables(), 0);
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    t->row_count = 3;
    int i = 0;
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l; l = l->next, ++i) {
        l->chain_kind = i == 0 ? 3 : -3;
        l->chain_first = 0;
        l->chain_last = 2;
        l->chain_start_rev = 0;
        l->chain_end_fwd = 1;
        l->c_flat = 15.0;
        l->t_flat = 1.0;
    }
    ASSERT_EQ(Copy_DWQB_Chains_to_Tables(), 0);
    EXPECT_EQ(t->row_kind[0], 2);
    EXPECT_EQ(t->row_start_point[0], 0);
    EXPECT_EQ(t->row_end_point[0], 33 * 2 + 30);
    EXPECT_DOUBLE_EQ(t->row_ct[0], 15.0);
    EXPECT_EQ(t->row_kind[1], -2);
    EXPECT_EQ(t->row_ct[1], 0.0);
    EXPECT_EQ(Get_Querschnitt_Line_Stresses(1, nullptr, nullptr, nullptr), -2);
    EXPECT_EQ(Get_Querschnitt_Line_Stresses(7, nullptr, nullptr, nullptr), -2);
    // End stresses taken inward by the end fractions.
    t->point_sigma[0] = 1.0;
    t->point_sigma[96] = 3.0;
    t->row_end_fraction[0][0] = 0.25;
    t->row_end_fraction[0][1] = 0.0;
    double ct = 0, s0 = 0, s1 = 0;
    EXPECT_EQ(Get_Querschnitt_Line_Stresses(0, &ct, &s0, &s1), 2);
    EXPECT_DOUBLE_EQ(ct, 15.0);
    EXPECT_DOUBLE_EQ(s0, 10.0 * (1.0 * 0.75 + 3.0 * 0.25));
    EXPECT_DOUBLE_EQ(s1, 30.0);
}

TEST_F(DwqbPoints, ModelBoxAfterResetComesFromTheModel) {
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    Add_DWQB_Line_Thickness(1, 1, 2, 2.0);
    double y0, z0, y1, z1;
    EXPECT_EQ(Get_DWQB_Model_Box(&y0, &z0, &y1, &z1), 1);
    EXPECT_DOUBLE_EQ(y0, 0.0);
    EXPECT_DOUBLE_EQ(y1, 10.0);
    EXPECT_DOUBLE_EQ(z0, -1.0);
    EXPECT_DOUBLE_EQ(z1, 1.0);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    EXPECT_EQ(Get_DWQB_Model_Box(&y0, &z0, &y1, &z1), 0);
    EXPECT_DOUBLE_EQ(z1, 1.0);
}

TEST_F(DwqbPoints, TransformMovesAndTurnsTheNodes) {
    Add_DWQB_Node(1, 1, 0);
    Add_DWQB_Node(2, 3, 0);
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
    const double mr[3] = {1.0, 0.0, std::numbers::pi / 2};
    EXPECT_EQ(Transform_DWQB_Model(mr), 1);
    DWQB_NODE* n = Get_DWQB_First_Node();
    EXPECT_NEAR(n->y, 0.0, 1e-12);
    EXPECT_NEAR(n->z, 2.0, 1e-12);
    EXPECT_NEAR(Find_DWQB_Line(1)->length, 2.0, 1e-12);
}

TEST(DwqbStress, MemberForceTransformation) {
    const double a = std::numbers::pi / 6;
    double N = 1, Vy = 2, Vz = 3, T = -4, My = 5, Mz = 6, Tw = 7, B = 8;
    Transform_Member_Forces(&N, &Vy, &Vz, &T, &My, &Mz, &Tw, &B, a, 2);
    EXPECT_NEAR(Vy, 2 * std::cos(a) + 3 * std::sin(a), 1e-12);
    EXPECT_NEAR(Vz, 3 * std::cos(a) - 2 * std::sin(a), 1e-12);
    EXPECT_NEAR(My, 5 * std::cos(a) + 6 * std::sin(a), 1e-12);
    EXPECT_NEAR(Mz, 6 * std::cos(a) - 5 * std::sin(a), 1e-12);
    EXPECT_EQ(T, -4);
    N = 1;
    Vy = 3;
    Vz = 4;
    T = -4;
    My = 6;
    Mz = 8;
    Tw = 7;
    B = 8;
    Transform_Member_Forces(&N, &Vy, &Vz, &T, &My, &Mz, &Tw, &B, a, 7);
    EXPECT_DOUBLE_EQ(Vz, 5.0);
    EXPECT_EQ(Vy, 0.0);
    EXPECT_EQ(T, 4.0);
    EXPECT_DOUBLE_EQ(My, 10.0);
    EXPECT_EQ(Mz, 0.0);
    Transform_Member_Forces(&N, &Vy, &Vz, &T, &My, &Mz, &Tw, &B, a, 0);
    EXPECT_EQ(N, 0.0);
    EXPECT_EQ(B, 0.0);
}

TEST(DwqbStress, ShiftAndUnshiftRoundTrip) {
    double f[8] = {10, 2, 3, 4, 5, 6, 7, 8};
    double g[8];
    std::copy(f, f + 8, g);
    Shift_Rotate_Member_Forces(1, 2, 0.5, 0.3, 4, -1, 2, 5, &g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &g[6], &g[7]);
    // N at a point 3 further in y gives M_z += 3 N before the turn.
    Unrotate_Unshift_Member_Forces(1, 2, 0.5, 0.3, 4, -1, 2, 5, &g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &g[6], &g[7]);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(g[i], f[i], 1e-12) << i;
    double h[8] = {10, 0, 0, 0, 0, 0, 0, 0};
    Shift_Rotate_Member_Forces(0, 0, 0, 0, 3, 0, 0, 0, &h[0], &h[1], &h[2], &h[3], &h[4], &h[5], &h[6], &h[7]);
    EXPECT_DOUBLE_EQ(h[5], 30.0);
}

}  // namespace
