#include "sheetkit/buttonmenu.h"

#include "sheetkit/feedback.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/vemowin/dibpicture.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "sheetkit/textcell.h"

namespace {

int row_dx = 0, row_dy = 0;
int column_dx = 0, column_dy = 0;

int Text_Width(const char* text) {
    if (text == nullptr) return 0;
    return pxQTxX(text, static_cast<int>(std::strlen(text)));
}

const char* Tip(const BUTTON_MENU& m, int i) { return m.tips != nullptr && m.tips[i] != nullptr ? m.tips[i] : ""; }

// Runs the defined menu sheet and remembers the pointer's offset from the menu's corner.
int Run_Menu(const BUTTON_MENU& m, int left, int top, int* dx, int* dy) {
    msStCu(left + *dx, top + *dy);
    Activate_Prop_Sheet();
    pxBuff(pxBuff(-1));
    int result = Edit_Prop_Sheet();
    KTWMESSAGE message{};
    GetKTWMessage(1, &message);
    int mx = 0, my = 0;
    msStat(&mx, &my);
    *dx = mx - left;
    *dy = my - top;
    if (result == m.n + 1) result = -1;
    Undefine_Prop_Sheet();
    return result;
}

}  // namespace

int Run_Button_Row_Menu(BUTTON_MENU m) {
    const int lh = RFONT_HEIGHT;
    const int bw = m.button_width, bh = m.button_height, n = std::max(m.n, 0);
    Pop_RFont(0);
    const int tw = Text_Width(m.title);
    const int r = n * bw + 5 * (n - 1);
    int w = r + 16;
    int m_off = 8, start = 7, title_x;
    if (w < tw) {
        w = tw + 16;
        m_off = (w - r) / 2;
        start = m_off - 1;
        title_x = 8;
    } else {
        title_x = (w - tw) / 2;
    }
    const int h = lh + 20 + bh;
    int x0 = m.left, y0 = m.top, x1 = m.left + w, y1 = m.top + h;
    Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
    Animate_Zoom_Rectangle(m.origin_x, m.origin_y, m.origin_x + w / 2, m.origin_y + h / 2, x0, y0, x1, y1);
    Define_Prop_Sheet(x0, y0, x1, y1, 0, 0, "", n, 0);
    pxFgc(BLACK_CI);
    if (m.title != nullptr) {
        const int len = static_cast<int>(std::strlen(m.title));
        pxText(x0 + title_x, y0 + lh + 6, m.title, len);
        pxText(x0 + title_x - 1, y0 + lh + 6, m.title, len);
    }
    Push_RFont();
    BUTTON_PICTURE blank{};
    Init_Blank_Button_Picture(&blank, bw, bh);
    for (int i = 0; i < n; ++i) {
        const int handle =
            Add_Single_Button_to_PS(x0 + start + i * (bw + 5), y0 + lh + 12, 1, i + 1, nullptr, &blank, 0);
        Set_Comment_to_Button_PS(handle, Tip(m, i));
    }
    if (m.strip != nullptr)
        pxDrawTransparentDIB(m.strip, x0 + start + 1, y0 + lh + 13, x0 + start + 1 + n * (bw + 5), y0 + lh + 13 + bh,
                             201, -1, 192, 192, 192);
    if (row_dx == 0) row_dx = m_off + bw / 2;
    if (row_dy == 0) row_dy = lh + 12 + bh / 2;
    const int result = Run_Menu(m, x0, y0, &row_dx, &row_dy);
    std::free(const_cast<unsigned char*>(blank.rows));
    return result;
}

int Run_Button_Column_Menu(BUTTON_MENU m) {
    const int lh = RFONT_HEIGHT;
    const int bw = m.button_width, bh = m.button_height, n = std::max(m.n, 0);
    Pop_RFont(0);
    const int tw = Text_Width(m.title);
    int w = std::max(bw + 16, tw + 16);
    for (int i = 0; i < n; ++i) w = std::max(w, bw + 21 + Text_Width(Tip(m, i)));
    const int h = n * bh + lh + 12 + 8 + 5 * (n - 1);
    int x0 = m.left, y0 = m.top, x1 = m.left + w, y1 = m.top + h;
    Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
    Animate_Zoom_Rectangle(m.origin_x, m.origin_y, m.origin_x + w / 2, m.origin_y + h / 2, x0, y0, x1, y1);
    Define_Prop_Sheet(x0, y0, x1, y1, 0, 0, "", n, 0);
    pxFgc(BLACK_CI);
    if (m.title != nullptr) {
        const int len = static_cast<int>(std::strlen(m.title));
        pxText(x0 + 8, y0 + lh + 6, m.title, len);
        pxText(x0 + 9, y0 + lh + 6, m.title, len);
    }
    BUTTON_PICTURE blank{};
    Init_Blank_Button_Picture(&blank, bw, bh);
    const int bx = x0 + w - 8 - bw;
    for (int i = 0; i < n; ++i) {
        const int by = y0 + lh + 12 + i * (bh + 5);
        const int handle = Add_Single_Button_to_PS(bx, by, 1, i + 1, nullptr, &blank, 0);
        Set_Comment_to_Button_PS(handle, Tip(m, i));
        const char* tip = Tip(m, i);
        pxText(x0 + 8, by + (lh + bh) / 2 + 1, tip, static_cast<int>(std::strlen(tip)));
    }
    if (m.strip != nullptr)
        pxDrawTransparentDIB(m.strip, bx + 1, y0 + lh + 13, bx + 1 + bw, y0 + 1 + n * (bh + 5) + lh + 12, 201, -1, 192,
                             192, 192);
    if (column_dx == 0) column_dx = bw / 2 + 8;
    if (column_dy == 0) column_dy = lh + 12 + bh / 2;
    const int result = Run_Menu(m, x0, y0, &column_dx, &column_dy);
    std::free(const_cast<unsigned char*>(blank.rows));
    Push_RFont();
    return result;
}
