/*
 * Checks the text format of exchange files from both sides: whole files, single objects, keys,
 * records and parameter blocks. The main path reads a golden file into an Exchange, looks at its
 * fields, writes it out again through a callback and compares the bytes. Other tests feed short or
 * broken texts through temporary files and expect a refusal. The text of the last read error
 * outlives the call that set it, so tests that look for a line number in it clear it first.
 */
#include "ktwlib/ktwexport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ktwlib/ktwtext.h"
#include "ktwlib/ptrarr.h"
#include "tests/test_support.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(KB_TEST_DATA_DIR) / "ktwlib";

// Gives the readers and writers a real FILE* without a path; the file vanishes when it is closed.
// A copy would close the same stream twice, so pass on the pointer f, not the struct.
struct MemFile {
    std::FILE* f;
    explicit MemFile(const std::string& text) : f(std::tmpfile()) {
        std::fwrite(text.data(), 1, text.size(), f);
        // Without this the reader would start behind the text just written and find nothing.
        std::rewind(f);
    }
    // Starts empty, for tests that write first.
    MemFile() : f(std::tmpfile()) {}
    ~MemFile() { std::fclose(f); }
};

// An exchange file read whole: its header, the objects of its object section (the end object
// included) and the keyed records of its parameter section.
struct Exchange {
    KTW_EXPORT_OBJECT* header = nullptr;
    std::vector<KTW_EXPORT_OBJECT*> objects;
    std::vector<KTW_EXPORT_KEYED_RECORD*> records;
    // Frees whatever was read so far, so a test may leave early after a failed Read_Exchange. The
    // pointers are owned here; a copied Exchange would free them twice.
    ~Exchange() {
        Free_KTWExportObject(header);
        for (auto* o : objects) Free_KTWExportObject(o);
        for (auto* r : records) Free_KTWExport_Keyed_Record(r);
    }
};

// Takes the sections in file order: marker 1 with the header, marker 3 with the objects, marker 4
// with the records. On false, x keeps the part already read.
bool Read_Exchange(std::FILE* f, Exchange& x) {
    if (!Find_KTWExport_Section_Marker(f, 1, 1)) return false;
    x.header = Read_KTWExportObject_Header(f);
    if (x.header == nullptr || !Find_KTWExport_Section_Marker(f, 3, 0)) return false;
    for (;;) {
        KTW_EXPORT_OBJECT* o = Read_KTWExportObject(f);
        // No object before the end object means that the section is unfinished, which fails the
        // whole read.
        if (o == nullptr) return false;
        x.objects.push_back(o);
        // The end object is stored before the loop ends, because Write_Exchange needs its number
        // to close the section.
        if (o->type == 1) break;
    }
    if (!Find_KTWExport_Section_Marker(f, 4, 0)) return false;
    // The records have no end object; the first one that cannot be read ends the list. A broken
    // record ends it just like the end of the file, so the caller has to check the count.
    for (;;) {
        KTW_EXPORT_KEYED_RECORD* r = New_KTWExport_Keyed_Record();
        if (!Read_KTWExport_Keyed_Record(f, nullptr, r)) {
            // This record has not gone into x.records, so the destructor would not free it.
            Free_KTWExport_Keyed_Record(r);
            break;
        }
        x.records.push_back(r);
    }
    return true;
}

// Callback for Write_KTWExport_File, with data pointing to an Exchange; returns 1 when everything
// is written, 0 at the first failure. Must keep the section order of Read_Exchange, or the golden
// comparison fails.
int Write_Exchange(std::FILE* f, void* data) {
    const auto& x = *static_cast<const Exchange*>(data);
    if (!Write_KTWExport_Section_Marker(f, 1) || !Write_KTWExportObject_Header(f, x.header)) return 0;
    if (!Write_KTWExport_Section_Marker(f, 3)) return 0;
    for (const auto* o : x.objects) {
        // The end object has a writer of its own, which gets just the number.
        if (o->type == 1) {
            if (!Write_End_Of_KTWExportBlock(f, o->number)) return 0;
        } else if (!Write_KTWExportObject(f, o)) {
            return 0;
        }
    }
    if (!Write_KTWExport_Section_Marker(f, 4)) return 0;
    for (const auto* r : x.records)
        if (!Write_KTWExport_Keyed_Record(f, r)) return 0;
    return 1;
}

