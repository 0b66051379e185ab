// Load-factor block of a national-annex parameter set (EN 1990): partial factors on actions
// gamma_F (sup, inf) for buildings and bridges in four design situations, the combination
// factors psi for buildings, road bridges, footbridges and railway bridges, and the track
// factor a of railway bridges. Section "#EC0" of the national-annex file.
//
// All factors are dimensionless. The block is plain data owned by whoever holds it; the active
// set's block comes from Get_NAD_EC0_Block() (nad/nad.h). It has no base type.
#pragma once

#include <cstdio>

// Record version written by Write_NAD_EC0_Block.
inline constexpr int NAD_EC0_RECORD_VERSION = 5;

// Design situations, first index of building_gamma and bridge_gamma.
enum NAD_EC0_SITUATION {
    NAD_EC0_PERSISTENT = 0,  // persistent and transient
    NAD_EC0_ACCIDENTAL = 1,
    NAD_EC0_SEISMIC = 2,
    NAD_EC0_SERVICEABILITY = 3  // serviceability and fatigue
};

inline constexpr int NAD_EC0_SITUATIONS = 4;
inline constexpr int NAD_EC0_BUILDING_ACTIONS = 7;
inline constexpr int NAD_EC0_BUILDING_CATEGORIES = 12;
inline constexpr int NAD_EC0_BRIDGE_ACTIONS = 15;
inline constexpr int NAD_EC0_ROAD_ROWS = 14;
inline constexpr int NAD_EC0_FOOT_ROWS = 7;
inline constexpr int NAD_EC0_RAIL_ROWS = 31;
// Number of doubles of the block (everything after version).
inline constexpr int NAD_EC0_VALUE_COUNT = 383;

struct NAD_EC0_BLOCK {
    int version;  // 0 after init; after a read the version of the text (2 when it has none)
    double building_gamma[NAD_EC0_SITUATIONS][NAD_EC0_BUILDING_ACTIONS][2];  // [situation][action][sup, inf]
    double building_psi[NAD_EC0_BUILDING_CATEGORIES][4];                     // psi0, psi1, psi2, psi2E
    double bridge_gamma[NAD_EC0_SITUATIONS][NAD_EC0_BRIDGE_ACTIONS][2];      // [situation][action][sup, inf]
    double road_psi[NAD_EC0_ROAD_ROWS][3];                                   // psi0, psi1, psi2
    double foot_psi[NAD_EC0_FOOT_ROWS][3];
    double rail_psi[NAD_EC0_RAIL_ROWS][3];
    double rail_a[3];  // track factor a: one loaded track, two, three or more
};

// Row labels of the print (code-page bytes, as stored; some carry old typos kept on purpose).
extern const char* const NAD_EC0_BUILDING_ACTION_LABELS[NAD_EC0_BUILDING_ACTIONS];
extern const char* const NAD_EC0_BUILDING_CATEGORY_LABELS[NAD_EC0_BUILDING_CATEGORIES];
extern const char* const NAD_EC0_BUILDING_CATEGORY_CODES[NAD_EC0_BUILDING_CATEGORIES];
extern const char* const NAD_EC0_BRIDGE_ACTION_LABELS[NAD_EC0_BRIDGE_ACTIONS];
extern const char* const NAD_EC0_ROAD_LABELS[NAD_EC0_ROAD_ROWS];
extern const char* const NAD_EC0_FOOT_LABELS[NAD_EC0_FOOT_ROWS];
extern const char* const NAD_EC0_RAIL_LABELS[NAD_EC0_RAIL_ROWS];

// Version 0, every value 0, then the defaults (EN 1990 Tables A1.1, A1.2(B), A2).
void Init_NAD_EC0_Block(NAD_EC0_BLOCK* block);
// Writes the "#EC0" section text (the keyword line belongs to the file writer); two decimals.
// Nothing for a null file or block.
void Write_NAD_EC0_Block(FILE* file, const NAD_EC0_BLOCK* block);
// in_section != 0: the values stand right behind the "#EC0" line; 0: the older storage, where
// " Lastfaktoren" is searched up to the next "#NAD" first. Reading stops silently at the first
// missing part; what is not read keeps its value.
void Read_NAD_EC0_Block(FILE* file, NAD_EC0_BLOCK* block, int in_section);
// 1 when any of the 383 values differs by more than 0.0001, else 0 (version not compared;
// 1 for a null block).
int Compare_NAD_EC0_Blocks(const NAD_EC0_BLOCK* a, const NAD_EC0_BLOCK* b);
// Copies the 383 values, not the version; nothing when either is null.
void Copy_NAD_EC0_Block(NAD_EC0_BLOCK* dst, const NAD_EC0_BLOCK* src);
// Out-of-range settings: the load-factor block has none (0).
int Check_NAD_EC0_Block();
// Prints the load factors of the active set into an open print list.
void Print_NAD_EC0_Block(FILE* print_list);
