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

}  // namespace
