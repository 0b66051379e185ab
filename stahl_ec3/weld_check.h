// Whole check of one weld connection: data check, the checks of its weld kind (EN 1993-1-8
// 4.5 to 4.7), the design of fillet welds with packing plates, the largest utilisation U_max
// and the verdict.
#pragma once

#include <cstdio>

#include "stahl_ec3/weld_connection.h"

// 0 when the check ran (whatever the utilisation), 1 when the data check failed or a
// calculation error occurred; U_max is then -1 and result_flags says which (bit 0 data,
// bits 0 and 1 calculation). Writes result_flags, the stresses, strengths, forces, A_w and
// U_max; the input values stay as they were. index is the subscript of the printed U.
int Calc_Weld_Connection(WELD_CONNECTION* c, FILE* oli, int level, int show, const char* index);
