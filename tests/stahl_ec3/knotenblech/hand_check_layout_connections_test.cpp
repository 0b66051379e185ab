// The connections of the report layout test checked by hand against EN 1993-1-8 and EN 1993-1-1,
// as a checking engineer checks a design program: every resistance the print list gives for
// bolt shear, bearing, slip, the eccentric group, the net section, block tearing and the welded
// angle, computed here from the connection's geometry.
//
// Common ground: national annex Germany (gamma_M0 = 1.0, gamma_M2 = gamma_M3 = 1.25), S235
// (f_y = 235, f_u = 360 N/mm²), bolts 10.9 (f_ub = 1000 N/mm²) with the thread in the shear
// plane: alpha_v = 0.5 and A = A_s (Table 3.4). A_s / d0: M12 84.3 / 13, M16 157 / 18, M20 245 /
// 22, M24 353 / 26 mm. The plate is 20 mm thick; the default flat bar is 100 x 10.
// Catalogue sections (EN 10056-1): L 100 x 10 A = 19.2 cm², centroid 28.2 mm from the heel;
// L 120 x 10 A = 23.2 cm². Values that rest on a catalogue area are compared to 0.5 %.
//
// The bearing resistance F_b,Rd = k1 alpha_b f_u d t / gamma_M2 with alpha_b = min(alpha_d,
// f_ub / f_u, 1), alpha_d = e1 / 3 d0 for an end bolt, p1 / 3 d0 - 1/4 for an inner one, k1 =
// min(2.8 e2 / d0 - 1.7, 1.4 p2 / d0 - 1.7, 2.5) (the p2 term only where a bolt line lies beside).
// The plate's bearing takes the smallest edge distance e and spacing p of each bolt for every
// direction, as its line says ("in allen Richtungen").
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <string>

#include "base/textbytes.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "tests/stahl_ec3/knotenblech/hand_check.h"
#include "tests/stahl_ec3/knotenblech/layout_connections.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

using namespace hand_check;

