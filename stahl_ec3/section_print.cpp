// Print drawing of a steel-profile cross-section (see the header).
#include "stahl_ec3/section_print.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "material/ctools.h"
#include "platform/vemogrft/vemogrft.h"
#include "printlist/olidimension.h"
#include "ubtools/ubko.h"
#include "printlist/uboliplot.h"

#include "stahl_ec3/detail_pens.h"
#include "stahl_ec3/detail_print.h"
#include "stahl_ec3/section_outline.h"
#include "stahl_ec3/steel_profile_values.h"
#include "stahl_ec3/weld_symbols.h"

namespace {

struct Outline {
    std::vector<double> x, y;
    void Add(double px, double py) { x.push_back(px), y.push_back(py); }
};

void Draw_Weld_Marks(const SECTION_DRAWING& r, const Outline& o, const Outline* inner, double rad);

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
            Draw_Weld_Marks(*r, outer, &inner, rad);
            return;
        }
        default: {
            Outline o;
            Build_Section_Outline(&p, X, Y, r->mirror_y, r->mirror_x, 0, &o.x, &o.y);
            if (o.x.size() < 3) return;
            Rotate_Print_Points(o.x.data(), o.y.data(), static_cast<int>(o.x.size()), X, Y, rad);
            Draw_Print_Polygon(static_cast<int>(o.x.size()), o.x.data(), o.y.data(), r->fill_pen, pattern, r->width,
                               r->outline_pen);
            Draw_Weld_Marks(*r, o, nullptr, rad);
            if (p.type == PROFILE_L && (flags & 1) && o.x.size() >= 13) {
                Select_Print_Pen(r->outline_pen);
                Draw_OLI_Centred_Text((o.x[0] + o.x[12]) / 2, (o.y[0] + o.y[1]) / 2, "2");
                Draw_OLI_Centred_Text((o.x[1] + o.x[2]) / 2, (o.y[1] + o.y[8]) / 2, "1");
            }
            return;
        }
    }
}

// Centroid S and shear centre M of an unturned section, from the family's reference point.
void Draw_Centroid_Marks(const SECTION_DRAWING& r, int axes_mode, double scale) {
    const STEEL_PROFILE& p = *r.profile;
    SECTION_PLACE place;
    Place_Section(&p, r.mirror_y, r.mirror_x, &place);
    const double xr = r.x + place.axes_x, yr = r.y + place.axes_y;
    const double my = r.mirror_y ? -1.0 : 1.0;
    const bool angle = p.type == PROFILE_L;
    const double Sx = xr + place.S_x;
    const double Sy = yr + place.S_y;
    const double d = 0.1 * scale;
    Select_Print_Pen(PEN_GREEN);
    if (axes_mode == 1) Draw_OLI_Axes_Cross(Sx, Sy, angle ? "y" : "z", angle ? "z" : "y", 0.5, std::numbers::pi / 2);
    else if (axes_mode == 2) Draw_OLI_Axes_Cross(Sx, Sy, "", "", 1.0, std::numbers::pi / 2);
    else if (axes_mode == 3) Fill_OLI_Circle(Sx, Sy, d);
    auto dot = [&](double x, double y, const char* text) {
        Set_OLI_Fill_Pattern(64);
        Select_Print_Pen(PEN_GREEN);
        Fill_OLI_Circle(x, y, d);
        Draw_OLI_Arc(x, y, d, 0, 360);
        Draw_OLI_Upright_Text_Format(x + 0.15 * scale, y, OLI_TEXT_MIDDLE, OLI_TEXT_LEFT, "%s", text);
    };
    dot(Sx, Sy, "S");
    if (std::fabs(p.y_M) > 0.1 || std::fabs(p.z_M) > 0.1) dot(Sx - p.y_M, Sy + my * p.z_M, "M");
}

