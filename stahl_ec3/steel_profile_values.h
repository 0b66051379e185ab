// Closed-form section values of steel profiles: dimension checks and normalisation by type,
// fillet sizes, clear widths, area, perimeter, shear areas, centroid, second moments, product
// moment and the torsion table of a solid rectangle.
//
// Units: lengths mm, areas mm², second moments mm⁴, angles radians (web angle). The functions
// read and write the caller's record only; they keep no state. Single-threaded.
#pragma once

#include <cstdio>

#include "stahl_ec3/steel_profile.h"

// Result of Calc_Steel_Profile_Section_Values besides 0 (accepted) and 1 (refused): the closed
// forms are filled but the thin-walled section model, which gives torsion constant, principal
// angle and shear centre of a thin-walled type, could not be analysed (those values stay 0).
inline constexpr int STEEL_PROFILE_VALUES_INCOMPLETE = 2;

// Checks and normalises the dimensions (adjustments stay in the record), raises too small weld
// throats to 3 mm with a print-list note, fills d_w, c_fo, c_fu, A, U, A_vz, A_vy, z_s, y_s,
// I_y, I_z, I_yz in closed form, I_T, alpha, y_M, z_M (and W_pl_y, W_pl_z while the
// plastic-modulus switch of stahl_ec3/profile_section_dwqb.h is on, else 0) from the thin-walled
// model (exact closed forms for flat bar, round bar and tube), I_w = 0 and `symmetric`, and
// checks the material for the governing thickness. The thin-walled model is left as the
// library's current model. Null profile, mode 2 and type 0: 0 without change. A refused name or
// dimension set writes its line into the print list (oli may be null) and with `show` a message
// box; prefix may be null.
// 0 accepted, 1 refused or material error, STEEL_PROFILE_VALUES_INCOMPLETE (see above).
int Calc_Steel_Profile_Section_Values(STEEL_PROFILE* p, FILE* oli, int show, const char* prefix);

// 1 for the types whose torsion constant, shear centre and principal angle need the
// thin-walled section model (every type but flat bar, round bar and tube).
int Steel_Profile_Needs_Thin_Walled_Values(const STEEL_PROFILE* p);

// Fillet sizes at the top junction (s_o), the bottom junction (s_u) and the second radius s_3;
// every out pointer may be null.
void Get_Profile_Fillet_Sizes(const STEEL_PROFILE* p, double* s_o, double* s_u, double* s_3);
// Web inclination of box (16) and trapezoid (17) in radians, else 0.
double Calc_Profile_Web_Angle(const STEEL_PROFILE* p);
// c_fo (top != 0) or c_fu (top == 0): flange width without root fillet or weld.
double Calc_Profile_Flange_Width_c(const STEEL_PROFILE* p, int top);
double Calc_Profile_Shear_Area_z(const STEEL_PROFILE* p);
// Closed-form second moments; they read z_s and y_s of the record, so set the centroid first.
double Calc_Profile_I_y(const STEEL_PROFILE* p);
double Calc_Profile_I_z(const STEEL_PROFILE* p);
// I_T = beta t³ b of a solid rectangle (sides in any order, mm); W_T = alpha t² b into *W_T
// when given. 0 (W_T untouched) when a side is below 0.001 mm.
double Calc_Rectangle_Torsion_Constants(double side_1, double side_2, double* W_T);
// (b + c) a / 2 when c exceeds b by more than 0.001, else a b.
double Calc_Trapezoid_Area(double a, double b, double c);