namespace {

// Relative tolerance of the values that rest on a catalogue section: 0.5 %.
double Rel(double value) { return 0.005 * std::fabs(value); }

// F_v,Rd = alpha_v f_ub A_s / gamma_M2 in kN (Table 3.4), 10.9 with the thread in the plane.
double F_v(double A_s) { return 0.5 * 1000 * A_s / 1.25e3; }

// alpha_d of an inner bolt, p1 / 3 d0 - 1/4.
double Inner(double p1, double d0) { return p1 / (3 * d0) - 0.25; }

// L 100 x 10: the catalogue area and the distance of the bolt line from the toe (the group's
// line 20 mm from the angle's axis towards the toe, the axis 100 - 28.2 = 71.8 mm from the toe).
constexpr double kA_L100 = 1920, kToe_L100 = 71.8 - 20;

// sigma_w of a fillet weld on both faces of the plate, a the throat, under the line forces f_l
// along it and f_m across it (N/mm, both faces together), EN 1993-1-8 4.5.3.2(6).
double Sigma_w(double f_l, double f_m, double a) {
    const double s = f_m / (2 * a * std::sqrt(2.0)), t = f_l / (2 * a);
    return std::sqrt(s * s + 3 * (s * s + t * t));
}

// The welds of an angle L 120 x 10 lapped on the plate (one angle on each face), in the
// member's axes u (along, the load point at 0 on the angle's axis) and v (across): the angle's
// end at u = -120, its toe 86.9 mm and its heel 33.1 mm from the axis (catalogue centroid 33.1
// mm from the heel), its side welds reaching to the plate's edge. The load (F_u, F_v) acts on
// the axis. The elastic method: each weld in six pieces; the moment of the load about the
// pieces' centroid M_c goes by the polar moment I_p = sum l_i r_i² of the pieces' middles; the
// line force f = F / L + M_c x r / I_p is checked at every piece's ends, each face's weld
// taking half (throat a): sigma_perp = tau_perp = f_m / (2 a sqrt 2), tau_par = f_l / (2 a),
// U = max(sigma_w / 360, sigma_perp / 259.2) (4.5.3.2(6), S235 beta_w = 0.8). Gives the largest
// U and the smallest f_l (N/mm, both faces) of the welds from toe end to toe tip, end, heel.
struct Weld_Result {
    double U = 0, min_f_l = 0;
};

Weld_Result Angle_Welds(double toe_v, double toe_u, double heel_v, double heel_u, double F_u, double F_v, double a) {
    const double ends[3][4] = {
        {-120, toe_v, toe_u, toe_v}, {-120, heel_v, -120, toe_v}, {-120, heel_v, heel_u, heel_v}};
    double L = 0, Su = 0, Sv = 0;
    for (const auto& w : ends) {
        const double l = std::hypot(w[2] - w[0], w[3] - w[1]);
        L += l;
        Su += l * (w[0] + w[2]) / 2;
        Sv += l * (w[1] + w[3]) / 2;
    }
    const double uc = Su / L, vc = Sv / L;
    double I_p = 0;
    for (const auto& w : ends)
        for (int i = 0; i < 6; ++i) {
            const double s = (i + 0.5) / 6, l = std::hypot(w[2] - w[0], w[3] - w[1]) / 6;
            I_p += l * (std::pow(w[0] + (w[2] - w[0]) * s - uc, 2) + std::pow(w[1] + (w[3] - w[1]) * s - vc, 2));
        }
    const double M_c = -uc * F_v + vc * F_u;
    Weld_Result r;
    for (const auto& w : ends) {
        const double l = std::hypot(w[2] - w[0], w[3] - w[1]), du = (w[2] - w[0]) / l, dv = (w[3] - w[1]) / l;
        for (int i = 0; i <= 6; ++i) {
            const double u = w[0] + (w[2] - w[0]) * i / 6, v = w[1] + (w[3] - w[1]) * i / 6;
            const double f_u = F_u / L - M_c * (v - vc) / I_p, f_v = F_v / L + M_c * (u - uc) / I_p;
            const double f_l = f_u * du + f_v * dv, f_m = -f_u * dv + f_v * du;
            const double sp = std::fabs(f_m) / (2 * a * std::sqrt(2.0)), tp = f_l / (2 * a);
            r.U = std::max({r.U, std::sqrt(sp * sp + 3 * (sp * sp + tp * tp)) / 360, sp / 259.2});
            r.min_f_l = std::min(r.min_f_l, f_l);
        }
    }
    return r;
}

const Case kCases[] = {
    // One angle L 100 x 10 on one leg, three M20 in a line, N = 120 kN, 40 kN per bolt; the
    // preload the report gives for information F_p,C* = 0.7 * 900 * 245 = 154.4 kN.
    // Geometry: p1 = 140 / 2 = 70, e1 = 100 - 70 = 30 mm to the angle's end, e2 = 51.8 mm to the
    // toe. Single shear: F_v,Rd = 0.5 * 1000 * 245 / 1.25 = 98.00 kN, U_v = 40 / 98 = 0.408 (no
    // limit of 3.6.1(10): three bolts in the line of the force).
    // Angle (t = 10): bolt 1 alpha_b = 30 / 66 = 0.455, k1 = min(2.8 * 51.8 / 22 - 1.7, 2.5) =
    // 2.5: F_b,Rd = 65.45 kN, U_b = 0.611; bolts 2, 3 alpha_b = 70 / 66 - 1/4 = 0.811: 116.73 kN.
    // Plate (t = 20, e >= 60, p = 70): alpha_b = 0.811, k1 = 2.5: 233.45 kN.
    // Net section (3.10.3(2)): p1 = 70 = 3.18 d0, beta_3 = 0.5 + 0.2 (70 - 55) / 55 = 0.5545;
    // A_net = 1920 - 22 * 10 = 1700 mm²; N_u,Rd = 0.5545 * 1700 * 360 / 1.25 = 271.5 kN.
    // Block tearing (3.10.2(3), eccentric): A_nt = 10 (51.8 - 11) = 408 mm², A_nv = 10 (30 + 140
    // - 2.5 * 22) = 1150 mm²: V_eff,2,Rd = 0.5 * 360 * 408 / 1.25 + 235 * 1150 / sqrt 3 = 214.78 kN.
    {"single_angle_one_leg_three_M20",
     layout_connections::Single_Angle_One_Leg_Three_M20,
     {{"Regelvorspannkraft Fp,C*", 0, 0.7 * 900 * 245 * 1e-3, 0.06},
      {"Abschertragfähigkeit je Scherfuge", 0, F_v(245), kKN},
      {"Ausnutzung Uv,1", 0, 40 / F_v(245), kU},
      {"Lochleibungstragfähigkeit", 0, F_b(2.5, Inner(70, 22), 360, 20, 20), kKN},
      {"Lochleibungstragfähigkeit", 1, F_b(2.5, 30 / 66.0, 360, 20, 10), kKN},
      {"Lochleibungstragfähigkeit", 3, F_b(2.5, Inner(70, 22), 360, 20, 10), kKN},
      {"Lochleibungstragfähigkeit", 5, F_b(2.5, Inner(70, 22), 360, 20, 10), kKN},
      {"Ausnutzung x Ubx,1", 1, 40 / F_b(2.5, 30 / 66.0, 360, 20, 10), kU},
      {"Abstände in x: e1", 0, 30, 0.05},
      {"Winkel-Profil mit 1 Schraubenreihe", 0, 0.5 + 0.2 * 15 / 55, 0.0006},
      {"Tragfähigkeit Nu,Rd", 0, (0.5 + 0.2 * 15 / 55) * (kA_L100 - 220) * 360 / 1.25e3, Rel(0.5545 * 1700 * 0.288)},
      {"Zug: Ant", 0, 10 * (kToe_L100 - 11) * 0.01, 0.006},
      {"Schub: Anv", 0, 10 * (30 + 140 - 2.5 * 22) * 0.01, 0.006},
      {"Schubwiderstand Veff,Rd", 0, (0.5 * 360 * 10 * (kToe_L100 - 11) / 1.25 + 235 * 1150 / kSqrt3) * 1e-3,
       Rel(214.78)}},
     true},
    // Six M20 10.9 slip-resistant (category C) in two lines 80 apart of three at p = 70, a flat
    // bar 160 x 12 either side; the load F_y = 250 kN acts across the member: 41.67 kN per bolt.
    // Slip (3.9.1): F_p,C = 0.7 * 1000 * 245 = 171.5 kN, k_s = 1, n = 2, mu = 0.5 (class A):
    // F_s,Rd = 1 * 2 * 0.5 * 171.5 / 1.25 = 137.20 kN, U_s = 41.67 / 137.2 = 0.304.
    // Bars across (the lines' 40 mm from the bars' edges is e1; the end distance along is e2 =
    // 40, 110, 180; p2 = 70 the spacing along): alpha_b = 40 / 66 = 0.606, k1 = min(2.8 * 40 / 22
    // - 1.7 = 3.39, 1.4 * 70 / 22 - 1.7 = 2.75, 2.5) = 2.5: F_b,Rd = 2.5 * 0.606 * 360 * 20 * 12
    // / 1.25 = 104.73 kN, U = 41.67 / (2 * 104.73) = 0.199. The bolts of the line behind
    // (p1 = 80 to the line ahead) get the same e1: the check is the envelope of both senses.
    // Plate (e >= 70, p = 70): 233.45 kN, U = 0.178.
    // Bars in shear, V = 125 kN each: tau = 1.5 * 125000 / (160 * 12) = 97.66 N/mm², sigma_v =
    // sqrt 3 tau = 169.15 N/mm², U = 0.720. The edge weld L1 (a = 4, 320 mm, both faces) takes
    // 250 kN and 250 * 0.26 = 65 kNm: 6 M / L² = 3809 N/mm at its ends (beam theory), and it
    // fails. With the line forces the finite elements give at its end, f_l = 761.7 and f_m =
    // 3724.8 N/mm, the directional method (4.5.3.2): sigma_perp = tau_perp = 3724.8 / (2 * 4
    // sqrt 2) = 329.2, tau_par = 761.7 / 8 = 95.2 N/mm²: sigma_w = (329.2² + 3 (329.2² +
    // 95.2²))^1/2 = 678.8 N/mm² against f_u / (beta_w gamma_M2) = 360 / (0.8 * 1.25) = 360: U =
    // 1.886.
    {"slip_resistant_six_M20_10_9",
     layout_connections::Slip_Resistant_Six_M20_10_9,
     {{"Vorspannkraft Fp,C", 0, 0.7 * 1000 * 245 * 1e-3, 0.06},
      {"Gleitwiderstand im GZT", 0, 2 * 0.5 * 171.5 / 1.25, kKN},
      {"Ausnutzung Us,1", 0, 250 / 6.0 / 137.2, kU},
      {"Lochleibungstragfähigkeit", 0, F_b(2.5, Inner(70, 22), 360, 20, 20), kKN},
      {"Lochleibungstragfähigkeit", 1, F_b(2.5, 40 / 66.0, 360, 20, 12), kKN},
      {"Ausnutzung y Uby,1", 1, 250 / 6.0 / (2 * F_b(2.5, 40 / 66.0, 360, 20, 12)), kU},
      {"Abstände in y: e1", 0, 40, 0.05},
      {"max τ", 0, 1.5 * 125000 / 1920, kKN},
      {"max σv", 0, kSqrt3 * 1.5 * 125000 / 1920, kKN},
      {"Ausnutzung der Schweißnähte", 0, Sigma_w(761.7, 3724.8, 4) / 360, 2 * kU}},
     false},
    // Two angles L 120 x 10, each on both faces of the plate, welded: L2 takes F = (-40, 70) kN
    // in the member's axes. Its weld pieces together carry the load: along the member 40.0 kN,
    // across 70.0 kN (the printed piece forces sum so). The angle in tension, N = 40 / 2 = 20 kN
    // each; 4.13(2): an equal angle's effective area is its gross area, A_eff = 2320 mm²: N_Rd =
    // 2320 * 235 = 545.2 kN, U = 0.037.
    // The welds of L2 (a = 5, at 120 degrees): the plate's edge y = 300 lies 100 mm above the
    // load point (180, 200); a weld line v from the axis meets it at u = (100 + v / 2) / sin 60:
    // the toe (v = -86.9) at 65.3, the heel (v = 33.1) at 134.6 mm: 185.3 + 120 + 254.6 = 559.9
    // mm. The pieces' centroid lies at (-31.46, -19.48): M_c = 2.98 kNm, I_p = 4.871e6 mm³. The
    // heel weld's tip governs: f_l = -103.6, f_m = 226.6 N/mm: sigma_w = 36.7 N/mm², U = 0.102.
    {"two_welded_angles_60_and_120_degrees",
     layout_connections::Two_Welded_Angles_60_And_120_Degrees,
     {{"wirksamer Querschnitt Aeff", 0, 2320, Rel(2320)},
      {"Tragfähigkeit NRd", 0, 2320 * 235e-3, Rel(545.2)},
      {"Ueff", 0, 20 / 545.2, kU},
      {"Ausnutzung der Schweißnähte", 1,
       Angle_Welds(-86.9, 56.55 / 0.866025, 33.1, 116.55 / 0.866025, -40e3, 70e3, 5).U, kU},
      {"min fl", 1, Angle_Welds(-86.9, 56.55 / 0.866025, 33.1, 116.55 / 0.866025, -40e3, 70e3, 5).min_f_l, Rel(103.6)}},
     true},
    // The example (2 x 2 M12 at 60 x 50, flat bars 100 x 10 either side) with 300 kN: 75 kN per
    // bolt. Double shear: F_v,Rd = 0.5 * 1000 * 84.3 / 1.25 = 33.72 kN, 2 F_v,Rd = 67.44 kN,
    // U_v = 1.112: the bolts fail. Bars: e1 = 70 - 30 = 40, p1 = 60, e2 = 25, p2 = 50: alpha_b =
    // min(40 / 39, 60 / 39 - 1/4, 1) = 1, k1 = min(3.68, 3.68, 2.5): 2.5 * 360 * 12 * 10 / 1.25 =
    // 86.40 kN; plate (t = 20): 172.80 kN. Net section: A_net = 1000 - 2 * 13 * 10 = 740 mm², N_u,Rd
    // = 0.9 * 740 * 360 / 1.25 = 191.81 kN for 150 kN per bar.
    {"failing_connection",
     layout_connections::Failing_Connection,
     {{"Abschertragfähigkeit je Scherfuge", 0, F_v(84.3), kKN},
      {"Abschertragfähigkeit je Schraube", 0, 2 * F_v(84.3), kKN},
      {"Ausnutzung Uv,1", 0, 75 / (2 * F_v(84.3)), kU},
      {"Lochleibungstragfähigkeit", 0, F_b(2.5, 1.0, 360, 12, 20), kKN},
      {"Lochleibungstragfähigkeit", 1, F_b(2.5, 1.0, 360, 12, 10), kKN},
      {"Nettoquerschnitt mit 2 Schrauben Anet", 0, 740, 0.05},
      {"Tragfähigkeit Nu,Rd", 0, 0.9 * 740 * 360 / 1.25e3, kKN}},
     false},
    // Six M16 in two staggered lines 50 apart (v = -+25), p1 = 60 in each line, the lines
    // shifted 30 against each other: the bolts at u = -75, -15, 45 and -45, 15, 75, the bars'
    // end at u = -110: e1 = 35 and 65 mm. N = 90 kN, 15 kN per bolt, 45 kN per bar.
    // Double shear: F_v,Rd = 0.5 * 1000 * 157 / 1.25 = 62.80 kN, U_v = 15 / 125.6 = 0.119.
    // Bars: p2 = 50 (the lines, Fig. 3.1), e2 = 25: k1 = min(2.8 * 25 / 18 - 1.7, 1.4 * 50 / 18 -
    // 1.7, 2.5) = 2.189; bolt 1 alpha_b = 35 / 54 = 0.648: F_b,Rd = 65.37 kN; bolts 2, 3 (bolt
    // ahead in the line at 60): alpha_b = 60 / 54 - 1/4 = 0.861: 86.86 kN.
    // Plate, bolt 1 at (125, 215): nearest edge the corner (200, 250), e = (75² + 35²)^1/2 = 82.8
    // mm; p = (30² + 50²)^1/2 = 58.3 to the staggered neighbour, p2 = 50: alpha_b = 58.3 / 54 -
    // 1/4 = 0.830: 167.40 kN; bolt 6 at (75, 365), 35 mm below the top: alpha_b = 0.648, 130.75 kN.
    // Net section of a bar (EN 1993-1-1 6.2.2.2(4)): the zigzag through two holes deducts 2 * 18
    // - 30² / (4 * 50) = 31.5 mm (a straight line one hole, 18): A_net = 1000 - 315 = 685 mm²,
    // N_u,Rd = 0.9 * 685 * 360 / 1.25 = 177.55 kN.
    // Block tearing (centric): A_nt = 10 (50 - 18) = 320 mm²; A_nv = 10 ((35 + 120 - 2.5 * 18) +
    // (65 + 120 - 2.5 * 18)) = 2500 mm²: V_eff,1,Rd = 360 * 320 / 1.25 + 235 * 2500 / sqrt 3 =
    // 431.35 kN (the tension face between the staggered last holes is inclined and longer: the
    // straight 32 mm lie on the safe side).
    {"staggered_field_on_a_polygon_plate",
     layout_connections::Staggered_Field_On_A_Polygon_Plate,
     {{"Abschertragfähigkeit je Scherfuge", 0, F_v(157), kKN},
      {"Ausnutzung Uv,1", 0, 15 / (2 * F_v(157)), kU},
      {"Lochleibung Knotenblech (Abstände min e", 0, std::hypot(75, 35), 0.05},
      {"Lochleibung Knotenblech (Abstände min e", 5, 35, 0.05},
      {"Lochleibungstragfähigkeit", 0, F_b(1.4 * 50 / 18 - 1.7, Inner(std::hypot(30, 50), 18), 360, 16, 20), kKN},
      {"Lochleibungstragfähigkeit", 1, F_b(1.4 * 50 / 18 - 1.7, 35 / 54.0, 360, 16, 10), kKN},
      {"Lochleibungstragfähigkeit", 3, F_b(1.4 * 50 / 18 - 1.7, Inner(60, 18), 360, 16, 10), kKN},
      {"Lochleibungstragfähigkeit", 10, F_b(1.4 * 50 / 18 - 1.7, 35 / 54.0, 360, 16, 20), kKN},
      {"Anschlussprofil, beidseitig (Abstände e", 3, 65, 0.05},
      {"(einschl. Versatz) Anet", 0, 1000 - 10 * (2 * 18 - 900 / 200.0), 0.05},
      {"Tragfähigkeit Nu,Rd", 0, 0.9 * 685 * 360 / 1.25e3, kKN},
      {"Schubwiderstand Veff,Rd", 0, (360 * 320 / 1.25 + 235 * 2500 / kSqrt3) * 1e-3, kKN}},
     true},
    // Three M24 in a line at p1 = 75 along an angle pair L 100 x 10 at 60 degrees, e1 = 120 - 75 =
    // 45 mm, e2 = 51.8 mm to the toe; three load cases.
    // Double shear: F_v,Rd = 0.5 * 1000 * 353 / 1.25 = 141.20 kN.
    // Angles (t = 10): bolt 1 alpha_b = 45 / 78 = 0.577, k1 = 2.5: 99.69 kN; bolts 2, 3 alpha_b =
    // 75 / 78 - 1/4 = 0.712: 122.95 kN. Lk 3 across (e1 = 51.8 to the toe, e2 = 45 to the end, p2
    // = 75 along): alpha_b = 51.8 / 78 = 0.664, k1 = min(2.8 * 45 / 26 - 1.7, 1.4 * 75 / 26 - 1.7,
    // 2.5) = 2.338: 107.3 kN.
    // Lk 3, F_x = 60 kN and M_z = 1 kNm on the line (polar moment 2 * 75² = 11250 mm²): the end
    // bolts take 1e6 * 75 / 11250 = 6.67 kN across and 20 kN along: F = 21.08 kN.
    // Net section of each angle (0.9 A_net, N = 75 kN): A_net = 1920 - 26 * 10 = 1660 mm²,
    // N_u,Rd = 0.9 * 1660 * 360 / 1.25 = 430.3 kN.
    // Block tearing (eccentric): A_nt = 10 (51.8 - 13) = 388 mm², A_nv = 10 (45 + 150 - 2.5 * 26)
    // = 1300 mm²: V_eff,2,Rd = 0.5 * 360 * 388 / 1.25 + 235 * 1300 / sqrt 3 = 232.25 kN.
    {"angle_member_M24_three_rows",
     layout_connections::Angle_Member_M24_Three_Rows,
     {{"Abschertragfähigkeit je Scherfuge", 0, F_v(353), kKN},
      {"Lochleibungstragfähigkeit", 1, F_b(2.5, 45 / 78.0, 360, 24, 10), kKN},
      {"Lochleibungstragfähigkeit", 3, F_b(2.5, Inner(75, 26), 360, 24, 10), kKN},
      {"Abstände in x: e1", 0, 45, 0.05},
      {"kN F1", 2, std::hypot(20, 1e3 * 75 / 11250), kKN},
      {"Nettoquerschnitt mit 1 Schraube Anet", 0, kA_L100 - 260, Rel(1660)},
      {"Tragfähigkeit Nu,Rd", 0, 0.9 * (kA_L100 - 260) * 360 / 1.25e3, Rel(430.3)},
      {"Schubwiderstand Veff,Rd", 0, (0.5 * 360 * 10 * (kToe_L100 - 13) / 1.25 + 235 * 1300 / kSqrt3) * 1e-3,
       Rel(232.25)}},
     true},
};

class HandCheckLayoutConnections : public HandCheck, public testing::WithParamInterface<std::size_t> {};

const Case& Named(const char* name) {
    for (const Case& c : kCases)
        if (std::string(c.name) == name) return c;
    return kCases[0];
}

// The findings: what the program prints differs from the hand value. Each test holds the hand
// value; while the print still gives the value the difference comes from, it is skipped with
// the finding, so that it passes once the check is mended.
class HandCheckSafeSide : public HandCheck {
protected:
    std::string Text_Of(const Case& c) {
        Model_Ptr m = model_test::New_Example_Model();
        m->print_settings.result_detail = 2;
        c.change(m.get());
        return Plain(Batch_Report(m.get(), c.name));
    }
    static double Value(const std::string& text, const char* anchor, int index) {
        return Printed(text, textbytes::Utf8_To_Cp(anchor), index);
    }
};

}  // namespace

