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

// F_t,Rd = k2 f_ub A_s / gamma_M2 (k2 = 0.9, countersunk 0.63, full strength 1), rivets
// 0.6 f_ur A_0 / gamma_M2; for a preloaded slip-resistant bolt limited to F_p,C / gamma_M7.
// 0 for gamma_M2 < 0.001. Prints without a line break.
double Calc_Fastener_Tension_Resistance(const FASTENER_RECORD* f, int full_strength, double gamma_M2, double gamma_M7,
                                        FILE* oli, int level);
// Elongation length L_b of a bolt for the clamped thickness t_ges.
double Calc_Bolt_Elongation_Length(const FASTENER_RECORD* f, double t_ges, FILE* oli, int level);
double Calc_Preload_Fp_C_star(double f_yb, double A_s, FILE* oli, int level);  // 0.7 f_yb A_s
double Calc_Loosening_Preload(double f_yb, double A_s, FILE* oli, int level);  // 0.5 F_p,C*
// F_p,C = 0.7 f_ub A_s, divided by gamma_M7 when gamma_M7 > 0.001 (then F_p,Cd).
double Calc_Preload_Fp_C(double f_ub, double A_s, double gamma_M7, FILE* oli, int level);
