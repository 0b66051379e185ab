// Dialog kit, drawing state and text elements: the one drawing state of the kit (current area,
// font, text and fill colour, hover context), the width rule every element builder follows, the
// text and formula-symbol builders, and the row raster and row colours of pages laid out in rows.
//
// A dialog page is one scrollable view area (sheetkit/sva.h). A page function appends its
// elements to the current area anew at every build; the builders keep no handles and return the
// width in pixels the element takes, so that the next element can stand to its right.
//
// Coordinates are area (content) pixels, y the text line; an element's box runs y - 13 .. y + 5.
// Font codes: the low part a font code of the window library (4096 the kit's standard font,
// 4098 its small variant, 0 the font of text fields), the style bits above: 0x10000 bold,
// 0x20000 shadow style 2, 0x40000 shadow style 3. Colours are palette indices. Texts are
// code-page bytes and may carry inline marks (0xCE and a code character).
//
// Builders marked "checks" add nothing and return 0 while no area is current. Enabled flags
// may be null (enabled). All state is module state of the user-interface thread.
#pragma once

#include <string>
#include <vector>

#include "platform/printfargs.h"
#include "platform/vemowin/fontcodes.h"

inline constexpr int DIALOG_FONT = FONT_NORMAL;       // the kit's standard font (0x1000)
inline constexpr int DIALOG_SMALL_FONT = FONT_SMALL;  // its small variant (0x1002)
inline constexpr int DIALOG_BOLD = FONT_BOLD;
inline constexpr int DIALOG_SHADOW = 0x20000;
inline constexpr int DIALOG_SHADOW_3 = 0x40000;
inline constexpr int DIALOG_STYLE_BITS = 0x70000;

// ---- state ----

// Makes the area current and resets the state: font 4096, text colour black, fill colour
// white, tooltips and hover buttons emptied, and the hover context taken from the last entry of
// the hover registry for this area (sheet element, area origin, displacement pointers); without
// one the origin is -1000, -1000 and nothing can be hovered.
void Begin_Area_Drawing(int area);
int Get_Current_Area();
void Set_Area_Font(int code);
int Get_Area_Font();
void Set_Area_Text_Colour(int colour);
int Get_Area_Text_Colour();
void Set_Area_Fill_Colour(int colour);
int Get_Area_Fill_Colour();

// The kit's fixed colours (palette indices, taken when asked).
int Dialog_Disabled_Colour();    // 198, 195, 198
int Dialog_Read_Only_Colour();   // 220, 220, 220
int Dialog_Background_Colour();  // 255, 251, 240

// ---- measuring ----

// Width in pixels of the text in the current font; a colour mark counts its text after the
// first blank, a bold mark its segment when it holds more than one character, other marks and
// mark codes nothing.
int Get_Marked_Text_Width(const char* text);
// Element width of the text in the font code: w = Get_Marked_Text_Width in the font without
// style bits; (w > 0 ? w + 3 : 0) + (any style bit ? 2 : 0). (The window library's plain text
// width in a font is Get_Text_Width_in_Font of platform/vemowin/textwidth.h.)
int Get_Dialog_Text_Width_in_Font(const char* text, int font);
// The words of the text (separated by blanks) in lines whose element width in the font is at
// most width; a single word wider than that stands on a line of its own.
std::vector<std::string> Wrap_Dialog_Text(const char* text, int font, int width);
// 33 + 8 * trunc(m / 8), m the largest element width of the count texts stride bytes apart in
// the font; 33 for count 0.
int Get_Choice_List_Width(const char* first_text, int stride, int count, int font);

// ---- text builders (widths returned) ----

