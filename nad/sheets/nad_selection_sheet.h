// The sheets of the national-annex selection: "Nationale Anwendungsdokumente" (one row per set
// with its flag and name, and the button that starts the parameter-set editor Tavelo) and the
// sheet "Warnung" shown when a project names a set that is not there any more.
//
// Install_NAD_Sheets hooks both into the national-annex library, so that Edit_NAD_Selection
// (Select_NAD) opens the selection sheet and Set_NAD_by_Name shows the warning sheet. Both run
// modally on the window library's event queue and need the property sheets (Init_Prop_Sheets).
// Screen pixels; the sheets' centres are remembered for the run. Single-threaded.
#pragma once

// Installs the selection sheet and the warning sheet into the library (idempotent).
void Install_NAD_Sheets();

// The selection sheet on the re-read list: a clicked row becomes the active name at once;
// OK keeps it, cancel (or Escape) puts back the name that was active when the sheet opened.
// The set itself is loaded by Edit_NAD_Selection afterwards.
void Run_NAD_Selection_Sheet();

// The list area's content: one row per set, the active one on white with a black frame.
void Draw_NAD_List(int area);

// The warning sheet: requested is the name the project asked for, taken the set now active.
// The picture button on it opens the selection (Edit_NAD_Selection).
void Show_NAD_Warning_Sheet(const char* requested, const char* taken);

// Where the sheets stand: the remembered centres, for tests (the first opening centres them
// on the screen); Forget_ forgets them.
void Get_NAD_Selection_Sheet_Centre(int* x, int* y);
void Forget_NAD_Sheet_Places();

// The strip of picture buttons of the sheets, %DATA%\NAD\Buttons.bmp (see tools/make_nad_pictures).
inline constexpr const char NAD_BUTTON_STRIP[] = "%DATA%\\NAD\\Buttons.bmp";
// Rows of the strip: the "Auswahl" bar (42 x 8), the editor button (9 x 7), the choose button
// of the warning sheet (40 x 41), and "abbrechen" and "ok" of the display options (36 x 36).
// Each row holds four faces side by side: disabled, normal, mouse over, pressed.
inline constexpr int NAD_STRIP_SELECTION_BAR = 577;
inline constexpr int NAD_STRIP_EDITOR = 587;
inline constexpr int NAD_STRIP_CHOOSE = 598;
inline constexpr int NAD_STRIP_CANCEL = 640;
inline constexpr int NAD_STRIP_OK = 677;
