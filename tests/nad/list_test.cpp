// The list of national-annex sets, activation, fallback, getters and the project-file entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "nad/nad.h"
#include "nad/nad_file.h"
#include "nad/nad_record.h"
#include "nad_fixture.h"
#include "platform/system/messages.h"

namespace {

using nad_test::NadTest;
using nad_test::Warnings;

// Exercises how a national-annex set is listed, chosen and refused, and what the getters answer
// afterwards. Read_NAD_List puts the two built-in entries first and appends the user files found
// under DRAM; Set_NAD_by_Name or, without a choice, the first getter then makes one set active.
// The name, flag, record and block getters answer from that process-wide active set, so the order
// of calls within a test matters. A set that is missing or cannot be read is replaced by
// Deutschland, and the warning handler is told. NadTest forgets this state before each test and
// collects the warnings in Warnings().
class NadList : public NadTest {};

TEST_F(NadList, TwoBuiltInEntriesWithoutUserSets) {
    Read_NAD_List();
    const NAD_LIST* list = Get_NAD_List();
    ASSERT_EQ(list->count, 2);
    EXPECT_STREQ(list->names[0], "EC-Standardparameter");
    EXPECT_EQ(list->flags[0], 19);
    EXPECT_EQ(list->numbers[0], 0);
    EXPECT_STREQ(list->names[1], "Deutschland");
    EXPECT_EQ(list->flags[1], 18);
    EXPECT_EQ(list->numbers[1], 0);
    EXPECT_STREQ(list->active_name, "Deutschland");
    EXPECT_TRUE(std::filesystem::is_directory(dram / "NADS"));  // the migration marker
}

// There is no 3.NAD, so the scan ends after 2.NAD and 4.NAD stays out: two built-in entries and
// two user sets make 4, also after the second read.
TEST_F(NadList, UserSetsListedOnceUpToTheFirstGap) {
    Copy_User_Sets();  // 1.NAD, 2.NAD and 4.NAD
    Read_NAD_List();
    Read_NAD_List();  // rebuilding keeps the built-in entries and re-reads the user files
    const NAD_LIST* list = Get_NAD_List();
    ASSERT_EQ(list->count, 4);
    EXPECT_STREQ(list->names[0], "EC-Standardparameter");
    EXPECT_STREQ(list->names[2], "Mein Büro-Satz"_cp);
    // numbers holds the n of the file n.NAD; built-in entries have 0.
    EXPECT_EQ(list->numbers[2], 1);
    EXPECT_EQ(list->flags[2], 5);
    EXPECT_STREQ(list->names[3], "Österreich"_cp);
    EXPECT_EQ(list->numbers[3], 2);
    EXPECT_EQ(list->flags[3], 3);
}

TEST_F(NadList, WithoutDramOnlyBuiltInSets) {
    Copy_User_Sets();
    ::unsetenv("DRAM");
    // The files still lie in the scratch folder, but they are looked up through DRAM, which is now
    // unset.
    Read_NAD_List();
    EXPECT_EQ(Get_NAD_List()->count, 2);
}

TEST_F(NadList, ListStopsAtItsCapacity) {
    // Five more files than the list has slots. User file n lands at index n + 1, behind the two
    // built-in entries, so the last slot, index 299, holds U298 and the later files are left out.
    for (int n = 1; n <= NAD_LIST_CAPACITY + 5; ++n)
        nad_test::Write_All(dram / "NADS" / (std::to_string(n) + ".NAD"),
                            "NAD/Version 1\n\n 1 \xAEU" + std::to_string(n) + "\xAF 0\n");
    Read_NAD_List();
    const NAD_LIST* list = Get_NAD_List();
    EXPECT_EQ(list->count, NAD_LIST_CAPACITY);
    EXPECT_STREQ(list->names[NAD_LIST_CAPACITY - 1], "U298");
}

TEST_F(NadList, FirstGetterActivatesDeutschland) {
    // No set has been chosen and no list read: the getter itself activates Deutschland before it
    // answers, and the getters below then agree on that one set.
    const NAD_EC3_BLOCK* ec3 = Get_NAD_EC3_Block();
    ASSERT_NE(ec3, nullptr);
    // DIN EN 1993-1-1/NA: gamma_M1 = 1.10; gamma_M0 = 1.00 and gamma_M2 = 1.25 as recommended.
    EXPECT_DOUBLE_EQ(ec3->ec3_1.gamma_M0, 1.0);
    EXPECT_DOUBLE_EQ(ec3->ec3_1.gamma_M1, 1.1);
    EXPECT_DOUBLE_EQ(ec3->ec3_1.gamma_M2, 1.25);
    // The base type is carried in the blocks as well as in the record: 1 for Deutschland, 0 for
    // the recommended set, 2 for the Österreich user set.
    EXPECT_EQ(ec3->base_type, 1);
    EXPECT_EQ(Get_NAD_EC9_Block()->base_type, 1);
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    EXPECT_STREQ(Get_NAD_Display_Name(), "Deutschland");
    EXPECT_EQ(Get_NAD_Flag_Index(), 18);
    EXPECT_EQ(Get_NAD_Base_Type(), 1);
    const NAD_RECORD* record = Get_Active_NAD_Record();
    EXPECT_STREQ(record->name, "Deutschland");
    EXPECT_EQ(record->user_file, 0);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(NadList, RecommendedSet) {
    Set_NAD_by_Name("EC-Standardparameter");
    const NAD_EC3_BLOCK* ec3 = Get_NAD_EC3_Block();
    // EN 1993-1-1 6.1(1) and EN 1993-1-8 Table 2.1, recommended values.
    EXPECT_DOUBLE_EQ(ec3->ec3_1.gamma_M0, 1.0);
    EXPECT_DOUBLE_EQ(ec3->ec3_1.gamma_M1, 1.0);
    EXPECT_DOUBLE_EQ(ec3->ec3_1.gamma_M2, 1.25);
    EXPECT_DOUBLE_EQ(ec3->ec3_8.gamma_M3, 1.25);
    EXPECT_DOUBLE_EQ(ec3->ec3_8.gamma_M3_ser, 1.1);
    EXPECT_DOUBLE_EQ(ec3->ec3_8.gamma_M7, 1.1);
    EXPECT_EQ(ec3->base_type, 0);
    EXPECT_STREQ(Get_NAD_Display_Name(), "EC-Standardparameter");
    EXPECT_EQ(Get_NAD_Flag_Index(), 19);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(NadList, MissingNameFallsBackToDeutschlandWithWarning) {
    Set_NAD_by_Name("Gibt es nicht");
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    EXPECT_DOUBLE_EQ(Get_NAD_EC3_Block()->ec3_1.gamma_M1, 1.1);
    // One failed choice gives one warning; the getter calls above answer from the set already
    // taken and do not warn again.
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0].requested, "Gibt es nicht");
    EXPECT_EQ(Warnings()[0].taken, "Deutschland");
}

TEST_F(NadList, DefaultWarningIsAMessageBox) {
    // Replaces the fixture's Record_Warning, so Warnings() stays empty for the rest of this test
    // whatever the library reports. The next SetUp installs Record_Warning again.
    Set_NAD_Warning_Handler(nullptr);
    Set_NAD_by_Name("Gibt es nicht");  // no handler: nothing shown
    EXPECT_TRUE(Warnings().empty());

    // The first SetUp of the process saves the handler it displaces, so the library's own handler
    // is available here even when this test runs alone.
    ASSERT_NE(nad_test::Default_Handler(), nullptr);
    Set_NAD_Warning_Handler(nad_test::Default_Handler());
    KTW_Set_Message_Echo(false);
    // Recorded messages outlive a single test; without clearing them the count of 1 below could
    // include boxes from earlier ones.
    KTW_Clear_Recorded_Messages();
    Set_NAD_by_Name("Gibt es nicht");
    const auto messages = KTW_Recorded_Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Warnung");
    ASSERT_EQ(messages[0].lines.size(), 9u);
    EXPECT_EQ(messages[0].lines[0], std::string_view("Das mit dem Programm verknüpfte NAD"_cp));
    // The requested name and the set taken instead stand on lines of their own within the fixed
    // text, here at index 1 and index 5.
    EXPECT_EQ(messages[0].lines[1], "Gibt es nicht");
    EXPECT_EQ(messages[0].lines[5], "Deutschland");
    EXPECT_EQ(messages[0].lines[8], "bitte ein anderes NAD aus.");
}

TEST_F(NadList, LegacyLocalNameActivatesDeutschlandSilently) {
    // This name belongs to no listed set, yet it is accepted as a request for Deutschland. A null
    // name is treated in the same way, in contrast to an unknown name, which warns.
    Set_NAD_by_Name("lokale Definitionen");
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    EXPECT_TRUE(Warnings().empty());
    Set_NAD_by_Name(nullptr);
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(NadList, UserSetWithOnlyEc3KeepsOtherDefaults) {
    Copy_User_Sets();
    Set_NAD_by_Name("Mein Büro-Satz"_cp);
    EXPECT_TRUE(Warnings().empty());
    const NAD_RECORD* r = Get_Active_NAD_Record();
    EXPECT_STREQ(r->name, "Mein Büro-Satz"_cp);
    EXPECT_EQ(r->user_file, 1);
    EXPECT_EQ(r->flag, 5);
    // The base type comes from the user set and is passed on to its blocks, also to those for
    // which the file has no section.
    EXPECT_EQ(r->base_type, 1);
    EXPECT_DOUBLE_EQ(r->ec3.ec3_1.gamma_M0, 1.05);
    EXPECT_DOUBLE_EQ(r->ec3.ec3_1.gamma_M1, 1.15);
    EXPECT_DOUBLE_EQ(r->ec3.ec3_8.gamma_M3, 1.3);
    EXPECT_EQ(r->ec3.base_type, 1);
    // No "#EC9" section: the aluminium block keeps its defaults, with the set's base type.
    NAD_EC9_BLOCK defaults;
    Init_NAD_EC9_Block(&defaults);
    defaults.base_type = 1;
    EXPECT_EQ(Equal_NAD_EC9_Blocks(&r->ec9, &defaults), 1);
    EXPECT_EQ(Get_NAD_Flag_Index(), 5);
    // The display name marks a user set with a suffix. Get_NAD_Name answers without it, which
    // matters because that plain name goes into project files and back into Set_NAD_by_Name.
    EXPECT_STREQ(Get_NAD_Display_Name(), "Mein Büro-Satz (benutzerdefiniert)"_cp);
}

TEST_F(NadList, HeaderVersionIsNotTestedAndOldEc9RecordIsRead) {
    Copy_User_Sets();
    Set_NAD_by_Name("Österreich"_cp);  // "NAD/Version 7", an EC9 record of version 3
    EXPECT_TRUE(Warnings().empty());
    const NAD_EC9_BLOCK* ec9 = Get_NAD_EC9_Block();
    EXPECT_EQ(ec9->version, 3);
    EXPECT_DOUBLE_EQ(ec9->gamma_M_section, 1.15);
    EXPECT_DOUBLE_EQ(ec9->gamma_M_instability, 1.15);  // one factor in older records
    EXPECT_DOUBLE_EQ(ec9->gamma_M_tension, 1.3);
    EXPECT_DOUBLE_EQ(ec9->gamma_Mp, 1.2);
    EXPECT_DOUBLE_EQ(ec9->gamma_Mw, 1.05);
    EXPECT_DOUBLE_EQ(ec9->gamma_Mp_ser, 3.0);
    EXPECT_DOUBLE_EQ(ec9->constant_C, 1.2);
    EXPECT_EQ(ec9->base_type, 2);
    // No "#EC3": recommended steel values with the set's base type.
    EXPECT_DOUBLE_EQ(Get_NAD_EC3_Block()->ec3_1.gamma_M1, 1.0);
    EXPECT_EQ(Get_NAD_EC3_Block()->base_type, 2);
}

TEST_F(NadList, NamesFromTheListItselfCanBeChosen) {
    Copy_User_Sets();
    Read_NAD_List();
    Set_NAD_by_Name(Get_NAD_List()->names[3]);  // the rebuild frees the entry's old copy
    EXPECT_STREQ(Get_NAD_Name(), "Österreich"_cp);
    // The argument now comes from the library's own getter. Choosing the set that is already
    // active must work even if the pointer refers to state that the call renews.
    Set_NAD_by_Name(Get_NAD_Name());
    EXPECT_STREQ(Get_NAD_Name(), "Österreich"_cp);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(NadList, ActivNadnameRoundTrip) {
    Copy_User_Sets();
    Set_NAD_by_Name("Mein Büro-Satz"_cp);
    FILE* project = std::tmpfile();
    // Earlier project content must survive: the entry is appended behind it with two empty lines,
    // the keyword and the name in guillemets.
    std::fputs("KNOTENBLECH\n 1 2 3\n", project);
    EXPECT_GT(Write_ACTIV_NADNAME(project), 0);
    const std::string text = File_Text(project);
    EXPECT_EQ(text, std::string_view("KNOTENBLECH\n 1 2 3\n\n\nACTIV_NADNAME\n«Mein Büro-Satz»\n"_cp));

    // Stands in for a new program start, so that the name and the factor 1.15 below can come only
    // from the project file and the user set it names.
    Forget_NAD_State();
    // The reader finds the keyword behind other project lines, so the entry need not come first in
    // the file.
    Read_ACTIV_NADNAME(project);
    EXPECT_STREQ(Get_NAD_Name(), "Mein Büro-Satz"_cp);
    EXPECT_DOUBLE_EQ(Get_NAD_EC3_Block()->ec3_1.gamma_M1, 1.15);
    EXPECT_TRUE(Warnings().empty());
    std::fclose(project);
}

TEST_F(NadList, WriteWithoutChoiceChoosesDeutschland) {
    FILE* project = std::tmpfile();
    // With no set chosen beforehand, writing activates the default first; the file therefore names
    // a set instead of holding an empty entry.
    Write_ACTIV_NADNAME(project);
    EXPECT_EQ(File_Text(project), std::string_view("\n\nACTIV_NADNAME\n«Deutschland»\n"_cp));
    std::fclose(project);
}

TEST_F(NadList, ProjectWithoutEntryOrWithEmptyNameTakesDeutschland) {
    Copy_User_Sets();
    // Makes a different set active first. Reading a project without an entry must replace it by
    // Deutschland rather than let the previous project's choice carry over.
    Set_NAD_by_Name("Mein Büro-Satz"_cp);
    FILE* none = std::tmpfile();
    std::fputs("KNOTENBLECH\n", none);
    Read_ACTIV_NADNAME(none);
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    std::fclose(none);

    Set_NAD_by_Name("Mein Büro-Satz"_cp);
    FILE* empty = std::tmpfile();
    std::fputs("ACTIV_NADNAME\n«»\n"_cp, empty);
    // The stream still stands behind the text just written. The reader finds the entry all the
    // same, so it positions the stream itself and callers need no rewind.
    Read_ACTIV_NADNAME(empty);
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    std::fclose(empty);
    // The file names a set, but no name can be read: told as a set that is not there.
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0].requested, std::string("«»"_cp));
    EXPECT_EQ(Warnings()[0].taken, "Deutschland");
}

// Damaged guillemets around the name of the chosen set: the engineer is told what the line
// holds and that "Deutschland" is taken.
TEST_F(NadList, ProjectWithUnreadableNameWarns) {
    // Each line lacks the guillemet bytes that enclose a name. Even the bare word Deutschland,
    // which names a listed set, counts as unreadable and is reported; told is the line without its
    // line end, so an empty line gives an empty text.
    const struct {
        const char* line;
        const char* told;
    } cases[] = {
        {"Deutschland\n", "Deutschland"},
        {"\n", ""},
        {"<<Mein Satz>>\n", "<<Mein Satz>>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Warnings add up within a test, and the check below expects exactly one per case.
        Warnings().clear();
        FILE* project = std::tmpfile();
        std::fputs((std::string("ACTIV_NADNAME\n") + c.line).c_str(), project);
        Read_ACTIV_NADNAME(project);
        std::fclose(project);
        EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_EQ(Warnings()[0].requested, c.told);
        EXPECT_EQ(Warnings()[0].taken, "Deutschland");
    }
}

TEST_F(NadList, ProjectNamingAVanishedSetWarns) {
    FILE* project = std::tmpfile();
    std::fputs("ACTIV_NADNAME\n«Alter Satz»\n"_cp, project);
    Read_ACTIV_NADNAME(project);
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    ASSERT_EQ(Warnings().size(), 1u);
    // A name that was read properly is reported without its guillemets, whereas an unreadable
    // entry is reported as the line stands.
    EXPECT_EQ(Warnings()[0].requested, "Alter Satz");
    std::fclose(project);
}

TEST_F(NadList, UnreadableUserSetNeverClaimsItsName) {
    Copy_User_Sets();
    // The identity line still lists the set, but its header is broken.
    std::string bytes = Read_File(dram / "NADS" / "1.NAD");
    // Overwrites three bytes with three others, so the rest of the file keeps its place and the
    // identity line stays readable.
    bytes.replace(0, 3, "XYZ");
    nad_test::Write_All(dram / "NADS" / "1.NAD", bytes);
    Read_NAD_List();
    // Listing does not test the header. The set can be offered in the list and still be refused
    // when it is activated.
    ASSERT_STREQ(Get_NAD_List()->names[2], "Mein Büro-Satz"_cp);

    Set_NAD_by_Name("Mein Büro-Satz"_cp);
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");  // the values in force are Germany's
    EXPECT_EQ(Get_NAD_Flag_Index(), 18);
    EXPECT_DOUBLE_EQ(Get_NAD_EC3_Block()->ec3_1.gamma_M1, 1.1);
    // Name, flag, factors and record must all change over together; a refused set must not leave
    // its name above German values.
    EXPECT_STREQ(Get_Active_NAD_Record()->name, "Deutschland");
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0].requested, std::string_view("Mein Büro-Satz"_cp));
    EXPECT_EQ(Warnings()[0].taken, "Deutschland");
}

