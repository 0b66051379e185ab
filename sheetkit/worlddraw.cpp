/*
 * Draws lines, outlines, filled shapes, arrows, dimension lines and texts given in world
 * coordinates by turning their points into pixels and passing these to the px primitives. The
 * transform, the line width and the line style live in module variables, so they must be set
 * before drawing and stay in force for later calls. World_to_Screen does the mapping and
 * Screen_Point adds the rounding. Outlines are split into segments that Screen_Segment draws
 * according to width and style, while filled polygons are converted point by point in Fill_Screen.
 * Dimension lines work in a system turned along the measured line and are turned back before they
 * are mapped.
 */
#include "sheetkit/worlddraw.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

#include "base/geo2d.h"
#include "base/rounding.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/scaledtext.h"
#include "platform/vemowin/textwidth.h"

namespace {

// The start values are the identity: origin 0, no rotation, scale 1. Both scales must stay
// nonzero, since Screen_to_World and Draw_Dimension_Line divide by them.
double t_x0 = 0, t_y0 = 0, t_angle = 0, t_sx = 1, t_sy = 1;
int line_width = 1;
int line_style = 0;
// Five degrees in radians, so 72 steps close a full circle.
constexpr double STEP_5_DEGREES = 0.0872664625997164739;

int Round_Pixel(double v) { return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5); }

void Screen_Point(double x, double y, int* X, int* Y) {
    World_to_Screen(&x, &y);
    *X = Round_Pixel(x);
    *Y = Round_Pixel(y);
}

// One segment of a world outline, by the line width and the remembered style.
void Screen_Segment(int X1, int Y1, int X2, int Y2) {
    // A width of zero or less suppresses outlines, but Draw_World_Dot and the dimension lines do
    // not pass through here and still draw.
    if (line_width <= 0) return;
    if (line_width == 1) {
        pxLine(X1, Y1, X2, Y2);
    } else if (line_width > 3 || line_style == 0) {
        pxTkLn(X1, Y1, X2, Y2, line_width);
    } else {
        // A styled wide line as parallel thin lines, so the style pattern stays visible.
        const bool flat = std::abs(Y2 - Y1) < std::abs(X2 - X1);
        // Offsets across the line. Width 2 uses 1 and 0, width 3 uses all three; larger widths
        // took the pxTkLn branch, so the index stays inside the array.
        const int shifts[3] = {1, 0, -1};
        for (int k = 0; k < line_width; ++k) {
            pxSLn(line_style);
            const int d = shifts[k];
            // A mostly horizontal line is repeated with shifted Y, a steep one with shifted X, so
            // that the copies lie side by side instead of on top of each other.
            if (flat) pxLine(X1, Y1 + d, X2, Y2 + d);
            else pxLine(X1 + d, Y1, X2 + d, Y2);
        }
    }
}

void World_Segment(double x1, double y1, double x2, double y2) {
    int X1, Y1, X2, Y2;
    Screen_Point(x1, y1, &X1, &Y1);
    Screen_Point(x2, y2, &X2, &Y2);
    Screen_Segment(X1, Y1, X2, Y2);
}

// Fills 73 points at 5 degree spacing. Point 72 falls on point 0 again apart from rounding noise,
// which is why the callers close the circle with point 0 or use just the first 72.
void Circle_Points(double x, double y, double r, double px[73], double py[73]) {
    for (int i = 0; i < 73; ++i) {
        px[i] = x + r * std::cos(i * STEP_5_DEGREES);
        py[i] = y + r * std::sin(i * STEP_5_DEGREES);
    }
}

// n must not be negative, because it becomes the size of the two pixel arrays; Fill_World_Polygon
// rejects n below 1 beforehand.
void Fill_Screen(int n, const double x[], const double y[]) {
    std::vector<int> X(static_cast<std::size_t>(n)), Y(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) Screen_Point(x[i], y[i], &X[i], &Y[i]);
    pxFill(n, X.data(), Y.data());
}

// The text must not be null. Pop_RFont with the font comes before the output and Push_RFont after
// it, and the two calls must stay paired. The second copy, one pixel to the right, thickens the
// strokes.
void Text_Twice(int X, int Y, const char* text, int font, bool twice) {
    Pop_RFont(font);
    const int n = static_cast<int>(std::strlen(text));
    pxText(X, Y, text, n);
    if (twice) pxText(X + 1, Y, text, n);
    Push_RFont();
}

