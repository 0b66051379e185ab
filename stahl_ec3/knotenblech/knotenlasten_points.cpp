/*
 * Turns the rows of the load table into what the calculation and the printout of the connection
 * need. Rows are picked by combination, group kind and group number, their forces summed, and
 * their moments shifted as the table's reference mode demands. The equilibrium test turns these
 * sums into the global axes and measures the totals against the largest single group. The print
 * shows the rows of load-introduction groups and then names the loaded rows that the calculation
 * leaves out. The combination count must be settled first, because it bounds the result blocks in
 * which the equilibrium flag is stored.
 */
#include "stahl_ec3/knotenblech/knotenlasten_points.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "base/geo2d.h"
#include "base/textbytes.h"
#include "platform/vemogrft/vemogrft.h"
#include "printlist/olifile.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "printlist/olitexts.h"
#include "stahl_ec3/knotenblech/knotenblech.h"

namespace {

// Bounds a stored group count to the slots that exist, so that loops up to the result stay inside
// the group arrays: 12 gives 10, -1 gives 0.
int Offered(int count) { return std::clamp(count, 0, GROUP_SLOT_COUNT); }

// State of the addressed group slot; 0 for a kind or group number that addresses none.
int Row_Group_State(const KNOTENBLECH_MODEL* m, int kind, int group) {
    // Group numbers count from 1 and the arrays from 0, so the range is tested before group - 1
    // becomes an index. Groups 0 and 11 both come back as off.
    if (group < 1 || group > GROUP_SLOT_COUNT) return GROUP_OFF;
    if (kind == LOAD_POINT_BOLT_GROUP) return m->bolt_groups[group - 1].state;
    if (kind == LOAD_POINT_WELD_GROUP) return m->weld_groups[group - 1].state;
    return GROUP_OFF;
}

// The angle of the group's load point: F_x and F_y of its rows act along its axes.
double Row_Group_Angle(const KNOTENBLECH_MODEL* m, int kind, int group) {
    if (group < 1 || group > GROUP_SLOT_COUNT) return 0.0;
    if (kind == LOAD_POINT_BOLT_GROUP) return m->bolt_groups[group - 1].angle;
    if (kind == LOAD_POINT_WELD_GROUP) return m->weld_groups[group - 1].angle;
    return 0.0;
}

// Gives 0 for a missing row block or a negative count, so a loop bounded by it does not touch a
// null rows pointer.
int Row_Count(const KNOTENBLECH_MODEL* m) { return m->load_table.rows ? std::max(m->load_table.row_count, 0) : 0; }

// Whether the group's moment takes part in the reference point of mode 2 and the profile
// offset of modes 0 and 1.
bool Bolt_Profile(const KNOTENBLECH_MODEL* m, int kind, int group) {
    // The kind is tested first, so the number of a weld group does not index the bolt groups. The
    // group number itself is not checked: it must already be within 1..10.
    return kind == LOAD_POINT_BOLT_GROUP && m->bolt_groups[group - 1].has_profile;
}

// Needs a group number within 1..10. Without a connection profile the distance counts as 0, which
// leaves the moment of a mode 2 row as entered.
double Reference_Distance(const KNOTENBLECH_MODEL* m, int kind, int group) {
    double lx, ly;
    if (kind == LOAD_POINT_BOLT_GROUP) {
        if (!m->bolt_groups[group - 1].has_profile) return 0.0;
        lx = m->bolt_groups[group - 1].load_x;
        ly = m->bolt_groups[group - 1].load_y;
    } else {
        if (m->weld_groups[group - 1].weld_kind != WELDS_PROFILE) return 0.0;
        lx = m->weld_groups[group - 1].load_x;
        ly = m->weld_groups[group - 1].load_y;
    }
    return Calc_Distance(lx, ly, m->load_table.ref_x, m->load_table.ref_y);
}

// The row's moment referred as profile_reference asks.
double Referred_Moment(const KNOTENBLECH_MODEL* m, const LOAD_ROW& row, int profile_reference) {
    // The row must have passed Row_Matches, which guarantees a group number that may be used as an
    // index here. For weld groups, and for bolt groups without a profile, delta_b is 0 and modes 0
    // and 1 return the entered moment.
    const double delta_b = Bolt_Profile(m, row.kind, row.group) ? m->bolt_groups[row.group - 1].delta_b : 0.0;
    switch (m->load_table.ref_mode) {
        // Modes 0 and 1 apply the same offset in opposite directions, because the moment is
        // entered at different places. With fx = 10000 N, delta_b = 5 mm and mz = 200000 Nmm, mode
        // 0 gives 250000 Nmm for the profile, and mode 1 gives 150000 Nmm for the node axes.
        case 0: return profile_reference ? row.mz + row.fx * delta_b : row.mz;
        case 1: return profile_reference ? row.mz : row.mz - row.fx * delta_b;
        case 2: {
            const double d = Reference_Distance(m, row.kind, row.group);
            return profile_reference ? row.mz + d * row.fy : row.mz - d * row.fy;
        }
        default: return 0.0;
    }
}

// Whether the row's group is one of the slots the calculation goes through.
bool Row_Group_Offered(const KNOTENBLECH_MODEL* m, int kind, int group) {
    // Each kind has its own count of offered groups. Any kind other than a bolt group is measured
    // against the weld groups, so callers sort out unknown kinds beforehand.
    const int offered = kind == LOAD_POINT_BOLT_GROUP ? m->bolt_group_count : m->weld_group_count;
    return group >= 1 && group <= std::clamp(offered, 0, GROUP_SLOT_COUNT);
}

// Why a loaded row of a bolt or weld group takes no part in the calculation; null when it does.
const char* Uncalculated_Reason(const KNOTENBLECH_MODEL* m, const LOAD_ROW& r) {
    if (r.kind != LOAD_POINT_BOLT_GROUP && r.kind != LOAD_POINT_WELD_GROUP) return nullptr;
    // Rows without a noticeable value need no explanation in the print. The limit of 0.001 is the
    // one Check_Load_Table uses to count loaded rows.
    if (!(std::fabs(r.fx) > 0.001 || std::fabs(r.fy) > 0.001 || std::fabs(r.mz) > 0.001)) return nullptr;
    // The order decides which reason is named when several apply. Testing the slot first also
    // catches group numbers outside 1..10, which Row_Group_State would otherwise report as
    // switched off.
    if (!Row_Group_Offered(m, r.kind, r.group)) return "die Gruppe liegt jenseits der angebotenen Gruppen"_cp;
    const int state = Row_Group_State(m, r.kind, r.group);
    if (state == GROUP_OFF) return "die Gruppe ist ausgeschaltet"_cp;
    if (state == GROUP_LOAD_TRANSFER) return "die Gruppe trägt Lasten ab (Lastabtrag)"_cp;
    if (r.lk < 1) return "keine Lastkombination"_cp;
    return nullptr;
}

// The rows of the table that the calculation leaves out, each with its reason: the engineer
// sees every entered load either calculated or named here.
void Print_Uncalculated_Load_Rows(const KNOTENBLECH_MODEL* m, FILE* oli, const LOAD_UNITS& u) {
    const LOAD_TABLE& t = m->load_table;
    bool first = true;
    for (int i = 0; i < Row_Count(m); ++i) {
        const LOAD_ROW& r = t.rows[i];
        const char* reason = Uncalculated_Reason(m, r);
        if (!reason) continue;
        // The heading waits for the first row that has a reason, so nothing is printed when no row
        // is left out.
        if (first) {
            Add_OLI_Para_Space(0.2);
            Write_OLI_Text(oli, "%s╬_Nicht berechnete Lasten╬r\n"_cp, OLI_Line_Prefix);
            first = false;
        }
        Write_OLI_Text(oli, "%sLk %d, %s%d: ", OLI_Line_Prefix, r.lk, r.kind == LOAD_POINT_BOLT_GROUP ? "M" : "L",
                       r.group);
        Write_OLI_Text(oli, "F╬\\x,Ed╬r = %.2lf %s, F╬\\y,Ed╬r = %.2lf %s, M╬\\z,Ed╬r = %.2lf %s"_cp,
                       u.force_factor * r.fx, u.force_unit, u.force_factor * r.fy, u.force_unit, u.moment_factor * r.mz,
                       u.moment_unit);
        Write_OLI_Text(oli, " - nicht berechnet, %s %s\n", reason, Get_Verdict_Mark_Alert());
    }
}

bool Row_Matches(const KNOTENBLECH_MODEL* m, const LOAD_ROW& row, int kind, int group, int lk) {
    // A match implies a group number within 1..10, since Row_Group_State reports other numbers as
    // off. Groups that are off or transfer loads do not match, even if rows were entered for them.
    return row.lk == lk && row.kind == kind && row.group == group &&
           Row_Group_State(m, kind, group) == GROUP_LOAD_INTRODUCTION;
}

}  // namespace

