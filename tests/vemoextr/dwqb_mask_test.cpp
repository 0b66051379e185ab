// Section mask of the thin-walled model: groups and outlines, plastic limit forces of a
// rectangle and an I section against hand values, the PLO mask cache, calculation hooks.
#include "vemoextr/dwqb_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_hooks.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_tables.h"
#include "vemoextr/dwqb_values.h"
#include "vemoextr/profil_manager.h"
#include "vemoextr/stress_strain.h"
#include "vemoextr/xmasque_integ.h"
#include "vemoextr/xmasque_planes.h"
#include "vemoextr/xmasque_prep.h"
#include "tests/vemoextr/dwqb_test_walls.h"

#include <string>

namespace {

class DwqbMask : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_DWQB_Model();
        Get_Querschnitt_Tables()->flags |= QT_FLAG_EXTENDED;
    }
    void TearDown() override {
        Reset_DWQB_Model();
        Get_Querschnitt_Tables()->flags &= ~QT_FLAG_EXTENDED;
    }
};

// One straight wall of thickness t from (0, -h/2) to (0, h/2): the rectangle t x h (cm).
void Build_Plate(double t, double h) {
    Add_DWQB_Node(1, 0.0, -h / 2);
    Add_DWQB_Node(2, 0.0, h / 2);
    Add_DWQB_Line_Thickness(7, 1, 2, t);
}

// Welded I section without fillets (cm): flanges b x t_f at z = -+h_w/2, web t_w between.
void Build_I(double b, double tf, double hw, double tw) { dwqb_test::Add_I_Walls(b, hw, tf, tw); }

SSL_PARAMS Steel_Law(double f_y) {
    SSL_PARAMS p{};
    Make_Steel_SSL_Params(210000.0, f_y, 150.0, 0.0, &p);
    return p;
}

TEST_F(DwqbMask, SingleWallGivesOneClosedGroupAroundItsOutline) {
    Build_Plate(2.0, 20.0);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    const SSL_PARAMS law = Steel_Law(235.0);
    MASK* mask = Build_DWQB_Section_Mask(&law);
    ASSERT_NE(mask, nullptr);
    ASSERT_EQ(Count_Mask_Groups(mask), 1);
    MASK_GROUP* g = Get_Mask_Group(mask, 0);
    EXPECT_EQ(Get_Mask_Item_Number(g), 7);
    EXPECT_EQ(Find_DWQB_Mask_Line_Group(mask, 7), g);
    EXPECT_EQ(Find_DWQB_Mask_Line_Group(mask, 8), nullptr);
    EXPECT_EQ(Find_DWQB_Mask_Line_Group(nullptr, 7), nullptr);
    ASSERT_EQ(Count_Mask_Stress_Strain_Lines(mask), 1);
    EXPECT_EQ(Get_Mask_Item_Number(Get_Mask_Stress_Strain_Line(mask, 0)), 7);
    // The edges chain into a closed polygon: every edge starts where the previous one ended.
    const int n = Count_Mask_Area_Edges(g);
    ASSERT_GE(n, 4);
    for (int i = 0; i < n; ++i) {
        const MASK_EDGE* a = Get_Mask_Area_Edge(g, i);
        const MASK_EDGE* b = Get_Mask_Area_Edge(g, (i + 1) % n);
        EXPECT_EQ(a->end, b->start) << i;
    }
    // Points in metres on the rectangle 0.02 x 0.20 m.
    double box[4];
    ASSERT_EQ(Get_Mask_Point_Bounds(mask, box, 0), 1);
    EXPECT_NEAR(box[0], -0.01, 1e-12);
    EXPECT_NEAR(box[1], 0.01, 1e-12);
    EXPECT_NEAR(box[2], -0.10, 1e-12);
    EXPECT_NEAR(box[3], 0.10, 1e-12);
    // N_pl = A f_y: A = 0.02 x 0.20 m², f_y = 235 000 kN/m² -> 940 kN.
    Prepare_Mask(mask, 0);
    const STRAIN_PLANE_POLAR squash{0.0, -20.0, 0.0, 0.0};
    MASK_FORCES F{};
    Calc_Mask_Internal_Forces(mask, &squash, 1.0, &F);
    EXPECT_NEAR(F.N, -940.0, 1e-6);
    Free_Mask(mask);
}

