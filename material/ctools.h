// Cross-section geometry tools and polygon section values.
//
// Points are x and y doubles, polygons two parallel arrays with an int count and an implied
// closing edge. Units are the caller's (millimetres for the plate outline). The signed area
// sum (x_i y_i+1 - x_i+1 y_i)/2 is positive for a counter-clockwise polygon (y upwards).
// Tolerances are absolute, in the units of the coordinates: 1e-6 for equal coordinates and
// vanishing determinants, the caller's tolerance in the point tests, 0.01 where
// Intersect_Polygons tests points and closes its result, 0.001 in Distance_Point_Segment.
// No module state. Output pointers marked "may be NULL" are optional.
#pragma once

#include <utility>

// ---- numbers and simple measures ---------------------------------------------------------------
double Square(double x);
double Cube(double x);
double Calc_Distance(double x1, double y1, double x2, double y2);
double* Swap_Values(double* a, double* b);  // returns a
int Sign_with_Tolerance(double x);          // -1, 0, 1 with the tolerance 1e-6
// x rounded to a multiple of step: a remainder of 4/9 of a step or more rounds away from zero.
double Round_to_Step(double x, double step);
// Roots of x^2 + p x + q = 0 (x1 the larger); 1 with both 0 when there is no real root.
int Solve_Quadratic(double p, double q, double* x1, double* x2);
// Simpson's rule over n equally spaced values on [a, b] (see the module notes in the source).
double Integrate_Simpson(double a, double b, int n, const double values[]);
// Scale factor 100/k for a drawing of width x height in the given space (same units); with
// the exact flag k is the next integer up, else the next of 1, 2, 3, 4, 5, 10, 15, ... 30, 35 ...
double Choose_Drawing_Scale(double width, double height, double space_width, double space_height, int exact);

// ---- interpolation -----------------------------------------------------------------------------
// y at x on the line through the two points; 1 when x lies between x1 and x2 (tolerant).
int Interpolate_Linear(double x1, double y1, double x2, double y2, double x, double* y);
int Interpolate_Linear_2(double x1, double y1, double x2, double y2, double x, double* y);
// Interpolation between two lines given at the levels z1 and z2, at the level z. Mode 1 finds y
// for the x in *x, any other mode x for the y in *y. 1 when every position lies in its range.
int Interpolate_between_Lines(double z1, double xa1, double xb1, double ya1, double yb1, double z2, double xa2,
                              double xb2, double ya2, double yb2, double z, double* y, double* x, int mode);

// ---- points, lines and circles -----------------------------------------------------------------
// 1 inside or on the boundary within the tolerance; 0 outside and for n < 1.
int Is_Point_in_Polygon(int n, const double x[], const double y[], double px, double py, double tolerance);
int Is_Point_on_Line_Tol(double x1, double y1, double x2, double y2, double px, double py, double tolerance);
// 1 when the point lies on the segment and farther than the tolerance from both ends.
int Is_Point_Inside_Segment(double x1, double y1, double x2, double y2, double px, double py, double tolerance);
double Distance_Point_Segment(double x1, double y1, double x2, double y2, double px, double py);
// 1 (point 0, 0) for parallel lines, else 0 with the intersection of the infinite lines.
int Intersect_Lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* x,
                    double* y);
// 0 intersection in both segments, -1 outside one of them, 1 parallel or degenerate.
int Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double* x, double* y);
// 1 when the segments cross, strictly past the start of each.
int Do_Segments_Cross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
// One intersection point of two circles (left of centre 1 -> centre 2 with the flag); 0 on
// success, 1 when the centres coincide or the circles do not meet. Outputs may be NULL.
int Intersect_Circles(double x1, double y1, double r1, double x2, double y2, double r2, int left, double* x, double* y);

// ---- polygons ----------------------------------------------------------------------------------
// Centroid, absolute area and perimeter; each output may be NULL; zero area gives centroid 0.
void Calc_Polygon_Properties(int n, const double x[], const double y[], double* xc, double* yc, double* area,
                             double* perimeter);
// Every vertex moved outwards by the distance (inwards when negative), in place; 0 on success,
// 1 when the polygon is degenerate (it is then unchanged). Any number of points.
int Offset_Polygon(int n, double x[], double y[], double distance);
// Common part of two polygons, clockwise, at most `maximum` points into ox, oy (which hold at
// least `maximum` values); *count receives the number of points.
void Intersect_Polygons(const double xa[], const double ya[], int na, const double xb[], const double yb[], int nb,
                        double ox[], double oy[], int* count, int maximum);
int Calc_Polygon_Centroid(int n, const double x[], const double y[], double* xc, double* yc);  // NaN for n < 1
std::pair<double, double> Calc_Polygon_Centroid_Pair(int n, const double x[], const double y[]);
double Calc_Polygon_Area(int n, const double x[], const double y[]);  // absolute
double Calc_Polygon_Perimeter(int n, const double x[], const double y[]);
// First and second moments about the origin, signed (positive for counter-clockwise).
double Calc_Polygon_Sx(int n, const double x[], const double y[]);   // integral of y dA
double Calc_Polygon_Sy(int n, const double x[], const double y[]);   // integral of x dA
double Calc_Polygon_Ix(int n, const double x[], const double y[]);   // integral of y^2 dA
double Calc_Polygon_Iy(int n, const double x[], const double y[]);   // integral of x^2 dA
double Calc_Polygon_Ixy(int n, const double x[], const double y[]);  // integral of x y dA
// Rectangle a x b of equal area and equal ratio of principal moments, a along the principal
// angle; the polygon is moved in place so that its centroid lies at the origin. Returns 0.
int Calc_Equivalent_Rectangle(int n, double x[], double y[], double* a, double* b, double* angle);
