// Plastic limit state of a thin-walled I model: N + M_y against EN 1993-1-1 6.2.9.1, pure
// shear, no load, line results, node results and print-out, and the library settings that
// every exit path must leave as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_hooks.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_values.h"
#include "vemoextr/dwqbtri.h"
#include "vemoextr/plo.h"
#include "vemoextr/plo_print.h"
#include "vemoextr/profil_manager.h"
#include "vemoextr/strain_iteration.h"
#include "vemoextr/tsg.h"
#include "vemoextr/xmasque_integ.h"
#include "vemoextr/xmasque_planes.h"
#include "tests/vemoextr/welded_i_test_model.h"

namespace {

using namespace welded_i_test;
using I_Model = Welded_I_Model;

constexpr double kFy = 23.5;  // kN/cm²

const PLO_MATERIAL_SET kSteel{23.5, PLO_MATERIAL{kFy, 21000.0, 150.0, 0.0, 0.0}, 1.0};

// Library settings that the calculation changes for its own use.
struct Settings {
    int flags;
    STRAIN_PLANE factors{};
    bool factors_active;
    double target_utilisation;
    MASK_OPTIONS options{};
    bool has_mask;
    static Settings Now() {
        Settings s{};
        s.flags = Get_Mask_Integration_Flags();
        s.factors_active = Get_Strain_Plane_Factors(&s.factors) != nullptr;
        s.target_utilisation = Get_Iteration_Target_Utilisation();
        MASK* m = Get_Current_DWQB_PLO_Mask();
        s.has_mask = m != nullptr;
        if (m != nullptr) Get_Mask_Options(m, &s.options);
        return s;
    }
    void Expect_Equal(const Settings& o) const {
        EXPECT_EQ(flags, o.flags);
        EXPECT_EQ(factors_active, o.factors_active);
        if (factors_active && o.factors_active) {
            EXPECT_EQ(factors.eps0, o.factors.eps0);
            EXPECT_EQ(factors.k_y, o.factors.k_y);
            EXPECT_EQ(factors.k_z, o.factors.k_z);
            EXPECT_EQ(factors.w, o.factors.w);
        }
        EXPECT_EQ(target_utilisation, o.target_utilisation);
        if (has_mask && o.has_mask) {
            EXPECT_EQ(options.flags, o.options.flags);
            EXPECT_EQ(options.value, o.options.value);
        }
    }
};

// The triangulation that the print-out evaluates: centroid, principal axes, shear centre.
DWQB_OUTLINE_TRIANGULATION* Make_PLO_Triangulation() {
    return Make_DWQB_OUTLINE_TRIANGULATION(1, 0.0, 0.0, 1, 0.0, 2, 0.0, 0.0, nullptr);
}

std::string Print(const MEMBER_FORCES& f, const PLO_RESULT& r, const PLO_LINE_RESULTS* lines) {
    char* buf = nullptr;
    size_t len = 0;
    FILE* mem = open_memstream(&buf, &len);
    Print_DWQB_PLO(mem, 0, "", &f, &r, lines);
    std::fclose(mem);
    std::string s = textbytes::Cp_To_Utf8(std::string(buf, len));
    std::free(buf);
    return s;
}

TEST(PlasticLimitStateDwqb, NormalForceAndBendingAgainstEc3) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    // Plate dimensions of the outline: A = 2 b t_f + (h - 2 t_f) t_w = 51.88 cm²,
    // W_pl = b t_f (h - t_f) + t_w (h - 2 t_f)²/4 = 602.1 cm³.
    const double A = 2 * kB * kTf + (kH - 2 * kTf) * kTw;
    const double Wpl = kB * kTf * (kH - kTf) + kTw * (kH - 2 * kTf) * (kH - 2 * kTf) / 4;
    const double Npl = A * kFy, Mpl = Wpl * kFy;

    // Pure bending: M_pl = W_pl f_y.
    {
        const MEMBER_FORCES f{0, 0, 0, 0, 5000.0, 0, 0, 0};
        PLO_RESULT r;
        ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, nullptr), 1);
        EXPECT_NEAR(r.f_sigma * 5000.0, Mpl, 0.01 * Mpl);
        EXPECT_NEAR(std::fabs(r.M_y_pl), Mpl, 0.01 * Mpl);
        EXPECT_TRUE(r.flags & PLO_NO_SHEAR);
    }
    // Pure compression: N_pl / N.
    {
        const MEMBER_FORCES f{-500.0, 0, 0, 0, 0, 0, 0, 0};
        PLO_RESULT r;
        ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, nullptr), 1);
        EXPECT_NEAR(r.f_sigma, Npl / 500.0, 0.01 * Npl / 500.0);
        EXPECT_NEAR(r.N_pl, -Npl, 0.01 * Npl);
    }
    // N + M_y: EN 1993-1-1 6.2.9.1 (6.36), class 1 I section:
    //   n = N/N_pl, a = (A - 2 b t_f)/A = 0.381, M_N,y = M_pl (1 - n)/(1 - 0.5 a).
    // Along the ray (300 kN, 8000 kNcm) the load factor lambda solves
    //   lambda 8000 = M_pl (1 - lambda 300 / N_pl)/(1 - 0.5 a)
    //   lambda = M_pl / ((1 - 0.5 a) 8000 + M_pl 300 / N_pl) = 1.421.
    // (The exact plastic interaction with the neutral axis in the web,
    //  lambda 8000 = M_pl - (lambda 300)² / (4 t_w f_y), gives 1.426: (6.36) is within 0.4 %.)
    {
        const double N = 300.0, M = 8000.0;
        const double a = (A - 2 * kB * kTf) / A;
        const double lambda_ec3 = Mpl / ((1 - 0.5 * a) * M + Mpl * N / Npl);
        const double k = N * N / (4 * kTw * kFy);
        const double lambda_exact = (-M + std::sqrt(M * M + 4 * k * Mpl)) / (2 * k);
        EXPECT_NEAR(lambda_ec3, 1.421, 0.002);
        EXPECT_NEAR(lambda_exact, 1.426, 0.002);
        const MEMBER_FORCES f{N, 0, 0, 0, M, 0, 0, 0};
        PLO_RESULT r;
        ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, nullptr), 1);
        EXPECT_NEAR(r.f_sigma, lambda_ec3, 0.01 * lambda_ec3);
        EXPECT_NEAR(r.f_sigma, lambda_exact, 0.005 * lambda_exact);
        EXPECT_NEAR(r.U, 1.0 / r.f_sigma, 1e-12);
        EXPECT_NEAR(r.N_pl, N * r.f_sigma, 0.01 * N * r.f_sigma);
        EXPECT_NEAR(r.M_y_pl, M * r.f_sigma, 0.01 * M * r.f_sigma);
        EXPECT_EQ(r.flags & (PLO_COMPUTED | PLO_VALID), PLO_COMPUTED | PLO_VALID);
    }
}

