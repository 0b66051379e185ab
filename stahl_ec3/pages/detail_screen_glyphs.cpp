// Screen glyphs and bolt side views.
#include "stahl_ec3/pages/detail_screen_glyphs.h"

#include "platform/vemowin/graphics.h"
#include "stahl_ec3/bolt_group_forces.h"
#include "stahl_ec3/pages/screen_colors.h"
#include "stahl_ec3/pages/colour_keeper.h"
#include "stahl_ec3/pages/detail_screen.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;
constexpr double kThreeHalfPi = 3 * std::numbers::pi / 2;

void Regular(int corners, double step, int x, int y, int r, int fill_colour, int outline_width, int outline_colour) {
    if (r <= 0) return;
    int px[16], py[16];
    for (int i = 0; i < corners; ++i) {
        px[i] = x + Round_to_Int(r * std::sin(i * step));
        py[i] = y + Round_to_Int(r * std::cos(i * step));
    }
    Draw_Screen_Filled_Polygon(corners, px, py, fill_colour, outline_width, outline_colour);
}

// Filled (fill colour >= 0) polygon and its closed outline 1 pixel wide (colour >= 0).
void Fill_And_Edges(int n, const int x[], const int y[], int fill_colour, int outline_colour) {
    if (fill_colour >= 0) {
        pxFgc(fill_colour);
        pxFill(n, x, y);
    }
    if (outline_colour >= 0) {
        pxFgc(outline_colour);
        for (int i = 0; i < n; ++i) pxTkLn(x[i], y[i], x[(i + 1) % n], y[(i + 1) % n], 1);
    }
}

int Chosen_Outline(int fill_colour, int outline_flag, int outline_colour) {
    return outline_flag >= 0 ? outline_colour : fill_colour;
}

// Corners (X, Y) -> (x + (y - Y), y + (X - x)): the shape grows along +x instead of -y.
void Quarter_Turn(int x, int y, int n, int px[], int py[]) {
    for (int i = 0; i < n; ++i) {
        const int X = px[i], Y = py[i];
        px[i] = x + (y - Y);
        py[i] = y + (X - x);
    }
}

void Hex_Side_Corners(int x, int y, int straight, int far_chamfer, int near_chamfer, int width, int px[8], int py[8]) {
    const int hw = width / 2, k = width / 12;
    const int pn = near_chamfer, s = straight, pf = far_chamfer;
    const int X[8] = {x - hw, x - hw, x - hw + k, x + hw - k, x + hw, x + hw, x + hw - k, x - hw + k};
    const int Y[8] = {y - pn, y - pn - s, y - pn - s - pf, y - pn - s - pf, y - pn - s, y - pn, y, y};
    for (int i = 0; i < 8; ++i) {
        px[i] = X[i];
        py[i] = Y[i];
    }
}

void Bolt_End_Corners(int x, int y, int width, int n, int px[6], int py[6]) {
    const int hw = width / 2, q = (3 * width) / 20, t = n >= 0 ? q : -q;
    const int X[6] = {x - hw, x - hw, x - hw + q, x - hw + width - q, x - hw + width, x - hw + width};
    const int Y[6] = {y, y + n, y + n + t, y + n + t, y + n, y};
    for (int i = 0; i < 6; ++i) {
        px[i] = X[i];
        py[i] = Y[i];
    }
}

// Washer rectangle across the axis, filled in the fill colour, edged in the outline colour.
void Washer(int x1, int y1, int x2, int y2, int fill_colour, int outline_colour) {
    Fill_Screen_Rectangle(x1, y1, x2, y2, fill_colour);
    if (outline_colour >= 0) {
        pxFgc(outline_colour);
        pxTkLn(x1, y1, x1, y2, 1);
        pxTkLn(x1, y2, x2, y2, 1);
        pxTkLn(x2, y2, x2, y1, 1);
        pxTkLn(x2, y1, x1, y1, 1);
    }
}

}  // namespace

void Get_Screen_Rotation(double a, double* ca, double* sa) {
    double c, s;
    if (std::fabs(a) < 0.001) {
        c = 1;
        s = 0;
    } else if (std::fabs(a - std::numbers::pi) < 0.001) {
        c = -1;
        s = 1.2246467991473532e-16;
    } else if (std::fabs(a - kHalfPi) < 0.001) {
        c = 6.123233995736766e-17;
        s = 1;
    } else if (std::fabs(a - kThreeHalfPi) < 0.001) {
        c = -1.8369701987210297e-16;
        s = -1;
    } else {
        c = std::cos(a);
        s = std::sin(a);
    }
    if (ca) *ca = c;
    if (sa) *sa = s;
}

