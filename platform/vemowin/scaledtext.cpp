// Scaled text and contour fills on the screen raster.
#include "platform/vemowin/scaledtext.h"

#include "platform/vemowin/graphics.h"
#include "platform/system/screentext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct TextSettings {
    double height = 12.0, factor = 1.0, spacing = 0.0, angle = 0.0, slant = 0.0;
};

TextSettings& T() {
    static TextSettings t;
    return t;
}

// DejaVu Sans: capital letters stand 0.73 of the font size tall.
constexpr double kCapHeight = 0.73;

std::string Utf8_Of(const char* text, int length) {
    if (!text) return {};
    const size_t n = length < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(length));
    return ktwscreen::Screen_Text_Utf8(std::string_view(text, n));
}

// Sets the font of the settings on cr (in unscaled text space: x along, y down across).
void Apply(cairo_t* cr) {
    const TextSettings& t = T();
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, std::max(0.5, t.height / kCapHeight));
    // Scaled text keeps exact proportions: no advances rounded to whole pixels.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// The advance of the text with the spacing, in text space before the width factor.
double Advance(cairo_t* cr, const std::string& utf8, double* ascent, double* descent) {
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    if (ascent) *ascent = fe.ascent;
    if (descent) *descent = fe.descent;
    cairo_text_extents_t te;
    cairo_text_extents(cr, utf8.c_str(), &te);
    size_t chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    const double extra = chars > 1 ? (chars - 1) * T().spacing * T().height / std::max(0.01, T().factor) : 0.0;
    return te.x_advance + extra;
}

cairo_t* Measure() {
    static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
    static cairo_t* cr = cairo_create(s);
    return cr;
}

struct Bands {
    std::vector<float> levels;
    std::vector<int> colours;
};

Bands& B() {
    static Bands b;
    return b;
}

struct P {
    double x, y, z;
};

// Keeps the part of the polygon where z >= level (above) or z < level (below).
std::vector<P> Clip(const std::vector<P>& poly, double level, bool above) {
    std::vector<P> out;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const P& a = poly[i];
        const P& b = poly[(i + 1) % n];
        const bool ina = above ? a.z >= level : a.z < level;
        const bool inb = above ? b.z >= level : b.z < level;
        if (ina) out.push_back(a);
        if (ina != inb && a.z != b.z) {
            const double t = (level - a.z) / (b.z - a.z);
            out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), level});
        }
    }
    return out;
}

}  // namespace

void pxChH(double height) {
    if (std::isfinite(height) && height > 0) T().height = std::min(height, 2000.0);
}
void pxExpF(double factor) {
    if (std::isfinite(factor) && factor > 0) T().factor = std::min(factor, 20.0);
}
void pxSpac(double spacing) {
    if (std::isfinite(spacing)) T().spacing = std::clamp(spacing, -1.0, 10.0);
}
void pxOrnt(double angle, double slant) {
    if (std::isfinite(angle)) T().angle = angle;
    if (std::isfinite(slant)) T().slant = slant;
}

void pxQGTX(const char* text, int length, double* left, double* bottom, double* right, double* top) {
    cairo_t* cr = Measure();
    Apply(cr);
    double ascent = 0, descent = 0;
    const double w = Advance(cr, Utf8_Of(text, length), &ascent, &descent) * T().factor;
    if (left) *left = 0;
    if (right) *right = w;
    if (bottom) *bottom = -descent;
    if (top) *top = ascent;
}

void pxGBTt(int x, int y, const char* text, int length, int code) {
    cairo_surface_t* screen = KTW_Screen_Surface();
    if (!screen || !text) return;
    const std::string utf8 = Utf8_Of(text, length);
    int colour = 0, r = 0, g = 0, b = 0, vx0 = 0, vy0 = 0, vx1 = 0, vy1 = 0;
    pxQFgc(&colour);
    pxQCR(colour, &r, &g, &b);
    pxQVwp(&vx0, &vy0, &vx1, &vy1);
    cairo_surface_flush(screen);
    cairo_t* cr = cairo_create(screen);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, vx0, vy0, vx1 - vx0 + 1, vy1 - vy0 + 1);
    cairo_clip(cr);
    Apply(cr);
    double ascent = 0, descent = 0;
    const double w = Advance(cr, utf8, &ascent, &descent);
    const int h = code & 7, v = (code >> 3) & 7;
    const double dx = h == 1 ? 0.0 : h == 4 ? -w : -w / 2;
    const double cap = T().height / kCapHeight * kCapHeight;  // the height the user asked for
    const double dy = v == 1 ? cap : v == 4 ? 0.0 : cap / 2;
    cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -T().angle);  // counter-clockwise on a screen whose y runs down
    cairo_scale(cr, T().factor, 1.0);
    // Character by character, so that the spacing applies.
    double pen = dx;
    const double extra = T().spacing * T().height / std::max(0.01, T().factor);
    size_t i = 0;
    while (i < utf8.size()) {
        size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
        const std::string one = utf8.substr(i, n);
        cairo_move_to(cr, pen, dy);
        cairo_show_text(cr, one.c_str());
        cairo_text_extents_t te;
        cairo_text_extents(cr, one.c_str(), &te);
        pen += te.x_advance + extra;
        i += n;
    }
    cairo_destroy(cr);
    cairo_surface_mark_dirty(screen);
}

void pxSCnt4(int mode, int n, const float levels[], int n_colours, const int colours[], int flag) {
    (void)mode;
    (void)flag;
    Bands& b = B();
    b.levels.clear();
    b.colours.clear();
    if (n < 0 || n > 1000 || (n > 0 && !levels) || !colours || n_colours < 1 || n_colours > 1001) return;
    b.levels.assign(levels, levels + n);
    std::sort(b.levels.begin(), b.levels.end());
    b.colours.assign(colours, colours + n_colours);
}

void pxCnt3(int x1, int y1, float z1, int x2, int y2, float z2, int x3, int y3, float z3, int flag) {
    (void)flag;
    const Bands& b = B();
    if (b.colours.empty() || !std::isfinite(z1) || !std::isfinite(z2) || !std::isfinite(z3)) return;
    int keep = 0;
    pxQFgc(&keep);
    const std::vector<P> triangle = {{x1 + 0.0, y1 + 0.0, z1}, {x2 + 0.0, y2 + 0.0, z2}, {x3 + 0.0, y3 + 0.0, z3}};
    const int bands = static_cast<int>(b.levels.size()) + 1;
    for (int k = 0; k < bands; ++k) {
        std::vector<P> part = triangle;
        if (k > 0) part = Clip(part, b.levels[static_cast<size_t>(k - 1)], true);
        if (k < bands - 1 && part.size() >= 3) part = Clip(part, b.levels[static_cast<size_t>(k)], false);
        if (part.size() < 3) continue;
        std::vector<int> xs, ys;
        for (const P& p : part) {
            xs.push_back(static_cast<int>(std::lround(p.x)));
            ys.push_back(static_cast<int>(std::lround(p.y)));
        }
        pxFgc(b.colours[static_cast<size_t>(std::min(k, static_cast<int>(b.colours.size()) - 1))]);
        pxFill(static_cast<int>(xs.size()), xs.data(), ys.data());
    }
    pxFgc(keep);
}
