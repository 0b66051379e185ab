// Message boxes: recorded, echoed to standard error, answered from a scripted queue or on the
// window library's screen.
#include "platform/system/messages.h"

#include "platform/system/screentext.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

namespace {

struct MessageState {
    std::mutex mutex;
    bool batch = false;
    bool echo = true;
    bool open = false;            // a box shown with Show_Message is on the screen
    KTW_MESSAGE_RECORD building;  // the box being built
    std::vector<KTW_MESSAGE_RECORD> recorded;
    std::deque<int> answers;
    int shown_screen = 0;  // screen kept under a box shown with Show_Message
    KTW_MESSAGE_SCREEN screen;
};

MessageState& State() {
    static MessageState state;
    return state;
}

const char* Kind_Label(KTW_MESSAGE_KIND kind) {
    switch (kind) {
        case KTW_MESSAGE_SHOW: return "message";
        case KTW_MESSAGE_QUESTION: return "question";
        default: return "message";
    }
}

// Must hold the mutex. Records and echoes the box being built.
void Show_Box(MessageState& s, KTW_MESSAGE_KIND kind, int answer) {
    s.building.kind = kind;
    s.building.answer = answer;
    if (s.batch) return;
    s.recorded.push_back(s.building);
    if (!s.echo) return;
    std::string text = "[";
    text += Kind_Label(kind);
    if (!s.building.title.empty()) text += ": " + ktwscreen::Screen_Text_Utf8(s.building.title);
    text += "]\n";
    for (const std::string& line : s.building.lines) text += "  " + ktwscreen::Screen_Text_Utf8(line) + "\n";
    if (kind == KTW_MESSAGE_QUESTION) text += answer ? "  -> yes\n" : "  -> no\n";
    std::fputs(text.c_str(), stderr);
}

void Split_Lines(const std::string& text, std::vector<std::string>* lines) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            if (start < text.size()) lines->push_back(text.substr(start));
            break;
        }
        lines->push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
}

// Boxes are drawn and answered on the screen in a scripted or windowed run (never in batch
// mode). Must hold the mutex.
bool On_Screen(const MessageState& s) {
    return !s.batch && s.screen.shown && s.screen.run_box && s.screen.draw_box && s.screen.remove_box &&
           s.screen.shown();
}

std::string Box_Title(const KTW_MESSAGE_RECORD& box) { return box.title.empty() ? std::string("Hinweis") : box.title; }

void Run_OK_Box(const KTW_MESSAGE_SCREEN& screen, const KTW_MESSAGE_RECORD& box) {
    screen.run_box(Box_Title(box), box.lines, {{"OK", 1}}, 1, 1);
}

void Flush(const KTW_MESSAGE_SCREEN& screen) {
    if (screen.flush) screen.flush();
}

}  // namespace

std::string KTW_MESSAGE_RECORD::Text() const {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }
    return text;
}

int PrintMessage(const char* format, ...) {
    std::string text;
    if (format) {
        va_list args;
        va_start(args, format);
        va_list copy;
        va_copy(copy, args);
        int n = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        if (n > 0) {
            text.resize(static_cast<size_t>(n) + 1);
            std::vsnprintf(text.data(), text.size(), format, args);
            text.resize(static_cast<size_t>(n));
        }
        va_end(args);
    }
    MessageState& s = State();
    KTW_MESSAGE_RECORD box;
    bool screen = false;
    KTW_MESSAGE_SCREEN shown_on;
    {
        std::lock_guard lock(s.mutex);
        KTW_MESSAGE_RECORD saved = s.building;  // a box under construction stays as it was
        s.building = KTW_MESSAGE_RECORD{};
        Split_Lines(text, &s.building.lines);
        Show_Box(s, KTW_MESSAGE_DRAW, 0);
        box = s.building;
        s.building = saved;
        screen = On_Screen(s);
        shown_on = s.screen;
    }
    if (screen) Run_OK_Box(shown_on, box);
    return 0;
}

void Init_Message() {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    s.building = KTW_MESSAGE_RECORD{};
}

void Set_Message_Title(const char* title) {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    s.building.title = title ? title : "";
}

void Fill_Message(const char* line) {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    s.building.lines.emplace_back(line ? line : "");
}

void Set_Message_Symbol(int symbol, int mode, int x, int y) {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    s.building.symbol = symbol;
}

void Show_Message() {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    Show_Box(s, KTW_MESSAGE_SHOW, 0);
    s.open = !s.batch;
    if (On_Screen(s)) {
        if (s.shown_screen) s.screen.remove_box(s.shown_screen);
        s.shown_screen = s.screen.draw_box(Box_Title(s.building), s.building.lines);
    }
}

int Draw_Message() {
    MessageState& s = State();
    KTW_MESSAGE_RECORD box;
    bool screen = false;
    KTW_MESSAGE_SCREEN shown_on;
    {
        std::lock_guard lock(s.mutex);
        Show_Box(s, KTW_MESSAGE_DRAW, 0);
        box = s.building;
        screen = On_Screen(s);
        shown_on = s.screen;
    }
    if (screen) Run_OK_Box(shown_on, box);
    return 0;
}

int Answer_is_Yes(int default_yes) {
    MessageState& s = State();
    std::unique_lock lock(s.mutex);
    int answer = 0;
    if (!s.batch && !s.answers.empty()) {
        answer = s.answers.front() ? 1 : 0;
        s.answers.pop_front();
    } else if (s.screen.closing_exhausted_run && s.screen.closing_exhausted_run()) {
        // The run has no input left and is being closed: no wait could be answered, the
        // button with the focus is what the user would take.
        answer = default_yes ? 1 : 0;
    } else if (On_Screen(s)) {
        // Return takes the button with the focus, Escape (and a run out of input) says no.
        const KTW_MESSAGE_RECORD box = s.building;
        const KTW_MESSAGE_SCREEN screen = s.screen;
        lock.unlock();
        answer = screen.run_box(box.title.empty() ? std::string("Frage") : box.title, box.lines,
                                {{"Ja", 1}, {"Nein", 0}}, default_yes ? 1 : 0, 0) == 1;
        lock.lock();
    }
    Show_Box(s, KTW_MESSAGE_QUESTION, answer);
    return answer;
}

void Quit_Message() {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    s.open = false;
    if (s.shown_screen) {
        if (s.screen.remove_box) s.screen.remove_box(s.shown_screen);
        s.shown_screen = 0;
        Flush(s.screen);
    }
}

void KTW_Set_Batch_Mode(bool on) {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    s.batch = on;
}

bool KTW_Batch_Mode() {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    return s.batch;
}

void KTW_Set_Message_Echo(bool on) {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

std::vector<KTW_MESSAGE_RECORD> KTW_Recorded_Messages() {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    return s.recorded;
}

std::vector<std::string> KTW_Recorded_Message_Texts() {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> texts;
    for (const KTW_MESSAGE_RECORD& r : s.recorded) texts.push_back(r.Text());
    return texts;
}

void KTW_Clear_Recorded_Messages() {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    s.recorded.clear();
}

void KTW_Push_Message_Answer(int answer) {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    s.answers.push_back(answer);
}

void KTW_Clear_Message_Answers() {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    s.answers.clear();
}

bool KTW_Message_Is_Open() {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    return s.open;
}

void KTW_Set_Message_Screen(const KTW_MESSAGE_SCREEN& screen) {
    MessageState& s = State();
    std::lock_guard lock(s.mutex);
    s.screen = screen;
}
