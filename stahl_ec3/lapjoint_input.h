// Serviceability values of pins (EN 1993-1-8 3.13.2 and Table 3.10, pins that must remain
// replaceable) and the input block of a lap joint in the print list.
//
// Units: mm, N/mm², N; prints in kN. The record's factor set must be attached for the
// serviceability bearing resistance (gamma_M6,ser).
#pragma once

#include <cstdio>

#include "stahl_ec3/lapjoint_record.h"

// Contact stress sigma_h,Ed = 0.591 sqrt(E F_Ed,ser (d0 - d) / (d² t)) of a pin in plate 2
// (plate == 2; half the force in a double-lap joint) or plate 1, stored in sigma_h_Ed_2 or
// sigma_h_Ed_1. A stress that cannot be formed is stored as -1 and gives 1; other kinds: 0,
// nothing stored.
int Calc_Pin_Bearing_Stress_ser(LAP_JOINT_RECORD* r, FILE* oli, int level, int plate);
// F_b,Rd,ser = 0.6 d t f_y,min / gamma_M6,ser, stored in F_b_Rd_ser_2 or F_b_Rd_ser_1.
// 1 when it is not determinable (stored 0) or below -0.001 N, else 0.
int Calc_Pin_Bearing_Resistance_ser(LAP_JOINT_RECORD* r, FILE* oli, int level, int plate);
// The input block: fastener, connected plates, checks with their forces and distances.
// Nothing without a file or record; the paragraph indent afterwards equals the one before.
void Print_Lap_Joint_Input(const LAP_JOINT_RECORD* r, FILE* oli, int level);
