// The result records of the single resistances and of the bolt modules: their values against
// hand calculations from EN 1993-1-8 Tables 3.4, 3.6 and 3.7, the fastener taken as passed (not
// the joint record's own), and every printed value read back equal to the record's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/textbytes.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/bolt_resistances.h"
#include "stahl_ec3/element_modules.h"
#include "stahl_ec3/fastener_tables.h"
#include "tests/test_support.h"

namespace {

constexpr int kM20 = 6;
constexpr int k88 = 5, k109 = 6;

// The number printed after the first occurrence of `before` (cp850 bytes); NaN when missing.
double Value_After(const std::string& text, std::string_view before) {
    const auto pos = text.find(before);
    if (pos == std::string::npos) return std::nan("");
    return std::strtod(text.c_str() + pos + before.size(), nullptr);
}

// The number printed after the last occurrence of `before`.
double Value_After_Last(const std::string& text, std::string_view before) {
    const auto pos = text.rfind(before);
    if (pos == std::string::npos) return std::nan("");
    return std::strtod(text.c_str() + pos + before.size(), nullptr);
}

// A completed bolt M20 (normal hole), checked as the data check leaves it.
FASTENER_RECORD Bolt(int bolt_class, int hv = 0, int slip = 0) {
    NAD_EC3_BLOCK annex;
    Init_NAD_EC3_Block(&annex);
    FASTENER_RECORD f;
    Init_Fastener_Record(&f);
    f.kind = FASTENER_BOLT;
    f.size = kM20;
    f.bolt_class = bolt_class;
    f.hv_set = hv;
    f.slip_resistant = slip;
    f.preloaded = slip;
    EXPECT_EQ(Check_Fastener_Data(&f, nullptr, 0, &annex), 0);
    return f;
}

// Two plates t = 10 mm, f_y = 235, f_u = 360 N/mm²; gamma_M0 1.0, gamma_M2 1.25, gamma_M3 1.25,
// gamma_M7 1.1. The joint's own fastener stays the initial one: every resistance must take the
// fastener it is given.
struct Joint {
    LAP_JOINT_RECORD r;
    PARTIAL_FACTOR_SET set;
    Joint() {
        Init_Lap_Joint_Record(&r);
        Init_Partial_Factor_Set(&set);
        set.gamma_M0 = 1.0;
        set.gamma_M2 = 1.25;
        set.gamma_M3 = 1.25;
        set.gamma_M7 = 1.1;
        r.factors = &set;
        for (PLATE_RECORD* p : {&r.plate_1, &r.plate_2}) {
            p->t = 10.0;
            p->material.fy = 235.0;
            p->material.fu = 360.0;
        }
    }
};

TEST(BoltResistanceRecords, ShearRecordHoldsTheValuesItPrints) {
    // M20 8.8, thread in the shear plane: alpha_v = 0.6, A_s = 245 mm²,
    // F_v,Rd = 0.6 * 800 * 245 / 1.25 = 94080 N.
    Joint j;
    j.r.switches |= LJ_THREAD_IN_SHEAR_PLANE;
    const FASTENER_RECORD f = Bolt(k88);
    const BOLT_SHEAR_RESULT s = Compute_Bolt_Shear_Resistance(j.r, f);
    EXPECT_EQ(s.stage, BOLT_RESISTANCE_STAGE::computed);
    EXPECT_TRUE(s.thread);
    EXPECT_DOUBLE_EQ(s.alpha_v, 0.6);
    EXPECT_NEAR(s.A, 245.0, 1e-9);
    EXPECT_NEAR(s.F, 94080.0, 0.01);
    EXPECT_EQ(s.code, 0);
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        const std::string text = Print_List_Of([&](FILE* oli) { Print_Bolt_Shear_Resistance(s, oli, level); });
        EXPECT_NEAR(Value_After(text, "A / γ╬\\M2╬r = "_cp), s.F_plane * 0.001, 0.005);
        if (level == 1) {
            EXPECT_NEAR(Value_After(text, "α╬\\v╬r = "_cp), s.alpha_v, 0.005);
        } else {
            EXPECT_NEAR(Value_After(text, "A = "), s.A * 0.01, 0.005);
        }
    }
    // The old entry computes with the joint's own fastener and stores the same value.
    j.r.fastener = f;
    EXPECT_EQ(Calc_Bolt_Shear_Resistance(&j.r, nullptr, 0), 0);
    EXPECT_DOUBLE_EQ(j.r.F_v_Rd, s.F);
}

