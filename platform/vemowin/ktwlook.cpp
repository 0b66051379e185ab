// The shared look of sheets, editors, menus and boxes, and the modal box they build on.
#include "platform/vemowin/ktwlook.h"

#include "platform/system/messages.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/ktwwindow.h"

#include <algorithm>

namespace ktwlook {

// Colours of the palette's cube or standard entries, so the look takes no free entry.
const Colours& Look() {
    // Worked out once, on the first call, and kept: the palette has to be set up by then, and
    // later palette changes are not followed.
    static const Colours c = [] {
        Colours k;
        k.face = Nearest_RGB_Color(204, 204, 204);
        k.light = Nearest_RGB_Color(255, 255, 255);
        k.shadow = Nearest_RGB_Color(128, 128, 128);
        k.dark = Nearest_RGB_Color(51, 51, 51);
        k.title = Nearest_RGB_Color(0, 51, 153);
        k.title_text = k.light;
        k.field = k.light;
        k.text = Nearest_RGB_Color(0, 0, 0);
        k.grey = Nearest_RGB_Color(153, 153, 153);
        k.highlight = Nearest_RGB_Color(0, 102, 204);
        k.highlight_text = k.light;
        k.tip = Nearest_RGB_Color(255, 255, 204);
        k.ok = Nearest_RGB_Color(0, 153, 0);
        k.cancel = Nearest_RGB_Color(204, 0, 0);
        k.remove = Nearest_RGB_Color(153, 51, 0);
        k.list = k.light;
        return k;
    }();
    return c;
}

// Draws in the given font and colour and puts both back. Pop_RFont sets the font and Push_RFont
// gives the former one back, so the two must stay paired in this order.
void Text(int x, int y, const std::string& text, int colour, int font) {
    if (text.empty()) return;
    int keep = 0;
    pxQFgc(&keep);
    Pop_RFont(font);
    pxFgc(colour);
    pxText(x, y, text.c_str(), static_cast<int>(text.size()));
    Push_RFont();
    pxFgc(keep);
}

// The width depends on the font, so it must be measured with the same font code that Text draws
// with.
int Text_Width(const std::string& text, int font) {
    Pop_RFont(font);
    const int w = pxQTxX(text.c_str(), static_cast<int>(text.size()));
    Push_RFont();
    return w;
}

void Fill(int x0, int y0, int x1, int y1, int colour) {
    int keep = 0;
    pxQFgc(&keep);
    const int fill = pxQFA();
    if (fill) pxSFA(0);
    pxFgc(colour);
    pxRect(x0, y0, x1, y1);
    pxFgc(keep);
}

void Outline(int x0, int y0, int x1, int y1, int colour) {
    int keep = 0;
    pxQFgc(&keep);
    pxFgc(colour);
    pxLine(x0, y0, x1, y0);
    pxLine(x1, y0, x1, y1);
    pxLine(x1, y1, x0, y1);
    pxLine(x0, y1, x0, y0);
    pxFgc(keep);
}

namespace {
// Handle of the screen kept under the tooltip, 0 while none is shown. There is one slot, so one
// tooltip at a time.
int tip_saved = 0;

// Splits at newlines and keeps empty parts: a text that ends in a newline gives an empty last
// line, and an empty text gives one empty line.
std::vector<std::string> Lines_Of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}
}  // namespace

// Sizes the box by its widest line, puts it 20 pixels below (x, y) and moves it back where it
// would leave the screen. On a screen 800 wide, a text 100 wide at x = 750 would reach 860; right
// becomes 791 and left 681.
void Show_Tip(int x, int y, const std::string& text) {
    // The old tooltip goes first: its handle would be overwritten, and its picture would get into
    // the screen saved for the new one.
    Hide_Tip();
    if (text.empty()) return;
    const std::vector<std::string> lines = Lines_Of(text);
    Pop_RFont(FONT_NORMAL);
    int w = 0;
    for (const std::string& l : lines) w = std::max(w, pxQTxX(l.c_str(), static_cast<int>(l.size())));
    const int line_height = RFONT_HEIGHT;
    Push_RFont();
    int left = x, top = y + 20;
    int right = left + w + 10, bottom = top + static_cast<int>(lines.size()) * line_height + 5;
    if (right >= NPIXEL_X - 8) {
        right = NPIXEL_X - 9;
        left = right - w - 10;
    }
    if (bottom >= NPIXEL_Y - 8) {
        bottom = NPIXEL_Y - 9;
        top = bottom - (static_cast<int>(lines.size()) * line_height + 5);
    }
    tip_saved = Save_Screen_Rectangle(left, top, right, bottom);
    Fill(left, top, right, bottom, Look().tip);
    Outline(left, top, right, bottom, Look().text);
    for (size_t k = 0; k < lines.size(); ++k)
        Text(left + 5, top + static_cast<int>(k + 1) * line_height, lines[k], Look().text);
    pxFlsh();
}

void Hide_Tip() {
    if (!tip_saved) return;
    Restore_Screen_Rectangle(tip_saved);
    tip_saved = 0;
    pxFlsh();
}

