// Plate record and plate resistances.
#include "stahl_ec3/plate_record.h"

#include <cmath>
#include <cstring>
#include <string>

#include "base/checked_scan.h"
#include "base/textbytes.h"
#include "platform/system/messages.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/check_findings.h"

namespace {

// Divisor √3 between normal and shear strength (von Mises yield criterion), used by the design
// shear strength and by both shear resistances below.
constexpr double kSqrt3 = 1.7320508075688772;

// A dimension below 1 mm: a refusal of the findings and, when asked, a message box.
void Report(CHECK_FINDINGS& findings, int rule, int show, const char* prefix, const char* list_format,
            const char* box_format, double a) {
    // The two formats take different arguments. The list format needs text, text, number, number,
    // text (line prefix, caller's prefix, value, limit 1.0, verdict mark); the box format needs
    // only text, number, number. A new format must keep that order, because the arguments are
    // passed on as variadic values.
    findings.Add(FINDING_REFUSAL, rule, 0, a, 1.0, list_format, OLI_Line_Prefix, prefix, a, 1.0,
                 Get_Verdict_Mark_Not_Ok());
    if (show) PrintMessage(box_format, prefix, a, 1.0);
}

}  // namespace

// Returns 1 when the record was reset and 0 for null. The zero dimensions are below the 1 mm
// limit, so a fresh record is refused for each dimension whose flag is set in Check_Plate_Data
// until real values are entered.
int Init_Plate_Record(PLATE_RECORD* p) {
    if (!p) return 0;
    Init_Material_Record(&p->material);
    p->t = p->b = p->l = 0.0;
    return 1;
}

// Variant for callers with a list file: it gathers the findings in a local collection through the
// overload below and prints them together once the check is complete. The result is that of the
// overload.
int Check_Plate_Data(PLATE_RECORD* p, FILE* oli, int show, int flags, const char* prefix, const NAD_EC3_BLOCK* annex) {
    CHECK_FINDINGS findings;
    const int result = Check_Plate_Data(p, show, flags, prefix, annex, findings);
    Print_Check_Findings(findings, oli, 1);
    return result;
}

int Check_Plate_Data(PLATE_RECORD* p, int show, int flags, const char* prefix, const NAD_EC3_BLOCK* annex,
                     CHECK_FINDINGS& findings) {
    // A null record counts as nothing to check and gives the same 0 as a passed check.
    if (!p) return 0;
    if (!prefix) prefix = "";
    int result = 0;
    // Exactly 1.0 mm passes, 0.9 mm is refused. A refusal does not end the function, so one call
    // reports every flagged dimension that is too small, and the result stays 1 whatever the later
    // checks give.
    if ((flags & PLATE_THICKNESS) && p->t < 1.0) {
        Report(findings, FINDING_PLATE_THICKNESS, show, prefix, "%s%sBlechdicke t = %.1lf mm < %.0lf mm  %s\n"_cp,
               "%sBlechdicke t = %.1lf mm < %.0lf mm"_cp, p->t);
        result = 1;
    }
    if ((flags & PLATE_LENGTH) && p->l < 1.0) {
        Report(findings, FINDING_PLATE_LENGTH, show, prefix, "%s%sBlechlänge l = %.1lf mm < %.0lf mm  %s\n"_cp,
               "%sBlechlänge l = %.1lf mm < %.0lf mm"_cp, p->l);
        result = 1;
    }
    if ((flags & PLATE_WIDTH) && p->b < 1.0) {
        Report(findings, FINDING_PLATE_WIDTH, show, prefix, "%s%sBlechbreite b = %.1lf mm < %.0lf mm  %s\n"_cp,
               "%sBlechbreite b = %.1lf mm < %.0lf mm"_cp, p->b);
        result = 1;
    }
    if (flags & PLATE_MATERIAL) {
        if (Check_Material_Data(&p->material, p->t, show, prefix, annex, findings)) result = 1;
    } else {
        // Without the material flag the check still runs on the material with the plate thickness,
        // but with no list file and no message box, and its return value is dropped. Material
        // problems therefore cannot change the result here.
        Check_Material_Data(&p->material, p->t, nullptr, 0, prefix, annex);
    }
    return result;
}

