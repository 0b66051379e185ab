// Elastic distribution of in-plane forces over a bolt group (or any weighted point group), the
// steel factor epsilon, and the two small numeric helpers that every detail drawing uses.
//
// Units: coordinates mm, forces N, moments Nmm, stresses N/mm². The report texts print kN
// (x 0.001), kNm (x 1e-6) and cm² (x 0.01). Every output pointer may be null. Arrays are read only
// and owned by the caller. Report texts go into the print list (null file: compute silently).
#pragma once

#include <cstdio>

// Pixel rounding: sign(x) * trunc(|x| + 5/9). A fractional part of 0.4444... or more rounds away
// from zero (2.45 -> 3, -2.45 -> -3, 2.44 -> 2). Values beyond the int range are clamped.
int Round_to_Int(double x);

// 0 when |x| < 0.001, 1 when |x - 1| < 0.001, -1 when |x + 1| < 0.001, else x.
double Snap_Unit_Value(double x);

// Weighted centroid and second moments of a point group. w null: every weight 1.
// A' = sum of the weights; y_c, z_c = weighted centroid (always, whatever the reference);
// reference 0: moments about the centroid, 1: about the origin, other: about (y_0, z_0).
// S_yy = sum w (y - y_r)², S_zz = sum w (z - z_r)², I_p = S_yy + S_zz. n <= 0: all outputs 0.
void Calc_Point_Group_Centroid(int n, const double y[], const double z[], const double w[], double* y_c, double* z_c,
                               double* A, double* S_zz, double* S_yy, double* I_p, int reference, double y_0,
                               double z_0);

// Elastic bolt-group forces. The shear forces V_y, V_z [N] and the moment M_x [Nmm] act at the
// load point (y_P, z_P) [mm]; bolt i sits at (y[i], z[i]) with weight w[i] (null: 1).
//   point:  index of the bolt asked for (its force is returned, with T_y, T_z); < 0 or >= n: the
//           governing (largest) bolt force of the group. T_y and T_z must both be given to ask
//           for a single bolt.
//   lever:  0 polar (I_p = S_yy + S_zz), 1 only y lever arms (S_yy), 2 only z lever arms (S_zz).
//   M_rest: the moment about the centroid [Nmm] that the group cannot carry (no polar inertia
//           for the chosen lever mode), else 0.
//   detail: > 0 writes the derivation (lever mode 0 only).
// Returns the resultant bolt force [N]; 0 without forces or bolts (and writes nothing then).
double Calc_Bolt_Group_Forces(int n, const double y[], const double z[], const double w[], double V_y, double V_z,
                              double M_x, double y_P, double z_P, int point, int lever, double* T_y, double* T_z,
                              double* M_rest, FILE* oli, int detail);

// epsilon = sqrt(235/f_y * E/210000), f_y and E in N/mm²; 0 for f_y < 0.001; E < 0.001 counts as
// 210000. With a print list it writes the formula text into the current paragraph.
double Calc_Epsilon(double f_y, double E, FILE* oli);
