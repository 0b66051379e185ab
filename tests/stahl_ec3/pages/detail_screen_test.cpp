// Screen primitives, glyphs and bolt side views: the drawing calls they make (recorded) and the
// pixels they leave on the raster.
#include "stahl_ec3/pages/detail_screen.h"
#include "stahl_ec3/pages/detail_screen_glyphs.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/pxrecord.h"
#include "stahl_ec3/pages/screen_colors.h"

namespace {

class Screen : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(400, 300);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_Screen_Colors();
        pxFgc(Screen_Colors.black);
        KTW_Start_Px_Recording();
    }
    void TearDown() override {
        KTW_Stop_Px_Recording();
        Exit_Grafik_Mode();
    }
    static std::vector<std::string> Record() { return KTW_Px_Record(); }
    static bool Has(const std::string& line) {
        for (const std::string& l : KTW_Px_Record())
            if (l == line) return true;
        return false;
    }
    static int Count_Prefix(const std::string& prefix) {
        int n = 0;
        for (const std::string& l : KTW_Px_Record())
            if (l.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    static int Colour() {
        int c;
        pxQFgc(&c);
        return c;
    }
};

TEST_F(Screen, RightAlignedTextStartsByItsReckonedWidth) {
    Draw_Screen_Text(100, 20, "Abcd", 1, Screen_Colors.red, 0);
    const std::vector<std::string> expected = {"pxFgc " + std::to_string(Screen_Colors.red), "Pop_RFont 4096",
                                               "pxBTxt 74 20 74 20 \"Abcd\" 4 17", "Push_RFont",
                                               "pxFgc " + std::to_string(Screen_Colors.black)};
    EXPECT_EQ(Record(), expected);
    KTW_Clear_Px_Record();
    Draw_Screen_Text(100, 20, "Abcd", 1, -1, 1);  // small font, 5 pixels a character, colour kept
    EXPECT_TRUE(Has("pxBTxt 80 20 80 20 \"Abcd\" 4 17"));
    EXPECT_TRUE(Has("Pop_RFont 4098"));
    EXPECT_EQ(Count_Prefix("pxFgc " + std::to_string(Screen_Colors.red)), 0);
}

TEST_F(Screen, AxisArrowPointingRight) {
    Draw_Screen_Arrow(100, 100, 90, "x", std::numbers::pi);
    EXPECT_TRUE(Has("pxTkLn 190 100 100 100 2"));
    EXPECT_TRUE(Has("pxTri 200 100 170 110 170 90"));
    EXPECT_TRUE(Has("pxText 208 100 \"x\" 1"));
    KTW_Clear_Px_Record();
    Draw_Screen_Arrow(100, 100, 90, "y", std::numbers::pi / 2);  // downwards
    EXPECT_TRUE(Has("pxTkLn 100 190 100 100 2"));
    EXPECT_TRUE(Has("pxText 100 208 \"y\" 1"));
}

TEST_F(Screen, CircleSectorOnTheGrid) {
    Draw_Screen_Circle_Sector(100, 100, 40, 0, 90, Screen_Colors.pink, 1);
    // Points at 0, 11.25, ..., 90 degrees: (x - r cos t, y + r sin t).
    ASSERT_EQ(Count_Prefix("pxFill 9 "), 1);
    EXPECT_EQ(Record()[1].rfind("pxFill 9 (60,100) (61,108) ", 0), 0u) << Record()[1];
    EXPECT_NE(Record()[1].find("(100,140)"), std::string::npos);
    EXPECT_EQ(Count_Prefix("pxTkLn "), 8);
    KTW_Clear_Px_Record();
    Draw_Screen_Circle_Sector(100, 100, 40, 0, 0.0005, Screen_Colors.pink, 1);
    EXPECT_TRUE(Record().empty());
    Draw_Screen_Circle_Sector(100, 100, 40, 0, 1000, Screen_Colors.pink, -1);  // at most 33 points
    EXPECT_EQ(Count_Prefix("pxFill 33 "), 1);
}

TEST_F(Screen, DimensionWithoutText) {
    Draw_Screen_Dimension(10, 50, 110, 50, nullptr, 0);
    EXPECT_TRUE(Has("pxTkLn 10 50 110 50 1"));
    EXPECT_EQ(Count_Prefix("pxMask "), 2);
    EXPECT_TRUE(Has("pxCrcl 110 50 2"));
    EXPECT_EQ(Count_Prefix("pxText"), 0);
    EXPECT_EQ(Colour(), Screen_Colors.black);
    KTW_Clear_Px_Record();
    Draw_Screen_Dimension(10, 50, 110, 50, "100", 0);
    EXPECT_TRUE(Has("pxText 51 48 \"100\" 3"));
}

TEST_F(Screen, PolygonsAndTheirLimits) {
    Draw_Screen_Regular_Polygon(100, 100, 20, 65, 1, 1, 1);
    Draw_Screen_Polygon_Ring(100, 100, 20, 10, 65, 1, 1, 1);
    EXPECT_TRUE(Record().empty());
    const int x[3] = {10, 50, 10}, y[3] = {10, 10, 50};
    Draw_Screen_Polygon(3, x, y, Screen_Colors.red, 0, Screen_Colors.black);
    EXPECT_EQ(Count_Prefix("pxTkLn "), 3);
    EXPECT_TRUE(Has("pxTkLn 10 50 10 10 0"));
    KTW_Clear_Px_Record();
    Draw_Screen_Polygon(3, x, y, Screen_Colors.red, 3, -1);
    EXPECT_EQ(Count_Prefix("pxTkLn "), 0);
    EXPECT_EQ(Count_Prefix("pxFill 3 "), 1);
    KTW_Clear_Px_Record();
    Draw_Screen_Polygon_Ring(100, 100, 20, 10, 8, Screen_Colors.red, 1, Screen_Colors.black);
    EXPECT_EQ(Count_Prefix("pxFill 18 "), 1);
    EXPECT_EQ(Count_Prefix("pxTkLn "), 16);
    EXPECT_EQ(Colour(), Screen_Colors.black);
}

TEST_F(Screen, RotationSnapsOnlyTheQuarterAngles) {
    int x[1] = {110}, y[1] = {100};
    Rotate_Screen_Points(100, 100, x, y, 1, 0.0005);
    EXPECT_EQ(x[0], 110);
    EXPECT_EQ(y[0], 100);
    Rotate_Screen_Points(100, 100, x, y, 1, 1.5707);
    EXPECT_EQ(x[0], 100);
    EXPECT_EQ(y[0], 90);
    double ca, sa;
    Get_Screen_Rotation(6.2830, &ca, &sa);
    EXPECT_EQ(sa, std::sin(6.2830));
    Get_Screen_Rotation(4.7120, &ca, &sa);
    EXPECT_EQ(ca, -1.8369701987210297e-16);
}

TEST_F(Screen, HexagonStandsOnACorner) {
    Draw_Screen_Hexagon(100, 100, 0, 1, 1, 1);
    Draw_Screen_Hexagon(100, 100, -3, 1, 1, 1);
    EXPECT_TRUE(Record().empty());
    Draw_Screen_Hexagon(100, 100, 10, Screen_Colors.red, 1, Screen_Colors.black);
    ASSERT_EQ(Count_Prefix("pxFill 6 (100,110) (109,105) (109,95) (100,90) (91,95) (91,105)"), 1)
        << KTW_Px_Record_Text();
}

TEST_F(Screen, FilletWeldOrientations) {
    Draw_Screen_Fillet_Weld(100, 100, 10, 4, 1, 1, 1);
    Draw_Screen_Fillet_Weld(100, 100, 10, -1, 1, 1, 1);
    EXPECT_TRUE(Record().empty());
    Draw_Screen_Fillet_Weld(100, 100, 10, 1, Screen_Colors.red, -1, 0);
    EXPECT_TRUE(Has("pxFill 3 (100,100) (100,90) (90,100)"));  // legs up and left
}

TEST_F(Screen, SlottedHole) {
    Draw_Screen_Slotted_Hole(100, 100, 10, 9, 0, 1, 1, 1);
    EXPECT_TRUE(Record().empty());
    Draw_Screen_Slotted_Hole(100, 100, 10, 10, 0, Screen_Colors.red, -1, 0);
    ASSERT_EQ(Count_Prefix("pxFill 18 (105,110) "), 1) << KTW_Px_Record_Text();
    KTW_Clear_Px_Record();
    Draw_Screen_Slotted_Hole(100, 100, 10, 40, 0.005, Screen_Colors.red, -1, 0);
    EXPECT_EQ(Count_Prefix("pxFill 18 (120,110) "), 1);
    KTW_Clear_Px_Record();
    Draw_Screen_Slotted_Hole(100, 100, 10, 40, 0.02, Screen_Colors.red, -1, 0);
    EXPECT_EQ(Count_Prefix("pxFill 18 (120,110) "), 0);  // turned, truncated towards zero
    EXPECT_EQ(Count_Prefix("pxFill 18 (120,109) "), 1) << KTW_Px_Record_Text();
}

TEST_F(Screen, BoltInPlanAndItsLineStyle) {
    Draw_Screen_Bolt(100, 100, 0, 10, 14, Screen_Colors.grey_192, Screen_Colors.black);
    EXPECT_EQ(Count_Prefix("pxSLn"), 0);
    KTW_Clear_Px_Record();
    Draw_Screen_Bolt(100, 100, 6, 10, 14, Screen_Colors.grey_192, -1);
    EXPECT_TRUE(Has("pxSLn 4"));
    EXPECT_TRUE(Has("pxSLn 0"));
    EXPECT_EQ(Count_Prefix("pxTkLn "), 16 + 6);  // washer and head outlines, no hole
    EXPECT_EQ(Colour(), Screen_Colors.black);
}

TEST_F(Screen, ArcPointsOfAQuarterEllipse) {
    int x[3], y[3];
    Calc_Screen_Arc_Points(0, 0, 100, 100, x, y, 0, 3, 1);
    // 22.5, 45, 67.5 degrees: (100 sin t, -100 cos t) rounded by 5/9.
    EXPECT_EQ(x[0], 38);
    EXPECT_EQ(y[0], -92);
    EXPECT_EQ(x[1], 71);
    EXPECT_EQ(y[1], -71);
    EXPECT_EQ(x[2], 92);
    EXPECT_EQ(y[2], -38);
    Calc_Screen_Arc_Points(0, 0, 100, 100, x, y, 0, 3, -1);
    EXPECT_EQ(x[0], 92);
    EXPECT_EQ(x[2], 38);
}

TEST_F(Screen, BoltSideViews) {
    const int before = Colour();
    Draw_Screen_Bolt_Elevation(100, 100, 50, 100, 8, 15, 10, 12, 3, 3, 17, 4, Screen_Colors.grey_192, 1,
                               Screen_Colors.black);
    EXPECT_TRUE(Record().empty());
    EXPECT_EQ(Colour(), before);
    // With angle 0 the turned view is the orientation-0 view with P2 = (x - cl, y) (a nut height
    // that the integer proportions 7/10 and 3/20 divide, so that both nuts have the same length).
    Draw_Screen_Bolt_Elevation(200, 100, 150, 100, 8, 15, 10, 20, 3, 3, 17, 0, Screen_Colors.grey_192, 1,
                               Screen_Colors.black);
    Draw_Screen_Bolt_Elevation_at_Angle(200, 200, 50, 8, 15, 10, 20, 3, 3, 17, 0.0, Screen_Colors.grey_192, 1,
                                        Screen_Colors.black);
    int differ = 0, drawn = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 100; x < 260; ++x) {
            const long a = KTW_Screen_Pixel(x, y), b = KTW_Screen_Pixel(x, y + 100);
            if (a != 0xFFFFFF) ++drawn;
            if (a != b) ++differ;
        }
    EXPECT_GT(drawn, 1000);
    EXPECT_LT(differ, drawn / 50) << differ << " of " << drawn;
    EXPECT_EQ(Colour(), before);
    // The head of the turned view at pi/2 points up, as orientation 1.
    KTW_Clear_Px_Record();
    Draw_Screen_Bolt_Elevation_at_Angle(300, 200, 50, 8, 15, 10, 12, 3, 3, 17, (std::numbers::pi / 2),
                                        Screen_Colors.grey_192, 1, Screen_Colors.black);
    EXPECT_NE(KTW_Screen_Pixel(300, 200 - 3 - 6), 0xFFFFFF);  // head above the washer, 12 pixels long
    EXPECT_EQ(KTW_Screen_Pixel(300, 200 - 3 - 12 - 3), 0xFFFFFF);
    EXPECT_NE(KTW_Screen_Pixel(300, 200 + 50 + 3 + 6), 0xFFFFFF);  // the nut below the clamp length
}

