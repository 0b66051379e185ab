// The multi-line text editor element of the view areas: word-wrapped lines of 14 px, a line
// cursor, mouse selection with automatic scrolling, the cursor keys, copy, cut and paste through
// the clipboard, a context menu with the special characters, and gauges of how full the buffer
// is and where the view stands.
//
// The caller's buffer holds at most buffer-size characters and the terminator and ends with a
// newline, the editor's end mark: the cursor never passes it and Delete keeps it. Insertions
// beyond the buffer size are dropped character by character (a paste inserts what fits).
#include "sheetkit/sva_look.h"

#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwframe.h"
#include "platform/vemowin/ktwedit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kLine = 14;

SVA_EDITOR_STATE* current = nullptr;
SVA_ELEMENT* current_element = nullptr;

struct Colours {
    int cursor, selection, fill, scroll;
};
const Colours& Col() {
    static const Colours c{Nearest_Color_Index(0, 0, 255), Nearest_Color_Index(153, 180, 209),
                           Nearest_Color_Index(255, 140, 140), Nearest_Color_Index(88, 199, 143)};
    return c;
}

int Width(const SVA_EDITOR_STATE& s, const char* text, int n) {
    if (n <= 0) return 0;
    if (s.font == FONT_FIELD) return n * 8 - 3;
    return pxQTxX(text, n);
}

int Length(const SVA_ELEMENT& e) { return static_cast<int>(strnlen(e.text, static_cast<size_t>(e.buffer_size))); }
// Offset of the final newline (the end mark), or the length when there is none.
int End_Mark(const SVA_ELEMENT& e) {
    const int n = Length(e);
    return n > 0 && e.text[n - 1] == '\n' ? n - 1 : n;
}

// Builds the line table with the editor's font current.
void Layout(const SVA_ELEMENT& e, SVA_EDITOR_STATE& s, int X, int X1) {
    s.lines.clear();
    const int wrap = X1 - X - 20;
    const char* t = e.text;
    const int n = Length(e);
    int p = 0;
    for (;;) {
        s.lines.push_back(p);
        if (p >= n) break;
        if (t[p] == '\n') {
            ++p;
            continue;
        }
        int k = 1;
        bool exceeded = false;
        while (p + k <= n) {
            if (Width(s, t + p, k) > wrap) {
                exceeded = true;
                break;
            }
            if (t[p + k - 1] == '\n' || p + k == n) break;
            ++k;
        }
        int len = k;
        if (exceeded) {
            int blank = -1;
            for (int i = k - 1; i >= 0; --i)
                if (t[p + i] == ' ') {
                    blank = i;
                    break;
                }
            if (blank >= 0) len = blank + 1;
            else if (p + k < n && t[p + k] == '\n') len = k + 1;
        }
        p += std::max(1, len);
    }
}

int Cursor_Line(const SVA_EDITOR_STATE& s) {
    if (s.lines.size() < 2) return 0;
    int line = 0;
    for (size_t k = 0; k < s.lines.size(); ++k)
        if (s.lines[k] <= s.cursor) line = static_cast<int>(k);
    return line;
}

void Hide_Cursor(SVA_EDITOR_STATE& s) {
    if (s.cursor_x == 0) return;
    int keep = 0;
    pxQFgc(&keep);
    pxFgc(s.background);
    pxLine(s.cursor_x, s.cursor_y - 10, s.cursor_x, s.cursor_y + 4);
    pxFgc(keep);
    s.cursor_x = 0;
}

void Show_Cursor(const SVA_ELEMENT& e, SVA_EDITOR_STATE& s) {
    Hide_Cursor(s);
    const int line = Cursor_Line(s);
    if (line < s.first_line || line > s.first_line + s.visible_lines) return;
    const int start = s.lines[static_cast<size_t>(line)];
    Pop_RFont(s.font);
    const int x = s.cursor == start ? s.left + 7 : s.left + 7 + Width(s, e.text + start, s.cursor - start) + 2;
    Push_RFont();
    const int y = s.top + (line - s.first_line) * kLine + 16;
    int keep = 0;
    pxQFgc(&keep);
    pxFgc(Col().cursor);
    pxLine(x, y - 10, x, y + 4);
    pxFgc(keep);
    s.cursor_x = x;
    s.cursor_y = y;
    pxFlsh();
}

