// The pen table of the print-list graphic of the detail drawings, with its named pen numbers
// and fill patterns.
//
// Module state, one instance, single-threaded. Pens are r, g, b triples 0..255 (all -1: pen
// undefined).
#pragma once

inline constexpr int MAX_PRINT_PENS = 30;

struct PRINT_PEN {
    int r, g, b;
};

struct PRINT_PENS {
    PRINT_PEN pens[MAX_PRINT_PENS];
};

extern PRINT_PENS Print_Pens;

// Pen numbers and fill patterns by name, set by Init_Print_Pens.
extern int PEN_BLACK, PEN_WHITE, PEN_GREY, PEN_LIGHT_RED, PEN_RED, PEN_LIGHT_BLUE, PEN_BLUE, PEN_DARK_BLUE,
    PEN_LIGHT_GREEN, PEN_DARK_GREEN, PEN_GREEN, PEN_LIGHT_YELLOW, PEN_YELLOW, PEN_BROWN, PEN_OLIVE, PEN_LIGHT_GREY,
    PEN_SLATE, PEN_PALE_GREY, PEN_PURPLE, PEN_CRIMSON;
extern int PEN_DEFAULT_A, PEN_DEFAULT_B;
extern int FILL_PATTERN_34, FILL_PATTERN_43, FILL_PATTERN_26, FILL_PATTERN_59;

// Presets pens 0..19, pens 20..28 undefined, pen 29 black; the named pens and patterns.
void Init_Print_Pens();
void Set_Default_Print_Pens(int a, int b);
// Outputs set to 0 first; 1 for a pen above 29 (as unsigned) or undefined, else 0 with r, g, b.
int Get_Print_Pen(int pen, int* r, int* g, int* b);
// Makes a defined pen the drawing colour of the print-list graphic; any other pen number keeps
// the colour in force and writes nothing.
void Select_Print_Pen(int pen);
