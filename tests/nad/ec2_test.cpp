// Concrete block: recommended values of EN 1992-1-1, the DIN set, block text of every version,
// compare, check and the prints.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "nad/nad_ec0.h"
#include "nad/nad_ec2.h"
#include "nad/nad_record.h"
#include "nad/nad_standards.h"
#include "nad_fixture.h"
#include "platform/system/ktwdesktop.h"

namespace {

using nad_test::Text_File;

// Hands out the starting block by value, so a test may change its copy without touching what
// another test gets. Init_NAD_EC2_Block fills an uninitialised local here; the tests below take
// its result as base type 0 and version 1.
NAD_EC2_BLOCK Recommended() {
    NAD_EC2_BLOCK b;
    Init_NAD_EC2_Block(&b);
    return b;
}

// Turns a block into its record text by way of a file. The lambda is needed because Written_By
// supplies only the file, while the writer also wants the block.
std::string Written(const NAD_EC2_BLOCK& b) {
    return nad_test::Written_By([&](FILE* f) { Write_NAD_EC2_Block(f, &b); });
}

// Counterpart of Written: puts the text into a file and reads a block back. The reader's result is
// dropped on purpose, since the tests recognise a failed read by version 0 in the returned block.
NAD_EC2_BLOCK Read(const std::string& text) {
    FILE* f = Text_File(text);
    NAD_EC2_BLOCK b;
    // The byte pattern makes a member that the reader forgets to set show up as a nonsense value.
    // Without it, leftover stack content might happen to look like a proper default.
    std::memset(&b, 0x5a, sizeof b);
    Read_NAD_EC2_Block(f, &b);
    std::fclose(f);
    return b;
}

// First block version of each of the 30 lines of the block text.
constexpr int kFirstVersion[30] = {0, 0, 0, 0, 0, 0, 0,  0,  1,  2,  3,  4,  5,  6,  7,
                                   7, 7, 7, 7, 8, 9, 10, 11, 12, 15, 15, 16, 17, 17, 18};

// The text of a block as a text of version V would hold it: the lines V has, V on line 8.
std::string Text_Of_Version(const NAD_EC2_BLOCK& b, int V) {
    // Starts from the full text that the writer produces and drops lines, so the older texts
    // follow the writer's layout without being spelled out by hand.
    std::istringstream in(Written(b));
    std::string line, out;
    for (int i = 0; std::getline(in, line); ++i) {
        // The bound is tested before the table is indexed, so an additional line at the end of the
        // text cannot read past its 30 entries. For V = 6 the lines with index 0 to 13 stay, and
        // index 14, which came with version 7, is the first one dropped.
        if (i >= 30 || kFirstVersion[i] > V) continue;
        out += i == 7 ? std::string(1, ' ').append(std::to_string(V)) : line;
        out += '\n';
    }
    return out;
}

// Replaces the k-th blank-separated value (from 0) of line i (from 0).
std::string Replace_Value(const std::string& text, int i, int k, const std::string& word) {
    // Works line by line and rebuilds just line i; the other lines are copied as they are. If i
    // lies beyond the last line, the text comes back unchanged.
    std::istringstream in(text);
    std::string line, out;
    for (int n = 0; std::getline(in, line); ++n) {
        if (n == i) {
            std::istringstream words(line);
            std::vector<std::string> w;
            // Splitting at white space loses the original spacing, and the line is put together
            // again with one blank before each value. The result is therefore meant for the reader
            // and not for a comparison with written text.
            for (std::string x; words >> x;) w.push_back(x);
            // at() throws when the line has fewer than k + 1 values, so a wrong position stops the
            // test instead of writing outside the vector.
            w.at(static_cast<size_t>(k)) = word;
            line.clear();
            for (const auto& x : w) line += " " + x;
        }
        out += line + "\n";
    }
    return out;
}

// EN 1992-1-1 recommended values: 2.4.2.4 Table 2.1N gamma_c 1.5 (1.2 accidental), gamma_s 1.15
// (1.0 accidental); 3.1.6 alpha_cc = alpha_ct = 1.0; 6.2.2(1) C_Rd,c = 0.18 / gamma_c, k1 = 0.15,
// v_min = 0.035 k^3/2 f_ck^1/2 = 0.0525 / 1.5 ...; 6.2.3(2) 1 <= cot theta <= 2.5; 5.2(5)
// theta_0 = 1/200; 9.2.1.1 A_s,min = 0.26 f_ctm / f_yk b_t d >= 0.0013 b_t d.
TEST(NadEc2, RecommendedValues) {
    const NAD_EC2_BLOCK b = Recommended();
    EXPECT_EQ(b.base_type, 0);
    EXPECT_EQ(b.version, 1);
    EXPECT_DOUBLE_EQ(b.gamma_c[0], 1.5);
    EXPECT_DOUBLE_EQ(b.gamma_c[3], 1.2);
    EXPECT_DOUBLE_EQ(b.gamma_s[0], 1.15);
    EXPECT_DOUBLE_EQ(b.gamma_s[3], 1.0);
    EXPECT_DOUBLE_EQ(b.alpha_cc, 1.0);
    EXPECT_DOUBLE_EQ(b.alpha_ct, 1.0);
    EXPECT_DOUBLE_EQ(b.c_rd_c, 0.18);
    EXPECT_DOUBLE_EQ(b.k1_shear, 0.15);
    // The block stores the numerator over gamma_c and not the coefficient itself: 0.0525 / 1.5 =
    // 0.035. The division can leave a rounding error, hence the small tolerance instead of
    // EXPECT_DOUBLE_EQ.
    EXPECT_NEAR(b.v_min / b.gamma_c[0], 0.035, 1e-12);
    EXPECT_DOUBLE_EQ(b.cot_theta_min, 1.0);
    EXPECT_DOUBLE_EQ(b.cot_theta_max, 2.5);
    EXPECT_DOUBLE_EQ(b.theta0_denominator, 200);
    EXPECT_DOUBLE_EQ(b.as_min_beam, 0.26);
    EXPECT_DOUBLE_EQ(b.as_min_beam_lower, 0.0013);
    EXPECT_DOUBLE_EQ(b.k1_redistribution, 0.44);  // 5.5(4)
    EXPECT_DOUBLE_EQ(b.k2_redistribution, 1.25);
    EXPECT_DOUBLE_EQ(b.alpha_cc_bridge, 0.85);  // EN 1992-2 3.1.6(101)P
    EXPECT_STREQ(b.exposure_classes[2], "XC1");
    EXPECT_STREQ(b.joint_kinds[3], "sehr glatt");
    EXPECT_STREQ(b.design_situations[3], "außergewöhnlich"_cp);
}

// The values picked here are ones in which the German set departs from the recommended one:
// alpha_cc 0.85 instead of 1.0, accidental gamma_c 1.3 instead of 1.2 and C_Rd,c 0.15 instead of
// 0.18. A set that was merely marked as German would fail.
TEST(NadEc2, GermanSetOfTheShippedData) {
    NAD_EC2_BLOCK b;
    Init_NAD_EC2_Block_Germany(&b);
    EXPECT_EQ(b.base_type, 1);
    EXPECT_DOUBLE_EQ(b.alpha_cc, 0.85);   // DIN EN 1992-1-1/NA 3.1.6(1)P
    EXPECT_DOUBLE_EQ(b.gamma_c[3], 1.3);  // Table 2.1DE
    EXPECT_DOUBLE_EQ(b.c_rd_c, 0.15);
    EXPECT_DOUBLE_EQ(b.k_hsc_columns, 1.0);
}

TEST(NadEc2, DefaultSetsByStandard) {
    const NAD_EC2_BLOCK rec = Recommended();
    // Both codes must replace the whole block by the recommended set, whatever it held before.
    for (int code : {4, 21}) {
        NAD_EC2_BLOCK b;
        std::memset(&b, 0x33, sizeof b);
        Init_EC2_Block_by_Standard(code, &b);
        // memcmp also looks at the tails of the text fields and at any padding. It passes only if
        // the initialiser leaves the same bytes everywhere, so the 0x33 fill must not shine
        // through at any place.
        EXPECT_EQ(std::memcmp(&b, &rec, sizeof b), 0) << code;
    }
    // The issue is state shared by the whole program. It is saved here and put back at the end,
    // and the checks between are EXPECT, which do not leave the test early and skip the restoring.
    const int issue = Get_Standard_Issue();
    NAD_EC2_BLOCK d = Recommended();
    // A marker value. Code 1 changes chosen members of an existing block, unlike codes 4 and 21,
    // so the block must be initialised before the call and this value must survive it.
    d.k3_stress = 0.77;
    Set_Standard_Issue(1);
    Init_EC2_Block_by_Standard(1, &d);
    EXPECT_DOUBLE_EQ(d.alpha_cc, 0.85);
    EXPECT_DOUBLE_EQ(d.k3_stress, 0.77);  // kept
    EXPECT_DOUBLE_EQ(d.joint_c[0], 2.4);
    EXPECT_DOUBLE_EQ(d.joint_c[2], 1.4);
    EXPECT_DOUBLE_EQ(d.joint_mu[0], 1.0);
    for (double nu : d.joint_nu) EXPECT_DOUBLE_EQ(nu, 0.75);
    EXPECT_DOUBLE_EQ(d.c_rd_c_bridge, 0.15);
    EXPECT_DOUBLE_EQ(d.gamma_c_bridge[3], 1.3);
    EXPECT_EQ(d.k2_mode, 1);
    // The second call works on the same block, so the values of issue 0 have to overwrite those
    // just set for issue 1: joint_c[0] goes from 2.4 to 0.5 and joint_nu[2] from 0.75 to 0.2.
    Set_Standard_Issue(0);
    Init_EC2_Block_by_Standard(1, &d);
    EXPECT_DOUBLE_EQ(d.joint_c[0], 0.5);
    EXPECT_DOUBLE_EQ(d.joint_c[3], 0);
    EXPECT_DOUBLE_EQ(d.joint_nu[0], 0.7);
    EXPECT_DOUBLE_EQ(d.joint_nu[2], 0.2);
    Set_Standard_Issue(issue);
}

TEST(NadEc2, WriteAndReadBackVersion18) {
    NAD_EC2_BLOCK a;
    Init_EC2_Block_by_Standard(4, &a);
    // More digits than the text keeps. Six decimals turn this into 0.277778, a change of about
    // 2e-7, which the comparison of the blocks tolerates but the exact checks further down make
    // visible.
    a.k4_crack = 0.2777777777777778;
    a.cot_theta_min = 0.5773503;
    a.spare_choice = 2;
    const std::string text = Written(a);
    // rfind with position 0 can match only at the start of the text, so a result of 0 means
    // "begins with". The same idiom is used in the other tests of record texts and prints.
    EXPECT_EQ(text.rfind(" 2 2 2 2 2 2 2 2 2 1.000000 0.000000 0.000000 1.000000 1.000000\n", 0), 0u);
    // The text carries the version of the format that is written, not the version stored in the
    // block, which is 1 here. After reading, the block therefore reports 18.
    EXPECT_NE(text.find("\n 18\n"), std::string::npos);
    EXPECT_NE(text.find("\n 0.600000  0.450000  0.800000  1.000000 0.650000\n"), std::string::npos);
    const NAD_EC2_BLOCK b = Read(text);
    EXPECT_EQ(b.version, 18);
    EXPECT_EQ(Compare_NAD_EC2_Blocks(&a, &b), 0);
    EXPECT_DOUBLE_EQ(b.k4_crack, 0.277778);
    EXPECT_DOUBLE_EQ(b.cot_theta_min, 0.577350);
    EXPECT_EQ(b.spare_choice, 2);
    EXPECT_STREQ(b.exposure_classes[11], "XS3");
    // Writing the read block again must give the identical text: the rounding to the printed
    // decimals happens once and does not drift with further saving and loading.
    EXPECT_EQ(Written(b), text);
}

TEST(NadEc2, Version6ConvertsMinimumShearStrength) {
    NAD_EC2_BLOCK a = Recommended();
    // An old record holds the coefficient itself, whereas the block now holds the numerator over
    // gamma_c. The reader converts it: 0.035 * 1.5 = 0.0525.
    a.v_min = 0.035;
    a.nu_v = 0.55;
    // The torsion factors get values of their own, 0.1 and 0.2, so that the result shows where the
    // reader takes them from: for version 6, nu_t ends as nu_v = 0.55 and nu_l_torsion as nu_l =
    // 0.45.
    a.nu_t = 0.1;
    a.nu_l = 0.45;
    a.nu_l_torsion = 0.2;
    const NAD_EC2_BLOCK b = Read(Text_Of_Version(a, 6));
    EXPECT_EQ(b.version, 6);
    EXPECT_NEAR(b.v_min, 0.0525, 1e-12);
    EXPECT_DOUBLE_EQ(b.nu_t, 0.55);
    EXPECT_DOUBLE_EQ(b.nu_l_torsion, 0.45);
}

TEST(NadEc2, Version12CarriesWordsWhereNumbersStandLater) {
    std::string text = Text_Of_Version(Recommended(), 12);
    text = Replace_Value(text, 3, 3, "Wort");  // line 4, fourth value
    text = Replace_Value(text, 8, 2, "frei");  // line 9, third value
    text = Replace_Value(text, 14, 4, "a");    // line 15, fifth and sixth value
    text = Replace_Value(text, 14, 5, "b");
    const NAD_EC2_BLOCK b = Read(text);
    EXPECT_EQ(b.version, 12);
    // A word at a place that later holds a number is skipped, and the member ends with 0 for the
    // spare value or 1.0 for gamma_c_sls.
    EXPECT_DOUBLE_EQ(b.spare_value_2, 0);
    EXPECT_DOUBLE_EQ(b.gamma_c_sls, 1.0);
    EXPECT_DOUBLE_EQ(b.as_min_column_lower, 0.002);  // read after the words
    // The same text marked as version 11 fails at the word of line 4.
    std::string eleven = text;
    // The line breaks belong to the search text so that only the version line is hit and not a 12
    // inside some number. Search text and replacement have the same length of five characters.
    eleven.replace(eleven.find("\n 12\n"), 5, "\n 11\n");
    const NAD_EC2_BLOCK c = Read(eleven);
    EXPECT_EQ(c.version, 0);
}

TEST(NadEc2, Version14TakesTheGermanBridgeValuesOfANationalSet) {
    NAD_EC2_BLOCK national = Recommended();
    // Apart from the base type this block holds the recommended values. The German bridge values
    // expected below can therefore come only from the reader, which chooses them by base type for
    // lines that a version 14 text does not have.
    national.base_type = 1;
    const NAD_EC2_BLOCK b = Read(Text_Of_Version(national, 14));
    EXPECT_EQ(b.version, 14);
    EXPECT_EQ(b.base_type, 1);
    EXPECT_DOUBLE_EQ(b.cot_theta_max_bridge, 1.75);
    EXPECT_EQ(b.nu_1_bridge_mode, 1);
    EXPECT_DOUBLE_EQ(b.as_min_column_lower_bridge, 0.003);
    EXPECT_DOUBLE_EQ(b.gamma_c_bridge[3], 1.3);
    EXPECT_DOUBLE_EQ(b.r_sup_post, 1.10);
    EXPECT_DOUBLE_EQ(b.k_hsc_columns, 1.0);  // fixed for a national set
    EXPECT_DOUBLE_EQ(b.k_m_hsc, 1.0);
    // The counter-check with base type 0: the same missing lines are now filled with recommended
    // values, for instance 2.5 instead of 1.75 for cot_theta_max_bridge and mode 2 instead of 1.
    const NAD_EC2_BLOCK c = Read(Text_Of_Version(Recommended(), 14));
    EXPECT_DOUBLE_EQ(c.cot_theta_max_bridge, 2.5);
    EXPECT_EQ(c.nu_1_bridge_mode, 2);
    EXPECT_DOUBLE_EQ(c.gamma_c_bridge[3], 1.2);
    for (double r : {c.r_sup_immediate, c.r_sup_post, c.r_inf_immediate, c.r_inf_post}) EXPECT_DOUBLE_EQ(r, 1.0);
    EXPECT_DOUBLE_EQ(c.theta0_denominator, 200);
}

TEST(NadEc2, ServiceabilityFactorsFromVersion14On) {
    NAD_EC2_BLOCK a = Recommended();
    a.gamma_c_sls = 1.1;
    a.gamma_s_sls = 1.05;
    EXPECT_DOUBLE_EQ(Read(Text_Of_Version(a, 13)).gamma_c_sls, 1.0);
    EXPECT_DOUBLE_EQ(Read(Text_Of_Version(a, 13)).gamma_s_sls, 1.0);
    EXPECT_DOUBLE_EQ(Read(Text_Of_Version(a, 14)).gamma_c_sls, 1.1);
    EXPECT_DOUBLE_EQ(Read(Text_Of_Version(a, 14)).gamma_s_sls, 1.05);
}

TEST(NadEc2, ShortTextAndOverlongWordFailWithoutHarm) {
    const NAD_EC2_BLOCK a = Read(" 2 2 2 2 2 2 2 2 2 1.5 0 0 1 0.9\n 0.3\n");
    EXPECT_EQ(a.version, 0);
    EXPECT_DOUBLE_EQ(a.delta_c_dev, 1.5);  // read before the end
    EXPECT_DOUBLE_EQ(a.alpha_ct, 0.9);
    EXPECT_DOUBLE_EQ(a.as_min_beam, 0.3);
    EXPECT_DOUBLE_EQ(a.rho_w_min, 0.08);  // default
    // A word longer than the 512-byte buffer at the fourth place of line 4 is a read error.
    std::string text = Replace_Value(Written(Recommended()), 3, 3, std::string(600, 'x'));
    const NAD_EC2_BLOCK b = Read(text);
    EXPECT_EQ(b.version, 0);
    // One byte short of the buffer still fits (a finite number of 511 bytes).
    const NAD_EC2_BLOCK c = Read(Replace_Value(Written(Recommended()), 3, 3, "0." + std::string(508, '0') + "7"));
    // The word has 2 + 508 + 1 = 511 characters, which leaves one byte of the buffer for the
    // terminating zero. Its value, 7e-509, is far below the smallest double and still must not
    // count as a read error.
    EXPECT_EQ(c.version, 18);
}

TEST(NadEc2, FailedReadLeavesTheFileWhereTheTextBegan) {
    FILE* f = Text_File(" EC3 Parameter\n 1\n");
    NAD_EC2_BLOCK b;
    // The text belongs to another block, so reading fails at its first word. The reader then has
    // to put the file position back, and the fgets below must see the complete first line.
    Read_NAD_EC2_Block(f, &b);
    char line[64] = "";
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, " EC3 Parameter\n");
    std::fclose(f);
}

