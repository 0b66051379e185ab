// Print-out of a result of the partial-internal-forces method (tsv.h) as lines of the print
// list: partial internal forces of the parts, shear utilisations and reduction factors of the
// yield strength, flange-bending utilisations, normal-force and moment limits with their
// utilisations, and the total utilisation.
//
// Forces are printed in kN with two decimals, moments (stored in kNcm) in kNm with two decimals,
// utilisations and factors with three decimals. Texts are code-page bytes with the print list's
// inline marks.
#pragma once

#include <cstdio>

#include "vemoextr/tsv.h"

// Writes the lines of result into the open print-list file, each beginning with indent (null:
// none). The int is not read. 0 without file or result (nothing written), else 1.
int Print_TSV_Result(std::FILE* file, int unused, const char* indent, const TSV_RESULT* result);
