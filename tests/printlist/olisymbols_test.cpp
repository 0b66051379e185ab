// Symbols, arrows, loads and diagrams: the cases where a member must not draw, counts of
// arrows, and the settings lines they write.
#include "printlist/olisymbols.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "printlist/oliplotfile.h"
#include "printlist/uboliplot.h"
#include "tests/test_support.h"

namespace {

// Everything written after a fresh head of 1 page cm per model unit.
template <typename F>
std::string Drawn(F draw) {
    FILE* f = std::tmpfile();
    Write_OLI_ShowGrafic_Head_Simple(f, 0, 0, 10, 10, 1, 1);
    const long head = std::ftell(f);
    draw();
    std::string s = File_Text(f).substr(static_cast<size_t>(head));
    std::fclose(f);
    Get_OLI_Grafic_State()->block_file = nullptr;
    return s;
}

TEST(Symbols, ReinforcementLabelTooShort) {
    int r = 1;
    EXPECT_EQ(Drawn([&] { r = Draw_OLI_Reinforcement_Label(0, 0, 4.9, 0, 0.1, 0, 0, 15, 5.24, 0.03, 2, 0); }), "");
    EXPECT_EQ(r, 0);
    const std::string s = Drawn([&] { r = Draw_OLI_Reinforcement_Label(0, 0, 6, 0, 0.1, 2, 4, 15, 5.24, 0.03, 2, 3); });
    EXPECT_EQ(r, 1);
    EXPECT_NE(s.find(" 5.24 cm²"_cp.str()), std::string::npos);
    EXPECT_NE(s.find("   16/15.0"), std::string::npos);
    EXPECT_NE(s.find(" %FONT%\\DURCHM.OCM\n"), std::string::npos);
    EXPECT_NE(s.find("C=3cm V=2"), std::string::npos);
    EXPECT_NE(s.find("BSt 500S Nr. 3"), std::string::npos);
}

TEST(Symbols, CurveInBoxCounts) {
    double x[101], y[101];
    for (int i = 0; i < 101; ++i) x[i] = i, y[i] = i % 7;
    int r = 1;
    EXPECT_EQ(Drawn([&] { r = Draw_OLI_Curve_in_Box(0, 0, 8, 8, x, y, 101, "y", "x", 0.3); }), "");
    EXPECT_EQ(r, 0);
    Drawn([&] { r = Draw_OLI_Curve_in_Box(0, 0, 8, 8, x, y, 1, "y", "x", 0.3); });
    EXPECT_EQ(r, 0);
    const std::string s = Drawn([&] { r = Draw_OLI_Curve_in_Box(0, 0, 8, 8, x, y, 50, "y", "x", 0.3); });
    EXPECT_EQ(r, 1);
    EXPECT_NE(s.find(" 7 7\n 20  0\n 23 1 0\n"), std::string::npos);
}

TEST(Symbols, UniformLoadOnAShortLineHasThreeArrows) {
    const std::string s = Drawn([] { Draw_OLI_Uniform_Line_Load(0, 0, 0.1, 0, 1, 0.2, ""); });
    EXPECT_EQ(Count(s, " 18 3 "), 3);
}

TEST(Symbols, AxesDiagramOpenAndClose) {
    // Without an open diagram the close writes nothing.
    EXPECT_EQ(Drawn([] { Close_OLI_Axes_Diagram(); }), "");
    OLI_AXES_DIAGRAM d;
    Init_OLI_Axes_Diagram(&d);
    d.x_to = 0;  // empty range
    FILE* f = std::tmpfile();
    EXPECT_EQ(Open_OLI_Axes_Diagram(f, &d), 1);
    EXPECT_EQ(File_Text(f), "");
    Init_OLI_Axes_Diagram(&d);
    d.x_step = d.y_step = 25;
    EXPECT_EQ(Open_OLI_Axes_Diagram(f, &d), 0);
    Close_OLI_Axes_Diagram();
    const std::string s = File_Text(f);
    std::fclose(f);
    Get_OLI_Grafic_State()->block_file = nullptr;
    EXPECT_EQ(s.rfind("#SHOWGRAFIC\n", 0), 0u);
    EXPECT_NE(s.find(" 13 0.250000\n 16 2.000000\n"), std::string::npos);
    EXPECT_NE(s.find(std::string("«75»"_cp.str())), std::string::npos);
    EXPECT_EQ(s.substr(s.size() - 4), " -1\n");
}

TEST(Symbols, SupportTypesAndPlainLine) {
    const std::string plain = Drawn([] { Draw_OLI_Support_Symbol(nullptr, 9, 1, 5, 5, 2); });
    EXPECT_EQ(plain, " 30\n 6 0.020000\n 6 0.015000\n 1  4.000000 5.000000 6.000000 5.000000\n 31\n");
    for (unsigned type = 0; type < 8; ++type)
        EXPECT_NE(Drawn([&] { Draw_OLI_Support_Symbol(nullptr, type, 1, 5, 5, 2); }), "");
}

TEST(Symbols, ValueDiagramCopyAndDraw) {
    OLI_VALUE_DIAGRAM d, e;
    Init_OLI_Value_Diagram(&d, 3);
    Init_OLI_Value_Diagram(&e, 0);
    d.end_x = 6;
    d.positions[1] = 3;
    d.positions[2] = 6;
    d.values[0] = 1;
    d.values[1] = 2;
    d.values[2] = 1;
    Copy_OLI_Value_Diagram(&e, &d);
    EXPECT_EQ(e.n, 3);
    EXPECT_EQ(e.values[1], 2);
    EXPECT_NE(e.values, d.values);
    const std::string s = Drawn([&] { Draw_OLI_Value_Diagram(&e); });
    EXPECT_NE(s.find(" 20  11\n 18 5 "), std::string::npos);
    EXPECT_NE(s.find(std::string("«2.00»"_cp.str())), std::string::npos);
    Free_OLI_Value_Diagram(&d);
    Free_OLI_Value_Diagram(&e);
    EXPECT_EQ(Drawn([&] { Draw_OLI_Value_Diagram(&e); }), "");
}

TEST(Symbols, MembersBracketTheirDrawing) {
    const std::string s = Drawn([] {
        Draw_OLI_Level_Mark(1, 1, 3, "+0.00", "OK", 64, 1);
        Draw_OLI_Point_Marker(2, 2, 30, 64, 1, 1, 1);
        Draw_OLI_Hatched_Base(3, 3, 0, 1);
        Draw_OLI_Double_Arrow_Dimension(0, 0, 5, 0, "", "5.0");
        Draw_OLI_Section_Line(0, 0, 5, 5, 0.3, "A", "A");
        Draw_OLI_Labelled_Arrow(5, 5, 0, 2, 0.3, 0.2, 2, 0.2, "F");
        Draw_OLI_Moment_Arrow(5, 5, 1, 0, 3, 0.3, 0.2, 0, 0.2, "M");
        Draw_OLI_Vertical_Load_Arrow(1, 1, 2, "Q");
        Draw_OLI_Horizontal_Load_Arrow(1, 1, 2, "H");
        Draw_OLI_Normal_Load_Row(0, 0, 1000, 0, 1, 2);
        Draw_OLI_Hatched_Band(0, 0, 5, 0, 1, 0);
        Draw_OLI_Leader_Label(0, 0, 2, 2, 0.3, "Blech %d   ", 12);
        Draw_OLI_Leader_Level_Label(0, 0, 2, 2, 0, 0.3, "%s", "OK");
    });
    EXPECT_EQ(Count(s, " 30\n"), Count(s, " 31\n"));
    EXPECT_GE(Count(s, " 30\n"), 13);
    EXPECT_NE(s.find(std::string("«Blech 12»"_cp.str())), std::string::npos);  // trailing blanks removed
}

}  // namespace

