// Screen sketches of fasteners and welds; see connector_sketches.h.
#include "stahl_ec3/pages/connector_sketches.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/textbytes.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "sheetkit/sva.h"
#include "stahl_ec3/bolt_group_forces.h"
#include "stahl_ec3/pages/detail_screen.h"

namespace {

int Px(double mm, double scale) { return Round_to_Int(mm * scale); }

int Fill(int warning) { return warning ? Nearest_RGB_Color(255, 196, 196) : Nearest_RGB_Color(196, 217, 196); }

void Outline_Box(int x0, int y0, int x1, int y1, int fill) {
    const int xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    Draw_Screen_Filled_Polygon(4, xs, ys, fill, 1, Nearest_RGB_Color(0, 0, 0));
}

}  // namespace

void Draw_Bolt_Shank_Sketch(int x, int y, int w, int length, int thread) {
    const int c = std::max(1, w / 12), h = w / 2, half = length / 2;
    const int xs[8] = {x - h + c, x + h - c, x + h, x + h, x + h - c, x - h + c, x - h, x - h};
    const int ys[8] = {y - half, y - half, y - half + c, y + half - c, y + half, y + half, y + half - c, y - half + c};
    Draw_Screen_Filled_Polygon(8, xs, ys, Nearest_RGB_Color(196, 217, 196), 1, Nearest_RGB_Color(0, 0, 0));
    if (thread) {
        pxFgc(Nearest_RGB_Color(0, 0, 0));
        pxLine(x - w / 4, y - half + c, x - w / 4, y + half - c);
        pxLine(x + w / 4, y - half + c, x + w / 4, y + half - c);
    }
}

void Draw_Fastener_Sketch(int x, int y, const FASTENER_RECORD* f, double scale, double t1, double t2, int warning) {
    if (!f || scale <= 0.0) return;
    const int fill = Fill(warning), black = Nearest_RGB_Color(0, 0, 0);
    const int p1 = Px(t1, scale), p2 = Px(t2, scale);
    const int d = std::max(2, Px(f->kind == FASTENER_PIN ? f->d_pin : f->d, scale));
    const int d0 = std::max(d, Px(f->kind == FASTENER_BOLT ? f->d + f->clearance : f->d0, scale));
    // The plate package, cut by the hole.
    const int wide = std::max(4 * d, 40);
    Outline_Box(x - wide, y, x - d0 / 2, y + p1, Nearest_RGB_Color(196, 196, 255));
    Outline_Box(x + d0 / 2, y, x + wide, y + p1, Nearest_RGB_Color(196, 196, 255));
    Outline_Box(x - wide, y + p1, x - d0 / 2, y + p1 + p2, Nearest_RGB_Color(213, 213, 255));
    Outline_Box(x + d0 / 2, y + p1, x + wide, y + p1 + p2, Nearest_RGB_Color(213, 213, 255));
    const int bottom = y + p1 + p2;
    switch (f->kind) {
        case FASTENER_RIVET: {
            Outline_Box(x - d0 / 2, y, x + d0 / 2, bottom, fill);
            Draw_Screen_Circle_Sector(x, y, d0, 0.0, 180.0, fill, 1);
            Draw_Screen_Circle_Sector(x, bottom, d0, 180.0, 180.0, fill, 1);
            Draw_Screen_Dimension(x - d0 / 2, bottom + d0 + 10, x + d0 / 2, bottom + d0 + 10, "d0", 0);
            break;
        }
        case FASTENER_PIN:
            Draw_Screen_Regular_Polygon(x, (y + bottom) / 2, d / 2, 8, fill, 1, black);
            Draw_Screen_Dimension(x - d / 2, bottom + 15, x + d / 2, bottom + 15, "d", 0);
            break;
        default: {
            const int head = std::max(2, Px(f->t_k, scale)), nut = std::max(2, Px(f->t_m, scale));
            const int washer = Px(f->t_p, scale), wd = Px(f->d_p, scale), s = std::max(d + 2, Px(f->e, scale));
            int top = y, low = bottom;
            if (washer > 0 && f->washers >= 2) {
                Outline_Box(x - wd / 2, top - washer, x + wd / 2, top, fill);
                top -= washer;
            }
            if (washer > 0 && f->washers >= 1) {
                Outline_Box(x - wd / 2, low, x + wd / 2, low + washer, fill);
                low += washer;
            }
            Draw_Bolt_Shank_Sketch(x, (top + low + nut) / 2, d, low + nut + d / 2 - top, 1);
            if (f->countersunk) {
                const int ks = std::max(2, Px(f->t_k_s > 0 ? f->t_k_s : f->t_k, scale));
                const int xs[4] = {x - s / 2, x + s / 2, x + d / 2, x - d / 2}, ys[4] = {y, y, y + ks, y + ks};
                Draw_Screen_Filled_Polygon(4, xs, ys, fill, 1, black);
            } else {
                Outline_Box(x - s / 2, top - head, x + s / 2, top, fill);
            }
            Outline_Box(x - s / 2, low, x + s / 2, low + nut, fill);
            break;
        }
    }
}

