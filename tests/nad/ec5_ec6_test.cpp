// Timber and masonry blocks: defaults against EN 1995-1-1 and EN 1996-1-1, records of older
// versions, compare, copy, the prints and the masonry sheet rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "nad/nad_ec5.h"
#include "nad/nad_ec6.h"
#include "nad/nad_record.h"
#include "nad/nad_sheet_rows.h"
#include "nad_fixture.h"
#include "platform/system/ktwdesktop.h"

namespace {

using nad_test::Text_File;

// EN 1995-1-1 Table 2.3: gamma_M 1.3 solid timber, 1.2 LVL/plywood/OSB, 1.3 connections, 1.25
// punched metal plates, 1.0 accidental (the block keeps 1.3 for glulam where the standard
// recommends 1.25); Table 3.1 k_mod of solid timber; Table 3.2 k_def 0.6 / 0.8 / 2.0;
// 6.1.7(2) k_cr = 0.67.
TEST(NadEc5, Defaults) {
    NAD_EC5_BLOCK b;
    ASSERT_EQ(Init_NAD_EC5_Block(&b), &b);
    EXPECT_EQ(b.version, 17);
    EXPECT_DOUBLE_EQ(b.gamma_M_solid, 1.3);
    EXPECT_DOUBLE_EQ(b.gamma_M_glulam, 1.3);
    EXPECT_DOUBLE_EQ(b.gamma_M_lvl, 1.2);
    EXPECT_DOUBLE_EQ(b.gamma_M_connections, 1.3);
    EXPECT_DOUBLE_EQ(b.gamma_M_nail_plates, 1.25);
    EXPECT_DOUBLE_EQ(b.gamma_M_accidental, 1.0);
    // The first index is the load duration from permanent (0) to instantaneous (4), the second the
    // service class less one. Mixing them up would go unnoticed by the compiler but read other
    // values.
    EXPECT_DOUBLE_EQ(b.k_mod[0][0], 0.6);  // permanent, service class 1
    EXPECT_DOUBLE_EQ(b.k_mod[2][0], 0.8);  // medium-term
    EXPECT_DOUBLE_EQ(b.k_mod[4][2], 0.9);  // instantaneous, service class 3
    EXPECT_DOUBLE_EQ(b.k_mod[1][2], 0.55);
    EXPECT_DOUBLE_EQ(b.k_def[2], 2.0);
    EXPECT_DOUBLE_EQ(b.k_cr_solid, 0.67);
    EXPECT_DOUBLE_EQ(b.w_limits[0][0], 300);
    EXPECT_EQ(b.extra_option, 1);
    EXPECT_EQ(Init_NAD_EC5_Block(nullptr), nullptr);
}

TEST(NadEc5, WriteAndReadBack) {
    NAD_EC5_BLOCK a;
    Init_NAD_EC5_Block(&a);
    a.base_type = 1;
    a.na4_kmod = 1;
    a.k_mod[3][1] = 0.85;
    a.w_limits[2][1] = 125;
    a.k_cr_mode = 2;
    a.ltb_nci_factor = 1.25;
    a.gamma_M_clt = 1.25;
    FILE* f = std::tmpfile();
    Write_NAD_EC5_Block(f, &a);
    const std::string text = File_Text(f);
    EXPECT_EQ(text.rfind(" 17\n 1\n 0\n 0 0.670000 0.670000 1.000000\n", 0), 0u);
    // The sixth number is w_limits[2][1], changed to 125 above. It is followed by the crack mode
    // and its two factors, which share this line.
    EXPECT_NE(text.find(" 300 200 300 150 100 125 2 0.67 1.00 1 1 1.00\n"), std::string::npos);
    // Both writing and the look at the text move the file position, so the reader has to be given
    // the start again.
    std::rewind(f);
    NAD_EC5_BLOCK b;
    Read_NAD_EC5_Block(f, &b, 1);
    std::fclose(f);
    EXPECT_EQ(b.version, 17);
    // This comparison is exact, so the test values must survive the decimals of the text. 0.85 and
    // 1.25 do; a value such as 1/3 would not come back equal.
    EXPECT_EQ(Compare_NAD_EC5_Blocks(&a, &b), 0);
    EXPECT_EQ(b.k_cr_mode, 2);  // line 4 never overrides it
    EXPECT_DOUBLE_EQ(b.k_mod[3][1], 0.85);
    EXPECT_DOUBLE_EQ(b.gamma_M_clt, 1.25);
}

// A record of version 10 with base type 1.
const char kVersion10[] =
    " 10\n 1\n 0\n 0 0.67 0.67 1.0\n 0\n 1.3 1.3 1.2 1.3 1.3 1.3\n 1.3 1.3 1.3 1.25 1.0\n 1.3 1.3\n"
    " 0\n 0\n 0\n 0 0\n 0 1.30 1.30 1.00\n 0.60 0.70 0.80 0.90 1.10\n 0.60 0.70 0.80 0.90 1.10\n"
    " 0.50 0.55 0.65 0.70 0.90\n 0.60 0.80 2.00\n 300 200 300 150 100 150 1 0.67 1.00 1 1 1.00\n";

TEST(NadEc5, Version10OfANationalSetTakesTheAnnexRules) {
    FILE* f = Text_File(kVersion10);
    NAD_EC5_BLOCK b;
    Read_NAD_EC5_Block(f, &b, 1);
    std::fclose(f);
    EXPECT_EQ(b.version, 10);
    EXPECT_EQ(b.base_type, 1);
    // The record is older than these switches, so the reader derives them from the base type: 1
    // for a national set, 0 for the recommended one below.
    EXPECT_EQ(b.na20_reduction, 1);
    EXPECT_EQ(b.na21_increase, 1);
    EXPECT_EQ(b.na816_tension, 1);
    EXPECT_EQ(b.na7_hole, 1);
    // k_shape = 1 + 0.05 h/b, at most 1.3.
    EXPECT_DOUBLE_EQ(b.k_shape_factor, 0.05);
    // With a slope of 0.05 the limit is reached at h/b = 6, since 1 + 0.05 * 6 = 1.3. The
    // recommended pair, 0.15 and 2.0, reaches its limit at about h/b = 6.7.
    EXPECT_DOUBLE_EQ(b.k_shape_max, 1.3);
    EXPECT_DOUBLE_EQ(b.gamma_M_clt, 1.3);  // newer than the record
    std::string recommended = kVersion10;
    // The first four characters are the version line " 10" with its line break, so the three from
    // position 4 are the line of the base type. A change of the version line in kVersion10 would
    // shift this position.
    recommended.replace(4, 3, " 0\n");
    FILE* g = Text_File(recommended);
    // Reads into the block that still holds the national values. That the switches go back to 0
    // shows that nothing of the earlier content remains.
    Read_NAD_EC5_Block(g, &b, 1);
    std::fclose(g);
    EXPECT_EQ(b.base_type, 0);
    EXPECT_EQ(b.na20_reduction, 0);
    EXPECT_DOUBLE_EQ(b.k_shape_factor, 0.15);
    EXPECT_DOUBLE_EQ(b.k_shape_max, 2.0);
}

TEST(NadEc5, Version7KeepsTheLaterDefaults) {
    std::string text = kVersion10;
    text.replace(0, 4, " 7\n");
    // Cuts the last line after the six deflection limits, where a version 7 record ends. The
    // search text starts with the last limit, so that one is removed too and has to be appended
    // again.
    text = text.substr(0, text.rfind(" 150 1 0.67")) + " 150\n";
    FILE* f = Text_File(text);
    NAD_EC5_BLOCK b;
    Read_NAD_EC5_Block(f, &b, 1);
    std::fclose(f);
    EXPECT_EQ(b.version, 7);
    EXPECT_EQ(b.k_cr_mode, 1);
    EXPECT_DOUBLE_EQ(b.k_cr_solid, 0.67);
    // The crack factors, the deflection mode and the fire factor are no longer in the text and
    // must come from the defaults, while the limit 150 is still read.
    EXPECT_DOUBLE_EQ(b.k_cr_other, 1.0);
    EXPECT_EQ(b.w_net_fin_mode, 1);
    EXPECT_DOUBLE_EQ(b.gamma_M_fire, 1.0);
    EXPECT_DOUBLE_EQ(b.w_limits[2][1], 150);
}

TEST(NadEc5, OlderStorageSearchesItsKeyword) {
    FILE* f = Text_File(std::string(" EC5 Parameter\n") + kVersion10);
    NAD_EC5_BLOCK b;
    // With 0 as last argument the reader first looks for the keyword line and begins behind it.
    // With 1, as in the tests above, the record has to start at the current position.
    Read_NAD_EC5_Block(f, &b, 0);
    std::fclose(f);
    EXPECT_EQ(b.version, 10);
    FILE* g = Text_File("#NAD 2\n EC5 Parameter\n 10\n");
    NAD_EC5_BLOCK c;
    // The search ends at the "#NAD" line although the keyword follows, because that record belongs
    // to another entry. The block is still usable: it has been filled with the defaults.
    EXPECT_EQ(Read_NAD_EC5_Block(g, &c, 0), 2);
    std::fclose(g);
    EXPECT_DOUBLE_EQ(c.gamma_M_solid, 1.3);
}

TEST(NadEc5, CompareAndCopy) {
    NAD_EC5_BLOCK a, b;
    Init_NAD_EC5_Block(&a);
    b = a;
    // The fire factor and extra_option do not take part in the comparison, so two blocks that
    // differ only here are reported as equal.
    b.gamma_M_fire = 1.1;
    b.extra_option = 0;
    EXPECT_EQ(Compare_NAD_EC5_Blocks(&a, &b), 0);
    // A difference of 1e-7 is enough here, whereas the blocks for concrete and steel tolerate
    // small deviations. Values that went through a rounded text can therefore compare as
    // different.
    b.gamma_M_steel = 1.3000001;  // exact comparison
    EXPECT_EQ(Compare_NAD_EC5_Blocks(&a, &b), 1);
    // The steel factor still differs, but with version 9 on one side the difference no longer
    // counts.
    b.version = 9;
    EXPECT_EQ(Compare_NAD_EC5_Blocks(&a, &b), 0);
    NAD_EC5_BLOCK c;
    Init_NAD_EC5_Block(&c);
    c.version = 3;
    // The target keeps its version 3 while the parameters are taken over, including the steel
    // factor with all its digits.
    Copy_NAD_EC5_Block(&c, &b);
    EXPECT_EQ(c.version, 3);
    EXPECT_DOUBLE_EQ(c.gamma_M_steel, 1.3000001);
}

// EN 1996-1-1 2.4.3 and 2.4.4 as the block holds them: 1.5 in every ultimate situation, 1.0 SLS.
TEST(NadEc6, DefaultsRecordAndCompare) {
    NAD_EC6_BLOCK a;
    Init_NAD_EC6_Block(&a);
    EXPECT_DOUBLE_EQ(a.gamma_M_persistent, 1.5);
    EXPECT_DOUBLE_EQ(a.gamma_M_accidental, 1.5);
    EXPECT_DOUBLE_EQ(a.gamma_M_ser, 1.0);
    NAD_EC6_BLOCK g;
    Init_NAD_EC6_Block_Germany(&g);
    EXPECT_EQ(g.base_type, 1);
    EXPECT_DOUBLE_EQ(g.gamma_M_accidental, 1.3);
    EXPECT_DOUBLE_EQ(g.gamma_M_seismic, 1.2);
    FILE* f = std::tmpfile();
    Write_NAD_EC6_Block(f, &g);
    // The first line is the version and the second the base type, which are both 1 here. The
    // factors follow in the order persistent, accidental, seismic, serviceability.
    EXPECT_EQ(File_Text(f), " 1\n 1\n 1.500000 1.300000 1.200000 1.000000\n");
    std::rewind(f);
    NAD_EC6_BLOCK b;
    Read_NAD_EC6_Block(f, &b);
    std::fclose(f);
    // The sense is opposite to the Compare functions of the other blocks: 1 means equal and 0
    // different, and null counts as different.
    EXPECT_EQ(Equal_NAD_EC6_Blocks(&g, &b), 1);
    EXPECT_EQ(Equal_NAD_EC6_Blocks(&a, &b), 0);
    EXPECT_EQ(Equal_NAD_EC6_Blocks(&a, nullptr), 0);
    // With version 0 the base type is still taken, but the factors in the text are not. They
    // become 0 and keep neither the 1.5 of the text nor the German values the block held before.
    FILE* zero = Text_File(" 0\n 1\n 1.5 1.5 1.5 1.0\n");
    Read_NAD_EC6_Block(zero, &b);
    std::fclose(zero);
    EXPECT_EQ(b.base_type, 1);
    EXPECT_DOUBLE_EQ(b.gamma_M_persistent, 0);
    EXPECT_DOUBLE_EQ(b.gamma_M_ser, 0);
    // After the copy the blocks are equal again although b came from a version 0 record.
    Copy_NAD_EC6_Block(&b, &g);
    EXPECT_EQ(Equal_NAD_EC6_Blocks(&g, &b), 1);
}

class NadEc6Print : public nad_test::NadTest {
protected:
    std::string Printed() { return nad_test::Written_By(Print_NAD_EC6_Section); }
};

TEST_F(NadEc6Print, AllFourFactorsWithoutProfile) {
    // No program profile is set up in this test, so no row is filtered out and the three design
    // situations appear together with the serviceability row.
    Set_NAD_by_Name("EC-Standardparameter");
    const std::string text = Printed();
    EXPECT_NE(text.find(" DIN EN 1996-1-1 (EC 6)\n"), std::string::npos);
    EXPECT_NE(
        text.find(
            "              γ╬\\M╬r = 1.50                     - ständige und vorübergehende Bemessungssituation\n"_cp),
        std::string::npos);
    EXPECT_NE(text.find("- außergewöhnliche Bemessungssituation\n"_cp), std::string::npos);
    EXPECT_NE(text.find("- Erdbeben-Bemessungssituation\n"), std::string::npos);
    EXPECT_NE(
        text.find(" 2.4.4        γ╬\\M╬r = 1.00                     im Grenzzustand der Gebrauchstauglichkeit\n"_cp),
        std::string::npos);
    // The end mark with its line break has 13 characters, so this compares the very end of the
    // text; nothing may follow the mark.
    EXPECT_EQ(text.substr(text.size() - 13), "#END_OF_TEXT\n");
    EXPECT_EQ(Print_NAD_EC6_Section(nullptr), 0);
}

TEST_F(NadEc6Print, DesignProgramWithoutRuleWordsHidesTheAccidentalRows) {
    const auto exec = tmp / "exec";
    nad_test::Write_All(exec / "7K-KBX42" / "APP0731.DEF", "#NADS 623\n");
    ::setenv("EXEC", exec.c_str(), 1);
    KTW_Set_Application_Number(731);
    const std::string text = Printed();
    EXPECT_NE(text.find("- ständige und vorübergehende Bemessungssituation\n"_cp), std::string::npos);
    // Absence is tested with the full label. The persistent row and the row of 2.4.4 must stay,
    // which shows that only some rows are hidden and not the whole section.
    EXPECT_EQ(text.find("- außergewöhnliche Bemessungssituation"_cp.str()), std::string::npos);
    EXPECT_NE(text.find(" 2.4.4 "), std::string::npos);
}

}  // namespace