TEST(PlasticLimitStateDwqb, AllZeroForcesGiveTheNoLoadFlags) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    const MEMBER_FORCES f{0, 0, 0, 0, 0, 0, 0, 0};
    PLO_RESULT r;
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, nullptr), 1);
    EXPECT_EQ(r.flags & (PLO_NO_NORMAL | PLO_NO_SHEAR | PLO_COMPUTED | PLO_VALID),
              PLO_NO_NORMAL | PLO_NO_SHEAR | PLO_COMPUTED | PLO_VALID);
    EXPECT_DOUBLE_EQ(r.f_tau, 100.0 / 0.001);
    EXPECT_DOUBLE_EQ(r.f_sigma, 1000000.0);
    EXPECT_DOUBLE_EQ(r.U, 1.0 / (100.0 / 0.001));
}

TEST(PlasticLimitStateDwqb, PureShearGivesTheLargestLineUtilisation) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    const MEMBER_FORCES f{0, 0, 150.0, 0, 0, 0, 0, 0};
    PLO_RESULT r;
    PLO_LINE_RESULTS* lines = nullptr;
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, &lines), 1);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->count, 5);
    double u_max = 0.0;
    for (int i = 0; i < lines->count; ++i) {
        EXPECT_EQ(lines->entries[i].number, i + 1);  // sorted by line number
        u_max = std::fmax(u_max, lines->entries[i].forces.utilisation);
    }
    // The web carries V_z: its utilisation is the largest, tau sqrt(3)/f_y with tau of the
    // order V_z / (h_w t_w) = 150 / (28.93 x 0.71) = 7.3 kN/cm².
    const PLO_LINE_RESULT* web = Find_PLO_Line_Result(lines, 5);
    ASSERT_NE(web, nullptr);
    EXPECT_DOUBLE_EQ(web->forces.utilisation, u_max);
    EXPECT_GT(web->forces.tau, 6.0);
    EXPECT_LT(web->forces.tau, 9.0);
    EXPECT_TRUE(r.flags & PLO_NO_NORMAL);
    EXPECT_FALSE(r.flags & PLO_NO_SHEAR);
    EXPECT_NEAR(r.f_tau, 1.0 / u_max, 1e-9);
    EXPECT_NEAR(r.U, u_max, 1e-9);
    EXPECT_NEAR(r.V_z, 150.0 * r.f_tau, 1e-9);
    EXPECT_EQ(Find_PLO_Line_Result(lines, 77), nullptr);

    // A second call reuses the record (the line count did not grow).
    PLO_LINE_RESULT* entries = lines->entries;
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, &lines), 1);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->entries, entries);
    Free_PLO_Line_Results(lines);
}

TEST(PlasticLimitStateDwqb, ShearAndBendingMeetBelowEitherAlone) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    const MEMBER_FORCES bending{0, 0, 0, 0, 8000.0, 0, 0, 0};
    const MEMBER_FORCES shear{0, 0, 200.0, 0, 0, 0, 0, 0};
    const MEMBER_FORCES both{0, 0, 200.0, 0, 8000.0, 0, 0, 0};
    PLO_RESULT rb, rs, r;
    ASSERT_EQ(Calc_DWQB_PLO(&bending, &kSteel, nullptr, &rb, nullptr), 1);
    ASSERT_EQ(Calc_DWQB_PLO(&shear, &kSteel, nullptr, &rs, nullptr), 1);
    ASSERT_EQ(Calc_DWQB_PLO(&both, &kSteel, nullptr, &r, nullptr), 1);
    EXPECT_GT(r.U, rb.U);
    EXPECT_GT(r.U, rs.U);
    // At the common factor the normal stresses just carry the scaled moment.
    EXPECT_NEAR(r.f_tau, r.f_sigma, 2e-3 * r.f_tau);
}

