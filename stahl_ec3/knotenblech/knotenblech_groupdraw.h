// Drawings of single groups in the report: the detail section of a group's connection profile
// (a cut through the member end at the plate, seen along the member axis) and the small
// numbered plan of a group for one load combination.
//
// Both draw at the paper scale of the overview: the model's drawing_scale (model mm per page
// cm), which the report takes from Draw_Connection_Overview; below 0.001 neither draws anything.
// Geometry in model mm; text sizes and margins in page cm. Each drawing resets the print pen
// table and opens and closes exactly one graphic block. Single-threaded.
#pragma once

#include <cstdio>

#include "stahl_ec3/knotenblech/knotenblech.h"

// The detail section of bolt group `group` (0-based slot) when is_bolt_group, else of weld group
// `group`. With oli null nothing is drawn and the result is the page width in cm the detail
// needs; with a file the detail is drawn and the result is its page height in cm. 0 when the
// group has no detail (no profile, weld kind other than the profile weld, no drawing scale).
double Draw_Group_Detail(KNOTENBLECH_MODEL* model, FILE* oli, int is_bolt_group, int group, int with_caption);

// The small plan of one group for load combination lk_number (1-based): the plate, the bolts or
// welds and the running numbers of the bolts or of the weld pieces of that combination.
void Draw_Group_Plan(KNOTENBLECH_MODEL* model, FILE* oli, int is_bolt_group, int group, int lk_number);

// Number 1, x and y 0.
void Clear_Numbered_Point(NUMBERED_POINT* point);
