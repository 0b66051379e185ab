// Dialog kit, material grade lists and parameter panels: pick lists of concrete and
// reinforcing-steel grades with coloured groups and separators, the grade rows of a dialog page,
// and for the free grade ("frei") the panel of the material parameters, inline on the page or in
// a dialog of its own ("Freie Definition des Betons", "Freie Definition des Stahls").
//
// The records are those of material/rcgrades.h (stresses and moduli in kN/m², strains as
// fractions, density in kg/m³); the panels show f_ck, f_yk, f_tk and the moduli in MN/m² and
// the strains in per mille through the unit registry of the value fields
// (sheetkit/dialog_fields.h), so they are held scaled while their dialog level is open.
// Builders take the current area of sheetkit/dialog_text.h. Module state (panel mode, the two
// dialog requests and the records being edited); single-threaded.
#pragma once

#include "material/rcgrades.h"

inline constexpr int GRADE_OLD_CONCRETE = 1;
inline constexpr int GRADE_LIGHTWEIGHT = 2;
inline constexpr int GRADE_FREE_CONCRETE = 4;
inline constexpr int GRADE_COEFFICIENT = 8;  // list flag of Make_Concrete_Grade_List
inline constexpr int GRADE_OLDER_REBAR = 0x10;
inline constexpr int GRADE_FREE_REBAR = 32;
inline constexpr int GRADE_SEPARATOR = 0x1000;
inline constexpr int CONCRETE_TEXT_BYTES = 9;
inline constexpr int REBAR_TEXT_BYTES = 13;
inline constexpr int FREE_CONCRETE_NUMBER = 20;
inline constexpr int FREE_REBAR_NUMBER = 5;

struct GRADE_LIST {
    int long_list;         // concrete: more than the old grades; steel: the mode
    int coefficient_flag;  // concrete: the panel shows the coefficient too
    int count;
    int text_length;  // bytes per text
    char* texts;      // count x text_length
    int* colours;
    int* flags;
    int* numbers;  // grade number, -1 for a separator
};

// flags: 1 old grades, 2 lightweight grades, 4 "frei", 8 coefficient flag (added up).
GRADE_LIST* Make_Concrete_Grade_List(int long_list, int flags);
// mode 0: the three older steels; else those, the two current ones ("B500A", "B500B" in mode
// 2) and "frei", with separators.
GRADE_LIST* Make_Rebar_Grade_List(int mode);
// The first item with the number (and, with a mask, a flag of the mask); 0 when none.
int Find_Grade_List_Position(const GRADE_LIST* list, int number, int mask);
// The item's number and flags; a separator reads as the item above it; -1 and 0 at or past the
// count.
void Get_Grade_List_Value(const GRADE_LIST* list, int position, int* number, int* flags);
void Free_Grade_List(GRADE_LIST* list);
// 0: the free grade's parameters inline; 1: a link opens their dialog.
void Set_Material_Panel_Mode(int mode);

int Add_Area_Grade_Choice(int x, int y, GRADE_LIST* list, int* position, const int* state);
int Add_Area_Concrete_Grade_Choice(int ignored, int x, int y, int ignored2, GRADE_LIST* list, int* position);
int Add_Area_Steel_Grade_Choice(int ignored, int x, int y, int ignored2, GRADE_LIST* list, int* position);
int Add_Area_Concrete_Grade_Panel(int area, int x, int y, CONCRETE_GRADE* record, GRADE_LIST* list, int* position);
int Add_Area_Concrete_Choice_Panel(int area, int x, int y, CONCRETE_GRADE* record, GRADE_LIST* list, int* position);
int Add_Area_Rebar_Grade_Panel(int area, int x, int y, REBAR_GRADE* record, GRADE_LIST* list, int* position);
int Add_Area_Concrete_Parameters(int area, int x, int y, CONCRETE_GRADE* record);  // 183
int Add_Area_Rebar_Parameters(int area, int x, int y, REBAR_GRADE* record);        // 107
// The free grade's dialog, starting from C25/30 (BSt 500 (A)); 1 confirmed, 0 cancelled (the
// record then holds the starting values).
int Edit_Concrete_Parameters(CONCRETE_GRADE* record);
int Edit_Rebar_Parameters(REBAR_GRADE* record);
// The requests the links of panel mode 1 store their marker into (for tests).
int* Concrete_Panel_Request();
