// The national-annex file: writer, reader, loader, saver, keyword search and the migration of
// the older single storage file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <string>

#include "base/textbytes.h"
#include "nad/nad_ec0.h"
#include "nad/nad_ec2.h"
#include "nad/nad_ec3.h"
#include "nad/nad_ec5.h"
#include "nad/nad_ec6.h"
#include "nad/nad_ec9.h"
#include "nad/nad_file.h"
#include "nad/nad_shipped.h"
#include "nad_fixture.h"

namespace {

using nad_test::NadTest;

// Drives the national-annex file through its whole life: records are written, read back, loaded by
// number or name, saved, deleted and migrated from the older storage. Tests of the reader pass it
// text through a rewound temporary file, while tests of loading and saving work on real files
// below the folders that DATA and DRAM point to. A second group damages the text of the shipped
// German set in one place at a time and expects a refusal that names the section. The reason for
// the last failure is shared state, read through Get_NAD_Read_Error after the call it belongs to.
FILE* Text_File(std::string_view text) {
    FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

class NadFile : public NadTest {};

TEST_F(NadFile, WrittenFileMatchesGoldenSet) {
    NAD_RECORD r;
    // Entry 1 is the German set and entry 0 the standard one. The comparison is byte for byte, so
    // a change to the number format, the spacing or a shipped value needs the fixture file changed
    // with it.
    Make_Shipped_NAD_Record(1, &r);
    FILE* f = std::tmpfile();
    EXPECT_EQ(Write_NAD_File(f, &r), 0);
    EXPECT_EQ(File_Text(f), Read_File(nad_test::Fixture("data/NAD/Deutschland.NAD")));
    std::fclose(f);
    EXPECT_EQ(Write_NAD_File(nullptr, &r), -1);
}

TEST_F(NadFile, FrameOfTheFile) {
    NAD_RECORD r;
    Make_Shipped_NAD_Record(0, &r);
    FILE* f = std::tmpfile();
    Write_NAD_File(f, &r);
    const std::string text = File_Text(f);
    std::fclose(f);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. The identity line holds the flag 19, the name and the base type 0.
    EXPECT_EQ(text.rfind("NAD/Version 1\n\n 19 «EC-Standardparameter» 0\n\n\n#EC0\n"_cp, 0), 0u);
    size_t at = 0;
    for (const char* section : {"\n\n#EC2\n", "\n\n#EC3\n", "\n\n#EC5\n", "\n\n#EC6\n", "\n\n#EC9\n"}) {
        const size_t next = text.find(section, at);
        ASSERT_NE(next, std::string::npos) << section;
        // The next search starts behind this heading, so a section written out of order is not
        // found.
        at = next + 1;
    }
}

TEST_F(NadFile, RoundTrip) {
    NAD_RECORD a;
    Make_Shipped_NAD_Record(1, &a);
    // Values unlike the usual ones show that the numbers came through the file: the shipped German
    // gamma_M1 is 1.1. Both 1.125 and 2.5 are exact in binary and in a few decimals, so printing
    // loses nothing.
    a.ec3.ec3_1.gamma_M1 = 1.125;
    a.ec9.gamma_Ma = 2.5;
    FILE* f = std::tmpfile();
    Write_NAD_File(f, &a);
    std::rewind(f);
    NAD_RECORD b;
    Reset_NAD_Record(&b);
    EXPECT_EQ(Read_NAD_File(f, &b), 1);
    std::fclose(f);
    EXPECT_EQ(b.flag, 18);
    EXPECT_EQ(b.base_type, 1);
    EXPECT_STREQ(b.name, "Deutschland");
    b.ec3.base_type = a.ec3.base_type;  // handed in by the loader, not stored in the block
    EXPECT_EQ(Compare_NAD_EC3_Blocks(&a.ec3, &b.ec3), 0);
    EXPECT_EQ(Equal_NAD_EC9_Blocks(&a.ec9, &b.ec9), 1);
}

TEST_F(NadFile, HeaderIsRequired) {
    NAD_RECORD r;
    Reset_NAD_Record(&r);
    // The identity line is in order here, but the first line is misspelt. The reader must give up
    // before it takes over the name.
    FILE* bad = Text_File("NDA/Version 1\n 3 «x» 1\n"_cp);
    EXPECT_EQ(Read_NAD_File(bad, &r), 0);
    std::fclose(bad);
    EXPECT_STREQ(r.name, "EC-Standard");
    // An identity line that does not scan leaves the record as it was.
    FILE* broken = Text_File("NAD/Version 1\n\n «x» 1\n");
    EXPECT_EQ(Read_NAD_File(broken, &r), 0);
    std::fclose(broken);
    EXPECT_STREQ(r.name, "EC-Standard");
    EXPECT_EQ(r.flag, 19);
    // An unknown version number is no reason to refuse the file, and neither is the lack of any
    // section: the identity line alone makes it readable.
    FILE* seven = Text_File("NAD/Version 7\n\n 4 «Sieben» 0\n"_cp);
    EXPECT_EQ(Read_NAD_File(seven, &r), 1);
    std::fclose(seven);
    EXPECT_STREQ(r.name, "Sieben");
    EXPECT_EQ(Read_NAD_File(nullptr, &r), 0);
}

TEST_F(NadFile, OnlyEc3ChangesOnlyEc3AndSectionsMayComeInAnyOrder) {
    NAD_RECORD r;
    Reset_NAD_Record(&r);
    r.ec9.gamma_Mw = 7.0;  // a value a missing section must not touch
    // The unknown heading and its noise have to be passed over. In an EC3-1 line gamma_M1 is the
    // third number, so the first section gives 1.1 and the second would give 9.
    FILE* f = Text_File(
        "NAD/Version 1\n\n 2 «Nur Stahl» 1\n\n#EX9\nnoise\n#EC3\n"
        " EC3-1 Parameter\n 4 1 1.1 1.25 1 1 1.15 1 1\n 0.4 0.75 0 1 1 1\n"
        " EC3-8 Parameter\n 4 1.3 1 1 1 1.1 1.1\n 3 1.2\n 1 1.15 1.15 1.35\n 1\n"
        "\n#EC3\n EC3-1 Parameter\n 4 9 9 9 9 9 9 1 9\n"_cp);
    EXPECT_EQ(Read_NAD_File(f, &r), 1);
    std::fclose(f);
    EXPECT_DOUBLE_EQ(r.ec3.ec3_1.gamma_M1, 1.1);  // the first "#EC3" counts
    EXPECT_DOUBLE_EQ(r.ec3.ec3_8.gamma_M3, 1.3);
    EXPECT_DOUBLE_EQ(r.ec9.gamma_Mw, 7.0);
}

TEST_F(NadFile, FindKeyword) {
    FILE* f = Text_File("first\n EC3 Parameter 7\n next\n#NAD 2\n EC3-1 Parameter\n");
    int value = -1;
    // The result tells three outcomes apart: 1 when the keyword is found, 2 when the stop text
    // comes first, and 0 when the file ends without either. A number behind the keyword goes into
    // value.
    EXPECT_EQ(Find_NAD_Keyword(f, " EC3 Parameter", "#NAD", &value), 1);
    EXPECT_EQ(value, 7);
    char line[32];
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, " next\n");  // the file stands behind the keyword line
    const long here = std::ftell(f);
    // The keyword does occur, but behind the "#NAD 2" line, so the search stops there. After a
    // miss the file position is put back, which lets a caller look for another keyword from the
    // same place.
    EXPECT_EQ(Find_NAD_Keyword(f, " EC3-1 Parameter", "#NAD", nullptr), 2);
    EXPECT_EQ(std::ftell(f), here);
    EXPECT_EQ(Find_NAD_Keyword(f, " gibt es nicht", nullptr, nullptr), 0);
    EXPECT_EQ(std::ftell(f), here);
    // No number behind the keyword: the value stays.
    std::rewind(f);
    value = -1;
    EXPECT_EQ(Find_NAD_Keyword(f, "first", "#NAD", &value), 1);
    EXPECT_EQ(value, -1);
    std::fclose(f);
}

TEST_F(NadFile, LoadCompletesTheRecord) {
    NAD_RECORD r;
    Reset_NAD_Record(&r);
    // Number 0 selects a shipped set by its name. A positive number selects a file of the user's
    // folder, and the name may then be null.
    EXPECT_EQ(Load_NAD(0, "Deutschland", &r), 1);
    EXPECT_EQ(r.user_file, 0);
    EXPECT_EQ(r.ec3.base_type, 1);
    EXPECT_EQ(r.ec9.base_type, 1);
    EXPECT_DOUBLE_EQ(r.ec3.ec3_1.gamma_M1, 1.1);
    // The user's files must be in place before number 2 is loaded. Number 3 remains absent, which
    // the failing load below depends on.
    Copy_User_Sets();
    EXPECT_EQ(Load_NAD(2, nullptr, &r), 1);
    EXPECT_EQ(r.user_file, 1);
    EXPECT_EQ(r.ec3.base_type, 2);
    // Files that are not there, and names that would leave the folder of the shipped sets.
    EXPECT_EQ(Load_NAD(3, nullptr, &r), 0);
    EXPECT_EQ(Load_NAD(0, "Fehlt", &r), 0);
    // This path leads back to the very file that loaded above, so the 0 comes from refusing the
    // name and not from a missing file.
    EXPECT_EQ(Load_NAD(0, "../NAD/Deutschland", &r), 0);
    EXPECT_EQ(Load_NAD(0, nullptr, &r), 0);
    EXPECT_EQ(Load_NAD(-1, "Deutschland", &r), 0);
    ::unsetenv("DATA");
    EXPECT_EQ(Load_NAD(0, "Deutschland", &r), 0);
}

TEST_F(NadFile, SaveReportsSuccessAndFailureApart) {
    NAD_RECORD r;
    Make_Shipped_NAD_Record(0, &r);
    std::snprintf(r.name, sizeof r.name, "%s", "Gespeichert");
    // Here 1 means success and 0 failure, unlike Write_NAD_File, which returns 0 on success and -1
    // for a null file.
    EXPECT_EQ(Save_NAD_File(1, &r), 1);
    NAD_RECORD back;
    Reset_NAD_Record(&back);
    EXPECT_EQ(Load_NAD(1, nullptr, &back), 1);
    EXPECT_STREQ(back.name, "Gespeichert");
    // Number 0 stands for the shipped sets, which cannot be saved over.
    EXPECT_EQ(Save_NAD_File(0, &r), 0);
    // A null record asks for the numbered file to be deleted.
    EXPECT_EQ(Save_NAD_File(1, nullptr), 1);  // deleted
    EXPECT_FALSE(std::filesystem::exists(dram / "NADS" / "1.NAD"));
    EXPECT_EQ(Save_NAD_File(1, nullptr), 0);  // nothing left to delete
    ::unsetenv("DRAM");
    EXPECT_EQ(Save_NAD_File(1, &r), 0);
}

TEST_F(NadFile, MigrationOfTheOlderStorage) {
    std::filesystem::copy_file(nad_test::Fixture("legacy/NADs-EC2.DEF"), dram / "NADs-EC2.DEF");
    // Reading the list is enough to start the migration; it turns the old storage into numbered
    // files, here 1.NAD and 2.NAD.
    Read_NAD_List();
    ASSERT_TRUE(std::filesystem::exists(dram / "NADS" / "1.NAD"));
    ASSERT_TRUE(std::filesystem::exists(dram / "NADS" / "2.NAD"));
    EXPECT_FALSE(std::filesystem::exists(dram / "NADS" / "3.NAD"));
    EXPECT_TRUE(std::filesystem::exists(dram / "NADs-EC2.DEF"));  // the old file stays
    const NAD_LIST* list = Get_NAD_List();
    // Two entries stand ahead of the two migrated sets, which therefore appear at indexes 2 and 3.
    ASSERT_EQ(list->count, 4);
    EXPECT_STREQ(list->names[2], "Altbestand Nord");
    EXPECT_EQ(list->flags[2], 12);
    EXPECT_STREQ(list->names[3], "Ein sehr langer Name eines ");  // cut to 27 bytes

    NAD_RECORD r;
    Reset_NAD_Record(&r);
    ASSERT_EQ(Load_NAD(1, nullptr, &r), 1);
    EXPECT_EQ(r.base_type, 0);
    EXPECT_DOUBLE_EQ(r.ec3.ec3_1.gamma_M1, 1.1);
    EXPECT_DOUBLE_EQ(r.ec3.ec3_1.gamma_M2_acc, 1.15);
    EXPECT_EQ(r.ec3.ec3_1.f_general_case, 1);
    NAD_EC9_BLOCK ec9;
    Init_NAD_EC9_Block(&ec9);
    // The migrated set must carry the recommended aluminium defaults as a whole, so the block is
    // compared with a freshly initialised one.
    EXPECT_EQ(Equal_NAD_EC9_Blocks(&r.ec9, &ec9), 1);
    ASSERT_EQ(Load_NAD(2, nullptr, &r), 1);
    EXPECT_DOUBLE_EQ(r.ec3.ec3_1.gamma_M0, 1.05);  // the oldest form
    EXPECT_DOUBLE_EQ(r.ec3.ec3_8.gamma_M3, 1.3);
}

TEST_F(NadFile, MigrationRunsOnce) {
    // An existing NADS folder, even an empty one, counts as a finished migration. Sets the user
    // has since deleted are thus not brought back from the old file.
    std::filesystem::create_directories(dram / "NADS");
    std::filesystem::copy_file(nad_test::Fixture("legacy/NADs-EC2.DEF"), dram / "NADs-EC2.DEF");
    Safeguard_Proper_Version();
    EXPECT_TRUE(std::filesystem::is_empty(dram / "NADS"));
}

}  // namespace

