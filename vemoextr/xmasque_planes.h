// Strain-plane forms, axes transforms of planes and resultants, strain at a point, neutral line
// and point bounds of a mask. Angles in radians from the y axis towards the z axis.
// Every transform copies src into out first, so out may be src. 1 on success, 0 for a null
// required pointer.
#pragma once

#include "vemoextr/xmasque.h"

// The process-wide integration flags word (initially 0). Bit 0x10000 lets the groups' own
// strain planes take part in the integration and the preparation.
int Get_Mask_Integration_Flags();
int Set_Mask_Integration_Flags(int flags);  // returns the previous value

int Strain_Plane_to_Polar(const STRAIN_PLANE* in, STRAIN_PLANE_POLAR* out);
int Polar_to_Strain_Plane(const STRAIN_PLANE_POLAR* in, STRAIN_PLANE* out);
// Polar form of -w (e, a, b): eps0 = -w e, kappa = |(-w a, -w b)|, angle in [0, 2π), fourth 0.
int Own_Strain_Plane_to_Polar(double e, double a, double b, double w, STRAIN_PLANE_POLAR* out);
// Sum of two polar planes (null counts as zero); the angle lies in (-π, π].
int Add_Polar_Strain_Planes(const STRAIN_PLANE_POLAR* p, const STRAIN_PLANE_POLAR* q, STRAIN_PLANE_POLAR* out);
// Element-wise sum of two four-value records (null counts as zero).
int Add_Strain_Planes(const double* p, const double* q, double* out);
int Transform_Polar_Strain_Plane(const STRAIN_PLANE_POLAR* src, double y0, double z0, double angle,
                                 STRAIN_PLANE_POLAR* out, int inverse);
int Transform_Polar_Strain_Plane_Axes(const STRAIN_PLANE_POLAR* src, const MASK_AXES* axes, STRAIN_PLANE_POLAR* out,
                                      int inverse);
int Transform_Mask_Forces(const MASK_FORCES* src, double y0, double z0, double angle, MASK_FORCES* out, int inverse);
int Transform_Mask_Forces_Axes(const MASK_FORCES* src, const MASK_AXES* axes, MASK_FORCES* out, int inverse);
int Back_Transform_Mask_Forces(const MASK_FORCES* src, double y0, double z0, double angle, MASK_FORCES* out,
                               int inverse);
int Back_Transform_Mask_Forces_Axes(const MASK_FORCES* src, const MASK_AXES* axes, MASK_FORCES* out, int inverse);
// out = eps0 + kappa (y cos angle + z sin angle); 1 (0 when plane or out is null).
int Calc_Strain_at_Point(const void* unused, const STRAIN_PLANE_POLAR* plane, double y, double z, double* out);
// Direction of the zero-strain line and its foot point from the origin (three values).
// The zero plane gets the direction and the point at the far distance +1e10.
int Calc_Strain_Plane_Neutral_Axis(const void* mask, const STRAIN_PLANE_POLAR* plane, double* out);
// y_min, y_max, z_min, z_max of the points: entered coordinates (current 0) or y', z'.
int Get_Mask_Point_Bounds(const MASK* mask, double* out, int current);
