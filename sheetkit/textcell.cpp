#include "sheetkit/textcell.h"

#include "platform/vemowin/graphics.h"

namespace {

void Cell_Rectangle(int x, int y, double characters)
{
    pxRect(x - 1, y + 3, x + static_cast<int>(8.0 * characters), y - 10);
}

}  // namespace

void Clear_Text_Cell(int x, int y, double characters)
{
    int before = 0;
    pxQFgc(&before);
    pxFgc(GetKTWColor(-1));
    Cell_Rectangle(x, y, characters);
    pxFgc(before);
}

void Clear_Text_Cell_in_Colour(int x, int y, double characters, int colour)
{
    pxFgc(colour);
    Cell_Rectangle(x, y, characters);
}

void Draw_Text_Cell(int x, int y, const char* text, int font, int state)
{
    if (text == nullptr) return;
    int before = 0;
    pxQFgc(&before);
    Pop_RFont(font);
    pxFgc(state == -1 ? -6 : state == 0 ? -1 : -9);  // symbolic colours of the environment
    pxText(x, y, text, -1);
    Push_RFont();
    pxFgc(before);
}
