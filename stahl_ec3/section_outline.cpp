// Outline points of steel-profile cross-sections (see the header).
#include "stahl_ec3/section_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "stahl_ec3/detail_print.h"
#include "stahl_ec3/steel_profile_values.h"

namespace {

// Computes steel-profile cross-sections as point lists, together with the stiffener shape and the
// offsets that position a section. The outline builder switches on the profile type, writes part
// of the contour through Pts and Arc, and completes regular shapes by mirroring or turning the
// points already written. Calc_Profile_Outline_Points wraps it: it finds the type's reference
// point from the caller's corner, builds the outline there and rotates the result about that
// point. Place_Section derives reference offsets on its own, so moving an outline's origin means
// changing both. Nothing is kept between calls; results go to the caller's vectors, arrays or
// struct.
constexpr double kC1 = 0.9238795325112867, kS1 = 0.3826834323650898, kH = 0.7071067811865475;

// Appends to two vectors owned by the caller, which must outlive it and stay equally long, since a
// point is the pair at one index.
struct Pts {
    std::vector<double>* x;
    std::vector<double>* y;
    // The coordinates come in by value, so a caller may compute them from elements of the same
    // vectors even though push_back can reallocate the storage.
    void Add(double px, double py) { x->push_back(px), y->push_back(py); }
    std::size_t Size() const { return x->size(); }
};

// Five points of the quarter arc about K from P to Q. A root arc that is not drawn keeps its
// end points and puts the corner in the middle; a toe that is not drawn is the corner alone.
void Arc(Pts& o, double kx, double ky, double px, double py, double qx, double qy, bool drawn, bool toe) {
    // P and Q each share one coordinate with K, so P + Q - K is the fourth corner of the
    // rectangle. With K (10, 10), P (10, 0) and Q (20, 10) it is (20, 0).
    const double cx = px + qx - kx, cy = py + qy - ky;  // where the straight edges meet
    if (drawn) {
        // With u = P - K and v = Q - K, each point is K + cos(t) u + sin(t) v for t = 0, 22.5, 45,
        // 67.5 and 90 degrees; kC1, kS1 and kH are the cosines and sines needed.
        const double ux = px - kx, uy = py - ky, vx = qx - kx, vy = qy - ky;
        o.Add(px, py);
        o.Add(kx + kC1 * ux + kS1 * vx, ky + kC1 * uy + kS1 * vy);
        o.Add(kx + kH * ux + kH * vx, ky + kH * uy + kH * vy);
        o.Add(kx + kS1 * ux + kC1 * vx, ky + kS1 * uy + kC1 * vy);
        o.Add(qx, qy);
    } else if (toe) {
        // The corner is repeated so that this branch also yields five points; the mirror loops and
        // the callers' point indices rely on that fixed count.
        for (int i = 0; i < 5; ++i) o.Add(cx, cy);
    } else {
        o.Add(px, py);
        for (int i = 0; i < 3; ++i) o.Add(cx, cy);
        o.Add(qx, qy);
    }
}

// X is the middle of the wall and Y its upper edge. The right half is written first as ten points,
// and its mirror image in reverse order closes the contour at twenty.
void Rectangular_Wall(Pts& o, double X, double Y, double b, double h, double rho, bool drawn) {
    const double R = X + b / 2;
    const std::size_t start = o.Size();
    Arc(o, R - rho, Y + rho, R - rho, Y, R, Y + rho, drawn, false);
    Arc(o, R - rho, Y + h - rho, R, Y + h - rho, R - rho, Y + h, drawn, false);
    for (int k = 0; k < 10; ++k) {
        // Indices count from start, not from zero, so the wall is mirrored correctly even if the
        // vectors already hold points.
        const std::size_t j = start + 9 - static_cast<std::size_t>(k);
        o.Add(2 * X - (*o.x)[j], (*o.y)[j]);
    }
}

}  // namespace

