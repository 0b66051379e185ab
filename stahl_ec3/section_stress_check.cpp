// Section check through the member check (EN 1993-1-1, 6.2): key, options, member check,
// corrections of its utilisations, results and report.
#include "stahl_ec3/section_stress_check.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/rounding.h"
#include "base/strhelp.h"
#include "base/textbytes.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/check_print.h"
#include "stahl_ec3/material_record.h"
#include "vemoextr/dwqb_builder.h"
#include "vemoextr/dwqb_stress.h"
#include "vemoextr/dwqb_tables.h"
#include "vemoextr/member_check.h"
#include "vemoextr/member_check_records.h"
#include "vemoextr/stguete.h"
#include "vemoextr/tsv_models.h"

using check_print::LE;
using check_print::Utilisation_Mark;

namespace {

// A null pointer means that the caller does not want this result.
void Put(double* out, double v) {
    if (out) *out = v;
}

// Coordinates arrive in cm and stresses in kN/cm²; the factor 10 brings both to mm and N/mm², so y
// = 1.25 prints as 12.5 mm and sigma_x = 23.5 as 235.00 N/mm². With tau_sign = -1 Elastic_Block
// prints a negative shear stress as a positive amount; the other stresses keep their sign.
void Point_Line(FILE* oli, const char* label_cp, const SECTION_STRESS_POINT& p, double tau_sign) {
    Write_OLI_Text(
        oli,
        "%s%s ╬tbei y = %.1lf mm, z = %.1lf mm: ╬tσ╬\\x╬r = %.2lf N/mm², τ = %.2lf N/mm², σ╬\\v╬r = %.2lf N/mm²\n"_cp,
        OLI_Line_Prefix, label_cp, 10 * p.y, 10 * p.z, 10 * p.sigma_x, 10 * tau_sign * p.tau, 10 * p.sigma_v);
}

// One flange of the partial internal forces block ("O" top, "U" bottom).
struct FLANGE_VIEW {
    const char* title_cp;
    const char* sub;
    // V, N_max and N_min are in kN, T and M in kNcm (printed times 0.01 as kNm). U_sigma and U_tau
    // are utilisations, and k is the factor on the permissible normal stress to which U_sigma
    // refers.
    double V, T, M, U_sigma, k, N_max, N_min, U_tau;
};

// Writes up to three lines for one flange: shear force, torsion and shear stress, then flange
// bending, then the limit normal forces. A flange whose forces and limits all lie within 0.001 of
// zero gets no line, not even its title. Since each quantity has its own threshold, sep starts
// empty and becomes a comma once something stands before it.
void Flange_Lines(FILE* oli, const FLANGE_VIEW& f, const SECTION_STRESS_VALUES& v) {
    const char* pre = OLI_Line_Prefix;
    if (!(std::fabs(f.V) > 0.001 || std::fabs(f.T) > 0.001 || std::fabs(f.M) > 0.001 || std::fabs(f.N_max) > 0.001 ||
          std::fabs(f.N_min) > 0.001))
        return;
    Write_OLI_Text(oli, "%s%s ╬t"_cp, pre, f.title_cp);
    const char* sep = "";
    if (std::fabs(f.V) > 0.001) {
        Write_OLI_Text(oli, "%sQuerkraft V╬\\%s╬r = %.2lf kN"_cp, sep, f.sub, f.V);
        sep = ", ";
    }
    if (std::fabs(f.T) > 0.001) {
        Write_OLI_Text(oli, "%sTorsion T╬\\p%s╬r = %.2lf kNm"_cp, sep, f.sub, 0.01 * f.T);
        sep = ", ";
    }
    if (f.U_tau > 0.001) {
        // The values hold no shear stress of the flange, so it is recovered as utilisation times
        // permissible stress: U_tau = 0.5 with tau_Rd_p = 13.5 kN/cm² prints as 67.50 N/mm².
        Write_OLI_Text(oli, "%sSchubspg. τ╬\\%s╬r = %.2lf N/mm²"_cp, sep, f.sub, 10 * f.U_tau * v.tau_Rd_p);
        Write_OLI_Text(oli, "  →  U╬\\τ,%s╬r = %.3lf"_cp, f.sub, f.U_tau);
    }
    if (std::fabs(f.M) > 0.001) {
        Write_OLI_Text(oli, "\n%s ╬t"_cp, pre);
        Write_OLI_Text(oli, "Gurtbiegung M╬\\σ,%s╬r = %.2lf kNm, "_cp, f.sub, 0.01 * f.M);
        // The bending stress is recovered the same way, but against the limit scaled by k: 0.5 *
        // 23.5 * 0.8 = 9.4 kN/cm², printed as 94.00 N/mm². A moment without a utilisation is
        // reported as having no capacity left, in place of a stress.
        if (f.U_sigma > 0.001) {
            Write_OLI_Text(oli, "Biegespannung σ╬\\%s╬r = %.2lf N/mm²"_cp, f.sub, 10 * f.U_sigma * v.sigma_Rd_p * f.k);
            Write_OLI_Text(oli, "  →  U╬\\σ,%s╬r = %.3lf"_cp, f.sub, f.U_sigma);
        } else {
            Write_OLI_Text(oli, "keine weitere Lastaufnahme möglich %s"_cp, Get_Verdict_Mark_Alert());
        }
    }
    if (std::fabs(f.N_max) > 0.001 || std::fabs(f.N_min) > 0.001) {
        Write_OLI_Text(oli, "\n%s ╬t"_cp, pre);
        Write_OLI_Text(oli, "Grenznormalkräfte N╬\\max,%s╬r = %.2lf kN, N╬\\min,%s╬r = %.2lf kN"_cp, f.sub, f.N_max,
                       f.sub, f.N_min);
    }
    Write_OLI_Text(oli, "\n");
}

// Counterpart of Flange_Lines for the web, without a bending part. The title and the first results
// share a line; the limit normal forces start a second one behind an empty tab. T_s is in kNcm, so
// 250 prints as 2.50 kNm.
void Web_Lines(FILE* oli, const SECTION_STRESS_VALUES& v) {
    const char* pre = OLI_Line_Prefix;
    if (!(std::fabs(v.V_s) > 0.001 || std::fabs(v.T_s) > 0.001 || std::fabs(v.N_max_s) > 0.001 ||
          std::fabs(v.N_min_s) > 0.001))
        return;
    Write_OLI_Text(oli, "%sSteg: ╬t"_cp, pre);
    const char* sep = "";
    if (std::fabs(v.V_s) > 0.001) {
        Write_OLI_Text(oli, "%sQuerkraft V╬\\S╬r = %.2lf kN"_cp, sep, v.V_s);
        sep = ", ";
    }
    if (std::fabs(v.T_s) > 0.001) {
        Write_OLI_Text(oli, "%sTorsion T╬\\pS╬r = %.2lf kNm"_cp, sep, 0.01 * v.T_s);
        sep = ", ";
    }
    if (v.U_tau_s > 0.001) {
        Write_OLI_Text(oli, "%sSchubspg. τ╬\\S╬r = %.2lf N/mm²"_cp, sep, 10 * v.U_tau_s * v.tau_Rd_p);
        Write_OLI_Text(oli, "  →  U╬\\τ,S╬r = %.3lf"_cp, v.U_tau_s);
    }
    if (std::fabs(v.N_max_s) > 0.001 || std::fabs(v.N_min_s) > 0.001) {
        Write_OLI_Text(oli, "\n%s ╬t"_cp, pre);
        Write_OLI_Text(oli, "Grenznormalkräfte N╬\\max,S╬r = %.2lf kN, N╬\\min,S╬r = %.2lf kN"_cp, v.N_max_s,
                       v.N_min_s);
    }
    Write_OLI_Text(oli, "\n");
}

// The lines for N and M_y appear only when one of the two exceeds 0.001 in magnitude, while the
// total is written in any case. The last step clears the tab stops set by Partial_Forces_Block, so
// this has to remain the last writer of that block.
void Main_Bending_Lines(FILE* oli, const SECTION_STRESS_VALUES& v) {
    const char* pre = OLI_Line_Prefix;
    if (std::fabs(v.N_main) > 0.001 || std::fabs(v.M_main) > 0.001) {
        Write_OLI_Text(oli, "%sHauptbieg.: ╬t"_cp, pre);
        const bool with_N = std::fabs(v.N_main) > 0.001;
        if (with_N) {
            Write_OLI_Text(oli, "N = %.2lf kN", v.N_main);
            if (std::fabs(v.N_max) > 0.001 || std::fabs(v.N_min) > 0.001) {
                Write_OLI_Text(oli, ", Grenznormalkräfte N╬\\max╬r = %.2lf kN, N╬\\min╬r = %.2lf kN"_cp, v.N_max,
                               v.N_min);
                if (v.U_N > 0.001) Write_OLI_Text(oli, "  →  U╬\\N╬r = %.3lf"_cp, v.U_N);
            }
        }
        if (std::fabs(v.M_main) > 0.001) {
            if (with_N) Write_OLI_Text(oli, "\n%s ╬t"_cp, pre);
            Write_OLI_Text(oli, "M╬\\y╬r = %.2lf kNm, "_cp, 0.01 * v.M_main);
            // With both limit moments at zero there is nothing to compare the acting moment with,
            // so the alert takes the place of limits and utilisation.
            if (std::fabs(v.M_max) > 0.001 || std::fabs(v.M_min) > 0.001) {
                Write_OLI_Text(oli, "Grenzmomente M╬\\y,max╬r = %.2lf kNm, M╬\\y,min╬r = %.2lf kNm"_cp, 0.01 * v.M_max,
                               0.01 * v.M_min);
                if (v.U_M > 0.001) Write_OLI_Text(oli, "  →  U╬\\My╬r = %.3lf"_cp, v.U_M);
            } else {
                Write_OLI_Text(oli, "keine weitere Lastaufnahme möglich %s"_cp, Get_Verdict_Mark_Alert());
            }
        }
        Write_OLI_Text(oli, "\n");
    }
    Write_OLI_Text(oli, "%sGesamt (ggf. aus Laststeigerung): max U = %.3lf  %s  1  %s\n", pre, v.U_total_p,
                   LE(v.U_total_p, 1.0), Utilisation_Mark(v.U_total_p));
    Clear_OLI_Para_Tabs();
}

// Report of the plastic method. Level 1 leaves out the permissible stresses and both flanges; the
// web, the main bending and the total follow at every level that gets here.
void Partial_Forces_Block(FILE* oli, int level, const SECTION_STRESS_VALUES& v) {
    check_print::Tabs(2, {10.0});
    if (level != 1) {
        Write_OLI_Text(oli, "%szul. Normal-/Schubspannung: σ╬\\x,Rd╬r = %.1lf N/mm²,  τ╬\\Rd╬r = %.1lf N/mm²\n"_cp,
                       OLI_Line_Prefix, 10 * v.sigma_Rd_p, 10 * v.tau_Rd_p);
        Flange_Lines(oli, {"Obergurt:", "O", v.V_o, v.T_o, v.M_o, v.U_sigma_o, v.k_o, v.N_max_o, v.N_min_o, v.U_tau_o},
                     v);
        Flange_Lines(oli, {"Untergurt:", "U", v.V_u, v.T_u, v.M_u, v.U_sigma_u, v.k_u, v.N_max_u, v.N_min_u, v.U_tau_u},
                     v);
    }
    Web_Lines(oli, v);
    Main_Bending_Lines(oli, v);
}

// Report of the elastic method: stress points, permissible stresses, then the comparisons. At
// level 1 only the comparison of the equivalent stress remains. The normal and shear parts appear
// only where their utilisation exceeds 0.001, in the heading of the permissible stresses as well
// as in the comparisons, so both places have to use the same threshold.
void Elastic_Block(FILE* oli, int level, int shape_type, const SECTION_STRESS_VALUES& v) {
    const char* pre = OLI_Line_Prefix;
    const double indent = Get_OLI_Para_Indent();
    // Only the point lines stand 0.3 further in. The old indent is put back after them, whether or
    // not a point was written, so that later paragraphs do not move.
    Set_OLI_Para_Indent(indent + 0.3);
    check_print::Tabs(2, {9.0, 35.0});
    if (shape_type != SHAPE_FLAT && shape_type != SHAPE_RHS && level != 1) {
        if (std::fabs(v.pt_max_sigma.sigma_x) > 0.001) Point_Line(oli, "max σ╬\\x╬r"_cp, v.pt_max_sigma, 1);
        if (std::fabs(v.pt_min_sigma.sigma_x) > 0.001) Point_Line(oli, "min σ╬\\x╬r"_cp, v.pt_min_sigma, 1);
        // The larger shear stress in magnitude; the maximum point on a tie.
        const bool from_min = std::fabs(v.pt_min_tau.tau) > std::fabs(v.pt_max_tau.tau);
        const SECTION_STRESS_POINT& p = from_min ? v.pt_min_tau : v.pt_max_tau;
        // The minimum's sign is turned for the print: with -8.2 at pt_min_tau and 7.5 at
        // pt_max_tau (kN/cm²) the line names the minimum's point and gives τ = 82.00 N/mm².
        if (std::fabs(p.tau) > 0.001) Point_Line(oli, "max τ"_cp, p, from_min ? -1 : 1);
        Point_Line(oli, "max σ╬\\v╬r"_cp, v.pt_max_sigma_v, 1);
    }
    Set_OLI_Para_Indent(indent);
    if (level != 1) {
        Write_OLI_Text(oli, "%szul. ", pre);
        if (v.U_sigma_x > 0.001) Write_OLI_Text(oli, "Normal-, ");
        if (v.U_tau > 0.001) Write_OLI_Text(oli, "Schub-, ");
        Write_OLI_Text(oli, "Vergleichsspannung: ");
        if (v.U_sigma_x > 0.001) Write_OLI_Text(oli, "σ╬\\x,Rd╬r = %.1lf N/mm²,  "_cp, 10 * v.sigma_x_Rd);
        if (v.U_tau > 0.001) Write_OLI_Text(oli, "τ╬\\Rd╬r = %.1lf N/mm²,  "_cp, 10 * v.tau_Rd);
        Write_OLI_Text(oli, "σ╬\\v,Rd╬r = %.1lf N/mm²\n"_cp, 10 * v.sigma_v_Rd);
    }
    check_print::Tabs(2, {8.0});
    Write_OLI_Text(oli, "%sNachweis: ", pre);
    // True when a normal or shear comparison stands beside the equivalent stress. Only then does
    // the index read σv instead of plain σ, to tell the utilisations apart, and only then does a
    // total line follow.
    const bool parts = level != 1 && (v.U_sigma_x > 0.001 || v.U_tau > 0.001);
    if (level != 1) {
        // Both sides of each comparison in N/mm².
        if (v.U_sigma_x > 0.001) {
            // Taken from the point of largest magnitude, so a compression of -20 kN/cm² is
            // compared as 200.00 N/mm².
            const double s = 10 * std::fabs(v.pt_max_abs_sigma.sigma_x);
            Write_OLI_Text(
                oli, "╬tmax |σ╬\\x╬r| = %.2lf N/mm²  %s  σ╬\\x,Rd╬r = %.2lf N/mm²  →  U╬\\σx╬r = %.3lf  %s  1  %s\n"_cp,
                s, LE(s, 10 * v.sigma_x_Rd), 10 * v.sigma_x_Rd, v.U_sigma_x, LE(v.U_sigma_x, 1.0),
                Utilisation_Mark(v.U_sigma_x));
        }
        if (v.U_tau > 0.001) {
            const double t = 10 * std::fabs(v.pt_max_abs_tau.tau);
            Write_OLI_Text(oli, "╬tmax τ = %.2lf N/mm²  %s  τ╬\\Rd╬r = %.2lf N/mm²  →  U╬\\τ╬r = %.3lf  %s  1  %s\n"_cp,
                           t, LE(t, 10 * v.tau_Rd), 10 * v.tau_Rd, v.U_tau, LE(v.U_tau, 1.0),
                           Utilisation_Mark(v.U_tau));
        }
    }
    const double s_v = 10 * v.pt_max_sigma_v.sigma_v;
    Write_OLI_Text(oli, "╬tσ╬\\v╬r = %.2lf N/mm²  %s  σ╬\\v,Rd╬r = %.2lf N/mm²  →  U╬\\σ%s╬r = %.3lf  %s  1  %s\n"_cp,
                   s_v, LE(s_v, 10 * v.sigma_v_Rd), 10 * v.sigma_v_Rd, parts ? "v" : "", v.U_sigma_v,
                   LE(v.U_sigma_v, 1.0), Utilisation_Mark(v.U_sigma_v));
    if (parts)
        Write_OLI_Text(oli, "╬tGesamt: U╬\\σ╬r = %.3lf  %s  1  %s\n"_cp, v.U_elastic, LE(v.U_elastic, 1.0),
                       Utilisation_Mark(v.U_elastic));
    Clear_OLI_Para_Tabs();
}

// For a tube the label naming the kind of support is dropped. The total line passes tube = 0 and
// so keeps its label even there.
void Ct_Line(FILE* oli, const char* label_cp, int tube, double u) {
    Write_OLI_Text(oli, "╬t"_cp);
    if (!tube) Write_OLI_Text(oli, "%s", label_cp);
    Write_OLI_Text(oli, "Ausnutzung U╬\\c/t╬r = %.3lf  %s  1  %s╬r\n"_cp, u, LE(u, 1.0), Utilisation_Mark(u));
}

void Ct_Block(FILE* oli, int level, int tube, int heading, const SECTION_STRESS_VALUES& v) {
    // Outstand parts alone open the block only under a heading. Print_Section_Stress_Check writes
    // none below level 1, and their utilisation then reaches the report only through U_ct in
    // Short_Summary.
    if (!(v.U_ct_internal > 0.01 || (v.U_ct_outstand > 0.01 && heading))) return;
    const char* pre = OLI_Line_Prefix;
    check_print::Tabs(2, {10.0});
    if (level == 1) {
        Write_OLI_Text(oli, "%sc/t-Verhältnis: "_cp, pre);
    } else {
        Add_OLI_Para_Space(0.3);
        Write_OLI_Text(oli, "%sc/t-Verhältnis"_cp, pre);
        // The index counts from 0, so 2 prints as Q-Klasse 3; a negative index means that no class
        // is known and none is named.
        if (v.class_index >= 0) Write_OLI_Text(oli, " bzgl. Q-Klasse %d:\n", v.class_index + 1);
        else Write_OLI_Text(oli, ": ");
    }
    if (v.U_ct_outstand > 0.01) Ct_Line(oli, "einseitig gestützt: "_cp, tube, v.U_ct_outstand);
    if (v.U_ct_internal > 0.01) {
        Ct_Line(oli, "beidseitig gestützt: "_cp, tube, v.U_ct_internal);
        // A total needs both kinds of part: with a single kind its own line is enough.
        if (v.U_ct_outstand > 0.01 && v.U_ct > 0.01 && level != 1) Ct_Line(oli, "gesamt: "_cp, 0, v.U_ct);
    }
    Clear_OLI_Para_Tabs();
}

// The one-line report used below level 1. A utilisation of 0.001 or less is left out, which
// includes one that Correct_Section_Check zeroed because it was not asked for. The comma appears
// only between two values, and without either value no line is written.
void Short_Summary(FILE* oli, const SECTION_STRESS_VALUES& v) {
    if (!(v.U_stress > 0.001 || v.U_ct > 0.001)) return;
    Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
    if (v.U_stress > 0.001)
        Write_OLI_Text(oli, "U╬\\σ╬r = %.3lf  %s  1  %s╬r"_cp, v.U_stress, LE(v.U_stress, 1.0),
                       Utilisation_Mark(v.U_stress));
    if (v.U_stress > 0.001 && v.U_ct > 0.001) Write_OLI_Text(oli, ",  ");
    if (v.U_ct > 0.001)
        Write_OLI_Text(oli, "U╬\\c/t╬r = %.3lf  %s  1  %s╬r"_cp, v.U_ct, LE(v.U_ct, 1.0), Utilisation_Mark(v.U_ct));
    Write_OLI_Text(oli, "\n");
}

// Adds 0x4000 to the status of a plastic request (kind > 0) when the mode carries
// SECTION_MODE_DIN_ELASTIC; an elastic request passes through unchanged. Print_Section_Check_Body
// tests the member check's own status, so a bit added here reaches the caller but not the report.
int Plastic_Fallback_Status(int kind, int status, int mode) {
    if (kind > 0 && !(status & 0x4000) && (mode & SECTION_MODE_DIN_ELASTIC)) status |= 0x4000;
    return status;
}

// ---- Link to the member check of the cross-section library --------------------------------

// Before the steel-profile library builds a section of its own: the section builder takes the
// computed values of parametrised shapes and rebuilds the cached section.
void Section_Check_Prepare_Model_Build() {
    Install_DWQB_Section_Builder();
    Set_Querschnitt_Options(QO_STEEL_PROFILE);
    Invalidate_DWQB_Querschnitt();
}

// Answer of the partial-internal-forces test for a plastic kind: 3 when the method applies.
int Section_Check_TSV_Test(SECTION_SELECTOR* selector, SECTION_DIMENSIONS* dims, const char* name) {
    return Check_TSV_Querschnitt(1, selector, dims, name);
}

SECTION_STRESS_POINT Point_of(const MEMBER_CHECK_STRESS_POINT& p) { return {p.y, p.z, p.sigma, p.tau, p.sigma_v}; }

// The values of the member check's result record that this check reads.
void Values_of_Result(const MEMBER_CHECK_RESULT& r, SECTION_STRESS_VALUES* v) {
    // Values are copied without any change of unit. The suffix o stands for the upper flange, u
    // for the lower one and s for the web; M_xp is reported as torsion and M_Sa as flange bending.
    const TSV_RESULT& t = r.tsv;
    v->mode = r.final_selection;
    v->class_index = r.class_index;
    v->V_o = t.V_o, v->V_u = t.V_u, v->V_s = t.V_s;
    v->T_o = t.M_xp_o, v->T_u = t.M_xp_u, v->T_s = t.M_xp_s;
    v->M_o = t.M_Sa_o, v->M_u = t.M_Sa_u;
    v->N_main = t.N, v->M_main = t.M_y;
    v->N_min_o = t.N_o_min, v->N_max_o = t.N_o_max, v->N_min_u = t.N_u_min, v->N_max_u = t.N_u_max;
    v->N_min_s = t.N_s_min, v->N_max_s = t.N_s_max, v->N_min = t.N_min, v->N_max = t.N_max;
    v->M_min = t.M_min, v->M_max = t.M_max;
    // These limits belong to the partial internal forces; those of the elastic check come from r
    // further down. The two sets stay apart because the report prints one or the other depending
    // on the mode.
    v->sigma_Rd_p = t.f_y, v->tau_Rd_p = t.tau_R;
    v->k_o = t.kappa_o, v->k_u = t.kappa_u;
    v->U_p0 = t.U_tau, v->U_tau_o = t.U_tau_o, v->U_tau_u = t.U_tau_u, v->U_tau_s = t.U_tau_s;
    v->U_p4 = t.U_MS, v->U_sigma_o = t.U_MS_o, v->U_sigma_u = t.U_MS_u, v->U_N = t.U_N, v->U_M = t.U_My;
    v->U_total_p = t.U;
    v->pt_min_sigma = Point_of(r.points[MCP_SIGMA_MIN]);
    v->pt_max_sigma = Point_of(r.points[MCP_SIGMA_MAX]);
    v->pt_max_abs_sigma = Point_of(r.points[MCP_ABS_SIGMA_MAX]);
    v->pt_min_tau = Point_of(r.points[MCP_TAU_MIN]);
    v->pt_max_tau = Point_of(r.points[MCP_TAU_MAX]);
    v->pt_max_abs_tau = Point_of(r.points[MCP_ABS_TAU_MAX]);
    v->pt_max_sigma_v = Point_of(r.points[MCP_SIGMA_V_MAX]);
    v->sigma_x_Rd = r.f_yd, v->tau_Rd = r.tau_Rd, v->sigma_v_Rd = r.f_vd;
    v->U_sigma_x = r.U_sigma, v->U_tau = r.U_tau, v->U_sigma_v = r.U_v, v->U_elastic = r.U_el;
    // oo is the part supported on both sides and o the one supported on one side, as the labels in
    // Ct_Block state.
    v->U_ct_internal = r.U_ct_oo, v->U_ct_outstand = r.U_ct_o;
    v->U_stress = r.U, v->U_ct = r.U_ct, v->U_governing = r.U_total;
}

// The member check (mode {1, 0}: steel to EN 1993-1-1, flags 0, spatial member, no files) and
// its result record as the values this check reads. Returns the member check's status word.
int Section_Check_Run_Member_Check(double N, double V_y, double V_z, double T_t, double M_y, double M_z, double T_w,
                                   double B, SECTION_SELECTOR* selector, const char* name, SECTION_DIMENSIONS* dims,
                                   double gamma_M0, double outputs[9], SECTION_STRESS_VALUES* values) {
    // The forces arrive here with both shear forces and the torsion ahead of the bending moments,
    // whereas Compute_Section_Stress_Check takes M_y and M_z directly after N. All are plain
    // doubles, so no compiler message would reveal two of them swapped.
    const MEMBER_CHECK_MODE mode{{1, 0}};
    MEMBER_CHECK_RESULT result;
    // Reset before the call, because Values_of_Result copies the record whatever the status is; a
    // field the check leaves alone must not hold random memory.
    Reset_Member_Check_Result(&result);
    double* o = outputs;
    const int status = Check_Member_with_Result(&mode, N, V_y, V_z, T_t, M_y, M_z, T_w, B, selector, name, dims,
                                                gamma_M0, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8],
                                                0, 1, nullptr, nullptr, &result);
    Values_of_Result(result, values);
    return status;
}

}  // namespace

