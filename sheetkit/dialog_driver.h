// Dialog kit, dialog drivers: a dialog as a property sheet of the window library with one
// scrollable view area per page (sheetkit/sva.h), rebuilt by the page's build function before
// every edit cycle, and the edit loop that ends on confirm (1) or cancel (0).
//
//   Run_Sheet_Dialog       one page, the general dialog (kinds below)
//   Run_Multi_Page_Sheet   n pages behind register tabs
//   Run_Quick_Sheet        n pages with fixed margins and buttons, no dialog record
//
// Dialogs nest (a build or button function may run another one) up to five levels; a sixth is
// refused with a message and returns 0. Each level owns its registries of value fields
// (sheetkit/dialog_fields.h): on confirm and cancel alike the scaled values are divided back
// and the ints take their shadows, so that after cancel a variable holds its value in its own
// unit again (the values typed stay; callers that must undo keep a copy, as the material
// dialogs do). The records and pages are the caller's and must live while the dialog runs.
// Sheet centres and each dialog's page and scroll origins are remembered between calls.
// Module state; single-threaded.
//
// Kinds: 0, 5, 7 and others: centred and framed, cancel (picture, value 100, "abbrechen"),
// help when a help key is set, confirm (value 200, "bestätigen"; not for kind 7); the default
// button is confirm for kind 5, else cancel. 1: one text button "Weiter      " value 100.
// 2: no buttons. 3: "Weiter      " value 200. 4: the whole screen unframed, no buttons.
// 6: confirm only. 8: the whole screen, cleared, "Weiter      " value 200 at the bottom.
#pragma once

struct SHEET_PAGE;

struct SHEET_DIALOG {
    int kind;
    int number;  // passed to the sheet as number + 5 n + 100
    char title[100];
    int height, width;             // wanted page area in pixels
    int top, bottom, left, right;  // margins between frame and page area
    int tab_height;                // 0 or less: 30
    int tab_width;                 // 0 or less: shared out
    char tab_picture[100];         // drawn over the register strip instead of the labels
    char help_key[52];
    void (*info_text)(char buffer[200]);
    void (*frame_function)(int x0, int y0, int x1, int y1);
    int (*button_function)(int result);  // non-zero: handled
    int (*confirm_check)();              // non-zero keeps the dialog open
    int (*cancel_check)();
    int (*page_change_check)(int old_page, int new_page);  // non-zero refuses
    void (*cycle_function)(int current_page);
    void (*close_function)();
    int remembered_page;  // -1
    int preset_result;    // 0 or more: the next edit cycle's result, then -1
};

struct SHEET_PAGE {
    int state;  // 1 enabled, 0 disabled, -2 hidden
    char upper_label[50];
    char label[50];
    int label_colour;                             // -9
    int disabled_label_colour;                    // -6
    int area_x, area_y, area_width, area_height;  // -1: the whole page area
    int horizontal_slider, vertical_slider;
    int scroll_x, scroll_y;  // remembered scroll origin, -1
    int row_size;
    int table_width;       // 0 or less: the area's width minus 10 and the slider
    int table_x, table_y;  // 30, 10
    int (*cell_function)(int, int, int, int, void*);
    void (*init_function)(int table);
    void (*build_function)(int area, int table);  // a page without it has no area
    int (*check_function)(int table);             // non-zero refuses confirmation
};

inline constexpr int DIALOG_CANCEL = 100;
inline constexpr int DIALOG_CONFIRM = 200;
inline constexpr int DIALOG_TAB_BASE = 1000;
inline constexpr int DIALOG_PAGE_EVENT_BASE = 2000;

SHEET_DIALOG* Init_Sheet_Dialog(SHEET_DIALOG* dialog);
void Init_Sheet_Pages(int n, SHEET_PAGE pages[]);

int Run_Sheet_Dialog(SHEET_DIALOG* dialog, SHEET_PAGE* page);
int Run_Multi_Page_Sheet(SHEET_DIALOG* dialog, int n, SHEET_PAGE pages[]);
int Run_Quick_Sheet(int height, int width, const char* title, int n, SHEET_PAGE pages[],
                    void (*info_text)(char buffer[200]), const char* help_key);

// For build and button functions, on the current level.
int Get_Current_Page();
void Select_Page(int page);
void Set_Page_State(int page, int state);
int Get_Page_State(int page);
void Set_Page_Table_Shown(int page, int flag);
void Request_Dialog_Ok();
void Request_Dialog_Cancel();
void Request_Page_Rebuild();
void Get_Sheet_Origin(int* x, int* y);
void Set_Default_Button_Cursor(int flag);
void Enable_Default_Button_Cursor();
void Disable_Default_Button_Cursor();
int Get_Dialog_Level();  // 0 while no dialog runs
// The screen rectangle of the current level's page area (for tests and tooltips); false
// without one.
bool Get_Page_Area_Rectangle(int page, int* x0, int* y0, int* x1, int* y1);

// Write back the registered values of a level (or of all open levels, innermost first) and
// run the page checks; the first non-zero check result, else 0.
int Apply_Dialog_Level_Values(int level);
int Apply_All_Dialog_Values();
