// Preparation of a mask (points in the reference axes, strain limits, law pieces, own strain
// planes), the convex hull of the strain limits over the section and the limit strain planes
// drawn from it (parameter 0: uniform compression limit, 16: diagonal, 33: uniform tension limit).
// Strains in per mille, coordinates in the mask's units.
#pragma once

#include <vector>

#include "vemoextr/xmasque.h"

struct MASK_HULL_ENTRY {
    double coordinate;  // y' of the point in the reference axes
    double value;       // strain limit minus the own pre-strain at the point
    MASK_POINT* point;  // null for the pivot entry
    MASK_GROUP* group;  // null for the pivot entry
};

struct MASK_HULL_CHAIN {
    std::vector<MASK_HULL_ENTRY> entries;  // collected entries, then the hull vertices
    int count = 0;                         // vertices
    int top = -1;                          // index of the highest value
    std::vector<double> slope;             // count + 1 slopes
};

// Owned by the mask (Free_Mask frees it); rebuilt when flag 0x800 is clear or the angle changed.
struct MASK_HULL {
    double angle = 0.0;  // axis angle the hull was built for
    MASK_HULL_CHAIN compression;
    MASK_HULL_CHAIN tension;
    double base_compression = 0.0;
    double diagonal = 0.0;  // slope of the diagonal plane
    double base_tension = 0.0;
    int diag_compression = -1;  // vertex of the diagonal in the compression chain
    int diag_tension = -1;      // ... in the tension chain
    int capacity = 0;           // entries per chain
};

// Clears the given bits among 0x1, 0x2, 0x4, 0x10000, then does what is not valid. 1, or 0
// when a line is missing.
int Prepare_Mask(MASK* mask, int bits);
int Prepare_Mask_Stress_Strain_Lines(MASK* mask);
// Side 1 empties the compression pieces, side 2 the tension pieces, side 0 nothing more.
int Prepare_Mask_Stress_Strain_Lines_One_Sided(MASK* mask, int side);
int Check_Mask_Group_Strain_Planes(MASK* mask);

int Convex_Hull(MASK* mask);
int Calc_Mask_Convex_Hull(MASK* mask);
int Update_Mask_Convex_Hull(MASK* mask);
// in = (angle offset, parameter 0..33); out = (offset, eps0, curvature, 0); out unchanged when
// no hull can be built. 0 for null pointers.
int Calc_Mask_Limit_Strain_Plane(MASK* mask, const double* in, STRAIN_PLANE_POLAR* out);

// Frees the mask's hull (used by Free_Mask).
void Free_Mask_Hull(MASK* mask);
// How many hulls were built since the start (lets tests see a rebuild).
long Mask_Hull_Build_Count();
