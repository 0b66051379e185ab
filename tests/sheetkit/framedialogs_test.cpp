// Frame dialogs and drop-down lists: the finish sheet's three choices and cancel, the golden
// screens of the finish sheet and of an open drop-down list, the drop-down's keys (Escape keeps
// the index, Enter stores and moves on, Up at the first item changes nothing), its placement,
// validators, buttons and the utilisation bar.
#include "sheetkit/framedialogs.h"
#include "platform/textbytes.h"
#include "base/compfile.h"

#include "sheetkit/sva.h"
#include "tests/sheetkit/golden.h"
#include "tests/sheetkit/screen_fixture.h"

#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwsheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <string>
#include <vector>
#include <unistd.h>
#include <filesystem>
#include <limits>

namespace {

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override { sheetkit_test::Open_Test_Screen(480, 360); }
    void TearDown() override { sheetkit_test::Close_Test_Screen(); }
};

// The finish sheet on a 480 x 360 screen lies at (110, 83)-(369, 277): cancel in the middle of
// (140, 249)-(175, 270), OK of (319, 249)-(354, 270), the content from (120, 123); a radio
// label at content (40, y) is clicked 10 px right of x and 4 px above its base line.
TEST_F(Dialogs, FinishSheetChoices) {
    struct Case {
        int radio_y;  // 0: no radio clicked
        bool cancel;
        int expected;
    } const cases[] = {{0, false, 1}, {0, true, -1}, {68, false, 2}, {98, false, 0}, {98, true, -1}, {38, false, 1}};
    for (const Case& c : cases) {
        KTW_Clear_Events();
        if (c.radio_y) KTW_Push_Click(120 + 50, 123 + c.radio_y - 4);
        KTW_Push_Click(c.cancel ? 158 : 337, 260);
        EXPECT_EQ(Ask_Finish_Editing(), c.expected) << c.radio_y << " " << c.cancel;
    }
    // Nothing queued: the made-up Escape cancels.
    KTW_Clear_Events();
    EXPECT_EQ(Ask_Finish_Editing(), -1);
}

TEST_F(Dialogs, GoldenFinishSheet) {
    const auto folder = sheetkit_test::Scratch_Folder();
    KTW_Set_Interactive_Run(true);
    KTW_Set_Screen_Folder(folder.c_str());
    KTW_Push_Click(120 + 50, 123 + 68 - 4);  // "speichern ohne zu rechnen"
    KTW_Push_Click(337, 260);
    EXPECT_EQ(Ask_Finish_Editing(), 2);
    ASSERT_GE(KTW_Saved_Screen_Count(), 1);
    sheetkit_test::Expect_Golden_File((folder / "screen_0001.png").string(), "finish_sheet.png");
}

const SVA_CHOICE_ITEM kGrades[] = {{0, "S235"}, {0, "S275"}, {0, "S355"}, {4, "S420"}, {0, "S460"}};

class DropDown : public Dialogs {
protected:
    void SetUp() override {
        Dialogs::SetUp();
        Set_NoFrameFlag_to_Next_PropSheet();
        ASSERT_GT(Define_Prop_Sheet(0, 0, 479, 359, 0, 1, "", 0, 0), 0);
        area_ = Open_SVA(10, 10, 400, 300, 0, 1);
    }
    // The choice list at content (40, 60), its follower a float field; clicks the list.
    int Run(int* grade, double* next, void (*script)()) {
        Clear_SVA(area_);
        Add_Choice_List_to_SVA(area_, 40, 60, kGrades, 0, 8, 5, grade, nullptr);
        Add_Float_Field_to_SVA(area_, 40, 100, next, "%.1lf", 0, BLACK_CI, nullptr);
        Update_SVA(area_);
        KTW_Push_Click(10 + 45, 10 + 55);
        script();
        return Handle_SVA_Event(area_);
    }
    int area_ = -1;
};

