// Processes: argument vectors reach the child unchanged, waiting and non-waiting starts.
#include "platform/system/ktwdesktop.h"
#include "tests/platform/system/scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using platform_test::Scratch_Folder;

// Waits (bounded) until the child behind handle has ended; true when it has.
bool Wait_For_End(int handle, int* status) {
    for (int i = 0; i < 1200; ++i) {  // up to a minute; the child ends at once
        if (CheckKTWProcess(handle, status) == 1) return true;
        KTWSleep(50);
    }
    return false;
}

TEST(Spawn, ArgumentsWithBlanksAndQuotesArriveUnchanged) {
    const std::filesystem::path folder = Scratch_Folder();
    const std::string out = (folder / "arg.txt").string();
    const char* cases[] = {
        "two words", "say \"hello\" 'there'", "  lead and trail  ", "$HOME `id` ; | & > <", "back\\slash", ""};
    for (const char* text : cases) {
        std::filesystem::remove(out);
        const char* argv[] = {"/bin/sh", "-c", "printf %s \"$1\" > \"$2\"", "sh", text, out.c_str(), nullptr};
        EXPECT_EQ(KTWSpawnv(KTW_SPAWN_WAIT, "/bin/sh", argv), 0);
        // Mode 0 has waited: the file is complete when the call returns.
        EXPECT_EQ(Read_File(out), text) << "argument: " << text;
    }
}

TEST(Spawn, WaitingStartReturnsTheExitCode) {
    const char* argv[] = {"/bin/sh", "-c", "exit 7", nullptr};
    EXPECT_EQ(KTWSpawnv(KTW_SPAWN_WAIT, "/bin/sh", argv), 7);
}

TEST(Spawn, MissingProgramIsReportedAsFailure) {
    const char* argv[] = {"nothing", nullptr};
    EXPECT_EQ(KTWSpawnv(KTW_SPAWN_WAIT, "/no/such/program", argv), -1);
    EXPECT_EQ(KTWSpawnv(KTW_SPAWN_NOWAIT, "/no/such/program", argv), -1);
    EXPECT_EQ(KTWSpawnv(KTW_SPAWN_WAIT, nullptr, argv), -1);
}

TEST(Spawn, WindowsFormProgramPathIsMapped) {
    // "\bin\sh.exe" names /bin/sh on this system.
    const char* argv[] = {"sh", "-c", "exit 3", nullptr};
    EXPECT_EQ(KTWSpawnv(KTW_SPAWN_WAIT, "\\bin\\SH.exe", argv), 3);
}

TEST(Spawn, NonWaitingStartReturnsAtOnceAndIsTracked) {
    const std::filesystem::path folder = Scratch_Folder();
    const std::string flag = (folder / "go").string();
    // The child runs until the test creates the flag file.
    const char* argv[] = {"/bin/sh", "-c",         "while [ ! -e \"$1\" ]; do sleep 0.02; done; exit 5",
                          "sh",      flag.c_str(), nullptr};
    KTW_Register_Window_Title("Platform test window", "sh");
    const int handle = KTWSpawnv(KTW_SPAWN_NOWAIT, "/bin/sh", argv);
    ASSERT_GE(handle, 0);
    int status = 123;
    EXPECT_EQ(CheckKTWProcess(handle, &status), 0);  // still waiting for the flag
    EXPECT_EQ(status, 123);
    EXPECT_NE(FindKTWWindow("Platform test window", 0), 0);
    EXPECT_NE(FindKTWWindow("Platform test window", 13), 0);  // "Platform test"
    EXPECT_EQ(FindKTWWindow("Another window", 0), 0);
    EXPECT_EQ(ShowKTWProcessWindow(handle, 4), 1);

    platform_test::Write_File(flag, "");
    ASSERT_TRUE(Wait_For_End(handle, &status));
    EXPECT_EQ(status, 5);
    EXPECT_EQ(FindKTWWindow("Platform test window", 0), 0);
    EXPECT_EQ(ShowKTWProcessWindow(handle, 4), 0);
}

