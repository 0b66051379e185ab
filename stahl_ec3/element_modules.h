// Element modules: small self-contained check records with their own partial safety factors,
// input, results, file record and print-outs.
//
//   BOLT_SHEAR_MODULE    n_s equal bolts in shear (category A) or slip (category C, preloaded
//                        slip-resistant bolts), optionally with their tension resistance
//   BOLT_BEARING_MODULE  a field of n_s1 rows with n_s2 bolts in one connection plate in bearing
//   PLATE_MODULE         a plate in tension, compression or shear (EN 1993-1-1 6.2.3 to 6.2.6)
//   BOLT_TENSION_MODULE  n_s bolts in tension and punching (categories D and E)
//
// Each module has the same family of operations: compute (with a print-list file or null and a
// print level; 1 when a resistance is not determinable, zero or negative), clear results, init
// (standard factors, values 0), take the national-annex factors (standard 1 only), defaults,
// data check (file or null, an int that is not read, show: message boxes), copy (input only),
// write and read (record versions 8, 7, 4 and 5; readers do not initialise first), print input.
// "standard" 1: the partial factors follow the active national annex ("  (genormt)"); 0: the
// user's values ("  (benutzerdefiniert)").
//
// The three bolt modules also compute into a result record (`Compute_*_Module`, with the fastener
// passed on its own so that a caller checking many bolts of one group passes the group's
// fastener by reference, not a copy per bolt) and print from that record alone
// (`Print_*_Module`); `Calc_*_Module` computes with the module's own fastener, stores the
// results in the module and prints.
//
// The gusset-plate calculation computes a BOLT_SHEAR_MODULE per bolt (F_v_Rd) and a
// BOLT_BEARING_MODULE per bolt and plate axis (sum_F_b_Rd).
// Units: mm, N/mm², N; prints in kN and cm². The caller owns every module; the modules own
// nothing on the heap.
#pragma once

#include <cstdio>
#include <vector>

#include "stahl_ec3/bolt_resistances.h"
#include "stahl_ec3/fastener_record.h"
#include "stahl_ec3/material_record.h"
#include "stahl_ec3/plate_record.h"

inline constexpr int BOLT_SHEAR_MODULE_VERSION = 8;
inline constexpr int BOLT_BEARING_MODULE_VERSION = 7;
inline constexpr int PLATE_MODULE_VERSION = 4;
inline constexpr int BOLT_TENSION_MODULE_VERSION = 5;

// Bit of BOLT_SHEAR_MODULE::flags; no other bit is valid.
inline constexpr int BOLT_SHEAR_THREAD_IN_SHEAR_PLANE = 0x4;

struct BOLT_SHEAR_MODULE {
    int standard;
    double gamma_M2;  // shear, bearing, tension
    double gamma_M3;  // slip
    int flags;        // BOLT_SHEAR_THREAD_IN_SHEAR_PLANE, else the shank
    FASTENER_RECORD fastener;
    int shear_planes;   // shear planes (friction surfaces for slip), at least 1
    double t_p;         // packing plate thickness (0: none)
    int n_s;            // number of bolts, at least 1
    int slip_class;     // 0..3 = A..D
    int tension_check;  // 1: also the tension resistance of the group
    double L_j;         // joint length of a long joint (0: none)
    double F_v_Rd;      // result: shear (or slip) resistance of the n_s bolts
    double F_t_Rd;      // result: tension resistance of the n_s bolts
};

struct BOLT_BEARING_MODULE {
    int standard;
    double gamma_M2;
    FASTENER_RECORD fastener;
    double t_p;             // packing plate thickness (0: none)
    PLATE_RECORD plate;     // the connection plate ("Anschlussblech")
    int n_s1;               // rows in force direction, at least 1
    int n_s2;               // bolts per row, at least 1
    double e1, e2, p1, p2;  // edge distances and spacings in and across the force direction
    int single_row;         // 1: single-lap joint with one bolt row gets k1 alpha_b <= 1.5
    int shear_planes;
    int label_number;   // ",%d" after the symbol of the short result line
    double slot_share;  // per cent of the bearing resistance for slots in force direction
    double sum_F_b_Rd;  // result: sum over all bolts
};

