// The print pens of the detail drawings.
#include "stahl_ec3/detail_pens.h"

#include "printlist/uboliplot.h"

// Holds the colour table of the print pens and turns a pen number into the drawing colour.
// Init_Print_Pens fills the table, Get_Print_Pen checks a number and reads its colour, and
// Select_Print_Pen passes that colour on to the graphic. Until Init_Print_Pens has run the table
// is all zero, which counts as defined black for pens 0 to 29.
PRINT_PENS Print_Pens = {};

int PEN_BLACK = 0, PEN_WHITE = 1, PEN_GREY = 2, PEN_LIGHT_RED = 3, PEN_RED = 4, PEN_LIGHT_BLUE = 5, PEN_BLUE = 6,
    PEN_DARK_BLUE = 7, PEN_LIGHT_GREEN = 8, PEN_DARK_GREEN = 9, PEN_GREEN = 10, PEN_LIGHT_YELLOW = 11, PEN_YELLOW = 12,
    PEN_BROWN = 13, PEN_OLIVE = 14, PEN_LIGHT_GREY = 15, PEN_SLATE = 16, PEN_PALE_GREY = 17, PEN_PURPLE = 18,
    PEN_CRIMSON = 19;
int PEN_DEFAULT_A = 1, PEN_DEFAULT_B = 0;
int FILL_PATTERN_34 = 34, FILL_PATTERN_43 = 43, FILL_PATTERN_26 = 26, FILL_PATTERN_59 = 59;

// Running it again also discards a choice made with Set_Default_Print_Pens.
void Init_Print_Pens() {
    static constexpr PRINT_PEN kPresets[20] = {{0, 0, 0},       {255, 255, 255}, {110, 110, 110}, {255, 100, 100},
                                               {255, 50, 50},   {125, 125, 255}, {30, 30, 255},   {30, 30, 150},
                                               {100, 255, 100}, {0, 98, 0},      {30, 150, 30},   {255, 255, 100},
                                               {255, 255, 50},  {128, 64, 0},    {128, 128, 0},   {224, 224, 224},
                                               {72, 69, 126},   {233, 233, 233}, {165, 75, 165},  {171, 12, 36}};
    for (int i = 0; i < 20; ++i) Print_Pens.pens[i] = kPresets[i];
    // Negative components mark a pen as undefined; Get_Print_Pen tests for them.
    for (int i = 20; i < 29; ++i) Print_Pens.pens[i] = {-1, -1, -1};
    // Pen 29 has no name; it stays defined black so that every pen number below 30 is usable.
    Print_Pens.pens[29] = {0, 0, 0};
    PEN_BLACK = 0;
    PEN_WHITE = 1;
    PEN_GREY = 2;
    PEN_LIGHT_RED = 3;
    PEN_RED = 4;
    PEN_LIGHT_BLUE = 5;
    PEN_BLUE = 6;
    PEN_DARK_BLUE = 7;
    PEN_LIGHT_GREEN = 8;
    PEN_DARK_GREEN = 9;
    PEN_GREEN = 10;
    PEN_LIGHT_YELLOW = 11;
    PEN_YELLOW = 12;
    PEN_BROWN = 13;
    PEN_OLIVE = 14;
    PEN_LIGHT_GREY = 15;
    PEN_SLATE = 16;
    PEN_PALE_GREY = 17;
    PEN_PURPLE = 18;
    PEN_CRIMSON = 19;
    PEN_DEFAULT_A = 1;
    PEN_DEFAULT_B = 0;
    FILL_PATTERN_34 = 34;
    FILL_PATTERN_43 = 43;
    FILL_PATTERN_26 = 26;
    FILL_PATTERN_59 = 59;
}

// The numbers are stored unchecked; a bad one shows up only when Get_Print_Pen rejects it.
void Set_Default_Print_Pens(int a, int b) {
    PEN_DEFAULT_A = a;
    PEN_DEFAULT_B = b;
}

int Get_Print_Pen(int pen, int* r, int* g, int* b) {
    if (r) *r = 0;
    if (g) *g = 0;
    if (b) *b = 0;
    // The cast lets one comparison reject both ends: -1 becomes a huge unsigned value, well above
    // 29.
    if (static_cast<unsigned>(pen) > static_cast<unsigned>(MAX_PRINT_PENS - 1)) return 1;
    const PRINT_PEN& p = Print_Pens.pens[pen];
    // One negative component is enough to make the pen undefined.
    if (p.r < 0 || p.g < 0 || p.b < 0) return 1;
    if (r) *r = p.r;
    if (g) *g = p.g;
    if (b) *b = p.b;
    return 0;
}

void Select_Print_Pen(int pen) {
    int r, g, b;
    if (Get_Print_Pen(pen, &r, &g, &b) != 0) return;
    Set_OLI_Line_Colour(COLOUR_RGB{r, g, b});
}
