// Pop-up button menus: a row of bitmap buttons, or a column of bitmap buttons with a text
// beside each, opening with a zoom from an origin point as a modal sheet. Each kind remembers
// where the mouse stood relative to the menu when it last closed and puts it there again.
// Texts are code-page bytes; single-threaded.
#pragma once

struct BUTTON_MENU {
    int origin_x;  // screen point the menu zooms open from
    int origin_y;
    int left;  // wanted top-left corner
    int top;
    const char* title;
    int button_width;  // pixels
    int button_height;
    int n;                    // number of buttons
    const char* const* tips;  // n texts: tooltip of each button, in the column menu its label
    const char* strip;        // picture file holding all buttons side by side (or one below another)
};

// The chosen button's number 1..n, -1 for the result n + 1, any other edit result as it comes.
int Run_Button_Row_Menu(BUTTON_MENU menu);
int Run_Button_Column_Menu(BUTTON_MENU menu);
