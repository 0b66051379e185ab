// Small pieces shared by the print-outs of the checks: the line prefix and multiplication dot,
// the relation sign between a value and its limit, the verdict marks, the paragraph indentation
// steps and tab stops, and a report section with raised paragraph indentation.
//
// Signs and marks are static code-page texts (base/strhelp.h, printlist/oliverdict.h); the
// indentation and the tab stops are the print list's paragraph format in cm
// (printlist/oliwriter.h).
#pragma once

#include <cstdio>
#include <initializer_list>

#include "base/strhelp.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"

namespace check_print {

// The line prefix and the multiplication dot of the report lines (printlist/olitexts.h).
inline const char* P() { return OLI_Line_Prefix; }
inline const char* D() { return OLI_Multiply_Dot; }

// "<", "≤" or ">" between a and b, compared in single precision as the report prints them.
inline const char* LE(double a, double b) { return Get_LE_Sign(static_cast<float>(a), static_cast<float>(b)); }
// ">", "≥" or "<" between a and b, the same way.
inline const char* GE(double a, double b) { return Get_GE_Sign(static_cast<float>(a), static_cast<float>(b)); }
// The verdict mark of a check that holds (ok) or fails.
inline const char* Mark(bool ok) { return ok ? Get_Verdict_Mark_Ok() : Get_Verdict_Mark_Not_Ok(); }
// The verdict mark of a finding: the failure mark where the finding is a fault.
inline const char* Fault_Mark(bool fault) { return Mark(!fault); }
// The verdict mark of a utilisation: ok up to exactly 1 (a NaN is not ok).
inline const char* Utilisation_Mark(double u) { return Mark(u <= 1.0); }

// Moves the paragraph indentation by step cm (0.3 a level; negative steps back).
inline void Indent(double step) { Set_OLI_Para_Indent(Get_OLI_Para_Indent() + step); }
// The same for the print-out into oli; nothing without a file.
inline void Indent(std::FILE* oli, double step) {
    if (oli) Indent(step);
}

// Tab stops of one kind (1 right-aligned, 2 left-aligned) at the positions; the first
// OLI_MAX_TAB_STOPS count.
inline void Tabs(int kind, std::initializer_list<double> positions) {
    double stops[OLI_MAX_TAB_STOPS];
    int n = 0;
    for (double p : positions)
        if (n < OLI_MAX_TAB_STOPS) stops[n++] = p;
    Set_OLI_Para_Tabs(kind, nullptr, stops, n);
}

// Raises the paragraph indentation by 0.3 cm for the lines of one report section, while it lives.
class IndentedSection {
public:
    explicit IndentedSection(bool active) : active_(active) {
        if (active_) Indent(0.3);
    }
    ~IndentedSection() {
        if (active_) Indent(-0.3);
    }
    IndentedSection(const IndentedSection&) = delete;
    IndentedSection& operator=(const IndentedSection&) = delete;

private:
    bool active_;
};

}  // namespace check_print
