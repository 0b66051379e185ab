// Bolts that lie beside the member or the plate, or so near an edge that their hole cuts it,
// carry nothing there: the connection with such a bolt is not proved, and the print list names
// the bolt and the edge. Bolts at sound distances keep their bearing resistance (hand values
// below, EN 1993-1-8 Table 3.4).
//
// Common ground: a 300 x 400 x 12 plate (S235, f_u = 360 N/mm²), M16 8.8 (d0 = 18 mm, d0/2 =
// 9 mm, shank in the shear plane), member axis at 90 degrees through the load point (150, 300),
// a flat bar 100 x 10 on one face (its edges 50 mm either side of the axis) ending delta_l =
// 70 mm before the load point, F_x = 60 kN along the member. Table 3.3 minimum e1 = e2 = 1.2 d0
// = 21.6 mm, p1 = 2.2 d0 = 39.6 mm, p2 = 2.4 d0 = 43.2 mm.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenlasten.h"
#include "tests/stahl_ec3/knotenblech/hand_check.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

using namespace hand_check;

namespace {

class BoltEdges : public HandCheck {};

// rows_x bolts along the member over l_x, rows_y lines across it over b_y.
void Flat_Bar(KNOTENBLECH_MODEL* m, int rows_x, int rows_y, double l_x, double b_y) {
    Bolted(m, {300, 400, 12, 5, 5, 0,  150, 300, 90, rows_x, rows_y, l_x, b_y, PROFILE_FLACHSTAHL,
               100, 10,  0,  0, 0, 70, 0,   60,  0,  0});
}

// The group as free bolts at (x, y) on the plate (absolute), the load point staying where it is.
void Free(KNOTENBLECH_MODEL* m, const std::vector<std::pair<double, double>>& xy) {
    BOLT_GROUP& g = m->bolt_groups[0];
    g.arrangement = BOLTS_FREE;
    g.relative_to_load_point = 0;
    g.centre_load_point = 0;
    g.bolt_count = static_cast<int>(xy.size());
    for (int k = 0; k < g.bolt_count; ++k) g.bolts[k] = NUMBERED_POINT{k + 1, xy[k].first, xy[k].second};
}

// Four bolts in the bar (x = 130 and 170, 20 mm either side of the axis; y = 270 and 330) and a
// third line at x = 230, 80 mm from the axis: 30 mm beyond the bar's edge.
void Beside_The_Bar(KNOTENBLECH_MODEL* m) {
    Flat_Bar(m, 2, 1, 60, 0);
    Free(m, {{130, 270}, {170, 270}, {130, 330}, {170, 330}, {230, 270}, {230, 330}});
}

void Unchecked(KNOTENBLECH_MODEL* m) { m->bolt_spacing_check = 0; }

// Without the finite-element analysis of the plate: its mesh cannot take a bolt load at a hole
// that reaches an edge, and this is about the bolt checks alone.
void Without_FE(KNOTENBLECH_MODEL* m) { m->fe_analysis = 0; }

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// Each connection below has one bolt, or a line of bolts, at or beyond an edge. With the spacing
// check on, the data check already refuses it; with the spacing check off ("die Abstände werden
// nicht überprüft") the bearing check must: such a bolt has no bearing resistance, the line says
// which bolt and which edge, and the connection is not proved. Before, k1 and alpha_b took a
// distance of 0 or less as "no edge" and gave that bolt the full k1 = 2.5, alpha_b = 1.
TEST_F(BoltEdges, ABoltBesideAnEdgeOrWhoseHoleCutsItIsNotProved) {
    SKIP_WITHOUT_STAGE();
    const Case cases[] = {
        // Bolts 5 and 6: 80 mm from the axis, e = 50 - 80 = -30 mm to the bar's edge.
        {"free_bolts_beside_the_bar",
         [](KNOTENBLECH_MODEL* m) {
             Beside_The_Bar(m);
             Unchecked(m);
         },
         {{"Schraube 5 liegt außerhalb des Anschlussprofils: e = -30.0 mm zum Profilrand", 0, NaN, 0},
          {"Schraube 6 liegt außerhalb des Anschlussprofils: e = -30.0 mm zum Profilrand", 0, NaN, 0},
          {"keine Lochleibungstragfähigkeit", 0, NaN, 0}},
         false},
        // Twenty free bolts in five rows of four (x = 90 .. 210 at 40 mm, y = 250 .. 370 at
        // 30 mm) under the 100 mm bar: the outer columns lie 60 mm from the axis, e = -10 mm
        // (bolts 1 and 20 among them).
        {"twenty_free_bolts_wider_than_the_bar",
         [](KNOTENBLECH_MODEL* m) {
             Flat_Bar(m, 2, 1, 60, 0);
             std::vector<std::pair<double, double>> xy;
             for (int row = 0; row < 5; ++row)
                 for (int col = 0; col < 4; ++col) xy.emplace_back(90.0 + 40 * col, 250.0 + 30 * row);
             Free(m, xy);
             Unchecked(m);
         },
         {{"Die Gruppe besteht aus 20 Schrauben", 0, NaN, 0},
          {"Schraube 1 liegt außerhalb des Anschlussprofils: e = -10.0 mm zum Profilrand", 0, NaN, 0},
          {"Schraube 20 liegt außerhalb des Anschlussprofils: e = -10.0 mm zum Profilrand", 0, NaN, 0}},
         false},
        // The same with the spacing check on: the data check names the member's distances.
        {"free_bolts_beside_the_bar_checked",
         Beside_The_Bar,
         {{"Fehler beim Datencheck (Rand- und Lochabstände am Anschlussprofil)", 0, NaN, 0},
          {"Schraubengruppe M1: Rand- oder Lochabstände am Anschlussprofil zu gering", 0, NaN, 0}},
         false},
        // Three lines across over 120 mm: the outer lines 60 mm from the axis, e = -10 mm
        // (bolts 1, 2 on one side, 5, 6 on the other).
        {"rows_past_the_bars_width",
         [](KNOTENBLECH_MODEL* m) {
             Flat_Bar(m, 2, 3, 60, 120);
             Unchecked(m);
         },
         {{"Schraube 1 liegt außerhalb des Anschlussprofils: e = -10.0 mm zum Profilrand", 0, NaN, 0},
          {"Schraube 6 liegt außerhalb des Anschlussprofils: e = -10.0 mm zum Profilrand", 0, NaN, 0}},
         false},
        // Three bolts along over 180 mm: the first 90 mm before the load point, 20 mm before the
        // bar's end (delta_l = 70): e = -20 mm (bolts 1 and 4).
        {"rows_past_the_bars_end",
         [](KNOTENBLECH_MODEL* m) {
             Flat_Bar(m, 3, 2, 180, 50);
             m->plate.l = 450;  // the last bolts 60 mm from the plate's end
             Unchecked(m);
             Without_FE(m);
         },
         {{"Schraube 1 liegt außerhalb des Anschlussprofils: e = -20.0 mm zum Profilende", 0, NaN, 0},
          {"Schraube 4 liegt außerhalb des Anschlussprofils: e = -20.0 mm zum Profilende", 0, NaN, 0}},
         false},
        // Two bolts along over 124 mm: the first 62 mm before the load point, e = 70 - 62 = 8 mm
        // < d0/2 from the bar's end: the hole cuts it. (alpha_b = 8/54 would still give 15 kN
        // for the 7.5 kN of each bolt under 30 kN.)
        {"hole_cuts_the_bars_end",
         [](KNOTENBLECH_MODEL* m) {
             Flat_Bar(m, 2, 2, 124, 50);
             Load(m, LOAD_POINT_BOLT_GROUP, 30, 0, 0);
             Unchecked(m);
         },
         {{"Schraube 1: Loch schneidet den Rand des Anschlussprofils, e = 8.0 mm zum Profilende", 0, NaN, 0},
          {"Schraube 3: Loch schneidet den Rand des Anschlussprofils, e = 8.0 mm zum Profilende", 0, NaN, 0}},
         false},
        // Two lines 84 mm apart: 42 mm from the axis, e = 8 mm < d0/2 from the bar's edge
        // (here k1 = 2.8 * 8/18 - 1.7 < 0 alone would leave no resistance).
        {"hole_cuts_the_bars_edge",
         [](KNOTENBLECH_MODEL* m) {
             Flat_Bar(m, 2, 2, 60, 84);
             Unchecked(m);
         },
         {{"Schraube 1: Loch schneidet den Rand des Anschlussprofils, e = 8.0 mm zum Profilrand", 0, NaN, 0}},
         false},
        // A plate only 180 mm wide and bolt 3 at x = 172: 8 mm from its edge (30 kN, which the
        // two other bolts would carry).
        {"hole_cuts_the_plates_edge",
         [](KNOTENBLECH_MODEL* m) {
             Flat_Bar(m, 2, 1, 60, 0);
             Load(m, LOAD_POINT_BOLT_GROUP, 30, 0, 0);
             m->plate.b = 180;
             Free(m, {{150, 270}, {150, 330}, {172, 300}});
             Unchecked(m);
             Without_FE(m);
         },
         {{"Schraube 3: Loch schneidet den Rand des Knotenblechs, e = 8.0 mm zum Blechrand", 0, NaN, 0}},
         false},
        // The same with the spacing check on: the data check names the plate's distances.
        {"hole_cuts_the_plates_edge_checked",
         [](KNOTENBLECH_MODEL* m) {
             Flat_Bar(m, 2, 1, 60, 0);
             m->plate.b = 180;
             Free(m, {{150, 270}, {150, 330}, {172, 300}});
         },
         {{"Schraubengruppe M1: Rand- oder Lochabstände auf dem Knotenblech zu gering", 0, NaN, 0}},
         false},
        // Table 3.3 minimum: two lines 70 mm apart, e2 = 50 - 35 = 15 mm < 1.2 d0 = 21.6 mm.
        {"below_the_minimum_edge_distance_checked",
         [](KNOTENBLECH_MODEL* m) { Flat_Bar(m, 2, 2, 60, 70); },
         {{"Schraubengruppe M1: Rand- oder Lochabstände am Anschlussprofil zu gering", 0, NaN, 0}},
         false},
    };
    Run_Cases(cases, std::size(cases));
}

// Bolts at distances that leave material in front of every hole keep their resistances: the
// detailed print list's values against the hand values.
TEST_F(BoltEdges, BoltsClearOfTheEdgesKeepTheirHandValues) {
    SKIP_WITHOUT_STAGE();
    // 2 x 2 bolts, p1 = 60 along, p2 = 50 across: 15 kN along the member per bolt.
    // Shear (shank): F_v,Rd = 0.6 * 800 * pi 16²/4 / 1.25 = 77.21 kN, U_v = 15 / 77.21.
    const double Fv = 0.6 * 800 * 64 * std::numbers::pi / 1.25e3;
    // Bolt 1 lies at (175, 270): u = -30 along (e1 = 70 - 30 = 40 mm to the bar's end), 25 mm
    // from the axis (e2 = 50 - 25 = 25 mm to the bar's edge).
    // Bar t = 10: alpha_b = min(40/54, 60/54 - 1/4, 800/360, 1) = 0.741,
    // k1 = min(2.8 * 25/18 - 1.7, 1.4 * 50/18 - 1.7, 2.5) = 2.189.
    const double k1_bar = 2.8 * 25 / 18.0 - 1.7, a_bar = 40 / 54.0;
    // Plate t = 12: e = 125 mm (to x = 300), p = 50 mm, both taken in both directions:
    // alpha_b = min(125/54, 50/54 - 1/4, 1) = 0.676, k1 = min(2.8 * 125/18 - 1.7, 1.4 * 50/18 - 1.7, 2.5) = 2.189.
    const double k1_pl = 1.4 * 50 / 18.0 - 1.7, a_pl = 50 / 54.0 - 0.25;
    // The same bar with its lines 70 mm apart and the spacing check off: e2 = 15 mm is below
    // Table 3.3's 1.2 d0 = 21.6 mm, which the engineer chose not to check, but still beyond
    // d0/2: k1 = min(2.8 * 15/18 - 1.7, 1.4 * 70/18 - 1.7, 2.5) = 0.633.
    const double k1_near = 2.8 * 15 / 18.0 - 1.7;
    const Case cases[] = {
        {"clear_of_every_edge",
         [](KNOTENBLECH_MODEL* m) { Flat_Bar(m, 2, 2, 60, 50); },
         {{"Ausnutzung Uv,1", 0, 15 / Fv, kU},
          {"Lochleibungstragfähigkeit", 0, F_b(k1_pl, a_pl, 360, 16, 12), kKN},
          {"Lochleibungstragfähigkeit", 1, F_b(k1_bar, a_bar, 360, 16, 10), kKN},
          {"Ubx,1", 1, 15 / F_b(k1_bar, a_bar, 360, 16, 10), kU}},
         true},
        {"nearer_than_the_minimum_unchecked",
         [](KNOTENBLECH_MODEL* m) {
             Flat_Bar(m, 2, 2, 60, 70);
             Unchecked(m);
         },
         {{"Lochleibungstragfähigkeit", 1, F_b(k1_near, a_bar, 360, 16, 10), kKN},
          {"Ubx,1", 1, 15 / F_b(k1_near, a_bar, 360, 16, 10), kU},
          {"die Abstände werden nicht überprüft", 0, NaN, 0}},
         true},
        // A bolt beyond the plate's extent is taken out before the calculation and that is said;
        // the two left carry 30 kN each. Bolt 1 at (150, 270): plate e = 130 (to y = 400 ... and
        // x = 0, 300: 150), the nearest 130 mm; p = 60 mm: alpha_b = min(60/54 - 1/4, 1) =
        // 0.861, k1 = min(2.8 * 130/18 - 1.7, 1.4 * 60/18 - 1.7, 2.5) = 2.5.
        {"bolt_beyond_the_plate_is_taken_out",
         [](KNOTENBLECH_MODEL* m) {
             Flat_Bar(m, 2, 1, 60, 0);
             Free(m, {{150, 270}, {150, 330}, {310, 300}});
         },
         {{"Schraubengruppe 1: 1 Schrauben eliminiert - noch 2 Schrauben vorhanden", 0, NaN, 0},
          {"Lochleibungstragfähigkeit", 0, F_b(2.5, 60 / 54.0 - 0.25, 360, 16, 12), kKN},
          {"Ausnutzung Uv,1", 0, 30 / Fv, kU}},
         true},
        // An L-shaped plate (the corner x > 200, y > 250 cut away) and bolt 3 at (250, 320) in
        // that corner, inside the plate's extent but outside its outline: taken out and said as
        // well. Bolt 1 at (150, 270): e = 50 mm (to the edge x = 200), p = 60 mm: the same
        // alpha_b = 0.861 and k1 = 2.5 as above.
        {"bolt_outside_the_plates_outline",
         [](KNOTENBLECH_MODEL* m) {
             Flat_Bar(m, 2, 1, 60, 0);
             Free(m, {{150, 270}, {150, 330}, {250, 320}});
             m->outline_kind = OUTLINE_POLYGON;
             const double xy[6][2] = {{0, 400}, {200, 400}, {200, 250}, {300, 250}, {300, 0}, {0, 0}};
             m->outline_count = 6;
             for (int i = 0; i < 6; ++i) m->outline[i] = NUMBERED_POINT{i + 1, xy[i][0], xy[i][1]};
             m->weld_groups[0].plate_edge = 4;  // the edge weld stays on y = 0
         },
         {{"Schraubengruppe 1: 1 Schrauben eliminiert - noch 2 Schrauben vorhanden", 0, NaN, 0},
          {"Lochleibungstragfähigkeit", 0, F_b(2.5, 60 / 54.0 - 0.25, 360, 16, 12), kKN},
          {"Ausnutzung Uv,1", 0, 30 / Fv, kU}},
         true},
    };
    Run_Cases(cases, std::size(cases));
}
