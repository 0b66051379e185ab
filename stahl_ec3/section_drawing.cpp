// What is drawn of a steel-profile cross-section (see the header).
#include "stahl_ec3/section_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "stahl_ec3/bolt_group_forces.h"
#include "stahl_ec3/section_outline.h"
#include "stahl_ec3/steel_profile_values.h"

namespace {

constexpr double kPi = std::numbers::pi;

bool I_Family(int type) { return Is_Profile_Type_of_Group(PROFILE_GROUP_I, type) != 0; }
bool T_Family(int type) { return Is_Profile_Type_of_Group(PROFILE_GROUP_T, type) != 0; }

// Carries one request through the helper functions below, each of which appends to items, so the
// order of the calls is the order of the items in the result. It holds references only and must
// not outlive the request, the medium or the profile copy that Build_Section_Items keeps on its
// stack.
struct Builder {
    const SECTION_ITEMS_REQUEST& r;
    const SECTION_MEDIUM& m;
    const STEEL_PROFILE& p;  // the profile in drawing units (whole units where the medium rounds)
    std::vector<SECTION_ITEM>& items;
    bool whole() const { return m.rounding == SECTION_ROUND_WHOLE_UNITS; }
    // Expects a length in mm, so it is fed from the original record or the request. A length from
    // p must not be passed where the medium rounds, because p is already converted there and would
    // be scaled twice.
    double Units(double mm) const {
        return whole() ? static_cast<double>(Round_to_Int(mm * m.units_per_mm)) : mm * m.units_per_mm;
    }
    // The reference points into the vector and is valid only until the next Add, which may
    // reallocate it. Each caller therefore fills its item completely before it adds another.
    SECTION_ITEM& Add(int role) {
        items.push_back(SECTION_ITEM{});
        items.back().role = role;
        return items.back();
    }
    // An item with one position. The angles are in radians, and opening is a signed sweep that
    // starts at direction.
    void Point(int role, double x, double y, double size, double direction, double opening) {
        SECTION_ITEM& it = Add(role);
        it.x = {x}, it.y = {y}, it.size = size, it.direction = direction, it.opening = opening;
    }
};

// The marks are found by fixed indices into the outlines, so they depend on the point numbering of
// Build_Section_Outline. A change of the number or order of points there moves the welds without
// any error here; the index checks only prevent reading past the end.
void Weld_Marks(Builder& b, const std::vector<double>& ox, const std::vector<double>& oy, const std::vector<double>& ix,
                const std::vector<double>& iy) {
    const STEEL_PROFILE& p = b.p;
    // Rolled sections have roots instead of welds; the box is the exception and gets its marks
    // even when the rolled flag is set.
    if (p.rolled && p.type != PROFILE_HOHLKASTEN) return;
    double rho_t = 0, rho_b = 0, rho_2 = 0;
    Get_Profile_Fillet_Sizes(&p, &rho_t, &rho_b, &rho_2);
    const std::size_t n = ox.size();
    auto tri = [&](std::size_t k, double leg, double d) {
        if (k < n) b.Point(SECTION_ITEM_WELD_TRIANGLE, ox[k], oy[k], leg, d, kPi / 2);
    };
    auto seam = [&](std::size_t a, std::size_t c) {
        if (a < n && c < n) {
            SECTION_ITEM& it = b.Add(SECTION_ITEM_WELD_SEAM);
            it.x = {ox[a], ox[c]}, it.y = {oy[a], oy[c]};
        }
    };
    const bool oriented = b.m.corner_shape == SECTION_CORNER_ORIENTED;
    // Oriented corner welds: orientation and the two legs as given; right triangles: the legs
    // t_fo and t_w in whole units of at least 1, turned by the direction.
    const double leg_f = std::max(1, Round_to_Int(p.t_fo)), leg_w = std::max(1, Round_to_Int(p.t_w));
    // Fills the same item in two ways. For an oriented medium, size and size_y are the given lx
    // and ly, and shape is the quadrant 0 to 3. Otherwise lx and ly are ignored, the legs are
    // leg_f and leg_w, direction turns the triangle and shape carries the flag. An index beyond
    // the outline adds nothing.
    auto corner = [&](const std::vector<double>& wx, const std::vector<double>& wy, std::size_t k, int orientation,
                      double lx, double ly, double d, int flag) {
        if (k >= wx.size()) return;
        SECTION_ITEM& it = b.Add(SECTION_ITEM_CORNER_WELD);
        it.x = {wx[k]}, it.y = {wy[k]};
        if (oriented) it.size = lx, it.size_y = ly, it.shape = orientation;
        else it.size = leg_f, it.size_y = leg_w, it.direction = d, it.shape = flag;
    };
    // Only an oriented medium can suppress these corner welds, when the weld a_o is at most 0.1 or
    // a wall has practically no thickness. The other media always draw them, with legs of at least
    // 1.
    const bool thin_ok = !oriented || (p.a_o > 0.1 && p.t_w >= 0.001 && p.t_fo >= 0.001);
    switch (p.type) {
        case PROFILE_I:
        case PROFILE_H:
        case PROFILE_DIL:
        case PROFILE_S:
        case PROFILE_W:
            // Points 8 and 35 share the upper fillet size and 13 and 30 the lower one, so each
            // seam joins the two triangles at the same flange.
            seam(8, 35), tri(8, rho_t, kPi), tri(35, rho_t, 3 * kPi / 2);
            seam(13, 30), tri(13, rho_b, kPi / 2), tri(30, rho_b, 0.0);
            break;
        case PROFILE_T:
        case PROFILE_HALF_I:
            // Mirroring about the horizontal reverses the sweep, so the start angle changes as
            // well: a triangle covering pi to 3 pi/2 becomes one covering pi/2 to pi and must
            // start at pi/2.
            tri(8, rho_t, b.r.mirror_y ? kPi / 2 : kPi);
            tri(15, rho_t, b.r.mirror_y ? 0.0 : 3 * kPi / 2);
            if (oriented) seam(4, 15);
            break;
        case PROFILE_C:
        case PROFILE_U:
            if (thin_ok)
                corner(ox, oy, 21, 0, p.t_w, p.t_fo, 0.0, 1), corner(ox, oy, 2, 3, p.t_w, p.t_fo, 3 * kPi / 2, 0);
            break;
        case PROFILE_Z:
            if (thin_ok) corner(ox, oy, 14, 0, p.t_w, p.t_fo, 0.0, 1), corner(ox, oy, 2, 2, p.t_w, p.t_fo, kPi, 0);
            break;
        case PROFILE_L: {
            // Into the corner between the legs, however the angle is mirrored: orientation by the
            // sides the legs lie on (0: -x +y, 1: +x +y, 2: +x -y, 3: -x -y); the right triangle
            // turned to the same quadrant, a quarter turn with its legs swapped so that t_fo still
            // lies along x.
            const int my = b.r.mirror_y ? 1 : 0, mx = b.r.mirror_x ? 1 : 0;
            const int orientation[2][2] = {{0, 1}, {3, 2}};
            const double direction[2][2] = {{0.0, kPi / 2}, {3 * kPi / 2, kPi}};
            if (!thin_ok) break;
            // Remembers the count because corner adds nothing when the outline has fewer than 11
            // points. Without the check the swap below would hit the item added before, which is
            // not a weld.
            const std::size_t before = b.items.size();
            corner(ox, oy, 10, orientation[my][mx], p.t_fo, p.t_w, direction[my][mx], 0);
            // With only one mirror the triangle is turned by an odd quarter turn, which exchanges
            // its legs on the page. For t_fo = 12 and t_w = 10 the item then holds 10 and 12, and
            // the 12 still lies along x.
            if (!oriented && my != mx && b.items.size() > before) std::swap(b.items.back().size, b.items.back().size_y);
            break;
        }
        case PROFILE_RECHTECK:
            // These welds sit on the inner outline, at one point per corner, five indices apart.
            // Unlike the channel and the angle, the test does not ask for a weld size a_o.
            if (!oriented || (p.t_w >= 0.001 && p.t_fo >= 0.001)) {
                const int orient[4] = {2, 1, 0, 3};
                const std::size_t pts[4] = {2, 7, 12, 17};
                const double dir[4] = {kPi, kPi / 2, 0.0, 3 * kPi / 2};
                for (int i = 0; i < 4; ++i) corner(ix, iy, pts[i], orient[i], p.t_w, p.t_fo, dir[i], i % 2);
            }
            break;
        case PROFILE_HOHLKASTEN: {
            // The webs may lean: dx is their sideways offset over the clear height hw, a their
            // angle from the vertical and w their thickness measured horizontally. With h = 220,
            // both flanges 10, b_fo = 400 and b_fu = 100, hw is 200 and dx 150, so w = t_w * 250 /
            // 200, or 10 for t_w = 8. Without clear height the webs count as upright, which avoids
            // a division by zero.
            const double hw = p.h - p.t_fo - p.t_fu, dx = (p.b_fo - p.b_fu) / 2;
            const double a = hw > 0 ? std::atan(dx / hw) : 0.0;
            const double w = hw > 0 ? p.t_w * std::sqrt(dx * dx + hw * hw) / hw : p.t_w;
            if (n >= 12) {
                // Points 2 and 9 and points 3 and 8 are mirror pairs: direction 0 becomes pi and
                // the sweep changes sign. The sweeps at 2 and 3 differ in size by 2a because a
                // leaning web meets one flange at an acute angle and the other at an obtuse one.
                b.Point(SECTION_ITEM_WELD_TRIANGLE, ox[2], oy[2], w, 0.0, a - kPi / 2);
                b.Point(SECTION_ITEM_WELD_TRIANGLE, ox[9], oy[9], w, kPi, kPi / 2 - a);
                b.Point(SECTION_ITEM_WELD_TRIANGLE, ox[3], oy[3], w, 0.0, a + kPi / 2);
                b.Point(SECTION_ITEM_WELD_TRIANGLE, ox[8], oy[8], w, kPi, -kPi / 2 - a);
            }
            break;
        }
        default: break;
    }
}

void Labels(Builder& b, const std::vector<double>& ox, const std::vector<double>& oy) {
    // Index 12 is the highest one used below, hence the demand for 13 points. Bit 1 of the flags
    // asks for the labels.
    if (b.p.type != PROFILE_L || !(b.r.flags & 1) || ox.size() < 13) return;
    const bool edges = b.m.label_rule == SECTION_LABEL_FROM_EDGES;
    // Under the other label rule only parametrised angles are labelled.
    if (!edges && b.p.mode != PROFILE_MODE_PARAMETRISED) return;
    // x from points a and c, y from points d and e.
    auto label = [&](const char* text, std::size_t a, std::size_t c, std::size_t d, std::size_t e) {
        SECTION_ITEM& it = b.Add(SECTION_ITEM_LABEL);
        it.x = {ox[a], ox[c], ox[d], ox[e]}, it.y = {oy[a], oy[c], oy[d], oy[e]}, it.text = text;
    };
    if (edges) label("2", 0, 12, 0, 1), label("1", 1, 2, 1, 8);
    else label("2", 0, 12, 0, 12), label("1", 1, 7, 1, 7);
}

void Stiffeners(Builder& b) {
    const SECTION_ITEMS_REQUEST& r = b.r;
    if (!r.stiffeners || !r.stiffener) return;
    const STEEL_PROFILE& p = b.p;
    double rho_t = 0, rho_b = 0, rho_2 = 0;
    // For welded profiles the root is the leg of the fillet weld, which is sqrt(2) times its
    // throat: a throat of 5 gives about 7.07. Rolled profiles and the other root rule use the
    // fillet sizes.
    if (b.m.stiffener_roots == SECTION_STIFFENER_WELD_LEGS && !p.rolled) {
        rho_t = std::sqrt(2.0) * p.a_o;
        rho_b = std::sqrt(2.0) * p.a_u;
    } else {
        Get_Profile_Fillet_Sizes(&p, &rho_t, &rho_b, &rho_2);
    }
    PLATE_RECORD plate = *r.stiffener;
    double snipe = r.stiffener_snipe;
    // Converts a copy, since the request is read-only. Sizes under 0.1 mm become 0, while any real
    // thickness keeps at least one unit: 8 mm at 0.05 units per mm is 0.4 and would otherwise
    // round to nothing. Media that do not round keep the plate in mm, as they keep p.
    if (b.whole()) {
        plate.b = plate.b >= 0.1 ? b.Units(plate.b) : 0.0;
        plate.l = plate.l >= 0.1 ? b.Units(plate.l) : 0.0;
        plate.t = plate.t >= 0.1 ? std::max(1.0, b.Units(plate.t)) : 0.0;
        snipe = snipe > 0.001 ? b.Units(snipe) : 0.0;
    }
    std::vector<double> ox, oy;
    // The outline is built for one side of the web only; when none can be built, no item is added
    // for either side.
    if (!Build_Stiffener_Outline(&p, r.x, r.y, &plate, snipe, r.stiffener_from_top, rho_t, rho_b, &ox, &oy)) return;
    if (b.whole())
        for (std::size_t i = 0; i < ox.size(); ++i) ox[i] = Round_to_Int(ox[i]), oy[i] = Round_to_Int(oy[i]);
    for (int side = 0; side < 2; ++side) {
        SECTION_ITEM& it = b.Add(SECTION_ITEM_STIFFENER);
        it.x = ox, it.y = oy;
        if (side == 1)
            for (double& x : it.x) x = 2 * r.x - x;  // the right one the mirror about the web's axis
    }
}

void Web_Plates(Builder& b, const STEEL_PROFILE& mm) {
    const SECTION_ITEMS_REQUEST& r = b.r;
    const STEEL_PROFILE& p = b.p;
    if (!(I_Family(p.type) || T_Family(p.type)) || !r.web_plate || r.web_plate_sides < 1) return;
    const double X = r.x, Y = r.y;
    // xw is the web face of the left plate and the thickness tp runs outwards from it. The corners
    // go down the web side and back up the outer side; side 1 reflects every x about X.
    auto plate = [&](int side, double xw, double tp, double y1, double Hp) {
        auto mx = [&](double x) { return side == 0 ? x : 2 * X - x; };  // the right plate mirrored
        SECTION_ITEM& it = b.Add(SECTION_ITEM_WEB_PLATE);
        it.x = {mx(xw), mx(xw), mx(xw - tp), mx(xw - tp)}, it.y = {y1, y1 + Hp, y1 + Hp, y1};
    };
    auto weld = [&](double x, double y, double leg, double d) {
        b.Point(SECTION_ITEM_WEB_PLATE_WELD, x, y, leg, d, kPi / 2);
    };
    // A value of 1 gives the left plate only, and anything above 2 counts as 2.
    const int sides = std::min(r.web_plate_sides, 2);
    if (b.m.web_plate_rule == SECTION_WEB_PLATE_CLEAR_OF_ROOTS) {
        double rho_t = 0, rho_b = 0, rho_2 = 0;
        Get_Profile_Fillet_Sizes(&p, &rho_t, &rho_b, &rho_2);
        const double t_w = p.t_w, xw = X - t_w / 2;
        const double tp = r.web_plate->t >= 0.1 ? r.web_plate->t : t_w;
        const double t_fu = T_Family(p.type) ? 0.0 : p.t_fu;
        // Clear web height between the roots; a T has no lower flange to deduct. With h = 300,
        // flanges of 10 and roots of 15, Hr is 250, and a plate 200 high starts at Y + 10 + 15 +
        // 25 = Y + 50.
        const double Hr = p.h - p.t_fo - t_fu - rho_t - rho_b;
        const double Hp = r.web_plate->b >= 0.1 ? r.web_plate->b : Hr;
        const double y1 = Y + p.t_fo + rho_t + (Hr - Hp) / 2;
        for (int side = 0; side < sides; ++side) {
            auto mx = [&](double x) { return side == 0 ? x : 2 * X - x; };
            plate(side, xw, tp, y1, Hp);
            const double cx = mx(xw - tp);
            // Fillet welds at the outer corners of the plate. Without a given throat the leg is tp
            // / sqrt(2), which matches a throat of half the plate thickness: 7.07 for a plate of
            // 10.
            if (r.web_plate_weld != 2) {
                const double leg =
                    r.web_plate_weld_a >= 0.1 ? std::sqrt(2.0) * r.web_plate_weld_a : tp / std::sqrt(2.0);
                weld(cx, y1, leg, side == 0 ? kPi / 2 : 0.0);
                weld(cx, y1 + Hp, leg, side == 0 ? kPi : 3 * kPi / 2);
            } else {
                const double xc = mx(xw);
                weld(xc, y1, tp, side == 0 ? kPi : 0.0);
                weld(xc, y1, t_w, 3 * kPi / 2);
                weld(xc, y1 + Hp, tp, kPi / 2);
                weld(xc, y1 + Hp, t_w, side == 0 ? 0.0 : kPi);
            }
        }
        return;
    }
    // As high as d_w, centred in the clear web; the lengths rounded one by one like the profile's.
    auto round = [&](double v) { return b.whole() ? static_cast<double>(Round_to_Int(v)) : v; };
    const double tw = p.t_w, tfo = p.t_fo, tfu = T_Family(p.type) ? 0.0 : p.t_fu;
    const double t_mm = r.web_plate->t >= 0.1 ? r.web_plate->t : mm.t_w;
    const double tp = b.Units(t_mm);
    const double Hp = b.Units(r.web_plate->b >= 0.1 ? r.web_plate->b : mm.d_w);
    // Both halves are rounded separately, so the plate's top and bottom fall on whole units when Y
    // does. For h = 300, flanges of 10 and Hp = 200 the top is Y + 10 + 140 - 100 = Y + 50.
    const double y1 = Y + tfo + round((p.h - tfo - tfu) / 2.0) - round(Hp / 2.0);
    const double xw = X - round(tw / 2.0);
    // A throat that reaches the plate thickness, within 0.001 mm, counts as welded through, and
    // the leg is then the plate thickness itself. The comparison is made in mm, before rounding
    // could make two different sizes equal.
    const bool through = r.web_plate_weld_a > t_mm - 0.001;
    const double leg = through ? tp : b.Units(std::sqrt(2.0) * r.web_plate_weld_a);
    for (int side = 0; side < sides; ++side) {
        auto mx = [&](double x) { return side == 0 ? x : 2 * X - x; };
        plate(side, xw, tp, y1, Hp);
        // A weld size of zero, or one that rounds to zero units, leaves the plate without weld
        // marks.
        if (leg <= 0) continue;
        // Fillet welds at the plate's two web-side corners, or, welded through, at its outer ones.
        const double wx = through ? mx(xw - tp) : mx(xw);
        const double up = through ? (side == 0 ? 0.0 : kPi / 2) : (side == 0 ? kPi / 2 : 0.0);
        const double low = through ? (side == 0 ? -kPi / 2 : kPi) : (side == 0 ? kPi : 3 * kPi / 2);
        weld(wx, y1, leg, up);
        weld(wx, y1 + Hp, leg, low);
    }
}

void Dimension_Lines(Builder& b) {
    const SECTION_ITEMS_REQUEST& r = b.r;
    const STEEL_PROFILE& p = b.p;
    const double scale = b.m.scale, m3 = b.m.m3, md = b.m.md;
    const double X = r.x, Y = r.y, h = p.h, bf = p.b_fo, t_w = p.t_w, t_fo = p.t_fo, t_fu = p.t_fu, b_fu = p.b_fu;
    const double v = 0.8 * m3 * scale, u = 0.8 * md * scale, u2 = 0.4 * md * scale;
    // The placement travels in shape; the box's left overhang is the one call that does not use
    // the default.
    auto Dim = [&](double x1, double y1, double x2, double y2, int placement = -2) {
        SECTION_ITEM& it = b.Add(SECTION_ITEM_DIMENSION);
        it.x = {x1, x2}, it.y = {y1, y2}, it.shape = placement;
    };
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
        case PROFILE_L: {
            // Mirrored about x = X with the section; a width still measured from right to left.
            const bool mx = r.mirror_x != 0;
            // An angle lies with h across the page and b_fo up it. With h = 100 and b_fo = 50,
            // unmirrored, the width runs from X + 100 to X and the height from Y - 50 to Y.
            const double right = mx ? X : X + h, left = mx ? X - h : X;
            if (!r.mirror_y) {
                const double x = mx ? X + v : X - v;
                Dim(x, Y - bf, x, Y);
                Dim(right, Y - bf + u, left, Y - bf + u);
            } else {
                const double x = mx ? X - h - v : X + h + v;
                Dim(x, Y, x, Y + bf);
                Dim(right, Y + bf + u, left, Y + bf + u);
            }
            break;
        }
        case PROFILE_I:
        case PROFILE_H:
        case PROFILE_DIL:
        case PROFILE_S:
        case PROFILE_W: {
            // Starts from the wider flange so that the height line stays outside both: widths of
            // 200 and 300 put it at X - 150 - v.
            const double x = X - std::max(b_fu, bf) / 2 - v;
            Dim(x, Y, x, Y + h);
            Dim(X + bf / 2, Y - u2, X - bf / 2, Y - u2);
            // The lower width gets its own line only if it differs from the upper one by more than
            // 0.1.
            if (std::fabs(b_fu - bf) > 0.1) Dim(X + b_fu / 2, Y - u2 + h - t_fu, X - b_fu / 2, Y - u2 + h - t_fu);
            break;
        }
        case PROFILE_C:
        case PROFILE_U: {
            double x = X - v;
            if (b.m.axes_mode > 0 && std::fabs(p.y_M) > 0.1) x -= p.y_M + p.y_s;
            Dim(x, Y - h / 2, x, Y + h / 2);
            Dim(X + bf, Y - h / 2 + t_fo + u, X, Y - h / 2 + t_fo + u);
            break;
        }
        case PROFILE_RECHTECK:
            Dim(X + bf / 2 + m3 * scale, Y, X + bf / 2 + m3 * scale, Y + h);
            Dim(X - bf / 2 - m3 * scale, Y + t_fo, X - bf / 2 - m3 * scale, Y + h - t_fo);
            Dim(X + bf / 2, Y + h / 2 + md * scale / 2, X - bf / 2, Y + h / 2 + md * scale / 2);
            Dim(X + bf / 2 - t_w, Y + h / 2 - md * scale / 2, X - bf / 2 + t_w, Y + h / 2 - md * scale / 2);
            break;
        case PROFILE_T:
        case PROFILE_HALF_I: {
            // A mirrored T extends upwards from the reference point, so its top edge is at Y - h.
            const double y0 = r.mirror_y ? Y - h : Y;
            Dim(X - bf / 2 - v, y0, X - bf / 2 - v, y0 + h);
            Dim(X + bf / 2, y0 - u, X - bf / 2, y0 - u);
            break;
        }
        case PROFILE_Z:
            Dim(X - bf / 2 - v, Y, X - bf / 2 - v, Y + h);
            Dim(X + bf / 2, Y + t_fo + u, X - bf / 2, Y + t_fo + u);
            break;
        case PROFILE_HOHLKASTEN: {
            // The overall width includes the flange overhangs beyond the webs. For b_fo = 400 and
            // b_uo = 20 the upper flange counts 440, and the wider of the two flanges places the
            // height line.
            const double W = std::max(2 * p.b_uu + b_fu, 2 * p.b_uo + bf);
            Dim(X - W / 2 - v, Y, X - W / 2 - v, Y + h);
            // One flange as three adjoining dimensions from right to left: overhang, width
            // between, overhang. The lower chain is added when either its width or its overhang
            // differs from the upper one.
            auto chain = [&](double bw, double bu, double y) {
                Dim(X + bw / 2 + bu, y, X + bw / 2, y);
                Dim(X + bw / 2, y, X - bw / 2, y);
                Dim(X - bw / 2, y, X - bw / 2 - bu, y, 2);
            };
            chain(bf, p.b_uo, Y - u2);
            if (std::fabs(b_fu - bf) > 0.1 || std::fabs(p.b_uu - p.b_uo) > 0.1) chain(b_fu, p.b_uu, Y - u2 + h - t_fu);
            break;
        }
        case PROFILE_TRAPEZ: {
            const double x = X - std::max(b_fu, bf) / 2 - v;
            Dim(x, Y, x, Y + h);
            Dim(X + bf / 2, Y - u, X - bf / 2, Y - u);
            Dim(X + b_fu / 2, Y + h - u, X - b_fu / 2, Y + h - u);
            break;
        }
        default: break;
    }
}

