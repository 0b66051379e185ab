// Basic joint components of the component method (EN 1993-1-8, section 6): their names, the
// reduction factors ω (Table 6.3, column web in shear interaction) and ρ (6.2.6.2, web buckling),
// rectangle section moduli, failure lines of the equivalent T-stub, the shear area and rules of
// supplementary web plates (6.2.6.1), the position of bolt rows at stiffeners and the least
// length of a stiffener or plate that carries a force by shear.
//
// Units: lengths mm, areas mm² (printed cm²), forces N (printed kN), stresses N/mm².
// Print level: 0 or less nothing, 1 short, 2 or more detailed; a null file prints nothing.
// Single-threaded: the component name and the row positions are static state of the module.
#pragma once

#include <cstdio>

#include "stahl_ec3/material_record.h"
#include "stahl_ec3/plate_record.h"

inline constexpr int JOINT_MAX_ROWS = 20;        // bolt rows of the position checks
inline constexpr int JOINT_MAX_STIFFENERS = 20;  // stiffeners of the position checks

// Static text overwritten by the next call.
const char* Get_Basic_Component_Name(int number, int short_name);
double Calc_Rect_Elastic_Modulus(double b, double h);  // b h² / 6
double Calc_Rect_Plastic_Modulus(double b, double h);  // b h² / 4
// ω of Table 6.3 for the transformation parameter β with ω1, ω2 and the range of β it came from.
struct OMEGA_FACTOR {
    double w1, w2;  // ω1 and ω2 of b_eff,c,wc t_wc / A_vc
    double omega;   // -1 for a β outside 0..2
    int range;      // -1 β < 0; 1 up to 0.5; 2 below 1; 3 at 1; 4 below 2; 5 at 2; 6 above 2
};
OMEGA_FACTOR Calc_Omega_Shear_Interaction(double b_eff_c_wc, double t_wc, double A_vc, double beta);
void Print_Omega_Shear_Interaction(const OMEGA_FACTOR& f, FILE* oli, int level);
// ρ = (λ_p - 0.2)/λ_p² for λ_p > 0.72, else 1 (6.2.6.2), with the slenderness λ_p.
struct WEB_BUCKLING {
    double lambda_p, rho;
    double E;  // N/mm², for the print
};
WEB_BUCKLING Calc_Rho_Web_Buckling(double b_eff_c_wc, double d_wc, double E, double t_wc, double f_y_wc);
void Print_Rho_Web_Buckling(const WEB_BUCKLING& w, FILE* oli, int level);
int Is_Between_0_and_2_5(double x);
void Write_TStub_Leff_Not_Determined(FILE* oli);
void Write_TStub_Resistance_Not_Determined(FILE* oli);

// A_vc + b_s min(t_s, t_wc), one plate counted however many are given (6.2.6.1(6)).
struct WEB_PLATE_SHEAR_AREA {
    double A_vc;                 // without plates
    int n_plates;                // as given
    double b_s, t_wc;            // plate width, web thickness
    double t_given, t_used, dA;  // plate thickness (0.1 or less: t_wc), the one counted, the increase
    double A;                    // the shear area used
};
WEB_PLATE_SHEAR_AREA Calc_Shear_Area_with_Web_Plates(double A_vc, int n_plates, double b_s, double t_s, double t_wc);
void Print_Shear_Area_with_Web_Plates(const WEB_PLATE_SHEAR_AREA& a, FILE* oli, int level);
// Rules of a supplementary web plate; with check set 1 when one is broken.
int Check_Web_Plate(const PLATE_RECORD* web_plate, double a_s, double t_wc, double d_c, const MATERIAL_RECORD* column,
                    double b_eff_c_wc, double b_eff_t_wc, double l_s_min, int check, FILE* oli, int show_message,
                    int print_all);
// n rows with the spacings p[n-1] from y1; m stiffeners with spacings q[m-1] from y1 + s1, their
// thicknesses t_st[m] and weld sizes a_st[m]; c the clearance of the bolt. 1 when a rule is broken.
int Check_Bolt_Rows_at_Stiffeners(const int* n, const double p[], double y1, int m, const double q[], double s1,
                                  const double t_st[], const double a_st[], double c, FILE* oli, int show_message);
// n becomes the number of leading rows that do not reach past the last stiffener.
void Count_Bolt_Rows_above_Last_Stiffener(int* n, const double p[], double y1, int m, const double q[], double s1,
                                          const double t_st[], const double a_st[], double c);
// l_min = r + 0.5 F_Rd / (t τ_Rd) against the plate length; 1 when too short or unusable.
int Check_Min_Length(int stiffener, const PLATE_RECORD* plate, double r, double t, double F_Rd, double f_y,
                     double gamma_M0, const char* index, FILE* oli, int level);
void Cumulate_Positions(int n, double out[], double x1, const double spacings[]);

// Closing lines of a joint component's check: the largest utilisation (level above 0, when it
// lies between 0.001 and 999.999), the verdict ("nicht gewährleistet" after an error, a negative
// or an exceeded utilisation at every level; "Nachweis erbracht" above level 0) and the EC 3-1-8
// condition note.
void Write_Joint_Verdict_Lines(FILE* oli, int level, double U_max, int failed);