struct PLATE_MODULE {
    int standard;
    double gamma_M0;
    double gamma_M2;
    double t;  // thickness
    double b;  // width (shear: height in the shear direction)
    double h;  // height; 2 b when below 0.01 mm; not used by the calculation
    MATERIAL_RECORD material;
    int tension_check;
    int compression_check;
    int shear_check;
    double b_net;       // net width (net height for shear) after hole deduction
    int section_class;  // 1..4 for compression
    double b_eff;       // effective width of class 4
    double N_t_Rd;      // results
    double N_c_Rd;
    double V_Rd;
};

struct BOLT_TENSION_MODULE {
    int standard;
    double gamma_M2;
    double gamma_M7;  // preload
    FASTENER_RECORD fastener;
    int n_s;             // number of bolts, at least 1
    PLATE_RECORD plate;  // the connection plate
    int full_strength;   // k2 = 1
    int tension_check;
    int punching_check;
    double F_tp_Rd;  // result of the n_s bolts
};

// Result of the bolts in shear or slip: the single resistance, the group's and, with the tension
// check, the tension resistance of the group.
struct BOLT_SHEAR_MODULE_RESULT {
    bool category_C = false;  // preloaded slip-resistant bolts: slip instead of shear
    int slip_class = 0, n_s = 1, shear_planes = 1;
    BOLT_SLIP_RESULT slip;       // category C
    BOLT_SHEAR_RESULT shear;     // category A
    double F_single = 0;         // F_s,Rd or F_v,Rd of one bolt (per shear plane)
    int n = 0;                   // bolts (times shear planes for shear) that F_single is taken for
    bool no_resistance = false;  // F_single below 0.001: no group resistance, result 1
    double F_v_Rd = 0;           // of the n_s bolts
    bool tension_check = false, category_E = false;
    BOLT_TENSION_RESULT tension;
    double F_t_Rd = 0;  // of the n_s bolts
    int code = 0;       // the result of Calc_Bolt_Shear_Module
};

// Result of the bolt rows in bearing: every bolt's resistance in row order (a row ends at its
// first bolt whose resistance fails).
struct BOLT_BEARING_MODULE_RESULT {
    int rows = 1, n_s1 = 1, n_s2 = 1, label_number = 0;
    std::vector<std::vector<BOLT_BEARING_RESULT>> bolts;  // per row
    bool error = false;                                   // a bolt's resistance failed
    bool negative = false;                                // a bolt whose distances leave a negative resistance
    double sum_F_b_Rd = 0;
    int code = 0;
};

// Result of the bolts in tension and punching.
struct BOLT_TENSION_MODULE_RESULT {
    bool category_E = false, tension_check = false, punching_check = false;
    int n_s = 1;
    BOLT_TENSION_RESULT tension;
    PUNCHING_SHEAR_RESULT punching;
    bool failed = false;  // a resistance was not determinable: "Widerstand = 0"
    double F_tp_Rd = 0;
    int code = 0;
};

// --- Bolts in shear or slip -----------------------------------------------------------------
BOLT_SHEAR_MODULE_RESULT Compute_Bolt_Shear_Module(const BOLT_SHEAR_MODULE& m, const FASTENER_RECORD& f);
void Print_Bolt_Shear_Module(const BOLT_SHEAR_MODULE_RESULT& r, FILE* oli, int level);
int Calc_Bolt_Shear_Module(BOLT_SHEAR_MODULE* m, FILE* oli, int level);
BOLT_SHEAR_MODULE* Clear_Bolt_Shear_Module_Results(BOLT_SHEAR_MODULE* m);
void Init_Bolt_Shear_Module(BOLT_SHEAR_MODULE* m);
void Take_Bolt_Shear_Module_Partial_Factors(BOLT_SHEAR_MODULE* m);
void Set_Bolt_Shear_Module_Defaults(BOLT_SHEAR_MODULE* m);
int Check_Bolt_Shear_Module_Data(BOLT_SHEAR_MODULE* m, FILE* oli, int unused, int show);
// The data check without that of the fastener, for a module computed with a fastener passed on its
// own (already checked); 1 on an error.
int Check_Bolt_Shear_Module_Settings(BOLT_SHEAR_MODULE* m, const FASTENER_RECORD& f);
void Copy_Bolt_Shear_Module(const BOLT_SHEAR_MODULE* src, BOLT_SHEAR_MODULE* dst);
int Write_Bolt_Shear_Module(FILE* file, const BOLT_SHEAR_MODULE* m);
int Read_Bolt_Shear_Module(FILE* file, BOLT_SHEAR_MODULE* m);
void Print_Bolt_Shear_Module_Input(const BOLT_SHEAR_MODULE* m, FILE* oli, int level);

