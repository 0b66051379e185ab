// Whole check of one weld connection: data check, the checks of its weld kind (EN 1993-1-8
// 4.5 to 4.7), the design of fillet welds with packing plates, the largest utilisation U_max
// and the verdict.
//
// Compute_Weld_Connection fills a WELD_CONNECTION_RESULT without any output;
// Print_Weld_Connection writes the report from it. The data check collects its lines as
// findings (stahl_ec3/check_findings.h) into the result; the print writes them, the detailed
// ones from print level 2 on.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "stahl_ec3/check_findings.h"
#include "stahl_ec3/weld_connection.h"
#include "stahl_ec3/weld_resistances.h"

// Design of fillet welds across a packing plate: the throat required and whether the given
// one reaches it.
struct WELD_PACKING_RESULT {
    double angle;        // smallest opening angle used (°)
    int angle_shown;     // it differs from 90°
    double cw;           // cos(theta/2)
    double a;            // given throat (mm)
    double U_max;        // utilisation of the weld before the design
    double a_erf_found;  // U_max a, or a when the weld carries nothing (mm)
    int raised_to_min;   // a_erf below 3 mm was raised to 3 mm
    double a_erf;        // after the minimum (mm)
    double a1;           // leg length required, a_erf / cos(theta/2) (mm)
    int thin_packing;    // the packing plate is thinner than that leg
    double required;     // throat required (mm)
    int forces_present;  // compared with the given throat
    double r;            // required / a (1000 for a = 0)
};

// Plug weld: shear over the hole area, resistance per length of the hole's perimeter.
struct WELD_PLUG_RESULT {
    int resultant_ran;                // load mode 0: the resultant of the internal forces
    WELD_RESULTANT_RESULT resultant;  // stopped: the check ends there
    double A_w;                       // weld area (mm²)
    double f_vw_d;                    // N/mm²
    double F_w_Rd;                    // per length of the perimeter, N/m; -1 for invalid data
    int compared;                     // loaded: F_w,Ed against F_w,Rd
    WELD_COMPARISON comparison;
};

// One run of the weld's method, at an opening angle when the weld is checked at two.
struct WELD_PASS_RESULT {
    int angle_line;  // the angle heads the pass
    double angle;    // opening angle of the pass (°)
    WELD_METHOD_RESULT method;
};

struct WELD_CONNECTION_RESULT {
    int data_checked;              // the data check ran
    CHECK_FINDINGS data_findings;  // the lines of the data check
    int data_failed;               // the data check failed
    int no_calculation;            // WELD_OPT_NO_CALCULATION: only the closing lines
    std::string index;             // subscript of the printed U
    int kind;                      // WELD_RECORD kind
    int full_penetration;          // butt weld welded through
    std::vector<WELD_PASS_RESULT> passes;
    int calculation_failed;  // a pass or the plug check failed
    int packing_ran;
    WELD_PACKING_RESULT packing;
    int plug_ran;
    WELD_PLUG_RESULT plug;
    // The closing lines.
    int forces_present, print_utilisation;
    int result_flags;
    double U_max;
};

// 0 when the check ran (whatever the utilisation), 1 when the data check failed or a
// calculation error occurred; U_max is then -1 and result_flags says which (bit 0 data,
// bits 0 and 1 calculation). Writes result_flags, the stresses, strengths, forces, A_w and
// U_max; the input values stay as they were. show: the data check's message boxes.
int Compute_Weld_Connection(WELD_CONNECTION* c, int show, const char* index, WELD_CONNECTION_RESULT* r);
// The report of a computed check at the print level.
void Print_Weld_Connection(const WELD_CONNECTION_RESULT& r, FILE* oli, int level);
// Computes and prints; returns as Compute_Weld_Connection.
int Calc_Weld_Connection(WELD_CONNECTION* c, FILE* oli, int level, int show, const char* index);