void Build_Section_Outline(const STEEL_PROFILE* p, double X, double Y, int mirror_y, int mirror_x, int inner,
                           std::vector<double>* xs, std::vector<double>* ys) {
    if (!xs || !ys) return;
    xs->clear(), ys->clear();
    if (!p) return;
    Pts o{xs, ys};
    double rho_t = 0, rho_b = 0, rho_2 = 0;
    Get_Profile_Fillet_Sizes(p, &rho_t, &rho_b, &rho_2);
    const bool roots = p->rolled != 0, toes = rho_2 > 0.01;
    const double h = p->h, t_w = p->t_w, b = p->b_fo, t_fo = p->t_fo, b_fu = p->b_fu, t_fu = p->t_fu;
    switch (p->type) {
        case PROFILE_FLACHSTAHL: {
            // A negative width puts the bar on the other side of X, so the mirrored bar runs from
            // X - t_w to X.
            const double w = mirror_x ? -t_w : t_w;
            o.Add(X, Y), o.Add(X, Y + h), o.Add(X + w, Y + h), o.Add(X + w, Y);
            return;
        }
        case PROFILE_L:
            // Point 1 is the heel at (X, Y). The leg of length h runs along +x with thickness t_w,
            // the leg of length b runs towards -y with thickness t_fo; the three arcs bring the
            // contour to 18 points.
            o.Add(X, Y - b), o.Add(X, Y), o.Add(X + h, Y);
            Arc(o, X + h - rho_2, Y - t_w + rho_2, X + h, Y - t_w + rho_2, X + h - rho_2, Y - t_w, toes, true);
            Arc(o, X + t_fo + rho_t, Y - t_w - rho_t, X + t_fo + rho_t, Y - t_w, X + t_fo, Y - t_w - rho_t, roots,
                false);
            Arc(o, X + t_fo - rho_2, Y - b + rho_2, X + t_fo, Y - b + rho_2, X + t_fo - rho_2, Y - b, toes, true);
            break;
        case PROFILE_I:
        case PROFILE_H:
        case PROFILE_DIL:
        case PROFILE_S:
        case PROFILE_W: {
            const double xw = X - t_w / 2;
            o.Add(X - b / 2, Y);
            Arc(o, X - b / 2 + rho_2, Y + t_fo - rho_2, X - b / 2, Y + t_fo - rho_2, X - b / 2 + rho_2, Y + t_fo, toes,
                true);
            Arc(o, xw - rho_t, Y + t_fo + rho_t, xw - rho_t, Y + t_fo, xw, Y + t_fo + rho_t, roots, false);
            Arc(o, xw - rho_b, Y + h - t_fu - rho_b, xw, Y + h - t_fu - rho_b, xw - rho_b, Y + h - t_fu, roots, false);
            Arc(o, X - b_fu / 2 + rho_2, Y + h - t_fu + rho_2, X - b_fu / 2 + rho_2, Y + h - t_fu, X - b_fu / 2,
                Y + h - t_fu + rho_2, toes, true);
            o.Add(X - b_fu / 2, Y + h);
            // The left half has 22 points (two corners and four arcs of five). Walking it
            // backwards while mirroring about X keeps the contour continuous and gives 44 points.
            for (int k = 21; k >= 0; --k) o.Add(2 * X - (*xs)[k], (*ys)[k]);
            return;
        }
        case PROFILE_C:
        case PROFILE_U: {
            // Y is the mid-height here, so the upper edge lies h / 2 above it. The lower half is
            // mirrored about Y from the upper one, which is why b_fu and t_fu play no part.
            const double yt = Y - h / 2;
            Arc(o, X + t_w + rho_t, yt + t_fo + rho_t, X + t_w, yt + t_fo + rho_t, X + t_w + rho_t, yt + t_fo, roots,
                false);
            Arc(o, X + b - rho_2, yt + t_fo - rho_2, X + b - rho_2, yt + t_fo, X + b, yt + t_fo - rho_2, toes, true);
            o.Add(X + b, yt), o.Add(X, yt);
            for (int k = 0; k < 12; ++k) o.Add((*xs)[11 - k], 2 * Y - (*ys)[11 - k]);
            if (mirror_x)
                for (double& v : *xs) v = 2 * X - v;
            return;
        }
        case PROFILE_Z:
            Arc(o, X - t_w / 2 - rho_t, Y + t_fo + rho_t, X - t_w / 2, Y + t_fo + rho_t, X - t_w / 2 - rho_t, Y + t_fo,
                roots, false);
            Arc(o, X - b / 2 + rho_2, Y + t_fo - rho_2, X - b / 2 + rho_2, Y + t_fo, X - b / 2, Y + t_fo - rho_2, toes,
                true);
            o.Add(X - b / 2, Y), o.Add(X + t_w / 2, Y);
            // The second half is the first turned by 180 degrees about (X, Y + h / 2). A half turn
            // keeps the sense of travel, so the points are taken forwards, unlike in the mirrored
            // types.
            for (int k = 0; k < 12; ++k) o.Add(2 * X - (*xs)[k], 2 * Y + h - (*ys)[k]);
            return;
        case PROFILE_T:
        case PROFILE_HALF_I:
            o.Add(X - b / 2, Y);
            Arc(o, X - b / 2 + rho_2, Y + t_fo - rho_2, X - b / 2, Y + t_fo - rho_2, X - b / 2 + rho_2, Y + t_fo, toes,
                true);
            Arc(o, X - t_w / 2 - rho_t, Y + t_fo + rho_t, X - t_w / 2 - rho_t, Y + t_fo, X - t_w / 2, Y + t_fo + rho_t,
                roots, false);
            o.Add(X - t_w / 2, Y + h);
            for (int k = 0; k < 12; ++k) o.Add(2 * X - (*xs)[11 - k], (*ys)[11 - k]);
            // The flip is about the flange's outer face at Y, so the web then ends at Y - h and
            // the caller has to move the reference point to stay in the same box.
            if (mirror_y)
                for (double& v : *ys) v = 2 * Y - v;
            return;
        case PROFILE_TRAPEZ: {
            // Dividing by the cosine turns the web thickness into its width measured horizontally:
            // t_w = 8 at 60 degrees gives w = 16.
            const double a = Calc_Profile_Web_Angle(p), w = t_w / std::cos(a);
            o.Add(X - b / 2, Y), o.Add(X - b_fu / 2, Y + h), o.Add(X - b_fu / 2 + w, Y + h);
            o.Add(X - b / 2 + w - t_fo * std::tan(a), Y + t_fo);
            for (int k = 3; k >= 0; --k) o.Add(2 * X - (*xs)[k], (*ys)[k]);
            return;
        }
        case PROFILE_RECHTECK:
            // The inner wall starts t_fo below the outer one and loses two thicknesses each way:
            // 100 x 200 with t_w = 5 and t_fo = 8 leaves 90 x 184. Its corner radius is rho_2, the
            // outer wall's is rho_t.
            if (inner) Rectangular_Wall(o, X, Y + t_fo, b - 2 * t_w, h - 2 * t_fo, rho_2, roots);
            else Rectangular_Wall(o, X, Y, b, h, rho_t, roots);
            return;
        case PROFILE_HOHLKASTEN: {
            const double hw = h - t_fo - t_fu, dx = (b - b_fu) / 2;
            // Horizontal width of a sloping web, from similar triangles: dx = 30 and hw = 40 give
            // a slope length of 50, so t_w = 8 becomes w = 10. Without a positive clear height the
            // plain thickness is used, which avoids a division by zero.
            const double w = hw > 0 ? t_w * std::sqrt(dx * dx + hw * hw) / hw : t_w;
            if (inner) {
                o.Add(X - b / 2 + w, Y + t_fo), o.Add(X - b_fu / 2 + w, Y + h - t_fu);
                o.Add(X + b_fu / 2 - w, Y + h - t_fu), o.Add(X + b / 2 - w, Y + t_fo);
                return;
            }
            // b_uo and b_uu are the flange overhangs outside the webs; at zero, neighbouring
            // points coincide but the contour still has twelve.
            o.Add(X - b / 2 - p->b_uo, Y), o.Add(X - b / 2 - p->b_uo, Y + t_fo), o.Add(X - b / 2, Y + t_fo);
            o.Add(X - b_fu / 2, Y + h - t_fu), o.Add(X - b_fu / 2 - p->b_uu, Y + h - t_fu);
            o.Add(X - b_fu / 2 - p->b_uu, Y + h);
            for (int k = 5; k >= 0; --k) o.Add(2 * X - (*xs)[k], (*ys)[k]);
            return;
        }
        case PROFILE_ROHR: {
            const double r = inner ? h / 2 - t_w : h / 2;
            for (int k = 0; k < 32; ++k) {
                // The step is 2 pi / 32, so the 32 points go once round without repeating the
                // first. The centre is h / 2 below Y, h being the outer diameter.
                const double t = k * 0.19634954084936207;
                o.Add(X + r * std::cos(t), Y + h / 2 + r * std::sin(t));
            }
            return;
        }
        // PROFILE_RUNDSTAHL ends here too and gets no points.
        default: return;
    }
    // The angle's mirror switches.
    if (mirror_y)
        for (double& v : *ys) v = 2 * Y - v;
    if (mirror_x)
        for (double& v : *xs) v = 2 * X - v;
}

