// A whole small print list against its golden file, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/compfile.h"
#include "base/textbytes.h"
#include "printlist/olielements.h"
#include "printlist/olifile.h"
#include "printlist/oliheading.h"
#include "printlist/olitabelle.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "tests/test_support.h"

namespace {

std::filesystem::path Scratch(const char* name) {
    const char* env = std::getenv("KB_TEST_TMP");
    std::filesystem::path dir = env ? env : std::filesystem::temp_directory_path();
    dir /= std::string("printlist_") + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

char version_text[64];
char* Test_Version(const char*) {
    std::snprintf(version_text, sizeof version_text, "%s", "KBX42-AB 2026");
    return version_text;
}

TEST(Report, WholePrintListEqualsGolden) {
    const auto dir = Scratch("report");
    Set_Component_Base((dir / "B001XY").string().c_str());
    Set_OLI_File_Id(3);
    Set_OLI_Version_Reader(Test_Version);

    FILE* oli = Open_OLI_Print_List("12", "Knotenblech A", 1, 6.0, 0);
    ASSERT_NE(oli, nullptr);
    Write_OLI_Heading(oli, 1, "Eingabedaten");
    Write_OLI_Text(oli, "Blechdicke t = %.1f mm\n", 10.0);
    Write_OLI_Text(oli, "F╬\\x╬r = 12.5 kN\n"_cp);
    Add_OLI_Para_Space(0.3);
    Write_OLI_Text(oli, "Zweiter Absatz\n");
    End_OLI_Paragraph(oli);
    Write_OLI_Heading(oli, 2, "Schrauben");
    Write_OLI_Utilization_Value(oli, 0.85);
    Write_OLI_Utilization_Value(oli, 1.2);
    Write_OLI_Utilization_Value(oli, 1.0);
    Write_OLI_Not_Proven_Line(oli, "EC 3-1-8");
    End_OLI_Paragraph(oli);

    OLI_TABLE_COLUMN* cols = nullptr;
    Alloc_OliTabelle_Columns(3, &cols);
    static const double n[3] = {12.5, -30.25, 7.0};
    static const double v[3] = {1.0, 2.0, 3.0};
    std::snprintf(cols[1].heading, sizeof cols[1].heading, "Kraft");
    std::snprintf(cols[1].sub_heading, sizeof cols[1].sub_heading, "N");
    std::snprintf(cols[1].type, sizeof cols[1].type, "kN");
    cols[1].width = 8;
    cols[1].decimals = 2;
    cols[1].data = n;
    cols[2] = cols[1];
    std::snprintf(cols[2].heading, sizeof cols[2].heading, "=");
    std::snprintf(cols[2].sub_heading, sizeof cols[2].sub_heading, "V");
    cols[2].data = v;
    cols[2].sum = 1;
    EXPECT_EQ(OliTabelle(oli, 3, 3, cols, nullptr, nullptr, 0, 0x4, nullptr, nullptr, 0, nullptr), 0);

    Open_Message_List(2);
    Add_Message_List_Line(2, "Schraube %d zu kurz", 1);
    Add_Message_List_Line(2, "%s", static_cast<const char*>("+Länge prüfen"_cp));
    Add_Message_List_Line(2, " ");
    Write_Message_List(2, 3, oli);
    EXPECT_EQ(Close_OLI_Print_List(oli), 0);

    const std::string written = Read_File(dir / "B001XY_03.OLI");
    const std::string golden = Read_File(std::filesystem::path(KB_TEST_DATA_DIR) / "printlist" / "report.oli");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(written, golden) << textbytes::Cp_To_Utf8(written);
}

TEST(Report, HeadingNumbersAndBookmarksEqualGolden) {
    const auto dir = Scratch("headings");
    const auto path = dir / "headings.oli";
    FILE* oli = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(oli, nullptr);
    End_OLI_Paragraph(nullptr);
    Reset_OLI_Para_Format();
    Init_OLI_Heading_Numbering(0, 0, 1);
    Set_OLI_Bookmark_Max_Level(6);
    Set_OLI_Bookmark_Folder_Level(1);
    Write_OLI_Heading(oli, 1, "Eingabe");
    Write_OLI_Heading(oli, 2, "Schrauben");
    Write_OLI_Heading(oli, 2, "%s", static_cast<const char*>("Schweißnähte"_cp));
    Write_OLI_Heading(oli, 1, "Ergebnisse");
    std::fclose(oli);
    const std::string golden = Read_File(std::filesystem::path(KB_TEST_DATA_DIR) / "printlist" / "headings.oli");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Read_File(path), golden);
}

TEST(Report, NullFileMakesEveryWriterANoOp) {
    Write_OLI_Heading(nullptr, 1, "x");
    Write_OLI_Utilization_Value(nullptr, 0.5);
    Write_OLI_Not_Proven_Line(nullptr, "r");
    Write_OLI_Text_Block(nullptr, "t");
    EXPECT_EQ(OliTabelle(nullptr, 1, 1, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr), 0);
    EXPECT_EQ(Close_OLI_Print_List(nullptr), 0);
}

}  // namespace
