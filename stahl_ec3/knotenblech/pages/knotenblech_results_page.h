// The results page of the main window (page 5): the utilisations of the last calculation as
// percentages and bars, the maximum over all combinations, one block per combination with the
// plate, the bolts and the welds (and, for the first ten combinations, every bolt and weld
// group), the verdict line, and a button that shows the print list of the governing (or the
// first failed) combination. The command loop makes the results current before the page is
// built (Show_Results_Page itself is declared in knotenblech_pages.h).
//
// Units: utilisations are ratios (1 = 100 %); negative values mark a check that failed to run.
// Coordinates are content pixels of the page area. Module state: the button's pressed flag
// and the combination it shows. Single-threaded.
#pragma once

// Writes the print list with the full result of combination n (from 1) alone, with the print
// settings changed for that and put back afterwards, and shows it in the print-list viewer.
// 0 shown; 1 when the print list could not be written (the viewer then shows nothing new).
int Show_LK_Print_List(int n);

// The combination (from 1) the button of the last build shows; 0 when the page has no button.
int Get_Results_Page_Button_Combination();