// Writes something before it fails, so that a half-written output exists when the failure is
// reported.
int Refuse(std::FILE* f, void*) {
    std::fputs("half", f);
    return 0;
}

TEST(KtwExport, GoldenFileReadsWithItsFieldsAndWritesBackByteForByte) {
    const std::string golden = Read_File(kData / "exchange.zav");
    // Two empty texts would compare equal further down, so a golden file without contents has to
    // fail here.
    ASSERT_FALSE(golden.empty());
    MemFile in(golden);
    Exchange x;
    ASSERT_TRUE(Read_Exchange(in.f, x)) << Get_KTWExport_Read_Error();

    EXPECT_EQ(x.header->type, 2);
    EXPECT_EQ(Get_KTWExportParam_Int(&x.header->params, 2), 42);
    EXPECT_STREQ(Get_KTWExportParam_String(&x.header->params, 3), "knotenblech");

    // A type 3 object, a type 4 object and the end object, which carries the ID -1.
    ASSERT_EQ(x.objects.size(), 3u);
    const KTW_EXPORT_OBJECT* cut = x.objects[0];
    EXPECT_EQ(cut->type, 3);
    EXPECT_EQ(cut->number, 5);
    EXPECT_EQ(cut->ID, 7);
    EXPECT_STREQ(cut->name, "Stab 5");
    EXPECT_STREQ(cut->identity_comment, "Schnitt\nlinks");  // byte 0x01 stands for the newline
    EXPECT_STREQ(Get_KTWExportObject_Comment(cut), "Notiz");
    EXPECT_DOUBLE_EQ(Get_KTWExportParam_Double(&cut->params, 1), -22.5);
    ASSERT_EQ(cut->body_ops, Get_KTWExport_Flags_Body_Ops());  // kind 1 + 0x10000000: bit 28 cleared
    const auto* body = static_cast<const KTW_EXPORT_FLAGS_BODY*>(cut->body);
    EXPECT_EQ(body->flags, 1);
    EXPECT_EQ(Get_KTWExportParam_Int(&body->params, 1), 9);
    EXPECT_STREQ(Get_KTWExportParam_String(&body->params, 0), "Kraft");
    EXPECT_EQ(x.objects[1]->type, 4);
    EXPECT_EQ(x.objects[2]->ID, -1);

    ASSERT_EQ(x.records.size(), 2u);
    EXPECT_DOUBLE_EQ(Get_KTWExport_Record_kmod(x.records[1]), 0.8);
    EXPECT_EQ(Get_KTWExport_Record_First_Int(x.records[1]), 4);
    EXPECT_EQ(Get_KTWExport_Record_First_Int(x.records[0]), 0);  // kind 0 has no first int

    // The process id keeps test runs at the same time from writing to the same file.
    const auto out = std::filesystem::temp_directory_path() / ("ktwexport_golden_" + std::to_string(getpid()) + ".zav");
    ASSERT_EQ(Write_KTWExport_File(out.c_str(), Write_Exchange, &x), 1);
    // Covers the fields not checked above: whatever the reader dropped or the writer formats
    // differently shows up here.
    EXPECT_EQ(Read_File(out), golden);
    std::filesystem::remove(out);
}

TEST(KtwExport, FailedWriteLeavesTheOldFileAndNoTemporaryBehind) {
    const auto folder = std::filesystem::temp_directory_path() / ("ktwexport_keep_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto path = folder / "keep.zav";
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("old contents\n", f);
        std::fclose(f);
    }
    EXPECT_EQ(Write_KTWExport_File(path.c_str(), Refuse, nullptr), 0);
    EXPECT_EQ(Read_File(path), "old contents\n");
    // Counts the folder's entries: keep.zav alone gives 1, a temporary left beside it would give
    // 2. That is why the test has a folder of its own.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(folder);
}