void Draw_Fastener_Sketch_at(const FASTENER_RECORD* f, double scale, double t1, double t2, int x, int y, int warning) {
    Draw_Fastener_Sketch(x, y, f, scale, t1, t2, warning);
}

void Draw_Weld_Triangle(int x, int y, int a1, int a2, int orientation, int label) {
    const int sx = (orientation == 0 || orientation == 3) ? 1 : -1;
    const int sy = (orientation == 0 || orientation == 1) ? -1 : 1;
    const int xs[3] = {x, x + sx * a1, x}, ys[3] = {y, y, y + sy * a2};
    Draw_Screen_Filled_Polygon(3, xs, ys, Nearest_RGB_Color(196, 217, 196), 1, Nearest_RGB_Color(0, 0, 0));
    if (label && a1 > 0 && a2 > 0) {
        // The throat: from the root perpendicular to the face, whose foot is
        // (a1 a2², a1² a2) / (a1² + a2²) from the root.
        const double n = static_cast<double>(a1) * a1 + static_cast<double>(a2) * a2;
        const int fx = x + Round_to_Int(sx * static_cast<double>(a1) * a2 * a2 / n);
        const int fy = y + Round_to_Int(sy * static_cast<double>(a1) * a1 * a2 / n);
        Draw_Screen_Dimension(x, y, fx, fy, "a", 1);
    }
}

void Draw_Weld_Section_Sketch(int x, int y, double scale, double t1, double t2, int kind, double a, double e,
                              double theta, int two_sided, int label) {
    const int p1 = std::max(2, Px(t1, scale)), p2 = std::max(2, Px(t2, scale)), pa = std::max(2, Px(a, scale));
    const int plate1 = Nearest_RGB_Color(196, 196, 255), plate2 = Nearest_RGB_Color(213, 213, 255);
    const int black = Nearest_RGB_Color(0, 0, 0);
    if (theta < 0.001) {
        // A butt joint in line: the plates side by side, the weld over the joint.
        Outline_Box(x - 80, y, x, y + p1, plate1);
        Outline_Box(x, y, x + 80, y + p2, plate2);
        Draw_Weld_Triangle(x, y, pa / 2, pa, 0, 0);
        Draw_Weld_Triangle(x, y, pa / 2, pa, 1, 0);
        if (two_sided) {
            Draw_Weld_Triangle(x, y + p1, pa / 2, pa, 2, 0);
            Draw_Weld_Triangle(x, y + p1, pa / 2, pa, 3, 0);
        }
        if (label) {
            pxSLn(3);
            pxFgc(black);
            pxLine(x + 80, y, x + 105, y);
            pxLine(x + 80, y - pa, x + 105, y - pa);
            pxSLn(0);
            Draw_Screen_Dimension(x + 100, y - pa, x + 100, y, "a", 1);
        }
        return;
    }
    // Plate 1 lies flat; plate 2 stands on it, turned by the opening angle.
    Outline_Box(x - 90, y, x + 90, y + p1, plate1);
    const double half = (180.0 - theta) * std::numbers::pi / 180.0;
    const int h = 80, dx = Round_to_Int(h * std::cos(half)), w = p2;
    const int xs[4] = {x - w / 2, x + w / 2, x + w / 2 + dx, x - w / 2 + dx}, ys[4] = {y, y, y - h, y - h};
    Draw_Screen_Filled_Polygon(4, xs, ys, plate2, 1, black);
    if (kind == 0) {
        Draw_Weld_Triangle(x + w / 2, y, Round_to_Int(pa * 1.414), Round_to_Int(pa * 1.414), 0, label);
        if (two_sided) Draw_Weld_Triangle(x - w / 2, y, Round_to_Int(pa * 1.414), Round_to_Int(pa * 1.414), 1, label);
    } else {
        Draw_Weld_Triangle(x, y, w / 2, pa, 0, 0);
        Draw_Weld_Triangle(x, y, w / 2, pa, 1, 0);
    }
    if (e > 0.001 && label) {
        const int pe = std::max(2, Px(e, scale));
        pxSLn(3);
        pxFgc(black);
        pxLine(x + w / 2, y + pe, x + w / 2 + 25, y + pe);
        pxLine(x + w / 2, y, x + w / 2 + 25, y);
        pxSLn(0);
        Draw_Screen_Dimension(x + w / 2 + 20, y, x + w / 2 + 20, y + pe, "e", 1);
    }
}

