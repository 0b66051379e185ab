// Print-outs that describe a member check in the print list (material, section with its
// geometry and section values), the print-out log they write to, and the elastic normal
// stresses at the four edges of a section.
//
// The print-outs take the section of a check from the check hook (vemoextr/nchwdata.h) and
// write to the print-out log: a print-list file (none at start; not owned) with a text prefix
// (initially two blanks). Dimensions of parametrised shapes are in cm, in the order of their
// geometry line (h, s, b, t, ...); section values are printed in cm units. Module state;
// single-threaded.
#pragma once

#include <cstdio>

#include "vemoextr/member_check_records.h"
#include "vemoextr/nchwdata.h"
#include "vemoextr/profil_section_key.h"

// Makes file the print-out log (null: none) with the prefix (null keeps it); the previous file.
std::FILE* Set_Member_Print_Log(std::FILE* file, const char* prefix);
std::FILE* Get_Member_Print_Log();
const char* Get_Member_Print_Prefix();

// " (EN 1993)", " (EN 1999)", " (DIN 18800)" or " (?????)" of the mode (null: Eurocode).
void Write_Member_Print_Standard(const MEMBER_CHECK_MODE* mode);
// ",  Ausnutzung aus " and the symbols of the selected elastic stresses (sigma, tau, sigma_v)
// separated by ", ", when the selection word asks for any of 0x31c; nothing otherwise.
void Write_Member_Print_Stress_Symbols(int selection);

// Section description and section values of the section (built as the member check builds
// it). 1 when printed, 0 without a log, selector or dimensions, or when the builder fails.
// spatial non-zero: a spatial member.
int Print_Member_Section(const MEMBER_CHECK_MODE* mode, int id, const SECTION_SELECTOR* selector,
                         SECTION_DIMENSIONS* dimensions, const char* name, int spatial);
// Material (grade, largest wall thickness, f_y,k or its fire value) and the section of the
// hooked check id. Nothing without a log or a hook.
void Print_Member_Material_and_Section(const MEMBER_CHECK_MODE* mode, int id, int spatial);

// The settings the check data and the hooked section's option words select: fire situation,
// the plastic method or the elastic check with its partial factor (the check data's first
// double) and strengths, the moment limitation, the classification limits and the buckling
// lengths. The three ints are not read. Nothing without a log, check data or hook.
void Print_Member_Check_Settings(int id, const CHECK_DATA* check_data, int unused_1, int unused_2, int unused_3,
                                 int spatial);

// Elastic normal stresses at the four edges of the section; the four outputs are set to 0
// first. A general section (section code below 0) takes A (m²), W_o and W_u (m³) from d[0],
// d[2], d[3] of the dimensions, with N in kN and M_y in kNm: outputs MN/m² (1 and 2 the lower,
// 3 and 4 the upper edge). Any other section is built as the member check builds it and takes
// A (cm²) and the moduli W_y1 (top), W_y2 (bottom), W_z1 (y_min side), W_z2 (y_max side) in
// cm³: with N in N and moments in Ncm the outputs are in kN/cm²: 1 bottom at y_min, 2 bottom
// at y_max, 3 top at y_max, 4 top at y_min (compression negative for positive N tension).
// 1; 0 when the selector's grade is not 2, 5 or 8, an argument is missing or the section
// cannot be built.
int Calc_Member_Edge_Stresses(double unused, double N, double M_y, double M_z, const SECTION_SELECTOR* selector,
                              const char* name, SECTION_DIMENSIONS* dimensions, double* sigma_1, double* sigma_2,
                              double* sigma_3, double* sigma_4, int spatial, std::FILE* user_section_file,
                              std::FILE* log_file);
