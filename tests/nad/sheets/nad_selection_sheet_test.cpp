// The sheets "Nationale Anwendungsdokumente" and "Warnung" driven by event scripts: choosing a
// set with OK, cancelling, Escape, the parameter-set editor adding a set, and the warning sheet
// for a set that is not there.
#include "nad/sheets/nad_selection_sheet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "nad/nad.h"
#include "nad/nad_selection.h"
#include "platform/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/system/messages.h"
#include "tests/nad/nad_fixture.h"
#include "tests/sheetkit/golden.h"

namespace {

// On the 640 x 480 screen the selection sheet first stands centred: (175, 95)-(465, 384). Its
// list area begins at (187, 155); row i spans content y 4 + 25 i to 28 + 25 i.
constexpr int kLeft = 175;
constexpr int kTop = 95;
void Click_Row(int row) { KTW_Push_Click(kLeft + 12 + 100, kTop + 60 + 5 + 25 * row + 10); }
void Click_Ok() { KTW_Push_Click(kLeft + 250 + 18, kTop + 261 + 11); }
void Click_Cancel() { KTW_Push_Click(kLeft + 16 + 18, kTop + 261 + 11); }
// The editor button of the header, 9 x 7 at content (251, 7) of the area from (187, 130).
void Click_Editor() { KTW_Push_Click(kLeft + 12 + 251 + 4, kTop + 35 + 7 + 3); }
// The warning sheet stands at (190, 128)-(450, 352), its area from (200, 168); the choose
// button is 40 x 41 at content (173, 124).
void Click_Choose() { KTW_Push_Click(200 + 173 + 20, 168 + 124 + 20); }

// The first screen saved into the folder (numbers count on over the run).
std::string First_Screen(const std::filesystem::path& folder) {
    std::string first;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (first.empty() || entry.path().string() < first) first = entry.path().string();
    return first;
}

class NadSheets : public nad_test::NadTest {
protected:
    std::filesystem::path screens;
    void SetUp() override {
        NadTest::SetUp();
        // DATA: the fixture sets and the generated picture buttons.
        const std::filesystem::path own_data = tmp / "data";
        std::filesystem::copy(data, own_data, std::filesystem::copy_options::recursive);
        const std::string command =
            std::string(MAKE_PICTURES) + " " + (tmp / "bitmaps").string() + " " + (own_data / "NAD").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        data = own_data;
        ::setenv("DATA", data.c_str(), 1);
        Copy_User_Sets();  // "Mein Büro-Satz" (1.NAD), "Österreich" (2.NAD); 4.NAD behind a gap

        KTW_Set_Screen_Size(640, 480);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_Prop_Sheets();
        KTW_Clear_Events();
        KTW_Set_Interactive_Run(true);
        Init_Mouse_Move_Restriction(-100000, -100000, 100000, 100000);
        Set_Prop_Sheet_Screen_Base(0, 0, 639, 479);
        Forget_NAD_Sheet_Places();
        Install_NAD_Sheets();
        Set_NAD_Warning_Handler(Show_NAD_Warning_Sheet);
        Set_NAD_by_Name("Deutschland");
        screens = tmp / "screens";
        std::filesystem::create_directories(screens);
    }
    void TearDown() override {
        KTW_Set_Screen_Folder(nullptr);
        Set_NAD_Selection_Sheet(nullptr);
        KTW_Set_Interactive_Run(false);
        Exit_Prop_Sheets();
        KTW_Clear_Events();
        NadTest::TearDown();
    }
};

}  // namespace

// Partial factors of the two built-in sets: the recommended values of EN 1993-1-1, 6.1 Note 2B
// (γM0 = 1.00, γM1 = 1.00, γM2 = 1.25), and those of the German annex DIN EN 1993-1-1/NA
// (γM1 = 1.10).
TEST_F(NadSheets, OkActivatesTheClickedSet) {
    KTW_Set_Screen_Folder(screens.c_str());
    Click_Row(0);
    Click_Ok();
    EXPECT_EQ(Edit_NAD_Selection(), 1);
    EXPECT_STREQ(Get_NAD_Name(), "EC-Standardparameter");
    EXPECT_DOUBLE_EQ(Get_NAD_EC3_Block()->ec3_1.gamma_M1, 1.0);
    EXPECT_DOUBLE_EQ(Get_NAD_EC3_Block()->ec3_1.gamma_M2, 1.25);
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), 0);
    // The sheet as it opened: "Deutschland" chosen on white, the built-in sets in blue-green.
    const std::string screen = First_Screen(screens);
    ASSERT_FALSE(screen.empty());
    sheetkit_test::Expect_Golden_File(screen, "nad_selection.png");
}

// The opening entry of the selection is the same sheet: a click on the recommended set and OK
// activate it (γM2 = 1.25, EN 1993-1-1 6.1 Note 2B), cancel keeps it.
TEST_F(NadSheets, OpeningEntryIsTheSelection) {
    Click_Row(0);
    Click_Ok();
    EXPECT_EQ(Open_NAD_Selection(), 1);
    EXPECT_STREQ(Get_NAD_Name(), "EC-Standardparameter");
    EXPECT_DOUBLE_EQ(Get_NAD_EC3_Block()->ec3_1.gamma_M2, 1.25);
    Click_Row(1);
    Click_Cancel();
    EXPECT_EQ(Open_NAD_Selection(), 1);
    EXPECT_STREQ(Get_NAD_Name(), "EC-Standardparameter");
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), 0);
}