TEST_F(Screen, FilletCornerAndArrows) {
    // Quadrant 0: the corner, then the arc about (x + r, y - r) from (x + r, y) to (x, y - r).
    Draw_Screen_Fillet_Corner(100, 100, 20, 0, Screen_Colors.red, 1);
    ASSERT_EQ(Count_Prefix("pxFill 10 (100,100) (120,100) "), 1) << KTW_Px_Record_Text();
    EXPECT_NE(Record()[1].find(" (100,80)"), std::string::npos);
    EXPECT_EQ(Count_Prefix("pxTkLn "), 2 + 8);
    EXPECT_EQ(Colour(), Screen_Colors.black);
    KTW_Clear_Px_Record();
    // A force arrow along +x: shaft centred on the point, head 5 pixels beyond its right end.
    Draw_Screen_Force_Arrow(100, 100, 60, 0, "F", 0);
    EXPECT_TRUE(Has("pxTkLn 70 100 130 100 2"));
    EXPECT_TRUE(Has("pxTri 135 100 120 105 120 95"));
    EXPECT_TRUE(Has("pxText 137 108 \"F\" 1"));
    KTW_Clear_Px_Record();
    // An angle beyond pi/2 turns the arrow round and moves the head to the other end.
    Draw_Screen_Force_Arrow(100, 100, 60, 0, nullptr, std::numbers::pi);
    EXPECT_TRUE(Has("pxTri 65 100 80 95 80 105"));
    KTW_Clear_Px_Record();
    Draw_Screen_Arrow_Head(50, 50, 0, 0);
    EXPECT_TRUE(Has("pxTri 50 50 65 45 65 55"));
}

