// The input block of one material record inside a scrollable view area (sheetkit/sva.h): the
// grade choice, the switch "Vorgabe" for own values, the identifier and, with own values, the
// characteristic strengths and optionally E, beta_w and alpha_T. Laid out from *y downwards; the
// next free y comes back in *y. The fields edit the record in place; the block is rebuilt after
// every handled event. Enable words come from the page's field ring (screen_colors.h).
//
// Units N/mm² (alpha_T in 1e-5 1/K). The record is the caller's and must live until the area is
// cleared; the choice items are module static, rebuilt on every call.
#pragma once

#include "stahl_ec3/pages/screen_colors.h"
#include "stahl_ec3/material_record.h"

// flags: 4 E, 2 beta_w, 0x80 alpha_T.
void Edit_Material_Input(MATERIAL_RECORD* material, int area, int x, int* y, int row_step, int range_gap, int unused,
                         int enabled, int label_colour, int flags);
// The same, with own values of a table steel given per thickness range (t <= 40, <= 80, > 80).
void Edit_Material_Input_40(MATERIAL_RECORD* material, int area, int x, int* y, int row_step, int range_gap, int unused,
                            int enabled, int label_colour, int flags);
