// Base plate on concrete: record, data check, computation and report.
#include "stahl_ec3/joint_base_plate.h"
#include "base/checked_scan.h"

#include "stahl_ec3/joint_components.h"

#include <cmath>

#include "base/rounding.h"
#include "base/strhelp.h"
#include "base/textbytes.h"
#include "nad/nad.h"
#include "nad/nad_ec2.h"
#include "platform/system/messages.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/check_print.h"
#include "vemoextr/stbmat_set.h"

namespace {

using check_print::D;
using check_print::Indent;
using check_print::LE;
using check_print::P;

// Determines how much compression a steel base plate or T-stub flange can pass into concrete, and
// manages the record behind it. Calc_Base_Plate runs the full path: a data check that reports, a
// silent computation into a BASE_PLATE_RESULT, the main values copied back into the record, then
// the printed report. The record needs Link_Base_Plate_to_Joint first, because the computation
// reaches γ_M0 through a pointer into the joint. Length c_2 selects the geometric mode in the
// check, the computation and the printing alike. The buffer below is shared state: each data check
// of a record rewrites it.
char plate_prefix[48] = "";

// Selects the mode for check, computation and printing: c_2 = 0 means base plate, c_2 = 40 means
// T-stub flange. The choice depends on c_2 alone, so a changed projection can also switch the
// mode.
bool Flange_Mode(const BASE_PLATE_RECORD& r) { return r.c_2 >= 0.1; }

// Sends one finding to two independent outputs: the specific line to the report, a general text to
// the message box. The line must hold exactly one %s, which takes the paragraph prefix.
void Geometry_Error(FILE* oli, int show, const char* line) {
    if (oli) Write_OLI_Text(oli, line, P());
    if (show) PrintMessage("Fehler in den Geometriedaten");
}

// A projection limited to c_max (a projection up to 0.001 mm beyond it stands).
double Limited(double c, double c_max) { return c > c_max + 0.001 ? c_max : c; }

// Writes one projection with its limit. The head must take prefix, given value and relation sign
// in this order; the text in after takes the reduced value and appears only when the projection
// was cut.
void Print_Projection(FILE* oli, const char* head, double given, double used, double c_max, const char* after) {
    Write_OLI_Text(oli, head, P(), given, LE(given, c_max));
    // An exact comparison is enough here, because Limited hands back either the unchanged input or
    // c_max.
    if (used != given) Write_OLI_Text(oli, after, used);
    else Write_OLI_Text(oli, "  %s", Get_Verdict_Mark_Ok());
    Write_OLI_Text(oli, "\n");
}

}  // namespace

// Zeroes the record, then sets the defaults that are not zero. The lengths c_1, t_s and b_s stay
// 0, so a fresh record does not pass the data check until they are filled in.
void Init_Base_Plate_Record(BASE_PLATE_RECORD* r) {
    if (!r) return;
    *r = BASE_PLATE_RECORD{};
    Init_Plate_Record(&r->plate);
    r->beta_j = 2.0 / 3.0;
    // A ratio of 1 means no load spreading: the factor k becomes √1 = 1.
    r->area_ratio = 1.0;
    r->f_ck = 20.0;
    // Null marks a record not yet linked to a joint; Compute_Base_Plate turns that into a data
    // error.
    r->factors = nullptr;
}