TEST_F(DwqbMask, PlasticModuliOfARectangle) {
    Build_Plate(2.0, 20.0);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_PLASTIC_VALUES pv;
    ASSERT_EQ(Calc_DWQB_Plastic_Values(&pv), 1);
    // W_pl,y = t h² / 4 = 2 x 400 / 4 = 200 cm³; W_pl,z = h t² / 4 = 20 cm³.
    EXPECT_NEAR(pv.block[0].plastic_1 / 200.0, 1.0, 2e-3);
    EXPECT_NEAR(pv.block[1].plastic_1 / 20.0, 1.0, 2e-3);
    EXPECT_NEAR(pv.block[4].plastic_1 / -200.0, 1.0, 2e-3);
    EXPECT_NEAR(pv.block[5].plastic_1 / -20.0, 1.0, 2e-3);
    // The principal axes are y and z here: blocks 3 and 4 repeat 1 and 2.
    EXPECT_NEAR(pv.block[2].plastic_1, pv.block[0].plastic_1, 1e-6 * 200.0);
    EXPECT_NEAR(std::fabs(pv.block[3].plastic_1), 20.0, 0.05);
    // Neutral lines through the centroid, along the axes.
    EXPECT_NEAR(pv.block[0].nl_z, 0.0, 1e-6);
    EXPECT_NEAR(pv.block[1].nl_y, 0.0, 1e-6);
    for (const DWQB_PLASTIC_LIMIT& b : pv.block) EXPECT_GT(b.utilisation, 0.0);
    EXPECT_EQ(pv.block[1].angle, std::numbers::pi / 2);
}

TEST_F(DwqbMask, PlasticModuliOfAnISection) {
    Build_I(20.0, 1.0, 30.0, 0.6);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_PLASTIC_VALUES pv;
    ASSERT_EQ(Calc_DWQB_Plastic_Values(&pv), 1);
    // Flanges 20 x 1 with centres at z = -+15, web 0.6 x 29 between the flanges:
    // W_pl,y = 2 (20 x 1 x 15) + 0.6 x 29² / 4 = 726.15 cm³,
    // W_pl,z = 2 (1 x 20² / 4) + 29 x 0.6² / 4 = 202.61 cm³.
    EXPECT_NEAR(pv.block[0].plastic_1 / 726.15, 1.0, 2e-3);
    EXPECT_NEAR(pv.block[1].plastic_1 / 202.61, 1.0, 2e-3);
    EXPECT_NEAR(pv.block[0].nl_z, 0.0, 1e-6);
    EXPECT_NEAR(pv.block[1].nl_y, 0.0, 1e-6);
    // M_pl = W_pl f_y with the section's own mask: at f_y = 235 N/mm², M_pl,y = 170.6 kNm.
    PLO_MATERIAL mat{23.5, 21000.0, 0.0, 0.0, 0.0};
    MASK* mask = Get_DWQB_PLO_Mask(&mat);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(Count_Mask_Groups(mask), 5);
    // N_pl = A f_y = 57.4 cm² x 23.5 kN/cm² = 1348.9 kN.
    const STRAIN_PLANE_POLAR squash{0.0, -50.0, 0.0, 0.0};
    MASK_FORCES F{};
    Calc_Mask_Internal_Forces(mask, &squash, 1.0, &F);
    EXPECT_NEAR(F.N / -1348.9, 1.0, 1e-4);
    DWQB_PLASTIC_LIMIT pos, neg;
    // Stress of the law at its limit strain: f_y (no hardening) = 235 000 kN/m².
    Calc_Plastic_Limit_Pair(mask, &pos, &neg, 235000.0, 0.0, 0.0, 0.0);
    EXPECT_NEAR(pos.plastic_1 * 235000.0 / 1e6 / (726.15 * 23.5 / 100.0), 1.0, 2e-3);
}

