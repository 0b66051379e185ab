// Message output: modes, repeats in collected contexts, the family texts.
#include "sheetkit/message_output.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vemowin/graphics.h"
#include "platform/system/messages.h"
#include "platform/vemowin/pxrecord.h"
#include "printlist/oliwriter.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/propsheet.h"
#include "platform/textbytes.h"
#include "sheetkit/dialog_text.h"

#include <cmath>
#include <cstdio>

namespace {

TEST(MessageOutput, CollectSkipsRepeatsOfLongerTexts) {
    const int ctx = Open_Message_Context();
    ASSERT_GE(ctx, 0);
    Set_Message_Output_Mode(MESSAGE_MODE_COLLECT);
    Report_Message("ab");
    Report_Message("ab");  // two characters: collected again
    Report_Message("Schraube zu kurz");
    Report_Message("Schraube");                   // a collected message begins with it: skipped
    Report_Message("Schraube zu kurz, Reihe 2");  // longer: collected
    EXPECT_EQ(Get_Message_Count(ctx), 4);
    EXPECT_STREQ(Get_Context_Message(ctx, 2), "Schraube zu kurz\n");
    EXPECT_EQ(Get_Message_Count(10), 0);
    Close_Message_Context(ctx);
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
}

TEST(MessageOutput, StdoutDropsMarksAndFamilyComposes) {
    Set_Message_Output_Mode(MESSAGE_MODE_STDOUT);
    testing::internal::CaptureStdout();
    Report_Error("Datei %s fehlt", "X");
    Report_Hint("Wert %d", 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FEHLER: Datei X fehlt!\nHINWEIS: Wert 3.\n");
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
}

TEST(MessageOutput, BoxModeAndNoScreenFallback) {
    KTW_Clear_Recorded_Messages();
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
    Report_Message("^bAchtung");
    ASSERT_EQ(KTW_Recorded_Message_Texts().size(), 1u);
    EXPECT_EQ(KTW_Recorded_Message_Texts()[0], "Achtung");
    Set_Message_No_Screen(1);
    Set_Message_Output_Mode(MESSAGE_MODE_AREA);
    testing::internal::CaptureStdout();
    Report_Message("Zeile");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Zeile\n");
    EXPECT_EQ(Get_Message_Output_Mode(), MESSAGE_MODE_STDOUT);
    Set_Message_No_Screen(0);
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
}

TEST(MessageOutput, ContextLimits) {
    int opened[MESSAGE_CONTEXTS];
    for (int i = 0; i < MESSAGE_CONTEXTS; ++i) opened[i] = Open_Message_Context();
    EXPECT_EQ(Open_Message_Context(), -1);
    EXPECT_EQ(Select_Message_Context(12), 2);
    Close_Message_Context(opened[3]);
    EXPECT_EQ(Select_Message_Context(opened[3]), 1);
    for (int i = 0; i < MESSAGE_CONTEXTS; ++i) Close_Message_Context(opened[i]);
}

TEST(MessageOutput, MessagesIntoPrintList) {
    const int ctx = Open_Message_Context();
    Set_Message_Output_Mode(MESSAGE_MODE_COLLECT);
    Report_Message("Schraube 1 zu kurz");
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
    FILE* f = std::tmpfile();
    End_OLI_Paragraph(nullptr);
    Write_Messages_to_Print_List(f);
    std::rewind(f);
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
    std::fclose(f);
    // frame block 0..0.18 x 18 characters wide, then the bold line inside the list block
    EXPECT_NE(out.find("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 3.240000 0.000000 0.684000\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n \xCE"
                       "bSchraube 1 zu kurz\n#END_OF_TEXT\n"),
              std::string::npos)
        << out;
    Close_Message_Context(ctx);
}

TEST(Progress, StagesCountAndDrawBars) {
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    PROGRESS_STAGE stages[3];
    Init_Progress_Stages(stages, 2);
    EXPECT_EQ(stages[0].value_a, -1);
    std::snprintf(stages[0].title, sizeof stages[0].title, "Berechnung");
    stages[0].value_a = 400;
    std::snprintf(stages[1].title, sizeof stages[1].title, "Lastkombinationen");
    stages[1].value_a = 4;
    Open_Progress_Window(stages);
    EXPECT_EQ(Is_Progress_Window_Open(), 1);
    Step_Progress(1);  // maximum 0: inactive, nothing changes
    EXPECT_EQ(Get_Progress_Count(1), 0);
    Step_Progress(0);
    Step_Progress(0);
    EXPECT_EQ(Get_Progress_Count(0), 2);
    Set_Progress_Count(0, 4);
    EXPECT_EQ(Get_Progress_Count(0), 4);
    Reset_Progress_Stage(0);
    EXPECT_EQ(Get_Progress_Maximum(0), -1);
    Close_Progress_Window();
    EXPECT_EQ(Is_Progress_Window_Open(), 0);
    Set_Progress_Label(2, "nur gemerkt");  // no window: only stored
    Exit_Grafik_Mode();
}

TEST(Busy, ShownUntilClosedAndOutputSwitch) {
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Show_Busy_Message("Schritt %d", 1);
    EXPECT_EQ(Is_Busy_Box_Shown(), 1);
    Update_Busy_Message("Schritt %d", 2);
    Disable_Message_Output();
    Close_Busy_Message();  // output off: the box stays
    EXPECT_EQ(Is_Busy_Box_Shown(), 1);
    Enable_Message_Output();
    Close_Busy_Message();
    EXPECT_EQ(Is_Busy_Box_Shown(), 0);
    Exit_Grafik_Mode();
}

TEST(MessageWindow, HintBoxLeftClear) {
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    const int ctx = Open_Message_Context();
    Collect_Message("^bHinweis zur Schraube");
    EXPECT_EQ(Show_Messages_with_Hint_Box(), 1);
    EXPECT_EQ(Get_Message_Output_Mode(), MESSAGE_MODE_AREA);
    EXPECT_EQ(Show_Messages_with_Check_Box("Merken"), 0);
    Close_Message_Context(ctx);
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
    Exit_Grafik_Mode();
}

// The message window's page takes the background colour set for it, and the default light
// yellow (255, 245, 220) again after a negative colour.
TEST(MessageWindow, BackgroundColourOfThePage) {
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_Prop_Sheets();
    KTW_Clear_Events();
    const int ctx = Open_Message_Context();
    Collect_Message("Hinweis zur Schraube");
    const int chosen = Nearest_RGB_Color(40, 90, 200), standard = Nearest_RGB_Color(255, 245, 220);
    auto fills = [&](int colour) {
        KTW_Start_Px_Recording();
        Show_Messages_with_Hint_Box();
        const std::string record = KTW_Px_Record_Text();
        KTW_Stop_Px_Recording();
        return record.find("pxFgc " + std::to_string(colour) + "\n") != std::string::npos;
    };
    Set_Message_Window_Colour(chosen);
    EXPECT_TRUE(fills(chosen));
    EXPECT_FALSE(fills(standard));
    Set_Message_Window_Colour(-7);
    EXPECT_TRUE(fills(standard));
    EXPECT_FALSE(fills(chosen));
    Close_Message_Context(ctx);
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
}

TEST(Busy, TextCentredInTheBoxFont) {
    KTW_Set_Screen_Size(1280, 1024);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    KTW_Start_Px_Recording();
    Show_Busy_Message("Schritt %d", 1);
    KTW_Stop_Px_Recording();
    const std::string record = KTW_Px_Record_Text();
    // the strip under the box cleared, then the text in font 0x1002 centred on (640, 512 + 53)
    EXPECT_NE(record.find("pxRect 509 559 763 571\n"), std::string::npos) << record;
    const auto font = record.find("pxSFnt 4098\n");
    const auto text = record.find("pxBTxt 640 565 640 565 \"Schritt 1\" -1 210\n");
    ASSERT_NE(font, std::string::npos) << record;
    ASSERT_NE(text, std::string::npos) << record;
    EXPECT_LT(font, text);
    Enable_Message_Output();
    Close_Busy_Message();
    Exit_Grafik_Mode();
}

TEST(MessageWindow, HeldButtonLetGoBeforeTheWindow) {
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    KTW_Clear_Events();
    KTW_EVENT down;
    down.kind = KTW_EVENT_MOUSE_DOWN;
    down.button = KTW_BUTTON_LEFT;
    KTW_Push_Event(down);
    Get_Mouse_Event();
    ASSERT_NE(M_LEFT, 0);
    KTW_EVENT up = down;
    up.kind = KTW_EVENT_MOUSE_UP;
    KTW_Push_Event(up);
    const int ctx = Open_Message_Context();
    Collect_Message("Hinweis");
    Show_Context_Messages(ctx, MESSAGE_MODE_AREA);
    EXPECT_EQ(M_LEFT, 0);  // what is queued after that is the window's own input
    Close_Message_Context(ctx);
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
    Exit_Grafik_Mode();
}

// The message window is a real sheet: its check box takes a click. On the 1280 x 1024 screen the
// window (kind 1) stands centred on (640, 512): page width = widest message + 40, page height = 16 per
// message + 70 with a check box; sheet W = width + 16, H = height + 8 + 33 + 8 + 27; the page
// from (x0 + 8, y0 + 41); the box at content x = round((width - 245) / 2), y = 20 + 16 + 25.
TEST(MessageWindow, CheckBoxOnTheSheetTakesAClick) {
    KTW_Set_Screen_Size(1280, 1024);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_Prop_Sheets();
    KTW_Clear_Events();
    M_LEFT = 0;
    const int ctx = Open_Message_Context();
    Collect_Message("Die Schraube M20 liegt zu nah am Rand des Blechs");
    const int width = Get_Dialog_Text_Width_in_Font(Get_Context_Message(ctx, 0), 0x1000) + 40;
    const int height = 16 + 70;
    const int W = width + 16, H = height + 8 + 33 + 8 + 27;
    const int x0 = 640 - W / 2, y0 = 512 - H / 2;
    const int bx = static_cast<int>(std::lround((width - 245) / 2.0)), by = 20 + 16 + 25;
    KTW_Push_Click(x0 + 8 + bx + 20 + 10, y0 + 41 + by - 4);  // on the label
    EXPECT_EQ(Show_Messages_with_Check_Box("Nicht mehr zeigen"), 1);
    // Not clicked: the box stays clear.
    EXPECT_EQ(Show_Messages_with_Check_Box("Nicht mehr zeigen"), 0);
    EXPECT_EQ(Show_Messages_with_Hint_Box(), 1);
    KTW_Push_Click(x0 + 8 + bx + 20 + 10, y0 + 41 + by - 4);
    EXPECT_EQ(Show_Messages_with_Hint_Box(), 0);  // ticked: the hint is not to be shown again
    Close_Message_Context(ctx);
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    KTW_Set_Screen_Size(1280, 1024);
}

// The progress window is a sheet with an area: its bars are elements of the area.
TEST(Progress, BarsAreElementsOfTheWindowsArea) {
    KTW_Set_Screen_Size(1280, 1024);
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    Init_Prop_Sheets();
    PROGRESS_STAGE stages[3];
    Init_Progress_Stages(stages, 2);
    std::snprintf(stages[0].title, sizeof stages[0].title, "Berechnung");
    stages[0].value_a = 400;
    std::snprintf(stages[1].title, sizeof stages[1].title, "%s", "Lastfälle"_cp.c_str());
    stages[1].value_a = 4;
    std::snprintf(stages[2].title, sizeof stages[2].title, "Knoten");
    const int depth = KTW_Prop_Sheet_Depth();
    Open_Progress_Window(stages);
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), depth + 1);
    Set_Progress_Count(0, 2);
    // Window, centred on (640, 512) of the 1280 x 1024 screen: w = 400, h = 48 * 2 + 31 = 127;
    // left = 640 - 414 / 2 = 433, top = 512 - 169 / 2 = 428; the area from (447, 470). Stage 0 row at y = 30: the bar's frame 20 .. W - 40 = 360 at
    // y + 7 .. y + 22; filled length p = round((400 - 64) * 2 / 4) = 168: the bar colour from
    // x 22 to 190 at the bar's middle row, the frame's inside behind it.
    int run = 0;
    for (int x = 447; x < 447 + 400; ++x) run += KTW_Screen_Pixel(x, 470 + 30 + 9) == 0x0058B0L ? 1 : 0;  // 0, 88, 176
    EXPECT_EQ(run, 169);  // x 22 .. 190 of the area
    EXPECT_EQ(KTW_Screen_Pixel(447 + 22, 470 + 30 + 9), 0x0058B0L);
    EXPECT_EQ(KTW_Screen_Pixel(447 + 200, 470 + 30 + 14), 0xFFFFE1L);  // 255, 255, 225 past the filling
    Close_Progress_Window();
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), depth);
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    KTW_Set_Screen_Size(1280, 1024);
}

