// Older storage of parameter sets, sets embedded in older project files, usage counters.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "nad/nad_legacy.h"
#include "nad_fixture.h"

namespace {

using nad_test::NadTest;

class NadLegacy : public NadTest {
protected:
    void Copy_Storage() { std::filesystem::copy_file(nad_test::Fixture("legacy/NADs-EC2.DEF"), dram / "NADs-EC2.DEF"); }
    static FILE* Project(std::string_view text) {
        FILE* f = std::tmpfile();
        std::fwrite(text.data(), 1, text.size(), f);
        std::rewind(f);
        return f;
    }
};

TEST_F(NadLegacy, ListOfTheStorageFile) {
    Copy_Storage();
    // The entry with code 18 is current; names of the file are cut to 25 characters.
    EXPECT_STREQ(Get_Legacy_NAD_Name(), "Ein sehr langer Name eine");
}

TEST_F(NadLegacy, WithoutStorageOnlyTheBuiltInEntry) { EXPECT_STREQ(Get_Legacy_NAD_Name(), "EC-Standardparameter"); }

TEST_F(NadLegacy, ProjectWithoutEmbeddedSet) {
    Copy_Storage();
    FILE* p = Project("KNOTENBLECH\nACTIV_NADNAME\n«x»\n"_cp);
    EXPECT_EQ(Read_ACTIV_NAD_EC2(p), 0);
    std::fclose(p);
    EXPECT_STREQ(Get_Legacy_NAD_Name(), "Ein sehr langer Name eine");
}

TEST_F(NadLegacy, EmbeddedRecommendedSetMatchesTheBuiltInEntry) {
    FILE* p = Project(
        "ACTIV_NAD_EC2\n EC3 Parameter\n 0\n EC3-1 Parameter\n"
        " 4 1 1 1.25 1 1 1.25 0 1\n 0.4 0.75 0 1 1 1\n"
        " EC3-8 Parameter\n 4 1.25 1 1 1 1.1 1.1\n 3 1.2\n 1 1.15 1.15 1.35\n 1\n");
    EXPECT_EQ(Read_ACTIV_NAD_EC2(p), 1);
    std::fclose(p);
    EXPECT_STREQ(Get_Legacy_NAD_Name(), "EC-Standardparameter");
}

TEST_F(NadLegacy, EmbeddedOwnSetIsKeptAsLocal) {
    FILE* p = Project(
        "ACTIV_NAD_EC2\n EC3 Parameter\n 0\n EC3-1 Parameter\n"
        " 4 1 1.2 1.25 1 1 1.25 0 1\n 0.4 0.75 0 1 1 1\n");
    EXPECT_EQ(Read_ACTIV_NAD_EC2(p), 1);
    std::fclose(p);
    EXPECT_STREQ(Get_Legacy_NAD_Name(), "lokale Definitionen");
    // The shell then activates it by name: "Deutschland" without a warning.
    Set_NAD_by_Name(Get_Legacy_NAD_Name());
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    EXPECT_TRUE(nad_test::Warnings().empty());
}

TEST_F(NadLegacy, EmbeddedNationalSetTakesANationalEntry) {
    Copy_Storage();
    FILE* p = Project(
        "ACTIV_NAD_EC2\n EC3 Parameter\n 1\n EC3-1 Parameter\n"
        " 4 1 1.3 1.25 1 1 1.25 0 1\n 0.4 0.75 0 1 1 1\n");
    EXPECT_EQ(Read_ACTIV_NAD_EC2(p), 1);
    std::fclose(p);
    // The first entry whose steel block also has a national base type.
    EXPECT_STREQ(Get_Legacy_NAD_Name(), "Altbestand Nord");
}

TEST_F(NadLegacy, LoadFactorDefaults) {
    LEGACY_LOAD_FACTORS f;
    Init_Legacy_Load_Factors(&f);
    EXPECT_DOUBLE_EQ(f.pairs[0][0][0], 1.35);
    EXPECT_DOUBLE_EQ(f.pairs[0][1][0], 1.5);
    EXPECT_DOUBLE_EQ(f.pairs[2][6][1], 1.0);
    EXPECT_DOUBLE_EQ(f.psi[2][2], 0.8);
    EXPECT_DOUBLE_EQ(f.psi[11][0], 0.8);
    FILE* p = Project(" 0 2 1 2 2 2 3 2 4 2 5 2 6 2 7\n");
    Read_Legacy_Load_Factors(p, &f);
    std::fclose(p);
    EXPECT_DOUBLE_EQ(f.pairs[0][6][1], 7.0);
    EXPECT_DOUBLE_EQ(f.pairs[1][0][0], 1.0);  // version 0 has group 1 only
}

TEST_F(NadLegacy, UsageCounters) {
    EXPECT_EQ(Count_NAD_Users_EC2(), 16);
    EXPECT_EQ(Count_NAD_Users_EC3(), 4);
    EXPECT_EQ(Count_NAD_Users_EC5(), 4);
    EXPECT_EQ(Count_NAD_Users_EC6(), 0);
    EXPECT_EQ(Count_NAD_Users_EC9(), 2);
    EXPECT_EQ(Count_NAD_Users_Other(), 4);
    EXPECT_EQ(Count_NAD_EC3_Uses(), 4);
}

TEST_F(NadLegacy, EntryPoints) {
    Init_NAD_Interface();
    EXPECT_EQ(Check_NAD_Interface(), 0);
    EXPECT_EQ(Select_NAD(), 1);  // headless: the chosen set is activated again
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    FILE* p = std::tmpfile();
    EXPECT_GT(Write_NAD_Choice(p), 0);
    EXPECT_EQ(File_Text(p), std::string_view("\n\nACTIV_NADNAME\n«Deutschland»\n"_cp));
    std::fclose(p);
}

TEST_F(NadLegacy, SecondEntryPointsDoWhatTheFirstDo) {
    Set_NAD_by_Name("Deutschland");
    FILE* p = std::tmpfile();
    FILE* q = std::tmpfile();
    EXPECT_GT(Write_NAD_Choice(q), 0);
    EXPECT_GT(Write_NAD_Choice_2(p), 0);
    EXPECT_EQ(File_Text(p), File_Text(q));
    std::fclose(q);
    EXPECT_EQ(File_Text(p), std::string_view("\n\nACTIV_NADNAME\n«Deutschland»\n"_cp));
    std::fclose(p);
    // An embedded own set (gamma_M1 1.2) is read and kept as local definitions.
    FILE* own = Project(
        "ACTIV_NAD_EC2\n EC3 Parameter\n 0\n EC3-1 Parameter\n"
        " 4 1 1.2 1.25 1 1 1.25 0 1\n 0.4 0.75 0 1 1 1\n");
    EXPECT_EQ(Read_ACTIV_NAD_EC2_2(own), 1);
    std::fclose(own);
    EXPECT_STREQ(Get_Legacy_NAD_Name(), "lokale Definitionen");
    FILE* none = Project("KNOTENBLECH\nACTIV_NADNAME\n«x»\n"_cp);
    EXPECT_EQ(Read_ACTIV_NAD_EC2_2(none), 0);
    std::fclose(none);
}

TEST_F(NadLegacy, PrintsOfTheUsedSections) {
    Set_NAD_by_Name("EC-Standardparameter");
    const auto printed = [](void (*print)(FILE*)) {
        std::string text = nad_test::Written_By(print);
        return text;
    };
    // Both load-factor entries print the load-factor section (EC2, EC3, EC5 and EC9 are used).
    const std::string factors = printed(Print_NAD_Load_Factor_Section);
    // EN 1990 Table A1.2(B), persistent and transient: gamma_G,sup 1.35 / gamma_G,inf 1.00,
    // gamma_Q 1.50 / 0.
    EXPECT_NE(factors.find(" ständige Lasten                    1.35  1.00\n"_cp), std::string::npos) << factors;
    EXPECT_NE(factors.find(" veränderliche Lasten               1.50  0.00\n"_cp), std::string::npos);
    EXPECT_EQ(printed(Print_NAD_Parameters_A), factors);
    EXPECT_EQ(printed(Print_NAD_Parameters_B), factors);
    // The parameter sections: EC3 (4 users) and EC9 (2) are there, EC6 (no user) is not.
    const std::string sections = printed(Print_NAD_Parameter_Sections);
    EXPECT_NE(sections.find("EN 1993-1-1"), std::string::npos) << sections;
    EXPECT_NE(sections.find("EN 1999-1-1"), std::string::npos);
    EXPECT_EQ(sections.find("EN 1996"), std::string::npos);
    Print_NAD_Parameters_A(nullptr);
    Print_NAD_Parameter_Sections(nullptr);
}

// The number of users of each block, as the design counts them: 16, 4, 4, 0 and 2.
TEST(NadUsage, CountsOfTheBlocksUsers) {
    EXPECT_EQ(Count_NAD_EC2_Uses(), 16);
    EXPECT_EQ(Count_NAD_EC3_Uses(), 4);
    EXPECT_EQ(Count_NAD_EC5_Uses(), 4);
    EXPECT_EQ(Count_NAD_EC6_Uses(), 0);
    EXPECT_EQ(Count_NAD_EC9_Uses(), 2);
}

}  // namespace
