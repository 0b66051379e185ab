// The model sketch of the input pages: the fitted scale and where the outline corners fall.
#include <gtest/gtest.h>

#include <cmath>

#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_editstate.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_sketch.h"

namespace {

KNOTENBLECH_MODEL* Model_with_Outline(std::initializer_list<std::pair<double, double>> corners) {
    static KNOTENBLECH_MODEL model;
    Init_Model(&model);
    model.outline_count = 0;
    for (auto [x, y] : corners) {
        model.outline[model.outline_count] = {model.outline_count + 1, x, y};
        ++model.outline_count;
    }
    return &model;
}

}  // namespace

TEST(ModelSketch, RectangleIsScaledByItsTighterSide) {
    // 200 x 300 mm into 320 x 440 px: scale = min(320 / 200, 440 / 300) = min(1.6, 1.4667)
    // = 1.4667 px/mm; fitted size 200 * 1.4667 = 293.3 -> 293 by 300 * 1.4667 = 440 px;
    // bounds: minima 0 - 1 = -1, maxima 293 + 1 = 294 and 440 + 1 = 441.
    Fit_Sketch_Scale(Model_with_Outline({{0, 300}, {200, 300}, {200, 0}, {0, 0}}), 320, 440);
    const INPUT_EDIT_STATE* s = Get_Input_Edit_State();
    EXPECT_NEAR(s->sketch_scale, 440.0 / 300.0, 1e-12);
    EXPECT_EQ(s->sketch_width, 293);
    EXPECT_EQ(s->sketch_height, 440);
    EXPECT_EQ(s->sketch_xmin_px, -1);
    EXPECT_EQ(s->sketch_ymin_px, -1);
    EXPECT_EQ(s->sketch_xmax_px, 294);
    EXPECT_EQ(s->sketch_ymax_px, 441);
    // The corner (0, 0) lies 20 px plus one inside the element's upper left corner; the plate's
    // y axis points down: (200, 300) at 21 + 293 = 314, 21 + 440 = 461.
    const SKETCH_POINT origin = Sketch_Screen_Point(100, 50, 0, 0);
    EXPECT_EQ(origin.x, 121);
    EXPECT_EQ(origin.y, 71);
    const SKETCH_POINT far = Sketch_Screen_Point(0, 0, 200, 300);
    EXPECT_EQ(far.x, 314);
    EXPECT_EQ(far.y, 461);
}

TEST(ModelSketch, AnOutlineWithoutExtentKeepsScaleZero) {
    Fit_Sketch_Scale(Model_with_Outline({{50, 50}, {50, 50.5}}), 300, 300);
    EXPECT_EQ(Get_Input_Edit_State()->sketch_scale, 0.0);
    Fit_Sketch_Scale(Model_with_Outline({}), 300, 300);
    EXPECT_EQ(Get_Input_Edit_State()->sketch_scale, 0.0);
}

TEST(ModelSketch, MemberAxesEndOnThePlateExtent) {
    // Through (100, 50) at 45 degrees (slope 1) across 300 x 200 mm: at x = 0 the axis would
    // lie at y = 50 - 100 = -50 < 0, so it starts at y = 0, x = 100 - 50 = 50; at x = 300 it
    // would lie at y = 200 + 50 = 250 > 200, so it ends at y = 200, x = 150 + 100 = 250.
    const Axis_Ends e = Weld_Axis_Ends(100, 50, 45, 300, 200);
    EXPECT_NEAR(e.x0, 50.0, 1e-9);
    EXPECT_NEAR(e.y0, 0.0, 1e-9);
    EXPECT_NEAR(e.x1, 250.0, 1e-9);
    EXPECT_NEAR(e.y1, 200.0, 1e-9);
    // A vertical bolt-group axis at x = 100 runs from y = 0 to y = 200.
    const Axis_Ends v = Bolt_Axis_Ends(100, 50, 90, 300, 200);
    EXPECT_NEAR(v.x0, 100.0, 1e-5);  // slope 1e8 stands for vertical
    EXPECT_NEAR(v.y0, 0.0, 1e-9);
    EXPECT_NEAR(v.x1, 100.0, 1e-5);
    EXPECT_NEAR(v.y1, 200.0, 1e-9);
    // A horizontal axis keeps its ends at x = 0 and x = W.
    const Axis_Ends h = Bolt_Axis_Ends(100, 50, 0, 300, 200);
    EXPECT_NEAR(h.x0, 0.0, 1e-9);
    EXPECT_NEAR(h.x1, 300.0, 1e-9);
    EXPECT_NEAR(h.y1, 50.0, 1e-9);
}

TEST(ModelSketch, TheBoltFieldFrameRunsRoundTheOuterBolts) {
    BOLT_GROUP g{};
    g.arrangement = BOLTS_REGULAR;
    g.rows_x = 3;
    g.rows_y = 2;
    g.bolt_count = 6;
    // Rows of three in storage order: 0 1 2 / 3 4 5.
    EXPECT_EQ(Bolt_Field_Frame(g), (std::vector<int>{0, 1, 2, 5, 4, 3, 0}));
    g.arrangement = BOLTS_CIRCLE;
    g.bolt_count = 4;
    EXPECT_EQ(Bolt_Field_Frame(g), (std::vector<int>{0, 1, 2, 3, 0}));
    g.arrangement = BOLTS_FREE;
    EXPECT_TRUE(Bolt_Field_Frame(g).empty());
}

TEST(ModelSketch, AConnectionProfileBeyondThePlateWidensTheFittedExtent) {
    // Plate 200 x 300 mm (outline_width/height as the data check sets them). One bolt group
    // with a profile at the angle 90 degrees (its axis points down, +y), load point (100, 250),
    // dl = 30, b_1 = b_2 = 40, db = 0: the profile strip runs along y from 250 - 30 = 220 to
    // 250 + sqrt(200^2 + 300^2) = 250 + 360.555 = 610.555 mm and across x from 60 to 140 mm.
    // Extent: x 0..200, y 0..610.555 -> scale = min(200 / 200, 400 / 610.555) = 0.65514 px/mm.
    KNOTENBLECH_MODEL* m = Model_with_Outline({{0, 300}, {200, 300}, {200, 0}, {0, 0}});
    m->outline_width = 200.0;
    m->outline_height = 300.0;
    m->bolt_group_count = 1;
    BOLT_GROUP& g = m->bolt_groups[0];
    g.state = GROUP_LOAD_TRANSFER;
    g.has_profile = 1;
    g.load_x = 100.0;
    g.load_y = 250.0;
    g.angle = 90.0;
    g.delta_l = 30.0;
    g.delta_b = 0.0;
    g.b_1 = 40.0;
    g.b_2 = 40.0;
    Fit_Sketch_Scale(m, 200, 400);
    const INPUT_EDIT_STATE* s = Get_Input_Edit_State();
    const double y_max = 250.0 + std::sqrt(200.0 * 200.0 + 300.0 * 300.0);
    EXPECT_NEAR(s->sketch_scale, 400.0 / y_max, 1e-9);
    EXPECT_EQ(s->sketch_ymax_px, static_cast<int>(std::lround(y_max * 400.0 / y_max)) + 1);
    EXPECT_EQ(s->sketch_xmax_px, static_cast<int>(std::lround(200.0 * 400.0 / y_max)) + 1);
    // Switched off, the group no longer counts: the plate alone, scale min(1, 400 / 300) = 1.
    g.state = GROUP_OFF;
    Fit_Sketch_Scale(m, 200, 400);
    EXPECT_NEAR(s->sketch_scale, 1.0, 1e-12);
}
