// The sheet "Ausdrucksteuerung" driven by scripted events: the tabular results with one load
// combination printed in detail, OK and break both keeping the edits, the clamps of the
// tolerance and of the combination number, and the sub-choice read back from a record.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "stahl_ec3/pages/oliprops_sheet.h"
#include "tests/sheetkit/golden.h"

namespace {

// On the 800 x 600 screen the sheet (370 x 585) stands centred at (215, 8)-(584, 592); its
// view area begins at (225, 50). A check box or radio button at content (x, y) is hit at
// (x + 5, y - 4), a number field at content (x, y) the same way.
int Sx(int x) { return 225 + x + 5; }
int Sy(int y) { return 50 + y - 4; }
void Click(int x, int y) { KTW_Push_Click(Sx(x), Sy(y)); }
void Type_Into(int x, int y, const char* text) {
    Click(x, y);
    KTW_Push_Key(KTW_KEY_END);  // the click puts the cursor where it lands
    KTW_Push_Text("\b\b\b\b\b\b");
    KTW_Push_Text(text);
    KTW_Push_Key(KTW_KEY_TAB);
}
void Click_Ok() { KTW_Push_Click(584 - 40 + 18, 592 - 29 + 11); }
void Click_Break() { KTW_Push_Click(215 + 14 + 18, 592 - 29 + 11); }
// Content positions: "tabellarisch" (55, 292), "Lastkombination detailliert: Nr." (75, 328) with
// its field behind it on y 328, "minimal" (55, 274), the tolerance field on y 484 while the
// tabular results are chosen.
constexpr int kTabular[2] = {55, 292};
constexpr int kByNumber[2] = {75, 328};
int Number_Field_X() {
    int x = 0;
    Get_Oliprops_Field_Places(nullptr, &x, nullptr);
    return x;
}
int Tolerance_Field_X() {
    int x = 0;
    Get_Oliprops_Field_Places(nullptr, nullptr, &x);
    return x;
}
constexpr int kMinimal[2] = {55, 274};
constexpr int kToleranceY = 484;

std::string Record_Text(const OLIPROPS_RECORD& rec) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&text, &size);
    EXPECT_EQ(Write_Oliprops_Record(f, &rec), 0);
    std::fclose(f);
    std::string out(text, size);
    std::free(text);
    return out;
}

class OlipropsSheet : public ::testing::Test {
protected:
    OLIPROPS_RECORD rec{};
    static void SetUpTestSuite() {
        const auto data = std::filesystem::temp_directory_path() / ("oliprops_sheet_" + std::to_string(::getpid()));
        const std::string command = std::string(MAKE_PICTURES) + " " + (data / "bitmaps").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        ::setenv("DATA", data.c_str(), 1);
    }
    void SetUp() override {
        KTW_Set_Screen_Size(800, 600);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_Prop_Sheets();
        KTW_Clear_Events();
        KTW_Set_Interactive_Run(true);
        Init_Mouse_Move_Restriction(-100000, -100000, 100000, 100000);
        Set_Prop_Sheet_Screen_Base(0, 0, 799, 599);
        Init_Oliprops_Record(&rec);
    }
    void TearDown() override {
        KTW_Set_Screen_Folder(nullptr);
        KTW_Set_Interactive_Run(false);
        Init_Oliprops_Record(&rec);
        Exit_Prop_Sheets();
        KTW_Clear_Events();
    }
};

}  // namespace

TEST_F(OlipropsSheet, TabularWithCombinationTwoInDetailIsStored) {
    const auto screens = sheetkit_test::Scratch_Folder();
    KTW_Set_Screen_Folder(screens.c_str());
    Click(kTabular[0], kTabular[1]);
    Click(kByNumber[0], kByNumber[1]);
    Type_Into(Number_Field_X(), 328, "2");
    Click_Ok();
    EXPECT_EQ(Run_Oliprops_Sheet(&rec), 1);
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), 0);
    EXPECT_EQ(rec.result_detail, 3);
    EXPECT_EQ(rec.detailed_combination, -2);
    // The record as the input file holds it: combination 2 in detail is stored as -2.
    EXPECT_EQ(Record_Text(rec), " 7\n 1 0 1 1 3 0.000000 0 1 1 1 1 -2 0 0 0.000000\n 0\n");
    // Shown again as choice 2 with number 2.
    int choice = 0;
    double number = 0;
    Combination_Choice_of_Record(rec.detailed_combination, &choice, &number);
    EXPECT_EQ(choice, 2);
    EXPECT_EQ(number, 2.0);
    KTW_Set_Screen_Folder(nullptr);
    std::string first;
    for (const auto& e : std::filesystem::directory_iterator(screens))
        if (first.empty() || e.path().string() < first) first = e.path().string();
    ASSERT_FALSE(first.empty());
    sheetkit_test::Expect_Golden_File(first, "oliprops_sheet.png");
}

