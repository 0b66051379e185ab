// Message boxes: recorded, echoed as UTF-8, answered from the queue, silent in batch mode.
#include "platform/system/messages.h"

#include "platform/textbytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Batch_Mode(false);
        KTW_Set_Message_Echo(true);
        KTW_Clear_Recorded_Messages();
        KTW_Clear_Message_Answers();
    }
    void TearDown() override { KTW_Set_Batch_Mode(false); }
};

TEST_F(Messages, BoxIsRecordedAndWrittenAsUtf8) {
    ::testing::internal::CaptureStderr();
    Init_Message();
    Set_Message_Title("Installationsfehler");
    Fill_Message("Nachweis der Schweißnähte"_cp);
    Fill_Message("σ ≤ 235"_cp);
    Draw_Message();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Nachweis der Schweißnähte"), std::string::npos) << err;
    EXPECT_NE(err.find("σ ≤ 235"), std::string::npos) << err;
    EXPECT_NE(err.find("Installationsfehler"), std::string::npos) << err;

    const auto recorded = KTW_Recorded_Messages();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].kind, KTW_MESSAGE_DRAW);
    EXPECT_EQ(recorded[0].title, "Installationsfehler");
    // Recorded in the system's bytes.
    EXPECT_EQ(recorded[0].Text(), "Nachweis der Schweißnähte\nσ ≤ 235"_cp.str());
}

TEST_F(Messages, PrintMessageFormatsAndSplitsLines) {
    KTW_Set_Message_Echo(false);
    PrintMessage("Datei %s\nnicht lesbar (%d)", "x.knb", 3);
    PrintMessage("%s", "100% sicher");  // a percent in the argument stays as it is
    EXPECT_EQ(KTW_Recorded_Message_Texts(), (std::vector<std::string>{"Datei x.knb\nnicht lesbar (3)", "100% sicher"}));
    EXPECT_EQ(KTW_Recorded_Messages()[0].lines.size(), 2u);
}

TEST_F(Messages, PrintMessageLeavesABoxUnderConstruction) {
    KTW_Set_Message_Echo(false);
    Init_Message();
    Fill_Message("erste");
    PrintMessage("dazwischen");
    Fill_Message("zweite");
    Draw_Message();
    EXPECT_EQ(KTW_Recorded_Message_Texts(), (std::vector<std::string>{"dazwischen", "erste\nzweite"}));
}

TEST_F(Messages, QuestionsTakeQueuedAnswersThenNo) {
    KTW_Set_Message_Echo(false);
    KTW_Push_Message_Answer(1);
    KTW_Push_Message_Answer(0);
    KTW_Push_Message_Answer(7);
    int answers[4];
    for (int& a : answers) {
        Init_Message();
        Fill_Message("Aktuelle Bearbeitung abbrechen?");
        Set_Message_Symbol(3, 1, 0, 0);
        a = Answer_is_Yes(1);
    }
    EXPECT_NE(answers[0], 0);
    EXPECT_EQ(answers[1], 0);
    EXPECT_NE(answers[2], 0);
    EXPECT_EQ(answers[3], 0);  // queue empty: no, whatever the focused button
    const auto recorded = KTW_Recorded_Messages();
    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_EQ(recorded[0].kind, KTW_MESSAGE_QUESTION);
    EXPECT_EQ(recorded[0].symbol, 3);
    EXPECT_EQ(recorded[0].answer, 1);
    EXPECT_EQ(recorded[3].answer, 0);
}

TEST_F(Messages, ShowMessageStaysOpenUntilQuit) {
    KTW_Set_Message_Echo(false);
    Init_Message();
    Fill_Message("    Ergebnisse");
    Set_Message_Symbol(4, 1, 10, 10);
    Show_Message();
    EXPECT_TRUE(KTW_Message_Is_Open());
    Quit_Message();
    EXPECT_FALSE(KTW_Message_Is_Open());
    ASSERT_EQ(KTW_Recorded_Messages().size(), 1u);
    EXPECT_EQ(KTW_Recorded_Messages()[0].kind, KTW_MESSAGE_SHOW);
    EXPECT_EQ(KTW_Recorded_Messages()[0].symbol, 4);
}

TEST_F(Messages, BatchModeShowsNothingAndAnswersNo) {
    KTW_Set_Batch_Mode(true);
    KTW_Push_Message_Answer(1);
    ::testing::internal::CaptureStderr();
    PrintMessage("Lesefehler !!!");
    Init_Message();
    Fill_Message("Frage");
    EXPECT_EQ(Answer_is_Yes(1), 0);
    Show_Message();
    EXPECT_FALSE(KTW_Message_Is_Open());
    Draw_Message();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(KTW_Recorded_Messages().empty());
    // The queued answer is still there for the next shown question.
    KTW_Set_Batch_Mode(false);
    KTW_Set_Message_Echo(false);
    Init_Message();
    EXPECT_NE(Answer_is_Yes(0), 0);
}

TEST_F(Messages, ClearForgetsRecords) {
    KTW_Set_Message_Echo(false);
    PrintMessage("a");
    KTW_Clear_Recorded_Messages();
    EXPECT_TRUE(KTW_Recorded_Message_Texts().empty());
}

}  // namespace
