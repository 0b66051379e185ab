// Whole check of one bolted, riveted, injection-bolted or pinned lap joint to EN 1993-1-8: the
// data check, then by fastener kind and categories every single check in a fixed order (shear
// connections of categories A, B and C with the M12 clearance rule and the resin bearing of
// injection bolts; tension connections of categories D and E, the interaction of shear and
// tension, block tearing and single angles; pins with their eye-bar geometry, shear, bearing,
// bending, serviceability and interactions), each as utilisation U = action / resistance, and
// the summary "Maximale Ausnutzung" with its verdict.
//
// Every check computes its resistance and utilisation into the record first and prints from
// those values; without a print-list file the record receives the same results and flags.
// A negative design force counts by its magnitude; a resistance of 0 under a force, or one that
// cannot be formed, fails the joint (no check passes without a resistance to carry its force).
// Units as in the record: mm, mm², N/mm², N, pin moments N m; prints in kN, kNm, N/mm².
// The record's factor set must be attached; the record is owned by the caller.
#pragma once

#include <cstdio>

#include "stahl_ec3/lapjoint_record.h"

// Bits of `result_flags` written by the whole check.
inline constexpr int LJ_RESULT_FAILED = 0x001;       // a failed check, an error or unusable data
inline constexpr int LJ_RESULT_SHEAR = 0x002;        // shear, slip, M12 rule, net section
inline constexpr int LJ_RESULT_TENSION = 0x004;      // tension of the fastener, net section, interaction
inline constexpr int LJ_RESULT_PIN_BENDING = 0x080;  // bending and tension of a pin
inline constexpr int LJ_RESULT_BEARING = 0x100;      // bearing of plates, eye bars, resin, contact stress
inline constexpr int LJ_RESULT_GEOMETRY = 0x200;     // eye-bar geometry of EN 1993-1-8 Table 3.9
inline constexpr int LJ_RESULT_PUNCHING = 0x400;     // punching shear

// Runs the whole check at print level `level` (0 one line per check, negative the name on its
// own line, 1 sub-headings and resistance formulas, 2 and more the derivation with category
// headings). With forces given 0 only resistances are computed and printed. Clears and writes
// every result of the record (F_v,Rd ... U_max, the pin moments, result_flags). Returns 1 when
// the joint fails a check or its data are unusable (then U_max = -1), else 0; 1 for a null
// record.
int Calc_Lap_Joint(LAP_JOINT_RECORD* joint, FILE* oli, int level);