// A set of one's own whose steel section is cut off is refused with a message box naming the
// file and the section; the values in force are Germany's, and the set's name is not claimed.
TEST_F(NadList, DamagedUserSetIsToldWithFileAndSection) {
    Copy_User_Sets();
    std::string bytes = Read_File(dram / "NADS" / "1.NAD");
    // Cuts the file just before the EC3-8 part, so #EC3 begins properly and then ends too early.
    // The fixture file has to contain this text: otherwise find gives npos and resize throws.
    bytes.resize(bytes.find(" EC3-8"));
    nad_test::Write_All(dram / "NADS" / "1.NAD", bytes);
    KTW_Set_Message_Echo(false);
    KTW_Clear_Recorded_Messages();
    Set_NAD_by_Name("Mein Büro-Satz"_cp);
    const auto messages = KTW_Recorded_Messages();
    // One box, though two things are reported: the damage goes to its default handler, while the
    // fallback warning goes to the fixture's Record_Warning and is counted further down.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Lesefehler");
    ASSERT_EQ(messages[0].lines.size(), 5u);
    EXPECT_NE(messages[0].lines[1].find("NADS/1.NAD"), std::string::npos) << messages[0].lines[1];
    EXPECT_NE(messages[0].lines[3].find("Abschnitt #EC3, Zeile "), std::string::npos) << messages[0].lines[3];
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    EXPECT_DOUBLE_EQ(Get_NAD_EC3_Block()->ec3_1.gamma_M1, 1.1);
    ASSERT_EQ(Warnings().size(), 1u);

    // No handler: nothing shown, the set is still refused.
    NAD_DAMAGE_HANDLER old = Set_NAD_Damage_Handler(nullptr);
    KTW_Clear_Recorded_Messages();
    Set_NAD_by_Name("Mein Büro-Satz"_cp);
    EXPECT_TRUE(KTW_Recorded_Messages().empty());
    EXPECT_STREQ(Get_NAD_Name(), "Deutschland");
    // SetUp installs a warning handler but no damage handler, so the old one is put back here for
    // the tests that follow.
    Set_NAD_Damage_Handler(old);
}