int Check_Load_Table(KNOTENBLECH_MODEL* model) {
    if (!model) return 1;
    const int old_count = model->lk_count;
    int count = 0;
    int loaded = 0;
    for (int i = 0; i < Row_Count(model); ++i) {
        const LOAD_ROW& row = model->load_table.rows[i];
        if (row.kind != LOAD_POINT_BOLT_GROUP && row.kind != LOAD_POINT_WELD_GROUP) continue;
        const int state = Row_Group_State(model, row.kind, row.group);
        if (state == GROUP_OFF) continue;
        const int offered =
            Offered(row.kind == LOAD_POINT_BOLT_GROUP ? model->bolt_group_count : model->weld_group_count);
        // A row beyond the offered slots or in a load-transfer group is not counted as loaded, yet
        // its combination number still enters the maximum below.
        if (row.group <= offered && state != GROUP_LOAD_TRANSFER &&
            (std::fabs(row.fx) > 0.001 || std::fabs(row.fy) > 0.001 || std::fabs(row.mz) > 0.001))
            ++loaded;
        // The count is the highest number, not the number of different combinations: rows with Lk
        // 1 and Lk 3 give 3, and combination 2 keeps an empty place. Starting from 0 keeps
        // negative numbers out.
        count = std::max(count, row.lk);
    }
    // lk_count also sizes the owned result array: keep both in step, so that no reader or
    // release walks past the blocks. The calculation sizes them again before the distribution.
    if (count != old_count || !model->lk_results) Init_LK_Results(model, count);
    // With an unchanged count and an existing array the blocks are not reset, so earlier results
    // stay in place.
    model->lk_count = count;
    return loaded > 0 ? loaded : 1;
}

