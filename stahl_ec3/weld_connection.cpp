// Weld connection: life cycle, file line with the conversion of older versions, data check
// and input prints.
#include "stahl_ec3/weld_connection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/checked_scan.h"
#include "base/strhelp.h"
#include "base/textbytes.h"
#include "platform/system/messages.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/check_findings.h"
#include "stahl_ec3/check_print.h"

namespace {

// Moves one weld connection between a text file, the data check and the input report, all through
// the same WELD_CONNECTION record. The writer and the reader have to keep the same field order,
// and the reader also converts the meaning of fields from older versions, so later code sees only
// the current conventions. The data check does more than judge: it can fix the side, lower the
// penetration depth and store the effective length in the record. The input print uses that stored
// length to turn forces per length into total forces, and computes it itself if the check has not
// left one. Messages are gathered as findings first and printed afterwards, so the check can also
// run without output.
constexpr double kEps = 0.001;

using check_print::LE;
using check_print::GE;
using check_print::Mark;
using check_print::IndentedSection;

// Penetration depth of a fillet weld limited to what the geometry of the joint allows.
void Limit_Penetration_Depth(WELD_CONNECTION* c) {
    WELD_RECORD& w = c->weld;
    const double t = w.theta * std::numbers::pi / 180.0;
    const double a = w.a;
    const double s = std::sin(std::numbers::pi - t);
    // The sine is a divisor below and vanishes for theta = 0° and 180°, so this limit is left out
    // there.
    if (std::fabs(s) > 1e-9) {
        const double ch = std::cos(t / 2.0);
        const double e1 = (std::fabs(ch) > 1e-12 ? a / ch : 0.0) - a * std::sin(t / 2.0) / s;
        if (e1 > 0.1 && e1 < w.e) w.e = e1;
    }
    if (c->side == 0) {
        const double t2 = c->plate_2.t;
        // Penetration from both sides must leave a core of plate 2 unmelted, 20 % of its thickness
        // but at least 3 mm, and each side gets half of the rest. For t2 = 20 mm the core is 4 mm
        // and each side may reach 8 mm.
        const double e2 = (t2 - std::max(0.2 * t2, 3.0)) / 2.0;
        if (e2 > 0.1 && e2 < w.e) w.e = e2;
        // The weld on the other side sees the supplementary angle 180° - theta, so its limit is a
        // / (2 sin(theta/2)). With theta = 60° and a = 5 mm that is 5 mm against 2.89 mm on the
        // first side; the acute side governs here.
        const double u = (std::numbers::pi - t) / 2.0;
        const double st = std::sin(t);
        const double cu = std::cos(u);
        if (std::fabs(st) > 1e-9 && std::fabs(cu) > 1e-12) {
            const double e3 = a / cu - a * std::sin(u) / st;
            if (e3 > 0.1 && e3 < w.e) w.e = e3;
        }
    }
}

// Hole rules of slot and plug welds (EN 1993-1-8 4.3.3 and 4.3.5); 1 on an error.
int Check_Hole_Rules(const WELD_CONNECTION* c, CHECK_FINDINGS& findings, int show) {
    const WELD_RECORD& w = c->weld;
    const double t1 = c->plate_1.t;
    int result = 0;
    // Shared by both hole kinds, which differ only in the required value and its wording. The
    // lambda captures by reference and sets result itself. A diameter short by no more than kEps
    // still passes, so rounding does not cause a refusal.
    auto diameter = [&](double required) {
        const bool fails = w.d < required - kEps;
        const int kind = fails ? FINDING_REFUSAL : FINDING_PASSED;
        if (w.kind == WELD_SLOT)
            findings.Add(kind, FINDING_WELD_HOLE_DIAMETER, !fails, w.d, required,
                         "%sLochdurchmesser d = %.1lf mm %s 4%st = %.1lf mm  %s\n"_cp, OLI_Line_Prefix, w.d,
                         LE(w.d, required), OLI_Multiply_Dot, required, Mark(!fails));
        else
            findings.Add(kind, FINDING_WELD_HOLE_DIAMETER, !fails, w.d, required,
                         "%sLochdurchmesser d = %.1lf mm %s 8 mm + t = %.1lf mm  %s\n"_cp, OLI_Line_Prefix, w.d,
                         LE(w.d, required), required, Mark(!fails));
        if (fails) {
            result = 1;
            if (show) PrintMessage("Lochdurchmesser d = %.1lf mm < erf d = %.1lf mm", w.d, required);
        }
    };
    if (w.kind == WELD_SLOT) {
        // A slot needs four times the plate thickness, for example 40 mm for t1 = 10 mm, and has
        // no rule for the throat here.
        diameter(4.0 * t1);
        return result;
    }
    // A plug hole needs the plate thickness plus 8 mm, for example 18 mm for t1 = 10 mm.
    diameter(t1 + 8.0);
    if (t1 <= 16.0) {
        // Up to 16 mm the hole must be filled exactly to the plate thickness, so a deviation in
        // either direction is refused, not just a shortfall.
        const bool fails = std::fabs(w.a - t1) > kEps;
        findings.Add(fails ? FINDING_REFUSAL : FINDING_PASSED, FINDING_WELD_PLUG_THICKNESS, !fails, w.a, t1,
                     "%sDicke der Lochschweißung für t ≤ 16 mm:  a = %.1lf mm %s t = %.1lf mm  %s\n"_cp,
                     OLI_Line_Prefix, w.a, fails ? "!=" : "=", t1, Mark(!fails));
        if (fails) {
            result = 1;
            if (show) PrintMessage("Dicke der Lochschweißung a = %.1lf mm != erf a = %.1lf mm"_cp, w.a, t1);
        }
    } else {
        // Thicker plates need half their thickness but at least 16 mm: t1 = 20 mm gives 16 mm, t1
        // = 40 mm gives 20 mm. The two terms meet at t1 = 32 mm, which is why the text switches to
        // the t/2 form above that value.
        const double required = std::max(t1 / 2.0, 16.0);
        const bool fails = w.a < required - kEps;
        findings.Add(fails ? FINDING_REFUSAL : FINDING_PASSED, FINDING_WELD_PLUG_THICKNESS, !fails, w.a, required,
                     t1 <= 32.0 ? "%sDicke der Lochschweißung für t > 16 mm:  a = %.1lf mm %s %.1lf mm  %s\n"_cp
                                : "%sDicke der Lochschweißung für t > 32 mm:  a = %.1lf mm %s t/2 = %.1lf mm  %s\n"_cp,
                     OLI_Line_Prefix, w.a, GE(w.a, required), required, Mark(!fails));
        if (fails) {
            result = 1;
            if (show) PrintMessage("Dicke der Lochschweißung a = %.1lf mm < erf a = %.1lf mm"_cp, w.a, required);
        }
    }
    return result;
}

// Prefers the length stored by the data check and computes it afresh only when none is stored, so
// the input can be printed before a check has run.
double Print_Length(const WELD_CONNECTION* c) {
    return c->l_eff > 0.001 ? c->l_eff : Calc_Weld_Effective_Length(&c->weld, nullptr);
}

}  // namespace

