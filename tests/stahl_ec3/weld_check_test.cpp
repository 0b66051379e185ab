// Whole weld check: passes by angle, packing plates, plug welds, failures and the verdict.
#include "stahl_ec3/weld_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tests/stahl_ec3/weld_test_util.h"

using namespace weld_test;

namespace {

using WeldCheck = WeldTest;

constexpr double kNcm = 1e5;  // N/m per kN/cm

TEST_F(WeldCheck, GussetPlateCallReadsBackTheUtilisation) {
    // S235, a = 4 mm, 3.00 kN/cm: U = 3.00 / 8.31 = 0.361 (f_vw,d = 360 / sqrt 3 / (0.8 * 1.25)).
    WELD_CONNECTION c = Connection(S235, 10, 10, 4.0);
    c.F_w_Ed_given = 3.0 * kNcm;
    const std::string text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Connection(&c, oli, 1, 0, ""), 0); });
    EXPECT_NEAR(c.U_max, 0.3608439, 1e-6);
    EXPECT_EQ(c.result_flags, 0);
    EXPECT_TRUE(Contains(text, "maximale Ausnutzung U╬\\max╬r = 0.361  <  1"_cp));
    EXPECT_TRUE(Contains(text, "Nachweis erbracht"));
    // The input values stay.
    EXPECT_DOUBLE_EQ(c.weld.a, 4.0);
    EXPECT_DOUBLE_EQ(c.F_w_Ed_given, 3.0 * kNcm);
}

TEST_F(WeldCheck, ObliqueFilletWeldIsCheckedOnBothSides) {
    // Two welds at 60°: one side at 60° (alpha = 30°), the other at 120° (alpha = 60°).
    // F_N,Ed = N / (2 l_eff) = 100000 / 200 = 500 N/mm; on a = 4 mm
    // sigma_1 = 125 (sin² a + 3 cos² a)^0.5: 125 sqrt 2.5 = 197.64 at 60°, 125 sqrt 1.5 at 120°.
    WELD_CONNECTION c = Connection(S235, 10, 10, 4.0);
    c.options = WELD_OPT_DIRECTIONAL;
    c.load_mode = WELD_LOAD_INTERNAL_FORCES;
    c.weld.theta = 60.0;
    c.l_eff = 100.0;
    c.N_Ed = 100000.0;
    const std::string text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Connection(&c, oli, 2, 0, ""), 0); });
    const auto first = text.find("Schweißnahtwinkel θ = 60.0°:"_cp);
    const auto second = text.find("Schweißnahtwinkel θ = 120.0°:"_cp);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_NEAR(c.U_max, 125.0 * std::sqrt(2.5) / 360.0, 1e-9);
    EXPECT_DOUBLE_EQ(c.weld.theta, 60.0);
    EXPECT_TRUE(Contains(text, "σ╬\\1,w,Ed╬r = 197.64 N/mm²"_cp));
    EXPECT_TRUE(Contains(text, "σ╬\\1,w,Ed╬r = 153.09 N/mm²"_cp));
}

// "Schweißnaht voll ausgeführt": two side fillet welds a = 4 mm, l_w = 100 mm, under V = 80 kN
// along them (simplified method, S235). Carried out over their whole length they count with
// l_eff = l_w = 100 mm; otherwise one throat is lost at each end, l_eff = l_w - 2 a = 92 mm
// (EN 1993-1-8 4.5.1(2)). F_w,Ed = V / (2 l_eff) = 400 or 434.78 N/mm against F_w,Rd = a f_vw,d
// = 4 * 360 / (sqrt 3 * 0.8 * 1.25) = 831.38 N/mm (4.5.3.3).
TEST_F(WeldCheck, AWeldNotCarriedOutOverItsWholeLengthLosesItsEndCraters) {
    const struct {
        int full_length;
        double l_eff;
    } cases[] = {{1, 100.0}, {0, 92.0}};
    const double F_w_Rd = 4.0 * 360.0 / (std::sqrt(3.0) * 0.8 * 1.25);
    for (const auto& k : cases) {
        WELD_CONNECTION c = Connection(S235, 10, 10, 4.0);
        c.skip_data_check = 0;  // the data check forms l_eff from the weld
        c.load_mode = WELD_LOAD_INTERNAL_FORCES;
        c.side = 0;
        c.weld.l_w = 100.0;
        c.weld.full_length = k.full_length;
        c.V_p_Ed = 80000.0;
        EXPECT_EQ(Calc_Weld_Connection(&c, nullptr, 0, 0, ""), 0) << k.full_length;
        EXPECT_DOUBLE_EQ(c.l_eff, k.l_eff) << k.full_length;
        EXPECT_NEAR(c.F_w_Ed, 80000.0 / (2 * k.l_eff) * 1000.0, 1e-6) << k.full_length;  // N/m
        EXPECT_NEAR(c.U_max, 80000.0 / (2 * k.l_eff) / F_w_Rd, 1e-9) << k.full_length;
    }
}