int Add_Area_Text(int x, int y, const char* text, const int* enabled);  // checks
int Add_Area_Label(int x, int y, const char* text, const int* enabled);
// Formatted into 255 bytes (at most 254 characters); always enabled. Checks.
int Add_Area_Text_Format(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
int Add_Area_Text_Format(int x, int y, const char* format, A&&...) = delete;
// Vertical mode 0 draws at y + 9, 4 at y + 5, other values at y; alignment 1 right-aligned at
// x, 4 centred on x, other values left. Checks.
int Add_Area_Text_Aligned(int x, int y, const char* text, int vertical, int alignment, const int* enabled);
// Centred on the width of the current area's registered rectangle. Checks.
int Add_Area_Text_Centred(int y, const char* text, const int* enabled);
// Shadow style 2 added; width w + 5 (2 for an empty text), w measured without style. Checks.
int Add_Area_Shadow_Text(int x, int y, const char* text, const int* enabled);
int Add_Area_Shadow_Text_Format(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
int Add_Area_Shadow_Text_Format(int x, int y, const char* format, A&&...) = delete;
int Add_Area_Small_Text(int x, int y, const char* text, const int* enabled);       // checks
int Add_Area_Small_Bold_Text(int x, int y, const char* text, const int* enabled);  // checks
// When enabled, a click area x, y - 10 .. x + width, y stores value into *target (hand cursor).
int Add_Area_Click_Text(int x, int y, const char* text, int value, int* target, const int* enabled);
int Add_Area_Underlined_Text(int x, int y, const char* text, const int* enabled);  // width + 4
int Add_Area_Marked_Text(int x, int y, const char* text, const int* enabled);      // width + 6
int Add_Area_Marked_Shadow_Text(int x, int y, const char* text, const int* enabled);

// ---- formula symbols: a symbol with an index (subscript) and an exponent ----

int Add_Area_Symbol(int x, int y, const char* symbol, const char* index, const int* enabled);
int Add_Area_Bold_Symbol(int x, int y, const char* symbol, const char* index, const int* enabled);
int Add_Area_Symbol_Sub_Sup(int x, int y, const char* symbol, const char* index, const char* exponent,
                            const int* enabled);
int Add_Area_Symbol_Aligned(int x, int y, const char* symbol, const char* index, int vertical, int alignment,
                            const int* enabled);
// The kit's own form of Add_Area_Symbol_Aligned (no area check).
int Add_Area_Aligned_Symbol(int x, int y, const char* symbol, const char* index, int vertical, int alignment,
                            const int* enabled);

// ---- row raster and row colours ----

void Reset_Row_Raster();  // offset 10, step 20
void Set_Row_Raster_Offset(double offset);
void Set_Row_Raster_Step(double step);
int Get_Row_Raster_Y(int row);  // row * step + offset, truncated toward zero
void Init_Row_Colours();
void Set_Row_Colour_A(int index, int colour);  // an index above 2 sets entry 2
void Set_Row_Colour_B(int index, int colour);
int Get_Row_Colour_A(int y);  // entry 2 from offset + 2 step, entry 1 from offset + step, else 0
int Get_Row_Colour_B(int y);

// ---- for the kit's own builders ----

// The rectangle (area pixels) and enabled value of the element added last, for its tooltip.
struct DIALOG_LAST_ELEMENT {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int enabled = 0;
};
void Set_Last_Element(int x0, int y0, int x1, int y1, int enabled);
void Set_Last_Element_Rectangle(int x0, int y0, int x1, int y1);
const DIALOG_LAST_ELEMENT& Get_Last_Element();
// The hover context of the current area: sheet element, the area's rectangle on the sheet and
// the displacement pointers (null without a registry entry).
struct DIALOG_HOVER_CONTEXT {
    int element = 0;
    int x0 = -1000, y0 = -1000, x1 = -1000, y1 = -1000;
    int* dx = nullptr;
    int* dy = nullptr;
};
const DIALOG_HOVER_CONTEXT& Get_Hover_Context();
// The drawing state as a whole: a dialog run from a page build saves it and puts it back when it
// closes, so that the rest of the outer page lands in the outer page's area.
struct DIALOG_DRAWING_STATE {
    int area = -1, font = DIALOG_FONT, text_colour = 0, fill_colour = 0;
};
DIALOG_DRAWING_STATE Save_Area_Drawing();
void Restore_Area_Drawing(const DIALOG_DRAWING_STATE& state);
// Drops the hover context when it belongs to the area (its registry entry is gone): nothing of
// that page can be hovered any more.
void Forget_Hover_Context(int area);
// Text colour of an enabled flag: the current text colour, or the disabled grey.
int Enabled_Text_Colour(const int* enabled);
// Rounding of the kit's pixel positions: halves away from zero.
int Round_Dialog_Pixels(double v);
