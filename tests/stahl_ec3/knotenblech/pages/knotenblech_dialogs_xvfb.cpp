// The message boxes of knotenblech in a real window on an X server (run under xvfb-run), driven
// by xdotool as the engineer works: a box must be seen in the window (the window shows the
// screen the program saved for the box's wait, pixel for pixel, with the box's title bar in
// it), answered there, and what the box says must be what happens to the position.
#include <gtest/gtest.h>
#include "tests/staged_window.h"
#include "tests/test_support.h"
#include "tests/xvfb_support.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using namespace xvfb_test;

namespace {

constexpr int kWidth = kKnotenblechWidth, kHeight = kKnotenblechHeight;

// The steps that end a run: "Ende", then "speichern ohne zu rechnen" or "nicht speichern", OK.
const std::vector<Step_Words> kSaveOnly = {Click_At(1250, 26), Click_At(600, 519), {"key", "Return"}};
const std::vector<Step_Words> kDiscard = {Click_At(1250, 26), Click_At(600, 549), {"key", "Return"}};
// The plate thickness typed as 25 mm, Return, and a click on an empty spot of the page.
const std::vector<Step_Words> kThickness25 = {
    Click_At(145, 439), {"type", "25"}, {"key", "Return"}, Click_At(400, 960)};

// A box stands in the middle of the screen: its title bar (dark blue, RGB 0, 51, 153, 20 pixels
// high) crosses the column x = 640 somewhere between y = 400 and 520. The page has no such run of
// blue there (the blue of its texts is a few pixels high).
bool Box_Title_At_Centre(const std::vector<uint32_t>& pixels) {
    if (pixels.size() != static_cast<size_t>(kWidth) * kHeight) return false;
    int run = 0;
    for (int y = 400; y <= 520; ++y) {
        const uint32_t p = pixels[static_cast<size_t>(y) * kWidth + 640];
        const bool blue = (p >> 16) < 40 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) > 120;
        run = blue ? run + 1 : 0;
        if (run >= 15) return true;
    }
    return false;
}

// The window shows the newest screen the program saved, pixel for pixel; that screen is given.
std::vector<uint32_t> Shown_Screen(Display* x, const Window_Program& p, const fs::path& screens) {
    const fs::path newest = Newest_Screen(screens);
    std::vector<uint32_t> saved = Wait_For_Png(newest.string(), kWidth, kHeight);
    EXPECT_EQ(saved.size(), static_cast<size_t>(kWidth) * kHeight) << newest;
    EXPECT_EQ(Differing_Until_Shown(x, p.window, saved, kWidth, kHeight), 0u) << "window against " << newest;
    return saved;
}

// Keeps a screenshot of the window beside the test's files when KB_KEEP_SCREENS names a folder.
void Keep_Screenshot(Display* x, const Window_Program& p, const std::string& name) {
    const char* keep = std::getenv("KB_KEEP_SCREENS");
    if (!keep) return;
    EXPECT_TRUE(Save_Png(Grab(x, p.window, kWidth, kHeight), kWidth, kHeight, (fs::path(keep) / name).string()));
}

class MainWindowBoxes : public Example_In_Window {
protected:
    // The window shows the newest screen the program saved; that screen is given.
    std::vector<uint32_t> Shown(const Window_Program& program) { return Shown_Screen(d.x, program, Screens()); }
};

}  // namespace

// An input file that cannot be read: the box "Lesefehler" with its three lines is the first
// thing the window shows, before the page (it was passed by before the window opened, never
// seen); Return closes it, the page of the example connection follows, and ending with "nicht
// speichern" leaves the damaged file as it was.
TEST_F(MainWindowBoxes, ADamagedInputFileShowsLesefehlerInTheWindowFirst) {
    // The file cut off after its first values, then a word that is no number.
    const std::string damaged = start_input.substr(0, 300) + " kaputt\n";
    Write_File(p->Input_Path(), damaged);
    Window_Program program = Start();
    ASSERT_EQ(program.failure, "");
    const std::vector<uint32_t> box = Shown(program);
    Keep_Screenshot(d.x, program, "lesefehler_at_start.png");
    EXPECT_TRUE(Box_Title_At_Centre(box)) << "no box in the window at the first wait\n" << program.program.text;
    EXPECT_NE(program.program.text.find("[message: Lesefehler]\n  Die Eingabedaten können nicht gelesen werden!\n"
                                        "  Der Datenzustand wird auf\n  voreingestellte Werte gesetzt!\n"),
              std::string::npos)
        << program.program.text;
    ASSERT_EQ(Send_Step(program, {"key", "Return"}), "");
    EXPECT_FALSE(Box_Title_At_Centre(Shown(program))) << "the box stayed after OK";
    EXPECT_EQ(Send_Steps(program, kDiscard), "");
    EXPECT_EQ(Finish(program.program), 0) << program.program.text;
    EXPECT_EQ(Read_Input(), damaged);
}