TEST_F(DropDown, KeysAndClicks) {
    struct Case {
        const char* name;
        int start;
        void (*script)();
        int expected_grade;
        double expected_next;
    } const cases[] = {
        {"Escape keeps the index", 2,
         [] {
             KTW_Push_Key(KTW_KEY_DOWN);
             KTW_Push_Key(KTW_KEY_ESCAPE);
         },
         2, 1.0},
        {"Enter stores and moves on", 2,
         [] {
             KTW_Push_Key(KTW_KEY_DOWN);
             KTW_Push_Key(KTW_KEY_RETURN);
             KTW_Push_Text("\b\b\b9");
             KTW_Push_Key(KTW_KEY_RETURN);
         },
         3, 9.0},
        {"Up on the first item", 0,
         [] {
             KTW_Push_Key(KTW_KEY_UP);
             KTW_Push_Key(KTW_KEY_RETURN);
         },
         0, 1.0},
        {"Down on the last item", 4,
         [] {
             KTW_Push_Key(KTW_KEY_DOWN);
             KTW_Push_Key(KTW_KEY_RETURN);
         },
         4, 1.0},
        // Rows of 13 px from the list's top at base line + 5 = 75 (screen): row 4 at 75 + 2 + 52.
        {"a click on a row stores it and ends", 0, [] { KTW_Push_Click(10 + 60, 10 + 60 + 5 + 2 + 52 + 6); }, 4, 1.0},
        {"a click outside stores nothing", 1, [] { KTW_Push_Click(420, 340); }, 1, 1.0},
    };
    for (const auto& c : cases) {
        KTW_Clear_Events();
        int grade = c.start;
        double next = 1.0;
        EXPECT_EQ(Run(&grade, &next, c.script), 1) << c.name;
        EXPECT_EQ(grade, c.expected_grade) << c.name;
        EXPECT_DOUBLE_EQ(next, c.expected_next) << c.name;
    }
}

TEST_F(DropDown, GoldenOpenList) {
    const auto folder = sheetkit_test::Scratch_Folder();
    KTW_Set_Interactive_Run(true);
    KTW_Set_Screen_Folder(folder.c_str());
    int grade = 2;
    double next = 1.0;
    Run(&grade, &next, [] { KTW_Push_Key(KTW_KEY_ESCAPE); });
    EXPECT_EQ(grade, 2);
    const int n = KTW_Saved_Screen_Count();
    ASSERT_GE(n, 1);
    char name[32];
    std::snprintf(name, sizeof name, "screen_%04d.png", n);
    sheetkit_test::Expect_Golden_File((folder / name).string(), "dropdown_open.png");
}

TEST(Validators, ClampAndAbsolute) {
    struct Case {
        double* (*f)(double*);
        double in, out;
    } const cases[] = {
        {Validate_Not_Negative, -2.5, 0},  {Validate_Not_Negative, 3, 3},    {Validate_Not_Below_One, 0.5, 1},
        {Validate_Not_Below_One, 2, 2},    {Validate_Unit_Range, -1, 0},     {Validate_Unit_Range, 1.5, 1},
        {Validate_Unit_Range, 0.25, 0.25}, {Validate_Absolute_Value, -4, 4}, {Validate_Absolute_Value, 4, 4},
    };
    for (const Case& c : cases) {
        double v = c.in;
        EXPECT_EQ(c.f(&v), &v);
        EXPECT_DOUBLE_EQ(v, c.out) << c.in;
    }
}

TEST(ImportCaption, FourLines) {
    const std::string text = Get_Import_Button_Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_EQ(text.rfind("Schnittgr", 0), 0u);
}

}  // namespace

