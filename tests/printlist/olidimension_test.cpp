// Dimensions, circled numbers and the axes cross; the connection-like test drawing against its
// golden block and plot file (tests/data/grafic, derived by make_golden.py from the formats).
#include "printlist/olidimension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

#include "base/textbytes.h"
#include "ktwlib/ptrarr.h"
#include "printlist/oliplotfile.h"
#include "ubtools/ubko.h"
#include "printlist/uboliplot.h"
#include "tests/test_support.h"

namespace {

// A block of 0.01 page cm per mm over (0,0)-(400,300) with `draw` inside; returns the block.
template <typename F>
std::string Block(F draw) {
    FILE* f = std::tmpfile();
    Write_OLI_ShowGrafic_Head_Simple(f, 0, 0, 400, 300, 0.01, 0.01);
    draw();
    std::string s = File_Text(f);
    std::fclose(f);
    Get_OLI_Grafic_State()->block_file = nullptr;
    return s;
}

// Texts of the opcode 10 and 3 lines, in order.
std::string Texts(const std::string& block) {
    std::string out;
    const std::string lq = "«"_cp.str(), rq = "»"_cp.str();
    size_t at = 0;
    while ((at = block.find(lq, at)) != std::string::npos) {
        const size_t end = block.find(rq, at);
        out.append(1, '[').append(block, at + 1, end - at - 1).append(1, ']');
        at = end;
    }
    return out;
}

void Drawing(FILE* oli) {
    Write_OLI_ShowGrafic_Head_Simple(oli, 0, 0, 400, 300, 0.01, 0.01);
    Print_to_File(oli, " 4 %d\n", 2);
    Set_Plot_Pen(2);
    Set_Plot_Filling(2);
    double x[5] = {50, 350, 350, 200, 50}, y[5] = {50, 50, 150, 250, 250};
    Draw_OLI_Polyline(5, x, y);
    Set_OLI_Fill_Pattern(0);
    Fill_OLI_Circle(100, 100, 22);
    Draw_OLI_Arc(100, 100, 22, 0, 360);
    PTRARR points;
    PtrArr_Init(&points, 0);
    Add_Dimension_Point(&points, 350, 50);
    Add_Dimension_Point(&points, 50, 50);
    Add_Dimension_Point(&points, 100, 50);
    Draw_OLI_Chain_Dimension(&points, "mm", 2, 20, 0.1, 1, 0);
    Draw_OLI_Dimension(50, 280, 173.45, 280, 0.1, 0);
    Draw_OLI_Circled_Number(200, 150, 0.3, 0.01, 1);
    Draw_OLI_Circled_Number(100, 200, 0.3, 0.01, 12);
    Print_to_File(oli, " -1\n");
}

TEST(GraficDrawing, BlockAndPlotFileEqualTheirGoldenFiles) {
    const std::filesystem::path data = std::filesystem::path(KB_TEST_DATA_DIR) / "grafic";
    FILE* oli = std::tmpfile();
    FILE* plot = std::tmpfile();
    Open_Plot_File(plot, 0, 0, 400, 300, 0.01, 0, "Knotenblech %d", 1);
    Drawing(oli);
    std::fflush(plot);
    const std::string plot_text = File_Text(plot);
    Close_Plot_File();  // writes "*EOI" into the closed stream's buffer first, then closes it
    const std::string block = File_Text(oli);
    std::fclose(oli);
    Get_OLI_Grafic_State()->block_file = nullptr;
    EXPECT_EQ(block, Read_File(data / "drawing.oli"));
    EXPECT_EQ(plot_text + "*EOI\n\n", Read_File(data / "drawing.spf"));
}

TEST(GraficDrawing, SameBlockWithAndWithoutPlotFile) {
    FILE* a = std::tmpfile();
    Drawing(a);
    const std::string without = File_Text(a);
    std::fclose(a);
    FILE* b = std::tmpfile();
    FILE* plot = std::tmpfile();
    Open_Plot_File(plot, 0, 0, 400, 300, 0.01, 0, "t");
    Drawing(b);
    Close_Plot_File();
    const std::string with = File_Text(b);
    std::fclose(b);
    Get_OLI_Grafic_State()->block_file = nullptr;
    EXPECT_EQ(without, with);
}

TEST(Dimensions, TextAndRaisedTenthsDigit) {
    // 123.45 rounds to 123.5: "123" with the raised "5"; 120.02 gives "120" and a blank.
    EXPECT_EQ(Texts(Block([] { Draw_OLI_Dimension(0, 0, 123.45, 0, 0.1, 0); })), "[123][5]");
    EXPECT_EQ(Texts(Block([] { Draw_OLI_Dimension(0, 0, 120.02, 0, 0.1, 0); })), "[120][ ]");
}

// A dimension along a member at any angle: the text reads from left to right or from bottom to
// top, so its angle lies in (-90, 90] degrees, and the raised tenths digit stands behind the
// whole number in the text's reading direction and above its middle.
TEST(Dimensions, TextAlongAnInclinedLineIsNeverUpsideDown) {
    for (int member = 0; member <= 360; member += 15) {
        SCOPED_TRACE("member at " + std::to_string(member) + " degrees");
        const double t = member * std::numbers::pi / 180.0;
        // 123.45 mm: "123" and the raised "5"; the offset dimension as the plan draws it beside a member.
        const std::string s = Block([&] {
            Draw_OLI_Offset_Dimension(200, 150, 200 + 123.45 * std::cos(t), 150 + 123.45 * std::sin(t), 6, 0.1, -2);
        });
        std::istringstream in(s);
        std::string line;
        double angle = 1000, main_x = 0, main_y = 0;
        int texts = 0;
        while (std::getline(in, line)) {
            std::istringstream f(line);
            int op = 0;
            f >> op;
            if (op == 14) {
                f >> angle;
                EXPECT_GT(angle, -90.0 + 1e-6) << line;
                EXPECT_LE(angle, 90.0 + 1e-6) << line;
            } else if (op == 10) {  // the whole number, centred
                f >> main_x >> main_y;
                ++texts;
            } else if (op == 3) {  // the tenths digit from its lower left corner
                double x = 0, y = 0;
                f >> x >> y;
                const double a = angle * std::numbers::pi / 180.0;
                EXPECT_GT((x - main_x) * std::cos(a) + (y - main_y) * std::sin(a), 0.2) << s;
                EXPECT_GT(-(x - main_x) * std::sin(a) + (y - main_y) * std::cos(a), 0.0) << s;
                ++texts;
            }
        }
        EXPECT_EQ(texts, 2) << s;
    }
}

TEST(Dimensions, TooShortDrawsNothing) {
    double r = 1;
    EXPECT_EQ(Block([&] { r = Draw_OLI_Dimension(0, 0, 0.004, 0, 0.1, 0); }).size(), 65u);  // the head alone
    EXPECT_EQ(r, 0);
}

TEST(Dimensions, StaggerOfTextsThatDoNotFit) {
    // Text "5" needs 2 * 0.1 * 1 / 0.01 = 20 mm > 5 mm: offsets 2.8 and 4.0 times 2 d alternate.
    double r1 = 0, r2 = 0, r3 = 0, r4 = 0;
    const std::string s = Block([&] {
        r1 = Draw_OLI_Dimension(0, 0, 5, 0, 0.1, 0);
        r2 = Draw_OLI_Dimension(0, 0, 5, 0, 0.1, 0);
        r3 = Draw_OLI_Dimension(0, 0, 5, 0, 0.1, 0);
        r4 = Draw_OLI_Dimension(0, 0, 100, 0, 0.1, 2);  // fits: centred, clears the toggle
    });
    EXPECT_EQ(r1, 2.0);
    EXPECT_EQ(r2, 3.2);
    EXPECT_EQ(r3, 2.0);
    EXPECT_EQ(r4, 0.0);
    // 5.6 d / scale = 56 mm above the line: y 0.56 on the page; 8.0 d: 0.8.
    EXPECT_NE(s.find(" 10 0.025000 0.560000 0.025000 0.560000 210 "), std::string::npos);
    EXPECT_NE(s.find(" 10 0.025000 0.800000 0.025000 0.800000 210 "), std::string::npos);
}

TEST(Dimensions, PlacementBehindTheEndWhenTheTextDoesNotFit) {
    // Placement 2, text "5" 20 mm wide on 5 mm: behind the end point, n d / scale = 10 mm further.
    const std::string s = Block([] { Draw_OLI_Dimension(0, 0, 5, 0, 0.1, 2); });
    EXPECT_NE(s.find(" 10 0.150000 0.160000 0.150000 0.160000 210 "), std::string::npos);
}

TEST(Dimensions, StyleWithoutWitnessLinesAndWithDots) {
    Set_OLI_Dimension_Style(3);
    const std::string none = Block([] { Draw_OLI_Dimension(0, 0, 100, 0, 0.1, 0); });
    Set_OLI_Dimension_Style(8);
    const std::string dots = Block([] { Draw_OLI_Dimension(0, 0, 100, 0, 0.1, 0); });
    Set_OLI_Dimension_Style(0);
    auto count = [](const std::string& s, const std::string& what) {
        size_t n = 0, at = 0;
        while ((at = s.find(what, at)) != std::string::npos) ++n, ++at;
        return n;
    };
    EXPECT_EQ(count(none, " 1  "), 1u);  // the dimension line alone
    EXPECT_EQ(count(dots, " 18 32"), 2u);
    // Dot diameter 0.075 / scale = 7.5 mm: the first point of the disc lies 3.75 mm right.
    EXPECT_NE(dots.find(" 18 32 0.037500 0.000000"), std::string::npos);
}

TEST(Dimensions, ScaledDimensionSteps) {
    // Divisor 10. 128 -> 12.8: rounds up to 13 (nothing raised); 122 -> 12; 125 -> 12 with "5";
    // 1234 -> 123.4: "1.23" with "5".
    EXPECT_EQ(Texts(Block([] { Draw_OLI_Scaled_Dimension(0, 0, 0, 128, 0, 0.1, 10); })), "[13]");
    EXPECT_EQ(Texts(Block([] { Draw_OLI_Scaled_Dimension(0, 0, 0, 122, 0, 0.1, 10); })), "[12]");
    EXPECT_EQ(Texts(Block([] { Draw_OLI_Scaled_Dimension(0, 0, 0, 125, 0, 0.1, 10); })), "[12][5]");
    EXPECT_EQ(Texts(Block([] { Draw_OLI_Scaled_Dimension(0, 0, 0, 1234, 0, 0.1, 10); })), "[1.23][5]");
    EXPECT_EQ(Draw_OLI_Scaled_Dimension_Nonzero(0, 0, 128, 0, 0.1, 0, 0), 0);
}

TEST(Dimensions, MetreDimension) {
    // 0.4 m -> "40" cm; 0.405 -> "40" with "5"; 1.2345 m -> 123.45 cm -> "1.23" with "5".
    EXPECT_EQ(Texts(Block([] { Draw_OLI_Metre_Dimension(0, 0, 0.4, 0, 0.1); })), "[40]");
    EXPECT_EQ(Texts(Block([] { Draw_OLI_Metre_Dimension(0, 0, 0.405, 0, 0.1); })), "[40][5]");
    EXPECT_EQ(Texts(Block([] { Draw_OLI_Metre_Dimension(0, 0, 1.2345, 0, 0.1); })), "[1.23][5]");
}

TEST(Dimensions, ChainWithUnknownDirectionFreesNothing) {
    PTRARR points;
    PtrArr_Init(&points, 0);
    Add_Dimension_Point(&points, 0, 0);
    Add_Dimension_Point(&points, 10, 0);
    EXPECT_EQ(Draw_OLI_Chain_Dimension(&points, "mm", 4, 0, 0.1, 1, 0), 0);
    EXPECT_EQ(PtrArr_Count(&points), 2);
    Draw_OLI_Chain_Dimension(&points, "mm", 2, 0, 0.1, 1, 0);
    EXPECT_EQ(PtrArr_Count(&points), 0);
}

TEST(CircledNumbers, DiameterByCharacterCount) {
    // h = 0.3 / 0.01 = 30 mm; "7": 1.52 * 1.5 h = 68.4 mm; "12": 3.04 h = 91.2 mm.
    const std::string one = Block([] { Draw_OLI_Circled_Number(0, 0, 0.3, 0.01, 7); });
    EXPECT_NE(one.find(" 18 32 0.342000 0.000000"), std::string::npos);
    const std::string two = Block([] { Draw_OLI_Circled_Number(0, 0, 0.3, 0.01, 12); });
    EXPECT_NE(two.find(" 18 32 0.456000 0.000000"), std::string::npos);
}

TEST(AxesCross, TextHeight) {
    EXPECT_NE(Block([] { Draw_OLI_Axes_Cross(0, 0, "x", "y", 0.5, 0); }).find(" 13 0.187500\n"), std::string::npos);
    EXPECT_NE(Block([] { Draw_OLI_Axes_Cross(0, 0, "x", "y", 1.0, 0); }).find(" 13 0.250000\n"), std::string::npos);
}

// Where the block puts the upright text `text` (opcode 9), page cm; false when it is not there.
bool Upright_Text_At(const std::string& block, const std::string& text, double* x, double* y) {
    std::istringstream in(block);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(" 9 ", 0) != 0 || line.find("«"_cp.str() + text + "»"_cp.str()) == std::string::npos) continue;
        return std::sscanf(line.c_str(), " 9 %lf %lf", x, y) == 2;
    }
    return false;
}