TEST_F(WeldCheck, PartialButtWeldAtSixtyDegreesFirstAt120) {
    WELD_CONNECTION c = Connection(S235, 10, 10, 3.0);
    c.weld.kind = WELD_BUTT;
    c.weld.theta = 60.0;
    c.F_w_Ed_given = 1.0 * kNcm;
    const std::string text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Connection(&c, oli, 2, 0, ""), 0); });
    const auto first = text.find("Schweißnahtwinkel θ = 120.0°:"_cp);
    const auto second = text.find("Schweißnahtwinkel θ = 60.0°:"_cp);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_TRUE(Contains(text, "Tragfähigkeit einer nicht durchgeschweißten Stumpfnaht"_cp));
    EXPECT_DOUBLE_EQ(c.weld.theta, 60.0);
    // a = 3 mm: F_w,Rd = 3 * 207.846 = 623.5 N/mm.
    EXPECT_NEAR(c.U_max, 100.0 / 623.5383, 1e-6);  // 1 kN/cm = 100 N/mm
}

TEST_F(WeldCheck, PackingPlates) {
    // U_max 0.361 at 90°: a_erf = 0.361 * 4 = 1.4 mm, raised to 3 mm (EN 1993-1-8 4.5.2(2));
    // leg a1 = 3 / cos 45° = 4.2 mm.
    WELD_CONNECTION c = Connection(S235, 10, 10, 4.0);
    c.F_w_Ed_given = 3.0 * kNcm;
    c.packing = 1;
    c.t_p = 5.0;  // thicker than the leg: separate welds of 2 x 3.0 mm
    std::string text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Connection(&c, oli, 2, 0, ""), 0); });
    EXPECT_TRUE(Contains(text, "Schweißen mit Futterblechen"_cp));
    EXPECT_TRUE(Contains(text, "Nahtdicke a╬\\erf╬r = 1.4 mm < 3.0 mm  →  a╬\\erf╬r = 3.0 mm"_cp));
    EXPECT_TRUE(Contains(text, "a╬\\1╬r = a╬\\erf╬r/cos(θ/2) = 4.2 mm,  cos(θ/2) = 0.707"_cp));
    EXPECT_TRUE(Contains(text, "separater Schweißnähte der Dicke 2 x a╬\\erf╬r = 3.0 mm."_cp));
    EXPECT_TRUE(
        Contains(text, std::string("Nahtdicke a = 4.0 mm  >  a╬\\erf╬r = 3.0 mm  "_cp) + Get_Verdict_Mark_Ok()));
    EXPECT_NEAR(c.U_max, 0.3608439, 1e-6);  // the packing design does not change U_max

    // 1 mm packing plate: a_erf = (a1 + t_p) cos 45° = (4.243 + 1) * 0.7071 = 3.7 mm.
    c.t_p = 1.0;
    text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Connection(&c, oli, 2, 0, ""), 0); });
    EXPECT_TRUE(Contains(text, "a╬\\erf╬r = (a╬\\1╬r+t╬\\p╬r)╬/.╬rcos(θ/2) = 3.7 mm"_cp));

    // 3 mm packing plate under 6 kN/cm: a_erf = 0.722 * 4 = 2.9 -> 3 mm, leg 4.24 mm > 3 mm,
    // required (4.243 + 3) * 0.7071 = 5.12 mm > a = 4 mm: the weld is not sufficient.
    c.t_p = 3.0;
    c.F_w_Ed_given = 6.0 * kNcm;
    text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Connection(&c, oli, 1, 0, ""), 0); });
    EXPECT_NEAR(c.U_max, (3.0 / std::cos(std::numbers::pi / 4) + 3.0) * std::cos(std::numbers::pi / 4) / 4.0, 1e-9);
    EXPECT_TRUE(Contains(text, "Tragfähigkeit nicht gewährleistet !!"_cp));
    EXPECT_FALSE(Contains(text, "Nachweis erbracht"));
}

