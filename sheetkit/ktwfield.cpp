// Framed text field of the property sheets (see ktwfield.h).
#include "sheetkit/ktwfield.h"

#include "platform/vemowin/graphics.h"

#include <algorithm>
#include <cstring>

namespace {

// Palette indices of the frame shades (graphics.h: the standard colours 0..15).
constexpr int kShadowColour = 8;       // dark grey
constexpr int kLightColour = 15;       // white
constexpr int kInnerShadowColour = 0;  // black
constexpr int kInnerLightColour = 7;   // light grey

// A sunken one-pixel outline: dark top and left edges, light bottom and right edges.
void Draw_Sunken_Outline(int x0, int y0, int x1, int y1, int dark, int light) {
    pxFgc(dark);
    pxLine(x0, y0, x1, y0);
    pxLine(x0, y0, x0, y1);
    pxFgc(light);
    pxLine(x0, y1, x1, y1);
    pxLine(x1, y0, x1, y1);
}

// The frame of a field; returns the inset of the field's inner rectangle.
int Draw_Field_Frame(int style, int x0, int y0, int x1, int y1) {
    if (style == 1) {
        pxFgc(kShadowColour);
        pxFrame(x0, y0, x1, y1);
        return 1;
    }
    if (style == 2) {
        Draw_Sunken_Outline(x0, y0, x1, y1, kShadowColour, kLightColour);
        return 1;
    }
    Draw_Sunken_Outline(x0, y0, x1, y1, kShadowColour, kLightColour);
    Draw_Sunken_Outline(x0 + 1, y0 + 1, x1 - 1, y1 - 1, kInnerShadowColour, kInnerLightColour);
    return 2;
}

// Writes the text aligned in the box (x0, y0)-(x1, y1), cut at the box's right end.
void Draw_Aligned_Text(int x0, int y0, int x1, int y1, const char* text, int alignment) {
    const int box_width = x1 - x0 + 1;
    if (box_width <= 0) return;
    int length = static_cast<int>(std::strlen(text));
    while (length > 0 && pxQTxX(text, length) > box_width) --length;
    if (length == 0) return;
    const int width = pxQTxX(text, length);

    const int code = alignment >= 200 ? alignment - 200 : alignment;
    const int horizontal = code & 7;
    const int vertical = code & 24;

    int x = x0;  // left, and a horizontal part of 0
    if (horizontal & FRAMED_TEXT_CENTRE) x = x0 + (box_width - width) / 2;
    else if (horizontal & FRAMED_TEXT_RIGHT) x = x1 + 1 - width;

    // The baseline: the font's line height split into ascent and descent.
    const int height = RFONT_HEIGHT > 0 ? RFONT_HEIGHT : 13;
    const int descent = height / 4;
    const int ascent = height - descent;
    int baseline = y0 + ascent;  // top
    if (vertical == FRAMED_TEXT_BOTTOM) baseline = y1 - descent;
    else if (vertical == FRAMED_TEXT_MIDDLE) baseline = (y0 + y1 + 1) / 2 + (ascent - descent) / 2;
    pxText(x, baseline, text, length);
}

}  // namespace

void Draw_Framed_Text(int x0, int y0, int x1, int y1, const char* text, int alignment, int frame_style, int font,
                      int text_colour, int fill_colour) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    int saved_colour = 0;
    pxQFgc(&saved_colour);

    int inset = 0;
    if (frame_style > 0) inset = Draw_Field_Frame(frame_style, x0, y0, x1, y1);
    const int ix0 = x0 + inset;
    const int iy0 = y0 + inset;
    const int ix1 = x1 - inset;
    const int iy1 = y1 - inset;

    if (fill_colour != FRAMED_TEXT_NO_COLOUR && ix0 <= ix1 && iy0 <= iy1) {
        pxFgc(fill_colour);
        pxRect(ix0, iy0, ix1, iy1);
    }

    if (text != nullptr && text_colour != FRAMED_TEXT_NO_COLOUR) {
        if (font >= 0) Pop_RFont(font);
        pxFgc(text_colour);
        if (frame_style > 0) Draw_Aligned_Text(x0 + inset + 3, iy0, x1 - inset - 1, iy1, text, alignment);
        else Draw_Aligned_Text(ix0, iy0, ix1, iy1, text, alignment);
        if (font >= 0) Push_RFont();
    }

    pxFgc(saved_colour);
    pxFlsh();
}