// Weld marks of a welded section (the box always), on the turned outline points.
void Draw_Weld_Marks(const SECTION_DRAWING& r, const Outline& o, const Outline* inner, double rad) {
    const STEEL_PROFILE& p = *r.profile;
    if (p.rolled && p.type != PROFILE_HOHLKASTEN) return;
    double rho_t = 0, rho_b = 0, rho_2 = 0;
    Get_Profile_Fillet_Sizes(&p, &rho_t, &rho_b, &rho_2);
    const std::size_t n = o.x.size();
    auto tri = [&](std::size_t k, double leg, double d) {
        if (k < n)
            Draw_Print_Weld_Triangle(o.x[k], o.y[k], leg, rad + d, std::numbers::pi / 2, PEN_GREY, 1, r.outline_pen);
    };
    auto seam = [&](std::size_t a, std::size_t b) {
        if (a < n && b < n) Draw_Print_Line(o.x[a], o.y[a], o.x[b], o.y[b], r.outline_pen, r.width);
    };
    const bool thin_ok = p.a_o > 0.1 && p.t_w >= 0.001 && p.t_fo >= 0.001;
    auto corner = [&](const Outline& w, std::size_t k, int orientation, double lx, double ly) {
        if (k < w.x.size()) Draw_Print_Corner_Weld(orientation, PEN_GREY, r.outline_pen, w.x[k], w.y[k], lx, ly, rad);
    };
    switch (p.type) {
        case PROFILE_I:
        case PROFILE_H:
        case PROFILE_DIL:
        case PROFILE_S:
        case PROFILE_W:
            seam(8, 35), tri(8, rho_t, std::numbers::pi), tri(35, rho_t, 3 * std::numbers::pi / 2);
            seam(13, 30), tri(13, rho_b, std::numbers::pi / 2), tri(30, rho_b, 0.0);
            break;
        case PROFILE_T:
        case PROFILE_HALF_I:
            tri(8, rho_t, r.mirror_y ? std::numbers::pi / 2 : std::numbers::pi);
            tri(15, rho_t, r.mirror_y ? 0.0 : 3 * std::numbers::pi / 2);
            seam(4, 15);
            break;
        case PROFILE_C:
        case PROFILE_U:
            if (thin_ok) corner(o, 21, 0, p.t_w, p.t_fo), corner(o, 2, 3, p.t_w, p.t_fo);
            break;
        case PROFILE_Z:
            if (thin_ok) corner(o, 14, 0, p.t_w, p.t_fo), corner(o, 2, 2, p.t_w, p.t_fo);
            break;
        case PROFILE_L:
            if (thin_ok) corner(o, 10, r.mirror_y ? 3 : 0, p.t_fo, p.t_w);
            break;
        case PROFILE_RECHTECK:
            if (inner && p.t_w >= 0.001 && p.t_fo >= 0.001) {
                const int orient[4] = {2, 1, 0, 3};
                const std::size_t pts[4] = {2, 7, 12, 17};
                for (int i = 0; i < 4; ++i) corner(*inner, pts[i], orient[i], p.t_w, p.t_fo);
            }
            break;
        case PROFILE_HOHLKASTEN: {
            const double hw = p.h - p.t_fo - p.t_fu, dx = (p.b_fo - p.b_fu) / 2;
            const double a = hw > 0 ? std::atan(dx / hw) : 0.0;
            const double w = hw > 0 ? p.t_w * std::sqrt(dx * dx + hw * hw) / hw : p.t_w;
            if (n >= 12) {
                Draw_Print_Weld_Triangle(o.x[2], o.y[2], w, rad, a - std::numbers::pi / 2, PEN_GREY, 1, r.outline_pen);
                Draw_Print_Weld_Triangle(o.x[9], o.y[9], w, rad + std::numbers::pi, std::numbers::pi / 2 - a, PEN_GREY,
                                         1, r.outline_pen);
                Draw_Print_Weld_Triangle(o.x[3], o.y[3], w, rad, a + std::numbers::pi / 2, PEN_GREY, 1, r.outline_pen);
                Draw_Print_Weld_Triangle(o.x[8], o.y[8], w, rad + std::numbers::pi, -std::numbers::pi / 2 - a, PEN_GREY,
                                         1, r.outline_pen);
            }
            break;
        }
        default: break;
    }
}

