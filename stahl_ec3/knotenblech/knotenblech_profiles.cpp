// Connection-profile checks of bolt and weld groups.
#include "stahl_ec3/knotenblech/knotenblech_profiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/rounding.h"
#include "base/textbytes.h"
#include "printlist/olireport.h"
#include "printlist/oliheading.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/bolt_resistances.h"
#include "stahl_ec3/elastic_check.h"
#include "stahl_ec3/fastener_tables.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_distances.h"
#include "stahl_ec3/knotenblech/knotenblech_distribution.h"
#include "stahl_ec3/knotenblech/knotenlasten.h"
#include "stahl_ec3/knotenblech/knotenlasten_points.h"
#include "stahl_ec3/plate_record.h"
#include "stahl_ec3/profile_manager_link.h"

namespace {

void Set_Tab_8() {
    const double tab = 8.0;
    Set_OLI_Para_Tabs(2, nullptr, &tab, 1);
}

// Forces of the member end: load introduction from the load table, load transfer from the
// sums of the group's finite-element results.
bool Profile_Forces(KNOTENBLECH_MODEL* model, int kind, int group, int lk, double* N, double* V, double* M) {
    *N = *V = *M = 0;
    const LK_RESULTS& r = model->lk_results[lk - 1];
    if (kind == 1) {
        const BOLT_GROUP& g = model->bolt_groups[group];
        if (g.state == GROUP_LOAD_TRANSFER) {
            const double* v = r.bolt_groups[group].group_values;
            *N = v[BOLT_GROUP_SUM_FX];
            *V = v[BOLT_GROUP_SUM_FY];
            *M = v[BOLT_GROUP_SUM_MZ] + g.delta_b * v[BOLT_GROUP_SUM_FX];
        } else {
            Get_Group_Load(model, LOAD_POINT_BOLT_GROUP, group + 1, lk, N, V, M, 1);
        }
    } else {
        const WELD_GROUP& g = model->weld_groups[group];
        if (g.state == GROUP_LOAD_TRANSFER) {
            const double* v = r.weld_groups[group].group_values;
            *N = v[WELD_GROUP_SUM_FX];
            *V = v[WELD_GROUP_SUM_FY];
            *M = v[WELD_GROUP_SUM_MZ];
        } else {
            Get_Group_Load(model, LOAD_POINT_WELD_GROUP, group + 1, lk, N, V, M, 1);
        }
    }
    return !(std::fabs(*N) <= 0.01 && std::fabs(*V) <= 0.01 && std::fabs(*M) <= 0.01);
}

void Section_Heading(FILE* oli, OLI_REPORT& report, int level) {
    if (!oli || level <= 0) return;
    End_OLI_Paragraph(oli);
    Write_OLI_Heading(oli, report.level, "Spannungsnachweis des Anschlussprofils");
    // The sketch of the group detail is drawn by the detail drawings once they are part of
    // the build; the check itself does not depend on it.
}

void Value_Line(FILE* oli, int level, const char* symbol_cp, const char* formula_cp, double U) {
    if (!oli) return;
    Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
    if (level >= 1) Write_OLI_Text(oli, "Nachweis: ");
    Write_OLI_Text(oli, "%s", symbol_cp);
    if (level >= 1) Write_OLI_Text(oli, "%s", formula_cp);
    Write_OLI_Utilization_Value(oli, U);
}

// Thickness and width of the profile part that lies on the plate and takes the bolts. An
// angle lies on the leg the group names, flat bars and channels on their web; I, T and Z
// sections lie with a flange on the plate (their edges are the flange edges, b_fo / 2 either
// side of the member axis), so the holes go through t_fo and the flange width b_fo is the width
// a block can tear out of. Hollow sections have the same edges, those of their wall of width
// b_fo (0 for a round tube, whose block then lies between the outer bolt lines).
bool Lies_on_Flange(int type) {
    return Is_Profile_Type_of_Group(PROFILE_GROUP_I, type) || Is_Profile_Type_of_Group(PROFILE_GROUP_T, type) ||
           type == PROFILE_Z;
}

// Width of a hole across the member axis (mm): a slot across the force (as the bearing check
// takes the slots "quer zur Kraftrichtung") is as wide there as it is long, d0 plus the slot.
double Hole_Width_Across(const FASTENER_RECORD& f, double d0) {
    const bool across = f.hole == HOLE_SHORT_SLOT_PERP || f.hole == HOLE_LONG_SLOT_PERP;
    return across && f.oversize_or_slot > 0 ? d0 + f.oversize_or_slot : d0;
}

// A group slot and combination the model holds results for.
bool Is_Group_Slot_Of(const KNOTENBLECH_MODEL* model, int group, int lk) {
    return model && model->lk_results && lk >= 1 && lk <= model->lk_count && group >= 0 && group < GROUP_SLOT_COUNT;
}

bool Is_Hollow_Type(int type) { return Is_Profile_Type_of_Group(PROFILE_GROUP_HOLLOW, type) != 0; }

double Connected_Thickness(const STEEL_PROFILE& p, int leg) { return Get_Connected_Profile_Thickness(p, leg); }

double Connected_Width(const STEEL_PROFILE& p, int leg) {
    if (p.type == PROFILE_L) return leg == 1 ? p.b_fo : p.h;
    if (Lies_on_Flange(p.type)) return p.b_fo;
    if (Is_Hollow_Type(p.type)) return p.b_fo > 0.01 ? p.b_fo : 0.0;
    return p.h;
}

}  // namespace

