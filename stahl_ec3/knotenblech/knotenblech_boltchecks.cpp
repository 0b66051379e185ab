#include "stahl_ec3/knotenblech/knotenblech_boltchecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>
#include <vector>

#include "base/rounding.h"
#include "base/textbytes.h"
#include "platform/vemogrft/vemogrft.h"
#include "printlist/olireport.h"
#include "printlist/oliheading.h"
#include "printlist/olitexts.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/bolt_resistances.h"
#include "stahl_ec3/element_modules.h"
#include "stahl_ec3/fastener_tables.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_groupdraw.h"
#include "stahl_ec3/knotenblech/knotenblech_utilisation.h"
#include "stahl_ec3/knotenblech/knotenblech_distances.h"
#include "stahl_ec3/knotenblech/knotenblech_distribution.h"
#include "stahl_ec3/knotenblech/knotenblech_profiles.h"
#include "stahl_ec3/knotenblech/knotenlasten_points.h"

namespace {

constexpr double DEG = std::numbers::pi / 180.0;

// The distances of one bolt that enter its bearing resistance in one direction (mm; 0: none).
struct BearingDistances {
    double e1 = 0, p1 = 0, e2 = 0, p2 = 0;
};

// The end distance e1 is given to the bearing check of an end bolt, and of any bolt where it is
// the smaller limit of alpha_d (e1/(3 d0) < p1/(3 d0) - 1/4), so that alpha_d never jumps when
// a neighbour moves out of the bolt's line.
BearingDistances Bearing_Distances(double e_along, double e_across, const BOLT_BEARING_SPACINGS& s, double d0) {
    BearingDistances d;
    const bool e1_limits = s.end_bolt || s.p1 <= 0 || e_along < s.p1 - 0.75 * d0;
    d.e1 = e1_limits ? e_along : 0.0;
    d.p1 = s.p1;
    d.e2 = e_across;
    d.p2 = s.p2;
    return d;
}

// Edge distances and spacings of one bolt at the connection profile, for a force along the
// member axis (`along`) and across it (`across`).
struct ProfileBearingDistances {
    double e_l = 0;  // distance from the profile end along the axis
    double e_q = 0;  // edge distance across the axis (0 for channels)
    BearingDistances along, across;
};

ProfileBearingDistances Profile_Bearing_Distances(const BOLT_GROUP& g, std::span<const double> u,
                                                  std::span<const double> v, int k) {
    ProfileBearingDistances d;
    const double d0 = Get_Hole_Diameter_d0(&g.fastener);
    int edge_side = 0;
    d.e_l = u[k] + g.delta_l;  // the profile ends at u = -delta_l
    d.e_q = Get_Profile_Edge_Distance_Across(g, v[k], &edge_side);
    // Bolts on either side of the stem of a T or I flange are neighbours like any other: EN 1993-1-8
    // takes p2 as the spacing of the lines, whatever lies between them.
    const BOLT_BEARING_SPACINGS along = Get_Bolt_Bearing_Spacings(u, v, k, -1, d0);
    const BOLT_BEARING_SPACINGS across = Get_Bolt_Bearing_Spacings(v, u, k, edge_side, d0);
    d.along = Bearing_Distances(d.e_l, d.e_q, along, d0);
    d.across = Bearing_Distances(edge_side != 0 ? d.e_q : 0.0, d.e_l, across, d0);
    return d;
}

// The distances that entered one direction's bearing check, so that its k1 and alpha_b can be
// followed; a distance that limits nothing is left out.
void Write_Bearing_Distances(FILE* oli, const char* direction, const BearingDistances& d) {
    Write_OLI_Text(oli, "%sAbstände %s:"_cp, OLI_Line_Prefix, direction);
    const char* separator = " ";
    auto value = [&](const char* symbol, double x) {
        if (x <= 0.001) return;
        Write_OLI_Text(oli, "%s%s = %.1lf mm", separator, symbol, x);
        separator = ", ";
    };
    value("e╬\\1╬r"_cp, d.e1);
    value("p╬\\1╬r"_cp, d.p1);
    value("e╬\\2╬r"_cp, d.e2);
    value("p╬\\2╬r"_cp, d.p2);
    Write_OLI_Text(oli, "\n");
}

// The distances of the plate's bearing check, which takes for every direction the smallest edge
// distance e and the smallest spacing p of the bolt, whichever way they lie: the line says so
// rather than label them e1, e2, p1, p2 of the force. p_along false: the bolt has no neighbour
// in its line along the force, and p enters across it only. p_across: the spacing across the
// force where it is the smaller spacing of a staggered line beside the bolt. A spacing of 0 (no
// other bolt) is left out.
void Write_Smallest_Bearing_Distances(FILE* oli, const char* direction, double e, double p, bool p_along,
                                      double p_across) {
    Write_OLI_Text(oli, "%sAbstände %s: kleinster Rand- bzw. Lochabstand in allen Richtungen e = %.1lf mm"_cp,
                   OLI_Line_Prefix, direction, e);
    if (p > 0.001) {
        Write_OLI_Text(oli, ", p = %.1lf mm", p);
        if (!p_along) Write_OLI_Text(oli, " (nur quer zur Kraft: in Kraftrichtung keine Schraube dahinter)");
    }
    if (p_across > 0.001 && p_across < p - 0.001)
        Write_OLI_Text(oli, ", quer zur Kraft p╬\\2╬r = %.1lf mm (Abstand der versetzten Schraubenreihen)"_cp,
                       p_across);
    Write_OLI_Text(oli, "\n");
}

// The spacing across the force that the plate's bearing takes for bolt k: the smallest distance
// to another bolt, or the spacing of a staggered line beside it where that is smaller (EN
// 1993-1-8 Fig. 3.1 takes the spacing of the lines as p2, and a staggered neighbour lies further
// away than its line).
double Plate_Spacing_Across(std::span<const double> along, std::span<const double> across, int k, double p, double d0) {
    const double lines = Get_Bolt_Bearing_Spacings(along, across, k, 0, d0).p2;
    return lines > 0 && lines < p ? lines : p;
}

// A hole that reaches the edge of the part it goes through leaves no material in front of the
// bolt there: an edge distance of d0/2 or less (0 or less for a bolt beside the part) gives no
// bearing resistance at all, whatever the formulas of k1 and alpha_b would make of it (they read a
// distance of 0 or less as "no edge").
bool Hole_Cuts_Edge(double e, double d0) { return !(e > 0.5 * d0 + 0.001); }

// The line of a hole that reaches the edge: it names the bolt, the part and the edge.
void Write_Hole_Reaches_Edge(FILE* oli, int nr, const char* part, const char* edge, double e, double d0) {
    if (!oli) return;
    char text[240];
    if (e < 0.001)
        std::snprintf(text, sizeof text,
                      "%sSchraube %d liegt außerhalb %s: e = %.1lf mm zum %s  →  keine Lochleibungstragfähigkeit"_cp,
                      OLI_Line_Prefix, nr, part, e, edge);
    else
        std::snprintf(text, sizeof text,
                      "%sSchraube %d: Loch schneidet den Rand %s, e = %.1lf mm zum %s ≤ d╬\\0╬r/2 = %.1lf mm  →  "
                      "keine Lochleibungstragfähigkeit"_cp,
                      OLI_Line_Prefix, nr, part, e, edge, 0.5 * d0);
    Write_OLI_Alert_Line(oli, text);
}

// The edge of the connection profile nearest to bolt k (u along the member axis, v across): its
// end at u = -delta_l, or one of its edges b_1, b_2 from the member axis.
struct ProfileEdge {
    double e;
    const char* name;
};

ProfileEdge Nearest_Profile_Edge(const BOLT_GROUP& g, double u, double v) {
    const double c = g.delta_b - v;  // across the member axis, positive towards b_1
    ProfileEdge edge{u + g.delta_l, "Profilende"};
    // A cross-section taken over without its dimensions has no edges to measure across.
    if (g.b_1 + g.b_2 <= 0.001) return edge;
    const double across = std::min(g.b_1 - c, g.b_2 + c);
    if (across < edge.e) edge = {across, "Profilrand"};
    return edge;
}

// Single-lap joint with one bolt row in the direction `along`: no bolt has a neighbour in its
// line along the force (EN 1993-1-8 3.6.1(10) then limits F_b,Rd to 1.5 f_u d t / gamma_M2).
bool Is_Single_Bolt_Row(std::span<const double> along, std::span<const double> across, double d0) {
    for (std::size_t k = 0; k < along.size(); ++k)
        if (Get_Bolt_Line_Spacings(along, across, static_cast<int>(k), d0, 0).p_line > 0) return false;
    return true;
}

// The hole type that the bearing rules (EN 1993-1-8 Table 3.4, notes) take for the part of the
// bolt's force (F_x, F_y) (plate axes) that acts along the group direction (dir_x, dir_y) (a unit
// vector in the plate's axes). With slip resistance a slot lies across or along the bolt's own
// force, so every part of that force bears across the slot or along it as the slot was declared,
// whatever the angle of the force to the group's axes. Without slip resistance the slot lies
// horizontal or vertical on the plate: the direction bears on the side of the slot unless it
// carries a share of the force along the slot (there the bolt slides).
int Bearing_Hole_Type(const FASTENER_RECORD& f, double dir_x, double dir_y, double F_x, double F_y) {
    const int hole = f.hole;
    const bool slot = hole == HOLE_SHORT_SLOT_PERP || hole == HOLE_SHORT_SLOT_PAR || hole == HOLE_LONG_SLOT_PERP ||
                      hole == HOLE_LONG_SLOT_PAR;
    if (!slot || f.slip_resistant) return hole;
    const bool long_slot = hole == HOLE_LONG_SLOT_PERP || hole == HOLE_LONG_SLOT_PAR;
    const bool horizontal = hole == HOLE_SHORT_SLOT_PERP || hole == HOLE_LONG_SLOT_PERP;
    const double s_x = horizontal ? 1.0 : 0.0, s_y = horizontal ? 0.0 : 1.0;  // the slot's axis
    const double R = std::hypot(F_x, F_y);
    // The force along the slot, and the share of it that this direction carries.
    const double along = (F_x * s_x + F_y * s_y) * (dir_x * s_x + dir_y * s_y);
    const bool bears = R > 0 && std::fabs(along) <= 0.01 * R;
    if (bears) return long_slot ? HOLE_LONG_SLOT_PERP : HOLE_SHORT_SLOT_PERP;
    return long_slot ? HOLE_LONG_SLOT_PAR : HOLE_SHORT_SLOT_PAR;
}

// |f| / (m F_b,Rd), 0 for a resistance of 0.001 or less, -1 for an error.
double Bearing_Utilisation(double f, int m, double F_b_Rd) {
    if (F_b_Rd < -0.5) return -1.0;
    if (F_b_Rd <= 0.001) return 0.0;
    return Counted_Utilisation(std::fabs(f) / (m * F_b_Rd));
}

void Write_Max_Line(FILE* oli, int k, double u) {
    Write_OLI_Text(oli, "%sAusnutzung ╬tU╬\\b,%d╬r"_cp, OLI_Line_Prefix, k);
    Write_OLI_Text(oli, " = max (");
    Write_OLI_Text(oli, "U╬\\bx,%d╬r, U╬\\by,%d╬r"_cp, k, k);
    Write_OLI_Text(oli, ")");
    Write_OLI_Text(oli, " = %.3lf\n", u);
}

// The running state of the check of one bolt group in one combination, and its steps; it fills
// the group's result record.
struct Bolt_Group_Check {
    Bolt_Group_Check(KNOTENBLECH_MODEL* m_, int group_, int lk_)
        : model(m_),
          group(group_),
          lk(lk_),
          g(model->bolt_groups[group]),
          lkr(model->lk_results[lk - 1]),
          res(lkr.bolt_groups[group]),
          n(Used_Bolts(res)) {}

