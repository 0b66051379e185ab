// Framed text field of the property sheets. The start-up hook of the environment's programs
// (base/ktwstdio.h) comes with this header.
#pragma once

#include "base/ktwstdio.h"

// Colour value that switches the text or the fill of Draw_Framed_Text off.
inline constexpr int FRAMED_TEXT_NO_COLOUR = -10000;

// Alignment flags of a text in a box: 200 + horizontal + vertical, as in the print list's
// aligned texts (horizontal: left 1, centre 2, right 4; vertical: top 0, middle 8, bottom 24).
// 209 is left and middle, 210 centred in both directions. Values below 200 are read the same
// way without the 200; a horizontal part of 0 counts as left.
inline constexpr int FRAMED_TEXT_LEFT = 1;
inline constexpr int FRAMED_TEXT_CENTRE = 2;
inline constexpr int FRAMED_TEXT_RIGHT = 4;
inline constexpr int FRAMED_TEXT_TOP = 0;
inline constexpr int FRAMED_TEXT_MIDDLE = 8;
inline constexpr int FRAMED_TEXT_BOTTOM = 24;

// Draws `text` (code-page bytes, may be NULL) into the screen rectangle (x0, y0)-(x1, y1)
// (pixels, corners included):
//  - frame_style > 0 draws a frame around the rectangle and insets fill and text by 1 pixel
//    (styles 1 and 2) or 2 pixels (higher styles); styles 1: a plain line, 2: a sunken line,
//    3 and higher: a two-pixel sunken frame;
//  - fill_colour (palette index) fills the inner rectangle unless FRAMED_TEXT_NO_COLOUR;
//  - text_colour writes the text unless FRAMED_TEXT_NO_COLOUR, in `font` (a font code of
//    graphics.h; negative keeps the current font), aligned by `alignment` in the text box:
//    the inner rectangle, with a frame from x0 + i + 3 to x1 - i - 1. A text wider than its
//    box is cut at the box's end.
// The current drawing colour and font are restored and the drawing is flushed.
void Draw_Framed_Text(int x0, int y0, int x1, int y1, const char* text, int alignment, int frame_style, int font,
                      int text_colour, int fill_colour);
