// Flexural buckling of the member check to EN 1993-1-1 6.3.1: buckling curves of Table 6.2,
// imperfection factors of Table 6.1, reduction factor chi of (6.49).
//
// Units: lengths in cm (member lengths of SECTION_DIMENSIONS in m), thickness t in mm, forces in
// kN, strengths and moduli in N/mm², section values in cm², cm⁴.
// Plain functions; the only state read is the grade tables and the profile class of a name.
#pragma once

#include <cstdio>

#include "vemoextr/member_check_elastic.h"

// Curve indexes: 0 "a0", 1 "a", 2 "b", 3 "c", 4 "d"; -1 (or any other index) no curve: "?"
// with alpha 0.76.
inline constexpr int BUCKLING_CURVE_NONE = -1;
inline constexpr int BUCKLING_CURVE_A0 = 0;
inline constexpr int BUCKLING_CURVE_A = 1;
inline constexpr int BUCKLING_CURVE_B = 2;
inline constexpr int BUCKLING_CURVE_C = 3;
inline constexpr int BUCKLING_CURVE_D = 4;

// Imperfection factor alpha of a curve (0.76 outside 0..4).
double Get_Buckling_Curve_Alpha(int curve);
// "a0", "a", "b", "c", "d"; "?" outside 0..4.
const char* Get_Buckling_Curve_Name(int curve);

// Curve of Table 6.2. weak_axis 1: buckling about the section's weak axis z. grade_id: its low
// 16 bits 12 or 13 count as S460. shape: the profile class for a rolled profile (profil_record
// > 0), else the section code (1 I, 2 T, 3 channel, 4 rectangular hollow, 5 angle, 6 Z,
// 7 circular hollow, 11 flat, 12 round bar). h_b = h/b; t = largest wall thickness in mm.
int Select_Buckling_Curve(int weak_axis, int grade_id, int shape, double h_b, double t, int profil_record);

// chi of (6.49) for the non-dimensional slenderness lambda_bar and imperfection factor alpha:
// Phi = 0.5 [1 + alpha (lambda_bar - 0.2) + lambda_bar²], chi = min(1, 1 / (Phi + sqrt(Phi² -
// lambda_bar²))); Phi through the pointer when given. 0 when Phi is not a number.
double Calc_Buckling_Reduction_Factor(double lambda_bar, double alpha, double* Phi);

// Flexural buckling of the member check for the buckling bits of the selection (0x10000 in the
// plane, 0x20000 out of the plane, 0x40000 reported only). mode: only EN 1993 steel reaches it.
// N in kN (compression negative); gamma_M1 the partial factor. *U_b receives the buckling
// utilisation. Returns the status bits to add to the member-check status (0 when nothing ran).
// log may be null.
int Check_Member_Flexural_Buckling(const MEMBER_CHECK_MODE* mode, int selection, double N, int spatial,
                                   const SECTION_SELECTOR* selector, const char* name,
                                   const SECTION_DIMENSIONS* dimensions, double gamma_M1,
                                   const MEMBER_SECTION_VALUES* section, double* U_b, FILE* log, const char* prefix);
