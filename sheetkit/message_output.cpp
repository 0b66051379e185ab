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
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/system/messages.h"
#include "printlist/olielements.h"
#include "sheetkit/dialog_draw.h"
#include "sheetkit/dialog_driver.h"
#include "sheetkit/dialog_fields.h"
#include "sheetkit/dialog_text.h"
#include "sheetkit/feedback.h"
#include "sheetkit/sva.h"
#include "sheetkit/textcell.h"

namespace {

// One of a fixed number of slots in which messages gather until they are shown, asked about or
// printed. Closing puts a fresh default value in the slot, which frees its texts and clears open.
struct MESSAGE_CONTEXT {
    bool open = false;
    std::string title;                 // at most 199 characters
    std::vector<std::string> entries;  // each a text with its '\n', at most 500 bytes
    int capacity = 0;                  // grows by 10 entries
    int symbol = -1;
};

bool output_on = true;
// While set, Route turns box and area output into standard output and leaves output_mode changed
// that way.
bool no_screen = false;
int output_mode = MESSAGE_MODE_BOX;
int line_x = 15;
int line_y = 20;
MESSAGE_CONTEXT contexts[MESSAGE_CONTEXTS];
// The slot that collected messages go to. Closing the slot does not change this number, so until
// another context is opened or selected, collected texts are dropped.
int current_context = 0;
int window_colour = -1;
// Tells the page function which context to draw, since its parameters carry just the area; -1
// outside Run_Message_Window.
int shown_context = -1;
int window_width = 0;
// Asks for the check box with the fixed grey hint text; a non-empty check_box_label asks for one
// with the caller's text instead.
bool check_box_request = false;
std::string check_box_label;
int check_box_value = 0;

// Progress window.
bool progress_allowed = true;
// The caller's array, not a copy, so it must live until Close_Progress_Window. Non-null marks the
// window as open. Record 0 describes the window, record i + 1 belongs to stage i.
PROGRESS_STAGE* progress_records = nullptr;
// The running state of a stage, kept apart from the caller's records. A maximum below 1 means the
// stage is not active.
struct STAGE_SLOT {
    int maximum = 0;
    int count = 0;
    std::string label;  // at most 99 characters
};
STAGE_SLOT stage_slots[PROGRESS_STAGES_MAX];
// Set by the first opening; later progress windows then appear around the centre of the previous
// one.
bool progress_centre_set = false;
int progress_cx = 0, progress_cy = 0;
int progress_area = -1;
int bar_colour = 0, progress_background = 0;

bool busy_shown = false;

// Cuts the text at MESSAGE_TEXT_MAX bytes; a formatting error gives an empty string.
std::string Vformat(const char* format, va_list args) {
    char buf[MESSAGE_TEXT_MAX + 1];
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    return n < 0 ? std::string() : std::string(buf);
}

// Skips the leading "^x" marks.
const char* Skip_Marks(const char* text) {
    while (text[0] == '^' && text[1] != '\0') text += 2;
    // Points into the caller's text, so it is valid no longer than that text. A single '^' at the
    // very end is kept.
    return text;
}

// Entering area mode also moves the next line back to the top left start position.
void Set_Mode(int mode) {
    output_mode = mode;
    if (mode == MESSAGE_MODE_AREA) {
        line_x = 15;
        line_y = 20;
    }
}

// Adds a text to the current area at x, y: plain stretches as text elements, 0xCE 'C'
// segments in their colour, 0xCE 'B' segments as shadow texts; other marked segments are
// dropped.
void Draw_Marked_Text(int x, int y, const std::string& text) {
    const char mark = static_cast<char>(textbytes::kMarkByte);
    std::size_t at = 0;
    while (at < text.size()) {
        // Writing M for the mark byte, "aMC12 rotMCb" gives plain "a", then code 'C' with the
        // segment "12 rot", then plain "b". The closing mark takes its letter with it, hence the
        // step of 2 behind it.
        const std::size_t m = text.find(mark, at);
        const std::string plain = text.substr(at, (m == std::string::npos ? text.size() : m) - at);
        if (!plain.empty()) x += Add_Area_Text(x, y, plain.c_str(), nullptr);
        if (m == std::string::npos || m + 1 >= text.size()) break;
        const char code = static_cast<char>(std::toupper(static_cast<unsigned char>(text[m + 1])));
        const std::size_t close = text.find(mark, m + 2);
        std::string segment = text.substr(m + 2, (close == std::string::npos ? text.size() : close) - m - 2);
        if (code == 'C') {
            // The segment is a colour number, a blank and the text. Without a blank nothing is
            // drawn; with an unreadable number the text keeps the present colour. The former
            // colour returns afterwards, so the segment does not tint what follows.
            int colour = 0;
            const auto blank = segment.find(' ');
            const std::string shown = blank == std::string::npos ? std::string() : segment.substr(blank + 1);
            const bool read = Scan_Checked_Text(segment.c_str(), "%d", &colour) == 1;
            if (!shown.empty()) {
                const int before = Get_Area_Text_Colour();
                if (read) Set_Area_Text_Colour(colour);
                x += Add_Area_Text(x, y, shown.c_str(), nullptr);
                Set_Area_Text_Colour(before);
            }
        } else if (code == 'B' && !segment.empty()) {
            x += Add_Area_Shadow_Text(x, y, segment.c_str(), nullptr);
        }
        // A segment without a closing mark reaches to the end of the text, so nothing is left to
        // draw.
        if (close == std::string::npos) break;
        at = close + 2;
    }
}

// Draws one message at the current line position and moves down. Leading marks set the style:
// "^b^2Text" is drawn bold as "Text" and advances by 8 px instead of 16. "^p" toggles the
// FONT_NORMAL bits, so a second one undoes the first. Unknown marks are skipped, and an empty text
// still takes up a line.
void Area_Line(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    int font = FONT_NORMAL;
    int step = 16;
    std::size_t at = 0;
    while (at + 1 < text.size() && text[at] == '^') {
        const char c = text[at + 1];
        if (c == 'b') font |= FONT_BOLD;
        else if (c == 'p') font ^= FONT_NORMAL;
        else if (c == '2') step = 8;
        at += 2;
    }
    Set_Area_Font(font);
    Draw_Marked_Text(line_x, line_y, text.substr(at));
    line_y += step;
}

// The one place where a finished text is sent to its destination according to output_mode; the
// reporting functions end here.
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
            // A text is dropped when an entry already begins with it, so "Datei fehlt" is not
            // added after "Datei fehlt noch". Texts of up to 2 bytes are exempt and may repeat,
            // which allows blank spacer lines.
            if (text.size() > 2)
                for (const auto& e : ctx.entries)
                    if (e.compare(0, text.size(), text) == 0) return;
            if (static_cast<int>(ctx.entries.size()) >= ctx.capacity) ctx.capacity += 10;
            // The cut leaves room for the '\n' and a terminating zero. Every entry ends in '\n';
            // Write_Messages_to_Print_List relies on that.
            std::string entry = text.substr(0, MESSAGE_ENTRY_BYTES - 2) + "\n";
            ctx.entries.push_back(entry);
            break;
        }
        case MESSAGE_MODE_DROP: break;
        case MESSAGE_MODE_AREA: Area_Line(text); break;
        // Box mode and any unknown mode end here.
        default: PrintMessage("%s", Skip_Marks(text.c_str())); break;
    }
}

