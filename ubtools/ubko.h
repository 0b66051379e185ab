// Utility module of the in-house libraries.
//
// Small shared services with static state (one instance per program, single-threaded):
//  - counted allocation that ends the program when memory runs out;
//  - linear interpolation in a table whose abscissas are not sorted;
//  - German number words, enumerations ("x, y und z") and integer lists with ranges
//    ("1 bis 4, 7 und 9");
//  - Print_to_File, the null-safe printf of the print-list and plot writers;
//  - a switch for console messages and a run-time measurement with 100 stop-watches;
//  - the test whether the sibling cross-section program 7K-XAMO is installed;
//  - trimming of trailing blanks, version strings, replacement of a text in a text file;
//  - a stack of periodic functions for the property sheets.
//
// Text results live in static buffers of this module that the next call of the same
// operation overwrites; callers copy what they keep. Texts are code-page bytes.
#pragma once

#include <cstdio>

#include "platform/printfargs.h"

// ---------------------------------------------------------------------------------------------
// Counted allocation. Sizes are in bytes. Every block handed out here is owned by the caller
// and given back with Free_Block. A failed request for a non-zero size ends the program
// (Exit_Out_of_Memory); callers never see NULL for a non-zero size.

// Stores max(n, 0) as the number of extra bytes added to every request; returns it.
int Set_Alloc_Extra_Bytes(int n);
// Blocks allocated anew through this module minus blocks it freed.
int Get_Block_Count();
// Starts the count afresh at 0 (the blocks already handed out stay the caller's).
void Reset_Block_Count();

// Resizes `block` to size + extra bytes; a NULL block is allocated anew and counted. With
// `zero_flag` the whole resulting block is cleared. A total size of 0 (or a negative size)
// returns NULL and leaves the old block alone.
void* Realloc_Block(void* block, int size, int zero_flag);
// A new cleared block of size + extra bytes, counted; total size 0 gives NULL.
void* Alloc_Zeroed_Block(int size);

// One block holding `rows` row pointers followed by rows x cols doubles stored row by row;
// matrix[i][j] addresses it, Free_Block frees it as one block. rows or cols <= 0 returns NULL
// and leaves the old block alone. A NULL matrix is allocated anew and counted.
double** Realloc_Double_Matrix(double** matrix, int rows, int cols);

// Resizes *array to n doubles plus extra bytes (a new array is counted) and copies the first
// n values of `values` into it (values may be NULL, or the old *array itself). With n <= 0 and
// no extra bytes the old array is freed and *array becomes NULL.
void Resize_Double_Array(int n, double** array, const double* values);

// Counted heap copy of the text (Free_Block gives it back); NULL for a NULL text or when the
// copy cannot be made.
char* Dup_String(const char* text);

// Frees *slot when it is not NULL (counted down) and sets it to NULL; always returns NULL.
void* Free_Block(void** slot);
template <typename T>
T* Free_Block(T** slot) {
    void* p = *slot;
    Free_Block(&p);
    *slot = nullptr;
    return nullptr;
}

// Returns the pointer; NULL ends the program as Exit_Out_of_Memory does.
void* Check_Allocation(void* pointer);
template <typename T>
T* Check_Allocation(T* pointer) {
    return static_cast<T*>(Check_Allocation(static_cast<void*>(pointer)));
}

// Shows "Speicher nicht aussreichend!" and ends the program with MEM_OUT_OF_MEMORY_EXIT_CODE
// (base/mem.h), the exit code of every out-of-memory end: throws KTW_PROGRAM_END to main
// (platform/program_end.h).
[[noreturn]] void Exit_Out_of_Memory();

// ---------------------------------------------------------------------------------------------
// Interpolation in a table of n points (xs[i], ys[i]) whose abscissas need not be sorted.
// Outside the table the end segments are extrapolated. n < 1 gives 0, n = 1 gives ys[0].
// Equal abscissas with different ordinates give +1e100 for x >= 0 and -1e100 for x < 0.
double Interpolate_Unsorted_Table(int n, const double xs[], const double ys[], double x);

// ---------------------------------------------------------------------------------------------
// German number words, all lower case and written together. Each returns a pointer into a
// module buffer or to a table word; numbers outside an operation's domain give "-Fehler-"
// (alone or inside the composed word). `eins_flag` makes a final 1 "eins" instead of "ein".

