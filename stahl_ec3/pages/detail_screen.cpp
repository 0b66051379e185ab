// Screen drawing primitives of the sketches.
#include "stahl_ec3/pages/detail_screen.h"

#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "stahl_ec3/bolt_group_forces.h"
#include "stahl_ec3/pages/colour_keeper.h"
#include "stahl_ec3/pages/screen_colors.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

int Px(double v) { return static_cast<int>(std::lround(v)); }
int Text_Length(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// Brings the angle into -pi/2 .. pi/2 in steps of pi; returns the number of steps taken, odd
// meaning the direction is reversed.
int Normalise_Angle(double* angle) {
    int steps = 0;
    for (int guard = 0; guard < 64 && *angle > std::numbers::pi / 2; ++guard, ++steps) *angle -= std::numbers::pi;
    for (int guard = 0; guard < 64 && *angle < -std::numbers::pi / 2; ++guard, ++steps) *angle += std::numbers::pi;
    return steps;
}

// Filled head with its point at (px, py), opening backwards along -(dx, dy).
void Head(double px, double py, double dx, double dy, double length, double half) {
    const double bx = px - length * dx, by = py - length * dy;
    pxTri(Px(px), Px(py), Px(bx - half * dy), Px(by + half * dx), Px(bx + half * dy), Px(by - half * dx));
}

void Screen_Label(int x, int y, const char* text) {
    if (!text) return;
    Pop_RFont(FONT_NORMAL);
    pxText(x, y, text, Text_Length(text));
    Push_RFont();
}

}  // namespace

void Draw_Screen_Text(int x, int y, const char* text, int align, int colour, int size) {
    if (!text) return;
    const int n = Text_Length(text);
    int font = FONT_NORMAL;
    if (size == 1) {
        font = FONT_SMALL;
        if (align == 1) x -= 5 * n;
    } else if (size == 2) {
        font = FONT_LARGE;
        if (align == 1) x -= 8 * n;
    } else if (align == 1) {
        x -= static_cast<int>(6.5 * n);
    }
    ColourKeeper keep;
    if (colour >= 0) pxFgc(colour);
    Pop_RFont(font);
    pxBTxt(x, y, x, y, text, n, 17);
    Push_RFont();
}

void Draw_Screen_Arrow(int x, int y, int L, const char* label, double angle) {
    const double dx = -Snap_Unit_Value(std::cos(angle)), dy = Snap_Unit_Value(std::sin(angle));
    const int h = L / 9, k = L / 3;
    const double ex = x + L * dx, ey = y + L * dy;
    pxTkLn(Px(ex), Px(ey), x, y, 2);
    const double px = ex + h * dx, py = ey + h * dy;
    Head(px, py, dx, dy, k, h);
    Screen_Label(Px(px + 8 * dx), Px(py + 8 * dy), label);
}

void Draw_Screen_Dimension(int x1, int y1, int x2, int y2, const char* text, int placement) {
    static const unsigned char kDot[5] = {0x70, 0xF8, 0xF8, 0xF8, 0x70};
    pxFgc(Screen_Colors.black);
    pxTkLn(x1, y1, x2, y2, 1);
    for (int end = 0; end < 2; ++end) {
        const int x = end ? x2 : x1, y = end ? y2 : y1;
        pxFgc(Screen_Colors.white);
        pxMask(x - 2, y - 2, x + 2, y + 2, kDot, 1);
        pxFgc(Screen_Colors.black);
        pxCrcl(x, y, 2);
    }
    if (!text) return;
    const int n = Text_Length(text);
    const int xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;
    Pop_RFont(FONT_NORMAL);
    switch (placement) {
        case 0: pxText(xm - 3 * n, y1 - 2, text, n); break;
        case 1: pxText(x1 + 4, ym + 3, text, n); break;
        case 2: pxText(xm + 2, ym + 2, text, n); break;
        default: break;
    }
    Push_RFont();
}

