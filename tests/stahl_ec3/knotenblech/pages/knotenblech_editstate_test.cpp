// The editing form of the model while the pages are shown, and its commit back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwsheet.h"
#include "sheetkit/sva.h"
#include "sheetkit/table.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_editstate.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_input_actions.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_outline.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace {

KNOTENBLECH_MODEL* Fresh_Model() {
    static KNOTENBLECH_MODEL model;
    Init_Model(&model);
    model.bolt_group_count = 2;
    model.weld_group_count = 1;
    return &model;
}

}  // namespace

TEST(EditingState, GroupStatesCountsSpringsAndOutputWordsRoundTrip) {
    KNOTENBLECH_MODEL* m = Fresh_Model();
    m->bolt_groups[1].state = GROUP_LOAD_TRANSFER;
    m->bolt_groups[1].rows_x = 3;
    m->weld_groups[0].state = GROUP_LOAD_INTRODUCTION;
    m->weld_groups[0].end_point_count = 7;  // odd: 3 single welds
    m->line_support_stiffness_long = 1e8;   // N/mm² -> 1e8 x 0.001 = 100000 kN/mm²
    m->point_support_stiffness = 2.5e7;     // N/mm -> 25000 kN/mm
    m->fe_output_kinds = 0x1F | 0x40;       // bits 0..3 are no result kinds; bit 6 = row 2
    m->fastener.As = 157.0;                 // mm² -> 1.57 cm² on the page

    Enter_Editing_State(m);
    const INPUT_EDIT_STATE* s = Get_Input_Edit_State();
    EXPECT_EQ(s->loaded, 1);
    EXPECT_EQ(m->bolt_groups[1].state, 1);
    EXPECT_EQ(s->bolt_load_transfer[1], 1);
    EXPECT_EQ(s->bolt_n_x[1], 3.0);
    EXPECT_EQ(s->weld_count[0], 3.0);
    EXPECT_EQ(s->weld_load_transfer[0], 0);
    EXPECT_DOUBLE_EQ(m->line_support_stiffness_long, 100000.0);
    EXPECT_DOUBLE_EQ(m->point_support_stiffness, 25000.0);
    EXPECT_NEAR(m->fastener.As, 1.57, 1e-12);
    // Row j holds bit 4 + j: 0x1F has bit 4 (row 0), 0x40 bit 6 (row 2).
    const int expected_kind[EDIT_OUTPUT_ROWS] = {1, 0, 1, 0, 0};
    for (int j = 0; j < EDIT_OUTPUT_ROWS; ++j) EXPECT_EQ(s->output_kind[j], expected_kind[j]) << j;

    Leave_Editing_State(m);
    EXPECT_EQ(s->loaded, 0);
    EXPECT_EQ(m->bolt_groups[1].state, GROUP_LOAD_TRANSFER);
    EXPECT_EQ(m->weld_groups[0].state, GROUP_LOAD_INTRODUCTION);
    EXPECT_EQ(m->weld_groups[0].end_point_count, 6);
    EXPECT_NEAR(m->line_support_stiffness_long, 1e8, 1e-6);
    EXPECT_EQ(m->fe_output_kinds, 0x10 | 0x40);  // the bits 0 to 3 are gone
}

// Entering or leaving twice converts once: the uniform fastener's areas are in cm² on the page
// however often the pages are entered, and the model after two leaves is the model after one.
TEST(EditingState, EnterAndLeaveAreIdempotent) {
    KNOTENBLECH_MODEL* m = Fresh_Model();
    m->fastener.nonstandard_size = 1;  // the user's areas stand as given
    m->fastener.As = 157.0;            // mm²
    m->fastener.Fp_C = 9e4;            // N
    Enter_Editing_State(m);
    Enter_Editing_State(m);
    EXPECT_NEAR(m->fastener.As, 1.57, 1e-12);   // cm²
    EXPECT_NEAR(m->fastener.Fp_C, 90.0, 1e-9);  // kN
    Leave_Editing_State(m);
    const FASTENER_RECORD once = m->fastener;
    Leave_Editing_State(m);
    EXPECT_DOUBLE_EQ(m->fastener.As, once.As);
    EXPECT_DOUBLE_EQ(m->fastener.Fp_C, once.Fp_C);
    EXPECT_NEAR(m->fastener.Fp_C, 9e4, 1e-6);
    EXPECT_EQ(Get_Input_Edit_State()->uniform_loaded, 0);
}

TEST(EditingState, CountFieldsAreReadWithATenthOfTolerance) {
    // 2.95 is meant as 3, 2.85 as 2 (truncation of value + 0.1).
    const struct {
        double field;
        int rows;
    } cases[] = {{2.95, 3}, {2.85, 2}, {4.0, 4}};
    for (const auto& c : cases) {
        KNOTENBLECH_MODEL* m = Fresh_Model();
        Enter_Editing_State(m);
        Get_Input_Edit_State()->bolt_n_x[0] = c.field;
        Leave_Editing_State(m);
        EXPECT_EQ(m->bolt_groups[0].rows_x, c.rows) << c.field;
    }
}

