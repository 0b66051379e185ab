// Thin-walled section analysis checked against closed forms and hand calculations:
// polygon moments, principal axes, an I section, a channel, an unsymmetric angle, a
// closed tube, stress points and the model status of bad input.
#include "vemoextr/dwqb_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "vemoextr/dwqb_integrals.h"
#include "vemoextr/dwqb_tables.h"
#include "tests/vemoextr/dwqb_test_walls.h"
#include "vemoextr/dwqb_values.h"

namespace {

class DwqbCalc : public ::testing::Test {
protected:
    void SetUp() override { Reset_DWQB_Model(); }
    void TearDown() override { Reset_DWQB_Model(); }
};

// Resultant of the unit flows of one family over all lines: Σ ∫ q ds times the line's
// unit tangent, and the moment Σ ∫ q (y dz - z dy) about the point (yp, zp).
struct Resultant {
    double Fy = 0, Fz = 0, M = 0;
};
Resultant Flow_Resultant(int family, double yp, double zp) {
    Resultant r;
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l; l = l->next) {
        const DWQB_LINE_ANALYSIS* la = Get_DWQB_Line_Analysis(l);
        const double* q = family == 0 ? la->q_vy : family == 1 ? la->q_vz : la->q_w;
        double s = q[0] + q[10];
        for (int k = 1; k < 10; ++k) s += (k % 2 ? 4.0 : 2.0) * q[k];
        const double integral = s * l->length / 30.0;
        const double dy = l->end_node->y - l->start_node->y, dz = l->end_node->z - l->start_node->z;
        r.Fy += integral * dy / l->length;
        r.Fz += integral * dz / l->length;
        r.M += integral * ((l->start_node->y - yp) * dz - (l->start_node->z - zp) * dy) / l->length;
    }
    return r;
}

TEST(DwqbIntegrals, RectangleTenByTwoFromItsOutline) {
    // Rectangle 10 (along y) x 2 (along z), corners counter-clockwise.
    const double P[4][2] = {{0, 0}, {10, 0}, {10, 2}, {0, 2}};
    DWQB_AREA_MOMENTS m;
    int started = 0;
    for (int i = 0; i < 4; ++i) Add_Edge_Moments(&m, &started, P[i][0], P[i][1], P[(i + 1) % 4][0], P[(i + 1) % 4][1]);
    DWQB_SECTION_RECORD r;
    Calc_Section_Record(&m, &r);
    EXPECT_NEAR(r.A, 20.0, 1e-12);
    EXPECT_NEAR(r.y_s, 5.0, 1e-12);
    EXPECT_NEAR(r.z_s, 1.0, 1e-12);
    EXPECT_NEAR(r.I_y, 10.0 * 8.0 / 12.0, 1e-10);    // b h³ / 12
    EXPECT_NEAR(r.I_z, 2.0 * 1000.0 / 12.0, 1e-10);  // h b³ / 12
    EXPECT_NEAR(r.I_yz, 0.0, 1e-10);
    EXPECT_EQ(r.alpha, 0.0);
    EXPECT_NEAR(r.I_y0, 10.0 * 8.0 / 3.0, 1e-10);  // b h³ / 3 about the edge
    EXPECT_NEAR(r.wagner_xi, 0.0, 1e-9);           // doubly symmetric
    EXPECT_NEAR(r.box_z_max, 1.0, 1e-12);
    EXPECT_NEAR(r.W_y_zmax, (10.0 * 8.0 / 12.0) / 1.0, 1e-10);
}

TEST(DwqbIntegrals, PrincipalAngleOfSixtyDegreesIsReportedAsMinusThirty) {
    // Principal moments 100 at 60° and 20 at -30°: I_y = 100 cos² 60 + 20 sin² 60 = 40,
    // I_z = 100 sin² 60 + 20 cos² 60 = 80, I_yz = -(100 - 20) sin 60 cos 60.
    const double I_yz = -(100.0 - 20.0) * std::sin(std::numbers::pi / 3) * std::cos(std::numbers::pi / 3);
    double alpha = 0, I_1 = 0, I_2 = 0;
    Calc_Principal_Axes(40.0, 80.0, I_yz, &alpha, &I_1, &I_2);
    EXPECT_NEAR(alpha, -std::numbers::pi / 6, 1e-12);
    EXPECT_NEAR(I_1, 20.0, 1e-10);
    EXPECT_NEAR(I_2, 100.0, 1e-10);
    // Nearly symmetric: alpha stays 0.
    Calc_Principal_Axes(40.0, 80.0, 1e-5, &alpha, &I_1, &I_2);
    EXPECT_EQ(alpha, 0.0);
    EXPECT_EQ(I_1, 40.0);
}

