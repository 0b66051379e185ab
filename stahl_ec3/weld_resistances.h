// Resistance side of a weld to EN 1993-1-8, 4.5.3: design forces per length on the effective
// throat area, the simplified method (f_vw,d, F_w,Rd) and the directional method (sigma_perp,
// tau_perp, tau_par with conditions 1 and 2), and the check of butt welds.
//
// Each operation works on a WELD_CONNECTION and writes its results into it; the Compute_
// functions fill a result record without any output, their Print_ functions write its part of
// the report from that record alone (print level <= 0 results only, 1 a short form, > 1 every
// formula). Units: forces
// per length N/m, stresses N/mm², lengths mm, internal forces N and Nm; prints kN/cm.
//
// Governing material: the plate with the lower tensile strength (under the German annex a
// plate above 40 mm keeps f_u of the range t <= 40 mm), with its beta_w; gamma_M2 from the
// connection's partial-factor set (refreshed from the national annex when it is a standard
// set). The German rules and the standard set's factors come from the connection's annex block
// (`annex`; null: the active national-annex set). A missing set, beta_w <= 0, gamma_M2 < 0.01 or f_u <= 0 is a data error: the strengths
// then come back as -1, which every check reports as an error, never as a passed check.
#pragma once

#include <cstdio>
#include <string>

#include "stahl_ec3/plate_record.h"
#include "stahl_ec3/weld_connection.h"

// The governing material of a weld and the strength found from it.
struct WELD_STRENGTH_RESULT {
    double fu;        // f_u of the weaker plate (N/mm²)
    double beta_w;    // its correlation factor
    double gamma_M2;  // partial factor
    int valid;        // f_u > 0, beta_w > 0, gamma_M2 >= 0.01
    double f;         // the strength (f_vw,d, f_1w,d or f_2w,d, N/mm²); -1 for invalid data
};
WELD_STRENGTH_RESULT Compute_Weld_Shear_Strength_fvwd(const PLATE_RECORD* p1, const PLATE_RECORD* p2, double gamma_M2,
                                                      const NAD_EC3_BLOCK* annex = nullptr);
WELD_STRENGTH_RESULT Compute_Weld_Strength_f1wd(const PLATE_RECORD* p1, const PLATE_RECORD* p2, double gamma_M2,
                                                const NAD_EC3_BLOCK* annex = nullptr);
// Their formula lines (print level > 0; level 1 without f_u and beta_w).
void Print_Weld_Shear_Strength_fvwd(const WELD_STRENGTH_RESULT& r, FILE* oli, int level);
void Print_Weld_Strength_f1wd(const WELD_STRENGTH_RESULT& r, FILE* oli, int level);

// Resistance per length of the simplified method: f_vw,d of the governing material and
// F_w,Rd = f_vw,d a (N/m; -1 for invalid data).
struct WELD_RESISTANCE_RESULT {
    WELD_STRENGTH_RESULT strength;  // f = f_vw,d
    double a;                       // throat used (mm)
    double F_w_Rd;
};
// Writes f_vw,d and F_w,Rd into the connection as well.
WELD_RESISTANCE_RESULT Compute_Weld_Resistance_per_Length(WELD_CONNECTION* c);
// The error line of invalid data (any level), then the lines of f_vw,d (level > 1) and F_w,Rd
// (level > 0).
void Print_Weld_Resistance_per_Length(const WELD_RESISTANCE_RESULT& r, FILE* oli, int level);

// Why the design forces per length could not be determined.
enum WELD_FORCE_STOP {
    WELD_FORCE_OK,
    WELD_FORCE_NO_LENGTH,     // effective length 0
    WELD_FORCE_NO_THICKNESS,  // moment about the weld axis on a plate of thickness 0
    WELD_FORCE_NO_THROAT      // eccentric one-sided weld with throat 0
};
// Components of the design forces per length on the throat area from the internal forces of
// plate 2 (load mode 0), with the choices that led to them.
struct WELD_FORCE_COMPONENTS {
    int stop;                         // WELD_FORCE_STOP
    int butt_through;                 // butt weld with full penetration
    int two_welds;                    // both sides: the forces shared by two welds
    int eccentric;                    // one-sided weld with the eccentricity moment
    int right;                        // the right weld only
    int with_Mp, with_Ms;             // moments about the weld axis / perpendicular to it
    int dM_dropped;                   // eccentricity moment dropped (no tension at the root)
    double l;                         // length the forces are spread over (mm)
    double alpha;                     // angle of the throat plane (°)
    double dM;                        // eccentricity moment (Nm), 0 when not taken
    double F_NEd, F_Vp, F_Vs;         // normal force and shears per length (N/mm)
    double F_sigma_perp, F_tau_perp;  // on the throat area (N/m)
    double F_tau_par;
};
// Writes F_sigma_perp, F_tau_perp, F_tau_par into the connection (0 on a stop; with
// directional also the stresses).
WELD_FORCE_COMPONENTS Compute_Weld_Force_Components(WELD_CONNECTION* c, bool directional);
void Print_Weld_Force_Components(const WELD_FORCE_COMPONENTS& r, FILE* oli, int level);

