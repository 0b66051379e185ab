// Overview drawing of the gusset-plate connection in plan: the plate with its outline numbers and
// overall dimensions, every active group with its bolts or welds, the connection profiles, load
// points and local axes, the reference point of the loads and the captions for scale, steel
// grade and bolts. The drawing goes into the current graphic block of the print list and, when
// asked for, at the same time into the plot file of the position.
//
// Geometry is in model millimetres; text sizes, offsets and margins are page centimetres, turned
// into model lengths by dividing by the block scale s (page cm per model mm).
//
// Module state (static for the run, single-threaded): the drawing area of the last overview and
// the drawing settings taken from the print pen table when a drawing starts; the group drawings
// (knotenblech_groupdraw.h) share them.
#pragma once

#include <cstdio>

#include "stahl_ec3/knotenblech/knotenblech.h"

// The drawing settings taken from the print pen table at the start of every drawing.
struct OVERVIEW_DRAWING_SETTINGS {
    int plate_fill_pen;    // 16
    int plate_pattern;     // 43
    int bolt_fill_pen;     // 10
    int bolt_pattern;      // 59
    int weld_pen;          // 6
    int section_fill_pen;  // 5
    int profile_pattern;   // 34
};

// The bounding box of the last overview widened by 0.01 / s on every side (model mm); the
// profile plans clip against it.
struct OVERVIEW_DRAWING_AREA {
    double xmin, ymin, xmax, ymax;
};

// Init_Print_Pens, then the seven settings remembered and returned.
const OVERVIEW_DRAWING_SETTINGS& Take_Overview_Drawing_Settings();
// Lowers *top and *left (model mm, y downwards) to what an axes cross at (x, y), turned by
// angle_deg, takes with its arms of arm_cm and their letters, at the scale of mm_per_cm.
void Extend_by_Axes_Cross(double x, double y, double angle_deg, double arm_cm, double mm_per_cm, double* top,
                          double* left);
const OVERVIEW_DRAWING_AREA& Get_Overview_Drawing_Area();

// The overview drawing. scale_denominator > 0.001 is the user's scale 1 : x (s = 0.1 / x);
// otherwise the scale that fits the drawing into 14 x 20 cm. With write_plot the plot file of
// the position (<base><pos>.SPF, named by the program start) is rewritten with the same
// drawing; a plot file that cannot be opened is skipped. Returns one page centimetre in model
// millimetres cut to a whole number, 0 when nothing was drawn (no file, no extent).
double Draw_Connection_Overview(KNOTENBLECH_MODEL* model, FILE* oli, int write_plot, double scale_denominator);
// The same with the plot file named by the caller (null or empty: no plot file).
double Draw_Connection_Overview_to_Plot(KNOTENBLECH_MODEL* model, FILE* oli, const char* plot_path,
                                        double scale_denominator);

// One group's connection profile in plan, into the open block: the group is bolt group
// `group` (0-based slot) when is_bolt_group, else weld group `group`. dx, dy move every point;
// dim_offset (model mm) places the dimensions before the load-side end.
void Draw_Group_Profile_Plan(const KNOTENBLECH_MODEL* model, int is_bolt_group, int group, double dx, double dy,
                             double dim_offset);

// Widens the given bounds (each may be null) by the four corners of the group's profile
// rectangle in plan. Returns 1 unless both corners at the load-side end lie outside the plate
// outline (0 also for a bad slot).
int Get_Group_Profile_Corners(const KNOTENBLECH_MODEL* model, int is_bolt_group, int group, double* xmin, double* ymin,
                              double* xmax, double* ymax);

// The label of a group's connection profile in plan: the manager name without blanks, a flat
// bar "Blech %dx%d", nothing for other parametrised profiles; " (beids.)" appended for a
// both-sided connection that is not a hollow section. Code-page text, cut to size.
void Format_Group_Profile_Label(const STEEL_PROFILE* profile, int both_sided, char* text, int size);
