// Pin serviceability values (EN 1993-1-8 (3.14) and Table 3.10) and the lap-joint input block.
#include "stahl_ec3/lapjoint_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "printlist/oliwriter.h"
#include "tests/test_support.h"

namespace {

// A double-lap pin joint: d = 30, d0 = 31 mm, eye bars of 10 mm S235 (E = 210000), F_Ed,ser = 100 kN.
LAP_JOINT_RECORD Pin_Joint(PARTIAL_FACTOR_SET* set) {
    LAP_JOINT_RECORD r;
    Init_Lap_Joint_Record(&r);
    Init_Partial_Factor_Set(set);
    set->gamma_M6_ser = 1.0;
    r.factors = set;
    r.fastener.kind = FASTENER_PIN;
    r.fastener.d_pin = 30;
    r.fastener.d0 = 31;
    Set_Material_Defaults(&r.fastener.material);
    r.fastener.material.fy = 350;
    for (PLATE_RECORD* p : {&r.plate_1, &r.plate_2}) {
        Set_Material_Defaults(&p->material);
        p->t = 10;
    }
    r.shear_planes = 2;
    r.F_v_Ed_ser = 100000;
    return r;
}

TEST(PinServiceability, ContactStress) {
    // sigma_h,Ed = 0.591 sqrt(E F (d0 - d) / (d² t)) = 0.591 sqrt(210000 * 100000 * 1 / (900 * 10))
    //            = 902.76 N/mm²; plate 2 of a double-lap joint takes F/2: 638.35 N/mm².
    PARTIAL_FACTOR_SET set;
    LAP_JOINT_RECORD r = Pin_Joint(&set);
    ASSERT_DOUBLE_EQ(r.plate_1.material.E, 210000.0);
    EXPECT_EQ(Calc_Pin_Bearing_Stress_ser(&r, nullptr, 0, 1), 0);
    EXPECT_NEAR(r.sigma_h_Ed_1, 0.591 * std::sqrt(210000.0 * 100000.0 / 9000.0), 1e-9);
    EXPECT_NEAR(r.sigma_h_Ed_1, 902.76, 0.01);
    const std::string text =
        Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Pin_Bearing_Stress_ser(&r, oli, 2, 2), 0); });
    EXPECT_NEAR(r.sigma_h_Ed_2, 638.35, 0.01);
    EXPECT_TRUE(Contains(
        text,
        "Lochleibungsspannung:  σ╬\\h,Ed╬r = 0.591╬/.╬r(E╬/.╬rF╬\\b,Ed,ser╬r╬/.╬r(d╬\\0╬r-d)/(d²╬/.╬rt))╬/1/2╬r = 638.4 N/mm², F╬\\b,Ed,ser╬r = F╬\\Ed,ser╬r/2\n"_cp));
    // Without clearance there is no contact stress.
    r.fastener.d0 = 30;
    Calc_Pin_Bearing_Stress_ser(&r, nullptr, 0, 1);
    EXPECT_DOUBLE_EQ(r.sigma_h_Ed_1, 0.0);
    // Not determinable: no thickness, no modulus, or a hole smaller than the pin.
    r.fastener.d0 = 31;
    r.plate_1.t = 0;
    EXPECT_EQ(Calc_Pin_Bearing_Stress_ser(&r, nullptr, 0, 1), 1);
    EXPECT_DOUBLE_EQ(r.sigma_h_Ed_1, -1.0);
    r.plate_1.t = 10;
    r.plate_1.material.E = 0;
    EXPECT_EQ(Calc_Pin_Bearing_Stress_ser(&r, nullptr, 0, 1), 1);
    r.plate_1.material.E = 210000;
    r.fastener.d0 = 29;
    EXPECT_EQ(Calc_Pin_Bearing_Stress_ser(&r, nullptr, 0, 1), 1);
    // Other kinds store nothing.
    r.fastener.kind = FASTENER_BOLT;
    r.sigma_h_Ed_1 = 5;
    EXPECT_EQ(Calc_Pin_Bearing_Stress_ser(&r, nullptr, 0, 1), 0);
    EXPECT_DOUBLE_EQ(r.sigma_h_Ed_1, 5.0);
}

TEST(PinServiceability, BearingResistance) {
    // F_b,Rd,ser = 0.6 t d f_y,min / gamma_M6,ser = 0.6 * 10 * 30 * min(235, 350) / 1.0 = 42.3 kN.
    PARTIAL_FACTOR_SET set;
    LAP_JOINT_RECORD r = Pin_Joint(&set);
    const std::string text =
        Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Pin_Bearing_Resistance_ser(&r, oli, 2, 2), 0); });
    EXPECT_NEAR(r.F_b_Rd_ser_2, 42300.0, 1e-9);
    EXPECT_TRUE(Contains(
        text,
        "Lochleibungstragfähigkeit im GZG:  F╬\\b,Rd,ser╬r = (0.6╬/.╬rf╬\\y,min╬r╬/.╬rd╬/.╬rt) / γ╬\\M6,ser╬r = 42.30 kN,  f╬\\y,min╬r = 235.0 N/mm²,  t = 10.0 mm\n"_cp));
    r.fastener.material.fy = 200;
    Calc_Pin_Bearing_Resistance_ser(&r, nullptr, 0, 1);
    EXPECT_NEAR(r.F_b_Rd_ser_1, 36000.0, 1e-9);
    set.gamma_M6_ser = 0;
    EXPECT_EQ(Calc_Pin_Bearing_Resistance_ser(&r, nullptr, 0, 1), 1);
    EXPECT_DOUBLE_EQ(r.F_b_Rd_ser_1, 0.0);
}

