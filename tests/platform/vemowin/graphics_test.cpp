// The raster screen: drawing calls really draw, the screen saves as PNG; palette, fonts, events.
#include "platform/vemowin/graphics.h"
#include "tests/platform/system/scratch.h"

#include "platform/textbytes.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

class Graphics : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(1280, 1024);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        ASSERT_EQ(Init_RFont(), 0);
        KTW_Clear_Events();
    }
    void TearDown() override { Exit_Grafik_Mode(); }
};

constexpr long kWhite = 0xFFFFFF;

long Rgb_Of(int index) {
    int r, g, b;
    EXPECT_EQ(pxQCR(index, &r, &g, &b), 0);
    return (static_cast<long>(r) << 16) | (g << 8) | b;
}

int Non_White_Pixels(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (KTW_Screen_Pixel(x, y) != kWhite) ++n;
    return n;
}

TEST_F(Graphics, ScreenSizeAndFreshWhiteScreen) {
    EXPECT_EQ(NPIXEL_X, 1280);
    EXPECT_EQ(NPIXEL_Y, 1024);
    ASSERT_NE(KTW_Screen_Surface(), nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(KTW_Screen_Surface()), 1280);
    EXPECT_EQ(KTW_Screen_Pixel(0, 0), kWhite);
    EXPECT_EQ(KTW_Screen_Pixel(1279, 1023), kWhite);
    EXPECT_EQ(KTW_Screen_Pixel(1280, 0), -1);
    EXPECT_EQ(KTW_Screen_Pixel(-1, 0), -1);
}

TEST_F(Graphics, OtherScreenSize) {
    KTW_Set_Screen_Size(640, 480);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    EXPECT_EQ(NPIXEL_X, 640);
    EXPECT_EQ(NPIXEL_Y, 480);
    KTW_Set_Screen_Size(1280, 1024);
}

TEST_F(Graphics, FilledRectangleIncludesItsCorners) {
    const int red = Nearest_Color_Index(255, 0, 0);
    EXPECT_EQ(Rgb_Of(red), 0xFF0000);
    pxFgc(red);
    pxRect(30, 20, 10, 40);  // corners in any order
    EXPECT_EQ(KTW_Screen_Pixel(10, 20), 0xFF0000);
    EXPECT_EQ(KTW_Screen_Pixel(30, 40), 0xFF0000);
    EXPECT_EQ(KTW_Screen_Pixel(20, 30), 0xFF0000);
    EXPECT_EQ(KTW_Screen_Pixel(9, 30), kWhite);
    EXPECT_EQ(KTW_Screen_Pixel(31, 30), kWhite);
    EXPECT_EQ(KTW_Screen_Pixel(20, 41), kWhite);
    int colour = -5;
    pxQFgc(&colour);
    EXPECT_EQ(colour, red);
}

TEST_F(Graphics, LinesPolygonsAndFrames) {
    pxFgc(BLACK_CI);
    pxLine(100, 100, 200, 100);
    EXPECT_EQ(KTW_Screen_Pixel(100, 100), 0);
    EXPECT_EQ(KTW_Screen_Pixel(150, 100), 0);
    EXPECT_EQ(KTW_Screen_Pixel(200, 100), 0);
    EXPECT_EQ(KTW_Screen_Pixel(150, 101), kWhite);
    EXPECT_EQ(KTW_Screen_Pixel(150, 99), kWhite);

    pxTkLn(100, 200, 200, 200, 5);
    EXPECT_EQ(KTW_Screen_Pixel(150, 202), 0);
    EXPECT_EQ(KTW_Screen_Pixel(150, 198), 0);

    const int blue = Nearest_RGB_Color(0, 128, 255);
    pxFgc(blue);
    const int x[] = {300, 400, 300};
    const int y[] = {300, 300, 400};
    pxFill(3, x, y);
    EXPECT_EQ(KTW_Screen_Pixel(320, 320), 0x0080FF);
    EXPECT_EQ(KTW_Screen_Pixel(390, 390), kWhite);
    pxFill(2, x, y);  // too few corners: nothing
    pxFill(3, nullptr, y);

    pxFgc(BLACK_CI);
    pxFrame(500, 500, 520, 520);
    EXPECT_EQ(KTW_Screen_Pixel(500, 510), 0);
    EXPECT_EQ(KTW_Screen_Pixel(520, 510), 0);
    EXPECT_EQ(KTW_Screen_Pixel(510, 510), kWhite);
}