TEST_F(DwqbMask, PlasticModuliOfAChannelAboutItsPlasticNeutralAxis) {
    // Channel of 1 cm walls, flange centre lines z = -+10 from y = 0 to 10, web at y = 0.
    Add_DWQB_Node(1, 10.0, -10.0);
    Add_DWQB_Node(2, 0.0, -10.0);
    Add_DWQB_Node(3, 0.0, 10.0);
    Add_DWQB_Node(4, 10.0, 10.0);
    Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
    Add_DWQB_Line_Thickness(2, 2, 3, 1.0);
    Add_DWQB_Line_Thickness(3, 3, 4, 1.0);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_PLASTIC_VALUES pv;
    ASSERT_EQ(Calc_DWQB_Plastic_Values(&pv), 1);
    // Outline: 10.5 x 21 less 9.5 x 19, A = 40 cm².
    // W_pl,y = 2 (10.5 x 1 x 10 + 1 x 9.5² / 2) = 300.25 cm³.
    // Equal-area axis in the web: 21 (y_p + 0.5) = 20, y_p = 0.4524; W_pl,z =
    // 21 (0.9524² + 0.0476²) / 2 + (10 - y_p)² - (0.5 - y_p)² = 100.70 cm³.
    const double yp = 20.0 / 21.0 - 0.5;
    const double Wz = 21.0 * ((yp + 0.5) * (yp + 0.5) + (0.5 - yp) * (0.5 - yp)) / 2.0 + (10.0 - yp) * (10.0 - yp) -
                      (0.5 - yp) * (0.5 - yp);
    EXPECT_NEAR(pv.block[0].plastic_1 / 300.25, 1.0, 2e-3);
    EXPECT_NEAR(pv.block[1].plastic_1 / Wz, 1.0, 2e-3);
    EXPECT_NEAR(pv.block[5].plastic_1 / -Wz, 1.0, 2e-3);
    // The neutral line of the 90-degree blocks is the equal-area axis y = y_p.
    EXPECT_NEAR(pv.block[1].nl_y, yp, 0.01);
    EXPECT_NEAR(pv.block[5].nl_y, yp, 0.01);
}

TEST_F(DwqbMask, PlasticModulusOfARingOfArcs) {
    // Ring of centre-line radius 10 cm and wall 1 cm from four quarter arcs:
    // W_pl = (D_o³ - D_i³) / 6 = (21³ - 19³) / 6 = 400.33 cm³.
    const double R = 10.0;
    Add_DWQB_Node(1, R, 0.0);
    Add_DWQB_Node(2, 0.0, R);
    Add_DWQB_Node(3, -R, 0.0);
    Add_DWQB_Node(4, 0.0, -R);
    DWQB_LINE_PROPS p;
    p.t_start = p.t_end = 1.0;
    p.sagitta = -R * (1.0 - std::cos(std::numbers::pi / 4));
    Add_DWQB_Line(1, 0, 1, 2, &p);
    Add_DWQB_Line(2, 0, 2, 3, &p);
    Add_DWQB_Line(3, 0, 3, 4, &p);
    Add_DWQB_Line(4, 0, 4, 1, &p);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES v;
    ASSERT_EQ(Get_DWQB_Section_Values(&v), 1);
    ASSERT_NEAR(v.A, std::numbers::pi * (10.5 * 10.5 - 9.5 * 9.5), 0.5);
    DWQB_PLASTIC_VALUES pv;
    ASSERT_EQ(Calc_DWQB_Plastic_Values(&pv), 1);
    const double W = (21.0 * 21.0 * 21.0 - 19.0 * 19.0 * 19.0) / 6.0;
    EXPECT_NEAR(pv.block[0].plastic_1 / W, 1.0, 1e-2);
    EXPECT_NEAR(pv.block[1].plastic_1 / W, 1.0, 1e-2);
}

TEST_F(DwqbMask, PloMaskIsCachedPerMaterial) {
    Build_I(20.0, 1.0, 30.0, 0.6);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    PLO_MATERIAL mat{23.5, 21000.0, 0.0, 0.0, 0.0};
    MASK* a = Get_DWQB_PLO_Mask(&mat);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Get_Current_DWQB_PLO_Mask(), a);
    // eps_u 0 builds the law with 150 per mille.
    STRESS_STRAIN_LINE* l = Get_Mask_Stress_Strain_Line(a, 0);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->params.epsu, 150.0);
    EXPECT_EQ(std::string(l->name), "DWQB");
    mat.f_y += 1e-9;
    EXPECT_EQ(Get_DWQB_PLO_Mask(&mat), a);
    mat.f_y += 1e-7;
    MASK* b = Get_DWQB_PLO_Mask(&mat);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Get_Current_DWQB_PLO_Mask(), b);
    // Option value > 0 sets option bit 0.
    mat.option = 1.0;
    MASK* c = Get_DWQB_PLO_Mask(&mat);
    ASSERT_NE(c, nullptr);
    MASK_OPTIONS o{};
    Get_Mask_Options(c, &o);
    EXPECT_NE(o.flags & MASK_OPT_REGULARISE, 0);
    EXPECT_EQ(Get_DWQB_PLO_Mask(nullptr), nullptr);
    // A cleared model frees the mask.
    Clear_DWQB_Model();
    EXPECT_EQ(Get_Current_DWQB_PLO_Mask(), nullptr);
}

