// Print drawing of a steel-profile cross-section into a "#SHOWGRAFIC" block of the print list.
//
// The request names the profile, the reference point (X, Y) in the caller's block, pens, width
// code, mirror flags and the drawing angle. Geometry in the profile's unit (mm); y runs from the
// upper flange towards the lower one. The caller owns the request and everything it points to.
//
// Either into the caller's open block (scale >= 1e-8: at the caller's scale and reference point)
// or into an own block fitted into 15.2 cm by the section drawing height (the block carries the
// rotation, y runs down the page). Drawn: the outline and fill of every family
// (stahl_ec3/section_outline.h, with root and toe arcs), the centroid and shear-centre marks,
// the weld marks of welded sections, the dimension lines of every family and the supplementary
// web plates and stiffeners of I and T sections, and the leg numbers of angles (flags bit 0).
#pragma once

#include <cstdio>

#include "stahl_ec3/plate_record.h"
#include "stahl_ec3/steel_profile.h"

struct SECTION_DRAWING {
    double x, y;   // reference point in the caller's block
    double scale;  // model mm per paper unit of the caller's block; below 1e-8: own block
    int fill_pen;  // negative: no fill; 0: fill pattern 0 instead of the default pattern
    int width;     // line width code of the outline
    int outline_pen;
    int mirror_y;  // angles and T sections upside down about y = Y
    int mirror_x;  // flat bars, angles and channels mirrored about x = X
    const STEEL_PROFILE* profile;
    int web_plate_sides;
    const PLATE_RECORD* web_plate;
    int web_plate_weld;
    double web_plate_weld_a;
    int stiffeners;
    const PLATE_RECORD* stiffener;
    double stiffener_snipe;
    int stiffener_from_top;
    double angle;  // degrees
};

// Every field 0 or null.
void Clear_Section_Drawing(SECTION_DRAWING* request);

// Draws the section (see the module note for what is drawn). Returns the request's scale.
double Draw_Print_Profile_Section(SECTION_DRAWING* request, FILE* oli, unsigned flags, int axes_mode,
                                  int with_dimensions);
