// Current-mask calculation hook: a host names one mask as the current mask and runs the
// reinforced-concrete evaluations on it by a command number and six input values.
//
// Commands (in[0..5]):
//   1 edge strains: angle in degrees, first and second edge strain, in[3] 1.0 for both concrete
//     fibres (flags 16), any other value concrete and steel fibre (flags 32)
//   2 forces N, M_y, M_z (kN, kNm)         3 limit state in the direction of N, M_y, M_z
//   4 design: N, M_y, M_z, safety factor, smallest and largest steel ratio (per cent of the
//     concrete area)                       5 lever arm, inputs as command 1
// Other commands give a cleared result.
// The module keeps the current mask (not owned; never freed here) and a mode switch: on, the
// forces are used as given; off, they are taken about the mask origin and moved to the concrete
// centroid first. Single-threaded.
#pragma once

#include "vemoextr/rc_mask.h"

// 1 when a mask was set. reset != 0 forgets the current one first; the mode switch becomes
// (mode == 1). The first three arguments are not read.
int Set_Current_Mask(const void* unused_1, const void* unused_2, const void* unused_3, MASK* mask, int mode, int reset);
// 1 when a current mask was forgotten, 0 when none was set.
int Clear_Current_Mask();
// Always 1; the whole result record is cleared first and holds the evaluation's output, or is
// cleared again when the evaluation failed.
int Calc_Current_Mask(int command, const double in[6], RC_MASK_RESULT* result);