TEST(PlasticLimitStateDwqb, NodeResultsAndPrintOut) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    const MEMBER_FORCES f{0, 0, 100.0, 0, 8000.0, 0, 0, 0};
    PLO_RESULT r;
    PLO_LINE_RESULTS* lines = nullptr;
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, &lines), 1);
    DWQB_OUTLINE_TRIANGULATION* nodes = Make_PLO_Triangulation();
    ASSERT_NE(nodes, nullptr);
    ASSERT_GT(nodes->node_count, 0);
    double e0, e1, s0[3], s1[3];
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(nodes, &r, lines, &e0, &e1, s0, s1), 1);
    // Limit plane of bending: the extreme fibres reach the limit strain (u_c = 1: 150 per
    // mille at the most strained fibre); the flanges carry the yield strength reduced by
    // their own shear, sqrt(f_y² - 3 (f_tau tau_f)²), on both sides.
    const PLO_LINE_RESULT* flange = Find_PLO_Line_Result(lines, 1);
    ASSERT_NE(flange, nullptr);
    const double tau_f = r.f_tau * flange->forces.tau;
    const double sigma_f = std::sqrt(kFy * kFy - 3.0 * tau_f * tau_f);
    EXPECT_NEAR(std::fmax(-e0, e1), 150.0, 0.5);
    EXPECT_NEAR(s1[0], sigma_f, 1e-3 * kFy);
    EXPECT_NEAR(s0[0], -sigma_f, 1e-3 * kFy);
    EXPECT_NEAR(s1[2], kFy, 2e-3 * kFy);
    // Web: the shear stress of every node is f_tau times the line's tau.
    const PLO_LINE_RESULT* web = Find_PLO_Line_Result(lines, 5);
    ASSERT_NE(web, nullptr);
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(nodes, 5, &r, lines, &e0, &e1, s0, s1), 1);
    EXPECT_NEAR(s1[1], r.f_tau * web->forces.tau, 1e-12);
    // Von Mises in the web at the limit: sigma² + 3 tau² = f_y² (s f'/f_y = sqrt(1 - t²)).
    EXPECT_NEAR(s1[2], kFy, 2e-3 * kFy);
    // A line without nodes gives zeros; missing inputs fail.
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(nodes, 99, &r, lines, &e0, &e1, s0, s1), 1);
    EXPECT_EQ(e0, 0.0);
    EXPECT_EQ(s1[2], 0.0);
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(nodes, &r, nullptr, &e0, &e1, s0, s1), 0);
    double e = 1.0, s[3] = {1, 1, 1};
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(&nodes->nodes[0], nullptr, nullptr, &r, lines, &e, s), 0);
    EXPECT_EQ(e, 0.0);
    EXPECT_EQ(s[0], 0.0);
    Free_DWQB_OUTLINE_TRIANGULATION(nodes);

    const std::string out = Print(f, r, lines);
    EXPECT_NE(out.find("Nulllinie der Grenzdehnungen (plast.):  y╬\\0╬r = "), std::string::npos) << out;
    EXPECT_NE(out.find("Grenzdehnungen des Querschnitts (plast.):  ¥╬\\min╬r = "), std::string::npos) << out;
    char expected[160];
    std::snprintf(expected, sizeof expected, "╠╬\\min╬r = %.2f MN/m╬/2╬r, ╠╬\\max╬r = %.2f MN/m╬/2╬r\n",
                  -10.0 * sigma_f, 10.0 * sigma_f);
    EXPECT_NE(out.find(std::string("Grenznormalspannungen des Querschnitts (plast.):  ") + expected), std::string::npos)
        << out << expected;
    // The triangulation also has the web's centre-line node on the neutral axis (z = 0):
    // strain and sigma vanish there, so the smallest comparison stress is sqrt(3) f_tau tau_web;
    // the largest is f_y wherever the plane yields.
    std::snprintf(expected, sizeof expected, "╠╬\\V,min╬r = %.2f MN/m╬/2╬r, ╠╬\\V,max╬r = 235.00 MN/m╬/2╬r\n",
                  10.0 * std::sqrt(3.0) * r.f_tau * web->forces.tau);
    EXPECT_NE(out.find(expected), std::string::npos) << out << expected;
    EXPECT_NE(out.find("Grenzschubspannungen des Querschnitts (plast.):"), std::string::npos) << out;
    EXPECT_NE(out.find("Grenzvergleichsspannungen des Querschnitts (plast.):  ╠╬\\V,min╬r = "), std::string::npos)
        << out;
    EXPECT_NE(out.find("Grenzspannungen der Linien des Querschnitts (plast.) in MN/m╬/2╬r:\n  1:  ╠╬\\min╬r = "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\n  5:  ╠╬\\min╬r = "), std::string::npos) << out;
    EXPECT_NE(out.find("Lastfaktor der Schubspannungen (plast.): f╬\\Í,pl╬r = "), std::string::npos) << out;
    EXPECT_EQ(out.find("Fehler"), std::string::npos) << out;
    // Without line list the section and line blocks are left out.
    const std::string short_out = Print(f, r, nullptr);
    EXPECT_EQ(short_out.find("Grenzspannungen der Linien"), std::string::npos);
    EXPECT_NE(short_out.find("Nulllinie"), std::string::npos);
    Free_PLO_Line_Results(lines);
}

TEST(PlasticLimitStateDwqb, SettingsAreRestoredOnSuccessAndFailure) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    const MEMBER_FORCES f{100.0, 0, 50.0, 0, 5000.0, 0, 0, 0};
    PLO_RESULT r;
    // Build the mask once so that its options can be compared.
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, nullptr), 1);
    const STRAIN_PLANE odd{1.0, 1.0, 1.0, 0.5};
    Set_Strain_Plane_Factors(&odd);
    const int saved_flags = Set_Mask_Integration_Flags(Get_Mask_Integration_Flags() | 0x4);
    const Settings before = Settings::Now();
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, nullptr), 1);
    Settings::Now().Expect_Equal(before);
    PLO_OPTIONS warping;
    warping.flags = PLO_OPT_FORCE_WARPING;
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, &warping, &r, nullptr), 1);
    Settings::Now().Expect_Equal(before);

    // A wall line whose stress-strain line is missing from the mask fails the evaluation
    // (no stale law of an earlier factor), and still everything is restored.
    MASK* mask = Get_Current_DWQB_PLO_Mask();
    ASSERT_NE(mask, nullptr);
    STRESS_STRAIN_LINE* line = Find_Mask_Stress_Strain_Line(mask, 5);
    ASSERT_NE(line, nullptr);
    STRESS_STRAIN_LINE* removed = Remove_Mask_Stress_Strain_Line(mask, Index_of_Mask_Stress_Strain_Line(mask, line));
    ASSERT_EQ(removed, line);
    PLO_LINE_RESULTS* lines = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, &lines), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Linie 5 nicht gefunden"), std::string::npos);
    EXPECT_EQ(lines, nullptr);
    EXPECT_DOUBLE_EQ(r.U, -1.0);
    EXPECT_EQ(r.flags, PLO_COMPUTED);
    Settings::Now().Expect_Equal(before);
    EXPECT_EQ(Get_DWQB_PLO_TSG_Querschnitt(&kSteel.material, nullptr, 0.0), mask);  // no lines: unchanged
    // Put the line back so that the mask is whole when the model is cleared.
    Add_Mask_Stress_Strain_Line(mask, removed);
    Set_Mask_Integration_Flags(saved_flags);
    Set_Strain_Plane_Factors(nullptr);
}

