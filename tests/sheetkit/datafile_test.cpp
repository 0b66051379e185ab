// Versioned data files: the token layout, defaults of items an older file lacks, refusal of
// newer files, texts with blanks, text blocks, comments, and the replacing write.
#include "sheetkit/datafile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/system/messages.h"
#include "sheetkit/message_output.h"
#include "tests/test_support.h"

namespace {

// A stream holding the text, positioned at its start.
std::FILE* Stream_Of(const std::string& text) {
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

// A plate record as three program versions wrote it: 1.0 name and count, 1.1 added the
// thickness, 1.2 the grade word and a note block.
struct Plate {
    char name[DATA_TEXT_BYTES] = "";
    int count = 0;
    double thickness = 0;
    char grade[DATA_TEXT_BYTES] = "";
    char* note = nullptr;
};

void Write_Plate(const Plate& p, double version) {
    Write_Data_Structure_Version(version);
    Write_Data_Item(p.name, 't');
    Write_Data_Item(&p.count, 'i');
    if (version >= 1.1) Write_Data_Item(&p.thickness, 'd');
    if (version >= 1.2) {
        Write_Data_Item(p.grade, 's');
        char* note = p.note;
        Write_Data_Block(&note);
    } else {
        Write_Data_Line_End();
    }
}

int Read_Plate(Plate* p) {
    const int begin = Begin_Read_Data_Structure(1.2);
    int r = begin;
    if (begin == 0) {
        r |= Read_Data_Item(p->name, 't', 1.0, 0);
        r |= Read_Data_Item(&p->count, 'i', 1.0, 0);
        r |= Read_Data_Item(&p->thickness, 'd', 1.1, 10.0);
        r |= Read_Data_Text(p->grade, 1.2, "S235");
        r |= Read_Data_Block(&p->note, 1.2, "keine");
    }
    End_Read_Data_Structure();
    return r;
}

struct VersionCase {
    double version;
    double thickness;
    const char* grade;
    const char* note;
};

class PlateRoundTrip : public ::testing::TestWithParam<VersionCase> {};

TEST_P(PlateRoundTrip, OlderFilesTakeTheDefaults) {
    const VersionCase c = GetParam();
    Plate out;
    std::snprintf(out.name, sizeof out.name, "Knotenblech links");
    out.count = 3;
    out.thickness = 12.5;
    std::snprintf(out.grade, sizeof out.grade, "S355");
    char note[] = "zwei Zeilen\nmit  Blanks";
    out.note = note;

    std::FILE* f = std::tmpfile();
    ASSERT_EQ(Begin_Write_Data_File(f, 1.0), 0);
    Write_Data_Comment("Bleche");
    Write_Plate(out, c.version);
    Write_Plate(out, c.version);  // a second record behind it is read from the right place
    std::rewind(f);

    ASSERT_EQ(Begin_Read_Data_File(f, 1.0), 0);
    for (int k = 0; k < 2; ++k) {
        Plate in;
        ASSERT_EQ(Read_Plate(&in), 0) << c.version << " record " << k;
        EXPECT_STREQ(in.name, "Knotenblech links");
        EXPECT_EQ(in.count, 3);
        EXPECT_DOUBLE_EQ(in.thickness, c.thickness);
        EXPECT_STREQ(in.grade, c.grade);
        ASSERT_NE(in.note, nullptr);
        EXPECT_STREQ(in.note, c.note);
        std::free(in.note);
    }
    std::fclose(f);
}

INSTANTIATE_TEST_SUITE_P(Versions, PlateRoundTrip,
                         ::testing::Values(VersionCase{1.0, 10.0, "S235", "keine"},
                                           VersionCase{1.1, 12.5, "S235", "keine"},
                                           VersionCase{1.2, 12.5, "S355", "zwei Zeilen\nmit  Blanks"}));

TEST(DataFile, LayoutOfTheLines) {
    std::FILE* f = std::tmpfile();
    Begin_Write_Data_File(f, 1.0);
    Write_Data_Structure_Version(1.5);
    const int i = -7;
    const double d = 0.25;
    const char c = 'X';
    Write_Data_Item(&i, 'i');
    Write_Data_Item(&d, 'd');
    Write_Data_Item(&c, 'c');
    Write_Data_Item("a  b c", 't');
    Write_Data_Item("", 't');
    Write_Data_Placeholder('d');
    Write_Data_Placeholder('s');
    char block[] = "ab z";
    char* b = block;
    Write_Data_Block(&b);
    char* none = nullptr;
    Write_Data_Block(&none);
    EXPECT_EQ(Write_Data_Item(&i, 'x'), 1);
    EXPECT_EQ(File_Text(f),
              " 1.000000  # Datenversionsnummer\n"
              " 1.500000 # Strukturversionsnummer\n"
              " -7  2.500000e-01  X  a\x8C\x8C"
              "b\x8C"
              "c "
              " !\xA7$%&/()=?  -1.000000e+00  ***  4 ab z\n 0 \n");
    std::fclose(f);
}

TEST(DataFile, TextsBlanksMarkersAndComments) {
    std::FILE* f = Stream_Of(
        "# Kopf\n 1.0 # v\n# Kommentar\n 1.0 # s\n"
        " a\x8C\x8C"
        "b\x8C"
        "c  !\xA7$%&/()=?  \x8C # mitten\n a#b "
        " -1.000000e+00 ");
    ASSERT_EQ(Begin_Read_Data_File(f, 1.0), 0);
    ASSERT_EQ(Begin_Read_Data_Structure(1.0), 0);
    char t[DATA_TEXT_BYTES];
    ASSERT_EQ(Read_Data_Item(t, 't', 1.0, 0), 0);
    EXPECT_STREQ(t, "a  b c");
    ASSERT_EQ(Read_Data_Item(t, 't', 1.0, 0), 0);
    EXPECT_STREQ(t, "");
    ASSERT_EQ(Read_Data_Item(t, 't', 1.0, 0), 0);  // a single blank comes back empty
    EXPECT_STREQ(t, "");
    ASSERT_EQ(Read_Data_Item(t, 's', 1.0, 0), 0);  // '#' inside a token belongs to it
    EXPECT_STREQ(t, "a#b");
    double d = 0;
    ASSERT_EQ(Read_Data_Item(&d, 'd', 1.0, 0), 0);
    EXPECT_EQ(d, -1.0);
    EXPECT_EQ(Read_Data_Item(&d, 'd', 1.0, 0), 1);  // end of file
    int i = 42;
    EXPECT_EQ(Read_Data_Item(&i, 'i', 1.0, 0), 1);
    EXPECT_EQ(i, 42);  // an int that could not be read keeps its value
    End_Read_Data_Structure();
    std::fclose(f);
}

TEST(DataFile, AbsentItemsAndPresenceOfTexts) {
    std::FILE* f = Stream_Of(" 1.0\n 1.1999999\n 17  wort ");
    ASSERT_EQ(Begin_Read_Data_File(f, 1.0), 0);
    ASSERT_EQ(Begin_Read_Data_Structure(2.0), 0);
    int i = 0;
    // Asked for an item of 1.2: the default (-2.5 rounds away from zero to -3), no token used.
    EXPECT_EQ(Read_Data_Item(&i, 'i', 1.2, -2.5), 0);
    EXPECT_EQ(i, -3);
    EXPECT_EQ(Read_Data_Int_Since(1.2, 2.5), 3);
    EXPECT_EQ(Read_Data_Item(&i, 'x', 1.2, 0), 1);
    EXPECT_EQ(Read_Data_Int(), 17);
    // A text of 1.2 counts as present in a record of 1.1999999 (difference rounds to zero).
    char t[DATA_TEXT_BYTES] = "alt";
    const long at = Tell_Data_File();
    EXPECT_EQ(Read_Data_Item(t, 't', 1.2, 0), 0);
    EXPECT_STREQ(t, "");
    EXPECT_EQ(Read_Data_Text(t, 1.2, "vorgabe"), 0);
    EXPECT_STREQ(t, "wort");
    EXPECT_EQ(Seek_Data_File(at), 0);
    EXPECT_EQ(Read_Data_Text(t, 1.3, "vorgabe"), 0);
    EXPECT_STREQ(t, "vorgabe");
    EXPECT_EQ(Skip_Current_Data_Item('s'), 0);
    EXPECT_EQ(Skip_Data_Item('q', 1.0), 1);
    End_Read_Data_Structure();
    std::fclose(f);
}

TEST(DataFile, NewerVersionsAreRefusedWithAMessage) {
    KTW_Clear_Recorded_Messages();
    Set_Message_Output_Mode(MESSAGE_MODE_STDOUT);
    std::FILE* f = Stream_Of(" 2.000000  # Datenversionsnummer\n 1.300000 # Strukturversionsnummer\n");
    EXPECT_EQ(Begin_Read_Data_File(f, 1.0), 2);
    EXPECT_EQ(Get_Data_Structure_Version(), 2.0);
    EXPECT_EQ(Begin_Read_Data_Structure(1.2), 2);
    End_Read_Data_Structure();
    std::fclose(f);
    const auto texts = KTW_Recorded_Message_Texts();
    ASSERT_EQ(texts.size(), 2u);  // the box comes whatever the output mode
    EXPECT_EQ(texts[0], "Alte Programmversion -> kann Daten nicht lesen!");
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);

    std::FILE* g = Stream_Of(" -1 ");
    EXPECT_EQ(Begin_Read_Data_File(g, 1.0), -1);
    std::fclose(g);
    std::FILE* h = Stream_Of("# nur Kommentar\n");
    EXPECT_EQ(Begin_Read_Data_File(h, 1.0), 1);
    std::fclose(h);
}

TEST(DataFile, EncodeDecodeInPlaceAndLongTexts) {
    char buffer[8] = "";
    EXPECT_EQ(Encode_Data_Text(buffer), 1);
    EXPECT_STREQ(buffer, "\x8C");
    EXPECT_EQ(Decode_Data_Text(buffer), 1);
    EXPECT_STREQ(buffer, "");

    // A text longer than 255 characters is written cut; a longer token is read cut to fit.
    std::FILE* f = std::tmpfile();
    Begin_Write_Data_File(f, 1.0);
    Write_Data_Structure_Version(1.0);
    const std::string long_text(400, 'x');
    Write_Data_Item(long_text.c_str(), 't');
    std::fputs(" ", f);
    std::fputs(long_text.c_str(), f);
    std::rewind(f);
    Begin_Read_Data_File(f, 1.0);
    Begin_Read_Data_Structure(1.0);
    char t[DATA_TEXT_BYTES];
    ASSERT_EQ(Read_Data_Item(t, 't', 1.0, 0), 0);
    EXPECT_EQ(std::strlen(t), 255u);
    ASSERT_EQ(Read_Data_Item(t, 's', 1.0, 0), 0);
    EXPECT_EQ(std::strlen(t), 255u);
    EXPECT_EQ(Read_Data_Item(t, 's', 1.0, 0), 1);  // the cut rest was dropped with it
    End_Read_Data_Structure();
    std::fclose(f);
}

TEST(DataFile, DeepNestingAndCutBlocksFailCleanly) {
    std::string text = " 1.0 ";
    for (int k = 0; k < 25; ++k) text += " 1.0 ";
    text += " 2000000000 ab";
    std::FILE* f = Stream_Of(text);
    ASSERT_EQ(Begin_Read_Data_File(f, 1.0), 0);
    for (int k = 1; k < DATA_VERSION_SLOTS; ++k) EXPECT_EQ(Begin_Read_Data_Structure(1.0), 0);
    EXPECT_EQ(Begin_Read_Data_Structure(1.0), 1);  // no slot for a 20th level
    End_Read_Data_Structure();
    char* block = nullptr;
    Seek_Data_File(static_cast<long>(text.find("2000")));
    EXPECT_EQ(Read_Data_Block(&block, 0.0, nullptr), 1);  // a cut file: nothing kept
    EXPECT_EQ(block, nullptr);
    for (int k = 1; k < DATA_VERSION_SLOTS; ++k) End_Read_Data_Structure();
    std::fclose(f);
}

int Write_Two_Items(std::FILE*, void* context) {
    Write_Data_Structure_Version(1.0);
    const int n = 5;
    Write_Data_Item(&n, 'i');
    return *static_cast<int*>(context);
}

TEST(DataFile, ReplacingWriteKeepsTheOldFileOnFailure) {
    const auto folder = std::filesystem::temp_directory_path() / "kb_datafile_replace";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "daten.txt").string();
    int fail = 0;
    ASSERT_EQ(Write_Data_File_Replacing(path.c_str(), 1.0, Write_Two_Items, &fail), 0);
    const std::string first = Read_File(path);
    EXPECT_EQ(first, " 1.000000  # Datenversionsnummer\n 1.000000 # Strukturversionsnummer\n 5 ");
    fail = 1;  // the writer reports a failure half way: the old file stays, no temporary file
    EXPECT_EQ(Write_Data_File_Replacing(path.c_str(), 2.0, Write_Two_Items, &fail), 1);
    EXPECT_EQ(Read_File(path), first);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    std::filesystem::remove_all(folder);
}