TEST(BoltResistanceRecords, BearingRecordWithTheDistancesUsed) {
    struct Case {
        const char* name;
        double e1, p1, e2, p2;
        double alpha_b, k1;
    };
    // d0 = 22 mm, f_ub / f_u = 800 / 360 > 1:
    const Case cases[] = {
        // alpha_b = e1 / (3 d0) = 40 / 66; k1 = 2.5 without e2 and p2
        {"end bolt alone", 40, 0, 0, 0, 40.0 / 66.0, 2.5},
        // alpha_d,i = p1/(3 d0) - 1/4 = 70/66 - 0.25 = 0.8106 < 1; k1 = 2.8 e2/d0 - 1.7 = 2.1182
        {"inner bolt with an edge across", 0, 70, 30, 0, 70.0 / 66.0 - 0.25, 2.8 * 30.0 / 22.0 - 1.7},
        // alpha_b = min(40/66, 70/66 - 0.25) = 0.6061; k1 = min(2.8*30/22-1.7, 1.4*60/22-1.7, 2.5) = 2.1182
        {"corner bolt of a field", 40, 70, 30, 60, 40.0 / 66.0, 2.8 * 30.0 / 22.0 - 1.7},
    };
    const FASTENER_RECORD f = Bolt(k88);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Joint j;
        j.r.e1_1 = c.e1;
        j.r.p1 = c.p1;
        j.r.e2 = c.e2;
        j.r.p2 = c.p2;
        const BOLT_BEARING_RESULT b = Compute_Bolt_Bearing_Resistance(j.r, f, 1);
        EXPECT_EQ(b.stage, BOLT_RESISTANCE_STAGE::computed);
        EXPECT_DOUBLE_EQ(b.e1, c.e1);
        EXPECT_DOUBLE_EQ(b.p1, c.p1);
        EXPECT_DOUBLE_EQ(b.e2, c.e2);
        EXPECT_DOUBLE_EQ(b.p2, c.p2);
        EXPECT_NEAR(b.alpha_b, c.alpha_b, 1e-9);
        EXPECT_NEAR(b.k1, c.k1, 1e-9);
        // F_b,Rd = k1 alpha_b f_u d t / gamma_M2
        EXPECT_NEAR(b.F, c.k1 * c.alpha_b * 360.0 * 20.0 * 10.0 / 1.25, 0.01);
        const std::string one = Print_List_Of([&](FILE* oli) { Print_Bolt_Bearing_Resistance(b, oli, 1); });
        EXPECT_NEAR(Value_After(one, "γ╬\\M2╬r = "_cp), b.F * 0.001, 0.005);
        EXPECT_NEAR(Value_After(one, "k╬\\1╬r = "_cp), b.k1, 0.005);
        EXPECT_NEAR(Value_After(one, "α╬\\b╬r = "_cp), b.alpha_b, 0.005);
        const std::string two = Print_List_Of([&](FILE* oli) { Print_Bolt_Bearing_Resistance(b, oli, 2); });
        EXPECT_NEAR(Value_After(two, "t = "), b.t, 0.05);
        EXPECT_NEAR(Value_After(two, "d = "), b.d, 0.05);
        if (c.e1 > 0) {
            EXPECT_NEAR(Value_After(two, "d╬\\0╬r) = "_cp), b.alpha_d_a, 0.005);
        }
    }
}

