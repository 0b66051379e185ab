// Masonry block of a national-annex parameter set: the material partial safety factors of
// EN 1996-1-1 2.4.3 and 2.4.4. Section "#EC6" of the national-annex file (record version 1).
// Factors are dimensionless; the block is plain data owned by whoever holds it, the active
// set's block comes from Get_NAD_EC6_Block() (nad/nad.h).
#pragma once

#include <cstdio>

inline constexpr int NAD_EC6_RECORD_VERSION = 1;

struct NAD_EC6_BLOCK {
    int base_type;
    double gamma_M_persistent;  // persistent and transient design situation
    double gamma_M_accidental;  // accidental design situation
    double gamma_M_seismic;     // seismic design situation
    double gamma_M_ser;         // serviceability limit state
};

// The recommended (or German) factors; the block, nullptr for nullptr.
NAD_EC6_BLOCK* Init_NAD_EC6_Block(NAD_EC6_BLOCK* block);
NAD_EC6_BLOCK* Init_NAD_EC6_Block_Germany(NAD_EC6_BLOCK* block);
void Set_NAD_EC6_Base_Type(NAD_EC6_BLOCK* block, int base_type);
// Nothing for a null file or block; stops at the first write error.
void Write_NAD_EC6_Block(FILE* file, const NAD_EC6_BLOCK* block);
// Sets base type and factors to 0, then reads version and base type; a version of 0 or less or
// a failed scan ends the read there.
void Read_NAD_EC6_Block(FILE* file, NAD_EC6_BLOCK* block);
// 1 equal (base types equal, factors within 0.0001), 0 different or a null block.
int Equal_NAD_EC6_Blocks(const NAD_EC6_BLOCK* a, const NAD_EC6_BLOCK* b);
// Base type and the four factors; nothing when either is null.
void Copy_NAD_EC6_Block(NAD_EC6_BLOCK* dst, const NAD_EC6_BLOCK* src);
// The masonry table of the active set; the last write's result (0 for a null file or block).
int Print_NAD_EC6_Section(FILE* print_list);
