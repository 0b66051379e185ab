// Rows of the steel and aluminium parameter sheets and the layout data of the selection list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/textbytes.h"
#include "nad/nad_sheet_rows.h"
#include "nad_fixture.h"
#include "platform/system/ktwdesktop.h"

namespace {

using nad_test::NadTest;

class NadSheetRows : public NadTest {
protected:
    void Profile(const std::string& rules) {
        const auto exec = tmp / "exec";
        nad_test::Write_All(exec / "7K-KBX42" / "APP0731.DEF", "#NADS -1\n" + rules + "\n");
        ::setenv("EXEC", exec.c_str(), 1);
        KTW_Set_Application_Number(731);
    }
};

TEST_F(NadSheetRows, AllRulesShowEveryPartOpenOrClosed) {
    NAD_EC3_BLOCK block;
    Init_NAD_EC3_Block(&block);
    const auto parts = Get_EC3_Sheet_Parts(&block, 1);
    ASSERT_EQ(parts.size(), 6u);
    EXPECT_STREQ(parts[0].title, "EN 1993-1-1 (Eurocode 3, Grundnorm)");
    EXPECT_STREQ(parts[2].title, "EN 1993-1-8 (Eurocode 3, Anschlüsse)"_cp);
    EXPECT_EQ(*parts[0].open, 1);
    EXPECT_EQ(*parts[1].open, 0);
    EXPECT_TRUE(parts[1].rows.empty());  // closed parts show their headline only
    ASSERT_EQ(parts[2].rows.size(), 8u);
    EXPECT_EQ(parts[2].rows[3].number, &block.ec3_8.gamma_M3_ser);
    EXPECT_STREQ(parts[2].rows[3].subscript, "M3,ser");
    EXPECT_EQ(parts[2].rows[3].height, 18);

    // gamma_M0, gamma_M1, gamma_M2 with the note on bolts and welds, accidental rows, buckling.
    const auto& rows = parts[0].rows;
    ASSERT_GE(rows.size(), 5u);
    EXPECT_STREQ(rows[1].parameter[0], "");  // with the connection note: no situation text
    EXPECT_EQ(rows[2].number, &block.ec3_1.gamma_M0);
    EXPECT_STREQ(rows[4].explanation[2], "Schweißnaht, Blech auf Lochleibung"_cp);
    // f is editable only while it is given; k_c only while neither f nor the table is used.
    const NAD_SHEET_ROW *f_row = nullptr, *kc_row = nullptr;
    for (const auto& r : rows) {
        if (r.number == &block.ec3_1.f) f_row = &r;
        if (r.number == &block.ec3_1.k_c) kc_row = &r;
    }
    ASSERT_NE(f_row, nullptr);
    ASSERT_NE(kc_row, nullptr);
    EXPECT_EQ(f_row->editable, 0);
    EXPECT_EQ(kc_row->editable, 0);
    *Get_EC3_Sheet_Part_State(1) = 1;
    block.ec3_1.kc_from_table = 0;
    const auto again = Get_EC3_Sheet_Parts(&block, 1);
    EXPECT_EQ(again[1].rows.size(), 2u);
    for (const auto& r : again[0].rows) {
        if (r.number == &block.ec3_1.k_c) {
            EXPECT_EQ(r.editable, 1);
        }
    }
    *Get_EC3_Sheet_Part_State(1) = 0;
}

TEST_F(NadSheetRows, ProfileHidesParts) {
    Profile("0 0 0 11 0 0 0 0 0 100");
    NAD_EC3_BLOCK block;
    Init_NAD_EC3_Block(&block);
    const auto parts = Get_EC3_Sheet_Parts(&block, 0);
    ASSERT_EQ(parts.size(), 1u);
    const auto& rows = parts[0].rows;
    ASSERT_EQ(rows.size(), 5u);  // 6.1, (1), gamma_M0, gamma_M1, gamma_M2
    EXPECT_STREQ(rows[1].parameter[0], "ständige und vorüber-"_cp);
    EXPECT_EQ(rows[4].number, &block.ec3_1.gamma_M2);
    EXPECT_EQ(rows[4].editable, 0);

    NAD_EC9_BLOCK ec9;
    Init_NAD_EC9_Block(&ec9);
    const auto ec9_rows = Get_EC9_Sheet_Rows(&ec9, 1);
    ASSERT_EQ(ec9_rows.size(), 6u);  // 6.1.3, (1), M0, M1, 6.2, C
    EXPECT_EQ(ec9_rows[5].number, &ec9.constant_C);
    EXPECT_STREQ(ec9_rows[5].explanation[0], "Konstante C, Gleichnung 6.15");
}

TEST_F(NadSheetRows, Ec9RowsWithEveryRule) {
    NAD_EC9_BLOCK ec9;
    Init_NAD_EC9_Block(&ec9);
    const auto rows = Get_EC9_Sheet_Rows(&ec9, 1);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows.back().number, &ec9.gamma_Mp_ser);
    EXPECT_STREQ(rows.back().subscript, "Mp,ser");
}

TEST(NadSheetLayout, FlagCells) {
    const NAD_FLAG_CELL germany = Get_NAD_Flag_Cell(18);
    EXPECT_EQ(germany.x0, 0);
    EXPECT_EQ(germany.y0, 342);
    EXPECT_EQ(germany.x1, 25);
    EXPECT_EQ(germany.y1, 360);
    EXPECT_EQ(Get_Legacy_NAD_Flag_Cell(3).x0, 57);
    EXPECT_EQ(Get_Legacy_NAD_Flag_Cell(25).x0, 323);
    EXPECT_EQ(Get_Legacy_NAD_Flag_Cell(20).x0, 323);
}

int Six_Per_Character(const char* text) { return 6 * static_cast<int>(std::strlen(text)); }

TEST(NadSheetLayout, LongNamesAreShortened) {
    EXPECT_EQ(Shorten_NAD_Name("Kurz", 180, Six_Per_Character), "Kurz");
    const std::string cut = Shorten_NAD_Name("Ein sehr langer Name fuer einen Parametersatz", 180, Six_Per_Character);
    EXPECT_EQ(cut, "Ein sehr langer Name fuer e...");  // 30 characters of 6 px
    EXPECT_LE(Six_Per_Character(cut.c_str()), 180);
}

}  // namespace
