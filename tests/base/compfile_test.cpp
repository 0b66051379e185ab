#include "base/compfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system/messages.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// A fresh scratch folder per test, under KB_TEST_TMP when CTest sets it.
fs::path Scratch_Folder() {
    const char* root = std::getenv("KB_TEST_TMP");
    fs::path base = root != nullptr ? fs::path(root) : fs::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path folder = base / ("compfile_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                              std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

class ComponentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = Scratch_Folder();
        KTW_Set_Message_Echo(false);
        KTW_Clear_Recorded_Messages();
    }
    void TearDown() override {
        Set_Component_Base(nullptr);
        KTW_Set_Message_Echo(true);
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    fs::path folder_;
};

struct FolderCase {
    const char* base;
    const char* folder;  // nullptr: the current working directory
};

class ComponentFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ComponentFolder, DerivedFromBasePath) {
    const FolderCase c = GetParam();
    EXPECT_STREQ(Set_Component_Base(c.base), c.base);
    EXPECT_STREQ(Get_Component_Base(), c.base);
    if (c.folder != nullptr) {
        EXPECT_STREQ(Get_Component_Dir(), c.folder);
    } else {
        EXPECT_EQ(std::string(Get_Component_Dir()), fs::current_path().string());
    }
    Set_Component_Base(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComponentFolder,
                         ::testing::Values(FolderCase{"C:\\DATA\\P1\\POS07", "C:\\DATA\\P1"},
                                           FolderCase{"C:POS07", "C:"}, FolderCase{"POS07", nullptr},
                                           FolderCase{"/home/u/dram/proj/KNOT", "/home/u/dram/proj"},
                                           FolderCase{"/KNOT", "/"}, FolderCase{"proj/KNOT", "proj"},
                                           FolderCase{"C:\\KNOT", "C:"}));

TEST(ComponentBase, NullAndEmpty) {
    EXPECT_STREQ(Set_Component_Base(nullptr), "");
    EXPECT_STREQ(Get_Component_Base(), "");
    char buffer[16];
    // Without a base path a name is the bare suffix.
    EXPECT_STREQ(Make_Component_Path(buffer, "_01.INP", sizeof buffer), "_01.INP");
    EXPECT_STREQ(Make_Component_Path_Static(nullptr), "");
}

// Component file names from base path, suffix and file id.
TEST(ComponentNames, BaseSuffixAndFileId) {
    Set_Component_Base("/home/u/dram/proj/KNOT");
    char suffix[16];
    for (int id : {1, 7, 42}) {
        std::snprintf(suffix, sizeof suffix, "_%02d.INP", id);
        char expected[64];
        std::snprintf(expected, sizeof expected, "/home/u/dram/proj/KNOT_%02d.INP", id);
        EXPECT_STREQ(Make_Component_Path_Static(suffix), expected);
    }
    char buffer[64];
    EXPECT_STREQ(Make_Component_Path(buffer, "_03_FEM.inp", sizeof buffer), "/home/u/dram/proj/KNOT_03_FEM.inp");
    EXPECT_STREQ(Make_Component_Path(buffer, nullptr, sizeof buffer), "/home/u/dram/proj/KNOT");
    Set_Component_Base(nullptr);
}

TEST(ComponentNames, CallerBufferSize) {
    Set_Component_Base("ABCDE");
    char buffer[10];
    EXPECT_EQ(Make_Component_Path(buffer, "12345", 10), nullptr);  // 10 characters need 11 bytes
    EXPECT_STREQ(buffer, "ABCDE1234");
    EXPECT_EQ(Make_Component_Path(buffer, "1234", 10), buffer);  // 9 characters fit
    EXPECT_STREQ(buffer, "ABCDE1234");
    EXPECT_EQ(Make_Component_Path(buffer, "x", 0), nullptr);
    char tiny[1];
    EXPECT_EQ(Make_Component_Path(tiny, "x", 1), nullptr);
    EXPECT_STREQ(tiny, "");
    char three[3];
    EXPECT_EQ(Make_Component_Path(three, "", 3), nullptr);  // the base alone is too long
    EXPECT_STREQ(three, "AB");
    Set_Component_Base(nullptr);
}

TEST_F(ComponentFiles, FullNameOf260CharactersWorksAnd261Fails) {
    std::string base = (folder_ / "").string();
    ASSERT_LT(base.size(), 200u);
    base += std::string(255 - base.size(), 'K');
    ASSERT_EQ(base.size(), 255u);
    ASSERT_NE(Set_Component_Base(base.c_str()), nullptr);

    FILE* f = Open_Component_File("_1.IN", "w");  // 260 characters
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_NE(Make_Component_Path_Static("_1.IN"), nullptr);
    EXPECT_EQ(Test_Component_File("_1.IN"), 1);

    // 261 characters: every operation fails without touching a file.
    EXPECT_EQ(Make_Component_Path_Static("_01.IN"), nullptr);
    EXPECT_EQ(Open_Component_File("_01.IN", "w"), nullptr);
    EXPECT_EQ(Test_Component_File("_01.IN"), 0);
    EXPECT_EQ(Remove_Component_File("_01.IN"), 1);
    EXPECT_EQ(Remove_Component_Files("_01.I*"), -1);
    EXPECT_EQ(Copy_Component_File("_1.IN", "_01.IN", 0), 0);
    EXPECT_EQ(Rename_Component_File("_1.IN", "_01.IN"), 0);
    EXPECT_EQ(Test_Component_File("_1.IN"), 1);
    EXPECT_EQ(Remove_Component_File("_1.IN"), 0);
    EXPECT_EQ(Test_Component_File("_1.IN"), 0);
}

TEST_F(ComponentFiles, OverlongBasePathIsRefusedNotCut) {
    // A file that a cut path, or an empty one, would let the wildcard removal reach.
    const fs::path old_cwd = fs::current_path();
    fs::current_path(folder_);
    Write_File(folder_ / "_01_FEM.net", "keep");
    const std::string prefix = (folder_ / "").string();
    const std::string overlong = prefix + std::string(300 - prefix.size(), 'P');
    Write_File(overlong.substr(0, 260) + "_01_FEM.net", "keep");  // where the cut path points

    EXPECT_EQ(Set_Component_Base(overlong.c_str()), nullptr);
    EXPECT_EQ(Component_Base_Refused(), 1);
    EXPECT_STREQ(Get_Component_Base(), "");
    const auto messages = KTW_Recorded_Message_Texts();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("260 Zeichen"), std::string::npos) << messages[0];

