// Tests of the utility module: counted allocation, interpolation, number words, lists,
// version strings, printing, the periodic-function stack and text replacement in files.
#include "ubtools/ubko.h"

#include "base/mem.h"
#include "base/textbytes.h"
#include "tests/test_support.h"
#include "platform/program_end.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh scratch folder per test.
fs::path Scratch_Folder() {
    const char* root = std::getenv("KB_TEST_TMP");
    fs::path base = root != nullptr ? fs::path(root) : fs::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = base / "ubko" / (std::string(info->test_suite_name()) + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string Cp(std::string_view bytes) { return std::string(bytes); }

// ---------------------------------------------------------------------------------------------
// Counted allocation

TEST(UbkoAllocation, ReallocNullBlockGivesClearedCountedBlock) {
    Set_Alloc_Extra_Bytes(0);
    const int before = Get_Block_Count();
    auto* block = static_cast<unsigned char*>(Realloc_Block(nullptr, 10, 1));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Get_Block_Count(), before + 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(block[i], 0) << i;

    // Growing keeps the count: the block is not new.
    block = static_cast<unsigned char*>(Realloc_Block(block, 20, 1));
    EXPECT_EQ(Get_Block_Count(), before + 1);

    EXPECT_EQ(Free_Block(&block), nullptr);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(Get_Block_Count(), before);
    Free_Block(&block);  // a NULL slot changes nothing
    EXPECT_EQ(Get_Block_Count(), before);
}

// A reset counts from 0 again: a block handed out before it and freed after it takes the count
// below 0, so that a leak check over a section starts at the section.
TEST(UbkoAllocation, ResetStartsTheCountAfresh) {
    Set_Alloc_Extra_Bytes(0);
    void* before = Alloc_Zeroed_Block(4);
    ASSERT_NE(before, nullptr);
    Reset_Block_Count();
    EXPECT_EQ(Get_Block_Count(), 0);
    void* inside = Alloc_Zeroed_Block(4);
    EXPECT_EQ(Get_Block_Count(), 1);
    Free_Block(&inside);
    EXPECT_EQ(Get_Block_Count(), 0);
    Free_Block(&before);
    EXPECT_EQ(Get_Block_Count(), -1);
    Reset_Block_Count();
    EXPECT_EQ(Get_Block_Count(), 0);
}

TEST(UbkoAllocation, ExtraBytesNeverNegativeAndAddedToRequests) {
    EXPECT_EQ(Set_Alloc_Extra_Bytes(-5), 0);
    EXPECT_EQ(Realloc_Block(nullptr, 0, 0), nullptr);
    EXPECT_EQ(Alloc_Zeroed_Block(0), nullptr);
    EXPECT_EQ(Set_Alloc_Extra_Bytes(8), 8);
    // Size 0 plus 8 extra bytes is a real, cleared block of 8 bytes.
    auto* block = static_cast<unsigned char*>(Alloc_Zeroed_Block(0));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], 0);
    Free_Block(&block);
    Set_Alloc_Extra_Bytes(0);
}

TEST(UbkoAllocation, NegativeSizeGivesNull) { EXPECT_EQ(Realloc_Block(nullptr, -4, 1), nullptr); }

TEST(UbkoAllocation, DoubleMatrixRowsPointIntoOneBlock) {
    Set_Alloc_Extra_Bytes(0);
    const int before = Get_Block_Count();
    double** m = Realloc_Double_Matrix(nullptr, 3, 2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Get_Block_Count(), before + 1);
    EXPECT_EQ(m[1] - m[0], 2);
    EXPECT_EQ(m[2] - m[1], 2);
    EXPECT_EQ(reinterpret_cast<char*>(m[0]), reinterpret_cast<char*>(m + 3));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) m[i][j] = 10 * i + j;
    EXPECT_EQ(m[2][1], 21.0);

    m = Realloc_Double_Matrix(m, 4, 5);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Get_Block_Count(), before + 1);
    EXPECT_EQ(m[3] - m[0], 15);
    m[3][4] = 1.5;  // the last cell lies inside the block

    EXPECT_EQ(Realloc_Double_Matrix(m, 0, 2), nullptr);
    EXPECT_EQ(Realloc_Double_Matrix(m, 2, 0), nullptr);
    Free_Block(&m);
    EXPECT_EQ(Get_Block_Count(), before);
}