// Sends one text in another mode and then returns to the mode that was set before.
void Route_in_Mode(int mode, const std::string& text) {
    const int before = output_mode;
    Set_Mode(mode);
    Route(text);
    // The no-screen fallback stays in force for good.
    if (output_mode == MESSAGE_MODE_STDOUT && no_screen && (before == MESSAGE_MODE_BOX || before == MESSAGE_MODE_AREA))
        return;
    Set_Mode(before);
}

// Formats the caller's text first and then sets it into compose, so "Datei fehlt" becomes
// "^bFEHLER: Datei fehlt!". Callers leave out the final punctuation. A negative mode means the
// present one. A very long text loses its end, including that punctuation.
void Family(int mode, const char* compose, const char* format, va_list args) {
    if (!output_on || !format) return;
    const std::string text = Vformat(format, args);
    char composed[MESSAGE_TEXT_MAX + 1];
    std::snprintf(composed, sizeof composed, compose, text.c_str());
    if (mode < 0) Route(composed);
    else Route_in_Mode(mode, composed);
}

bool Valid(int number) { return number >= 0 && number < MESSAGE_CONTEXTS; }

// Rounds halves away from zero, because the cast cuts toward zero: 2.5 gives 3 and -2.5 gives -3.
int Round_Pixels(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

// The message window's page: the shown context's messages as area lines and, when asked, the
// check box below them.
void Draw_Message_Window_Page(int area, int) {
    Begin_Area_Drawing(area);
    const int fill = window_colour < 0 ? Nearest_RGB_Color(255, 245, 220) : window_colour;
    Set_Area_Fill_Colour(fill);
    Set_SVA_Background_Colour(area, fill);
    Set_Area_Text_Colour(BLACK_CI);
    line_x = 15;
    line_y = 20;
    if (Valid(shown_context) && contexts[shown_context].open) {
        // Route draws into the area while this mode is set. The former mode must come back, or
        // later reports would be drawn as area lines too.
        const int before = output_mode;
        output_mode = MESSAGE_MODE_AREA;
        for (const auto& e : contexts[shown_context].entries) Route(e);
        output_mode = before;
    }
    if (check_box_request || !check_box_label.empty()) {
        line_y += 25;
        // Centres a check box line of 245 px: in a window 800 px wide it starts at 277.5, rounded
        // to 278.
        const int x = Round_Pixels((window_width - 245) / 2.0);
        if (check_box_label.empty()) {
            Set_Area_Text_Colour(Nearest_RGB_Color(130, 130, 130));
            // The check box works on check_box_value itself, which the two functions that ask for
            // it read after the window has closed.
            Add_Area_Check_Box(x, line_y, "Diesen Hinweis nicht nochmal anzeigen", &check_box_value, nullptr);
        } else {
            Add_Area_Check_Box(x, line_y, check_box_label.c_str(), &check_box_value, nullptr);
        }
    }
    Set_Area_Text_Colour(BLACK_CI);
}

// The message window of a context: a framed dialog with one page and the button "Weiter".
void Run_Message_Window(int number) {
    // Dialog and page are static and reused: the dialog is initialised for each window, the page
    // just once.
    static SHEET_DIALOG dialog;
    static SHEET_PAGE page;
    static bool page_set_up = false;
    const MESSAGE_CONTEXT& ctx = contexts[number];
    line_x = 15;
    line_y = 20;
    Init_Sheet_Dialog(&dialog);
    if (!page_set_up) {
        Init_Sheet_Pages(1, &page);
        page_set_up = true;
    }
    // Must be set before the sheet runs, because the page function finds its messages through it.
    shown_context = number;
    dialog.kind = 1;
    std::snprintf(dialog.title, sizeof dialog.title, "%.99s", ctx.title.c_str());
    const int messages = static_cast<int>(ctx.entries.size());
    const bool with_box = check_box_request || !check_box_label.empty();
    // Each message counts 16 px: three messages give 98 px, or 118 px with a check box. Lines
    // marked "^2" need less than they are counted for.
    dialog.height = 16 * messages + (with_box ? 70 : 50);
    int width = 40;
    bool cut = false;
    if (messages > 0) {
        int widest = 0;
        // Measured as they stand: the leading "^" marks count as characters.
        for (const auto& e : ctx.entries)
            widest = std::max(widest, Get_Dialog_Text_Width_in_Font(e.c_str(), FONT_NORMAL));
        width = widest + 40;
        // Wider windows are held at 800 px and get a horizontal slider to reach the rest of the
        // lines.
        if (width > 800) {
            width = 800;
            cut = true;
        }
    }
    dialog.width = width;
    window_width = width;
    page.vertical_slider = 1;
    page.horizontal_slider = cut ? 1 : 0;
    page.build_function = Draw_Message_Window_Page;
    // A button still held from the click that led here is let go first (only what is queued is
    // taken, so the wait always ends).
    while (M_LEFT && KTW_Pending_Events() > 0) Get_Mouse_Event();
    Run_Multi_Page_Sheet(&dialog, 1, &page);
    shown_context = -1;
}

// Adds a filled rectangle and its outline in the given colours to the current area.
void Bar_Rectangle(int x0, int y0, int x1, int y1, int fill, int outline) {
    Set_Area_Fill_Colour(fill);
    Add_World_Filled_Rectangle(x0, y0, x1, y1);
    // A negative outline leaves the frame out. The frame is drawn in the text colour, which stays
    // changed, so callers set it again before their next text.
    if (outline >= 0) {
        Set_Area_Text_Colour(outline);
        Add_World_Rectangle(x0, y0, x1, y1);
    }
}

// Redraws the whole window from the records and slots after each change. Without an open window or
// a usable area it does nothing.
void Draw_Progress_Stages() {
    if (!progress_records || !progress_allowed || progress_area < 0) return;
    // A stage may step while a dialog page is being built: that page's drawing state comes back.
    const DIALOG_DRAWING_STATE outer = Save_Area_Drawing();
    Clear_SVA(progress_area);
    Begin_Area_Drawing(progress_area);
    Set_SVA_Background_Colour(progress_area, progress_background);
    // In record 0, value_a is the width used for the layout and value_b the number of stages.
    const int W = progress_records[0].value_a;
    const int n = std::clamp(progress_records[0].value_b, 0, PROGRESS_STAGES_MAX);
    const int line_flag = Get_Line_Drawing();
    Set_Line_Drawing(1);
    for (int i = 0; i < n; ++i) {
        const STAGE_SLOT& st = stage_slots[i];
        const int y = 30 + 47 * i;
        // This test also protects the bar length below from a division by zero.
        const bool active = st.maximum >= 1;
        Set_Area_Text_Colour(active ? BLACK_CI : Nearest_RGB_Color(120, 120, 120));
        Set_Area_Font(FONT_NORMAL);
        Add_Area_Text(20, y, progress_records[i + 1].title, nullptr);
        if (active) {
            Set_Area_Font(FONT_SMALL);
            if (!st.label.empty()) Add_Area_Text_Aligned((W - 60) / 2 + 20, y, st.label.c_str(), 2, 4, nullptr);
            char counter[64];
            // With value_b set to 1 the maximum is shown as an upper bound, not as the expected
            // count.
            if (progress_records[i + 1].value_b == 1)
                std::snprintf(counter, sizeof counter, "%d von maximal %d", st.count, st.maximum);
            else std::snprintf(counter, sizeof counter, "%d von %d", st.count, st.maximum);
            Set_Area_Font(0);
            Add_Area_Text_Aligned(W - 40, y, counter, 2, 1, nullptr);
            Bar_Rectangle(20, y + 7, W - 40, y + 22, Nearest_RGB_Color(255, 255, 225), BLACK_CI);
            // Bar length in pixels. With W = 464, count 3 and maximum 4 it is 400 * 3 / 4 = 300,
            // so the bar ends at x = 322; a full bar ends at 422, which is W - 42. The cast comes
            // first so that the fraction is not lost to integer division.
            const int p = Round_Pixels(static_cast<double>(W - 64) * st.count / st.maximum);
            // Each pass moves one pixel inward at top and bottom and uses a lighter colour, which
            // shades the bar toward its middle.
            for (int j = 0; j <= 6; ++j) {
                Set_Area_Fill_Colour(j == 0 ? bar_colour : Lighten_Colour(bar_colour, 10.0 * (j + 1)));
                Add_World_Filled_Rectangle(22, y + 9 + j, p + 22, y + 20 - j);
            }
        } else {
            Set_Area_Text_Colour(Nearest_RGB_Color(80, 80, 80));
            Add_World_Rectangle(20, y + 7, W - 40, y + 22);
            Set_Area_Fill_Colour(Nearest_RGB_Color(225, 225, 225));
            Add_World_Filled_Rectangle(22, y + 9, W - 42, y + 20);
        }
    }
    Set_Line_Drawing(line_flag);
    Set_Area_Text_Colour(BLACK_CI);
    // The area was opened inactive; the first redraw switches it on.
    Set_SVA_Activity(progress_area, 1);
    Update_SVA(progress_area);
    pxFlsh();
    Restore_Area_Drawing(outer);
}

bool Valid_Stage(int stage) { return stage >= 0 && stage < PROGRESS_STAGES_MAX; }

char busy_buffer[256];
char busy_update_buffer[256];

}  // namespace

