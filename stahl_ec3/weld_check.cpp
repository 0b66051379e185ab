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
#include "stahl_ec3/check_print.h"
#include "stahl_ec3/weld_resistances.h"

namespace {

constexpr int kDataError = 0x1;
constexpr int kCalculationError = 0x3;

using check_print::LE;
using check_print::Mark;
using check_print::IndentedSection;

void Clear_Results(WELD_CONNECTION* c) {
    c->result_flags = 0;
    c->sigma_1_w_Ed = c->sigma_2_w_Ed = c->f_1w_d = c->f_2w_d = 0.0;
    c->F_w_Ed = c->F_w_Rd = c->f_vw_d = c->A_w = c->U_max = 0.0;
}

void Write_Angle_Line(FILE* oli, int level, double angle) {
    if (oli)
        Write_OLI_Text(oli, "%s%sSchweißnahtwinkel θ = %.1lf°:\n"_cp, OLI_Line_Prefix, level > 1 ? "╬H"_cp : "", angle);
}

// One pass at the given opening angle; theta is restored afterwards.
template <class Pass>
int Run_at_Angle(WELD_CONNECTION* c, FILE* oli, int level, double angle, bool with_line, Pass pass) {
    const double theta = c->weld.theta;
    if (with_line) Write_Angle_Line(oli, level, angle);
    IndentedSection section(with_line && oli && level > 1);
    c->weld.theta = angle;
    const int r = pass();
    c->weld.theta = theta;
    return r;
}

// Fillet welds across a packing plate: the leg must bridge the plate, or the parts are joined
// to it by separate welds.
void Design_Packing_Plate(WELD_CONNECTION* c, FILE* oli, int level) {
    const char* pre = OLI_Line_Prefix;
    const char* dot = OLI_Multiply_Dot;
    const double a = c->weld.a;
    if (oli) Write_OLI_Text(oli, "%s╬HSchweißen mit Futterblechen\n"_cp, pre);
    IndentedSection section(oli != nullptr);
    double w = c->weld.theta * std::numbers::pi / 180.0;
    if (c->side == 0 && c->weld.theta > 90.0) w = std::numbers::pi - w;
    if (oli && level > 1 && std::fabs(w - std::numbers::pi / 2.0) > 1e-9)
        Write_OLI_Text(oli, "%sminimaler Neidungswinkel θ = %.0lf°\n"_cp, pre, w * 180.0 / std::numbers::pi);
    const double cw = std::cos(w / 2.0);

    double a_erf = a;
    if (c->U_max >= 0.001) {
        a_erf = c->U_max * a;
        if (oli && level > 1)
            Write_OLI_Text(
                oli, "%serforderliche Schweißnahtdicke a╬\\erf╬r = U╬\\max╬r%sa = %.1lf mm,  U╬\\max╬r = %.3lf\n"_cp,
                pre, dot, a_erf, c->U_max);
    } else if (oli && level > 1) {
        Write_OLI_Text(oli, "%sSchweißnahtdicke a╬\\erf╬r = a = %.1lf mm\n"_cp, pre, a_erf);
    }
    if (a_erf < 3.0 - 0.001) {
        // EN 1993-1-8 4.5.2(2): no fillet weld below 3 mm.
        if (oli && level > 1)
            Write_OLI_Text(oli, "%sNahtdicke a╬\\erf╬r = %.1lf mm < %.1lf mm  →  a╬\\erf╬r = %.1lf mm\n"_cp, pre, a_erf,
                           3.0, 3.0);
        a_erf = 3.0;
    }
    const double a1 = std::fabs(cw) > 1e-12 ? a_erf / cw : 0.0;
    if (oli && level > 1)
        Write_OLI_Text(
            oli,
            "%serforderliche Schenkellänge der Schweißnaht a╬\\1╬r = a╬\\erf╬r/cos(θ/2) = %.1lf mm,  cos(θ/2) = %.3lf\n"_cp,
            pre, a1, cw);
    double required = a_erf;
    const bool thin_packing = c->t_p < a1 - 0.001;
    if (thin_packing) {
        if (oli && level > 1)
            Write_OLI_Text(oli, "%sFutterblechdicke < erforderliche Schenkellänge der Schweißnaht  →  \n"_cp, pre);
        required = (a1 + c->t_p) * cw;
        if (oli && level > 0) {
            Write_OLI_Text(oli, "%s", pre);
            if (level > 1) Write_OLI_Text(oli, "  ");
            Write_OLI_Text(oli,
                           "erforderliche Schweißnahtdicke  a╬\\erf╬r = (a╬\\1╬r+t╬\\p╬r)%scos(θ/2) = %.1lf mm\n"_cp,
                           dot, required);
        }
    } else if (oli && level > 0) {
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
            a_erf);
    }
    if (!c->forces_present) {
        if (oli && level <= 0)
            Write_OLI_Text(oli, thin_packing ? "%sa╬\\erf╬r = %.1lf mm\n"_cp : "%s2 x a╬\\erf╬r = %.1lf mm\n"_cp, pre,
                           required);
        return;
    }
    const double r = a > 0.001 ? required / a : 1000.0;
    if (oli) {
        Write_OLI_Text(oli, "%sNahtdicke a = %.1lf mm  %s  a╬\\erf╬r = %.1lf mm"_cp, pre, a, LE(a, required), required);
        Write_OLI_Text(oli, "  %s\n", Mark(r < UTILISATION_LIMIT));
    }
    // A throat short of what the packing plate requires must not end as a proven weld.
    if (r >= UTILISATION_LIMIT && r > c->U_max) c->U_max = r;
}

