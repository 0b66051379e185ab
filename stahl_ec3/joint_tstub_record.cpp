// T-stub record: life cycle, record line and data check.
#include "stahl_ec3/joint_tstub_record.h"
#include "base/checked_scan.h"

#include <cstring>

#include "base/textbytes.h"
#include "platform/system/messages.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"

namespace {

// Prefixes of the messages: message box and print list, distance checks and tension checks.
char dist_box_prefix[100] = "";
// Shared with the functions below: Set_Distance_Prefixes fills the two distance prefixes,
// Set_TStub_Tension_Prefixes the two tension prefixes. A prefix stays in force until it is set
// again, so a check must set its prefixes before its first finding.
char dist_oli_prefix[60] = "";
char tension_box_prefix[60] = "";
char tension_oli_prefix[60] = "";

// The box prefix names the position and ends with a line break; the print prefix is plain text.
// Without a message box or a print-list file the matching prefix becomes empty, which also removes
// what an earlier check left there. snprintf cuts a text that exceeds the buffer, so a longer
// position name must still fit the 100 bytes.
void Set_Distance_Prefixes(int position, int show_message, FILE* oli) {
    if (show_message)
        std::snprintf(dist_box_prefix, sizeof dist_box_prefix, "%s%s:\n", "Äquivalenter T-Stummel - "_cp.c_str(),
                      Get_TStub_Position_Name(position));
    else dist_box_prefix[0] = '\0';
    std::snprintf(dist_oli_prefix, sizeof dist_oli_prefix, "%s", oli ? "Äquivalenter T-Stummel: "_cp.c_str() : "");
}

// One finding: a print-list line (with a file) and a message box (with show).
void Finding(FILE* oli, int show, const char* box_prefix, const char* oli_prefix, const char* box_text,
             const char* oli_text) {
    // Both texts are format strings: the print text needs two %s (line prefix, then oli_prefix),
    // the box text one. A percent sign meant literally would have to be doubled.
    if (oli) Write_OLI_Text(oli, oli_text, OLI_Line_Prefix, oli_prefix);
    if (show) PrintMessage(box_text, box_prefix);
}

// Returns 1 when the value was read, the reverse of the record functions below, which return 0 on
// success.
int Read_Int(FILE* f, int* v) { return Scan_Checked(f, "%d", v) == 1; }
int Read_Double(FILE* f, double* v) { return Scan_Checked(f, "%lf", v) == 1; }

// Number of row forces stored in a record, held between 1 and TSTUB_MAX_ROWS: n_b = 0 gives 1, n_b
// = 25 gives 20. Writer and reader both use it, so they agree on how many values follow, and an
// index into F_t_Ed stays in range.
int Rows_of(const BOLT_ROW_RECORD& r) {
    if (r.n_b < 1) return 1;
    return r.n_b > TSTUB_MAX_ROWS ? TSTUB_MAX_ROWS : r.n_b;
}

// Four-bolt rules of the position (step 5); 1 when one is broken.
int Check_Four_Bolt_Rules(TSTUB_RECORD* t, FILE* oli, int show) {
    // Expects Apply_TStub_Row_Rules to have run: it sets next_to_stiffener for the extended end
    // plate, which therefore passes, and reduces the column flange to two bolts a row, which
    // therefore returns at once. An outer row of the inner end plate loses next_to_stiffener there
    // and so gets both messages here.
    BOLT_ROW_RECORD& r = t->row;
    if (r.n_sr != 4 || r.method_4 == FOUR_BOLT_HANDBOOK) return 0;
    // Changes the record even when no rule is broken: with a method other than the handbook's, a
    // four-bolt row is treated as a single row from here on, so the later check of p does not
    // apply to it.
    r.n_b = 1;
    int broken = 0;
    if (t->position == TSTUB_END_PLATE_INNER && !r.inner_row) {
        Finding(oli, show, dist_box_prefix, dist_oli_prefix,
                "%s4 Schrauben je Schraubenreihe: nur innere Schraubenreihen sind zugelassen!",
                "%s%s4 Schrauben je Schraubenreihe: nur innere Schraubenreihen sind zugelassen!\n");
        broken = 1;
    }
    if (!r.next_to_stiffener) {
        Finding(oli, show, dist_box_prefix, dist_oli_prefix,
                "%s4 Schrauben je Schraubenreihe: die Schraubenreihe muss neben einer Steife liegen!",
                "%s%s4 Schrauben je Schraubenreihe: die Schraubenreihe muss neben einer Steife liegen!\n");
        broken = 1;
    }
    return broken;
}

// Given lengths must be positive (step 6); 1 on an error.
int Check_Given_Lengths(const TSTUB_RECORD* t, FILE* oli, int show) {
    // Only looks at the sums when the lengths are given; computed lengths pass. Both sums must
    // reach 0.001, so zero and the -1 that marks an undetermined sum are refused.
    const BOLT_ROW_RECORD& r = t->row;
    if (!r.leff_given || (r.sum_leff1 >= 0.001 && r.sum_leff2 >= 0.001)) return 0;
    Finding(oli, show, dist_box_prefix, dist_oli_prefix, "%swirksame Längen Σleff,1 ≤ 0  oder  Σleff,2 ≤ 0"_cp,
            "%s%swirksame Längen Σl╬\\eff,1╬r ≤ 0  oder  Σl╬\\eff,2╬r ≤ 0\n"_cp);
    return 1;
}

}  // namespace