TEST_F(WeldCheck, PlugWeld) {
    // d = 20 mm, l = 30 mm: A_w = pi 20² / 4 + 10 * 20 = 514.16 mm²;
    // F_w,Rd = f_vw,d A_w / (pi d + 2 (l - d)) = 207.846 * 514.16 / 82.83 = 1290.16 N/mm.
    WELD_CONNECTION c = Connection(S235, 10, 10, 10.0);
    c.skip_data_check = 0;
    c.weld.kind = WELD_PLUG;
    c.weld.d = 20.0;
    c.weld.l = 30.0;
    c.load_mode = WELD_LOAD_INTERNAL_FORCES;
    c.V_p_Ed = 10000.0;  // N over l_eff = l = 30 mm: 333.3 N/mm
    const std::string text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Connection(&c, oli, 1, 0, ""), 0); });
    EXPECT_NEAR(c.A_w, 514.1593, 1e-4);
    EXPECT_NEAR(c.F_w_Rd, 1290155.8, 0.5);
    EXPECT_NEAR(c.U_max, (10000.0 / 30.0) / 1290.1558, 1e-6);
    EXPECT_TRUE(Contains(text, "A╬\\w╬r = π╬/.╬rd²/4 + (l-d)╬/.╬rd = 5.14 cm²"_cp));

    // Forces per length (load mode 1) are taken over for plug welds as well.
    c.load_mode = WELD_LOAD_PER_LENGTH;
    c.F_w_Ed_given = 20.0 * kNcm;
    EXPECT_EQ(Calc_Weld_Connection(&c, nullptr, 0, 0, ""), 0);
    EXPECT_NEAR(c.U_max, 2000.0 / 1290.1558, 1e-6);
}

TEST_F(WeldCheck, DataErrorGivesMinusOneAndTheFailedVerdictOnly) {
    // Slot weld in a 10 mm plate with d = 30 mm < 4 t = 40 mm (EN 1993-1-8 4.3.3).
    WELD_CONNECTION c = Connection(S235, 10, 10, 4.0);
    c.skip_data_check = 0;
    c.weld.kind = WELD_SLOT;
    c.weld.d = 30.0;
    c.weld.l = 60.0;
    c.F_w_Ed_given = 1.0 * kNcm;
    const std::string text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Connection(&c, oli, 1, 0, ""), 1); });
    EXPECT_DOUBLE_EQ(c.U_max, -1.0);
    EXPECT_EQ(c.result_flags, 1);
    EXPECT_TRUE(Contains(text, "Tragfähigkeit nicht gewährleistet !!"_cp));
    EXPECT_FALSE(Contains(text, "maximale Ausnutzung"));
    EXPECT_FALSE(Contains(text, "Nachweis erbracht"));
}

TEST_F(WeldCheck, CalculationErrorNeverReadsAsOk) {
    for (int options : {0, WELD_OPT_DIRECTIONAL}) {
        WELD_CONNECTION c = Connection(S235, 10, 10, 4.0);
        c.options = options;
        c.plate_1.material.beta_w = c.plate_2.material.beta_w = 0.0;  // would divide by zero
        c.F_w_Ed_given = c.F_tau_par = 1.0 * kNcm;
        const std::string text =
            Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Connection(&c, oli, 1, 0, ""), 1); });
        EXPECT_DOUBLE_EQ(c.U_max, -1.0);
        EXPECT_EQ(c.result_flags, 3);
        EXPECT_TRUE(Contains(text, "Tragfähigkeit nicht gewährleistet !!"_cp));
        EXPECT_FALSE(Contains(text, "Nachweis erbracht"));
    }
    // gamma_M2 = 0 likewise.
    WELD_CONNECTION c = Connection(S235, 10, 10, 4.0);
    factors.gamma_M2 = 0.0;
    c.F_w_Ed_given = 1.0 * kNcm;
    EXPECT_EQ(Calc_Weld_Connection(&c, nullptr, 0, 0, ""), 1);
    EXPECT_DOUBLE_EQ(c.U_max, -1.0);
}

TEST_F(WeldCheck, OverloadedWeldFails) {
    WELD_CONNECTION c = Connection(S235, 10, 10, 4.0);
    c.F_w_Ed_given = 9.0 * kNcm;  // > 8.31 kN/cm
    const std::string text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Connection(&c, oli, 1, 0, ""), 0); });
    EXPECT_NEAR(c.U_max, 9.0 / 8.313844, 1e-6);
    EXPECT_TRUE(Contains(text, "Tragfähigkeit nicht gewährleistet !!"_cp));
}

TEST_F(WeldCheck, ZeroForcePrintsZeroUtilisation) {
    WELD_CONNECTION c = Connection(S235, 10, 10, 4.0);
    const std::string text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Connection(&c, oli, 1, 0, "w"), 0); });
    EXPECT_TRUE(Contains(text, "U╬\\w╬r = 0.000"_cp));
    EXPECT_DOUBLE_EQ(c.U_max, 0.0);
}