TEST_F(Graphics, TextIsDrawnWithARealFont) {
    pxFgc(BLACK_CI);
    const char* text = "Nachweis der Schweißnähte σ ≤ 1"_cp;
    pxText(50, 600, text, -1);
    EXPECT_GT(Non_White_Pixels(50, 585, 350, 605), 100);
    EXPECT_EQ(Non_White_Pixels(50, 610, 350, 640), 0);  // y is the baseline: nothing far below

    const int w_short = pxQTxX("Ab", -1);
    const int w_long = pxQTxX("Abcdefgh", -1);
    EXPECT_GT(w_short, 0);
    EXPECT_GT(w_long, w_short);
    EXPECT_EQ(pxQTxX("Abcdefgh", 2), w_short);  // length counts bytes
    EXPECT_EQ(pxQTxX(nullptr, -1), 0);

    const int normal = RFONT_HEIGHT;
    Pop_RFont(0x1001);
    EXPECT_GT(RFONT_HEIGHT, normal);
    EXPECT_GT(pxQTxX("Abcdefgh", -1), w_long);
    Push_RFont();
    EXPECT_EQ(RFONT_HEIGHT, normal);
    Push_RFont();  // one too many does no harm
    EXPECT_EQ(RFONT_HEIGHT, normal);
}

TEST_F(Graphics, ScreenSavesAsPng) {
    const auto folder = platform_test::Scratch_Folder();
    pxFgc(Nearest_Color_Index(0, 255, 0));
    pxRect(0, 0, 9, 9);
    const std::string path = (folder / "screen.png").string();
    ASSERT_EQ(KTW_Save_Screen_PNG(path.c_str()), 0);
    cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(read), 1280);
    EXPECT_EQ(cairo_image_surface_get_height(read), 1024);
    const unsigned char* data = cairo_image_surface_get_data(read);
    uint32_t pixel;
    std::memcpy(&pixel, data, 4);
    EXPECT_EQ(pixel & 0xFFFFFFu, 0x00FF00u);
    cairo_surface_destroy(read);
    EXPECT_EQ(KTW_Save_Screen_PNG((folder / "none" / "x.png").c_str()), -1);
}

TEST_F(Graphics, NoScreenNoCrash) {
    Exit_Grafik_Mode();
    pxRect(0, 0, 10, 10);
    pxText(0, 0, "x", 1);
    pxFlsh();
    EXPECT_EQ(KTW_Save_Screen_PNG("/dev/null"), -1);
    EXPECT_GT(pxQTxX("x", 1), 0);  // widths without a screen
}

TEST_F(Graphics, DotsTrianglesCircles) {
    pxFgc(BLACK_CI);
    pxDot(5, 6);
    EXPECT_EQ(KTW_Screen_Pixel(5, 6), 0);
    EXPECT_EQ(KTW_Screen_Pixel(6, 6), kWhite);
    pxTri(600, 600, 700, 600, 600, 700);
    EXPECT_EQ(KTW_Screen_Pixel(620, 620), 0);
    EXPECT_EQ(KTW_Screen_Pixel(690, 690), kWhite);
    pxCrcl(800, 800, 20);
    EXPECT_EQ(KTW_Screen_Pixel(820, 800), 0);  // on the circle
    EXPECT_EQ(KTW_Screen_Pixel(800, 780), 0);
    EXPECT_EQ(KTW_Screen_Pixel(800, 800), kWhite);  // an outline only
}

TEST_F(Graphics, DashedLinesLeaveGaps) {
    pxFgc(BLACK_CI);
    pxSLn(1);
    pxLine(100, 50, 199, 50);
    pxSLn(0);
    const int drawn = 100 - Non_White_Pixels(100, 50, 199, 50);
    EXPECT_GT(drawn, 30);  // gaps
    EXPECT_LT(drawn, 70);  // and dashes
    pxLine(100, 52, 199, 52);
    EXPECT_EQ(Non_White_Pixels(100, 52, 199, 52), 100);
}