void Dim(double x1, double y1, double x2, double y2, int placement = -2) {
    Select_Print_Pen(PEN_BLACK);
    Draw_OLI_Dimension(x1, y1, x2, y2, 0.1, placement);
}

// Dimension lines of an unturned section, per family; offsets are paper cm times the scale.
void Draw_Dimension_Lines(const SECTION_DRAWING& r, double scale, double m3, double md, int axes_mode) {
    const STEEL_PROFILE& p = *r.profile;
    const double X = r.x, Y = r.y, h = p.h, b = p.b_fo, t_w = p.t_w, t_fo = p.t_fo, t_fu = p.t_fu, b_fu = p.b_fu;
    const double v = 0.8 * m3 * scale, u = 0.8 * md * scale, u2 = 0.4 * md * scale;
    switch (p.type) {
        case PROFILE_FLACHSTAHL:
            Dim(X - v, Y, X - v, Y + h);
            Dim(X + t_w, Y + h - 0.4 * scale, X, Y + h - 0.4 * scale);
            break;
        case PROFILE_RUNDSTAHL: Dim(X - h / 2 - m3 * scale, Y, X - h / 2 - m3 * scale, Y + h); break;
        case PROFILE_ROHR:
            Dim(X + h / 2 + m3 * scale, Y, X + h / 2 + m3 * scale, Y + h);
            Dim(X - h / 2 - m3 * scale, Y + t_w, X - h / 2 - m3 * scale, Y + h - t_w);
            break;
        case PROFILE_L:
            if (!r.mirror_y) {
                Dim(X - v, Y - b, X - v, Y);
                Dim(X + h, Y - b + u, X, Y - b + u);
            } else {
                Dim(X + h + v, Y, X + h + v, Y + b);
                Dim(X + h, Y + b + u, X, Y + b + u);
            }
            break;
        case PROFILE_I:
        case PROFILE_H:
        case PROFILE_DIL:
        case PROFILE_S:
        case PROFILE_W: {
            const double x = X - std::max(b_fu, b) / 2 - v;
            Dim(x, Y, x, Y + h);
            Dim(X + b / 2, Y - u2, X - b / 2, Y - u2);
            if (std::fabs(b_fu - b) > 0.1) Dim(X + b_fu / 2, Y - u2 + h - t_fu, X - b_fu / 2, Y - u2 + h - t_fu);
            break;
        }
        case PROFILE_C:
        case PROFILE_U: {
            double x = X - v;
            if (axes_mode > 0 && std::fabs(p.y_M) > 0.1) x -= p.y_M + p.y_s;
            Dim(x, Y - h / 2, x, Y + h / 2);
            Dim(X + b, Y - h / 2 + t_fo + u, X, Y - h / 2 + t_fo + u);
            break;
        }
        case PROFILE_RECHTECK:
            Dim(X + b / 2 + m3 * scale, Y, X + b / 2 + m3 * scale, Y + h);
            Dim(X - b / 2 - m3 * scale, Y + t_fo, X - b / 2 - m3 * scale, Y + h - t_fo);
            Dim(X + b / 2, Y + h / 2 + md * scale / 2, X - b / 2, Y + h / 2 + md * scale / 2);
            Dim(X + b / 2 - t_w, Y + h / 2 - md * scale / 2, X - b / 2 + t_w, Y + h / 2 - md * scale / 2);
            break;
        case PROFILE_T:
        case PROFILE_HALF_I: {
            const double y0 = r.mirror_y ? Y - h : Y;
            Dim(X - b / 2 - v, y0, X - b / 2 - v, y0 + h);
            Dim(X + b / 2, y0 - u, X - b / 2, y0 - u);
            break;
        }
        case PROFILE_Z:
            Dim(X - b / 2 - v, Y, X - b / 2 - v, Y + h);
            Dim(X + b / 2, Y + t_fo + u, X - b / 2, Y + t_fo + u);
            break;
        case PROFILE_HOHLKASTEN: {
            const double W = std::max(2 * p.b_uu + b_fu, 2 * p.b_uo + b);
            Dim(X - W / 2 - v, Y, X - W / 2 - v, Y + h);
            auto chain = [&](double bf, double bu, double y) {
                Dim(X + bf / 2 + bu, y, X + bf / 2, y);
                Dim(X + bf / 2, y, X - bf / 2, y);
                Dim(X - bf / 2, y, X - bf / 2 - bu, y, 2);
            };
            chain(b, p.b_uo, Y - u2);
            if (std::fabs(b_fu - b) > 0.1 || std::fabs(p.b_uu - p.b_uo) > 0.1) chain(b_fu, p.b_uu, Y - u2 + h - t_fu);
            break;
        }
        case PROFILE_TRAPEZ: {
            const double x = X - std::max(b_fu, b) / 2 - v;
            Dim(x, Y, x, Y + h);
            Dim(X + b / 2, Y - u, X - b / 2, Y - u);
            Dim(X + b_fu / 2, Y + h - u, X - b_fu / 2, Y + h - u);
            break;
        }
        default: break;
    }
}