// The centroid S as the section is placed, in the medium's units about the reference point (whole
// units where the medium rounds).
void Centroid(const Builder& b, double* Sx, double* Sy) {
    SECTION_PLACE place;
    Place_Section(&b.p, b.r.mirror_y, b.r.mirror_x, &place);
    // Only rounds and does not scale, since p is already in drawing units where the medium rounds.
    // The two parts are rounded separately: 10.4 and 5.4 give 10 + 5 = 15, not 16.
    const auto units = [&](double v) { return b.whole() ? static_cast<double>(Round_to_Int(v)) : v; };
    *Sx = b.r.x + units(place.axes_x) + units(place.S_x);
    *Sy = b.r.y + units(place.axes_y) + units(place.S_y);
}

// The axes cross at S: z down the page and y to the left; an angle's y down the page and z across
// towards the heel (both axes point from the legs' tips towards the heel), mirrored with it.
void Axes_Cross(Builder& b) {
    double Sx = 0, Sy = 0;
    Centroid(b, &Sx, &Sy);
    SECTION_ITEM& it = b.Add(SECTION_ITEM_AXES);
    it.x = {Sx}, it.y = {Sy};
    if (b.p.type != PROFILE_L) {
        it.text = "z", it.text_2 = "y", it.direction = kPi / 2, it.opening = kPi / 2;
        return;
    }
    it.text = "y", it.text_2 = "z";
    // The axes turn with the angle. Mirrored about the horizontal only, y starts at -pi/2 and the
    // turn of -pi/2 brings z to -pi, still to the left; with both mirrors the turn is +pi/2 and z
    // ends at 0, to the right.
    it.direction = b.r.mirror_y ? -kPi / 2 : kPi / 2;
    // z to the left (pi), mirrored about x to the right (0): the turn from y to z.
    it.opening = (b.r.mirror_y != 0) == (b.r.mirror_x != 0) ? kPi / 2 : -kPi / 2;
}