TEST(Spawn, HandleModeAndUnknownHandles) {
    const char* argv[] = {"/bin/sh", "-c", "exit 0", nullptr};
    const int handle = KTWSpawnv(KTW_SPAWN_HANDLE, "/bin/sh", argv);
    ASSERT_GE(handle, 0);
    int status = -5;
    ASSERT_TRUE(Wait_For_End(handle, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(CheckKTWProcess(-1, &status), 1);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(CheckKTWProcess(100000, nullptr), 1);
}

TEST(Spawn, NullArgumentVectorPassesTheProgramPath) { EXPECT_EQ(KTWSpawnv(KTW_SPAWN_WAIT, "/bin/true", nullptr), 0); }

// While a window is open the waits for a child keep it painted; without one they only wait. The
// child ends only once the window was kept painted (the keep-alive leaves the flag file it waits
// for), so the count does not depend on how fast the child runs.
int keep_alive_calls = 0;
bool window_open = false;
std::string keep_alive_flag;

TEST(Spawn, WaitKeepsAnOpenWindowPainted) {
    const std::filesystem::path folder = Scratch_Folder();
    keep_alive_flag = (folder / "painted").string();
    KTW_Set_Child_Wait({[] { return window_open; },
                        [](int ms) {
                            ++keep_alive_calls;
                            Write_File(keep_alive_flag, "x");
                            KTWSleep(ms);
                        }});
    const char* argv[] = {
        "/bin/sh", "-c", "while [ ! -f \"$1\" ]; do sleep 0.01; done; exit 4", "sh", keep_alive_flag.c_str(), nullptr};
    window_open = true;
    keep_alive_calls = 0;
    EXPECT_EQ(KTWSpawnv(KTW_SPAWN_WAIT, "/bin/sh", argv), 4);
    EXPECT_GT(keep_alive_calls, 0);
    std::filesystem::remove(keep_alive_flag);
    keep_alive_calls = 0;
    EXPECT_EQ(KTWSpawnv_Output_to("/bin/sh", argv, (folder / "out.txt").c_str()), 4);
    EXPECT_GT(keep_alive_calls, 0);
    // The wait with a time limit (the design program's for fenetz) as well.
    std::filesystem::remove(keep_alive_flag);
    keep_alive_calls = 0;
    EXPECT_EQ(KTWSpawnv_Wait_Limited("/bin/sh", argv, 30), 4);
    EXPECT_GT(keep_alive_calls, 0);
    window_open = false;
    keep_alive_calls = 0;
    const char* at_once[] = {"/bin/sh", "-c", "exit 4", nullptr};
    EXPECT_EQ(KTWSpawnv(KTW_SPAWN_WAIT, "/bin/sh", at_once), 4);
    EXPECT_EQ(KTWSpawnv_Wait_Limited("/bin/sh", at_once, 600), 4);
    EXPECT_EQ(keep_alive_calls, 0);
    KTW_Set_Child_Wait({});
}

// The child's standard error, taken for the caller's message: what it wrote is there (the last
// 4 KB of it), also when it writes far more than a pipe holds, also without a time limit, and
// also when it is ended at the limit.
TEST(SpawnWaitLimited, KeepsTheEndOfTheChildsStandardError) {
    struct Case {
        const char* what;
        const char* script;
        int limit;
        int status;
        std::string ends_with;
        std::size_t size;  // of the text kept
    };
    const Case cases[] = {
        {"two lines", "echo first >&2; echo 'second line' >&2; exit 3", 60, 3, "first\nsecond line\n", 18},
        {"no limit", "echo said >&2", 0, 0, "said\n", 5},
        {"nothing said", "echo 'on standard output'", 60, 0, "", 0},
        {"more than a pipe holds",
         "i=0; while [ $i -lt 4000 ]; do echo 'line of forty characters ..........' >&2; "
         "i=$((i+1)); done; echo last >&2",
         60, 0, "..........\nlast\n", 4096},
        {"ended at the limit", "echo before >&2; exec sleep 600", 1, KTW_SPAWN_TIMED_OUT, "before\n", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* argv[] = {"/bin/sh", "-c", c.script, nullptr};
        std::string errors = "left from before";
        EXPECT_EQ(KTWSpawnv_Wait_Limited("/bin/sh", argv, c.limit, &errors), c.status);
        EXPECT_EQ(errors.size(), c.size) << errors;
        EXPECT_TRUE(errors.ends_with(c.ends_with)) << errors;
    }
    std::string errors = "left from before";
    EXPECT_EQ(KTWSpawnv_Wait_Limited("/nonexistent/program", nullptr, 60, &errors), -1);
    EXPECT_EQ(errors, "");
}

}  // namespace