// Builds the box as a property sheet on top of the stack, runs the sheet editor and removes the
// sheet again, so a box can open over a sheet that is being edited. If no sheet can be defined,
// the box is not shown and the answer is escape_value.
int Run_Box(const std::string& title, const std::vector<std::string>& lines, const std::vector<Box_Button>& buttons,
            int return_value, int escape_value) {
    int text_w = Text_Width(title, FONT_NORMAL_BOLD) + 20;
    for (const std::string& l : lines) text_w = std::max(text_w, Text_Width(l));
    int buttons_w = 0;
    for (const Box_Button& b : buttons) buttons_w += std::max(70, Text_Width(b.text) + 20) + 10;
    // Take three lines, a widest text of 300 pixels and one button of the minimum width: the
    // button's slot is 70 + 10, so w = max(340, 110, 220) = 340 and h = 22 + 16 + 54 + 50 = 142.
    // Both are held at least 20 pixels below the screen's size.
    const int w = std::min(NPIXEL_X - 20, std::max({text_w + 40, buttons_w + 30, 220}));
    const int h = std::min(NPIXEL_Y - 20, 22 + 16 + static_cast<int>(lines.size()) * 18 + 50);
    int x0 = (NPIXEL_X - w) / 2, y0 = (NPIXEL_Y - h) / 2, x1 = x0 + w - 1, y1 = y0 + h - 1;
    Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
    if (Define_Prop_Sheet(x0, y0, x1, y1, 1, 1, title.c_str(), 0, 1) < 0) return escape_value;
    for (size_t k = 0; k < lines.size(); ++k)
        Add_Text_to_PS(x0 + 20, y0 + 22 + 24 + static_cast<int>(k) * 18, lines[k].c_str());
    // Centres the row; the 10 takes back the gap counted after the last button. With w = 340 and
    // two slots of 80 the row starts at x0 + 95, and the second button at x0 + 175.
    int bx = x0 + (w - buttons_w + 10) / 2;
    int focus = 0;
    for (const Box_Button& b : buttons) {
        const int handle = Add_Single_Button_to_PS(bx, y1 - 32, 1, b.value, b.text.c_str(), nullptr, 0);
        if (b.value == return_value) focus = handle;
        bx += std::max(70, Text_Width(b.text) + 20) + 10;
    }
    // Escape belongs to the escape answer: a hidden break button outside the screen.
    const int escape = Add_Single_Button_to_PS(-1000, -1000, 1, escape_value, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Change_Activity_PS(escape, 1);
    if (focus) {
        int keep_x = 0, keep_y = 0;
        msStat(&keep_x, &keep_y);
        // Called for its side effect: it marks the button as the one that Return presses. It also
        // moves the mouse, so the position is read before and set again after.
        Move_Mouse_Cursor_to_Button_of_PS(focus, 0, 0);
        msStCu(keep_x, keep_y);
    }
    Activate_Prop_Sheet();
    const int answer = Edit_Prop_Sheet();
    Undefine_Prop_Sheet();
    return answer;
}

// The caller removes the box by giving the returned handle to Restore_Screen_Rectangle; this box
// is not on the sheet stack. Three lines make it 22 + 16 + 54 + 10 = 102 pixels high.
int Draw_Box(const std::string& title, const std::vector<std::string>& lines) {
    int w = Text_Width(title, FONT_NORMAL_BOLD) + 20;
    for (const std::string& l : lines) w = std::max(w, Text_Width(l));
    w = std::min(NPIXEL_X - 20, std::max(w + 40, 220));
    const int h = std::min(NPIXEL_Y - 20, 22 + 16 + static_cast<int>(lines.size()) * 18 + 10);
    int x0 = (NPIXEL_X - w) / 2, y0 = (NPIXEL_Y - h) / 2, x1 = x0 + w - 1, y1 = y0 + h - 1;
    Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
    const int saved = Save_Screen_Rectangle(x0, y0, x1, y1);
    if (!saved) return 0;
    const Colours& c = Look();
    Draw_Prop_Sheet_Box(x0, y0, x1, y1);
    Fill(x0 + 3, y0 + 3, x1 - 3, y0 + 22, c.title);
    Text(x0 + 8, y0 + 17, title, c.title_text, FONT_NORMAL_BOLD);
    for (size_t k = 0; k < lines.size(); ++k) Text(x0 + 20, y0 + 46 + static_cast<int>(k) * 18, lines[k], c.text);
    pxFlsh();
    return saved;
}

void Install_Message_Screen() {
    KTW_MESSAGE_SCREEN screen;
    // A box that comes before the first wait for input (a read error of the input file while
    // the program starts) opens the window that the run asks for: the window opens at the
    // first wait otherwise, after the box had been passed by unseen.
    screen.shown = [] {
        if (KTW_Screen_Surface() == nullptr) return false;
        KTW_Window_Ensure();
        return KTW_Interactive_Run();
    };
    screen.run_box = [](const std::string& title, const std::vector<std::string>& lines,
                        const std::vector<std::pair<std::string, int>>& buttons, int return_value, int escape_value) {
        std::vector<Box_Button> shown;
        for (const auto& [text, value] : buttons) shown.push_back({text, value});
        return Run_Box(title, lines, shown, return_value, escape_value);
    };
    screen.draw_box = Draw_Box;
    screen.remove_box = [](int handle) { Restore_Screen_Rectangle(handle); };
    screen.flush = pxFlsh;
    screen.closing_exhausted_run = KTW_Closing_Exhausted_Run;
    KTW_Set_Message_Screen(screen);
}

}  // namespace ktwlook
