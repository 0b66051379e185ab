// Screen glyphs of construction details: regular polygons, weld triangles, rectangles, slotted
// holes, bolts in plan and in side view, points of a quarter ellipse.
//
// Integer pixels with y downwards; sizes in pixels; angles in radians except the slotted hole
// (degrees). Colours are colour values of the window library: a negative fill colour fills
// nothing, a negative outline colour or width draws no outline. Every operation restores the
// drawing colour it found. Rotation rule: x' = cx + ca (x - cx) + sa (y - cy),
// y' = cy - sa (x - cx) + ca (y - cy), rounded with Round_to_Int, with exact values at 0, pi,
// pi/2 and 3 pi/2 (within 0.001); a positive angle turns counter-clockwise on the screen.
// Arrays are the caller's (the rotations change them in place).
//
// The operations with a leading underscore are the building blocks that the section sketch and
// the bolt side views share.
#pragma once

#include "platform/vemowin/graphics.h"

// The (cosine, sine) pair of the rotation rule.
void Get_Screen_Rotation(double angle, double* ca, double* sa);
void Rotate_Screen_Points(int cx, int cy, int x[], int y[], int n, double angle);
void Rotate_Screen_Point(int cx, int cy, int* x, int* y, double angle);
void Rotate_Screen_Quad(int cx, int cy, int x[4], int y[4], double angle);

// Hexagon standing on a corner (corner 0 straight below the centre) and 16-gon; r <= 0: nothing.
void Draw_Screen_Hexagon(int x, int y, int r, int fill_colour, int outline_width, int outline_colour);
void Draw_Screen_16_Gon(int x, int y, int r, int fill_colour, int outline_width, int outline_colour);
void Draw_Screen_Circle(int x, int y, int r, int fill_colour, int outline_width, int outline_colour);
// Corners (x, y), (x - leg_x, y + leg_y) and the right angle at (x - leg_x, y) (corner flag set)
// or (x, y + leg_y), turned about (x, y); edges 1 pixel wide.
void Draw_Screen_Right_Triangle(int x, int y, int leg_x, int leg_y, double angle, int corner_flag, int fill_colour,
                                int outline_colour);
void Draw_Screen_Thick_Line(int x1, int y1, int x2, int y2, int colour, int width);
void Draw_Screen_Polygon(int n, const int x[], const int y[], int fill_colour, int outline_width, int outline_colour);
void Draw_Screen_Rectangle(int x1, int y1, int x2, int y2, int fill_colour, int outline_width, int outline_colour);
void Draw_Screen_Rotated_Rectangle(int x, int y, int width, int height, double angle, int fill_colour,
                                   int outline_width, int outline_colour);
// Solid weld triangle: legs along the direction and along direction + opening (counter-clockwise).
void Draw_Screen_Weld_Triangle(int x, int y, int leg, double direction, double opening, int fill_colour,
                               int outline_width, int outline_colour);
// Right-angled weld, orientation 0..3 (direction 0, pi/2, pi, 3 pi/2); others draw nothing.
void Draw_Screen_Fillet_Weld(int x, int y, int leg, int orientation, int fill_colour, int outline_width,
                             int outline_colour);
// Oblong hole of half-width r whose centres of curvature lie `length` apart; r <= 0 or
// r > length: nothing.
void Draw_Screen_Slotted_Hole(int x, int y, int r, int length, double angle_deg, int fill_colour, int outline_width,
                              int outline_colour);
// Bolt seen along its axis: washer 16-gon, head hexagon, dashed hole.
void Draw_Screen_Bolt(int x, int y, int hole_r, int head_r, int washer_r, int fill_colour, int outline_colour);
void Draw_Screen_Bolt_Outline(int x, int y, int hole_r, int head_r, int washer_r, int outline_width,
                              int outline_colour);
// n inner points of a quarter ellipse from (x, y - ry) towards (x + rx, y), s steps skipped;
// direction < 0 reverses them. x_out, y_out hold n.
void Calc_Screen_Arc_Points(int x, int y, int rx, int ry, int x_out[], int y_out[], int s, int n, int direction);

// Bolt side views. d half width of the shank, e half width of head and nut, g head size, h nut
// height, l washer under the head, m washer under the nut (0: none), o half width of the washers.
// Outline flag < 0: head, nut, end and shank edges take the fill colour as outline colour.
void Draw_Screen_Bolt_Elevation(int x1, int y1, int x2, int y2, int d, int e, int g, int h, int l, int m, int o,
                                int orientation, int fill_colour, int outline_flag, int outline_colour);
void Draw_Screen_Bolt_Elevation_at_Angle(int x, int y, int cl, int d, int e, int g, int h, int l, int m, int o,
                                         double angle, int fill_colour, int outline_flag, int outline_colour);
void Draw_Screen_Hex_Side_at_Angle(int x, int y, int straight, int far_chamfer, int near_chamfer, int width,
                                   double angle, int fill_colour, int outline_flag, int outline_colour);
void Draw_Screen_Hex_Side(int x, int y, int straight, int far_chamfer, int near_chamfer, int width, int orientation,
                          int fill_colour, int outline_flag, int outline_colour);
void Draw_Screen_Bolt_End_Side(int x, int y, int width, int length, int orientation, int fill_colour, int outline_flag,
                               int outline_colour);
