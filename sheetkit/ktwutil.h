// Shared utilities of the sheet kit: the file-name check, the pick tolerance with a
// point-to-segment hit test, and the fatal out-of-memory stop. The text and keyword-file
// helpers (base/textutil.h) and the text widths on the screen (platform/vemowin/textwidth.h)
// come with this header, so that the sheet kit's pages find them all in one include.
//
// Single-threaded. Nothing here allocates except the message boxes of the file-name check and
// of the out-of-memory stop.
#pragma once

#include "base/textutil.h"
#include "platform/vemowin/textwidth.h"

// 1 when the name may be used as a file name (the empty name is valid), else 0; with
// `show_message` a refused name is explained in a message box.
int Check_File_Name(const char* name, int show_message);

// Pick tolerance in pixels (initially 3).
void Set_Pick_Tolerance(int pixels);
int Get_Pick_Tolerance();
// 1 when the point (x, y) lies within the pick tolerance of the segment (x0, y0)-(x1, y1);
// a segment of length 0 is never hit. Screen pixels.
int Point_is_near_Segment(int x0, int y0, int x1, int y1, int x, int y);

// Prepares a sheet button for use: without its 3-D frame, action state 0, with colour_layout set
// its present look on the screen kept as its face (the button must be drawn), and its tooltip
// when one is given (null: none).
void Prepare_Single_Button(int button, int colour_layout, const char* tooltip);

// Shows the session-abort message and ends the program with MEM_OUT_OF_MEMORY_EXIT_CODE
// (base/mem.h): throws KTW_PROGRAM_END to main (platform/program_end.h). Does not return.
[[noreturn]] void Abort_Out_of_Memory();
