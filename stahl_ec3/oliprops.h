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

// The remarks block of the print list: heading "Vorbemerkungen", the wrapped lines, 0.3 cm space.
// Nothing for a null file or empty text.
void Write_OLI_Preliminary_Remarks(FILE* oli, const char* text);