TEST(NadEc2, Compare) {
    const NAD_EC2_BLOCK a = Recommended();
    NAD_EC2_BLOCK b = a;
    // Probes the tolerance from both sides. 0.00005 still counts as equal; the next step adds to
    // it, and the sum of 0.00025 counts as different.
    b.k_flange += 0.00005;
    EXPECT_EQ(Compare_NAD_EC2_Blocks(&a, &b), 0);
    b.k_flange += 0.0002;
    EXPECT_EQ(Compare_NAD_EC2_Blocks(&a, &b), 1);
    b = a;
    b.r_inf_post = 0.5;  // the last parameter
    EXPECT_EQ(Compare_NAD_EC2_Blocks(&a, &b), 1);
    b = a;
    b.nu_1_bridge_mode = 1;
    EXPECT_EQ(Compare_NAD_EC2_Blocks(&a, &b), 1);
    b = a;
    b.spare_value_1 = 7;  // not compared
    b.version = 12;
    EXPECT_EQ(Compare_NAD_EC2_Blocks(&a, &b), 0);
    // A block with version 0 counts as never set. The comparison then reports equality whatever
    // the values are, here gamma_c 9 against 1.5.
    NAD_EC2_BLOCK never = a;
    never.version = 0;
    never.gamma_c[0] = 9;
    EXPECT_EQ(Compare_NAD_EC2_Blocks(&never, &a), 0);
    EXPECT_EQ(Compare_NAD_EC2_Blocks(&a, nullptr), 1);
}

