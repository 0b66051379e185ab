// The loads page on a test sheet: the table built from the example connection's load rows, the
// page unit (only the display changes), adding and deleting combinations with renumbering,
// a force typed into a line, letters refused in a force field, rows with gaps in their
// combination numbers, no group switched on, and a golden screen of the page.
//
// Layout of the page built at (0, 0) into an area at (0, 0) of the sheet, without the
// force-selection tool: the load table starts at content y 209 (T = 20; notes down to T + 70;
// the clear button's row 54 px; the captions 65 px), x 15; a row of two lines (M1, L1*) is
// 66 px high; the delete button of a row and the add-row button sit 8 px right of the table's
// left edge, 2 px above the row's top; F_x of a line at x + 149 on the base line top + 15.
#include "stahl_ec3/knotenblech/pages/knotenlasten_page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/mem.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/textwidth.h"
#include "platform/system/messages.h"
#include "sheetkit/sva.h"
#include "sheetkit/table.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_pages.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_page_model.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_window.h"
#include "tests/sheetkit/golden.h"
#include "tests/stahl_ec3/knotenblech/pages/page_sheet.h"

namespace {

constexpr int kTableX = 15;
constexpr int kTableY = 209;
constexpr int kRowHeight = 66;

class LoadsPage : public Page_Sheet {
protected:
    void SetUp() override {
        ::unsetenv("EXEC");  // no force-selection tool: the single clear button
        Open_Sheet(0, 0, 1260, 1000);
        if (HasFatalFailure()) return;
        Init_Example_Model(model_);
        Model_to_Pages(model_);
        Reset_Loads_Page();
    }
    void TearDown() override {
        Reset_Loads_Page();
        Pages_to_Model(model_);
        Close_Sheet();
    }
    void Build() {
        Clear_SVA(area_);
        Show_Loads_Page(area_, 0, 0, 1240, 980);
        Update_SVA(area_);
    }
    // Clicks a content point and lets the page handle it as the main window does.
    // Text (with Return after it) follows the click when given.
    int Click(int x, int y, const char* text = nullptr) {
        int sx = 0, sy = 0;
        Inquire_SVA_Scroll_Origin(area_, &sx, &sy);
        KTW_Push_Click(x - sx, y - sy);
        if (text) {
            // The editor keeps the field's text with the cursor where the click put it.
            KTW_Push_Key(KTW_KEY_END);
            for (int k = 0; k < 12; ++k) KTW_Push_Key(KTW_KEY_BACKSPACE);
            KTW_Push_Text(text);
            KTW_Push_Key(KTW_KEY_RETURN);
        }
        Get_Mouse_Event();
        return Handle_Loads_Page_Click();
    }
    int Add_Row(int rows_now) { return Click(kTableX + 8 + 6, kTableY + rows_now * kRowHeight - 2 + 6); }
    int Delete_Row(int row) { return Click(kTableX + 8 + 6, kTableY + row * kRowHeight - 2 + 6); }
    // Types into F_x of line `line` of row `row`.
    int Type_Fx(int row, int line, const char* text) {
        return Click(kTableX + 149 + 20, kTableY + row * kRowHeight + 15 + 22 * line - 5, text);
    }
    std::vector<const LOAD_TABLE_ROW*> Rows() {
        std::vector<const LOAD_TABLE_ROW*> rows;
        const int t = Get_Edited_Load_Table();
        for (void* r = Get_First_Table_Row(t); r; r = Get_Next_Table_Row(t))
            rows.push_back(static_cast<LOAD_TABLE_ROW*>(r));
        return rows;
    }
    const LOAD_ROW* Model_Row(int kind, int group, int lk) {
        for (int i = 0; i < model_->load_table.row_count; ++i) {
            const LOAD_ROW& r = model_->load_table.rows[i];
            if (r.kind == kind && r.group == group && r.lk == lk) return &r;
        }
        return nullptr;
    }
};

TEST_F(LoadsPage, TheExampleGivesOneCombinationWithTheLinesOfItsGroups) {
    Build();
    const LOAD_POINT_LIST& points = Get_Load_Point_List();
    // The example: bolt group 1 introduces the load, weld group 1 (plate edge) transfers it.
    ASSERT_EQ(points.line_count, 2);
    EXPECT_EQ(points.bolt_line_count, 1);
    EXPECT_STREQ(points.text[0], "M1");
    EXPECT_STREQ(points.text[1], "L1*");
    EXPECT_STREQ(points.text[2], "--");
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0]->number, 1.0);
    EXPECT_NEAR(rows[0]->f_x[0], 100.0, 1e-9);  // 100 000 N = 100 kN
    EXPECT_DOUBLE_EQ(rows[0]->f_x[1], 0.0);
    // A table left as it was leaves the model's rows as they were: the one row of M1, no zero
    // row for the transfer group.
    Commit_Load_Table(model_);
    EXPECT_EQ(Get_Edited_Load_Table(), -1);
    ASSERT_EQ(model_->load_table.row_count, 1);
    ASSERT_NE(Model_Row(LOAD_POINT_BOLT_GROUP, 1, 1), nullptr);
    EXPECT_NEAR(Model_Row(LOAD_POINT_BOLT_GROUP, 1, 1)->fx, 100000.0, 1e-6);
    // Once the row is edited, every line becomes a row of the model, the zero line too.
    Build();
    EXPECT_EQ(Type_Fx(0, 0, "90"), -1);
    Build();
    Commit_Load_Table(model_);
    ASSERT_EQ(model_->load_table.row_count, 2);
    EXPECT_NEAR(Model_Row(LOAD_POINT_BOLT_GROUP, 1, 1)->fx, 90000.0, 1e-6);
    ASSERT_NE(Model_Row(LOAD_POINT_WELD_GROUP, 1, 1), nullptr);
    EXPECT_DOUBLE_EQ(Model_Row(LOAD_POINT_WELD_GROUP, 1, 1)->fx, 0.0);
}

