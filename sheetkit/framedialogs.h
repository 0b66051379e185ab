// Ready-made dialogs and input elements of the program frame, built on the scrollable view
// areas (sva.h) and the property sheets: the finish sheet "BEARBEITUNG BEENDEN", the
// information and question sheet, validators for number fields, clickable buttons in view
// areas, the utilisation bar, the caption of the internal-force import button and the import
// log <base>_NN.EXP.
//
// The sheets are modal and exist only during their call; what survives is each sheet's
// remembered centre (moved by the user's dragging). Buttons in view areas report a click on
// the rebuild of the page that follows it: the caller tests its int after building the page
// and resets it to 0 itself. Main thread only.
#pragma once

#include <cstdio>

// The finish sheet: for the design program (application number 731) "berechnen und speichern"
// (1), "speichern ohne zu rechnen" (2), "nicht speichern" (0); for other programs
// "speichern und beenden" (1), "beenden ohne zu speichern" (0). 1 is preset each time; OK
// returns the choice, the cancel button -1.
int Ask_Finish_Editing();

// The sheet's content: the callback adds elements to the area from *y downwards (x the left
// margin) and leaves the next free y in *y; it is called again after every event.
using INFO_SHEET_FILL_FCT = void (*)(int area, int x, int* y, void* data);
// kind < 0: "Info" with the close button only (returns 0); 0 and 1: "Nachfrage" with OK (the
// pointer on cancel for 0, on OK for 1). width, height: content size in pixels. Returns 1 for
// OK, 0 for cancel.
int Run_Info_Sheet(int kind, int width, int height, const char* help_key, void* data, INFO_SHEET_FILL_FCT fill);

// Change callbacks of number fields (Set_SVA_Element_Callback): the field shows the value they
// leave at once.
double* Validate_Not_Negative(double* value);    // below 0 -> 0
double* Validate_Not_Below_One(double* value);   // below 1 -> 1
double* Validate_Unit_Range(double* value);      // to 0 .. 1
double* Validate_Absolute_Value(double* value);  // negative -> its absolute value
// The same as change callbacks of the view areas' float fields.
void Validate_Not_Negative_Callback(double* value);
void Validate_Not_Below_One_Callback(double* value);
void Validate_Unit_Range_Callback(double* value);
void Validate_Absolute_Value_Callback(double* value);

// Buttons in view areas (content pixels). *pressed becomes 1 on the rebuild after a click.
void Add_Area_Button_to_SVA(int area, int x0, int y0, int x1, int y1, int* pressed, const char* tooltip);
// The picture "act_but.bmp" left of (x, y) with the label (or, with no_label set, only as
// tooltip).
void Add_Action_Button_to_SVA(int area, int x, int y, int* pressed, const char* label, int no_label);
// "updown_but.bmp": *result 1 for the upper half, 2 for the lower half.
void Add_UpDown_Button_to_SVA(int area, int x, int y, int* result);
void Add_Work_Button_to_SVA(int area, int x, int y, int* pressed, const char* label);

// A 100-px bar with its bottom line's left end at (x, y) filled to ratio x 100 px; red with
// "xxxxxxxxxxxx" for a ratio outside 0..1.
void Add_Utilisation_Bar_to_SVA(int area, int x, int y, double ratio);

// The caption of the internal-force import button (a static copy).
const char* Get_Import_Button_Text();

// The import log <base><suffix>.EXP: the program hands its file suffix ("_NN") over once.
void Set_Import_Log_Suffix_Function(const char* (*suffix)());
std::FILE* Open_Import_Log();
// remove != 0: deletes the log and returns null; else opens it for reading (read != 0) or
// appending.
std::FILE* Open_Import_Log_File(int remove, int read);
int Count_Import_Log_Lines();
// Fill callback of Run_Info_Sheet that lists the import log.
void Fill_Import_Log_Sheet(int area, int x, int* y, void* data);