TEST(DwqbIntegrals, SingularInertiaIsRegularised) {
    double Iy = 10.0, Iz = 0.0, P = 0.0, inv = 0.0;
    EXPECT_EQ(Regularise_Inertia(&Iy, &Iz, &P, &inv), 0);
    EXPECT_NEAR(Iz, 1e-5, 1e-12);  // 1e-6 times the larger eigenvalue
    EXPECT_NEAR(inv, 1.0 / (10.0 * 1e-5), 1e-3);
    Iy = 10.0;
    Iz = 5.0;
    P = 1.0;
    EXPECT_EQ(Regularise_Inertia(&Iy, &Iz, &P, &inv), 1);
    EXPECT_NEAR(inv, 1.0 / (10.0 * 5.0 - 1.0), 1e-12);
}

TEST(DwqbIntegrals, EdgeMomentOfATriangle) {
    // Triangle (0,0), (2,0), (0,3): area 3, ∫y dA = A ȳ = 3 * 2/3.
    EXPECT_NEAR(Edge_Moment_Integral(0, 0, 2, 0, 0, 3), 3.0, 1e-12);
    EXPECT_NEAR(Edge_Moment_Integral(1, 0, 2, 0, 0, 3), 2.0, 1e-12);
    EXPECT_NEAR(Edge_Moment_Integral(0, 1, 2, 0, 0, 3), 3.0, 1e-12);
    // ∫ y² dA over the triangle = b³ h / 12 = 8 * 3 / 12.
    EXPECT_NEAR(Edge_Moment_Integral(2, 0, 2, 0, 0, 3), 2.0, 1e-12);
    EXPECT_EQ(Edge_Moment_Integral(2, 2, 2, 0, 0, 3), 0.0);
}

// IPE 300 without fillets, in cm: h 30, b 15, t_w 0.71, t_f 1.07, as centre lines.
struct I_Section {
    double h = 30.0, b = 15.0, tw = 0.71, tf = 1.07;
    double hm() const { return h - tf; }
    void Build() const { dwqb_test::Add_I_Walls(b, hm(), tf, tw); }
};

TEST_F(DwqbCalc, ThinWalledISection) {
    const I_Section s;
    s.Build();
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    ASSERT_EQ(Get_DWQB_Section_Values(&v), 1);
    const double hm = s.hm();
    // Thin-walled closed forms on the centre lines.
    const double A = 2 * s.b * s.tf + hm * s.tw;
    const double Iy = 2 * s.b * s.tf * (hm / 2) * (hm / 2) + s.tw * hm * hm * hm / 12;  // Steiner
    const double Iz = 2 * s.tf * s.b * s.b * s.b / 12;
    const double IT = (2 * s.b * s.tf * s.tf * s.tf + hm * s.tw * s.tw * s.tw) / 3;  // Σ b t³/3
    const double Iw = Iz * hm * hm / 4;                                              // I_w = I_z (h - t_f)² / 4
    EXPECT_NEAR(v.A, A, 1e-10);
    EXPECT_NEAR(v.I_y, Iy, 1e-8);
    EXPECT_NEAR(v.I_z, Iz, 1e-8);
    EXPECT_NEAR(v.I_T, IT, 1e-10);
    EXPECT_NEAR(v.I_w, Iw, 1e-6 * Iw);
    EXPECT_EQ(v.alpha, 0.0);
    EXPECT_NEAR(v.y_M, 0.0, 1e-9);
    EXPECT_NEAR(v.z_M, 0.0, 1e-9);
    EXPECT_NEAR(v.xi_M, 0.0, 1e-9);
    EXPECT_NEAR(v.I_pM, v.I_p, 1e-8);
    EXPECT_NEAR(v.r_1, 0.0, 1e-9);
    EXPECT_NEAR(v.r_2, 0.0, 1e-9);
    EXPECT_NEAR(v.W_y_plus, v.W_y_minus, 1e-9);
    EXPECT_EQ(v.n_cells, 0);
    // Against the full-section hand formulas (fillets left out): A = 2 b t_f + (h - 2 t_f)
    // t_w = 51.88 cm², I_y = (b h³ - (b - t_w)(h - 2 t_f)³) / 12 = 7999 cm⁴; the centre-line
    // model counts the web up to the flange centres, within 2.5 %.
    const double A_hand = 2 * s.b * s.tf + (s.h - 2 * s.tf) * s.tw;
    const double Iy_hand = (s.b * std::pow(s.h, 3) - (s.b - s.tw) * std::pow(s.h - 2 * s.tf, 3)) / 12;
    EXPECT_NEAR(v.A / A_hand, 1.0, 0.025);
    EXPECT_NEAR(v.I_y / Iy_hand, 1.0, 0.025);
    // Plastic modulus of the centre lines: 2 b t_f hm/2 + t_w hm²/4.
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    EXPECT_NEAR(t->values[QV_PLASTIC_1], s.b * s.tf * hm + s.tw * hm * hm / 4, 1e-3);
    EXPECT_NEAR(t->values[QV_Z_PL], 0.0, 1e-3);
    EXPECT_NEAR(t->values[QV_I_T], IT, 1e-10);
    EXPECT_NEAR(t->values[QV_I_W], Iw, 1e-6 * Iw);
}

