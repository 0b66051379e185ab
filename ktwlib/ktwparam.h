// Parameter blocks of the exchange format and the read errors of its readers.
//
// A KTW_EXPORT_PARAM is embedded in its owner (object, flags body, keyed record) and owns three
// arrays: ints, doubles and strings (each string NULL or an own copy). An array is NULL exactly
// when its count is 0; entries added by growing are 0, 0.0 or NULL. An all-zero block is empty
// and needs no freeing. All memory goes through the allocation wrappers (base/mem.h).
//
// Text form: a line "<ints> <doubles> <strings>", the ints on one line (" %d" each), the doubles
// on one line (" %.6e" each), then one «string» a line.
//
// Readers are bounded: a count outside 0 .. KTW_EXPORT_MAX_COUNT is refused, and a count is
// believed only as far as the file holds values, so a cut file fails the read and nothing is
// allocated for values that are not there. A failed read leaves its reason with the line number
// in Get_KTWExport_Read_Error (module state: single-threaded).
#pragma once

#include <cstdio>

// Largest count of one kind of value the readers accept.
inline constexpr int KTW_EXPORT_MAX_COUNT = 1000000;

struct KTW_EXPORT_PARAM {
    int int_count;
    int double_count;
    int string_count;
    int* ints;
    double* doubles;
    char** strings;
};

int Init_KTWExportParam(KTW_EXPORT_PARAM* block);
int Resize_KTWExportParam(KTW_EXPORT_PARAM* block, int ints, int doubles, int strings);
void Free_KTWExportParam(KTW_EXPORT_PARAM* block);
void Clear_KTWExportParam(KTW_EXPORT_PARAM* block);
// Reads a block; the block must be empty. Bit 0 of take_counts: the block takes the file's
// counts, else it is sized to ints, doubles, strings (values beyond are read and dropped).
// 1 on success; 0 for a missing file or block, a bad count, a value that cannot be read or a
// file that ends before its counts are satisfied (the block is then empty again).
int Read_KTWExportParam(std::FILE* file, int ints, int doubles, int strings, KTW_EXPORT_PARAM* block, int take_counts);
int Write_KTWExportParam(std::FILE* file, const KTW_EXPORT_PARAM* block);
int KTWExportParam_Has_Values(const KTW_EXPORT_PARAM* block);
int Copy_KTWExportParam(KTW_EXPORT_PARAM* target, const KTW_EXPORT_PARAM* source);
int Get_KTWExportParam_Arrays(const KTW_EXPORT_PARAM* block, int* int_out, const int* int_defaults, int int_n,
                              double* double_out, const double* double_defaults, int double_n, const char** string_out,
                              const char* const* string_defaults, int string_n);
int Set_KTWExportParam_Arrays(KTW_EXPORT_PARAM* block, const int* int_source, const int* int_source_map, int int_n,
                              const int* int_target_map, const double* double_source, const int* double_source_map,
                              int double_n, const int* double_target_map, const char* const* string_source,
                              const int* string_source_map, int string_n, const int* string_target_map);
int Get_KTWExportParam_Int(const KTW_EXPORT_PARAM* block, int index);
double Get_KTWExportParam_Double(const KTW_EXPORT_PARAM* block, int index);
// The slot's string (NULL for an empty slot); a static "" for no block or an index outside.
const char* Get_KTWExportParam_String(const KTW_EXPORT_PARAM* block, int index);

// --- Read errors --------------------------------------------------------------------------------

// Reason of the last failed read with its line ("" after Clear_KTWExport_Read_Error).
const char* Get_KTWExport_Read_Error();
void Clear_KTWExport_Read_Error();
// Records what went wrong at the file's current position (its line is counted from the start);
// keeps the first reason until cleared. Returns 0 so that readers can "return Note_...".
int Note_KTWExport_Read_Error(std::FILE* file, const char* what);
// 1 and the int in *value when the next blank-separated word is an int in C notation (base 0:
// 0x.. hexadecimal) or decimal (base 10); 0 otherwise.
int Scan_KTWExport_Int(std::FILE* file, int base, int* value);
int Scan_KTWExport_Double(std::FILE* file, double* value);