void Enable_Message_Output() { output_on = true; }
// While output is off, reports are dropped, not stored for later, and the yes/no questions return
// 0 without asking.
void Disable_Message_Output() { output_on = false; }
// Clearing the flag does not bring back a mode that Route has already replaced by standard output.
void Set_Message_No_Screen(int flag) { no_screen = flag != 0; }
void Set_Message_Output_Mode(int mode) { Set_Mode(mode); }
int Get_Message_Output_Mode() { return output_mode; }

int Report_Message(const char* format, ...) {
    if (!output_on || !format || !*format) return 0;
    va_list args;
    va_start(args, format);
    const std::string text = Vformat(format, args);
    va_end(args);
    // The finished text is passed on as data, so a '%' in it is not interpreted again.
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
    // Goes to the current context whatever the present output mode is.
    Route_in_Mode(MESSAGE_MODE_COLLECT, text);
}

// A macro because va_start must stand in the variadic function itself; it expects that function's
// last named parameter to be called format.
#define KB_FAMILY(name, mode_expr, compose)   \
    va_list args;                             \
    va_start(args, format);                   \
    Family(mode_expr, compose, format, args); \
    va_end(args);

void Report_Error(const char* format, ...) { KB_FAMILY(Report_Error, -1, "^bFEHLER: %s!") }
void Report_Warning(const char* format, ...) { KB_FAMILY(Report_Warning, -1, "^bWARNUNG: %s!") }
void Report_Hint(const char* format, ...) { KB_FAMILY(Report_Hint, -1, "^bHINWEIS: %s.") }
void Report_Error_in_Mode(int mode, const char* format, ...) { KB_FAMILY(Report_Error, mode, "^bFEHLER: %s!") }
void Report_Warning_in_Mode(int mode, const char* format, ...) { KB_FAMILY(Report_Warning, mode, "^bWARNUNG: %s!") }
void Report_Hint_in_Mode(int mode, const char* format, ...) { KB_FAMILY(Report_Hint, mode, "^bHINWEIS: %s.") }
#undef KB_FAMILY

