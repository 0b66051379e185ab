// Print drawing of a steel-profile cross-section (see the header).
#include "stahl_ec3/section_print.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "material/ctools.h"
#include "platform/vemogrft/vemogrft.h"
#include "printlist/olidimension.h"
#include "ubtools/ubko.h"
#include "ubtools/uboliplot.h"

#include "stahl_ec3/detail_pens.h"
#include "stahl_ec3/detail_print.h"
#include "stahl_ec3/section_outline.h"

namespace {

struct Outline {
    std::vector<double> x, y;
    void Add(double px, double py) { x.push_back(px), y.push_back(py); }
};

// Fill and outline of the section about the request's reference point, turned by rad.
void Draw_Section_Body(const SECTION_DRAWING& rq, unsigned flags, double rad) {
    const SECTION_DRAWING* r = &rq;
    const STEEL_PROFILE& p = *r->profile;
    const double X = r->x, Y = r->y, h = p.h, tw = p.t_w;
    const int pattern = r->fill_pen == 0 ? 0 : FILL_PATTERN_34;
    switch (p.type) {
        case PROFILE_RUNDSTAHL:
        case PROFILE_ROHR: {
            double cx = X, cy = Y + h / 2;
            Rotate_Print_Point(&cx, &cy, X, Y, rad);
            Draw_Print_Circle(cx, cy, h / 2, r->fill_pen, pattern, r->width, r->outline_pen);
            if (p.type == PROFILE_ROHR && !(flags & 2) && h - 2 * tw > 0.001)
                Draw_Print_Circle(cx, cy, h / 2 - tw, PEN_WHITE, 64, r->width, r->outline_pen);
            return;
        }
        case PROFILE_RECHTECK:
        case PROFILE_HOHLKASTEN: {
            Outline outer, inner;
            Build_Section_Outline(&p, X, Y, r->mirror_y, r->mirror_x, 0, &outer.x, &outer.y);
            Build_Section_Outline(&p, X, Y, r->mirror_y, r->mirror_x, 1, &inner.x, &inner.y);
            const int no = static_cast<int>(outer.x.size()), ni = static_cast<int>(inner.x.size());
            if (no < 3) return;
            Rotate_Print_Points(outer.x.data(), outer.y.data(), no, X, Y, rad);
            if (ni > 0) Rotate_Print_Points(inner.x.data(), inner.y.data(), ni, X, Y, rad);
            // One fill polygon with a slit from the outer to the inner wall.
            Outline fill = outer;
            fill.Add(outer.x[0], outer.y[0]);
            if (ni > 0) {
                fill.Add(inner.x[0], inner.y[0]);
                for (int i = ni - 1; i >= 0; --i)
                    fill.Add(inner.x[static_cast<std::size_t>(i)], inner.y[static_cast<std::size_t>(i)]);
            }
            Draw_Print_Polygon(static_cast<int>(fill.x.size()), fill.x.data(), fill.y.data(), r->fill_pen, pattern, -1,
                               -1);
            Draw_Print_Polygon(no, outer.x.data(), outer.y.data(), -1, -1, r->width, r->outline_pen);
            if (!(flags & 2) && ni >= 3)
                Draw_Print_Polygon(ni, inner.x.data(), inner.y.data(), -1, -1, r->width, r->outline_pen);
            return;
        }
        default: {
            Outline o;
            Build_Section_Outline(&p, X, Y, r->mirror_y, r->mirror_x, 0, &o.x, &o.y);
            if (o.x.size() < 3) return;
            Rotate_Print_Points(o.x.data(), o.y.data(), static_cast<int>(o.x.size()), X, Y, rad);
            Draw_Print_Polygon(static_cast<int>(o.x.size()), o.x.data(), o.y.data(), r->fill_pen, pattern, r->width,
                               r->outline_pen);
            return;
        }
    }
}

// Centroid axes (or a dot) and the shear centre of an unturned section. The centroid y_s, z_s
// is measured from the upper left corner of the bounding box; the reference point of each
// family gives that corner.
void Draw_Centroid_Marks(const SECTION_DRAWING& r, int axes_mode, double scale) {
    const STEEL_PROFILE& p = *r.profile;
    double cx = r.x, cy = r.y;
    switch (p.type) {
        case PROFILE_C: case PROFILE_U: cy -= p.h / 2; break;
        case PROFILE_I: case PROFILE_H: case PROFILE_DIL: case PROFILE_S: case PROFILE_W: case PROFILE_TRAPEZ:
            cx -= std::max(p.b_fo, p.b_fu) / 2; break;
        case PROFILE_Z: case PROFILE_RECHTECK: case PROFILE_T: case PROFILE_HALF_I: cx -= p.b_fo / 2; break;
        case PROFILE_RUNDSTAHL: case PROFILE_ROHR: cx -= p.h / 2; break;
        case PROFILE_HOHLKASTEN: cx -= std::max(2 * p.b_uu + p.b_fu, 2 * p.b_uo + p.b_fo) / 2; break;
        case PROFILE_L: cy -= r.mirror_y ? 0.0 : p.b_fo; break;
        default: break;
    }
    const double sx = cx + p.y_s, sy = cy + p.z_s;
    Select_Print_Pen(PEN_GREEN);
    if (axes_mode == 1)
        Draw_OLI_Axes_Cross(sx, sy, "z", "y", 0.5, 0.0);
    else if (axes_mode == 2)
        Draw_OLI_Axes_Cross(sx, sy, "", "", 1.0, 0.0);
    else if (axes_mode == 3) {
        Set_OLI_Fill_Pattern(64);
        Fill_OLI_Circle(sx, sy, 0.1 * scale);
    }
    if (axes_mode >= 1 && (std::fabs(p.y_M) > 0.01 || std::fabs(p.z_M) > 0.01)) {
        Set_OLI_Fill_Pattern(64);
        Fill_OLI_Circle(sx + p.y_M, sy + p.z_M, 0.08 * scale);
        Draw_OLI_Upright_Text_Format(sx + p.y_M + 0.1 * scale, sy + p.z_M, OLI_TEXT_MIDDLE, OLI_TEXT_LEFT, "M");
    }
}

}  // namespace


