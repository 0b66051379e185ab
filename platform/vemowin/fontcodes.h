// The font codes of the window library (Pop_RFont, Set_RFont, Get_Text_Width_in_Font) and of
// the sheet kit's text elements, buttons and fields, which hand them on.
//
// A code is a size code and style bits. The window library draws codes 0 and 0x1000 in the
// normal size; the sheet kit uses 0 for its text fields (a field whose value runs past its
// format then drops to the small size), 0x1000 for every other text. The bit 0x10000 makes any
// size bold; the sheet kit's shadow styles add 0x20000 and 0x40000 (sheetkit/dialog_text.h).
#pragma once

inline constexpr int FONT_FIELD = 0;                              // text fields; drawn in the normal size
inline constexpr int FONT_NORMAL = 0x1000;                        // 13 px
inline constexpr int FONT_LARGE = 0x1001;                         // 16 px
inline constexpr int FONT_SMALL = 0x1002;                         // 11 px
inline constexpr int FONT_BOLD = 0x10000;                         // style bit: the size in bold
inline constexpr int FONT_NORMAL_BOLD = FONT_NORMAL | FONT_BOLD;  // 0x11000: headings and titles
inline constexpr int FONT_LARGE_BOLD = FONT_LARGE | FONT_BOLD;
inline constexpr int FONT_SMALL_BOLD = FONT_SMALL | FONT_BOLD;
