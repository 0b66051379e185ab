// Print-list renderer, fonts: measuring texts.
#include "platform/vemowin/olirender_fonts.h"

#include <cairo.h>

#include <cstddef>

namespace olirender {

Measurer::Measurer() {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cr_ = cairo_create(surface_);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr_, o);
    cairo_font_options_destroy(o);
}

Measurer::~Measurer() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

double Measurer::Advance(const std::string& utf8, bool mono, bool bold, bool italic, double size) {
    if (utf8.empty()) return 0.0;
    if (mono) {  // one advance per code point
        std::size_t n = 0;
        for (unsigned char c : utf8)
            if ((c & 0xC0) != 0x80) ++n;
        return static_cast<double>(n) * kMonoAdvance * size;
    }
    cairo_select_font_face(cr_, "DejaVu Sans", italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, 100.0);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, utf8.c_str(), &e);
    return e.x_advance * size / 100.0;
}

}  // namespace olirender