TEST(DataFile, CurrentFilesAndOverwrittenStructureVersion) {
    std::FILE* in = Stream_Of("1.0\n1.2\n 7 \n");
    ASSERT_EQ(Begin_Read_Data_File(in, 1.0), 0);
    EXPECT_EQ(Get_Data_Read_File(), in);
    ASSERT_EQ(Begin_Read_Data_Structure(1.2), 0);
    EXPECT_DOUBLE_EQ(Get_Data_Structure_Version(), 1.2);
    // Overwritten to 1.05, an item introduced in 1.1 counts as absent and takes its default
    // without reading: the 7 stays for the item of 1.0.
    Set_Data_Structure_Version(1.05);
    EXPECT_DOUBLE_EQ(Get_Data_Structure_Version(), 1.05);
    double thickness = 0;
    EXPECT_EQ(Read_Data_Item(&thickness, 'd', 1.1, 10.0), 0);
    EXPECT_DOUBLE_EQ(thickness, 10.0);
    int count = 0;
    EXPECT_EQ(Read_Data_Item(&count, 'i', 1.0, 0), 0);
    EXPECT_EQ(count, 7);
    End_Read_Data_Structure();
    std::fclose(in);
    std::FILE* out = std::tmpfile();
    Begin_Write_Data_File(out, 1.0);
    EXPECT_EQ(Get_Data_Write_File(), out);
    std::fclose(out);
}

}  // namespace
