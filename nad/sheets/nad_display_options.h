// The sheet "Darstellungsoptionen": all rules of the national annexes, or the rules of one
// application profile (nad/nad_profiles.h). The radio buttons take effect at once; OK completes
// the profile's Eurocode mask and number, abbrechen and the close box put the choice back.
// Modal on the window library's event queue; needs the property sheets (Init_Prop_Sheets).
#pragma once

// 1 when left with "ok", else 0 (the choice is then as it was before the sheet).
int Edit_Display_Options();
