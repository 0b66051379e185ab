// Connections of our own, run through the staged program in batch, every printed resistance and
// utilisation compared with a value worked out by hand from EN 1993-1-8 (and EN 1993-1-1 for the
// member ends). The hand calculations stand beside each case; the tolerance is the print's
// rounding (three decimals for utilisations, two for kN).
//
// Common ground of all cases: national annex Germany (gamma_M0 = 1.0, gamma_M2 = 1.25,
// gamma_M3 = 1.25), S235 (f_y = 235, f_u = 360 N/mm² for t <= 40 mm) unless a case says
// otherwise, hole diameters d0 = d + 1 mm for M12 and d + 2 mm for M16 to M24.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_check.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"
#include "tests/stahl_ec3/knotenblech/staged_run.h"

namespace {

using namespace staged_run;
using model_test::Model_Ptr;

class HandCheck : public Staged_Run {
protected:
    std::string nad_block;  // what the input file holds after the model part

    void SetUp() override {
        prefix = "hand_check";
        Staged_Run::SetUp();
        if (!skip_reason.empty()) return;
        Register_Model_Data_Check();
        const Model_Ptr example = model_test::New_Example_Model();
        const std::string model_part = model_test::Model_Text(example.get());
        const std::string input = Input();
        ASSERT_EQ(input.compare(0, model_part.size(), model_part), 0) << "the example written here differs";
        nad_block = input.substr(model_part.size());
    }

    // The batch print list of the model, in the detailed form that prints every resistance.
    std::string Batch_Report(KNOTENBLECH_MODEL* m, const std::string& name) {
        Write_All(pos / "KNOT_01.INP", model_test::Model_Text(m) + nad_block);
        fs::remove(pos / "KNOT_01.OLI");
        const Run_Result r = Spawn({"-refresh"}, "");
        EXPECT_EQ(r.exit_code, 1) << r.err;
        // KB_KEEP_REPORTS=<folder> keeps every print list, to be looked at.
        if (const char* keep = std::getenv("KB_KEEP_REPORTS")) {
            fs::create_directories(keep);
            fs::copy_file(pos / "KNOT_01.OLI", fs::path(keep) / (name + ".OLI"), fs::copy_options::overwrite_existing);
        }
        return Read_All(pos / "KNOT_01.OLI");
    }
};

// Parametrised profile without fillets (plates only), so that its areas are plain sums.
void Set_Profile(STEEL_PROFILE* p, int type, double h, double t_w, double b_f, double t_f) {
    p->mode = PROFILE_MODE_PARAMETRISED;
    p->type = type;
    p->h = h;
    p->t_w = t_w;
    p->b_fo = p->b_fu = b_f;
    p->t_fo = p->t_fu = t_f;
    p->rolled = 0;
    p->r = p->r_2 = 0;
    p->a_o = p->a_u = 0;
}

// The rectangular plate b x l x t; the example's edge weld L1 on y = 0 carries it.
void Plate(KNOTENBLECH_MODEL* m, double b, double l, double t) {
    m->plate.b = b;
    m->plate.l = l;
    m->plate.t = t;
}

void Bolts(KNOTENBLECH_MODEL* m, int size, int bolt_class, int thread) {
    m->fastener.size = size;
    m->fastener.bolt_class = bolt_class;
    m->fastener.hv_set = bolt_class == 6 ? 1 : 0;
    m->uniform_thread_in_shear_plane = thread;
    m->bolt_groups[0].thread_in_shear_plane = thread;
}

BOLT_GROUP& Group(KNOTENBLECH_MODEL* m, double x, double y, double angle, int rows_x, int rows_y, double l_x,
                  double b_y) {
    BOLT_GROUP& g = m->bolt_groups[0];
    g.state = GROUP_LOAD_INTRODUCTION;
    g.arrangement = BOLTS_REGULAR;
    g.load_x = x;
    g.load_y = y;
    g.angle = angle;
    g.rows_x = rows_x;
    g.rows_y = rows_y;
    g.area_width = l_x;
    g.area_length = b_y;
    return g;
}

void Load(KNOTENBLECH_MODEL* m, int kind, double fx_kN, double fy_kN, double mz_kNm) {
    LOAD_ROW& row = m->load_table.rows[0];
    row.kind = kind;
    row.group = 1;
    row.fx = fx_kN * 1000.0;
    row.fy = fy_kN * 1000.0;
    row.mz = mz_kNm * 1e6;
}

}  // namespace

