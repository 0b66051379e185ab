// Extended partial-internal-forces method on the wall lines of a thin-walled section.
//
// Every wall line carries partial internal forces (N, M_y, M_z, V_y, V_z, T) with normal-stress,
// shear and combined utilisations; the section gets a largest plastic load factor f_pl and a
// utilisation U_pl. This module prepares the inputs (forces, strengths, options with the warping
// decision), hands the calculation to the calculation hook of the thin-walled model
// (dwqb_hooks.h) and prints the result. Without an installed hook table every calculation ends
// with 0.
//
// Units: forces kN, moments kNcm, bimoment kNcm², lengths cm, strengths kN/cm², angles rad.
// Works on the current thin-walled model (module state of the section library; single-threaded).
#pragma once

#include <cstdio>

#include "vemoextr/member_check_records.h"
#include "vemoextr/profil_section_key.h"

// Option flags
inline constexpr int TSV_EX_OPT_NO_WARPING = 0x1;     // no warping equilibrium
inline constexpr int TSV_EX_OPT_FORCE_WARPING = 0x4;  // warping equilibrium regardless of the criterion

// Options handed to the hook.
struct TSV_EX_OPTIONS {
    int flags;
    int word2;            // 0
    double angle;         // angle of the force axes (default: principal-axis angle)
    double y_ref, z_ref;  // reference point (default: centroid)
    double y_M, z_M;      // shear centre
    double length;        // length L of the warping criterion (default 100 cm)
    int int1, int2;       // 0
};

// Result flags
inline constexpr int TSV_EX_RAN = 0x10;               // the method ran
inline constexpr int TSV_EX_NO_WARPING_EQ = 0x10000;  // without warping equilibrium
inline constexpr int TSV_EX_VALID = 0x1000000;        // load factor and utilisation valid

// Result of the method: nineteen values, the first an int. Values not named here are the hook's.
struct TSV_EX_RESULT {
    int flags;
    double f_pl;  // largest plastic load factor
    double U_pl;  // utilisation, -1 when not computed
    double hook_4, hook_5, hook_6, hook_7;
    double M_limit;  // limit moment (kNcm) read by the member check
    double hook_9, hook_10;
    double B;  // resisting bimoment (kNcm²)
    double hook_12;
    double V_y, V_z;  // resisting shear forces (kN)
    double hook_15;
    double M_y, M_z;  // resisting moments (kNcm)
    double hook_18, hook_19;
};

// One line or line part, filled by the hook.
struct TSV_EX_LINE_RESULT {
    int line_number;
    int kind;         // 1 = weld seam
    double angle;     // direction of the line (rad)
    double V_y, V_z;  // kN
    double T;         // kNcm
    double U_tau;
    double y_s, z_s;  // centre of the line (cm)
    double w_s;       // warping ordinate at the centre (cm²)
    double t, b;      // thickness and width (cm)
    double N;         // kN
    double M_y, M_z;  // kNcm
    double U_sigma;
    double U;
    int part_index;  // -1 whole line, else 0, 1, ... (printed as a, b, ...)
};

// Line results; owned by whoever made them with Make_TSV_EX_Line_Results (free with
// Free_TSV_EX_Line_Results).
struct TSV_EX_LINE_RESULTS {
    TSV_EX_LINE_RESULT* entries;
    int count;
    int capacity;
};

// A new empty record when record is null; the entry list is reallocated to exactly count entries
// when the capacity is smaller. Null on failure (the caller's record then stays as it was).
TSV_EX_LINE_RESULTS* Make_TSV_EX_Line_Results(TSV_EX_LINE_RESULTS* record, int count);
void Free_TSV_EX_Line_Results(TSV_EX_LINE_RESULTS* record);
// First entry with that line number, or null.
TSV_EX_LINE_RESULT* Find_TSV_EX_Line_Result(TSV_EX_LINE_RESULTS* record, int line_number);

// The method through the calculation hook. strengths: at least {f_y,k, f_y,d} (the design value
// prepares the hook; the whole array goes to the hook). options null: defaults from the current
// section. line_results: null, or the place of a line-result record that the hook may fill or
// replace. Returns the hook's result; 0 without a result record (nothing written), and 0 with the
// result cleared (U_pl = -1) for missing forces or strengths or when no hook handle is available.
int Calc_DWQB_TSV_EX(const MEMBER_FORCES* forces, const double* strengths, const TSV_EX_OPTIONS* options,
                     TSV_EX_RESULT* result, TSV_EX_LINE_RESULTS** line_results);
// The same with the option flags taken from the TSV code word of the check data.
int Calc_DWQB_TSV_EX_from_Check_Data(const MEMBER_FORCES* forces, const double* strengths,
                                     const SECTION_SELECTOR* selector, const SECTION_DIMENSIONS* dimensions,
                                     const void* unused, TSV_EX_RESULT* result, TSV_EX_LINE_RESULTS** line_results);

// Prints the geometry of the section's lines as the hook reports them for a test load. 1 when
// written; 0 without file, hook or line list.
int Print_TSV_EX_Section_Lines(std::FILE* file, int unused, const char* prefix);
// Prints the line tables and the load factor of a result. 0 without file or result, else 1.
int Print_DWQB_TSV_EX(std::FILE* file, int unused, const char* prefix, const MEMBER_FORCES* forces,
                      const TSV_EX_RESULT* result, const TSV_EX_LINE_RESULTS* lines);

// Check-data entries. Applicable: 0 off the extended path or for a missing argument; 1 for a user
// section; otherwise 1 unless the section is a flat or round bar.
int Is_TSV_EX_Applicable(const SECTION_SELECTOR* selector, const SECTION_DIMENSIONS* dimensions, const char* name);

// Init record of the check data: the first int gives the model number of the code word.
struct TSV_EX_INIT_RECORD {
    int word;
    int reserved;
};
// 2 off the extended path, for a missing argument or a section that is not applicable (then the
// first two part-model values are cleared); else the part-model values 1.0, 1.0 and the code word
// (word & 0xFFFFF) | 0x1000000 (init null: word 0) are written and 5 is returned.
int Init_TSV_EX_Check_Data(const TSV_EX_INIT_RECORD* init, const SECTION_SELECTOR* selector,
                           SECTION_DIMENSIONS* dimensions, const char* name);