double Graphic_Text_Width(const char* text) {
    if (text == nullptr || text[0] == '\0') return 0;
    double l, b, r, t;
    // Draw_Dimension_Line leaves pxOrnt at the angle of its own line. Setting it to 0 here makes
    // right minus left the length of the text and not the extent of a turned one.
    pxOrnt(0, 0);
    pxQGTX(text, static_cast<int>(std::strlen(text)), &l, &b, &r, &t);
    return r - l;
}

}  // namespace

void Set_World_Transform(double x0, double y0, double angle, double sx, double sy) {
    t_x0 = x0;
    t_y0 = y0;
    t_angle = angle;
    t_sx = sx;
    t_sy = sy;
}

// Shifts to the origin, rotates, then scales. With origin (1, 2), angle 0, sx = 100 and sy = -100
// the point (1.5, 2.25) becomes (50, -25). Both results are formed from dx and dy, so overwriting
// x does not disturb y.
void World_to_Screen(double* x, double* y) {
    if (x != nullptr && y != nullptr) {
        const double dx = *x - t_x0, dy = *y - t_y0;
        const double c = std::cos(t_angle), s = std::sin(t_angle);
        *x = t_sx * (c * dx + s * dy);
        *y = t_sy * (c * dy - s * dx);
    } else if (x != nullptr) {
        *x *= t_sx;
    } else if (y != nullptr) {
        *y *= t_sy;
    }
}

// Exact reverse order of World_to_Screen: divide by the scales, rotate back, add the origin. With
// the same example values (50, -25) gives (1.5, 2.25) again. Unlike the forward direction, a
// single pointer changes nothing.
void Screen_to_World(double* x, double* y) {
    if (x == nullptr || y == nullptr) return;
    const double X = *x / t_sx, Y = *y / t_sy;
    const double c = std::cos(t_angle), s = std::sin(t_angle);
    *x = t_x0 + c * X - s * Y;
    *y = t_y0 + s * X + c * Y;
}

double Get_World_Scale_X() { return t_sx; }
double Get_World_Scale_Y() { return t_sy; }

// The parameters are copies, so the in-place transform does not touch the caller's values. With sx
// = 100 and sy = -100 the points (0, 0) and (3, 4) are 500 pixels apart.
double Get_Screen_Distance(double x1, double y1, double x2, double y2) {
    World_to_Screen(&x1, &y1);
    World_to_Screen(&x2, &y2);
    return std::hypot(x2 - x1, y2 - y1);
}

void Set_Line_Width(int pixels) { line_width = pixels; }

// Passes the style on at once and also remembers it, because Screen_Segment has to set it again
// for the parallel lines of a styled wide line.
void Set_Line_Style(int style) {
    line_style = style;
    pxSLn(style);
}

int Get_Line_Style() { return line_style; }

void Set_Dot_Fill_Pattern() {
    int rows[16];
    // Rows with every second bit set alternate with empty rows. The pattern stays active after the
    // call, as with the other two pattern setters.
    for (int i = 0; i < 16; ++i) rows[i] = i % 2 == 0 ? 0x5555 : 0;
    pxSUFA(rows);
}

void Set_Wave_Fill_Pattern() {
    static const int wave[4] = {0x0810, 0x0660, 0x9189, 0x6006};
    int rows[16];
    for (int i = 0; i < 16; ++i) rows[i] = wave[i % 4];
    pxSUFA(rows);
}

void Set_Stripe_Fill_Pattern() {
    int rows[16];
    for (int& r : rows) r = 0x1111;
    pxSUFA(rows);
}

void Draw_World_Dot(double x, double y) {
    double X = x, Y = y;
    World_to_Screen(&X, &Y);
    // The dot takes its radius from the line width: width 2 gives radius 1 and a single pixel,
    // width 3 gives 1.5, rounded to 2, and a filled polygon with 72 corners.
    const int r = Round_Pixel(line_width / 2.0);
    if (r <= 1) {
        pxDot(static_cast<int>(X), static_cast<int>(Y));
        return;
    }
    int px[72], py[72];
    for (int i = 0; i < 72; ++i) {
        px[i] = Round_Pixel(X + r * std::cos(i * STEP_5_DEGREES));
        py[i] = Round_Pixel(Y + r * std::sin(i * STEP_5_DEGREES));
    }
    pxFill(72, px, py);
}

void Draw_World_Line(double x1, double y1, double x2, double y2) { World_Segment(x1, y1, x2, y2); }

