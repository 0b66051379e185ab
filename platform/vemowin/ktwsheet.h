// Property sheets of the window library: sheets with their buttons, registers (tabs), click
// areas, check boxes, alternative (radio) buttons, number and text fields, string lists and
// scrollable areas with sliders, drawn and hit-tested on the raster screen (graphics.h), and
// run by Edit_Prop_Sheet on the events of ktwevent.h.
//
// Sheets form a stack: Define_Prop_Sheet puts a new sheet on top and makes it current (the
// screen under it is kept; what the program draws there before activating belongs to the
// sheet); every Add_* call adds to the current sheet; Activate_Prop_Sheet draws it (again);
// Edit_Prop_Sheet runs it until a button, a register member or a click area ends the
// edit and returns that item's value; Undefine_Prop_Sheet removes it, puts the screen back and
// makes the sheet below current again. Only the top sheet takes input.
//
// Coordinates are screen pixels (y downwards) as they are when the sheet is defined; when the
// user drags a framed sheet by its title bar, everything on it moves by the displacement
// (Prop_Sheet_Displacement). Items are identified by handles (> 0, unique in the run); 0 or
// -1 means failure. Texts are code-page bytes, copied by the calls. Pointers to the caller's
// values (int*, double*, char*) are kept and must live as long as the sheet; the sheet writes
// the user's choices into them.
//
// Edit_Prop_Sheet:
//  - a left click on a single button returns its value once the button is released on it;
//    a help button shows its topic (Helpview) and editing goes on;
//  - a click on a register member selects it and returns its value;
//  - a click (or, after Set_Escape_Area_to_MouseMoveEvent, a mouse move) in an escape area
//    returns its value at once, with the button still down;
//  - check boxes toggle, alternative buttons set their selection, string lists select a row,
//    number and text fields open their in-place editor (Short_Edit_Float, Short_Edit_Text),
//    and a field left with Return or Tab hands on to the next field; editing goes on;
//  - sliders and the wheel scroll a scrollable area (its draw callback paints the content);
//  - Escape returns the value of the button with the BREAK glyph, Return that of the button
//    with the OK glyph (or the button the mouse was moved to), F1 opens the first help button;
//  - the close request of the window runs the close callback (ktwframe.h).
// A sheet without a BREAK button takes Escape as any other key (the main window of a program).
#pragma once

#include "platform/vemowin/propsheet.h"

// A one-bit picture of a button: rows from the top, bytes_per_row bytes a row, the most
// significant bit leftmost; set bits are drawn in the glyph colour.
struct BUTTON_PICTURE {
    int width;
    int height;
    int bytes_per_row;
    const unsigned char* rows;
};

// The glyphs of the design, drawn by this library: OK (a green tick), BREAK (a red cross),
// REMOVE (a bin), MORE (three dots). Each is an array of one, so that it passes as a pointer.
extern BUTTON_PICTURE SYMBOLIC_OK_RASTER[1];
extern BUTTON_PICTURE SYMBOLIC_BREAK_RASTER[1];
extern BUTTON_PICTURE SYMBOLIC_REMOVE_RASTER[1];
extern BUTTON_PICTURE SYMBOLIC_MORE_RASTER[1];

// Width of a character and the space between characters of font code 0, in pixels.
extern int RFONT_WIDTH;
extern int RFONT_SPACE;

// ---- sheets ----

// The rectangle sheets must lie in (Check_Prop_Sheet_Frames); the whole screen by default.
void Set_Prop_Sheet_Screen_Base(int x0, int y0, int x1, int y1);
// Moves the rectangle (its size kept as far as it fits) into the screen base. Returns 1 when
// it was moved, 0 when it lay inside already.
int Check_Prop_Sheet_Frames(int* x0, int* y0, int* x1, int* y1);
// The next Define_Prop_Sheet makes a sheet without frame and title bar.
void Set_NoFrameFlag_to_Next_PropSheet();
// Puts a new sheet over (x0, y0)-(x1, y1) on the stack. frame != 0: a face with a border and
// a title bar of 22 px showing title (a frameless sheet draws nothing of its own). modal,
// number and flag are kept. Returns the sheet's handle, -1 when 32 sheets are defined already.
int Define_Prop_Sheet(int x0, int y0, int x1, int y1, int frame, int modal, const char* title, int number, int flag);
// Draws the current sheet and its items.
void Activate_Prop_Sheet();
// Runs the current sheet (see above). Returns the value of the item that ended the edit; -1
// without a sheet.
int Edit_Prop_Sheet();
// Removes the current sheet: the screen under it comes back. Its handles become invalid.
void Undefine_Prop_Sheet();
// The displacement of the current sheet: written now and, while the sheet exists, whenever
// the user moves it (the pointers must stay valid until Undefine_Prop_Sheet).
void Prop_Sheet_Displacement(int* dx, int* dy);
void Inquire_Prop_Sheet_Displacement(int* dx, int* dy);
// Number fields of the current sheet select their whole text when their editor opens, so
// that typing replaces the value.
void Set_Prop_Sheet_Edit_Float_Auto_Mode();
// The window's own OK of the current framed sheet: an "OK" box at the right end of its title
// bar, which returns value when clicked; Return and Escape return it too unless a button with
// the OK or BREAK glyph takes them. 0 removes it.
void Set_Windows_OK_Button(int value);
// The same box as the window's close button, labelled "x".
void Set_Windows_Close_Button(int value);
// 1 when the current sheet edits its number fields so (also those of its scrollable areas).
int Prop_Sheet_Edit_Float_Auto_Mode();
// Number of sheets on the stack.
int KTW_Prop_Sheet_Depth();

