// The screen state shared by the input pages: the enabled flags of the fields of the current
// input page and the screen colours and font codes of the pages.
//
// Module state, one instance each, single-threaded. Screen colours are colour values of the
// window library.
#pragma once

inline constexpr int MAX_PAGE_FIELDS = 1000;

struct PAGE_FIELDS {
    int flags[MAX_PAGE_FIELDS];  // field_enabled / field_disabled of SCREEN_COLORS
    int last;                    // index of the last entry handed out, -1 when none
};

struct SCREEN_COLORS {
    int field_enabled, field_disabled;
    int font_bold_large, font_bold, font_normal, font_small;  // 0x10000 is the bold bit
    int black, white, grey_130, environment, grey_192, brown, blue, brown_2, red, green, orange, rose_brown, pale_blue,
        light_blue, pale_green, mid_green, mint, pale_mint, apricot, pink, pale_pink, light_red, pale_yellow, beige,
        grey_224, grey_180, grey_233, lavender_grey, peach, grey_160;
};

extern PAGE_FIELDS Page_Fields;
extern SCREEN_COLORS Screen_Colors;

// All 1000 flags 0, last -1.
void Reset_Page_Fields();
// Next free entry of the page fields (last + 1), null when all 1000 are handed out.
int* Next_Page_Field();
// The next entry of the ring of page fields (after the last entry the first again), set to
// field_enabled (1) or field_disabled (0): the enable word of the next group of input elements.
int* Take_Page_Field(int enabled);

// Fills the screen colours (Nearest_RGB_Color of each triple, once at start).
void Init_Screen_Colors();
void Set_Screen_Environment_Colour(int colour);
