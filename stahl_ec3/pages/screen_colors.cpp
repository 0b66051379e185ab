// The page fields and the screen colours of the input pages.
#include "stahl_ec3/pages/screen_colors.h"

#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"

PAGE_FIELDS Page_Fields = {{}, -1};
SCREEN_COLORS Screen_Colors = {};

void Reset_Page_Fields() {
    for (int& f : Page_Fields.flags) f = 0;
    Page_Fields.last = -1;
}

int* Next_Page_Field() {
    if (Page_Fields.last + 1 >= MAX_PAGE_FIELDS) return nullptr;
    return &Page_Fields.flags[++Page_Fields.last];
}

int* Take_Page_Field(int enabled) {
    Page_Fields.last = Page_Fields.last + 1 >= MAX_PAGE_FIELDS || Page_Fields.last < -1 ? 0 : Page_Fields.last + 1;
    int* field = &Page_Fields.flags[Page_Fields.last];
    *field = enabled ? 1 : 0;
    return field;
}

void Init_Screen_Colors() {
    SCREEN_COLORS& c = Screen_Colors;
    c.field_enabled = 1;
    c.field_disabled = 0;
    c.font_bold_large = FONT_LARGE_BOLD;
    c.font_bold = FONT_NORMAL_BOLD;
    c.font_normal = FONT_NORMAL;
    c.font_small = FONT_SMALL;
    c.black = Nearest_RGB_Color(0, 0, 0);
    c.white = Nearest_RGB_Color(255, 255, 255);
    c.grey_130 = Nearest_RGB_Color(130, 130, 130);
    c.environment = GetKTWColor(-21);
    c.grey_192 = Nearest_RGB_Color(192, 192, 192);
    c.brown = Nearest_RGB_Color(128, 64, 0);
    c.blue = Nearest_RGB_Color(4, 2, 252);
    c.brown_2 = Nearest_RGB_Color(128, 64, 0);
    c.red = Nearest_RGB_Color(255, 0, 0);
    c.green = Nearest_RGB_Color(0, 128, 0);
    c.orange = Nearest_RGB_Color(255, 128, 0);
    c.rose_brown = Nearest_RGB_Color(177, 99, 99);
    c.pale_blue = Nearest_RGB_Color(213, 213, 255);
    c.light_blue = Nearest_RGB_Color(196, 196, 255);
    c.pale_green = Nearest_RGB_Color(196, 217, 196);
    c.mid_green = Nearest_RGB_Color(125, 172, 125);
    c.mint = Nearest_RGB_Color(219, 232, 219);
    c.pale_mint = Nearest_RGB_Color(230, 238, 230);
    c.apricot = Nearest_RGB_Color(255, 231, 206);
    c.pink = Nearest_RGB_Color(255, 196, 196);
    c.pale_pink = Nearest_RGB_Color(255, 231, 231);
    c.light_red = Nearest_RGB_Color(255, 100, 100);
    c.pale_yellow = Nearest_RGB_Color(255, 255, 196);
    c.beige = Nearest_RGB_Color(228, 228, 196);
    c.grey_224 = Nearest_RGB_Color(224, 224, 224);
    c.grey_180 = Nearest_RGB_Color(180, 180, 180);
    c.grey_233 = Nearest_RGB_Color(233, 233, 233);
    c.lavender_grey = Nearest_RGB_Color(192, 192, 214);
    c.peach = Nearest_RGB_Color(255, 219, 183);
    c.grey_160 = Nearest_RGB_Color(160, 160, 160);
}

void Set_Screen_Environment_Colour(int colour) { Screen_Colors.environment = colour; }