    KNOTENBLECH_MODEL* model;
    int group, lk;
    BOLT_GROUP& g;
    LK_RESULTS& lkr;
    BOLT_GROUP_RESULTS& res;
    int n;  // bolts with results
    BOLT_GROUP_CHECK_RESULT r;
    std::vector<double> u_pos, v_pos;  // bolt positions in the group's axes
    double gamma_M2 = 0;
    bool single_row_x = false, single_row_y = false;
    // The group's fastener, checked once for all bolts and passed by reference to every check.
    FASTENER_RECORD fastener;
    bool fastener_error = false;
    BOLT_SHEAR_MODULE shear_module;
    BOLT_BEARING_MODULE plate_module, profile_module;
    bool plate_error = false, profile_error = false;

    bool Calc_Bolt_Forces();
    void Calc_Group_Head();
    void Check_Bolts();
    void Check_Bolt_Shear(BOLT_CHECK_RESULT& b);
    void Check_Bolt_Bearing(BOLT_CHECK_RESULT& b, int k);
    void Bearing(BOLT_BEARING_DIRECTION_RESULT& d, BOLT_BEARING_MODULE& module, bool module_error, double e1, double p1,
                 double e2, double p2, double dir_x, double dir_y, const BOLT_CHECK_RESULT& b) const;
    void Store_Bolt_Results();
};

// Bolt forces and positions in the group's axes; false for a group without bolt forces.
bool Bolt_Group_Check::Calc_Bolt_Forces() {
    const double a = (180.0 - g.angle) * DEG;
    r.bolts.assign(n, BOLT_CHECK_RESULT{});
    double sum_R = 0;
    for (int k = 0; k < n; ++k) {
        const BOLT_RESULT& b = res.bolts[k];
        const double Fx = g.state == GROUP_LOAD_TRANSFER ? b.values[BOLT_VALUE_FE_FX] : b.values[BOLT_VALUE_FX];
        const double Fy = g.state == GROUP_LOAD_TRANSFER ? b.values[BOLT_VALUE_FE_FY] : b.values[BOLT_VALUE_FY];
        BOLT_CHECK_RESULT& w = r.bolts[k];
        w.nr = k + 1;
        w.F_x = Fx;
        w.F_y = Fy;
        w.f_x = std::sin(a) * Fy - std::cos(a) * Fx;
        w.f_y = -Fx * std::sin(a) - Fy * std::cos(a);
        w.R = std::hypot(w.f_x, w.f_y);
        sum_R += w.R;
        if (g.state == GROUP_LOAD_TRANSFER) {
            r.sum_fx += w.f_x;
            r.sum_fy += w.f_y;
            const double xk = k < g.bolt_count ? g.bolts[k].x : b.x;
            const double yk = k < g.bolt_count ? g.bolts[k].y : b.y;
            r.sum_mz += Fx * (yk - g.load_y) - (xk - g.load_x) * Fy;
        }
    }
    // A group without bolt forces has nothing to check.
    if (sum_R < 0.1) return false;
    // Bolt positions in the group's axes (u along the member axis, v across).
    u_pos.assign(n, 0.0);
    v_pos.assign(n, 0.0);
    for (int k = 0; k < n; ++k) {
        const double xk = k < g.bolt_count ? g.bolts[k].x : res.bolts[k].x;
        const double yk = k < g.bolt_count ? g.bolts[k].y : res.bolts[k].y;
        Get_Bolt_Group_Axes(g, xk, yk, &u_pos[k], &v_pos[k]);
    }
    if (g.state == GROUP_LOAD_TRANSFER) {
        res.group_values[BOLT_GROUP_SUM_FX] = r.sum_fx;
        res.group_values[BOLT_GROUP_SUM_FY] = r.sum_fy;
        res.group_values[BOLT_GROUP_SUM_MZ] = r.sum_mz;
    }
    return true;
}

// The values of the section head: load point, loads, bolt count.
void Bolt_Group_Check::Calc_Group_Head() {
    r.group = group;
    r.lk = lk;
    r.state = g.state;
    r.load_x = g.load_x;
    r.load_y = g.load_y;
    r.angle = g.angle;
    r.bolt_count = g.bolt_count;
    r.plan = model->drawing_scale > 0.001;
    r.has_profile = g.has_profile != 0;
    if (g.state == GROUP_LOAD_INTRODUCTION)
        r.load_given =
            Get_Group_Load(model, LOAD_POINT_BOLT_GROUP, group + 1, lk, &r.F_x_Ed, &r.F_y_Ed, &r.M_z_Ed, 0) != 0;
}

// Shear and bearing of every bolt, the bolt totals and the group's bolt utilisations.
void Bolt_Group_Check::Check_Bolts() {
    r.bolt_check = true;
    r.m = (g.has_profile && g.both_sided) ? 2 : 1;
    gamma_M2 = model->safety_factors.gamma_M2;
    // On the plate the shortest spacing may lie across the force; a group that forms a single
    // row across the force direction still gets the single-lap limit there.
    r.d0 = Get_Hole_Diameter_d0(&g.fastener);
    single_row_x = r.m == 1 && Is_Single_Bolt_Row(u_pos, v_pos, r.d0);
    single_row_y = r.m == 1 && Is_Single_Bolt_Row(v_pos, u_pos, r.d0);
    r.slip = Is_Preloaded_Slip_Resistant(&g.fastener);
    r.mu = Get_Slip_Factor_mu(r.slip_class);

    // The fastener's data check, once for the group.
    Copy_Fastener_Record(&g.fastener, &fastener);
    fastener_error = Check_Fastener_Data(&fastener, nullptr, 0) != 0;

    // The shear module of one bolt: its settings do not change from bolt to bolt.
    Init_Bolt_Shear_Module(&shear_module);
    shear_module.standard = 0;
    shear_module.gamma_M2 = gamma_M2;
    // Slip-resistant bolts (category C) divide their slip resistance by gamma_M3.
    shear_module.gamma_M3 = model->safety_factors.gamma_M3;
    shear_module.flags = g.thread_in_shear_plane ? BOLT_SHEAR_THREAD_IN_SHEAR_PLANE : 0;
    shear_module.shear_planes = r.m;
    shear_module.n_s = 1;
    shear_module.slip_class = r.slip_class;
    shear_module.tension_check = 0;
    shear_module.t_p = 0;

    // The bearing module of one bolt in the plate and in the connection profile.
    Init_Bolt_Bearing_Module(&plate_module);
    plate_module.standard = 0;
    plate_module.gamma_M2 = gamma_M2;
    plate_module.t_p = 0;
    plate_module.n_s1 = 1;
    plate_module.n_s2 = 1;
    // The single-lap limit k1 alpha_b <= 1.5 holds only for bolts in single shear.
    plate_module.shear_planes = r.m;
    // A slot along the force: a slip-resistant bolt does not slide, so it keeps the full
    // bearing resistance (EN 1993-1-8 Table 3.4, note 1 reduces oversized holes and slots
    // across the force only); a bolt without slip resistance slides along its slot and bears
    // nothing there. The plate offers no share of its own to enter.
    plate_module.slot_share = g.fastener.slip_resistant ? 100 : 0;
    Copy_Plate_Record(&model->plate, &plate_module.plate);
    profile_module = plate_module;
    plate_error = Check_Bolt_Bearing_Module_Settings(&plate_module, nullptr, 0) != 0;
    if (g.has_profile) {
        Copy_Material_Record(&g.profile.material, &profile_module.plate.material);
        // The holes go through the part that lies on the plate: the flange of a T or I
        // section, the connected leg of an angle, as the net section takes it.
        profile_module.plate.t = Get_Connected_Profile_Thickness(g.profile, g.profile_leg);
        profile_error = Check_Bolt_Bearing_Module_Settings(&profile_module, nullptr, 0) != 0;
    }

    for (int k = 0; k < n; ++k) {
        BOLT_CHECK_RESULT& b = r.bolts[k];
        Check_Bolt_Shear(b);
        Check_Bolt_Bearing(b, k);
        b.U = Max_Utilisation(Max_Utilisation(b.U, b.U_v), b.U_b);
    }
    Store_Bolt_Results();
}

// Shear.
void Bolt_Group_Check::Check_Bolt_Shear(BOLT_CHECK_RESULT& b) {
    if (!(b.R > 0.001)) return;
    b.shear_checked = true;
    // A long joint (EN 1993-1-8 3.8) carries less per bolt than its shear resistance: the
    // module reduces F_v,Rd by beta_Lf when the group's length along the bolt's force
    // exceeds 15 d. Slip resistance (category C) is not reduced.
    b.L_j = Get_Joint_Length(u_pos, v_pos, b.f_x, b.f_y);
    if (!r.slip) {
        const double beta = Calc_Long_Joint_Factor_beta_Lf(b.L_j, g.fastener.d);
        if (beta < r.beta_Lf) {
            r.beta_Lf = beta;
            r.L_j = b.L_j;
        }
    }
    shear_module.L_j = b.L_j;
    if (fastener_error || Check_Bolt_Shear_Module_Settings(&shear_module, fastener)) {
        b.shear_data_error = true;
    } else {
        b.shear = Compute_Bolt_Shear_Module(shear_module, fastener);
        if (b.shear.code) b.shear_calc_error = true;
        else if (b.shear.F_v_Rd > 0.001) b.U_v = Counted_Utilisation(b.R / b.shear.F_v_Rd);
    }
    if (b.shear_data_error || b.shear_calc_error) {
        b.U_v = b.U = -1.0;
        r.failed = 1;
    }
}

// One direction (dir_x, dir_y in the plate's axes) of the bearing on one part.
void Bolt_Group_Check::Bearing(BOLT_BEARING_DIRECTION_RESULT& d, BOLT_BEARING_MODULE& module, bool module_error,
                               double e1, double p1, double e2, double p2, double dir_x, double dir_y,
                               const BOLT_CHECK_RESULT& b) const {
    d.checked = true;
    d.e1 = e1;
    d.p1 = p1;
    d.e2 = e2;
    d.p2 = p2;
    d.hole = Bearing_Hole_Type(g.fastener, dir_x, dir_y, b.F_x, b.F_y);
    module.e1 = e1;
    module.p1 = p1;
    module.e2 = e2;
    module.p2 = p2;
    if (fastener_error || module_error) {
        d.data_error = true;
        d.F_b_Rd = -1.0;
        return;
    }
    d.module = Compute_Bolt_Bearing_Module(module, fastener, d.hole);
    if (d.module.code) {
        const bool along_slot = d.hole == HOLE_SHORT_SLOT_PAR || d.hole == HOLE_LONG_SLOT_PAR;
        d.along_slot = along_slot && module.slot_share < 0.1;
        d.calc_error = true;
        d.F_b_Rd = -1.0;
        return;
    }
    d.F_b_Rd = d.module.sum_F_b_Rd;
}

// Bearing on the plate and, with a connection profile, on the profile.
void Bolt_Group_Check::Check_Bolt_Bearing(BOLT_CHECK_RESULT& b, int k) {
    if (!(std::fabs(b.f_x) > 0.001 || std::fabs(b.f_y) > 0.001)) return;
    b.bearing = true;
    const bool fx = std::fabs(b.f_x) > 0.001, fy = std::fabs(b.f_y) > 0.001;
    // The group's axes in the plate's axes: x = (cos angle, sin angle), y = (-sin, cos).
    const double c = std::cos(g.angle * DEG), s = std::sin(g.angle * DEG);
    if (model->bearing_check) {
        b.plate_checked = true;
        Get_Bolt_Distances(std::clamp(model->outline_count, 0, MODEL_MAX_OUTLINE), model->outline,
                           std::clamp(g.bolt_count, 0, GROUP_MAX_BOLTS), g.bolts, k, &b.plate_e, nullptr, &b.plate_p,
                           nullptr);
        const double e = b.plate_e, p = b.plate_p;
        // Without an outline there is no edge to measure (e = 0 then means none).
        b.plate_cut = model->outline_count > 0 && Hole_Cuts_Edge(e, r.d0);
        if (b.plate_cut) {
            if (fx) b.U_bx = -1.0;
            if (fy) b.U_by = -1.0;
        }
        if (!b.plate_cut && fx) {
            b.plate_x.p_along = !single_row_x;
            Bearing(b.plate_x, plate_module, plate_error, e, single_row_x ? 0.0 : p, e,
                    Plate_Spacing_Across(u_pos, v_pos, k, p, r.d0), c, s, b);
            b.U_bx = b.plate_x.U = Bearing_Utilisation(b.f_x, 1, b.plate_x.F_b_Rd);
        }
        if (!b.plate_cut && fy) {
            b.plate_y.p_along = !single_row_y;
            Bearing(b.plate_y, plate_module, plate_error, e, single_row_y ? 0.0 : p, e,
                    Plate_Spacing_Across(v_pos, u_pos, k, p, r.d0), -s, c, b);
            b.U_by = b.plate_y.U = Bearing_Utilisation(b.f_y, 1, b.plate_y.F_b_Rd);
        }
        b.U_b = b.U_b_plate = Max_Utilisation(b.U_bx, b.U_by);
        if (b.U_bx < -0.1 || b.U_by < -0.1) r.failed = 1;
    }
    if (g.has_profile && model->profile_check) {
        b.profile_checked = true;
        const ProfileBearingDistances pd = Profile_Bearing_Distances(g, u_pos, v_pos, k);
        b.e_l = pd.e_l;
        b.e_q = pd.e_q;
        b.p_l = pd.along.p1;
        b.p_q = pd.along.p2;
        double ux = 0, uy = 0;
        const ProfileEdge edge = Nearest_Profile_Edge(g, u_pos[k], v_pos[k]);
        b.edge_e = edge.e;
        b.edge_name = edge.name;
        b.profile_cut = Hole_Cuts_Edge(edge.e, r.d0);
        if (b.profile_cut) {
            if (fx) b.U_bx = ux = -1.0;
            if (fy) b.U_by = uy = -1.0;
        }
        if (!b.profile_cut && fx) {
            const BearingDistances& d = pd.along;
            Bearing(b.profile_x, profile_module, profile_error, d.e1, d.p1, d.e2, d.p2, c, s, b);
            ux = b.profile_x.U = Bearing_Utilisation(b.f_x, r.m, b.profile_x.F_b_Rd);
            // Error-dominant: a bearing on the profile does not hide a failed one on the plate.
            b.U_bx = Max_Utilisation(b.U_bx, ux);
        }
        if (!b.profile_cut && fy) {
            // Two profiles, one on each face, share the force across the group axis
            // as they share the force along it.
            const BearingDistances& d = pd.across;
            Bearing(b.profile_y, profile_module, profile_error, d.e1, d.p1, d.e2, d.p2, -s, c, b);
            uy = b.profile_y.U = Bearing_Utilisation(b.f_y, r.m, b.profile_y.F_b_Rd);
            b.U_by = Max_Utilisation(b.U_by, uy);
        }
        if (ux < -0.1 || uy < -0.1) r.failed = 1;
        b.U_profile = Max_Utilisation(ux, uy);
        b.U_b = Max_Utilisation(b.U_b, b.U_profile);
    }
}

// Storing of the bolt utilisations and of the group's largest ones.
void Bolt_Group_Check::Store_Bolt_Results() {
    double max_Uv = 0, max_Ub = 0, max_U = 0;
    for (int k = 0; k < n; ++k) {
        const BOLT_CHECK_RESULT& w = r.bolts[k];
        res.bolts[k].values[BOLT_VALUE_U_V] = w.U_v;
        res.bolts[k].values[BOLT_VALUE_U_B] = w.U_b;
        res.bolts[k].values[BOLT_VALUE_U] = w.U;
        max_Uv = Max_Utilisation(max_Uv, w.U_v);
        max_Ub = Max_Utilisation(max_Ub, w.U_b);
        max_U = Max_Utilisation(max_U, w.U);
    }
    r.max_U_v = max_Uv;
    r.max_U_b = max_Ub;
    r.max_U = max_U;
    res.group_values[BOLT_GROUP_U_V] = max_Uv;
    res.group_values[BOLT_GROUP_U_B] = max_Ub;
    res.group_values[BOLT_GROUP_U_BOLTS] = max_U;
    res.group_values[BOLT_GROUP_U] = max_U;
    lkr.summary[1] = Max_Utilisation(lkr.summary[1], max_U);
}

// --- Print of the record ------------------------------------------------------------------

const char* Shear_Index(const BOLT_GROUP_CHECK_RESULT& r) { return r.slip ? "s" : "v"; }

// Section head: load point, loads, the group plan and the tabs of the bolt lines.
void Print_Group_Head(const BOLT_GROUP_CHECK_RESULT& r, KNOTENBLECH_MODEL* model, FILE* oli, OLI_REPORT& report,
                      bool details) {
    if (oli) {
        End_OLI_Paragraph(oli);
        OLI_reserveSpaceCM(oli, 3.0f);
        Write_OLI_Heading_Bookmark(oli, report.level, 16, "Schraubengruppe M%d%s", r.group + 1,
                                   r.state == GROUP_LOAD_INTRODUCTION ? " (Lasteintrag)" : " (Lastabtrag)");
        ++report.level;
        Add_OLI_Para_Space(0.3);
    }
    if (details) {
        Write_OLI_Text(oli, "%s%spunkt x╬\\M╬r = %.1lf mm, y╬\\M╬r = %.1lf mm, α╬\\M╬r = %.1lf°\n"_cp, OLI_Line_Prefix,
                       r.state == GROUP_LOAD_INTRODUCTION ? "Last" : "Lager", r.load_x, r.load_y, r.angle);
        if (r.state == GROUP_LOAD_INTRODUCTION && r.load_given)
            Write_OLI_Text(oli, "%sBelastung F╬\\x,Ed╬r = %.2lf kN, F╬\\y,Ed╬r = %.2lf kN, M╬\\z,Ed╬r = %.2lf kNm\n"_cp,
                           OLI_Line_Prefix, r.F_x_Ed * 0.001, r.F_y_Ed * 0.001, r.M_z_Ed * 1e-6);
        Write_OLI_Text(oli, "%sDie Gruppe besteht aus %d Schraube%s. ", OLI_Line_Prefix, r.bolt_count,
                       r.bolt_count > 1 ? "n" : "");
        Write_OLI_Text(oli, "Je Schraube wirken die Kräfte F╬\\x╬r und F╬\\y╬r,\n"_cp);
        if (r.state == GROUP_LOAD_TRANSFER) {
            Write_OLI_Text(oli, "%sdie aus den FEM-Ergebnissen resultieren: ", OLI_Line_Prefix);
            Write_OLI_Text(oli, "ΣF╬\\x,i╬r = %.2lf kN, ΣF╬\\y,i╬r = %.2lf kN, ΣM╬\\z,i╬r = %.2lf kNm.\n"_cp,
                           r.sum_fx * 0.001, r.sum_fy * 0.001, r.sum_mz * 1e-6);
        } else {
            Write_OLI_Text(oli, "%sdie aus der aufgeteilten Belastung resultieren.\n", OLI_Line_Prefix);
        }
        // The numbered plan of the group for this combination, at the report's paper scale.
        if (oli && r.plan) {
            End_OLI_Paragraph(oli);
            Draw_Group_Plan(model, oli, 1, r.group, r.lk);
        }
    }
    if (oli) {
        const double tabs[5] = {11, 26, 41, 56, 71};
        Set_OLI_Para_Tabs(2, nullptr, tabs, 5);
    }
}

void Print_Bolt_Shear(const BOLT_GROUP_CHECK_RESULT& r, const BOLT_CHECK_RESULT& b, FILE* oli, int level) {
    if (!b.shear_checked) return;
    const int nr = b.nr;
    if (oli && level > 1) {
        if (r.slip) {
            Write_OLI_Text(oli, "%s╬SGleiten (Kategorie C)"_cp, OLI_Line_Prefix);
            if (r.m == 2) Write_OLI_Text(oli, " (2 Reibflächen)"_cp);
        } else {
            Write_OLI_Text(oli, "%s╬SAbscheren"_cp, OLI_Line_Prefix);
            if (r.m == 2) Write_OLI_Text(oli, " (2-schnittig)");
        }
        Write_OLI_Text(oli, "\n");
    }
    if (b.shear_data_error) {
        Write_OLI_Data_Check_Error_Line(oli, "");
        return;
    }
    Print_Bolt_Shear_Module(b.shear, level > 1 ? oli : nullptr, level > 1);
    if (b.shear_calc_error) {
        Write_OLI_Calculation_Error_Line(oli, "");
        return;
    }
    if (b.shear.F_v_Rd > 0.001 && oli && level > 1) {
        Write_OLI_Text(oli, "%sAusnutzung ╬tU╬\\%s,%d╬r = F╬\\%d╬r / "_cp, OLI_Line_Prefix, Shear_Index(r), nr, nr);
        // The friction surfaces are inside F_s,Rd; two shear planes add up F_v,Rd.
        if (r.m == 2 && !r.slip) Write_OLI_Text(oli, "Σ"_cp);
        Write_OLI_Text(oli, "F╬\\%s,Rd╬r = %.3lf\n"_cp, Shear_Index(r), b.U_v);
    }
}

// The bearing module's print of one direction, or its error line.
void Print_Bearing(const BOLT_BEARING_DIRECTION_RESULT& d, FILE* oli, int level) {
    if (d.data_error) {
        Write_OLI_Data_Check_Error_Line(oli, "");
        return;
    }
    Print_Bolt_Bearing_Module(d.module, level > 1 ? oli : nullptr, level > 1);
    if (d.calc_error)
        Write_OLI_Calculation_Error_Line(
            oli, d.along_slot ? "(Langloch in Kraftrichtung: keine Lochleibungstragfähigkeit)"_cp
                              : "(Lochleibungstragfähigkeit ≤ 0: Rand- oder Lochabstände zu gering)"_cp);
}

void Print_Bolt_Bearing(const BOLT_GROUP_CHECK_RESULT& r, const BOLT_CHECK_RESULT& b, FILE* oli, int level) {
    if (!b.bearing) return;
    const int nr = b.nr;
    const bool long_form = oli && level > 1;
    if (b.plate_checked) {
        const double e = b.plate_e, p = b.plate_p;
        if (long_form) {
            Write_OLI_Text(oli, "%s╬SLochleibung"_cp, OLI_Line_Prefix);
            if (r.has_profile) Write_OLI_Text(oli, " Knotenblech");
            Write_OLI_Text(oli, " (Abstände min e = %.1lf mm"_cp, e);
            if (p > 0.001) Write_OLI_Text(oli, ", min p = %.1lf mm", p);
            Write_OLI_Text(oli, ")");
            Write_OLI_Text(oli, "\n");
        }
        if (b.plate_cut) Write_Hole_Reaches_Edge(oli, nr, "des Knotenblechs", "Blechrand", e, r.d0);
        if (b.plate_x.checked) {
            if (long_form) Write_Smallest_Bearing_Distances(oli, "in x", e, p, b.plate_x.p_along, b.plate_x.p2);
            Print_Bearing(b.plate_x, oli, level);
            if (long_form && b.plate_x.U >= -0.1)
                Write_OLI_Text(oli, "%sAusnutzung x ╬tU╬\\bx,%d╬r = F╬\\x,%d╬r / F╬\\b,Rd╬r = %.3lf\n"_cp,
                               OLI_Line_Prefix, nr, nr, b.plate_x.U);
        }
        if (b.plate_y.checked) {
            if (long_form) Write_Smallest_Bearing_Distances(oli, "in y", e, p, b.plate_y.p_along, b.plate_y.p2);
            Print_Bearing(b.plate_y, oli, level);
            if (long_form && b.plate_y.U >= -0.1)
                Write_OLI_Text(oli, "%sAusnutzung y ╬tU╬\\by,%d╬r = F╬\\y,%d╬r / F╬\\b,Rd╬r = %.3lf\n"_cp,
                               OLI_Line_Prefix, nr, nr, b.plate_y.U);
        }
        if (b.plate_x.U > 0.001 && b.plate_y.U > 0.001 && long_form) Write_Max_Line(oli, nr, b.U_b_plate);
    }
    if (b.profile_checked) {
        if (long_form) {
            Write_OLI_Text(oli, "%s╬SLochleibung Anschlussprofil"_cp, OLI_Line_Prefix);
            if (r.m == 2) Write_OLI_Text(oli, ", beidseitig");
            // Along the member axis / across it; a spacing that does not exist is left out.
            Write_OLI_Text(oli, " (Abstände e = %.1lf / %.1lf mm"_cp, b.e_l, b.e_q);
            if (b.p_l > 0.001 && b.p_q > 0.001) Write_OLI_Text(oli, ", p = %.1lf / %.1lf mm", b.p_l, b.p_q);
            else if (b.p_l > 0.001) Write_OLI_Text(oli, ", p╬\\1╬r = %.1lf mm"_cp, b.p_l);
            else if (b.p_q > 0.001) Write_OLI_Text(oli, ", p╬\\2╬r = %.1lf mm"_cp, b.p_q);
            Write_OLI_Text(oli, ")");
            Write_OLI_Text(oli, "\n");
        }
        if (b.profile_cut) Write_Hole_Reaches_Edge(oli, nr, "des Anschlussprofils", b.edge_name, b.edge_e, r.d0);
        if (b.profile_x.checked) {
            const BOLT_BEARING_DIRECTION_RESULT& d = b.profile_x;
            if (long_form) Write_Bearing_Distances(oli, "in x", BearingDistances{d.e1, d.p1, d.e2, d.p2});
            Print_Bearing(d, oli, level);
            if (long_form && d.U >= -0.1) {
                Write_OLI_Text(oli, "%sAusnutzung x ╬tU╬\\bx,%d╬r = F╬\\x,%d╬r / "_cp, OLI_Line_Prefix, nr, nr);
                if (r.m == 2) Write_OLI_Text(oli, "(%d%sF╬\\b,Rd╬r)"_cp, 2, OLI_Multiply_Dot);
                else Write_OLI_Text(oli, "F╬\\b,Rd╬r"_cp);
                Write_OLI_Text(oli, " = %.3lf\n", d.U);
            }
        }
        if (b.profile_y.checked) {
            const BOLT_BEARING_DIRECTION_RESULT& d = b.profile_y;
            if (long_form) Write_Bearing_Distances(oli, "in y", BearingDistances{d.e1, d.p1, d.e2, d.p2});
            Print_Bearing(d, oli, level);
            if (long_form && d.U >= -0.1) {
                if (r.m == 2)
                    Write_OLI_Text(oli, "%sAusnutzung y ╬tU╬\\by,%d╬r = F╬\\y,%d╬r / (2%sF╬\\b,Rd╬r) = %.3lf\n"_cp,
                                   OLI_Line_Prefix, nr, nr, OLI_Multiply_Dot, d.U);
                else
                    Write_OLI_Text(oli, "%sAusnutzung y ╬tU╬\\by,%d╬r = F╬\\y,%d╬r / F╬\\b,Rd╬r = %.3lf\n"_cp,
                                   OLI_Line_Prefix, nr, nr, d.U);
            }
        }
        if (b.profile_x.U > 0.001 && b.profile_y.U > 0.001 && long_form) Write_Max_Line(oli, nr, b.U_profile);
    }
}

// Total of the bolt.
void Print_Bolt_Total(const BOLT_GROUP_CHECK_RESULT& r, const BOLT_CHECK_RESULT& b, FILE* oli, int level) {
    const int nr = b.nr;
    if (level == 1) {
        Write_OLI_Text(oli, "%s           ", OLI_Line_Prefix);
        Write_OLI_Text(oli, " ╬tU╬\\%s,%d╬r"_cp, Shear_Index(r), nr);
        Write_OLI_Partial_Utilization(oli, b.U_v);
        Write_OLI_Text(oli, " ╬tU╬\\b,%d╬r"_cp, nr);
        Write_OLI_Partial_Utilization(oli, b.U_b);
    } else {
        Write_OLI_Text(oli, "╬SGesamt\n%sAusnutzung"_cp, OLI_Line_Prefix);
    }
    Write_OLI_Text(oli, " ╬tU╬\\%d╬r"_cp, nr);
    Write_OLI_Utilization_Value(oli, b.U);
}

// The bolt lines and the line of the group's largest utilisations.
void Print_Bolts(const BOLT_GROUP_CHECK_RESULT& r, FILE* oli, OLI_REPORT& report, int level, bool details) {
    if (details) {
        End_OLI_Paragraph(oli);
        Write_OLI_Heading(oli, report.level, "Nachweis der Schrauben");
        if (level == 1) {
            Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
            Write_OLI_Text(oli, "╬S"_cp);
            if (r.slip)
                Write_OLI_Text(oli,
                               "U╬\\s╬r╬S Ausnutzung aus Gleiten (F╬\\s,Rd╬r, Kategorie C, μ = %.2lf, "
                               "Gleitflächenklasse %c)"_cp,
                               r.mu, static_cast<char>('A' + r.slip_class));
            else Write_OLI_Text(oli, "U╬\\v╬r╬S Ausnutzung aus Abscheren"_cp);
            Write_OLI_Text(oli, ", U╬\\b╬r╬S Ausnutzung aus Lochleibung"_cp);
            Write_OLI_Text(oli, ", U Ausnutzung der Schrauben");
            Write_OLI_Text(oli, "\n");
        }
    }
    for (const BOLT_CHECK_RESULT& b : r.bolts) {
        const int nr = b.nr;
        if (details) {
            Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
            if (level != 1) Write_OLI_Text(oli, "╬u"_cp);
            Write_OLI_Text(oli,
                           "Schraube %d╬r: ╬tF╬\\x,%d╬r = %.2lf kN ╬tF╬\\y,%d╬r = %.2lf kN ╬tF╬\\%d╬r = %.2lf kN\n"_cp,
                           nr, nr, b.f_x * 0.001, nr, b.f_y * 0.001, nr, b.R * 0.001);
        }
        Print_Bolt_Shear(r, b, oli, level);
        Print_Bolt_Bearing(r, b, oli, level);
        if (details) Print_Bolt_Total(r, b, oli, level);
    }
    // The short form shows no formula of the shear resistance: the long-joint reduction that
    // entered it is said once for the group.
    if (details && level == 1 && r.beta_Lf < 1.0)
        Write_OLI_Text(oli,
                       "%slanger Anschluss:  β╬\\Lf╬r = 1 - (L╬\\j╬r-15%sd)/(200%sd) = %.3lf,  L╬\\j╬r = %.1lf mm\n"_cp,
                       OLI_Line_Prefix, OLI_Multiply_Dot, OLI_Multiply_Dot, r.beta_Lf, r.L_j);
    if (!oli) return;
    if (level > 1) {
        Add_OLI_Para_Space(0.3);
        Write_OLI_Text(oli, "%sAusnutzung der Schrauben:  U╬\\sc╬r"_cp, OLI_Line_Prefix);
    } else {
        Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
        if (level == 1) Write_OLI_Text(oli, "Gesamt:    ");
        Write_OLI_Text(oli, " ╬tU╬\\%s╬r"_cp, Shear_Index(r));
        Write_OLI_Partial_Utilization(oli, r.max_U_v);
        Write_OLI_Text(oli, " ╬tU╬\\b╬r"_cp);
        Write_OLI_Partial_Utilization(oli, r.max_U_b);
        Write_OLI_Text(oli, " ╬t"_cp);
        Write_OLI_Text(oli, "U╬\\sc╬r"_cp);
    }
    Write_OLI_Utilization_Value(oli, r.max_U);
}

}  // namespace