// On entry (*x, *y) is the corner the section is placed from, on return the same corner after
// rotation; (*px, *py) is an extra point carried along. Each pair counts only if both pointers are
// given. X and Y must have room for 44 points.
void Calc_Profile_Outline_Points(const STEEL_PROFILE* p, int mirror_y, int mirror_x, int inner, double* x, double* y,
                                 double angle_deg, int* count, double X[], double Y[], double* px, double* py) {
    if (count) *count = 0;
    if (!p) return;
    const double cx = (x && y) ? *x : 0.0, cy = (x && y) ? *y : 0.0;
    const double h = p->h, b = p->b_fo;
    double RX = cx, RY = cy;
    switch (p->type) {
        case PROFILE_FLACHSTAHL: RX = mirror_x ? cx + p->t_w : cx; break;
        case PROFILE_RUNDSTAHL:
        case PROFILE_ROHR: RX = cx + h / 2; break;
        case PROFILE_C:
        case PROFILE_U: RY = cy + h / 2; break;
        case PROFILE_I:
        case PROFILE_H:
        case PROFILE_DIL:
        case PROFILE_S:
        case PROFILE_W:
        // Half the wider flange is added so that the section's left edge falls on the given corner
        // whichever flange is wider.
        case PROFILE_TRAPEZ: RX = cx + std::max(b, p->b_fu) / 2; break;
        case PROFILE_RECHTECK:
        case PROFILE_Z: RX = cx + b / 2; break;
        case PROFILE_T:
        case PROFILE_HALF_I:
            RX = cx + b / 2;
            // A flipped T extends upwards from its reference point, so that point moves down by h
            // and the section still fills cy to cy + h.
            RY = mirror_y ? cy + h : cy;
            break;
        case PROFILE_HOHLKASTEN: RX = cx + std::max(p->b_fu + 2 * p->b_uu, b + 2 * p->b_uo) / 2; break;
        default: break;
    }
    double turn = angle_deg;
    int my = mirror_y, mx = mirror_x;
    double opx = (px && py) ? *px : 0.0, opy = (px && py) ? *py : 0.0;
    if (p->type == PROFILE_L) {
        // The outline has leg h lying across; the extra quarter turn together with the inverted
        // mirror switch stands it up before the caller's angle takes effect.
        turn += 90.0;
        my = !my;
        if (px && py) {  // turned back by a quarter first, so that it turns by the given angle only
            const double dx = opx - RX, dy = opy - RY;
            opx = RX - dy, opy = RY + dx;
        }
    }
    if (p->type == PROFILE_C || p->type == PROFILE_U || p->type == PROFILE_Z) my = mx = 0;
    std::vector<double> xs, ys;
    if (p->type == PROFILE_FLACHSTAHL) {
        // The bar stays between x and x + t_w with mirror_x.
        Build_Section_Outline(p, RX, RY, 0, mx, 0, &xs, &ys);
    } else {
        Build_Section_Outline(p, RX, RY, my, mx, inner, &xs, &ys);
    }
    const int n = static_cast<int>(std::min<std::size_t>(xs.size(), 44));
    const double rad = turn * (std::numbers::pi / 180.0);
    if (n > 0) Rotate_Print_Points(xs.data(), ys.data(), n, RX, RY, rad);
    if (X && Y)
        for (int i = 0; i < n; ++i) X[i] = xs[static_cast<std::size_t>(i)], Y[i] = ys[static_cast<std::size_t>(i)];
    if (count) *count = (X && Y) ? n : 0;
    if (x && y) {
        double tx = cx, ty = cy;
        Rotate_Print_Point(&tx, &ty, RX, RY, rad);
        *x = tx, *y = ty;
    }
    if (px && py) {
        Rotate_Print_Point(&opx, &opy, RX, RY, rad);
        *px = opx, *py = opy;
    }
}

