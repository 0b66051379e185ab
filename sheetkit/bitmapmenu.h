// The bitmap command menu: a toolbar of picture buttons drawn straight onto the screen from one
// strip picture (a face per state: normal, mouse over, disabled, pressed) and tracked by polling
// the mouse, with tooltips and sub-menus that fold open below an entry. Screen pixels; the menu
// records are the caller's (usually static tables). Main thread only.
#pragma once

struct BITMAP_MENU;

struct BITMAP_MENU_ENTRY {
    int width, height;
    int normal_x, normal_y;
    int hover_x, hover_y;
    int disabled_x, disabled_y;
    int pressed_x, pressed_y;
    int x_offset, y_offset;  // of the face from the menu's x0, y0
    int enabled;             // > 0: the entry reacts
    int command;             // returned when the entry is chosen
    const char* tooltip;     // lines separated by '\n', or null
    BITMAP_MENU* sub_menu;   // folds open under the entry, or null
};

struct BITMAP_MENU {
    int entry_count;
    int x0, y0, x1, y1;  // the menu rectangle (inclusive)
    const char* strip;   // the strip picture (a name without folder: the picture folder)
    BITMAP_MENU_ENTRY* entries;
};

// Draws every entry (normal face, or disabled face when not enabled). Returns the entry count.
int Draw_Bitmap_Menu(BITMAP_MENU* menu);
// state 2 mouse over, 3 disabled, 4 pressed, otherwise normal.
void Draw_Bitmap_Menu_Entry(int x, int y, const BITMAP_MENU_ENTRY* entry, const char* const* strip, int state);
void Set_Bitmap_Menu_Background_Fill(int flag);
// Tracks the mouse while it is inside the menu rectangle; the command of the chosen entry (also
// in a sub-menu), 0 when none was chosen.
int Run_Bitmap_Menu(BITMAP_MENU* menu);

// The design program's toolbar on "Buttons.bmp": seven entries of 42 x 37 px.
BITMAP_MENU* Design_Program_Toolbar();