TEST(NadEc2, CopyKeepsVersionAndSpareValues) {
    NAD_EC2_BLOCK src = Recommended();
    src.base_type = 1;
    src.alpha_cc = 0.85;
    src.spare_value_1 = 3;
    src.spare_choice = 1;
    NAD_EC2_BLOCK dst = Recommended();
    // The target's version describes where that block came from and must outlive a copy. Of the
    // two spare members only spare_value_1 stays as it was; spare_choice is copied together with
    // the base type.
    dst.version = 9;
    Copy_NAD_EC2_Block(&dst, &src);
    EXPECT_EQ(dst.version, 9);
    EXPECT_DOUBLE_EQ(dst.spare_value_1, 0);
    EXPECT_EQ(dst.base_type, 1);
    EXPECT_EQ(dst.spare_choice, 1);
    EXPECT_DOUBLE_EQ(dst.alpha_cc, 0.85);
}

TEST(NadEc2, CheckCountsAndRepairs) {
    NAD_EC2_BLOCK b = Recommended();
    b.k2_mode = 5;
    b.hsc_class = 0;
    b.spare_choice = 3;
    b.fire_lambda_mode = 7;  // not checked
    // With 0 as second argument the check only counts, so k2_mode is still 5 afterwards. With 1 it
    // also repairs, but returns the number found before the repair, again 3.
    EXPECT_EQ(Check_NAD_EC2_Block(&b, 0), 3);
    EXPECT_EQ(b.k2_mode, 5);
    EXPECT_EQ(Check_NAD_EC2_Block(&b, 1), 3);
    EXPECT_EQ(b.k2_mode, 2);
    EXPECT_EQ(b.hsc_class, 1);
    EXPECT_EQ(b.spare_choice, 1);
    EXPECT_EQ(Check_NAD_EC2_Block(&b, 0), 0);
    EXPECT_EQ(Check_NAD_EC2_Block(nullptr, 1), 0);
}

