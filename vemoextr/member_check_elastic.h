// Elastic stress checks and the c/t classification of the member check.
//
// Both work on the current thin-walled section (its section tables, filled by the last model
// build and the last Calc_Querschnitt_Stresses) and on values the member check has already
// prepared: the design strength f_yd = f_y / gamma_M0 (after the fire factor), the extreme
// stresses, the plastic utilisation and the plastic level.
//
// Units: stresses and strengths in N/mm² (= MN/m²); forces as the member check takes them
// (N in kN, moments in kNm, bimoment in kNm²); section values in cm, cm², cm³, cm⁴, cm⁶.
// Plain functions on caller-owned records; the only state read is the current thin-walled
// section and the library settings (single-threaded).
#pragma once

#include <cstdio>

#include "vemoextr/member_check_records.h"

// Section values of the current thin-walled section as the member check reads them.
struct MEMBER_SECTION_VALUES {
    int valid;                          // 1 when a section is in the tables
    int model_type;                     // model type in effect
    int point_count;                    // stress points
    double A;                           // cm²
    double y_s, z_s;                    // centroid, cm
    double I_y, I_z;                    // about the centroidal axes of the model, cm⁴
    double alpha;                       // principal angle, rad
    double I_1, I_2;                    // principal moments, cm⁴
    double W_y1, W_y2;                  // signed elastic moduli about y at the fibres z_min and z_max, cm³
    double W_z1, W_z2;                  // signed elastic moduli about z at the fibres y_min and y_max, cm³
    double W_pl_y, W_pl_z;              // plastic moduli, cm³
    double I_T;                         // cm⁴
    double I_w;                         // cm⁶
    double w1, w2;                      // smallest and largest warping ordinate about the shear centre, cm²
    double y_M, z_M;                    // shear centre, cm
    double y_min, y_max, z_min, z_max;  // extents, cm
    double t_max;                       // largest wall thickness, cm
};

// Reads the section values of the current section tables (valid 0 and zeros without one).
// Returns valid.
int Get_Member_Section_Values(MEMBER_SECTION_VALUES* out);

// Reference factors of DIN 18800 El. 750 for a rolled profile (PROFIL record number > 0).
struct MEMBER_EL750_REFERENCE {
    double c_N;   // 10000 / A (0 for A not above 0)
    double c_My;  // 1e6 / W_y,ref
    double c_Mz;  // 1e6 / W_z,ref (0 for a plane member)
    double c_B;   // warping reference (0 for a plane member or without warping)
    int valid;    // 1 when W_y,ref > 0 and (plane member or W_z,ref > 0)
};

// c_N always; the moment and bimoment factors only for profil_record >= 1 (zeros else, valid
// 0). W_y,ref = W_pl,y for EN 1993 / EN 1999, min(W_pl,y, 1.25 min|W_y|) for DIN 18800.
void Calc_Member_EL750_Reference(int standard, int profil_record, int spatial, const MEMBER_SECTION_VALUES* section,
                                 MEMBER_EL750_REFERENCE* out);

// Inputs of the elastic check.
struct MEMBER_ELASTIC_INPUT {
    int standard;                          // 0 DIN 18800, 1 EN 1993, 2 EN 1999
    int spatial;                           // non-zero: spatial member
    double f_yd;                           // N/mm²
    double abs_sigma_max;                  // max |sigma|, N/mm²
    double abs_tau_max;                    // max |tau|, N/mm²
    double sigma_v_max;                    // max sigma_v, N/mm²
    double U_pl;                           // plastic utilisation (0 without a plastic method)
    MEMBER_FORCES forces;                  // member units (kN, kNm, kNm²)
    const MEMBER_SECTION_VALUES* section;  // for El. 749 (may be null: the raise applies)
    const MEMBER_EL750_REFERENCE* el750;   // for El. 750 (null: El. 750 not available)
};

// Results of the elastic check.
struct MEMBER_ELASTIC_RESULT {
    double tau_Rd;  // f_yd / sqrt 3, N/mm²
    double f_vd;    // limit of sigma_v, N/mm²
    double U_sigma, U_tau, U_v;
    double U_el;  // max(U_v, U_sigma, U_pl, U_tau)
};

// The elastic check of sigma, tau and sigma_v (selection bits 0x4, 0x8, 0x10) with the DIN 18800
// rules El. 747, 749 and 750 (0x20, 0x40, 0x80). *selection is updated (El. bits cleared or set
// as the rules apply); *plastic_level becomes 1 when El. 750 governs a level-0 check. log may be
// null; prefix null means "". Returns 1; 0 when an argument is missing (result zeroed).
int Check_Member_Elastic(const MEMBER_ELASTIC_INPUT* in, int* selection, int* plastic_level,
                         MEMBER_ELASTIC_RESULT* result, FILE* log, const char* prefix);

// Inputs of the c/t classification.
struct MEMBER_CLASS_INPUT {
    int standard;              // 0 DIN 18800, 1 EN 1993, 2 EN 1999
    std::uint32_t mode_word0;  // word 0 of MEMBER_CHECK_MODE
    int fire;                  // selection has 0x400
    int alu_class_b;           // aluminium of buckling class B
    int rolled;                // PROFIL record number above 0
    double f_y;                // before the fire factor, N/mm²
    double E;                  // N/mm²
    double f_yd;               // N/mm²
    int plastic_level;         // 0, 1 or 2
};

struct MEMBER_CLASS_RESULT {
    double U_ct_oo;  // parts supported on both sides
    double U_ct_o;   // outstand parts
    double epsilon;
    int class_index;  // 2 - plastic level
};

// Classifies the walls of the current section. Returns 1 when the classification ran, 0 when it
// answered nothing (utilisations 0). log may be null; ratio_label is the label of the c/t ratio.
int Classify_Member_Section(const MEMBER_CLASS_INPUT* in, MEMBER_CLASS_RESULT* result, FILE* log, const char* prefix,
                            const char* ratio_label);
