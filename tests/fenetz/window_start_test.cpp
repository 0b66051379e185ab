// The start of fenetz: a run that would have a window is handed over to fenetz_window beside it
// (same process, same arguments); without a display, with the window option "off" or SDL's
// headless video drivers the run stays in fenetz and writes what fenetz always wrote. The staged
// program is copied into a folder of the test's own, beside a stand-in for fenetz_window that
// notes its process id and arguments, so that a hand-over shows in a file.
#include "fenetz/window_start.h"

#include "fenetz/fenetz_run.h"
#include "tests/fenetz/mesh_test_util.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace fenetz_test;
namespace fs = std::filesystem;

namespace {

// The display words of the environment, set or unset for one case and put back afterwards.
class Display_Words {
public:
    explicit Display_Words(const std::map<std::string, std::string>& words) {
        for (const char* name : kNames) {
            if (const char* v = std::getenv(name)) saved_[name] = v;
            ::unsetenv(name);
        }
        for (const auto& [name, value] : words) ::setenv(name.c_str(), value.c_str(), 1);
    }
    ~Display_Words() {
        for (const char* name : kNames) ::unsetenv(name);
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    }
    Display_Words(const Display_Words&) = delete;
    Display_Words& operator=(const Display_Words&) = delete;

private:
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "KTW_WINDOW"};
    std::map<std::string, std::string> saved_;
};

struct Wanted_Case {
    const char* name;
    std::map<std::string, std::string> words;
    std::vector<const char*> args;  // after the program
    bool wanted;
};

class WindowWanted : public ::testing::TestWithParam<Wanted_Case> {};

TEST_P(WindowWanted, AsTheWindowLibraryWouldOpenOne) {
    const Wanted_Case& c = GetParam();
    const Display_Words words(c.words);
    std::vector<const char*> argv{"fenetz"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.push_back(nullptr);
    EXPECT_EQ(Fenetz_Window_Wanted(static_cast<int>(argv.size()) - 1, argv.data()), c.wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowWanted,
    ::testing::Values(Wanted_Case{"NoDisplay", {}, {"base"}, false},
                      Wanted_Case{"EmptyDisplay", {{"DISPLAY", ""}}, {"base"}, false},
                      Wanted_Case{"X", {{"DISPLAY", ":0"}}, {"base"}, true},
                      Wanted_Case{"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, {"base"}, true},
                      Wanted_Case{
                          "OffscreenDriver", {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "offscreen"}}, {"base"}, false},
                      Wanted_Case{"DummyDriver", {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "dummy"}}, {"base"}, false},
                      Wanted_Case{"X11Driver", {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "x11"}}, {"base"}, true},
                      Wanted_Case{"OptionOff", {{"DISPLAY", ":0"}}, {"--ktw-window=off", "base"}, false},
                      Wanted_Case{"OptionOffAfterBase", {{"DISPLAY", ":0"}}, {"base", "--ktw-window=off"}, false},
                      Wanted_Case{"OptionAuto", {{"DISPLAY", ":0"}}, {"--ktw-window=auto", "base"}, true},
                      Wanted_Case{"OptionOnWithoutDisplay", {}, {"--ktw-window=on", "base"}, true},
                      Wanted_Case{"LastOptionCounts", {}, {"--ktw-window=on", "--ktw-window=off", "base"}, false},
                      Wanted_Case{"BadOptionStays", {{"DISPLAY", ":0"}}, {"--ktw-window=maybe", "base"}, false},
                      // Started by a program that was told to have no window.
                      Wanted_Case{"ParentWithoutWindow", {{"DISPLAY", ":0"}, {"KTW_WINDOW", "off"}}, {"base"}, false},
                      Wanted_Case{"ParentWithoutWindowOptionOn",
                                  {{"DISPLAY", ":0"}, {"KTW_WINDOW", "off"}},
                                  {"--ktw-window=on", "base"},
                                  true},
                      Wanted_Case{"ParentWordOtherThanOff", {{"DISPLAY", ":0"}, {"KTW_WINDOW", "on"}}, {"base"}, true}),
    [](const ::testing::TestParamInfo<Wanted_Case>& info) { return std::string(info.param.name); });