float Make_Section_Option_Word(int n, int add_tenth) {
    // Places the low 16 bits of n in both halves of the word: n = 3 gives 3 * 65536 + 3 = 196611.
    // The tenth keeps truncation from falling to the next lower integer. A float has 24
    // significant bits, so the tenth survives only for small n: 196611.1 is stored as
    // 196611.09375, while from n = 32 on the steps are at least 0.25 and it is rounded away.
    const double v = static_cast<double>(n & 0xFFFF) * 65536.0 + static_cast<double>(n & 0xFFFF);
    return static_cast<float>(add_tenth ? v + 0.1 : v);
}

void Set_Section_Check_Options(const SECTION_CHECK_REQUEST* request, int method, SECTION_DIMENSIONS* dims) {
    if (!dims) return;
    // Without a request the section counts as class 1 and the stress options stay at 4. flag_a
    // adds 1 and flag_b adds 2, so both together give 7. Only the four option words of dims are
    // written; its dimensions stay as the caller filled them.
    const int cs_class = request ? request->cs_class : 1;
    int stress = 4;
    if (request && request->flag_a) stress += 1;
    if (request && request->flag_b) stress += 2;
    dims->method_word = Make_Section_Option_Word(method, 1);
    dims->class_word = Make_Section_Option_Word(cs_class, 1);
    dims->stress_word = Make_Section_Option_Word(stress, 1);
    // 0x1000 in both halves: the plastic methods do not limit the limit bending moments. No
    // tenth: a float of this size cannot hold it, and truncation reads the word exactly.
    dims->further_word = Make_Section_Option_Word(4096, 0);
}

