// The interactive run of the staged knotenblech on the example position, driven by scripted
// events headless (--ktw-events): tab switches, a plate thickness typed on the plate page,
// the finish sheet's choices, the abort through the close button and a run out of input.
//
// Screen 1280 x 1024. Tabs in the row y 6..27, tab k (0..5) over x 4 + 71k .. 74 + 71k;
// toolbar "Ende" at x 1229..1270, y 3..48; plate thickness field at (200, 88), 20 px high.
// Finish sheet 380 x 230 centred: (450, 397)-(829, 626); its radio buttons at (480, 457),
// (480, 497), (480, 537); Return presses its OK button, Escape its cancel button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

struct Run_Result {
    int exit_code = -1;
    std::string err;
};

class InteractiveRun : public ::testing::Test {
protected:
    fs::path root, stage, pos;
    std::string base, skip_reason;

    void SetUp() override {
        stage = Staged_Installation({"knotenblech"}, skip_reason);
        if (stage.empty()) return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(std::getenv("KB_TEST_TMP")) / ("window_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(root);
        pos = root / "dram" / "example";
        fs::create_directories(pos);
        fs::create_directories(root / "temp");
        base = (pos / "KNOT").string();
        ::setenv("EXEC", (stage / "exec").string().append("/").c_str(), 1);
        ::setenv("DATA", (stage / "data").string().append("/").c_str(), 1);
        ::setenv("DRAM", (root / "dram").string().append("/").c_str(), 1);
        ::setenv("TEMP", (root / "temp").string().append("/").c_str(), 1);
        Write_File(pos / "KNOT_01.TXT", "Beispiel\n1\nKnotenblech Beispielanschluss\n");
        ASSERT_EQ(Spawn({"--write-example"}, "").exit_code, 0);
    }

    void TearDown() override {
        std::error_code ec;
        if (!root.empty()) fs::remove_all(root, ec);
    }

    // Runs knotenblech on the position with the script; extra words follow the four positions.
    Run_Result Spawn(const std::vector<std::string>& extra, const std::string& script) {
        const std::string program = (stage / "exec" / "knotenblech").string();
        std::vector<std::string> args = {program, "--object=" + base, base, "0", "1", "1"};
        if (!script.empty()) {
            Write_File(root / "events.txt", script);
            args.insert(args.begin() + 1, "--ktw-events=" + (root / "events.txt").string());
            args.insert(args.begin() + 1, "--ktw-window=off");
        }
        args.insert(args.end(), extra.begin(), extra.end());
        const std::string err_path = (root / "err.txt").string();
        Run_Result run;
        run.exit_code = Run_Program(args, {.stderr_path = err_path});
        run.err = Read_File(err_path);
        return run;
    }

    std::string Input() { return Read_File(pos / "KNOT_01.INP"); }
};

#define SKIP_WITHOUT_STAGE() \
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason

// The script pieces.
constexpr const char* kTabsAround = "click 111 16\nclick 182 16\nclick 324 16\nclick 40 16\n";
constexpr const char* kThickness25 = "click 220 97\ntext 25\nkey Return\n";
constexpr const char* kEnde = "click 1250 25\n";
constexpr const char* kSaveOnly = "click 486 503\nkey Return\n";

// The lines of the input file that differ between two versions.
std::vector<std::pair<std::string, std::string>> Changed_Lines(const std::string& a, const std::string& b) {
    std::istringstream in_a(a), in_b(b);
    std::vector<std::pair<std::string, std::string>> changed;
    std::string la, lb;
    while (true) {
        const bool ga = static_cast<bool>(std::getline(in_a, la));
        const bool gb = static_cast<bool>(std::getline(in_b, lb));
        if (!ga && !gb) break;
        if (!ga) la = "<Ende>";
        if (!gb) lb = "<Ende>";
        if (la != lb) changed.emplace_back(la, lb);
    }
    return changed;
}

}  // namespace

TEST_F(InteractiveRun, ThicknessTypedOnThePlatePageIsSavedWithoutCalculation) {
    SKIP_WITHOUT_STAGE();
    const std::string before = Input();
    const Run_Result r = Spawn({}, std::string(kTabsAround) + kThickness25 + kEnde + kSaveOnly);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    const std::string after = Input();
    // The example plate is 20 mm thick (the model default the example keeps); now 25 mm, the rest
    // as it was.
    const auto changed = Changed_Lines(before, after);
    ASSERT_EQ(changed.size(), 1u) << after;
    EXPECT_NE(changed[0].first.find("20"), std::string::npos) << changed[0].first;
    EXPECT_NE(changed[0].second.find("25"), std::string::npos) << changed[0].second;
    // Saving without calculation writes no print list.
    EXPECT_FALSE(fs::exists(pos / "KNOT_01.OLI"));
}

TEST_F(InteractiveRun, SavingWithoutEditingKeepsTheInputFileByteForByte) {
    SKIP_WITHOUT_STAGE();
    const std::string before = Input();
    const Run_Result r = Spawn({}, std::string(kTabsAround) + kEnde + kSaveOnly);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(Input(), before);
}

