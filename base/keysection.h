// Rows of numbers from a section of a text file that begins with a keyword line "#<key>".
//
// A line beginning with "#" opens the section named by its second character; the wanted
// section's lines are read up to the next such line. Lines count up to 255 characters (the rest
// of a longer line is dropped). Numbers are separated by blanks, tabs or semicolons; a comma is
// read as the decimal point; values are kept in single precision. A row may continue on the next
// line. A word that is not a number ends the reading; the rows completed before it stay. A
// number that is not finite or beyond the single-precision range ("nan", "inf", "1e39") fails the
// whole section: no file of forces holds one, and a row cut short there would be taken silently.
#pragma once

#include <cstdio>

inline constexpr int KEY_SECTION_LINE = 255;
inline constexpr int KEY_SECTION_MAX_COLUMNS = 20;

// Reads the section of key from the beginning of file: value j of row r goes to
// values[r * stride + j] (stride >= ncols). With labels (label_size > 0) each row ends its line:
// the rest behind its last number (leading blanks and semicolons skipped) becomes its label at
// labels + r * label_size, at most label_size - 1 bytes. At most max_rows rows. *nrows is set to
// the rows read; 1 when at least one row was read, 0 otherwise (also for ncols outside 1 .. 20,
// stride < ncols, max_rows < 1 or a NULL file or buffer).
// A number that is not finite or too large gives *nrows 0 and 0.
int Read_Keyword_Section_Rows_from_File(std::FILE* file, double* values, int* nrows, int ncols, int stride,
                                        int max_rows, char* labels, int label_size, char key);
// The line (from 1) of the number that failed the last Read_Keyword_Section_Rows_from_File, 0
// when it did not fail on a number.
int Get_Keyword_Section_Refused_Line();
