// Closed-form section values of steel profiles against hand calculations and published
// dimension tables (EN 10365 dimensions; fillets as quarter-circle spandrels).
#include "stahl_ec3/steel_profile_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

// Spandrel of a fillet of radius r: area (1 - pi/4) r², centroid (10 - 3 pi)/(12 - 3 pi) r
// from the corner along each leg (exact geometry, independent of the library's constants).
constexpr double kSpandrel = 1 - std::numbers::pi / 4;
const double kSpandrelLever = (10 - 3 * std::numbers::pi) / (12 - 3 * std::numbers::pi);

STEEL_PROFILE Profile(int type, double h, double t_w, double b_fo = 0, double t_fo = 0, double r = 0, double r_2 = 0) {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.mode = PROFILE_MODE_PARAMETRISED;
    p.type = type;
    p.h = h;
    p.t_w = t_w;
    p.b_fo = b_fo;
    p.t_fo = t_fo;
    p.b_fu = b_fo;
    p.t_fu = t_fo;
    p.rolled = 1;
    p.r = r;
    p.r_2 = r_2;
    return p;
}

TEST(SteelProfileValues, FlatBar100x10) {
    STEEL_PROFILE p = Profile(PROFILE_FLACHSTAHL, 100, 10);
    EXPECT_EQ(Calc_Steel_Profile_Section_Values(&p, nullptr, 0, nullptr), 0);
    EXPECT_NEAR(p.A, 1000.0, 1e-9);
    EXPECT_NEAR(p.U, 220.0, 1e-9);
    EXPECT_NEAR(p.A_vy, 1000.0, 1e-9);
    EXPECT_NEAR(p.A_vz, 1000.0, 1e-9);
    EXPECT_NEAR(p.I_y, 10.0 * 100 * 100 * 100 / 12, 1e-6);  // b h³/12 = 833333.3
    EXPECT_NEAR(p.I_z, 100.0 * 10 * 10 * 10 / 12, 1e-6);    // 8333.3
    EXPECT_NEAR(p.d_w, 100.0, 1e-9);
    EXPECT_EQ(p.c_fo, 0.0);
    EXPECT_EQ(p.c_fu, 0.0);
    EXPECT_EQ(p.I_w, 0.0);
    EXPECT_NEAR(p.z_s, 50.0, 1e-9);
    EXPECT_NEAR(p.I_T, 0.313 * 1000 * 100, 1e-6);  // n = 10: beta = 0.313
}

TEST(SteelProfileValues, FlatBar1000x10) {
    STEEL_PROFILE p = Profile(PROFILE_FLACHSTAHL, 1000, 10);
    EXPECT_EQ(Calc_Steel_Profile_Section_Values(&p, nullptr, 0, nullptr), 0);
    EXPECT_NEAR(p.A, 10000.0, 1e-9);
    EXPECT_NEAR(p.I_y, 10.0 * 1e9 / 12, 1e-3);
    EXPECT_NEAR(p.I_z, 1000.0 * 1000 / 12, 1e-6);
    EXPECT_NEAR(p.I_T, 0.333 * 1000 * 1000, 1e-6);  // n = 100 > 10: beta = 1/3 (0.333)
}

TEST(SteelProfileValues, RoundBar60) {
    STEEL_PROFILE p = Profile(PROFILE_RUNDSTAHL, 60, 0);
    EXPECT_EQ(Calc_Steel_Profile_Section_Values(&p, nullptr, 0, nullptr), 0);
    EXPECT_NEAR(p.A, std::numbers::pi * 60 * 60 / 4, 1e-9);               // 2827.43 mm²
    EXPECT_NEAR(p.U, std::numbers::pi * 60, 1e-9);                        // 188.50 mm
    EXPECT_NEAR(p.I_y, std::numbers::pi * std::pow(60.0, 4) / 64, 1e-6);  // 636172.5 mm⁴
    EXPECT_NEAR(p.I_z, p.I_y, 1e-9);
    EXPECT_NEAR(p.A_vz, p.A, 1e-9);
    EXPECT_NEAR(p.z_s, 30.0, 1e-9);
    EXPECT_NEAR(p.y_s, -30.0, 1e-9);
    EXPECT_NEAR(p.I_T, std::numbers::pi * std::pow(60.0, 4) / 32, 1e-6);
}

