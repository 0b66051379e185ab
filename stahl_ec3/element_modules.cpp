// Element modules of bolts in shear or slip and of bolt rows in bearing.
#include "stahl_ec3/element_modules.h"
#include "base/precondition.h"
#include "base/checked_scan.h"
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

namespace element_modules_detail {

// Only the printed remark hangs on this text; whether the partial factors are taken from the table
// is decided by Take_Standard_Factors.
const char* Standard_Text(int standard) { return standard ? "  (genormt)" : "  (benutzerdefiniert)"; }

// F is in N, as the callers print it times 0.001 as kN. The band from -0.001 to 0.001 counts as
// zero, so F = -0.0005 gives the "= 0" line and F = -5 the "< 0" line; both return 1. The return
// value does not depend on oli, so a null file still yields the verdict.
int Report_Group_Resistance(FILE* oli, double F) {
    if (F < -0.001) {
        if (oli) Write_OLI_Text(oli, "%s╬HWiderstand < 0 %s\n"_cp, OLI_Line_Prefix, Get_Verdict_Mark_Alert());
        return 1;
    }
    if (F < 0.001) {
        Report_Zero_Resistance(oli);
        return 1;
    }
    return 0;
}

// Also called on its own when a tension check has returned an error code and there is no group
// value to compare.
void Report_Zero_Resistance(FILE* oli) {
    if (oli) Write_OLI_Text(oli, "%s╬HWiderstand = 0 %s\n"_cp, OLI_Line_Prefix, Get_Verdict_Mark_Note());
}

// True means that block holds the table's factors; index 2 is read by the callers as gamma_M2 and
// index 3 as gamma_M3. On false the callers must leave their own factors alone, which is how
// user-defined values survive. Only the exact value 1 of standard loads the table.
bool Take_Standard_Factors(int standard, double (&block)[9]) {
    if (standard != 1) return false;
    return Get_NAD_Partial_Factors(NAD_PART_EC3, block) != nullptr;
}

void Set_Fastener_Plate_Defaults(FASTENER_RECORD* fastener, PLATE_RECORD* plate) {
    Set_Fastener_Defaults(fastener);
    plate->t = 20.0;
    Set_Material_Defaults(&plate->material);
}

// The two checks stand in separate statements so that a faulty fastener does not suppress the
// messages about the plate. Returns 1 if either failed.
int Check_Fastener_Plate_Data(FASTENER_RECORD* fastener, PLATE_RECORD* plate, FILE* oli, int show) {
    int error = 0;
    if (Check_Fastener_Data(fastener, oli, show)) error = 1;
    if (Check_Plate_Data(plate, oli, show, 0x41, "Anschlussblech: ")) error = 1;
    return error;
}

// Each Indent(0.3) is paired with an Indent(-0.3). The indentation is state that outlives the
// call, so an early return put between a pair would shift everything printed afterwards.
void Print_Fastener_Plate_Input(const FASTENER_RECORD* fastener, const PLATE_RECORD* plate, FILE* oli, int long_form) {
    Write_OLI_Text(oli, "%sVerbindungsmittel:\n", OLI_Line_Prefix);
    Indent(0.3);
    Print_Fastener_Input(fastener, -1, 5, oli, long_form);
    Indent(-0.3);
    Write_OLI_Text(oli, "%sAnschlussblech:\n", OLI_Line_Prefix);
    Indent(0.3);
    Print_Plate_Input(plate, oli, 0x41, long_form, "");
    Indent(-0.3);
}

int Write_Module_Version(FILE* file, int version) { return std::fprintf(file, " %d\n", version) < 0 ? 1 : 0; }

// Returns 1 if the number cannot be read or the version check refuses it. On success *v steers
// which fields the caller reads next, so this has to be the first read of a module record.
int Read_Module_Version(FILE* file, int program_version, int* v) {
    if (Scan_Checked(file, "%d", v) != 1) return 1;
    return Check_Record_Version(*v, program_version, RECORD_FILE_INPUT) ? 0 : 1;
}

// The error flag of a stream stays set once a write has failed, so this one query at the end also
// catches failures of earlier writes, including those inside the nested fastener and plate
// records.
int Module_Write_Result(FILE* file) { return std::ferror(file) ? 1 : 0; }

// Resets both records completely, then links them: r keeps a pointer to set, so set must live at
// least as long as r is used. Only gamma_M2 is given here; another factor such as gamma_M3 must be
// assigned after this call, or the reset overwrites it.
void Init_Module_Joint(LAP_JOINT_RECORD* r, PARTIAL_FACTOR_SET* set, double gamma_M2) {
    Init_Lap_Joint_Record(r);
    Init_Partial_Factor_Set(set);
    set->gamma_M2 = gamma_M2;
    r->factors = set;
}

// Category E needs both properties; a preloaded bolt that is not slip-resistant falls into D. The
// returned flag is kept in the result so that the print-out can name the category without the
// joint record.
bool Set_Tension_Category(LAP_JOINT_RECORD* r, const FASTENER_RECORD& fastener) {
    const bool category_E = fastener.preloaded && fastener.slip_resistant;
    r->tension_category = category_E ? TENSION_CATEGORY_E : TENSION_CATEGORY_D;
    return category_E;
}

void Print_Tension_Category(bool category_E, FILE* oli, int level) {
    if (oli && level >= 2) Write_OLI_Text(oli, "%sSchraubenkategorie %s:\n", OLI_Line_Prefix, category_E ? "E" : "D");
}

}  // namespace element_modules_detail

