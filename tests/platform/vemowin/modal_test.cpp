// Every modal call of the window library ends when the input runs out (the pointer leaves the
// screen, clicks there, Escape follows), and gives what the user chose when there is input.
// A call that would hang fails through CTest's time limit of this test program.
#include "platform/textbytes.h"
#include "platform/vemowin/filedialog.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwframe.h"
#include "platform/vemowin/ktwedit.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwhelp.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/system/messages.h"
#include "platform/vemowin/olionscreen.h"
#include "platform/vemowin/propsheet.h"
#include "tests/platform/system/scratch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using platform_test::Scratch_Folder;
using platform_test::Write_File;

class Modal : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(640, 480);
        Init_Grafik_Mode();
        Init_Prop_Sheets();
        KTW_Clear_Events();
        KTW_Clear_Recorded_Messages();
        KTW_Clear_Message_Answers();
        KTW_Set_Batch_Mode(false);
        KTW_Set_Message_Echo(false);
        KTW_Set_Interactive_Run(true);  // boxes and dialogs on the screen, as in a scripted run
        Init_Mouse_Move_Restriction(-100000, -100000, 100000, 100000);
    }
    void TearDown() override {
        Exit_Prop_Sheets();
        KTW_Set_Interactive_Run(false);
        KTW_Set_Message_Echo(true);
        KTW_Clear_Events();
    }
};

int Return_Seven(int, int) { return 7; }

}  // namespace

