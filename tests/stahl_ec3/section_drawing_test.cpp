// What is drawn of a section: the items and their order for the print and the screen media, the
// two web-plate height rules, the corner shapes, and nothing without a profile.
#include "stahl_ec3/section_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "stahl_ec3/section_outline.h"
#include "stahl_ec3/steel_profile_values.h"

namespace {

STEEL_PROFILE I_Section(int rolled) {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.type = PROFILE_I;
    p.h = 200, p.t_w = 6, p.b_fo = 100, p.t_fo = 10, p.b_fu = 100, p.t_fu = 10;
    p.rolled = rolled, p.r = rolled ? 12 : 0, p.a_o = rolled ? 0 : 4, p.a_u = rolled ? 0 : 4;
    p.d_w = 150;
    return p;
}

SECTION_MEDIUM Screen_Medium(double units_per_mm) {
    SECTION_MEDIUM m;
    m.units_per_mm = units_per_mm;
    m.rounding = SECTION_ROUND_WHOLE_UNITS;
    m.web_plate_rule = SECTION_WEB_PLATE_WEB_DEPTH;
    m.corner_shape = SECTION_CORNER_RIGHT_TRIANGLE;
    m.order = SECTION_ORDER_LABELS_FIRST;
    m.label_rule = SECTION_LABEL_FROM_MIDPOINTS;
    m.stiffener_roots = SECTION_STIFFENER_WELD_LEGS;
    return m;
}

std::vector<int> Roles(const std::vector<SECTION_ITEM>& items) {
    std::vector<int> roles;
    for (const SECTION_ITEM& it : items) roles.push_back(it.role);
    return roles;
}

const SECTION_ITEM* First(const std::vector<SECTION_ITEM>& items, int role) {
    for (const SECTION_ITEM& it : items)
        if (it.role == role) return &it;
    return nullptr;
}

TEST(SectionDrawing, NothingWithoutAProfile) {
    EXPECT_TRUE(Build_Section_Items(SECTION_ITEMS_REQUEST{}, SECTION_MEDIUM{}).empty());
}

// A welded I section: the outline (44 points), then the two seams, each with its two weld
// triangles of leg sqrt(2) a = 5.657 mm, then the stiffeners and the web plates; dimension lines
// only when asked for.
TEST(SectionDrawing, ItemsOfAWeldedISectionInTheOrderOfDrawing) {
    const STEEL_PROFILE p = I_Section(0);
    PLATE_RECORD stiffener{}, plate{};
    stiffener.t = 10;
    SECTION_ITEMS_REQUEST r;
    r.profile = &p, r.x = 50;
    r.stiffeners = 1, r.stiffener = &stiffener;
    r.web_plate = &plate, r.web_plate_sides = 1;
    const std::vector<SECTION_ITEM> items = Build_Section_Items(r, SECTION_MEDIUM{});
    const int S = SECTION_ITEM_WELD_SEAM, T = SECTION_ITEM_WELD_TRIANGLE, W = SECTION_ITEM_WEB_PLATE_WELD;
    const std::vector<int> expected = {
        SECTION_ITEM_OUTLINE,   S, T, T, S, T, T, SECTION_ITEM_STIFFENER, SECTION_ITEM_STIFFENER,
        SECTION_ITEM_WEB_PLATE, W, W};
    EXPECT_EQ(Roles(items), expected);
    EXPECT_EQ(items[0].x.size(), 44u);
    EXPECT_NEAR(items[2].size, 5.656854, 1e-6);
    // The right stiffener is the left one mirrored about the web's axis x = 50.
    for (std::size_t i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(items[7].x[i] + items[8].x[i], 100.0);
    SECTION_MEDIUM with_dimensions;
    with_dimensions.with_dimensions = 1, with_dimensions.m3 = 0.6, with_dimensions.scale = 10;
    const std::vector<SECTION_ITEM> dims = Build_Section_Items(r, with_dimensions);
    ASSERT_EQ(dims.size(), items.size() + 2);  // height and flange width (b_fu = b_fo)
    EXPECT_EQ(dims.back().role, SECTION_ITEM_DIMENSION);
    // The height on the left: x = 50 - 100/2 - 0.8 * 0.6 * 10 = -4.8, from y = 0 to 200.
    const SECTION_ITEM& h = dims[dims.size() - 2];
    EXPECT_DOUBLE_EQ(h.x[0], -4.8);
    EXPECT_DOUBLE_EQ(h.y[0], 0.0);
    EXPECT_DOUBLE_EQ(h.y[1], 200.0);
}

// Print: as high as the web clear of the roots, 200 - 10 - 10 - 12 - 12 = 156, from y = 10 + 12.
// Screen: as high as d_w = 150, centred in the clear web: 10 + 180/2 - 75 = 25, at 1 px per mm.
TEST(SectionDrawing, WebPlateHeightRules) {
    const STEEL_PROFILE p = I_Section(1);
    PLATE_RECORD plate{};
    plate.t = 8;
    SECTION_ITEMS_REQUEST r;
    r.profile = &p, r.x = 50;
    r.web_plate = &plate, r.web_plate_sides = 1;
    const std::vector<SECTION_ITEM> print_items = Build_Section_Items(r, SECTION_MEDIUM{});
    const SECTION_ITEM* print = First(print_items, SECTION_ITEM_WEB_PLATE);
    ASSERT_NE(print, nullptr);
    EXPECT_DOUBLE_EQ(print->y[0], 22.0);
    EXPECT_DOUBLE_EQ(print->y[1], 178.0);
    EXPECT_DOUBLE_EQ(print->x[0], 47.0);  // on the web face 50 - 6/2
    EXPECT_DOUBLE_EQ(print->x[2], 39.0);  // 8 mm thick
    const std::vector<SECTION_ITEM> screen_items = Build_Section_Items(r, Screen_Medium(1.0));
    const SECTION_ITEM* screen = First(screen_items, SECTION_ITEM_WEB_PLATE);
    ASSERT_NE(screen, nullptr);
    EXPECT_DOUBLE_EQ(screen->y[0], 25.0);
    EXPECT_DOUBLE_EQ(screen->y[1], 175.0);
    // No weld throat given: the screen draws no plate welds, the print fillets of leg t / sqrt(2).
    EXPECT_EQ(First(screen_items, SECTION_ITEM_WEB_PLATE_WELD), nullptr);
}

// A welded channel: the print's oriented corner welds with the wall thicknesses as legs, the
// screen's right triangles with legs t_fo and t_w in whole pixels (at 0.5 px per mm: 6 and 4).
TEST(SectionDrawing, CornerShapes) {
    STEEL_PROFILE c;
    Init_Steel_Profile(&c);
    c.type = PROFILE_U, c.h = 200, c.t_w = 8, c.b_fo = 80, c.t_fo = 12, c.b_fu = 80, c.t_fu = 12;
    c.rolled = 0, c.a_o = 4;
    SECTION_ITEMS_REQUEST r;
    r.profile = &c;
    const std::vector<SECTION_ITEM> print_items = Build_Section_Items(r, SECTION_MEDIUM{});
    const SECTION_ITEM* print = First(print_items, SECTION_ITEM_CORNER_WELD);
    ASSERT_NE(print, nullptr);
    EXPECT_DOUBLE_EQ(print->size, 8.0);
    EXPECT_DOUBLE_EQ(print->size_y, 12.0);
    EXPECT_EQ(print->shape, 0);
    const std::vector<SECTION_ITEM> screen_items = Build_Section_Items(r, Screen_Medium(0.5));
    const SECTION_ITEM* screen = First(screen_items, SECTION_ITEM_CORNER_WELD);
    ASSERT_NE(screen, nullptr);
    EXPECT_DOUBLE_EQ(screen->size, 6.0);
    EXPECT_DOUBLE_EQ(screen->size_y, 4.0);
    EXPECT_EQ(screen->shape, 1);
}

// The leg numbers of an angle: after the weld mark on paper, before it on the screen.
TEST(SectionDrawing, LabelsOfAnAngleBeforeOrAfterTheWelds) {
    STEEL_PROFILE l;
    Init_Steel_Profile(&l);
    l.type = PROFILE_L, l.h = 120, l.t_w = 12, l.b_fo = 80, l.t_fo = 12, l.rolled = 0, l.a_o = 4;
    SECTION_ITEMS_REQUEST r;
    r.profile = &l, r.flags = 1;
    const std::vector<int> print = Roles(Build_Section_Items(r, SECTION_MEDIUM{}));
    const std::vector<int> screen = Roles(Build_Section_Items(r, Screen_Medium(1.0)));
    const int O = SECTION_ITEM_OUTLINE, C = SECTION_ITEM_CORNER_WELD, L = SECTION_ITEM_LABEL;
    EXPECT_EQ(print, (std::vector<int>{O, C, L, L}));
    EXPECT_EQ(screen, (std::vector<int>{O, L, L, C}));
    r.flags = 0;
    EXPECT_EQ(Roles(Build_Section_Items(r, SECTION_MEDIUM{})), (std::vector<int>{O, C}));
}

// An angle 120 x 80 x 12 / 10 (leg h = 120 across, leg b = 80 up the page), rolled or welded.
STEEL_PROFILE Angle(int rolled) {
    STEEL_PROFILE l;
    Init_Steel_Profile(&l);
    l.mode = PROFILE_MODE_PARAMETRISED;
    l.type = PROFILE_L, l.h = 120, l.t_w = 12, l.b_fo = 80, l.t_fo = 10;
    l.rolled = rolled, l.r = rolled ? 11 : 0, l.r_2 = rolled ? 5.5 : 0, l.a_o = rolled ? 0 : 4;
    return l;
}

// The two media, the screen at 1.5 px per mm (whole pixels).
SECTION_MEDIUM Medium(bool screen) {
    if (screen) return Screen_Medium(1.5);
    SECTION_MEDIUM m;
    m.with_dimensions = 1, m.scale = 10, m.m3 = 0.6, m.md = 0.6;
    return m;
}

// The items of a section placed in its fitted box as the print's own block and the screen (at
// 1.5 px per mm, whole pixels) place it: the reference point where Place_Section puts it.
std::vector<SECTION_ITEM> Placed_Items(const STEEL_PROFILE& p, int mirror_y, int mirror_x, bool screen,
                                       const SECTION_MEDIUM& medium, int flags, SECTION_PLACE* place) {
    const double units = screen ? 1.5 : 1.0;
    Place_Section(&p, mirror_y, mirror_x, place);
    SECTION_ITEMS_REQUEST r;
    r.profile = &p, r.flags = flags, r.mirror_y = mirror_y, r.mirror_x = mirror_x;
    r.x = screen ? std::round(place->ref_x * units) : place->ref_x;
    r.y = screen ? std::round(place->ref_y * units) : place->ref_y;
    return Build_Section_Items(r, medium);
}

// An angle placed so, with its welds, in the media of Medium; the box in the medium's units.
std::vector<SECTION_ITEM> Placed_Angle(const STEEL_PROFILE& l, int mirror_y, int mirror_x, bool screen,
                                       SECTION_PLACE* place) {
    std::vector<SECTION_ITEM> items = Placed_Items(l, mirror_y, mirror_x, screen, Medium(screen), 1, place);
    const double units = screen ? 1.5 : 1.0;
    place->width *= units, place->height *= units;
    return items;
}

// A corner weld's two far corners from its root, as the media draw it: on paper the legs along x
// and y by orientation (0: -x +y, 1: +x +y, 2: +x -y, 3: -x -y); on the screen the right
// triangle (-lx, +ly), (0, +ly) turned by the direction (x' = c x + s y, y' = -s x + c y).
void Corner_Weld_Offsets(const SECTION_ITEM& it, bool screen, double dx[2], double dy[2]) {
    if (!screen) {
        const int sx[4] = {-1, 1, 1, -1}, sy[4] = {1, 1, -1, -1};
        const int o = it.shape >= 0 && it.shape <= 2 ? it.shape : 3;
        dx[0] = sx[o] * it.size, dy[0] = 0;
        dx[1] = sx[o] * it.size, dy[1] = sy[o] * it.size_y;
        return;
    }
    const double c = std::round(std::cos(it.direction)), s = std::round(std::sin(it.direction));
    const double px[2] = {-it.size, 0}, py[2] = {it.size_y, it.size_y};
    for (int k = 0; k < 2; ++k) dx[k] = c * px[k] + s * py[k], dy[k] = -s * px[k] + c * py[k];
}

// A mirrored or upside-down angle lies in the box it is fitted into, on paper and on the screen:
// its outline fills the box exactly, its leg numbers and its weld mark (welded: a corner weld
// from the root into the corner between the legs) lie inside, and mirrored about x it is the
// mirror image of the plain one in the same box, dimension lines and centroid included.
TEST(SectionDrawing, MirroredAngleLiesInItsBox) {
    for (const int rolled : {1, 0})
        for (const bool screen : {false, true})
            for (int mirror = 0; mirror < 4; ++mirror) {
                const int mirror_y = mirror & 1, mirror_x = mirror >> 1;
                STEEL_PROFILE l = Angle(rolled);
                ASSERT_EQ(Calc_Steel_Profile_Values(&l, nullptr, 0, ""), 0);
                const std::string what = std::string(screen ? "screen" : "paper") + (rolled ? " rolled" : " welded") +
                                         " mirror_y " + std::to_string(mirror_y) + " mirror_x " +
                                         std::to_string(mirror_x);
                SECTION_PLACE place;
                const std::vector<SECTION_ITEM> items = Placed_Angle(l, mirror_y, mirror_x, screen, &place);
                const double W = place.width, H = place.height;
                ASSERT_FALSE(items.empty()) << what;
                ASSERT_EQ(items[0].role, SECTION_ITEM_OUTLINE) << what;
                const std::vector<double>& ox = items[0].x;
                const std::vector<double>& oy = items[0].y;
                EXPECT_NEAR(*std::min_element(ox.begin(), ox.end()), 0, 1e-9) << what;
                EXPECT_NEAR(*std::max_element(ox.begin(), ox.end()), W, 1e-9) << what;
                EXPECT_NEAR(*std::min_element(oy.begin(), oy.end()), 0, 1e-9) << what;
                EXPECT_NEAR(*std::max_element(oy.begin(), oy.end()), H, 1e-9) << what;
                // The heel: the outline's point 1, at a corner of the box.
                const double heel_x = ox[1], heel_y = oy[1];
                EXPECT_TRUE(heel_x == 0 || heel_x == W) << what;
                EXPECT_TRUE(heel_y == 0 || heel_y == H) << what;
                int labels = 0, welds = 0;
                for (const SECTION_ITEM& it : items) {
                    if (it.role == SECTION_ITEM_LABEL) {
                        ++labels;
                        const double lx = (it.x[0] + it.x[1]) / 2, ly = (it.y[2] + it.y[3]) / 2;
                        EXPECT_TRUE(lx > 0 && lx < W && ly > 0 && ly < H) << what << " label " << it.text;
                    } else if (it.role == SECTION_ITEM_CORNER_WELD) {
                        ++welds;
                        double dx[2], dy[2];
                        Corner_Weld_Offsets(it, screen, dx, dy);
                        for (int k = 0; k < 2; ++k) {
                            // From the root towards the heel and no further than it.
                            EXPECT_GE(dx[k] * (heel_x - it.x[0]), 0) << what;
                            EXPECT_GE(dy[k] * (heel_y - it.y[0]), 0) << what;
                            EXPECT_LE(std::fabs(dx[k]), std::fabs(heel_x - it.x[0]) + 1e-9) << what;
                            EXPECT_LE(std::fabs(dy[k]), std::fabs(heel_y - it.y[0]) + 1e-9) << what;
                        }
                    }
                }
                EXPECT_EQ(labels, 2) << what;
                EXPECT_EQ(welds, rolled ? 0 : 1) << what;
                if (!mirror_x) continue;
                // The mirror image of the plain angle about the box's middle, item by item.
                SECTION_PLACE plain_place;
                const std::vector<SECTION_ITEM> plain = Placed_Angle(l, mirror_y, 0, screen, &plain_place);
                ASSERT_EQ(plain.size(), items.size()) << what;
                for (std::size_t k = 0; k < items.size(); ++k) {
                    ASSERT_EQ(items[k].role, plain[k].role) << what << " item " << k;
                    ASSERT_EQ(items[k].x.size(), plain[k].x.size()) << what << " item " << k;
                    std::vector<double> mirrored = items[k].x, image;
                    for (double x : plain[k].x) image.push_back(W - x);
                    if (items[k].role == SECTION_ITEM_DIMENSION) {  // a width still runs from right to left
                        std::sort(mirrored.begin(), mirrored.end());
                        std::sort(image.begin(), image.end());
                    }
                    for (std::size_t i = 0; i < image.size(); ++i)
                        EXPECT_NEAR(mirrored[i], image[i], 1e-9) << what << " item " << k << " point " << i;
                    EXPECT_EQ(items[k].y, plain[k].y) << what << " item " << k;
                }
                if (screen) continue;
                // The centroid mark: 120 - z_s from the heel along leg h, mirrored with the angle.
                const double S = place.ref_x + place.axes_x + place.S_x;
                const double plain_S = plain_place.ref_x + plain_place.axes_x + plain_place.S_x;
                EXPECT_NEAR(S, W - plain_S, 1e-9) << what;
                EXPECT_GT(S, 0) << what;
                EXPECT_LT(S, W) << what;
                EXPECT_DOUBLE_EQ(place.ref_y + place.axes_y + place.S_y,
                                 plain_place.ref_y + plain_place.axes_y + plain_place.S_y)
                    << what;
            }
}

// The axes cross stands at the centroid and follows the angle when it is mirrored or turned upside
// down, on paper and on the screen: both its axes point from the legs' tips towards the heel (z
// along leg h across the page, y along leg b up or down it), so that a mirrored angle's cross is
// the mirror image of the plain one; one mirror turns the cross from its first axis to its second
// the other way round, two mirrors restore it. A section that is not an angle keeps z down the page
// and y to the left however it is mirrored. Without the medium asking, no cross.
TEST(SectionDrawing, AxesCrossFollowsAMirroredAngle) {
    STEEL_PROFILE l = Angle(0);
    ASSERT_EQ(Calc_Steel_Profile_Values(&l, nullptr, 0, ""), 0);
    const auto axes_of = [](const std::vector<SECTION_ITEM>& items) -> const SECTION_ITEM* {
        const SECTION_ITEM* found = nullptr;
        int count = 0;
        for (const SECTION_ITEM& it : items)
            if (it.role == SECTION_ITEM_AXES) found = &it, ++count;
        return count == 1 ? found : nullptr;
    };
    for (const bool screen : {false, true})
        for (int mirror = 0; mirror < 4; ++mirror) {
            const int mirror_y = mirror & 1, mirror_x = mirror >> 1;
            const std::string what = std::string(screen ? "screen" : "paper") + " mirror_y " +
                                     std::to_string(mirror_y) + " mirror_x " + std::to_string(mirror_x);
            SECTION_PLACE place;
            SECTION_MEDIUM m = Medium(screen);
            m.axes_cross = 1, m.centre_marks = 1;
            const std::vector<SECTION_ITEM> items = Placed_Items(l, mirror_y, mirror_x, screen, m, 0, &place);
            ASSERT_FALSE(items.empty()) << what;
            const SECTION_ITEM* axes = axes_of(items);
            ASSERT_NE(axes, nullptr) << what;
            // Before the shear centre, at its centroid S.
            ASSERT_EQ(items.back().role, SECTION_ITEM_SHEAR_CENTRE) << what;
            EXPECT_EQ(axes, &items[items.size() - 2]) << what;
            const double Sx = axes->x[0], Sy = axes->y[0];
            EXPECT_DOUBLE_EQ(Sx, items.back().x[0]) << what;
            EXPECT_DOUBLE_EQ(Sy, items.back().y[0]) << what;
            // The heel: the outline's point 1.
            const double heel_x = items[0].x[1], heel_y = items[0].y[1];
            ASSERT_TRUE(axes->text && axes->text_2) << what;
            const bool z_first = std::string(axes->text) == "z";
            EXPECT_EQ(std::string(z_first ? axes->text_2 : axes->text), "y") << what;
            const double z = z_first ? axes->direction : axes->direction + axes->opening;
            const double y = z_first ? axes->direction + axes->opening : axes->direction;
            EXPECT_NEAR(std::sin(z), 0.0, 1e-12) << what;
            EXPECT_GT(std::cos(z) * (heel_x - Sx), 0.0) << what << " z towards the heel";
            EXPECT_NEAR(std::cos(y), 0.0, 1e-12) << what;
            EXPECT_GT(std::sin(y) * (heel_y - Sy), 0.0) << what << " y towards the heel";
            EXPECT_NEAR(std::fabs(axes->opening), std::numbers::pi / 2, 1e-12) << what;
            EXPECT_EQ(axes->opening > 0, mirror_y == mirror_x) << what;
        }
    // An I section: z down the page (+y), y to the left (-x), the same mirrored.
    STEEL_PROFILE i = I_Section(0);
    ASSERT_EQ(Calc_Steel_Profile_Values(&i, nullptr, 0, ""), 0);
    for (int mirror = 0; mirror < 4; ++mirror) {
        SECTION_ITEMS_REQUEST r;
        r.profile = &i, r.x = 50, r.mirror_y = mirror & 1, r.mirror_x = mirror >> 1;
        SECTION_MEDIUM m;
        m.axes_cross = 1;
        const std::vector<SECTION_ITEM> items = Build_Section_Items(r, m);
        const SECTION_ITEM* axes = axes_of(items);
        ASSERT_NE(axes, nullptr) << mirror;
        EXPECT_EQ(std::string(axes->text), "z") << mirror;
        EXPECT_EQ(std::string(axes->text_2), "y") << mirror;
        EXPECT_NEAR(std::cos(axes->direction), 0.0, 1e-12) << mirror;
        EXPECT_GT(std::sin(axes->direction), 0.0) << mirror;
        EXPECT_NEAR(std::cos(axes->direction + axes->opening), -1.0, 1e-12) << mirror;
        EXPECT_NEAR(axes->x[0], 50.0, 1e-9) << mirror;
        EXPECT_NEAR(axes->y[0], 100.0, 1e-9) << mirror;
    }
    SECTION_ITEMS_REQUEST r;
    r.profile = &l;
    EXPECT_EQ(axes_of(Build_Section_Items(r, SECTION_MEDIUM{})), nullptr);
}

// The shear-centre mark as both media place it, in mm from the corner of the fitted box: the last
// item of a request with the centroid marks, its reference point where Place_Section puts it.
bool Shear_Centre_Mark(const STEEL_PROFILE& p, int mirror_y, int mirror_x, bool screen, double* x, double* y) {
    const double units = screen ? 1.5 : 1.0;
    SECTION_PLACE place;
    SECTION_MEDIUM m = screen ? Screen_Medium(units) : SECTION_MEDIUM{};
    m.centre_marks = 1;
    const std::vector<SECTION_ITEM> items = Placed_Items(p, mirror_y, mirror_x, screen, m, 0, &place);
    if (items.empty() || items.back().role != SECTION_ITEM_SHEAR_CENTRE) return false;
    *x = items.back().x[1] / units, *y = items.back().y[1] / units;
    return true;
}

// The shear centre M stands where the section has it, on paper and on the screen alike, plain and
// upside down (and an angle mirrored): for a T 100 x 120 (flange 10, web 8) where the mid-lines
// of flange and web meet, x = 50 and 5 mm from the flange's outer face, at the bottom of the box
// when the T stands upside down; for the angle 120 x 80 x 12 / 10 where the legs' mid-lines
// meet, 5 mm from the back of leg b and 6 mm from the back of leg h; for a channel 120 x 80
// (web 12, flanges 10), which the flip does not turn over, on the back of the web at mid-height,
// e = 3 b'^2 t_f / (6 b' t_f + h' t_w) = 3 * 74^2 * 10 / (6 * 74 * 10 + 110 * 12) = 28.52 mm
// from the web's mid-line (b' = 80 - 6, h' = 120 - 10), so 22.52 mm left of the box.
TEST(SectionDrawing, ShearCentreMarkStandsWhereTheSectionHasItOnBothMedia) {
    STEEL_PROFILE t;
    Init_Steel_Profile(&t);
    t.mode = PROFILE_MODE_PARAMETRISED;
    t.type = PROFILE_T, t.h = 120, t.t_w = 8, t.b_fo = 100, t.t_fo = 10, t.rolled = 0, t.a_o = 4;
    ASSERT_EQ(Calc_Steel_Profile_Values(&t, nullptr, 0, ""), 0);
    STEEL_PROFILE l = Angle(0);
    ASSERT_EQ(Calc_Steel_Profile_Values(&l, nullptr, 0, ""), 0);
    STEEL_PROFILE c;
    Init_Steel_Profile(&c);
    c.mode = PROFILE_MODE_PARAMETRISED;
    c.type = PROFILE_U, c.h = 120, c.t_w = 12, c.b_fo = 80, c.t_fo = 10, c.b_fu = 80, c.t_fu = 10;
    c.rolled = 0, c.a_o = 4;
    ASSERT_EQ(Calc_Steel_Profile_Values(&c, nullptr, 0, ""), 0);
    for (const bool screen : {false, true}) {
        const double tol = screen ? 1.0 / 1.5 : 0.01;  // a pixel at 1.5 px per mm
        for (int mirror_y = 0; mirror_y < 2; ++mirror_y) {
            const std::string what = std::string(screen ? "screen" : "paper") + " mirror_y " + std::to_string(mirror_y);
            double x = 0, y = 0;
            ASSERT_TRUE(Shear_Centre_Mark(t, mirror_y, 0, screen, &x, &y)) << what;
            EXPECT_NEAR(x, 50.0, tol) << "T " << what;
            EXPECT_NEAR(y, mirror_y ? 115.0 : 5.0, tol) << "T " << what;
            for (int mirror_x = 0; mirror_x < 2; ++mirror_x) {
                ASSERT_TRUE(Shear_Centre_Mark(l, mirror_y, mirror_x, screen, &x, &y)) << what;
                EXPECT_NEAR(x, mirror_x ? 115.0 : 5.0, tol) << "angle " << what << " mirror_x " << mirror_x;
                EXPECT_NEAR(y, mirror_y ? 6.0 : 74.0, tol) << "angle " << what << " mirror_x " << mirror_x;
            }
            ASSERT_TRUE(Shear_Centre_Mark(c, mirror_y, 0, screen, &x, &y)) << what;
            EXPECT_NEAR(x, 6.0 - 28.52, 0.01 + tol) << "channel " << what;
            EXPECT_NEAR(y, 60.0, tol) << "channel " << what;
        }
    }
    // Without the marks, or for a section whose shear centre is its centroid, no such item.
    SECTION_ITEMS_REQUEST r;
    r.profile = &t;
    EXPECT_NE(Build_Section_Items(r, SECTION_MEDIUM{}).back().role, SECTION_ITEM_SHEAR_CENTRE);
    STEEL_PROFILE i = I_Section(0);
    ASSERT_EQ(Calc_Steel_Profile_Values(&i, nullptr, 0, ""), 0);
    r.profile = &i;
    SECTION_MEDIUM marks;
    marks.centre_marks = 1;
    EXPECT_NE(Build_Section_Items(r, marks).back().role, SECTION_ITEM_SHEAR_CENTRE);
}

}  // namespace
