// Wall models (PROFILE_WALL_MODEL of profil_wall.h) built node by node or from the
// dimensions of welded and parametric shapes, and their outlines computed by the thin-walled
// analysis for the profile drawings.
//
// Dimensions in one consistent length unit (cm in this program); end angles in degrees. A
// model belongs to its caller and is released with Free_Wall_Model. The builders put the
// enclosing rectangle at y 0 .. b and z 0 (top) .. h. Calc_Wall_Model_Outline replaces the
// current thin-walled model of the library (single-threaded module state).
#pragma once

#include "vemoextr/profil_wall.h"

// 1 and the node's coordinates set (its line count untouched); 0 for a null model or an index
// outside 0 .. node count - 1.
int Set_Wall_Model_Node(PROFILE_WALL_MODEL* model, int index, double y, double z);

// 1 and the line set, the line counts of both nodes raised by one (also when the same line
// is set again); 0 and nothing changed for a null model, a line index outside 0 .. line
// count - 1 or a node index outside 0 .. node count - 1. Radii: left side (direction
// (-dz, dy)) at start and end, right side at start and end.
int Set_Wall_Model_Line(PROFILE_WALL_MODEL* model, int index, int start, int end, double sagitta, double t_start,
                        double t_end, double angle_start, double angle_end, double r_left_start, double r_left_end,
                        double r_right_start, double r_right_end);

// Builds the model as the current thin-walled model (node i and line j keep their numbers) and
// analyses it on the outline path; the outline segments and section values are then those of
// the library's current model.
void Analyse_Wall_Model(const PROFILE_WALL_MODEL* model);

// Builds the model as the current thin-walled model, analyses it on the outline path and
// stores every line's closed outline polygon and the bounds of all outline points. A line
// without an outline gets no points; a model without lines keeps its bounds at 0.
void Calc_Wall_Model_Outline(PROFILE_WALL_MODEL* model);

// Builders of parametric shapes; null when memory is short.
// Box: flanges b x t_f, webs t_w with their centre lines e from the flange edges.
PROFILE_WALL_MODEL* Make_Box_Wall_Model(double h, double b, double t_f, double t_w, double e);
// Top plate (b, t_o), two webs t_w with centre lines g from the plate edges, each on a bottom
// flange of its own (t_u, width l, projecting p outward from the web's centre line).
PROFILE_WALL_MODEL* Make_Twin_Web_Wall_Model(double h, double b, double t_o, double t_u, double t_w, double g, double p,
                                             double l);
// Top plate (b, t_o), two webs t_w at g from the plate edges, one bottom plate t_u between
// the webs with its mid-line z_u above the bottom edge.
PROFILE_WALL_MODEL* Make_Box_Girder_Wall_Model(double h, double b, double t_o, double t_u, double t_w, double g,
                                               double z_u);
PROFILE_WALL_MODEL* Make_Mono_I_Wall_Model(double h, double b_o, double b_u, double t_fo, double t_fu, double t_w);
PROFILE_WALL_MODEL* Make_Rect_Hollow_Wall_Model(double h, double b, double t_f, double t_w);
// Channel with its web on the side y = b.
PROFILE_WALL_MODEL* Make_Channel_Wall_Model(double h, double b, double t_f, double t_w);
// Tee with the flange on top.
PROFILE_WALL_MODEL* Make_Tee_Wall_Model(double h, double b, double t_f, double t_w);
// Angle: vertical leg (h, t_v) on the side y = b, horizontal leg (b, t_h) at the bottom.
PROFILE_WALL_MODEL* Make_Angle_Wall_Model(double h, double b, double t_h, double t_v);
PROFILE_WALL_MODEL* Make_Z_Wall_Model(double h, double b, double t_f, double t_w);
// Circular hollow section when b equals h, else the four-arc oval of elliptical sections.
PROFILE_WALL_MODEL* Make_Oval_Hollow_Wall_Model(double h, double b, double t);
PROFILE_WALL_MODEL* Make_Flat_Wall_Model(double h, double t);