TEST_F(OlipropsSheet, BreakKeepsTheEditsToo) {
    Click(kMinimal[0], kMinimal[1]);
    Click(55, 69);  // "Grafik" off
    Click_Break();
    EXPECT_EQ(Run_Oliprops_Sheet(&rec), 0);
    EXPECT_EQ(rec.result_detail, 0);
    EXPECT_EQ(rec.graphic, 0);
    // Escape leaves as break does; the choice under "tabellarisch" is kept as it was (1).
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Run_Oliprops_Sheet(&rec), 0);
    EXPECT_EQ(rec.detailed_combination, 1);
    EXPECT_EQ(Edit_Oliprops_Record(&rec), 0);  // nothing queued: leaves at once
}

TEST_F(OlipropsSheet, TheFieldsClampWhatIsTyped) {
    struct Case {
        const char* typed;
        double tolerance;          // 0 .. 10 per cent
        int detailed_combination;  // combination number at least 1
    } const cases[] = {
        {"12", 10.0, -12}, {"-1", 0.0, -1}, {"0", 0.0, -1}, {"2.5", 2.5, -3}, {"10", 10.0, -10},
    };
    for (const Case& c : cases) {
        Init_Oliprops_Record(&rec);
        Click(kByNumber[0], kByNumber[1]);
        Type_Into(Number_Field_X(), 328, c.typed);
        Type_Into(Tolerance_Field_X(), kToleranceY, c.typed);
        Click_Ok();
        EXPECT_EQ(Run_Oliprops_Sheet(&rec), 1) << c.typed;
        EXPECT_DOUBLE_EQ(rec.result_tolerance, c.tolerance) << c.typed;
        EXPECT_EQ(rec.detailed_combination, c.detailed_combination) << c.typed;
    }
}

TEST(OlipropsChoice, SubChoiceAndRecordValue) {
    struct Case {
        int stored;
        double number_before;
        int choice;
        double number;
    } const cases[] = {
        {-3, 1.0, 2, 3.0},  // combination 3 in detail
        {1, 5.0, 1, 5.0},   // governing combination; the number stays
        {0, 0.0, 0, 1.0},   // no detailed print; a number below 0.1 becomes 1
        {1, 0.05, 1, 1.0},
    };
    for (const Case& c : cases) {
        int choice = -1;
        double number = c.number_before;
        Combination_Choice_of_Record(c.stored, &choice, &number);
        EXPECT_EQ(choice, c.choice) << c.stored;
        EXPECT_EQ(number, c.number) << c.stored;
    }
    EXPECT_EQ(Detailed_Combination_of_Choice(1, 7), 1);
    EXPECT_EQ(Detailed_Combination_of_Choice(0, 7), 0);
    EXPECT_EQ(Detailed_Combination_of_Choice(2, 3), -3);
    EXPECT_EQ(Detailed_Combination_of_Choice(2, 0), -1);    // combination 0 becomes 1
    EXPECT_EQ(Detailed_Combination_of_Choice(2, 2.6), -3);  // the "3" the field shows
}

// The button "Vorbemerkungen" opens the comment editor (on 800 x 600 it is 550 px wide at
// (125, 100); its text from content (5, 60) of the area at (130, 134), "bestätigen" 40 px from
// the area's right end). A text of four characters or fewer leaves no remarks.
TEST_F(OlipropsSheet, RemarksOfFourCharactersOrFewerAreNone) {
    auto edit_remarks = [](const char* first_line, const char* second_line) {
        KTW_Push_Click(225 + 45, 50 + 44);  // the action button left of "Vorbemerkungen"
        KTW_Push_Click(130 + 5 + 8, 134 + 60 + 7);
        KTW_Push_Key(KTW_KEY_CTRL_A);
        KTW_Push_Text(first_line);
        if (second_line) {
            KTW_Push_Key(KTW_KEY_RETURN);
            KTW_Push_Text(second_line);
        }
        KTW_Push_Click(130 + 539 - 40 + 18, 134 + 15 + 18);  // "bestätigen"
        Click_Ok();
    };
    edit_remarks("Erste Zeile", "zweite Zeile");
    EXPECT_EQ(Run_Oliprops_Sheet(&rec), 1);
    ASSERT_NE(rec.remarks, nullptr);
    // The editor ends a new text with its line end.
    EXPECT_STREQ(rec.remarks, "Erste Zeile\nzweite Zeile\n");
    int lines = -1;
    Get_Oliprops_Sheet_State(nullptr, nullptr, &lines);
    EXPECT_EQ(lines, 2);
    // Written as length 25 and one word with '~' for the blanks (the line ends stay).
    EXPECT_EQ(Record_Text(rec), " 7\n 1 0 1 1 3 0.000000 0 1 1 1 1 1 0 0 0.000000\n 25 Erste~Zeile\nzweite~Zeile\n\n");

    edit_remarks("abc", nullptr);
    EXPECT_EQ(Run_Oliprops_Sheet(&rec), 1);
    EXPECT_EQ(rec.remarks, nullptr) << rec.remarks;
    Get_Oliprops_Sheet_State(nullptr, nullptr, &lines);
    EXPECT_EQ(lines, 0);
}