// Runs through the tests without an early exit, so one call reports several findings together.
// With a null oli and show = 0 it is silent, which is how the computation uses it. The partial
// factors are not tested here but in Compute_Base_Plate.
int Check_Base_Plate_Data(BASE_PLATE_RECORD* r, FILE* oli, int show, int with_prefix) {
    if (!r) return 0;
    // Must come before the plate check, which receives this buffer as its message prefix. Without
    // a prefix the buffer is emptied, so no text from an earlier call remains.
    std::snprintf(plate_prefix, sizeof plate_prefix, "%s",
                  with_prefix ? "Äquivalenter T-Stummel (Druck): "_cp.c_str() : "");
    int error = 0;
    if (!Flange_Mode(*r)) {
        if (Check_Plate_Data(&r->plate, oli, show, 0x71, plate_prefix)) error = 1;
        // c_2 is left out of this test because in base-plate mode the computation derives it from
        // the plate length.
        if (r->c_1 < 1.0 || r->t_s < 1.0 || r->b_s < 1.0) {
            Geometry_Error(oli, show, "%sFehler in den Geometriedaten\n");
            error = 1;
        }
        // Equal widths pass thanks to the 0.001 mm tolerance. A wider column plate would give a
        // negative side projection c_3 in the computation.
        if (r->b_s > r->plate.b + 0.001) {
            Geometry_Error(oli, show, "%sBreite des Stützenblechs > Breite der Fußplatte\n"_cp);
            error = 1;
        }
    } else {
        if (Check_Plate_Data(&r->plate, oli, show, 0x61, plate_prefix)) error = 1;
        if (r->c_1 < 1.0 || r->c_2 < 1.0 || r->t_s < 1.0) {
            Geometry_Error(oli, show, "%sFehler in den Geometriedaten\n");
            error = 1;
        }
    }
    // This bound also catches a strength left at zero, which would give no bearing strength to
    // divide by in c_max.
    if (r->f_ck < 5.0) {
        if (oli) Write_OLI_Text(oli, "%sBetonfestigkeit f╬\\ck╬r < 5 N/mm²\n"_cp, P());
        if (show) PrintMessage("Betonfestigkeit fck < 5 N/mm²"_cp);
        error = 1;
    }
    // Closes the list of findings in the report. Calc_Base_Plate relies on this line being written
    // here and adds its own copy only for errors this check does not see.
    if (error && oli)
        Write_OLI_Text(oli, "%s╬HFehler in den Eingabedaten. Die Tragfähigkeit kann nicht ermittelt werden %s\n"_cp,
                       P(), Get_Verdict_Mark_Alert());
    return error;
}

// Carries over the input values only. The target is reset first, so its link, load switch, verdict
// switch and results are cleared and it must be linked again before computing. Source and target
// must be different records, since the reset would otherwise wipe the source. A null source leaves
// the defaults.
void Copy_Base_Plate_Record(const BASE_PLATE_RECORD* src, BASE_PLATE_RECORD* dst) {
    if (!dst) return;
    Init_Base_Plate_Record(dst);
    if (!src) return;
    Copy_Plate_Record(&src->plate, &dst->plate);
    dst->beta_j = src->beta_j;
    dst->area_ratio = src->area_ratio;
    dst->f_ck = src->f_ck;
    dst->c_1 = src->c_1;
    dst->c_2 = src->c_2;
    dst->t_s = src->t_s;
    dst->b_s = src->b_s;
    dst->F_C_Ed = src->F_C_Ed;
}

// Writes version, plate, then eight numbers in the order Read_Base_Plate_Record expects; F_C_Ed
// stands before the lengths and b_s comes last. After the first failure the remaining parts are
// skipped. The %lf format keeps six decimals, so a β_j of 2/3 comes back as 0.666667.
int Write_Base_Plate_Record(FILE* file, const BASE_PLATE_RECORD* r) {
    if (!file || !r) return 1;
    bool ok = std::fprintf(file, " %d\n", BASE_PLATE_RECORD_VERSION) > 0;
    ok = ok && Write_Plate_Record(file, &r->plate) == 0;
    ok = ok && std::fprintf(file, " %lf %lf %lf %lf %lf %lf %lf %lf\n", r->beta_j, r->area_ratio, r->f_ck, r->F_C_Ed,
                            r->c_1, r->c_2, r->t_s, r->b_s) > 0;
    // The stream's error flag is tested too, so an error recorded on it counts as failure even if
    // each print call reported success.
    return ok && !std::ferror(file) ? 0 : 1;
}