TEST_F(LoadsPage, TheUnitChangesOnlyWhatIsShown) {
    model_->load_table.rows[0].mz = 2.5e6;  // 2.5 kNm
    Build();
    struct Case {
        int unit;
        double force, moment;  // 100 kN and 2.5 kNm in the page unit
    };
    const Case cases[] = {{2, 100000.0, 2500.0}, {1, 100.0, 250.0}, {0, 100.0, 2.5}};
    for (const Case& c : cases) {
        model_->load_table.unit = c.unit;
        Build();
        const auto rows = Rows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_NEAR(rows[0]->f_x[0], c.force, 1e-6) << c.unit;
        EXPECT_NEAR(rows[0]->m_z[0], c.moment, 1e-9) << c.unit;
        // The model keeps N and Nmm whatever is shown.
        EXPECT_NEAR(Model_Row(LOAD_POINT_BOLT_GROUP, 1, 1)->fx, 100000.0, 1e-6);
        EXPECT_NEAR(Model_Row(LOAD_POINT_BOLT_GROUP, 1, 1)->mz, 2.5e6, 1e-3);
    }
}

TEST_F(LoadsPage, AnAddedCombinationTakesATypedForceAndDeletingRenumbers) {
    Build();
    EXPECT_EQ(Add_Row(1), 2);
    Build();
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_DOUBLE_EQ(Rows()[1]->number, 2.0);
    EXPECT_EQ(Type_Fx(1, 0, "150"), -1);
    // 150 kN at M1 in combination 2 is 150 000 N in the model.
    ASSERT_NE(Model_Row(LOAD_POINT_BOLT_GROUP, 1, 2), nullptr);
    EXPECT_NEAR(Model_Row(LOAD_POINT_BOLT_GROUP, 1, 2)->fx, 150000.0, 1e-6);
    Build();
    EXPECT_EQ(Add_Row(2), 2);
    Build();
    EXPECT_EQ(Type_Fx(2, 0, "75"), -1);
    Build();
    // Deleting the second of three renumbers the third to 2 and keeps its force.
    EXPECT_EQ(Delete_Row(1), 2);
    Build();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0]->number, 1.0);
    EXPECT_DOUBLE_EQ(rows[1]->number, 2.0);
    EXPECT_NEAR(rows[1]->f_x[0], 75.0, 1e-9);
    Commit_Load_Table(model_);
    EXPECT_NEAR(Model_Row(LOAD_POINT_BOLT_GROUP, 1, 2)->fx, 75000.0, 1e-6);
    EXPECT_EQ(Model_Row(LOAD_POINT_BOLT_GROUP, 1, 3), nullptr);
}

