// Gusset-plate model: defaults, the example connection, copy and compare, points.
#include "stahl_ec3/knotenblech/knotenblech.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/mem.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace {

using namespace model_test;

class Model : public ModelTest {};

TEST_F(Model, DefaultsOfAFreshModel) {
    auto m = New_Model();
    EXPECT_EQ(m->bolt_group_count, 5);
    EXPECT_EQ(m->weld_group_count, 10);
    EXPECT_EQ(m->lk_count, 1);
    ASSERT_NE(m->lk_results, nullptr);
    EXPECT_EQ(m->lk_results[0].lk_number, -1);                  // one free block
    EXPECT_EQ(m->lk_results[0].weld_groups[9].piece_count, 0);  // no weld piece in use
    EXPECT_EQ(m->load_table.row_count, 1);
    ASSERT_NE(m->load_table.rows, nullptr);
    EXPECT_STREQ(m->load_table.rows[0].name, "");
    EXPECT_EQ(m->load_table.rows[0].kind, 0);
    for (const auto& g : m->bolt_groups) {
        EXPECT_EQ(g.state, GROUP_OFF);
        EXPECT_EQ(g.bolts[19].number, 1);
        EXPECT_EQ(g.profile.type, PROFILE_DEFAULT);
    }
    for (const auto& g : m->weld_groups) {
        EXPECT_EQ(g.state, GROUP_OFF);
        EXPECT_EQ(g.end_weld, 1);
        EXPECT_DOUBLE_EQ(g.weld.theta, 90.0);
    }
    EXPECT_EQ(m->outline_count, 0);
    EXPECT_EQ(m->outline[29].number, 1);
    EXPECT_EQ(m->plate_kind, PLATE_KIND_GUSSET);
    EXPECT_EQ(m->uniform_material, 1);
    EXPECT_EQ(m->uniform_fastener, 1);
    EXPECT_EQ(m->uniform_thread_in_shear_plane, 1);
    EXPECT_EQ(m->uniform_weld, 1);
    EXPECT_EQ(m->fe_analysis + m->plate_stress_check + m->weld_check + m->bolt_check + m->bolt_spacing_check +
                  m->weld_throat_check + m->bearing_check + m->profile_check,
              8);
    EXPECT_EQ(m->weld_method, 0);
    EXPECT_EQ(m->profile_check_plastic, 0);
    EXPECT_DOUBLE_EQ(m->line_support_stiffness_long, 1e8);
    EXPECT_DOUBLE_EQ(m->line_support_stiffness_trans, 1e7);
    EXPECT_DOUBLE_EQ(m->point_support_stiffness, 1e8);
    EXPECT_DOUBLE_EQ(m->load_line_stiffness_long, 0.0);
    EXPECT_DOUBLE_EQ(m->load_line_stiffness_trans, 1000.0);
    EXPECT_EQ(m->xamo_link_1, -1);
    EXPECT_EQ(m->xamo_link_2, -1);
    EXPECT_EQ(m->fe_bolt_load_mode, 0);
    // Partial factors marked as national-annex values, taken from the active set
    // ("Deutschland": DIN EN 1993-1-1/NA gamma_M1 = 1.10, gamma_M2 = 1.25).
    EXPECT_EQ(m->safety_factors.standard, 1);
    EXPECT_EQ(m->safety_factors.nad_part, 0);
    EXPECT_DOUBLE_EQ(m->safety_factors.gamma_M0, 1.0);
    EXPECT_DOUBLE_EQ(m->safety_factors.gamma_M1, 1.1);
    EXPECT_DOUBLE_EQ(m->safety_factors.gamma_M2, 1.25);
}

TEST_F(Model, InitTwiceReallocatesWithoutLeaking) {
    auto m = New_Model();
    Init_LK_Results(m.get(), 3);
    Init_Load_Table(m.get(), 4);
    m->lk_results[1].node_value_count = 2;
    m->lk_results[1].node_values.resize(2);
    m->print_settings.remarks = MEM_STRDUP("Vorbemerkung");
    Init_Model(m.get());  // frees rows, blocks, node values and remarks (the leak checker watches)
    EXPECT_EQ(m->lk_count, 1);
    EXPECT_EQ(m->load_table.row_count, 1);
    EXPECT_EQ(m->print_settings.remarks, nullptr);
}

