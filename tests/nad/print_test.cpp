// Prints of the EC3 and EC9 parameters of the active set into a print list.
#include <gtest/gtest.h>

#include <string>

#include "base/textbytes.h"
#include "nad/nad_print.h"
#include "nad/nad_record.h"
#include "nad_fixture.h"
#include "platform/system/ktwdesktop.h"

namespace {

using nad_test::NadTest;

// Renders the parameter sections into a scratch stream and compares the text, once as a whole with
// a stored print and otherwise by exact rows. The prints take their values from the active set and
// ask the application profile which rules to show. Without EXEC there is no profile and the full
// section appears; a test that wants a filter calls Profile before printing. Rows are compared
// with their padding, so a changed column width shows up as a missing row.
class NadPrint : public NadTest {
protected:
    // Takes a plain function pointer, which fits the section prints and lambdas without captures.
    std::string Printed(void (*print)(FILE*)) {
        std::string text = nad_test::Written_By(print);
        return text;
    }
    void Profile(const std::string& rules) {
        const auto exec = tmp / "exec";
        // The -1 is followed by a line of rule words, one per Eurocode counted from 0: EC3 reads
        // word 3 and EC9 word 9. Within a word, each digit switches one rule.
        nad_test::Write_All(exec / "7K-KBX42" / "APP0731.DEF", "#NADS -1\n" + rules + "\n");
        ::setenv("EXEC", exec.c_str(), 1);
        // Must match the number in APP0731.DEF, or the profile would not be the one selected for
        // the running program.
        KTW_Set_Application_Number(731);
    }
    static bool Has(const std::string& text, std::string_view piece) { return text.find(piece) != std::string::npos; }
};

TEST_F(NadPrint, Ec3SectionOfDeutschlandWithEveryRule) {
    // No set is chosen, so the print itself brings Deutschland into force, and without a profile
    // no rule is filtered out.
    const std::string text = Printed(Print_NAD_EC3_Section);
    const std::string golden = Read_File(nad_test::Fixture("ec3_print_deutschland.lst"));
    EXPECT_EQ(text, golden);
    // The fire table follows the EN 1993-1-1 table with its own caption.
    const size_t ec3_1 = text.find(" DIN EN 1993-1-1 (EC 3, Hochbau), NA Deutschland\n");
    const size_t fire = text.find(" DIN EN 1993-1-2 (EC 3, Brandfall), NA Deutschland\n");
    const size_t ec3_8 = text.find(" DIN EN 1993-1-8 (EC 3, Anschlüsse), NA Deutschland\n"_cp);
    ASSERT_NE(ec3_1, std::string::npos);
    ASSERT_NE(fire, std::string::npos);
    EXPECT_LT(ec3_1, fire);
    EXPECT_LT(fire, ec3_8);
}

TEST_F(NadPrint, FactorRows) {
    Set_NAD_by_Name("EC-Standardparameter");
    const std::string text = Printed(Print_NAD_EC3_Section);
    // gamma_M1 = 1.00 recommended; gamma_M3 = 1.25, gamma_M3,ser = 1.10, gamma_M7 = 1.10.
    EXPECT_TRUE(
        Has(text, "              γ╬\\M1╬r     = 1.00                Stabilitätsversagen                     \n"_cp));
    EXPECT_TRUE(
        Has(text, "              γ╬\\M3╬r     = 1.25                Gleitfestigkeit (Kat.C, GZT)            \n"_cp));
    EXPECT_TRUE(
        Has(text, "              γ╬\\M3,ser╬r = 1.10                Gleitfestigkeit (Kat.B, GZG)            \n"_cp));
    EXPECT_TRUE(
        Has(text, "              γ╬\\M7╬r     = 1.10                Vorspannung hochfester Schrauben        \n"_cp));
    EXPECT_TRUE(Has(text, "              von χ╬\\LT╬r nicht ansetzen        Allgemeiner Fall\n"_cp));
    EXPECT_TRUE(
        Has(text, " 6.3.2.3(2)   Beiwert k╬\\c╬r aus Tabelle 6.6    Berechnung des Abminderungsfaktors χ╬\\LT╬r\n"_cp));
}

TEST_F(NadPrint, GivenFactorAndGivenKc) {
    // The getter hands out the active block itself, not a copy: values changed through this
    // pointer appear in the next print.
    NAD_EC3_BLOCK* ec3 = Get_NAD_EC3_Block();
    ec3->ec3_1.f_given = 1;
    ec3->ec3_1.f = 0.875;
    // The lambda drops the int that Print_NAD_EC3_Parameters returns, which Printed's pointer type
    // would not accept. The factor is printed with two decimals, 0.875 as 0.88.
    std::string text = Printed([](FILE* f) { Print_NAD_EC3_Parameters(f); });
    EXPECT_TRUE(
        Has(text, " 6.3.2.3(2)   Faktor f = 0.88               Berechnung des Abminderungsfaktors χ╬\\LT╬r\n"_cp));
    // With no given factor and the table switched off, the same clause prints the value of k_c,
    // here with three decimals: 0.9375 becomes 0.938.
    ec3->ec3_1.f_given = 0;
    ec3->ec3_1.kc_from_table = 0;
    ec3->ec3_1.k_c = 0.9375;
    text = Printed([](FILE* f) { Print_NAD_EC3_Parameters(f); });
    EXPECT_TRUE(
        Has(text, " 6.3.2.3(2)   Beiwert k╬\\c╬r = 0.938            Berechnung des Abminderungsfaktor χ╬\\LT╬r\n"_cp));
}

TEST_F(NadPrint, ProfileWithSomeRules) {
    // Word 3 sets digits 0, 1, 2 and 5. The rules of the other digits disappear, and a part of EC3
    // without a shown rule loses its caption too, as the checks for EN 1993-1-8 and the others
    // show.
    Profile("0 0 0 1110010000 0 0 0 0 0 111");
    const std::string text = Printed(Print_NAD_EC3_Section);
    EXPECT_TRUE(Has(text, " 6.1(1)                                     Teilsicherheitsbeiwerte für Baustahl\n"_cp));
    EXPECT_TRUE(Has(text, "Bruchversagen infolge Zug"));
    EXPECT_TRUE(Has(text, "Schweißnähten, Blechen auf Lochleibung\n"_cp));
    EXPECT_FALSE(Has(text, "außergewöhnliche Situation"_cp));
    EXPECT_TRUE(Has(text, " 6.3.2.2(2)   Faktor f zur Modifizierung    Biegedrillknicken\n"));
    EXPECT_FALSE(Has(text, "EN 1993-1-8"));
    EXPECT_FALSE(Has(text, "EN 1993-1-5"));
    EXPECT_FALSE(Has(text, "EN 1993-1-9"));
    EXPECT_FALSE(Has(text, "EN 1993-6"));
    EXPECT_FALSE(Has(text, "EN 1993-1-2"));
}

TEST_F(NadPrint, ShortRuleWordHidesTheRest) {
    // The word 11 has digits 0 and 1; the places after its end count as hidden, not as shown.
    Profile("0 0 0 11 0 0 0 0 0 100");
    const std::string text = Printed(Print_NAD_EC3_Section);
    EXPECT_TRUE(Has(text, " 6.1(1)       ständige/vorüberg. Situation  Teilsicherheitsbeiwerte für Baustahl\n"_cp));
    EXPECT_FALSE(Has(text, "Lochleibung"));
    EXPECT_FALSE(Has(text, "Biegedrillknicken"));
}

TEST_F(NadPrint, Ec9SectionWithItsRuleWord) {
    std::string text = Printed(Print_NAD_EC9_Section);
    EXPECT_TRUE(Has(
        text,
        "#OLI_FLAGS 896\n#OLI_RESERVE 6.000\n#SHOWTABLE\n0 0 1\n DIN EN 1999-1-1 (EC 9)\n0 0 -1 -1\n#END_OF_TEXT\n"));
    EXPECT_TRUE(
        Has(text, "              γ╬\\M1╬r     = 1.10                Stabilitätsversagen                     \n"_cp));
    EXPECT_TRUE(Has(text, "              C       = 1.20                Konstante, ANMERKUNG 2                  \n"));
    EXPECT_TRUE(
        Has(text, "              γ╬\\Ma╬r     = 3.00                Geklebte Verbindungen                   \n"_cp));
    // The end mark with its two line ends is 14 characters long, so this position means that
    // nothing follows it in the print list.
    EXPECT_EQ(text.rfind("\n#END_OF_TEXT\n"), text.size() - 14);

    // Drops what the first print may have read, so the second one works with the new profile.
    Forget_Application_Profiles();
    // Word 9 has its first digit set. That one digit covers several rows: cross-section, stability
    // and the constant C stay, while fracture and the connections go.
    Profile("0 0 0 0 0 0 0 0 0 100");
    text = Printed(Print_NAD_EC9_Section);
    EXPECT_TRUE(Has(text, "Querschnittsversagen"));
    EXPECT_TRUE(Has(text, "Stabilitätsversagen"_cp));
    EXPECT_FALSE(Has(text, "Bruchversagen"));
    EXPECT_TRUE(Has(text, "Konstante, ANMERKUNG 2"));
    EXPECT_FALSE(Has(text, "Anschlüsse"_cp));
}

TEST_F(NadPrint, BlockEntriesPrintTheirSections) {
    // EN 1993-1-1 6.1 NOTE 2B recommends gamma_M0 = 1.00, gamma_M1 = 1.00, gamma_M2 = 1.25;
    // EN 1999-1-1 6.1.3 gamma_M1 = 1.10, gamma_M2 = 1.25.
    Set_NAD_by_Name("EC-Standardparameter");
    const std::string ec3 = Printed(Print_NAD_EC3_Block);
    // The block entry and the section print must give identical text, so callers may use either.
    EXPECT_EQ(ec3, Printed(Print_NAD_EC3_Section));
    EXPECT_TRUE(
        Has(ec3, "              γ╬\\M0╬r     = 1.00                Querschnittsversagen                    \n"_cp));
    EXPECT_TRUE(
        Has(ec3, "              γ╬\\M1╬r     = 1.00                Stabilitätsversagen                     \n"_cp));
    EXPECT_TRUE(Has(ec3, "              γ╬\\M2╬r     = 1.25                Bruchversagen infolge Zug"_cp));
    const std::string ec9 = Printed(Print_NAD_EC9_Block);
    EXPECT_EQ(ec9, Printed(Print_NAD_EC9_Section));
    EXPECT_TRUE(
        Has(ec9, "              γ╬\\M1╬r     = 1.10                Stabilitätsversagen                     \n"_cp));
    Print_NAD_EC3_Block(nullptr);  // no print list: nothing happens
    Print_NAD_EC9_Block(nullptr);
}

TEST_F(NadPrint, NothingWithoutAFile) {
    // These prints return nothing, so the test is that they come back without a stream; the
    // parameter print answers 0.
    Print_NAD_EC3_Section(nullptr);
    Print_NAD_EC9_Section(nullptr);
    EXPECT_EQ(Print_NAD_EC3_Parameters(nullptr), 0);
}

}  // namespace
