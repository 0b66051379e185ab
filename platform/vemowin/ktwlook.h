// The look shared by the sheets, editors, menus and boxes of the window library (internal).
#pragma once

#include <string>
#include <vector>

#include "platform/vemowin/fontcodes.h"

namespace ktwlook {

struct Colours {
    int face, light, shadow, dark, title, title_text, field, text, grey, highlight, highlight_text, tip, ok, cancel,
        remove, list;
};
// The palette indices of the look (taken on first use).
const Colours& Look();

// Code-page text at (x, y) (base line) in a colour and font code; the font and colour before
// are restored.
void Text(int x, int y, const std::string& text, int colour, int font = FONT_NORMAL);
int Text_Width(const std::string& text, int font = FONT_NORMAL);
void Fill(int x0, int y0, int x1, int y1, int colour);
void Outline(int x0, int y0, int x1, int y1, int colour);

// A tooltip box under (x, y) (lines split at '\n'), kept on the screen until Hide_Tip.
void Show_Tip(int x, int y, const std::string& text);
void Hide_Tip();

// A box with a title bar, its buttons and a modal answer: the building block of message boxes,
// the help viewer and the file dialog. Returns the value of the button pressed; Escape and a
// click outside the box give escape_value, Return gives return_value.
struct Box_Button {
    std::string text;
    int value;
};
int Run_Box(const std::string& title, const std::vector<std::string>& lines, const std::vector<Box_Button>& buttons,
            int return_value, int escape_value);

// Draws the same box without buttons and without waiting; returns the handle of the screen
// kept under it (for Restore_Screen_Rectangle), 0 when nothing was drawn.
int Draw_Box(const std::string& title, const std::vector<std::string>& lines);

// Hands the message boxes of the system layer (platform/system/messages.h) these boxes, so that
// in a scripted or windowed run they are drawn and answered on the screen. Called when a screen
// is made and when an exhausted run is closed; calling it again changes nothing.
void Install_Message_Screen();

}  // namespace ktwlook
