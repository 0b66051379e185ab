// Shear connections of the whole lap-joint check: categories A (bearing type), B (slip-resistant
// at the serviceability limit state) and C (slip-resistant at the ultimate limit state) of
// EN 1993-1-8 3.4.1, the M12 clearance rule and the resin bearing of injection bolts (3.6.2).
#include "printlist/olitexts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/textbytes.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/bolt_resistances.h"
#include "stahl_ec3/check_print.h"
#include "stahl_ec3/lapjoint_check.h"
#include "stahl_ec3/lapjoint_check_common.h"

namespace {

constexpr int kSizeM12 = 4;

// Hole texts of EN 1993-1-8 Table 3.6 by hole type.
const char* Hole_Text(int hole) {
    switch (std::clamp(hole, 0, 5)) {
        case HOLE_NORMAL: return "Normales Lochspiel";
        case HOLE_OVERSIZED: return "Übergroßes Loch"_cp;
        case HOLE_SHORT_SLOT_PERP: return "Kurzes Langloch, Längsachse quer zur Kraftrichtung"_cp;
        case HOLE_SHORT_SLOT_PAR: return "Kurzes Langloch, Längsachse parallel zur Kraftrichtung"_cp;
        case HOLE_LONG_SLOT_PERP: return "Großes Langloch, Längsachse quer zur Kraftrichtung"_cp;
        default: return "Großes Langloch, Längsachse parallel zur Kraftrichtung"_cp;
    }
}

const char* Fastener_Word(const LAP_JOINT_RECORD& r) { return r.fastener.kind == FASTENER_RIVET ? "Niet" : "Schraube"; }

// "Abscheren" of categories A and B: F_v,Ed per shear plane against F_v,Rd.
void Check_Shear(const LAP_JOINT_CHECK_RUN& run) {
    LAP_JOINT_RECORD& r = *run.joint;
    if (!r.shear_check) return;
    const bool two = r.shear_planes == 2;
    const BOLT_SHEAR_RESULT s = Compute_Bolt_Shear_Resistance(r, r.fastener);
    Store_Bolt_Shear_Resistance(s, &r);
    const LAP_JOINT_SINGLE_CHECK check{two ? "F╬\\v,Ed╬r/2"_cp : "F╬\\v,Ed╬r"_cp, "F╬\\v,Rd╬r"_cp, 3, &LJ_UNIT_FORCE};
    const LAP_JOINT_CHECK_RESULT result =
        Evaluate_Lap_Joint_Check(run, check, Get_Lap_Joint_Shear_Share(&r) * r.F_v_Ed, r.F_v_Rd, s.code > 0);

    Begin_Lap_Joint_Check(run, "Abscheren",
                          two && run.Forces() ? "Abscheren╬r  ╬S(mit F╬\\v,Ed╬r╬S/2)"_cp.c_str() : "Abscheren");
    Print_Bolt_Shear_Resistance(s, run.Derivation(), run.level);
    Print_Lap_Joint_Check(run, check, result);
    End_Lap_Joint_Check(run);
}

// Bearing on plate 1 (full force) and plate 2 (the share of one shear plane); a plate "without
// check" is left out.
void Check_Bearing(const LAP_JOINT_CHECK_RUN& run) {
    LAP_JOINT_RECORD& r = *run.joint;
    if (!r.bearing_check) return;
    const bool two = r.shear_planes == 2;
    const bool plate_1 = !(r.switches & LJ_PLATE_1_UNCHECKED);
    const bool plate_2 = !(r.switches & LJ_PLATE_2_UNCHECKED);
    const LAP_JOINT_SINGLE_CHECK check_1{"F╬\\v,Ed╬r"_cp, "F╬\\b,Rd╬r"_cp, 0x101, &LJ_UNIT_FORCE};
    if (plate_1) {
        std::string heading = "Lochleibung";
        if (plate_2) heading = std::string("Lochleibung von Blech 1 und ") + Fastener_Word(r);
        const BOLT_BEARING_RESULT b = Compute_Bolt_Bearing_Resistance(r, r.fastener, 1);
        Store_Bolt_Bearing_Resistance(b, &r);
        const LAP_JOINT_CHECK_RESULT result = Evaluate_Lap_Joint_Check(run, check_1, r.F_v_Ed, r.F_b_Rd_1, b.code > 0);
        Begin_Lap_Joint_Check(run, "Lochleibung", heading.c_str());
        Print_Bolt_Bearing_Resistance(b, run.Derivation(), run.level);
        Print_Lap_Joint_Check(run, check_1, result);
        End_Lap_Joint_Check(run);
    }
    if (plate_2) {
        std::string heading = "Lochleibung";
        if (plate_1) heading = std::string("Lochleibung von Blech 2 und ") + Fastener_Word(r);
        if (plate_1) heading += "╬r"_cp.c_str();
        if (two && run.Forces()) heading += "  ╬S(mit F╬\\v,Ed╬r╬S/2)"_cp.c_str();
        // On one line with plate 1 at level 0: the name is written only when plate 1 is left out.
        const BOLT_BEARING_RESULT b = Compute_Bolt_Bearing_Resistance(r, r.fastener, 2);
        Store_Bolt_Bearing_Resistance(b, &r);
        const LAP_JOINT_SINGLE_CHECK check_2{two ? "F╬\\v,Ed╬r/2"_cp : "F╬\\v,Ed╬r"_cp, "F╬\\b,Rd╬r"_cp, 0x101,
                                             &LJ_UNIT_FORCE};
        const LAP_JOINT_CHECK_RESULT result =
            Evaluate_Lap_Joint_Check(run, check_2, Get_Lap_Joint_Shear_Share(&r) * r.F_v_Ed, r.F_b_Rd_2, b.code > 0);
        Begin_Lap_Joint_Check(run, plate_1 ? nullptr : "Lochleibung", heading.c_str());
        Print_Bolt_Bearing_Resistance(b, run.Derivation(), run.level);
        Print_Lap_Joint_Check(run, check_2, result);
        End_Lap_Joint_Check(run);
    }
}

// Values of the slip resistance at the serviceability limit state (EN 1993-1-8 (3.6), (3.8)).
struct SLIP_SER_VALUES {
    bool slip_resistant = false;
    double k_s = 0, mu = 0, F_p_C = 0, F = 0;
    SLIP_PRELOAD_RESULT preload;
    int hole = 0;
    int n = 0;
    bool with_tension = false;
    bool error = false;
};

SLIP_SER_VALUES Calc_Slip_Ser(const LAP_JOINT_RECORD& r) {
    SLIP_SER_VALUES v;
    const FASTENER_RECORD& f = r.fastener;
    v.slip_resistant = f.slip_resistant != 0;
    if (!v.slip_resistant) {
        v.error = true;
        return v;
    }
    v.k_s = Get_Slip_Hole_Factor_ks(f.hole);
    v.mu = Get_Slip_Factor_mu(r.slip_class);
    v.n = r.shear_planes;
    v.hole = f.hole;
    v.preload = Compute_Slip_Preload(f);
    v.F_p_C = v.preload.F;
    const double gamma = Get_Lap_Joint_Factor(&r, &PARTIAL_FACTOR_SET::gamma_M3_ser);
    v.with_tension = f.kind == FASTENER_BOLT && r.forces_given && r.F_t_Ed_ser > 0.001 &&
                     r.tension_category != TENSION_CATEGORY_NONE;
    if (gamma < 0.001) {
        v.error = true;
        return v;
    }
    const double preload = v.with_tension ? v.F_p_C - 0.8 * r.F_t_Ed_ser : v.F_p_C;
    v.F = v.k_s * v.n * v.mu * preload / gamma;
    v.error = v.F < -0.001;
    return v;
}

void Print_Slip_Ser(const LAP_JOINT_CHECK_RUN& run, const SLIP_SER_VALUES& v) {
    FILE* oli = run.oli;
    const int level = run.level;
    if (!oli || level < 1) return;
    const char* dot = OLI_Multiply_Dot;
    if (level >= 2) {
        Write_OLI_Text(oli, "%sBemessungswert des Gleitwiderstands im GZG:\n", OLI_Line_Prefix);
        Write_OLI_Text(oli, "%s%s  →  Beiwert k╬\\s╬r = %.2lf\n"_cp, OLI_Line_Prefix, Hole_Text(v.hole), v.k_s);
        Write_OLI_Text(oli, "%sAnzahl Reibflächen n = %d\n"_cp, OLI_Line_Prefix, v.n);
    }
    Write_OLI_Text(oli, "%sVorspannkraft ", OLI_Line_Prefix);
    Print_Slip_Preload(v.preload, oli, level);
    Write_OLI_Text(oli, "\n");
    const char* colon = level >= 2 ? ": " : "";
    if (v.with_tension) {
        Write_OLI_Text(oli, "%sGleitwiderstand im GZG (kombinierte Scher- und Zugbeanspr.)%s\n"_cp, OLI_Line_Prefix,
                       colon);
        Write_OLI_Text(
            oli, "%s  F╬\\s,Rd,ser╬r = (k╬\\s╬r%sn%sμ%s(F╬\\p,C╬r-0.8%sF╬\\t,Ed,ser╬r)) / γ╬\\M3,ser╬r = %.2lf kN"_cp,
            OLI_Line_Prefix, dot, dot, dot, dot, v.F * 0.001);
    } else {
        Write_OLI_Text(
            oli, "%sGleitwiderstand im GZG%s F╬\\s,Rd,ser╬r = (k╬\\s╬r%sn%sμ%sF╬\\p,C╬r) / γ╬\\M3,ser╬r = %.2lf kN"_cp,
            OLI_Line_Prefix, colon, dot, dot, dot, v.F * 0.001);
    }
    if (level == 1) Write_OLI_Text(oli, ",  k╬\\s╬r = %.2lf,  n = %d"_cp, v.k_s, v.n);
    Write_OLI_Text(oli, "\n");
}

// "Gleiten" of category B: F_v,Ed,ser against F_s,Rd,ser.
void Check_Slip_Ser(const LAP_JOINT_CHECK_RUN& run) {
    LAP_JOINT_RECORD& r = *run.joint;
    if (!r.slip_check) return;
    Begin_Lap_Joint_Check(run, "Gleiten", nullptr);
    const SLIP_SER_VALUES v = Calc_Slip_Ser(r);
    r.F_p_C = v.F_p_C;
    r.F_s_Rd_ser = v.error ? 0.0 : v.F;
    if (!v.slip_resistant) {
        if (run.oli) Write_OLI_Alert_Line(run.oli, "Schraube nicht gleitfest (kontrolliert voll) vorgespannt");
    } else {
        Print_Slip_Ser(run, v);
    }
    const LAP_JOINT_SINGLE_CHECK check{"F╬\\v,Ed,ser╬r"_cp, "F╬\\s,Rd,ser╬r"_cp, 3, &LJ_UNIT_FORCE};
    const LAP_JOINT_CHECK_RESULT result = Evaluate_Lap_Joint_Check(run, check, r.F_v_Ed_ser, r.F_s_Rd_ser, v.error);
    Print_Lap_Joint_Check(run, check, result);
    End_Lap_Joint_Check(run);
}

// "Gleiten" of category C: F_v,Ed against F_s,Rd.
void Check_Slip(const LAP_JOINT_CHECK_RUN& run) {
    LAP_JOINT_RECORD& r = *run.joint;
    if (!r.shear_check) return;
    const BOLT_SLIP_RESULT s = Compute_Slip_Resistance(r, r.fastener);
    Store_Slip_Resistance(s, &r);
    const LAP_JOINT_SINGLE_CHECK check{"F╬\\v,Ed╬r"_cp, "F╬\\s,Rd╬r"_cp, 3, &LJ_UNIT_FORCE};
    const LAP_JOINT_CHECK_RESULT result = Evaluate_Lap_Joint_Check(run, check, r.F_v_Ed, r.F_s_Rd, s.code > 0);
    Begin_Lap_Joint_Check(run, "Gleiten", nullptr);
    Print_Slip_Resistance(s, run.Derivation(), run.level);
    Print_Lap_Joint_Check(run, check, result);
    End_Lap_Joint_Check(run);
}

// "Querschnittsversagen" of category C: the sum of the shear forces against the plastic
// resistance of the net section N_net,Rd = A_net f_y / gamma_M0 (EN 1993-1-1 6.2.3 (4)).
void Check_Net_Section(const LAP_JOINT_CHECK_RUN& run) {
    LAP_JOINT_RECORD& r = *run.joint;
    if (!r.net_section_check || r.A_net <= 0.1) return;
    Begin_Lap_Joint_Check(run, "Querschnittsversagen", nullptr);
    const double gamma_M0 = Get_Lap_Joint_Factor(&r, &PARTIAL_FACTOR_SET::gamma_M0);
    const double fy = r.plate_1.material.fy;
    const bool error = gamma_M0 < 0.001;
    r.N_net_Rd = error ? 0.0 : r.A_net * fy / gamma_M0;
    FILE* oli = run.oli;
    if (oli && run.level >= 1) {
        if (run.level >= 2)
            Write_OLI_Text(
                oli,
                "%sBemessungswert für den plastischen Widerstand des Nettoquerschnitts längs der kritischen Risslinie durch die Löcher:\n"_cp,
                OLI_Line_Prefix);
        Write_OLI_Text(oli, "%splastischer Zugwiderstand N╬\\net,Rd╬r = (A╬\\net╬r%sf╬\\y╬r) / γ╬\\M0╬r = %.2lf kN"_cp,
                       OLI_Line_Prefix, OLI_Multiply_Dot, r.N_net_Rd * 0.001);
        if (run.level >= 2) Write_OLI_Text(oli, ",  f╬\\y╬r = %.1lf N/mm²"_cp, fy);
        Write_OLI_Text(oli, "\n");
    }
    const LAP_JOINT_SINGLE_CHECK check{"ΣF╬\\v,Ed╬r"_cp, "N╬\\net,Rd╬r"_cp, 7, &LJ_UNIT_FORCE};
    Finish_Lap_Joint_Check(run, check, r.sum_F_v_Ed, r.N_net_Rd, error);
    End_Lap_Joint_Check(run);
}

void Begin_Category(const LAP_JOINT_CHECK_RUN& run, const char* heading) {
    if (run.level < 2) return;
    Write_Lap_Joint_Heading(run, heading);
    check_print::Indent(run.oli, 0.3);
}

void End_Category(const LAP_JOINT_CHECK_RUN& run) {
    if (run.level >= 2) check_print::Indent(run.oli, -0.3);
}

}  // namespace

