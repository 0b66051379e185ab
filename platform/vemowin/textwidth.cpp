// Widths of texts in the screen fonts (see textwidth.h).
#include "platform/vemowin/textwidth.h"

#include "platform/vemowin/graphics.h"

#include <cstring>

int Get_Text_Width(const char* text) {
    if (text == nullptr) return 0;
    return pxQTxX(text, static_cast<int>(std::strlen(text)));
}

int Get_Text_Width_in_Font(const char* text, int font) {
    Pop_RFont(font);
    const int width = Get_Text_Width(text);
    Push_RFont();
    return width;
}
