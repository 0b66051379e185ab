// Single resistances of a bolted, riveted or pinned lap joint to EN 1993-1-8: shear (Table 3.4,
// pins Table 3.10, long joints 3.8, packing plates 3.6.1 (12), M12 bolts in 2 mm holes), bearing
// (Table 3.4 with alpha_b and k1, Table 3.10 for pins), tension and punching (Table 3.4), slip
// (3.9, Tables 3.6 and 3.7) and block tearing (3.10.2).
//
// Each resistance is computed into a result record (`Compute_*`) from the joint data of a
// LAP_JOINT_RECORD (stahl_ec3/lapjoint_record.h) and a fastener passed on its own, so that a
// caller that checks many bolts of one group hands its fastener through by reference; the
// record holds the values used and found. `Print_*` writes the derivation from that record
// alone: level 0 or less nothing (tension: the value), 1 the result line, 2 and more also the
// factors and strengths. `Store_*` puts the resistance into the joint record. The old `Calc_*`
// functions compute with the record's own fastener, store and print. The record's factor set
// must be attached.
// A partial factor of zero (or a missing strength or hole diameter) makes a resistance not
// determinable: it is stored as 0 and the function returns 1, never an infinite resistance.
// Units: mm, mm², N/mm², N; prints in kN and cm².
#pragma once

#include <cstdio>

#include "stahl_ec3/fastener_tables.h"
#include "stahl_ec3/lapjoint_record.h"

// How far a single resistance got: not for this kind of fastener (nothing stored, result 0), not
// determinable (stored as 0, result 1), or computed.
enum class BOLT_RESISTANCE_STAGE { not_applicable, not_determinable, computed };

// Shear resistance per shear plane of a bolt, injection bolt, rivet or pin.
struct BOLT_SHEAR_RESULT {
    BOLT_RESISTANCE_STAGE stage = BOLT_RESISTANCE_STAGE::not_applicable;
    int kind = 0;                     // fastener kind
    bool oversized_no_shear = false;  // bolts: oversized hole beyond the M12 rule, F = 0 with its note
    bool formula = false;             // the shear plane was computed (its lines are printed)
    bool pin_is_bolt = false;         // a bolt used as a pin
    bool thread = false;              // bolts: shear plane through the thread
    bool user_strengths = false;      // bolts: strengths given by the user (no class text)
    int bolt_class = 0;
    double alpha_v = 0.6;  // bolts: alpha_v; pins: 0.6 or the class factor of a bolt
    double A = 0;          // shear area: A or A_s of a bolt, A_0 of a rivet hole, A of a pin
    bool long_joint = false;
    double beta_Lf = 1, L_j = 0;  // long-joint reduction of bolts
    double strength = 0;          // f_ub, f_ur or f_up
    double F_plane = 0;           // before the packing and M12 reductions
    bool packing = false, packing_reduces = false;
    double d_packing = 0;  // diameter of the packing rule; rivets their hole diameter
    double t_p = 0, beta_p = 1;
    double F_packed = 0;  // after the packing reduction
    bool m12 = false;
    double m12_factor = 1;
    double F = 0;  // F_v,Rd, N
    int code = 0;  // 1: not determinable or negative
};
BOLT_SHEAR_RESULT Compute_Bolt_Shear_Resistance(const LAP_JOINT_RECORD& r, const FASTENER_RECORD& f);
void Print_Bolt_Shear_Resistance(const BOLT_SHEAR_RESULT& s, FILE* oli, int level);
void Store_Bolt_Shear_Resistance(const BOLT_SHEAR_RESULT& s, LAP_JOINT_RECORD* r);

// Reduction of the bearing resistance for the hole form.
enum class BOLT_BEARING_HOLE_RULE { none, slot_across, slot_along_full, slot_along_share, slot_along_none, oversized };