CONNECTION_PROFILE_FORCES Place_Connection_Profile_Forces(const STEEL_PROFILE* p, int kind, int leg, int mirrored,
                                                          int rotated, double N, double V, double M) {
    CONNECTION_PROFILE_FORCES f{N * 0.001, 0, 0, 0, 0};
    const double v = V * 0.001, m = M * 1e-6;
    if (!p) return f;
    const int type = p->type;
    if (type == PROFILE_L) {
        // The group moment M = N delta_b puts the force on the side of b_1, which is the toe of
        // the connected leg (at -z for leg 0, at -y for leg 1 in the section) and its heel when
        // mirrored: the moment of the section bends that toe in tension.
        if (leg == 0) {
            f.M_y = mirrored ? m : -m;
            f.V_z = mirrored ? -v : v;
        } else {
            f.M_z = mirrored ? -m : m;
            f.V_y = mirrored ? -v : v;
        }
    } else if (Is_Profile_Type_of_Group(PROFILE_GROUP_HOLLOW, type)) {
        const bool round_or_square = p->b_fo <= 0.01 || std::fabs(p->b_fo - p->h) <= 0.01;
        if (round_or_square || (kind == 2 && rotated)) {
            f.M_z = m;
            f.V_y = v;
        } else {
            f.M_y = m;
            f.V_z = -v;
        }
    } else if (type == PROFILE_FLACHSTAHL || type == PROFILE_C || type == PROFILE_U) {
        f.M_y = m;
        f.V_z = -v;
    } else {
        f.M_z = -m;
        f.V_y = -v;
    }
    return f;
}

CONNECTION_PROFILE_STRESS_RESULT Compute_Connection_Profile_Stresses(int kind, const BOLT_GROUP* bolt,
                                                                     const WELD_GROUP* weld, double gamma_M0, double N,
                                                                     double V, double M, int plastic) {
    CONNECTION_PROFILE_STRESS_RESULT r;
    int leg = 0, mirrored = 0, rotated = 0;
    if (kind == 1 && bolt && bolt->has_profile) {
        r.profile = &bolt->profile;
        leg = bolt->profile_leg;
        mirrored = bolt->profile_mirrored;
    } else if (kind == 2 && weld && weld->weld_kind == WELDS_PROFILE) {
        r.profile = &weld->profile;
        leg = weld->profile_leg;
        mirrored = weld->profile_mirrored;
        rotated = weld->profile_rotated;
    }
    if (!r.profile) return r;
    r.gamma_M0 = gamma_M0;
    r.plastic = plastic;
    const CONNECTION_PROFILE_FORCES f = r.forces =
        Place_Connection_Profile_Forces(r.profile, kind, leg, mirrored, rotated, N, V, M);
    if (std::fabs(f.N) <= 0.001 && std::fabs(f.M_y) <= 0.001 && std::fabs(f.M_z) <= 0.001 &&
        std::fabs(f.V_y) <= 0.001 && std::fabs(f.V_z) <= 0.001)
        return r;
    r.tested = true;
    r.section =
        Compute_Section_Stresses(r.profile, gamma_M0, 0, 0, 1, plastic, f.N, f.M_y, f.M_z, f.V_y, f.V_z, 0, 0, 0);
    r.status = r.section.status;
    // The stress and c/t utilisations as the section check gives them back.
    double u_s = 0, u_ct = 0;
    if (r.section.member_check && (r.section.section.member_status & SECTION_CHECK_DONE)) {
        u_s = r.section.section.U_sigma;
        u_ct = r.section.section.U_ct;
    } else if (r.section.closed_form) {
        u_s = r.section.U_sigma;
        u_ct = r.section.U_ct;
    }
    if (!(r.status & SECTION_CHECK_DONE)) {
        r.failed = 1;
        return r;
    }
    r.stored = true;
    if ((r.status & SECTION_CHECK_NOT_POSSIBLE) || (plastic == 1 && !(r.status & SECTION_CHECK_PLASTIC))) {
        r.U1 = r.U2 = -1.0;
        r.failed = 1;
        return r;
    }
    r.U1 = Counted_Utilisation(u_s);
    r.U2 = Counted_Utilisation(u_ct);
    r.failed = (r.U1 < -0.001 || r.U2 < -0.001) ? 1 : 0;
    return r;
}

void Print_Connection_Profile_Stresses(const CONNECTION_PROFILE_STRESS_RESULT& r, FILE* oli, int level) {
    if (!oli || !r.profile) return;
    Set_Tab_8();
    if (!r.tested) return;
    Print_Section_Stresses(r.section, oli, level);
    if (!(r.status & SECTION_CHECK_DONE)) {
        if (r.status & SECTION_CHECK_GRADE_MISMATCH)
            Write_OLI_Text(oli, "%sFür diese Stahlgüte kann der Nachweis nicht geführt werden %s\n"_cp, OLI_Line_Prefix,
                           Get_Verdict_Mark_Alert());
        else
            Write_OLI_Text(oli, "%sDer Nachweis kann nicht geführt werden %s\n", OLI_Line_Prefix,
                           Get_Verdict_Mark_Alert());
    }
}

