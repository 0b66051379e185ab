// The model sketch of the plate page: the outline corners mapped into the sketch box.
#include <gtest/gtest.h>

#include "stahl_ec3/knotenblech/knotenblech_window.h"

namespace {

EDITING_STATE Rectangle_200_x_300() {
    EDITING_STATE s{};
    s.outline_count = 4;
    const double xy[4][2] = {{0, 300}, {200, 300}, {200, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) s.outline[i] = {i + 1, xy[i][0], xy[i][1]};
    return s;
}

}  // namespace

TEST(ModelSketch, RectangleIsScaledByItsLongerSideAndCentred) {
    // Box (0, 0)-(360, 480), 20 px margin: 320 x 440 px for 200 x 300 mm;
    // scale = min(320 / 200, 440 / 300) = min(1.6, 1.4667) = 1.4667 px/mm.
    // Centre (180, 240); corner (0, 300): x = 180 - 100 * 1.4667 = 33.33 -> 33,
    // y = 240 - 150 * 1.4667 = 20; corner (200, 0): x = 326.67 -> 327, y = 460.
    const auto p = Sketch_Outline_Points(Rectangle_200_x_300(), 0, 0, 360, 480);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].x, 33);
    EXPECT_EQ(p[0].y, 20);
    EXPECT_EQ(p[1].x, 327);
    EXPECT_EQ(p[1].y, 20);
    EXPECT_EQ(p[2].x, 327);
    EXPECT_EQ(p[2].y, 460);
    EXPECT_EQ(p[3].x, 33);
    EXPECT_EQ(p[3].y, 460);
}

TEST(ModelSketch, NoCornersOrNoRoomGiveNothingAndAPointSitsInTheMiddle) {
    EDITING_STATE none{};
    EXPECT_TRUE(Sketch_Outline_Points(none, 0, 0, 360, 480).empty());
    EXPECT_TRUE(Sketch_Outline_Points(Rectangle_200_x_300(), 0, 0, 30, 30).empty());
    EDITING_STATE point{};
    point.outline_count = 2;
    point.outline[0] = {1, 50, 50};
    point.outline[1] = {2, 50, 50};
    const auto p = Sketch_Outline_Points(point, 0, 0, 100, 200);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].x, 50);
    EXPECT_EQ(p[0].y, 100);
}
