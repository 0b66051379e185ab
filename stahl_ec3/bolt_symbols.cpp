// Bolts in plan and in side view for the print-list graphic.
#include "stahl_ec3/bolt_symbols.h"

#include "stahl_ec3/detail_pens.h"
#include "stahl_ec3/detail_print.h"
#include "printlist/uboliplot.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

// Draws bolts in plan from ready polygons and in side view part by part. Hexagons and shank ends
// share one path: Build_Hex_Side or Shank_End_Corners gives corners as offsets from a base point,
// Place and, for turned bolts, Rotate_Print_Points bring them to the page, and Fill_And_Outline
// paints them. Draw_Print_Bolt_Elevation serves four fixed directions,
// Draw_Print_Bolt_Elevation_Turned a free angle. Parts overlap, so their order counts: the shank
// comes first and the nut last. Pen and pattern are shared print state, which the side views save
// and restore around their work.
int Outline_Pen(int fill_pen, int outline_flag) { return outline_flag < 0 ? fill_pen : PEN_BLACK; }
int Washer_Pen(int fill_pen, int outline_flag) { return outline_flag < 0 ? fill_pen : PEN_BROWN; }

// Fills (when the pen is a pen) and outlines (when the outline pen is one) the closed figure.
void Fill_And_Outline(int n, double x[], double y[], int fill_pen, int fill_pattern, int outline_pen) {
    // A negative pen switches off its half, so -1 for both draws nothing. The outline follows the
    // filling, which would otherwise cover its inner edge.
    if (fill_pen >= 0) {
        Set_OLI_Fill_Pattern(fill_pattern);
        Select_Print_Pen(fill_pen);
        Fill_OLI_Polygon(n, x, y);
    }
    if (outline_pen >= 0) {
        Select_Print_Pen(outline_pen);
        Draw_OLI_Polyline(n, x, y);
    }
}

// The hexagon in side view: 8 corners and the face lines, offsets from the base point (bx, by),
// built along -y. Strokes run from the face edges to the ends of the chamfers.
struct HEX_SIDE {
    double x[8], y[8];
    int lines = 0;
    double lx1[10], ly1[10], lx2[10], ly2[10];  // 2 face edges, each with up to 4 strokes
};

// The straight sides run from Y0 to Y1; the ends at 0 and Y2 are drawn in by k on both sides. A
// nut with l = 20 passes a1 = 14 and a2 = a3 = 3 and gets Y0 = -3, Y1 = -17, Y2 = -20. With a3 = 0
// the corners at Y0 and 0 fall on one line and that end is straight; a2 = 0 does the same at the
// far end.
HEX_SIDE Build_Hex_Side(double a1, double a2, double a3, double W, double k) {
    HEX_SIDE s;
    const double Y0 = -a3, Y1 = Y0 - a1, Y2 = Y1 - a2;
    const double xs[8] = {-W / 2, -W / 2, -W / 2 + k, W / 2 - k, W / 2, W / 2, W / 2 - k, -W / 2 + k};
    const double ys[8] = {Y0, Y1, Y2, Y2, Y1, Y0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        s.x[i] = xs[i];
        s.y[i] = ys[i];
    }
    // W is the width across corners, so the middle face takes half of it: W = 24 puts its edges at
    // -6 and 6.
    for (double xe : {-W / 4, W / 4}) {
        auto add = [&](double ax, double ay, double bx, double by) {
            s.lx1[s.lines] = ax;
            s.ly1[s.lines] = ay;
            s.lx2[s.lines] = bx;
            s.ly2[s.lines] = by;
            ++s.lines;
        };
        add(xe, Y0, xe, Y1);
        // Without a chamfer the strokes would lie flat on the end line. With both chamfers each
        // face edge adds five lines, which fills the arrays of 10 exactly.
        if (a2 > 0) {
            add(xe, Y1, xe - k, Y2);
            add(xe, Y1, xe + k, Y2);
        }
        if (a3 > 0) {
            add(xe, Y0, xe - k, 0);
            add(xe, Y0, xe + k, 0);
        }
    }
    return s;
}

