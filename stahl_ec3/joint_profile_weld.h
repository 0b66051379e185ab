// Weld connection of a profile end to a plate (EN 1993-1-8, 4.5.3): the record with its loading
// and results, the fixed weld-line slots of every profile type, the check of one weld line, and
// the check of the whole weld group as a cross-section of thin lines ("Linienquerschnitt"):
// section values, distribution of N, M_y, M_z, V_y, V_z and M_x over the lines, the stresses in
// the end points and their check by the directional or the simplified method.
//
// The calculation computes into a PROFILE_WELD_RESULT; the report (print list) is written from
// that result; Calc_Profile_Weld_Connection does both and stores the results in the record.
// Units in the record: lengths mm, forces N, moments Nmm, stresses N/mm², angles degrees.
// Inside the result: forces kN and moments kNm for the design values, line forces N and Nmm.
// The record owns no memory; the caller owns it. Single-threaded.
#pragma once

#include <cstdio>

#include "stahl_ec3/partial_factors.h"
#include "stahl_ec3/plate_record.h"
#include "stahl_ec3/steel_profile.h"
#include "stahl_ec3/weld_connection.h"

inline constexpr int PROFILE_WELD_SLOTS = 20;
inline constexpr int PROFILE_WELD_NUMBERS = 12;
inline constexpr int PROFILE_WELD_POINTS = 8;

// Slots of the faces.
inline constexpr int WSLOT_TOP_OUTSIDE = 0, WSLOT_TOP_INSIDE_1 = 1, WSLOT_WEB_1 = 2, WSLOT_BOTTOM_OUTSIDE = 3,
                     WSLOT_BOTTOM_INSIDE_1 = 4, WSLOT_TOP_INSIDE_2 = 5, WSLOT_WEB_2 = 6, WSLOT_BOTTOM_INSIDE_2 = 7,
                     WSLOT_TOP_EDGE_1 = 8, WSLOT_BOTTOM_EDGE_1 = 9, WSLOT_TOP_EDGE_2 = 10, WSLOT_BOTTOM_EDGE_2 = 11,
                     WSLOT_TOP_OUTSIDE_HALF = 12, WSLOT_BOTTOM_OUTSIDE_HALF = 13;

// Places of PROFILE_WELD_CONNECTION::governing.
enum PROFILE_WELD_GOVERNING {
    GOV_SIGMA_PERP,
    GOV_TAU_PERP,
    GOV_TAU_PAR,
    GOV_SIGMA_1,
    GOV_F_1WD,
    GOV_SIGMA_2,
    GOV_F_2WD,
    GOV_SIGMA_X,
    GOV_TAU_Y,
    GOV_TAU_Z,
    GOV_F_W_ED,
    GOV_F_W_RD,
    GOV_COUNT
};
// Rows of PROFILE_WELD_CONNECTION::stress_slot.
enum PROFILE_WELD_EXTREME { EXT_SIGMA_MAX, EXT_SIGMA_MIN, EXT_TAU_Y_MAX, EXT_TAU_Z_MAX, EXT_COUNT };

struct PROFILE_WELD_CONNECTION {
    double gamma_M2;
    PLATE_RECORD plate;  // the plate welded to (material and t)
    double theta;        // opening angle of the weld
    int kind;            // WELD_KIND
    int full_penetration;
    int end_reduction;  // 1: ends not executed to full size (fillet: l - 2a)
    int line_section;   // 1: the lines are the profile's wall lines
    STEEL_PROFILE profile;
    double a[PROFILE_WELD_SLOTS];    // throat per slot; welded above 0.1
    double l[PROFILE_WELD_SLOTS];    // length per slot; <= 0.1: the whole clear face
    int number[PROFILE_WELD_SLOTS];  // weld number 1..12 per slot
    int all_round;
    int shear_method;  // 0 conventional split, 1 own second moments, 2 with parallel-axis terms
    int no_limit_checks;
    int no_data_check;
    int no_symmetry;
    double contact_share;  // share of compression passed by contact, limited to 0.75
    int check_welds;       // >= 1 check; 0 stresses only; < 0 stresses only, lines named "Linie"
    int directional_method;
    double N, M_y, M_z, V_y, V_z, M_x;  // at the profile's centroid, N and Nmm
    double U_max;                       // -1 when the calculation failed
    double U_slot[PROFILE_WELD_SLOTS];
    double governing[GOV_COUNT];
    double stress_slot[EXT_COUNT][PROFILE_WELD_SLOTS];
};

