// Environment words, user settings, stdio table, frame, current object, file dialog, viewer.
#include "platform/system/ktwdesktop.h"
#include "tests/platform/system/scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(Environment, WordsFromTheProcessEnvironment) {
    ::setenv("KB_PLATFORM_WORD", "/opt/kb/exec", 1);
    ::unsetenv("KB_PLATFORM_UNSET");
    ASSERT_NE(KTWGetEnv("KB_PLATFORM_WORD"), nullptr);
    EXPECT_STREQ(KTWGetEnv("KB_PLATFORM_WORD"), "/opt/kb/exec");
    EXPECT_EQ(KTWGetEnv("KB_PLATFORM_UNSET"), nullptr);
    EXPECT_EQ(KTWGetEnv(""), nullptr);
    EXPECT_EQ(KTWGetEnv(nullptr), nullptr);
}

TEST(UserSettings, LoadedFromDramAndKeptInMemory) {
    // The first use reads $DRAM/ktwuser.ini; this test is the first in its program to ask.
    const auto folder = platform_test::Scratch_Folder();
    platform_test::Write_File(folder / "ktwuser.ini",
                              "UseSheetOkShortKey=1\r\n; a comment\nbroken line\n=novalue\n"
                              "UseSheetBreakShortKey=27\nLongValue=abcdefghijklmnopqrstuvwxyz\n");
    ::setenv("DRAM", folder.c_str(), 1);

    char buffer[21] = "unchanged";
    EXPECT_EQ(KTWGetUserString("UseSheetHelpShortKey", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "unchanged");
    EXPECT_EQ(KTWGetUserString("usesheetokshortkey", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "1");
    EXPECT_EQ(KTWGetUserString("UseSheetBreakShortKey", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "27");
    EXPECT_EQ(KTWGetUserString("LongValue", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "abcdefghijklmnopqrst");  // cut to the buffer, terminated
    EXPECT_EQ(KTWGetUserString("LongValue", buffer, 0), 0);
    EXPECT_EQ(KTWGetUserString(nullptr, buffer, sizeof buffer), 0);

    EXPECT_EQ(KTWSetUserString("UseSheetHelpShortKey", "112"), 1);
    EXPECT_EQ(KTWGetUserString("USESHEETHELPSHORTKEY", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "112");
    EXPECT_EQ(KTWSetUserString("UseSheetHelpShortKey", nullptr), 1);
    EXPECT_EQ(KTWGetUserString("UseSheetHelpShortKey", buffer, sizeof buffer), 0);
}

TEST(StdioTable, PointerIsStored) {
    EXPECT_EQ(KTW_STDIO_FCT, nullptr);
    int storage = 0;  // the library only keeps the pointer
    auto* table = reinterpret_cast<STDIO_FUNCTION_TABLE*>(&storage);
    EXPECT_EQ(KTWSetStdioFctPtr(table), 1);
    EXPECT_EQ(KTW_STDIO_FCT, table);
    KTWSetStdioFctPtr(nullptr);
}

int Keep_Program() { return 0; }

TEST(Frame, TitleAndCloseCallback) {
    KTWSetFrameTitle("Knotenblech - test");
    EXPECT_STREQ(KTW_Frame_Title(), "Knotenblech - test");
    EXPECT_EQ(KTW_Request_Close(), 0x8000);
    KTWSetCloseFct(Keep_Program);
    EXPECT_EQ(KTW_Request_Close(), 0);
    KTWSetCloseFct(nullptr);
}

TEST(CurrentObject, DefaultsAndSetters) {
    KTW_Set_Current_Object(KTW_CURRENT_OBJECT{});
    EXPECT_EQ(CurOb_Application_Number(), 731);
    EXPECT_EQ(CurOb_Object_Id(), 0);
    EXPECT_EQ(CurOb_Privat_Datapath(), nullptr);
    EXPECT_STREQ(CurOb_Basicname(), "");
    EXPECT_STREQ(CurOb_Versionstring(), "");

    KTW_CURRENT_OBJECT object;
    object.object_id = 17;
    object.privat_datapath = "/home/user/dram/Projekt1";
    object.basicname = "KB_Test";
    object.programname = "knotenblech";
    KTW_Set_Current_Object(object);
    EXPECT_EQ(CurOb_Object_Id(), 17);
    EXPECT_STREQ(CurOb_Privat_Datapath(), "/home/user/dram/Projekt1/");
    EXPECT_STREQ(CurOb_Basicname(), "KB_Test");
    EXPECT_STREQ(CurOb_Programname(), "knotenblech");
    KTW_Set_Application_Number(4711);
    EXPECT_EQ(CurOb_Application_Number(), 4711);
    EXPECT_EQ(KTW_Get_Current_Object().basicname, "KB_Test");
    KTW_Set_Current_Object(KTW_CURRENT_OBJECT{});
}

TEST(CurrentObject, FromTheCommandLine) {
    KTW_Set_Current_Object(KTW_CURRENT_OBJECT{});
    const char* argv[] = {
        "fenetz", "--object=/data/proj\\Bauteil_1", "--object-id=12", "--application=732", "input.inp", "--version=2.1",
        nullptr};
    std::vector<std::string> rest;
    ASSERT_EQ(KTW_Set_Current_Object_From_Args(6, argv, &rest), 0);
    EXPECT_EQ(rest, (std::vector<std::string>{"fenetz", "input.inp"}));
    EXPECT_STREQ(CurOb_Privat_Datapath(), "/data/proj/");
    EXPECT_STREQ(CurOb_Basicname(), "Bauteil_1");
    EXPECT_EQ(CurOb_Object_Id(), 12);
    EXPECT_EQ(CurOb_Application_Number(), 732);
    EXPECT_STREQ(CurOb_Versionstring(), "2.1");

    const char* bad[] = {"fenetz", "--object-id=12x", nullptr};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(KTW_Set_Current_Object_From_Args(2, bad, &rest), -1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("--object-id"), std::string::npos);
    EXPECT_TRUE(rest.empty());
    EXPECT_EQ(CurOb_Object_Id(), 12);  // unchanged
    KTW_Set_Current_Object(KTW_CURRENT_OBJECT{});
}

TEST(FileDialog, HeadlessAnswersCancelUnlessScripted) {
    KTW_FILENAME_DIALOG dialog;
    EXPECT_EQ(InitKTWGetFileNameEx(&dialog, 4105, "Dateiname", "C:\\", "alle Dateien (*.*)", 0, 0, 0, 261), 0);
    EXPECT_EQ(dialog.flags, 4105);
    EXPECT_EQ(dialog.title, "Dateiname");
    char name[261] = "";
    EXPECT_NE(KTWGetFileNameEx(&dialog, name, sizeof name), 0);
    KTW_Push_File_Dialog_Answer("C:\\daten\\x.knb");
    EXPECT_EQ(KTWGetFileNameEx(&dialog, name, sizeof name), 0);
    EXPECT_STREQ(name, "C:\\daten\\x.knb");
    EXPECT_NE(KTWGetFileNameEx(&dialog, name, sizeof name), 0);
}

TEST(Viewer, CallsAreRecorded) {
    KTW_Clear_Recorded_Viewer_Calls();
    EXPECT_EQ(Quick_OLI_View("/dram/KB_Test", "/dram/KB_Test.oli"), 0);
    EXPECT_EQ(Quick_OLI_Print("/dram/KB_Test", "/dram/KB_Test.oli"), 0);
    const auto calls = KTW_Recorded_Viewer_Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].print);
    EXPECT_TRUE(calls[1].print);
    EXPECT_EQ(calls[0].print_list, "/dram/KB_Test.oli");
    KTW_Clear_Recorded_Viewer_Calls();
    EXPECT_TRUE(KTW_Recorded_Viewer_Calls().empty());
}

TEST(Clipboard, TextRoundTripBounded) {
    char buffer[8] = "x";
    EXPECT_EQ(KTWGetClipboardText(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(KTWSetClipboardText("Schweissnaht a = 5"), 1);
    EXPECT_EQ(KTWGetClipboardText(buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Schweis");
    EXPECT_EQ(KTWGetClipboardText(nullptr, 5), 0);
    KTWSetClipboardText(nullptr);
    EXPECT_EQ(KTWGetClipboardText(buffer, sizeof buffer), 0);
}

TEST(Sleep, ReturnsForZeroAndNegative) {
    KTWSleep(0);
    KTWSleep(-5);
    KTWSleep(1);
    SUCCEED();
}

}  // namespace
