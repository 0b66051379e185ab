// The calculation of a gusset-plate connection: utilisation rules, error list, maxima and the
// verdict of the final result, clean-up of the group data, the data-check failure, and the bolt
// and weld checks of the example connection against hand calculations of EN 1993-1-8.
#include "stahl_ec3/knotenblech/knotenblech_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "printlist/oliheading.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_check.h"
#include "stahl_ec3/knotenblech/knotenblech_platecheck.h"
#include "stahl_ec3/knotenblech/knotenblech_summary.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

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

TEST(CalcUtilisation, ValuesJustAboveOneBecomeOne) {
    EXPECT_EQ(Round_Utilisation(1.0005), 1.0);
    EXPECT_EQ(Round_Utilisation(1.001), 1.001);
    EXPECT_EQ(Round_Utilisation(0.9995), 0.9995);
    EXPECT_EQ(Round_Utilisation(-1.0), -1.0);
}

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
    Write_Final_Result(m, f, 1, "", -1);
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
    Write_Final_Result(m.get(), f, 1, " Lk 2", 2);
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
    const double U_v = F / (2 * F_v_Rd);                // 0.3707
    // Bearing on the plate: d0 = 13, e >= 50, p = 50: alpha_b = min(e1/3d0, f_ub/f_u, 1) = 1,
    // k1 = min(2.8 e2/d0 - 1.7, 2.5) = 2.5; F_b,Rd = k1 alpha_b f_u d t / gamma_M2.
    const double F_b_plate = 2.5 * 1.0 * 360.0 * 12.0 * 20.0 / 1.25;  // 172.8 kN
    // On the two flat bars (t = 10, e_l = 40 in force direction, e_q = 25 across): alpha_b =
    // min(40/39, 1) = 1, k1 = min(2.8*25/13 - 1.7, 2.5) = 2.5; the force shares two bars.
    const double F_b_profile = 2.5 * 1.0 * 360.0 * 12.0 * 10.0 / 1.25;  // 86.4 kN
    const double U_b = std::max(F / F_b_plate, F / (2 * F_b_profile));
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(r.bolts[k].values[4], U_v, 1e-9) << k;
        EXPECT_NEAR(r.bolts[k].values[5], U_b, 1e-9) << k;
        EXPECT_NEAR(r.bolts[k].values[6], U_v, 1e-9) << k;
    }
    EXPECT_NEAR(r.group_values[0], U_v, 1e-9);
    EXPECT_NEAR(r.group_values[1], U_b, 1e-9);
    EXPECT_NEAR(r.group_values[2], U_v, 1e-9);
    // The group's overall value also holds the connection-profile checks of the flat bars.
    EXPECT_GE(r.group_values[7], U_v);
    EXPECT_DOUBLE_EQ(m->lk_results[0].summary[1], r.group_values[7]);
    EXPECT_EQ(m->max_results.error_flag, 0);
    EXPECT_DOUBLE_EQ(m->max_results.max_u, r.group_values[7]);
    EXPECT_TRUE(Has(Text_Lines(report), "Nachweis erbracht"));
}

// The same plate with the edge weld L1 (a = 4 mm, l = 200 mm) carrying N = 100 kN along it.
Model_Ptr Weld_Model() {
    Model_Ptr m = New_Example_Model();
    m->plate_kind = PLATE_KIND_FREE;
    m->profile_check = 0;
    m->fe_analysis = 0;
    m->bolt_groups[0].state = GROUP_LOAD_TRANSFER;
    m->weld_groups[0].state = GROUP_LOAD_INTRODUCTION;
    m->load_table.rows[0].kind = LOAD_POINT_WELD_GROUP;
    return m;
}

TEST_F(Calc, ExampleWeldAgreesWithEn1993_1_8) {
    for (int method : {0, 1}) {
        Model_Ptr m = Weld_Model();
        m->weld_method = method;
        m->print_settings.result_detail = 1;
        const std::string s = Text_Lines(Run_Report(m.get()));
        ASSERT_GE(m->lk_count, 1);
        const WELD_GROUP_RESULTS& r = m->lk_results[0].weld_groups[0];
        ASSERT_EQ(r.piece_count, 6);
        // 4.5.3.3: F_w,Rd = a f_u / (sqrt 3 beta_w gamma_M2) = 4 * 360 / (sqrt 3 * 0.8 * 1.25)
        // = 831.4 N/mm against F_w,Ed = 100000 / 200 = 500 N/mm. The directional method gives
        // the same for a force along the weld: sqrt(3) tau_par = sqrt(3) * 125 against 360.
        const double F_w_Rd = 4.0 * 360.0 / (std::sqrt(3.0) * 0.8 * 1.25);
        const double U = 500.0 / F_w_Rd;  // 0.6014
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(r.pieces[k].value_2, U, 1e-6) << method << " " << k;
        EXPECT_NEAR(r.group_values[0], U, 1e-6);
        EXPECT_NEAR(m->max_results.max_u, U, 1e-6);
        EXPECT_EQ(m->max_results.governing_lk, 1);
        EXPECT_EQ(m->max_results.error_flag, 0);
        EXPECT_NEAR(m->max_results.weld_groups[0].pieces[0].value_2, U, 1e-6);
        EXPECT_TRUE(Has(s, "Nachweis erbracht")) << method;
    }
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
    EXPECT_TRUE(Has(s, "  0.601"));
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
    Write_Combination_Heading(m.get(), f, 3);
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
    m->lk_results[1].weld_groups[0].group_values[0] = 1.2;
    m->lk_results[1].weld_groups[0].group_values[4] = 1.2;
    const std::string s = Table_Text(m.get());
    EXPECT_TRUE(Has(s, "3 1 -1 -1 2 0 0 0 0 0 0 0 2\n"));  // more than five combinations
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