TEST_P(HandCheckLayoutConnections, PrintedValuesEqualTheHandValues) {
    SKIP_WITHOUT_STAGE();
    Run_Cases(&kCases[GetParam()], 1);
}

INSTANTIATE_TEST_SUITE_P(Connection, HandCheckLayoutConnections, testing::Range<std::size_t>(0, std::size(kCases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return kCases[info.param].name; });

// Two places where the bearing check is deliberately on the safe side of Table 3.4 and says so
// in its lines: the plate takes the smallest edge distance and the smallest spacing in all
// directions ("kleinster Rand- bzw. Lochabstand in allen Richtungen"), and the bars take for
// each bolt the worse of the two senses of the force. Each test holds the printed value to that
// rule and checks it by hand against EN's own value, which it must not exceed.
//
// The plate's bearing of a single line of bolts along the force: EN has no p2 there and k1 =
// min(2.8 e2 / d0 - 1.7, 2.5). The M24 line at 60 degrees (p = 75, d0 = 26, t = 20), with the
// plate's own e and p: bolt 1 (e = 112.5 mm) k1 = min(2.8 * 112.5 / 26 - 1.7, 2.5) = 2.5,
// alpha_b = 75 / 78 - 1/4 = 0.712: F_b,Rd = 245.9 kN; bolt 3 at y = 250 + 75 sin 60 = 314.95
// (e = 45.05 to the top) k1 = 2.5, alpha_b = 45.05 / 78: 199.6 kN. The smallest spacing in all
// directions is the spacing along the line, so the check takes it as p2 as well: k1 = 1.4 * 75 /
// 26 - 1.7 = 2.338, 230.02 and 186.70 kN.
TEST_F(HandCheckSafeSide, PlateBearingOfASingleLineTakesTheSmallestSpacingInAllDirections) {
    SKIP_WITHOUT_STAGE();
    const std::string text = Text_Of(Named("angle_member_M24_three_rows"));
    const double first = Value(text, "Lochleibungstragfähigkeit", 0),
                 last = Value(text, "Lochleibungstragfähigkeit", 4);
    const double k1 = 1.4 * 75 / 26 - 1.7, e_top = 360 - 250 - 75 * std::sin(std::numbers::pi / 3);
    EXPECT_NEAR(first, F_b(k1, Inner(75, 26), 360, 24, 20), kKN);
    EXPECT_NEAR(last, F_b(k1, e_top / 78, 360, 24, 20), kKN);
    EXPECT_LE(first, F_b(2.5, Inner(75, 26), 360, 24, 20) + kKN);
    EXPECT_LE(last, F_b(2.5, e_top / 78, 360, 24, 20) + kKN);
    EXPECT_NE(text.find(textbytes::Utf8_To_Cp("kleinster Rand- bzw. Lochabstand in allen Richtungen")),
              std::string::npos)
        << "the line says which distances the plate's bearing took";
}

// The bearing of the bars for either sense of the force. In tension the bars bear towards their
// end: bolt 4 of the staggered field (u = -45 in the second line, e1 = 65 mm) has no bolt of its
// line between it and the end, an end bolt, alpha_d = 65 / 54 = 1.20, alpha_b = min(1.20, 1000 /
// 360, 1) = 1, k1 = 2.189: F_b,Rd = 2.189 * 360 * 16 * 10 / 1.25 = 100.87 kN. The check takes
// the worse of both senses (the spacing p1 = 60 to the bolt behind it, as in compression):
// alpha_b = 60 / 54 - 1/4 = 0.861, 86.86 kN.
TEST_F(HandCheckSafeSide, BearingOfTheBarsTakesTheWorseSenseOfTheForce) {
    SKIP_WITHOUT_STAGE();
    const std::string text = Text_Of(Named("staggered_field_on_a_polygon_plate"));
    const double k1 = 1.4 * 50 / 18 - 1.7, printed = Value(text, "Lochleibungstragfähigkeit", 7);
    EXPECT_NEAR(printed, F_b(k1, Inner(60, 18), 360, 16, 10), kKN);
    EXPECT_LE(printed, F_b(k1, 1.0, 360, 16, 10) + kKN);
}
