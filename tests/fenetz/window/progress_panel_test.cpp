// Progress window of fenetz: panel drawing, counts, phase bars, memory scale and the pace, drawn
// through the reports of the stages once the panel is installed.
#include "fenetz/window/progress_panel.h"

#include "fenetz/fem_memory.h"
#include "fenetz/progress.h"
#include "platform/vemowin/graphics.h"
#include "tests/fenetz/mesh_test_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using namespace fenetz_test;

namespace {

// A fake clock: sleeping moves it on, work is simulated by Advance.
long long fake_now = 0;
std::vector<int> sleeps;
long long Fake_Now() { return fake_now; }
void Fake_Sleep(int ms) {
    sleeps.push_back(ms);
    fake_now += ms;
}

class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(640, 240);
        Init_Grafik_Mode();
        Init_RFont();
        Install_Progress_Panel();
        fake_now = 1000;
        sleeps.clear();
        Set_Progress_Clock(Fake_Now, Fake_Sleep);
        Set_Progress_Pacing(0);
        Set_FEM_Memory_Count(0);
        Draw_Progress_Window();
    }
    void TearDown() override {
        Set_Progress_Clock(nullptr, nullptr);
        Set_Progress_Pacing(0);
        Set_FEM_Memory_Count(0);
        Set_Progress_Display(FENETZ_PROGRESS_DISPLAY{});
    }
};

// The pixels of a screen rectangle, as a fingerprint of what is drawn there.
std::vector<long> Pixels(int x0, int y0, int x1, int y1) {
    std::vector<long> out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.push_back(KTW_Screen_Pixel(x, y));
    return out;
}

int Dark_Pixels(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (long p : Pixels(x0, y0, x1, y1)) {
        const long r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (p >= 0 && r + g + b < 200) ++n;
    }
    return n;
}

constexpr long kPanelGrey = 0xE6E6E6;  // RGB 230, 230, 230

constexpr long kPhaseBarBackground = 0xEBF5E1;  // RGB 235, 245, 225
constexpr long kMemoryBarBackground = 0xEBF5E1;

}  // namespace

TEST_F(Progress, PanelLayout) {
    EXPECT_EQ(KTW_Screen_Pixel(300, 10), kPanelGrey);
    EXPECT_EQ(KTW_Screen_Pixel(300, 132), 0x000000) << "black line under the counts";
    EXPECT_EQ(KTW_Screen_Pixel(102, 60), 0x969696) << "grey frame of the counts";
    EXPECT_EQ(KTW_Screen_Pixel(185, 50), 0x969696);
    EXPECT_GT(Dark_Pixels(22, 20, 100, 32), 10) << "label Netzgener.";
    EXPECT_GT(Dark_Pixels(22, 150, 100, 166), 10) << "label Speicher";
    EXPECT_EQ(Get_Progress_Phase_Slot(), -1);
}

TEST_F(Progress, ModelTypeTexts) {
    const auto before = Pixels(104, 45, 184, 74);
    Show_Progress_Value(1, 3);  // nothing for other values
    EXPECT_EQ(Pixels(104, 45, 184, 74), before);
    Show_Progress_Value(1, 0);
    const auto plate0 = Pixels(104, 45, 184, 74);
    EXPECT_NE(plate0, before);
    Show_Progress_Value(1, 1);
    EXPECT_EQ(Pixels(104, 45, 184, 74), plate0) << "0 and 1 both read Platte";
    Show_Progress_Value(1, 2);
    const auto membrane = Pixels(104, 45, 184, 74);
    EXPECT_NE(membrane, plate0) << "2 reads Scheibe";
    // The same as the text itself drawn at (111, 56) on the cleared field.
    Draw_Progress_Window();
    Pop_RFont(0x1002);  // the panel's font
    pxFgc(BLACK_CI);
    pxText(111, 56, "Scheibe", -1);
    Push_RFont();
    EXPECT_EQ(Pixels(104, 45, 184, 74), membrane);
}

