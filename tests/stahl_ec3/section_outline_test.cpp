// Outline points of profile sections: point counts per family, placement by the bounding-box
// corner, the inner wall of tubes, the quarter turn of angles; the placement of a section in its
// drawing's box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "stahl_ec3/section_outline.h"
#include "stahl_ec3/steel_profile.h"
#include "stahl_ec3/steel_profile_values.h"

namespace {

STEEL_PROFILE Profile(int type, double h, double t_w, double b_fo, double t_fo, int rolled = 0, double r = 0) {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.mode = PROFILE_MODE_PARAMETRISED;
    p.type = type;
    p.h = h, p.t_w = t_w, p.b_fo = b_fo, p.t_fo = t_fo, p.b_fu = b_fo, p.t_fu = t_fo;
    p.rolled = rolled, p.r = r;
    return p;
}

int Count_Of(const STEEL_PROFILE& p, int inner = 0) {
    double X[44], Y[44];
    int n = -1;
    Calc_Profile_Outline_Points(&p, 0, 0, inner, nullptr, nullptr, 0.0, &n, X, Y, nullptr, nullptr);
    return n;
}

TEST(SectionOutline, PointCountsPerFamily) {
    struct Case {
        int type, inner, count;
    };
    const Case cases[] = {{PROFILE_FLACHSTAHL, 0, 4}, {PROFILE_RUNDSTAHL, 0, 0}, {PROFILE_L, 0, 18},
                          {PROFILE_C, 0, 24},         {PROFILE_U, 0, 24},        {PROFILE_I, 0, 44},
                          {PROFILE_H, 0, 44},         {PROFILE_RECHTECK, 0, 20}, {PROFILE_RECHTECK, 1, 20},
                          {PROFILE_ROHR, 0, 32},      {PROFILE_ROHR, 1, 32},     {PROFILE_T, 0, 24},
                          {PROFILE_Z, 0, 24},         {PROFILE_HALF_I, 0, 24},   {PROFILE_HOHLKASTEN, 0, 12},
                          {PROFILE_HOHLKASTEN, 1, 4}, {PROFILE_TRAPEZ, 0, 8},    {PROFILE_DEFAULT, 0, 0}};
    for (const Case& c : cases) {
        const STEEL_PROFILE p = Profile(c.type, 200, 8, 100, 12, 1, 12);
        EXPECT_EQ(Count_Of(p, c.inner), c.count) << "type " << c.type << " inner " << c.inner;
    }
}

// An I section at angle 0 with corner (0, 0) lies between x = 0 and b, symmetric about b/2, and
// from y = 0 to h; its rolled roots put points on the radius about the root centre.
TEST(SectionOutline, ISectionBetweenZeroAndWidth) {
    const STEEL_PROFILE p = Profile(PROFILE_I, 200, 8, 100, 12, 1, 12);
    double X[44], Y[44];
    int n = 0;
    Calc_Profile_Outline_Points(&p, 0, 0, 0, nullptr, nullptr, 0.0, &n, X, Y, nullptr, nullptr);
    ASSERT_EQ(n, 44);
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    for (int i = 0; i < n; ++i) {
        xmin = std::min(xmin, X[i]), xmax = std::max(xmax, X[i]);
        ymin = std::min(ymin, Y[i]), ymax = std::max(ymax, Y[i]);
        EXPECT_NEAR(X[43 - i], 100 - X[i], 1e-9) << i;  // point 43 - k mirrors point k about b/2
        EXPECT_NEAR(Y[43 - i], Y[i], 1e-9) << i;
    }
    EXPECT_NEAR(xmin, 0, 1e-9);
    EXPECT_NEAR(xmax, 100, 1e-9);
    EXPECT_NEAR(ymin, 0, 1e-9);
    EXPECT_NEAR(ymax, 200, 1e-9);
    // Root arc at the top left of the web (points 6..10) about (50 - 4 - 12, 12 + 12), radius 12.
    for (int i = 6; i <= 10; ++i) EXPECT_NEAR(std::hypot(X[i] - 34, Y[i] - 24), 12, 1e-9) << i;
}

TEST(SectionOutline, TubeInnerWallSharesTheCentre) {
    const STEEL_PROFILE p = Profile(PROFILE_ROHR, 100, 5, 0, 0);
    double X[44], Y[44], x = 10, y = 20;
    int n = 0;
    Calc_Profile_Outline_Points(&p, 0, 0, 1, &x, &y, 0.0, &n, X, Y, nullptr, nullptr);
    ASSERT_EQ(n, 32);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(std::hypot(X[i] - 60, Y[i] - 70), 45, 1e-9);
    EXPECT_NEAR(X[0], 105, 1e-9);  // k = 0 on the +x side
    EXPECT_NEAR(Y[0], 70, 1e-9);
}

TEST(SectionOutline, FlatBarStaysRightOfTheCornerWhenMirrored) {
    const STEEL_PROFILE p = Profile(PROFILE_FLACHSTAHL, 120, 10, 0, 0);
    double X[44], Y[44];
    int n = 0;
    Calc_Profile_Outline_Points(&p, 0, 1, 0, nullptr, nullptr, 0.0, &n, X, Y, nullptr, nullptr);
    ASSERT_EQ(n, 4);
    const double ex[4] = {10, 10, 0, 0}, ey[4] = {0, 120, 120, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(X[i], ex[i], 1e-12);
        EXPECT_NEAR(Y[i], ey[i], 1e-12);
    }
}

// The angle turns by a further quarter: its heel stays at the reference point, the leg h that
// ran along +x runs along the turned direction; the further point turns by the given angle only.
TEST(SectionOutline, AngleTurnsAQuarterMore) {
    const STEEL_PROFILE p = Profile(PROFILE_L, 80, 8, 60, 8);
    double X[44], Y[44], px = 5, py = 0;
    int n = 0;
    Calc_Profile_Outline_Points(&p, 0, 0, 0, nullptr, nullptr, 0.0, &n, X, Y, &px, &py);
    ASSERT_EQ(n, 18);
    EXPECT_NEAR(X[1], 0, 1e-12);  // the heel
    EXPECT_NEAR(Y[1], 0, 1e-12);
    // Rotation about the heel by 90 degrees: (dx, dy) -> (dy, -dx); the leg end (80, 0) -> (0, -80).
    EXPECT_NEAR(X[2], 0, 1e-9);
    EXPECT_NEAR(std::fabs(Y[2]), 80, 1e-9);
    EXPECT_NEAR(px, 5, 1e-9);
    EXPECT_NEAR(py, 0, 1e-9);
}

TEST(SectionOutline, RoundBarGivesNoPointsButTurnsTheOptionalPoints) {
    const STEEL_PROFILE p = Profile(PROFILE_RUNDSTAHL, 40, 0, 0, 0);
    double X[44], Y[44], x = 0, y = 0, px = 20, py = 10;
    int n = 7;
    Calc_Profile_Outline_Points(&p, 0, 0, 0, &x, &y, 180.0, &n, X, Y, &px, &py);
    EXPECT_EQ(n, 0);
    EXPECT_NEAR(x, 40, 1e-12);  // the corner turned by a half turn about (20, 0)
    EXPECT_NEAR(y, 0, 1e-12);
    EXPECT_NEAR(px, 20, 1e-12);
    EXPECT_NEAR(py, -10, 1e-12);
    Calc_Profile_Outline_Points(nullptr, 0, 0, 0, nullptr, nullptr, 0.0, &n, X, Y, nullptr, nullptr);
    EXPECT_EQ(n, 0);
}

// The placement the print drawing and the screen sketch fit a section by: the outline built about
// the placed reference point fills exactly the box from (0, 0) to (width, height), plain and
// upside down, for every family with an outline, and mirrored about x for the families whose
// reference point the mirror keeps in the box (a mirrored angle's heel goes to x = width; a
// channel's web stays at x = 0: the screen never mirrors a channel, the print only in a block
// of its own caller).
TEST(SectionPlace, TheOutlineAboutTheReferencePointFillsTheBox) {
    for (int type : {PROFILE_FLACHSTAHL, PROFILE_L, PROFILE_C, PROFILE_U, PROFILE_I, PROFILE_H, PROFILE_RECHTECK,
                     PROFILE_T, PROFILE_Z, PROFILE_HALF_I, PROFILE_HOHLKASTEN, PROFILE_TRAPEZ}) {
        const bool heel_at_zero = type == PROFILE_C || type == PROFILE_U;
        for (int mirror = 0; mirror < 4; ++mirror) {
            const int mirror_y = mirror & 1, mirror_x = mirror >> 1;
            if (mirror_x && heel_at_zero) continue;
            STEEL_PROFILE p = Profile(type, 200, 8, 100, 12, 1, 12);
            if (type == PROFILE_TRAPEZ || type == PROFILE_HOHLKASTEN) p.b_fu = 60;
            if (type == PROFILE_HOHLKASTEN) p.b_uo = 15, p.b_uu = 10;
            SECTION_PLACE place;
            Place_Section(&p, mirror_y, mirror_x, &place);
            std::vector<double> x, y;
            Build_Section_Outline(&p, place.ref_x, place.ref_y, mirror_y, mirror_x, 0, &x, &y);
            ASSERT_FALSE(x.empty()) << type;
            EXPECT_NEAR(*std::min_element(x.begin(), x.end()), 0, 1e-9) << type << " mirror " << mirror;
            EXPECT_NEAR(*std::max_element(x.begin(), x.end()), place.width, 1e-9) << type << " mirror " << mirror;
            EXPECT_NEAR(*std::min_element(y.begin(), y.end()), 0, 1e-9) << type << " mirror " << mirror;
            EXPECT_NEAR(*std::max_element(y.begin(), y.end()), place.height, 1e-9) << type << " mirror " << mirror;
        }
    }
    // The box of a box section: the wider of the two flanges with their overhangs, 2 * 10 + 60
    // below and 2 * 15 + 100 above.
    STEEL_PROFILE box = Profile(PROFILE_HOHLKASTEN, 200, 8, 100, 12);
    box.b_fu = 60, box.b_uo = 15, box.b_uu = 10;
    SECTION_PLACE place;
    Place_Section(&box, 0, 0, &place);
    EXPECT_DOUBLE_EQ(place.width, 130.0);
    EXPECT_DOUBLE_EQ(place.height, 200.0);
    Place_Section(nullptr, 0, 0, &place);
    EXPECT_EQ(place.width, 0.0);
}

// The centroid of a doubly symmetric I section and of a rectangular hollow section lies in the
// middle of its box: the reference point, the axes origin and the centroid values add up to
// (b / 2, h / 2).
TEST(SectionPlace, CentroidOfSymmetricSectionsInTheMiddleOfTheBox) {
    for (int type : {PROFILE_I, PROFILE_RECHTECK}) {
        STEEL_PROFILE p = Profile(type, 200, 8, 100, 12, 1, 12);
        ASSERT_EQ(Calc_Steel_Profile_Values(&p, nullptr, 0, ""), 0) << type;
        SECTION_PLACE place;
        Place_Section(&p, 0, 0, &place);
        EXPECT_NEAR(place.ref_x + place.axes_x + place.S_x, 50.0, 1e-6) << type;
        EXPECT_NEAR(place.ref_y + place.axes_y + place.S_y, 100.0, 1e-6) << type;
    }
}

// The centroid mark stands at the centroid of the outline as it is drawn: the area centroid of
// the outline polygon (shoelace formula) of unrolled sections without roots, plain, upside down
// and mirrored about x, for every family whose outline the mirror keeps in its box. The flip
// turns over only the angle and the T family; the others stand as they are, and so does their
// centroid. The trough with its foot narrower than its top (the webs leaning inwards).
TEST(SectionPlace, CentroidMarkAtTheCentroidOfTheDrawnOutline) {
    for (int type : {PROFILE_FLACHSTAHL, PROFILE_L, PROFILE_C, PROFILE_U, PROFILE_I, PROFILE_T, PROFILE_Z,
                     PROFILE_HALF_I, PROFILE_TRAPEZ}) {
        for (int mirror = 0; mirror < 4; ++mirror) {
            const int mirror_y = mirror & 1, mirror_x = mirror >> 1;
            if (mirror_x && (type == PROFILE_C || type == PROFILE_U)) continue;
            STEEL_PROFILE p = Profile(type, 200, 8, 100, 12);
            if (type == PROFILE_I || type == PROFILE_TRAPEZ) p.b_fu = 60;
            ASSERT_EQ(Calc_Steel_Profile_Values(&p, nullptr, 0, ""), 0) << type;
            SECTION_PLACE place;
            Place_Section(&p, mirror_y, mirror_x, &place);
            std::vector<double> x, y;
            Build_Section_Outline(&p, place.ref_x, place.ref_y, mirror_y, mirror_x, 0, &x, &y);
            double A = 0, cx = 0, cy = 0;
            for (std::size_t i = 0; i < x.size(); ++i) {
                const std::size_t j = (i + 1) % x.size();
                const double c = x[i] * y[j] - x[j] * y[i];
                A += c / 2, cx += (x[i] + x[j]) * c / 6, cy += (y[i] + y[j]) * c / 6;
            }
            ASSERT_GT(std::fabs(A), 1.0) << type;
            EXPECT_NEAR(place.ref_x + place.axes_x + place.S_x, cx / A, 0.5) << type << " mirror " << mirror;
            EXPECT_NEAR(place.ref_y + place.axes_y + place.S_y, cy / A, 0.5) << type << " mirror " << mirror;
        }
    }
}

}  // namespace