// Returns 1 only if a heading was written, and the body needs that answer. The words are assembled
// from parts: kind > 0 puts "p" before "lastische", and a check appends "r Spannungsnachweis",
// which gives "plastischer Spannungsnachweis"; with neither it reads "elastische Spannungen".
// Forces of 0.01 or less in magnitude are left out. Moments are printed as passed, in kNm, without
// the factor 0.01 used for the results.
int Print_Section_Check_Heading(FILE* oli, int level, int kind, int check, double N, double M_y, double M_z, double V_y,
                                double V_z, double T_t, double T_w, double B) {
    if (!oli || level < 1) return 0;
    check_print::Tabs(2, {1.5});
    Write_OLI_Text(oli, "%s%slastische%s für  "_cp, OLI_Line_Prefix, kind > 0 ? "p" : "e",
                   check ? "r Spannungsnachweis" : " Spannungen");
    int count = 0;
    // Four forces to a line; the line break comes before the fifth, so four forces end in one.
    const auto sep = [&]() -> const char* {
        // Each call counts one force, so sep may be called only once its force is known to be
        // printed. With N, M_y, V_z, M_z and V_y present, V_y is the fifth: the line break is
        // written while the arguments are evaluated, thus before V_y itself.
        ++count;
        if (count == 5) {
            Write_OLI_Text(oli, "\n");
            return "╬t"_cp.c_str();
        }
        return count == 1 ? "" : ", ";
    };
    if (std::fabs(N) > 0.01) Write_OLI_Text(oli, "%sN = %.2lf kN", sep(), N);
    if (std::fabs(M_y) > 0.01) Write_OLI_Text(oli, "%sM╬\\%s╬r = %.2lf kNm"_cp, sep(), "y", M_y);
    if (std::fabs(V_z) > 0.01) Write_OLI_Text(oli, "%sV╬\\%s╬r = %.2lf kN"_cp, sep(), "z", V_z);
    if (std::fabs(M_z) > 0.01) Write_OLI_Text(oli, "%sM╬\\%s╬r = %.2lf kNm"_cp, sep(), "z", M_z);
    if (std::fabs(V_y) > 0.01) Write_OLI_Text(oli, "%sV╬\\%s╬r = %.2lf kN"_cp, sep(), "y", V_y);
    if (std::fabs(T_t) > 0.01) Write_OLI_Text(oli, "%sT╬\\t╬r = %.2lf kNm"_cp, sep(), T_t);
    if (std::fabs(T_w) > 0.01) Write_OLI_Text(oli, "%sT╬\\ω╬r = %.2lf kNm"_cp, sep(), T_w);
    if (std::fabs(B) > 0.01) Write_OLI_Text(oli, "%sB = %.2lf kNm²"_cp, sep(), B);
    Write_OLI_Text(oli, "\n");
    return 1;
}