// Resets every load, option and result to zero and both pointers to null. It frees nothing, so
// whatever factors and annex pointed to stays with its owner.
void Init_Weld_Connection(WELD_CONNECTION* c) {
    if (!c) return;
    Init_Weld_Record(&c->weld);
    Init_Plate_Record(&c->plate_1);
    Init_Plate_Record(&c->plate_2);
    c->side = c->packing = c->options = c->load_mode = 0;
    c->common_material = c->forces_present = c->print_utilisation = c->skip_data_check = 0;
    c->factors = nullptr;
    c->annex = nullptr;
    c->N_Ed = c->M_p_Ed = c->M_s_Ed = c->V_p_Ed = c->V_s_Ed = 0.0;
    c->F_sigma_perp = c->F_tau_perp = c->F_tau_par = 0.0;
    c->sigma_perp = c->tau_perp = c->tau_par = 0.0;
    c->F_w_Ed_given = c->sigma_w_Ed = 0.0;
    c->t_p = c->l_eff = 0.0;
}

// Resets dst first, so a null src leaves an initialised record. The two must be different objects,
// because the reset would otherwise wipe the source. Flags for printing and checking, factors,
// annex and l_eff are not taken over and keep their initial values in dst; a caller that needs
// them has to set them again.
void Copy_Weld_Connection(const WELD_CONNECTION* src, WELD_CONNECTION* dst) {
    if (!dst) return;
    Init_Weld_Connection(dst);
    if (!src) return;
    dst->side = src->side;
    dst->options = src->options;
    dst->load_mode = src->load_mode;
    dst->N_Ed = src->N_Ed;
    dst->M_p_Ed = src->M_p_Ed;
    dst->M_s_Ed = src->M_s_Ed;
    dst->V_p_Ed = src->V_p_Ed;
    dst->V_s_Ed = src->V_s_Ed;
    dst->F_sigma_perp = src->F_sigma_perp;
    dst->F_tau_perp = src->F_tau_perp;
    dst->F_tau_par = src->F_tau_par;
    dst->sigma_perp = src->sigma_perp;
    dst->tau_perp = src->tau_perp;
    dst->tau_par = src->tau_par;
    dst->F_w_Ed_given = src->F_w_Ed_given;
    dst->sigma_w_Ed = src->sigma_w_Ed;
    dst->packing = src->packing;
    Copy_Weld_Record(&src->weld, &dst->weld);
    Copy_Plate_Record(&src->plate_1, &dst->plate_1);
    Copy_Plate_Record(&src->plate_2, &dst->plate_2);
    dst->t_p = src->t_p;
}