TEST_F(DwqbMask, PloMaskIsNotHandedOutForAMaterialThatIsNotANumber) {
    Build_I(20.0, 1.0, 30.0, 0.6);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    PLO_MATERIAL mat{23.5, 21000.0, 0.0, 0.0, 0.0};
    MASK* a = Get_DWQB_PLO_Mask(&mat);
    ASSERT_NE(a, nullptr);
    // |f_y - NaN| > 1e-8 is false: without a guard the mask of S235 would be handed out for a
    // material whose strength is not known (and the iteration would run on the old law).
    for (int i = 0; i < 5; ++i) {
        PLO_MATERIAL bad = mat;
        double* v[5] = {&bad.f_y, &bad.E, &bad.eps_u, &bad.hardening, &bad.option};
        *v[i] = std::nan("");
        EXPECT_EQ(Get_DWQB_PLO_Mask(&bad), nullptr) << i;
        *v[i] = HUGE_VAL;
        EXPECT_EQ(Get_DWQB_PLO_Mask(&bad), nullptr) << i;
    }
    // The cache is untouched: the valid material gets its mask back without a rebuild.
    EXPECT_EQ(Get_Current_DWQB_PLO_Mask(), a);
    EXPECT_EQ(Get_DWQB_PLO_Mask(&mat), a);
}

TEST_F(DwqbMask, NothingOffTheExtendedPath) {
    Build_I(20.0, 1.0, 30.0, 0.6);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    Get_Querschnitt_Tables()->flags &= ~QT_FLAG_EXTENDED;
    if (Get_DWQB_Extended_Switch() != 0) GTEST_SKIP();
    PLO_MATERIAL mat{23.5, 21000.0, 0.0, 0.0, 0.0};
    EXPECT_EQ(Get_DWQB_PLO_Mask(&mat), nullptr);
    EXPECT_EQ(Get_Current_DWQB_PLO_Mask(), nullptr);
    DWQB_PLASTIC_VALUES pv;
    EXPECT_EQ(Calc_DWQB_Plastic_Values(&pv), 0);
    for (const DWQB_PLASTIC_LIMIT& b : pv.block) EXPECT_EQ(b.utilisation, -1.0);
    const double x = 23.5;
    EXPECT_EQ(Prepare_DWQB_Calc_Hook(&x), nullptr);
}

TEST_F(DwqbMask, WarpingPlanesOfTheGroupsGiveTheWarpingConstant) {
    Build_I(20.0, 1.0, 30.0, 0.6);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    const SSL_PARAMS law = Steel_Law(235.0);
    MASK* mask = Build_DWQB_Section_Mask(&law);
    ASSERT_NE(mask, nullptr);
    // Flanges have a warping plane, the web (omega = 0 about the shear centre) none.
    int with_plane = 0;
    for (int i = 0; i < Count_Mask_Groups(mask); ++i) {
        const MASK_GROUP* g = Get_Mask_Group(mask, i);
        if ((Mask_Own_Plane_Flags(&g->own_plane) & 0x10000) == 0) continue;
        ++with_plane;
        // omega = -+(h_w / 2) y about the shear centre on the flanges: slope 0.15 m (in m²/m).
        EXPECT_NEAR(std::fabs(g->own_plane.k_y), 0.15, 0.15 * 0.01);
    }
    EXPECT_EQ(with_plane, 4);
    Free_Mask(mask);
}

// --- calculation hooks -----------------------------------------------------------------------

struct Hook_Log {
    int prepared = 0, released = 0, calculated = 0, last_user = 0;
    bool fail = false;
    int token = 0;
};
Hook_Log g_log;

DWQB_HOOK_HANDLE Test_Prepare(const double* /*x*/, int user) {
    g_log.last_user = user;
    if (g_log.fail) return nullptr;
    ++g_log.prepared;
    return &g_log.token;
}
int Test_Calculate(DWQB_HOOK_HANDLE h, const void*, const void*, const double*, void*, void*, int user) {
    ++g_log.calculated;
    g_log.last_user = user;
    return h == &g_log.token ? 42 : 0;
}
void Test_Release(DWQB_HOOK_HANDLE, int) { ++g_log.released; }