// Takes the lowest free slot and makes it current. When all slots are open it returns -1 and the
// current context stays as it was. Numbers of closed contexts are used again.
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

// Result 2 means the number is out of range, 1 that the context is not open; in both cases the
// current context is kept.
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
    // The text still has its marks and its '\n'. The pointer is valid until the context is closed
    // or collects further messages.
    return contexts[number].entries[static_cast<std::size_t>(index)].c_str();
}

void Close_Message_Context(int number) {
    if (!Valid(number) || !contexts[number].open) return;
    contexts[number] = MESSAGE_CONTEXT{};
}

void Show_Context_Messages(int number, int mode) {
    if (!output_on || !Valid(number) || !contexts[number].open) return;
    // The mode stays in force after the messages are shown; a caller that needs another one must
    // set it again.
    Set_Mode(mode);
    const MESSAGE_CONTEXT& ctx = contexts[number];
    if (mode == MESSAGE_MODE_STDOUT) {
        for (const auto& e : ctx.entries) Report_Message("%s", e.c_str());
        return;
    }
    if (mode == MESSAGE_MODE_AREA) {
        if (no_screen) {
            // Route sees area mode together with no_screen and switches to standard output.
            for (const auto& e : ctx.entries) Route(e);  // falls back to standard output
        } else {
            Run_Message_Window(number);
        }
        return;
    }
    // Every remaining mode shows a message box. Its lines are filled in as plain text, so marks
    // and the final '\n' are taken off a copy; the entries stay unchanged.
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
    // Also gives 0 when no question can be shown, so 0 does not prove that the user declined.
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

// Both functions return the answer in the same sense; they differ in the default handed to the
// question.
int Ask_Current_Messages_Yes() { return Ask_Current(1); }
int Ask_Current_Messages_No() { return Ask_Current(0); }

void Write_Messages_to_Print_List(FILE* oli) {
    Open_Message_List(4);
    // With no open context the list stays empty but is still written. Cutting the last byte of an
    // entry is valid because each one ends in '\n'.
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
    // The result answers whether to show the hint again: 1 while the box is not ticked, also when
    // no window appeared, and 0 once it is ticked.
    return check_box_value == 0 ? 1 : 0;
}

// The opposite sense to the hint box: 1 means ticked. A null or empty label shows the window
// without a check box and gives 0.
int Show_Messages_with_Check_Box(const char* label) {
    check_box_value = 0;
    check_box_label = label ? label : "";
    int result = 0;
    if (output_on && contexts[current_context].open) {
        Show_Context_Messages(current_context, MESSAGE_MODE_AREA);
        result = check_box_value != 0 ? 1 : 0;
    }
    // A label left here would put the check box into the next message window as well.
    check_box_label.clear();
    return result;
}

void Enable_Progress_Window() { progress_allowed = true; }
void Disable_Progress_Window() { progress_allowed = false; }

// records needs n + 1 elements: for n = 3 these are records 0 to 3. The caller fills in titles,
// width and maxima between this call and Open_Progress_Window; an unset width of -1 is raised to
// 200 there.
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
        // Counts and labels start afresh here and the maximum comes from the record, so values set
        // for a stage before the opening are lost.
        stage_slots[i].count = 0;
        stage_slots[i].label.clear();
        stage_slots[i].maximum = records[i + 1].value_a;
    }
    if (!progress_centre_set) {
        progress_cx = NPIXEL_X / 2;
        progress_cy = NPIXEL_Y / 2;
        progress_centre_set = true;
    }
    // The inner std::max keeps the upper bound from falling below 200 on a narrow screen, since
    // std::clamp needs its bounds in order.
    const int w = std::clamp(records[0].value_a, 200, std::max(200, NPIXEL_X - 44));
    // Three stages give 48 * 3 + 31 = 175 px, unless the screen is too low for that.
    const int h = std::min(48 * n + 31, NPIXEL_Y - 87);
    int left = progress_cx - (w + 14) / 2;
    int top = progress_cy - (h + 42) / 2;
    int right = left + w + 13;
    int bottom = top + h + 41;
    // The corners are passed by address and may come back moved, so the centre is computed again
    // from them and the next window opens in the same place.
    Check_Prop_Sheet_Frames(&left, &top, &right, &bottom);
    progress_cx = left + (w + 14) / 2;
    progress_cy = top + (h + 42) / 2;
    Define_Prop_Sheet(left, top, right, bottom, 1, 0, records[0].title, 40, 1);
    progress_area = Open_SVA(left + 14, top + 42, right - 14, bottom - 14, 0, 0);
    if (progress_area >= 0) {
        Set_SVA_Background_Colour(progress_area, progress_background);
        Set_SVA_Activity(progress_area, 0);  // nothing drawn before the first change of a stage
    }
    Activate_Prop_Sheet();
    pxBuff(buffering);
    pxFlsh();
}