BOLT_GROUP_CHECK_RESULT Compute_Bolt_Group_Check(KNOTENBLECH_MODEL* model, int group, int lk, bool* checked) {
    if (checked) *checked = false;
    if (!model || group < 0 || group >= GROUP_SLOT_COUNT || lk < 1 || lk > model->lk_count || !model->lk_results)
        return {};
    Bolt_Group_Check c(model, group, lk);
    if (c.g.state == GROUP_OFF || c.n == 0) return {};
    if (!c.Calc_Bolt_Forces()) return {};
    c.Calc_Group_Head();
    if (model->bolt_check) c.Check_Bolts();
    if (checked) *checked = true;
    return c.r;
}

void Print_Bolt_Group_Check(const BOLT_GROUP_CHECK_RESULT& r, KNOTENBLECH_MODEL* model, FILE* oli, OLI_REPORT& report,
                            int level) {
    const bool details = oli && level > 0;
    Print_Group_Head(r, model, oli, report, details);
    if (r.bolt_check) Print_Bolts(r, oli, report, level, details);
}

int Check_Bolt_Group(KNOTENBLECH_MODEL* model, int group, int lk, FILE* oli, OLI_REPORT& report, int level) {
    bool checked = false;
    const BOLT_GROUP_CHECK_RESULT r = Compute_Bolt_Group_Check(model, group, lk, &checked);
    if (!checked) return 0;
    Print_Bolt_Group_Check(r, model, oli, report, level);
    int failed = r.failed;
    BOLT_GROUP& g = model->bolt_groups[group];
    LK_RESULTS& lkr = model->lk_results[lk - 1];
    BOLT_GROUP_RESULTS& res = lkr.bolt_groups[group];

    // Connection profile.
    if (g.has_profile && model->profile_check) {
        if (Check_Bolt_Profile(model, group, lk, oli, report, level)) failed = 1;
        for (int i : {BOLT_PROFILE_U_NET, BOLT_PROFILE_U_EFF, BOLT_PROFILE_U1, BOLT_PROFILE_U2})
            res.group_values[BOLT_GROUP_U] = Max_Utilisation(res.group_values[BOLT_GROUP_U], res.group_values[i]);
        lkr.summary[1] = Max_Utilisation(lkr.summary[1], res.group_values[BOLT_GROUP_U]);
    }

    Write_Group_Total(oli, report, oli && level > 0, 'M', group, res.group_values[BOLT_GROUP_U]);
    return failed;
}