TEST_F(DwqbCalc, ShearStressAtTheNeutralAxisOfTheWeb) {
    const I_Section s;
    s.Build();
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    const double hm = s.hm();
    const double Iy = 2 * s.b * s.tf * (hm / 2) * (hm / 2) + s.tw * hm * hm * hm / 12;
    // tau = V S / (I t) with S = b t_f hm/2 + t_w (hm/2)² / 2 at the neutral axis.
    const double S = s.b * s.tf * hm / 2 + s.tw * (hm / 2) * (hm / 2) / 2;
    DWQB_STRESS_POINT p;
    ASSERT_EQ(Calc_DWQB_Stress_Point(5, 0.0, 0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, &p), 1);
    EXPECT_NEAR(p.s, 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(p.c_Vz), S / (Iy * s.tw), 1e-9);
    EXPECT_NEAR(p.c_Vy, 0.0, 1e-9);
    // The flows of a unit V_z have the resultant (0, 1) through the shear centre.
    const Resultant rz = Flow_Resultant(1, 0.0, 0.0);
    EXPECT_NEAR(rz.Fy, 0.0, 1e-9);
    EXPECT_NEAR(rz.Fz, 1.0, 1e-9);
    EXPECT_NEAR(rz.M, 0.0, 1e-9);
    const Resultant ry = Flow_Resultant(0, 0.0, 0.0);
    EXPECT_NEAR(ry.Fy, 1.0, 1e-9);
    EXPECT_NEAR(ry.Fz, 0.0, 1e-9);
    // The warping flows of a unit T_w: no force, torque 1.
    const Resultant rw = Flow_Resultant(2, 0.0, 0.0);
    EXPECT_NEAR(rw.Fy, 0.0, 1e-9);
    EXPECT_NEAR(rw.Fz, 0.0, 1e-9);
    EXPECT_NEAR(rw.M, 1.0, 1e-9);
    // Bending: sigma = M_y z / I_y at the top flange, and the two faces of a wall differ in
    // their St. Venant stress by 2 t / I_T.
    DWQB_STRESS_POINT top;
    ASSERT_EQ(Calc_DWQB_Stress_Point(2, 3.0, hm / 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, &top), 1);
    EXPECT_NEAR(top.c_My, (hm / 2) / Iy, 1e-12);
    EXPECT_NEAR(top.c_N, 1.0 / (2 * s.b * s.tf + hm * s.tw), 1e-12);
    DWQB_STRESS_POINT up, down;
    Calc_DWQB_Stress_Point(2, 3.0, -hm / 2 + s.tf / 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, &up);
    Calc_DWQB_Stress_Point(2, 3.0, -hm / 2 - s.tf / 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, &down);
    DWQB_SECTION_VALUES v;
    Get_DWQB_Section_Values(&v);
    EXPECT_NEAR(up.a, 1.0, 1e-12);
    EXPECT_NEAR(down.a, -1.0, 1e-12);
    EXPECT_NEAR(down.c_T - up.c_T, 2 * s.tf / v.I_T, 1e-12);
    EXPECT_NEAR(up.c_Vz, down.c_Vz, 1e-12);
    // Warping normal stress at a flange tip: omega = b/2 * hm/2, sigma = B omega / I_w.
    DWQB_STRESS_POINT tip;
    Calc_DWQB_Stress_Point(1, -s.b / 2, -hm / 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, &tip);
    EXPECT_NEAR(std::fabs(tip.c_B), (s.b / 2) * (hm / 2) / v.I_w, 1e-9);
}

TEST_F(DwqbCalc, ChannelShearCentre) {
    // Channel of uniform t: web h along z at y = 0, flanges b towards +y. The shear centre
    // lies on the far side of the web at e = 3 b² / (6 b + h).
    const double h = 20.0, b = 8.0, t = 0.6;
    Add_DWQB_Node(1, b, -h / 2);
    Add_DWQB_Node(2, 0, -h / 2);
    Add_DWQB_Node(3, 0, h / 2);
    Add_DWQB_Node(4, b, h / 2);
    Add_DWQB_Line_Thickness(1, 1, 2, t);
    Add_DWQB_Line_Thickness(2, 2, 3, t);
    Add_DWQB_Line_Thickness(3, 3, 4, t);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    Get_DWQB_Section_Values(&v);
    const double e = 3 * b * b / (6 * b + h);
    EXPECT_NEAR(v.y_M, -e, 1e-9);
    EXPECT_NEAR(v.z_M, 0.0, 1e-9);
    EXPECT_NEAR(v.y_s, 2 * b * t * (b / 2) / (t * (2 * b + h)), 1e-12);
    // Warping constant of a channel: I_w = t b³ h² (3 b + 2 h) / (12 (6 b + h)).
    EXPECT_NEAR(v.I_w, t * b * b * b * h * h * (3 * b + 2 * h) / (12 * (6 * b + h)), 1e-6);
    // Flows of V_z pass through the shear centre.
    const Resultant rz = Flow_Resultant(1, v.y_M, v.z_M);
    EXPECT_NEAR(rz.Fz, 1.0, 1e-9);
    EXPECT_NEAR(rz.M, 0.0, 1e-9);
}

