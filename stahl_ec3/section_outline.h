// Outline points of steel-profile cross-sections, family by family, shared by the print drawing
// of a section and by callers that draw or test an outline themselves.
//
// Frame: x to the right, y from the upper flange towards the lower one (mm). Rolled sections
// carry their root arcs (five points each), toes their toe arcs when the toe radius exceeds
// 0.01; where an arc is not drawn its middle points (for a toe all five) are the corner, so the
// number of points of a family never changes. No module state.
#pragma once

#include <vector>

#include "stahl_ec3/steel_profile.h"

// The outline of the section about its reference point (X, Y) before any turn, as the print
// drawing builds it: flat bar 4 points, angle 18, channel 24, I family 44, Z 24, T family 24,
// trough 8, rectangular hollow 20 (inner wall with `inner`), box 12 (4 with `inner`), circular
// hollow 32 (radius h/2, inner h/2 - t_w, about (X, Y + h/2)); round bar and other types none.
// mirror_y / mirror_x as the print drawing's request fields.
void Build_Section_Outline(const STEEL_PROFILE* p, double X, double Y, int mirror_y, int mirror_x, int inner,
                           std::vector<double>* x, std::vector<double>* y);

// The outline placed by the upper left corner (x, y) of the section's bounding box (both null:
// (0, 0)) and turned by angle_deg about the family's reference point; X, Y receive the points
// (at least 44 values each), count their number. The corner (when both given) and the further
// point (px, py) (both or neither) are turned with the section.
void Calc_Profile_Outline_Points(const STEEL_PROFILE* p, int mirror_y, int mirror_x, int inner, double* x, double* y,
                                 double angle_deg, int* count, double X[], double Y[], double* px, double* py);
