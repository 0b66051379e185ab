// Snow and wind tables of a national-annex parameter set (EN 1991): up to ten numeric tables.
// The definitions (title, layout, size) are shipped once for all sets in %DATA%/NAD/WUSL-Tabs.def;
// the values of the shipped sets lie in %DATA%/NAD/WUSL-Tabs.val, those of the user's sets in
// %DRAM%/WUSL-NADs.def, each set under its name. The national-annex file holds no EC1 section.
//
// The block owns its tables (heap records, freed with Free_WUSL_Tables). A table pointer counts
// only when this module allocated it for the same block, so a block that was copied, moved or
// never set up behaves as one without tables. Single-threaded.
#pragma once

#include <cstdio>

inline constexpr int WUSL_TABLE_COUNT = 10;
// Bounds of one table's size: larger definitions are refused.
inline constexpr int WUSL_MAX_CELLS = 100000;

struct WUSL_TABLE {
    char* title;       // first line after the "#TAB" line
    char* subtitle;    // second line
    char* value_name;  // name of the value set whose values are loaded, nullptr before
    char* unit;        // the word that ends the size line
    int columns;
    int rows;
    int loaded;  // 1 when values were read
    int layout[4];
    int extent[4];   // after reading, [0] and [1] hold the differences to layout[0], [1]
    double* values;  // rows x columns, row after row; zero until loaded
};

struct NAD_EC1_BLOCK {
    int kind;                              // 1 recommended, 2 national set
    int data[2];                           // the two numbers of "~DATA"
    int tab99[10];                         // the numbers of "~TAB99"
    WUSL_TABLE* tables[WUSL_TABLE_COUNT];  // table numbers 1..10; nullptr where none is defined
};

// Reads the definition file %DATA%/NAD/WUSL-Tabs.def; the number of tables defined (0 and the
// block unchanged when the file does not open).
int Load_WUSL_Tables(NAD_EC1_BLOCK* block);
void Free_WUSL_Tables(NAD_EC1_BLOCK* block);
// data = 2, 2; the values of "EC-Standardparameter" from the shipped value file.
int Init_NAD_EC1_Block(NAD_EC1_BLOCK* block);
// Values of the named set from the user's file (user_set != 0) or the shipped value file.
int Load_EC1_Values(int user_set, const char* name, NAD_EC1_BLOCK* block);
// 0 when the file does not open, else the result of closing it.
int Find_EC1_Values(const char* path, const char* name, NAD_EC1_BLOCK* block);
void Read_EC1_Values(FILE* file, NAD_EC1_BLOCK* block);
// A set's body from "~DATA" on.
void Write_EC1_Values(FILE* file, const NAD_EC1_BLOCK* block);
// Writes the set with its header to %DRAM%/WUSL-NADs.def, appended or replacing the file.
int Save_EC1_Values(int append, const char* name, const NAD_EC1_BLOCK* block);
// kind 2 for a non-zero base type, else 1; table 9 (non-zero) or 8 (zero) loses its values.
void Set_EC1_Base_Type(NAD_EC1_BLOCK* block, int base_type);
void Set_NAD_EC1_Base_Type(NAD_EC1_BLOCK* block, int base_type);
int Load_NAD_EC1_Values(int user_set, const char* name, NAD_EC1_BLOCK* block);
// 1 different (loaded in one and not the other, a value off by more than 0.0001, tab99 or data
// differ), else 0.
int Compare_NAD_EC1_Blocks(const NAD_EC1_BLOCK* a, const NAD_EC1_BLOCK* b);
void Copy_NAD_EC1_Block(NAD_EC1_BLOCK* dst, const NAD_EC1_BLOCK* src);
int Check_NAD_EC1_Block();
// Table n (1..10) of a block when this module made it for that block, else nullptr.
WUSL_TABLE* Get_WUSL_Table(NAD_EC1_BLOCK* block, int n);
const WUSL_TABLE* Get_WUSL_Table(const NAD_EC1_BLOCK* block, int n);
