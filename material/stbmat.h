// Reinforced-concrete material tables (module stbmat): the concrete and reinforcing-steel
// records of a material set, the grade tables of DIN 1045 (7.88), DIN 1045-1, ÖNORM B 4700 and
// EN 1992-1-1, and the material-law values derived from them.
//
// Units: stresses and moduli in N/mm² (MN/m²), strains in per mille with compression negative,
// densities in kg/m³. Names are code-page bytes.
//
// Law code (int): 0 DIN 1045 (7.88), 1 DIN 1045-1, 3 ÖNORM B 4700, 4 EN 1992-1-1; a negative
// code counts as 4.
// Concrete grade index: 0..4 DIN 1045 (7.88) B15..B55, 5..19 C12/15..C100/115 (lightweight
// names LC12/13..LC60/66 for 5..15), 20..29 the Austrian grades, 30 and above a free grade.
// Steel grade index: 0..2 the DIN 1045 (7.88) steels, 3..12 the newer kinds, 13 the bending
// entry ("Biegebemessung") or "frei", above 13 a free steel.
//
// The set operations that need the national-annex concrete block (allocation, copy, data check,
// update, safety factors, design values) and the print-out live in vemoextr/stbmat_set.h,
// because the annex library sits above this folder. This header offers the records, the tables
// and the pure law values. The name functions return module statics; single-threaded.
#pragma once

struct NAD_EC2_BLOCK;  // nad/nad_ec2.h; the set owns one, this module only passes the pointer

inline constexpr int RC_NAME_SIZE = 24;
inline constexpr int RC_FREE_CONCRETE = 30;  // first free concrete grade index
inline constexpr int RC_BENDING_STEEL = 13;  // bending-design entry / free steel
inline constexpr int RC_COMBAR_GFK = 5;
inline constexpr int RC_GITTERTRAEGER = 6;
inline constexpr int RC_B500B = 4;
inline constexpr int RC_NO_GRADE_ROW = 24;  // Find_Concrete_Grade_Row: no row

struct RC_CONCRETE {
    int grade;        // grade index
    int lightweight;  // 1 lightweight concrete
    double f_ck;
    double kept_1;
    double eps_peak;  // strain at the peak of the design law (eps_c2, or eps_c1) [per mille]
    double eps_cu;    // ultimate strain [per mille]
    double n;         // parabola exponent (100 or more: rectangular block)
    double E;         // modulus
    double rho;       // density [kg/m³]
    double f_ctm;
    double f_cm;
    double kept_2[3];
    double phi;     // creep coefficient
    double eps_cs;  // shrinkage strain [per mille]
    int kept_int[3];
    double kept_3[6];
    char name[RC_NAME_SIZE];  // with a leading blank
    double f_cd;              // design strength (beta_R under DIN 1045 (7.88))
    double eta1;              // lightweight factor, 1 for normal weight
    double f_ctk005;          // 0.7 f_ctm
    double zero[2];
    double alpha;     // alpha_cc
    int design_flag;  // 1: the values are those of the nonlinear law
};

struct RC_STEEL {
    int grade;
    double f_yk;       // characteristic value
    double f_yk_calc;  // calculation value (the one the design values use)
    double f_tk;       // calculation value of the tensile strength
    double zero;
    double eps_su;  // ultimate strain [per mille]
    double eps_ud;  // strain limit used in design [per mille]
    double E_s;
    double kept;
    char name[RC_NAME_SIZE];
    double f_yd;  // f_yk / gamma_s
    double f_td;  // f_tk / gamma_s
};

struct RC_MATERIAL_SET {
    int code_flag;        // 0 DIN 1045 (7.88), 1 a newer code
    int issue_switch;     // later standard issue; no lightweight concrete
    int austrian_switch;  // ÖNORM B 4700
    int en_switch;        // EN 1992-1-1 with the block of the active national annex
    int en_switch_2;      // EN 1992-1-1, second variant (its own alpha; no lightweight concrete)
    int adjustment_word;  // 2 after a glass-fibre steel; gamma_R 1.1 (non-zero) or 1.3 (zero)
    int kept_int[2];
    double gamma_c;
    double gamma_s;
    int kept_int_2;
    double modular_ratio;  // E_s / E_c for the Austrian design values; 0 = not given
    int concrete_count;
    int steel_count;
    RC_CONCRETE* concrete;  // owned
    RC_STEEL* steel;        // owned
    NAD_EC2_BLOCK* block;   // owned copy of the concrete parameter block
    int nonlinear_switch;   // convert to the values of nonlinear analysis
    double xi;              // neutral-axis ratio x/d limiting the steel strain; 0 = elastic limit
};

