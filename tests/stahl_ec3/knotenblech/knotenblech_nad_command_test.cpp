// The toolbar command "NA" of the staged knotenblech, driven by scripted events headless: the
// national-annex set chosen on its sheet reaches the input file and the head of the report;
// cancel leaves the input file as it was.
//
// Screen 1280 x 1024: the toolbar command "NA" at x 949..990, "Ende" at x 1229..1270, y 9..45
// (the pointer moves onto a command before it is clicked). The selection sheet stands centred
// at (495, 367)-(785, 656): row i of its list at y 427 + 25 i .. 451 + 25 i, cancel at (511, 628),
// OK at (745, 628), both 36 x 22. On the finish sheet the choice "speichern ohne zu rechnen" has
// its label at (600, 519); Return takes the choice.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/textbytes.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string Read_All(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class NadCommand : public ::testing::Test {
protected:
    fs::path root, stage, pos;
    std::string base, skip_reason;

    void SetUp() override {
        const char* test_tmp = std::getenv("KB_TEST_TMP");
        if (!test_tmp) {
            skip_reason = "KB_TEST_TMP not set: no build folder to find the stage in";
            return;
        }
        stage = fs::path(test_tmp).parent_path() / "stage";
        if (!fs::exists(stage / "exec" / "knotenblech")) {
            skip_reason = "stage not built: " + stage.string();
            return;
        }
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(test_tmp) / ("nadcommand_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(root);
        pos = root / "dram" / "example";
        fs::create_directories(pos);
        fs::create_directories(root / "temp");
        base = (pos / "KNOT").string();
        ::setenv("EXEC", (stage / "exec").string().append("/").c_str(), 1);
        ::setenv("DATA", (stage / "data").string().append("/").c_str(), 1);
        ::setenv("DRAM", (root / "dram").string().append("/").c_str(), 1);
        ::setenv("TEMP", (root / "temp").string().append("/").c_str(), 1);
        std::ofstream(pos / "KNOT_01.TXT") << "Beispiel\n1\nKnotenblech Beispielanschluss\n";
        ASSERT_EQ(Spawn({"--write-example"}, ""), 0);
    }

    void TearDown() override {
        std::error_code ec;
        if (!root.empty()) fs::remove_all(root, ec);
    }

    int Spawn(std::vector<std::string> extra, const std::string& script) {
        const std::string program = (stage / "exec" / "knotenblech").string();
        std::vector<std::string> args = {program, "--object=" + base, base, "0", "1", "1"};
        if (!script.empty()) {
            std::ofstream(root / "events.txt", std::ios::binary) << script;
            args.insert(args.begin() + 1, "--ktw-events=" + (root / "events.txt").string());
            args.insert(args.begin() + 1, "--ktw-window=off");
        }
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string err_path = (root / "err.txt").string();
        posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int code = -1;
        pid_t pid = -1;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        return code;
    }

    std::string Input() { return Read_All(pos / "KNOT_01.INP"); }
};

#define SKIP_WITHOUT_STAGE() \
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason

constexpr const char* kNa = "move 970 25\nmove 970 26\nclick 970 26\n";
constexpr const char* kRecommendedRow = "click 607 442\n";  // row 0 "EC-Standardparameter"
constexpr const char* kOk = "click 763 639\n";
constexpr const char* kCancel = "click 529 639\n";
constexpr const char* kEnde = "move 1250 25\nmove 1250 26\nclick 1250 26\n";
constexpr const char* kSaveOnly = "click 600 519\nkey Return\n";

std::string Chosen(const char* name) { return "ACTIV_NADNAME\n" + std::string("«"_cp) + name + std::string("»"_cp); }

}  // namespace

TEST_F(NadCommand, TheChosenSetIsSavedAndHeadsTheReport) {
    SKIP_WITHOUT_STAGE();
    ASSERT_NE(Input().find(Chosen("Deutschland")), std::string::npos);
    // "Ende" with the preset choice: calculate and save.
    EXPECT_EQ(Spawn({}, std::string(kNa) + kRecommendedRow + kOk + kEnde + "key Return\n"), 1)
        << Read_All(root / "err.txt");
    EXPECT_NE(Input().find(Chosen("EC-Standardparameter")), std::string::npos);
    const std::string oli = Read_All(pos / "KNOT_01.OLI");
    EXPECT_NE(oli.find("NA: EC-Standardparameter"), std::string::npos);

    // A run of the saved position starts with the set it names.
    EXPECT_EQ(Spawn({"-refresh"}, ""), 1);
    EXPECT_NE(Read_All(pos / "KNOT_01.OLI").find("NA: EC-Standardparameter"), std::string::npos);
}

TEST_F(NadCommand, CancelLeavesTheInputFileAsItWas) {
    SKIP_WITHOUT_STAGE();
    const std::string before = Input();
    EXPECT_EQ(Spawn({}, std::string(kNa) + kRecommendedRow + kCancel + kEnde + kSaveOnly), 1)
        << Read_All(root / "err.txt");
    EXPECT_EQ(Input(), before);
}

TEST_F(NadCommand, AVanishedSetShowsTheWarningSheetAndDeutschlandIsTaken) {
    SKIP_WITHOUT_STAGE();
    std::string input = Input();
    const std::string named = Chosen("Deutschland");
    const std::size_t at = input.find(named);
    ASSERT_NE(at, std::string::npos);
    input.replace(at, named.size(), Chosen("Gibt es nicht"));
    std::ofstream(pos / "KNOT_01.INP", std::ios::binary) << input;
    // The warning sheet takes the first Return (its window OK); then "Ende", save only.
    EXPECT_EQ(Spawn({}, std::string("key Return\n") + kEnde + kSaveOnly), 1) << Read_All(root / "err.txt");
    // The sheet, not the message box of a program without sheets, told the user.
    EXPECT_EQ(Read_All(root / "err.txt").find("kann nicht gefunden werden"), std::string::npos);
    EXPECT_NE(Input().find(Chosen("Deutschland")), std::string::npos);
}
