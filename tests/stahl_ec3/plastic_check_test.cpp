// Plastic cross-section check against hand calculations of EN 1993-1-1, 6.2.6 to 6.2.9.
#include "stahl_ec3/plastic_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "stahl_ec3/profile_section_dwqb.h"
#include "stahl_ec3/steel_profile_values.h"
#include "tests/test_support.h"

namespace {

// IPE 300 in S235 (f_y = 235 N/mm² for t <= 40 mm).
STEEL_PROFILE IPE300() {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    Set_Material_Defaults(&p.material);
    p.mode = PROFILE_MODE_PARAMETRISED;
    p.type = PROFILE_I;
    p.h = 300;
    p.t_w = 7.1;
    p.b_fo = p.b_fu = 150;
    p.t_fo = p.t_fu = 10.7;
    p.rolled = 1;
    p.r = 15;
    return p;
}

// The record's section values with the plastic moduli (the inputs of the hand calculation).
STEEL_PROFILE With_Plastic_Values(STEEL_PROFILE p) {
    Set_Plastic_Modulus_Switch(1);
    Calc_Steel_Profile_Values(&p, nullptr, 0, "");
    Set_Plastic_Modulus_Switch(0);
    return p;
}

TEST(PlasticCheck, BendingWithNormalForceOfAnISection) {
    // EN 1993-1-1, 6.2.9.1(5): n = N_Ed/N_pl,Rd, a = min((A - 2 b t_f)/A, 0.5),
    // M_N,y,Rd = M_pl,y,Rd (1 - n)/(1 - 0.5 a); V_Ed = 100 kN < 0.5 V_pl,z,Rd: no shear reduction.
    const STEEL_PROFILE p = With_Plastic_Values(IPE300());
    ASSERT_NEAR(p.W_pl_y, 628.4e3, 628.4e3 * 0.005);
    const double f_y = 235, N = 400e3, M = 100e6, V = 100e3;
    const double N_pl = p.A * f_y, M_pl = p.W_pl_y * f_y, V_pl = p.A_vz * f_y / std::sqrt(3.0);
    ASSERT_LT(V, 0.5 * V_pl);
    const double n = N / N_pl, a = std::min((p.A - 2 * 150 * 10.7) / p.A, 0.5);
    // N exceeds 0.5 h_w t_w f_y (232 kN): the reduction applies (6.2.9.1(4)).
    ASSERT_GT(N, 0.5 * (300 - 2 * 10.7) * 7.1 * f_y);
    const double M_N = M_pl * (1 - n) / (1 - 0.5 * a);
    double U = 0, U_s = 0, U_ct = 0;
    EXPECT_EQ(Check_Section_Plastic(&p, 1.0, 0, 0, 1, -N, M, 0, 0, V, 0, 0, 0, &U, &U_s, &U_ct, nullptr, 0),
              PLASTIC_CHECK_DONE);
    EXPECT_NEAR(U_s, M / M_N, 1e-9);
    EXPECT_NEAR(U_s, 0.791, 0.001);
    EXPECT_GT(U_ct, 0);
    EXPECT_EQ(U, std::max(U_s, U_ct));
}

TEST(PlasticCheck, HighShearReducesNormalAndBendingResistance) {
    // V_Ed = 250 kN > 0.5 V_pl,z,Rd: rho = (2 V_Ed/V_pl,Rd - 1)² (6.2.8(3)) on the web area.
    const STEEL_PROFILE p = With_Plastic_Values(IPE300());
    const double f_y = 235, N = 400e3, M = 100e6, V = 250e3;
    const double V_pl = p.A_vz * f_y / std::sqrt(3.0);
    ASSERT_GT(V, 0.5 * V_pl);
    const double rho = std::pow(2 * V / V_pl - 1, 2);
    const double A_f = 2 * 150 * 10.7, A_w = p.A - A_f;
    const double A_red = p.A - rho * A_w, N_V = A_red * f_y;
    // Bending with shear: the web's share of W_pl,y carries (1 - rho) f_y.
    const double W_f = 2 * 150 * 10.7 * (150 - 10.7 / 2);
    const double M_V = (p.W_pl_y - rho * (p.W_pl_y - W_f)) * f_y;
    // Against 6.2.8(5) for I sections, (W_pl,y - rho A_w²/(4 t_w)) f_y with A_w = h_w t_w: within 1 %.
    const double h_w = 300 - 2 * 10.7;
    EXPECT_NEAR(M_V, (p.W_pl_y - rho * std::pow(h_w * 7.1, 2) / (4 * 7.1)) * f_y, 0.01 * M_V);
    const double n = N / N_V, a = std::min((A_red - A_f) / A_red, 0.5);
    const double N_lim = std::min(0.25 * N_V, 0.5 * (1 - rho) * h_w * 7.1 * f_y);
    ASSERT_GT(N, N_lim);
    const double M_NV = M_V * (1 - n) / (1 - 0.5 * a);
    double U = 0, U_s = 0;
    EXPECT_EQ(Check_Section_Plastic(&p, 1.0, 0, 0, 1, -N, M, 0, 0, V, 0, 0, 0, &U, &U_s, nullptr, nullptr, 0),
              PLASTIC_CHECK_DONE);
    EXPECT_NEAR(U_s, M / M_NV, 1e-9);
    EXPECT_EQ(U, U_s);  // no c/t pointer: U_ct stays out
}

TEST(PlasticCheck, ShearAloneAndBiaxialBending) {
    const STEEL_PROFILE p = With_Plastic_Values(IPE300());
    const double f_y = 235;
    double U = 0, U_s = 0;
    // V_z alone: U = V_Ed / V_pl,z,Rd (6.2.6).
    EXPECT_EQ(Check_Section_Plastic(&p, 1.1, 0, 0, 1, 0, 0, 0, 0, 150e3, 0, 0, 0, &U, &U_s, nullptr, nullptr, 0), 0);
    EXPECT_NEAR(U_s, 150e3 / (p.A_vz * f_y / (std::sqrt(3.0) * 1.1)), 1e-9);
    // M_y and M_z without N: (M_y/M_pl,y)² + (M_z/M_pl,z)^1 (alpha = 2, beta = 5 n >= 1). The
    // compressed flange half stays within class 2 (psi = 0.22 from its root to its tip).
    EXPECT_EQ(Check_Section_Plastic(&p, 1.0, 0, 0, 1, 0, 30e6, 15e6, 0, 0, 0, 0, 0, &U, &U_s, nullptr, nullptr, 0), 0);
    EXPECT_NEAR(U_s, std::pow(30e6 / (p.W_pl_y * f_y), 2) + 15e6 / (p.W_pl_z * f_y), 1e-9);
    // M_z with a small N (n <= a): no reduction about z (6.2.9.1(5)).
    EXPECT_EQ(Check_Section_Plastic(&p, 1.0, 0, 0, 1, -100e3, 0, 10e6, 0, 0, 0, 0, 0, &U, &U_s, nullptr, nullptr, 0),
              0);
    EXPECT_NEAR(U_s, 10e6 / (p.W_pl_z * f_y), 1e-9);
}

TEST(PlasticCheck, TubeUsesTheResultantMoment) {
    STEEL_PROFILE t;
    Init_Steel_Profile(&t);
    Set_Material_Defaults(&t.material);
    t.type = PROFILE_ROHR;
    t.h = 168.3;
    t.t_w = 10;
    t.rolled = 1;
    t = With_Plastic_Values(t);
    FILE* oli = std::tmpfile();
    double U = 0, U_s = 0;
    EXPECT_EQ(Check_Section_Plastic(&t, 1.0, 0, 0, 1, 0, 30e6, 30e6, 0, 0, 0, 0, 0, &U, &U_s, nullptr, oli, 1), 0);
    const std::string s = File_Text(oli);
    std::fclose(oli);
    EXPECT_NE(s.find("= 42.43 kNm"), std::string::npos);
    EXPECT_NEAR(U_s, std::hypot(30e6, 30e6) / (t.W_pl_y * 235), 1e-9);
}

TEST(PlasticCheck, Refusals) {
    STEEL_PROFILE p = With_Plastic_Values(IPE300());
    p.b_fu = 200;
    p.b_fo = 300;
    FILE* oli = std::tmpfile();
    double U = 5;
    EXPECT_EQ(Check_Section_Plastic(&p, 1.0, 0, 0, 1, 0, 10e6, 0, 0, 0, 0, 0, 0, &U, nullptr, nullptr, oli, 1),
              PLASTIC_CHECK_NOT_POSSIBLE);
    EXPECT_EQ(U, 0);
    STEEL_PROFILE l = IPE300();
    l.type = PROFILE_L;
    EXPECT_EQ(Check_Section_Plastic(&l, 1.0, 0, 0, 1, 0, 10e6, 0, 0, 0, 0, 0, 0, &U, nullptr, nullptr, oli, 1),
              PLASTIC_CHECK_NOT_POSSIBLE);
    // Warping on an I section: not checked here.
    const STEEL_PROFILE i = With_Plastic_Values(IPE300());
    EXPECT_EQ(Check_Section_Plastic(&i, 1.0, 0, 0, 1, 0, 10e6, 0, 0, 0, 0, 0, 5e9, &U, nullptr, nullptr, oli, 1),
              PLASTIC_CHECK_NOT_POSSIBLE);
    // Negligible forces only: nothing to check.
    EXPECT_EQ(Check_Section_Plastic(&i, 1.0, 0, 0, 1, 5, 50, 0, 0, 0, 0, 0, 0, &U, nullptr, nullptr, oli, 1),
              PLASTIC_CHECK_DONE);
    const std::string s = File_Text(oli);
    std::fclose(oli);
    EXPECT_NE(s.find("I-Profil mit ungleichen Flanschen: Berechnung nach EC 3-1-1, 6.2 nicht möglich"_cp.c_str()),
              std::string::npos);
    EXPECT_NE(s.find("Berechnung nach EC 3-1-1, 6.2 für dieses Profil nicht möglich"_cp.c_str()), std::string::npos);
    EXPECT_NE(s.find("Wölbkrafttorsion: Nachweis nach EC 3-1-1, 6.2 nicht möglich"_cp.c_str()), std::string::npos);
    EXPECT_NE(s.find("Schnittgrößen = 0: Nachweis nicht erforderlich"_cp.c_str()), std::string::npos);
}

TEST(PlasticCheck, ShearWithTorsionOfAnISection) {
    // EN 1993-1-1, 6.2.7(9), eq. (6.26): V_pl,T,Rd = (1 - tau_t,Ed/(1.25 f_y/(sqrt 3 gamma)))^0.5
    // V_pl,Rd with tau_t,Ed = T_Ed t_w / I_T in the web; the torsion check itself uses the
    // thickest wall: tau_t = T_Ed t_max / I_T against f_y/(sqrt 3 gamma).
    const STEEL_PROFILE p = With_Plastic_Values(IPE300());
    const double f_y = 235, T = 0.3e6, V = 150e3;
    const double tau_Rd = f_y / std::sqrt(3.0);
    const double tau_web = T * 7.1 / p.I_T, tau_max = T * 10.7 / p.I_T;
    const double V_T = std::sqrt(1 - tau_web / (1.25 * tau_Rd)) * p.A_vz * f_y / std::sqrt(3.0);
    double U = 0, U_s = 0;
    FILE* oli = std::tmpfile();
    EXPECT_EQ(Check_Section_Plastic(&p, 1.0, 0, 0, 1, 0, 0, 0, 0, V, T, 0, 0, &U, &U_s, nullptr, oli, 2), 0);
    EXPECT_NEAR(U_s, std::max(V / V_T, tau_max / tau_Rd), 1e-9);
    const std::string s = File_Text(oli);
    std::fclose(oli);
    EXPECT_NE(s.find("Querkraft und Torsion"), std::string::npos);
    EXPECT_NE(s.find("(1.25"), std::string::npos);
}

TEST(PlasticCheck, FullReportOfTheInteraction) {
    // All blocks at level 2 with N (tension, so that the flanges stay within class 2 under the
    // biaxial bending), M_y, M_z, V_z above half the shear resistance and T_t.
    const STEEL_PROFILE p = With_Plastic_Values(IPE300());
    FILE* oli = std::tmpfile();
    double U = 0, U_s = 0, U_ct = 0;
    EXPECT_EQ(
        Check_Section_Plastic(&p, 1.0, 0, 0, 1, 300e3, 40e6, 15e6, 0, 250e3, 0.2e6, 0, 0, &U, &U_s, &U_ct, oli, 2), 0);
    EXPECT_GT(U_s, 0);
    const std::string s = File_Text(oli);
    std::fclose(oli);
    EXPECT_NE(s.find("plastischer Spannungsnachweis"), std::string::npos);
    EXPECT_NE(s.find("plastische Kenngrößen"_cp.c_str()), std::string::npos);
    EXPECT_NE(s.find("Abminderungsfaktoren:"), std::string::npos);
    EXPECT_NE(s.find("Steg:  "), std::string::npos);
    EXPECT_NE(s.find("Normalkraft und Querkraft/Torsion"), std::string::npos);
    EXPECT_NE(s.find("Biegung und Querkraft/Torsion"), std::string::npos);
    EXPECT_NE(s.find("Biegung und Normalkraft"), std::string::npos);
    EXPECT_NE(s.find("N╬\\c,lim╬r"_cp.c_str()), std::string::npos);
    EXPECT_NE(s.find("mit α = 2.00"_cp.c_str()), std::string::npos);
}

TEST(PlasticCheck, OverloadEndsTheCheckWithThatUtilisation) {
    const STEEL_PROFILE p = With_Plastic_Values(IPE300());
    double U = 0, U_s = 0;
    const double V_pl = p.A_vz * 235 / std::sqrt(3.0);
    // Shear alone above the resistance, with N: the check ends at the shear verdict.
    EXPECT_EQ(
        Check_Section_Plastic(&p, 1.0, 0, 0, 1, -10e3, 0, 0, 0, 1.2 * V_pl, 0, 0, 0, &U, &U_s, nullptr, nullptr, 0), 0);
    EXPECT_NEAR(U_s, 1.2, 1e-9);
    EXPECT_NEAR(U, 1.2, 1e-9);
}

}  // namespace

