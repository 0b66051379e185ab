// Effective lengths of the equivalent T-stub (EN 1993-1-8, Tables 6.4, 6.5 and 6.6, and three
// published methods for rows of four bolts): the factor α of Figure 6.11, m and e_min of a
// T-stub cut from a profile, the row functions and the sums Σl_eff,1 and Σl_eff,2.
//
// Each value is computed into a record first (Calc_* / Compute_*), and a print function writes
// the record into the print list afterwards (Print_*); Calc_TStub_Effective_Lengths runs both.
//
// Units: lengths mm. Print level: 0 or less silent, 1 short, above 1 formulas and indented
// blocks. A print-list file may be null (silent).
#pragma once

#include <cstdio>

#include "stahl_ec3/joint_tstub_record.h"

// How α of Figure 6.11 was found.
inline constexpr int ALPHA_FROM_CURVES = 0;         // the closed form of the chart's curves
inline constexpr int ALPHA_FROM_CHART = 1;          // the digitised chart
inline constexpr int ALPHA_FROM_APPROXIMATION = 2;  // the curves searched with a narrowed branch

// α of Figure 6.11 and the values it was found from.
struct ALPHA_FACTOR {
    int evaluated;            // 0: e or m below 0.001 (no α; nothing to print)
    double lambda1, lambda2;  // m / (m + e) and m2 / (m + e)
    double alpha;             // between 4.45 and 8; -1 when it cannot be determined
    int source;               // ALPHA_FROM_*
};

// Formulas of a row: Tables 6.4/6.5 of the column flange, Table 6.6 of the end plate, or one of
// the methods for four bolts a row.
inline constexpr int LEFF_COLUMN_FLANGE = 0;
inline constexpr int LEFF_END_PLATE = 1;
inline constexpr int LEFF_FOUR_BOLTS = 2;

// Working record of one row kind: the geometry (set by the caller), then the lengths and the
// values of their print (set by the row calculation).
struct ROW_GEOMETRY {
    int single, next, inner, stiffened;
    double m, e, e1, m2, p, m1, b_p, w;
    double w4, b_st, a_st;
    double alpha;             // α used by the row
    double l_nc_i, l_cp_i;    // inner row
    double l_nc_si, l_cp_si;  // inner row next to the stiffener or flange
    double l_nc_a, l_cp_a;    // outer (end) row
    double l_nc_sa, l_cp_sa;  // outer row next to the stiffener or flange; extended end plate
    // Set by the row calculation for the print.
    int formulas;    // LEFF_*
    int method_4;    // FOUR_BOLT_* of four-bolt rows
    int alpha_used;  // α was determined for the row (alpha_factor holds how)
    ALPHA_FACTOR alpha_factor;
    double cp[7], nc[6];                    // the candidates l_eff,cp,k and l_eff,nc,k of four-bolt rows (k from 1)
    double sin_beta, cos_alpha, sin_gamma;  // angles of the yield-line pattern of the thesis method
};

// α of Figure 6.11 between 4.45 and 8; alpha -1 when it cannot be determined (e or m below
// 0.001: not evaluated).
ALPHA_FACTOR Calc_Alpha_Factor(double m, double e, double m2);
void Print_Alpha_Factor(const ALPHA_FACTOR& a, FILE* oli, int level);
// m of the T-stub: position 2 m1; a given m (>= 0.001) as it is; else 0.5 (b_f - t_w) - w_s - e.
double Calc_TStub_m(int position, double b_f, double t_w, double w_s, double e, double m1, double m_given);
// The line of m as Calc_TStub_m found it from these inputs (nothing for a given m).
void Print_TStub_m(int position, double m, double e, double w_s, double m_given, FILE* oli, int level);
// e_min: position 2 e1; else e - (b - b_o)/2 when the other plate is narrower, else e.
double Calc_TStub_e_min(int position, double b, double b_o, double e, double e1);
void Print_TStub_e_min(int position, double e_min, FILE* oli, int level);

void Calc_Leff_Column_Flange_Row(ROW_GEOMETRY* g);
void Calc_Leff_End_Plate_Row(ROW_GEOMETRY* g);
void Calc_Leff_Four_Bolt_Row(ROW_GEOMETRY* g, int method_4);
// The formulas of a calculated row.
void Print_Leff_Row(const ROW_GEOMETRY& g, FILE* oli, int level);

// The row kinds of one T-stub and their sums.
struct TSTUB_LEFF {
    int computed;   // 0: given lengths, rows without lengths, too many rows or distance faults
    int group;      // 0 one row, 1 a group of two-bolt rows, 2 a group without sums
    int row_count;  // rows used in rows[]: the single row; or the end, inner and other inner row
    ROW_GEOMETRY rows[3];
    int with_next;                // the group has an inner row next to the stiffener or flange
    int plain_count;              // other inner rows of the group
    double cp, nc;                // Σl_eff,cp and Σl_eff,nc
    double sum_leff1, sum_leff2;  // -1 when they cannot be determined
};

// Applies the row rules of the position and computes the lengths; sum_leff1 and sum_leff2 of
// the record are written (both -1 when they cannot be determined), nothing when the lengths are
// given.
TSTUB_LEFF Compute_TStub_Effective_Lengths(TSTUB_RECORD* t, int position, double d_p);
// quiet_single: a single row prints nothing.
void Print_TStub_Effective_Lengths(const TSTUB_RECORD& t, int position, const TSTUB_LEFF& leff, FILE* oli, int level,
                                   int quiet_single);
void Calc_TStub_Effective_Lengths(TSTUB_RECORD* t, int position, double d_p, FILE* oli, int level, int quiet_single);