int Get_Group_Load(KNOTENBLECH_MODEL* model, int kind, int group, int lk, double* f_x, double* f_y, double* m_z,
                   int profile_reference) {
    double sx = 0.0, sy = 0.0, sm = 0.0;
    int found = 0;
    if (model && group >= 1 && group <= GROUP_SLOT_COUNT) {
        for (int i = 0; i < Row_Count(model); ++i) {
            const LOAD_ROW& row = model->load_table.rows[i];
            if (!Row_Matches(model, row, kind, group, lk)) continue;
            // Set by the match alone: a matching row with zero loads still returns 1, which tells
            // it apart from a missing row.
            found = 1;
            sx += row.fx;
            sy += row.fy;
            // Unknown reference modes add no moment.
            sm += Referred_Moment(model, row, profile_reference);
        }
    }
    // The outputs are written on every path, also for a null model or a group out of range, so a
    // caller does not read old values.
    if (f_x) *f_x = sx;
    if (f_y) *f_y = sy;
    if (m_z) *m_z = sm;
    return found;
}

int Check_LK_Equilibrium(KNOTENBLECH_MODEL* model, int lk, FILE* oli, int level) {
    // With load-transfer groups the plate has supports that take up a difference, so the loads
    // need not balance by themselves.
    if (!model || model->has_load_transfer_groups) return 0;
    constexpr double DEG = std::numbers::pi / 180.0;
    double F_max = 0.0, M_max = 0.0, SX = 0.0, SY = 0.0, SM = 0.0;
    for (int kind : {LOAD_POINT_BOLT_GROUP, LOAD_POINT_WELD_GROUP}) {
        const int n = Offered(kind == LOAD_POINT_BOLT_GROUP ? model->bolt_group_count : model->weld_group_count);
        for (int g = 1; g <= n; ++g) {
            double fx = 0.0, fy = 0.0, mz = 0.0;
            int found = 0;
            for (int i = 0; i < Row_Count(model); ++i) {
                const LOAD_ROW& row = model->load_table.rows[i];
                if (!Row_Matches(model, row, kind, g, lk)) continue;
                found = 1;
                fx += row.fx;
                fy += row.fy;
                // Referred_Moment would return the same value here, because its offset is 0 for a
                // weld group.
                if (kind == LOAD_POINT_WELD_GROUP && model->load_table.ref_mode == 1)
                    mz += row.mz;  // a weld group has no profile offset
                else mz += Referred_Moment(model, row, 0);
            }
            // The test follows the summing, so rows of one group that cancel each other drop out
            // too. Such a group adds nothing to the totals or to the maxima that set the
            // tolerances.
            if (!found || !(std::fabs(fx) > 0.1 || std::fabs(fy) > 0.1 || std::fabs(mz) > 0.1)) continue;
            double lx, ly, angle;
            if (kind == LOAD_POINT_BOLT_GROUP) {
                const BOLT_GROUP& b = model->bolt_groups[g - 1];
                lx = b.load_x, ly = b.load_y, angle = b.angle;
            } else {
                const WELD_GROUP& w = model->weld_groups[g - 1];
                lx = w.load_x, ly = w.load_y, angle = w.angle;
            }
            // Example: at 90 degrees, fx = 1000 N and fy = 0 turn into X = 0 and Y = 1000 N. With
            // the load point at x = 200 mm, y = 0 and no entered moment, M0 becomes 200000 Nmm.
            const double a = angle * DEG;
            // The group's forces in the global axes and their moment about the origin:
            // M0 = M + Y x_L - X y_L.
            const double X = fx * std::cos(a) - fy * std::sin(a);
            const double Y = fx * std::sin(a) + fy * std::cos(a);
            const double M0 = mz + Y * lx - X * ly;
            // The maximum uses the moments about the origin, as the sum does, so the tolerance for
            // SM is on the same scale as SM.
            M_max = std::max(M_max, std::fabs(M0));
            // Bolt groups count with their larger component, weld groups with the resultant: X =
            // 30000 N and Y = 40000 N give 40000 N for bolts and 50000 N for a weld.
            const double F = kind == LOAD_POINT_BOLT_GROUP ? std::max(std::fabs(X), std::fabs(Y)) : std::hypot(X, Y);
            F_max = std::max(F_max, F);
            SX += X;
            SY += Y;
            SM += M0;
        }
    }
    // All three sums must stay below a thousandth of the largest group value. With F_max = 50000
    // N, SX and SY must each be below 50 N.
    const bool ok = std::fabs(SX) < 0.001 * F_max && std::fabs(SY) < 0.001 * F_max && std::fabs(SM) < 0.001 * M_max;
    // A combination number outside the result blocks is still judged and printed, but its flag is
    // not stored.
    if (model->lk_results && lk >= 1 && lk <= model->lk_count) model->lk_results[lk - 1].equilibrium_flag = ok ? 1 : 0;
    if (!oli || (ok && level <= 1)) return ok ? 0 : 1;
    Write_OLI_Text(oli, "%skein Auflager: Gleichgewichtskontrolle Lk %d:  ΣM = %.2lf kNm"_cp, OLI_Line_Prefix, lk,
                   SM * 1e-6);
    Write_OLI_Text(oli, ", ΣF╬\\x╬r = %.2lf kN"_cp, SX * 0.001);
    Write_OLI_Text(oli, ", ΣF╬\\y╬r = %.2lf kN\n"_cp, SY * 0.001);
    if (ok)
        Write_OLI_Text(oli, "%s →  Gleichgewicht vorhanden, kein Auflager für den Lastabtrag erforderlich %s\n"_cp,
                       OLI_Line_Prefix, Get_Verdict_Mark_Ok());
    else
        Write_OLI_Text(oli,
                       "%s →  kein Gleichgewicht vorhanden, Auflager für den Lastabtrag zwingend erforderlich %s\n"_cp,
                       OLI_Line_Prefix, Get_Verdict_Mark_Alert());
    if (level > 1)
        Write_OLI_Text(oli, "%sToleranzen: %.3lf%sF╬\\max╬r = %.2lf kN,  %.3lf%sM╬\\max╬r = %.2lf kNm\n"_cp,
                       OLI_Line_Prefix, 0.001, OLI_Multiply_Dot, 0.001 * F_max * 0.001, 0.001, OLI_Multiply_Dot,
                       0.001 * M_max * 1e-6);
    return ok ? 0 : 1;
}