TEST_F(LoadsPage, LettersInAForceFieldAreRefusedAndTheValueStays) {
    Build();
    Type_Fx(0, 0, "1x5");
    KTW_Push_Key(KTW_KEY_RETURN);  // the box of the refused entry
    Build();
    EXPECT_NEAR(Rows()[0]->f_x[0], 100.0, 1e-9);
    bool refused = false;
    for (const std::string& text : KTW_Recorded_Message_Texts()) refused |= text.find("1x5") != std::string::npos;
    EXPECT_TRUE(refused);
    EXPECT_NEAR(Model_Row(LOAD_POINT_BOLT_GROUP, 1, 1)->fx, 100000.0, 1e-6);
}

TEST_F(LoadsPage, StoredCombinationsWithGapsKeepTheirNumbersUntilTheTableChanges) {
    Init_Load_Table(model_, 2);
    for (int i = 0; i < 2; ++i) {
        LOAD_ROW& r = model_->load_table.rows[i];
        r.kind = LOAD_POINT_BOLT_GROUP;
        r.group = 1;
        r.lk = i == 0 ? 2 : 5;
        r.fx = i == 0 ? 20000.0 : 50000.0;
    }
    Build();
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0]->number, 2.0);
    EXPECT_DOUBLE_EQ(rows[1]->number, 5.0);
    EXPECT_NEAR(rows[1]->f_x[0], 50.0, 1e-9);
    Type_Fx(0, 0, "30");
    rows = Rows();
    EXPECT_DOUBLE_EQ(rows[0]->number, 1.0);
    EXPECT_DOUBLE_EQ(rows[1]->number, 2.0);
    EXPECT_NEAR(Model_Row(LOAD_POINT_BOLT_GROUP, 1, 2)->fx, 50000.0, 1e-6);
}

TEST_F(LoadsPage, NoGroupSwitchedOnGivesRowsWithoutLines) {
    for (BOLT_GROUP& g : model_->bolt_groups) g.state = GROUP_OFF;
    for (WELD_GROUP& g : model_->weld_groups) g.state = GROUP_OFF;
    Build();
    EXPECT_EQ(Get_Load_Point_List().line_count, 0);
    EXPECT_EQ(Rows().size(), 1u);
    // The table itself gives no row; the example's row of M1 (switched off now) stays in the
    // model, ready for the group to be switched on again.
    int count = -1;
    LOAD_ROW* rows = nullptr;
    Load_Table_to_Rows(Get_Edited_Load_Table(), &count, &rows);
    EXPECT_EQ(count, 0);
    MEM_FREE(rows);
    Commit_Load_Table(model_);
    ASSERT_EQ(model_->load_table.row_count, 1);
    EXPECT_NEAR(model_->load_table.rows[0].fx, 100000.0, 1e-6);
}

