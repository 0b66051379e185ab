// Edge stresses and section print of a rolled IPE 300 (shipped profile table) against the
// published values A = 53.8 cm², W_el,y = 557 cm³, W_el,z = 80.5 cm³:
// sigma = N/A ± M_y/W_y ± M_z/W_z.
#include "vemoextr/member_check_print.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "vemoextr/dwqb_builder.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/nchwdata.h"
#include "vemoextr/profil.h"
#include "vemoextr/tsv.h"
#include "tests/staged_tables.h"
#include "tests/test_support.h"

namespace {

SECTION_SELECTOR g_selector{5, 0, 0, 0};
SECTION_DIMENSIONS g_dims{};
char g_name[40] = "    IPE300";

int Hook(int, SECTION_SELECTOR** s, SECTION_DIMENSIONS** d, char** n) {
    *s = &g_selector;
    *d = &g_dims;
    *n = g_name;
    return 1;
}

class MemberCheckPrint : public ::testing::Test {
protected:
    void SetUp() override { Invalidate_DWQB_Querschnitt(); }
    void TearDown() override {
        Set_Member_Print_Log(nullptr, "  ");
        Reset_Check_Hook();
        Invalidate_DWQB_Querschnitt();
        Reset_DWQB_Model();
    }
};

}  // namespace

TEST_F(MemberCheckPrint, EdgeStressesOfIpe300) {
    const Staged_Tables tables;
    if (!tables.staged()) GTEST_SKIP() << "profile table not staged: " << tables.folder();
    PROFIL_VALUES pv{};
    char code[8] = {};
    g_selector = SECTION_SELECTOR{5, Get_Profil_Table_Values("IPE300", &pv, code), 0, 0};
    ASSERT_GT(g_selector.profil_record, 0);
    g_dims = SECTION_DIMENSIONS{};
    // N = 100 kN = 1e5 N, M_y = 50 kNm = 5e6 Ncm, M_z = 10 kNm = 1e6 Ncm; stresses in kN/cm²:
    //   N/A = 100 / 53.8 = 1.8587, M_y/W_y = 5000 / 557 = 8.9767, M_z/W_z = 1000 / 80.5 = 12.4224.
    double s[4] = {9, 9, 9, 9};
    ASSERT_EQ(Calc_Member_Edge_Stresses(0, 1e5, 5e6, 1e6, &g_selector, g_name, &g_dims, &s[0], &s[1], &s[2], &s[3], 1,
                                        nullptr, nullptr),
              1);
    const double n = 100 / 53.8, my = 5000 / 557.0, mz = 1000 / 80.5;
    const double hand[4] = {n + my - mz,   // bottom, y_min side: -1.587
                            n + my + mz,   // bottom, y_max side: 23.257
                            n - my + mz,   // top, y_max side: 5.304
                            n - my - mz};  // top, y_min side: -19.540
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(s[i], hand[i], 0.005 * 23.3) << i;
    EXPECT_NEAR(s[1], 23.257, 0.1);
    // A grade outside 2, 5, 8 is not checked; the outputs are cleared.
    SECTION_SELECTOR other = g_selector;
    other.grade = 3;
    EXPECT_EQ(Calc_Member_Edge_Stresses(0, 1e5, 5e6, 1e6, &other, g_name, &g_dims, &s[0], &s[1], &s[2], &s[3], 1,
                                        nullptr, nullptr),
              0);
    EXPECT_EQ(s[0], 0);
}

TEST_F(MemberCheckPrint, GeneralSectionEdgeStresses) {
    // A = 0.005 m², W_o = W_u = 0.0005 m³, N = 100 kN, M_y = 20 kNm:
    // N/A = 20 000 kN/m² = 20 MN/m², M/W = 40 MN/m²: lower 60, upper -20.
    SECTION_SELECTOR sel{5, 0, -1, 0};
    SECTION_DIMENSIONS d{};
    d.d[0] = 0.005f;
    d.d[2] = 0.0005f;
    d.d[3] = -0.0005f;
    double s[4];
    ASSERT_EQ(Calc_Member_Edge_Stresses(0, 100, 20, 0, &sel, "", &d, &s[0], &s[1], &s[2], &s[3], 0, nullptr, nullptr),
              1);
    EXPECT_NEAR(s[0], 60, 1e-3);
    EXPECT_NEAR(s[1], 60, 1e-3);
    EXPECT_NEAR(s[2], -20, 1e-3);
    EXPECT_NEAR(s[3], -20, 1e-3);
}

