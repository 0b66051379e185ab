// Timber block of a national-annex parameter set (EN 1995-1-1 and EN 1995-1-2): partial safety
// factors of the timber products, modification and deformation factors, deformation limits,
// the crack factor and the switches that select rules of the German national annex.
// Section "#EC5" of the national-annex file.
//
// Factors are dimensionless; the deformation limits are span divisors (w <= l / divisor).
// Switches are 0/1. The block is plain data owned by whoever holds it; the active set's block
// comes from Get_NAD_EC5_Block() (nad/nad.h).
#pragma once

#include <cstdio>

// Record version written by Write_NAD_EC5_Block.
inline constexpr int NAD_EC5_RECORD_VERSION = 17;

struct NAD_EC5_BLOCK {
    int base_type;            // non-zero: the set follows the German national annex
    int version;              // record version, 17 after init
    int na1_load_duration;    // 2.3.1.2(2)P: load-duration classes by Table NA.1
    int na11_penetration;     // 8.3.1.2: rule NA.11 for penetration depths above 4 d
    double gamma_M_lvl;       // LVL, plywood, OSB
    double gamma_M_particle;  // particle boards
    double gamma_M_hard_fibre;
    double gamma_M_medium_fibre;
    double gamma_M_mdf;
    double gamma_M_soft_fibre;
    double gamma_M_connections;
    double gamma_M_nail_plates;  // punched metal plate fasteners
    double gamma_M_steel;        // steel in connections
    double gamma_M_gypsum;       // gypsum plasterboard and similar
    int na4_kmod;                // 3.1.3: k_mod from Table NA.4
    int na15_nails;              // 8.3.2: f_ax, f_head of profiled nails from Table NA.15
    int threaded_rods;           // 8.5.3(2)
    int ltb_national;            // 6.3.3(7)
    int simplified_fasteners;    // 8.2.4(1)
    int na1_index_b;             // index (b) of Table NA.1
    int extra_option;            // stored with the block; no sheet or print shows it
    double gamma_M_solid;        // solid timber
    double gamma_M_glulam;       // glued laminated timber
    double gamma_M_accidental;   // accidental combinations, all kinds
    double gamma_M_fire;         // fire, all kinds
    double k_mod[5][3];          // load-duration class (permanent ... instantaneous) x service class 1..3
    double k_def[3];             // service class 1..3
    double w_limits[3][2];       // w_inst, w_fin, w_net,fin x (normal span, cantilever)
    int k_cr_mode;               // 6.1.7(2): 1 constants below, 2 the national annex's formulas
    int w_net_fin_mode;          // 1 characteristic combination, 2 quasi-permanent (German annex A1)
    double k_cr_solid;           // solid timber and glulam (mode 1)
    double k_cr_other;           // other products (mode 1)
    int na20_reduction;          // 9.2.4.2 method A: reduction of the capacity (NA.20)
    int na21_increase;           // 9.2.4.2: +20 % for sill-plate compression (NA.21)
    int na816_tension;           // 6.1: symmetric tension joints (NA.8.1.6)
    int na7_hole;                // 8.6: hole in steel parts enlarged by 1 mm (NA.7)
    double k_shape_factor;       // torsion: k_shape = 1 + k_shape_factor h/b
    double k_shape_max;          // torsion: upper limit of k_shape
    double ltb_nci_factor;       // NCI to 6.3.3(2), glulam only
    double gamma_M_clt;          // cross-laminated timber
};

// The defaults (recommended values of EN 1995-1-1 Table 2.3, 3.1, 3.2, 7.2), version 17.
NAD_EC5_BLOCK* Init_NAD_EC5_Block(NAD_EC5_BLOCK* block);
// The record of the "#EC5" section; nothing for a null file, stops at the first write error.
void Write_NAD_EC5_Block(FILE* file, const NAD_EC5_BLOCK* block);
// Reads a record of any version 0 to 17. current_format != 0: the national-annex file; 0: the
// older storage (" EC5 Parameter" searched up to the next "#NAD"). 0, or the search result.
int Read_NAD_EC5_Block(FILE* file, NAD_EC5_BLOCK* block, int current_format);
void Set_NAD_EC5_Base_Type(NAD_EC5_BLOCK* block, int base_type);
// 1 different, 0 equal: equal when either version is below 10, otherwise only when every field
// but version, extra_option and gamma_M_fire is exactly equal. 1 for a null block.
int Compare_NAD_EC5_Blocks(const NAD_EC5_BLOCK* a, const NAD_EC5_BLOCK* b);
// Every field but the version; nothing when either is null.
void Copy_NAD_EC5_Block(NAD_EC5_BLOCK* dst, const NAD_EC5_BLOCK* src);
int Check_NAD_EC5_Block();
// The timber tables of the active set, shown as the rule-display flags of the timber slot say.
void Print_NAD_EC5_Section(FILE* print_list);
// Rule-display flags of the timber slot: 0 slenderness factor and two-column layout, 1 material
// factors, 2 k_mod, 3 k_def, 4 deformation limits, 5 crack factor, 6 third serviceability check,
// 7 the EN 1995-1-1 table, 8 torsion factor.
inline constexpr int EC5_RULE_FLAG_COUNT = 9;
void Set_EC5_Rule_Flags();
int Get_EC5_Rule_Flag(int position);