TEST_F(Model, ExampleConnectionKeyValues) {
    auto m = New_Example_Model();
    EXPECT_EQ(m->print_settings.intermediate_results, 0);
    EXPECT_EQ(m->uniform_material + m->uniform_fastener + m->uniform_weld, 3);
    EXPECT_NEAR(m->material.fy, 235.0, 1e-9);
    EXPECT_EQ(m->fastener.size, 4);
    EXPECT_DOUBLE_EQ(m->fastener.d, 12.0);  // M12
    EXPECT_EQ(m->weld.kind, WELD_FILLET);
    EXPECT_DOUBLE_EQ(m->weld.a, 4.0);

    EXPECT_DOUBLE_EQ(m->plate.t, 20.0);
    EXPECT_DOUBLE_EQ(m->plate.b, 200.0);
    EXPECT_DOUBLE_EQ(m->plate.l, 300.0);
    EXPECT_NEAR(m->plate.material.fy, 235.0, 1e-9);  // S235, t = 20 mm <= 40 mm
    EXPECT_EQ(m->outline_kind, OUTLINE_RECTANGLE);
    const double corners[5][2] = {{0, 0}, {300, 0}, {300, 150}, {150, 300}, {0, 300}};
    ASSERT_EQ(m->outline_count, 5);  // the polygon kept for a switch to "Polygon"
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m->outline[i].number, i + 1);
        EXPECT_DOUBLE_EQ(m->outline[i].x, corners[i][0]);
        EXPECT_DOUBLE_EQ(m->outline[i].y, corners[i][1]);
    }
    EXPECT_EQ(m->fe_output_kinds, 0xC0);
    EXPECT_EQ(m->fe_output_contour, 0x80);
    EXPECT_EQ(m->fe_output_table, 0x1F0);

    const BOLT_GROUP& m1 = m->bolt_groups[0];
    EXPECT_EQ(m1.state, GROUP_LOAD_INTRODUCTION);
    EXPECT_EQ(m1.arrangement, BOLTS_REGULAR);
    EXPECT_DOUBLE_EQ(m1.load_x, 100.0);
    EXPECT_DOUBLE_EQ(m1.load_y, 220.0);
    EXPECT_DOUBLE_EQ(m1.angle, 90.0);
    EXPECT_EQ(m1.rows_x, 2);
    EXPECT_EQ(m1.rows_y, 2);
    EXPECT_DOUBLE_EQ(m1.area_width, 60.0);
    EXPECT_DOUBLE_EQ(m1.area_length, 50.0);
    EXPECT_DOUBLE_EQ(m1.delta_l, 70.0);
    EXPECT_EQ(m1.has_profile, 1);
    EXPECT_EQ(m1.profile.type, PROFILE_FLACHSTAHL);
    EXPECT_DOUBLE_EQ(m1.profile.h, 100.0);
    EXPECT_DOUBLE_EQ(m1.profile.t_w, 10.0);
    for (int i = 1; i < 10; ++i) {
        const BOLT_GROUP& g = m->bolt_groups[i];
        EXPECT_EQ(g.state, GROUP_OFF);
        EXPECT_EQ(g.circle_count, 6);
        EXPECT_DOUBLE_EQ(g.circle_radius, 30.0);
        EXPECT_DOUBLE_EQ(g.area_width, 50.0);
        EXPECT_DOUBLE_EQ(g.delta_l, 60.0);
        EXPECT_EQ(g.both_sided, 1);
    }
    const WELD_GROUP& l1 = m->weld_groups[0];
    EXPECT_EQ(l1.state, GROUP_LOAD_TRANSFER);
    EXPECT_EQ(l1.weld_kind, WELDS_PLATE_EDGE);
    EXPECT_EQ(l1.plate_edge, 2);
    for (int i = 1; i < 10; ++i) {
        const WELD_GROUP& g = m->weld_groups[i];
        EXPECT_EQ(g.state, GROUP_OFF);
        EXPECT_EQ(g.weld_kind, WELDS_PLATE_EDGE);
        EXPECT_EQ(g.plate_edge, 0);
        EXPECT_DOUBLE_EQ(g.load_x, 50.0);
        EXPECT_EQ(g.centre_load_point, 1);
        EXPECT_DOUBLE_EQ(g.delta_l, 50.0);
    }
    ASSERT_EQ(m->load_table.row_count, 1);
    const LOAD_ROW& row = m->load_table.rows[0];
    EXPECT_DOUBLE_EQ(row.fx, 100000.0);  // 100 kN in N
    EXPECT_DOUBLE_EQ(row.fy, 0.0);
    EXPECT_DOUBLE_EQ(row.mz, 0.0);
    EXPECT_EQ(row.kind, LOAD_POINT_BOLT_GROUP);
    EXPECT_EQ(row.group, 1);
    EXPECT_EQ(row.lk, 1);
    EXPECT_EQ(row.row_mode, 0);
}