TEST(BoltResistanceRecords, BearingTakesTheHoleTypeItIsGiven) {
    // A short slot along the force with no share of the slot: no bearing at all; the same slot
    // taken across the force: 0.6 F_b,Rd. The fastener itself keeps its normal hole.
    Joint j;
    j.r.e1_1 = 40;
    const FASTENER_RECORD f = Bolt(k88);
    const double full = Compute_Bolt_Bearing_Resistance(j.r, f, 1).F;
    const BOLT_BEARING_RESULT along = Compute_Bolt_Bearing_Resistance(j.r, f, 1, HOLE_SHORT_SLOT_PAR);
    EXPECT_EQ(along.hole_rule, BOLT_BEARING_HOLE_RULE::slot_along_none);
    EXPECT_DOUBLE_EQ(along.F, 0.0);
    const BOLT_BEARING_RESULT across = Compute_Bolt_Bearing_Resistance(j.r, f, 1, HOLE_SHORT_SLOT_PERP);
    EXPECT_EQ(across.hole_rule, BOLT_BEARING_HOLE_RULE::slot_across);
    EXPECT_NEAR(across.F, 0.6 * full, 1e-6);
    const std::string text = Print_List_Of([&](FILE* oli) { Print_Bolt_Bearing_Resistance(across, oli, 1); });
    EXPECT_NEAR(Value_After(text, "mit 0.6 abgemindert (F╬\\b,Rd╬r = "_cp), across.F * 0.001, 0.005);
}

TEST(BoltResistanceRecords, TensionPunchingAndSlip) {
    Joint j;
    const FASTENER_RECORD f88 = Bolt(k88);
    // F_t,Rd = k2 f_ub A_s / gamma_M2 = 0.9 * 800 * 245 / 1.25 = 141120 N
    const BOLT_TENSION_RESULT t = Compute_Bolt_Tension_Resistance(j.r, f88);
    EXPECT_NEAR(t.F, 141120.0, 0.01);
    EXPECT_DOUBLE_EQ(t.tension.k2, 0.9);
    const std::string tt = Print_List_Of([&](FILE* oli) { Print_Bolt_Tension_Resistance(t, oli, 1); });
    EXPECT_NEAR(Value_After(tt, "γ╬\\M2╬r = "_cp), t.F * 0.001, 0.005);
    EXPECT_NEAR(Value_After(tt, "k╬\\2╬r = "_cp), t.tension.k2, 0.005);

    // B_p,Rd = 0.6 pi d_m t_p f_u / gamma_M2 with d_m = (s + e) / 2 of the M20 head.
    const PUNCHING_SHEAR_RESULT p = Compute_Punching_Shear_Resistance(j.r, f88);
    EXPECT_NEAR(p.d_m, (f88.s + f88.e) / 2.0, 1e-9);
    EXPECT_NEAR(p.B, 0.6 * 3.141592653589793 * p.d_m * 10.0 * 360.0 / 1.25, 0.01);
    const std::string pt = Print_List_Of([&](FILE* oli) { Print_Punching_Shear_Resistance(p, oli, 2); });
    EXPECT_NEAR(Value_After(pt, "γ╬\\M2╬r = "_cp), p.B * 0.001, 0.005);
    EXPECT_NEAR(Value_After(pt, "d╬\\m╬r = "_cp), p.d_m, 0.05);

    // Slip of a preloaded 10.9 bolt: F_p,C = 0.7 * 1000 * 245 = 171500 N; normal hole k_s = 1,
    // one friction surface, class A mu = 0.5: F_s,Rd = 171500 * 0.5 / 1.25 = 68600 N.
    const FASTENER_RECORD hv = Bolt(k109, 1, 1);
    const BOLT_SLIP_RESULT s = Compute_Slip_Resistance(j.r, hv);
    EXPECT_EQ(s.stage, BOLT_RESISTANCE_STAGE::computed);
    EXPECT_NEAR(s.preload.F, 171500.0, 0.01);
    EXPECT_DOUBLE_EQ(s.k_s, 1.0);
    EXPECT_DOUBLE_EQ(s.mu, 0.5);
    EXPECT_NEAR(s.F, 68600.0, 0.01);
    const std::string st = Print_List_Of([&](FILE* oli) { Print_Slip_Resistance(s, oli, 1); });
    EXPECT_NEAR(Value_After(st, s.preload.given ? std::string_view("Vorspannkraft F╬\\p,C╬r = "_cp)
                                                : std::string_view("A╬\\s╬r = "_cp)),
                s.preload.F * 0.001, 0.05);
    EXPECT_NEAR(Value_After(st, "γ╬\\M3╬r = "_cp), s.F * 0.001, 0.005);
    EXPECT_NEAR(Value_After(st, "μ = "_cp), s.mu, 0.005);

    // A bolt that is not slip-resistant: the alert, result 1, nothing stored.
    const BOLT_SLIP_RESULT none = Compute_Slip_Resistance(j.r, f88);
    EXPECT_FALSE(none.slip_resistant);
    EXPECT_EQ(none.code, 1);
    j.r.F_s_Rd = 123.0;
    Store_Slip_Resistance(none, &j.r);
    EXPECT_DOUBLE_EQ(j.r.F_s_Rd, 123.0);
}