TEST_F(Progress, CountsEndAtTheirColumn) {
    Show_Progress_Value(5, 12345);
    // The number of points ends at x 319 on the baseline row 70: dark pixels left of it, none right.
    EXPECT_GT(Dark_Pixels(287, 59, 319, 71), 5);
    EXPECT_EQ(Dark_Pixels(320, 59, 326, 71), 0);
    const auto first = Pixels(287, 59, 319, 71);
    Show_Progress_Value(5, 7);  // a new count replaces the old one
    EXPECT_NE(Pixels(287, 59, 319, 71), first);
    EXPECT_EQ(Dark_Pixels(287, 59, 305, 71), 0) << "one digit only, right-aligned";
    const auto untouched = Pixels(0, 0, 639, 30);
    Show_Progress_Value(10, 5);
    Show_Progress_Value(0, 5);
    EXPECT_EQ(Pixels(0, 0, 639, 30), untouched);
}

TEST_F(Progress, SeventhPhaseBarCannotBeOpened) {
    int slots[6];
    for (int i = 0; i < 6; ++i) {
        slots[i] = Init_FEM_Phase_Bar(103, 200, 100, 0);
        EXPECT_EQ(slots[i], i);
    }
    EXPECT_EQ(Init_FEM_Phase_Bar(103, 200, 100, 0), -1);
    Close_FEM_Phase_Bar(2);
    EXPECT_EQ(Init_FEM_Phase_Bar(103, 200, 100, 0), 2);
    Close_FEM_Phase_Bar(99);  // ignored
    for (int i = 0; i < 6; ++i) Close_FEM_Phase_Bar(static_cast<unsigned>(i));
}

TEST_F(Progress, PhaseBarGrowsAndShrinks) {
    Set_Progress_Phase(1);
    const int slot = Get_Progress_Phase_Slot();
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(KTW_Screen_Pixel(103, 26), kPhaseBarBackground) << "empty bar background";
    Show_Phase_Progress(0.5);
    EXPECT_EQ(Get_Phase_Bar_Length(slot), 190);  // 0.5 x 380
    EXPECT_EQ(KTW_Screen_Pixel(293, 23), 0x000000) << "black end line";
    EXPECT_NE(KTW_Screen_Pixel(150, 26), kPhaseBarBackground);
    Show_Phase_Progress(0.25);
    EXPECT_EQ(Get_Phase_Bar_Length(slot), 95);
    EXPECT_NE(KTW_Screen_Pixel(150, 26), kPhaseBarBackground) << "the kept part stays";
    EXPECT_EQ(KTW_Screen_Pixel(250, 26), kPhaseBarBackground) << "freed part back to the bar background";
    EXPECT_EQ(KTW_Screen_Pixel(198, 24), 0x000000) << "end line at the new end";
    Show_Phase_Progress(7.0);
    EXPECT_EQ(Get_Phase_Bar_Length(slot), 380) << "clamped to the width";
}

TEST_F(Progress, NextPhaseMarksTheRowDone) {
    Set_Progress_Phase(1);
    Show_Phase_Progress(1.0);
    Set_Progress_Phase(2);
    EXPECT_EQ(Get_Progress_Phase(), 2);
    EXPECT_EQ(Get_Progress_Phase_Slot(), 0) << "the mesh bar's slot was freed and taken again";
    // Done mark: row 4 of the mask (8380) has its leftmost bit set, in green (0, 120, 0).
    EXPECT_EQ(KTW_Screen_Pixel(102, 26), 0x007800);
    EXPECT_EQ(KTW_Screen_Pixel(200, 26), kPanelGrey) << "the finished bar is cleared";
    EXPECT_EQ(KTW_Screen_Pixel(120, 92), kPhaseBarBackground) << "the equation-system bar is open";
    EXPECT_EQ(KTW_Screen_Pixel(200, 159), kMemoryBarBackground) << "the memory bar is drawn";
    EXPECT_EQ(Get_Memory_Scale_End_MB(), 5);
}

