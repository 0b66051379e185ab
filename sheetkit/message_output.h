// Message output of the in-house libraries: one formatted-output routine whose destination is
// chosen by a global output mode, the error/warning/hint family, ten message contexts that
// collect messages, and the transfer of collected messages into the print list.
//
// Texts are code-page bytes; a text may begin with marks "^b" (bold), "^p" (font switch) and
// "^2" (half line step), which only the area output reads and the other outputs drop.
// All state is static module state; single-threaded.
#pragma once

#include <cstdio>

#include "platform/printfargs.h"

// Output modes.
inline constexpr int MESSAGE_MODE_BOX = 0;      // message box on the screen
inline constexpr int MESSAGE_MODE_STDOUT = 1;   // standard output
inline constexpr int MESSAGE_MODE_COLLECT = 2;  // into the current context (repeats skipped)
inline constexpr int MESSAGE_MODE_DROP = 3;
inline constexpr int MESSAGE_MODE_AREA = 4;  // lines of the message window's area

inline constexpr int MESSAGE_CONTEXTS = 10;
inline constexpr int MESSAGE_TEXT_MAX = 499;     // characters of one formatted text
inline constexpr int MESSAGE_ENTRY_BYTES = 500;  // bytes of one collected entry (text + '\n')

void Enable_Message_Output();
void Disable_Message_Output();
void Set_Message_No_Screen(int flag);  // on: modes 0 and 4 turn into mode 1 for good
void Set_Message_Output_Mode(int mode);
int Get_Message_Output_Mode();

// Formats (at most 499 characters) and routes one text by the output mode; result 0.
int Report_Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
int Report_Message(const char* format, A&&...) = delete;
void Report_Message_in_Mode(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Report_Message_in_Mode(int mode, const char* format, A&&...) = delete;
void Collect_Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Collect_Message(const char* format, A&&...) = delete;
// "^bFEHLER: %s!", "^bWARNUNG: %s!", "^bHINWEIS: %s."; a negative mode means the current one.
void Report_Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Report_Error(const char* format, A&&...) = delete;
void Report_Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Report_Warning(const char* format, A&&...) = delete;
void Report_Hint(const char* format, ...) __attribute__((format(printf, 1, 2)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Report_Hint(const char* format, A&&...) = delete;
void Report_Error_in_Mode(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Report_Error_in_Mode(int mode, const char* format, A&&...) = delete;
void Report_Warning_in_Mode(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Report_Warning_in_Mode(int mode, const char* format, A&&...) = delete;
void Report_Hint_in_Mode(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Report_Hint_in_Mode(int mode, const char* format, A&&...) = delete;

// Message contexts 0..9.
int Open_Message_Context();                                    // number, or -1 when all are open
int Select_Message_Context(int number);                        // 0, 1 not open, 2 outside 0..9
int Set_Message_Context_Title(int number, const char* title);  // results as Select
void Set_Message_Context_Symbol(int number, int symbol);
void Set_Message_Window_Colour(int colour);
int Get_Message_Count(int number);
int Get_Current_Message_Count();
const char* Get_Context_Message(int number, int index);  // stored text with its '\n'; NULL outside
void Close_Message_Context(int number);
// Shows the collected messages in a mode (which stays set): 1 standard output, 4 message
// window, any other a message box.
void Show_Context_Messages(int number, int mode);
void Show_Current_Messages(int mode);
int Ask_Current_Messages_Yes();
int Ask_Current_Messages_No();
// Message window of the current context with the check box "Diesen Hinweis nicht nochmal
// anzeigen": 1 when it was left clear or nothing could be shown, 0 when it was ticked.
int Show_Messages_with_Hint_Box();
// Message window with a check box of the caller's label: 1 when it was ticked, else 0.
int Show_Messages_with_Check_Box(const char* label);
// The current context's messages as a framed list of the print list (bold lines).
void Write_Messages_to_Print_List(FILE* oli);

// Progress window: one labelled bar per stage (at most 5). The caller's array holds the head
// record (index 0) and one record per stage; it must live while the window is open.
inline constexpr int PROGRESS_STAGES_MAX = 5;
struct PROGRESS_STAGE {
    char title[100];   // head: window title; stage: title left of the bar row
    char second[100];  // kept empty, not shown
    int value_a;       // head: inner width of the window in pixels; stage: maximum (<= 0 inactive)
    int value_b;       // head: number of stages; stage: 1 shows "%d von maximal %d", else "%d von %d"
};
static_assert(sizeof(PROGRESS_STAGE) == 208, "the stage record is 208 bytes");

void Enable_Progress_Window();
void Disable_Progress_Window();
void Init_Progress_Stages(PROGRESS_STAGE records[], int n);
void Open_Progress_Window(PROGRESS_STAGE records[]);
int Is_Progress_Window_Open();
void Set_Progress_Label(int stage, const char* label);
void Set_Progress_Maximum(int stage, int maximum);
void Step_Progress(int stage);
void Step_Progress_with_Label(int stage, const char* label);
void Set_Progress_Count(int stage, int count);
void Reset_Progress_Stage(int stage);
void Close_Progress_Window();
// Count and maximum of a stage (for tests and diagnostics); 0 outside 0..4.
int Get_Progress_Count(int stage);
int Get_Progress_Maximum(int stage);

// Busy box "................... Bitte etwas Geduld ..................." with a text strip.
void Show_Busy_Text(const char* text);
void Show_Busy_Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Show_Busy_Message(const char* format, A&&...) = delete;
void Update_Busy_Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Update_Busy_Message(const char* format, A&&...) = delete;
void Close_Busy_Message();
int Is_Busy_Box_Shown();