// The print function takes a file and no block, so it shows the national set that is selected at
// the time. A test chooses it with Set_NAD_by_Name before calling Printed; without that it is
// "Deutschland".
class NadEc2Print : public nad_test::NadTest {
protected:
    std::string Printed() { return nad_test::Written_By(Print_NAD_EC2_Block); }
};

TEST_F(NadEc2Print, RecommendedSetWithEveryRule) {
    Set_NAD_by_Name("EC-Standardparameter");
    const std::string text = Printed();
    EXPECT_EQ(text.rfind("#OLI_FLAGS 896\n#OLI_RESERVE", 0), 0u);
    EXPECT_NE(text.find(" DIN EN 1992-1-1 (EC 2, Hochbau), NA EC-Standardparameter\n"), std::string::npos);
    EXPECT_NE(
        text.find(
            "              γ╬\\c╬r = 1.50   γ╬\\s╬r = 1.15         ständige und vorübergehende Bemessungssituation\n"_cp),
        std::string::npos);
    EXPECT_NE(
        text.find("              γ╬\\c╬r = 1.20   γ╬\\s╬r = 1.00         außergewöhnliche Bemessungssituation\n"_cp),
        std::string::npos);
    EXPECT_NE(text.find(" 5.10.9(1)P"), std::string::npos);
    // Values that are divided by gamma_c are printed as a formula with the stored numerator, not
    // as the quotient.
    EXPECT_NE(text.find(" 6.2.2(1)     C╬\\Rd,c╬r =  0.18 / γ╬\\c╬r"_cp), std::string::npos);
    // nu_min in mode 2 with four decimals.
    EXPECT_NE(text.find("ν╬\\min╬r = 0.0525/γ╬\\c╬r k╬/3/2╬r f╬\\ck╬r╬/1/2╬r  \n"_cp), std::string::npos);
    EXPECT_NE(text.find(" 9.2.1.2(1)   β╬\\1╬r = 0.15 "_cp), std::string::npos);
    EXPECT_NE(text.find(" 9.2.1.4(1)   β╬\\2╬r = 0.25 "_cp), std::string::npos);
    for (const char* joint : {"verzahnte Fugen\n", "raue Fugen\n", "glatte Fugen\n", "sehr glatte Fugen\n"})
        EXPECT_NE(text.find(joint), std::string::npos) << joint;
    EXPECT_NE(text.find("\n                     ≥ 0.002 A╬\\c╬r             Mindestbewehrung für Stützen [cm²]\n"_cp),
              std::string::npos);
    // The fire and the bridge tables follow with their titles.
    const size_t fire = text.find(" DIN EN 1992-1-2 (EC 2, Brandfall)\n");
    const size_t bridge = text.find(" DIN EN 1992-2 (EC 2, Betonbrücken)\n"_cp);
    // Both titles must be found before their order is compared. npos is the largest size_t, so a
    // missing bridge table would otherwise pass as standing after the fire table.
    ASSERT_NE(fire, std::string::npos);
    ASSERT_NE(bridge, std::string::npos);
    EXPECT_LT(fire, bridge);
    EXPECT_NE(text.find(" 3.2.3(5)     Klasse N (Tabelle 3.2a)"), std::string::npos);
    EXPECT_NE(text.find(" 7.2(102)     k╬\\1╬r = 0.60 "_cp), std::string::npos);
}

