// Element modules of a plate in tension, compression or shear and of bolts in tension and
// punching.
#include "base/checked_scan.h"
#include "base/precondition.h"
#include "stahl_ec3/element_modules.h"
#include "printlist/olitexts.h"
#include "stahl_ec3/element_modules_common.h"

#include <algorithm>

#include "base/textbytes.h"
#include "platform/system/messages.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/bolt_resistances.h"
#include "stahl_ec3/lapjoint_record.h"
#include "stahl_ec3/partial_factors.h"

namespace {

using namespace element_modules_detail;

// Title of a part of the plate module: level 1 "title:\n", above "╬Htitle\n"; then an indent.
bool Part_Title(FILE* oli, int level, const char* title) {
    // True means the title was written and an indent of 0.3 opened, so the caller has to close it
    // with Indent(-0.3) in that case and only then. Without a print-list file or below level 1
    // nothing is written and no indent is opened.
    if (!oli || level < 1) return false;
    Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
    if (level > 1) Write_OLI_Text(oli, "╬H"_cp);
    Write_OLI_Text(oli, "%s", title);
    Write_OLI_Text(oli, level == 1 ? ":\n" : "\n");
    Indent(0.3);
    return true;
}

// A class outside 1 to 4 yields an empty text, so the input print then shows empty brackets
// instead of failing.
const char* Section_Class_Text(int c) {
    switch (c) {
        case 1: return "plastische Momententragfähigkeit, plastische Rotationskapazität"_cp;
        case 2: return "plastische Momententragfähigkeit, begrenzte Rotationskapazität"_cp;
        case 3: return "elastische Spannungsverteilung mit Erreichen der Streckgrenze";
        case 4: return "örtliches Beulen vor Erreichen der Streckgrenze"_cp;
        default: return "";
    }
}

}  // namespace

// --- Plate ------------------------------------------------------------------------------------

PLATE_MODULE* Clear_Plate_Module_Results(PLATE_MODULE* m) {
    // Only the three results are reset; the input stays. Null is accepted and handed back.
    if (m) m->N_t_Rd = m->N_c_Rd = m->V_Rd = 0.0;
    return m;
}

// Everything not set here is zero, including both partial factors and all dimensions. A
// calculation straight after this finds no resistance, so factors and dimensions have to be filled
// in first.
void Init_Plate_Module(PLATE_MODULE* m) {
    if (!KB_PRECONDITION_HELD(m != nullptr)) return;
    *m = PLATE_MODULE{};
    m->standard = 1;
    Init_Material_Record(&m->material);
}

// Leaves both factors untouched when standard is not 1 or the annex supplies none, so user-defined
// values survive the call. The block is indexed by the number in the factor's name: 0 for
// gamma_M0, 2 for gamma_M2.
void Take_Plate_Module_Partial_Factors(PLATE_MODULE* m) {
    double block[9] = {};
    if (!m || !Take_Standard_Factors(m->standard, block)) return;
    m->gamma_M0 = block[0];
    m->gamma_M2 = block[2];
}

// The order matters: the init wipes the whole record and sets standard to 1, and the factors are
// taken last because that step reads standard. The height of 560 mm equals the 2 b that the data
// check would fill in for b = 280 mm.
void Set_Plate_Module_Defaults(PLATE_MODULE* m) {
    if (!KB_PRECONDITION_HELD(m != nullptr)) return;
    Init_Plate_Module(m);
    Set_Material_Defaults(&m->material);
    m->tension_check = 1;
    m->compression_check = 0;
    m->shear_check = 1;
    m->t = 8.0;
    m->b = 280.0;
    m->h = 560.0;
    m->b_net = 236.0;
    m->section_class = 1;
    Take_Plate_Module_Partial_Factors(m);
}

