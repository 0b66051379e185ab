// The demo sheet in a real window on an X server (run under xvfb-run): the window shows the
// raster pixel for pixel, mouse and keys sent with xdotool give the same result as the same
// script headless, and the window manager's close request runs the close callback.
// The program waits for the demo's "ktw: wartet auf Eingabe <n>" lines instead of sleeping.
#include "tests/platform/system/scratch.h"
#include "tests/xvfb_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform_test::Scratch_Folder;
using platform_test::Write_File;
using namespace xvfb_test;

constexpr int kWidth = 640, kHeight = 480;

Watched_Program Start_Demo(const std::filesystem::path& folder, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {KTW_SHEETDEMO, "--ktw-window=on", "--out=" + (folder / "out.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Start_Watched(args);
}

}  // namespace

TEST(Window, TheWindowShowsTheSavedRasterPixelForPixel) {
    XDisplay d;
    ASSERT_NE(d.x, nullptr) << "no X server (run under xvfb-run)";
    const std::filesystem::path folder = Scratch_Folder();
    Watched_Program demo = Start_Demo(folder, {"--ktw-screens=" + (folder / "screens").string()});
    ASSERT_GT(demo.pid, 0);
    ASSERT_TRUE(Wait_For_Wait(demo, 0)) << demo.text;
    const Window w = Wait_For_Window(d.x, "KTW Blechdemo", demo.pid);
    ASSERT_NE(w, 0u);
    const std::vector<uint32_t> saved = Png_Pixels((folder / "screens" / "screen_0001.png").string(), kWidth, kHeight);
    ASSERT_EQ(saved.size(), static_cast<size_t>(kWidth * kHeight));
    // The X server may paint a moment after the demo announced its wait: look until it matches.
    std::vector<uint32_t> shown;
    for (int k = 0; k < kGuardSeconds * 10; ++k) {
        XSync(d.x, False);
        shown = Grab(d.x, w, kWidth, kHeight);
        if (shown == saved) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    size_t differing = 0;
    for (size_t k = 0; k < std::min(saved.size(), shown.size()); ++k) differing += saved[k] != shown[k];
    EXPECT_EQ(shown.size(), saved.size());
    EXPECT_EQ(differing, 0u);
    Send_Close_Request(d.x, w);
    EXPECT_EQ(Finish(demo), 0);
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
    Watched_Program demo = Start_Demo(folder);
    ASSERT_GT(demo.pid, 0);
    ASSERT_TRUE(Wait_For_Wait(demo, 0)) << demo.text;
    const Window w = Wait_For_Window(d.x, "KTW Blechdemo", demo.pid);
    ASSERT_NE(w, 0u);
    const std::string id = std::to_string(w);
    // Each step is something the demo answers, so that it announces its next wait.
    const std::vector<std::vector<std::string>> steps = {
        {"mousemove", "--window", id, "180", "145", "click", "1"}, {"type", "25"},  {"key", "Return"},
        {"mousemove", "--window", id, "260", "245", "click", "1"}, {"type", " äß"}, {"key", "Return"},
        {"mousemove", "--window", id, "510", "396", "click", "1"}};
    for (const auto& step : steps) {
        const long before = demo.waits;
        const int code = Xdotool(step);
        // The last click ends the demo; xdotool may then find its window gone (BadWindow), which
        // the output file below judges instead.
        if (&step == &steps.back()) break;
        if (code != 0) {
            ADD_FAILURE() << "xdotool " << step[0] << " failed, demo exit " << Finish(demo) << "\n" << demo.text;
            return;
        }
        ASSERT_TRUE(Wait_For_Wait(demo, before)) << step[0] << "\n" << demo.text;
    }
    EXPECT_EQ(Finish(demo), 0) << demo.text;
    EXPECT_EQ(Read_File(folder / "out.txt"), expected);
}

TEST(Window, TheWindowManagersCloseRequestRunsTheCloseCallback) {
    XDisplay d;
    ASSERT_NE(d.x, nullptr);
    const std::filesystem::path folder = Scratch_Folder();
    Watched_Program demo = Start_Demo(folder);
    ASSERT_GT(demo.pid, 0);
    ASSERT_TRUE(Wait_For_Wait(demo, 0)) << demo.text;
    const Window w = Wait_For_Window(d.x, "KTW Blechdemo", demo.pid);
    ASSERT_NE(w, 0u);
    Send_Close_Request(d.x, w);
    EXPECT_EQ(Finish(demo), 0) << demo.text;
    EXPECT_EQ(Read_File(folder / "out.txt"), "geschlossen\n");
}
