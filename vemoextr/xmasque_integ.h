// Stress integration over a mask: resultants N, M_y, M_z, B of a strain plane and their 4 x 4
// tangent by (eps0, k_y, k_z, w); the kernels per group kind; the law evaluation.
//
// No unit conversion: with coordinates in m, areas in m², stresses in kN/m² and strains in per
// mille the resultants are kN, kNm, kNm² and the tangent is per per mille.
// An integration turns the mask's axes for its duration and sets them back; it writes the
// integration plane into each line's SSL_LAW. Process-wide settings: resultant factors and the
// pre-strain factor (single-threaded).
#pragma once

#include "vemoextr/xmasque.h"

// Resultants followed by the tangent T[i][j] = dR_i/dp_j stored column by column:
// element 4 + 4j + i of the twenty values holds T[i][j].
struct MASK_INTEGRATION {
    double N, M_y, M_z, B;
    double tangent[16];
};
inline double& Mask_Tangent(MASK_INTEGRATION& m, int i, int j) { return m.tangent[4 * j + i]; }
inline double Mask_Tangent(const MASK_INTEGRATION& m, int i, int j) { return m.tangent[4 * j + i]; }

int Calc_Mask_Internal_Forces(MASK* mask, const STRAIN_PLANE_POLAR* plane, double steel_factor, MASK_FORCES* out);
int Calc_Mask_Internal_Forces_Raw(MASK* mask, const STRAIN_PLANE_POLAR* plane, MASK_FORCES* out, double steel_factor);
int Calc_Mask_Internal_Forces_Tangent(MASK* mask, const STRAIN_PLANE_POLAR* plane, double steel_factor,
                                      MASK_INTEGRATION* out);
// One group with the given law (flags bit 0 resultants, bit 1 tangent) added into acc.
int Integrate_Mask_Group(MASK* mask, STRESS_STRAIN_LINE* law, const STRAIN_PLANE_POLAR* plane, MASK_GROUP* group,
                         double weight, MASK_INTEGRATION* acc, int flags);
int Add_Mask_Integrations(const MASK_INTEGRATION* a, const MASK_INTEGRATION* b, MASK_INTEGRATION* out);

// Resultant factors: active while set; null makes them inactive (values 1.0).
int Set_Strain_Plane_Factors(const STRAIN_PLANE* factors);
const STRAIN_PLANE* Get_Strain_Plane_Factors(STRAIN_PLANE* out);
int Scale_Strain_Plane(STRAIN_PLANE* values, const STRAIN_PLANE* factors);
int Apply_Strain_Plane_Factors(STRAIN_PLANE* values);
// Pre-strain factor (initially 1.0) applied to every line's pre-strain plane.
double Get_Mask_Prestrain_Factor();
double Set_Mask_Prestrain_Factor(double factor);  // returns the previous value

// Own strain planes of groups.
int Mask_Group_Has_Strain_Plane(const STRAIN_PLANE* own);
double Calc_Mask_Group_Own_Strain(const STRAIN_PLANE* own, double y, double z);
int Mask_Has_Group_Strain_Planes(const MASK* mask);

// ---- kernels (points in the mask's current axes; strain eps0 + kappa y' of law->plane) -------

int Integrate_Mask_Points(const STRAIN_PLANE* own, const SSL_LAW* law, const PTRARR* entries, double weight,
                          MASK_INTEGRATION* acc, int flags);
int Integrate_Mask_Area(const STRAIN_PLANE* own, const SSL_LAW* law, const PTRARR* edges, double weight,
                        MASK_INTEGRATION* acc, int flags);
int Integrate_Mask_Circle(const SSL_LAW* law, const MASK_POINT* centre, double radius, MASK_INTEGRATION* acc,
                          double weight, int flags);
int Integrate_Mask_Lines(const SSL_LAW* law, const PTRARR* entries, MASK_INTEGRATION* acc, double weight, int flags);
int Get_Mask_Group_Range(const MASK_GROUP* group, double* lo, double* hi);

// stress = factor σ(strain), tangent = factor dσ/dε; nothing written beyond the law.
int Eval_SSL_Law(const SSL_LAW* law, double factor, double strain, double* stress, double* tangent);
// σ of the line at a strain, on a private copy prepared without options.
int Calc_Stress_Strain_Line_Stress(const STRESS_STRAIN_LINE* line, double strain, double* out);
// Strain and stress at (y, z) of the reference axes for a group and plane (null: zero plane).
int Calc_Mask_Group_Point_Result(const MASK_GROUP* group, const STRAIN_PLANE_POLAR* plane, double y, double z,
                                 double* strain, double* stress);