// Returns 1 when any test fails and keeps going after the first error, so one call reports the
// class, the net width and the material together. A thickness or width below 0.01 mm sets only the
// return value, without a text. The record itself can change, because a missing height is filled
// in.
int Check_Plate_Module_Data(PLATE_MODULE* m, FILE* oli, int, int show) {
    if (!m) return 0;
    int error = 0;
    if (m->t < 0.01 || m->b < 0.01) error = 1;
    if (m->h < 0.01) m->h = 2.0 * m->b;
    // The class is tested only with the compression check on, since the tension and shear
    // calculations do not use it.
    if (m->compression_check && (m->section_class < 1 || m->section_class > 4)) {
        if (oli)
            Write_OLI_Text(oli, "%sQuerschnittsklasse %d nicht zulässig !\n"_cp, OLI_Line_Prefix, m->section_class);
        if (show) PrintMessage("Querschnittsklasse %d nicht zulässig!"_cp, m->section_class);
        error = 1;
    }
    // The 0.01 mm tolerance lets rounding pass: with b = 280 a net width of 280.005 is accepted
    // and 280.02 is an error.
    if (m->tension_check && m->b_net - 0.01 > m->b) {
        if (oli) Write_OLI_Text(oli, "%sNetto-Blechbreite (unter Lochabzug) > Brutto-Blechbreite !\n", OLI_Line_Prefix);
        if (show) PrintMessage("Netto-Blechbreite (unter Lochabzug) > Brutto-Blechbreite!");
        error = 1;
    }
    if (Check_Material_Data(&m->material, m->t, oli, show, "")) error = 1;
    return error;
}

// The destination is initialised before anything is read from the source, so the two must be
// different records. A null source leaves an initialised destination, and the results in the copy
// are 0 because they are not copied.
void Copy_Plate_Module(const PLATE_MODULE* src, PLATE_MODULE* dst) {
    if (!dst) return;
    Init_Plate_Module(dst);
    if (!src) return;
    dst->tension_check = src->tension_check;
    dst->compression_check = src->compression_check;
    dst->shear_check = src->shear_check;
    dst->section_class = src->section_class;
    dst->b_net = src->b_net;
    dst->b_eff = src->b_eff;
    dst->t = src->t;
    dst->b = src->b;
    dst->h = src->h;
    dst->gamma_M0 = src->gamma_M0;
    dst->gamma_M2 = src->gamma_M2;
    dst->standard = src->standard;
    Copy_Material_Record(&src->material, &dst->material);
}

