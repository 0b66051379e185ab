// Plate stress check against hand values of a plate strip (t = 2 cm = 20 mm):
// membrane stress n/t, bending stress 6 m/t², transverse shear 1.5 v/t (kN/m, kNm/m to N/mm²).
#include "vemoextr/plate_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "vemoextr/member_check_print.h"
#include "tests/test_support.h"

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
    for (double v : {z.v[PS_TOP_SX], z.v[PS_BOT_SY], z.v[PS_TXZ], z.v[PS_SV_MAX], z.v[PS_TAU_MAX]}) EXPECT_EQ(v, 0);
    PLATE_STRESSES out{};
    EXPECT_EQ(Calc_Plate_Stresses(nullptr, nullptr, &out), 0);
}

namespace {

SECTION_SELECTOR g_plate_selector{5, 0, 11, 0};
SECTION_DIMENSIONS g_plate_dims{};
char g_plate_name[8] = "    ";

int Plate_Hook(int, SECTION_SELECTOR** s, SECTION_DIMENSIONS** d, char** n) {
    *s = &g_plate_selector;
    *d = &g_plate_dims;
    *n = g_plate_name;
    return 1;
}

}  // namespace

TEST(PlateCheck, MaterialAndElasticCheckLines) {
    g_plate_dims = SECTION_DIMENSIONS{};
    g_plate_dims.d[0] = 2.0f;  // plate thickness 2 cm
    g_plate_dims.stress_word = Make_Member_Option_Word(7, 7);
    Set_Check_Hook(Plate_Hook);
    std::FILE* log = std::tmpfile();
    Set_Member_Print_Log(log, "  ");
    const MEMBER_CHECK_MODE mode{{MCM_EN1993, 0}};
    Print_Plate_Material(&mode, 1);
    CHECK_DATA* data = New_Check_Data(CHECK_DATA_TYPE_211, 1, 0, nullptr);
    ASSERT_NE(data, nullptr);
    data->data[0] = 1.1;
    Print_Plate_Elastic_Check(1, data);
    Free_Check_Data(data);
    const std::string t = Text_Of(log);
    Set_Member_Print_Log(nullptr, "  ");
    Reset_Check_Hook();
    std::fclose(log);
    // S235 at d = 20 mm: f_y,k = 235 N/mm² (t <= 40 mm).
    EXPECT_NE(t.find("    Material (EN 1993):  Stahl S235,  d = 20.0 mm,  f╬\\y,k╬r = 235 MN/m╬/2╬r\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("    Elastischer Nachweis (EN 1993-1-1 6.2.1(5)):  └╬\\M╬r = 1.10"), std::string::npos) << t;
}