int g_check_calls = 0;
int Counting_Check(KNOTENBLECH_MODEL*, FILE* oli, int, int show) {
    EXPECT_EQ(oli, nullptr);  // silent
    EXPECT_EQ(show, 0);
    ++g_check_calls;
    return 0;
}

TEST_F(Model, ExampleRunsTheRegisteredDataCheckSilently) {
    g_check_calls = 0;
    const MODEL_DATA_CHECK old = Set_Model_Data_Check(Counting_Check);
    auto m = New_Example_Model();
    EXPECT_EQ(g_check_calls, 2);
    Set_Model_Data_Check(old);
}

TEST_F(Model, CopyEqualsCompare) {
    auto a = New_Example_Model();
    auto b = New_Model();
    Copy_Model(a.get(), b.get());
    EXPECT_EQ(Compare_Models(a.get(), b.get()), 1);
    EXPECT_EQ(Compare_Models(b.get(), a.get()), 1);
    // The whole input part is copied, also what the comparison leaves out: the example's
    // uniform M12 bolt (d = 12 mm), its output selection 0xC0 and M1's 2 x 2 bolt rows.
    EXPECT_DOUBLE_EQ(b->fastener.d, 12.0);
    EXPECT_EQ(b->fe_output_kinds, 0xC0);
    EXPECT_EQ(b->bolt_groups[0].rows_x, 2);
    EXPECT_EQ(b->bolt_groups[0].rows_y, 2);
    EXPECT_EQ(b->load_table.rows[0].group, 1);
    EXPECT_NE(b->load_table.rows, a->load_table.rows);  // own rows
}

TEST_F(Model, ASavedCopyIsTheSavedSourceByteForByte) {
    // A copy written to a file must read back as its source: before, the bolt rows, the bolt
    // area, the uniform records and the print settings of a copy came back as zeros.
    auto a = New_Example_Model();
    a->bolt_groups[0].area_width = 70.0;
    a->bolt_groups[0].staggered = 1;
    a->weld_groups[0].fe_rigid_support = 1;
    a->print_settings.result_detail = 3;
    a->uniform_weld = 0;
    auto b = New_Model();
    Copy_Model(a.get(), b.get());
    const std::string source = Model_Text(a.get());
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(Model_Text(b.get()), source);
}

TEST_F(Model, MovedBoltComparesUnequalPrintSettingsDoNot) {
    auto a = New_Example_Model();
    BOLT_GROUP& g = a->bolt_groups[0];
    g.bolt_count = 1;
    g.bolts[0] = {1, 100.0, 200.0};
    auto b = New_Model();
    Copy_Model(a.get(), b.get());
    ASSERT_EQ(Compare_Models(a.get(), b.get()), 1);

    b->print_settings.graphic = 1 - a->print_settings.graphic;
    b->print_settings.result_detail = 4;
    b->fe_output_kinds = 0x1F0;
    b->fe_output_contour = 0x10;
    b->fe_large_contour = 1;
    b->bolt_groups[0].plate_in_front = 1;
    b->weld_groups[0].plate_in_front = 1;
    b->load_table.rows[0].name[0] = 'X';  // names take no part
    EXPECT_EQ(Compare_Models(a.get(), b.get()), 1);

    b->bolt_groups[0].bolts[0].x = 100.009;
    EXPECT_EQ(Compare_Models(a.get(), b.get()), 1);
    b->bolt_groups[0].bolts[0].x = 100.011;
    EXPECT_EQ(Compare_Models(a.get(), b.get()), 0);
}

