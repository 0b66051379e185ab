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

#include <fstream>
#include <string>

#include "platform/textbytes.h"
#include "tests/stahl_ec3/knotenblech/staged_run.h"

namespace {

using namespace staged_run;

class NadCommand : public Staged_Run {
protected:
    void SetUp() override {
        prefix = "nadcommand";
        Staged_Run::SetUp();
    }
};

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
    EXPECT_EQ(Spawn({}, std::string(kNa) + kRecommendedRow + kOk + kEnde + "key Return\n").exit_code, 1)
        << Read_All(root / "err.txt");
    EXPECT_NE(Input().find(Chosen("EC-Standardparameter")), std::string::npos);
    const std::string oli = Read_All(pos / "KNOT_01.OLI");
    EXPECT_NE(oli.find("NA: EC-Standardparameter"), std::string::npos);

    // A run of the saved position starts with the set it names.
    EXPECT_EQ(Spawn({"-refresh"}, "").exit_code, 1);
    EXPECT_NE(Read_All(pos / "KNOT_01.OLI").find("NA: EC-Standardparameter"), std::string::npos);
}

TEST_F(NadCommand, CancelLeavesTheInputFileAsItWas) {
    SKIP_WITHOUT_STAGE();
    const std::string before = Input();
    EXPECT_EQ(Spawn({}, std::string(kNa) + kRecommendedRow + kCancel + kEnde + kSaveOnly).exit_code, 1)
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
    EXPECT_EQ(Spawn({}, std::string("key Return\n") + kEnde + kSaveOnly).exit_code, 1) << Read_All(root / "err.txt");
    // The sheet, not the message box of a program without sheets, told the user.
    EXPECT_EQ(Read_All(root / "err.txt").find("kann nicht gefunden werden"), std::string::npos);
    EXPECT_NE(Input().find(Chosen("Deutschland")), std::string::npos);
}