namespace {

// The corrections of the member check's values and the eight results of a check whose member
// check ran (member_status, outputs and values set).
void Correct_Section_Check(const PROFILE_DESCRIPTION* section, SECTION_STRESS_CHECK_RESULT& r) {
    // Bit 0x100 tells that the member check delivered results. Without it the status is 0 and
    // neither values nor outputs are touched; Print_Section_Check_Body and
    // Put_Section_Stress_Check_Results test the same bit.
    r.status = 0;
    if (!(r.member_status & 0x100)) return;
    SECTION_STRESS_VALUES& v = r.values;
    double* out = r.outputs;
    // The member check's own copies of the c/t and stress utilisations are not used.
    out[6] = out[7] = out[8] = 0;
    r.shape = section ? section->shape_type : -1;
    // Walls count as meeting when twice a wall entry equals the outer dimension within 0.0001,
    // which is what Parametric_Shape produces for flat bars in variants 2 and 3. A c/t utilisation
    // of 0.8 then enters the steps below as 0.4. SECTION_MODE_NO_CT_HALVING in the mode switches
    // the halving off.
    if (section && !(v.mode & SECTION_MODE_NO_CT_HALVING) && r.shape == SHAPE_RHS &&
        (std::fabs(2 * section->start[6] - section->start[1]) < 0.0001 ||
         std::fabs(2 * section->start[5] - section->start[0]) < 0.0001)) {
        // A hollow rectangle whose walls meet is a solid bar described as two halves: each
        // half's c/t ratio counts once.
        v.U_ct_internal *= 0.5;
        v.U_ct_outstand *= 0.5;
        v.U_ct *= 0.5;
    } else if (section && r.shape == SHAPE_BOX && section->start[5] < 0.0001 && section->start[6] < 0.0001) {
        // A box without overhangs beyond its webs has no outstand parts.
        v.U_ct_outstand = 0;
    }
    // Only the utilisations of the method that ran are passed through Counted_Utilisation; the
    // report picks its block by the same mode bit. The values common to both methods follow in
    // either case.
    if (v.mode & SECTION_MODE_TSV) {
        for (double* u : {&v.U_p0, &v.U_tau_o, &v.U_tau_u, &v.U_tau_s, &v.U_p4, &v.U_sigma_o, &v.U_sigma_u, &v.U_N,
                          &v.U_M, &v.U_total_p})
            *u = Counted_Utilisation(*u);
    } else {
        for (double* u : {&v.U_sigma_x, &v.U_tau, &v.U_sigma_v, &v.U_elastic}) *u = Counted_Utilisation(*u);
    }
    for (double* u : {&v.U_ct_internal, &v.U_ct_outstand, &v.U_stress, &v.U_ct, &v.U_governing})
        *u = Counted_Utilisation(*u);
    // A utilisation the caller did not ask for is zeroed in the values as well, so its lines also
    // vanish from the report, not just from the results.
    if (!r.with_U_ct) v.U_ct_internal = v.U_ct_outstand = v.U_ct = 0;
    if (!r.with_U_sigma) v.U_stress = 0;
    // Without a check the utilisations and the first four outputs become zero, and with them the
    // stresses returned below. outputs[5] is kept, because the report prints it as the plastic
    // limit moment in just this case.
    if (!r.check) {
        v.U_ct = v.U_stress = v.U_governing = 0;
        out[0] = out[1] = out[2] = out[3] = 0;
    }
    r.U = v.U_governing;
    r.U_sigma = v.U_stress;
    r.U_ct = v.U_ct;
    // The two normal stresses may come in either order and are sorted by sign, not by magnitude:
    // -12 and 8 give sigma_max = 8 and sigma_min = -12.
    r.sigma_max = std::max(out[0], out[1]);
    r.sigma_min = std::min(out[0], out[1]);
    r.tau = out[2];
    r.sigma_v = out[3];
    r.extra = out[5];
    // One status whether or not the check is printed.
    r.status = Plastic_Fallback_Status(r.kind, r.member_status, v.mode);
}

// The lines after the heading (heading: it was written).
void Print_Section_Check_Body(const SECTION_STRESS_CHECK_RESULT& r, int heading, FILE* oli, int level) {
    if (!oli) return;
    const char* pre = OLI_Line_Prefix;
    // The cases that end the report early come first: not checked, section that cannot be checked
    // (0x8000), plastic method not available, and no check wanted. Their order matters, since the
    // values read further down are meaningful only once 0x100 is known to be set.
    const int status = r.member_status;
    if (!(status & 0x100)) {
        if (heading) Write_OLI_Text(oli, "%sNachweis wurde nicht geführt\n"_cp, pre);
        return;
    }
    const SECTION_STRESS_VALUES& v = r.values;
    if (status & 0x8000) {
        Write_OLI_Text(oli, "%sDer Querschnitt kann nicht nachgewiesen werden %s\n", pre, Get_Verdict_Mark_Alert());
        return;
    }
    // A plastic check was requested but the mode lacks the plastic bit. With
    // SECTION_MODE_DIN_ELASTIC there are still elastic results to show, so the sentence ends with
    // the alert mark and the report goes on; without it the report stops here.
    if (r.kind != 0 && !(v.mode & SECTION_MODE_PLASTIC)) {
        Write_OLI_Text(oli, "%sDer Querschnitt kann plastisch nicht nachgewiesen werden", pre);
        if (!(v.mode & SECTION_MODE_DIN_ELASTIC)) {
            Write_OLI_Text(oli, "\n");
            return;
        }
        Write_OLI_Text(oli, " %s\n", Get_Verdict_Mark_Alert());
    }
    if (!r.check) {
        Write_OLI_Text(oli, "%s", pre);
        // With 0x4000 outputs[5] is printed as the plastic limit moment. It is already in kNm, so
        // no factor is applied.
        if (status & 0x4000) {
            if (level >= 1) Write_OLI_Text(oli, "plastisches Grenzmoment: ");
            Write_OLI_Text(oli, "M╬\\pl,N,Q╬r = %.2lf kNm\n"_cp, r.outputs[5]);
        }
        return;
    }
    if (level >= 1) {
        if (!(status & 0x4000) && level != 1) {
            // The larger magnitude of the two extremes is shown: -21 and 18 kN/cm² print as 210.00
            // N/mm².
            const double s = 10 * std::max(std::fabs(v.pt_min_sigma.sigma_x), std::fabs(v.pt_max_sigma.sigma_x));
            const double t = 10 * std::max(std::fabs(v.pt_min_tau.tau), std::fabs(v.pt_max_tau.tau));
            Write_OLI_Text(oli, "%selastische Spannungen: max |σ╬\\x╬r| = %.2lf N/mm²,  max τ = %.2lf N/mm²"_cp, pre, s,
                           t);
            Write_OLI_Text(oli, ",  max σ╬\\v╬r = %.2lf N/mm²\n"_cp, 10 * v.pt_max_sigma_v.sigma_v);
        }
        Clear_OLI_Para_Tabs();
        if (v.mode & SECTION_MODE_TSV) Partial_Forces_Block(oli, level, v);
        else Elastic_Block(oli, level, r.shape, v);
    }
    Ct_Block(oli, level, r.tube, heading, v);
    if (level < 1) Short_Summary(oli, v);
}

}  // namespace

