// Helpers shared by the modules of the national-annex library; not part of its interface.
#pragma once

#include <cstdio>

namespace nad_internal {

// An entry line of the older storage ("#NAD <number> «name»", at most 299 bytes, already
// read into line): the number behind "#NAD" and the «name» (from the line, or from the file
// when the line holds none), kept to at most size - 1 bytes.
void Parse_Legacy_Entry_Line(FILE* file, const char* line, int* number, char* name, int size);

// Scans the next word; when it is "Lastfaktoren" returns 1 with the file behind it, otherwise
// returns 0 and restores the file position, so that a following "#NAD" stays readable.
int Next_Word_Is_Load_Factors(FILE* file);

}  // namespace nad_internal