void Redraw(SVA_ELEMENT& e) {
    SVA_EDITOR_STATE& s = *e.editor;
    Draw_SVA_Text_Editor(e, s.left, s.top, s.right, s.bottom);
    pxFlsh();
}

void Scroll_To_Cursor(SVA_ELEMENT& e) {
    SVA_EDITOR_STATE& s = *e.editor;
    const int line = Cursor_Line(s);
    int first = s.first_line;
    if (line < first) first = line;
    if (first < line - s.visible_lines) first = line - s.visible_lines;
    if (first != s.first_line) {
        s.first_line = first;
        Redraw(e);
    }
}

void Refresh(SVA_ELEMENT& e) {
    Hide_Cursor(*e.editor);
    Redraw(e);
    Scroll_To_Cursor(e);
    Show_Cursor(e, *e.editor);
}

void Clear_Selection(SVA_ELEMENT& e) {
    SVA_EDITOR_STATE& s = *e.editor;
    s.selection_start = s.selection_end = 0;
    Hide_Cursor(s);
    Redraw(e);
    Show_Cursor(e, s);
}

void Cursor_From_Mouse(SVA_ELEMENT& e, int mx, int my) {
    SVA_EDITOR_STATE& s = *e.editor;
    if (s.lines.empty()) return;
    const int count = static_cast<int>(s.lines.size());
    const int line = std::clamp((my - s.top - 7) / kLine + s.first_line, 0, count - 1);
    if (line == count - 1) {
        s.cursor = End_Mark(e);
        return;
    }
    const int start = s.lines[static_cast<size_t>(line)];
    const int next = s.lines[static_cast<size_t>(line + 1)];
    const int mxr = mx - s.left - 7;
    Pop_RFont(s.font);
    int p = 0;
    const int last = std::max(0, next - start - 1);
    while (p < last && e.text[start + p] != '\n' && !(mxr < Width(s, e.text + start, p) + 2)) ++p;
    if (p > 0 &&
        std::abs(mxr - (Width(s, e.text + start, p - 1) + 2)) < std::abs(mxr - (Width(s, e.text + start, p) + 2)))
        --p;
    Push_RFont();
    s.cursor = std::min(start + std::min(p, last), End_Mark(e));
}

void Move_Cursor(SVA_ELEMENT& e, int dx, int dlines) {
    SVA_EDITOR_STATE& s = *e.editor;
    s.selection_start = s.selection_end = 0;
    s.cursor += dx;
    const int count = static_cast<int>(s.lines.size());
    const int line = Cursor_Line(s);
    if (dlines != 0 && !(line == 0 && dlines < 0) && !(line >= count - 2 && dlines > 0)) {
        Pop_RFont(s.font);
        const int start = s.lines[static_cast<size_t>(std::clamp(line, 0, count - 1))];
        const int w = Width(s, e.text + start, s.cursor - start);
        const int target = std::clamp(line + dlines, 0, count - 1);
        const int ts = s.lines[static_cast<size_t>(target)];
        const int te = target + 1 < count ? s.lines[static_cast<size_t>(target + 1)] - 1 : Length(e);
        int p = ts;
        while (p < te && e.text[p] != '\n' && Width(s, e.text + ts, p - ts) < w - 2) ++p;
        s.cursor = p;
        Push_RFont();
    }
    s.cursor = std::clamp(s.cursor, 0, End_Mark(e));
    Hide_Cursor(s);
    Scroll_To_Cursor(e);
    Show_Cursor(e, s);
}

bool Has_Selection(const SVA_EDITOR_STATE& s) { return s.selection_end > s.selection_start; }

void Delete_Selection(SVA_ELEMENT& e) {
    SVA_EDITOR_STATE& s = *e.editor;
    if (!Has_Selection(s)) return;
    const int n = Length(e);
    std::memmove(e.text + s.selection_start, e.text + s.selection_end, static_cast<size_t>(n - s.selection_end + 1));
    std::memset(e.text + n - (s.selection_end - s.selection_start), 0,
                static_cast<size_t>(s.selection_end - s.selection_start));
    s.cursor = s.selection_start;
    s.selection_start = s.selection_end = 0;
    Refresh(e);
}

