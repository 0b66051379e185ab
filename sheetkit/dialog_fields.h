// Dialog kit, value fields, lists and their registries: text fields, check boxes, radio
// buttons, choice lists, float fields (shown in another unit and clamped to limits) and int
// fields on the current area (sheetkit/dialog_text.h), which edit the caller's variables in
// place. Each returns the width it takes and leaves its rectangle as the last element for a
// tooltip (x, y - 13 .. x + width, y + 5).
//
// Field state (int*): 1 editable in the text colour; -1 shown read-only (float, int fields and
// choice lists on a 220, 220, 220 background in the text colour lightened by 40 %); any other
// value disabled in grey. Radio buttons, the density field and the picture choices take a
// plain enabled flag (non-zero enabled) instead. Null pointers count as 1.
//
// Registries, scoped to the dialog level (sheetkit/dialog_driver.h; level 0 while no dialog is
// open), 99 entries each: the unit registry (a double shown times a factor, divided back when
// the level closes), the int registry (an int edited through a double shadow, rounded back half
// away from zero) and the limit registry (a double with a minimum and a maximum). Pointers
// registered must live as long as their level. A full registry takes no more: the field then
// shows the value in its own unit. Module state; single-threaded.
#pragma once

inline constexpr int FIELD_REGISTRY_MAX = 99;
inline constexpr int DIALOG_LEVELS_MAX = 5;
inline constexpr int INT_FIELD_NOT_REGISTERED = -99999999;

// ---- text fields (font 0) ----

int Add_Area_Text_Field(int x, int y, char* buffer, int ignored, const int* state);
// Rewrites the buffer as exactly n characters (blank-padded or cut; n at most 266, the buffer
// holds n + 1 bytes), then as Add_Area_Text_Field.
int Add_Area_Padded_Text_Field(int x, int y, char* buffer, int n, const int* state);
// Padded to max(v, length) characters, v of them visible; returns v * 8 + 19.
int Add_Area_Text_Field_of_Width(int x, int y, char* buffer, int length, int visible, const int* state);

// ---- choices ----

int Add_Area_Check_Box(int x, int y, const char* label, int* value, const int* state);
int Add_Area_Radio_Button(int x, int y, const char* label, int own_value, int* selection, const int* enabled);
// 12 by 12 pictures: 1 selected/set and enabled, 2 not and enabled, 3 selected and disabled,
// 4 not and disabled.
void Add_Area_Picture_Radio(int area, double x, double y, int own_value, int* selection, const char* picture1,
                            const char* picture2, const char* picture3, const char* picture4, const int* enabled);
void Add_Area_Picture_Check_Box(int area, double x, double y, int* value, const char* picture1, const char* picture2,
                                const char* picture3, const char* picture4, const int* enabled);
// count texts stride bytes apart (the caller's, kept while the page stands); colours null: the
// state's text colour. Returns m * 8 + 33, m the widest element width / 8.
int Add_Area_Choice_List(int x, int y, const char* first_text, const int* colours, int stride, int count,
                         int* selection, const int* state);

// ---- float fields (format "%<w>.<d>f") ----

// Shows *value times factor (registered in the current level) in w characters; w * 8 + 15.
int Add_Area_Float_Field(int x, int y, double* value, double factor, int w, int d, const int* state);
int Add_Area_Plain_Float_Field(int x, int y, double* value, int w, int d, const int* state);
int Add_Area_Labelled_Float_Field(int x, int y, const char* label, double* value, int w, int d, const char* unit,
                                  const int* state);
int Add_Area_Symbol_Float_Field(int x, int y, const char* symbol, const char* index, double* value, double factor,
                                int w, int d, const char* unit, const int* state);
int Add_Area_Coloured_Float_Field(int x, int y, double* value, int w, int d, int colour, const int* state);
// The field, then with a name (at most 59 characters) the hint "<name> darf den Wert <max>
// nicht überschreiten" (or "unterschreiten") when the value lies outside, and the value clamped.
int Add_Area_Limited_Float_Field(int x, int y, double* value, double factor, int w, int d, double minimum,
                                 double maximum, const char* name, const int* state);
// "%8.1f", limits 500 and 2200 kg/m³ applied as the user types; returns 79.
int Add_Area_Density_Field(int x, int y, double* value, const int* enabled);
// Clamps a value registered in the current level's limit entries.
void Clamp_to_Field_Limits(double* value);

// ---- int fields (edited through a double shadow, format "%<w>.0f") ----

int Add_Area_Int_Field(int x, int y, int* value, int w, const int* state);
int Add_Area_Limited_Int_Field(int x, int y, int* value, int w, int minimum, int maximum, const int* state);
void Set_Int_Field_Value(int* value, int v);
int Get_Int_Field_Value(const int* value);  // INT_FIELD_NOT_REGISTERED when no field has it

// ---- registries, for the dialog drivers ----

void Set_Field_Level(int level);  // 0 .. 5
// Unit entries of the level divided back and removed.
void Write_Back_Unit_Entries(int level);
// Int entries of the level rounded back; removed unless keep.
void Write_Back_Int_Entries(int level, bool keep);
void Drop_Int_Entries(int level);
void Drop_Limit_Entries(int level);
int Get_Unit_Entry_Count();
// Rounding of the int write-back: x + 0.5 truncated for x >= 0, x - 0.5 truncated otherwise.
int Round_Field_Shadow(double x);
// Frees the choice-list items kept for an area that holds no elements any more.
void Release_Area_Choice_Items(int area);
