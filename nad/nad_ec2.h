// Concrete block of a national-annex parameter set: the nationally determined parameters of
// EN 1992-1-1 (buildings), EN 1992-2 (bridges) and EN 1992-1-2 (fire). Section "#EC2" of the
// national-annex file, also the concrete part of the older storage and of older project files.
//
// Lengths are in cm, areas in cm², everything else dimensionless. The block is plain data owned
// by whoever holds it; the active set's block comes from Get_NAD_EC2_Block() (nad/nad.h).
//
// A mode int says how its parameter is meant: 1 the stored value is the parameter itself
// (a constant), 2 the parameter is the standard's function and the value is its coefficient x.
#pragma once

#include <cstdio>

// Block version written by Write_NAD_EC2_Block; the reader takes every version 0 to 18.
inline constexpr int NAD_EC2_RECORD_VERSION = 18;

inline constexpr int NAD_EC2_EXPOSURE_CLASSES = 12;
inline constexpr int NAD_EC2_JOINT_KINDS = 4;
inline constexpr int NAD_EC2_SITUATIONS = 4;  // persistent/transient, fatigue, earthquake, accidental

struct NAD_EC2_BLOCK {
    int base_type;  // 0 recommended values; else the German annex (k_hsc_columns, k_m_hsc = 1.0)
    int version;    // 1 after a reset, the version read, 0 during and after a failed read
    char exposure_classes[NAD_EC2_EXPOSURE_CLASSES][5];
    char joint_kinds[NAD_EC2_JOINT_KINDS][11];
    char design_situations[NAD_EC2_SITUATIONS][21];
    double c_min_dur[NAD_EC2_EXPOSURE_CLASSES];          // c_min,dur per exposure class, 4.4.1.2(5) [cm]
    double delta_c_dur_gamma[NAD_EC2_EXPOSURE_CLASSES];  // delta c_dur,gamma, 4.4.1.2(6) [cm]
    double gamma_c[NAD_EC2_SITUATIONS];                  // 2.4.2.4(1)
    double gamma_s[NAD_EC2_SITUATIONS];
    double gamma_c_bridge[NAD_EC2_SITUATIONS];  // EN 1992-2 2.4.2.4(1)
    double gamma_s_bridge[NAD_EC2_SITUATIONS];
    double gamma_c_sls;  // 2.4.2.4(2)
    double gamma_s_sls;
    double delta_c_dev;      // 4.4.1.3(1)P [cm]
    double delta_c_dur_st;   // 4.4.1.2(7) [cm]
    double delta_c_dur_add;  // 4.4.1.2(8) [cm]
    double alpha_cc;         // 3.1.6(1)P
    double alpha_ct;         // 3.1.6(2)P
    double alpha_cc_pl;      // 12.3.1(1)
    double alpha_ct_pl;
    double alpha_lcc;            // 11.3.5(1)
    double alpha_lct;            // 11.3.5(2)
    double gamma_ce;             // 5.8.6(3)
    double as_min_beam;          // 9.2.1.1(1), see as_min_beam_mode
    double as_min_column;        // 9.5.2(2), see as_min_column_mode
    double as_vmin_wall;         // 9.6.2(1), see as_vmin_wall_mode
    double as_min_beam_lower;    // factor of b_t d of the lower bound
    double as_min_column_lower;  // factor of A_c, 9.5.2(2)
    double k1_redistribution;    // 5.5(4)
    double k2_redistribution;    // see k2_mode
    double k3_redistribution;
    double k4_redistribution;  // see k4_mode
    double k5_redistribution;
    double k6_redistribution;
    double spare_factor;   // carried in the text since version 12
    double c_rd_c;         // numerator of C_Rd,c = value / gamma_c, 6.2.2(1)
    double v_min;          // 6.2.2(1), see v_min_mode
    double k1_shear;       // 6.2.2(1)
    double nu_v;           // 6.2.2(6), see nu_v_mode
    double nu_t;           // 6.3.2(4), follows nu_v_mode
    double c_lrd_c;        // 11.6.1(1)
    double v_l_min;        // 11.6.1(1), see v_l_min_mode
    double k_l1;           // 11.6.1(1)
    double nu_l;           // 11.6.1(2), see nu_l_mode
    double nu_l_torsion;   // follows nu_l_mode
    double cot_theta_min;  // 6.2.3(2)
    double cot_theta_max;
    double nu_1;                          // 6.2.3(3), see nu_1_mode
    double nu_1l;                         // 11.6.2(1), see nu_1l_mode
    double alpha_cw;                      // 6.2.3(3)
    double k_flange;                      // 6.2.4(6)
    double joint_c[NAD_EC2_JOINT_KINDS];  // 6.2.5(1)
    double joint_mu[NAD_EC2_JOINT_KINDS];
    double joint_nu[NAD_EC2_JOINT_KINDS];
    double rho_w_min;            // 9.2.2(5), see rho_w_min_mode
    double cot_theta_f_tension;  // 6.2.4(4)
    double cot_theta_f_compression;
    double k_p;       // 12.6.3(2)
    double k3_crack;  // 7.3.4(3)
    double k4_crack;
    double k1_fatigue;          // 6.8.7(1)
    double gamma_f_fat;         // 6.8.4(1)
    double k_slenderness[5];    // 7.4.2(2): end-span ... cantilever
    double k1_bar_spacing;      // 8.2(2)
    double beta1;               // 9.2.1.2(1)
    double beta2;               // 9.2.1.4(1)
    double theta0_denominator;  // theta_0 = 1/x, 5.2
    double fire_lambda_factor;  // EN 1992-1-2 3.3.3(1)
    double k_hsc_columns;       // EN 1992-1-2 6.4.2.1(3)
    double k_m_hsc;             // EN 1992-1-2 6.4.2.2(2)
    double lambda_lim;          // 5.8.3.1(1), see lambda_lim_mode
    double alpha_cc_bridge;     // EN 1992-2 3.1.6(101)P
    double alpha_ct_bridge;     // EN 1992-2 3.1.6(102)P
    double c_rd_c_bridge;       // EN 1992-2 6.2.2(101)
    double v_min_bridge;
    double k1_shear_bridge;
    double cot_theta_min_bridge;  // EN 1992-2 6.2.3(2)
    double cot_theta_max_bridge;
    double alpha_cw_bridge;  // EN 1992-2 6.2.3(103)
    double nu_1_bridge;
    double k1_fatigue_bridge;  // EN 1992-2 6.8.7(101)
    double k1_stress;          // EN 1992-2 7.2(102)
    double k2_stress;          // EN 1992-2 7.2(3)
    double k3_stress;
    double k4_stress;
    double k5_stress;
    double as_min_column_bridge;  // EN 1992-2 9.5.2(2)
    double as_min_column_lower_bridge;
    double r_sup_immediate;  // EN 1992-2 5.10.9(1)P
    double r_sup_post;
    double r_inf_immediate;
    double r_inf_post;
    int as_min_beam_mode;
    int as_min_column_mode;
    int as_vmin_wall_mode;
    int k2_mode;
    int k4_mode;
    int v_min_mode;
    int nu_v_mode;
    int v_l_min_mode;
    int nu_l_mode;
    int nu_1_mode;
    int nu_1l_mode;
    int rho_w_min_mode;
    int fire_lambda_mode;  // 1 limit value by the design options, 2 interpolation
    int fire_rebar_class;  // 0 class N (Table 3.2a), 1 class X (Table 3.2b)
    int hsc_class;         // 1, 2 or 3 (Table 6.1N)
    int lambda_lim_mode;
    int as_min_column_bridge_mode;
    int v_min_bridge_mode;
    int nu_1_bridge_mode;
    double spare_value_1;  // carried in the text, not copied, compared or shown
    double spare_value_2;
    int spare_choice;  // 0, 1 or 2; carried, copied and compared
};

