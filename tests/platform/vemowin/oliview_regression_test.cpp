// Print lists found by fuzzing the viewer's layout: numbers far beyond the int range where an
// entry takes an integer (mode, slot, pattern, opcode) saturate instead of overflowing, and
// the rest of the list is laid out as usual.
#include "platform/vemowin/oliview.h"
#include "platform/vemowin/olirender.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using olirender::Document;
using olirender::ItemKind;

namespace {

std::string All_Text(const Document& d) {
    std::string out;
    for (const auto& p : d.pages)
        for (const auto& it : p.items)
            if (it.kind == ItemKind::Text) out += it.text + " ";
    return out;
}

TEST(OliViewRegression, FoundListWithAHugeModeNumberIsLaidOut) {
    std::string bytes, error;
    const fs::path path = fs::path(KB_TEST_DATA_DIR) / "fuzz" / "oliview_setypos_huge_number.oli";
    ASSERT_EQ(OLI_Read_Print_List(path.string(), &bytes, &error), 0) << error;
    const Document d = olirender::Layout_Print_List(bytes);
    ASSERT_FALSE(d.pages.empty());
    EXPECT_NE(All_Text(d).find("Moment"), std::string::npos);
    cairo_surface_t* s = olirender::Render_Page_Image(d, 0, 12.0);
    ASSERT_NE(s, nullptr);
    cairo_surface_destroy(s);
}

TEST(OliViewRegression, IntegerEntriesSaturateBeyondTheIntRange) {
    const char* const entries[] = {
        "#OLI_SETYPOS 1e300 0.5\n",
        "#OLI_SETYPOS -1e300 0.5\n",
        "#OLI_STOREYPOS 1e300\n",
        "#OLI_RESTOREYPOS -1e300\n",
        "#OLI_SETYPOS 0x7FFFFFFFFFFFFFFF 0.5\n",
    };
    for (const char* entry : entries) {
        const std::string bytes = std::string("#SHOWPARA\n0x0\n4\n-1\n Vorher\n#END_OF_TEXT\n") + entry +
                                  "#SHOWPARA\n0x0\n4\n-1\n Nachher\n#END_OF_TEXT\n";
        const Document d = olirender::Layout_Print_List(bytes);
        ASSERT_FALSE(d.pages.empty()) << entry;
        const std::string text = All_Text(d);
        EXPECT_NE(text.find("Vorher"), std::string::npos) << entry;
        EXPECT_NE(text.find("Nachher"), std::string::npos) << entry;
    }
}

TEST(OliViewRegression, FlagWordsBeyondSixtyFourBitsSaturate) {
    std::string bytes, error;
    const fs::path path = fs::path(KB_TEST_DATA_DIR) / "fuzz" / "oliview_para_flags_huge.oli";
    ASSERT_EQ(OLI_Read_Print_List(path.string(), &bytes, &error), 0) << error;
    EXPECT_FALSE(olirender::Layout_Print_List(bytes).pages.empty());
    for (const char* flags : {"1e300", "0xFFFFFFFFFFFFFFFF", "-1e300"}) {
        const std::string list = std::string("#SHOWPARA\n") + flags + "\n4\n-1\n Vorher\n#END_OF_TEXT\n" +
                                 "#SHOWPARA\n0x0\n4\n-1\n Nachher\n#END_OF_TEXT\n";
        const Document d = olirender::Layout_Print_List(list);
        ASSERT_FALSE(d.pages.empty()) << flags;
        EXPECT_NE(All_Text(d).find("Nachher"), std::string::npos) << flags;
    }
}

}  // namespace
