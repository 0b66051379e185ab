// Symbols, arrows, loads and diagrams: the cases where a member must not draw, counts of
// arrows, and the settings lines they write.
#include "printlist/olisymbols.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