    char buffer[300];
    EXPECT_EQ(Make_Component_Path(buffer, "_01.INP", sizeof buffer), nullptr);
    EXPECT_EQ(Make_Component_Path_Static("_01.INP"), nullptr);
    EXPECT_EQ(Remove_Component_Files("_01_FEM.*"), -1);
    EXPECT_EQ(Remove_Component_Files("*"), -1);
    EXPECT_EQ(Remove_Component_File("_01_FEM.net"), 1);
    EXPECT_EQ(Open_Component_File("_01_FEM.net", "r"), nullptr);
    EXPECT_EQ(Test_Component_File("_01_FEM.net"), 0);
    EXPECT_EQ(Read_File(folder_ / "_01_FEM.net"), "keep");
    EXPECT_EQ(Read_File(overlong.substr(0, 260) + "_01_FEM.net"), "keep");

    // A valid base path lifts the refusal.
    const std::string valid = (folder_ / "KNOT").string();
    EXPECT_STREQ(Set_Component_Base(valid.c_str()), valid.c_str());
    EXPECT_EQ(Component_Base_Refused(), 0);
    fs::current_path(old_cwd);
}

TEST_F(ComponentFiles, OpenCopyRenameRemove) {
    const std::string base = (folder_ / "KNOT").string();
    Set_Component_Base(base.c_str());
    EXPECT_STREQ(Get_Component_Dir(), folder_.string().c_str());

    FILE* f = Open_Component_File("_01.INP", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("10 Knotenblech\n", f);
    std::fclose(f);
    EXPECT_EQ(Read_File(base + "_01.INP"), "10 Knotenblech\n");
    EXPECT_EQ(Test_Component_File("_01.INP"), 1);
    EXPECT_EQ(Test_Component_File("_02.INP"), 0);

    EXPECT_EQ(Copy_Component_File("_01.INP", "_02.INP", 0), 1);
    EXPECT_EQ(Read_File(base + "_02.INP"), "10 Knotenblech\n");
    EXPECT_EQ(Copy_Component_File("_09.INP", "_08.INP", 0), 0);  // no source
    EXPECT_EQ(Rename_Component_File("_02.INP", "_03.INP"), 1);
    EXPECT_EQ(Test_Component_File("_02.INP"), 0);
    EXPECT_EQ(Test_Component_File("_03.INP"), 1);
    EXPECT_EQ(Rename_Component_File("_02.INP", "_04.INP"), 0);

    EXPECT_EQ(Remove_Component_File("_03.INP"), 0);
    EXPECT_EQ(Remove_Component_File("_03.INP"), 1);
    EXPECT_EQ(Test_Component_File("_01.INP"), 1);
}

TEST_F(ComponentFiles, WildcardRemovalStaysWithTheComponent) {
    const std::string base = (folder_ / "KNOT").string();
    Set_Component_Base(base.c_str());
    for (const char* name : {"KNOT_01_FEM.inp", "KNOT_01_FEM.net", "KNOT_01_FEM.fem", "KNOT_01.INP", "OTHER_01_FEM.net",
                             "KNOT_02_FEM.net"})
        Write_File(folder_ / name, "x");
    EXPECT_EQ(Remove_Component_Files("_01_FEM.*"), 3);
    EXPECT_FALSE(fs::exists(folder_ / "KNOT_01_FEM.inp"));
    EXPECT_FALSE(fs::exists(folder_ / "KNOT_01_FEM.net"));
    EXPECT_FALSE(fs::exists(folder_ / "KNOT_01_FEM.fem"));
    EXPECT_TRUE(fs::exists(folder_ / "KNOT_01.INP"));
    EXPECT_TRUE(fs::exists(folder_ / "OTHER_01_FEM.net"));
    EXPECT_TRUE(fs::exists(folder_ / "KNOT_02_FEM.net"));
    EXPECT_EQ(Remove_Component_Files("_0?_FEM.net"), 1);
    EXPECT_EQ(Remove_Component_Files("_77_FEM.*"), 0);  // nothing matches; the search still ends
}

TEST_F(ComponentFiles, TemporaryFiles) {
    const char* old_temp = std::getenv("TEMP");
    const std::string saved = old_temp != nullptr ? old_temp : "";
    setenv("TEMP", folder_.string().c_str(), 1);

    char name[COMPONENT_PATH_MAX + 1];
    ASSERT_EQ(Make_Temp_Filename(name), name);
    EXPECT_EQ(fs::path(name).parent_path(), folder_);
    EXPECT_EQ(fs::path(name).filename().string().substr(0, 3), "KTW");
    EXPECT_TRUE(fs::exists(name));  // the empty file holds the name
    char second[COMPONENT_PATH_MAX + 1];
    ASSERT_NE(Make_Temp_Filename(second), nullptr);
    EXPECT_STRNE(name, second);
    EXPECT_EQ(Make_Temp_Filename(nullptr), nullptr);
    fs::remove(name);
    fs::remove(second);

    std::vector<FILE*> files;
    for (int i = 0; i < TEMP_FILE_SLOTS; ++i) {
        FILE* f = Open_Temp_File("w+");
        ASSERT_NE(f, nullptr) << i;
        std::fprintf(f, "%d", i);
        files.push_back(f);
    }
    EXPECT_EQ(Open_Temp_File("w+"), nullptr);  // a sixth while five are open
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), TEMP_FILE_SLOTS);

    FILE* foreign = std::tmpfile();
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(Close_Temp_File(foreign), 0);
    EXPECT_GE(std::fputs("still open", foreign), 0);  // not closed
    std::fclose(foreign);
    EXPECT_EQ(Close_Temp_File(nullptr), 0);

    for (FILE* f : files) EXPECT_EQ(Close_Temp_File(f), 1);
    EXPECT_TRUE(fs::is_empty(folder_));  // closing removed them
    FILE* again = Open_Temp_File("w");
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(Close_Temp_File(again), 1);

    if (old_temp != nullptr) setenv("TEMP", saved.c_str(), 1);
    else unsetenv("TEMP");
}