// Maps built offsets to the page: a quarter turn (dx, dy) -> (-dy, dx) when asked, plus the base.
void Place(double* px, double* py, double bx, double by, bool quarter) {
    // Both offsets are copied first because the quarter turn needs each old value after the other
    // has been overwritten. The offset (0, -10) becomes (10, 0), so a hexagon built along -y runs
    // along +x.
    const double dx = *px, dy = *py;
    if (quarter) {
        *px = bx - dy;
        *py = by + dx;
    } else {
        *px = bx + dx;
        *py = by + dy;
    }
}

// The hexagon is taken by value, since its offsets are overwritten with page coordinates here.
void Draw_Hex_Side_Placed(HEX_SIDE s, double bx, double by, int fill_pen, int fill_pattern, int outline_pen,
                          bool quarter, bool turned, double angle) {
    for (int i = 0; i < 8; ++i) {
        Place(&s.x[i], &s.y[i], bx, by, quarter);
    }
    for (int i = 0; i < s.lines; ++i) {
        Place(&s.lx1[i], &s.ly1[i], bx, by, quarter);
        Place(&s.lx2[i], &s.ly2[i], bx, by, quarter);
    }
    // Place has already added the base, so the turn must be about (bx, by) and not about the
    // origin.
    if (turned) {
        Rotate_Print_Points(s.x, s.y, 8, bx, by, angle);
        Rotate_Print_Points(s.lx1, s.ly1, s.lines, bx, by, angle);
        Rotate_Print_Points(s.lx2, s.ly2, s.lines, bx, by, angle);
    }
    Save_OLI_Grafic_State();
    Fill_And_Outline(8, s.x, s.y, fill_pen, fill_pattern, outline_pen);
    // The face lines select no pen themselves; they rely on Fill_And_Outline having left the
    // outline pen selected.
    if (outline_pen >= 0)
        for (int i = 0; i < s.lines; ++i) Draw_OLI_Line(s.lx1[i], s.ly1[i], s.lx2[i], s.ly2[i]);
    Restore_OLI_Grafic_State();
}

void Shank_End_Corners(double w, double len, double q, double cx[6], double cy[6]) {
    // The chamfer takes the sign of len so that it always points outward: w = 20, q = 3 and len =
    // 15 end at y = 18, len = -15 at y = -18, both with the end narrowed from 20 to 14.
    const double qs = len >= 0 ? q : -q;
    const double xs[6] = {-w / 2, -w / 2, -w / 2 + q, w / 2 - q, w / 2, w / 2};
    const double ys[6] = {0, len, len + qs, len + qs, len, 0};
    for (int i = 0; i < 6; ++i) {
        cx[i] = xs[i];
        cy[i] = ys[i];
    }
}

// Washer rectangle [u0, u1] x [v0, v1], filled and outlined (no width line).
void Washer_Box(double x0, double y0, double x1, double y1, int washer_pen, int fill_pattern, int outline_pen,
                double cx, double cy, double angle) {
    double px[4] = {x0, x1, x1, x0};
    double py[4] = {y0, y0, y1, y1};
    // The corners arrive as for an unturned bolt; turning them about the bolt's own reference
    // point keeps the washer seated on the shank.
    Rotate_Print_Points(px, py, 4, cx, cy, angle);
    Fill_And_Outline(4, px, py, washer_pen, fill_pattern, outline_pen);
}

}  // namespace