TEST(AxesCross, LettersBesideTheTipsWhereNoLineRunsThere) {
    // 0.01 cm per mm: the arms are 60 mm long, the letters stand 18 mm off them by the tips.
    double x = 0, y = 0;
    ASSERT_TRUE(Upright_Text_At(Block([] { Draw_OLI_Axes_Cross(0, 0, "x", "y", 0.6, 0); }), "x", &x, &y));
    EXPECT_NEAR(x, 0.60, 1e-6);
    EXPECT_NEAR(y, -0.18, 1e-6);
    ASSERT_TRUE(Upright_Text_At(Block([] { Draw_OLI_Axes_Cross(0, 0, "x", "y", 0.6, 0); }), "y", &x, &y));
    EXPECT_NEAR(x, -0.18, 1e-6);
    EXPECT_NEAR(y, 0.60, 1e-6);

    // A line drawn before along y = -18 mm (a member's axis), another through the y letter's place
    // (a leader): both letters move to a place no line crosses, still by their tips.
    bool x_clear = false, y_clear = false;
    const std::string moved = Block([&] {
        Draw_OLI_Line(-100, -18, 200, -18);
        Draw_OLI_Line(-18, 0, -18, 120);
        Draw_OLI_Axes_Cross(0, 0, "x", "y", 0.6, 0);
        double tx = 0, ty = 0;
        // Half a letter's box with its gap, as the cross keeps it clear.
        const std::string now = File_Text(Get_OLI_Grafic_State()->block_file);
        if (Upright_Text_At(now, "x", &tx, &ty)) x_clear = !OLI_Drawn_Line_Crosses(tx / 0.01, ty / 0.01, 0.088, 0.092);
        if (Upright_Text_At(now, "y", &tx, &ty)) y_clear = !OLI_Drawn_Line_Crosses(tx / 0.01, ty / 0.01, 0.088, 0.092);
    });
    EXPECT_TRUE(x_clear) << moved;
    EXPECT_TRUE(y_clear) << moved;
    ASSERT_TRUE(Upright_Text_At(moved, "x", &x, &y));
    EXPECT_LT(std::hypot(x - 0.60, y), 0.7) << "the x stays by its tip";
    ASSERT_TRUE(Upright_Text_At(moved, "y", &x, &y));
    EXPECT_LT(std::hypot(x, y - 0.60), 0.7) << "the y stays by its tip";
}

