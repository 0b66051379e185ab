// Dialog kit: drawing in drawing coordinates, the filled-polygon store and the factor tables.
#include "sheetkit/dialog_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "base/geo2d.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "sheetkit/dialog_text.h"
#include "sheetkit/sva.h"
#include "ubtools/ubko.h"

namespace {

// Turns drawing coordinates into area pixels and adds lines, rectangles, circles, polygons and
// dimension lines to the current area, and lays out tables of factor columns with their headers.
// Set_Drawing_Transform comes first: shapes are converted and rounded when they are added, so a
// later change moves only what follows. Outlines pass through Line_Now with the text colour,
// filled shapes use the fill colour. A filled polygon is only stored and is painted later by a
// callback. Factor tables are initialised, filled column by column, drawn and finally freed.
double origin_x = 0.0, origin_y = 0.0, phi = 0.0, scale = 1.0;
int line_flag = 1;
double dimension_scratch = 0.0;  // the other coordinate of the mapping back in Add_World_Dimension

// Holds one polygon in area pixels, colour included, since the fill colour may have changed by the
// time the callback paints.
struct POLYGON_STORE {
    std::vector<int> x, y;
    int colour = 0;
};
POLYGON_STORE polygon;

constexpr double kDegree = std::numbers::pi / 180.0;

void Area_Point(double x, double y, int* ix, int* iy) {
    World_to_Area(&x, &y);
    *ix = Round_Dialog_Pixels(x);
    *iy = Round_Dialog_Pixels(y);
}

// Does not look at line_flag; callers that should obey it test it themselves.
void Line_Now(double x1, double y1, double x2, double y2) {
    int ax = 0, ay = 0, bx = 0, by = 0;
    Area_Point(x1, y1, &ax, &ay);
    Area_Point(x2, y2, &bx, &by);
    Add_Line_to_SVA(Get_Current_Area(), ax, ay, bx, by, Get_Area_Text_Colour());
}

// Clearing the whole field and copying at most size - 1 characters guarantees the end mark, which
// strncpy alone would not write for a long text. Null gives an empty field.
void Copy_Field(char* field, std::size_t size, const char* text) {
    std::memset(field, 0, size);
    if (text) std::strncpy(field, text, size - 1);
}

void Default_Column(FACTOR_COLUMN* c, int index) {
    std::memset(c, 0, sizeof *c);
    Copy_Field(c->heading, sizeof c->heading, "Welcher Faktor ?");
    Copy_Field(c->symbol, sizeof c->symbol, "???");
    Copy_Field(c->unit, sizeof c->unit, "???");
    // 68 is the default width of 63 plus the gap of 5, so untouched columns stand side by side: 0,
    // 68, 136.
    c->x = 68 * index;
    c->kept = 6;
    c->width = 63;
    c->gap = 5;
}

void Default_Head(FACTOR_TABLE* t) {
    static constexpr int kHead[7] = {0, 0, 0, 1, 1, 0, 0};
    std::copy(std::begin(kHead), std::end(kHead), t->head);
    t->count = 0;
    t->columns = nullptr;
    // No wish for a longer rule: the table header takes rule_end only when it is positive and
    // beyond the table width.
    t->rule_end = -1;
    t->capacity = 0;
}

FACTOR_COLUMN* New_Columns(int n) {
    if (n <= 0) return nullptr;
    auto* columns = static_cast<FACTOR_COLUMN*>(Realloc_Block(nullptr, n * static_cast<int>(sizeof(FACTOR_COLUMN)), 1));
    for (int i = 0; i < n; ++i) Default_Column(&columns[i], i);
    return columns;
}

}  // namespace

// The origin is subtracted after scaling, so it is given in pixels, not in drawing units. The
// angle is in radians, and the scale must not be 0, because the way back divides by it.
void Set_Drawing_Transform(double x0, double y0, double angle, double s) {
    origin_x = x0;
    origin_y = y0;
    phi = angle;
    scale = s;
}

double Get_Drawing_Scale() { return scale; }

void World_to_Area(double* x, double* y) {
    // Both values are computed before *x is overwritten, since *y needs the old x as well. With
    // scale 2, origin 10 and angle 0, x = 30 becomes 50.
    const double u = scale * *x - origin_x, v = scale * *y - origin_y;
    const double c = std::cos(phi), s = std::sin(phi);
    *x = c * u + s * v;
    *y = c * v - s * u;
}

void Area_to_World(double* x, double* y) {
    const double c = std::cos(phi), s = std::sin(phi);
    // Exact reverse of World_to_Area: it turns back, adds the origin and divides by the scale, so
    // in the same example 50 becomes (50 + 10) / 2 = 30.
    const double X = *x, Y = *y;
    *x = (X * c - Y * s + origin_x) / scale;
    *y = (X * s + Y * c + origin_y) / scale;
}

