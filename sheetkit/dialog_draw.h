// Dialog kit, drawing in drawing coordinates and factor tables: a transformation from drawing
// coordinates (the units of a sketch, millimetres say) to the pixels of the current area
// (sheetkit/dialog_text.h), the line, rectangle, circle, arc, disc, polygon and dimension
// builders that append to that area, and the factor tables (a header row of symbols, indices
// and units over columns, a rule and a legend).
//
// A drawing point (x, y) lies in the area at
//   X = cos(phi) (s x - x0) + sin(phi) (s y - y0),  Y = cos(phi) (s y - y0) - sin(phi) (s x - x0),
// rounded half away from zero to pixels; origin x0, y0 in area pixels, phi in radians, scale s
// pixels per drawing unit. Lines take the area's text colour, fills its fill colour.
// Module state (transformation, line flag, the one filled-polygon store); single-threaded.
#pragma once

#include <cstddef>

// ---- transformation ----

void Set_Drawing_Transform(double x0, double y0, double angle, double scale);
double Get_Drawing_Scale();
void World_to_Area(double* x, double* y);                              // in place, not rounded
void Area_to_World(double* x, double* y);                              // the inverse
double Get_Area_Distance(double x1, double y1, double x2, double y2);  // area pixels
// 1: the line builders draw; any other value: lines, outlines, circles, arcs and polygon
// outlines add nothing (fills still do).
void Set_Line_Drawing(int flag);
int Get_Line_Drawing();

// ---- builders (drawing coordinates) ----

void Add_World_Line(double x1, double y1, double x2, double y2);
void Add_World_Rectangle(double x1, double y1, double x2, double y2);
void Add_World_Filled_Rectangle(double x1, double y1, double x2, double y2);
void Add_World_Circle(double x, double y, double r);                         // 72 chords
void Add_World_Arc(double x, double y, double r, double start, double end);  // radians, 5-degree steps
void Add_World_Polygon(int n, const double x[], const double y[]);
void Add_World_Disc(double x, double y, double r);
// The kit holds one filled polygon: a second call before the area is cleared replaces the
// stored points of the first.
void Add_World_Filled_Polygon(int n, const double x[], const double y[]);
// The draw function of the filled polygon: fills the stored polygon shifted to the element's
// screen origin (x0, y0) in the fill colour it was added with.
void Draw_Area_Polygon(int x0, int y0, int x1, int y1, void* data);
// A dimension line 5 pixels beyond both ends with two extension lines to offset (drawing
// units), no text. mode: which coordinates come in area pixels and are mapped back first:
// 1 the x values, 0 the y values, 3 both, 2 none.
void Add_World_Dimension(int mode, double x1, double y1, double x2, double y2, double offset);

// ---- factor tables ----

// One column of a factor table (200 bytes in this order).
struct FACTOR_COLUMN {
    char heading[100];  // "Welcher Faktor ?"
    char pad_heading;
    char symbol[50];  // "???"
    char pad_symbol;
    char index[10];
    char pad_index;
    char unit[20];  // "???"
    int x;          // x position: 68 times the column's index
    int kept;       // kept for the caller (6)
    int width;      // 63
    int gap;        // 5
};
static_assert(offsetof(FACTOR_COLUMN, symbol) == 101 && offsetof(FACTOR_COLUMN, index) == 152 &&
              offsetof(FACTOR_COLUMN, unit) == 163 && offsetof(FACTOR_COLUMN, x) == 184 &&
              offsetof(FACTOR_COLUMN, gap) == 196 && sizeof(FACTOR_COLUMN) == 200);

struct FACTOR_TABLE {
    int head[7];  // 0, 0, 0, 1, 1, 0, 0; head[1] the left width before the first column
    int count;
    FACTOR_COLUMN* columns;  // owned by the table (Init_Factor_Table, Free_Factor_Table)
    int rule_end;            // minimum end of the rule from x, -1 none
    int capacity;            // columns the array has room for
};

void Init_Factor_Table(FACTOR_TABLE* table, int n);
// Head defaults without a column array; a separate array of n default columns (owned by the
// caller, freed with Free_Block) comes back through columns.
void Init_Factor_Columns(FACTOR_TABLE* table, int n, FACTOR_COLUMN** columns);
// Appends a column at the table width so far; null (nothing added) when the array is full.
FACTOR_COLUMN* Add_Factor_Column(FACTOR_TABLE* table, const char* heading, const char* symbol, const char* index,
                                 const char* unit, int kept, int width, int gap);
void Free_Factor_Table(FACTOR_TABLE* table);
// Left width + 8 + the sum of the columns' widths and gaps.
int Get_Factor_Table_Width(const FACTOR_TABLE* table);
void Add_Area_Factor_Header(int x, int y, int ignored, int n, const FACTOR_COLUMN columns[]);
void Add_Area_Factor_Table_Header(int x, int y, const FACTOR_TABLE* table);
void Add_Area_Factor_Legend(int x, int y, int n, const FACTOR_COLUMN columns[]);
