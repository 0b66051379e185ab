// The result records of the weld resistances: their values against hand values of EN 1993-1-8
// 4.5.3, and their print lines read back against the record (the print shows what was used).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "stahl_ec3/weld_check.h"
#include "stahl_ec3/weld_record.h"
#include "stahl_ec3/weld_resistances.h"
#include "tests/stahl_ec3/weld_test_util.h"

using namespace weld_test;

namespace {

using WeldRecords = WeldTest;

// The number printed right after label (code-page text); NaN when the label is missing.
double Value_After(const std::string& text, std::string_view label) {
    const auto pos = text.find(label);
    if (pos == std::string::npos) return std::nan("");
    return std::strtod(text.c_str() + pos + label.size(), nullptr);
}

// The number printed right after the last occurrence of label.
double Value_After_Last(const std::string& text, std::string_view label) {
    const auto pos = text.rfind(label);
    if (pos == std::string::npos) return std::nan("");
    return std::strtod(text.c_str() + pos + label.size(), nullptr);
}

TEST_F(WeldRecords, StrengthRecordsHoldTheGoverningMaterial) {
    // f_vw,d = f_u / (sqrt 3 beta_w gamma_M2), f_1w,d = f_u / (beta_w gamma_M2), EN 1993-1-8
    // (4.4) and (4.1); the weaker plate (S235: f_u 360, beta_w 0.80) governs over S355.
    const PLATE_RECORD weak = Plate(S235, 10.0), strong = Plate(S355, 10.0);
    const WELD_STRENGTH_RESULT v = Compute_Weld_Shear_Strength_fvwd(&strong, &weak, 1.25, &annex);
    EXPECT_DOUBLE_EQ(v.fu, 360.0);
    EXPECT_DOUBLE_EQ(v.beta_w, 0.80);
    EXPECT_DOUBLE_EQ(v.gamma_M2, 1.25);
    EXPECT_EQ(v.valid, 1);
    EXPECT_NEAR(v.f, 207.846, 0.001);  // 360 / 1.732051 / 1.0
    const WELD_STRENGTH_RESULT s1 = Compute_Weld_Strength_f1wd(&strong, &weak, 1.25, &annex);
    EXPECT_NEAR(s1.f, 360.0, 1e-9);  // 360 / (0.80 * 1.25)

    // The wrappers print the record's values, at level 2 with f_u and beta_w.
    const std::string text = Print_List_Of([&](FILE* oli) {
        EXPECT_NEAR(Calc_Weld_Shear_Strength_fvwd(&strong, &weak, 1.25, oli, 2, &annex), v.f, 1e-12);
        EXPECT_NEAR(Calc_Weld_Strength_f1wd(&strong, &weak, 1.25, oli, 2, &annex), s1.f, 1e-12);
    });
    EXPECT_NEAR(Value_After(text, "(β╬\\w╬r╬/.╬rγ╬\\M2╬r) = "_cp), 207.8, 0.05);
    EXPECT_NEAR(Value_After(text, "f╬\\u╬r = "_cp), v.fu, 0.05);
    EXPECT_NEAR(Value_After(text, "β╬\\w╬r = "_cp), v.beta_w, 0.005);

    // Invalid data: the strength comes back as -1 and the record says why.
    const WELD_STRENGTH_RESULT bad = Compute_Weld_Shear_Strength_fvwd(&weak, &weak, 0.0, &annex);
    EXPECT_EQ(bad.valid, 0);
    EXPECT_DOUBLE_EQ(bad.f, -1.0);
}

TEST_F(WeldRecords, ResistancePerLengthRecordAndItsLines) {
    // S355, a = 5 mm: f_vw,d = 490 / 1.732051 / (0.90 * 1.25) = 251.468 N/mm²,
    // F_w,Rd = f_vw,d a = 1257.34 N/mm = 12.57 kN/cm.
    WELD_CONNECTION c = Connection(S355, 12, 12, 5.0);
    const WELD_RESISTANCE_RESULT r = Compute_Weld_Resistance_per_Length(&c);
    EXPECT_NEAR(r.strength.f, 251.468, 0.001);
    EXPECT_DOUBLE_EQ(r.a, 5.0);
    EXPECT_NEAR(r.F_w_Rd, 1257340.0, 1.0);
    EXPECT_DOUBLE_EQ(c.F_w_Rd, r.F_w_Rd);
    EXPECT_DOUBLE_EQ(c.f_vw_d, r.strength.f);
    for (int level : {1, 2}) {
        const std::string text = Print_List_Of([&](FILE* oli) { Print_Weld_Resistance_per_Length(r, oli, level); });
        EXPECT_NEAR(Value_After(text, "F╬\\w,Rd╬r = f╬\\vw,d╬r╬/.╬ra = "_cp), r.F_w_Rd * 1e-5, 0.005) << level;
        if (level == 1) {
            EXPECT_NEAR(Value_After(text, ",  f╬\\vw,d╬r = "_cp), r.strength.f, 0.005);
            EXPECT_NEAR(Value_After(text, ",  a = "_cp), r.a, 0.05);
        } else {
            EXPECT_NEAR(Value_After(text, "(β╬\\w╬r╬/.╬rγ╬\\M2╬r) = "_cp), r.strength.f, 0.005);
            EXPECT_NEAR(Value_After(text, "f╬\\u╬r = "_cp), 490.0, 0.05);
        }
    }
    // The wrapper prints exactly what the record prints.
    const std::string direct = Print_List_Of([&](FILE* oli) { Print_Weld_Resistance_per_Length(r, oli, 2); });
    const std::string wrapped =
        Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Resistance_per_Length(&c, oli, 2), 0); });
    EXPECT_EQ(direct, wrapped);
}