void Draw_Screen_Circle_Sector(int x, int y, int r, double start_deg, double sweep_deg, int fill_colour, int width) {
    if (!(sweep_deg >= 0.001) || !std::isfinite(start_deg)) return;
    if (sweep_deg > 360.0) sweep_deg = 360.0;
    const double step = 11.25;
    const long first = static_cast<long>((start_deg + 0.001) / step);
    long last = static_cast<long>((start_deg + 0.001 + sweep_deg) / step);
    if (last - first > 32) last = first + 32;  // at most 33 points
    std::vector<int> px, py;
    for (long i = first; i <= last; ++i) {
        const double t = static_cast<double>(i) * step * std::numbers::pi / 180.0;
        px.push_back(x - Round_to_Int(r * std::cos(t)));
        py.push_back(y + Round_to_Int(r * std::sin(t)));
    }
    const int n = static_cast<int>(px.size());
    if (fill_colour >= 0) {
        pxFgc(fill_colour);
        pxFill(n, px.data(), py.data());
    }
    if (width >= 0 && n >= 2) {
        pxFgc(Screen_Colors.black);
        for (int i = 0; i + 1 < n; ++i)
            pxTkLn(px[static_cast<size_t>(i)], py[static_cast<size_t>(i)], px[static_cast<size_t>(i) + 1],
                   py[static_cast<size_t>(i) + 1], width);
    }
}

void Draw_Screen_Filled_Polygon(int n, const int x[], const int y[], int fill_colour, int width, int outline_colour) {
    if (n < 1 || !x || !y) return;
    ColourKeeper keep;
    if (fill_colour >= 0) {
        pxFgc(fill_colour);
        pxFill(n, x, y);
    }
    if (width >= 0 && outline_colour >= 0) {
        pxFgc(outline_colour);
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            pxTkLn(x[i], y[i], x[j], y[j], width);
        }
    }
}

void Draw_Screen_Regular_Polygon(int x, int y, int r, int n, int fill_colour, int width, int outline_colour) {
    if (n > 64 || n < 1) return;
    int px[64], py[64];
    for (int k = 0; k < n; ++k) {
        const double t = 2.0 * std::numbers::pi * k / n;
        px[k] = static_cast<int>(x + r * std::cos(t));
        py[k] = static_cast<int>(y + r * std::sin(t));
    }
    Draw_Screen_Filled_Polygon(n, px, py, fill_colour, width, outline_colour);
}

void Draw_Screen_Polygon_Ring(int x, int y, int R, int r_i, int n, int fill_colour, int width, int outline_colour) {
    if (n > 64 || n < 1) return;
    const bool ring = (r_i > 0 && r_i < R) || (r_i < 0 && R < r_i);
    int ox[64], oy[64], ix[64], iy[64];
    for (int k = 0; k < n; ++k) {
        const double t = 2.0 * std::numbers::pi * k / n;
        ox[k] = static_cast<int>(x + R * std::cos(t));
        oy[k] = static_cast<int>(y + R * std::sin(t));
        ix[k] = static_cast<int>(x + r_i * std::cos(t));
        iy[k] = static_cast<int>(y + r_i * std::sin(t));
    }
    std::vector<int> px(ox, ox + n), py(oy, oy + n);
    if (ring) {
        px.push_back(ox[0]);
        py.push_back(oy[0]);
        px.push_back(x + r_i);
        py.push_back(y);
        for (int k = n - 1; k >= 1; --k) {
            px.push_back(ix[k]);
            py.push_back(iy[k]);
        }
        px.push_back(x + r_i);
        py.push_back(y);
    }
    ColourKeeper keep;
    if (fill_colour >= 0) {
        pxFgc(fill_colour);
        pxFill(static_cast<int>(px.size()), px.data(), py.data());
    }
    if (width >= 0 && outline_colour >= 0) {
        pxFgc(outline_colour);
        for (int k = 0; k < n; ++k) pxTkLn(ox[k], oy[k], ox[(k + 1) % n], oy[(k + 1) % n], width);
        if (ring)
            for (int k = 0; k < n; ++k) pxTkLn(ix[k], iy[k], ix[(k + 1) % n], iy[(k + 1) % n], width);
    }
}

void Fill_Screen_Rectangle(int x1, int y1, int x2, int y2, int colour) {
    if (colour < 0) return;
    const int x[4] = {x1, x1, x2, x2};
    const int y[4] = {y1, y2, y2, y1};
    ColourKeeper keep;
    pxFgc(colour);
    pxFill(4, x, y);
}