// Stops at the first failure and may then leave the record partly overwritten. Links, load switch
// and results are not part of the stored data and are not set here, so the record should be
// initialised before and linked after reading.
int Read_Base_Plate_Record(FILE* file, BASE_PLATE_RECORD* r) {
    if (!file || !r) return 1;
    int version = 0;
    if (Scan_Checked(file, "%d", &version) != 1) return 1;
    // An unsuitable version ends the reading before any field of the record has been touched.
    if (!Check_Record_Version(version, BASE_PLATE_RECORD_VERSION, RECORD_FILE_INPUT)) return 1;
    if (Read_Plate_Record(file, &r->plate)) return 1;
    if (Scan_Checked(file, "%lf%lf%lf%lf%lf%lf%lf", &r->beta_j, &r->area_ratio, &r->f_ck, &r->F_C_Ed, &r->c_1, &r->c_2,
                     &r->t_s) != 7)
        return 1;
    // The first seven numbers are common to both versions; b_s was appended as the eighth, so it
    // may be requested only from version 1 on.
    if (version >= 1) {
        if (Scan_Checked(file, "%lf", &r->b_s) != 1) return 1;
    } else {
        // Version 0 knew no column-plate width: the column plate was as wide as the base plate.
        r->b_s = r->plate.b;
        // Replaces the plate length just read by the sum of its parts, for example 10 + 50 + 50 =
        // 110 mm. It must follow the scan that fills t_s, c_1 and c_2.
        r->plate.l = r->t_s + r->c_1 + r->c_2;
    }
    return 0;
}

// Copies the owner value and load switch, so a later change in the joint needs a new call.
void Link_Base_Plate_to_Joint(BASE_PLATE_JOINT* joint) {
    if (!joint) return;
    BASE_PLATE_RECORD& r = joint->base_plate;
    r.owner_value = joint->owner_value;
    r.loads_given = joint->loads_given;
    r.print_verdict = 1;
    // Points into the joint itself: the joint must outlive the use of the record, and a copied
    // joint must be linked again or its record still refers to the factors of the first one.
    r.factors = &joint->factors;
    // Provisional full dimensions for a flange, for example c_1 = c_2 = 50 and t_s = 10 give b_eff
    // = 110 mm. A successful Calc_Base_Plate replaces them with the limited values.
    if (r.c_2 > 0.1) {
        r.l_eff = r.plate.b;
        r.b_eff = r.c_2 + r.c_1 + r.t_s;
    } else {
        r.l_eff = r.b_eff = 0.0;
    }
}

// Prints the input as given, before any projection is limited. The mode decides the wording and
// passes the same selector, 0x71 or 0x61, as the data check.
void Print_Base_Plate_Input(const BASE_PLATE_RECORD* r, FILE* oli, int long_form) {
    if (!r || !oli) return;
    const bool flange = Flange_Mode(*r);
    if (!flange) {
        Write_OLI_Text(oli, "%s╬HFußplatte╬r mit "_cp, P());
        Print_Plate_Input(&r->plate, oli, 0x71, long_form, "p");
    } else {
        Write_OLI_Text(oli, "%s╬HT-Stummelflansch╬r mit "_cp, P());
        Print_Plate_Input(&r->plate, oli, 0x61, long_form, "f");
    }
    if (r->loads_given) {
        Write_OLI_Text(oli, "%s╬HBelastung\n"_cp, P());
        // Each positive indent needs its negative counterpart, otherwise the lines that follow
        // stay shifted.
        Indent(oli, 0.3);
        Write_OLI_Text(oli, "%sBemessungswert der Druckkraft F╬\\C,Ed╬r = %.1lf kN\n"_cp, P(), r->F_C_Ed / 1000.0);
        Indent(oli, -0.3);
    }
    Write_OLI_Text(oli, "%s╬HNachweisparameter\n"_cp, P());
    Indent(oli, 0.3);
    Write_OLI_Text(oli, "%sAnschlussbeiwert β╬\\j╬r = %.4lf\n"_cp, P(), r->beta_j);
    Write_OLI_Text(oli, "%sLastausbreitungsfaktor A╬\\c1╬r/A╬\\c0╬r = %.2lf\n"_cp, P(), r->area_ratio);
    Write_OLI_Text(oli, "%sBeton-/Mörteldruckfestigkeit f╬\\ck╬r = %.1lf N/mm²\n"_cp, P(), r->f_ck);
    // In base-plate mode c_2 is not an input and is therefore not listed; the result report shows
    // it with its derivation.
    if (!flange) {
        Write_OLI_Text(oli, "%sAusbreitungsmaß c╬\\1╬r = %.1lf mm"_cp, P(), r->c_1);
        Write_OLI_Text(oli, ",  Dicke, Breite des Stützenblechs t╬\\s╬r = %.1lf mm,  b╬\\s╬r = %.1lf mm\n"_cp, r->t_s,
                       r->b_s);
    } else {
        Write_OLI_Text(oli, "%sAusbreitungsmaße c╬\\1╬r = %.1lf mm,  c╬\\2╬r = %.1lf mm"_cp, P(), r->c_1, r->c_2);
        Write_OLI_Text(oli, ",  Stegdicke t╬\\s╬r = %.1lf mm\n"_cp, r->t_s);
    }
    Indent(oli, -0.3);
}

