// Property sheets of the window library: start and end of the sheet system. The sheets
// themselves (Define_Prop_Sheet and its kin) are drawn and hit-tested on the raster screen
// by the library's own toolkit: ktwsheet.h, with the in-place editors and menus in ktwedit.h.
#pragma once

// Starts the sheet system (after Init_Grafik_Mode). Returns 0.
int Init_Prop_Sheets();
// Ends it; sheets still defined are removed.
void Exit_Prop_Sheets();
// True between Init_Prop_Sheets and Exit_Prop_Sheets.
bool KTW_Prop_Sheets_Active();

// A function the sheets call now and then while they wait for input (null: none): Edit_Prop_Sheet
// calls it once after every event it takes.
using KTW_CALL_SOMETIMES_FCT = int (*)();
void Set_CallSometimesFunc_to_PS(KTW_CALL_SOMETIMES_FCT function);
