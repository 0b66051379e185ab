// Table writer: rows, special values, order, selection and refusal of too few columns.
#include "printlist/olitabelle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/textbytes.h"
#include "platform/system/messages.h"

namespace {

std::string Write_Table(int ncols, int nrows, OLI_TABLE_COLUMN* cols, unsigned flags, int extreme = 0,
                        const OLI_TABLE_SELECTION* selection = nullptr, bool use_selection = false) {
    FILE* f = std::tmpfile();
    if (use_selection) Write_OliTabelle_Selection(f, nrows, ncols, cols, selection);
    else OliTabelle(f, ncols, nrows, cols, nullptr, nullptr, extreme, flags, nullptr, nullptr, 0, nullptr);
    std::rewind(f);
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
    std::fclose(f);
    return out;
}

OLI_TABLE_COLUMN* One_Numeric_Column(const double* values) {
    OLI_TABLE_COLUMN* cols = nullptr;
    Alloc_OliTabelle_Columns(2, &cols);
    std::snprintf(cols[1].sub_heading, sizeof cols[1].sub_heading, "M");
    std::snprintf(cols[1].type, sizeof cols[1].type, "kNm");
    cols[1].width = 6;
    cols[1].decimals = 1;
    cols[1].data = values;
    return cols;
}

TEST(OliTabelle, SpecialValuesAndReverseOrder) {
    static const double v[3] = {1.0, 2e100, -2e100};
    OLI_TABLE_COLUMN* cols = One_Numeric_Column(v);
    const std::string out = Write_Table(2, 3, cols, 0x4 | 0x200);
    // largest absolute value among ordinary values is 1.0 (row 1), written underlined
    const auto r3 = out.find("    3    ---\n");
    const auto r2 = out.find("    2   n.e.\n");
    const auto r1 = out.find(static_cast<const char*>("    1 ╬u   1.0╬r\n"_cp));
    ASSERT_NE(r3, std::string::npos) << out;
    ASSERT_NE(r2, std::string::npos) << out;
    ASSERT_NE(r1, std::string::npos) << out;
    EXPECT_LT(r3, r2);
    EXPECT_LT(r2, r1);
    // layout line without group heading line, last column index 1; the unit centred in 1 + 6
    // characters (4 + 1 of the row number before it)
    EXPECT_EQ(out.rfind("#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 1\n", 0), 0u) << out;
    EXPECT_NE(out.find("\n        kNm\n"), std::string::npos) << out;
}

TEST(OliTabelle, AutomaticSelectionKeepsCourse) {
    // rising, a peak at row 3, falling through zero (sign change rows 5/6), flat tail
    static const double v[9] = {1, 2, 3, 4, 2, 1, -1, -1, -1};
    OLI_TABLE_COLUMN* cols = One_Numeric_Column(v);
    const std::string out = Write_Table(2, 9, cols, 0x4 | 0x10);
    for (const char* row : {"    1 ", "    4 ", "    6 ", "    7 ", "    9 "})
        EXPECT_NE(out.find(std::string("\n") + row), std::string::npos) << row << "\n" << out;
    for (const char* row : {"    2 ", "    3 ", "    8 "})
        EXPECT_EQ(out.find(std::string("\n") + row), std::string::npos) << row << "\n" << out;
}

TEST(OliTabelle, SelectionSeparatorAndShortSelectionRefused) {
    static const double v[2] = {5.0, 6.0};
    OLI_TABLE_COLUMN* cols = One_Numeric_Column(v);
    OLI_TABLE_SELECTION sel;
    Init_OliTabelle_Selection(&sel, 2);
    sel.flags = 0x4;
    sel.row_separators[0] = 1;
    const std::string out = Write_Table(2, 2, cols, 0, 0, &sel, true);
    EXPECT_NE(out.find(static_cast<const char*>("   5.0\n ╬{╬L 0 -1 -1 0.500000 0.500000 }\n"_cp)), std::string::npos)
        << out;
    OLI_TABLE_SELECTION short_sel;
    Init_OliTabelle_Selection(&short_sel, 1);
    FILE* f = std::tmpfile();
    EXPECT_EQ(Write_OliTabelle_Selection(f, 2, 2, cols, &short_sel), -1);
    std::fclose(f);
    Free_OliTabelle_Selection(&sel);
}

TEST(OliTabelle, TooFewColumnsRefusedWithMessage) {
    OLI_TABLE_COLUMN* cols = nullptr;
    Alloc_OliTabelle_Columns(4, &cols);
    OLI_TABLE_COLUMN five[5];
    KTW_Clear_Recorded_Messages();
    FILE* f = std::tmpfile();
    EXPECT_EQ(OliTabelle(f, 5, 1, five, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr), -1);
    std::fclose(f);
    ASSERT_EQ(KTW_Recorded_Message_Texts().size(), 1u);
    EXPECT_EQ(KTW_Recorded_Message_Texts()[0],
              "Fehler in Funktion 'OliTabelle': zu wenig Spalten allociert! -> Programmabbruch");
}

TEST(OliTabelle, CellGraphics) {
    FILE* f = std::tmpfile();
    Write_OLI_Cell_Bar(f, 1, 70, 0.1, 0.9, 1.5, -0.5);
    Write_OLI_Cell_Fill(f, 0, 3);
    std::rewind(f);
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
    std::fclose(f);
    EXPECT_EQ(out,
              static_cast<const char*>(" ╬{╬R 3840 0.100000 0.900000 0.000000 1.000000 }  ╬{╬R 3 -1 -1 -1 -1} "_cp));
}

std::string Golden(const char* name) {
    std::ifstream in(std::filesystem::path(KB_TEST_DATA_DIR) / "printlist" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Cell(const OLI_TABLE_COLUMN& c, const void* data, int row, int column_width, int extreme = 0,
                 int highlight = 0, int footnote = 0) {
    char buffer[512];
    const int n = Format_OliTabelle_Cell(&c, data, row, c.width, column_width, c.decimals, c.factor, extreme, highlight,
                                         buffer, sizeof buffer, footnote);
    EXPECT_EQ(n, static_cast<int>(std::strlen(buffer)));
    return buffer;
}

OLI_TABLE_COLUMN Column(const char* type, int width, int decimals) {
    OLI_TABLE_COLUMN c;
    std::snprintf(c.type, sizeof c.type, "%s", type);
    c.width = width;
    c.decimals = decimals;
    return c;
}

TEST(OliTabelleCell, EveryKindOfCell) {
    Clear_OliTabelle_Footnotes();
    static const double values[3] = {12.5, 0.0, 2e100};
    static const char texts[2][10] = {"abc", "Stab 2"};
    static const char chars[2] = {'x', 'y'};
    static char marked[1][10];
    ASSERT_LT(std::snprintf(marked[0], sizeof marked[0], "%s", static_cast<const char*>("M╬/2╬r"_cp)),
              static_cast<int>(sizeof marked[0]));
    OLI_TABLE_BAR_RECORD bars[3];
    bars[0].count = 5;
    bars[0].spacing = 0.15;
    std::snprintf(bars[0].designation, sizeof bars[0].designation, "%s", static_cast<const char*>("Ø12"_cp));
    bars[1].count = 4;
    bars[1].bundle = 2;
    bars[1].spacing = 0.1;
    std::snprintf(bars[1].designation, sizeof bars[1].designation, "%s", static_cast<const char*>("Ø16"_cp));
    bars[2].count = -1;

    const OLI_TABLE_COLUMN kn = Column("kN", 4, 1);
    const OLI_TABLE_COLUMN area = Column("cm╬/2"_cp, 4, 2);
    const OLI_TABLE_COLUMN text = Column("TXT", 10, 0);
    const OLI_TABLE_COLUMN row_number = Column("ZZ", 4, 0);
    const OLI_TABLE_COLUMN one_char = Column("CHAR", 1, 0);
    const OLI_TABLE_COLUMN bar = Column("GEW", 4, 0);
    struct Case {
        std::string got, want;
    } cases[] = {
        // " " + formatNumber(value, width 8, 1 decimal)
        {Cell(kn, values, 0, 8), "     12.5"},
        {Cell(kn, values, 0, 8, 1), " ╬u    12.5╬r"_cp.operator std::string_view().data()},
        {Cell(kn, values, 0, 8, 0, 1), " ╬b    12.5╬r"_cp.operator std::string_view().data()},
        // an area of zero is a centred dash: left = round((5 - 1) / 2) = 2
        {Cell(area, values, 1, 5), "   -  "},
        {Cell(kn, values, 2, 6), "   n.e."},
        // text cell: two blanks, the text, padded to width - 1
        {Cell(text, texts, 0, 6), "  abc  "},
        {Cell(text, texts, 1, 5), "  Stab"},
        // cut at 2 bytes would end on the mark byte of "╬/": the lone mark byte is left out
        {Cell(text, marked, 0, 3), "  M "},
        {Cell(text, marked, 0, 4), "  M╬/  "_cp.operator std::string_view().data()},
        // row number: index + 1
        {Cell(row_number, nullptr, 2, 4), "    3"},
        {Cell(one_char, chars, 1, 5), "   y  "},
        // bar layers right-aligned in 12: "5 Ø12 150" is 9 characters wide
        {Cell(bar, bars, 0, 12), "    ╬b╬u5 Ø12 150╬r"_cp.operator std::string_view().data()},
        {Cell(bar, bars, 1, 18), " ╬b╬u4 Ø16 100 2er Bnd.╬r"_cp.operator std::string_view().data()},
        {Cell(bar, bars, 2, 6), "   --- "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << textbytes::Cp_To_Utf8(c.got);
}

TEST(OliTabelleCell, FootnoteLabelCountedAndPadded) {
    Clear_OliTabelle_Footnotes();
    Add_OliTabelle_Footnote(7, "a)", "Wert geschätzt"_cp);
    Add_OliTabelle_Footnote(8, "bb)", "zweite Fußnote"_cp);
    Add_OliTabelle_Footnote(7, "c)", "gleicher Schlüssel");  // key present: not added
    EXPECT_EQ(Get_OliTabelle_Footnote_Count(), 2);
    static const double values[1] = {1.0};
    static const int keys[1] = {7};
    OLI_TABLE_COLUMN c = Column("kN", 4, 0);
    c.row_footnotes = keys;
    // raised label "a)", padded to the widest label (3): one blank
    EXPECT_EQ(Cell(c, values, 0, 4, 0, 0, 7), std::string("    1╬/a)╬r "_cp.operator std::string_view().data()));
    // an unknown key: no label, padded by the whole label width
    EXPECT_EQ(Cell(c, values, 0, 4, 0, 0, 99), "    1   ");
    char small[4];
    EXPECT_EQ(Format_OliTabelle_Cell(&c, values, 0, 4, 4, 0, 1.0, 0, 0, small, sizeof small, 0), 3);
    EXPECT_STREQ(small, "   ");
    EXPECT_EQ(Format_OliTabelle_Cell(nullptr, values, 0, 4, 4, 0, 1.0, 0, 0, small, sizeof small, 0), -1);
    Clear_OliTabelle_Footnotes();
}

std::string Read_Back(FILE* f) {
    std::rewind(f);
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
    std::fclose(f);
    return out;
}

TEST(OliTransposedTable, AgainstGolden) {
    static const double moments[2] = {12.5, -3.4};
    OLI_TABLE_BAR_RECORD bars[2];
    bars[0].count = 5;
    bars[0].spacing = 0.15;
    std::snprintf(bars[0].designation, sizeof bars[0].designation, "%s", static_cast<const char*>("Ø12"_cp));
    OLI_TRANSPOSED_ITEM items[2];
    std::snprintf(items[0].name, sizeof items[0].name, "Moment");
    std::snprintf(items[0].type, sizeof items[0].type, "kNm");
    items[0].decimals = 1;
    items[0].data = moments;
    std::snprintf(items[1].name, sizeof items[1].name, "Bew.");
    std::snprintf(items[1].type, sizeof items[1].type, "GEW");
    items[1].data = bars;
    FILE* f = std::tmpfile();
    Write_OLI_Transposed_Table(f, 2, 2, items);
    const std::string out = Read_Back(f);
    EXPECT_EQ(out, Golden("transposed.oli")) << textbytes::Cp_To_Utf8(out);

    char cell[64];
    EXPECT_EQ(Format_OLI_Transposed_Cell(&items[0], 1, 6, cell, sizeof cell), 7);
    EXPECT_STREQ(cell, "   -3.4");
    // nothing without a file or items
    Write_OLI_Transposed_Table(nullptr, 2, 2, items);
    FILE* g = std::tmpfile();
    Write_OLI_Transposed_Table(g, 0, 2, items);
    EXPECT_EQ(Read_Back(g), "");
}

TEST(OliFactorTable, AgainstGolden) {
    OLI_TABLE_COLUMN* mine = nullptr;
    Alloc_OliTabelle_Columns(2, &mine);  // the caller's descriptors stay valid and untouched
    std::snprintf(mine[1].type, sizeof mine[1].type, "kN");
    OLI_FACTOR_TABLE table;
    ASSERT_EQ(Init_OLI_Factor_Table(2, 2, &table), 0);
    table.factors = {1.35, 1.5, 1.0, 0.0};
    FILE* f = std::tmpfile();
    EXPECT_EQ(Write_OLI_Factor_Table(f, &table), 0);
    const std::string out = Read_Back(f);
    EXPECT_EQ(out, Golden("factor_table.oli")) << textbytes::Cp_To_Utf8(out);
    EXPECT_STREQ(mine[1].type, "kN");
    EXPECT_EQ(std::string(Get_OLI_Factor_Row_Key(0)),
              std::string("Lf1+Lf2╬/.╬r"_cp.operator std::string_view().data()));
    EXPECT_EQ(std::string(Get_OLI_Factor_Row_Key(2)), "");
    Free_OLI_Factor_Table(&table);
    EXPECT_EQ(table.rows, 0);
    // more load cases than factor columns, or factors that do not match the size: refused
    EXPECT_EQ(Init_OLI_Factor_Table(OLI_FACTOR_TABLE_MAX_CASES + 1, 2, &table), -1);
    OLI_FACTOR_TABLE bad;
    Init_OLI_Factor_Table(2, 2, &bad);
    bad.factors.pop_back();
    FILE* g = std::tmpfile();
    EXPECT_EQ(Write_OLI_Factor_Table(g, &bad), -1);
    EXPECT_EQ(Read_Back(g), "");
}

}  // namespace

namespace {

TEST(OliTabelle, NumericColumnKinds) {
    struct Case {
        const char* type;
        int numeric;
    };
    // Row numbers, characters, texts (with or without unit) and bars are not numeric; any
    // other type text is the unit of a numeric column.
    const Case cases[] = {{"ZZ", 0},  {"CHAR", 0}, {"TXT", 0}, {"TXT mm", 0},
                          {"GEW", 0}, {"kNm", 1},  {"mm", 1},  {"", 1}};
    for (const Case& c : cases) {
        OLI_TABLE_COLUMN col;
        std::snprintf(col.type, sizeof col.type, "%s", c.type);
        EXPECT_EQ(Is_OliTabelle_Numeric_Column(&col), c.numeric) << c.type;
    }
    EXPECT_EQ(Is_OliTabelle_Numeric_Column(nullptr), 0);
}

TEST(OliTabelle, RowLimitSwitchesTheLongTableFlags) {
    static const double v[3] = {1.0, 2.0, 3.0};
    OLI_TABLE_COLUMN* cols = One_Numeric_Column(v);
    // Three rows: below the limit of 100, at a limit of 3 and of 2 the long-table flags come first.
    EXPECT_EQ(Write_Table(2, 3, cols, 0).find("#OLI_FLAGS 640\n"), std::string::npos);
    Set_OliTabelle_Row_Limit(3);
    EXPECT_EQ(Write_Table(2, 3, cols, 0).rfind("#OLI_FLAGS 640\n", 0), 0u);
    Set_OliTabelle_Row_Limit(4);
    EXPECT_EQ(Write_Table(2, 3, cols, 0).find("#OLI_FLAGS 640\n"), std::string::npos);
    Set_OliTabelle_Row_Limit(100);
}

}  // namespace
