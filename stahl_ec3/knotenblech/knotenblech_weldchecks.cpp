#include "stahl_ec3/knotenblech/knotenblech_weldchecks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "base/rounding.h"
#include "base/textbytes.h"
#include "platform/vemogrft/vemogrft.h"
#include "printlist/olireport.h"
#include "printlist/oliheading.h"
#include "printlist/olitexts.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_groupdraw.h"
#include "stahl_ec3/knotenblech/knotenblech_utilisation.h"
#include "stahl_ec3/knotenblech/knotenblech_distribution.h"
#include "stahl_ec3/knotenblech/knotenblech_profiles.h"
#include "stahl_ec3/knotenblech/knotenkontur.h"
#include "stahl_ec3/knotenblech/knotenlasten_points.h"
#include "stahl_ec3/weld_check.h"
#include "stahl_ec3/weld_connection.h"
#include "stahl_ec3/weld_resistances.h"

namespace {

// Wall of the profile at its welds, as the data check checks the throat against it: the flange
// of a T or half I section, the wall of width b_fo of an oblong hollow section lying flat,
// otherwise the web.
double Welded_Wall_Thickness(const WELD_GROUP& g) {
    const STEEL_PROFILE& p = g.profile;
    if (Is_Profile_Type_of_Group(PROFILE_GROUP_T, p.type)) return p.t_fo;
    if (Is_Profile_Type_of_Group(PROFILE_GROUP_HOLLOW, p.type) && p.b_fo > 0.01 && std::fabs(p.b_fo - p.h) > 0.01 &&
        !g.profile_rotated)
        return p.t_fo;
    return p.t_w;
}

constexpr double DEG = std::numbers::pi / 180.0;
constexpr double SQRT_HALF = 0.7071067811865476;

// Overall length of the lap in the direction of the force transfer (mm): the extent of the
// group's welds along its axis, the member axis of a profile.
double Lap_Length(const WELD_GROUP& g) {
    const int m = std::clamp(g.end_point_count, 0, GROUP_MAX_END_POINTS);
    const double cx = std::cos(g.angle * DEG), cy = std::sin(g.angle * DEG);
    double lo = 0, hi = 0;
    for (int i = 0; i < m; ++i) {
        const double s = g.end_points[i].x * cx + g.end_points[i].y * cy;
        if (i == 0 || s < lo) lo = s;
        if (i == 0 || s > hi) hi = s;
    }
    return hi - lo;
}

// The line force along a piece is linear between the points it is known at; a weld is checked
// at every point along its length (EN 1993-1-8 4.5.3.3), so each piece is checked at the point
// where the line force is largest, not with its mean. Of two line forces (along, across) the
// larger is the one that stresses the weld more: sqrt(2 f_m² + 3 f_l²) of the directional
// method, the resultant of the simplified one.
double Weld_Stress_Measure(double along, double across, bool directional) {
    return directional ? 2.0 * across * across + 3.0 * along * along : along * along + across * across;
}

// Moment about c of a line force running linearly from f1 at p1 to f2 at p2 (global axes, N/mm):
// the integral of (p - c) x f along the segment, Nmm.
double Segment_Moment(const double p1[2], const double p2[2], const double f1[2], const double f2[2],
                      const double c[2]) {
    const double L = std::hypot(p2[0] - p1[0], p2[1] - p1[1]);
    const double a[2] = {p1[0] - c[0], p1[1] - c[1]}, d[2] = {p2[0] - p1[0], p2[1] - p1[1]};
    const double df[2] = {f2[0] - f1[0], f2[1] - f1[1]};
    auto cross = [](const double* u, const double* v) { return u[0] * v[1] - u[1] * v[0]; };
    return L * (cross(a, f1) + (cross(a, df) + cross(d, f1)) / 2.0 + cross(d, df) / 3.0);
}

// The running state of the check of one weld group in one combination, and its steps.
struct Weld_Group_Check {
    Weld_Group_Check(KNOTENBLECH_MODEL* m_, int group_, int lk_, WELD_GROUP_CHECK_RESULT& r_)
        : model(m_),
          group(group_),
          lk(lk_),
          r(r_),
          g(model->weld_groups[group]),
          lkr(model->lk_results[lk - 1]),
          res(lkr.weld_groups[group]),
          n(Used_Pieces(res)) {}

