// The calculation of a gusset-plate connection: utilisation rules, error list, maxima and the
// verdict of the final result, clean-up of the group data, the data-check failure, and the bolt
// and weld checks of the example connection against hand calculations of EN 1993-1-8.
#include "stahl_ec3/knotenblech/knotenblech_calc.h"
#include "stahl_ec3/knotenblech/knotenblech_utilisation.h"

#include <gtest/gtest.h>

#include "printlist/olireport.h"

#include <limits>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "printlist/oliheading.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
#include "stahl_ec3/knotenblech/knotenblech_platecheck.h"
#include "stahl_ec3/knotenblech/knotenblech_summary.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"
#include "tests/stahl_ec3/knotenblech/staged_run.h"

namespace {

using namespace model_test;

class Calc : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Register_Model_Data_Check();
        batch_mode = 1;
    }
};

// Only the text lines of a print list (paragraph lines begin with one blank).
std::string Text_Lines(const std::string& oli) {
    std::string out;
    std::size_t i = 0;
    while (i < oli.size()) {
        std::size_t e = oli.find('\n', i);
        if (e == std::string::npos) e = oli.size();
        if (oli[i] == ' ') out += oli.substr(i, e - i + 1);
        i = e + 1;
    }
    return out;
}

std::string Run_Report(KNOTENBLECH_MODEL* m) {
    FILE* f = std::tmpfile();
    Calc_Knotenblech(m, f);
    std::string s = File_Text(f);
    std::fclose(f);
    return s;
}

bool Has(const std::string& s, const char* cp_text) { return s.find(cp_text) != std::string::npos; }

// ---- utilisation rules ----

TEST(CalcUtilisation, MaximaAreErrorDominant) {
    struct Case {
        double m, v, expected;
    } cases[] = {
        {0.0, 0.5, 0.5}, {0.5, 0.3, 0.5}, {0.5, -1.0, -1.0}, {-1.0, 2.0, -1.0}, {0.5, -0.05, 0.5},
    };
    for (const Case& c : cases) EXPECT_EQ(Max_Utilisation(c.m, c.v), c.expected) << c.m << " " << c.v;
    // The final maxima take every value below -0.001 as an error.
    EXPECT_EQ(Max_Utilisation_Final(0.5, -0.05), -0.05);
    EXPECT_EQ(Max_Utilisation_Final(-0.05, 3.0), -0.05);
}

TEST(CalcErrorList, TenFailuresGiveTheShortenedList) {
    std::string list;
    for (int lk = 1; lk <= 9; ++lk) Append_Combination_Error(list, lk);
    EXPECT_EQ(list, " Lk 1, Lk 2, Lk 3, Lk 4, Lk 5, Lk 6, Lk 7, Lk 8, Lk 9");
    EXPECT_EQ(list.size(), 53u);
    Append_Combination_Error(list, 10);
    EXPECT_EQ(list, " Lk 1, Lk 2, Lk 3, Lk 4, Lk 5, Lk 6, Lk 7, Lk 8, Lk 9 ...");
    Append_Combination_Error(list, 11);
    EXPECT_EQ(list.size(), 57u);
}

// ---- maxima over the combinations ----

TEST_F(Calc, FinalMaximaTakeTheLargestValueAndStopAtTheFirstError) {
    Model_Ptr m = New_Example_Model();
    Init_LK_Results(m.get(), 3);
    m->lk_count = 3;
    // summary: plate, bolts, welds, overall
    const double values[3][3] = {{0.2, 0.4, 0.3}, {0.9, 0.1, 0.0}, {0.0, 0.95, 0.0}};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) m->lk_results[j].summary[i] = values[j][i];
    m->max_results.error_flag = 0;
    Form_Final_Maxima(m.get());
    EXPECT_DOUBLE_EQ(m->max_results.max_u, 0.95);
    EXPECT_EQ(m->max_results.governing_lk, 3);
    EXPECT_EQ(m->max_results.error_flag, 0);

    m->lk_results[1].summary[2] = -1.0;  // weld check of Lk 2 failed
    Form_Final_Maxima(m.get());
    EXPECT_DOUBLE_EQ(m->max_results.max_u, -1.0);
    EXPECT_EQ(m->max_results.governing_lk, 2);
    EXPECT_EQ(m->max_results.error_flag, 1);
}

// A utilisation that is not a number (a NaN compares false with every bound and was passed
// over) or an infinity counts as one that cannot be determined: it fails the connection.
TEST_F(Calc, NonFiniteUtilisationsFailTheMaxima) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, -nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Determinable_Utilisation(bad), UTILISATION_NOT_DETERMINABLE);
        EXPECT_EQ(Max_Utilisation(0.357, bad), UTILISATION_NOT_DETERMINABLE);
        EXPECT_EQ(Max_Utilisation(bad, 0.357), UTILISATION_NOT_DETERMINABLE);
        EXPECT_EQ(Max_Utilisation_Final(0.357, bad), UTILISATION_NOT_DETERMINABLE);
        Model_Ptr m = New_Example_Model();
        Init_LK_Results(m.get(), 2);
        m->lk_count = 2;
        m->lk_results[0].summary[0] = 0.357;
        m->lk_results[1].summary[1] = bad;  // the bolts of Lk 2
        m->max_results.error_flag = 0;
        Form_Final_Maxima(m.get());
        EXPECT_EQ(m->max_results.max_u, UTILISATION_NOT_DETERMINABLE);
        EXPECT_EQ(m->max_results.governing_lk, 2);
        EXPECT_EQ(m->max_results.error_flag, 1);
    }
    EXPECT_EQ(Determinable_Utilisation(0.5), 0.5);
}

TEST_F(Calc, FinalMaximaWithoutCombinationNameCombinationOne) {
    Model_Ptr m = New_Example_Model();
    Free_LK_Results(m->lk_results, m->lk_count);
    m->lk_results = nullptr;
    m->lk_count = 0;
    Form_Final_Maxima(m.get());
    EXPECT_EQ(m->max_results.max_u, 0.0);
    EXPECT_EQ(m->max_results.governing_lk, 1);
}

// ---- verdict and tolerance ----

std::string Verdict_Text(KNOTENBLECH_MODEL* m, double max_u, double tolerance) {
    Init_LK_Results(m, 1);
    m->lk_count = 1;
    m->lk_results[0].summary[1] = max_u;
    m->max_results.error_flag = 0;
    Form_Final_Maxima(m);
    m->print_settings.result_detail = 1;
    m->print_settings.result_tolerance = tolerance;
    FILE* f = std::tmpfile();
    OLI_REPORT report(f);
    Write_Final_Result(m, f, report, 1, "", -1);
    End_OLI_Paragraph(f);
    std::string s = File_Text(f);
    std::fclose(f);
    return Text_Lines(s);
}

TEST_F(Calc, VerdictWithinThePrintToleranceIsProven) {
    Model_Ptr m = New_Example_Model();
    const std::string ok = Verdict_Text(m.get(), 1.025, 3.0);
    // Hand-written lines of the final result: heading, bolt maximum, overall maximum, verdict.
    std::string expected;
    expected += " ╬@1.╬tEndergebnis\n"_cp;
    expected += " Maximale Ausnutzung der Schrauben [Lk 1]╬r ╬tmax U╬\\sc╬r = 1.025  >  1  "_cp;
    expected += Get_Verdict_Mark_Not_Ok();
    expected += "\n";
    expected += " ╬HMaximale Ausnutzung ╬tmax U = 1.025  >  1  "_cp;
    expected += Get_Verdict_Mark_Not_Ok();
    expected += "\n";
    expected += " ╬B"_cp;
    expected += Get_Verdict_Proven();
    expected += "╬r  (3% Toleranz)\n"_cp;
    EXPECT_EQ(textbytes::Cp_To_Utf8(ok), textbytes::Cp_To_Utf8(expected));
    EXPECT_TRUE(Has(ok, "Nachweis erbracht"));

    const std::string not_ok = Verdict_Text(m.get(), 1.025, 2.0);
    EXPECT_TRUE(Has(not_ok, "Tragfähigkeit nicht gewährleistet !!"_cp));
    EXPECT_FALSE(Has(not_ok, "Nachweis erbracht"));
}

TEST_F(Calc, FailedCombinationNamesItselfInTheNotProvenLine) {
    Model_Ptr m = New_Example_Model();
    Init_LK_Results(m.get(), 2);
    m->lk_count = 2;
    m->lk_results[0].summary[1] = 0.5;
    m->lk_results[1].summary[1] = -1.0;
    Form_Final_Maxima(m.get());
    m->print_settings.result_detail = 1;
    FILE* f = std::tmpfile();
    OLI_REPORT report(f);
    Write_Final_Result(m.get(), f, report, 1, " Lk 2", 2);
    std::string s = Text_Lines(File_Text(f));
    std::fclose(f);
    EXPECT_TRUE(Has(s, "Tragfähigkeit nicht gewährleistet !!"_cp));
    EXPECT_TRUE(Has(s, "Der Nachweis konnte nicht erbracht werden, s.  Lk 2"));
    EXPECT_EQ(m->max_results.governing_lk, 2);
}

