// Dialog drivers driven by queued events as a user would: a one-page dialog with a value in
// another unit, a text field and a grade list, confirmed and cancelled; presets, nesting and
// the tooltips and hover pictures of the hover watch on a running sheet.
#include "sheetkit/dialog_driver.h"

#include "sheetkit/dialog_buttons.h"
#include "sheetkit/dialog_fields.h"
#include "sheetkit/dialog_text.h"
#include "sheetkit/grade_panels.h"

#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "sheetkit/sva.h"
#include "sheetkit/table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class Driver : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(800, 600);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_RFont();
        Init_Prop_Sheets();
        KTW_Clear_Events();
        M_LEFT = 0;
    }
    void TearDown() override {
        Close_All_SVAs();
        while (KTW_Prop_Sheet_Depth() > 0) Undefine_Prop_Sheet();
        KTW_Clear_Events();
        Exit_Prop_Sheets();
        Exit_Grafik_Mode();
        KTW_Set_Screen_Size(1280, 1024);
    }
};

// The data the dialog edits, in the caller's units.
struct JOINT_DATA {
    double f_ck = 25000.0;  // kN/m², shown in MN/m²
    char name[21] = "Knoten";
    int grade = 0;
};

JOINT_DATA* edited = nullptr;
GRADE_LIST* grades = nullptr;
std::function<void()> script;  // queued once, at the first build
int builds = 0;

void Joint_Page(int area, int) {
    ++builds;
    const int one = 1;
    Add_Area_Label(10, 30, "f", &one);
    Add_Area_Float_Field(100, 30, &edited->f_ck, 0.001, 8, 2, &one);
    Add_Area_Text_Field_of_Width(100, 60, edited->name, 20, 20, &one);
    Add_Area_Grade_Choice(100, 90, grades, &edited->grade, &one);
    if (script) {
        auto s = std::move(script);
        script = nullptr;
        s();
    }
    (void)area;
}

// Screen point of a content point of the current page.
void Click_Content(int x, int y) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(Get_Page_Area_Rectangle(Get_Current_Page(), &x0, &y0, &x1, &y1));
    KTW_Push_Click(x0 + x, y0 + y);
}

void Keys(std::initializer_list<int> keys) {
    for (int k : keys) KTW_Push_Key(k);
}

// The buttons of a kind-0 dialog: cancel at the left margin - 3, confirm at the right edge
// - right margin - 23, both 29 above the bottom (36 x 22 pixels).
void Click_Confirm(const SHEET_DIALOG& d) {
    int x = 0, y = 0;
    Get_Sheet_Origin(&x, &y);
    const int W = d.width + d.left + d.right, H = d.height + d.top + 33 + d.bottom + 27;
    KTW_Push_Click(x + W - 1 - d.right - 23 + 18, y + H - 1 - 29 + 11);
}

void Type_into_Float(int x, int y, const char* text) {
    Click_Content(x + 7 + 20, y - 4);
    KTW_Push_Key(KTW_KEY_END);
    for (int i = 0; i < 12; ++i) KTW_Push_Key(KTW_KEY_BACKSPACE);
    KTW_Push_Text(text);
    KTW_Push_Key(KTW_KEY_RETURN);
}

int Run_Joint_Dialog(JOINT_DATA* data, std::function<void(const SHEET_DIALOG&)> events, int preset = -1) {
    static SHEET_DIALOG d;
    static SHEET_PAGE page;
    Init_Sheet_Dialog(&d);
    Init_Sheet_Pages(1, &page);
    d.height = 140;
    d.width = 420;
    std::strcpy(d.title, "Knotenblech");
    d.preset_result = preset;
    page.build_function = Joint_Page;
    edited = data;
    script = [events] { events(d); };
    builds = 0;
    return Run_Sheet_Dialog(&d, &page);
}