// 7 MB counted in phase 2: the scale moves on from 0..5 to 0..10 MB and the bar shows 0.7 of
// its 348 pixels.
TEST_F(Progress, MemoryScaleFollowsTheCountedMemory) {
    Set_Progress_Phase(1);
    Set_Progress_Phase(2);
    const auto labels_5 = Pixels(95, 178, 460, 190);
    Set_FEM_Memory_Count(7LL * 1048576);
    Show_Phase_Progress(0.1);
    EXPECT_EQ(Get_Memory_Scale_End_MB(), 10);
    EXPECT_EQ(Get_Memory_Bar_Length(), 243);  // trunc(0.7 x 348)
    EXPECT_NE(Pixels(95, 178, 460, 190), labels_5);
    // One step per call: 60 MB first goes to 20, then 50, then 100.
    Set_FEM_Memory_Count(60LL * 1048576);
    Update_Memory_Display();
    EXPECT_EQ(Get_Memory_Scale_End_MB(), 20);
    Update_Memory_Display();
    Update_Memory_Display();
    EXPECT_EQ(Get_Memory_Scale_End_MB(), 100);
    EXPECT_EQ(Get_Memory_Bar_Length(), 208);  // trunc(0.6 x 348)
}

TEST_F(Progress, HeadlessRunDoesNotWait) {
    Set_Progress_Phase(1);
    fake_now += 10;
    Show_Phase_Progress(1.0);
    Set_Progress_Phase(2);
    Set_Progress_Phase(3);
    Set_Progress_Phase(4);
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(Get_Progress_Phase(), 4);
}

// On a screen a phase whose work takes 10 ms still lasts 400 ms when it reports 1, and a
// report of 0.5 waits for 200 ms after the phase start.
TEST_F(Progress, PaceOnAScreen) {
    Set_Progress_Pacing(1);
    Set_Progress_Phase(1);
    const long long start = fake_now;
    fake_now += 10;
    Show_Phase_Progress(0.5);
    EXPECT_EQ(fake_now, start + 200);
    Show_Phase_Progress(0.25);  // already past: no wait
    EXPECT_EQ(fake_now, start + 200);
    Show_Phase_Progress(1.0);
    EXPECT_EQ(fake_now, start + 400);
    // The closing animation: six frames of 100 ms and 300 ms at the end.
    sleeps.clear();
    Set_Progress_Phase(2);
    Set_Progress_Phase(3);
    Set_Progress_Phase(4);
    EXPECT_EQ(sleeps, (std::vector<int>{100, 100, 100, 100, 100, 100, 300}));
}

// The panel of a whole run, saved as PNG.
TEST_F(Progress, PanelAsPng) {
    Show_Progress_Value(1, 2);
    Show_Progress_Value(2, 1);
    Show_Progress_Value(3, 4);
    Show_Progress_Value(4, 12);
    Show_Progress_Value(5, 11);
    Set_Progress_Phase(1);
    Show_Phase_Progress(1.0);
    Show_Progress_Value(6, 1234);
    Show_Progress_Value(7, 2345);
    Set_Progress_Phase(2);
    Show_Progress_Value(8, 37);
    Show_Progress_Value(9, 3);
    Set_FEM_Memory_Count(3LL * 1048576);
    Show_Phase_Progress(0.6);
    const std::filesystem::path png = Scratch_Folder("png") / "progress.png";
    ASSERT_EQ(KTW_Save_Screen_PNG(png.string().c_str()), 0);
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

// The mesher moves the bar a pixel at a time: the bar grown pixel by pixel to half its width
// looks the same, pixel for pixel, as the bar drawn to half at once (every row filled from its
// start to the end, the black end line only at the end), also after it was taken back to 0.
TEST_F(Progress, BarGrownPixelByPixelEqualsBarDrawnAtOnce) {
    Set_Progress_Phase(1);
    Show_Phase_Progress(0.5);
    const auto at_once = Pixels(95, 15, 495, 35);
    Show_Phase_Progress(0.0);
    EXPECT_EQ(KTW_Screen_Pixel(150, 26), kPhaseBarBackground) << "the bar was taken back";
    for (int i = 1; i <= 190; ++i) Show_Phase_Progress(i / 380.0);
    EXPECT_EQ(Get_Phase_Bar_Length(Get_Progress_Phase_Slot()), 190);
    EXPECT_EQ(Pixels(95, 15, 495, 35), at_once);
}