// Plug welds (EN 1993-1-8 4.3.5, 4.5.3.3): shear over the hole area, resistance per length of
// the hole's perimeter.
int Check_Plug_Weld(WELD_CONNECTION* c, FILE* oli, int level, const char* index) {
    const char* pre = OLI_Line_Prefix;
    const char* dot = OLI_Multiply_Dot;
    const WELD_RECORD& w = c->weld;
    if (oli && level > 1) Write_OLI_Text(oli, "%s╬HTragfähigkeit von Lochschweißungen\n"_cp, pre);
    IndentedSection section(oli && level > 1);
    if (c->forces_present) {
        if (c->load_mode == WELD_LOAD_INTERNAL_FORCES) {
            if (Calc_Weld_Resultant_Force(c, oli, level)) return 1;
        } else if (c->load_mode == WELD_LOAD_STRESSES) {
            c->F_w_Ed = 1000.0 * c->sigma_w_Ed * w.a;
        } else {
            // The given force per length: without it a loaded plug weld would pass unchecked.
            c->F_w_Ed = c->F_w_Ed_given;
        }
    }
    const double slot = std::max(w.l - w.d, 0.0);
    c->A_w = std::numbers::pi * w.d * w.d / 4.0 + slot * w.d;
    if (oli && level > 0)
        Write_OLI_Text(oli, "%swirksame Schweißnahtfläche:  A╬\\w╬r = π%sd²/4 + (l-d)%sd = %.2lf cm²\n"_cp, pre, dot,
                       dot, c->A_w * 0.01);
    const int rd_error = Calc_Weld_Resistance_per_Length(c, nullptr, 0);
    if (oli && level > 1) {
        Write_OLI_Text(oli,
                       "%sScherfestigkeit:  f╬\\vw,d╬r = (f╬\\u╬r/3╬/1/2╬r) / (β╬\\w╬r%sγ╬\\M2╬r) = %.2lf N/mm²\n"_cp,
                       pre, dot, c->f_vw_d);
    }
    const double perimeter = 2.0 * slot + std::numbers::pi * w.d;
    c->F_w_Rd = !rd_error && perimeter > 0.001 ? 1000.0 * c->f_vw_d * c->A_w / perimeter : -1.0;
    if (oli && level > 0) {
        Write_OLI_Text(
            oli,
            "%sTragfähigkeit bezogen auf die Nahtlänge:  F╬\\w,Rd╬r = f╬\\vw,d╬r%sA╬\\w╬r/(π%sd+2%s(l-d)) = %.2lf kN/cm"_cp,
            pre, dot, dot, dot, c->F_w_Rd * 1e-5);
        if (level == 1) Write_OLI_Text(oli, ",  f╬\\vw,d╬r = %.2lf N/mm²"_cp, c->f_vw_d);
        Write_OLI_Text(oli, "\n");
    }
    if (!c->forces_present || !(std::fabs(c->F_w_Ed) > 0.001)) return c->F_w_Rd < -0.001 ? 1 : 0;
    if (c->F_w_Ed < -0.001) {
        if (oli) Write_OLI_Text(oli, "%s╬HFehler╬r: F╬\\w,Ed╬r < 0 %s\n"_cp, pre, Get_Verdict_Mark_Alert());
        return 1;
    }
    if (c->F_w_Rd < -0.001) {
        if (oli) Write_OLI_Text(oli, "%s╬HFehler╬r: F╬\\w,Rd╬r < 0 %s\n"_cp, pre, Get_Verdict_Mark_Alert());
        return 1;
    }
    if (c->F_w_Rd < 0.001) {
        if (oli)
            Write_OLI_Text(oli, "%sF╬\\w,Rd╬r = 0  →  Nachweis wird nicht geführt %s\n"_cp, pre,
                           Get_Verdict_Mark_Note());
        return 0;
    }
    double u = c->F_w_Ed / c->F_w_Rd;
    u = Counted_Utilisation(u);
    if (oli) {
        Write_OLI_Text(oli, "%sF╬\\w,Ed╬r = %.2lf kN/cm  %s  F╬\\w,Rd╬r = %.2lf kN/cm  →  U╬\\%s╬r = %.3lf  %s  1"_cp,
                       pre, c->F_w_Ed * 1e-5, LE(c->F_w_Ed, c->F_w_Rd), c->F_w_Rd * 1e-5, index, u, LE(u, 1.0));
        Write_OLI_Text(oli, "  %s\n", Mark(u <= 1.0));
    }
    if (u > c->U_max) c->U_max = u;
    return 0;
}