// ---- clean-up ----

TEST_F(Calc, CleanUpRemovesABoltOnTheEdgeAndKeepsOneJustInside) {
    Model_Ptr m = New_Example_Model();
    m->outline_width = 300;
    m->outline_height = 300;
    BOLT_GROUP& g = m->bolt_groups[0];
    g.state = GROUP_LOAD_INTRODUCTION;
    g.arrangement = BOLTS_FREE;
    g.bolt_count = 4;
    const double xy[4][2] = {{0.0, 50.0}, {0.001, 60.0}, {100.0, 100.0}, {100.005, 100.005}};
    for (int k = 0; k < 4; ++k) {
        g.bolts[k].number = k + 1;
        g.bolts[k].x = xy[k][0];
        g.bolts[k].y = xy[k][1];
    }
    Clean_Up_Group_Data(m.get(), 0);
    ASSERT_EQ(g.bolt_count, 2);
    EXPECT_DOUBLE_EQ(g.bolts[0].x, 0.001);
    EXPECT_DOUBLE_EQ(g.bolts[1].x, 100.0);
    EXPECT_EQ(g.bolts[0].number, 1);  // numbers stay with their slots
}

// The plate itself, not its extent: on an L-shaped plate a bolt in the notch lies inside the
// bounding box but off the plate; on a plate whose outline starts at x = 100 a bolt at x = 250
// lies on it although it is beyond the plate's width of 200.
TEST_F(Calc, CleanUpKeepsTheBoltsOnThePlatePolygonAndCountsTheOthers) {
    struct Case {
        double corners[6][2];
        int corner_count;
        double bolt[2];
        int kept;
    } const cases[] = {
        {{{0, 0}, {300, 0}, {300, 100}, {100, 100}, {100, 300}, {0, 300}}, 6, {200, 200}, 0},  // in the notch
        {{{0, 0}, {300, 0}, {300, 100}, {100, 100}, {100, 300}, {0, 300}}, 6, {50, 200}, 1},   // on the leg
        {{{100, 0}, {300, 0}, {300, 300}, {100, 300}}, 4, {250, 150}, 1},                      // shifted plate
        {{{100, 0}, {300, 0}, {300, 300}, {100, 300}}, 4, {50, 150}, 0},                       // left of it
    };
    for (const Case& c : cases) {
        Model_Ptr m = New_Example_Model();
        m->outline_kind = OUTLINE_POLYGON;
        m->outline_count = c.corner_count;
        for (int i = 0; i < c.corner_count; ++i)
            m->outline[i] = NUMBERED_POINT{i + 1, c.corners[i][0], c.corners[i][1]};
        BOLT_GROUP& g = m->bolt_groups[0];
        g.arrangement = BOLTS_FREE;
        g.bolt_count = 2;
        g.bolts[0] = NUMBERED_POINT{1, c.bolt[0], c.bolt[1]};
        g.bolts[1] = NUMBERED_POINT{2, 150, 50};  // on every one of the plates
        CLEAN_UP_RESULT removed{};
        Clean_Up_Group_Data(m.get(), 0, &removed);
        EXPECT_EQ(g.bolt_count, 1 + c.kept) << c.bolt[0] << ", " << c.bolt[1];
        EXPECT_EQ(removed.bolts_removed[0], 1 - c.kept);
        if (!c.kept) {
            EXPECT_EQ(removed.bolts_left[0], 1);
        }
    }
}

TEST_F(Calc, CleanUpRemovesWeldsOfNoLengthAndTwins) {
    Model_Ptr m = New_Example_Model();
    WELD_GROUP& g = m->weld_groups[1];
    m->weld_group_count = std::max(m->weld_group_count, 2);
    g.state = GROUP_LOAD_INTRODUCTION;
    g.weld_kind = WELDS_FREE;
    g.end_point_count = 6;
    const double xy[6][2] = {{0, 0}, {100, 0}, {50, 50}, {50.005, 50.005}, {100, 0}, {0, 0}};
    for (int k = 0; k < 6; ++k) {
        g.end_points[k].x = xy[k][0];
        g.end_points[k].y = xy[k][1];
    }
    Clean_Up_Group_Data(m.get(), 0);
    EXPECT_EQ(g.end_point_count, 2);
    EXPECT_DOUBLE_EQ(g.end_points[1].x, 100.0);
}

// ---- the run ----

TEST_F(Calc, FailedDataCheckSetsTheErrorFlagOnly) {
    Model_Ptr m = New_Example_Model();
    m->outline_kind = OUTLINE_POLYGON;
    m->outline_count = 2;  // no plate
    const std::string s = Text_Lines(Run_Report(m.get()));
    EXPECT_EQ(m->max_results.error_flag, 1);
    EXPECT_EQ(m->max_results.governing_lk, -1);
    EXPECT_EQ(m->max_results.fe_failed, 0);
    EXPECT_TRUE(Has(s, "Fehler in den Eingabedaten !!"));
    EXPECT_TRUE(Has(s, "Fehler beim Datencheck"));
    EXPECT_TRUE(Has(s, "Tragfähigkeit nicht gewährleistet !!"_cp));
    EXPECT_FALSE(Has(s, "Nachweis erbracht"));
}

// Every run writes its report with a heading level and paragraph writer of its own: a paragraph
// another writer left open (with its indent and tab stops) does not run into the report, and the
// report is the same byte for byte as one written after a clean start.
TEST_F(Calc, AParagraphLeftOpenElsewhereDoesNotRunIntoTheReport) {
    Model_Ptr first = New_Example_Model();
    first->fe_analysis = 0;
    first->print_settings.result_detail = 2;
    End_OLI_Paragraph(nullptr);
    Reset_OLI_Para_Format();
    // The heading numbers count on over the print list: both runs begin at 1.
    for (int level = 1; level <= 6; ++level) Set_OLI_Heading_Counter(level, 0);
    const std::string clean = Run_Report(first.get());
    ASSERT_NE(clean.find("Nachweis der Schrauben"), std::string::npos);

    FILE* other = std::tmpfile();
    Set_OLI_Para_Indent(2.5);
    const double tab[1] = {7.0};
    Set_OLI_Para_Tabs(2, nullptr, tab, 1);
    Write_OLI_Text(other, "left open");
    Model_Ptr second = New_Example_Model();
    second->fe_analysis = 0;
    second->print_settings.result_detail = 2;
    for (int level = 1; level <= 6; ++level) Set_OLI_Heading_Counter(level, 0);
    EXPECT_EQ(Run_Report(second.get()), clean);
    // The other paragraph is still open as it was left.
    EXPECT_EQ(Get_OLI_Para_Writer().state, 3);
    End_OLI_Paragraph(other);
    std::fclose(other);
}

// The example connection: four M12 10.9 bolts (thread in the shear plane, two shear planes
// through the double flat bar 10 mm), gusset plate 20 mm S235, N = 100 kN along the member.
TEST_F(Calc, ExampleBoltsAgreeWithEn1993_1_8) {
    Model_Ptr m = New_Example_Model();
    m->fe_analysis = 0;
    m->print_settings.result_detail = 2;
    const std::string report = Run_Report(m.get());
    ASSERT_GE(m->lk_count, 1);
    const BOLT_GROUP_RESULTS& r = m->lk_results[0].bolt_groups[0];
    ASSERT_EQ(r.bolt_count, 4);
    const double F = 100000.0 / 4;  // centric load: each bolt 25 kN
    // Table 3.4: F_v,Rd = alpha_v f_ub A_s / gamma_M2 per shear plane, alpha_v = 0.5 for 10.9.
    const double F_v_Rd = 0.5 * 1000.0 * 84.3 / 1.25;  // 33.72 kN
    const double U_v = F / (2 * F_v_Rd);               // 0.3707
    // Bearing on the plate: d0 = 13, e >= 50, p = 50: alpha_b = min(e1/3d0, f_ub/f_u, 1) = 1,
    // k1 = min(2.8 e2/d0 - 1.7, 2.5) = 2.5; F_b,Rd = k1 alpha_b f_u d t / gamma_M2.
    const double F_b_plate = 2.5 * 1.0 * 360.0 * 12.0 * 20.0 / 1.25;  // 172.8 kN
    // On the two flat bars (t = 10, e_l = 40 in force direction, e_q = 25 across): alpha_b =
    // min(40/39, 1) = 1, k1 = min(2.8*25/13 - 1.7, 2.5) = 2.5; the force shares two bars.
    const double F_b_profile = 2.5 * 1.0 * 360.0 * 12.0 * 10.0 / 1.25;  // 86.4 kN
    const double U_b = std::max(F / F_b_plate, F / (2 * F_b_profile));
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(r.bolts[k].values[BOLT_VALUE_U_V], U_v, 1e-9) << k;
        EXPECT_NEAR(r.bolts[k].values[BOLT_VALUE_U_B], U_b, 1e-9) << k;
        EXPECT_NEAR(r.bolts[k].values[BOLT_VALUE_U], U_v, 1e-9) << k;
    }
    EXPECT_NEAR(r.group_values[BOLT_GROUP_U_V], U_v, 1e-9);
    EXPECT_NEAR(r.group_values[BOLT_GROUP_U_B], U_b, 1e-9);
    EXPECT_NEAR(r.group_values[BOLT_GROUP_U_BOLTS], U_v, 1e-9);
    // The group's overall value also holds the connection-profile checks of the flat bars.
    EXPECT_GE(r.group_values[BOLT_GROUP_U], U_v);
    EXPECT_DOUBLE_EQ(m->lk_results[0].summary[1], r.group_values[BOLT_GROUP_U]);
    EXPECT_EQ(m->max_results.error_flag, 0);
    EXPECT_DOUBLE_EQ(m->max_results.max_u, r.group_values[BOLT_GROUP_U]);
    EXPECT_TRUE(Has(Text_Lines(report), "Nachweis erbracht"));
}