TEST_F(ComponentFiles, TemporaryFilesWithoutScratchFolderUseSystemOne) {
    const char* old_temp = std::getenv("TEMP");
    const std::string saved = old_temp != nullptr ? old_temp : "";
    setenv("TEMP", (folder_ / "missing").string().c_str(), 1);
    char name[COMPONENT_PATH_MAX + 1];
    ASSERT_NE(Make_Temp_Filename(name), nullptr);
    EXPECT_TRUE(fs::exists(name));
    fs::remove(name);
    if (old_temp != nullptr) setenv("TEMP", saved.c_str(), 1);
    else unsetenv("TEMP");
}

class NumberLines : public ::testing::Test {
protected:
    FILE* Open(const std::string& text) {
        content_ = text;
        file_ = fmemopen(content_.data(), content_.size(), "r");
        return file_;
    }
    void TearDown() override {
        if (file_ != nullptr) std::fclose(file_);
    }
    std::string content_;
    FILE* file_ = nullptr;
};

TEST_F(NumberLines, IntsInCNotation) {
    FILE* f = Open("1 0x10 010\n-7 99999999999\n");
    int v[4] = {9, 9, 9, 9};
    EXPECT_EQ(Read_Line_Ints(f, v, 4), 1);
    EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{1, 16, 8, 0}));
    EXPECT_EQ(Read_Line_Ints(f, v, 3), 1);
    EXPECT_EQ(std::vector<int>(v, v + 3), (std::vector<int>{-7, 2147483647, 0}));  // clamped
    EXPECT_EQ(Read_Line_Ints(f, v, 2), 0);                                         // end of file
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 0);
}