double Get_Area_Distance(double x1, double y1, double x2, double y2) {
    World_to_Area(&x1, &y1);
    World_to_Area(&x2, &y2);
    return std::hypot(x2 - x1, y2 - y1);
}

void Set_Line_Drawing(int flag) { line_flag = flag; }
int Get_Line_Drawing() { return line_flag; }

void Add_World_Line(double x1, double y1, double x2, double y2) {
    // Only the value 1 lets outlines through, not just any non-zero flag.
    if (line_flag != 1) return;
    Line_Now(x1, y1, x2, y2);
}

void Add_World_Rectangle(double x1, double y1, double x2, double y2) {
    Add_World_Line(x1, y1, x2, y1);
    Add_World_Line(x2, y1, x2, y2);
    Add_World_Line(x2, y2, x1, y2);
    Add_World_Line(x1, y2, x1, y1);
}

// Only two opposite corners are converted, and line_flag has no effect here.
void Add_World_Filled_Rectangle(double x1, double y1, double x2, double y2) {
    int ax = 0, ay = 0, bx = 0, by = 0;
    Area_Point(x1, y1, &ax, &ay);
    Area_Point(x2, y2, &bx, &by);
    Add_Filled_Rectangle_to_SVA(Get_Current_Area(), ax, ay, bx, by, Get_Area_Fill_Colour());
}

void Add_World_Circle(double x, double y, double r) {
    if (line_flag != 1) return;
    for (int k = 0; k < 72; ++k) {
        // The remainder makes the 72nd chord end on the very point where the first began, without
        // a rounding gap.
        const double a = k * 5 * kDegree, b = ((k + 1) % 72) * 5 * kDegree;
        Line_Now(x + r * std::cos(a), y + r * std::sin(a), x + r * std::cos(b), y + r * std::sin(b));
    }
}

// Angles in radians. Points stand every 5 degrees from start and strictly before end: 0 to 12
// degrees gives points at 0, 5 and 10.
void Add_World_Arc(double x, double y, double r, double start, double end) {
    if (line_flag != 1 || !(end > start)) return;
    std::vector<double> px, py;
    for (int k = 0; k < 73; ++k) {
        const double a = start + k * 5 * kDegree;
        if (!(a < end)) break;
        px.push_back(x + r * std::cos(a));
        py.push_back(y + r * std::sin(a));
    }
    for (std::size_t k = 1; k < px.size(); ++k) Line_Now(px[k - 1], py[k - 1], px[k], py[k]);
    // A full turn gives 72 points, the last at 355 degrees, and needs this closing chord. Beyond a
    // full turn the 73rd point has already closed the ring.
    if (px.size() == 72) Line_Now(px.back(), py.back(), px.front(), py.front());
}

void Add_World_Polygon(int n, const double x[], const double y[]) {
    if (line_flag != 1 || n < 2 || !x || !y) return;
    for (int i = 0; i < n; ++i) Line_Now(x[i], y[i], x[(i + 1) % n], y[(i + 1) % n]);
}

void Add_World_Disc(double x, double y, double r) {
    // The disc is built from rectangles inscribed in the circle, with finer steps for larger
    // radii: 16, 32 or 64 of them. The limits compare r in drawing units, before scaling.
    const double step = r < 10 ? std::numbers::pi / 32 : r < 100 ? std::numbers::pi / 64 : std::numbers::pi / 128;
    for (int k = 0;; ++k) {
        const double t = k * step;
        if (!(t < std::numbers::pi / 2)) break;
        Add_World_Filled_Rectangle(x + r * std::sin(t), y + r * std::cos(t), x - r * std::sin(t), y - r * std::cos(t));
    }
}

// Replaces the polygon stored before; the callback gets no context and reads this one store, so it
// paints the latest polygon.
void Add_World_Filled_Polygon(int n, const double x[], const double y[]) {
    if (n < 3 || !x || !y) return;
    polygon.x.assign(static_cast<std::size_t>(n), 0);
    polygon.y.assign(static_cast<std::size_t>(n), 0);
    polygon.colour = Get_Area_Fill_Colour();
    // Starting at 0 keeps the area's origin inside the reported extent: points (5, -30) and (40,
    // -10) give 0 and -30.
    int low_x = 0, low_y = 0;
    for (int i = 0; i < n; ++i) {
        Area_Point(x[i], y[i], &polygon.x[static_cast<std::size_t>(i)], &polygon.y[static_cast<std::size_t>(i)]);
        low_x = std::min(low_x, polygon.x[static_cast<std::size_t>(i)]);
        low_y = std::min(low_y, polygon.y[static_cast<std::size_t>(i)]);
    }
    Add_Draw_Callback_to_SVA(Get_Current_Area(), 0, 0, low_x, low_y, nullptr, Draw_Area_Polygon);
}