// The recommended set (base type 0, version 1); nothing for null.
void Init_NAD_EC2_Block(NAD_EC2_BLOCK* block);
// The German set of the shipped parameter set "Deutschland": base type 1 and the values of the
// German annexes to EN 1992-1-1 and EN 1992-2 where they differ from the recommended ones.
void Init_NAD_EC2_Block_Germany(NAD_EC2_BLOCK* block);
// The default set of a design standard (codes of nad/nad_standards.h): 4 (EN 1992-1-1) and 21
// (EN 1992-2) the recommended set, every other code the DIN 1045-1 set.
void Init_EC2_Block_by_Standard(int standard_code, NAD_EC2_BLOCK* block);
// The concrete parameters of the shipped set "Deutschland" (read once per run); the block's own
// version and spare values stay.
void Load_German_EC2_Block(NAD_EC2_BLOCK* block);
// Everything but version, spare_value_1 and spare_value_2; nothing when either is null.
void Copy_NAD_EC2_Block(NAD_EC2_BLOCK* dst, const NAD_EC2_BLOCK* src);
NAD_EC2_BLOCK* Set_EC2_Base_Type(NAD_EC2_BLOCK* block, int base_type);
NAD_EC2_BLOCK* Set_NAD_EC2_Base_Type(NAD_EC2_BLOCK* block, int base_type);
// 0 the same parameters (doubles within 0.0001, ints exactly; a block of version below 1
// matches any), 1 different or a null block.
int Compare_NAD_EC2_Blocks(const NAD_EC2_BLOCK* a, const NAD_EC2_BLOCK* b);
// Number of settings out of range, repaired when repair != 0; 0 for null.
int Check_NAD_EC2_Block(NAD_EC2_BLOCK* block, int repair);
// Writes the block text of version 18; nothing when either is null.
void Write_NAD_EC2_Block(FILE* file, const NAD_EC2_BLOCK* block);
// Resets the block and reads a block text of any version 0 to 18 from the current position.
// A text that ends early or holds a value that does not convert stops the read: the block keeps
// the defaults and what was read, with version 0, and the file stands where the text began.
void Read_NAD_EC2_Block(FILE* file, NAD_EC2_BLOCK* block);

// Prints (nad/nad_print_ec2.cpp).
void Print_NAD_EC2_Block(FILE* print_list);
// The EN 1992-1-1 tables; the result of writing "#END_OF_TEXT\n", 0 without an active block.
int Print_NAD_EC2_Parameters(FILE* print_list);

// Rule-display flags of the concrete slot (33 positions), set from the application profile.
inline constexpr int EC2_RULE_FLAG_COUNT = 33;
void Set_EC2_Rule_Flags();
// Flag of a position after the last Set_EC2_Rule_Flags (0 outside 0..32).
int Get_EC2_Rule_Flag(int position);