// Runs each enabled check independently and returns 1 as soon as one of them has no positive
// resistance, while the others are still computed and printed. It uses fy and fu as they stand in
// the material, so these must be set beforehand.
int Calc_Plate_Module(PLATE_MODULE* m, FILE* oli, int level) {
    if (!KB_PRECONDITION_HELD(m != nullptr)) return 0;
    // Without this, a check that is switched off or cannot be computed would keep the value of an
    // earlier run. The zero is also what makes a skipped calculation count as "no resistance"
    // further down.
    Clear_Plate_Module_Results(m);
    const char* dot = OLI_Multiply_Dot;
    const double fy = m->material.fy, fu = m->material.fu;
    // Tension and shear take the smaller of the gross-section and net-section resistances; with a
    // missing factor one of them would silently drop out, so both are required.
    const bool factors = m->gamma_M0 >= 0.001 && m->gamma_M2 >= 0.001;
    int result = 0;

    // Tension (EN 1993-1-1 6.2.3).
    if (m->tension_check) {
        const bool titled = Part_Title(oli, level, "Tragfähigkeit eines Blechs mit Zugbeanspruchung"_cp);
        // With a missing factor the call is skipped, N_t_Rd stays 0 and the report below turns
        // that into result 1.
        if (factors)
            m->N_t_Rd =
                Calc_Plate_Tension_Resistance(fy, fu, m->t, m->b, m->b_net, m->gamma_M0, m->gamma_M2, oli, level);
        // Called even without a print-list file, because its return value decides the result.
        if (Report_Group_Resistance(oli, m->N_t_Rd)) result = 1;
        if (titled) Indent(-0.3);
    }

    // Compression (EN 1993-1-1 6.2.4): gross section of classes 1 to 3, effective of class 4.
    if (m->compression_check) {
        const bool titled = Part_Title(oli, level, "Tragfähigkeit eines Blechs mit Druckbeanspruchung"_cp);
        const int c = m->section_class;
        // Classes 1 to 3 use the full width b. Class 4 needs an effective width above 0.01 mm, and
        // any other class matches neither case and leaves N_c_Rd at 0.
        const bool gross = c >= 1 && c <= 3;
        const bool effective = c == 4 && m->b_eff > 0.01;
        if ((gross || effective) && m->gamma_M0 >= 0.001) {
            // Example: b = 280 and t = 8 give A = 2240 mm², printed as 22.40 cm². With fy = 235
            // and gamma_M0 = 1.0 the resistance is 526400 N, printed as 526.40 kN.
            const double A = (gross ? m->b : m->b_eff) * m->t;
            m->N_c_Rd = A * fy / m->gamma_M0;
            if (oli) {
                if (level <= 0) Write_OLI_Text(oli, "%sDrucktragfähigkeit "_cp, OLI_Line_Prefix);
                else Write_OLI_Text(oli, "%sDruckbeanspruchbarkeit für Querschnittsklasse %d: "_cp, OLI_Line_Prefix, c);
                if (gross)
                    Write_OLI_Text(oli, "N╬\\c,Rd╬r = (A%sf╬\\y╬r) / γ╬\\M0╬r = %.2lf kN"_cp, dot, m->N_c_Rd * 0.001);
                else
                    Write_OLI_Text(oli, "N╬\\c,Rd╬r = (A╬\\eff╬r%sf╬\\y╬r) / γ╬\\M0╬r = %.2lf kN"_cp, dot,
                                   m->N_c_Rd * 0.001);
                if (level > 0) {
                    if (gross) Write_OLI_Text(oli, "  mit A = b%st = %.2lf cm²"_cp, dot, A * 0.01);
                    else Write_OLI_Text(oli, "  mit A╬\\eff╬r = b╬\\eff╬r%st = %.2lf cm²"_cp, dot, A * 0.01);
                }
                Write_OLI_Text(oli, "\n");
            }
        } else if (!gross && !effective && oli) {
            // Reached only when the class or a missing effective width is the cause. If gamma_M0
            // is missing for an otherwise valid section, this line is left out and only the
            // zero-resistance note below appears.
            Write_OLI_Text(oli, "%sDruckbeanspruchbarkeit für Querschnittsklasse %d nicht ermittelbar\n"_cp,
                           OLI_Line_Prefix, c);
        }
        if (Report_Group_Resistance(oli, m->N_c_Rd)) result = 1;
        if (titled) Indent(-0.3);
    }

    // Shear (EN 1993-1-1 6.2.6).
    if (m->shear_check) {
        const bool titled = Part_Title(oli, level, "Tragfähigkeit eines Blechs mit Schubbeanspruchung"_cp);
        // The same width fields as for tension are used here, with b as the gross and b_net as the
        // net height in the shear direction.
        if (factors)
            m->V_Rd =
                Calc_Plate_Shear_Resistance(fy, fu, m->t, m->b, m->b_net, m->gamma_M0, m->gamma_M2, oli, level, "b");
        if (Report_Group_Resistance(oli, m->V_Rd)) result = 1;
        if (titled) Indent(-0.3);
    }
    return result;
}

// The order of the fields is the file format and has to match Read_Plate_Module, not the order in
// the struct. Standard and b_eff stand at the end because older record versions lack them; a new
// field belongs behind them together with a higher version number. Results are not written.
int Write_Plate_Module(FILE* file, const PLATE_MODULE* m) {
    if (!file || !m) return 1;
    if (Write_Module_Version(file, PLATE_MODULE_VERSION)) return 1;
    if (std::fprintf(file, " %d %d %d %d\n", m->tension_check, m->compression_check, m->shear_check, m->section_class) <
        0)
        return 1;
    if (std::fprintf(file, " %lf %lf %lf %lf %lf %lf\n", m->b_net, m->b, m->t, m->h, m->gamma_M0, m->gamma_M2) < 0)
        return 1;
    if (Write_Material_Record(file, &m->material)) return 1;
    if (std::fprintf(file, " %d %lf\n", m->standard, m->b_eff) < 0) return 1;
    return Module_Write_Result(file);
}

