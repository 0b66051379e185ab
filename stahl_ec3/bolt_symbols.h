// Bolt symbols of the print-list graphic: the bolt in plan (washer, head, hole) and in side view
// (shank, washers, head, nut, protruding end).
//
// Written into the current "#SHOWGRAFIC" block (printlist/uboliplot.h); sizes in block units. Pens
// and patterns as in stahl_ec3/detail_pens.h. In side views a negative outline flag makes the
// outlines and washers take the fill pen; otherwise outlines are PEN_BLACK and washers PEN_BROWN.
//
// Side-view dimensions: P1 = (x1, y1) and P2 = (x2, y2) the two clamped faces on the axis (head
// side, nut side); e shank radius; g half the width of head and nut across corners; h head
// height; l nut height; m head-side washer thickness; o nut-side washer thickness; r washer
// radius. Orientation 0: axis x, head at P1 (x2 < x1); 1: axis y, head below P1 (y1 < y2);
// 2: axis x, head at P2 (x2 < x1); 3: axis y, head above P2 (y1 < y2).
#pragma once

void Draw_Print_Bolt_Plan(double x, double y, double r_hole, double r_head, double r_washer, int head_fill_pen,
                          int fill_pattern, int pen, int width);
void Draw_Print_Bolt_Plan_Outline(double x, double y, double r_hole, double r_head, double r_washer, int width,
                                  int pen);
void Draw_Print_Bolt_Elevation(double x1, double y1, double x2, double y2, double e, double g, double h, double l,
                               double m, double o, double r, int orientation, int fill_pen, int fill_pattern,
                               int outline_flag);
// Head or nut in side view, built along -y from (x, y) for orientations 1 and 3 (0 and 2: a quarter
// turn, along +x): near chamfer a3, straight part a1, far chamfer a2, width W.
void Draw_Print_Hex_Side(int orientation, int fill_pen, int fill_pattern, double x, double y, double a1, double a2,
                         double a3, double W, int outline_flag);
// Protruding bolt end of width w and length len (along +y for orientations 1 and 3, -x for 0, 2).
void Draw_Print_Shank_End(int orientation, int fill_pen, int fill_pattern, double x, double y, double w, double len,
                          int outline_flag);
// Side view along an axis from the head-side face (x, y), clamp length L towards -x, turned by
// the angle (radians) about (x, y).
void Draw_Print_Bolt_Elevation_Turned(double x, double y, double L, double e, double g, double h, double l, double m,
                                      double o, double r, double angle, int fill_pen, int fill_pattern,
                                      int outline_flag);
