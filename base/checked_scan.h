// Numbers read from files with their range checked: a whole number that does not fit the int
// it is read into is refused, never wrapped (fscanf's "%d" wraps 2147483648 to a negative value
// and 4294967321 to 25).
//
// Scan_Checked reads like fscanf for the conversions the system's files use: %d and %i
// (int, range-checked), %u (unsigned, range-checked, no sign), %lf (double), %f (float), and
// white space and literal characters in the format as fscanf treats them. It returns the number
// of values stored, or EOF when the input ended before the first one, so "!= n" checks stay as
// they were. A number out of range stops the scan at that conversion (the word is consumed).
// Any other conversion in the format stops the scan too.
#pragma once

#include <climits>
#include <cstdio>

int Scan_Checked(std::FILE* file, const char* format, ...);
int Scan_Checked_Text(const char* text, const char* format, ...);

// One whole number word (leading white space skipped, optional sign, decimal digits) within
// [min, max]. false at end of file, without a number, or out of range (the word is consumed).
bool Read_Int_In_Range(std::FILE* file, int* value, int min = INT_MIN, int max = INT_MAX);