TEST(KtwExport, ObjectWithoutBodyHasNoEndOfDataMarker) {
    KTW_EXPORT_OBJECT* o = New_KTWExportObject(3, 5, 7, "S", 0, nullptr);
    const int ints[1] = {4};
    const double doubles[2] = {0.5, 2.0};
    Set_KTWExportParam_Arrays(&o->params, ints, nullptr, 1, nullptr, doubles, nullptr, 2, nullptr, nullptr, nullptr, 0,
                              nullptr);
    MemFile f;
    ASSERT_EQ(Write_KTWExportObject(f.f, o), 1);
    // First line: type in hex, number 5, name between the bytes AE and AF, then ID 7. The 0 below
    // it is the fifth argument of New_KTWExportObject, no body. The counts 1 2 0 announce one int
    // and two doubles, which follow on a line for each kind.
    EXPECT_EQ(File_Text(f.f), "\n0x3 5 \xAES\xAF 7 0\n0\n1 2 0\n 4\n 5.000000e-01 2.000000e+00\n");
    // C requires repositioning between writing and reading on one stream.
    std::rewind(f.f);
    KTW_EXPORT_OBJECT* back = Read_KTWExportObject(f.f);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ID, 7);
    EXPECT_EQ(back->params.double_count, 2);
    EXPECT_EQ(back->body_ops, nullptr);
    Free_KTWExportObject(back);
    Free_KTWExportObject(o);

    // A flags body with flags 0 is the single line 0, then the end-of-data marker.
    KTW_EXPORT_OBJECT* flagged = New_KTWExportObject(3, 1, 1, nullptr, 1, nullptr);
    MemFile g;
    Write_KTWExportObject(g.f, flagged);
    // The second line is now 1 for the body, the counts are all 0, and the next 0 is the body's
    // flags.
    EXPECT_EQ(File_Text(g.f), "\n0x3 1 \xAE\xAF 1 0\n1\n0 0 0\n0\n\n#ZAV_OBJECT_EOD\n");
    Free_KTWExportObject(flagged);
}

TEST(KtwExport, IdentityLineWithoutIdReadsAsIdZero) {
    // The line ends after the name. The text also lacks the empty line that the writer puts before
    // an object; the reader has to take both forms.
    MemFile f("0x3 2 \xAEN\xAF\n0\n0 0 0\n");
    KTW_EXPORT_OBJECT* o = Read_KTWExportObject(f.f);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->ID, 0);
    EXPECT_EQ(o->identity_comment, nullptr);
    Free_KTWExportObject(o);
}