int Check_Connection_Profile_Stresses(int kind, const BOLT_GROUP* bolt, const WELD_GROUP* weld, double* U1, double* U2,
                                      double gamma_M0, double N, double V, double M, int plastic, FILE* oli,
                                      int level) {
    const CONNECTION_PROFILE_STRESS_RESULT r =
        Compute_Connection_Profile_Stresses(kind, bolt, weld, gamma_M0, N, V, M, plastic);
    Print_Connection_Profile_Stresses(r, oli, level);
    if (r.stored) {
        if (U1) *U1 = r.U1;
        if (U2) *U2 = r.U2;
    }
    return r.failed;
}

bool Is_Single_Angle_On_One_Leg(const BOLT_GROUP& g) {
    return g.profile.type == PROFILE_L && g.rows_y == 1 && !g.both_sided;
}

double Calc_Angle_Reduction_Factor(int bolts, double p1, double d0) {
    const double low = bolts == 2 ? 0.4 : 0.5;
    if (p1 < 2.5 * d0 + 0.001) return low;
    if (p1 > 5 * d0 - 0.001) return 0.7;
    return low + (0.7 - low) * (p1 - 2.5 * d0) / (2.5 * d0);
}

NET_SECTION_FAILURE_LINE Find_Governing_Failure_Line(std::span<const double> along, std::span<const double> across,
                                                     double d0) {
    const std::size_t n = std::min(along.size(), across.size());
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return across[a] < across[b]; });
    // best[i]: the chain of largest deduction that ends in hole order[i] (holes further across
    // follow it; a line passes each line of holes once).
    std::vector<NET_SECTION_FAILURE_LINE> best(n);
    NET_SECTION_FAILURE_LINE governing;
    for (std::size_t i = 0; i < n; ++i) {
        NET_SECTION_FAILURE_LINE& c = best[i];
        c.holes = 1;
        c.deduction = d0;
        const std::size_t k = order[i];
        for (std::size_t j = 0; j < i; ++j) {
            const std::size_t h = order[j];
            const double p = across[k] - across[h];
            if (p <= 0.01) continue;
            const double s = std::fabs(along[k] - along[h]);
            const double step_credit = s * s / (4.0 * p);
            const double deduction = best[j].deduction + d0 - step_credit;
            if (deduction > c.deduction + 1e-9) {
                c = best[j];
                c.holes += 1;
                c.deduction = deduction;
                c.credit += step_credit;
                if (s > 0.01) c.steps += 1;
            }
        }
        if (c.deduction > governing.deduction + 1e-9) governing = c;
    }
    return governing;
}

