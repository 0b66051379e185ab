// Screen sketch of a steel-profile cross-section (see the header).
#include "stahl_ec3/pages/section_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/polygon.h"
#include "platform/vemowin/graphics.h"
#include "stahl_ec3/bolt_group_forces.h"
#include "stahl_ec3/pages/screen_colors.h"
#include "stahl_ec3/pages/detail_screen.h"
#include "stahl_ec3/pages/detail_screen_glyphs.h"
#include "stahl_ec3/section_drawing.h"
#include "stahl_ec3/section_outline.h"
#include "stahl_ec3/steel_profile_values.h"

namespace {

// The centroid and the scale of the last sketch.
int last_sx = 0, last_sy = 0;
double last_scale = 0.0;

int Px(double mm, double scale) { return Round_to_Int(mm * scale); }

bool I_Family(int type) { return Is_Profile_Type_of_Group(PROFILE_GROUP_I, type) != 0; }
void Edges(int n, const int x[], const int y[], int width) {
    for (int i = 1; i <= n; ++i) pxTkLn(x[i - 1], y[i - 1], x[i % n], y[i % n], width);
}

// The outline of width w: shifted outwards by w/2 and drawn w wide, the exact outline again
// 1 px wide in black (w >= 3); else the edges in w.
void Outline(int n, const int x[], const int y[], int width, int colour) {
    if (colour < 0 || n < 2) return;
    pxFgc(colour);
    if (width < 3) {
        Edges(n, x, y, width);
        return;
    }
    std::vector<double> fx(x, x + n), fy(y, y + n);
    Offset_Polygon(n, fx.data(), fy.data(), width / 2);
    std::vector<int> ix(static_cast<std::size_t>(n)), iy(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        ix[static_cast<std::size_t>(i)] = Round_to_Int(fx[static_cast<std::size_t>(i)]);
        iy[static_cast<std::size_t>(i)] = Round_to_Int(fy[static_cast<std::size_t>(i)]);
    }
    Edges(n, ix.data(), iy.data(), width);
    pxFgc(Screen_Colors.black);
    Edges(n, x, y, 1);
}

// The items' points in whole pixels, turned by phi about (cx, cy).
void To_Screen(const SECTION_ITEM& it, int cx, int cy, double phi, std::vector<int>* x, std::vector<int>* y) {
    x->resize(it.x.size()), y->resize(it.y.size());
    for (std::size_t i = 0; i < it.x.size(); ++i) (*x)[i] = Round_to_Int(it.x[i]), (*y)[i] = Round_to_Int(it.y[i]);
    Rotate_Screen_Points(cx, cy, x->data(), y->data(), static_cast<int>(x->size()), phi);
}

// Paints the items of the section, turned by phi about (cx, cy); circles stand unturned.
void Paint_Section_Items(const SCREEN_SECTION_DRAWING& r, const std::vector<SECTION_ITEM>& items, int cx, int cy,
                         double phi, int background, unsigned flags) {
    const int grey = Screen_Colors.grey_130, out = r.outline_colour;
    std::vector<int> x, y, ix, iy;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const SECTION_ITEM& it = items[k];
        switch (it.role) {
            case SECTION_ITEM_CIRCLE: {
                const int R = Round_to_Int(it.size), ccx = Round_to_Int(it.x[0]), ccy = Round_to_Int(it.y[0]);
                const bool tube = r.profile->type == PROFILE_ROHR;
                const SECTION_ITEM* hole =
                    k + 1 < items.size() && items[k + 1].role == SECTION_ITEM_HOLE ? &items[k + 1] : nullptr;
                const int ri = hole ? Round_to_Int(hole->size) : 0;
                if (!hole) {
                    Draw_Screen_Regular_Polygon(ccx, ccy, r.width >= 3 && tube ? R + r.width / 2 : R, 32, r.fill_colour,
                                                r.width, r.outline_colour);
                } else if (r.width < 3) {
                    Draw_Screen_Polygon_Ring(ccx, ccy, R, ri, 32, r.fill_colour, r.width, r.outline_colour);
                } else {
                    Draw_Screen_Regular_Polygon(ccx, ccy, R + r.width / 2, 32, r.fill_colour, r.width,
                                                r.outline_colour);
                    Draw_Screen_Regular_Polygon(ccx, ccy, R, 32, -1, 1, Screen_Colors.black);
                    Draw_Screen_Polygon_Ring(ccx, ccy, R, ri, 32, -1, 1, Screen_Colors.black);
                }
                break;
            }
            case SECTION_ITEM_OUTLINE: {
                To_Screen(it, cx, cy, phi, &x, &y);
                const int n = static_cast<int>(x.size());
                const bool has_inner = k + 1 < items.size() && items[k + 1].role == SECTION_ITEM_INNER_OUTLINE;
                if (has_inner) To_Screen(items[k + 1], cx, cy, phi, &ix, &iy);
                else ix.clear(), iy.clear();
                const int ni = static_cast<int>(ix.size());
                if (r.fill_colour >= 0) {
                    pxFgc(r.fill_colour);
                    if (r.profile->type == PROFILE_RECHTECK && ni > 0) {
                        // One polygon with a slit from the outer to the inner wall.
                        SECTION_ITEM slit;
                        Slit_Polygon(it.x, it.y, items[k + 1].x, items[k + 1].y, &slit.x, &slit.y);
                        std::vector<int> fx, fy;
                        To_Screen(slit, cx, cy, phi, &fx, &fy);
                        pxFill(static_cast<int>(fx.size()), fx.data(), fy.data());
                    } else {
                        pxFill(n, x.data(), y.data());
                        if (r.profile->type == PROFILE_HOHLKASTEN && ni >= 3) {
                            pxFgc(background);
                            pxFill(ni, ix.data(), iy.data());
                        }
                    }
                }
                Outline(n, x.data(), y.data(), r.width, r.outline_colour);
                break;
            }
            case SECTION_ITEM_INNER_OUTLINE:
                To_Screen(it, cx, cy, phi, &ix, &iy);
                if (ix.size() >= 3 && !(flags & 2) && out >= 0) {
                    pxFgc(Screen_Colors.black);
                    Edges(static_cast<int>(ix.size()), ix.data(), iy.data(), r.width < 3 ? r.width : 1);
                }
                break;
            case SECTION_ITEM_LABEL: {
                To_Screen(it, cx, cy, phi, &x, &y);
                if (k == 0 || items[k - 1].role != SECTION_ITEM_LABEL) pxFgc(out >= 0 ? out : Screen_Colors.black);
                const int mx = (x[0] + x[1]) / 2, my = (y[2] + y[3]) / 2;
                pxCrcl(mx, my, 6);
                pxBTxt(mx - 6, my - 6, mx + 6, my + 6, it.text, 1, 0xC0);
                break;
            }
            case SECTION_ITEM_WELD_SEAM:
                To_Screen(it, cx, cy, phi, &x, &y);
                if (out >= 0) {
                    pxFgc(out);
                    pxTkLn(x[0], y[0], x[1], y[1], 1);
                }
                break;
            case SECTION_ITEM_WELD_TRIANGLE: {
                To_Screen(it, cx, cy, phi, &x, &y);
                const int l = Round_to_Int(it.size);
                if (l > 0) Draw_Screen_Weld_Triangle(x[0], y[0], l, phi + it.direction, it.opening, grey, 1, out);
                break;
            }
            case SECTION_ITEM_CORNER_WELD:
                To_Screen(it, cx, cy, phi, &x, &y);
                Draw_Screen_Right_Triangle(x[0], y[0], Round_to_Int(it.size), Round_to_Int(it.size_y),
                                           phi + it.direction, it.shape, grey, out);
                break;
            case SECTION_ITEM_STIFFENER:
            case SECTION_ITEM_WEB_PLATE:
                To_Screen(it, cx, cy, phi, &x, &y);
                Draw_Screen_Polygon(static_cast<int>(x.size()), x.data(), y.data(), Screen_Colors.grey_233, 1,
                                    Screen_Colors.grey_130);
                break;
            case SECTION_ITEM_WEB_PLATE_WELD:
                To_Screen(it, cx, cy, phi, &x, &y);
                Draw_Screen_Weld_Triangle(x[0], y[0], Round_to_Int(it.size), phi + it.direction, it.opening,
                                          Screen_Colors.grey_130, 1, Screen_Colors.black);
                break;
            default: break;
        }
    }
}

}  // namespace