TEST_F(NadEc2Print, GermanSetShowsTheNationalAnnexForms) {
    const std::string text = Printed();  // "Deutschland" of the fixture data
    EXPECT_NE(text.find(" Deutschland\n"), std::string::npos);
    // Where the German annex has a rule of its own, the print refers to the annex in place of a
    // value. Plain parameters such as alpha_cc still appear with their number.
    EXPECT_NE(text.find(" 5.8.3.1(1)   λ╬\\lim╬r s. NA-DE"_cp), std::string::npos);
    EXPECT_NE(text.find(" 9.2.1.1(1)   A╬\\s,min╬r s. NA-DE"_cp), std::string::npos);
    EXPECT_NE(text.find(" 12.6.3(2)    k╬\\p╬r s. NA-DE"_cp), std::string::npos);
    EXPECT_NE(text.find(" 3.1.6(1)P    Ó╬\\cc╬r = 0.85 "_cp), std::string::npos);
}

TEST_F(NadEc2Print, DesignProgramProfileWithoutRuleWords) {
    const auto exec = tmp / "exec";
    // Lays out a program directory with a profile for application 731. The file, the EXEC variable
    // and the application number must be in place before the rule flags are set, because the flags
    // follow from them.
    nad_test::Write_All(exec / "7K-KBX42" / "APP0731.DEF", "#NADS 623\n");
    ::setenv("EXEC", exec.c_str(), 1);
    KTW_Set_Application_Number(731);
    Set_EC2_Rule_Flags();
    // Runs over the full range of flags, so a flag that is set by mistake is found as well. Only
    // 0, 2 and 30 may be on.
    for (int p = 0; p < EC2_RULE_FLAG_COUNT; ++p)
        EXPECT_EQ(Get_EC2_Rule_Flag(p), (p == 0 || p == 2 || p == 30) ? 1 : 0) << p;
    const std::string text = Printed();
    EXPECT_EQ(text.find("Bemessungssituation für Ermüdung"_cp.str()), std::string::npos);
    EXPECT_NE(text.find(" 3.1.6(1)P"), std::string::npos);
    EXPECT_EQ(text.find(" DIN EN 1992-2"), std::string::npos);
    EXPECT_EQ(text.find(" DIN EN 1992-1-2"), std::string::npos);
}