// Supplementary web plates of I and T sections on one or both faces of the web, with their welds.
void Draw_Web_Plates(const SECTION_DRAWING& r, double rad) {
    const STEEL_PROFILE& p = *r.profile;
    const bool i_family = Is_Profile_Type_of_Group(PROFILE_GROUP_I, p.type) != 0;
    const bool t_family = Is_Profile_Type_of_Group(PROFILE_GROUP_T, p.type) != 0;
    if (!(i_family || t_family) || !r.web_plate || r.web_plate_sides < 1) return;
    double rho_t = 0, rho_b = 0, rho_2 = 0;
    Get_Profile_Fillet_Sizes(&p, &rho_t, &rho_b, &rho_2);
    const double X = r.x, Y = r.y, t_w = p.t_w, xw = X - t_w / 2;
    const double tp = r.web_plate->t >= 0.1 ? r.web_plate->t : t_w;
    const double t_fu = t_family ? 0.0 : p.t_fu;
    const double Hr = p.h - p.t_fo - t_fu - rho_t - rho_b;
    const double Hp = r.web_plate->b >= 0.1 ? r.web_plate->b : Hr;
    const double y1 = Y + p.t_fo + rho_t + (Hr - Hp) / 2;
    for (int side = 0; side < std::min(r.web_plate_sides, 2); ++side) {
        auto mx = [&](double x) { return side == 0 ? x : 2 * X - x; };  // the right plate mirrored
        double px[4] = {mx(xw), mx(xw), mx(xw - tp), mx(xw - tp)}, py[4] = {y1, y1 + Hp, y1 + Hp, y1};
        Rotate_Print_Points(px, py, 4, X, Y, rad);
        if (r.fill_pen >= 0) Draw_Print_Polygon(4, px, py, PEN_LIGHT_GREY, FILL_PATTERN_34, -1, -1);
        Draw_Print_Polygon(4, px, py, -1, -1, 1, PEN_GREY);
        Draw_Print_Line(px[0], py[0], px[1], py[1], PEN_BLACK, 1);
        auto tri = [&](double x, double y, double leg, double d) {
            Rotate_Print_Point(&x, &y, X, Y, rad);
            Draw_Print_Weld_Triangle(x, y, leg, rad + d, std::numbers::pi / 2, PEN_GREY, 1, r.outline_pen);
        };
        const double cx = mx(xw - tp);
        if (r.web_plate_weld != 2) {
            const double leg = r.web_plate_weld_a >= 0.1 ? std::sqrt(2.0) * r.web_plate_weld_a : tp / std::sqrt(2.0);
            tri(cx, y1, leg, side == 0 ? std::numbers::pi / 2 : 0.0);
            tri(cx, y1 + Hp, leg, side == 0 ? std::numbers::pi : 3 * std::numbers::pi / 2);
        } else {
            const double xc = mx(xw);
            tri(xc, y1, tp, side == 0 ? std::numbers::pi : 0.0);
            tri(xc, y1, t_w, side == 0 ? 3 * std::numbers::pi / 2 : 3 * std::numbers::pi / 2);
            tri(xc, y1 + Hp, tp, side == 0 ? std::numbers::pi / 2 : std::numbers::pi / 2);
            tri(xc, y1 + Hp, t_w, side == 0 ? 0.0 : std::numbers::pi);
        }
    }
}

