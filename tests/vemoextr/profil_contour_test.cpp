// Contour set: contours entered point by point, circles, and the boundary of wall models.
#include "vemoextr/profil_contour.h"

#include <gtest/gtest.h>
#include <numbers>

#include <cmath>
#include <cstdio>
#include <vector>

#include "vemoextr/profil_shapes.h"
#include "tests/staged_tables.h"

namespace {

struct MODEL {
    PROFILE_WALL_MODEL* m;
    explicit MODEL(PROFILE_WALL_MODEL* p) : m(p) {}
    ~MODEL() { Free_Wall_Model(m); }
};

std::vector<CONTOUR_POINT> Points(int region, int contour) {
    std::vector<CONTOUR_POINT> p(static_cast<size_t>(Get_Contour_Point_Count(region, contour)));
    for (int i = 0; i < static_cast<int>(p.size()); ++i)
        Get_Contour_Point(region, contour, i, &p[i].y, &p[i].z, &p[i].sagitta);
    return p;
}

}  // namespace

TEST(ProfilContour, SquareEnteredClockwiseIsTurned) {
    ASSERT_EQ(Begin_Contour_Set(1, CONTOUR_ARCS_KEPT), 1);
    EXPECT_EQ(Begin_Contour(), 1);
    // (0,0) (0,2) (2,2) (2,0): from +z towards +y, area -4.
    Add_Contour_Point(0, 0, 0);
    Add_Contour_Point(0, 2, 0);
    Add_Contour_Point(2, 2, 0);
    Add_Contour_Point(2, 0, 0);
    End_Contour(1);
    Add_Contour_Point(9, 9, 0);  // no contour open: ignored
    EXPECT_EQ(Finish_Contour_Set(), 1);
    EXPECT_NEAR(Get_Contour_Area(0, 0), 4, 1e-12);
    EXPECT_NEAR(Get_Contour_Set_Area(), 4, 1e-12);
    const auto p = Points(0, 0);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[1].y, 2);  // reversed: (0,0) (2,0) (2,2) (0,2)
    EXPECT_EQ(p[1].z, 0);
    EXPECT_EQ(Point_in_Contour(p.data(), 4, 1, 1), 1);
    EXPECT_EQ(Point_in_Contour(p.data(), 4, 2, 2), 0);  // a corner
    EXPECT_EQ(Point_in_Contour(p.data(), 4, 3, 1), 0);
    double y0, y1, z0, z1;
    ASSERT_EQ(Get_Contour_Bounds(&y0, &y1, &z0, &z1), 1);
    EXPECT_EQ(y1, 2);
    EXPECT_EQ(z0, 0);
}

TEST(ProfilContour, TwoHalfCirclesAndTheirCorners) {
    // (r, 0) and (-r, 0) with sagittas -r: two half circles, area pi r² by the half-circle
    // rule; arc mode 0 puts 13 corners into each (180/15 + 1 = 13, 14 edges of 12.857°).
    const double r = 2;
    Begin_Contour_Set(1, CONTOUR_ARCS_15_DEGREES);
    Begin_Contour();
    Add_Contour_Point(r, 0, -r);
    Add_Contour_Point(-r, 0, -r);
    End_Contour(0);
    ASSERT_EQ(Finish_Contour_Set(), 1);
    EXPECT_NEAR(Get_Contour_Area(0, 0), std::numbers::pi * r * r, 1e-8);
    const auto p = Points(0, 0);
    ASSERT_EQ(p.size(), 28u);
    // The first inserted corner, 180/14 degrees on from (r, 0), stretched by
    // F = 1 + (delta / sin delta - 1) / 2 so that the polygon keeps the circle's area.
    const double d = std::numbers::pi / 14, F = 1 + (d / std::sin(d) - 1) / 2;
    EXPECT_NEAR(p[1].y, F * r * std::cos(d), 1e-9);
    EXPECT_NEAR(p[1].z, F * r * std::sin(d), 1e-9);
    for (const CONTOUR_POINT& q : p) EXPECT_EQ(q.sagitta, 0);
}

TEST(ProfilContour, HoleBelongsToTheFirstOuterContourHoldingIt) {
    Begin_Contour_Set(3, CONTOUR_ARCS_KEPT);
    const double squares[3][2] = {{0, 10}, {2, 8}, {4, 6}};  // nested: outer, outer, hole
    for (int i = 0; i < 3; ++i) {
        Begin_Contour();
        const double a = squares[i][0], b = squares[i][1];
        Add_Contour_Point(a, a, 0);
        Add_Contour_Point(b, a, 0);
        Add_Contour_Point(b, b, 0);
        Add_Contour_Point(a, b, 0);
        End_Contour(i == 2 ? -1 : 1);
    }
    ASSERT_EQ(Finish_Contour_Set(), 2);
    EXPECT_EQ(Get_Region_Hole_Count(0), 1);
    EXPECT_EQ(Get_Region_Hole_Count(1), 0);
    EXPECT_NEAR(Get_Region_Area(0), 100 - 4, 1e-12);
    EXPECT_NEAR(Get_Contour_Set_Area(), 100 + 36 - 4, 1e-12);
    EXPECT_EQ(Get_Contour_Point_Count(0, 2), 0);
    EXPECT_EQ(Get_Contour_Point(5, 0, 0, nullptr, nullptr, nullptr), 0);
}