TEST(AxesCross, ALineReservedForLaterCountsAsDrawn) {
    Block([] {
        EXPECT_FALSE(OLI_Drawn_Line_Crosses(50, 50, 0.05, 0.05));
        Reserve_OLI_Line(0, 50, 100, 50);
        EXPECT_TRUE(OLI_Drawn_Line_Crosses(50, 50, 0.05, 0.05));
        EXPECT_FALSE(OLI_Drawn_Line_Crosses(50, 70, 0.05, 0.05));
        // Turned along the line it still lies on it; across a line 20 mm off it does not reach it.
        EXPECT_TRUE(OLI_Drawn_Line_Crosses_Along(50, 50, 0.0, 1.0, 0.05, 0.05));
        EXPECT_FALSE(OLI_Drawn_Line_Crosses_Along(50, 70, 1.0, 1.0, 0.1, 0.05));
    });
    // A new block starts with no lines.
    Block([] { EXPECT_FALSE(OLI_Drawn_Line_Crosses(50, 50, 0.05, 0.05)); });
}

// Where the block puts the text `text` of any opcode (its first two numbers), page cm.
bool Text_At(const std::string& block, const std::string& text, double* x, double* y) {
    std::istringstream in(block);
    for (std::string line; std::getline(in, line);) {
        if (line.find("«"_cp.str() + text + "»"_cp.str()) == std::string::npos) continue;
        int op = 0;
        return std::sscanf(line.c_str(), " %d %lf %lf", &op, x, y) == 3;
    }
    return false;
}

