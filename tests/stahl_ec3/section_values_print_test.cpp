// Section-value print, stress points, buckling notes and the class print.
#include "stahl_ec3/section_values_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/textbytes.h"
#include "nad/nad.h"
#include "stahl_ec3/plastic_check.h"
#include "stahl_ec3/steel_profile_values.h"
#include "tests/test_support.h"

namespace {

STEEL_PROFILE IPE300(double f_y) {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    Set_Material_Defaults(&p.material);
    p.mode = PROFILE_MODE_PARAMETRISED;
    p.type = PROFILE_I;
    p.h = 300;
    p.t_w = 7.1;
    p.b_fo = p.b_fu = 150;
    p.t_fo = p.t_fu = 10.7;
    p.rolled = 1;
    p.r = 15;
    Calc_Steel_Profile_Values(&p, nullptr, 0, "");
    p.material.fy = f_y;
    p.material.E = 210000;
    return p;
}

TEST(ShearBuckling, SlenderWebNeedsAPreciseCheck) {
    // EN 1993-1-5, 5.1(2): h_w/t_w = 600/10 = 60 > 72 eps/eta; eps = sqrt(235/355) = 0.8136.
    const NAD_EC3_BLOCK* block = Get_NAD_EC3_Block();
    const double eta = block && block->ec3_8.eta > 0 ? block->ec3_8.eta : 1.0;
    const double limit = 72 * std::sqrt(235.0 / 355.0) / eta;
    FILE* oli = std::tmpfile();
    EXPECT_EQ(Check_Shear_Buckling(600, 10, 355, 210000, oli, 2), 60 > limit + 0.001 ? 1 : 0);
    const std::string t = Text_Of(oli);
    EXPECT_NE(t.find("Schubbeulen: h╬\\p╬r/t╬\\p╬r = 60.00"), std::string::npos);
    char lim[32];
    std::snprintf(lim, sizeof lim, "= %.2lf", limit);
    EXPECT_NE(t.find(lim), std::string::npos);
    EXPECT_NE(t.find("h╬\\p╬r = 600.0 mm,  t╬\\p╬r = 10.0 mm"), std::string::npos);
    if (std::fabs(eta - 1.2) < 1e-9) {
        EXPECT_NE(t.find("= 48.82"), std::string::npos);
        EXPECT_NE(t.find("genauer Nachweis erforderlich"), std::string::npos);
    }
    // A stocky web: no note of a precise check.
    FILE* o2 = std::tmpfile();
    EXPECT_EQ(Check_Shear_Buckling(278.6, 7.1, 235, 210000, o2, 1), 0);
    EXPECT_EQ(Text_Of(o2).find("genauer"), std::string::npos);
}

TEST(PlateBuckling, ClassFourProfileUnderElasticPlasticMethod) {
    // IPE 300 in S355 under N = 1000 kN without limit increase: web c/t 35.01 > 42 eps = 34.17,
    // class 4 against the admissible class 2.
    const STEEL_PROFILE p = IPE300(355);
    FILE* oli = std::tmpfile();
    EXPECT_EQ(Check_Plate_Buckling(&p, DESIGN_METHOD_ELASTIC_PLASTIC, 1e6, 0, 0, 1.0, oli, 2), 1);
    const std::string t = Text_Of(oli);
    EXPECT_NE(t.find("Nachweisverfahren 'Elastisch-Plastisch'"), std::string::npos);
    EXPECT_NE(t.find("zul. Q-Klasse 2"), std::string::npos);
    EXPECT_NE(t.find("Plattenbeulen: Q-Klasse des Profils 4"), std::string::npos);
    EXPECT_NE(t.find("genauer Nachweis erforderlich"), std::string::npos);
    FILE* none = std::tmpfile();
    EXPECT_EQ(Check_Plate_Buckling(&p, DESIGN_METHOD_NONE, 1e6, 0, 0, 1.0, none, 2), 0);
    EXPECT_EQ(Text_Of(none).find("Plattenbeulen"), std::string::npos);
    // The web alone is class 4 too; under bending only (alpha = 0.5) it is class 1.
    EXPECT_EQ(Check_Web_Plate_Buckling(&p, DESIGN_METHOD_ELASTIC_ELASTIC, 1e6, 0, 0, 1.0, nullptr, 0), 1);
    FILE* ok = std::tmpfile();
    EXPECT_EQ(Check_Web_Plate_Buckling(&p, DESIGN_METHOD_ELASTIC_ELASTIC, 0, 100e6, 0, 1.0, ok, 1), 0);
    // The less-or-equal sign is byte 0xF3, which decodes as its code-page glyph.
    EXPECT_NE(
        Text_Of(ok).find("Plattenbeulen: Q-Klasse des Stegblechs 1 " + textbytes::Cp_To_Utf8("≤"_cp.c_str()) + " 3"),
        std::string::npos);
}

TEST(SectionClassUtilisation, TargetClassOfTheMethod) {
    const STEEL_PROFILE p = IPE300(355);
    // Web c/t = 35.01, eps = 0.8136, pure compression: class 2 limit 38, class 3 limit 42.
    const double ct = 248.6 / 7.1, eps = std::sqrt(235.0 / 355.0);
    EXPECT_NEAR(Get_Section_Class_Utilisation(&p, 1, 1e6, 0, 0, 1.0, 1, 0, nullptr, 0), ct / eps / 38, 1e-9);
    EXPECT_NEAR(Get_Section_Class_Utilisation(&p, 0, 1e6, 0, 0, 1.0, 1, 0, nullptr, 0), ct / eps / 42, 1e-9);
    EXPECT_EQ(Get_Section_Class_Utilisation(&p, -1, 1e6, 0, 0, 1.0, 1, 0, nullptr, 0), 0);
}

TEST(SectionValuesPrint, PlainProfileHasNoCentroidShift) {
    STIFFENED_PROFILE s;
    Init_Stiffened_Profile(&s);
    EXPECT_EQ(s.n_points, 0);
    EXPECT_EQ(s.stiffeners[0].count, 0);
    STEEL_PROFILE p = IPE300(235);
    FILE* oli = std::tmpfile();
    EXPECT_EQ(Print_Section_Values(&s, &p, oli, 2, 1), 0);
    const std::string t = Text_Of(oli);
    EXPECT_NE(t.find("Querschnittswerte"), std::string::npos);
    EXPECT_NE(t.find("A = 53.81 cm²,  z╬\\s╬r = 150.0 mm, I╬\\y╬r = 8356.19 cm╬/4╬r,  y╬\\s╬r = 0.0 mm"),
              std::string::npos);
    EXPECT_NE(t.find("W╬\\pl,y╬r = 628."), std::string::npos);  // published W_pl,y = 628.4 cm³
    // A rib without thickness: the thin-walled model refuses it, no values can be given.
    s.stiffeners[0].count = 1;
    s.stiffeners[0].spacing[0] = 100;
    s.stiffeners[0].stiffener.type = PROFILE_FLACHSTAHL;
    s.stiffeners[0].stiffener.h = 50;
    FILE* o2 = std::tmpfile();
    EXPECT_EQ(Print_Section_Values(&s, &p, o2, 1, 0), 1);
    EXPECT_NE(Text_Of(o2).find("Querschnittswerte nicht ermittelbar"), std::string::npos);
}

TEST(StressPoints, ForcesInModelUnitsAndStressesAtPoints) {
    PROFILE_FORCES f{1000, 2000, 3000, 4000, 5000, 6000};
    const DWQB_FORCES d = Make_Profile_DWQB_Forces(&f);
    EXPECT_DOUBLE_EQ(d.N, 1.0);
    EXPECT_DOUBLE_EQ(d.M_y, 0.2);
    EXPECT_DOUBLE_EQ(d.M_z, 0.4);
    EXPECT_DOUBLE_EQ(d.V_y, 5.0);
    EXPECT_DOUBLE_EQ(d.V_z, 3.0);
    EXPECT_EQ(d.T, 0);

    STIFFENED_PROFILE s;
    Init_Stiffened_Profile(&s);
    s.profile = IPE300(235);
    s.n_points = 2;
    s.points[0] = {1, STRESS_POINT_ON_TOP_FLANGE, 0, 50, 5.35, 0, 0, 0};
    s.points[1] = {2, STRESS_POINT_ON_WEB, 0, 0, 150, 0, 0, 0};
    ASSERT_EQ(Calc_Stiffened_Profile_Stress_Points(&s, nullptr, nullptr), 0);
    EXPECT_EQ(s.points[0].line, 1);
    EXPECT_EQ(s.points[1].line, 5);
    // M_y = 100 kNm: |sigma| = M (z_s - z)/I_y at the flange's middle line, 0 at the centroid.
    PROFILE_FORCES m{};
    m.M_y = 100e6;
    ASSERT_EQ(Calc_Stiffened_Profile_Stress_Points(&s, &m, nullptr), 0);
    const double I_y_model = s.profile.I_y;
    EXPECT_NEAR(std::fabs(s.points[0].sigma), 100e6 * (150 - 5.35) / I_y_model, 0.01);
    EXPECT_NEAR(s.points[1].sigma, 0, 1e-6);
    // All forces negligible: nothing changes.
    PROFILE_FORCES zero;
    Clear_Profile_Forces(&zero);
    const double kept = s.points[0].sigma;
    EXPECT_EQ(Calc_Stiffened_Profile_Stress_Points(&s, &zero, nullptr), 0);
    EXPECT_EQ(s.points[0].sigma, kept);
    // A point without a wall: the section computation fails.
    s.points[1].z = 400;
    FILE* oli = std::tmpfile();
    EXPECT_EQ(Calc_Stiffened_Profile_Stress_Points(&s, nullptr, oli), 1);
    EXPECT_NE(Text_Of(oli).find("Querschnittswerte nicht ermittelbar"), std::string::npos);
}

TEST(ClassPrint, TubeAgainstGoldenExcerpt) {
    // CHS 168.3 x 10 in S235 under N = -500 kN: every wall row is a tube row with c/t = D/t =
    // 16.83 (EN 1993-1-1 Table 5.2, limits 50, 70, 90 eps², eps = 1): U_1 = 0.337, U_2 = 0.240,
    // U_3 = 16.83/90 = 0.187. The largest utilisation that holds is U_1: class 1. The golden
    // excerpt is the print-list text decoded to UTF-8 (eps shows as its code-page glyph).
    STEEL_PROFILE t;
    Init_Steel_Profile(&t);
    Set_Material_Defaults(&t.material);
    t.type = PROFILE_ROHR;
    t.h = 168.3;
    t.t_w = 10;
    t.rolled = 1;
    Calc_Steel_Profile_Values(&t, nullptr, 0, "");
    FILE* oli = std::tmpfile();
    double U = 0;
    ASSERT_EQ(Print_Section_Class_Check(&t, 1.0, 1, 0, 0, 0, -500, 0, 0, 0, 0, 0, 0, 0, &U, oli, 2), 0);
    EXPECT_NEAR(U, 16.83 / 90, 1e-7);  // the tables hold dimensions as float
    const std::string text = Text_Of(oli);
    std::ifstream in(std::filesystem::path(KB_TEST_DATA_DIR) / "profile_sections" / "class_print_tube.txt",
                     std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream golden;
    golden << in.rdbuf();
    const std::size_t at = text.find(" Querschnitt in Klasse");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.substr(at, golden.str().size()), golden.str());

    // Level 0: the utilisation line only.
    FILE* o0 = std::tmpfile();
    ASSERT_EQ(Print_Section_Class_Check(&t, 1.0, 1, 0, 0, 1, -500, 0, 0, 0, 0, 0, 0, 0, &U, o0, 0), 0);
    EXPECT_NEAR(U, 16.83 / 70, 1e-7);  // method >= 1: class 2
    const std::string t0 = Text_Of(o0);
    EXPECT_NE(t0.find("U╬\\c/t╬r = 0.240"), std::string::npos);
    EXPECT_EQ(t0.find("Querschnitt in Klasse"), std::string::npos);
    // No forces: nothing to classify.
    EXPECT_EQ(Print_Section_Class_Check(&t, 1.0, 1, 0, 0, 0, 0.001, 0, 0, 0, 0, 0, 0, 0, &U, nullptr, 0), 0);
    EXPECT_EQ(U, 0);
}

}  // namespace