// Works on a local result and copies it out at the end, so the caller gets a complete set in both
// exits. The return value signals null arguments or a data error; a resistance that is too small
// returns 0 and shows in failed.
int Compute_Base_Plate(BASE_PLATE_RECORD* r, BASE_PLATE_RESULT* out) {
    if (!r || !out) return 1;
    BASE_PLATE_RESULT res{};
    res.data_error = Check_Base_Plate_Data(r, nullptr, 0, 1);
    // An unlinked record has no γ_M0: a data error rather than a division by zero.
    if (!r->factors || r->factors->gamma_M0 < 0.001) res.data_error = 1;
    const NAD_EC2_BLOCK* block = Get_NAD_EC2_Block();
    double gamma_s = 0.0;
    Get_RC_Safety_Factors(4, r->f_ck, 0, &res.gamma_c, &gamma_s, block);
    // Without a national block α_cc falls back to 1.
    res.alpha_cc = block ? block->alpha_cc : 1.0;
    // γ_c is a divisor in f_cd, so a value near zero ends the computation as a data error.
    if (res.gamma_c < 0.001) res.data_error = 1;
    if (res.data_error) {
        // On this exit α_cc and γ_c are filled in while the strengths, lengths and forces stay 0.
        res.failed = 1;
        *out = res;
        return 1;
    }
    const double gamma_M0 = r->factors->gamma_M0;
    // With α_cc = 0.85, f_ck = 20 and γ_c = 1.5 this gives 11.33 N/mm², the start of the example
    // followed below.
    res.f_cd = res.alpha_cc * r->f_ck / res.gamma_c;
    // The spreading factor is capped at 3: a ratio of 4 gives 2, a ratio of 16 gives 3 instead of
    // 4. A negative ratio counts as 0 and keeps the root defined.
    res.k = r->area_ratio > 9.0 ? 3.0 : std::sqrt(std::fmax(r->area_ratio, 0.0));
    res.f_jd = r->beta_j * res.f_cd * res.k;
    // Continuing with k = 2 and β_j = 2/3, f_jd is 15.11 N/mm²; t = 20, f_y = 235 and γ_M0 = 1
    // then give c_max = 45.5 mm. Without a positive f_jd the division is avoided and c_max is 0.
    res.c_max = res.f_jd > 0.0 ? r->plate.t * std::sqrt(r->plate.material.fy / (3.0 * res.f_jd * gamma_M0)) : 0.0;
    res.c_1_given = r->c_1;
    res.c_1 = Limited(r->c_1, res.c_max);
    // In base-plate mode c_2 is what remains of the length: 200 - 20 - 60 = 120 mm, later cut to
    // 45.5. It uses the given c_1, not the limited one, because it describes the real plate.
    res.c_2_given = Flange_Mode(*r) ? r->c_2 : r->plate.l - r->t_s - r->c_1;
    res.c_2 = Limited(res.c_2_given, res.c_max);
    res.c_3_given = 0.5 * (r->plate.b - r->b_s);
    // An overhang up to 0.1 mm is not compared with c_max and not printed, but it still enters
    // l_eff.
    res.c_3_used = res.c_3_given > 0.1;
    res.c_3 = res.c_3_used ? Limited(res.c_3_given, res.c_max) : res.c_3_given;
    res.l_eff = r->b_s + 2.0 * res.c_3;
    // In the example 45.5 + 20 + 45.5 gives b_eff = 111.1 mm. With b = 200 and b_s = 150, c_3 = 25
    // is not cut and l_eff is 200 mm.
    res.b_eff = res.c_1 + r->t_s + res.c_2;
    res.A = res.l_eff * res.b_eff;
    // The partial-area load leaves out β_j and serves as information: 503.5 kN here, against
    // F_C_Rd = 335.7 kN, which decides the check.
    res.F_Rd_u = res.A * res.k * res.f_cd;
    res.F_C_Rd = res.A * res.f_jd;
    if (res.F_C_Rd < -0.001) res.failed = 1;
    // The check needs both the load switch and a positive force; otherwise checked and U stay 0.
    if (r->loads_given && r->F_C_Ed > 0.001) {
        res.checked = 1;
        if (res.F_C_Rd < -0.001) {
            res.failed = 1;
        } else if (res.F_C_Rd >= 0.001) {
            // The branch condition keeps a resistance near zero out of the division. For 300 kN
            // against 335.7 kN the quotient is 0.894.
            res.U = r->F_C_Ed / res.F_C_Rd;
            res.U = Counted_Utilisation(res.U);
            if (res.U > UTILISATION_LIMIT) res.failed = 1;
        }
    }
    *out = res;
    return 0;
}