// Any value other than the two end-plate positions is named as the column flange.
const char* Get_TStub_Position_Name(int position) {
    switch (position) {
        case TSTUB_END_PLATE_INNER: return "Stirnblech (zw. den Flanschen)";
        case TSTUB_END_PLATE_EXTENDED: return "Stirnblech (Überstand)"_cp;
        default: return "Stützenflansch"_cp;
    }
}

// An unknown method gives an empty text, not null, so the result can go straight into a %s.
const char* Get_Four_Bolt_Method_Source(int method_4) {
    switch (method_4) {
        case FOUR_BOLT_RESEARCH_REPORT: return "dem Schlussbericht des AIF-Projekts 15059";
        case FOUR_BOLT_THESIS: return "der Dissertation zu Stirnblechverbindungen mit vier Schrauben je Reihe";
        case FOUR_BOLT_HANDBOOK: return "dem Handbuch typisierter Anschlüsse mit vier Schrauben je Reihe"_cp;
        default: return "";
    }
}

// Everything is zeroed first, then the fields whose default is not zero are set. check_mode 1
// means that distance faults are shown and count as errors.
void Init_Bolt_Row_Record(BOLT_ROW_RECORD* r) {
    if (!r) return;
    *r = BOLT_ROW_RECORD{};
    r->n_b = 1;
    r->method_4 = FOUR_BOLT_HANDBOOK;
    r->check_mode = 1;
}

// Sets each member by hand, so a new field of TSTUB_RECORD needs a line here, and also in
// Copy_TStub_Record, the writer and the reader if it is to be copied or stored.
void Init_TStub_Record(TSTUB_RECORD* t) {
    if (!t) return;
    Init_Bolt_Row_Record(&t->row);
    Init_Plate_Record(&t->flange);
    Init_Plate_Record(&t->stiffener);
    t->backing_plate = 0;
    t->t_bp = 0.0;
    Init_Fastener_Record(&t->fastener);
    t->position = TSTUB_COLUMN_FLANGE;
    t->method = 0;
    t->t2 = t->t_w = 0.0;
    t->ih2 = t->skip_weld_check = t->l_stub = t->one_bolt_in_extension = 0;
    for (double& f : t->F_t_Ed) f = 0.0;
    t->owner_value = t->loads_given = t->print_verdict = 0;
    t->factors = nullptr;
    t->e_min = t->m_design = 0.0;
    t->ultimate = 0;
    t->weld_simplified = 1;
}

// Resets dst before reading src, so the two must be different records; a null src leaves dst at
// its defaults. The link to a joint (owner_value, loads_given, print_verdict, factors) is not
// taken over, nor are e_min, m_design, ultimate and weld_simplified. A copy that belongs to a
// joint has to be linked with Link_TStub_to_Joint.
void Copy_TStub_Record(const TSTUB_RECORD* src, TSTUB_RECORD* dst) {
    if (!dst) return;
    Init_TStub_Record(dst);
    if (!src) return;
    dst->row = src->row;
    Copy_Plate_Record(&src->flange, &dst->flange);
    Copy_Plate_Record(&src->stiffener, &dst->stiffener);
    dst->t_bp = src->t_bp;
    Copy_Fastener_Record(&src->fastener, &dst->fastener);
    dst->backing_plate = src->backing_plate;
    dst->position = src->position;
    dst->method = src->method;
    dst->t2 = src->t2;
    dst->t_w = src->t_w;
    dst->ih2 = src->ih2;
    dst->skip_weld_check = src->skip_weld_check;
    dst->l_stub = src->l_stub;
    dst->one_bolt_in_extension = src->one_bolt_in_extension;
    for (int i = 0; i < TSTUB_MAX_ROWS; ++i) dst->F_t_Ed[i] = src->F_t_Ed[i];
}

