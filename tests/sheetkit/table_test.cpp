// Editable tables: adding, deleting and duplicating rows, the limit of rows, the walk, sorting
// and filling a column, a golden screen of a table with its pictures, and a scripted run that
// adds a row, types 12.5, moves down, types 7, presses OK and reads the rows back.
#include "sheetkit/table.h"

#include "sheetkit/sva.h"
#include "tests/sheetkit/golden.h"

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwsheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

namespace {

struct Load {
    double n = 0;  // kN
    double m = 0;  // kNm
};

int Cells(int, int area, int x0, int top, void* record) {
    auto* row = static_cast<Load*>(record);
    Add_Float_Field_to_SVA(area, x0 + 60, top + 15, &row->n, "%8.2lf", 0, BLACK_CI, nullptr);
    Add_Float_Field_to_SVA(area, x0 + 160, top + 15, &row->m, "%8.2lf", 0, BLACK_CI, nullptr);
    return 0;
}

class Table : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(480, 360);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_RFont();
        KTW_Clear_Events();
        M_LEFT = 0;  // a click a test left half-taken
        Set_NoFrameFlag_to_Next_PropSheet();
        ASSERT_GT(Define_Prop_Sheet(0, 0, 479, 359, 0, 1, "", 0, 0), 0);
        area_ = Open_SVA(10, 10, 400, 300, 0, 1);
        table_ = Define_Table(area_, 20, 0, 330, 24, sizeof(Load), Cells);
        ASSERT_GE(table_, 0);
        Set_Table_Button(table_, TABLE_DELETE_BUTTON, 250, 4);
        Set_Table_Button(table_, TABLE_DUPLICATE_BUTTON, 275, 4);
        Set_Table_Button(table_, TABLE_ADD_ROW_BUTTON, 250, 4);
        Set_Table_Button(table_, TABLE_ROW_NUMBERS, 30, 15);
        const Load blank;
        Set_Table_New_Row(table_, &blank);
    }
    void TearDown() override {
        Undefine_Tables_of_SVA(area_);
        Close_All_SVAs();
        while (KTW_Prop_Sheet_Depth() > 0) Undefine_Prop_Sheet();
        KTW_Clear_Events();
        KTW_Set_Interactive_Run(false);
        Exit_Grafik_Mode();
        KTW_Set_Screen_Size(1280, 1024);
    }
    void Rebuild() {
        Clear_SVA(area_);
        Draw_Table(table_);
        Update_SVA(area_);
    }
    std::vector<double> Column_N() {
        std::vector<double> v;
        for (void* r = Get_First_Table_Row(table_); r; r = Get_Next_Table_Row(table_))
            v.push_back(static_cast<Load*>(r)->n);
        return v;
    }
    // Clicks the content point and handles it as the page does.
    int Click(int x, int y) {
        int sx = 0, sy = 0;
        Inquire_SVA_Scroll_Origin(area_, &sx, &sy);
        KTW_Push_Click(10 + x - sx, 10 + y - sy);
        return Handle_Table_Event(table_);
    }
    int area_ = -1, table_ = -1;
};

TEST_F(Table, EmptyTableShowsTheAddButtonAndAddsTheTemplate) {
    Load t{5, 6};
    Set_Table_New_Row(table_, &t);
    Rebuild();
    EXPECT_EQ(Click(250 + 10, 20 + 12), 2);
    ASSERT_EQ(Get_Table_Row_Count(table_), 1);
    EXPECT_DOUBLE_EQ(static_cast<Load*>(Get_First_Table_Row(table_))->n, 5.0);
}

std::vector<std::pair<int, int>> cell_origins;
int Recording_Cells(int mode, int area, int x0, int top, void* record) {
    cell_origins.emplace_back(x0, top);
    return Cells(mode, area, x0, top, record);
}

