// Outline points of steel-profile cross-sections, family by family, and where a section stands in
// its drawing, shared by the print drawing and the screen sketch of a section and by callers
// that draw or test an outline themselves.
//
// Frame: x to the right, y from the upper flange towards the lower one (mm). Rolled sections
// carry their root arcs (five points each), toes their toe arcs when the toe radius exceeds
// 0.01; where an arc is not drawn its middle points (for a toe all five) are the corner, so the
// number of points of a family never changes. No module state.
#pragma once

#include <vector>

#include "stahl_ec3/plate_record.h"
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

// The outline (12 points) of the stiffener on the left face of the web of an I or T section about
// its reference point (X, Y), before any turn: its width, length and thickness from the plate
// (b, l, t; b or l below 0.1 mm take the flange overhang and the clear web height), the snipe
// (0: 1.5 rho at each flange), cut from the lower flange unless from_top; rho_t, rho_b are the
// root sizes at the upper and lower flange. The right stiffener is its mirror about x = X.
// false (no points) for other families, a missing plate, an I-section stiffener thinner than
// 0.1 mm or a clear web height of 0.1 mm or less.
[[nodiscard]] bool Build_Stiffener_Outline(const STEEL_PROFILE* p, double X, double Y, const PLATE_RECORD* stiffener,
                                           double snipe, int from_top, double rho_t, double rho_b,
                                           std::vector<double>* x, std::vector<double>* y);

// Where a section stands in its drawing, the same for the print drawing and the screen sketch:
// the box it is fitted into, its reference point (the X, Y of Build_Section_Outline) inside the
// box, and its centroid S, before any turn; lengths in the profile's unit, frame as above.
struct SECTION_PLACE {
    double width = 0, height = 0;   // the box (an angle lies with its leg h across)
    double ref_x = 0, ref_y = 0;    // the reference point from the box's upper left corner
    double axes_x = 0, axes_y = 0;  // the origin the centroid values y_s, z_s count from, from the reference point
    double S_x = 0, S_y = 0;        // the centroid from that origin (turned over and mirrored
                                    // with the outline)
};

// The place of the section p with the request's mirror flags (see SECTION_PLACE); null: zeros.
void Place_Section(const STEEL_PROFILE* p, int mirror_y, int mirror_x, SECTION_PLACE* place);