// Returns 0 on success and 1 on a null argument or a failed write. The order of the values is the
// file format: a change here needs the same change in Read_Weld_Connection and a new version
// number. The effective length and the pointers are not stored.
int Write_Weld_Connection(FILE* file, const WELD_CONNECTION* c) {
    if (!file || !c) return 1;
    if (std::fprintf(file, " %d\n", WELD_CONNECTION_VERSION) < 0) return 1;
    if (Write_Weld_Record(file, &c->weld)) return 1;
    // The packing plate has only a thickness in the connection, but the format holds a full plate
    // record for it, so a temporary one carries t_p.
    PLATE_RECORD packing;
    Init_Plate_Record(&packing);
    packing.t = c->t_p;
    if (Write_Plate_Record(file, &c->plate_1) || Write_Plate_Record(file, &c->plate_2) ||
        Write_Plate_Record(file, &packing))
        return 1;
    if (std::fprintf(file, " %d %d %lf %lf %lf %lf %lf %lf %lf", c->options, c->load_mode, c->N_Ed, c->V_p_Ed,
                     c->M_s_Ed, c->V_s_Ed, c->F_sigma_perp, c->F_tau_perp, c->F_tau_par) < 0)
        return 1;
    // The leading blank separates this value from the last one of the previous call, which ends
    // without a blank or line break.
    if (std::fprintf(file, " %lf %lf %lf %lf %lf %d %d", c->sigma_perp, c->tau_perp, c->tau_par, c->F_w_Ed_given,
                     c->sigma_w_Ed, c->side, c->packing) < 0)
        return 1;
    if (std::fprintf(file, " %lf\n", c->M_p_Ed) < 0) return 1;
    // Buffered output can fail after the single calls reported success, so the stream's error flag
    // is asked once more.
    return std::ferror(file) ? 1 : 0;
}

// Returns 1 at the first value that cannot be read, and c then holds a mix of new and earlier
// values. Conversions hang on the version v and run in file order; the one for forces relies on
// the side being converted before it.
int Read_Weld_Connection(FILE* file, WELD_CONNECTION* c) {
    if (!file || !c) return 1;
    int v = 0;
    if (Scan_Checked(file, "%d", &v) != 1) return 1;
    if (!Check_Record_Version(v, WELD_CONNECTION_VERSION, RECORD_FILE_INPUT)) return 1;
    if (Read_Weld_Record(file, &c->weld)) return 1;
    PLATE_RECORD packing;
    Init_Plate_Record(&packing);
    if (Read_Plate_Record(file, &c->plate_1) || Read_Plate_Record(file, &c->plate_2) ||
        Read_Plate_Record(file, &packing))
        return 1;
    c->t_p = packing.t;
    if (Scan_Checked(file, "%d%d%lf%lf%lf", &c->options, &c->load_mode, &c->N_Ed, &c->V_p_Ed, &c->M_s_Ed) != 5)
        return 1;
    if (Scan_Checked(file, "%lf", &c->V_s_Ed) != 1) return 1;
    // The value has to be read first in any version, since it takes up the same place in the line;
    // only its meaning differs.
    if (v < 1) {
        // The first version stored the weld length in this place.
        c->weld.l_w = c->V_s_Ed;
        c->V_s_Ed = 0.0;
    }
    if (Scan_Checked(file, "%lf%lf%lf", &c->F_sigma_perp, &c->F_tau_perp, &c->F_tau_par) != 3) return 1;
    if (Scan_Checked(file, "%lf%lf%lf%lf%lf", &c->sigma_perp, &c->tau_perp, &c->tau_par, &c->F_w_Ed_given,
                     &c->sigma_w_Ed) != 5)
        return 1;
    // Files below version 2 hold no side and count as welded on both sides. That default is
    // already in the current convention, so it must not pass through the swap below.
    if (v < 2) {
        c->side = 0;
    } else {
        if (Scan_Checked(file, "%d", &c->side) != 1) return 1;
        // Today 0 means both sides. A stored 0 from versions 2 to 5 becomes 1, and any other value
        // becomes 0.
        if (v < 6) c->side = c->side == 0 ? 1 : 0;  // older files stored "one side" as 0
    }
    if (v < 3) {
        // Before version 3 there was no packing flag, so a packing plate thicker than 0.1 mm
        // counts as present.
        c->packing = c->t_p > 0.1 ? 1 : 0;
    } else if (Scan_Checked(file, "%d", &c->packing) != 1) {
        return 1;
    }
    // Files below version 4 end before this moment, and M_p_Ed then keeps what the caller had set,
    // so the record should be initialised before reading.
    if (v >= 4 && Scan_Checked(file, "%lf", &c->M_p_Ed) != 1) return 1;
    // Needs the converted side: a version 3 file with stored side 1 is now 0, both sides, so a
    // force of 100 per root becomes 200 for the whole weld. One-sided welds have a single root and
    // keep their values, and the other load modes are not touched.
    if (v <= 4 && c->side == 0 && c->load_mode == WELD_LOAD_PER_LENGTH) {
        // Older files gave the forces per weld root; now they belong to the whole weld.
        c->F_sigma_perp *= 2.0;
        c->F_tau_perp *= 2.0;
        c->F_tau_par *= 2.0;
        c->F_w_Ed_given *= 2.0;
        // The changed meaning is announced to the user, but a batch run must not be interrupted by
        // a message.
        if (!batch_mode)
            PrintMessage(
                "%s",
                static_cast<const char*>(
                    "*** Die Bemessungskräfte in der Nahtwurzel werden nun auf die gesamte Nahtlänge bezogen. ***"_cp));
    }
    return 0;
}