// Fields that an older version lacks keep the caller's values, so the record must be initialised
// before the call. Version 1, for example, has no gamma_M2, standard or b_eff. After a return of 1
// the record may be partly overwritten.
int Read_Plate_Module(FILE* file, PLATE_MODULE* m) {
    if (!file || !m) return 1;
    int v = 0;
    if (Read_Module_Version(file, PLATE_MODULE_VERSION, &v)) return 1;
    if (v > 0) {
        if (Scan_Checked(file, "%d%d%d%d", &m->tension_check, &m->compression_check, &m->shear_check,
                         &m->section_class) != 4)
            return 1;
        if (Scan_Checked(file, "%lf%lf%lf%lf%lf", &m->b_net, &m->b, &m->t, &m->h, &m->gamma_M0) != 5) return 1;
        // This factor stands between gamma_M0 and the material, so it must be read here and not
        // with the later additions at the end.
        if (v >= 2 && Scan_Checked(file, "%lf", &m->gamma_M2) != 1) return 1;
        if (Read_Material_Record(file, &m->material)) return 1;
        if (v >= 3 && Scan_Checked(file, "%d", &m->standard) != 1) return 1;
        if (v >= 4 && Scan_Checked(file, "%lf", &m->b_eff) != 1) return 1;
    }
    if (m->h < 0.01) m->h = 2.0 * m->b;
    // Runs silently and its result is ignored: a material error does not make the reading fail,
    // and the caller learns of it only from the data check.
    Check_Material_Data(&m->material, m->t, nullptr, 0, "");
    return 0;
}

void Print_Plate_Module_Input(const PLATE_MODULE* m, FILE* oli, int level) {
    if (!m || !oli) return;
    Write_OLI_Text(oli, "%sBlechdicke t = %.1lf mm", OLI_Line_Prefix, m->t);
    if (m->tension_check || m->compression_check) Write_OLI_Text(oli, ",  Blechbreite b = %.1lf mm", m->b);
    if (m->tension_check) Write_OLI_Text(oli, ",  Netto-Breite b╬\\net╬r = %.1lf mm"_cp, m->b_net);
    if (m->compression_check && m->section_class == 4)
        Write_OLI_Text(oli, ",  wirksame Breite b╬\\eff╬r = %.1lf mm"_cp, m->b_eff);
    // With shear as the only check, b and b_net are printed as heights h and h_net. As soon as
    // tension or compression is also on, the same b has already been printed as a width above.
    if (m->shear_check && !m->tension_check && !m->compression_check) {
        Write_OLI_Text(oli, ",  Blechhöhe h = %.1lf mm"_cp, m->b);
        Write_OLI_Text(oli, ",  Blechhöhe unter Lochabzug h╬\\net╬r = %.1lf mm"_cp, m->b_net);
    }
    Write_OLI_Text(oli, "\n");
    if (m->compression_check) {
        Write_OLI_Text(oli, "%sQuerschnittsklasse %d ╬S(%s)"_cp, OLI_Line_Prefix, m->section_class,
                       Section_Class_Text(m->section_class));
        Write_OLI_Text(oli, "\n");
    }
    Print_Material_Input(&m->material, oli, 0, level >= 2 ? 1 : 0, "");
    Write_OLI_Text(oli, "\n");
    // Compression uses gamma_M0 alone, so gamma_M2 is listed only when tension or shear is
    // checked.
    if (m->tension_check || m->shear_check)
        Write_OLI_Text(oli, "%sMaterialsicherheitsbeiwerte:  γ╬\\M0╬r = %.2lf,  γ╬\\M2╬r = %.2lf"_cp, OLI_Line_Prefix,
                       m->gamma_M0, m->gamma_M2);
    else Write_OLI_Text(oli, "%sMaterialsicherheitsbeiwert:  γ╬\\M0╬r = %.2lf"_cp, OLI_Line_Prefix, m->gamma_M0);
    Write_OLI_Text(oli, "%s\n", Standard_Text(m->standard));
}

// --- Bolts in tension and punching ----------------------------------------------------------

BOLT_TENSION_MODULE* Clear_Bolt_Tension_Module_Results(BOLT_TENSION_MODULE* m) {
    if (m) m->F_tp_Rd = 0.0;
    return m;
}

