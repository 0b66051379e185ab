// Part models of standard profiles for the partial-internal-forces method (tsv.h).
//
// Calc_TSV_Querschnitt reduces the section of a section key (a profile named in the profile
// table, or a parametrised shape with its dimensions) to its part model - centres, widths and
// thicknesses of up to two flanges and a web, the diameter and wall of a ring, or the sides of a
// flat bar - stores it with the code word in the caller's SECTION_DIMENSIONS, builds the
// thin-walled model of the same section (dwqb_builder.h) and adds the plastic reference factors
// alpha_pl,y and alpha_pl,z. The part model's origin is the centre of the section's outline box,
// where the builder places the thin-walled model.
//
// Profile name: four leading characters, then the name proper; a first character '-' marks a
// profile turned by 90 degrees. Lengths in cm. Leaves the thin-walled model of this section
// built (module state of the builder; single-threaded).
#pragma once

#include "vemoextr/profil_section_key.h"
#include "vemoextr/tsv.h"

// Options of Calc_TSV_Querschnitt_Options and Test_TSV_Querschnitt.
inline constexpr int TSV_OPT_MERGED = 0x1;  // parts side by side merge into one web
inline constexpr int TSV_OPT_FITTED = 0x2;  // I/H profile fitted to the tabulated A, W_pl,y, W_pl,z

// Answers of Calc_TSV_Querschnitt.
inline constexpr int TSV_MODEL_REFUSED = 2;  // the method cannot treat the section
inline constexpr int TSV_MODEL_STORED = 3;   // part model and code word stored

// Calc_TSV_Querschnitt with options 0 (the entry of the design program). 2 when a record is
// missing.
int Check_TSV_Querschnitt(int model_number, const SECTION_SELECTOR* selector, SECTION_DIMENSIONS* dimensions,
                          const char* name);
int Calc_TSV_Querschnitt_Options(int model_number, const SECTION_SELECTOR* selector, SECTION_DIMENSIONS* dimensions,
                                 const char* name, int options);
// Builds and stores the part model: 3 when stored (with or without reference factors; both 0
// when the thin-walled model cannot be built), 2 when the section cannot be treated (code word
// and part model then 0) or a record is missing (nothing written).
int Calc_TSV_Querschnitt(int model_number, const SECTION_SELECTOR* selector, SECTION_DIMENSIONS* dimensions,
                         const char* name, int options);

// The part model alone, without the thin-walled model and the reference factors: 1 with the
// model (reference point at the web centre) and its kind, 0 when the section cannot be treated.
// Reads the profile table for a named profile.
int Make_TSV_Part_Model(const SECTION_SELECTOR* selector, const SECTION_DIMENSIONS* dimensions, const char* name,
                        int options, TSV_PART_MODEL* model, int* kind);

// 1 when the method can treat the section with these options, else 0 (also for a missing
// record; dimensions is only tested for presence).
int Test_TSV_Querschnitt(const SECTION_SELECTOR* selector, const SECTION_DIMENSIONS* dimensions, const char* name,
                         int options);
// The same test without options.
int Test_TSV_Querschnitt_Default(const SECTION_SELECTOR* selector, const SECTION_DIMENSIONS* dimensions,
                                 const char* name);
