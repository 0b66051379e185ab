// The weld-group and bolt-group pages on a test sheet with the example connection: a rebuild
// without edits changes nothing, the switches and numbers of the page reach the model at the
// next build, the load-point shift along the member axis, the number of single welds held
// between 1 and 10, free bolts shown relative to the load point, and a golden screen of the
// bolt-group tab (group 1, load point M1, flat bar, bolt size, sketch).
#include "stahl_ec3/knotenblech/knotenblech_grouppages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/messages.h"
#include "sheetkit/sva.h"
#include "sheetkit/table.h"
#include "stahl_ec3/knotenblech/knotenblech_check.h"
#include "stahl_ec3/knotenblech/knotenblech_pages.h"
#include "stahl_ec3/knotenblech/knotenblech_window.h"
#include "tests/sheetkit/golden.h"

namespace {

class GroupPages : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(1280, 1024);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_RFont();
        KTW_Clear_Events();
        KTW_Clear_Recorded_Messages();
        M_LEFT = 0;
        Set_NoFrameFlag_to_Next_PropSheet();
        ASSERT_GT(Define_Prop_Sheet(0, 0, 1279, 1023, 0, 1, "", 0, 0), 0);
        area_ = Open_SVA(0, 0, 1260, 1000, 0, 1);
        ASSERT_GE(area_, 0);
        Register_Model_Data_Check();
        model_ = Get_Current_Model();
        Init_Example_Model(model_);
        Model_to_Pages(model_);
        Reset_Group_Pages();
    }
    void TearDown() override {
        Reset_Group_Pages();
        Undefine_Tables_of_SVA(area_);
        Close_All_SVAs();
        while (KTW_Prop_Sheet_Depth() > 0) Undefine_Prop_Sheet();
        KTW_Clear_Events();
        Exit_Grafik_Mode();
        Release_Model(model_);
    }
    void Build(int kind) {
        Clear_SVA(area_);
        if (kind == GROUP_PAGE_BOLTS)
            Show_Bolt_Groups_Page(area_, 0, 0, 1240, 980);
        else
            Show_Weld_Groups_Page(area_, 0, 0, 1240, 980);
        Update_SVA(area_);
    }
    int area_ = -1;
    KNOTENBLECH_MODEL* model_ = nullptr;
};

TEST_F(GroupPages, RebuildingWithoutEditsChangesNoGroup) {
    std::vector<unsigned char> bolts(sizeof model_->bolt_groups), welds(sizeof model_->weld_groups);
    std::memcpy(bolts.data(), model_->bolt_groups, bolts.size());
    std::memcpy(welds.data(), model_->weld_groups, welds.size());
    for (int kind : {GROUP_PAGE_BOLTS, GROUP_PAGE_WELDS, GROUP_PAGE_BOLTS}) Build(kind);
    Commit_Group_Pages(model_);
    for (size_t k = 0; k < bolts.size(); ++k)
        if (bolts[k] != reinterpret_cast<unsigned char*>(model_->bolt_groups)[k]) {
            ADD_FAILURE() << "bolt groups differ at byte " << k << " of " << sizeof(BOLT_GROUP);
            break;
        }
    for (size_t k = 0; k < welds.size(); ++k)
        if (welds[k] != reinterpret_cast<unsigned char*>(model_->weld_groups)[k]) {
            ADD_FAILURE() << "weld groups differ at byte " << k << " of " << sizeof(WELD_GROUP);
            break;
        }
}

TEST_F(GroupPages, SwitchesAndNumbersReachTheModelAtTheNextBuild) {
    // A plate of free configuration lets a bolt group transfer load; the group's own bolt.
    model_->plate_kind = PLATE_KIND_FREE;
    model_->uniform_fastener = 0;
    Run_Model_Data_Check(model_, nullptr, 0, 0);
    Build(GROUP_PAGE_BOLTS);
    GROUP_PAGE_STATE& s = Get_Group_Page_State();
    ASSERT_EQ(s.bolt_on[0], 1);
    s.bolt_load_transfer[0] = 1;
    s.bolt_fastener[0].size = 5;  // M16 (M5, M6, M8, M10, M12, M16) instead of the example's bolt
    Build(GROUP_PAGE_BOLTS);
    EXPECT_EQ(model_->bolt_groups[0].state, GROUP_LOAD_TRANSFER);
    EXPECT_EQ(model_->bolt_groups[0].fastener.size, 5);
    // The data check completed the fastener from the tables: M16, d = 16 mm.
    EXPECT_NEAR(model_->bolt_groups[0].fastener.d, 16.0, 1e-9);
    s.bolt_on[0] = 0;
    Commit_Group_Pages(model_);
    EXPECT_EQ(model_->bolt_groups[0].state, GROUP_OFF);
}

