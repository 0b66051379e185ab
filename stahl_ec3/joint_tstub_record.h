// Equivalent T-stub flange in tension (EN 1993-1-8, 6.2.4 to 6.2.6): the record of a column
// flange or end plate with its bolt row or row group, flange plate, optional tension stiffener
// of four-bolt rows, optional backing plate, bolts, design forces and results; its
// initialisation, copy, data check with the bolt-distance rules, and its text record in the
// input files (record version 8, every older version read).
//
// Units: lengths mm, forces N. The caller owns every record; the partial-factor set an owning
// joint links into the record is not owned and must outlive the calculation.
// Single-threaded: the message and print prefixes are static texts of the module.
#pragma once

#include <cstdio>

#include "stahl_ec3/fastener_record.h"
#include "stahl_ec3/partial_factors.h"
#include "stahl_ec3/plate_record.h"

inline constexpr int TSTUB_RECORD_VERSION = 8;
inline constexpr int BOLT_ROW_RECORD_VERSION = 5;  // sub-version of the bolt-row part
inline constexpr int TSTUB_MAX_ROWS = 20;          // rows of a group (per-row force array)

// TSTUB_POSITION
inline constexpr int TSTUB_COLUMN_FLANGE = 0;       // "Stützenflansch"
inline constexpr int TSTUB_END_PLATE_INNER = 1;     // "Stirnblech (zw. den Flanschen)"
inline constexpr int TSTUB_END_PLATE_EXTENDED = 2;  // "Stirnblech (Überstand)"

// Calculation methods of rows with four bolts (method_4).
inline constexpr int FOUR_BOLT_RESEARCH_REPORT = 0;
inline constexpr int FOUR_BOLT_THESIS = 1;
inline constexpr int FOUR_BOLT_HANDBOOK = 2;

struct BOLT_ROW_RECORD {
    int n_sr;               // bolts per row: 2 or 4
    int n_b;                // rows of the row group, 1..20
    int single_row;         // 1: each row considered alone
    int inner_row;          // 1 inner row, 0 outer (end) row
    int next_to_stiffener;  // row next to a stiffener of the column or the beam's tension flange
    int stiffened;          // extended end-plate part stiffened
    double e;               // bolt axis to the flange edge / side edge of the plate
    double p;               // spacing of the rows
    double m;               // bolt axis to the web root
    double m2;              // bolt axis to the root of the stiffener or the beam flange
    double e1;              // bolt axis to the free end (e_x at the extended part); <= 0.1: none
    double m1;              // bolt axis to the root of the beam's tension flange (m_x)
    double w;               // spacing of the two bolts of a row (0: b_p - 2e)
    double b_p;             // width of the end plate
    double w4;              // spacing of inner and outer bolt of a four-bolt row
    double b_st;            // width of the tension stiffener of a four-bolt row
    double a_st;            // throat of the weld at the beam's tension flange (four bolts)
    int method_4;           // FOUR_BOLT_*
    int leff_given;         // 1: the effective lengths are given
    int check_mode;         // bolt-distance checks: 0 none, 1 errors, 2 warnings only
    double sum_leff1;       // Σl_eff,1 (mode 1); -1 when not determined
    double sum_leff2;       // Σl_eff,2 (mode 2); -1 when not determined
};