void Write_Closing_Lines(const WELD_CONNECTION* c, FILE* oli, int level) {
    if (!c->forces_present || !c->print_utilisation || !oli) return;
    const char* pre = OLI_Line_Prefix;
    if (level > 0 && c->U_max > 0.001 && c->U_max < 999.999) {
        Add_OLI_Para_Space(0.3);
        Write_OLI_Text(oli, "%s", pre);
        if (level == 1) Write_OLI_Text(oli, "maximale Ausnutzung U╬\\max╬r"_cp);
        else
            Write_OLI_Text(oli, "%s%s%s", "╬H"_cp.c_str(), "maximale Ausnutzung U╬\\max╬r"_cp.c_str(), "╬H"_cp.c_str());
        Write_OLI_Text(oli, " = %.3lf  %s  1  %s\n", c->U_max, LE(c->U_max, 1.0), Mark(c->U_max <= 1.0));
    }
    if (c->U_max < -0.001 || c->U_max > 1.0 || (c->result_flags & kDataError)) {
        Add_OLI_Para_Space(0.3);
        Write_OLI_Text(oli, "%s╬B%s\n"_cp, pre, Get_Verdict_Not_Sufficient());
    } else if (level > 0) {
        Add_OLI_Para_Space(0.3);
        Write_OLI_Text(oli, "%s╬B%s\n"_cp, pre, Get_Verdict_Proven());
    }
    Write_OLI_EC3_1_8_Condition_Note(oli);
}