TEST(BoltResistanceRecords, BearingModuleSumsItsBolts) {
    // 2 x 2 bolts M20 8.8 in a plate t = 20 mm, f_u = 360, e1 = 40, e2 = 30, p1 = 120, p2 = 80,
    // d0 = 22, gamma_M2 = 1.25. Row 1 takes e1: alpha_b = min(40/66, 120/66 - 0.25, 1) = 40/66;
    // row 2 only p1: alpha_b = min(120/66 - 0.25, 1) = 1. Both bolts of a row are outer bolts:
    // k1 = min(2.8 * 30/22 - 1.7, 1.4 * 80/22 - 1.7, 2.5) = 2.1182.
    BOLT_BEARING_MODULE m;
    Init_Bolt_Bearing_Module(&m);
    m.n_s1 = 2;
    m.n_s2 = 2;
    m.e1 = 40.0;
    m.e2 = 30.0;
    m.p1 = 120.0;
    m.p2 = 80.0;
    m.standard = 0;
    m.gamma_M2 = 1.25;
    m.plate.t = 20.0;
    m.plate.material.fy = 235.0;
    m.plate.material.fu = 360.0;
    const FASTENER_RECORD f = Bolt(k88);
    const BOLT_BEARING_MODULE_RESULT r = Compute_Bolt_Bearing_Module(m, f);
    ASSERT_EQ(r.bolts.size(), 2u);
    const double k1 = 2.8 * 30.0 / 22.0 - 1.7;
    const double F1 = k1 * (40.0 / 66.0) * 360.0 * 20.0 * 20.0 / 1.25;
    const double F2 = k1 * 1.0 * 360.0 * 20.0 * 20.0 / 1.25;
    EXPECT_NEAR(r.bolts[0][0].F, F1, 0.01);
    EXPECT_NEAR(r.bolts[1][1].F, F2, 0.01);
    EXPECT_NEAR(r.sum_F_b_Rd, 2 * F1 + 2 * F2, 0.05);
    EXPECT_EQ(r.code, 0);
    const std::string text = Print_List_Of([&](FILE* oli) { Print_Bolt_Bearing_Module(r, oli, 1); });
    EXPECT_NEAR(Value_After(text, "Schrauben:  ΣF╬\\b,Rd╬r = "_cp), r.sum_F_b_Rd * 0.001, 0.005);
    // The module entry stores the same sum and prints the same bytes.
    m.fastener = f;
    std::string old_text;
    old_text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Bolt_Bearing_Module(&m, oli, 1), 0); });
    EXPECT_DOUBLE_EQ(m.sum_F_b_Rd, r.sum_F_b_Rd);
    EXPECT_EQ(old_text, text);
}

