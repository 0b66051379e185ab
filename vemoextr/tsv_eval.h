// One evaluation of the partial-internal-forces method (see tsv.h): the eight forces of a load
// state split into partial internal forces of the parts of a TSV_MODEL, with shear utilisations,
// reduction factors of the yield strength, flange-bending utilisations, the limits of the normal
// force and of the main moment, the single utilisations and the total utilisation U.
//
// Closed form, no allocation, no state. Units as in tsv.h (kN, kNcm, cm, kN/cm²).
#pragma once

#include "vemoextr/member_check_records.h"
#include "vemoextr/tsv_records.h"

// Evaluates forces on model with the yield strength f_y[1] into result (reset first).
// *search_wanted (may be null) is 0 for the flat bar and 1 otherwise. Returns 1 when a result
// record was given (whether or not anything could be computed), 0 without one. Without forces,
// yield strengths or model, with a yield strength that is negative or not finite, or with a
// force or model value that is not finite, nothing is computed.
int Eval_TSV_Model(const MEMBER_FORCES* forces, const double f_y[2], const TSV_MODEL* model, TSV_RESULT* result,
                   int* search_wanted);
