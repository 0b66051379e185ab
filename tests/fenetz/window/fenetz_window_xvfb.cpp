// fenetz_window in a real window on an X server (run under xvfb-run): the window titled "fenetz"
// appears, shows the progress panel while the run goes on, and the run ends as fenetz's does.
#include "tests/test_support.h"
#include "tests/xvfb_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace xvfb_test;
namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 240;
constexpr uint32_t kPanelGrey = 0xE6E6E6;  // RGB 230, 230, 230

// A plate held on its left edge and pulled along its right edge: mesher and solver run to the end.
const char* const kPulledPlate =
    "LOADCASES 1\nSYSTEM 2\nPOINTS 4\n1 0 0\n2 20 0\n3 20 10\n4 0 10\n"
    "LINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\nAREAS 1\n1 4 0 0 0 0\n1 2 3 4\n"
    "MATERIAL 1\n1 0 210000 0.3 5 0 0 0 0 0 0\nLINESUPPORT 1\n4 0 1e9 1e9 0 0 0 1e9\n"
    "LINELOADS 1\n1 2 0 1 1 0 0 0 0 0 0 0 0 0 0\n";

}  // namespace

TEST(FenetzWindow, TheRunShowsItsPanelInAWindow) {
    XDisplay d;
    ASSERT_NE(d.x, nullptr) << "no X server (run under xvfb-run)";
    const fs::path folder = Test_Scratch_Folder("fenetz_window_");
    Write_File(folder / "plate.inp", kPulledPlate);
    for (const char* word : {"EXEC", "DATA", "DRAM", "TEMP"}) ::setenv(word, folder.c_str(), 1);
    Watched_Program run = Start_Watched({FENETZ_WINDOW, "--ktw-window=on", (folder / "plate").string()});
    ASSERT_GT(run.pid, 0);
    const Window w = Wait_For_Window(d.x, "fenetz", run.pid);
    ASSERT_NE(w, 0u) << "no window titled fenetz";
    // The panel's grey fills the window once the run has drawn it; the paced run lasts long
    // enough to be seen, and the guard bounds the look.
    bool panel_shown = false;
    for (int k = 0; k < kGuardSeconds * 20 && !panel_shown; ++k) {
        XSync(d.x, False);
        const std::vector<uint32_t> shown = Grab(d.x, w, kWidth, kHeight);
        if (shown.size() == static_cast<size_t>(kWidth * kHeight))
            panel_shown = shown[static_cast<size_t>(230 * kWidth + 600)] == kPanelGrey;
        if (!panel_shown) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(panel_shown);
    EXPECT_EQ(Finish(run), 1) << run.text;  // fenetz's exit code of a whole run
    EXPECT_TRUE(fs::exists(folder / "plate.fem"));
}