TEST_F(NumberLines, DoublesStopAtFirstNonNumber) {
    FILE* f = Open("2.5 abc 3\n1.5mm 2e1kN -4\n\n");
    double v[3] = {9, 9, 9};
    EXPECT_EQ(Read_Line_Doubles(f, v, 3), 1);
    EXPECT_EQ(std::vector<double>(v, v + 3), (std::vector<double>{2.5, 0, 0}));
    EXPECT_EQ(Read_Line_Doubles(f, v, 3), 1);  // anything glued to a number is passed over
    EXPECT_EQ(std::vector<double>(v, v + 3), (std::vector<double>{1.5, 20, -4}));
    EXPECT_EQ(Read_Line_Doubles(f, v, 3), 1);  // empty line
    EXPECT_EQ(std::vector<double>(v, v + 3), (std::vector<double>{0, 0, 0}));
    v[0] = 9;
    EXPECT_EQ(Read_Line_Doubles(f, v, 3), 0);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(Read_Line_Doubles(nullptr, v, 3), 0);
}

TEST_F(NumberLines, LongLineIsReadIn199ByteParts) {
    std::string line(195, ' ');
    line += "1 2 3 4 5\n";  // "1" and "2 " lie within the first 199 bytes
    FILE* f = Open(line);
    double v[5];
    EXPECT_EQ(Read_Line_Doubles(f, v, 5), 1);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 0);
    EXPECT_EQ(Read_Line_Doubles(f, v, 5), 1);  // the rest of the line
    EXPECT_EQ(v[0], 3);
    EXPECT_EQ(v[2], 5);
}

TEST_F(NumberLines, ZeroCountReadsTheLine) {
    FILE* f = Open("1 2\n3\n");
    double v[1] = {7};
    EXPECT_EQ(Read_Line_Doubles(f, v, 0), 1);
    EXPECT_EQ(v[0], 7);
    EXPECT_EQ(Read_Line_Doubles(f, v, 1), 1);
    EXPECT_EQ(v[0], 3);
}

TEST_F(NumberLines, ScanAcrossLineEnds) {
    FILE* f = Open("1 2\n3\n x 4");
    double v[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(Scan_Doubles(f, v, 5), 3);
    EXPECT_EQ(std::vector<double>(v, v + 5), (std::vector<double>{1, 2, 3, 0, 0}));
    EXPECT_EQ(Scan_Doubles(nullptr, v, 5), 0);
    EXPECT_EQ(Scan_Doubles(f, nullptr, 5), 0);
    v[0] = 9;
    EXPECT_EQ(Scan_Doubles(f, v, 0), 0);
    EXPECT_EQ(v[0], 9);
}

TEST_F(NumberLines, ScanInts) {
    FILE* f = Open("0x1F\n017 -3 5000000000");
    int v[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(Scan_Ints(f, v, 5), 4);
    EXPECT_EQ(std::vector<int>(v, v + 5), (std::vector<int>{31, 15, -3, 2147483647, 0}));
}

}  // namespace