// The example's double flat bar (two bars 100 x 10 mm, one on each face) under N = 100 kN at
// an eccentricity of 30 mm across the member axis: M = 3 kNm about the group centre. Bolts at
// u = +-30 mm along and v = +-25 mm across the axis, sum r² = 4 (30² + 25²) = 6100 mm²; the
// moment gives each bolt M u / sum r² = 3e6 * 30 / 6100 = 14.754 kN across the axis and
// M v / sum r² = 12.295 kN along it, so two bolts carry 25 + 12.295 = 37.295 kN along and two
// 25 - 12.295 = 12.705 kN, all four 14.754 kN across.
// Bearing on a bar (t = 10 mm, S235 f_u = 360, d = 12, d0 = 13, gamma_M2 = 1.25):
//   along: e1 = 40 or 100, e2 = 25, p2 = 50: alpha_b = 1 (e1/3d0 >= 1.03, f_ub/f_u = 2.78),
//          k1 = min(2.8 * 25/13 - 1.7, 1.4 * 50/13 - 1.7, 2.5) = 2.5: F_b,Rd = 2.5 * 360 * 12 *
//          10 / 1.25 = 86.40 kN;
//   across: e1 = 25, p1 = 50: alpha_b = min(25/39, 50/39 - 0.25) = 0.6410, k1 = 2.5 (e2 >= 40):
//          F_b,Rd = 2.5 * 0.6410 * 360 * 12 * 10 / 1.25 = 55.38 kN.
// Both components are shared by the two bars: U_bx = F_x / (2 * 86.40), U_by = F_y / (2 *
// 55.38) = 14.754 / 110.77 = 0.1332 (one bar taking the whole transverse share gave 0.2664).
// The plate (t = 20, e >= 50, p = 50) gives F_b,Rd = 172.8 kN both ways: 37.295 / 172.8 =
// 0.2158 along, 14.754 / 172.8 = 0.0854 across.
// Shear, two planes, thread in the shear plane (10.9: alpha_v = 0.5, A_s = 84.3 mm²):
// F_v,Rd = 0.5 * 1000 * 84.3 / 1.25 = 33.72 kN per plane; R = hypot(37.295, 14.754) = 40.108 kN
// gives U_v = 40.108 / 67.44 = 0.5947, R = hypot(12.705, 14.754) = 19.470 kN gives 0.2887.
TEST_F(Calc, TwoBarsShareBothForceComponentsOfAnEccentricLoad) {
    Model_Ptr m = New_Example_Model();
    m->fe_analysis = 0;
    m->print_settings.result_detail = 2;
    m->load_table.rows[0].mz = 100000.0 * 30.0;  // 100 kN at 30 mm across the axis
    const std::string report = Run_Report(m.get());
    ASSERT_GE(m->lk_count, 1);
    const BOLT_GROUP_RESULTS& r = m->lk_results[0].bolt_groups[0];
    ASSERT_EQ(r.bolt_count, 4);
    const double M = 3.0e6, sum_r2 = 4 * (30.0 * 30.0 + 25.0 * 25.0);
    const double across = M * 30.0 / sum_r2, along_m = M * 25.0 / sum_r2;
    const double F_b_along = 2.5 * 360.0 * 12.0 * 10.0 / 1.25;
    const double F_b_across = 2.5 * (25.0 / 39.0) * 360.0 * 12.0 * 10.0 / 1.25;
    const double F_b_plate = 2.5 * 360.0 * 12.0 * 20.0 / 1.25;
    const double F_v_Rd = 0.5 * 1000.0 * 84.3 / 1.25;
    int heavy = 0;
    for (int k = 0; k < 4; ++k) {
        // Member axis along global +y: the along share is the global y force, across the x force.
        const double f_along = std::fabs(r.bolts[k].values[BOLT_VALUE_FY]),
                     f_across = std::fabs(r.bolts[k].values[BOLT_VALUE_FX]);
        EXPECT_NEAR(f_across, across, 1.0) << k;
        const bool is_heavy = f_along > 25000.0;
        heavy += is_heavy ? 1 : 0;
        EXPECT_NEAR(f_along, is_heavy ? 25000.0 + along_m : 25000.0 - along_m, 1.0) << k;
        const double U_b =
            std::max({f_along / (2 * F_b_along), across / (2 * F_b_across), f_along / F_b_plate, across / F_b_plate});
        EXPECT_NEAR(r.bolts[k].values[BOLT_VALUE_U_V], std::hypot(f_along, across) / (2 * F_v_Rd), 1e-4) << k;
        EXPECT_NEAR(r.bolts[k].values[BOLT_VALUE_U_B], U_b, 1e-4) << k;
        EXPECT_NEAR(r.bolts[k].values[BOLT_VALUE_U_B], is_heavy ? 0.2158 : 0.1332, 1e-4) << k;
    }
    EXPECT_EQ(heavy, 2);
    // The light bolts are governed by bearing across the axis on the bars: 0.1332, not 0.2664.
    EXPECT_NEAR(across / (2 * F_b_across), 0.1332, 1e-4);
    EXPECT_NEAR(r.group_values[BOLT_GROUP_U_V], 0.5947, 1e-3);
    EXPECT_EQ(m->max_results.error_flag, 0);
}

// The same double flat bar with slip-resistant bolts (category C, slip class A, mu = 0.5, normal
// holes k_s = 1, n = 2 friction surfaces, gamma_M3 = 1.25):
//   F_p,C = 0.7 f_ub A_s = 0.7 * 1000 * 84.3 = 59.01 kN (3.9.1), F_s,Rd = k_s n mu F_p,C /
//   gamma_M3 = 1 * 2 * 0.5 * 59.01 / 1.25 = 47.208 kN; 25 kN per bolt: U_v = 0.5296.
// Net section of each bar (Table 3.2, category C): A_net = (100 - 2 * 13) * 10 = 740 mm²,
//   N_net,Rd = A_net f_y / gamma_M0 = 740 * 235 / 1.0 = 173.90 kN against N = 50 kN per bar:
//   U_net = 0.2875 (the ultimate 0.9 A_net f_u / gamma_M2 = 191.81 kN would give 0.2607).
TEST_F(Calc, SlipResistantBoltsAgreeWithCategoryC) {
    Model_Ptr m = New_Example_Model();
    m->fe_analysis = 0;
    m->print_settings.result_detail = 2;
    m->fastener.slip_resistant = 1;
    const std::string report = Text_Lines(Run_Report(m.get()));
    ASSERT_GE(m->lk_count, 1);
    ASSERT_DOUBLE_EQ(m->safety_factors.gamma_M3, 1.25);
    ASSERT_DOUBLE_EQ(m->safety_factors.gamma_M0, 1.0);
    ASSERT_TRUE(Is_Preloaded_Slip_Resistant(&m->bolt_groups[0].fastener));
    const BOLT_GROUP_RESULTS& r = m->lk_results[0].bolt_groups[0];
    ASSERT_EQ(r.bolt_count, 4);
    const double F_s_Rd = 1.0 * 2 * 0.5 * (0.7 * 1000.0 * 84.3) / 1.25;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(r.bolts[k].values[BOLT_VALUE_U_V], 25000.0 / F_s_Rd, 1e-6) << k;
    EXPECT_NEAR(r.group_values[BOLT_GROUP_U_V], 0.5296, 1e-4);
    EXPECT_NEAR(r.group_values[BOLT_PROFILE_U_NET], 50000.0 / (740.0 * 235.0 / 1.0), 1e-6);  // U_net
    EXPECT_FALSE(Has(report, "Widerstand = 0"));
    EXPECT_TRUE(Has(report, "Kategorie C"));
    EXPECT_TRUE(Has(report, "N╬\\net,Rd╬r"_cp));
    EXPECT_EQ(m->max_results.error_flag, 0);
    EXPECT_TRUE(Has(report, "Nachweis erbracht"));
}

