// Whole weld check.
#include "stahl_ec3/weld_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/rounding.h"
#include "base/strhelp.h"
#include "base/textbytes.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/check_findings.h"
#include "stahl_ec3/check_print.h"
#include "stahl_ec3/weld_resistances.h"

namespace {

constexpr int kDataError = 0x1;
constexpr int kCalculationError = 0x3;

using check_print::IndentedSection;
using check_print::LE;
using check_print::Mark;

void Clear_Results(WELD_CONNECTION* c) {
    c->result_flags = 0;
    c->sigma_1_w_Ed = c->sigma_2_w_Ed = c->f_1w_d = c->f_2w_d = 0.0;
    c->F_w_Ed = c->F_w_Rd = c->f_vw_d = c->A_w = c->U_max = 0.0;
}

// One pass at the given opening angle; theta is restored afterwards. 1 on an error.
template <class Method>
int Pass_at_Angle(WELD_CONNECTION* c, WELD_CONNECTION_RESULT* r, double angle, bool with_line, Method method) {
    const double theta = c->weld.theta;
    WELD_PASS_RESULT& pass = r->passes.emplace_back();
    pass.angle_line = with_line ? 1 : 0;
    pass.angle = angle;
    c->weld.theta = angle;
    const int failed = method(&pass.method);
    c->weld.theta = theta;
    return failed;
}

// Fillet welds across a packing plate: the leg must bridge the plate, or the parts are joined
// to it by separate welds.
WELD_PACKING_RESULT Design_Packing_Plate(WELD_CONNECTION* c) {
    WELD_PACKING_RESULT p{};
    p.a = c->weld.a;
    double w = c->weld.theta * std::numbers::pi / 180.0;
    if (c->side == 0 && c->weld.theta > 90.0) w = std::numbers::pi - w;
    p.angle = w * 180.0 / std::numbers::pi;
    p.angle_shown = std::fabs(w - std::numbers::pi / 2.0) > 1e-9 ? 1 : 0;
    p.cw = std::cos(w / 2.0);
    p.U_max = c->U_max;
    p.a_erf_found = c->U_max >= 0.001 ? c->U_max * p.a : p.a;
    p.a_erf = p.a_erf_found;
    if (p.a_erf < 3.0 - 0.001) {
        // EN 1993-1-8 4.5.2(2): no fillet weld below 3 mm.
        p.raised_to_min = 1;
        p.a_erf = 3.0;
    }
    p.a1 = std::fabs(p.cw) > 1e-12 ? p.a_erf / p.cw : 0.0;
    p.required = p.a_erf;
    p.thin_packing = c->t_p < p.a1 - 0.001 ? 1 : 0;
    if (p.thin_packing) p.required = (p.a1 + c->t_p) * p.cw;
    p.forces_present = c->forces_present;
    if (!p.forces_present) return p;
    p.r = p.a > 0.001 ? p.required / p.a : 1000.0;
    // A throat short of what the packing plate requires must not end as a proven weld.
    if (p.r >= UTILISATION_LIMIT && p.r > c->U_max) c->U_max = p.r;
    return p;
}

void Print_Packing_Plate(const WELD_PACKING_RESULT& p, FILE* oli, int level) {
    const char* pre = OLI_Line_Prefix;
    const char* dot = OLI_Multiply_Dot;
    Write_OLI_Text(oli, "%s╬HSchweißen mit Futterblechen\n"_cp, pre);
    IndentedSection section(true);
    if (level > 1 && p.angle_shown) Write_OLI_Text(oli, "%sminimaler Neidungswinkel θ = %.0lf°\n"_cp, pre, p.angle);
    if (level > 1) {
        if (p.U_max >= 0.001)
            Write_OLI_Text(
                oli, "%serforderliche Schweißnahtdicke a╬\\erf╬r = U╬\\max╬r%sa = %.1lf mm,  U╬\\max╬r = %.3lf\n"_cp,
                pre, dot, p.a_erf_found, p.U_max);
        else Write_OLI_Text(oli, "%sSchweißnahtdicke a╬\\erf╬r = a = %.1lf mm\n"_cp, pre, p.a_erf_found);
        if (p.raised_to_min)
            Write_OLI_Text(oli, "%sNahtdicke a╬\\erf╬r = %.1lf mm < %.1lf mm  →  a╬\\erf╬r = %.1lf mm\n"_cp, pre,
                           p.a_erf_found, 3.0, 3.0);
        Write_OLI_Text(
            oli,
            "%serforderliche Schenkellänge der Schweißnaht a╬\\1╬r = a╬\\erf╬r/cos(θ/2) = %.1lf mm,  cos(θ/2) = %.3lf\n"_cp,
            pre, p.a1, p.cw);
    }
    if (p.thin_packing) {
        if (level > 1)
            Write_OLI_Text(oli, "%sFutterblechdicke < erforderliche Schenkellänge der Schweißnaht  →  \n"_cp, pre);
        if (level > 0) {
            Write_OLI_Text(oli, "%s", pre);
            if (level > 1) Write_OLI_Text(oli, "  ");
            Write_OLI_Text(oli,
                           "erforderliche Schweißnahtdicke  a╬\\erf╬r = (a╬\\1╬r+t╬\\p╬r)%scos(θ/2) = %.1lf mm\n"_cp,
                           dot, p.required);
        }
    } else if (level > 0) {
        if (level > 1) {
            Write_OLI_Text(oli, "%sFutterblechdicke ≥ erforderliche Schenkellänge der Schweißnaht  →  \n"_cp, pre);
            Write_OLI_Text(oli, "%s", pre);
            Write_OLI_Text(oli, "  ");
        } else {
            Write_OLI_Text(oli, "%s", pre);
        }
        Write_OLI_Text(
            oli,
            "Verbindung der Bauteile mit dem Futterblech mittels separater Schweißnähte der Dicke 2 x a╬\\erf╬r = %.1lf mm.\n"_cp,
            p.a_erf);
    }
    if (!p.forces_present) {
        if (level <= 0)
            Write_OLI_Text(oli, p.thin_packing ? "%sa╬\\erf╬r = %.1lf mm\n"_cp : "%s2 x a╬\\erf╬r = %.1lf mm\n"_cp, pre,
                           p.required);
        return;
    }
    Write_OLI_Text(oli, "%sNahtdicke a = %.1lf mm  %s  a╬\\erf╬r = %.1lf mm"_cp, pre, p.a, LE(p.a, p.required),
                   p.required);
    Write_OLI_Text(oli, "  %s\n", Mark(p.r < UTILISATION_LIMIT));
}

// Plug welds (EN 1993-1-8 4.3.5, 4.5.3.3): shear over the hole area, resistance per length of
// the hole's perimeter. 1 on an error.
int Check_Plug_Weld(WELD_CONNECTION* c, WELD_PLUG_RESULT* p) {
    const WELD_RECORD& w = c->weld;
    *p = WELD_PLUG_RESULT{};
    if (c->forces_present) {
        if (c->load_mode == WELD_LOAD_INTERNAL_FORCES) {
            p->resultant_ran = 1;
            p->resultant = Compute_Weld_Resultant_Force(c);
            if (p->resultant.stop != WELD_RESULTANT_OK) return 1;
        } else if (c->load_mode == WELD_LOAD_STRESSES) {
            c->F_w_Ed = 1000.0 * c->sigma_w_Ed * w.a;
        } else {
            // The given force per length: without it a loaded plug weld would pass unchecked.
            c->F_w_Ed = c->F_w_Ed_given;
        }
    }
    const double slot = std::max(w.l - w.d, 0.0);
    c->A_w = p->A_w = std::numbers::pi * w.d * w.d / 4.0 + slot * w.d;
    const WELD_RESISTANCE_RESULT resistance = Compute_Weld_Resistance_per_Length(c);
    const bool rd_error = resistance.F_w_Rd < -0.001;
    p->f_vw_d = c->f_vw_d;
    const double perimeter = 2.0 * slot + std::numbers::pi * w.d;
    c->F_w_Rd = p->F_w_Rd = !rd_error && perimeter > 0.001 ? 1000.0 * c->f_vw_d * c->A_w / perimeter : -1.0;
    if (!c->forces_present || !(std::fabs(c->F_w_Ed) > 0.001)) return c->F_w_Rd < -0.001 ? 1 : 0;
    p->compared = 1;
    p->comparison = Compare_Weld_Force_per_Length(c, 0);
    return Comparison_Failed(p->comparison) ? 1 : 0;
}

void Print_Plug_Weld(const WELD_PLUG_RESULT& p, FILE* oli, int level, const char* index) {
    const char* pre = OLI_Line_Prefix;
    const char* dot = OLI_Multiply_Dot;
    if (level > 1) Write_OLI_Text(oli, "%s╬HTragfähigkeit von Lochschweißungen\n"_cp, pre);
    IndentedSection section(level > 1);
    if (p.resultant_ran) {
        Print_Weld_Resultant_Force(p.resultant, oli, level);
        if (p.resultant.stop != WELD_RESULTANT_OK) return;
    }
    if (level > 0)
        Write_OLI_Text(oli, "%swirksame Schweißnahtfläche:  A╬\\w╬r = π%sd²/4 + (l-d)%sd = %.2lf cm²\n"_cp, pre, dot,
                       dot, p.A_w * 0.01);
    if (level > 1)
        Write_OLI_Text(oli,
                       "%sScherfestigkeit:  f╬\\vw,d╬r = (f╬\\u╬r/3╬/1/2╬r) / (β╬\\w╬r%sγ╬\\M2╬r) = %.2lf N/mm²\n"_cp,
                       pre, dot, p.f_vw_d);
    if (level > 0) {
        Write_OLI_Text(
            oli,
            "%sTragfähigkeit bezogen auf die Nahtlänge:  F╬\\w,Rd╬r = f╬\\vw,d╬r%sA╬\\w╬r/(π%sd+2%s(l-d)) = %.2lf kN/cm"_cp,
            pre, dot, dot, dot, p.F_w_Rd * 1e-5);
        if (level == 1) Write_OLI_Text(oli, ",  f╬\\vw,d╬r = %.2lf N/mm²"_cp, p.f_vw_d);
        Write_OLI_Text(oli, "\n");
    }
    if (p.compared) Print_Weld_Force_Comparison(p.comparison, oli, index);
}

void Write_Closing_Lines(const WELD_CONNECTION_RESULT& r, FILE* oli, int level) {
    if (!r.forces_present || !r.print_utilisation || !oli) return;
    const char* pre = OLI_Line_Prefix;
    if (level > 0 && r.U_max > 0.001 && r.U_max < 999.999) {
        Add_OLI_Para_Space(0.3);
        Write_OLI_Text(oli, "%s", pre);
        if (level == 1) Write_OLI_Text(oli, "maximale Ausnutzung U╬\\max╬r"_cp);
        else
            Write_OLI_Text(oli, "%s%s%s", "╬H"_cp.c_str(), "maximale Ausnutzung U╬\\max╬r"_cp.c_str(), "╬H"_cp.c_str());
        Write_OLI_Text(oli, " = %.3lf  %s  1  %s\n", r.U_max, LE(r.U_max, 1.0), Mark(r.U_max <= 1.0));
    }
    if (r.U_max < -0.001 || r.U_max > 1.0 || (r.result_flags & kDataError)) {
        Add_OLI_Para_Space(0.3);
        Write_OLI_Text(oli, "%s╬B%s\n"_cp, pre, Get_Verdict_Not_Sufficient());
    } else if (level > 0) {
        Add_OLI_Para_Space(0.3);
        Write_OLI_Text(oli, "%s╬B%s\n"_cp, pre, Get_Verdict_Proven());
    }
    Write_OLI_EC3_1_8_Condition_Note(oli);
}

void Print_Passes(const WELD_CONNECTION_RESULT& r, FILE* oli, int level) {
    for (const WELD_PASS_RESULT& pass : r.passes) {
        if (pass.angle_line)
            Write_OLI_Text(oli, "%s%sSchweißnahtwinkel θ = %.1lf°:\n"_cp, OLI_Line_Prefix, level > 1 ? "╬H"_cp : "",
                           pass.angle);
        IndentedSection section(pass.angle_line && level > 1);
        Print_Weld_by_Method(pass.method, oli, level);
    }
}

// The closing values, from the connection as the check left it.
int Close(const WELD_CONNECTION* c, WELD_CONNECTION_RESULT* r, int result) {
    r->forces_present = c->forces_present;
    r->print_utilisation = c->print_utilisation;
    r->result_flags = c->result_flags;
    r->U_max = c->U_max;
    return result;
}

}  // namespace