TEST(UbkoAllocation, ResizeDoubleArrayCopiesValues) {
    Set_Alloc_Extra_Bytes(0);
    const int before = Get_Block_Count();
    const double values[3] = {1.5, 2.5, 3.5};
    double* array = nullptr;
    Resize_Double_Array(3, &array, values);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(Get_Block_Count(), before + 1);
    EXPECT_EQ(array[2], 3.5);

    // Growing from the array's own values keeps them.
    Resize_Double_Array(5, &array, array);
    EXPECT_EQ(array[0], 1.5);
    EXPECT_EQ(array[2], 3.5);
    EXPECT_EQ(Get_Block_Count(), before + 1);

    Resize_Double_Array(0, &array, nullptr);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(Get_Block_Count(), before);
}

TEST(UbkoAllocation, DupStringIsCounted) {
    const int before = Get_Block_Count();
    char* copy = Dup_String("Knotenblech");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "Knotenblech");
    EXPECT_EQ(Get_Block_Count(), before + 1);
    Free_Block(&copy);
    EXPECT_EQ(Get_Block_Count(), before);
    EXPECT_EQ(Dup_String(nullptr), nullptr);
}

TEST(UbkoAllocationDeathTest, OutOfMemoryEndsWithMessageAndNonZeroCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(KTW_Run_Program([&]() -> int {
                    Exit_Out_of_Memory();
                    return 0;
                })),
                ::testing::ExitedWithCode(MEM_OUT_OF_MEMORY_EXIT_CODE), "Speicher nicht aussreichend!");
    EXPECT_EXIT(std::exit(KTW_Run_Program([&]() -> int {
                    Check_Allocation(static_cast<void*>(nullptr));
                    return 0;
                })),
                ::testing::ExitedWithCode(MEM_OUT_OF_MEMORY_EXIT_CODE), "Speicher nicht aussreichend!");
    int x = 0;
    EXPECT_EQ(Check_Allocation(&x), &x);
}

// ---------------------------------------------------------------------------------------------
// Interpolation

struct InterpolationCase {
    std::vector<double> xs;
    std::vector<double> ys;
    double x;
    double expected;
};

class UbkoInterpolation : public ::testing::TestWithParam<InterpolationCase> {};

TEST_P(UbkoInterpolation, Value) {
    const auto& c = GetParam();
    const int before = Get_Block_Count();
    EXPECT_DOUBLE_EQ(Interpolate_Unsorted_Table(static_cast<int>(c.xs.size()), c.xs.data(), c.ys.data(), c.x),
                     c.expected);
    EXPECT_EQ(Get_Block_Count(), before);  // the index block is given back
}

// Expected values: the straight line through the two neighbouring sorted points,
// y = ya + (yb - ya) / (xb - xa) * (x - xa).
INSTANTIATE_TEST_SUITE_P(
    Cases, UbkoInterpolation,
    ::testing::Values(InterpolationCase{{3, 1, 2}, {30, 10, 20}, 2.5, 25.0},
                      InterpolationCase{{3, 1, 2}, {30, 10, 20}, 0.0, 0.0},   // from the first two points
                      InterpolationCase{{3, 1, 2}, {30, 10, 20}, 4.0, 40.0},  // from the last two points
                      InterpolationCase{{3, 1, 2}, {30, 10, 20}, 1.0, 10.0},
                      InterpolationCase{{3, 1, 2}, {30, 10, 20}, 3.0, 30.0},
                      InterpolationCase{{0, 10, 5}, {0, 100, 20}, 7.5, 60.0},  // 20 + 80/5 * 2.5
                      InterpolationCase{{1, 1}, {5, 7}, 1.0, 1e100}, InterpolationCase{{1, 1}, {5, 7}, -1.0, -1e100},
                      InterpolationCase{{1, 1}, {5, 5}, 3.0, 5.0}, InterpolationCase{{4}, {9}, 100.0, 9.0},
                      InterpolationCase{{}, {}, 1.0, 0.0}));

// ---------------------------------------------------------------------------------------------
// Number words

struct WordCase {
    const char* operation;
    unsigned n;
    int eins;
    std::string expected;
};

