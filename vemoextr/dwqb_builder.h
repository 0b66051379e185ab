// Section builder: turns the description of a member's cross-section (a rolled profile by
// name, a parametrised shape with its dimensions, a user cross-section of the sibling
// cross-section program, or a section given only by its values) into the current
// thin-walled model, analyses it and leaves the result in the section tables
// (QUERSCHNITT_TABLES, dwqb_tables.h). The description of the last section built is kept in
// QUERSCHNITT_KEY: a request equal to it is answered from the tables without a rebuild, and
// a request whose build failed fails again at once, until the key is invalidated. A request
// under another option word, or for a section given by values under a model type of another
// point layout, counts as another request.
//
// Units: node coordinates, thicknesses and dimensions in cm; areas cm², moments of inertia
// cm⁴, moduli cm³; forces kN, kNcm; stresses kN/cm². A section given by values takes A (m²),
// I (m⁴), W_o and W_u (m³).
//
// Module state (the key, the tables, the current model, the option word), single-threaded.
#pragma once

#include <cstdio>

#include "vemoextr/profil_section_key.h"

// The request: of the selector only the section code and the PROFIL record number are read;
// of the dimension record only the dimensions d[0..7] (for a section given by values d[0..3]
// = A, I, W_o, W_u in metre units).
using QUERSCHNITT_SELECTOR = SECTION_SELECTOR;
using QUERSCHNITT_DIMENSIONS = SECTION_DIMENSIONS;

// Section codes beside SECTION_CODE_NAMED (0) and SECTION_CODE_USER (99); below 0 a section
// given by values.
inline constexpr int QS_I = 1;            // "I-Querschnitt": h, b, t_w, t_f
inline constexpr int QS_T = 2;            // "T-Querschnitt": h, b, t_w, t_f
inline constexpr int QS_CHANNEL = 3;      // "U-Querschnitt": h, b, t_w, t_f
inline constexpr int QS_RHS = 4;          // "M-Querschnitt": h, b, t_w (sides), t_f
inline constexpr int QS_ANGLE = 5;        // "L-Querschnitt": h, b, t_1, t_2
inline constexpr int QS_Z = 6;            // "Z-Querschnitt": h, flange width, t_w, t_f
inline constexpr int QS_TUBE = 7;         // "Rohr": D, -, t
inline constexpr int QS_BOX_DOUBLE = 8;   // "doppeltsymm. Kasten": -, t_u, e, -, b, t_o, 2s, h
inline constexpr int QS_PI = 9;           // "Pi-Querschnitt": b_u, t_u, e_o, e_u, b_o, t_o, 2s, h
inline constexpr int QS_BOX_SINGLE = 10;  // "einfachsymm. Kasten": b_i, t_u, e_o, e_u, b_o, t_o, 2s, h
inline constexpr int QS_FLAT = 11;        // "Flacheisen": h, b
inline constexpr int QS_ROUND = 12;       // "Rundstahl": D, inner diameter (0 solid)
inline constexpr int QS_GENERAL_I = 13;   // "allg. I-Querschnitt": h, t_o, t_u, t_w, b_o, b_u
inline constexpr int QS_TURNED_I = 14;    // "gedrehter I-Querschnitt": as 1, turned by 90 degrees

// Model types (how the member checks hand the forces to the section).
inline constexpr int QM_AS_GIVEN = 1;   // 1 and 3: forces as they are
inline constexpr int QM_PRINCIPAL = 2;  // moments and shear forces into the principal axes
inline constexpr int QM_AS_GIVEN_3 = 3;
inline constexpr int QM_BENDING_Y = 4;       // bending about y only, with the coupling term
inline constexpr int QM_TUBE = 5;            // resultant shear, torsion as its magnitude
inline constexpr int QM_TUBE_PRINCIPAL = 6;  // as 5, moments into the principal axes
inline constexpr int QM_ROUND_BAR = 7;       // resultant shear force and bending moment