void Rotate_Screen_Points(int cx, int cy, int x[], int y[], int n, double angle) {
    if (n <= 0 || !x || !y) return;
    double ca, sa;
    Get_Screen_Rotation(angle, &ca, &sa);
    for (int i = 0; i < n; ++i) {
        const double dx = x[i] - cx, dy = y[i] - cy;
        x[i] = Round_to_Int(cx + ca * dx + sa * dy);
        y[i] = Round_to_Int(cy - sa * dx + ca * dy);
    }
}

void Rotate_Screen_Point(int cx, int cy, int* x, int* y, double angle) { Rotate_Screen_Points(cx, cy, x, y, 1, angle); }

void Rotate_Screen_Quad(int cx, int cy, int x[4], int y[4], double angle) {
    Rotate_Screen_Points(cx, cy, x, y, 4, angle);
}

void Draw_Screen_Hexagon(int x, int y, int r, int fill_colour, int outline_width, int outline_colour) {
    Regular(6, 1.0471975511965976, x, y, r, fill_colour, outline_width, outline_colour);
}

void Draw_Screen_16_Gon(int x, int y, int r, int fill_colour, int outline_width, int outline_colour) {
    Regular(16, 0.39269908169872414, x, y, r, fill_colour, outline_width, outline_colour);
}

void Draw_Screen_Circle(int x, int y, int r, int fill_colour, int outline_width, int outline_colour) {
    if (r > 0) Draw_Screen_16_Gon(x, y, r, fill_colour, outline_width, outline_colour);
}

void Draw_Screen_Right_Triangle(int x, int y, int leg_x, int leg_y, double angle, int corner_flag, int fill_colour,
                                int outline_colour) {
    int px[3] = {x, x - leg_x, corner_flag ? x - leg_x : x};
    int py[3] = {y, y + leg_y, corner_flag ? y : y + leg_y};
    Rotate_Screen_Points(x, y, px, py, 3, angle);
    ColourKeeper keep;
    if (fill_colour >= 0) {
        pxFgc(fill_colour);
        pxFill(3, px, py);
    }
    if (outline_colour >= 0) {
        pxFgc(outline_colour);
        pxTkLn(px[0], py[0], px[1], py[1], 1);
        pxTkLn(px[0], py[0], px[2], py[2], 1);
        pxTkLn(px[1], py[1], px[2], py[2], 1);
    }
}

void Draw_Screen_Thick_Line(int x1, int y1, int x2, int y2, int colour, int width) {
    if (width < 0 || colour < 0) return;
    ColourKeeper keep;
    pxFgc(colour);
    pxTkLn(x1, y1, x2, y2, width);
}

void Draw_Screen_Polygon(int n, const int x[], const int y[], int fill_colour, int outline_width, int outline_colour) {
    Draw_Screen_Filled_Polygon(n, x, y, fill_colour, outline_width, outline_colour);
}

void Draw_Screen_Rectangle(int x1, int y1, int x2, int y2, int fill_colour, int outline_width, int outline_colour) {
    ColourKeeper keep;
    Fill_Screen_Rectangle(x1, y1, x2, y2, fill_colour);
    if (outline_width >= 0 && outline_colour >= 0) {
        pxFgc(outline_colour);
        pxTkLn(x1, y1, x1, y2, outline_width);
        pxTkLn(x1, y2, x2, y2, outline_width);
        pxTkLn(x2, y2, x2, y1, outline_width);
        pxTkLn(x2, y1, x1, y1, outline_width);
    }
}

void Draw_Screen_Rotated_Rectangle(int x, int y, int width, int height, double angle, int fill_colour,
                                   int outline_width, int outline_colour) {
    const int hw = width / 2, hh = height / 2;
    int px[4] = {x + hw, x + hw, x - hw, x - hw};
    int py[4] = {y + hh, y - hh, y - hh, y + hh};
    Rotate_Screen_Quad(x, y, px, py, angle);
    Draw_Screen_Polygon(4, px, py, fill_colour, outline_width, outline_colour);
}