TEST_F(Driver, TypedValuesAndAChosenGradeReachTheCallerOnConfirm) {
    grades = Make_Rebar_Grade_List(1);
    JOINT_DATA data;
    const int result = Run_Joint_Dialog(&data, [](const SHEET_DIALOG& d) {
        Type_into_Float(100, 30, "30");       // f_ck in MN/m²
        Click_Content(100 + 7 + 20, 60 - 4);  // the name field
        KTW_Push_Key(KTW_KEY_HOME);
        for (int i = 0; i < 20; ++i) KTW_Push_Key(KTW_KEY_DELETE);
        KTW_Push_Text("Anschluss A");
        Click_Content(100 + 7 + 10, 90 - 4);  // open the grade list
        Keys({KTW_KEY_DOWN, KTW_KEY_DOWN, KTW_KEY_DOWN, KTW_KEY_DOWN, KTW_KEY_RETURN});
        Click_Confirm(d);
    });
    EXPECT_EQ(result, 1);
    EXPECT_DOUBLE_EQ(data.f_ck, 30000.0);  // 30 MN/m² back in kN/m²
    EXPECT_EQ(std::string(data.name).substr(0, 11), "Anschluss A");
    int number = -1;
    Get_Grade_List_Value(grades, data.grade, &number, nullptr);
    EXPECT_EQ(data.grade, 4);  // BSt 220/340, 420 S, 500 S, separator, BSt 500 (A)
    EXPECT_EQ(number, 3);
    EXPECT_EQ(Get_Unit_Entry_Count(), 0);
    EXPECT_EQ(Get_Dialog_Level(), 0);
    Free_Grade_List(grades);
}

TEST_F(Driver, CancelLeavesTheValueInItsOwnUnit) {
    grades = Make_Rebar_Grade_List(1);
    JOINT_DATA data;
    const int result = Run_Joint_Dialog(&data, [](const SHEET_DIALOG&) { KTW_Push_Key(KTW_KEY_ESCAPE); });
    EXPECT_EQ(result, 0);
    EXPECT_DOUBLE_EQ(data.f_ck, 25000.0);  // shown as 25.00 MN/m², divided back
    EXPECT_STREQ(data.name, "Knoten              ");
    EXPECT_EQ(data.grade, 0);
    Free_Grade_List(grades);
}

TEST_F(Driver, PresetResultConfirmsAfterTheFirstBuild) {
    grades = Make_Rebar_Grade_List(0);
    JOINT_DATA data;
    EXPECT_EQ(Run_Joint_Dialog(
                  &data, [](const SHEET_DIALOG&) {}, DIALOG_CONFIRM),
              1);
    EXPECT_EQ(builds, 1);
    EXPECT_DOUBLE_EQ(data.f_ck, 25000.0);
    Free_Grade_List(grades);
}