// Returns 1 when the input must not be used for a calculation, and 0 otherwise, also for a null c.
// Order matters: side, throat and penetration are settled first because the rule checks and the
// effective length work on them. A violation of the general rules ends the check at once, while a
// violated hole rule lets it run on to the effective length.
int Check_Weld_Connection_Data(WELD_CONNECTION* c, int show, CHECK_FINDINGS& findings) {
    if (!c) return 0;
    WELD_RECORD& w = c->weld;
    const double t1 = c->plate_1.t, t2 = c->plate_2.t;
    const double a_entry = w.a;

    // Slot and plug welds have no second side, so the entered value is overridden in the record
    // itself.
    if (w.kind == WELD_SLOT || w.kind == WELD_PLUG) c->side = 1;

    if (w.kind == WELD_BUTT && w.full_penetration) {
        // With an opening angle, plate 2 is the one welded through: t2 = 12 mm gives a throat of
        // 12 mm from one side or 6 mm for each of two. The line shows the total t2, while the
        // finding carries the throat per weld. Without an angle the plates butt against each other
        // and the thinner one governs.
        if (w.theta >= 0.001) {
            w.a = c->side != 0 ? t2 : t2 / 2.0;
            findings.Add(FINDING_VALUE, FINDING_WELD_FULL_THROAT, 1, w.a, 0.0,
                         "%swirksame Nahtdicke a = t╬\\2╬r = %.1lf mm\n"_cp, OLI_Line_Prefix, t2);
        } else {
            w.a = std::min(t1, t2);
            findings.Add(FINDING_VALUE, FINDING_WELD_FULL_THROAT, 1, w.a, 0.0,
                         "%swirksame Nahtdicke a = min(t╬\\1╬r,t╬\\2╬r) = %.1lf mm\n"_cp, OLI_Line_Prefix, w.a);
        }
    }

    // Has to come before Check_Weld_Data, so that the rules judge the limited depth. Joints with a
    // packing plate are left out.
    if (w.kind == WELD_FILLET && w.e > 0.1 && !c->packing) Limit_Penetration_Depth(c);

    if (!(c->options & WELD_OPT_NO_RULES)) {
        int side_mode = c->side;
        // For internal forces a one-sided weld is passed to the rules as two-sided unless
        // WELD_OPT_SIDE_RULE is set. Only the local copy changes; c->side keeps its value for the
        // rest of the connection.
        if (c->load_mode == WELD_LOAD_INTERNAL_FORCES && side_mode > 0 && !(c->options & WELD_OPT_SIDE_RULE))
            side_mode = 0;
        int error = Check_Weld_Data(&w, t1, t2, side_mode, 0, show, "", c->annex, findings);
        // The plates are checked even if the weld has already failed, so that one run collects the
        // findings of all three.
        if (Check_Plate_Data(&c->plate_1, show, PLATE_THICKNESS | PLATE_MATERIAL, "Blech 1: ", c->annex, findings))
            error = 1;
        if (Check_Plate_Data(&c->plate_2, show, PLATE_THICKNESS | PLATE_MATERIAL, "Blech 2: ", c->annex, findings))
            error = 1;
        if (error) return 1;
    }

    int hole_error = 0;
    if (w.kind == WELD_SLOT || w.kind == WELD_PLUG) {
        hole_error = Check_Hole_Rules(c, findings, show);
        // These weld kinds carry shear only. Other internal forces lead to a note, not to an
        // error, so the return value does not depend on them.
        if (std::fabs(c->N_Ed) > kEps || std::fabs(c->M_p_Ed) > kEps || std::fabs(c->M_s_Ed) > kEps)
            findings.Add(
                FINDING_NOTE, FINDING_WELD_SHEAR_ONLY, 0, 0.0, 0.0,
                w.kind == WELD_SLOT
                    ? "%sSchlitznähte können nur Schubkräfte V╬\\Ed╬r übertragen,  N╬\\Ed╬r und M╬\\Ed╬r werden ignoriert\n"_cp
                    : "%sEine Lochschweißung kann nur Schubkräfte V╬\\Ed╬r übertragen,  N╬\\Ed╬r und M╬\\Ed╬r werden ignoriert\n"_cp,
                OLI_Line_Prefix);
    }

    const WELD_EFFECTIVE_LENGTH_RESULT length = Compute_Weld_Effective_Length(&w);
    Find_Weld_Effective_Length(length, findings);
    // Stored for later steps such as Print_Weld_Connection_Input, which otherwise has to compute
    // the length itself.
    c->l_eff = length.l_eff;

    // The outcome goes into the findings alone; a fillet weld that breaks this rule does not
    // change the return value.
    if (w.kind == WELD_FILLET && !(c->options & WELD_OPT_NO_RULES))
        Check_Weld_Effective_Length(WELD_FILLET, w.full_penetration, w.a, c->l_eff, "", findings);

    // Closing line for hole errors only, since errors of the general rules have already returned
    // above.
    if (hole_error)
        findings.Add(FINDING_REFUSAL, FINDING_WELD_INPUT_ERROR, 0, 0.0, 0.0,
                     "%s╬HFehler in den Eingabedaten. Die Tragfähigkeit kann nicht ermittelt werden %s\n"_cp,
                     OLI_Line_Prefix, Get_Verdict_Mark_Alert());
    // The throat derived for full penetration served just the checks above, so the entered value
    // is put back.
    w.a = a_entry;
    return hole_error;
}