namespace {

// The info sheet on 480 x 360 with a content of 200 x 60: 220 x 145 px at (130, 108)-(349, 252);
// cancel in the middle of (160, 224)-(195, 245), OK of (299, 224)-(334, 245).
TEST_F(Dialogs, InfoSheetKinds) {
    static int calls = 0;
    auto fill = [](int area, int x, int* y, void*) {
        ++calls;
        Add_Text_to_SVA(area, x, *y, "Es sind mehr als 10 Lastkollektive zu berechnen.", 0x1000, BLACK_CI, 0);
        *y += 22;
    };
    struct Case {
        int kind;
        int click_x;
        int expected;
    } const cases[] = {{1, 317, 1}, {1, 178, 0}, {0, 317, 1}, {-1, 317, 0}, {-1, 178, 0}};
    for (const Case& c : cases) {
        KTW_Clear_Events();
        calls = 0;
        KTW_Push_Click(c.click_x, 235);
        EXPECT_EQ(Run_Info_Sheet(c.kind, 200, 60, nullptr, nullptr, fill), c.expected) << c.kind << " " << c.click_x;
        EXPECT_GE(calls, 1);
    }
}

class Buttons : public Dialogs {
protected:
    void SetUp() override {
        Dialogs::SetUp();
        Set_NoFrameFlag_to_Next_PropSheet();
        ASSERT_GT(Define_Prop_Sheet(0, 0, 479, 359, 0, 1, "", 0, 0), 0);
        area_ = Open_SVA(10, 10, 400, 300, 0, 1);
    }
    int area_ = -1;
};

// A click is reported on the rebuild that follows it, into the int of the button clicked. (The
// drop-down tests before this one confined the pointer to their lists; the clicks here land
// where they are sent only because closing a list lifts its confinement.)
TEST_F(Buttons, ClicksAreReportedOnTheRebuild) {
    int first = 0, second = 0, updown = 0, zone = 0;
    auto build = [&] {
        Clear_SVA(area_);
        Add_Action_Button_to_SVA(area_, 60, 40, &first, "Vorbemerkungen", 0);
        Add_Action_Button_to_SVA(area_, 60, 80, &second, "Profilmanager", 1);
        Add_UpDown_Button_to_SVA(area_, 200, 40, &updown);
        Add_Area_Button_to_SVA(area_, 300, 100, 340, 140, &zone, "Zone");
        Update_SVA(area_);
    };
    build();
    KTW_Push_Click(10 + 60 + 30, 10 + 40 - 4);  // on the label of the first button
    EXPECT_EQ(Handle_SVA_Event(area_), 1);
    EXPECT_EQ(first, 0);  // not before the rebuild
    build();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    first = 0;
    KTW_Push_Click(10 + 200 + 8, 10 + 40 + 2);  // the lower half of the up/down button
    Handle_SVA_Event(area_);
    build();
    EXPECT_EQ(updown, 2);
    KTW_Push_Click(10 + 320, 10 + 120);
    Handle_SVA_Event(area_);
    build();
    EXPECT_EQ(zone, 1);
    EXPECT_EQ(first, 0);
}

// The work button is an action button with its own picture, always labelled: a click on it is
// reported on the rebuild, into its int, and no other button's.
TEST_F(Buttons, WorkButtonClickReportedOnTheRebuild) {
    int work = 0, action = 0;
    auto build = [&] {
        Clear_SVA(area_);
        Add_Action_Button_to_SVA(area_, 60, 40, &action, "Vorbemerkungen", 0);
        Add_Work_Button_to_SVA(area_, 60, 120, &work, "Bearbeiten");
        Update_SVA(area_);
    };
    build();
    bool picture = false;
    for (const SVA_ELEMENT* e = SVA_Record(area_)->first; e; e = e->next)
        if (e->type == SVA_BITMAP && e->text && std::string(e->text).find("work_but.bmp") != std::string::npos)
            picture = true;
    EXPECT_TRUE(picture);
    KTW_Push_Click(10 + 60 + 30, 10 + 120 - 4);  // on its label
    EXPECT_EQ(Handle_SVA_Event(area_), 1);
    EXPECT_EQ(work, 0);
    build();
    EXPECT_EQ(work, 1);
    EXPECT_EQ(action, 0);
}

TEST_F(Buttons, UtilisationBar) {
    struct Case {
        double ratio;
        int filled;  // pixels of the bar's middle row in green
        bool red;
    } const cases[] = {{0.5, 51, false}, {1.0, 101, false}, {0.0, 1, false},
                       {1.5, 0, true},   {-0.1, 0, true},   {std::numeric_limits<double>::quiet_NaN(), 0, true}};
    for (const Case& c : cases) {
        Clear_SVA(area_);
        Add_Utilisation_Bar_to_SVA(area_, 20, 40, c.ratio);
        Update_SVA(area_);
        int green = 0, red = 0;
        for (int x = 30; x <= 130; ++x) {
            green += KTW_Screen_Pixel(x, 10 + 40 - 4) == 0x00E600;  // row y - 4: shade (0, 230, 0)
            red += KTW_Screen_Pixel(x, 10 + 40 - 1) == 0xFF0000;    // the red box under the text
        }
        EXPECT_EQ(green, c.filled) << c.ratio;
        EXPECT_EQ(red > 80, c.red) << c.ratio;
    }
}

// The import log of the component: POS1 + suffix + ".EXP" in a folder of its own.
class ImportLog : public Dialogs {
protected:
    void SetUp() override {
        Dialogs::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("kb_importlog_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        Set_Component_Base((dir_ / "POS1").c_str());
        Set_Import_Log_Suffix_Function(nullptr);
    }
    void TearDown() override {
        Set_Component_Base(nullptr);
        std::filesystem::remove_all(dir_);
        Dialogs::TearDown();
    }
    void Write_Log(const std::string& text) {
        std::FILE* f = std::fopen((dir_ / "POS1.EXP").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    std::filesystem::path dir_;
};

TEST_F(ImportLog, LinesCountedAsReadInPiecesOf199) {
    EXPECT_EQ(Count_Import_Log_Lines(), 0);  // no log
    struct Case {
        std::string text;
        int lines;
    } const cases[] = {
        {"Bauteil B1\n\nStab 3\n", 3},      // an empty line is read as "\n" and counts
        {"ohne Zeilenende", 1},             // the last line without its line end
        {std::string(250, 'x') + "\n", 2},  // 199 bytes, then the rest of the line
        {"", 0},
    };
    for (const auto& c : cases) {
        Write_Log(c.text);
        EXPECT_EQ(Count_Import_Log_Lines(), c.lines) << c.text.size();
    }
}

TEST_F(ImportLog, SheetListsTheLinesBelowTheHeading) {
    Set_NoFrameFlag_to_Next_PropSheet();
    ASSERT_GT(Define_Prop_Sheet(0, 0, 479, 359, 0, 1, "", 0, 0), 0);
    const int area = Open_SVA(10, 10, 460, 340, 0, 0);
    ASSERT_GE(area, 0);
    // Missing log: nothing added, y unchanged.
    int y = 30;
    Fill_Import_Log_Sheet(area, 15, &y, nullptr);
    EXPECT_EQ(y, 30);
    EXPECT_EQ(SVA_Record(area)->first, nullptr);
    // Heading at 30, lines from 30 + 22 = 52, 18 apart; the empty line only moves y:
    // "Bauteil B1" at 52, "Stab 3" at 88, next free y 52 + 3 * 18 = 106.
    Write_Log("Bauteil B1\n\nStab 3\n");
    Fill_Import_Log_Sheet(area, 15, &y, nullptr);
    EXPECT_EQ(y, 106);
    std::vector<std::pair<std::string, int>> texts;
    for (const SVA_ELEMENT* e = SVA_Record(area)->first; e; e = e->next)
        if (e->type == SVA_TEXT) texts.emplace_back(e->text, e->y);
    const std::vector<std::pair<std::string, int>> want = {
        {"Schnittgrößenimport: Informationen zum exportierenden Bauteil:"_cp.str(), 30},
        {"Bauteil B1", 52},
        {"Stab 3", 88},
    };
    EXPECT_EQ(texts, want);
}

}  // namespace