TEST_F(WeldRecords, ForceComponentsOfInternalForces) {
    // Fillet welds on both sides, theta = 90°: the throat plane lies at alpha = 45°. N = 100 kN
    // and V_par = 40 kN over 2 l_eff = 200 mm: F_N,Ed = 500 N/mm, F_V,par = 200 N/mm;
    // F(sigma_perp) = F(tau_perp) = 500 sin 45° = 353.553 N/mm, F(tau_par) = 200 N/mm.
    WELD_CONNECTION c = Connection(S235, 10, 10, 4.0);
    c.load_mode = WELD_LOAD_INTERNAL_FORCES;
    c.side = 0;
    c.weld.theta = 90.0;
    c.l_eff = 100.0;
    c.N_Ed = 100000.0;
    c.V_p_Ed = 40000.0;
    const WELD_FORCE_COMPONENTS r = Compute_Weld_Force_Components(&c, false);
    EXPECT_EQ(r.stop, WELD_FORCE_OK);
    EXPECT_EQ(r.two_welds, 1);
    EXPECT_DOUBLE_EQ(r.l, 200.0);
    EXPECT_DOUBLE_EQ(r.alpha, 45.0);
    EXPECT_NEAR(r.F_NEd, 500.0, 1e-9);
    EXPECT_NEAR(r.F_Vp, 200.0, 1e-9);
    EXPECT_NEAR(r.F_sigma_perp, 353553.4, 0.1);
    EXPECT_NEAR(r.F_tau_perp, 353553.4, 0.1);
    EXPECT_NEAR(r.F_tau_par, 200000.0, 1e-6);
    EXPECT_DOUBLE_EQ(c.F_sigma_perp, r.F_sigma_perp);

    const std::string text = Print_List_Of([&](FILE* oli) { Print_Weld_Force_Components(r, oli, 2); });
    EXPECT_NEAR(Value_After(text, "→  l╬\\eff╬r = "_cp), r.l, 0.05);
    EXPECT_NEAR(Value_After(text, "N╬\\Ed╬r / l╬\\eff╬r = "_cp), r.F_NEd * 0.01, 0.005);
    EXPECT_NEAR(Value_After(text, "(α = "_cp), r.alpha, 0.005);
    EXPECT_NEAR(Value_After(text, "F╬\\N,Ed╬r╬/.╬rsin(α) = "_cp), r.F_sigma_perp * 1e-5, 0.005);
    EXPECT_NEAR(Value_After(text, "F╬\\N,Ed╬r╬/.╬rcos(α) = "_cp), r.F_tau_perp * 1e-5, 0.005);

    // The resultant of the simplified method: (2 * 353.553² + 200²)^0.5 = 538.516 N/mm.
    const WELD_RESULTANT_RESULT f = Compute_Weld_Resultant_Force(&c);
    EXPECT_EQ(f.stop, WELD_RESULTANT_OK);
    EXPECT_NEAR(f.F_w_Ed, 538516.5, 0.1);
    EXPECT_DOUBLE_EQ(c.F_w_Ed, f.F_w_Ed);
    const std::string line = Print_List_Of([&](FILE* oli) { Print_Weld_Resultant_Force(f, oli, 1); });
    EXPECT_NEAR(Value_After(line, "F╬\\Ed╬r(τ╬\\p╬r)²)╬/1/2╬r = "_cp), f.F_w_Ed * 1e-5, 0.005);

    // Without an effective length the record says so and the forces are cleared.
    c.l_eff = 0.0;
    const WELD_FORCE_COMPONENTS none = Compute_Weld_Force_Components(&c, true);
    EXPECT_EQ(none.stop, WELD_FORCE_NO_LENGTH);
    EXPECT_DOUBLE_EQ(c.F_sigma_perp, 0.0);
    const WELD_RESULTANT_RESULT stopped = Compute_Weld_Resultant_Force(&c);
    EXPECT_EQ(stopped.stop, WELD_RESULTANT_COMPONENTS);
    EXPECT_DOUBLE_EQ(c.F_w_Ed, 0.0);
    const std::string fail = Print_List_Of([&](FILE* oli) { Print_Weld_Resultant_Force(stopped, oli, 0); });
    EXPECT_TRUE(Contains(fail, "wirksame Nahtlänge = 0  →  Kräfte nicht ermittelbar"_cp));
}

