// Message output: modes, repeats in collected contexts, the family texts.
#include "sheetkit/message_output.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vemowin/messages.h"

namespace {

TEST(MessageOutput, CollectSkipsRepeatsOfLongerTexts) {
    const int ctx = Open_Message_Context();
    ASSERT_GE(ctx, 0);
    Set_Message_Output_Mode(MESSAGE_MODE_COLLECT);
    Report_Message("ab");
    Report_Message("ab");              // two characters: collected again
    Report_Message("Schraube zu kurz");
    Report_Message("Schraube");         // a collected message begins with it: skipped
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

}  // namespace
