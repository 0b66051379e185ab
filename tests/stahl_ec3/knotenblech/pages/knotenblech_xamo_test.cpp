// The plate outline through the sibling cross-section program: the request of an outline, the
// answer taken back through the stand-in program, and answers that are refused and leave the
// outline as it was.
#include "stahl_ec3/knotenblech/pages/knotenblech_xamo.h"

#include <filesystem>
#include <string>
#include <vector>

#include "base/compfile.h"
#include "platform/system/ktwdesktop.h"
#include "stahl_ec3/knotenblech/knotenblech_position_files.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace {

using namespace model_test;
namespace fs = std::filesystem;

class XamoOutline : public ModelTest {
protected:
    fs::path exec, request;
    void SetUp() override {
        ModelTest::SetUp();
        exec = tmp / "exec";
        fs::create_directories(exec / "7K-XAMO");
        ::setenv("EXEC", exec.c_str(), 1);
        ASSERT_EQ(Set_Position_Files((tmp / "K7").c_str(), 1, 3, 1), 0);
        request = Get_7kxamo_Request_Path();
        KTW_Set_Current_Object(KTW_CURRENT_OBJECT{});
    }
    void TearDown() override {
        ::unsetenv("EXEC");
        ModelTest::TearDown();
    }
    void Install() {
        fs::create_symlink(fs::path(KB_BINARY_DIR) / "platform" / "programs" / "Xolt", exec / "7K-XAMO" / "Xolt");
    }
    void Answer(const std::string& text) {
        std::FILE* f = std::fopen((request.string() + ".answer").c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    static std::string Polygon(int holes, const std::vector<std::string>& corners) {
        std::string text = "\nOBJECT\n2 17 18\n\xAEKnotenblech\xAF\n\nPOLYS " + std::to_string(holes) + "\n" +
                           std::to_string(corners.size()) + "\n";
        for (const std::string& c : corners) text += c + "\n";
        return text + "0\n";
    }
    static std::string Messages() {
        std::string all;
        for (const std::string& m : KTW_Recorded_Message_Texts()) all += textbytes::Cp_To_Utf8(m) + "\n";
        return all;
    }
};

// Corners at x = 100 and 300 mm (x_max = 300): first = (300 - x) / 10 = 20 and 0 cm, second =
// y / 10. The request stays on disk when the program is missing.
TEST_F(XamoOutline, RequestMirrorsTheOutlineInCentimetres) {
    const NUMBERED_POINT corners[4] = {{1, 100, 0}, {2, 300, 0}, {3, 300, 150}, {4, 100, 150}};
    Set_7kxamo_Outline_Request(4, corners, 5, 6);
    EXPECT_EQ(Run_7kxamo_Outline_Exchange("7Z-UV3-Uzuzadar"), 1);
    EXPECT_TRUE(Contains(Messages(), "Das Programm 7K-XAMO\nist nicht verfügbar.")) << Messages();
    EXPECT_EQ(Read_File(request), "\nOBJECT\n2 5 6\n\xAE\xAF\n\nPOLYS 0\n4\n1 20 0 0\n2 0 0 0\n3 0 15 0\n4 20 15 0\n");
}

// Sent and taken back unchanged, the outline moves so that its smallest x is 0.
TEST_F(XamoOutline, AnAnswerComesBackAsTheOutline) {
    Install();
    Answer(Polygon(0, {"1 20 0 0", "2 0 0 0", "3 0 15 0", "4 20 15 0"}));
    const NUMBERED_POINT corners[4] = {{1, 100, 0}, {2, 300, 0}, {3, 300, 150}, {4, 100, 150}};
    Set_7kxamo_Outline_Request(4, corners, 5, 6);
    ASSERT_EQ(Run_7kxamo_Outline_Exchange("7Z-UV3-Uzuzadar"), 0) << Messages();
    EXPECT_EQ(Read_File(request.string() + ".args"), "2\n" + request.string() + "\n7Z-UV3-Uzuzadar\n0\n0\n");
    NUMBERED_POINT taken[MODEL_MAX_OUTLINE] = {};
    int count = 0, id1 = 0, id2 = 0;
    ASSERT_EQ(Take_7kxamo_Outline(&count, taken, &id1, &id2), 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(id1, 17);
    EXPECT_EQ(id2, 18);
    const double expected[4][2] = {{0, 0}, {200, 0}, {200, 150}, {0, 150}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(taken[i].number, i + 1);
        EXPECT_DOUBLE_EQ(taken[i].x, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(taken[i].y, expected[i][1]) << i;
    }
    // Only the box shown while the program ran.
    EXPECT_EQ(Messages(), "    Warte auf\n    7K-XAMO\n \n");
}

// The outer polygon alone would be another plate than the cross-section drawn: a section with
// cut-outs is refused with the count, and the outline handed in stays.
TEST_F(XamoOutline, ACrossSectionWithCutOutsIsRefusedWithTheirCount) {
    Install();
    Answer(Polygon(2, {"1 0 0 0", "2 10 0 0", "3 10 10 0"}));
    const NUMBERED_POINT corners[1] = {{1, 0, 0}};
    Set_7kxamo_Outline_Request(1, corners, 0, 0);
    ASSERT_EQ(Run_7kxamo_Outline_Exchange("x"), 0);
    NUMBERED_POINT taken[MODEL_MAX_OUTLINE] = {{7, 1, 2}};
    int count = 1;
    EXPECT_EQ(Take_7kxamo_Outline(&count, taken, nullptr, nullptr), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(taken[0].number, 7);
    EXPECT_TRUE(Contains(Messages(), "der Querschnitt hat 2 Aussparungen, Aussparungen können nicht importiert werden"))
        << Messages();
    EXPECT_TRUE(Contains(Messages(), "Fehler beim Importieren des Querschnittes aus 7K-XAMO")) << Messages();
}

// Refused answers: the outline handed in stays as it was.
TEST_F(XamoOutline, RefusedAnswersLeaveTheOutline) {
    Install();
    std::vector<std::string> many;
    for (int i = 1; i <= 31; ++i)
        many.push_back(std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i % 2) + " 0");
    struct Case {
        const char* what;
        std::string answer;  // "": the program leaves no file
        int run;             // result of the exchange
        const char* message;
    } const cases[] = {
        {"arc", Polygon(0, {"1 0 0 0", "2 10 0 0.5", "3 10 10 0"}), 1, "Querschnitte mit Kreisbögen"},
        {"no file", "", 1, "Es wurde kein\ngültiger Querschnitt"},
        {"short corner", Polygon(0, {"1 0 0 0", "2 10 0", "3 10 10 0"}), 1, "Fehler beim Lesen"},
        {"no POLYS", "\nOBJECT\n2 1 1\n\xAEx\xAF\n", 1, "Fehler beim Lesen"},
        {"no corners", Polygon(0, {}), 1, "Es wurde kein"},
        {"31 corners", Polygon(0, many), 0, "mehr als 30 Koordinaten"},
    };
    for (const Case& c : cases) {
        fs::remove(request.string() + ".answer");
        if (!c.answer.empty()) Answer(c.answer);
        KTW_Clear_Recorded_Messages();
        const NUMBERED_POINT corners[3] = {{1, 0, 0}, {2, 50, 0}, {3, 50, 50}};
        Set_7kxamo_Outline_Request(3, corners, 0, 0);
        EXPECT_EQ(Run_7kxamo_Outline_Exchange("x"), c.run) << c.what;
        NUMBERED_POINT outline[MODEL_MAX_OUTLINE] = {{1, 0, 0}, {2, 50, 0}, {3, 50, 50}};
        int count = 3;
        if (c.run == 0) {
            EXPECT_EQ(Take_7kxamo_Outline(&count, outline, nullptr, nullptr), 1) << c.what;
        }
        EXPECT_EQ(count, 3) << c.what;
        EXPECT_DOUBLE_EQ(outline[1].x, 50.0) << c.what;
        EXPECT_TRUE(Contains(Messages(), c.message)) << c.what << ": " << Messages();
    }
}

}  // namespace