TEST_F(WeldRecords, ResultantOfGivenForcesAndStresses) {
    // Load mode 1 takes the given force; mode 2 F_w,Ed = sigma_w,Ed a = 120 * 4 = 480 N/mm.
    struct Case {
        int mode;
        double given, sigma, a, F_w_Ed;
        int stop;
    };
    const Case cases[] = {
        {WELD_LOAD_PER_LENGTH, 300000.0, 0.0, 4.0, 300000.0, WELD_RESULTANT_OK},
        {WELD_LOAD_PER_LENGTH, 300000.0, 0.0, 0.0, 0.0, WELD_RESULTANT_NOT_EFFECTIVE},
        {WELD_LOAD_STRESSES, 0.0, 120.0, 4.0, 480000.0, WELD_RESULTANT_OK},
        {WELD_LOAD_STRESSES, 0.0, 120.0, 0.0, 0.0, WELD_RESULTANT_NO_THROAT},
        {7, 0.0, 0.0, 4.0, 0.0, WELD_RESULTANT_UNKNOWN_MODE},
    };
    for (const Case& k : cases) {
        WELD_CONNECTION c = Connection(S235, 10, 10, k.a);
        c.load_mode = k.mode;
        c.F_w_Ed_given = k.given;
        c.sigma_w_Ed = k.sigma;
        c.weld.l_w = 100.0;  // a weld without length shows no force line
        const WELD_RESULTANT_RESULT r = Compute_Weld_Resultant_Force(&c);
        EXPECT_EQ(r.stop, k.stop) << k.mode << " " << k.a;
        EXPECT_NEAR(r.F_w_Ed, k.F_w_Ed, 1e-6) << k.mode << " " << k.a;
        EXPECT_DOUBLE_EQ(c.F_w_Ed, r.F_w_Ed);
        const std::string text = Print_List_Of([&](FILE* oli) { Print_Weld_Resultant_Force(r, oli, 1); });
        if (k.stop == WELD_RESULTANT_OK) {
            const std::string label = k.mode == WELD_LOAD_PER_LENGTH
                                          ? std::string("Nahtkraft F╬\\w,Ed╬r = "_cp)
                                          : std::string("F╬\\w,Ed╬r = σ╬\\w,Ed╬r╬/.╬ra = "_cp);
            EXPECT_NEAR(Value_After(text, label), r.F_w_Ed * 1e-5, 0.005);
        } else {
            EXPECT_TRUE(Contains(text, "╬H"_cp) || Contains(text, "wirksame Nahtdicke = 0"_cp)) << k.mode;
        }
    }
}