TEST_F(NadList, WithoutShippedSetsTheDefaultsAreNamedAsRecommended) {
    ::unsetenv("DATA");
    // With DATA unset no shipped set can be found. The steel factor is then the recommended 1.0
    // and not the German 1.1, and the name follows the values: claiming Deutschland here would be
    // wrong.
    const NAD_EC3_BLOCK* ec3 = Get_NAD_EC3_Block();
    EXPECT_DOUBLE_EQ(ec3->ec3_1.gamma_M1, 1.0);
    EXPECT_STREQ(Get_NAD_Name(), "EC-Standardparameter");
    EXPECT_EQ(Get_NAD_Flag_Index(), 19);
    // The record's own name is shorter than the one Get_NAD_Name answers, so the two are not
    // interchangeable in this state.
    EXPECT_STREQ(Get_Active_NAD_Record()->name, "EC-Standard");
    // Another attempt answers 0 and leaves the name as it was.
    EXPECT_EQ(Activate_NAD(), 0);
    EXPECT_STREQ(Get_NAD_Name(), "EC-Standardparameter");
}

TEST_F(NadList, LongNamesAreCutToTheRecordWidth) {
    const std::string name = "Ein Name, der viel zu lang ist fuer das Feld";
    // The smallest file needed here: header, identity line with the overlong name, and one #EC3
    // section. Its gamma_M1 of 1.2 differs from the German 1.1, so the last check shows that this
    // file was really taken.
    nad_test::Write_All(dram / "NADS" / "1.NAD", "NAD/Version 1\n\n 2 \xAE" + name +
                                                     "\xAF 0\n\n#EC3\n EC3-1 Parameter\n"
                                                     " 4 1 1.2 1.25 1 1 1.25 0 1\n 0.4 0.75 0 1 1 1\n"
                                                     " EC3-8 Parameter\n 4 1.25 1 1 1 1.1 1.1\n 3 1.2\n"
                                                     " 1 1.15 1.15 1.35\n 1\n");
    Read_NAD_List();
    // One place of NAD_NAME_SIZE is kept for the terminating zero. The name has 44 characters, and
    // list and record must cut it at the same place, or the listed name could not be chosen.
    const std::string cut = name.substr(0, NAD_NAME_SIZE - 1);
    EXPECT_EQ(Get_NAD_List()->names[2], cut);
    Set_NAD_by_Name(cut.c_str());
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(std::string(Get_Active_NAD_Record()->name), cut);
    EXPECT_DOUBLE_EQ(Get_NAD_EC3_Block()->ec3_1.gamma_M1, 1.2);
}