// "Daten importieren" on a transfer file that cannot be read: the box "Lesefehler" is seen in
// the window and says that the position's data stay; the 25 mm typed before the import are still
// the plate's and are saved (replacing the model by the example connection lost them: 20 mm).
TEST_F(MainWindowBoxes, ADamagedTransferFileIsToldAndTheOpenPositionIsKept) {
    ASSERT_NE(start_input.find("\n 20.000000 200.000000 300.000000\n"), std::string::npos) << start_input;
    Write_File(p->root / "temp" / "7K-KNOX#export.dat", start_input.substr(0, 300) + " kaputt\n");
    Window_Program program = Start();
    ASSERT_EQ(program.failure, "");
    ASSERT_EQ(Send_Steps(program, kThickness25, false), "");
    // "Daten importieren", the action button right of the partial factors.
    ASSERT_EQ(Send_Step(program, Click_At(675, 114)), "");
    const std::vector<uint32_t> box = Shown(program);
    Keep_Screenshot(d.x, program, "lesefehler_of_import.png");
    EXPECT_TRUE(Box_Title_At_Centre(box)) << "no box in the window after the import\n" << program.program.text;
    EXPECT_NE(program.program.text.find("[message: Lesefehler]\n  Die Daten können nicht gelesen werden!\n"
                                        "  Die Daten der Position bleiben\n  unverändert erhalten.\n"),
              std::string::npos)
        << program.program.text;
    ASSERT_EQ(Send_Step(program, {"key", "Return"}), "");
    EXPECT_FALSE(Box_Title_At_Centre(Shown(program))) << "the box stayed after OK";
    EXPECT_EQ(Send_Steps(program, kSaveOnly), "");
    EXPECT_EQ(Finish(program.program), 1) << program.program.text;
    const std::string saved = Read_Input();
    EXPECT_NE(saved.find("\n 25.000000 200.000000 300.000000\n"), std::string::npos) << saved;
}

// "Ausdrucksteuerung" from the toolbar: a click into "Toleranz im Endergebnis" and 3 typed is
// a tolerance of 3 %, saved in the print-control record (its last value). With the cursor put
// after the shown "0.0" the field took 0.03 and showed 0.0 again.
TEST_F(MainWindowBoxes, AValueTypedAfterAClickIntoAPrintControlFieldReplacesIt) {
    const std::string record = "\n 1 0 1 1 3 0.000000 0 1 1 0 1 1 0 0 ";
    ASSERT_NE(start_input.find(record + "0.000000\n"), std::string::npos) << start_input;
    Window_Program program = Start();
    ASSERT_EQ(program.failure, "");
    // The toolbar's "Druckeinstellung", the tolerance field, 3, Return, the sheet's OK.
    ASSERT_EQ(Send_Steps(program,
                         {Click_At(1024, 26), Click_At(684, 741), {"type", "3"}, {"key", "Return"}, Click_At(801, 785)},
                         false),
              "");
    EXPECT_EQ(Send_Steps(program, kSaveOnly), "");
    EXPECT_EQ(Finish(program.program), 1) << program.program.text;
    const std::string saved = Read_Input();
    EXPECT_NE(saved.find(record + "3.000000\n"), std::string::npos) << saved;
}

// The window manager's close request after an edit: "Aktuelle Bearbeitung abbrechen?" is seen
// in the window, "Ja" clicked with the mouse ends the run without saving: the input file is the
// one of the start byte for byte (the 25 mm typed are not in it) and the finite-element scratch
// file of the run is gone.
TEST_F(MainWindowBoxes, JaClickedOnTheCloseQuestionEndsWithoutSaving) {
    Window_Program program = Start();
    ASSERT_EQ(program.failure, "");
    ASSERT_EQ(Send_Steps(program, kThickness25, false), "");
    const long before = program.program.waits;
    Send_Close_Request(d.x, program.window);
    ASSERT_TRUE(Wait_For_Wait(program.program, before)) << program.program.text;
    Keep_Screenshot(d.x, program, "close_question.png");
    EXPECT_TRUE(Box_Title_At_Centre(Shown(program))) << "the question is not in the window";
    // "Ja", the left button of the box.
    EXPECT_EQ(Send_Steps(program, {Click_At(582, 542)}), "");
    EXPECT_EQ(Finish(program.program), 0) << program.program.text;
    EXPECT_NE(program.program.text.find("Aktuelle Bearbeitung abbrechen?\n  -> yes\n"), std::string::npos)
        << program.program.text;
    EXPECT_EQ(Read_Input(), start_input);
    EXPECT_FALSE(fs::exists(p->folder / "KNOT_01_FEM.inp"));
}