// The shear centre M beside the centroid S, where it lies off it, in the medium's units about the
// reference point: M from S by the profile's y_M, z_M, turned over with the outline (an angle, the
// T family), an angle's with its axes across (y down the page, z along leg h) and mirrored with it.
void Shear_Centre(Builder& b, const STEEL_PROFILE& mm) {
    // Tested in mm on the original record, so whether the mark appears does not depend on the
    // drawing scale.
    if (!(std::fabs(mm.y_M) > 0.1 || std::fabs(mm.z_M) > 0.1)) return;
    double Sx = 0, Sy = 0;
    Centroid(b, &Sx, &Sy);
    const bool angle = mm.type == PROFILE_L;
    const double my = b.r.mirror_y && (angle || T_Family(mm.type)) ? -1.0 : 1.0;
    const double mx = angle && b.r.mirror_x ? -1.0 : 1.0;
    const double k = b.m.units_per_mm;
    // For an angle the record's z runs across the page and y down it, so the two offsets change
    // places. With z_M = 5 and 2 units per mm, M lies 10 units left of S, or 10 to the right when
    // mirrored about x. The offset is not rounded, and the item holds both points, S first.
    const double dx = angle ? -mx * mm.z_M * k : -mm.y_M * k;
    const double dy = angle ? my * mm.y_M * k : my * mm.z_M * k;
    SECTION_ITEM& it = b.Add(SECTION_ITEM_SHEAR_CENTRE);
    it.x = {Sx, Sx + dx}, it.y = {Sy, Sy + dy};
}

}  // namespace

