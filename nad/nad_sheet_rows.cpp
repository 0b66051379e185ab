// The rows of the steel and aluminium parameter sheets, and the layout data of the selection
// sheet's list.
#include "nad/nad_sheet_rows.h"

#include "base/textbytes.h"
#include "nad/nad_print.h"
#include "nad/nad_profiles.h"

namespace {

// Open states of the EC3 parts: EN 1993-1-1, -1-2, -1-8, -1-5, -1-9, EN 1993-6.
int g_part_open[6] = {1, 0, 1, 0, 0, 0};

constexpr const char* kGamma = "γ"_cp;

// A row without an input field, used for headings. Members not set here keep the defaults of
// NAD_SHEET_ROW.
NAD_SHEET_ROW Text_Row(const char* chapter, const char* explanation0, const char* explanation1 = "") {
    NAD_SHEET_ROW r;
    r.chapter = chapter;
    r.explanation[0] = explanation0;
    r.explanation[1] = explanation1;
    return r;
}

// The row carries the address of the value, not a copy, so the parameter block must outlive the
// rows. The chapter stays unset; callers that need one fill it in afterwards.
NAD_SHEET_ROW Number_Row(const char* symbol, const char* subscript, double* value, const char* format, int editable,
                         const char* explanation) {
    NAD_SHEET_ROW r;
    r.symbol = symbol;
    r.subscript = subscript;
    r.kind = NAD_FIELD_NUMBER;
    r.number = value;
    r.format = format;
    r.editable = editable;
    r.explanation[0] = explanation;
    return r;
}

// Reads flags that Get_EC3_Sheet_Parts brings up to date through Set_EC3_Rule_Flags before it
// calls the row builders. A builder called on another path would see whatever flags were set last.
bool Flag(EC3_RULE_FLAG f) { return Get_EC3_Rule_Flag(f) != 0; }

// Rows are appended in display order, in two groups that hang on separate flags: partial factors
// and lateral torsional buckling. With both flags off only the heading 6.1 remains. Whether the
// rows for f and k_c can be edited is worked out from the block's present values, so the rows have
// to be built again after one of these switches changes.
std::vector<NAD_SHEET_ROW> Ec3_1_Rows(NAD_EC3_1_BLOCK* s, int editable) {
    std::vector<NAD_SHEET_ROW> rows;
    rows.push_back(Text_Row("6.1", "Allgemeines"));
    if (Flag(EC3_RULE_PARTIAL_FACTORS)) {
        NAD_SHEET_ROW head = Text_Row("(1)", "Teilsicherheitsbeiwerte für"_cp, "Baustahl");
        // The connection note works in two places: without it this heading names the permanent and
        // transient situation, with it the M2 row below gets two more explanation lines.
        if (!Flag(EC3_RULE_CONNECTION_NOTE)) {
            head.parameter[0] = "ständige und vorüber-"_cp;
            head.parameter[1] = "gehende Situation";
        }
        rows.push_back(head);
        rows.push_back(Number_Row(kGamma, "M0", &s->gamma_M0, "%5.2f", editable, "Querschnittsversagen"));
        rows.push_back(Number_Row(kGamma, "M1", &s->gamma_M1, "%5.2f", editable, "Stabilitätsversagen"_cp));
        // The same flag is asked again in the accidental group, so M2 appears in both groups or in
        // neither.
        if (Flag(EC3_RULE_GAMMA_M2)) {
            NAD_SHEET_ROW m2 = Number_Row(kGamma, "M2", &s->gamma_M2, "%5.2f", editable, "Bruchversagen infolge Zug");
            if (Flag(EC3_RULE_CONNECTION_NOTE)) {
                m2.explanation[1] = "Beanspruchbarkeit von Schraube,";
                m2.explanation[2] = "Schweißnaht, Blech auf Lochleibung"_cp;
            }
            rows.push_back(m2);
        }
        // Nested in the partial factors, so this flag has no effect without them. The symbols M0
        // to M2 repeat, but these rows point at the separate _acc fields.
        if (Flag(EC3_RULE_ACCIDENTAL)) {
            NAD_SHEET_ROW acc;
            acc.parameter[0] = "außergewöhnliche"_cp;
            acc.parameter[1] = "Situation";
            rows.push_back(acc);
            rows.push_back(Number_Row(kGamma, "M0", &s->gamma_M0_acc, "%5.2f", editable, "Querschnittsversagen"));
            rows.push_back(Number_Row(kGamma, "M1", &s->gamma_M1_acc, "%5.2f", editable, "Stabilitätsversagen"_cp));
            if (Flag(EC3_RULE_GAMMA_M2))
                rows.push_back(
                    Number_Row(kGamma, "M2", &s->gamma_M2_acc, "%5.2f", editable, "Bruchversagen infolge Zug"));
        }
    }
    if (Flag(EC3_RULE_LATERAL_TORSIONAL)) {
        rows.push_back(Text_Row("6.3.2.2", "Biegedrillknicken"));
        NAD_SHEET_ROW general;
        general.chapter = "(2)";
        general.kind = NAD_FIELD_CHECK;
        general.switch_value = &s->f_general_case;
        general.labels[0] = "Faktor f zur Modifizierung";
        // Second line of the label that begins in labels[0]. The blanks after χ keep room for the
        // subscript, which is a member of its own.
        general.parameter[1] = "von χ      ansetzen"_cp;
        general.subscript = "LT";
        general.editable = editable;
        general.explanation[0] = "Allgemeiner Fall";
        rows.push_back(general);
        rows.push_back(
            Text_Row("6.3.2.3", "Biegedrillknicken gewalzter oder", "gleichartig geschweißter Querschnitte"_cp));
        NAD_SHEET_ROW lambda =
            Number_Row("λ"_cp, "LT,0", &s->lambda_LT_0, "%5.2f", editable, "Schlankheitsgrad Gl. (6.57)");
        lambda.chapter = "(1)";
        rows.push_back(lambda);
        rows.push_back(Number_Row("β"_cp, "", &s->beta, "%5.2f", editable, "Korrekturfaktor Gl. (6.57)"));
        NAD_SHEET_ROW given;
        given.chapter = "(2)";
        given.kind = NAD_FIELD_CHECK;
        given.switch_value = &s->f_given;
        given.labels[0] = "Faktor f vorgeben";
        given.editable = editable;
        given.explanation[0] = "Abminderungsfaktor χ"_cp;
        given.subscript = "LT";
        rows.push_back(given);
        // Stays visible but locked until f_given is set, so the sheet keeps the same rows in both
        // states.
        rows.push_back(Number_Row("f", "", &s->f, "%5.3f", editable && s->f_given, ""));
        NAD_SHEET_ROW kc;
        kc.chapter = "(2)";
        kc.kind = NAD_FIELD_RADIO;
        kc.switch_value = &s->kc_from_table;
        kc.labels[0] = "aus Tabelle 6.6";
        kc.labels[1] = "k   vorgeben";
        // Values pair with labels by index: "aus Tabelle 6.6" stores 1 in kc_from_table, "k
        // vorgeben" stores 0. Reordering one array requires reordering the other.
        kc.radio_values[0] = 1;
        kc.radio_values[1] = 0;
        kc.subscript = "c";
        kc.editable = editable && !s->f_given;
        kc.explanation[0] = "Abminderungsfaktor χ"_cp;
        kc.explanation[1] = "Korrekturbeiwert k";
        rows.push_back(kc);
        // Last link of the chain. With editable 1, f_given 0 and kc_from_table 0, the radio row
        // and k_c are open and f is locked. Setting f_given to 1 opens f and locks the other two;
        // setting kc_from_table to 1 instead locks only k_c and f.
        rows.push_back(Number_Row("k", "c", &s->k_c, "%5.3f", editable && !s->f_given && !s->kc_from_table, ""));
    }
    return rows;
}

// The fire factor is stored in the block of the basic standard, so this part takes the same block
// as Ec3_1_Rows.
std::vector<NAD_SHEET_ROW> Ec3_Fire_Rows(NAD_EC3_1_BLOCK* s, int editable) {
    NAD_SHEET_ROW fi = Number_Row(kGamma, "M,fi", &s->gamma_M_fi, "%5.2f", editable, "Materialsicherheit (Brandfall)");
    fi.chapter = "(1)";
    return {Text_Row("2.3", "Mechanisches Verhalten"), fi};
}

std::vector<NAD_SHEET_ROW> Ec3_8_Rows(NAD_EC3_8_BLOCK* s, int editable) {
    std::vector<NAD_SHEET_ROW> rows = {Text_Row("2.2", "Allgemeine Anforderungen"),
                                       Text_Row("(2)", "Teilsicherheitsbeiwerte für"_cp, "Anschlüsse"_cp)};
    // The table holds addresses inside the block passed in, so it is built on each call and cannot
    // be static. Its order is the order on the sheet, with M5 after M7; a further factor needs
    // only another entry.
    const struct {
        const char* subscript;
        double* value;
        const char* explanation;
    } factors[] = {
        {"M3", &s->gamma_M3, "Gleitfestigkeit (Kat.C, GZT)"},
        {"M3,ser", &s->gamma_M3_ser, "Gleitfestigkeit (Kat.B, GZG)"},
        {"M4", &s->gamma_M4, "Injektionsschrauben"},
        {"M6,ser", &s->gamma_M6_ser, "Bolzen (GZG)"},
        {"M7", &s->gamma_M7, "Vorspannung hochfester Schrauben"},
        {"M5", &s->gamma_M5, "Hohlprofile in Fachwerken"},
    };
    for (const auto& f : factors) {
        NAD_SHEET_ROW r = Number_Row(kGamma, f.subscript, f.value, "%5.2f", editable, f.explanation);
        // Only these rows set a height; those of the other builders keep the default of
        // NAD_SHEET_ROW.
        r.height = 18;
        rows.push_back(r);
    }
    return rows;
}

std::vector<NAD_SHEET_ROW> Ec3_1_5_Rows(NAD_EC3_8_BLOCK* s, int editable) {
    NAD_SHEET_ROW note;
    note.chapter = "(1)";
    note.parameter[0] = "Anmerk.";
    note.kind = NAD_FIELD_RADIO;
    note.switch_value = &s->shear_lag_note;
    note.labels[0] = "2";
    note.labels[1] = "3";
    // shear_lag_note holds the number of the note itself, 2 or 3, and not the index of the button.
    note.radio_values[0] = 2;
    note.radio_values[1] = 3;
    note.editable = editable;
    note.explanation[0] = "Anmerkungen";
    NAD_SHEET_ROW eta = Number_Row("η"_cp, "", &s->eta, "%5.2f", editable, "Beiwert");
    eta.chapter = "(2)";
    return {Text_Row("3.3", "Schubverzerrungen"), note, Text_Row("5.1", "Schubbeulen"), eta};
}

// Two rows edit four factors: number is the value for low consequences and number2 the one for
// high consequences. The blanks in the heading place "niedrig" and "hoch" as two columns, so they
// are part of the layout.
std::vector<NAD_SHEET_ROW> Ec3_1_9_Rows(NAD_EC3_8_BLOCK* s, int editable) {
    NAD_SHEET_ROW head = Text_Row("(7)", "Teilsicherheitsbeiwerte für"_cp, "die Ermüdungsfestigkeit"_cp);
    head.parameter[0] = "     Schadensfolgen       ";
    head.parameter[1] = "  niedrig             hoch";
    NAD_SHEET_ROW tolerant = Number_Row(kGamma, "Mf", &s->gamma_Mf_low_tolerant, "%5.2f", editable, "Schadenstoleranz");
    tolerant.number2 = &s->gamma_Mf_high_tolerant;
    NAD_SHEET_ROW safe =
        Number_Row(kGamma, "Mf", &s->gamma_Mf_low_safe_life, "%5.2f", editable, "Versagen ohne Vorankündigung"_cp);
    safe.number2 = &s->gamma_Mf_high_safe_life;
    return {Text_Row("3", "Bemessungskonzepte"), head, tolerant, safe};
}

std::vector<NAD_SHEET_ROW> Ec3_6_Rows(NAD_EC3_8_BLOCK* s, int editable) {
    NAD_SHEET_ROW ser = Number_Row(kGamma, "M,ser", &s->gamma_M_ser, "%5.2f", editable, "Materialsicherheit (GZG)");
    ser.chapter = "(1)";
    return {Text_Row("7.5", "Elastisches Verhalten"), ser};
}

}  // namespace