namespace {

TEST(PlasticCheck, RectangularHollowSectionUnderNormalForceAndMinorAxisBending) {
    // Welded box 200 x 100 x 8 (no corner radii), S235, gamma_M0 = 1.0:
    //   A = 2 * 100 * 8 + 2 * 184 * 8 = 4544 mm², N_pl,Rd = 1067.84 kN,
    //   N = 0.5 N_pl,Rd: n = 0.5; EN 1993-1-1 (6.40): a_f = (A - 2 h t_w) / A = 0.2958 <= 0.5,
    //   M_N,z,Rd = M_pl,z,Rd (1 - n) / (1 - 0.5 a_f) = 0.5868 M_pl,z,Rd,
    //   U = M_z,Ed / M_N,z,Rd with W_pl,z of the record (thin-walled model, 175.2 cm³).
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    Set_Material_Defaults(&p.material);
    p.mode = PROFILE_MODE_PARAMETRISED;
    p.type = PROFILE_RECHTECK;
    p.h = 200;
    p.b_fo = p.b_fu = 100;
    p.t_w = p.t_fo = p.t_fu = 8;
    p.rolled = 0;
    p = With_Plastic_Values(p);
    ASSERT_NEAR(p.A, 4544, 1e-6);
    ASSERT_NEAR(p.W_pl_z, 175424, 0.005 * 175424);  // exact h b²/4 - (h-2t)(b-2t)²/4
    const double N_pl = 4544 * 235.0, n = 0.5;
    const double a_f = (4544 - 2 * 200 * 8) / 4544.0;
    const double M_Nz = p.W_pl_z * 235 * (1 - n) / (1 - 0.5 * a_f);
    double U = 0, U_s = 0;
    EXPECT_EQ(Check_Section_Plastic(&p, 1.0, 0, 0, 1, n * N_pl, 0, 20e6, 0, 0, 0, 0, 0, &U, &U_s, nullptr, nullptr, 0),
              0);
    EXPECT_NEAR(U_s, 20e6 / M_Nz, 1e-6);
    // About y: a_w = (A - 2 b t_f) / A = 0.648, limited to 0.5: M_N,y,Rd = M_pl,y,Rd (1 - n) / (1 - 0.5 a_w).
    const double a_w = std::min(0.5, (4544 - 2 * 100 * 8) / 4544.0);
    const double M_Ny = p.W_pl_y * 235 * (1 - n) / (1 - 0.5 * a_w);
    EXPECT_EQ(Check_Section_Plastic(&p, 1.0, 0, 0, 1, n * N_pl, 40e6, 0, 0, 0, 0, 0, 0, &U, &U_s, nullptr, nullptr, 0),
              0);
    EXPECT_NEAR(U_s, 40e6 / M_Ny, 1e-6);
}

}  // namespace
