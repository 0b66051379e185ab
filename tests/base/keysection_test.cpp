#include "base/keysection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Rows {
    double values[3 * 10] = {};
    char labels[10][41] = {};
    int count = -1;
    int result = -1;
};

Rows Read(const std::string& text, int max_rows = 10) {
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    Rows r;
    r.result = Read_Keyword_Section_Rows_from_File(f, r.values, &r.count, 3, 3, max_rows, &r.labels[0][0], 41, 'S');
    std::fclose(f);
    return r;
}

TEST(KeywordSectionRows, CommaSemicolonAndLabel) {
    const Rows r = Read("Kopf 1 2 3\n#S Schnittgroessen\n12,5;-3 0.8 LK 1\n");
    ASSERT_EQ(r.result, 1);
    ASSERT_EQ(r.count, 1);
    EXPECT_DOUBLE_EQ(r.values[0], 12.5);
    EXPECT_DOUBLE_EQ(r.values[1], -3.0);
    EXPECT_DOUBLE_EQ(r.values[2], static_cast<double>(0.8f));  // single precision
    EXPECT_STREQ(r.labels[0], "LK 1");
}

TEST(KeywordSectionRows, RowOverTwoLinesAndTheEnds) {
    struct Case {
        const char* text;
        int count;
        const char* last_label;
        int max_rows = 10;
    };
    const Case cases[] = {
        {"#S\n1 2\n3 Name\n", 1, "Name"},
        {"#S\n1 2 3 a\n#X\n4 5 6 b\n", 1, "a"},     // another section ends the data
        {"#S\n1 2 3 a\n4 5 x\n7 8 9 c\n", 1, "a"},  // a word that is not a number ends it
        {"#X\n1 2 3\n", 0, ""},                     // no "#S"
        {"1 2 3 vor dem Steuerwort\n", 0, ""},
        {"#S\n1 2 3 a\n4 5 6 b\n7 8 9 c\n", 2, "b", 2},  // at most two rows asked for
    };
    for (const Case& c : cases) {
        const Rows r = Read(c.text, c.max_rows);
        EXPECT_EQ(r.count, c.count) << c.text;
        EXPECT_EQ(r.result, c.count > 0 ? 1 : 0) << c.text;
        if (c.count > 0) {
            EXPECT_STREQ(r.labels[c.count - 1], c.last_label) << c.text;
        }
    }
}

TEST(KeywordSectionRows, LabelIsCutToItsField) {
    const Rows r = Read("#S\n1 2 3 " + std::string(60, 'N') + "\n");
    EXPECT_EQ(std::string(r.labels[0]), std::string(40, 'N'));
}

// A force that is not a finite number, or one beyond the single precision the values are kept
// in, fails the whole section with the line it stands on: rows before it are not taken either.
TEST(KeywordSectionRows, NonFiniteNumbersFailTheSectionWithTheirLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"#S\n1 2 3 a\nnan 5 6 b\n", 3}, {"#S\n1 2 3 a\n4 -inf 6 b\n", 3},
        {"Kopf\n#S\n1 2 1e39 a\n", 3},   {"#S\n1 2 3 a\n4 5 6 b\n7 8 1e400 c\n", 4},
        {"#S\n1 2\ninfinity c\n", 3},
    };
    for (const Case& c : cases) {
        const Rows r = Read(c.text);
        EXPECT_EQ(r.result, 0) << c.text;
        EXPECT_EQ(r.count, 0) << c.text;
        EXPECT_EQ(Get_Keyword_Section_Refused_Line(), c.line) << c.text;
    }
    // A good file afterwards: nothing refused.
    EXPECT_EQ(Read("#S\n1 2 3e38 a\n").count, 1);
    EXPECT_EQ(Get_Keyword_Section_Refused_Line(), 0);
}

}  // namespace
