// Selection of the national-annex set for the run.
#pragma once

// Lets the user choose the set and activates it on leaving; the result of Activate_NAD.
// Without an interactive sheet (headless runs) the choice stays as it is: the list is re-read
// and the chosen set activated again, as on cancel.
int Edit_NAD_Selection();
// Forwards to Edit_NAD_Selection.
int Open_NAD_Selection();