void Check_Lap_Joint_Shear_Connection(const LAP_JOINT_CHECK_RUN& run) {
    switch (run.joint->shear_category) {
        case SHEAR_CATEGORY_A:
            Begin_Category(run, "Scherverbindung Kategorie A:  Scher-/Lochleibungsverbindung");
            Check_Shear(run);
            Check_Bearing(run);
            End_Category(run);
            break;
        case SHEAR_CATEGORY_B:
            Begin_Category(run, "Scherverbindung Kategorie B:  Gleitfeste Verbindung im GZG");
            Check_Shear(run);
            Check_Bearing(run);
            Check_Slip_Ser(run);
            End_Category(run);
            break;
        case SHEAR_CATEGORY_C:
            Begin_Category(run, "Scherverbindung Kategorie C:  Gleitfeste Verbindung im GZT");
            Check_Slip(run);
            Check_Bearing(run);
            Check_Net_Section(run);
            End_Category(run);
            break;
        default: break;
    }
}

void Check_Lap_Joint_M12_Rule(const LAP_JOINT_CHECK_RUN& run) {
    LAP_JOINT_RECORD& r = *run.joint;
    const FASTENER_RECORD& f = r.fastener;
    if (f.nearest_size != kSizeM12) return;
    const double c = Get_Lap_Joint_Clearance(&f);
    if (!(c > 1.001 && c < 2.001)) return;
    // The governing bearing resistance of the two plates.
    double F_b = r.F_b_Rd_1 > 0.001 ? r.F_b_Rd_1 : r.F_b_Rd_2;
    if (r.F_b_Rd_2 > 0.001 && r.F_b_Rd_2 < F_b) F_b = r.F_b_Rd_2;
    const bool ok = r.F_v_Rd >= F_b;
    if (!ok) r.result_flags |= 3;
    FILE* oli = run.oli;
    if (!oli) return;
    const char* name = "M12-Schraube mit vergrößertem Lochspiel von maximal 2 mm"_cp;
    if (run.level >= 2) check_print::Indent(run.oli, 0.3);
    Begin_Lap_Joint_Check(run, name, nullptr);
    Write_OLI_Text(oli,
                   ok ? "%sF╬\\v,Rd╬r = %.2lf kN > %.2lf kN = F╬\\b,Rd╬r  %s\n"_cp
                      : "%sF╬\\v,Rd╬r = %.2lf kN ≤ %.2lf kN = F╬\\b,Rd╬r  %s\n"_cp,
                   OLI_Line_Prefix, r.F_v_Rd * 0.001, F_b * 0.001, check_print::Mark(ok));
    End_Lap_Joint_Check(run);
    if (run.level >= 2) check_print::Indent(run.oli, -0.3);
}

