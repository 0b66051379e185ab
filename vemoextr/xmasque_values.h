// Elastic section values of a mask, the mean pre-strain plane and the partial resultants of the
// tension and compression parts. Values refer to the mask's reference axes and carry the groups'
// weights (not the steel factor).
//
// Group filter bits: 1 typ-1 lines; 2 typ-2 lines with the apply-steel-factor flag set; 4 typ-2
// lines with it clear; 0x10000 any other typ. Groups without a line or with weight 0 never count.
// Depth: 1 values 0..2; 2 also 3..8; any other value also 9; <= 0 everything.
#pragma once

#include "vemoextr/xmasque.h"

// 0 A; 1 y_s; 2 z_s; 3 ∫z² dA; 4 ∫y² dA; 5 ∫yz dA (3..5 about the origin); 6 I_1 (principal axis
// within 45° of y); 7 I_2; 8 angle of the I_1 axis from y in [-π/4, π/4]; 9 warping constant
// ∫ω² dA over groups with an active own strain plane.
struct MASK_SECTION_VALUES {
    double v[10];
};

// N_t, y_t, z_t of the tension part, N_c, y_c, z_c of the compression part; (y, z) = (-M_z/N,
// M_y/N), both 0 when N = 0.
struct MASK_PARTIAL_RESULTANTS {
    double N_t, y_t, z_t;
    double N_c, y_c, z_c;
};

int Calc_Mask_Section_Values(MASK* mask, int filter, int depth, MASK_SECTION_VALUES* out);
int Calc_Mask_Mean_Prestrain_Plane(MASK* mask, int filter, STRAIN_PLANE_POLAR* out);
int Calc_Mask_Partial_Resultants(MASK* mask, const STRAIN_PLANE_POLAR* plane, double steel_factor,
                                 MASK_PARTIAL_RESULTANTS* out);
// Whether a group passes the filter (see above).
bool Mask_Group_In_Filter(const MASK_GROUP* group, int filter);