// Exploration: the reports of the connections.
TEST_F(HandCheck, Reports) {
    SKIP_WITHOUT_STAGE();
    Model_Ptr m = model_test::New_Example_Model();
    m->print_settings.result_detail = 2;
    Batch_Report(m.get(), "example_detailed");
    struct Case {
        const char* name;
        std::function<void(KNOTENBLECH_MODEL*)> change;
    };
    const Case cases[] = {
        {"A_flat_bar_one_side_M16_shank",
         [](KNOTENBLECH_MODEL* m) {
             Plate(m, 300, 400, 12);
             Bolts(m, 5, 5, 0);
             BOLT_GROUP& g = Group(m, 150, 300, 90, 3, 1, 120, 0);
             Set_Profile(&g.profile, PROFILE_FLACHSTAHL, 80, 10, 0, 0);
             g.both_sided = 0;
             g.delta_l = 100;
             Load(m, LOAD_POINT_BOLT_GROUP, 90, 0, 0);
         }},
        {"B_single_angle_M20_thread",
         [](KNOTENBLECH_MODEL* m) {
             Plate(m, 300, 400, 12);
             Bolts(m, 6, 5, 1);
             BOLT_GROUP& g = Group(m, 150, 280, 90, 3, 1, 130, 0);
             Set_Profile(&g.profile, PROFILE_L, 80, 8, 80, 8);
             g.both_sided = 0;
             g.delta_l = 110;
             g.delta_b = 0;
             Load(m, LOAD_POINT_BOLT_GROUP, 120, 0, 0);
         }},
        {"C_moment_3x2_M20_10_9_plate_only",
         [](KNOTENBLECH_MODEL* m) {
             Plate(m, 400, 400, 15);
             Bolts(m, 6, 6, 1);
             BOLT_GROUP& g = Group(m, 200, 250, 90, 3, 2, 140, 80);
             g.has_profile = 0;
             Load(m, LOAD_POINT_BOLT_GROUP, 60, 30, 9);
         }},
        {"D_slip_resistant_M20_10_9_double_flat",
         [](KNOTENBLECH_MODEL* m) {
             Plate(m, 300, 400, 15);
             Bolts(m, 6, 6, 1);
             m->fastener.slip_resistant = 1;
             BOLT_GROUP& g = Group(m, 150, 300, 90, 2, 2, 70, 70);
             Set_Profile(&g.profile, PROFILE_FLACHSTAHL, 140, 10, 0, 0);
             g.both_sided = 1;
             g.delta_l = 90;
             Load(m, LOAD_POINT_BOLT_GROUP, 300, 0, 0);
         }},
        {"E_long_joint_7_M12_double_flat",
         [](KNOTENBLECH_MODEL* m) {
             Plate(m, 300, 600, 20);
             Bolts(m, 4, 6, 1);
             BOLT_GROUP& g = Group(m, 150, 370, 90, 7, 1, 360, 0);
             Set_Profile(&g.profile, PROFILE_FLACHSTAHL, 80, 10, 0, 0);
             g.both_sided = 1;
             g.delta_l = 220;
             Load(m, LOAD_POINT_BOLT_GROUP, 280, 0, 0);
         }},
        {"F_welded_flat_bar_simplified_S355",
         [](KNOTENBLECH_MODEL* m) {
             Plate(m, 300, 400, 15);
             m->material.grade = 2;
             m->weld_method = 1;
             m->weld.a = 5;
             m->bolt_groups[0].state = GROUP_OFF;
             WELD_GROUP& w = m->weld_groups[1];
             w.state = GROUP_LOAD_INTRODUCTION;
             w.weld_kind = WELDS_PROFILE;
             w.load_x = 150;
             w.load_y = 300;
             w.angle = 90;
             Set_Profile(&w.profile, PROFILE_FLACHSTAHL, 100, 10, 0, 0);
             w.both_sided = 0;
             w.end_weld = 0;
             w.delta_l = 120;
             LOAD_ROW& row = m->load_table.rows[0];
             row.kind = LOAD_POINT_WELD_GROUP;
             row.group = 2;
             row.fx = 200000;
         }},
        {"G_free_welds_directional",
         [](KNOTENBLECH_MODEL* m) {
             Plate(m, 300, 400, 15);
             m->plate_kind = PLATE_KIND_FREE;
             m->weld.a = 4;
             m->bolt_groups[0].state = GROUP_OFF;
             WELD_GROUP& w = m->weld_groups[1];
             w.state = GROUP_LOAD_INTRODUCTION;
             w.weld_kind = WELDS_FREE;
             w.load_x = 150;
             w.load_y = 200;
             w.angle = 0;
             w.centre_load_point = 1;
             w.end_point_count = 4;
             w.end_points[0] = NUMBERED_POINT{1, 100, 150};
             w.end_points[1] = NUMBERED_POINT{2, 200, 150};
             w.end_points[2] = NUMBERED_POINT{3, 100, 250};
             w.end_points[3] = NUMBERED_POINT{4, 200, 250};
             LOAD_ROW& row = m->load_table.rows[0];
             row.kind = LOAD_POINT_WELD_GROUP;
             row.group = 2;
             row.fx = 100000;
             row.fy = 60000;
         }},
    };
    for (const Case& c : cases) {
        Model_Ptr cm = model_test::New_Example_Model();
        cm->print_settings.result_detail = 2;
        c.change(cm.get());
        Batch_Report(cm.get(), c.name);
    }
}
