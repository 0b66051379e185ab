// Base plate on concrete: the compression resistance of an equivalent T-stub flange bearing on
// concrete or grout (EN 1993-1-8, 6.2.5): the bearing strength f_jd = β_j f_cd (A_c1/A_c0)^½ of
// the joint (EN 1992-1-1, 6.7), the permitted projection c = t (f_y / (3 f_jd γ_M0))^½, the
// effective area b_eff × l_eff and F_C,Rd = f_jd b_eff l_eff, and the check of F_C,Ed.
//
// Two geometric modes by the projection c_2: below 0.1 mm a base plate ("Fußplatte", length l_p)
// carrying a column plate of thickness t_s and width b_s at the distance c_1 from one end; else a
// T-stub flange with a web of thickness t_s and both projections given.
// Units: lengths mm, forces N (printed kN), f_jd N/mm² (printed kN/cm²), areas mm² (printed cm²).
// The caller owns the record; the partial-factor set linked into it is not owned.
#pragma once

#include <cstdio>

#include "stahl_ec3/joint_tstub_record.h"
#include "stahl_ec3/partial_factors.h"
#include "stahl_ec3/plate_record.h"

inline constexpr int BASE_PLATE_RECORD_VERSION = 1;
inline constexpr int BASE_PLATE_NOT_PROVEN = 2;  // status bit: not proven or faulty data

struct BASE_PLATE_RECORD {
    PLATE_RECORD plate;  // base plate or T-stub flange: material, t, b = b_p, l = l_p
    double beta_j;       // joint coefficient β_j
    double area_ratio;   // A_c1/A_c0
    double f_ck;         // N/mm²
    double c_1, c_2;     // projections; c_2 < 0.1: base-plate mode
    double t_s;          // column plate / web thickness
    double b_s;          // column plate width
    double F_C_Ed;       // N
    int owner_value;     // copied from the owning joint, not read here
    int loads_given;
    int print_verdict;
    PARTIAL_FACTOR_SET* factors;  // not owned; γ_M0 is read
    double l_eff, b_eff;          // results, mm
    int status;
    double F_C_Rd;  // N
    double c_max;   // mm
    double U_max;   // -1 after a data error
};

// A column base: its partial factors, load switch and the compressed and tensioned T-stubs.
struct BASE_PLATE_JOINT {
    PARTIAL_FACTOR_SET factors;
    int owner_value;
    int loads_given;
    BASE_PLATE_RECORD base_plate;
    TSTUB_RECORD tstub;
};

// Values of one computation (N, mm, N/mm²).
struct BASE_PLATE_RESULT {
    int data_error;
    double alpha_cc, gamma_c, f_cd, k, f_jd, c_max;
    double c_1_given, c_1, c_2_given, c_2, c_3_given, c_3;
    int c_3_used;  // c_3 > 0.1: limited and printed
    double l_eff, b_eff, A, F_Rd_u, F_C_Rd;
    int checked;  // loads given and F_C,Ed > 0.001
    double U;     // of this check, 0 when none
    int failed;
};

void Init_Base_Plate_Record(BASE_PLATE_RECORD* r);
// 1 on a data error, 0 when usable (0 for null).
int Check_Base_Plate_Data(BASE_PLATE_RECORD* r, FILE* oli, int show_message, int with_prefix);
void Copy_Base_Plate_Record(const BASE_PLATE_RECORD* src, BASE_PLATE_RECORD* dst);
int Write_Base_Plate_Record(FILE* file, const BASE_PLATE_RECORD* r);  // 0 ok, 1 failure
int Read_Base_Plate_Record(FILE* file, BASE_PLATE_RECORD* r);         // versions 0, 1; 0 ok, 1 failure
void Link_Base_Plate_to_Joint(BASE_PLATE_JOINT* joint);
void Print_Base_Plate_Input(const BASE_PLATE_RECORD* r, FILE* oli, int long_form);
// Computes into result (no output); 1 on a data error.
int Compute_Base_Plate(BASE_PLATE_RECORD* r, BASE_PLATE_RESULT* result);
void Print_Base_Plate_Result(const BASE_PLATE_RECORD* r, const BASE_PLATE_RESULT* result, FILE* oli, int level);
// Checks, computes and prints; 1 when not proven or faulty (status bit 2), else 0.
int Calc_Base_Plate(BASE_PLATE_RECORD* r, FILE* oli, int level);