TEST(Progress, BufferingModeHandedBack) {
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    PROGRESS_STAGE records[2];
    Init_Progress_Stages(records, 1);
    pxBuff(5);
    Open_Progress_Window(records);
    EXPECT_EQ(pxBuff(0), 5);  // held back while the window was built, then as it was
    Close_Progress_Window();
    Exit_Grafik_Mode();
}

TEST(MessageOutput, WarningInModeAndCurrentCount) {
    // Mode 1 writes the composed warning without its marks; a negative mode uses the current
    // mode, here collecting into the open context.
    Set_Message_Output_Mode(MESSAGE_MODE_COLLECT);
    testing::internal::CaptureStdout();
    Report_Warning_in_Mode(MESSAGE_MODE_STDOUT, "Blech %d mm", 8);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNUNG: Blech 8 mm!\n");
    EXPECT_EQ(Get_Message_Output_Mode(), MESSAGE_MODE_COLLECT);  // the mode before is set again
    const int ctx = Open_Message_Context();
    ASSERT_GE(ctx, 0);
    EXPECT_EQ(Get_Current_Message_Count(), 0);
    Report_Warning_in_Mode(-1, "Abstand %s", "e1");
    ASSERT_EQ(Get_Current_Message_Count(), 1);
    EXPECT_STREQ(Get_Context_Message(ctx, 0), "^bWARNUNG: Abstand e1!\n");
    EXPECT_EQ(Get_Message_Count(ctx), Get_Current_Message_Count());
    Close_Message_Context(ctx);
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
}