// Returns 0 on success and 1 on failure. The sequence of values is the file format:
// Read_TStub_Record reads them by position, so a new value needs a higher version number and a
// matching version test in the reader. After the first failure ok stays false and nothing more is
// written.
int Write_TStub_Record(FILE* file, const TSTUB_RECORD* t) {
    // A group beyond the 20 row forces cannot be stored whole.
    if (!file || !t || t->row.n_b > TSTUB_MAX_ROWS) return 1;
    const BOLT_ROW_RECORD& r = t->row;
    // The record version comes first and the row version second; the reader needs both before it
    // can tell which values follow.
    bool ok = std::fprintf(file, " %d\n %d\n", TSTUB_RECORD_VERSION, BOLT_ROW_RECORD_VERSION) > 0;
    ok = ok && std::fprintf(file, " %d %d %d\n", r.leff_given, r.inner_row, r.next_to_stiffener) > 0;
    ok = ok && std::fprintf(file, " %lf %lf", r.sum_leff1, r.sum_leff2) > 0;
    ok = ok &&
         std::fprintf(file, " %lf %lf %d %lf %lf %lf %lf %lf\n", r.e, r.e1, r.n_b, r.p, r.m, r.b_p, r.m2, r.m1) > 0;
    ok = ok && std::fprintf(file, " %d", r.single_row) > 0;
    ok = ok && std::fprintf(file, " %d %lf %lf %lf", r.n_sr, r.w4, r.b_st, r.a_st) > 0;
    ok = ok && std::fprintf(file, " %d", r.method_4) > 0;
    ok = ok && std::fprintf(file, " %lf", r.w) > 0;
    ok = ok && std::fprintf(file, " %d\n", r.stiffened) > 0;
    ok = ok && Write_Plate_Record(file, &t->flange) == 0;
    // The backing plate travels as a plate record of its own thickness (older readers expect it).
    PLATE_RECORD backing;
    Init_Plate_Record(&backing);
    backing.t = t->t_bp;
    ok = ok && Write_Plate_Record(file, &backing) == 0;
    ok = ok && Write_Fastener_Record(file, &t->fastener) == 0;
    ok = ok && std::fprintf(file, " %d %d %lf", t->position, t->method, t->F_t_Ed[0]) > 0;
    // The first force is already written with position and method, so the loop starts at 1. With
    // n_b = 3 it adds two values.
    for (int i = 1; ok && i < Rows_of(r); ++i) ok = std::fprintf(file, " %lf", t->F_t_Ed[i]) > 0;
    ok = ok && std::fprintf(file, "\n") > 0;
    ok = ok && std::fprintf(file, " %d", t->backing_plate) > 0;
    ok = ok && std::fprintf(file, " %lf\n", t->t2) > 0;
    ok = ok && Write_Plate_Record(file, &t->stiffener) == 0;
    ok = ok && std::fprintf(file, " %lf %d %d %d %d\n", t->t_w, t->ih2, t->skip_weld_check, t->l_stub,
                            t->one_bolt_in_extension) > 0;
    return ok && !std::ferror(file) ? 0 : 1;
}