TEST(PlasticLimitStateDwqb, MissingArgumentsAndExtendedSwitch) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    const MEMBER_FORCES f{0, 0, 0, 0, 5000.0, 0, 0, 0};
    PLO_RESULT r;
    PLO_LINE_RESULTS* lines = nullptr;
    EXPECT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, nullptr, &lines), 0);
    EXPECT_EQ(Calc_DWQB_PLO(nullptr, &kSteel, nullptr, &r, nullptr), 0);
    EXPECT_DOUBLE_EQ(r.U, -1.0);
    EXPECT_EQ(Calc_DWQB_PLO(&f, nullptr, nullptr, &r, nullptr), 0);
    Set_DWQB_Extended_Switch(0);
    EXPECT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, nullptr), 0);
    SECTION_SELECTOR sel{0, 0, 1, 0};
    SECTION_DIMENSIONS dim{};
    EXPECT_EQ(Is_PLO_Applicable(&sel, &dim, "    X"), 0);
    EXPECT_EQ(Init_PLO_Check_Data(nullptr, &sel, &dim, "    X"), 2);
    Set_DWQB_Extended_Switch(1);
}

TEST(PlasticLimitStateDwqb, CheckDataEntries) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    SECTION_SELECTOR sel{0, 0, 1, 0};
    SECTION_DIMENSIONS dim{};
    EXPECT_EQ(Is_PLO_Applicable(&sel, &dim, "    X"), 1);
    sel.section_code = 11;
    EXPECT_EQ(Is_PLO_Applicable(&sel, &dim, "    X"), 0);
    EXPECT_EQ(Init_PLO_Check_Data(nullptr, &sel, &dim, "    X"), 2);
    sel.section_code = 99;
    EXPECT_EQ(Is_PLO_Applicable(&sel, &dim, "    #Q000001"), 1);
    const PLO_CHECK_INIT init{0x12345678, 0, 0.002, 100.0, 0.01, 0.9};
    EXPECT_EQ(Init_PLO_Check_Data(&init, &sel, &dim, "    #Q000001"), 4);
    EXPECT_EQ(dim.tsv_code, (0x12345678 & 0xFFFFF) | 0x1000000);
    EXPECT_FLOAT_EQ(dim.tsv_part_model[0], 1.0f);
    EXPECT_FLOAT_EQ(dim.tsv_part_model[2], 0.002f);
    EXPECT_FLOAT_EQ(dim.tsv_part_model[5], 0.9f);
    sel.section_code = 1;
    const PLO_CHECK_INIT plain{0, 0, 0.001, 150.0, 0.0, 1.0};
    ASSERT_EQ(Init_PLO_Check_Data(&plain, &sel, &dim, "    X"), 4);
    const MEMBER_FORCES f{0, 0, 0, 0, 5000.0, 0, 0, 0};
    PLO_RESULT a, b;
    ASSERT_EQ(Calc_DWQB_PLO_from_Check_Data(&f, &kSteel, &sel, &dim, nullptr, &a, nullptr), 1);
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &b, nullptr), 1);
    EXPECT_NEAR(a.f_sigma, b.f_sigma, 1e-6 * b.f_sigma);
}

}  // namespace

namespace {

TEST(PlasticLimitStateDwqb, BimomentAgainstTheFlangesPlasticMoments) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    DWQB_SECTION_VALUES v{};
    ASSERT_EQ(Get_DWQB_Section_Values(&v), 1);
    // Warping counts: I_T L²/2400000 < I_w with L = 100 cm.
    ASSERT_LT(v.I_T * 100.0 * 100.0 / 2400000.0, v.I_w);
    // Each flange carries its plastic moment about its own axis, f_y t_f b²/4, in opposite
    // senses at the distance h_f = h - t_f: B_pl = f_y t_f b² h_f / 4 = 40 920 kNcm².
    const double Bpl = kFy * kTf * kB * kB * (kH - kTf) / 4.0;
    const MEMBER_FORCES f{0, 0, 0, 0, 0, 0, 0, 10000.0};
    PLO_RESULT r;
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, nullptr), 1);
    EXPECT_FALSE(r.flags & PLO_NO_WARPING_EQUILIBRIUM);
    EXPECT_NEAR(r.f_sigma * 10000.0, Bpl, 0.01 * Bpl);
    EXPECT_NEAR(std::fabs(r.B_pl), Bpl, 0.01 * Bpl);

    // Without warping equilibrium the bimoment is ignored: nothing is left for the normal
    // stresses, and the print-out shows the warping imbalance of the plane.
    PLO_OPTIONS no_warping;
    no_warping.flags = PLO_OPT_NO_WARPING;
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, &no_warping, &r, nullptr), 1);
    EXPECT_EQ(r.flags & (PLO_NO_WARPING_EQUILIBRIUM | PLO_NO_NORMAL | PLO_NO_SHEAR),
              PLO_NO_WARPING_EQUILIBRIUM | PLO_NO_NORMAL | PLO_NO_SHEAR);
    const std::string out = Print(f, r, nullptr);
    EXPECT_NE(out.find("Verwölbungsungleichgewicht:  úB = "), std::string::npos) << out;
    EXPECT_NE(out.find("Ausnutzung (ohne Verwölbungsgleichgewicht):  U╬\\╠,pl╬r = "), std::string::npos) << out;
    EXPECT_EQ(out.find("Verdrillungsableitung"), std::string::npos) << out;

    // N + M_y without warping equilibrium: the nodes are evaluated with w = 0.
    const MEMBER_FORCES g{200.0, 0, 0, 0, 6000.0, 0, 0, 3000.0};
    PLO_LINE_RESULTS* lines = nullptr;
    ASSERT_EQ(Calc_DWQB_PLO(&g, &kSteel, &no_warping, &r, &lines), 1);
    DWQB_OUTLINE_TRIANGULATION* nodes = Make_PLO_Triangulation();
    ASSERT_NE(nodes, nullptr);
    PLO_RESULT with_w = r;
    with_w.plane.w = 1.0;  // ignored while the flag says "without warping equilibrium"
    double e_a = 0, e_b = 0, s[3];
    ASSERT_EQ(Get_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(&nodes->nodes[0], &r, lines, &e_a, s), 1);
    ASSERT_EQ(Get_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(&nodes->nodes[0], &with_w, lines, &e_b, s), 1);
    EXPECT_EQ(e_a, e_b);
    Free_DWQB_OUTLINE_TRIANGULATION(nodes);
    Free_PLO_Line_Results(lines);
}

}  // namespace

