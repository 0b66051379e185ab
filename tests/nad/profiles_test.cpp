// Application profiles and the rule-display filter.
#include <gtest/gtest.h>

#include <string>

#include "base/textbytes.h"
#include "nad/nad_profiles.h"
#include "nad/nad_shipped.h"
#include "nad_fixture.h"
#include "platform/system/ktwdesktop.h"

namespace {

using nad_test::NadTest;

// Writes small profile files below a scratch EXEC folder, has them read and checks which rules the
// running program may show. Read_Application_Profiles collects the files, and the one whose number
// equals the application number is selected. Mask, rule filter and rule queries then answer from
// it, or show everything when none is selected. Files have to be written before the read, and EXEC
// and the application number are set in SetUp.
class NadProfiles : public NadTest {
protected:
    std::filesystem::path exec;
    void SetUp() override {
        // Has to run first: it creates tmp, unsets EXEC and forgets earlier profiles. EXEC set
        // before it would be lost.
        NadTest::SetUp();
        exec = tmp / "exec";
        std::filesystem::create_directories(exec);
        ::setenv("EXEC", exec.c_str(), 1);
        KTW_Set_Application_Number(731);
    }
    void Profile(const std::string& folder, const std::string& file, const std::string& text) {
        nad_test::Write_All(exec / folder / file, text);
    }
};

TEST_F(NadProfiles, NoProfilesShowEverything) {
    std::filesystem::create_directories(exec / "7K-KBX42");
    Read_Application_Profiles();
    EXPECT_EQ(Get_Application_Profile_Count(), 0);
    EXPECT_EQ(Is_Application_Profile_Selected(), 0);
    EXPECT_EQ(Get_NAD_Show_All_Rules(), 1);
    EXPECT_EQ(Get_NAD_Eurocode_Mask(), 623);
    // Answers 0 although the program was announced as 731, because the number is taken from the
    // selected profile and there is none.
    EXPECT_EQ(Get_Application_Number(), 0);
    EXPECT_EQ(Use_NAD_Rule_Filter(), 1);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Is_NAD_Rule_Shown(3, k), 1);
}

TEST_F(NadProfiles, RuleWordsOfTheRunningProgram) {
    // Ten words, index 0 to 9. Word 3 is 11 and word 9 is 100, which the queries below take apart
    // digit by digit.
    Profile("7K-KBX42", "APP0731.DEF", "#NADS -1\n1 0 0 11 0 0 0 0 0 100\n#NAME\n\xAEKnotenblech\xAF\n");
    Read_Application_Profiles();
    ASSERT_EQ(Get_Application_Profile_Count(), 1);
    EXPECT_EQ(Is_Application_Profile_Selected(), 1);
    EXPECT_EQ(Get_Application_Number(), 731);
    EXPECT_EQ(Use_NAD_Rule_Filter(), 1);
    EXPECT_EQ(Get_NAD_Show_All_Rules(), 0);
    EXPECT_EQ(Is_NAD_Rule_Shown(3, 0), 1);
    EXPECT_EQ(Is_NAD_Rule_Shown(3, 1), 1);
    for (int k = 2; k < 10; ++k) EXPECT_EQ(Is_NAD_Rule_Shown(3, k), 0) << k;  // beyond the word's end: hidden
    EXPECT_EQ(Is_NAD_Rule_Shown(9, 0), 1);
    EXPECT_EQ(Is_NAD_Rule_Shown(9, 1), 0);
    // There is no word 10, and a missing word shows its rules, whereas a missing digit within a
    // word hides them.
    EXPECT_EQ(Is_NAD_Rule_Shown(10, 5), 1);
    const APPLICATION_PROFILE* p = Get_Application_Profile(0);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->name, "KNOTENBLECH");
    // Neither #SERVICE nor #GROUP is given, so the service has this default.
    EXPECT_STREQ(p->service, "Bauteil");
    // Mask: bit i when word i is longer than one character or begins with '1'.
    EXPECT_EQ(p->mask, (1 << 0) | (1 << 3) | (1 << 9));
    // Words 0, 3 and 9 set their bits: 1 + 8 + 512 = 521.
    EXPECT_EQ(Get_NAD_Eurocode_Mask(), p->mask);
}

