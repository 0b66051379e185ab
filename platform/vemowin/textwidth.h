// Widths of texts in the screen fonts, in pixels.
//
// Texts are code-page bytes (platform/textbytes.h). The fonts are those of graphics.h.
#pragma once

// Width in pixels of the text in the current screen font (0 for NULL).
int Get_Text_Width(const char* text);
// The same in the given font (a font code of graphics.h); the current font is restored
// afterwards.
int Get_Text_Width_in_Font(const char* text, int font);
