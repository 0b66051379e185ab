// The multi-line editor element, the comment editor sheet (with a golden screen) and the
// wrapped print of the comment.
#include "sheetkit/usercomment.h"

#include "ktwlib/ktwtext.h"

#include "sheetkit/sva.h"
#include "tests/sheetkit/golden.h"
#include "tests/sheetkit/screen_fixture.h"
#include "tests/test_support.h"

#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwframe.h"
#include "platform/vemowin/ktwsheet.h"
#include "printlist/oliwriter.h"

#include <gtest/gtest.h>

#include "platform/textbytes.h"
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

class Editor : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data_ = Test_Tmp_Root() / ("sheetkit_comment_pictures_" + std::to_string(::getpid()));
        sheetkit_test::Make_Test_Pictures(data_);
    }
    void SetUp() override { sheetkit_test::Open_Test_Screen(640, 480); }
    void TearDown() override { sheetkit_test::Close_Test_Screen(); }
    static inline std::filesystem::path data_;
};

// An editor element at content (10, 10)-(300, 200) of an area at (20, 20); the script runs
// between a click at the start of the text and a click outside.
std::string Edit(const char* text, int size, void (*script)()) {
    Set_NoFrameFlag_to_Next_PropSheet();
    Define_Prop_Sheet(0, 0, 639, 479, 0, 1, "", 0, 0);
    const int area = Open_SVA(20, 20, 400, 300, 0, 0);
    char* buffer = New_Text_Buffer(text, size);
    Add_Text_Editor_to_SVA(area, 10, 10, 300, 200, buffer, size, BLACK_CI, WHITE_CI, 1, nullptr);
    Update_SVA(area);
    KTW_Push_Click(20 + 10 + 7, 20 + 10 + 12);
    script();
    KTW_Push_Click(600, 450);
    EXPECT_EQ(Handle_SVA_Event(area), 0);
    const std::string result = buffer;
    Free_Text_Block(buffer);
    Close_SVA(area);
    Undefine_Prop_Sheet();
    return result;
}

TEST_F(Editor, KeysClipboardAndLimits) {
    struct Case {
        const char* name;
        const char* text;
        int size;
        void (*script)();
        const char* expected;
    } const cases[] = {
        {"typing into the empty text", nullptr, 20, [] { KTW_Push_Text("a"); }, "a\n"},
        {"Delete keeps the end mark", nullptr, 20, [] { KTW_Push_Key(KTW_KEY_DELETE); }, "\n"},
        {"Backspace at the start", "ab\n", 20, [] { KTW_Push_Key(KTW_KEY_BACKSPACE); }, "ab\n"},
        {"Return gives a newline", "ab\n", 20,
         [] {
             KTW_Push_Key(KTW_KEY_END);
             KTW_Push_Key(KTW_KEY_RETURN);
             KTW_Push_Text("c");
         },
         "ab\nc\n"},
        {"select all and cut", "abc\n", 20,
         [] {
             KTW_Push_Key(KTW_KEY_CTRL_A);
             KTW_Push_Key(KTW_KEY_CTRL_X);
         },
         "\n"},
        {"a full buffer takes nothing", "12345678\n", 9, [] { KTW_Push_Text("xy"); }, "12345678\n"},
        {"a paste inserts what fits", "123456\n", 9,
         [] {
             KTWSetClipboardText("abcdef");
             KTW_Push_Key(KTW_KEY_CTRL_V);
         },
         "ab123456\n"},
    };
    for (const Case& c : cases) {
        KTW_Clear_Events();
        EXPECT_EQ(Edit(c.text, c.size, c.script), c.expected) << c.name;
    }
    char clip[16] = {};
    KTWSetClipboardText(nullptr);
    KTW_Clear_Events();  // the click that left the last editor is still queued for its page
    Edit("abc\n", 20, [] {
        KTW_Push_Key(KTW_KEY_CTRL_A);
        KTW_Push_Key(KTW_KEY_CTRL_C);
    });
    EXPECT_EQ(KTWGetClipboardText(clip, sizeof clip), 3);
    EXPECT_STREQ(clip, "abc");
}

