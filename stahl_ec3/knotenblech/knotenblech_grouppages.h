// The weld-group page (L1..L10) and the bolt-group page (M1..M10) of the main window: per shown
// group its switch, its role in the load path, its load point with the shift fields, its twist
// angle, its connection profile (steel_profile_input.h), its welds or bolts and its own weld or
// fastener input unless the group uses the uniform one; beside them the model sketch with its
// display switches and the explanatory pictures.
//
// The page elements point straight at the model's group fields, except the fields the page
// shows in another form: the on/off switch and the load-transfer choice (the model's state
// 0 / 1 / 2), the bolt numbers of a regular arrangement and the number of single welds (doubles
// for the number fields), the pending load-point shifts, the group's own fastener and weld
// (areas in cm², preload in kN while shown) and the free-bolt tables. Those live in this
// module's GROUP_PAGE_STATE; each build of a page first applies the edits of the build before
// into the model (and runs the quiet data check when something changed), so the model holds
// every edit once the page has been rebuilt after it. Commit_Group_Pages does the same for
// whoever reads the model before the next build.
//
// Units: lengths mm, angles degrees. Module state, single-threaded.
#pragma once

#include "stahl_ec3/fastener_record.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/weld_record.h"

inline constexpr int GROUP_PAGE_WELDS = 0;
inline constexpr int GROUP_PAGE_BOLTS = 1;

struct GROUP_PAGE_STATE {
    int loaded[2];                              // per page kind: the fields below hold its groups
    int bolt_on[GROUP_SLOT_COUNT], bolt_load_transfer[GROUP_SLOT_COUNT];
    double bolt_n_x[GROUP_SLOT_COUNT], bolt_n_y[GROUP_SLOT_COUNT];
    double bolt_shift_x[GROUP_SLOT_COUNT], bolt_shift_y[GROUP_SLOT_COUNT];
    FASTENER_RECORD bolt_fastener[GROUP_SLOT_COUNT];   // edit form
    int weld_on[GROUP_SLOT_COUNT], weld_load_transfer[GROUP_SLOT_COUNT];
    double weld_count[GROUP_SLOT_COUNT];
    double weld_shift_x[GROUP_SLOT_COUNT], weld_shift_y[GROUP_SLOT_COUNT];
    WELD_RECORD weld[GROUP_SLOT_COUNT];
    int bolt_table[GROUP_SLOT_COUNT];           // free-bolt table of each group, -1 none
    int bolt_clicked[GROUP_SLOT_COUNT][GROUP_MAX_BOLTS];
    int profile_area_index;                     // next profile-input slot of the page (0..9)
    int show_plate_axes, show_load_axes, show_connectors;  // sketch switches, 1 at start
    // The sketch of the last build: scale (px per mm) and the mapping of model points.
    double sketch_scale, sketch_cx, sketch_cy, sketch_mx, sketch_my;
};

GROUP_PAGE_STATE& Get_Group_Page_State();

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

// The edits of the pages into the model (the quiet data check when something changed); the
// page fields are loaded again at the next build.
void Commit_Group_Pages(KNOTENBLECH_MODEL* model);
// Rows of a bolt group's table into the group (plate coordinates).
void Commit_Bolt_Tables(KNOTENBLECH_MODEL* model);

// For tests: forgets the page state and the tables (the area was closed).
void Reset_Group_Pages();