TEST_F(NadList, SaveActiveSetAsSideFile) {
    Set_NAD_by_Name("EC-Standardparameter");
    const std::string base = (tmp / "Bauteil_01").string();
    EXPECT_EQ(Save_Active_NAD_as_EC2_File(base.c_str()), 1);
    FILE* f = std::fopen((base + "_EC2.NAD").c_str(), "r");
    ASSERT_NE(f, nullptr);
    NAD_RECORD r;
    // The local record starts uninitialised and is given defined contents before the file is read
    // into it.
    Reset_NAD_Record(&r);
    EXPECT_EQ(Read_NAD_File(f, &r), 1);
    std::fclose(f);
    EXPECT_STREQ(r.name, "EC-Standardparameter");
    // The target folder does not exist and is not created for the caller; the failure is answered
    // with 0.
    EXPECT_EQ(Save_Active_NAD_as_EC2_File((tmp / "no/such/folder/x").c_str()), 0);
}

TEST_F(NadList, UsageCountersAndPrintsOfUsedBlocks) {
    EXPECT_EQ(Probe_NAD_Usage(731), 1);
    FILE* f = std::tmpfile();
    Print_NAD_Parameters_if_Used(f);  // EC3 and EC9 are used: their sections are printed
    const std::string text = File_Text(f);
    EXPECT_NE(text.find(" Ausgewählte Bemessungsparameter des nationalen Anhangs\n"_cp), std::string::npos);
    EXPECT_NE(text.find(" DIN EN 1999-1-1 (EC 9)\n"), std::string::npos);
    std::fclose(f);
}

}  // namespace
