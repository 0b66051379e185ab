// The six tab pages of the main window. Each page is built into the scrollable page area of the
// main window from the editing state, on every pass of the command loop (a page is never updated
// piecewise). Coordinates are screen pixels: x, y is the displacement of the main sheet, right
// and bottom its last column and row.
//
// Every page lives in a module of its own; this header is the whole contract between the pages
// and the command loop of knotenblech_window.cpp.
#pragma once

// Page 1: plate, system and finite-element settings.
void Show_Plate_Page(int area, int x, int y, int right, int bottom);
// Page 2: weld groups L1 to L10.
void Show_Weld_Groups_Page(int area, int x, int y, int right, int bottom);
// Page 6: bolt groups M1 to M10.
void Show_Bolt_Groups_Page(int area, int x, int y, int right, int bottom);
// Page 4: loads and the internal-force table.
void Show_Loads_Page(int area, int x, int y, int right, int bottom);
// Page 5: results.
void Show_Results_Page(int area, int x, int y, int right, int bottom);
// Page 3: finite-element results.
void Show_FE_Results_Page(int area, int x, int y, int right, int bottom);

// Click handlers the loop runs before the element editor of the page area, on the loads page,
// the plate page (outline table) and the bolt-group page (free-bolt tables). Result: 0 not
// handled; 1 or 2 values changed (2: a row deleted, duplicated or added); negative or above 2
// handled without a change of values.
int Handle_Loads_Page_Click();
int Handle_Outline_Table_Event();
int Handle_Bolt_Table_Events();
// True when a button of the loads page's import row was pressed and its request waits for
// Handle_Loads_Page_Click (such buttons report a press on the build after the click).
bool Loads_Page_Request_Pending();