// The four sides pass through the transform one by one, so the outline turns with the view angle.
void Draw_World_Rectangle(double x1, double y1, double x2, double y2) {
    World_Segment(x1, y1, x2, y1);
    World_Segment(x2, y1, x2, y2);
    World_Segment(x2, y2, x1, y2);
    World_Segment(x1, y2, x1, y1);
}

void Draw_World_Box(double x, double y, double width, double height) {
    Draw_World_Rectangle(x - width / 2, y - height / 2, x + width / 2, y + height / 2);
}

void Draw_World_Circle(double x, double y, double radius) {
    double px[73], py[73];
    Circle_Points(x, y, radius, px, py);
    // Draws the sides from point 0 to point 71; the closing side then goes back to point 0 itself,
    // so the outline meets exactly.
    for (int i = 0; i <= 70; ++i) World_Segment(px[i], py[i], px[i + 1], py[i + 1]);
    World_Segment(px[71], py[71], px[0], py[0]);
}

void Draw_World_Polygon(int n, const double x[], const double y[]) {
    // Without this check the closing segment would read x[-1] for n = 0.
    if (n < 1) return;
    for (int i = 0; i + 1 < n; ++i) World_Segment(x[i], y[i], x[i + 1], y[i + 1]);
    World_Segment(x[n - 1], y[n - 1], x[0], y[0]);
}

// Just two opposite corners are transformed, so the filled area stays parallel to the screen axes
// even with a nonzero view angle.
void Fill_World_Rectangle(double x1, double y1, double x2, double y2) {
    int X1, Y1, X2, Y2;
    Screen_Point(x1, y1, &X1, &Y1);
    Screen_Point(x2, y2, &X2, &Y2);
    pxRect(X1, Y1, X2, Y2);
}

void Fill_World_Box(double x, double y, double width, double height) {
    Fill_World_Rectangle(x - width / 2, y - height / 2, x + width / 2, y + height / 2);
}

void Fill_World_Rectangle_Default(double x1, double y1, double x2, double y2) {
    int colour = 0;
    // The current foreground colour is fetched first and set again at the end, so the caller's
    // colour survives.
    pxQFgc(&colour);
    pxFgc(GetKTWColor(-1));
    Fill_World_Rectangle(x1, y1, x2, y2);
    pxFgc(colour);
}

void Fill_World_Circle(double x, double y, double radius) {
    double px[73], py[73];
    Circle_Points(x, y, radius, px, py);
    Fill_Screen(72, px, py);
}

void Fill_World_Polygon(int n, const double x[], const double y[]) {
    if (n < 1) return;
    Fill_Screen(n, x, y);
}

void Fill_World_Band(double x1, double y1, double x2, double y2, double width, const int* pattern) {
    const double dx = x2 - x1;
    // Sine and cosine of 90 degrees, kept for a segment with practically equal x values, where the
    // slope would divide by zero.
    double sn = 1, cs = 6.123233995736766e-17;
    if (!(dx > -0.00001 && dx < 0.00001)) {
        const double p = std::atan((y2 - y1) / dx);
        sn = std::sin(p);
        cs = std::cos(p);
    }
    // (-o, m) is half the width along the normal. A segment from (0, 0) to (10, 0) with width 2
    // gives o = 0, m = 1 and the corners (0, 1), (10, 1), (10, -1), (0, -1). The arctangent loses
    // the direction of the segment, which does not matter as the band lies evenly on both sides.
    const double o = sn * width / 2, m = cs * width / 2;
    const double bx[4] = {x1 - o, x2 - o, x2 + o, x1 + o};
    const double by[4] = {y1 + m, y2 + m, y2 - m, y1 - m};
    if (pattern != nullptr) pxSUFA(pattern);
    Fill_Screen(4, bx, by);
    // Undoes the pattern set above; without a pattern the fill setting of the caller is used and
    // left alone.
    if (pattern != nullptr) pxSFA(0);
}

