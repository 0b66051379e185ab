// Layout entries of the print list, text widths, table colours, tables read back.
#include "platform/vemogrft/vemogrft.h"

#include "platform/textbytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

// Runs write on a fresh temporary file and returns what landed in it.
std::string Written(const std::function<void(FILE*)>& write) {
    FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    if (!f) return {};
    write(f);
    std::fflush(f);
    std::rewind(f);
    std::string text;
    int c;
    while ((c = std::fgetc(f)) != EOF) text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

TEST(LayoutEntries, EachCallWritesItsLine) {
    struct Case {
        std::function<void(FILE*)> call;
        const char* line;
    };
    const Case cases[] = {
        {[](FILE* f) { OLI_setYPositionCM(f, 1, 0.254f); }, "#OLI_SETYPOS 1 0.254\n"},
        {[](FILE* f) { OLI_setYPositionCM(f, 1, -0.7f); }, "#OLI_SETYPOS 1 -0.700\n"},
        {[](FILE* f) { OLI_setYPositionCM(f, 4, -0.5f); }, "#OLI_SETYPOS 4 -0.500\n"},
        {[](FILE* f) { OLI_setYPositionCM(f, 4, -0.0001f); }, "#OLI_SETYPOS 4 0.000\n"},
        {[](FILE* f) { OLI_reserveSpaceCM(f, 3.5f); }, "#OLI_RESERVE 3.500\n"},
        {[](FILE* f) { OLI_reserveSpaceCM(f, 12.5f); }, "#OLI_RESERVE 12.500\n"},
        {[](FILE* f) { OLI_storeYPosition(f, 8); }, "#OLI_STOREYPOS 8\n"},
        {[](FILE* f) { OLI_restoreYPosition(f, 0); }, "#OLI_RESTOREYPOS 0\n"},
        {[](FILE* f) { OLI_setMarginsCM(f, 1, 0.4f, 0.0f); }, "#OLI_MARGINS 1 0.400 0.000\n"},
        {[](FILE* f) { OLI_setMarginsCM(f, 1, 14.0f, 0.0f); }, "#OLI_MARGINS 1 14.000 0.000\n"},
        {[](FILE* f) { OLI_setMarginsChar(f, 1, 2.0f, 4.0f); }, "#OLI_MARGINSCHAR 1 2.000 4.000 0.000 0.000\n"},
        {[](FILE* f) { OLI_resetMaxMargin(f); }, "#OLI_RESETMAXMARGIN\n"},
        {[](FILE* f) { OLI_pushMargins(f); }, "#OLI_PUSHMARGINS 0\n"},
        {[](FILE* f) { OLI_popMargins(f, 0x100000); }, "#OLI_POPMARGINS 1048576\n"},
        {[](FILE* f) { OLI_setFlags(f, 640); }, "#OLI_FLAGS 640\n"},
        {[](FILE* f) { OLI_setFlags(f, 0x8000000); }, "#OLI_FLAGS 134217728\n"},
        {[](FILE* f) { OLI_setConvertionFlags(f, 0); }, "#OLI_CONVERSION 0\n"},
        {[](FILE* f) { OLI_setLayout(f, 4115); }, "#OLI_LAYOUT 4115\n"},
        {[](FILE* f) { OLI_setBookmark(f, 0, "Lk 1"); }, "#OLI_BOOKMARK 0 Lk 1\n"},
        {[](FILE* f) { OLI_setBookmark(f, 17, nullptr); }, "#OLI_BOOKMARK 17\n"},
        {[](FILE* f) { OLI_setBookmark(f, 15, ""); }, "#OLI_BOOKMARK 15\n"},
        {[](FILE* f) { OLI_setBookmark(f, 19, nullptr); }, "#OLI_BOOKMARK 19\n"},
        {[](FILE* f) { OLI_setBookmark(f, 0, "zwei\nZeilen\r"); }, "#OLI_BOOKMARK 0 zwei Zeilen \n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Written(c.call), c.line);
}

TEST(LayoutEntries, BookmarkTextKeepsCodePageBytesAndIsBounded) {
    const char* text = "Schweißnähte"_cp;
    EXPECT_EQ(Written([&](FILE* f) { OLI_setBookmark(f, 16, text); }), std::string("#OLI_BOOKMARK 16 ") + text + "\n");
    const std::string long_text(1000, 'x');
    EXPECT_EQ(Written([&](FILE* f) { OLI_setBookmark(f, 0, long_text.c_str()); }),
              "#OLI_BOOKMARK 0 " + std::string(255, 'x') + "\n");
}

TEST(LayoutEntries, PointWhateverTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // when installed
    EXPECT_EQ(Written([](FILE* f) { OLI_reserveSpaceCM(f, 6.0f); }), "#OLI_RESERVE 6.000\n");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(LayoutEntries, NullFileIsIgnored) {
    // Calls without a file write nowhere and leave nothing behind for the next file's entries.
    const std::string text = Written([](FILE* f) {
        OLI_setYPositionCM(nullptr, 1, 1.0f);
        OLI_setBookmark(nullptr, 0, "x");
        OLI_setFlags(nullptr, 640);
        OLI_setFlags(f, 1);
    });
    EXPECT_EQ(text, "#OLI_FLAGS 1\n");
}

TEST(LayoutEntries, EntriesLandInCallOrderBetweenTheWritersLines) {
    const std::string text = Written([](FILE* f) {
        std::fputs("#SHOWTEXT\n", f);
        OLI_setFlags(f, 896);
        OLI_setLayout(f, 4115);
        OLI_setYPositionCM(f, 1, 0.254f);
        OLI_setYPositionCM(f, 1, -0.5f);
        OLI_setYPositionCM(f, 4, 0.0f);
        OLI_reserveSpaceCM(f, 3.0f);
        OLI_storeYPosition(f, 1);
        OLI_restoreYPosition(f, 1);
        OLI_setMarginsCM(f, 1, 13.0f, 0.0f);
        OLI_setMarginsChar(f, 0x80001, 1.5f, 7.0f, 0.0f, 7.0f);
        OLI_resetMaxMargin(f);
        OLI_pushMargins(f);
        OLI_popMargins(f, 0x100000);
        OLI_setConvertionFlags(f, 1);
        OLI_setBookmark(f, 16, "1 Geometrie");
        OLI_setBookmark(f, 17, nullptr);
        OLI_setBookmark(f, 15, "");
        OLI_setFlags(f, 640);
        std::fputs("#END_OF_TEXT\n", f);
    });
    std::ifstream golden(std::string(KB_TEST_DATA_DIR) + "/platform/layout_entries.txt", std::ios::binary);
    ASSERT_TRUE(golden) << "golden file missing";
    const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, expected);
}

TEST(StringLength, InlineMarksCountNothing) {
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"", 0},
        {"Ausnutzung", 10},
        {"╬HAusnutzungen╬r"_cp, 12},
        {"F╬\\x╬r = 12"_cp, 7},  // subscript characters count fully
        {"cm╬/2╬r"_cp, 3},
        {"Schweißnähte"_cp, 12},              // one byte per letter
        {"╬{C 1 230 0 0}rot╬{C 768}"_cp, 3},  // colour marks
        {"a╬tb"_cp, 2},                       // tab
        {"x╬"_cp, 1},                         // a mark byte at the end
        {"x╬{C 1"_cp, 1},                     // an unclosed braced mark
        {"σ ≤ 235"_cp, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(MT_String_Length(c.text), c.width) << c.text;
    EXPECT_EQ(MT_String_Length(nullptr), 0);
}

TEST(TableColours, GetAndSetRoundTrip) {
    int colours[OLI_TABLE_COLOUR_COUNT];
    ASSERT_EQ(getOLITableColours(colours), 1);
    colours[0] = colours[1] = 200;
    colours[4] = 7;
    EXPECT_EQ(setOLITableColours(colours), 1);
    int again[OLI_TABLE_COLOUR_COUNT] = {};
    ASSERT_EQ(getOLITableColours(again), 1);
    EXPECT_EQ(again[0], 200);
    EXPECT_EQ(again[1], 200);
    EXPECT_EQ(again[4], 7);
    EXPECT_EQ(getOLITableColours(nullptr), 0);
    EXPECT_EQ(setOLITableColours(nullptr), 0);
}

TEST(Tables, MessageTableReadBackAndShown) {
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", f);
    std::fputs(" Fehler 1\n Fehler 2: Schweißnaht\n", f);
    std::fputs("#END_OF_TEXT\n", f);
    std::rewind(f);
    OLI_TABLE* table = readOLITableFromFILE(f);
    std::fclose(f);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->layout[2], -1);
    ASSERT_EQ(table->row_count, 2);
    EXPECT_STREQ(table->rows[0], "Fehler 1");
    EXPECT_STREQ(table->rows[1], "Fehler 2: Schweißnaht");

    const int before = OLI_Table_Sheet_Call_Count();
    int parameters[OLI_TABLE_SHEET_PARAMETERS] = {512, 5, 5, 1268, 1012, 636, 508};
    EXPECT_EQ(OLITablePropSheet("Fehlermeldungen", 0, table, parameters), 0);
    EXPECT_EQ(OLI_Table_Sheet_Call_Count(), before + 1);
    EXPECT_STREQ(OLI_Table_Sheet_Last_Title(), "Fehlermeldungen");
    EXPECT_EQ(table->row_count, 2);  // headless: no change
    deleteOLITable(table);
    deleteOLITable(nullptr);
}

TEST(Tables, CaptionLinesAreSkippedAndIncompleteBlocksRefused) {
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs(
        "text before\n#SHOWTABLE\n 0 1 0\n Literatur und Normen:\n0 0 -1 -1\n [1] EN\n"
        "#END_OF_TEXT\n#SHOWTABLE\n0 0 0\n0 0 -1 -1\n row\n",
        f);
    std::rewind(f);
    OLI_TABLE* table = readOLITableFromFILE(f);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->row_count, 1);
    EXPECT_STREQ(table->rows[0], "[1] EN");
    deleteOLITable(table);
    EXPECT_EQ(readOLITableFromFILE(f), nullptr);  // the second block has no end
    EXPECT_EQ(readOLITableFromFILE(f), nullptr);
    std::fclose(f);
    EXPECT_EQ(readOLITableFromFILE(nullptr), nullptr);
}

TEST(Tables, OverlongLineRefused) {
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", f);
    std::fputs(std::string(5000, 'x').c_str(), f);
    std::fputs("\n#END_OF_TEXT\n", f);
    std::rewind(f);
    EXPECT_EQ(readOLITableFromFILE(f), nullptr);
    std::fclose(f);
}

}  // namespace
