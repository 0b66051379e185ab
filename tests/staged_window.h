// A position of the staged knotenblech for the tests in a real window: a folder of its own
// under the test scratch folder with the position text file, the environment words EXEC, DATA,
// DRAM and TEMP that the run scripts set, and the command line of the program on it. The
// staged installation is found beside the scratch folder (KB_TEST_TMP). Include it after
// <gtest/gtest.h> or first (it brings tests/xvfb_support.h with Xlib's macros).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/xvfb_support.h"

namespace xvfb_test {

constexpr int kKnotenblechWidth = 1280, kKnotenblechHeight = 1024;  // the program's screen
// The window title of the position that Staged_Position writes.
inline const std::string kExampleTitle = "Position 1: Knotenblech Beispielanschluss";

struct Staged_Position {
    std::filesystem::path root, stage, folder;
    std::string base;
    std::string skip;  // why the test cannot run, empty when it can
    // The position `project`/KNOT with its text file `text` (project title, number, position
    // title, a line each).
    explicit Staged_Position(const std::string& name, const std::string& project = "example",
                             const std::string& text = "Beispiel\n1\nKnotenblech Beispielanschluss\n") {
        const char* test_tmp = std::getenv("KB_TEST_TMP");
        if (!test_tmp) {
            skip = "KB_TEST_TMP not set";
            return;
        }
        stage = std::filesystem::path(test_tmp).parent_path() / "stage";
        root = std::filesystem::path(test_tmp) / ("window_xvfb_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        folder = root / "dram" / project;
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(root / "temp");
        base = (folder / "KNOT").string();
        std::ofstream(folder / "KNOT_01.TXT") << text;
    }
    Staged_Position(const Staged_Position&) = delete;
    Staged_Position& operator=(const Staged_Position&) = delete;
    // The folder of a failed test stays for a look at its files and screens.
    ~Staged_Position() {
        std::error_code ec;
        if (!root.empty() && !::testing::Test::HasFailure()) std::filesystem::remove_all(root, ec);
    }
    bool Staged() const { return std::filesystem::exists(stage / "exec" / "knotenblech"); }
    // The environment words of the run scripts, for the programs this test starts.
    void Environment() const {
        ::setenv("EXEC", (stage / "exec").string().append("/").c_str(), 1);
        ::setenv("DATA", (stage / "data").string().append("/").c_str(), 1);
        ::setenv("DRAM", (root / "dram").string().append("/").c_str(), 1);
        ::setenv("TEMP", (root / "temp").string().append("/").c_str(), 1);
    }
    // The program on this position as the desktop starts it, with the options before.
    std::vector<std::string> Command(const std::vector<std::string>& options) const {
        std::vector<std::string> args = {(stage / "exec" / "knotenblech").string()};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"--object=" + base, base, "0", "1", "1"});
        return args;
    }
    // Writes the example connection as the position's input file; true when that ran.
    bool Write_Example() const {
        Environment();
        return Wait_Exit(Spawn(Command({"--write-example"}), -1)) == 0;
    }
    std::filesystem::path Input_Path() const { return folder / "KNOT_01.INP"; }
};

// A test on the example connection in a window: the X server answers, the position (named by
// the test) holds the example's input file, and Start runs the staged program on it in a
// window whose full redraws are saved into Screens(). Skipped without KB_TEST_TMP; failed
// without an X server or a staged program.
class Example_In_Window : public ::testing::Test {
protected:
    XDisplay d;
    std::optional<Staged_Position> p;
    std::string start_input;  // the example's input file as it was written

    void SetUp() override {
        ASSERT_NE(d.x, nullptr) << "no X server (run under xvfb-run)";
        p.emplace(::testing::UnitTest::GetInstance()->current_test_info()->name());
        if (!p->skip.empty()) GTEST_SKIP() << p->skip;
        ASSERT_TRUE(p->Staged()) << p->stage;
        ASSERT_TRUE(p->Write_Example());
        start_input = Read_Input();
    }
    std::filesystem::path Screens() const { return p->root / "screens"; }
    std::string Read_Input() const {
        std::ifstream in(p->Input_Path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The program in its window, with the options after the window's; failure says what did
    // not come.
    Window_Program Start(const std::vector<std::string>& options = {}) {
        std::filesystem::create_directories(Screens());
        std::vector<std::string> all = {"--ktw-window=on", "--ktw-screens=" + Screens().string()};
        all.insert(all.end(), options.begin(), options.end());
        return Start_In_Window(d.x, p->Command(all), kExampleTitle);
    }
};

// The newest screen the program saved into the folder (the screens are numbered).
inline std::filesystem::path Newest_Screen(const std::filesystem::path& folder) {
    std::filesystem::path newest;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string() > newest.filename().string()) newest = entry.path();
    return newest;
}

}  // namespace xvfb_test
