// The parameter sheets of the steel, masonry and aluminium blocks: the rows of
// nad/nad_sheet_rows.h drawn into a scrollable view area (sheetkit/sva.h), with number fields,
// check boxes and radio buttons that edit the block in place, and a small modal sheet that
// hosts one of them for editing a block.
//
// Content pixels as in sva.h: headline bars and row boxes span x 4 to 382; chapters stand at
// x 10, parameters and symbols at x 67, number fields at x 136, explanations at x 206.
// Fields are editable only while the row says so (the sheet's editable argument and the
// switches that govern a field). Single-threaded; the enable words of the fields live until
// the next fill of any parameter sheet.
#pragma once

#include <cstddef>

#include "nad/nad_ec3.h"
#include "nad/nad_ec6.h"
#include "nad/nad_ec9.h"

// The EC3 parts (EN 1993-1-1, -1-2, -1-8, -1-5, -1-9, EN 1993-6) that the rule flags show, each
// with a headline bar whose check box opens or closes it. Returns the content height.
int Fill_NAD_EC3_Sheet(int area, NAD_EC3_BLOCK* block, int editable);
// The aluminium rows, and the masonry part.
int Add_EC9_Sheet_Content(int area, NAD_EC9_BLOCK* block, int editable);
int Add_EC6_Sheet_Content(int area, NAD_EC6_BLOCK* block, int editable);

// A modal sheet with one parameter area, cancel and OK. fill is called on opening and after
// every change (a switch may open a part or unlock a field). OK keeps the edits and returns 1;
// cancel, Escape or an ended event queue put the block's block_size bytes back as they were
// (the blocks are plain records) and return 0. The first opening centres the sheet.
typedef int (*NAD_SHEET_FILL)(int area, void* block, int editable);
int Run_NAD_Parameter_Sheet(const char* title, NAD_SHEET_FILL fill, void* block, std::size_t block_size, int editable);

// The sheet for each block, for the parameter-set editor and tests.
int Edit_NAD_EC3_Block(NAD_EC3_BLOCK* block, int editable);
int Edit_NAD_EC9_Block(NAD_EC9_BLOCK* block, int editable);

// Content y (base line) of a field, switch or part check box (by the pointer it edits) in the
// last fill; -1 when it was not shown. For tests.
int Get_NAD_Sheet_Field_Y(const void* field);
// The sheets' fills note their fields there: a fill starts with Forget_, then notes each field.
void Forget_NAD_Sheet_Fields();
void Note_NAD_Sheet_Field(const void* field, int y);

// Place of the parameter sheet at its next opening (420 px wide, the screen height less 24 px,
// from 300 to 1000 px high), for tests.
void Get_NAD_Parameter_Sheet_Frame(int* x0, int* y0, int* x1, int* y1);