// Returns 0 on success and 1 at the first failure, when t may already be partly overwritten.
// Values that an older record lacks mostly keep what t held before, so the caller should
// initialise t with Init_TStub_Record first.
int Read_TStub_Record(FILE* file, TSTUB_RECORD* t) {
    if (!file || !t) return 1;
    BOLT_ROW_RECORD& r = t->row;
    int V = 0, S = 0;
    if (!Read_Int(file, &V) || !Check_Record_Version(V, TSTUB_RECORD_VERSION, RECORD_FILE_INPUT)) return 1;
    if (!Read_Int(file, &S) || !Check_Record_Version(S, BOLT_ROW_RECORD_VERSION, RECORD_FILE_INPUT)) return 1;
    if (Scan_Checked(file, "%d%d%d", &r.leff_given, &r.inner_row, &r.next_to_stiffener) != 3) return 1;
    if (Scan_Checked(file, "%lf%lf", &r.sum_leff1, &r.sum_leff2) != 2) return 1;
    if (Scan_Checked(file, "%lf%lf%d%lf%lf%lf%lf%lf", &r.e, &r.e1, &r.n_b, &r.p, &r.m, &r.b_p, &r.m2, &r.m1) != 8)
        return 1;
    // The per-row forces hold 20 rows; a larger count is a damaged record, not a group.
    if (r.n_b > TSTUB_MAX_ROWS) {
        PrintMessage("Äquivalenter T-Stummel: Anzahl der Schraubenreihen n_b = %d > %d, Datensatz fehlerhaft"_cp, r.n_b,
                     TSTUB_MAX_ROWS);
        return 1;
    }
    // S is the version of the row data, and each step added values at the end. A record with S = 2
    // supplies single_row, n_sr, w4, b_st and a_st, but not method_4, w or stiffened.
    if (S > 0 && !Read_Int(file, &r.single_row)) return 1;
    if (S > 1) {
        if (Scan_Checked(file, "%d%lf", &r.n_sr, &r.w4) != 2) return 1;
        if (Scan_Checked(file, "%lf%lf", &r.b_st, &r.a_st) != 2) return 1;
    }
    if (S > 2 && !Read_Int(file, &r.method_4)) return 1;
    if (S > 3 && !Read_Double(file, &r.w)) return 1;
    if (S > 4 && !Read_Int(file, &r.stiffened)) return 1;
    if (Read_Plate_Record(file, &t->flange)) return 1;
    PLATE_RECORD backing;
    Init_Plate_Record(&backing);
    if (Read_Plate_Record(file, &backing)) return 1;
    // Only the thickness of the backing plate is kept; the rest of its plate record is read to
    // move past it.
    t->t_bp = backing.t;
    if (Read_Fastener_Record(file, &t->fastener)) return 1;
    if (Scan_Checked(file, "%d%d%lf", &t->position, &t->method, &t->F_t_Ed[0]) != 3) return 1;
    for (int i = 1; i < Rows_of(r); ++i)
        if (!Read_Double(file, &t->F_t_Ed[i])) return 1;
    // V is the version of the whole record. Up to version 1 the flange dimension now held in l was
    // stored in b, so it is moved; Normalise_TStub_Record would otherwise clear it.
    if (V <= 1) {
        t->flange.l = t->flange.b;
        t->flange.b = 0.0;
    }
    // Up to version 2 there was no switch for the backing plate, so it follows from the thickness:
    // t_bp = 10 gives 1, t_bp = 0 gives 0.
    if (V <= 2) t->backing_plate = t->t_bp > 0.1;
    else if (!Read_Int(file, &t->backing_plate)) return 1;
    if (V >= 4) {
        if (!Read_Double(file, &t->t2)) return 1;
    } else {
        t->t2 = 0.0;
    }
    if (V >= 5) {
        if (Read_Plate_Record(file, &t->stiffener)) return 1;
        if (Scan_Checked(file, "%lf%d", &t->t_w, &t->ih2) != 2) return 1;
    } else {
        // Before version 5 no stiffener plate was stored; its length is taken from b_st of the row
        // data, and its other values stay at the plate defaults. t_w is not touched.
        Init_Plate_Record(&t->stiffener);
        t->stiffener.l = r.b_st;
        t->ih2 = 0;
    }
    // Records before version 6 had no weld-check switch: the check was left out for them.
    t->skip_weld_check = 1;
    if (V >= 6 && !Read_Int(file, &t->skip_weld_check)) return 1;
    if (V >= 7 && !Read_Int(file, &t->l_stub)) return 1;
    if (V >= 8 && !Read_Int(file, &t->one_bolt_in_extension)) return 1;
    return 0;
}

// Sets the prefixes used by Check_TStub_Dimensions. Without with_prefix both become empty,
// whatever the other two arguments are.
void Set_TStub_Tension_Prefixes(int with_prefix, int show_message, FILE* oli) {
    std::snprintf(tension_box_prefix, sizeof tension_box_prefix, "%s",
                  with_prefix && show_message ? "Äquivalenter T-Stummel (Zug)\n"_cp.c_str() : "");
    std::snprintf(tension_oli_prefix, sizeof tension_oli_prefix, "%s",
                  with_prefix && oli ? "Äquivalenter T-Stummel (Zug): "_cp.c_str() : "");
}