void Check_Lap_Joint_Resin_Bearing(const LAP_JOINT_CHECK_RUN& run) {
    LAP_JOINT_RECORD& r = *run.joint;
    const FASTENER_RECORD& f = r.fastener;
    FILE* oli = run.oli;
    const int level = run.level;
    if (level >= 2) check_print::Indent(run.oli, 0.3);
    Begin_Lap_Joint_Check(run, "Lochleibung des Injektionsharzes", nullptr);

    // EN 1993-1-8 3.6.2.2 and Table 3.5.
    const bool serviceability = r.shear_category == SHEAR_CATEGORY_B;
    const double k_t = serviceability ? 1.0 : 1.2;
    double k_s = 1.0;
    bool k_s_negative = false;
    if (f.hole == HOLE_OVERSIZED) {
        k_s = 1.0 - 0.1 * (f.oversize_or_slot - f.clearance);
        if (k_s < 0.0) {
            k_s = 0.0;
            k_s_negative = true;
        }
    }
    const double t1 = r.plate_1.t, t2 = r.plate_2.t, d = f.d;
    const double ratio = t2 > 0.0 ? t1 / t2 : 0.0;
    double beta = 1.0, t_b = 0.0;
    if (ratio < 2.0) {
        t_b = std::min(t1, 1.5 * d);
        beta = ratio <= 1.0 ? 4.0 / 3.0 : 5.0 / 3.0 - ratio / 3.0;
    } else {
        t_b = std::min(2.0 * t2, 1.5 * d);
    }
    const double gamma_M4 = Get_Lap_Joint_Factor(&r, &PARTIAL_FACTOR_SET::gamma_M4);
    const bool error = gamma_M4 < 0.001;
    r.F_b_Rd_resin = error ? 0.0 : k_t * k_s * d * t_b * beta * f.f_b_resin / gamma_M4;

    if (oli && level >= 1) {
        const char* dot = OLI_Multiply_Dot;
        if (level >= 2) {
            if (f.hole == HOLE_OVERSIZED)
                Write_OLI_Text(oli, "%sÜbergroßes Loch  →  Beiwert k╬\\s╬r = 1-0.1%s(Δd╬\\groß╬r-Δd) = %.3lf"_cp,
                               OLI_Line_Prefix, dot,
                               k_s_negative ? 1.0 - 0.1 * (f.oversize_or_slot - f.clearance) : k_s);
            else Write_OLI_Text(oli, "%sNormales Lochspiel  →  Beiwert k╬\\s╬r = %.1lf"_cp, OLI_Line_Prefix, k_s);
            if (k_s_negative) Write_OLI_Text(oli, " < 0  →  ks = 0"_cp);
            Write_OLI_Text(oli, "\n");
            Write_OLI_Text(
                oli,
                "%sBeiwerte aus Tabelle 3.5 für t╬\\1╬r/t╬\\2╬r = %.2lf:  β = %.3lf,  t╬\\b,resin╬r = %.1lf mm\n"_cp,
                OLI_Line_Prefix, ratio, beta, t_b);
        }
        Write_OLI_Text(
            oli,
            "%sLochleibungstragfähigkeit%s F╬\\b,Rd,resin╬r = (k╬\\t╬r%sk╬\\s╬r%sd%st╬\\b,resin╬r%sβ%sf╬\\b,resin╬r) / γ╬\\M4╬r = %.2lf kN"_cp,
            OLI_Line_Prefix, level >= 2 ? ": " : "", dot, dot, dot, dot, dot, r.F_b_Rd_resin * 0.001);
        if (level >= 2)
            Write_OLI_Text(oli, "\n%s  mit k╬\\t╬r = %.1lf  (%s)\n"_cp, OLI_Line_Prefix, k_t,
                           serviceability ? "GZG" : "GZT");
        else Write_OLI_Text(oli, ",  k╬\\t╬r = %.2lf,  k╬\\s╬r = %.2lf\n"_cp, k_t, k_s);
    }
    const LAP_JOINT_SINGLE_CHECK check{"F╬\\v,Ed╬r"_cp, "F╬\\b,Rd,resin╬r"_cp, 0x101, &LJ_UNIT_FORCE};
    Finish_Lap_Joint_Check(run, check, r.F_v_Ed, r.F_b_Rd_resin, error);
    End_Lap_Joint_Check(run);
    if (level >= 2) check_print::Indent(run.oli, -0.3);
}