namespace {

TEST(PlasticLimitStateDwqb, WeldSeamPrintsOnlyItsShearStress) {
    I_Model m;
    // A seam line (kind 1) closing the section at the flange tips: it carries shear but has
    // no outline, so it gets no nodes.
    DWQB_LINE_PROPS seam{0.4, 0.4, 0, 0, 0, 0, 0, 0, 0};
    Add_DWQB_Line(6, DWQB_LINE_IGNORED, 3, 6, &seam);
    ASSERT_EQ(Calc_DWQB_Querschnitt(), 0);
    const MEMBER_FORCES f{0, 0, 100.0, 0, 8000.0, 0, 0, 0};
    PLO_RESULT r;
    PLO_LINE_RESULTS* lines = nullptr;
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, &lines), 1);
    const PLO_LINE_RESULT* l6 = Find_PLO_Line_Result(lines, 6);
    ASSERT_NE(l6, nullptr);
    EXPECT_EQ(l6->kind, 1);
    DWQB_OUTLINE_TRIANGULATION* nodes = Make_PLO_Triangulation();
    ASSERT_NE(nodes, nullptr);
    for (int i = 0; i < nodes->node_count; ++i) EXPECT_NE(nodes->nodes[i].line_number, 6);
    Free_DWQB_OUTLINE_TRIANGULATION(nodes);
    const std::string out = Print(f, r, lines);
    char expected[80];
    std::snprintf(expected, sizeof expected, "\n  6:  Schweissnaht:  Í = %.2f\n", 10.0 * r.f_tau * l6->forces.tau);
    EXPECT_NE(out.find(expected), std::string::npos) << out;
    EXPECT_EQ(out.find("Fehler"), std::string::npos) << out;
    Free_PLO_Line_Results(lines);
}

}  // namespace

namespace {

TEST(PlasticLimitStateDwqb, ShearEstimatedOnceCombinesTheUtilisations) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    const MEMBER_FORCES f{0, 0, 100.0, 0, 6000.0, 0, 0, 0};
    PLO_OPTIONS opt;
    DWQB_SECTION_VALUES v{};
    ASSERT_EQ(Get_DWQB_Section_Values(&v), 1);
    opt.angle = v.alpha;
    opt.y_ref = v.y_s;
    opt.z_ref = v.z_s;
    opt.flags = PLO_OPT_ESTIMATE_SHEAR;
    PLO_RESULT est, it;
    PLO_LINE_RESULTS* lines = nullptr;
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, &opt, &est, &lines), 1);
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &it, nullptr), 1);
    EXPECT_TRUE(est.flags & PLO_SHEAR_ESTIMATED);
    EXPECT_FALSE(it.flags & PLO_SHEAR_ESTIMATED);
    // s1 = 1/u_max, and when above 1: 1 + (sqrt(s1) - 1)/2.
    double u_max = 0.0;
    for (int i = 0; i < lines->count; ++i) u_max = std::fmax(u_max, lines->entries[i].forces.utilisation);
    double s1 = 1.0 / u_max;
    if (s1 > 1.0) s1 = 1.0 + (std::sqrt(s1) - 1.0) * 0.5;
    EXPECT_NEAR(est.f_tau, s1, 1e-12);
    // U = max(u_tau, sqrt(u_tau² + u_sigma² (1 - u_tau²))) with u_tau = 1/f_tau, u_sigma = 1/f_sigma.
    const double ut = 1.0 / est.f_tau, us = 1.0 / est.f_sigma;
    EXPECT_NEAR(est.U, std::fmax(ut, std::sqrt(ut * ut + us * us * (1 - ut * ut))), 1e-12);
    // The estimate is on the safe side of the iterated utilisation.
    EXPECT_GE(est.U, it.U);
    Free_PLO_Line_Results(lines);
}

}  // namespace

namespace {

// Equal-leg angle 100 x 10 (cm), legs along +z and +y from the corner node.
struct L_Model {
    int saved_switch = 0;
    int status = -1;
    L_Model() {
        saved_switch = Get_DWQB_Extended_Switch();
        Set_DWQB_Extended_Switch(1);
        Clear_DWQB_Model();
        Add_DWQB_Node(1, 0.0, 10.0);
        Add_DWQB_Node(2, 0.0, 0.0);
        Add_DWQB_Node(3, 10.0, 0.0);
        Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
        Add_DWQB_Line_Thickness(2, 2, 3, 1.0);
        status = Calc_DWQB_Querschnitt();
    }
    ~L_Model() {
        Clear_DWQB_Model();
        Set_DWQB_Extended_Switch(saved_switch);
    }
};

TEST(PlasticLimitStateDwqb, TurnedAxesAndReferencePointOfAnAngle) {
    L_Model m;
    ASSERT_EQ(m.status, 0);
    DWQB_SECTION_VALUES v{};
    ASSERT_EQ(Get_DWQB_Section_Values(&v), 1);
    ASSERT_GT(std::fabs(v.alpha), 0.5);  // principal axes at 45 degrees
    // Forces about the principal axes (the default): the resisting moments come back in the
    // same axes and point along the given moment.
    for (const MEMBER_FORCES& f :
         {MEMBER_FORCES{0, 0, 0, 0, 3000.0, 0, 0, 0}, MEMBER_FORCES{0, 0, 0, 0, 0, -2000.0, 0, 0}}) {
        PLO_RESULT r;
        ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, nullptr), 1);
        const double M = std::hypot(f.M_y, f.M_z) * r.f_sigma;
        EXPECT_NEAR(r.M_y_pl, f.M_y * r.f_sigma, 0.005 * M);
        EXPECT_NEAR(r.M_z_pl, f.M_z * r.f_sigma, 0.005 * M);
        EXPECT_NEAR(r.N_pl, 0.0, 0.005 * M / 5.0);
    }
    // A normal force at the centroid: N_pl = A f_y and no moment about the centroid.
    const MEMBER_FORCES n{-400.0, 0, 0, 0, 0, 0, 0, 0};
    PLO_RESULT r;
    ASSERT_EQ(Calc_DWQB_PLO(&n, &kSteel, nullptr, &r, nullptr), 1);
    const double Npl = v.A * kFy;
    EXPECT_NEAR(r.f_sigma, Npl / 400.0, 0.01 * Npl / 400.0);
    EXPECT_NEAR(r.M_y_pl, 0.0, 0.005 * Npl * 5.0);
    EXPECT_NEAR(r.M_z_pl, 0.0, 0.005 * Npl * 5.0);
}

}  // namespace