void Draw_World_Arrow(double x1, double y1, double x2, double y2, double head_length, double head_width, int filled) {
    const double L = std::hypot(x2 - x1, y2 - y1);
    // The head is never longer than the arrow and never wider than it is long: length 5 with a
    // head of 10 by 8 gives 5 by 5.
    const double l = std::min(L, head_length);
    const double w = std::min(l, head_width);
    const double p = Calc_Direction_Angle(x1, y1, x2, y2);
    double px[4] = {x1, x2, x2, x2}, py[4] = {y1, y2, y2, y2};
    // Turns the arrow parallel to the x axis, where the two barbs are simply l behind the tip and
    // w / 2 to either side, and turns them back afterwards. Points 2 and 3 start as copies of the
    // tip.
    Transform_Points(px, py, 4, 0, 0, p, 1);
    px[2] -= l;
    py[2] -= w / 2;
    px[3] -= l;
    py[3] += w / 2;
    Transform_Points(px, py, 4, 0, 0, -p, 1);
    Draw_World_Line(x1, y1, x2, y2);
    if (filled == 1) {
        const double hx[3] = {x2, px[2], px[3]}, hy[3] = {y2, py[2], py[3]};
        Fill_Screen(3, hx, hy);
    } else {
        Draw_World_Line(px[2], py[2], x2, y2);
        Draw_World_Line(px[3], py[3], x2, y2);
    }
}

void Draw_World_Axes(double x, double y, const char* x_label, const char* y_label, double x_length, double y_length,
                     double angle, double scale) {
    // Lengths, head sizes and label gaps are divided by scale to become world units, so scale must
    // not be 0. With scale 50 a head of 10 by 8 measures 0.2 by 0.16.
    const double k = 1 / scale;
    double ex[2] = {0, x_length * k}, ey[2] = {0, y_length * k};
    Transform_Points_Back(ex, ey, 2, x, y, angle, 1);
    Draw_World_Arrow(x, y, ex[1], y, 10 * k, 8 * k, 1);
    Draw_World_Arrow(x, y, x, ey[1], 10 * k, 8 * k, 1);
    int X, Y;
    if (y_label != nullptr) {
        Screen_Point(x + 6 * k, ey[1], &X, &Y);
        Text_Twice(X, Y, y_label, FONT_NORMAL, false);
    }
    if (x_label != nullptr) {
        Screen_Point(ex[1], y - 6 * k, &X, &Y);
        Text_Twice(X, Y, x_label, FONT_NORMAL, false);
    }
}

void Draw_Dimension_Line(int mode, double x1, double y1, double x2, double y2, const char* text,
                         const char* raised_text, double extension) {
    pxExpF(0.7);
    pxSpac(0.1);
    // The widths are measured with the same character heights, 12 and 8.4, that are set again for
    // the output below. Their sum places the raised text.
    pxChH(12.0);
    double tw = Graphic_Text_Width(text);
    pxChH(8.4);
    tw += Graphic_Text_Width(raised_text);
    // Brings the two screen values back to world units, so that the rest of the function works in
    // one system. This shortcut ignores the rotation and therefore needs angle 0.
    if (mode == 0) {
        y1 = t_y0 + y1 / t_sy;
        y2 = t_y0 + y2 / t_sy;
    } else if (mode == 1) {
        x1 = t_x0 + x1 / t_sx;
        x2 = t_x0 + x2 / t_sx;
    }
    const double p = Calc_Direction_Angle(x1, y1, x2, y2);
    double ux[2] = {x1, x2}, hy[2] = {y1, y2};
    // Turns the line parallel to the u axis; ticks and texts are laid out there and turned back
    // together.
    Transform_Points(ux, hy, 2, 0, 0, p, 1);
    const double u1 = ux[0], u2 = ux[1], h1 = hy[0], h2 = hy[1];
    // Pixel sizes as world lengths: 5 pixels at sx = 100 are 0.05. The absolute values keep them
    // positive when sy is negative.
    const double e = extension / std::fabs(t_sy), t = 5 / std::fabs(t_sx);
    const double s = u2 >= u1 ? 1 : -1;
    // Points 0 to 2 belong to the first end and 3 to 5 to the second: below the line, beyond its
    // end, and at the extension. Point 6 carries the text, point 7 the raised text, moved by half
    // the total text width.
    double pu[8] = {
        u1, u1 - s * t, u1, u2, u2 + s * t, u2, (u1 + u2) / 2, (u1 + u2) / 2 - s * tw / (2 * std::fabs(t_sx))};
    double ph[8] = {
        h1 - t, h1, h1 + e, h2 - t, h2, h2 + e, h1 + 10 / std::fabs(t_sy), h1 + 10 / std::fabs(t_sy) + s * e / 2};
    Transform_Points(pu, ph, 8, 0, 0, -p, 1);
    int X[8], Y[8];
    for (int i = 0; i < 8; ++i) Screen_Point(pu[i], ph[i], &X[i], &Y[i]);
    pxLine(X[1], Y[1], X[4], Y[4]);
    pxLine(X[0], Y[0], X[2], Y[2]);
    pxLine(X[3], Y[3], X[5], Y[5]);
    pxOrnt(std::numbers::pi - p, 0);
    pxChH(12.0);
    if (text != nullptr && text[0] != '\0') pxGBTt(X[6], Y[6], text, static_cast<int>(std::strlen(text)), 210);
    pxChH(8.4);
    if (raised_text != nullptr && raised_text[0] != '\0')
        pxGBTt(X[7], Y[7], raised_text, static_cast<int>(std::strlen(raised_text)), 210);
}