TEST_F(DwqbCalc, UnsymmetricAngle) {
    // Unequal angle 10 x 6, t = 1: the flows still have the unit force as resultant and
    // pass through the shear centre at the corner.
    dwqb_test::Add_Two_Walls(0, 10, 0, 0, 6, 0, 1.0);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    Get_DWQB_Section_Values(&v);
    EXPECT_LE(std::fabs(v.alpha), std::numbers::pi / 4);
    EXPECT_NE(v.alpha, 0.0);
    // I_1 about the axis nearest y: the larger one here (the legs' length along z).
    EXPECT_GT(v.I_1, v.I_2);
    EXPECT_NEAR(v.I_1 + v.I_2, v.I_y + v.I_z, 1e-9);
    // By hand: A = 16, y_s = 6·3/16, z_s = 10·5/16; I_y = 10³/3 - A z_s² = 177.083,
    // I_z = 6³/3 - A y_s² = 51.75, I_yz = 0 - A y_s z_s = -56.25; tan 2 alpha = -2 I_yz /
    // (I_y - I_z); I_1,2 = (I_y + I_z)/2 ± sqrt(((I_y - I_z)/2)² + I_yz²).
    const double ys = 18.0 / 16, zs = 50.0 / 16;
    const double Iy = 1000.0 / 3 - 16 * zs * zs, Iz = 72.0 - 16 * ys * ys, Iyz = -16 * ys * zs;
    EXPECT_NEAR(v.y_s, ys, 1e-12);
    EXPECT_NEAR(v.z_s, zs, 1e-12);
    EXPECT_NEAR(v.I_y, Iy, 1e-9);
    EXPECT_NEAR(v.I_z, Iz, 1e-9);
    EXPECT_NEAR(v.I_yz, Iyz, 1e-9);
    EXPECT_NEAR(v.alpha, std::atan2(-2 * Iyz, Iy - Iz) / 2, 1e-12);
    const double root = std::sqrt((Iy - Iz) * (Iy - Iz) / 4 + Iyz * Iyz);
    EXPECT_NEAR(v.I_1, (Iy + Iz) / 2 + root, 1e-9);
    EXPECT_NEAR(v.I_2, (Iy + Iz) / 2 - root, 1e-9);
    // St. Venant torsion of the open angle: Σ b t³ / 3.
    EXPECT_NEAR(v.I_T, 16.0 / 3, 1e-12);
    EXPECT_NEAR(v.y_M, 0.0, 1e-9);
    EXPECT_NEAR(v.z_M, 0.0, 1e-9);
    EXPECT_NEAR(v.I_w, 0.0, 1e-6);  // sectorial ordinates vanish about the corner
    for (int fam = 0; fam < 2; ++fam) {
        const Resultant r = Flow_Resultant(fam, 0.0, 0.0);
        EXPECT_NEAR(r.Fy, fam == 0 ? 1.0 : 0.0, 1e-9);
        EXPECT_NEAR(r.Fz, fam == 1 ? 1.0 : 0.0, 1e-9);
        EXPECT_NEAR(r.M, 0.0, 1e-9);
    }
}