// ---- items ----

// A button with its top-left corner at (x, y): with a picture 36 x 22 px showing the glyph,
// else as wide as its text. mode and flag are kept. Returns its handle.
int Add_Single_Button_to_PS(int x, int y, int mode, int value, const char* text, const BUTTON_PICTURE* picture,
                            int flag);
// The action state of a button: 0 it keeps its look when clicked (no pressed look; a button
// whose face the program drew itself), 1 the normal pressed look. Returns the state before,
// -1 for an unknown handle.
int Change_Action_State_PS(int handle, int state);
// The button is drawn without its 3-D frame.
void Reset_Button_Frame(int handle);
// Takes the button's look from the screen as it stands now (what the program drew over it):
// from then on the button is drawn as that picture, pressed one pixel lower right in a sunken
// frame. Returns 1, 0 for an unknown handle or a button not wholly on the screen.
int Snap_Colored_Layout_of_Single_Button(int handle);
// The tooltip shown while the mouse rests on the button.
void Set_Comment_to_Button_PS(int handle, const char* tip);
// A help button "?" of 20 x 22 px at (x, y) that shows the help topic help_key.
int Add_Help_to_PS(int x, int y, int mode, int a, int b, const char* help_key);
// Puts the mouse pointer onto the button (plus dx, dy from its middle); Return then presses it.
void Move_Mouse_Cursor_to_Button_of_PS(int handle, int dx, int dy);
// A click area over the rectangle: a click into it returns value. mode is kept.
int Add_Escape_Area_to_PS(int x0, int y0, int x1, int y1, int mode, int value);
// on != 0: a mouse move inside the area also returns its value.
void Set_Escape_Area_to_MouseMoveEvent(int handle, int on);
// Switches an item (or slider) on (> 0) or off (<= 0): an item that is off is neither drawn
// nor hit. Returns the state before (1 or 0), -1 for an unknown handle.
int Change_Activity_PS(int handle, int active);

// A left click outside the current sheet ends Edit_Prop_Sheet with value once the button is
// released (0: such a click is ignored, as by default): pop-up menus close so, and dialogs
// without a cancel button end so when an unattended run's input is exhausted.
void Set_ClickOutsideEvent_to_PS(int value);
// 1 when the item is switched on, 0 when it is off, -1 for an unknown handle.
int ActivState_of_Button_PS(int handle);

// The always-called function: while it is defined and switched on, Edit_Prop_Sheet calls it
// before it waits for input and after every event it takes, before it handles the event (a hover watch that shows
// tooltips and hover pictures); it must only draw and restore, never wait for events.
// Null undefines it. Activate_Call_Allways_Function(0) switches it off, non-zero on.
using KTW_CALL_ALLWAYS_FCT = void (*)();
void Define_Call_Allways_Function(KTW_CALL_ALLWAYS_FCT function);
void Activate_Call_Allways_Function(int on);
// Calls it now when it is defined and on: for the waits of the sheets' own areas.
void Run_Call_Allways_Function();
// The sometimes-called function (Set_CallSometimesFunc_to_PS, propsheet.h): Edit_Prop_Sheet calls
// it once after every event it takes, before it handles the event; its result is not used. Null:
// none.
void KTW_Set_Sometimes_Function(int (*function)());

// A register (a row of tabs) over the rectangle; param is kept. Returns its handle.
int Add_Register_to_PS(int x0, int y0, int x1, int y1, int param);
// A member (tab) spanning x0..x1 in tab row `row` (1 the first) of the register; a click on it
// returns value. Returns the member's handle.
int Add_Member_to_Register(int register_handle, int x0, int x1, int row, int value);
// The label of a tab (a member without label is not drawn: the program draws its face).
void Set_Register_Member_Text(int member, const char* text);
void Set_Selected_Register_Member(int member);
// The handle of the selected member of a register, 0 when none.
int Get_Selected_Register_Member(int register_handle);