const char* Word_of(const WordCase& c) {
    const std::string op = c.operation;
    if (op == "1_19") return Get_Number_Word_1_to_19(c.n, c.eins);
    if (op == "tens") return Get_Tens_Word(c.n);
    if (op == "100") return Get_Number_Word_below_100(c.n, c.eins);
    if (op == "2000") return Get_Number_Word_below_2000(c.n, c.eins);
    if (op == "thousands") return Get_Number_Word_Thousands(c.n);
    if (op == "millions") return Get_Number_Word_Millions(c.n);
    if (op == "milliards") return Get_Number_Word_Milliards(c.n);
    if (op == "cap") return Get_Number_Word_Capitalised(c.n);
    if (op == "small") return Get_Small_Number_Word(c.n);
    return "unknown operation";
}

class UbkoNumberWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(UbkoNumberWords, Word) { EXPECT_EQ(std::string(Word_of(GetParam())), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, UbkoNumberWords,
    ::testing::Values(
        WordCase{"1_19", 1, 0, "ein"}, WordCase{"1_19", 1, 1, "eins"}, WordCase{"1_19", 12, 0, Cp("zwölf"_cp)},
        WordCase{"1_19", 16, 0, "sechszehn"}, WordCase{"1_19", 0, 0, "-Fehler-"}, WordCase{"1_19", 20, 0, "-Fehler-"},
        WordCase{"tens", 30, 0, "dreissig"}, WordCase{"tens", 57, 0, Cp("fünfzig"_cp)},
        WordCase{"tens", 19, 0, "-Fehler-"}, WordCase{"tens", 100, 0, "-Fehler-"},
        WordCase{"100", 21, 0, "einundzwanzig"},
        WordCase{"100", 21, 1, "einundzwanzig"},  // a unit before "und" is always "ein"
        WordCase{"100", 35, 0, Cp("fünfunddreissig"_cp)}, WordCase{"100", 40, 0, "vierzig"},
        WordCase{"100", 0, 0, "-Fehler-"}, WordCase{"100", 100, 0, "-Fehler-"},
        WordCase{"100", 101, 0, "einund-Fehler-"}, WordCase{"2000", 100, 0, "einhundert"},
        WordCase{"2000", 101, 1, "einhunderteins"}, WordCase{"2000", 101, 0, "einhundertein"},
        WordCase{"2000", 1900, 0, "neunzehnhundert"}, WordCase{"2000", 999, 0, "neunhundertneunundneunzig"},
        WordCase{"2000", 2000, 0, "-Fehler-hundert"}, WordCase{"2000", 7, 1, "sieben"}, WordCase{"thousands", 0, 0, ""},
        WordCase{"thousands", 1001, 0, "eintausendeins"}, WordCase{"thousands", 2021, 0, "zweitausendeinundzwanzig"},
        WordCase{"thousands", 1999999, 0, "neunzehnhundertneunundneunzigtausendneunhundertneunundneunzig"},
        WordCase{"millions", 1000000, 0, "einemillion"}, WordCase{"millions", 2000001, 0, "zweimillioneneins"},
        WordCase{"millions", 3400000, 0, "dreimillionenvierhunderttausend"},
        WordCase{"millions", 512, 0, Cp("fünfhundertzwölf"_cp)}, WordCase{"milliards", 1000000000u, 0, "einemilliarde"},
        WordCase{"milliards", 2000000000u, 0, "zweimilliarden"},
        WordCase{"milliards", 1001000001u, 0, "einemilliardeeinemillioneins"},
        WordCase{"milliards", 4294967295u, 0,
                 Cp("viermilliardenzweihundertvierundneunzigmillionenneunhundertsiebenundsechzig"
                    "tausendzweihundertfünfundneunzig"_cp)},
        WordCase{"cap", 0, 0, "Null"}, WordCase{"cap", 2000000, 0, "Zweimillionen"}, WordCase{"cap", 1, 0, "Eins"},
        WordCase{"small", 0, 0, "keiner"}, WordCase{"small", 1, 0, "einer"}, WordCase{"small", 5, 0, Cp("fünf"_cp)},
        WordCase{"small", 10, 0, "10"}, WordCase{"small", 4294967295u, 0, "4294967295"}));

// ---------------------------------------------------------------------------------------------
// Enumerations

struct ListCase {
    std::vector<int> values;
    std::string expected;
};

class UbkoNumberList : public ::testing::TestWithParam<ListCase> {};

TEST_P(UbkoNumberList, Text) {
    const auto& c = GetParam();
    EXPECT_EQ(std::string(Format_Number_List(static_cast<int>(c.values.size()), c.values.data())), c.expected);
    EXPECT_EQ(std::string(Get_Word_List_Text()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UbkoNumberList,
                         ::testing::Values(ListCase{{1, 2, 3, 4, 7, 9}, "1 bis 4, 7 und 9"},
                                           ListCase{{1, 2, 3}, "1 bis 2 und 3"},  // the last value never joins
                                           ListCase{{1, 2}, "1 und 2"}, ListCase{{5}, "5"}, ListCase{{}, ""},
                                           ListCase{{2, 4, 5, 6, 8}, "2, 4 bis 6 und 8"},
                                           ListCase{{1, 2, 3, 5, 6, 7, 9}, "1 bis 3, 5 bis 7 und 9"},
                                           ListCase{{3, 1, 2}, "3, 1 und 2"},
                                           ListCase{{-2, -1, 0, 4}, "-2 bis 0 und 4"},
                                           ListCase{{7, 7, 8}, "7, 7 und 8"}));

TEST(UbkoWordList, WordsJoinedWithUnd) {
    Reset_Word_List();
    Add_Word_to_List("x");
    Add_Word_to_List("y");
    EXPECT_STREQ(Add_Last_Word_to_List("z"), "x, y und z");
    EXPECT_STREQ(Get_Word_List_Text(), "x, y und z");

    Reset_Word_List();
    EXPECT_STREQ(Add_Last_Word_to_List("allein"), "allein");

    Reset_Number_List();
    Add_Number_to_List(3);
    EXPECT_STREQ(Add_Last_Number_to_List(-4), "3 und -4");
}

TEST(UbkoWordList, LongListIsCutAndTerminated) {
    Reset_Word_List();
    const std::string word(40, 'w');
    for (int i = 0; i < 20; ++i) Add_Word_to_List(word.c_str());
    Add_Last_Word_to_List("ende");
    EXPECT_EQ(std::strlen(Get_Word_List_Text()), 299u);

    std::vector<int> values;
    for (int i = 0; i < 200; ++i) values.push_back(3 * i);
    const char* text = Format_Number_List(static_cast<int>(values.size()), values.data());
    EXPECT_LE(std::strlen(text), 299u);
    EXPECT_EQ(std::string(text).rfind("0, 3, 6, 9", 0), 0u);
}

// ---------------------------------------------------------------------------------------------
// Other text operations

TEST(UbkoText, TrimTrailingBlanks) {
    char text[] = "ab  \n";
    EXPECT_EQ(Trim_Trailing_Blanks(text), 1);
    EXPECT_STREQ(text, "ab");
    char blanks[] = "   ";
    EXPECT_EQ(Trim_Trailing_Blanks(blanks), -1);
    EXPECT_STREQ(blanks, "");
    char inner[] = "a b";
    EXPECT_EQ(Trim_Trailing_Blanks(inner), 2);
    EXPECT_STREQ(inner, "a b");
    EXPECT_EQ(Trim_Trailing_Blanks(nullptr), -1);
}

struct VersionCase {
    const char* text;
    int first;
    int second;
    const char* tag;  // compared over 4 bytes
};

class UbkoVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(UbkoVersion, Parse) {
    const auto& c = GetParam();
    int first = -1;
    int second = -1;
    char tag[4] = {'x', 'x', 'x', 'x'};
    Parse_Version_String(c.text, &first, &second, tag);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
    char expected[4] = {};
    std::memcpy(expected, c.tag, std::strlen(c.tag));
    EXPECT_EQ(std::memcmp(tag, expected, 4), 0) << std::string(tag, 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, UbkoVersion,
                         ::testing::Values(VersionCase{"Knotenblech 2.10.beta", 2, 10, "beta"},
                                           VersionCase{"Version 2.10b", 2, 10, "???"},
                                           VersionCase{"Version 3.1.rc", 3, 1, "rc"},
                                           VersionCase{"Version 7", 7, 0, "???"}, VersionCase{"Version", 0, 0, "???"},
                                           VersionCase{"ab", 0, 0, "???"},
                                           VersionCase{"Version 1.2.longtag", 1, 2, "long"}));

TEST(UbkoVersion, NullOutputsAreAllowed) {
    Parse_Version_String("V 1.2.x", nullptr, nullptr, nullptr);
    // Each output is filled on its own, whichever others are missing.
    int first = -1, second = -1;
    char tag[4] = {'?', '?', '?', '?'};
    Parse_Version_String("V 1.2.x", &first, nullptr, nullptr);
    Parse_Version_String("V 1.2.x", nullptr, &second, nullptr);
    Parse_Version_String("V 1.2.x", nullptr, nullptr, tag);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(std::memcmp(tag, "x\0\0\0", 4), 0) << std::string(tag, 4);
}

TEST(UbkoVersion, Compare) {
    EXPECT_EQ(Compare_Version_Strings("P 1.10.a", "P 2.9.a"), 1);  // the second number first
    EXPECT_EQ(Compare_Version_Strings("P 1.9.a", "P 2.9.a"), -1);
    EXPECT_EQ(Compare_Version_Strings("P 2.9.a", "P 2.9.a"), 0);
    EXPECT_EQ(Compare_Version_Strings("P 2.9.b", "P 2.9.a"), 1);
    EXPECT_EQ(Compare_Version_Strings("P 2.9.a", "P 2.9.b"), -1);
}

// ---------------------------------------------------------------------------------------------
// Output and measurement

TEST(UbkoOutput, PrintToFile) {
    EXPECT_EQ(Print_to_File(nullptr, "%d", 42), 0);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Print_to_File(file, " = %.3lf\n", 0.5), 9);
    std::rewind(file);
    char line[32] = "";
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, " = 0.500\n");
    std::fclose(file);
}

TEST(UbkoOutput, ConsoleMessagesAndRunTime) {
    ::testing::internal::CaptureStdout();
    Set_Console_Messages(1);
    EXPECT_EQ(Print_Console_Message("a%d", 1), 2);
    Set_Console_Messages(0);
    EXPECT_EQ(Print_Console_Message("b"), 0);
    Set_Console_Messages(1);
    Set_Run_Time_Measurement(0);  // was off: nothing printed
    Set_Run_Time_Measurement(1);
    Start_Run_Time(3);
    Stop_Run_Time(3, "Netz");
    Stop_Run_Time(100, "nie");
    Start_Run_Time(100);
    Stop_Run_Time(4, nullptr);
    Set_Run_Time_Measurement(0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("a1\n>> Rechenzeitmessung aktiviert\n>> Rechenzeit  3: ", 0), 0u) << out;
    EXPECT_NE(out.find(" sec (Netz)\n>> Rechenzeit  4: "), std::string::npos) << out;
    EXPECT_EQ(out.find("nie"), std::string::npos);
    EXPECT_NE(out.find("\n>> Rechenzeitmessung deaktiviert\n"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Periodic functions

int Periodic_A() { return 11; }
int Periodic_B() { return 22; }

TEST(UbkoPeriodic, StackInstallsItsTop) {
    Clear_CallSometimesFunc_Stack();
    Pop_CallSometimesFunc();  // empty: installs none, count stays 0
    EXPECT_EQ(Get_CallSometimesFunc_Count(), 0);
    EXPECT_EQ(Get_Installed_CallSometimesFunc(), nullptr);

    Push_CallSometimesFunc(Periodic_A);
    for (int i = 0; i < 12; ++i) Push_CallSometimesFunc(Periodic_B);  // grows past 10
    EXPECT_EQ(Get_CallSometimesFunc_Count(), 13);
    EXPECT_EQ(Get_Installed_CallSometimesFunc(), &Periodic_B);
    Suspend_CallSometimesFunc();
    EXPECT_EQ(Get_Installed_CallSometimesFunc(), nullptr);
    Resume_CallSometimesFunc();
    EXPECT_EQ(Get_Installed_CallSometimesFunc(), &Periodic_B);
    for (int i = 0; i < 12; ++i) Pop_CallSometimesFunc();
    EXPECT_EQ(Get_Installed_CallSometimesFunc(), &Periodic_A);
    Pop_CallSometimesFunc();
    EXPECT_EQ(Get_Installed_CallSometimesFunc(), nullptr);
    Resume_CallSometimesFunc();
    EXPECT_EQ(Get_Installed_CallSometimesFunc(), nullptr);
    Push_CallSometimesFunc(Return_One);
    Clear_CallSometimesFunc_Stack();
    EXPECT_EQ(Get_CallSometimesFunc_Count(), 0);
    EXPECT_EQ(Get_Installed_CallSometimesFunc(), nullptr);
    EXPECT_EQ(Return_One(), 1);
    EXPECT_EQ(Return_Zero(), 0);
}

// ---------------------------------------------------------------------------------------------
// Text replacement in a file

TEST(UbkoReplace, LongLinesAreReplacedWhole) {
    const fs::path dir = Scratch_Folder();
    const fs::path file = dir / "long.txt";
    // Occurrences at every position, also across the 254-byte marks of short-buffer readers.
    std::string line;
    std::string expected_line;
    int occurrences = 0;
    while (line.size() < 5000) {
        line += "abc";
        expected_line += "abc";
        line += "OLD";
        expected_line += "NEWER";
        ++occurrences;
    }
    const std::string text = line + "\n" + "kurz OLD\n" + line + "\nohne Zeilenende OLD";
    const std::string expected = expected_line + "\n" + "kurz NEWER\n" + expected_line + "\nohne Zeilenende NEWER";
    Write_File(file, text);
    ::chmod(file.c_str(), 0640);

    EXPECT_EQ(Replace_in_Text_File(file.c_str(), "OLD", "NEWER"), 2 * occurrences + 2);
    EXPECT_EQ(Read_File(file), expected);
    // The file keeps its permissions, and no temporary file is left behind.
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(UbkoReplace, SearchGoesOnBehindTheInsertedText) {
    const fs::path dir = Scratch_Folder();
    const fs::path file = dir / "grow.txt";
    Write_File(file, "aaa\na\n");
    EXPECT_EQ(Replace_in_Text_File(file.c_str(), "a", "aa"), 4);
    EXPECT_EQ(Read_File(file), "aaaaaa\naa\n");
    EXPECT_EQ(Replace_in_Text_File(file.c_str(), "aa", ""), 4);
    EXPECT_EQ(Read_File(file), "\n\n");
}

TEST(UbkoReplace, CodePageBytesAndNoMatch) {
    const fs::path dir = Scratch_Folder();
    const fs::path file = dir / "cp.txt";
    const std::string text = Cp("Schweißnaht "_cp) + Cp("σ ≤ 1"_cp) + "\n";
    Write_File(file, text);
    EXPECT_EQ(Replace_in_Text_File(file.c_str(), "XYZ", "Q"), 0);
    EXPECT_EQ(Read_File(file), text);
    EXPECT_EQ(Replace_in_Text_File(file.c_str(), "≤"_cp, "<="), 1);
    EXPECT_EQ(Read_File(file), Cp("Schweißnaht "_cp) + Cp("σ"_cp) + " <= 1\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(UbkoReplace, MissingFileAndBadArguments) {
    const fs::path dir = Scratch_Folder();
    const fs::path file = dir / "fehlt.txt";
    EXPECT_EQ(Replace_in_Text_File(file.c_str(), "a", "b"), 0);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::is_empty(dir));

    Write_File(dir / "da.txt", "abc\n");
    EXPECT_EQ(Replace_in_Text_File((dir / "da.txt").c_str(), "", "b"), 0);  // empty pattern
    EXPECT_EQ(Replace_in_Text_File((dir / "da.txt").c_str(), nullptr, "b"), 0);
    EXPECT_EQ(Replace_in_Text_File(nullptr, "a", "b"), 0);
    EXPECT_EQ(Replace_in_Text_File((dir / "da.txt").c_str(), "b", nullptr), 1);  // NULL: empty
    EXPECT_EQ(Read_File(dir / "da.txt"), "ac\n");
}

TEST(UbkoReplace, UnwritableFolderLeavesFileUnchanged) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    const fs::path dir = Scratch_Folder();
    const fs::path file = dir / "fest.txt";
    Write_File(file, "alt\n");
    ::chmod(dir.c_str(), 0500);
    EXPECT_EQ(Replace_in_Text_File(file.c_str(), "alt", "neu"), 0);
    ::chmod(dir.c_str(), 0700);
    EXPECT_EQ(Read_File(file), "alt\n");
}

// ---------------------------------------------------------------------------------------------
// Installation test (runs once per program run)

TEST(UbkoInstallation, TestedOnceFromExec) {
    const fs::path dir = Scratch_Folder();
    fs::create_directories(dir / "7K-XAMO");
    Write_File(dir / "7K-XAMO" / "Xolt", "");  // the installation's programs carry no ".exe"
    ::setenv("EXEC", dir.c_str(), 1);
    EXPECT_EQ(Is_7kxamo_Installed(), 1);
    fs::remove(dir / "7K-XAMO" / "Xolt");
    EXPECT_EQ(Is_7kxamo_Installed(), 1);  // never retried within one run
}

}  // namespace
