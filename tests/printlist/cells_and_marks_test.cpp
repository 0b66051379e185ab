// Number cells, inline cell lines and the marked texts and verdict lines of the print list, byte
// for byte as the report format defines them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "printlist/olifile.h"
#include "printlist/olitabelle.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "tests/test_support.h"

namespace {

TEST(NumberCells, FixedWidthsAndDecimals) {
    Scratch_Stream cells;
    Write_OLI_Number_Cell_4_1(cells.get(), 3.14159);  // " %4.1lf"
    Write_OLI_Number_Cell_7_1(cells.get(), 12.345);   // " %7.1lf"
    Write_OLI_Number_Cell_9_2(cells.get(), 1234.5);   // " %9.2lf"
    EXPECT_EQ(cells.Bytes(), "  3.1    12.3   1234.50");
}

// Inline lines of a cell: coordinates clamped to 0..1; the double line at y - 0.1 and y + 0.1.
TEST(CellLines, ClampedAndDoubled) {
    Scratch_Stream line;
    Write_OLI_Cell_Line(line.get(), -0.5, 0.25, 0.5, 2.0);
    EXPECT_EQ(line.Bytes(), std::string(" ╬{╬L 0 0.000000 0.250000 0.500000 1.000000 } "_cp));
    Scratch_Stream twice;
    Write_OLI_Cell_Double_Line(twice.get(), 0.5);
    EXPECT_EQ(twice.Bytes(), std::string(" ╬{╬L 0 -1 -1 0.400000 0.400000 }  ╬{╬L 0 -1 -1 0.600000 0.600000 } "_cp));
}

TEST(MarkedTexts, AlertAndPurple) {
    const std::string red = Get_Colour_Mark_Red(), purple = Get_Colour_Mark_Purple(), reset = Get_Colour_Mark_Reset();
    EXPECT_EQ(std::string(Get_Alert_Text("zu klein")), red + std::string("╬Hzu klein !!"_cp) + reset);
    EXPECT_EQ(std::string(Get_Purple_Text("Hinweis")), purple + "Hinweis" + reset);
}

TEST(VerdictMarks, SwitchedOffTheyAreEmpty) {
    const std::string ok = Get_Verdict_Mark_Ok();
    EXPECT_FALSE(ok.empty());
    Set_Verdict_Marks_Off(1);
    EXPECT_EQ(std::string(Get_Verdict_Mark_Ok()), "");
    EXPECT_EQ(std::string(Get_Verdict_Mark_Note()), "");
    Set_Verdict_Marks_Off(0);
    EXPECT_EQ(std::string(Get_Verdict_Mark_Ok()), ok);
}

TEST(VerdictLines, OkAndNotCalculated) {
    const std::string ok = Print_List_Of([](std::FILE* oli) { Write_OLI_Ok_Line(oli, "Abscheren"); });
    EXPECT_TRUE(Contains(ok, std::string("Abscheren  ") + Get_Verdict_Mark_Ok() + "\n")) << ok;
    const std::string labelled =
        Print_List_Of([](std::FILE* oli) { Write_OLI_Not_Calculated_Line(oli, "Lochleibung"); });
    EXPECT_TRUE(Contains(
        labelled, std::string("Lochleibung: Berechnung nicht durchgeführt "_cp) + Get_Verdict_Mark_Note() + "\n"))
        << labelled;
    const std::string bare = Print_List_Of([](std::FILE* oli) { Write_OLI_Not_Calculated_Line(oli, ""); });
    EXPECT_FALSE(Contains(bare, ": "));
    EXPECT_TRUE(Contains(bare, std::string("Berechnung nicht durchgeführt "_cp)));
}

}  // namespace
