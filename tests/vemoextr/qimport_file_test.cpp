// Reader of the user cross-section file XAMO.EIN and the builder's use of it through the
// profile description.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "base/compfile.h"
#include "vemoextr/dwqb_builder.h"
#include "vemoextr/dwqb_tables.h"
#include "vemoextr/profil_description.h"
#include "vemoextr/qimport_file.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// A file with the given text, read back through a FILE*.
class Text_File {
public:
    explicit Text_File(const std::string& text) : f_(std::tmpfile()) {
        std::fputs(text.c_str(), f_);
        std::rewind(f_);
    }
    ~Text_File() { std::fclose(f_); }
    std::FILE* get() const { return f_; }

private:
    std::FILE* f_;
};

// Two lines of a plate with the NEWLINES part as the file is written: line flag, number,
// start, end, t_start, t_end, sagitta, four radii, angle at start, angle at end.
const char* kExtended =
    "\n#Q000003\n 1 1 /\n 'Blech mit Rundung' /\n"
    " 3 /\n 1 0.000000 0.000000 /\n 2 10.000000 0.000000 /\n 3 10.000000 8.000000 /\n"
    " 2 /\n 11 1 2 1.000000 /\n 12 2 3 0.800000 /\n"
    " 5 /\n"
    " 0 11 1 2 1.000000 1.200000 0.000000 0.100000 0.200000 0.300000 0.400000 1.570796 3.141593 /\n"
    " 1 12 2 3 0.800000 0.800000 0.500000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 /\n"
    " 44 21.500000 130.000000 0.000000 140.000000 1.500000 -2.500000 0.700000 3.000000 4.000000 /\n";

}  // namespace

TEST(QimportFile, ExtendedLinesAndValues) {
    Text_File f(kExtended);
    XAMO_USER_SECTION s;
    ASSERT_EQ(Read_XAMO_Section(f.get(), "#Q000003", 1, &s, nullptr), XAMO_READ_OK);
    EXPECT_STREQ(s.name, "Blech mit Rundung");
    EXPECT_EQ(s.section_id[0], 1);
    EXPECT_EQ(s.section_id[1], 0);
    ASSERT_EQ(s.node_count, 3);
    ASSERT_EQ(s.line_count, 2);
    EXPECT_EQ(s.line_number[1], 12);
    EXPECT_EQ(s.line_start[1], 1);
    EXPECT_EQ(s.line_end[1], 2);
    EXPECT_EQ(s.newlines, 1);
    // The row count 5 is cut to the two lines; the values line follows them.
    EXPECT_EQ(s.line_kind[0], 0);
    EXPECT_EQ(s.line_kind[1], 1);
    const DWQB_LINE_PROPS& p = s.props[0];
    EXPECT_DOUBLE_EQ(p.t_start, 1.0);
    EXPECT_DOUBLE_EQ(p.t_end, 1.2);
    EXPECT_DOUBLE_EQ(p.rad_start_l, 0.1);
    EXPECT_DOUBLE_EQ(p.rad_start_r, 0.2);
    EXPECT_DOUBLE_EQ(p.rad_end_l, 0.3);
    EXPECT_DOUBLE_EQ(p.rad_end_r, 0.4);
    EXPECT_DOUBLE_EQ(p.rot_start, 1.570796);
    EXPECT_DOUBLE_EQ(p.rot_end, 3.141593);
    EXPECT_DOUBLE_EQ(s.props[1].sagitta, 0.5);
    // Flags 44 = 0x4 | 0x8 | 0x20.
    EXPECT_EQ(s.given_flags, XAMO_VALUE_IT | XAMO_VALUE_IW | XAMO_VALUE_SHEAR_CENTRE);
    EXPECT_DOUBLE_EQ(s.I_T, 21.5);
    EXPECT_DOUBLE_EQ(s.I_w, 130.0);
    EXPECT_DOUBLE_EQ(s.I_w0, 0.0);
    EXPECT_DOUBLE_EQ(s.y_M, 140.0);
    EXPECT_DOUBLE_EQ(s.z_M, 1.5);
    EXPECT_DOUBLE_EQ(s.r_w, -2.5);
    EXPECT_DOUBLE_EQ(s.Q_z, 0.7);
    EXPECT_DOUBLE_EQ(s.Q_y, 3.0);

    // Without the modeller the same record ends after its lines: plain thicknesses.
    ASSERT_EQ(Read_XAMO_Section(f.get(), "#Q000003", 0, &s, nullptr), XAMO_READ_OK);
    EXPECT_EQ(s.newlines, 0);
    EXPECT_EQ(s.given_flags, 0);
    EXPECT_DOUBLE_EQ(s.props[0].t_end, 1.0);
    EXPECT_DOUBLE_EQ(s.props[0].rad_start_l, 0.0);
}