TEST(KtwExport, KeyLines) {
    struct Case {
        const char* line;
        int ok;
        std::vector<int> key;
    };
    // Parts beyond the seventh are ignored and missing ones become -1. A wrong character or
    // separator refuses the line, but the parts before it stay: "1|x" gives 0 and leaves 1 in
    // front.
    const Case cases[] = {
        {"1|2|3|4|5|6|7|8|9\n", 1, {1, 2, 3, 4, 5, 6, 7}},
        {"1|2|3\n", 1, {1, 2, 3, -1, -1, -1, -1}},
        {"1|x\n", 0, {1, -1, -1, -1, -1, -1, -1}},
        {"1;2\n", 0, {1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        MemFile f(c.line);
        // Left unset on purpose of the check: all seven parts are compared even after a refusal,
        // so the reader must fill them in each case.
        int key[7];
        EXPECT_EQ(Read_KTWExport_Key(f.f, key), c.ok) << c.line;
        EXPECT_EQ(std::vector<int>(key, key + 7), c.key) << c.line;
    }
}

TEST(KtwExport, PatternSkipsRecordsOfOtherKinds) {
    MemFile f(Read_File(kData / "exchange.zav"));
    // -1 accepts any value; here just the last part, the record's kind, has to match. The golden
    // file's first record is of kind 0 and must be passed over.
    const int pattern[7] = {-1, -1, -1, -1, -1, -1, 2};
    KTW_EXPORT_KEYED_RECORD* r = New_KTWExport_Keyed_Record();
    ASSERT_EQ(Read_KTWExport_Keyed_Record(f.f, pattern, r), 1);
    EXPECT_EQ(r->key[6], 2);
    double v[2];
    const int codes[2] = {24, 6};
    ASSERT_EQ(Get_KTWExport_Record_Doubles(r, codes, 2, v), 1);
    EXPECT_DOUBLE_EQ(v[0], 0.8);   // kmod at position 12
    EXPECT_DOUBLE_EQ(v[1], 10.0);  // N at position 6
    Free_KTWExport_Keyed_Record(r);
}

// The kind in key[6] selects the descriptor table, and the table turns a code into a position
// among the doubles. The same code can therefore be present for one kind and absent for another.
TEST(KtwExport, DescriptorTablesAndMarkers) {
    KTW_EXPORT_KEYED_RECORD* r = New_KTWExport_Keyed_Record();
    r->key[6] = 0;
    // 13 doubles make index 12, the position of code 24, the last valid one.
    Resize_KTWExport_Record_Params(r, 0, 13, 0);
    r->params.doubles[12] = 0.9;
    const int codes[2] = {24, 12};
    double v[2];
    // v is not initialised, so the 0.0 expected for the code absent from this table must be
    // written by the call.
    Get_KTWExport_Record_Doubles(r, codes, 2, v);
    EXPECT_DOUBLE_EQ(v[0], 0.9);
    EXPECT_DOUBLE_EQ(v[1], 0.0);  // "ur" lives only in the tables of kinds 1 and 3
    EXPECT_EQ(Find_KTWExport_Descriptor_Index(Get_KTWExport_Descriptor_Table(3), 18), 6);
    EXPECT_STREQ(Find_KTWExport_Descriptor_Entry(Get_KTWExport_Descriptor_Table(2), 7)->name, "V\xC1");
    // A kind without a table gives null, whereas an unknown section number below gives a
    // placeholder text.
    EXPECT_EQ(Get_KTWExport_Descriptor_Table(4), nullptr);
    Free_KTWExport_Keyed_Record(r);
    EXPECT_STREQ(Get_KTWExport_Section_Marker(7), "#ZAV_??????");
    EXPECT_STREQ(Get_KTWExport_Section_Marker(3), "#ZAV_OBJECTS");
}

TEST(KtwExport, HeaderReaderRefusesAMemberCut) {
    // The text is a complete object, so the refusal comes from its type 3 and not from a read
    // error; the golden header has type 2.
    MemFile f("\n0x3 1 \xAE\xAF 1 0\n0\n0 0 0\n");
    EXPECT_EQ(Read_KTWExportObject_Header(f.f), nullptr);
}

TEST(KtwExport, FindByIdAndType) {
    KTW_EXPORT_OBJECT* a = New_KTWExportObject(3, 1, 10, "a", 0, nullptr);
    KTW_EXPORT_OBJECT* b = New_KTWExportObject(4, 2, 10, "b", 0, nullptr);
    PTRARR* list = PtrArr_New(0);
    PtrArr_Insert(list, 0, a);
    PtrArr_Insert(list, 1, b);
    // ID first, then type. Both objects have ID 10, so the type 4 has to decide for b.
    const int key[2] = {10, 4};
    EXPECT_EQ(Find_KTWExportParam_Obj(key, list), b);
    EXPECT_EQ(Lookup_KTWExportParam_Obj(3, 11, list), nullptr);
    // Deleting the list must leave the objects alone, as they are freed separately afterwards.
    PtrArr_Delete(list);
    Free_KTWExportObject(a);
    Free_KTWExportObject(b);
}

// Every cut of the golden file is either read whole or refused with the line where it broke;
// a cut that leaves the object section unfinished is never read as complete.
TEST(KtwExport, CutFilesAreReadErrorsWithTheirLine) {
    const std::string golden = Read_File(kData / "exchange.zav");
    const std::size_t begin = golden.find("\n0x3 5");
    const std::size_t end = golden.find("#ZAV_OBJECT_EOD", begin) + std::string("#ZAV_OBJECT_EOD").size();
    // Runs from the empty line before the object up to the end-of-data marker, without the newline
    // after it.
    const std::string member_cut = golden.substr(begin, end - begin);
    // Tries each proper prefix, from the empty text to the one lacking the marker's last
    // character; the full text follows after the loop.
    for (std::size_t n = 0; n < member_cut.size(); ++n) {
        MemFile f(member_cut.substr(0, n));
        // Otherwise the message from the previous prefix could satisfy the check for "Zeile".
        Clear_KTWExport_Read_Error();
        KTW_EXPORT_OBJECT* o = Read_KTWExportObject(f.f);
        EXPECT_EQ(o, nullptr) << n;
        Free_KTWExportObject(o);
        EXPECT_TRUE(Contains(Get_KTWExport_Read_Error(), "Zeile")) << n;
    }
    MemFile whole(member_cut);
    KTW_EXPORT_OBJECT* o = Read_KTWExportObject(whole.f);
    EXPECT_NE(o, nullptr);
    Free_KTWExportObject(o);
    // A block that promises two ints and holds one.
    MemFile cut("\n0x3 1 \xAE\xAF 1 0\n0\n2 0 0\n 5\n");
    Clear_KTWExport_Read_Error();
    EXPECT_EQ(Read_KTWExportObject(cut.f), nullptr);
    EXPECT_TRUE(Contains(Get_KTWExport_Read_Error(), "Zeile 5")) << Get_KTWExport_Read_Error();
}

TEST(KtwExport, CountsOutsideTheRangeAreRefusedWithoutAllocating) {
    // In turn: too large a count, a negative one, one beyond a 32-bit int, and one that is no
    // number.
    for (const char* counts : {"2000000 0 0\n", "-1 0 0\n", "0 99999999999 0\n", "0 0 x\n"}) {
        MemFile f(counts);
        // Zeroed, so that a non-null ints afterwards can come from the reader alone.
        KTW_EXPORT_PARAM p{};
        Clear_KTWExport_Read_Error();
        EXPECT_EQ(Read_KTWExportParam(f.f, 0, 0, 0, &p, 1), 0) << counts;
        EXPECT_EQ(p.ints, nullptr);
        EXPECT_TRUE(Contains(Get_KTWExport_Read_Error(), "Zeile 1")) << counts;
    }
}

// A key has seven parts: index 0 to 6 gives the part, any other index 0.
TEST(KtwExport, KeyPartsByIndex) {
    // No part equals its index or 0, so a mixed-up index cannot pass by chance.
    const int key[7] = {11, 12, 13, 14, 15, 16, 17};
    EXPECT_EQ(Get_KTWExport_Key_Part(key, 0), 11);
    EXPECT_EQ(Get_KTWExport_Key_Part(key, 6), 17);
    EXPECT_EQ(Get_KTWExport_Key_Part(key, 7), 0);
    EXPECT_EQ(Get_KTWExport_Key_Part(key, -1), 0);
}

// The record's accessors read its parameter block; without a record they give 0, 0.0 and "".
// Freeing the parameters leaves an empty block behind.
TEST(KtwExport, RecordAccessorsAndFreedParameters) {
    KTW_EXPORT_KEYED_RECORD* r = New_KTWExport_Keyed_Record();
    ASSERT_NE(r, nullptr);
    // The arrays must have their size before the direct writes below.
    ASSERT_EQ(Resize_KTWExport_Record_Params(r, 2, 2, 0), 1);
    r->params.ints[1] = 42;
    r->params.doubles[0] = 2.5;
    EXPECT_EQ(Get_KTWExport_Record_Int(r, 1), 42);
    EXPECT_EQ(Get_KTWExport_Record_Double(r, 0), 2.5);
    EXPECT_EQ(Get_KTWExport_Record_Int(nullptr, 1), 0);
    EXPECT_EQ(Get_KTWExport_Record_Double(nullptr, 0), 0.0);
    EXPECT_STREQ(Get_KTWExport_Record_String(nullptr, 0), "");
    // Empties the block but keeps the record, which is still read below and needs its own free.
    Free_KTWExport_Record_Params(r);
    EXPECT_EQ(r->params.int_count, 0);
    EXPECT_EQ(r->params.double_count, 0);
    EXPECT_EQ(r->params.ints, nullptr);
    Free_KTWExport_Keyed_Record(r);
}

}  // namespace
