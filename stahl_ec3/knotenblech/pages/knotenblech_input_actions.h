// The pending input actions of the pages, run after every edit: what a click on a page asked for
// that takes more than a field (the outline read from a file or exchanged with the sibling
// program, a bolt clicked in the sketch), then the quiet data check.
#pragma once

#include "stahl_ec3/knotenblech/knotenblech.h"

// After an edit on a page: the outline actions, discarding the corner table, the clicked bolts,
// then the quiet data check on the model in model form; leaves the model in editing form.
void Apply_Pending_Input_Actions(KNOTENBLECH_MODEL* model);
