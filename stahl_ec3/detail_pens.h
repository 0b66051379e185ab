// Shared tables of the detail drawings: the enabled flags of the fields of the current input
// page, the screen colours and font codes of the input pages, and the pen table of the
// print-list graphic with its named pen numbers and fill patterns.
//
// Module state, one instance each, single-threaded. Screen colours are colour values of the
// window library; pens are r, g, b triples 0..255 (all -1: pen undefined).
#pragma once

inline constexpr int MAX_PRINT_PENS = 30;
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

struct PRINT_PEN {
    int r, g, b;
};

struct PRINT_PENS {
    PRINT_PEN pens[MAX_PRINT_PENS];
};

extern PAGE_FIELDS Page_Fields;
extern SCREEN_COLORS Screen_Colors;
extern PRINT_PENS Print_Pens;

// Pen numbers and fill patterns by name, set by Init_Print_Pens.
extern int PEN_BLACK, PEN_WHITE, PEN_GREY, PEN_LIGHT_RED, PEN_RED, PEN_LIGHT_BLUE, PEN_BLUE, PEN_DARK_BLUE,
    PEN_LIGHT_GREEN, PEN_DARK_GREEN, PEN_GREEN, PEN_LIGHT_YELLOW, PEN_YELLOW, PEN_BROWN, PEN_OLIVE, PEN_LIGHT_GREY,
    PEN_SLATE, PEN_PALE_GREY, PEN_PURPLE, PEN_CRIMSON;
extern int PEN_DEFAULT_A, PEN_DEFAULT_B;
extern int FILL_PATTERN_34, FILL_PATTERN_43, FILL_PATTERN_26, FILL_PATTERN_59;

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

// Presets pens 0..19, pens 20..28 undefined, pen 29 black; the named pens and patterns.
void Init_Print_Pens();
void Set_Default_Print_Pens(int a, int b);
// Outputs set to 0 first; 1 for a pen above 29 (as unsigned) or undefined, else 0 with r, g, b.
int Get_Print_Pen(int pen, int* r, int* g, int* b);
// Makes a defined pen the drawing colour of the print-list graphic; any other pen number keeps
// the colour in force and writes nothing.
void Select_Print_Pen(int pen);
