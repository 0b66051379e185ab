// The file-name sheet that asks for a keyword text file ("DATEI ÖFFNEN ZUM LESEN" /
// "... SCHREIBEN"): a path field that remembers the last name, an explorer button for the file
// dialog, cancel and OK; and the readers and writers of base/keyfile.h that ask with it.
// Module state (remembered path, sheet position, dialog folder): single-threaded.
#pragma once

#include <cstdio>

// The file-name sheet: the file opened "w" (write_flag set) or "r", NULL when cancelled or the
// file cannot be opened (then with the message "Die Datei: %s kann nicht geöffnet werden.").
std::FILE* Open_File_by_Dialog(int write_flag);
// Asks for the file with the sheet and reads the section of key from its start
// (Read_Keyword_Section_Rows_at): value j of row r into values[r * stride + j]; with labels,
// each row ends its line and the rest of the line becomes the row's label
// (labels + r * label_size). 1 when rows were read or the sheet was cancelled (then *nrows is
// unchanged), else 0.
int Read_Keyword_Section_Rows(double values[], int* nrows, int ncols, int stride, int max_rows, char* labels,
                              int label_size, char key);
// Asks for the file with the sheet and writes the ring template (Write_Ring_Section_Template_to;
// corners < 1: 32). 1, 0 cancel.
int Write_Ring_Section_Template(double outer_radius, double inner_radius, double outer_cover, double inner_cover,
                                int line_reinforcement, int corners);
