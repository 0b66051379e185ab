// The interactive run of knotenblech: one frameless sheet over the whole screen with the six
// tab pages, the toolbar and the command loop; the editing state the pages work on; the finish
// sheet and the abort through the close button of the frame.
//
// The pages never edit the model record itself: Model_to_Pages copies the parts of the model
// the pages edit into the editing state, the page fields point into it, and Pages_to_Model
// commits it back (the calculation, the print list and the input file always see the
// committed model). Everything the pages do not edit stays in the model untouched.
#pragma once

#include <vector>

#include "stahl_ec3/knotenblech/knotenblech.h"

// Page ids (the tab identifiers are 10000 + page id).
inline constexpr int PAGE_PLATE = 1;
inline constexpr int PAGE_WELD_GROUPS = 2;
inline constexpr int PAGE_FE_RESULTS = 3;
inline constexpr int PAGE_LOADS = 4;
inline constexpr int PAGE_RESULTS = 5;
inline constexpr int PAGE_BOLT_GROUPS = 6;

// Values the finish sheet returns.
inline constexpr int FINISH_CALC_AND_SAVE = 1;
inline constexpr int FINISH_SAVE_ONLY = 2;
inline constexpr int FINISH_DISCARD = 0;
inline constexpr int FINISH_CANCELLED = -1;

// Builds the main window, loads the position's data and runs the command loop until the
// finish sheet ends it. Returns the exit status of the program: 1 after saving (with or
// without calculation), 0 after "nicht speichern".
int Run_Main_Window();

// The page being shown (1 at start).
int Get_Page_Id();

// The finish sheet "BEARBEITUNG BEENDEN"; choice 1 preset. Returns a FINISH_* value.
int Ask_Finish_Editing_Choice();

// Close callback of the frame: asks "Aktuelle Bearbeitung abbrechen?"; yes ends the run
// without saving (0x8000), no lets it go on (0).
int Confirm_Abort_Callback();

// The import log back to its state at start (from its copy, or removed when there is none);
// finite-element scratch files deleted.
void End_without_Saving();
// Removes the start-time copy of the import log.
void Remove_Exchange_Log_Copy();

// ---- editing state ----
void Model_to_Pages(const KNOTENBLECH_MODEL* model);
void Pages_to_Model(KNOTENBLECH_MODEL* model);
struct EDITING_STATE {
    PLATE_RECORD plate;
    PARTIAL_FACTOR_SET safety_factors;
    int outline_count;                         // corners of the outline (not changed on screen)
    NUMBERED_POINT outline[MODEL_MAX_OUTLINE];  // corner coordinates in mm
};
// ---- model sketch ----
struct SKETCH_POINT {
    int x;
    int y;
};
// The screen points of the outline corners drawn into the box (x0, y0)-(x1, y1): one scale for
// both directions, the largest that leaves 20 px on every side, the outline centred, y upwards.
// Empty without corners or box; a degenerate outline (all corners on a point) sits in the middle.
std::vector<SKETCH_POINT> Sketch_Outline_Points(const EDITING_STATE& state, int x0, int y0, int x1, int y1);
// Draws the outline of the editing state with its corner numbers into the box.
void Draw_Model_Sketch(const EDITING_STATE& state, int x0, int y0, int x1, int y1);

// The editing state the page fields point into (for tests and the page builders).
EDITING_STATE* Get_Editing_State();