namespace {

using namespace element_modules_detail;

// The clamp keeps the table index in range: class 0 gives A, 3 gives D, and a stray 7 also gives
// D. Slip_Friction clamps in the same way, so letter and friction coefficient stay in step.
const char* Slip_Class_Letter(int slip_class) {
    static const char* const kLetters[4] = {"A", "B", "C", "D"};
    return kLetters[std::clamp(slip_class, 0, 3)];
}
// Used for the input print-out; the slip resistance itself is computed from slip_class, not from
// this value.
double Slip_Friction(int slip_class) {
    static const double kMu[4] = {0.5, 0.4, 0.3, 0.2};
    return kMu[std::clamp(slip_class, 0, 3)];
}

}  // namespace

// --- Bolts in shear or slip -------------------------------------------------------------------

BOLT_SHEAR_MODULE* Clear_Bolt_Shear_Module_Results(BOLT_SHEAR_MODULE* m) {
    // Clears the results only and leaves the input as it is. A null pointer is passed straight
    // back.
    if (m) m->F_v_Rd = m->F_t_Rd = 0.0;
    return m;
}

void Init_Bolt_Shear_Module(BOLT_SHEAR_MODULE* m) {
    if (!KB_PRECONDITION_HELD(m != nullptr)) return;
    *m = BOLT_SHEAR_MODULE{};
    // Must be 1 for Take_Bolt_Shear_Module_Partial_Factors to load the table's factors afterwards.
    m->standard = 1;
    Init_Fastener_Record(&m->fastener);
    m->shear_planes = 1;
    m->n_s = 1;
}

// Overwrites gamma_M2 and gamma_M3 for standard = 1; with another setting, or if no table is
// found, both keep their values.
void Take_Bolt_Shear_Module_Partial_Factors(BOLT_SHEAR_MODULE* m) {
    double block[9] = {};
    if (!m || !Take_Standard_Factors(m->standard, block)) return;
    m->gamma_M2 = block[2];
    m->gamma_M3 = block[3];
}

// The order matters: the initialisation wipes the whole module and sets standard to 1, then the
// fastener gets its defaults, and the factors come last because they depend on standard.
void Set_Bolt_Shear_Module_Defaults(BOLT_SHEAR_MODULE* m) {
    if (!KB_PRECONDITION_HELD(m != nullptr)) return;
    Init_Bolt_Shear_Module(m);
    Set_Fastener_Defaults(&m->fastener);
    Take_Bolt_Shear_Module_Partial_Factors(m);
}

// Not a pure check: a bolt count below 1 is raised to 1 in the module without counting as an
// error. The fastener comes as a separate argument, so a caller can test the settings against a
// bolt other than the module's own.
int Check_Bolt_Shear_Module_Settings(BOLT_SHEAR_MODULE* m, const FASTENER_RECORD& f) {
    if (!m) return 0;
    int error = 0;
    if (m->n_s < 1) m->n_s = 1;
    // Flags must be zero or contain the thread bit; a value with other bits alone is refused.
    if (m->flags != 0 && !(m->flags & BOLT_SHEAR_THREAD_IN_SHEAR_PLANE)) error = 1;
    // A fitted bolt bears with its shank in the shear plane, so it cannot be combined with the
    // thread lying there.
    if (f.fitted && (m->flags & BOLT_SHEAR_THREAD_IN_SHEAR_PLANE)) error = 1;
    return error;
}

int Check_Bolt_Shear_Module_Data(BOLT_SHEAR_MODULE* m, FILE* oli, int, int show) {
    if (!m) return 0;
    // Stored before the settings are checked, since the short-circuit of || would otherwise skip
    // one of the two checks and its messages.
    const int fastener_error = Check_Fastener_Data(&m->fastener, oli, show);
    return (Check_Bolt_Shear_Module_Settings(m, m->fastener) || fastener_error) ? 1 : 0;
}

// dst is reset first, so its results are those of a fresh module and not those of src, and a null
// src leaves an initialised module. The two must be different records, because the reset comes
// before src is read. A new input field has to be added here by hand.
void Copy_Bolt_Shear_Module(const BOLT_SHEAR_MODULE* src, BOLT_SHEAR_MODULE* dst) {
    if (!dst) return;
    Init_Bolt_Shear_Module(dst);
    if (!src) return;
    dst->standard = src->standard;
    dst->gamma_M2 = src->gamma_M2;
    dst->gamma_M3 = src->gamma_M3;
    dst->flags = src->flags;
    Copy_Fastener_Record(&src->fastener, &dst->fastener);
    dst->shear_planes = src->shear_planes;
    dst->t_p = src->t_p;
    dst->n_s = src->n_s;
    dst->slip_class = src->slip_class;
    dst->tension_check = src->tension_check;
    dst->L_j = src->L_j;
}

