// Catalogue of design standards (designations and literature references) and the version text
// of an installed program. Results live in static buffers that the next call of the same
// function overwrites. Single-threaded.
#pragma once

#include <cstdint>

// Number of a design standard in the catalogue, e.g. 12 EN 1993-1-1, 13 EN 1993-1-8,
// 29 EN 1999-1-1, 31 EN 1993-1-2.
typedef unsigned STANDARD_CODE;

inline constexpr int LITERATURE_MAX_LINES = 10;
inline constexpr int LITERATURE_LINE_SIZE = 110;  // bytes per line, the zero included

// Designation of a standard in its long or short form, with or without issue date;
// "" for a code without designation.
const char* Get_Standard_Designation(unsigned code, int with_issue, int short_form);
// The literature reference of a standard (with the national annex appended while the active
// set is "Deutschland"): lines[i] point into a static table; returns the number of lines.
int Get_Literature_Reference(int code, const char* lines[LITERATURE_MAX_LINES]);

// Issue switch: 1 (the start value) the earlier issues of some German standards, 0 the later.
void Set_Standard_Issue(int issue);
int Get_Standard_Issue();
// Pre-standard switch: non-zero selects the pre-standard reference of code 10.
void Set_Prestandard_Switch(std::intptr_t value);
std::intptr_t Get_Prestandard_Switch();

// Version text of the program in %EXEC%/<folder>/VERSION: its first line, with the two last
// characters patched by "<nn" on the following lines. nullptr when EXEC is not set or the file
// does not open.
const char* Read_Program_Version(const char* folder);
