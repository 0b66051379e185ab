// Print-control settings record: defaults, file record, older versions, remarks.
#include "stahl_ec3/oliprops.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/compfile.h"
#include "base/mem.h"
#include "printlist/olifile.h"
#include "printlist/oliheading.h"
#include "platform/system/messages.h"
#include "base/textbytes.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "tests/test_support.h"

namespace {

FILE* From_Text(const std::string& text) {
    FILE* f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    return f;
}

std::string Golden(const char* name) { return Read_File(std::filesystem::path(KB_TEST_DATA_DIR) / "printlist" / name); }

TEST(Oliprops, DefaultRecordTextAndReadBack) {
    OLIPROPS_RECORD rec{};
    Init_Oliprops_Record(&rec);
    FILE* f = std::tmpfile();
    EXPECT_EQ(Write_Oliprops_Record(f, &rec), 0);
    const std::string golden = Golden("oliprops_default.txt");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(File_Text(f), golden);
    std::rewind(f);
    OLIPROPS_RECORD back{};
    Init_Oliprops_Record(&back);
    back.graphic = 0;  // must come back from the file
    back.result_detail = 0;
    EXPECT_EQ(Read_Oliprops_Record(f, &back), 0);
    EXPECT_EQ(back.graphic, 1);
    EXPECT_EQ(back.result_detail, 3);
    EXPECT_EQ(back.detailed_combination, 1);
    EXPECT_EQ(back.remarks, nullptr);
    std::fclose(f);
}

TEST(Oliprops, RemarksBlockInPrintList) {
    FILE* f = std::tmpfile();
    End_OLI_Paragraph(nullptr);
    Reset_OLI_Para_Format();
    Write_OLI_Preliminary_Remarks(f, "Erste Zeile\nzweite Zeile");
    End_OLI_Paragraph(f);
    EXPECT_EQ(File_Text(f), Golden("remarks.oli"));
    std::fclose(f);
    FILE* g = std::tmpfile();
    Write_OLI_Preliminary_Remarks(g, "");
    EXPECT_EQ(File_Text(g), "");
    std::fclose(g);
}

// The batch run has no screen: the remarks still wrap, in the print-list font. A remarks line
// of 22 words "wort" (109 characters, within the 110 the record keeps) at the start width 600 px:
// 85 characters fit (85 * 675 / 96 = 597.7 px), so the first line is 17 words and the second 5.
TEST(Oliprops, RemarksWrapInThePrintListFontWithoutAScreen) {
    std::string line;
    for (int i = 0; i < 22; ++i) line += "wort ";
    line.pop_back();
    FILE* f = std::tmpfile();
    End_OLI_Paragraph(nullptr);
    Reset_OLI_Para_Format();
    Write_OLI_Preliminary_Remarks(f, line.c_str());
    End_OLI_Paragraph(f);
    std::string first, second;
    for (int i = 0; i < 17; ++i) first += "wort ";
    for (int i = 0; i < 5; ++i) second += "wort ";
    second.pop_back();
    EXPECT_NE(File_Text(f).find("\n " + first + "\n " + second + "\n"), std::string::npos) << File_Text(f);
    std::fclose(f);
}

TEST(Oliprops, RemarksRoundTrip) {
    OLIPROPS_RECORD rec{};
    Init_Oliprops_Record(&rec);
    rec.remarks = MEM_STRDUP("Erste Zeile\nzweite Zeile");
    rec.result_tolerance = 2.5;
    FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Oliprops_Record(f, &rec), 0);
    EXPECT_EQ(File_Text(f), " 7\n 1 0 1 1 3 0.000000 0 1 1 1 1 1 0 0 2.500000\n 24 Erste~Zeile\nzweite~Zeile\n");
    EXPECT_STREQ(rec.remarks, "Erste Zeile\nzweite Zeile");
    std::rewind(f);
    OLIPROPS_RECORD back{};
    Init_Oliprops_Record(&back);
    EXPECT_EQ(Read_Oliprops_Record(f, &back), 0);
    EXPECT_STREQ(back.remarks, "Erste Zeile\nzweite Zeile");
    EXPECT_DOUBLE_EQ(back.result_tolerance, 2.5);
    OLIPROPS_RECORD copy{};
    Copy_Oliprops_Record(&back, &copy);
    ASSERT_NE(copy.remarks, nullptr);
    EXPECT_NE(copy.remarks, back.remarks);
    EXPECT_STREQ(copy.remarks, back.remarks);
    Init_Oliprops_Record(&rec);
    Init_Oliprops_Record(&back);
    Init_Oliprops_Record(&copy);
    std::fclose(f);
}

TEST(Oliprops, VersionFourKeepsLaterDefaults) {
    OLIPROPS_RECORD rec{};
    Init_Oliprops_Record(&rec);
    FILE* f = From_Text(" 4\n 0 1 0 0 2 50.0 1 0 0 0 0 -3 1\n");
    EXPECT_EQ(Read_Oliprops_Record(f, &rec), 0);
    EXPECT_EQ(rec.graphic, 0);
    EXPECT_EQ(rec.result_detail, 2);
    EXPECT_DOUBLE_EQ(rec.graphic_scale, 50.0);
    EXPECT_EQ(rec.intermediate_results, 0);
    EXPECT_EQ(rec.sketches, 0);
    EXPECT_EQ(rec.detailed_combination, -3);
    EXPECT_EQ(rec.no_section_numbers, 1);
    EXPECT_EQ(rec.family_option, 0);
    EXPECT_DOUBLE_EQ(rec.result_tolerance, 0.0);
    EXPECT_EQ(rec.remarks, nullptr);
    std::fclose(f);
}

