// Heading counters, bookmark folders, margins and vertical positions of the print list.
#include "printlist/oliheading.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "printlist/olielements.h"
#include "printlist/oliwriter.h"
#include "tests/test_support.h"

namespace {

// Checks the heading, position and margin functions by the bytes that reach a Scratch_Stream and
// by what the getters return. Counters, bookmark levels, position slots and margins are held
// outside the tests and outlast them, so a test sets the values it relies on and often puts them
// back at its end. Expected text with print-list marks is converted by the _cp literal; Cp turns
// it into a std::string, so that contents and not pointers are compared.
std::string Cp(const char* t) { return t; }

// A level out of range is not ignored: it counts at the nearest valid level, which the getters
// then show.
TEST(HeadingCounters, IncrementClampsTheLevel) {
    Init_OLI_Heading_Numbering(3, 1, 0);
    Set_OLI_Heading_Counter(2, 4);
    Increment_OLI_Heading_Counter(2);
    // Read before other levels move, so the value rests on one step alone: 4 set by hand + 1 = 5.
    EXPECT_EQ(Get_OLI_Heading_Counter(2), 5);
    Increment_OLI_Heading_Counter(0);  // below 1 counts level 1
    Increment_OLI_Heading_Counter(-3);
    // Both calls above must land here, one step each; a dropped call would leave 1.
    EXPECT_EQ(Get_OLI_Heading_Counter(1), 2);
    Increment_OLI_Heading_Counter(9);  // above 6 counts level 6
    EXPECT_EQ(Get_OLI_Heading_Counter(6), 1);
    EXPECT_EQ(Get_OLI_Heading_Counter(3), 0);
}

// Count_OLI_Heading advances the same counters as a written heading and puts number and formatted
// title into the bookmark line. With folder level 1, the level-1 heading gets bookmark code 16 and
// the level-2 heading code 0.
TEST(HeadingCounters, CountingWritesBookmarksButNoText) {
    Scratch_Stream s;
    // The paragraph state is shared between tests. Ending it with a null file keeps end lines of
    // an earlier paragraph out of the exact bytes compared below.
    End_OLI_Paragraph(nullptr);
    Init_OLI_Heading_Numbering(0, 0, 1);
    Set_OLI_Bookmark_Max_Level(6);
    Set_OLI_Bookmark_Folder_Level(1);
    // Level 1 opens a folder (folder level 1) and takes the level-1 step of -0.19 cm.
    Count_OLI_Heading(s.get(), 1, "A%d", 1);
    Count_OLI_Heading(s.get(), 2, "B");
    EXPECT_STREQ(Get_OLI_Last_Heading_Number(), "1.1.");
    EXPECT_EQ(s.Bytes(), Cp("#OLI_BOOKMARK 16 ╬@1. A1\n#OLI_SETYPOS 1 -0.190\n#OLI_BOOKMARK 0 ╬@1.1. B\n"_cp));
    // Writing is switched on again afterwards.
    Scratch_Stream t;
    // Counting goes on from the headings that were only counted: after 1.1. this level-2 heading
    // becomes 1.2., and its text line appears.
    Write_OLI_Heading_Plain(t.get(), 2, "C");
    EXPECT_NE(t.Bytes().find(Cp(" ╬H╬@1.2. C╬r\n"_cp)), std::string::npos);
    End_OLI_Paragraph(nullptr);
}

TEST(HeadingCounters, CloseFoldersOncePerOpenLevelAndKeepsTheLevel) {
    Scratch_Stream s;
    Init_OLI_Heading_Numbering(0, 0, 1);
    Set_OLI_Bookmark_Max_Level(6);
    // Folder level 2 lets B open a folder too. With level 1, as in the test above, B would be a
    // plain bookmark and closing would write one line instead of two.
    Set_OLI_Bookmark_Folder_Level(2);
    Count_OLI_Heading(s.get(), 1, "A");
    Count_OLI_Heading(s.get(), 2, "B");  // folder level 2: open folders of levels 1 and 2
    // A stream of its own keeps the bookmark lines of the two headings out of the comparison.
    Scratch_Stream c;
    Close_OLI_Bookmark_Folders(c.get());
    EXPECT_EQ(c.Bytes(), "#OLI_BOOKMARK 17\n#OLI_BOOKMARK 17\n");
    Close_OLI_Bookmark_Folders(c.get());  // the open level stays: the same two lines again
    EXPECT_EQ(c.Bytes(), "#OLI_BOOKMARK 17\n#OLI_BOOKMARK 17\n#OLI_BOOKMARK 17\n#OLI_BOOKMARK 17\n");
    Close_OLI_Bookmark_Folders(nullptr);
    Init_OLI_Heading_Numbering(0, 0, 1);  // forgets the open folders
    Scratch_Stream none;
    Close_OLI_Bookmark_Folders(none.get());
    EXPECT_EQ(none.Bytes(), "");
    // The folder level outlives the test, so it goes back to 1.
    Set_OLI_Bookmark_Folder_Level(1);
}

// The indent is the sum of one spacing per level down to the deepest level, plus a fixed 0.3 cm,
// and becomes the left margin once a heading is written.
TEST(HeadingCounters, LevelStylesSetTheHangingIndent) {
    Scratch_Stream s;
    End_OLI_Paragraph(nullptr);
    Init_OLI_Heading_Numbering(3, 0, 0);
    // One entry per level, level 1 first: style 1 adds 0.28 cm and style 0 adds 0.48 cm, which
    // gives the terms of the sum below in this order.
    const int styles[3] = {1, 0, 1};
    Set_OLI_Heading_Level_Styles(styles);
    Write_OLI_Heading_Plain(s.get(), 1, "A");
    // deepest 3: 0.28 + 0.48 + 0.28 + 0.3 = 1.34 cm
    EXPECT_NEAR(Get_OLI_Left_Margin(), 1.34, 1e-6);
    Set_OLI_Heading_Level_Styles(nullptr);  // no array: the spacings follow the kept styles
    Write_OLI_Heading_Plain(s.get(), 1, "B");
    EXPECT_NEAR(Get_OLI_Left_Margin(), 1.34, 1e-6);
    End_OLI_Paragraph(nullptr);
    Init_OLI_Heading_Numbering(0, 0, 1);
}

TEST(HeadingCounters, NumbersSwitchedOffAndOn) {
    Scratch_Stream s;
    End_OLI_Paragraph(nullptr);
    Init_OLI_Heading_Numbering(0, 0, 1);
    Switch_OLI_Heading_Numbers_Off();
    Write_OLI_Heading_Plain(s.get(), 1, "Ohne");
    // Ends the first heading's paragraph in the stream, so that each heading stands in a paragraph
    // of its own.
    End_OLI_Paragraph(s.get());
    Switch_OLI_Heading_Numbers_On();
    Write_OLI_Heading_Plain(s.get(), 1, "Mit");
    End_OLI_Paragraph(s.get());
    const std::string out = s.Bytes();
    EXPECT_NE(out.find("\n Ohne\n"), std::string::npos);
    // The unnumbered heading was counted as well: the next one is number 2.
    EXPECT_NE(out.find(Cp("╬@2. Mit\n"_cp)), std::string::npos);
    // No number 1 appears anywhere: the first heading used it up without showing it.
    EXPECT_EQ(out.find(Cp("╬@1."_cp)), std::string::npos);
}

// Each case is a lambda without captures, so it converts to a plain function pointer and can run
// twice, once with a stream and once with a null file.
TEST(PrintListPositions, PositionAndSpaceLines) {
    struct Case {
        void (*write)(FILE*);
        const char* expected;
    };
    const Case cases[] = {
        {[](FILE* f) { Set_OLI_Y_Position(f, 1.5); }, "#OLI_SETYPOS 1 1.500\n"},
        {[](FILE* f) { Set_OLI_Y_Position(f, -0.25); }, "#OLI_SETYPOS 1 -0.250\n"},
        {[](FILE* f) { Set_OLI_Y_Position_Lines(f, 2); }, "#OLI_SETYPOS 1 0.760\n"},     // 2 x 0.38
        {[](FILE* f) { Reserve_OLI_Space_Lines(f, 3); }, "#OLI_RESERVE 1.140\n"},        // 3 x 0.38
        {[](FILE* f) { Reserve_OLI_Space_Small_Lines(f, 2); }, "#OLI_RESERVE 0.572\n"},  // 2 x 0.286
        {[](FILE* f) { Set_OLI_Y_Position_Mode4(f); }, "#OLI_SETYPOS 4 0.000\n"},
    };
    for (const Case& c : cases) {
        Scratch_Stream s;
        c.write(s.get());
        EXPECT_EQ(s.Bytes(), c.expected);
        c.write(nullptr);  // nothing for a missing file
    }
}

// Push takes the lowest free slot, writes its store line and returns its index. Restore writes a
// line only for a stored slot and leaves it taken, so slots come back into use through Free or
// Clear.
TEST(PrintListPositions, RestoreKeepsTheSlotFreeReleasesIt) {
    Scratch_Stream s;
    // Slots taken earlier would shift the indices; the first push gives 0 only with an empty
    // table.
    Clear_OLI_Y_Position_Slots();
    EXPECT_EQ(Push_OLI_Y_Position(s.get()), 0);
    Restore_OLI_Y_Position(s.get(), 0);
    Restore_OLI_Y_Position(s.get(), 0);
    Restore_OLI_Y_Position(s.get(), 5);   // not stored: nothing
    Restore_OLI_Y_Position(s.get(), -1);  // out of range: nothing
    Restore_OLI_Y_Position(s.get(), 10);
    Restore_OLI_Y_Position(nullptr, 0);
    EXPECT_EQ(Push_OLI_Y_Position(s.get()), 1);  // slot 0 is still taken
    Free_OLI_Y_Position_Slot(0);
    Free_OLI_Y_Position_Slot(99);  // ignored
    Free_OLI_Y_Position_Slot(-1);
    EXPECT_EQ(Push_OLI_Y_Position(s.get()), 0);
    // Slot 0 has just been taken again and 1 was never freed, so the lowest free one is 2.
    EXPECT_EQ(Push_OLI_Y_Position(s.get()), 2);
    // Six lines for four pushes and two valid restores. The restores of 5, -1 and 10, the one
    // without a file and the three Free calls leave no trace.
    EXPECT_EQ(s.Bytes(),
              "#OLI_STOREYPOS 0\n#OLI_RESTOREYPOS 0\n#OLI_RESTOREYPOS 0\n#OLI_STOREYPOS 1\n"
              "#OLI_STOREYPOS 0\n#OLI_STOREYPOS 2\n");
    Clear_OLI_Y_Position_Slots();
}

// Every margin line carries both values, left then right. Setting the right margin must therefore
// repeat the stored left one: 1.250 stands in both lines.
TEST(PrintListMargins, RightMarginKeepsTheLeftOne) {
    Scratch_Stream s;
    Set_OLI_Left_Margin(s.get(), 1.25);
    Set_OLI_Right_Margin(s.get(), 2.5);
    Set_OLI_Right_Margin(nullptr, 7);  // nothing stored without a file
    EXPECT_DOUBLE_EQ(Get_OLI_Right_Margin(), 2.5);
    EXPECT_EQ(s.Bytes(), "#OLI_MARGINS 1 1.250 0.000\n#OLI_MARGINS 1 1.250 2.500\n");
    // Reset only after the bytes are compared, since these calls write margin lines as well.
    Set_OLI_Right_Margin(s.get(), 0);
    Set_OLI_Left_Margin(s.get(), 0);
}

// The count for a style holds for the full text width and shrinks with the share that the left
// margin takes. A width of 0 must skip the scaling, as it would be the divisor.
TEST(PrintListMargins, TextBlockCharsPerLineFollowWidthAndMargin) {
    Scratch_Stream s;
    struct Case {
        int style;
        double width, left;
        int expected;
    };
    // n x (width - left) / width, rounded half away from zero; n = 106 for style 7, 96 for 4.
    const Case cases[] = {
        {7, 17, 0, 106}, {7, 17, 8.5, 53},  // 106 x 8.5 / 17
        {7, 20, 5, 80},                     // 106 x 15 / 20 = 79.5
        {4, 20, 5, 72},                     // 96 x 15 / 20
        {7, 0, 5, 106},                     // no width: unscaled
        {12, 17, 0, 96},                    // unknown style index: 96
    };
    for (const Case& c : cases) {
        Set_OLI_Text_Block_Style(c.style);
        Set_OLI_Text_Width(c.width);
        // The stream serves only to give the setter a file; its bytes are not checked here.
        Set_OLI_Left_Margin(s.get(), c.left);
        EXPECT_DOUBLE_EQ(Get_OLI_Text_Width(), c.width);
        EXPECT_EQ(Get_OLI_Text_Block_Chars_Per_Line(), c.expected) << c.style << " " << c.width << " " << c.left;
    }
    // The last case leaves the unknown style 12 behind, so style, width and margin are set to
    // usual values again.
    Set_OLI_Text_Block_Style(7);
    Set_OLI_Text_Width(17);
    Set_OLI_Left_Margin(s.get(), 0);
}

}  // namespace