    KNOTENBLECH_MODEL* model;
    int group, lk;
    WELD_GROUP_CHECK_RESULT& r;
    WELD_GROUP& g;
    LK_RESULTS& lkr;
    WELD_GROUP_RESULTS& res;
    int n;  // weld pieces with results
    PARTIAL_FACTOR_SET factors;
    WELD_CONNECTION c;
    double weld_share = 1.0;  // share of a piece's force one weld carries

    bool Calc_Piece_Forces();
    void Check_Welds();
    void Set_Up_Weld_Connection();
    void Check_Weld_Piece(int k, double& max_piece);
};

// Piece forces (N) from the forces per length of the distribution and the FE line forces, the
// largest line force along each piece and the sums in the group's axes; false for a group
// without weld forces. The sums take each piece's line force as it runs along the piece, so
// that they hold the whole moment the welds carry (a piece's mean at its middle would drop
// the share its variation carries).
bool Weld_Group_Check::Calc_Piece_Forces() {
    r.pieces.assign(n, WELD_PIECE_CHECK{});
    const bool directional = model->weld_method == 0;
    const bool fe_forces = r.fe_forces != 0;
    double sum_R = 0;
    for (int k = 0; k < n; ++k) {
        const WELD_PIECE_RESULT& p = res.pieces[k];
        WELD_PIECE_CHECK& q = r.pieces[k];
        const double along = p.values[WELD_VALUE_ALONG] + p.values[WELD_VALUE_FE_ALONG];
        const double across = p.values[WELD_VALUE_ACROSS] + p.values[WELD_VALUE_FE_ACROSS];
        q.length = p.length;
        q.f_l_mean = along;
        q.f_m_mean = across;
        q.F_l = along * p.length;
        q.F_m = across * p.length;
        sum_R += std::hypot(q.F_l, q.F_m);
        q.f_l = along;
        q.f_m = across;
    }
    if (sum_R < 0.1) return false;

    // The largest line force along each piece: the finite-element values at its points, or the
    // distribution's, which runs linearly along a weld through the pieces' middles (the
    // piece's ends lie half a piece beyond its middle, towards the neighbour before or after).
    double best = 0;
    auto take = [&](int k, double along, double across) {
        const double s = Weld_Stress_Measure(along, across, directional);
        if (s > best) {
            best = s;
            r.pieces[k].f_l = along;
            r.pieces[k].f_m = across;
        }
    };
    for (int k = 0; k < n; ++k) {
        const WELD_PIECE_RESULT& p = res.pieces[k];
        const double d_along = p.values[WELD_VALUE_ALONG], d_across = p.values[WELD_VALUE_ACROSS];
        best = Weld_Stress_Measure(r.pieces[k].f_l, r.pieces[k].f_m, directional);
        if (fe_forces && Used_Points(p) > 0) {
            for (int i = 0; i < Used_Points(p); ++i) {
                const WELD_POINT_RESULT& q = p.points[i];
                take(k, d_along + q.along_1, d_across + q.across_1);
                take(k, d_along + q.along_2, d_across + q.across_2);
            }
            continue;
        }
        const bool before = k > 0 && res.pieces[k - 1].key == p.key;
        const bool after = k + 1 < n && res.pieces[k + 1].key == p.key;
        if (!before && !after) continue;
        // Slope per piece from the neighbours' middles (one piece apart along the weld).
        const WELD_PIECE_RESULT& lo = before ? res.pieces[k - 1] : p;
        const WELD_PIECE_RESULT& hi = after ? res.pieces[k + 1] : p;
        const double steps = (before ? 1.0 : 0.0) + (after ? 1.0 : 0.0);
        const double s_along = (hi.values[WELD_VALUE_ALONG] - lo.values[WELD_VALUE_ALONG]) / steps;
        const double s_across = (hi.values[WELD_VALUE_ACROSS] - lo.values[WELD_VALUE_ACROSS]) / steps;
        const double fe_along = p.values[WELD_VALUE_FE_ALONG], fe_across = p.values[WELD_VALUE_FE_ACROSS];
        for (double side : {-0.5, 0.5})
            take(k, d_along + side * s_along + fe_along, d_across + side * s_across + fe_across);
    }
    for (WELD_PIECE_CHECK& q : r.pieces)
        q.peak_shown = std::fabs(q.f_l * q.length - q.F_l) > 0.5 || std::fabs(q.f_m * q.length - q.F_m) > 0.5;

    // Sums in the group's axes.
    double sfx = 0, sfy = 0, smz = 0;  // N, Nmm
    if (fe_forces) {
        const double centre[2] = {g.load_x, g.load_y};
        for (int k = 0; k < n; ++k) {
            const WELD_PIECE_RESULT& p = res.pieces[k];
            const double F_l = r.pieces[k].F_l, F_m = r.pieces[k].F_m;
            const double phi = p.angle * DEG, d = (p.angle - g.angle) * DEG;
            const double c = std::cos(phi), s = std::sin(phi);
            sfx += F_l * std::cos(d) - F_m * std::sin(d);
            sfy += F_m * std::cos(d) + F_l * std::sin(d);
            const double d_along = p.values[WELD_VALUE_ALONG], d_across = p.values[WELD_VALUE_ACROSS];
            if (Used_Points(p) == 0) {
                smz += (c * F_m + s * F_l) * (p.cx - g.load_x) - (c * F_l - s * F_m) * (p.cy - g.load_y);
                continue;
            }
            // The moment of the line force as it runs along the piece's segments.
            for (int i = 0; i < Used_Points(p); ++i) {
                const WELD_POINT_RESULT& q = p.points[i];
                const double a1 = d_along + q.along_1, m1 = d_across + q.across_1;
                const double a2 = d_along + q.along_2, m2 = d_across + q.across_2;
                const double p1[2] = {q.x1, q.y1}, p2[2] = {q.x2, q.y2};
                const double f1[2] = {c * a1 - s * m1, s * a1 + c * m1}, f2[2] = {c * a2 - s * m2, s * a2 + c * m2};
                smz += Segment_Moment(p1, p2, f1, f2, centre);
            }
        }
    }
    r.sum_F_x = res.group_values[WELD_GROUP_SUM_FX] = sfx;
    r.sum_F_y = res.group_values[WELD_GROUP_SUM_FY] = sfy;
    r.sum_M_z = res.group_values[WELD_GROUP_SUM_MZ] = smz;
    return true;
}

// The weld connection every piece is checked with.
void Weld_Group_Check::Set_Up_Weld_Connection() {
    Copy_Partial_Factor_Set(&model->safety_factors, &factors);
    factors.standard = 0;  // the model's values as they stand
    std::memset(&c, 0, sizeof c);
    Init_Weld_Connection(&c);
    c.factors = &factors;
    Copy_Weld_Record(&g.weld, &c.weld);
    Copy_Plate_Record(&model->plate, &c.plate_1);
    Copy_Plate_Record(&c.plate_1, &c.plate_2);
    if (g.weld_kind == WELDS_PROFILE) {
        c.plate_2.t = Welded_Wall_Thickness(g);
        Copy_Material_Record(&g.profile.material, &c.plate_2.material);
    }
    c.load_mode = WELD_LOAD_PER_LENGTH;
    c.forces_present = 1;
    c.side = (g.weld_kind != WELDS_PLATE_EDGE && g.both_sided == 0) ? 1 : 0;
    c.options = model->weld_method == 0 ? WELD_OPT_DIRECTIONAL : 0;
    c.skip_data_check = model->weld_throat_check ? 0 : 1;
    // Welded on both faces of the plate, each piece's line force is carried by two welds of
    // throat a alike (fillet welds, butt welds not welded through): each weld is checked
    // with half of it. A butt weld welded through is one weld over the plate thickness.
    const bool two_welds =
        c.side == 0 && (c.weld.kind == WELD_FILLET || (c.weld.kind == WELD_BUTT && !Is_Butt_Weld_Welded_Through(&c)));
    r.two_welds = two_welds ? 1 : 0;
    weld_share = two_welds ? 0.5 : 1.0;
    // A member end lapped onto the plate (a profile, or free fillet welds bringing in a load;
    // not the edge welds of a T joint nor a support line) longer than 150 a does not carry its
    // welds' full resistance: the stress runs unevenly along them (EN 1993-1-8 4.11).
    r.beta_Lw = 1.0;
    r.a = c.weld.a;
    const bool lap = g.weld_kind == WELDS_PROFILE || (g.weld_kind == WELDS_FREE && g.state == GROUP_LOAD_INTRODUCTION);
    if (lap && c.weld.kind == WELD_FILLET) {
        r.L_j = Lap_Length(g);
        r.beta_Lw = Calc_Long_Lap_Factor_beta_Lw1(r.L_j, c.weld.a);
    }
    r.long_lap = r.beta_Lw < 1.0 ? 1 : 0;
}

// Check of one piece, storing with the envelope per piece over the combinations.
void Weld_Group_Check::Check_Weld_Piece(int k, double& max_piece) {
    WELD_PIECE_RESULT& p = res.pieces[k];
    WELD_PIECE_CHECK& q = r.pieces[k];
    const double l_m = p.length * 0.001;
    double U = 0;
    if (l_m <= 0.0) {
        // A piece of no length cannot carry its force: not determinable.
        q.no_length = 1;
        U = -1.0;
    } else if (r.directional) {
        c.F_sigma_perp = c.F_tau_perp = weld_share * q.f_m * 1000.0 * SQRT_HALF;
        c.F_tau_par = weld_share * q.f_l * 1000.0;
        q.F_sigma_perp = c.F_sigma_perp;
        q.F_tau_perp = c.F_tau_perp;
        q.F_tau_par = c.F_tau_par;
        q.loaded = std::fabs(c.F_sigma_perp) > 0.001 || c.F_tau_par != 0;
    } else {
        c.F_sigma_perp = c.F_tau_perp = c.F_tau_par = 0;
        c.F_w_Ed_given = q.F_w_Ed = weld_share * std::hypot(q.f_l, q.f_m) * 1000.0;
        q.loaded = c.F_w_Ed_given > 0.001;
    }
    if (q.loaded) {
        q.connection_failed = Compute_Weld_Connection(&c, 0, "", &q.connection) != 0;
        q.U_w = c.U_max;
        if (q.connection_failed) U = -1.0;
        else if (r.long_lap) U = Counted_Utilisation(c.U_max / r.beta_Lw);
        else U = Counted_Utilisation(c.U_max);
    }
    if (U < -0.1) r.failed = 1;
    q.U = U;
    // Storing, with the envelope per piece over the combinations.
    p.value_2 = U;
    max_piece = Max_Utilisation(max_piece, U);
    WELD_GROUP_RESULTS& envelope = model->max_results.weld_groups[group];
    if (Used_Pieces(envelope) < k + 1) Set_Piece_Count(&envelope, k + 1);
    WELD_PIECE_RESULT& env = envelope.pieces[k];
    env.value_2 = Max_Utilisation(env.value_2, U);
}

// Weld check of every piece and the group's weld utilisation.
void Weld_Group_Check::Check_Welds() {
    r.weld_check = 1;
    Set_Up_Weld_Connection();
    double max_piece = 0;
    for (int k = 0; k < n; ++k) Check_Weld_Piece(k, max_piece);
    r.U_pieces = res.group_values[WELD_GROUP_U_PIECES] = max_piece;
    res.group_values[WELD_GROUP_U] = max_piece;
    lkr.summary[2] = Max_Utilisation(lkr.summary[2], max_piece);
}

// The print of one piece.
void Print_Weld_Piece(const WELD_GROUP_CHECK_RESULT& r, int k, FILE* oli, int level) {
    const WELD_PIECE_CHECK& q = r.pieces[k];
    const int nr = k + 1;
    if (level > 0) {
        Write_OLI_Text(oli, "%s╬uAbschn. %d╬r:  "_cp, OLI_Line_Prefix, nr);
        if (r.fe_forces)
            Write_OLI_Text(oli, "f╬\\l╬r = %.1lf N/mm,  f╬\\m╬r = %.1lf N/mm  →  "_cp, q.f_l_mean, q.f_m_mean);
        Write_OLI_Text(oli, "F╬\\l╬r = %.2lf kN,  F╬\\m╬r = %.2lf kN"_cp, q.F_l * 0.001, q.F_m * 0.001);
        Write_OLI_Text(oli, ",  l╬\\%d╬r = %.1lf mm\n"_cp, nr, q.length);
        if (q.peak_shown)
            Write_OLI_Text(oli, "%sgrößte Linienkraft im Abschnitt:  f╬\\l╬r = %.1lf N/mm,  f╬\\m╬r = %.1lf N/mm\n"_cp,
                           OLI_Line_Prefix, q.f_l, q.f_m);
    }
    if (!q.no_length && level > 1) {
        if (r.directional) {
            Write_OLI_Text(oli, "%sKräfte auf der wirksamen Nahtfläche:"_cp, OLI_Line_Prefix);
            if (q.loaded) {
                if (std::fabs(q.F_sigma_perp) > 0.001) {
                    Write_OLI_Text(oli, "  F╬\\Ed╬r(σ╬\\%s╬r) = %.2lf kN/cm"_cp, "s", q.F_sigma_perp * 1e-5);
                    Write_OLI_Text(oli, "  F╬\\Ed╬r(τ╬\\%s╬r) = %.2lf kN/cm"_cp, "s", q.F_tau_perp * 1e-5);
                }
                if (std::fabs(q.F_tau_par) > 0.001)
                    Write_OLI_Text(oli, "  F╬\\Ed╬r(τ╬\\%s╬r) = %.2lf kN/cm"_cp, "p", q.F_tau_par * 1e-5);
                Write_OLI_Text(oli, "\n");
            } else {
                Write_OLI_Text(oli, "  F╬\\Ed╬r(σ╬\\%s╬r) = F╬\\Ed╬r(τ╬\\%s╬r) = F╬\\Ed╬r(τ╬\\%s╬r) = 0\n"_cp, "s", "s",
                               "p");
            }
        } else {
            Write_OLI_Text(oli, "%sKraft auf der wirksamen Nahtfläche:"_cp, OLI_Line_Prefix);
            if (q.loaded) Write_OLI_Text(oli, "  F╬\\w,Ed╬r = %.2lf kN/cm\n"_cp, q.F_w_Ed * 1e-5);
            else Write_OLI_Text(oli, "  F╬\\w,Ed╬r = 0\n"_cp);
        }
    }
    if (q.loaded) {
        // The minimal report shows the group's result only, not the lines of every piece.
        if (level > 0) Print_Weld_Connection(q.connection, oli, level - 1);
        if (!q.connection_failed && r.long_lap && level > 1)
            Write_OLI_Text(oli, "%slanger Überlappungsstoß:  U = %.3lf / %.3lf = %.3lf\n"_cp, OLI_Line_Prefix, q.U_w,
                           r.beta_Lw, q.U);
    }
    if (q.U < -0.1) {
        Write_OLI_Text(oli, "%s╬H%sFehler beim Nachweis der Schweißnähte !!%s\n"_cp, OLI_Line_Prefix,
                       Get_Colour_Mark_Red(), Get_Colour_Mark_Reset());
        if (level > 0) Add_OLI_Para_Space(0.3);
    }
}

}  // namespace