int Compute_Weld_Connection(WELD_CONNECTION* c, int show, const char* index, WELD_CONNECTION_RESULT* r) {
    if (!c || !r) return 1;
    if (!index) index = "";
    *r = WELD_CONNECTION_RESULT{};
    r->index = index;
    Clear_Results(c);
    r->kind = c->weld.kind;
    r->full_penetration = c->weld.full_penetration;

    if (!c->skip_data_check) {
        r->data_checked = 1;
        if (Check_Weld_Connection_Data(c, show, r->data_findings)) {
            r->data_failed = 1;
            c->result_flags |= kDataError;
            c->U_max = -1.0;
            return Close(c, r, 1);
        }
    }
    if (c->options & WELD_OPT_NO_CALCULATION) {
        r->no_calculation = 1;
        return Close(c, r, 0);
    }

    WELD_RECORD& w = c->weld;
    const double theta = w.theta;
    const bool oblique = theta > 0.1 && std::fabs(theta - 90.0) > 0.001;
    int failed = 0;
    switch (w.kind) {
        case WELD_FILLET: {
            auto method = [&](WELD_METHOD_RESULT* m) { return Compute_Weld_by_Method(c, index, m); };
            if (c->side == 0 && oblique) {
                // Two welds at theta and 180 - theta: each side of the joint is checked.
                failed = Pass_at_Angle(c, r, theta, true, method);
                if (!failed) failed = Pass_at_Angle(c, r, 180.0 - theta, true, method);
            } else {
                failed = Pass_at_Angle(c, r, theta, false, method);
            }
            if (!failed && c->packing) {
                r->packing_ran = 1;
                r->packing = Design_Packing_Plate(c);
            }
            break;
        }
        case WELD_SLOT:
            failed = Pass_at_Angle(c, r, theta, false,
                                   [&](WELD_METHOD_RESULT* m) { return Compute_Weld_by_Method(c, index, m); });
            break;
        case WELD_BUTT: {
            auto method = [&](WELD_METHOD_RESULT* m) { return Compute_Butt_Weld(c, index, m); };
            const double first = theta > 0.1 ? 180.0 - theta : theta;
            if (!w.full_penetration && c->side == 0 && oblique) {
                failed = Pass_at_Angle(c, r, first, true, method);
                if (!failed) failed = Pass_at_Angle(c, r, theta, true, method);
            } else {
                failed = Pass_at_Angle(c, r, first, false, method);
            }
            break;
        }
        case WELD_PLUG:
            r->plug_ran = 1;
            failed = Check_Plug_Weld(c, &r->plug);
            break;
        default:
            c->result_flags |= kDataError;
            c->U_max = -1.0;
            return Close(c, r, 1);
    }
    if (failed) {
        r->calculation_failed = 1;
        c->result_flags |= kCalculationError;
        c->U_max = -1.0;
        return Close(c, r, 1);
    }
    return Close(c, r, c->U_max < -0.1 ? 1 : 0);
}

