// A message list inside a drawn frame, against its golden print list.
#include "printlist/olielements.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/textbytes.h"

namespace {

// Binary mode keeps the bytes as stored, and a file that cannot be opened gives an empty string.
std::string Golden(const char* name) {
    std::ifstream in(std::filesystem::path(KB_TEST_DATA_DIR) / "printlist" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FramedMessageList, AgainstGolden) {
    Open_Message_List(5);
    Add_Message_List_Line(5, "Erste Zeile");
    Add_Message_List_Line(5, "%s", "Zweite Zeile");
    FILE* f = std::tmpfile();
    Write_OLI_Framed_Message_List(f, 5, 4.0);
    // The stream is positioned after the written text, and C requires a reposition between writing
    // and reading.
    std::rewind(f);
    std::string out;
    // The int keeps EOF apart from a 0xFF byte.
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
    std::fclose(f);
    // Raw bytes are compared; the UTF-8 conversion serves only the failure message.
    EXPECT_EQ(out, Golden("framed_list.oli")) << textbytes::Cp_To_Utf8(out);
    EXPECT_EQ(Is_Message_List_Open(5), 0);  // written and closed
}

TEST(FramedMessageList, ClosedListWritesNothing) {
    FILE* f = std::tmpfile();
    Write_OLI_Framed_Message_List(f, 6, 4.0);
    // Position 0 on a fresh file shows that no byte was written.
    EXPECT_EQ(std::ftell(f), 0L);
    std::fclose(f);
}

}  // namespace