TEST(QimportFile, ValueLineFieldCounts) {
    struct Case {
        const char* values;
        int flags;
    };
    for (const Case& c :
         {Case{" 12 5.0 6.0 /", XAMO_VALUE_IT | XAMO_VALUE_IW}, Case{" 12 5.0 /", XAMO_VALUE_IT}, Case{" 4 /", 0},
          Case{" 44 1 2 3 4 5 6 7 /", XAMO_VALUE_IT | XAMO_VALUE_IW}, Case{" 0 1 2 3 4 5 6 7 8 /", 0}}) {
        const std::string text =
            std::string("#Q000001\n 1 1\n 'A'\n 2\n 1 0 0\n 2 5 0\n 1\n 1 1 2 1\n -1\n") + c.values + "\n";
        Text_File f(text);
        XAMO_USER_SECTION s;
        ASSERT_EQ(Read_XAMO_Section(f.get(), "#Q000001", 1, &s, nullptr), XAMO_READ_OK) << c.values;
        EXPECT_EQ(s.given_flags, c.flags) << c.values;
    }
    // A values line that does not scan at all fails.
    Text_File f("#Q000001\n 1 1\n 'A'\n 2\n 1 0 0\n 2 5 0\n 1\n 1 1 2 1\n 0\n /\n");
    XAMO_USER_SECTION s;
    EXPECT_EQ(Read_XAMO_Section(f.get(), "#Q000001", 1, &s, nullptr), XAMO_READ_FAILED);
}

// The name is searched only within the characters of the line that were read (a line keeps
// at most 100); a quote further on is not found, and the rest of the long line is skipped.
TEST(QimportFile, NameSearchStaysWithinTheReadLine) {
    const std::string late_quote = " " + std::string(120, 'x') + "'Spaet'\n";
    Text_File f("#Q000002\n 1\n" + late_quote + " 2\n 1 0 0\n 2 5 0\n 1\n 1 1 2 1\n");
    XAMO_USER_SECTION s;
    ASSERT_EQ(Read_XAMO_Section(f.get(), "#Q000002", 0, &s, nullptr), XAMO_READ_OK);
    EXPECT_STREQ(s.name, " ?????");
    EXPECT_EQ(s.node_count, 2);
    // An unclosed name runs to the end of the line; at most 27 characters are kept.
    Text_File g("#Q000002\n 1\n '" + std::string(90, 'N') + "\n 2\n 1 0 0\n 2 5 0\n 1\n 1 1 2 1\n");
    ASSERT_EQ(Read_XAMO_Section(g.get(), "#Q000002", 0, &s, nullptr), XAMO_READ_OK);
    EXPECT_EQ(std::string(s.name), std::string(27, 'N'));
}

TEST(QimportFile, Failures) {
    XAMO_USER_SECTION s;
    std::FILE* log = std::tmpfile();
    {
        std::string text = "#Q000001\n 1 0\n 'L'\n 2\n 1 0 0\n 2 5 0\n 101\n";
        Text_File f(text);
        EXPECT_EQ(Read_XAMO_Section(f.get(), "#Q000001", 0, &s, log), XAMO_READ_FAILED);
        EXPECT_EQ(File_Text(log), " Es sind zuviele Kanten im 7K-XAMO-Profil vorhanden.\n");
    }
    const char* bad[] = {
        "#Q000001\n\n 'A'\n",                                      // header without a number
        "#Q000001\n 1 0 0\n 'A'\n",                                // header of three numbers
        "#Q000001\n 1\n 'A'\n 2\n 1 0 0\n",                        // a node missing
        "#Q000001\n 1\n 'A'\n 2\n 1 0 0\n 2 5 0\n 1\n 1 1 3 1\n",  // unknown node number
        "#Q000001\n 1\n 'A'\n 2\n 1 0 0\n 2 5\n",                  // node row short of a value
        "#Q000009\n 1\n 'A'\n 2\n 1 0 0\n 2 5 0\n 1\n 1 1 2 1\n",  // another block
    };
    for (const char* text : bad) {
        Text_File f(text);
        EXPECT_EQ(Read_XAMO_Section(f.get(), "#Q000001", 0, &s, nullptr), XAMO_READ_FAILED) << text;
    }
    EXPECT_EQ(Read_XAMO_Section(nullptr, "#Q000001", 0, &s, nullptr), XAMO_READ_FAILED);
    std::fclose(log);
}