namespace {

struct Segment {
    double x1, y1, x2, y2;
};

// The straight lines (" 1 " records) of a block text.
std::vector<Segment> Lines_Of(const std::string& s) {
    std::vector<Segment> out;
    std::istringstream in(s);
    std::string line;
    while (std::getline(in, line)) {
        Segment g;
        if (line.rfind(" 1  ", 0) == 0 &&
            std::sscanf(line.c_str(), " 1 %lf %lf %lf %lf", &g.x1, &g.y1, &g.x2, &g.y2) == 4)
            out.push_back(g);
    }
    return out;
}

bool Has_Line(const std::vector<Segment>& lines, Segment want) {
    for (const Segment& g : lines)
        if (std::fabs(g.x1 - want.x1) < 1e-5 && std::fabs(g.y1 - want.y1) < 1e-5 && std::fabs(g.x2 - want.x2) < 1e-5 &&
            std::fabs(g.y2 - want.y2) < 1e-5)
            return true;
    return false;
}

TEST(LoadRows, ArrowDirectionsOfTheRowKinds) {
    // Row from (0, 3) to (100, 3), model y downwards: the base line at y = -3. Length 100
    // gives max(int(100 x 0.005), 1) + 1 = 2 arrows, at x = 0 and x = 100, each a shaft of
    // the value's length and two head lines (head 0.15, width 0.1 page units at scale 1).
    const double r = std::sqrt(2.0);  // 2 x cos 45 degrees = 1.41421
    struct Case {
        void (*row)(double, double, double, double, double, double);
        double value;
        double tail_dx, tail_dy;  // from the tip to the tail of the shaft
    };
    const Case cases[] = {
        {Draw_OLI_Horizontal_Load_Row, 2, -2, 0},  // arrows along +x
        {Draw_OLI_Horizontal_Load_Row, -2, 2, 0},  // a negative value turns them round
        {Draw_OLI_Vertical_Load_Row, 2, 0, 2},     // arrows pointing down the page
        {Draw_OLI_Inclined_Load_Row, 2, -r, r},    // 45 degrees below the line direction
    };
    for (const Case& c : cases) {
        const std::string s = Drawn([&] { c.row(0, 3, 100, 3, c.value, c.value); });
        const std::vector<Segment> lines = Lines_Of(s);
        EXPECT_EQ(lines.size(), 7u) << s;
        EXPECT_TRUE(Has_Line(lines, {0, -3, 100, -3})) << s;
        EXPECT_TRUE(Has_Line(lines, {0, -3, 0 + c.tail_dx, -3 + c.tail_dy})) << s;
        EXPECT_TRUE(Has_Line(lines, {100, -3, 100 + c.tail_dx, -3 + c.tail_dy})) << s;
        EXPECT_EQ(s.rfind(" 30\n 4 1\n", 0), 0u) << s;
        EXPECT_EQ(s.substr(s.size() - 4), " 31\n");
    }
    // Zero values draw no arrow: only the base line.
    EXPECT_EQ(Lines_Of(Drawn([] { Draw_OLI_Vertical_Load_Row(0, 0, 100, 0, 0, 0); })).size(), 1u);
}

TEST(LoadRows, TrapezoidLoadArrowsGrowAlongTheLine) {
    // From (0, 0) to (4, 0), lengths 1 and 3: int(4 x 0.5 + 1) = 3 arrows at x = 0, 2, 4 of
    // lengths 1, 2, 3; each shaft starts above its head (0.15 x length).
    const std::string s = Drawn([] { Draw_OLI_Trapezoid_Line_Load(0, 0, 4, 0, 1, 3, 0.2, "q"); });
    const std::vector<Segment> lines = Lines_Of(s);
    EXPECT_TRUE(Has_Line(lines, {0, 0.15, 0, 1})) << s;
    EXPECT_TRUE(Has_Line(lines, {2, 0.3, 2, 2})) << s;
    EXPECT_TRUE(Has_Line(lines, {4, 0.45, 4, 3})) << s;
    EXPECT_TRUE(Has_Line(lines, {0, 0, 4, 0}));
    EXPECT_TRUE(Has_Line(lines, {0, 1, 4, 3}));  // the line of the arrow ends
    size_t heads = 0, at = 0;
    while ((at = s.find(" 18 3 ", at)) != std::string::npos) ++heads, ++at;
    EXPECT_EQ(heads, 3u);
    // The text in the middle of the load: (2, (1 + 3) / 4 = 1).
    EXPECT_NE(s.find(" 9 2.000000 1.000000 2.000000 1.000000 210 " + std::string("«q»"_cp)), std::string::npos) << s;
}

TEST(Arrows, ArrowBetweenPointsHasItsTipAtTheFirstPoint) {
    // Tip (4, 0), tail (0, 0); head 1 long, 1 wide: head corners (3, 0.5) and (3, -0.5).
    const std::vector<Segment> open = Lines_Of(Drawn([] { Draw_OLI_Arrow_between_Points(4, 0, 0, 0, 1, 1, 0); }));
    ASSERT_EQ(open.size(), 3u);
    EXPECT_TRUE(Has_Line(open, {4, 0, 0, 0}));
    EXPECT_TRUE(Has_Line(open, {4, 0, 3, 0.5}));
    EXPECT_TRUE(Has_Line(open, {4, 0, 3, -0.5}));
    // Closed head: the shaft from the head's base, the head outlined (3 lines).
    const std::string closed = Drawn([] { Draw_OLI_Arrow_between_Points(4, 0, 0, 0, 1, 1, 1); });
    EXPECT_TRUE(Has_Line(Lines_Of(closed), {3, 0, 0, 0}));
    EXPECT_EQ(Lines_Of(closed).size(), 4u);
    EXPECT_EQ(closed.find(" 18 "), std::string::npos);
    // Filled head: pattern 55 and the filled triangle.
    const std::string filled = Drawn([] { Draw_OLI_Arrow_between_Points(4, 0, 0, 0, 1, 1, 2); });
    EXPECT_NE(filled.find(" 20  55\n 18 3 4.000000 0.000000 3.000000 0.500000 3.000000 -0.500000 \n"),
              std::string::npos)
        << filled;
}

TEST(LevelMarks, TriangleTextAndUnderlines) {
    // Size 1 at (5, 5): apex (5, 5), base 0.22 above, half base 0.16; text at (5 - 0.14, 5 + 0.33).
    const std::string filled = Drawn([] { Draw_OLI_Level_Triangle(5, 5, "+1.20", 1, 1); });
    EXPECT_NE(filled.find(" 30\n 20  64\n 18 3 5.000000 5.000000 4.840000 5.220000 5.160000 5.220000 \n"),
              std::string::npos)
        << filled;
    EXPECT_NE(filled.find(" 13 0.240000\n"), std::string::npos);
    EXPECT_NE(filled.find(" 3 4.860000 5.330000 " + std::string("«+1.20»"_cp)), std::string::npos) << filled;
    EXPECT_EQ(Lines_Of(filled).size(), 3u);
    const std::string empty = Drawn([] { Draw_OLI_Level_Triangle(5, 5, "x", 0, 1); });
    EXPECT_NE(empty.find(" 20  0\n"), std::string::npos);
    // Underlined: two lines 0.08 and 0.16 below the apex, 0.32 and 0.2 long.
    const std::vector<Segment> under = Lines_Of(Drawn([] { Draw_OLI_Level_Triangle_Underlined(5, 5, "x", 1); }));
    EXPECT_EQ(under.size(), 5u);
    EXPECT_TRUE(Has_Line(under, {4.84, 4.92, 5.16, 4.92}));
    EXPECT_TRUE(Has_Line(under, {4.9, 4.84, 5.1, 4.84}));
}

}  // namespace