// Bearing resistance of one fastener on one plate.
struct BOLT_BEARING_RESULT {
    BOLT_RESISTANCE_STAGE stage = BOLT_RESISTANCE_STAGE::not_applicable;
    int plate = 1;  // 2: plate 2 (F_b,Rd,2), else plate 1
    bool pin = false;
    double fy_min = 0;  // pins: the smaller f_y of plate and pin
    bool rivet = false, stainless = false, m12 = false, deducted = false;
    double d = 0, d0 = 0, fu = 0, t = 0;
    double e1 = 0, p1 = 0, e2 = 0, p2 = 0;                        // the distances used (mm; 0: none)
    double ratio = 0, alpha_d_i = 0, alpha_d_a = 0, alpha_b = 0;  // alpha_d_* only with p1 / e1
    double k1_i = 0, k1_a = 0, k1 = 0;
    bool k1_computed = false, single_row = false, single_row_exceeds = false;
    double product = 0;  // k1 alpha_b, capped at 1.5 for a single bolt row
    double F_basic = 0;  // before the hole and packing reductions
    BOLT_BEARING_HOLE_RULE hole_rule = BOLT_BEARING_HOLE_RULE::none;
    double slot_share = 0;  // percent
    double F_hole = 0;      // after the hole reduction
    bool packing = false, packing_reduces = false;
    double t_p = 0, beta_p = 1;
    double F = 0;  // F_b,Rd, N
    int code = 0;  // 1: not determinable or negative
};
// hole: the hole type the bearing rules take (a slot's direction to the force); -1: the
// fastener's own.
BOLT_BEARING_RESULT Compute_Bolt_Bearing_Resistance(const LAP_JOINT_RECORD& r, const FASTENER_RECORD& f, int plate,
                                                    int hole = -1);
void Print_Bolt_Bearing_Resistance(const BOLT_BEARING_RESULT& b, FILE* oli, int level);
void Store_Bolt_Bearing_Resistance(const BOLT_BEARING_RESULT& b, LAP_JOINT_RECORD* r);

// Tension resistance of one fastener.
struct BOLT_TENSION_RESULT {
    BOLT_RESISTANCE_STAGE stage = BOLT_RESISTANCE_STAGE::not_applicable;
    bool rivet = false;
    FASTENER_TENSION_RESULT tension;
    double F = 0;  // F_t,Rd, N
    int code = 0;
};
BOLT_TENSION_RESULT Compute_Bolt_Tension_Resistance(const LAP_JOINT_RECORD& r, const FASTENER_RECORD& f);
void Print_Bolt_Tension_Resistance(const BOLT_TENSION_RESULT& t, FILE* oli, int level);
void Store_Bolt_Tension_Resistance(const BOLT_TENSION_RESULT& t, LAP_JOINT_RECORD* r);

// Punching shear resistance of one bolt head or nut.
struct PUNCHING_SHEAR_RESULT {
    BOLT_RESISTANCE_STAGE stage = BOLT_RESISTANCE_STAGE::not_applicable;
    double t = 0, fu = 0, d_m = 0;  // the plate taken and the mean head diameter
    double B = 0;                   // B_p,Rd, N
    int code = 0;
};
PUNCHING_SHEAR_RESULT Compute_Punching_Shear_Resistance(const LAP_JOINT_RECORD& r, const FASTENER_RECORD& f);
void Print_Punching_Shear_Resistance(const PUNCHING_SHEAR_RESULT& p, FILE* oli, int level);
void Store_Punching_Shear_Resistance(const PUNCHING_SHEAR_RESULT& p, LAP_JOINT_RECORD* r);

// Preload of a slip check: the fastener's given F_p,C where it is the smaller, else 0.7 f_ub A_s.
struct SLIP_PRELOAD_RESULT {
    bool given = false;
    PRELOAD_FP_C_RESULT computed;
    double F = 0;  // N
};
SLIP_PRELOAD_RESULT Compute_Slip_Preload(const FASTENER_RECORD& f);
// "F_p,C = ..." (no line start, no line end).
void Print_Slip_Preload(const SLIP_PRELOAD_RESULT& p, FILE* oli, int level);

// Slip resistance of one preloaded bolt.
struct BOLT_SLIP_RESULT {
    BOLT_RESISTANCE_STAGE stage = BOLT_RESISTANCE_STAGE::not_applicable;
    bool slip_resistant = false;  // false: the alert line, result 1, nothing stored
    bool preload_formed = false;  // gamma_M3 was given: the preload was formed and is stored
    int hole = 0, n = 0, slip_class = 0;
    double k_s = 0, mu = 0;
    SLIP_PRELOAD_RESULT preload;
    bool combined = false;  // category C with tension
    double F_t_Ed = 0;
    double F = 0;  // F_s,Rd, N
    int code = 0;
};
BOLT_SLIP_RESULT Compute_Slip_Resistance(const LAP_JOINT_RECORD& r, const FASTENER_RECORD& f);
void Print_Slip_Resistance(const BOLT_SLIP_RESULT& s, FILE* oli, int level);
void Store_Slip_Resistance(const BOLT_SLIP_RESULT& s, LAP_JOINT_RECORD* r);

