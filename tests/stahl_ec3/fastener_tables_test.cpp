// Fastener tables: sizes, classes, rivet and pin steels, distances, F_t,Rd, preload, L_b.
#include "stahl_ec3/fastener_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "base/textbytes.h"
#include "printlist/oliwriter.h"
#include "tests/test_support.h"

namespace {

TEST(FastenerTables, BoltClassesOfEn1993_1_8Table3_1) {
    // EN 1993-1-8 Table 3.1: nominal f_yb and f_ub of the classes 4.6 to 10.9.
    const char* names[7] = {"4.6", "4.8", "5.6", "5.8", "6.8", "8.8", "10.9"};
    const double fyb[7] = {240, 320, 300, 400, 480, 640, 900};
    const double fub[7] = {400, 400, 500, 500, 600, 800, 1000};
    for (int c = 0; c < 7; ++c) {
        EXPECT_STREQ(Get_Bolt_Class_Name(c), names[c]);
        EXPECT_DOUBLE_EQ(Get_Bolt_fyb(c, -1), fyb[c]);
        EXPECT_DOUBLE_EQ(Get_Bolt_fub(c, -1), fub[c]);
    }
    const double elongation[7] = {22, 22, 20, 20, 20, 12, 9};
    for (int c = 0; c < 7; ++c) EXPECT_DOUBLE_EQ(Get_Bolt_Elongation(c, 20, 80, -1), elongation[c]);
    // Stainless classes 50, 70, 80 (EN ISO 3506-1).
    EXPECT_STREQ(Get_Bolt_Class_Name(7), "50");
    EXPECT_STREQ(Get_Bolt_Class_Name(8), "70");
    EXPECT_STREQ(Get_Bolt_Class_Name(9), "80");
    EXPECT_STREQ(Get_Bolt_Class_Name(-1), "");
    EXPECT_STREQ(Get_Bolt_Class_Name(10), "");
    EXPECT_DOUBLE_EQ(Get_Bolt_fyb(7, -1), 210);
    EXPECT_DOUBLE_EQ(Get_Bolt_fub(8, -1), 700);
    EXPECT_DOUBLE_EQ(Get_Bolt_fyb(9, -1), 600);
    EXPECT_DOUBLE_EQ(Get_Bolt_fub(10, -1), -1);
    // Class 70: 0.4 d / L = 0.4 * 20 / 80 = 10 %.
    EXPECT_DOUBLE_EQ(Get_Bolt_Elongation(8, 20, 80, -1), 10.0);
    EXPECT_DOUBLE_EQ(Get_Bolt_Elongation(8, 20, 0, -1), -1.0);
    EXPECT_DOUBLE_EQ(Get_Bolt_Elongation(12, 20, 80, -1), -1.0);
}

struct SizeCase {
    int index;
    const char* name;
    double d, clearance, As_mm2, s, e, t_p, d_p, t_k, t_m, hv_s, hv_e, hv_t_p, hv_t_m;
};

TEST(FastenerTables, SizeTableRows) {
    const SizeCase cases[] = {
        {0, "M5", 5, 1, 14.2, 8, 8.63, 1.0, 10, 3.5, 5.6, 8, 8.63, 1.0, 5.6},
        {3, "M10", 10, 1, 58, 16, 18.72, 2.0, 20, 6.4, 9.5, 16, 18.72, 2.0, 9.5},
        {4, "M12", 12, 1, 84.3, 18, 20.88, 2.5, 24, 7.5, 12.2, 22, 23.91, 3, 10},
        {5, "M16", 16, 2, 157, 24, 26.17, 3.0, 30, 10.0, 15.9, 27, 29.56, 4, 13},
        {6, "M20", 20, 2, 245, 30, 32.95, 3.0, 37, 12.5, 19.0, 32, 35.03, 4, 16},
        {7, "M22", 22, 2, 303, 34, 35.72, 3.0, 39, 14.0, 20.2, 36, 39.55, 4, 18},
        {8, "M24", 24, 2, 353, 36, 39.55, 4.0, 44, 15.0, 22.3, 41, 45.2, 4, 20},
        {9, "M27", 27, 3, 459, 41, 45.2, 4.0, 50, 17.0, 24.7, 46, 50.85, 5, 22},
        {10, "M30", 30, 3, 561, 46, 50.85, 4.0, 56, 18.7, 26.4, 50, 55.37, 5, 24},
        {11, "M36", 36, 3, 817, 55, 60.74, 5.0, 66, 22.5, 31.5, 60, 66.44, 6, 29},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(Get_Bolt_Size_Name(c.index), c.name);
        EXPECT_DOUBLE_EQ(Get_Shank_Diameter(c.index, -1, 0), c.d);
        EXPECT_DOUBLE_EQ(Get_Shank_Diameter(c.index, -1, 1), c.d + 1);
        EXPECT_DOUBLE_EQ(Get_Hole_Clearance(c.index, -1, 0), c.clearance);
        EXPECT_DOUBLE_EQ(Get_Hole_Clearance(c.index, -1, 1), 0.0);
        EXPECT_NEAR(Get_Stress_Area(c.index, -1), c.As_mm2, 1e-9);
        EXPECT_NEAR(Get_Shank_Area(c.index, -1, 0), std::numbers::pi / 4 * c.d * c.d, 1e-9);
        EXPECT_DOUBLE_EQ(Get_Width_Across_Flats(c.index, -1, 0), c.s);
        EXPECT_DOUBLE_EQ(Get_Width_Across_Corners(c.index, -1, 0), c.e);
        EXPECT_DOUBLE_EQ(Get_Washer_Thickness(c.index, -1, 0), c.t_p);
        EXPECT_DOUBLE_EQ(Get_Washer_Diameter(c.index, -1, 0), c.d_p);
        EXPECT_DOUBLE_EQ(Get_Head_Height(c.index, -1, 0), c.t_k);
        EXPECT_DOUBLE_EQ(Get_Nut_Height(c.index, -1, 0), c.t_m);
        EXPECT_DOUBLE_EQ(Get_Width_Across_Flats(c.index, -1, 1), c.hv_s);
        EXPECT_DOUBLE_EQ(Get_Width_Across_Corners(c.index, -1, 1), c.hv_e);
        EXPECT_DOUBLE_EQ(Get_Washer_Thickness(c.index, -1, 1), c.hv_t_p);
        EXPECT_DOUBLE_EQ(Get_Nut_Height(c.index, -1, 1), c.hv_t_m);
    }
    // A_s of M20 = 245 mm² (EN ISO 898-1).
    EXPECT_DOUBLE_EQ(Get_Stress_Area(6, -1), 245.00000000000003);
    EXPECT_STREQ(Get_Bolt_Size_Name(12), "");
    EXPECT_STREQ(Get_Bolt_Size_Name(-1), "");
    EXPECT_DOUBLE_EQ(Get_Stress_Area(12, -1), -1);
    EXPECT_DOUBLE_EQ(Get_Head_Height(12, 7.5, 1), 7.5);
    EXPECT_DOUBLE_EQ(Get_Hole_Clearance(12, 9, 0), 9);
}

TEST(FastenerTables, RivetSteelsAndPinMaterials) {
    EXPECT_STREQ(Get_Rivet_Steel_Name(0), "USt 36");
    EXPECT_STREQ(Get_Rivet_Steel_Name(1), "RSt 38");
    EXPECT_STREQ(Get_Rivet_Steel_Name(2), "");
    EXPECT_DOUBLE_EQ(Get_Rivet_fy(0, -1), 205);
    EXPECT_DOUBLE_EQ(Get_Rivet_fu(0, -1), 330);
    EXPECT_DOUBLE_EQ(Get_Rivet_fy(1, -1), 225);
    EXPECT_DOUBLE_EQ(Get_Rivet_fu(1, -1), 370);
    EXPECT_DOUBLE_EQ(Get_Rivet_fu(2, -1), -1);
    EXPECT_STREQ(Get_Pin_Material_Name(0), "Festigkeitsklasse 4.8");
    EXPECT_STREQ(Get_Pin_Material_Name(1), "S235J2 + C450        ");
    EXPECT_STREQ(Get_Pin_Material_Name(-1), "");
    EXPECT_DOUBLE_EQ(Get_Pin_fy(0, -1), 340);
    EXPECT_DOUBLE_EQ(Get_Pin_fu(0, -1), 420);
    EXPECT_DOUBLE_EQ(Get_Pin_fy(1, -1), 350);
    EXPECT_DOUBLE_EQ(Get_Pin_fu(1, -1), 450);
    EXPECT_DOUBLE_EQ(Get_Pin_fy(2, -1), -1);
}

FASTENER_RECORD Bolt(int size, int bolt_class) {
    FASTENER_RECORD f;
    Init_Fastener_Record(&f);
    f.kind = FASTENER_BOLT;
    f.size = size;
    f.bolt_class = bolt_class;
    Check_Fastener_Data(&f, nullptr, 0);
    return f;
}

TEST(FastenerTables, MinimumDistances) {
    // EN 1993-1-8 Table 3.3 with d_0 = 22 mm (M20, normal hole).
    FASTENER_RECORD f = Bolt(6, 5);
    EXPECT_NEAR(Get_Hole_Diameter_d0(&f), 22.0, 1e-12);
    EXPECT_NEAR(Get_Min_Edge_Distance_e1(&f), 26.4, 1e-12);
    EXPECT_NEAR(Get_Min_Edge_Distance_e2(&f), 26.4, 1e-12);
    EXPECT_NEAR(Get_Min_Spacing_p1(&f), 48.4, 1e-12);
    EXPECT_NEAR(Get_Min_Spacing_p2(&f), 52.8, 1e-12);
    f.hole = HOLE_OVERSIZED;
    f.oversize_or_slot = 4;
    EXPECT_NEAR(Get_Hole_Diameter_d0(&f), 24.0, 1e-12);
    f.hole = HOLE_SHORT_SLOT_PAR;
    EXPECT_NEAR(Get_Min_Edge_Distance_e1(&f), 1.5 * 22, 1e-12);
    EXPECT_NEAR(Get_Edge_Distance_1_2_d0(&f), 1.2 * 22, 1e-12);
    FASTENER_RECORD r;
    Init_Fastener_Record(&r);
    r.kind = FASTENER_RIVET;
    r.d0 = 21;
    EXPECT_NEAR(Get_Min_Spacing_p1(&r), 2.2 * 21, 1e-12);
}

TEST(FastenerTables, TensionResistance) {
    // EN 1993-1-8 Table 3.4: F_t,Rd = k2 f_ub A_s / gamma_M2 = 0.9*800*245/1.25 = 141120 N (M20 8.8).
    FASTENER_RECORD f = Bolt(6, 5);
    EXPECT_NEAR(Calc_Fastener_Tension_Resistance(&f, 0, 1.25, 1.1, nullptr, 0), 141120.0, 1e-6);
    // Countersunk: k2 = 0.63.
    f.countersunk = 1;
    EXPECT_NEAR(Calc_Fastener_Tension_Resistance(&f, 0, 1.25, 1.1, nullptr, 0), 0.63 * 800 * 245 / 1.25, 1e-6);
    // Full strength (fracture of the stress area): k2 = 1.
    EXPECT_NEAR(Calc_Fastener_Tension_Resistance(&f, 1, 1.25, 1.1, nullptr, 0), 800 * 245 / 1.25, 1e-6);
    EXPECT_EQ(Calc_Fastener_Tension_Resistance(&f, 0, 0.0, 1.1, nullptr, 0), 0.0);
    f.countersunk = 0;

    const std::string rk = Print_List_Of([&](FILE* oli) { Calc_Fastener_Tension_Resistance(&f, 0, 1.0, 1.1, oli, 2); });
    EXPECT_TRUE(Contains(
        rk, "F╬\\t,Rk╬r = k╬\\2╬r╬/.╬rf╬\\ub╬r╬/.╬rA╬\\s╬r = 176.40 kN,  k╬\\2╬r = 0.90,  f╬\\ub╬r = 800.0 N/mm²"_cp));
    const std::string rd =
        Print_List_Of([&](FILE* oli) { Calc_Fastener_Tension_Resistance(&f, 0, 1.25, 1.1, oli, 1); });
    EXPECT_TRUE(
        Contains(rd, "F╬\\t,Rd╬r = (k╬\\2╬r╬/.╬rf╬\\ub╬r╬/.╬rA╬\\s╬r) / γ╬\\M2╬r = 141.12 kN,  k╬\\2╬r = 0.90"_cp));
    const std::string brief =
        Print_List_Of([&](FILE* oli) { Calc_Fastener_Tension_Resistance(&f, 0, 1.25, 1.1, oli, 0); });
    EXPECT_TRUE(Contains(brief, "F╬\\t,Rd╬r = 141.12 kN"_cp));

    // Rivet: 0.6 f_ur A_0 / gamma_M2 with A_0 = pi/4 d_0².
    FASTENER_RECORD r;
    Init_Fastener_Record(&r);
    r.kind = FASTENER_RIVET;
    r.d0 = 21;
    r.material.fu = 400;
    EXPECT_NEAR(Calc_Fastener_Tension_Resistance(&r, 0, 1.25, 1.1, nullptr, 0),
                0.6 * 400 * std::numbers::pi / 4 * 441 / 1.25, 1e-6);
}

TEST(FastenerTables, PreloadLimitOfSlipResistantBolt) {
    // M20 10.9: F = 0.9*1000*245/1.25 = 176400 N; P = 0.7*1000*245 / 1.1 = 155909 N < F.
    FASTENER_RECORD f = Bolt(6, 6);
    f.hv_set = 1;
    f.slip_resistant = 1;
    Check_Fastener_Data(&f, nullptr, 0);
    ASSERT_EQ(f.preloaded, 1);
    ASSERT_EQ(f.slip_resistant, 1);
    EXPECT_NEAR(Calc_Fastener_Tension_Resistance(&f, 0, 1.25, 1.1, nullptr, 0), 171500.0 / 1.1, 1e-6);
    const std::string text =
        Print_List_Of([&](FILE* oli) { Calc_Fastener_Tension_Resistance(&f, 0, 1.25, 1.1, oli, 0); });
    EXPECT_TRUE(Contains(text, "F╬\\t,Rd╬r = F╬\\p,Cd╬r = 0.7╬/.╬rf╬\\ub╬r╬/.╬rA╬\\s╬r / γ╬\\M7╬r = 155.9 kN"_cp));
    // A given preload is divided by gamma_M7 once.
    f.Fp_C = 150000;
    EXPECT_NEAR(Calc_Fastener_Tension_Resistance(&f, 0, 1.25, 1.1, nullptr, 0), 150000 / 1.1, 1e-6);
    const std::string given =
        Print_List_Of([&](FILE* oli) { Calc_Fastener_Tension_Resistance(&f, 0, 1.25, 1.1, oli, 0); });
    EXPECT_TRUE(Contains(given, "F╬\\t,Rd╬r = F╬\\p,Cd╬r = 150.0 / γ╬\\M7╬r = 136.4 kN"_cp));
    // Without gamma_M7 there is no preload limit.
    EXPECT_NEAR(Calc_Fastener_Tension_Resistance(&f, 0, 1.25, 0.0, nullptr, 0), 176400.0, 1e-6);
}

TEST(FastenerTables, PreloadFormulas) {
    EXPECT_NEAR(Calc_Preload_Fp_C_star(900, 245, nullptr, 0), 0.7 * 900 * 245, 1e-9);
    EXPECT_NEAR(Calc_Loosening_Preload(900, 245, nullptr, 0), 0.35 * 900 * 245, 1e-9);
    EXPECT_NEAR(Calc_Preload_Fp_C(1000, 245, 0.0, nullptr, 0), 171500.0, 1e-9);
    EXPECT_NEAR(Calc_Preload_Fp_C(1000, 245, 1.1, nullptr, 0), 171500.0 / 1.1, 1e-9);
    const std::string star = Print_List_Of([&](FILE* oli) { Calc_Preload_Fp_C_star(900, 245, oli, 2); });
    EXPECT_TRUE(Contains(
        star,
        "F╬\\p,C╬r* = 0.7╬/.╬rf╬\\yb╬r╬/.╬rA╬\\s╬r = 154.3 kN,  f╬\\yb╬r = 900.0 N/mm²,  A╬\\s╬r = 245.0 mm²"_cp));
    const std::string loose = Print_List_Of([&](FILE* oli) { Calc_Loosening_Preload(900, 245, oli, 1); });
    EXPECT_TRUE(Contains(loose, "0.5╬/.╬rF╬\\p,C╬r* = 77.2 kN\n"_cp));
    const std::string fpc = Print_List_Of([&](FILE* oli) { Calc_Preload_Fp_C(1000, 245, 0.0, oli, 0); });
    EXPECT_TRUE(Contains(fpc, "F╬\\p,C╬r = 0.7╬/.╬rf╬\\ub╬r╬/.╬rA╬\\s╬r = 171.5 kN"_cp));
}

TEST(FastenerTables, ElongationLength) {
    // L_b = t_ges + 2 t_p + (t_k + t_m)/2 = 30 + 2*3 + (12.5 + 19)/2 = 51.75 mm (M20, washers both sides).
    FASTENER_RECORD f = Bolt(6, 5);
    f.washers = 2;
    EXPECT_NEAR(Calc_Bolt_Elongation_Length(&f, 30, nullptr, 0), 51.75, 1e-12);
    f.washers = 1;
    EXPECT_NEAR(Calc_Bolt_Elongation_Length(&f, 30, nullptr, 0), 48.75, 1e-12);
    const std::string text = Print_List_Of([&](FILE* oli) { Calc_Bolt_Elongation_Length(&f, 30, oli, 2); });
    EXPECT_TRUE(Contains(
        text,
        "Dehnlänge einer Schraube L╬\\b╬r = t╬\\ges╬r + t╬\\p╬r + (t╬\\k╬r+t╬\\m╬r)/2 = 48.8 mm,  t╬\\ges╬r = 30.0 mm\n"_cp));
    // Countersunk without given heights: t_ges + t_k/2 + t_p + t_m/2.
    f.countersunk = 1;
    EXPECT_NEAR(Calc_Bolt_Elongation_Length(&f, 30, nullptr, 0), 30 + 6.25 + 3 + 9.5, 1e-12);
    f.t_k_s = 5;
    f.t_m_s = 5;
    EXPECT_NEAR(Calc_Bolt_Elongation_Length(&f, 30, nullptr, 0), 30.0, 1e-12);
}

}  // namespace
