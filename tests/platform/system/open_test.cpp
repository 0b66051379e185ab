// Opening a document with its associated program: the name reaches the program as one
// argument, whatever it holds.
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwopen.h"
#include "platform/system/messages.h"
#include "tests/platform/system/scratch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using platform_test::Scratch_Folder;
using platform_test::Write_File;

TEST(OpenDocument, TheNameArrivesAsOneArgumentWithoutAShell) {
    const std::filesystem::path folder = Scratch_Folder();
    const std::filesystem::path doc = folder / "Knoten 1; rm -rf x $(echo y).txt";
    Write_File(doc, "Netz");
    // A stand-in for xdg-open that writes its arguments, one a line.
    const std::filesystem::path opener = folder / "opener.sh";
    Write_File(opener,
               "#!/bin/sh\nd=$(dirname \"$0\")\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args.tmp\"\n"
               "mv \"$d/args.tmp\" \"$d/args.txt\"\n");
    ::chmod(opener.c_str(), 0755);
    setenv("DISPLAY", ":99", 0);
    KTW_Set_Batch_Mode(false);
    KTWSetUserString("OpenProgram", opener.c_str());
    EXPECT_EQ(KTW_Open_With_Associated_Program(doc.c_str()), 1);
    for (int k = 0; k < 200 && !std::filesystem::exists(folder / "args.txt"); ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Read_File(folder / "args.txt"), doc.string() + "\n");
    KTWSetUserString("OpenProgram", nullptr);
}

TEST(OpenDocument, AMissingFileIsNamedAndNothingStarts) {
    KTW_Clear_Recorded_Messages();
    KTW_Set_Message_Echo(false);
    EXPECT_EQ(KTW_Open_With_Associated_Program("/nicht/da.txt"), 0);
    ASSERT_EQ(KTW_Recorded_Message_Texts().size(), 1u);
    EXPECT_EQ(KTW_Recorded_Message_Texts()[0], "Die Datei /nicht/da.txt gibt es nicht.");
    KTW_Set_Message_Echo(true);
}
