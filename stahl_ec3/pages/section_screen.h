// Screen sketch of a steel-profile cross-section: the twin of the print drawing
// (stahl_ec3/section_print.h) in screen pixels, with the same families, outline points and weld
// marks, supplementary web plates and stiffeners, and the centroid axes drawn as arrows; no
// dimension lines.
//
// Pixels with y downwards (platform/vemowin/graphics.h); profile dimensions in mm; `scale` in
// pixels per mm. Colours are colour values of the window library (negative: left out, see the
// fields). The request record is the caller's and owns nothing. The drawing colour in force is
// restored. Point buffers are module-level: calls must not overlap (the window thread).
#pragma once

#include "stahl_ec3/plate_record.h"
#include "stahl_ec3/steel_profile.h"

struct SCREEN_SECTION_DRAWING {
    int left, top, right, bottom;   // drawing rectangle; fitted sketches shrink it to fit
    double scale;                   // pixels per mm; below 0.001 the sketch is fitted into the rectangle
    int fill_colour;                // section fill; negative: none
    int width;                      // outline width in pixels
    int outline_colour;             // outline and weld-mark outlines; negative: none
    int background_colour;          // hollow of a box; negative: the environment colour
    int mirror_y;                   // angles and T sections upside down
    int mirror_x;                   // flat bars and angles mirrored (channels are not, on screen)
    int axes;                       // nonzero: centroid arrows and the marks "S" and "M"
    STEEL_PROFILE* profile;         // the section (its section values are computed)
    int web_plate_sides;            // I and T sections: 0 none, 1 left face, 2 both faces
    const PLATE_RECORD* web_plate;  // its t and b (height; below 0.1 mm: the clear web height d_w)
    double web_plate_weld_a;        // throat of the plate welds; a > t - 0.001: welded through
    int stiffeners;                 // nonzero: a pair of stiffeners on the web of an I or T section
    const PLATE_RECORD* stiffener;  // their width b, length l and thickness t
    double stiffener_snipe;         // 0: 1.5 times the root size at each flange
    int stiffener_from_top;         // a short stiffener hangs from the upper flange
    double angle;                   // rotation in degrees
};

// Every field 0 or null, the three colours -1.
void Clear_Screen_Section_Drawing(SCREEN_SECTION_DRAWING* request);

// flags bit 0 (1): number the legs of a parametrised angle; bit 1 (2): no inner wall line of
// hollow sections. Draws nothing (and leaves the rectangle alone) for a profile whose values
// cannot be computed, a type outside 1 to 17, or a fitted extent below 1 mm.
void Draw_Screen_Profile_Section(SCREEN_SECTION_DRAWING* request, unsigned flags);

// The last sketch's centroid S on the screen and the scale used (pixels per mm), for tests.
void Get_Screen_Section_Centroid(int* x, int* y, double* scale);