TEST(SteelProfileValues, RectangleTorsionTable) {
    double W_T = -1;
    EXPECT_NEAR(Calc_Rectangle_Torsion_Constants(10, 100, &W_T), 0.313 * 1000 * 100, 1e-6);
    EXPECT_NEAR(W_T, 0.313 * 100 * 100, 1e-6);
    EXPECT_NEAR(Calc_Rectangle_Torsion_Constants(15, 10, nullptr), 0.196 * 1000 * 15, 1e-6);  // n = 1.5
    // n = 1.125: halfway between 1.0 (0.14) and 1.25 (0.171).
    EXPECT_NEAR(Calc_Rectangle_Torsion_Constants(8, 9, nullptr), 0.1555 * 512 * 9, 1e-6);
    W_T = -1;
    EXPECT_EQ(Calc_Rectangle_Torsion_Constants(0.0005, 10, &W_T), 0.0);
    EXPECT_EQ(W_T, -1);
}

// Rolled I section: two flanges, web and four root spandrels.
struct I_Hand {
    double A, I_y, I_z, A_vz;
};
I_Hand Hand_I(double h, double b, double tw, double tf, double r) {
    const double hw = h - 2 * tf;
    const double a_s = kSpandrel * r * r;
    const double z_sp = h / 2 - tf - kSpandrelLever * r;  // spandrel centroid from the axis
    const double y_sp = tw / 2 + kSpandrelLever * r;
    I_Hand v;
    v.A = 2 * b * tf + hw * tw + 4 * a_s;
    v.I_y = 2 * (b * tf * tf * tf / 12 + b * tf * std::pow(h / 2 - tf / 2, 2)) + tw * hw * hw * hw / 12 +
            4 * a_s * z_sp * z_sp;
    v.I_z = 2 * tf * b * b * b / 12 + hw * tw * tw * tw / 12 + 4 * a_s * y_sp * y_sp;
    v.A_vz = v.A - 2 * b * tf + (tw + 2 * r) * tf;  // EN 1993-1-1, 6.2.6(3)a
    return v;
}

struct RolledI {
    const char* name;
    double h, b, tw, tf, r;
    double A_pub, Iy_pub, Wy_pub, Iz_pub, IT_pub, IT_tol;
};

TEST(SteelProfileValues, RolledISectionsAgainstHandAndTables) {
    // Dimensions from the public tables; published A [mm²], I_y [mm⁴], W_el,y [mm³], I_z [mm⁴],
    // I_t [mm⁴] (EN 10365 / ArcelorMittal sales programme: IPE 300 I_t = 20.12 cm⁴, HE 280 A
    // I_t = 62.10 cm⁴). The thin-walled model takes Σ b t³/3 of the middle lines times 1.3 for
    // the root fillets: 2 % for the IPE, the stockier HE 280 A comes out 5 % low.
    const RolledI cases[] = {
        {"IPE300", 300, 150, 7.1, 10.7, 15, 5381, 83.56e6, 557.1e3, 6.038e6, 20.12e4, 0.02},
        {"HEA280", 270, 280, 8.0, 13.0, 24, 9726, 136.7e6, 1013e3, 47.63e6, 62.10e4, 0.06},
    };
    for (const RolledI& c : cases) {
        SCOPED_TRACE(c.name);
        STEEL_PROFILE p = Profile(PROFILE_I, c.h, c.tw, c.b, c.tf, c.r);
        EXPECT_EQ(Calc_Steel_Profile_Section_Values(&p, nullptr, 0, nullptr), 0);
        const I_Hand v = Hand_I(c.h, c.b, c.tw, c.tf, c.r);
        EXPECT_NEAR(p.A, v.A, 1e-6);
        EXPECT_NEAR(p.z_s, c.h / 2, 1e-9);
        EXPECT_NEAR(p.I_y, v.I_y, v.I_y * 1e-5);
        EXPECT_NEAR(p.I_z, v.I_z, v.I_z * 1e-5);
        EXPECT_NEAR(p.A_vz, v.A_vz, 1e-6);
        EXPECT_NEAR(p.A, c.A_pub, c.A_pub * 0.002);
        EXPECT_NEAR(p.I_y, c.Iy_pub, c.Iy_pub * 0.003);
        EXPECT_NEAR(p.I_y / (c.h / 2), c.Wy_pub, c.Wy_pub * 0.003);
        EXPECT_NEAR(p.I_z, c.Iz_pub, c.Iz_pub * 0.003);
        EXPECT_NEAR(p.d_w, c.h - 2 * c.tf - 2 * c.r, 1e-9);
        EXPECT_NEAR(p.c_fo, (c.b - c.tw) / 2 - c.r, 1e-9);
        // Doubly symmetric: the thin-walled model puts the shear centre at the centroid.
        EXPECT_EQ(p.y_M, 0.0);
        EXPECT_EQ(p.z_M, 0.0);
        EXPECT_EQ(p.alpha, 0.0);
        EXPECT_NEAR(p.I_T, c.IT_pub, c.IT_pub * c.IT_tol);
        // Middle-line hand value: flanges (b) and web (h - t_f) as open walls, times 1.3.
        const double IT_hand = 1.3 * (2 * c.b * std::pow(c.tf, 3) + (c.h - c.tf) * std::pow(c.tw, 3)) / 3;
        EXPECT_NEAR(p.I_T, IT_hand, IT_hand * 1e-6);
    }
    STEEL_PROFILE ipe = Profile(PROFILE_I, 300, 7.1, 150, 10.7, 15);
    Calc_Steel_Profile_Section_Values(&ipe, nullptr, 0, nullptr);
    EXPECT_NEAR(ipe.A, 5381.2, 0.05);
    EXPECT_NEAR(ipe.d_w, 248.6, 1e-9);
    EXPECT_NEAR(ipe.c_fo, 56.45, 1e-9);
}