TEST_F(DwqbCalc, ClosedTubeBredt) {
    // Rectangular tube b x h of centre lines, flanges t1, webs t2: Bredt
    // I_T = 4 A_m² / ∮ ds/t with A_m = b h and ∮ ds/t = 2 b / t1 + 2 h / t2.
    const double b = 12.0, h = 20.0, t1 = 1.0, t2 = 0.5;
    Add_DWQB_Node(1, -b / 2, -h / 2);
    Add_DWQB_Node(2, b / 2, -h / 2);
    Add_DWQB_Node(3, b / 2, h / 2);
    Add_DWQB_Node(4, -b / 2, h / 2);
    Add_DWQB_Line_Thickness(1, 1, 2, t1);
    Add_DWQB_Line_Thickness(2, 2, 3, t2);
    Add_DWQB_Line_Thickness(3, 3, 4, t1);
    Add_DWQB_Line_Thickness(4, 4, 1, t2);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    Get_DWQB_Section_Values(&v);
    const double Am = b * h, ring = 2 * b / t1 + 2 * h / t2;
    EXPECT_EQ(v.n_cells, 1);
    EXPECT_NEAR(v.I_T_closed, 4 * Am * Am / ring, 1e-8);
    EXPECT_NEAR(v.I_T_open, (2 * b * t1 * t1 * t1 + 2 * h * t2 * t2 * t2) / 3, 1e-10);
    EXPECT_NEAR(v.y_M, 0.0, 1e-9);
    EXPECT_NEAR(v.z_M, 0.0, 1e-9);
    // Torsion flow: q = T / (2 A_m) in every wall.
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l; l = l->next) {
        const DWQB_LINE_ANALYSIS* la = Get_DWQB_Line_Analysis(l);
        EXPECT_NEAR(std::fabs(la->q_t) * v.I_T, v.I_T_closed / (2 * Am), 1e-9);
        EXPECT_NEAR(std::fabs(la->psi), 2 * Am / ring, 1e-10);
    }
    // Shear of a doubly symmetric tube: at the neutral axis of each web
    // q = V S / (2 I) with S the moment of the half section above the axis.
    const double Iy = 2 * b * t1 * (h / 2) * (h / 2) + 2 * t2 * h * h * h / 12;
    const double S = b * t1 * h / 2 + 2 * t2 * (h / 2) * (h / 2) / 2;
    const DWQB_LINE_ANALYSIS* web = Get_DWQB_Line_Analysis(Find_DWQB_Line(2));
    EXPECT_NEAR(std::fabs(web->q_vz[5]), S / (2 * Iy), 1e-9);
    const Resultant rz = Flow_Resultant(1, 0.0, 0.0);
    EXPECT_NEAR(rz.Fz, 1.0, 1e-9);
    EXPECT_NEAR(rz.M, 0.0, 1e-9);
    // Warping of the box: with psi = b h / (b/t1 + h/t2) the ordinate is 0 at the wall
    // middles and omega_c = (b/2)(h/2 - psi/t1) = b h (h t1 - b t2) / (4 (b t2 + h t1)) at
    // the corners, linear between, so I_w = omega_c² (2/3)(b t1 + h t2).
    const double omega_c = b * h * (h * t1 - b * t2) / (4 * (b * t2 + h * t1));
    EXPECT_NEAR(v.I_w, omega_c * omega_c * 2.0 / 3.0 * (b * t1 + h * t2), 1e-8 * v.I_w);
    EXPECT_NEAR(std::fabs(v.omega_max), std::fabs(omega_c), 1e-9);
}

TEST_F(DwqbCalc, CircularTubeApproximatesBredt) {
    // A 24-gon tube of radius R, t: I_T → 2 std::numbers::pi R³ t (Bredt for the circle, 4 A²/(U/t)).
    const double R = 10.0, t = 0.4;
    const int n = 24;
    for (int i = 0; i < n; ++i)
        Add_DWQB_Node(i + 1, R * std::cos(2 * std::numbers::pi * i / n), R * std::sin(2 * std::numbers::pi * i / n));
    for (int i = 0; i < n; ++i) Add_DWQB_Line_Thickness(i + 1, i + 1, (i + 1) % n + 1, t);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    Get_DWQB_Section_Values(&v);
    const double A_poly = 0.5 * n * R * R * std::sin(2 * std::numbers::pi / n);
    const double U = n * 2 * R * std::sin(std::numbers::pi / n);
    EXPECT_NEAR(v.I_T_closed, 4 * A_poly * A_poly * t / U, 1e-6);
    EXPECT_NEAR(v.I_T_closed / (2 * std::numbers::pi * R * R * R * t), 1.0, 0.02);
    EXPECT_NEAR(v.I_w, 0.0, 1e-6);
}

TEST_F(DwqbCalc, PointStressesAndEquivalentStress) {
    DWQB_STRESS_POINT p;
    p.c_Vz = 1.0;
    DWQB_FORCES f;
    f.V_z = 1.0;
    double out[3];
    ASSERT_EQ(Calc_DWQB_Point_Stresses(&p, &f, out), 1);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 1.0);
    EXPECT_NEAR(out[2], std::sqrt(3.0), 1e-15);
    // Flags 0x1: only the warping term; 0x5: no normal stress at all.
    p = DWQB_STRESS_POINT{};
    p.c_N = 2.0;
    p.c_B = 3.0;
    f = DWQB_FORCES{};
    f.N = 1.0;
    f.B = 1.0;
    p.flags = 0x1;
    Calc_DWQB_Point_Stresses(&p, &f, out);
    EXPECT_EQ(out[0], 3.0);
    p.flags = 0x5;
    Calc_DWQB_Point_Stresses(&p, &f, out);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(Calc_DWQB_Point_Stresses(&p, nullptr, out), 0);
    EXPECT_EQ(Calc_DWQB_Point_Stresses(&p, &f, nullptr), 0);
}

