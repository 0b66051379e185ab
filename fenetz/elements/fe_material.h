// Material terms of triangles and integration points, rotations of constitutive and
// 2 x 2 spring matrices, and the length-scaled beam blocks of line elements.
//
// Packed symmetric 3 x 3: (m11, m12, m22, m13, m23, m33); packed 2 x 2: (m11, m12, m22).
// Membrane matrices relate (n_xx, n_yy, n_xy) [N/mm] to (eps_xx, eps_yy, gamma_xy), the
// thickness included. The routines own nothing: they fill arrays of their callers.
#pragma once

#include "fenetz/elements/fe_frames.h"

// Material terms of one triangle (the part of ELEMENT_MATERIAL filled here).
struct FE_TRI3_MATERIAL_TERMS {
    double D[6];
    double D_inverse[6];  // all 0 when D is singular
    double stresses[12];  // sigma_k = D eps_k for the four unit reference gradients, 3 values each
    double kernel[16];    // K_kl = J eps_k . D eps_l in four 2 x 2 blocks (ux,ux) (ux,uy) (uy,ux) (uy,uy)
};

// Per-point material record of an isoparametric element with up to 9 points.
constexpr int FE_MAX_MATERIAL_POINTS = 9;
struct FE_POINT_MATERIAL_TERMS {
    double* D;
    double* D_inverse;
    double* stresses;
    double* kernel;
    int D_step;        // 6
    int inverse_step;  // 6
    int stress_step;   // 12
    int kernel_step;   // 16
    int points;
    double D_values[6 * FE_MAX_MATERIAL_POINTS];
    double inverse_values[6 * FE_MAX_MATERIAL_POINTS];
    double stress_values[12 * FE_MAX_MATERIAL_POINTS];
    double kernel_values[16 * FE_MAX_MATERIAL_POINTS];
};

// Beam or bedding block: S packed (3), S^-1 packed (3), S/L full row-major (4), S/L again (4).
constexpr int FE_BEAM_BLOCK_DOUBLES = 14;

void Set_Tri3_Material_Terms(FE_TRI3_MATERIAL_TERMS* out, const TRI3_FRAME* frame, const double D[6]);
// Strain operator (3 x 4, column-major): the strains of the four unit reference gradients.
void Set_Tri3_Strain_Operator(const TRI3_FRAME* frame, double out[12]);
void Calc_Tri3_Stiffness_Kernel(const TRI3_FRAME* frame, const double D[6], double* stresses /* or null */,
                                double* kernel /* or null */);
// n points (at most FE_MAX_MATERIAL_POINTS); returns n (0 when n is out of range).
int Set_Point_Material_Terms(FE_POINT_MATERIAL_TERMS* out, const QUAD4_FRAME* geometry, int n, const double* N,
                             int N_step, const double* dN, int dN_step, const double* D, int D_step);
void Calc_Point_Stiffness_Kernels(const QUAD4_FRAME* geometry, int n, const double* N, int N_step, const double* dN,
                                  int dN_step, const double* D, int D_step, double* stresses, int stress_step,
                                  double* kernels, int kernel_step);
void Invert_Sym3_Packed(const double D[6], double out[6]);
// D := f T^T D T with the engineering-strain rotation T into axes turned by phi [rad].
void Rotate_Sym3_Packed(double D[6], double phi, double f);
// S := f R S R^T, R = [cos, -sin; sin, cos].
void Rotate_Sym2_Packed(double S[3], double phi, double f);
void Invert_Sym2_Packed(const double S[3], double out[3]);
void Invert_Sym2_Packed_Plate(const double S[3], double out[3]);
void Set_Membrane_Beam_Block(double out[FE_BEAM_BLOCK_DOUBLES], const LINE_FRAME* frame, const double S[3]);
void Set_Plate_Beam_Block(double out[FE_BEAM_BLOCK_DOUBLES], const LINE_FRAME* frame, const double S[3]);
// k, 1/k (0 for k = 0), k/L and (k/L)(L (1/L)); both length terms 0 when L = 0.
void Set_Membrane_Beam_Scalar(double out[4], const LINE_FRAME* frame, double k);
void Scale_By_Inverse_Length(const LINE_FRAME* frame, const double S[3], double* out, double* out2);
void Scale_By_Inverse_Length_Plate(const LINE_FRAME* frame, const double S[3], double* out, double* out2);
void Scale_Value_By_Inverse_Length(const LINE_FRAME* frame, double value, double* out, double* out2);
void Inverse_Line_Length(const LINE_FRAME* frame, double* out);
void Invert_Nonzero(const double* x, double* out);
void Copy_Two_Values(const double* record, double out[2]);
