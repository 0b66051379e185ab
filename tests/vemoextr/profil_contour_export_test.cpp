// Contour plot and contour solid file.
#include "vemoextr/profil_contour_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "vemoextr/profil_contour.h"
#include "vemoextr/profil_shapes.h"
#include "tests/test_support.h"

namespace {

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    std::string l;
    while (std::getline(in, l)) v.push_back(l);
    return v;
}

// A 2 x 2 square, counter-clockwise in (y, z).
void Square_Set() {
    Begin_Contour_Set(1, CONTOUR_ARCS_KEPT);
    Begin_Contour();
    Add_Contour_Point(0, 0, 0);
    Add_Contour_Point(2, 0, 0);
    Add_Contour_Point(2, 2, 0);
    Add_Contour_Point(0, 2, 0);
    End_Contour(1);
    Finish_Contour_Set();
}

const CONTOUR_SOLID_AXES kAxes{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

}  // namespace

TEST(ProfilContourExport, PlotOfASquare) {
    Square_Set();
    FILE* oli = std::tmpfile();
    // Bounds 0 .. 2 both ways into (0, 0)-(4, 8): s = min(2, 4) = 2; (y, z) -> (2 (2 - y), 2 (2 - z)).
    Plot_Contour_Set(oli, 0, 0, 4, 8);
    EXPECT_EQ(File_Text(oli),
              " 4 2\n 61\n 50 104 156 104\n 59\n 20 33\n 60\n 18 4\n"
              " 4.000000 4.000000\n 0.000000 4.000000\n 0.000000 0.000000\n 4.000000 0.000000\n"
              " 61\n 50 0 0 0\n 60\n"
              "1 4.000000 4.000000 0.000000 4.000000\n1 0.000000 4.000000 0.000000 0.000000\n"
              "1 0.000000 0.000000 4.000000 0.000000\n1 4.000000 0.000000 4.000000 4.000000\n");
    std::fclose(oli);
    Free_Contour_Set();
    oli = std::tmpfile();
    Plot_Contour_Set(oli, 0, 0, 4, 8);
    EXPECT_EQ(File_Text(oli), "");
    std::fclose(oli);
}

TEST(ProfilContourExport, SolidOfASquareBar) {
    Square_Set();
    FILE* f = std::tmpfile();
    const double P0[3] = {0, 0, 0}, P1[3] = {3, 0, 0};
    Write_Contour_Solid(nullptr, f, 7, CONTOUR_ARCS_KEPT, P0, P1, &kAxes);
    const auto l = Lines(File_Text(f));
    std::fclose(f);
    // 4 side faces of 6 lines, two caps of 2 + 4 lines.
    ASSERT_EQ(l.size(), 4u * 6 + 2 * 6);
    // First side: edge (0,0) -> (2,0), outward normal -z, corners 0.01 * section coordinates.
    EXPECT_EQ(l[0], "4 7 1");
    EXPECT_EQ(l[1], "0.00000 0.00000 -0.01000");
    EXPECT_EQ(l[2], " 0 0.00000 0.00000 0.00000 0.00000 0.00000 0.00000");
    EXPECT_EQ(l[3], " 0 0.00000 0.02000 0.00000 0.00000 0.00000 0.00000");
    EXPECT_EQ(l[4], " 0 3.00000 0.02000 0.00000 0.00000 0.00000 0.00000");
    EXPECT_EQ(l[5], " 0 3.00000 0.00000 0.00000 0.00000 0.00000 0.00000");
    // Start cap: 4 vertices (no holes: no flag-0 or flag-999 lines), normal -0.01 a; the first
    // vertex normal 0.01 (-a - e_z) / sqrt 2 = (-0.00707, 0, -0.00707).
    EXPECT_EQ(l[24], "4 7 0");
    EXPECT_EQ(l[25], "-0.01000 -0.00000 -0.00000");
    EXPECT_EQ(l[26], " 1 0.00000 0.00000 0.00000 -0.00707 0.00000 -0.00707");
    EXPECT_EQ(l[30], "4 7 0");
    EXPECT_EQ(l[31], "0.01000 0.00000 0.00000");
    EXPECT_EQ(l[32], " 1 3.00000 0.00000 0.00000 0.00707 0.00000 -0.00707");
    EXPECT_EQ(Get_Region_Count(), 0);  // released
}

TEST(ProfilContourExport, HollowSectionSolidAndPlot) {
    PROFILE_WALL_MODEL* m = Make_Rect_Hollow_Wall_Model(20, 10, 1, 1);
    FILE* f = std::tmpfile();
    const double P0[3] = {0, 0, 0}, P1[3] = {0, 0, 5};
    Write_Contour_Solid(m, f, 3, CONTOUR_ARCS_KEPT, P0, P1, &kAxes);
    const auto l = Lines(File_Text(f));
    std::fclose(f);
    // Outer contour 4 points, hole 4 points: 8 side faces; caps of 4 + 4 + 2 + 1 = 11 vertices.
    int sides = 0, caps = 0, flag_999 = 0;
    for (const std::string& s : l) {
        sides += s == "4 3 1";
        caps += s == "11 3 0";
        flag_999 += s.rfind(" 999 ", 0) == 0;
    }
    EXPECT_EQ(sides, 8);
    EXPECT_EQ(caps, 2);
    EXPECT_EQ(flag_999, 4);  // per cap: the hole's first point and the return to the outer contour
    EXPECT_EQ(l.size(), 8u * 6 + 2 * (2 + 11));

    ASSERT_EQ(Make_Wall_Model_Contours(m, CONTOUR_ARCS_KEPT), 1);
    FILE* oli = std::tmpfile();
    Plot_Contour_Set(oli, 0, 0, 10, 20);
    const std::string t = File_Text(oli);
    std::fclose(oli);
    EXPECT_NE(t.find(" 61\n 50 104 156 104\n 59\n 20 33\n 60\n 18 4\n"), std::string::npos) << t;
    EXPECT_NE(t.find(" 61\n 50 255 255 255\n 59\n 20  0\n 60\n 18 4\n"), std::string::npos) << t;
    EXPECT_LT(t.find(" 50 104 156 104"), t.find(" 50 255 255 255"));
    Free_Contour_Set();
    Free_Wall_Model(m);
}