void Clear_Screen_Section_Drawing(SCREEN_SECTION_DRAWING* request) {
    if (!request) return;
    *request = SCREEN_SECTION_DRAWING{};
    request->fill_colour = -1;
    request->outline_colour = -1;
    request->background_colour = -1;
}

void Get_Screen_Section_Centroid(int* x, int* y, double* scale) {
    if (x) *x = last_sx;
    if (y) *y = last_sy;
    if (scale) *scale = last_scale;
}

void Draw_Screen_Profile_Section(SCREEN_SECTION_DRAWING* request, unsigned flags) {
    if (!request || !request->profile) return;
    SCREEN_SECTION_DRAWING& r = *request;
    STEEL_PROFILE& p = *r.profile;
    if (Calc_Steel_Profile_Values(&p, nullptr, 0, "") != 0) return;
    if (p.type < PROFILE_FLACHSTAHL || p.type >= PROFILE_TYPE_COUNT) return;
    int colour_before = 0;
    pxQFgc(&colour_before);
    const int background = r.background_colour < 0 ? Screen_Colors.environment : r.background_colour;

    double scale = r.scale;
    int X = r.left, Y = r.top;
    SECTION_PLACE place;
    Place_Section(&p, r.mirror_y, r.mirror_x, &place);
    const double W = place.width, H = place.height;
    if (!(scale >= 0.001)) {
        if (!(W >= 1) || !(H >= 1)) return;
        const double sx = (r.right - 10 - (r.left + 10)) / W, sy = (r.bottom - 10 - (r.top + 10)) / H;
        scale = std::min(sx, sy);
        if (!(scale > 0)) return;
        if (sx < sy) r.bottom = Round_to_Int(scale * H) + 20 + r.top;
        else r.right = Round_to_Int(W * scale) + 20 + r.left;
        pxFgc(GetKTWColor(-21));
        pxRect(r.left, r.top, r.right, r.bottom);
        X = r.left + 10 + Px(place.ref_x, scale);
        Y = r.top + 10 + Px(place.ref_y, scale);
    }
    last_scale = scale;
    const double phi = r.angle * (std::numbers::pi / 180.0);
    const STEEL_PROFILE q = Whole_Unit_Profile(p, scale);
    const bool channel = p.type == PROFILE_C || p.type == PROFILE_U;
    const int mirror_x = channel ? 0 : r.mirror_x;

    // The centroid S from the family's reference point (the angle in its swapped form), in the
    // whole pixels of the rounded profile.
    SECTION_PLACE pixel_place;
    Place_Section(&q, r.mirror_y, mirror_x, &pixel_place);
    const int xr = X + Round_to_Int(pixel_place.axes_x), yr = Y + Round_to_Int(pixel_place.axes_y);
    int Sx = xr + Round_to_Int(pixel_place.S_x);
    int Sy = yr + Round_to_Int(pixel_place.S_y);
    // The I family, Z, rectangular hollow and box turn about S; the others about the reference
    // point, S with them.
    const bool about_s =
        I_Family(p.type) || p.type == PROFILE_Z || p.type == PROFILE_RECHTECK || p.type == PROFILE_HOHLKASTEN;
    const int cx = about_s ? Sx : X, cy = about_s ? Sy : Y;
    if (!about_s) Rotate_Screen_Point(cx, cy, &Sx, &Sy, phi);

    SECTION_ITEMS_REQUEST what;
    what.profile = &p, what.x = X, what.y = Y, what.mirror_y = r.mirror_y, what.mirror_x = mirror_x;
    what.flags = flags;
    what.web_plate_sides = r.web_plate_sides, what.web_plate = r.web_plate, what.web_plate_weld_a = r.web_plate_weld_a;
    what.stiffeners = r.stiffeners, what.stiffener = r.stiffener, what.stiffener_snipe = r.stiffener_snipe;
    what.stiffener_from_top = r.stiffener_from_top;
    SECTION_MEDIUM screen;  // whole pixels, the screen's rules
    screen.units_per_mm = scale;
    screen.rounding = SECTION_ROUND_WHOLE_UNITS;
    screen.web_plate_rule = SECTION_WEB_PLATE_WEB_DEPTH;
    screen.corner_shape = SECTION_CORNER_RIGHT_TRIANGLE;
    screen.order = SECTION_ORDER_LABELS_FIRST;
    screen.label_rule = SECTION_LABEL_FROM_MIDPOINTS;
    screen.stiffener_roots = SECTION_STIFFENER_WELD_LEGS;
    screen.centre_marks = r.axes ? 1 : 0;
    screen.axes_cross = r.axes ? 1 : 0;
    const std::vector<SECTION_ITEM> items = Build_Section_Items(what, screen);
    if (items.empty() || (items[0].role != SECTION_ITEM_OUTLINE && items[0].role != SECTION_ITEM_CIRCLE)) {
        pxFgc(colour_before);
        return;
    }
    Paint_Section_Items(r, items, cx, cy, phi, background, flags);

    if (r.axes) {
        const int L = Px(0.2 * std::max(p.b_fo, p.h), scale);
        pxFgc(Screen_Colors.green);
        // The items' axes (directions from +x towards +y); an arrow's angle runs from -x.
        for (const SECTION_ITEM& it : items) {
            if (it.role != SECTION_ITEM_AXES) continue;
            Draw_Screen_Arrow(Sx, Sy, L, it.text_2, std::numbers::pi - (it.direction + it.opening) + phi);
            Draw_Screen_Arrow(Sx, Sy, L, it.text, std::numbers::pi - it.direction + phi);
        }
        pxFgc(Screen_Colors.green);
        pxText(Sx + 4, Sy, "S", 1);
        const SECTION_ITEM& last = items.back();
        if (last.role == SECTION_ITEM_SHEAR_CENTRE) {
            const double dx = last.x[1] - last.x[0], dz = last.y[1] - last.y[0];
            double ca = 1, sa = 0;
            Get_Screen_Rotation(phi, &ca, &sa);
            const int Mx = Sx + static_cast<int>(ca * dx + sa * dz), My = Sy + static_cast<int>(-sa * dx + ca * dz);
            static const unsigned char dot[5] = {0x70, 0xF8, 0xF8, 0xF8, 0x70};
            pxText(Mx + 4, My, "M", 1);
            pxMask(Mx - 2, My - 2, Mx + 2, My + 2, dot, 1);
        }
    }
    last_sx = Sx;
    last_sy = Sy;
    pxFgc(colour_before);
}
