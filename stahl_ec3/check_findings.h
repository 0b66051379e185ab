// Findings of a data check as data. A data check (material, plate, weld, weld connection)
// collects every message it has for the report in one pass, without the print list: the text
// the message prints (formatted when the check runs), what kind of finding it is, whether only
// the detailed print shows it, and the value and limit it compared. The report replays the
// findings in their order with Print_Check_Findings, so the lines printed are the lines of the
// check that ran, under the paragraph format in force when they are printed.
//
// The texts are code-page-850 bytes as the print list takes them; the minus of a value rounded
// to zero is dropped when they are printed (Write_OLI_Text), not here.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/printfargs.h"

enum CHECK_FINDING_KIND {
    FINDING_REFUSAL,  // an input error: the check refuses the data
    FINDING_NOTE,     // a note of the report: a rule not met that is no error, or a value corrected
    FINDING_PASSED,   // a rule the data meets
    FINDING_VALUE     // a value the check settled on, with its formula
};

// Which message a finding is.
enum CHECK_FINDING_RULE {
    // Material (EN 1993-1-1 3.2) and plate dimensions.
    FINDING_MATERIAL_FY,      // f_y < 1 N/mm²
    FINDING_MATERIAL_FU,      // f_u < f_y
    FINDING_MATERIAL_ALU_FO,  // f_o < 1 N/mm²
    FINDING_MATERIAL_ALU_FU,  // f_u < f_o
    FINDING_MATERIAL_E,       // E < 1 N/mm²
    FINDING_MATERIAL_BETA_W,  // beta_w <= 0
    FINDING_PLATE_THICKNESS,  // t < 1 mm
    FINDING_PLATE_LENGTH,     // l < 1 mm
    FINDING_PLATE_WIDTH,      // b < 1 mm
    // Weld (EN 1993-1-8 4.1, 4.3, 4.5).
    FINDING_WELD_PLATE_4MM,         // plate thickness against 4 mm
    FINDING_WELD_HOLLOW_2_5MM,      // hollow section: plate thickness against 2.5 mm
    FINDING_WELD_NA_THROAT_30,      // German annex: a >= 5 mm for t_max >= 30 mm
    FINDING_WELD_NA_THROAT_ROOT,    // German annex: a >= sqrt(t_max) - 0.5 mm
    FINDING_WELD_NA_THROAT_MAX,     // German annex: a <= 0.7 t_min
    FINDING_WELD_THROAT_MIN,        // a >= 3 mm
    FINDING_WELD_BUTT_NO_THROAT,    // partial-penetration butt weld without a throat
    FINDING_WELD_BUTT_THROAT,       // partial-penetration butt weld: a against (t - dt) or (t - dt)/2
    FINDING_WELD_SLOT_LENGTH,       // slot length l <= d
    FINDING_WELD_PLUG_LENGTH,       // plug hole length against its diameter
    FINDING_WELD_FULL_THROAT,       // throat of a full-penetration butt weld
    FINDING_WELD_EFFECTIVE_LENGTH,  // the effective length and its formula
    FINDING_WELD_LENGTH_30,         // l_eff against 30 mm
    FINDING_WELD_LENGTH_6A,         // l_eff against 6 a
    FINDING_WELD_HOLE_DIAMETER,     // slot or plug hole diameter
    FINDING_WELD_PLUG_THICKNESS,    // thickness of a plug weld against the plate
    FINDING_WELD_SHEAR_ONLY,        // slot and plug welds carry shear only
    FINDING_WELD_INPUT_ERROR        // the closing line of a refused connection
};

struct CHECK_FINDING {
    int kind;                   // CHECK_FINDING_KIND
    int rule;                   // CHECK_FINDING_RULE
    int detailed;               // printed only in the detailed print
    int raises_condition_note;  // an EC 3-1-8 condition: the report owes its once-only note
    double value;               // the value checked (mm, N/mm²)
    double limit;               // what it was checked against (0 where there is none)
    std::string text;           // the print-list text with its line end
};

struct CHECK_FINDINGS {
    std::vector<CHECK_FINDING> items;

    // Adds a finding whose text is formatted from the printf format and its arguments (bounded
    // as a print-list line; a text that does not fit stays empty and prints nothing). Returns it.
    CHECK_FINDING& Add(int kind, int rule, int detailed, double value, double limit, const char* format, ...)
        __attribute__((format(printf, 7, 8)));
    template <class... A>
    requires printfargs::Has_Class_Argument<A...> CHECK_FINDING& Add(int kind, int rule, int detailed, double value,
                                                                     double limit, const char* format, A&&...) = delete;
    // 1 when a finding of the kind (of the rule, when rule >= 0) was collected.
    int Has(int kind, int rule = -1) const;
};

// Writes the findings in order (the detailed ones only when detailed is set), each text through
// Write_OLI_Text; a finding of an EC 3-1-8 condition raises the note of the report again.
// Nothing without a file.
void Print_Check_Findings(const CHECK_FINDINGS& findings, FILE* oli, int detailed);