// The sheet on 640 x 480 is 430 px wide at (105, 40)-(534, 439); its area from (110, 74), 419 x
// 360; "bestätigen" at content (379, 15), "abbrechen" at (299, 15), the editor from (5, 60).
TEST_F(Editor, CommentEditorConfirmsCancelsAndShowsItsText) {
    char* text = static_cast<char*>(std::malloc(64));
    std::strcpy(text, "Knotenblech t = 15 mm\nSchrauben M20 10.9\n");
    const auto folder = sheetkit_test::Scratch_Folder();
    KTW_Set_Interactive_Run(true);
    KTW_Set_Screen_Folder(folder.c_str());
    KTW_Push_Click(110 + 299 + 18, 74 + 15 + 18);  // abbrechen
    char* kept = Edit_User_Comment(text, "Anmerkungen");
    EXPECT_EQ(kept, text);
    EXPECT_STREQ(kept, "Knotenblech t = 15 mm\nSchrauben M20 10.9\n");
    ASSERT_GE(KTW_Saved_Screen_Count(), 1);
    sheetkit_test::Expect_Golden_File((folder / "screen_0001.png").string(), "comment_editor.png");
    KTW_Set_Screen_Folder(nullptr);

    // Typing at the start of the second line, then "bestätigen".
    KTW_Push_Click(110 + 5 + 8, 74 + 60 + 7 + 14 + 2);
    KTW_Push_Text("2 ");
    KTW_Push_Click(110 + 379 + 18, 74 + 15 + 18);
    char* edited = Edit_User_Comment(kept, "Anmerkungen");
    ASSERT_NE(edited, nullptr);
    EXPECT_STREQ(edited, "Knotenblech t = 15 mm\n2 Schrauben M20 10.9\n");
    // Nothing queued: the made-up Escape and click leave without a change.
    KTW_Clear_Events();
    char* same = Edit_User_Comment(edited, "Anmerkungen");
    EXPECT_EQ(same, edited);
    std::free(same);
    KTW_Push_Click(110 + 379 + 18, 74 + 15 + 18);
    char* fresh = Edit_User_Comment(nullptr, "Anmerkungen");  // none given: a new text
    ASSERT_NE(fresh, nullptr);
    EXPECT_STREQ(fresh, "\n");
    std::free(fresh);
}

TEST_F(Editor, WrappedPrint) {
    // Nothing for none, "", " " and "\n"; two blanks are one paragraph.
    for (const char* nothing : {static_cast<const char*>(nullptr), "", " ", "\n"})
        EXPECT_EQ(Print_List_Of([&](FILE* f) { Print_User_Comment(f, nothing); }), "");
    EXPECT_NE(Print_List_Of([](FILE* f) { Print_User_Comment(f, "  "); }), "");
    // Two newlines in a row give a line holding one blank.
    const std::string two = Print_List_Of([](FILE* f) { Print_User_Comment(f, "oben\n\nunten"); });
    EXPECT_NE(two.find(" oben\n  \n unten\n"), std::string::npos) << two;  // text lines begin with a blank
    // A word wider than 675 px is cut after the character that makes it too wide. In the
    // print-list font 675 px hold 96 characters, so the 97th makes a piece too wide: 200 W give
    // 97 + 97 + 6, whatever font the screen has current.
    const std::string word(200, 'W');
    Pop_RFont(0x11001);  // the large bold screen font, which the print list does not measure in
    const std::string wide = Print_List_Of([&](FILE* f) { Print_User_Comment(f, word.c_str()); });
    Push_RFont();
    EXPECT_NE(
        wide.find("\n " + std::string(97, 'W') + "\n " + std::string(97, 'W') + "\n " + std::string(6, 'W') + "\n"),
        std::string::npos)
        << wide;
}