TEST_F(WeldCheck, NoCalculationOptionWritesOnlyTheClosingLines) {
    WELD_CONNECTION c = Connection(S235, 10, 10, 4.0);
    c.options = WELD_OPT_NO_CALCULATION;
    c.F_w_Ed_given = 9.0 * kNcm;
    const std::string text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Connection(&c, oli, 1, 0, ""), 0); });
    EXPECT_FALSE(Contains(text, "F╬\\w,Rd"_cp));
    EXPECT_DOUBLE_EQ(c.U_max, 0.0);
}

TEST_F(WeldCheck, ThroatNoteIsPrintedOnceAfterTheVerdict) {
    WELD_CONNECTION c = Connection(S235, 10, 10, 2.5);  // below the 3 mm of EN 1993-1-8 4.5.2(2)
    c.skip_data_check = 0;
    c.weld.l_w = 200.0;
    c.F_w_Ed_given = 1.0 * kNcm;
    const std::string text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_Weld_Connection(&c, oli, 1, 0, ""), 0); });
    EXPECT_EQ(Count(text, "Bedingung nach EC 3-1-8 sollte eingehalten werden !!"), 1);
    EXPECT_EQ(Get_EC3_1_8_Note_Pending(), 0);
}

TEST_F(WeldCheck, SlotWeldByBothMethods) {
    // Slot of d = 40 mm (= 4 t, EN 1993-1-8 4.3.3) and l = 100 mm: l_eff = 2 (l - d) = 120 mm.
    // V_p,Ed = 24 kN along the weld: 200 N/mm on a = 4 mm.
    // Simplified: 200 / (4 * 207.846) = 0.2406; directional: tau_par = 50 N/mm²,
    // (3 * 50²)^0.5 = 86.60 against 360 N/mm²: the same 0.2406.
    for (int options : {0, WELD_OPT_DIRECTIONAL}) {
        WELD_CONNECTION c = Connection(S235, 10, 10, 4.0);
        c.skip_data_check = 0;
        c.options = options;
        c.weld.kind = WELD_SLOT;
        c.weld.d = 40.0;
        c.weld.l = 100.0;
        c.load_mode = WELD_LOAD_INTERNAL_FORCES;
        c.V_p_Ed = 24000.0;
        EXPECT_EQ(Calc_Weld_Connection(&c, nullptr, 0, 0, ""), 0);
        EXPECT_DOUBLE_EQ(c.l_eff, 120.0);
        EXPECT_EQ(c.side, 1);
        EXPECT_NEAR(c.U_max, 200.0 / 831.3844, 1e-6) << options;
    }
}

TEST_F(WeldCheck, ButtWeldsByBothMethods) {
    // Partial penetration, a = 5 mm, one side checked of a weld on both sides (side 1 without
    // option 0x28): F_N = N / 2 = 50 kN over l_eff = 100 mm, 500 N/mm normal to the throat
    // (alpha = theta = 90°). Simplified: 500 / (5 * 207.846) = 0.4811. Directional:
    // sigma_perp = 100 N/mm²; condition 1 100 / 360 = 0.278, condition 2 100 / 259.2 = 0.3858.
    struct Case {
        int options, full_penetration;
        double a, U;
    };
    const Case cases[] = {
        {0, 0, 5.0, 500.0 / (5.0 * 207.84610)},
        {WELD_OPT_DIRECTIONAL, 0, 5.0, 100.0 / 259.2},
        // Welded through: throat t2 = 10 mm and the whole N, 1000 N/mm.
        {0, 1, 0.0, 1000.0 / (10.0 * 207.84610)},
        {WELD_OPT_DIRECTIONAL, 1, 0.0, 100.0 / 259.2},
    };
    for (const Case& k : cases) {
        WELD_CONNECTION c = Connection(S235, 10, 10, k.a);
        c.options = k.options;
        c.weld.kind = WELD_BUTT;
        c.weld.full_penetration = k.full_penetration;
        c.side = 1;
        c.load_mode = WELD_LOAD_INTERNAL_FORCES;
        c.l_eff = 100.0;
        c.N_Ed = 100000.0;
        EXPECT_EQ(Calc_Weld_Connection(&c, nullptr, 0, 0, ""), 0);
        EXPECT_NEAR(c.U_max, k.U, 1e-6) << k.options << " " << k.full_penetration;
    }
}

}  // namespace
