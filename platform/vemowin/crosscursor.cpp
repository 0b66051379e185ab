// The cross cursor: two lines through the pointer, drawn over kept strips of the screen.
#include "platform/vemowin/crosscursor.h"

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"

#include <algorithm>

namespace {

struct Cross {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    int colour = 0;
    bool on = false;
    int row = 0, column = 0;  // kept strips under the lines (0: none)
};

Cross& C() {
    static Cross c;
    return c;
}

void Remove() {
    Cross& c = C();
    // The column was kept after the row: it goes back first.
    if (c.column) Restore_Screen_Rectangle(c.column);
    if (c.row) Restore_Screen_Rectangle(c.row);
    c.row = c.column = 0;
}

void Draw_At(int x, int y) {
    Cross& c = C();
    Remove();
    const int x0 = std::max(c.x0, 0), y0 = std::max(c.y0, 0);
    const int x1 = std::min(c.x1 < 0 ? NPIXEL_X - 1 : c.x1, NPIXEL_X - 1);
    const int y1 = std::min(c.y1 < 0 ? NPIXEL_Y - 1 : c.y1, NPIXEL_Y - 1);
    if (x < x0 || x > x1 || y < y0 || y > y1) {
        pxFlsh();
        return;
    }
    c.row = Save_Screen_Rectangle(x0, y, x1, y);
    c.column = Save_Screen_Rectangle(x, y0, x, y1);
    int keep = 0, vx0 = 0, vy0 = 0, vx1 = 0, vy1 = 0;
    pxQFgc(&keep);
    pxQVwp(&vx0, &vy0, &vx1, &vy1);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    pxFgc(c.colour);
    pxLine(x0, y, x1, y);
    pxLine(x, y0, x, y1);
    pxView(vx0, vy0, vx1, vy1);
    pxFgc(keep);
    pxFlsh();
}

void Follow(int x, int y) {
    if (C().on) Draw_At(x, y);
}

}  // namespace

void SetCrossCursorRectangle(int x0, int y0, int x1, int y1) {
    Cross& c = C();
    c.x0 = std::min(x0, x1);
    c.x1 = std::max(x0, x1);
    c.y0 = std::min(y0, y1);
    c.y1 = std::max(y0, y1);
}

void SetCrossCursorColor(int colour) { C().colour = colour; }

int SetCrossCursorActivity(int on) {
    Cross& c = C();
    const int before = c.on ? 1 : 0;
    c.on = on != 0;
    if (c.on) {
        KTW_Set_Mouse_Hook(Follow);
        int x = 0, y = 0;
        msStat(&x, &y);
        Draw_At(x, y);
    } else {
        KTW_Set_Mouse_Hook(nullptr);
        Remove();
        pxFlsh();
    }
    return before;
}