// Prints from a finished result and computes no resistance itself. Level 0 gives the resistance
// and the check, level 1 adds the main formulas, level 2 the intermediate values. After a data
// error only the verdict part can appear.
void Print_Base_Plate_Result(const BASE_PLATE_RECORD* r, const BASE_PLATE_RESULT* res, FILE* oli, int level) {
    if (!r || !res || !oli) return;
    const bool printing = level > 0, detailed = level > 1;
    const bool flange = Flange_Mode(*r);
    if (!res->data_error) {
        if (printing) {
            Write_OLI_Text(oli, "%s╬HGrenzdruckkraft des T-Stummelflanschs\n"_cp, P());
            Indent(oli, 0.3);
        }
        if (detailed)
            Write_OLI_Text(
                oli,
                "%sBemessungswert der zul. Betondruckfestigkeit f╬\\cd╬r = α╬\\c╬r%sf╬\\ck╬r/γ╬\\c╬r = %.2lf N/mm²"_cp
                ",  α╬\\c╬r = %.2lf,  γ╬\\c╬r = %.1lf\n"_cp,
                P(), D(), res->f_cd, res->alpha_cc, res->gamma_c);
        if (printing) {
            Write_OLI_Text(
                oli,
                "%sBemessungswert der Grenzpressung des Betons f╬\\jd╬r = β╬\\j╬r%sf╬\\cd╬r%s(A╬\\c1╬r/A╬\\c0╬r)╬/1/2╬r = %.2lf kN/cm²"_cp,
                P(), D(), D(), res->f_jd / 10.0);
            // Recomputed without the cap, because res->k is already limited and the report has to
            // show the uncut root, such as 4.000 for a ratio of 16, beside the 3.
            const double root = std::sqrt(std::fmax(r->area_ratio, 0.0));
            if (level == 1) Write_OLI_Text(oli, ",  (A╬\\c1╬r/A╬\\c0╬r)╬/1/2╬r = %.3lf\n"_cp, res->k);
            else if (r->area_ratio > 9.0)
                Write_OLI_Text(
                    oli,
                    "\n%s  mit (A╬\\c1╬r/A╬\\c0╬r)╬/1/2╬r = %.3lf %s 3  →  (A╬\\c1╬r/A╬\\c0╬r)╬/1/2╬r = %.0lf\n"_cp,
                    P(), root, LE(root, 3.0), res->k);
            else Write_OLI_Text(oli, ",  (A╬\\c1╬r/A╬\\c0╬r)╬/1/2╬r = %.3lf < 3\n"_cp, res->k);
            Write_OLI_Text(
                oli,
                "%szul. Ausbreitungsmaß c╬\\max╬r = t╬\\%s╬r%s(f╬\\y╬r/(3%sf╬\\jd╬r%sγ╬\\M0╬r)╬/1/2╬r = %.1lf mm"_cp,
                P(), flange ? "f" : "p", D(), D(), D(), res->c_max);
            if (detailed) Write_OLI_Text(oli, ",  f╬\\y╬r = %.1lf N/mm²"_cp, r->plate.material.fy);
            Write_OLI_Text(oli, "\n");
            Print_Projection(oli, "%sc╬\\1╬r = %.1lf mm  %s  c╬\\max╬r"_cp, res->c_1_given, res->c_1, res->c_max,
                             "  →  c╬\\1╬r = %.1lf mm"_cp);
            char head[160];
            // The head is assembled because base-plate mode inserts the derivation of c_2. The
            // placeholders must stay in the order Print_Projection fills them.
            std::snprintf(head, sizeof head, "%s%s%s", "%sc╬\\2╬r"_cp.c_str(),
                          flange ? "" : " = l╬\\p╬r - t╬\\s╬r - c╬\\1╬r"_cp.c_str(),
                          " = %.1lf mm  %s  c╬\\max╬r"_cp.c_str());
            Print_Projection(oli, head, res->c_2_given, res->c_2, res->c_max, "  →  c╬\\2╬r = %.1lf mm"_cp);
            char label[80] = "";
            if (res->c_3_used) {
                char c3head[160];
                // The sign from D() is built in here, since Print_Projection passes no argument
                // for it. The finished text serves as a format, so the inserted part must not
                // contain a percent sign.
                std::snprintf(c3head, sizeof c3head, "%s%s%s", "%sc╬\\3╬r = 0.5 "_cp.c_str(), D(),
                              " (b╬\\p╬r - b╬\\s╬r) = %.1lf mm  %s  c╬\\max╬r"_cp.c_str());
                Print_Projection(oli, c3head, res->c_3_given, res->c_3, res->c_max, "  →  c╬\\3╬r = %.1lf mm"_cp);
                std::snprintf(label, sizeof label, " = b╬\\s╬r+2%sc╬\\3╬r"_cp, D());
            }
            if (level == 1)
                Write_OLI_Text(
                    oli,
                    "%swirksame Länge/Breite des T-Stummelflanschs l╬\\eff╬r = %.1lf mm,  b╬\\eff╬r = %.1lf mm\n"_cp,
                    P(), res->l_eff, res->b_eff);
            else
                Write_OLI_Text(
                    oli,
                    "%swirksame Länge/Breite des T-Stummelflanschs l╬\\eff╬r%s = %.1lf mm,  b╬\\eff╬r = c╬\\1╬r+t╬\\s╬r+c╬\\2╬r = %.1lf mm\n"_cp,
                    P(), label, res->l_eff, res->b_eff);
        }
        if (detailed)
            Write_OLI_Text(
                oli,
                "%sZur Info: aufnehmbare Teilflächenlast F╬\\Rd,u╬r = A╬\\c0╬r%sf╬\\cd╬r%s(A╬\\c1╬r/A╬\\c0╬r)╬/1/2╬r = %.2lf kN"_cp
                "  mit  A╬\\c0╬r = l╬\\eff╬r%sb╬\\eff╬r = %.1lf cm²\n"_cp,
                P(), D(), D(), res->F_Rd_u / 1000.0, D(), res->A / 100.0);
        // Uses the same bound as the computation: a negative resistance is left out here and
        // reported as an error in the check section.
        if (res->F_C_Rd > -0.001) {
            Write_OLI_Text(oli, "%sDrucktragfähigkeit des T-Stummelflanschs F╬\\C,Rd╬r"_cp, P());
            if (printing) Write_OLI_Text(oli, " = f╬\\jd╬r%sb╬\\eff╬r%sl╬\\eff╬r"_cp, D(), D());
            Write_OLI_Text(oli, " = %.2lf kN\n", res->F_C_Rd / 1000.0);
        }
        if (printing) Indent(oli, -0.3);
        if (res->checked) {
            if (printing) {
                Write_OLI_Text(oli, "%s╬HNachweis\n"_cp, P());
                Indent(oli, 0.3);
            }
            if (res->F_C_Rd < -0.001) {
                Write_OLI_Text(oli, "%s╬HFehler╬r: F╬\\C,Rd╬r < 0 %s\n"_cp, P(), Get_Verdict_Mark_Alert());
            } else if (res->F_C_Rd < 0.001) {
                Write_OLI_Text(oli, "%sF╬\\C,Rd╬r = 0  →  Nachweis wird nicht geführt %s\n"_cp, P(),
                               Get_Verdict_Mark_Note());
            } else {
                Write_OLI_Text(
                    oli, "%sF╬\\C,Ed╬r = %.1lf kN  %s  F╬\\C,Rd╬r = %.2lf kN  →  Ausnutzung U = %.3lf  %s  1"_cp, P(),
                    r->F_C_Ed / 1000.0, LE(r->F_C_Ed, res->F_C_Rd), res->F_C_Rd / 1000.0, res->U, LE(res->U, 1.0));
                Write_OLI_Text(oli, "  %s\n", check_print::Mark(res->U <= UTILISATION_LIMIT));
            }
            if (printing) Indent(oli, -0.3);
        }
    }
    if (r->loads_given && r->print_verdict) {
        // The value -1 makes Write_Joint_Verdict_Lines print the negative verdict and skip the
        // utilisation line.
        const double U = res->data_error ? -1.0 : res->U;
        Write_Joint_Verdict_Lines(oli, level, U, res->failed);
    }
}

