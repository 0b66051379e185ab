// Shared set-up of the gusset-plate model tests: the shipped national-annex fixture sets under
// DATA, a scratch user folder under DRAM, message boxes recorded silently, the input-file kind,
// and heap-held models (one record is several megabytes: never on the stack).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "nad/nad.h"
#include "platform/system/messages.h"
#include "printlist/oliverdict.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/steel_profile_values.h"
#include "tests/test_support.h"

namespace model_test {

struct Model_Deleter {
    void operator()(KNOTENBLECH_MODEL* m) const {
        Release_Model(m);
        delete m;
    }
};
using Model_Ptr = std::unique_ptr<KNOTENBLECH_MODEL, Model_Deleter>;

// A zeroed record (as the static instances start), then Init_Model.
inline Model_Ptr New_Model() {
    Model_Ptr m(new KNOTENBLECH_MODEL());
    Init_Model(m.get());
    return m;
}

inline Model_Ptr New_Example_Model() {
    Model_Ptr m(new KNOTENBLECH_MODEL());
    Init_Example_Model(m.get());
    return m;
}

// The example with its edge weld L1 bringing in the load and the bolt group carrying it: a free
// plate, no finite elements, no profile check.
inline Model_Ptr New_Edge_Weld_Model() {
    Model_Ptr m = New_Example_Model();
    m->plate_kind = PLATE_KIND_FREE;
    m->profile_check = 0;
    m->fe_analysis = 0;
    m->bolt_groups[0].state = GROUP_LOAD_TRANSFER;
    m->weld_groups[0].state = GROUP_LOAD_INTRODUCTION;
    m->load_table.rows[0].kind = LOAD_POINT_WELD_GROUP;
    return m;
}

// Parametrised profile of plates (no fillets), so that its areas are plain sums; section values
// computed, S235 (f_y 235, f_u 360).
inline void Set_Profile(STEEL_PROFILE* p, int type, double h, double t_w, double b_f, double t_f) {
    p->mode = PROFILE_MODE_PARAMETRISED;
    p->type = type;
    p->h = h;
    p->t_w = t_w;
    p->b_fo = p->b_fu = b_f;
    p->t_fo = p->t_fu = t_f;
    p->rolled = 0;
    p->r = p->r_2 = 0;
    p->a_o = p->a_u = 0;
    Calc_Steel_Profile_Section_Values(p, nullptr, 0, nullptr);
    p->material.fy = 235;
    p->material.fu = 360;
}

// Bolt group `slot` in load introduction with a regular pattern of rows_x x rows_y bolts around
// its load point (x, y), member axis at `angle` degrees; the spacings stay the caller's.
inline BOLT_GROUP& Set_Regular_Bolt_Group(KNOTENBLECH_MODEL* m, int slot, double x, double y, double angle, int rows_x,
                                          int rows_y) {
    BOLT_GROUP& g = m->bolt_groups[slot];
    g.state = GROUP_LOAD_INTRODUCTION;
    g.arrangement = BOLTS_REGULAR;
    g.load_x = x;
    g.load_y = y;
    g.angle = angle;
    g.rows_x = rows_x;
    g.rows_y = rows_y;
    return g;
}

inline FILE* File_With(const std::string& text) {
    FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

inline std::filesystem::path Golden(const std::string& name) {
    return std::filesystem::path(KB_TEST_DATA_DIR) / "model" / name;
}

// The model part of the input file of a model, as Write_Model writes it.
inline std::string Model_Text(KNOTENBLECH_MODEL* m) {
    FILE* f = std::tmpfile();
    EXPECT_EQ(Write_Model(f, m), 0);
    std::string s = File_Text(f);
    std::fclose(f);
    return s;
}

class ModelTest : public ::testing::Test {
protected:
    std::filesystem::path tmp;

    void SetUp() override {
        tmp = Test_Scratch_Folder("model_");
        std::filesystem::create_directories(tmp / "dram");
        const std::filesystem::path data = std::filesystem::path(KB_TEST_DATA_DIR) / "nad" / "data";
        ::setenv("DATA", data.c_str(), 1);
        ::setenv("DRAM", (tmp / "dram").c_str(), 1);
        Forget_NAD_State();
        batch_mode = 0;
        model_file_kind = RECORD_FILE_INPUT;
        KTW_Set_Batch_Mode(false);
        KTW_Set_Message_Echo(false);
        KTW_Clear_Recorded_Messages();
        Reset_Steel_Profile_Notices();
    }

    void TearDown() override {
        batch_mode = 0;
        model_file_kind = RECORD_FILE_INPUT;
        Forget_NAD_State();
        std::error_code ec;
        std::filesystem::remove_all(tmp, ec);
    }
};

}  // namespace model_test