void Put_Section_Stress_Check_Results(const SECTION_STRESS_CHECK_RESULT& r, double* U, double* U_sigma, double* U_ct,
                                      double* sigma_max, double* sigma_min, double* tau, double* sigma_v,
                                      double* extra) {
    // If the member check did not run, the caller's variables keep their old contents; a caller
    // that reads them regardless has to preset them.
    if (!(r.member_status & 0x100)) return;
    Put(U, r.U);
    Put(U_sigma, r.U_sigma);
    Put(U_ct, r.U_ct);
    Put(sigma_max, r.sigma_max);
    Put(sigma_min, r.sigma_min);
    Put(tau, r.tau);
    Put(sigma_v, r.sigma_v);
    Put(extra, r.extra);
}

int Finish_Section_Stress_Check(const PROFILE_DESCRIPTION* section, int kind, int check, int tube, int status,
                                double outputs[9], SECTION_STRESS_VALUES* values, int heading, double* U,
                                double* U_sigma, double* U_ct, double* sigma_max, double* sigma_min, double* tau,
                                double* sigma_v, double* extra, FILE* oli, int level) {
    // Entry for a caller that ran the member check itself; it shares correction and report with
    // the path through Compute_Section_Stress_Check. outputs and values are read and, once
    // corrected, written back. If either is null the status counts as 0: nothing is corrected, the
    // result pointers stay untouched and 0 is returned.
    SECTION_STRESS_CHECK_RESULT r;
    r.kind = kind;
    r.check = check;
    r.tube = tube;
    r.with_U_sigma = U_sigma != nullptr;
    r.with_U_ct = U_ct != nullptr;
    // Set so that the record does not look like a section without a key. The forces are not filled
    // in, since the heading, the only place that prints them, is the caller's business on this
    // path.
    r.have_key = true;
    r.member_status = outputs && values ? status : 0;
    if (outputs && values) {
        std::copy(outputs, outputs + 9, r.outputs);
        r.values = *values;
    }
    Correct_Section_Check(section, r);
    if (outputs && values && (r.member_status & 0x100)) {
        std::copy(r.outputs, r.outputs + 9, outputs);
        *values = r.values;
    }
    Put_Section_Stress_Check_Results(r, U, U_sigma, U_ct, sigma_max, sigma_min, tau, sigma_v, extra);
    Print_Section_Check_Body(r, heading, oli, level);
    return r.status;
}