TEST_F(Screen, TurnedRectangleAndRightTriangle) {
    Draw_Screen_Rotated_Rectangle(100, 100, 21, 10, std::numbers::pi / 2, Screen_Colors.red, -1, 0);
    // hw = 10, hh = 5; a quarter turn maps (dx, dy) to (dy, -dx).
    EXPECT_TRUE(Has("pxFill 4 (105,90) (95,90) (95,110) (105,110)")) << KTW_Px_Record_Text();
    KTW_Clear_Px_Record();
    Draw_Screen_Right_Triangle(100, 100, 10, 20, 0, 1, Screen_Colors.red, Screen_Colors.black);
    EXPECT_TRUE(Has("pxFill 3 (100,100) (90,120) (90,100)"));
    EXPECT_EQ(Count_Prefix("pxTkLn "), 3);
    KTW_Clear_Px_Record();
    Draw_Screen_Right_Triangle(100, 100, 10, 20, 0, 0, -1, -1);  // negative colours draw nothing
    EXPECT_EQ(Count_Prefix("pxFill"), 0);
    EXPECT_EQ(Count_Prefix("pxTkLn"), 0);
}

// The circle is the 16-gon standing on a corner: corner i at (x + round(r sin t), y +
// round(r cos t)), t = i x 22.5 degrees, rounded on the absolute value; r = 10 about (100, 100)
// by hand: sin/cos 22.5 = 0.3827/0.9239 -> 4/9, 45 -> 7/7. No radius, no circle.
TEST_F(Screen, CircleIsTheSixteenGonOnACorner) {
    Draw_Screen_Circle(100, 100, 0, 1, 1, 1);
    Draw_Screen_Circle(100, 100, -2, 1, 1, 1);
    EXPECT_TRUE(Record().empty());
    Draw_Screen_Circle(100, 100, 10, Screen_Colors.red, 1, Screen_Colors.black);
    EXPECT_EQ(Count_Prefix("pxFill 16 (100,110) (104,109) (107,107) (109,104) (110,100) (109,96) (107,93) "
                           "(104,91) (100,90) (96,91) (93,93) (91,96) (90,100) (91,104) (93,107) (96,109)"),
              1)
        << KTW_Px_Record_Text();
    EXPECT_EQ(Colour(), Screen_Colors.black);
}

