// Rulers beside a drawing.
#include "platform/vemowin/lineal.h"

#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/pxrecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct Lineal {
    int edges = 15, band = 7, ticks = 0, width = 17;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    LINEAL_MAP sx = nullptr, sy = nullptr, mx = nullptr, my = nullptr;
};

Lineal& L() {
    static Lineal l;
    return l;
}

constexpr double kMinTickDistance = 40.0;

void Label(int x, int y, double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::fabs(v) < 1e-12 ? 0.0 : v);
    pxText(x, y, text, -1);
}

// Ticks along one edge: along x (horizontal edges) or y (vertical edges).
void Ticks(bool horizontal, int edge, int outward) {
    const Lineal& l = L();
    LINEAL_MAP to_screen = horizontal ? l.sx : l.sy;
    LINEAL_MAP to_model = horizontal ? l.mx : l.my;
    const int a = horizontal ? l.x0 : l.y0, b = horizontal ? l.x1 : l.y1;
    double m0 = to_model(a), m1 = to_model(b);
    if (!std::isfinite(m0) || !std::isfinite(m1)) return;
    if (m1 < m0) std::swap(m0, m1);
    const double step = KTW_Lineal_Step(m1 - m0, b - a);
    if (!(step > 0)) return;
    const long first = static_cast<long>(std::ceil(m0 / step - 1e-9));
    for (long k = first; k * step <= m1 + 1e-9 * step && k - first < 1000; ++k) {
        const double v = k * step;
        const double s = to_screen(v);
        if (!std::isfinite(s)) continue;
        const int p = static_cast<int>(std::lround(s));
        if (p < a || p > b) continue;
        if (horizontal) {
            pxLine(p, edge, p, edge + outward * 5);
            Label(p + 2, outward < 0 ? edge - 6 : edge + l.width - 3, v);
        } else {
            pxLine(edge, p, edge + outward * 5, p);
            Label(outward < 0 ? edge - l.width + 2 : edge + 6, p - 2, v);
        }
    }
}

}  // namespace

double KTW_Lineal_Step(double model_range, double pixels) {
    if (!(model_range > 0) || !(pixels > 0) || !std::isfinite(model_range)) return 0;
    const double per_pixel = model_range / pixels;
    const double wanted = per_pixel * kMinTickDistance;
    double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (int guard = 0; guard < 4; ++guard, power *= 10)
        for (double f : {1.0, 2.0, 5.0})
            if (f * power >= wanted * (1 - 1e-12)) return f * power;
    return 10 * power;
}

// Each call is recorded as one line for the tests that pin a drawing's call sequence.
void Set_Lineal_Type(int edges) {
    KTW_PX_RECORD_SCOPE rec("Set_Lineal_Type", {edges});
    L().edges = edges & 15;
}

void Set_Lineal_Color(int band, int ticks, int other) {
    KTW_PX_RECORD_SCOPE rec("Set_Lineal_Color", {band, ticks, other});
    L().band = band;
    L().ticks = ticks;
}

void Set_Lineal_Viewport(int width, int x0, int y0, int x1, int y1) {
    KTW_PX_RECORD_SCOPE rec("Set_Lineal_Viewport", {width, x0, y0, x1, y1});
    Lineal& l = L();
    l.width = std::clamp(width, 8, 100);
    l.x0 = std::min(x0, x1);
    l.x1 = std::max(x0, x1);
    l.y0 = std::min(y0, y1);
    l.y1 = std::max(y0, y1);
}

void Set_Lineal_Transform(LINEAL_MAP screen_x, LINEAL_MAP screen_y, LINEAL_MAP model_x, LINEAL_MAP model_y) {
    KTW_PX_RECORD_SCOPE rec("Set_Lineal_Transform", {});
    Lineal& l = L();
    l.sx = screen_x;
    l.sy = screen_y;
    l.mx = model_x;
    l.my = model_y;
}

void Draw_Lineal() {
    KTW_PX_RECORD_SCOPE rec("Draw_Lineal", {});
    const Lineal& l = L();
    if (!l.sx || !l.sy || !l.mx || !l.my || l.x1 <= l.x0 || l.y1 <= l.y0) return;
    int keep = 0;
    pxQFgc(&keep);
    Pop_RFont(FONT_SMALL);
    const int w = l.width;
    struct Band {
        int bit, x0, y0, x1, y1;
        bool horizontal;
        int edge, outward;
    };
    const Band bands[] = {{1, l.x0, l.y0 - w, l.x1, l.y0 - 1, true, l.y0 - 1, -1},
                          {2, l.x0 - w, l.y0, l.x0 - 1, l.y1, false, l.x0 - 1, -1},
                          {4, l.x0, l.y1 + 1, l.x1, l.y1 + w, true, l.y1 + 1, 1},
                          {8, l.x1 + 1, l.y0, l.x1 + w, l.y1, false, l.x1 + 1, 1}};
    for (const Band& b : bands) {
        if (!(l.edges & b.bit)) continue;
        pxFgc(l.band);
        pxRect(b.x0, b.y0, b.x1, b.y1);
        pxFgc(l.ticks);
        if (b.horizontal) pxLine(b.x0, b.edge, b.x1, b.edge);
        else pxLine(b.edge, b.y0, b.edge, b.y1);
        Ticks(b.horizontal, b.edge, b.outward);
    }
    Push_RFont();
    pxFgc(keep);
}