TEST_F(Graphics, MaskPictureAndPattern) {
    // The check mark of the progress panel: 16 x 10, two bytes a row, left pixels first.
    const unsigned char check[20] = {0x00, 0x20, 0x00, 0x60, 0x00, 0xE0, 0x01, 0xC0, 0x83, 0x80,
                                     0xC7, 0x00, 0xEE, 0x00, 0x7C, 0x00, 0x38, 0x00, 0x10, 0x00};
    pxFgc(BLACK_CI);
    pxMask(200, 200, 215, 209, check, 2);
    EXPECT_EQ(KTW_Screen_Pixel(210, 200), 0);  // row 0: bit 0x0020 = column 10
    EXPECT_EQ(KTW_Screen_Pixel(209, 200), kWhite);
    EXPECT_EQ(KTW_Screen_Pixel(200, 204), 0);  // row 4: 0x8380, column 0
    EXPECT_EQ(KTW_Screen_Pixel(203, 209), 0);  // row 9: 0x1000, column 3
    EXPECT_EQ(Non_White_Pixels(200, 200, 215, 209), 1 + 2 + 3 + 3 + 4 + 5 + 6 + 5 + 3 + 1);

    const unsigned char pattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    pxMask(300, 300, 315, 315, pattern, 1);
    EXPECT_EQ(Non_White_Pixels(300, 300, 315, 315), 128);  // a chequer repeated
    EXPECT_EQ(KTW_Screen_Pixel(300, 300), 0);
    EXPECT_EQ(KTW_Screen_Pixel(309, 308), kWhite);
    EXPECT_EQ(KTW_Screen_Pixel(309, 309), 0);
    pxMask(0, 0, 10, 10, nullptr, 2);
}

TEST_F(Graphics, ViewportClips) {
    int x0, y0, x1, y1;
    pxQVwp(&x0, &y0, &x1, &y1);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(x1, NPIXEL_X - 1);
    EXPECT_EQ(y1, NPIXEL_Y - 1);
    pxView(10, 10, 19, 19);
    pxFgc(BLACK_CI);
    pxRect(0, 0, 100, 100);
    EXPECT_EQ(Non_White_Pixels(0, 0, 100, 100), 100);
    EXPECT_EQ(KTW_Screen_Pixel(10, 10), 0);
    EXPECT_EQ(KTW_Screen_Pixel(20, 20), kWhite);
    pxQVwp(&x0, &y0, &x1, &y1);
    EXPECT_EQ(x1, 19);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    pxRect(50, 50, 50, 50);
    EXPECT_EQ(KTW_Screen_Pixel(50, 50), 0);
}

TEST_F(Graphics, SavedRectanglesComeBack) {
    pxFgc(Nearest_Color_Index(255, 0, 0));
    pxRect(0, 0, 49, 49);
    const int first = Save_Screen_Rectangle(10, 10, 29, 29);
    ASSERT_GT(first, 0);
    pxFgc(BLACK_CI);
    pxRect(0, 0, 49, 49);
    const int second = Save_Screen_Rectangle(40, 40, 2000, 2000);  // cut to the screen
    ASSERT_GT(second, first);
    pxFgc(WHITE_CI);
    pxRect(0, 0, 1279, 1023);
    Restore_Screen_Rectangle(first);
    EXPECT_EQ(KTW_Screen_Pixel(10, 10), 0xFF0000);
    EXPECT_EQ(KTW_Screen_Pixel(29, 29), 0xFF0000);
    EXPECT_EQ(KTW_Screen_Pixel(30, 30), kWhite);
    Restore_Screen_Rectangle();  // the one kept last
    EXPECT_EQ(KTW_Screen_Pixel(45, 45), 0);
    EXPECT_EQ(KTW_Screen_Pixel(1000, 1000), kWhite);
    Restore_Screen_Rectangle(first);  // gone: nothing happens
    Restore_Screen_Rectangle();
    EXPECT_EQ(KTW_Screen_Pixel(10, 10), 0xFF0000);
}