// Converts the listed lengths one by one in a copy and leaves every other field as it was. y_M and
// z_M are not among them, which is why Shear_Centre reads them from the record in mm. Small
// thicknesses can round to 0, so code that needs a visible size sets its own minimum.
STEEL_PROFILE Whole_Unit_Profile(const STEEL_PROFILE& p, double units_per_mm) {
    STEEL_PROFILE q = p;
    for (double* v : {&q.h, &q.t_w, &q.b_fo, &q.t_fo, &q.b_fu, &q.t_fu, &q.b_uo, &q.b_uu, &q.r, &q.r_2, &q.a_o, &q.a_u,
                      &q.y_s, &q.z_s, &q.d_w})
        *v = Round_to_Int(*v * units_per_mm);
    return q;
}

// Joins both outlines into one polygon: round the outer one back to its start, across to the first
// inner point, then backwards round the inner one to that same point. Four outer and four inner
// points give ten, and the closing edge runs back along the slit. An empty inner outline leaves
// the closed outer one, and an empty outer one leaves the results empty.
void Slit_Polygon(const std::vector<double>& ox, const std::vector<double>& oy, const std::vector<double>& ix,
                  const std::vector<double>& iy, std::vector<double>* x, std::vector<double>* y) {
    if (!x || !y) return;
    *x = ox, *y = oy;
    if (ox.empty()) return;
    x->push_back(ox[0]), y->push_back(oy[0]);
    if (ix.empty()) return;
    x->push_back(ix[0]), y->push_back(iy[0]);
    for (std::size_t i = ix.size(); i-- > 0;) x->push_back(ix[i]), y->push_back(iy[i]);
}

