// Section check through the member check: option words, corrections of the member check's
// utilisations, results and report lines, from result records filled by hand; the grade key
// and the profile description of a STEEL_PROFILE.
#include "stahl_ec3/section_stress_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/textbytes.h"
#include "stahl_ec3/elastic_check.h"
#include "stahl_ec3/steel_profile_values.h"
#include "vemoextr/member_check_records.h"
#include "tests/staged_tables.h"
#include "tests/test_support.h"

namespace {

struct Results {
    double U = -7, Us = -7, Uct = -7, smax = -7, smin = -7, tau = -7, sv = -7, extra = -7;
};

// Elastic result of an I section (EN 1993 elastic set 0x10 with c/t classification 0x1000):
// sigma at the extreme fibres +-12 kN/cm² (120 N/mm²), f_yd = 23.5 kN/cm².
SECTION_STRESS_VALUES Elastic_Values() {
    SECTION_STRESS_VALUES v{};
    v.mode = 0x1010;
    v.class_index = 0;
    v.pt_max_sigma = {-7.5, 15, 12, 0, 12};
    v.pt_min_sigma = {7.5, -15, -12, 0, 12};
    v.pt_max_abs_sigma = v.pt_max_sigma;
    v.pt_max_tau = {0, 0, 0, 2, 3.4641};
    v.pt_min_tau = {0, 1, 0, -2, 3.4641};
    v.pt_max_abs_tau = v.pt_max_tau;
    v.pt_max_sigma_v = v.pt_max_sigma;
    v.sigma_x_Rd = v.sigma_v_Rd = 23.5;
    v.tau_Rd = 23.5 / std::sqrt(3.0);
    v.U_sigma_v = 12 / 23.5;
    v.U_elastic = v.U_sigma_v;
    v.U_ct_internal = 0.4;
    v.U_ct_outstand = 0.3;
    v.U_ct = 0.4;
    v.U_stress = v.U_sigma_v;
    v.U_governing = v.U_sigma_v;
    return v;
}

struct Finished {
    int status;
    Results r;
    std::string text;
};

Finished Finish(SECTION_STRESS_VALUES v, int status, int kind = 0, int check = 1, int level = 2, bool file = true,
                const PROFILE_DESCRIPTION* d = nullptr, int tube = 0) {
    Finished f{};
    double out[9] = {120, -120, 20, 120, 120, 55.5, 0.3, 0.4, 0.51};
    FILE* oli = file ? std::tmpfile() : nullptr;
    const int heading = oli && level >= 1;
    f.status = Finish_Section_Stress_Check(d, kind, check, tube, status, out, &v, heading, &f.r.U, &f.r.Us, &f.r.Uct,
                                           &f.r.smax, &f.r.smin, &f.r.tau, &f.r.sv, &f.r.extra, oli, level);
    if (oli) {
        f.text = Text_Of(oli);
        std::fclose(oli);
    }
    return f;
}

TEST(SectionStressCheck, OptionWordsDecodeToTheirNumbers) {
    // Each word holds n in both 16-bit halves plus 0.1, read back by truncation.
    struct Case {
        int n;
        float expected;
    } cases[] = {{2, 131074.1f}, {3, 196611.1f}, {1, 65537.1f}, {4, 262148.1f}, {7, 458759.1f}};
    for (const Case& c : cases) {
        const float w = Make_Section_Option_Word(c.n, 1);
        EXPECT_FLOAT_EQ(w, c.expected);
        EXPECT_EQ(Get_Member_Option_Half(w, MCM_EN1993), c.n);
        EXPECT_EQ(Get_Member_Option_Half(w, MCM_DIN18800), c.n);
    }
    EXPECT_EQ(Make_Section_Option_Word(4096, 0), 268439552.0f);

    SECTION_DIMENSIONS dims{};
    SECTION_CHECK_REQUEST req{0, 0, 0, 1, 0, 0, 0, 0, 1, 1};
    Set_Section_Check_Options(&req, 2, &dims);
    EXPECT_EQ(Get_Member_Option_Half(dims.method_word, MCM_EN1993), MEMBER_METHOD_ELASTIC);
    EXPECT_EQ(Get_Member_Option_Half(dims.class_word, MCM_EN1993), 1);
    EXPECT_EQ(Get_Member_Option_Half(dims.stress_word, MCM_EN1993), MEMBER_STRESS_SIGMA_V);
    EXPECT_EQ(Get_Member_Option_Half(dims.further_word, MCM_EN1993), MEMBER_OPT_NO_MOMENT_LIMIT);
    EXPECT_EQ(Get_Member_Option_Half(dims.further_word, MCM_DIN18800), MEMBER_OPT_NO_MOMENT_LIMIT);
    EXPECT_FLOAT_EQ(dims.stress_word, 262148.1f);
    // Both flags: 4 + 1 + 2; the plastic method word 3.
    req = {1, 1, 1, 1, 0, 0, 0, 0, 1, 2};
    Set_Section_Check_Options(&req, 3, &dims);
    EXPECT_EQ(Get_Member_Option_Half(dims.method_word, MCM_EN1993), MEMBER_METHOD_TSV);
    EXPECT_EQ(Get_Member_Option_Half(dims.class_word, MCM_EN1993), 2);
    EXPECT_EQ(Get_Member_Option_Half(dims.stress_word, MCM_EN1993),
              MEMBER_STRESS_SIGMA | MEMBER_STRESS_TAU | MEMBER_STRESS_SIGMA_V);
}

TEST(SectionStressCheck, ElasticResultsAndReport) {
    const Finished f = Finish(Elastic_Values(), 0x1f00);
    EXPECT_EQ(f.status, 0x1f00);
    EXPECT_NEAR(f.r.U, 12 / 23.5, 1e-12);
    EXPECT_NEAR(f.r.Us, 12 / 23.5, 1e-12);
    EXPECT_NEAR(f.r.Uct, 0.4, 1e-12);
    EXPECT_EQ(f.r.smax, 120);
    EXPECT_EQ(f.r.smin, -120);
    EXPECT_EQ(f.r.tau, 20);
    EXPECT_EQ(f.r.sv, 120);
    EXPECT_EQ(f.r.extra, 55.5);
    const std::string& t = f.text;
    EXPECT_NE(
        t.find(
            "elastische Spannungen: max |╠╬\\x╬r| = 120.00 N/mm²,  max Í = 20.00 N/mm²,  max ╠╬\\v╬r = 120.00 N/mm²"),
        std::string::npos)
        << t;
    EXPECT_NE(t.find("max ╠╬\\x╬r ╬tbei y = -75.0 mm, z = 150.0 mm: ╬t╠╬\\x╬r = 120.00 N/mm², Í = 0.00 N/mm²"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("min ╠╬\\x╬r ╬tbei y = 75.0 mm, z = -150.0 mm"), std::string::npos);
    // Equal magnitudes of the two shear extremes: the maximum point is shown.
    EXPECT_NE(t.find("max Í ╬tbei y = 0.0 mm, z = 0.0 mm: ╬t╠╬\\x╬r = 0.00 N/mm², Í = 20.00 N/mm²"), std::string::npos);
    EXPECT_NE(t.find("zul. Vergleichsspannung: ╠╬\\v,Rd╬r = 235.0 N/mm²"), std::string::npos) << t;
    EXPECT_NE(t.find("╬t╠╬\\v╬r = 120.00 N/mm²  <  ╠╬\\v,Rd╬r = 235.00 N/mm²  ê  U╬\\╠╬r = 0.511  <  1"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("c/t-Verhältnis bzgl. Q-Klasse 1:"), std::string::npos);
    EXPECT_NE(t.find("einseitig gestützt: Ausnutzung U╬\\c/t╬r = 0.300"), std::string::npos);
    EXPECT_NE(t.find("beidseitig gestützt: Ausnutzung U╬\\c/t╬r = 0.400"), std::string::npos);
    EXPECT_NE(t.find("gesamt: Ausnutzung U╬\\c/t╬r = 0.400"), std::string::npos);
}

TEST(SectionStressCheck, SingleAndCombinedElasticVerdicts) {
    SECTION_STRESS_VALUES v = Elastic_Values();
    v.U_sigma_x = 12 / 23.5;
    v.U_tau = 2 / (23.5 / std::sqrt(3.0));
    const Finished f = Finish(v, 0x1f00);
    EXPECT_NE(
        f.text.find("zul. Normal-, Schub-, Vergleichsspannung: ╠╬\\x,Rd╬r = 235.0 N/mm²,  Í╬\\Rd╬r = 135.7 N/mm²,  "),
        std::string::npos)
        << f.text;
    EXPECT_NE(f.text.find("╬tmax |╠╬\\x╬r| = 120.00 N/mm²  <  ╠╬\\x,Rd╬r = 235.00 N/mm²  ê  U╬\\╠x╬r = 0.511"),
              std::string::npos)
        << f.text;
    EXPECT_NE(f.text.find("╬tmax Í = 20.00 N/mm²  <  Í╬\\Rd╬r = 135.68 N/mm²  ê  U╬\\Í╬r = 0.147"), std::string::npos);
    EXPECT_NE(f.text.find("U╬\\╠v╬r = 0.511"), std::string::npos);
    EXPECT_NE(f.text.find("╬tGesamt: U╬\\╠╬r = 0.511"), std::string::npos);
}

TEST(SectionStressCheck, UtilisationJustAboveOneIsOne) {
    SECTION_STRESS_VALUES v = Elastic_Values();
    v.U_elastic = v.U_sigma_v = v.U_stress = v.U_governing = 1.0008;
    const Finished f = Finish(v, 0x1f00);
    EXPECT_EQ(f.r.U, 1.0);
    EXPECT_EQ(f.r.Us, 1.0);
    EXPECT_NE(f.text.find("U╬\\╠╬r = 1.000  ¾  1"), std::string::npos) << f.text;
    // Above the tolerance the value stays and the verdict is "not ok".
    v.U_elastic = v.U_sigma_v = v.U_stress = v.U_governing = 1.2;
    const Finished g = Finish(v, 0x1f00);
    EXPECT_NEAR(g.r.U, 1.2, 1e-12);
    EXPECT_NE(g.text.find("U╬\\╠╬r = 1.200  >  1"), std::string::npos) << g.text;
}

TEST(SectionStressCheck, NotCarriedOut) {
    const Finished f = Finish(Elastic_Values(), 0x1f008000 & ~0x100);
    EXPECT_EQ(f.status, 0);
    EXPECT_EQ(f.r.U, -7);  // results untouched
    EXPECT_NE(f.text.find("Nachweis wurde nicht geführt"), std::string::npos);
}

TEST(SectionStressCheck, SectionThatCannotBeChecked) {
    const Finished f = Finish(Elastic_Values(), 0x8100);
    EXPECT_EQ(f.status, 0x8100);
    EXPECT_NEAR(f.r.U, 12 / 23.5, 1e-12);  // results written all the same
    EXPECT_NE(f.text.find("Der Querschnitt kann nicht nachgewiesen werden"), std::string::npos);
    EXPECT_EQ(f.text.find("Nachweis:"), std::string::npos);
}

TEST(SectionStressCheck, StressesOnlyReturnsTheLimitMoment) {
    const Finished f = Finish(Elastic_Values(), 0x4f00, 1, 0, 2);
    EXPECT_EQ(f.r.U, 0);
    EXPECT_EQ(f.r.Us, 0);
    EXPECT_EQ(f.r.Uct, 0);
    EXPECT_EQ(f.r.smax, 0);
    EXPECT_EQ(f.r.sv, 0);
    EXPECT_EQ(f.r.extra, 55.5);
    EXPECT_NE(f.text.find("plastisches Grenzmoment: M╬\\pl,N,Q╬r = 55.50 kNm"), std::string::npos) << f.text;
}

TEST(SectionStressCheck, PlasticKindWithElasticFallback) {
    // No plastic method applied, the elastic set stands in: reported with the alert mark, the
    // elastic result follows, and the status tells the caller that the result holds.
    const Finished f = Finish(Elastic_Values(), 0x1f00, 1);
    EXPECT_NE(f.text.find("Der Querschnitt kann plastisch nicht nachgewiesen werden"), std::string::npos);
    EXPECT_NE(f.text.find("Nachweis:"), std::string::npos);
    EXPECT_EQ(f.status, 0x1f00 | 0x4000);
    const Finished g = Finish(Elastic_Values(), 0x1f00, 1, 1, 2, false);
    EXPECT_EQ(g.status, 0x1f00 | 0x4000);
    // Without any elastic check: only the refusal line, status unchanged.
    SECTION_STRESS_VALUES v = Elastic_Values();
    v.mode = 0x1000;
    const Finished h = Finish(v, 0x1f00, 1);
    EXPECT_EQ(h.status, 0x1f00);
    EXPECT_EQ(h.text.find("Nachweis:"), std::string::npos);
}

TEST(SectionStressCheck, MissingPointersClearTheirUtilisations) {
    SECTION_STRESS_VALUES v = Elastic_Values();
    double out[9] = {120, -120, 20, 120, 120, 0, 0.3, 0.4, 0.5};
    double U = -7;
    EXPECT_EQ(Finish_Section_Stress_Check(nullptr, 0, 1, 0, 0x1f00, out, &v, 0, &U, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, 0),
              0x1f00);
    EXPECT_EQ(v.U_ct, 0);
    EXPECT_EQ(v.U_ct_internal, 0);
    EXPECT_EQ(v.U_stress, 0);
    EXPECT_EQ(out[6], 0);
    EXPECT_EQ(out[8], 0);
    EXPECT_NEAR(U, 12 / 23.5, 1e-12);
}

TEST(SectionStressCheck, TubeAndUnknownClass) {
    SECTION_STRESS_VALUES v = Elastic_Values();
    v.class_index = -1;
    const Finished f = Finish(v, 0x1f00, 0, 1, 2, true, nullptr, 1);
    EXPECT_NE(f.text.find("c/t-Verhältnis: ╬tAusnutzung U╬\\c/t╬r = 0.300"), std::string::npos) << f.text;
    EXPECT_EQ(f.text.find("gestützt"), std::string::npos);
}

TEST(SectionStressCheck, ShortSummaryAtLevelZero) {
    const Finished f = Finish(Elastic_Values(), 0x1f00, 0, 1, 0);
    EXPECT_NE(f.text.find("U╬\\╠╬r = 0.511  <  1"), std::string::npos) << f.text;
    EXPECT_NE(f.text.find(",  U╬\\c/t╬r = 0.400  <  1"), std::string::npos);
    EXPECT_EQ(f.text.find("Nachweis:"), std::string::npos);
}

TEST(SectionStressCheck, PartialInternalForcesBlock) {
    SECTION_STRESS_VALUES v{};
    v.mode = 0x101000;
    v.class_index = 0;
    v.sigma_Rd_p = 23.5;
    v.tau_Rd_p = 13.57;
    v.V_o = 12.5;
    v.M_o = 150;  // kNcm
    v.U_tau_o = 0.2;
    v.U_sigma_o = 0.5;
    v.k_o = 1;
    v.N_max_o = 300;
    v.N_min_o = -300;
    v.V_s = 40;
    v.U_tau_s = 0.4;
    v.N_main = 100;
    v.N_max = 900;
    v.N_min = -900;
    v.U_N = 0.111;
    v.M_main = 5000;
    v.M_max = 12000;
    v.M_min = -12000;
    v.U_M = 0.4167;
    v.U_total_p = 1.0005;
    const Finished f = Finish(v, 0x4f00, 1);
    const std::string& t = f.text;
    EXPECT_NE(t.find("zul. Normal-/Schubspannung: ╠╬\\x,Rd╬r = 235.0 N/mm²,  Í╬\\Rd╬r = 135.7 N/mm²"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("Obergurt: ╬tQuerkraft V╬\\O╬r = 12.50 kN, Schubspg. Í╬\\O╬r = 27.14 N/mm²  ê  U╬\\Í,O╬r = 0.200"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("Gurtbiegung M╬\\╠,O╬r = 1.50 kNm, Biegespannung ╠╬\\O╬r = 117.50 N/mm²  ê  U╬\\╠,O╬r = 0.500"),
              std::string::npos);
    EXPECT_NE(t.find("Grenznormalkräfte N╬\\max,O╬r = 300.00 kN, N╬\\min,O╬r = -300.00 kN"), std::string::npos);
    EXPECT_EQ(t.find("Untergurt"), std::string::npos);
    EXPECT_NE(t.find("Steg: ╬tQuerkraft V╬\\S╬r = 40.00 kN, Schubspg. Í╬\\S╬r = 54.28 N/mm²"), std::string::npos);
    EXPECT_NE(t.find("Hauptbieg.: ╬tN = 100.00 kN, Grenznormalkräfte N╬\\max╬r = 900.00 kN"), std::string::npos);
    EXPECT_NE(t.find("M╬\\y╬r = 50.00 kNm, Grenzmomente M╬\\y,max╬r = 120.00 kNm, M╬\\y,min╬r = -120.00 kNm  ê  "
                     "U╬\\My╬r = 0.417"),
              std::string::npos);
    EXPECT_NE(t.find("Gesamt (ggf. aus Laststeigerung): max U = 1.000  ¾  1"), std::string::npos) << t;
    EXPECT_EQ(f.status, 0x4f00);
}

TEST(SectionStressCheck, HeadingFourForcesToALine) {
    FILE* oli = std::tmpfile();
    EXPECT_EQ(Print_Section_Check_Heading(oli, 1, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8), 1);
    const std::string t = Text_Of(oli);
    std::fclose(oli);
    // Four forces on the first line, the others after a tab mark on the next.
    EXPECT_NE(t.find("elastischer Spannungsnachweis für  N = 1.00 kN, M╬\\y╬r = 2.00 kNm, V╬\\z╬r = 5.00 kN, "
                     "M╬\\z╬r = 3.00 kNm\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("╬tV╬\\y╬r = 4.00 kN, T╬\\t╬r = 6.00 kNm, T╬\\ð╬r = 7.00 kNm, B = 8.00 kNm²\n"),
              std::string::npos);
    FILE* o2 = std::tmpfile();
    Print_Section_Check_Heading(o2, 2, 1, 0, 0, 0.005, 0, 0, 0, 0, 0, 0.5);
    const std::string t2 = Text_Of(o2);
    std::fclose(o2);
    EXPECT_NE(t2.find("plastische Spannungen für  B = 0.50 kNm²\n"), std::string::npos) << t2;
    EXPECT_EQ(Print_Section_Check_Heading(nullptr, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0), 0);
    FILE* o3 = std::tmpfile();
    EXPECT_EQ(Print_Section_Check_Heading(o3, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0), 0);
    std::fclose(o3);
}

TEST(SectionStressCheck, GradeKeys) {
    MATERIAL_RECORD m;
    Init_Material_Record(&m);
    Set_Material_Defaults(&m);
    m.kind = MATERIAL_KIND_EC3;
    m.grade = 0;  // S235: row 5 of the grade library, Eurocode table
    m.user_values = 0;
    EXPECT_EQ(Get_Profile_Grade_Id(&m), 0x10000 | 5);
    m.user_values = 1;
    EXPECT_EQ(Get_Profile_Grade_Id(&m), 0x10000 | 0x8000 | 101);
    m.user_values = 0;
    m.grade = EC3_GRADE_STAINLESS;
    EXPECT_EQ(Get_Profile_Grade_Id(&m), 0x10000 | 0x8000 | 101);
    m.kind = MATERIAL_KIND_DIN;
    m.grade = 0;
    EXPECT_EQ(Get_Profile_Grade_Id(&m), 5);
    m.user_values = 1;
    EXPECT_EQ(Get_Profile_Grade_Id(&m), 0x8000 | 100);
    m.kind = MATERIAL_KIND_ALU;
    EXPECT_EQ(Get_Profile_Grade_Id(&m), -1);
    EXPECT_EQ(Get_Profile_Grade_Id(nullptr), -1);
}

}  // namespace

// ---- The whole road: steel profile -> description -> member check -> results ---------------

namespace {

STEEL_PROFILE Parametrised(int type, double h, double t_w, double b_fo, double t_fo) {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.mode = PROFILE_MODE_PARAMETRISED;
    p.type = type;
    p.h = h;
    p.t_w = t_w;
    p.b_fo = p.b_fu = b_fo;
    p.t_fo = p.t_fu = t_fo;
    p.rolled = 0;
    p.a_o = p.a_u = 0;
    Calc_Steel_Profile_Section_Values(&p, nullptr, 0, nullptr);
    p.material.fy = 235;
    return p;
}

int Road(const STEEL_PROFILE& p, double N, double M_y, double M_z, double V_y, double V_z, Results& r,
         FILE* oli = nullptr, int level = 0) {
    return Check_Section_Stresses(&p, 1.0, 0, 0, 1, 0, N, M_y, M_z, V_y, V_z, 0, 0, 0, &r.U, &r.Us, &r.Uct, &r.smax,
                                  &r.smin, &r.tau, &r.sv, &r.extra, oli, level);
}

}  // namespace

TEST(SectionStressCheckRoad, ISectionUnderNormalForceAndBending) {
    // Welded I 300 x 150 x 7.1 x 10.7 (plates, no fillets), S235, gamma_M0 = 1.0:
    //   A   = 2 b t_f + (h - 2 t_f) t_w                = 5188.06 mm²
    //   I_y = (b h³ - (b - t_w)(h - 2 t_f)³) / 12      = 79.99e6 mm⁴,  W_y = I_y / (h/2)
    //   sigma = N/A +- M_y/W_y  (EN 1993-1-1, 6.2.1(5) with tau = 0: sigma_v = |sigma|)
    const double b = 150, h = 300, t_w = 7.1, t_f = 10.7;
    const STEEL_PROFILE p = Parametrised(PROFILE_I, h, t_w, b, t_f);
    const double A = 2 * b * t_f + (h - 2 * t_f) * t_w;
    const double I_y = (b * h * h * h - (b - t_w) * std::pow(h - 2 * t_f, 3)) / 12;
    const double W_y = I_y / (h / 2);
    struct Case {
        double N, M_y;
    } cases[] = {{100, 50}, {-200, 0}, {0, 80}, {150, -40}};
    for (const Case& c : cases) {
        Results r;
        FILE* oli = std::tmpfile();
        const int s = Road(p, c.N, c.M_y, 0, 0, 0, r, oli, 2);
        const std::string t = Text_Of(oli);
        std::fclose(oli);
        ASSERT_NE(s & 0x100, 0) << t;
        const double s_N = 1000 * c.N / A, s_M = 1e6 * std::fabs(c.M_y) / W_y;
        EXPECT_NEAR(r.smax, s_N + s_M, 1e-4 * std::fabs(s_N + s_M) + 0.01) << c.N << " " << c.M_y;
        EXPECT_NEAR(r.smin, s_N - s_M, 1e-4 * std::fabs(s_N - s_M) + 0.01) << c.N << " " << c.M_y;
        const double s_v = std::fabs(s_N) + s_M;
        EXPECT_NEAR(r.sv, s_v, 1e-4 * s_v);
        EXPECT_NEAR(r.Us, s_v / 235, 1e-4 * s_v / 235);
        EXPECT_GE(r.U, r.Us);
        EXPECT_NE(t.find("elastischer Spannungsnachweis"), std::string::npos) << t;
        EXPECT_NE(t.find("Nachweis: "), std::string::npos) << t;
    }
}

TEST(SectionStressCheckRoad, ChannelUnderNormalForce) {
    // UPN-like channel 200 x 75 x 8.5 x 11.5 in plates: sigma = N/A with
    // A = 2 b t_f + (h - 2 t_f) t_w.
    const STEEL_PROFILE p = Parametrised(PROFILE_U, 200, 8.5, 75, 11.5);
    const double A = 2 * 75 * 11.5 + (200 - 2 * 11.5) * 8.5;
    Results r;
    const int s = Road(p, 300, 0, 0, 0, 0, r);
    ASSERT_NE(s & 0x100, 0);
    EXPECT_NEAR(r.smax, 300e3 / A, 1e-4 * 300e3 / A);
    EXPECT_NEAR(r.smin, 300e3 / A, 1e-4 * 300e3 / A);
    EXPECT_NEAR(r.Us, 300e3 / A / 235, 1e-4 * 300e3 / A / 235);
}

TEST(SectionStressCheckRoad, AngleUnderNormalForce) {
    // L 100 x 10 in plates: A = 100 t + (100 - t) t = 1900 mm², sigma = N / A.
    const STEEL_PROFILE p = Parametrised(PROFILE_L, 100, 10, 100, 10);
    Results r;
    const int s = Road(p, 150, 0, 0, 0, 0, r);
    ASSERT_NE(s & 0x100, 0);
    EXPECT_NEAR(r.smax, 150e3 / 1900, 1e-4 * 150e3 / 1900);
    EXPECT_NEAR(r.Us, 150e3 / 1900 / 235, 1e-4 * 150e3 / 1900 / 235);
}

TEST(SectionStressCheckRoad, GradeThatDoesNotMatchTheMaterial) {
    STEEL_PROFILE p = Parametrised(PROFILE_I, 300, 7.1, 150, 10.7);
    p.material.fy = 355;  // the S235 grade of the record gives 235
    Results r;
    EXPECT_EQ(Road(p, 100, 0, 0, 0, 0, r), 0x80000);
    EXPECT_EQ(r.U, -7);
}

TEST(SectionStressCheckRoad, PlasticCheckOfAnISection) {
    // Welded I 300 x 150 x 7.1 x 10.7 under M_y alone, plastic (partial internal forces):
    //   W_pl,y = b t_f (h - t_f) + t_w (h - 2 t_f)² / 4 = 602101 mm³  (EN 1993-1-1, 6.2.5(2))
    //   M_pl,y,Rd = W_pl,y f_y / gamma_M0 = 141.49 kNm, U = M_y,Ed / M_pl,y,Rd.
    const double b = 150, h = 300, t_w = 7.1, t_f = 10.7;
    const STEEL_PROFILE p = Parametrised(PROFILE_I, h, t_w, b, t_f);
    const double W_pl = b * t_f * (h - t_f) + t_w * (h - 2 * t_f) * (h - 2 * t_f) / 4;
    const double M_pl = W_pl * 235 / 1e6;
    Results r;
    FILE* oli = std::tmpfile();
    const int s = Check_Section_Stresses(&p, 1.0, 0, 0, 1, 1, 0, 80, 0, 0, 0, 0, 0, 0, &r.U, &r.Us, &r.Uct, &r.smax,
                                         &r.smin, &r.tau, &r.sv, &r.extra, oli, 2);
    const std::string t = Text_Of(oli);
    std::fclose(oli);
    ASSERT_NE(s & 0x100, 0) << t;
    EXPECT_NE(s & 0x4000, 0) << t;
    EXPECT_NEAR(r.Us, 80 / M_pl, 0.01 * 80 / M_pl) << t;
    EXPECT_NE(t.find("plastischer Spannungsnachweis für  M╬\\y╬r = 80.00 kNm"), std::string::npos) << t;
    EXPECT_NE(t.find("Gesamt (ggf. aus Laststeigerung): max U = "), std::string::npos) << t;
    // Limit moment and the plastic normal forces of flange (b t_f f_y) and web ((h - 2 t_f) t_w f_y).
    char line[160];
    std::snprintf(line, sizeof line, "Grenzmomente M╬\\y,max╬r = %.2lf kNm", M_pl);
    EXPECT_NE(t.find(line), std::string::npos) << t;
    std::snprintf(line, sizeof line, "N╬\\max,O╬r = %.2lf kN", b * t_f * 235 / 1000);
    EXPECT_NE(t.find(line), std::string::npos) << t;
    std::snprintf(line, sizeof line, "N╬\\max,S╬r = %.2lf kN", (h - 2 * t_f) * t_w * 235 / 1000);
    EXPECT_NE(t.find(line), std::string::npos) << t;
}

TEST(SectionStressCheckRoad, RolledIpe300FromTheProfileTable) {
    // Rolled IPE 300 by name: the section takes the tabulated values, A = 53.8 cm²,
    // W_el,y = 557 cm³ (EN 10365). sigma = N/A + M_y/W_el,y for N = 100 kN, M_y = 50 kNm.
    const Staged_Tables tables;
    if (!tables.staged()) GTEST_SKIP() << "profile table not staged: " << tables.folder();
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.mode = PROFILE_MODE_MANAGER;
    p.type = PROFILE_I;
    p.h = 300;
    p.t_w = 7.1;
    p.b_fo = p.b_fu = 150;
    p.t_fo = p.t_fu = 10.7;
    p.rolled = 1;
    p.r = 15;
    std::snprintf(p.name, sizeof p.name, "%-39s", "IPE300");
    p.material.fy = 235;
    Results r;
    const int s = Road(p, 100, 50, 0, 0, 0, r);
    ASSERT_NE(s & 0x100, 0);
    const double sigma = 100e3 / 5380 + 50e6 / 557e3;
    EXPECT_NEAR(r.smax, sigma, 0.01 * sigma);
    EXPECT_NEAR(r.Us, sigma / 235, 0.01 * sigma / 235);
}

TEST(SectionStressCheckRoad, CrossSectionOfTheSiblingProgramIsNotTakenForAnother) {
    // A profile of 7K-XAMO names no user block: never checked with the last profile's section.
    const STEEL_PROFILE i = Parametrised(PROFILE_I, 300, 7.1, 150, 10.7);
    ASSERT_NE(Make_Profile_Section_Description(&i, 1), nullptr);
    STEEL_PROFILE x = i;
    x.mode = PROFILE_MODE_XAMO;
    EXPECT_EQ(Make_Profile_Section_Description(&x, 1), nullptr);
    Results r;
    EXPECT_EQ(Check_Section_Stresses(&x, 1.0, 0, 0, 1, 2, 100, 0, 0, 0, 0, 0, 0, 0, &r.U, &r.Us, &r.Uct, &r.smax,
                                     &r.smin, &r.tau, &r.sv, &r.extra, nullptr, 0),
              0);
    EXPECT_EQ(r.U, -7);
}

TEST(SectionStressCheckRoad, SectionStressesOfAProfile) {
    // I 300 x 150 x 7.1 x 10.7 in plates under M_y = 50 kNm: sigma = +-M/W_y at the flanges.
    const double b = 150, h = 300, t_w = 7.1, t_f = 10.7;
    const STEEL_PROFILE p = Parametrised(PROFILE_I, h, t_w, b, t_f);
    const double A = 2 * b * t_f + (h - 2 * t_f) * t_w;
    const double W_y = (b * h * h * h - (b - t_w) * std::pow(h - 2 * t_f, 3)) / 12 / (h / 2);
    double s_max = -7, s_min = -7, tau = -7, area = -7;
    EXPECT_EQ(Calc_Profile_Section_Stresses(&p, 0, 50, 0, 0, 0, 0, 0, 0, &s_max, &s_min, &tau, &area), 0);
    EXPECT_NEAR(s_max, 50e6 / W_y, 1e-4 * 50e6 / W_y);
    EXPECT_NEAR(s_min, -50e6 / W_y, 1e-4 * 50e6 / W_y);
    EXPECT_NEAR(tau, 0, 1e-9);
    EXPECT_NEAR(area, A / 100, 1e-6);  // cm²
    // No force: nothing computed; no description: failure.
    EXPECT_EQ(Calc_Profile_Section_Stresses(&p, 0, 0, 0, 0, 0, 0, 0, 0, &s_max, &s_min, &tau, &area), 0);
    EXPECT_EQ(s_max, 0);
    STEEL_PROFILE none = p;
    none.type = PROFILE_DEFAULT;
    EXPECT_EQ(Calc_Profile_Section_Stresses(&none, 10, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST(SectionStressCheckRoad, TubeWithBimomentAndStressesOnlyCall) {
    // Tube 168.3 x 8: warping torsion is not considered (EN 1993-1-1, 6.2.7(7)); the check runs
    // with T_w = B = 0, sigma = N / A with A = pi (D - t) t on the wall's middle line.
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.mode = PROFILE_MODE_PARAMETRISED;
    p.type = PROFILE_ROHR;
    p.h = 168.3;
    p.t_w = 8;
    Calc_Steel_Profile_Section_Values(&p, nullptr, 0, nullptr);
    p.material.fy = 235;
    Results r;
    FILE* oli = std::tmpfile();
    const int s = Check_Section_Stresses(&p, 1.0, 0, 0, 1, 0, 100, 0, 0, 0, 0, 0, 0, 0.5, &r.U, &r.Us, &r.Uct, &r.smax,
                                         &r.smin, &r.tau, &r.sv, &r.extra, oli, 2);
    const std::string t = Text_Of(oli);
    std::fclose(oli);
    ASSERT_NE(s & 0x100, 0) << t;
    EXPECT_NE(t.find("Hohlprofil: Wölbkrafttorsion wird nach EC 3-1-1, 6.2.7(7) nicht berücksichtigt."),
              std::string::npos);
    EXPECT_EQ(t.find("B = "), std::string::npos) << t;
    EXPECT_GT(r.smax, 0);
    EXPECT_NEAR(r.smax, r.smin, 1e-6 * r.smax);  // uniform under N alone
    EXPECT_EQ(t.find("gestützt"), std::string::npos);

    // Stresses only (check 0) on an I section with a negligible N: the check runs with N = 0 and
    // returns only the limit moment (0 without a plastic result).
    const STEEL_PROFILE i = Parametrised(PROFILE_I, 300, 7.1, 150, 10.7);
    Results q;
    FILE* o2 = std::tmpfile();
    const int s2 = Check_Section_Stresses(&i, 1.0, 0, 0, 0, 0, 0.009, 0, 0, 0, 0, 0, 0, 0, &q.U, &q.Us, &q.Uct, &q.smax,
                                          &q.smin, &q.tau, &q.sv, &q.extra, o2, 2);
    const std::string t2 = Text_Of(o2);
    std::fclose(o2);
    EXPECT_NE(s2 & 0x100, 0) << t2;
    EXPECT_NE(t2.find("elastische Spannungen für  \n"), std::string::npos) << t2;
    EXPECT_EQ(q.U, 0);
    EXPECT_EQ(q.Us, 0);
    EXPECT_EQ(q.smax, 0);
    EXPECT_EQ(q.extra, 0);
}

TEST(SectionStressCheck, StatusIsTheSameWithAndWithoutAPrintList) {
    // A plastic request whose section cannot be checked (0x8000) but whose elastic DIN result
    // stands in, and a request for stresses only: the caller reads the same status word whether
    // or not the check is printed.
    for (const int check : {1, 0}) {
        SECTION_STRESS_VALUES v = Elastic_Values();
        v.mode = SECTION_MODE_DIN_ELASTIC;
        const int status = check ? 0x8100 : 0x0100;
        const Finished printed = Finish(v, status, 1, check, 2, true);
        const Finished silent = Finish(v, status, 1, check, 2, false);
        EXPECT_EQ(printed.status, silent.status) << "check " << check;
        EXPECT_EQ(printed.status, status | 0x4000) << "check " << check;
        EXPECT_FALSE(printed.text.empty());
    }
}