void Print_Load_Table(KNOTENBLECH_MODEL* model, FILE* oli, int level) {
    if (!oli || !model || Row_Count(model) <= 0) return;
    const LOAD_TABLE& t = model->load_table;
    const int mode = t.ref_mode;
    // The reference of modes 0 and 1 is named only at a higher print level. Mode 2 is named at
    // every level, because the coordinates of its point appear nowhere else in this print.
    if (mode == 1 && level > 1)
        Write_OLI_Text(oli, "%sSchnittgrößen bezogen auf die Lastpunkte im Koordinatensystem des Anschlussprofils\n"_cp,
                       OLI_Line_Prefix);
    else if (mode == 2)
        Write_OLI_Text(oli, "%sSchnittgrößen bezogen auf den Punkt x╬\\j╬r = %.1lf mm, y╬\\j╬r = %.1lf mm\n"_cp,
                       OLI_Line_Prefix, t.ref_x, t.ref_y);
    else if (mode == 0 && level > 1)
        Write_OLI_Text(oli, "%sSchnittgrößen bezogen auf die Lastpunkte im Knotenkoordinatensystem\n"_cp,
                       OLI_Line_Prefix);
    LOAD_UNITS u{};
    Get_Load_Units(t.unit, &u);
    // Decides both which columns appear and which rows are printed. Both loops must use the same
    // test, or a printed row could hold a value whose column was dropped.
    auto shown_row = [&](const LOAD_ROW& r) {
        return (r.kind == LOAD_POINT_BOLT_GROUP || r.kind == LOAD_POINT_WELD_GROUP) &&
               Row_Group_State(model, r.kind, r.group) == GROUP_LOAD_INTRODUCTION &&
               Row_Group_Offered(model, r.kind, r.group);
    };
    // A column appears only if some shown row exceeds 0.01 in the display unit. With a force
    // factor of 0.001, a lone 8 N gives 0.008 and opens no column, while 20 N does. The head lines
    // and the rows below test the same three flags, which keeps the columns aligned.
    bool show_fx = false, show_fy = false, show_mz = false;
    for (int i = 0; i < t.row_count; ++i) {
        const LOAD_ROW& r = t.rows[i];
        if (!shown_row(r)) continue;
        show_fx = show_fx || std::fabs(u.force_factor * r.fx) > 0.01;
        show_fy = show_fy || std::fabs(u.force_factor * r.fy) > 0.01;
        show_mz = show_mz || std::fabs(u.moment_factor * r.mz) > 0.01;
    }
    // The indent is read before the margins change, so that it can be put back after the picture.
    // Storing and restoring the vertical position lets the table start level with the sketch.
    if (model->print_settings.sketches) {
        const double indent = Get_OLI_Para_Indent();
        End_OLI_Paragraph(oli);
        OLI_storeYPosition(oli, 1);
        OLI_setMarginsCM(oli, 1, 14, 0);
        Write_OLI_ShowGrafic_Picture(oli, mode == 1 ? "schnittgroessen_1" : "schnittgroessen_0", 3.0, 2.5);
        OLI_restoreYPosition(oli, 1);
        OLI_setMarginsCM(oli, 1, static_cast<float>(indent), 0);
    }
    End_OLI_Paragraph(oli);
    OLI_setFlags(oli, 640);
    std::fprintf(oli, "#SHOWTABLE\n0 0 0\n%d 1 -1 -1 1", mode == 1 ? 2 : 1);
    if (t.row_count > 20) std::fprintf(oli, " 0 0 0 0 0 0 0 %d", 2);
    std::fprintf(oli, "\n4.5\n");
    std::fputs(" Lk    ", oli);
    if (show_fx) std::fputs("     F╬\\x,Ed╬r "_cp, oli);
    if (show_fy) std::fputs("     F╬\\y,Ed╬r "_cp, oli);
    if (show_mz) std::fputs("     M╬\\z,Ed╬r "_cp, oli);
    std::fputs(" LPkt.        α\n"_cp, oli);
    // Only mode 1 gets this second head line, which names the same columns as forces of the
    // connection profile.
    if (mode == 1) {
        std::fputs("       ", oli);
        if (show_fx) std::fputs("      N╬\\Ed╬r  "_cp, oli);
        if (show_fy) std::fputs("     V╬\\y,Ed╬r "_cp, oli);
        std::fputs("\n", oli);
    }
    std::fputs("       ", oli);
    if (show_fx) std::fprintf(oli, "     %4s  ", u.force_label);
    if (show_fy) std::fprintf(oli, "     %4s  ", u.force_label);
    if (show_mz) std::fprintf(oli, "     %4s  ", u.moment_label);
    std::fputs("             °\n"_cp, oli);
    bool first = true;
    int previous_lk = 0;
    for (int i = 0; i < t.row_count; ++i) {
        const LOAD_ROW& r = t.rows[i];
        if (!shown_row(r)) continue;
        std::string name;
        // The number and the name are printed only where the combination changes from the row
        // before. The rows are not sorted, so the sequence 1, 1, 2, 1 prints 1, blank, 2, 1, and
        // the name of the second row does not appear.
        if (!first && r.lk == previous_lk) {
            std::fputs("      ", oli);
        } else {
            // At most 41 characters of the name, blanks trimmed.
            name.assign(r.name, strnlen(r.name, sizeof r.name));
            if (name.size() > 41) name.resize(41);
            const auto b = name.find_first_not_of(' ');
            const auto e = name.find_last_not_of(' ');
            // A name of blanks only has no first character to start from and becomes empty.
            name = b == std::string::npos ? std::string() : name.substr(b, e - b + 1);
            if (r.lk == 0) std::fputs("   ???", oli);
            else std::fprintf(oli, "  %-4d", r.lk);
        }
        if (show_fx) std::fprintf(oli, " %10.2lf", u.force_factor * r.fx);
        if (show_fy) std::fprintf(oli, " %10.2lf", u.force_factor * r.fy);
        if (show_mz) std::fprintf(oli, " %10.2lf", u.moment_factor * r.mz);
        std::fputs(" ", oli);
        std::fprintf(oli, "   %s%-2d ", r.kind == LOAD_POINT_BOLT_GROUP ? "M" : "L", r.group);
        std::fprintf(oli, " %7.2lf", Row_Group_Angle(model, r.kind, r.group));
        std::fprintf(oli, " %s\n", name.c_str());
        first = false;
        previous_lk = r.lk;
    }
    std::fputs("#END_OF_TEXT\n", oli);
    OLI_setYPositionCM(oli, 1, -0.5f);
    // A short table ends above the sketch beside it: the legend, as wide as the page, goes below
    // both. The sketch's block reaches about 0.9 cm below its drawing, so the legend stands at
    // the lower of the table's end and that point.
    if (model->print_settings.sketches) {
        OLI_setYPositionCM(oli, 1, 0.9f);
        OLI_setYPositionCM(oli, 4, -0.9f);
    }
    OLI_setFlags(oli, 896);
    Set_OLI_Para_Style(3);
    Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
    Write_OLI_List_Item(oli, 0, 2, "F╬\\x,Ed╬r,F╬\\y,Ed╬r,M╬\\z,Ed╬r: Bemessungslasten zugeh. zum Lastpunkt"_cp);
    Write_OLI_List_Item(oli, 1, 2, "LPkt.: stabbez. Lastpunkt einer M=Schraubengruppe oder L=Schweißnaht"_cp);
    // Whatever the reference, the forces of a row act along the axes of its load point.
    Write_OLI_List_Item(oli, 2, 2,
                        "α: Verdrehwinkel des Lastpunkts, F╬\\x,Ed╬r, F╬\\y,Ed╬r längs seiner x- und y-Achse"_cp);
    if (mode == 1)
        Write_OLI_List_Item(
            oli, 3, 2,
            "N╬\\Ed╬r,V╬\\y,Ed╬r,M╬\\z,Ed╬r: Bemessungsschnittgrößen des Anschlussprofils zugeh. zum Lastpunkt"_cp);
    Write_OLI_Text(oli, "\n");
    Set_OLI_Para_Style(4);
    // Comes last and works on the whole table, not just the rows shown above, since rows of groups
    // that are off, transferring or not offered were skipped there.
    Print_Uncalculated_Load_Rows(model, oli, u);
}
