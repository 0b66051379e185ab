// The toolbar command "NA" of the staged knotenblech, driven by scripted events headless: the
// national-annex set chosen on its sheet reaches the input file and the head of the report;
// cancel leaves the input file as it was.
//
// Screen 1280 x 1024: the toolbar command "NA" at x 949..990, "Ende" at x 1229..1270, y 9..45
// (the pointer moves onto a command before it is clicked). The selection sheet stands centred
// at (495, 367)-(785, 656): row i of its list at y 427 + 25 i .. 451 + 25 i, cancel at (511, 628),
// OK at (745, 628), both 36 x 22. On the finish sheet the choice "speichern ohne zu rechnen" has
// its label at (600, 519); Return takes the choice.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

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

namespace {

// The pixels of a saved screen in the rectangle (x0, y0)-(x1, y1), row by row; empty when the
// file cannot be read.
std::vector<uint32_t> Pixels(const fs::path& png, int x0, int y0, int x1, int y1) {
    std::vector<uint32_t> out;
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x1 < cairo_image_surface_get_width(s) &&
        y1 < cairo_image_surface_get_height(s)) {
        for (int y = y0; y <= y1; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                                y * cairo_image_surface_get_stride(s));
            for (int x = x0; x <= x1; ++x) out.push_back(row[x] & 0xFFFFFFu);
        }
    }
    cairo_surface_destroy(s);
    return out;
}

}  // namespace

// The plate page names the set in force in its head line ("Nationaler Anhang: Deutschland" at
// the start, left of "7K-KBX42"); after "EC-Standardparameter" is chosen the line says so, and
// nothing else of the head changes.
TEST_F(NadCommand, ThePlatePageNamesTheSetInForce) {
    SKIP_WITHOUT_STAGE();
    const fs::path screens = root / "screens";
    fs::create_directories(screens);
    EXPECT_EQ(Spawn({"--ktw-screens=" + screens.string()},
                    std::string(kNa) + kRecommendedRow + kOk + "click 182 16\nclick 40 16\n" + kEnde + kSaveOnly)
                  .exit_code,
              1)
        << Read_All(root / "err.txt");
    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(screens)) saved.push_back(entry.path());
    std::sort(saved.begin(), saved.end());
    ASSERT_GE(saved.size(), 3u);
    // The plate page at the start and after the choice (the page drawn anew on the way back
    // from "Schrauben"): its head line (y 52..70) left of "7K-KBX42" differs, the rest of the
    // head (y 72..120) does not.
    const fs::path start = saved.front();
    fs::path after;
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
        if (Pixels(*it, 0, 0, 0, 0) == Pixels(start, 0, 0, 0, 0) &&
            Pixels(*it, 20, 80, 300, 120) == Pixels(start, 20, 80, 300, 120)) {
            after = *it;
            break;
        }
    ASSERT_FALSE(after.empty());
    ASSERT_NE(after, start);
    EXPECT_NE(Pixels(after, 700, 52, 1150, 70), Pixels(start, 700, 52, 1150, 70));
    EXPECT_EQ(Pixels(after, 20, 72, 1270, 120), Pixels(start, 20, 72, 1270, 120));
}
