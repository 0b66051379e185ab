// Plate record of the EC3 checks (gusset plate, connected flange or web, splice plate) and the
// small plate resistances: design strengths, shear resistance V_Rd of a plate section and
// tension resistance N_t,Rd of a plate strip (EN 1993-1-1 6.2.3, 6.2.6).
//
// Units: lengths mm, strengths N/mm², resistances N; prints show kN and cm².
// The caller owns every record.
#pragma once

#include <cstdio>

#include "stahl_ec3/material_record.h"

inline constexpr int PLATE_RECORD_VERSION = 0;

struct PLATE_RECORD {
    MATERIAL_RECORD material;  // its current fy/fu belong to the thickness t
    double t;                  // thickness
    double b;                  // width
    double l;                  // length
};

// Flags of the plate check and print.
inline constexpr int PLATE_THICKNESS = 0x40;
inline constexpr int PLATE_WIDTH = 0x20;
inline constexpr int PLATE_LENGTH = 0x10;
inline constexpr int PLATE_MATERIAL = 1;

int Init_Plate_Record(PLATE_RECORD* p);
// Minimum dimensions of the chosen flags and the material for thickness t (checked with flag 1,
// else completed silently), under the national annex `annex` (null: the active set). Nonzero on
// error.
int Check_Plate_Data(PLATE_RECORD* p, FILE* oli, int show, int flags, const char* prefix,
                     const NAD_EC3_BLOCK* annex = nullptr);
// The same check collecting its print-list lines as refusals into `findings` (nothing printed).
int Check_Plate_Data(PLATE_RECORD* p, int show, int flags, const char* prefix, const NAD_EC3_BLOCK* annex,
                     CHECK_FINDINGS& findings);
// A plate above 80.1 mm switches the material to user values (the steel table ends at 80 mm);
// 1 when it did so. A plate of 80 < t <= 80.1 mm becomes 80 mm.
int Check_Plate_Thickness_80(PLATE_RECORD* p, const char* prefix, int show);
int Copy_Plate_Record(const PLATE_RECORD* src, PLATE_RECORD* dst);
int Compare_Plate_Record(const PLATE_RECORD* a, const PLATE_RECORD* b);  // 1 equal
int Write_Plate_Record(FILE* file, const PLATE_RECORD* p);               // 0 ok, 1 failure
int Read_Plate_Record(FILE* file, PLATE_RECORD* p);                      // 0 ok, 1 failure
void Print_Plate_Input(const PLATE_RECORD* p, FILE* oli, int flags, int long_form, const char* index);

double Calc_Design_Strength(double f, double gamma);        // f / gamma
double Calc_Design_Shear_Strength(double f, double gamma);  // f / (sqrt 3 gamma)
// V_Rd = min(V_pl,Rd = fy t h / (sqrt 3 gamma_M0), V_u,Rd = t h_net fu / (sqrt 3 gamma_M2)) in N;
// a factor of 0.01 or less leaves its resistance out.
double Calc_Plate_Shear_Resistance(double fy, double fu, double t, double h, double h_net, double gamma_M0,
                                   double gamma_M2, FILE* oli, int level, const char* index);
// N_t,Rd = min(N_pl,Rd = t b fy / gamma_M0, N_u,Rd = 0.9 t b_net fu / gamma_M2) in N.
double Calc_Plate_Tension_Resistance(double fy, double fu, double t, double b, double b_net, double gamma_M0,
                                     double gamma_M2, FILE* oli, int level);