struct TitleCase {
    int number;  // -1: the opened context
    int result;
};

TEST(MessageOutput, ContextTitleResults) {
    const int ctx = Open_Message_Context();
    ASSERT_GE(ctx, 0);
    // 0 for an open context, 1 for a closed one, 2 outside 0..9.
    const int closed = ctx == 9 ? 8 : 9;
    const TitleCase cases[] = {{ctx, 0}, {closed, 1}, {10, 2}, {-1, 2}};
    for (const auto& c : cases) EXPECT_EQ(Set_Message_Context_Title(c.number, "Titel"), c.result) << c.number;
    Close_Message_Context(ctx);
}

TEST(MessageOutput, QuestionsAskNothingInStdoutModeOrWithoutContext) {
    // Mode 1 asks nothing: both questions give 0, and no message box is recorded.
    const int ctx = Open_Message_Context();
    ASSERT_GE(ctx, 0);
    Set_Message_Output_Mode(MESSAGE_MODE_COLLECT);
    Report_Message("Weiter rechnen?");
    KTW_Clear_Recorded_Messages();
    Set_Message_Output_Mode(MESSAGE_MODE_STDOUT);
    EXPECT_EQ(Ask_Current_Messages_Yes(), 0);
    EXPECT_EQ(Ask_Current_Messages_No(), 0);
    EXPECT_TRUE(KTW_Recorded_Message_Texts().empty());
    // The current context closed: 0 in any mode.
    Close_Message_Context(ctx);
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
    EXPECT_EQ(Ask_Current_Messages_Yes(), 0);
    EXPECT_EQ(Ask_Current_Messages_No(), 0);
    EXPECT_TRUE(KTW_Recorded_Message_Texts().empty());
}