TEST(SteelProfileValues, EqualAngle100x10AgainstTable) {
    // L 100x100x10: r1 = 12 (root), r2 = 6 (toes). Published A = 19.2 cm², e = 2.82 cm,
    // I_y = I_z = 177 cm⁴.
    STEEL_PROFILE p = Profile(PROFILE_L, 100, 10, 100, 10, 12, 6);
    EXPECT_EQ(Calc_Steel_Profile_Section_Values(&p, nullptr, 0, nullptr), 0);
    const double A_hand = 100 * 10 + 90 * 10 + kSpandrel * (12 * 12 - 2 * 6 * 6);
    EXPECT_NEAR(p.A, A_hand, 1e-9);
    EXPECT_NEAR(p.A, 1920, 1920 * 0.005);
    EXPECT_NEAR(-p.y_s, 28.2, 0.1);
    EXPECT_NEAR(p.h - p.z_s, 28.2, 0.1);
    EXPECT_NEAR(p.I_y, 177e4, 177e4 * 0.005);
    EXPECT_NEAR(p.I_z, p.I_y, 1.0);
    EXPECT_EQ(p.b_fu, 0.0);
    // Equal legs: principal axes at 45°, I_yz = -(I_u - I_v)/2 with published I_u = 280 cm⁴,
    // I_v = 73.3 cm⁴ (sign by the axis directions).
    EXPECT_NEAR(std::fabs(p.I_yz), (280e4 - 73.3e4) / 2, 2e4);
    EXPECT_NEAR(p.d_w, 100 - 10 - 12, 1e-9);
    EXPECT_NEAR(p.c_fo, 100 - 10 - 12, 1e-9);
    // From the thin-walled model: principal axes at 45°, shear centre at the crossing of the leg
    // middle lines (e - t/2 = 23.2 mm from the centroid in both directions), I_T of the two
    // open legs Σ b t³/3 = 2 95 10³/3, times 0.99 for the root fillet r > t.
    EXPECT_NEAR(std::fabs(p.alpha), 45, 1e-6);
    EXPECT_NEAR(p.y_M, 23.2, 23.2 * 0.02);
    EXPECT_NEAR(p.z_M, 23.2, 23.2 * 0.02);
    EXPECT_NEAR(p.I_T, 0.99 * 2 * 95 * 1000 / 3.0, 1e-3);
}

