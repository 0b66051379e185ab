// Screen feedback and the bitmap toolbar: phase-bar slots and their drawing at the ends, the
// deadline, the wait animation drawing its generated frames in its own thread and putting the
// screen back, and the toolbar's choice, leaving and disabled entries.
#include "sheetkit/bitmapmenu.h"
#include "sheetkit/feedback.h"

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/pxrecord.h"
#include "platform/system/ktwdesktop.h"
#include "tests/sheetkit/screen_fixture.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

class Feedback : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data_ = Test_Tmp_Root() / ("sheetkit_pictures_" + std::to_string(::getpid()));
        sheetkit_test::Make_Test_Pictures(data_);
    }
    void SetUp() override { sheetkit_test::Open_Test_Screen(640, 480); }
    void TearDown() override {
        for (int k = 0; k < 6; ++k) Close_Phase_Bar(k);
        KTW_Clear_Events();
        Exit_Grafik_Mode();
        KTW_Set_Screen_Size(1280, 1024);
    }
    static inline std::filesystem::path data_;
};

long Rgb(int r, int g, int b) { return (static_cast<long>(r) << 16) | (g << 8) | b; }

TEST_F(Feedback, PhaseBarSlotsAndEnds) {
    int slots[7];
    for (int k = 0; k < 7; ++k) slots[k] = Init_Phase_Bar(20, 20 + 20 * k, 100, 0);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(slots[k], k);
    EXPECT_EQ(slots[6], -1);
    const long track = KTW_Screen_Pixel(50, 23);
    Draw_Phase_Bar(0, -0.5);  // nothing beyond the empty track
    EXPECT_EQ(KTW_Screen_Pixel(21, 23), track);
    Draw_Phase_Bar(1, 7.0);  // the whole width: the end mark at x + 100
    EXPECT_EQ(KTW_Screen_Pixel(120, 43), Rgb(0, 0, 0));
    EXPECT_NE(KTW_Screen_Pixel(119, 43), track);
    Draw_Phase_Bar(1, 0.5);  // shrinking: the freed part is track again
    EXPECT_EQ(KTW_Screen_Pixel(90, 43), KTW_Screen_Pixel(50, 23 + 0));
    Draw_Phase_Bar(6, 1.0);  // no slot 6: nothing
    Close_Phase_Bar(2);
    EXPECT_EQ(Init_Phase_Bar(20, 300, 50, 0), 2);
}

// The pause after each redraw belongs to a used slot: a free or unknown slot keeps none, a
// slot closed and taken again starts without the pause of the bar before it.
TEST_F(Feedback, PhaseBarPauseBelongsToItsSlot) {
    const int a = Init_Phase_Bar(20, 20, 100, 0);
    const int b = Init_Phase_Bar(20, 40, 100, 0);
    ASSERT_EQ(a, 0);
    ASSERT_EQ(b, 1);
    Set_Phase_Bar_Value(b, 0.25);
    Set_Phase_Bar_Value(2, 0.5);   // free slot: nothing stored
    Set_Phase_Bar_Value(6, 0.5);   // no slot 6
    Set_Phase_Bar_Value(-1, 0.5);  // no slot -1
    EXPECT_EQ(Get_Phase_Bar_Pause(a), 0.0);
    EXPECT_EQ(Get_Phase_Bar_Pause(b), 0.25);
    EXPECT_EQ(Get_Phase_Bar_Pause(2), 0.0);
    EXPECT_EQ(Init_Phase_Bar(20, 60, 100, 0), 2);
    EXPECT_EQ(Get_Phase_Bar_Pause(2), 0.0);
    Set_Phase_Bar_Value(b, 0.0);  // 0: no pause
    Draw_Phase_Bar(b, 1.0);
    EXPECT_EQ(Get_Phase_Bar_Pause(b), 0.0);
    Set_Phase_Bar_Value(a, 0.125);
    Close_Phase_Bar(a);
    EXPECT_EQ(Get_Phase_Bar_Pause(a), 0.0);
    EXPECT_EQ(Init_Phase_Bar(20, 80, 100, 0), a);
    EXPECT_EQ(Get_Phase_Bar_Pause(a), 0.0);
}

