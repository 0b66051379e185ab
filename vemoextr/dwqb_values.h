// Section values and stress points of the analysed thin-walled section.
//
// After Calc_DWQB_Model these read the last analysis: the whole set of section values
// in one record, and the unit stresses at any point of a wall (normal stress per unit
// N, M_y, M_z, B; shear stress per unit V_y, V_z, T, T_w), from which the stresses of a
// set of internal forces follow.
//
// Units: the model's (cm): stresses per unit force in 1/cm², per unit moment in 1/cm³,
// per unit bimoment in 1/cm⁴; with forces in kN and moments in kNcm the stresses are in
// kN/cm².
#pragma once

#include "vemoextr/dwqb_model.h"

// Point references: 0 absolute, 1 relative to the centroid, 2 relative to the shear
// centre. Angle kinds: 0 from the y axis, 1 from the first principal axis.
inline constexpr int DWQB_REF_ABSOLUTE = 0;
inline constexpr int DWQB_REF_CENTROID = 1;
inline constexpr int DWQB_REF_SHEAR_CENTRE = 2;

struct DWQB_SECTION_VALUES {
    int n_parts = 0, n_cells = 0;
    double y_min = 0, y_max = 0, z_min = 0, z_max = 0;          // outline box
    double c_y_min = 0, c_y_max = 0, c_z_min = 0, c_z_max = 0;  // box about the centroid
    double xi_min = 0, xi_max = 0, eta_min = 0, eta_max = 0;    // principal box
    double width_y = 0, height_z = 0, width_xi = 0, height_eta = 0;
    double t_min = 0, t_max = 0;
    double U_out = 0, U_in = 0, U = 0;
    double A = 0;
    double y_s = 0, z_s = 0;
    double alpha = 0;
    double I_y0 = 0, I_z0 = 0, I_yz0 = 0;
    double I_y = 0, I_z = 0, I_yz = 0;
    double i_y = 0, i_z = 0, i_yz = 0;
    double W_y_plus = 0, W_y_minus = 0, W_z_plus = 0, W_z_minus = 0;
    double W_y_min = 0, W_z_min = 0;
    double I_1 = 0, I_2 = 0;
    double I_p = 0;
    double I_pM = 0;
    double i_1 = 0, i_2 = 0, i_p = 0;
    double W_1_plus = 0, W_1_minus = 0, W_2_plus = 0, W_2_minus = 0;
    double W_1_min = 0, W_2_min = 0;
    double y_M = 0, z_M = 0;
    double y_M_rel = 0, z_M_rel = 0;  // y_M - y_s, z_M - z_s
    double xi_M = 0, eta_M = 0;
    double I_w0 = 0, I_w = 0;
    double c_M = 0;
    double Q_z = 0, Q_y = 0;
    double omega_min = 0, omega_max = 0;
    double W_w1 = 0, W_w2 = 0, W_w_min = 0;
    double I_T = 0, I_T_open = 0, I_T_closed = 0;
    double kappa_y = 0, kappa_z = 0, kappa_yz = 0;
    double A_y = 0, A_z = 0;
    double kappa_1 = 0, kappa_2 = 0;
    double A_1 = 0, A_2 = 0;
    double i_M = 0;
    double r_2 = 0, r_1 = 0;
    double r_w = 0;
};

struct DWQB_STRESS_POINT {
    int flags = 0;  // 0x1 no N/M stresses, 0x2 no shear, 0x4 no warping terms
    int line_number = 0;
    double y = 0, z = 0;
    double s = 0;  // -1 start node .. +1 end node
    double a = 0;  // -1 .. +1 across the wall
    int point_reference = 0, angle_kind = 0, axis_reference = 0;
    double point_ref_y = 0, point_ref_z = 0;
    double angle = 0;
    double axis_ref_y = 0, axis_ref_z = 0;
    double ref_y = 0, ref_z = 0;    // point of action of N, model coordinates
    double axis_y = 0, axis_z = 0;  // torsion/warping pole, model coordinates
    double t = 0, inv_t = 0;
    double omega_P = 0;
    double c_N = 0, c_My = 0, c_Mz = 0;
    double c_Vy = 0, c_Vz = 0, c_T = 0;
    double c_B = 0;
    double c_Tw = 0;
};