// Both checks start switched on and the count at one bolt, while the two partial factors and
// full_strength are zero. The factors have to be set before a calculation.
void Init_Bolt_Tension_Module(BOLT_TENSION_MODULE* m) {
    if (!KB_PRECONDITION_HELD(m != nullptr)) return;
    *m = BOLT_TENSION_MODULE{};
    m->standard = 1;
    Init_Fastener_Record(&m->fastener);
    Init_Plate_Record(&m->plate);
    m->n_s = 1;
    m->tension_check = 1;
    m->punching_check = 1;
}

// As for the plate, user-defined factors stay unchanged. Index 7 of the block is the preload
// factor gamma_M7.
void Take_Bolt_Tension_Module_Partial_Factors(BOLT_TENSION_MODULE* m) {
    double block[9] = {};
    if (!m || !Take_Standard_Factors(m->standard, block)) return;
    m->gamma_M2 = block[2];
    m->gamma_M7 = block[7];
}

// The init has to come first because it clears the fastener and plate that the next call fills.
// The factors come last since they depend on the standard set by the init.
void Set_Bolt_Tension_Module_Defaults(BOLT_TENSION_MODULE* m) {
    if (!KB_PRECONDITION_HELD(m != nullptr)) return;
    Init_Bolt_Tension_Module(m);
    Set_Fastener_Plate_Defaults(&m->fastener, &m->plate);
    Take_Bolt_Tension_Module_Partial_Factors(m);
}

int Check_Bolt_Tension_Module_Data(BOLT_TENSION_MODULE* m, FILE* oli, int, int show) {
    if (!m) return 0;
    int error = 0;
    // A count below 1 is corrected without a message or an error. Left at 0, it would multiply the
    // group resistance down to zero.
    if (m->n_s < 1) m->n_s = 1;
    if (Check_Fastener_Plate_Data(&m->fastener, &m->plate, oli, show)) error = 1;
    return error;
}

// Source and destination must be different records, since the destination is reset first. The
// three switches are copied here although the file record does not hold them; the result is not
// copied and stays 0.
void Copy_Bolt_Tension_Module(const BOLT_TENSION_MODULE* src, BOLT_TENSION_MODULE* dst) {
    if (!dst) return;
    Init_Bolt_Tension_Module(dst);
    if (!src) return;
    dst->standard = src->standard;
    dst->gamma_M2 = src->gamma_M2;
    dst->gamma_M7 = src->gamma_M7;
    Copy_Fastener_Record(&src->fastener, &dst->fastener);
    dst->n_s = src->n_s;
    Copy_Plate_Record(&src->plate, &dst->plate);
    dst->full_strength = src->full_strength;
    dst->tension_check = src->tension_check;
    dst->punching_check = src->punching_check;
}

