// The environment's tools started through the stand-ins: the component selection and its
// answer, the plan editor, the picture viewer (started once, brought to the front after), the
// archiver with paths that a command line would have split, the wait box that gives the screen
// back, and the force import of an archived component.
#include "sheetkit/ktwtoolwait.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ktwlib/ktwbeamcut.h"
#include "ktwlib/ktwexport.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/system/messages.h"
#include "sheetkit/beamcut_import.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

class Tools : public ::testing::Test {
protected:
    fs::path root, exec, temp;

    void SetUp() override {
        const char* base = std::getenv("KB_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = (base ? fs::path(base) : fs::temp_directory_path()) /
               ("tools_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(root);
        exec = root / "exec";
        temp = root / "temp";
        fs::create_directories(exec);
        fs::create_directories(temp);
        ::setenv("EXEC", exec.c_str(), 1);
        ::setenv("TEMP", temp.c_str(), 1);
        KTW_Set_Screen_Size(640, 480);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_RFont();
        KTW_Clear_Events();
        KTW_Set_Message_Echo(false);
        KTW_Clear_Recorded_Messages();
        KTW_Clear_Message_Answers();
    }
    void TearDown() override {
        ::unsetenv("BELMIRA_ANSWER");
        ::unsetenv("EXEC");
        ::unsetenv("TEMP");
        Exit_Grafik_Mode();
        KTW_Set_Screen_Size(1280, 1024);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Install(const char* tool) {
        fs::create_symlink(fs::path(KB_BINARY_DIR) / "platform" / "programs" / tool, exec / tool);
    }
    static void Write(const fs::path& path, const std::string& text) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    void Prepare_Belmira(const std::string& answer) {
        Write(root / "belmira.answer", answer);
        ::setenv("BELMIRA_ANSWER", (root / "belmira.answer").c_str(), 1);
    }
    static std::string Messages() {
        std::string all;
        for (const std::string& m : KTW_Recorded_Message_Texts()) all += textbytes::Cp_To_Utf8(m) + "\n";
        return all;
    }
};

TEST_F(Tools, BelmiraAnswerIsReadAndRemoved) {
    Install("Belmira");
    const std::string name50(50, 'N');
    Prepare_Belmira("4 7 \xAE" + name50 +
                    "\xAF \xAEzwei\xAF \xAE"
                    "Bemessung\xAF \xAE"
                    "C:\\Projekte\\K12\xAF \xAE\xAF \xAE\xAF 1 \xAE"
                    "C:\\Archiv\\K12.7z\xAF\n");
    KTW_COMPONENT_SELECTION* s = Select_Component_with_Belmira(3);
    ASSERT_NE(s, nullptr) << Messages();
    EXPECT_EQ(s->first_value, 4);
    EXPECT_EQ(std::string(s->component_name), std::string(39, 'N'));  // cut to its field
    EXPECT_STREQ(s->last_action, "Bemessung");                        // the texts behind it unchanged
    EXPECT_STREQ(s->base_path, "C:\\Projekte\\K12");
    EXPECT_EQ(s->archived, 1);
    EXPECT_STREQ(s->archive_path, "C:\\Archiv\\K12.7z");
    EXPECT_FALSE(fs::exists(temp / "Belmira.tmp"));
    // A second answer without archive leaves the archive path empty.
    Prepare_Belmira(
        "1 2 \xAE"
        "B\xAF \xAE\xAF \xAE\xAF \xAE"
        "D\xAF \xAE\xAF \xAE\xAF 0\n");
    s = Select_Component_with_Belmira(3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->archived, 0);
    EXPECT_STREQ(s->archive_path, "");
    EXPECT_TRUE(KTW_Recorded_Message_Texts().empty()) << Messages();
}

TEST_F(Tools, BelmiraCancelledOrMissingGivesNone) {
    Install("Belmira");
    EXPECT_EQ(Select_Component_with_Belmira(3), nullptr);  // no choice made: no message
    EXPECT_TRUE(KTW_Recorded_Message_Texts().empty());
    fs::remove(exec / "Belmira");
    Prepare_Belmira("1 2\n");
    EXPECT_EQ(Select_Component_with_Belmira(3), nullptr);
    EXPECT_TRUE(Contains(Messages(), "- Belmira -\nist nicht installiert!")) << Messages();
}

TEST_F(Tools, PlanEditorGetsItsArgumentVector) {
    Install("DrawMira");
    const fs::path plan = root / "Plan mit Leerzeichen \"1\".plt";
    EXPECT_EQ(Run_Plan_Editing(plan.c_str(), "-x"), 1);
    EXPECT_EQ(Edit_Plan(plan.c_str()), 1);
    EXPECT_EQ(Read_File(plan.string() + ".drawmira"), plan.string() + "|-x\n" + plan.string() + "\n");
    ::unsetenv("EXEC");
    EXPECT_EQ(Edit_Plan(plan.c_str()), 0);
}

TEST_F(Tools, ViewerStartsOnceAndIsMissingWithAMessage) {
    Show_Picture_with_BILDOMAT("egal");
    EXPECT_TRUE(Contains(Messages(), "- BILDOMAT -\nist nicht installiert!")) << Messages();
    Install("BILDOMAT");
    KTW_Register_Window_Title("Bildtest", "BILDOMAT");
    const std::string picture = (root / "Bild.bmp").string();
    Show_Picture_with_BILDOMAT(picture.c_str());
    // The viewer writes its record when it has started; wait for it (no time is asserted).
    for (int i = 0; i < 500 && !fs::exists(picture + ".shown"); ++i) KTWSleep(10);
    Show_Picture_with_BILDOMAT(picture.c_str());  // still open: brought to the front, not started again
    Write(picture + ".close", "");
    // Every viewer started has written its line before it waits: once none runs, all are in.
    for (int i = 0; i < 1000 && FindKTWWindow("Bildtest", 0); ++i) KTWSleep(10);
    EXPECT_EQ(Read_File(picture + ".shown"), picture + "\n");
}

// The archiver's report has a fixed name in TEMP: a link planted there by someone else is
// replaced by the new report, never followed; the file it named stays as it was.
TEST_F(Tools, ArchiverReportReplacesAPlantedLinkInsteadOfFollowingIt) {
    Install("7za");
    const fs::path folder = root / "Ziel";
    fs::create_directories(folder);
    const fs::path archive = root / "Archiv.7z", victim = root / "fremd.txt";
    Write(archive, "@MEMBER AAAA.EX2 6\nInhalt");
    Write(victim, "fremde Datei");
    fs::create_symlink(victim, temp / "7zprot.txt");
    EXPECT_EQ(Unpack_with_7za(archive.c_str(), "AAAA.EX2", folder.c_str()), UNPACK_OK);
    EXPECT_EQ(Read_File(victim), "fremde Datei");
    EXPECT_FALSE(fs::is_symlink(temp / "7zprot.txt"));
    EXPECT_TRUE(Contains(Read_File(temp / "7zprot.txt"), "Everything is Ok"));
    for (const auto& entry : fs::directory_iterator(temp))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();  // no scratch file left
}

// 7za gets every path as one argument: blanks and quotes in them split nothing and start
// nothing; its report goes to 7zprot.txt in TEMP through the child's redirection.
TEST_F(Tools, ArchiverUnpacksWithPathsACommandLineWouldSplit) {
    Install("7za");
    const fs::path folder = root / "Ziel \"x\" & echo";
    fs::create_directories(folder);
    const fs::path archive = root / "Archiv mit Leerzeichen.7z";
    Write(archive, "@MEMBER AAAA.EX2 6\nInhalt@MEMBER B 1\nb");
    EXPECT_EQ(Unpack_with_7za(archive.c_str(), "AAAA.EX2", folder.c_str()), UNPACK_OK);
    EXPECT_EQ(Read_File(folder / "AAAA.EX2"), "Inhalt");
    EXPECT_TRUE(Contains(Read_File(temp / "7zprot.txt"), "Everything is Ok"));
    EXPECT_EQ(Unpack_with_7za(archive.c_str(), "fehlt", folder.c_str()), UNPACK_ARCHIVER_FAILED);
    EXPECT_EQ(Unpack_with_7za((root / "kein Archiv").c_str(), "AAAA.EX2", folder.c_str()), UNPACK_ARCHIVE_NOT_READABLE);
    EXPECT_EQ(Unpack_with_7za(archive.c_str(), "AAAA.EX2", (root / "kein Ordner").c_str()), UNPACK_TARGET_NOT_WRITABLE);
    ::unsetenv("TEMP");
    EXPECT_EQ(Unpack_with_7za(archive.c_str(), "AAAA.EX2", folder.c_str()), UNPACK_NO_TEMP);
    ::unsetenv("EXEC");
    EXPECT_EQ(Unpack_with_7za(archive.c_str(), "AAAA.EX2", folder.c_str()), UNPACK_NO_EXEC);
}

TEST_F(Tools, ArchiverMissingFailsWithoutTouchingTheTarget) {
    const fs::path archive = root / "A.7z";
    Write(archive, "@MEMBER AAAA.EX2 1\nx");
    EXPECT_EQ(Unpack_with_7za(archive.c_str(), "AAAA.EX2", root.c_str()), UNPACK_ARCHIVER_FAILED);
    EXPECT_FALSE(fs::exists(root / "AAAA.EX2"));
}

TEST_F(Tools, WaitBoxGivesTheScreenBack) {
    Install("DrawMira");
    pxFgc(Nearest_RGB_Color(10, 200, 30));
    pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    const long before = KTW_Screen_Pixel(NPIXEL_X / 2, NPIXEL_Y / 2);
    const std::string program = Get_KTW_Tool_Path("DrawMira.exe");
    const std::string plan = (root / "p").string();
    const char* argv[] = {program.c_str(), plan.c_str(), nullptr};
    EXPECT_EQ(
        Start_Tool_and_Wait("DrawMira.exe", argv, "KTW - Planbearbeitung", "Warte auf Ende des Planerstellungsmoduls"),
        0);
    EXPECT_EQ(KTW_Screen_Pixel(NPIXEL_X / 2, NPIXEL_Y / 2), before);
    EXPECT_EQ(KTW_Screen_Pixel(NPIXEL_X / 2 - 130, NPIXEL_Y / 2 - 30), before);
    // A tool ending with an error says so.
    const char* bad[] = {program.c_str(), nullptr};
    EXPECT_EQ(Start_Tool_and_Wait("DrawMira.exe", bad, "KTW - Planbearbeitung", "x"), 2);
    EXPECT_TRUE(Contains(Messages(), "endete mit dem Fehlercode 2!")) << Messages();
}

// The force import of an archived component: the exchange file is unpacked into TEMP, handed
// to the tool and removed again; the last component is offered again, and "no" with a
// cancelled selection starts nothing.
TEST_F(Tools, ForceImportOfAnArchivedComponent) {
    for (const char* tool : {"Belmira", "Quandor", "7za"}) Install(tool);
    const fs::path archive = root / "K12.7z";
    Write(archive, "@MEMBER AAAA.EX2 5\nZAV\n\n");
    KTW_EXPORT_OBJECT* cut = New_KTWExportObject(3, 1, 1, "Stab", 1, nullptr);
    Resize_KTWExportParam(&cut->params, 3, 16, 0);
    for (int k = 0; k < 3; ++k) cut->params.doubles[4 + 4 * k] = 1.0;  // the member axes are the global ones
    cut->params.doubles[15] = 1000.0;
    std::FILE* f = std::tmpfile();
    Write_KTWExportObject(f, cut);
    const std::string cut_answer =
        "MULTICUT\n1\n" + File_Text(f) + "RESULTS\n1\n1 2 3 4 5 6 1 1.0\n\xAELK\xAF\n\xAE\xAF\n";
    std::fclose(f);
    Free_KTWExportObject(cut);
    // The stand-in answers from "<exchange file>.res": the unpacked file lives in TEMP.
    Write(temp / "AAAA.EX2.res", cut_answer);
    KTW_COMPONENT_SELECTION component{};
    component.archived = 1;
    std::snprintf(component.component_name, sizeof component.component_name, "K12");
    std::snprintf(component.archive_path, sizeof component.archive_path, "%s", archive.c_str());
    std::snprintf(component.base_path, sizeof component.base_path, "%s", (root / "K12").c_str());
    const char* names[1] = {"Schnitt M1"};
    const int sets = Import_BeamCutMultiResults0(&component, 1, 2, 3, 4, 1, names);
    EXPECT_FALSE(fs::exists(temp / "AAAA.EX2"));  // removed after the tool's run
    ASSERT_EQ(sets, 1) << Get_BeamCut_Answer_Error() << Messages();
    float forces[6];
    ASSERT_EQ(Get_BeamCut_Result_Forces(0, forces), 1);
    EXPECT_FLOAT_EQ(forces[5], 6.0f);
    EXPECT_STREQ(Get_Last_Component()->component_name, "K12");
    EXPECT_STREQ(Get_Last_Component_Base_Path(), (root / "K12").c_str());
    // "Gleiches Bauteil (K12) wie zuvor?" - no; Belmira is cancelled: 0, Quandor not started.
    fs::remove(temp / "Quandor.res");
    KTW_Clear_Recorded_Messages();
    KTW_Push_Message_Answer(0);
    EXPECT_EQ(Reimport_BeamCutMultiResults(1, 2, 3, 4, 1, names), 0);
    const std::vector<std::string> shown = KTW_Recorded_Message_Texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Gleiches Bauteil\n(K12)\nwie zuvor?");
    EXPECT_FALSE(fs::exists(temp / "Quandor.res"));
    // The same for the single result set: the question, then nothing started.
    KTW_Clear_Recorded_Messages();
    KTW_Push_Message_Answer(0);
    EXPECT_EQ(Reimport_BeamCut_Results(1, 2, 3, 4), 0);
    ASSERT_EQ(KTW_Recorded_Message_Texts().size(), 1u);
    EXPECT_EQ(KTW_Recorded_Message_Texts()[0], "Gleiches Bauteil\n(K12)\nwie zuvor?");
    EXPECT_FALSE(fs::exists(temp / "Quandor.res"));
    EXPECT_STREQ(Get_Last_Component_Base_Path(), (root / "K12").c_str());  // still the last one offered
    Free_BeamCut_Results();
}

}  // namespace
