// What the parameter sheets of the steel and aluminium blocks show, as data: the parts of the
// sheet with their titles and open states, and per part the rows with their chapter, parameter
// and explanation texts, symbol, and the field that edits a value of the block. The interactive
// sheet (scrollable view areas, check boxes, radio buttons) draws these rows; the rows follow
// the rule-display flags of the application profile (nad/nad_print.h, nad/nad_profiles.h).
// Texts are code-page bytes with static storage. Field pointers point into the block passed in.
#pragma once

#include <string>
#include <vector>

#include "nad/nad_ec3.h"
#include "nad/nad_ec6.h"
#include "nad/nad_ec9.h"

enum NAD_SHEET_FIELD_KIND {
    NAD_FIELD_NONE = 0,    // a text row
    NAD_FIELD_NUMBER = 1,  // a double, edited with `format`
    NAD_FIELD_CHECK = 2,   // an int switch 0/1
    NAD_FIELD_RADIO = 3,   // an int set to radio_values[i] by one of two buttons
};

struct NAD_SHEET_ROW {
    const char* chapter = "";             // "6.1", "(1)", ...
    const char* parameter[2] = {"", ""};  // parameter column, one or two lines
    const char* explanation[3] = {"", "", ""};
    const char* symbol = "";     // symbol byte(s) drawn in the parameter column (font 4096)
    const char* subscript = "";  // subscript behind the symbol (font 4098)
    NAD_SHEET_FIELD_KIND kind = NAD_FIELD_NONE;
    double* number = nullptr;          // NAD_FIELD_NUMBER
    double* number2 = nullptr;         // a second number field in the same row (x 136), or none
    int* switch_value = nullptr;       // NAD_FIELD_CHECK, NAD_FIELD_RADIO
    const char* format = "";           // "%5.2f", "%5.3f"
    const char* labels[2] = {"", ""};  // check box label, or the two radio button labels
    int radio_values[2] = {0, 0};
    int editable = 0;  // 1 while the field may be edited
    int height = 0;    // row height in pixels, 0: the sheet's default
};

struct NAD_SHEET_PART {
    const char* title;                // check box label of the part's headline bar
    int* open;                        // the part's open state (module state, lives for the run)
    std::vector<NAD_SHEET_ROW> rows;  // empty while the part is closed
};

// The parts of the EC3 sheet in order (EN 1993-1-1, -1-2, -1-8, -1-5, -1-9, EN 1993-6) that
// the rule flags show, each with its rows. Recomputes the rule flags first.
std::vector<NAD_SHEET_PART> Get_EC3_Sheet_Parts(NAD_EC3_BLOCK* block, int editable);
// The rows of the EC9 sheet.
std::vector<NAD_SHEET_ROW> Get_EC9_Sheet_Rows(NAD_EC9_BLOCK* block, int editable);

// The part of the EC6 sheet (EN 1996-1-1, initially open) with the partial factors that the rule
// flags of the masonry slot show (the accidental and seismic rows only with rule position 1).
std::vector<NAD_SHEET_PART> Get_EC6_Sheet_Parts(NAD_EC6_BLOCK* block, int editable);
int* Get_EC6_Sheet_Part_State();

// Open state of the EC3 sheet parts 0..5 (1-1 and 1-8 start open, the others closed).
int* Get_EC3_Sheet_Part_State(int part);

// Flag cell of the selection sheet's flag strip %DATA%/NAD/EuroFlags.bmp: flag f is the
// rectangle (0, 19 f) - (25, 19 f + 18).
struct NAD_FLAG_CELL {
    int x0, y0, x1, y1;
};
NAD_FLAG_CELL Get_NAD_Flag_Cell(int flag);
// Cell of the horizontal flag strip of the older entry points: source x 19 * index (323 from
// index 20 on), width 19, height 26.
NAD_FLAG_CELL Get_Legacy_NAD_Flag_Cell(unsigned index);

// A set name shortened for a list row: while wider than max_width (as measured by width),
// the last character is dropped and "..." appended.
typedef int (*NAD_TEXT_WIDTH_FUNCTION)(const char* text);
std::string Shorten_NAD_Name(const char* name, int max_width, NAD_TEXT_WIDTH_FUNCTION width);
