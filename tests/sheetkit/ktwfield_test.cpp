// Tests of the framed text field and of the start-up hook.
#include "sheetkit/ktwfield.h"

#include "base/stdiotable.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"

#include <gtest/gtest.h>

namespace {

// Palette index and RGB of the colours the tests draw with.
constexpr int kRed = 4;
constexpr int kBlue = 1;

long Rgb(int colour) {
    int r = 0, g = 0, b = 0;
    pxQCR(colour, &r, &g, &b);
    return (static_cast<long>(r) << 16) | (g << 8) | b;
}

class FramedText : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_RFont();
        background_ = KTW_Screen_Pixel(5, 5);
    }
    void TearDown() override { Exit_Grafik_Mode(); }

    // Number of pixels of the colour inside the rectangle.
    int Count(int x0, int y0, int x1, int y1, long rgb) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += KTW_Screen_Pixel(x, y) == rgb;
        return n;
    }
    // Number of pixels that differ from the background (text is drawn smoothed).
    int Inked(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += KTW_Screen_Pixel(x, y) != background_;
        return n;
    }

    long background_ = 0;
};

TEST_F(FramedText, FramelessFieldFillsTheWholeRectangle) {
    Draw_Framed_Text(10, 10, 60, 30, nullptr, 209, 0, -1, FRAMED_TEXT_NO_COLOUR, kRed);
    EXPECT_EQ(KTW_Screen_Pixel(10, 10), Rgb(kRed));
    EXPECT_EQ(KTW_Screen_Pixel(60, 30), Rgb(kRed));
    EXPECT_EQ(KTW_Screen_Pixel(61, 30), background_);
    EXPECT_EQ(KTW_Screen_Pixel(9, 10), background_);
}

TEST_F(FramedText, FrameInsetsTheFill) {
    struct Case {
        int style;
        int inset;
    };
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 2}}) {
        Init_Grafik_Mode();
        Draw_Framed_Text(100, 100, 160, 130, nullptr, 209, c.style, -1, FRAMED_TEXT_NO_COLOUR, kRed);
        // The pixels of the frame are not filled, the first pixel inside is.
        for (int i = 0; i < c.inset; ++i) {
            EXPECT_NE(KTW_Screen_Pixel(100 + i, 115), Rgb(kRed)) << c.style << " " << i;
            EXPECT_NE(KTW_Screen_Pixel(160 - i, 115), Rgb(kRed)) << c.style << " " << i;
            EXPECT_NE(KTW_Screen_Pixel(130, 100 + i), Rgb(kRed)) << c.style << " " << i;
        }
        EXPECT_EQ(KTW_Screen_Pixel(100 + c.inset, 100 + c.inset), Rgb(kRed)) << c.style;
        EXPECT_EQ(KTW_Screen_Pixel(160 - c.inset, 130 - c.inset), Rgb(kRed)) << c.style;
        EXPECT_NE(KTW_Screen_Pixel(100, 100), background_) << c.style;  // a frame is drawn
    }
}

TEST_F(FramedText, NoFillLeavesTheBackgroundAndTextIsDrawn) {
    Draw_Framed_Text(10, 10, 200, 40, "Knotenblech", 209, 0, -1, kBlue, FRAMED_TEXT_NO_COLOUR);
    EXPECT_GT(Count(10, 10, 200, 40, Rgb(kBlue)), 0);
    // Left aligned: the text starts at the left edge, and nothing lies far to the right.
    EXPECT_GT(Inked(10, 10, 20, 40), 0);
    EXPECT_EQ(Inked(150, 10, 200, 40), 0);
    // Vertically in the middle: nothing in the top and bottom rows of the field.
    EXPECT_EQ(Inked(10, 10, 200, 13), 0);
    EXPECT_EQ(Inked(10, 37, 200, 40), 0);
    // Outside the text, the background stays.
    EXPECT_EQ(KTW_Screen_Pixel(199, 39), background_);
}

TEST_F(FramedText, NoTextColourDrawsFrameAndFillOnly) {
    Draw_Framed_Text(10, 10, 200, 40, "Knotenblech", 209, 3, -1, FRAMED_TEXT_NO_COLOUR, kRed);
    EXPECT_EQ(Count(12, 12, 198, 38, Rgb(kRed)), (198 - 12 + 1) * (38 - 12 + 1));
}

TEST_F(FramedText, RightAlignedAndCut) {
    Draw_Framed_Text(10, 10, 200, 40, "Knotenblech", 212, 0, -1, kBlue, FRAMED_TEXT_NO_COLOUR);
    EXPECT_EQ(Inked(10, 10, 60, 40), 0);
    EXPECT_GT(Inked(190, 10, 200, 40), 0);

    // A text much wider than its box stays inside the box.
    Init_Grafik_Mode();
    Draw_Framed_Text(300, 10, 330, 40, "Knotenblech Knotenblech Knotenblech", 209, 1, -1, kBlue, FRAMED_TEXT_NO_COLOUR);
    EXPECT_GT(Inked(304, 11, 329, 39), 0);
    EXPECT_EQ(Inked(331, 0, 600, 60), 0);
}

TEST_F(FramedText, ColourAndFontAreRestored) {
    pxFgc(kBlue);
    const int height = RFONT_HEIGHT;
    Draw_Framed_Text(10, 10, 200, 40, "Text", 210, 2, 0x1002, kRed, 7);
    int colour = -1;
    pxQFgc(&colour);
    EXPECT_EQ(colour, kBlue);
    EXPECT_EQ(RFONT_HEIGHT, height);
    // A font code of -1 writes in the font that was current before the call.
    Pop_RFont(0x1002);
    const int large = RFONT_HEIGHT;
    Draw_Framed_Text(10, 50, 200, 80, "Text", 210, 0, -1, kRed, FRAMED_TEXT_NO_COLOUR);
    EXPECT_EQ(RFONT_HEIGHT, large);
    Push_RFont();
}

TEST(InitKtwStdio, RegistersTheStdioTable) {
    Init_KTW_Stdio();
    ASSERT_NE(KTW_STDIO_FCT, nullptr);
    EXPECT_EQ(KTW_STDIO_FCT, Get_Stdio_Function_Table());
    EXPECT_EQ(KTW_STDIO_FCT->count, STDIO_FUNCTION_COUNT);
    EXPECT_NE(KTW_STDIO_FCT->fprintf_fct, nullptr);
    EXPECT_EQ(Get_Mouse_Wheel_Request(), 1);
}

}  // namespace