// Net section of the bolted profile: N_u,Rd, or for slip-resistant bolts (gamma_M0 given)
// N_net,Rd = A_net f_y / gamma_M0 of EN 1993-1-8 Table 3.2, category C. A single angle
// connected by one leg keeps its N_u,Rd of 3.10.3 as well (the eccentric connection), so that
// the smaller of both governs.
BOLT_PROFILE_NET_RESULT Compute_Bolt_Profile_Net_Section(const BOLT_GROUP* g, double d0, double gamma_M0,
                                                         double gamma_M2) {
    BOLT_PROFILE_NET_RESULT r;
    r.category_C = gamma_M0 > 0.0;
    r.d0 = d0;
    r.gamma_M0 = gamma_M0;
    r.gamma_M2 = gamma_M2;
    if (!g || gamma_M2 < 0.001) return r;
    const STEEL_PROFILE& p = g->profile;
    r.fy = p.material.fy;
    r.fu = p.material.fu;
    const double t = r.t = Connected_Thickness(p, g->profile_leg);
    r.single_angle = Is_Single_Angle_On_One_Leg(*g);
    if (r.single_angle) {
        if (r.category_C) r.A_net = Calc_Profile_Net_Area(&p, g->profile_leg, 1, d0, t);
        if (g->rows_x <= 1) {
            // One bolt: N_u,Rd = 2 (e2 - d0/2) t f_u / gamma_M2 (EN 1993-1-8, 3.10.3(2)).
            r.form = NET_SECTION_ANGLE_ONE_BOLT;
            r.e2 = g->profile_mirrored ? g->delta_b + g->b_2 : g->b_1 - g->delta_b;
            r.A = 2 * (r.e2 - d0 / 2) * t;
        } else {
            r.form = NET_SECTION_ANGLE_ONE_ROW;
            r.bolts = g->rows_x;
            r.p1 = g->area_width / (g->rows_x - 1);
            r.A_net = Calc_Profile_Net_Area(&p, g->profile_leg, 1, d0, t);
            r.beta = Calc_Angle_Reduction_Factor(g->rows_x, r.p1, d0);
            r.A = std::max(r.beta * r.A_net, 0.0);
        }
    } else {
        r.form = NET_SECTION_HOLES;
        if (g->arrangement == BOLTS_CIRCLE) {
            // Holes on a circle: the failure line of the largest deduction across them, a
            // straight one or one that zigzags through holes further along (EN 1993-1-1
            // 6.2.2.2(4)); a line following the circle is longer than these and never governs.
            std::vector<double> along, across;
            const int count = std::clamp(g->bolt_count, 0, GROUP_MAX_BOLTS);
            for (int k = 0; k < count; ++k) {
                double u = 0, v = 0;
                Get_Bolt_Group_Axes(*g, g->bolts[k].x, g->bolts[k].y, &u, &v);
                along.push_back(u);
                across.push_back(v);
            }
            if (count == 0) {
                // Not yet placed by the data check: the circle as the group's values give it.
                for (int k = 0; k < std::clamp(g->circle_count, 0, GROUP_MAX_BOLTS); ++k) {
                    const double w = 2.0 * std::numbers::pi * k / g->circle_count;
                    along.push_back(g->circle_radius * std::cos(w));
                    across.push_back(g->circle_radius * std::sin(w));
                }
            }
            const NET_SECTION_FAILURE_LINE line = Find_Governing_Failure_Line(along, across, d0);
            r.A_net = Calc_Profile_Net_Area(&p, g->profile_leg, 0, d0, t) - t * line.deduction;
            r.holes = line.holes;
            r.stagger = line.steps > 0;
        } else {
            r.A_net = Calc_Profile_Net_Area(&p, g->profile_leg, g->rows_y, d0, t);
            r.holes = g->rows_y;
            r.stagger = g->staggered && g->rows_x > 1 && g->rows_y > 1;
            if (r.stagger) {
                // Staggered holes: the failure line of the largest deduction n d0 - sum s²/4p,
                // over the bolt lines as the arrangement lays them out (odd lines shifted by a
                // quarter of the spacing one way, even lines the other way).
                const double sx = g->area_width / (g->rows_x - 1), q = g->area_length / (g->rows_y - 1);
                std::vector<double> along, across;
                for (int j = 0; j < g->rows_y && along.size() < 400; ++j)
                    for (int i = 0; i < g->rows_x && along.size() < 400; ++i) {
                        along.push_back(i * sx + (j % 2 ? 0.25 : -0.25) * sx);
                        across.push_back(j * q);
                    }
                const NET_SECTION_FAILURE_LINE line = Find_Governing_Failure_Line(along, across, d0);
                r.A_net = Calc_Profile_Net_Area(&p, g->profile_leg, 0, d0, t) - t * line.deduction;
                r.holes = line.holes;
                r.stagger = line.steps > 0;
            }
        }
        r.A = std::max(0.9 * r.A_net, 0.0);
    }
    r.A_u = r.A;
    if (!r.category_C || r.single_angle) r.N_u_Rd = r.N_Rd = r.A * r.fu / gamma_M2;
    if (r.category_C) {
        r.N_net_Rd = std::max(r.A_net, 0.0) * r.fy / gamma_M0;
        if (!r.single_angle || r.N_net_Rd < r.N_u_Rd) {
            r.N_Rd = r.N_net_Rd;
            r.A = std::max(r.A_net, 0.0);
        }
    }
    return r;
}

void Print_Bolt_Profile_Net_Section(const BOLT_PROFILE_NET_RESULT& r, FILE* oli, int level) {
    if (!oli || level <= 0 || r.form == NET_SECTION_NONE) return;
    const char* pre = OLI_Line_Prefix;
    const char* dot = OLI_Multiply_Dot;
    if (r.form == NET_SECTION_ANGLE_ONE_BOLT) {
        Write_OLI_Text(oli, "%sWinkel-Profil mit 1 Schraube", pre);
        if (level != 1) Write_OLI_Text(oli, " (einseitig angeschlossen)");
        Write_OLI_Text(oli, ": A = 2%s(e╬\\2╬r-d╬\\0╬r/2)%st = %.2lf mm²"_cp, dot, dot, r.A_u);
        Write_OLI_Text(oli, "  mit d╬\\0╬r = %.1lf mm,  e╬\\2╬r = %.1lf mm"_cp, r.d0, r.e2);
        Write_OLI_Text(oli, "\n");
    } else if (r.form == NET_SECTION_ANGLE_ONE_ROW) {
        Write_OLI_Text(oli, "%sWinkel-Profil mit 1 Schraubenreihe", pre);
        if (level != 1) Write_OLI_Text(oli, " (einseitig angeschlossen, %d Schrauben)", r.bolts);
        Write_OLI_Text(oli, ": β = %.3lf,  A = β%sA╬\\net╬r = %.2lf mm²\n"_cp, r.beta, dot, r.A_u);
        if (level != 1)
            Write_OLI_Text(oli, "%s  mit d╬\\0╬r = %.1lf mm,  p╬\\1╬r = %.1lf mm,  A╬\\net╬r = %.1lf mm²\n"_cp, pre,
                           r.d0, r.p1, r.A_net);
    } else {
        Write_OLI_Text(oli, "%sNettoquerschnitt mit %d Schraube%s", pre, r.holes, r.holes == 1 ? "" : "n");
        if (r.stagger) Write_OLI_Text(oli, " (einschl. Versatz)");
        Write_OLI_Text(oli, " A╬\\net╬r = %.1lf mm²"_cp, r.A_net);
        if (r.category_C) Write_OLI_Text(oli, "\n");
        else Write_OLI_Text(oli, "  →  A = 0.9%sA╬\\net╬r = %.2lf mm²\n"_cp, dot, r.A_u);
    }
    if (!r.category_C || r.single_angle)
        Write_OLI_Text(oli, "%sTragfähigkeit N╬\\u,Rd╬r = A%sf╬\\u╬r/γ╬\\M2╬r = %.2lf kN\n"_cp, pre, dot,
                       r.N_u_Rd * 0.001);
    if (r.category_C) {
        Write_OLI_Text(oli, "%sgleitfeste Verbindung (Kategorie C): N╬\\net,Rd╬r = "_cp, pre);
        if (r.single_angle) Write_OLI_Text(oli, "min(");
        Write_OLI_Text(oli, "A╬\\net╬r%sf╬\\y╬r/γ╬\\M0╬r"_cp, dot);
        if (r.single_angle) Write_OLI_Text(oli, ", N╬\\u,Rd╬r)"_cp);
        Write_OLI_Text(oli, " = %.2lf kN", r.N_Rd * 0.001);
        if (r.single_angle) Write_OLI_Text(oli, ",  A╬\\net╬r = %.1lf mm²"_cp, std::max(r.A_net, 0.0));
        Write_OLI_Text(oli, "\n");
    }
}