int Is_Progress_Window_Open() { return progress_records && progress_allowed ? 1 : 0; }

void Set_Progress_Label(int stage, const char* label) {
    if (!Valid_Stage(stage) || !label) return;
    stage_slots[stage].label = std::string(label).substr(0, 99);
    if (Is_Progress_Window_Open()) Draw_Progress_Stages();
}

// A new maximum restarts the count at 0; a value below 1 makes the stage inactive and grey.
void Set_Progress_Maximum(int stage, int maximum) {
    if (!Valid_Stage(stage)) return;
    stage_slots[stage].maximum = maximum;
    stage_slots[stage].count = 0;
    if (Is_Progress_Window_Open()) Draw_Progress_Stages();
}

void Step_Progress(int stage) {
    // Steps of an inactive stage are ignored, so a caller may step without checking whether the
    // stage is in use.
    if (!Valid_Stage(stage) || stage_slots[stage].maximum <= 0) return;
    ++stage_slots[stage].count;
    if (Is_Progress_Window_Open()) Draw_Progress_Stages();
}

void Step_Progress_with_Label(int stage, const char* label) {
    if (!Valid_Stage(stage)) return;
    // The label is stored even for an inactive stage and appears once that stage gets a maximum.
    // Label and count change with a single redraw.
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
    if (progress_records && progress_allowed) {
        // The area lies on the sheet, so it is closed first.
        if (progress_area >= 0) Close_SVA(progress_area);
        Undefine_Prop_Sheet();
    }
    progress_area = -1;
    // From here on the caller may release its records. The slots keep their values, so counts and
    // maxima can still be read after closing.
    progress_records = nullptr;
}

