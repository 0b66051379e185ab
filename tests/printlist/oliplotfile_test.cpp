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

std::string Entities(const std::string& plot) { return plot.substr(plot.find("*ENTITIES\n")); }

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

TEST(PlotFile, HeaderOfATurnedExtentAndScale) {
    FILE* plot = std::tmpfile();
    // Turned by 90 degrees: 400 x 300 becomes 300 x 400 (times the scale 0.5).
    Open_Plot_File(plot, 0, 0, 400, 300, 0.5, std::numbers::pi / 2, "Titel %s", "A");
    Set_Plot_Layer(7);
    const std::string s = File_Text(plot);
    Close_Plot_File();
    EXPECT_EQ(s.rfind("vemo-DrawMira (1.0)A\nTitel A\n150.000000 200.000000\n0\n\n*TABLES\n", 0), 0u);
    // Turned corners: x from 0 to 300, y from -400 to 0; origin -xmin * 0.5 and -ymin * 0.5.
    EXPECT_NE(s.find(" 0 " + "«1:200»"_cp.str() + " 200 0 -0.000000 200.000000 0 0.0 0.0 0 0.0 0.0\n"),
              std::string::npos);
    EXPECT_NE(s.find("-pens 42\n 0  0.180000 0\n"), std::string::npos);
    EXPECT_NE(s.find(" 41  0.020000 5\n-linetypes 4\n"), std::string::npos);
    EXPECT_NE(s.find(" 17 0.000000 1   0 0.010000 35 0\n-coordinates 1\n"), std::string::npos);
    EXPECT_NE(s.find(" 10 " + "« 1.0   normal  »"_cp.str() + " 0 1 10.000000 0.700000 3.000000 0.000000 1\n"),
              std::string::npos);
    EXPECT_NE(s.find(" 2 " + "«Folie 3» 1 1 «Vermaßung»"_cp.str() + "\n"), std::string::npos);
    EXPECT_EQ(Entities(s), "*ENTITIES\n-setcoorsys 0\n-setlayer 0\n-setlayer 4\n");
}

TEST(PlotFile, LineThenTriangleIds) {
    FILE* plot = std::tmpfile();
    FILE* oli = std::tmpfile();
    Open_Plot_File(plot, 0, 0, 10, 10, 1, 0, "t");
    Write_OLI_ShowGrafic_Head_Simple(oli, 0, 0, 10, 10, 1, 1);
    Draw_OLI_Line(0, 0, 1, 0);
    double x[3] = {0, 1, 0}, y[3] = {0, 0, 1};
    Fill_OLI_Triangle(x, y);
    const std::string s = File_Text(plot);
    Close_Plot_File();
    std::fclose(oli);
    Get_OLI_Grafic_State()->block_file = nullptr;
    EXPECT_EQ(Entities(s),
              "*ENTITIES\n-setcoorsys 0\n-setlayer 0\n"
              "-line @1 ( @1 0.000000 0.000000 ) #2 0 0 1 0.0\n-point @2 1.000000 0.000000\n"
              "-area / 0 0\n 3 0 ( @2 ( @3 0.000000 0.000000 ) #4 0 0 1 0.0 )\n"
              " 0 ( @3 ( @4 1.000000 0.000000 ) #5 0 0 1 0.0 )\n"
              " 0 ( @4 ( @5 0.000000 1.000000 ) #3 0 0 1 0.0 )\n");
}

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
    Fill_OLI_Ring(5, 5, 4, 2);
    const std::string s = File_Text(plot);
    Close_Plot_File();
    Close_Plot_File();  // nothing open any more: nothing happens
    std::fclose(oli);
    Get_OLI_Grafic_State()->block_file = nullptr;
    EXPECT_EQ(Entities(s),
              "*ENTITIES\n-setcoorsys 0\n-setlayer 0\n-opengroup\n-area / 1 0\n"
              " 2 0 ( @1 ( @1 5.000000 7.000000 ) #2 0 0 0 2.000000 )\n"
              " 0 ( @2 ( @2 5.000000 3.000000 ) #1 0 0 0 2.000000 )\n"
              " 2 0 ( @3 ( @3 5.000000 6.000000 ) #4 0 0 0 1.000000 )\n"
              " 0 ( @4 ( @4 5.000000 4.000000 ) #3 0 0 0 1.000000 )\n-closegroup\n");
    EXPECT_EQ(Is_Plot_File_Open(), 0);
}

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