// Works on local records and leaves the module untouched; everything Print_Bolt_Shear_Module needs
// goes into the returned record. Resistances are in N. The code is 0 if all requested parts gave a
// resistance and 1 if the group has none; otherwise it is the code of the single-bolt check.
BOLT_SHEAR_MODULE_RESULT Compute_Bolt_Shear_Module(const BOLT_SHEAR_MODULE& m, const FASTENER_RECORD& f) {
    BOLT_SHEAR_MODULE_RESULT out;
    out.n_s = m.n_s;
    out.shear_planes = m.shear_planes;
    out.slip_class = m.slip_class;

    // A joint record and a factor set of its own.
    LAP_JOINT_RECORD r;
    PARTIAL_FACTOR_SET set;
    Init_Module_Joint(&r, &set, m.gamma_M2);
    // Has to follow Init_Module_Joint, which resets the factor set.
    set.gamma_M3 = m.gamma_M3;
    if (m.flags & BOLT_SHEAR_THREAD_IN_SHEAR_PLANE) r.switches |= LJ_THREAD_IN_SHEAR_PLANE;
    r.t_p = m.t_p;
    // A packing plate counts from a thickness above 0.001 mm; the input print-out uses the same
    // limit.
    r.packing = m.t_p > 0.001 ? 1 : 0;
    r.L_j = m.L_j;

    out.category_C = Is_Preloaded_Slip_Resistant(&f);
    if (out.category_C) {
        // Preloaded slip-resistant bolts: slip resistance, the friction surfaces inside F_s,Rd.
        r.shear_category = SHEAR_CATEGORY_C;
        // The module knows no design forces, so the slip resistance is taken without a
        // simultaneous tension force that would reduce it.
        r.F_t_Ed = 0.0;
        r.shear_planes = m.shear_planes;
        r.slip_class = m.slip_class;
        out.slip = Compute_Slip_Resistance(r, f);
        out.code = out.slip.code;
        // A fastener that is not slip-resistant stores nothing: its F_s,Rd stays that of the
        // fresh joint record.
        out.F_single = out.slip.slip_resistant ? out.slip.F : r.F_s_Rd;
        // Bolts only, as the friction surfaces are already in F_s,Rd. With 4 bolts, 2 planes and
        // 50000 N per bolt the group gets 4 x 50000 = 200000 N; multiplying by the planes again
        // would count them twice.
        out.n = m.n_s;
    } else {
        // Category A: shear resistance per shear plane.
        r.shear_category = SHEAR_CATEGORY_A;
        out.shear = Compute_Bolt_Shear_Resistance(r, f);
        out.code = out.shear.code;
        // If the shear check does not apply to this fastener, the value of the freshly initialised
        // joint record is used, which the test for a missing resistance below then judges.
        out.F_single = out.shear.stage != BOLT_RESISTANCE_STAGE::not_applicable ? out.shear.F : r.F_v_Rd;
        // The resistance here is per shear plane, so both counts enter: 4 bolts in double shear at
        // 50000 N per plane give n = 8 and 400000 N.
        out.n = m.n_s * m.shear_planes;
    }

    // Without a resistance the bolts cannot carry the shear: not determinable, never a
    // resistance of zero that a caller would skip.
    if (out.F_single < 0.001) {
        // Ends the calculation before the tension part, even if that was requested. The print
        // function stops at the same flag, so the two must stay matched.
        out.no_resistance = true;
        out.code = 1;
        return out;
    }
    out.F_v_Rd = out.n * out.F_single;
    // Catches a product that vanishes although the single bolt has a resistance: shear_planes = 0
    // in category A gives n = 0 and so a group resistance of 0. The settings check does not
    // correct shear_planes.
    if (out.F_v_Rd < 0.001) out.code = 1;

    // Tension resistance of the group (category E for preloaded slip-resistant bolts, else D).
    out.tension_check = m.tension_check != 0;
    if (out.tension_check) {
        // The joint record is set up afresh, so thread position, packing, joint length and shear
        // category from the shear part do not carry over into the tension check.
        Init_Module_Joint(&r, &set, m.gamma_M2);
        out.category_E = Set_Tension_Category(&r, f);
        out.tension = Compute_Bolt_Tension_Resistance(r, f);
        if (out.tension.code) {
            // The shear result already stored in out stays available; only the tension group value
            // is left unset.
            out.code = 1;
            return out;
        }
        // Tension does not depend on the shear planes, so only the bolt count multiplies: 4 bolts
        // at 90000 N give 360000 N.
        out.F_t_Rd = m.n_s * out.tension.F;
        // A failed shear part stays an error whatever the tension part gives.
        if (out.F_t_Rd < 0.001) out.code = 1;
    }
    return out;
}