// A dimension of 200 mm along y = 100 mm at 0.01 cm per mm, its texts kept apart, after draw:
// its text "200" stands 0.16 cm above the middle of the line, (2.0, 1.16) cm, when nothing is
// in the way.
template <typename F>
std::string Spaced_Dimension(F before) {
    return Block([&] {
        Begin_OLI_Text_Spacing();
        before();
        Draw_OLI_Dimension(100, 100, 300, 100, 0.1, 0);
        End_OLI_Text_Spacing();
    });
}

TEST(Dimensions, ATextKeepsClearOfTheLinesADrawingDrawsAfterIt) {
    double x = 0, y = 0;
    ASSERT_TRUE(Text_At(Spaced_Dimension([] {}), "200", &x, &y));
    EXPECT_NEAR(x, 2.0, 1e-6);
    EXPECT_NEAR(y, 1.16, 1e-6);
    // A line through its place that comes later (known from drawing the drawing once before,
    // block cm): the text goes to the other side of its own line, where nothing runs.
    const std::string moved = Spaced_Dimension([] { Expect_OLI_Lines({{{1.5, 1.16, 2.5, 1.16}}}); });
    ASSERT_TRUE(Text_At(moved, "200", &x, &y)) << moved;
    EXPECT_NEAR(x, 2.0, 1e-6) << moved;
    EXPECT_LT(y, 1.0) << moved;
    // The expected lines are the block's own: the next head forgets them.
    ASSERT_TRUE(Text_At(Spaced_Dimension([] {}), "200", &x, &y));
    EXPECT_NEAR(y, 1.16, 1e-6);
}

