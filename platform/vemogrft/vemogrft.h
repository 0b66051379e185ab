// Print-list layout library: layout entries written into an open print list at the current
// place, between the lines the writers print themselves, and the print-list table tools.
//
// Entry form. Every call writes exactly one line, in call order, in the style of the
// print-list #-commands; the print-list viewer reads these lines:
//
//   call                                     line written
//   OLI_setYPositionCM(f, mode, cm)          "#OLI_SETYPOS <mode> <cm>\n"
//   OLI_reserveSpaceCM(f, cm)                "#OLI_RESERVE <cm>\n"
//   OLI_storeYPosition(f, slot)              "#OLI_STOREYPOS <slot>\n"
//   OLI_restoreYPosition(f, slot)            "#OLI_RESTOREYPOS <slot>\n"
//   OLI_setMarginsCM(f, flags, l, r)         "#OLI_MARGINS <flags> <l> <r>\n"
//   OLI_setMarginsChar(f, flags, a, b, c, d) "#OLI_MARGINSCHAR <flags> <a> <b> <c> <d>\n"
//   OLI_resetMaxMargin(f)                    "#OLI_RESETMAXMARGIN\n"
//   OLI_pushMargins(f, flags)                "#OLI_PUSHMARGINS <flags>\n"
//   OLI_popMargins(f, flags)                 "#OLI_POPMARGINS <flags>\n"
//   OLI_setFlags(f, flags)                   "#OLI_FLAGS <flags>\n"
//   OLI_setConvertionFlags(f, on)            "#OLI_CONVERSION <on>\n"
//   OLI_setLayout(f, layout)                 "#OLI_LAYOUT <layout>\n"
//   OLI_setBookmark(f, kind, text)           "#OLI_BOOKMARK <kind>\n" for a null or empty text,
//                                            "#OLI_BOOKMARK <kind> <text>\n" otherwise
//
// <cm>, <l>, <r>, <a>..<d>: centimetres (32-bit floats) in fixed point with exactly three
// decimals and '.' as separator, independent of the locale ("-0.500", "12.000"); a value
// that rounds to zero is "0.000". Integers (<mode>, <slot>, <flags>, <kind>, ...) are signed
// decimal. A bookmark's text is everything after the one blank that follows <kind> (leading
// blanks belong to the text); it is written as its code-page bytes, with every CR and LF
// turned into a blank and cut to 255 bytes, so that the entry stays one line. Slots are 0..9; a
// slot outside is written as it is (the viewer ignores it). A null file is ignored.
#pragma once

#include <cstdio>

void OLI_setYPositionCM(FILE* file, int mode, float cm);
void OLI_reserveSpaceCM(FILE* file, float cm);
void OLI_storeYPosition(FILE* file, int slot);
void OLI_restoreYPosition(FILE* file, int slot);
void OLI_setMarginsCM(FILE* file, int flags, float left, float right);
void OLI_setMarginsChar(FILE* file, int flags, float a, float b, float c = 0.0f, float d = 0.0f);
void OLI_resetMaxMargin(FILE* file);
void OLI_pushMargins(FILE* file, int flags = 0);
void OLI_popMargins(FILE* file, int flags = 0);
void OLI_setFlags(FILE* file, int flags);
void OLI_setConvertionFlags(FILE* file, int on);
void OLI_setLayout(FILE* file, int layout);
void OLI_setBookmark(FILE* file, int kind, const char* text);

// Visible width of a text in characters of the print font. Width model: every byte counts one
// character, except the inline marks, which count nothing: the mark byte 0xCE with the one
// code byte after it, and a braced mark 0xCE '{' ... '}' (colour marks, cell bars) up to and
// including its closing brace. Characters inside sub- and superscript spans count fully.
// A null text has width 0.
int MT_String_Length(const char* text);

// ---- table colours ----

enum { OLI_TABLE_COLOUR_COUNT = 8 };

// The colours of the table sheet as palette indices: 0 and 1 cell backgrounds (even, odd
// rows), 2 text, 3 grid, 4 button face, 5 heading background, 6 heading text, 7 selection.
// getOLITableColours copies them into colours (OLI_TABLE_COLOUR_COUNT ints) and returns 1;
// setOLITableColours takes them over and returns 1. Both return 0 for a null argument.
int getOLITableColours(int colours[]);
int setOLITableColours(const int colours[]);

// ---- tables read back from a print list ----

// A "#SHOWTABLE" block: its three head numbers, the first four numbers of its layout line and
// its row texts (each row
// line without its leading blank and its line end; code-page bytes).
struct OLI_TABLE {
    int head[3] = {0, 0, 0};
    int layout[4] = {0, 0, -1, -1};
    int row_count = 0;
    char** rows = nullptr;  // row_count texts, owned by the table
};

// Reads the next "#SHOWTABLE" block from the current position of file up to "#END_OF_TEXT".
// The head line holds the counts of caption lines above, beside and below the table; those
// lines follow it and are skipped. Then the layout line (its first four numbers are kept) and
// the rows, taken as plain text lines.
// Returns a table to free with deleteOLITable, or null when no complete block follows or a
// line does not fit (lines are read up to 4095 bytes, at most 100000 rows).
OLI_TABLE* readOLITableFromFILE(FILE* file);
void deleteOLITable(OLI_TABLE* table);

// Size of the parameter record of OLITablePropSheet (flags, x0, y0, x1, y1, cx, cy, ...).
enum { OLI_TABLE_SHEET_PARAMETERS = 16 };

// Shows the table in a table sheet titled title (code-page bytes). Headless the sheet changes
// nothing and closes at once; the call is recorded (KTW-style test record: the title and the
// row count of the last call). Returns 0.
int OLITablePropSheet(const char* title, int mode, OLI_TABLE* table, const int parameters[]);

// Test interface: how often OLITablePropSheet was called, and the title of the last call.
int OLI_Table_Sheet_Call_Count();
const char* OLI_Table_Sheet_Last_Title();
