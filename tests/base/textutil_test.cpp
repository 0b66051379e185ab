// Tests of the text and keyword-file helpers.
#include "base/textutil.h"

#include "base/textbytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

std::string Cp(std::string_view bytes) { return std::string(bytes); }

// A scratch file holding the given bytes, rewound; closed by the caller.
std::FILE* File_With(std::string_view bytes) {
    std::FILE* file = std::tmpfile();
    if (file != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::rewind(file);
    }
    return file;
}

std::string Rest_of(std::FILE* file) {
    std::string rest;
    int c;
    while ((c = std::fgetc(file)) != EOF) rest += static_cast<char>(c);
    return rest;
}

// ---------------------------------------------------------------------------------------------
// Keyword-line finder

struct KeywordCase {
    const char* name;
    std::string file;
    const char* keyword;
    int found;
    int value;         // the int after the call (it starts at -7)
    std::string rest;  // what the file holds behind the found line
};

class FindKeywordLine : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(FindKeywordLine, Case) {
    const auto& c = GetParam();
    std::FILE* file = File_With(c.file);
    ASSERT_NE(file, nullptr);
    std::fgetc(file);  // the finder rewinds on its own
    int value = -7;
    EXPECT_EQ(Find_Keyword_Line(c.keyword, file, &value), c.found);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(Rest_of(file), c.rest);
    std::fclose(file);
}

const std::string kLong(600, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, FindKeywordLine,
    ::testing::Values(KeywordCase{"CountAfterBlank", "POINTS\nLINES 3\n1 2\n", "LINES", 1, 3, "1 2\n"},
                      KeywordCase{"LetterAfterKeyword", "LINESUPPORT 4\nx\n", "LINES", 1, -7, "x\n"},
                      KeywordCase{"PrefixMatchFirstLineWins", "LINESUPPORT 4\nLINES 2\n", "LINES", 1, -7, "LINES 2\n"},
                      KeywordCase{"OnlyInTheMiddle", "A LINES 3\nB\n", "LINES", 0, -7, ""},
                      KeywordCase{"NoNumber", "NODES\n5\n", "NODES", 1, -7, "5\n"},
                      KeywordCase{"NegativeNumber", "MAXELE -12\n", "MAXELE", 1, -12, ""},
                      KeywordCase{"LastLineWithoutLineEnd", "x\nEND 9", "END", 1, 9, ""},
                      KeywordCase{"NotThere", "a\nb\n", "DENSITY", 0, -7, ""},
                      KeywordCase{"EmptyFile", "", "NODES", 0, -7, ""},
                      // The keyword at a 510-byte piece border inside a long line is no keyword line.
                      KeywordCase{"InsideLongLine", std::string(510, 'x') + "NODES 4\nrest\n", "NODES", 0, -7, ""},
                      // A long keyword line: the file stands behind the whole line afterwards.
                      KeywordCase{"LongKeywordLine", "ELEMENTS 8 " + kLong + "\nrow\n", "ELEMENTS", 1, 8, "row\n"},
                      KeywordCase{"AfterLongLine", kLong + "\nNODES 2\nrow\n", "NODES", 1, 2, "row\n"}),
    [](const ::testing::TestParamInfo<KeywordCase>& info) { return info.param.name; });

TEST(FindKeywordLineArgs, NullArgumentsAndNoValuePointer) {
    std::FILE* file = File_With("NODES 3\n");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Find_Keyword_Line(nullptr, file, nullptr), 0);
    EXPECT_EQ(Find_Keyword_Line("NODES", nullptr, nullptr), 0);
    EXPECT_EQ(Find_Keyword_Line("NODES", file, nullptr), 1);
    std::fclose(file);
}

// ---------------------------------------------------------------------------------------------
// Line reading, trimming and padding

TEST(KtwUtilText, ReadLineWithoutNewline) {
    std::FILE* file = File_With("eins\nzwei\r\ndrei");
    ASSERT_NE(file, nullptr);
    char buffer[16];
    EXPECT_STREQ(Read_Line_without_Newline(buffer, sizeof buffer, file), "eins");
    EXPECT_STREQ(Read_Line_without_Newline(buffer, sizeof buffer, file), "zwei");
    EXPECT_STREQ(Read_Line_without_Newline(buffer, sizeof buffer, file), "drei");
    EXPECT_EQ(Read_Line_without_Newline(buffer, sizeof buffer, file), nullptr);
    EXPECT_EQ(Read_Line_without_Newline(buffer, 0, file), nullptr);
    EXPECT_EQ(Read_Line_without_Newline(nullptr, 4, file), nullptr);
    EXPECT_EQ(Read_Line_without_Newline(buffer, 4, nullptr), nullptr);
    std::rewind(file);
    EXPECT_STREQ(Read_Line_without_Newline(buffer, 3, file), "ei");  // bounded by the size
    std::fclose(file);
}

TEST(KtwUtilText, TrimAndPad) {
    EXPECT_STREQ(Trim_Blanks_Copy("  zwei Worte  "), "zwei Worte");
    EXPECT_STREQ(Trim_Blanks_Copy("   "), "");
    EXPECT_STREQ(Trim_Blanks_Copy("\tTab "), "\tTab");  // only 0x20 is a blank
    EXPECT_STREQ(Trim_Blanks_Copy(nullptr), "");
    EXPECT_STREQ(Pad_with_Blanks_Copy("ab", 5), "ab   ");
    EXPECT_STREQ(Pad_with_Blanks_Copy("abcdef", 3), "abc");
    EXPECT_EQ(std::strlen(Pad_with_Blanks_Copy("ab", 600)), 511u);
    EXPECT_STREQ(Pad_with_Blanks_Copy("ab", -2), "");
    EXPECT_EQ(Get_Length_without_Trailing_Blanks("ab  "), 2);
    EXPECT_EQ(Get_Length_without_Trailing_Blanks("    "), 0);
    EXPECT_EQ(Get_Length_without_Trailing_Blanks(nullptr), 0);

    const std::string long_text(700, 'a');
    EXPECT_EQ(std::strlen(Trim_Blanks_Copy(long_text.c_str())), 511u);  // cut to 511
}