const char* Get_Number_Word_1_to_19(unsigned n, int eins_flag);
const char* Get_Tens_Word(unsigned n);                              // 20..99: word of n/10
const char* Get_Number_Word_below_100(unsigned n, int eins_flag);   // 1..99
const char* Get_Number_Word_below_2000(unsigned n, int eins_flag);  // 1..1999, "hundert"
const char* Get_Number_Word_Thousands(unsigned n);                  // 0..1999999, 0 -> ""
const char* Get_Number_Word_Millions(unsigned n);                   // up to 1999999999
const char* Get_Number_Word_Milliards(unsigned n);                  // any 32-bit value
const char* Get_Number_Word_Capitalised(unsigned n);                // 0 -> "Null"
// 0 "keiner", 1 "einer", 2..9 the unit words, else the decimal digits.
const char* Get_Small_Number_Word(unsigned n);

// ---------------------------------------------------------------------------------------------
// Enumerations, built in one shared list text of at most 299 bytes (longer lists are cut).

void Reset_Word_List();
void Reset_Number_List();
void Add_Word_to_List(const char* text);              // appends the text and ", "
void Add_Number_to_List(int value);                   // appends the number and ", "
const char* Add_Last_Word_to_List(const char* text);  // ", " before it becomes " und "
const char* Add_Last_Number_to_List(int value);
const char* Get_Word_List_Text();
// The values with ranges: {1, 2, 3, 4, 7, 9} gives "1 bis 4, 7 und 9". The last value never
// joins a range: {1, 2, 3} gives "1 bis 2 und 3".
const char* Format_Number_List(int n, const int values[]);

// ---------------------------------------------------------------------------------------------
// Other text operations.

// Cuts trailing blanks (each becomes a terminator), skipping line feeds and terminators at
// the end; returns the index of the last other character, or -1 when none is left.
int Trim_Trailing_Blanks(char* text);

// Reads the version word behind the last blank of the text ("... 2.10.beta"): first number,
// separator, second number, separator, tag of up to 4 bytes. Missing parts stay 0, 0 and
// "???". The tag is handed out as exactly 4 bytes, zero-padded when shorter (a tag of 4
// letters carries no terminator). Each output pointer may be NULL.
void Parse_Version_String(const char* text, int* first, int* second, char tag[4]);
// 1 when a is the higher version, -1 when b is; else the sign of the byte comparison of the
// two tags. The second number decides first, then the first number.
int Compare_Version_Strings(const char* a, const char* b);

// ---------------------------------------------------------------------------------------------
// Output and measurement.

// vfprintf into the file and its result; a NULL file writes nothing and returns 0.
int Print_to_File(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
int Print_to_File(FILE* file, const char* format, A&&...) = delete;
void Set_Console_Messages(int flag);
// While switched on: printf to standard output, flushed; returns the count written, else 0.
int Print_Console_Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
int Print_Console_Message(const char* format, A&&...) = delete;
void Set_Run_Time_Measurement(int flag);
// Stop-watches 0..99 of processor time; other slots, or measurement off, do nothing.
void Start_Run_Time(unsigned slot);
void Stop_Run_Time(unsigned slot, const char* label);

// ---------------------------------------------------------------------------------------------
// Files and environment.

// 1 when the program file of 7K-XAMO exists under the installation folder EXEC; tested once.
int Is_7kxamo_Installed();

// Replaces every occurrence of `pattern` (non-empty; it does not span lines) in the text file
// by `replacement` and returns the number of replacements; 0 when the file cannot be read or
// rewritten, the original then stays as it was. The new text is written to a temporary file
// beside the original, which then replaces the original in one rename.
int Replace_in_Text_File(const char* path, const char* pattern, const char* replacement);

// ---------------------------------------------------------------------------------------------
// Periodic functions of the property sheets: a stack whose top entry is the installed function
// (Get_Installed_CallSometimesFunc), the one a sheet's wait may call now and then.

using CallSometimesFunc = int (*)();
void Push_CallSometimesFunc(CallSometimesFunc function);
void Pop_CallSometimesFunc();
void Suspend_CallSometimesFunc();
void Resume_CallSometimesFunc();
void Clear_CallSometimesFunc_Stack();
// Number of entries on the stack.
int Get_CallSometimesFunc_Count();
// The function installed last (NULL for none).
CallSometimesFunc Get_Installed_CallSometimesFunc();

int Return_One();
int Return_Zero();
