// Writers of the contour set (vemoextr/profil_contour.h): its regions drawn into the print
// list (filled regions, white holes, black edges) and a member of that cross-section written
// as a solid between two points in space (planar faces with normals, the contour solid file
// of an outside viewer).
//
// Section coordinates in the set's unit; in space a section point (y, z) lies at
// P + 0.01 (y e_y + z e_z) (cm of the section to m). Files belong to the caller.
#pragma once

#include <cstdio>

#include "vemoextr/profil_wall.h"

// The set's regions scaled into the rectangle (x0, y0)-(x1, y1) of print-list graphic
// coordinates; nothing without a file, regions or extent.
void Plot_Contour_Set(FILE* oli, double x0, double y0, double x1, double y1);

// Member axis a and the directions in space of the section's y and z axes.
struct CONTOUR_SOLID_AXES {
    double a[3];
    double e_y[3];
    double e_z[3];
};

// Side faces, start caps and end caps of the member from start to end (x, y, z). With a model
// the set is first rebuilt from it with the arc mode, else the current set is written. The
// set is released at the end in both cases; nothing is written without regions.
void Write_Contour_Solid(const PROFILE_WALL_MODEL* model, FILE* file, int surface_id, int arc_mode,
                         const double start[3], const double end[3], const CONTOUR_SOLID_AXES* axes);