TEST_F(MemberCheckPrint, MaterialAndSectionOfTheHookedIpe300) {
    const Staged_Tables tables;
    if (!tables.staged()) GTEST_SKIP() << "profile table not staged: " << tables.folder();
    PROFIL_VALUES pv{};
    char code[8] = {};
    g_selector = SECTION_SELECTOR{5, Get_Profil_Table_Values("IPE300", &pv, code), 0, 0};
    g_dims = SECTION_DIMENSIONS{};
    Set_Check_Hook(Hook);
    std::FILE* log = std::tmpfile();
    Set_Member_Print_Log(log, "  ");
    const MEMBER_CHECK_MODE mode{{MCM_EN1993, 0}};
    Print_Member_Material_and_Section(&mode, 1, 0);
    const std::string t = Text_Of(log);
    // S235 for the thickest wall t_f = 10.7 mm (printed 11); the plane member prints A and
    // I_y = 8356 cm⁴ of the table.
    EXPECT_NE(t.find("    Material (EN 1993):  Stahl S235,  t╬\\max╬r = 11 mm,  f╬\\y,k╬r = 235 MN/m╬/2╬r\n"
                     "    Profil IPE300, Biegung um die y-Achse\n"
                     "    Querschnittswerte:  A = 53.8 cm╬/2╬r,  I╬\\m╬r = 835"),
              std::string::npos)
        << t;
    std::fclose(log);
}

TEST_F(MemberCheckPrint, CheckSettingsOfAnElasticCheckWithBuckling) {
    const Staged_Tables tables;
    if (!tables.staged()) GTEST_SKIP() << "profile table not staged: " << tables.folder();
    PROFIL_VALUES pv{};
    char code[8] = {};
    g_selector = SECTION_SELECTOR{5, Get_Profil_Table_Values("IPE300", &pv, code), 0, 0};
    g_dims = SECTION_DIMENSIONS{};
    g_dims.method_word = Make_Member_Option_Word(MEMBER_METHOD_ELASTIC, MEMBER_METHOD_ELASTIC);
    g_dims.stress_word = Make_Member_Option_Word(7, 7);
    g_dims.class_word = Make_Member_Option_Word(1, 1);
    g_dims.further_word = Make_Member_Option_Word(0x300, 0);
    g_dims.beta_y = 1.0f;
    g_dims.L_y = 4.0f;
    g_dims.beta_z = 0.5f;
    g_dims.L_z = 4.0f;
    Set_Check_Hook(Hook);
    // Type 211 without ints: EN 1993 steel, buckling in the plane not restricted.
    CHECK_DATA* data = New_Check_Data(CHECK_DATA_TYPE_211, 1, 0, nullptr);
    ASSERT_NE(data, nullptr);
    data->data[0] = 1.1;  // gamma_M
    std::FILE* log = std::tmpfile();
    Set_Member_Print_Log(log, "  ");
    Print_Member_Check_Settings(1, data, 0, 0, 0, 0);
    const std::string t = Text_Of(log);
    std::fclose(log);
    Free_Check_Data(data);
    // The elastic check with gamma_M 1.10 and the three stresses of the stress-check word, the
    // classification limits of the class word.
    EXPECT_NE(t.find("    Elastischer Nachweis (EN 1993-1-1 6.2.1(5)):  └╬\\M╬r = 1.10,  Ausnutzung aus ╠, Í, ╠╬\\v╬r\n"
                     "    Grenzwerte grenz (c/t)\n"),
              std::string::npos)
        << t;
    // Buckling lengths: in the plane 1.00 * 400 cm = 400 cm, out of it 0.50 * 400 cm = 200 cm.
    EXPECT_NE(t.find("   Knicken in der Ebene:  L╬\\cr╬r = "), std::string::npos) << t;
    EXPECT_NE(t.find(" * L = 1.00 * 400 cm = 400 cm\n"), std::string::npos) << t;
    EXPECT_NE(t.find("   Knicken aus der Ebene heraus:  L╬\\cr╬r = "), std::string::npos) << t;
    EXPECT_NE(t.find(" * L = 0.50 * 400 cm = 200 cm\n"), std::string::npos) << t;
}

