// Running text wrapped into print-list lines: widths in the print-list font, where the lines are
// cut, and the lines written. No screen is opened in this program: the batch run wraps the same.
#include "printlist/oliwrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/textbytes.h"
#include "printlist/oliwriter.h"
#include "tests/test_support.h"

namespace {

// 675 px are the text width of 96 characters: one character is 675 / 96 = 7.03125 px.
TEST(WrapWidth, EveryCharacterIsEquallyWideAndMarksTakeNoRoom) {
    struct Case {
        const char* name;
        std::string text;
        int length;
        int pixels;
    } const cases[] = {
        {"nothing", "", 0, 0},
        {"one character: 7.03 px", "a", 1, 7},
        {"three: 21.09 px", "abc", 3, 21},
        {"narrow and wide letters alike", "iii", 3, 21},
        {"WWW", "WWW", 3, 21},
        {"the length limits the text", "abcdef", 2, 14},
        {"a mark and its code byte count nothing", std::string("╬Hab"_cp), 4, 14},
        {"a braced colour mark counts nothing", std::string("╬{C 1 255 0 0}ab"_cp), 17, 14},
        {"85 characters: 597.66 px", std::string(85, 'x'), 85, 598},
        {"86 characters: 604.69 px", std::string(86, 'x'), 86, 605},
        {"96 characters fill the 675 px", std::string(96, 'x'), 96, 675},
        {"an umlaut is one byte of the code page", std::string("Maß"_cp), 3, 21},
    };
    for (const Case& c : cases) EXPECT_EQ(OLI_Wrapped_Text_Width(c.text.c_str(), c.length), c.pixels) << c.name;
    EXPECT_EQ(OLI_Wrapped_Text_Width(nullptr, 5), 0);
    EXPECT_EQ(OLI_Wrapped_Text_Width("abc", -1), 0);
}

TEST(WrapLines, CutsAtTheLastBlankOrAfterTheCharacterThatIsTooWide) {
    const std::string words = [] {
        std::string s;
        for (int i = 0; i < 20; ++i) s += "abcd ";
        return s;
    }();
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> pieces;
    } const cases[] = {
        // 600 px hold 85 characters; the 86th makes the piece too wide and ends it.
        {"a word longer than the width", std::string(90, 'a'), 600, {std::string(86, 'a'), std::string(4, 'a')}},
        // Blanks at 4, 9, ..., 84 among the first 86 characters: cut after the one at 84.
        {"words: the blank ends the piece", words, 600, {words.substr(0, 85), "abcd abcd abcd "}},
        {"a line that fits stays whole", "kurz und gut", 600, {"kurz und gut"}},
        {"an empty line is one blank", "oben\n\nunten", 600, {"oben", " ", "unten"}},
        {"a last line end adds nothing", "eins\n", 600, {"eins"}},
        // Width 14 px holds two characters; "ab c" is cut after its blank.
        {"narrow width", "ab cd", 14, {"ab ", "cd"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrap_Text_Lines(c.text.c_str(), c.width, OLI_Wrapped_Text_Width), c.pieces) << c.name;
    EXPECT_TRUE(Wrap_Text_Lines(nullptr, 600, OLI_Wrapped_Text_Width).empty());
    EXPECT_TRUE(Wrap_Text_Lines("abc", 600, nullptr).empty());
}

TEST(WrapLines, SymbolValueAndUnitStayOnOneLine) {
    // The 86th character, the first beyond 600 px, falls on every character of "l1 = 93.3 mm" in
    // turn: on "l" for n = 84 filler characters, on the last "m" for n = 73.
    for (int n = 73; n <= 84; ++n) {
        const std::string text = std::string(static_cast<std::size_t>(n), 'x') + " l1 = 93.3 mm Ende";
        const std::vector<std::string> pieces = Wrap_Text_Lines(text.c_str(), 600, OLI_Wrapped_Text_Width);
        SCOPED_TRACE(n);
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(pieces[0], std::string(static_cast<std::size_t>(n), 'x') + " ");
        EXPECT_EQ(pieces[1], "l1 = 93.3 mm Ende");
    }
}

TEST(PrintWrappedText, WritesOneTextLinePerPieceAtTheWidthLastSet) {
    End_OLI_Paragraph(nullptr);
    Reset_OLI_Para_Format();
    EXPECT_EQ(Get_OLI_Wrap_Width(), OLI_WRAP_START_WIDTH);
    const std::string text = std::string(90, 'a') + "\n\nb";
    EXPECT_EQ(Print_List_Of([&](FILE* f) { Print_Wrapped_Text(f, text.c_str()); }),
              "\n#SHOWPARA\n0x0\n4\n-1\n " + std::string(86, 'a') + "\n aaaa\n  \n b\n#END_OF_TEXT\n0x0\n-1\n");
    Set_OLI_Wrap_Width(OLI_WRAP_TEXT_WIDTH);
    EXPECT_EQ(Print_List_Of([&](FILE* f) { Print_Wrapped_Text(f, text.c_str()); }),
              "\n#SHOWPARA\n0x0\n4\n-1\n " + std::string(90, 'a') + "\n  \n b\n#END_OF_TEXT\n0x0\n-1\n");
    Set_OLI_Wrap_Width(0);  // taken as 1 px: every character is a piece
    EXPECT_EQ(Get_OLI_Wrap_Width(), 1);
    EXPECT_EQ(Print_List_Of([](FILE* f) { Print_Wrapped_Text(f, "ab"); }),
              "\n#SHOWPARA\n0x0\n4\n-1\n a\n b\n#END_OF_TEXT\n0x0\n-1\n");
    Set_OLI_Wrap_Width(OLI_WRAP_START_WIDTH);
    EXPECT_EQ(Print_List_Of([](FILE* f) { Print_Wrapped_Text(f, nullptr); }), "");
    Print_Wrapped_Text(nullptr, "nothing to write to");
}

}  // namespace
