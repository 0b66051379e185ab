// The model sketch of the input pages: the fitted scale and where the outline corners fall.
#include <gtest/gtest.h>

#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_editstate.h"
#include "stahl_ec3/knotenblech/knotenblech_sketch.h"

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
