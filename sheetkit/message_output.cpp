// Message output: modes, the error/warning/hint family and the message contexts.
#include "sheetkit/message_output.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/messages.h"
#include "printlist/olielements.h"

namespace {

struct MESSAGE_CONTEXT {
    bool open = false;
    std::string title;                 // at most 199 characters
    std::vector<std::string> entries;  // each a text with its '\n', at most 500 bytes
    int capacity = 0;                  // grows by 10 entries
    int symbol = -1;
};

bool output_on = true;
bool no_screen = false;
int output_mode = MESSAGE_MODE_BOX;
int line_x = 15;
int line_y = 20;
MESSAGE_CONTEXT contexts[MESSAGE_CONTEXTS];
int current_context = 0;
int window_colour = -1;

std::string Vformat(const char* format, va_list args) {
    char buf[MESSAGE_TEXT_MAX + 1];
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    return n < 0 ? std::string() : std::string(buf);
}

// Skips the leading "^x" marks.
const char* Skip_Marks(const char* text) {
    while (text[0] == '^' && text[1] != '\0') text += 2;
    return text;
}

void Set_Mode(int mode) {
    output_mode = mode;
    if (mode == MESSAGE_MODE_AREA) {
        line_x = 15;
        line_y = 20;
    }
}

// Adds a text to the window lines at the line position: plain stretches, 0xCE 'C' colour
// segments and 0xCE 'B' shadow segments; other marked segments are dropped.
void Draw_Marked_Text(int x, int y, const std::string& text) {
    const char mark = static_cast<char>(textbytes::kMarkByte);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t m = text.find(mark, at);
        const std::string plain = text.substr(at, (m == std::string::npos ? text.size() : m) - at);
        if (!plain.empty()) {
            pxText(x, y, plain.c_str(), -1);
            x += pxQTxX(plain.c_str(), -1);
        }
        if (m == std::string::npos || m + 1 >= text.size()) break;
        const char code = static_cast<char>(std::toupper(static_cast<unsigned char>(text[m + 1])));
        const std::size_t close = text.find(mark, m + 2);
        std::string segment = text.substr(m + 2, (close == std::string::npos ? text.size() : close) - m - 2);
        if (code == 'C') {
            int colour = 0;
            const auto blank = segment.find(' ');
            const std::string shown = blank == std::string::npos ? std::string() : segment.substr(blank + 1);
            if (std::sscanf(segment.c_str(), "%d", &colour) == 1 && !shown.empty()) {
                int before = 0;
                pxQFgc(&before);
                pxFgc(colour);
                pxText(x, y, shown.c_str(), -1);
                x += pxQTxX(shown.c_str(), -1);
                pxFgc(before);
            }
        } else if (code == 'B' && !segment.empty()) {
            pxText(x + 1, y + 1, segment.c_str(), -1);
            pxText(x, y, segment.c_str(), -1);
            x += pxQTxX(segment.c_str(), -1) + 1;
        }
        if (close == std::string::npos) break;
        at = close + 2;
    }
}

void Area_Line(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    int font = 0x1000;
    int step = 16;
    std::size_t at = 0;
    while (at + 1 < text.size() && text[at] == '^') {
        const char c = text[at + 1];
        if (c == 'b') font |= 0x10000;
        else if (c == 'p') font ^= 0x1000;
        else if (c == '2') step = 8;
        at += 2;
    }
    // The raster's fonts know bold (0x1000) and normal (0); the bold attribute draws bold.
    Pop_RFont((font & 0x10000) ? 0x1000 : (font & 0x1000));
    Draw_Marked_Text(line_x, line_y, text.substr(at));
    Push_RFont();
    line_y += step;
}