// With the default-button cursor on, the dialog puts the pointer on its default button as it
// opens; switched off, the pointer stays where the user left it.
TEST_F(Driver, DefaultButtonCursorSwitch) {
    grades = Make_Rebar_Grade_List(0);
    JOINT_DATA data;
    struct Case {
        int flag;
        bool moved;
    } const cases[] = {{0, false}, {1, true}, {7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        Set_Default_Button_Cursor(c.flag);
        Init_Mouse_Position(5, 5);
        EXPECT_EQ(Run_Joint_Dialog(
                      &data, [](const SHEET_DIALOG&) {}, DIALOG_CONFIRM),
                  1);
        EXPECT_EQ(M_XPOS != 5 || M_YPOS != 5, c.moved) << M_XPOS << " " << M_YPOS;
    }
    Enable_Default_Button_Cursor();
    Free_Grade_List(grades);
}

TEST_F(Driver, NothingQueuedCancels) {
    grades = Make_Rebar_Grade_List(0);
    JOINT_DATA data;
    data.f_ck = 12345.0;
    EXPECT_EQ(Run_Joint_Dialog(&data, [](const SHEET_DIALOG&) {}), 0);
    EXPECT_DOUBLE_EQ(data.f_ck, 12345.0);
    Free_Grade_List(grades);
}

// ---- pages behind register tabs ----

std::vector<int> built_pages;
std::function<void()> tab_script;
void Record_Page(int, int) {
    built_pages.push_back(Get_Current_Page());
    if (tab_script) {
        auto s = std::move(tab_script);
        tab_script = nullptr;
        s();
    }
}

struct TABS {
    SHEET_DIALOG d;
    SHEET_PAGE pages[3];
    TABS() {
        Init_Sheet_Dialog(&d);
        Init_Sheet_Pages(3, pages);
        d.width = 330;
        d.height = 100;
        for (int i = 0; i < 3; ++i) {
            std::snprintf(pages[i].label, sizeof pages[i].label, "Seite %d", i + 1);
            pages[i].build_function = Record_Page;
        }
    }
    // The middle of tab k on the screen: the strip from the sheet's left + left margin and
    // top + top margin + 33, 30 high; tabs (w - (visible - 1)) / visible wide, w the page width
    // with its inner margins (min(330, ...) + 20 = 350): 116 pixels, 117 apart.
    void Click_Tab(int k) const {
        int x = 0, y = 0;
        Get_Sheet_Origin(&x, &y);
        KTW_Push_Click(x + d.left + k * 117 + 58, y + d.top + 33 + 15);
    }
    void Click_Confirm() const {
        int x = 0, y = 0;
        Get_Sheet_Origin(&x, &y);
        const int W = 350 + d.left + d.right;
        const int H = 100 + d.top + 33 + d.bottom + 27 + 30 + 10 + 10;
        KTW_Push_Click(x + W - 1 - d.right - 23 + 18, y + H - 1 - 29 + 11);
    }
};

TEST_F(Driver, StartPageFromTheRememberedOne) {
    struct Case {
        int remembered;
        int states[3];
        int start;
    } const cases[] = {
        {1, {1, 1, 1}, 1},   {-1, {1, 1, 1}, 0}, {3, {1, 1, 1}, 0},  // n or more: page 0
        {1, {1, -2, 1}, 2},                                          // hidden: the last visible page
        {0, {-2, 1, -2}, 1},
    };
    for (const Case& c : cases) {
        TABS t;
        for (int i = 0; i < 3; ++i) t.pages[i].state = c.states[i];
        t.d.remembered_page = c.remembered;
        t.d.preset_result = DIALOG_CONFIRM;
        built_pages.clear();
        EXPECT_EQ(Run_Multi_Page_Sheet(&t.d, 3, t.pages), 1);
        ASSERT_FALSE(built_pages.empty());
        EXPECT_EQ(built_pages.front(), c.start) << c.remembered;
        EXPECT_EQ(t.d.remembered_page, c.start) << c.remembered;  // where the dialog closed
    }
}

TEST_F(Driver, DisabledTabKeepsThePageShownBefore) {
    static TABS t;
    t = TABS();
    t.pages[1].state = 0;
    built_pages.clear();
    tab_script = [] {
        t.Click_Tab(1);  // disabled: page 0 stays
        t.Click_Tab(2);
        KTW_Push_Key(KTW_KEY_ESCAPE);
    };
    EXPECT_EQ(Run_Multi_Page_Sheet(&t.d, 3, t.pages), 0);
    ASSERT_GE(built_pages.size(), 2u);
    EXPECT_EQ(built_pages[0], 0);
    EXPECT_EQ(built_pages.back(), 2);
    for (int p : built_pages) EXPECT_NE(p, 1);
}

void Disable_Itself(int, int) {
    built_pages.push_back(Get_Current_Page());
    if (Get_Current_Page() == 0) Set_Page_State(0, 0);
}

TEST_F(Driver, CurrentPageThatBecomesDisabledHandsOver) {
    TABS t;
    t.pages[0].build_function = Disable_Itself;
    t.pages[1].build_function = Disable_Itself;
    t.pages[2].build_function = Disable_Itself;
    t.d.preset_result = DIALOG_CONFIRM;
    built_pages.clear();
    EXPECT_EQ(Run_Multi_Page_Sheet(&t.d, 3, t.pages), 1);
    ASSERT_EQ(built_pages.size(), 2u);  // built once more before editing
    EXPECT_EQ(built_pages[0], 0);
    EXPECT_EQ(built_pages[1], 1);  // the first page whose state is not 0
}

// A tab click reaches the dialog's button function, which picks a page and ends the dialog.
struct TAB_REQUEST {
    int select;  // the page the button function selects
    bool ok;     // confirm, else cancel
    int refuse;  // the page change check refuses changes to this page (-1: none)
};
TAB_REQUEST tab_request;
std::vector<int> tab_results;
int seen_state = 0, seen_state_outside = 0;

int Select_and_End(int result) {
    tab_results.push_back(result);
    seen_state = Get_Page_State(1);
    seen_state_outside = Get_Page_State(7);
    Select_Page(tab_request.select);
    if (tab_request.ok) Request_Dialog_Ok();
    else Request_Dialog_Cancel();
    return 1;  // handled: the tab itself does not switch
}

int Refuse_Page(int, int new_page) { return new_page == tab_request.refuse ? 1 : 0; }

TEST_F(Driver, ButtonFunctionSelectsAPageAndEndsTheDialog) {
    struct Case {
        TAB_REQUEST request;
        int result, closed_on;
    } const cases[] = {
        {{1, true, -1}, 1, 1},   // confirmed on the selected page
        {{1, false, -1}, 0, 1},  // cancelled
        {{2, true, 2}, 1, 0},    // the check refuses page 2: page 0 stays
        {{9, true, -1}, 1, 0},   // no such page: page 0 stays
    };
    for (const Case& c : cases) {
        static TABS t;
        t = TABS();
        t.pages[1].state = 5;
        t.d.button_function = Select_and_End;
        t.d.page_change_check = Refuse_Page;
        tab_request = c.request;
        tab_results.clear();
        tab_script = [] { t.Click_Tab(2); };
        EXPECT_EQ(Run_Multi_Page_Sheet(&t.d, 3, t.pages), c.result) << c.request.select;
        ASSERT_EQ(tab_results.size(), 1u) << c.request.select;
        EXPECT_EQ(tab_results[0], DIALOG_TAB_BASE + 2);
        EXPECT_EQ(seen_state, 5);
        EXPECT_EQ(seen_state_outside, -1);
        EXPECT_EQ(t.d.remembered_page, c.closed_on) << c.request.select;
    }
}

int rebuilds = 0;
void Ask_for_Rebuild(int, int) {
    ++rebuilds;
    Request_Page_Rebuild();
}

// A one-page dialog with the page `set_up` gives, confirmed after its first build.
int Run_Confirmed_Page(const std::function<void(SHEET_PAGE&)>& set_up) {
    SHEET_DIALOG d;
    SHEET_PAGE page;
    Init_Sheet_Dialog(&d);
    Init_Sheet_Pages(1, &page);
    set_up(page);
    d.preset_result = DIALOG_CONFIRM;
    return Run_Sheet_Dialog(&d, &page);
}

TEST_F(Driver, RebuildRequestBuildsTwicePerCycleNotMore) {
    rebuilds = 0;
    EXPECT_EQ(Run_Confirmed_Page([](SHEET_PAGE& page) { page.build_function = Ask_for_Rebuild; }), 1);
    EXPECT_EQ(rebuilds, 2);
}

// A page's table is drawn after its build unless the build hid it: the cell function runs
// for the table's one row when the table is shown, never when it is not.
int cells_drawn = 0;
int table_shown_flag = 1;
int Counting_Cell(int, int, int, int, void*) {
    ++cells_drawn;
    return 0;
}
void Page_With_Table(int, int table) {
    if (Get_Table_Row_Count(table) == 0) {
        const int row = 7;
        Append_Table_Row(table, &row);
    }
    Set_Page_Table_Shown(Get_Current_Page(), table_shown_flag);
}

TEST_F(Driver, PageTableIsDrawnOnlyWhileShown) {
    for (int shown : {1, 0}) {
        cells_drawn = 0;
        table_shown_flag = shown;
        EXPECT_EQ(Run_Confirmed_Page([](SHEET_PAGE& page) {
                      page.build_function = Page_With_Table;
                      page.cell_function = Counting_Cell;
                      page.row_size = sizeof(int);
                  }),
                  1);
        if (shown) {
            EXPECT_GT(cells_drawn, 0);
        } else {
            EXPECT_EQ(cells_drawn, 0);
        }
    }
    Set_Page_Table_Shown(0, 0);  // outside a dialog: nothing to change, no crash
}

TEST_F(Driver, MovedSheetReopensMovedBySameAmount) {
    static TABS t;
    t = TABS();
    static int first_x = 0, first_y = 0;
    built_pages.clear();
    tab_script = [] {
        Get_Sheet_Origin(&first_x, &first_y);
        // Drag the title bar 40 right and 30 down, then confirm.
        KTW_EVENT down;
        down.kind = KTW_EVENT_MOUSE_DOWN;
        down.button = KTW_BUTTON_LEFT;
        down.x = first_x + 100;
        down.y = first_y + 10;
        KTW_Push_Event(down);
        KTW_EVENT move = down;
        move.kind = KTW_EVENT_MOUSE_MOVE;
        move.x += 40;
        move.y += 30;
        KTW_Push_Event(move);
        KTW_EVENT up = move;
        up.kind = KTW_EVENT_MOUSE_UP;
        KTW_Push_Event(up);
        // The confirm button of the moved sheet.
        const int W = 350 + t.d.left + t.d.right;
        const int H = 100 + t.d.top + 33 + t.d.bottom + 27 + 30 + 10 + 10;
        KTW_Push_Click(first_x + 40 + W - 1 - t.d.right - 23 + 18, first_y + 30 + H - 1 - 29 + 11);
    };
    EXPECT_EQ(Run_Multi_Page_Sheet(&t.d, 3, t.pages), 1);
    static int second_x = 0, second_y = 0;
    tab_script = [] { Get_Sheet_Origin(&second_x, &second_y); };
    t.d.preset_result = DIALOG_CONFIRM;
    EXPECT_EQ(Run_Multi_Page_Sheet(&t.d, 3, t.pages), 1);
    EXPECT_EQ(second_x - first_x, 40);
    EXPECT_EQ(second_y - first_y, 30);
    // Back to the middle for the tests after this one.
    tab_script = [] {
        int x = 0, y = 0;
        Get_Sheet_Origin(&x, &y);
        KTW_EVENT down;
        down.kind = KTW_EVENT_MOUSE_DOWN;
        down.button = KTW_BUTTON_LEFT;
        down.x = x + 100;
        down.y = y + 10;
        KTW_Push_Event(down);
        KTW_EVENT move = down;
        move.kind = KTW_EVENT_MOUSE_MOVE;
        move.x -= 40;
        move.y -= 30;
        KTW_Push_Event(move);
        KTW_EVENT up = move;
        up.kind = KTW_EVENT_MOUSE_UP;
        KTW_Push_Event(up);
        KTW_Push_Key(KTW_KEY_ESCAPE);
    };
    EXPECT_EQ(Run_Multi_Page_Sheet(&t.d, 3, t.pages), 0);
}

int quick_builds[2] = {0, 0};
void Quick_Page_0(int, int) { ++quick_builds[0]; }
void Quick_Page_1(int, int) { ++quick_builds[1]; }

TEST_F(Driver, QuickSheetStartsOnItsLastPageAndRemembers) {
    SHEET_PAGE pages[2];
    Init_Sheet_Pages(2, pages);
    pages[0].build_function = Quick_Page_0;
    pages[1].build_function = Quick_Page_1;
    quick_builds[0] = quick_builds[1] = 0;
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Run_Quick_Sheet(100, 300, "Schnell", 2, pages, nullptr, "HILFE"), 0);
    EXPECT_EQ(quick_builds[0], 0);  // no page left by an earlier quick sheet: the last page
    EXPECT_GE(quick_builds[1], 1);
    EXPECT_EQ(Run_Quick_Sheet(100, 300, "Schnell", 0, pages, nullptr, ""), 0);  // no pages: nothing
    EXPECT_EQ(Get_Dialog_Level(), 0);
}

