// Small screen routines of the kit in pixel coordinates: text cells cleared and written in the
// environment's state colours, the width of a text in a font code, blank button pictures, the
// "optische Kontrolle" button with its eye picture, the zoom animation of opening menus, and
// the lightening of a colour in the HSL model (shaded bars, read-only fields).
// Texts are code-page bytes. Drawing goes to the current screen; single-threaded.
#pragma once

#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/ktwsheet.h"

// Fills x - 1, y + 3 to x + 8 characters, y - 10 in the background colour (GetKTWColor(-1));
// the drawing colour is restored.
void Clear_Text_Cell(int x, int y, double characters);
// The same rectangle in colour, which stays the drawing colour.
void Clear_Text_Cell_in_Colour(int x, int y, double characters, int colour);
// The text at x, y in the font; colour by state: -1 the symbolic colour -6, 0 -1, else -9.
void Draw_Text_Cell(int x, int y, const char* text, int font, int state);
void Draw_Text_in_Colour(int x, int y, const char* text, int font, int colour);
// Width of the text in the font without its bold bit, plus 5 with the bold bit, else plus 3.
int Get_Font_Text_Width(const char* text, int font);
// A picture that only gives a button its size: 0 bytes a row and one zeroed row of
// (width + 7) / 8 bytes, malloc'ed (the caller frees picture->rows). Returns 0.
int Init_Blank_Button_Picture(BUTTON_PICTURE* picture, int width, int height);
// The eye button "optische Kontrolle" at x, y returning id; its handle.
int Add_Visual_Check_Button(int x, int y, int id);
extern const BUTTON_PICTURE VISUAL_CHECK_PICTURE;  // 35 x 20, 5 bytes a row
// The zooming frame of the pop-up menus is the sheet kit's Animate_Zoom_Rectangle (feedback.h).
// Lightness times 1 + percent / 100 in the HSL model, in place (0..255, not clamped); the new
// green. A colour of hue exactly 1 (red above equal green and blue) comes back unchanged.
int Lighten_RGB(int* r, int* g, int* b, double percent);
int Lighten_Colour(int colour, double percent);