// Brings the record into the form the checks expect and overwrites input in doing so. It has to
// run before Apply_TStub_Row_Rules, because it can change the position on which those rules
// depend.
void Normalise_TStub_Record(TSTUB_RECORD* t) {
    BOLT_ROW_RECORD& r = t->row;
    t->flange.b = 0.0;
    t->stiffener.b = 0.0;
    if (r.n_sr == 4) {
        // A stiffener length above 0.1 takes precedence over b_st; a smaller one counts as not
        // entered and b_st stays.
        if (t->stiffener.l > 0.1) r.b_st = t->stiffener.l;
        // The handbook and research report methods each fix the design method; for the thesis
        // method the value in the record stays.
        if (r.method_4 == FOUR_BOLT_HANDBOOK) t->method = 0;
        else if (r.method_4 == FOUR_BOLT_RESEARCH_REPORT) t->method = 1;
    }
    t->fastener.kind = FASTENER_BOLT;
    t->fastener.hole = HOLE_NORMAL;
    t->fastener.countersunk = 0;
    if (r.n_sr == 4) {
        if (!r.leff_given) {
            if (t->position == TSTUB_COLUMN_FLANGE) Copy_Material_Record(&t->flange.material, &t->stiffener.material);
        } else {
            // Given lengths make the position irrelevant for the formulas, so one is fixed.
            // Four-bolt rows get the inner end plate because the row rules would cut them to two
            // bolts at the column flange; two-bolt rows get the column flange.
            t->position = TSTUB_END_PLATE_INNER;
        }
    } else if (r.leff_given) {
        t->position = TSTUB_COLUMN_FLANGE;
    }
}

// Makes the row data consistent with the position, overwriting contradicting input. Any bolt count
// other than 2 or 4 becomes 2, so n_sr = 3 is treated as a two-bolt row.
void Apply_TStub_Row_Rules(BOLT_ROW_RECORD* r, int position) {
    if (r->n_sr != 2 && r->n_sr != 4) r->n_sr = 2;
    // The extended end plate has one row, which is an outer row and lies next to the flange.
    if (position == TSTUB_END_PLATE_EXTENDED) {
        r->n_b = 1;
        r->single_row = 1;
        r->inner_row = 0;
        r->next_to_stiffener = 1;
    } else if (position == TSTUB_END_PLATE_INNER && !r->inner_row) {
        r->next_to_stiffener = 0;
    } else if (position == TSTUB_COLUMN_FLANGE) {
        r->n_sr = 2;
    }
}