TEST(SteelProfileValues, ChannelUPE200AgainstHand) {
    // UPE 200: h 200, b 80, t_w 6, t_f 11, r 13 (parallel flanges). Published A = 29.0 cm²,
    // I_y = 1910 cm⁴.
    STEEL_PROFILE p = Profile(PROFILE_U, 200, 6, 80, 11, 13, 0);
    Calc_Steel_Profile_Section_Values(&p, nullptr, 0, nullptr);
    const double a_s = kSpandrel * 13 * 13;
    const double A_hand = 2 * 80 * 11 + (200 - 22) * 6 + 2 * a_s;
    EXPECT_NEAR(p.A, A_hand, 1e-9);
    EXPECT_NEAR(p.A, 2900, 2900 * 0.01);
    EXPECT_NEAR(p.z_s, 100.0, 1e-12);  // symmetric about mid-height for any radii
    const double z_sp = 100 - 11 - kSpandrelLever * 13;
    const double I_hand = 2 * (80 * 11 * 11 * 11 / 12.0 + 80 * 11 * std::pow(100 - 5.5, 2)) +
                          6 * std::pow(178.0, 3) / 12 + 2 * a_s * z_sp * z_sp;
    EXPECT_NEAR(p.I_y, I_hand, I_hand * 1e-5);
    EXPECT_NEAR(p.I_y, 1910e4, 1910e4 * 0.01);
    // Centroid from the web back: first moments of flanges, web and spandrels over A.
    const double y_hand = (2 * 80 * 11 * 40.0 + 178 * 6 * 3.0 + 2 * a_s * (6 + kSpandrelLever * 13)) / A_hand;
    EXPECT_NEAR(-p.y_s, y_hand, 1e-4);
    EXPECT_NEAR(-p.y_s, 25.6, 0.05);
}

TEST(SteelProfileValues, RejectedDimensionsAndNames) {
    FILE* oli = std::tmpfile();
    STEEL_PROFILE p = Profile(PROFILE_I, 300, 7.1, 150, 0, 15);
    p.t_fu = 12;
    EXPECT_EQ(Calc_Steel_Profile_Section_Values(&p, oli, 0, nullptr), 0);
    EXPECT_EQ(p.t_fo, 12.0);
    STEEL_PROFILE q = Profile(PROFILE_I, 300, 7.1, 150, 0, 15);
    q.t_fu = 0;
    EXPECT_EQ(Calc_Steel_Profile_Section_Values(&q, oli, 0, "X: "), 1);
    std::fflush(oli);
    std::rewind(oli);
    char buf[2000] = {};
    (void)std::fread(buf, 1, sizeof buf - 1, oli);
    EXPECT_NE(std::string(buf).find("X: Fehler bei der Querschnittsbeschreibung"), std::string::npos);
    std::fclose(oli);

    STEEL_PROFILE n = Profile(PROFILE_I, 300, 7.1, 150, 10.7, 15);
    n.mode = PROFILE_MODE_MANAGER;
    std::snprintf(n.name, sizeof n.name, "%-39s", "I 2");
    EXPECT_EQ(Calc_Steel_Profile_Section_Values(&n, nullptr, 0, nullptr), 1);

    STEEL_PROFILE none = Profile(PROFILE_DEFAULT, 1, 1);
    EXPECT_EQ(Calc_Steel_Profile_Section_Values(&none, nullptr, 0, nullptr), 0);
    EXPECT_EQ(Calc_Steel_Profile_Section_Values(nullptr, nullptr, 0, nullptr), 0);
}

TEST(SteelProfileValues, WeldThroatsAndThroughWelding) {
    STEEL_PROFILE p = Profile(PROFILE_I, 300, 8, 200, 12);
    p.rolled = 0;
    p.a_o = 2;
    p.a_u = 0.005;
    FILE* oli = std::tmpfile();
    Calc_Steel_Profile_Section_Values(&p, oli, 0, nullptr);
    EXPECT_EQ(p.a_o, 3.0);
    EXPECT_EQ(p.a_u, 0.005);
    std::fclose(oli);
    // Welds never add area.
    EXPECT_NEAR(p.A, 2 * 200 * 12 + 276 * 8, 1e-9);
    STEEL_PROFILE q = Profile(PROFILE_I, 300, 8, 200, 12);
    q.rolled = 0;
    q.a_u = 4;
    q.through_welded_top = 1;
    Calc_Steel_Profile_Section_Values(&q, nullptr, 0, nullptr);
    EXPECT_EQ(q.a_o, 4.0);
    EXPECT_NEAR(q.d_w, 300 - 24 - std::sqrt(2.0) * 4, 1e-9);
}