TEST(WindowStart, TheRunThatStaysLosesOnlyTheWindowOption) {
    const char* argv[] = {"fenetz", "--ktw-window=off", "/tmp/plate", "--ktw-window=on", "more", nullptr};
    EXPECT_EQ(Fenetz_Arguments_Without_Window_Option(5, argv),
              (std::vector<std::string>{"fenetz", "/tmp/plate", "more"}));
    EXPECT_EQ(Fenetz_Window_Option(5, argv), "on");
    EXPECT_EQ(Fenetz_Window_Option(1, argv), "auto");
}

// ---- the staged program ----

struct Started {
    int exit_code = -1;
    pid_t pid = -1;
};

// What the stand-in for fenetz_window does: notes its process id and arguments, ends as a
// whole run of fenetz would (1).
constexpr const char* kStandIn = "#!/bin/sh\necho \"$$ $*\" > \"$(dirname \"$0\")/handed_over.txt\"\nexit 1\n";

class StagedStart : public ::testing::Test {
protected:
    fs::path stage, exec, folder;
    std::string skip;

    void SetUp() override {
        stage = Staged_Installation({"7K-KBX42/FEM/fenetz", "7K-KBX42/FEM/fenetz_window"}, skip);
        if (stage.empty()) return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const fs::path root = Test_Scratch_Folder("fenetz_start_", info->name());
        exec = root / "exec";
        folder = root / "work";
        fs::create_directories(exec);
        fs::create_directories(folder);
        // A copy, not a link: the program looks for fenetz_window in the folder it really lies in.
        fs::copy_file(stage / "exec" / "7K-KBX42" / "FEM" / "fenetz", exec / "fenetz");
        Write_File(folder / "plate.inp", kPulledPlate);
    }

    void Stand_In(const std::string& text, bool executable = true) {
        Write_File(exec / "fenetz_window", text);
        fs::permissions(exec / "fenetz_window",
                        executable ? fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                   : fs::perms::owner_read | fs::perms::owner_write);
    }

    std::string Handed_Over() const { return Read_File(exec / "handed_over.txt"); }

