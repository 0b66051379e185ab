// The window library's desktop services: frame, command line with the window options, file
// dialog, print-list viewer, clipboard.
#include "platform/vemowin/ktwframe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int Keep_Program() { return 0; }

TEST(Frame, TitleAndCloseCallback) {
    KTWSetFrameTitle("Knotenblech - test");
    EXPECT_STREQ(KTW_Frame_Title(), "Knotenblech - test");
    EXPECT_EQ(KTW_Request_Close(), 0x8000);
    KTWSetCloseFct(Keep_Program);
    EXPECT_EQ(KTW_Request_Close(), 0);
    KTWSetCloseFct(nullptr);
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

}  // namespace