// Writing through the pointer changes which rows the next Get_EC3_Sheet_Parts delivers; parts
// already built stay as they are.
int* Get_EC3_Sheet_Part_State(int part) { return (part >= 0 && part < 6) ? &g_part_open[part] : nullptr; }

// Parts whose rule flags are off are left out, so a position in the result is not the part index.
// If only the fire flag is off, EN 1993-1-8 stands at position 1 but keeps open state 2. Callers
// should go by the state pointer in the part. A null block gives an empty list.
std::vector<NAD_SHEET_PART> Get_EC3_Sheet_Parts(NAD_EC3_BLOCK* block, int editable) {
    Set_EC3_Rule_Flags();
    std::vector<NAD_SHEET_PART> parts;
    if (!block) return parts;
    auto add = [&](int index, const char* title, std::vector<NAD_SHEET_ROW> rows) {
        NAD_SHEET_PART part{title, &g_part_open[index], {}};
        // A closed part stays in the list with its title and state but without rows, so it can
        // still be opened. Its rows were already built as the argument and are dropped here.
        if (g_part_open[index]) part.rows = std::move(rows);
        parts.push_back(std::move(part));
    };
    add(0, "EN 1993-1-1 (Eurocode 3, Grundnorm)", Ec3_1_Rows(&block->ec3_1, editable));
    if (Flag(EC3_RULE_FIRE)) add(1, "EN 1993-1-2 (Eurocode 3, Brandfall)", Ec3_Fire_Rows(&block->ec3_1, editable));
    // The connections part needs three flags at once, whereas the other optional parts hang on one
    // each.
    if (Flag(EC3_RULE_PARTIAL_FACTORS) && Flag(EC3_RULE_CONNECTION_NOTE) && Flag(EC3_RULE_EC3_1_8))
        add(2, "EN 1993-1-8 (Eurocode 3, Anschlüsse)"_cp, Ec3_8_Rows(&block->ec3_8, editable));
    if (Flag(EC3_RULE_EC3_1_5))
        add(3, "EN 1993-1-5 (Eurocode 3, Plattenbeulen)", Ec3_1_5_Rows(&block->ec3_8, editable));
    if (Flag(EC3_RULE_EC3_1_9)) add(4, "EN 1993-1-9 (Eurocode 3, Ermüdung)"_cp, Ec3_1_9_Rows(&block->ec3_8, editable));
    if (Flag(EC3_RULE_EC3_6)) add(5, "EN 1993-6 (Eurocode 3, Kranbahnen)", Ec3_6_Rows(&block->ec3_8, editable));
    return parts;
}

