// Range-checked scanning: numbers that do not fit are refused, never wrapped; everything that
// fits reads as fscanf reads it.
#include "base/checked_scan.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

std::FILE* Stream_Of(const std::string& text) {
    std::FILE* f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    return f;
}

TEST(ScanChecked, WholeNumbersOutsideTheIntRangeAreRefused) {
    struct Case {
        const char* text;
        int stored;  // values stored by "%d%d"
        int first;
    };
    const Case cases[] = {
        {" 2147483647 1", 2, INT_MAX},
        {"-2147483648 1", 2, INT_MIN},
        {"+7 1", 2, 7},
        {"2147483648 1", 0, 0},  // fscanf's %d gives -2147483648
        {"-2147483649 1", 0, 0},
        {"4294967321 1", 0, 0},  // fscanf's %d gives 25
        {"99999999999999999999999 1", 0, 0},
        {"abc", 0, 0},
        {"", EOF, 0},
        {"   \n", EOF, 0},
        {"12", 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int a = 0, b = 0;
        std::FILE* f = Stream_Of(c.text);
        EXPECT_EQ(Scan_Checked(f, "%d%d", &a, &b), c.stored);
        EXPECT_EQ(a, c.first);
        std::fclose(f);
        a = 0;
        EXPECT_EQ(Scan_Checked_Text(c.text, "%d%d", &a, &b), c.stored);
        EXPECT_EQ(a, c.first);
    }
}

TEST(ScanChecked, MixedFormatsReadAsFscanfReadsThem) {
    std::FILE* f = Stream_Of("NAD/Version 3\n 12 2.5e3 -0.25\n0x1F 017 4294967295 4294967296");
    int version = 0, n = 0, hex = 0, octal = 0;
    double x = 0, y = 0;
    unsigned u = 0, too_big = 0;
    EXPECT_EQ(Scan_Checked(f, "NAD/Version %d", &version), 1);
    EXPECT_EQ(version, 3);
    EXPECT_EQ(Scan_Checked(f, "%d%lf%lf", &n, &x, &y), 3);
    EXPECT_EQ(n, 12);
    EXPECT_DOUBLE_EQ(x, 2500.0);
    EXPECT_DOUBLE_EQ(y, -0.25);
    EXPECT_EQ(Scan_Checked(f, "%i %i %u", &hex, &octal, &u), 3);
    EXPECT_EQ(hex, 31);
    EXPECT_EQ(octal, 15);
    EXPECT_EQ(u, 4294967295u);
    EXPECT_EQ(Scan_Checked(f, "%u", &too_big), 0);
    EXPECT_EQ(Scan_Checked(f, "%d", &n), EOF);
    std::fclose(f);
}

TEST(ScanChecked, ReadIntInRangeKeepsItsBounds) {
    std::FILE* f = Stream_Of("5 -1 10000 3");
    int v = -7;
    EXPECT_TRUE(Read_Int_In_Range(f, &v, 0, 9999));
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(Read_Int_In_Range(f, &v, 0, 9999));
    EXPECT_FALSE(Read_Int_In_Range(f, &v, 0, 9999));
    EXPECT_EQ(v, 5);
    EXPECT_TRUE(Read_Int_In_Range(f, &v, 0, 9999));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(Read_Int_In_Range(f, &v));
    std::fclose(f);
}

}  // namespace
