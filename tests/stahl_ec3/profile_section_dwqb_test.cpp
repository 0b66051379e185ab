// Profile section through the thin-walled model, checked against published section tables
// and hand calculations of the middle-line model.
#include "stahl_ec3/profile_section_dwqb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "vemoextr/dwqb_model.h"

namespace {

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

class ProfileSection : public ::testing::Test {
protected:
    void TearDown() override { Set_Plastic_Modulus_Switch(0); }
};

TEST_F(ProfileSection, FlatBarInClosedForm) {
    STEEL_PROFILE p = Profile(PROFILE_FLACHSTAHL, 1000, 10);
    ASSERT_EQ(Calc_Profile_Section(&p, nullptr, nullptr, 0, 0, nullptr), 0);
    EXPECT_NEAR(p.A, 10000, 1e-9);
    EXPECT_NEAR(p.I_y, 10 * 1e9 / 12, 1e-3);    // t h³/12 = 8.333e8
    EXPECT_NEAR(p.I_z, 1000 * 1e3 / 12, 1e-6);  // h t³/12 = 8.333e4
    EXPECT_EQ(p.y_s, -5);
    EXPECT_EQ(p.z_s, 500);
    EXPECT_EQ(p.y_M, 0);
    EXPECT_EQ(p.z_M, 0);
    EXPECT_EQ(p.alpha, 0);
    EXPECT_NEAR(p.I_T, 0.333 * 1000 * 1000, 1e-6);  // n = 100: beta = 0.333
}

TEST_F(ProfileSection, RoundBarInClosedFormWithPlasticModuli) {
    Set_Plastic_Modulus_Switch(1);
    STEEL_PROFILE p = Profile(PROFILE_RUNDSTAHL, 60, 0);
    ASSERT_EQ(Calc_Profile_Section(&p, nullptr, nullptr, 0, 0, nullptr), 0);
    EXPECT_NEAR(p.A, std::numbers::pi * 900, 1e-6);           // 2827.4 mm²
    EXPECT_NEAR(p.I_y, std::numbers::pi * 810000 / 4, 1e-3);  // pi r⁴/4 = 6.362e5
    EXPECT_EQ(p.I_y, p.I_z);
    EXPECT_NEAR(p.I_T, std::numbers::pi * 810000 / 2, 1e-3);  // pi r⁴/2 = 1.272e6
    EXPECT_NEAR(p.W_pl_y, 36000, 1e-6);                       // 4 r³/3
    EXPECT_NEAR(p.W_pl_z, 36000, 1e-6);
    EXPECT_EQ(p.y_s, -30);
    EXPECT_EQ(p.z_s, 30);
}

TEST_F(ProfileSection, IPE300AgainstPublishedTable) {
    // IPE 300 (EN 10365; ArcelorMittal sales programme): I_t = 20.12 cm⁴, I_w = 125.9e3 cm⁶,
    // I_y = 8356 cm⁴, shear centre at the centroid.
    Set_Plastic_Modulus_Switch(1);
    STEEL_PROFILE p = Profile(PROFILE_I, 300, 7.1, 150, 10.7, 15);
    ASSERT_EQ(Calc_Profile_Section(&p, nullptr, nullptr, 0, 0, nullptr), 0);
    EXPECT_NEAR(p.I_T, 20.12e4, 20.12e4 * 0.02);
    EXPECT_NEAR(p.I_w, 125.9e9, 125.9e9 * 0.02);
    EXPECT_NEAR(p.I_y, 8356e4, 8356e4 * 0.002);
    EXPECT_EQ(p.y_M, 0);
    EXPECT_EQ(p.z_M, 0);
    EXPECT_EQ(p.alpha, 0);
    EXPECT_NEAR(p.y_s, -75, 1e-6);
    EXPECT_NEAR(p.z_s, 150, 1e-6);
    // Plastic moduli of the outline with its fillets: published W_pl,y = 628.4 cm³,
    // W_pl,z = 125.2 cm³.
    EXPECT_NEAR(p.W_pl_y, 628.4e3, 628.4e3 * 0.005);
    EXPECT_NEAR(p.W_pl_z, 125.2e3, 125.2e3 * 0.005);
}

TEST_F(ProfileSection, ChannelUPE200AgainstPublishedTable) {
    // UPE 200 (DIN 1026-2, parallel flanges): h = 200, b = 80, t_w = 6, t_f = 11, r = 13;
    // e_y = 2.56 cm (centroid from the web back), x_M = 5.41 cm (shear centre from the
    // centroid, on the far side of the web), I_y = 1910 cm⁴.
    STEEL_PROFILE p = Profile(PROFILE_U, 200, 6, 80, 11, 13, 0);
    ASSERT_EQ(Calc_Profile_Section(&p, nullptr, nullptr, 0, 0, nullptr), 0);
    EXPECT_NEAR(-p.y_s, 25.6, 25.6 * 0.02);
    EXPECT_NEAR(p.y_M, 54.1, 54.1 * 0.02);  // the web stands at +y: the shear centre beyond it
    EXPECT_EQ(p.z_M, 0);
    EXPECT_NEAR(p.I_y, 1910e4, 1910e4 * 0.01);
}

TEST_F(ProfileSection, ChannelUPN200AgainstHandAndTable) {
    // UPN 200 (DIN 1026-1): h = 200, b = 75, t_w = 8.5, t_f = 11.5 (at b/2), r_1 = 11.5,
    // r_2 = 6. Published (ArcelorMittal): I_t = 11.9 cm⁴, y_s = 2.01 cm. The record has no
    // flange taper, so the model is a parallel-flange channel of t_f = 11.5.
    STEEL_PROFILE p = Profile(PROFILE_U, 200, 8.5, 75, 11.5, 11.5, 6);
    ASSERT_EQ(Calc_Profile_Section(&p, nullptr, nullptr, 0, 0, nullptr), 0);
    // Middle lines: flanges b' = b - t_w/2 = 70.75, web h' = h - t_f = 188.5. I_T = Σ b t³/3,
    // without the fillet factor 1.12 (it needs max(t_f, t_w) < r strictly; t_f = r here).
    const double bm = 75 - 4.25, hm = 200 - 11.5;
    const double IT_hand = (2 * bm * std::pow(11.5, 3) + hm * std::pow(8.5, 3)) / 3;
    EXPECT_NEAR(p.I_T, IT_hand, IT_hand * 1e-6);
    // 11.03 cm⁴: 7 % below the table, which counts the tapered flanges and the fillets.
    EXPECT_NEAR(p.I_T, 11.9e4, 11.9e4 * 0.08);
    // Shear centre of a parallel-flange channel (thin walls): e = 3 b'² t_f / (6 b' t_f + h' t_w)
    // from the web's middle line, outwards. Model: web at y = b/2 - t_w/2, centroid at
    // y = b/2 + y_s.
    const double e = 3 * bm * bm * 11.5 / (6 * bm * 11.5 + hm * 8.5);
    const double y_web = 37.5 - 4.25, y_centroid = 37.5 + p.y_s;
    EXPECT_NEAR(y_centroid + p.y_M - y_web, e, e * 0.005);
}

TEST_F(ProfileSection, EqualAngle100x10) {
    // L 100 x 100 x 10 (EN 10056-1): A = 19.2 cm², e = 2.82 cm, I_y = I_z = 177 cm⁴; the
    // principal axes at 45°, the shear centre at the crossing of the leg middle lines.
    STEEL_PROFILE p = Profile(PROFILE_L, 100, 10, 100, 10, 12, 6);
    ASSERT_EQ(Calc_Profile_Section(&p, nullptr, nullptr, 0, 0, nullptr), 0);
    EXPECT_NEAR(p.A, 1920, 1920 * 0.01);
    EXPECT_NEAR(p.I_y, 177e4, 177e4 * 0.01);
    EXPECT_NEAR(p.I_z, 177e4, 177e4 * 0.01);
    EXPECT_NEAR(-p.y_s, 28.2, 28.2 * 0.01);
    EXPECT_NEAR(p.z_s, 100 - 28.2, 28.2 * 0.01);
    EXPECT_NEAR(std::fabs(p.alpha), 45, 1e-6);
    // Corner of the middle lines t/2 from both outer faces: e - t/2 from the centroid.
    EXPECT_NEAR(p.y_M, 28.2 - 5, 23.2 * 0.02);
    EXPECT_NEAR(p.z_M, 28.2 - 5, 23.2 * 0.02);
    // Open legs of 95 mm each, times 0.99 for r > max(t).
    EXPECT_NEAR(p.I_T, 0.99 * 2 * 95 * 1000 / 3.0, 1e-3);

    STEEL_PROFILE m = p;
    ASSERT_EQ(Calc_Profile_Section(&m, nullptr, nullptr, 1, 0, nullptr), 0);
    EXPECT_NEAR(m.y_s, p.y_s, 1e-6);  // measured from the mirrored edge
    EXPECT_NEAR(m.y_M, -p.y_M, 1e-6);
    EXPECT_NEAR(m.I_yz, -p.I_yz, std::fabs(p.I_yz) * 1e-9);
}

TEST_F(ProfileSection, FilletTorsionFactorIsStrict) {
    STEEL_PROFILE a = Profile(PROFILE_I, 300, 7.1, 150, 10.7, 10.7);
    STEEL_PROFILE b = Profile(PROFILE_I, 300, 7.1, 150, 10.7, 10.8);
    ASSERT_EQ(Calc_Profile_Section(&a, nullptr, nullptr, 0, 0, nullptr), 0);
    ASSERT_EQ(Calc_Profile_Section(&b, nullptr, nullptr, 0, 0, nullptr), 0);
    const double IT_lines = (2 * 150 * std::pow(10.7, 3) + (300 - 10.7) * std::pow(7.1, 3)) / 3;
    EXPECT_NEAR(a.I_T, IT_lines, IT_lines * 1e-6);
    EXPECT_NEAR(b.I_T, 1.3 * IT_lines, IT_lines * 1e-6);
}

TEST_F(ProfileSection, IProfileWithoutTopFlangeNumbering) {
    STEEL_PROFILE p = Profile(PROFILE_I, 300, 7.1, 0, 10.7, 15);
    p.b_fu = 150;
    ASSERT_EQ(Calc_Profile_Section(&p, nullptr, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(Get_DWQB_Node_Count(), 4);
    EXPECT_EQ(Get_DWQB_Line_Count(), 3);
    const DWQB_LINE* web = Find_DWQB_Line(3);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->start_node->number, 1);
    EXPECT_NEAR(web->start_node->z, 0.535, 1e-12);  // t_fo/2 in cm
    EXPECT_EQ(web->rad_start_l, 0);
    EXPECT_EQ(web->rad_start_r, 0);
    EXPECT_NEAR(web->rad_end_l, 1.5, 1e-12);
    EXPECT_NEAR(web->rad_end_r, 1.5, 1e-12);
}

TEST_F(ProfileSection, BoxWithoutOverhangs) {
    STEEL_PROFILE p = Profile(PROFILE_HOHLKASTEN, 400, 10, 300, 20);
    p.rolled = 0;
    p.r = 0;
    ASSERT_EQ(Calc_Profile_Section(&p, nullptr, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(Get_DWQB_Node_Count(), 4);
    EXPECT_EQ(Get_DWQB_Line_Count(), 4);
    // Two flanges of 290 x 20 at a lever of 190 and two webs of 380 x 10 (middle lines).
    const double I_hand = 2 * 290 * 20 * 190.0 * 190 + 2 * 10 * std::pow(380.0, 3) / 12;
    EXPECT_NEAR(p.I_y, I_hand, I_hand * 0.01);
    EXPECT_NEAR(p.y_s, -150, 1e-6);
    p.b_uo = p.b_uu = 20;
    ASSERT_EQ(Calc_Profile_Section(&p, nullptr, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(Get_DWQB_Node_Count(), 8);
    EXPECT_EQ(Get_DWQB_Line_Count(), 8);
    EXPECT_NEAR(p.y_s, -170, 1e-6);
}

TEST_F(ProfileSection, PlasticModuliOnlyWithTheSwitch) {
    STEEL_PROFILE p = Profile(PROFILE_I, 300, 7.1, 150, 10.7, 15);
    p.W_pl_y = p.W_pl_z = 123;
    ASSERT_EQ(Calc_Profile_Section(&p, nullptr, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(p.W_pl_y, 0);
    EXPECT_EQ(p.W_pl_z, 0);
}

TEST_F(ProfileSection, StressPointsFindTheirWalls) {
    STEEL_PROFILE p = Profile(PROFILE_I, 300, 7.1, 150, 10.7, 15);
    PROFILE_STRESS_POINT pts[4];
    std::memset(pts, 0, sizeof pts);
    pts[0] = {1, STRESS_POINT_ON_WEB, 0, 0, 150, 0, 0, 0};
    pts[1] = {2, STRESS_POINT_ON_TOP_FLANGE, 0, 0, 5.35, 0, 0, 0};  // both halves: the second wins
    pts[2] = {3, STRESS_POINT_ON_BOTTOM_FLANGE, 0, -40, 294.65, 0, 0, 0};
    pts[3] = {-1, STRESS_POINT_ON_WEB, 0, 0, 900, 0, 0, 0};  // unused
    ASSERT_EQ(Calc_Profile_Section(&p, nullptr, nullptr, 0, 4, pts), 0);
    EXPECT_EQ(pts[0].line, 5);
    EXPECT_EQ(pts[1].line, 2);
    EXPECT_EQ(pts[2].line, 4);
    EXPECT_EQ(pts[3].line, 0);
    // A point outside every wall: result 1, values still filled.
    pts[0].z = 400;
    EXPECT_EQ(Calc_Profile_Section(&p, nullptr, nullptr, 0, 4, pts), 1);
    EXPECT_EQ(pts[0].line, 0);
    EXPECT_GT(p.I_y, 0);
}

TEST_F(ProfileSection, RefusedInputs) {
    STEEL_PROFILE p = Profile(PROFILE_DEFAULT, 300, 7.1, 150, 10.7);
    EXPECT_NE(Calc_Profile_Section(&p, nullptr, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(p.A, 0);
    p.type = 99;
    EXPECT_NE(Calc_Profile_Section(&p, nullptr, nullptr, 0, 0, nullptr), 0);
    // A wall of zero thickness reaches the model, which refuses it with its status.
    STEEL_PROFILE z = Profile(PROFILE_I, 300, 0, 150, 10.7, 15);
    EXPECT_EQ(Calc_Profile_Section(&z, nullptr, nullptr, 0, 0, nullptr), DWQB_STATUS_THICKNESS);
    // Mode 2 leaves the record alone.
    STEEL_PROFILE x = Profile(PROFILE_I, 300, 7.1, 150, 10.7, 15);
    x.mode = PROFILE_MODE_XAMO;
    x.A = 7;
    EXPECT_EQ(Calc_Profile_Section(&x, nullptr, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(x.A, 7);
}

TEST_F(ProfileSection, TubeRectangleTeeZedAndTrapezoidBuild) {
    struct Case {
        int type;
        double h, tw, b, tf, r, r2;
    };
    const Case cases[] = {
        {PROFILE_ROHR, 88.9, 5, 0, 0, 0, 0},    {PROFILE_RECHTECK, 200, 10, 100, 10, 15, 10},
        {PROFILE_T, 100, 11, 100, 11, 11, 3},   {PROFILE_Z, 200, 10, 150, 10, 10, 5},
        {PROFILE_TRAPEZ, 100, 5, 100, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        STEEL_PROFILE p = Profile(c.type, c.h, c.tw, c.b, c.tf, c.r, c.r2);
        if (c.type == PROFILE_TRAPEZ) {
            p.rolled = 0;
            p.b_fu = 200;
        }
        ASSERT_EQ(Calc_Profile_Section(&p, nullptr, nullptr, 0, 0, nullptr), 0);
        EXPECT_GT(p.A, 0);
        EXPECT_GT(p.I_T, 0);
    }
    // Tube: ring of 32 middle-line chords, Bredt torsion 4 A_m² t / U_m close to the exact value.
    STEEL_PROFILE t = Profile(PROFILE_ROHR, 88.9, 5);
    ASSERT_EQ(Calc_Profile_Section(&t, nullptr, nullptr, 0, 0, nullptr), 0);
    const double exact = std::numbers::pi * (std::pow(88.9, 4) - std::pow(78.9, 4)) / 32;
    EXPECT_NEAR(t.I_T, exact, exact * 0.02);
    EXPECT_EQ(t.y_s, -88.9 / 2);
    EXPECT_EQ(t.z_s, 88.9 / 2);
    // Z: point-symmetric, so the shear centre is at the centroid and the axes turn.
    STEEL_PROFILE z = Profile(PROFILE_Z, 200, 10, 150, 10, 10, 5);
    ASSERT_EQ(Calc_Profile_Section(&z, nullptr, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(z.y_M, 0);
    EXPECT_EQ(z.z_M, 0);
    EXPECT_NE(z.alpha, 0);
}

STIFFENED_PROFILE* Plain(STEEL_PROFILE p) {
    static STIFFENED_PROFILE s;
    std::memset(static_cast<void*>(&s), 0, sizeof s);
    s.profile = p;
    for (STIFFENER_SET& set : s.stiffeners) set.stiffener = Profile(PROFILE_DEFAULT, 0, 0);
    return &s;
}

TEST_F(ProfileSection, FlatBarWithAFlatStiffenerIsATee) {
    // Plate 100 x 10 with a rib 50 x 10 on its +y face at mid-height: area 1000 + 500, and the
    // second moment about the plate's axis z of a tee: 100 10³/12 + 10 50³/12 + 500 (5 + 25)².
    STIFFENED_PROFILE* s = Plain(Profile(PROFILE_FLACHSTAHL, 100, 10));
    s->stiffeners[0].count = 1;
    s->stiffeners[0].spacing[0] = 50;
    s->stiffeners[0].stiffener = Profile(PROFILE_FLACHSTAHL, 50, 10);
    ASSERT_EQ(Calc_Profile_Section(&s->profile, s->stiffeners, &s->gaps, 0, 0, nullptr), 0);
    EXPECT_EQ(Get_DWQB_Line_Count(), 3);  // the plate split at the rib, and the rib
    EXPECT_NEAR(s->profile.A, 1500, 1500 * 0.005);
    const double y_c = 500 * 30.0 / 1500;  // centroid from the plate's axis, towards the rib
    const double I_z = 100 * 1000 / 12.0 + 1000 * y_c * y_c + 10 * 125000 / 12.0 + 500 * std::pow(30 - y_c, 2);
    EXPECT_NEAR(s->profile.I_z, I_z, I_z * 0.01);
    EXPECT_NEAR(s->profile.I_y, 10 * 1e6 / 12 + 50 * 1000 / 12.0, 10 * 1e6 / 12 * 0.01);
}

TEST_F(ProfileSection, IWebGapAndFlangeStiffeners) {
    const STEEL_PROFILE ipe = Profile(PROFILE_I, 300, 7.1, 150, 10.7, 15);
    STEEL_PROFILE plain = ipe;
    ASSERT_EQ(Calc_Profile_Section(&plain, nullptr, nullptr, 0, 0, nullptr), 0);
    // A web opening 60 mm high around mid-height takes 60 x 7.1 mm² away; the web is cut in two.
    STIFFENED_PROFILE* s = Plain(ipe);
    s->gaps.width[0][0] = 60;
    s->gaps.position[0][0] = 150;
    ASSERT_EQ(Calc_Profile_Section(&s->profile, s->stiffeners, &s->gaps, 0, 0, nullptr), 0);
    EXPECT_EQ(Get_DWQB_Line_Count(), 6);
    EXPECT_NEAR(s->profile.A, plain.A - 60 * 7.1, 1.0);
    EXPECT_NEAR(s->profile.z_s, 150, 1e-6);
    // Two pairs of flat ribs 40 x 8 under the top flange, 20 mm in from the tips.
    STIFFENED_PROFILE* f = Plain(ipe);
    f->stiffeners[1].count = 1;
    f->stiffeners[1].spacing[0] = 20;
    f->stiffeners[1].stiffener = Profile(PROFILE_FLACHSTAHL, 40, 8);
    ASSERT_EQ(Calc_Profile_Section(&f->profile, f->stiffeners, &f->gaps, 0, 0, nullptr), 0);
    EXPECT_EQ(Get_DWQB_Line_Count(), 5 + 2 + 2);
    EXPECT_NEAR(f->profile.A, plain.A + 2 * 40 * 8, 2.0);
    EXPECT_GT(f->profile.z_s, 0);
    EXPECT_LT(f->profile.z_s, 150);  // the ribs lift the centroid
    EXPECT_NEAR(f->profile.y_M, 0, 1e-6);
    // A stiffener of another type only splits the wall.
    STIFFENED_PROFILE* o = Plain(ipe);
    o->stiffeners[0].count = 1;
    o->stiffeners[0].spacing[0] = 100;
    ASSERT_EQ(Calc_Profile_Section(&o->profile, o->stiffeners, &o->gaps, 0, 0, nullptr), 0);
    EXPECT_EQ(Get_DWQB_Line_Count(), 6);
    EXPECT_NEAR(o->profile.I_y, plain.I_y, plain.I_y * 1e-6);
}

TEST_F(ProfileSection, PublicStiffenerAdvancesTheCounters) {
    Reset_DWQB_Model();
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 0, 10);
    Add_DWQB_Node(3, 0, 20);
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
    Add_DWQB_Line_Thickness(2, 2, 3, 1.0);
    int node = 4, line = 3;
    const STEEL_PROFILE t = Profile(PROFILE_T, 60, 6, 50, 8, 0, 0);
    Add_Profile_Stiffener(nullptr, &t, &node, 10, &line, 2, 0, 100, -1, 0);
    EXPECT_EQ(node, 7);  // junction and the two flange tips
    EXPECT_EQ(line, 6);  // web and two flange halves
    const DWQB_LINE* web = Find_DWQB_Line(3);
    ASSERT_NE(web, nullptr);
    EXPECT_NEAR(web->end_node->y, 0.1 * (5 + 60 - 4), 1e-12);  // towards +y for direction -1
    int bad = -1;
    Add_Profile_Stiffener(nullptr, &t, &bad, 10, &line, 2, 0, 100, -1, 0);
    EXPECT_EQ(line, 6);
}

TEST(StiffenerLegs, ThicknessAndFootWidthPerType) {
    // Channel rib U 100x50x6/8.5 standing on its flanges: legs are the flanges (t_fo = 8.5),
    // feet h - t_fo = 91.5 apart between the flange middle lines, h = 100 over the outer faces.
    // Trapezoid rib h 100, b_fo 100, b_fu 140, t_w 5: tan a = (140 - 100)/2 / 100 = 0.2,
    // cos a = 1/sqrt(1.04), leg t_w / cos a = 5 sqrt(1.04); feet at x = 10:
    // 140 + 10 * 0.2 - 5 sqrt(1.04). Flat rib 100x10: leg t_w, feet 0 (t_w with the switch on).
    STEEL_PROFILE u = Profile(PROFILE_U, 100, 6, 50, 8.5, 8.5);
    STEEL_PROFILE t = Profile(PROFILE_TRAPEZ, 100, 5, 100, 5);
    t.b_fu = 140;
    STEEL_PROFILE f = Profile(PROFILE_FLACHSTAHL, 100, 10);
    const double leg_t = 5 * std::sqrt(1.04);
    struct Case {
        const STEEL_PROFILE* p;
        double leg, foot_off, foot_on;
    };
    const Case cases[] = {
        {&u, 8.5, 91.5, 100},
        {&t, leg_t, 142 - leg_t, 142 - leg_t},
        {&f, 10, 0, 10},
    };
    const int before = Get_Stiffener_Outer_Width_Switch();
    for (const Case& c : cases) {
        EXPECT_NEAR(Get_Stiffener_Leg_Thickness(c.p), c.leg, 1e-12) << c.p->type;
        Set_Stiffener_Outer_Width_Switch(0);
        EXPECT_EQ(Get_Stiffener_Outer_Width_Switch(), 0);
        EXPECT_NEAR(Get_Stiffener_Foot_Width(c.p, 10), c.foot_off, 1e-12) << c.p->type;
        Set_Stiffener_Outer_Width_Switch(1);
        EXPECT_EQ(Get_Stiffener_Outer_Width_Switch(), 1);
        EXPECT_NEAR(Get_Stiffener_Foot_Width(c.p, 10), c.foot_on, 1e-12) << c.p->type;
    }
    Set_Stiffener_Outer_Width_Switch(before);
    EXPECT_EQ(Get_Stiffener_Leg_Thickness(nullptr), 0.0);
    EXPECT_EQ(Get_Stiffener_Foot_Width(nullptr, 10), 0.0);
}

}  // namespace