// The example's bolt group M1 with rows_x bolts along the member axis and rows_y across it, on
// p_along x p_across mm, one- or both-sided, under N along the axis; the rest as in the example.
Model_Ptr Bolt_Layout_Model(int rows_x, int rows_y, double p_along, double p_across, double delta_l, double N,
                            int both_sided = 0) {
    Model_Ptr m = New_Example_Model();
    m->fe_analysis = 0;
    m->print_settings.result_detail = 2;
    BOLT_GROUP& g = m->bolt_groups[0];
    g.both_sided = both_sided;
    g.rows_x = rows_x;
    g.rows_y = rows_y;
    g.area_width = rows_x > 1 ? p_along * (rows_x - 1) : 0.0;
    g.area_length = rows_y > 1 ? p_across * (rows_y - 1) : 0.0;
    g.delta_l = delta_l;
    m->load_table.rows[0].fx = N;
    return m;
}

TEST_F(Calc, SingleLapJointWithOneBoltRowIsLimitedOnThePlate) {
    // One-sided flat bar 100 x 10 on a plate of 8 mm (S235, f_u 360), two M12 10.9 (d0 = 13) in
    // one row across the force, 50 mm apart, 20 kN each. On the plate: e = 75 mm (bolts at
    // x = 75 and 125 of the 200 mm plate), p1 = 0 (one row), p2 = 50:
    // alpha_b = min(75/39, 1000/360, 1) = 1, k1 = min(2.8*75/13 - 1.7, 1.4*50/13 - 1.7, 2.5)
    // = 2.5; EN 1993-1-8 3.6.1(10): k1 alpha_b <= 1.5, F_b,Rd = 1.5 * 360 * 12 * 8 / 1.25 =
    // 41.47 kN (69.12 kN without the limit). On the bar: e1 = 70, e2 = 25, the same limit with
    // t = 10: 51.84 kN. The plate governs: U_b = 20 / 41.47 = 0.482.
    Model_Ptr m = Bolt_Layout_Model(1, 2, 0, 50, 70, 40000.0);
    m->plate.t = 8.0;
    Run_Report(m.get());
    ASSERT_GE(m->lk_count, 1);
    const BOLT_GROUP_RESULTS& r = m->lk_results[0].bolt_groups[0];
    ASSERT_EQ(r.bolt_count, 2);
    const double F_b_plate = 1.5 * 360.0 * 12.0 * 8.0 / 1.25;
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(r.bolts[k].values[BOLT_VALUE_U_B], 20000.0 / F_b_plate, 1e-6) << k;
    EXPECT_EQ(m->max_results.error_flag, 0);
}

TEST_F(Calc, InnerBoltsWithANeighbourAcrossTakeTheSpacingAlongTheForce) {
    // Two flat bars 100 x 10 (S235, f_u 360) either side of a 30 mm plate, 3 x 2 M12 10.9
    // (d0 = 13): p1 = 40 along the force, p2 = 35 across (the nearest neighbour lies across),
    // e1 = 20 for the end bolts (u = -40 with delta_l = 60), e2 = 50 - 17.5 = 32.5; 20 kN per
    // bolt, shared by the two bars.
    // k1 = min(2.8*32.5/13 - 1.7, 1.4*35/13 - 1.7, 2.5) = 2.0692.
    // End bolts: alpha_b = min(20/39, 40/39 - 1/4, 1) = 0.5128 -> F_b,Rd = 36.67 kN per bar.
    // Inner bolts: alpha_b = 40/39 - 1/4 = 0.7756 -> F_b,Rd = 55.47 kN per bar, U_b = 20 / (2 *
    // 55.47) = 0.1803 (with the end bolt's alpha_b = min(60/39, 1) = 1: 71.52 kN and 0.1398).
    // The plate (e = 40, p = 35: alpha_b = 0.6474, k1 = 2.0692, t = 30) gives 138.9 kN and
    // U_b = 0.1440, below both.
    Model_Ptr m = Bolt_Layout_Model(3, 2, 40, 35, 60, 120000.0, 1);
    m->plate.t = 30.0;
    Run_Report(m.get());
    ASSERT_GE(m->lk_count, 1);
    const BOLT_GROUP_RESULTS& r = m->lk_results[0].bolt_groups[0];
    ASSERT_EQ(r.bolt_count, 6);
    const double k1 = 1.4 * 35.0 / 13.0 - 1.7;
    const double F_end = k1 * (20.0 / 39.0) * 360.0 * 12.0 * 10.0 / 1.25;
    const double F_inner = k1 * (40.0 / 39.0 - 0.25) * 360.0 * 12.0 * 10.0 / 1.25;
    // Generation order: along the axis first, so bolts 0 and 3 are the end bolts.
    const double U_end = 20000 / (2 * F_end), U_inner = 20000 / (2 * F_inner);
    const double expected[6] = {U_end, U_inner, U_inner, U_end, U_inner, U_inner};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(r.bolts[k].values[BOLT_VALUE_U_B], expected[k], 1e-6) << k;
    EXPECT_NEAR(U_inner, 0.1803, 1e-4);
    EXPECT_NEAR(U_end, 0.2727, 1e-4);
}

// A pair of angles L 150 x 15 (S235, f_u = 360 N/mm², t = 15 mm) on both faces of the plate,
// connected by one leg through M24 10.9 (d0 = 26 mm) on two gauge lines 65 mm apart, 40 mm and
// 105 mm from the toe; the first bolt 50 mm from the angle's end. Bolts given in the group's
// axes (u along the member from the load point, v across it towards the heel); the load point
// is their centroid and the total force N acts along the member (N_u) and across it (N_v).
// The plate, 40 mm thick, is far stronger in bearing (e = 117.5, p = 65: k1 alpha_b = 1.05,
// F_b,Rd = 290 kN), so the angles govern.
void Make_Angle_Pair(KNOTENBLECH_MODEL* m, const std::vector<std::pair<double, double>>& bolts, double N_u,
                     double N_v) {
    m->fe_analysis = 0;
    m->print_settings.result_detail = 2;
    m->print_settings.intermediate_results = 1;
    m->plate.t = 40.0;
    m->plate.b = 300.0;
    m->plate.l = 500.0;
    m->outline_count = 4;
    const double corners[4][2] = {{0, 0}, {300, 0}, {300, 500}, {0, 500}};
    for (int i = 0; i < 4; ++i) m->outline[i] = {i + 1, corners[i][0], corners[i][1]};
    m->fastener.size = 8;  // M24
    Check_Fastener_Data(&m->fastener, nullptr, 0);
    BOLT_GROUP& g = m->bolt_groups[0];
    STEEL_PROFILE& p = g.profile;
    p.mode = PROFILE_MODE_PARAMETRISED;
    p.type = PROFILE_L;
    p.h = p.b_fo = p.b_fu = 150.0;
    p.t_w = p.t_fo = p.t_fu = 15.0;
    p.rolled = 0;
    p.r = p.r_2 = p.a_o = p.a_u = 0.0;
    Calc_Steel_Profile_Values(&p, nullptr, 0, "");
    // Leg 1 of an angle: the toe lies b_1 = z_s from the member axis.
    const double b_1 = p.z_s;
    g.profile_leg = 0;
    g.profile_mirrored = 0;
    g.both_sided = 1;
    double u0 = 0, v0 = 0, u_min = 1e9;
    for (const auto& [u, v] : bolts) {
        u0 += u / bolts.size();
        v0 += v / bolts.size();
    }
    // The toe lies at v = -(b_1 - delta_b) from the load point: the line given at v = -32.5 is
    // 40 mm from it.
    g.delta_b = b_1 - 72.5 - v0;
    g.arrangement = BOLTS_FREE;
    g.relative_to_load_point = 0;
    g.centre_load_point = 0;
    g.angle = 90.0;  // the member runs along +y: u = y - y_M, v = x_M - x
    g.load_x = 150.0;
    g.load_y = 200.0;
    g.bolt_count = static_cast<int>(bolts.size());
    for (std::size_t k = 0; k < bolts.size(); ++k) {
        const double u = bolts[k].first - u0, v = bolts[k].second - v0;
        u_min = std::min(u_min, u);
        g.bolts[k] = {static_cast<int>(k) + 1, g.load_x - v, g.load_y + u};
    }
    g.delta_l = 50.0 - u_min;
    // The forces act at the load point (no moment from the offset of the member axis).
    m->load_table.ref_mode = 0;
    LOAD_ROW& row = m->load_table.rows[0];
    row.row_mode = 0;
    row.fx = N_u;  // in the group's axes
    row.fy = N_v;
}

Model_Ptr Angle_Pair_Model(const std::vector<std::pair<double, double>>& bolts, double N_u, double N_v) {
    Model_Ptr m = New_Example_Model();
    Make_Angle_Pair(m.get(), bolts, N_u, N_v);
    return m;
}

// Bearing resistance F_b,Rd of one angle at bolt k (N), from the stored utilisation.
double Angle_Bearing_Resistance(const KNOTENBLECH_MODEL& m, int k, double bolt_force) {
    const double U = m.lk_results[0].bolt_groups[0].bolts[k].values[BOLT_VALUE_U_B];
    return U > 0 ? bolt_force / (2.0 * U) : 0.0;
}