void Route(const std::string& text) {
    if (no_screen && (output_mode == MESSAGE_MODE_BOX || output_mode == MESSAGE_MODE_AREA))
        output_mode = MESSAGE_MODE_STDOUT;
    switch (output_mode) {
        case MESSAGE_MODE_STDOUT:
            std::printf("%s\n", Skip_Marks(text.c_str()));
            std::fflush(stdout);
            break;
        case MESSAGE_MODE_COLLECT: {
            MESSAGE_CONTEXT& ctx = contexts[current_context];
            if (!ctx.open) break;
            if (text.size() > 2)
                for (const auto& e : ctx.entries)
                    if (e.compare(0, text.size(), text) == 0) return;
            if (static_cast<int>(ctx.entries.size()) >= ctx.capacity) ctx.capacity += 10;
            std::string entry = text.substr(0, MESSAGE_ENTRY_BYTES - 2) + "\n";
            ctx.entries.push_back(entry);
            break;
        }
        case MESSAGE_MODE_DROP:
            break;
        case MESSAGE_MODE_AREA:
            Area_Line(text);
            break;
        default:
            PrintMessage("%s", Skip_Marks(text.c_str()));
            break;
    }
}

void Route_in_Mode(int mode, const std::string& text) {
    const int before = output_mode;
    Set_Mode(mode);
    Route(text);
    // The no-screen fallback stays in force for good.
    if (output_mode == MESSAGE_MODE_STDOUT && no_screen && (before == MESSAGE_MODE_BOX || before == MESSAGE_MODE_AREA))
        return;
    Set_Mode(before);
}

void Family(int mode, const char* compose, const char* format, va_list args) {
    if (!output_on || !format) return;
    const std::string text = Vformat(format, args);
    char composed[MESSAGE_TEXT_MAX + 1];
    std::snprintf(composed, sizeof composed, compose, text.c_str());
    if (mode < 0) Route(composed);
    else Route_in_Mode(mode, composed);
}

bool Valid(int number) { return number >= 0 && number < MESSAGE_CONTEXTS; }

}  // namespace

void Enable_Message_Output() { output_on = true; }
void Disable_Message_Output() { output_on = false; }
void Set_Message_No_Screen(int flag) { no_screen = flag != 0; }
void Set_Message_Output_Mode(int mode) { Set_Mode(mode); }
int Get_Message_Output_Mode() { return output_mode; }

int Report_Message(const char* format, ...) {
    if (!output_on || !format || !*format) return 0;
    va_list args;
    va_start(args, format);
    const std::string text = Vformat(format, args);
    va_end(args);
    Route(text);
    return 0;
}

void Report_Message_in_Mode(int mode, const char* format, ...) {
    if (!output_on || !format || !*format) return;
    va_list args;
    va_start(args, format);
    const std::string text = Vformat(format, args);
    va_end(args);
    Route_in_Mode(mode, text);
}

void Collect_Message(const char* format, ...) {
    if (!output_on || !format || !*format) return;
    va_list args;
    va_start(args, format);
    const std::string text = Vformat(format, args);
    va_end(args);
    Route_in_Mode(MESSAGE_MODE_COLLECT, text);
}

#define KB_FAMILY(name, mode_expr, compose)           \
    va_list args;                                     \
    va_start(args, format);                           \
    Family(mode_expr, compose, format, args);         \
    va_end(args);

void Report_Error(const char* format, ...) { KB_FAMILY(Report_Error, -1, "^bFEHLER: %s!") }
void Report_Warning(const char* format, ...) { KB_FAMILY(Report_Warning, -1, "^bWARNUNG: %s!") }
void Report_Hint(const char* format, ...) { KB_FAMILY(Report_Hint, -1, "^bHINWEIS: %s.") }
void Report_Error_in_Mode(int mode, const char* format, ...) { KB_FAMILY(Report_Error, mode, "^bFEHLER: %s!") }
void Report_Warning_in_Mode(int mode, const char* format, ...) { KB_FAMILY(Report_Warning, mode, "^bWARNUNG: %s!") }
void Report_Hint_in_Mode(int mode, const char* format, ...) { KB_FAMILY(Report_Hint, mode, "^bHINWEIS: %s.") }
#undef KB_FAMILY