// Returns an empty list without a profile. Otherwise the section itself comes first, then
// stiffeners, web plates, dimensions, axes and shear centre, the last three only if the medium
// asks for them.
std::vector<SECTION_ITEM> Build_Section_Items(const SECTION_ITEMS_REQUEST& r, const SECTION_MEDIUM& m) {
    std::vector<SECTION_ITEM> items;
    if (!r.profile) return items;
    const STEEL_PROFILE& mm = *r.profile;
    const STEEL_PROFILE p = m.rounding == SECTION_ROUND_WHOLE_UNITS ? Whole_Unit_Profile(mm, m.units_per_mm) : mm;
    Builder b{r, m, p, items};
    const double X = r.x, Y = r.y;
    if (p.type == PROFILE_RUNDSTAHL || p.type == PROFILE_ROHR) {
        // The radius is rounded from the mm value rather than halved from the rounded height,
        // which could leave half a unit. The reference point is the top of the circle, so the
        // centre lies R below it.
        const double R = b.Units(mm.h / 2);
        b.Point(SECTION_ITEM_CIRCLE, X, Y + R, R, 0.0, 0.0);
        // Bit 2 of the flags drops the hole of a tube. For hollow sections with an inner outline
        // the item stays and only its shape changes from 1 to 0.
        if (p.type == PROFILE_ROHR && !(r.flags & 2)) b.Point(SECTION_ITEM_HOLE, X, Y + R, R - p.t_w, 0.0, 0.0);
    } else {
        std::vector<double> ox, oy, ix, iy;
        Build_Section_Outline(&p, X, Y, r.mirror_y, r.mirror_x, 0, &ox, &oy);
        if (p.type == PROFILE_RECHTECK || p.type == PROFILE_HOHLKASTEN)
            Build_Section_Outline(&p, X, Y, r.mirror_y, r.mirror_x, 1, &ix, &iy);
        // With fewer than three points there is no area, so labels and welds, which index into the
        // outline, are skipped too; the later steps still run.
        if (ox.size() >= 3) {
            SECTION_ITEM& o = b.Add(SECTION_ITEM_OUTLINE);
            o.x = ox, o.y = oy;
            if (!ix.empty()) {
                SECTION_ITEM& in = b.Add(SECTION_ITEM_INNER_OUTLINE);
                in.x = ix, in.y = iy, in.shape = (r.flags & 2) ? 0 : 1;
            }
            if (m.order == SECTION_ORDER_LABELS_FIRST) Labels(b, ox, oy);
            Weld_Marks(b, ox, oy, ix, iy);
            if (m.order == SECTION_ORDER_WELDS_FIRST) Labels(b, ox, oy);
        }
    }
    Stiffeners(b);
    Web_Plates(b, mm);
    if (m.with_dimensions) Dimension_Lines(b);
    if (m.axes_cross) Axes_Cross(b);
    if (m.centre_marks) Shear_Centre(b, mm);
    return items;
}
