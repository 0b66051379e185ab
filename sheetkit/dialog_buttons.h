// Dialog kit, buttons, tooltips and hover watch: picture buttons, framed text buttons and text
// buttons on background pictures, the import and delete buttons of load pages, tooltips for
// any element, and the hover watch that the window library calls while a sheet is edited
// (its always-called function, platform/vemowin/ktwsheet.h) to show tooltips and hover pictures
// straight on the screen, putting back what they covered.
//
// A click on a button only stores the caller's value into the caller's int; the page reacts
// when it is built next. Positions are area pixels of the current area (sheetkit/dialog_text.h);
// a vertical mode of 2 puts the element's bottom at y, 4 its middle, other values its top; an
// alignment of 1 its right edge at x, 4 its middle, other values its left edge (halves cut).
// Picture names are files of the installation's picture folder (sheetkit/sva.h).
// Module state (hover registry of at most 20 page areas, 100 tooltips, 100 hover buttons);
// single-threaded.
#pragma once

inline constexpr int HOVER_AREAS_MAX = 20;
inline constexpr int TOOLTIPS_MAX = 100;
inline constexpr int HOVER_BUTTONS_MAX = 100;
inline constexpr int TOOLTIP_LINES_MAX = 5;
inline constexpr int TOOLTIP_LINE_CHARS = 99;

// ---- hover registry and watch ----

// One page area that takes part: its escape area (sheet element), area number, rectangle on
// the sheet and the ints that report how far the user moved the sheet (the caller's).
struct HOVER_AREA_ENTRY {
    int element = 0;
    int area = -1;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int* dx = nullptr;
    int* dy = nullptr;
};

// Appends an entry while fewer than 20 are registered; the first makes Watch_Hover_Elements the
// always-called function and switches it on (the watch is "on").
void Register_Hover_Area(int element, int area, int x0, int y0, int x1, int y1, int* dx, int* dy);
// Removes the last entry; with none left the watch is switched off.
void Unregister_Hover_Area();
// Non-zero: on again (only while entries are registered); zero: off.
void Switch_Hover_Watch(int flag);
int Is_Hover_Watch_On();
int Get_Hover_Area_Count();
// The last entry for the area, null when there is none.
const HOVER_AREA_ENTRY* Find_Hover_Area_Entry(int area);
// Shows the tooltip and hover picture under the mouse, restores the screen when it leaves.
void Watch_Hover_Elements();

// ---- tooltips ----

// While the watch is on and the element added last is enabled: a tooltip for its rectangle.
// Lines end at a line feed or after 99 characters; at most 5 lines. below 0: above the
// element; side 3: the box to the left of the element's middle.
void Set_Area_Tooltip(const char* text, int below, int side);
int Get_Tooltip_Count();
// Line k of tooltip i (empty outside); the number of lines of tooltip i (0 outside).
const char* Get_Tooltip_Line(int i, int k);
int Get_Tooltip_Line_Count(int i);
int Is_Tooltip_Shown();
int Get_Tooltips_Drawn();  // tooltips drawn since the program started
int Get_Hover_Button_Count();
int Is_Hover_Shown();

// ---- buttons ----

void Add_Area_Bitmap_Click(int area, double x, double y, double height, double width, int vertical, int alignment,
                           const char* picture, const char* inactive_picture, int transparent, int value, int* target,
                           int enabled);
// Only while the watch is on: a bitmap click with a hover entry (counts when it has a hover
// picture).
void Add_Area_Hover_Picture(int area, double x, double y, double height, double width, int vertical, int alignment,
                            const char* picture, const char* inactive_picture, const char* hover_picture,
                            const char* inactive_hover_picture, int transparent, int value, int* target, int enabled);
// Only while the watch is on: a framed button 18 pixels high and w wide with its text in font 0.
void Add_Area_Framed_Button(int area, int x, int y, int w, int vertical, int alignment, int text_colour,
                            int frame_colour, int ignored, const char* text, int value, int* target, int enabled);
// As Add_Area_Framed_Button on the background pictures "textbuttonbg.bmp" and kin.
void Add_Area_Text_Button(int area, int x, int y, int w, int vertical, int alignment, const char* text, int value,
                          int* target, int enabled);

// ---- load-page buttons (current area; widths returned) ----

int Add_Area_Delete_Loads_Button(int x, int y, const char* tooltip, int value, int* target, const int* enabled);
// Enabled only when the selection tool is installed (Check_Quandor_Installed) and *enabled is
// set. A label of at most 99 characters (null: "Lagergrößen importieren aus ").
int Add_Area_KTW_Import_Button(int x, int y, const char* label, int value, int* target, const int* enabled);
// A label of at most 89 characters (null: "Lastkollektive importieren aus").
int Add_Area_ASCII_Import_Button(int x, int y, const char* label, int value, int* target, const int* enabled);
int Add_Area_Explorer_Button(int x, int y, int value, int* target, const int* enabled);

// ---- for the kit's own modules ----

// Empties the tooltip and hover-button tables (Begin_Area_Drawing).
void Clear_Area_Hover_Tables();