int Open_Message_Context() {
    for (int i = 0; i < MESSAGE_CONTEXTS; ++i) {
        if (!contexts[i].open) {
            contexts[i] = MESSAGE_CONTEXT{};
            contexts[i].open = true;
            contexts[i].symbol = -1;
            current_context = i;
            return i;
        }
    }
    return -1;
}

int Select_Message_Context(int number) {
    if (!Valid(number)) return 2;
    if (!contexts[number].open) return 1;
    current_context = number;
    return 0;
}

int Set_Message_Context_Title(int number, const char* title) {
    if (!Valid(number)) return 2;
    if (!contexts[number].open) return 1;
    contexts[number].title = std::string(title ? title : "").substr(0, 199);
    return 0;
}

void Set_Message_Context_Symbol(int number, int symbol) {
    if (Valid(number)) contexts[number].symbol = symbol > 0 ? symbol : -1;
}

void Set_Message_Window_Colour(int colour) { window_colour = colour < 0 ? -1 : colour; }

int Get_Message_Count(int number) {
    if (!Valid(number) || !contexts[number].open) return 0;
    return static_cast<int>(contexts[number].entries.size());
}

int Get_Current_Message_Count() { return Get_Message_Count(current_context); }

const char* Get_Context_Message(int number, int index) {
    if (!Valid(number) || !contexts[number].open) return nullptr;
    if (index < 0 || index >= static_cast<int>(contexts[number].entries.size())) return nullptr;
    return contexts[number].entries[static_cast<std::size_t>(index)].c_str();
}

void Close_Message_Context(int number) {
    if (!Valid(number) || !contexts[number].open) return;
    contexts[number] = MESSAGE_CONTEXT{};
}

void Show_Context_Messages(int number, int mode) {
    if (!output_on || !Valid(number) || !contexts[number].open) return;
    Set_Mode(mode);
    const MESSAGE_CONTEXT& ctx = contexts[number];
    if (mode == MESSAGE_MODE_STDOUT) {
        for (const auto& e : ctx.entries) Report_Message("%s", e.c_str());
        return;
    }
    if (mode == MESSAGE_MODE_AREA) {
        // The window lines stack 16 pixels apart (8 after "^2") from the line position.
        for (const auto& e : ctx.entries) Route(e);
        pxFlsh();
        return;
    }
    Init_Message();
    for (const auto& e : ctx.entries) {
        std::string line = Skip_Marks(e.c_str());
        if (!line.empty() && line.back() == '\n') line.pop_back();
        Fill_Message(line.c_str());
    }
    if (ctx.symbol > 0) Set_Message_Symbol(ctx.symbol, 1, 0, 0);
    Draw_Message();
}

void Show_Current_Messages(int mode) { Show_Context_Messages(current_context, mode); }

static int Ask_Current(int default_yes) {
    if (!output_on || !contexts[current_context].open || output_mode == MESSAGE_MODE_STDOUT) return 0;
    Init_Message();
    for (const auto& e : contexts[current_context].entries) {
        std::string line = Skip_Marks(e.c_str());
        if (!line.empty() && line.back() == '\n') line.pop_back();
        Fill_Message(line.c_str());
    }
    Set_Message_Symbol(0, 1, 0, 0);
    return Answer_is_Yes(default_yes);
}

int Ask_Current_Messages_Yes() { return Ask_Current(1); }
int Ask_Current_Messages_No() { return Ask_Current(0); }

void Write_Messages_to_Print_List(FILE* oli) {
    Open_Message_List(4);
    if (contexts[current_context].open)
        for (const auto& e : contexts[current_context].entries)
            Add_Message_List_Line(4, "%s%s", static_cast<const char*>("╬b"_cp), e.substr(0, e.size() - 1).c_str());
    Write_OLI_Framed_Message_List(oli, 4, -1.0);
}
