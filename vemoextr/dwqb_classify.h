// Cross-section classification of the wall lines of the section tables by their c/t
// ratios: steel to EN 1993-1-1 Table 5.2 (class-3 limits of outstands with the buckling
// factors k_sigma of EN 1993-1-5 Tables 4.1 and 4.2), steel to DIN 18800, aluminium to
// EN 1999-1-1 6.1.4 with the slenderness limits of Table 6.2.
//
// Every classification row of QUERSCHNITT_TABLES (one per wall line, with its kind and its
// c/t ratio) is compared with the limits of classes 1, 2 and 3 for the stress distribution
// along it (the end stresses of the last Calc_Querschnitt_Stresses). The result is, per
// class, the largest utilisation c/t / limit over the outstand rows, over the internal and
// tube rows and over all rows; a caller takes class k when the utilisation of class k is at
// most 1.
//
// Units: stresses and strengths in N/mm² (negative stress = compression, as the tables
// deliver them). Reads module state of the section tables; single-threaded.
#pragma once

#include "vemoextr/dwqb_tables.h"

// Material codes (low 16 bits of the request's first int).
inline constexpr int CT_MATERIAL_DIN18800 = 0;  // steel, epsilon from 240 N/mm²
inline constexpr int CT_MATERIAL_EN1993 = 1;    // steel, epsilon from 235 N/mm²
inline constexpr int CT_MATERIAL_EN1999 = 2;    // aluminium, epsilon from 250 N/mm²

// Request flags.
inline constexpr int CT_FLAG_RAISE_EPSILON = 0x1;     // EN 1993: raise epsilon for class 3 below f_d
inline constexpr int CT_FLAG_FULL_COMPRESSION = 0x2;  // plastic classes with alpha = 1
inline constexpr int CT_FLAG_FACTOR = 0x4;            // epsilon times the request's factor
inline constexpr int CT_FLAG_ALU_CLASS_B = 0x1000;    // aluminium of buckling class B (else A)
inline constexpr int CT_FLAG_ALU_WELDED = 0x2000;     // aluminium part with welds

// Row kinds (as the section tables hold them).
inline constexpr int CT_KIND_OUTSTAND_FREE_START = 0;
inline constexpr int CT_KIND_OUTSTAND_FREE_END = 1;
inline constexpr int CT_KIND_INTERNAL = 2;
inline constexpr int CT_KIND_TUBE = -1;
inline constexpr int CT_KIND_NONE = -2;

// Positions in the result arrays.
enum CT_RESULT_INDEX : int {
    CT_OUT_U1 = 0,
    CT_OUT_U2,
    CT_OUT_U3,  // outstand rows (kinds 0 and 1)
    CT_IN_U1,
    CT_IN_U2,
    CT_IN_U3,  // internal and tube rows (kinds 2 and -1)
    CT_ALL_U1,
    CT_ALL_U2,
    CT_ALL_U3,        // all rows
    CT_RESULT_COUNT,  // 9 values of Classify_Querschnitt_EN1993
    CT_ZERO_1 = CT_RESULT_COUNT,
    CT_ZERO_2,      // always 0
    CT_U3_SQUARED,  // largest squared group U3 under flag 0x1 (see .cpp)
    CT_EPS_1,
    CT_EPS_2,               // epsilon of the rows that set overall U1, U2
    CT_EPS_SIGMA_3,         // epsilon_sigma of the row that set overall U3
    CT_RESULT_EN1999_COUNT  // 15 values of Classify_Querschnitt_EN1999
};

// Request of Classify_Querschnitt_EN1993.
struct CT_CLASS_REQUEST {
    int material = CT_MATERIAL_EN1993;           // low 16 bits: material code (1 EN 1993, other DIN 18800)
    int flags = 0;                               // CT_FLAG_*
    double f_y = 0.0;                            // N/mm²
    double divisor = 0.0;                        // design strength f_y / divisor when above 0, else f_y
    double factor = 1.0;                         // epsilon factor under CT_FLAG_FACTOR
    const QUERSCHNITT_TABLES* tables = nullptr;  // null: the current tables
};

// Request of Classify_Querschnitt_EN1999 (the one the member checks use).
struct CT_CLASS_REQUEST_EN1999 {
    int material = CT_MATERIAL_EN1993;           // low 16 bits: material code 0, 1 or 2
    int flags = 0;                               // CT_FLAG_*
    double f = 0.0;                              // strength f_y (steel) or f_o (aluminium), N/mm²
    double E = 0.0;                              // N/mm²; 0 = not used
    double f_d = 0.0;                            // design strength, N/mm²; 0 = not used
    double factor = 1.0;                         // epsilon factor under CT_FLAG_FACTOR
    const QUERSCHNITT_TABLES* tables = nullptr;  // null: the current tables
};

// Request and result of Classify_Plate_EN1993 (one plate with given edge stresses).
struct PLATE_CLASS_REQUEST {
    int material = CT_MATERIAL_EN1993;
    int flags = 0;
    int kind = CT_KIND_INTERNAL;  // 0, 1, 2, -1, or -2 = none
    double f_y = 0.0;
    double divisor = 0.0;
    double sigma_start = 0.0;  // N/mm², negative = compression
    double sigma_end = 0.0;
    double unused = 0.0;
    double factor = 1.0;
};
struct PLATE_CLASS_RESULT {
    double epsilon = 1.0, alpha = 1.0, psi = 1.0, k_sigma = 0.0;
    double limit[3] = {0.0, 0.0, 0.0};  // c/t limits of classes 1, 2, 3
};

// Request and result of Classify_Plate_EN1999.
struct PLATE_CLASS_REQUEST_EN1999 {
    int material = CT_MATERIAL_EN1999;
    int flags = 0;
    int kind = CT_KIND_INTERNAL;
    double f = 0.0;
    double E = 0.0;
    double f_d = 0.0;
    double sigma_start = 0.0;
    double sigma_end = 0.0;
    double unused = 0.0;
    double factor = 1.0;
};
struct PLATE_CLASS_RESULT_EN1999 {
    double epsilon = 1.0, epsilon_sigma = 1.0, alpha = 1.0, psi = 1.0, k_sigma = 0.0;
    double limit[3] = {0.0, 0.0, 0.0};
};

// Classifies every row of the tables (steel). 1; 0 when request or result is missing (a
// given result is cleared first). No rows: 1 and all 0.
int Classify_Querschnitt_EN1993(const CT_CLASS_REQUEST* request, double result[CT_RESULT_COUNT]);

// Classifies every row of the tables (steel to EN 1993 or DIN 18800, aluminium to EN 1999).
// Same returns as Classify_Querschnitt_EN1993; result has 15 values (CT_RESULT_INDEX).
int Classify_Querschnitt_EN1999(const CT_CLASS_REQUEST_EN1999* request, double result[CT_RESULT_EN1999_COUNT]);

// Limits of one plate. 1; 0 when the request is missing (the result keeps its defaults).
// result may be null.
int Classify_Plate_EN1993(const PLATE_CLASS_REQUEST* request, PLATE_CLASS_RESULT* result);
int Classify_Plate_EN1999(const PLATE_CLASS_REQUEST_EN1999* request, PLATE_CLASS_RESULT_EN1999* result);

// The slenderness limits beta_1/epsilon, beta_2/epsilon, beta_3/epsilon of EN 1999-1-1
// Table 6.2 for an internal part (internal = 1) or an outstand (0), buckling class B
// (class_b = 1) or A, with or without welds. out[3].
void Get_EN1999_Beta_Limits(int internal, int class_b, int welded, double out[3]);