namespace {

TEST(PlasticLimitStateDwqb, OneEvaluationAndReducedLawsOfTheCurrentSection) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    DWQB_TSG_LINES* list = nullptr;
    ASSERT_EQ(Make_DWQB_TSG_Lines(&list, 0), 1);
    Sort_DWQB_TSG_Lines(list);
    const MEMBER_FORCES f{0, 0, 150.0, 0, 5000.0, 0, 0, 0};
    TSG_LINE_FORCES* lf = nullptr;
    ASSERT_EQ(Calc_TSG_Line_Forces(&f, list, kFy, &lf, 0, 0), 1);
    // The unit shares are corrected to add up: V_z is carried in full, nothing across.
    EXPECT_NEAR(lf->dV_z, 0.0, 1e-6 * 150.0);
    EXPECT_NEAR(lf->dV_y, 0.0, 1e-6 * 150.0);

    // Reduced laws: line 5 (web) at s = 1 has f_y sqrt(1 - u²) (kN/m² in the mask).
    MASK* mask = Get_DWQB_PLO_TSG_Querschnitt(&kSteel.material, lf, 1.0);
    ASSERT_NE(mask, nullptr);
    const LINE_STRESSES* web = nullptr;
    for (int i = 0; i < lf->count; ++i)
        if (lf->entries[i].line == 5) web = &lf->entries[i];
    ASSERT_NE(web, nullptr);
    const STRESS_STRAIN_LINE* law = Find_Mask_Stress_Strain_Line(mask, 5);
    ASSERT_NE(law, nullptr);
    EXPECT_NEAR(law->params.betaZ, 235000.0 * std::sqrt(1.0 - web->utilisation * web->utilisation), 1e-6 * 235000.0);

    // One evaluation at s = 0: the load factor of the bending moment alone, M_pl / M.
    const double Wpl = kB * kTf * (kH - kTf) + kTw * (kH - 2 * kTf) * (kH - 2 * kTf) / 4;
    const ITERATION_OPTIONS io{0.0001, 100};
    STRAIN_RESULT out{};
    int flags = -1;
    ASSERT_EQ(Calc_PLO_Querschnitt(&f, &kSteel.material, &io, 0.0, 0, lf, 1.0, &out, 0, &flags), 1);
    EXPECT_EQ(flags, 0x1000001);
    EXPECT_NEAR(out.load_factor, Wpl * kFy / 5000.0, 0.01 * Wpl * kFy / 5000.0);
    EXPECT_NEAR(Find_Mask_Stress_Strain_Line(mask, 5)->params.betaZ, 235000.0, 1e-9);  // s = 0: unreduced
    // No normal load: the no-load result.
    const MEMBER_FORCES shear{0, 0, 150.0, 0, 0, 0, 0, 0};
    ASSERT_EQ(Calc_PLO_Querschnitt(&shear, &kSteel.material, &io, 0.5, 0, lf, 1.0, &out, 0, &flags), 1);
    EXPECT_EQ(flags, 0x1001001);
    EXPECT_EQ(out.load_factor, 1000000.0);
    EXPECT_EQ(out.utilisation, 1.0);
    Free_TSG_Line_Forces(lf);
    Free_DWQB_TSG_Lines(list);
}

}  // namespace