TEST_F(NadProfiles, ProfileWithoutRuleWords) {
    // Without rule words the number after #NADS is itself the mask, and the rule filter stays off.
    Profile("TOOL", "APP0731.DEF", "#NADS 8\n");
    Profile("TOOL", "APP0000.DEF", "#NADS 8\n");              // not a positive number: ignored
    Profile("TOOL", "APP0732.DEF", "#NAME\n\xAEohne\xAF\n");  // no "#NADS": not a profile
    Read_Application_Profiles();
    ASSERT_EQ(Get_Application_Profile_Count(), 1);
    EXPECT_EQ(Use_NAD_Rule_Filter(), 0);
    EXPECT_EQ(Get_NAD_Eurocode_Mask(), 8);
    const APPLICATION_PROFILE* p = Get_Application_Profile(0);
    EXPECT_STREQ(p->name, "TOOL");  // the folder's name, in upper case
    EXPECT_EQ(p->has_rules, 0);
}

TEST_F(NadProfiles, ServiceAndGroupTexts) {
    // The literal is split after \xAE because the D of Dienst is a hexadecimal digit and would be
    // read as part of the escape.
    Profile("a", "APP0731.DEF",
            "#NADS 3\n#NAME\n\xAEmein Programm\xAF\n#SERVICE\n\xAE"
            "Dienst\xAF\n");
    // The line without guillemets is passed over until a text in guillemets follows.
    Profile("b", "APP0731.DEF", "#NADS 1\n#GROUP\nskipped\n\xAEGruppe\xAF\n");
    Read_Application_Profiles();
    ASSERT_EQ(Get_Application_Profile_Count(), 2);
    EXPECT_STREQ(Get_Application_Profile(0)->name, "MEIN PROGRAMM");
    EXPECT_STREQ(Get_Application_Profile(0)->service, "Dienst");
    EXPECT_STREQ(Get_Application_Profile(1)->service, "Gruppe");
    EXPECT_EQ(Get_NAD_Eurocode_Mask(), 3);  // two with the same number: the first is selected
}

TEST_F(NadProfiles, WithoutExecNothingIsRead) {
    ::unsetenv("EXEC");
    Read_Application_Profiles();
    EXPECT_EQ(Is_NAD_Rule_Shown(3, 7), 1);
    // Later, with EXEC set, the scan happens after all.
    ::setenv("EXEC", exec.c_str(), 1);
    Profile("x", "APP0731.DEF", "#NADS -1\n0 0 0 0\n");
    // The earlier attempt without EXEC does not count as a finished scan; otherwise the new
    // profile would stay unseen.
    Read_Application_Profiles();
    EXPECT_EQ(Get_Application_Profile_Count(), 1);
    EXPECT_EQ(Is_NAD_Rule_Shown(3, 0), 0);
}

TEST_F(NadProfiles, DesignProgramProfileReadsBack) {
    FILE* f = std::fopen((exec / "APP0731.DEF").c_str(), "w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Write_Design_Program_Profile(f), 0);
    std::fclose(f);
    std::filesystem::create_directories(exec / "7K-KBX42");
    // Moves the written file into a program folder, where the other profiles of these tests lie
    // too.
    std::filesystem::rename(exec / "APP0731.DEF", exec / "7K-KBX42" / "APP0731.DEF");
    Read_Application_Profiles();
    ASSERT_EQ(Get_Application_Profile_Count(), 1);
    EXPECT_STREQ(Get_Application_Profile(0)->name, "KNOTENBLECH");
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Is_NAD_Rule_Shown(3, k), 1);
    // The written word for EC3 shows its first four rules and hides the remaining ones.
    for (int k = 4; k < 10; ++k) EXPECT_EQ(Is_NAD_Rule_Shown(3, k), 0);
    EXPECT_EQ(Is_NAD_Rule_Shown(9, 2), 1);
}

}  // namespace