TEST_F(Editor, WrappedPrintKeepsSymbolValueAndUnitOnOneLine) {
    // Filler of every length moves the 675 px edge over every place of "l1 = 93.3 mm".
    for (int n = 1; n < 60; ++n) {
        const std::string text = std::string(static_cast<std::size_t>(n), 'x') +
                                 " Abstand weiter und weiter und weiter l1 = 93.3 mm und danach fy = 355.0 " +
                                 std::string("N/mm²"_cp) + " Ende";
        const std::string list = Print_List_Of([&](FILE* f) { Print_User_Comment(f, text.c_str()); });
        SCOPED_TRACE(list);
        for (const char* cut : {"l1\n", "=\n", "93.3\n", "355.0\n", "\n = ", "\n mm"})
            EXPECT_EQ(list.find(cut), std::string::npos) << cut;
        EXPECT_NE(list.find("l1 = 93.3 mm"), std::string::npos);
    }
}

TEST_F(Editor, WrappedPrintBesideTheLogo) {
    for (const char* nothing : {static_cast<const char*>(nullptr), "", " ", "\n"})
        EXPECT_EQ(Print_List_Of([&](FILE* f) { Print_User_Comment_with_Logo(f, nothing); }), "");
    // The logo's graphic block, then the text 600 px wide: in the print-list font 675 px hold 96
    // "W" (a width from 675 / 97 to 675 / 96 px), so the piece that exceeds 600 px ends at the
    // 86th or 87th "W" (600 / 7.03 = 85.3, 600 / 6.96 = 86.2).
    const std::string word(200, 'W');
    const std::string list = Print_List_Of([&](FILE* f) { Print_User_Comment_with_Logo(f, word.c_str()); });
    EXPECT_NE(list.find("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.0 1.2 1.2 0.0\n27 0.0 0.0 %FONT%\\UserCommentLogo.ocm\n-1\n"),
              std::string::npos)
        << list;
    std::vector<std::size_t> pieces;
    for (std::size_t p = list.find("\n W"); p != std::string::npos; p = list.find("\n W", p + 1)) {
        const std::size_t end = list.find('\n', p + 1);
        pieces.push_back(end - p - 2);
    }
    ASSERT_EQ(pieces.size(), 3u) << list;
    EXPECT_TRUE(pieces[0] == 86 || pieces[0] == 87) << pieces[0];
    EXPECT_EQ(pieces[1], pieces[0]);
    EXPECT_EQ(pieces[0] + pieces[1] + pieces[2], 200u);
}

TEST_F(Editor, WrappedTextElementsOneLineStepApart) {
    Set_NoFrameFlag_to_Next_PropSheet();
    Define_Prop_Sheet(0, 0, 639, 479, 0, 1, "", 0, 0);
    const int area = Open_SVA(20, 20, 400, 300, 0, 0);
    // Three lines 16 px apart from y = 30, the empty one as well: the next y is 30 + 3 * 16.
    int y = 30;
    Add_Wrapped_Text_to_SVA(area, 12, 300, &y, "Zeile eins\n\nZeile drei", 0x11000, 5, 16);
    EXPECT_EQ(y, 78);
    std::vector<std::pair<int, int>> places;
    std::vector<std::string> texts;
    for (const SVA_ELEMENT* e = SVA_Record(area)->first; e; e = e->next) {
        ASSERT_EQ(e->type, SVA_TEXT);
        places.emplace_back(e->x, e->y);
        texts.emplace_back(e->text);
        EXPECT_EQ(e->colour, 5);
        EXPECT_EQ(e->font, 0x1000);
        EXPECT_EQ(e->x1, 1);  // bold
    }
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{12, 30}, {12, 46}, {12, 62}}));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].substr(0, 10), "Zeile eins");
    EXPECT_EQ(texts[2].substr(0, 10), "Zeile drei");
    Close_SVA(area);
    Undefine_Prop_Sheet();
}

}  // namespace