void Draw_Print_Bolt_Plan(double x, double y, double r_hole, double r_head, double r_washer, int head_fill_pen,
                          int fill_pattern, int pen, int width) {
    // A negative head pen falls back to pen 0, so the head is still filled.
    const int g = head_fill_pen < 0 ? 0 : head_fill_pen;
    int washer_fill, washer_outline, head_outline;
    if (pen < 0) {
        washer_fill = g;
        washer_outline = PEN_GREY;
        head_outline = PEN_GREY;
    } else {
        washer_fill = pen;
        washer_outline = pen;
        // When a hole is drawn, the head outline merges into the head's filling and pen marks the
        // hole circle instead.
        head_outline = r_hole > 0.1 ? g : pen;
    }
    // Washer, head and hole are drawn from the outside in, so the larger figure does not cover the
    // smaller. A radius of 0.1 or less leaves its part out.
    if (r_washer > 0.1) Draw_Print_16gon(washer_fill, FILL_PATTERN_59, width, x, y, r_washer, washer_outline);
    if (r_head > 0.1) Draw_Print_Hexagon(g, fill_pattern, width, x, y, r_head, head_outline);
    if (r_hole > 0.1) {
        Write_Print_Dash(1);
        Draw_Print_16gon(-1, fill_pattern, width, x, y, r_hole, pen);
        // The dash setting is put back so that later lines are not drawn with it.
        Write_Print_Dash(0);
    }
}

void Draw_Print_Bolt_Plan_Outline(double x, double y, double r_hole, double r_head, double r_washer, int width,
                                  int pen) {
    if (r_washer > 0.1) Draw_Print_16gon(-1, -1, width, x, y, r_washer, pen);
    if (r_head > 0.1) Draw_Print_Hexagon(-1, -1, width, x, y, r_head, pen);
    if (r_hole > 0.1) Draw_Print_16gon(-1, -1, width, x, y, r_hole, pen);
}

void Draw_Print_Hex_Side(int orientation, int fill_pen, int fill_pattern, double x, double y, double a1, double a2,
                         double a3, double W, int outline_flag) {
    // The corner cut is a twelfth of the width, unrounded: W = 30 gives 2.5.
    const HEX_SIDE s = Build_Hex_Side(a1, a2, a3, W, W / 12);
    Draw_Hex_Side_Placed(s, x, y, fill_pen, fill_pattern, Outline_Pen(fill_pen, outline_flag),
                         orientation == 0 || orientation == 2, false, 0);
}

void Draw_Print_Shank_End(int orientation, int fill_pen, int fill_pattern, double x, double y, double w, double len,
                          int outline_flag) {
    double cx[6], cy[6];
    Shank_End_Corners(w, len, 0.15 * w, cx, cy);
    const bool quarter = orientation == 0 || orientation == 2;
    for (int i = 0; i < 6; ++i) Place(&cx[i], &cy[i], x, y, quarter);
    Save_OLI_Grafic_State();
    Fill_And_Outline(6, cx, cy, fill_pen, fill_pattern, Outline_Pen(fill_pen, outline_flag));
    Restore_OLI_Grafic_State();
}

