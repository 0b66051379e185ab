// Drop-down lists of the choice fields of a view area: a modal box beside the field with one
// row per item, the current item highlighted, a scroll bar when not all items fit, keyboard and
// wheel control, and a red dot on the field's arrow while the list is open.
#include "sheetkit/sva_look.h"

#include "platform/vemowin/dibpicture.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"

#include <algorithm>
#include <cstring>

namespace {

const unsigned char kUpArrow[26] = {0xFF, 0xF8, 0x80, 0x08, 0x80, 0x08, 0x80, 0x08, 0x82, 0x08, 0x87, 0x08, 0x8F,
                                    0x88, 0x9F, 0xC8, 0xBF, 0xE8, 0x80, 0x08, 0x80, 0x08, 0x80, 0x08, 0xFF, 0xF8};
const unsigned char kMarkerDot[22] = {0x00, 0x00, 0x1F, 0x00, 0x3F, 0x80, 0x7F, 0xC0, 0x7F, 0xC0, 0x7F,
                                      0xC0, 0x7F, 0xC0, 0x7F, 0xC0, 0x3F, 0x80, 0x1F, 0x00, 0x00, 0x00};

struct Colours {
    int background, highlight, track, black, white, marker;
};
const Colours& Col() {
    static const Colours c{Nearest_Color_Index(235, 255, 255), Nearest_Color_Index(0, 80, 150),
                           Nearest_Color_Index(201, 237, 237), Nearest_Color_Index(0, 0, 0),
                           Nearest_Color_Index(255, 255, 255), Nearest_Color_Index(255, 0, 0)};
    return c;
}

struct List {
    SVA_ELEMENT* e = nullptr;
    bool pictures = false;
    int left = 0, top = 0, W = 0, L = 0, R = 13;
    int count = 0, n = 0, f = 0, s = 0;
    bool highlighted = true;
    int TL = 0, offset = 0;
    double P = 0;
    int text_x = 0;  // choice list: x of the texts

