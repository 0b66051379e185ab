// Small report and check functions on top of the profile section and the classification: the
// section-value print of a (stiffened) profile, stresses at named points, the c/t utilisation
// for a design method, and the plate- and shear-buckling notes of the plastic section check.
//
// Units: profile values mm; forces N, moments Nmm (compression and sagging as the
// classification takes them); strengths N/mm². Module state: the table of the stress points of
// the last call without forces (PROFILE_STRESS_POINT_MAX records), read by the call with
// forces. Single-threaded.
#pragma once

#include <cstdio>

#include "stahl_ec3/profile_section_dwqb.h"
#include "vemoextr/dwqb_values.h"

// N [N], M_y [Nmm], V_z [N], M_z [Nmm], V_y [N], and a sixth value that only takes part in the
// all-zero test.
struct PROFILE_FORCES {
    double N, M_y, V_z, M_z, V_y, sixth;
};

// Design methods of the buckling notes.
inline constexpr int DESIGN_METHOD_NONE = -1;            // no note
inline constexpr int DESIGN_METHOD_ELASTIC_ELASTIC = 0;  // admissible class 3
inline constexpr int DESIGN_METHOD_ELASTIC_PLASTIC = 1;  // any positive value: class 2

// Section values of `profile` (computed silently first; its error is returned at once) and,
// unless of mode 2, of the stiffened section of `stiffened` (its stiffeners, gaps and mirror
// flag): level 0 or no file prints nothing, level 1 one line, level 2+ a block with heading.
// With the W_pl flag the plastic moduli are computed too and printed when above 0.1 mm³.
// 0 ok; the profile computation's error; 1 when the stiffened section cannot be computed.
int Print_Section_Values(const STIFFENED_PROFILE* stiffened, STEEL_PROFILE* profile, FILE* oli, int level,
                         int W_pl_flag);

// Without forces: lays out the stiffened profile with its stress points (line numbers filled),
// clears their results and prepares one unit-stress record per point. With forces: the
// stresses of the prepared points (N/mm²) into the points. 0 ok, 1 failure.
int Calc_Stiffened_Profile_Stress_Points(STIFFENED_PROFILE* stiffened, const PROFILE_FORCES* forces, FILE* oli);

// The forces of the thin-walled model (kN, kNcm) of a PROFILE_FORCES record (N, Nmm).
DWQB_FORCES Make_Profile_DWQB_Forces(const PROFILE_FORCES* forces);

void Init_Stiffened_Profile(STIFFENED_PROFILE* stiffened);
void Clear_Profile_Forces(PROFILE_FORCES* forces);

// c/t utilisation for the design method (target class 2 for a positive method, 3 for 0; 0 for
// a negative method or mode 2), through Calc_Section_Class with the file and level.
double Get_Section_Class_Utilisation(const STEEL_PROFILE* profile, int design_method, double N, double M_y, double M_z,
                                     double gamma_M0, int no_increase, int use_material_E, FILE* oli, int level);

// Plate-buckling notes: the class of the whole profile (Check_Plate_Buckling) or of its web
// (Check_Web_Plate_Buckling) against the admissible class of the design method. 1 when a more
// precise check is needed, else 0 (also for a negative method and mode 2, with nothing
// printed). A null file only suppresses the text.
int Check_Plate_Buckling(const STEEL_PROFILE* profile, int design_method, double N, double M_y, double M_z,
                         double gamma_M0, FILE* oli, int level);
int Check_Web_Plate_Buckling(const STEEL_PROFILE* profile, int design_method, double N, double M_y, double M_z,
                             double gamma_M0, FILE* oli, int level);

// Shear buckling of a web plate h_p x t_p [mm] after EN 1993-1-5, 5.1(2): h_p/t_p against
// 72 eps/eta (eta of the active national annex, 1 without one). 1 when exceeded, else 0.
int Check_Shear_Buckling(double h_p, double t_p, double f_y, double E, FILE* oli, int level);