TEST_F(DwqbCalc, BadModelsReportTheirStatus) {
    EXPECT_EQ(Calc_DWQB_Model(), DWQB_STATUS_EMPTY);
    DWQB_SECTION_VALUES v;
    EXPECT_EQ(Get_DWQB_Section_Values(&v), 0);
    Reset_DWQB_Model();
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 0, 5);
    Add_DWQB_Node(3, 0, 5);
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
    Add_DWQB_Line_Thickness(2, 2, 3, 1.0);
    EXPECT_EQ(Calc_DWQB_Model(), DWQB_STATUS_ZERO_LENGTH);
    Reset_DWQB_Model();
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 0, 5);
    Add_DWQB_Line_Thickness(1, 1, 2, 0.0);
    EXPECT_EQ(Calc_DWQB_Model(), DWQB_STATUS_THICKNESS);
    Reset_DWQB_Model();
    dwqb_test::Add_Two_Separate_Walls(0, 0, 0, 5, 1.0, 3, 0, 3, 5, 1.0);
    EXPECT_EQ(Calc_DWQB_Model(), DWQB_STATUS_NOT_CONNECTED);
    EXPECT_EQ(Is_DWQB_Model_Analysed(), 0);
    // A single wall: the principal moment across it is tiny, status 5 for later runs.
    Reset_DWQB_Model();
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 0, 0.001);
    Add_DWQB_Line_Thickness(1, 1, 2, 0.001);
    EXPECT_EQ(Calc_DWQB_Model(), 0);
    EXPECT_EQ(Calc_DWQB_Model(), DWQB_STATUS_PRINCIPAL);
    // The profile entry also invalidates the cached section key.
    Get_Querschnitt_Key()->section_code = 3;
    EXPECT_EQ(Calc_DWQB_Querschnitt(), DWQB_STATUS_PRINCIPAL);
    EXPECT_EQ(Get_Querschnitt_Key()->section_code, QUERSCHNITT_NO_SECTION);
}

TEST_F(DwqbCalc, EveryRunKeepsItsOwnResultsAndAFailedRunLeavesNone) {
    // A wall of 10 x 1: A = 10; then a wall of 4 x 0.5: A = 2. The second run's records hold
    // its own values, and a run that fails leaves no records of the run before it.
    dwqb_test::Add_Two_Walls(0, 0, 0, 10, 5, 10, 1.0);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    ASSERT_NE(Get_DWQB_Section_Record(), nullptr);
    EXPECT_NEAR(Get_DWQB_Section_Record()->A, 15.0, 1e-12);  // (10 + 5) * 1
    Reset_DWQB_Model();
    dwqb_test::Add_Two_Walls(0, 0, 0, 4, 2, 4, 0.5);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    EXPECT_NEAR(Get_DWQB_Section_Record()->A, 3.0, 1e-12);  // (4 + 2) * 0.5
    ASSERT_NE(Get_DWQB_Line_Analysis(Find_DWQB_Line(1)), nullptr);
    EXPECT_NEAR(Get_DWQB_Line_Analysis(Find_DWQB_Line(1))->it_open, 0.5 * 0.25 * 4.0 / 3.0, 1e-12);  // t³ L / 3
    Reset_DWQB_Model();
    dwqb_test::Add_Two_Separate_Walls(0, 0, 0, 5, 1.0, 3, 0, 3, 5, 1.0);
    EXPECT_EQ(Calc_DWQB_Model(), DWQB_STATUS_NOT_CONNECTED);
    EXPECT_EQ(Is_DWQB_Model_Analysed(), 0);
    EXPECT_EQ(Get_DWQB_Section_Record(), nullptr);
    EXPECT_EQ(Get_DWQB_Section_Work_Record(), nullptr);
    EXPECT_EQ(Get_DWQB_Shear_Centre_Record(), nullptr);
    EXPECT_EQ(Get_DWQB_Analysis_Sums(), nullptr);
    EXPECT_EQ(Get_DWQB_Line_Analysis(Find_DWQB_Line(1)), nullptr);
    EXPECT_EQ(Get_DWQB_Part_Section_Record(0), nullptr);
}