// Rows the page does not show stay in the model through visits, edits, deletes and duplicates:
// the rows of a switched-off group and of a group beyond the offered slots, and a row of a kind
// the page has no line for; several rows of one group and combination (the calculation sums
// them) show as their sum.
TEST_F(LoadsPage, RowsThePageDoesNotShowAreKept) {
    Pages_to_Model(model_);
    model_->bolt_group_count = 5;
    model_->bolt_groups[1].state = GROUP_OFF;  // M2 off
    Init_Load_Table(model_, 7);
    struct Row {
        int kind, group, lk;
        double fx;
    };
    const Row made[] = {
        {LOAD_POINT_BOLT_GROUP, 1, 1, 60000.0}, {LOAD_POINT_BOLT_GROUP, 1, 1, 40000.0},  // M1 twice: 100 kN
        {LOAD_POINT_BOLT_GROUP, 2, 1, 11000.0}, {LOAD_POINT_BOLT_GROUP, 2, 2, 22000.0},  // M2 off
        {LOAD_POINT_BOLT_GROUP, 7, 2, 33000.0},                                          // M7 not offered
        {LOAD_POINT_BOLT_GROUP, 1, 2, 50000.0}, {0, 0, 0, 44000.0},                      // no load point
    };
    for (int i = 0; i < 7; ++i) {
        LOAD_ROW& r = model_->load_table.rows[i];
        r = LOAD_ROW{};
        std::snprintf(r.name, sizeof r.name, "Lk%d", made[i].lk);
        r.kind = made[i].kind;
        r.group = made[i].group;
        r.lk = made[i].lk;
        r.fx = made[i].fx;
    }
    Model_to_Pages(model_);
    Build();
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_NEAR(Rows()[0]->f_x[0], 100.0, 1e-9);  // 60 + 40 kN
    // A visit and a rebuild keep everything the calculation reads.
    Build();
    const auto sum_of = [&](int kind, int group, int lk) {
        double sum = 0;
        int n = 0;
        for (int i = 0; i < model_->load_table.row_count; ++i) {
            const LOAD_ROW& r = model_->load_table.rows[i];
            if (r.kind == kind && r.group == group && r.lk == lk) {
                sum += r.fx;
                ++n;
            }
        }
        return n ? sum : -1.0;
    };
    EXPECT_NEAR(sum_of(LOAD_POINT_BOLT_GROUP, 1, 1), 100000.0, 1e-6);
    EXPECT_NEAR(sum_of(LOAD_POINT_BOLT_GROUP, 2, 1), 11000.0, 1e-6);
    EXPECT_NEAR(sum_of(LOAD_POINT_BOLT_GROUP, 2, 2), 22000.0, 1e-6);
    EXPECT_NEAR(sum_of(LOAD_POINT_BOLT_GROUP, 7, 2), 33000.0, 1e-6);
    EXPECT_NEAR(sum_of(0, 0, 0), 44000.0, 1e-6);
    // Deleting combination 1: its hidden row goes with it, those of combination 2 follow it
    // to number 1.
    EXPECT_EQ(Delete_Row(0), 2);
    Build();
    Commit_Load_Table(model_);
    EXPECT_NEAR(sum_of(LOAD_POINT_BOLT_GROUP, 1, 1), 50000.0, 1e-6);
    EXPECT_NEAR(sum_of(LOAD_POINT_BOLT_GROUP, 2, 1), 22000.0, 1e-6);
    EXPECT_NEAR(sum_of(LOAD_POINT_BOLT_GROUP, 7, 1), 33000.0, 1e-6);
    EXPECT_EQ(sum_of(LOAD_POINT_BOLT_GROUP, 2, 2), -1.0);
    EXPECT_NEAR(sum_of(0, 0, 0), 44000.0, 1e-6);
}

TEST_F(LoadsPage, ClearingTheTableLeavesNoCombination) {
    Build();
    // "Tabelle löschen" on its button (x 1130..1180, y 90..125 at the page's right edge).
    EXPECT_EQ(Click(1150, 105), -1);
    Build();
    EXPECT_EQ(Rows().size(), 0u);
    Commit_Load_Table(model_);
    EXPECT_EQ(model_->load_table.row_count, 0);
}

// The reader of the input file refuses more than 9999 load rows and combination numbers above
// 9999: the table holds no more combinations than a saved file can give back.
TEST(LoadsPageLimits, TheTableStopsWhereTheInputFileCouldNoLongerBeRead) {
    const struct {
        int lines, combinations;
    } cases[] = {{0, 9999}, {1, 9999}, {2, 4999}, {20, 499}};  // 9999 / 2 = 4999, 9999 / 20 = 499
    for (const auto& c : cases) EXPECT_EQ(Max_Load_Table_Rows(c.lines), c.combinations) << c.lines;
}

