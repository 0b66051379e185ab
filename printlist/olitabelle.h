// Table writer: a whole result table as one "#SHOWTABLE" block of the print list, with
// heading lines from column descriptors, tab positions from the column widths, one line per
// selected row, marked extreme values, a sum row, footnotes and remark lines.
//
// Widths are in characters of the print font (inline marks not counted). Column data are
// owned by the caller and must hold `rows` values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct OLI_TABLE_COLUMN {
    char heading[100] = "";       // group heading; "=" continues the group of the column to the left
    char sub_heading[75] = "Nr";  // leading '-': after the previous text; '+': right-aligned
    char type[45] = "ZZ";         // "ZZ" row number, "CHAR", "TXT" [unit], or the unit of a numeric column
    int width = 4;                // minimum cell width
    int decimals = 0;
    const void* data = nullptr;  // f64 per row (numeric), char per row (CHAR), rows of width chars (TXT),
                                 // OLI_TABLE_BAR_RECORD per row (GEW)
    int stride = -1;             // bytes between numeric values; <= 0: contiguous doubles
    double factor = 1.0;
    int underline_selector =
        0;                  // 0/2 largest |v|, 3 smallest and largest |v|, -2 smallest |v|, -1 smallest, other largest
    int bold_selector = 0;  // the same, 0 none
    const int* row_highlights = nullptr;
    int sum = 0;
    const int* row_footnotes = nullptr;
};

// One row of a "GEW" column: a layer of reinforcing bars (304 bytes per row).
// Written " <b><u>count designation spacing</r>", spacing in mm, with " <n>er Bnd." for bundles.
struct OLI_TABLE_BAR_RECORD {
    std::int32_t count = 0;      // bars; 0 writes an empty cell, a negative count "--- "
    std::int32_t bundle = 1;     // bars per bundle; 2 or more are written as a bundle
    double spacing = 0.0;        // bar spacing in m
    char designation[288] = "";  // e.g. "Ø12", code-page bytes
};
static_assert(sizeof(OLI_TABLE_BAR_RECORD) == 304, "bar records are 304 bytes");

// Numeric special values.
inline constexpr double OLI_TABLE_MINUS_INFINITY = -1e100;
inline constexpr double OLI_TABLE_INFINITY = 1e100;
inline constexpr double OLI_TABLE_NOT_DETERMINED = 2e100;  // "n.e."
inline constexpr double OLI_TABLE_AUTO = 3e100;            // "auto"
inline constexpr double OLI_TABLE_DASHES = -2e100;         // "---"
inline constexpr double OLI_TABLE_EMPTY = -3e100;          // blanks

// (Re)allocates n descriptors with the defaults (owned by the module) and remembers n.
void Alloc_OliTabelle_Columns(int n, OLI_TABLE_COLUMN** columns);
int Is_OliTabelle_Numeric_Column(const OLI_TABLE_COLUMN* column);
int Get_OLI_Visible_Width(const char* text);
void Add_OliTabelle_Footnote(int key, const char* label, const char* text);
int Get_OliTabelle_Footnote_Count();
void Clear_OliTabelle_Footnotes();
void Set_OliTabelle_Row_Limit(int limit);

// Writes the table. Returns 0, or -1 when more columns are asked for than were allocated
// (the table is refused with a message instead of ending the program).
int OliTabelle(FILE* oli, int columns, int rows, const OLI_TABLE_COLUMN cols[], const int row_marks[],
               const int row_lines[], int extreme, unsigned flags, const int captions[3], char* caption_lines[],
               int remark_count, char* remarks[]);

// Row selection record of Write_OliTabelle_Selection.
struct OLI_TABLE_SELECTION {
    unsigned flags = 0;               // passed to OliTabelle
    std::vector<int> row_marks;       // 1 print, 0 skip
    std::vector<int> row_highlights;  // a line under the row
    std::vector<int> row_separators;  // a separator row after the row
    int reference_column = -1;        // -1 none
};
void Init_OliTabelle_Selection(OLI_TABLE_SELECTION* selection, int rows);  // all rows marked
void Free_OliTabelle_Selection(OLI_TABLE_SELECTION* selection);
// OliTabelle with the selection (a default one for NULL); -1 for a selection shorter than rows.
int Write_OliTabelle_Selection(FILE* oli, int rows, int columns, const OLI_TABLE_COLUMN* cols,
                               const OLI_TABLE_SELECTION* selection);

// Inline cell graphics, written inside a cell line; coordinates 0..1 of the cell.
void Write_OLI_Cell_Line(FILE* oli, double x1, double y1, double x2, double y2);
void Write_OLI_Cell_Mid_Line(FILE* oli, double y);
void Write_OLI_Cell_Double_Line(FILE* oli, double y);
void Write_OLI_Cell_Bar(FILE* oli, int framed, int pattern, double x1, double x2, double from, double to);
void Write_OLI_Cell_Fill(FILE* oli, int framed, int pattern);

// One formatted cell (with its leading blank) of a table row into buffer (size bytes, always
// terminated). data: the column's values (see OLI_TABLE_COLUMN::data, stride from the column);
// width: the row width of TXT data; column_width: the printed width; extreme: written
// underlined; highlight: written emphasised; footnote_key 0: none. Numeric values are
// multiplied by factor. Returns the byte length, -1 without column or buffer.
int Format_OliTabelle_Cell(const OLI_TABLE_COLUMN* column, const void* data, int row, int width, int column_width,
                           int decimals, double factor, int extreme, int highlight, char* buffer, std::size_t size,
                           int footnote_key);

// One row of a transposed table: an item with its values side by side.
struct OLI_TRANSPOSED_ITEM {
    char name[100] = "";
    char type[45] = "";  // as OLI_TABLE_COLUMN::type; a numeric item's unit
    int width = 0;       // row width of TXT data
    int decimals = 0;
    const void* data = nullptr;  // count values, as OLI_TABLE_COLUMN::data
    int stride = -1;             // bytes between numeric values; <= 0: contiguous doubles
    double factor = 1.0;
    const int* highlights = nullptr;  // per value: non-zero cells are written emphasised
};

// Cell index of the item, formatted like a table cell without footnote (see above).
int Format_OLI_Transposed_Cell(const OLI_TRANSPOSED_ITEM* item, int index, int cell_width, char* buffer,
                               std::size_t size);
// One row per item: emphasised name, unit, count value cells.
void Write_OLI_Transposed_Table(FILE* oli, int items, int count, const OLI_TRANSPOSED_ITEM item[]);

// Load-case factor table: one row per combination of load cases.
inline constexpr int OLI_FACTOR_TABLE_MAX_CASES = 5;  // factor columns beside number and name
struct OLI_FACTOR_TABLE {
    int columns = 0;              // load cases, 1 .. OLI_FACTOR_TABLE_MAX_CASES
    int rows = 0;                 // combinations
    int design_situations = 1;    // 1: heading "Bemessungssit.", 0: "Faktorisierung"
    std::vector<double> factors;  // rows x columns, row by row; 0: the case is not combined
};
// Sizes the table with all factors 0; -1 for sizes out of range (the table is left empty).
int Init_OLI_Factor_Table(int columns, int rows, OLI_FACTOR_TABLE* table);
void Free_OLI_Factor_Table(OLI_FACTOR_TABLE* table);
// Key text of a row of the table written last ("Lf1+Lf3" and a raised point); empty outside.
const char* Get_OLI_Factor_Row_Key(int row);
// Writes the table with OliTabelle; 0, or -1 for a table that does not fit.
int Write_OLI_Factor_Table(FILE* oli, OLI_FACTOR_TABLE* table);
