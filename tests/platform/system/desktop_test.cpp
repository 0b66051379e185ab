// Environment words, user settings, stdio table, current object.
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

TEST(CurrentObject, OptionsOfTheCommandLine) {
    KTW_CURRENT_OBJECT object;
    object.basicname = "stays";
    const char* argv[] = {"fenetz",           "--object-id=12", "--application=732", "input.inp", "--version=2.1",
                          "--ktw-window=off", nullptr};
    std::vector<std::string> rest;
    ASSERT_EQ(KTW_Take_Object_Args(6, argv, &object, &rest), 0);
    // Options of other layers (the window's) stay for them.
    EXPECT_EQ(rest, (std::vector<std::string>{"fenetz", "input.inp", "--ktw-window=off"}));
    EXPECT_EQ(object.basicname, "stays");
    EXPECT_EQ(object.object_id, 12);
    EXPECT_EQ(object.application_number, 732);
    EXPECT_EQ(object.versionstring, "2.1");
    EXPECT_EQ(CurOb_Object_Id(), 0);  // nothing is set

    const char* folder[] = {"fenetz", "--object=/data/proj\\Bauteil_1", nullptr};
    ASSERT_EQ(KTW_Take_Object_Args(2, folder, &object, &rest), 0);
    EXPECT_EQ(object.privat_datapath, "/data/proj/");
    EXPECT_EQ(object.basicname, "Bauteil_1");

    struct Bad {
        const char* arg;
        const char* named;
    };
    for (const Bad& b : {Bad{"--object-id=12x", "--object-id"}, Bad{"--application=", "--application"},
                         Bad{"--object=/data/proj/", "--object"}}) {
        const char* bad[] = {"fenetz", b.arg, nullptr};
        const KTW_CURRENT_OBJECT before = object;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(KTW_Take_Object_Args(2, bad, &object, &rest), -1) << b.arg;
        EXPECT_NE(::testing::internal::GetCapturedStderr().find(b.named), std::string::npos) << b.arg;
        EXPECT_TRUE(rest.empty());
        EXPECT_EQ(object.object_id, before.object_id);
        EXPECT_EQ(object.basicname, before.basicname);
    }
    EXPECT_EQ(KTW_Take_Object_Args(1, argv, nullptr, &rest), -1);
}

TEST(Sleep, ReturnsForZeroAndNegative) {
    KTWSleep(0);
    KTWSleep(-5);
    KTWSleep(1);
    SUCCEED();
}

}  // namespace
