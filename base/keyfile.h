// Keyword text files: plain text files whose sections begin with a line "#" + key character
// (the rest of that line is free text); lines before the first keyword line form the section
// with key 0. Data lines hold numbers separated by blanks or ';' (a comma is read as the decimal
// point); numbers fill rows of a fixed column count in reading order, across line ends.
// Numbers are read in single precision (about seven significant digits) and widened.
//
// Also a writer of sections, the template of a ring-shaped cross-section and a fixed-length
// line reader. The file-name sheet that asks for such a file ("DATEI ÖFFNEN ZUM ...") is the
// sheet kit's (sheetkit/filename_sheet.h). Module state (line buffer): single-threaded.
#pragma once

#include <cstdio>

inline constexpr int KEYFILE_MAX_COLUMNS = 20;
inline constexpr int KEYFILE_MAX_VALUES = 30000;  // columns x rows of one read or write
inline constexpr int KEYFILE_PATH_LENGTH = 260;

// Reads the section of key from the current position into up to three columns (col2, col3 may
// be NULL when ncols is smaller); stops before the next section of another key. 1 when at
// least one row was read; *nrows the rows read. ncols 1..20, ncols x max_rows <= 30000.
int Read_Keyword_Section_Columns(std::FILE* file, double col1[], double col2[], double col3[], int ncols, int* nrows,
                                 int max_rows, char key);
// Reads the section of key from the current position: value j of row r into
// values[r * stride + j] (a stride below ncols is taken as ncols); with labels, each row ends its
// line and the rest of the line becomes the row's label (labels + r * label_size). Stops before
// the next section of another key and at a word that is no number. The rows read (0 also for a
// NULL file or buffer, ncols outside 1..20 or max_rows < 1).
int Read_Keyword_Section_Rows_at(std::FILE* file, double values[], int ncols, int stride, int max_rows, char* labels,
                                 int label_size, char key);
// "#" + keyword text, one line " %f ..." per row, an empty line. 1 written, 0 not.
int Write_Keyword_Section(std::FILE* file, const double col1[], const double col2[], const double col3[], int ncols,
                          int nrows, const char* keyword);
// The ring template into an open file (corners < 1: 32). 1, 0 failed.
int Write_Ring_Section_Template_to(std::FILE* file, double outer_radius, double inner_radius, double outer_cover,
                                   double inner_cover, int line_reinforcement, int corners);
int Show_Reading_Not_Possible();  // message "Lesen z.Zt. nicht möglich"; 0
// One line of at most min(length, 255) characters, trailing blanks cut; module storage.
const char* Read_Fixed_Line(std::FILE* file, int length);