// Reads nothing but the result record. Level 0 or below gives bare result lines, 1 short and 2 or
// more full output. The order follows the calculation: single bolt, group, then tension.
void Print_Bolt_Shear_Module(const BOLT_SHEAR_MODULE_RESULT& r, FILE* oli, int level) {
    if (!oli) return;
    const char* dot = OLI_Multiply_Dot;
    if (r.category_C) {
        if (level >= 1)
            Write_OLI_Text(oli, "%sSchraubenkategorie C (Gleitflächenklasse %s):\n"_cp, OLI_Line_Prefix,
                           Slip_Class_Letter(r.slip_class));
        Print_Slip_Resistance(r.slip, oli, level);
    } else {
        if (level >= 2) Write_OLI_Text(oli, "%sSchraubenkategorie A:\n", OLI_Line_Prefix);
        Print_Bolt_Shear_Resistance(r.shear, oli, level);
    }
    if (r.no_resistance) {
        // F_single is below 0.001 here, so exactly one line appears, either "< 0" or "= 0".
        Report_Group_Resistance(oli, r.F_single);
        return;
    }

    // Resistance of the group.
    if (r.category_C) {
        // The slip resistance is named as such: its friction surfaces are already inside
        // F_s,Rd, so one bolt needs no further line.
        if (level <= 0) Write_OLI_Text(oli, "%sF╬\\s,Rd╬r = %.2lf kN\n"_cp, OLI_Line_Prefix, r.F_v_Rd * 0.001);
        else if (r.n_s >= 2)
            Write_OLI_Text(oli, "%sGleitwiderstand für %d Schrauben:  ΣF╬\\s,Rd╬r = %d%sF╬\\s,Rd╬r = %.2lf kN\n"_cp,
                           OLI_Line_Prefix, r.n_s, r.n_s, dot, r.F_v_Rd * 0.001);
    } else if (level <= 0) {
        Write_OLI_Text(oli, "%sF╬\\v,Rd╬r = %.2lf kN\n"_cp, OLI_Line_Prefix, r.F_v_Rd * 0.001);
    } else {
        // The line is written in pieces. For 4 bolts with 2 planes it reads 4, dot, 2, dot,
        // F_v,Rd; for one bolt with 2 planes just 2, dot, F_v,Rd. One bolt with a single plane
        // opens nothing, as the group value would equal the single one.
        bool opened = false;
        if (r.n_s >= 2) {
            Write_OLI_Text(oli, "%sAbschertragfähigkeit für %d Schraube%s (%d-schnittig):  ΣF╬\\v,Rd╬r = %d%s"_cp,
                           OLI_Line_Prefix, r.n_s, "n", r.shear_planes, r.n_s, dot);
            opened = true;
        } else if (r.shear_planes > 1) {
            Write_OLI_Text(oli, "%sAbschertragfähigkeit je Schraube (%d-schnittig):  ΣF╬\\v,Rd╬r = "_cp,
                           OLI_Line_Prefix, r.shear_planes);
            opened = true;
        }
        if (opened) {
            if (r.shear_planes > 1) Write_OLI_Text(oli, "%d%s", r.shear_planes, dot);
            Write_OLI_Text(oli, "F╬\\v,Rd╬r = %.2lf kN\n"_cp, r.F_v_Rd * 0.001);
        }
    }

    // The group resistance against the design force.
    Report_Group_Resistance(oli, r.F_v_Rd);

    if (!r.tension_check) return;
    Print_Tension_Category(r.category_E, oli, level);
    Print_Bolt_Tension_Resistance(r.tension, oli, level);
    // With an error there is no valid group value, so the zero line replaces the result line.
    if (r.tension.code) {
        Report_Zero_Resistance(oli);
        return;
    }
    if (level <= 0) Write_OLI_Text(oli, "%sF╬\\t,Rd╬r = %.2lf kN\n"_cp, OLI_Line_Prefix, r.F_t_Rd * 0.001);
    else if (r.n_s >= 2)
        Write_OLI_Text(oli, "%sZugtragfähigkeit für %d Schrauben:  ΣF╬\\t,Rd╬r = %d%sF╬\\t,Rd╬r = %.2lf kN\n"_cp,
                       OLI_Line_Prefix, r.n_s, r.n_s, dot, r.F_t_Rd * 0.001);
    Report_Group_Resistance(oli, r.F_t_Rd);
}

// Computes with the module's own fastener, stores the group resistances in N in the module, then
// prints. oli may be null, in which case only the values and the code are delivered. A null module
// returns 0, the same value as success.
int Calc_Bolt_Shear_Module(BOLT_SHEAR_MODULE* m, FILE* oli, int level) {
    if (!KB_PRECONDITION_HELD(m != nullptr)) return 0;
    Clear_Bolt_Shear_Module_Results(m);
    const BOLT_SHEAR_MODULE_RESULT r = Compute_Bolt_Shear_Module(*m, m->fastener);
    m->F_v_Rd = r.F_v_Rd;
    m->F_t_Rd = r.F_t_Rd;
    Print_Bolt_Shear_Module(r, oli, level);
    return r.code;
}

// Field order and line layout must match Read_Bolt_Shear_Module. The results are not written. A
// new field belongs at the end, with a raised version and a read step of its own, so that older
// records stay readable.
int Write_Bolt_Shear_Module(FILE* file, const BOLT_SHEAR_MODULE* m) {
    if (!file || !m) return 1;
    if (Write_Module_Version(file, BOLT_SHEAR_MODULE_VERSION)) return 1;
    // The leading 0 fills the place that the reader takes into reserved and ignores.
    if (std::fprintf(file, " %d %d %lf\n", 0, m->flags, m->gamma_M2) < 0) return 1;
    if (Write_Fastener_Record(file, &m->fastener)) return 1;
    if (std::fprintf(file, " %lf", m->t_p) < 0 || std::fprintf(file, " %d", m->standard) < 0 ||
        std::fprintf(file, " %d\n", m->n_s) < 0)
        return 1;
    if (std::fprintf(file, " %d %lf %d %d %lf\n", m->slip_class, m->gamma_M3, m->tension_check, m->shear_planes,
                     m->L_j) < 0)
        return 1;
    return Module_Write_Result(file);
}