void Draw_Screen_Weld_Triangle(int x, int y, int leg, double direction, double opening, int fill_colour,
                               int outline_width, int outline_colour) {
    const double cd = Snap_Unit_Value(std::cos(direction)), sd = Snap_Unit_Value(std::sin(direction));
    const double co = Snap_Unit_Value(std::cos(direction + opening));
    const double so = Snap_Unit_Value(std::sin(direction + opening));
    const int px[3] = {x, x + Round_to_Int(cd * leg), x + Round_to_Int(co * leg)};
    const int py[3] = {y, y - Round_to_Int(sd * leg), y - Round_to_Int(so * leg)};
    ColourKeeper keep;
    if (fill_colour >= 0) {
        pxFgc(fill_colour);
        pxFill(3, px, py);
    }
    if (outline_width >= 0 && outline_colour >= 0) {
        pxFgc(outline_colour);
        pxTkLn(px[0], py[0], px[1], py[1], outline_width);
        pxTkLn(px[0], py[0], px[2], py[2], outline_width);
        pxTkLn(px[1], py[1], px[2], py[2], outline_width);
    }
}

void Draw_Screen_Fillet_Weld(int x, int y, int leg, int orientation, int fill_colour, int outline_width,
                             int outline_colour) {
    static constexpr double kDirection[4] = {0.0, kHalfPi, std::numbers::pi, kThreeHalfPi};
    if (orientation < 0 || orientation > 3) return;
    Draw_Screen_Weld_Triangle(x, y, leg, kDirection[orientation], kHalfPi, fill_colour, outline_width, outline_colour);
}

void Draw_Screen_Slotted_Hole(int x, int y, int r, int length, double angle_deg, int fill_colour, int outline_width,
                              int outline_colour) {
    if (r <= 0 || r > length) return;
    const int h = length / 2;
    const double step = 0.39269908169872414;
    int px[18], py[18];
    int n = 0;
    for (int i = 0; i <= 15; ++i) {
        const int off = i <= 8 ? h : -h;
        px[n] = off + Round_to_Int(r * std::sin(i * step));
        py[n] = Round_to_Int(r * std::cos(i * step));
        ++n;
        if (i == 8 || i == 15) {
            px[n] = px[n - 1] - (i == 8 ? length : 0);
            py[n] = py[n - 1];
            ++n;
        }
    }
    if (std::fabs(angle_deg) > 0.01) {
        const double a = angle_deg * (std::numbers::pi / 180.0);
        const double c = std::cos(a), s = std::sin(a);
        for (int i = 0; i < n; ++i) {
            const double X = px[i], Y = py[i];
            px[i] = static_cast<int>(X * c + Y * s);
            py[i] = static_cast<int>(Y * c - X * s);
        }
    }
    for (int i = 0; i < n; ++i) {
        px[i] += x;
        py[i] += y;
    }
    Draw_Screen_Filled_Polygon(n, px, py, fill_colour, outline_width, outline_colour);
}

void Draw_Screen_Bolt(int x, int y, int hole_r, int head_r, int washer_r, int fill_colour, int outline_colour) {
    int washer_outline = hole_r > 0 ? Screen_Colors.grey_130 : Screen_Colors.black;
    int head_outline = hole_r > 0 ? Screen_Colors.black : Screen_Colors.grey_130;
    if (outline_colour < 0) washer_outline = head_outline = Screen_Colors.grey_130;
    if (washer_r > 0) Draw_Screen_16_Gon(x, y, washer_r, fill_colour, 1, washer_outline);
    if (head_r > 0) Draw_Screen_Hexagon(x, y, head_r, fill_colour, 1, head_outline);
    if (hole_r > 0) {
        pxSLn(4);
        Draw_Screen_16_Gon(x, y, hole_r, -1, 1, outline_colour);
        pxSLn(0);
    }
}

void Draw_Screen_Bolt_Outline(int x, int y, int hole_r, int head_r, int washer_r, int outline_width,
                              int outline_colour) {
    if (washer_r > 0) Draw_Screen_16_Gon(x, y, washer_r, -1, outline_width, outline_colour);
    if (head_r > 0) Draw_Screen_Hexagon(x, y, head_r, -1, outline_width, outline_colour);
    if (hole_r > 0) Draw_Screen_16_Gon(x, y, hole_r, -1, outline_width, outline_colour);
}

void Calc_Screen_Arc_Points(int x, int y, int rx, int ry, int x_out[], int y_out[], int s, int n, int direction) {
    if (n < 1 || !x_out || !y_out) return;
    const double step = kHalfPi / (n + 1);
    for (int j = 1; j <= n; ++j) {
        const double t = (s + j) * step;
        x_out[j - 1] = x + Round_to_Int(rx * std::sin(t));
        y_out[j - 1] = y - Round_to_Int(ry * std::cos(t));
    }
    if (direction < 0)
        for (int i = 0; i < n / 2; ++i) {
            std::swap(x_out[i], x_out[n - 1 - i]);
            std::swap(y_out[i], y_out[n - 1 - i]);
        }
}