TEST_F(InteractiveRun, CancelOnTheFinishSheetChangesNothingAndNotSavingEnds) {
    SKIP_WITHOUT_STAGE();
    const std::string before = Input();
    Write_File(pos / "KNOT_01.EXP", "#ZAV_HEADER\nstart\n");
    // Escape cancels the finish sheet; then "nicht speichern".
    const Run_Result r = Spawn({}, std::string(kThickness25) + kEnde + "key Escape\n" + kEnde +
                                       "click 486 543\nkey Return\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Input(), before);
    EXPECT_EQ(Read_File(pos / "KNOT_01.EXP"), "#ZAV_HEADER\nstart\n");
    EXPECT_NE(r.err.find("ktw: wartet auf Eingabe"), std::string::npos);
}

TEST_F(InteractiveRun, CloseButtonAnsweredYesEndsWithoutSaving) {
    SKIP_WITHOUT_STAGE();
    const std::string before = Input();
    Write_File(pos / "KNOT_01.EXP", "#ZAV_HEADER\nstart\n");
    const Run_Result r = Spawn({}, std::string(kThickness25) + "close\nkey Return\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("Aktuelle Bearbeitung abbrechen?"), std::string::npos) << r.err;
    EXPECT_EQ(Input(), before);
    EXPECT_EQ(Read_File(pos / "KNOT_01.EXP"), "#ZAV_HEADER\nstart\n");
    EXPECT_FALSE(fs::exists(pos / "KNOT_01_TMP.EXP"));
}

TEST_F(InteractiveRun, AnExhaustedScriptEndsTheProgramWithoutSaving) {
    SKIP_WITHOUT_STAGE();
    const std::string before = Input();
    const Run_Result r = Spawn({}, kThickness25);
    // The main window has no way out of its own: the made-up leaving cycles of the window
    // library end the process with status 3, and nothing is saved.
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_NE(r.err.find("keine Eingaben mehr: Programm beendet"), std::string::npos);
    EXPECT_EQ(Input(), before);
}

TEST_F(InteractiveRun, CalculateAndSaveWritesThePrintListAndTheInputFile) {
    SKIP_WITHOUT_STAGE();
    // Choice 1 is preset: "Ende", OK.
    const Run_Result r = Spawn({}, std::string(kThickness25) + kEnde + "key Return\n");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(Input().find("\n 25.000000 200.000000 300.000000\n"), std::string::npos);
    // The print list holds the calculation of the new plate: 25 mm in the plate input.
    const std::string oli = Read_File(pos / "KNOT_01.OLI");
    ASSERT_FALSE(oli.empty());
    EXPECT_NE(oli.find("25.0"), std::string::npos);
}

TEST_F(InteractiveRun, BadEntriesAreRefusedOrMadeZero) {
    SKIP_WITHOUT_STAGE();
    struct Case {
        const char* typed;
        const char* extra_keys;  // the message box of a refused entry takes one Return
        const char* plate_line;
    };
    const Case cases[] = {
        {"2x5", "key Return\n", "\n 20.000000 200.000000 300.000000\n"},  // no number: kept
        {"-8", "", "\n 0.000000 200.000000 300.000000\n"},                // negative: 0
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Spawn({"--write-example"}, "").exit_code, 1);  // kept file stays as it is
        const Run_Result r = Spawn({}, std::string("click 220 97\ntext ") + c.typed + "\nkey Return\n" +
                                           c.extra_keys + kEnde + kSaveOnly);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_NE(Input().find(c.plate_line), std::string::npos) << c.typed;
    }
    const Run_Result r = Spawn({}, "click 220 97\ntext 2x5\nkey Return\nkey Return\n" + std::string(kEnde) + kSaveOnly);
    EXPECT_NE(r.err.find("2x5"), std::string::npos) << r.err;
}

TEST_F(InteractiveRun, ACornerOfTheOutlineChangedInTheCornerTableIsSaved) {
    SKIP_WITHOUT_STAGE();
    // The example outline is the rectangle 200 x 300 with the corners 1 (0, 300), 2 (200, 300),
    // 3 (200, 0), 4 (0, 0); the corner table (x 520) lists them in rows of 22 px with base lines
    // from y 146 on: corner 2's x field at (560, 154), 20 px high.
    const std::string before = Input();
    const Run_Result r = Spawn({}, std::string("click 580 163\ntext 450\nkey Return\n") + kEnde + kSaveOnly);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    const auto changed = Changed_Lines(before, Input());
    ASSERT_EQ(changed.size(), 1u) << Input();
    EXPECT_EQ(changed[0].first, " 2 200.000000 300.000000");
    EXPECT_EQ(changed[0].second, " 2 450.000000 300.000000");
}

TEST_F(InteractiveRun, AnUnreadableInputFileShowsLesefehlerAndNotSavingKeepsIt) {
    SKIP_WITHOUT_STAGE();
    const std::string broken = " 10 kaputt\n";
    Write_File(pos / "KNOT_01.INP", broken);
    // Return closes the box; the example connection is on the pages; "nicht speichern", OK.
    const Run_Result r = Spawn({}, std::string("key Return\n") + kEnde + "click 486 543\nkey Return\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("Lesefehler"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Die Eingabedaten können nicht gelesen werden!"), std::string::npos) << r.err;
    EXPECT_EQ(Input(), broken);
}