// --- Bolt rows in bearing ---------------------------------------------------------------------
// hole: the hole type the bearing rules take (-1: the fastener's own).
BOLT_BEARING_MODULE_RESULT Compute_Bolt_Bearing_Module(const BOLT_BEARING_MODULE& m, const FASTENER_RECORD& f,
                                                       int hole = -1);
void Print_Bolt_Bearing_Module(const BOLT_BEARING_MODULE_RESULT& r, FILE* oli, int level);
int Calc_Bolt_Bearing_Module(BOLT_BEARING_MODULE* m, FILE* oli, int level);
BOLT_BEARING_MODULE* Clear_Bolt_Bearing_Module_Results(BOLT_BEARING_MODULE* m);
void Init_Bolt_Bearing_Module(BOLT_BEARING_MODULE* m);
void Take_Bolt_Bearing_Module_Partial_Factors(BOLT_BEARING_MODULE* m);
void Set_Bolt_Bearing_Module_Defaults(BOLT_BEARING_MODULE* m);
int Check_Bolt_Bearing_Module_Data(BOLT_BEARING_MODULE* m, FILE* oli, int unused, int show);
// The data check without that of the fastener (the plate, the rows and spacings); 1 on an error.
int Check_Bolt_Bearing_Module_Settings(BOLT_BEARING_MODULE* m, FILE* oli, int show);
void Copy_Bolt_Bearing_Module(const BOLT_BEARING_MODULE* src, BOLT_BEARING_MODULE* dst);
int Write_Bolt_Bearing_Module(FILE* file, const BOLT_BEARING_MODULE* m);
// Versions 5 and older ask for the number of rows with a message box when p1 is given.
int Read_Bolt_Bearing_Module(FILE* file, BOLT_BEARING_MODULE* m);
void Print_Bolt_Bearing_Module_Input(const BOLT_BEARING_MODULE* m, FILE* oli, int level);

// --- Plate ------------------------------------------------------------------------------------
int Calc_Plate_Module(PLATE_MODULE* m, FILE* oli, int level);
PLATE_MODULE* Clear_Plate_Module_Results(PLATE_MODULE* m);
void Init_Plate_Module(PLATE_MODULE* m);
void Take_Plate_Module_Partial_Factors(PLATE_MODULE* m);
void Set_Plate_Module_Defaults(PLATE_MODULE* m);
int Check_Plate_Module_Data(PLATE_MODULE* m, FILE* oli, int unused, int show);
void Copy_Plate_Module(const PLATE_MODULE* src, PLATE_MODULE* dst);
int Write_Plate_Module(FILE* file, const PLATE_MODULE* m);
int Read_Plate_Module(FILE* file, PLATE_MODULE* m);
void Print_Plate_Module_Input(const PLATE_MODULE* m, FILE* oli, int level);

// --- Bolts in tension and punching ----------------------------------------------------------
BOLT_TENSION_MODULE_RESULT Compute_Bolt_Tension_Module(const BOLT_TENSION_MODULE& m, const FASTENER_RECORD& f);
void Print_Bolt_Tension_Module(const BOLT_TENSION_MODULE_RESULT& r, FILE* oli, int level);
int Calc_Bolt_Tension_Module(BOLT_TENSION_MODULE* m, FILE* oli, int level);
BOLT_TENSION_MODULE* Clear_Bolt_Tension_Module_Results(BOLT_TENSION_MODULE* m);
void Init_Bolt_Tension_Module(BOLT_TENSION_MODULE* m);
void Take_Bolt_Tension_Module_Partial_Factors(BOLT_TENSION_MODULE* m);
void Set_Bolt_Tension_Module_Defaults(BOLT_TENSION_MODULE* m);
int Check_Bolt_Tension_Module_Data(BOLT_TENSION_MODULE* m, FILE* oli, int unused, int show);
void Copy_Bolt_Tension_Module(const BOLT_TENSION_MODULE* src, BOLT_TENSION_MODULE* dst);
// The three switches are not part of the file record.
int Write_Bolt_Tension_Module(FILE* file, const BOLT_TENSION_MODULE* m);
int Read_Bolt_Tension_Module(FILE* file, BOLT_TENSION_MODULE* m);
void Print_Bolt_Tension_Module_Input(const BOLT_TENSION_MODULE* m, FILE* oli, int level);
