// Tension and group checks of the whole lap-joint check: tension connections of categories D and
// E (tension failure, punching), the interaction of shear and tension (EN 1993-1-8 Table 3.4),
// block tearing of the bolt group (3.10.2) and single angles connected by one leg (3.10.3).
#include "printlist/olitexts.h"

#include <cmath>

#include "base/strhelp.h"
#include "base/textbytes.h"
#include "material/ctools.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/bolt_resistances.h"
#include "stahl_ec3/check_print.h"
#include "stahl_ec3/lapjoint_check.h"
#include "stahl_ec3/lapjoint_check_common.h"

using check_print::LE;

namespace {

// Header of a group check: level 0 the name and ": ", negative the name on its line, level 1 a
// sub-heading, level 2 a heading and one indent step; the side note from level 1 on.
void Begin_Group_Check(const LAP_JOINT_CHECK_RUN& run, const char* name, const char* side_note) {
    FILE* oli = run.oli;
    if (!oli) return;
    Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
    if (run.level < 1) {
        Write_OLI_Text(oli, run.level == 0 ? "%s: " : "%s\n", name);
        return;
    }
    Write_OLI_Text(oli, run.level >= 2 ? "╬H%s\n"_cp : "╬_%s\n"_cp, name);
    if (side_note) Write_OLI_Text(oli, "%s╬S%s\n"_cp, OLI_Line_Prefix, side_note);
    if (run.level >= 2) check_print::Indent(run.oli, 0.3);
}

}  // namespace

void Check_Lap_Joint_Tension_Connection(const LAP_JOINT_CHECK_RUN& run) {
    LAP_JOINT_RECORD& r = *run.joint;
    const int category = r.tension_category;
    if (category != TENSION_CATEGORY_D && category != TENSION_CATEGORY_E) return;
    // Category D: the bolt is not preloaded, so no preload limit enters its tension resistance.
    if (category == TENSION_CATEGORY_D) r.fastener.preloaded = 0;
    const bool rivet = r.fastener.kind == FASTENER_RIVET;
    if (run.level >= 2) {
        Write_Lap_Joint_Heading(run, category == TENSION_CATEGORY_D ? "Zugverbindung Kategorie D:  Nicht vorgespannt"
                                                                    : "Zugverbindung Kategorie E:  Vorgespannt");
        check_print::Indent(run.oli, 0.3);
    }
    if (r.tension_check) {
        const BOLT_TENSION_RESULT t = Compute_Bolt_Tension_Resistance(r, r.fastener);
        Store_Bolt_Tension_Resistance(t, &r);
        const LAP_JOINT_SINGLE_CHECK check{"F╬\\t,Ed╬r"_cp, "F╬\\t,Rd╬r"_cp, 5, &LJ_UNIT_FORCE};
        const LAP_JOINT_CHECK_RESULT result = Evaluate_Lap_Joint_Check(run, check, r.F_t_Ed, r.F_t_Rd, t.code > 0);
        if (!rivet) Begin_Lap_Joint_Check(run, "Zugversagen", nullptr);
        Print_Bolt_Tension_Resistance(t, run.Derivation(), run.level);
        Print_Lap_Joint_Check(run, check, result);
        if (!rivet) End_Lap_Joint_Check(run);
    }
    if (r.punching_check && !rivet) {
        const PUNCHING_SHEAR_RESULT p = Compute_Punching_Shear_Resistance(r, r.fastener);
        Store_Punching_Shear_Resistance(p, &r);
        const LAP_JOINT_SINGLE_CHECK check{"F╬\\t,Ed╬r"_cp, "B╬\\p,Rd╬r"_cp, 0x401, &LJ_UNIT_FORCE};
        const LAP_JOINT_CHECK_RESULT result = Evaluate_Lap_Joint_Check(run, check, r.F_t_Ed, r.B_p_Rd, p.code > 0);
        Begin_Lap_Joint_Check(run, "Durchstanzen", nullptr);
        Print_Punching_Shear_Resistance(p, run.Derivation(), run.level);
        Print_Lap_Joint_Check(run, check, result);
        End_Lap_Joint_Check(run);
    }
    if (run.level >= 2) check_print::Indent(run.oli, -0.3);
}

void Check_Lap_Joint_Shear_Tension(const LAP_JOINT_CHECK_RUN& run) {
    LAP_JOINT_RECORD& r = *run.joint;
    if (!r.forces_given || r.F_v_Rd <= 0.001 || r.F_t_Rd <= 0.001) return;
    const bool two = r.shear_planes == 2;
    // EN 1993-1-8 Table 3.4: F_v,Ed / F_v,Rd + F_t,Ed / (1.4 F_t,Rd) <= 1, per shear plane.
    double U = Get_Lap_Joint_Shear_Share(&r) * std::fabs(r.F_v_Ed) / r.F_v_Rd + std::fabs(r.F_t_Ed) / (1.4 * r.F_t_Rd);
    FILE* oli = run.oli;
    Begin_Group_Check(run, "Kombination von Abscheren und Zug", nullptr);
    if (!std::isfinite(U) || U < -0.001) {
        r.U_shear_tension = U;
        r.result_flags |= 7;
        if (oli)
            Write_OLI_Text(oli, "%s╬HFehler╬r: Ausnutzung U < 0 %s\n"_cp, OLI_Line_Prefix, Get_Verdict_Mark_Alert());
    } else {
        U = Enter_Lap_Joint_Utilisation(run, U, 7);
        r.U_shear_tension = U;
        if (oli)
            Write_OLI_Text(oli, "%s%s/F╬\\v,Rd╬r + F╬\\t,Ed╬r/(1.4%sF╬\\t,Rd╬r) = %.3lf  %s  1  %s\n"_cp,
                           OLI_Line_Prefix, two ? "(F╬\\v,Ed╬r/2)"_cp.c_str() : "F╬\\v,Ed╬r"_cp.c_str(),
                           OLI_Multiply_Dot, U, LE(U, 1.0), check_print::Utilisation_Mark(U));
    }
    if (run.level >= 2) check_print::Indent(run.oli, -0.3);
}

