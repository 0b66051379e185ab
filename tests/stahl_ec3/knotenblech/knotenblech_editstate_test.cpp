// The editing form of the model while the pages are shown, and its commit back.
#include <gtest/gtest.h>

#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_editstate.h"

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
    m->fastener.As = 157.0;  // mm² -> 1.57 cm² on the page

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
