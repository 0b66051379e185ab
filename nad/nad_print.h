// Prints of the steel and aluminium parameters of the active national-annex set into an open
// print list (table format "#SHOWTABLE" ... "#END_OF_TEXT"), and the rule-display flags that
// decide which rules are shown.
#pragma once

#include <cstdio>

// Rule-display flags of the EC3 block, indexed by rule position of Eurocode slot 3.
enum EC3_RULE_FLAG {
    EC3_RULE_PARTIAL_FACTORS = 0,    // EN 1993-1-1 6.1(1) gamma_M0, gamma_M1
    EC3_RULE_GAMMA_M2 = 1,           // gamma_M2 rows
    EC3_RULE_CONNECTION_NOTE = 2,    // note on bolts, welds and plates in bearing; the 1-8 block
    EC3_RULE_EC3_1_8 = 3,            // EN 1993-1-8 2.2(2)
    EC3_RULE_ACCIDENTAL = 4,         // accidental situation
    EC3_RULE_LATERAL_TORSIONAL = 5,  // 6.3.2.2 and 6.3.2.3
    EC3_RULE_EC3_1_5 = 6,            // EN 1993-1-5 3.1(1), 5.1(2)
    EC3_RULE_EC3_1_9 = 7,            // EN 1993-1-9 3(7)
    EC3_RULE_EC3_6 = 8,              // EN 1993-6 7.5(1)
    EC3_RULE_FIRE = 9,               // EN 1993-1-2 2.3(1)
};

// Recomputes the ten flags from the application profile (nad/nad_profiles.h).
void Set_EC3_Rule_Flags();
// Flag of a rule position after the last Set_EC3_Rule_Flags (0 outside 0..9).
int Get_EC3_Rule_Flag(int position);

// Headline table and every EC3 table.
void Print_NAD_EC3_Section(FILE* print_list);
// EN 1993-1-1 table and, when shown, the EN 1993-1-2 table; the last write's result, 0 when
// there is no file or no EC3 block.
int Print_NAD_EC3_Parameters(FILE* print_list);
void Print_NAD_EC3_8_Parameters(FILE* print_list);
void Print_NAD_EC3_1_5_Parameters(FILE* print_list);
void Print_NAD_EC3_1_9_Parameters(FILE* print_list);
void Print_NAD_EC3_6_Parameters(FILE* print_list);

// Aluminium parameters (no headline of its own).
void Print_NAD_EC9_Section(FILE* print_list);

// The same prints under the block names.
void Print_NAD_EC3_Block(FILE* print_list);
// The heading table of a block of national-annex parameters ("Ausgewählte Bemessungsparameter
// des nationalen Anhangs" and the name of the active set), after 6 cm reserved on the page.
void Print_NAD_Parameter_Heading(FILE* print_list);
void Print_NAD_EC9_Block(FILE* print_list);