TEST_F(Graphics, ExclusiveOrDrawingTwiceRestores) {
    pxFgc(Nearest_Color_Index(255, 0, 0));
    pxRect(100, 100, 199, 199);
    pxSBop(3);
    pxFgc(WHITE_CI);
    pxFrame(150, 150, 250, 250);                      // a rubber band over both colours
    EXPECT_EQ(KTW_Screen_Pixel(150, 170), 0x00FFFF);  // red XOR white
    EXPECT_EQ(KTW_Screen_Pixel(250, 170), 0x000000);  // white XOR white
    EXPECT_EQ(KTW_Screen_Pixel(150, 150), 0x00FFFF);  // a corner is drawn once
    EXPECT_EQ(KTW_Screen_Pixel(170, 170), 0xFF0000);  // inside untouched
    pxFrame(150, 150, 250, 250);
    pxLine(0, 120, 300, 120);
    const int x[] = {10, 60, 10};
    const int y[] = {300, 300, 350};
    pxFill(3, x, y);
    pxCrcl(400, 400, 30);
    pxLine(0, 120, 300, 120);
    pxFill(3, x, y);
    pxCrcl(400, 400, 30);
    pxSBop(0);
    EXPECT_EQ(Non_White_Pixels(0, 0, 500, 500), 100 * 100);
    EXPECT_EQ(KTW_Screen_Pixel(150, 150), 0xFF0000);
    EXPECT_EQ(KTW_Screen_Pixel(250, 170), kWhite);
}

TEST_F(Graphics, BufferModeAndCursorAreKept) {
    const int before = pxBuff(-1);
    EXPECT_EQ(pxBuff(before), -1);
    setMouseCursor(6);
    EXPECT_EQ(currentMouseCursor(), 6);
    setMouseCursor(0);
    Set_RFont(0x1001);
    const int large = RFONT_HEIGHT;
    Set_RFont(0);
    EXPECT_LT(RFONT_HEIGHT, large);
}

TEST(Palette, StandardColoursAndNearest) {
    EXPECT_EQ(Nearest_Color_Index(0, 0, 0), BLACK_CI);
    EXPECT_EQ(Nearest_Color_Index(255, 255, 255), WHITE_CI);
    EXPECT_EQ(Rgb_Of(WHITE_CI), 0xFFFFFF);
    EXPECT_EQ(Rgb_Of(16 + 36 * 5 + 6 * 2 + 0), 0xFF6600);  // the colour cube
    EXPECT_EQ(Nearest_Color_Index(250, 100, 5), 16 + 36 * 5 + 6 * 2 + 0);
    EXPECT_EQ(Nearest_Color_Index(300, -4, 0), Nearest_Color_Index(255, 0, 0));
    // A colour outside the palette: nearest only, or a new exact entry.
    const int near = Nearest_Color_Index(235, 245, 225);
    EXPECT_NE(Rgb_Of(near), 0xEBF5E1);
    const int exact = Nearest_RGB_Color(235, 245, 225);
    EXPECT_GE(exact, 232);
    EXPECT_EQ(Rgb_Of(exact), 0xEBF5E1);
    EXPECT_EQ(Nearest_RGB_Color(235, 245, 225), exact);
    EXPECT_EQ(Nearest_Color_Index(235, 245, 225), exact);
    // Symbolic colours.
    EXPECT_EQ(Rgb_Of(-1), Rgb_Of(GetKTWColor(-1)));
    EXPECT_EQ(Rgb_Of(-6), 0);
    EXPECT_EQ(pxQCR(4096, nullptr, nullptr, nullptr), -1);
}

// A run that shows many pages, plots and legends asks for far more colours than the old 24
// free entries: every one of them must still be drawn exactly, not as its nearest neighbour
// (a pale-green table turned grey after the contour plot had taken the free entries).
TEST(Palette, ManyColoursOfOneRunStayExact) {
    for (int i = 0; i < 600; ++i) {
        const int r = 1 + (i * 7) % 250, g = 2 + (i * 13) % 250, b = 3 + (i * 29) % 250;
        const int index = Nearest_RGB_Color(r, g, b);
        EXPECT_EQ(Rgb_Of(index), (r << 16) | (g << 8) | b) << i;
    }
    const int pale_green = Nearest_RGB_Color(196, 217, 196);
    EXPECT_EQ(Rgb_Of(pale_green), 0xC4D9C4);
}

