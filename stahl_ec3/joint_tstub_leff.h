// Effective lengths of the equivalent T-stub (EN 1993-1-8, Tables 6.4, 6.5 and 6.6, and three
// published methods for rows of four bolts): the factor α of Figure 6.11, m and e_min of a
// T-stub cut from a profile, the row functions and the sums Σl_eff,1 and Σl_eff,2.
//
// Units: lengths mm. Print level: 0 or less silent, 1 short, above 1 formulas and indented
// blocks. A print-list file may be null (silent).
#pragma once

#include <cstdio>

#include "stahl_ec3/joint_tstub_record.h"

// Working record of one row kind.
struct ROW_GEOMETRY {
    int single, next, inner, stiffened;
    double m, e, e1, m2, p, m1, b_p, w;
    double w4, b_st, a_st;
    double alpha;             // α used by the row
    double l_nc_i, l_cp_i;    // inner row
    double l_nc_si, l_cp_si;  // inner row next to the stiffener or flange
    double l_nc_a, l_cp_a;    // outer (end) row
    double l_nc_sa, l_cp_sa;  // outer row next to the stiffener or flange; extended end plate
};

// α of Figure 6.11 between 4.45 and 8; -1 when it cannot be determined (e or m below 0.001:
// silently).
double Calc_Alpha_Factor(FILE* oli, int level, double m, double e, double m2);
// m of the T-stub: position 2 m1; a given m (>= 0.001) as it is; else 0.5 (b_f - t_w) - w_s - e.
double Calc_TStub_m(int position, double b_f, double t_w, double w_s, double e, double m1, double m_given, FILE* oli,
                    int level);
// e_min: position 2 e1; else e - (b - b_o)/2 when the other plate is narrower, else e.
double Calc_TStub_e_min(int position, double b, double b_o, double e, double e1, FILE* oli, int level);

void Calc_Leff_Column_Flange_Row(ROW_GEOMETRY* g, FILE* oli, int level);
void Calc_Leff_End_Plate_Row(ROW_GEOMETRY* g, FILE* oli, int level);
void Calc_Leff_Four_Bolt_Row(ROW_GEOMETRY* g, int method_4, FILE* oli, int level);

// Writes sum_leff1 and sum_leff2 (both -1 when they cannot be determined); nothing when the
// lengths are given.
void Calc_TStub_Effective_Lengths(TSTUB_RECORD* t, int position, double d_p, FILE* oli, int level, int quiet_single);
