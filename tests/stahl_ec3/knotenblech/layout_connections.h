// Connections that the report layout test reads back from the PDF and the hand checks compute
// by hand: each a change of the example connection, written once, so that both tests speak of
// the same connection.
#pragma once

#include <array>
#include <initializer_list>

#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/steel_profile.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace layout_connections {

inline constexpr double B = LOAD_POINT_BOLT_GROUP, W = LOAD_POINT_WELD_GROUP;

// The load table of rows {lk, kind, group, F_x [kN], F_y [kN], M_z [kNm]}.
inline void Load(KNOTENBLECH_MODEL* m, std::initializer_list<std::array<double, 6>> rows) {
    Init_Load_Table(m, static_cast<int>(rows.size()));
    int k = 0;
    for (const auto& r : rows) {
        LOAD_ROW& row = m->load_table.rows[k++];
        row.lk = static_cast<int>(r[0]);
        row.kind = static_cast<int>(r[1]);
        row.group = static_cast<int>(r[2]);
        row.fx = r[3] * 1000.0;
        row.fy = r[4] * 1000.0;
        row.mz = r[5] * 1e6;
        row.row_mode = m->load_table.ref_mode;
    }
}

// A member's bolt group with a profile: spacings 60 x 50, the member's end 70 mm beyond the
// load point (the caller changes what its connection needs).
inline void Bolt_Group(KNOTENBLECH_MODEL* m, int slot, double x, double y, double angle, int rows_x, int rows_y) {
    BOLT_GROUP& g = model_test::Set_Regular_Bolt_Group(m, slot, x, y, angle, rows_x, rows_y);
    g.has_profile = 1;
    g.area_width = 60.0;
    g.area_length = 50.0;
    g.delta_l = 70.0;
}

// One angle L 100 x 10 bolted by one leg, one line of three M20 along it: p1 = 140 / 2 = 70 mm,
// e1 = 100 - 70 = 30 mm, the gauge 71.8 - 20 = 51.8 mm from the heel; 120 kN tension.
inline void Single_Angle_One_Leg_Three_M20(KNOTENBLECH_MODEL* m) {
    m->plate.b = 200.0;
    m->plate.l = 360.0;
    m->fastener.size = 6;  // M20
    Bolt_Group(m, 0, 100.0, 230.0, 90.0, 3, 1);
    BOLT_GROUP& g = m->bolt_groups[0];
    Set_Default_Profile_L100X10(&g.profile);
    g.area_width = 140.0;
    g.delta_l = 100.0;
    g.delta_b = 20.0;
    g.both_sided = 0;
    Load(m, {{1, B, 1, 120.0, 0.0, 0.0}});  // tension along the angle
}

// Two angles L 120 x 10 on both faces of the plate, welded (a = 5), at 120 and 60 degrees.
inline void Two_Welded_Angles_60_And_120_Degrees(KNOTENBLECH_MODEL* m) {
    m->plate.b = 600.0;
    m->plate.l = 300.0;
    m->bolt_groups[0].state = GROUP_OFF;
    m->weld.a = 5.0;
    for (int k : {1, 2}) {
        WELD_GROUP& g = m->weld_groups[k];
        g.state = GROUP_LOAD_INTRODUCTION;
        g.weld_kind = WELDS_PROFILE;
        g.load_x = k == 1 ? 180.0 : 420.0;
        g.load_y = 200.0;
        g.angle = k == 1 ? 120.0 : 60.0;
        Set_Default_Profile_L120X10(&g.profile);
        g.delta_l = 120.0;
    }
    Load(m, {{1, W, 2, -40.0, 70.0, 0.0}, {1, W, 3, 40.0, 70.0, 0.0}});
}

// Six M20 10.9 slip-resistant in two lines of three along a member at 90 degrees (the lines run
// up the page), flat bars 160 x 12; 250 kN across the member.
inline void Slip_Resistant_Six_M20_10_9(KNOTENBLECH_MODEL* m) {
    m->plate.b = 320.0;
    m->plate.l = 400.0;
    m->fastener.size = 6;        // M20
    m->fastener.bolt_class = 6;  // 10.9
    m->fastener.slip_resistant = 1;
    Bolt_Group(m, 0, 160.0, 260.0, 90.0, 3, 2);
    BOLT_GROUP& g = m->bolt_groups[0];
    model_test::Set_Profile(&g.profile, PROFILE_FLACHSTAHL, 160.0, 12.0, 0.0, 0.0);
    g.area_width = 140.0;
    g.area_length = 80.0;
    g.delta_l = 110.0;
    Load(m, {{1, B, 1, 0.0, 250.0, 0.0}});
}

// The example with its loads three times over: the bolts fail.
inline void Failing_Connection(KNOTENBLECH_MODEL* m) {
    for (int k = 0; k < m->load_table.row_count; ++k) {
        LOAD_ROW& row = m->load_table.rows[k];
        row.fx *= 3.0;
        row.fy *= 3.0;
        row.mz *= 3.0;
    }
}

// Six M16 in two staggered lines on an L-shaped plate, the corner x > 200, y > 250 cut away; the
// edge weld stays on y = 0; 90 kN along the member.
inline void Staggered_Field_On_A_Polygon_Plate(KNOTENBLECH_MODEL* m) {
    m->outline_kind = OUTLINE_POLYGON;
    const double xy[6][2] = {{0, 400}, {200, 400}, {200, 250}, {300, 250}, {300, 0}, {0, 0}};
    m->outline_count = 6;
    for (int i = 0; i < 6; ++i) m->outline[i] = NUMBERED_POINT{i + 1, xy[i][0], xy[i][1]};
    m->weld_groups[0].plate_edge = 4;
    m->fastener.size = 5;  // M16
    Bolt_Group(m, 0, 100.0, 290.0, 90.0, 3, 2);
    BOLT_GROUP& g = m->bolt_groups[0];
    g.staggered = 1;
    g.area_width = 120.0;
    g.area_length = 50.0;
    g.delta_l = 110.0;  // e1 = 110 - 60 - 15 (the stagger) = 35 mm
    Load(m, {{1, B, 1, 90.0, 0.0, 0.0}});
}

// Three M24 in a line along an angle pair L 100 x 10 at 60 degrees, three load cases.
inline void Angle_Member_M24_Three_Rows(KNOTENBLECH_MODEL* m) {
    m->plate.b = 300.0;
    m->plate.l = 360.0;
    m->fastener.size = 8;  // M24
    Bolt_Group(m, 0, 150.0, 250.0, 60.0, 3, 1);
    Set_Default_Profile_L100X10(&m->bolt_groups[0].profile);
    m->bolt_groups[0].area_width = 150.0;
    m->bolt_groups[0].delta_l = 120.0;
    m->bolt_groups[0].delta_b = 20.0;  // the gauge on the flat part of the leg
    Load(m, {{1, B, 1, 150.0, 0.0, 0.0}, {2, B, 1, -90.0, 10.0, 0.0}, {3, B, 1, 60.0, 0.0, 1.0}});
}

}  // namespace layout_connections