namespace damaged {

// The shipped German set, as text, with one damage done to it.
struct Damage {
    // Label shown by SCOPED_TRACE when this row fails.
    const char* what;
    const char* section;  // the section the reason must name
    // A plain function pointer is enough because the lambdas in the table capture nothing. An
    // empty result means that the text to damage was not found.
    std::string (*make)(const std::string& intact);
};

// Everything up to the given text behind the section's keyword (exclusive): a file cut there.
std::string Cut_Before(const std::string& text, const char* section, const char* behind) {
    // If the section is missing, the inner find yields npos, the outer search then starts past the
    // end and fails too, and the result is empty. Without the test below, substr would return the
    // whole text uncut.
    const size_t at = text.find(behind, text.find(section));
    return at == std::string::npos ? std::string() : text.substr(0, at);
}

// The first occurrence of from behind the section's keyword replaced by to.
std::string Spoiled(const std::string& text, const char* section, const char* from, const char* to) {
    std::string spoiled = text;
    const size_t at = spoiled.find(from, spoiled.find(section));
    if (at == std::string::npos) return std::string();
    // The replacement may have another length: " 1.300000" becomes " 1e999", and an empty one
    // removes a whole line.
    return spoiled.replace(at, std::strlen(from), to);
}

const Damage kDamages[] = {
    {"cut in the load factors", "#EC0", [](const std::string& t) { return Cut_Before(t, "#EC0", "0.70 0.50 0.30"); }},
    {"cut in the concrete block", "#EC2", [](const std::string& t) { return Cut_Before(t, "#EC2", " 18\n"); }},
    {"cut in the steel block", "#EC3", [](const std::string& t) { return Cut_Before(t, "#EC3", " EC3-8"); }},
    {"cut in a steel number", "#EC3", [](const std::string& t) { return Cut_Before(t, "#EC3", "100000 1.250000"); }},
    {"cut in the timber block", "#EC5", [](const std::string& t) { return Cut_Before(t, "#EC5", " 0.60 0.70"); }},
    {"cut in the masonry block", "#EC6", [](const std::string& t) { return Cut_Before(t, "#EC6", " 1.500000"); }},
    {"cut before the last aluminium value", "#EC9",
     [](const std::string& t) { return Cut_Before(t, "#EC9", " 1.200000"); }},
    {"comma in a load factor", "#EC0", [](const std::string& t) { return Spoiled(t, "#EC0", " 1.35 ", " 1,35 "); }},
    {"letter in a concrete value", "#EC2",
     [](const std::string& t) { return Spoiled(t, "#EC2", " 0.260000", " O.260000"); }},
    {"letter in gamma_M1", "#EC3",
     [](const std::string& t) { return Spoiled(t, "#EC3", " 1.100000 1.250000", " 1.1OOOOO 1.250000"); }},
    {"not a number in the connection factors", "#EC3",
     [](const std::string& t) { return Spoiled(t, "#EC3", " 1.250000 1.000000", " nan 1.000000"); }},
    {"a steel line lost", "#EC3",
     [](const std::string& t) { return Spoiled(t, "#EC3", " 0.400000 0.750000 0 1.000000 1 1.000000\n", ""); }},
    {"an overflowing timber value", "#EC5",
     [](const std::string& t) { return Spoiled(t, "#EC5", " 1.300000", " 1e999"); }},
    {"letter in the masonry factors", "#EC6",
     [](const std::string& t) { return Spoiled(t, "#EC6", " 1.300000", " 1.3x0000"); }},
    {"last aluminium value unreadable", "#EC9",
     [](const std::string& t) { return Spoiled(t, "#EC9", " 1.200000\n", " inf\n"); }},
};

}  // namespace damaged

