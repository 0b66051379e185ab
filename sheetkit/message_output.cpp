// Message output: modes, the error/warning/hint family and the message contexts.
#include "sheetkit/message_output.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "base/checked_scan.h"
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
// Origin of the area the mode-4 lines are drawn into (screen pixels).
int area_x0 = 0;
int area_y0 = 0;
bool check_box_request = false;
std::string check_box_label;
int check_box_value = 0;

// Progress window.
bool progress_allowed = true;
PROGRESS_STAGE* progress_records = nullptr;
struct STAGE_SLOT {
    int maximum = 0;
    int count = 0;
    std::string label;  // at most 99 characters
};
STAGE_SLOT stage_slots[PROGRESS_STAGES_MAX];
bool progress_centre_set = false;
int progress_cx = 0, progress_cy = 0;
int progress_area_x = 0, progress_area_y = 0, progress_area_w = 0, progress_area_h = 0;
int bar_colour = 0, progress_background = 0;

bool busy_shown = false;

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
            if (Scan_Checked_Text(segment.c_str(), "%d", &colour) == 1 && !shown.empty()) {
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
    Draw_Marked_Text(area_x0 + line_x, area_y0 + line_y, text.substr(at));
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

int Round_Pixels(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

// Colour index of the palette colour lightened by percent towards white.
int Lightened(int colour, int percent) {
    int r = 0, g = 0, b = 0;
    pxQCR(colour, &r, &g, &b);
    auto up = [percent](int c) { return c + (255 - c) * percent / 100; };
    return Nearest_RGB_Color(up(r), up(g), up(b));
}

// The message window of a context, drawn on the screen raster: a framed page of the window
// colour holding the messages (16 pixels a line, 8 after "^2") and, when asked, the check box.
void Draw_Message_Window(int number) {
    const MESSAGE_CONTEXT& ctx = contexts[number];
    const bool with_box = check_box_request || !check_box_label.empty();
    const int messages = static_cast<int>(ctx.entries.size());
    const int height = 16 * messages + (with_box ? 70 : 50);
    int width = 40;
    bool cut = false;
    if (messages > 0) {
        Pop_RFont(0x1000);
        int widest = 0;
        for (const auto& e : ctx.entries) widest = std::max(widest, pxQTxX(e.c_str(), -1));
        Push_RFont();
        width = widest + 40;
        if (width > 800) {
            width = 800;
            cut = true;
        }
    }
    (void)cut;  // the raster window shows no sliders
    const int left = (NPIXEL_X - width) / 2;
    const int top = (NPIXEL_Y - height) / 2;
    const int fill = window_colour < 0 ? Nearest_RGB_Color(255, 245, 220) : window_colour;
    pxFgc(fill);
    pxRect(left, top, left + width - 1, top + height - 1);
    pxFgc(BLACK_CI);
    pxFrame(left, top, left + width - 1, top + height - 1);
    if (!ctx.title.empty()) pxText(left + 4, top - 4, ctx.title.substr(0, 99).c_str(), -1);
    area_x0 = left;
    area_y0 = top;
    line_x = 15;
    line_y = 20;
    for (const auto& e : ctx.entries) Area_Line(e);
    if (with_box) {
        line_y += 25;
        const int x = Round_Pixels((width - 245) / 2.0);
        pxFrame(left + x, top + line_y - 10, left + x + 10, top + line_y);
        if (check_box_label.empty()) {
            pxFgc(Nearest_RGB_Color(130, 130, 130));
            pxText(left + x + 16, top + line_y, "Diesen Hinweis nicht nochmal anzeigen", -1);
        } else {
            pxText(left + x + 16, top + line_y, check_box_label.c_str(), -1);
        }
    }
    pxFgc(BLACK_CI);
    pxFlsh();
    area_x0 = 0;
    area_y0 = 0;
}

void Draw_Progress_Stages() {
    if (!progress_records || !progress_allowed) return;
    pxFgc(progress_background);
    pxRect(progress_area_x, progress_area_y, progress_area_x + progress_area_w - 1,
           progress_area_y + progress_area_h - 1);
    const int W = progress_records[0].value_a;
    const int n = std::min(progress_records[0].value_b, PROGRESS_STAGES_MAX);
    const int ox = progress_area_x, oy = progress_area_y;
    for (int i = 0; i < n; ++i) {
        const STAGE_SLOT& st = stage_slots[i];
        const int y = 30 + 47 * i;
        const bool active = st.maximum >= 1;
        pxFgc(active ? BLACK_CI : Nearest_RGB_Color(120, 120, 120));
        Pop_RFont(0x1000);
        pxText(ox + 20, oy + y, progress_records[i + 1].title, -1);
        Push_RFont();
        if (active) {
            Pop_RFont(0x1002);
            if (!st.label.empty()) {
                const int cx = (W - 60) / 2 + 20;
                pxText(ox + cx - pxQTxX(st.label.c_str(), -1) / 2, oy + y, st.label.c_str(), -1);
            }
            Push_RFont();
            char counter[64];
            if (progress_records[i + 1].value_b == 1)
                std::snprintf(counter, sizeof counter, "%d von maximal %d", st.count, st.maximum);
            else
                std::snprintf(counter, sizeof counter, "%d von %d", st.count, st.maximum);
            Pop_RFont(0);
            pxText(ox + W - 40 - pxQTxX(counter, -1), oy + y, counter, -1);
            Push_RFont();
            pxFgc(Nearest_RGB_Color(255, 255, 225));
            pxRect(ox + 20, oy + y + 7, ox + W - 40, oy + y + 22);
            pxFgc(BLACK_CI);
            pxFrame(ox + 20, oy + y + 7, ox + W - 40, oy + y + 22);
            const int p = Round_Pixels(static_cast<double>(W - 64) * st.count / st.maximum);
            for (int j = 0; j <= 6; ++j) {
                pxFgc(j == 0 ? bar_colour : Lightened(bar_colour, 10 * (j + 1)));
                if (p + 22 >= 22 && y + 20 - j >= y + 9 + j) pxRect(ox + 22, oy + y + 9 + j, ox + p + 22, oy + y + 20 - j);
            }
        } else {
            pxFgc(Nearest_RGB_Color(80, 80, 80));
            pxFrame(ox + 20, oy + y + 7, ox + W - 40, oy + y + 22);
            pxFgc(Nearest_RGB_Color(225, 225, 225));
            pxRect(ox + 22, oy + y + 9, ox + W - 42, oy + y + 20);
        }
    }
    pxFgc(BLACK_CI);
    pxFlsh();
}

bool Valid_Stage(int stage) { return stage >= 0 && stage < PROGRESS_STAGES_MAX; }

char busy_buffer[256];
char busy_update_buffer[256];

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
        if (no_screen) {
            for (const auto& e : ctx.entries) Route(e);  // falls back to standard output
        } else {
            // A button still held from the click that led here is let go first (only what is
            // queued is taken, so the wait always ends).
            while (M_LEFT && KTW_Pending_Events() > 0) Get_Mouse_Event();
            Draw_Message_Window(number);
        }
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

int Show_Messages_with_Hint_Box() {
    check_box_request = true;
    check_box_value = 0;
    if (output_on && contexts[current_context].open) Show_Context_Messages(current_context, MESSAGE_MODE_AREA);
    check_box_request = false;
    // The raster window takes no clicks here: the box stays as it was drawn (clear).
    return check_box_value == 0 ? 1 : 0;
}

int Show_Messages_with_Check_Box(const char* label) {
    check_box_value = 0;
    check_box_label = label ? label : "";
    int result = 0;
    if (output_on && contexts[current_context].open) {
        Show_Context_Messages(current_context, MESSAGE_MODE_AREA);
        result = check_box_value != 0 ? 1 : 0;
    }
    check_box_label.clear();
    return result;
}

void Enable_Progress_Window() { progress_allowed = true; }
void Disable_Progress_Window() { progress_allowed = false; }

void Init_Progress_Stages(PROGRESS_STAGE records[], int n) {
    if (!records) return;
    n = std::clamp(n, 0, PROGRESS_STAGES_MAX);
    records[0].title[0] = '\0';
    records[0].second[0] = '\0';
    records[0].value_a = -1;
    records[0].value_b = n;
    for (int i = 1; i <= n; ++i) {
        records[i].title[0] = '\0';
        records[i].second[0] = '\0';
        records[i].value_a = 0;
        records[i].value_b = 0;
    }
}

void Open_Progress_Window(PROGRESS_STAGE records[]) {
    if (!progress_allowed || !records) return;
    // Nothing is drawn before the window stands: drawing is held back while it is built.
    const int buffering = pxBuff(-1);
    progress_records = records;
    bar_colour = Nearest_RGB_Color(0, 88, 176);
    progress_background = Nearest_RGB_Color(233, 240, 245);
    const int n = std::clamp(records[0].value_b, 0, PROGRESS_STAGES_MAX);
    for (int i = 0; i < n; ++i) {
        stage_slots[i].count = 0;
        stage_slots[i].label.clear();
        stage_slots[i].maximum = records[i + 1].value_a;
    }
    if (!progress_centre_set) {
        progress_cx = NPIXEL_X / 2;
        progress_cy = NPIXEL_Y / 2;
        progress_centre_set = true;
    }
    const int w = std::clamp(records[0].value_a, 200, std::max(200, NPIXEL_X - 44));
    const int h = std::min(48 * n + 31, NPIXEL_Y - 87);
    int left = progress_cx - (w + 14) / 2;
    int top = progress_cy - (h + 42) / 2;
    // Kept on the screen.
    left = std::clamp(left, 0, std::max(0, NPIXEL_X - (w + 14)));
    top = std::clamp(top, 0, std::max(0, NPIXEL_Y - (h + 42)));
    const int right = left + w + 13;
    const int bottom = top + h + 41;
    progress_cx = left + (w + 14) / 2;
    progress_cy = top + (h + 42) / 2;
    // The window: a framed sheet with its title; the stages draw into the area below the title.
    pxFgc(BUTTON_CI);
    pxRect(left, top, right, bottom);
    pxFgc(BLACK_CI);
    pxFrame(left, top, right, bottom);
    Pop_RFont(0x1000);
    pxText(left + 10, top + 24, records[0].title, -1);
    Push_RFont();
    progress_area_x = left + 14;
    progress_area_y = top + 42;
    progress_area_w = (right - 14) - progress_area_x;
    progress_area_h = (bottom - 14) - progress_area_y;
    pxBuff(buffering);
    pxFlsh();
}

int Is_Progress_Window_Open() { return progress_records && progress_allowed ? 1 : 0; }

void Set_Progress_Label(int stage, const char* label) {
    if (!Valid_Stage(stage) || !label) return;
    stage_slots[stage].label = std::string(label).substr(0, 99);
    if (Is_Progress_Window_Open()) Draw_Progress_Stages();
}

void Set_Progress_Maximum(int stage, int maximum) {
    if (!Valid_Stage(stage)) return;
    stage_slots[stage].maximum = maximum;
    stage_slots[stage].count = 0;
    if (Is_Progress_Window_Open()) Draw_Progress_Stages();
}

void Step_Progress(int stage) {
    if (!Valid_Stage(stage) || stage_slots[stage].maximum <= 0) return;
    ++stage_slots[stage].count;
    if (Is_Progress_Window_Open()) Draw_Progress_Stages();
}

void Step_Progress_with_Label(int stage, const char* label) {
    if (!Valid_Stage(stage)) return;
    if (label) stage_slots[stage].label = std::string(label).substr(0, 99);
    if (stage_slots[stage].maximum <= 0) return;
    ++stage_slots[stage].count;
    if (Is_Progress_Window_Open()) Draw_Progress_Stages();
}

void Set_Progress_Count(int stage, int count) {
    if (!Valid_Stage(stage) || stage_slots[stage].maximum <= 0) return;
    stage_slots[stage].count = count;
    if (Is_Progress_Window_Open()) Draw_Progress_Stages();
}

void Reset_Progress_Stage(int stage) {
    if (!Valid_Stage(stage)) return;
    stage_slots[stage].count = 0;
    stage_slots[stage].maximum = -1;
    if (Is_Progress_Window_Open()) Draw_Progress_Stages();
}

void Close_Progress_Window() {
    progress_records = nullptr;
}

int Get_Progress_Count(int stage) { return Valid_Stage(stage) ? stage_slots[stage].count : 0; }
int Get_Progress_Maximum(int stage) { return Valid_Stage(stage) ? stage_slots[stage].maximum : 0; }

void Show_Busy_Text(const char* text) {
    const int cx = NPIXEL_X / 2;
    const int cy = NPIXEL_Y / 2;
    if (!busy_shown) {
        Init_Message();
        for (int i = 0; i < 6; ++i) Fill_Message(" ");
        Fill_Message("................... Bitte etwas Geduld ...................");
        Fill_Message(" ");
        Show_Message();
    }
    pxFgc(GetKTWColor(-1));
    pxRect(cx - 131, cy + 47, cx + 123, cy + 59);
    pxFgc(BLACK_CI);
    pxSFnt(0x1002);
    // Centred both ways on (cx, cy + 53).
    pxBTxt(cx, cy + 53, cx, cy + 53, text ? text : "", -1, 210);
    pxFlsh();
    busy_shown = true;
}

void Show_Busy_Message(const char* format, ...) {
    if (!output_on || !format) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(busy_buffer, sizeof busy_buffer, format, args);
    va_end(args);
    Show_Busy_Text(busy_buffer);
}

void Update_Busy_Message(const char* format, ...) {
    if (!output_on || !format || !busy_shown) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(busy_update_buffer, sizeof busy_update_buffer, format, args);
    va_end(args);
    Show_Busy_Text(busy_update_buffer);
}

void Close_Busy_Message() {
    if (!output_on || !busy_shown) return;
    Quit_Message();
    busy_shown = false;
}

int Is_Busy_Box_Shown() { return busy_shown ? 1 : 0; }
