// The file-name sheet of the keyword files, driven with scripted clicks.
#include "sheetkit/filename_sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/messages.h"
#include "platform/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwframe.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/propsheet.h"
#include "tests/test_support.h"

namespace {

TEST(KeywordFile, RowsWithLabelsThroughTheSheet) {
    KTW_Set_Screen_Size(640, 480);
    Init_Grafik_Mode();
    Init_Prop_Sheets();
    KTW_Clear_Events();
    KTW_Set_Interactive_Run(false);
    Init_Mouse_Move_Restriction(-100000, -100000, 100000, 100000);
    Set_Prop_Sheet_Screen_Base(0, 0, 639, 479);
    const int x0 = 320 - 215, y0 = 240 - 62;  // the sheet stands in the screen's middle

    const auto path = std::filesystem::temp_directory_path() / "kb_keyfile_rows.txt";
    std::ofstream(path) << "#S Schnittgroessen\n10 20 30; LK 1\n1 2 3 LK 2 4 5\n";
    // The explorer button chooses the file, then OK.
    KTW_Push_File_Dialog_Answer(path.string().c_str());
    KTW_Push_Click(x0 + 404, y0 + 69);
    KTW_Push_Click(x0 + 394 + 18, y0 + 95 + 11);
    double values[8] = {};
    char labels[2][4] = {};
    int n = -1;
    EXPECT_EQ(Read_Keyword_Section_Rows(values, &n, 3, 4, 2, &labels[0][0], 4, 'S'), 1);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(values[2], 30.0);
    EXPECT_EQ(values[4], 1.0);
    EXPECT_STREQ(labels[0], "LK ");
    EXPECT_STREQ(labels[1], "LK ");
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), 0);

    // The remembered path stays; a file that cannot be opened gives the message and NULL.
    std::filesystem::remove(path);
    KTW_Clear_Recorded_Messages();
    KTW_Push_Click(x0 + 394 + 18, y0 + 95 + 11);
    EXPECT_EQ(Open_File_by_Dialog(0), nullptr);
    ASSERT_EQ(KTW_Recorded_Message_Texts().size(), 1u);
    EXPECT_EQ(KTW_Recorded_Message_Texts()[0],
              textbytes::Utf8_To_Cp("Die Datei: " + path.string() + " kann nicht geöffnet werden."));

    // Cancel: result 1, the row count stays.
    KTW_Push_Click(x0 + 12 + 18, y0 + 95 + 11);
    n = 7;
    EXPECT_EQ(Read_Keyword_Section_Rows(values, &n, 3, 3, 2, nullptr, 0, 'S'), 1);
    EXPECT_EQ(n, 7);
    Exit_Prop_Sheets();
    KTW_Clear_Events();
}

// The template of a ring section, written to the file the sheet names: a ring of outer radius
// 30 cm and inner radius 20 cm with covers 5 and 4 cm, as squares (4 corners): the outline at
// radius 30, the first bar group at 30 - 5 = 25, the recess at 20 and the second bar group at
// 20 + 4 = 24, each polygon starting at (r, 0) and turning by 90 degrees. A solid disc with line
// reinforcement and no corner count: 32 corners, the outline and one bar line at 30 - 5 = 25.
TEST(KeywordFile, RingSectionTemplate) {
    KTW_Set_Screen_Size(640, 480);
    Init_Grafik_Mode();
    Init_Prop_Sheets();
    KTW_Clear_Events();
    KTW_Set_Interactive_Run(false);
    Init_Mouse_Move_Restriction(-100000, -100000, 100000, 100000);
    Set_Prop_Sheet_Screen_Base(0, 0, 639, 479);
    const int x0 = 320 - 215, y0 = 240 - 62;
    const auto path = std::filesystem::temp_directory_path() / "kb_ring_template.txt";
    std::filesystem::remove(path);
    struct Section {
        std::string head;
        std::vector<std::pair<double, double>> points;
    };
    auto read = [&]() {
        std::ifstream in(path, std::ios::binary);
        std::vector<Section> sections;
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("#", 0) == 0) sections.push_back({line, {}});
            else if (!sections.empty() && sections.back().head != "#Kommentar" && !line.empty()) {
                double y = 0, z = 0;
                if (std::sscanf(line.c_str(), "%lf %lf", &y, &z) == 2) sections.back().points.push_back({y, z});
            }
        }
        return sections;
    };
    auto expect_polygon = [](const Section& s, double r, int n) {
        ASSERT_EQ(s.points.size(), static_cast<std::size_t>(n)) << s.head;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n;
            EXPECT_NEAR(s.points[static_cast<std::size_t>(i)].first, r * std::cos(a), 1e-6) << s.head << " " << i;
            EXPECT_NEAR(s.points[static_cast<std::size_t>(i)].second, r * std::sin(a), 1e-6) << s.head << " " << i;
        }
    };
    KTW_Push_File_Dialog_Answer(path.string().c_str());
    KTW_Push_Click(x0 + 404, y0 + 69);
    KTW_Push_Click(x0 + 394 + 18, y0 + 95 + 11);
    ASSERT_EQ(Write_Ring_Section_Template(30, 20, 5, 4, 0, 4), 1);
    const std::string text = Read_File(path);
    EXPECT_EQ(text.rfind("#Kommentar\n Die Daten sind steuerwortbezogen abzulegen.", 0), 0u) << text;
    EXPECT_NE(text.find(" In den folgenden Zeilen k\xF6nnen bis zu 6"), std::string::npos);
    EXPECT_NE(text.find("bis zum n\xE4"
                        "chsten Steuerwort gelesen.\n\n#"),
              std::string::npos);
    std::vector<Section> s = read();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[1].head, "#Berandung (je 2 Argumente: y-,z-Koordinate in cm)");
    expect_polygon(s[1], 30, 4);
    EXPECT_EQ(s[2].head, "#Einzelbewehrungsgruppe 1 (je 2 Argumente: y-,z-Koordinate in cm)");
    expect_polygon(s[2], 25, 4);
    EXPECT_EQ(s[3].head, "#Aussparung (je 2 Argumente: y-,z-Koordinate in cm)");
    expect_polygon(s[3], 20, 4);
    EXPECT_EQ(s[4].head, "#Einzelbewehrungsgruppe 2 (je 2 Argumente: y-,z-Koordinate in cm)");
    expect_polygon(s[4], 24, 4);

    KTW_Push_Click(x0 + 394 + 18, y0 + 95 + 11);  // the remembered file, OK
    ASSERT_EQ(Write_Ring_Section_Template(30, 0, 5, 4, 1, 0), 1);
    s = read();
    ASSERT_EQ(s.size(), 3u);
    expect_polygon(s[1], 30, 32);
    EXPECT_EQ(s[2].head, "#Linienbewehrungszug 1 (je 2 Argumente: y-,z-Koordinate in cm)");
    expect_polygon(s[2], 25, 32);

    KTW_Push_Click(x0 + 12 + 18, y0 + 95 + 11);  // cancel: nothing written
    std::filesystem::remove(path);
    EXPECT_EQ(Write_Ring_Section_Template(30, 0, 5, 4, 1, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    Exit_Prop_Sheets();
    KTW_Clear_Events();
}

}  // namespace