// The picture box is centred on the 640 x 480 screen: for a picture of 40 x 30 the sheet runs
// from x0 = 320 - 44 / 2 = 298, y0 = 240 - 96 / 2 = 192 to (298 + 43, 192 + 95), the picture fills
// (x0 + 2, y0 + 32) to (x0 + w + 1, y0 + h + 31) = (300, 224)-(339, 253), and the box waits
// until its OK button is clicked; afterwards no sheet is left open.
TEST_F(Feedback, PictureBoxIsCentredAndWaitsUntilLeft) {
    KTW_Push_Click(320 - 18 + 16, 192 + 30 + 37 + 10);  // the OK button, 32 x 21 at (302, 259)
    KTW_Start_Px_Recording();
    Show_Picture_Box("Bild", "Buttons.bmp", 40, 30);
    const std::vector<std::string> record = KTW_Px_Record();
    KTW_Stop_Px_Recording();
    EXPECT_NE(std::find(record.begin(), record.end(), "pxDrawDIB 300 224 339 253"), record.end())
        << KTW_Px_Record_Text();
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), 0);
}

TEST_F(Feedback, Deadline) {
    Set_Deadline(1000.0);
    EXPECT_EQ(Deadline_Passed(), 0);
    Set_Deadline(-1.0);
    EXPECT_EQ(Deadline_Passed(), 1);
    Init_Sand_Clock(10, 10, 15);  // the sand clock sets the same deadline to now
    EXPECT_EQ(Deadline_Passed(), 1);
}

TEST_F(Feedback, WaitAnimationDrawsItsFramesAndPutsTheScreenBack) {
    const long before = KTW_Screen_Pixel(100 + 42, 100 + 12);
    ASSERT_EQ(Start_Wait_Animation(100, 100), 0);
    EXPECT_EQ(Start_Wait_Animation(100, 100), -1);  // runs already
    while (Wait_Animation_Frames_Drawn() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    long during = 0;
    {
        std::lock_guard lock(Lock_Feedback_Raster());
        during = KTW_Screen_Pixel(100 + 42, 100 + 12);  // a dot of the ring, 30 px above the centre
    }
    Stop_Wait_Animation();
    EXPECT_NE(during, before);
    EXPECT_EQ(KTW_Screen_Pixel(100 + 42, 100 + 12), before);
    EXPECT_EQ(Start_Wait_Animation(-1, -1), 0);  // again, at the screen centre
    Stop_Wait_Animation();
}

TEST_F(Feedback, ToolbarChoiceLeavingAndDisabledEntries) {
    BITMAP_MENU* menu = Design_Program_Toolbar();
    menu->x0 = 20;
    menu->x1 = 345;
    EXPECT_EQ(Draw_Bitmap_Menu(menu), 7);
    // Entry 4 ("drucken", command 3) lies at x0 + 135 .. + 41, y0 + 6 .. + 36.
    const int x = 20 + 135 + 20, y = 3 + 6 + 18;
    struct Case {
        const char* name;
        int enabled;
        bool click;
        int expected;
    } const cases[] = {{"click", 1, true, 3}, {"no click: leaving", 1, false, 0}, {"disabled", 0, true, 0}};
    for (const Case& c : cases) {
        KTW_Clear_Events();
        M_LEFT = 0;
        menu->entries[3].enabled = c.enabled;
        KTW_EVENT move;
        move.kind = KTW_EVENT_MOUSE_MOVE;
        move.x = x;
        move.y = y;
        KTW_Push_Event(move);
        KTW_Push_Event(move);
        if (c.click) KTW_Push_Click(x, y);
        msStCu(x, y);
        EXPECT_EQ(Run_Bitmap_Menu(menu), c.expected) << c.name;
    }
    menu->entries[3].enabled = 1;
    // The mouse outside the menu: 0 at once.
    KTW_Clear_Events();
    msStCu(600, 400);
    EXPECT_EQ(Run_Bitmap_Menu(menu), 0);
}

// The drawing calls of one action, recorded.
template <class F>
std::vector<std::string> Recorded(F action) {
    KTW_Start_Px_Recording();
    action();
    KTW_Stop_Px_Recording();
    return KTW_Px_Record();
}

TEST_F(Feedback, SandClockStepsThroughTwelveFrames) {
    // At (10, 20) on background 15: the box (10, 20)-(41, 81) cleared, frame k from source
    // x = 31 k (31 x 61 pixels) drawn into it with the grey 192, 192, 192 transparent.
    Init_Sand_Clock(10, 20, 15);
    pxFgc(4);
    const auto first = Recorded([] { Step_Sand_Clock(); });
    const std::vector<std::string> want = {"pxFgc 15", "pxRect 10 20 41 81", "pxFgc 4",
                                           "pxDrawPartialTransparentDIB 0 0 30 61 10 20 41 81 201 -1 192 192 192"};
    EXPECT_EQ(first, want);
    // Not yet due: nothing drawn.
    Set_Deadline(1000.0);
    EXPECT_TRUE(Recorded([] { Step_Sand_Clock(); }).empty());
    // Frames 1 .. 11, then frame 0 again.
    for (int k = 1; k <= 12; ++k) {
        Set_Deadline(-1.0);
        const auto r = Recorded([] { Step_Sand_Clock(); });
        ASSERT_EQ(r.size(), 4u) << k;
        const int sx = 31 * (k % 12);
        EXPECT_EQ(r[3], "pxDrawPartialTransparentDIB " + std::to_string(sx) + " 0 " + std::to_string(sx + 30) +
                            " 61 10 20 41 81 201 -1 192 192 192")
            << k;
    }
}

TEST_F(Feedback, ZoomAnimationStepsAndDefaults) {
    // 3 steps: t = 0 .. 3 at t / 4 of the way from (0, 0, 40, 20) to (100, 200, 140, 220), each
    // drawn and drawn again to erase it; the end rectangle itself never.
    Set_Zoom_Animation(3, 0);
    pxFgc(4);
    const auto r = Recorded([] { Animate_Zoom_Rectangle(0, 0, 40, 20, 100, 200, 140, 220); });
    std::vector<std::string> frames;
    for (const auto& l : r)
        if (l.rfind("pxFrame", 0) == 0) frames.push_back(l);
    const std::vector<std::string> want = {
        "pxFrame 0 0 40 20",     "pxFrame 0 0 40 20",     "pxFrame 25 50 65 70",    "pxFrame 25 50 65 70",
        "pxFrame 50 100 90 120", "pxFrame 50 100 90 120", "pxFrame 75 150 115 170", "pxFrame 75 150 115 170",
    };
    EXPECT_EQ(frames, want);
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[0], "pxFgc 100");
    EXPECT_EQ(r[1], "pxSBop 3");
    EXPECT_EQ(r[r.size() - 2], "pxSBop 0");
    EXPECT_EQ(r.back(), "pxFgc 4");  // the drawing colour before
    // Negative steps: the defaults, 10 steps (11 rectangles, each twice).
    Set_Zoom_Animation(-1, 0);
    const auto d = Recorded([] { Animate_Zoom_Rectangle(0, 0, 40, 20, 100, 200, 140, 220); });
    EXPECT_EQ(std::count_if(d.begin(), d.end(), [](const std::string& l) { return l.rfind("pxFrame", 0) == 0; }), 22);
}