TEST_F(NadEc2Print, GermanBlockOfTheShippedSet) {
    NAD_EC2_BLOCK b;
    Init_NAD_EC2_Block(&b);
    // Version 7 and spare value 4 are markers: the first call resets them to 1 and 0, while the
    // later call copies and leaves the version alone.
    b.version = 7;
    b.spare_value_1 = 4;
    Load_German_EC2_Block(&b);
    EXPECT_EQ(b.base_type, 1);
    EXPECT_DOUBLE_EQ(b.alpha_cc, 0.85);
    EXPECT_DOUBLE_EQ(b.c_rd_c, 0.15);
    // The German defaults that stand in for a damaged shipped set are the shipped set's values.
    NAD_EC2_BLOCK stand_in;
    Init_NAD_EC2_Block_Germany(&stand_in);
    // Version and spare_value_1 do not take part in the comparison, so this tests the parameters
    // alone.
    EXPECT_EQ(Compare_NAD_EC2_Blocks(&b, &stand_in), 0);
    EXPECT_EQ(b.version, 1);  // the first call sets the block up
    EXPECT_DOUBLE_EQ(b.spare_value_1, 0);
    b.version = 7;
    Load_German_EC2_Block(&b);  // later calls only copy
    EXPECT_EQ(b.version, 7);
}