void Draw_Area_Polygon(int x0, int y0, int, int, void*) {
    if (polygon.x.size() < 3) return;
    // The offset goes into copies, so the stored points stay relative to the area and can be
    // painted again at another place.
    std::vector<int> sx(polygon.x.size()), sy(polygon.y.size());
    for (std::size_t i = 0; i < sx.size(); ++i) {
        sx[i] = polygon.x[i] + x0;
        sy[i] = polygon.y[i] + y0;
    }
    int before = 0;
    pxQFgc(&before);
    pxFgc(polygon.colour);
    pxFill(static_cast<int>(sx.size()), sx.data(), sy.data());
    pxFgc(before);
}

// The mode tells which coordinates arrive as area pixels and are mapped back first: 1 the x pair,
// 0 the y pair, 3 both, any other value none. Draws lines only, no number, and does so whatever
// line_flag says.
void Add_World_Dimension(int mode, double x1, double y1, double x2, double y2, double offset) {
    // Overhang and offset are meant in pixels, so they are divided by the scale: at scale 2 the
    // overhang of 5 pixels is 2.5 drawing units.
    const double e = 5.0 / scale;
    offset /= scale;
    if (mode == 1) {
        Area_to_World(&x1, &dimension_scratch);
        Area_to_World(&x2, &dimension_scratch);
    } else if (mode == 0) {
        Area_to_World(&dimension_scratch, &y1);
        Area_to_World(&dimension_scratch, &y2);
    } else if (mode == 3) {
        Area_to_World(&dimension_scratch, &y1);
        Area_to_World(&dimension_scratch, &y2);
        Area_to_World(&x1, &dimension_scratch);
        Area_to_World(&x2, &dimension_scratch);
    }
    const double h = Calc_Direction_Angle(x1, y1, x2, y2);
    // Turned by -h about the origin, the line lies horizontal (the point transformation turns
    // by the negative of its angle).
    double X[2] = {x1, x2}, Y[2] = {y1, y2};
    Transform_Points(X, Y, 2, 0, 0, h, 1);
    const double a1 = X[0], b1 = Y[0], a2 = X[1], b2 = Y[1];
    // The sign follows the direction of the line, so that both ends are lengthened outwards.
    const double t = a2 - a1 >= 0 ? e : -e;
    double qx[6] = {a1 - t, a2 + t, a1, a1, a2, a2};
    // Three pairs of points: the dimension line itself, then one cross line at each end, from e on
    // one side to the offset on the other.
    double qy[6] = {b1, b2, b1 - e, b1 + offset, b2 - e, b2 + offset};
    Transform_Points_Back(qx, qy, 6, 0, 0, h, 1);
    for (int k = 0; k < 6; k += 2) Line_Now(qx[k], qy[k], qx[k + 1], qy[k + 1]);
}

// Overwrites the column pointer without freeing it, so a table already in use has to go through
// Free_Factor_Table first.
void Init_Factor_Table(FACTOR_TABLE* table, int n) {
    if (!table) return;
    Default_Head(table);
    table->columns = New_Columns(n);
    table->capacity = table->columns ? n : 0;
}

// The array goes to the caller, not into the table. The table keeps capacity 0, so
// Add_Factor_Column refuses it.
void Init_Factor_Columns(FACTOR_TABLE* table, int n, FACTOR_COLUMN** columns) {
    if (table) Default_Head(table);
    if (columns) *columns = New_Columns(n);
}

int Get_Factor_Table_Width(const FACTOR_TABLE* table) {
    if (!table) return 0;
    int width = table->head[1] + 8;
    for (int i = 0; i < table->count && table->columns; ++i) width += table->columns[i].width + table->columns[i].gap;
    return width;
}

FACTOR_COLUMN* Add_Factor_Column(FACTOR_TABLE* table, const char* heading, const char* symbol, const char* index,
                                 const char* unit, int kept, int width, int gap) {
    if (!table || !table->columns || table->count >= table->capacity) return nullptr;
    FACTOR_COLUMN* c = &table->columns[table->count];
    // Taken before the count goes up, so it is the width of the columns so far: with head[1] = 0
    // and columns of 63 + 5 the first starts at 8, the second at 76.
    c->x = Get_Factor_Table_Width(table);
    Copy_Field(c->heading, sizeof c->heading, heading);
    Copy_Field(c->symbol, sizeof c->symbol, symbol);
    Copy_Field(c->index, sizeof c->index, index);
    Copy_Field(c->unit, sizeof c->unit, unit);
    c->kept = kept;
    c->width = width;
    c->gap = gap;
    ++table->count;
    return c;
}

void Free_Factor_Table(FACTOR_TABLE* table) {
    if (!table) return;
    table->count = 0;
    table->capacity = 0;
    Free_Block(&table->columns);
}