TEST(ProfilContour, Circles) {
    EXPECT_EQ(Make_Circle_Contour_Set(10, 1), 1);
    EXPECT_EQ(Get_Contour_Point_Count(0, 0), 60);
    EXPECT_NEAR(Get_Contour_Set_Area(), 78.5398, 1e-9);
    Make_Circle_Contour_Set(10, 2);
    EXPECT_EQ(Get_Contour_Point_Count(0, 0), 2);
    double s;
    Get_Contour_Point(0, 0, 1, nullptr, nullptr, &s);
    EXPECT_EQ(s, -5);
    Make_Circle_Contour_Set(10, 7);
    EXPECT_EQ(Get_Contour_Point_Count(0, 0), 24);
    Free_Contour_Set();
    EXPECT_EQ(Get_Region_Count(), 0);
    EXPECT_EQ(Get_Contour_Bounds(nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(ProfilContour, ChannelAgainstItsOutline) {
    // Channel h 20, b 8, flanges 1, web 1 (cm), square corners: one region without holes
    // whose boundary is the outline: area 2 * 8 * 1 + (20 - 2) * 1 = 34 cm², extent 8 x 20
    // about the centroid.
    MODEL w(Make_Channel_Wall_Model(20, 8, 1, 1));
    ASSERT_EQ(Make_Wall_Model_Contours(w.m, CONTOUR_ARCS_KEPT), 1);
    EXPECT_EQ(Get_Region_Hole_Count(0), 0);
    EXPECT_NEAR(Get_Region_Area(0), 34, 1e-9);
    double y0, y1, z0, z1;
    Get_Contour_Bounds(&y0, &y1, &z0, &z1);
    EXPECT_NEAR(y1 - y0, 8, 1e-9);
    EXPECT_NEAR(z1 - z0, 20, 1e-9);
    // Centroid: web on the side y = b: y_s = (2*8*1*4 + 18*1*7.5) / 34 = (64 + 135) / 34.
    const double y_s = (64 + 135) / 34.0;
    EXPECT_NEAR(y1, 8 - y_s, 1e-9);
    EXPECT_NEAR(z0, -10, 1e-9);
    // Its corners are the channel's eight corners.
    const auto p = Points(0, 0);
    EXPECT_EQ(p.size(), 8u);
    for (const CONTOUR_POINT& q : p) {
        const double y = q.y + y_s, z = q.z + 10;
        const bool on_corner =
            (std::fabs(y) < 1e-9 || std::fabs(y - 7) < 1e-9 || std::fabs(y - 8) < 1e-9) &&
            (std::fabs(z) < 1e-9 || std::fabs(z - 1) < 1e-9 || std::fabs(z - 19) < 1e-9 || std::fabs(z - 20) < 1e-9);
        EXPECT_TRUE(on_corner) << y << " " << z;
    }
}

TEST(ProfilContour, HollowSectionHasOneHole) {
    // 20 x 10 x 1: outer 200 cm², hole 18 * 8 = 144 cm², net 56 cm².
    MODEL w(Make_Rect_Hollow_Wall_Model(20, 10, 1, 1));
    ASSERT_EQ(Make_Wall_Model_Contours(w.m, CONTOUR_ARCS_KEPT), 1);
    EXPECT_EQ(Get_Region_Hole_Count(0), 1);
    EXPECT_NEAR(Get_Contour_Area(0, 0), 200, 1e-9);
    EXPECT_NEAR(Get_Contour_Area(0, 1), -144, 1e-9);
    EXPECT_NEAR(Get_Region_Area(0), 56, 1e-9);
}

TEST(ProfilContour, ISectionIsOneRegion) {
    MODEL w(Make_Mono_I_Wall_Model(30, 15, 15, 1.07, 1.07, 0.71));
    ASSERT_EQ(Make_Wall_Model_Contours(w.m, CONTOUR_ARCS_KEPT), 1);
    EXPECT_EQ(Get_Region_Hole_Count(0), 0);
    // 2 * 15 * 1.07 + (30 - 2.14) * 0.71 = 32.1 + 19.7806 = 51.8806 cm².
    EXPECT_NEAR(Get_Region_Area(0), 2 * 15 * 1.07 + (30 - 2.14) * 0.71, 1e-9);
}

TEST(ProfilContour, RolledIpe300WithItsFilletsInEveryArcMode) {
    // The boundary of the rolled IPE 300 with its root fillets r = 1.5 cm: A = 53.8 cm²
    // (EN 10365), whether the fillets are kept as arcs or replaced by corners.
    const Staged_Tables tables("ProfilData.bin");
    if (!tables.staged()) GTEST_SKIP() << "profile database not staged: " << tables.folder();
    const ROLLED_PROFILE* p = Find_Rolled_Profile("IPE300");
    ASSERT_NE(p, nullptr);
    MODEL w(Make_Rolled_Profile_Model(p));
    for (int mode : {CONTOUR_ARCS_15_DEGREES, CONTOUR_ARCS_6_DEGREES, CONTOUR_ARCS_KEPT}) {
        ASSERT_EQ(Make_Wall_Model_Contours(w.m, mode), 1) << mode;
        EXPECT_EQ(Get_Region_Hole_Count(0), 0);
        EXPECT_NEAR(Get_Region_Area(0), 53.8, 0.005 * 53.8) << mode;
    }
    // Kept arcs: each of the four fillets is two halves (one of the web, one of the flange),
    // each half one edge with a sagitta.
    int arcs = 0;
    for (int i = 0; i < Get_Contour_Point_Count(0, 0); ++i) {
        double s = 0;
        Get_Contour_Point(0, 0, i, nullptr, nullptr, &s);
        arcs += s != 0;
    }
    EXPECT_EQ(arcs, 8);
}
