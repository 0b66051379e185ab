// Lap-joint record of the EC3 checks: one bolted, riveted, injection-bolted or pinned lap joint
// of two plates to EN 1993-1-8 (3.4 to 3.13): the fastener, the two connected plates, an optional
// packing plate, the categories of the shear and tension connection, edge distances and spacings,
// check switches, the design forces and the results of every single resistance.
//
// The single resistances (stahl_ec3/bolt_resistances.h) and the element modules
// (stahl_ec3/element_modules.h) work on it; the modules fill a temporary one for every
// calculation, without its fastener: the resistances take the fastener they are passed, so that
// a group's fastener is not copied into a joint record per bolt.
//
// Units inside the record: lengths mm, areas mm², strengths N/mm², forces N, the pin moments
// N m. Prints show kN (factor 0.001), kNm and cm² (factor 0.01).
// Ownership: the record owns nothing on the heap and is copied by value; `factors` points to a
// partial-factor set and `annex` (when set) to a national-annex block that the caller owns and
// that must outlive every calculation on the record. Neither is copied with the record.
#pragma once

#include <cstdio>

#include "stahl_ec3/fastener_record.h"
#include "stahl_ec3/partial_factors.h"
#include "stahl_ec3/plate_record.h"

inline constexpr int LAP_JOINT_RECORD_VERSION = 5;

// Shear categories (printed as the letter 64 + value) and tension categories.
inline constexpr int SHEAR_CATEGORY_NONE = 0;
inline constexpr int SHEAR_CATEGORY_A = 1;
inline constexpr int SHEAR_CATEGORY_B = 2;
inline constexpr int SHEAR_CATEGORY_C = 3;
inline constexpr int TENSION_CATEGORY_NONE = 0;
inline constexpr int TENSION_CATEGORY_D = 4;
inline constexpr int TENSION_CATEGORY_E = 5;

// Bits of `switches`.
inline constexpr int LJ_THREAD_IN_SHEAR_PLANE = 0x8;  // else the shank lies in the shear plane
inline constexpr int LJ_SINGLE_BOLT_ROW = 0x10;       // single-lap joint with one bolt row
inline constexpr int LJ_CENTRIC_GROUP = 0x40;         // symmetric bolt group under centric load
inline constexpr int LJ_PLATE_2_UNCHECKED = 0x800;    // "(ohne Nachweis)"
inline constexpr int LJ_PIN_IS_BOLT = 0x8000;         // pins only
inline constexpr int LJ_PLATE_1_UNCHECKED = 0x10000;
// Pins: checks the whole-joint check leaves out.
inline constexpr int LJ_PIN_NO_SHEAR_CHECK = 0x1000;
inline constexpr int LJ_PIN_NO_BEARING_CHECK = 0x2000;
inline constexpr int LJ_PIN_NO_BENDING_CHECK = 0x4000;

struct LAP_JOINT_RECORD {
    FASTENER_RECORD fastener;
    PLATE_RECORD plate_1;         // "Blech 1" (pins: "Augenstab 1"), thickness t1
    PLATE_RECORD plate_2;         // "Blech 2": thickness in the connection section; in a double-lap
                                  // joint the thickness of each outer plate
    int packing;                  // 1: a packing plate ("Futterblech") lies in the shear plane
    double t_p;                   // packing plate thickness
    int shear_category;           // SHEAR_CATEGORY_*
    int tension_category;         // TENSION_CATEGORY_*
    int switches;                 // LJ_* bits
    double e1_1;                  // edge distance in force direction at plate 1
    double e1_2;                  // edge distance in force direction at plate 2
    double e2;                    // edge distance across the force direction
    double p1;                    // spacing in force direction
    double p2;                    // spacing across the force direction
    int spacing_unchecked;        // 1: edge distances and spacings are not checked
    double A_net;                 // net area along the critical line (category C net section)
    int shear_planes;             // 1 single-lap, 2 double-lap
    int slip_class;               // 0..3 = slip-factor class A..D
    double eye_bar_gap;           // pins: clearance between the eye bars
    int eye_bar_geometry;         // pins: 0 none, 1 option A, 2 option B
    int punching_check;           // "Durchstanzen"
    int shear_check;              // "Abscheren"
    int bearing_check;            // "Lochleibungsversagen"
    int slip_check;               // "Gleiten"
    int net_section_check;        // "Querschnittsversagen"
    int tension_check;            // "Zugversagen"
    int block_tearing_check;      // "Blockversagen von Schraubengruppen"
    double A_nt;                  // net area in tension (block tearing)
    double A_nv;                  // net area in shear (block tearing)
    int angle_check;              // single angles connected by one leg under tension
    int n_per_row;                // bolts in a row (angles); at least 1
    double A_net_L;               // net area of the angle
    double L_j;                   // joint length of a long joint (0: not a long joint)
    double slot_share;            // per cent of the bearing resistance for slots in force direction
    double F_v_Ed;                // design shear force per fastener; pins: tension per pin F_Ed
    double F_v_Ed_ser;            // serviceability shear force (category B); pins F_Ed,ser
    double sum_F_v_Ed;            // sum of the shear forces (category C)
    double F_t_Ed;                // design tension force per fastener
    double F_t_Ed_ser;            // serviceability tension force
    double V_eff_Ed;              // shear force for block tearing
    double N_Ed;                  // normal force of the angle
    double M_Ed, M_Ed_ser;        // pin moments of the whole-joint check (N m); neither copied nor stored
    int material_print;           // 1: the input print lists the strengths by thickness range
    int forces_given;             // 1: design forces are present
    int check_option;             // read by the whole-joint check
    PARTIAL_FACTOR_SET* factors;  // not owned; set by the caller before any resistance
    const NAD_EC3_BLOCK* annex;   // not owned; the national annex the checks apply, null: the active set
    int full_strength;            // k2 = 1 in the tension resistance
    int result_flags;             // written by the whole-joint check
    double F_v_Rd;                // shear resistance per shear plane
    double F_b_Rd_1;              // bearing resistance at plate 1
    double F_b_Rd_ser_1;          // pin: serviceability bearing resistance at plate 1
    double F_b_Rd_2;              // bearing resistance at plate 2
    double F_b_Rd_ser_2;          // pin: serviceability bearing resistance at plate 2
    double F_t_Rd;                // tension resistance
    double B_p_Rd;                // punching shear resistance
    double U_shear_tension;       // utilisation of shear and tension (whole-joint check)
    double F_p_C;                 // preload used for slip
    double F_s_Rd;                // slip resistance
    double F_s_Rd_ser;            // serviceability slip resistance
    double N_net_Rd;              // plastic resistance of the net section
    double V_eff_Rd;              // block-tearing resistance (whole-joint check)
    double N_u_Rd;                // ultimate resistance of the angle
    double F_b_Rd_resin;          // bearing resistance of injection bolts
    double M_Rd;                  // bending resistance of the pin (N m)
    double M_Rd_ser;              // serviceability bending resistance of the pin (N m)
    double U_shear_bending;       // utilisation of shear and bending of a pin (whole-joint check)
    double sigma_h_Ed_1;          // pin contact stress at plate 1 (N/mm²)
    double f_h_Rd_1;              // admissible contact stress at plate 1 (N/mm²)
    double sigma_h_Ed_2;          // pin contact stress at plate 2 (N/mm²)
    double f_h_Rd_2;              // admissible contact stress at plate 2 (N/mm²)
    double U_max;                 // largest utilisation of the joint
};

