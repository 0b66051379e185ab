// The raster screen: drawing calls really draw, the screen saves as PNG; palette, fonts, events.
#include "platform/vemowin/graphics.h"
#include "tests/platform/vemowin/scratch.h"

#include "base/textbytes.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The font caches go at the end, so that the leak checker sees a clean exit.
class ReleaseCaches : public ::testing::Environment {
 public:
  void TearDown() override { KTW_Release_Graphics_Caches(); }
};
const auto* const kReleaseCaches = ::testing::AddGlobalTestEnvironment(new ReleaseCaches);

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
  Pop_RFont(0x1002);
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
  EXPECT_EQ(pxQCR(256, nullptr, nullptr, nullptr), -1);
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
  // Empty queue: escape.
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
