// Plane geometry on single points, lines, segments and circles.
//
// Points are separate x and y doubles, point lists two parallel arrays with an int count; units
// are the caller's (millimetres in the drawings). Angles are radians except in Mid_Angle_Deg.
//
// Direction phi of a line P1 -> P2: when |x2 - x1| < 1e-5 the line is vertical (pi/2 upwards,
// 3pi/2 otherwise, with the cosine and sine values the double functions give for those angles);
// else atan(dy/dx), plus pi when x2 < x1, so phi lies in (-pi/2, 3pi/2).
// Line frame of phi: along a = x cos + y sin, across v = y cos - x sin (positive: left).
// Slope form: a vertical line carries the slope 1e100; slopes within 1e-5 count as parallel.
// A ray P1 -> P2 is treated as the segment to the point 1000 * max(coordinates, 1000) away.
//
// All out-parameters are written even when there is no point (0 unless stated). No state.
#pragma once

// ---- transformations ------------------------------------------------------------------------
// In place: x' = s(cos a (x - x0) + sin a (y - y0)), y' = s(cos a (y - y0) - sin a (x - x0)).
// Returns n (0 for n <= 0, arrays untouched).
int Transform_Points(double x[], double y[], int n, double x0, double y0, double angle, double scale);
// The inverse of Transform_Points with the same origin, angle and scale; returns n.
int Transform_Points_Back(double x[], double y[], int n, double x0, double y0, double angle, double scale);
// As Transform_Points; ix, iy receive the results rounded half away from zero.
int Transform_Points_to_Int(double x[], double y[], int n, double x0, double y0, double angle, double scale, int ix[],
                            int iy[]);
// In place: every point replaced by its foot point on the line P1 P2.
void Project_Points_on_Line(int n, double x[], double y[], double x1, double y1, double x2, double y2);
// Both end points moved by the distance along the left normal of P1 -> P2.
void Offset_Segment(double* x1, double* y1, double* x2, double* y2, double distance);

// ---- angles and directions ------------------------------------------------------------------
double Calc_Direction_Angle(double x1, double y1, double x2, double y2);      // (-pi/2, 3pi/2)
double Calc_Direction_Angle_2Pi(double x1, double y1, double x2, double y2);  // [0, 2pi)
// Angle in [0, pi] between P1 -> P2 and P3 -> P4.
double Calc_Angle_between_Vectors(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                  double y4);
double Mid_Angle_Deg(double a, double b);  // mean direction, degrees in [0, 360)
double Mid_Angle_Rad(double a, double b);
double Make_Angle_Non_Negative(double angle);
// The angle of a text along the direction a (radians), turned by a half turn where needed so
// that it reads from left to right or from bottom to top: in (-pi/2, pi/2].
double Reading_Angle(double a);
// max - min of x cos a + y sin a over the points; 2e100 for n <= 0.
double Calc_Extent_in_Direction(int n, const double x[], const double y[], double angle);
double Mirror_Value(double a, double b);  // 2b - a

// ---- points on lines and distances ----------------------------------------------------------
// The point on line P1 P2 whose along coordinate is that of P1 (flag 0) or P2 plus the distance.
void Point_on_Line_at_Distance(double x1, double y1, double x2, double y2, double distance, int from_end, double* x,
                               double* y);
// e > 0: e from P1 towards P2; e <= 0: |e| back from P2. Returns 1 when |e| exceeds the length.
int Point_on_Segment_at_Distance(double x1, double y1, double x2, double y2, double e, double* x, double* y);
// 1 when the line's y at x equals y at the given decimals (no point is on a vertical line).
int Is_Point_on_Line(double x1, double y1, double x2, double y2, double x, double y, int decimals);
double Distance_Point_Line(double px, double py, double x1, double y1, double x2, double y2);
// 2 on the circle, 1 inside, 0 outside (5 decimals).
int Locate_Point_at_Circle(double cx, double cy, double r, double px, double py);

// ---- intersections of lines and segments ----------------------------------------------------
// 1 (point 0, 0) when parallel, else 0 with the intersection of the infinite lines.
int Intersect_Lines_by_Slope(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                             double* x, double* y);
// 1 when the intersection lies in both segments (5 decimals), else 0.
int Intersect_Segments_by_Slope(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                                double* x, double* y);
int Intersect_Ray_Segment(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                          double* x, double* y);
// 1 when the line meets the segment (8 decimals); 2 when parallel with the segment's first
// point on the line (point 0, 0); else 0.
int Intersect_Line_Segment(double* x, double* y, const double line_x[2], const double line_y[2], const double seg_x[2],
                           const double seg_y[2]);
// 1 with the common x range [xa, xb] and y range [ya, yb] of two parallel segments.
int Overlap_Parallel_Segments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                              double* xa, double* ya, double* xb, double* yb);

// ---- circles --------------------------------------------------------------------------------
// Number of intersection points (0, 1 tangent written twice, 2 in the line's direction).
int Intersect_Line_Circle(double cx, double cy, double r, const double line_x[2], const double line_y[2],
                          double out_x[2], double out_y[2]);
int Intersect_Segment_Circle(double cx, double cy, double r, const double seg_x[2], const double seg_y[2],
                             double out_x[2], double out_y[2]);
// With end_flag clear: no point at all when an intersection point lies on the segment end it
// belongs to (first point at the start, second at the end).
int Intersect_Segment_Circle_Ends(double cx, double cy, double r, const double seg_x[2], const double seg_y[2],
                                  int end_flag, double out_x[2], double out_y[2]);
int Intersect_Ray_Circle(double cx, double cy, double r, const double ray_x[2], const double ray_y[2], double out_x[2],
                         double out_y[2]);
// 0 apart (outputs 0); else 1 with the common area, overlap depth and common chord.
int Calc_Circle_Overlap(double r1, double r2, double d, double* area, double* depth, double* chord);
double Calc_Circle_Overlap_Area(double r1, double r2, double d);
// n corners of the regular polygon with the circle's area, ccw from angle 0; returns 0.
int Make_Equal_Area_Polygon(double r, double cx, double cy, int n, double x[], double y[]);

// ---- shared helpers of the geometry modules -------------------------------------------------
// Slope of P1 -> P2, 1e100 for |dx| < 1e-5.
double Geo2d_Slope(double x1, double y1, double x2, double y2);
// z between u and w (either order) at n decimals.
int Geo2d_Between(double z, double u, double w, int n);
// Cosine and sine of the direction of P1 -> P2 with the exact values for vertical lines.
void Geo2d_Direction_Cos_Sin(double x1, double y1, double x2, double y2, double* c, double* s);

// ---- points, lines and circles with absolute tolerances -------------------------------------
double Calc_Distance(double x1, double y1, double x2, double y2);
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
// 1 when the point (x, y) lies within the tolerance of the segment (x0, y0)-(x1, y1): not
// farther than it beyond the segment's box and from the line through the ends; a segment of
// length 0 is never hit. Whole numbers (screen pixels).
int Is_Point_near_Segment(int x0, int y0, int x1, int y1, int x, int y, int tolerance);
