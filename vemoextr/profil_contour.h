// Contour set of a cross-section: regions bounded by closed contours, each region one outer
// contour and any number of holes; an edge may be a circular arc given by its sagitta. Built
// point by point, as a circle, or from a wall model by joining the outlines of its walls
// into the boundary of the whole section; read through the accessors.
//
// Lengths in the caller's unit (a wall model's: cm); areas in its square. A contour's area is
// positive when it runs in the turning sense from +y towards +z. One static set, replaced by
// every Begin_Contour_Set, Make_Circle_Contour_Set and Make_Wall_Model_Contours;
// single-threaded.
#pragma once

#include "vemoextr/profil_wall.h"

// Arc modes: arcs replaced by corners at most 15 (0) or 6 (1) degrees apart, or kept (2).
inline constexpr int CONTOUR_ARCS_15_DEGREES = 0;
inline constexpr int CONTOUR_ARCS_6_DEGREES = 1;
inline constexpr int CONTOUR_ARCS_KEPT = 2;

struct CONTOUR_POINT {
    double y, z;
    double sagitta;  // of the edge to the next point: 0 straight, > 0 bulging to (-dz, dy)
};

// Releases the old set and opens contour_count empty slots. 1, 0 when memory is short.
int Begin_Contour_Set(int contour_count, int arc_mode);
// Makes the next slot current; its number (1-based).
int Begin_Contour();
// Appends a point to the current contour; ignored unless a contour is open.
void Add_Contour_Point(double y, double z, double sagitta);
// Closes the current contour; orientation > 0 makes its area positive, < 0 negative, 0 keeps it.
void End_Contour(int orientation);
// Regions from the contours with positive area, holes assigned; the region count.
int Finish_Contour_Set();
// One circular region of diameter d: 60 corners (kind 1), two half-circle arcs (kind 2) or
// 24 corners (any other kind); area 0.785398 d² for every kind. The region count (1).
int Make_Circle_Contour_Set(double d, int kind);
// The boundary of the wall model's section (points relative to its centroid). The region
// count, 0 when the walls give no contour.
int Make_Wall_Model_Contours(const PROFILE_WALL_MODEL* model, int arc_mode);

int Get_Region_Count();
// 1 and the bounds, 0 without regions.
int Get_Contour_Bounds(double* y_min, double* y_max, double* z_min, double* z_max);
int Get_Region_Hole_Count(int region);
// contour 0 the outer contour, 1 .. hole count the holes; 0 for bad indices.
int Get_Contour_Point_Count(int region, int contour);
// 1 and the point (0 .. count - 1), 0 for bad indices.
int Get_Contour_Point(int region, int contour, int point, double* y, double* z, double* sagitta);
// Signed area of a contour, net area of a region (outer plus holes), total of all regions.
double Get_Contour_Area(int region, int contour);
double Get_Region_Area(int region);
double Get_Contour_Set_Area();
void Free_Contour_Set();

// 1 when (y, z) lies inside the closed contour of count points (the closing repeat not
// counted), 0 outside or within a thousandth of one of its points.
int Point_in_Contour(const CONTOUR_POINT* points, int count, double y, double z);