TEST_F(NadSheets, CancelAndEscapeKeepThePreviousSet) {
    Click_Row(2);  // "Mein Büro-Satz", then cancel
    Click_Cancel();
    EXPECT_EQ(Edit_NAD_Selection(), 1);
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    EXPECT_DOUBLE_EQ(Get_NAD_EC3_Block()->ec3_1.gamma_M1, 1.1);

    Click_Row(0);
    KTW_Push_Key(KTW_KEY_ESCAPE);
    Edit_NAD_Selection();
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");

    KTW_Clear_Events();  // nothing at all: the made-up leaving cycle cancels
    Edit_NAD_Selection();
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), 0);
}

TEST_F(NadSheets, AUserSetChosenByMouseAndReturn) {
    Click_Row(3);                  // "Österreich"
    KTW_Push_Key(KTW_KEY_RETURN);  // the pointer stands on cancel: Return presses it
    Edit_NAD_Selection();
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");

    Click_Row(3);
    Click_Ok();
    Edit_NAD_Selection();
    EXPECT_STREQ(Get_NAD_Name(), "Österreich"_cp);
    EXPECT_STREQ(Get_NAD_Display_Name(), "Österreich (benutzerdefiniert)"_cp);
}

TEST_F(NadSheets, TheEditorStartsWithTheActiveSetAndTheListIsReadAgain) {
    // A stand-in for the parameter-set editor: it notes its argument and closes the gap in the
    // numbering, so that set 4 ("Nach der Lücke") becomes set 3 and joins the list.
    const std::filesystem::path exec = tmp / "exec";
    std::filesystem::create_directories(exec);
    const std::filesystem::path note = tmp / "tavelo_argument";
    {
        std::ofstream script(exec / "Tavelo");
        script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << note.string() << "'\nmv '"
               << (dram / "NADS" / "4.NAD").string() << "' '" << (dram / "NADS" / "3.NAD").string() << "'\n";
    }
    ::chmod((exec / "Tavelo").c_str(), 0755);
    ::setenv("EXEC", exec.c_str(), 1);

    Click_Editor();
    Click_Row(4);
    Click_Ok();
    Edit_NAD_Selection();
    std::ifstream in(note);
    std::string argument;
    std::getline(in, argument);
    EXPECT_EQ(argument, "Deutschland");
    ASSERT_EQ(Get_NAD_List()->count, 5);
    EXPECT_STREQ(Get_NAD_Name(), "Nach der Lücke"_cp);
    EXPECT_EQ(Get_NAD_Flag_Index(), 7);
}

TEST_F(NadSheets, AnEditorThatCannotStartIsSaidSo) {
    ::setenv("EXEC", (tmp / "no_such_folder").c_str(), 1);
    KTW_Set_Message_Echo(false);
    KTW_Clear_Recorded_Messages();
    Click_Editor();
    KTW_Push_Key(KTW_KEY_RETURN);  // the message's OK
    Click_Ok();
    EXPECT_EQ(Edit_NAD_Selection(), 1);
    const auto messages = KTW_Recorded_Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines[0], "Der Editor der Anwendungsdokumente (Tavelo)");
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    EXPECT_EQ(Get_NAD_List()->count, 4);
    KTW_Set_Message_Echo(true);
}

TEST_F(NadSheets, WarningSheetForAMissingSet) {
    // Acknowledged with Return: "Deutschland" stays in force.
    KTW_Set_Screen_Folder(screens.c_str());
    KTW_Push_Key(KTW_KEY_RETURN);
    Set_NAD_by_Name("Gibt es nicht");
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), 0);
    const std::string screen = First_Screen(screens);
    ASSERT_FALSE(screen.empty());
    sheetkit_test::Expect_Golden_File(screen, "nad_warning.png");
    KTW_Set_Screen_Folder(nullptr);

    // The picture button opens the selection: the recommended values are chosen there.
    Click_Choose();
    Click_Row(0);
    Click_Ok();
    Set_NAD_by_Name("Gibt es nicht");
    EXPECT_STREQ(Get_NAD_Name(), "EC-Standardparameter");
    EXPECT_DOUBLE_EQ(Get_NAD_EC3_Block()->ec3_1.gamma_M1, 1.0);

    // A set that is there shows no warning (nothing queued would leave it, too).
    KTW_Clear_Events();
    Set_NAD_by_Name("Mein Büro-Satz"_cp);
    EXPECT_STREQ(Get_NAD_Name(), "Mein Büro-Satz"_cp);
}

TEST_F(NadSheets, TheSheetKeepsItsPlaceWhenDragged) {
    // Dragging the title bar 40 px to the right and 20 px down, then OK at the moved place.
    KTW_EVENT e;
    e.kind = KTW_EVENT_MOUSE_DOWN;
    e.button = KTW_BUTTON_LEFT;
    e.x = kLeft + 100;
    e.y = kTop + 10;
    KTW_Push_Event(e);
    e.kind = KTW_EVENT_MOUSE_UP;
    e.x = kLeft + 140;
    e.y = kTop + 30;
    KTW_Push_Event(e);
    KTW_Push_Click(kLeft + 40 + 250 + 18, kTop + 20 + 261 + 11);
    Edit_NAD_Selection();
    int x = 0, y = 0;
    Get_NAD_Selection_Sheet_Centre(&x, &y);
    EXPECT_EQ(x, 320 + 40);
    EXPECT_EQ(y, 240 + 20);
}
