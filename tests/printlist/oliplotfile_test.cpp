// Plot file: header, tables, clamps of the setters and the entity ids.
#include "printlist/oliplotfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "base/textbytes.h"
#include "printlist/uboliplot.h"
#include "tests/test_support.h"

namespace {

// Checks the plot text that the drawing calls produce while a plot file is open. The order
// matters: open the plot, write a grafic head, which fixes the block's coordinates, then draw,
// read the text back and close. The text is read before Close_Plot_File, and the tests never
// fclose the plot stream themselves, while they do close the print-list stream. Entities cuts off
// header and tables, so that a test can compare just the drawn part.
std::string Entities(const std::string& plot) { return plot.substr(plot.find("*ENTITIES\n")); }

// The upper limits are the last indices of the tables in the normal header: 42 pens run from 0 to
// 41, 4 line types from 0 to 3, and the fillings end at 17. Filling differs at the lower end,
// where -1 is still allowed.
TEST(PlotFile, SettersClamp) {
    Set_Plot_Pen(100);
    EXPECT_EQ(Get_Plot_Writer_State()->pen, 41);
    Set_Plot_Pen(-3);
    EXPECT_EQ(Get_Plot_Writer_State()->pen, 0);
    Set_Plot_Filling(30);
    EXPECT_EQ(Get_Plot_Writer_State()->filling, 17);
    Set_Plot_Filling(-3);
    EXPECT_EQ(Get_Plot_Writer_State()->filling, -1);
    Set_Plot_Linetype(9);
    EXPECT_EQ(Get_Plot_Writer_State()->line_type, 3);
    Set_Plot_Font(-1);
    EXPECT_EQ(Get_Plot_Writer_State()->font, 0);
}

// The turn maps a point (x, y) to (y, -x), so the corner (400, 300) goes to (300, -400). The size
// line then shows 300 x 0.5 = 150 and 400 x 0.5 = 200.
TEST(PlotFile, HeaderOfATurnedExtentAndScale) {
    FILE* plot = std::tmpfile();
    // Turned by 90 degrees: 400 x 300 becomes 300 x 400 (times the scale 0.5).
    Open_Plot_File(plot, 0, 0, 400, 300, 0.5, std::numbers::pi / 2, "Titel %s", "A");
    // Must follow the opening to reach this plot. Opening itself writes layer 0; the 7 is clamped
    // and appears as the closing "-setlayer 4" of the entities.
    Set_Plot_Layer(7);
    const std::string s = File_Text(plot);
    Close_Plot_File();
    // rfind with start position 0 tests for a prefix: the text has to begin with these lines.
    EXPECT_EQ(s.rfind("vemo-DrawMira (1.0)A\nTitel A\n150.000000 200.000000\n0\n\n*TABLES\n", 0), 0u);
    // Turned corners: x from 0 to 300, y from -400 to 0; origin -xmin * 0.5 and -ymin * 0.5.
    EXPECT_NE(s.find(" 0 " + "«1:200»"_cp.str() + " 200 0 -0.000000 200.000000 0 0.0 0.0 0 0.0 0.0\n"),
              std::string::npos);
    EXPECT_NE(s.find("-pens 42\n 0  0.180000 0\n"), std::string::npos);
    // The last pen is followed directly by the next table, so this also proves that no pen after
    // 41 is written.
    EXPECT_NE(s.find(" 41  0.020000 5\n-linetypes 4\n"), std::string::npos);
    EXPECT_NE(s.find(" 17 0.000000 1   0 0.010000 35 0\n-coordinates 1\n"), std::string::npos);
    EXPECT_NE(s.find(" 10 " + "« 1.0   normal  »"_cp.str() + " 0 1 10.000000 0.700000 3.000000 0.000000 1\n"),
              std::string::npos);
    EXPECT_NE(s.find(" 2 " + "«Folie 3» 1 1 «Vermaßung»"_cp.str() + "\n"), std::string::npos);
    EXPECT_EQ(Entities(s), "*ENTITIES\n-setcoorsys 0\n-setlayer 0\n-setlayer 4\n");
}

// Entities and points are numbered separately and the numbers run on across shapes. The line takes
// entity 1 and points 1 and 2, so the triangle starts with edge 2 at point 3.
TEST(PlotFile, LineThenTriangleIds) {
    FILE* plot = std::tmpfile();
    FILE* oli = std::tmpfile();
    Open_Plot_File(plot, 0, 0, 10, 10, 1, 0, "t");
    // The head comes after the opening and before the first drawing call; it also ties the grafic
    // state to this stream.
    Write_OLI_ShowGrafic_Head_Simple(oli, 0, 0, 10, 10, 1, 1);
    Draw_OLI_Line(0, 0, 1, 0);
    double x[3] = {0, 1, 0}, y[3] = {0, 0, 1};
    Fill_OLI_Triangle(x, y);
    const std::string s = File_Text(plot);
    Close_Plot_File();
    std::fclose(oli);
    // The state still holds the stream that was just closed. Clearing the pointer keeps later
    // drawing calls from writing to it.
    Get_OLI_Grafic_State()->block_file = nullptr;
    // An edge names its own number, its start point and, after #, the point where it ends. The
    // triangle's edges 2, 3 and 4 start at points 3, 4 and 5, and the last one ends at #3 again,
    // which closes the outline. The single line has no successor, so its end point 2 gets a line
    // of its own.
    EXPECT_EQ(Entities(s),
              "*ENTITIES\n-setcoorsys 0\n-setlayer 0\n"
              "-line @1 ( @1 0.000000 0.000000 ) #2 0 0 1 0.0\n-point @2 1.000000 0.000000\n"
              "-area / 0 0\n 3 0 ( @2 ( @3 0.000000 0.000000 ) #4 0 0 1 0.0 )\n"
              " 0 ( @3 ( @4 1.000000 0.000000 ) #5 0 0 1 0.0 )\n"
              " 0 ( @4 ( @5 0.000000 1.000000 ) #3 0 0 1 0.0 )\n");
}

// The head gets its y limits in falling order, 10 to 0, and that turns the mirroring on. Plot y is
// then the sum minus y: 10 - 2 = 8 and 10 - 3 = 7, while x stays as it is.
TEST(PlotFile, MirroredBlockMirrorsPlotY) {
    FILE* plot = std::tmpfile();
    FILE* oli = std::tmpfile();
    Open_Plot_File(plot, 0, 0, 10, 10, 1, 0, "t");
    Write_OLI_ShowGrafic_Head_Simple(oli, 0, 10, 10, 0, 1, 1);  // y sum 10
    Draw_OLI_Line(0, 2, 1, 3);
    const std::string s = File_Text(plot);
    Close_Plot_File();
    std::fclose(oli);
    Get_OLI_Grafic_State()->block_file = nullptr;
    EXPECT_NE(s.find("-line @1 ( @1 0.000000 8.000000 ) #2 0 0 1 0.0\n-point @2 1.000000 7.000000\n"),
              std::string::npos);
}

TEST(PlotFile, RingAndCloseWithoutOpenFile) {
    FILE* plot = std::tmpfile();
    FILE* oli = std::tmpfile();
    Open_Plot_File(plot, 0, 0, 10, 10, 1, 0, "t");
    Write_OLI_ShowGrafic_Head_Simple(oli, 0, 0, 10, 10, 1, 1);
    // The last two arguments are diameters: 4 and 2 give radii 2 and 1 around (5, 5).
    Fill_OLI_Ring(5, 5, 4, 2);
    const std::string s = File_Text(plot);
    Close_Plot_File();
    Close_Plot_File();  // nothing open any more: nothing happens
    std::fclose(oli);
    Get_OLI_Grafic_State()->block_file = nullptr;
    // Each circle consists of two half arcs between its top and bottom points, y = 7 and 3
    // outside, 6 and 4 inside. The second arc ends at the first point of the same circle, #1 or
    // #3, so the two outlines close separately.
    EXPECT_EQ(Entities(s),
              "*ENTITIES\n-setcoorsys 0\n-setlayer 0\n-opengroup\n-area / 1 0\n"
              " 2 0 ( @1 ( @1 5.000000 7.000000 ) #2 0 0 0 2.000000 )\n"
              " 0 ( @2 ( @2 5.000000 3.000000 ) #1 0 0 0 2.000000 )\n"
              " 2 0 ( @3 ( @3 5.000000 6.000000 ) #4 0 0 0 1.000000 )\n"
              " 0 ( @4 ( @4 5.000000 4.000000 ) #3 0 0 0 1.000000 )\n-closegroup\n");
    EXPECT_EQ(Is_Plot_File_Open(), 0);
}

// The grey variant has tables of its own: 43 pens, hence a pen 42, 5 line types and 8 fillings.
// Nothing is drawn, so no grafic head is needed.
TEST(PlotFile, GreyHeader) {
    FILE* plot = std::tmpfile();
    Open_Plot_File_Grey(plot, 0, 0, 10, 10, 1, 0, "g");
    const std::string s = File_Text(plot);
    Close_Plot_File();
    EXPECT_NE(s.find("-pens 43\n"), std::string::npos);
    EXPECT_NE(s.find(" 42  0.0001 5\n\n-linetypes 5\n0 0 1\n"), std::string::npos);
    EXPECT_NE(s.find("  0 " + "« 0.18  normal  »"_cp.str() + " 0 0  1.800000"), std::string::npos);
    EXPECT_NE(s.find(" 11 " + "« 1.00  kursiv  »"_cp.str()), std::string::npos);
    EXPECT_NE(s.find("-fillings 8\n 0 00.0 1 0 0.20000 2 0\n"), std::string::npos);
}

}  // namespace