// Works on a local joint record and changes neither argument. The bolt data come from f alone;
// m.fastener is not looked at, so a caller may pass another fastener.
BOLT_TENSION_MODULE_RESULT Compute_Bolt_Tension_Module(const BOLT_TENSION_MODULE& m, const FASTENER_RECORD& f) {
    BOLT_TENSION_MODULE_RESULT out;
    out.n_s = m.n_s;
    out.tension_check = m.tension_check != 0;
    out.punching_check = m.punching_check != 0;

    // A joint record of the module's plate; the fastener is passed on its own.
    LAP_JOINT_RECORD r;
    PARTIAL_FACTOR_SET set;
    Init_Module_Joint(&r, &set, m.gamma_M2);
    // Has to follow Init_Module_Joint, which gives the set its initial values and takes only
    // gamma_M2 from the module.
    set.gamma_M7 = m.gamma_M7;
    // The module knows one plate, so both plates of the joint get the same data.
    Copy_Plate_Record(&m.plate, &r.plate_1);
    Copy_Plate_Record(&m.plate, &r.plate_2);
    r.full_strength = m.full_strength;
    // Set before the resistances, because they are computed from r, which carries the category.
    out.category_E = Set_Tension_Category(&r, f);

    // Punching is computed even after a failed tension resistance.
    if (out.tension_check) {
        out.tension = Compute_Bolt_Tension_Resistance(r, f);
        // Puts the single-bolt value into r, where the minimum below reads it; the full result
        // stays in out for the print-out.
        Store_Bolt_Tension_Resistance(out.tension, &r);
        if (out.tension.code) out.failed = true;
    }
    if (out.punching_check) {
        out.punching = Compute_Punching_Shear_Resistance(r, f);
        Store_Punching_Shear_Resistance(out.punching, &r);
        if (out.punching.code) out.failed = true;
    }
    // One failed resistance voids the whole group: F_tp_Rd keeps its initial 0 even if the other
    // resistance was found.
    if (out.failed) {
        out.code = 1;
        return out;
    }

    // The smaller of tension and punching resistance, times the number of bolts.
    double value = 0.0;
    // Example: F_t_Rd = 90400 N, B_p_Rd = 120000 N and n_s = 4 give min = 90400 and a group value
    // of 361600 N. With both checks off the value stays 0.
    if (out.tension_check && out.punching_check) value = std::min(r.F_t_Rd, r.B_p_Rd);
    else if (out.tension_check) value = r.F_t_Rd;
    else if (out.punching_check) value = r.B_p_Rd;
    out.F_tp_Rd = m.n_s * value;
    // Zero and negative values both fall below the limit of 0.001 N and give code 1, though failed
    // stays false because the resistances themselves were determined.
    out.code = out.F_tp_Rd < 0.001 ? 1 : 0;
    return out;
}

// Needs nothing but the result record, so it can run later or be left out without affecting any
// value.
void Print_Bolt_Tension_Module(const BOLT_TENSION_MODULE_RESULT& r, FILE* oli, int level) {
    if (!oli) return;
    Print_Tension_Category(r.category_E, oli, level);
    if (r.tension_check) Print_Bolt_Tension_Resistance(r.tension, oli, level);
    if (r.punching_check) Print_Punching_Shear_Resistance(r.punching, oli, level);
    // The notes of the single resistances are already printed at this point; leaving here keeps a
    // meaningless group value of 0 kN out of the list.
    if (r.failed) {
        Report_Zero_Resistance(oli);
        return;
    }

    // Print-out of the group resistance.
    const char* dot = OLI_Multiply_Dot;
    const double kN = r.F_tp_Rd * 0.001;
    const bool both = r.tension_check && r.punching_check;
    const bool punching_only = r.punching_check && !r.tension_check;
    if (level <= 0) {
        if (both)
            Write_OLI_Text(oli, "%sZug-/Durchstanztragfähigkeit F╬\\tp,Rd╬r = %.2lf kN\n"_cp, OLI_Line_Prefix, kN);
        else if (punching_only)
            Write_OLI_Text(oli, "%sDurchstanztragfähigkeit B╬\\p,Rd╬r = %.2lf kN\n"_cp, OLI_Line_Prefix, kN);
        else Write_OLI_Text(oli, "%sZugtragfähigkeit F╬\\t,Rd╬r = %.2lf kN\n"_cp, OLI_Line_Prefix, kN);
    } else if (r.n_s <= 1) {
        // For one bolt the group value equals the single resistance printed above, so a line is
        // added only when the minimum of two resistances has to be shown.
        if (both)
            Write_OLI_Text(oli,
                           "%sZug-/Durchstanztragfähigkeit:  F╬\\tp,Rd╬r = min(F╬\\t,Rd╬r, B╬\\p,Rd╬r) = %.2lf kN\n"_cp,
                           OLI_Line_Prefix, kN);
    } else if (both) {
        Write_OLI_Text(
            oli,
            "%sZug-/Durchstanztragfähigkeit für %d Schrauben:  ΣF╬\\tp,Rd╬r = %d%smin(F╬\\t,Rd╬r, B╬\\p,Rd╬r) = %.2lf kN\n"_cp,
            OLI_Line_Prefix, r.n_s, r.n_s, dot, kN);
    } else if (r.tension_check) {
        Write_OLI_Text(oli, "%sZugtragfähigkeit für %d Schrauben:  ΣF╬\\t,Rd╬r = %d%sF╬\\t,Rd╬r = %.2lf kN\n"_cp,
                       OLI_Line_Prefix, r.n_s, r.n_s, dot, kN);
    } else {
        Write_OLI_Text(oli, "%sDurchstanztragfähigkeit für %d Schrauben:  ΣB╬\\p,Rd╬r = %d%sB╬\\p,Rd╬r = %.2lf kN\n"_cp,
                       OLI_Line_Prefix, r.n_s, r.n_s, dot, kN);
    }

    // The group resistance against the design force.
    Report_Group_Resistance(oli, r.F_tp_Rd);
}