TEST_F(WeldRecords, EffectiveLengthRecord) {
    // EN 1993-1-8 4.5.1(2): a fillet weld without full-length ends loses one throat at each end.
    struct Case {
        int kind;
        double l_w, a, l, d;
        int full_length;
        int rule;
        double l_eff;
    };
    const Case cases[] = {
        {WELD_FILLET, 100.0, 4.0, 0, 0, 0, WELD_LEFF_CRATERS, 92.0},
        {WELD_FILLET, 100.0, 4.0, 0, 0, 1, WELD_LEFF_FULL, 100.0},
        {WELD_BUTT, 80.0, 4.0, 0, 0, 0, WELD_LEFF_FULL, 80.0},
        {WELD_SLOT, 0.0, 4.0, 60.0, 20.0, 0, WELD_LEFF_SLOT, 80.0},
        {WELD_PLUG, 0.0, 4.0, 30.0, 20.0, 0, WELD_LEFF_PLUG, 30.0},
        {WELD_FILLET, 0.0, 4.0, 0, 0, 0, WELD_LEFF_NONE, 0.0},
    };
    for (const Case& k : cases) {
        WELD_RECORD w;
        Set_Weld_Defaults(&w);
        w.kind = k.kind;
        w.l_w = k.l_w;
        w.a = k.a;
        w.l = k.l;
        w.d = k.d;
        w.full_length = k.full_length;
        const WELD_EFFECTIVE_LENGTH_RESULT r = Compute_Weld_Effective_Length(&w);
        EXPECT_EQ(r.rule, k.rule) << k.kind;
        EXPECT_DOUBLE_EQ(r.l_eff, k.l_eff) << k.kind;
        const std::string text =
            Print_List_Of([&](FILE* oli) { EXPECT_DOUBLE_EQ(Calc_Weld_Effective_Length(&w, oli), r.l_eff); });
        if (k.rule == WELD_LEFF_NONE) {
            EXPECT_TRUE(text.find("l╬\\eff╬r"_cp) == std::string::npos);
        } else {
            EXPECT_NEAR(std::strtod(text.c_str() + text.rfind("= ") + 2, nullptr), r.l_eff, 0.05) << k.kind;
        }
    }
}

TEST_F(WeldRecords, DirectionalMethodRecord) {
    // S235 (f_u 360, beta_w 0.80), gamma_M2 1.25, a = 4 mm; forces per length on the throat:
    // F(sigma_perp) = F(tau_perp) = 1000 N/mm, F(tau_par) = 600 N/mm.
    // sigma_perp = tau_perp = 1000/4 = 250, tau_par = 600/4 = 150 N/mm²;
    // condition 1: (250² + 3 (250² + 150²))^0.5 = (62500 + 255000)^0.5 = 563.47 N/mm²
    //   against f_1w,d = 360 / (0.80 * 1.25) = 360 N/mm²: U = 1.565;
    // condition 2: 250 against f_2w,d = 0.9 * 360 / 1.25 = 259.2 N/mm²: U = 0.965.
    WELD_CONNECTION c = Connection(S235, 10, 10, 4.0);
    c.options = WELD_OPT_DIRECTIONAL;
    c.F_sigma_perp = c.F_tau_perp = 1000000.0;
    c.F_tau_par = 600000.0;
    c.U_max = 0.0;
    WELD_METHOD_RESULT r;
    EXPECT_EQ(Compute_Weld_by_Method(&c, "w", &r), 0);
    EXPECT_EQ(r.directional, 1);
    EXPECT_EQ(r.stress_stop, WELD_STRESS_OK);
    EXPECT_NEAR(r.sigma_perp, 250.0, 1e-9);
    EXPECT_NEAR(r.tau_perp, 250.0, 1e-9);
    EXPECT_NEAR(r.tau_par, 150.0, 1e-9);
    EXPECT_NEAR(r.sigma_1_w_Ed, 563.471, 0.001);
    EXPECT_NEAR(r.strength.f, 360.0, 1e-9);
    EXPECT_EQ(r.condition_1.outcome, WELD_COMPARE_DONE);
    EXPECT_NEAR(r.condition_1.u, 563.471 / 360.0, 1e-5);
    EXPECT_EQ(r.condition_2_reached, 1);
    EXPECT_NEAR(r.f_2w_d, 259.2, 1e-9);
    EXPECT_NEAR(r.condition_2.u, 250.0 / 259.2, 1e-9);
    EXPECT_NEAR(c.U_max, r.condition_1.u, 1e-12);

    // Every printed value is the record's.
    for (int level : {0, 1, 2}) {
        const std::string text = Print_List_Of([&](FILE* oli) { Print_Weld_by_Method(r, oli, level); });
        EXPECT_NEAR(Value_After_Last(text, "σ╬\\1,w,Ed╬r = "_cp), r.condition_1.E_d, 0.005) << level;
        EXPECT_NEAR(Value_After(text, "→  U╬\\w╬r = "_cp), r.condition_1.u, 0.0005) << level;
        EXPECT_NEAR(Value_After_Last(text, "σ╬\\2,w,Ed╬r = "_cp), r.condition_2.E_d, 0.005) << level;
        EXPECT_NEAR(Value_After_Last(text, "f╬\\1w,d╬r = "_cp), r.condition_1.R_d, 0.005) << level;
        if (level > 0) {
            EXPECT_NEAR(Value_After(text, "(β╬\\w╬r╬/.╬rγ╬\\M2╬r) = "_cp), r.strength.f, 0.005) << level;
            EXPECT_NEAR(Value_After(text, "f╬\\u╬r / γ╬\\M2╬r = "_cp), r.f_2w_d, 0.005) << level;
            EXPECT_NEAR(Value_After(text, "))╬/1/2╬r = "_cp), r.sigma_1_w_Ed, 0.005) << level;
            EXPECT_NEAR(Value_After(text, "|σ╬\\s╬r| = "_cp), r.sigma_2_w_Ed, 0.005) << level;
        }
        if (level == 1) {
            EXPECT_NEAR(Value_After(text, "τ╬\\p╬r = "_cp), r.tau_par, 0.005);
        }
    }
    // The wrapper prints the same bytes.
    WELD_CONNECTION again = Connection(S235, 10, 10, 4.0);
    again.options = WELD_OPT_DIRECTIONAL;
    again.F_sigma_perp = again.F_tau_perp = 1000000.0;
    again.F_tau_par = 600000.0;
    again.U_max = 0.0;
    EXPECT_EQ(Print_List_Of([&](FILE* oli) { Print_Weld_by_Method(r, oli, 2); }),
              Print_List_Of([&](FILE* oli) { EXPECT_EQ(Check_Weld_by_Method(&again, oli, 2, "w"), 0); }));

    // A loaded weld without throat stops with its reason.
    c.weld.a = 0.0;
    EXPECT_EQ(Compute_Weld_by_Method(&c, "", &r), 1);
    EXPECT_EQ(r.stress_stop, WELD_STRESS_NO_THROAT);
    EXPECT_DOUBLE_EQ(c.U_max, 1000.0);
}

