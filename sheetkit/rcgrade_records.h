// Concrete and reinforcing-steel grades as versioned records of a data file (datafile.h): the
// caller has begun the file (Begin_Write_Data_File / Begin_Read_Data_File); each call writes or
// reads one record. Units as in material/rcgrades.h (kN/m², strains as fractions, kg/m³).
//
// Concrete record, structure version 1.2: name, f_ck, alpha, eps_c2, eps_c2u, n, lightweight
// flag, rho, a reserved number (0), the flag (since 1.2, default 1), E_cm (since 1.1, default
// from f_ck, scaled by (rho / 2200)² for lightweight concrete). eps_c1 and eps_c1u are not
// stored; a read leaves them as they were. A normal-weight record is read with rho 2200.
// Rebar record, structure version 1: name, f_yk, f_tk, eps_uk, E_s, a reserved number (0).
// Records written without a version line (the name comes first) are read as version 0.
//
// Results: 0 success, 1 a write or read error, a cut record or a record newer than the program
// (the data-file kit shows its own message for that one). A failed read may leave the record
// partly filled; names longer than 49 characters are cut.
#pragma once

#include "material/rcgrades.h"

inline constexpr double CONCRETE_GRADE_RECORD_VERSION = 1.2;
inline constexpr double REBAR_GRADE_RECORD_VERSION = 1.0;

int Write_Concrete_Grade(const CONCRETE_GRADE* grade);
int Read_Concrete_Grade(CONCRETE_GRADE* grade);
int Write_Rebar_Grade(const REBAR_GRADE* grade);
int Read_Rebar_Grade(REBAR_GRADE* grade);