void Draw_Print_Bolt_Elevation(double x1, double y1, double x2, double y2, double e, double g, double h, double l,
                               double m, double o, double r, int orientation, int fill_pen, int fill_pattern,
                               int outline_flag) {
    const int outline = Outline_Pen(fill_pen, outline_flag);
    const int washer = Washer_Pen(fill_pen, outline_flag);
    Save_OLI_Grafic_State();
    Select_Print_Pen(fill_pen);
    // A negative pattern keeps the one already in force for the shank.
    if (fill_pattern >= 0) Set_OLI_Fill_Pattern(fill_pattern);
    const bool fill = fill_pen >= 0;
    switch (orientation) {
        case 0:
            // The shank runs through both washers to the inner faces of head and nut. With x1 = 0,
            // x2 = -30, m = o = 3 and h = l = 10 it spans -33 to 3, the head 3 to 13 and the nut
            // -43 to -33.
            if (fill) Draw_OLI_Filled_Rectangle(x2 - o, y1 - e, x1 + m, y2 + e);
            // Only the long sides are outlined; the shank's ends meet the head and the nut.
            Draw_Print_Line(x2 - o, y1 - e, x1 + m, y1 - e, outline, 1);
            Draw_Print_Line(x2 - o, y2 + e, x1 + m, y2 + e, outline, 1);
            if (m > 0.1) Draw_Print_Rectangle(x1, y1 - r, x1 + m, y2 + r, washer, fill_pattern, 1, outline);
            Draw_Print_Hex_Side(0, fill_pen, fill_pattern, x1 + m, y1, 0.8 * h, 0.2 * h, 0, 2 * g, outline_flag);
            if (o > 0.1) Draw_Print_Rectangle(x2 - o, y1 - r, x2, y2 + r, washer, fill_pattern, 1, outline);
            Draw_Print_Shank_End(0, fill_pen, fill_pattern, x2 - o - l, y2, 2 * e, l / 2, outline_flag);
            // The hexagon grows along +x, so the nut starts from its outer face, l beyond the
            // washer, and ends at the washer.
            Draw_Print_Hex_Side(0, fill_pen, fill_pattern, x2 - o - l, y2, 0.7 * l, 0.15 * l, 0.15 * l, 2 * g,
                                outline_flag);
            break;
        case 1:
            if (fill) Draw_OLI_Filled_Rectangle(x1 - e, y1 - m, x2 + e, y2 + o);
            Draw_Print_Line(x1 - e, y1 - m, x1 - e, y2 + o, outline, 1);
            Draw_Print_Line(x2 + e, y1 - m, x2 + e, y2 + o, outline, 1);
            if (m > 0.1) Draw_Print_Rectangle(x1 - r, y1, x2 + r, y1 - m, washer, fill_pattern, 1, outline);
            Draw_Print_Hex_Side(1, fill_pen, fill_pattern, x1, y1 - m, 0.8 * h, 0.2 * h, 0, 2 * g, outline_flag);
            if (o > 0.1) Draw_Print_Rectangle(x1 - r, y2, x2 + r, y2 + o, washer, fill_pattern, 1, outline);
            Draw_Print_Shank_End(1, fill_pen, fill_pattern, x1, y2 + o + l, 2 * e, h / 2, outline_flag);
            Draw_Print_Hex_Side(1, fill_pen, fill_pattern, x1, y2 + o + l, 0.7 * l, 0.15 * l, 0.15 * l, 2 * g,
                                outline_flag);
            break;
        case 2:
            if (fill) Draw_OLI_Filled_Rectangle(x2 - m, y1 - e, x1 + o, y2 + e);
            Draw_Print_Line(x2 - m, y1 - e, x1 + o, y1 - e, outline, 1);
            Draw_Print_Line(x2 - m, y2 + e, x1 + o, y2 + e, outline, 1);
            if (m > 0.1) Draw_Print_Rectangle(x2 - m, y1 - r, x2, y2 + r, washer, fill_pattern, 1, outline);
            // Here the base is the head's outer face, so the chamfer is passed as a3, the near
            // end, and a2 is 0.
            Draw_Print_Hex_Side(2, fill_pen, fill_pattern, x2 - m - h, y1, 0.8 * h, 0, 0.2 * h, 2 * g, outline_flag);
            if (o > 0.1) Draw_Print_Rectangle(x1, y1 - r, x1 + o, y2 + r, washer, fill_pattern, 1, outline);
            // The negative length turns the protruding end round to +x, away from the nut.
            Draw_Print_Shank_End(2, fill_pen, fill_pattern, x1 + o + l, y2, 2 * e, -l / 2, outline_flag);
            Draw_Print_Hex_Side(2, fill_pen, fill_pattern, x1 + o, y2, 0.7 * l, 0.15 * l, 0.15 * l, 2 * g,
                                outline_flag);
            break;
        case 3:
            if (fill) Draw_OLI_Filled_Rectangle(x1 - e, y1 - o, x2 + e, y2 + m);
            Draw_Print_Line(x1 - e, y1 - o, x1 - e, y2 + m, outline, 1);
            Draw_Print_Line(x2 + e, y1 - o, x2 + e, y2 + m, outline, 1);
            if (m > 0.1) Draw_Print_Rectangle(x1 - r, y2, x2 + r, y2 + m, washer, fill_pattern, 1, outline);
            // As in case 2, the head is built back from its outer face towards the washer.
            Draw_Print_Hex_Side(3, fill_pen, fill_pattern, x1, y2 + m + h, 0.8 * h, 0, 0.2 * h, 2 * g, outline_flag);
            if (o > 0.1) Draw_Print_Rectangle(x1 - r, y1 - o, x2 + r, y1, washer, fill_pattern, 1, outline);
            Draw_Print_Shank_End(3, fill_pen, fill_pattern, x1, y1 - o - l, 2 * e, -l / 2, outline_flag);
            Draw_Print_Hex_Side(3, fill_pen, fill_pattern, x1, y1 - o, 0.7 * l, 0.15 * l, 0.15 * l, 2 * g,
                                outline_flag);
            break;
        default: break;
    }
    Restore_OLI_Grafic_State();
}

