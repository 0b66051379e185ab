// The weld-group page (L1..L10) and the bolt-group page (M1..M10) of the main window: per shown
// group its switch, its role in the load path, its load point with the shift fields, its twist
// angle, its connection profile (steel_profile_input.h), its welds or bolts and its own weld or
// fastener input unless the group uses the uniform one; beside them the model sketch with its
// display switches and the explanatory pictures.
//
// The page elements point straight at the model's group fields, the model being in its editing
// form while the pages are shown (knotenblech_editstate.h): the group switch edits the state
// (0 off, 1 on), the choice of load introduction or transfer, the bolt numbers of a regular
// arrangement, the number of single welds, the pending load-point shifts, the bolt tables and
// the clicked bolts are fields of the editing state. The main window applies the pending
// actions and the data check after every edit and builds the page again.
//
// Units: lengths mm, angles degrees. Module state, single-threaded.
#pragma once

#include "stahl_ec3/fastener_record.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/weld_record.h"

inline constexpr int GROUP_PAGE_WELDS = 0;
inline constexpr int GROUP_PAGE_BOLTS = 1;

// kind GROUP_PAGE_WELDS or GROUP_PAGE_BOLTS. y: in the first row's base line, out below the
// page. row_step and small_step: the vertical steps of rows and of radio pairs.
void Build_Group_Page(KNOTENBLECH_MODEL* model, int area, int x, int* y, int row_step, int small_step, int width,
                      int enabled, int kind);
// One bolt group (slot `group` 0..9); a group that is off lays out nothing.
void Build_Bolt_Group_Section(int special_form, int group, BOLT_GROUP* g, int uniform_steel, int area, int x, int* y,
                              int row_step, int small_step, int width, int enabled);
// Cell callback of a free-bolt table.
int Draw_Bolt_Row(int mode, int area, int x, int y, void* row);
// Change callback of the number of single welds: held between 1 and 10.
void Clamp_Field_1_to_10(double* value);