TEST(SteelProfileValues, TubeAndRectangularHollow) {
    STEEL_PROFILE t = Profile(PROFILE_ROHR, 88.9, 5);
    EXPECT_EQ(Calc_Steel_Profile_Section_Values(&t, nullptr, 0, nullptr), 0);
    EXPECT_NEAR(t.A, std::numbers::pi * (88.9 * 88.9 - 78.9 * 78.9) / 4, 1e-9);
    EXPECT_NEAR(t.I_y, std::numbers::pi * (std::pow(88.9, 4) - std::pow(78.9, 4)) / 64, 1e-6);
    EXPECT_NEAR(t.A_vz, 2 * t.A / std::numbers::pi, 1e-9);
    // Rectangular hollow 200 x 100 x 8 without radii: two webs and two flanges.
    STEEL_PROFILE r = Profile(PROFILE_RECHTECK, 200, 8, 100, 8);
    r.rolled = 0;
    Calc_Steel_Profile_Section_Values(&r, nullptr, 0, nullptr);
    EXPECT_NEAR(r.A, 200 * 100 - 184 * 84, 1e-9);
    EXPECT_NEAR(r.I_y, (100 * std::pow(200.0, 3) - 84 * std::pow(184.0, 3)) / 12, 1e-3);
}

TEST(SteelProfileValues, FilletSizesAndWebAngle) {
    STEEL_PROFILE p = Profile(PROFILE_I, 300, 7.1, 20, 10.7, 15);
    double s_o = -1, s_u = -1, s_3 = -1;
    Get_Profile_Fillet_Sizes(&p, &s_o, &s_u, &s_3);
    EXPECT_EQ(s_o, 0.0);  // t_w + 2 r exceeds b: the radius does not fit
    Get_Profile_Fillet_Sizes(&p, nullptr, nullptr, nullptr);
    STEEL_PROFILE t = Profile(PROFILE_TRAPEZ, 100, 5, 100, 5);
    t.b_fu = 140;
    EXPECT_NEAR(Calc_Profile_Web_Angle(&t), std::atan2(20.0, 100.0), 1e-12);
    EXPECT_EQ(Calc_Trapezoid_Area(10, 4, 6), 50.0);
    EXPECT_EQ(Calc_Trapezoid_Area(10, 4, 4.0005), 40.0);
}

