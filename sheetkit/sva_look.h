// The look of the view areas' built-in controls, shared by the drawing, the event handling and
// the drop-down lists of the sheet kit (internal to sheetkit/).
#pragma once

#include "sheetkit/sva.h"

#include <string>

namespace sva_look {

// One-bit masks (mask mode 2: two bytes a row, the left eight pixels first).
extern const unsigned char CHECK_SET_MASK[26];    // 13 x 13
extern const unsigned char CHECK_CLEAR_MASK[26];  // 13 x 13
extern const unsigned char RADIO_SET_MASK[24];    // 12 x 12
extern const unsigned char RADIO_CLEAR_MASK[24];  // 12 x 12
extern const unsigned char DOWN_ARROW_MASK[26];   // 13 x 13

struct Colours {
    int grey, black, white;
};
const Colours& Colour();

// A dotted line and frame in the current colour.
void Dotted_Line(int x0, int y0, int x1, int y1);
void Dotted_Frame(int x0, int y0, int x1, int y1);
// RGB of a transparent colour index (r = -1 for a bad index: nothing transparent).
void Transparent_RGB(int colour, int* r, int* g, int* b);
// The text a field shows: a float field its format applied to the value, a text field the
// buffer cut to its visible width, a choice list the selected item's text.
std::string Field_Text(const SVA_ELEMENT& e);
// Text at (x, y) in the current font and colour, a second time 1 px right when bold.
void Bold_Text(int x, int y, const char* text, bool bold);

}  // namespace sva_look

// Picture 0 disabled, 1 normal, 2 mouse over, 3 pressed of an image button's strip row.
void SVA_Draw_Image_Button(const SVA_ELEMENT& e, int X, int Y, int X1e, int Y1e, int picture);
// The editor's text in its rectangle on the screen.
void Draw_SVA_Text_Editor(const SVA_ELEMENT& e, int X, int Y, int X1, int Y1);
// The drop-down lists (sva_dropdown.cpp): 1 closed with Enter (the current item stored), 0
// otherwise.
int Drop_Down_Choice_List(int X, int Y, SVA_ELEMENT* e);
int Drop_Down_Picture_List(int area_top, int area_bottom, int X, int Y, SVA_ELEMENT* e);
// The editing loop of a text editor element (sva_editor.cpp): runs until the user clicks
// outside the editor or presses Escape; changes the caller's buffer in place (bounded by its
// size).
void SVA_Run_Text_Editor(SCROLLABLE_VIEW_AREA& area, SVA_ELEMENT& e, int X, int Y, int X1, int Y1);
