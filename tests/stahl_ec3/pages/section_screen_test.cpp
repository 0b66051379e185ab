// The screen sketch of a profile cross-section: fitting into the rectangle, the thick outline,
// the turn about the centroid or the reference point, the weld marks of welded sections, the
// axes, and what draws nothing. Calls are read from the drawing record, pictures from the raster.
#include "stahl_ec3/pages/section_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/pxrecord.h"
#include "stahl_ec3/pages/screen_colors.h"
#include "tests/sheetkit/golden.h"

namespace {

class SectionScreen : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(640, 480);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_Screen_Colors();
        pxFgc(Screen_Colors.black);
    }
    void TearDown() override {
        KTW_Stop_Px_Recording();
        Exit_Grafik_Mode();
    }
    static int Count_Prefix(const std::string& prefix) {
        int n = 0;
        for (const std::string& l : KTW_Px_Record())
            if (l.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    static bool Has(const std::string& line) {
        for (const std::string& l : KTW_Px_Record())
            if (l == line) return true;
        return false;
    }
};

// A parametrised welded I section (values computed by the sketch itself).
STEEL_PROFILE I_Section(double h, double b, int rolled) {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.type = PROFILE_I;
    p.h = h, p.t_w = 10, p.b_fo = b, p.t_fo = 20, p.b_fu = b, p.t_fu = 20;
    p.rolled = rolled, p.r = rolled ? 15 : 0, p.a_o = rolled ? 0 : 5, p.a_u = rolled ? 0 : 5;
    return p;
}

SCREEN_SECTION_DRAWING Request(STEEL_PROFILE* p, int left, int top, int right, int bottom) {
    SCREEN_SECTION_DRAWING r;
    Clear_Screen_Section_Drawing(&r);
    r.left = left, r.top = top, r.right = right, r.bottom = bottom;
    r.profile = p;
    r.fill_colour = Screen_Colors.pale_blue;
    r.outline_colour = Screen_Colors.black;
    r.width = 1;
    return r;
}

}  // namespace

TEST(SectionScreenRecord, ClearedRecordHasNoColours) {
    SCREEN_SECTION_DRAWING r;
    r.left = 5, r.scale = 2, r.axes = 1;
    Clear_Screen_Section_Drawing(&r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.scale, 0.0);
    EXPECT_EQ(r.axes, 0);
    EXPECT_EQ(r.profile, nullptr);
    EXPECT_EQ(r.fill_colour, -1);
    EXPECT_EQ(r.outline_colour, -1);
    EXPECT_EQ(r.background_colour, -1);
    Clear_Screen_Section_Drawing(nullptr);  // nothing to clear
}

// 300 x 300 mm into 400 x 300 px: the inner rectangle is 380 x 280 px, sx = 380/300, sy = 280/300;
// the height limits: scale 280/300 = 0.9333 px/mm, and the rectangle shrinks to
// right = left + round(300 x 0.9333) + 20 = left + 300.
TEST_F(SectionScreen, FittedSketchShrinksTheRectangleToTheSection) {
    STEEL_PROFILE p = I_Section(300, 300, 1);
    SCREEN_SECTION_DRAWING r = Request(&p, 20, 30, 420, 330);
    KTW_Start_Px_Recording();
    Draw_Screen_Profile_Section(&r, 0);
    double scale = 0;
    Get_Screen_Section_Centroid(nullptr, nullptr, &scale);
    EXPECT_DOUBLE_EQ(scale, 280.0 / 300.0);
    EXPECT_EQ(r.right, 20 + 300);
    EXPECT_EQ(r.bottom, 330);
    EXPECT_TRUE(Has("pxRect 20 30 320 330"));
    // The symmetric section's centroid lies in the middle: x 20 + 10 + 140, y 30 + 10 + 140.
    int sx = 0, sy = 0;
    Get_Screen_Section_Centroid(&sx, &sy, nullptr);
    EXPECT_EQ(sx, 170);
    EXPECT_EQ(sy, 180);
}