// Bits of the option word (default 0x1e): tabulated values of a rolled profile - 0x2 section
// values, 0x4 I_T, 0x8 I_w, 0x10 plastic pair; computed values of a parametrised shape -
// 0x2000 section values, 0x4000 I_T (0x8000 and 0x10000 are accepted and have no effect).
inline constexpr int QO_TABLE_VALUES = 0x2;
inline constexpr int QO_TABLE_IT = 0x4;
inline constexpr int QO_TABLE_IW = 0x8;
inline constexpr int QO_TABLE_PLASTIC = 0x10;
inline constexpr int QO_SHAPE_VALUES = 0x2000;
inline constexpr int QO_SHAPE_IT = 0x4000;
inline constexpr int QO_SHAPE_IW = 0x8000;
inline constexpr int QO_SHAPE_PLASTIC = 0x10000;
inline constexpr int QO_DEFAULT = 0x1e;
inline constexpr int QO_STEEL_PROFILE = 0x1e01e;  // what the steel-profile records use

// Result codes beside 0 and the model status of the analysis.
inline constexpr int QB_FAILED = 1;        // same request failed before, or bad arguments
inline constexpr int QB_USER_FAILED = 99;  // a user cross-section could not be read

// Builds (or keeps) the section of the request in the tables. orientation: null or (dy, dz,
// angle in rad): the finished model is moved by (dy, dz) and turned by the angle about the
// origin. name: a flag character ('-' = rolled profile turned by 90 degrees), three further
// characters and the name from the fifth character on ("    #Q%06d" for a user section;
// shorter texts count as an empty name). user_file: the open user-section file for section
// code 99. log: null or a file for the messages "Profil nicht bekannt." and those of the
// user-section reader.
// Returns 0 when the tables hold the requested section (the tables' model type is then the
// argument); above 0 on failure (model type 0): 1 the same request failed before or the
// request is unusable (also a dimension, value or orientation that is not finite), 99 a
// user section could not be read, the model status of the analysis (also 3 for a flat or
// round bar whose area is not above 0), 10 or 11 from the point and chain tables.
int Make_DWQB_Querschnitt(const double orientation[3], const QUERSCHNITT_SELECTOR* selector, const char* name,
                          const QUERSCHNITT_DIMENSIONS* dims, int model_type, std::FILE* user_file, std::FILE* log);
// The same without an orientation.
int Make_DWQB_Querschnitt_Simple(const QUERSCHNITT_SELECTOR* selector, const char* name,
                                 const QUERSCHNITT_DIMENSIONS* dims, int model_type, std::FILE* user_file,
                                 std::FILE* log);
// Marks the key invalid (section code 99999): the next request rebuilds.
void Invalidate_DWQB_Querschnitt();

// Empties the tables' section (model type, counts, everything from the point reference
// values to the end of the record; cos alpha = 1). Row kinds and row points stay. 0.
int Clear_Querschnitt_Tables();

// Builds the thin-walled model and the node, line and row tables of a standard shape chosen
// by the profile class (PROFIL record above 0) or by the beginning of the name; key dims as
// Make_Parametric_Section_Key leaves them (or the 35 PROFIL values of a rolled profile).
// *standard_flag = 1 (also for an unknown shape, which builds nothing). 0.
int Make_Querschnitt_Profile_Model(int profil_record, const char* name, const float dims[], int* standard_flag);

// Key dims and key name of a parametrised shape (key_name: at least 36 bytes). Returns the
// number of dims copied (8 for the boxes and the Pi, 6 for the general I, else 4).
int Make_Parametric_Section_Key(int section_code, float key_dims[], const float dims[], char key_name[]);

// The option word; returns the previous value.
int Set_Querschnitt_Options(int options);

// Registers the builder with the profile description (Set_Profile_Section_Builder). A user
// section requested without a file is read from XAMO.EIN, opened for it and closed again.
// Done once on start-up of every program that links the builder; calling it again is harmless.
void Install_DWQB_Section_Builder();