    void Thumb() { offset = TL ? static_cast<int>(P * f + 0.5) : 0; }
    void Follow() {
        if (s >= f + n) ++f;
        if (s < f) --f;
        f = std::clamp(f, 0, std::max(0, count - n));
        Thumb();
    }
};

void Draw(const List& l) {
    const Colours& c = Col();
    const int mode = pxBuff(-1);
    int keep = 0;
    pxQFgc(&keep);
    const int right = l.left + l.W, bottom = l.top + l.L;
    pxFgc(c.background);
    pxRect(l.left, l.top, right, bottom);
    pxFgc(c.black);
    sva_look::Dotted_Frame(l.left, l.top, right, bottom);
    const SVA_ELEMENT& e = *l.e;
    if (!l.pictures) {
        Pop_RFont(e.font);
        for (int i = 0; i < l.n; ++i) {
            const int item = l.f + i;
            if (item < 0 || item >= l.count) continue;
            const bool hl = l.highlighted && item == l.s;
            if (hl) {
                pxFgc(c.highlight);
                pxRect(l.left + 2, l.top + 13 * i + 2, l.left + l.W - 2, l.top + 13 * i + 16);
            }
            pxFgc(hl ? c.background : e.items[item].colour);
            pxText(l.text_x, l.top + 13 * i + 13, e.items[item].text ? e.items[item].text : "", -1);
        }
        Push_RFont();
    } else {
        const int iw = e.x1, ih = e.y1;
        for (int i = 0; i < l.n; ++i) {
            const int item = l.f + i;
            if (item < 0 || item >= l.count) continue;
            const int m = l.top + i * (ih + 4);
            const bool hl = l.highlighted && item == l.s;
            if (hl) {
                pxFgc(c.white);
                pxRect(l.left + 3, m + 3, l.left + iw + 3, m + ih + 3);
            }
            pxDrawPartialTransparentDIB(e.text, 0, item * ih, iw, item * ih + ih, l.left + 3, m + 3, l.left + iw + 2,
                                        m + ih + 2, 201, -1, 255, 255, 255);
            if (hl) {
                pxFgc(c.highlight);
                for (int y : {m + 1, m + 2, m + ih + 3, m + ih + 4}) pxLine(l.left + 1, y, l.left + iw + 4, y);
                for (int x : {l.left + 1, l.left + 2, l.left + iw + 3, l.left + iw + 4})
                    pxLine(x, m + 1, x, m + ih + 4);
            }
        }
    }
    if (l.TL) {
        pxFgc(c.background);
        pxRect(right - 15, l.top + 1, right - 1, bottom - 1);
        pxFgc(c.black);
        pxMask(right - 15, l.top + 3, right - 3, l.top + 15, kUpArrow, 2);
        pxMask(right - 15, bottom - 15, right - 3, bottom - 3, sva_look::DOWN_ARROW_MASK, 2);
        pxFgc(c.track);
        pxRect(right - 13, l.top + 16, right - 5, bottom - 16);
        pxFgc(c.background);
        const int t0 = l.top + 16 + l.offset, t1 = l.top + 16 + l.offset + l.TL;
        pxRect(right - 15, t0, right - 3, t1);
        pxFgc(c.black);
        pxLine(right - 15, t0, right - 3, t0);
        pxLine(right - 15, t1, right - 3, t1);
        pxLine(right - 15, t0, right - 15, t1);
        pxLine(right - 3, t0, right - 3, t1);
    }
    pxFgc(keep);
    pxBuff(mode);
    pxFlsh();
}

int Run(List& l, int marker_x0, int marker_y0) {
    const Colours& c = Col();
    int keep = 0;
    pxQFgc(&keep);
    pxFgc(c.marker);
    pxMask(marker_x0, marker_y0, marker_x0 + 10, marker_y0 + 10, kMarkerDot, 2);
    pxFgc(keep);

    if (l.n < l.count) {
        const int T = l.L - 32;
        l.TL = std::max(6, l.n * T / l.count);
        l.P = static_cast<double>(T - l.TL) / (l.count - l.n);
        l.f = std::clamp(l.s - l.n / 2, 0, l.count - l.n);
    } else {
        l.f = 0;
        l.TL = 0;
    }
    l.Thumb();

    int vx0 = 0, vy0 = 0, vx1 = 0, vy1 = 0;
    pxQVwp(&vx0, &vy0, &vx1, &vy1);
    const int right = l.left + l.W, bottom = l.top + l.L;
    pxView(l.left, l.top, right, bottom);
    const int saved = Save_Screen_Rectangle(l.left, l.top, right, bottom);
    Save_Mouse_Position();
    // The pointer is kept on the box and the ring of pixels around it, so that a click away from
    // the list lands outside it and closes the list without choosing.
    Pop_Mouse_Move_Restriction(l.left - 1, l.top - 1, right + 1, bottom + 1);
    const int row_middle = l.pictures ? l.R / 2 : 6;
    msStCu(l.left + l.W / 2, l.top + (l.s - l.f) * l.R + row_middle);
    Draw(l);
    KTW_Note_Full_Redraw();  // the open list is a screen of its own for saved screens

    int result = 0;
    bool closed = false;
    KTWMESSAGE record;
    InitKTWMessage(&record);
    for (;;) {
        if (M_LEFT &&
            !(l.TL && M_XPOS >= right - 14 && M_XPOS > l.left && M_XPOS < right && M_YPOS > l.top && M_YPOS < bottom))
            break;
        const unsigned got = GetKTWMessage(0x14022u, &record);
        if (got & 0x10000u) {
            const int key = getkey();
            if (key == 328 || key == 336) {
                l.s = std::clamp(l.s + (key == 336 ? 1 : -1), 0, l.count - 1);
                l.highlighted = true;
                l.Follow();
            } else if (key == 13) {
                if (l.e->value) *l.e->value = l.s;
                result = 1;
                closed = true;
                break;
            } else {
                closed = true;
                break;
            }
        } else if (M_XPOS > l.left && M_XPOS < right && M_YPOS > l.top && M_YPOS < bottom) {
            const int mx = M_XPOS, my = M_YPOS;
            if (M_SCROLL != 0 && l.TL) {
                if (M_SCROLL < 0 && l.f < l.count - l.n) {
                    ++l.f;
                    ++l.s;
                } else if (M_SCROLL > 0 && l.f > 0) {
                    --l.f;
                    --l.s;
                }
                l.Thumb();
                M_SCROLL = 0;
                Draw(l);
                continue;
            }
            if (l.TL && mx >= right - 14) {
                if (M_LEFT && mx < right - 3) {
                    if (my <= l.top + 14 || (my >= bottom - 14 && my < bottom - 3)) {
                        const int step = my <= l.top + 14 ? -1 : 1;
                        while (M_LEFT) {
                            const int nf = std::clamp(l.f + step, 0, l.count - l.n);
                            if (nf != l.f) {
                                l.f = nf;
                                l.s += step;
                            }
                            l.Thumb();
                            Draw(l);
                            KTWSleep(100);
                            Get_Mouse_Event();
                        }
                    } else if (my < l.top + l.offset + 16) {
                        l.s -= l.f;
                        l.f = 0;
                        l.Thumb();
                        while (M_LEFT) Get_Mouse_Event();
                    } else if (my > l.top + l.offset + l.TL + 16) {
                        l.s += l.count - l.n - l.f;
                        l.f = l.count - l.n;
                        l.Thumb();
                        while (M_LEFT) Get_Mouse_Event();
                    } else {
                        const int press_y = my, press_offset = l.offset;
                        while (M_LEFT) {
                            Get_Mouse_Event();
                            if (M_YPOS == press_y) continue;
                            int nf = static_cast<int>((press_offset + (M_YPOS - press_y) - 0.5) / l.P);
                            nf = std::clamp(nf, 0, l.count - l.n);
                            l.offset = static_cast<int>(l.P * nf + 0.5);
                            l.s += nf - l.f;
                            l.f = nf;
                            Draw(l);
                        }
                    }
                    M_LEFT = 0;
                }
            } else {
                l.s = std::clamp(l.f + (my - l.top - 2) / l.R, 0, l.count - 1);
                l.highlighted = true;
            }
        } else {
            l.highlighted = false;
        }
        Draw(l);
    }
    if (!closed) {
        const int mx = M_XPOS, my = M_YPOS;
        while (M_LEFT) Get_Mouse_Event();
        if (mx >= l.left && mx <= right && my >= l.top && my <= bottom && l.e->value) {
            l.s = std::clamp(l.f + (my - l.top - 2) / l.R, 0, l.count - 1);
            *l.e->value = l.s;
        }
        result = 0;
    }
    Push_Mouse_Move_Restriction();
    Restore_Mouse_Position();
    Restore_Screen_Rectangle(saved);
    pxView(vx0, vy0, vx1, vy1);
    pxFlsh();
    return result;
}

}  // namespace

