// Keyword text files: plain text files whose sections begin with a line "#" + key character
// (the rest of that line is free text); lines before the first keyword line form the section
// with key 0. Data lines hold numbers separated by blanks or ';' (a comma is read as the decimal
// point); numbers fill rows of a fixed column count in reading order, across line ends.
// Numbers are read in single precision (about seven significant digits) and widened.
//
// Also the file-name sheet that asks for a text file ("DATEI ÖFFNEN ZUM ..."), a writer of
// sections, the template of a ring-shaped cross-section and a fixed-length line reader.
// Module state (remembered path, sheet position, buffers): single-threaded.
#pragma once

#include <cstdio>

inline constexpr int KEYFILE_MAX_COLUMNS = 20;
inline constexpr int KEYFILE_MAX_VALUES = 30000;  // columns x rows of one read or write
inline constexpr int KEYFILE_PATH_LENGTH = 260;

// The file-name sheet: the file opened "w" (write_flag set) or "r", NULL when cancelled or the
// file cannot be opened (then with the message "Die Datei: %s kann nicht geöffnet werden.").
std::FILE* Open_File_by_Dialog(int write_flag);
// Reads the section of key from the current position into up to three columns (col2, col3 may
// be NULL when ncols is smaller); stops before the next section of another key. 1 when at
// least one row was read; *nrows the rows read. ncols 1..20, ncols x max_rows <= 30000.
int Read_Keyword_Section_Columns(std::FILE* file, double col1[], double col2[], double col3[], int ncols, int* nrows,
                                 int max_rows, char key);
// Asks for the file with the sheet and reads the section of key from its start: value j of row
// r into values[r * stride + j]; with labels, each row ends its line and the rest of the line
// becomes the row's label (labels + r * label_size). 1 when rows were read or the sheet was
// cancelled (then *nrows is unchanged), else 0.
int Read_Keyword_Section_Rows(double values[], int* nrows, int ncols, int stride, int max_rows, char* labels,
                              int label_size, char key);
// "#" + keyword text, one line " %f ..." per row, an empty line. 1 written, 0 not.
int Write_Keyword_Section(std::FILE* file, const double col1[], const double col2[], const double col3[], int ncols,
                          int nrows, const char* keyword);
// Asks for the file with the sheet and writes the ring template (corners < 1: 32). 1, 0 cancel.
int Write_Ring_Section_Template(double outer_radius, double inner_radius, double outer_cover, double inner_cover,
                                int line_reinforcement, int corners);
// The ring template into an open file (what Write_Ring_Section_Template writes). 1, 0 failed.
int Write_Ring_Section_Template_to(std::FILE* file, double outer_radius, double inner_radius, double outer_cover,
                                   double inner_cover, int line_reinforcement, int corners);
int Show_Reading_Not_Possible();  // message "Lesen z.Zt. nicht möglich"; 0
// One line of at most min(length, 255) characters, trailing blanks cut; module storage.
const char* Read_Fixed_Line(std::FILE* file, int length);