namespace {

// Keeps what the header writer received; the call count tells a single call from none or a
// repeated one.
struct HEADER_CALL {
    int calls = 0;
    int value = 0;
    double origin_x = 0, origin_y = 0, width = 0, height = 0;
};
// Global because Record_Header is passed as a plain function and has no parameter through which a
// test could hand it a target.
HEADER_CALL header_call;

void Record_Header(FILE* plot, int value, double origin_x, double origin_y, double width, double height) {
    ++header_call.calls;
    header_call.value = value;
    header_call.origin_x = origin_x;
    header_call.origin_y = origin_y;
    header_call.width = width;
    header_call.height = height;
    // Leaves a line in the plot, so that the test can see where the writer's output lands.
    std::fprintf(plot, "own header %d\n", value);
}

TEST(PlotFile, OwnHeaderWriterGetsValueOriginAndSize) {
    struct Case {
        double angle;
        double origin_x, origin_y, width, height;
    };
    // 400 x 300 at scale 0.5: 200 x 150; turned by 90 degrees x runs 0..300 and y -400..0, so
    // the origin is (0, 400) and the size 150 x 200.
    const Case cases[] = {{0, 0, 0, 200, 150}, {std::numbers::pi / 2, 0, 400, 150, 200}};
    for (const Case& c : cases) {
        // Without this reset the second case would count two calls.
        header_call = {};
        FILE* plot = std::tmpfile();
        Open_Plot_File_with_Header(plot, 0, 0, 400, 300, 0.5, c.angle, 17, Record_Header);
        EXPECT_TRUE(Is_Plot_File_Open());
        const std::string s = File_Text(plot);
        Close_Plot_File();
        EXPECT_EQ(header_call.calls, 1);
        EXPECT_EQ(header_call.value, 17);
        // Compared with a tolerance, since the cosine of the double nearest to a right angle is
        // not exactly 0 and leaves a tiny remainder in the turned corners.
        EXPECT_NEAR(header_call.origin_x, c.origin_x, 1e-9);
        EXPECT_NEAR(header_call.origin_y, c.origin_y, 1e-9);
        EXPECT_NEAR(header_call.width, c.width, 1e-9);
        EXPECT_NEAR(header_call.height, c.height, 1e-9);
        EXPECT_EQ(s.rfind("own header 17\n", 0), 0u) << s;
        EXPECT_NE(s.find("*ENTITIES\n"), std::string::npos) << s;
    }
    // No plot file: no header, nothing open.
    header_call = {};
    Open_Plot_File_with_Header(nullptr, 0, 0, 400, 300, 0.5, 0, 1, Record_Header);
    EXPECT_EQ(header_call.calls, 0);
    EXPECT_FALSE(Is_Plot_File_Open());
    // No writer: the entities start right away.
    FILE* plot = std::tmpfile();
    Open_Plot_File_with_Header(plot, 0, 0, 400, 300, 0.5, 0, 1, nullptr);
    const std::string s = File_Text(plot);
    Close_Plot_File();
    // Entities at the very start mean that neither a header nor tables were written in place of
    // the missing writer.
    EXPECT_EQ(s.rfind("*ENTITIES\n", 0), 0u) << s;
}

}  // namespace