// EN 1993-1-8 Table 3.4 with f_u = 360, d = 24, t = 15, gamma_M2 = 1.25 (fub/fu = 2.78 > 1):
// F_b,Rd = k1 alpha_b f_u d t / gamma_M2 = k1 alpha_b * 103680 N. Spacings p1 = p2 = 65 mm:
//   k1 = min(2.8 e2/d0 - 1.7, 1.4 p2/d0 - 1.7, 2.5) = 1.4*65/26 - 1.7 = 1.80 (e2 >= 40:
//   2.8*40/26 - 1.7 = 2.61 does not govern);
//   alpha_d = p1/(3 d0) - 1/4 = 65/78 - 0.25 = 0.5833; an end bolt also e1/(3 d0), the smaller
//   of the two counting.
constexpr double kAngleBase = 360.0 * 24.0 * 15.0 / 1.25;

TEST_F(Calc, StaggeredAnglePairTakesTheGaugeLineDistanceAcrossTheForce) {
    // Two bolts per line, pitch 65, the second line shifted by 32.5 mm (stagger), or in line.
    struct Case {
        const char* name;
        double shift;
    } cases[] = {{"staggered", 32.5}, {"in line", 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Along the member, N = 400 kN, 100 kN per bolt on two angles. Every bolt: p2 = 65 (the
        // gauge lines; a staggered neighbour 32.5 mm along still lies beside), p1 = 65: k1 = 1.80,
        // alpha_b = min(50/78, 0.5833) = 0.5833 at the end bolt, 0.5833 inside:
        // F_b,Rd = 1.80*0.5833*103680 = 108.86 kN, U_b = 100 / (2*108.86) = 0.4593.
        {
            Model_Ptr m = Angle_Pair_Model({{0, -32.5}, {65, -32.5}, {c.shift, 32.5}, {65 + c.shift, 32.5}}, 400e3, 0);
            const std::string report = Text_Lines(Run_Report(m.get()));
            ASSERT_GE(m->lk_count, 1);
            ASSERT_EQ(m->lk_results[0].bolt_groups[0].bolt_count, 4);
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(Angle_Bearing_Resistance(*m, k, 100e3), 1.8 * (65.0 / 78.0 - 0.25) * kAngleBase, 1.0) << k;
            EXPECT_NEAR(m->lk_results[0].bolt_groups[0].group_values[BOLT_GROUP_U_B], 0.4593, 1e-4);
            // The distances that entered k1 and alpha_b are printed with the bearing line.
            EXPECT_TRUE(Has(
                report, "Abstände in x: e╬\\1╬r = 50.0 mm, p╬\\1╬r = 65.0 mm, e╬\\2╬r = 40.0 mm, p╬\\2╬r = 65.0 mm"_cp))
                << report;
        }
        // Across the member towards the toe, N = 200 kN, 50 kN per bolt. The bolts 40 mm from
        // the toe are end bolts: alpha_b = min(40/78, 0.5833) = 0.5128; the others 105 mm away:
        // alpha_b = 0.5833. In line, p2 = 65: k1 = 1.80, F_b,Rd = 1.80*0.5128*103680 = 95.70 kN and
        // 108.86 kN, U_b = 50/(2*95.70) = 0.2612. Staggered, the lines along this force lie 32.5 mm
        // apart (Fig. 3.1: p2 = 32.5 = 1.25 d0, whatever the stagger): k1 = 1.4*32.5/26 - 1.7 =
        // 0.05, F_b,Rd = 2.66 and 3.02 kN, U_b = 50/(2*2.66) = 9.40.
        {
            const double k1 = c.shift > 0 ? 1.4 * 32.5 / 26.0 - 1.7 : 1.8;
            Model_Ptr m = Angle_Pair_Model({{0, -32.5}, {65, -32.5}, {c.shift, 32.5}, {65 + c.shift, 32.5}}, 0, 200e3);
            const std::string report = Text_Lines(Run_Report(m.get()));
            ASSERT_GE(m->lk_count, 1);
            EXPECT_NEAR(Angle_Bearing_Resistance(*m, 0, 50e3), k1 * (40.0 / 78.0) * kAngleBase, 1.0);
            EXPECT_NEAR(Angle_Bearing_Resistance(*m, 1, 50e3), k1 * (40.0 / 78.0) * kAngleBase, 1.0);
            EXPECT_NEAR(Angle_Bearing_Resistance(*m, 2, 50e3), k1 * (65.0 / 78.0 - 0.25) * kAngleBase, 1.0);
            EXPECT_NEAR(Angle_Bearing_Resistance(*m, 3, 50e3), k1 * (65.0 / 78.0 - 0.25) * kAngleBase, 1.0);
            EXPECT_NEAR(m->lk_results[0].bolt_groups[0].group_values[BOLT_GROUP_U_B],
                        50e3 / (2 * k1 * (40.0 / 78.0) * kAngleBase), 1e-4);
            const char* distances =
                c.shift > 0
                    ? "Abstände in y: e╬\\1╬r = 40.0 mm, p╬\\1╬r = 65.0 mm, e╬\\2╬r = 50.0 mm, p╬\\2╬r = 32.5 mm"_cp
                    : "Abstände in y: e╬\\1╬r = 40.0 mm, p╬\\1╬r = 65.0 mm, e╬\\2╬r = 50.0 mm, p╬\\2╬r = 65.0 mm"_cp;
            EXPECT_TRUE(Has(report, distances)) << report;
        }
    }
}

// The staged program, as the engineer runs it: the example position made a staggered angle
// pair under 400 kN along the member and 200 kN across it, recomputed in batch. Its print list
// gives the hand values of the model test above (along: F_b,Rd = 108.86 kN of each angle,
// U_bx = 0.459; across: the lines along that force lie 32.5 mm apart, p2 = 32.5, k1 = 0.05,
// 2.66 kN at the bolts 40 mm from the toe) with the distances that entered them.
class StagedBearing : public staged_run::Staged_Run {
protected:
    void SetUp() override {
        prefix = "bearing";
        Staged_Run::SetUp();
    }
};

TEST_F(StagedBearing, StaggeredAnglePairIsReportedWithTheDistancesThatEnteredItsBearing) {
    SKIP_WITHOUT_STAGE();
    Register_Model_Data_Check();
    batch_mode = 1;
    const std::string input = (pos / "KNOT_01.INP").string();
    {
        Model_Ptr m = New_Model();
        ASSERT_EQ(Read_Model_File(input.c_str(), m.get()), 0);
        Make_Angle_Pair(m.get(), {{0, -32.5}, {65, -32.5}, {32.5, 32.5}, {97.5, 32.5}}, 400e3, 200e3);
        ASSERT_EQ(Write_Model_File(input.c_str(), m.get()), 0);
    }
    batch_mode = 0;
    Spawn({"-refresh"}, "");
    const std::string oli = staged_run::Read_All(pos / "KNOT_01.OLI");
    ASSERT_FALSE(oli.empty());
    EXPECT_TRUE(
        Has(oli, "Abstände in x: e╬\\1╬r = 50.0 mm, p╬\\1╬r = 65.0 mm, e╬\\2╬r = 40.0 mm, p╬\\2╬r = 65.0 mm"_cp))
        << oli;
    // The inner bolts: no end distance, the same spacings.
    EXPECT_TRUE(Has(oli, "Abstände in x: p╬\\1╬r = 65.0 mm, e╬\\2╬r = 40.0 mm, p╬\\2╬r = 65.0 mm"_cp));
    EXPECT_TRUE(Has(oli, "= 108.86 kN,  k╬\\1╬r = 1.80,  α╬\\b╬r = 0.58"_cp));
    EXPECT_TRUE(Has(oli, "(2╬/.╬rF╬\\b,Rd╬r) = 0.459"_cp));
    EXPECT_TRUE(
        Has(oli, "Abstände in y: e╬\\1╬r = 40.0 mm, p╬\\1╬r = 65.0 mm, e╬\\2╬r = 50.0 mm, p╬\\2╬r = 32.5 mm"_cp));
    EXPECT_TRUE(Has(oli, "Abstände in y: p╬\\1╬r = 65.0 mm, e╬\\2╬r = 82.5 mm, p╬\\2╬r = 32.5 mm"_cp));
    EXPECT_TRUE(Has(oli, "= 2.66 kN,  k╬\\1╬r = 0.05,  α╬\\b╬r = 0.51"_cp));
    Forget_NAD_State();
}

// Moving the second gauge line across the member, from 25 mm (closer than EN 1993-1-8 Table 3.3
// admits, so without the distance test) to 80 mm, bolts staggered by 32.5 mm: p2 is the gauge
// distance a from the line width 1.2 d0 = 31.2 mm on, below it the neighbour ahead fades out
// (3 * 31.2 - 2a) without a jump, and with it k1 = 1.4 p2/d0 - 1.7 (no resistance while k1 <= 0); the
// steps stay within the steepest EN step of 1 mm (see below). A plate of 60 mm keeps the angles
// governing.
TEST_F(Calc, BearingResistancesOfTheAnglePairChangeSteadilyWithTheGauge) {
    const double steepest = 2.8 / 26.0 * kAngleBase;
    std::vector<double> last;
    for (int gauge = 25; gauge <= 80; ++gauge) {
        SCOPED_TRACE(gauge);
        const double a = gauge;
        Model_Ptr m = Angle_Pair_Model({{0, -32.5}, {65, -32.5}, {32.5, a - 32.5}, {97.5, a - 32.5}}, 400e3, 0);
        m->bolt_spacing_check = 0;
        m->plate.t = 60.0;
        Run_Report(m.get());
        ASSERT_GE(m->lk_count, 1);
        ASSERT_EQ(m->lk_results[0].bolt_groups[0].bolt_count, 4);
        std::vector<double> F;
        for (int k = 0; k < 4; ++k) F.push_back(Angle_Bearing_Resistance(*m, k, 100e3));
        // Bolt 1 (end bolt of the line 40 mm from the toe, e1 = 50): its staggered neighbour
        // lies s = 32.5 along and a across. Beside it (a >= s): p1 = a²/s, ahead of it (a < s):
        // p1 = s; p2 = a from 1.2 d0 = 31.2 on, below 3 * 31.2 - 2a. Its neighbour in line gives
        // p1 = 65.
        const double s = 32.5, w = 1.2 * 26.0;
        const double p2 = a >= w ? a : 3 * w - 2 * a;
        const double p1 = std::min(65.0, a >= s ? a * a / s : s);
        const double k1 = std::min({2.8 * 40.0 / 26.0 - 1.7, 1.4 * p2 / 26.0 - 1.7, 2.5});
        const double alpha_b = std::min({50.0 / 78.0, p1 / 78.0 - 0.25, 1.0});
        EXPECT_NEAR(F[0], std::max(0.0, k1 * alpha_b * kAngleBase), 1.0);
        for (int k = 0; k < 4 && !last.empty(); ++k) EXPECT_LE(std::fabs(F[k] - last[k]), steepest) << k;
        last = F;
    }
}

// Moving the second gauge line along the member from in line to a whole pitch: the resistances
// change no faster than EN 1993-1-8 Table 3.4 lets them for 1 mm, whose steepest term is
// 2.8/d0 per mm of e2 in k1 (times alpha_b <= 1): 2.8/26 * 103680 = 11.17 kN.
TEST_F(Calc, BearingResistancesOfTheAnglePairChangeSteadilyWithTheStagger) {
    const double steepest = 2.8 / 26.0 * kAngleBase;
    for (const bool across : {false, true}) {
        SCOPED_TRACE(across ? "across" : "along");
        std::vector<double> last;
        for (int shift = 0; shift <= 65; ++shift) {
            SCOPED_TRACE(shift);
            const double s = shift;
            Model_Ptr m = Angle_Pair_Model({{0, -32.5}, {65, -32.5}, {s, 32.5}, {65 + s, 32.5}}, across ? 0 : 400e3,
                                           across ? 200e3 : 0);
            Run_Report(m.get());
            ASSERT_GE(m->lk_count, 1);
            std::vector<double> F;
            for (int k = 0; k < 4; ++k) F.push_back(Angle_Bearing_Resistance(*m, k, across ? 50e3 : 100e3));
            for (int k = 0; k < 4; ++k) {
                // Never above the resistance of the bolts in line: EN's p2 is 65 mm or less
                // (the lines, or the stagger across this force), p1 and e1 stay.
                const double F_inline =
                    (across ? (k < 2 ? 40.0 / 78.0 : 65.0 / 78.0 - 0.25)
                            : (k % 2 == 0 ? std::min(50.0 / 78.0, 65.0 / 78.0 - 0.25) : 65.0 / 78.0 - 0.25)) *
                    1.8 * kAngleBase;
                EXPECT_LE(F[k], F_inline + 1.0) << k;
                if (!last.empty()) {
                    EXPECT_LE(std::fabs(F[k] - last[k]), steepest) << k;
                }
            }
            last = F;
        }
    }
}

// The second gauge line 65 mm away staggered by more than the gauge (s = 66 to 130 mm along the
// member), N = 400 kN along it: EN 1993-1-8 Fig. 3.1 takes p2 = 65, the spacing of the lines,
// whatever the stagger, so k1 = 1.4*65/26 - 1.7 = 1.80 stays (a wider p2 gave 1.91 at s = 66,
// 2.36 at 70 and 2.50 from 71 on). The end bolt of the first line (e1 = 50, p1 = 65): alpha_b =
// 0.5833, F_b,Rd = 1.80*0.5833*103680 = 108.86 kN; no bolt of the field above its EN value.
TEST_F(Calc, StaggerBeyondTheGaugeKeepsTheGaugeAsSpacingAcrossTheForce) {
    const double steepest = 2.8 / 26.0 * kAngleBase;
    std::vector<double> last;
    for (int shift = 60; shift <= 130; ++shift) {
        SCOPED_TRACE(shift);
        const double s = shift;
        Model_Ptr m = Angle_Pair_Model({{0, -32.5}, {65, -32.5}, {s, 32.5}, {65 + s, 32.5}}, 400e3, 0);
        Run_Report(m.get());
        ASSERT_GE(m->lk_count, 1);
        std::vector<double> F;
        for (int k = 0; k < 4; ++k) F.push_back(Angle_Bearing_Resistance(*m, k, 100e3));
        EXPECT_NEAR(F[0], 1.8 * (65.0 / 78.0 - 0.25) * kAngleBase, 1.0);
        // EN: k1 = 1.80 for every bolt; alpha_b at most 0.5833 (p1 = 65 in its line).
        for (int k = 0; k < 4; ++k) {
            EXPECT_LE(F[k], 1.8 * (65.0 / 78.0 - 0.25) * kAngleBase + 1.0) << k;
            if (!last.empty()) {
                EXPECT_LE(std::fabs(F[k] - last[k]), steepest) << k;
            }
        }
        last = F;
    }
}

TEST_F(Calc, BearingResistanceBelowZeroIsACalculationErrorWithItsReason) {
    // Without the distance test: two bolts across the bar on 86 mm leave e2 = 50 - 43 = 7 mm
    // (more than d0/2 = 6.5 mm, so the hole stays clear of the edge), k1 = 2.8 * 7 / 13 - 1.7 =
    // -0.19 < 0: no bearing resistance at the bar.
    Model_Ptr m = Bolt_Layout_Model(1, 2, 0, 86, 70, 40000.0);
    m->bolt_spacing_check = 0;
    const std::string s = Text_Lines(Run_Report(m.get()));
    ASSERT_GE(m->lk_count, 1);
    const BOLT_GROUP_RESULTS& r = m->lk_results[0].bolt_groups[0];
    ASSERT_EQ(r.bolt_count, 2);
    EXPECT_DOUBLE_EQ(r.bolts[0].values[BOLT_VALUE_U_B], -1.0);
    EXPECT_EQ(m->max_results.error_flag, 1);
    EXPECT_TRUE(
        Has(s, "Fehler bei der Berechnung (Lochleibungstragfähigkeit ≤ 0: Rand- oder Lochabstände zu gering)"_cp));
    EXPECT_TRUE(Has(s, "Widerstand < 0"));
    EXPECT_FALSE(Has(s, "Widerstand = 0"));
    EXPECT_FALSE(Has(s, "Nachweis erbracht"));
}

TEST_F(Calc, HoleThatCutsTheMembersEdgeIsACalculationErrorNamingBoltAndEdge) {
    // Without the distance test: two bolts across the bar on 90 mm leave e2 = 50 - 45 = 5 mm,
    // less than d0/2 = 6.5 mm: the holes cut the bar's edges and bear nothing there.
    Model_Ptr m = Bolt_Layout_Model(1, 2, 0, 90, 70, 40000.0);
    m->bolt_spacing_check = 0;
    const std::string s = Text_Lines(Run_Report(m.get()));
    ASSERT_GE(m->lk_count, 1);
    const BOLT_GROUP_RESULTS& r = m->lk_results[0].bolt_groups[0];
    ASSERT_EQ(r.bolt_count, 2);
    EXPECT_DOUBLE_EQ(r.bolts[0].values[BOLT_VALUE_U_B], -1.0);
    EXPECT_DOUBLE_EQ(r.bolts[1].values[BOLT_VALUE_U_B], -1.0);
    EXPECT_EQ(m->max_results.error_flag, 1);
    EXPECT_TRUE(Has(s, "Schraube 1: Loch schneidet den Rand des Anschlussprofils, e = 5.0 mm zum Profilrand"_cp));
    EXPECT_TRUE(Has(s, "Schraube 2: Loch schneidet den Rand des Anschlussprofils, e = 5.0 mm zum Profilrand"_cp));
    EXPECT_FALSE(Has(s, "Nachweis erbracht"));
}

// The same plate with the edge weld L1 (a = 4 mm, l = 200 mm) carrying N = 100 kN along it.
Model_Ptr Weld_Model() { return New_Edge_Weld_Model(); }

// A plate edge is welded on both faces: its line force is carried by two fillet welds of
// a = 4 mm, each with half of it. Plate S235: f_u = 360 N/mm², beta_w = 0.8, gamma_M2 = 1.25.
// The load of 100 kN on l = 200 mm is a line force of 500 N/mm, 250 N/mm on each weld.
//   Simplified (4.5.3.3): F_w,Rd = a f_u / (sqrt 3 beta_w gamma_M2) = 4 * 360 / (1.7321 * 0.8
//   * 1.25) = 831.38 N/mm; U = 250 / 831.38 = 0.3007 along and across alike.
//   Directional (4.5.3.2), along: tau_par = 250 / 4 = 62.5 N/mm², sigma_1 = sqrt(3) * 62.5 =
//   108.25 against f_u / (beta_w gamma_M2) = 360: U = 0.3007.
//   Directional, across (in the plane, perpendicular to the edge): sigma_perp = tau_perp =
//   250 / sqrt 2 / 4 = 44.19 N/mm², sigma_1 = sqrt(44.19² + 3 * 44.19²) = 88.39 against 360:
//   U = 0.2455 (condition 2: 44.19 / (0.9 * 360 / 1.25 = 259.2) = 0.1705 does not govern).
TEST_F(Calc, EdgeWeldedOnBothFacesSharesItsLineForceOnTwoWelds) {
    struct Case {
        int method;  // 0 directional, 1 simplified
        bool across;
        double U;
    };
    const double F_w_Rd = 4.0 * 360.0 / (std::sqrt(3.0) * 0.8 * 1.25);
    const double s = 250.0 / std::sqrt(2.0) / 4.0;
    const Case cases[] = {{0, false, std::sqrt(3.0) * 62.5 / 360.0},
                          {1, false, 250.0 / F_w_Rd},
                          {0, true, std::sqrt(s * s + 3.0 * s * s) / 360.0},
                          {1, true, 250.0 / F_w_Rd}};
    for (const Case& c : cases) {
        Model_Ptr m = Weld_Model();
        m->weld_method = c.method;
        m->print_settings.result_detail = 1;
        if (c.across) {
            m->load_table.rows[0].fy = m->load_table.rows[0].fx;
            m->load_table.rows[0].fx = 0.0;
        }
        const std::string report = Text_Lines(Run_Report(m.get()));
        ASSERT_GE(m->lk_count, 1);
        const WELD_GROUP_RESULTS& r = m->lk_results[0].weld_groups[0];
        ASSERT_EQ(r.piece_count, 6);
        // Every piece carries the whole line force of 500 N/mm (the distribution is uniform).
        for (int k = 0; k < 6; ++k) {
            const WELD_PIECE_RESULT& p = r.pieces[k];
            EXPECT_NEAR(std::hypot(p.values[WELD_VALUE_ALONG], p.values[WELD_VALUE_ACROSS]), 500.0, 1e-6) << k;
            EXPECT_NEAR(std::fabs(c.across ? p.values[WELD_VALUE_ACROSS] : p.values[WELD_VALUE_ALONG]), 500.0, 1e-6)
                << k;
            EXPECT_NEAR(p.value_2, c.U, 1e-4) << c.method << " " << c.across << " " << k;
        }
        EXPECT_NEAR(r.group_values[WELD_GROUP_U_PIECES], c.U, 1e-4);
        EXPECT_NEAR(m->max_results.max_u, c.U, 1e-4);
        EXPECT_EQ(m->max_results.governing_lk, 1);
        EXPECT_EQ(m->max_results.error_flag, 0);
        EXPECT_NEAR(m->max_results.weld_groups[0].pieces[0].value_2, c.U, 1e-4);
        EXPECT_TRUE(Has(report, "bezogen auf 2 Nähte"_cp)) << c.method;
        EXPECT_TRUE(Has(report, "Nachweis erbracht")) << c.method;
    }
}

// A free weld on one face only keeps the whole line force on its one throat.
TEST_F(Calc, WeldOnOneFaceCarriesTheWholeLineForce) {
    Model_Ptr m = Weld_Model();
    WELD_GROUP& g = m->weld_groups[0];
    g.weld_kind = WELDS_FREE;
    g.both_sided = 0;
    g.end_point_count = 2;
    g.end_points[0] = {1, 0.0, 0.0};
    g.end_points[1] = {2, 200.0, 0.0};
    g.centre_load_point = 1;
    m->weld_method = 1;
    m->print_settings.result_detail = 1;
    const std::string report = Text_Lines(Run_Report(m.get()));
    ASSERT_GE(m->lk_count, 1);
    const WELD_GROUP_RESULTS& r = m->lk_results[0].weld_groups[0];
    ASSERT_EQ(r.piece_count, 6);
    // 500 N/mm on one weld: U = 500 / 831.38 = 0.6014.
    const double U = 500.0 / (4.0 * 360.0 / (std::sqrt(3.0) * 0.8 * 1.25));
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(r.pieces[k].value_2, U, 1e-4) << k;
    EXPECT_FALSE(Has(report, "bezogen auf 2 Nähte"_cp));
}

TEST_F(Calc, WithoutFileTheSameResults) {
    Model_Ptr a = Weld_Model();
    Model_Ptr b = Weld_Model();
    a->print_settings.result_detail = 2;
    Run_Report(a.get());
    Calc_Knotenblech(b.get(), nullptr);
    ASSERT_EQ(a->lk_count, b->lk_count);
    for (int j = 0; j < a->lk_count; ++j)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(a->lk_results[j].summary[i], b->lk_results[j].summary[i]);
    EXPECT_EQ(a->max_results.max_u, b->max_results.max_u);
    EXPECT_EQ(a->max_results.governing_lk, b->max_results.governing_lk);
    EXPECT_EQ(a->max_results.error_flag, b->max_results.error_flag);
}

TEST_F(Calc, TabularModeWritesTheUtilisationTableAndTheGoverningCombination) {
    Model_Ptr m = Weld_Model();
    m->print_settings.result_detail = 3;
    m->print_settings.detailed_combination = 1;
    const std::string s = Run_Report(m.get());
    const std::size_t table = s.find("╬HAusnutzungen"_cp);
    const std::size_t result = s.find("Endergebnis");
    const std::size_t detail = s.find("Lk 1 (maßgebend)"_cp);
    ASSERT_NE(table, std::string::npos);
    ASSERT_NE(result, std::string::npos);
    ASSERT_NE(detail, std::string::npos);
    EXPECT_LT(table, result);
    EXPECT_LT(result, detail);
    // Row of Lk 1: the weld line (column 3, 6) and the total line with the marked maximum.
    EXPECT_TRUE(Has(s, "  L1 \n"));
    EXPECT_TRUE(Has(s, "  0.301"));  // 250 N/mm on each of the two edge welds against 831.4
    EXPECT_TRUE(Has(s, "╬H*╬r) maximale Ausnutzung"_cp));
}

TEST_F(Calc, CombinationHeadingTakesTheNameOfItsOwnRow) {
    Model_Ptr m = New_Example_Model();
    Init_Load_Table(m.get(), 2);
    std::snprintf(m->load_table.rows[0].name, LOAD_ROW_NAME_SIZE, "Wind");
    m->load_table.rows[0].lk = 3;
    std::snprintf(m->load_table.rows[1].name, LOAD_ROW_NAME_SIZE, "Schnee");
    m->load_table.rows[1].lk = 1;
    FILE* f = std::tmpfile();
    OLI_REPORT report(f);
    Write_Combination_Heading(m.get(), f, report, 3);
    const std::string s = File_Text(f);
    std::fclose(f);
    EXPECT_TRUE(Has(s, "Lk 3: "));
    EXPECT_TRUE(Has(s, "Wind"));
    EXPECT_FALSE(Has(s, "Schnee"));
}

TEST_F(Calc, SingleCombinationModeOutsideTheTableStaysWithinTheResults) {
    Model_Ptr m = Weld_Model();
    Calc_Knotenblech(m.get(), nullptr);
    m->print_settings.result_detail = 5;
    m->print_settings.detailed_combination = 7;  // edited file: not a combination of the table
    const std::string s = Text_Lines(Run_Report(m.get()));
    EXPECT_TRUE(Has(s, "Endergebnis"));
    m->print_settings.detailed_combination = -1;
    const std::string one = Text_Lines(Run_Report(m.get()));
    EXPECT_TRUE(Has(one, "Schweißnaht L1"_cp));
    EXPECT_FALSE(Has(one, "Endergebnis"));
}

// The print of one combination reads stored results only from a model that was calculated: a
// model as read from its file is calculated and reported whole, with its final result; once
// calculated, the combination stands alone.
TEST_F(Calc, OnlyACalculatedModelPrintsOneCombinationFromItsStoredResults) {
    Model_Ptr m = Weld_Model();
    m->print_settings.result_detail = 5;
    m->print_settings.detailed_combination = -1;
    EXPECT_EQ(m->max_results.calculated, 0);
    const std::string whole = Text_Lines(Run_Report(m.get()));
    EXPECT_TRUE(Has(whole, "Endergebnis")) << whole;
    EXPECT_TRUE(Has(whole, "Nachweis erbracht")) << whole;  // U = 0.301 from the calculation
    EXPECT_EQ(m->max_results.calculated, 1);
    const std::string one = Text_Lines(Run_Report(m.get()));
    EXPECT_TRUE(Has(one, "Schweißnaht L1"_cp));
    EXPECT_FALSE(Has(one, "Endergebnis"));
    // Fresh result blocks (another number of combinations) hold nothing again.
    Init_LK_Results(m.get(), 2);
    EXPECT_EQ(m->max_results.calculated, 0);
}

// ---- plate check at one node ----

TEST(CalcPlate, NodeUtilisationAgreesWithTheStressStates) {
    const double t = 10.0, f_yd = 235.0, tau_Rd = 235.0 / std::sqrt(3.0);
    double c[3];
    // Uniaxial sigma_x = 100: U = 100 / 235.
    EXPECT_NEAR(Calc_Node_Utilisation(1000, 0, 0, t, f_yd, tau_Rd, c), 100.0 / 235.0, 1e-12);
    // Pure shear tau = 50: U = sqrt 3 * 50 / 235 from von Mises and from tau_max.
    EXPECT_NEAR(Calc_Node_Utilisation(0, 0, 500, t, f_yd, tau_Rd, c), std::sqrt(3.0) * 50 / 235.0, 1e-12);
    // sigma_x = 100, sigma_y = 50: sigma_v = 86.6, the principal stress 100 governs.
    EXPECT_NEAR(Calc_Node_Utilisation(1000, 500, 0, t, f_yd, tau_Rd, c), 100.0 / 235.0, 1e-12);
    EXPECT_DOUBLE_EQ(c[0], 100.0);
    EXPECT_EQ(c[1], 0.0);
    EXPECT_EQ(c[2], 0.0);
}

}  // namespace

namespace {

using namespace model_test;

// The whole minimal report of the plate with one edge weld under 100 kN, byte for byte: head,
// notes (buckling only: no profile check), the combination with the weld group's heading, the
// final result at level 0 (no tab, no "Nachweis erbracht" line: U = 500 / 831.4 = 0.601).
TEST_F(Calc, MinimalReportFrameByteForByte) {
    Model_Ptr m = Weld_Model();
    OLIPROPS_RECORD& p = m->print_settings;
    p.result_detail = 0;
    p.input_parameters = 0;
    p.material_factors = 0;
    p.regulations = 0;
    p.nad_parameters = 0;
    p.graphic = 0;
    p.sketches = 0;
    for (int level = 1; level <= 6; ++level) Set_OLI_Heading_Counter(level, 0);  // a fresh print list
    const std::string s = Run_Report(m.get());
    const std::string golden = Read_File(std::filesystem::path(KB_TEST_DATA_DIR) / "calc" / "weld_group_minimal.oli");
    EXPECT_EQ(textbytes::Cp_To_Utf8(s), textbytes::Cp_To_Utf8(golden));
    EXPECT_EQ(s, golden);
}

}  // namespace

namespace {

using namespace model_test;

// ---- the table "Ausnutzungen" ----

std::string Table_Text(KNOTENBLECH_MODEL* m) {
    FILE* f = std::tmpfile();
    Print_Utilisation_Table(m, f);
    End_OLI_Paragraph(f);
    std::string s = File_Text(f);
    std::fclose(f);
    return s;
}

TEST_F(Calc, UtilisationTableWithoutCombinations) {
    Model_Ptr m = New_Example_Model();
    Free_LK_Results(m->lk_results, m->lk_count);
    m->lk_results = nullptr;
    m->lk_count = 0;
    const std::string s = Table_Text(m.get());
    EXPECT_TRUE(Has(s, "#SHOWTABLE\n0 0 0\n3 1 -1 -1 2\n4.4 4.6\n Lk  \n     \n     \n     \n#END_OF_TEXT\n"));
    EXPECT_TRUE(Has(s, "maximale Ausnutzung"));
    EXPECT_FALSE(Has(s, "Abscheren"));
}

TEST_F(Calc, UtilisationTableMarksTheMaximumAndTheExcess) {
    Model_Ptr m = Weld_Model();
    m->bolt_groups[0].state = GROUP_OFF;
    Init_LK_Results(m.get(), 6);
    m->lk_count = 6;
    for (int j = 0; j < 6; ++j) m->lk_results[j].summary[3] = 0.5;
    m->lk_results[0].summary[3] = 0.8;
    m->lk_results[1].summary[3] = 1.2;
    m->lk_results[1].weld_groups[0].group_values[WELD_GROUP_U_PIECES] = 1.2;
    m->lk_results[1].weld_groups[0].group_values[WELD_GROUP_U] = 1.2;
    const std::string s = Table_Text(m.get());
    // Welds only: the head names the welds' values and the summary row, not the bolts', and
    // two head rows and the dashes stand again on a new page.
    EXPECT_TRUE(Has(s, "2 1 -1 -1 2 0 0 0 0 0 0 0 2\n"));  // more than five combinations
    EXPECT_TRUE(Has(s, "\n Lk     U╬\\w,sa╬r"_cp)) << s;
    EXPECT_FALSE(Has(s, ",sc╬r  "_cp)) << s;
    EXPECT_FALSE(Has(s, "U╬\\r,sc"_cp)) << s;
    EXPECT_TRUE(Has(s, "U╬\\w,sa╬r: Ausnutzung der Schweißnähte"_cp)) << s;
    std::string over = "   1.200";
    over += Get_Colour_Mark_Red();
    over += "╬H*╬r"_cp;
    over += Get_Colour_Mark_Reset();
    over += " ";
    over += Get_Verdict_Mark_Not_Ok();
    EXPECT_TRUE(Has(s, over.c_str()));
    std::string below = "   0.800 ";
    below += Get_Colour_Mark_Reset();
    below += " ";
    below += Get_Verdict_Mark_Ok();
    EXPECT_TRUE(Has(s, below.c_str()));
    EXPECT_TRUE(Has(s, "  L1 \n"));
    EXPECT_TRUE(Has(s, "Ausnutzung der Schrauben, Schweißnähte, Gesamt"_cp));
    EXPECT_FALSE(Has(s, "aus Abscheren"));  // no bolt values: columns 1 and 2 hidden
}

}  // namespace

namespace {

using namespace model_test;

// Without the finite-element programs (EXEC not set) the run fails: no combination gets results
// and the report never says the connection was proven.
TEST_F(Calc, FailedFiniteElementRunSetsBothFlags) {
    Model_Ptr m = New_Example_Model();
    ::unsetenv("EXEC");
    m->fe_analysis = 1;
    m->print_settings.result_detail = 1;
    const std::string s = Text_Lines(Run_Report(m.get()));
    EXPECT_EQ(m->max_results.fe_failed, 1);
    EXPECT_EQ(m->max_results.error_flag, 1);
    EXPECT_TRUE(Has(s, "FEM-Ergebnisse können nicht erzeugt werden !!"_cp));
    EXPECT_TRUE(Has(s, "Tragfähigkeit nicht gewährleistet !!"_cp));
    EXPECT_FALSE(Has(s, "Nachweis erbracht"));
}

}  // namespace

// Every paragraph of a report is closed, also in the modes that write no combination sections
// and with or without the detailed combination at the end.
namespace {
// Line number of the first "#SHOWPARA" without its "#END_OF_TEXT" before the next one or the
// end of the file; 0 when all are closed.
int First_Unclosed_Paragraph(const std::string& oli) {
    int line = 0, open_at = 0;
    std::size_t i = 0;
    while (i < oli.size()) {
        std::size_t e = oli.find('\n', i);
        if (e == std::string::npos) e = oli.size();
        ++line;
        const std::string_view l(oli.data() + i, e - i);
        if (l.starts_with("#SHOWPARA")) {
            if (open_at) return open_at;
            open_at = line;
        } else if (l.starts_with("#END_OF_TEXT")) {
            open_at = 0;
        }
        i = e + 1;
    }
    return open_at;
}
}  // namespace

TEST_F(Calc, EveryParagraphIsClosedInEveryMode) {
    struct Case {
        int result_detail;
        int detailed_combination;
    };
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{3, 1}, Case{4, 0}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.result_detail << ", detail " << c.detailed_combination);
        Model_Ptr m = Weld_Model();
        m->print_settings.result_detail = c.result_detail;
        m->print_settings.detailed_combination = c.detailed_combination;
        const std::string s = Run_Report(m.get());
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(First_Unclosed_Paragraph(s), 0);
        Reset_OLI_Para_Format();
    }
}