std::vector<NAD_SHEET_ROW> Get_EC9_Sheet_Rows(NAD_EC9_BLOCK* b, int editable) {
    std::vector<NAD_SHEET_ROW> rows;
    if (!b) return rows;
    // Has to come before the filter is asked, since without a selected profile each rule counts as
    // shown.
    Read_Application_Profiles();
    int shown[3];
    // A profile with only a mask has no rule words, so everything is shown. Otherwise positions 0
    // to 2 of the word for slot 9 decide: "101" drops the M2 row and keeps the connections, while
    // "011" leaves just the headings 6.1.3 and 6.2 and the constant C.
    for (int k = 0; k < 3; ++k) shown[k] = Use_NAD_Rule_Filter() ? Is_NAD_Rule_Shown(9, k) : 1;
    rows.push_back(Text_Row("6.1.3", "Teilsicherheitsbeiwerte"));
    if (shown[0]) {
        rows.push_back(Text_Row("(1)", "Teilsicherheitsbeiwerte für"_cp, "Querschnitte / Bauteile"));
        rows.push_back(Number_Row(kGamma, "M0", &b->gamma_M_section, "%5.2f", editable, "Querschnittsversagen"));
        rows.push_back(Number_Row(kGamma, "M1", &b->gamma_M_instability, "%5.2f", editable, "Stabilitätsversagen"_cp));
        if (shown[1])
            rows.push_back(
                Number_Row(kGamma, "M2", &b->gamma_M_tension, "%5.2f", editable, "Bruchversagen infolge Zug"));
    }
    rows.push_back(Text_Row("6.2", "Beanspruchbarkeit der Querschnitte"));
    NAD_SHEET_ROW c = Number_Row("C", "", &b->constant_C, "%5.2f", editable, "Konstante C, Gleichnung 6.15");
    c.chapter = "(5)";
    rows.push_back(c);
    // Position 2 alone is not enough; the connection factors also need position 0, which governs
    // the section factors above.
    if (shown[0] && shown[2]) {
        rows.push_back(Text_Row("8", "Bemessung von Anschlüssen"_cp));
        rows.push_back(Text_Row("8.1.1", "Einführung"_cp));
        rows.push_back(Text_Row("(2)", "Teilsicherheitsbeiwerte für"_cp, "Anschlüsse"_cp));
        rows.push_back(Number_Row(kGamma, "Mp", &b->gamma_Mp, "%5.2f", editable, "Bolzenverbindungen"));
        rows.push_back(Number_Row(kGamma, "Mw", &b->gamma_Mw, "%5.2f", editable, "Schweißverbindungen"_cp));
        rows.push_back(
            Number_Row(kGamma, "Ms,ser", &b->gamma_Ms_ser, "%5.2f", editable, "Gleitwiderstand im GZ d. Gebrauchst."));
        rows.push_back(
            Number_Row(kGamma, "Ms,ult", &b->gamma_Ms_ult, "%5.2f", editable, "Gleitwiderstand im GZ d. Tragf."));
        rows.push_back(Number_Row(kGamma, "Ma", &b->gamma_Ma, "%5.2f", editable, "Geklebte Verbindungen"));
        rows.push_back(
            Number_Row(kGamma, "Mp,ser", &b->gamma_Mp_ser, "%5.2f", editable, "Bolzen im GZ d. Gebrauchst."));
    }
    return rows;
}