// Prints the findings after the check has finished, also when it failed, so the reasons for a
// refusal reach the report.
int Check_Weld_Connection_Data(WELD_CONNECTION* c, FILE* oli, int show, int print_all) {
    CHECK_FINDINGS findings;
    const int result = Check_Weld_Connection_Data(c, show, findings);
    Print_Check_Findings(findings, oli, print_all);
    return result;
}

// part selects the wording: 0 is the full line for any weld kind, 1 leaves out the name of the
// kind and is for fillet welds only, 2 and 3 are for fillet and butt welds with and without the
// side words. A negative side suppresses the side words. Nothing is written for an unsuitable
// combination.
void Print_Weld_Input(const WELD_RECORD* w, int side, int no_penetration, FILE* oli, int part) {
    if (!w || !oli) return;
    const bool fillet = w->kind == WELD_FILLET, butt = w->kind == WELD_BUTT;
    if (part >= 1 && part <= 3) {
        if (part == 1 && !fillet) return;
        if (!fillet && !butt) return;
    }
    const bool side_words = part == 0 || part == 2;
    const char* pre = OLI_Line_Prefix;
    switch (w->kind) {
        case WELD_FILLET:
            Write_OLI_Text(oli, part == 1 ? "%s" : "%sKehlnaht", pre);
            if (side_words && side >= 0) Write_OLI_Text(oli, side == 0 ? ", beidseitig" : ", einseitig");
            break;
        case WELD_SLOT: Write_OLI_Text(oli, "%sSchlitznaht", pre); break;
        case WELD_BUTT: Write_OLI_Text(oli, "%sStumpfnaht (", pre); break;
        case WELD_PLUG: Write_OLI_Text(oli, "%sLochschweißung"_cp, pre); break;
        default: Write_OLI_Text(oli, "%s", pre); break;
    }
    if (butt) {
        if (!w->full_penetration) Write_OLI_Text(oli, "nicht ");
        Write_OLI_Text(oli, "durchgeschweißt"_cp);
        if (!w->full_penetration && side_words && side >= 0)
            Write_OLI_Text(oli, side == 0 ? ", beidseitig" : ", einseitig");
        Write_OLI_Text(oli, ")");
    }
    if (w->kind == WELD_SLOT) {
        Write_OLI_Text(oli, ", Schlitzdurchmesser d = %.1lf mm", w->d);
        if (w->l > 0.001) Write_OLI_Text(oli, ", Schlitzlänge l = %.1lf mm"_cp, w->l);
    } else if (w->kind == WELD_PLUG) {
        Write_OLI_Text(oli, ", Lochdurchmesser d = %.1lf mm", w->d);
        if (w->l > 0.001) Write_OLI_Text(oli, ", Lochlänge l = %.1lf mm"_cp, w->l);
    }
    // A butt weld welded through has no entered throat; the data check derives it from the plates.
    const bool has_throat = !(butt && w->full_penetration);
    if (has_throat) {
        // In part 1 nothing stands before the throat, so a comma would open the line.
        if (part != 1) Write_OLI_Text(oli, ", ");
        if (w->kind == WELD_PLUG) {
            Write_OLI_Text(oli, "Dicke der Lochschweißung a = %.1lf mm"_cp, w->a);
        } else {
            if (fillet && w->e > 0.1) Write_OLI_Text(oli, "wirks. ");
            Write_OLI_Text(oli, "Nahtdicke a = %.1lf mm", w->a);
        }
    }
    if (fillet || butt) {
        if (w->l_w > 0.1) {
            Write_OLI_Text(oli, ", Nahtlänge l╬\\w╬r = %.1lf mm"_cp, w->l_w);
            if (fillet && w->full_length) Write_OLI_Text(oli, " (voll ausgeführt)"_cp);
        }
        if (w->theta < 0.1) {
            Write_OLI_Text(oli, ", Stoß"_cp);
        } else if (std::fabs(w->theta - 90.0) > 0.1) {
            // These combinations already have a long line, so the angle moves to a new one with
            // its own prefix.
            const bool new_line = (fillet && w->l_w > 0.1 && w->full_length) || (butt && !w->full_penetration);
            if (new_line) Write_OLI_Text(oli, ",\n%s", pre);
            else Write_OLI_Text(oli, ", ");
            Write_OLI_Text(oli, "Öffnungswinkel θ = %.0lf°"_cp, w->theta);
            // The second side has the supplementary angle: 60° is printed as 60° / 120°.
            if (side == 0 && side_words) Write_OLI_Text(oli, " / %.0lf°"_cp, 180.0 - w->theta);
        }
    }
    Write_OLI_Text(oli, "\n");
    if (fillet && w->e > 0.1 && !no_penetration) {
        const bool right_angle = std::fabs(w->theta - 90.0) < 0.1;
        // A weld without a side value is described as a weld on both sides.
        const int s = side < 0 ? 0 : side;
        Write_OLI_Text(oli, "%sEinbrandtiefe e = %.1lf mm  →  Nahtdicke im Kontaktpunkt"_cp, pre, w->e);
        // Subtracts the share of the penetration along the throat, e cos(theta/2), for each side's
        // angle. With a = 5 mm, e = 2 mm and theta = 60° this leaves 3.3 mm on the left and 4.0 mm
        // on the right.
        const double a1 = w->a - w->e * std::cos(w->theta / 2.0 * std::numbers::pi / 180.0);
        const double a2 = w->a - w->e * std::cos((180.0 - w->theta) / 2.0 * std::numbers::pi / 180.0);
        // At 90° both values are equal, so one is printed without a side, whichever side is
        // welded. Otherwise side 1 shows the left value, side 2 the right one and side 0 both.
        if (right_angle || s == 0 || s == 1) {
            Write_OLI_Text(oli, " a' = %.1lf mm", a1);
            if (s == 0 && !right_angle) Write_OLI_Text(oli, " (links), ");
        }
        if (!right_angle && (s == 0 || s == 2)) {
            Write_OLI_Text(oli, " a'' = %.1lf mm", a2);
            if (s == 0) Write_OLI_Text(oli, " (rechts)");
        }
        Write_OLI_Text(oli, "\n");
    }
}

