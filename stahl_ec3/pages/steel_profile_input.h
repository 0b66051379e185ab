// The input area of one steel profile (STEEL_PROFILE) inside a scrollable view area of an input
// page: a rolled profile of the profile manager or a parametrised profile, the manager button
// or the type pick list, one row per dimension of the type, the rolled/welded choice with radii
// or welds, the hot/cold choice of hollow sections and the profile name. The page is rebuilt
// after every edit, so the area runs again after each change; it reacts then to a pressed
// manager button, a typed name and a type the caller does not allow, and ends every run by
// recomputing the profile silently.
//
// Units: profile dimensions mm. Ten link slots (0..9), one per profile input of a page: a page
// passes the same slot for the same profile on every rebuild. Slots, their pick-list items and
// the run-wide "message shown" flag are module state; the profile record is the caller's.
#pragma once

#include "stahl_ec3/steel_profile.h"

inline constexpr int PROFILE_INPUT_SLOTS = 10;
inline constexpr int PROFILE_INPUT_MAX_TYPES = 18;
// Bits of `flags`: 1 adds the material input of the profile below the dimensions; 2 and 4 are
// handed to it (beta_w and E).
inline constexpr int PROFILE_INPUT_WITH_MATERIAL = 1;

// allowed: up to 18 type codes ended by the first negative value; 0 stands for every type.
// y: in the base line of the first row, out below the last element. name_width: visible
// characters of the name field (1..39). button_placement 1: manager picture and button beside
// the mode buttons. message: an extra first line of the type message box, or null.
void Edit_Steel_Profile_Input(STEEL_PROFILE* profile, int area, int x, int* y, int row_step, int radio_step,
                              int material_step, int editable, const int* allowed, int flags, int slot, int extended,
                              int name_width, int button_placement, const char* message);
// The message box for a type the caller does not allow; sets the run-wide shown flag.
void Show_Profile_Type_Message(int count, const int* allowed, int mode, const char* extra);
// Whether the box was shown since the flag was last cleared (for tests), and clearing it.
int Profile_Type_Message_Shown();
void Clear_Profile_Type_Message_Shown();