TEST_F(WeldRecords, SimplifiedMethodAndButtWeldRecords) {
    // Simplified, S355, a = 5 mm: F_w,Rd = 1257.34 N/mm; F_w,Ed = 800 N/mm: U = 0.636.
    WELD_CONNECTION c = Connection(S355, 12, 12, 5.0);
    c.F_w_Ed_given = 800000.0;
    c.U_max = 0.0;
    WELD_METHOD_RESULT r;
    EXPECT_EQ(Compute_Weld_by_Method(&c, "", &r), 0);
    EXPECT_EQ(r.directional, 0);
    EXPECT_EQ(r.resultant_ran, 1);
    EXPECT_NEAR(r.resultant.F_w_Ed, 800000.0, 1e-6);
    EXPECT_NEAR(r.resistance.F_w_Rd, 1257340.0, 1.0);
    EXPECT_EQ(r.simplified.outcome, WELD_COMPARE_DONE);
    EXPECT_NEAR(r.simplified.u, 800.0 / 1257.3406, 1e-6);
    const std::string text = Print_List_Of([&](FILE* oli) { Print_Weld_by_Method(r, oli, 0); });
    EXPECT_NEAR(Value_After(text, "F╬\\w,Ed╬r = "_cp), r.simplified.E_d * 1e-5, 0.005);
    EXPECT_NEAR(Value_After(text, "F╬\\w,Rd╬r = "_cp), r.simplified.R_d * 1e-5, 0.005);
    EXPECT_NEAR(Value_After(text, "U╬\\╬r = "_cp), r.simplified.u, 0.0005);

    // A butt weld with full penetration is one weld over the plate thickness t = 12 mm:
    // F_w,Rd = 251.468 * 12 = 3017.6 N/mm; its throat stays as given afterwards.
    WELD_CONNECTION b = Connection(S355, 12, 12, 5.0);
    b.weld.kind = WELD_BUTT;
    b.weld.full_penetration = 1;
    b.weld.theta = 90.0;
    b.F_w_Ed_given = 800000.0;
    b.U_max = 0.0;
    EXPECT_EQ(Compute_Butt_Weld(&b, "", &r), 0);
    EXPECT_EQ(r.butt_way, WELD_BUTT_PENETRATION);
    EXPECT_DOUBLE_EQ(r.resistance.a, 12.0);
    EXPECT_NEAR(r.resistance.F_w_Rd, 3017616.0, 2.0);
    EXPECT_NEAR(r.simplified.u, 800.0 / 3017.616, 1e-5);
    EXPECT_DOUBLE_EQ(b.weld.a, 5.0);
    const std::string butt = Print_List_Of([&](FILE* oli) { Print_Weld_by_Method(r, oli, 1); });
    EXPECT_NEAR(Value_After(butt, ",  a = "_cp), 12.0, 0.05);
    EXPECT_NEAR(Value_After(butt, "U╬\\╬r = "_cp), r.simplified.u, 0.0005);
}