// Why the resultant force per length could not be determined.
enum WELD_RESULTANT_STOP {
    WELD_RESULTANT_OK,
    WELD_RESULTANT_NOT_EFFECTIVE,  // given force on a throat 0
    WELD_RESULTANT_NO_THROAT,      // stresses or components on a throat 0
    WELD_RESULTANT_COMPONENTS,     // the components could not be determined
    WELD_RESULTANT_UNKNOWN_MODE
};
struct WELD_RESULTANT_RESULT {
    int load_mode;                     // WELD_LOAD_*
    int stop;                          // WELD_RESULTANT_STOP
    int hole;                          // slot or plug weld: no sigma_perp
    double l_w;                        // weld length (mm)
    double F_w_Ed;                     // N/m
    WELD_FORCE_COMPONENTS components;  // load mode 0
};
// Writes F_w_Ed (and sigma_w_Ed, F_w_Ed_given as the mode needs) into the connection.
WELD_RESULTANT_RESULT Compute_Weld_Resultant_Force(WELD_CONNECTION* c);
void Print_Weld_Resultant_Force(const WELD_RESULTANT_RESULT& r, FILE* oli, int level);

// Outcome of one comparison of a design value with its resistance.
enum WELD_COMPARE_OUTCOME {
    WELD_COMPARE_NONE,         // not reached
    WELD_COMPARE_DONE,         // u = E_d / R_d
    WELD_COMPARE_NOT_CHECKED,  // resistance 0: no check
    WELD_COMPARE_ED_NEGATIVE,  // error: design value below 0
    WELD_COMPARE_RD_NEGATIVE   // error: resistance below 0
};
struct WELD_COMPARISON {
    int outcome;  // WELD_COMPARE_OUTCOME
    double E_d;   // design value (N/m or N/mm²)
    double R_d;   // resistance in the same unit
    double u;     // utilisation as counted
};
// F_w,Ed against F_w,Rd of the connection (N/m); rd_error: the resistance could not be
// determined. Raises U_max.
WELD_COMPARISON Compare_Weld_Force_per_Length(WELD_CONNECTION* c, int rd_error);
// Its line, with index as the subscript of U.
void Print_Weld_Force_Comparison(const WELD_COMPARISON& k, FILE* oli, const char* index);
// An error of the design value or the resistance.
bool Comparison_Failed(const WELD_COMPARISON& k);

// Why the stresses of the directional method could not be determined.
enum WELD_STRESS_STOP {
    WELD_STRESS_OK,
    WELD_STRESS_COMPONENTS,   // the force components could not be determined
    WELD_STRESS_NO_THROAT,    // loaded weld with throat 0
    WELD_STRESS_UNKNOWN_MODE  // load mode unknown
};

// How a butt weld was taken.
enum WELD_BUTT_WAY {
    WELD_BUTT_NONE,        // no butt weld, or one not welded through: checked by the method
    WELD_BUTT_BY_THROAT,   // welded through by its throat: one weld over the plate thickness
    WELD_BUTT_PENETRATION  // full penetration: one weld over the plate thickness
};

