// Screen sketches of the fastener and weld input blocks: a bolt, rivet or pin over its plate
// package, the octagonal shank of a bolt, one fillet-weld triangle, the cross-section of a weld
// connection and two joined plates; and the note text on the T-stub model of four bolts a row.
// The design program does not show them; pages of the other programs of the library do.
//
// Units: record lengths mm times the scale (px per mm), turned into whole pixels; positions
// screen pixels, y downwards. Fills light green 196/217/196 (or light red 255/196/196 with the
// warning switch), outlines black. Nothing is kept between calls.
#pragma once

#include "stahl_ec3/fastener_record.h"

// The fastener with its axis at x, centred on the package of the plate thicknesses t1 + t2
// (mm) whose top is at y: bolt with head, shank, nut and washers (one or both sides) and
// countersinks, rivet with two round heads and the dimension "d0", pin as an octagon with "d".
void Draw_Fastener_Sketch(int x, int y, const FASTENER_RECORD* f, double scale, double t1, double t2, int warning);
// The same with the record first.
void Draw_Fastener_Sketch_at(const FASTENER_RECORD* f, double scale, double t1, double t2, int x, int y, int warning);
// The octagonal shank of width w px centred at (x, y): chamfers of w/12, the thread lines at a
// quarter of the width.
void Draw_Bolt_Shank_Sketch(int x, int y, int w, int length, int thread);
// One fillet-weld triangle with its right angle at (x, y), legs a1 (along x) and a2 (along y) in
// px, turned by orientation 0..3 quarter turns; with label 1 the throat dimension "a".
void Draw_Weld_Triangle(int x, int y, int a1, int a2, int orientation, int label);
// The cross-section of a weld connection: plate 1 of thickness t1 lying at y, plate 2 of t2 on
// it at x, turned by the opening angle theta (degrees; below 0.001 a butt joint in line); kind
// and throat a (mm) of the weld, both sides when two_sided; penetration e (mm) dimensioned.
void Draw_Weld_Section_Sketch(int x, int y, double scale, double t1, double t2, int kind, double a, double e,
                              double theta, int two_sided, int label);
// Two plates (b x t in mm) numbered n1 and n2, the second turned by angle (degrees; within
// 0.001 of 90 upright), with a packing plate of thickness tp (mm, 0: none) between them.
void Draw_Plate_Joint_Sketch(int x, int y, double scale, double b1, double t1, int n1, double b2, double t2, int n2,
                             double angle, double tp, int line_width, int label);
// Five lines on the T-stub model of four bolts per row, from *y down; *y advances past them and
// the gap.
void Add_T_Stub_Note_to_SVA(int area, int x, int* y, int gap, int colour);