TEST_F(WeldRecords, ConnectionRecordOfTwoAnglesAndAPackingPlate) {
    // Two welds at 60°: passes at 60° and 120°; F_N,Ed = 100000 / 200 = 500 N/mm, a = 4 mm,
    // sigma_1 = 125 (sin² alpha + 3 cos² alpha)^0.5 = 197.64 (alpha 30°) and 153.09 N/mm²
    // (alpha 60°) against f_1w,d = 360 N/mm²: U_max = 0.549.
    WELD_CONNECTION c = Connection(S235, 10, 10, 4.0);
    c.options = WELD_OPT_DIRECTIONAL;
    c.load_mode = WELD_LOAD_INTERNAL_FORCES;
    c.weld.theta = 60.0;
    c.l_eff = 100.0;
    c.N_Ed = 100000.0;
    WELD_CONNECTION_RESULT r;
    EXPECT_EQ(Compute_Weld_Connection(&c, 0, "", &r), 0);
    ASSERT_EQ(r.passes.size(), 2u);
    EXPECT_DOUBLE_EQ(r.passes[0].angle, 60.0);
    EXPECT_DOUBLE_EQ(r.passes[1].angle, 120.0);
    EXPECT_NEAR(r.passes[0].method.sigma_1_w_Ed, 125.0 * std::sqrt(2.5), 1e-9);
    EXPECT_NEAR(r.passes[1].method.sigma_1_w_Ed, 125.0 * std::sqrt(1.5), 1e-9);
    EXPECT_NEAR(r.U_max, 125.0 * std::sqrt(2.5) / 360.0, 1e-9);
    EXPECT_DOUBLE_EQ(c.weld.theta, 60.0);
    const std::string text = Print_List_Of([&](FILE* oli) { Print_Weld_Connection(r, oli, 1); });
    EXPECT_NEAR(Value_After(text, "Schweißnahtwinkel θ = "_cp), r.passes[0].angle, 0.05);
    EXPECT_NEAR(Value_After_Last(text, "Schweißnahtwinkel θ = "_cp), r.passes[1].angle, 0.05);
    EXPECT_NEAR(Value_After(text, "U╬\\max╬r = "_cp), r.U_max, 0.0005);

    // Packing plate of 1 mm under U = 0.361: a_erf = 0.361 * 4 = 1.44 -> 3 mm, leg
    // a1 = 3 / cos 45° = 4.243 mm > 1 mm: required (4.243 + 1) cos 45° = 3.707 mm <= a = 4 mm.
    WELD_CONNECTION p = Connection(S235, 10, 10, 4.0);
    p.F_w_Ed_given = 300000.0;
    p.packing = 1;
    p.t_p = 1.0;
    EXPECT_EQ(Compute_Weld_Connection(&p, 0, "", &r), 0);
    ASSERT_EQ(r.packing_ran, 1);
    EXPECT_EQ(r.packing.raised_to_min, 1);
    EXPECT_NEAR(r.packing.a_erf_found, 4.0 * 0.3608439, 1e-6);
    EXPECT_DOUBLE_EQ(r.packing.a_erf, 3.0);
    EXPECT_NEAR(r.packing.a1, 3.0 / std::sqrt(0.5), 1e-9);
    EXPECT_EQ(r.packing.thin_packing, 1);
    EXPECT_NEAR(r.packing.required, (3.0 / std::sqrt(0.5) + 1.0) * std::sqrt(0.5), 1e-9);
    const std::string lines = Print_List_Of([&](FILE* oli) { Print_Weld_Connection(r, oli, 2); });
    EXPECT_NEAR(Value_After(lines, "U╬\\max╬r╬/.╬ra = "_cp), r.packing.a_erf_found, 0.05);
    EXPECT_NEAR(Value_After(lines, "cos(θ/2) = "_cp), r.packing.a1, 0.05);
    EXPECT_NEAR(Value_After(lines, "(a╬\\1╬r+t╬\\p╬r)╬/.╬rcos(θ/2) = "_cp), r.packing.required, 0.05);
    EXPECT_NEAR(Value_After_Last(lines, "a╬\\erf╬r = "_cp), r.packing.required, 0.05);

    // The wrapper writes exactly what compute and print write.
    WELD_CONNECTION q = Connection(S235, 10, 10, 4.0);
    q.F_w_Ed_given = 300000.0;
    q.packing = 1;
    q.t_p = 1.0;
    EXPECT_EQ(lines, Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Connection(&q, oli, 2, 0, ""), 0); }));
}

