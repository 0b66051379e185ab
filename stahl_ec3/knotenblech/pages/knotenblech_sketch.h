// The model sketch of the input pages: the outline with its corner numbers, the welds, the
// bolts, the load points and the plate's coordinate system, drawn as an element of a page's
// scrollable area. The page builder fits the scale first (Fit_Sketch_Scale) and then adds the
// element with Draw_Model_Sketch as its draw callback and the model as its data.
//
// Units: model mm, screen pixels (y downwards: the plate's y axis points down on the screen).
// The fitted scale and bounds live in the editing state (knotenblech_editstate.h).
#pragma once

#include <vector>

#include "stahl_ec3/knotenblech/knotenblech.h"

// The scale (px per mm) that fits the outline into width_px x height_px, with the fitted size
// and the pixel bounds of the model; an extent below 1 mm keeps the scale 0.
void Fit_Sketch_Scale(const KNOTENBLECH_MODEL* model, int width_px, int height_px);

// A model point on the screen for a sketch element whose rectangle starts at (x0, y0).
struct SKETCH_POINT {
    int x;
    int y;
};
SKETCH_POINT Sketch_Screen_Point(int x0, int y0, double x, double y);

// The ends of a member axis through (x, y) at the angle (degrees) across the plate's extent
// W x H (mm): a weld group's axis from x = 0 (or y = 0 where that end would lie above) to x = W
// (or y = H where it would lie below); a bolt group's axis with both ends clipped to 0 <= y <= H.
struct Axis_Ends {
    double x0, y0, x1, y1;
};
Axis_Ends Weld_Axis_Ends(double x, double y, double angle_deg, double W, double H);
Axis_Ends Bolt_Axis_Ends(double x, double y, double angle_deg, double W, double H);

// The bolt indices along the frame of a bolt field: for a regular arrangement (rows_x bolts per
// row in storage order) first row, last column, last row back, first column up; for a circle the
// bolts in turn and back to the first. Empty for a free arrangement or too few bolts.
std::vector<int> Bolt_Field_Frame(const BOLT_GROUP& group);

// Draw callback (data: the KNOTENBLECH_MODEL). Leaves the model in the form it found it in.
void Draw_Model_Sketch(int x0, int y0, int x1, int y1, void* model);
