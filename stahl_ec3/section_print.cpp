// Print drawing of a steel-profile cross-section (see the header).
#include "stahl_ec3/section_print.h"

#include <cmath>
#include <vector>

#include "stahl_ec3/detail_pens.h"
#include "stahl_ec3/detail_print.h"

namespace {

struct Outline {
    std::vector<double> x, y;
    void Add(double px, double py) { x.push_back(px), y.push_back(py); }
};

void Draw_Outline(const SECTION_DRAWING& r, Outline& o) {
    if (o.x.size() < 3) return;
    const double X = r.x, Y = r.y;
    Rotate_Print_Points(o.x.data(), o.y.data(), static_cast<int>(o.x.size()), X, Y, r.angle * 0.017453292519943295);
    const int pattern = r.fill_pen == 0 ? 0 : FILL_PATTERN_34;
    Draw_Print_Polygon(static_cast<int>(o.x.size()), o.x.data(), o.y.data(), r.fill_pen, pattern, r.width,
                       r.outline_pen);
}

}  // namespace

void Clear_Section_Drawing(SECTION_DRAWING* r) {
    if (r) *r = SECTION_DRAWING{};
}

double Draw_Print_Profile_Section(SECTION_DRAWING* r, FILE* /*oli*/, unsigned flags, int /*axes_mode*/,
                                  int /*with_dimensions*/) {
    if (!r) return 0.0;
    if (!r->profile || !(r->scale >= 1e-8)) return r->scale;
    const STEEL_PROFILE& p = *r->profile;
    const double X = r->x, Y = r->y, h = p.h, tw = p.t_w, b = p.b_fo, tf = p.t_fo;
    const double sx = r->mirror_x ? -1.0 : 1.0;
    Outline o;
    switch (p.type) {
        case PROFILE_FLACHSTAHL:
            o.Add(X, Y), o.Add(X, Y + h), o.Add(X + sx * tw, Y + h), o.Add(X + sx * tw, Y);
            break;
        case PROFILE_L: {
            // Heel at (X, Y): leg h along +x (thickness t_w towards -y), leg b along -y (t_fo towards +x).
            const double sy = r->mirror_y ? -1.0 : 1.0;
            o.Add(X, Y), o.Add(X + sx * h, Y), o.Add(X + sx * h, Y - sy * tw), o.Add(X + sx * tf, Y - sy * tw);
            o.Add(X + sx * tf, Y - sy * b), o.Add(X, Y - sy * b);
            break;
        }
        case PROFILE_C:
        case PROFILE_U: {
            // Web back at x = X, flanges towards +x, centred on y = Y.
            const double t = p.type == PROFILE_C ? tw : tw;
            o.Add(X, Y - h / 2), o.Add(X + sx * b, Y - h / 2), o.Add(X + sx * b, Y - h / 2 + tf);
            o.Add(X + sx * t, Y - h / 2 + tf), o.Add(X + sx * t, Y + h / 2 - tf), o.Add(X + sx * b, Y + h / 2 - tf);
            o.Add(X + sx * b, Y + h / 2), o.Add(X, Y + h / 2);
            break;
        }
        case PROFILE_I:
        case PROFILE_H:
        case PROFILE_DIL:
        case PROFILE_S:
        case PROFILE_W: {
            // Centred on x = X, upper flange from y = Y down to Y + h.
            const double bu = p.b_fu > 0.01 ? p.b_fu : b, tu = p.t_fu > 0.01 ? p.t_fu : tf;
            o.Add(X - b / 2, Y), o.Add(X + b / 2, Y), o.Add(X + b / 2, Y + tf), o.Add(X + tw / 2, Y + tf);
            o.Add(X + tw / 2, Y + h - tu), o.Add(X + bu / 2, Y + h - tu), o.Add(X + bu / 2, Y + h);
            o.Add(X - bu / 2, Y + h), o.Add(X - bu / 2, Y + h - tu), o.Add(X - tw / 2, Y + h - tu);
            o.Add(X - tw / 2, Y + tf), o.Add(X - b / 2, Y + tf);
            break;
        }
        case PROFILE_RECHTECK: {
            Draw_Print_Rectangle(X - b / 2, Y, X + b / 2, Y + h, r->fill_pen, r->fill_pen == 0 ? 0 : FILL_PATTERN_34,
                                 r->width, r->outline_pen);
            if (!(flags & 2) && b - 2 * tw > 0.001 && h - 2 * tf > 0.001)
                Draw_Print_Rectangle(X - b / 2 + tw, Y + tf, X + b / 2 - tw, Y + h - tf, PEN_WHITE, 64, r->width,
                                     r->outline_pen);
            return r->scale;
        }
        case PROFILE_RUNDSTAHL:
        case PROFILE_ROHR: {
            Draw_Print_Circle(X, Y + h / 2, h / 2, r->fill_pen, r->fill_pen == 0 ? 0 : FILL_PATTERN_34, r->width,
                              r->outline_pen);
            if (p.type == PROFILE_ROHR && !(flags & 2) && h - 2 * tw > 0.001)
                Draw_Print_Circle(X, Y + h / 2, h / 2 - tw, PEN_WHITE, 64, r->width, r->outline_pen);
            return r->scale;
        }
        default:
            return r->scale;
    }
    Draw_Outline(*r, o);
    return r->scale;
}