TEST(Oliprops, VersionEightRefusedWithMessageAndSilentInBatch) {
    KTW_Clear_Recorded_Messages();
    OLIPROPS_RECORD rec{};
    Init_Oliprops_Record(&rec);
    FILE* f = From_Text(" 8\n 1 0 1 1 3 0.0 0 1 1 1 1 1 0 0 0.0\n 0\n");
    EXPECT_EQ(Read_Oliprops_Record(f, &rec), 1);
    ASSERT_EQ(KTW_Recorded_Message_Texts().size(), 1u);
    EXPECT_EQ(
        KTW_Recorded_Message_Texts()[0],
        "!! ACHTUNG !!\nDie Eingabedatei ist aktueller als die Programmversion\nBitte aktualisieren Sie das Programm.");
    std::rewind(f);
    KTW_Clear_Recorded_Messages();
    batch_mode = 1;
    EXPECT_EQ(Read_Oliprops_Record(f, &rec), 1);
    batch_mode = 0;
    EXPECT_TRUE(KTW_Recorded_Message_Texts().empty());
    std::fclose(f);
}

TEST(Oliprops, BrokenRecordsRefused) {
    OLIPROPS_RECORD rec{};
    Init_Oliprops_Record(&rec);
    FILE* f = From_Text(" 7\n 1 0 1 1 3 0.0 0 1 1 1 1 1 0 0 0.0\n 30 kurz");
    EXPECT_EQ(Read_Oliprops_Record(f, &rec), 1);
    EXPECT_EQ(rec.remarks, nullptr);
    std::fclose(f);
    EXPECT_EQ(Read_Oliprops_Record(nullptr, &rec), 1);
    EXPECT_EQ(Write_Oliprops_Record(nullptr, &rec), 1);
}

TEST(Oliprops, RemarksWrappedAt110) {
    std::string line;
    while (line.size() < 150) line += "wort ";
    line.resize(150);
    std::string text = line + "\n" + std::string(150, 'x') + "\n" + line + "\n";
    EXPECT_EQ(Wrap_Oliprops_Remarks(text.data()), 5);
    const auto first_end = text.find('\n');
    EXPECT_LE(first_end, 109u);
    EXPECT_EQ(text[first_end - 1], 't');  // broken at the blank after "wort"
    double t = 12.0;
    Clamp_Result_Tolerance(&t);
    EXPECT_DOUBLE_EQ(t, 10.0);
    t = -1.0;
    Clamp_Result_Tolerance(&t);
    EXPECT_DOUBLE_EQ(t, 0.0);
}

TEST(Oliprops, ReportFollowsSettingsAndSettingsReadBack) {
    const char* env = std::getenv("KB_TEST_TMP");
    std::filesystem::path dir = env ? env : std::filesystem::temp_directory_path();
    dir /= "oliprops_report";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Set_Component_Base((dir / "B005").string().c_str());
    Set_OLI_File_Id(2);
    Set_OLI_Version_Reader(nullptr);

    OLIPROPS_RECORD rec{};
    Init_Oliprops_Record(&rec);
    rec.no_section_numbers = 1;
    rec.remarks = MEM_STRDUP(static_cast<const char*>("Vorab geprüft"_cp));

    FILE* oli = Open_OLI_Print_List("7", "Anschluss", 1, rec.graphic ? 16.0 : 6.0, rec.no_section_numbers);
    ASSERT_NE(oli, nullptr);
    Write_OLI_Preliminary_Remarks(oli, rec.remarks);
    Write_OLI_Heading(oli, 1, "Nachweise");
    Write_OLI_Text(oli, "Ausnutzung U");
    Write_OLI_Utilization_Value(oli, 0.5);
    EXPECT_EQ(Close_OLI_Print_List(oli), 0);
    EXPECT_EQ(Read_File(dir / "B005_02.OLI"), Golden("settings_report.oli"));

    FILE* out = Open_Component_File("_02.INP", "w");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(Write_Oliprops_Record(out, &rec), 0);
    ASSERT_EQ(std::fclose(out), 0);
    FILE* back_file = Open_Component_File("_02.INP", "r");
    ASSERT_NE(back_file, nullptr);
    OLIPROPS_RECORD back{};
    Init_Oliprops_Record(&back);
    EXPECT_EQ(Read_Oliprops_Record(back_file, &back), 0);
    std::fclose(back_file);
    EXPECT_EQ(back.no_section_numbers, 1);
    EXPECT_EQ(back.graphic, 1);
    ASSERT_NE(back.remarks, nullptr);
    EXPECT_STREQ(back.remarks, rec.remarks);
    Init_Oliprops_Record(&rec);
    Init_Oliprops_Record(&back);
}

}  // namespace