// Returns the number of broken distance rules. With report 0 it only counts; otherwise the
// messages use the distance prefixes, which must have been set for this position. It changes
// nothing in the record.
int Count_TStub_Distance_Faults(const TSTUB_RECORD* t, int position, double d_p, FILE* oli, int show, int report) {
    const BOLT_ROW_RECORD& r = t->row;
    if (!report) {
        oli = nullptr;
        show = 0;
    }
    // The 0.001 mm tolerance lets a distance equal to the limit pass despite rounding. For d_p =
    // 30 the limit is 14.999: a distance of 15.0 passes and 14.9 is a fault, while the messages
    // quote the exact 15.0.
    const double limit = d_p / 2.0 - 0.001, half = d_p / 2.0;
    const char* bp = dist_box_prefix;
    const char* op = dist_oli_prefix;
    const char* pre = OLI_Line_Prefix;
    int faults = 0;
    if (position == TSTUB_COLUMN_FLANGE || position == TSTUB_END_PLATE_INNER) {
        // e and m together count as one fault and share one message box, but each has its own line
        // in the print list.
        if (r.e < limit || r.m < limit) {
            ++faults;
            if (show)
                PrintMessage(
                    "%sAbstand der Schraubenachse zum freien Rand oder Steganschnitt überprüfen:\n"
                    "Abstand e < dp/2  oder  Abstand m < dp/2,  dp/2 = %.1lf mm"_cp,
                    bp, half);
            if (oli && r.e < limit)
                Write_OLI_Text(
                    oli, "%s%sAbstand der Schraubenachse zum freien Rand e = %.1lf mm < d╬\\p╬r/2 = %.1lf mm\n"_cp, pre,
                    op, r.e, half);
            if (oli && r.m < limit)
                Write_OLI_Text(
                    oli, "%s%sAbstand der Schraubenachse zum Steganschnitt m = %.1lf mm < d╬\\p╬r/2 = %.1lf mm\n"_cp,
                    pre, op, r.m, half);
        }
        // With given lengths the checks of e1, m2 and p are left out at these positions.
        if (!r.leff_given) {
            // An e1 of 0.001 or less means that no end distance was entered and is not a fault.
            if (r.e1 > 0.001 && r.e1 < limit) {
                ++faults;
                if (show) PrintMessage("%sAbstand der Schraubenachse zum freien Rand e1 < dp/2 = %.1lf mm", bp, half);
                if (oli)
                    Write_OLI_Text(
                        oli,
                        "%s%sAbstand der Schraubenachse zum freien Rand e╬\\1╬r = %.1lf mm < d╬\\p╬r/2 = %.1lf mm\n"_cp,
                        pre, op, r.e1, half);
            }
            if (r.next_to_stiffener && r.m2 < limit) {
                ++faults;
                if (show) PrintMessage("%sAbstand der Schraubenachse zur Steife m2 < dp/2 = %.1lf mm", bp, half);
                if (oli)
                    Write_OLI_Text(
                        oli, "%s%sAbstand der Schraubenachse zur Steife m╬\\2╬r = %.1lf mm < d╬\\p╬r/2 = %.1lf mm\n"_cp,
                        pre, op, r.m2, half);
            }
            // Between two rows the full washer diameter is needed, half from each bolt: with d_p =
            // 30 a pitch p of 29 is a fault. A single row has no pitch to check.
            if (r.n_b > 1 && r.p < d_p - 0.001) {
                ++faults;
                if (show) PrintMessage("%sAbstand der Schraubenachsen untereinander p < dp = %.1lf mm", bp, d_p);
                if (oli)
                    Write_OLI_Text(
                        oli, "%s%sAbstand der Schraubenachsen untereinander p = %.1lf mm < d╬\\p╬r = %.1lf mm\n"_cp,
                        pre, op, r.p, d_p);
            }
        }
    } else if (position == TSTUB_END_PLATE_EXTENDED) {
        // At the extended end plate e1 and m1 take the place of e and m and are checked for given
        // lengths too; those only change the wording of the message box. The distance e is covered
        // by the width check in Check_TStub_Dimensions.
        if (r.e1 < limit || r.m1 < limit) {
            ++faults;
            if (show) {
                if (r.leff_given)
                    PrintMessage(
                        "%sAbstand der Schraubenachse zum freien Rand oder Flanschanschnitt überprüfen:\n"
                        "Abstand e1 < dp/2  oder  Abstand m1 < dp/2,  dp/2 = %.1lf mm"_cp,
                        bp, half);
                else
                    PrintMessage(
                        "%sAbstand der Schraubenachse zum freien Rand oder Flansch überprüfen:\n"
                        "Abstand e1 < dp/2  oder  Abstand m1 < dp/2,  dp/2 = %.1lf mm"_cp,
                        bp, half);
            }
            if (oli && r.e1 < limit)
                Write_OLI_Text(
                    oli,
                    "%s%sAbstand der Schraubenachse zum freien Rand e╬\\1╬r = %.1lf mm < d╬\\p╬r/2 = %.1lf mm\n"_cp,
                    pre, op, r.e1, half);
            if (oli && r.m1 < limit)
                Write_OLI_Text(
                    oli,
                    "%s%sAbstand der Schraubenachse zum Flanschanschnitt m╬\\1╬r = %.1lf mm < d╬\\p╬r/2 = %.1lf mm\n"_cp,
                    pre, op, r.m1, half);
        }
    }
    if (r.n_sr == 4 && !r.leff_given && r.w4 < limit) {
        ++faults;
        if (show)
            PrintMessage("%sAbstand der Schraubenachsen nebeneinander w = %.1lf mm < dp/2 = %.1lf mm", bp, r.w4, half);
        if (oli)
            Write_OLI_Text(oli,
                           "%s%sAbstand der Schraubenachsen nebeneinander w = %.1lf mm < d╬\\p╬r/2 = %.1lf mm\n"_cp,
                           pre, op, r.w4, half);
    }
    return faults;
}