// Fields that an older version lacks keep the value m already has, so m should be initialised
// before the call. A version 4 record, for example, supplies t_p, standard and n_s but leaves
// slip_class, gamma_M3, tension_check, shear_planes and L_j alone. On failure, which returns 1,
// the fields read so far have already been changed.
int Read_Bolt_Shear_Module(FILE* file, BOLT_SHEAR_MODULE* m) {
    if (!file || !m) return 1;
    int v = 0;
    if (Read_Module_Version(file, BOLT_SHEAR_MODULE_VERSION, &v)) return 1;
    // A version of 0 or less carries no fields; the module stays as it was and this counts as
    // success.
    if (v <= 0) return 0;
    int reserved = 0;
    if (Scan_Checked(file, "%d%d%lf", &reserved, &m->flags, &m->gamma_M2) != 3) return 1;
    if (Read_Fastener_Record(file, &m->fastener)) return 1;
    // Version 1 stored a whole plate record for the packing. It must be read in full to reach the
    // end of the record, but only its thickness is used.
    if (v < 2) {
        PLATE_RECORD packing;
        Init_Plate_Record(&packing);
        if (Read_Plate_Record(file, &packing)) return 1;
        m->t_p = packing.t;
    } else if (Scan_Checked(file, "%lf", &m->t_p) != 1) {
        return 1;
    }
    if (v >= 3 && Scan_Checked(file, "%d", &m->standard) != 1) return 1;
    if (v >= 4 && Scan_Checked(file, "%d", &m->n_s) != 1) return 1;
    if (v >= 5 && Scan_Checked(file, "%d%lf", &m->slip_class, &m->gamma_M3) != 2) return 1;
    if (v >= 6 && Scan_Checked(file, "%d", &m->tension_check) != 1) return 1;
    if (v >= 7 && Scan_Checked(file, "%d", &m->shear_planes) != 1) return 1;
    if (v >= 8 && Scan_Checked(file, "%lf", &m->L_j) != 1) return 1;
    return 0;
}

void Print_Bolt_Shear_Module_Input(const BOLT_SHEAR_MODULE* m, FILE* oli, int level) {
    if (!m || !oli) return;
    // Decides whether slip class, friction coefficient and gamma_M3 are listed; for other bolts
    // they have no influence on the result.
    const bool slip = Is_Preloaded_Slip_Resistant(&m->fastener);
    Print_Fastener_Input(&m->fastener, (m->flags & BOLT_SHEAR_THREAD_IN_SHEAR_PLANE) ? 1 : 0, m->tension_check ? 1 : 2,
                         oli, level >= 2 ? 1 : 0);
    Write_OLI_Text(oli, "%s%d-schnittige Verbindung", OLI_Line_Prefix, m->shear_planes);
    if (m->t_p > 0.001) Write_OLI_Text(oli, " mit Futterblech, Blechdicke t╬\\p╬r = %.1lf mm"_cp, m->t_p);
    Write_OLI_Text(oli, "\n");
    if (m->L_j > 0.001) Write_OLI_Text(oli, "%sLanger Anschluss mit L╬\\j╬r = %.1lf mm\n"_cp, OLI_Line_Prefix, m->L_j);
    if (slip)
        Write_OLI_Text(oli, "%sGleiten:  Gleitflächenklasse %s (Reibungszahl μ = %.2lf)\n"_cp, OLI_Line_Prefix,
                       Slip_Class_Letter(m->slip_class), Slip_Friction(m->slip_class));
    if (m->n_s > 1) Write_OLI_Text(oli, "%sAnzahl Schrauben n╬\\s╬r = %d\n"_cp, OLI_Line_Prefix, m->n_s);
    Write_OLI_Text(oli, "%sMaterialsicherheitsbeiwerte:  γ╬\\M2╬r = %.2lf"_cp, OLI_Line_Prefix, m->gamma_M2);
    if (slip) Write_OLI_Text(oli, ",  γ╬\\M3╬r = %.2lf"_cp, m->gamma_M3);
    Write_OLI_Text(oli, "%s\n", Standard_Text(m->standard));
}

// --- Bolt rows in bearing ---------------------------------------------------------------------

BOLT_BEARING_MODULE* Clear_Bolt_Bearing_Module_Results(BOLT_BEARING_MODULE* m) {
    if (m) m->sum_F_b_Rd = 0.0;
    return m;
}

// Starts with one row of two bolts in single shear; the distances are filled in by the defaults, a
// reader or the caller.
void Init_Bolt_Bearing_Module(BOLT_BEARING_MODULE* m) {
    if (!KB_PRECONDITION_HELD(m != nullptr)) return;
    *m = BOLT_BEARING_MODULE{};
    m->standard = 1;
    Init_Fastener_Record(&m->fastener);
    Init_Plate_Record(&m->plate);
    m->n_s1 = 1;
    m->n_s2 = 2;
    m->single_row = 1;
    m->shear_planes = 1;
}

void Take_Bolt_Bearing_Module_Partial_Factors(BOLT_BEARING_MODULE* m) {
    double block[9] = {};
    if (!m || !Take_Standard_Factors(m->standard, block)) return;
    m->gamma_M2 = block[2];
}

// Overrides the initial bolt counts with a 2 x 2 group and matching distances in mm. Both spacings
// are needed, since the check refuses more than one row or bolt without them.
void Set_Bolt_Bearing_Module_Defaults(BOLT_BEARING_MODULE* m) {
    if (!KB_PRECONDITION_HELD(m != nullptr)) return;
    Init_Bolt_Bearing_Module(m);
    Set_Fastener_Plate_Defaults(&m->fastener, &m->plate);
    m->n_s1 = 2;
    m->n_s2 = 2;
    m->e1 = 40.0;
    m->e2 = 30.0;
    m->p1 = 120.0;
    m->p2 = 80.0;
    Take_Bolt_Bearing_Module_Partial_Factors(m);
}

