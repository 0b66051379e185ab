// Pen-aware drawing primitives of the print-list graphic: lines, polygons, rectangles, bands,
// circles, regular polygons, rings and slotted holes, the point rotation with exact quarter
// angles, and the arc points of fillets.
//
// Everything is written into the current "#SHOWGRAFIC" block of the print-list graphic
// (printlist/uboliplot.h); coordinates are in the units of that block, angles in radians unless
// a parameter says degrees. Pens are numbers of the pen table (stahl_ec3/detail_pens.h), fill
// patterns the numbers 0..64 of the block (64 solid), widths the line-width codes of the block
// (1 thin, 2 normal, larger thicker). A negative pen, pattern or width leaves that part of the
// figure out. Each primitive brackets its output with the graphic-state save and restore, and
// fills before it outlines. Arrays are the caller's and are read only (Rotate_: changed in place).
#pragma once

// Writes the width line " 4 %d" into the current block.
void Write_Print_Line_Width(int width);
// Writes the dash line " 38 2 0.03 0.05 0" (dashed) or " 38 0   0" (solid).
void Write_Print_Dash(int dashed);

void Draw_Print_Line(double x1, double y1, double x2, double y2, int pen, int width);
void Draw_Print_Polygon(int n, const double x[], const double y[], int fill_pen, int fill_pattern, int outline_width,
                        int outline_pen);
void Draw_Print_Rectangle(double x1, double y1, double x2, double y2, int fill_pen, int fill_pattern, int outline_width,
                          int outline_pen);
// A strip along the segment, shifted by plus and minus half the vector (ox, oy).
void Draw_Print_Band(double x1, double y1, double x2, double y2, double ox, double oy, int fill_pen, int fill_pattern,
                     int outline_width, int outline_pen);
// Rectangle w x h centred on (x, y), turned by the angle; the outline takes the width in force.
void Draw_Print_Box_Rotated(double x, double y, double w, double h, double angle, int fill_pen, int fill_pattern,
                            int outline_width, int outline_pen);

void Draw_Print_Circle(double x, double y, double r, int fill_pen, int fill_pattern, int outline_width,
                       int outline_pen);
// Regular 6- and 16-gons of radius r, first corner straight above the centre; r < 0.1: nothing.
void Draw_Print_Hexagon(int fill_pen, int fill_pattern, int outline_width, double x, double y, double r,
                        int outline_pen);
void Draw_Print_16gon(int fill_pen, int fill_pattern, int outline_width, double x, double y, double r, int outline_pen);
void Draw_Print_16gon_If_Visible(double x, double y, double r, int fill_pen, int fill_pattern, int outline_width,
                                 int outline_pen);
// n-gon of radius R (first corner on +x), a ring when 0 < r_i < R (or R < r_i < 0); n 1..64.
void Draw_Print_Polygon_Ring(double x, double y, double R, double r_i, int n, int fill_pen, int fill_pattern,
                             int outline_width, int outline_pen);
// Slotted hole of end radius r and centre distance d, turned by the angle in degrees.
void Draw_Print_Slot(double x, double y, double r, double d, double angle_deg, int fill_pen, int fill_pattern,
                     int outline_width, int outline_pen);

// Turns points in place about (x0, y0): x' = x0 + cs dx + sn dy, y' = y0 + cs dy - sn dx, with the
// exact double values at the quarter angles 0, pi, pi/2, 3 pi/2 (within 0.001).
void Rotate_Print_Points(double x[], double y[], int n, double x0, double y0, double angle);
void Rotate_Print_Points_6(double x[6], double y[6], double x0, double y0, double angle);
void Rotate_Print_Points_4(double x[4], double y[4], double x0, double y0, double angle);
void Rotate_Print_Point(double* x, double* y, double x0, double y0, double angle);
void Rotate_Print_Point_2(double* x, double* y, double x0, double y0, double angle);
// The (sine, cosine) pair used by the rotations.
void Get_Print_Rotation(double angle, double* sn, double* cs);

// n inner points of a quarter ellipse: step = (pi/2)/(n + 1), t = (start + k + 1) step,
// X[k] = x + rx sin t, Y[k] = y - ry cos t; order < 0 (n >= 2) reverses them. X, Y hold n.
void Calc_Quarter_Arc_Points(double x, double y, double rx, double ry, double X[], double Y[], int start, int n,
                             int order);

// Height in cm of the drawing space of the section drawing (5 at program start).
void Set_Section_Drawing_Height(double cm);
int Get_Section_Drawing_Height();