// A failed calculation ends with the closing lines too, so that its verdict reads as failed.
int Calculation_Failed(WELD_CONNECTION* c, FILE* oli, int level) {
    c->result_flags |= kCalculationError;
    c->U_max = -1.0;
    Write_Closing_Lines(c, oli, level);
    return 1;
}

}  // namespace

int Calc_Weld_Connection(WELD_CONNECTION* c, FILE* oli, int level, int show, const char* index) {
    if (!c) return 1;
    if (!index) index = "";
    const char* pre = OLI_Line_Prefix;
    Clear_Results(c);

    if (!c->skip_data_check && Check_Weld_Connection_Data(c, oli, show, level > 1)) {
        c->result_flags |= kDataError;
        c->U_max = -1.0;
        Write_Closing_Lines(c, oli, level);
        return 1;
    }
    if (c->options & WELD_OPT_NO_CALCULATION) {
        Write_Closing_Lines(c, oli, level);
        return 0;
    }

    WELD_RECORD& w = c->weld;
    const double theta = w.theta;
    const bool oblique = theta > 0.1 && std::fabs(theta - 90.0) > 0.001;
    int failed = 0;
    switch (w.kind) {
        case WELD_FILLET: {
            if (oli && level > 1) Write_OLI_Text(oli, "%s╬HTragfähigkeit einer Kehlnaht\n"_cp, pre);
            IndentedSection section(oli && level > 1);
            auto pass = [&] { return Check_Weld_by_Method(c, oli, level, index); };
            if (c->side == 0 && oblique) {
                // Two welds at theta and 180 - theta: each side of the joint is checked.
                failed = Run_at_Angle(c, oli, level, theta, true, pass);
                if (!failed) failed = Run_at_Angle(c, oli, level, 180.0 - theta, true, pass);
            } else {
                failed = pass();
            }
            if (failed) return Calculation_Failed(c, oli, level);
            if (c->packing) Design_Packing_Plate(c, oli, level);
            break;
        }
        case WELD_SLOT: {
            if (oli && level > 1) Write_OLI_Text(oli, "%s╬HTragfähigkeit einer Schlitznaht\n"_cp, pre);
            IndentedSection section(oli && level > 1);
            if (Check_Weld_by_Method(c, oli, level, index)) return Calculation_Failed(c, oli, level);
            break;
        }
        case WELD_BUTT: {
            if (oli && level > 1) {
                Write_OLI_Text(oli, "%s╬HTragfähigkeit einer "_cp, pre);
                if (!w.full_penetration) Write_OLI_Text(oli, "nicht ");
                Write_OLI_Text(oli, "durchgeschweißten Stumpfnaht\n"_cp);
            }
            IndentedSection section(oli && level > 1);
            auto pass = [&] { return Calc_Butt_Weld(c, oli, level, index); };
            const double first = theta > 0.1 ? 180.0 - theta : theta;
            if (!w.full_penetration && c->side == 0 && oblique) {
                failed = Run_at_Angle(c, oli, level, first, true, pass);
                if (!failed) failed = Run_at_Angle(c, oli, level, theta, true, pass);
            } else {
                failed = Run_at_Angle(c, oli, level, first, false, pass);
            }
            if (failed) return Calculation_Failed(c, oli, level);
            break;
        }
        case WELD_PLUG:
            if (Check_Plug_Weld(c, oli, level, index)) return Calculation_Failed(c, oli, level);
            break;
        default:
            if (oli)
                Write_OLI_Text(oli, "%s╬HFehler╬r: Nahtart %d unbekannt %s\n"_cp, pre, w.kind,
                               Get_Verdict_Mark_Alert());
            c->result_flags |= kDataError;
            c->U_max = -1.0;
            Write_Closing_Lines(c, oli, level);
            return 1;
    }
    Write_Closing_Lines(c, oli, level);
    return c->U_max < -0.1 ? 1 : 0;
}
