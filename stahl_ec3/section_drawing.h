// What is drawn of a steel-profile cross-section, item by item in the order of drawing, shared
// by the print drawing (stahl_ec3/section_print.h) and the screen sketch
// (stahl_ec3/pages/section_screen.h): the outline polygons and circles, the leg numbers of an
// angle, the weld marks, the stiffeners, the supplementary web plates and the dimension lines.
//
// Points are in section coordinates: the drawing's units about the reference point (X, Y) of
// Build_Section_Outline, before any turn (x to the right, y from the upper flange towards the
// lower one). Each medium turns the points about its own centre, picks its pens or colours by
// the item's role and paints. Where the print and the screen draw differently, the medium says
// so (SECTION_MEDIUM); no module state.
#pragma once

#include <vector>

#include "stahl_ec3/plate_record.h"
#include "stahl_ec3/steel_profile.h"

enum SECTION_ITEM_ROLE {
    SECTION_ITEM_OUTLINE,         // the outer contour of the section (polygon)
    SECTION_ITEM_INNER_OUTLINE,   // the inner wall of a hollow section (polygon); shape 1: traced
    SECTION_ITEM_CIRCLE,          // round bar or tube: centre (x[0], y[0]), radius size
    SECTION_ITEM_HOLE,            // the inner wall of a tube: centre (x[0], y[0]), radius size
    SECTION_ITEM_LABEL,           // a leg number text: at ((x[0] + x[1]) / 2, (y[2] + y[3]) / 2)
    SECTION_ITEM_WELD_SEAM,       // the line between two weld roots (x[0], y[0]) - (x[1], y[1])
    SECTION_ITEM_WELD_TRIANGLE,   // a fillet weld at (x[0], y[0]): leg size, direction, opening
    SECTION_ITEM_CORNER_WELD,     // a weld in an inner corner at (x[0], y[0]): legs size, size_y
    SECTION_ITEM_STIFFENER,       // a stiffener (polygon of 12 points)
    SECTION_ITEM_WEB_PLATE,       // a web plate (polygon of 4 points, the first two on the web)
    SECTION_ITEM_WEB_PLATE_WELD,  // a fillet weld of a web plate, as a weld triangle
    SECTION_ITEM_DIMENSION,       // a dimension line (x[0], y[0]) - (x[1], y[1]), placement shape
    SECTION_ITEM_SHEAR_CENTRE,    // the shear centre M (x[1], y[1]) beside the centroid S (x[0], y[0])
    SECTION_ITEM_AXES,            // the axes cross at the centroid S (x[0], y[0]): the axis named text
                                  // along direction, the one named text_2 along direction + opening
};

struct SECTION_ITEM {
    int role = SECTION_ITEM_OUTLINE;
    std::vector<double> x, y;
    double size = 0, size_y = 0;   // radius, weld leg; a corner weld's second leg
    double direction = 0;          // a weld's direction (radians, counter-clockwise on the page);
                                   // an axis's direction (radians from +x towards +y)
    double opening = 0;            // a weld triangle's opening angle; the turn from an axes cross's
                                   // first axis to its second (+pi/2 or -pi/2, -pi/2 when mirrored)
    int shape = 0;                 // corner weld: orientation or corner flag; dimension: placement
    const char* text = nullptr;    // a label's text; an axes cross's first axis
    const char* text_2 = nullptr;  // an axes cross's second axis
};

// How the medium draws where print and screen differ.
enum SECTION_ROUNDING {
    SECTION_ROUND_NONE,         // lengths as given
    SECTION_ROUND_WHOLE_UNITS,  // the profile's lengths, plate sizes and derived lengths in whole units
};
enum SECTION_WEB_PLATE_RULE {
    SECTION_WEB_PLATE_CLEAR_OF_ROOTS,  // as high as the web clear of the root sizes, centred there;
                                       // fillet welds at the outer corners, or (weld 2) at the web
    SECTION_WEB_PLATE_WEB_DEPTH,       // as high as d_w, centred in the clear web; fillet welds at the
                                       // web, or (a at least t) at the outer corners
};
enum SECTION_CORNER_SHAPE {
    SECTION_CORNER_ORIENTED,        // corner weld by orientation with the wall thicknesses as legs,
                                    // for thin welded walls only; the web seam of a T section drawn
    SECTION_CORNER_RIGHT_TRIANGLE,  // a right triangle turned by direction, legs t_fo and t_w
};
enum SECTION_DRAWING_ORDER {
    SECTION_ORDER_WELDS_FIRST,   // outline, weld marks, labels, stiffeners, web plates, dimensions
    SECTION_ORDER_LABELS_FIRST,  // outline, labels, weld marks, stiffeners, web plates, dimensions
};
enum SECTION_LABEL_RULE {
    SECTION_LABEL_FROM_EDGES,      // across leg 2 between points 0 and 12 at the height of edge 0-1, ...
    SECTION_LABEL_FROM_MIDPOINTS,  // at the middles of points 0-12 and 1-7; parametrised angles only
};
enum SECTION_STIFFENER_ROOTS {
    SECTION_STIFFENER_FILLET_SIZES,  // the profile's fillet sizes
    SECTION_STIFFENER_WELD_LEGS,     // welded sections: sqrt(2) a_o, sqrt(2) a_u even where through-welded
};

struct SECTION_MEDIUM {
    double units_per_mm = 1.0;
    int rounding = SECTION_ROUND_NONE;
    int web_plate_rule = SECTION_WEB_PLATE_CLEAR_OF_ROOTS;
    int corner_shape = SECTION_CORNER_ORIENTED;
    int order = SECTION_ORDER_WELDS_FIRST;
    int label_rule = SECTION_LABEL_FROM_EDGES;
    int stiffener_roots = SECTION_STIFFENER_FILLET_SIZES;
    // Dimension lines (print only): offsets in paper units times scale.
    int with_dimensions = 0;
    double scale = 1.0, m3 = 0.0, md = 0.0;
    int axes_mode = 0;
    // The shear centre where it lies off the centroid (the last item), for the centroid marks.
    int centre_marks = 0;
    // The axes cross at the centroid (before the shear centre).
    int axes_cross = 0;
};

// What the request draws (the fields as SECTION_DRAWING's, lengths of the profile and plates in mm).
struct SECTION_ITEMS_REQUEST {
    const STEEL_PROFILE* profile = nullptr;
    double x = 0, y = 0;  // the reference point in drawing units
    int mirror_y = 0, mirror_x = 0;
    unsigned flags = 0;  // bit 0: leg numbers of an angle; bit 1: no inner wall traced
    int web_plate_sides = 0;
    const PLATE_RECORD* web_plate = nullptr;
    int web_plate_weld = 0;
    double web_plate_weld_a = 0;
    int stiffeners = 0;
    const PLATE_RECORD* stiffener = nullptr;
    double stiffener_snipe = 0;
    int stiffener_from_top = 0;
};

// The profile with its lengths in whole units of units_per_mm (the screen's pixel profile).
[[nodiscard]] STEEL_PROFILE Whole_Unit_Profile(const STEEL_PROFILE& p, double units_per_mm);

// The items of the request in the medium's order; none without a profile.
[[nodiscard]] std::vector<SECTION_ITEM> Build_Section_Items(const SECTION_ITEMS_REQUEST& request,
                                                            const SECTION_MEDIUM& medium);

// One fill polygon of a hollow section: the outer wall closed, a slit to the inner wall and the
// inner wall backwards.
void Slit_Polygon(const std::vector<double>& ox, const std::vector<double>& oy, const std::vector<double>& ix,
                  const std::vector<double>& iy, std::vector<double>* x, std::vector<double>* y);
