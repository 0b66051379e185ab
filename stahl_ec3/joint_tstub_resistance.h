// Design tension resistance F_T,Rd of the equivalent T-stub flange (EN 1993-1-8, 6.2.4 and
// Table 6.2: modes 1, 2 and 3 with and without prying, methods 1 and 2, backing plates), with
// the three methods for four bolts per row, the L-stub, the tension capacity of the beam flange
// and of its welds, and the utilisation under the design forces.
//
// The calculation computes into a TSTUB_RESISTANCE result record; the print writes that
// record into the print list; Calc_TStub_Resistance runs both and stores the results in the
// T-stub. Units: lengths mm, forces N, moments Nmm; printed in kN and kNm.
#pragma once

#include <cstdio>

#include "stahl_ec3/joint_tstub_record.h"

struct TSTUB_RESISTANCE {
    int input_error;      // geometry, dimensions, plates, fastener or partial factors
    int lengths_missing;  // Σl_eff,1, Σl_eff,2, e_min or m below 0.001
    int four_bolt, l_stub, ultimate;
    double t_f, f, gamma;  // flange thickness and the strength and factor of the plastic moments
    double t_st, f_st;     // stiffener thickness and strength
    double f_y_st;         // stiffener yield strength (beam-flange capacity)
    double gamma_M0, gamma_M2, gamma_M7;
    double t2_used, t_bp_used;
    double m, e_min, n, n_1, n_2, m_s, n_s;
    double M_pl_1, M_pl_2, M_pl_st_1, M_pl_st_2, M_bp;  // Nmm
    double F_t_Rd, sum_F_t_Rd;                          // N
    double L_b, L_b_star;
    int prying;       // 0: L_b >= L_b* + 0.001
    double d_w, e_w;  // effective bolt position of method 2
    double eta_F, eta_S, psi_Fi, psi_Fa, e_prime;
    double F_T_12;  // without prying
    double F_T_1, F_T_1_F, F_T_1_S;
    double F_T_2, F_T_2_F, F_T_2_S, F_T_2_p, F_T_2_np;
    double F_T_3, F_T_4;
    int mode_3_governs, mode_3_limited;
    double F_T_modes;  // after the modes and the L-stub halving
    int flange_check;  // 0 none, 1 position 2, 2 positions 0/1; -1 A_F = 0, -2 A_S = 0
    double A_F, A_S, max_F;
    int weld_checked;
    double f_w, F_T_w_Rd;  // weld strength (f_vw,d or f_1w,d) and weld resistance
    double F_T_Rd;         // final resistance
    int checked;           // loads given and F_T,Ed above 0.001
    int one_bolt;
    double F_T_Ed, F_T_Rd_check, U;
    int failed;  // bit 1 of the result flags
    double utilisation;
};

// Normalises the record, checks it and computes into result; the record's result fields are
// not written. With a file the data check writes its findings (and shows message boxes).
// 1 on an input error, else 0.
int Compute_TStub_Resistance(TSTUB_RECORD* t, TSTUB_RESISTANCE* result, FILE* oli);
// Writes the calculation of a computed result into the print list (null: nothing).
void Print_TStub_Resistance(const TSTUB_RECORD* t, const TSTUB_RESISTANCE* result, FILE* oli, int level, int quiet);
// 0 when proven (or no forces given), 1 on an input error or a utilisation above 1. With quiet
// an input error returns 1 at once without touching the results.
int Calc_TStub_Resistance(TSTUB_RECORD* t, FILE* oli, int level, int quiet);