// The reference point's captions "x" and "y" with their index "j" stand clear of the frames
// of their fields (the frame reaches 7 px left of a field's x) and of the third radio button.
TEST_F(LoadsPage, TheReferencePointCaptionsStayOutOfTheirFields) {
    model_->load_table.ref_mode = 2;
    Build();
    const SCROLLABLE_VIEW_AREA* a = SVA_Record(area_);
    ASSERT_NE(a, nullptr);
    const double* fields[2] = {&model_->load_table.ref_x, &model_->load_table.ref_y};
    for (const double* value : fields) {
        const SVA_ELEMENT* field = nullptr;
        for (const SVA_ELEMENT* e = a->first; e; e = e->next)
            if (e->type == SVA_FLOAT_FIELD && e->number == value) field = e;
        ASSERT_NE(field, nullptr);
        // The index "j" is the last small text on the field's line left of the field.
        const SVA_ELEMENT* index = nullptr;
        for (const SVA_ELEMENT* e = a->first; e; e = e->next)
            if (e->type == SVA_TEXT && e->text && std::string(e->text) == "j" && e->y == field->y + 3) index = e;
        ASSERT_NE(index, nullptr);
        const int index_end = index->x + Get_Text_Width_in_Font("j", FONT_SMALL);
        EXPECT_LT(index_end, field->x - 7) << "index ends at " << index_end << ", field at " << field->x;
    }
}

TEST_F(LoadsPage, GoldenScreenOfTheExample) {
    Build();
    sheetkit_test::Expect_Golden_Screen("knotenblech_loads_page.png");
}

// Several rows of one point and combination: the line shows their sum and says so; a visit
// leaves the rows and their names as they were; a name changed renames them and keeps the
// breakdown; a force changed makes the line one row with the new force.
TEST_F(LoadsPage, RowsOfOnePointAndCombinationShowAsTheirSumAndStay) {
    Pages_to_Model(model_);
    Init_Load_Table(model_, 3);
    struct Row {
        const char* name;
        int lk;
        double fx, fy;
    };
    const Row made[] = {{"Eigengewicht", 1, 60000.0, 0.0}, {"Wind", 1, 40000.0, 0.0}, {"Schnee", 2, 0.0, 20000.0}};
    for (int i = 0; i < 3; ++i) {
        LOAD_ROW& r = model_->load_table.rows[i];
        r = LOAD_ROW{};
        std::snprintf(r.name, sizeof r.name, "%s", made[i].name);
        r.kind = LOAD_POINT_BOLT_GROUP;
        r.group = 1;
        r.lk = made[i].lk;
        r.fx = made[i].fx;
        r.fy = made[i].fy;
    }
    const auto rows_as_made = [&]() {
        ASSERT_EQ(model_->load_table.row_count, 3);
        for (int i = 0; i < 3; ++i) {
            const LOAD_ROW& r = model_->load_table.rows[i];
            EXPECT_STREQ(r.name, made[i].name);
            EXPECT_EQ(r.lk, made[i].lk);
            EXPECT_DOUBLE_EQ(r.fx, made[i].fx);
            EXPECT_DOUBLE_EQ(r.fy, made[i].fy);
        }
    };
    Model_to_Pages(model_);
    Build();
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_NEAR(Rows()[0]->f_x[0], 100.0, 1e-9);  // 60 + 40 kN
    bool said = false;
    for (const SVA_ELEMENT* e = SVA_Record(area_)->first; e; e = e->next)
        said |= e->text && std::string(e->text) == "Summe aus 2 Zeilen";
    EXPECT_TRUE(said);
    // Visits, a rebuild and a commit change nothing.
    Build();
    Commit_Load_Table(model_);
    rows_as_made();
    Build();
    Build();
    Commit_Load_Table(model_);
    rows_as_made();
    // The force of combination 1 typed anew: one row of 90 kN; combination 2 as it was.
    Build();
    EXPECT_EQ(Type_Fx(0, 0, "90"), -1);
    Build();
    Commit_Load_Table(model_);
    double lk1 = 0.0;
    int lk1_rows = 0;
    for (int i = 0; i < model_->load_table.row_count; ++i) {
        const LOAD_ROW& r = model_->load_table.rows[i];
        if (r.kind == LOAD_POINT_BOLT_GROUP && r.group == 1 && r.lk == 1) {
            lk1 += r.fx;
            ++lk1_rows;
        }
    }
    EXPECT_EQ(lk1_rows, 1);
    EXPECT_NEAR(lk1, 90000.0, 1e-6);
    ASSERT_NE(Model_Row(LOAD_POINT_BOLT_GROUP, 1, 2), nullptr);
    EXPECT_STREQ(Model_Row(LOAD_POINT_BOLT_GROUP, 1, 2)->name, "Schnee");
}

}  // namespace
