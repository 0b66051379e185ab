// The sheet "Ausdrucksteuerung": the print-control settings of a record (stahl_ec3/oliprops.h)
// edited on screen, with the remarks editor of the sheet kit.
#pragma once

#include "stahl_ec3/oliprops.h"

// Runs the modal sheet on the record; its check boxes, radio buttons and fields edit the record
// directly, so OK and break both keep what was changed. Returns 1 when left with OK, 0 when
// left with break, Escape or an ended event queue. Needs the property sheets (Init_Prop_Sheets).
int Run_Oliprops_Sheet(OLIPROPS_RECORD* rec);
// The same, result 0 (the form the family's programs call).
int Edit_Oliprops_Record(OLIPROPS_RECORD* rec);
// Fills the sheet's view area anew from the record and the sub-choice.
void Draw_Oliprops_Sheet(int area, OLIPROPS_RECORD* rec);
// Runs the remarks editor when its button was pressed (1: the remarks may have changed), then
// wraps and counts the remarks.
int Apply_Oliprops_Sheet(OLIPROPS_RECORD* rec);

// The sub-choice under "tabellarisch" from a record's detailed_combination: -n gives choice 2
// with number n; otherwise choice 1 for a non-zero value, 0 for zero, and number keeps what it
// held, 1 when that is below 0.1.
void Combination_Choice_of_Record(int detailed_combination, int* choice, double* number);
// And back: 1 for choice 1, 0 for choice 0, -n for choice 2 with number n (rounded to the
// whole number the field shows, at least 1).
int Detailed_Combination_of_Choice(int choice, double number);
// The sheet's remembered state, for tests: the sub-choice, the number and the line count.
void Get_Oliprops_Sheet_State(int* choice, double* number, int* line_count);
// Content x of the number fields: the scale, the combination number and the tolerance. They
// stand where the design puts them (195, 265, 190), or right of their texts when the screen
// font draws those wider.
void Get_Oliprops_Field_Places(int* scale_x, int* number_x, int* tolerance_x);