TEST_F(Table, MovedTableDrawsItsRowsAndButtonsAtTheNewPlace) {
    Undefine_Table(table_);
    table_ = Define_Table(area_, 20, 0, 330, 24, sizeof(Load), Recording_Cells);
    ASSERT_GE(table_, 0);
    Set_Table_Button(table_, TABLE_DELETE_BUTTON, 250, 4);
    for (double n : {1.0, 2.0}) {
        Load l{n, 0};
        Append_Table_Row(table_, &l);
    }
    // From y 20, x0 0 to y 60, x0 15: the rows at x0 15, tops 60 and 60 + 24 = 84; the delete
    // button of the first row from (0 + 250, 20) to (15 + 250, 60).
    Move_Table(table_, 60, 15);
    cell_origins.clear();
    Rebuild();
    EXPECT_EQ(cell_origins, (std::vector<std::pair<int, int>>{{15, 60}, {15, 84}}));
    EXPECT_EQ(Click(250 + 6, 20 + 12), 0);  // the old place is empty now
    EXPECT_EQ(Get_Table_Row_Count(table_), 2);
    KTW_Clear_Events();  // the click the table did not take
    M_LEFT = 0;
    EXPECT_EQ(Click(15 + 250 + 6, 60 + 12), 2);
    EXPECT_EQ(Column_N(), (std::vector<double>{2}));
    Move_Table(99, 0, 0);  // no such table: nothing
}

TEST_F(Table, DeleteAndDuplicateRows) {
    for (double n : {1.0, 2.0}) {
        Load l{n, 0};
        Append_Table_Row(table_, &l);
    }
    Rebuild();
    // Duplicating the last row makes the copy the new tail.
    EXPECT_EQ(Click(275 + 8, 20 + 24 + 12), 2);
    EXPECT_EQ(Column_N(), (std::vector<double>{1, 2, 2}));
    Rebuild();
    EXPECT_EQ(Click(250 + 6, 20 + 12), 2);  // delete the first row
    EXPECT_EQ(Column_N(), (std::vector<double>{2, 2}));
    Rebuild();
    Click(250 + 6, 20 + 12);
    Rebuild();
    EXPECT_EQ(Click(250 + 6, 20 + 12), 2);  // the only row
    EXPECT_EQ(Get_Table_Row_Count(table_), 0);
    EXPECT_EQ(Get_First_Table_Row(table_), nullptr);
    EXPECT_EQ(Click(380, 250), 0);  // outside the table
}

TEST_F(Table, MaximumRowsHideTheAddButtonAndGreyTheDuplicates) {
    Set_Table_Max_Rows(table_, 3);
    for (int k = 0; k < 3; ++k) {
        Load l{static_cast<double>(k), 0};
        Append_Table_Row(table_, &l);
    }
    Rebuild();
    EXPECT_EQ(Click(275 + 8, 20 + 12), 1);            // no duplicate at the limit
    EXPECT_EQ(Click(250 + 10, 20 + 3 * 24 + 12), 1);  // no add-row button: nothing is added
    EXPECT_EQ(Get_Table_Row_Count(table_), 3);
}

TEST_F(Table, RowNumbersOfRecordPointers) {
    Load a{1, 0}, b{2, 0};
    Append_Table_Row(table_, &a);
    Append_Table_Row(table_, &b);
    EXPECT_EQ(Get_Table_Row_Number(table_, Get_First_Table_Row(table_)), 1);
    EXPECT_EQ(Get_Table_Row_Number(table_, Get_Next_Table_Row(table_)), 2);
    EXPECT_EQ(Get_Table_Row_Number(table_, &a), 0);  // the caller's record is not in the table
    EXPECT_EQ(Define_Table(area_, 0, 0, 10, 10, 0, nullptr), -1);
}