TEST_F(GroupPages, AShiftMovesTheLoadPointAlongTheMemberAxisAndReturnsToZero) {
    BOLT_GROUP& b = model_->bolt_groups[0];
    Build(GROUP_PAGE_BOLTS);
    GROUP_PAGE_STATE& s = Get_Group_Page_State();
    b.angle = 30.0;
    const double x0 = b.load_x, y0 = b.load_y;
    s.bolt_shift_x[0] = 0.05;  // no shift
    Build(GROUP_PAGE_BOLTS);
    EXPECT_NEAR(b.load_x, x0, 1e-9);
    EXPECT_DOUBLE_EQ(s.bolt_shift_x[0], 0.0);
    s.bolt_shift_x[0] = 50.0;
    Build(GROUP_PAGE_BOLTS);
    // 50 mm along the axis at 30°: dx = 50 cos 30° = 43.301 mm, dy = 50 sin 30° = 25 mm.
    EXPECT_NEAR(b.load_x - x0, 43.30127, 1e-4);
    EXPECT_NEAR(b.load_y - y0, 25.0, 1e-9);
    EXPECT_DOUBLE_EQ(s.bolt_shift_x[0], 0.0);
}

TEST_F(GroupPages, TheNumberOfSingleWeldsIsHeldBetweenOneAndTen) {
    const struct {
        double typed, kept;
    } cases[] = {{0.0, 1.0}, {11.0, 10.0}, {12.0, 10.0}, {-3.0, 1.0}, {4.0, 4.0}};
    for (const auto& c : cases) {
        double v = c.typed;
        Clamp_Field_1_to_10(&v);
        EXPECT_DOUBLE_EQ(v, c.kept) << c.typed;
    }
    // Three welds entered on a free weld group (a plate of free configuration) give six end
    // points after the rebuild.
    model_->plate_kind = PLATE_KIND_FREE;
    WELD_GROUP& w = model_->weld_groups[1];
    w.state = GROUP_LOAD_INTRODUCTION;
    w.weld_kind = WELDS_FREE;
    w.end_point_count = 2;
    w.end_points[0] = {1, 20.0, 20.0};
    w.end_points[1] = {2, 120.0, 20.0};
    Build(GROUP_PAGE_WELDS);
    GROUP_PAGE_STATE& s = Get_Group_Page_State();
    EXPECT_DOUBLE_EQ(s.weld_count[1], 1.0);
    s.weld_count[1] = 3.0;
    Build(GROUP_PAGE_WELDS);
    EXPECT_EQ(w.end_point_count, 6);
    EXPECT_DOUBLE_EQ(w.end_points[0].x, 20.0);
    EXPECT_DOUBLE_EQ(w.end_points[1].x, 120.0);
}

TEST_F(GroupPages, FreeBoltsRelativeToTheLoadPointShowLocalCoordinates) {
    BOLT_GROUP& b = model_->bolt_groups[0];
    b.arrangement = BOLTS_FREE;
    b.relative_to_load_point = 1;
    b.angle = 90.0;
    b.load_x = 100.0;
    b.load_y = 100.0;
    b.bolt_count = 1;
    b.bolts[0] = {1, 100.0, 160.0};  // 60 mm along the member axis (90°)
    Build(GROUP_PAGE_BOLTS);
    const int table = Get_Group_Page_State().bolt_table[0];
    ASSERT_GE(table, 0);
    ASSERT_EQ(Get_Table_Row_Count(table), 1);
    const double* row = static_cast<const double*>(Get_First_Table_Row(table));
    // u = dx cos 90° + dy sin 90° = 60, v = -dx sin 90° + dy cos 90° = 0.
    EXPECT_NEAR(row[0], 60.0, 1e-9);
    EXPECT_NEAR(row[1], 0.0, 1e-9);
}

TEST_F(GroupPages, GoldenScreenOfTheBoltGroupTab) {
    // The group's own bolt: the uniform fastener switched off, the group's fastener M20 10.9.
    model_->uniform_fastener = 0;
    Set_Fastener_Defaults(&model_->bolt_groups[0].fastener);
    Run_Model_Data_Check(model_, nullptr, 0, 0);
    Build(GROUP_PAGE_BOLTS);
    sheetkit_test::Expect_Golden_Screen("knotenblech_bolt_groups_page.png");
}

}  // namespace
