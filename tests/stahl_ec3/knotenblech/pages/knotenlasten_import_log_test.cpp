// The import log <base>_01.EXP of the staged knotenblech, driven through the loads page: forces
// imported from a component through the stand-ins of the component selection (Belmira) and the
// force selection (Quandor) append their block to the log that the start copied; "Tabelle
// löschen" removes it; "nicht speichern" puts back the log as it was at start. No other name
// (the base without its file id) is ever written. The text import's file-name sheet shows its
// explorer button (a folder picture).
//
// The position: the example with a second bolt group M2 (profile, 30 degrees on from M1, as the
// members of the component) and the forces in
// the member systems, so that the component import is offered. Screen 1280 x 1024, tab "Lasten"
// at (250, 16); the import row of the page: component import at (359, 177), "Tabelle löschen"
// at (1163, 178), text import at (694, 177); the conditions sheet of an import is confirmed with
// Return. "Ende" and the
// finish sheet as in knotenblech_window_test.cpp.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "stahl_ec3/knotenblech/knotenblech.h"
#include "tests/stahl_ec3/knotenblech/import_answer.h"
#include "tests/stahl_ec3/knotenblech/staged_run.h"

namespace {

using namespace staged_run;

constexpr const char* kLoadsTab = "click 250 16\n";
constexpr const char* kImport = "click 359 177\nkey Return\n";
constexpr const char* kTextImport = "click 694 177\nkey Return\n";
constexpr const char* kClearTable = "click 1163 178\n";
constexpr const char* kEnde = "move 1250 25\nmove 1250 26\nclick 1250 26\n";
constexpr const char* kSaveOnly = "click 600 519\nkey Return\n";
constexpr const char* kDiscard = "click 600 549\nkey Return\n";

const std::string kOldLog = "KTW-Export-Bauteil: altes Bauteil\n----------------------\n";

class ImportLog : public Staged_Run {
protected:
    fs::path log;