namespace {

// The whole road for a welded I of the plates of an IPE 300 (h 300, b 150, t_w 7.1, t_f 10.7 mm,
// S235) under N = -400 kN, M_y = 80 kNm, V_z = 200 kN, checked by hand against EN 1993-1-1.
//   A = 2 b t_f + h_w t_w = 32.10 + 19.78 = 51.88 cm², h_w = h - 2 t_f = 27.86 cm,
//   A_v = h_w t_w = 19.78 cm², V_pl = A_v f_y / sqrt(3) = 268.38 kN, V / V_pl = 0.7452.
// The method lowers the web's strength by von Mises, f' = f_y sqrt(1 - (tau / tau_y)²) with
// tau_y = f_y / sqrt(3) and tau the web's mean shear stress V_z / (h_w t_w), and scales all
// forces (the shear too) by one load factor lambda; U = 1 / lambda.
// By hand (rectangular stress blocks over the plates, neutral axis found for lambda N; the
// bending is then carried by the flanges and the rest of the web):
//   von Mises on the web:  lambda = 1.0828, U = 0.9235 (web strength 0.59 f_y);
//   with the thin-walled shear flow of the flanges also lowering them (mean tau of a half
//   flange 1.33 kN/cm², u = 0.098):  lambda = 1.0818, U = 0.9244.
// EN 6.2.8 (3): rho = (2 V / V_pl - 1)², web strength (1 - rho) f_y, the same search over lambda
// (rho at lambda V):  lambda = 1.0906, U = 0.9169: von Mises is 0.7 % more conservative.
// EN at the given forces (rho = 0.2405 held, only N and M checked, 6.2.9.1 with the reduced
// web):  M_N,V,Rd = 102.7 kNm, M_Ed / M_N,V,Rd = 0.779 (formula (6.36) with N_pl,V and
// M_pl,V: 0.758). That is a utilisation at fixed shear, not a load factor, and lies below U.
TEST(PlasticLimitStateDwqb, IBeamUnderNormalForceBendingAndShearAgainstEc3) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    const double hw = kH - 2 * kTf, Av = hw * kTw;
    const double Vpl = Av * kFy / std::sqrt(3.0);
    EXPECT_NEAR(Vpl, 268.38, 0.01);
    const MEMBER_FORCES f{-400.0, 0, 200.0, 0, 8000.0, 0, 0, 0};
    PLO_RESULT r;
    PLO_LINE_RESULTS* lines = nullptr;
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, &lines), 1);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(r.flags & (PLO_COMPUTED | PLO_VALID | PLO_NO_NORMAL | PLO_NO_SHEAR), PLO_COMPUTED | PLO_VALID);
    // Web: its mean shear stress and its utilisation V / V_pl.
    const PLO_LINE_RESULT* web = Find_PLO_Line_Result(lines, 5);
    ASSERT_NE(web, nullptr);
    EXPECT_NEAR(web->forces.tau, 200.0 / Av, 0.04 * 200.0 / Av);
    EXPECT_NEAR(web->forces.utilisation, 200.0 / Vpl, 0.04 * 200.0 / Vpl);
    // Load factor and utilisation against the von Mises hand value; EN's rho lies 0.7 % off.
    EXPECT_NEAR(r.f_tau, r.f_sigma, 2e-3 * r.f_tau);
    EXPECT_NEAR(1.0 / r.f_min, 0.9235, 0.005);  // method: 0.922 (its web tau is 1.9 % lower)
    EXPECT_NEAR(r.U, 1.0 / r.f_min, 1e-12);
    EXPECT_NEAR(r.U, 0.9169, 0.015);
    EXPECT_GT(r.U, 0.779);  // above the EN check at fixed shear
    // Resisting forces: lambda times the given ones.
    EXPECT_NEAR(r.N_pl, -400.0 * r.f_sigma, 0.01 * 400.0 * r.f_sigma);
    EXPECT_NEAR(r.M_y_pl, 8000.0 * r.f_sigma, 0.01 * 8000.0 * r.f_sigma);
    EXPECT_NEAR(r.V_z, 200.0 * r.f_tau, 1e-9);
    Free_PLO_Line_Results(lines);
}

}  // namespace

namespace {

// Shear below the no-shear threshold (u_max < 0.01 x tolerance) leaves the laws unreduced and
// sets f_tau to the unbounded 100 / tolerance. The shear stresses shown with the limit plane
// must then be those at the load level of that plane, f_sigma tau, not 100000 tau: with
// u_max = 0.9e-5 the latter would show tau = 0.9 f_y / sqrt(3) and a comparison stress of
// f_y sqrt(1 + 0.81) = 316 N/mm² in a section that only yields in bending (sigma_V <= f_y).
TEST(PlasticLimitStateDwqb, NegligibleShearShowsTheStressesOfTheNormalLimit) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    // Web utilisation per kN of V_z from a first run, then V_z for u_max = 0.9e-5.
    PLO_RESULT r;
    PLO_LINE_RESULTS* lines = nullptr;
    const MEMBER_FORCES unit{0, 0, 1.0, 0, 0, 0, 0, 0};
    ASSERT_EQ(Calc_DWQB_PLO(&unit, &kSteel, nullptr, &r, &lines), 1);
    const double u_per_kN = 1.0 / r.f_tau;
    const MEMBER_FORCES f{0, 0, 0.9e-5 / u_per_kN, 0, 8000.0, 0, 0, 0};
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, &lines), 1);
    ASSERT_TRUE(r.flags & PLO_NO_SHEAR);
    EXPECT_DOUBLE_EQ(r.f_tau, 100.0 / 0.001);
    const PLO_LINE_RESULT* web = Find_PLO_Line_Result(lines, 5);
    ASSERT_NE(web, nullptr);
    DWQB_OUTLINE_TRIANGULATION* nodes = Make_PLO_Triangulation();
    ASSERT_NE(nodes, nullptr);
    double e0, e1, s0[3], s1[3];
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(nodes, &r, lines, &e0, &e1, s0, s1), 1);
    EXPECT_NEAR(s1[1], r.f_sigma * web->forces.tau, 1e-12);
    EXPECT_LT(s1[1], 1e-3);
    EXPECT_NEAR(s1[2], kFy, 1e-3 * kFy);  // the unreduced yield strength, nothing more
    Free_DWQB_OUTLINE_TRIANGULATION(nodes);
    const std::string out = Print(f, r, lines);
    EXPECT_NE(out.find("╠╬\\V,max╬r = 235.00 MN/m╬/2╬r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Keine Schubspannungen vorhanden.\n"), std::string::npos) << out;
    Free_PLO_Line_Results(lines);
}

}  // namespace

