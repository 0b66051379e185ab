// Single resistances of a bolted, riveted or pinned lap joint to EN 1993-1-8: shear (Table 3.4,
// pins Table 3.10, long joints 3.8, packing plates 3.6.1 (12), M12 bolts in 2 mm holes), bearing
// (Table 3.4 with alpha_b and k1, Table 3.10 for pins), tension and punching (Table 3.4), slip
// (3.9, Tables 3.6 and 3.7) and block tearing (3.10.2).
//
// The record functions read the fastener, the plates and the joint data of a LAP_JOINT_RECORD
// (stahl_ec3/lapjoint_record.h), store their resistance in it (N) and, with a print-list file,
// write their derivation: level 0 or less nothing (tension: the value), 1 the result line,
// 2 and more also the factors and strengths. The record's factor set must be attached.
// A partial factor of zero (or a missing strength or hole diameter) makes a resistance not
// determinable: it is stored as 0 and the function returns 1, never an infinite resistance.
// Units: mm, mm², N/mm², N; prints in kN and cm².
#pragma once

#include <cstdio>

#include "stahl_ec3/lapjoint_record.h"

// F_v,Rd per shear plane. 1 when not determinable or below -0.001 N, else 0 (also for an
// oversized hole whose excess clearance leaves no shear resistance: F_v,Rd = 0).
int Calc_Bolt_Shear_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level);
// F_b,Rd of one fastener on plate 2 (plate == 2, with e1,2) or plate 1 (else, with e1,1), stored
// in F_b_Rd_2 or F_b_Rd_1. 1 when not determinable or below -0.001 N; kinds above 3: 0, nothing
// stored.
int Calc_Bolt_Bearing_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level, int plate);
// F_t,Rd; injection bolts: 0, nothing stored.
int Calc_Bolt_Tension_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level);
// B_p,Rd = 0.6 pi d_m t_p f_u / gamma_M2; rivets: 0, nothing stored.
int Calc_Punching_Shear_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level);
// F_s,Rd = k_s n mu F_p,C / gamma_M3 (category C with tension: F_p,C - 0.8 F_t,Ed); stores F_p,C
// and F_s,Rd. 1 for a fastener that is not slip-resistant or a resistance that is not
// determinable or negative; rivets: 0, nothing stored.
int Calc_Slip_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level);
// Slip factors of EN 1993-1-8: k_s by the hole type (Table 3.6: 1.0, 0.85, 0.85, 0.76, 0.7, 0.63)
// and mu by the slip class 0..3 = A..D (Table 3.7: 0.5, 0.4, 0.3, 0.2); out-of-range values
// take the nearest row.
double Get_Slip_Hole_Factor_ks(int hole);
double Get_Slip_Factor_mu(int slip_class);
// Long-joint factor beta_Lf = 1 - (L_j - 15 d) / (200 d), 0.75 <= beta_Lf <= 1 (EN 1993-1-8
// 3.8), for the joint length L_j and the bolt diameter d (mm); 1 for L_j <= 15 d.
double Calc_Long_Joint_Factor_beta_Lf(double L_j, double d);
// Preload F_p,C (N) of a slip check: 0.7 f_ub A_s, or the fastener's given preload when that is
// smaller. With a file it writes "F_p,C = ..." (no line start, no line end).
double Calc_Slip_Preload(const FASTENER_RECORD* f, FILE* oli, int level);
// V_eff,Rd in N with A_nt = t l_nt and A_nv = t l_nv: centric f_u A_nt / gamma_M2 +
// f_y A_nv / (sqrt 3 gamma_M0), eccentric with 0.5 A_nt. 0 when a partial factor is below 0.001.
double Calc_Block_Tearing_Resistance(int centric, double t, double l_nt, double l_nv, double fy, double fu,
                                     double gamma_M0, double gamma_M2, FILE* oli, int level);
