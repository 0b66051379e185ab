// Input blocks of the plate and of the partial safety factors, laid out into a scrollable view
// area (sheetkit/sva.h) from a given y downwards; they write the edits straight into the
// caller's records and are rebuilt after every handled event of the area. Enable words come
// from the page's field ring (screen_colors.h), which the page resets before each build.
//
// Units: mm; coordinates are content pixels of the area, y the base line of a row. The records
// are the caller's and must live until the area is cleared. The label style is module state.
#pragma once

#include "stahl_ec3/partial_factors.h"
#include "stahl_ec3/plate_record.h"

// Plate labels: 0 long ("Blechdicke"), 1 short ("Dicke"), 2 symbols only; other values count as
// 0. Returns the label column width 110, 80 or 30 px.
int Set_Plate_Input_Label_Style(int style);

// The plate block: thickness (flag 0x40), width (0x20), length (0x10), each with the symbol and
// the index text, a "%6.1f" field (negative entries become 0) and "mm"; bit 1 adds the
// material block of the plate's material (the bits 4, 2 and 0x80 pass on to it). Flags 0 add
// nothing. Returns the next free y, also stored in *y.
int Edit_Plate_Input(PLATE_RECORD* plate, int area, int x, int* y, int row_step, int range_gap, int unused, int enabled,
                     int label_colour, int flags, const char* index);

// The block "Materialsicherheit": the switch "(genormt)" and one field per partial factor the
// flags select (0: all but gamma_M5; 1|2|4 ... as the factor print). The factor fields are
// editable only while the set is not standard. text_mode > 0: long labels with dotted leaders;
// <= 0: short labels. Stores the next free y.
void Edit_Partial_Factor_Input(PARTIAL_FACTOR_SET* set, int area, int x, int* y, int row_step, int unused_1,
                               int unused_2, int enabled, int flags, int text_mode);