TEST(Events, ClicksKeysAndTheEmptyQueue) {
    KTW_Clear_Events();
    KTW_Push_Click(40, 50);
    KTW_Push_Key('a');
    EXPECT_EQ(KTW_Pending_Events(), 3);
    EXPECT_EQ(Get_Mouse_Event(), KTW_EVENT_MOUSE_DOWN);
    EXPECT_EQ(M_XPOS, 40);
    EXPECT_EQ(M_YPOS, 50);
    EXPECT_NE(M_LEFT, 0);
    EXPECT_EQ(Get_Mouse_Event(), KTW_EVENT_MOUSE_UP);
    EXPECT_EQ(M_LEFT, 0);
    EXPECT_NE(hitkey(), 0);
    EXPECT_EQ(getkey(), 'a');
    // Empty queue: the pointer leaves the screen, clicks there, Escape follows.
    EXPECT_EQ(Get_Mouse_Event(), KTW_EVENT_MOUSE_MOVE);
    EXPECT_GE(M_XPOS, NPIXEL_X);
    EXPECT_EQ(Get_Mouse_Event(), KTW_EVENT_MOUSE_DOWN);
    EXPECT_EQ(Get_Mouse_Event(), KTW_EVENT_MOUSE_UP);
    EXPECT_EQ(Get_Mouse_Event(), KTW_EVENT_KEY);
    EXPECT_EQ(M_KEY, KTW_KEY_ESCAPE);
    EXPECT_EQ(getkey(), KTW_KEY_ESCAPE);
}

TEST(Events, GetkeySkipsMouseEvents) {
    KTW_Clear_Events();
    KTW_EVENT move;
    move.kind = KTW_EVENT_MOUSE_MOVE;
    move.x = 7;
    move.y = 8;
    KTW_Push_Event(move);
    KTW_Push_Key(KTW_KEY_RETURN);
    EXPECT_EQ(getkey(), KTW_KEY_RETURN);
    EXPECT_EQ(M_XPOS, 7);
    EXPECT_EQ(KTW_Pending_Events(), 0);
}

TEST(Events, WheelOnlyWhenSwitchedOnAndModifiers) {
    KTW_Clear_Events();
    KTW_EVENT wheel;
    wheel.kind = KTW_EVENT_WHEEL;
    wheel.wheel = 2;
    KTW_Push_Event(wheel);
    KTW_Push_Key('x');
    Set_MouseWheel_Activity(0);
    EXPECT_EQ(Get_Mouse_Event(), KTW_EVENT_KEY);  // the wheel event is skipped
    EXPECT_EQ(M_KEY, 'x');
    Set_MouseWheel_Activity(1);
    KTW_Push_Event(wheel);
    EXPECT_EQ(Get_Mouse_Event(), KTW_EVENT_WHEEL);
    EXPECT_EQ(M_SCROLL, 2);
    KTW_EVENT press;
    press.kind = KTW_EVENT_MOUSE_DOWN;
    press.button = KTW_BUTTON_RIGHT;
    press.x = 3;
    press.y = 4;
    press.modifiers = KTW_MODIFIER_CONTROL;
    KTW_Push_Event(press);
    Get_Mouse_Event();
    EXPECT_EQ(M_SCROLL, 0);
    EXPECT_EQ(getkeymask(), KTW_MODIFIER_CONTROL);
    int x = 0, y = 0;
    EXPECT_EQ(msStat(&x, &y), KTW_BUTTON_RIGHT);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    msStCu(100, 200);
    EXPECT_EQ(msStat(&x, &y), KTW_BUTTON_RIGHT);
    EXPECT_EQ(x, 100);
    press.kind = KTW_EVENT_MOUSE_UP;
    press.modifiers = 0;
    KTW_Push_Event(press);
    Get_Mouse_Event();
    EXPECT_EQ(msStat(nullptr, nullptr), 0);
    Set_MouseWheel_Activity(0);
}

TEST(Events, UnattendedLoopsEnd) {
    KTW_Clear_Events();
    // A loop waiting for a key ends at once.
    int waited = 0;
    while (!hitkey() && waited < 10) ++waited;
    EXPECT_LT(waited, 2);
    EXPECT_EQ(getkey(), KTW_KEY_ESCAPE);
    // A loop draining the keyboard ends too.
    int drained = 0;
    while (hitkey() && drained < 10) {
        getkey();
        ++drained;
    }
    EXPECT_LT(drained, 2);
}

}  // namespace