namespace {

class NadEc5Print : public nad_test::NadTest {
protected:
    std::string Printed() { return nad_test::Written_By(Print_NAD_EC5_Section); }
    static size_t Count(const std::string& text, const std::string& piece) {
        size_t n = 0;
        // The search goes on one character behind the last hit, so overlapping occurrences would
        // be counted too. For the labels used here this equals the number of printed rows.
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
        return n;
    }
};

TEST_F(NadEc5Print, RecommendedSetPrintsElevenFactorsAndTheShortCrackTable) {
    Set_NAD_by_Name("EC-Standardparameter");
    const std::string text = Printed();
    EXPECT_NE(text.find(" Ausgewählte Nachweisparameter des nationalen Anhangs\n EC-Standardparameter\n"_cp),
              std::string::npos);
    EXPECT_NE(text.find(" Tab. 2.3     γ╬\\M╬r = 1.30                     Vollholz\n"_cp), std::string::npos);
    // Eleven rows for the recommended set against thirteen for a national one in the next test.
    // The row for steel in connections is among those left out.
    EXPECT_EQ(Count(text, "γ╬\\M╬r = "_cp.str()), 11u);
    EXPECT_EQ(text.find("Stahl in Verbindungen"), std::string::npos);
    EXPECT_NE(text.find(" k╬\\cr╬r = 1.00   sonst                         \n"_cp), std::string::npos);
    // A row shows one load duration across the three service classes, whereas a line of the record
    // holds one class across the five durations. Medium-term is thus the third value of each k_mod
    // line: 0.80, 0.80, 0.65.
    EXPECT_NE(text.find(" mittel     0.80  0.80  0.65\n"), std::string::npos);
    EXPECT_NE(text.find(" w╬\\fin╬r          l/200    l/100\n"_cp), std::string::npos);
    // The right-hand column beside the material factors.
    EXPECT_NE(text.find("#OLI_RESTOREYPOS 4\n#OLI_MARGINS 1 11"), std::string::npos);
}

TEST_F(NadEc5Print, NationalSetFollowsItsSwitches) {
    // This is the block the print itself uses, so the changes below act on the output at once and
    // need no saving or selecting.
    NAD_EC5_BLOCK* b = Get_NAD_EC5_Block();
    // Changing the base type alone is enough to get the national form with thirteen factors; the
    // factors themselves stay as loaded.
    b->base_type = 1;
    b->ltb_national = 1;
    b->simplified_fasteners = 0;
    const std::string text = Printed();
    EXPECT_NE(text.find(" 6.3.3 (7)    Biegedrillknicken nach NAD    Biegedrillknicknachweis\n"), std::string::npos);
    EXPECT_NE(text.find(" 8.2.4 (1)    Verfahren nach EC 5           Verbindungsmittel\n"), std::string::npos);
    EXPECT_NE(text.find("Gipskarton, etc.\n"), std::string::npos);
    EXPECT_EQ(Count(text, "γ╬\\M╬r = "_cp.str()), 13u);
}

}  // namespace

