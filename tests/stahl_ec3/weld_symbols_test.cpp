// Weld triangles and weld labels: the opcode lines they write.
#include "stahl_ec3/weld_symbols.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

#include "stahl_ec3/detail_pens.h"
#include "tests/stahl_ec3/drawkit_capture.h"
#include "tests/test_support.h"

namespace {

using drawkit_test::Block_Lines;

std::string Golden(const char* name) { return Read_File(std::filesystem::path(KB_TEST_DATA_DIR) / "drawkit" / name); }

class WeldSymbols : public ::testing::Test {
protected:
    void SetUp() override { Init_Print_Pens(); }
};

TEST_F(WeldSymbols, LabelA5MatchesItsGoldenLines) {
    // Leader (0,0)-(1,-1), reference line to (6,-1), "a5" at (1,-1), triangle (6,-1), (4,-3), (4,-1).
    const std::string s = Block_Lines([] { Draw_Print_Weld_Label(0, 0, 5, 0, 10, PEN_BLACK, 1, PEN_BLACK); });
    const std::string golden = Golden("weld_label_a5.txt");
    ASSERT_FALSE(golden.empty()) << "golden file missing; the lines are:\n" << s;
    EXPECT_EQ(s, golden);
    EXPECT_NE(s.find(" 1  0.000000 0.000000 1.000000 -1.000000\n"), std::string::npos);
    EXPECT_NE(s.find(" 1  1.000000 -1.000000 6.000000 -1.000000\n"), std::string::npos);
    EXPECT_NE(s.find(" 18 3 6.000000 -1.000000 4.000000 -3.000000 4.000000 -1.000000 \n"), std::string::npos);
    // The throat is written 0.21 cm high: "a5" (two digits of DejaVu Sans, about 0.63 of the
    // height each) takes 0.27 cm and ends before the symbol's upright side 0.3 cm from the knee.
    EXPECT_NE(s.find(" 13 0.210000\n 9 1.000000 -1.000000"), std::string::npos);
}

TEST_F(WeldSymbols, TwoDigitThroatLengthensTheReferenceLine) {
    const std::string s = Block_Lines([] { Draw_Print_Weld_Label(0, 0, 10, 0, 10, PEN_BLACK, 1, PEN_BLACK); });
    EXPECT_NE(s.find(" 1  1.000000 -1.000000 7.000000 -1.000000\n"), std::string::npos) << s;
    EXPECT_NE(s.find("a10"), std::string::npos);
}

TEST_F(WeldSymbols, NegativeWidthGivesTheTextAlone) {
    const std::string s = Block_Lines([] { Draw_Print_Weld_Label(0, 0, 5, 0, 10, PEN_BLACK, -1, PEN_BLACK); });
    EXPECT_EQ(s.find(" 1  "), std::string::npos);
    EXPECT_EQ(s.find(" 18 "), std::string::npos);
    EXPECT_EQ(s.find(" 4 "), std::string::npos);
    EXPECT_EQ(s.find(" 30\n 38 0   0\n"), 0u) << s;
    EXPECT_NE(s.find("a5"), std::string::npos);
    EXPECT_EQ(s.substr(s.size() - 4), " 31\n");
}

TEST_F(WeldSymbols, LabelsOfOtherOrientations) {
    // Orientation 2: knee (x - t, y + 3t), line towards -x, symbol pointing to -x.
    const std::string s = Block_Lines([] { Draw_Print_Weld_Label(0, 0, 5, 2, 10, PEN_BLACK, 1, PEN_BLACK); });
    EXPECT_NE(s.find(" 1  -1.000000 3.000000 -6.000000 3.000000\n"), std::string::npos) << s;
    EXPECT_NE(s.find(" 18 3 -6.000000 3.000000 -4.000000 1.000000 -4.000000 3.000000 \n"), std::string::npos);
    EXPECT_EQ(Block_Lines([] { Draw_Print_Weld_Label(0, 0, 5, 4, 10, 0, 1, 0); }), "");
    EXPECT_EQ(Block_Lines([] { Draw_Print_Weld_Label(0, 0, 0.0005, 0, 10, 0, 1, 0); }), "");
}

TEST_F(WeldSymbols, DoubleLabelDrawsTwoTriangles) {
    const std::string s = Block_Lines([] { Draw_Print_Double_Weld_Label(0, 0, 5, 0, 10, PEN_BLACK, 1, PEN_BLACK); });
    EXPECT_NE(s.find(" 1  0.000000 0.000000 1.000000 -3.000000\n"), std::string::npos) << s;
    EXPECT_NE(s.find(" 18 3 6.000000 -3.000000 4.000000 -5.000000 4.000000 -3.000000 \n"), std::string::npos);
    EXPECT_NE(s.find(" 18 3 6.000000 -3.000000 4.000000 -5.000000 4.000000 -1.000000 \n"), std::string::npos);
}

TEST_F(WeldSymbols, RadiusLabelIsTextOnly) {
    const std::string s = Block_Lines([] { Draw_Print_Radius_Label(0, 0, 12, 1, 10, 0, 0, 0); });
    EXPECT_NE(s.find("r12"), std::string::npos) << s;
    EXPECT_EQ(s.find(" 1  "), std::string::npos);
    EXPECT_EQ(Block_Lines([] { Draw_Print_Radius_Label(0, 0, 0, 1, 10, 0, 0, 0); }), "");
}

TEST_F(WeldSymbols, FilletWeldCornersAndLimits) {
    EXPECT_EQ(Block_Lines([] { Draw_Print_Fillet_Weld(0, 0, 5, 4, 0, 1, 0); }), "");
    EXPECT_EQ(Block_Lines([] { Draw_Print_Fillet_Weld(0, 0, 0.0005, 0, 0, 1, 0); }), "");
    const std::string s = Block_Lines([] { Draw_Print_Fillet_Weld(0, 0, 5, 0, 0, 1, 0); });
    EXPECT_NE(s.find(" 18 3 0.000000 0.000000 5.000000 0.000000 0.000000 -5.000000 \n"), std::string::npos) << s;
    EXPECT_EQ(Count(s, " 1  "), 3);
}

TEST_F(WeldSymbols, TriangleAtRightAngleIsExact) {
    // alpha = 90 degrees: P1 = (x, y - leg) exactly, not a hair off the vertical.
    const std::string s =
        Block_Lines([] { Draw_Print_Weld_Triangle(2, 3, 4, std::numbers::pi / 2, std::numbers::pi / 2, 0, -1, 0); });
    EXPECT_EQ(s, " 30\n 20  64\n 18 3 2.000000 3.000000 2.000000 -1.000000 -2.000000 3.000000 \n 31\n");
}

TEST_F(WeldSymbols, CornerWeldTurnedByAQuarter) {
    // Orientation 1: (x, y), (x + l1, y), (x + l1, y + l2), turned by pi/2: (dx, dy) -> (dy, -dx).
    const std::string s = Block_Lines([] { Draw_Print_Corner_Weld(1, 0, 0, 0, 0, 4, 2, std::numbers::pi / 2); });
    EXPECT_NE(s.find(" 18 3 0.000000 0.000000 0.000000 -4.000000 2.000000 -4.000000 \n"), std::string::npos) << s;
}

}  // namespace