namespace {

// Common part of the two public checks. With fastener false the module's own bolt is left out, for
// callers that pass a different one to the calculation. Changes the module: counts below 1 become
// 1 and label_number may be cleared.
int Check_Bolt_Bearing_Module(BOLT_BEARING_MODULE* m, FILE* oli, int show, bool fastener) {
    int error = 0;
    if (m->n_s1 < 1) m->n_s1 = 1;
    if (m->n_s2 < 1) m->n_s2 = 1;
    if (fastener ? Check_Fastener_Plate_Data(&m->fastener, &m->plate, oli, show)
                 : Check_Plate_Data(&m->plate, oli, show, 0x41, "Anschlussblech: "))
        error = 1;
    // Comes after the counts have been corrected. Two rows with p1 = 0 are an error, while a
    // single row needs no spacing.
    if (m->n_s1 > 1 && m->p1 < 0.01) error = 1;
    if (m->n_s2 > 1 && m->p2 < 0.01) error = 1;
    // The number in the symbol is kept only for one row with several bolts; in every other
    // arrangement it is reset to 0 and the print-out omits it.
    if (!(m->n_s1 == 1 && m->n_s2 > 1)) m->label_number = 0;
    return error;
}

}  // namespace

int Check_Bolt_Bearing_Module_Data(BOLT_BEARING_MODULE* m, FILE* oli, int, int show) {
    return m ? Check_Bolt_Bearing_Module(m, oli, show, true) : 0;
}

int Check_Bolt_Bearing_Module_Settings(BOLT_BEARING_MODULE* m, FILE* oli, int show) {
    return m ? Check_Bolt_Bearing_Module(m, oli, show, false) : 0;
}

// As with the shear module, dst is reset before src is read, so the two must differ, and
// sum_F_b_Rd is not taken over.
void Copy_Bolt_Bearing_Module(const BOLT_BEARING_MODULE* src, BOLT_BEARING_MODULE* dst) {
    if (!dst) return;
    Init_Bolt_Bearing_Module(dst);
    if (!src) return;
    dst->standard = src->standard;
    dst->gamma_M2 = src->gamma_M2;
    Copy_Fastener_Record(&src->fastener, &dst->fastener);
    dst->t_p = src->t_p;
    Copy_Plate_Record(&src->plate, &dst->plate);
    dst->n_s1 = src->n_s1;
    dst->n_s2 = src->n_s2;
    dst->e1 = src->e1;
    dst->e2 = src->e2;
    dst->p1 = src->p1;
    dst->p2 = src->p2;
    dst->single_row = src->single_row;
    dst->shear_planes = src->shear_planes;
    dst->label_number = src->label_number;
    dst->slot_share = src->slot_share;
}

// Each bolt is checked on its own with the distances that apply at its position, and the single
// resistances in N are added up. The results are kept row by row for the print-out, including that
// of a failed bolt.
BOLT_BEARING_MODULE_RESULT Compute_Bolt_Bearing_Module(const BOLT_BEARING_MODULE& m, const FASTENER_RECORD& f,
                                                       int hole) {
    BOLT_BEARING_MODULE_RESULT out;
    out.n_s1 = m.n_s1;
    out.n_s2 = m.n_s2;
    out.label_number = m.label_number;

    // A joint record of the module's plate; the fastener is passed on its own.
    LAP_JOINT_RECORD r;
    PARTIAL_FACTOR_SET set;
    Init_Module_Joint(&r, &set, m.gamma_M2);
    // Both sides of the joint get the same plate, and only the result for plate 1 is read below.
    Copy_Plate_Record(&m.plate, &r.plate_1);
    Copy_Plate_Record(&m.plate, &r.plate_2);
    r.t_p = m.t_p;
    r.packing = m.t_p > 0.001 ? 1 : 0;
    r.p1 = m.p1;
    r.p2 = m.p2;
    r.shear_planes = m.shear_planes;
    r.slot_share = m.slot_share;

    // One bolt row of a single-lap joint: limit k1 alpha_b <= 1.5.
    out.rows = m.n_s1;
    // All four conditions must hold. A single row for which p1 is nevertheless given does not get
    // the limit.
    if (m.single_row && m.shear_planes == 1 && m.p1 < 0.01 && m.n_s1 == 1) {
        r.switches |= LJ_SINGLE_BOLT_ROW;
        out.rows = 1;
    }

    // The first row takes e1, inner rows only p1; the outer bolts of a row take e2,
    // the inner ones only p2.
    for (int row = 1; row <= out.rows; ++row) {
        // With 2 rows of 3 bolts, e1 = 40 and e2 = 30, row 1 has e1 = 40 and the e2 values 30, 0,
        // 30; row 2 has e1 = 0 and the same e2 pattern. A row with a single bolt is an outer bolt
        // and takes e2.
        r.e1_1 = r.e1_2 = row == 1 ? m.e1 : 0.0;
        std::vector<BOLT_BEARING_RESULT>& bolts = out.bolts.emplace_back();
        for (int i = 1; i <= m.n_s2; ++i) {
            r.e2 = (i == 1 || i == m.n_s2) ? m.e2 : 0.0;
            const BOLT_BEARING_RESULT& b = bolts.emplace_back(Compute_Bolt_Bearing_Resistance(r, f, 1, hole));
            // Transfers the result into the joint record first, because the sign test and the sum
            // below read F_b_Rd_1 from there.
            Store_Bolt_Bearing_Resistance(b, &r);
            if (b.code) {
                out.error = true;
                if (r.F_b_Rd_1 < -0.001) out.negative = true;
                // Leaves only the current row; the following rows are still calculated. The failed
                // bolt and the rest of its row add nothing to the sum.
                break;
            }
            out.sum_F_b_Rd += r.F_b_Rd_1;
        }
    }

    // A bolt whose resistance came out negative leaves no sum to speak of.
    if (out.negative || out.sum_F_b_Rd < 0.001 || out.error) out.code = 1;
    return out;
}