// ---- set records without the annex block -------------------------------------------------------

// Clears every header value except the counts, arrays and block, and every record.
void Zero_RC_Material_Set(RC_MATERIAL_SET* set);
// Counts and pointers to 0 without freeing, then zeroes (for a set that owns nothing yet).
void Clear_RC_Material_Set(RC_MATERIAL_SET* set);
// Frees the two arrays and the block; the pointers become null.
void Free_RC_Material_Arrays(RC_MATERIAL_SET* set);
void Copy_RC_Steel_Record(const RC_STEEL* source, RC_STEEL* destination);
void Copy_RC_Concrete_Record(const RC_CONCRETE* source, RC_CONCRETE* destination);
// kind 0: the first concrete record from (f_ck, f_c, eps, eps_cu, n, E, f_ctm);
// kind 1: steel record index from (f_yk, f_tk, unused, eps_su, E_s, unused, unused).
void Set_RC_Material_Values(RC_MATERIAL_SET* set, int kind, int index, double v1, double v2, double v3, double v4,
                            double v5, double v6, double v7);
// Law code of a set's header: 0, 4 (either EN switch), 3 (Austrian) or 1.
int Get_RC_Law_Code(const RC_MATERIAL_SET* set);

// ---- single values -----------------------------------------------------------------------------

double Get_Plain_Concrete_Gamma(int situation, double f_ck, double gamma);
double Get_Austrian_Shear_Stress(int grade, double f_ck);
double Get_Concrete_Grade_Strength(int newer_code, int grade);
int Find_Concrete_Grade_Row(double f_ck);
int Find_Old_Grade_Index(double beta_WN);
double Get_Concrete_Alpha_i(int law, double f_cm);
double Get_Concrete_fcm(int law, double f_ck, double rho);
double Get_Concrete_Law_k(int law, double f_c, double E_cm, double eps_c1);
double Get_Concrete_eps_c1(int law, int grade, double f_ck, double rho, double* eps_c1u);
double Get_Concrete_eps_c2(int law, int grade, double f_ck, double rho, double* eps_c2u);
double Get_Concrete_eps_c3(int law, int grade, double f_ck, double rho, double* eps_c3u);
double Get_Concrete_E_c0(int law, int grade, double f_ck, double rho);
double Get_Concrete_E_cm(int law, int grade, double f_ck, double rho, double* E_c0);
double Get_Concrete_fctm(int law, int grade, double f_ck, double rho, double given);
double Get_Concrete_Bond_Strength(int law, int grade, double f_ck, double rho, double given);
double Get_Concrete_Exponent_n(int law, int grade, double f_ck);
double Get_Concrete_Law_Constant(int law, int flag);
double Get_Concrete_Unit_Weight(int plain, int lightweight, double rho);  // kN/m³
double Get_Steel_fyk(int steel);
double Get_Steel_Es(int steel);
int Is_Steel_Ductility_B(int steel);
double Get_Steel_ftk(int steel, double f_yk, double* eps_uk);

// Table values by grade index (0 outside the table).
double Get_Old_Grade_beta_WN(int grade);   // 0..4
double Get_Old_Grade_beta_R(int grade);    // 0..4
double Get_Old_Grade_E_b(int grade);       // 0..4
double Get_Concrete_Table_fck(int grade);  // 0..29 (equivalent f_ck for 0..4)

// Names (static texts with the leading blank; "frei", "Biegebemessung", or the empty text).
const char* Get_Concrete_Grade_Name(int grade);
const char* Get_Lightweight_Grade_Name(int grade);  // 5..15, else the empty text
const char* Get_RC_Steel_Name(int steel, int bending);
// Grade index of a name as the user types it (leading and trailing blanks ignored, the LC names
// included); -1 for a name that is no grade of the tables.
int Find_Concrete_Grade_by_Name(const char* name);
int Find_RC_Steel_by_Name(const char* name);

// Text of a law exponent: "  --- " for n < 0, " Block" for n >= 100, else six places with two
// decimals (module static).
const char* Format_Law_Exponent(double n);
