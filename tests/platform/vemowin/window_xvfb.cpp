// The demo sheet in a real window on an X server (run under xvfb-run): the window shows the
// raster pixel for pixel, mouse and keys sent with xdotool give the same result as the same
// script headless, and the window manager's close request runs the close callback.
// The program waits for the demo's "ktw: wartet auf Eingabe <n>" lines instead of sleeping.
#include "tests/platform/system/scratch.h"
#include "tests/xvfb_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace {

using platform_test::Scratch_Folder;
using platform_test::Write_File;
using namespace xvfb_test;

constexpr int kWidth = 640, kHeight = 480;

std::vector<std::string> Demo_Args(const std::filesystem::path& folder, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {KTW_SHEETDEMO, "--ktw-window=on", "--out=" + (folder / "out.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

}  // namespace

TEST(Window, TheWindowShowsTheSavedRasterPixelForPixel) {
    XDisplay d;
    ASSERT_NE(d.x, nullptr) << "no X server (run under xvfb-run)";
    const std::filesystem::path folder = Scratch_Folder();
    Window_Program demo =
        Start_In_Window(d.x, Demo_Args(folder, {"--ktw-screens=" + (folder / "screens").string()}), "KTW Blechdemo");
    ASSERT_EQ(demo.failure, "");
    const std::vector<uint32_t> saved = Png_Pixels((folder / "screens" / "screen_0001.png").string(), kWidth, kHeight);
    ASSERT_EQ(saved.size(), static_cast<size_t>(kWidth * kHeight));
    EXPECT_EQ(Differing_Until_Shown(d.x, demo.window, saved, kWidth, kHeight), 0u);
    Send_Close_Request(d.x, demo.window);
    EXPECT_EQ(Finish(demo.program), 0);
}

TEST(Window, XdotoolGivesTheSameOutputAsTheHeadlessScript) {
    XDisplay d;
    ASSERT_NE(d.x, nullptr);
    const std::filesystem::path folder = Scratch_Folder();
    // The same steps headless.
    Write_File(folder / "events.txt",
               "click 180 145\ntext 25\nkey Return\nclick 260 245\ntext  äß\nkey Return\nclick 510 396\n");
    const pid_t headless = Spawn({KTW_SHEETDEMO, "--ktw-window=off", "--ktw-events=" + (folder / "events.txt").string(),
                                  "--out=" + (folder / "headless.txt").string()},
                                 -1);
    ASSERT_GT(headless, 0);
    int status = 0;
    waitpid(headless, &status, 0);
    const std::string expected = Read_File(folder / "headless.txt");
    ASSERT_EQ(expected, "t = 25.0 mm\nVerbindung = 1\nWerkstoff = S235\nName = Knoten äß\nErgebnis = OK\n");

    Give_Umlauts_Keys(d.x);
    Window_Program demo = Start_In_Window(d.x, Demo_Args(folder), "KTW Blechdemo");
    ASSERT_EQ(demo.failure, "");
    // Each step is something the demo answers, so that it announces its next wait. The last
    // click ends the demo; xdotool may then find its window gone (BadWindow), which the output
    // file below judges instead.
    EXPECT_EQ(Send_Steps(demo, {Click_At(180, 145),
                                {"type", "25"},
                                {"key", "Return"},
                                Click_At(260, 245),
                                {"type", " äß"},
                                {"key", "Return"},
                                Click_At(510, 396)}),
              "");
    EXPECT_EQ(Finish(demo.program), 0) << demo.program.text;
    EXPECT_EQ(Read_File(folder / "out.txt"), expected);
}

TEST(Window, TheWindowManagersCloseRequestRunsTheCloseCallback) {
    XDisplay d;
    ASSERT_NE(d.x, nullptr);
    const std::filesystem::path folder = Scratch_Folder();
    Window_Program demo = Start_In_Window(d.x, Demo_Args(folder), "KTW Blechdemo");
    ASSERT_EQ(demo.failure, "");
    Send_Close_Request(d.x, demo.window);
    EXPECT_EQ(Finish(demo.program), 0) << demo.program.text;
    EXPECT_EQ(Read_File(folder / "out.txt"), "geschlossen\n");
}