TEST(BoltResistanceRecords, ShearModuleOfTwoShearPlanes) {
    // 3 bolts M20 10.9, shank in the shear plane, two shear planes:
    // F_v,Rd = 0.6 * 1000 * 314.16 / 1.25 = 150796.4 N per plane; Sum = 3 * 2 * F_v,Rd.
    BOLT_SHEAR_MODULE m;
    Init_Bolt_Shear_Module(&m);
    m.standard = 0;
    m.gamma_M2 = 1.25;
    m.shear_planes = 2;
    m.n_s = 3;
    const FASTENER_RECORD f = Bolt(k109);
    const BOLT_SHEAR_MODULE_RESULT r = Compute_Bolt_Shear_Module(m, f);
    EXPECT_FALSE(r.category_C);
    EXPECT_EQ(r.n, 6);
    EXPECT_NEAR(r.F_single, 0.6 * 1000.0 * 3.141592653589793 * 100.0 / 1.25, 0.01);
    EXPECT_NEAR(r.F_v_Rd, 6 * r.F_single, 1e-6);
    const std::string text = Print_List_Of([&](FILE* oli) { Print_Bolt_Shear_Module(r, oli, 1); });
    EXPECT_NEAR(Value_After(text, "A / γ╬\\M2╬r = "_cp), r.F_single * 0.001, 0.005);
    // "ΣF_v,Rd = 3·2·F_v,Rd = ... kN": the group's value is the last one of the line.
    EXPECT_NEAR(Value_After_Last(text, "F╬\\v,Rd╬r = "_cp), r.F_v_Rd * 0.001, 0.005);
}

TEST(BoltResistanceRecords, TensionModuleTakesTheSmallerOfTensionAndPunching) {
    // 2 bolts M20 8.8 in a plate t = 10 mm, f_u = 360, gamma_M2 = 1.25:
    // F_t,Rd = 0.9 * 800 * 245 / 1.25 = 141120 N; B_p,Rd = 0.6 pi d_m t f_u / gamma_M2 with
    // d_m = (s + e) / 2; F_tp,Rd = 2 min(F_t,Rd, B_p,Rd).
    BOLT_TENSION_MODULE m;
    Init_Bolt_Tension_Module(&m);
    m.standard = 0;
    m.gamma_M2 = 1.25;
    m.gamma_M7 = 1.1;
    m.n_s = 2;
    m.plate.t = 10.0;
    m.plate.material.fy = 235.0;
    m.plate.material.fu = 360.0;
    m.tension_check = 1;
    m.punching_check = 1;
    const FASTENER_RECORD f = Bolt(k88);
    const BOLT_TENSION_MODULE_RESULT r = Compute_Bolt_Tension_Module(m, f);
    EXPECT_FALSE(r.category_E);
    EXPECT_NEAR(r.tension.F, 141120.0, 0.01);
    const double d_m = (f.s + f.e) / 2.0;
    EXPECT_NEAR(r.punching.B, 0.6 * 3.141592653589793 * d_m * 10.0 * 360.0 / 1.25, 0.01);
    EXPECT_NEAR(r.F_tp_Rd, 2.0 * std::min(141120.0, r.punching.B), 0.01);
    EXPECT_EQ(r.code, 0);
    const std::string text = Print_List_Of([&](FILE* oli) { Print_Bolt_Tension_Module(r, oli, 1); });
    EXPECT_NEAR(Value_After_Last(text, "min(F╬\\t,Rd╬r, B╬\\p,Rd╬r) = "_cp), r.F_tp_Rd * 0.001, 0.005);
    EXPECT_NEAR(Value_After(text, "t╬\\p╬r = "_cp), m.plate.t, 0.05);
    EXPECT_NEAR(Value_After_Last(text, "γ╬\\M2╬r = "_cp), r.punching.B * 0.001, 0.005);
    EXPECT_NEAR(Value_After(text, "γ╬\\M2╬r = "_cp), r.tension.F * 0.001, 0.005);
    // The module entry stores the same resistance.
    m.fastener = f;
    EXPECT_EQ(Calc_Bolt_Tension_Module(&m, nullptr, 0), 0);
    EXPECT_DOUBLE_EQ(m.F_tp_Rd, r.F_tp_Rd);
}