// Builds the plate on the left of the web as 12 points: outer upper corner, five at the upper web
// corner, five at the lower one, outer lower corner. A false return means there is nothing to
// draw.
bool Build_Stiffener_Outline(const STEEL_PROFILE* profile, double X, double Y, const PLATE_RECORD* stiffener,
                             double snipe_given, int from_top, double rho_t, double rho_b, std::vector<double>* x,
                             std::vector<double>* y) {
    if (!profile || !stiffener || !x || !y) return false;
    x->clear();
    y->clear();
    const STEEL_PROFILE& p = *profile;
    const bool i_family = Is_Profile_Type_of_Group(PROFILE_GROUP_I, p.type) != 0;
    const bool t_family = Is_Profile_Type_of_Group(PROFILE_GROUP_T, p.type) != 0;
    if (!(i_family || t_family)) return false;
    // Written as a negated comparison so that a NaN thickness is rejected as well.
    if (i_family && !(stiffener->t >= 0.1)) return false;
    auto add = [&](double px, double py) { x->push_back(px), y->push_back(py); };
    const double t_w = p.t_w, xw = X - t_w / 2;
    const double t_fu = t_family ? 0.0 : p.t_fu;
    const double yt = Y + p.t_fo, yb = Y + p.h - t_fu, Hc = p.h - p.t_fo - t_fu;
    if (!(Hc > 0.1)) return false;
    const double l = stiffener->l, bw = stiffener->b;
    // A length that is missing or exceeds the clear height Hc means full height.
    const double L = (l >= 0.1 && l <= Hc) ? l : Hc;
    // Without a given width the plate reaches the edge of the narrower flange: flanges of 200 and
    // 180 with t_w = 10 give 85.
    const double B = bw >= 0.1 ? bw : (std::min(p.b_fo, t_family ? p.b_fo : p.b_fu) - t_w) / 2;
    const double s_t = snipe_given > 0.001 ? snipe_given : 1.5 * rho_t;
    const double s_b = snipe_given > 0.001 ? snipe_given : 1.5 * rho_b;
    double top = yt, bottom = yb;
    bool square_top = false, square_bottom = false;
    // A shorter plate stands on the lower flange, or hangs from the upper one with from_top. Its
    // free end touches no flange, so that corner stays square.
    if (L < Hc - 0.1) {
        if (!from_top) top = yb - std::min(L, Hc - s_b), square_top = true;
        else bottom = yt + std::min(L, Hc - s_b), square_bottom = true;
    }
    add(xw - B, top);
    // A corner at the web where it meets a flange face: cut by a snipe, a weld chamfer or the
    // root fillet; dir +1 for the upper corner (towards +y), -1 for the lower one.
    auto corner = [&](double face, double snipe, double a, double dir, bool square) {
        double px, py, qx, qy, kx, ky;
        bool arc = true;
        if (square) {
            for (int i = 0; i < 5; ++i) add(xw, face);
            return;
        }
        if (snipe > 0.1) {
            // The arc is centred on the corner between web and flange, so it cuts a round notch
            // out of the plate.
            kx = xw, ky = face, px = xw - snipe, py = face, qx = xw, qy = face + dir * snipe;
        } else if (!p.rolled) {
            // A fillet weld of throat a has legs of sqrt(2) a, so a = 5 takes about 7.07 off along
            // both web and flange, in a straight line.
            const double c = std::sqrt(2.0) * a;
            kx = xw, ky = face, px = xw - c, py = face, qx = xw, qy = face + dir * c;
            arc = false;
        } else {
            // Here the centre lies out in the plate, at distance r from web and flange, so the
            // edge follows the rolled root fillet.
            kx = xw - p.r, ky = face + dir * p.r, px = xw - p.r, py = face, qx = xw, qy = face + dir * p.r;
        }
        double pts[5][2];
        for (int i = 0; i < 5; ++i) {
            const double th = i * std::numbers::pi / 8;
            if (arc) {
                pts[i][0] = kx + std::cos(th) * (px - kx) + std::sin(th) * (qx - kx);
                pts[i][1] = ky + std::cos(th) * (py - ky) + std::sin(th) * (qy - ky);
            } else {
                pts[i][0] = px + (qx - px) * i / 4.0;
                pts[i][1] = py + (qy - py) * i / 4.0;
            }
        }
        // The points run from flange to web. The lower corner is added in reverse, because the
        // contour comes down the web and leaves along the flange; otherwise the polygon would
        // cross itself.
        if (dir > 0)
            for (int i = 0; i < 5; ++i) add(pts[i][0], pts[i][1]);
        else
            for (int i = 4; i >= 0; --i) add(pts[i][0], pts[i][1]);
    };
    corner(top, s_t, p.a_o, 1.0, square_top || top > yt + 1e-9);
    corner(bottom, s_b, p.a_u, -1.0, square_bottom || bottom < yb - 1e-9);
    add(xw - B, bottom);
    return true;
}