double Calc_Bolt_Profile_Net_Resistance(const BOLT_GROUP* g, double d0, double gamma_M2, FILE* oli, int level,
                                        double* area_out) {
    const BOLT_PROFILE_NET_RESULT r = Compute_Bolt_Profile_Net_Section(g, d0, 0.0, gamma_M2);
    Print_Bolt_Profile_Net_Section(r, oli, level);
    if (area_out) *area_out = r.A;
    return r.N_Rd;
}

double Calc_Bolt_Profile_Net_Slip_Resistance(const BOLT_GROUP* g, double d0, double gamma_M0, double gamma_M2,
                                             FILE* oli, int level, double* area_out) {
    if (gamma_M0 < 0.001) {
        if (area_out) *area_out = 0;
        return 0;
    }
    const BOLT_PROFILE_NET_RESULT r = Compute_Bolt_Profile_Net_Section(g, d0, gamma_M0, gamma_M2);
    Print_Bolt_Profile_Net_Section(r, oli, level);
    if (area_out) *area_out = r.A;
    return r.N_Rd;
}

BOLT_PROFILE_BLOCK_RESULT Compute_Bolt_Profile_Block_Tearing(const BOLT_GROUP* g, double d0, double gamma_M0,
                                                             double gamma_M2) {
    BOLT_PROFILE_BLOCK_RESULT r;
    r.gamma_M0 = gamma_M0;
    r.gamma_M2 = gamma_M2;
    if (!g || (g->rows_x <= 0 && g->rows_y <= 0)) return r;
    const STEEL_PROFILE& p = g->profile;
    const int type = p.type;
    const double t = Connected_Thickness(p, g->profile_leg);
    const double h = Connected_Width(p, g->profile_leg);
    const double p1_tot = g->rows_x > 1 ? g->area_width : 0;
    const double p2_tot = g->rows_y > 1 ? g->area_length : 0;
    const bool t_family = Is_Profile_Type_of_Group(PROFILE_GROUP_T, type);
    int centric;
    if (type == PROFILE_C || type == PROFILE_U || (!t_family && std::fabs(g->delta_b) < 0.1 && g->rows_y >= 2))
        centric = 1;
    else if (type == PROFILE_L || t_family) centric = 0;
    else return r;
    double e_a = g->b_1 - g->delta_b - p2_tot / 2;
    double e_b = g->delta_b + g->b_2 - p2_tot / 2;
    const double e1 = g->delta_l - p1_tot / 2;
    const double p1 = g->rows_x > 1 ? p1_tot / (g->rows_x - 1) : 0;
    if (type == PROFILE_L && !centric) {
        if (g->profile_mirrored) e_b = 0;
        else e_a = 0;
    }
    const int ry = std::max(g->rows_y, 1), rx = std::max(g->rows_x, 1);
    // The tension path runs across the holes, the shear path along them.
    const double d_t = Hole_Width_Across(g->fastener, d0);
    double b_net;
    if (t_family && !centric) {
        // T stem, eccentric: the tension path runs from the bolt group to the nearer free edge.
        b_net = std::min(e_a, e_b) + p2_tot - d_t / 2 - (ry - 1) * d_t;
    } else {
        b_net = h - e_a - e_b - d_t / 2 - (ry - 1) * d_t;
    }
    double h_net = e1 - d0 / 2 + (rx - 1) * (p1 - d0);
    if (centric) {
        b_net += d_t / 2;
        h_net *= 2;
    }
    r.checked = true;
    r.centric = centric;
    r.t = t;
    r.b_net = b_net;
    r.h_net = h_net;
    r.fy = p.material.fy;
    r.fu = p.material.fu;
    if (b_net < 0 || h_net < 0) r.V_eff_Rd = -1.0;  // no material left between holes and edges
    else {
        r.resistance = Compute_Block_Tearing_Resistance(centric, t, b_net, h_net, r.fy, r.fu, gamma_M0, gamma_M2);
        r.V_eff_Rd = r.resistance.V;
    }
    return r;
}