// Returns 1 only in the call that switches the material to user values. Since that flag makes the
// function return 0 at the top, a repeated call neither reports nor changes anything.
int Check_Plate_Thickness_80(PLATE_RECORD* p, const char* prefix, int show) {
    if (!p || p->material.user_values) return 0;
    if (!prefix) prefix = "";
    if (p->t > 80.1) {
        if (show)
            PrintMessage("%sBlechdicke t = %.1lf mm > 80 mm -> Vorgabe der Stahlparameter notwendig", prefix, p->t);
        // Set whether or not the message is shown; the thickness itself stays as entered.
        p->material.user_values = 1;
        return 1;
    }
    // Tolerance band of 0.1 mm: 80.05 is set back to 80.0 and accepted with 0, while 80.2 has
    // already taken the branch above.
    if (p->t > 80.0) p->t = 80.0;
    return 0;
}

int Copy_Plate_Record(const PLATE_RECORD* src, PLATE_RECORD* dst) {
    if (!dst) return 0;
    // The target is reset before the source is tested, so a null source leaves an initialised
    // record and not old data. For the same reason source and target must be different records.
    Init_Plate_Record(dst);
    if (!src) return 0;
    Copy_Material_Record(&src->material, &dst->material);
    dst->t = src->t;
    dst->b = src->b;
    dst->l = src->l;
    return 1;
}

// Returns 1 for equal records. Dimensions may differ by up to 0.01 mm, the material decides last,
// and a null on either side counts as different, even when both are null.
int Compare_Plate_Record(const PLATE_RECORD* a, const PLATE_RECORD* b) {
    if (!a || !b) return 0;
    if (std::fabs(a->t - b->t) > 0.01 || std::fabs(a->b - b->b) > 0.01 || std::fabs(a->l - b->l) > 0.01) return 0;
    return Compare_Material_Record(&a->material, &b->material);
}

// Returns 1 on failure. The order version, then t, b, l, then material is the file format and must
// match Read_Plate_Record; %lf keeps six decimals of each dimension.
int Write_Plate_Record(FILE* file, const PLATE_RECORD* p) {
    if (!file || !p) return 1;
    if (std::fprintf(file, " %d\n", PLATE_RECORD_VERSION) < 0) return 1;
    if (std::fprintf(file, " %lf %lf %lf\n", p->t, p->b, p->l) < 0) return 1;
    return Write_Material_Record(file, &p->material);
}

int Read_Plate_Record(FILE* file, PLATE_RECORD* p) {
    if (!file || !p) return 1;
    int version = 0;
    if (Scan_Checked(file, "%d", &version) != 1) return 1;
    // The version is tested before anything is stored, so a refused version leaves the record
    // untouched. A failure further on can leave it partly overwritten.
    if (!Check_Record_Version(version, PLATE_RECORD_VERSION, RECORD_FILE_INPUT)) return 1;
    if (Scan_Checked(file, "%lf%lf%lf", &p->t, &p->b, &p->l) != 3) return 1;
    return Read_Material_Record(file, &p->material);
}