TEST_F(Modal, TheSheetEditorEndsWithItsBreakButton) {
    Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "Probe", 10, 1);
    Add_Single_Button_to_PS(120, 260, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Single_Button_to_PS(340, 260, 1, 2, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    EXPECT_EQ(Edit_Prop_Sheet(), 1);
    Undefine_Prop_Sheet();
}

TEST_F(Modal, TheNumberEditorEndsAndTakesWhatWasTyped) {
    double t = 20.0;
    EXPECT_EQ(Short_Edit_Float(100, 100, "%.1lf", &t), 0);
    EXPECT_DOUBLE_EQ(t, 20.0);
    // Typing then running out: the made-up click outside takes the text.
    KTW_Set_Float_Editor_Select_All(true);
    KTW_Push_Text("12.5");
    EXPECT_EQ(Short_Edit_Float(100, 100, "%.1lf", &t), 0);
    EXPECT_DOUBLE_EQ(t, 12.5);
    KTW_Push_Key(KTW_KEY_END);
    KTW_Push_Key(KTW_KEY_BACKSPACE);
    KTW_Push_Text("75");
    KTW_Push_Key(KTW_KEY_TAB);
    EXPECT_EQ(Short_Edit_Float(100, 100, "%.1lf", &t), 1);  // Tab moves on
    EXPECT_DOUBLE_EQ(t, 12.75);
}

TEST_F(Modal, TheTextEditorEndsAndKeepsItsBounds) {
    char text[11] = "Lasche";
    EXPECT_EQ(Short_Edit_Text(100, 100, text, 8, 0), 0);
    EXPECT_STREQ(text, "Lasche");
    Set_Short_Edit_Text_Scrollmode(10);
    KTW_Push_Text(" Nummer 12345");  // only 4 more fit into 10 characters
    KTW_Push_Key(KTW_KEY_RETURN);
    EXPECT_EQ(Short_Edit_Text(100, 100, text, 8, 0), 1);
    EXPECT_STREQ(text, "Lasche Num");
    KTW_Push_Key(KTW_KEY_HOME);
    KTW_Push_Key(KTW_KEY_DELETE);
    KTW_Push_Key(KTW_KEY_ESCAPE);  // Escape restores
    EXPECT_EQ(Short_Edit_Text(100, 100, text, 10, 0), 0);
    EXPECT_STREQ(text, "Lasche Num");
}

TEST_F(Modal, TheMenuEndsAndRunsTheChosenEntry) {
    static const MENUE_ENTRY sub[] = {{"Unterpunkt", "_SUB", nullptr, nullptr, 42},
                                      {nullptr, nullptr, nullptr, nullptr, 0}};
    static const MENUE_ENTRY menu[] = {{"Sonderzeichen", "_SPEC", Return_Seven, nullptr, 0},
                                       {"Weiter", "_MORE", nullptr, sub, 0},
                                       {nullptr, nullptr, nullptr, nullptr, 0}};
    EXPECT_EQ(Menue_Manager(menu, 50, 50), 0);
    // Rows of 18 px from y + 3: the first entry's action, the second's sub-menu.
    KTW_Push_Click(70, 50 + 3 + 9);
    EXPECT_EQ(Menue_Manager(menu, 50, 50), 7);
    KTW_Push_Key(KTW_KEY_DOWN);
    KTW_Push_Key(KTW_KEY_DOWN);
    KTW_Push_Key(KTW_KEY_RETURN);  // opens the sub-menu
    KTW_Push_Key(KTW_KEY_DOWN);
    KTW_Push_Key(KTW_KEY_RETURN);
    EXPECT_EQ(Menue_Manager(menu, 50, 50), 42);
}

TEST_F(Modal, TheSpecialCharacterPickerEndsAndGivesTheByte) {
    EXPECT_EQ(Get_UserSelected_SpecialCharacter(50, 50), -1);
    // The first cell (4 + 24 px from the left, 26 below the top) holds ä, 0x84 in code page 850.
    KTW_Push_Click(50 + 4 + 12, 50 + 26 + 12);
    EXPECT_EQ(Get_UserSelected_SpecialCharacter(50, 50), 0x84);
}

TEST_F(Modal, MessageBoxesOnTheScreenEndAndAreStillRecorded) {
    Init_Message();
    Fill_Message("Zeile eins");
    EXPECT_EQ(Draw_Message(), 0);
    EXPECT_EQ(PrintMessage("%d Fehler", 3), 0);
    Init_Message();
    Fill_Message("Weiter?");
    EXPECT_EQ(Answer_is_Yes(1), 0);  // run out of input: the default answer, no
    KTW_Push_Key(KTW_KEY_RETURN);
    EXPECT_EQ(Answer_is_Yes(1), 1);  // Return: the button with the focus, here yes
    KTW_Push_Key(KTW_KEY_RETURN);
    EXPECT_EQ(Answer_is_Yes(0), 0);
    ASSERT_EQ(KTW_Recorded_Messages().size(), 5u);
    EXPECT_EQ(KTW_Recorded_Messages()[1].Text(), "3 Fehler");
    EXPECT_EQ(KTW_Recorded_Messages()[3].answer, 1);
    // Batch mode shows nothing and asks nothing.
    KTW_Set_Batch_Mode(true);
    KTW_Push_Key('x');
    EXPECT_EQ(Answer_is_Yes(1), 0);
    EXPECT_EQ(KTW_Pending_Events(), 1);
    KTW_Set_Batch_Mode(false);
}

TEST_F(Modal, TheHelpViewerEndsAndShowsTheTopic) {
    const std::filesystem::path folder = Scratch_Folder();
    Write_File(folder / "HLPG_731.HLP",
               "Vorwort\n#TOPIC kbx42_register1\nBlech und System\nzweite Zeile\n#TOPIC andere\nx\n");
    Init_Helpview(folder.c_str(), "hlpg_731.hlp");  // file names are found case-insensitively
    std::vector<std::string> lines;
    ASSERT_TRUE(KTW_Help_Topic_Lines("KBX42_REGISTER1", &lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"Blech und System", "zweite Zeile"}));
    // The box is titled with the topic's heading, not with its key.
    EXPECT_EQ(KTW_Help_Topic_Title(&lines, "kbx42_register1"), "Blech und System");
    EXPECT_EQ(lines, (std::vector<std::string>{"zweite Zeile"}));
    std::vector<std::string> none;
    EXPECT_EQ(KTW_Help_Topic_Title(&none, "andere"), "andere");
    KTW_Clear_Recorded_Help_Topics();
    EXPECT_EQ(Helpview("kbx42_register1"), 0);
    EXPECT_EQ(Helpview("fehlt"), -1);
    EXPECT_EQ(KTW_Recorded_Help_Topics(), (std::vector<std::string>{"kbx42_register1", "fehlt"}));
    ASSERT_FALSE(KTW_Recorded_Message_Texts().empty());
    EXPECT_EQ(KTW_Recorded_Message_Texts().back(), "Zum Stichwort fehlt gibt es keine Hilfe.");
}