// A damaged copy of the shipped set is refused with the section and the line, never loaded
// with the defaults in the blocks the reader could not fill.
TEST_F(NadFile, DamagedCopiesOfTheShippedSetAreRefused) {
    const std::string intact = Read_File(nad_test::Fixture("data/NAD/Deutschland.NAD"));
    for (const damaged::Damage& d : damaged::kDamages) {
        SCOPED_TRACE(d.what);
        const std::string text = d.make(intact);
        // These two checks guard the table itself. If the shipped file changes and a search text
        // no longer matches, the row fails here instead of blaming the reader.
        ASSERT_FALSE(text.empty());
        ASSERT_NE(text, intact);
        NAD_RECORD r;
        Reset_NAD_Record(&r);
        FILE* f = Text_File(text);
        EXPECT_EQ(Read_NAD_File(f, &r), 0);
        std::fclose(f);
        const std::string& reason = Get_NAD_Read_Error();
        // The message must name the section and go on to a line number; the number itself is left
        // open.
        EXPECT_NE(reason.find(std::string("Abschnitt ") + d.section + ", Zeile "), std::string::npos) << reason;
    }
}

// The intact shipped files read every value of their sets, and leave no reason behind.
TEST_F(NadFile, IntactShippedFilesReadTheirSets) {
    for (int entry : {0, 1}) {
        SCOPED_TRACE(entry);
        NAD_RECORD expected;
        Make_Shipped_NAD_Record(entry, &expected);
        NAD_RECORD r;
        Reset_NAD_Record(&r);
        EXPECT_EQ(Load_NAD(0, entry == 0 ? "Standard" : "Deutschland", &r), 1);
        EXPECT_TRUE(Get_NAD_Read_Error().empty()) << Get_NAD_Read_Error();
        EXPECT_EQ(Compare_NAD_EC0_Blocks(&expected.ec0, &r.ec0), 0);
        EXPECT_EQ(Compare_NAD_EC2_Blocks(&expected.ec2, &r.ec2), 0);
        EXPECT_EQ(Compare_NAD_EC3_Blocks(&expected.ec3, &r.ec3), 0);
        EXPECT_EQ(Compare_NAD_EC5_Blocks(&expected.ec5, &r.ec5), 0);
        EXPECT_DOUBLE_EQ(r.ec6.gamma_M_persistent, expected.ec6.gamma_M_persistent);
        EXPECT_DOUBLE_EQ(r.ec6.gamma_M_ser, expected.ec6.gamma_M_ser);
        EXPECT_EQ(Equal_NAD_EC9_Blocks(&expected.ec9, &r.ec9), 1);
    }
}