TEST(Dimensions, ATextWithNoFreePlaceByItsLineStandsBesideTheChain) {
    // Lines along both sides of the dimension line over its whole length (the edges of a member
    // drawn over it): the text moves out beyond an end of the line, and the line goes on under it
    // from its tick (0.1 cm beyond the end) on.
    const std::string beside = Spaced_Dimension([] {
        Expect_OLI_Lines({{{1.0, 1.16, 3.0, 1.16}},
                          {{1.0, 0.84, 3.0, 0.84}},
                          {{1.0, 1.30, 3.0, 1.30}},
                          {{1.0, 0.70, 3.0, 0.70}},
                          {{1.0, 1.05, 3.0, 1.05}},
                          {{1.0, 0.95, 3.0, 0.95}}});
    });
    double x = 0, y = 0;
    ASSERT_TRUE(Text_At(beside, "200", &x, &y)) << beside;
    EXPECT_TRUE(x > 3.0 || x < 1.0) << beside;
    const bool right = x > 3.0;
    char from[64];
    std::snprintf(from, sizeof from, " 1  %.6f 1.000000", right ? 3.1 : 0.9);
    EXPECT_NE(beside.find(from), std::string::npos) << beside;
    // Without them the line ends at its ticks.
    EXPECT_EQ(Spaced_Dimension([] {}).find(from), std::string::npos);
}

}  // namespace

namespace {

TEST(Dimensions, ScaledDimensionWithNegativeDivisorWritesTheTenths) {
    // Divisor -10: 123 / 10 = 12.3, written "12" with the tenths digit "3"; the size of the
    // divisor divides, so no negative length comes out.
    EXPECT_EQ(Texts(Block([] { Draw_OLI_Scaled_Dimension(0, 0, 0, 123, 0, 0.1, -10); })), "[12][3]");
    EXPECT_EQ(Block([] { Draw_OLI_Scaled_Dimension(0, 0, 0, 123, 0, 0.1, 0); }).size(), 65u);
}

}  // namespace

