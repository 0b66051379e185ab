// Plate check of one load combination from the membrane forces of the finite-element results:
// von Mises stress, largest shear stress and principal stress at every node against f_y/γ_M0
// and f_y/(√3·γ_M0), and the equilibrium of the finite-element solution.
//
// Units: n in N/mm, stresses N/mm², reaction N and Nmm. The model is the caller's.
#pragma once

#include <cstdio>

struct KNOTENBLECH_MODEL;
class OLI_REPORT;

// Stress utilisation of one node from n_x, n_y, n_xy (N/mm) and thickness t (mm); candidates
// receive the three governing values (see the plate check). f_yd, tau_Rd in N/mm².
double Calc_Node_Utilisation(double n_x, double n_y, double n_xy, double t, double f_yd, double tau_Rd,
                             double candidates[3]);

// What the plate check of one combination used and found. Print_Plate_Check reads only this
// record (and hands the model's node results to the contour plots and node tables it places).
struct PLATE_CHECK_RESULT {
    int lk = 0;  // combination number from 1; 0: nothing was checked
    // Used: plate thickness (mm), yield strength, gamma_M0 and the design strengths (N/mm²).
    double t = 0, fy = 0, gamma_M0 = 0, f_yd = 0, tau_Rd = 0;
    int stress_check = 0;  // the model's plate_stress_check (1: node utilisations)
    int node_values = 0;   // node values of the combination that were checked
    // The governing node: the first of the largest utilisation (index -1 when none was checked),
    // its membrane forces (N/mm) and the governing stresses and utilisation of the node.
    int node = -1;
    unsigned node_number = 0;
    double n_x = 0, n_y = 0, n_xy = 0, sigma = 0, tau = 0, sigma_v = 0, U = 0;
    double U_plate = 0;  // the combination's plate value after the check
    // Messages: no node values to check; no node could be checked (t or f_y,d missing); the
    // support reaction of the finite-element solution (N, N, Nmm) does not vanish.
    bool no_node_results = false, not_possible = false, out_of_equilibrium = false;
    double reaction[3] = {0, 0, 0};
    // What of the finite-element results the report may show: node results exist, the kind
    // bits of the contour plots and node tables of a balanced and of an unbalanced solution
    // (without the design-force bit 0x200, which the table takes with design_forces or level 0).
    bool have_node_results = false, design_forces = false;
    unsigned contour_kind = 0, table_kind = 0, contour_kind_unbalanced = 0, table_kind_unbalanced = 0;
    int failed = 0;  // 1: out of equilibrium, no node values or no node checkable
};

// The plate check of combination lk (from 1): node values 6..9 and the node extremes into the
// model's node results, the plate value of the combination, and the record.
PLATE_CHECK_RESULT Calc_Plate_Check(KNOTENBLECH_MODEL* model, int lk);
// The plate's section of the report from the record; its headings take their level from report.
void Print_Plate_Check(const PLATE_CHECK_RESULT& result, KNOTENBLECH_MODEL* model, FILE* oli, OLI_REPORT& report,
                       int level);

// lk: combination number from 1; its headings take their level from report. Writes node values
// 6..9 and the plate value of the combination. Returns 1 when the finite-element solution is out
// of equilibrium. Calc_Plate_Check, then Print_Plate_Check.
int Check_Plate(KNOTENBLECH_MODEL* model, int lk, FILE* oli, OLI_REPORT& report, int level);
