#include "ktwlib/ktwparam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "ktwlib/ktwexport.h"
#include "ktwlib/ktwtext.h"
#include "tests/test_support.h"

namespace {

struct MemFile {
    std::FILE* f;
    explicit MemFile(const std::string& text) : f(std::tmpfile()) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::rewind(f);
    }
    MemFile() : f(std::tmpfile()) {}
    ~MemFile() { std::fclose(f); }
};

TEST(KtwParam, ResizeFreesFallenStringsAndRegrowsEmpty) {
    KTW_EXPORT_PARAM p{};
    const char* s[3] = {"a", "b", "c"};
    Set_KTWExportParam_Arrays(&p, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, s, nullptr, 3, nullptr);
    ASSERT_EQ(Resize_KTWExportParam(&p, 0, 0, 1), 1);
    ASSERT_EQ(Resize_KTWExportParam(&p, 0, 0, 3), 1);
    EXPECT_STREQ(Get_KTWExportParam_String(&p, 0), "a");
    EXPECT_EQ(Get_KTWExportParam_String(&p, 1), nullptr);
    EXPECT_EQ(Get_KTWExportParam_String(&p, 2), nullptr);
    EXPECT_STREQ(Get_KTWExportParam_String(&p, 3), "");  // outside: an empty text, not none
    Free_KTWExportParam(&p);
    EXPECT_EQ(p.strings, nullptr);
}

TEST(KtwParam, AccessorsOutsideGiveZero) {
    KTW_EXPORT_PARAM p{};
    EXPECT_EQ(Get_KTWExportParam_Double(&p, 0), 0.0);
    Resize_KTWExportParam(&p, 0, 2, 0);
    p.doubles[1] = 3.0;
    EXPECT_EQ(Get_KTWExportParam_Double(&p, -1), 0.0);
    EXPECT_EQ(Get_KTWExportParam_Double(&p, 2), 0.0);
    EXPECT_EQ(Get_KTWExportParam_Double(&p, 1), 3.0);
    Free_KTWExportParam(&p);
}

TEST(KtwParam, TargetMapGrowsAndSetsOnlyItsEntries) {
    KTW_EXPORT_PARAM p{};
    const int src[2] = {7, 8};
    const int map[2] = {4, -1};
    Set_KTWExportParam_Arrays(&p, src, nullptr, 2, map, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr);
    ASSERT_EQ(p.int_count, 5);
    EXPECT_EQ(p.ints[4], 7);
    EXPECT_EQ(p.ints[0] + p.ints[1] + p.ints[2] + p.ints[3], 0);
    Free_KTWExportParam(&p);
}

TEST(KtwParam, ReadAndWriteTextForm) {
    {
        MemFile f("2 1 0\n 5 6\n 1.5\n");
        KTW_EXPORT_PARAM p{};
        ASSERT_EQ(Read_KTWExportParam(f.f, 0, 0, 0, &p, 1), 1);
        EXPECT_EQ(p.int_count, 2);
        EXPECT_EQ(p.ints[1], 6);
        EXPECT_EQ(p.doubles[0], 1.5);
        EXPECT_EQ(p.strings, nullptr);
        Free_KTWExportParam(&p);
    }
    {
        MemFile f("2 0 0\n 5\n");
        KTW_EXPORT_PARAM p{};
        EXPECT_EQ(Read_KTWExportParam(f.f, 0, 0, 0, &p, 1), 0);
        EXPECT_EQ(p.ints, nullptr);
    }
    KTW_EXPORT_PARAM p{};
    const int i[2] = {1, 2};
    const double d[1] = {0.5};
    Set_KTWExportParam_Arrays(&p, i, nullptr, 2, nullptr, d, nullptr, 1, nullptr, nullptr, nullptr, 0, nullptr);
    MemFile out;
    ASSERT_EQ(Write_KTWExportParam(out.f, &p), 1);
    EXPECT_EQ(File_Text(out.f), "2 1 0\n 1 2\n 5.000000e-01\n");
    KTW_EXPORT_PARAM empty{};
    MemFile e;
    Write_KTWExportParam(e.f, &empty);
    EXPECT_EQ(File_Text(e.f), "0 0 0\n");
    Free_KTWExportParam(&p);
}