// Walks through the stored bolts, so a row that was cut short by an error shows just the bolts
// that were calculated.
void Print_Bolt_Bearing_Module(const BOLT_BEARING_MODULE_RESULT& r, FILE* oli, int level) {
    if (!oli) return;
    for (std::size_t row = 0; row < r.bolts.size(); ++row) {
        if (r.rows > 1 && level >= 2) Write_OLI_Text(oli, "%sSchraubenreihe %d:\n", OLI_Line_Prefix, int(row) + 1);
        const std::vector<BOLT_BEARING_RESULT>& bolts = r.bolts[row];
        for (std::size_t i = 0; i < bolts.size(); ++i) {
            if (r.n_s2 > 1 && level >= 1) {
                Write_OLI_Text(oli, "%sSchraube %d: ", OLI_Line_Prefix, int(i) + 1);
                // At level 1 the bolt's result follows its label on the same line; the full output
                // needs several lines and starts a new one.
                if (level >= 2) Write_OLI_Text(oli, "\n");
            }
            Print_Bolt_Bearing_Resistance(bolts[i], oli, level);
        }
    }

    // Print-out of the bearing resistance.
    const bool several = r.n_s1 * r.n_s2 > 1;
    if (level <= 0) {
        Write_OLI_Text(oli, "%s%sF╬\\b,Rd"_cp, OLI_Line_Prefix, several ? "Σ"_cp.c_str() : "");
        if (r.label_number > 0) Write_OLI_Text(oli, ",%d", r.label_number);
        Write_OLI_Text(oli, "╬r = %.2lf kN\n"_cp, r.sum_F_b_Rd * 0.001);
    } else if (several) {
        Write_OLI_Text(oli, "%sLochleibungstragfähigkeit für %dx%d Schrauben:  ΣF╬\\b,Rd╬r = %.2lf kN\n"_cp,
                       OLI_Line_Prefix, r.n_s1, r.n_s2, r.sum_F_b_Rd * 0.001);
    }

    // A bolt whose resistance came out negative leaves no sum to speak of: say that it is
    // below zero rather than that it is zero.
    if (r.negative) {
        Write_OLI_Text(oli, "%s╬HWiderstand < 0 %s\n"_cp, OLI_Line_Prefix, Get_Verdict_Mark_Alert());
        return;
    }
    Report_Group_Resistance(oli, r.sum_F_b_Rd);
}

// Same sequence as for the shear module: compute, store the sum in N, print, return the code. The
// sum is stored even if the code is 1.
int Calc_Bolt_Bearing_Module(BOLT_BEARING_MODULE* m, FILE* oli, int level) {
    if (!KB_PRECONDITION_HELD(m != nullptr)) return 0;
    Clear_Bolt_Bearing_Module_Results(m);
    const BOLT_BEARING_MODULE_RESULT r = Compute_Bolt_Bearing_Module(*m, m->fastener);
    m->sum_F_b_Rd = r.sum_F_b_Rd;
    Print_Bolt_Bearing_Module(r, oli, level);
    return r.code;
}

// The order must match Read_Bolt_Bearing_Module. label_number and slot_share are not part of the
// record, so they do not survive writing and reading.
int Write_Bolt_Bearing_Module(FILE* file, const BOLT_BEARING_MODULE* m) {
    if (!file || !m) return 1;
    if (Write_Module_Version(file, BOLT_BEARING_MODULE_VERSION)) return 1;
    if (std::fprintf(file, " %d %lf\n", 0, m->gamma_M2) < 0) return 1;
    if (std::fprintf(file, " %lf %lf %lf %lf\n", m->e1, m->e2, m->p1, m->p2) < 0) return 1;
    if (Write_Fastener_Record(file, &m->fastener)) return 1;
    if (Write_Plate_Record(file, &m->plate)) return 1;
    if (std::fprintf(file, " %d", m->standard) < 0 || std::fprintf(file, " %d", m->n_s2) < 0 ||
        std::fprintf(file, " %d %lf\n", m->single_row, m->t_p) < 0 ||
        std::fprintf(file, " %d %d\n", m->shear_planes, m->n_s1) < 0)
        return 1;
    return Module_Write_Result(file);
}