// Collects errors instead of stopping at the first, so one run reports them together. The tension
// prefixes must be set beforehand.
int Check_TStub_Dimensions(TSTUB_RECORD* t, FILE* oli, int show) {
    const BOLT_ROW_RECORD& r = t->row;
    const char* bp = tension_box_prefix;
    const char* op = tension_oli_prefix;
    int error = 0;
    // The flange length l is needed only for the extended end plate, where it is the width that
    // has to hold the bolts; the thickness is needed at every position.
    bool bad = t->flange.t < 0.001 || (t->position == TSTUB_END_PLATE_EXTENDED && t->flange.l < 0.001);
    // At the extended end plate the thesis method also needs the stiffener length and a_st.
    if (r.n_sr == 4 && r.method_4 == FOUR_BOLT_THESIS && t->position == TSTUB_END_PLATE_EXTENDED &&
        (t->stiffener.l < 0.1 || r.a_st < 0.1))
        bad = true;
    if (bad) {
        Finding(oli, show, bp, op, "%sFehler in den Abmessungen des T-Stummelflanschs",
                "%s%sFehler in den Abmessungen des T-Stummelflanschs\n");
        error = 1;
    }
    if (t->position == TSTUB_END_PLATE_EXTENDED) {
        const double d_p = t->fastener.d_p;
        if (r.n_sr == 4) {
            // The two inner bolts lie e + w4 from either edge, and their washers must fit between
            // them. With e = 30, w4 = 50 and d_p = 30 the flange needs 2·80 + 30 = 190 mm.
            const double need = 2.0 * (r.e + r.w4) + d_p;
            if (need > t->flange.l + 0.001) {
                if (show)
                    PrintMessage("%sAbstand 2*(e+w)+dp = %.1lf mm ≥ Flanschlänge lf = %.1lf mm"_cp, bp, need,
                                 t->flange.l);
                if (oli)
                    Write_OLI_Text(oli,
                                   "%s%sAbstand 2%s(e+w)+d╬\\p╬r = %.1lf mm ≥ Flanschlänge l╬\\f╬r = %.1lf mm\n"_cp,
                                   OLI_Line_Prefix, op, OLI_Multiply_Dot, need, t->flange.l);
                error = 1;
            }
        } else {
            // The same condition for two bolts at distance e from the edges: e = 40 and d_p = 30
            // need 110 mm, so a flange length of 100 is an error.
            const double need = 2.0 * r.e + d_p;
            if (need > t->flange.l + 0.001) {
                if (show)
                    PrintMessage("%sAbstand 2*e+dp = %.1lf mm ≥ Flanschlänge lf = %.1lf mm"_cp, bp, need, t->flange.l);
                if (oli)
                    Write_OLI_Text(oli, "%s%sAbstand 2%se+d╬\\p╬r = %.1lf mm ≥ Flanschlänge l╬\\f╬r = %.1lf mm\n"_cp,
                                   OLI_Line_Prefix, op, OLI_Multiply_Dot, need, t->flange.l);
                error = 1;
            }
        }
    }
    if (Check_Plate_Data(&t->flange, oli, show, PLATE_THICKNESS | PLATE_MATERIAL, op)) error = 1;
    // A stiffener thickness up to 0.1 counts as no stiffener, so its plate data are not checked.
    if (r.n_sr == 4 && t->stiffener.t > 0.1 &&
        Check_Plate_Data(&t->stiffener, oli, show, PLATE_THICKNESS | PLATE_MATERIAL, op))
        error = 1;
    if (Check_Fastener_Data(&t->fastener, oli, show)) error = 1;
    return error;
}