namespace {

TEST(Diagrams, CurveDiagramBlockOnlyWhileADiagramIsOpen) {
    const double x[3] = {1, 2, 4}, y[3] = {-1, 3, 2};
    Close_OLI_Axes_Diagram();
    OLI_AXES_DIAGRAM d;
    Init_OLI_Axes_Diagram(&d);
    d.x_to = 0;  // no x range: the diagram does not open
    Scratch_Stream refused, none;
    EXPECT_EQ(Open_OLI_Axes_Diagram(refused.get(), &d), 1);
    Write_OLI_Curve_Diagram(none.get(), 3, x, y, 1, 1, 8, 2);
    EXPECT_EQ(none.Bytes(), "");

    Init_OLI_Axes_Diagram(&d);
    Scratch_Stream axes;
    ASSERT_EQ(Open_OLI_Axes_Diagram(axes.get(), &d), 0);
    // Ranges with 0: x 0..4, y -1..3; scales 8 / 4 = 2 and 2 / 4 = 0.5; one page unit more on
    // every side: x -0.5..4.5, y -3..5 (block -1..9 and -1.5..2.5).
    Scratch_Stream curve;
    Write_OLI_Curve_Diagram(curve.get(), 3, x, y, 1, 1, 8, 2);
    EXPECT_EQ(curve.Bytes(),
              "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n-1.000000 9.000000 -1.500000 2.500000\n"
              " 1  0.000000 0.000000 8.000000 0.000000\n 1  0.000000 -0.500000 0.000000 1.500000\n"
              " 1  2.000000 -0.500000 4.000000 1.500000\n 1  4.000000 1.500000 8.000000 1.000000\n -1\n");
    // x_dir other than 1: the x axis runs the other way.
    Scratch_Stream reversed;
    Write_OLI_Curve_Diagram(reversed.get(), 3, x, y, 0, 1, 8, 2);
    EXPECT_NE(reversed.Bytes().find("-1\n9.000000 -1.000000 -1.500000 2.500000\n"), std::string::npos)
        << reversed.Bytes();
    // No height: nothing.
    Scratch_Stream flat;
    Write_OLI_Curve_Diagram(flat.get(), 3, x, y, 1, 1, 8, 0);
    EXPECT_EQ(flat.Bytes(), "");
    Get_OLI_Grafic_State()->block_file = axes.get();
    Close_OLI_Axes_Diagram();
    Get_OLI_Grafic_State()->block_file = nullptr;
}

// A closed diagram is no longer open: closing it again would end the block that holds the
// diagram (its drawing and whatever follows would fall out of the page), and a curve written after
// the close would stand outside any diagram. Opening a new one opens it afresh.
TEST(Diagrams, AClosedDiagramIsClosedForCloseAndCurve) {
    const double x[3] = {1, 2, 4}, y[3] = {-1, 3, 2};
    OLI_AXES_DIAGRAM d;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Init_OLI_Axes_Diagram(&d);
        Scratch_Stream axes;
        ASSERT_EQ(Open_OLI_Axes_Diagram(axes.get(), &d), 0);
        Close_OLI_Axes_Diagram();
        const std::string closed = axes.Bytes();
        EXPECT_EQ(closed.substr(closed.size() - 4), " -1\n");
        Close_OLI_Axes_Diagram();
        EXPECT_EQ(axes.Bytes(), closed);  // the second close writes nothing
        Scratch_Stream curve;
        Write_OLI_Curve_Diagram(curve.get(), 3, x, y, 1, 1, 8, 2);
        EXPECT_EQ(curve.Bytes(), "");
        Get_OLI_Grafic_State()->block_file = nullptr;
    }
}

