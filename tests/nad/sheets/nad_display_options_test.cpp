// The sheet "Darstellungsoptionen" driven by scripted events: all rules or the rules of one
// application profile, ok completing the choice, abbrechen, Escape and the close box putting
// it back.
#include "nad/sheets/nad_display_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "nad/nad_profiles.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "tests/nad/nad_fixture.h"
#include "tests/sheetkit/golden.h"

namespace {

// With two profiles the sheet is 320 x (130 + 2 x 18) px, centred on 640 x 480 at
// (160, 157)-(479, 322): its list from (170, 189), its button strip from (170, 272) with
// "abbrechen" at content (4, 3) and "ok" at (260, 3), both 36 x 36.
void Click_List(int x, int y) { KTW_Push_Click(170 + x + 5, 189 + y - 4); }
void Click_All() { Click_List(30, 18); }
void Click_Optimised() { Click_List(30, 38); }
void Click_Profile(int index) { Click_List(50, 58 + 18 * index); }
void Click_Ok() { KTW_Push_Click(170 + 260 + 18, 272 + 3 + 18); }
void Click_Cancel() { KTW_Push_Click(170 + 4 + 18, 272 + 3 + 18); }
void Click_Close() { KTW_Push_Click(479 - 6 - 12, 157 + 5 + 7); }

class DisplayOptions : public nad_test::NadTest {
protected:
    std::filesystem::path exec;
    void SetUp() override {
        NadTest::SetUp();
        const std::filesystem::path own_data = tmp / "data";
        std::filesystem::copy(data, own_data, std::filesystem::copy_options::recursive);
        const std::string command =
            std::string(MAKE_PICTURES) + " " + (tmp / "bitmaps").string() + " " + (own_data / "NAD").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        ::setenv("DATA", own_data.c_str(), 1);
        exec = tmp / "exec";
        std::filesystem::create_directories(exec);
        ::setenv("EXEC", exec.c_str(), 1);
        KTW_Set_Application_Number(731);

        KTW_Set_Screen_Size(640, 480);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_Prop_Sheets();
        KTW_Clear_Events();
        KTW_Set_Interactive_Run(true);
        Init_Mouse_Move_Restriction(-100000, -100000, 100000, 100000);
        Set_Prop_Sheet_Screen_Base(0, 0, 639, 479);
    }
    void TearDown() override {
        KTW_Set_Screen_Folder(nullptr);
        KTW_Set_Interactive_Run(false);
        Exit_Prop_Sheets();
        KTW_Clear_Events();
        NadTest::TearDown();
    }
    // The design program's profile with rule words (EC3 "11": rule positions 0 and 1 shown), and
    // a profile of another program with the Eurocode mask 8 and neither name nor service.
    int Two_Profiles() {
        nad_test::Write_All(exec / "7K-KBX42" / "APP0731.DEF",
                            "#NADS -1\n1 0 0 11 0 0 0 0 0 100\n#NAME\n\xAEKnotenblech\xAF\n#SERVICE\n\xAE"
                            "Anschluss\xAF\n");
        nad_test::Write_All(exec / "stuetze" / "APP0500.DEF", "#NADS 8\n");
        Read_Application_Profiles();
        EXPECT_EQ(Get_Application_Profile_Count(), 2);
        for (int i = 0; i < Get_Application_Profile_Count(); ++i)
            if (Get_Application_Profile(i)->application_number == 500) return i;
        return -1;
    }
};

}  // namespace

TEST_F(DisplayOptions, AllRulesWithOk) {
    Two_Profiles();
    ASSERT_EQ(Is_NAD_Rule_Shown(3, 5), 0);
    const auto screens = sheetkit_test::Scratch_Folder();
    KTW_Set_Screen_Folder(screens.c_str());
    Click_All();
    Click_Ok();
    EXPECT_EQ(Edit_Display_Options(), 1);
    EXPECT_EQ(Get_NAD_Show_All_Rules(), 1);
    EXPECT_EQ(Get_NAD_Eurocode_Mask(), 623);
    EXPECT_EQ(Get_Application_Number(), 0);
    EXPECT_EQ(Is_NAD_Rule_Shown(3, 5), 1);
    KTW_Set_Screen_Folder(nullptr);
    std::string first;
    for (const auto& e : std::filesystem::directory_iterator(screens))
        if (first.empty() || e.path().string() < first) first = e.path().string();
    ASSERT_FALSE(first.empty());
    // Directory order decides the rows: the golden screen holds them in the order found here.
    if (Get_Application_Profile(0)->application_number == 731)
        sheetkit_test::Expect_Golden_File(first, "nad_display_options.png");
}

TEST_F(DisplayOptions, AnotherProfileWithOk) {
    const int other = Two_Profiles();
    ASSERT_GE(other, 0);
    Click_Profile(other);
    Click_Ok();
    EXPECT_EQ(Edit_Display_Options(), 1);
    EXPECT_EQ(Is_Application_Profile_Selected(), 1);
    EXPECT_EQ(Get_NAD_Eurocode_Mask(), 8);
    EXPECT_EQ(Get_Application_Number(), 500);
    EXPECT_EQ(Use_NAD_Rule_Filter(), 0);  // no rule words: the sheets use their own tables
    // Without a folder name given, the profile is listed under its folder's name.
    EXPECT_STREQ(Get_Application_Profile(other)->name, "STUETZE");
    EXPECT_STREQ(Get_Application_Profile(other)->service, "Bauteil");
}

TEST_F(DisplayOptions, LeavingWithoutOkPutsTheChoiceBack) {
    Two_Profiles();
    for (auto leave : {Click_Cancel, Click_Close, +[] { KTW_Push_Key(KTW_KEY_ESCAPE); }, +[] {}}) {
        Click_All();
        leave();
        EXPECT_EQ(Edit_Display_Options(), 0);
        EXPECT_EQ(Is_Application_Profile_Selected(), 1);
        EXPECT_EQ(Get_NAD_Show_All_Rules(), 0);
        EXPECT_EQ(Get_Application_Number(), 731);
        EXPECT_EQ(Is_NAD_Rule_Shown(3, 5), 0);
        EXPECT_EQ(KTW_Prop_Sheet_Depth(), 0);
        KTW_Clear_Events();
    }
}

TEST_F(DisplayOptions, ProfileRowsAnswerOnlyWhileOptimising) {
    const int other = Two_Profiles();
    Click_All();
    Click_Profile(other);  // inactive now: no effect
    Click_Optimised();
    Click_Ok();
    EXPECT_EQ(Edit_Display_Options(), 1);
    EXPECT_EQ(Get_Application_Number(), 731);
}

TEST_F(DisplayOptions, WithoutProfilesEverythingIsShown) {
    std::filesystem::create_directories(exec / "7K-KBX42");
    Click_Optimised();  // nothing to optimise for: the rows are inactive
    Click_Ok();
    // 130 px high: (160, 175)-(479, 304), "ok" at (430, 254).
    KTW_Clear_Events();
    KTW_Push_Click(170 + 260 + 18, 304 - 50 + 3 + 18);
    EXPECT_EQ(Edit_Display_Options(), 1);
    EXPECT_EQ(Get_NAD_Show_All_Rules(), 1);
    EXPECT_EQ(Get_NAD_Eurocode_Mask(), 623);
}
