// The input block of one weld (WELD_RECORD) inside a scrollable view area of an input page: the
// kind of weld, the throat and, by the caller's variant, the weld length, the full-length
// switch, the penetration depth, the opening angle and the hole of slot and plug welds. The
// block is laid out again after every handled event and writes the edits straight into the
// record through its elements; it keeps no state between calls.
//
// Units: lengths mm, the opening angle degrees. Enable words come from the page-field ring
// (screen_colors.h). The record is the caller's and must live as long as the elements.
#pragma once

#include "stahl_ec3/weld_record.h"

// Variants: 0 all four kinds with every row; 1 throat only (fillet); 2 fillet and butt with
// length and angle; 3 fillet and butt, throat only; 4 fillet and butt not welded through
// (the groups of the design program); 5 and above length and throat (fillet); negative a
// compact throat row without label (fillet).
// y: in the first row's base line, out the next free y. `unused` is not read.
void Edit_Weld_Input(WELD_RECORD* weld, int area, int x, int* y, int row_step, int radio_step, int unused, int enabled,
                     int variant);
// The hooks around the page (Convert_Weld_for_Edit, Convert_Weld_after_Edit) are declared
// with the fastener's in stahl_ec3/pages/fastener_input.h.
// Change callbacks: a fillet weld's negative throat becomes its absolute value; an opening
// angle below 0 or above 179 becomes 0.
void Validate_Weld_Absolute_Value(double* value);
void Validate_Opening_Angle(double* value);