TEST_F(SectionScreen, ThickOutlineIsShiftedAndTracedInBlack) {
    STEEL_PROFILE p = I_Section(200, 100, 1);
    SCREEN_SECTION_DRAWING r = Request(&p, 0, 0, 300, 300);
    r.width = 4;
    KTW_Start_Px_Recording();
    Draw_Screen_Profile_Section(&r, 0);
    // 44 edges 4 px wide along the shifted outline, then the 44 exact edges 1 px wide.
    int wide = 0, thin = 0;
    for (const std::string& l : KTW_Px_Record()) {
        if (l.rfind("pxTkLn ", 0) != 0) continue;
        const char last = l.back();
        wide += last == '4';
        thin += last == '1';
    }
    EXPECT_EQ(wide, 44);
    EXPECT_GE(thin, 44);
}

TEST_F(SectionScreen, TurnAboutCentroidOrReferencePoint) {
    // An I section turned by 90 degrees keeps its centroid where it was.
    STEEL_PROFILE p = I_Section(200, 100, 1);
    SCREEN_SECTION_DRAWING r = Request(&p, 100, 100, 0, 0);
    r.scale = 1.0;
    Draw_Screen_Profile_Section(&r, 0);
    int sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
    Get_Screen_Section_Centroid(&sx0, &sy0, nullptr);
    r.angle = 90;
    Draw_Screen_Profile_Section(&r, 0);
    Get_Screen_Section_Centroid(&sx1, &sy1, nullptr);
    EXPECT_EQ(sx1, sx0);
    EXPECT_EQ(sy1, sy0);
    // A channel turns about its reference point (100, 100): its centroid moves with it.
    STEEL_PROFILE c;
    Init_Steel_Profile(&c);
    c.type = PROFILE_U, c.h = 200, c.t_w = 8, c.b_fo = 80, c.t_fo = 11, c.rolled = 0;
    SCREEN_SECTION_DRAWING rc = Request(&c, 100, 100, 0, 0);
    rc.scale = 1.0;
    Draw_Screen_Profile_Section(&rc, 0);
    Get_Screen_Section_Centroid(&sx0, &sy0, nullptr);
    rc.angle = 90;
    Draw_Screen_Profile_Section(&rc, 0);
    Get_Screen_Section_Centroid(&sx1, &sy1, nullptr);
    // Turned counter-clockwise by 90 degrees about (100, 100): (x, y) -> (100 + (y - 100), 100 - (x - 100)).
    EXPECT_EQ(sx1, 100 + (sy0 - 100));
    EXPECT_EQ(sy1, 100 - (sx0 - 100));
}

TEST_F(SectionScreen, WeldMarksOfWeldedSections) {
    // A welded I section: two seam lines and four weld triangles; a rolled one none.
    STEEL_PROFILE p = I_Section(200, 100, 0);
    SCREEN_SECTION_DRAWING r = Request(&p, 0, 0, 300, 300);
    KTW_Start_Px_Recording();
    Draw_Screen_Profile_Section(&r, 0);
    const int welded = Count_Prefix("pxFill 3 ");
    EXPECT_EQ(welded, 4);
    STEEL_PROFILE rolled = I_Section(200, 100, 1);
    r.profile = &rolled;
    KTW_Start_Px_Recording();
    Draw_Screen_Profile_Section(&r, 0);
    EXPECT_EQ(Count_Prefix("pxFill 3 "), 0);
    // A welded channel with a_o = 0 still gets its two corner welds on screen.
    STEEL_PROFILE c;
    Init_Steel_Profile(&c);
    c.type = PROFILE_U, c.h = 200, c.t_w = 8, c.b_fo = 80, c.t_fo = 11, c.rolled = 0, c.a_o = 0;
    r.profile = &c;
    KTW_Start_Px_Recording();
    Draw_Screen_Profile_Section(&r, 0);
    EXPECT_EQ(Count_Prefix("pxFill 3 "), 2);
}