int Compute_Weld_Group(KNOTENBLECH_MODEL* model, int group, int lk, WELD_GROUP_CHECK_RESULT* r) {
    if (!r) return 0;
    *r = WELD_GROUP_CHECK_RESULT{};
    if (!model || group < 0 || group >= GROUP_SLOT_COUNT || lk < 1 || lk > model->lk_count || !model->lk_results)
        return 0;
    Weld_Group_Check w(model, group, lk, *r);
    const WELD_GROUP& g = w.g;
    if (g.state == GROUP_OFF || w.n == 0) return 0;
    r->group = group;
    r->lk = lk;
    r->state = g.state;
    r->fe_elastic_support = g.fe_elastic_support;
    r->fe_forces = g.state == GROUP_LOAD_TRANSFER || g.fe_elastic_support;
    r->directional = model->weld_method == 0;
    if (!w.Calc_Piece_Forces()) return 0;
    r->load_x = g.load_x;
    r->load_y = g.load_y;
    r->angle = g.angle;
    r->weld_length = g.weld_length;
    r->end_point_count = g.end_point_count;
    if (g.state == GROUP_LOAD_INTRODUCTION)
        r->load_found = Get_Group_Load(model, LOAD_POINT_WELD_GROUP, group + 1, lk, &r->F_x, &r->F_y, &r->M_z, 0);
    if (model->weld_check) w.Check_Welds();
    return 1;
}

