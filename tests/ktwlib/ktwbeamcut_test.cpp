#include "ktwlib/ktwbeamcut.h"

#include <gtest/gtest.h>
#include <numbers>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ktwlib/ktwexport.h"
#include "ktwlib/ktwexputil.h"
#include "tests/test_support.h"

namespace {

struct MemFile {
    std::FILE* f;
    explicit MemFile(const std::string& text) : f(std::tmpfile()) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::rewind(f);
    }
    ~MemFile() { std::fclose(f); }
};

// The exchange text of a member cut starting at the origin along (x, 0, z) in the x-z plane,
// second axis +y, cut at its start, length 1000 mm.
std::string Member_Cut_Text(int id, double x, double z) {
    KTW_EXPORT_OBJECT* cut = New_KTWExportObject(3, id, id, "Stab", 1, nullptr);
    Resize_KTWExportParam(&cut->params, 3, 16, 0);
    double* d = cut->params.doubles;
    const double m1[3] = {x, 0, z}, m2[3] = {0, 1, 0}, m3[3] = {-z, 0, x};  // m3 = m1 x m2
    const double* columns[3] = {m1, m2, m3};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) d[4 + 3 * r + c] = columns[c][r];
    d[15] = 1000.0;
    std::FILE* f = std::tmpfile();
    Write_KTWExportObject(f, cut);
    const std::string text = File_Text(f);
    std::fclose(f);
    Free_KTWExportObject(cut);
    return text;
}

// Six digits after the point, as the tool writes "%f".
std::string Set_Line(const std::vector<double>& values, int number, const char* first, const char* second) {
    std::string line;
    for (double v : values) line += std::to_string(v) + " ";
    line += std::to_string(number) + " 1.0\n\xAE" + first + "\xAF\n\xAE" + second + "\xAF\n";
    return line;
}

TEST(BeamCutImport, CountsPerCutGiveTheirSets) {
    std::string text = "MULTICUT Antwort\n3\n";
    for (int i = 1; i <= 3; ++i) text += Member_Cut_Text(i, 1, 0);
    text += "RESULTS\n2 0 1\n";
    for (int k = 0; k < 3; ++k) text += Set_Line(std::vector<double>(18, k + 0.5), k + 1, "LK", k == 1 ? "" : "max N");
    MemFile f(text);
    ASSERT_EQ(Read_BeamCut_Multi_Answer(f.f, 3), 3) << Get_BeamCut_Import_Error();
    EXPECT_EQ(Get_BeamCut_Member_Result_Count(0), 2);
    EXPECT_EQ(Get_BeamCut_Member_Result_Count(1), 0);
    EXPECT_EQ(Get_BeamCut_Member_Result_Count(2), 1);
    float forces[18];
    ASSERT_EQ(Get_BeamCut_Result_Forces(2, forces), 1);
    EXPECT_FLOAT_EQ(forces[17], 2.5f);
    EXPECT_EQ(Get_BeamCut_Result_Second_Text(1), nullptr);  // the empty pair gives none
    EXPECT_STREQ(Get_BeamCut_Result_Second_Text(0), "max N");
    EXPECT_EQ(Get_BeamCut_Result_Number(2), 3);
    Free_BeamCut_Results();
    EXPECT_EQ(Get_BeamCut_Result_Forces(0, forces), 0);
    EXPECT_EQ(Get_BeamCut_Member_Object(0), nullptr);
}

TEST(BeamCutImport, BadAnswersImportNothingAndSaySo) {
    const std::string two = "MULTICUT\n2\n" + Member_Cut_Text(1, 1, 0) + Member_Cut_Text(2, 0, 1) + "RESULTS\n1 0\n" +
                            Set_Line(std::vector<double>(12, 1.0), 1, "a", "b");
    struct Case {
        std::string text;
        int n;
        const char* reason;
    };
    const Case cases[] = {
        {two, 3, "statt 3"},                                            // the answer names 2 cuts, 3 were asked for
        {two.substr(0, two.size() - 8), 2, "Ergebnissatzes 1"},         // cut in the texts of the set
        {two.substr(0, two.find("RESULTS") - 30), 2, "Stabschnitt 2"},  // cut in the second member cut
        {"RESULTS\n1\n", 1, "MULTICUT"},
        {two, 11, "mehr als 10"},
    };
    for (const Case& c : cases) {
        MemFile f(c.text);
        EXPECT_EQ(Read_BeamCut_Multi_Answer(f.f, c.n), 0) << c.reason;
        EXPECT_TRUE(Contains(Get_BeamCut_Import_Error(), c.reason)) << Get_BeamCut_Import_Error();
        EXPECT_EQ(Get_BeamCut_Result_Count(), 0);
        EXPECT_EQ(Get_BeamCut_Member_Object(0), nullptr);
    }
}