// The stored result is replaced in every case and becomes 0 after a failure. The return value is
// the code of the computation and does not depend on the print level or on a file being given.
int Calc_Bolt_Tension_Module(BOLT_TENSION_MODULE* m, FILE* oli, int level) {
    if (!KB_PRECONDITION_HELD(m != nullptr)) return 0;
    Clear_Bolt_Tension_Module_Results(m);
    const BOLT_TENSION_MODULE_RESULT r = Compute_Bolt_Tension_Module(*m, m->fastener);
    m->F_tp_Rd = r.F_tp_Rd;
    Print_Bolt_Tension_Module(r, oli, level);
    return r.code;
}

// The sequence must stay in step with Read_Bolt_Tension_Module. The count, the plate and gamma_M7
// follow the fastener in the order in which the record versions added them.
int Write_Bolt_Tension_Module(FILE* file, const BOLT_TENSION_MODULE* m) {
    if (!file || !m) return 1;
    if (Write_Module_Version(file, BOLT_TENSION_MODULE_VERSION)) return 1;
    if (std::fprintf(file, " %lf\n", m->gamma_M2) < 0) return 1;
    if (Write_Fastener_Record(file, &m->fastener)) return 1;
    if (std::fprintf(file, " %d", m->standard) < 0 || std::fprintf(file, " %d\n", m->n_s) < 0) return 1;
    if (Write_Plate_Record(file, &m->plate)) return 1;
    if (std::fprintf(file, " %lf\n", m->gamma_M7) < 0) return 1;
    return Module_Write_Result(file);
}

// Each version test adds what that version introduced: 2 standard, 3 the count, 4 the plate, 5
// gamma_M7. Whatever is absent, and the three switches in any version, keeps the value the caller
// had set, so initialise the record first.
int Read_Bolt_Tension_Module(FILE* file, BOLT_TENSION_MODULE* m) {
    if (!file || !m) return 1;
    int v = 0;
    if (Read_Module_Version(file, BOLT_TENSION_MODULE_VERSION, &v)) return 1;
    // An accepted version of 0 or below counts as a record without content: success, with the
    // module unchanged.
    if (v <= 0) return 0;
    if (Scan_Checked(file, "%lf", &m->gamma_M2) != 1) return 1;
    if (Read_Fastener_Record(file, &m->fastener)) return 1;
    if (v >= 2 && Scan_Checked(file, "%d", &m->standard) != 1) return 1;
    if (v >= 3 && Scan_Checked(file, "%d", &m->n_s) != 1) return 1;
    if (v >= 4 && Read_Plate_Record(file, &m->plate)) return 1;
    if (v >= 5 && Scan_Checked(file, "%lf", &m->gamma_M7) != 1) return 1;
    return 0;
}

void Print_Bolt_Tension_Module_Input(const BOLT_TENSION_MODULE* m, FILE* oli, int level) {
    if (!m || !oli) return;
    Print_Fastener_Plate_Input(&m->fastener, &m->plate, oli, level >= 2 ? 1 : 0);
    // A single bolt is the plain case and gets no line of its own.
    if (m->n_s > 1) Write_OLI_Text(oli, "%sAnzahl Schrauben n╬\\s╬r = %d\n"_cp, OLI_Line_Prefix, m->n_s);
    Write_OLI_Text(oli, "%sMaterialsicherheitsbeiwerte:  γ╬\\M2╬r = %.2lf,  γ╬\\M7╬r = %.2lf"_cp, OLI_Line_Prefix,
                   m->gamma_M2, m->gamma_M7);
    Write_OLI_Text(oli, "%s\n", Standard_Text(m->standard));
}
