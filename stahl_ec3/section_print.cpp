// Print drawing of a steel-profile cross-section (see the header).
#include "stahl_ec3/section_print.h"

#include <cmath>
#include <vector>

#include "stahl_ec3/detail_pens.h"
#include "stahl_ec3/detail_print.h"
#include "stahl_ec3/section_outline.h"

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
    const double X = r->x, Y = r->y, h = p.h, tw = p.t_w;
    const int pattern = r->fill_pen == 0 ? 0 : FILL_PATTERN_34;
    const double rad = r->angle * 0.017453292519943295;
    switch (p.type) {
        case PROFILE_RUNDSTAHL:
        case PROFILE_ROHR: {
            double cx = X, cy = Y + h / 2;
            Rotate_Print_Point(&cx, &cy, X, Y, rad);
            Draw_Print_Circle(cx, cy, h / 2, r->fill_pen, pattern, r->width, r->outline_pen);
            if (p.type == PROFILE_ROHR && !(flags & 2) && h - 2 * tw > 0.001)
                Draw_Print_Circle(cx, cy, h / 2 - tw, PEN_WHITE, 64, r->width, r->outline_pen);
            return r->scale;
        }
        case PROFILE_RECHTECK:
        case PROFILE_HOHLKASTEN: {
            Outline outer, inner;
            Build_Section_Outline(&p, X, Y, r->mirror_y, r->mirror_x, 0, &outer.x, &outer.y);
            Build_Section_Outline(&p, X, Y, r->mirror_y, r->mirror_x, 1, &inner.x, &inner.y);
            const int no = static_cast<int>(outer.x.size()), ni = static_cast<int>(inner.x.size());
            if (no < 3) return r->scale;
            Rotate_Print_Points(outer.x.data(), outer.y.data(), no, X, Y, rad);
            if (ni > 0) Rotate_Print_Points(inner.x.data(), inner.y.data(), ni, X, Y, rad);
            // One fill polygon with a slit from the outer to the inner wall.
            Outline fill = outer;
            fill.Add(outer.x[0], outer.y[0]);
            if (ni > 0) {
                fill.Add(inner.x[0], inner.y[0]);
                for (int i = ni - 1; i >= 0; --i) fill.Add(inner.x[static_cast<std::size_t>(i)], inner.y[static_cast<std::size_t>(i)]);
            }
            Draw_Print_Polygon(static_cast<int>(fill.x.size()), fill.x.data(), fill.y.data(), r->fill_pen, pattern, -1, -1);
            Draw_Print_Polygon(no, outer.x.data(), outer.y.data(), -1, -1, r->width, r->outline_pen);
            if (!(flags & 2) && ni >= 3)
                Draw_Print_Polygon(ni, inner.x.data(), inner.y.data(), -1, -1, r->width, r->outline_pen);
            return r->scale;
        }
        default: {
            Outline o;
            Build_Section_Outline(&p, X, Y, r->mirror_y, r->mirror_x, 0, &o.x, &o.y);
            Draw_Outline(*r, o);
            return r->scale;
        }
    }
}