// One check of a weld by the simplified or the directional method (EN 1993-1-8 4.5.3), with
// the values it used and found; the connection's results are written as well.
struct WELD_METHOD_RESULT {
    int directional;     // directional method (else simplified)
    int forces_present;  // design forces given
    int load_mode;       // WELD_LOAD_*
    std::string index;   // subscript of the printed U
    int failed;          // 1 on an error
    int butt_way;        // WELD_BUTT_WAY
    double butt_a;       // throat of a butt weld welded through by its throat (mm)
    // Simplified method.
    int resultant_ran;                // the resultant was determined (or failed)
    WELD_RESULTANT_RESULT resultant;  // F_w,Ed
    int resistance_ran;
    WELD_RESISTANCE_RESULT resistance;  // F_w,Rd
    int compare_loaded_only;            // butt weld welded through: compared only when F_w,Ed != 0
    WELD_COMPARISON simplified;         // F_w,Ed against F_w,Rd
    // Directional method.
    int components_ran;
    WELD_FORCE_COMPONENTS components;  // load mode 0
    int stress_stop;                   // WELD_STRESS_STOP
    double sigma_perp, tau_perp, tau_par;
    WELD_STRENGTH_RESULT strength;  // f = f_1w,d
    double f_2w_d;
    double sigma_1_w_Ed, sigma_2_w_Ed;
    WELD_COMPARISON condition_1, condition_2;
    int condition_2_reached;  // sigma_perp carries a stress: condition 2 is shown
};
// The check without any output (U_max raised, 1000 on an error of the forces or stresses).
// 1 on an error.
int Compute_Weld_by_Method(WELD_CONNECTION* c, const char* index, WELD_METHOD_RESULT* r);
// A butt weld as Calc_Butt_Weld, without any output. 1 on an error.
int Compute_Butt_Weld(WELD_CONNECTION* c, const char* index, WELD_METHOD_RESULT* r);
// The lines of a computed check at the print level.
void Print_Weld_by_Method(const WELD_METHOD_RESULT& r, FILE* oli, int level);

// The Calc_ functions below compute as the Compute_ functions above and print their lines.

// f_1w,d = f_u / (beta_w gamma_M2) of the weaker plate (N/mm²); -1 for invalid data.
double Calc_Weld_Strength_f1wd(const PLATE_RECORD* p1, const PLATE_RECORD* p2, double gamma_M2, FILE* oli, int level,
                               const NAD_EC3_BLOCK* annex = nullptr);
// f_vw,d = f_u / (sqrt 3 beta_w gamma_M2) of the weaker plate (N/mm²); -1 for invalid data.
double Calc_Weld_Shear_Strength_fvwd(const PLATE_RECORD* p1, const PLATE_RECORD* p2, double gamma_M2, FILE* oli,
                                     int level, const NAD_EC3_BLOCK* annex = nullptr);
// f_vw,d and F_w,Rd = f_vw,d a into the connection; 1 when F_w,Rd < 0 (invalid data), else 0.
int Calc_Weld_Resistance_per_Length(WELD_CONNECTION* c, FILE* oli, int level);
// Clears the results; fillet and butt welds then as Calc_Weld_Resistance_per_Length; 0 for
// other kinds.
int Calc_Fillet_Butt_Resistance(WELD_CONNECTION* c, FILE* oli, int level);
// Design forces per length (components and resultant F_w,Ed) of the simplified method by the
// load mode; 1 on a zero throat or zero length under load, else 0.
int Calc_Weld_Resultant_Force(WELD_CONNECTION* c, FILE* oli, int level);
// Check of one weld by the method of option 0x08; raises U_max. 1 on an error (an error of the
// force or stress computation also sets U_max to 1000).
int Check_Weld_by_Method(WELD_CONNECTION* c, FILE* oli, int level, const char* index);
// Reduction factor of a fillet weld in a long lap joint, EN 1993-1-8 4.11(3): beta_Lw,1 =
// 1.2 - 0.2 L_j / (150 a), at most 1, for the overall lap length L_j in the direction of the
// force transfer and the throat a (mm); 1 for L_j <= 150 a or a <= 0.
double Calc_Long_Lap_Factor_beta_Lw1(double L_j, double a);
// Whether a butt weld counts as welded through: full penetration, or a throat equal to the
// plate thickness (t/2 for a weld on both sides). It is then one weld whose throat is t.
bool Is_Butt_Weld_Welded_Through(const WELD_CONNECTION* c);
// Check of a butt weld; a weld welded through is checked as one weld with the plate thickness
// as its throat. 1 on an error.
int Calc_Butt_Weld(WELD_CONNECTION* c, FILE* oli, int level, const char* index);