void Print_Bolt_Profile_Block_Tearing(const BOLT_PROFILE_BLOCK_RESULT& r, FILE* oli, int level) {
    if (!oli || level <= 0 || !r.checked) return;
    const char* pre = OLI_Line_Prefix;
    const char* dot = OLI_Multiply_Dot;
    if (level != 1) {
        Write_OLI_Text(oli, "%sZug: A╬\\nt╬r = t╬\\w╬r%sb╬\\net╬r = %.2lf cm²"_cp, pre, dot, r.t * r.b_net * 0.01);
        Write_OLI_Text(oli, ",  b╬\\net╬r = %.1lf mm,  t╬\\w╬r = %.1lf mm\n"_cp, r.b_net, r.t);
        Write_OLI_Text(oli, "%sSchub: A╬\\nv╬r = t╬\\w╬r%sh╬\\net╬r = %.2lf cm²"_cp, pre, dot, r.t * r.h_net * 0.01);
        Write_OLI_Text(oli, ",  h╬\\net╬r = %.1lf mm,  t╬\\w╬r = %.1lf mm"_cp, r.h_net, r.t);
        Write_OLI_Text(oli, "\n");
    }
    if (r.V_eff_Rd >= 0) Print_Block_Tearing_Resistance(r.resistance, oli, level);
}

double Calc_Bolt_Profile_Block_Tearing(const BOLT_GROUP* g, double d0, double gamma_M0, double gamma_M2, FILE* oli,
                                       int level, double* b_net_out, double* h_net_out) {
    const BOLT_PROFILE_BLOCK_RESULT r = Compute_Bolt_Profile_Block_Tearing(g, d0, gamma_M0, gamma_M2);
    Print_Bolt_Profile_Block_Tearing(r, oli, level);
    if (b_net_out) *b_net_out = r.b_net;
    if (h_net_out) *h_net_out = r.h_net;
    return r.V_eff_Rd;
}

BOLT_PROFILE_RESULT Calc_Bolt_Profile_Check(KNOTENBLECH_MODEL* model, int group, int lk) {
    BOLT_PROFILE_RESULT r;
    if (!Is_Group_Slot_Of(model, group, lk)) {
        r.failed = 1;
        return r;
    }
    BOLT_GROUP& g = model->bolt_groups[group];
    double* values = model->lk_results[lk - 1].bolt_groups[group].group_values;
    if (!g.has_profile) return r;
    double N, V, M;
    if (!Profile_Forces(model, 1, group, lk, &N, &V, &M)) return r;
    r.checked = true;
    if (g.both_sided) {
        N /= 2;
        V /= 2;
        M /= 2;
    }
    r.N = N, r.V = V, r.M = M;
    const double gM0 = model->safety_factors.gamma_M0, gM2 = model->safety_factors.gamma_M2;
    // A single angle on one leg: its line of bolts lies beside the angle's axis, and the stress
    // check takes the bending of that eccentric connection besides N, on the safe side of the
    // net section below (3.10.3), which allows for the eccentricity by beta without a moment.
    if (Is_Single_Angle_On_One_Leg(g) && std::fabs(N * g.delta_b) > 1.0) {
        r.eccentric_angle = true;
        r.delta_b = g.delta_b;
        r.M_eccentric = N * g.delta_b;
        r.with_load_moment = std::fabs(M - N * g.delta_b) > 1000.0;
    }
    r.stresses = Compute_Connection_Profile_Stresses(1, &g, nullptr, gM0, N, V, M, model->profile_check_plastic);
    if (r.stresses.stored) {
        values[BOLT_PROFILE_U1] = r.stresses.U1;
        values[BOLT_PROFILE_U2] = r.stresses.U2;
    }
    r.failed = r.stresses.failed;
    if (g.arrangement == BOLTS_FREE) {
        r.free_arrangement = true;
        return r;
    }
    if (N <= 0.001) return r;
    r.tension = true;
    r.d0 = Get_Hole_Diameter_d0(&g.fastener);
    if (r.d0 < 0.001) {
        // Without a hole diameter the net section would be the gross section: refuse.
        r.no_hole = true;
        values[BOLT_PROFILE_U_NET] = values[BOLT_PROFILE_U_EFF] = -1.0;
        r.U_net = r.U_eff = -1.0;
        r.failed = 1;
        return r;
    }
    // Net section. Slip-resistant bolts (category C) hold it to N_net,Rd (EN 1993-1-8 Table 3.2).
    // Slots across the member axis take their length out of the section.
    r.slip = Is_Preloaded_Slip_Resistant(&g.fastener);
    const double d_net = Hole_Width_Across(g.fastener, r.d0);
    if (!r.slip || gM0 >= 0.001) r.net = Compute_Bolt_Profile_Net_Section(&g, d_net, r.slip ? gM0 : 0.0, gM2);
    const double N_uRd = r.net.N_Rd;
    if (N_uRd > 0.001) {
        r.U_net = Counted_Utilisation(N / N_uRd);
        r.net_value = PROFILE_VALUE_SET;
        values[BOLT_PROFILE_U_NET] = r.U_net;
        if (r.U_net < 0) r.failed = 1;
    } else if (gM2 >= 0.001) {
        // The holes take the whole section: no resistance, which is no proof.
        r.net_value = PROFILE_VALUE_ERROR;
        r.U_net = values[BOLT_PROFILE_U_NET] = -1.0;
        r.failed = 1;
    }
    // Block tearing. Its blocks are those of bolt rows; a circle of bolts has none (the rows and
    // spacings of the regular pattern stay in the record unused), so it is said, not computed
    // from a pattern that is not there.
    if (g.arrangement == BOLTS_CIRCLE) {
        r.circle = true;
    } else if (g.rows_x > 0 || g.rows_y > 0) {
        r.block_rows = true;
        r.block = Compute_Bolt_Profile_Block_Tearing(&g, r.d0, gM0, gM2);
        const double V_eff = r.block.V_eff_Rd;
        if (V_eff > 0.001) {
            r.U_eff = Counted_Utilisation(N / V_eff);
            r.block_value = PROFILE_VALUE_SET;
            values[BOLT_PROFILE_U_EFF] = r.U_eff;
            if (r.U_eff < 0) r.failed = 1;
        } else if (V_eff < 0) {
            r.block_value = PROFILE_VALUE_ERROR;
            r.U_eff = values[BOLT_PROFILE_U_EFF] = -1.0;
            r.failed = 1;
        }
    }
    return r;
}