void Insert(SVA_ELEMENT& e, int code) {
    SVA_EDITOR_STATE& s = *e.editor;
    if (Has_Selection(s)) Delete_Selection(e);
    const int n = Length(e);
    if (n >= e.buffer_size) return;  // full: nothing more fits
    std::memmove(e.text + s.cursor + 1, e.text + s.cursor, static_cast<size_t>(n - s.cursor + 1));
    e.text[s.cursor] = static_cast<char>(code == 13 ? 10 : code);
    ++s.cursor;
}

void Copy_Selection(const SVA_ELEMENT& e) {
    const SVA_EDITOR_STATE& s = *e.editor;
    if (!Has_Selection(s)) return;
    const std::string part(e.text + s.selection_start, static_cast<size_t>(s.selection_end - s.selection_start));
    KTWSetClipboardText(part.c_str());
}

int Insert_Special_Character(int x, int y) {
    const int c = Get_UserSelected_SpecialCharacter(x, y);
    if (c < 0 || !current_element) return 0;
    Insert(*current_element, c);
    return 0;
}

void Draw_Gauges(const SVA_ELEMENT& e) {
    const SVA_EDITOR_STATE& s = *e.editor;
    int keep = 0;
    pxQFgc(&keep);
    pxFgc(s.background);
    pxRect(s.left + 2, s.bottom - 3, s.right - 3, s.bottom - 2);
    pxRect(s.right - 3, s.top + 2, s.right - 2, s.bottom - 4);
    pxFgc(Col().fill);
    const int filled =
        static_cast<int>(static_cast<double>(Length(e)) / std::max(1, e.buffer_size) * (s.right - s.left - 7));
    pxRect(s.left + 2, s.bottom - 3, s.left + 2 + filled, s.bottom - 2);
    const int count = static_cast<int>(s.lines.size());
    if (count > s.visible_lines && count > 1) {
        const float h = static_cast<float>(s.bottom - s.top - 4);
        const float k = static_cast<float>(count - 1);
        pxFgc(Col().scroll);
        pxRect(s.right - 3, s.top + 2 + static_cast<int>(h * s.first_line / k), s.right - 2,
               s.top + 2 + static_cast<int>(h * (s.first_line + s.visible_lines + 1) / k));
    }
    pxFgc(keep);
    pxFlsh();
}

bool Inside_Editor(const SVA_EDITOR_STATE& s, int x, int y) {
    return x >= s.left && x <= s.right && y >= s.top && y <= s.bottom;
}

}  // namespace

void Draw_SVA_Text_Editor(const SVA_ELEMENT& ce, int X, int Y, int X1, int Y1) {
    if (!ce.text || !ce.editor) return;
    SVA_ELEMENT& e = const_cast<SVA_ELEMENT&>(ce);
    SVA_EDITOR_STATE& s = *e.editor;
    int vx0 = 0, vy0 = 0, vx1 = 0, vy1 = 0;
    pxQVwp(&vx0, &vy0, &vx1, &vy1);
    const int cx0 = std::max(vx0, X + 1), cy0 = std::max(vy0, Y + 1);
    const int cx1 = std::min(vx1, X1 - 1), cy1 = std::min(vy1, Y1 - 1);
    int keep = 0;
    pxQFgc(&keep);
    if (cx0 <= cx1 && cy0 <= cy1) {
        pxView(cx0, cy0, cx1, cy1);
        pxFgc(e.param2);
        pxRect(X + 1, Y + 1, X1 - 1, Y1 - 1);
    }
    s.visible_lines = (Y1 - Y - 22) / kLine;
    Pop_RFont(s.font);
    Layout(e, s, X, X1);
    int base = Y + 16;
    const int count = static_cast<int>(s.lines.size());
    for (int i = s.first_line; i < count && cx0 <= cx1 && cy0 <= cy1; ++i) {
        const int rel = i - s.first_line;
        if (rel > s.visible_lines) break;
        const int start = s.lines[static_cast<size_t>(i)];
        const int next = i + 1 < count ? s.lines[static_cast<size_t>(i + 1)] : Length(e);
        if (Has_Selection(s) && s.selection_start < next && s.selection_end > start) {
            const int a = std::max(s.selection_start, start), b = std::min(s.selection_end, next);
            pxFgc(Col().selection);
            pxRect(X + 8 + Width(s, e.text + start, a - start), base - 10, X + 8 + Width(s, e.text + start, b - start),
                   base + 2);
        }
        int len = next - start;
        if (len > 0 && e.text[start + len - 1] == '\n') --len;
        if (len > 0) {
            pxFgc(e.colour);
            pxText(X + 7, base, e.text + start, len);
        }
        base += kLine;
    }
    s.cursor_x = 0;
    Push_RFont();
    pxFgc(keep);
    pxView(vx0, vy0, vx1, vy1);
}