void Draw_Screen_Fillet_Corner(int x, int y, int r, int quadrant, int fill_colour, int width) {
    int cx, cy;
    switch (quadrant) {
        case 0:
            cx = x + r;
            cy = y - r;
            break;
        case 1:
            cx = x - r;
            cy = y - r;
            break;
        case 2:
            cx = x - r;
            cy = y + r;
            break;
        case 3:
            cx = x + r;
            cy = y + r;
            break;
        default: return;
    }
    // From the point on the horizontal edge (cx, y) to the point on the vertical edge (x, cy).
    const double uy = y > cy ? 1.0 : (y < cy ? -1.0 : 0.0);
    const double vx = x > cx ? 1.0 : (x < cx ? -1.0 : 0.0);
    int px[10], py[10];
    px[0] = x;
    py[0] = y;
    for (int j = 0; j < 9; ++j) {
        const double t = j * 11.25 * std::numbers::pi / 180.0;
        px[j + 1] = static_cast<int>(cx + r * std::sin(t) * vx);
        py[j + 1] = static_cast<int>(cy + r * std::cos(t) * uy);
    }
    ColourKeeper keep;
    if (fill_colour >= 0) {
        pxFgc(fill_colour);
        pxFill(10, px, py);
    }
    if (width >= 0) {
        pxTkLn(x, y, px[1], py[1], width);
        pxTkLn(x, y, px[9], py[9], width);
        pxFgc(Screen_Colors.black);
        for (int j = 1; j < 9; ++j) pxTkLn(px[j], py[j], px[j + 1], py[j + 1], width);
    }
}

void Draw_Screen_Arrow_Head(int x, int y, int, double angle) {
    const int steps = Normalise_Angle(&angle);
    const double s = (steps % 2) ? -1.0 : 1.0;
    // The head opens along s (cos, -sin) from its point.
    const double dx = -s * std::cos(angle), dy = s * std::sin(angle);
    Head(x, y, dx, dy, 15, 5);
}

void Draw_Screen_Force_Arrow(int x, int y, int L, int end_flag, const char* text, double angle) {
    if (Normalise_Angle(&angle) % 2) end_flag = !end_flag;
    const double c = std::cos(angle), s = std::sin(angle);
    const double ax = x - L / 2.0 * c, ay = y + L / 2.0 * s;
    const double bx = x + L / 2.0 * c, by = y - L / 2.0 * s;
    pxTkLn(Px(ax), Px(ay), Px(bx), Px(by), 2);
    double dx = c, dy = -s, ex = bx, ey = by;
    if (end_flag) {
        dx = -c;
        dy = s;
        ex = ax;
        ey = ay;
    }
    const double px = ex + 5 * dx, py = ey + 5 * dy;
    Head(px, py, dx, dy, 15, 5);
    if (text) {
        const int tx = end_flag ? Px(px) - 8 * Text_Length(text) : Px(px) + 2;
        Screen_Label(tx, Px(py + 8 * c), text);
    }
}

void Draw_Screen_Moment_Arrow(int x, int y, int d, int end_flag, const char* text, double angle) {
    if (d < 2) return;
    const int r = d / 2;
    // A three-quarter circle opening towards the direction of the angle.
    const double a0 = angle + std::numbers::pi / 4, a1 = angle - std::numbers::pi / 4 + 2 * std::numbers::pi;
    const int sx = x + Px(r * std::cos(a0)), sy = y - Px(r * std::sin(a0));
    const int ex = x + Px(r * std::cos(a1)), ey = y - Px(r * std::sin(a1));
    pxArc(x, y, r, r, sx, sy, ex, ey, 0);
    pxArc(x + 1, y, r, r, sx + 1, sy, ex + 1, ey, 0);
    pxArc(x, y - 1, r, r, sx, sy - 1, ex, ey - 1, 0);
    // Head at the chosen end, along the tangent, turned 10 degrees off.
    const double a = end_flag ? a0 : a1;
    const double turn = 0.17453292519943295;
    const double tangent = end_flag ? a - std::numbers::pi / 2 - turn : a + std::numbers::pi / 2 + turn;
    const double hx = end_flag ? sx : ex, hy = end_flag ? sy : ey;
    const double dx = std::cos(tangent), dy = -std::sin(tangent);
    Head(hx + 5 * dx, hy + 5 * dy, dx, dy, 12, 5);
    if (text) {
        const int n = Text_Length(text);
        const int tx = Px(hx) + (end_flag ? 3 : -8 * n);
        Pop_RFont(FONT_NORMAL);
        pxBTxt(tx, Px(hy), tx, Px(hy), text, n, 18);
        Push_RFont();
    }
}
