// Tests of the sheet kit's own utilities: file-name check, pick tolerance, out-of-memory stop.
#include "sheetkit/ktwutil.h"

#include "base/mem.h"
#include "base/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/system/messages.h"
#include "platform/vemowin/propsheet.h"
#include "platform/program_end.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// ---------------------------------------------------------------------------------------------
// File names

struct FileNameCase {
    const char* name;
    // Compared for equality with the return value, so an accepted name must give exactly 1, not
    // just any non-zero value.
    int valid;
};

class CheckFileName : public ::testing::TestWithParam<FileNameCase> {};

// The second argument 0 asks for the result alone; the name is added to a failure report because
// the cases differ only in their data.
TEST_P(CheckFileName, Case) { EXPECT_EQ(Check_File_Name(GetParam().name, 0), GetParam().valid) << GetParam().name; }

// Only the whole names "." and ".." are refused for their dots: "..." and "Knoten Blech.v2.INP"
// pass, and so does the empty name. The other refused names each hold a forbidden character; '<'
// and '>' are tried together in one name.
INSTANTIATE_TEST_SUITE_P(Cases, CheckFileName,
                         ::testing::Values(FileNameCase{"Knoten Blech.v2.INP", 1}, FileNameCase{"", 1},
                                           FileNameCase{"...", 1}, FileNameCase{".", 0}, FileNameCase{"..", 0},
                                           FileNameCase{"C:name", 0}, FileNameCase{"a|b", 0}, FileNameCase{"a\\b", 0},
                                           FileNameCase{"a/b", 0}, FileNameCase{"a*", 0}, FileNameCase{"a?", 0},
                                           FileNameCase{"\"a\"", 0}, FileNameCase{"<a>", 0}));

TEST(CheckFileNameMessages, ShownOnlyWithFlag) {
    KTW_Set_Message_Echo(false);
    // The record outlives a single test, so it is emptied first; otherwise earlier texts would
    // upset the empty check and the count of 2.
    KTW_Clear_Recorded_Messages();
    EXPECT_EQ(Check_File_Name("a:b", 0), 0);
    EXPECT_TRUE(KTW_Recorded_Message_Texts().empty());
    // The order of these two calls fixes the order of the texts compared below: dot names first,
    // then characters.
    EXPECT_EQ(Check_File_Name("..", 1), 0);
    EXPECT_EQ(Check_File_Name("a:b", 1), 0);
    const auto texts = KTW_Recorded_Message_Texts();
    // Stops the test here if a text is missing, since indexing past the end below would be
    // undefined.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], std::string("Eine Datei darf weder '.' noch '..' heißen!"_cp));
    EXPECT_EQ(texts[1], std::string("Unzulässige Zeichen (\\/:*?\"<>|) im Dateinamen!"_cp));
    KTW_Clear_Recorded_Messages();
    KTW_Set_Message_Echo(true);
}

// ---------------------------------------------------------------------------------------------
// Pick tolerance

struct PickCase {
    int x0, y0, x1, y1, x, y;
    // Expected result: 1 within the tolerance, 0 outside it.
    int hit;
};

class PointNearSegment : public ::testing::TestWithParam<PickCase> {};

TEST_P(PointNearSegment, Tolerance3) {
    // The tolerance is shared by all callers, so each case sets it itself. The limit counts as a
    // hit: with 3, the point (5, 3) over the segment (0, 0)-(10, 0) gives 1 and (5, 4) gives 0;
    // past the end, x = 13 still hits and x = 14 does not.
    Set_Pick_Tolerance(3);
    const auto& c = GetParam();
    EXPECT_EQ(Point_is_near_Segment(c.x0, c.y0, c.x1, c.y1, c.x, c.y), c.hit);
}

// Distance of a point from the line through the end points: |cross product| / length.
INSTANTIATE_TEST_SUITE_P(Cases, PointNearSegment,
                         ::testing::Values(PickCase{0, 0, 10, 0, 5, 3, 1}, PickCase{0, 0, 10, 0, 5, 4, 0},
                                           PickCase{0, 0, 10, 0, 5, -3, 1}, PickCase{0, 0, 10, 0, 13, 0, 1},
                                           PickCase{0, 0, 10, 0, 14, 0, 0},  // beyond the end by more than 3
                                           PickCase{5, 5, 5, 5, 5, 5, 0},    // end points coincide
                                           PickCase{0, 0, 10, 10, 7, 3, 1},  // distance 4 / sqrt(2) = 2.83
                                           PickCase{0, 0, 10, 10, 8, 2, 0},  // distance 6 / sqrt(2) = 4.24
                                           PickCase{0, 0, 0, 20, 2, 10, 1}));

