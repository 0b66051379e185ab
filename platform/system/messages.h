// Message boxes.
//
// A box is built with Init_Message, Set_Message_Title, one Fill_Message per line and
// Set_Message_Symbol, then shown: Show_Message shows it and returns (it stays until
// Quit_Message), Draw_Message waits for OK, Answer_is_Yes asks yes/no. PrintMessage does it all
// in one call. Every shown box is recorded (KTW_Recorded_Messages) and written to standard error
// as UTF-8 (texts are in the system's code page; symbol positions such as 0xCC sigma and
// 0xF3 <= show as their signs, as the screen font draws them). Where the window library has a
// screen in a scripted or windowed run, the boxes are drawn and answered there as well
// (KTW_MESSAGE_SCREEN, installed by the window library). Otherwise questions take their answer
// from a scripted queue (KTW_Push_Message_Answer); with the queue empty the answer is "no", so
// an unattended run never hangs. In batch mode (KTW_Set_Batch_Mode(true)) no box is shown:
// nothing is recorded or written, and questions answer "no" (queued answers stay).
// Texts are code-page bytes; every call copies what it is given.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/printfargs.h"

// A printf-style message box that waits for OK. Lines are separated by '\n'. Returns 0.
int PrintMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
int PrintMessage(const char* format, A&&...) = delete;

void Init_Message();                        // starts a new box (forgets an unshown one)
void Set_Message_Title(const char* title);  // title of the box being built
void Fill_Message(const char* line);        // appends one line (taken as it is, no format)
// The symbol of the box (e.g. 4 the waiting symbol, 3 question, 0 none) and its placement.
void Set_Message_Symbol(int symbol, int mode, int x, int y);
void Show_Message();  // shows the box without waiting
int Draw_Message();   // shows the box and waits for OK; returns 0
// Shows the box as a yes/no question; default_yes says which button has the focus. Returns
// non-zero for yes. Headless: the next queued answer, else 0 (no). When a run whose input is
// exhausted is being closed (KTW_Closing_Exhausted_Run), the default answer, without waiting.
int Answer_is_Yes(int default_yes);
void Quit_Message();  // removes a box shown with Show_Message

// ---- batch switch and the test interface ----

void KTW_Set_Batch_Mode(bool on);
bool KTW_Batch_Mode();

// Whether shown boxes are written to standard error (default on).
void KTW_Set_Message_Echo(bool on);

enum KTW_MESSAGE_KIND {
    KTW_MESSAGE_SHOW = 0,     // Show_Message
    KTW_MESSAGE_DRAW = 1,     // Draw_Message or PrintMessage
    KTW_MESSAGE_QUESTION = 2  // Answer_is_Yes
};

struct KTW_MESSAGE_RECORD {
    KTW_MESSAGE_KIND kind = KTW_MESSAGE_DRAW;
    std::string title;               // code-page bytes
    std::vector<std::string> lines;  // code-page bytes
    int symbol = -1;                 // -1 when none was set
    int answer = 0;                  // a question's answer (1 yes, 0 no); 0 otherwise
    std::string Text() const;        // the lines joined by '\n'
};

std::vector<KTW_MESSAGE_RECORD> KTW_Recorded_Messages();
std::vector<std::string> KTW_Recorded_Message_Texts();  // Text() of each, in order
void KTW_Clear_Recorded_Messages();

// Queues the answer of a later question (non-zero yes). Answers are taken in order.
void KTW_Push_Message_Answer(int answer);
void KTW_Clear_Message_Answers();

// True while a box shown with Show_Message is open.
bool KTW_Message_Is_Open();

// ---- the window's side ----

// How the boxes reach a screen. The window library installs this when it makes its screen and
// when it closes a run whose input is exhausted; every entry may be null (no screen: boxes are
// only recorded and written).
struct KTW_MESSAGE_SCREEN {
    // True while boxes are drawn and answered on the screen (a scripted or windowed run with a
    // screen).
    bool (*shown)() = nullptr;
    // A box with a title, its lines and buttons {text, value}, waiting for an answer: the value
    // of the button pressed (Return gives return_value, Escape escape_value).
    int (*run_box)(const std::string& title, const std::vector<std::string>& lines,
                   const std::vector<std::pair<std::string, int>>& buttons, int return_value,
                   int escape_value) = nullptr;
    // Draws a box without buttons and without waiting; the handle of what it covers (0: none).
    int (*draw_box)(const std::string& title, const std::vector<std::string>& lines) = nullptr;
    // Puts back what a drawn box covered (its handle).
    void (*remove_box)(int handle) = nullptr;
    // Shows what was drawn.
    void (*flush)() = nullptr;
    // True once a run whose input is exhausted is being closed: a question then takes its
    // default answer without waiting.
    bool (*closing_exhausted_run)() = nullptr;
};
void KTW_Set_Message_Screen(const KTW_MESSAGE_SCREEN& screen);