// ---- bolt side views ----

void Draw_Screen_Hex_Side_at_Angle(int x, int y, int straight, int far_chamfer, int near_chamfer, int width,
                                   double angle, int fill_colour, int outline_flag, int outline_colour) {
    int px[8], py[8];
    Hex_Side_Corners(x, y, straight, far_chamfer, near_chamfer, width, px, py);
    Rotate_Screen_Points(x, y, px, py, 8, angle + kThreeHalfPi);
    ColourKeeper keep;
    Fill_And_Edges(8, px, py, fill_colour, Chosen_Outline(fill_colour, outline_flag, outline_colour));
}

void Draw_Screen_Hex_Side(int x, int y, int straight, int far_chamfer, int near_chamfer, int width, int orientation,
                          int fill_colour, int outline_flag, int outline_colour) {
    int px[8], py[8];
    Hex_Side_Corners(x, y, straight, far_chamfer, near_chamfer, width, px, py);
    if (orientation == 0 || orientation == 2) Quarter_Turn(x, y, 8, px, py);
    Draw_Screen_Filled_Polygon(8, px, py, fill_colour, 1, Chosen_Outline(fill_colour, outline_flag, outline_colour));
}

void Draw_Screen_Bolt_End_Side(int x, int y, int width, int length, int orientation, int fill_colour, int outline_flag,
                               int outline_colour) {
    int px[6], py[6];
    Bolt_End_Corners(x, y, width, length, px, py);
    if (orientation == 0 || orientation == 2) Quarter_Turn(x, y, 6, px, py);
    Draw_Screen_Filled_Polygon(6, px, py, fill_colour, 1, Chosen_Outline(fill_colour, outline_flag, outline_colour));
}

void Draw_Screen_Bolt_Elevation_at_Angle(int x, int y, int cl, int d, int e, int g, int h, int l, int m, int o,
                                         double angle, int fill_colour, int outline_flag, int outline_colour) {
    ColourKeeper keep;
    const int chosen = Chosen_Outline(fill_colour, outline_flag, outline_colour);
    if (fill_colour >= 0) pxFgc(fill_colour);
    {  // shank
        int px[4] = {x + l, x - cl - m, x - cl - m, x + l};
        int py[4] = {y - d, y - d, y + d, y + d};
        Rotate_Screen_Quad(x, y, px, py, angle);
        if (fill_colour >= 0) {
            pxFgc(fill_colour);
            pxFill(4, px, py);
        }
        if (chosen >= 0) {
            pxFgc(chosen);
            pxTkLn(px[0], py[0], px[1], py[1], 1);
            pxTkLn(px[3], py[3], px[2], py[2], 1);
        }
    }
    if (l > 0) {
        int px[4] = {x, x + l, x + l, x};
        int py[4] = {y + o, y + o, y - o, y - o};
        Rotate_Screen_Quad(x, y, px, py, angle);
        Fill_And_Edges(4, px, py, fill_colour, outline_colour);
    }
    {  // head
        int bx = x + l, by = y;
        Rotate_Screen_Point(x, y, &bx, &by, angle);
        Draw_Screen_Hex_Side_at_Angle(bx, by, (4 * g) / 5, (2 * g) / 5, 0, 2 * e, angle, fill_colour, outline_flag,
                                      outline_colour);
    }
    if (m > 0) {
        int px[4] = {x - cl, x - cl - m, x - cl - m, x - cl};
        int py[4] = {y + o, y + o, y - o, y - o};
        Rotate_Screen_Quad(x, y, px, py, angle);
        Fill_And_Edges(4, px, py, fill_colour, outline_colour);
    }
    {  // bolt end, pointing away from the nut
        int bx = x - cl - m - h, by = y;
        Rotate_Screen_Point(x, y, &bx, &by, angle);
        int px[6], py[6];
        Bolt_End_Corners(bx, by, 2 * d, h / 2, px, py);
        Rotate_Screen_Points(bx, by, px, py, 6, angle + kThreeHalfPi);
        Fill_And_Edges(6, px, py, fill_colour, chosen);
    }
    {  // nut
        int bx = x - cl - m, by = y;
        Rotate_Screen_Point(x, y, &bx, &by, angle);
        Draw_Screen_Hex_Side_at_Angle(bx, by, (7 * h) / 10, (3 * h) / 20, (3 * h) / 20, 2 * e, angle + std::numbers::pi,
                                      fill_colour, outline_flag, outline_colour);
    }
}

