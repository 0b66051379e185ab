// The parameter sheet of the timber block (EN 1995-1-1 and -1-2): sections with headline bars
// that open and close them, each with a picture cell of the strip %DATA%\NAD\EC5ZirboNads.bmp
// and the fields of its factors below it; the sections follow the rule-display flags of the
// timber slot (nad/nad_ec5.h). Content pixels as in sheetkit/sva.h. Single-threaded.
#pragma once

#include "nad/nad_ec5.h"

inline constexpr const char NAD_EC5_PICTURE_STRIP[] = "%DATA%\\NAD\\EC5ZirboNads.bmp";

// Clears the area and adds the sections; fields editable while editable is non-zero. Returns
// the content height.
int Add_EC5_Sheet_Content(int area, NAD_EC5_BLOCK* block, int editable);
// Draw callback of a picture: cell *cell (1 to 9) of the strip with its top left corner at
// (x, y); other cells draw nothing.
void Draw_EC5_Sheet_Picture(int x, int y, int x1, int y1, const int* cell);
// The check box "k_cr nach NA-DE anwenden" of the edited block: 2 when set, else 1, stored as
// its k_cr_mode.
int Set_EC5_Crack_Factor_Mode(int value);
// The source rectangle of a cell of the strip: rows and size as the installation draws them.
struct NAD_EC5_PICTURE_CELL {
    int y0, width, height;
};
NAD_EC5_PICTURE_CELL Get_EC5_Picture_Cell(int cell);  // {0, 0, 0} outside 1 to 9
// Open state of the sections (index: the section's rule position 0 to 8), for tests.
int* Get_EC5_Sheet_Section_State(int position);
// The sheet for a block (a modal sheet with cancel and OK, see nad_parameter_sheets.h).
int Edit_NAD_EC5_Block(NAD_EC5_BLOCK* block, int editable);