void Print_Bolt_Profile_Check(const BOLT_PROFILE_RESULT& r, FILE* oli, OLI_REPORT& report, int level) {
    if (!oli || !r.checked) return;
    const bool details = level > 0;
    const char* pre = OLI_Line_Prefix;
    Section_Heading(oli, report, level);
    if (details && r.eccentric_angle) {
        Write_OLI_Text(oli,
                       "%sWinkel einschenklig angeschlossen: Schraubenreihe um Δb╬\\M╬r = %.1lf mm neben der "
                       "Profilachse\n"_cp,
                       pre, r.delta_b);
        Write_OLI_Text(oli,
                       "%sBiegung aus dem exzentrischen Anschluss: N%sΔb╬\\M╬r = %.2lf kN %s %.1lf mm = %.2lf kNm"_cp,
                       pre, OLI_Multiply_Dot, r.N * 0.001, OLI_Multiply_Dot, r.delta_b, r.M_eccentric * 1e-6);
        if (r.with_load_moment) Write_OLI_Text(oli, ",  gesamt mit der Belastung M = %.2lf kNm", r.M * 1e-6);
        Write_OLI_Text(oli, "\n");
        Write_OLI_Text(oli, "%s(konservativ; der Nettoquerschnitt nach EN 1993-1-8, 3.10.3 erfasst sie mit β)\n"_cp,
                       pre);
    }
    Print_Connection_Profile_Stresses(r.stresses, oli, level);
    if (r.free_arrangement) {
        if (details) {
            Write_OLI_Text(oli,
                           "%sDer Nachweis des Nettoquerschnitts wird bei freiem Schraubenbild nicht geführt %s\n"_cp,
                           pre, Get_Verdict_Mark_Note());
            Write_OLI_Text(oli, "%sDer Nachweis des Blockversagens wird bei freiem Schraubenbild nicht geführt %s\n"_cp,
                           pre, Get_Verdict_Mark_Note());
        }
        return;
    }
    if (!r.tension) return;
    if (r.no_hole) {
        Write_OLI_Text(oli, "%sNettoquerschnitt und Blockversagen: kein Lochdurchmesser d╬\\0╬r %s\n"_cp, pre,
                       Get_Verdict_Mark_Alert());
        return;
    }
    Set_Tab_8();
    if (details) {
        Add_OLI_Para_Space(0.3);
        Write_OLI_Text(oli, "%sNachweis des Nettoquerschnitts für N╬\\Ed╬r = %.2lf kN\n"_cp, pre, r.N * 0.001);
    }
    Print_Bolt_Profile_Net_Section(r.net, oli, level);
    if (r.net_value == PROFILE_VALUE_SET) {
        const char* formula = r.slip ? " = N╬\\Ed╬r/N╬\\net,Rd╬r"_cp.c_str() : " = N╬\\Ed╬r/N╬\\u,Rd╬r"_cp.c_str();
        Value_Line(oli, level, "U╬\\net╬r"_cp, formula, r.U_net);
    } else if (r.net_value == PROFILE_VALUE_ERROR) {
        Write_OLI_Calculation_Error_Line(oli, "(Nettoquerschnitt ≤ 0: Lochabzug größer als der Querschnitt)"_cp);
    }
    if (r.circle) {
        if (details) {
            Add_OLI_Para_Space(0.3);
            Write_OLI_Text(oli, "%sNachweis des Blockversagens für N╬\\Ed╬r = %.2lf kN\n"_cp, pre, r.N * 0.001);
            Write_OLI_Text(oli, "%sDer Nachweis des Blockversagens wird für diese Anordnung nicht geführt %s\n"_cp, pre,
                           Get_Verdict_Mark_Note());
        }
    } else if (r.block_rows) {
        if (details) {
            Add_OLI_Para_Space(0.3);
            Write_OLI_Text(oli, "%sNachweis des Blockversagens für N╬\\Ed╬r = %.2lf kN\n"_cp, pre, r.N * 0.001);
        }
        Print_Bolt_Profile_Block_Tearing(r.block, oli, level);
        if (r.block_value == PROFILE_VALUE_SET) {
            Value_Line(oli, level, "U╬\\eff╬r"_cp, " = N╬\\Ed╬r/V╬\\eff,Rd╬r"_cp, r.U_eff);
        } else if (r.block_value == PROFILE_VALUE_ERROR) {
            Write_OLI_Calculation_Error_Line(oli, "(Blockversagen: keine Fläche zwischen Löchern und Rändern)"_cp);
        } else if (details) {
            // No block of this arrangement and profile is covered (an eccentric bolt group on
            // an I, Z or hollow section, or no material left between holes and edges): say so
            // under the heading instead of leaving it empty.
            Write_OLI_Text(oli, "%sDer Nachweis des Blockversagens wird für diese Anordnung nicht geführt %s\n"_cp, pre,
                           Get_Verdict_Mark_Note());
        }
    }
}

