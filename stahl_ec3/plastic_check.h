// Plastic cross-section check of steel profiles to EN 1993-1-1, 6.2.5 to 6.2.10 in closed form
// (plastic resistances, torsion, shear with the torsion reduction, reduction for high shear,
// normal force with shear, bending with shear, bending with normal force, biaxial bending),
// and the class print of a profile through the wall-line classification.
//
// Units of Check_Section_Plastic: forces N, moments Nmm, bimoment Nmm²; profile values mm;
// stresses N/mm². The profile is read only (the check recomputes its section values with the
// plastic moduli on a copy). Every result pointer and the file may be null. No state of its
// own; it uses the current thin-walled model of the profile section. Single-threaded.
#pragma once

#include <cstdio>

#include "stahl_ec3/steel_profile.h"

// Return codes of Check_Section_Plastic.
inline constexpr int PLASTIC_CHECK_DONE = 0;          // checked, or nothing to check
inline constexpr int PLASTIC_CHECK_NOT_POSSIBLE = 2;  // refused (type, flanges, buckling, warping)

// I family (4, 5, 7, 10, 13), rectangular hollow (8), tube (9) and flat bar (1). check 0 only
// computes and prints the plastic resistances. Results: U = max(U_sigma, U_ct); U_sigma the
// largest plastic utilisation (-1 when the reduced normal resistance vanishes); U_ct the c/t
// utilisation for elastic-elastic design. A utilisation above 1 ends the check early.
int Check_Section_Plastic(const STEEL_PROFILE* profile, double gamma_M0, int class_no_increase,
                          int class_use_material_E, int check, double N, double M_y, double M_z, double V_y, double V_z,
                          double T_t, double T_w, double B, double* U, double* U_sigma, double* U_ct, FILE* oli,
                          int level);

// Classifies the profile under the internal forces (kN, kNm, kNm²) through the wall-line
// classification of the cross-section library (EN 1993-1-1, Table 5.2) and prints the class
// with the c/t utilisations. factor: divisor of the design strength handed to the
// classification; option 0 raises epsilon for parts below the design strength; fire with
// fire_factor (0.85 when below 0.001) scales epsilon; method >= 1 reports the utilisation for
// class 2 (plastic design), below 1 for class 3. *U_ct (may be null) the whole-section
// utilisation of that class. 0 done (or nothing to check), 1 when the section cannot be
// set up or classified (nothing printed then).
int Print_Section_Class_Check(const STEEL_PROFILE* profile, double factor, int option, int fire, double fire_factor,
                              int method, double N, double M_y, double M_z, double V_y, double V_z, double T_t,
                              double T_w, double B, double* U_ct, FILE* oli, int level);