TEST(EditingState, WithoutTablesTheTableHandlersReportNothing) {
    EXPECT_EQ(Handle_Outline_Table_Event(), 0);
    EXPECT_EQ(Handle_Bolt_Table_Events(), 0);
}

namespace {

using model_test::Model_Text;

int No_Cells(int, int, int, int, void*) { return 0; }

// A sheet with one scrollable area for the page tables.
class Tables : public ::testing::Test {
protected:
    int area = -1;
    void SetUp() override {
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_Prop_Sheets();
        Define_Prop_Sheet(0, 0, 799, 599, 0, 1, "", 0, 0);
        area = Open_SVA(10, 10, 780, 580, 0, 1);
        ASSERT_GE(area, 0);
    }
    void TearDown() override {
        Undefine_Tables_of_SVA(area);
        Close_All_SVAs();
        while (KTW_Prop_Sheet_Depth() > 0) Undefine_Prop_Sheet();
        Exit_Grafik_Mode();
    }
};

}  // namespace

TEST(EditingState, ARepeatedRunOfThePendingActionsChangesNothing) {
    static KNOTENBLECH_MODEL m;
    Init_Example_Model(&m);
    Enter_Editing_State(&m);
    // The example's weld smoothing radius settles only at the third data check (the example
    // runs two): the first run here may still change it.
    Apply_Pending_Input_Actions(&m);
    Apply_Pending_Input_Actions(&m);
    Leave_Editing_State(&m);
    const std::string settled = Model_Text(&m);
    Enter_Editing_State(&m);
    Apply_Pending_Input_Actions(&m);
    EXPECT_EQ(Get_Input_Edit_State()->loaded, 1);
    Leave_Editing_State(&m);
    EXPECT_EQ(Model_Text(&m), settled);
    Release_Model(&m);
}

TEST_F(Tables, TheCornerTableBecomesTheOutline) {
    static KNOTENBLECH_MODEL m;
    Init_Model(&m);
    INPUT_EDIT_STATE* s = Get_Input_Edit_State();
    s->outline_table = Define_Table(area, 20, 10, 250, 22, sizeof(OUTLINE_TABLE_ROW), &No_Cells);
    ASSERT_GE(s->outline_table, 0);
    // The number is read as the truncation of the row value + 0.1: 2.95 -> 3, 6.85 -> 6.
    const OUTLINE_TABLE_ROW rows[3] = {{0, 0, 1}, {400, 0, 2.95}, {400, 250, 6.85}};
    for (const auto& r : rows) Append_Table_Row(s->outline_table, &r);
    Commit_Outline_Table(&m);
    EXPECT_EQ(s->outline_table, -1);
    ASSERT_EQ(m.outline_count, 3);
    EXPECT_EQ(m.outline[1].number, 3);
    EXPECT_EQ(m.outline[2].number, 6);
    EXPECT_DOUBLE_EQ(m.outline[2].y, 250.0);
    Commit_Outline_Table(&m);  // without a table: nothing
    EXPECT_EQ(m.outline_count, 3);
    Release_Model(&m);
}

TEST_F(Tables, BoltRowsRelativeToTheLoadPointAreTurnedIntoPlateCoordinates) {
    static KNOTENBLECH_MODEL m;
    Init_Model(&m);
    BOLT_GROUP& g = m.bolt_groups[0];
    g.load_x = 100;
    g.load_y = 50;
    g.angle = 30;
    g.bolts[0].number = 11;
    INPUT_EDIT_STATE* s = Get_Input_Edit_State();
    s->bolt_table[0] = Define_Table(area, 20, 10, 250, 22, sizeof(BOLT_TABLE_ROW), &No_Cells);
    ASSERT_GE(s->bolt_table[0], 0);
    // u = 20, v = 10 at 30 degrees: x = 100 + 20 cos 30 - 10 sin 30 = 100 + 17.3205 - 5
    // = 112.3205; y = 50 + 20 sin 30 + 10 cos 30 = 50 + 10 + 8.6603 = 68.6603.
    const BOLT_TABLE_ROW relative{20, 10, 0, 0, 1}, plain{7, 8, 0, 1, 0};
    Append_Table_Row(s->bolt_table[0], &relative);
    Append_Table_Row(s->bolt_table[0], &plain);
    Commit_Bolt_Tables(&m);
    EXPECT_EQ(s->bolt_table[0], -1);
    ASSERT_EQ(g.bolt_count, 2);
    EXPECT_NEAR(g.bolts[0].x, 112.3205, 1e-4);
    EXPECT_NEAR(g.bolts[0].y, 68.6603, 1e-4);
    EXPECT_EQ(g.bolts[0].number, 11);  // numbers stay
    EXPECT_DOUBLE_EQ(g.bolts[1].x, 7.0);
    EXPECT_DOUBLE_EQ(g.bolts[1].y, 8.0);
    Release_Model(&m);
}
