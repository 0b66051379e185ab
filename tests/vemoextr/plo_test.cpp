// Plastic limit state of thin-walled sections on masks: pure normal force, pure bending, shear
// and bending together, pure shear and no load, against closed-form plastic values.
#include "vemoextr/plo.h"
#include "vemoextr/plo_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "vemoextr/stress_strain.h"
#include "vemoextr/xmasque_integ.h"
#include "vemoextr/xmasque_planes.h"

namespace {

// Steel S235 in kN/cm².
const PLO_MATERIAL_SET kSteel{23.5, PLO_MATERIAL{23.5, 21000.0, 150.0, 0.0, 0.0}, 1.0};

// One wall line as an area group of its own line (coordinates in cm, stored in m).
void Add_Wall(MASK* mask, int number, double y0, double z0, double y1, double z1) {
    SSL_PARAMS p;
    Make_Steel_SSL_Params(210000.0, 235.0, 150.0, 0.0, &p);
    STRESS_STRAIN_LINE* l = New_Stress_Strain_Line(number, 2, "S235", &p);
    Add_Mask_Stress_Strain_Line(mask, l);
    MASK_GROUP* g = New_Mask_Area_Group(number, l);
    Add_Mask_Group(mask, g);
    const double pts[4][2] = {{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}};
    MASK_POINT* made[4];
    for (int i = 0; i < 4; ++i) {
        made[i] = New_Mask_Point(0, 0.01 * pts[i][0], 0.01 * pts[i][1]);
        Add_Mask_Point(mask, made[i]);
    }
    for (int i = 0; i < 4; ++i) {
        MASK_EDGE* e = New_Mask_Edge(0, made[i], made[(i + 1) % 4], 0.0);
        Add_Mask_Edge(mask, e);
        Add_Mask_Area_Edge(g, e);
    }
}

// Rectangle b = 10 cm, h = 20 cm as one wall line: N_pl = 4700 kN, M_pl = f_y b h²/4 = 23500 kNcm.
constexpr double kNpl = 200.0 * 23.5;
constexpr double kMpl = 23.5 * 10.0 * 400.0 / 4.0;

struct Section {
    MASK* mask = New_Mask(0, 0);
    std::vector<PLO_LINE_SHEAR> lines;
    Section() { Add_Wall(mask, 1, -5, -10, 5, 10); }
    ~Section() { Free_Mask(mask); }
    PLO_SECTION Record() const {
        // I_T of a solid rectangle is large against its I_w: no warping equilibrium.
        return PLO_SECTION{mask, lines.data(), static_cast<int>(lines.size()), 2000.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    }
};

TEST(PlasticLimitState, NormalForceAndBendingWithoutShear) {
    struct Case {
        MEMBER_FORCES f;
        double f_sigma;
    };
    for (Case c : {Case{{1000, 0, 0, 0, 0, 0, 0, 0}, kNpl / 1000}, Case{{-2000, 0, 0, 0, 0, 0, 0, 0}, kNpl / 2000},
                   Case{{0, 0, 0, 0, 10000, 0, 0, 0}, kMpl / 10000}}) {
        Section s;
        s.lines = {{1, 0.0}};
        PLO_SECTION rec = s.Record();
        PLO_RESULT r;
        ASSERT_EQ(Calc_PLO_Limit_State(&rec, &c.f, &kSteel, nullptr, &r), 1);
        EXPECT_EQ(r.flags & (PLO_NO_SHEAR | PLO_COMPUTED | PLO_VALID | PLO_NO_WARPING_EQUILIBRIUM),
                  PLO_NO_SHEAR | PLO_COMPUTED | PLO_VALID | PLO_NO_WARPING_EQUILIBRIUM);
        EXPECT_FALSE(r.flags & PLO_NO_NORMAL);
        EXPECT_NEAR(r.f_sigma, c.f_sigma, 2e-3 * c.f_sigma);
        EXPECT_DOUBLE_EQ(r.f_tau, 100.0 / 0.001);
        EXPECT_NEAR(r.U, 1.0 / c.f_sigma, 2e-3 / c.f_sigma);
        EXPECT_NEAR(r.N_pl, c.f.N * c.f_sigma, 2e-3 * kNpl);
        EXPECT_NEAR(r.M_y_pl, c.f.M_y * c.f_sigma, 2e-3 * kMpl);
    }
}

TEST(PlasticLimitState, ShearAndBendingMeetAtTheCommonFactor) {
    // One line with shear utilisation 0.5 and M = M_pl/2: the yield strength at factor s is
    // f_y sqrt(1 - (0.5 s)²), so s = 2 sqrt(1 - s²/4) gives s = sqrt(2), U = 1/sqrt(2).
    Section s;
    s.lines = {{1, 0.5}};
    PLO_SECTION rec = s.Record();
    const MEMBER_FORCES f{0, 0, 100.0, 0, 0.5 * kMpl, 0, 0, 0};
    PLO_RESULT r;
    ASSERT_EQ(Calc_PLO_Limit_State(&rec, &f, &kSteel, nullptr, &r), 1);
    EXPECT_NEAR(r.f_tau, std::sqrt(2.0), 2e-3);
    EXPECT_NEAR(r.f_sigma, std::sqrt(2.0), 3e-3);
    EXPECT_NEAR(r.U, 1.0 / std::sqrt(2.0), 2e-3);
    EXPECT_NEAR(r.V_z, 100.0 * r.f_tau, 1e-9);
    EXPECT_EQ(r.flags & (PLO_NO_SHEAR | PLO_NO_NORMAL), 0);
}

TEST(PlasticLimitState, ForcedWarpingKeepsTheBendingResistance) {
    Section s;
    s.lines = {{1, 0.0}};
    PLO_SECTION rec = s.Record();
    PLO_OPTIONS opt;
    opt.flags = PLO_OPT_FORCE_WARPING;
    const MEMBER_FORCES f{0, 0, 0, 0, 10000, 0, 0, 0};
    PLO_RESULT r;
    ASSERT_EQ(Calc_PLO_Limit_State(&rec, &f, &kSteel, &opt, &r), 1);
    EXPECT_FALSE(r.flags & PLO_NO_WARPING_EQUILIBRIUM);
    EXPECT_NEAR(r.f_sigma, kMpl / 10000, 2e-3 * kMpl / 10000);
    opt.flags = PLO_OPT_NO_WARPING | PLO_OPT_FORCE_WARPING;  // bit 0 wins
    ASSERT_EQ(Calc_PLO_Limit_State(&rec, &f, &kSteel, &opt, &r), 1);
    EXPECT_TRUE(r.flags & PLO_NO_WARPING_EQUILIBRIUM);
}

TEST(PlasticLimitState, ShearEstimatedOnce) {
    // Shortcut: s1 = 1/u_max = 2 > 1 -> s1 = 1 + (sqrt(2) - 1)/2; with M = M_pl/4 the normal
    // stresses still carry at s1, so f_tau = s1 and U combines u_tau and u_sigma.
    Section s;
    s.lines = {{1, 0.5}};
    PLO_SECTION rec = s.Record();
    PLO_OPTIONS opt;
    opt.flags = PLO_OPT_ESTIMATE_SHEAR;
    const MEMBER_FORCES f{0, 0, 100.0, 0, 0.25 * kMpl, 0, 0, 0};
    PLO_RESULT r;
    ASSERT_EQ(Calc_PLO_Limit_State(&rec, &f, &kSteel, &opt, &r), 1);
    const double s1 = 1.0 + (std::sqrt(2.0) - 1.0) * 0.5;
    EXPECT_DOUBLE_EQ(r.f_tau, s1);
    EXPECT_TRUE(r.flags & PLO_SHEAR_ESTIMATED);
    // lambda(s1) = 4 sqrt(1 - (0.5 s1)²)
    const double lam = 4.0 * std::sqrt(1.0 - 0.25 * s1 * s1);
    EXPECT_NEAR(r.f_sigma, lam, 3e-3 * lam);
    const double ut = 1.0 / s1, us = 1.0 / lam;
    EXPECT_NEAR(r.U, std::max(ut, std::sqrt(ut * ut + us * us * (1 - ut * ut))), 2e-3);
}

TEST(PlasticLimitState, PureShearGivesTheLineUtilisation) {
    Section s;
    s.lines = {{1, 0.4}};
    PLO_SECTION rec = s.Record();
    const MEMBER_FORCES f{0, 50.0, 0, 0, 0, 0, 0, 0};
    PLO_RESULT r;
    ASSERT_EQ(Calc_PLO_Limit_State(&rec, &f, &kSteel, nullptr, &r), 1);
    EXPECT_TRUE(r.flags & PLO_NO_NORMAL);
    EXPECT_FALSE(r.flags & PLO_NO_SHEAR);
    EXPECT_DOUBLE_EQ(r.f_tau, 2.5);
    EXPECT_DOUBLE_EQ(r.f_sigma, 1000000.0);
    EXPECT_DOUBLE_EQ(r.U, 0.4);
}

TEST(PlasticLimitState, NoLoadAtAll) {
    Section s;
    s.lines = {{1, 0.0}};
    PLO_SECTION rec = s.Record();
    const MEMBER_FORCES f{};
    PLO_RESULT r;
    ASSERT_EQ(Calc_PLO_Limit_State(&rec, &f, &kSteel, nullptr, &r), 1);
    EXPECT_EQ(r.flags & (PLO_NO_NORMAL | PLO_NO_SHEAR), PLO_NO_NORMAL | PLO_NO_SHEAR);
    EXPECT_DOUBLE_EQ(r.f_tau, 100000.0);
    EXPECT_DOUBLE_EQ(r.f_sigma, 1000000.0);
    EXPECT_DOUBLE_EQ(r.U, 1.0 / 100000.0);
}

TEST(PlasticLimitState, MissingLineFailsAndSettingsAreRestored) {
    Section s;
    s.lines = {{1, 0.3}, {7, 0.3}};  // line 7 has no law in the mask
    PLO_SECTION rec = s.Record();
    const MEMBER_FORCES f{100, 0, 10, 0, 1000, 0, 0, 0};
    const int flags_before = Get_Mask_Integration_Flags();
    STRAIN_PLANE fac{};
    const bool active_before = Get_Strain_Plane_Factors(&fac) != nullptr;
    PLO_RESULT r;
    EXPECT_EQ(Calc_PLO_Limit_State(&rec, &f, &kSteel, nullptr, &r), 0);
    EXPECT_DOUBLE_EQ(r.U, -1.0);
    EXPECT_EQ(Get_Mask_Integration_Flags(), flags_before);
    EXPECT_EQ(Get_Strain_Plane_Factors(&fac) != nullptr, active_before);
    EXPECT_EQ(Calc_PLO_Limit_State(&rec, &f, &kSteel, nullptr, nullptr), 0);
}

TEST(PlasticLimitState, ReducedStrengthNeverReachesZero) {
    Section s;
    const PLO_LINE_SHEAR line{1, 1.0};
    ASSERT_EQ(Reduce_PLO_Mask_Laws(s.mask, &kSteel.material, &line, 1, 5.0), 1);
    const STRESS_STRAIN_LINE* l = Find_Mask_Stress_Strain_Line(s.mask, 1);
    ASSERT_NE(l, nullptr);
    // 10 f_y sqrt(1 - 0.9999995²) in N/mm², stored x 1000 in kN/m².
    EXPECT_NEAR(l->params.betaZ, 235000.0 * std::sqrt(1.0 - 0.9999995 * 0.9999995), 1e-6);
    EXPECT_GT(l->params.betaZ, 0.0);
}

// A shear factor or line utilisation that is not a number leaves the laws as they are
// (f_y sqrt(1 - NaN²) would be a law of NaN strength that the later node results read).
TEST(PlasticLimitState, FactorOrUtilisationThatIsNotANumberKeepsTheLaws) {
    Section s;
    const PLO_LINE_SHEAR line{1, 0.6};
    ASSERT_EQ(Reduce_PLO_Mask_Laws(s.mask, &kSteel.material, &line, 1, 1.0), 1);
    const STRESS_STRAIN_LINE* l = Find_Mask_Stress_Strain_Line(s.mask, 1);
    ASSERT_NE(l, nullptr);
    const double reduced = 235000.0 * std::sqrt(1.0 - 0.6 * 0.6);  // kN/m²
    EXPECT_NEAR(l->params.betaZ, reduced, 1e-6 * reduced);
    EXPECT_EQ(Reduce_PLO_Mask_Laws(s.mask, &kSteel.material, &line, 1, std::nan("")), 0);
    const PLO_LINE_SHEAR bad{1, std::nan("")};
    EXPECT_EQ(Reduce_PLO_Mask_Laws(s.mask, &kSteel.material, &bad, 1, 1.0), 0);
    EXPECT_NEAR(l->params.betaZ, reduced, 1e-6 * reduced);
    // And a limit state whose line utilisation is not a number fails.
    s.lines = {{1, std::nan("")}};
    PLO_SECTION rec = s.Record();
    const MEMBER_FORCES f{100, 0, 10, 0, 1000, 0, 0, 0};
    PLO_RESULT r;
    EXPECT_EQ(Calc_PLO_Limit_State(&rec, &f, &kSteel, nullptr, &r), 0);
    EXPECT_DOUBLE_EQ(r.U, -1.0);
}

std::string Print(const MEMBER_FORCES& f, const PLO_RESULT& r) {
    char* buf = nullptr;
    size_t len = 0;
    FILE* m = open_memstream(&buf, &len);
    Print_PLO_Result(m, "  ", &f, &r);
    std::fclose(m);
    std::string s(buf, len);
    free(buf);
    return s;
}

TEST(PlasticLimitState, PrintOut) {
    PLO_RESULT r;
    Clear_PLO_Result(&r);
    EXPECT_EQ(Print_PLO_Result(nullptr, nullptr, nullptr, &r), 0);
    r.flags = PLO_VALID | PLO_NO_NORMAL;
    r.f_tau = 2.5;
    r.U = 0.4;
    const MEMBER_FORCES f{};
    EXPECT_EQ(Print(f, r), std::string("  max. Lastfaktor der Schubspannungen (plast.): f╬\\Í,pl╬r = 2.500\n"
                                       "  Keine Normalspannungen vorhanden.\n"
                                       "  Ausnutzung:  U╬\\σ,pl╬r = 0.400\n"_cp));
    r.flags = PLO_COMPUTED | PLO_NO_SHEAR | PLO_NO_WARPING_EQUILIBRIUM;  // not valid: no factors
    r.nl_y = 1.0;
    EXPECT_EQ(Print(f, r).rfind(std::string("  Nulllinie der Grenzdehnungen (plast.):  y╬\\0╬r = 1.00 cm"_cp), 0), 0u);

    // Every line of the result block at once, without line list.
    Clear_PLO_Result(&r);
    r.flags = PLO_COMPUTED | PLO_VALID | PLO_ITERATED | PLO_NO_WARPING_EQUILIBRIUM | PLO_SHEAR_ESTIMATED;
    r.nl_y = -1.5;
    r.nl_z = 12.25;
    r.nl_angle = std::numbers::pi / 2;
    r.f_tau = 1.25;
    r.f_sigma = 1.5;
    r.U = 0.8;
    r.B_pl = 2000.0;
    const MEMBER_FORCES fb{0, 0, 0, 0, 0, 0, 0, 3000.0};
    EXPECT_EQ(
        Print(fb, r),
        std::string("  Nulllinie der Grenzdehnungen (plast.):  y╬\\0╬r = -1.50 cm, z╬\\0╬r = 12.25 cm, ║ = 90.000 °\n"
                    "  Lastfaktor der Schubspannungen (plast.): f╬\\Í,pl╬r = 1.250\n"
                    "  max. Lastfaktor der Normalspannungen (plast.): f╬\\╠,pl╬r = 1.500\n"
                    "  Verwölbungsungleichgewicht:  úB = 0.250 kNm╬/2╬r\n"
                    "  Ausnutzung (ohne Verwölbungsgleichgewicht, ohne Iteration der Schubausnutzung):  "
                    "U╬\\σ,pl╬r = 0.800\n"_cp));
    // With warping equilibrium: the twist derivative instead of the imbalance.
    r.flags = PLO_COMPUTED | PLO_VALID | PLO_NO_SHEAR;
    r.plane.w = 12340.0;
    EXPECT_EQ(
        Print(fb, r),
        std::string("  Nulllinie der Grenzdehnungen (plast.):  y╬\\0╬r = -1.50 cm, z╬\\0╬r = 12.25 cm, ║ = 90.000 °\n"
                    "  Verdrillungsableitung des Grenzzustands (plast.):  ╩ = 1.234 ë/cm╬/2╬r\n"
                    "  Keine Schubspannungen vorhanden.\n"
                    "  max. Lastfaktor der Normalspannungen (plast.): f╬\\╠,pl╬r = 1.500\n"
                    "  Ausnutzung:  U╬\\σ,pl╬r = 0.800\n"_cp));
    // Not valid and not computed: nothing at all.
    r.flags = 0;
    EXPECT_EQ(Print(fb, r), "");
}

}  // namespace