TEST(KtwUtilText, QuestionMarksAndSign) {
    char text[] = "a b c";
    EXPECT_EQ(Blanks_to_Question_Marks(text), 5);
    EXPECT_STREQ(text, "a?b?c");
    EXPECT_EQ(Question_Marks_to_Blanks(text), 5);
    EXPECT_STREQ(text, "a b c");
    EXPECT_EQ(Blanks_to_Question_Marks(nullptr), 0);
    EXPECT_EQ(Get_Sign(0.0), 1);
    EXPECT_EQ(Get_Sign(2.5), 1);
    EXPECT_EQ(Get_Sign(-1e-9), -1);
}

// ---------------------------------------------------------------------------------------------
// «long names»

struct GuillemetCase {
    const char* name;
    std::string file;
    int result;
    std::string text;
    std::string rest;
};

class LongGuillemet : public ::testing::TestWithParam<GuillemetCase> {};

TEST_P(LongGuillemet, Case) {
    const auto& c = GetParam();
    std::FILE* file = File_With(c.file);
    ASSERT_NE(file, nullptr);
    char buffer[LONG_GUILLEMET_BUFFER_SIZE];
    std::memset(buffer, 'Q', sizeof buffer);
    EXPECT_EQ(Read_Long_Guillemet_String(file, buffer), c.result);
    if (c.result >= 0) {
        EXPECT_EQ(std::string(buffer), c.text);
    }
    EXPECT_EQ(Rest_of(file), c.rest);
    std::fclose(file);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongGuillemet,
                         ::testing::Values(GuillemetCase{"Name", Cp("  \n«Name» rest"_cp), 4, "Name", " rest"},
                                           GuillemetCase{"Empty", Cp("«»"_cp), 0, "", ""},
                                           GuillemetCase{"NoGuillemet", Cp("x«a»"_cp), -1, "", Cp("«a»"_cp)},
                                           GuillemetCase{"EndOfFile", Cp("«abc"_cp), 3, "abc", ""},
                                           GuillemetCase{"WithBlanks", Cp("\t«S 235 JR»"_cp), 8, "S 235 JR", ""},
                                           GuillemetCase{"TooLong", Cp("«"_cp) + std::string(300, 'n') + Cp("»"_cp),
                                                         255, std::string(255, 'n'),
                                                         std::string(45, 'n') + Cp("»"_cp)}),
                         [](const ::testing::TestParamInfo<GuillemetCase>& info) { return info.param.name; });

TEST(LongGuillemetArgs, NullArguments) {
    char buffer[LONG_GUILLEMET_BUFFER_SIZE];
    EXPECT_EQ(Read_Long_Guillemet_String(nullptr, buffer), -1);
    std::FILE* file = File_With("«a»"_cp);
    EXPECT_EQ(Read_Long_Guillemet_String(file, nullptr), -1);
    std::fclose(file);
}

// ---------------------------------------------------------------------------------------------
// Umlauts and apostrophes

TEST(KtwUtilUmlauts, BetweenCodePages) {
    const char kAcute = static_cast<char>(0xB4);  // the apostrophe's stand-in byte
    // The seven letters in code page 850 and in code page 1252.
    const std::string dos = Cp("ÄÖÜäöüß x"_cp);
    // Code page 1252 has no literal conversion of its own: its bytes are written out.
    const std::string win = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF x";
    EXPECT_EQ(std::string(Convert_Umlauts_Win_to_DOS(win.c_str())), dos);
    EXPECT_EQ(std::string(Convert_Umlauts_DOS_to_Win(dos.c_str())), win);
    EXPECT_EQ(std::string(Convert_Umlauts_DOS_to_Win("Schweißnähte"_cp)), "Schwei\xDFn\xE4hte");
    EXPECT_EQ(std::string(Convert_Umlauts_to_HTML("Größe Übermaß"_cp)), "Gr&ouml;&szlig;e &Uuml;berma&szlig;");
    EXPECT_EQ(std::string(Convert_Umlauts_to_HTML(dos.c_str())), "&Auml;&Ouml;&Uuml;&auml;&ouml;&uuml;&szlig; x");
    EXPECT_EQ(std::string(Replace_Apostrophes("l'eau")), std::string("l") + kAcute + "eau");
    EXPECT_STREQ(Convert_Umlauts_Win_to_DOS(nullptr), "");
}

TEST(KtwUtilUmlauts, HtmlNeverLongerThan510) {
    std::string letters;  // ß: 7 bytes each as an entity
    for (int i = 0; i < 400; ++i) letters += Cp("ß"_cp);
    const std::string html = Convert_Umlauts_to_HTML(letters.c_str());
    EXPECT_LE(html.size(), 510u);
    EXPECT_GE(html.size(), 504u);
    EXPECT_EQ(html.substr(0, 7), "&szlig;");
    const std::string plain(600, 'a');
    EXPECT_EQ(std::string(Convert_Umlauts_to_HTML(plain.c_str())).size(), 504u);
}

}  // namespace
