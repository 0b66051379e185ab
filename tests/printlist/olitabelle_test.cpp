// Table writer: rows, special values, order, selection and refusal of too few columns.
#include "printlist/olitabelle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "platform/vemowin/messages.h"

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
    EXPECT_EQ(out, static_cast<const char*>(" ╬{╬R 3840 0.100000 0.900000 0.000000 1.000000 }  ╬{╬R 3 -1 -1 -1 -1} "_cp));
}

}  // namespace