// The profile description reaches the builder registered with it; a user section is read
// from XAMO.EIN of the component, opened for it.
TEST(QimportFile, BuilderOpensTheComponentFile) {
    const char* base = std::getenv("KB_TEST_TMP");
    const fs::path dir =
        (base ? fs::path(base) : fs::temp_directory_path()) / ("qimport_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Set_Component_Base((dir / "KNOT").c_str());
    Set_XAMO_EIN_Name("XAMO.EIN");
    {
        std::FILE* f = std::fopen((dir / "KNOTXAMO.EIN").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("\n#Q000004\n 1 0 /\n 'Steg' /\n 2 /\n 1 0 0 /\n 2 0 12 /\n 1 /\n 1 1 2 0.5 /\n", f);
        std::fclose(f);
    }
    Install_DWQB_Section_Builder();
    Invalidate_DWQB_Querschnitt();
    SECTION_SELECTOR sel{};
    sel.section_code = SECTION_CODE_USER;
    SECTION_DIMENSIONS dims{};
    EXPECT_EQ(Build_Section_Key_Model(nullptr, &sel, &dims, "    #Q000004", QM_AS_GIVEN), 1);
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    EXPECT_STREQ(t->name, "Steg");
    EXPECT_NEAR(t->values[QV_A], 6.0, 1e-9);
    EXPECT_NEAR(t->values[QV_I_1], 0.5 * 12.0 * 12.0 * 12.0 / 12.0, 1e-6);  // t h^3 / 12
    // A block that is not in the file fails.
    EXPECT_EQ(Build_Section_Key_Model(nullptr, &sel, &dims, "    #Q000005", QM_AS_GIVEN), 0);
    Invalidate_DWQB_Querschnitt();
    Set_Component_Base(nullptr);
    fs::remove_all(dir);
}

// Numbers that are not finite (a damaged or hand-edited file) fail the read instead of
// reaching the analysis as coordinates, thicknesses or given values.
TEST(QimportFile, NonFiniteNumbersFail) {
    XAMO_USER_SECTION s;
    const char* bad[] = {
        "#Q000001\n 1\n 'A'\n 2\n 1 nan 0\n 2 5 0\n 1\n 1 1 2 1\n",  // node y
        "#Q000001\n 1\n 'A'\n 2\n 1 0 0\n 2 5 inf\n 1\n 1 1 2 1\n",  // node z
        "#Q000001\n 1\n 'A'\n 2\n 1 0 0\n 2 5 0\n 1\n 1 1 2 nan\n",  // thickness
        "#Q000001\n 1 1\n 'A'\n 2\n 1 0 0\n 2 5 0\n 1\n 1 1 2 1\n 1\n"
        " 0 1 1 2 1 1 0 0 0 0 0 0 inf\n 0\n",  // extended row
        "#Q000001\n 1 1\n 'A'\n 2\n 1 0 0\n 2 5 0\n 1\n 1 1 2 1\n 0\n"
        " 4 nan\n",  // given I_T
    };
    for (const char* text : bad) {
        Text_File f(text);
        EXPECT_EQ(Read_XAMO_Section(f.get(), "#Q000001", 1, &s, nullptr), XAMO_READ_FAILED) << text;
    }
    // The same block with finite numbers reads.
    Text_File good("#Q000001\n 1 1\n 'A'\n 2\n 1 0 0\n 2 5 0\n 1\n 1 1 2 1\n 0\n 4 2.5\n");
    ASSERT_EQ(Read_XAMO_Section(good.get(), "#Q000001", 1, &s, nullptr), XAMO_READ_OK);
    EXPECT_EQ(s.given_flags, XAMO_VALUE_IT);
    EXPECT_EQ(s.I_T, 2.5);
}
