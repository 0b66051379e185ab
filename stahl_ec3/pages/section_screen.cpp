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
#include "stahl_ec3/section_outline.h"
#include "stahl_ec3/steel_profile_values.h"

namespace {

constexpr int kMaxPoints = 44;

// The outline and the second contour of the last sketch.
int outline_x[kMaxPoints], outline_y[kMaxPoints], outline_n = 0;
int inner_x[kMaxPoints], inner_y[kMaxPoints], inner_n = 0;
int last_sx = 0, last_sy = 0;
double last_scale = 0.0;

int Px(double mm, double scale) { return Round_to_Int(mm * scale); }

bool I_Family(int type) { return Is_Profile_Type_of_Group(PROFILE_GROUP_I, type) != 0; }
bool T_Family(int type) { return Is_Profile_Type_of_Group(PROFILE_GROUP_T, type) != 0; }

// The profile with its lengths in whole pixels, so that the outline built from it adds rounded
// lengths to the integer reference point.
STEEL_PROFILE Pixel_Profile(const STEEL_PROFILE& p, double scale) {
    STEEL_PROFILE q = p;
    for (double* v : {&q.h, &q.t_w, &q.b_fo, &q.t_fo, &q.b_fu, &q.t_fu, &q.b_uo, &q.b_uu, &q.r, &q.r_2, &q.a_o, &q.a_u,
                      &q.y_s, &q.z_s, &q.d_w})
        *v = Px(*v, scale);
    return q;
}

int To_Buffer(const std::vector<double>& x, const std::vector<double>& y, int bx[], int by[]) {
    const int n = std::min<int>(static_cast<int>(x.size()), kMaxPoints);
    for (int i = 0; i < n; ++i) {
        bx[i] = Round_to_Int(x[static_cast<std::size_t>(i)]);
        by[i] = Round_to_Int(y[static_cast<std::size_t>(i)]);
    }
    return n;
}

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

void Weld_Marks(const SCREEN_SECTION_DRAWING& r, const STEEL_PROFILE& p, const STEEL_PROFILE& q, double phi) {
    if (p.rolled && p.type != PROFILE_HOHLKASTEN) return;
    const int grey = Screen_Colors.grey_130, out = r.outline_colour;
    double rho_t = 0, rho_b = 0, rho_2 = 0;
    Get_Profile_Fillet_Sizes(&q, &rho_t, &rho_b, &rho_2);
    const int n = outline_n;
    auto tri = [&](int k, double leg, double d) {
        const int l = Round_to_Int(leg);
        if (k < n && l > 0)
            Draw_Screen_Weld_Triangle(outline_x[k], outline_y[k], l, phi + d, std::numbers::pi / 2, grey, 1, out);
    };
    auto seam = [&](int a, int b) {
        if (a < n && b < n && out >= 0) {
            pxFgc(out);
            pxTkLn(outline_x[a], outline_y[a], outline_x[b], outline_y[b], 1);
        }
    };
    const int leg_f = std::max(1, Round_to_Int(q.t_fo)), leg_w = std::max(1, Round_to_Int(q.t_w));
    auto right = [&](const int* bx, const int* by, int count, int k, int lx, int ly, double d, int corner) {
        if (k < count) Draw_Screen_Right_Triangle(bx[k], by[k], lx, ly, phi + d, corner, grey, out);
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
            break;
        case PROFILE_C:
        case PROFILE_U:
            right(outline_x, outline_y, n, 21, leg_f, leg_w, 0.0, 1);
            right(outline_x, outline_y, n, 2, leg_f, leg_w, 3 * std::numbers::pi / 2, 0);
            break;
        case PROFILE_Z:
            right(outline_x, outline_y, n, 14, leg_f, leg_w, 0.0, 1);
            right(outline_x, outline_y, n, 2, leg_f, leg_w, std::numbers::pi, 0);
            break;
        case PROFILE_L:
            right(outline_x, outline_y, n, 10, leg_f, leg_w, r.mirror_y ? 3 * std::numbers::pi / 2 : 0.0, 0);
            break;
        case PROFILE_RECHTECK: {
            const int pts[4] = {2, 7, 12, 17};
            const double dir[4] = {std::numbers::pi, std::numbers::pi / 2, 0.0, 3 * std::numbers::pi / 2};
            for (int i = 0; i < 4; ++i) right(inner_x, inner_y, inner_n, pts[i], leg_f, leg_w, dir[i], i % 2);
            break;
        }
        case PROFILE_HOHLKASTEN: {
            const double hw = q.h - q.t_fo - q.t_fu, dx = (q.b_fo - q.b_fu) / 2;
            const double a = hw > 0 ? std::atan(dx / hw) : 0.0;
            const int w = Round_to_Int(hw > 0 ? q.t_w * std::sqrt(dx * dx + hw * hw) / hw : q.t_w);
            if (n >= 12 && w > 0) {
                Draw_Screen_Weld_Triangle(outline_x[2], outline_y[2], w, phi, a - std::numbers::pi / 2, grey, 1, out);
                Draw_Screen_Weld_Triangle(outline_x[9], outline_y[9], w, phi + std::numbers::pi,
                                          std::numbers::pi / 2 - a, grey, 1, out);
                Draw_Screen_Weld_Triangle(outline_x[3], outline_y[3], w, phi, a + std::numbers::pi / 2, grey, 1, out);
                Draw_Screen_Weld_Triangle(outline_x[8], outline_y[8], w, phi + std::numbers::pi,
                                          -std::numbers::pi / 2 - a, grey, 1, out);
            }
            break;
        }
        default: break;
    }
}

void Web_Plates(const SCREEN_SECTION_DRAWING& r, const STEEL_PROFILE& p, double scale, int X, int Y, int cx, int cy,
                double phi) {
    if (!(I_Family(p.type) || T_Family(p.type)) || !r.web_plate || r.web_plate_sides < 1) return;
    const int tw = Px(p.t_w, scale), tfo = Px(p.t_fo, scale), tfu = T_Family(p.type) ? 0 : Px(p.t_fu, scale);
    const double t_mm = r.web_plate->t >= 0.1 ? r.web_plate->t : p.t_w;
    const int tp = Px(t_mm, scale);
    const int Hp = Px(r.web_plate->b >= 0.1 ? r.web_plate->b : p.d_w, scale);
    const int h = Px(p.h, scale);
    const int y1 = Y + tfo + Round_to_Int((h - tfo - tfu) / 2.0) - Round_to_Int(Hp / 2.0);
    const int xw = X - Round_to_Int(tw / 2.0);
    const bool through = r.web_plate_weld_a > t_mm - 0.001;
    const int leg = through ? tp : Round_to_Int(std::sqrt(2.0) * r.web_plate_weld_a * scale);
    for (int side = 0; side < std::min(r.web_plate_sides, 2); ++side) {
        auto mx = [&](int x) { return side == 0 ? x : 2 * X - x; };
        int px[4] = {mx(xw), mx(xw), mx(xw - tp), mx(xw - tp)}, py[4] = {y1, y1 + Hp, y1 + Hp, y1};
        Rotate_Screen_Quad(cx, cy, px, py, phi);
        Draw_Screen_Polygon(4, px, py, Screen_Colors.grey_233, 1, Screen_Colors.grey_130);
        if (leg <= 0) continue;
        // Fillet welds at the plate's two web-side corners, or, welded through, at its outer ones.
        const int wx = through ? mx(xw - tp) : mx(xw);
        int ux = wx, uy = y1, lx = wx, ly = y1 + Hp;
        Rotate_Screen_Point(cx, cy, &ux, &uy, phi);
        Rotate_Screen_Point(cx, cy, &lx, &ly, phi);
        const double up = through ? (side == 0 ? 0.0 : std::numbers::pi / 2) : (side == 0 ? std::numbers::pi / 2 : 0.0);
        const double low = through ? (side == 0 ? -std::numbers::pi / 2 : std::numbers::pi)
                                   : (side == 0 ? std::numbers::pi : 3 * std::numbers::pi / 2);
        Draw_Screen_Weld_Triangle(ux, uy, leg, phi + up, std::numbers::pi / 2, Screen_Colors.grey_130, 1,
                                  Screen_Colors.black);
        Draw_Screen_Weld_Triangle(lx, ly, leg, phi + low, std::numbers::pi / 2, Screen_Colors.grey_130, 1,
                                  Screen_Colors.black);
    }
}

// The stiffener pair of an I or T section in pixels; a welded section takes sqrt(2) a_o and
// sqrt(2) a_u as its root sizes, even with a through-welded flange.
void Stiffeners(const SCREEN_SECTION_DRAWING& r, const STEEL_PROFILE& p, const STEEL_PROFILE& q, double scale, int X,
                int Y, int cx, int cy, double phi) {
    if (!r.stiffeners || !r.stiffener) return;
    double rho_t = 0, rho_b = 0, rho_2 = 0;
    if (p.rolled) {
        Get_Profile_Fillet_Sizes(&q, &rho_t, &rho_b, &rho_2);
    } else {
        rho_t = std::sqrt(2.0) * q.a_o;
        rho_b = std::sqrt(2.0) * q.a_u;
    }
    PLATE_RECORD plate = *r.stiffener;
    plate.b = plate.b >= 0.1 ? Px(plate.b, scale) : 0.0;
    plate.l = plate.l >= 0.1 ? Px(plate.l, scale) : 0.0;
    plate.t = plate.t >= 0.1 ? std::max(1, Px(plate.t, scale)) : 0.0;
    const double snipe = r.stiffener_snipe > 0.001 ? Px(r.stiffener_snipe, scale) : 0.0;
    std::vector<double> ox, oy;
    if (!Build_Stiffener_Outline(&q, X, Y, &plate, snipe, r.stiffener_from_top, rho_t, rho_b, &ox, &oy)) return;
    for (int side = 0; side < 2; ++side) {
        int sx[kMaxPoints], sy[kMaxPoints];
        const int n = To_Buffer(ox, oy, sx, sy);
        if (side == 1)
            for (int i = 0; i < n; ++i) sx[i] = 2 * X - sx[i];
        Rotate_Screen_Points(cx, cy, sx, sy, n, phi);
        Draw_Screen_Polygon(n, sx, sy, Screen_Colors.grey_233, 1, Screen_Colors.grey_130);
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
    const STEEL_PROFILE q = Pixel_Profile(p, scale);
    const bool channel = p.type == PROFILE_C || p.type == PROFILE_U;
    const int mirror_x = channel ? 0 : r.mirror_x;

    // The centroid S from the family's reference point (the angle in its swapped form), in the
    // whole pixels of the rounded profile.
    SECTION_PLACE pixel_place;
    Place_Section(&q, r.mirror_y, mirror_x, &pixel_place);
    const int xr = X + Round_to_Int(pixel_place.axes_x), yr = Y + Round_to_Int(pixel_place.axes_y);
    const bool angle_section = p.type == PROFILE_L;
    int Sx = xr + Round_to_Int(pixel_place.S_x);
    int Sy = yr + Round_to_Int(pixel_place.S_y);
    // The I family, Z, rectangular hollow and box turn about S; the others about the reference
    // point, S with them.
    const bool about_s =
        I_Family(p.type) || p.type == PROFILE_Z || p.type == PROFILE_RECHTECK || p.type == PROFILE_HOHLKASTEN;
    const int cx = about_s ? Sx : X, cy = about_s ? Sy : Y;
    if (!about_s) Rotate_Screen_Point(cx, cy, &Sx, &Sy, phi);

    if (p.type == PROFILE_RUNDSTAHL || p.type == PROFILE_ROHR) {
        const int R = Px(p.h / 2, scale), ri = R - Px(p.t_w, scale);
        const int ccx = X, ccy = Y + R;
        outline_n = inner_n = 0;
        if (p.type == PROFILE_RUNDSTAHL || (flags & 2)) {
            Draw_Screen_Regular_Polygon(ccx, ccy, r.width >= 3 && p.type == PROFILE_ROHR ? R + r.width / 2 : R, 32,
                                        r.fill_colour, r.width, r.outline_colour);
        } else if (r.width < 3) {
            Draw_Screen_Polygon_Ring(ccx, ccy, R, ri, 32, r.fill_colour, r.width, r.outline_colour);
        } else {
            Draw_Screen_Regular_Polygon(ccx, ccy, R + r.width / 2, 32, r.fill_colour, r.width, r.outline_colour);
            Draw_Screen_Regular_Polygon(ccx, ccy, R, 32, -1, 1, Screen_Colors.black);
            Draw_Screen_Polygon_Ring(ccx, ccy, R, ri, 32, -1, 1, Screen_Colors.black);
        }
    } else {
        std::vector<double> ox, oy, ix, iy;
        Build_Section_Outline(&q, X, Y, r.mirror_y, mirror_x, 0, &ox, &oy);
        outline_n = To_Buffer(ox, oy, outline_x, outline_y);
        inner_n = 0;
        if (p.type == PROFILE_RECHTECK || p.type == PROFILE_HOHLKASTEN) {
            Build_Section_Outline(&q, X, Y, r.mirror_y, mirror_x, 1, &ix, &iy);
            inner_n = To_Buffer(ix, iy, inner_x, inner_y);
        }
        if (outline_n < 3) {
            pxFgc(colour_before);
            return;
        }
        Rotate_Screen_Points(cx, cy, outline_x, outline_y, outline_n, phi);
        if (inner_n > 0) Rotate_Screen_Points(cx, cy, inner_x, inner_y, inner_n, phi);
        if (r.fill_colour >= 0) {
            pxFgc(r.fill_colour);
            if (p.type == PROFILE_RECHTECK && inner_n > 0) {
                // One polygon with a slit from the outer to the inner wall.
                std::vector<int> fx(outline_x, outline_x + outline_n), fy(outline_y, outline_y + outline_n);
                fx.push_back(outline_x[0]), fy.push_back(outline_y[0]);
                fx.push_back(inner_x[0]), fy.push_back(inner_y[0]);
                for (int i = inner_n - 1; i >= 0; --i) fx.push_back(inner_x[i]), fy.push_back(inner_y[i]);
                pxFill(static_cast<int>(fx.size()), fx.data(), fy.data());
            } else {
                pxFill(outline_n, outline_x, outline_y);
                if (p.type == PROFILE_HOHLKASTEN && inner_n >= 3) {
                    pxFgc(background);
                    pxFill(inner_n, inner_x, inner_y);
                }
            }
        }
        Outline(outline_n, outline_x, outline_y, r.width, r.outline_colour);
        if (inner_n >= 3 && !(flags & 2) && r.outline_colour >= 0) {
            pxFgc(Screen_Colors.black);
            Edges(inner_n, inner_x, inner_y, r.width < 3 ? r.width : 1);
        }
        if (angle_section && (flags & 1) && p.mode == PROFILE_MODE_PARAMETRISED && outline_n >= 13) {
            const char* labels[2] = {"2", "1"};
            const int pa[2] = {0, 1}, pb[2] = {12, 7};
            pxFgc(r.outline_colour >= 0 ? r.outline_colour : Screen_Colors.black);
            for (int k = 0; k < 2; ++k) {
                const int mx = (outline_x[pa[k]] + outline_x[pb[k]]) / 2,
                          mym = (outline_y[pa[k]] + outline_y[pb[k]]) / 2;
                pxCrcl(mx, mym, 6);
                pxBTxt(mx - 6, mym - 6, mx + 6, mym + 6, labels[k], 1, 0xC0);
            }
        }
        Weld_Marks(r, p, q, phi);
        Stiffeners(r, p, q, scale, X, Y, cx, cy, phi);
        Web_Plates(r, p, scale, X, Y, cx, cy, phi);
    }

    if (r.axes) {
        const int L = Px(0.2 * std::max(p.b_fo, p.h), scale);
        pxFgc(Screen_Colors.green);
        if (angle_section) {
            Draw_Screen_Arrow(Sx, Sy, L, "z", phi);
            Draw_Screen_Arrow(Sx, Sy, L, "y", r.mirror_y ? phi - std::numbers::pi / 2 : phi + std::numbers::pi / 2);
        } else {
            Draw_Screen_Arrow(Sx, Sy, L, "y", phi);
            Draw_Screen_Arrow(Sx, Sy, L, "z", phi + std::numbers::pi / 2);
        }
        pxFgc(Screen_Colors.green);
        pxText(Sx + 4, Sy, "S", 1);
        if (std::fabs(p.y_M) > 0.1 || std::fabs(p.z_M) > 0.1) {
            const double dx = -p.y_M * scale, dz = p.z_M * scale;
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