int Check_Bolt_Profile(KNOTENBLECH_MODEL* model, int group, int lk, FILE* oli, OLI_REPORT& report, int level) {
    const BOLT_PROFILE_RESULT r = Calc_Bolt_Profile_Check(model, group, lk);
    Print_Bolt_Profile_Check(r, oli, report, level);
    return r.failed;
}

WELD_PROFILE_RESULT Calc_Weld_Profile_Check(KNOTENBLECH_MODEL* model, int group, int lk) {
    WELD_PROFILE_RESULT r;
    if (!Is_Group_Slot_Of(model, group, lk)) {
        r.failed = 1;
        return r;
    }
    WELD_GROUP& g = model->weld_groups[group];
    double* values = model->lk_results[lk - 1].weld_groups[group].group_values;
    if (g.weld_kind != WELDS_PROFILE) return r;
    double N, V, M;
    if (!Profile_Forces(model, 2, group, lk, &N, &V, &M)) return r;
    r.checked = true;
    // Two profiles, one either side of the plate, share the forces. A hollow section is one
    // slotted tube whose welds lie on both faces of the plate (the data check marks it both
    // sided for that): it carries the whole forces.
    if (g.both_sided && !Is_Hollow_Type(g.profile.type)) {
        N /= 2;
        V /= 2;
        M /= 2;
    }
    r.N = N, r.V = V, r.M = M;
    const double gM0 = model->safety_factors.gamma_M0;
    r.stresses = Compute_Connection_Profile_Stresses(2, nullptr, &g, gM0, N, V, M, model->profile_check_plastic);
    if (r.stresses.stored) {
        values[WELD_PROFILE_U1] = r.stresses.U1;
        values[WELD_PROFILE_U2] = r.stresses.U2;
    }
    r.failed = r.stresses.failed;
    if (g.profile.type != PROFILE_L) return r;
    r.angle = true;
    if (N <= 0.001) return r;
    r.tension = true;
    const double t = g.profile_leg ? g.profile.t_fo : g.profile.t_w;
    r.A_eff = Calc_Profile_Net_Area(&g.profile, g.profile_leg, 0, 0, t);
    r.N_Rd = gM0 > 0.001 ? r.A_eff * g.profile.material.fy / gM0 : 0;
    if (r.N_Rd > 0.001) {
        r.has_U_eff = true;
        r.U_eff = Counted_Utilisation(N / r.N_Rd);
        values[WELD_PROFILE_U_EFF] = r.U_eff;
        if (r.U_eff < 0) r.failed = 1;
    }
    return r;
}

void Print_Weld_Profile_Check(const WELD_PROFILE_RESULT& r, FILE* oli, OLI_REPORT& report, int level) {
    if (!oli || !r.checked) return;
    const bool details = level > 0;
    Section_Heading(oli, report, level);
    Print_Connection_Profile_Stresses(r.stresses, oli, level);
    if (!r.angle) return;
    if (details) Add_OLI_Para_Space(0.3);
    if (!r.tension) return;
    Set_Tab_8();
    const char* pre = OLI_Line_Prefix;
    if (details) {
        Write_OLI_Text(oli, "%sNachweis eines Winkels für N╬\\Ed╬r = %.2lf kN\n"_cp, pre, r.N * 0.001);
        Write_OLI_Text(oli, "%swirksamer Querschnitt A╬\\eff╬r = %.1lf mm²\n"_cp, pre, r.A_eff);
        Write_OLI_Text(oli, "%sTragfähigkeit N╬\\Rd╬r = A╬\\eff╬r%sf╬\\y╬r/γ╬\\M0╬r = %.2lf kN\n"_cp, pre,
                       OLI_Multiply_Dot, r.N_Rd * 0.001);
    }
    if (r.has_U_eff) Value_Line(oli, level, "U╬\\eff╬r"_cp, " = N╬\\Ed╬r/N╬\\Rd╬r"_cp, r.U_eff);
}

int Check_Weld_Profile(KNOTENBLECH_MODEL* model, int group, int lk, FILE* oli, OLI_REPORT& report, int level) {
    const WELD_PROFILE_RESULT r = Calc_Weld_Profile_Check(model, group, lk);
    Print_Weld_Profile_Check(r, oli, report, level);
    return r.failed;
}

double Get_Connected_Profile_Thickness(const STEEL_PROFILE& p, int leg) {
    if (p.type == PROFILE_L) return leg == 1 ? p.t_fo : p.t_w;
    if (Lies_on_Flange(p.type)) return p.t_fo;
    if (Is_Hollow_Type(p.type) && p.b_fo > 0.01 && p.t_fo > 0.001) return p.t_fo;
    return p.t_w;
}