    // Runs the program with exactly the environment words and the display words, in the work
    // folder, standard output and error in files there.
    Started Start(const fs::path& program, const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& display) const {
        std::map<std::string, std::string> words = {
            {"EXEC", folder.string()}, {"DATA", folder.string()}, {"DRAM", folder.string()}, {"TEMP", folder.string()}};
        words.insert(display.begin(), display.end());
        std::vector<std::string> arg_text{program.string()}, env_text = Environment_Of(words);
        arg_text.insert(arg_text.end(), args.begin(), args.end());
        std::vector<char*> argv, envp;
        for (std::string& a : arg_text) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env_text) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = (folder / "stdout.txt").string(), err = (folder / "stderr.txt").string();
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        Started run;
        if (posix_spawn(&run.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
            int status = 0;
            if (waitpid(run.pid, &status, 0) == run.pid)
                run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        return run;
    }

    std::string Base() const { return (folder / "plate").string(); }
};

#define SKIP_WITHOUT_STAGE() \
    if (stage.empty()) GTEST_SKIP() << skip

// The run that stays in fenetz is the batch road: the files of the staged fenetz_window run
// without a window, byte for byte, nothing on standard output and the stand-in never started.
struct Stay_Case {
    const char* name;
    std::map<std::string, std::string> display;
    std::vector<std::string> options;  // before the base path
};

class StagedStays : public StagedStart, public ::testing::WithParamInterface<Stay_Case> {};

TEST_P(StagedStays, WritesTheFilesOfTheHeadlessRunAndHandsNothingOver) {
    SKIP_WITHOUT_STAGE();
    const Stay_Case& c = GetParam();
    Stand_In(kStandIn);
    const fs::path reference = folder.parent_path() / "reference";
    fs::create_directories(reference);
    Write_File(reference / "plate.inp", kPulledPlate);
    const fs::path window_program = stage / "exec" / "7K-KBX42" / "FEM" / "fenetz_window";
    ASSERT_EQ(Start(window_program, {"--ktw-window=off", (reference / "plate").string()}, {}).exit_code,
              FENETZ_SUCCESS);
    ASSERT_TRUE(fs::exists(reference / "plate.fem"));

    std::vector<std::string> args = c.options;
    args.push_back(Base());
    const Started run = Start(exec / "fenetz", args, c.display);
    EXPECT_EQ(run.exit_code, FENETZ_SUCCESS) << Read_File(folder / "stderr.txt");
    EXPECT_EQ(Handed_Over(), "");
    ASSERT_TRUE(fs::exists(folder / "plate.fem"));
    EXPECT_EQ(Read_File(folder / "plate.net"), Read_File(reference / "plate.net"));
    EXPECT_EQ(Read_File(folder / "plate.fem"), Read_File(reference / "plate.fem"));
    EXPECT_EQ(Read_File(folder / "stdout.txt"), "");
    EXPECT_EQ(Read_File(folder / "stderr.txt"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StagedStays,
    ::testing::Values(Stay_Case{"NoDisplay", {}, {}},
                      Stay_Case{"DummyDriver", {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "dummy"}}, {}},
                      Stay_Case{"WindowOff", {{"DISPLAY", ":0"}}, {"--ktw-window=off"}},
                      Stay_Case{"ParentWithoutWindow", {{"DISPLAY", ":0"}, {"KTW_WINDOW", "off"}}, {}}),
    [](const ::testing::TestParamInfo<Stay_Case>& info) { return std::string(info.param.name); });

// With a display the same process goes on as fenetz_window with the same arguments; its exit
// code is the run's.
TEST_F(StagedStart, WithADisplayTheRunGoesToTheWindowProgramInTheSameProcess) {
    SKIP_WITHOUT_STAGE();
    Stand_In(kStandIn);
    for (const char* word : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        fs::remove(exec / "handed_over.txt");
        const Started run = Start(exec / "fenetz", {Base()}, {{word, ":0"}});
        EXPECT_EQ(run.exit_code, 1) << word;
        EXPECT_EQ(Handed_Over(), std::to_string(run.pid) + " " + Base() + "\n") << word;
        EXPECT_FALSE(fs::exists(folder / "plate.net")) << word;  // the stand-in computes nothing
    }
}

// A fenetz_window that is missing, not executable or cannot be started leaves the run in fenetz:
// the files are written and only a stand-in that failed to start is named, on standard error.
TEST_F(StagedStart, WithoutAWindowProgramTheRunStaysHeadless) {
    SKIP_WITHOUT_STAGE();
    struct Case {
        const char* name;
        std::optional<std::string> stand_in;
        bool executable;
        bool named;
    };
    for (const Case& c : {Case{"missing", std::nullopt, true, false}, Case{"not executable", kStandIn, false, false},
                          Case{"not a program",
                               std::string("\x7f"
                                           "ELF broken"),
                               true, true}}) {
        fs::remove(exec / "fenetz_window");
        fs::remove(folder / "plate.fem");
        if (c.stand_in) Stand_In(*c.stand_in, c.executable);
        const Started run = Start(exec / "fenetz", {Base()}, {{"DISPLAY", ":0"}});
        EXPECT_EQ(run.exit_code, FENETZ_SUCCESS) << c.name;
        EXPECT_EQ(Handed_Over(), "") << c.name;
        EXPECT_TRUE(fs::exists(folder / "plate.fem")) << c.name;
        EXPECT_EQ(Read_File(folder / "stdout.txt"), "") << c.name;
        const std::string err = Read_File(folder / "stderr.txt");
        if (c.named) {
            EXPECT_NE(err.find("fenetz_window kann nicht gestartet werden"), std::string::npos) << err;
            EXPECT_EQ(Count(err, "\n"), 1) << err;
        } else {
            EXPECT_EQ(err, "") << c.name;
        }
    }
}

}  // namespace