namespace {

// A dimension of the input as the engineer typed it: to a tenth of a millimetre, and a value
// far beyond any plate (one the data check refuses) in the short form of its digits, 1e+30,
// not as thirty-one digits of its binary value.
std::string Input_Length(double v) {
    char text[40];
    // Below 1e7 the fixed form needs at most ten characters and a sign, well within the buffer.
    // Infinite and NaN values also take the short form.
    if (std::isfinite(v) && std::fabs(v) < 1e7) std::snprintf(text, sizeof text, "%.1lf", v);
    else std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

}  // namespace

void Print_Plate_Input(const PLATE_RECORD* p, FILE* oli, int flags, int long_form, const char* index) {
    if (!p || !oli || flags == 0) return;
    if (!index) index = "";
    Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
    // Empty until a first dimension is written, so the line never starts with a comma. Thickness
    // 10 and width 200 give "10.0 mm", then ",  " and the width.
    const char* separator = "";
    if (flags & PLATE_THICKNESS) {
        Write_OLI_Text(oli, "%sDicke t╬\\%s╬r = %s mm"_cp, separator, index, Input_Length(p->t).c_str());
        separator = ",  ";
    }
    if (flags & PLATE_WIDTH) {
        Write_OLI_Text(oli, "%sBreite b╬\\%s╬r = %s mm"_cp, separator, index, Input_Length(p->b).c_str());
        separator = ",  ";
    }
    if (flags & PLATE_LENGTH) {
        Write_OLI_Text(oli, "%sLänge l╬\\%s╬r = %s mm"_cp, separator, index, Input_Length(p->l).c_str());
        separator = ",  ";
    }
    if (flags & PLATE_MATERIAL) {
        // The material starts a new line in the long form or with user values, otherwise it
        // continues the line of dimensions. Only its own two print bits are passed on, without the
        // plate flags.
        Write_OLI_Text(oli, "%s", (long_form || p->material.user_values) ? "\n" : separator);
        Print_Material_Input(&p->material, oli, flags & (MATERIAL_PRINT_BETA_W | MATERIAL_PRINT_E), long_form, index);
    } else {
        Write_OLI_Text(oli, "\n");
    }
}

// Neither strength function guards the divisor, so gamma must not be zero.
double Calc_Design_Strength(double f, double gamma) { return f / gamma; }

double Calc_Design_Shear_Strength(double f, double gamma) { return f / (kSqrt3 * gamma); }

// Smaller of the gross yield and net ultimate shear resistance, in N. With fy 235, fu 360, t 10, h
// 200, h_net 150, gamma_M0 1.0 and gamma_M2 1.25 these are 271.35 kN and 249.42 kN, so the net
// section governs.
double Calc_Plate_Shear_Resistance(double fy, double fu, double t, double h, double h_net, double gamma_M0,
                                   double gamma_M2, FILE* oli, int level, const char* index) {
    const double V_pl = gamma_M0 > 0.01 ? fy * t * h / (kSqrt3 * gamma_M0) : 0.0;
    const double V_u = gamma_M2 > 0.01 ? t * h_net * fu / (kSqrt3 * gamma_M2) : 0.0;
    // A resistance up to 0.01 N counts as not requested and is left out of the minimum. A gamma of
    // 0 or h_net of 0 thus drops that part and does not make the result zero.
    const bool has_pl = V_pl > 0.01, has_u = V_u > 0.01;
    double V = 0.0;
    if (has_pl && has_u) V = V_pl < V_u ? V_pl : V_u;
    else V = has_pl ? V_pl : V_u;
    if (!oli) return V;

    // Only an index of exactly one byte replaces the letter h in the printed formulas.
    const char* letter = (index && std::strlen(index) == 1) ? index : "h";
    const char* dot = OLI_Multiply_Dot;
    // Both writers begin at the equals sign, so the symbol must be written first. This lets the
    // same text follow either the single resistance or the final result. The factor 0.01 turns mm²
    // into cm².
    auto write_pl = [&] {
        Write_OLI_Text(oli, " = (A╬\\v╬r%sf╬\\y╬r) / (3╬/1/2╬r%sγ╬\\M0╬r) = %.2lf kN"_cp, dot, dot, V_pl * 0.001);
        if (level >= 2)
            Write_OLI_Text(oli, "  mit A╬\\v╬r = %s%st = %.2lf cm²,  %s = %.1lf mm"_cp, letter, dot, h * t * 0.01,
                           letter, h);
        Write_OLI_Text(oli, "\n");
    };
    auto write_u = [&] {
        Write_OLI_Text(oli, " = (A╬\\v,net╬r%sf╬\\u╬r) / (3╬/1/2╬r%sγ╬\\M2╬r) = %.2lf kN"_cp, dot, dot, V_u * 0.001);
        if (level >= 2)
            Write_OLI_Text(oli, "  mit A╬\\v,net╬r = %s╬\\net╬r%st = %.2lf cm²,  %s╬\\net╬r = %.1lf mm"_cp, letter, dot,
                           h_net * t * 0.01, letter, h_net);
        Write_OLI_Text(oli, "\n");
    };
    if (has_pl && has_u) {
        Write_OLI_Text(oli, "%sV╬\\pl,Rd╬r"_cp, OLI_Line_Prefix);
        write_pl();
        Write_OLI_Text(oli, "%sV╬\\u,Rd╬r"_cp, OLI_Line_Prefix);
        write_u();
        Write_OLI_Text(oli, "%sSchubtragfähigkeit V╬\\Rd╬r"_cp, OLI_Line_Prefix);
        if (level > 0) Write_OLI_Text(oli, " = min(V╬\\pl,Rd╬r, V╬\\u,Rd╬r)"_cp);
        Write_OLI_Text(oli, " = %.2lf kN\n", V * 0.001);
    } else if (has_pl || has_u) {
        Write_OLI_Text(oli, "%sSchubtragfähigkeit V╬\\Rd╬r"_cp, OLI_Line_Prefix);
        if (has_pl) write_pl();
        else write_u();
    }
    return V;
}

// Works like the shear resistance, with the factor 0.9 on the net section. With the same strengths
// and gammas, t 10, b 200 and b_net 150 it compares 470.0 kN with 388.8 kN and returns the latter,
// in N.
double Calc_Plate_Tension_Resistance(double fy, double fu, double t, double b, double b_net, double gamma_M0,
                                     double gamma_M2, FILE* oli, int level) {
    const double N_pl = gamma_M0 > 0.01 ? t * b * fy / gamma_M0 : 0.0;
    const double N_u = gamma_M2 > 0.01 ? 0.9 * t * b_net * fu / gamma_M2 : 0.0;
    const bool has_pl = N_pl > 0.01, has_u = N_u > 0.01;
    double N = 0.0;
    if (has_pl && has_u) N = N_pl < N_u ? N_pl : N_u;
    else if (has_pl) N = N_pl;
    else if (has_u) N = N_u;
    // Past this point at least one resistance exists, so the last branch below can rely on the net
    // section value.
    if (!oli || N <= 0.01) return N;

    const char* dot = OLI_Multiply_Dot;
    const double A_cm2 = b * t * 0.01, A_net_cm2 = b_net * t * 0.01;
    if (has_pl && has_u) {
        // Level 0 prints the result alone; level 1 adds the formulas, level 2 also the wording and
        // the areas.
        if (level <= 0) {
            Write_OLI_Text(oli, "%sZugtragfähigkeit N╬\\t,Rd╬r"_cp, OLI_Line_Prefix);
            Write_OLI_Text(oli, " = %.2lf kN\n", N * 0.001);
            return N;
        }
        if (level >= 2) Write_OLI_Text(oli, "plastische Zugbeanspruchbarkeit ");
        Write_OLI_Text(oli, "N╬\\pl,Rd╬r = (A%sf╬\\y╬r) / γ╬\\M0╬r = %.2lf kN"_cp, dot, N_pl * 0.001);
        if (level >= 2) Write_OLI_Text(oli, "  mit A = b%st = %.2lf cm²"_cp, dot, A_cm2);
        Write_OLI_Text(oli, "\n");
        if (level >= 2) Write_OLI_Text(oli, "Zugbeanspruchbarkeit des Nettoquerschnitts ");
        Write_OLI_Text(oli, "N╬\\u,Rd╬r = (0.9%sA╬\\net╬r%sf╬\\u╬r) / γ╬\\M2╬r = %.2lf kN"_cp, dot, dot, N_u * 0.001);
        if (level >= 2) Write_OLI_Text(oli, "  mit A╬\\net╬r = b╬\\net╬r%st = %.2lf cm²"_cp, dot, A_net_cm2);
        Write_OLI_Text(oli, "\n");
        Write_OLI_Text(oli, "%sZugtragfähigkeit N╬\\t,Rd╬r"_cp, OLI_Line_Prefix);
        Write_OLI_Text(oli, " = min(N╬\\pl,Rd╬r, N╬\\u,Rd╬r)"_cp);
        Write_OLI_Text(oli, " = %.2lf kN\n", N * 0.001);
    } else if (has_pl) {
        Write_OLI_Text(oli, "%sZugtragfähigkeit N╬\\t,Rd╬r"_cp, OLI_Line_Prefix);
        if (level > 0) Write_OLI_Text(oli, " = N╬\\pl,Rd╬r = (A%sf╬\\y╬r) / γ╬\\M0╬r"_cp, dot);
        Write_OLI_Text(oli, " = %.2lf kN", N * 0.001);
        if (level >= 2) Write_OLI_Text(oli, "  mit A = b%st = %.2lf cm²,  b = %.1lf mm"_cp, dot, A_cm2, b);
        Write_OLI_Text(oli, "\n");
    } else {
        Write_OLI_Text(oli, "%sZugtragfähigkeit N╬\\t,Rd╬r"_cp, OLI_Line_Prefix);
        if (level > 0) Write_OLI_Text(oli, " = N╬\\u,Rd╬r = (0.9%sA╬\\net╬r%sf╬\\u╬r) / γ╬\\Mu╬r"_cp, dot, dot);
        Write_OLI_Text(oli, " = %.2lf kN", N * 0.001);
        if (level >= 2)
            Write_OLI_Text(oli, ",  A╬\\net╬r = b╬\\net╬r%st = %.2lf cm²,  b╬\\net╬r = %.1lf mm,  γ╬\\Mu╬r = %.2lf"_cp,
                           dot, A_net_cm2, b_net, gamma_M2);
        Write_OLI_Text(oli, "\n");
    }
    return N;
}
