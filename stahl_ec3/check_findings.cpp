// Findings of a data check: collecting and printing.
#include "stahl_ec3/check_findings.h"

#include <cstdarg>

#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"

// Formats each message when its finding is added, so that Print_Check_Findings can replay the list
// later without the check's data, while Has searches the same list by kind and rule.
CHECK_FINDING& CHECK_FINDINGS::Add(int kind, int rule, int detailed, double value, double limit, const char* format,
                                   ...) {
    // The reference points into the vector, so a caller must finish with it before the next Add.
    CHECK_FINDING& f = items.emplace_back();
    f.kind = kind;
    f.rule = rule;
    f.detailed = detailed;
    f.raises_condition_note = 0;
    f.value = value;
    f.limit = limit;
    if (!format) return f;
    // The size of a print-list text (Write_OLI_Text).
    char text[1000];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (written >= 0 && written < static_cast<int>(sizeof text)) f.text = text;
    return f;
}

int CHECK_FINDINGS::Has(int kind, int rule) const {
    for (const CHECK_FINDING& f : items)
        if (f.kind == kind && (rule < 0 || f.rule == rule)) return 1;
    return 0;
}

void Print_Check_Findings(const CHECK_FINDINGS& findings, FILE* oli, int detailed) {
    if (!oli) return;
    for (const CHECK_FINDING& f : findings.items) {
        // This comes before the detail filter, so a finding left out of the short print still
        // raises the note.
        if (f.raises_condition_note) Set_EC3_1_8_Note_Pending(1);
        if (f.detailed && !detailed) continue;
        if (!f.text.empty()) Write_OLI_Text(oli, "%s", f.text.c_str());
    }
}
