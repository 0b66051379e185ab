// The design program told to have no window (--ktw-window=off) on a machine with a display: the
// fenetz it starts for the calculation stays without a window as well, instead of handing its run
// to fenetz_window, whose progress window would appear over a run the engineer asked to have
// none. The staged programs run from a folder of the test's own in which fenetz_window is a
// stand-in that notes it was started and then goes on as the real one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/stahl_ec3/knotenblech/staged_run.h"

namespace {

namespace fs = std::filesystem;
using staged_run::Read_All;
using staged_run::Write_All;

// "Ende", then OK on the preset choice "berechnen und speichern".
constexpr const char* kCalculate = "move 1250 25\nmove 1250 26\nclick 1250 26\nkey Return\n";

class ChildWindow : public staged_run::Staged_Run {
protected:
    fs::path exec, marker;
    std::string kept_display;
    bool had_display = false;

    void SetUp() override {
        staged_run::Staged_Run::SetUp();
        if (!skip_reason.empty() || HasFatalFailure()) return;
        // The stage's exec folder as links, but fenetz copied (it looks for fenetz_window in the
        // folder it really lies in) and fenetz_window a stand-in beside it.
        exec = root / "exec";
        const fs::path fem_folder = fs::path("7K-KBX42") / "FEM";
        fs::create_directories(exec / fem_folder);
        for (const auto& entry : fs::directory_iterator(stage / "exec"))
            if (entry.path().filename() != "7K-KBX42") fs::create_symlink(entry.path(), exec / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(stage / "exec" / "7K-KBX42"))
            if (entry.path().filename() != "FEM")
                fs::create_symlink(entry.path(), exec / "7K-KBX42" / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(stage / "exec" / fem_folder)) {
            const std::string name = entry.path().filename().string();
            if (name == "fenetz") fs::copy_file(entry.path(), exec / fem_folder / name);
            else if (name != "fenetz_window") fs::create_symlink(entry.path(), exec / fem_folder / name);
        }
        marker = root / "handed_over.txt";
        const fs::path real_window = stage / "exec" / fem_folder / "fenetz_window";
        Write_All(exec / fem_folder / "fenetz_window",
                  "#!/bin/sh\necho \"$*\" > '" + marker.string() + "'\nexec '" + real_window.string() + "' \"$@\"\n");
        fs::permissions(exec / fem_folder / "fenetz_window", fs::perms::owner_all);
        ::setenv("EXEC", exec.string().append("/").c_str(), 1);
        if (const char* d = std::getenv("DISPLAY")) {
            had_display = true;
            kept_display = d;
        }
        // A display as fenetz sees one: only the environment word is asked.
        if (!had_display) ::setenv("DISPLAY", ":0", 1);
    }

    void TearDown() override {
        if (!had_display) ::unsetenv("DISPLAY");
        staged_run::Staged_Run::TearDown();
    }
};

TEST_F(ChildWindow, TheDesignProgramWithoutAWindowKeepsFenetzWithoutOne) {
    SKIP_WITHOUT_STAGE();
    ::unsetenv("KTW_WINDOW");
    const staged_run::Run_Result run = Spawn({}, kCalculate);  // --ktw-window=off with the script
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_FALSE(fs::exists(marker)) << "fenetz handed its run to fenetz_window: " << Read_All(marker);
    EXPECT_NE(Read_All(pos / "KNOT_01.OLI").find("Nachweis erbracht"), std::string::npos) << run.err;
}

}  // namespace
