// EC3 block: defaults against EN 1993-1-1 6.1 / EN 1993-1-8 Table 2.1 and the German annex,
// record text and the readers of older versions.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "nad/nad_ec3.h"
#include "nad/nad_file.h"

namespace {

// A read-only FILE* over a text, closed at scope end.
struct TextFile {
    // Owned by the struct and closed by its destructor. Tests pass the bare pointer to the readers
    // and must not close it themselves or copy the struct, as the file would then be closed twice.
    FILE* f;
    explicit TextFile(const std::string& text) : f(std::tmpfile()) {
        std::fputs(text.c_str(), f);
        // Puts the position back to the start for the readers. C also requires a positioning call
        // between writing and reading on the same stream.
        std::rewind(f);
    }
    ~TextFile() { std::fclose(f); }
};

std::string Written(const NAD_EC3_BLOCK& b) {
    FILE* f = std::tmpfile();
    Write_NAD_EC3_Block(f, &b);
    // After writing, the position equals the number of bytes, because tmpfile opens in binary
    // mode. It must be taken before the rewind, which sets it to 0.
    std::string s(std::ftell(f), '\0');
    std::rewind(f);
    size_t n = std::fread(s.data(), 1, s.size(), f);
    // Cuts the string to what was really read, so a short read shows as a shorter text and not as
    // trailing zero bytes.
    s.resize(n);
    std::fclose(f);
    return s;
}

TEST(NadEc3, RecommendedFactors) {
    NAD_EC3_BLOCK b;
    Init_NAD_EC3_Block(&b);
    // EN 1993-1-1 6.1(1) Note 2B: gamma_M0 = 1.00, gamma_M1 = 1.00, gamma_M2 = 1.25.
    EXPECT_EQ(b.base_type, 0);
    // A freshly initialised part carries version 4, the same number the writer puts into the
    // record. The two parts have separate versions, which may differ after reading an older
    // record.
    EXPECT_EQ(b.ec3_1.version, 4);
    EXPECT_DOUBLE_EQ(b.ec3_1.gamma_M0, 1.0);
    EXPECT_DOUBLE_EQ(b.ec3_1.gamma_M1, 1.0);
    EXPECT_DOUBLE_EQ(b.ec3_1.gamma_M2, 1.25);
    // EN 1993-1-8 2.2(2) Note: gamma_M3 = 1.25, gamma_M3,ser = 1.1, gamma_M7 = 1.1.
    EXPECT_EQ(b.ec3_8.version, 4);
    EXPECT_DOUBLE_EQ(b.ec3_8.gamma_M3, 1.25);
    EXPECT_DOUBLE_EQ(b.ec3_8.gamma_M3_ser, 1.1);
    EXPECT_DOUBLE_EQ(b.ec3_8.gamma_M7, 1.1);
    EXPECT_DOUBLE_EQ(b.ec3_8.gamma_M4, 1.0);
    EXPECT_DOUBLE_EQ(b.ec3_8.gamma_M5, 1.0);
    EXPECT_DOUBLE_EQ(b.ec3_8.gamma_M6_ser, 1.0);
    // EN 1993-1-2 2.3(1): gamma_M,fi = 1.0; EN 1993-1-9 Table 3.1.
    EXPECT_DOUBLE_EQ(b.ec3_1.gamma_M_fi, 1.0);
    EXPECT_DOUBLE_EQ(b.ec3_8.gamma_Mf_low_tolerant, 1.0);
    EXPECT_DOUBLE_EQ(b.ec3_8.gamma_Mf_high_safe_life, 1.35);
}

TEST(NadEc3, GermanAnnexFactors) {
    NAD_EC3_BLOCK b;
    Init_NAD_EC3_Block_Germany(&b);
    // DIN EN 1993-1-1/NA NDP 6.1(1): gamma_M1 = 1.10; gamma_M0, gamma_M2 as recommended.
    EXPECT_EQ(b.base_type, 1);
    EXPECT_DOUBLE_EQ(b.ec3_1.gamma_M0, 1.0);
    EXPECT_DOUBLE_EQ(b.ec3_1.gamma_M1, 1.1);
    EXPECT_DOUBLE_EQ(b.ec3_1.gamma_M2, 1.25);
    // The accidental factor and the choice below it differ from the recommended set, which has
    // 1.25 and 0 here; gamma_M2 itself is the same in both sets.
    EXPECT_DOUBLE_EQ(b.ec3_1.gamma_M2_acc, 1.15);
    EXPECT_EQ(b.ec3_1.f_general_case, 1);
    EXPECT_DOUBLE_EQ(b.ec3_8.gamma_M3, 1.25);
}

TEST(NadEc3, NullArgumentsAreHarmless) {
    EXPECT_EQ(Init_NAD_EC3_1_Block(nullptr), nullptr);
    EXPECT_EQ(Init_NAD_EC3_8_Block_Germany(nullptr), nullptr);
    Write_NAD_EC3_Block(nullptr, nullptr);
    // The reader must report null arguments as a failure, whereas the initialisers pass the null
    // on as their result and the writer just returns.
    EXPECT_NE(Read_NAD_EC3_Block(nullptr, nullptr, 1), 0);
}

TEST(NadEc3, RecordText) {
    NAD_EC3_BLOCK b;
    Init_NAD_EC3_Block(&b);
    b.ec3_1.version = 2;  // the stored version is not what is written
    // Fixes the layout byte for byte: a keyword line before either part, the version first, then
    // the factors with six decimals. The base type does not appear, so a reader cannot recover it
    // from this form.
    EXPECT_EQ(Written(b),
              " EC3-1 Parameter\n"
              " 4 1.000000 1.000000 1.250000 1.000000 1.000000 1.250000 0 1.000000\n"
              " 0.400000 0.750000 0 1.000000 1 1.000000\n"
              " EC3-8 Parameter\n"
              " 4 1.250000 1.000000 1.000000 1.000000 1.100000 1.100000\n"
              " 3 1.200000\n"
              " 1.000000 1.150000 1.150000 1.350000\n"
              " 1.000000\n");
}

TEST(NadEc3, RoundTrip) {
    NAD_EC3_BLOCK b;
    Init_NAD_EC3_Block_Germany(&b);
    b.ec3_1.k_c = 0.875;
    b.ec3_8.gamma_M_ser = 1.05;
    b.ec3_8.shear_lag_note = 2;
    TextFile t(Written(b));
    NAD_EC3_BLOCK r;
    EXPECT_EQ(Read_NAD_EC3_Block(t.f, &r, 1), 0);
    EXPECT_EQ(r.base_type, 0);  // the base type is handed in after loading, not stored
    // Has to come before the comparison, which includes the base type. The block just read has 0
    // and the German block has 1, so they would otherwise differ despite equal factors.
    Set_NAD_EC3_Base_Type(&r, 1);
    EXPECT_EQ(Compare_NAD_EC3_Blocks(&b, &r), 0);
    EXPECT_DOUBLE_EQ(r.ec3_1.k_c, 0.875);
    EXPECT_DOUBLE_EQ(r.ec3_8.gamma_M_ser, 1.05);
    EXPECT_EQ(r.ec3_8.shear_lag_note, 2);
}

TEST(NadEc3, Version1RecordKeepsLaterDefaults) {
    TextFile t(
        " EC3-1 Parameter\n 1 1.05 1.15 1.3 1.01 1.02 1.03\n"
        " EC3-8 Parameter\n 4 1.3 1.0 1.0 1.0 1.1 1.1\n 3 1.2\n 1 1.15 1.15 1.35\n 1\n");
    NAD_EC3_BLOCK r;
    // A version 1 record of the first part ends after six factors. Members that came later keep
    // the defaults, such as 0.4 for lambda_LT_0, and the second part is read by its own version 4.
    EXPECT_EQ(Read_NAD_EC3_Block(t.f, &r, 1), 0);
    EXPECT_EQ(r.ec3_1.version, 1);
    EXPECT_DOUBLE_EQ(r.ec3_1.gamma_M0, 1.05);
    EXPECT_DOUBLE_EQ(r.ec3_1.gamma_M1, 1.15);
    EXPECT_DOUBLE_EQ(r.ec3_1.gamma_M2, 1.3);
    EXPECT_DOUBLE_EQ(r.ec3_1.gamma_M2_acc, 1.03);
    EXPECT_EQ(r.ec3_1.f_general_case, 0);
    EXPECT_DOUBLE_EQ(r.ec3_1.gamma_M_fi, 1.0);
    EXPECT_DOUBLE_EQ(r.ec3_1.lambda_LT_0, 0.4);
    EXPECT_EQ(r.ec3_1.kc_from_table, 1);
    EXPECT_DOUBLE_EQ(r.ec3_8.gamma_M3, 1.3);
}

TEST(NadEc3, Version0RecordHasNoAccidentalFactors) {
    TextFile t(" EC3-1 Parameter\n 0 1.1 1.1 1.25\n");
    NAD_EC3_1_BLOCK s;
    // The part reader expects the version as the next value, so the file must first be moved past
    // the keyword line. The search gives up at a line with "#NAD", where the next entry begins.
    ASSERT_EQ(Find_NAD_Keyword(t.f, " EC3-1 Parameter", "#NAD", nullptr), 1);
    EXPECT_EQ(Read_NAD_EC3_1_Block(t.f, &s), 0);
    EXPECT_EQ(s.version, 0);
    EXPECT_DOUBLE_EQ(s.gamma_M0, 1.1);
    // Version 0 has three factors and none for the accidental situation. The expected 1.25 equals
    // both the default and the gamma_M2 of this record.
    EXPECT_DOUBLE_EQ(s.gamma_M2_acc, 1.25);
}

TEST(NadEc3, Ec3_8Version3KeepsServiceFactor) {
    // Version 3 lacks the last line, which holds gamma_M_ser, so that member stays at its default
    // of 1.0. The text starts with the version because this reader does not look for a keyword.
    TextFile t(" 3 1.3 1.1 1.1 1.1 1.2 1.2\n 2 1.0\n 1.1 1.2 1.3 1.4\n");
    NAD_EC3_8_BLOCK s;
    EXPECT_EQ(Read_NAD_EC3_8_Block(t.f, &s), 0);
    EXPECT_EQ(s.version, 3);
    EXPECT_EQ(s.shear_lag_note, 2);
    EXPECT_DOUBLE_EQ(s.eta, 1.0);
    EXPECT_DOUBLE_EQ(s.gamma_Mf_high_safe_life, 1.4);
    EXPECT_DOUBLE_EQ(s.gamma_M_ser, 1.0);
}

TEST(NadEc3, Ec3_8FailedReadKeepsVersionZero) {
    // The second line breaks off after the note; eta is missing. The version in the text is 4, but
    // the block ends with 0, so a version other than 0 tells that the read was completed.
    TextFile t(" 4 1.3 1.1 1.1 1.1 1.2 1.2\n 2\n");
    NAD_EC3_8_BLOCK s;
    EXPECT_EQ(Read_NAD_EC3_8_Block(t.f, &s), 1);
    EXPECT_EQ(s.version, 0);
    EXPECT_DOUBLE_EQ(s.gamma_M3, 1.3);  // what was read before the failure stays
}

TEST(NadEc3, UnreadableEc3_1LeavesDefaults) {
    TextFile t(" EC3-1 Parameter\n x\n EC3-8 Parameter\n 4 2 2 2 2 2 2\n");
    NAD_EC3_BLOCK r;
    EXPECT_EQ(Read_NAD_EC3_Block(t.f, &r, 1), 1);
    EXPECT_EQ(r.ec3_1.version, 0);
    EXPECT_EQ(r.ec3_8.version, 0);
    EXPECT_DOUBLE_EQ(r.ec3_1.gamma_M1, 1.0);
    // The value 2 in the text would show up here if the second part had been read, since values
    // read before a failure stay. 1.25 proves that the reader stops after the first part fails.
    EXPECT_DOUBLE_EQ(r.ec3_8.gamma_M3, 1.25);
}

TEST(NadEc3, MissingKeywordReturnsSearchResult) {
    TextFile eof("nothing here\n");
    NAD_EC3_BLOCK r;
    // End of file without the keyword gives 0, the same result as a successful read. A caller who
    // must know whether a record was present cannot tell it from this value.
    EXPECT_EQ(Read_NAD_EC3_Block(eof.f, &r, 1), 0);
    TextFile next_entry("junk\n#NAD 3 «x»\n EC3-1 Parameter\n 4 1 1 1 1 1 1 0 1\n");
    // The search meets the next "#NAD" entry before the keyword and returns 2. The record behind
    // it belongs to that entry and must not be taken, and the position goes back to where the
    // search began.
    EXPECT_EQ(Read_NAD_EC3_Block(next_entry.f, &r, 0), 2);
    EXPECT_EQ(std::ftell(next_entry.f), 0);  // position restored
}

TEST(NadEc3, OlderStorageForms) {
    TextFile newer(
        " EC3 Parameter\n 1\n EC3-1 Parameter\n 2 1.0 1.1 1.25 1 1 1.25 0\n"
        " EC3-8 Parameter\n 1 1.25 1 1 1 1.1 1.1\n#NAD 2\n");
    NAD_EC3_BLOCK r;
    // With 0 as last argument the older storage is read. It has a heading of its own and stores
    // the base type, so here the block gets it from the text and not from the caller.
    EXPECT_EQ(Read_NAD_EC3_Block(newer.f, &r, 0), 0);
    EXPECT_EQ(r.base_type, 1);
    EXPECT_EQ(r.ec3_1.version, 2);
    EXPECT_DOUBLE_EQ(r.ec3_1.gamma_M1, 1.1);
    EXPECT_EQ(r.ec3_8.version, 1);

    // Oldest form: " EC3-8 Parameter", base type, EC3-1 record, six connection factors.
    TextFile oldest(" EC3-8 Parameter\n 1\n 0 1.0 1.1 1.25\n 1.3 1.05 1.06 1.07 1.08 1.09\n");
    // In the oldest form the six connection factors follow the first record without a version of
    // their own. The part therefore keeps version 0, although its values, 1.3 to 1.09, were taken
    // over.
    EXPECT_EQ(Read_NAD_EC3_Block(oldest.f, &r, 0), 0);
    EXPECT_EQ(r.base_type, 1);
    EXPECT_DOUBLE_EQ(r.ec3_1.gamma_M1, 1.1);
    EXPECT_DOUBLE_EQ(r.ec3_8.gamma_M3, 1.3);
    EXPECT_DOUBLE_EQ(r.ec3_8.gamma_M3_ser, 1.09);
    EXPECT_EQ(r.ec3_8.version, 0);
    NAD_EC3_BLOCK other;
    Init_NAD_EC3_Block(&other);
    other.ec3_8.gamma_M3 = 9.0;
    // 1.3 against 9.0 counts as equal because the first part has version 0. Values from the oldest
    // storage are thus never reported as a deviation by this function.
    EXPECT_EQ(Compare_NAD_EC3_8_Blocks(&r.ec3_8, &other.ec3_8), 0);
}

TEST(NadEc3, CompareRules) {
    NAD_EC3_BLOCK a, b;
    Init_NAD_EC3_Block(&a);
    Init_NAD_EC3_Block(&b);
    EXPECT_EQ(Compare_NAD_EC3_Blocks(&a, &b), 0);
    b.ec3_1.gamma_M1 = 1.00005;  // within 0.0001
    EXPECT_EQ(Compare_NAD_EC3_Blocks(&a, &b), 0);
    b.ec3_1.gamma_M1 = 1.1;
    EXPECT_EQ(Compare_NAD_EC3_Blocks(&a, &b), 1);
    // gamma_M1 still differs, 1.0 against 1.1. As that no longer counts, the checks that follow
    // depend on the base type and on the note alone.
    a.ec3_1.version = b.ec3_1.version = 1;  // version-1 parts always compare equal
    EXPECT_EQ(Compare_NAD_EC3_1_Blocks(&a.ec3_1, &b.ec3_1), 0);
    b.base_type = 1;
    EXPECT_EQ(Compare_NAD_EC3_Blocks(&a, &b), 1);
    b.base_type = 0;
    b.ec3_8.shear_lag_note = 2;
    EXPECT_EQ(Compare_NAD_EC3_Blocks(&a, &b), 1);
    EXPECT_EQ(Compare_NAD_EC3_8_Blocks(&a.ec3_8, nullptr), 1);
}

TEST(NadEc3, CopyKeepsVersionAndBaseType) {
    NAD_EC3_BLOCK a, b;
    Init_NAD_EC3_Block_Germany(&a);
    Init_NAD_EC3_Block(&b);
    b.ec3_1.version = 2;
    // Only the parameters move. Unlike the copy of the concrete block, this one leaves the base
    // type of the target at 0, so a caller who wants it changed must set it separately.
    Copy_NAD_EC3_Block(&b, &a);
    EXPECT_EQ(b.base_type, 0);
    EXPECT_EQ(b.ec3_1.version, 2);
    EXPECT_DOUBLE_EQ(b.ec3_1.gamma_M1, 1.1);
}

TEST(NadEc3, Version2RecordIsWrittenAsVersion4) {
    TextFile t(" EC3-1 Parameter\n 2 1.0 1.1 1.25 1 1 1.15 1\n");
    NAD_EC3_BLOCK r;
    // The text has no second part, and the result is still 0, as a missing keyword at the end of
    // the file is not a failure.
    EXPECT_EQ(Read_NAD_EC3_Block(t.f, &r, 1), 0);
    const std::string text = Written(r);
    // Saving raises an old record to version 4: the seven values of version 2 are kept, including
    // the 1 for the general case, and the members it did not have are written with their defaults.
    EXPECT_EQ(text.rfind(" EC3-1 Parameter\n"
                         " 4 1.000000 1.100000 1.250000 1.000000 1.000000 1.150000 1 1.000000\n"
                         " 0.400000 0.750000 0 1.000000 1 1.000000\n",
                         0),
              0u);
}

// The block checks accept every block.
TEST(NadEc3, BlockChecksAcceptEveryBlock) {
    // The checks take no argument, so the content of a block cannot influence them; they exist
    // without a repair mode, unlike the check of the concrete block.
    EXPECT_EQ(Check_NAD_EC3_Block(), 0);
    EXPECT_EQ(Check_NAD_EC3_1_Block(), 0);
    EXPECT_EQ(Check_NAD_EC3_8_Block(), 0);
}

}  // namespace