TEST(Diagrams, EquidistantCurveIsTheCurveWithUprightLabels) {
    const double values[3] = {0, 1, 2};
    const double xs[3] = {0, 5, 10};  // 3 values spread from 0 to 10
    int r = 0;
    const std::string s =
        Drawn([&] { r = Draw_OLI_Equidistant_Curve_in_Box(0, 0, 10, 10, 0, 10, values, 3, "M", "x", 0.3); });
    EXPECT_EQ(r, 1);
    const std::string curve = Drawn([&] { Draw_OLI_Curve_in_Box(0, 0, 10, 10, xs, values, 3, nullptr, nullptr, 0.3); });
    ASSERT_EQ(s.rfind(curve, 0), 0u) << s;
    // y label upright and turned at (0 + 0.5 x 0.3, 5), x label centred at (5, 0 + 0.35 x 0.3).
    EXPECT_EQ(s.substr(curve.size()), " 13 0.300000\n 9 0.150000 5.000000 0.150000 5.000000 466 " +
                                          std::string("«M»"_cp) + "\n 9 5.000000 0.105000 5.000000 0.105000 210 " +
                                          std::string("«x»"_cp) + "\n");
    EXPECT_EQ(Drawn([&] { r = Draw_OLI_Equidistant_Curve_in_Box(0, 0, 10, 10, 0, 10, values, 1, "M", "x", 0.3); }), "");
    EXPECT_EQ(r, 0);
}

}  // namespace