void Check_Lap_Joint_Block_Tearing(const LAP_JOINT_CHECK_RUN& run) {
    LAP_JOINT_RECORD& r = *run.joint;
    if (!r.block_tearing_check) return;
    Begin_Group_Check(run, "Blockversagen von Schraubengruppen",
                      "Schubversagen in Kombination mit Zugversagen des Blechs");
    if (run.oli && run.level >= 2)
        Write_OLI_Text(run.oli, "%sBemessungswert für den Widerstand gegen Blockversagen:\n"_cp, OLI_Line_Prefix);
    // The areas are given whole: unit thickness times area.
    const double gamma_M0 = Get_Lap_Joint_Factor(&r, &PARTIAL_FACTOR_SET::gamma_M0),
                 gamma_M2 = Get_Lap_Joint_Factor(&r, &PARTIAL_FACTOR_SET::gamma_M2);
    r.V_eff_Rd =
        Calc_Block_Tearing_Resistance((r.switches & LJ_CENTRIC_GROUP) != 0, 1.0, r.A_nt, r.A_nv, r.plate_1.material.fy,
                                      r.plate_1.material.fu, gamma_M0, gamma_M2, run.Derivation(), run.level);
    const LAP_JOINT_SINGLE_CHECK check{"V╬\\eff,Ed╬r"_cp, "V╬\\eff,Rd╬r"_cp, 1, &LJ_UNIT_FORCE};
    Finish_Lap_Joint_Check(run, check, r.V_eff_Ed, r.V_eff_Rd, gamma_M0 < 0.001 || gamma_M2 < 0.001);
    if (run.level >= 2) check_print::Indent(run.oli, -0.3);
}

void Check_Lap_Joint_Angle(const LAP_JOINT_CHECK_RUN& run) {
    LAP_JOINT_RECORD& r = *run.joint;
    if (!r.angle_check) return;
    FILE* oli = run.oli;
    const int level = run.level;
    const char* name = "Einseitig angeschlossene Winkel unter Zugbeanspruchung";
    Begin_Group_Check(run, name, "und andere unsymmetrisch angschlossene Bauteile");
    if (oli && level == 0) Write_OLI_Text(oli, "\n");

    // EN 1993-1-8 3.10.3 with Table 3.8.
    const double d0 = Get_Lap_Joint_Hole_Diameter(&r);
    const double t = r.plate_1.t, fu = r.plate_1.material.fu;
    const double gamma_M2 = Get_Lap_Joint_Factor(&r, &PARTIAL_FACTOR_SET::gamma_M2);
    const int n = r.n_per_row;
    const bool one_bolt = n <= 1 || r.p1 < 0.001;
    double beta = 0.0;
    if (!one_bolt) {
        const double low = n == 2 ? 0.4 : 0.5;
        if (r.p1 < 2.5 * d0 + 0.001) beta = low;
        else if (r.p1 > 5.0 * d0 - 0.001) beta = 0.7;
        else Interpolate_Linear(2.5 * d0, low, 5.0 * d0, 0.7, r.p1, &beta);
    }
    const bool error = gamma_M2 < 0.001;
    double N = 0.0;
    if (!error) N = one_bolt ? 2.0 * (r.e2 - 0.5 * d0) * t * fu / gamma_M2 : beta * r.A_net_L * fu / gamma_M2;
    r.N_u_Rd = N;

    if (oli && level >= 1) {
        const char* dot = OLI_Multiply_Dot;
        if (level >= 2) {
            Write_OLI_Text(oli, "%sTragfähigkeit eines einseitg mit einer Schraubenreihe angeschlossenen Winkels:\n"_cp,
                           OLI_Line_Prefix);
            Write_OLI_Text(oli, "%sAnschluss mit %d Schraube(n):\n", OLI_Line_Prefix, n);
        }
        if (one_bolt) {
            Write_OLI_Text(
                oli, "%sTragfähigkeit N╬\\u,Rd╬r = (2%s(e╬\\2╬r-0.5%sd╬\\0╬r)%st%sf╬\\u╬r) / γ╬\\M2╬r = %.2lf kN"_cp,
                OLI_Line_Prefix, dot, dot, dot, dot, N * 0.001);
        } else {
            const char* index = n == 2 ? "2" : "3";
            if (level >= 2)
                Write_OLI_Text(oli, "%sAbminderungsbeiwert β╬\\%s╬r = %.2lf für p╬\\1╬r = %.1lf mm\n"_cp,
                               OLI_Line_Prefix, index, beta, r.p1);
            Write_OLI_Text(oli,
                           "%sTragfähigkeit N╬\\u,Rd╬r = (β╬\\%s╬r%sA╬\\net,L╬r%sf╬\\u╬r) / γ╬\\M2╬r = %.2lf kN"_cp,
                           OLI_Line_Prefix, index, dot, dot, N * 0.001);
        }
        if (level >= 2) Write_OLI_Text(oli, ",  f╬\\u╬r = %.1lf N/mm²"_cp, fu);
        Write_OLI_Text(oli, "\n");
    }
    const LAP_JOINT_SINGLE_CHECK check{"N╬\\Ed╬r"_cp, "N╬\\u,Rd╬r"_cp, 1, &LJ_UNIT_FORCE};
    Finish_Lap_Joint_Check(run, check, r.N_Ed, N, error);
    if (level >= 2) check_print::Indent(run.oli, -0.3);
}
