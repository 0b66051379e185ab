// Concrete and reinforcing-steel grade records of DIN 1045 (7.88) and DIN 1045-1 as the concrete
// and steel input panels fill them: initialisers from the grade tables and the DIN 1045-1
// formulas for moduli, tensile strength and partial factors.
//
// Units: stresses and moduli in kN/m², strains as fractions (compression negative, -0.0035),
// densities in kg/m³. Names are code-page bytes. No module state; the two "free grade"
// initialisers print their note to standard output.
// Reading and writing the records as versioned data items is in sheetkit/rcgrade_records.h (the
// data-file framework of the dialog kit lies above this folder).
#pragma once

inline constexpr int RC_GRADE_NAME_SIZE = 50;  // at most 49 characters
inline constexpr int RC_CONCRETE_GRADES = 15;  // C12/15 .. C100/115

struct CONCRETE_GRADE {
    char name[RC_GRADE_NAME_SIZE];
    double f_ck;
    double alpha;  // 0.85, lightweight 0.8
    double eps_c1, eps_c1u, eps_c2, eps_c2u;
    double n;
    int lightweight;
    double rho;
    int flag;  // 1: E_cm follows from f_ck
    double E_cm;
};

struct OLD_CONCRETE_GRADE {
    char name[RC_GRADE_NAME_SIZE];
    double beta_WN, beta_R, tau011, tau012, tau02, tau1_zone_I, tau1_zone_II, E_b;
};

struct REBAR_GRADE {
    char name[RC_GRADE_NAME_SIZE];
    double f_yk, f_tk;
    double eps_uk;  // fraction
    double E_s;
};

struct OLD_REBAR_GRADE {
    char name[RC_GRADE_NAME_SIZE];
    double beta_S;
    double strain;  // 0.005
    double factor;
    double E_s;
};

// Index 0..14 fills the record; other indices set only the lightweight flag and the density
// (2200 for normal weight).
void Init_Concrete_Grade(CONCRETE_GRADE* grade, int index, int lightweight, double rho);
void Copy_Concrete_Grade(CONCRETE_GRADE* destination, const CONCRETE_GRADE* source);
// The old grade 0..4 as a DIN 1045-1 record "B.. (nicht mehr genormt!)"; the name's length.
int Init_Old_Grade_as_Concrete_Grade(CONCRETE_GRADE* grade, int old_index);
int Init_Old_Concrete_Grade(OLD_CONCRETE_GRADE* grade, int index);  // index + 5 (5 and above: 4)
int Init_Free_Old_Concrete_Grade(OLD_CONCRETE_GRADE* grade);        // note, B25; 1
void Init_Old_Rebar_Grade(OLD_REBAR_GRADE* grade, int index);       // 3 and above: 2
int Init_Free_Old_Rebar_Grade(OLD_REBAR_GRADE* grade);              // note, BSt 500 S; 1
int Old_Concrete_Grade_Hook();
int Old_Rebar_Grade_Hook();
void Init_Rebar_Grade(REBAR_GRADE* grade, int index);              // 0 "BSt 500 (A)", 1 "BSt 500 (B)"
void Init_EN_Rebar_Grade(REBAR_GRADE* grade, int index);           // 0 "B500A", 1 "B500B"
int Init_Old_Rebar_as_Rebar_Grade(REBAR_GRADE* grade, int index);  // the name's length

// DIN 1045-1 formulas (kN/m²).
double Calc_Concrete_E_c0m(double f_ck);
double Calc_Concrete_E_Modulus(double f_ck);
double Calc_Concrete_fctm(double f_ck, double rho);
double Calc_Concrete_fctk005(double f_ck, double rho);
double Get_Lightweight_Eta1(double rho);
double Calc_Strength_Development(double t_days, int cement_class);
double Get_Concrete_Gamma_c(double f_ck, int situation_type);
double Get_Rebar_Gamma_s(int situation_type);
double Calc_Strain_from_Stress(double x, double y, double z);
void Interpolate_Concrete_Peak_Strains(double* eps_c1, double* eps_c1u, double f_ck);