void Print_Weld_Connection(const WELD_CONNECTION_RESULT& r, FILE* oli, int level) {
    if (!oli) return;
    const char* pre = OLI_Line_Prefix;
    if (r.data_checked) Print_Check_Findings(r.data_findings, oli, level > 1);
    if (r.data_failed || r.no_calculation) {
        Write_Closing_Lines(r, oli, level);
        return;
    }
    switch (r.kind) {
        case WELD_FILLET:
        case WELD_SLOT: {
            if (level > 1)
                Write_OLI_Text(oli,
                               r.kind == WELD_FILLET ? "%s╬HTragfähigkeit einer Kehlnaht\n"_cp
                                                     : "%s╬HTragfähigkeit einer Schlitznaht\n"_cp,
                               pre);
            IndentedSection section(level > 1);
            Print_Passes(r, oli, level);
            if (r.calculation_failed) {
                Write_Closing_Lines(r, oli, level);
                return;
            }
            if (r.packing_ran) Print_Packing_Plate(r.packing, oli, level);  // fillet welds only
            break;
        }
        case WELD_BUTT: {
            if (level > 1) {
                Write_OLI_Text(oli, "%s╬HTragfähigkeit einer "_cp, pre);
                if (!r.full_penetration) Write_OLI_Text(oli, "nicht ");
                Write_OLI_Text(oli, "durchgeschweißten Stumpfnaht\n"_cp);
            }
            IndentedSection section(level > 1);
            Print_Passes(r, oli, level);
            if (r.calculation_failed) {
                Write_Closing_Lines(r, oli, level);
                return;
            }
            break;
        }
        case WELD_PLUG: Print_Plug_Weld(r.plug, oli, level, r.index.c_str()); break;
        default:
            Write_OLI_Text(oli, "%s╬HFehler╬r: Nahtart %d unbekannt %s\n"_cp, pre, r.kind, Get_Verdict_Mark_Alert());
            break;
    }
    Write_Closing_Lines(r, oli, level);
}

int Calc_Weld_Connection(WELD_CONNECTION* c, FILE* oli, int level, int show, const char* index) {
    if (!c) return 1;
    WELD_CONNECTION_RESULT r;
    const int result = Compute_Weld_Connection(c, show, index, &r);
    Print_Weld_Connection(r, oli, level);
    return result;
}
