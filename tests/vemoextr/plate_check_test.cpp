// Plate stress check against hand values of a plate strip (t = 2 cm = 20 mm):
// membrane stress n/t, bending stress 6 m/t², transverse shear 1.5 v/t (kN/m, kNm/m to N/mm²).
#include "vemoextr/plate_check.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

PLATE_STRESSES Stresses(double t, PLATE_FORCES f) {
    PLATE_CHECK plate{PLATE_CHECK_NORMAL | PLATE_CHECK_SHEAR | PLATE_CHECK_COMPARISON, t, 0x10005, 1.0};
    PLATE_STRESSES s{};
    EXPECT_EQ(Calc_Plate_Stresses(&plate, &f, &s), 1);
    return s;
}

}  // namespace

TEST(PlateCheck, StripUnderTensionAndBending) {
    // n_x = 400 kN/m: 400 / 0.02 m = 20 000 kN/m² = 20 N/mm²; m_x = 10 kNm/m:
    // 6 * 10 / 0.02² = 150 000 kN/m² = 150 N/mm². Top (bending subtracted) -130, bottom +170.
    const PLATE_STRESSES s = Stresses(2.0, {400, 0, 0, 0, 0, 10, 0, 0});
    EXPECT_NEAR(s.v[PS_TOP_SX], -130, 1e-9);
    EXPECT_NEAR(s.v[PS_BOT_SX], 170, 1e-9);
    // Top: sigma_1 = 0, sigma_2 = -130, Mohr radius 65, principal direction 90°.
    EXPECT_NEAR(s.v[PS_TOP_S1], 0, 1e-9);
    EXPECT_NEAR(s.v[PS_TOP_S2], -130, 1e-9);
    EXPECT_NEAR(s.v[PS_TOP_R], 65, 1e-9);
    EXPECT_NEAR(s.v[PS_TOP_ANGLE], 90, 1e-9);
    // Bottom: 170, 0, radius 85, direction 0°.
    EXPECT_NEAR(s.v[PS_BOT_S1], 170, 1e-9);
    EXPECT_NEAR(s.v[PS_BOT_R], 85, 1e-9);
    EXPECT_NEAR(s.v[PS_BOT_ANGLE], 0, 1e-9);
    EXPECT_NEAR(s.v[PS_S1_MAX], 170, 1e-9);
    EXPECT_EQ(s.v[PS_S1_MAX_FACE], 1);
    EXPECT_NEAR(s.v[PS_S2_MIN], -130, 1e-9);
    EXPECT_EQ(s.v[PS_S2_MIN_FACE], -1);
    EXPECT_NEAR(s.v[PS_TAU_MAX], 85, 1e-9);  // the bottom face's Mohr radius
    EXPECT_EQ(s.v[PS_TAU_MAX_POS], 1);
    // Uniaxial: the comparison stress is |sigma_x|, largest at the bottom face.
    EXPECT_NEAR(s.v[PS_SV_MAX], 170, 1e-9);
    EXPECT_EQ(s.v[PS_SV_MAX_POS], 1);
    EXPECT_NEAR(s.v[PS_S_ABS_MAX], 170, 1e-9);
    // Utilisations against f_yd = 235 (S235, t = 20 mm, gamma 1.0): compression 130/235 = 0.5532,
    // tension 170/235 = 0.7234, shear 85/(235/sqrt 3) = 0.6265, comparison 0.7234; the maximum
    // is the tension check (the comparison is not larger), at the bottom face.
    PLATE_CHECK plate{PLATE_CHECK_NORMAL | PLATE_CHECK_SHEAR | PLATE_CHECK_COMPARISON, 2.0, 0x10005, 1.0};
    PLATE_FORCES f{400, 0, 0, 0, 0, 10, 0, 0};
    PLATE_STRESSES s2{};
    PLATE_UTILISATIONS u{};
    EXPECT_EQ(Check_Plate_Stresses(&plate, &f, &s2, &u), 1);
    EXPECT_NEAR(u.v[PU_COMPRESSION], 130.0 / 235, 1e-9);
    EXPECT_NEAR(u.v[PU_TENSION], 170.0 / 235, 1e-9);
    EXPECT_NEAR(u.v[PU_SHEAR], 85.0 / (235 / std::sqrt(3.0)), 1e-9);
    EXPECT_NEAR(u.v[PU_COMPARISON], 170.0 / 235, 1e-9);
    EXPECT_NEAR(u.v[PU_MAX], 170.0 / 235, 1e-9);
    EXPECT_NEAR(u.v[PU_NORMAL], 170.0 / 235, 1e-9);
    EXPECT_EQ(u.v[PU_POSITION], 1);
    // Only compression asked, with a compression limit of 0: nothing.
    const int compression_only = PLATE_CHECK_COMPRESSION;
    const double no_compression_limit[4] = {0, 235, 235, 235};
    Calc_Plate_Utilisations(&compression_only, no_compression_limit, &s2, &u);
    for (double v : u.v) EXPECT_EQ(v, 0);
}

TEST(PlateCheck, TransverseShearPeaksAtTheMiddlePlane) {
    // v_x = 200 kN/m: tau_xz = 1.5 * 200 / 0.02 = 15 000 kN/m² = 15 N/mm² at z = 0; the
    // comparison stress there is sqrt(3) * 15 = 25.98 N/mm².
    const PLATE_STRESSES s = Stresses(2.0, {0, 0, 0, 200, 0, 0, 0, 0});
    EXPECT_NEAR(s.v[PS_TXZ], 15, 1e-9);
    EXPECT_NEAR(s.v[PS_TAU_MAX], 15, 1e-9);
    EXPECT_EQ(s.v[PS_TAU_MAX_POS], 0);
    EXPECT_NEAR(s.v[PS_SV_MAX], std::sqrt(3.0) * 15, 1e-9);
    EXPECT_NEAR(s.v[PS_SV_MAX_POS], 0, 1e-9);
}

TEST(PlateCheck, MembraneShearAndZeroThickness) {
    // n_xy = 200 kN/m: tau = 10 N/mm² on both faces; sigma_1,2 = ±10, direction 45°,
    // comparison sqrt(3) * 10 through the whole thickness.
    const PLATE_STRESSES s = Stresses(2.0, {0, 0, 200, 0, 0, 0, 0, 0});
    EXPECT_NEAR(s.v[PS_TOP_S1], 10, 1e-9);
    EXPECT_NEAR(s.v[PS_BOT_S2], -10, 1e-9);
    EXPECT_NEAR(s.v[PS_TOP_ANGLE], 45, 1e-9);
    EXPECT_NEAR(s.v[PS_SV_MAX], std::sqrt(3.0) * 10, 1e-9);
    EXPECT_NEAR(s.v[PS_TOP_SX], s.v[PS_BOT_SX], 1e-12);  // membrane: both faces alike
    const PLATE_STRESSES z = Stresses(0.0, {100, 100, 100, 100, 100, 10, 10, 10});
    for (double v : {z.v[PS_TOP_SX], z.v[PS_BOT_SY], z.v[PS_TXZ], z.v[PS_SV_MAX], z.v[PS_TAU_MAX]})
        EXPECT_EQ(v, 0);
    PLATE_STRESSES out{};
    EXPECT_EQ(Calc_Plate_Stresses(nullptr, nullptr, &out), 0);
}