TEST_F(SectionScreen, AxesOfASymmetricSectionHaveNoShearCentre) {
    STEEL_PROFILE p = I_Section(200, 100, 1);
    SCREEN_SECTION_DRAWING r = Request(&p, 0, 0, 300, 300);
    r.axes = 1;
    KTW_Start_Px_Recording();
    Draw_Screen_Profile_Section(&r, 0);
    int sx = 0, sy = 0;
    Get_Screen_Section_Centroid(&sx, &sy, nullptr);
    EXPECT_TRUE(Has("pxText " + std::to_string(sx + 4) + " " + std::to_string(sy) + " \"S\" 1"));
    EXPECT_EQ(Count_Prefix("pxText ") - Count_Prefix("pxText " + std::to_string(sx + 4)), 2);  // the labels y, z
    for (const std::string& l : KTW_Px_Record()) EXPECT_EQ(l.find("\"M\""), std::string::npos) << l;
}

TEST_F(SectionScreen, NothingForRefusedProfilesAndTinyExtents) {
    STEEL_PROFILE p = I_Section(200, 100, 1);
    p.type = 0;
    SCREEN_SECTION_DRAWING r = Request(&p, 0, 0, 300, 300);
    KTW_Start_Px_Recording();
    Draw_Screen_Profile_Section(&r, 0);
    STEEL_PROFILE flat;
    Init_Steel_Profile(&flat);
    flat.type = PROFILE_FLACHSTAHL, flat.h = 0.5, flat.t_w = 0.5;
    r.profile = &flat;
    Draw_Screen_Profile_Section(&r, 0);
    Draw_Screen_Profile_Section(nullptr, 0);
    EXPECT_TRUE(KTW_Px_Record().empty() || Count_Prefix("pxRect") == 0);
    EXPECT_EQ(r.right, 300);
}

TEST_F(SectionScreen, StiffenersOnBothFacesOfTheWeb) {
    // A pair of full-height stiffeners of an I section: two 12-corner polygons, the right one the
    // mirror of the left one about the web's axis.
    STEEL_PROFILE p = I_Section(300, 200, 1);
    SCREEN_SECTION_DRAWING r = Request(&p, 100, 50, 0, 0);
    r.scale = 1.0;
    PLATE_RECORD stiffener{};
    stiffener.t = 10;
    r.stiffener = &stiffener;
    r.stiffeners = 1;
    KTW_Start_Px_Recording();
    Draw_Screen_Profile_Section(&r, 0);
    std::vector<std::string> polygons;
    for (const std::string& l : KTW_Px_Record())
        if (l.rfind("pxFill 12 ", 0) == 0) polygons.push_back(l);
    ASSERT_EQ(polygons.size(), 2u);
    // The reference point of the I section is the middle of its upper flange, x = 100; the web is
    // 10 px thick, so the left stiffener's outer edge lies at 100 - 5 - (200 - 10)/2 = 0 and the
    // right one's at 200.
    EXPECT_EQ(polygons[0].find("pxFill 12 (0,"), 0u) << polygons[0];
    EXPECT_EQ(polygons[1].find("pxFill 12 (200,"), 0u) << polygons[1];
    // Without a thickness an I section gets none.
    stiffener.t = 0;
    KTW_Start_Px_Recording();
    Draw_Screen_Profile_Section(&r, 0);
    EXPECT_EQ(Count_Prefix("pxFill 12 "), 0);
}