// Fills the bounding size, the reference point's offset from the box's upper left corner, the axes
// offsets and the centroid. The place is reset first, so a null profile leaves the defaults.
void Place_Section(const STEEL_PROFILE* profile, int mirror_y, int mirror_x, SECTION_PLACE* place) {
    if (!place) return;
    *place = SECTION_PLACE{};
    if (!profile) return;
    const STEEL_PROFILE& p = *profile;
    SECTION_PLACE& s = *place;
    s.height = p.h;
    switch (p.type) {
        case PROFILE_I:
        case PROFILE_H:
        case PROFILE_DIL:
        case PROFILE_S:
        case PROFILE_W:
        case PROFILE_TRAPEZ: s.width = std::max(p.b_fu, p.b_fo); break;
        case PROFILE_L: s.width = p.h, s.height = p.b_fo; break;
        case PROFILE_FLACHSTAHL: s.width = p.t_w; break;
        case PROFILE_RUNDSTAHL:
        case PROFILE_ROHR: s.width = p.h; break;
        case PROFILE_HOHLKASTEN: s.width = std::max(2 * p.b_uu + p.b_fu, 2 * p.b_uo + p.b_fo); break;
        default: s.width = p.b_fo; break;  // channel, Z, rectangular hollow, T family
    }
    switch (p.type) {
        case PROFILE_FLACHSTAHL: s.ref_x = mirror_x ? p.t_w : 0, s.ref_y = 0; break;
        // The unmirrored angle rises from its heel, so the heel sits at the bottom of the box
        // (ref_y = b_fo); mirror_y puts it at the top, mirror_x at the right.
        case PROFILE_L: s.ref_x = mirror_x ? p.h : 0, s.ref_y = mirror_y ? 0 : p.b_fo; break;  // at the heel
        case PROFILE_C:
        case PROFILE_U: s.ref_x = 0, s.ref_y = p.h / 2; break;
        case PROFILE_Z:
        case PROFILE_RECHTECK: s.ref_x = p.b_fo / 2, s.ref_y = 0; break;
        case PROFILE_T:
        case PROFILE_HALF_I: s.ref_x = p.b_fo / 2, s.ref_y = mirror_y ? p.h : 0; break;
        case PROFILE_RUNDSTAHL:
        case PROFILE_ROHR: s.ref_x = p.h / 2, s.ref_y = 0; break;
        default: s.ref_x = s.width / 2, s.ref_y = 0; break;  // I family, trough, box
    }
    switch (p.type) {
        case PROFILE_L: s.axes_x = mirror_x ? -p.h : p.h; break;
        case PROFILE_C:
        case PROFILE_U: s.axes_y = -(p.h / 2); break;
        case PROFILE_Z: s.axes_x = p.y_s; break;
        case PROFILE_I:
        case PROFILE_H:
        case PROFILE_DIL:
        case PROFILE_S:
        case PROFILE_W:
        // Equals minus ref_x, so adding it to the reference point leads back to the left edge of
        // the box.
        case PROFILE_TRAPEZ: s.axes_x = -(std::max(p.b_fo, p.b_fu) / 2); break;
        case PROFILE_HOHLKASTEN: s.axes_x = -(std::max(2 * p.b_uu + p.b_fu, 2 * p.b_uo + p.b_fo) / 2); break;
        case PROFILE_T:
        case PROFILE_HALF_I:
        case PROFILE_RECHTECK: s.axes_x = -(p.b_fo / 2); break;
        case PROFILE_RUNDSTAHL:
        case PROFILE_ROHR: s.axes_x = -(p.h / 2); break;
        default: break;
    }
    // An angle is drawn with its leg h across: its y axis runs down the page. The centroid turns
    // over with the outlines that turn over (an angle, the T family; the others stand as they
    // are), and is mirrored about x with an angle or a flat bar.
    const bool angle = p.type == PROFILE_L;
    const bool turns_over = angle || p.type == PROFILE_T || p.type == PROFILE_HALF_I;
    const double my = mirror_y && turns_over ? -1.0 : 1.0;
    // The angle swaps the two centroid distances because its leg h lies across: z_s goes into S_x
    // and y_s into S_y. With z_s = -30, S_x is 30, or -30 under mirror_x.
    if (angle) s.S_x = mirror_x ? p.z_s : -p.z_s;
    else s.S_x = mirror_x && p.type == PROFILE_FLACHSTAHL ? p.y_s : -p.y_s;
    s.S_y = angle ? my * p.y_s : my * p.z_s;
}