TEST(BoltResistanceRecords, BlockTearingRecordHoldsTheValuesItPrints) {
    // EN 1993-1-8 3.10.2: t = 12, l_nt = 40, l_nv = 180: A_nt = 480, A_nv = 2160 mm²; f_y 355,
    // f_u 490, gamma_M0 1.0, gamma_M2 1.25.
    // centric (3.9):    f_u A_nt / gamma_M2 = 490 * 480 / 1.25 = 188160 N,
    //                   f_y A_nv / (sqrt 3 gamma_M0) = 355 * 2160 / 1.7320508 = 442712.19 N,
    //                   V_eff,1,Rd = 630872.19 N
    // eccentric (3.10): 0.5 f_u A_nt / gamma_M2 = 94080 N, V_eff,2,Rd = 536792.19 N
    struct Case {
        int centric;
        double V_tension, V;
        const char* head;
    };
    for (const Case& c : {Case{1, 188160.0, 630872.19, "zentrischer Belastung:\n"},
                          Case{0, 94080.0, 536792.19, "exzentrischer Belastung:\n"}}) {
        const BLOCK_TEARING_RESULT b = Compute_Block_Tearing_Resistance(c.centric, 12, 40, 180, 355, 490, 1.0, 1.25);
        EXPECT_EQ(b.stage, BOLT_RESISTANCE_STAGE::computed);
        EXPECT_NEAR(b.A_nt, 480.0, 1e-9);
        EXPECT_NEAR(b.A_nv, 2160.0, 1e-9);
        EXPECT_NEAR(b.V_tension, c.V_tension, 1e-6);
        EXPECT_NEAR(b.V_shear, 442712.19, 0.01);
        EXPECT_NEAR(b.V, c.V, 0.01);
        for (int level : {1, 2}) {
            const std::string text = Print_List_Of([&](FILE* oli) { Print_Block_Tearing_Resistance(b, oli, level); });
            EXPECT_NEAR(Value_After(text, "γ╬\\M0╬r = "_cp), b.V * 0.001, 0.005);
            EXPECT_EQ(text.find(c.head) != std::string::npos, level > 1);
            if (level > 1) {
                EXPECT_NEAR(Value_After(text, "f╬\\u╬r = "_cp), b.fu, 0.05);
                EXPECT_NEAR(Value_After(text, "f╬\\y╬r = "_cp), b.fy, 0.05);
            }
            // The old entry computes and prints the same.
            const std::string old = Print_List_Of([&](FILE* oli) {
                Calc_Block_Tearing_Resistance(c.centric, 12, 40, 180, 355, 490, 1.0, 1.25, oli, level);
            });
            EXPECT_EQ(old, text);
        }
    }
    // A partial factor of zero: not determinable, nothing printed.
    const BLOCK_TEARING_RESULT none = Compute_Block_Tearing_Resistance(1, 12, 40, 180, 355, 490, 1.0, 0.0);
    EXPECT_EQ(none.stage, BOLT_RESISTANCE_STAGE::not_determinable);
    EXPECT_DOUBLE_EQ(none.V, 0.0);
    EXPECT_TRUE(Print_List_Of([&](FILE* oli) { Print_Block_Tearing_Resistance(none, oli, 2); }).empty());
}

}  // namespace