bool Format_Length_Dimension(double length, char text[32], char raised[4]) {
    text[0] = '\0';
    raised[0] = '\0';
    // Rounding to three decimals leaves whole millimetres, so the fraction of a centimetre below
    // is a tenth. Tenths 3 to 7 become the raised 5, smaller ones are dropped and larger ones
    // round up.
    const double L = Round_to_Decimals(length, 3);
    if (L < 0.01) return false;
    const double cm = 100 * L;
    // The small addition catches products just below a whole number: 100 * 0.29 is
    // 28.999999999999996 and would otherwise be cut to 28.
    int n = static_cast<int>(cm + 0.0001);
    const double f = cm - n;
    const double fr = Round_to_Decimals(f, 2);
    const bool half = fr >= 0.25 && fr < 0.74999;
    if (L < 1) {
        // Rounds to the nearest centimetre, so 0.358 gives "36". For a raised 5 the text is
        // written again from n, since rounding 35.5 could give 36.
        std::snprintf(text, 32, "%.0f", cm);
        if (half) {
            std::snprintf(raised, 4, "5");
            std::snprintf(text, 32, "%d", n);
        }
    } else {
        // 1.258 has n = 125 and a fraction of 0.8, so n becomes 126 and the text "1.26"; 1.235
        // keeps n = 123 and gives "1.23" with a raised "5".
        if (Round_to_Decimals(f - 0.75, 2) >= 0) ++n;
        std::snprintf(text, 32, "%.2f", n * 0.01);
        if (half) std::snprintf(raised, 4, "5");
    }
    return true;
}

void Draw_Length_Dimension(int mode, double x1, double y1, double x2, double y2, double extension) {
    char text[32], raised[4];
    // The length comes from the coordinates as passed in. In mode 0 the two y values, in mode 1
    // the two x values, must be equal, or pixels would enter the length.
    if (!Format_Length_Dimension(std::hypot(x2 - x1, y2 - y1), text, raised)) return;
    Draw_Dimension_Line(mode, x1, y1, x2, y2, text, raised[0] != '\0' ? raised : nullptr, extension);
}

void Draw_World_Text(double x, double y, const char* text, int font, double twice) {
    int X, Y;
    Screen_Point(x, y, &X, &Y);
    Text_Twice(X, Y, text, font, twice != 0);
}

void Draw_World_Text_Plain(double x, double y, const char* text, int font) { Draw_World_Text(x, y, text, font, 0); }

void Draw_World_Text_Bold(double x, double y, const char* text, int font) { Draw_World_Text(x, y, text, font, 1); }

void Draw_World_Text_Right(double x, double y, const char* text, int font) {
    int X, Y;
    Screen_Point(x, y, &X, &Y);
    // The width is measured without the bold bit, and bold adds a fixed 2 pixels: a measured width
    // of 40 moves the text left by 38, or by 40 when bold.
    const int b = (font & FONT_BOLD) != 0 ? 1 : 0;
    Pop_RFont(font & ~FONT_BOLD);
    const int w = Get_Text_Width(text);
    Push_RFont();
    Text_Twice(X - (w - 2 + 2 * b), Y, text, font, false);
}

void Draw_World_Text_Aligned(double x, double y, const char* text, int font, int vertical, int horizontal) {
    int X, Y;
    Screen_Point(x, y, &X, &Y);
    // Values other than those tested fall into the last column or row, so the table index stays
    // valid whatever the caller passes.
    const int column = vertical == 0 ? 0 : vertical == 4 ? 1 : 2;
    static const int codes[3][3] = {{204, 212, 228}, {202, 210, 226}, {201, 209, 225}};
    const int row = horizontal == 1 ? 0 : horizontal == 4 ? 1 : 2;
    const int code = codes[row][column];
    Pop_RFont(font);
    pxBTxt(X - 5, Y - 5, X + 5, Y + 5, text, static_cast<int>(std::strlen(text)), code);
    Push_RFont();
}