void Draw_Screen_Bolt_Elevation(int x1, int y1, int x2, int y2, int d, int e, int g, int h, int l, int m, int o,
                                int orientation, int fill_colour, int outline_flag, int outline_colour) {
    if (orientation < 0 || orientation > 3) return;
    ColourKeeper keep;
    const int chosen = Chosen_Outline(fill_colour, outline_flag, outline_colour);
    const int head_length = (4 * g) / 5 + (2 * g) / 5;
    const int straight = (4 * g) / 5, chamfer = (2 * g) / 5;
    const int nut_straight = (7 * h) / 10, nut_chamfer = (3 * h) / 20;
    const int end_length = orientation <= 1 ? h / 2 : -(h / 2);
    const bool along_x = orientation == 0 || orientation == 2;
    // Shank span along the axis, washers and part bases by orientation.
    int s0, s1, wh0, wh1, wn0, wn1, head_base, far_c, near_c, nut_base, end_base;
    switch (orientation) {
        case 0:
            s0 = x2 - m;
            s1 = x1 + l;
            wh0 = x1;
            wh1 = x1 + l;
            head_base = x1 + l;
            far_c = chamfer;
            near_c = 0;
            wn0 = x2 - m;
            wn1 = x2;
            nut_base = x2 - m - h;
            end_base = x2 - m - h;
            break;
        case 1:
            s0 = y1 - l;
            s1 = y2 + m;
            wh0 = y1 - l;
            wh1 = y1;
            head_base = y1 - l;
            far_c = chamfer;
            near_c = 0;
            wn0 = y2;
            wn1 = y2 + m;
            nut_base = y2 + m + h;
            end_base = y2 + m + h;
            break;
        case 2:
            s0 = x2 - l;
            s1 = x1 + m;
            wh0 = x2 - l;
            wh1 = x2;
            head_base = x2 - l - head_length;
            far_c = 0;
            near_c = chamfer;
            wn0 = x1;
            wn1 = x1 + m;
            nut_base = x1 + m;
            end_base = x1 + m + h;
            break;
        default:
            s0 = y1 - m;
            s1 = y2 + l;
            wh0 = y2;
            wh1 = y2 + l;
            head_base = y2 + l + head_length;
            far_c = 0;
            near_c = chamfer;
            wn0 = y1 - m;
            wn1 = y1;
            nut_base = y1 - m;
            end_base = y1 - m - h;
            break;
    }
    const int axis = along_x ? y1 : x1;
    // The shank and the two long edges.
    if (fill_colour >= 0) {
        pxFgc(fill_colour);
        if (along_x) pxRect(s0, axis - d, s1, axis + d);
        else pxRect(axis - d, s0, axis + d, s1);
    }
    if (chosen >= 0) {
        pxFgc(chosen);
        if (along_x) {
            pxTkLn(s0, axis - d, s1, axis - d, 1);
            pxTkLn(s0, axis + d, s1, axis + d, 1);
        } else {
            pxTkLn(axis - d, s0, axis - d, s1, 1);
            pxTkLn(axis + d, s0, axis + d, s1, 1);
        }
    }
    auto washer = [&](int a0, int a1) {
        if (along_x) Washer(a0, axis - o, a1, axis + o, fill_colour, outline_colour);
        else Washer(axis - o, a0, axis + o, a1, fill_colour, outline_colour);
    };
    auto base = [&](int along, int* bx, int* by) {
        *bx = along_x ? along : axis;
        *by = along_x ? axis : along;
    };
    int bx, by;
    if (l > 0) washer(wh0, wh1);
    base(head_base, &bx, &by);
    Draw_Screen_Hex_Side(bx, by, straight, far_c, near_c, 2 * e, orientation, fill_colour, outline_flag,
                         outline_colour);
    if (m > 0) washer(wn0, wn1);
    base(end_base, &bx, &by);
    Draw_Screen_Bolt_End_Side(bx, by, 2 * d, end_length, orientation, fill_colour, outline_flag, outline_colour);
    base(nut_base, &bx, &by);
    Draw_Screen_Hex_Side(bx, by, nut_straight, nut_chamfer, nut_chamfer, 2 * e, orientation, fill_colour, outline_flag,
                         outline_colour);
}