LAP_JOINT_RECORD Bolt_Joint() {
    LAP_JOINT_RECORD r;
    Init_Lap_Joint_Record(&r);
    Set_Fastener_Defaults(&r.fastener);
    r.fastener.slip_resistant = 1;
    for (PLATE_RECORD* p : {&r.plate_1, &r.plate_2}) {
        Set_Material_Defaults(&p->material);
        p->t = 10;
    }
    r.e1_1 = r.e1_2 = 40;
    r.p1 = 70;
    r.e2 = 30;
    r.p2 = 60;
    return r;
}

TEST(LapJointInput, ChecksOfTheShearConnection) {
    LAP_JOINT_RECORD r = Bolt_Joint();
    r.shear_category = SHEAR_CATEGORY_C;
    r.tension_category = TENSION_CATEGORY_E;
    r.forces_given = 1;
    r.F_v_Ed = 50000;
    r.sum_F_v_Ed = 200000;
    r.F_t_Ed = 20000;
    r.A_net = 1500;
    r.slip_class = 1;
    const std::string text = Print_List_Of([&](FILE* oli) { Print_Lap_Joint_Input(&r, oli, 1); });
    EXPECT_TRUE(Contains(
        text, "Scherverbindung Kategorie C (Abscheren, Lochleibungsversagen, Gleiten, Querschnittsversagen):\n"));
    EXPECT_TRUE(Contains(text, "Summe der einwirkenden Scherkräfte je Schraube ΣF╬\\v,Ed╬r = 200.0 kN\n"_cp));
    EXPECT_TRUE(
        Contains(text, "Randabstand e╬\\1,1╬r = 40.0 mm, e╬\\1,2╬r = 40.0 mm,  Lochabstand p╬\\1╬r = 70.0 mm\n"_cp));
    EXPECT_TRUE(Contains(text, "Randabstand e╬\\2╬r = 30.0 mm,  Lochabstand p╬\\2╬r = 60.0 mm\n"_cp));
    EXPECT_TRUE(Contains(text, "Gleiten:  Gleitflächenklasse B (Reibungszahl μ = 0.40)\n"_cp));
    EXPECT_TRUE(Contains(text, "A╬\\net╬r = 15.000 cm²\n"_cp));
    EXPECT_TRUE(Contains(text, "Zugverbindung Kategorie E (Zug, Durchstanzen):\n"));
    EXPECT_TRUE(Contains(text, "Bemessungswert der einwirkenden Zugkraft je Schraube F╬\\t,Ed╬r = 20.0 kN\n"_cp));
    // Category A names only shear and bearing, whatever the other switches say.
    r.shear_category = SHEAR_CATEGORY_A;
    const std::string a = Print_List_Of([&](FILE* oli) { Print_Lap_Joint_Input(&r, oli, 1); });
    EXPECT_TRUE(Contains(a, "Scherverbindung Kategorie A (Abscheren, Lochleibungsversagen):\n"));
    EXPECT_FALSE(Contains(a, "Gleitflächenklasse"_cp));
}

TEST(LapJointInput, RivetAndInjectionBoltBlocksEndEarlyWithTheIndentRestored) {
    for (int kind : {FASTENER_RIVET, FASTENER_INJECTION, FASTENER_BOLT, FASTENER_PIN}) {
        SCOPED_TRACE(kind);
        LAP_JOINT_RECORD r = Bolt_Joint();
        r.fastener.kind = kind;
        r.fastener.d0 = 21;
        r.block_tearing_check = 1;
        r.angle_check = 1;
        r.forces_given = 1;
        double before = 0, after = -1;
        const std::string text = Print_List_Of([&](FILE* oli) {
            Set_OLI_Para_Indent(0.6);
            before = Get_OLI_Para_Indent();
            Print_Lap_Joint_Input(&r, oli, 1);
            after = Get_OLI_Para_Indent();
        });
        EXPECT_DOUBLE_EQ(after, before);
        const bool full = kind == FASTENER_BOLT;
        EXPECT_EQ(Contains(text, "Blockversagen von Schraubengruppen:\n"), full);
        EXPECT_EQ(Contains(text, "Einseitig angeschlossene Winkel unter Zugbelastung:\n"), full);
        EXPECT_EQ(Contains(text, "Zugverbindung Kategorie D"), kind == FASTENER_BOLT || kind == FASTENER_RIVET);
    }
}

TEST(LapJointInput, PinBlock) {
    PARTIAL_FACTOR_SET set;
    LAP_JOINT_RECORD r = Pin_Joint(&set);
    r.eye_bar_gap = 2;
    r.eye_bar_geometry = 2;
    r.forces_given = 1;
    r.F_v_Ed = 150000;
    r.fastener.pin_replaceable = 1;
    const std::string text = Print_List_Of([&](FILE* oli) { Print_Lap_Joint_Input(&r, oli, 1); });
    EXPECT_TRUE(Contains(text, "Augenstab 1 mit "));
    EXPECT_TRUE(Contains(text, "Biegung:  Lochspiel zwischen den Augenstäben Δt = 2.0 mm\n"_cp));
    EXPECT_TRUE(Contains(text, "Bemessungswert der einwirkenden Zugkraft im Blech je Bolzen F╬\\Ed╬r = 150.0 kN\n"_cp));
    EXPECT_TRUE(Contains(text, "(GZG) je Bolzen F╬\\Ed,ser╬r = 100.0 kN\n"_cp));
    EXPECT_TRUE(
        Contains(text, "Geometrische Anforderungen an Augenstäbe mit Möglichkeit B: Geometrie ist vorgegeben\n"_cp));
}

}  // namespace
