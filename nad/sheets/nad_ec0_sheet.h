// The parameter sheet of the load-factor block (EN 1990): the part for buildings (the four
// tables of partial factors gamma_F sup/inf and the combination factors psi0, psi1, psi2, psi2E)
// and the part for bridges (the four gamma tables, the psi tables of road, foot and railway
// bridges and the track factor a), each under a headline bar whose check box opens or closes
// it; the parts follow rule positions 0 and 1 of the load-factor slot. Content pixels as in
// sheetkit/sva.h; the tables are drawn by the sheet (labels, column heads, grid, fields).
#pragma once

#include <string>

#include "nad/nad_ec0.h"

// Clears the area and adds the parts; fields editable while editable is non-zero. The result
// of Update_SVA (0). Fields are noted for tests (nad_parameter_sheets.h).
int Show_NAD_EC0_Sheet(int area, NAD_EC0_BLOCK* block, int editable);
// Open state of the building (0) and bridge (1) part; both start open.
int* Get_EC0_Sheet_Part_State(int part);
// A print-list label for the screen: the inline marks (the mark byte and the byte after it)
// taken out, trailing blanks dropped.
std::string EC0_Screen_Label(const char* label);
// The sheet for a block (a modal sheet with cancel and OK, see nad_parameter_sheets.h).
int Edit_NAD_EC0_Block(NAD_EC0_BLOCK* block, int editable);