void Draw_Plate_Joint_Sketch(int x, int y, double scale, double b1, double t1, int n1, double b2, double t2, int n2,
                             double angle, double tp, int line_width, int label) {
    const int black = Nearest_RGB_Color(0, 0, 0);
    const int w1 = Px(b1, scale), h1 = std::max(2, Px(t1, scale)), w2 = Px(b2, scale), h2 = std::max(2, Px(t2, scale));
    const int pp = Px(tp, scale);
    const int lw = std::max(1, line_width);
    Outline_Box(x, y, x + w1, y + h1, Nearest_RGB_Color(196, 196, 255));
    int y2 = y - pp;
    if (pp > 0) {
        Outline_Box(x + w1 / 4, y - pp, x + w1 / 4 + w2 / 2, y, Nearest_RGB_Color(228, 228, 196));
        if (label) Draw_Screen_Text(x + w1 / 4 + w2 / 2 + 4, y - pp / 2 + 4, "tp", 0, black, 1);
    }
    char text[16];
    if (std::fabs(angle - 90.0) < 0.001) {
        Outline_Box(x + w1 / 2 - h2 / 2, y2 - w2, x + w1 / 2 + h2 / 2, y2, Nearest_RGB_Color(213, 213, 255));
        std::snprintf(text, sizeof text, "%d", n2);
        if (label) Draw_Screen_Text(x + w1 / 2 + h2 / 2 + 4, y2 - w2 / 2, text, 0, black, 0);
    } else {
        const double a = angle * std::numbers::pi / 180.0;
        const int ex = Round_to_Int(w2 * std::cos(a)), ey = Round_to_Int(w2 * std::sin(a));
        const int xs[4] = {x + w1, x + w1 + ex, x + w1 + ex, x + w1}, ys[4] = {y2, y2 - ey, y2 - ey - h2, y2 - h2};
        Draw_Screen_Filled_Polygon(4, xs, ys, Nearest_RGB_Color(213, 213, 255), lw, black);
        std::snprintf(text, sizeof text, "%d", n2);
        if (label) Draw_Screen_Text(x + w1 + ex / 2, y2 - ey / 2 - h2 - 4, text, 0, black, 0);
    }
    std::snprintf(text, sizeof text, "%d", n1);
    if (label) Draw_Screen_Text(x + w1 / 2, y + h1 / 2 + 4, text, 0, black, 0);
}

void Add_T_Stub_Note_to_SVA(int area, int x, int* y, int gap, int colour) {
    if (!y) return;
    Add_Text_to_SVA(area, x, *y, "Im EC 3-1-8 ist nur das Modell des äquivalenten T-Stummels mit"_cp, FONT_NORMAL,
                    colour, 0);
    *y += 18;
    Add_Text_to_SVA(area, x, *y, "zwei Schrauben je Schraubenreihe beschrieben.", FONT_NORMAL, colour, 0);
    *y += 18 + gap;
    Add_Text_to_SVA(area, x, *y, "Die Erweiterung auf vier Schrauben je Reihe basiert auf verschiedenen", FONT_NORMAL,
                    colour, 0);
    *y += 18;
    Add_Text_to_SVA(area, x, *y, "Veröffentlichungen und wird unter Beachtung der jeweiligen"_cp, FONT_NORMAL, colour,
                    0);
    *y += 18;
    Add_Text_to_SVA(area, x, *y, "Randbedingungen durchgeführt."_cp, FONT_NORMAL, colour, 0);
    *y += 18 + gap;
}