// A pair of stiffeners, one each side of the web of an I or T section.
void Draw_Stiffeners(const SECTION_DRAWING& r, double rad) {
    if (!r.stiffeners) return;
    const STEEL_PROFILE& p = *r.profile;
    double rho_t = 0, rho_b = 0, rho_2 = 0;
    Get_Profile_Fillet_Sizes(&p, &rho_t, &rho_b, &rho_2);
    Outline o;
    if (!Build_Stiffener_Outline(&p, r.x, r.y, r.stiffener, r.stiffener_snipe, r.stiffener_from_top, rho_t, rho_b, &o.x,
                                 &o.y))
        return;
    const double X = r.x, Y = r.y;
    for (int side = 0; side < 2; ++side) {
        Outline q = o;
        if (side == 1)
            for (double& x : q.x) x = 2 * X - x;
        Rotate_Print_Points(q.x.data(), q.y.data(), 12, X, Y, rad);
        if (r.fill_pen >= 0) Draw_Print_Polygon(12, q.x.data(), q.y.data(), PEN_PALE_GREY, FILL_PATTERN_34, -1, -1);
        Draw_Print_Polygon(12, q.x.data(), q.y.data(), -1, -1, 1, PEN_GREY);
        Draw_Print_Line(q.x[3], q.y[3], q.x[4], q.y[4], PEN_BLACK, r.width);
        Draw_Print_Line(q.x[1], q.y[1], q.x[2], q.y[2], PEN_BLACK, r.width);
    }
}

}  // namespace

void Clear_Section_Drawing(SECTION_DRAWING* r) {
    if (r) *r = SECTION_DRAWING{};
}

double Draw_Print_Profile_Section(SECTION_DRAWING* r, FILE* oli, unsigned flags, int axes_mode, int with_dimensions) {
    if (!r) return 0.0;
    if (!r->profile) return r->scale;
    const STEEL_PROFILE& p = *r->profile;
    if (p.type < PROFILE_FLACHSTAHL || p.type >= PROFILE_TYPE_COUNT) return r->scale;
    const double m1 = with_dimensions ? 1.0 : 0.4, m2 = with_dimensions ? 1.2 : 0.0;
    const double mt = p.type == PROFILE_FLACHSTAHL ? 0.4 : m1;
    const double md = (with_dimensions && p.type != PROFILE_FLACHSTAHL) ? 0.6 : 0.0;
    double rad = r->angle * (std::numbers::pi / 180.0);

    SECTION_DRAWING q = *r;  // the reference point of an own block replaces the request's
    double scale = r->scale;
    const bool own = !(r->scale >= 1e-8);
    if (own) {
        if (!oli) return r->scale;
        SECTION_PLACE place;
        Place_Section(&p, r->mirror_y, r->mirror_x, &place);
        const double W = place.width, H = place.height;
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
        q.x = place.ref_x, q.y = place.ref_y;
        q.angle = 0.0;  // the block carries the rotation
        rad = 0.0;
    } else if (std::fabs(rad) > 0.001) {
        axes_mode = 0;  // marks and dimension lines only in an unturned drawing
        with_dimensions = 0;
    }

    Save_OLI_Grafic_State();
    Draw_Section_Body(q, flags, rad);
    Draw_Stiffeners(q, rad);
    Draw_Web_Plates(q, rad);
    if (with_dimensions) Draw_Dimension_Lines(q, scale, with_dimensions ? 0.6 : 0.0, md, axes_mode);
    if (axes_mode > 0) Draw_Centroid_Marks(q, axes_mode, scale);
    Restore_OLI_Grafic_State();
    if (own) {
        Print_to_File(Get_OLI_Grafic_State()->block_file, " -1\n");
        OLI_setYPositionCM(oli, 1, -0.5f);
    }
    return scale;
}
