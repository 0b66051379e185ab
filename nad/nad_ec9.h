// Aluminium block of a national-annex parameter set: partial safety factors of EN 1999-1-1
// 6.1.3 and 8.1.1 and the constant C of 6.2.1(5). Factors are dimensionless.
// The checks take it from the active set through Get_NAD_EC9_Block() (nad/nad.h).
#pragma once

#include <cstdio>

inline constexpr int NAD_EC9_RECORD_VERSION = 4;

struct NAD_EC9_BLOCK {
    int base_type;               // 0 recommended values, 1 German annex
    int version;                 // record version; 4 after init, the file's after a read
    double gamma_M_section;      // cross-sections ("Querschnittsversagen"), gamma_M1 of 6.1.3
    double gamma_M_instability;  // members to instability ("Stabilitätsversagen")
    double gamma_M_tension;      // fracture in tension, gamma_M2
    double gamma_Mp;             // pin connections
    double gamma_Mw;             // welded connections
    double gamma_Ms_ser;         // slip resistance, SLS
    double gamma_Ms_ult;         // slip resistance, ULS
    double gamma_Ma;             // bonded connections
    double gamma_Mp_ser;         // pins, SLS
    double constant_C;           // constant C of 6.2.1(5), eq. (6.15)
};

// The defaults (base type 0, or 1 for the German variant); the block, nullptr for nullptr.
NAD_EC9_BLOCK* Init_NAD_EC9_Block(NAD_EC9_BLOCK* block);
NAD_EC9_BLOCK* Init_NAD_EC9_Block_Germany(NAD_EC9_BLOCK* block);

void Set_NAD_EC9_Base_Type(NAD_EC9_BLOCK* block, int base_type);

// Record of the "#EC9" section; nothing for a null file or block, stops at the first write error.
void Write_NAD_EC9_Block(FILE* file, const NAD_EC9_BLOCK* block);
// Reads the record of any version 1 to 4 from the current position; the result of the last
// scan (0 for a null file or block). A failed scan keeps what was read before it.
int Read_NAD_EC9_Block(FILE* file, NAD_EC9_BLOCK* block);

// 1 equal (base types equal, the ten values within 0.0001), 0 different or a null block.
int Equal_NAD_EC9_Blocks(const NAD_EC9_BLOCK* a, const NAD_EC9_BLOCK* b);
// Base type and the ten values; not the version.
void Copy_NAD_EC9_Block(NAD_EC9_BLOCK* dst, const NAD_EC9_BLOCK* src);
