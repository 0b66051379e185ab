// Section values of rolled shapes integrated over their outlines: principal axes and moments as
// the profile tables state them (tan(alpha) and I_1 about the axis at alpha).
#include "vemoextr/profil_section_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

OUTLINE_RING Rectangle(double b, double h) { return {{0, 0}, {b, 0}, {b, h}, {0, h}}; }

TEST(ProfilSectionValues, WideSymmetricSectionKeepsItsAxes) {
    // Plate 200 wide, 20 high: I_y = b h³/12 = 13.33 cm⁴ about the horizontal axis,
    // I_z = h b³/12 = 1333.3 cm⁴. Axis 1 stays the y axis (alpha 0), so I_1 = I_y although
    // I_z is larger: a table reader that turns by alpha = 0 must find I_y on axis 1.
    ROLLED_SECTION_VALUES s{};
    ASSERT_TRUE(Calc_Outline_Values({Rectangle(200, 20)}, &s));
    EXPECT_NEAR(s.I_y, 200.0 * 20 * 20 * 20 / 12 / 1e4, 1e-9);
    EXPECT_NEAR(s.I_z, 20.0 * 200 * 200 * 200 / 12 / 1e4, 1e-6);
    EXPECT_EQ(s.alpha, 0.0);
    EXPECT_DOUBLE_EQ(s.I_1, s.I_y);
    EXPECT_DOUBLE_EQ(s.I_2, s.I_z);
    // W_pl = b h²/4 about y, h b²/4 about z.
    EXPECT_NEAR(s.W_pl_y, 200.0 * 20 * 20 / 4 / 1e3, 1e-6);
    EXPECT_NEAR(s.W_pl_z, 20.0 * 200 * 200 / 4 / 1e3, 1e-6);
}

TEST(ProfilSectionValues, EqualAngleHasItsPrincipalAxesAt45Degrees) {
    // L 100x10 without radii, heel at the origin. A = 1900 mm²; centroid e = 28.684 mm.
    // I_y = 10·100³/12 + 1000·21.316² + 90·10³/12 + 900·23.684² = 1 800 044 mm⁴ = 180.00 cm⁴;
    // I_yz = 1000·(-23.684)(21.316) + 900·(26.316)(-23.684) = -1 065 789 mm⁴ = -106.58 cm⁴;
    // principal moments I_y ± |I_yz| = 286.58 and 73.42 cm⁴, axis 1 at +45 degrees.
    ROLLED_SECTION_VALUES s{};
    ASSERT_TRUE(Calc_Outline_Values(Make_Angle_Outline(100, 100, 10, 0, 0), &s));
    EXPECT_NEAR(s.A, 19.0, 1e-9);
    EXPECT_NEAR(s.y_s, 2.8684, 1e-4);
    EXPECT_NEAR(s.I_y, 180.00, 0.01);
    EXPECT_NEAR(s.I_yz, -106.58, 0.01);
    EXPECT_NEAR(s.I_1, 286.58, 0.01);
    EXPECT_NEAR(s.I_2, 73.42, 0.01);
    EXPECT_NEAR(s.alpha, std::numbers::pi / 4, 1e-9);
}

// Warping constant of a channel: the thin-walled closed form over the wall mid-lines,
// b' = b - t_w/2 = 70.75, h' = h - t_f = 188.5 (U 200 with parallel flanges),
//   I_w,walls = t_f b'^3 h'^2 / 12 * (3 b' t_f + 2 h' t_w) / (6 b' t_f + h' t_w)
//             = 11.5 * 70.75^3 * 188.5^2 / 12 * 5645.4 / 6484.1 = 10 499 cm6,
// scaled by the true I_z of the outline over the I_z of those walls, as I_w = I_z h'^2/4 of an
// I section takes the true I_z: walls about their centroid axis
//   2 t_f b'^3 / 3 - A c^2 = 271.50 - 32.295 * 1.7824^2 = 168.90 cm4
// (A = 2 t_f b' + t_w h' = 32.295 cm2, c = t_f b'^2 / A = 1.7824 cm from the web line).
TEST(ProfilSectionValues, ChannelWarpingFromItsWalls) {
    ROLLED_SECTION_VALUES s{};
    ASSERT_TRUE(Calc_Channel_Values(200, 75, 8.5, 11.5, 12, 6, 0, 0, &s));
    const double bs = 70.75, hs = 188.5, tf = 11.5, tw = 8.5;
    const double walls =
        tf * std::pow(bs, 3) * hs * hs / 12 * (3 * bs * tf + 2 * hs * tw) / (6 * bs * tf + hs * tw) / 1e6;
    const double A = 2 * tf * bs + tw * hs, c = tf * bs * bs / A;
    const double I_z_walls = (2 * tf * std::pow(bs, 3) / 3 - A * c * c) / 1e4;
    EXPECT_NEAR(I_z_walls, 168.90, 0.01);
    EXPECT_NEAR(s.I_w, walls * s.I_z / I_z_walls, 1e-5 * walls);
}

}  // namespace