// A result set that is not whole fails both answers alike and names the set and what it lacks.
TEST(BeamCutImport, ASetThatIsNotWholeIsNamed) {
    const std::string cuts = "MULTICUT\n2\n" + Member_Cut_Text(1, 1, 0) + Member_Cut_Text(2, 0, 1) + "RESULTS\n1 1\n" +
                             Set_Line(std::vector<double>(12, 1.0), 1, "a", "b");
    struct Case {
        std::string text;
        int n;  // the cuts asked for; 0 for the single-set answer
        const char* reason;
    };
    const Case cases[] = {
        {"V:1\n2 3\n1 2 3 7 0.5\n\xAELK 1\xAF\n\xAE\xAF\n4 5\n", 0, "Ergebnissatz 2 unvollstaendig"},
        {"V:1\n1 3\n1 2 3\n", 0, "Nummer und Wert des Ergebnissatzes 1 fehlen"},
        {"V:1\n1 3\n1 2 3 7 0.5\n\xAELK", 0, "Texte des Ergebnissatzes 1 fehlen"},
        {cuts + "1 1 1\n", 2, "Ergebnissatz 2 unvollstaendig"},
        {cuts + "1 1 1 1 1 1 1 1 1 1 1 1\n", 2, "Nummer und Wert des Ergebnissatzes 2 fehlen"},
    };
    for (const Case& c : cases) {
        MemFile f(c.text);
        EXPECT_EQ(c.n == 0 ? Read_BeamCut_Single_Answer(f.f) : Read_BeamCut_Multi_Answer(f.f, c.n), 0) << c.reason;
        EXPECT_TRUE(Contains(Get_BeamCut_Import_Error(), c.reason)) << Get_BeamCut_Import_Error();
        EXPECT_EQ(Get_BeamCut_Result_Count(), 0);
    }
}

// Two members from the node in the plate plane x-z: A along z (90 degrees to x), B at 30 degrees,
// each set N, Vy, Vz, Mx, My, Mz in its member axes. Hand values of the node system: first member
// near end at its start, so axis 1 = -z; Newell normal of (0,0,1000), (866,0,500), centroid 0 is
// +y (866025); axis 3 = (-z) x y = +x. The member frames coincide with the member axes, so the
// forces come out unchanged; B's N = 100 kN in node axes is 100 (cos30, 0, sin30) projected:
// (-50, 0, 86.603). Angles in the node system: A atan2(0, -1) = pi, B atan2(-0.866, -0.5) = -120 deg.
TEST(BeamCutImport, TwoCutsTurnedIntoTheNodeSystem) {
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    std::string text = "MULTICUT\n2\n" + Member_Cut_Text(1, 0, 1) + Member_Cut_Text(2, c, s) + "RESULTS\n1 1\n";
    text += Set_Line({10, 0, 5, 0, 0, 0, 100, 0, 0, 0, 0, 0}, 1, "LK 1", "");
    text += Set_Line({-10, 0, 0, 0, 0, 0, 0, 0, -20, 0, 2, 0}, 2, "LK 2", "");
    MemFile f(text);
    ASSERT_EQ(Read_BeamCut_Multi_Answer(f.f, 2), 2) << Get_BeamCut_Import_Error();
    KTW_EXPORT_OBJECT* cuts[2] = {Get_BeamCut_Member_Object(0), Get_BeamCut_Member_Object(1)};
    COORD_SYSTEM node;
    Calc_Node_CS_from_Members(cuts, 2, 1, &node, nullptr);
    const double expected_axes[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
    for (int a = 0; a < 3; ++a)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(node.axis[a][k], expected_axes[a][k], 1e-12) << a << k;
    FORCE_TRANSFORM_LIST* list = nullptr;
    COORD_SYSTEM frames[2];
    Make_Member_Force_Transforms(&node, cuts, 2, 1, &list, nullptr, frames);
    // The exchange file carries seven significant digits (" %.6e"): hand values within 1e-6.
    const double angle_a = Calc_Member_Angle_in_CS(&node, frames[0].axis[0]);  // pi or -pi
    EXPECT_NEAR(std::cos(angle_a), -1.0, 1e-6);
    EXPECT_NEAR(std::sin(angle_a), 0.0, 1e-6);
    EXPECT_NEAR(Calc_Member_Angle_in_CS(&node, frames[1].axis[0]), -2 * std::numbers::pi / 3, 1e-6);
    for (int set = 0; set < 2; ++set) {
        float raw[12];
        ASSERT_EQ(Get_BeamCut_Result_Forces(set, raw), 1);
        double in[12], out[12];
        for (int k = 0; k < 12; ++k) in[k] = raw[k];
        Rotate_Forces_to_Node_CS(list, in, out);
        for (int k = 0; k < 12; ++k) EXPECT_NEAR(out[k], in[k], 1e-5) << set << " " << k;
        if (set == 0) {
            double global[3];
            for (int k = 0; k < 3; ++k) global[k] = out[6] * frames[1].axis[0][k];
            const double in_node[3] = {
                global[0] * node.axis[0][0] + global[1] * node.axis[0][1] + global[2] * node.axis[0][2],
                global[0] * node.axis[1][0] + global[1] * node.axis[1][1] + global[2] * node.axis[1][2],
                global[0] * node.axis[2][0] + global[1] * node.axis[2][1] + global[2] * node.axis[2][2]};
            EXPECT_NEAR(in_node[0], -50.0, 1e-4);
            EXPECT_NEAR(in_node[1], 0.0, 1e-5);
            EXPECT_NEAR(in_node[2], 86.6025, 1e-4);
        }
    }
    Free_Member_Force_Transforms(&list);
    Free_BeamCut_Results();
}

}  // namespace