TEST_F(SectionScreen, GoldenSketches) {
    STEEL_PROFILE i = I_Section(300, 200, 0);
    SCREEN_SECTION_DRAWING r = Request(&i, 10, 10, 310, 230);
    r.axes = 1;
    PLATE_RECORD plate{};
    plate.t = 8, plate.b = 150;
    r.web_plate = &plate, r.web_plate_sides = 2, r.web_plate_weld_a = 4;
    Draw_Screen_Profile_Section(&r, 0);
    STEEL_PROFILE c;
    Init_Steel_Profile(&c);
    c.type = PROFILE_U, c.h = 200, c.t_w = 8, c.b_fo = 80, c.t_fo = 11, c.rolled = 1, c.r = 11, c.r_2 = 5.5;
    SCREEN_SECTION_DRAWING rc = Request(&c, 330, 10, 630, 230);
    rc.width = 3;
    rc.axes = 1;
    Draw_Screen_Profile_Section(&rc, 0);
    STEEL_PROFILE t;
    Init_Steel_Profile(&t);
    t.type = PROFILE_ROHR, t.h = 168.3, t.t_w = 8;
    SCREEN_SECTION_DRAWING rt = Request(&t, 10, 250, 310, 470);
    Draw_Screen_Profile_Section(&rt, 0);
    STEEL_PROFILE l;
    Init_Steel_Profile(&l);
    l.type = PROFILE_L, l.h = 120, l.t_w = 12, l.b_fo = 80, l.t_fo = 12, l.rolled = 0;
    SCREEN_SECTION_DRAWING rl = Request(&l, 330, 250, 630, 470);
    rl.axes = 1;
    rl.angle = 30;
    Draw_Screen_Profile_Section(&rl, 1);
    sheetkit_test::Expect_Golden_Screen("section_screen.png");
}

// An angle 120 x 80 x 12 fitted into 400 x 300 px (scale min(380/120, 280/80) = 3.1667 px/mm, the
// rectangle shrinking to 20 + 380 by 20 + round(80 x 3.1667) = 273): plain, upside down, mirrored
// and both, its filled outline (18 points) lies in the fitted box, from 10 px inside its left edge
// to 10 px inside its right one, the heel at the left or, mirrored, at the right.
TEST_F(SectionScreen, MirroredAngleLiesInTheFittedBox) {
    for (int mirror = 0; mirror < 4; ++mirror) {
        STEEL_PROFILE l;
        Init_Steel_Profile(&l);
        l.type = PROFILE_L, l.h = 120, l.t_w = 12, l.b_fo = 80, l.t_fo = 12, l.rolled = 1, l.r = 13, l.r_2 = 6.5;
        SCREEN_SECTION_DRAWING r = Request(&l, 0, 0, 400, 300);
        r.mirror_y = mirror & 1, r.mirror_x = mirror >> 1;
        KTW_Start_Px_Recording();
        Draw_Screen_Profile_Section(&r, 0);
        EXPECT_EQ(r.right, 400) << mirror;
        EXPECT_EQ(r.bottom, 273) << mirror;
        std::vector<int> x, y;
        for (const std::string& line : KTW_Px_Record()) {
            if (line.rfind("pxFill 18 ", 0) != 0) continue;
            for (std::size_t at = line.find('('); at != std::string::npos; at = line.find('(', at + 1)) {
                int a = 0, b = 0;
                if (std::sscanf(line.c_str() + at, "(%d,%d)", &a, &b) == 2) x.push_back(a), y.push_back(b);
            }
            break;
        }
        KTW_Stop_Px_Recording();
        ASSERT_EQ(x.size(), 18u) << mirror;
        EXPECT_EQ(*std::min_element(x.begin(), x.end()), 10) << mirror;
        EXPECT_EQ(*std::max_element(x.begin(), x.end()), 390) << mirror;
        EXPECT_EQ(*std::min_element(y.begin(), y.end()), 10) << mirror;
        EXPECT_EQ(*std::max_element(y.begin(), y.end()), 263) << mirror;
        EXPECT_EQ(x[1], r.mirror_x ? 390 : 10) << mirror;
    }
}

