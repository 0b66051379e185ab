// The staged design program in a real window on an X server (run under xvfb-run) calculates the
// example connection ("Ende", "berechnen und speichern" by script): the staged fenetz it starts
// hands its run over to fenetz_window in the same process, whose window titled "fenetz" shows
// the progress panel while the analysis runs; the print list is the one of the same script run
// without a display, byte for byte.
#include <gtest/gtest.h>
#include "tests/test_support.h"
#include "tests/staged_window.h"
#include "tests/xvfb_support.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

using namespace xvfb_test;

namespace {

constexpr int kPanelWidth = 640, kPanelHeight = 240;
constexpr uint32_t kPanelGrey = 0xE6E6E6;  // RGB 230, 230, 230
// "Ende", then OK on the preset choice "berechnen und speichern".
constexpr const char* kCalculate = "move 1250 25\nmove 1250 26\nclick 1250 26\nkey Return\n";

// A staged position that calculates by script; skipped where the stage has no fenetz_window.
struct Position : Staged_Position {
    explicit Position(const std::string& name) : Staged_Position("fenetz_start_" + name) {
        if (skip.empty() && !fs::exists(stage / "exec" / "7K-KBX42" / "FEM" / "fenetz_window"))
            skip = "stage not built: " + stage.string();
        if (!skip.empty()) return;
        Write_File(root / "events.txt", kCalculate);
        Environment();
    }
    std::vector<std::string> Calculation(const std::string& window) const {
        return Command({"--ktw-window=" + window, "--ktw-events=" + (root / "events.txt").string()});
    }
};

// The parent process of pid, -1 when it cannot be read.
pid_t Parent_Of(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(stat.substr(close + 1));
    std::string state;
    pid_t parent = -1;
    rest >> state >> parent;
    return parent;
}

// A child of parent that runs the program file `program` (by the name of its executable),
// waited for up to the guard time; -1 when none appeared. Its first argument comes in *argv0.
pid_t Wait_For_Child_Running(pid_t parent, const std::string& program, std::string* argv0) {
    for (int k = 0; k < kGuardSeconds * 50; ++k) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator("/proc", ec)) {
            const std::string name = entry.path().filename().string();
            if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
            const pid_t pid = std::stoi(name);
            if (Parent_Of(pid) != parent) continue;
            std::error_code link_error;
            if (fs::read_symlink(entry.path() / "exe", link_error).filename() != program) continue;
            // A process in the middle of its exec or already ending shows no arguments: look again.
            const std::string cmdline = Read_File(entry.path() / "cmdline");
            if (cmdline.empty()) continue;
            *argv0 = cmdline.substr(0, cmdline.find('\0'));
            return pid;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

uint32_t Pixel(const std::vector<uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y) * kPanelWidth + x];
}

// Whether some pixel of the rectangle is of the colour the test asks for.
template <typename Test>
bool Any_In(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1, Test&& test) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (test(Pixel(pixels, x, y))) return true;
    return false;
}

bool Black(uint32_t p) { return p == 0x000000; }
bool Green(uint32_t p) { return ((p >> 8) & 0xFF) > 90 && (p >> 16) < 60 && (p & 0xFF) < 60; }

}  // namespace

TEST(FenetzStart, TheDesignProgramInItsWindowShowsFenetzsProgressWindow) {
    XDisplay d;
    ASSERT_NE(d.x, nullptr) << "no X server (run under xvfb-run)";

    // The reference: the same script without a display; fenetz stays headless.
    std::string headless_oli;
    {
        Position headless("headless");
        if (!headless.skip.empty()) GTEST_SKIP() << headless.skip;
        ASSERT_EQ(Wait_Exit(Spawn(headless.Command({"--write-example"}))), 0);
        const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        ::unsetenv("DISPLAY");
        const pid_t h = Spawn(headless.Calculation("off"));
        ::setenv("DISPLAY", display.c_str(), 1);
        ASSERT_GT(h, 0);
        ASSERT_EQ(Wait_Exit(h), 1);
        headless_oli = Read_File(headless.folder / "KNOT_01.OLI");
        ASSERT_FALSE(headless_oli.empty());
    }

    Position window("window");
    ASSERT_EQ(Wait_Exit(Spawn(window.Command({"--write-example"}))), 0);
    Watched_Program program = Start_Watched(window.Calculation("on"));
    ASSERT_GT(program.pid, 0);
    // The process the design program started as fenetz runs fenetz_window now.
    std::string argv0;
    const pid_t fe = Wait_For_Child_Running(program.pid, "fenetz_window", &argv0);
    ASSERT_GT(fe, 0) << "fenetz never handed its run to fenetz_window\n" << program.text;
    EXPECT_EQ(fs::path(argv0).filename(), "fenetz");
    const Window w = Wait_For_Window(d.x, "fenetz", fe);
    ASSERT_NE(w, 0u) << "no window titled fenetz\n" << program.text;

    // The panel as the run goes on: its grey, the labels in black, and once the mesh is done the
    // green mark of its row.
    std::vector<uint32_t> shown;
    bool mesh_done = false;
    for (int k = 0; k < kGuardSeconds * 50 && !mesh_done; ++k) {
        XSync(d.x, False);
        shown = Grab(d.x, w, kPanelWidth, kPanelHeight);
        mesh_done =
            shown.size() == static_cast<size_t>(kPanelWidth * kPanelHeight) && Any_In(shown, 102, 22, 112, 31, Green);
        if (!mesh_done) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(shown.size(), static_cast<size_t>(kPanelWidth * kPanelHeight));
    if (const char* keep = std::getenv("KB_KEEP_SCREENS")) {
        EXPECT_TRUE(
            Save_Png(shown, kPanelWidth, kPanelHeight, (fs::path(keep) / "fenetz_progress_window.png").string()));
    }
    EXPECT_TRUE(mesh_done) << "the mesh row was never marked done";
    EXPECT_EQ(Pixel(shown, 600, 230), kPanelGrey);
    // "Netzgener." (y 31), "System" (55), "Gls.-System" (97), "Ergebnisse" (117), "Speicher" (164).
    for (const int y : {31, 55, 97, 117, 164})
        EXPECT_TRUE(Any_In(shown, 23, y - 10, 100, y, Black)) << "label at y " << y;
    // The black line under the bars.
    EXPECT_TRUE(Black(Pixel(shown, 300, 132)));

    EXPECT_EQ(Finish(program), 1) << program.text;
    EXPECT_EQ(Read_File(window.folder / "KNOT_01.OLI"), headless_oli);
}