namespace {

// The stand-in tool in an EXEC folder of its own, TEMP beside it.
struct Tool_Folders {
    std::filesystem::path root, exec, temp;
    explicit Tool_Folders(bool with_tool) {
        root = std::filesystem::temp_directory_path() / ("ktwbeamcut_run_" + std::to_string(getpid()));
        exec = root / "exec";
        temp = root / "temp";
        std::filesystem::create_directories(exec);
        std::filesystem::create_directories(temp);
        if (with_tool)
            std::filesystem::create_symlink(std::filesystem::path(KB_BINARY_DIR) / "platform" / "programs" / "Quandor",
                                            exec / "Quandor");
        ::setenv("EXEC", exec.c_str(), 1);
        ::setenv("TEMP", temp.c_str(), 1);
    }
    ~Tool_Folders() {
        ::unsetenv("EXEC");
        ::unsetenv("TEMP");
        std::filesystem::remove_all(root);
    }
    void Write(const std::filesystem::path& path, const std::string& text) const {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
};

TEST(BeamCutRun, ToolAnswersThroughItsAnswerFile) {
    Tool_Folders folders(true);
    const auto exchange = folders.root / "K12.EX2";
    folders.Write(exchange, "\n#ZAV_HEADER\n");
    folders.Write(exchange.string() + ".res", "MULTICUT\n1\n" + Member_Cut_Text(1, 1, 0) + "RESULTS\n1\n" +
                                                  Set_Line({1, 2, 3, 4, 5, 6}, 1, "LK 1", ""));
    const char* names[1] = {"Schnitt M1"};
    ASSERT_EQ(Run_Quandor_Multi_Request(exchange.c_str(), 10000, 28735, 0, 58, 1, names), 1)
        << Get_BeamCut_Import_Error();
    float forces[6];
    ASSERT_EQ(Get_BeamCut_Result_Forces(0, forces), 1);
    EXPECT_FLOAT_EQ(forces[5], 6.0f);
    Free_BeamCut_Results();
}

TEST(BeamCutRun, MissingOrFailingToolChangesNothing) {
    {
        Tool_Folders folders(false);
        const char* names[1] = {"Schnitt M1"};
        EXPECT_EQ(Run_Quandor_Multi_Request((folders.root / "K.EX2").c_str(), 0, 0, 0, 0, 1, names), 0);
        EXPECT_TRUE(Contains(Get_BeamCut_Import_Error(), "nicht installiert")) << Get_BeamCut_Import_Error();
    }
    {
        // No prepared answer: the stand-in ends with 3; the answer of an earlier run is not read.
        Tool_Folders folders(true);
        folders.Write(folders.temp / "Quandor.res", "MULTICUT\n1\n" + Member_Cut_Text(1, 1, 0) + "RESULTS\n1\n" +
                                                        Set_Line({1, 2, 3, 4, 5, 6}, 1, "alt", ""));
        const char* names[1] = {"Schnitt M1"};
        EXPECT_EQ(Run_Quandor_Multi_Request((folders.root / "K.EX2").c_str(), 0, 0, 0, 0, 1, names), 0);
        EXPECT_TRUE(Contains(Get_BeamCut_Import_Error(), "endete mit Fehler 3")) << Get_BeamCut_Import_Error();
        EXPECT_EQ(Get_BeamCut_Result_Count(), 0);
    }
}

}  // namespace

namespace {

// The single-set answer: two sets of three values; the information texts are a supplement.
TEST(BeamCutImport, SingleSetAnswer) {
    const std::string sets = "V:1\n2 3\n1 2 3 7 0.5\n\xAELK 1\xAF\n\xAE\xAF\n4 5 6 8 1.5\n\xAELK 2\xAF\n\xAEmax\xAF\n";
    const std::string info =
        "2 Info\n\xAE"
        "a\xAF\xAE\xAF\xAE"
        "c\xAF\xAE"
        "d\xAF\xAE"
        "e\xAF\xAE"
        "f\xAF\xAE\xAF\xAE\xAF\xAE\xAF\xAE\xAF\n";
    {
        MemFile f(sets + info);
        ASSERT_EQ(Read_BeamCut_Single_Answer(f.f), 2) << Get_BeamCut_Import_Error();
        float v[3];
        ASSERT_EQ(Get_BeamCut_Result_Forces(1, v), 1);
        EXPECT_FLOAT_EQ(v[2], 6.0f);
        EXPECT_EQ(Get_BeamCut_Result_Number(1), 8);
        EXPECT_STREQ(Get_BeamCut_Result_Info_1(0), "a");
        EXPECT_EQ(Get_BeamCut_Result_Info_2(0), nullptr);
        EXPECT_STREQ(Get_BeamCut_Result_Info_1(1), "f");
        EXPECT_EQ(Get_BeamCut_Result_Info_5(1), nullptr);
    }
    struct Case {
        std::string text;
        int sets;
    };
    const Case cases[] = {
        {sets, 2},  // without information texts the sets stand
        {sets + "2 Info\n\xAE"
                "a",
         2},                                                          // broken information texts too
        {"2 3\n1 2 3 7 0.5\n", 0},                                    // no "V:" line
        {"V:1\n0 3\n", 0},                                            // no sets
        {"V:1\n2 3\n1 2 3 7 0.5\n\xAELK 1\xAF\n\xAE\xAF\n4 5\n", 0},  // the second set is cut
    };
    for (const Case& c : cases) {
        MemFile f(c.text);
        EXPECT_EQ(Read_BeamCut_Single_Answer(f.f), c.sets) << c.text;
    }
    Free_BeamCut_Results();
}

TEST(BeamCutImport, SingleSetValueAndFirstText) {
    // Each set: three forces, its number, its value, then two texts; an empty text is none.
    const std::string sets =
        "V:1\n3 3\n1 2 3 7 0.5\n\xAELK 1\xAF\n\xAE\xAF\n4 5 6 8 -1.25\n\xAE\xAF\n\xAEmax\xAF\n"
        "7 8 9 9 1e3\n\xAELK 3\xAF\n\xAE\xAF\n";
    MemFile f(sets);
    ASSERT_EQ(Read_BeamCut_Single_Answer(f.f), 3) << Get_BeamCut_Import_Error();
    struct Case {
        int set;
        float value;
        const char* first;  // nullptr: none
    } cases[] = {
        {0, 0.5f, "LK 1"}, {1, -1.25f, nullptr}, {2, 1000.0f, "LK 3"}, {3, 0.0f, nullptr}, {-1, 0.0f, nullptr}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Get_BeamCut_Result_Value(c.set), c.value) << c.set;
        if (c.first == nullptr) EXPECT_EQ(Get_BeamCut_Result_First_Text(c.set), nullptr) << c.set;
        else EXPECT_STREQ(Get_BeamCut_Result_First_Text(c.set), c.first) << c.set;
    }
    EXPECT_STREQ(Get_BeamCut_Result_Second_Text(1), "max");
    // After a failed read nothing answers any more.
    MemFile bad("V:1\n0 3\n");
    EXPECT_EQ(Read_BeamCut_Single_Answer(bad.f), 0);
    EXPECT_FLOAT_EQ(Get_BeamCut_Result_Value(0), 0.0f);
    EXPECT_EQ(Get_BeamCut_Result_First_Text(0), nullptr);
    Free_BeamCut_Results();
}

}  // namespace