// The shear centre of a T 100 x 120 (flange 10, web 8) lies on the flange's mid-line, 5 mm from
// its outer face, as on paper: fitted into 300 x 300 px (280 / 120 = 2.333 px per mm), M's mark
// stands round(5 x 2.333) = 12 px below the box's top (10 px inside the rectangle) with the flange
// up, and 12 px above its bottom with the T upside down.
TEST_F(SectionScreen, ShearCentreMarkTurnsOverWithTheSection) {
    for (int mirror_y = 0; mirror_y < 2; ++mirror_y) {
        STEEL_PROFILE t;
        Init_Steel_Profile(&t);
        t.type = PROFILE_T, t.h = 120, t.t_w = 8, t.b_fo = 100, t.t_fo = 10, t.rolled = 0, t.a_o = 4;
        SCREEN_SECTION_DRAWING r = Request(&t, 0, 0, 300, 300);
        r.mirror_y = mirror_y;
        r.axes = 1;
        KTW_Start_Px_Recording();
        Draw_Screen_Profile_Section(&r, 0);
        int mx = -1, my = -1;
        for (const std::string& line : KTW_Px_Record()) {
            int a = 0, b = 0;
            if (std::sscanf(line.c_str(), "pxText %d %d \"M\"", &a, &b) == 2) mx = a - 4, my = b;
        }
        KTW_Stop_Px_Recording();
        const int top = 10, bottom = 10 + 280;
        EXPECT_EQ(r.bottom, 300) << mirror_y;
        EXPECT_NEAR(mx, 10 + 50 * 280.0 / 120, 1) << mirror_y;
        EXPECT_NEAR(my, mirror_y ? bottom - 12 : top + 12, 1) << mirror_y;
    }
}

namespace {

// The centroid arrows of an angle 120 x 80 x 12 follow it when it is mirrored or upside down: both
// point from the legs' tips towards the heel, so the label "z" (across, along leg h) stands on the
// heel's side of S and the label "y" (along leg b) above or below S towards the heel; plain, the
// heel lies at the box's lower left corner.
TEST_F(SectionScreen, AxesArrowsFollowAMirroredAngle) {
    for (int mirror = 0; mirror < 4; ++mirror) {
        STEEL_PROFILE l;
        Init_Steel_Profile(&l);
        l.type = PROFILE_L, l.h = 120, l.t_w = 12, l.b_fo = 80, l.t_fo = 12, l.rolled = 0;
        SCREEN_SECTION_DRAWING r = Request(&l, 0, 0, 400, 300);
        r.mirror_y = mirror & 1, r.mirror_x = mirror >> 1;
        r.axes = 1;
        KTW_Start_Px_Recording();
        Draw_Screen_Profile_Section(&r, 0);
        int Sx = 0, Sy = 0;
        Get_Screen_Section_Centroid(&Sx, &Sy, nullptr);
        int zx = -1, zy = -1, yx = -1, yy = -1;
        for (const std::string& line : KTW_Px_Record()) {
            int a = 0, b = 0;
            char text[8] = {};
            if (std::sscanf(line.c_str(), "pxText %d %d \"%7[^\"]\"", &a, &b, text) != 3) continue;
            if (std::string(text) == "z") zx = a, zy = b;
            if (std::string(text) == "y") yx = a, yy = b;
        }
        KTW_Stop_Px_Recording();
        ASSERT_GE(zx, 0) << mirror;
        ASSERT_GE(yx, 0) << mirror;
        if (r.mirror_x) EXPECT_GT(zx, Sx + 20) << mirror;  // towards the heel at the right
        else EXPECT_LT(zx, Sx - 20) << mirror;
        EXPECT_NEAR(zy, Sy, 1) << mirror;
        if (r.mirror_y) EXPECT_LT(yy, Sy - 20) << mirror;  // towards the heel at the top
        else EXPECT_GT(yy, Sy + 20) << mirror;
        EXPECT_NEAR(yx, Sx, 1) << mirror;
    }
}

}  // namespace