// Every field to its start value (categories A and D, one shear plane, the punching, shear,
// bearing, slip, net-section and tension checks on, no factor set). Returns the result of the
// second plate initialisation; 0 for a null record.
int Init_Lap_Joint_Record(LAP_JOINT_RECORD* r);
// Checks and corrects the joint data (categories for rivets, the thread bit of injection bolts,
// two shear planes for pins, the slip class, bolts per row), the fastener, both plates and the
// edge distances and spacings of EN 1993-1-8 Table 3.3. Findings go to the print list (with a
// file) and, for errors, to message boxes (with show). 1 when the data are unusable, else 0.
int Check_Lap_Joint_Data(LAP_JOINT_RECORD* r, FILE* oli, int show);
// dst initialised, then the fastener, both plates and every input field from packing to N_Ed;
// not the pin moments, the six fields from material_print to result_flags, nor the results.
void Copy_Lap_Joint_Record(const LAP_JOINT_RECORD* src, LAP_JOINT_RECORD* dst);
// Record version 5; 0 ok, 1 on a null argument or a write error.
int Write_Lap_Joint_Record(FILE* file, const LAP_JOINT_RECORD* r);
// Versions 0 to 5 (converted); the record is initialised first. show: the conversion messages of
// version 0 as message boxes (never in batch mode). 0 ok, 1 on a null argument, a refused
// version or a read error.
int Read_Lap_Joint_Record(FILE* file, LAP_JOINT_RECORD* r, int show);
// EN 1993-1-8 Table 3.4 note 3: an M12 bolt in a hole with 1 to 2 mm clearance. 1 when the rule
// applies (factor 0.85 for the classes 4.8, 5.8, 6.8, 8.8 and 10.9, else 1.0), else 0 with the
// factor 1.0. The factor is stored when the pointer is not null.
int Get_M12_Clearance_Factor(const FASTENER_RECORD* f, double* factor);

// Derived values of the data check and the resistances.
double Get_Lap_Joint_Diameter(const LAP_JOINT_RECORD* r);       // d; pins d_pin
double Get_Lap_Joint_Clearance(const FASTENER_RECORD* f);       // the given clearance for an oversized hole
double Get_Lap_Joint_Hole_Diameter(const LAP_JOINT_RECORD* r);  // rivets d0; else d + clearance

// A partial factor of the linked set, e.g. Get_Lap_Joint_Factor(r, &PARTIAL_FACTOR_SET::gamma_M2);
// 0 while no set is linked (the resistances then refuse to divide by it).
inline double Get_Lap_Joint_Factor(const LAP_JOINT_RECORD* r, double PARTIAL_FACTOR_SET::*factor) {
    return r && r->factors ? r->factors->*factor : 0.0;
}

// Utilisation |action| / resistance of a check: a negative action counts by its magnitude; a
// resistance below 0.001 gives -1 (not determinable); a value between 1 and 1.001 counts as 1.
double Calc_Lap_Joint_Utilization(double action, double resistance);
