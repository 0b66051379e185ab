// The preliminary remarks of the print settings in the report of the staged program: the batch
// run and the run with the window write them wrapped alike, measured in the print-list font and
// not in whatever font the screen has current.
#include <gtest/gtest.h>

#include <string>

#include "tests/stahl_ec3/knotenblech/staged_run.h"

namespace {

using namespace staged_run;

// "Ende" in the main window's title row, then OK of the question: calculate and save.
constexpr const char* kEndeAndOk = "move 1250 25\nmove 1250 26\nclick 1250 26\nkey Return\n";

class Remarks : public Staged_Run {
protected:
    void SetUp() override {
        prefix = "remarks";
        Staged_Run::SetUp();
    }

    // Gives the example's print settings (record version 7, no remarks) the remarks text; the
    // record keeps it as one word with its blanks as '~'.
    bool Set_Remarks(const std::string& text) {
        std::string input = Input();
        const std::string settings = "\n 7\n 1 0 1 1 3 0.000000 0 1 1 0 1 1 0 0 0.000000\n 0\n";
        const size_t at = input.find(settings);
        if (at == std::string::npos) return false;
        std::string word = text;
        for (char& c : word)
            if (c == ' ') c = '~';
        input.replace(at + settings.size() - 3, 3, "\n " + std::to_string(text.size()) + " " + word + "\n");
        Write_All(pos / "KNOT_01.INP", input);
        return true;
    }

    // The remarks block of the print list: from its heading to the end of its paragraph.
    std::string Remarks_Block() {
        const std::string oli = Read_All(pos / "KNOT_01.OLI");
        const size_t start = oli.find("Vorbemerkungen\n");
        if (start == std::string::npos) return {};
        const size_t end = oli.find("#END_OF_TEXT", start);
        return oli.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
};

// Twelve words of nine W (119 characters) at the remarks' 600 px: 600 px are 85.3 characters of
// the print-list font (675 px to the 96 of the text width), so the 86th character ends the first
// piece, which is cut at the blank after the 8th word (character 80); the last 4 words follow.
// In the screen font a W is nearly twice as wide, and the lines would hold 4 words.
TEST_F(Remarks, BatchAndWindowWrapThemAlikeInThePrintListFont) {
    SKIP_WITHOUT_STAGE();
    std::string text;
    for (int i = 0; i < 12; ++i) text += "WWWWWWWWW ";
    text.pop_back();
    ASSERT_TRUE(Set_Remarks(text)) << Input();
    std::string first, second;
    for (int i = 0; i < 8; ++i) first += "WWWWWWWWW ";
    for (int i = 0; i < 4; ++i) second += "WWWWWWWWW ";
    second.pop_back();
    const std::string expected = "Vorbemerkungen\n " + first + "\n " + second + "\n";

    const Run_Result batch = Spawn({"-refresh"}, "");
    EXPECT_EQ(batch.exit_code, 1) << batch.err;
    const std::string batch_block = Remarks_Block();
    EXPECT_EQ(batch_block, expected);

    // The input file keeps the remarks for the run with the window.
    const std::string word = std::string(text).replace(9, 1, "~");
    ASSERT_NE(Input().find(" 119 " + word.substr(0, 19)), std::string::npos) << Input();
    fs::remove(pos / "KNOT_01.OLI");  // the window run writes its own
    const Run_Result window = Spawn({}, kEndeAndOk);
    EXPECT_EQ(window.exit_code, 1) << window.err;
    ASSERT_TRUE(fs::exists(pos / "KNOT_01.OLI")) << window.err;
    EXPECT_EQ(Remarks_Block(), batch_block);
}

}  // namespace