// A label with its base line at y.
int Add_Text_to_PS(int x, int y, const char* text);
// A check box (13 x 13 px, top-left at x, y) with its label to the right; *value 0 or 1.
int Add_Check_Box_to_PS(int x, int y, const char* label, int* value);
// An alternative button (a radio button, 12 x 12 px at x, y) with its label: selected while
// *selection == own_value; a click sets *selection = own_value.
int Add_Alternative_Button_to_PS(int x, int y, const char* label, int own_value, int* selection);
// A number field: a box of width_chars characters with its top-left at (x, y), 20 px high,
// showing *value in the printf format (e.g. "%.1lf"). Edited with Short_Edit_Float.
int Add_Float_Field_to_PS(int x, int y, int width_chars, const char* format, double* value);
// A text field over width_chars characters on buffer (buffer_size bytes with the terminator).
int Add_Text_Field_to_PS(int x, int y, int width_chars, char* buffer, int buffer_size);
// A string list over the rectangle: rows of 16 px, *selection the selected row (-1 none);
// a click selects, the wheel scrolls.
int Add_Stringlist_to_PS(int x0, int y0, int x1, int y1, int* selection);
// Appends a row of text in a colour index (callers pass BLACK_CI). Returns the row's index.
int Fill_Stringlist_of_PS(int list, const char* text, int colour);
void Clear_Stringlist_of_PS(int list);
// Number of rows of a string list (-1 for no list) and the text of one row (null outside).
int Count_Stringlist_of_PS(int list);
const char* Get_Stringlist_Row_of_PS(int list, int row);
// value != 0: a click that selects a row also ends the edit and returns value.
void Set_Stringlist_Return_Value(int list, int value);

// ---- scrollable areas ----

// Paints a scrollable area: its handle, the scroll origin (content pixels) and the visible
// rectangle on the screen, and the user data given with the area.
using PS_AREA_DRAW_FCT = void (*)(int handle, int scroll_x, int scroll_y, int x0, int y0, int x1, int y1, void* user);
// A scrollable area over (x0, y0)-(x1, y1) (sliders come outside: a vertical one at x1 + 1 ..
// x1 + 17). frame != 0 draws a frame; step_x, step_y are the scroll steps of a wheel turn and
// a slider arrow in pixels (10 when 0); a, b kept. The area is painted by draw.
int Add_Scrollable_Area_to_PS(int x0, int y0, int x1, int y1, int frame, int a, int step_x, int step_y,
                              PS_AREA_DRAW_FCT draw, void* user, int b);
// Sliders of an area (17 px wide); the arguments after the area are kept. Returns the
// slider's handle. Change_Activity_PS(slider, 1) shows it, -1 hides it.
int Add_VSlider_to_Scrollable_Area(int area, int a, int b, int c, int d);
int Add_HSlider_to_Scrollable_Area(int area, int a, int b, int c, int d);
// Fraction of the visible extent one slider arrow scrolls (0: the area's step); the second
// value is kept.
void Set_VSlider_Speed(int slider, double fraction, double other);
void Set_HSlider_Speed(int slider, double fraction, double other);
// The extent of the content in pixels.
void Resize_Origin_of_Scrollable_Area_PS(int area, int width, int height);
// The scroll origin, clamped to 0 .. content - visible; Inquire_ reads it back.
void Set_Scrollable_Area_PS(int area, int scroll_x, int scroll_y);
void Inquire_Scrollable_Area_PS(int area, int* scroll_x, int* scroll_y);
// Moves the area to (x0, y0)-(x1, y1) on the screen (the other arguments are kept).
void Reshape_Scrollable_Area_PS(int area, int x0, int y0, int x1, int y1, int a, int b, int c, int d);
void Set_Scrollable_Area_PS_Frameflag(int area, int flag);
// Paints the area now (its callback) when it is active.
void Redraw_Scrollable_Area_PS(int area);

// ---- drawing helpers of the sheets ----

// A frame in the sheets' 3-D look around (x0, y0)-(x1, y1): style 1 raised, 2 sunken (1 px),
// 3 raised, 4 sunken (2 px), other values a plain black line. flag != 0 also fills the inside
// with the face colour.
void Draw_Funny_Area_to_PS(int style, int x0, int y0, int x1, int y1, int flag);
// A text engraved in the face (a white copy 1 px right and below, then the text in dark grey);
// style 0 engraved, other values embossed. y is the base line.
void Draw_Funny_Text_to_PS(int x, int y, const char* text, int style);
// A framed box (face colour, raised 2-px frame).
void Draw_Prop_Sheet_Box(int x0, int y0, int x1, int y1);

// A small picture of a tree view: one-bit rows as a button picture, drawn centred on (x, y).
struct TREEVIEW_IMAGE {
    BUTTON_PICTURE picture;
};
void Draw_TreeViewImage(const void* image, int x, int y, int colour);

// ---- test interface ----

// The screen rectangle of an item (displacement included). Returns false for an unknown handle.
bool KTW_Item_Rectangle(int handle, int* x0, int* y0, int* x1, int* y1);