// Prints nothing: it finds the section's key, chooses the method, runs the member check and
// corrects its values. The forces are stored in the result so that Print_Section_Stress_Check can
// write the heading later without being given them again. with_U_sigma and with_U_ct say which
// utilisations are wanted; the others come back as zero.
SECTION_STRESS_CHECK_RESULT Compute_Section_Stress_Check(const PROFILE_DESCRIPTION* section,
                                                         const SECTION_CHECK_REQUEST* request, int check,
                                                         double gamma_M0, int tube, double N, double M_y, double M_z,
                                                         double V_y, double V_z, double T_t, double T_w, double B,
                                                         bool with_U_sigma, bool with_U_ct) {
    SECTION_STRESS_CHECK_RESULT r;
    r.kind = request ? request->kind : 0;
    r.check = check;
    r.tube = tube;
    r.with_U_sigma = with_U_sigma;
    r.with_U_ct = with_U_ct;
    r.N = N, r.M_y = M_y, r.M_z = M_z, r.V_y = V_y, r.V_z = V_z, r.T_t = T_t, r.T_w = T_w, r.B = B;
    SECTION_SELECTOR selector{};
    SECTION_DIMENSIONS dims{};
    char name[SECTION_KEY_NAME_SIZE] = {};
    selector.section_code = SECTION_CODE_UNSET;
    r.have_key = section && Get_Profile_Section_Key(section, 0.5, &selector, &dims, name);
    // Without a key the member check would take an empty section given by values and answer
    // with zero stresses as if checked: the section is not checked at all.
    if (!r.have_key) return r;
    // Method 2 serves an elastic request. A plastic one starts with 3, the partial internal
    // forces; when the test finds that these do not apply, its own answer becomes the method.
    int method = r.kind == 0 ? 2 : 3;
    if (r.kind != 0) {
        const int t = Section_Check_TSV_Test(&selector, &dims, name);
        if (t != 3) method = t;
    }
    // The options can be set only after the test, which decides the method, and have to be in dims
    // before the member check receives it.
    Set_Section_Check_Options(request, method, &dims);
    r.values.class_index = -1;
    r.member_status = Section_Check_Run_Member_Check(N, V_y, V_z, T_t, M_y, M_z, T_w, B, &selector, name, &dims,
                                                     gamma_M0, r.outputs, &r.values);
    Correct_Section_Check(section, r);
    return r;
}

