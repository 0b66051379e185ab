// Number tools of the cross-section programs: squares, rounding to steps, roots, Simpson's rule,
// the drawing scale and linear interpolation. The plane geometry they were used with (points,
// lines, circles, polygons and their section values) lives in base/geo2d.h and base/polygon.h,
// included here for the callers. No module state. Output pointers marked "may be NULL" are
// optional.
#pragma once

#include "base/geo2d.h"
#include "base/polygon.h"

// ---- numbers and simple measures ---------------------------------------------------------------
double Square(double x);
double Cube(double x);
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