TEST(KtwParam, HasValues) {
    KTW_EXPORT_PARAM p{};
    Resize_KTWExportParam(&p, 1, 1, 1);
    EXPECT_EQ(KTWExportParam_Has_Values(&p), 0);
    p.doubles[0] = std::nan("");
    EXPECT_EQ(KTWExportParam_Has_Values(&p), 0);  // a NaN is not a value
    p.strings[0] = static_cast<char*>(std::calloc(1, 1));
    EXPECT_EQ(KTWExportParam_Has_Values(&p), 1);  // an empty text is
    KTW_EXPORT_PARAM q{};
    EXPECT_EQ(Copy_KTWExportParam(&q, &p), 1);
    EXPECT_STREQ(q.strings[0], "");
    Free_KTWExportParam(&q);
    Free_KTWExportParam(&p);
}

TEST(KtwText, BlocksOfChunks) {
    const std::string t250(250, 'x');
    MemFile f;
    Write_Text_Block(f.f, t250.c_str());
    const std::string text = File_Text(f.f);
    EXPECT_EQ(Count(text, "\n"), 4);  // header and chunks of 100, 100, 50
    std::rewind(f.f);
    char* back = Read_Text_Block(f.f);
    EXPECT_EQ(std::string(back), t250);
    Free_Text_Block(back);

    MemFile empty;
    Write_Text_Block(empty.f, "");
    EXPECT_EQ(File_Text(empty.f), "TXB0\n");
    std::rewind(empty.f);
    EXPECT_EQ(Read_Text_Block(empty.f), nullptr);

    // A header that promises more than the file holds reads what is there, never more.
    MemFile big(
        "TXB2000000000\n\xAE"
        "ab\xAF\n");
    char* cut = Read_Text_Block(big.f);
    EXPECT_STREQ(cut, "ab");
    Free_Text_Block(cut);
    MemFile longer(
        "TXB2\n\xAE"
        "abcdef\xAF\n");
    cut = Read_Text_Block(longer.f);
    EXPECT_STREQ(cut, "ab");
    Free_Text_Block(cut);

    char* buffer = New_Text_Buffer(nullptr, 10);
    EXPECT_EQ(buffer[0], '\n');
    EXPECT_EQ(buffer[1], '\0');
    Free_Text_Block(buffer);
}

TEST(KtwParam, IdentityCommentTakenOverAndWritten) {
    KTW_EXPORT_OBJECT* o = New_KTWExportObject(3, 7, 9, "Stab", 0, nullptr);
    ASSERT_NE(o, nullptr);
    char* first = New_Text_Buffer("erste", 5);
    EXPECT_EQ(Set_KTWExportObject_Identity_Comment(first, o), 1);
    EXPECT_EQ(o->identity_comment, first);                         // taken over, not copied
    EXPECT_EQ(Set_KTWExportObject_Identity_Comment(first, o), 1);  // the same buffer again stays
    EXPECT_STREQ(o->identity_comment, "erste");
    char* second = New_Text_Buffer("Knoten 1", 8);
    EXPECT_EQ(Set_KTWExportObject_Identity_Comment(second, o), 1);  // the first is freed (leak check)
    EXPECT_EQ(o->identity_comment, second);
    // Written: the identity line with flag 1, the text block and "#EOC"; read back the same.
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(Write_KTWExportObject_Identity(f, o), 1);
    const std::string text = File_Text(f);
    EXPECT_NE(text.find("0x3 7 \xAEStab\xAF 9 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("#EOC"), std::string::npos) << text;
    std::rewind(f);
    KTW_EXPORT_OBJECT* back = New_KTWExportObject(1, 1, 1, nullptr, 0, nullptr);
    ASSERT_EQ(Read_KTWExportObject_Identity(f, back), 1);
    EXPECT_STREQ(back->identity_comment, "Knoten 1");
    std::fclose(f);
    EXPECT_EQ(Set_KTWExportObject_Identity_Comment(nullptr, o), 1);  // none: the comment goes
    EXPECT_EQ(o->identity_comment, nullptr);
    char* orphan = New_Text_Buffer("x", 1);
    EXPECT_EQ(Set_KTWExportObject_Identity_Comment(orphan, nullptr), 0);
    Free_Text_Block(orphan);
    Free_KTWExportObject(o);
    Free_KTWExportObject(back);
}

}  // namespace
