// Selection of the national-annex set for the run.
#pragma once

// Lets the user choose the set and activates it on leaving; the result of Activate_NAD.
// The list is re-read first. With a selection sheet installed (Set_NAD_Selection_Sheet) the
// sheet runs on the list and leaves the chosen name behind; without one (headless programs)
// the choice stays as it is and the chosen set is activated again, as on cancel.
int Edit_NAD_Selection();
// Forwards to Edit_NAD_Selection.
int Open_NAD_Selection();

// The interactive selection: runs on the list (Get_NAD_List) and leaves the chosen name as the
// active name (Choose_NAD_Name); it does not load the set. Installed by the sheet library of
// the national annexes; nullptr removes it. Returns the sheet it replaces.
typedef void (*NAD_SELECTION_SHEET)();
NAD_SELECTION_SHEET Set_NAD_Selection_Sheet(NAD_SELECTION_SHEET sheet);

// Makes name (copied) the active name without loading its set; Activate_NAD loads it. A null
// or empty name chooses "Deutschland".
void Choose_NAD_Name(const char* name);