TEST(MessageOutput, ShowCurrentMessagesOnStdout) {
    // Mode 1: each collected message goes through the reporting again, marks dropped; the
    // mode stays set afterwards.
    const int ctx = Open_Message_Context();
    ASSERT_GE(ctx, 0);
    Set_Message_Output_Mode(MESSAGE_MODE_COLLECT);
    Report_Message("^bErste");
    Report_Message("Zweite");
    testing::internal::CaptureStdout();
    Show_Current_Messages(MESSAGE_MODE_STDOUT);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Erste\n\nZweite\n\n");
    EXPECT_EQ(Get_Message_Output_Mode(), MESSAGE_MODE_STDOUT);
    Close_Message_Context(ctx);
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
}

TEST(Progress, MaximumLabelStepAndSuppressedWindow) {
    ASSERT_EQ(Init_Grafik_Mode(), 0);
    PROGRESS_STAGE stages[3];
    Init_Progress_Stages(stages, 2);
    std::snprintf(stages[0].title, sizeof stages[0].title, "Berechnung");
    stages[0].value_a = 400;
    // Suppressed: opening holds nothing, the window is not open.
    Disable_Progress_Window();
    Open_Progress_Window(stages);
    EXPECT_EQ(Is_Progress_Window_Open(), 0);
    Enable_Progress_Window();
    Open_Progress_Window(stages);
    ASSERT_EQ(Is_Progress_Window_Open(), 1);
    // Stage 1 starts inactive (maximum 0): a step with a label counts nothing.
    Step_Progress_with_Label(1, "Knoten 1");
    EXPECT_EQ(Get_Progress_Count(1), 0);
    // A maximum makes it active and sets the count to 0; each labelled step counts one.
    Set_Progress_Maximum(1, 3);
    EXPECT_EQ(Get_Progress_Maximum(1), 3);
    Step_Progress_with_Label(1, "Knoten 2");
    Step_Progress_with_Label(1, nullptr);
    EXPECT_EQ(Get_Progress_Count(1), 2);
    Set_Progress_Maximum(1, 5);
    EXPECT_EQ(Get_Progress_Count(1), 0);
    // Stages outside 0..4 are ignored.
    Set_Progress_Maximum(7, 9);
    Step_Progress_with_Label(-1, "x");
    EXPECT_EQ(Get_Progress_Maximum(7), 0);
    Close_Progress_Window();
    EXPECT_EQ(Is_Progress_Window_Open(), 0);
    Exit_Grafik_Mode();
}

TEST(MessageOutput, ContextSymbolOnTheMessageBox) {
    // A positive symbol goes to the box; 0 or below shows none (the box's own default).
    KTW_Clear_Recorded_Messages();
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
    const int ctx = Open_Message_Context();
    ASSERT_GE(ctx, 0);
    Set_Message_Output_Mode(MESSAGE_MODE_COLLECT);
    Report_Message("Kehlnaht zu kurz");
    Show_Current_Messages(MESSAGE_MODE_BOX);
    Set_Message_Context_Symbol(ctx, 3);
    Show_Current_Messages(MESSAGE_MODE_BOX);
    const auto boxes = KTW_Recorded_Messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].symbol, 3);
    EXPECT_NE(boxes[0].symbol, 3);
    ASSERT_EQ(boxes[1].lines.size(), 1u);
    EXPECT_EQ(boxes[1].lines[0], "Kehlnaht zu kurz");
    Close_Message_Context(ctx);
    Set_Message_Output_Mode(MESSAGE_MODE_BOX);
}

}  // namespace