TEST_F(Model, CompareSeesInputFields) {
    auto a = New_Example_Model();
    struct Change {
        const char* what;
        void (*apply)(KNOTENBLECH_MODEL*);
    };
    const Change changes[] = {
        {"plate t", [](KNOTENBLECH_MODEL* m) { m->plate.t += 0.02; }},
        {"outline corner", [](KNOTENBLECH_MODEL* m) { m->outline[2].y += 0.02; }},
        {"bolt state", [](KNOTENBLECH_MODEL* m) { m->bolt_groups[1].state = 1; }},
        {"bolt profile", [](KNOTENBLECH_MODEL* m) { m->bolt_groups[0].profile.t_w = 12; }},
        {"thread", [](KNOTENBLECH_MODEL* m) { m->bolt_groups[0].thread_in_shear_plane = 1; }},
        {"weld edge", [](KNOTENBLECH_MODEL* m) { m->weld_groups[0].plate_edge = 1; }},
        {"weld throat", [](KNOTENBLECH_MODEL* m) { m->weld_groups[0].weld.a = 5; }},
        {"elastic support", [](KNOTENBLECH_MODEL* m) { m->weld_groups[3].fe_elastic_support = 1; }},
        {"mesh density", [](KNOTENBLECH_MODEL* m) { m->fe_mesh_density = 2; }},
        {"recompute", [](KNOTENBLECH_MODEL* m) { m->fe_always_recompute = 1; }},
        {"bearing", [](KNOTENBLECH_MODEL* m) { m->bearing_check = 0; }},
        {"load", [](KNOTENBLECH_MODEL* m) { m->load_table.rows[0].fx += 0.0101; }},
        {"factor", [](KNOTENBLECH_MODEL* m) { m->safety_factors.gamma_M2 = 1.3; }},
    };
    for (const Change& c : changes) {
        auto b = New_Model();
        Copy_Model(a.get(), b.get());
        c.apply(b.get());
        EXPECT_EQ(Compare_Models(a.get(), b.get()), 0) << c.what;
    }
    // Load-line stiffnesses are copied but not compared; the rigid-support flag neither.
    auto b = New_Model();
    Copy_Model(a.get(), b.get());
    b->load_line_stiffness_trans = 5;
    b->weld_groups[0].fe_rigid_support = 1;
    b->load_table.rows[0].fx += 0.01;
    EXPECT_EQ(Compare_Models(a.get(), b.get()), 1);
}

TEST_F(Model, NullArguments) {
    auto t = New_Example_Model();
    Copy_Model(nullptr, t.get());
    EXPECT_EQ(t->bolt_groups[0].state, GROUP_OFF);  // initialised
    EXPECT_EQ(t->bolt_group_count, 5);
    EXPECT_EQ(Compare_Models(t.get(), nullptr), 0);
    EXPECT_EQ(Compare_Models(nullptr, t.get()), 0);
    Copy_Model(t.get(), nullptr);
    Init_Model(nullptr);
}

TEST_F(Model, DetachedCopyServesAsCopyTarget) {
    auto a = New_Example_Model();
    auto* copy = new KNOTENBLECH_MODEL(*a);  // a member-wise copy shares the owned blocks
    Detach_Model_Arrays(copy);
    EXPECT_EQ(copy->load_table.rows, nullptr);
    EXPECT_EQ(copy->lk_results, nullptr);
    Copy_Model(a.get(), copy);  // must not free a's blocks
    EXPECT_EQ(Compare_Models(a.get(), copy), 1);
    EXPECT_DOUBLE_EQ(a->load_table.rows[0].fx, 100000.0);
    Model_Ptr owned(copy);
}

TEST_F(Model, TwoInstancesOfTheRun) {
    EXPECT_NE(Get_Current_Model(), Get_Snapshot_Model());
    EXPECT_EQ(Get_Snapshot_Taken(), 0);
    Set_Snapshot_Taken(1);
    EXPECT_EQ(Get_Snapshot_Taken(), 1);
    Set_Snapshot_Taken(0);
    Init_Example_Model(Get_Current_Model());
    Copy_Model(Get_Current_Model(), Get_Snapshot_Model());
    EXPECT_EQ(Compare_Models(Get_Current_Model(), Get_Snapshot_Model()), 1);
    Release_Model(Get_Current_Model());
    Release_Model(Get_Snapshot_Model());
}

TEST_F(Model, NumberedPointsAndLocalCoordinates) {
    NUMBERED_POINT p{7, 3.0, 4.0};
    NUMBERED_POINT q;
    Copy_Numbered_Point(&p, &q);
    EXPECT_EQ(Equal_Numbered_Points(&p, &q), 1);
    q.y += 0.011;
    EXPECT_EQ(Equal_Numbered_Points(&p, &q), 0);
    Copy_Numbered_Point(nullptr, &q);
    EXPECT_EQ(q.number, 1);
    EXPECT_DOUBLE_EQ(q.x, 0.0);

    // A point on the member axis at 90 degrees, 10 mm from the origin: local (10, 0).
    double x = 5.0, y = 12.0;
    To_Local_Coordinates(90.0, 5.0, 2.0, &x, &y);
    EXPECT_NEAR(x, 10.0, 1e-12);
    EXPECT_NEAR(y, 0.0, 1e-12);
}

}  // namespace