// Fields missing from older records keep what m held before, so m should be initialised first.
// Versions from 6 on return as soon as both counts are read; older ones run on into the conversion
// at the end.
int Read_Bolt_Bearing_Module(FILE* file, BOLT_BEARING_MODULE* m) {
    if (!file || !m) return 1;
    int v = 0;
    if (Read_Module_Version(file, BOLT_BEARING_MODULE_VERSION, &v)) return 1;
    if (v > 0) {
        int reserved = 0;
        if (Scan_Checked(file, "%d%lf", &reserved, &m->gamma_M2) != 2) return 1;
        if (Scan_Checked(file, "%lf%lf%lf%lf", &m->e1, &m->e2, &m->p1, &m->p2) != 4) return 1;
        if (Read_Fastener_Record(file, &m->fastener)) return 1;
        if (Read_Plate_Record(file, &m->plate)) return 1;
        // Version 1 held a second plate record. It is read only to move the file position past it.
        if (v < 2) {
            PLATE_RECORD dropped;
            Init_Plate_Record(&dropped);
            if (Read_Plate_Record(file, &dropped)) return 1;
        }
        if (v >= 3 && Scan_Checked(file, "%d", &m->standard) != 1) return 1;
        if (v >= 4 && Scan_Checked(file, "%d", &m->n_s2) != 1) return 1;
        if (v >= 5) {
            if (Scan_Checked(file, "%d%lf", &m->single_row, &m->t_p) != 2) return 1;
            // Versions 5 and 6 contain the value, but it is replaced by 1; from version 7 on the
            // stored value counts.
            if (v <= 6) m->single_row = 1;
        }
        if (v >= 6) return Scan_Checked(file, "%d%d", &m->shear_planes, &m->n_s1) == 2 ? 0 : 1;
    }
    // Records of version 5 and older knew a single row; a given p1 meant two rows.
    if (m->p1 > 0.01) {
        m->n_s1 = 2;
        PrintMessage(
            "%s",
            "Jetzt besteht die Möglichkeit, die gesamte Schraubenanzahl in Längs- und Querrichtung festzulegen.\n"
            "Bitte überprüfen Sie ggf. die Eingabe der Belastung."_cp.c_str());
    } else {
        m->n_s1 = 1;
    }
    return 0;
}

void Print_Bolt_Bearing_Module_Input(const BOLT_BEARING_MODULE* m, FILE* oli, int level) {
    if (!m || !oli) return;
    Print_Fastener_Plate_Input(&m->fastener, &m->plate, oli, level >= 2 ? 1 : 0);
    Write_OLI_Text(oli, "%s%d-schnittige Verbindung", OLI_Line_Prefix, m->shear_planes);
    if (m->t_p != 0.0) {
        Write_OLI_Text(oli, " mit Futterblech, Blechdicke");
        Write_OLI_Text(oli, " t╬\\p╬r = %.1lf mm"_cp, m->t_p);
    }
    Write_OLI_Text(oli, "\n");
    if (m->e1 > 0.001 || m->p1 > 0.001) {
        Write_OLI_Text(oli, "%sLochleibung in Kraftrichtung", OLI_Line_Prefix);
        Write_OLI_Text(oli, ":\n");
        Indent(0.3);
        if (m->n_s1 > 1) Write_OLI_Text(oli, "%sAnzahl Schraubenreihen n╬\\s1╬r = %d\n"_cp, OLI_Line_Prefix, m->n_s1);
        // The line is built from optional parts; the comma appears only if both distances are
        // given, so either one can stand alone.
        Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
        if (m->e1 > 0.001) Write_OLI_Text(oli, "Randabstand e╬\\1╬r = %.1lf mm"_cp, m->e1);
        if (m->e1 > 0.001 && m->p1 > 0.001) Write_OLI_Text(oli, ",  ");
        if (m->p1 > 0.001) Write_OLI_Text(oli, "Lochabstand p╬\\1╬r = %.1lf mm"_cp, m->p1);
        Write_OLI_Text(oli, "\n");
        // Repeats the condition under which the calculation applies the single-row limit, so a
        // change to one must be made in the other.
        if (m->single_row && m->shear_planes == 1 && m->n_s1 == 1 && m->p1 < 0.01)
            Write_OLI_Text(oli, "%seinschnittige Verbindung mit einer Schraubenreihe\n", OLI_Line_Prefix);
        Indent(-0.3);
    }
    // The block across the force direction appears only if a distance is given, and it restores
    // the indentation before it ends.
    if (m->e2 > 0.001 || m->p2 > 0.001) {
        Write_OLI_Text(oli, "%sLochleibung quer zur Kraftrichtung", OLI_Line_Prefix);
        Write_OLI_Text(oli, ":\n");
        Indent(0.3);
        if (m->n_s2 > 1)
            Write_OLI_Text(oli, "%sAnzahl Schrauben je Schraubenreihe n╬\\s2╬r = %d\n"_cp, OLI_Line_Prefix, m->n_s2);
        Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
        if (m->e2 > 0.001) Write_OLI_Text(oli, "Randabstand e╬\\2╬r = %.1lf mm"_cp, m->e2);
        if (m->e2 > 0.001 && m->p2 > 0.001) Write_OLI_Text(oli, ",  ");
        if (m->p2 > 0.001) Write_OLI_Text(oli, "Lochabstand p╬\\2╬r = %.1lf mm"_cp, m->p2);
        Write_OLI_Text(oli, "\n");
        Indent(-0.3);
    }
    Write_OLI_Text(oli, "%sMaterialsicherheitsbeiwert:  γ╬\\M2╬r = %.2lf"_cp, OLI_Line_Prefix, m->gamma_M2);
    Write_OLI_Text(oli, "%s\n", Standard_Text(m->standard));
}