// Loading a damaged file names it; a file that is not there is no damage.
TEST_F(NadFile, LoadOfADamagedFileNamesTheFile) {
    const std::string intact = Read_File(nad_test::Fixture("data/NAD/Deutschland.NAD"));
    // Opening a file for writing does not create its folder, so the folder has to be made first.
    std::filesystem::create_directories(dram / "NADS");
    {
        FILE* out = std::fopen((dram / "NADS" / "1.NAD").c_str(), "w");
        const std::string cut = damaged::Cut_Before(intact, "#EC3", " EC3-8");
        std::fwrite(cut.data(), 1, cut.size(), out);
        // Closing flushes the text to disk; Load_NAD opens the file by its path and might
        // otherwise see it empty.
        std::fclose(out);
    }
    NAD_RECORD r;
    Reset_NAD_Record(&r);
    EXPECT_EQ(Load_NAD(1, nullptr, &r), 0);
    EXPECT_NE(Get_NAD_Read_Error().find("#EC3"), std::string::npos);
    EXPECT_NE(Get_NAD_Read_Error_Path().find("1.NAD"), std::string::npos);
    // This load follows a failed one on purpose: the earlier reason must be cleared, so that a
    // missing file is not reported as damaged.
    EXPECT_EQ(Load_NAD(0, "Fehlt", &r), 0);
    EXPECT_TRUE(Get_NAD_Read_Error().empty());
}