TEST_F(DwqbMask, HooksCacheTheirHandlePerX) {
    Set_DWQB_Calc_Hooks(nullptr);
    const double x1 = 23.5;
    EXPECT_EQ(Prepare_DWQB_Calc_Hook(&x1), nullptr);
    EXPECT_EQ(Prepare_DWQB_Calc_Hook(&x1), nullptr);
    EXPECT_EQ(Get_DWQB_Calc_Hook_Handle(), nullptr);
    EXPECT_EQ(Call_DWQB_Calc_Hook(nullptr, nullptr, nullptr, &x1, nullptr, nullptr), 0);
    EXPECT_EQ(Prepare_DWQB_Calc_Hook(nullptr), nullptr);

    g_log = Hook_Log{};
    DWQB_CALC_HOOKS table;
    table.prepare = &Test_Prepare;
    table.calculate = &Test_Calculate;
    table.release = &Test_Release;
    table.user = 77;
    EXPECT_EQ(Set_DWQB_Calc_Hooks(&table), nullptr);
    EXPECT_EQ(Get_DWQB_Calc_Hooks(), &table);
    const double x2 = 24.0;  // another x than the failed one
    DWQB_HOOK_HANDLE h = Prepare_DWQB_Calc_Hook(&x2);
    ASSERT_EQ(h, &g_log.token);
    EXPECT_EQ(g_log.last_user, 77);
    const double x2b = 24.0 + 1e-9;
    EXPECT_EQ(Prepare_DWQB_Calc_Hook(&x2b), h);
    EXPECT_EQ(g_log.prepared, 1);
    EXPECT_EQ(Get_DWQB_Calc_Hook_Handle(), h);
    EXPECT_EQ(Call_DWQB_Calc_Hook(h, nullptr, nullptr, &x2, nullptr, nullptr), 42);
    const double x3 = 25.0;
    EXPECT_EQ(Prepare_DWQB_Calc_Hook(&x3), h);
    EXPECT_EQ(g_log.prepared, 2);
    EXPECT_EQ(g_log.released, 1);
    // A failing prepare is not retried for the same x.
    g_log.fail = true;
    const double x4 = 26.0;
    EXPECT_EQ(Prepare_DWQB_Calc_Hook(&x4), nullptr);
    EXPECT_EQ(g_log.released, 2);
    g_log.fail = false;
    EXPECT_EQ(Prepare_DWQB_Calc_Hook(&x4), nullptr);
    EXPECT_EQ(g_log.prepared, 2);
    EXPECT_EQ(Get_DWQB_Calc_Hook_Handle(), nullptr);
    EXPECT_EQ(Prepare_DWQB_Calc_Hook(&x3), h);
    // Clearing the model releases the handle.
    Clear_DWQB_Model();
    EXPECT_EQ(g_log.released, 3);
    EXPECT_EQ(Get_DWQB_Calc_Hook_Handle(), nullptr);
    Set_DWQB_Calc_Hooks(nullptr);
}

TEST_F(DwqbMask, HookIsNotPreparedForAnXThatIsNotANumber) {
    g_log = Hook_Log{};
    DWQB_CALC_HOOKS table;
    table.prepare = &Test_Prepare;
    table.calculate = &Test_Calculate;
    table.release = &Test_Release;
    Set_DWQB_Calc_Hooks(&table);
    const double x = 23.5;
    DWQB_HOOK_HANDLE h = Prepare_DWQB_Calc_Hook(&x);
    ASSERT_EQ(h, &g_log.token);
    // |23.5 - NaN| > 1e-8 is false: without a guard NaN counts as "the same x" and gets the
    // handle made for 23.5. Neither NaN nor an infinite x is prepared, and the handle of 23.5
    // is neither released nor replaced.
    const double x_nan = std::nan("");
    const double x_inf = HUGE_VAL;
    EXPECT_EQ(Prepare_DWQB_Calc_Hook(&x_nan), nullptr);
    EXPECT_EQ(Prepare_DWQB_Calc_Hook(&x_inf), nullptr);
    EXPECT_EQ(g_log.prepared, 1);
    EXPECT_EQ(g_log.released, 0);
    EXPECT_EQ(Prepare_DWQB_Calc_Hook(&x), h);
    EXPECT_EQ(g_log.prepared, 1);
    Clear_DWQB_Model();
    EXPECT_EQ(g_log.released, 1);
    Set_DWQB_Calc_Hooks(nullptr);
}

}  // namespace
