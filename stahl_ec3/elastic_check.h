// Elastic cross-section check of a steel member to EN 1993-1-1, 6.2 for one set of design
// internal forces: flat and round bars in closed form (comparison stress against f_y/gamma_M0
// together with the c/t classification), every other section through the member check.
//
// Forces in kN, moments in kNm, bimoment in kNm²; stresses out in N/mm². The profile is read
// only; every result pointer and the file may be null. Module state: the check number only.
#pragma once

#include <cstdio>

#include "stahl_ec3/classification.h"
#include "stahl_ec3/section_stress_check.h"
#include "stahl_ec3/steel_profile.h"

// Status bits of the section checks.
inline constexpr int SECTION_CHECK_DONE = 0x100;           // the results are valid
inline constexpr int SECTION_CHECK_PLASTIC = 0x4000;       // plastic interaction result
inline constexpr int SECTION_CHECK_NOT_POSSIBLE = 0x8000;  // the section cannot be checked
inline constexpr int SECTION_CHECK_GRADE_MISMATCH = 0x80000;

// Sets to zero the forces that the section checks count as none: below 0.01 kN for N, V_y, V_z,
// 0.0001 kNm for M_y, M_z, T_t, T_w and 0.000001 kNm² for B. unit is the size of the caller's
// force unit in kN inverted (1 for kN and m, 1000 for N and mm); moments and the bimoment scale
// with its square and cube.
void Drop_Negligible_Section_Forces(double unit, double& N, double& M_y, double& M_z, double& V_y, double& V_z,
                                    double& T_t, double& T_w, double& B);

// kind: 0 elastic, 1 plastic, 2+ further plastic variants; check: 1 against the resistance
// (zero forces need no check), 0 stresses only; level: below 1 verdict lines only, 1 short,
// 2+ full. Results: U, U_sigma, U_ct, sigma_max, sigma_min, tau, sigma_v, extra.
// Returns the status word: 0 nothing checked (zero forces, a refused combination, a section
// without description), SECTION_CHECK_GRADE_MISMATCH when the steel grade's yield strength for
// the governing thickness is not the material's, else SECTION_CHECK_DONE with the bits of the
// member check (SECTION_CHECK_PLASTIC, SECTION_CHECK_NOT_POSSIBLE) for non-bar sections.
// Compute_Section_Stresses, then Print_Section_Stresses.
int Check_Section_Stresses(const STEEL_PROFILE* profile, double gamma_M0, int class_no_increase,
                           int class_use_material_E, int check, int kind, double N, double M_y, double M_z, double V_y,
                           double V_z, double T_t, double T_w, double B, double* U, double* U_sigma, double* U_ct,
                           double* sigma_max, double* sigma_min, double* tau, double* sigma_v, double* extra, FILE* oli,
                           int level);

// What Check_Section_Stresses used and found; Print_Section_Stresses reads only this record
// (the c/t lines of a flat or round bar are written by the classification for the record's
// profile and forces).
inline constexpr int SECTION_NOTE_NONE = 0;
inline constexpr int SECTION_NOTE_NO_FORCES = 1;   // every force negligible: no check needed
inline constexpr int SECTION_NOTE_XAMO = 2;        // a 7K-XAMO section cannot be checked plastically
inline constexpr int SECTION_NOTE_NO_PLASTIC = 3;  // no plastic check for this profile
inline constexpr int SECTION_NOTE_NO_VALUES = 4;   // a bar without section values
struct SECTION_STRESSES_RESULT {
    const STEEL_PROFILE* profile = nullptr;  // null: nothing was checked
    int type = 0;                            // the profile's type
    double gamma_M0 = 0;
    int class_no_increase = 0, class_use_material_E = 0, check = 0, kind = 0;
    bool with_U_sigma = true, with_U_ct = true;  // the caller asked for these utilisations
    // The forces after the negligible ones were dropped (kN, kNm, kNm²); a round bar's resultant
    // moment and shear force stand in M_y and V_z.
    double N = 0, M_y = 0, M_z = 0, V_y = 0, V_z = 0, T_t = 0, T_w = 0, B = 0;
    int note = SECTION_NOTE_NONE;
    bool warping_dropped = false;  // T_w and B of a tube or bar were set to 0
    bool member_check = false;     // the member check ran: its record
    SECTION_STRESS_CHECK_RESULT section;
    bool closed_form = false;             // a flat or round bar in closed form (N/mm²)
    SECTION_CLASS_RESULT classification;  // closed form with U_ct: the c/t classification for these forces
    double sigma_Rd = 0, sigma_max = 0, sigma_min = 0, tau = 0, sigma_v = 0, U_sigma = 0, U_ct = 0;
    int status = 0;  // as Check_Section_Stresses returns it
};
SECTION_STRESSES_RESULT Compute_Section_Stresses(const STEEL_PROFILE* profile, double gamma_M0, int class_no_increase,
                                                 int class_use_material_E, int check, int kind, double N, double M_y,
                                                 double M_z, double V_y, double V_z, double T_t, double T_w, double B,
                                                 bool with_U_sigma = true, bool with_U_ct = true);
void Print_Section_Stresses(const SECTION_STRESSES_RESULT& result, FILE* oli, int level);

void Set_Section_Check_Number(int n);
// "_<n>" in a static buffer, valid until the next call.
const char* Get_Section_Check_Number_Text();