// Writes fastener, plates and, if forces are present, the loads in the form of the chosen load
// mode. It changes nothing in the connection.
void Print_Weld_Connection_Input(const WELD_CONNECTION* c, FILE* oli, int level) {
    if (!c || !oli) return;
    const char* pre = OLI_Line_Prefix;
    const WELD_RECORD& w = c->weld;
    {
        Write_OLI_Text(oli, "%s╬HVerbindungsmittel\n"_cp, pre);
        // The object lives to the closing brace, so the heading written before it lies outside the
        // section.
        IndentedSection section(true);
        Print_Weld_Input(&w, c->side, c->packing, oli, 0);
    }
    // With a common material the plates print their thickness only, and the material follows once
    // after them, taken from plate 1.
    const int plate_flags =
        c->common_material ? PLATE_THICKNESS : PLATE_THICKNESS | PLATE_MATERIAL | MATERIAL_PRINT_BETA_W;
    if (w.kind == WELD_SLOT || w.kind == WELD_PLUG) {
        Write_OLI_Text(oli, "%s╬HAnschlussblech\n"_cp, pre);
        IndentedSection section(true);
        Write_OLI_Text(oli, "%sBlech 1 mit ", pre);
        Print_Plate_Input(&c->plate_1, oli, plate_flags, level, "");
        if (c->common_material) Print_Material_Thickness_Values(&c->plate_1.material, oli, 2, level, "");
    } else {
        Write_OLI_Text(oli, "%s╬HAnschlussbleche\n"_cp, pre);
        IndentedSection section(true);
        Write_OLI_Text(oli, "%sBlech 1 mit ", pre);
        Print_Plate_Input(&c->plate_1, oli, plate_flags, level, "1");
        Write_OLI_Text(oli, "%sBlech 2 mit ", pre);
        Print_Plate_Input(&c->plate_2, oli, plate_flags, level, "2");
        if (w.kind == WELD_FILLET && c->packing) {
            Write_OLI_Text(oli, "%sFutterblech mit ", pre);
            Write_OLI_Text(oli, "Dicke t╬\\p╬r = %.1lf mm\n"_cp, c->t_p);
        }
        if (c->common_material) Print_Material_Thickness_Values(&c->plate_1.material, oli, 2, level, "");
    }
    // Without forces there is nothing to verify, so the report ends with the geometry and
    // material.
    if (!c->forces_present) return;

    Write_OLI_Text(oli, "%s╬HNachweise\n"_cp, pre);
    IndentedSection section(true);
    const bool directional = (c->options & WELD_OPT_DIRECTIONAL) != 0;
    if (w.kind != WELD_PLUG)
        Write_OLI_Text(oli, directional ? "%srichtungsbezogenes Verfahren\n" : "%svereinfachtes Verfahren\n", pre);
    const char* whole = c->side == 0 ? " (gesamt)" : "";
    // Fillet and butt welds with an entered length show per-length loads as a total in kN; the
    // others show them in kN/cm.
    const bool over_length = (w.kind == WELD_FILLET || w.kind == WELD_BUTT) && w.l_w > 0.1;
    const double l_eff = Print_Length(c);

    if (c->load_mode == WELD_LOAD_INTERNAL_FORCES) {
        Write_OLI_Text(oli, "%sBemessungsschnittgrößen im Anschlussblech 2%s\n"_cp, pre, whole);
        // Forces are held in N and moments in Nm, so 0.001 gives kN and kNm. Components that are
        // practically zero are left out, and the sign does not matter for that.
        if (std::fabs(c->N_Ed) > kEps)
            Write_OLI_Text(oli, "%sNormalkraft  N╬\\Ed╬r = %.2lf kN\n"_cp, pre, c->N_Ed * 0.001);
        if (std::fabs(c->M_p_Ed) > kEps)
            Write_OLI_Text(oli, "%sBiegemoment parallel zur Nahtachse  M╬\\%s,Ed╬r = %.2lf kNm\n"_cp, pre,
                           OLI_Par_Index, c->M_p_Ed * 0.001);
        if (std::fabs(c->M_s_Ed) > kEps)
            Write_OLI_Text(oli, "%sBiegemoment senkrecht zur Nahtachse  M╬\\%s,Ed╬r = %.2lf kNm\n"_cp, pre,
                           OLI_Perp_Index, c->M_s_Ed * 0.001);
        if (std::fabs(c->V_p_Ed) > kEps)
            Write_OLI_Text(oli, "%sQuerkraft parallel zur Nahtachse  V╬\\%s,Ed╬r = %.2lf kN\n"_cp, pre, OLI_Par_Index,
                           c->V_p_Ed * 0.001);
        if (std::fabs(c->V_s_Ed) > kEps)
            Write_OLI_Text(oli, "%sQuerkraft senkrecht zur Nahtachse  V╬\\%s,Ed╬r = %.2lf kN\n"_cp, pre, OLI_Perp_Index,
                           c->V_s_Ed * 0.001);
        if ((c->side == 1 || c->side == 2) && (std::fabs(c->N_Ed) > kEps || std::fabs(c->M_p_Ed) > kEps)) {
            // Compares with the whole mask, so the wording for a one-sided weld appears only if
            // all bits of WELD_OPT_ECCENTRIC are set. Otherwise side 1 or 2 means that a two-sided
            // weld is verified on that side alone.
            if ((c->options & WELD_OPT_ECCENTRIC) == WELD_OPT_ECCENTRIC)
                Write_OLI_Text(
                    oli,
                    "%seinseitige Schweißnaht (%s), Zusatzspannungen aus exzentrischer Belastung berücksichtigen\n"_cp,
                    pre, c->side == 1 ? "links" : "rechts");
            else
                Write_OLI_Text(oli, "%sbeidseitige Schweißnaht, Nachweisführung nur für die %s Seite\n"_cp, pre,
                               c->side == 1 ? "linke" : "rechte");
        }
    } else if (c->load_mode == WELD_LOAD_PER_LENGTH) {
        if (!directional) {
            Write_OLI_Text(oli, "%sBemessungskraft in der Schweißnaht%s"_cp, pre, whole);
            if (std::fabs(c->F_w_Ed_given) > kEps) {
                // The stored force is in N/m and l_eff in mm, so 1e-6 gives kN: 500000 N/m over
                // 100 mm is 50 kN. Without a length, 1e-5 turns the same force into 5 kN/cm.
                if (over_length) Write_OLI_Text(oli, "  F╬\\w,Ed╬r = %.2lf kN"_cp, c->F_w_Ed_given * l_eff * 1e-6);
                else Write_OLI_Text(oli, "  F╬\\w,Ed╬r = %.2lf kN/cm"_cp, c->F_w_Ed_given * 1e-5);
            }
            Write_OLI_Text(oli, "\n");
        } else {
            Write_OLI_Text(oli, "%sBemessungskräfte in der Schweißnaht%s\n"_cp, pre, whole);
            // Both formats of a line take the same arguments, prefix, index and value, so the loop
            // below can choose between them by the weld length alone.
            struct Line {
                const char* format_kN;
                const char* format_kN_cm;
                const char* index;
                double value;
            };
            const Line lines[3] = {
                {"%ssenkrecht zur Schweißnahtebene  F╬\\Ed╬r(σ╬\\%s╬r) = %.2lf kN\n"_cp,
                 "%ssenkrecht zur Schweißnahtebene  F╬\\Ed╬r(σ╬\\%s╬r) = %.2lf kN/cm\n"_cp, OLI_Perp_Index,
                 c->F_sigma_perp},
                {"%ssenkrecht zur Schweißnahtachse ╬S(in der Schweißnahtebene)╬r  F╬\\Ed╬r(τ╬\\%s╬r) = %.2lf kN\n"_cp,
                 "%ssenkrecht zur Schweißnahtachse ╬S(in der Schweißnahtebene)╬r  F╬\\Ed╬r(τ╬\\%s╬r) = %.2lf kN/cm\n"_cp,
                 OLI_Perp_Index, c->F_tau_perp},
                {"%sparallel zur Schweißnahtachse ╬S(in der Schweißnahtebene)╬r  F╬\\Ed╬r(τ╬\\%s╬r) = %.2lf kN\n"_cp,
                 "%sparallel zur Schweißnahtachse ╬S(in der Schweißnahtebene)╬r  F╬\\Ed╬r(τ╬\\%s╬r) = %.2lf kN/cm\n"_cp,
                 OLI_Par_Index, c->F_tau_par},
            };
            for (const Line& line : lines) {
                if (!(std::fabs(line.value) > kEps)) continue;
                if (over_length) Write_OLI_Text(oli, line.format_kN, pre, line.index, line.value * l_eff * 1e-6);
                else Write_OLI_Text(oli, line.format_kN_cm, pre, line.index, line.value * 1e-5);
            }
        }
    } else if (c->load_mode == WELD_LOAD_STRESSES) {
        if (!directional) {
            if (c->sigma_w_Ed > kEps)
                Write_OLI_Text(oli, "%sBemessungsspannung in der Schweißnaht%s  σ╬\\w,Ed╬r = %.2lf N/mm²\n"_cp, pre,
                               whole, c->sigma_w_Ed);
        } else {
            // Stresses are held in N/mm² and go out unscaled, unlike the forces above.
            Write_OLI_Text(oli, "%sBemessungsspannungen in der Schweißnaht%s\n"_cp, pre, whole);
            if (c->sigma_perp > kEps)
                Write_OLI_Text(oli, "%ssenkrecht zur Schweißnahtebene  σ╬\\%s,Ed╬r = %.2lf N/mm²\n"_cp, pre,
                               OLI_Perp_Index, c->sigma_perp);
            if (c->tau_perp > kEps)
                Write_OLI_Text(
                    oli,
                    "%ssenkrecht zur Schweißnahtachse ╬S(in der Schweißnahtebene)╬r  τ╬\\%s,Ed╬r = %.2lf N/mm²\n"_cp,
                    pre, OLI_Perp_Index, c->tau_perp);
            if (c->tau_par > kEps)
                Write_OLI_Text(
                    oli,
                    "%sparallel zur Schweißnahtachse ╬S(in der Schweißnahtebene)╬r  τ╬\\%s,Ed╬r = %.2lf N/mm²\n"_cp,
                    pre, OLI_Par_Index, c->tau_par);
        }
    }
}