    void SetUp() override {
        prefix = "staged_import_log";
        Staged_Run::SetUp();
        if (!skip_reason.empty() || HasFatalFailure()) return;
        log = pos / "KNOT_01.EXP";
        // The installation with the two selection tools beside the program's own files.
        const fs::path exec = root / "exec";
        fs::create_directories(exec);
        for (const auto& entry : fs::directory_iterator(stage / "exec"))
            fs::create_symlink(entry.path(), exec / entry.path().filename());
        for (const char* tool : {"Quandor", "Belmira"})
            fs::create_symlink(fs::path(KB_BINARY_DIR) / "platform" / "programs" / tool, exec / tool);
        ::setenv("EXEC", exec.string().append("/").c_str(), 1);
        // The component K12 chosen in Belmira, and the member cuts Quandor hands back for it.
        const fs::path component = root / "K12";
        Write_All(root / "belmira.answer",
                  "1 2 \xAE"
                  "Bauteil A\xAF \xAE\xAF \xAENeuberechnung\xAF \xAE" +
                      component.string() + "\xAF \xAE\xAF \xAE\xAF 0\n");
        ::setenv("BELMIRA_ANSWER", (root / "belmira.answer").c_str(), 1);
        Write_All(root / "K12.EX2", "\n#ZAV_HEADER\n");
        Write_All(root / "K12.EX2.res", import_answer::Answer(2));
        // The example with M2 and the forces in the member systems.
        KNOTENBLECH_MODEL* m = new KNOTENBLECH_MODEL();
        Init_Example_Model(m);
        BOLT_GROUP& m2 = m->bolt_groups[1];
        m2.state = GROUP_LOAD_INTRODUCTION;
        m2.has_profile = 1;
        m2.load_x = 220.0;
        m2.load_y = 100.0;
        m2.angle = 120.0;  // 30 degrees on from M1, as between the members of the answer
        m->load_table.ref_mode = 1;
        fs::remove(pos / "KNOT_01.INP");
        ASSERT_EQ(Write_Model_File((pos / "KNOT_01.INP").c_str(), m), 0);
        Release_Model(m);
        delete m;
        Write_All(log, kOldLog);
    }
    void TearDown() override {
        ::unsetenv("BELMIRA_ANSWER");
        Staged_Run::TearDown();
    }
    // No file of the position under the name without its file id, and no copy of the log left
    // beside it once the run has ended.
    void Expect_No_Stray_Log_Files() {
        EXPECT_FALSE(fs::exists(pos / "KNOT.EXP"));
        for (const auto& entry : fs::directory_iterator(pos))
            EXPECT_EQ(entry.path().filename().string().find(".EXP."), std::string::npos) << entry.path();
    }
};

TEST_F(ImportLog, AnImportAppendsItsBlockToTheLogOfThePosition) {
    SKIP_WITHOUT_STAGE();
    const Run_Result r = Spawn({}, std::string(kLoadsTab) + kImport + kEnde + kSaveOnly);
    ASSERT_EQ(r.exit_code, 1) << r.err;  // saved
    const std::string text = Read_All(log);
    EXPECT_EQ(text.rfind(kOldLog, 0), 0u) << text;  // the old blocks stay in front
    EXPECT_NE(text.find("KTW-Export-Bauteil: Bauteil A (letzte Aktion: Neuberechnung)\nKontrollpunkte:\n"
                        "Schnitt M1: Stab 12 Knoten 3\n",
                        kOldLog.size()),
              std::string::npos)
        << text << r.err;
    EXPECT_NE(text.find("Import erfolgreich: "), std::string::npos) << text;
    Expect_No_Stray_Log_Files();
    // The imported forces were saved: 100 kN of the first set at M1.
    EXPECT_NE(Input().find("100000"), std::string::npos);
}

TEST_F(ImportLog, ClearingTheTableRemovesTheLogAndEndingWithoutSavingRestoresIt) {
    SKIP_WITHOUT_STAGE();
    // An import, then the table cleared, then the session saved: the log is gone.
    Run_Result r = Spawn({}, std::string(kLoadsTab) + kImport + kClearTable + kEnde + kSaveOnly);
    ASSERT_EQ(r.exit_code, 1) << r.err;  // saved
    EXPECT_FALSE(fs::exists(log)) << Read_All(log);
    Expect_No_Stray_Log_Files();

    // With the old log back: an import, the table cleared, and "nicht speichern" brings back the
    // log as it was at the start of the run.
    Write_All(log, kOldLog);
    r = Spawn({}, std::string(kLoadsTab) + kImport + kClearTable + kEnde + kDiscard);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Read_All(log), kOldLog);
    // An import and then "nicht speichern": the import's block goes again.
    r = Spawn({}, std::string(kLoadsTab) + kImport + kEnde + kDiscard);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Read_All(log), kOldLog);
    Expect_No_Stray_Log_Files();
}

// The file-name sheet stands in the screen's middle, (426, 449) to (856, 572); its explorer
// button's folder (light yellow 250, 220, 110 inside) at (823, 512) to (840, 529).
TEST_F(ImportLog, TheFileNameSheetOfTheTextImportShowsItsExplorerButton) {
    SKIP_WITHOUT_STAGE();
    const fs::path screens = root / "screens";
    fs::create_directories(screens);
    const Run_Result r = Spawn({"--ktw-screens=" + screens.string()},
                               std::string(kLoadsTab) + kTextImport + "key Escape\n" + kEnde + kDiscard);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    int shown = 0;
    for (const auto& entry : fs::directory_iterator(screens)) {
        cairo_surface_t* png = cairo_image_surface_create_from_png(entry.path().c_str());
        if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
            cairo_surface_flush(png);
            const unsigned char* data = cairo_image_surface_get_data(png);
            const int stride = cairo_image_surface_get_stride(png);
            auto pixel = [&](int x, int y) {
                return *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFFu;
            };
            if (pixel(830, 522) == 0xFADC6Eu) ++shown;
        }
        cairo_surface_destroy(png);
    }
    EXPECT_GT(shown, 0);
}

}  // namespace
