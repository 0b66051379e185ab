// File copy and removal, wildcard directory search.
#include "platform/system/ktwdesktop.h"
#include "tests/platform/system/scratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform_test::Scratch_Folder;
using platform_test::Write_File;

std::vector<std::string> Find_All(const std::string& pattern, bool directories = false) {
    std::vector<std::string> names;
    DOS_FIND_RECORD record;
    int rc = directories ? DOSFindFirstDirectory(pattern.c_str(), &record) : DOSFindFirstFile(pattern.c_str(), &record);
    while (rc == 0) {
        names.emplace_back(record.name);  // the first member is the name found
        rc = DOSFindNext(&record);
    }
    EXPECT_EQ(DOSFindClose(&record), 0);
    EXPECT_EQ(DOSFindClose(&record), 0);  // a second close does no harm
    return names;
}

TEST(CopyFile, CopiesAndReportsSuccess) {
    const auto folder = Scratch_Folder();
    Write_File(folder / "a.txt", std::string("line 1\n\0binary\xff", 15));
    EXPECT_NE(KTWCopyFile((folder / "a.txt").c_str(), (folder / "b.txt").c_str(), 0), 0);
    EXPECT_EQ(Read_File(folder / "b.txt"), Read_File(folder / "a.txt"));
    EXPECT_EQ(Read_File(folder / "b.txt").size(), 15u);
}

TEST(CopyFile, FlagZeroOverwritesOtherFlagKeepsTarget) {
    const auto folder = Scratch_Folder();
    Write_File(folder / "a.txt", "new");
    Write_File(folder / "b.txt", "old");
    EXPECT_EQ(KTWCopyFile((folder / "a.txt").c_str(), (folder / "b.txt").c_str(), 1), 0);
    EXPECT_EQ(Read_File(folder / "b.txt"), "old");
    EXPECT_NE(KTWCopyFile((folder / "a.txt").c_str(), (folder / "b.txt").c_str(), 0), 0);
    EXPECT_EQ(Read_File(folder / "b.txt"), "new");
}

TEST(CopyFile, FailuresGiveZeroAndLeaveNoTarget) {
    const auto folder = Scratch_Folder();
    EXPECT_EQ(KTWCopyFile((folder / "missing").c_str(), (folder / "b.txt").c_str(), 0), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "b.txt"));
    Write_File(folder / "a.txt", "x");
    EXPECT_EQ(KTWCopyFile((folder / "a.txt").c_str(), (folder / "no" / "b.txt").c_str(), 0), 0);
    EXPECT_EQ(KTWCopyFile((folder / "a.txt").c_str(), nullptr, 0), 0);
    EXPECT_EQ(KTWCopyFile(folder.c_str(), (folder / "c.txt").c_str(), 0), 0);  // a folder
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST(CopyFile, SourceFoundCaseInsensitivelyInWindowsForm) {
    const auto folder = Scratch_Folder();
    Write_File(folder / "Model.KNB", "data");
    const std::string source = folder.string() + "\\MODEL.knb";
    EXPECT_NE(KTWCopyFile(source.c_str(), (folder / "copy.knb").c_str(), 0), 0);
    EXPECT_EQ(Read_File(folder / "copy.knb"), "data");
}

TEST(RemoveFile, RemovesFilesOnly) {
    const auto folder = Scratch_Folder();
    Write_File(folder / "Gone.tmp", "x");
    EXPECT_EQ(KTWRemoveFile((folder / "gone.TMP").c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "Gone.tmp"));
    EXPECT_EQ(KTWRemoveFile((folder / "gone.TMP").c_str()), 0);
    EXPECT_EQ(KTWRemoveFile(folder.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(folder));
    EXPECT_EQ(KTWRemoveFile(nullptr), 0);
}

TEST(FindFile, WildcardsCaseInsensitiveInNameOrder) {
    const auto folder = Scratch_Folder();
    for (const char* name : {"APP731.DEF", "app12.def", "App.Def", "APP731.DEF.bak", "other.def", "README"})
        Write_File(folder / name, "x");
    std::filesystem::create_directory(folder / "APPDIR.DEF");

    struct Case {
        const char* pattern;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"APP*.DEF", {"APP731.DEF", "App.Def", "app12.def"}},
        {"app???.def", {"APP731.DEF"}},
        {"app??.DEF", {"app12.def"}},
        {"*.def", {"APP731.DEF", "App.Def", "app12.def", "other.def"}},
        {"*.*", {"APP731.DEF", "APP731.DEF.bak", "App.Def", "README", "app12.def", "other.def"}},
        {"readme.*", {"README"}},
        {"*.xyz", {}},
        {"readme", {"README"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Find_All(folder.string() + "/" + c.pattern), c.expected) << c.pattern;
        // The system builds Windows-form patterns.
        EXPECT_EQ(Find_All(folder.string() + "\\" + c.pattern), c.expected) << c.pattern;
    }
}

TEST(FindFile, NoMatchAndMissingFolder) {
    const auto folder = Scratch_Folder();
    DOS_FIND_RECORD record;
    EXPECT_NE(DOSFindFirstFile((folder / "*.x").c_str(), &record), 0);
    EXPECT_NE(DOSFindNext(&record), 0);
    EXPECT_EQ(DOSFindClose(&record), 0);
    EXPECT_NE(DOSFindFirstFile((folder / "none" / "*.*").c_str(), &record), 0);
    EXPECT_EQ(DOSFindClose(&record), 0);
    EXPECT_NE(DOSFindFirstFile(nullptr, &record), 0);
    EXPECT_EQ(DOSFindClose(&record), 0);
}

TEST(FindFile, FolderInPatternFoundCaseInsensitively) {
    const auto folder = Scratch_Folder();
    std::filesystem::create_directory(folder / "Sub");
    Write_File(folder / "Sub" / "a.txt", "x");
    EXPECT_EQ(Find_All(folder.string() + "\\SUB\\*.TXT"), std::vector<std::string>{"a.txt"});
}

TEST(FindDirectory, ListsFoldersOnly) {
    const auto folder = Scratch_Folder();
    std::filesystem::create_directory(folder / "7K-KBX42");
    std::filesystem::create_directory(folder / "Alpha");
    Write_File(folder / "file.txt", "x");
    EXPECT_EQ(Find_All(folder.string() + "\\*.*", true), (std::vector<std::string>{"7K-KBX42", "Alpha"}));
}

}  // namespace
