// Symbol lists, span tests, comparisons, title lines and pictures of the print-list elements.
#include "printlist/olielements.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "printlist/olifile.h"
#include "printlist/oliheading.h"
#include "printlist/oliwriter.h"
#include "tests/test_support.h"

namespace {

std::string Cp(const char* t) { return t; }

TEST(SymbolList, CountMarkResetAndDrop) {
    Clear_OLI_Symbol_List();
    EXPECT_EQ(Get_OLI_Symbol_Count(), 0);
    for (int i = 1; i <= 4; ++i) Add_OLI_Symbol_Number("d%d", "Durchmesser %d", i);
    EXPECT_EQ(Get_OLI_Symbol_Count(), 4);
    Mark_OLI_Symbol_List();
    Add_OLI_Symbol_Number("e%d", "Randabstand %d", 1);
    Add_OLI_Symbol_Number("e%d", "Randabstand %d", 2);
    EXPECT_EQ(Get_OLI_Symbol_Count(), 6);
    Reset_OLI_Symbol_List_To_Mark();
    EXPECT_EQ(Get_OLI_Symbol_Count(), 4);
    Reset_OLI_Symbol_List_To_Mark();  // nothing added since: stays
    EXPECT_EQ(Get_OLI_Symbol_Count(), 4);
    Drop_OLI_Symbols(0);
    Drop_OLI_Symbols(-2);
    EXPECT_EQ(Get_OLI_Symbol_Count(), 4);
    Drop_OLI_Symbols(1);
    EXPECT_EQ(Get_OLI_Symbol_Count(), 3);
    Drop_OLI_Symbols(10);  // never below zero
    EXPECT_EQ(Get_OLI_Symbol_Count(), 0);
    Clear_OLI_Symbol_List();
}

TEST(SymbolList, NumberedSymbolsAndReferences) {
    Clear_OLI_Symbol_List();
    Clear_OLI_References();
    // "d2" + "╬r - " (5 bytes) + "Durchmesser Schraube 2" (22) + "╬r" (2) = 31 characters.
    EXPECT_EQ(Add_OLI_Symbol_Number("d%d", "Durchmesser Schraube %d", 2), 31);
    EXPECT_EQ(Add_OLI_Symbol_Number("d%d", "anders %d", 2), 0);  // the same symbol is kept once
    // Reference 1 is the first literature entry; "A3" + "╬r - " + "siehe [1]" + "╬r" = 18.
    EXPECT_EQ(Add_OLI_Symbol_Number_Reference("A%d", "siehe [%d]", 3, "EN 1993-1-8"), 18);
    EXPECT_EQ(Add_OLI_Reference("EN 1993-1-8"), 1);
    EXPECT_EQ(Get_OLI_Symbol_Count(), 2);
    Scratch_Stream s;
    End_OLI_Paragraph(nullptr);
    Write_OLI_Symbol_List_Rows(s.get());
    // Both lines fit in one row (17 cm, no margin: 160 characters).
    EXPECT_EQ(s.Bytes(), Cp("#OLI_SETYPOS 1 0.100\n\n#SHOWPARA\n0x0\n3\n-1\n"
                            " d2╬r - Durchmesser Schraube 2╬r     A3╬r - siehe [1]╬r     \n"
                            "#END_OF_TEXT\n0x0\n-1\n#OLI_SETYPOS 1 0.400\n"_cp));
    Clear_OLI_Symbol_List();
    Clear_OLI_References();
}

TEST(SymbolList, PerCentInTheSymbolIsText) {
    Clear_OLI_Symbol_List();
    // "%%s%d" with 7 gives the symbol "%s7"; it must stay text in the line and not take an
    // argument: "%s7" (3) + "╬r - " (5) + "Anteil 7" (8) + "╬r" (2) = 18.
    EXPECT_EQ(Add_OLI_Symbol_Number("%%s%d", "Anteil %d", 7), 18);
    Scratch_Stream s;
    End_OLI_Paragraph(nullptr);
    Write_OLI_Symbol_List_Rows(s.get());
    EXPECT_NE(s.Bytes().find(Cp(" %s7╬r - Anteil 7╬r     \n"_cp)), std::string::npos) << s.Bytes();
    Clear_OLI_Symbol_List();
}

TEST(SymbolList, RowsBreakAtTheLineLimit) {
    Clear_OLI_Symbol_List();
    // Each line: 2 + 5 + 60 + 2 = 69 characters, 74 with the five blanks; two make 148 <= 160,
    // a third would pass the limit and starts the next row.
    const std::string text(60, 'x');
    for (int i = 1; i <= 3; ++i) Add_OLI_Symbol_Number("s%d", text.c_str(), i);
    Scratch_Stream s;
    End_OLI_Paragraph(nullptr);
    Write_OLI_Symbol_List_Rows(s.get());
    const std::string out = s.Bytes();
    size_t rows = 0, at = 0;
    while ((at = out.find("#SHOWPARA", at)) != std::string::npos) ++rows, ++at;
    EXPECT_EQ(rows, 2u);
    EXPECT_NE(out.find(Cp("╬r     \n#END_OF_TEXT\n0x0\n-1\n\n#SHOWPARA\n0x0\n3\n-1\n s3╬r"_cp)), std::string::npos);
    Scratch_Stream none;
    Clear_OLI_Symbol_List();
    Write_OLI_Symbol_List_Rows(none.get());  // empty list: nothing
    Write_OLI_Symbol_List(none.get());
    Write_OLI_Symbol_List(nullptr);
    EXPECT_EQ(none.Bytes(), "");
}

TEST(SymbolList, TwoColumnListSetsColumnStyleThree) {
    Clear_OLI_Symbol_List();
    Add_OLI_Symbol_Number("t%d", "Blechdicke %d", 1);
    Set_OLI_Column_Style(0);
    EXPECT_EQ(Get_OLI_Column_Style(), 0);
    Scratch_Stream s;
    End_OLI_Paragraph(nullptr);
    Write_OLI_Symbol_List(s.get());
    EXPECT_EQ(Get_OLI_Column_Style(), 3);
    const std::string out = s.Bytes();
    EXPECT_EQ(out.rfind("#OLI_SETYPOS 1 0.100\n", 0), 0u);
    EXPECT_NE(out.find("t1"), std::string::npos);
    EXPECT_NE(out.find("Blechdicke 1"), std::string::npos);
    EXPECT_EQ(out.find("╬r - "_cp.str()), std::string::npos);  // the cells, not the joined line
    Clear_OLI_Symbol_List();
}

TEST(TextSpans, OpenSpansBeforeThePosition) {
    struct Case {
        int (*test)(const char*, int);
        const char* text;
        int position;
        int expected;
    };
    // A span is open at a position when its mark stands before it and no reset follows.
    const Case cases[] = {
        {Is_In_OLI_Bold_Span, "a╬bXY╬r z", 4, 1},  // inside "XY"
        {Is_In_OLI_Bold_Span, "a╬bXY╬r z", 8, 0},  // after the reset
        {Is_In_OLI_Bold_Span, "a╬bXY╬r z", 1, 0},  // before the mark
        {Is_In_OLI_S_Span, "╬sAB", 3, 1},
        {Is_In_OLI_S_Span, "╬bAB", 3, 0},
        {Is_In_OLI_Subscript, "F╬\\Rd", 3, 1},
        {Is_In_OLI_Superscript, "cm╬/2", 4, 1},
        {Is_In_OLI_Superscript, "cm╬\\2", 4, 0},
        {Is_In_OLI_Underscore_Span, "╬_u╬r╬_v", 7, 1},  // opened again after the reset
        {Is_In_OLI_Underscore_Span, "╬_u╬r", 5, 0},
    };
    for (const Case& c : cases) {
        const std::string text = textbytes::Utf8_To_Cp(c.text);
        EXPECT_EQ(c.test(text.c_str(), c.position) != 0, c.expected != 0) << c.text << " at " << c.position;
    }
}

TEST(Comparisons, ComparisonTextAndTail) {
    struct Case {
        double a, b;
        int type;
        const char* name;
        const char* unit;
        const char* expected;
    };
    // Rounded at 2 decimals, tolerance 0.5; the tail names the value that decides.
    const Case cases[] = {
        {9.0, 10.0, 1, "N", "kN", "9.00 kN < 10.00 kN  → N = 9.00 kN"},  // other type: a when a < b
        {11.0, 10.0, 1, "N", "kN", "11.00 kN > 10.00 kN"},
        {11.0, 10.0, 2, "N", "kN", "11.00 kN > 10.00 kN  → N = 11.00 kN"},  // type 2: a when a > b
        {9.0, 10.0, 3, "N", "kN", "9.00 kN < 10.00 kN  → N = 10.00 kN"},    // type 3: b when a < b
        {11.0, 10.0, 4, "R", "kN", "11.00 kN > 10.00 kN  → R = 10.00 kN"},  // type 4: b when a > b
        {11.0, 10.0, 3, "N", "kN", "11.00 kN > 10.00 kN"},
        {9.0, 10.0, 1, nullptr, "kN", "9.00 kN < 10.00 kN"},
        {10.0, 10.0, 1, "N", "", "10.00 = 10.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp(Format_OLI_Comparison(c.a, c.b, 2, 0.5, c.type, c.name, c.unit)),
                  textbytes::Utf8_To_Cp(c.expected))
            << c.expected;
    // A per cent sign in the unit is copied, not taken as a format.
    EXPECT_EQ(Cp(Format_OLI_Comparison(1, 2, 0, 0, 1, nullptr, "%s")), "1 %s < 2 %s");
}

TEST(CheckLines, VerdictAndEmphasis) {
    Scratch_Stream s;
    End_OLI_Paragraph(nullptr);
    // 8.0 <= 10.0 holds: no emphasis, the ok text.
    EXPECT_EQ(Write_OLI_Check_Line(s.get(), "Fv", 8.0, "<=", 10.0, 1, "kN", "ok", "versagt"), 1);
    EXPECT_NE(s.Bytes().find(Cp(" Fv 8.0 < 10.0╬r kN ok\n"_cp)), std::string::npos);
    Scratch_Stream t;
    // 12.5 <= 10.0 fails: bold comparison with its tail, bold fail text.
    EXPECT_EQ(Write_OLI_Check_Line(t.get(), "Fv", 12.5, "<=", 10.0, 1, "kN", "ok", "versagt"), 0);
    EXPECT_NE(t.Bytes().find(Cp(" Fv ╬b12.5 > 10.0  →  Fv = 10.0╬r kN ╬bversagt"_cp)), std::string::npos);
    EXPECT_NE(t.Bytes().find("!!"), std::string::npos);
    EXPECT_EQ(Write_OLI_Check_Line(nullptr, "Fv", 10.04, "<=", 10.0, 1, "kN", "ok", "versagt"), 1);  // 10.0 <= 10.0
    End_OLI_Paragraph(nullptr);
}

TEST(TitleLines, MainAndAlwaysTitles) {
    End_OLI_Paragraph(nullptr);
    EXPECT_EQ(Print_List_Of([](FILE* f) { Write_OLI_Main_Title(f, "Knoten %d", 1); }),
              "\n#SHOWPARA\n0x0\n5\n-1\n Knoten 1\n#END_OF_TEXT\n0x0\n-1\n");
    EXPECT_EQ(Print_List_Of([](FILE* f) { Write_OLI_Title_Line_Always(f, "Blech %s", "A"); }),
              "\n#SHOWPARA\n0x0\n3\n-1\n Blech A\n#END_OF_TEXT\n0x0\n-1\n");
    Set_OLI_Layout_Number(334);
    EXPECT_EQ(Print_List_Of([](FILE* f) { Write_OLI_Main_Title(f, "Knoten"); }),
              "#SHOWTABLE\n 1 0 0\n Knoten\n 0 0 0 0\n#OLI_SETYPOS 1 -0.900\n");
    EXPECT_EQ(Print_List_Of([](FILE* f) { Write_OLI_Title_Line_Always(f, "Blech"); }),
              "#SHOWTABLE\n 0 0 1\n Blech\n 0 0 0 0\n#OLI_SETYPOS 1 -0.850\n");
    Set_OLI_Layout_Number(338);
    Write_OLI_Main_Title(nullptr, "x");
}

TEST(TitleLines, TabbedLineFormatEqualsTheUnformattedLine) {
    End_OLI_Paragraph(nullptr);
    const std::string formatted =
        Print_List_Of([](FILE* f) { Write_OLI_Tabbed_Line_Format(f, 4.5, "e%d = %.1f mm", 1, 35.0); });
    const std::string plain = Print_List_Of([](FILE* f) { Write_OLI_Tabbed_Line(f, 4.5, "e1 = 35.0 mm"); });
    EXPECT_EQ(formatted, plain);
    EXPECT_NE(formatted.find(" e1 = 35.0 mm"), std::string::npos);
}

TEST(Pictures, FontPictureWithFolderAndFramedPicture) {
    Set_OLI_Picture_Folder("bilder\\");
    EXPECT_EQ(Print_List_Of([](FILE* f) { Write_OLI_Font_Picture(f, 4, 2.5, "knoten.wmf"); }),
              "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 4.0 0 2.5\n 27 0 2.5 %FONT%\\bilder\\knoten.wmf\n-1\n"
              "#OLI_SETYPOS 1 -0.300\n");
    Set_OLI_Picture_Folder(nullptr);
    EXPECT_EQ(Print_List_Of([](FILE* f) { Write_OLI_Font_Picture(f, 4, 2.5, "knoten.wmf"); }),
              "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 4.0 0 2.5\n 27 0 2.5 %FONT%\\knoten.wmf\n-1\n"
              "#OLI_SETYPOS 1 -0.300\n");
    // The frame: four lines around 0..4 x 0..2.5.
    EXPECT_EQ(Print_List_Of([](FILE* f) { Write_OLI_Framed_Font_Picture(f, 4, 2.5, "k.wmf"); }),
              "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 4.0 0 2.5\n 27 0 2.5 %FONT%\\k.wmf\n"
              " 1  0.000000 0.000000 4.000000 0.000000\n 1  4.000000 0.000000 4.000000 2.500000\n"
              " 1  4.000000 2.500000 0.000000 2.500000\n 1  0.000000 2.500000 0.000000 0.000000\n-1\n"
              "#OLI_SETYPOS 1 -0.300\n");
    EXPECT_EQ(Print_List_Of([](FILE* f) { Write_OLI_Font_Picture(f, 4, 2.5, nullptr); }), "");
}

TEST(TextBlocks, StripTrailingZerosSwitch) {
    EXPECT_EQ(Get_OLI_Strip_Trailing_Zeros(), 0);
    Set_OLI_Strip_Trailing_Zeros(1);
    EXPECT_EQ(Get_OLI_Strip_Trailing_Zeros(), 1);
    Set_OLI_Strip_Trailing_Zeros(0);
}

TEST(MessageLists, TwoAndThreeColumnListsAreColumnCells) {
    struct Case {
        int columns;
        unsigned index;
    };
    for (const Case c : {Case{2, 7}, Case{3, 8}}) {
        End_OLI_Paragraph(nullptr);
        if (c.columns == 2) Open_Message_List_2_Columns(c.index, 0.5, 4.0);
        else Open_Message_List_3_Columns(c.index, 0.5, 4.0, 8.0);
        EXPECT_EQ(Is_Message_List_Open(c.index), 1);
        for (const char* cell : {"a", "b", "c", "d", "e", "f"}) Add_Message_List_Line(c.index, "%s", cell);
        const std::string list = Print_List_Of([&](FILE* f) { Write_Message_List(c.index, 0, f); });
        EXPECT_EQ(Is_Message_List_Open(c.index), 0);
        // The same cells written by hand at the same column positions (first position 0.5: every
        // cell, the first as well, starts at a tab).
        const std::string by_hand = Print_List_Of([&](FILE* f) {
            if (c.columns == 2) Set_OLI_Columns_2(0.5, 4.0);
            else Set_OLI_Columns_3(0.5, 4.0, 8.0);
            for (const char* cell : {"a", "b", "c", "d", "e", "f"}) Write_OLI_Column_Cell(f, "%s", cell);
            End_OLI_Columns(f);
        });
        EXPECT_EQ(list, by_hand) << c.columns;
        EXPECT_NE(list.find(c.columns == 2 ? " ╬ta╬tb\n"_cp.str() : " ╬ta╬tb╬tc\n"_cp.str()), std::string::npos)
            << list;
    }
    Open_Message_List_2_Columns(99, 1, 2);  // no such list: nothing opened
    EXPECT_EQ(Is_Message_List_Open(99), 0);
}

TEST(MessageLists, FramedTitlesUseSmallLines) {
    End_OLI_Paragraph(nullptr);
    Open_Message_List(9);
    Add_Message_List_Line(9, "Erste");
    Add_Message_List_Line(9, "Zweite");
    // Two text lines of 0.286 cm: h = (2 + 0.8) x 0.286 = 0.8008 cm, reserved h + 0.5.
    const std::string out = Print_List_Of([](FILE* f) { Write_OLI_Framed_Message_List_Titles(f, 9, 4.0); });
    EXPECT_EQ(out.rfind("#OLI_RESERVE 1.301\n", 0), 0u) << out;
    EXPECT_NE(out.find(" 1  0.000000 0.800800 4.000000 0.800800\n"), std::string::npos) << out;
    // Each line a title line of paragraph style 3.
    EXPECT_NE(out.find("\n#SHOWPARA\n0x0\n3\n-1\n Erste\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" Zweite\n"), std::string::npos);
    EXPECT_EQ(Is_Message_List_Open(9), 0);
}

TEST(TitleLines, VersionTitleStandsAtTheRightEdge) {
    End_OLI_Paragraph(nullptr);
    static char version[] = "KNOTENBLECH 3.1";
    Set_OLI_Version_Reader([](const char*) -> char* { return version; });
    // 15 characters: left margin 17 + 1 - 0.13333 x 15 = 16.00005 cm, then back to 0.
    EXPECT_EQ(Print_List_Of([](FILE* f) { Write_OLI_Version_Title(f, "kbx"); }),
              "#OLI_MARGINS 1 16.000 0.000\n\n#SHOWPARA\n0x0\n3\n-1\n KNOTENBLECH 3.1\n#END_OF_TEXT\n0x0\n-1\n"
              "#OLI_MARGINS 1 0.000 0.000\n");
    // No version text: the folder in capitals, 16 characters: 18 - 2.13328 = 15.86672 cm.
    Set_OLI_Version_Reader([](const char*) -> char* { return nullptr; });
    EXPECT_EQ(Print_List_Of([](FILE* f) { Write_OLI_Version_Title(f, "kbx"); }),
              "#OLI_MARGINS 1 15.867 0.000\n\n#SHOWPARA\n0x0\n3\n-1\n KBX Version: ???\n#END_OF_TEXT\n0x0\n-1\n"
              "#OLI_MARGINS 1 0.000 0.000\n");
    Set_OLI_Version_Reader(nullptr);
    EXPECT_DOUBLE_EQ(Get_OLI_Left_Margin(), 0.0);
}

}  // namespace
