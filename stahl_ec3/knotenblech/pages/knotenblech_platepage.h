// The first tab page of the main window: partial safety factors, the uniform material, welds and
// bolts, the special form of the connection, the plate with its outline and the model sketch,
// the calculation sequence, the output of the finite-element results and the expert settings
// of the finite-element model. Show_Plate_Page (knotenblech_pages.h) is its frame.
//
// The elements edit the model in editing form (knotenblech_editstate.h) in place. Coordinates
// are content pixels of the page area; y the base line of a row.
#pragma once

#include "stahl_ec3/knotenblech/knotenblech.h"

// Lays the page out from (x, *y) on; *y comes back as the bottom of the page. width: the page
// width (area width minus 40); enabled 0 shows every field grey (never used by the program).
void Build_Plate_Page(KNOTENBLECH_MODEL* model, int area, int x, int* y, int row_step, int small_step, int width,
                      int enabled);
