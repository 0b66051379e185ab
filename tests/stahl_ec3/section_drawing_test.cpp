// What is drawn of a section: the items and their order for the print and the screen media, the
// two web-plate height rules, the corner shapes, and nothing without a profile.
#include "stahl_ec3/section_drawing.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
