// Built-in data of bolts, rivets and pins and the small formulas on a fastener that several
// checks share: names, strengths (EN ISO 898-1 / EN 1993-1-8 Table 3.1, rivet and pin steels of
// the German rules), stress areas and hole clearances, head, nut and washer dimensions (normal
// and high-strength structural bolting sets "HV"), minimum distances (EN 1993-1-8 Table 3.3),
// the tension resistance F_t,Rd (Table 3.4) and the preload formulas.
//
// Units: lengths mm, areas mm² (the size table keeps As in cm²), strengths N/mm², forces N.
// Name getters return one static buffer each, overwritten by the next call.
#pragma once

#include <cstdio>

#include "stahl_ec3/fastener_record.h"

inline constexpr int FASTENER_SIZE_COUNT = 12;  // M5 ... M36
inline constexpr int BOLT_CLASS_COUNT = 10;     // 4.6 ... 10.9, stainless 50, 70, 80
inline constexpr int BOLT_SIZE_HV_FIRST = 4;    // HV sets from M12
inline constexpr int BOLT_CLASS_STAINLESS_FIRST = 7;

struct FASTENER_SIZE_ROW {
    double size;                                        // nominal size number (5 for M5)
    double d;                                           // nominal diameter
    double clearance;                                   // nominal hole clearance
    double As_cm2;                                      // stress area, cm²
    double s, e, t_p, d_p, t_k, t_m;                    // normal bolting set
    double hv_s, hv_e, hv_t_p, hv_d_p, hv_t_k, hv_t_m;  // HV set (0 below M12)
};
extern const FASTENER_SIZE_ROW FASTENER_SIZE_TABLE[FASTENER_SIZE_COUNT];

struct BOLT_CLASS_ROW {
    double value;  // 4.6 ... 10.9, 50, 70, 80
    double f_yb, f_ub;
    double elongation;  // % for 4.6 ... 10.9; for stainless the factor of d / L
};
extern const BOLT_CLASS_ROW BOLT_CLASS_TABLE[BOLT_CLASS_COUNT];

const char* Get_Bolt_Class_Name(int bolt_class);
const char* Get_Bolt_Size_Name(int size);
const char* Get_Rivet_Steel_Name(int index);
const char* Get_Pin_Material_Name(int index);
double Get_Bolt_fyb(int bolt_class, double fallback);
double Get_Bolt_fub(int bolt_class, double fallback);
double Get_Rivet_fy(int index, double fallback);
double Get_Rivet_fu(int index, double fallback);
double Get_Pin_fy(int index, double fallback);
double Get_Pin_fu(int index, double fallback);
// Classes 0-6 the table value; stainless factor x d / L x 100 when L > 0.001; else fallback.
double Get_Bolt_Elongation(int bolt_class, double d, double L, double fallback);
double Get_Hole_Clearance(int size, double fallback, int fitted);
double Get_Shank_Diameter(int size, double fallback, int fitted);
double Get_Shank_Area(int size, double fallback, int fitted);
double Get_Stress_Area(int size, double fallback);  // mm²
double Get_Width_Across_Flats(int size, double fallback, int hv);
double Get_Width_Across_Corners(int size, double fallback, int hv);
double Get_Washer_Thickness(int size, double fallback, int hv);
double Get_Washer_Diameter(int size, double fallback, int hv);
double Get_Head_Height(int size, double fallback, int hv);
double Get_Nut_Height(int size, double fallback, int hv);

// Hole diameter d_0 of the fastener (rivet and pin: their d0; else d plus the clearance of
// the hole, the own oversize clearance for an oversized hole).
double Get_Hole_Diameter_d0(const FASTENER_RECORD* f);
double Get_Min_Edge_Distance_e1(const FASTENER_RECORD* f);  // 1.2 d_0, slotted 1.5 d_0
double Get_Min_Edge_Distance_e2(const FASTENER_RECORD* f);
double Get_Min_Spacing_p1(const FASTENER_RECORD* f);        // 2.2 d_0
double Get_Min_Spacing_p2(const FASTENER_RECORD* f);        // 2.4 d_0
double Get_Edge_Distance_1_2_d0(const FASTENER_RECORD* f);  // 1.2 d_0 whatever the hole

// The preload F_p,C = 0.7 f_ub A_s (F_p,Cd with gamma_M7 > 0.001) with the values its line shows.
struct PRELOAD_FP_C_RESULT {
    double f_ub = 0, A_s = 0, gamma_M7 = 0;
    bool design = false;  // divided by gamma_M7
    double F = 0;         // N
};
PRELOAD_FP_C_RESULT Compute_Preload_Fp_C(double f_ub, double A_s, double gamma_M7);
// "F_p,C = 0.7 f_ub A_s = ... kN" (level 2 and more with f_ub and A_s); no line start, no line end.
void Print_Preload_Fp_C(const PRELOAD_FP_C_RESULT& p, FILE* oli, int level);

// F_t,Rd of one fastener with the values its print-out shows.
struct FASTENER_TENSION_RESULT {
    bool determinable = false;  // a fastener and gamma_M2 >= 0.001; else F = 0 and nothing is printed
    bool rivet = false, full_strength = false, countersunk = false;
    bool characteristic = false;  // gamma_M2 = 1: F_t,Rk
    double k2 = 0.9, A0 = 0, f_ur = 0, f_ub = 0;
    double F_plain = 0;           // k2 f_ub A_s / gamma_M2 (rivets 0.6 f_ur A_0 / gamma_M2)
    bool preload_limits = false;  // the preload limit F_p,C / gamma_M7 governs
    bool preload_given = false;   // the fastener's own F_p,C
    double Fp_C_given = 0, gamma_M7 = 0;
    PRELOAD_FP_C_RESULT preload;  // the computed F_p,Cd where no preload is given
    double F = 0;                 // F_t,Rd, N
};
// F_t,Rd = k2 f_ub A_s / gamma_M2 (k2 = 0.9, countersunk 0.63, full strength 1), rivets
// 0.6 f_ur A_0 / gamma_M2; for a preloaded slip-resistant bolt limited to F_p,C / gamma_M7.
// 0 for gamma_M2 < 0.001.
FASTENER_TENSION_RESULT Compute_Fastener_Tension_Resistance(const FASTENER_RECORD* f, int full_strength,
                                                            double gamma_M2, double gamma_M7);
// The formula and value, without a line break.
void Print_Fastener_Tension_Resistance(const FASTENER_TENSION_RESULT& t, FILE* oli, int level);
// Compute, then print (with a file).
double Calc_Fastener_Tension_Resistance(const FASTENER_RECORD* f, int full_strength, double gamma_M2, double gamma_M7,
                                        FILE* oli, int level);
// Elongation length L_b of a bolt for the clamped thickness t_ges.
double Calc_Bolt_Elongation_Length(const FASTENER_RECORD* f, double t_ges, FILE* oli, int level);
double Calc_Preload_Fp_C_star(double f_yb, double A_s, FILE* oli, int level);  // 0.7 f_yb A_s
double Calc_Loosening_Preload(double f_yb, double A_s, FILE* oli, int level);  // 0.5 F_p,C*
// F_p,C = 0.7 f_ub A_s, divided by gamma_M7 when gamma_M7 > 0.001 (then F_p,Cd).
double Calc_Preload_Fp_C(double f_ub, double A_s, double gamma_M7, FILE* oli, int level);
