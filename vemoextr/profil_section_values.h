// Section values of rolled profiles from their product dimensions: the outline is built as a
// polygon whose corners are rounded with the root, toe and corner radii (arcs divided finely),
// and area, centroid, second moments and plastic moduli are integrated over it exactly (Green's
// theorem). Torsion constants of the open shapes follow El Darwish and Johnston (walls with
// their end corrections, sloped flanges along their taper, and the alpha D^4 term of every
// flange-web junction or heel with its fillet); warping constants come from the thin-walled
// theory, taken over to the true I_z of the outline (I sections I_z (h - t_f)^2 / 4, channels
// the sectorial integral of their walls scaled by true over wall I_z).
//
// Coordinates in mm with y across the width and z up the height, the origin at the bottom left
// corner of the enclosing rectangle. Results in cm-based units (cm, cm2, cm4, cm6, cm3).
#pragma once

#include <vector>

struct OUTLINE_POINT {
    double y, z;
};

// One closed ring; counter-clockwise rings add, clockwise rings (holes) subtract.
using OUTLINE_RING = std::vector<OUTLINE_POINT>;

struct ROLLED_SECTION_VALUES {
    double A;               // cm2
    double y_s, z_s;        // centroid from the left and bottom edge, cm
    double I_y, I_z;        // about centroid axes parallel to y (horizontal) and z, cm4
    double I_yz;            // product of inertia (integral of y z dA, z up), cm4
    double I_1, I_2;        // principal second moments about the axes at alpha and alpha + 90 degrees
                            // from y, cm4 (I_1 >= I_2 unless the section is symmetric: then I_y, I_z)
    double alpha;           // principal-axis angle, radians (0 for symmetric sections)
    double W_pl_y, W_pl_z;  // plastic moduli about the centroid-parallel axes, cm3
    double I_T;             // torsion constant, cm4
    double I_w;             // warping constant about the shear centre, cm6
};

// A corner of a sharp polygon with the radius that rounds it (0 = sharp).
struct OUTLINE_CORNER {
    double y, z, r;
};

// Rounds every corner of a closed polygon by its radius (arcs of `segments` pieces per 90
// degrees). The tangent points must lie within the adjacent edges.
OUTLINE_RING Round_Outline_Corners(const std::vector<OUTLINE_CORNER>& corners, int segments);

// Area and moments of a set of rings (mm) into values (cm units); T and warping left 0.
// false when the net area is not positive.
[[nodiscard]] bool Calc_Outline_Values(const std::vector<OUTLINE_RING>& rings, ROLLED_SECTION_VALUES* out);

// Outlines of the rolled shapes (mm). slope in percent (0 = parallel flanges); e is the
// distance of the nominal flange thickness from the flange tip.
std::vector<OUTLINE_RING> Make_I_Outline(double h, double b, double tw, double tf, double r1, double r2, double slope,
                                         double e);
std::vector<OUTLINE_RING> Make_Channel_Outline(double h, double b, double tw, double tf, double r1, double r2,
                                               double slope, double e);
// Tee with the flange on top: height h, flange b x tf, stem tw.
std::vector<OUTLINE_RING> Make_Tee_Outline(double h, double b, double tw, double tf, double r1, double r2, double slope,
                                           double e);
// Angle with the heel at the origin: vertical leg h, horizontal leg b, thickness t.
std::vector<OUTLINE_RING> Make_Angle_Outline(double h, double b, double t, double r1, double r2);
// Rectangular hollow section with outer and inner corner radii.
std::vector<OUTLINE_RING> Make_Rhs_Outline(double h, double b, double t, double ro, double ri);

// Complete values of the shapes (outline plus torsion and warping). false for bad dimensions.
[[nodiscard]] bool Calc_I_Section_Values(double h, double b, double tw, double tf, double r1, double r2, double slope,
                                         double e, ROLLED_SECTION_VALUES* out);
[[nodiscard]] bool Calc_Channel_Values(double h, double b, double tw, double tf, double r1, double r2, double slope,
                                       double e, ROLLED_SECTION_VALUES* out);
[[nodiscard]] bool Calc_Tee_Values(double h, double b, double tw, double tf, double r1, double r2, double slope,
                                   double e, ROLLED_SECTION_VALUES* out);
[[nodiscard]] bool Calc_Angle_Values(double h, double b, double t, double r1, double r2, ROLLED_SECTION_VALUES* out);
[[nodiscard]] bool Calc_Rhs_Values(double h, double b, double t, double ro, double ri, ROLLED_SECTION_VALUES* out);
[[nodiscard]] bool Calc_Chs_Values(double d, double t, ROLLED_SECTION_VALUES* out);

// Corner radii of cold-formed rectangular hollow sections (EN 10219-2): outer and inner.
void Rhs_Corner_Radii_EN10219(double t, double* ro, double* ri);