TEST_F(Modal, TheFileDialogListsTheFolderAndEnds) {
    const std::filesystem::path folder = Scratch_Folder();
    std::filesystem::create_directories(folder / "unter");
    Write_File(folder / "b.knb", "x");
    Write_File(folder / "A.KNB", "x");
    Write_File(folder / "c.txt", "x");
    std::string chosen;
    EXPECT_NE(KTW_Run_File_Dialog("Laden", folder.string(), "Knotenblech|*.knb", 1, &chosen), 0);
    // The list: "..", "[unter]", "A.KNB", "b.knb" (c.txt does not match), rows of 16 px from
    // y0 + 52 of the sheet at ((640 - 520) / 2, (480 - 420) / 2) = (60, 30).
    KTW_Push_Click(150, 30 + 52 + 2 * 16 + 8);  // A.KNB into the name field
    KTW_Push_Key(KTW_KEY_RETURN);               // OK
    ASSERT_EQ(KTW_Run_File_Dialog("Laden", folder.string(), "Knotenblech|*.knb", 1, &chosen), 0);
    EXPECT_EQ(chosen, (folder / "A.KNB").string());
    // Into the sub-folder and back up, then a name that does not exist is refused.
    KTW_Push_Click(150, 30 + 52 + 1 * 16 + 8);
    KTW_Push_Click(150, 30 + 52 + 0 * 16 + 8);
    KTW_Push_Click(150, 30 + 52 + 3 * 16 + 8);  // b.knb
    KTW_Push_Key(KTW_KEY_RETURN);
    ASSERT_EQ(KTW_Run_File_Dialog("Laden", folder.string(), "*.knb", 1, &chosen), 0);
    EXPECT_EQ(chosen, (folder / "b.knb").string());
    // Through the library's entry point: cancel when the input runs out.
    KTW_FILENAME_DIALOG dialog;
    InitKTWGetFileNameEx(&dialog, 4105, "Laden", folder.c_str(), "*.knb", 0, 0, 0, 261);
    char name[261] = "";
    EXPECT_NE(KTWGetFileNameEx(&dialog, name, sizeof name), 0);
}

TEST_F(Modal, ThePrintListViewEndsAndShowsThePages) {
    const std::string list = std::string(KB_TEST_DATA_DIR) + "/viewer/blocks.oli";
    std::string error;
    EXPECT_GE(KTW_Show_Print_List_On_Screen(list, &error), 1) << error;
    EXPECT_EQ(KTW_Show_Print_List_On_Screen("/nicht/da.oli", &error), -1);
    EXPECT_FALSE(error.empty());
}

TEST_F(Modal, TheWaitsOfTheEventModuleEnd) {
    KTWMESSAGE m;
    InitKTWMessage(&m);
    EXPECT_NE(GetKTWMessage(KTW_MSG_LEFT | KTW_MSG_KEY, &m), 0u);
    KTW_Clear_Events();
    EXPECT_NE(Get_Mouse_Event(), 0);
    EXPECT_EQ(getkey(), KTW_KEY_ESCAPE);
}

TEST_F(Modal, AFileNameLongerThanTheCallersBufferIsRefusedNotCut) {
    KTW_Push_File_Dialog_Answer("/daten/knotenblech/position_mit_langem_namen.knb");
    char name[16] = "unberuehrt";
    EXPECT_NE(KTWGetFileNameEx(nullptr, name, sizeof name), 0);
    EXPECT_STREQ(name, "unberuehrt");
    ASSERT_FALSE(KTW_Recorded_Message_Texts().empty());
    EXPECT_EQ(KTW_Recorded_Message_Texts().back(),
              std::string(static_cast<std::string_view>("Der Dateiname ist länger als 15 Zeichen."_cp)));
}
