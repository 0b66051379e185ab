// The file-name sheet of the keyword files, driven with scripted clicks.
#include "sheetkit/filename_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/messages.h"
#include "platform/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwframe.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/propsheet.h"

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

}  // namespace
