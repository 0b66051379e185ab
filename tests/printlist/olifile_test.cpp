// Print-list file helpers: the folder of a path.
#include "printlist/olifile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(PathFolder, FolderWithClosingSeparator) {
    struct Case {
        const char* path;
        const char* folder;
    };
    // Backslashes count as separators; the folder keeps its closing separator.
    const Case cases[] = {
        {"/daten/pos/B001", "/daten/pos/"},
        {"/daten\\pos\\B001", "/daten/pos/"},
        {"/B001", "/"},
        {"/daten/pos/", "/daten/pos/"},
    };
    for (const Case& c : cases) EXPECT_EQ(std::string(Get_Path_Drive_Directory(c.path)), c.folder) << c.path;
    // A relative path is taken in the working folder.
    std::string cwd = std::filesystem::current_path().string();
    if (cwd.back() != '/') cwd += '/';
    EXPECT_EQ(std::string(Get_Path_Drive_Directory("B001")), cwd);
    EXPECT_STREQ(Get_Path_Drive_Directory(nullptr), "");
    // One buffer: the next call overwrites the text of the previous one.
    const char* first = Get_Path_Drive_Directory("/a/b");
    Get_Path_Drive_Directory("/c/d");
    EXPECT_STREQ(first, "/c/");
}

TEST(PathFolder, OverlongPathGivesAnEmptyText) {
    const std::string path = "/" + std::string(300, 'x') + "/B001";
    EXPECT_STREQ(Get_Path_Drive_Directory(path.c_str()), "");
}

}  // namespace