// Leaves the dialog font, black text and line drawing switched on; the caller's settings are not
// put back, unlike in Add_Area_Factor_Table_Header.
void Add_Area_Factor_Header(int x, int y, int, int n, const FACTOR_COLUMN columns[]) {
    if (!columns || n <= 0) return;
    Set_Area_Font(FONT_NORMAL_BOLD);
    Set_Area_Text_Colour(BLACK_CI);
    for (int i = 0; i < n; ++i) {
        const FACTOR_COLUMN& c = columns[i];
        const int m = x + c.x + Round_Dialog_Pixels(c.width / 2.0);
        if (c.index[0]) Add_Area_Aligned_Symbol(m, y - 31, c.symbol, c.index, 2, 4, nullptr);
        else Add_Area_Text_Aligned(m, y - 31, c.symbol, 2, 4, nullptr);
    }
    Set_Area_Font(DIALOG_FONT);
    Set_Area_Text_Colour(Nearest_RGB_Color(160, 160, 164));
    for (int i = 0; i < n; ++i) {
        const FACTOR_COLUMN& c = columns[i];
        Add_Area_Text_Aligned(x + c.x + Round_Dialog_Pixels(c.width / 2.0), y - 15, c.unit, 2, 4, nullptr);
    }
    Set_Area_Text_Colour(BLACK_CI);
    Set_Line_Drawing(1);
    const FACTOR_COLUMN& last = columns[n - 1];
    Add_World_Line(x, y - 9, x + last.x + last.width + last.gap, y - 9);
}

void Add_Area_Factor_Table_Header(int x, int y, const FACTOR_TABLE* table) {
    if (!table || !table->columns) return;
    const int font = Get_Area_Font(), colour = Get_Area_Text_Colour();
    bool units = false;
    for (int i = 0; i < table->count; ++i) units = units || table->columns[i].unit[0] != '\0';
    // Without any unit the symbols move down to the row just above the rule.
    const int symbol_y = units ? y - 31 : y - 16;
    Set_Area_Font(FONT_NORMAL_BOLD);
    Set_Area_Text_Colour(BLACK_CI);
    for (int i = 0; i < table->count; ++i) {
        const FACTOR_COLUMN& c = table->columns[i];
        const int m = x + c.x + Round_Dialog_Pixels(c.width / 2.0) - 4;
        if (c.index[0]) Add_Area_Aligned_Symbol(m, symbol_y, c.symbol, c.index, 2, 4, nullptr);
        else Add_Area_Text_Aligned(m, symbol_y, c.symbol, 2, 4, nullptr);
    }
    if (units) {
        Set_Area_Font(DIALOG_FONT);
        Set_Area_Text_Colour(Nearest_RGB_Color(160, 160, 164));
        for (int i = 0; i < table->count; ++i) {
            const FACTOR_COLUMN& c = table->columns[i];
            Add_Area_Text_Aligned(x + c.x + Round_Dialog_Pixels(c.width / 2.0) - 4, y - 15, c.unit, 2, 4, nullptr);
        }
    }
    Set_Area_Text_Colour(BLACK_CI);
    int end = Get_Factor_Table_Width(table);
    // rule_end can only lengthen the rule: two default columns are 144 wide, so 200 draws it to x
    // + 200 while 100 changes nothing.
    if (table->rule_end > 0 && table->rule_end > end) end = table->rule_end;
    const int flag = Get_Line_Drawing();
    Set_Line_Drawing(1);
    Add_World_Line(x, y - 9, x + end, y - 9);
    Set_Line_Drawing(flag);
    Set_Area_Font(font);
    Set_Area_Text_Colour(colour);
}

void Add_Area_Factor_Legend(int x, int y, int n, const FACTOR_COLUMN columns[]) {
    if (!columns || n <= 0) return;
    Set_Area_Text_Colour(Nearest_RGB_Color(128, 128, 128));
    Set_Area_Font(DIALOG_FONT);
    // All headings start in one column, at least 50 pixels in. The width is estimated per
    // character: a symbol of 5 and an index of 4 characters need 40 + 24 + 5 = 69.
    int symbol_column = 50;
    for (int i = 0; i < n; ++i)
        if (columns[i].heading[0])
            symbol_column = std::max(symbol_column, 8 * static_cast<int>(std::strlen(columns[i].symbol)) +
                                                        6 * static_cast<int>(std::strlen(columns[i].index)) + 5);
    for (int i = 0; i < n; ++i) {
        const FACTOR_COLUMN& c = columns[i];
        // A column without a heading takes no row, so the rows below close up.
        if (!c.heading[0]) continue;
        if (c.index[0]) Add_Area_Symbol(x, y, c.symbol, c.index, nullptr);
        else Add_Area_Label(x, y, c.symbol, nullptr);
        Add_Area_Label(x + symbol_column, y, c.heading, nullptr);
        y += 18;
    }
}
