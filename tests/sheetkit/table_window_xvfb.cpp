// The table page in a real window on an X server (run under xvfb-run): xdotool adds a row,
// types 12.5 into the first row, moves down with the arrow key, types 7, presses OK, and the
// rows read back equal those of the same script run headless. The driver waits for the page's
// "ktw: wartet auf Eingabe <n>" lines instead of sleeping (with the helpers of
// tests/xvfb_support.h, which the platform's window test uses too).
#include <gtest/gtest.h>  // before Xlib.h, whose macros (None, Bool) gtest's headers use as names
#include <unistd.h>

#include "tests/test_support.h"
#include "tests/xvfb_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace xvfb_test;

std::filesystem::path Scratch() {
    const auto folder = Test_Tmp_Root() / ("sheetkit_table_window_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(TableWindow, XdotoolAddsARowTypesMovesDownAndReadsBackAsTheScriptDoes) {
    XDisplay d;
    ASSERT_NE(d.x, nullptr) << "no X server (run under xvfb-run)";
    const auto folder = Scratch();
    // The steps on the screen: the add-row button under the first row, the field of row 1, the
    // arrow down to row 2, OK.
    std::ofstream(folder / "events.txt") << "click 265 62\nclick 75 41\nkey End\n"
                                            "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                                            "text 12.5\nkey Down\nkey End\n"
                                            "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                                            "text 7\nkey Return\nclick 438 331\n";
    const pid_t headless =
        Spawn({SHEETKIT_TABLEDEMO, "--ktw-window=off", "--ktw-events=" + (folder / "events.txt").string(),
               "--out=" + (folder / "headless.txt").string()},
              -1);
    ASSERT_GT(headless, 0);
    EXPECT_EQ(Wait_Exit(headless), 0);
    const std::string expected = Read_File(folder / "headless.txt");
    ASSERT_EQ(expected, "12.5 0\n7 0\n");

    Window_Program page = Start_In_Window(
        d.x, {SHEETKIT_TABLEDEMO, "--ktw-window=on", "--out=" + (folder / "window.txt").string()}, "KTW Tabellendemo");
    ASSERT_EQ(page.failure, "");
    std::vector<Step_Words> steps = {Click_At(265, 62), Click_At(75, 41), {"key", "End"}};
    for (int k = 0; k < 4; ++k) steps.push_back({"key", "BackSpace"});
    steps.push_back({"type", "12.5"});
    steps.push_back({"key", "Down"});
    steps.push_back({"key", "End"});
    for (int k = 0; k < 4; ++k) steps.push_back({"key", "BackSpace"});
    steps.push_back({"type", "7"});
    steps.push_back({"key", "Return"});
    steps.push_back(Click_At(438, 331));  // the last click ends the page; its window may be gone
    EXPECT_EQ(Send_Steps(page, steps), "");
    EXPECT_EQ(Finish(page.program), 0) << page.program.text;
    EXPECT_EQ(Read_File(folder / "window.txt"), expected);
}

}  // namespace
