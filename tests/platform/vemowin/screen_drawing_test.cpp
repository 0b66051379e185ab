// Drawing calls of the screen that the detail sketches use: boxed text, arcs, fill patterns,
// pictures with a transparent colour, fonts by code and the recording of the calls.
#include "platform/vemowin/dibpicture.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/pxrecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/textbytes.h"
#include "tests/platform/system/scratch.h"

namespace {

constexpr long kWhite = 0xFFFFFF;

class ScreenDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(320, 240);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        pxFgc(BLACK_CI);
    }
    void TearDown() override {
        KTW_Stop_Px_Recording();
        Exit_Grafik_Mode();
    }
    static int Drawn(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (KTW_Screen_Pixel(x, y) != kWhite) ++n;
        return n;
    }
};

// A 24-bit bottom-up BMP of the given rows (0xRRGGBB, top row first).
std::string Bmp_24(int w, int h, const std::vector<uint32_t>& rgb) {
    const int row = ((w * 3 + 3) / 4) * 4;
    const uint32_t size = 54 + static_cast<uint32_t>(row * h);
    std::string d(size, '\0');
    auto put32 = [&d](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) d[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    d[0] = 'B';
    d[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    d[26] = 1;
    d[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = rgb[static_cast<size_t>((h - 1 - y) * w + x)];
            const size_t at = 54 + static_cast<size_t>(y * row + x * 3);
            d[at] = static_cast<char>(c & 0xFF);
            d[at + 1] = static_cast<char>((c >> 8) & 0xFF);
            d[at + 2] = static_cast<char>((c >> 16) & 0xFF);
        }
    return d;
}

TEST_F(ScreenDrawing, RecordingKeepsEachCallOnce) {
    KTW_Start_Px_Recording();
    pxFgc(4);
    pxLine(1, 2, 3, 4);  // drawn through pxTkLn, kept once
    pxTri(0, 0, 10, 0, 0, 10);
    const int qx[3] = {5, 6, 7}, qy[3] = {8, 9, 10};
    pxFill(3, qx, qy);
    int c;
    pxQFgc(&c);  // queries are not kept
    pxText(5, 20, "σ≤1"_cp, -1);
    Pop_RFont(0x1002);
    Push_RFont();
    KTW_Stop_Px_Recording();
    pxDot(1, 1);  // after the stop
    const std::vector<std::string> expected = {"pxFgc 4",
                                               "pxLine 1 2 3 4",
                                               "pxTri 0 0 10 0 0 10",
                                               "pxFill 3 (5,8) (6,9) (7,10)",
                                               "pxText 5 20 \"σ≤1\" -1",
                                               "Pop_RFont 4098",
                                               "Push_RFont"};
    EXPECT_EQ(KTW_Px_Record(), expected);
    EXPECT_EQ(KTW_Px_Record_Text().substr(0, 8), "pxFgc 4\n");
    KTW_Start_Px_Recording();
    EXPECT_TRUE(KTW_Px_Record().empty());
}

TEST_F(ScreenDrawing, FontCodesAndTheBoldBit) {
    Pop_RFont(0x1000);
    const int normal = RFONT_HEIGHT;
    const int w_normal = pxQTxX("Abcdefgh", -1);
    Push_RFont();
    Pop_RFont(0x1001);
    EXPECT_GT(RFONT_HEIGHT, normal);  // the large font
    Push_RFont();
    Pop_RFont(0x1002);
    EXPECT_LT(RFONT_HEIGHT, normal);  // the small font
    Push_RFont();
    Pop_RFont(0x11000);
    EXPECT_EQ(RFONT_HEIGHT, normal);
    EXPECT_GT(pxQTxX("Abcdefgh", -1), w_normal);  // bold is wider
    Push_RFont();
    EXPECT_EQ(GetKTWColor(-21), BUTTON_CI);
    EXPECT_EQ(GetKTWColor(-1), 7);
}

TEST_F(ScreenDrawing, BoxedTextIsAligned) {
    // Centred in the box (100, 100)-(199, 139): the ink lies around x 150, y 120.
    pxBTxt(100, 100, 199, 139, "MMMM", -1, 210);
    EXPECT_GT(Drawn(100, 100, 199, 139), 20);
    EXPECT_EQ(Drawn(100, 100, 199, 108), 0);
    EXPECT_EQ(Drawn(100, 130, 199, 139), 0);
    EXPECT_EQ(Drawn(100, 100, 120, 139), 0);
    EXPECT_GT(Drawn(150, 100, 199, 139), 5);
    // Left and top at a point (201): the text hangs below and right of it.
    pxBTxt(10, 10, 10, 10, "MMMM", 4, 201);
    EXPECT_GT(Drawn(10, 10, 60, 26), 20);
    EXPECT_EQ(Drawn(0, 0, 60, 9), 0);
    // Left and centred (17): the ink lies on both sides of the point's row.
    pxBTxt(10, 200, 10, 200, "MMMM", 4, 17);
    EXPECT_GT(Drawn(10, 190, 60, 199), 5);
    EXPECT_GT(Drawn(10, 200, 60, 210), 5);
    EXPECT_EQ(Drawn(0, 180, 9, 220), 0);
    // Right edge (204): the ink ends at the box's right edge.
    pxBTxt(200, 10, 299, 30, "MMMM", 4, 204);
    EXPECT_GT(Drawn(260, 10, 299, 30), 20);
    EXPECT_EQ(Drawn(200, 10, 240, 30), 0);
    // Turned by 90 degrees: it reads upwards from the point.
    pxBTxt(150, 230, 150, 230, "MMMM", 4, 17 | 0x100);
    EXPECT_GT(Drawn(140, 180, 160, 230), 20);
    EXPECT_EQ(Drawn(165, 180, 200, 235), 0);
}

TEST_F(ScreenDrawing, ArcRunsCounterClockwiseOnTheScreen) {
    // From the +x direction to the -y direction (up): the upper right quarter.
    pxArc(100, 100, 40, 40, 140, 100, 100, 60, 0);
    EXPECT_GT(Drawn(120, 60, 141, 90), 5);
    EXPECT_EQ(Drawn(50, 105, 150, 150), 0);
    EXPECT_EQ(Drawn(55, 55, 95, 95), 0);
    pxArc(200, 100, 30, 30, 230, 100, 200, 70, 1);  // clockwise: the other three quarters
    EXPECT_GT(Drawn(170, 105, 230, 131), 10);
    EXPECT_EQ(Drawn(212, 70, 231, 88), 0);
    pxArc(50, 50, 0, 10, 60, 50, 50, 40, 0);  // no radius: nothing
}

TEST_F(ScreenDrawing, UserLineStyle) {
    pxSULn(0xAAAAAAAAu);  // every other pixel
    pxLine(10, 100, 41, 100);
    pxSLn(0);
    pxLine(10, 110, 41, 110);
    const int dotted = Drawn(10, 100, 41, 100), solid = Drawn(10, 110, 41, 110);
    EXPECT_EQ(solid, 32);
    EXPECT_GT(dotted, 10);
    EXPECT_LT(dotted, 22);
}

TEST_F(ScreenDrawing, FillPatternLeavesTheClearBits) {
    int rows[16];
    for (int i = 0; i < 16; ++i) rows[i] = (i % 2) ? 0x0000 : 0xFFFF;  // every other row
    pxSUFA(rows);
    EXPECT_EQ(pxQFA(), 1);
    pxRect(10, 10, 41, 41);
    EXPECT_EQ(KTW_Screen_Pixel(20, 10), 0);
    EXPECT_EQ(KTW_Screen_Pixel(20, 11), kWhite);
    EXPECT_EQ(KTW_Screen_Pixel(20, 12), 0);
    pxSFA(0);
    EXPECT_EQ(pxQFA(), 0);
    pxRect(60, 10, 70, 20);
    EXPECT_EQ(KTW_Screen_Pixel(65, 11), 0);
}

TEST_F(ScreenDrawing, PictureWithTransparentGrey) {
    const auto folder = platform_test::Scratch_Folder();
    // 4 x 2 picture: red, grey 192 (transparent), blue, green / four greys.
    const uint32_t g = 0xC0C0C0;
    platform_test::Write_File(folder / "pic.bmp", Bmp_24(4, 2, {0xFF0000, g, 0x0000FF, 0x00FF00, g, g, g, g}));
    KTW_PICTURE p;
    ASSERT_EQ(KTW_Load_BMP((folder / "pic.bmp").c_str(), &p), 0);
    EXPECT_EQ(p.width, 4);
    EXPECT_EQ(p.rgb[0], 0xFF0000u);
    EXPECT_EQ(p.rgb[4], g);
    const std::string path = (folder / "PIC.BMP").string();  // found whatever the case
    ASSERT_EQ(pxDrawTransparentDIB(path.c_str(), 50, 60, 99, 99, 201, -1, 192, 192, 192), 0);
    EXPECT_EQ(KTW_Screen_Pixel(50, 60), 0xFF0000);
    EXPECT_EQ(KTW_Screen_Pixel(51, 60), kWhite);  // transparent
    EXPECT_EQ(KTW_Screen_Pixel(52, 60), 0x0000FF);
    EXPECT_EQ(KTW_Screen_Pixel(50, 61), kWhite);
    // A part of the picture, clipped to a 1-pixel box.
    ASSERT_EQ(pxDrawPartialTransparentDIB(path.c_str(), 2, 0, 3, 1, 10, 10, 10, 10, 201, -1, 192, 192, 192), 0);
    EXPECT_EQ(KTW_Screen_Pixel(10, 10), 0x0000FF);
    EXPECT_EQ(KTW_Screen_Pixel(11, 10), kWhite);  // clipped to the target
    ASSERT_EQ(pxDrawPartialTransparentDIB(path.c_str(), 3, 0, 3, 1, 20, 10, 40, 30, 201, -1, 192, 192, 192), 0);
    EXPECT_EQ(KTW_Screen_Pixel(20, 10), 0x00FF00);
    EXPECT_EQ(KTW_Screen_Pixel(21, 10), kWhite);  // clipped to the source
    EXPECT_EQ(KTW_Screen_Pixel(20, 11), kWhite);  // its lower row is transparent grey
    ASSERT_EQ(pxDrawDIB(path.c_str(), 100, 10, 200, 50), 0);
    EXPECT_EQ(KTW_Screen_Pixel(101, 10), 0xC0C0C0);  // no transparent colour
}

TEST_F(ScreenDrawing, BadPicturesAreRefused) {
    const auto folder = platform_test::Scratch_Folder();
    platform_test::Write_File(folder / "short.bmp", Bmp_24(4, 2, {0, 0, 0, 0, 0, 0, 0, 0}).substr(0, 60));
    platform_test::Write_File(folder / "text.bmp", "not a picture at all, but long enough to pass the size test....");
    std::string huge = Bmp_24(1, 1, {0});
    huge[18] = '\xFF';
    huge[19] = '\xFF';
    huge[20] = '\xFF';
    huge[21] = '\x00';
    platform_test::Write_File(folder / "huge.bmp", huge);
    KTW_PICTURE p;
    std::string error;
    EXPECT_EQ(KTW_Load_BMP((folder / "short.bmp").c_str(), &p, &error), -1);
    EXPECT_NE(error.find("cut short"), std::string::npos) << error;
    EXPECT_EQ(KTW_Load_BMP((folder / "text.bmp").c_str(), &p, &error), -1);
    EXPECT_EQ(KTW_Load_BMP((folder / "huge.bmp").c_str(), &p, &error), -1);
    EXPECT_EQ(KTW_Load_BMP((folder / "missing.bmp").c_str(), &p, &error), -1);
    EXPECT_EQ(pxDrawTransparentDIB((folder / "missing.bmp").c_str(), 0, 0, 9, 9, 201, -1, 192, 192, 192), -1);
    EXPECT_EQ(Drawn(0, 0, 9, 9), 0);
}

}  // namespace
