// EC9 block: defaults of EN 1999-1-1 6.1.3 / 8.1.1, record text and older versions.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "nad/nad_ec9.h"
#include "nad_fixture.h"

namespace {

using nad_test::Text_File;

// Checks the aluminium block through the functions that fill, compare, write, read and copy it.
// The reading tests hand Read_NAD_EC9_Block a short text in a temporary file and a block that was
// never initialised, so a default found afterwards must have been put there by the reader before
// it scanned. The leading version number decides how many factors follow and which fields they
// reach. Base type and factors travel with a copy, while the version stays with its target.
TEST(NadEc9, Defaults) {
    NAD_EC9_BLOCK b;
    ASSERT_EQ(Init_NAD_EC9_Block(&b), &b);
    // EN 1999-1-1 6.1.3 Table 6.1 (recommended): gamma_M1 = 1.10, gamma_M2 = 1.25;
    // 8.1.1 Table 8.1: gamma_Mp = gamma_Mw = 1.25, gamma_Ms,ser = 1.1, gamma_Ms,ult = 1.25,
    // gamma_Ma = 3.0, gamma_Mp,ser = 1.0; 6.2.1(5): C = 1.2.
    EXPECT_EQ(b.base_type, 0);
    EXPECT_EQ(b.version, 4);
    EXPECT_DOUBLE_EQ(b.gamma_M_section, 1.1);
    EXPECT_DOUBLE_EQ(b.gamma_M_instability, 1.1);
    EXPECT_DOUBLE_EQ(b.gamma_M_tension, 1.25);
    EXPECT_DOUBLE_EQ(b.gamma_Mp, 1.25);
    EXPECT_DOUBLE_EQ(b.gamma_Mw, 1.25);
    EXPECT_DOUBLE_EQ(b.gamma_Ms_ser, 1.1);
    EXPECT_DOUBLE_EQ(b.gamma_Ms_ult, 1.25);
    EXPECT_DOUBLE_EQ(b.gamma_Ma, 3.0);
    EXPECT_DOUBLE_EQ(b.gamma_Mp_ser, 1.0);
    EXPECT_DOUBLE_EQ(b.constant_C, 1.2);
    NAD_EC9_BLOCK g;
    Init_NAD_EC9_Block_Germany(&g);
    EXPECT_EQ(g.base_type, 1);
    EXPECT_EQ(Equal_NAD_EC9_Blocks(&b, &g), 0);  // base types differ
    // Once the base types agree, equality proves that the German initialiser sets the same factors
    // as the recommended one.
    g.base_type = 0;
    EXPECT_EQ(Equal_NAD_EC9_Blocks(&b, &g), 1);
    EXPECT_EQ(Init_NAD_EC9_Block(nullptr), nullptr);
    EXPECT_EQ(Equal_NAD_EC9_Blocks(&b, nullptr), 0);
}

TEST(NadEc9, RecordTextAndRoundTrip) {
    NAD_EC9_BLOCK b;
    Init_NAD_EC9_Block_Germany(&b);
    // Differs from the default 1.25, so it can be recognised as the fifth factor in the text and a
    // block of mere defaults would fail the round trip.
    b.gamma_Mw = 1.3;
    FILE* f = std::tmpfile();
    Write_NAD_EC9_Block(f, &b);
    EXPECT_EQ(File_Text(f),
              " 4\n 1\n 1.100000 1.100000 1.250000 1.250000 1.300000 1.100000 1.250000 3.000000 "
              "1.000000\n 1.200000\n");
    std::rewind(f);
    NAD_EC9_BLOCK r;
    EXPECT_EQ(Read_NAD_EC9_Block(f, &r), 1);
    EXPECT_EQ(Equal_NAD_EC9_Blocks(&b, &r), 1);
    EXPECT_EQ(r.version, 4);
    std::fclose(f);
}

TEST(NadEc9, Version3SharesTheSectionFactor) {
    // Version 3 has two numbers where version 4 has three: 1.2 serves both section and
    // instability, and 1.3 goes to tension.
    FILE* f = Text_File(" 3 0\n 1.2 1.3\n 1.4\n 1.5 1.6 1.7 1.8 1.9\n 1.15\n");
    NAD_EC9_BLOCK r;
    Read_NAD_EC9_Block(f, &r);
    std::fclose(f);
    EXPECT_EQ(r.version, 3);
    EXPECT_DOUBLE_EQ(r.gamma_M_section, 1.2);
    EXPECT_DOUBLE_EQ(r.gamma_M_instability, 1.2);
    EXPECT_DOUBLE_EQ(r.gamma_M_tension, 1.3);
    EXPECT_DOUBLE_EQ(r.gamma_Mp, 1.4);
    EXPECT_DOUBLE_EQ(r.gamma_Mp_ser, 1.9);
    EXPECT_DOUBLE_EQ(r.constant_C, 1.15);
}

TEST(NadEc9, Version1KeepsLaterDefaults) {
    // A version 1 record ends after three factors, the last being gamma_Mp. The line of nines must
    // stay unread, so gamma_Mw keeps 1.25.
    FILE* f = Text_File(" 1 1\n 1.2 1.3 1.4\n 9 9 9\n");
    NAD_EC9_BLOCK r;
    Read_NAD_EC9_Block(f, &r);
    std::fclose(f);
    EXPECT_EQ(r.version, 1);
    EXPECT_EQ(r.base_type, 1);
    EXPECT_DOUBLE_EQ(r.gamma_Mp, 1.4);
    EXPECT_DOUBLE_EQ(r.gamma_Mw, 1.25);
    EXPECT_DOUBLE_EQ(r.gamma_Ma, 3.0);
    EXPECT_DOUBLE_EQ(r.constant_C, 1.2);
}

TEST(NadEc9, FailedScanKeepsWhatWasRead) {
    FILE* f = Text_File(" 4 0\n 1.2 1.3 x\n");
    NAD_EC9_BLOCK r;
    Read_NAD_EC9_Block(f, &r);
    std::fclose(f);
    EXPECT_DOUBLE_EQ(r.gamma_M_section, 1.2);
    EXPECT_DOUBLE_EQ(r.gamma_M_instability, 1.3);
    EXPECT_DOUBLE_EQ(r.gamma_M_tension, 1.25);
    // Reuses r, which still holds 1.2. Version 0 takes no factors from the text, so the result
    // must be the default 1.1, neither the old 1.2 nor the 5 in the file.
    FILE* zero = Text_File(" 0 1\n 5 5 5\n");
    Read_NAD_EC9_Block(zero, &r);
    std::fclose(zero);
    EXPECT_EQ(r.version, 0);
    EXPECT_DOUBLE_EQ(r.gamma_M_section, 1.1);
    EXPECT_EQ(Read_NAD_EC9_Block(nullptr, &r), 0);
}

TEST(NadEc9, CopyKeepsVersion) {
    NAD_EC9_BLOCK a, b;
    Init_NAD_EC9_Block_Germany(&a);
    a.gamma_Ma = 2.0;
    Init_NAD_EC9_Block(&b);
    b.version = 2;
    Copy_NAD_EC9_Block(&b, &a);
    EXPECT_EQ(b.version, 2);
    EXPECT_EQ(b.base_type, 1);
    EXPECT_DOUBLE_EQ(b.gamma_Ma, 2.0);
}

}  // namespace