TEST_F(DwqbCalc, TwoCellBoxTakesBredtOfTheOuterLoop) {
    // Two equal cells b x h side by side, uniform t: by symmetry the middle web carries no
    // torsion flow, so I_T,closed = 4 (2 b h)² / ((4 b + 2 h) / t) = 8 b² h² t / (2 b + h).
    const double b = 10.0, h = 16.0, t = 0.5;
    dwqb_test::Add_Two_Cell_Box(b, h, t);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    Get_DWQB_Section_Values(&v);
    EXPECT_EQ(v.n_cells, 2);
    EXPECT_EQ(Get_Querschnitt_Tables()->cell_count, 2);
    EXPECT_NEAR(v.I_T_closed, 8 * b * b * h * h * t / (2 * b + h), 1e-8);
    EXPECT_NEAR(Get_DWQB_Line_Analysis(Find_DWQB_Line(7))->psi, 0.0, 1e-10);
    EXPECT_NEAR(v.y_M, 0.0, 1e-9);
    EXPECT_NEAR(v.z_M, h / 2, 1e-9);
    const Resultant rz = Flow_Resultant(1, 0.0, h / 2);
    EXPECT_NEAR(rz.Fz, 1.0, 1e-9);
    EXPECT_NEAR(rz.M, 0.0, 1e-9);
    const Resultant ry = Flow_Resultant(0, 0.0, h / 2);
    EXPECT_NEAR(ry.Fy, 1.0, 1e-9);
    EXPECT_NEAR(ry.M, 0.0, 1e-9);
    // Warping flows of a unit T_w: torque 1 about the shear centre, no force.
    const Resultant rw = Flow_Resultant(2, v.y_M, v.z_M);
    EXPECT_NEAR(rw.Fy, 0.0, 1e-9);
    EXPECT_NEAR(rw.Fz, 0.0, 1e-9);
    EXPECT_NEAR(rw.M, 1.0, 1e-9);
}

TEST_F(DwqbCalc, MomentFlagCountsTheWallsOwnMoments) {
    // With the moment flag the flanges add b t³ / 12 each to I_y (walls as rectangles).
    const I_Section s;
    s.Build();
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES thin;
    Get_DWQB_Section_Values(&thin);
    Set_DWQB_Moment_Flag(1);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    Set_DWQB_Moment_Flag(0);
    DWQB_SECTION_VALUES thick;
    Get_DWQB_Section_Values(&thick);
    EXPECT_NEAR(thick.I_y - thin.I_y, 2 * s.b * std::pow(s.tf, 3) / 12, 1e-8);
    EXPECT_NEAR(thick.I_z - thin.I_z, s.hm() * std::pow(s.tw, 3) / 12, 1e-8);
    // The principal box reaches the outer faces: W_1 = I_1 / (h / 2).
    EXPECT_NEAR(thick.eta_max, s.h / 2, 1e-12);
    EXPECT_NEAR(thick.W_1_plus, thick.I_1 / (s.h / 2), 1e-9);
}

TEST_F(DwqbCalc, GivenValuesReplaceTheComputedOnes) {
    const I_Section s;
    s.Build();
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    t->flags = QT_FLAG_VALUES_GIVEN | QT_FLAG_IT_GIVEN;
    t->values[QV_A] = 53.8;
    t->values[QV_Y_S] = 0.0;
    t->values[QV_Z_S] = 0.0;
    t->values[QV_ALPHA] = 0.0;
    t->values[QV_I_1] = 8356.0;
    t->values[QV_I_2] = 604.0;
    t->values[QV_I_T] = 20.1;
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    EXPECT_EQ(t->values[QV_A], 53.8);
    EXPECT_EQ(t->values[QV_I_Y], 8356.0);
    EXPECT_EQ(t->values[QV_I_Z], 604.0);
    EXPECT_EQ(t->values[QV_I_T], 20.1);
    EXPECT_EQ(Get_DWQB_Section_Values_Copy()->I_T, 20.1);
    t->flags = 0;
}

TEST_F(DwqbCalc, ExtremesOverTheSection) {
    const I_Section s;
    s.Build();
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    Get_DWQB_Section_Values(&v);
    double mn[5], mx[5];
    ASSERT_EQ(Calc_DWQB_Normal_Coefficient_Extremes(0, 0, 0, 0, 0, mn, mx), 1);
    // Outer fibre of the flanges: (hm/2 + tf/2) / I_y.
    EXPECT_NEAR(mx[1], (s.hm() / 2 + s.tf / 2) / v.I_y, 1e-12);
    EXPECT_NEAR(mn[1], -(s.hm() / 2 + s.tf / 2) / v.I_y, 1e-12);
    ASSERT_EQ(Calc_DWQB_Warping_Stress_Extremes(0, mn, mx), 1);
    // Largest warping stress per unit B at the flange tips: (b/2)(hm/2) / I_w.
    EXPECT_NEAR(std::max(std::fabs(mn[0]), std::fabs(mx[0])), (s.b / 2) * (s.hm() / 2) / v.I_w, 1e-12);
    EXPECT_EQ(Calc_DWQB_Shear_Flow_Extremes(0, 0, 0, nullptr, mx), 0);
}