// Returns 1 when the data cannot be used for the design, 0 otherwise and for a null record. The
// record is changed on the way: it is normalised, the row rules are applied and the bolt may be
// completed. The steps continue after an error so that further findings are reported as well.
int Check_TStub_Data(TSTUB_RECORD* t, FILE* oli, int show_message, int with_prefix) {
    if (!t) return 0;
    Normalise_TStub_Record(t);
    Set_TStub_Tension_Prefixes(with_prefix, show_message, oli);
    // Has to follow the normalisation, since the prefix names the position and that may just have
    // changed.
    Set_Distance_Prefixes(t->position, show_message, oli);
    Apply_TStub_Row_Rules(&t->row, t->position);
    int error = 0;
    if (t->row.n_b > TSTUB_MAX_ROWS) {
        // The design forces are held for 20 rows; a larger group is refused, not cut short.
        if (oli)
            Write_OLI_Text(oli, "%s%sAnzahl der Schraubenreihen n╬\\b╬r = %d > %d\n"_cp, OLI_Line_Prefix,
                           dist_oli_prefix, t->row.n_b, TSTUB_MAX_ROWS);
        if (show_message)
            PrintMessage("%sAnzahl der Schraubenreihen n_b = %d > %d", dist_box_prefix, t->row.n_b, TSTUB_MAX_ROWS);
        error = 1;
    }
    const int rules_broken = Check_Four_Bolt_Rules(t, oli, show_message);
    if (rules_broken) error = 1;
    if (Check_Given_Lengths(t, oli, show_message)) error = 1;
    // Distances are not checked for a row arrangement that is already refused, nor with check_mode
    // 0.
    if (!rules_broken && t->row.check_mode != 0) {
        // The distances are measured against the washer; complete the bolt first when it was
        // never checked, so that an unchecked bolt does not pass every distance rule.
        if (t->fastener.d_p < 0.001) Check_Fastener_Data(&t->fastener, nullptr, 0);
        // With check_mode 1 a distance fault is an error and is shown. Any other non-zero mode
        // still writes the lines into the print list, but shows no box and leaves the result
        // unchanged.
        const int report_errors = t->row.check_mode == 1;
        const int faults =
            Count_TStub_Distance_Faults(t, t->position, t->fastener.d_p, oli, report_errors ? show_message : 0, 1);
        if (faults && report_errors) error = 1;
    }
    if (Check_TStub_Dimensions(t, oli, show_message)) error = 1;
    // The closing line is written only without a prefix; with one, the findings stand in the print
    // list by themselves.
    if (error && oli && !with_prefix)
        Write_OLI_Text(oli, "%s╬HFehler in den Eingabedaten. Die Tragfähigkeit kann nicht ermittelt werden %s\n"_cp,
                       OLI_Line_Prefix, Get_Verdict_Mark_Alert());
    return error;
}

// The shorter check for a caller that supplies position and washer diameter itself: no
// normalisation, and no check of plates or bolt. Unlike Check_TStub_Data, it also skips the
// distances when the given lengths are faulty.
int Check_TStub_Geometry(TSTUB_RECORD* t, int position, double d_p, FILE* oli, int show_message) {
    if (!t) return 0;
    Set_Distance_Prefixes(position, show_message, oli);
    Apply_TStub_Row_Rules(&t->row, position);
    // Check_Four_Bolt_Rules reads the position from the record, so the caller's position is set
    // for the duration of the checks and put back at the end. A return added in between would have
    // to restore it too. The changes made by the row rules remain.
    const int saved = t->position;
    t->position = position;
    int error = Check_Four_Bolt_Rules(t, oli, show_message);
    if (Check_Given_Lengths(t, oli, show_message)) error = 1;
    if (!error && t->row.check_mode != 0) {
        const int report_errors = t->row.check_mode == 1;
        const int faults = Count_TStub_Distance_Faults(t, position, d_p, oli, report_errors ? show_message : 0, 1);
        if (faults && report_errors) error = 1;
    }
    t->position = saved;
    return error;
}

// Has to be called again when the joint's owner_value or loads_given change, because those are
// copied.
void Link_TStub_to_Joint(TSTUB_JOINT* joint) {
    if (!joint) return;
    TSTUB_RECORD& t = joint->tstub;
    t.owner_value = joint->owner_value;
    t.loads_given = joint->loads_given;
    t.print_verdict = 1;
    // Points into the joint itself, so changed factors take effect without linking again. The
    // pointer is valid only as long as this joint exists at the same address.
    t.factors = &joint->factors;
    t.ultimate = 0;
    t.weld_simplified = 1;
}

// The l_stub switch alone is not enough: it counts only with given lengths or at the extended end
// plate. With computed lengths at the column flange the result is 0 even if the switch is set; a
// null record gives 0 as well.
int Is_TStub_LStub(const TSTUB_RECORD* t) {
    return t && t->l_stub && (t->row.leff_given || t->position == TSTUB_END_PLATE_EXTENDED) ? 1 : 0;
}
