// Table writer: a whole result table as one "#SHOWTABLE" block of the print list, with
// heading lines from column descriptors, tab positions from the column widths, one line per
// selected row, marked extreme values, a sum row, footnotes and remark lines.
//
// Widths are in characters of the print font (inline marks not counted). Column data are
// owned by the caller and must hold `rows` values.
#pragma once

#include <cstdio>
#include <vector>

struct OLI_TABLE_COLUMN {
    char heading[100] = "";     // group heading; "=" continues the group of the column to the left
    char sub_heading[75] = "Nr";  // leading '-': after the previous text; '+': right-aligned
    char type[45] = "ZZ";       // "ZZ" row number, "CHAR", "TXT" [unit], or the unit of a numeric column
    int width = 4;              // minimum cell width
    int decimals = 0;
    const void* data = nullptr; // f64 per row (numeric), char per row (CHAR), rows of width chars (TXT)
    int stride = -1;            // bytes between numeric values; <= 0: contiguous doubles
    double factor = 1.0;
    int underline_selector = 0; // 0/2 largest |v|, 3 smallest and largest |v|, -2 smallest |v|, -1 smallest, other largest
    int bold_selector = 0;      // the same, 0 none
    const int* row_highlights = nullptr;
    int sum = 0;
    const int* row_footnotes = nullptr;
};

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
    unsigned flags = 0;                // passed to OliTabelle
    std::vector<int> row_marks;        // 1 print, 0 skip
    std::vector<int> row_highlights;   // a line under the row
    std::vector<int> row_separators;   // a separator row after the row
    int reference_column = -1;         // -1 none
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