void Print_Weld_Group(const WELD_GROUP_CHECK_RESULT& r, KNOTENBLECH_MODEL* model, FILE* oli, OLI_REPORT& report,
                      int level) {
    const int group = r.group, lk = r.lk;
    const bool details = oli && level > 0;
    // Section head: load point, loads, the group plan, the force plot and the tabs of the piece lines.
    if (oli) {
        End_OLI_Paragraph(oli);
        OLI_reserveSpaceCM(oli, 3.0f);
        Write_OLI_Heading_Bookmark(oli, report.level, 16, "Schweißnaht L%d%s"_cp, group + 1,
                                   r.state == GROUP_LOAD_TRANSFER ? " (Lastabtrag)" : " (Lasteintrag)");
        ++report.level;
        Add_OLI_Para_Space(0.3);
    }
    if (details) {
        Write_OLI_Text(oli, "%s%spunkt x╬\\L╬r = %.1lf mm, y╬\\L╬r = %.1lf mm, α╬\\L╬r = %.1lf°"_cp, OLI_Line_Prefix,
                       r.state == GROUP_LOAD_TRANSFER ? "Lager" : "Last", r.load_x, r.load_y, r.angle);
        Write_OLI_Text(oli, ", Länge l╬\\L╬r = %.1lf mm\n"_cp, r.weld_length);
        if (r.state == GROUP_LOAD_INTRODUCTION && r.load_found)
            Write_OLI_Text(oli, "%sBelastung F╬\\x,Ed╬r = %.2lf kN, F╬\\y,Ed╬r = %.2lf kN, M╬\\z,Ed╬r = %.2lf kNm\n"_cp,
                           OLI_Line_Prefix, r.F_x * 0.001, r.F_y * 0.001, r.M_z * 1e-6);
        if (r.end_point_count < 3)
            Write_OLI_Text(oli, "%sEine Naht wird in %d Abschnitte unterteilt. ", OLI_Line_Prefix, 6);
        else
            Write_OLI_Text(oli, "%sDie Gruppe besteht aus %d Nähten mit jeweils %d Abschnitten. "_cp, OLI_Line_Prefix,
                           r.end_point_count / 2, 6);
        Write_OLI_Text(oli, "Je Abschnitt wirken die Nahtkräfte F╬\\l╬r und F╬\\m╬r,\n"_cp);
        // The sums are what the welds give back to the plate: the reaction, against the load,
        // in the group's axes x, y (turned by alpha_L) about its load point.
        const char* sums =
            "ΣF╬\\x,i╬r = %.2lf kN, ΣF╬\\y,i╬r = %.2lf kN, ΣM╬\\z,i╬r = %.2lf kNm\n"
            "(Summen in den Achsen x, y der Naht, um α╬\\L╬r gedreht, mit dem Richtungssinn der "
            "Reaktion)\n"_cp;
        if (r.state == GROUP_LOAD_TRANSFER) {
            Write_OLI_Text(oli, "%sdie aus den FEM-Ergebnissen resultieren: ", OLI_Line_Prefix);
            Write_OLI_Text(oli, sums, r.sum_F_x * 0.001, r.sum_F_y * 0.001, r.sum_M_z * 1e-6);
        } else if (r.fe_elastic_support) {
            Write_OLI_Text(
                oli,
                "%sdie aus der aufgeteilten Belastung sowie den gemittelten FEM-Ergebnissen (f╬\\l╬r, f╬\\m╬r) resultieren.\n"_cp,
                OLI_Line_Prefix);
            Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
            Write_OLI_Text(oli, sums, r.sum_F_x * 0.001, r.sum_F_y * 0.001, r.sum_M_z * 1e-6);
        } else {
            Write_OLI_Text(oli, "%sdie aus der aufgeteilten Belastung (f╬\\l╬r, f╬\\m╬r) resultieren.\n"_cp,
                           OLI_Line_Prefix);
        }
        // The numbered plan of the group for this combination, at the report's paper scale.
        if (model->drawing_scale > 0.001) {
            End_OLI_Paragraph(oli);
            Draw_Group_Plan(model, oli, 0, group, lk);
        }
    }
    Print_Weld_Force_Plot(3, lk - 1, group, model, 1, oli, report, level);
    if (oli) {
        const double tabs[5] = {12, 27, 42, 57, 72};
        Set_OLI_Para_Tabs(2, nullptr, tabs, 5);
    }
    if (!r.weld_check) return;

    if (details) {
        End_OLI_Paragraph(oli);
        Write_OLI_Heading(oli, report.level, "Nachweis der Schweißnähte"_cp);
        if (r.two_welds)
            Write_OLI_Text(
                oli, "%sbeidseitig geschweißt: Nahtkräfte bezogen auf 2 Nähte  →  je Naht F╬\\l╬r/2, F╬\\m╬r/2\n"_cp,
                OLI_Line_Prefix);
        if (r.long_lap)
            Write_OLI_Text(
                oli,
                "%slanger Überlappungsstoß: β╬\\Lw,1╬r = 1.2 - 0.2%sL╬\\j╬r/(150%sa) = %.3lf,  L╬\\j╬r = %.1lf mm > 150%sa = %.1lf mm  →  U = U╬\\w╬r/β╬\\Lw,1╬r\n"_cp,
                OLI_Line_Prefix, OLI_Multiply_Dot, OLI_Multiply_Dot, r.beta_Lw, r.L_j, OLI_Multiply_Dot, 150.0 * r.a);
    }
    if (oli)
        for (int k = 0; k < static_cast<int>(r.pieces.size()); ++k) Print_Weld_Piece(r, k, oli, level);
    if (details) {
        if (level == 1) {
            Write_OLI_Text(oli, "%sGesamt:", OLI_Line_Prefix);
            Write_OLI_Text(oli, " ╬tU╬\\sa╬r"_cp);
        } else {
            Add_OLI_Para_Space(0.3);
            Write_OLI_Text(oli, "%sAusnutzung der Schweißnähte╬r:  U╬\\sa╬r"_cp, OLI_Line_Prefix);
        }
        Write_OLI_Utilization_Value(oli, r.U_pieces);
    }
    Print_Weld_Force_Plot(4, lk - 1, group, model, 1, oli, report, level);
}

int Check_Weld_Group(KNOTENBLECH_MODEL* model, int group, int lk, FILE* oli, OLI_REPORT& report, int level) {
    WELD_GROUP_CHECK_RESULT r;
    if (!Compute_Weld_Group(model, group, lk, &r)) return 0;
    Print_Weld_Group(r, model, oli, report, level);
    int failed = r.failed;
    WELD_GROUP_RESULTS& res = model->lk_results[lk - 1].weld_groups[group];

    // Connection profile.
    if (model->weld_groups[group].weld_kind == WELDS_PROFILE && model->profile_check) {
        if (Check_Weld_Profile(model, group, lk, oli, report, level)) failed = 1;
        for (int i : {WELD_PROFILE_U_EFF, WELD_PROFILE_U1, WELD_PROFILE_U2})
            res.group_values[WELD_GROUP_U] = Max_Utilisation(res.group_values[WELD_GROUP_U], res.group_values[i]);
        LK_RESULTS& lkr = model->lk_results[lk - 1];
        lkr.summary[2] = Max_Utilisation(lkr.summary[2], res.group_values[WELD_GROUP_U]);
    }

    Write_Group_Total(oli, report, oli && level > 0, 'L', group, res.group_values[WELD_GROUP_U]);
    return failed;
}
