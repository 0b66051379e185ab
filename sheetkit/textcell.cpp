/*
 * Draws and clears text cells, supplies button pictures and lightens colours. The cell routines
 * set the drawing colour of the current screen and then fill one shared rectangle or write text;
 * they differ in whether they put the old colour back. The eye picture is packed into bits at
 * compile time from a character drawing. Lightening splits a colour into red, green and blue,
 * scales its lightness in the HSL model and takes the nearest colour to the result.
 */
#include "sheetkit/textcell.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/textwidth.h"

namespace {

int Round_Half_Away(double v) { return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5); }

void Cell_Rectangle(int x, int y, double characters) {
    pxRect(x - 1, y + 3, x + static_cast<int>(8 * characters), y - 10);
}

// The eye under a brow, one character a pixel ('#' set).
constexpr const char* EYE_ROWS[20] = {
    "                                   ", "          ###############          ", "       ####             ####       ",
    "     ###                   ###     ", "                                   ", "                                   ",
    "            ###########            ", "        ####    #####  ####        ", "      ###     #########   ###      ",
    "    ###      ###########    ###    ", "   ##        ####   ####      ##   ", "    ###      ###########    ###    ",
    "      ###     #########   ###      ", "        ####    #####  ####        ", "            ###########            ",
    "                                   ", "                                   ", "                                   ",
    "                                   ", "                                   ",
};

// Packs the drawing row by row, 5 bytes each, the leftmost pixel in the highest bit. Column 10 of
// row 1 lands in byte 6 with mask 0x20; the last 5 bits of each row stay zero.
struct Eye_Bits {
    unsigned char bytes[100] = {};
    constexpr Eye_Bits() {
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 35; ++c)
                if (EYE_ROWS[r][c] == '#') bytes[r * 5 + c / 8] |= static_cast<unsigned char>(0x80 >> (c % 8));
    }
};
constexpr Eye_Bits EYE_BITS;

}  // namespace

const BUTTON_PICTURE VISUAL_CHECK_PICTURE = {35, 20, 5, EYE_BITS.bytes};

void Clear_Text_Cell(int x, int y, double characters) {
    int colour = 0;
    pxQFgc(&colour);
    pxFgc(GetKTWColor(-1));
    Cell_Rectangle(x, y, characters);
    pxFgc(colour);
}

void Clear_Text_Cell_in_Colour(int x, int y, double characters, int colour) {
    pxFgc(colour);
    Cell_Rectangle(x, y, characters);
}

void Draw_Text_in_Colour(int x, int y, const char* text, int font, int colour) {
    if (text == nullptr) return;
    int saved = 0;
    pxQFgc(&saved);
    pxFgc(colour);
    Pop_RFont(font);
    pxText(x, y, text, static_cast<int>(std::strlen(text)));
    Push_RFont();
    pxFgc(saved);
}

void Draw_Text_Cell(int x, int y, const char* text, int font, int state) {
    // State 0 takes the symbolic colour that Clear_Text_Cell fills with, so such a text does not
    // show on a cleared cell.
    const int symbolic = state == -1 ? -6 : state == 0 ? -1 : -9;
    Draw_Text_in_Colour(x, y, text, font, GetKTWColor(symbolic));
}

int Get_Font_Text_Width(const char* text, int font) {
    const bool bold = (font & FONT_BOLD) != 0;
    return Get_Text_Width_in_Font(text, font & ~FONT_BOLD) + (bold ? 5 : 3);
}

int Init_Blank_Button_Picture(BUTTON_PICTURE* picture, int width, int height) {
    const int row_bytes = (width + 7) / 8;
    picture->width = width;
    picture->height = height;
    picture->bytes_per_row = 0;
    // At least one byte is requested, so that a width of 0 does not become a zero-size allocation.
    picture->rows = static_cast<const unsigned char*>(std::calloc(row_bytes > 0 ? row_bytes : 1, 1));
    return 0;
}

int Add_Visual_Check_Button(int x, int y, int id) {
    const int handle = Add_Single_Button_to_PS(x, y, 1, id, nullptr, &VISUAL_CHECK_PICTURE, 0);
    Set_Comment_to_Button_PS(handle, "optische Kontrolle");
    return handle;
}

// For 100, 150, 200 and 20 percent, l rises from 0.588 to 0.706, with h at 3.5 sixths and s at
// 0.476; w becomes 0.846 and mm 0.566, and sextant 3 gives 144, 180, 216.
int Lighten_RGB(int* r, int* g, int* b, double percent) {
    const double rr = *r / 255.0, gg = *g / 255.0, bb = *b / 255.0;
    const double v = std::fmax(rr, std::fmax(gg, bb));
    const double m = std::fmin(rr, std::fmin(gg, bb));
    double l = (m + v) / 2;
    // A grey keeps both at 0, which makes w, mm and the mid values all equal to l, so it stays
    // grey.
    double h = 0, s = 0;
    if (l > 0) {
        const double vm = v - m;
        if (vm > 0) {
            s = vm / (l <= 0.5 ? v + m : 2.0 - v - m);
            // Distance of each channel from the largest one: 0 for the largest, 1 for the
            // smallest. The comparisons with v and m can be exact because both are unchanged
            // copies of a channel.
            const double r2 = (v - rr) / vm, g2 = (v - gg) / vm, b2 = (v - bb) / vm;
            if (rr == v) h = gg == m ? 5.0 + b2 : 1.0 - g2;
            else if (gg == v) h = bb == m ? 1.0 + r2 : 3.0 - b2;
            else h = rr == m ? 3.0 + g2 : 5.0 - r2;
            h /= 6.0;
        }
    }
    l *= 1 + 0.01 * percent;
    // Back from HSL.
    const double w = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    double nr = 0, ng = 0, nb = 0;
    if (w > 0) {
        const double mm = l + l - w;
        const double sv = (w - mm) / w;
        const double h6 = h * 6.0;
        const int sextant = static_cast<int>(h6);
        const double fract = h6 - sextant;
        const double vsf = w * sv * fract;
        const double mid1 = mm + vsf, mid2 = w - vsf;
        switch (sextant) {
            case 0:
                nr = w;
                ng = mid1;
                nb = mm;
                break;
            case 1:
                nr = mid2;
                ng = w;
                nb = mm;
                break;
            case 2:
                nr = mm;
                ng = w;
                nb = mid1;
                break;
            case 3:
                nr = mm;
                ng = mid2;
                nb = w;
                break;
            case 4:
                nr = mid1;
                ng = mm;
                nb = w;
                break;
            case 5:
                nr = w;
                ng = mm;
                nb = mid2;
                break;
            default: return *g;  // hue 1: no sextant, the colour stays
        }
    }
    *r = Round_Half_Away(nr * 255);
    *g = Round_Half_Away(ng * 255);
    *b = Round_Half_Away(nb * 255);
    return *g;
}

int Lighten_Colour(int colour, double percent) {
    int r = 0, g = 0, b = 0;
    pxQCR(colour, &r, &g, &b);
    Lighten_RGB(&r, &g, &b, percent);
    return Nearest_RGB_Color(r, g, b);
}