// The moment arrow: one arc drawn three times (the second one pixel to the right, the third one
// pixel up), a filled head, and the text beside the head, 3 pixels to the right of the arc's
// start when the head sits there. d = 40 about (100, 100), angle 0: the arc runs from 45 degrees
// (114, 86) round to -45 degrees (114, 114), r = 20 (20 cos 45 = 14.1).
TEST_F(Screen, MomentArrowIsAThickArcWithAHeadAndItsText) {
    Draw_Screen_Moment_Arrow(100, 100, 40, 1, "M", 0.0);
    EXPECT_TRUE(Has("pxArc 100 100 20 20 114 86 114 114 0")) << KTW_Px_Record_Text();
    EXPECT_TRUE(Has("pxArc 101 100 20 20 115 86 115 114 0"));
    EXPECT_TRUE(Has("pxArc 100 99 20 20 114 85 114 113 0"));
    EXPECT_EQ(Count_Prefix("pxTri "), 1);
    EXPECT_EQ(Count_Prefix("pxBTxt 117 86 117 86 \"M\" 1 18"), 1) << KTW_Px_Record_Text();
    KTW_Clear_Px_Record();
    Draw_Screen_Moment_Arrow(100, 100, 1, 1, "M", 0.0);  // too small to draw
    EXPECT_TRUE(Record().empty());
}