void Print_Section_Stress_Check(const SECTION_STRESS_CHECK_RESULT& r, FILE* oli, int level) {
    // The heading is written even for a section without a key, so the reader learns which check is
    // missing. Below level 1 there is no heading, and then the sentence about the missing check is
    // omitted too.
    const int heading =
        Print_Section_Check_Heading(oli, level, r.kind, r.check, r.N, r.M_y, r.M_z, r.V_y, r.V_z, r.T_t, r.T_w, r.B);
    if (!r.have_key) {
        if (heading) Write_OLI_Text(oli, "%sNachweis wurde nicht geführt\n"_cp, OLI_Line_Prefix);
        return;
    }
    Print_Section_Check_Body(r, heading, oli, level);
}

int Calc_Section_Stress_Check(const PROFILE_DESCRIPTION* section, const SECTION_CHECK_REQUEST* request, int check,
                              double gamma_M0, int tube, double N, double M_y, double M_z, double V_y, double V_z,
                              double T_t, double T_w, double B, double* U, double* U_sigma, double* U_ct,
                              double* sigma_max, double* sigma_min, double* tau, double* sigma_v, double* extra,
                              FILE* oli, int level) {
    // A null U_sigma or U_ct does more than skip that result: the value is zeroed during the
    // calculation and so is missing from the printed report as well.
    const SECTION_STRESS_CHECK_RESULT r =
        Compute_Section_Stress_Check(section, request, check, gamma_M0, tube, N, M_y, M_z, V_y, V_z, T_t, T_w, B,
                                     U_sigma != nullptr, U_ct != nullptr);
    Print_Section_Stress_Check(r, oli, level);
    Put_Section_Stress_Check_Results(r, U, U_sigma, U_ct, sigma_max, sigma_min, tau, sigma_v, extra);
    return r.status;
}

// ---- Profile description and grade key for the cross-section library ----------------------

namespace {

constexpr int kFreeGradeDin = 100;       // user grade "frei" of the DIN 18800 table
constexpr int kFreeGradeEurocode = 101;  // user grade "frei" of the Eurocode table
constexpr int kEurocodeTable = 0x10000;

// One description serves every call. Make_Profile_Section_Description returns a pointer to it, so
// the caller must not free it and has to finish with it before the next call, which overwrites the
// contents.
PROFILE_DESCRIPTION g_description{};
bool g_description_ready = false;

// Registers (or refreshes) the free grade of the given user key with the material's values.
void Register_Free_Grade(int key, int standard, const MATERIAL_RECORD& m) {
    STEEL_GRADE_RECORD rec{};
    const STEEL_GRADE_RECORD* stored = nullptr;
    // Looks for a user grade with the same key; if several match, the last one counts. A stored
    // record is the starting point when there is one, otherwise the default grade of the standard
    // with the thickness limits 40 and 80.
    for (int i = 0; i < Get_Steel_Grade_Count(); ++i) {
        const STEEL_GRADE_RECORD* r = Get_User_Steel_Grade(i);
        if (r && (r->id & 0x7FFF) == key && (r->id & kSteelGradeUserBit)) stored = r;
    }
    if (stored) {
        rec = *stored;
    } else {
        rec = *Get_Default_Steel_Grade(standard);
        rec.t_lim = 40;
        rec.t_max = 80;
    }
    rec.id = key | kSteelGradeUserBit;
    rec.name = "frei";
    // A material value of zero or less counts as not given and leaves the copied record's value in
    // place. alpha_T is given in units of 1e-5, so 1.2 is stored as 0.000012. Both yield values
    // receive the same fy, and fy, fu and beta_w are taken over without such a test.
    if (m.E > 0) rec.E = m.E;
    if (m.G > 0) rec.G = m.G;
    if (m.nu > 0) rec.nu = m.nu;
    if (m.alpha_T > 0) rec.alpha_T = m.alpha_T * 1e-5;
    rec.f_y1 = rec.f_y2 = m.fy;
    rec.f_u = m.fu;
    rec.alpha_w = m.beta_w;
    Add_Steel_Grade(&rec);
}

// Name without the blanks that pad it.
std::string Trimmed_Name(const char* name) {
    // The length is bounded because a name may fill its array without a terminating zero. A name
    // of blanks only becomes empty, and Make_Profile_Section_Description then gives up.
    return std::string(Trimmed_Blanks(std::string_view(name, strnlen(name, STEEL_PROFILE_NAME_SIZE))));
}

// Shape and common dimensions (cm) of a parametrised profile; false for a type without one.
bool Parametric_Shape(const STEEL_PROFILE& p, int variant, int* shape, PROFILE_DIMS* d) {
    // The lists below run in the order height, width, web thickness, flange thickness; unequal
    // flanges use the later entries for widths and thicknesses of the upper and lower flange.
    // Everything is zeroed first, so an entry that a shape does not use reads 0. A height of 200
    // mm becomes 20 cm.
    const double c = 0.1;  // mm to cm
    *d = PROFILE_DIMS{};
    const double h = c * p.h, t_w = c * p.t_w, b_fo = c * p.b_fo, t_fo = c * p.t_fo, b_fu = c * p.b_fu,
                 t_fu = c * p.t_fu;
    switch (p.type) {
        case PROFILE_FLACHSTAHL:
            // Variants 2 and 3 describe the solid bar as a hollow section whose walls meet, the
            // other pair of walls being only 0.001 cm thick. A bar of 100 x 10 mm becomes 10 x 1
            // cm, with webs of 0.5 cm in variant 2 and flanges of 5 cm in variant 3.
            if (variant == 2 || variant == 3) {
                *shape = SHAPE_RHS;
                *d = {h, t_w, variant == 2 ? t_w / 2 : 0.001, variant == 2 ? 0.001 : h / 2, 0, 0, 0, 0, 0, 0};
            } else {
                *shape = SHAPE_FLAT;
                d->h = h;
                d->t_w = t_w;
            }
            return true;
        case PROFILE_RUNDSTAHL:
            *shape = SHAPE_ROUND_BAR;
            // A round bar has a single dimension: its diameter goes into t_w, and the height entry
            // stays 0.
            d->t_w = h;
            return true;
        case PROFILE_L:
            *shape = SHAPE_ANGLE;
            *d = {h, b_fo, t_w, t_fo, 0, 0, 0, 0, 0, 0};
            return true;
        case PROFILE_C:
        case PROFILE_U:
            *shape = SHAPE_CHANNEL;
            *d = {h, b_fo, t_w, t_fo, 0, 0, 0, 0, 0, 0};
            return true;
        case PROFILE_RECHTECK:
            *shape = SHAPE_RHS;
            *d = {h, b_fo, t_w, t_fo, 0, 0, 0, 0, 0, 0};
            return true;
        case PROFILE_ROHR:
            *shape = SHAPE_TUBE;
            *d = {h, h, t_w, t_w, 0, 0, 0, 0, 0, 0};
            return true;
        case PROFILE_T:
        case PROFILE_HALF_I:
            *shape = SHAPE_T;
            *d = {h, b_fo, t_w, t_fo, 0, 0, 0, 0, 0, 0};
            return true;
        // b_fo is read as the overall width across both flanges, which share the web. One flange
        // including the web is therefore (b_fo + t_w) / 2: 110 mm overall with a 10 mm web gives
        // 60 mm, and 60 + 60 - 10 is 110 again.
        case PROFILE_Z:
            *shape = SHAPE_Z;
            *d = {h, (b_fo + t_w) / 2, t_w, t_fo, 0, 0, 0, 0, 0, 0};
            return true;
        case PROFILE_HOHLKASTEN:
            *shape = SHAPE_BOX;
            *d = {h, 0, t_w, 0, b_fo, b_fu, c * p.b_uo, 0, t_fo, t_fu};
            return true;
        // Lying on its web, the shape has width and height exchanged, and likewise the web and
        // flange thicknesses.
        case PROFILE_TRAPEZ:
            *shape = SHAPE_CHANNEL;  // a channel on its back
            *d = {b_fo, h, t_fo, t_w, 0, 0, 0, 0, 0, 0};
            return true;
        default:
            if (!Is_Profile_Type_of_Group(PROFILE_GROUP_I, p.type)) return false;
            if (p.b_fo == p.b_fu && p.t_fo == p.t_fu) {
                *shape = SHAPE_I;
                *d = {h, b_fu, t_w, t_fo, 0, 0, 0, 0, 0, 0};
            } else {
                *shape = SHAPE_MONO_I;
                *d = {h, 0, t_w, 0, b_fo, b_fu, 0, 0, t_fo, t_fu};
            }
            return true;
    }
}

}  // namespace

