// Print drawing of a profile cross-section: own block with its fitted scale, the caller's block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "material/ctools.h"
#include "stahl_ec3/detail_pens.h"
#include "stahl_ec3/detail_print.h"
#include "stahl_ec3/section_print.h"
#include "stahl_ec3/steel_profile.h"
#include "stahl_ec3/steel_profile_values.h"
#include "printlist/uboliplot.h"
#include "tests/test_support.h"

namespace {

std::string Text(FILE* f) {
    std::fflush(f);
    const long n = std::ftell(f);
    std::string s(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    std::rewind(f);
    s.resize(std::fread(s.data(), 1, s.size(), f));
    return s;
}

TEST(SectionPrint, OwnBlockOfAFlatBarFitsTheDrawingSpace) {
    Init_Print_Pens();
    STEEL_PROFILE p;
    Set_Default_Profile_Flachstahl(&p);  // 100 x 10
    SECTION_DRAWING r;
    Clear_Section_Drawing(&r);
    r.profile = &p;
    r.fill_pen = PEN_LIGHT_BLUE;
    r.width = 1;
    FILE* f = std::tmpfile();
    const double scale = Draw_Print_Profile_Section(&r, f, 0, 0, 0);
    const std::string s = Text(f);
    std::fclose(f);
    // 10 x 100 mm into 15.2 x (5 - 0.8) cm: k = ceil(100 * 100 / 4.2) = 2381, scale = 23.81 mm/cm.
    const double sc = Choose_Drawing_Scale(10, 100, 15.2, Get_Section_Drawing_Height() - 0.8, 1);
    EXPECT_DOUBLE_EQ(sc, 100.0 / 2381);
    EXPECT_DOUBLE_EQ(scale, 1 / sc);
    EXPECT_EQ(s.rfind("#SHOWGRAFIC\n", 0), 0u);
    EXPECT_NE(s.find(" 38 0   0\n"), std::string::npos);
    EXPECT_NE(s.find(" -1\n#OLI_SETYPOS 1 -0.500"), std::string::npos);
    // The bar from (0, 0) to (10, 100) in the block.
    char corner[64];
    std::snprintf(corner, sizeof corner, " %f %f ", 10 * sc, 100 * sc);
    EXPECT_NE(s.find(corner), std::string::npos) << corner;
}

TEST(SectionPrint, CallersBlockGetsNoHeadAndKeepsTheScale) {
    Init_Print_Pens();
    STEEL_PROFILE p;
    Set_Default_Profile_Flachstahl(&p);
    SECTION_DRAWING r;
    Clear_Section_Drawing(&r);
    r.profile = &p;
    r.fill_pen = PEN_LIGHT_BLUE;
    r.width = 1;
    r.scale = 10;
    r.x = 5, r.y = 7;
    FILE* f = std::tmpfile();
    Write_OLI_ShowGrafic_Head(f, 0, 200, 200, 0, 0.1, 0.1, 0.0, nullptr);
    const std::size_t head = Text(f).size();
    EXPECT_DOUBLE_EQ(Draw_Print_Profile_Section(&r, f, 0, 0, 0), 10.0);
    const std::string s = Text(f).substr(head);
    std::fclose(f);
    EXPECT_EQ(s.find("#SHOWGRAFIC"), std::string::npos);
    EXPECT_EQ(s.find(" -1\n"), std::string::npos);
    char corner[64];
    std::snprintf(corner, sizeof corner, " %f %f ", (5 + 10) * 0.1, (7 + 100) * 0.1);
    EXPECT_NE(s.find(corner), std::string::npos) << corner;
}

TEST(SectionPrint, NothingForNoFileNoProfileOrNoExtent) {
    STEEL_PROFILE p;
    Set_Default_Profile_Flachstahl(&p);
    SECTION_DRAWING r;
    Clear_Section_Drawing(&r);
    r.profile = &p;
    EXPECT_DOUBLE_EQ(Draw_Print_Profile_Section(&r, nullptr, 0, 0, 0), 0.0);
    r.profile = nullptr;
    r.scale = 3;
    EXPECT_DOUBLE_EQ(Draw_Print_Profile_Section(&r, nullptr, 0, 0, 0), 3.0);
    EXPECT_DOUBLE_EQ(Draw_Print_Profile_Section(nullptr, nullptr, 0, 0, 0), 0.0);
    p.h = 0.5;  // below 1 mm
    r.profile = &p;
    r.scale = 0;
    FILE* f = std::tmpfile();
    EXPECT_DOUBLE_EQ(Draw_Print_Profile_Section(&r, f, 0, 0, 0), 0.0);
    EXPECT_EQ(Text(f), "");
    std::fclose(f);
}

}  // namespace

namespace {

STEEL_PROFILE I_Section(double b_fu) {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.type = PROFILE_I;
    p.h = 200, p.t_w = 6, p.b_fo = 100, p.t_fo = 10, p.b_fu = b_fu, p.t_fu = 10;
    p.rolled = 1, p.r = 12;
    return p;
}

// The records the drawing writes into a caller's block of 0.05 per mm from x = left, without the
// block's head.
std::string Draw_In_Block(SECTION_DRAWING* r, int with_dimensions, int axes_mode = 0, double left = -50) {
    FILE* f = std::tmpfile();
    Write_OLI_ShowGrafic_Head(f, left, 250, 250, -50, 0.05, 0.05, 0.0, nullptr);
    const std::size_t head = Text(f).size();
    Draw_Print_Profile_Section(r, f, 0, axes_mode, with_dimensions);
    const std::string s = Text(f).substr(head);
    std::fclose(f);
    return s;
}

// Height on the left and the upper flange width; the lower one only when it differs.
TEST(SectionPrint, DimensionLinesOfAnISection) {
    Init_Print_Pens();
    for (double b_fu : {100.0, 120.0}) {
        STEEL_PROFILE p = I_Section(b_fu);
        SECTION_DRAWING r;
        Clear_Section_Drawing(&r);
        r.profile = &p, r.fill_pen = PEN_LIGHT_BLUE, r.width = 1, r.scale = 20, r.x = 60, r.y = 0;
        const std::string s = Draw_In_Block(&r, 1);
        EXPECT_EQ(Count(s, "«200»"_cp.c_str()), 1);
        EXPECT_EQ(Count(s, "«100»"_cp.c_str()), 1);
        EXPECT_EQ(Count(s, "«120»"_cp.c_str()), b_fu > 100 ? 1 : 0);
        EXPECT_EQ(Draw_In_Block(&r, 0).find("«200»"_cp.c_str()), std::string::npos);
    }
}

// Web plates of thickness 0 are as thick as the web and as high as the clear root height
// 200 - 10 - 10 - 12 - 12 = 156: the left one from x = X - 3 - 6 to X - 3, y = 22 .. 178.
TEST(SectionPrint, WebPlatesOnBothFaces) {
    Init_Print_Pens();
    STEEL_PROFILE p = I_Section(100);
    PLATE_RECORD plate{};
    SECTION_DRAWING r;
    Clear_Section_Drawing(&r);
    r.profile = &p, r.fill_pen = PEN_LIGHT_BLUE, r.width = 1, r.scale = 20, r.x = 60, r.y = 0;
    r.web_plate = &plate;
    r.web_plate_sides = 2;
    const std::string s = Draw_In_Block(&r, 0);
    EXPECT_EQ(Count(s, "50 224 224 224\n 20  34\n"), 2);  // two plates in the light grey pen
    char edge[96];
    std::snprintf(edge, sizeof edge, " 1  %f %f %f %f", 57 * 0.05, 22 * 0.05, 57 * 0.05, 178 * 0.05);
    EXPECT_NE(s.find(edge), std::string::npos) << edge;
    std::snprintf(edge, sizeof edge, " 1  %f %f %f %f", 63 * 0.05, 22 * 0.05, 63 * 0.05, 178 * 0.05);
    EXPECT_NE(s.find(edge), std::string::npos) << edge;
    r.web_plate_sides = 0;
    EXPECT_EQ(Count(Draw_In_Block(&r, 0), "50 224 224 224\n 20  34\n"), 0);
}

}  // namespace

namespace {

// A welded I section gets its two seam lines and four weld triangles in the grey pen; a rolled
// one none. The centroid mark "S" stands at the centroid of the symmetric section.
TEST(SectionPrint, WeldMarksAndCentroidOfAnISection) {
    Init_Print_Pens();
    STEEL_PROFILE p = I_Section(100);
    p.rolled = 0, p.r = 0, p.a_o = 4, p.a_u = 4;
    p.y_s = -50, p.z_s = 100;  // centroid from the upper left corner (y_s counts to the left)
    SECTION_DRAWING r;
    Clear_Section_Drawing(&r);
    r.profile = &p, r.fill_pen = PEN_LIGHT_BLUE, r.width = 1, r.scale = 20, r.x = 60, r.y = 0;
    const std::string s = Draw_In_Block(&r, 0, 1);
    EXPECT_EQ(Count(s, "50 110 110 110\n 20  64\n"), 4);
    EXPECT_EQ(Count(s, "«S»"_cp.c_str()), 1);
    // S = (X - b/2 - y_s, Y + z_s) = (60, 100): its text 0.15 scale = 3 mm to the right.
    char at[64];
    std::snprintf(at, sizeof at, " %f %f ", 63 * 0.05, 100 * 0.05);
    EXPECT_NE(s.find(at), std::string::npos) << at;
    p.rolled = 1, p.r = 12;
    EXPECT_EQ(Count(Draw_In_Block(&r, 0), "50 110 110 110\n 20  64\n"), 0);
}

}  // namespace

namespace {

// A stiffener of height 100 in a web of clear height 180 stands on the lower flange with a
// square upper corner: its top edge at y = 190 - 100 = 90; one of height 0 spans the whole web.
TEST(SectionPrint, StiffenersStandOnTheLowerFlange) {
    Init_Print_Pens();
    STEEL_PROFILE p = I_Section(100);
    PLATE_RECORD st{};
    st.t = 10, st.b = 0, st.l = 100;
    SECTION_DRAWING r;
    Clear_Section_Drawing(&r);
    r.profile = &p, r.fill_pen = PEN_LIGHT_BLUE, r.width = 1, r.scale = 20, r.x = 60, r.y = 0;
    r.stiffeners = 1, r.stiffener = &st;
    std::string s = Draw_In_Block(&r, 0);
    EXPECT_EQ(Count(s, " 18 12 "), 2);  // two stiffeners of 12 points
    // Width (100 - 6) / 2 = 47 from the web face x = 57: the top edge from (10, 90) to (57, 90).
    char edge[96];
    std::snprintf(edge, sizeof edge, " 18 12 %f %f %f %f ", 10 * 0.05, 90 * 0.05, 57 * 0.05, 90 * 0.05);
    EXPECT_NE(s.find(edge), std::string::npos) << edge;
    st.l = 0;
    s = Draw_In_Block(&r, 0);
    std::snprintf(edge, sizeof edge, " 18 12 %f %f ", 10 * 0.05, 10 * 0.05);
    EXPECT_NE(s.find(edge), std::string::npos) << edge;
    st.t = 0;  // an I section needs a stiffener of some thickness
    EXPECT_EQ(Count(Draw_In_Block(&r, 0), " 18 12 "), 0);
}

}  // namespace

namespace {

TEST(SectionPrint, AngleLegNumbersWithFlagBitZero) {
    Init_Print_Pens();
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.type = PROFILE_L, p.h = 80, p.t_w = 8, p.b_fo = 60, p.t_fo = 8;
    SECTION_DRAWING r;
    Clear_Section_Drawing(&r);
    r.profile = &p, r.fill_pen = PEN_LIGHT_BLUE, r.width = 1, r.scale = 20, r.x = 0, r.y = 100;
    FILE* f = std::tmpfile();
    Write_OLI_ShowGrafic_Head(f, -50, 250, 250, -50, 0.05, 0.05, 0.0, nullptr);
    Draw_Print_Profile_Section(&r, f, 1, 0, 0);
    const std::string s = Text(f);
    std::fclose(f);
    EXPECT_EQ(Count(s, "«1»"_cp.c_str()), 1);
    EXPECT_EQ(Count(s, "«2»"_cp.c_str()), 1);
    EXPECT_EQ(Count(Draw_In_Block(&r, 0), "«1»"_cp.c_str()), 0);
}

}  // namespace

namespace {

// The own block of an angle 120 x 80 x 10 (leg h across), plain, upside down, mirrored and both:
// its outline (the polygon of 18 points) fills the block's box from (0, 0) to (120, 80) mm at the
// block's scale; mirrored about x, the heel goes to the box's right edge, so that the mirror
// image lies in the box and not left of it.
TEST(SectionPrint, MirroredAngleFillsItsOwnBlock) {
    Init_Print_Pens();
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.type = PROFILE_L, p.h = 120, p.t_w = 10, p.b_fo = 80, p.t_fo = 10, p.rolled = 1, p.r = 11, p.r_2 = 5.5;
    const double sc = Choose_Drawing_Scale(120, 80, 15.2, Get_Section_Drawing_Height() - 0.8, 1);
    for (int mirror = 0; mirror < 4; ++mirror) {
        SECTION_DRAWING r;
        Clear_Section_Drawing(&r);
        r.profile = &p, r.fill_pen = PEN_LIGHT_BLUE, r.width = 1;
        r.mirror_y = mirror & 1, r.mirror_x = mirror >> 1;
        FILE* f = std::tmpfile();
        Draw_Print_Profile_Section(&r, f, 0, 0, 0);
        const std::string s = Text(f);
        std::fclose(f);
        const std::size_t at = s.find(" 18 18 ");
        ASSERT_NE(at, std::string::npos) << mirror;
        std::istringstream in(s.substr(at + 7));
        std::vector<double> x, y;
        for (int i = 0; i < 18; ++i) {
            double a = 0, b = 0;
            in >> a >> b;
            x.push_back(a), y.push_back(b);
        }
        ASSERT_TRUE(in) << mirror;
        EXPECT_NEAR(*std::min_element(x.begin(), x.end()), 0.0, 1e-5) << mirror;
        EXPECT_NEAR(*std::max_element(x.begin(), x.end()), 120 * sc, 1e-5) << mirror;
        EXPECT_NEAR(*std::min_element(y.begin(), y.end()), 0.0, 1e-5) << mirror;
        EXPECT_NEAR(*std::max_element(y.begin(), y.end()), 80 * sc, 1e-5) << mirror;
        // The heel (point 1) at the left or right edge, as mirrored.
        EXPECT_NEAR(x[1], r.mirror_x ? 120 * sc : 0.0, 1e-5) << mirror;
    }
}

}  // namespace

namespace {

// A welded angle 120 x 80 x 12 / 10 given by its dimensions.
STEEL_PROFILE Welded_Angle_120_80() {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.mode = PROFILE_MODE_PARAMETRISED;
    p.type = PROFILE_L, p.h = 120, p.t_w = 12, p.b_fo = 80, p.t_fo = 10, p.rolled = 0, p.a_o = 4;
    return p;
}

// The shear centre of an angle 120 x 80 x 12 / 10 (leg h = 120 across with its back at the heel's
// y, leg b = 80 up the page with its back at the heel's x) lies where the legs' mid-lines meet:
// from the heel (0, 100) 5 mm across and 6 mm up, so its mark's text stands 0.15 scale = 3 mm to
// the right of (5, 94); upside down (the heel at (0, 0)) 6 mm down, at (5, 6).
TEST(SectionPrint, ShearCentreOfAnAngleWhereItsLegsMeet) {
    Init_Print_Pens();
    STEEL_PROFILE p = Welded_Angle_120_80();
    ASSERT_EQ(Calc_Steel_Profile_Values(&p, nullptr, 0, ""), 0);
    for (int mirror_y = 0; mirror_y < 2; ++mirror_y) {
        SECTION_DRAWING r;
        Clear_Section_Drawing(&r);
        r.profile = &p, r.fill_pen = PEN_LIGHT_BLUE, r.width = 1, r.scale = 20;
        r.x = 0, r.y = mirror_y ? 0 : 100, r.mirror_y = mirror_y;
        const std::string s = Draw_In_Block(&r, 0, 3);
        ASSERT_EQ(Count(s, "«M»"_cp.c_str()), 1) << mirror_y;
        char at[64];
        std::snprintf(at, sizeof at, " %f %f ", 8 * 0.05, (mirror_y ? 6 : 94) * 0.05);
        EXPECT_NE(s.find(at), std::string::npos) << at << " mirror_y " << mirror_y;
    }
}

}  // namespace
namespace {

// The place (page units) of the text that ends in «text» in the block s; false when missing.
bool Text_At(const std::string& s, const std::string& text, double* x, double* y) {
    const std::size_t at = s.find(text);
    if (at == std::string::npos) return false;
    const std::size_t line = s.rfind('\n', at);
    return std::sscanf(s.c_str() + (line == std::string::npos ? 0 : line + 1), " 9 %lf %lf", x, y) == 2;
}

// The axes cross of the angle 120 x 80 x 12 / 10 follows it when it is mirrored or upside down:
// both arrows point from the legs' tips towards the heel (at x = 0, y = 100 or, upside down, 0),
// so the letter "z" stands half the cross's size (0.5) beyond S across the page on the heel's side
// (left of S plain, right of it mirrored; the text "S" stands to the right of S) and "y" half of it
// from S along leg b towards the heel.
TEST(SectionPrint, AxesCrossFollowsAMirroredAngle) {
    Init_Print_Pens();
    STEEL_PROFILE p = Welded_Angle_120_80();
    ASSERT_EQ(Calc_Steel_Profile_Values(&p, nullptr, 0, ""), 0);
    for (int mirror = 0; mirror < 4; ++mirror) {
        SECTION_DRAWING r;
        Clear_Section_Drawing(&r);
        r.profile = &p, r.fill_pen = PEN_LIGHT_BLUE, r.width = 1, r.scale = 20;
        r.mirror_y = mirror & 1, r.mirror_x = mirror >> 1;
        r.x = 0, r.y = r.mirror_y ? 0 : 100;
        const std::string s = Draw_In_Block(&r, 0, 1, -150);
        double sx = 0, sy = 0, zx = 0, zy = 0, yx = 0, yy = 0;
        ASSERT_TRUE(Text_At(s, "«S»"_cp.c_str(), &sx, &sy)) << mirror;
        ASSERT_TRUE(Text_At(s, "«z»"_cp.c_str(), &zx, &zy)) << mirror;
        ASSERT_TRUE(Text_At(s, "«y»"_cp.c_str(), &yx, &yy)) << mirror;
        if (r.mirror_x) EXPECT_GT(zx - sx, 0.1) << mirror;  // S's text 0.2 right of S, z 0.5
        else EXPECT_LT(zx - sx, -0.5) << mirror;
        if (r.mirror_y) EXPECT_NEAR(yy - sy, -0.5, 0.01) << mirror;
        else EXPECT_NEAR(yy - sy, 0.5, 0.01) << mirror;
    }
}

}  // namespace