int depth_seen = 0;
int nested_result = -1;
void Nest_Deeper(int, int) {
    depth_seen = std::max(depth_seen, Get_Dialog_Level());
    static SHEET_DIALOG d[8];
    static SHEET_PAGE p[8];
    const int level = Get_Dialog_Level();
    if (level > 6) return;
    Init_Sheet_Dialog(&d[level]);
    Init_Sheet_Pages(1, &p[level]);
    p[level].build_function = Nest_Deeper;
    d[level].preset_result = DIALOG_CONFIRM;
    const int r = Run_Sheet_Dialog(&d[level], &p[level]);
    if (level == DIALOG_LEVELS_MAX) nested_result = r;
}

TEST_F(Driver, SixthNestedDialogIsRefused) {
    SHEET_DIALOG d;
    SHEET_PAGE page;
    Init_Sheet_Dialog(&d);
    Init_Sheet_Pages(1, &page);
    page.build_function = Nest_Deeper;
    d.preset_result = DIALOG_CONFIRM;
    depth_seen = 0;
    nested_result = -1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run_Sheet_Dialog(&d, &page), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(depth_seen, DIALOG_LEVELS_MAX);
    EXPECT_EQ(nested_result, 0);  // the sixth was refused with a message
    EXPECT_EQ(Get_Dialog_Level(), 0);
}

}  // namespace