// Returns 1 for a null record, a data error or a failed check, matching the status bit. A null oli
// suppresses the report but not the message boxes of the data check.
int Calc_Base_Plate(BASE_PLATE_RECORD* r, FILE* oli, int level) {
    if (!r) return 1;
    r->status = 0;
    // Cleared before anything can fail, so a data error leaves no resistance from an earlier run.
    r->F_C_Rd = r->c_max = r->U_max = 0.0;
    // The data check reports its findings; the computation repeats it silently.
    const int data_error = Check_Base_Plate_Data(r, oli, 1, 1);
    BASE_PLATE_RESULT res{};
    Compute_Base_Plate(r, &res);
    if (data_error && !res.data_error) res.data_error = 1;
    if (res.data_error) {
        // Reached with a clean data check when the partial factors or γ_c are missing; in the
        // other case the check has already written this line.
        if (oli && !data_error)
            Write_OLI_Text(oli, "%s╬HFehler in den Eingabedaten. Die Tragfähigkeit kann nicht ermittelt werden %s\n"_cp,
                           P(), Get_Verdict_Mark_Alert());
        res.failed = 1;
        r->status |= BASE_PLATE_NOT_PROVEN;
        // Distinguishes a data error from a utilisation of 0, which means that no quotient was
        // formed.
        r->U_max = -1.0;
    } else {
        r->c_max = res.c_max;
        r->l_eff = res.l_eff;
        r->b_eff = res.b_eff;
        r->F_C_Rd = res.F_C_Rd;
        r->U_max = res.U;
        if (res.failed) r->status |= BASE_PLATE_NOT_PROVEN;
    }
    // Also called after a data error, because the verdict still has to appear in the report.
    Print_Base_Plate_Result(r, &res, oli, level);
    return (r->status & BASE_PLATE_NOT_PROVEN) ? 1 : 0;
}