TEST_F(Screen, PngOfGlyphsShowsWhatTheRecordSays) {
    Draw_Screen_Rectangle(20, 20, 80, 60, Screen_Colors.red, 1, Screen_Colors.black);
    Draw_Screen_Bolt(150, 50, 6, 12, 18, Screen_Colors.grey_192, Screen_Colors.black);
    Draw_Screen_Weld_Triangle(250, 60, 30, 0, std::numbers::pi / 2, Screen_Colors.blue, 1, Screen_Colors.black);
    Draw_Screen_Circle_Sector(330, 60, 40, 90, 90, Screen_Colors.green, 1);
    Draw_Screen_Text(20, 120, "Schweißnaht a = 5 mm σ ≤ 1"_cp, 0, Screen_Colors.black, 0);
    EXPECT_TRUE(Has("pxBTxt 20 120 20 120 \"Schweißnaht a = 5 mm σ ≤ 1\" 26 17"));
    EXPECT_TRUE(Has("pxFill 4 (20,20) (20,60) (80,60) (80,20)"));
    EXPECT_TRUE(Has("pxFill 3 (250,60) (280,60) (250,30)"));
    const char* tmp = std::getenv("KB_TEST_TMP");
    const std::filesystem::path folder =
        std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string()) / "drawkit_screen";
    std::filesystem::create_directories(folder);
    const std::string png = (folder / "glyphs.png").string();
    ASSERT_EQ(KTW_Save_Screen_PNG(png.c_str()), 0);
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(image);
    auto pixel = [image](int x, int y) {
        const unsigned char* d = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        uint32_t p;
        std::memcpy(&p, d + y * stride + 4 * x, 4);
        return static_cast<long>(p & 0xFFFFFF);
    };
    EXPECT_EQ(pixel(50, 40), 0xFF0000);   // inside the red rectangle
    EXPECT_EQ(pixel(20, 40), 0x000000);   // its black edge
    EXPECT_EQ(pixel(258, 52), 0x0402FC);  // inside the blue weld triangle
    EXPECT_EQ(pixel(290, 40), 0xFFFFFF);  // beyond its hypotenuse
    EXPECT_EQ(pixel(150, 50), 0xC0C0C0);  // the bolt head
    EXPECT_EQ(pixel(355, 85), 0x008000);  // the green sector: x - r cos t, y + r sin t, t 90..180, closed by its chord
    cairo_surface_destroy(image);
}

}  // namespace