TEST(PickTolerance, SetAndGet) {
    // Read before anything is set here, so it depends on the value in force when the test starts;
    // tests that change the tolerance must leave it at 3.
    EXPECT_EQ(Get_Pick_Tolerance(), 3);
    Set_Pick_Tolerance(6);
    EXPECT_EQ(Get_Pick_Tolerance(), 6);
    // Distance 6 equals the new tolerance and hits; with 3 it would miss, which shows that the
    // setter reaches the hit test.
    EXPECT_EQ(Point_is_near_Segment(0, 0, 10, 0, 5, 6), 1);
    Set_Pick_Tolerance(3);
}

// ---------------------------------------------------------------------------------------------
// Out-of-memory stop

// A prepared button: no frame (its corner shows the face), action state 0, and with the colour
// layout its look taken from the screen (painted red here) is what the sheet draws again.
TEST(PrepareSingleButton, FrameActionStateAndColouredLayout) {
    KTW_Set_Screen_Size(640, 480);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_Prop_Sheets();
    Define_Prop_Sheet(100, 100, 500, 300, 1, 1, "Test", 0, 0);
    const int plain = Add_Single_Button_to_PS(120, 150, 1, 5, "Kopie", nullptr, 0);
    const int coloured = Add_Single_Button_to_PS(220, 150, 1, 6, "Kopie", nullptr, 0);
    const int flat = Add_Single_Button_to_PS(320, 150, 1, 7, "Kopie", nullptr, 0);
    // Set to 1 so that the reset by the preparation can be seen later.
    Change_Action_State_PS(coloured, 1);
    Activate_Prop_Sheet();
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(KTW_Item_Rectangle(plain, &x0, &y0, &x1, &y1));
    // Reference for the flat button: the corner pixel of a button that is never prepared.
    const long plain_corner = KTW_Screen_Pixel(x0, y0);
    ASSERT_TRUE(KTW_Item_Rectangle(coloured, &x0, &y0, &x1, &y1));
    pxFgc(Nearest_RGB_Color(255, 0, 0));
    // Must come before the preparation, which takes the button's look from the screen at that
    // moment.
    pxRect(x0, y0, x1, y1);
    Prepare_Single_Button(coloured, 1, "rot");
    Prepare_Single_Button(flat, 0, nullptr);
    EXPECT_EQ(Change_Action_State_PS(coloured, 0), 0);  // reset by the preparation
    Activate_Prop_Sheet();
    // The rectangle is still that of the coloured button; it is overwritten only by the next
    // query.
    EXPECT_EQ(KTW_Screen_Pixel((x0 + x1) / 2, (y0 + y1) / 2), 0xFF0000L);
    ASSERT_TRUE(KTW_Item_Rectangle(flat, &x0, &y0, &x1, &y1));
    EXPECT_NE(KTW_Screen_Pixel(x0, y0), plain_corner);
    // With no frame, the corner has the same colour as a point two pixels further in.
    EXPECT_EQ(KTW_Screen_Pixel(x0, y0), KTW_Screen_Pixel(x0 + 2, y0 + 2));
    EXPECT_NE(KTW_Screen_Pixel((x0 + x1) / 2, (y0 + y1) / 2), 0xFF0000L);  // no look taken
    Undefine_Prop_Sheet();
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
}

TEST(KtwUtilDeathTest, OutOfMemoryStopEndsWithNonZeroCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code is the value KTW_Run_Program returns, handed on by std::exit. If the stop came
    // back to the lambda, the code would be 0 and the test would fail.
    EXPECT_EXIT(std::exit(KTW_Run_Program([&]() -> int {
                    Abort_Out_of_Memory();
                    return 0;
                })),
                ::testing::ExitedWithCode(MEM_OUT_OF_MEMORY_EXIT_CODE), "Die Sitzung mu");
    EXPECT_EXIT(std::exit(KTW_Run_Program([&]() -> int {
                    // Runs in the death test's child process, so batch mode does not carry over to
                    // other tests.
                    KTW_Set_Batch_Mode(true);
                    Abort_Out_of_Memory();
                })),
                ::testing::ExitedWithCode(MEM_OUT_OF_MEMORY_EXIT_CODE), "nicht zur Verf");
}

}  // namespace
