// Print-control settings: what the calculation report (print list) contains.
//
// OLIPROPS_RECORD lives inside the model record, is saved with it in the input file (record
// version 7) and is read back from that version or an older one. The record owns its remarks
// text (allocated with the base library's allocation wrappers; NULL when there are none).
#pragma once

#include <cstdio>

inline constexpr int OLIPROPS_RECORD_VERSION = 7;
inline constexpr int OLIPROPS_REMARKS_WRAP = 110;  // characters per printed remarks line (incl. end)

struct OLIPROPS_RECORD {
    int graphic;           // include the drawings
    int additional_info;   // "zusätzliche Informationen" in the input protocol
    int material_factors;  // partial safety factors in the input protocol
    int input_parameters;  // input parameters in the input protocol
    int nad_parameters;    // national-annex parameters in the input protocol
    int regulations;       // standards used
    int design_forces;     // here: finite-element results as an optimised table
    int intermediate_results;
    int sketches;              // explaining sketches
    int result_detail;         // 0 minimal, 1 standard, 2 ausführlich, 3 tabellarisch, 4 maßgebende Lk, 5 one Lk
    int detailed_combination;  // with tables: 1 governing combination in detail, -n combination n, 0 none
    int no_section_numbers;    // headings without numbers
    int family_option;         // used by other programs of the family; kept, saved and copied
    double graphic_scale;      // scale denominator of the drawings; 0: the drawing chooses
    double result_tolerance;   // per cent, 0..10, accepted in the final utilisation
    char* remarks;             // preliminary remarks, lines separated by '\n'; owned; NULL: none
};

// Frees the remarks and sets the defaults of the running application (731: the design program).
// The record must be zero-initialised or hold valid values before the first call.
void Init_Oliprops_Record(OLIPROPS_RECORD* rec);
// dst := defaults, then every field of src; dst gets its own copy of non-empty remarks.
void Copy_Oliprops_Record(const OLIPROPS_RECORD* src, OLIPROPS_RECORD* dst);
// 0 on success, 1 for a null argument or a failed write.
int Write_Oliprops_Record(FILE* file, const OLIPROPS_RECORD* rec);
// Reads version 7 or older into a record that holds its defaults; 0 on success, 1 for a null
// argument, a refused version (newer than 7, with the input-file message) or a failed read.
int Read_Oliprops_Record(FILE* file, OLIPROPS_RECORD* rec);

// Wraps the remarks in place: each line that ends with a line end and is longer than 110
// characters is broken at its last blank at or before position 109. Returns the number of line
// ends (0 for no text).
int Wrap_Oliprops_Remarks(char* text);
// Limits the tolerance to 0..10 per cent.
void Clamp_Result_Tolerance(double* tolerance);

// ---- the sheet "Ausdrucksteuerung" (oliprops_sheet.cpp) ----

// Runs the modal sheet on the record; its check boxes, radio buttons and fields edit the record
// directly, so OK and break both keep what was changed. Returns 1 when left with OK, 0 when
// left with break, Escape or an ended event queue. Needs the property sheets (Init_Prop_Sheets).
int Run_Oliprops_Sheet(OLIPROPS_RECORD* rec);
// The same, result 0 (the form the family's programs call).
int Edit_Oliprops_Record(OLIPROPS_RECORD* rec);
// Fills the sheet's view area anew from the record and the sub-choice.
void Draw_Oliprops_Sheet(int area, OLIPROPS_RECORD* rec);
// Runs the remarks editor when its button was pressed (1: the remarks may have changed), then
// wraps and counts the remarks.
int Apply_Oliprops_Sheet(OLIPROPS_RECORD* rec);

// The sub-choice under "tabellarisch" from a record's detailed_combination: -n gives choice 2
// with number n; otherwise choice 1 for a non-zero value, 0 for zero, and number keeps what it
// held, 1 when that is below 0.1.
void Combination_Choice_of_Record(int detailed_combination, int* choice, double* number);
// And back: 1 for choice 1, 0 for choice 0, -n for choice 2 with number n (rounded to the
// whole number the field shows, at least 1).
int Detailed_Combination_of_Choice(int choice, double number);
// The sheet's remembered state, for tests: the sub-choice, the number and the line count.
void Get_Oliprops_Sheet_State(int* choice, double* number, int* line_count);
// Content x of the number fields: the scale, the combination number and the tolerance. They
// stand where the design puts them (195, 265, 190), or right of their texts when the screen
// font draws those wider.
void Get_Oliprops_Field_Places(int* scale_x, int* number_x, int* tolerance_x);

// The remarks block of the print list: heading "Vorbemerkungen", the wrapped lines, 0.3 cm space.
// Nothing for a null file or empty text.
void Write_OLI_Preliminary_Remarks(FILE* oli, const char* text);
