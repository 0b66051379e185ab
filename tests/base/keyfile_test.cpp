// Keyword text files: sections by key, separators, rows with labels, the writer, the ring
// template, the fixed-length line, and the file-name sheet run by script.
#include "base/keyfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/messages.h"
#include "platform/textbytes.h"
#include "tests/test_support.h"

namespace {

std::FILE* Stream_Of(const std::string& text) {
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

TEST(KeywordFile, ThirtyRowsWithoutKeywordLine) {
    std::string text;
    for (int i = 1; i <= 31; ++i) text += std::to_string(i) + " " + std::to_string(2 * i) + "\n";
    std::FILE* f = Stream_Of(text);
    double a[31] = {}, b[31] = {};
    int n = 0;
    EXPECT_EQ(Read_Keyword_Section_Columns(f, a, b, nullptr, 2, &n, 30, 0), 1);
    EXPECT_EQ(n, 30);
    EXPECT_EQ(a[29], 30.0);
    EXPECT_EQ(b[29], 60.0);
    EXPECT_EQ(a[30], 0.0);
    std::fclose(f);
}

TEST(KeywordFile, SeparatorsCommasAndTabs) {
    std::FILE* f = Stream_Of("1,5;2,5 3\n4\t5 6\n");
    double a[5] = {};
    int n = 0;
    // 1.5, 2.5, 3 and then "4\t5", which is no number: the section ends after three rows.
    EXPECT_EQ(Read_Keyword_Section_Columns(f, a, nullptr, nullptr, 1, &n, 5, 0), 1);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(a[0], 1.5);
    EXPECT_EQ(a[1], 2.5);
    EXPECT_EQ(a[2], 3.0);
    std::fclose(f);
}

TEST(KeywordFile, SectionsFollowOneAnother) {
    std::FILE* f = Stream_Of("0 0\n#S Schnittgroessen\n1 2 3\n4 5 6\n#T zweite\n7 8 9\n#S wieder\n10 11 12\n");
    double a[4], b[4], c[4];
    int n = 0;
    EXPECT_EQ(Read_Keyword_Section_Columns(f, a, b, c, 3, &n, 4, 'S'), 1);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(c[1], 6.0);
    EXPECT_EQ(Read_Keyword_Section_Columns(f, a, b, c, 3, &n, 4, 'T'), 1);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(a[0], 7.0);
    EXPECT_EQ(Read_Keyword_Section_Columns(f, a, b, c, 3, &n, 4, 'S'), 1);
    EXPECT_EQ(a[0], 10.0);
    // Limits: 21 columns, no rows wanted.
    rewind(f);
    EXPECT_EQ(Read_Keyword_Section_Columns(f, a, b, c, 21, &n, 4, 'S'), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Read_Keyword_Section_Columns(f, a, b, c, 3, &n, 0, 'S'), 0);
    EXPECT_EQ(Read_Keyword_Section_Columns(f, a, b, c, 3, &n, 1, 'S'), 1);
    EXPECT_EQ(n, 1);
    std::fclose(f);
}

TEST(KeywordFile, WriterAndRingTemplate) {
    std::FILE* f = std::tmpfile();
    const double col[2] = {1, 2};
    EXPECT_EQ(Write_Keyword_Section(f, col, nullptr, nullptr, 1, 2, "X"), 1);
    EXPECT_EQ(File_Text(f), "#X\n 1.000000\n 2.000000\n\n");
    std::fclose(f);

    // Ring r = 10 cm, cover 2 cm, 4 corners: points (10,0), (0,10), (-10,0), (0,-10) and the
    // reinforcement at 8 cm; no inner radius: nothing after the first reinforcement.
    f = std::tmpfile();
    EXPECT_EQ(Write_Ring_Section_Template_to(f, 10, 0, 2, 0, 0, 4), 1);
    const std::string text = File_Text(f);
    EXPECT_NE(text.find("#Berandung (je 2 Argumente: y-,z-Koordinate in cm)\n 10.000000 0.000000\n"),
              std::string::npos);
    EXPECT_NE(text.find(" -10.000000 0.000000\n"), std::string::npos);
    EXPECT_NE(text.find("#Einzelbewehrungsgruppe 1 (je 2 Argumente: y-,z-Koordinate in cm)\n 8.000000 0.000000\n"),
              std::string::npos);
    EXPECT_EQ(text.find("Aussparung"), std::string::npos);
    EXPECT_NE(text.find("k\xF6nnen"), std::string::npos);
    std::rewind(f);
    double y[40], z[40];
    int n = 0;
    Read_Keyword_Section_Columns(f, y, z, nullptr, 2, &n, 40, 'B');
    EXPECT_EQ(n, 4);
    EXPECT_NEAR(z[1], 10.0, 1e-6);
    std::fclose(f);

    f = std::tmpfile();  // 0 corners: 32 points each; inner radius: four polygons
    Write_Ring_Section_Template_to(f, 10, 5, 2, 1, 1, 0);
    std::rewind(f);
    const char keys[] = {'B', 'L', 'A', 'L'};
    for (const char k : keys) {
        EXPECT_EQ(Read_Keyword_Section_Columns(f, y, z, nullptr, 2, &n, 40, k), 1);
        EXPECT_EQ(n, 32) << k;
    }
    EXPECT_NEAR(y[0], 6.0, 1e-6);  // second bar ring at 5 + 1 cm
    std::fclose(f);
}

TEST(KeywordFile, FixedLine) {
    std::FILE* f = Stream_Of("abc   \nlonger line");
    EXPECT_STREQ(Read_Fixed_Line(f, 80), "abc");
    EXPECT_STREQ(Read_Fixed_Line(f, 6), "longer");
    EXPECT_STREQ(Read_Fixed_Line(f, 80), " line");  // leading blanks stay
    std::fclose(f);
}

// Rows with their labels from the current position: the rest of a row's line is its label (cut
// to the label size), a stride below the column count is taken as the column count.
TEST(KeywordFile, RowsWithLabelsFromThePosition) {
    std::FILE* f = Stream_Of("#S Schnittgroessen\n10 20 30; LK 1\n1 2 3 LK 2 4 5\n#T\n7 8 9\n");
    double values[8] = {};
    char labels[2][4] = {};
    EXPECT_EQ(Read_Keyword_Section_Rows_at(f, values, 3, 4, 2, &labels[0][0], 4, 'S'), 2);
    EXPECT_EQ(values[2], 30.0);
    EXPECT_EQ(values[4], 1.0);
    EXPECT_STREQ(labels[0], "LK ");
    EXPECT_STREQ(labels[1], "LK ");
    std::rewind(f);
    double packed[6] = {};
    EXPECT_EQ(Read_Keyword_Section_Rows_at(f, packed, 3, 1, 2, nullptr, 0, 'T'), 1);
    EXPECT_EQ(packed[0], 7.0);
    EXPECT_EQ(packed[2], 9.0);
    std::rewind(f);
    EXPECT_EQ(Read_Keyword_Section_Rows_at(f, packed, 0, 3, 2, nullptr, 0, 'T'), 0);
    EXPECT_EQ(Read_Keyword_Section_Rows_at(f, packed, 3, 3, 0, nullptr, 0, 'T'), 0);
    EXPECT_EQ(Read_Keyword_Section_Rows_at(nullptr, packed, 3, 3, 2, nullptr, 0, 'T'), 0);
    std::fclose(f);
}

TEST(KeyFile, ReadingNotPossibleSaysSoAndAnswersZero) {
    KTW_Set_Message_Echo(false);
    KTW_Clear_Recorded_Messages();
    EXPECT_EQ(Show_Reading_Not_Possible(), 0);
    const auto recorded = KTW_Recorded_Messages();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].kind, KTW_MESSAGE_DRAW);
    EXPECT_EQ(recorded[0].Text(), "Lesen z.Zt. nicht möglich"_cp.str());
    KTW_Clear_Recorded_Messages();
    KTW_Set_Message_Echo(true);
}

}  // namespace
