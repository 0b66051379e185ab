// Running text wrapped into print-list lines: the text's lines are cut at blanks to a width in
// pixels, measured in the print-list font, and written as text lines of the open paragraph.
//
// The print-list font is the report's text font: every visible character is equally wide and
// inline marks take no room (MT_String_Length, platform/vemogrft/vemogrft.h). A width in pixels
// counts pixels of the page's text width, OLI_WRAP_TEXT_WIDTH pixels to the 96 characters of the
// normal style, so that the same text wraps alike whether or not a screen is there and whatever
// font the screen has current. Texts are code-page bytes with '\n' between their lines.
//
// The wrap width is one module state (single-threaded), OLI_WRAP_START_WIDTH at start.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

inline constexpr int OLI_WRAP_TEXT_WIDTH = 675;  // pixels of the whole text width
inline constexpr int OLI_WRAP_START_WIDTH = 600;

// Width of the first `length` bytes of the text in the print-list font, in pixels (rounded to
// the nearest pixel; 0 for a null text or a length below 1).
int OLI_Wrapped_Text_Width(const char* text, int length);

// Width in pixels of the text's first `length` bytes (a measure of a font).
using TEXT_WIDTH_MEASURE = int (*)(const char* text, int length);

// The pieces of the text's lines wrapped to `width` pixels in the measure's font. An empty text
// line gives the piece " ". A line is measured character by character until its first k
// characters are wider than the width; it is cut after the last blank among them (the blank
// ends the piece), or after the k-th character when there is none. A blank between words that
// are read as one ("l = 93.3 mm", Words_Stay_Together) is no place to cut while another blank
// of the piece is. Nothing for a null text.
std::vector<std::string> Wrap_Text_Lines(const char* text, int width, TEXT_WIDTH_MEASURE measure);

// The width Print_Wrapped_Text wraps to, in pixels (values below 1 are taken as 1).
void Set_OLI_Wrap_Width(int pixels);
int Get_OLI_Wrap_Width();

// The text as print-list text lines (Write_OLI_Text), wrapped in the print-list font to the
// current wrap width; each piece ends with a line end. Nothing for a null file or text.
void Print_Wrapped_Text(FILE* oli, const char* text);
