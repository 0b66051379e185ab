// Message output of the in-house libraries: one formatted-output routine whose destination is
// chosen by a global output mode, the error/warning/hint family, ten message contexts that
// collect messages, and the transfer of collected messages into the print list.
//
// Texts are code-page bytes; a text may begin with marks "^b" (bold), "^p" (font switch) and
// "^2" (half line step), which only the area output reads and the other outputs drop.
// All state is static module state; single-threaded.
#pragma once

#include <cstdio>

// Output modes.
inline constexpr int MESSAGE_MODE_BOX = 0;      // message box on the screen
inline constexpr int MESSAGE_MODE_STDOUT = 1;   // standard output
inline constexpr int MESSAGE_MODE_COLLECT = 2;  // into the current context (repeats skipped)
inline constexpr int MESSAGE_MODE_DROP = 3;
inline constexpr int MESSAGE_MODE_AREA = 4;     // lines of the message window's area

inline constexpr int MESSAGE_CONTEXTS = 10;
inline constexpr int MESSAGE_TEXT_MAX = 499;    // characters of one formatted text
inline constexpr int MESSAGE_ENTRY_BYTES = 500; // bytes of one collected entry (text + '\n')

void Enable_Message_Output();
void Disable_Message_Output();
void Set_Message_No_Screen(int flag);  // on: modes 0 and 4 turn into mode 1 for good
void Set_Message_Output_Mode(int mode);
int Get_Message_Output_Mode();

// Formats (at most 499 characters) and routes one text by the output mode; result 0.
int Report_Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report_Message_in_Mode(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Collect_Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "^bFEHLER: %s!", "^bWARNUNG: %s!", "^bHINWEIS: %s."; a negative mode means the current one.
void Report_Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report_Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report_Hint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report_Error_in_Mode(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Report_Warning_in_Mode(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Report_Hint_in_Mode(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Message contexts 0..9.
int Open_Message_Context();                          // number, or -1 when all are open
int Select_Message_Context(int number);              // 0, 1 not open, 2 outside 0..9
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
// The current context's messages as a framed list of the print list (bold lines).
void Write_Messages_to_Print_List(FILE* oli);
