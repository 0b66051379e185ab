// Numbers read from files with their range checked: a whole number that does not fit the int
// it is read into is refused, never wrapped (fscanf's "%d" wraps 2147483648 to a negative value
// and 4294967321 to 25). So is a decimal number where a whole number belongs ("2.5" or "1e3"
// for %d): fscanf would read its digits before the point and leave the rest for the next value.
//
// A floating number that is not finite ("nan", "inf", or "1e400", which overflows to infinity)
// is refused in the same way: no file of the system describes a structure with such a value,
// and one let through would make every sum and every check built on it a NaN.
//
// Scan_Checked reads like fscanf for the conversions the system's files use: %d and %i
// (int, range-checked), %ld (long), %u (unsigned, range-checked, no sign), %lf (double), %f
// (float, refused beyond the float range), %c (one byte, no white space skipped), %<width>s (a
// word of at most width bytes; a %s without a width stops the scan), %n (bytes consumed so far,
// not counted as stored), and white space and literal characters in the format as fscanf
// treats them. It returns the number of values stored, or EOF when the input ended before the
// first one, so "!= n" checks stay as they were. A number out of range or not finite stops the
// scan at that conversion (the word is consumed). Any other conversion in the format stops the
// scan too.
#pragma once

#include <cstdio>
#include <limits>

int Scan_Checked(std::FILE* file, const char* format, ...);
int Scan_Checked_Text(const char* text, const char* format, ...);

// One whole number word (leading white space skipped, optional sign, decimal digits) within
// [min, max]. false at end of file, without a number, or out of range (the word is consumed).
[[nodiscard]] bool Read_Int_In_Range(std::FILE* file, int* value, int min = std::numeric_limits<int>::min(),
                                     int max = std::numeric_limits<int>::max());

// One blank-separated word of at most size - 1 bytes into word. A longer word does not fit the
// field (and would shift every later value of the record), so it is a read failure (false), as
// is the end of the file before a word.
bool Read_Bounded_Word(std::FILE* file, char* word, int size);

// Whether the last Scan_Checked, Scan_Checked_Text or Read_Int_In_Range stopped at a number it
// refused (out of range or not finite) rather than at a word that is no number or at the end:
// a reader tells "the file has a bad number here" from "the file ends here" with it.
bool Checked_Scan_Refused();