TEST_F(Feedback, ToolbarFacesByStateAndTheBackgroundFill) {
    // A face 41 x 31 at offset (5, 6) of the menu at (20, 3): the screen box (25, 9)-(65, 39),
    // first filled in the environment's background colour unless that is switched off; the
    // faces lie 41 px apart in the strip: normal, mouse over, disabled, pressed.
    BITMAP_MENU_ENTRY e{41, 31, 0, 0, 41, 0, 82, 0, 123, 0, 5, 6, 1, 9, nullptr, nullptr};
    const char* strip = Design_Program_Toolbar()->strip;
    struct Case {
        int state, source_x;
    } const cases[] = {{1, 0}, {2, 41}, {3, 82}, {4, 123}, {0, 0}};
    pxFgc(4);
    for (const Case& c : cases) {
        const auto r = Recorded([&] { Draw_Bitmap_Menu_Entry(20, 3, &e, &strip, c.state); });
        const std::vector<std::string> want = {
            "pxFgc " + std::to_string(GetKTWColor(-1)), "pxRect 25 9 65 39", "pxFgc 4",
            "pxDrawPartialTransparentDIB " + std::to_string(c.source_x) + " 0 " + std::to_string(c.source_x + 40) +
                " 30 25 9 65 39 201 -1 192 192 192"};
        EXPECT_EQ(r, want) << c.state;
    }
    Set_Bitmap_Menu_Background_Fill(0);
    const auto r = Recorded([&] { Draw_Bitmap_Menu_Entry(20, 3, &e, &strip, 1); });
    Set_Bitmap_Menu_Background_Fill(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].rfind("pxDrawPartialTransparentDIB 0 0 40 30 25 9 65 39", 0), 0u) << r[0];
}

}  // namespace