// F_v,Rd per shear plane. 1 when not determinable or below -0.001 N, else 0 (also for an
// oversized hole whose excess clearance leaves no shear resistance: F_v,Rd = 0).
int Calc_Bolt_Shear_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level);
// F_b,Rd of one fastener on plate 2 (plate == 2, with e1,2) or plate 1 (else, with e1,1), stored
// in F_b_Rd_2 or F_b_Rd_1. 1 when not determinable or below -0.001 N; kinds above 3: 0, nothing
// stored.
int Calc_Bolt_Bearing_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level, int plate);
// F_t,Rd; injection bolts: 0, nothing stored.
int Calc_Bolt_Tension_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level);
// B_p,Rd = 0.6 pi d_m t_p f_u / gamma_M2; rivets: 0, nothing stored.
int Calc_Punching_Shear_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level);
// F_s,Rd = k_s n mu F_p,C / gamma_M3 (category C with tension: F_p,C - 0.8 F_t,Ed); stores F_p,C
// and F_s,Rd. 1 for a fastener that is not slip-resistant or a resistance that is not
// determinable or negative; rivets: 0, nothing stored.
int Calc_Slip_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level);
// Slip factors of EN 1993-1-8: k_s by the hole type (Table 3.6: 1.0, 0.85, 0.85, 0.76, 0.7, 0.63)
// and mu by the slip class 0..3 = A..D (Table 3.7: 0.5, 0.4, 0.3, 0.2); out-of-range values
// take the nearest row.
double Get_Slip_Hole_Factor_ks(int hole);
double Get_Slip_Factor_mu(int slip_class);
// Long-joint factor beta_Lf = 1 - (L_j - 15 d) / (200 d), 0.75 <= beta_Lf <= 1 (EN 1993-1-8
// 3.8), for the joint length L_j and the bolt diameter d (mm); 1 for L_j <= 15 d.
double Calc_Long_Joint_Factor_beta_Lf(double L_j, double d);
// Preload F_p,C (N) of a slip check: 0.7 f_ub A_s, or the fastener's given preload when that is
// smaller. With a file it writes "F_p,C = ..." (no line start, no line end).
double Calc_Slip_Preload(const FASTENER_RECORD* f, FILE* oli, int level);
// Block-tearing resistance of a bolt group: V_eff,Rd in N with A_nt = t l_nt and A_nv = t l_nv,
// centric f_u A_nt / gamma_M2 + f_y A_nv / (sqrt 3 gamma_M0), eccentric with 0.5 A_nt.
struct BLOCK_TEARING_RESULT {
    BOLT_RESISTANCE_STAGE stage = BOLT_RESISTANCE_STAGE::not_determinable;  // a partial factor below 0.001
    int centric = 0;
    double t = 0, l_nt = 0, l_nv = 0, fy = 0, fu = 0, gamma_M0 = 0, gamma_M2 = 0;
    double A_nt = 0, A_nv = 0;  // mm²
    double V_tension = 0;       // (0.5) f_u A_nt / gamma_M2, N
    double V_shear = 0;         // f_y A_nv / (sqrt 3 gamma_M0), N
    double V = 0;               // V_eff,Rd, N; 0 when not determinable
};
BLOCK_TEARING_RESULT Compute_Block_Tearing_Resistance(int centric, double t, double l_nt, double l_nv, double fy,
                                                      double fu, double gamma_M0, double gamma_M2);
// Level 1 the result line, 2 and more also the arrangement and the strengths; nothing when not
// determinable.
void Print_Block_Tearing_Resistance(const BLOCK_TEARING_RESULT& b, FILE* oli, int level);
// V_eff,Rd of Compute_Block_Tearing_Resistance, printed; 0 when a partial factor is below 0.001.
double Calc_Block_Tearing_Resistance(int centric, double t, double l_nt, double l_nv, double fy, double fu,
                                     double gamma_M0, double gamma_M2, FILE* oli, int level);
