// Plane geometry on whole point lists: polygon orientation, intersections of polylines with
// circles, lines, segments and other polylines, point location, length inside a polygon, the
// common area of two polygons, clipping, scaling, growing, offsetting and clean-up.
//
// A point list is two parallel arrays of doubles with an int count n; a polygon is closed
// implicitly (closing edge P[n-1] -> P[0]); a polyline is open unless a closed flag is given.
// The signed area sum (x_i y_i+1 - x_i+1 y_i)/2 is positive for a counter-clockwise polygon.
// Intersections use the slope form of base/geo2d.h (vertical lines carry the slope 1e100,
// slopes within 1e-5 are parallel and passed over).
//
// Result arrays come in two forms: fixed arrays of the caller (at most 10 points; 11 for
// Intersect_Polyline_Circle_10), or growing arrays: the caller passes the addresses of its two
// array pointers (NULL or blocks of base/mem.h); they are resized to hold exactly the points
// found and are then owned by the caller (free them with Mem_Free). When nothing is found both
// are freed and set to NULL. Running out of memory ends the program (base/mem.h). No state.
#pragma once

int Orient_Polygon(int n, double x[], double y[], int ccw);  // n kept, 0 reversed
int Orient_Polygon_CCW(int n, double x[], double y[]);
int Orient_Polygon_CW(int n, double x[], double y[]);
// xo = x, yo = a - y, then oriented counter-clockwise; returns the orientation result.
int Mirror_Polygon_about_Horizontal(int n, const double x[], const double y[], double a, double xo[], double yo[]);
void Make_Rectangle_Corners(double width, double height, double cx, double cy, double x[4], double y[4]);
void Calc_Bounding_Box(int n, const double x[], const double y[], double* xmin, double* ymin, double* xmax,
                       double* ymax);

int Intersect_Polyline_Circle(int n, const double x[], const double y[], int unused, double cx, double cy, double r,
                              double** ox, double** oy);
int Intersect_Polyline_Circle_10(int n, const double x[], const double y[], int unused, double cx, double cy, double r,
                                 double ox[11], double oy[11]);
int Intersect_Polyline_Line(int n, const double x[], const double y[], int closed, const double lx[2],
                            const double ly[2], double** ox, double** oy);
int Intersect_Polyline_Line_10(int n, const double x[], const double y[], int closed, const double lx[2],
                               const double ly[2], double ox[10], double oy[10]);
int Intersect_Polyline_Segment(int n, const double x[], const double y[], int closed, double sx1, double sy1,
                               double sx2, double sy2, double** ox, double** oy);
int Intersect_Polyline_Segment_10(int n, const double x[], const double y[], int closed, double sx1, double sy1,
                                  double sx2, double sy2, double ox[10], double oy[10]);
int Intersect_Polylines(int na, const double xa[], const double ya[], int closed_a, int nb, const double xb[],
                        const double yb[], int closed_b, double** ox, double** oy);
int Count_Self_Intersections(int n, const double x[], const double y[], int closed);

// 0 outside, 1 inside, 2 on the boundary.
int Locate_Point_in_Polygon(int n, const double x[], const double y[], double px, double py);
// Length of the parts of the closed path (px, py) inside the polygon (x, y).
double Calc_Length_inside_Polygon(int n, const double px[], const double py[], int m, const double x[],
                                  const double y[]);
// Raster estimate of the common area (at most 100 x 200 cells); 1 when it is positive.
int Estimate_Polygon_Overlap(int na, const double xa[], const double ya[], int nb, const double xb[], const double yb[],
                             double* area, double* width, double* height);
double Calc_Polygon_Overlap_Area(int na, const double xa[], const double ya[], int nb, const double xb[],
                                 const double yb[]);

// The part left of the directed line L0 -> L1 (growing arrays, *count points); 1 when cut.
int Clip_Polygon_by_Line(int n, const double x[], const double y[], const double lx[2], const double ly[2], int* count,
                         double** ox, double** oy);
int Scale_Polygon_about_Centroid(int n, double x[], double y[], double factor);
int Grow_Polygon_about_Centroid(int n, double x[], double y[], double dx, double dy);
int Offset_Polygon_Vertices(int n, double x[], double y[], double distance);
// n > 0 open polyline, n < 0 closed polygon of -n points; only 2 <= |n| <= 99.
void Offset_Polyline(double x[], double y[], int n, double distance);
int Remove_Right_Turns(int n, double x[], double y[]);
int Remove_Repeated_Points(int n, double x[], double y[]);