void SVA_Run_Text_Editor(SCROLLABLE_VIEW_AREA& area, SVA_ELEMENT& e, int X, int Y, int X1, int Y1) {
    if (!e.text || !e.editor || (e.enabled && *e.enabled == 0)) return;
    SVA_EDITOR_STATE& s = *e.editor;
    int vx0 = 0, vy0 = 0, vx1 = 0, vy1 = 0;
    pxQVwp(&vx0, &vy0, &vx1, &vy1);
    int ax0 = 0, ay0 = 0, ax1 = 0, ay1 = 0;
    SVA_Screen_Rectangle(area, &ax0, &ay0, &ax1, &ay1);
    pxView(std::max(ax0, X), std::max(ay0, Y), std::min(ax1, X1), std::min(ay1, Y1));
    s.left = X;
    s.top = Y;
    s.right = X1;
    s.bottom = Y1;
    s.background = e.param2;
    s.text_colour = e.colour;
    current = &s;
    current_element = &e;
    Redraw(e);
    Cursor_From_Mouse(e, M_XPOS, M_YPOS);
    Show_Cursor(e, s);
    Draw_Gauges(e);
    GetKTWMessage(KTW_MSG_UPDATE, nullptr);
    static const MENUE_ENTRY menu[] = {{"Sonderzeichen", "_SPEC", Insert_Special_Character, nullptr, 0},
                                       {nullptr, nullptr, nullptr, nullptr, 0}};
    for (;;) {
        const unsigned r = GetKTWMessage(0x1400Au, nullptr);
        const int count = static_cast<int>(s.lines.size());
        if ((r & KTW_MSG_WHEEL) && M_SCROLL != 0) {
            if (M_SCROLL < 0 && s.first_line + s.visible_lines < count - 2) {
                ++s.first_line;
                Move_Cursor(e, 0, 1);
            } else if (M_SCROLL > 0 && s.first_line > 0) {
                --s.first_line;
                Move_Cursor(e, 0, -1);
            }
            Redraw(e);
            Show_Cursor(e, s);
            M_SCROLL = 0;
        } else if ((r & KTW_MSG_LEFT) && M_LEFT) {
            if (!Inside_Editor(s, M_XPOS, M_YPOS)) break;
            Hide_Cursor(s);
            Cursor_From_Mouse(e, M_XPOS, M_YPOS);
            Show_Cursor(e, s);
            const int anchor = s.cursor, px = M_XPOS, py = M_YPOS;
            bool moved = false;
            KTWMESSAGE record;
            InitKTWMessage(&record);
            record.wait_ms = 50;
            while (M_LEFT) {
                GetKTWMessage(0x40000021u, &record);
                if (!moved && std::abs(M_XPOS - px) <= 5 && std::abs(M_YPOS - py) <= 5) continue;
                moved = true;
                const int lines = static_cast<int>(s.lines.size());
                if (M_YPOS >= s.bottom && s.first_line + s.visible_lines < lines - 2) {
                    ++s.first_line;
                    Redraw(e);
                    KTWSleep(50);
                } else if (M_YPOS <= s.top && s.first_line > 0) {
                    --s.first_line;
                    Redraw(e);
                    KTWSleep(50);
                }
                Cursor_From_Mouse(e, M_XPOS, M_YPOS);
                if (s.cursor != anchor) {
                    s.selection_start = std::min(anchor, s.cursor);
                    s.selection_end = std::max(anchor, s.cursor);
                    Redraw(e);
                    Show_Cursor(e, s);
                }
            }
            if (!Has_Selection(s)) Clear_Selection(e);
        } else if ((r & KTW_MSG_RIGHT) && M_RIGHT) {
            while (M_RIGHT) Get_Mouse_Event();
            Menue_Manager(menu, M_XPOS, M_YPOS);
            Refresh(e);
        } else if (hitkey() > 0) {
            const int key = getkey();
            bool refresh = true;
            switch (key) {
                case KTW_KEY_CTRL_C:
                    Copy_Selection(e);
                    refresh = false;
                    break;
                case KTW_KEY_CTRL_V: {
                    Delete_Selection(e);
                    char paste[5000];
                    const int n = KTWGetClipboardText(paste, sizeof paste);
                    for (int i = 0; i < n && Length(e) < e.buffer_size; ++i)
                        Insert(e, static_cast<unsigned char>(paste[i]));
                    break;
                }
                case KTW_KEY_CTRL_X:
                    Copy_Selection(e);
                    Delete_Selection(e);
                    break;
                case KTW_KEY_CTRL_A:
                    s.selection_start = 0;
                    s.selection_end = End_Mark(e);
                    s.cursor = s.selection_end;
                    break;
                case KTW_KEY_LEFT:
                    Move_Cursor(e, -1, 0);
                    refresh = false;
                    break;
                case KTW_KEY_RIGHT:
                    Move_Cursor(e, 1, 0);
                    refresh = false;
                    break;
                case KTW_KEY_UP:
                    Move_Cursor(e, 0, -1);
                    refresh = false;
                    break;
                case KTW_KEY_DOWN:
                    Move_Cursor(e, 0, 1);
                    refresh = false;
                    break;
                case KTW_KEY_PAGE_UP:
                    Move_Cursor(e, 0, -std::max(1, s.visible_lines));
                    refresh = false;
                    break;
                case KTW_KEY_PAGE_DOWN:
                    Move_Cursor(e, 0, std::max(1, s.visible_lines));
                    refresh = false;
                    break;
                case KTW_KEY_HOME:
                case KTW_KEY_END: {
                    s.selection_start = s.selection_end = 0;
                    const int line = Cursor_Line(s);
                    const int lines = static_cast<int>(s.lines.size());
                    if (key == KTW_KEY_HOME || line >= lines - 1) s.cursor = s.lines[static_cast<size_t>(line)];
                    else
                        s.cursor =
                            std::max(s.lines[static_cast<size_t>(line)], s.lines[static_cast<size_t>(line + 1)] - 1);
                    s.cursor = std::min(s.cursor, End_Mark(e));
                    break;
                }
                case KTW_KEY_CTRL_HOME:
                    s.selection_start = s.selection_end = 0;
                    s.cursor = 0;
                    break;
                case KTW_KEY_CTRL_END:
                    s.selection_start = s.selection_end = 0;
                    s.cursor = End_Mark(e);
                    break;
                case KTW_KEY_BACKSPACE:
                case KTW_KEY_DELETE: {
                    if (Has_Selection(s)) {
                        Delete_Selection(e);
                        break;
                    }
                    const int p = key == KTW_KEY_BACKSPACE ? s.cursor - 1 : s.cursor;
                    const int n = Length(e);
                    if (p < 0) break;
                    if (key == KTW_KEY_DELETE && n - p <= 1) break;
                    std::memmove(e.text + p, e.text + p + 1, static_cast<size_t>(n - p));
                    if (key == KTW_KEY_BACKSPACE) --s.cursor;
                    break;
                }
                default:
                    if (key == KTW_KEY_RETURN || (key >= 32 && key <= 255)) Insert(e, key);
                    else refresh = false;
                    break;
            }
            if (refresh) Refresh(e);
        }
        Draw_Gauges(e);
    }
    Hide_Cursor(s);
    s.first_line = 0;
    Clear_Selection(e);
    Redraw(e);
    pxView(vx0, vy0, vx1, vy1);
    current = nullptr;
    current_element = nullptr;
}