int Drop_Down_Choice_List(int X, int Y, SVA_ELEMENT* e) {
    if (!e || !e->items || e->param2 <= 0) return 0;
    List l;
    l.e = e;
    l.count = e->param2;
    l.s = e->value ? std::clamp(*e->value, 0, l.count - 1) : 0;
    l.R = 13;
    l.L = l.count * 13 + 6;
    l.W = e->param + e->param % 2 + 32;
    l.left = X - 7;
    l.text_x = X;
    l.n = l.count;
    const int below = NPIXEL_Y - Y;
    if (l.L < below - 30) {
        l.top = Y + 5;
    } else if (l.L < Y - 30) {
        l.top = Y - l.L - 13;
    } else if (Y <= below) {
        l.n = std::max(1, (below - 48) / 13);
        l.L = l.n * 13 + 6;
        l.top = Y + 5;
    } else {
        l.n = std::max(1, (Y - 48) / 13);
        l.L = l.n * 13 + 6;
        l.top = Y - l.L - 13;
    }
    l.n = std::min(l.n, l.count);
    return Run(l, l.left + l.W - 14, Y - 9);
}

int Drop_Down_Picture_List(int area_top, int area_bottom, int X, int Y, SVA_ELEMENT* e) {
    if (!e || e->param2 <= 0) return 0;
    List l;
    l.e = e;
    l.pictures = true;
    l.count = e->param2;
    l.s = e->value ? std::clamp(*e->value, 0, l.count - 1) : 0;
    const int iw = e->x1, ih = e->y1;
    int FH = ih + 5, W = iw + 20;
    FH += FH % 2;
    W += W % 2;
    l.W = W;
    l.R = ih + 4;
    l.L = l.count * l.R + 6;
    l.n = l.count;
    const int below = area_bottom - Y - FH, above = Y - area_top;
    if (l.L < below - 7) {
        l.top = Y + FH;
    } else if (l.L < above - 15) {
        l.top = Y - l.L;
    } else if (below >= above - 8) {
        l.n = std::max(1, (below - 25) / l.R);
        l.L = l.n * l.R + 6;
        l.top = Y + FH;
    } else {
        l.n = std::max(1, (above - 33) / l.R);
        l.L = l.n * l.R + 6;
        l.top = Y - l.L;
    }
    if (l.count > 3 * l.n) {
        const int m = (NPIXEL_Y - Y - l.R - 10) / l.R;
        if (l.n < m) {
            l.n = std::min(l.count / 2, m);
            l.L = l.n * l.R + 6;
            l.top = Y + FH;
        }
    }
    l.n = std::min(l.n, l.count);
    l.left = X;
    return Run(l, X + W - 14, Y + 4);
}