// The partial-internal-forces method prints the plastic limit forces of the parts with the design
// strength: γ_M = 1.1, S235 (t ≤ 40 mm): f_yd = 235 / 1.1 = 213.64 MN/m² = 21.364 kN/cm²,
// τ_Rd = f_yd / √3 = 12.334 kN/cm².
//   I section of flanges 15 x 1.07 cm and web 28.93 x 0.71 cm (the IPE 300's parts):
//   flange A = 16.05 cm²: V_pl = A τ = 198.0 kN, M_pl,xp = τ (2b - t) t² / 2 = 2.04 kNm,
//     N_pl = A f = 342.9 kN, M_pl = f t b² / 4 = 12.86 kNm, e = 0 (web in the middle);
//   web A = 20.54 cm²: V_pl = 253.4 kN, M_pl,xp = τ (2h - t) t² / 2 = 1.78 kNm, N_pl = 438.8 kN,
//     M_pl = f t h² / 4 = 31.74 kNm;
//   I_T = 2 · 15 · 1.07³ / 3 + 28.93 · 0.71³ / 3 = 15.70 cm⁴: shares 6.125 / 15.70 = 0.39 (flange),
//     3.451 / 15.70 = 0.22 (web).
//   Flat bar 10 x 1 cm: V_pl = 10 τ = 123.3 kN, M_pl,xp = τ · 1² (2 · 10 - 1) / 2 = 1.17 kNm,
//   N_pl = 213.6 kN, M_y,pl = f · 1 · 10² / 4 = 5.34 kNm, M_z,pl = f · 10 · 1² / 4 = 0.53 kNm.
TEST_F(MemberCheckPrint, PartialInternalForcesMethodPrintsThePartLimits) {
    const Staged_Tables tables;
    if (!tables.staged()) GTEST_SKIP() << "profile table not staged: " << tables.folder();
    PROFIL_VALUES pv{};
    char code[8] = {};
    struct Case {
        int kind;
        TSV_PART_MODEL model;
        std::vector<std::string> lines;
    } const cases[] = {
        {TSV_CODE_KIND_THREE_PARTS,
         {0, 0, 0, -14.465f, 0, 0, 0, 14.465f, 15, 1.07f, 28.93f, 0.71f, 15, 1.07f, 0, 0},
         {"plastische Grenzschnittgrößen der Querschnittsteile in KN,m:\n",
          "  V╬\\pl,o╬r = 198.0,  M╬\\pl,xp,o╬r = 2.04,  N╬\\pl,o╬r = 342.9,  M╬\\pl,o╬r = 12.86,  "
          "I╬\\T,o╬r/I╬\\T╬r = 0.39,  e╬\\o╬r = 0.00\n",
          "  V╬\\pl,s╬r = 253.4,  M╬\\pl,xp,s╬r = 1.78,  N╬\\pl,s╬r = 438.8,  M╬\\pl,s╬r = 31.74,  "
          "I╬\\T,s╬r/I╬\\T╬r = 0.22\n",
          "  V╬\\pl,u╬r = 198.0,  M╬\\pl,xp,u╬r = 2.04,  N╬\\pl,u╬r = 342.9,  M╬\\pl,u╬r = 12.86,  "
          "I╬\\T,u╬r/I╬\\T╬r = 0.39,  e╬\\u╬r = 0.00\n"}},
        {TSV_CODE_KIND_FLAT,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 0, 0, 0, 0},
         {" V╬\\pl╬r = 123.3 kN,  M╬\\pl,xp╬r = 1.17 kNm,  N╬\\pl╬r = 213.6 kN,  M╬\\y,pl╬r = 5.34 kNm,  "
          "M╬\\z,pl╬r = 0.53 kNm\n"}},
    };
    for (const Case& c : cases) {
        g_selector = SECTION_SELECTOR{5, Get_Profil_Table_Values("IPE300", &pv, code), 0, 0};
        g_dims = SECTION_DIMENSIONS{};
        g_dims.method_word = Make_Member_Option_Word(MEMBER_METHOD_TSV, MEMBER_METHOD_TSV);
        Set_TSV_Code_Word(&g_selector, &g_dims, c.kind | TSV_CODE_MODEL_BUILT);
        Store_TSV_Part_Model(&c.model, Get_TSV_Part_Model(&g_selector, &g_dims));
        Set_Check_Hook(Hook);
        CHECK_DATA* data = New_Check_Data(CHECK_DATA_TYPE_211, 1, 0, nullptr);
        ASSERT_NE(data, nullptr);
        data->data[0] = 1.1;
        std::FILE* log = std::tmpfile();
        Set_Member_Print_Log(log, "  ");
        Print_Member_Check_Settings(1, data, 0, 0, 0, 0);
        const std::string t = Text_Of(log);
        std::fclose(log);
        Free_Check_Data(data);
        EXPECT_NE(t.find("Teilschnittgrößenverfahren ohne Umlagerung"), std::string::npos) << c.kind << "\n" << t;
        for (const std::string& line : c.lines) EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
    }
}