struct TSTUB_RECORD {
    BOLT_ROW_RECORD row;
    PLATE_RECORD flange;     // column flange or end plate: t, length l, material
    PLATE_RECORD stiffener;  // tension stiffener of four-bolt rows: t_st, l = b_st, material
    int backing_plate;       // backing plate on the column flange
    double t_bp;             // its thickness
    FASTENER_RECORD fastener;
    int position;                   // TSTUB_POSITION
    int method;                     // EN 1993-1-8 Table 6.2: 0 method 1, 1 method 2
    double t2;                      // thickness of the connected plate; 0: a second flange t_f
    double t_w;                     // stub web (column web) thickness of four-bolt rows
    int ih2;                        // four-bolt joint kind: nonzero "IH2", 0 "IH4"
    int skip_weld_check;            // nonzero: no weld check in the resistance
    int l_stub;                     // calculation as L-stub (reduced T-stub)
    int one_bolt_in_extension;      // check for only one bolt in the extension
    double F_t_Ed[TSTUB_MAX_ROWS];  // design tension per bolt of each row
    // Owner settings (set by Link_TStub_to_Joint; not copied, not stored).
    int owner_value;  // copied from the owning joint, not read here
    int loads_given;
    int print_verdict;
    PARTIAL_FACTOR_SET* factors;  // not owned
    double e_min, m_design;       // e_min and m of the T-stub for modes 1 to 3
    int ultimate;                 // 1: f_u/γ_M2 and k2 = 1; 0: f_y/γ_M0
    int weld_simplified;          // weld check: 1 with f_vw,d, 0 with f_1w,d
    // Results of the resistance calculation.
    int result_flags;    // bit 1: not proven or error
    double F_T_Rd;       // N
    double leff_weld;    // Σl_eff,1 used for the weld
    double eta_F;        // flange weighting factor of four-bolt method 1, else 0
    double spare;        // always 0
    double utilisation;  // largest ratio, -1 on error
};

// The owning joint of a T-stub: a partial-factor set at its start, its load switch and the
// integer it hands on, and the T-stub inside.
struct TSTUB_JOINT {
    PARTIAL_FACTOR_SET factors;
    int owner_value;
    int loads_given;
    TSTUB_RECORD tstub;
};

void Init_Bolt_Row_Record(BOLT_ROW_RECORD* r);
void Init_TStub_Record(TSTUB_RECORD* t);  // results left alone
void Copy_TStub_Record(const TSTUB_RECORD* src, TSTUB_RECORD* dst);
int Write_TStub_Record(FILE* file, const TSTUB_RECORD* t);  // 0 ok, 1 failure
// Versions 0 to 8; a newer version is refused. 0 ok, 1 failure (fields read so far kept).
int Read_TStub_Record(FILE* file, TSTUB_RECORD* t);
// Normalises and checks the record; nonzero when an error was found.
int Check_TStub_Data(TSTUB_RECORD* t, FILE* oli, int show_message, int with_prefix);
// Bolt-row rules and distance checks for the position and washer diameter d_p; nonzero on error.
int Check_TStub_Geometry(TSTUB_RECORD* t, int position, double d_p, FILE* oli, int show_message);
void Link_TStub_to_Joint(TSTUB_JOINT* joint);
int Is_TStub_LStub(const TSTUB_RECORD* t);

// Shared with the effective lengths and the resistance of the T-stub.
// Normalising part of the data check: stiffener length into b_st, method from method_4, fastener forced
// to a normal bolt, position for given lengths, flange material into the stiffener.
void Normalise_TStub_Record(TSTUB_RECORD* t);
// Row rules of the position (n_sr, forced flags of position 2, position 1 outer rows).
void Apply_TStub_Row_Rules(BOLT_ROW_RECORD* r, int position);
// Bolt distances against d_p/2 (p against d_p); the number of violations. With report set the
// findings are printed (oli) and shown (show_message) as the data check does.
int Count_TStub_Distance_Faults(const TSTUB_RECORD* t, int position, double d_p, FILE* oli, int show_message,
                                int report);
// Dimension, plate and fastener checks of the data check (steps 8 and 9); nonzero on error.
int Check_TStub_Dimensions(TSTUB_RECORD* t, FILE* oli, int show_message);
// Sets the tension prefixes (with_prefix) or clears them.
void Set_TStub_Tension_Prefixes(int with_prefix, int show_message, FILE* oli);
const char* Get_TStub_Position_Name(int position);
const char* Get_Four_Bolt_Method_Source(int method_4);  // "" for other values