TEST_F(DwqbCalc, ShearAndWarpingExtremesOfTheI) {
    const I_Section s;
    s.Build();
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    Get_DWQB_Section_Values(&v);
    const auto largest = [](const double* mn, const double* mx, int k) {
        return std::max(std::fabs(mn[k]), std::fabs(mx[k]));
    };
    double mn[5], mx[5];
    ASSERT_EQ(Calc_DWQB_Shear_Stress_Extremes(0, 0.0, 0, mn, mx), 1);
    // Unit V_z: largest at the web's neutral axis, tau = S_y / (I_y t_w) with
    // S_y = b t_f hm/2 + t_w (hm/2)² / 2 (Jourawski).
    const double hm = s.hm();
    const double S_y = s.b * s.tf * hm / 2 + s.tw * (hm / 2) * (hm / 2) / 2;
    EXPECT_NEAR(largest(mn, mx, 1), S_y / (v.I_y * s.tw), 1e-3 * S_y / (v.I_y * s.tw));
    // Unit V_y: carried by the two flanges, largest at their middle, tau = S_z / (I_z t_f) with
    // S_z = t_f (b/2)(b/4) and I_z = 2 t_f b³ / 12 (the web on the axis adds nothing):
    // 0.75 / (b t_f) = 0.75 / 16.05 = 0.04673 per kN.
    EXPECT_NEAR(largest(mn, mx, 0), 0.75 / (s.b * s.tf), 1e-3 * 0.75 / (s.b * s.tf));
    EXPECT_NEAR(largest(mn, mx, 2), 0.0, 1e-12);  // an open section has no cell flow
    EXPECT_NEAR(mx[4], 1.0 / s.tw, 1e-12);        // 1/t of the thinnest wall
    // Warping about the shear centre (the centroid of the doubly symmetric I): the ordinate is
    // largest at the flange tips, (b/2)(hm/2) = 7.5 * 14.465 = 108.49 cm².
    ASSERT_EQ(Calc_DWQB_Warping_Extremes(0, 0.0, 0.0, 0, mn, mx), 1);
    EXPECT_NEAR(largest(mn, mx, 0), (s.b / 2) * (hm / 2), 1e-9);
    EXPECT_NEAR(mx[0], -mn[0], 1e-9);  // antisymmetric
    EXPECT_EQ(Calc_DWQB_Warping_Extremes(0, 0.0, 0.0, 0, nullptr, mx), 0);
    EXPECT_EQ(Calc_DWQB_Shear_Stress_Extremes(0, 0.0, 0, mn, nullptr), 0);
}

TEST_F(DwqbCalc, LineSectionIntegralsOfAStraightWallAndAnArc) {
    // Straight wall t x L from (0, 0) to (L, 0): A = t L, ∫y dA = t L²/2, ∫y² dA = t L³/3.
    const double L = 8.0, t = 0.5;
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, L, 0);
    Add_DWQB_Node(3, 0, 4);
    Add_DWQB_Node(4, 4, 0);
    Add_DWQB_Line_Thickness(1, 1, 2, t);
    double A, Ay, Az, Ayy, Azz, Ayz;
    DWQB_LINE* l = Find_DWQB_Line(1);
    EXPECT_EQ(Line_Section_Integrals(l, &A, &Ay, 1.0, &Az, &Ayy, &Azz, &Ayz), l);
    EXPECT_NEAR(A, t * L, 1e-12);
    EXPECT_NEAR(Ay, t * L * L / 2, 1e-12);
    EXPECT_NEAR(Ayy, t * L * L * L / 3, 1e-10);
    EXPECT_NEAR(Az, 0.0, 1e-12);
    EXPECT_NEAR(Azz, 0.0, 1e-12);
    EXPECT_NEAR(Ayz, 0.0, 1e-12);
    Line_Section_Integrals(l, &A, &Ay, -1.0, &Az, &Ayy, &Azz, &Ayz);
    EXPECT_EQ(A, 0.0);
    EXPECT_EQ(Ayy, 0.0);
    Line_Section_Integrals(nullptr, &A, &Ay, 1.0, &Az, &Ayy, &Azz, &Ayz);
    EXPECT_EQ(A, 0.0);
    // A quarter circle of radius 4 about the origin from (0, 4) to (4, 0), sagitta
    // R (1 - cos 45°): A = t std::numbers::pi R / 2, ∫y dA = t R², ∫y² dA = t R³ std::numbers::pi / 4, ∫yz dA = t R³/2.
    const double R = 4.0;
    DWQB_LINE_PROPS p;
    p.t_start = p.t_end = t;
    p.sagitta = R * (1 - std::cos(std::numbers::pi / 4));
    Add_DWQB_Line(2, DWQB_LINE_WALL, 3, 4, &p);
    DWQB_LINE* arc = Find_DWQB_Line(2);
    Line_Section_Integrals(arc, &A, &Ay, 1.0, &Az, &Ayy, &Azz, &Ayz);
    EXPECT_NEAR(A, t * std::numbers::pi * R / 2, 1e-9);
    EXPECT_NEAR(Ay, t * R * R, 1e-9);
    EXPECT_NEAR(Az, t * R * R, 1e-9);
    EXPECT_NEAR(Ayy, t * R * R * R * std::numbers::pi / 4, 1e-8);
    EXPECT_NEAR(Ayz, t * R * R * R / 2, 1e-8);
}

}  // namespace
