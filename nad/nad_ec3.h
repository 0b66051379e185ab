// Steel block of a national-annex parameter set: partial safety factors and
// lateral-torsional-buckling settings of EN 1993-1-1 / EN 1993-1-2 (NAD_EC3_1_BLOCK) and the
// factors of EN 1993-1-8, EN 1993-1-5, EN 1993-1-9 and EN 1993-6 (NAD_EC3_8_BLOCK).
//
// All factors are dimensionless. The checks never read a block of their own: they ask
// Get_NAD_EC3_Block() (nad/nad.h) for the block of the active set. The block is plain data;
// whoever holds one owns it.
#pragma once

#include <cstdio>

// Record version written by Write_NAD_EC3_Block for both sub-blocks.
inline constexpr int NAD_EC3_RECORD_VERSION = 4;

struct NAD_EC3_1_BLOCK {
    int version;          // record version: 4 after init, the file's version after a read
    double gamma_M0;      // cross-sections, persistent/transient situation, 6.1(1)
    double gamma_M1;      // members to instability, 6.1(1)
    double gamma_M2;      // fracture in tension; bolts, welds, plates in bearing, 6.1(1)
    double gamma_M0_acc;  // gamma_M0, accidental situation
    double gamma_M1_acc;  // gamma_M1, accidental situation
    double gamma_M2_acc;  // gamma_M2, accidental situation
    int f_general_case;   // 1: modification factor f applied to chi_LT also in the general case, 6.3.2.2(2)
    double gamma_M_fi;    // material factor in fire, EN 1993-1-2 2.3(1)
    double lambda_LT_0;   // plateau length of eq. (6.57), 6.3.2.3(1)
    double beta;          // correction factor of eq. (6.57), 6.3.2.3(1)
    int f_given;          // 1: modification factor f given directly, 6.3.2.3(2)
    double f;             // the given modification factor f
    int kc_from_table;    // 1: k_c from Table 6.6, 0: k_c given (only while f_given is 0)
    double k_c;           // the given correction factor k_c
};

struct NAD_EC3_8_BLOCK {
    int version;                     // record version: 4 after init; 0 until a read succeeded
    double gamma_M3;                 // slip resistance, category C, ULS (EN 1993-1-8 2.2(2))
    double gamma_M4;                 // injection bolts
    double gamma_M5;                 // joints of hollow sections in lattice girders
    double gamma_M6_ser;             // pins, serviceability limit state
    double gamma_M7;                 // preload of high-strength bolts
    double gamma_M3_ser;             // slip resistance, category B, SLS
    int shear_lag_note;              // note 2 or 3 of EN 1993-1-5 3.1(1)
    double eta;                      // shear buckling factor eta, EN 1993-1-5 5.1(2)
    double gamma_Mf_low_tolerant;    // fatigue, low consequence, damage-tolerant (EN 1993-1-9 3(7))
    double gamma_Mf_low_safe_life;   // fatigue, low consequence, safe-life
    double gamma_Mf_high_tolerant;   // fatigue, high consequence, damage-tolerant
    double gamma_Mf_high_safe_life;  // fatigue, high consequence, safe-life
    double gamma_M_ser;              // SLS material factor of crane runways (EN 1993-6 7.5(1))
};

struct NAD_EC3_BLOCK {
    int base_type;  // 0 recommended values; non-zero a national set (German rules apply)
    NAD_EC3_1_BLOCK ec3_1;
    NAD_EC3_8_BLOCK ec3_8;
};

// Defaults. The block versions set base type 0 (recommended) or 1 (German annex).
void Init_NAD_EC3_Block(NAD_EC3_BLOCK* block);
void Init_NAD_EC3_Block_Germany(NAD_EC3_BLOCK* block);
// Version 4 and the recommended (or German) values; return the sub-block, nullptr for nullptr.
NAD_EC3_1_BLOCK* Init_NAD_EC3_1_Block(NAD_EC3_1_BLOCK* sub);
NAD_EC3_1_BLOCK* Init_NAD_EC3_1_Block_Germany(NAD_EC3_1_BLOCK* sub);
NAD_EC3_8_BLOCK* Init_NAD_EC3_8_Block(NAD_EC3_8_BLOCK* sub);
NAD_EC3_8_BLOCK* Init_NAD_EC3_8_Block_Germany(NAD_EC3_8_BLOCK* sub);

// Record of the "#EC3" section (the keyword line itself is written by the file writer).
// Nothing for a null file or block.
void Write_NAD_EC3_Block(FILE* file, const NAD_EC3_BLOCK* block);
void Write_NAD_EC3_1_Block(FILE* file, const NAD_EC3_1_BLOCK* sub);
void Write_NAD_EC3_8_Block(FILE* file, const NAD_EC3_8_BLOCK* sub);

// Reads the block from the current position. current_format != 0: the national-annex file;
// 0: the older multi-entry storage (keywords searched up to the next "#NAD").
// Result: 0 or 1 read, 2 a keyword was not found before "#NAD", other values failure
// (-1 for a null file or block).
int Read_NAD_EC3_Block(FILE* file, NAD_EC3_BLOCK* block, int current_format);
// 0 read, 1 failed (defaults and what was read before the failure stay).
int Read_NAD_EC3_1_Block(FILE* file, NAD_EC3_1_BLOCK* sub);
int Read_NAD_EC3_8_Block(FILE* file, NAD_EC3_8_BLOCK* sub);

void Set_NAD_EC3_Base_Type(NAD_EC3_BLOCK* block, int base_type);

// 1 different, 0 equal (doubles within 0.0001, ints exactly).
int Compare_NAD_EC3_Blocks(const NAD_EC3_BLOCK* a, const NAD_EC3_BLOCK* b);
int Compare_NAD_EC3_1_Blocks(const NAD_EC3_1_BLOCK* a, const NAD_EC3_1_BLOCK* b);
int Compare_NAD_EC3_8_Blocks(const NAD_EC3_8_BLOCK* a, const NAD_EC3_8_BLOCK* b);

// Copies every value but the version (and, for the whole block, not the base type).
void Copy_NAD_EC3_Block(NAD_EC3_BLOCK* dst, const NAD_EC3_BLOCK* src);
void Copy_NAD_EC3_1_Block(NAD_EC3_1_BLOCK* dst, const NAD_EC3_1_BLOCK* src);
void Copy_NAD_EC3_8_Block(NAD_EC3_8_BLOCK* dst, const NAD_EC3_8_BLOCK* src);

// Range checks: every block is accepted (0 = no error).
int Check_NAD_EC3_Block();
int Check_NAD_EC3_1_Block();
int Check_NAD_EC3_8_Block();
