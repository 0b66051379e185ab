// Stress-strain lines of cross-section masks: the record, the 25 built-in lines, the bilinear
// steel law and the preparation of a law into pieces (SSL_SEGMENT).
//
// Units: stresses in kN/m², strains in per mille, compression negative.
// Stress of a piece at strain ε with η = c6 (ε - x0), k = c7:
//   kind -1: 0;  0: c4;  1: c4 + c5 η;  2: c4 + c5 η (2 - η);
//   3: c4 + c5 (1 - (1 - η)^k) for η < 1, else c4 + c5;
//   4: c4 + c5 η (k - η) / (1 + (k - 2) η) for η < 1, else c4 + c5;
//   5: c4 + c5 3η / (2 + η³) for η < 1, else c4 + c5;
//   6: c4 + c5 (1 - √(1 - η²)) for η < 1, else c4 + c5.
// The piece of a strain is the first whose upper bound is not below it.
#pragma once

#include "vemoextr/xmasque.h"

// A new free line (count 0, factor -1.0, no base, no pieces) with a copy of name; null without
// params.
STRESS_STRAIN_LINE* New_Stress_Strain_Line(int number, int type_word, const char* name, const SSL_PARAMS* params);
// Frees the name, releases the base line, frees the record. Built-in lines are never freed.
void Free_Stress_Strain_Line(STRESS_STRAIN_LINE* line);
// A copy of every field with its own name; the base line's count is raised.
STRESS_STRAIN_LINE* Copy_Stress_Strain_Line(const STRESS_STRAIN_LINE* line);
int Assign_Stress_Strain_Line(STRESS_STRAIN_LINE* dst, const STRESS_STRAIN_LINE* src);
// Copies the parameters and clears flag 0x4 of the mask (mask may be null).
int Set_Stress_Strain_Params(MASK* mask, STRESS_STRAIN_LINE* line, const SSL_PARAMS* params);
int Set_Stress_Strain_Line_Base(STRESS_STRAIN_LINE* line, STRESS_STRAIN_LINE* base, double factor);
// The shared built-in line of that exact name, or null. Copy it before changing it.
const STRESS_STRAIN_LINE* Find_Builtin_Stress_Strain_Line(const char* name);
inline constexpr int SSL_BUILTIN_COUNT = 25;

// Bilinear steel law: E, f_y in N/mm², eps_u in per mille (<= 0: 150), hardening slope in the
// unit of E. 1, 0 when out is null.
int Make_Steel_SSL_Params(double E, double f_y, double eps_u, double slope, SSL_PARAMS* out);

// 1 one-sided (lo = -|epsu|, hi = 3.4e38), 2 two-sided (lo = -|epsu|, hi = |epsu|); 0 for null.
int Get_Stress_Strain_Line_Limits(const STRESS_STRAIN_LINE* line, double* lo, double* hi);
// True for a two-sided line (typ 2, or another typ than 1 with epsu >= 0).
bool Is_Two_Sided_Stress_Strain_Line(const STRESS_STRAIN_LINE* line);

// Builds the pre-strain plane and the pieces with the mask options (null: none); 0 for null.
int Prepare_Stress_Strain_Line(STRESS_STRAIN_LINE* line, const MASK_OPTIONS* options);
