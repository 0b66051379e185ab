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

// A screen the window library would install: it records what it is asked to draw and answers
// with the button it is told.
struct FakeScreen {
    bool shown = true;
    bool closing = false;
    int press = 0;  // value the next box answers with
    std::vector<std::string> calls;
};
FakeScreen fake;

KTW_MESSAGE_SCREEN Fake_Message_Screen() {
    KTW_MESSAGE_SCREEN screen;
    screen.shown = [] { return fake.shown; };
    screen.run_box = [](const std::string& title, const std::vector<std::string>& lines,
                        const std::vector<std::pair<std::string, int>>& buttons, int return_value, int escape_value) {
        std::string call = "run " + title + ":";
        for (const auto& [text, value] : buttons) call += " " + text + "=" + std::to_string(value);
        call += " return " + std::to_string(return_value) + " escape " + std::to_string(escape_value);
        fake.calls.push_back(call + " lines " + std::to_string(lines.size()));
        return fake.press;
    };
    screen.draw_box = [](const std::string& title, const std::vector<std::string>& lines) {
        fake.calls.push_back("draw " + title + " lines " + std::to_string(lines.size()));
        return 42;
    };
    screen.remove_box = [](int handle) { fake.calls.push_back("remove " + std::to_string(handle)); };
    screen.flush = [] { fake.calls.push_back("flush"); };
    screen.closing_exhausted_run = [] { return fake.closing; };
    return screen;
}

class MessagesOnAScreen : public Messages {
protected:
    void SetUp() override {
        Messages::SetUp();
        KTW_Set_Message_Echo(false);
        fake = FakeScreen{};
        KTW_Set_Message_Screen(Fake_Message_Screen());
    }
    void TearDown() override {
        KTW_Set_Message_Screen(KTW_MESSAGE_SCREEN{});
        Messages::TearDown();
    }
};

// Where the window library has a screen, each kind of box goes to it, and is recorded as well.
TEST_F(MessagesOnAScreen, BoxesAreDrawnAndAnsweredThere) {
    PrintMessage("eins\nzwei");
    Init_Message();
    Fill_Message("Speichern?");
    fake.press = 1;
    EXPECT_EQ(Answer_is_Yes(0), 1);
    Set_Message_Title("Berechnung");
    Show_Message();
    Quit_Message();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"run Hinweis: OK=1 return 1 escape 1 lines 2",
                                                    "run Frage: Ja=1 Nein=0 return 0 escape 0 lines 1",
                                                    "draw Berechnung lines 1", "remove 42", "flush"}));
    EXPECT_EQ(KTW_Recorded_Messages().size(), 3u);
    EXPECT_EQ(KTW_Recorded_Messages()[1].answer, 1);
}

// A queued answer comes first; a run being closed after its input ran out takes the default;
// without a screen shown, or in batch mode, nothing is drawn.
TEST_F(MessagesOnAScreen, QueueClosingRunAndBatchModeComeFirst) {
    Init_Message();
    KTW_Push_Message_Answer(0);
    fake.press = 1;
    EXPECT_EQ(Answer_is_Yes(1), 0);
    fake.closing = true;
    EXPECT_EQ(Answer_is_Yes(1), 1);
    EXPECT_EQ(Answer_is_Yes(0), 0);
    fake.closing = false;
    fake.shown = false;
    EXPECT_EQ(Answer_is_Yes(1), 0);
    PrintMessage("ohne Bildschirm");
    fake.shown = true;
    KTW_Set_Batch_Mode(true);
    PrintMessage("im Stapellauf");
    EXPECT_EQ(Answer_is_Yes(1), 0);
    EXPECT_TRUE(fake.calls.empty()) << ::testing::PrintToString(fake.calls);
}

}  // namespace
