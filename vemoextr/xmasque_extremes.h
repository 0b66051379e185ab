// Strain extremes of a mask for a plane, strain utilisation against the mask's strain limits,
// and the limit strain planes (parameter d from 0: uniform compression limit, over 16: the
// compression and tension limits at the two fibres, to 33: uniform tension limit).
// Only groups whose line has typ 1 (compression-only) or typ 2 (two-sided) take part.
// Every operation turns the mask's axes for its duration and sets them back.
#pragma once

#include "vemoextr/xmasque.h"

struct MASK_STRAIN_EXTREMES {
    double angle;
    double min1, max1;                      // typ-1 groups
    double min2, max2;                      // typ-2 groups
    double y_min1, y_max1, y_min2, y_max2;  // coordinate y' of each extreme
};

struct MASK_STRAIN_UTILISATION {
    double most_negative;
    double largest;
    double largest_end;
};

int Calc_Mask_Strain_Extremes(MASK* mask, const STRAIN_PLANE_POLAR* plane, MASK_STRAIN_EXTREMES* out);
int Calc_Mask_Strain_Extremes_Unchecked(MASK* mask, const STRAIN_PLANE_POLAR* plane, MASK_STRAIN_EXTREMES* out);
int Calc_Mask_Group_Strain_Extremes(MASK* mask, const STRAIN_PLANE_POLAR* plane, MASK_GROUP* group,
                                    MASK_STRAIN_EXTREMES* out);
int Calc_Mask_Strain_Utilisation(MASK* mask, const STRAIN_PLANE_POLAR* plane, MASK_STRAIN_UTILISATION* out);
// in = (angle, d); with mask flag 0x8000 the plane of the convex hull.
int Calc_Mask_Limit_Plane(MASK* mask, const double* in, STRAIN_PLANE_POLAR* out);
int Calc_Mask_Limit_Internal_Forces(MASK* mask, const double* in, double steel_factor, MASK_FORCES* out);
// out = (0, dd/deps0, dd/dkappa, 0) by central differences with step x (<= 0: default).
int Calc_Mask_Limit_Plane_Derivatives(MASK* mask, const double* in, double x, double* out);
int Calc_Mask_Limit_Strain_Extremes(MASK* mask, const double* in, MASK_STRAIN_EXTREMES* out);
// Plane with strain s_1 (plane->eps0) at the low fibre and s_2 (plane->kappa) at the high fibre;
// flags 2: low fibre of the typ-2 groups, 0x10: high fibre of the typ-1 groups.
int Calc_Mask_Edge_Strain_Plane(MASK* mask, const STRAIN_PLANE_POLAR* plane, int flags, STRAIN_PLANE_POLAR* out);