int Get_Progress_Count(int stage) { return Valid_Stage(stage) ? stage_slots[stage].count : 0; }
int Get_Progress_Maximum(int stage) { return Valid_Stage(stage) ? stage_slots[stage].maximum : 0; }

void Show_Busy_Text(const char* text) {
    const int cx = NPIXEL_X / 2;
    const int cy = NPIXEL_Y / 2;
    // The first call builds the box and starts the animation; later calls repaint just the text
    // strip.
    if (!busy_shown) {
        Init_Message();
        for (int i = 0; i < 6; ++i) Fill_Message(" ");
        Fill_Message("................... Bitte etwas Geduld ...................");
        Fill_Message(" ");
        Show_Message();
        Start_Wait_Animation(cx - 48, cy - 62);
    }
    // The animation thread draws beside the strip; the strip is drawn under its lock.
    std::lock_guard<std::mutex> lock(Lock_Feedback_Raster());
    // The strip is painted over first, or a shorter text would leave remains of the previous one.
    pxFgc(GetKTWColor(-1));
    pxRect(cx - 131, cy + 47, cx + 123, cy + 59);
    pxFgc(BLACK_CI);
    pxSFnt(FONT_SMALL);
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
    // Changes the text of a box already shown but does not open one.
    if (!output_on || !format || !busy_shown) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(busy_update_buffer, sizeof busy_update_buffer, format, args);
    va_end(args);
    Show_Busy_Text(busy_update_buffer);
}

void Close_Busy_Message() {
    if (!output_on || !busy_shown) return;
    // The animation is stopped before the box goes, because its thread would otherwise keep
    // drawing on the restored screen.
    Stop_Wait_Animation();
    Quit_Message();
    busy_shown = false;
}

int Is_Busy_Box_Shown() { return busy_shown ? 1 : 0; }