TEST_F(NadEc2Print, ParameterPrintOfTheUsedBlocks) {
    // Both prints go one after the other into the same file, and the text is then examined as a
    // whole.
    FILE* f = std::tmpfile();
    Print_NAD_Parameters_if_Used(f);
    Print_NAD_Load_Factors_if_Used(f);
    const std::string text = File_Text(f);
    std::fclose(f);
    EXPECT_NE(text.find(" DIN EN 1992-1-1 (EC 2, Hochbau), NA Deutschland\n"), std::string::npos);
    EXPECT_NE(text.find(" DIN EN 1993-1-1 (EC 3, Hochbau), NA Deutschland\n"), std::string::npos);
    EXPECT_EQ(text.find("DIN EN 1996-1-1"), std::string::npos);  // no program uses the masonry block
    EXPECT_NE(text.find(" Lastfaktoren (Hochbau) des nationalen Anhangs\n"), std::string::npos);
}

}  // namespace

namespace {

class NadBlockPrintGolden : public nad_test::NadTest {};

// The whole prints of "Deutschland" of the fixture data with every rule, byte for byte.
TEST_F(NadBlockPrintGolden, ConcreteAndLoadFactorPrintsOfDeutschland) {
    // The braced list works only while both print functions have the same signature, since its
    // pairs must be of one type. A further print with other parameters needs its own loop.
    for (auto [print, golden] : {std::pair{&Print_NAD_EC2_Block, "ec2_print_deutschland.lst"},
                                 std::pair{&Print_NAD_EC0_Block, "ec0_print_deutschland.lst"}}) {
        const std::string text = nad_test::Written_By(print);
        EXPECT_EQ(text, Read_File(nad_test::Fixture(golden))) << golden;
    }
}

TEST(NadEc2, BaseTypeIsStoredAsGiven) {
    NAD_EC2_BLOCK b = Recommended();
    const double gamma_c = b.gamma_c[0];
    // 5 and -1 show that the setter has no range check: it stores what it gets and returns the
    // block it was given, or null for null.
    for (int base_type : {1, 0, 5, -1}) {
        EXPECT_EQ(Set_NAD_EC2_Base_Type(&b, base_type), &b) << base_type;
        EXPECT_EQ(b.base_type, base_type);
    }
    EXPECT_DOUBLE_EQ(b.gamma_c[0], gamma_c);  // only the type changes, no value follows it
    EXPECT_EQ(Set_NAD_EC2_Base_Type(nullptr, 1), nullptr);
}

}  // namespace