// The cells lie below one another in steps of 19: flag 2 gives {0, 38, 25, 56}.
NAD_FLAG_CELL Get_NAD_Flag_Cell(int flag) { return {0, 19 * flag, 25, 19 * flag + 18}; }

NAD_FLAG_CELL Get_Legacy_NAD_Flag_Cell(unsigned index) {
    // Here the cells lie side by side: index 3 gives {57, 0, 76, 26}. From 20 on, each index
    // shares the cell at 323, which is 19 * 17 and thus also that of index 17. As the index is
    // unsigned, a negative number passed in becomes large and lands there too.
    const int x = index >= 20 ? 323 : 19 * static_cast<int>(index);
    return {x, 0, x + 19, 26};
}

// Drops one char at a time from the end and measures each candidate with its dots, so the first
// that fits is the longest. At 10 units per character and a limit of 80, "Deutschland" (110)
// becomes "Deuts...". A null name counts as empty, and without a width function the text comes
// back uncut.
std::string Shorten_NAD_Name(const char* name, int max_width, NAD_TEXT_WIDTH_FUNCTION width) {
    std::string text = name ? name : "";
    if (!width || width(text.c_str()) <= max_width) return text;
    std::string stem = text;
    while (!stem.empty()) {
        stem.pop_back();
        const std::string candidate = stem + "...";
        if (width(candidate.c_str()) <= max_width) return candidate;
    }
    // Reached when not even the dots fit, so the result can be wider than max_width.
    return "...";
}