namespace {

// A block of scale 1 over (0,0)-(10,10) with `draw` inside; returns the block.
template <typename F>
std::string Unit_Block(F draw) {
    FILE* f = std::tmpfile();
    Write_OLI_ShowGrafic_Head_Simple(f, 0, 0, 10, 10, 1, 2);
    draw();
    std::string s = File_Text(f);
    std::fclose(f);
    Get_OLI_Grafic_State()->block_file = nullptr;
    return s;
}

TEST(Dimensions, ChainOnLineSortedAlongTheLine) {
    // Points moved onto the line y = 0: x 1.2, 0, 0.4 and 0.4 again. Ascending: 0.4 m -> "40",
    // 0.8 m -> "80"; the repeated point (0 apart) gets no dimension.
    const double x[4] = {1.2, 0.0, 0.4, 0.4}, y[4] = {0.3, 0.5, 0.1, 0.9};
    EXPECT_EQ(Texts(Block([&] { Draw_OLI_Chain_Dimension_on_Line(4, x, y, 0, 0, 2, 0, 0.1); })), "[40][80]");
    // The line drawn the other way round sorts descending.
    EXPECT_EQ(Texts(Block([&] { Draw_OLI_Chain_Dimension_on_Line(4, x, y, 2, 0, 0, 0, 0.1); })), "[80][40]");
    // A vertical line sorts by y: 0.1, 0.3, 0.5, 0.9 -> 20, 20, 40.
    EXPECT_EQ(Texts(Block([&] { Draw_OLI_Chain_Dimension_on_Line(4, x, y, 0, 0, 0, 2, 0.1); })), "[20][20][40]");
}

TEST(Dimensions, InclinedChainByUnit) {
    // The chain takes its points: a fresh set for every call.
    auto chain = [](const char* unit, double divisor) {
        return Texts(Block([&] {
            PTRARR points;
            PtrArr_Init(&points, 0);
            Add_Dimension_Point(&points, 120, 0);
            Add_Dimension_Point(&points, 0, 0);
            Add_Dimension_Point(&points, 50, 0);
            Draw_OLI_Inclined_Chain_Dimension(&points, unit, 0, 20, 0, 0.1, divisor, 0);
            EXPECT_EQ(PtrArr_Count(&points), 0);
        }));
    };
    // Sorted along x: 0, 50, 120; "mm": 50 -> "50" and a blank tenth, 70 -> "70" likewise.
    EXPECT_EQ(chain("mm", 1), "[50][ ][70][ ]");
    // "cm" with divisor 10: 50 / 10 = 5 and 70 / 10 = 7, no half to raise.
    EXPECT_EQ(chain("cm", 10), "[5][7]");
    EXPECT_EQ(chain("cm", 0), "");  // no divisor: nothing
    // Any other unit: metre dimensions, A = 100 x 50 = 5000, text whole / 100 = "50.00"; 70 -> "70.00".
    EXPECT_EQ(chain("m", 1), "[50.00][70.00]");
    EXPECT_EQ(chain(nullptr, 1), "[50.00][70.00]");
}

TEST(Axes, AxisArrowAlongXAndAtAnAngle) {
    // Size 2 at (1, 1), angle 0, scale x 1 (y 2): head length l = 0.4, width 0.2 x 2 / 2 = 0.2,
    // arrow length m = 2 / 1 = 2: shaft to m - l/2 = 1.8, head (3, 1), (2.6, 1.1), (2.6, 0.9),
    // label at m + l = 2.4 from the point; block y = model y x 2.
    const std::string s = Unit_Block([] { Draw_OLI_Axis_Arrow(1, 1, 2, 0, "x"); });
    EXPECT_NE(s.find(" 4 4\n"), std::string::npos);
    EXPECT_NE(s.find(" 20  55\n 13 0.500000\n 8 6\n 1  1.000000 2.000000 2.800000 2.000000\n"
                     " 18 3 3.000000 2.000000 2.600000 2.200000 2.600000 1.800000 \n"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find(" 10 3.400000 2.000000 3.400000 2.000000 210 " + std::string("«x»"_cp)), std::string::npos) << s;
    EXPECT_NE(s.find(" 1  1.000000 1.600000 1.000000 2.400000\n"), std::string::npos) << s;  // cross line
    // 45 degrees: m = size / max scale = 2 / 2 = 1; shaft to 1 - 0.2 = 0.8 along the diagonal,
    // 0.8 x cos 45 = 0.565685: (1.565685, 1.565685), block y 3.131371.
    const std::string d = Unit_Block([] { Draw_OLI_Axis_Arrow(1, 1, 2, std::numbers::pi / 4, "y"); });
    EXPECT_NE(d.find(" 1  1.000000 2.000000 1.565685 3.131371\n"), std::string::npos) << d;
}

}  // namespace