TEST_F(Table, SortAndFillColumns) {
    Add_Table_Column(table_, 60, 8, 0, TABLE_COLUMN_SORTABLE | TABLE_COLUMN_FILLABLE, "%8.2lf", offsetof(Load, n));
    auto set = [&](std::vector<double> values) {
        Delete_Table_Rows(table_);
        for (double v : values) {
            Load l{v, v * 10};
            Append_Table_Row(table_, &l);
        }
    };
    set({3, 1, 2});
    void* first = Get_First_Table_Row(table_);
    Sort_Table_Column(table_, 0, true);
    EXPECT_EQ(Column_N(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Get_First_Table_Row(table_), first);  // contents move, the rows stay
    EXPECT_DOUBLE_EQ(static_cast<Load*>(first)->m, 10.0);
    Sort_Table_Column(table_, 0, false);
    EXPECT_EQ(Column_N(), (std::vector<double>{3, 2, 1}));
    set({2, 1, 2});
    Sort_Table_Column(table_, 0, true);
    EXPECT_EQ(Column_N(), (std::vector<double>{1, 2, 2}));

    struct Case {
        int rows, range;
        double first, last;
        std::vector<double> expected;
    } const cases[] = {
        {4, 2, 2, 3, {0, 10, 15, 0}},  // rows 2 and 3 of four
        {3, 2, 5, 1000, {0, 0, 0}},    // first row beyond the table: nothing
        {3, 1, 0, 0, {10, 15, 20}},    // the whole column
        {3, 2, 2, 1000, {0, 10, 15}},  // to the end of the table
    };
    for (const Case& c : cases) {
        set(std::vector<double>(static_cast<size_t>(c.rows), 0.0));
        Fill_Table_Column(table_, 0, c.range, c.first, c.last, 10, 5);
        EXPECT_EQ(Column_N(), c.expected) << c.range << " " << c.first;
    }
}

TEST_F(Table, GoldenTableWithItsPictures) {
    for (double n : {12.5, -3.0}) {
        Load l{n, n * 2};
        Append_Table_Row(table_, &l);
    }
    Rebuild();
    sheetkit_test::Expect_Golden_Screen("table.png");
}

// The page of a scripted run: the table in its area, an escape area over the area and OK.
TEST_F(Table, ScriptedRunAddsARowTypesAndReadsBack) {
    Load first{0, 0};
    Append_Table_Row(table_, &first);
    const int escape = Add_Escape_Area_to_PS(10, 10, 383, 300, 1, 20);
    (void)escape;
    Add_Single_Button_to_PS(420, 320, 1, 2, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    const std::filesystem::path folder = sheetkit_test::Scratch_Folder();
    const std::filesystem::path script = folder / "table.ktw";
    // The add-row button lies under the first row at (0 + 250, 20 + 24 + 4) in the content,
    // 10 px further on the screen; the field of row 1 at (60, 20 + 15), row 2 one row lower.
    std::ofstream(script) << "# add a row, edit both, OK\n"
                             "click 265 62\n"
                             "click 75 41\n"
                             "key End\n"
                             "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                             "text 12.5\n"
                             "key Down\n"
                             "key End\n"
                             "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                             "text 7\n"
                             "key Return\n"
                             "click 438 331\n";
    ASSERT_EQ(KTW_Load_Event_Script(script.c_str()), 0);
    int answer = 0;
    for (int guard = 0; guard < 50; ++guard) {
        Rebuild();
        answer = Edit_Prop_Sheet();
        if (answer == 20) {
            Handle_Table_Event(table_);
            continue;
        }
        break;
    }
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(Column_N(), (std::vector<double>{12.5, 7.0}));
}

}  // namespace

namespace {

// The fill sheet on 480 x 360 lies at (77, 61)-(403, 299): "Zeilenausschnitt" at (187, 128),
// the row fields from (167, 152) and (314, 152), start and increment from (274, 194) and
// (274, 226), OK in the middle of (362, 271)-(397, 292).
void Type_Into(const std::filesystem::path& script, int x, int y, const char* value) {
    std::ofstream out(script, std::ios::app);
    out << "click " << x << " " << y << "\nkey End\n";
    for (int k = 0; k < 12; ++k) out << "key Backspace\n";
    out << "text " << value << "\n";
}

TEST_F(Table, FillSheetFillsTheChosenRows) {
    Add_Table_Column(table_, 60, 8, 0, TABLE_COLUMN_FILLABLE, "%8.2lf", offsetof(Load, n));
    struct Case {
        int rows;
        const char *first, *last;
        std::vector<double> expected;
    } const cases[] = {
        {4, "2", "3", {0, 10, 15, 0}},
        {3, "5", "1", {0, 0, 0}},  // the last row is raised to the first: nothing in a table of three
    };
    for (const Case& c : cases) {
        Delete_Table_Rows(table_);
        for (int k = 0; k < c.rows; ++k) {
            Load l;
            Append_Table_Row(table_, &l);
        }
        const auto script = sheetkit_test::Scratch_Folder() / "fill.ktw";
        std::ofstream(script) << "click 193 134\n";
        Type_Into(script, 172, 162, c.first);
        Type_Into(script, 320, 162, c.last);
        Type_Into(script, 280, 204, "10");
        Type_Into(script, 280, 236, "5");
        std::ofstream(script, std::ios::app) << "click 380 282\n";
        ASSERT_EQ(KTW_Load_Event_Script(script.c_str()), 0);
        EXPECT_EQ(Run_Table_Fill_Sheet(table_, 0), 1);
        EXPECT_EQ(Column_N(), c.expected) << c.first << " " << c.last;
        KTW_Clear_Events();
    }
    // Cancelled (the queue runs dry: Escape): nothing changes.
    EXPECT_EQ(Run_Table_Fill_Sheet(table_, 0), 0);
}

}  // namespace