void Clear_Section_Drawing(SECTION_DRAWING* r) {
    if (r) *r = SECTION_DRAWING{};
}

double Draw_Print_Profile_Section(SECTION_DRAWING* r, FILE* oli, unsigned flags, int axes_mode,
                                  int with_dimensions) {
    if (!r) return 0.0;
    if (!r->profile) return r->scale;
    const STEEL_PROFILE& p = *r->profile;
    if (p.type < PROFILE_FLACHSTAHL || p.type >= PROFILE_TYPE_COUNT) return r->scale;
    const double h = p.h, tw = p.t_w;
    const double m1 = with_dimensions ? 1.0 : 0.4, m2 = with_dimensions ? 1.2 : 0.0;
    const double mt = p.type == PROFILE_FLACHSTAHL ? 0.4 : m1;
    const double md = (with_dimensions && p.type != PROFILE_FLACHSTAHL) ? 0.6 : 0.0;
    double rad = r->angle * 0.017453292519943295;

    SECTION_DRAWING q = *r;  // the reference point of an own block replaces the request's
    double scale = r->scale;
    const bool own = !(r->scale >= 1e-8);
    if (own) {
        if (!oli) return r->scale;
        double W = 0, H = h;
        switch (p.type) {
            case PROFILE_I: case PROFILE_H: case PROFILE_DIL: case PROFILE_S: case PROFILE_W: case PROFILE_TRAPEZ:
                W = std::max(p.b_fu, p.b_fo); break;
            case PROFILE_L: W = h, H = p.b_fo; break;
            case PROFILE_FLACHSTAHL: W = tw; break;
            case PROFILE_RUNDSTAHL: case PROFILE_ROHR: W = h; break;
            case PROFILE_HOHLKASTEN: W = std::max(2 * p.b_uu + p.b_fu, 2 * p.b_uo + p.b_fo); break;
            default: W = p.b_fo; break;  // channel, Z, rectangular hollow, T family
        }
        if (!(W >= 1) || !(H >= 1)) return r->scale;
        const double s = Choose_Drawing_Scale(W, H, 15.2 - m2, Get_Section_Drawing_Height() - 0.8 - md, 1);
        scale = 1 / s;
        Write_OLI_ShowGrafic_Head(oli, -m1 / s, H + 0.4 / s, W + m1 / s, -mt / s, s, s, rad, nullptr);
        Set_OLI_Colour_Output(1);
        Print_to_File(Get_OLI_Grafic_State()->block_file, " 8 %d\n", 6);
        Print_to_File(Get_OLI_Grafic_State()->block_file, " 7 %d\n", 9);
        Print_to_File(Get_OLI_Grafic_State()->block_file, " 4 %d\n", 1);
        Print_to_File(Get_OLI_Grafic_State()->block_file, " 38 %d %s %d\n", 0, " ", 0);
        Set_OLI_Dimension_Style(8);
        Select_Print_Pen(PEN_BLACK);
        switch (p.type) {
            case PROFILE_FLACHSTAHL: q.x = r->mirror_x ? tw : 0, q.y = 0; break;
            case PROFILE_L: q.x = 0, q.y = r->mirror_y ? 0 : p.b_fo; break;
            case PROFILE_C: case PROFILE_U: q.x = 0, q.y = h / 2; break;
            case PROFILE_Z: case PROFILE_RECHTECK: q.x = p.b_fo / 2, q.y = 0; break;
            case PROFILE_T: case PROFILE_HALF_I: q.x = p.b_fo / 2, q.y = r->mirror_y ? h : 0; break;
            case PROFILE_RUNDSTAHL: case PROFILE_ROHR: q.x = h / 2, q.y = 0; break;
            default: q.x = W / 2, q.y = 0; break;  // I family, trough, box
        }
        q.angle = 0.0;  // the block carries the rotation
        rad = 0.0;
    } else if (std::fabs(rad) > 0.001) {
        axes_mode = 0;  // marks only in an unturned drawing
    }

    Save_OLI_Grafic_State();
    Draw_Section_Body(q, flags, rad);
    if (axes_mode > 0) Draw_Centroid_Marks(q, axes_mode, scale);
    Restore_OLI_Grafic_State();
    if (own) {
        Print_to_File(Get_OLI_Grafic_State()->block_file, " -1\n");
        OLI_setYPositionCM(oli, 1, -0.5f);
    }
    return scale;
}