TEST_F(WeldRecords, ConnectionRecordOfAPlugWeldWithItsDataCheck) {
    // d = 20 mm, l = 30 mm: A_w = pi 20² / 4 + 10 * 20 = 514.16 mm²;
    // F_w,Rd = f_vw,d A_w / (pi d + 2 (l - d)) = 207.846 * 514.16 / 82.83 = 1290.16 N/mm;
    // V = 10 kN over l_eff = l = 30 mm: F_w,Ed = 333.3 N/mm, U = 0.258.
    WELD_CONNECTION c = Connection(S235, 10, 10, 10.0);
    c.skip_data_check = 0;
    c.weld.kind = WELD_PLUG;
    c.weld.d = 20.0;
    c.weld.l = 30.0;
    c.load_mode = WELD_LOAD_INTERNAL_FORCES;
    c.V_p_Ed = 10000.0;
    WELD_CONNECTION_RESULT r;
    EXPECT_EQ(Compute_Weld_Connection(&c, 0, "", &r), 0);
    EXPECT_EQ(r.data_checked, 1);
    EXPECT_EQ(r.data_failed, 0);
    ASSERT_EQ(r.plug_ran, 1);
    EXPECT_NEAR(r.plug.A_w, 514.1593, 1e-4);
    EXPECT_NEAR(r.plug.F_w_Rd, 1290155.8, 0.5);
    EXPECT_EQ(r.plug.comparison.outcome, WELD_COMPARE_DONE);
    EXPECT_NEAR(r.plug.comparison.u, (10000.0 / 30.0) / 1290.1558, 1e-6);
    for (int level : {1, 2}) {
        const std::string text = Print_List_Of([&](FILE* oli) { Print_Weld_Connection(r, oli, level); });
        EXPECT_NEAR(Value_After(text, "(l-d)╬/.╬rd = "_cp), r.plug.A_w * 0.01, 0.005) << level;
        EXPECT_NEAR(Value_After(text, "(π╬/.╬rd+2╬/.╬r(l-d)) = "_cp), r.plug.F_w_Rd * 1e-5, 0.005) << level;
        EXPECT_NEAR(Value_After(text, "U╬\\╬r = "_cp), r.plug.comparison.u, 0.0005) << level;
        if (level == 2) {
            EXPECT_TRUE(Contains(text, "wirksame Nahtlänge l╬\\eff╬r = l = 30.0 mm"_cp));
        }
    }

    // A failed data check ends the check, and its record says so.
    WELD_CONNECTION bad = c;
    bad.plate_2.t = 0.0;
    EXPECT_EQ(Compute_Weld_Connection(&bad, 0, "", &r), 1);
    EXPECT_EQ(r.data_failed, 1);
    EXPECT_DOUBLE_EQ(r.U_max, -1.0);
    EXPECT_TRUE(r.passes.empty());
    EXPECT_EQ(r.plug_ran, 0);
    const std::string text = Print_List_Of([&](FILE* oli) { Print_Weld_Connection(r, oli, 1); });
    EXPECT_TRUE(Contains(text, "Tragfähigkeit nicht gewährleistet !!"_cp));
}

}  // namespace
