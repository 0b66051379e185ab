// Bolts in plan and side view: the opcode lines they write.
#include "stahl_ec3/bolt_symbols.h"

#include <gtest/gtest.h>

#include <string>

#include "stahl_ec3/detail_pens.h"
#include "tests/stahl_ec3/drawkit_capture.h"

namespace {

using drawkit_test::Block_Lines;

class BoltSymbols : public ::testing::Test {
protected:
    void SetUp() override { Init_Print_Pens(); }
};

TEST_F(BoltSymbols, PlanWithoutHoleWritesNoDashes) {
    const std::string s = Block_Lines([] { Draw_Print_Bolt_Plan(0, 0, 0, 10, 12, 2, 64, 0, 1); });
    EXPECT_EQ(s.find(" 38 "), std::string::npos);
    EXPECT_NE(s.find(" 18 16 "), std::string::npos);  // washer
    EXPECT_NE(s.find(" 20  59\n"), std::string::npos);
    EXPECT_NE(s.find(" 18 6 "), std::string::npos);  // head
}

TEST_F(BoltSymbols, PlanWithHoleDrawsADashedHole) {
    Set_OLI_Colour_Output(1);
    const std::string s = Block_Lines([] {
        Set_OLI_Colour_Output(1);
        Draw_Print_Bolt_Plan(0, 0, 11, 15, 20, PEN_GREY, 64, PEN_BLACK, 1);
    });
    Set_OLI_Colour_Output(0);
    const size_t dash = s.find(" 38 2 0.03 0.05 0\n");
    ASSERT_NE(dash, std::string::npos) << s;
    const size_t solid = s.find(" 38 0   0\n", dash);
    ASSERT_NE(solid, std::string::npos);
    const std::string hole = s.substr(dash, solid - dash);
    EXPECT_EQ(Count(hole, " 1  "), 16);  // the unfilled 16-gon
    EXPECT_EQ(hole.find(" 18 "), std::string::npos);
    EXPECT_NE(hole.find("50 0 0 0\n"), std::string::npos);  // in pen 0
    // The head is outlined in its own fill pen (grey) when a hole is drawn.
    const std::string head = s.substr(s.find(" 18 6 "), dash - s.find(" 18 6 "));
    EXPECT_NE(head.find("50 110 110 110\n"), std::string::npos) << head;
}

TEST_F(BoltSymbols, NegativeHeadFillFillsInPenZeroAndNegativePenDropsTheHoleOutline) {
    Set_OLI_Colour_Output(1);
    const std::string s = Block_Lines([] {
        Set_OLI_Colour_Output(1);
        Draw_Print_Bolt_Plan(0, 0, 11, 15, 0, -1, 64, -1, 1);
    });
    Set_OLI_Colour_Output(0);
    const size_t head = s.find(" 18 6 ");
    ASSERT_NE(head, std::string::npos);
    EXPECT_NE(s.rfind("50 0 0 0\n", head), std::string::npos);
    const size_t dash = s.find(" 38 2 0.03 0.05 0\n");
    ASSERT_NE(dash, std::string::npos);
    EXPECT_EQ(s.find(" 1  ", dash), std::string::npos);  // no hole outline, the dash lines stay
    EXPECT_NE(s.find(" 38 0   0\n", dash), std::string::npos);
}

TEST_F(BoltSymbols, HexSideWithSquareNearEnd) {
    // a3 = 0: two face edges and the two strokes at the far end each, nothing at the near end.
    const std::string s = Block_Lines([] { Draw_Print_Hex_Side(1, 2, 64, 0, 0, 8, 2, 0, 24, 1); });
    EXPECT_NE(s.find(" 18 8 -12.000000 0.000000 -12.000000 -8.000000 -10.000000 -10.000000 10.000000 -10.000000 "
                     "12.000000 -8.000000 12.000000 0.000000 10.000000 0.000000 -10.000000 0.000000 \n"),
              std::string::npos)
        << s;
    EXPECT_EQ(Count(s, " 1  "), 8 + 6);  // closed outline, 2 face edges, 4 strokes
    const std::string both = Block_Lines([] { Draw_Print_Hex_Side(1, 2, 64, 0, 0, 8, 2, 2, 24, 1); });
    EXPECT_EQ(Count(both, " 1  "), 8 + 10);
}

TEST_F(BoltSymbols, ElevationWithoutHeadWasher) {
    // m = 0.05: no head-side washer; the head starts at y1 - 0.05.
    const std::string s =
        Block_Lines([] { Draw_Print_Bolt_Elevation(0, 0, 0, 20, 8, 15, 10, 13, 0.05, 3, 17, 1, 2, 64, 1); });
    EXPECT_NE(s.find(" 24  -8.000000 23.000000 8.000000 -0.050000\n"), std::string::npos) << s;
    EXPECT_NE(s.find(" 18 8 -15.000000 -0.050000 -15.000000 -8.050000 "), std::string::npos) << s;
    EXPECT_EQ(Count(s, " 18 4 "), 1);  // only the nut-side washer
    EXPECT_EQ(Count(s, " 18 8 "), 2);  // head and nut
    EXPECT_EQ(Count(s, " 18 6 "), 1);  // protruding end
    EXPECT_EQ(Count(s, " 30\n"), Count(s, " 31\n"));
}

TEST_F(BoltSymbols, OtherOrientationsAndTurnedBolt) {
    for (int o = 0; o < 4; ++o) {
        const std::string s = Block_Lines([o] {
            if (o == 0 || o == 2) Draw_Print_Bolt_Elevation(20, 0, 0, 0, 8, 15, 10, 13, 3, 3, 17, o, 2, 64, 1);
            else Draw_Print_Bolt_Elevation(0, 0, 0, 20, 8, 15, 10, 13, 3, 3, 17, o, 2, 64, 1);
        });
        EXPECT_EQ(Count(s, " 18 4 "), 2) << o;
        EXPECT_EQ(Count(s, " 18 8 "), 2) << o;
        EXPECT_EQ(Count(s, " 30\n"), Count(s, " 31\n")) << o;
    }
    EXPECT_EQ(Block_Lines([] { Draw_Print_Bolt_Elevation(0, 0, 0, 20, 8, 15, 10, 13, 3, 3, 17, 5, 2, 64, 1); }),
              " 30\n 20  64\n 31\n");
    const std::string turned =
        Block_Lines([] { Draw_Print_Bolt_Elevation_Turned(0, 0, 20, 8, 15, 10, 13, 3, 3, 17, 0, 2, 64, 1); });
    // At angle 0 the head points to +x: its far corners lie at x = m + 1.2 h = 15.
    EXPECT_NE(turned.find(" 18 8 3.000000 -15.000000 11.000000 -15.000000 15.000000 -13.000000 "), std::string::npos)
        << turned;
    EXPECT_EQ(Count(turned, " 30\n"), Count(turned, " 31\n"));
}

TEST_F(BoltSymbols, PlanOutline) {
    const std::string s = Block_Lines([] { Draw_Print_Bolt_Plan_Outline(0, 0, 11, 15, 20, 5, 0); });
    EXPECT_EQ(s.find(" 18 "), std::string::npos);
    EXPECT_EQ(Count(s, " 1  "), 16 + 6 + 16);
    EXPECT_EQ(Count(s, " 4 5\n"), 3);
}

}  // namespace