// A trough (top flange, two inclined webs, open foot) from its plates, as the outer trapezoid
// minus the opening, z from the top face: h = 240, webs t_w = 12, flange t_fo = 12, the webs
// inclined 100 mm over the height (tan phi = 5/12, cos phi = 12/13), so each web is
// w = 12 * 13/12 = 13 mm wide horizontally.
// Foot narrower than the top (b_fo = 300, b_fu = 100): the flange's underside is
// E = 300 - 2 * 12 * 5/12 = 290 wide, the opening 290 - 26 = 264 at z = 12 and 100 - 26 = 74 at
// the foot, 228 high.
//   outer  A_o = 240 (300 + 100) / 2 = 48000,  z_o = 240 (300 + 2 * 100) / (3 * 400) = 100
//          I_o = 240^3 (300^2 + 4 * 300 * 100 + 100^2) / (36 * 400) = 211 200 000
//   opening A_i = 228 (264 + 74) / 2 = 38532,  z_i = 12 + 228 (264 + 2 * 74) / (3 * 338) = 104.639
//          I_i = 228^3 (264^2 + 4 * 264 * 74 + 74^2) / (36 * 338) = 149 338 856
//   A = 9468,  z_s = (48000 * 100 - 38532 * 104.639) / 9468 = 81.120
//   I_y = I_o + A_o (z_o - z_s)^2 - I_i - A_i (z_i - z_s)^2 = 57 657 139
//   I_z = [240 * 400 * (300^2 + 100^2) - 228 * 338 * (264^2 + 74^2)] / 48 = 79 311 354
//   the centroid on the axis of symmetry, half the wider width (300) from the left edge.
// Foot wider than the top (b_fo = 100, b_fu = 300): E = 110, the opening 84 at z = 12 and 274 at
// the foot: A = 48000 - 228 (84 + 274) / 2 = 7188, z_s = 104.982 (z_o = 140, z_i = 146.168),
// I_y = 40 634 962, I_z = 60 334 534, the centroid again 150 from the left edge.
TEST(SteelProfileValues, TroughFromItsPlatesWithTheFootNarrowerOrWiderThanTheTop) {
    struct Case {
        double b_fo, b_fu, A, z_s, I_y, I_z;
    };
    const Case cases[] = {{300, 100, 9468, 81.12041, 57657139, 79311354},
                          {100, 300, 7188, 104.98164, 40634962, 60334534}};
    for (const Case& c : cases) {
        STEEL_PROFILE p = Profile(PROFILE_TRAPEZ, 240, 12, c.b_fo, 12);
        p.b_fu = c.b_fu;
        ASSERT_NE(Calc_Steel_Profile_Section_Values(&p, nullptr, 0, nullptr), 1) << c.b_fo;
        EXPECT_DOUBLE_EQ(p.b_fo, c.b_fo);
        EXPECT_DOUBLE_EQ(p.b_fu, c.b_fu);
        EXPECT_NEAR(p.A, c.A, 1e-6) << c.b_fo;
        EXPECT_NEAR(p.z_s, c.z_s, 1e-4) << c.b_fo;
        EXPECT_NEAR(p.y_s, -150.0, 1e-9) << c.b_fo;
        EXPECT_NEAR(p.I_y, c.I_y, 1.0) << c.b_fo;
        EXPECT_NEAR(p.I_z, c.I_z, 1.0) << c.b_fo;
    }
    // A foot too narrow for both webs (they would cross above it) is a wrong description.
    STEEL_PROFILE narrow = Profile(PROFILE_TRAPEZ, 240, 12, 300, 12);
    narrow.b_fu = 20;
    FILE* oli = std::tmpfile();
    ASSERT_NE(oli, nullptr);
    EXPECT_EQ(Calc_Steel_Profile_Section_Values(&narrow, oli, 0, "X: "), 1);
    std::fflush(oli);
    std::rewind(oli);
    char buf[2000] = {};
    (void)std::fread(buf, 1, sizeof buf - 1, oli);
    std::fclose(oli);
    EXPECT_NE(std::string(buf).find("X: Fehler bei der Querschnittsbeschreibung"), std::string::npos);
}

TEST(SteelProfileValues, FlangeOutstandCForClassification) {
    // EN 1993-1-1 Table 5.2 (sheet 2), outstand flange c from the root radius:
    // I: c = (b - t_w - 2 r)/2; U and L: c = b - t_w - r.
    struct Case {
        const char* name;
        STEEL_PROFILE p;
        double c;
    };
    const Case cases[] = {
        {"IPE300", Profile(PROFILE_I, 300, 7.1, 150, 10.7, 15), (150 - 7.1 - 30) / 2},  // 56.45
        {"HEA280", Profile(PROFILE_I, 270, 8, 280, 13, 24), (280 - 8 - 48) / 2.0},      // 112
        {"UPE200", Profile(PROFILE_U, 200, 6, 80, 11, 13), 80 - 6 - 13.0},              // 61
        {"L100x10", Profile(PROFILE_L, 100, 10, 100, 10, 12, 6), 100 - 10 - 12.0},      // 78
        {"Fl100x10", Profile(PROFILE_FLACHSTAHL, 100, 10), 0.0},                        // no flange
    };
    for (const Case& c : cases) {
        STEEL_PROFILE before = c.p;
        EXPECT_NEAR(Calc_Profile_Flange_Width_c(&c.p, 1), c.c, 1e-9) << c.name;
        EXPECT_NEAR(Calc_Profile_Flange_Width_c(&c.p, 0), c.c, 1e-9) << c.name;
        // The profile asked is left as it was.
        EXPECT_EQ(c.p.c_fo, before.c_fo) << c.name;
    }
    // Unequal flanges of a rolled I: top 300 wide, bottom 200: (300 - 10 - 2*20)/2 = 125, (200 - 10 - 40)/2 = 75.
    STEEL_PROFILE u = Profile(PROFILE_I, 400, 10, 300, 20, 20);
    u.b_fu = 200;
    EXPECT_NEAR(Calc_Profile_Flange_Width_c(&u, 1), 125.0, 1e-9);
    EXPECT_NEAR(Calc_Profile_Flange_Width_c(&u, 0), 75.0, 1e-9);
    EXPECT_EQ(Calc_Profile_Flange_Width_c(nullptr, 1), 0.0);
}

}  // namespace
