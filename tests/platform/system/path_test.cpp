// Windows-form paths mapped to the Linux installation; case-insensitive look-up.
#include "platform/system/ktwpath.h"
#include "tests/platform/system/scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PathMapping : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("EXEC", "/opt/kb/exec", 1);
        ::setenv("TEMP", "/tmp/kb/", 1);  // a trailing separator does no harm
        ::setenv("DRAM", "/home/user/dram", 1);
        ::unsetenv("DATA");
        ::unsetenv("KB_UNSET_WORD");
    }
};

TEST_F(PathMapping, Cases) {
    struct Case {
        const char* windows;
        const char* linux_path;
    };
    const Case cases[] = {
        {"/opt/kb/exec\\7K-KBX42\\FEM\\fenetz.exe", "/opt/kb/exec/7K-KBX42/FEM/fenetz"},
        {"EXEC\\7K-KBX42\\FEM\\fenetz.exe", "/opt/kb/exec/7K-KBX42/FEM/fenetz"},
        {"exec\\Quandor.EXE", "/opt/kb/exec/Quandor"},
        {"%TEMP%\\Belmira.tmp", "/tmp/kb/Belmira.tmp"},
        {"%temp%\\x", "%temp%/x"},  // words are case-sensitive, as in the environment
        {"%DRAM%\\a\\\\b", "/home/user/dram/a/b"},
        {"%KB_UNSET_WORD%\\x", "%KB_UNSET_WORD%/x"},
        {"DATA\\NAD\\x.nad", "DATA/NAD/x.nad"},  // DATA is not set
        {"C:\\", "/"},
        {"C:\\work\\x.txt", "/work/x.txt"},
        {"a\\b\\", "a/b/"},
        {"model.exe.txt", "model.exe.txt"},
        {".exe", ".exe"},
        {"EXECUTABLE\\x", "EXECUTABLE/x"},  // only the whole word counts
        {"100%", "100%"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(KTW_Map_Path(c.windows), c.linux_path) << c.windows;
}

TEST(PathLookup, FindsExistingComponentsCaseInsensitively) {
    const auto folder = platform_test::Scratch_Folder();
    std::filesystem::create_directories(folder / "Exec" / "7K-KBX42" / "FEM");
    platform_test::Write_File(folder / "Exec" / "7K-KBX42" / "FEM" / "fenetz", "");
    const std::string real = (folder / "Exec" / "7K-KBX42" / "FEM" / "fenetz").string();

    EXPECT_EQ(KTW_Resolve_Path(folder.string() + "\\EXEC\\7k-kbx42\\fem\\FENETZ.exe"), real);
    std::string found;
    EXPECT_TRUE(KTW_Find_File_Nocase(folder.string() + "/exec/7K-KBX42/FEM/Fenetz", &found));
    EXPECT_EQ(found, real);
    // A new file keeps its name; the folders before it are found.
    EXPECT_EQ(KTW_Resolve_Path(folder.string() + "\\EXEC\\New.Txt"), (folder / "Exec" / "New.Txt").string());
    EXPECT_FALSE(KTW_Find_File_Nocase(folder.string() + "/exec/New.Txt", nullptr));
    // Nothing after a missing folder is looked up.
    EXPECT_EQ(KTW_Resolve_Path(folder.string() + "/none/fem"), folder.string() + "/none/fem");
}

TEST(PathLookup, PrefersTheExactNameAndThenTheLowest) {
    const auto folder = platform_test::Scratch_Folder();
    platform_test::Write_File(folder / "b.TXT", "");
    platform_test::Write_File(folder / "B.txt", "");
    EXPECT_EQ(KTW_Resolve_Path((folder / "b.TXT").string()), (folder / "b.TXT").string());
    EXPECT_EQ(KTW_Resolve_Path((folder / "b.txt").string()), (folder / "B.txt").string());
}

TEST(Names, CodePageLettersFoldToo) {
    EXPECT_TRUE(KTW_Names_Equal_Nocase("Stahl.DEF", "stahl.def"));
    EXPECT_TRUE(
        KTW_Names_Equal_Nocase("\x8E"
                               "nderung",
                               "\x84"
                               "NDERUNG"));  // Ä / ä
    EXPECT_FALSE(KTW_Names_Equal_Nocase("a", "b"));
    EXPECT_FALSE(KTW_Names_Equal_Nocase("ab", "a"));
}

TEST(Names, Wildcards) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.*", "README", true},
        {"*.*", "a.b", true},
        {"*", "", true},
        {"*.DEF", "app.def", true},
        {"*.DEF", "app.defx", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b", "xxaxxbxxc", false},
        {"x.*", "x", true},
        {"x.*", "x.y", true},
        {"x.*", "xy", false},
        {"", "", true},
        {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KTW_Wildcard_Match(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

}  // namespace
