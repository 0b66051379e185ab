// Weld connection: one weld joining two plates, with its loading and its results
// (EN 1993-1-8, 4.5 to 4.7).
//
// Units inside the record: lengths mm, forces N, moments Nm, forces per length N/m, stresses
// N/mm². Prints show kN (x 0.001), kNm (x 0.001) and kN/cm (x 1e-5).
// The record is plain data owned by its caller (usually a stack record for one check); the
// partial-factor set and the annex block it points to are not owned and must outlive the check.
#pragma once

#include <cstdio>

#include "stahl_ec3/partial_factors.h"
#include "stahl_ec3/plate_record.h"
#include "stahl_ec3/weld_record.h"

inline constexpr int WELD_CONNECTION_VERSION = 6;

// Bits of WELD_CONNECTION::options.
inline constexpr int WELD_OPT_NO_RULES = 0x04;        // skip the thickness and throat rules
inline constexpr int WELD_OPT_DIRECTIONAL = 0x08;     // directional method (else simplified)
inline constexpr int WELD_OPT_NO_CALCULATION = 0x10;  // only the closing lines
inline constexpr int WELD_OPT_SIDE_RULE = 0x20;       // side value acts on the partial-penetration rule
inline constexpr int WELD_OPT_ECCENTRIC = 0x28;       // both: one-sided weld with eccentricity moment

// Load modes.
inline constexpr int WELD_LOAD_INTERNAL_FORCES = 0;  // internal forces of plate 2
inline constexpr int WELD_LOAD_PER_LENGTH = 1;       // forces per length on the weld
inline constexpr int WELD_LOAD_STRESSES = 2;         // stresses in the weld

struct WELD_CONNECTION {
    WELD_RECORD weld;
    int side;                              // 0 both sides, 1 left weld only, 2 right weld only
    PLATE_RECORD plate_1;                  // carries slot and plug holes
    PLATE_RECORD plate_2;                  // "Anschlussblech 2", whose internal forces are given
    int packing;                           // 1: packing plate between the plates
    double t_p;                            // packing-plate thickness
    int options;                           // WELD_OPT_*
    int load_mode;                         // WELD_LOAD_*
    double N_Ed;                           // normal force of plate 2 (N)
    double M_p_Ed;                         // moment about the weld axis (Nm)
    double M_s_Ed;                         // moment about the axis perpendicular to the weld axis (Nm)
    double V_p_Ed;                         // shear parallel to the weld axis (N)
    double V_s_Ed;                         // shear perpendicular to the weld axis (N)
    double F_sigma_perp;                   // F_Ed(sigma_perp), N/m
    double F_tau_perp;                     // F_Ed(tau_perp), N/m
    double F_tau_par;                      // F_Ed(tau_par), N/m
    double sigma_perp, tau_perp, tau_par;  // stresses on the throat plane
    double F_w_Ed_given;                   // resultant force per length (load mode 1, simplified), N/m
    double sigma_w_Ed;                     // resultant stress
    int common_material;                   // print the material of plate 1 once
    int forces_present;                    // 1: design forces given; 0: resistances only
    int print_utilisation;                 // 1: end with the maximum utilisation
    int skip_data_check;                   // 1: the check does not run the data check
    PARTIAL_FACTOR_SET* factors;           // not owned
    const NAD_EC3_BLOCK* annex;            // not owned; the national annex the checks apply, null: the active set
    double l_eff;                          // effective weld length, set by the data check
    int result_flags;                      // bit 0 data check failed; bits 0 and 1 calculation failed
    double sigma_1_w_Ed;                   // equivalent stress of condition 1
    double sigma_2_w_Ed;                   // |sigma_perp| of condition 2
    double f_1w_d;                         // f_u / (beta_w gamma_M2)
    double f_2w_d;                         // 0.9 f_u / gamma_M2
    double F_w_Ed;                         // resultant design force per length, N/m
    double F_w_Rd;                         // design resistance per length, N/m
    double f_vw_d;                         // design shear strength of the simplified method
    double A_w;                            // weld area of a plug weld (mm²)
    double U_max;                          // largest utilisation; -1 after a failed check
};

void Init_Weld_Connection(WELD_CONNECTION* c);  // result fields untouched
void Copy_Weld_Connection(const WELD_CONNECTION* src, WELD_CONNECTION* dst);
int Write_Weld_Connection(FILE* file, const WELD_CONNECTION* c);  // version 6; 0 ok, 1 failure
// Reads versions 0 to 6 and converts the older ones; 0 ok, 1 on a refused version, a short
// read or a null argument.
int Read_Weld_Connection(FILE* file, WELD_CONNECTION* c);
// Data check; sets l_eff and may change side, theta, e and the plug-hole length. 1 on an error.
// Collects every line of the report into `findings` in one pass (the detailed ones too) and
// prints nothing; show: the message boxes.
int Check_Weld_Connection_Data(WELD_CONNECTION* c, int show, CHECK_FINDINGS& findings);
// The same, printing the findings at once (the detailed ones with print_all).
int Check_Weld_Connection_Data(WELD_CONNECTION* c, FILE* oli, int show, int print_all);
// One description line of a weld. side: below 0 none, 0 both sides, other one side.
// part: 0 every kind; 1 fillet welds without kind and side words; 2 fillet and butt welds;
// 3 as 2 without the side words.
void Print_Weld_Input(const WELD_RECORD* w, int side, int no_penetration, FILE* oli, int part);
void Print_Weld_Connection_Input(const WELD_CONNECTION* c, FILE* oli, int level);