// N, M_y, M_z, V_y, V_z, T, B, T_w.
struct DWQB_FORCES {
    double N = 0, M_y = 0, M_z = 0, V_y = 0, V_z = 0, T = 0, B = 0, T_w = 0;
};

// 0 when out is null or no section is analysed (record cleared); else 1.
int Get_DWQB_Section_Values(DWQB_SECTION_VALUES* out);
// The copy made at the end of the last analysis (with the given values applied).
const DWQB_SECTION_VALUES* Get_DWQB_Section_Values_Copy();
void Update_DWQB_Section_Values_Copy();

// 1 for references 0, 1, 2 (point in model coordinates); 0, outputs unchanged.
int Get_DWQB_Reference_Point(int point_reference, double y, double z, double* y_out, double* z_out);
// 1 for kinds 0 and 1 (angle from the y axis); 0, output unchanged.
int Get_DWQB_Axis_Angle(int angle_kind, double angle, double* out);

// c_N, c_My, c_Mz at (y, z): 0 when out is null; zeros and 1 with no analysis.
int Calc_DWQB_Normal_Coefficients(double y, double z, int point_reference, double point_ref_y, double point_ref_z,
                                  int angle_kind, double angle, double out[3]);

// Unit coefficients at the point (y, z) of the line of that number. 1; 0 when out is
// null or the line is unknown (1 for an unknown line when flags 0x7 are all set).
int Calc_DWQB_Stress_Point(int line_number, double y, double z, int flags, int point_reference, double point_ref_y,
                           double point_ref_z, int angle_kind, double angle, int axis_reference, double axis_ref_y,
                           double axis_ref_z, DWQB_STRESS_POINT* out);

// out = sigma, tau, sigma_v = sqrt(sigma² + 3 tau²). 0 when out is null; 0 and out
// cleared when p or f is null; else 1.
int Calc_DWQB_Point_Stresses(const DWQB_STRESS_POINT* p, const DWQB_FORCES* f, double out[3]);

// Unit shear flows (or stresses) at line coordinate s: V_y and V_z along the axes at
// the angle, closed-cell torsion flow, St. Venant term, 1/t. 0 for null out or line.
int Calc_DWQB_Line_Shear_Flow(const DWQB_LINE* line, double s, int angle_kind, double angle, double out[5]);
int Calc_DWQB_Line_Shear_Stress(const DWQB_LINE* line, double s, int angle_kind, double angle, double out[5]);
// Warping ordinate about the pole, the pole (y, z), warping shear flow, 1/t; the stress
// variant: ordinate / I_w about the shear centre, the pole, warping shear stress, 1/t.
int Calc_DWQB_Line_Warping(const DWQB_LINE* line, double s, int axis_reference, double axis_ref_y, double axis_ref_z,
                           double out[5]);
int Calc_DWQB_Line_Warping_Stress(const DWQB_LINE* line, double s, double out[5]);

// Extremes over the whole section, component by component (the first point visited
// initialises both records): the normal coefficients over the corners of every wall
// (lines of kind 1 skipped), the shear and warping values over n stations per line
// (n < 2: 11). 0 when min or max is null; 1 otherwise (zeros without an analysis).
int Calc_DWQB_Normal_Coefficient_Extremes(int point_reference, double point_ref_y, double point_ref_z, int angle_kind,
                                          double angle, double min[3], double max[3]);
int Calc_DWQB_Shear_Flow_Extremes(int angle_kind, double angle, int n, double min[5], double max[5]);
int Calc_DWQB_Shear_Stress_Extremes(int angle_kind, double angle, int n, double min[5], double max[5]);
int Calc_DWQB_Warping_Extremes(int axis_reference, double axis_ref_y, double axis_ref_z, int n, double min[5],
                               double max[5]);
int Calc_DWQB_Warping_Stress_Extremes(int n, double min[5], double max[5]);