int Get_Profile_Grade_Id(const MATERIAL_RECORD* m) {
    if (!m) return -1;
    // The table bit keeps equal numbers of the two standards apart: number 3 becomes 0x10003 for
    // Eurocode and stays 3 for DIN. A null material, another kind of material or a Eurocode grade
    // without a number gives -1.
    if (m->kind == MATERIAL_KIND_EC3) {
        // Stainless steel is passed on as the free grade, like user values, so the section uses
        // the material's own strengths and not those of a table entry.
        if (m->user_values || m->grade == EC3_GRADE_STAINLESS)
            return kEurocodeTable | kSteelGradeUserBit | kFreeGradeEurocode;
        const int n = Get_Steel_Grade_Number(m->grade);
        return n < 0 ? -1 : (kEurocodeTable | n);
    }
    if (m->kind == MATERIAL_KIND_DIN) {
        if (m->user_values) return kSteelGradeUserBit | kFreeGradeDin;
        return Get_Steel_Grade_Number(m->grade);
    }
    return -1;
}

PROFILE_DESCRIPTION* Make_Profile_Section_Description(const STEEL_PROFILE* p, int variant) {
    // A cross-section of 7K-XAMO carries no reference to its user block here: the current
    // description would still be the previous profile's, and that section is not this one.
    if (!p || p->mode == PROFILE_MODE_XAMO) return nullptr;
    const MATERIAL_RECORD& m = p->material;
    const bool free_grade = m.user_values || (m.grade == EC3_GRADE_STAINLESS &&
                                              (m.kind == MATERIAL_KIND_EC3 || m.kind == MATERIAL_KIND_DIN));
    // The description below refers to the grade by its id only, so the free grade has to be
    // registered with this material's values before that id is used.
    if (free_grade) {
        if (m.kind == MATERIAL_KIND_DIN) Register_Free_Grade(kFreeGradeDin, 0, m);
        else if (m.kind == MATERIAL_KIND_EC3) Register_Free_Grade(kFreeGradeEurocode, 1, m);
    }
    Section_Check_Prepare_Model_Build();
    // Initialised on the first call only. Later calls set grade and shape anew on the same object,
    // which is why the preparation above drops the cached section each time.
    if (!g_description_ready) {
        Init_Profile_Description(&g_description);
        g_description_ready = true;
    }
    const int grade = Get_Profile_Grade_Id(&m);
    bool set = true;
    if (p->mode == PROFILE_MODE_MANAGER) {
        const std::string name = Trimmed_Name(p->name);
        // A profile from the manager is identified by name alone, so an empty name ends in a null
        // result.
        set = !name.empty() && Set_Profile_Description_Named(&g_description, grade, 100, name.c_str()) != 0;
    } else if (p->mode == PROFILE_MODE_PARAMETRISED) {
        int shape = 0;
        PROFILE_DIMS d{};
        set = Parametric_Shape(*p, variant, &shape, &d) &&
              Set_Profile_Description_Parametric(&g_description, grade, 100, shape, 0, &d, &d) != 0;
    }
    if (!set) return nullptr;
    // A description whose model cannot be built is not handed out; the caller then sees the same
    // null as for a profile without a shape.
    return Build_Profile_Description_Model(&g_description, 0.5, nullptr, 2) ? &g_description : nullptr;
}

int Calc_Profile_Section_Stresses(const STEEL_PROFILE* p, double N, double M_y, double M_z, double V_y, double V_z,
                                  double T, double T_w, double B, double* sigma_max, double* sigma_min, double* tau_max,
                                  double* area) {
    // The results are zeroed before anything can fail, so a caller finds zeros, not old values,
    // after an early return.
    Put(sigma_max, 0);
    Put(sigma_min, 0);
    Put(tau_max, 0);
    Put(area, 0);
    const double f[8] = {N, M_y, M_z, V_y, V_z, T, T_w, B};
    // When all eight forces are below 0.001 in magnitude the function reports success without
    // building the section. The area is then 0 as well, so it cannot be queried with an unloaded
    // profile.
    if (std::all_of(f, f + 8, [](double v) { return std::fabs(v) < 0.001; })) return 0;
    // The description itself is not needed here; the call matters because it makes this profile
    // the section that the following calculation works on. A null profile also ends here with 1.
    if (!Make_Profile_Section_Description(p, 0)) return 1;
    // The section tables take kN, kNcm and kNcm².
    Calc_Querschnitt_Stresses(N, V_y, V_z, 100 * T, 100 * M_y, 100 * M_z, 100 * T_w, 1e4 * B);
    // The tables hold the outcome of the calculation just made, so they have to be read after it
    // and before another section is processed.
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    if (!t) return 1;
    // Stresses return from kN/cm² to N/mm²: 12 in the table becomes 120. The shear stress is a
    // magnitude without sign, and the area is passed on in the unit of the table.
    Put(sigma_max, 10 * t->sigma_max);
    Put(sigma_min, 10 * t->sigma_min);
    Put(tau_max, 10 * t->abs_tau_max);
    Put(area, t->values[QV_A]);
    return 0;
}