namespace {

// A material that makes no steel law fails instead of answering: E = 0 would integrate a law
// that is linear up to the limit strain (U = 1.044 instead of 0.922 for the I under N, M_y and
// V_z), u_c = 0 a load factor 0 with U = 1000000 flagged valid.
TEST(PlasticLimitStateDwqb, MaterialWithoutSteelLawFails) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    const MEMBER_FORCES f{-400.0, 0, 200.0, 0, 8000.0, 0, 0, 0};
    struct Case {
        const char* name;
        double PLO_MATERIAL::*field;
        double value;
    };
    const double nan = std::nan("");
    const Case cases[] = {{"E 0", &PLO_MATERIAL::E, 0.0},
                          {"E < 0", &PLO_MATERIAL::E, -21000.0},
                          {"E NaN", &PLO_MATERIAL::E, nan},
                          {"f_y 0", &PLO_MATERIAL::f_y, 0.0},
                          {"f_y < 0", &PLO_MATERIAL::f_y, -23.5}};
    for (const Case& c : cases) {
        PLO_MATERIAL_SET mat = kSteel;
        mat.material.*c.field = c.value;
        PLO_RESULT r;
        PLO_LINE_RESULTS* lines = nullptr;
        EXPECT_EQ(Calc_DWQB_PLO(&f, &mat, nullptr, &r, &lines), 0) << c.name;
        EXPECT_EQ(lines, nullptr) << c.name;
        EXPECT_DOUBLE_EQ(r.U, -1.0) << c.name;
        EXPECT_FALSE(r.flags & PLO_VALID) << c.name;
    }
    for (double u_c : {0.0, -1.0, nan}) {
        PLO_MATERIAL_SET mat = kSteel;
        mat.u_c = u_c;
        PLO_RESULT r;
        EXPECT_EQ(Calc_DWQB_PLO(&f, &mat, nullptr, &r, nullptr), 0) << u_c;
        EXPECT_DOUBLE_EQ(r.U, -1.0) << u_c;
    }
    PLO_RESULT r;
    EXPECT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, nullptr), 1);  // and the sound material still works
}

}  // namespace

namespace {

// Forces and options that are not numbers fail. A length L that is not a number made the
// warping criterion I_T L² / 2400000 < I_w false: the bimoment was dropped without a failure
// and the I under B = 10000 kNcm² (B_pl = f_y t_f b² (h - t_f) / 4 = 40 920 kNcm², U = 0.244)
// answered U = 1e-5.
TEST(PlasticLimitStateDwqb, ForcesAndOptionsThatAreNotNumbersFail) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    const double nan = std::nan("");
    const MEMBER_FORCES f{0, 0, 0, 0, 0, 0, 0, 10000.0};
    PLO_RESULT r;
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, nullptr), 1);
    const double Bpl = kFy * kTf * kB * kB * (kH - kTf) / 4.0;
    EXPECT_NEAR(r.U, 10000.0 / Bpl, 0.01 * 10000.0 / Bpl);

    PLO_OPTIONS bad[5];
    bad[0].length = nan;
    bad[1].angle = nan;
    bad[2].y_ref = INFINITY;
    bad[3].z_ref = nan;
    bad[4].tolerance = nan;
    for (const PLO_OPTIONS& o : bad) {
        EXPECT_EQ(Calc_DWQB_PLO(&f, &kSteel, &o, &r, nullptr), 0);
        EXPECT_DOUBLE_EQ(r.U, -1.0);
    }
    double MEMBER_FORCES::*const fields[] = {&MEMBER_FORCES::N,   &MEMBER_FORCES::V_y, &MEMBER_FORCES::V_z,
                                             &MEMBER_FORCES::T,   &MEMBER_FORCES::M_y, &MEMBER_FORCES::M_z,
                                             &MEMBER_FORCES::T_w, &MEMBER_FORCES::B};
    for (int i = 0; i < 8; ++i) {
        MEMBER_FORCES g{-400.0, 0, 200.0, 0, 8000.0, 0, 0, 0};
        g.*fields[i] = i % 2 ? INFINITY : nan;
        PLO_LINE_RESULTS* lines = nullptr;
        EXPECT_EQ(Calc_DWQB_PLO(&g, &kSteel, nullptr, &r, &lines), 0) << i;
        EXPECT_EQ(lines, nullptr);
        EXPECT_DOUBLE_EQ(r.U, -1.0);
    }
}

}  // namespace

namespace {

// The nodes of a limit state in warping carry the warping strains of the plane: under a
// bimoment alone each flange is bent plastically about its own axis, so its two halves yield
// in opposite senses (sigma = +-f_y at the flange tips, opposite in the two flanges), while
// the web, on the axis of warping ordinate 0, stays free of normal stress at mid-height.
TEST(PlasticLimitStateDwqb, BimomentLimitStressesAtTheNodes) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    const MEMBER_FORCES f{0, 0, 0, 0, 0, 0, 0, 10000.0};
    PLO_RESULT r;
    PLO_LINE_RESULTS* lines = nullptr;
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, &lines), 1);
    ASSERT_FALSE(r.flags & PLO_NO_WARPING_EQUILIBRIUM);
    DWQB_OUTLINE_TRIANGULATION* nodes = Make_PLO_Triangulation();
    ASSERT_NE(nodes, nullptr);
    double e0, e1, s0[3], s1[3];
    for (int line = 1; line <= 4; ++line) {
        ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(nodes, line, &r, lines, &e0, &e1, s0, s1),
                  1);
        // A half flange: fully yielded in one sense away from the web.
        EXPECT_NEAR(std::fmax(std::fabs(s0[0]), std::fabs(s1[0])), kFy, 1e-3 * kFy) << line;
    }
    double sign[5];
    for (int line = 1; line <= 4; ++line) {
        ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(nodes, line, &r, lines, &e0, &e1, s0, s1),
                  1);
        sign[line] = std::fabs(s1[0]) > std::fabs(s0[0]) ? 1.0 : -1.0;
    }
    // Lines 1, 2: the two halves of one flange; 3, 4: the other flange above them.
    EXPECT_EQ(sign[1], -sign[2]);
    EXPECT_EQ(sign[3], -sign[4]);
    EXPECT_EQ(sign[1], -sign[3]);
    for (int i = 0; i < nodes->node_count; ++i) {
        const DWQB_TRIANGULATION_NODE& n = nodes->nodes[i];
        if (n.line_number != 5 || std::fabs(n.z) > 1e-9 || std::fabs(n.y) > 1e-9) continue;
        double e = 1.0, s[3] = {1, 1, 1};
        ASSERT_EQ(Get_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(&n, &r, lines, &e, s), 1);
        EXPECT_NEAR(s[0], 0.0, 1e-6);
    }
    Free_DWQB_OUTLINE_TRIANGULATION(nodes);
    Free_PLO_Line_Results(lines);
}

}  // namespace
