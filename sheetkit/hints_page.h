// Dialog kit, the program hints page: a page build function for the dialog drivers
// (sheetkit/dialog_driver.h) that tells how many of the program's four hints
// ("Programmhinweise") are switched off and offers one button that switches them all on again.
// The caller owns the switches (1 shown, 0 switched off) and keeps them; a click on the button
// takes effect when the page is built next (the drivers build it right after the event).
// Module state: the re-activation request; single-threaded.
#pragma once

inline constexpr int PROGRAM_HINTS = 4;

struct HINT_FLAGS {
    int shown[PROGRAM_HINTS];
};

// Builds the page into the area; width is the area's width in pixels (for centring).
void Add_Area_Program_Hints(int area, HINT_FLAGS* flags, int width);
// The request the button stores 1 into (for tests and scripted clicks).
int* Program_Hints_Request();