void Draw_Print_Bolt_Elevation_Turned(double x, double y, double L, double e, double g, double h, double l, double m,
                                      double o, double r, double angle, int fill_pen, int fill_pattern,
                                      int outline_flag) {
    const int outline = Outline_Pen(fill_pen, outline_flag);
    const int washer = Washer_Pen(fill_pen, outline_flag);
    Save_OLI_Grafic_State();
    Select_Print_Pen(fill_pen);
    if (fill_pattern >= 0) Set_OLI_Fill_Pattern(fill_pattern);
    // Shank
    double sx[4] = {x + m, x - L - o, x - L - o, x + m};
    double sy[4] = {y - e, y - e, y + e, y + e};
    // The shank is laid out along x and then turned about (x, y), the centre used for the other
    // parts as well.
    Rotate_Print_Points(sx, sy, 4, x, y, angle);
    if (fill_pen >= 0) Fill_OLI_Polygon(4, sx, sy);
    Draw_Print_Line(sx[0], sy[0], sx[1], sy[1], outline, 1);
    Draw_Print_Line(sx[3], sy[3], sx[2], sy[2], outline, 1);
    // Head-side washer
    if (m > 0) Washer_Box(x, y - r, x + m, y + r, washer, fill_pattern, outline, x, y, angle);
    // The corner cut is cut to a whole number here: g = 15 gives 2, where Draw_Print_Hex_Side
    // would use 2.5.
    const double k = std::trunc(2 * g / 12);
    // Head
    {
        double bx = x + m, by = y;
        // Two turns are needed: this one carries the base point round the bolt's reference point,
        // the later one turns the hexagon about that base.
        Rotate_Print_Point(&bx, &by, x, y, angle);
        const HEX_SIDE s = Build_Hex_Side(0.8 * h, 0.4 * h, 0, 2 * g, k);
        Draw_Hex_Side_Placed(s, bx, by, fill_pen, fill_pattern, outline, false, true, angle + 3 * std::numbers::pi / 2);
    }
    // Nut-side washer
    if (o > 0) Washer_Box(x - L - o, y - r, x - L, y + r, washer, fill_pattern, outline, x, y, angle);
    // Protruding end
    {
        double bx = x - L - o - l, by = y;
        Rotate_Print_Point(&bx, &by, x, y, angle);
        double cx[6], cy[6];
        Shank_End_Corners(2 * e, l / 2, 0.15 * 2 * e, cx, cy);
        for (int i = 0; i < 6; ++i) Place(&cx[i], &cy[i], bx, by, false);
        // The corners are built along y while the bolt lies along x, hence the extra three quarter
        // turns on top of the angle.
        Rotate_Print_Points(cx, cy, 6, bx, by, angle + 3 * std::numbers::pi / 2);
        Save_OLI_Grafic_State();
        Fill_And_Outline(6, cx, cy, fill_pen, fill_pattern, outline);
        Restore_OLI_Grafic_State();
    }
    // Nut
    {
        double bx = x - L - o, by = y;
        Rotate_Print_Point(&bx, &by, x, y, angle);
        const HEX_SIDE s = Build_Hex_Side(0.7 * l, 0.15 * l, 0.15 * l, 2 * g, k);
        // The nut's extra turn differs from the head's by half a turn, so the two hexagons run
        // opposite ways along the axis from their washers.
        Draw_Hex_Side_Placed(s, bx, by, fill_pen, fill_pattern, outline, false, true, angle + std::numbers::pi / 2);
    }
    Restore_OLI_Grafic_State();
}
