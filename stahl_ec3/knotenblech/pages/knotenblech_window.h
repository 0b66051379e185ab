// The interactive run of knotenblech: one frameless sheet over the whole screen with the six
// tab pages, the toolbar and the command loop; the finish sheet and the abort through the close
// button of the frame.
//
// The pages edit the current model (Get_Current_Model) in place, in its editing form
// (knotenblech_editstate.h); everything that reads the model as a whole runs between
// Pages_to_Model and Model_to_Pages (knotenblech_page_model.h).
#pragma once

#include "stahl_ec3/knotenblech/knotenblech.h"

// Page ids (the tab identifiers are 10000 + page id).
inline constexpr int PAGE_PLATE = 1;
inline constexpr int PAGE_WELD_GROUPS = 2;
inline constexpr int PAGE_FE_RESULTS = 3;
inline constexpr int PAGE_LOADS = 4;
inline constexpr int PAGE_RESULTS = 5;
inline constexpr int PAGE_BOLT_GROUPS = 6;

// Values the finish sheet returns (sheetkit/framedialogs.h, Ask_Finish_Editing).
inline constexpr int FINISH_CALC_AND_SAVE = 1;
inline constexpr int FINISH_SAVE_ONLY = 2;
inline constexpr int FINISH_DISCARD = 0;
inline constexpr int FINISH_CANCELLED = -1;

// Builds the main window, loads the position's data and runs the command loop until the
// finish sheet ends it. Returns the exit status of the program: 1 after saving (with or
// without calculation), 0 after "nicht speichern".
int Run_Main_Window();

// Close callback of the frame: asks "Aktuelle Bearbeitung abbrechen?"; yes ends the run
// without saving (0x8000), no lets it go on (0).
int Confirm_Abort_Callback();

// The import log, the print list, its PDF and the plot file back to their state at start (from
// their copies, or removed when there was none); finite-element scratch files deleted.
void End_without_Saving();
// Removes the start-time copies of those files.
void Remove_Exchange_Log_Copy();

// After an edit: the whole-data import or export the plate page asked for, the partial safety
// factors of the active national annex, then the pending input actions of the pages.
void Apply_Pending_Transfers(KNOTENBLECH_MODEL* model);

// Fill callback of the question before printing more than ten load combinations.
void Draw_Many_LK_Warning(int area, int x, int* y, void* data);