int Init_Profile_Weld_Connection(PROFILE_WELD_CONNECTION* c);  // 0
// HE400A welded all round (10 mm flanges, 5 mm web) to an S235 plate of 24 mm with the default
// forces; the result of the plate check.
int Set_Profile_Weld_Connection_Defaults(PROFILE_WELD_CONNECTION* c);
// Clear face length and weld number of each slot of the profile type; the slots used, -1 for a
// type without weld lines, 0 without a length array.
int Get_Profile_Weld_Lines(const STEEL_PROFILE* p, double length[PROFILE_WELD_SLOTS], int number[PROFILE_WELD_SLOTS]);
void Limit_Profile_Weld_Lengths(const STEEL_PROFILE* p, double length[PROFILE_WELD_SLOTS]);
// One weld line of throat a on a part of thickness t as a weld connection; load is the weld
// length (directional method, with the record's forces) or the given weld stress. 1 on an error.
int Check_Profile_Weld_Line(PROFILE_WELD_CONNECTION* c, double a, double t, double load,
                            const MATERIAL_RECORD* material, FILE* oli, int level);

// ---- the line cross-section --------------------------------------------------------------

struct PROFILE_WELD_POINT {
    double y, z;  // y from the profile's centroid, z from the top edge; z = -1: none
    double sigma_x, tau_y, tau_z, tau_T;
    int contact;  // 1: compressed point relieved by pressure contact
    int checked;
    double U;  // -1 for a failed check
    double sigma_perp, tau_perp, tau_par;
    double sigma_1, f_1wd, sigma_2, f_2wd, F_w_Ed, F_w_Rd;
};

struct PROFILE_WELD_LINE {
    int active;      // welded
    int along_y;     // 1 parallel to y, 0 parallel to z
    int no_shear;    // flange edges carry no shear of the conventional split
    int twin;        // mirror twin slot of symmetric welds, -1 none
    double a, l, t;  // throat, effective length, thickness of the connected part
    double A, y, z;  // area, centre relative to the profile's centroid
    double I_1, I_2, I_12;
    int data_error;                // weld data check failed
    int too_short;                 // dropped by the effective-length check
    double N, M_y, M_z, V_y, V_z;  // line forces (N, Nmm)
    int n_points;
    PROFILE_WELD_POINT points[PROFILE_WELD_POINTS];
};

// Stops of the calculation.
enum PROFILE_WELD_STOP {
    PW_STOP_NONE,
    PW_STOP_NO_SECTION,
    PW_STOP_DATA,
    PW_STOP_EQUILIBRIUM,
    PW_STOP_SHEAR_SPLIT,
    PW_STOP_TYPE
};

struct PROFILE_WELD_RESULT {
    int stop;                // PROFILE_WELD_STOP
    int stop_shear;          // equilibrium: the shear forces do not add up either
    int stop_V_y, stop_V_z;  // conventional split impossible for V_y / V_z
    int round;               // round bar or tube
    int line_mode;           // lines at the middle of the parts
    int symmetric;
    const char* name;  // "Naht" or "Linie"
    const char* plural;
    double N, M_y, M_z, V_y, V_z, M_x;  // kN, kNm (M_z, V_y, M_x cleared by symmetry)
    double A_w, A_w_y, A_w_z, sum_l, y_w, z_w, I_w_y, I_w_z, I_w_yz, W_w_t;
    int torsion_ignored;  // M_x given, no torsion modulus
    int torsion_open;     // torsion modulus of an outline that is not welded all round
    double tau_T;
    int forces_per_line;  // step of the line forces ran
    double M_w_y, M_w_z;  // moments at the centroid of the line cross-section (direct stresses)
    int moments_moved;
    double contact_share;
    double sigma_max, sigma_min, tau_y_max, tau_z_max;
    double U_max;
    int governing_slot, governing_point;
    PROFILE_WELD_LINE lines[PROFILE_WELD_SLOTS];
    int slot_of_number[PROFILE_WELD_NUMBERS + 1];  // -1 for a number without slot
};

// The weld connection that checks one point of a line by its given stresses: weld, plates and the
// partial-factor set (filled with the record's γ_M2; it must outlive the check). The caller sets
// the stresses.
void Prepare_Point_Weld_Check(const PROFILE_WELD_CONNECTION* c, const PROFILE_WELD_LINE* line,
                              PARTIAL_FACTOR_SET* factors, WELD_CONNECTION* w);

// Computes into result without any output; the record's result fields are written too.
// 0 when the calculation finished, 1 when it stopped.
int Compute_Profile_Weld_Connection(PROFILE_WELD_CONNECTION* c, PROFILE_WELD_RESULT* result);
// The report of a computed result (print level below 1: nothing).
void Print_Profile_Weld_Connection(PROFILE_WELD_CONNECTION* c, const PROFILE_WELD_RESULT* result, FILE* oli, int level,
                                   int report_details, int sketch, int report_distribution);
// 0 when the calculation finished (the verdict is in U_max), 1 when it stopped with an error.
int Calc_Profile_Weld_Connection(PROFILE_WELD_CONNECTION* c, FILE* oli, int level, int report_details, int sketch,
                                 int report_distribution);
