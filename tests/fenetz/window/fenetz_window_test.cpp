// fenetz with its progress panel: the same files and exit codes as fenetz, the panel drawn to the
// end of the run, the window's option taken, the close callback ending the graphics.
#include "fenetz/window/fenetz_window.h"

#include "fenetz/fenetz_run.h"
#include "fenetz/window/progress_panel.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwframe.h"
#include "tests/fenetz/mesh_test_util.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace fenetz_test;
namespace fs = std::filesystem;

namespace {

const std::string kFenetz = KB_BINARY_DIR "/fenetz/fenetz";
const std::string kFenetzWindow = KB_BINARY_DIR "/fenetz/window/fenetz_window";

int Run_In(const std::string& program, const std::vector<std::string>& args, const fs::path& folder) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::map<std::string, std::string> words = {
        {"EXEC", folder.string()}, {"DATA", folder.string()}, {"DRAM", folder.string()}, {"TEMP", folder.string()}};
    return Run_Program(argv, {.stdout_path = (folder / "stdout.txt").string(),
                              .stderr_path = (folder / "stderr.txt").string(),
                              .environment = Environment_Of(words),
                              .folder = folder});
}

// The panel changes nothing of what the run computes: mesh and result files and the exit code
// are those of fenetz, byte for byte.
TEST(FenetzWindow, WritesWhatFenetzWrites) {
    ASSERT_TRUE(fs::exists(kFenetzWindow)) << kFenetzWindow;
    const fs::path plain = Scratch_Folder("plain"), panel = Scratch_Folder("panel");
    for (const fs::path& dir : {plain, panel}) Write_File(dir / "plate.inp", kPulledPlate);
    ASSERT_EQ(Run_In(kFenetz, {(plain / "plate").string()}, plain), FENETZ_SUCCESS);
    EXPECT_EQ(Run_In(kFenetzWindow, {"--ktw-window=off", (panel / "plate").string()}, panel), FENETZ_SUCCESS)
        << Read_File(panel / "stderr.txt");
    ASSERT_TRUE(fs::exists(panel / "plate.fem"));
    EXPECT_EQ(Read_File(panel / "plate.net"), Read_File(plain / "plate.net"));
    EXPECT_EQ(Read_File(panel / "plate.fem"), Read_File(plain / "plate.fem"));
    EXPECT_EQ(Read_File(panel / "stdout.txt"), Read_File(plain / "stdout.txt"));
}

// A bad window option ends the run before anything is touched.
TEST(FenetzWindow, BadWindowOptionTouchesNothing) {
    const fs::path dir = Scratch_Folder("badoption");
    Write_File(dir / "plate.inp", kSquare10);
    Write_File(dir / "plate.net", "old mesh\n");
    EXPECT_EQ(Run_In(kFenetzWindow, {"--ktw-window=maybe", (dir / "plate").string()}, dir), FENETZ_FAILURE);
    EXPECT_EQ(Read_File(dir / "plate.net"), "old mesh\n");
    EXPECT_NE(Read_File(dir / "stderr.txt").find("--ktw-window=maybe"), std::string::npos);
}

// In the process: the panel follows the run to its end (phase 4), on a raster nobody watches it
// does not wait.
TEST(FenetzWindow, PanelFollowsTheRunToItsEnd) {
    const fs::path dir = Scratch_Folder("inprocess");
    Write_File(dir / "plate.inp", kPulledPlate);
    for (const char* word : {"EXEC", "DATA", "DRAM", "TEMP"}) ::setenv(word, dir.c_str(), 1);
    const std::string base = (dir / "plate").string();
    const char* argv[] = {"fenetz_window", "--ktw-window=off", base.c_str(), nullptr};
    EXPECT_EQ(Fenetz_Window_Main(3, argv), FENETZ_SUCCESS);
    EXPECT_EQ(Get_Progress_Pacing(), 0);
    EXPECT_EQ(Get_Progress_Phase(), 4);
    EXPECT_NE(KTW_Screen_Surface(), nullptr);
    EXPECT_STREQ(KTW_Frame_Title(), "fenetz");
    EXPECT_EQ(NPIXEL_X, 640);
    EXPECT_EQ(NPIXEL_Y, 240);
    // The panel's grey fills the screen; the results row is marked done.
    EXPECT_EQ(KTW_Screen_Pixel(600, 230), 0xE6E6E6);
    if (const char* keep = std::getenv("KB_KEEP_SCREENS"))
        KTW_Save_Screen_PNG((fs::path(keep) / "fenetz_window.png").c_str());
    EXPECT_TRUE(fs::exists(dir / "plate.fem"));
}

TEST(FenetzWindow, CloseRequestEndsTheGraphics) {
    if (!KTW_Screen_Surface()) Init_Grafik_Mode();
    ASSERT_NE(KTW_Screen_Surface(), nullptr);
    KTWSetCloseFct(On_Close_Request);
    EXPECT_EQ(KTW_Request_Close(), 0x8000);
    EXPECT_EQ(KTW_Screen_Surface(), nullptr);
    KTWSetCloseFct(nullptr);
}

}  // namespace