namespace {

class NadEc6Sheet : public nad_test::NadTest {};

TEST_F(NadEc6Sheet, RowsFollowTheRuleFlagsAndTheOpenState) {
    NAD_EC6_BLOCK b;
    Init_NAD_EC6_Block(&b);
    auto parts = Get_EC6_Sheet_Parts(&b, 1);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_STREQ(parts[0].title, "EN 1996-1-1 (Eurocode 6)");
    ASSERT_EQ(parts[0].rows.size(), 6u);  // no profile: every row
    // A row points to the member of the block and holds no copy. An edit through the row therefore
    // changes the block, and the block must live at least as long as the rows.
    EXPECT_EQ(parts[0].rows[2].number, &b.gamma_M_persistent);
    EXPECT_EQ(parts[0].rows[2].editable, 1);
    EXPECT_STREQ(parts[0].rows[5].chapter, "2.4.4");
    *Get_EC6_Sheet_Part_State() = 0;
    // With the state at 0 the part is folded up: it is still returned with its title, but without
    // rows. The state lies outside the block and is set back to 1 before the test goes on.
    EXPECT_TRUE(Get_EC6_Sheet_Parts(&b, 1)[0].rows.empty());
    *Get_EC6_Sheet_Part_State() = 1;
    const auto exec = tmp / "exec";
    nad_test::Write_All(exec / "7K-KBX42" / "APP0731.DEF", "#NADS 623\n");
    ::setenv("EXEC", exec.c_str(), 1);
    KTW_Set_Application_Number(731);
    // The rows have already been requested in this test while there was no profile. That result
    // must be dropped, or the new profile might not be looked up.
    Forget_Application_Profiles();
    parts = Get_EC6_Sheet_Parts(&b, 0);
    // Six rows less the accidental and the seismic one leave four, so the serviceability factor
    // moves from index 5 to 3. Code that uses the rows must not rely on fixed positions.
    ASSERT_EQ(parts[0].rows.size(), 4u);  // without the accidental and seismic rows
    EXPECT_EQ(parts[0].rows[3].number, &b.gamma_M_ser);
    EXPECT_EQ(parts[0].rows[3].editable, 0);
}

// Like the checks of the steel block, this one takes no argument and so cannot depend on any
// value.
TEST(NadEc5Check, AcceptsEveryBlock) { EXPECT_EQ(Check_NAD_EC5_Block(), 0); }

}  // namespace
