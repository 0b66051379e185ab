// Triangulation of the wall outlines of the current thin-walled section, and the stresses at
// its nodes.
//
// Every wall line of the section tables' line table is covered with triangles between its
// outline segments (corners, fillet halves, the two long sides) and its centre line. Each
// node carries the unit stress coefficients of a stress point at its place, so that the
// normal, shear and von Mises stresses of a set of internal forces follow at once, for one
// node, over all nodes or over the nodes of one line.
//
// Reads the current model after Calc_DWQB_Model / Calc_DWQB_Querschnitt and works only on the
// extended path (extended switch on or bit 0x1000 of the tables' flag word); off it every
// operation answers null or 0. Single-threaded.
//
// Units as the model (cm): coordinates cm, warping ordinate cm², coefficients per unit force
// 1/cm², per unit moment 1/cm³, per unit bimoment 1/cm⁴; with forces in kN, moments in kNcm
// and the bimoment in kNcm² the stresses are in kN/cm².
#pragma once

#include "vemoextr/dwqb_values.h"

struct DWQB_TRIANGULATION_NODE {
    int index;     // position in the node array
    int line_row;  // 0-based row of the line in the tables' line table
    int line_number;
    double y, z;
    double omega;                                        // warping ordinate of the point about the pole
    double s;                                            // along the line, -1 start node .. +1 end node
    double a;                                            // across the wall, -1 .. +1
    double c_N, c_My, c_Mz, c_Vy, c_Vz, c_T, c_B, c_Tw;  // as DWQB_STRESS_POINT
};

struct DWQB_TRIANGULATION_TRIANGLE {
    int index;
    int line_row;
    int line_number;
    int node[3];  // indices into the node array
};

// The triangulation owns both arrays (plain heap blocks); free it with
// Free_DWQB_OUTLINE_TRIANGULATION. Both arrays grow by 20 entries at a time.
struct DWQB_OUTLINE_TRIANGULATION {
    int node_count;
    int triangle_count;
    DWQB_TRIANGULATION_NODE* nodes;
    DWQB_TRIANGULATION_TRIANGLE* triangles;
    int node_capacity;
    int triangle_capacity;
};

// Subdivision of the walls; null options mean the defaults below.
struct DWQB_TRIANGULATION_OPTIONS {
    int long_steps = 10;        // steps along the long sides of a wall
    int long_arc_bound = 20;    // upper bound of the steps taken from an arc long side
    int corner_steps = 1;       // steps across a corner region
    int corner_arc_bound = 10;  // upper bound of the steps taken from a fillet arc
    int refinement = 1;         // 1 none, 2 four triangles each, 3 nine (above 3: as 3)
    int flags = 0;              // DWQB_TRI_WITH_IGNORED_LINES
};
inline constexpr int DWQB_TRI_WITH_IGNORED_LINES = 0x1;  // also lines of kind 1

// The triangulation of every wall line of the tables' line table (lines of kind 1 only with
// the option flag). The eight reference values go to Calc_DWQB_Stress_Point for every node,
// with flags 0. New triangulation (caller frees), empty without table lines; null off the
// extended path, for a table line that the model does not have, or when a node or triangle
// cannot be stored or its stress point cannot be computed (nothing is left allocated then).
DWQB_OUTLINE_TRIANGULATION* Make_DWQB_OUTLINE_TRIANGULATION(int point_reference, double point_ref_y, double point_ref_z,
                                                            int angle_kind, double angle, int axis_reference,
                                                            double axis_ref_y, double axis_ref_z,
                                                            const DWQB_TRIANGULATION_OPTIONS* options);

// Frees the node array, the triangle array and the record; nothing for null.
void Free_DWQB_OUTLINE_TRIANGULATION(DWQB_OUTLINE_TRIANGULATION* triangulation);

// out = sigma = c_N N + c_My M_y + c_Mz M_z + c_B B, tau = c_Vy V_y + c_Vz V_z + c_T T +
// c_Tw T_w, v = sqrt(sigma² + 3 tau²). 1; 0 (out cleared when given) when an argument is
// missing.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stress(const DWQB_TRIANGULATION_NODE* node, const DWQB_FORCES* forces,
                                                double out[3]);

// Minima and maxima of sigma, tau and v over all nodes (null min or max skipped). 1; 0 and
// both records cleared when the triangulation or the forces are missing, or when the node
// array is missing although nodes are counted (message on standard output). No node: zeros.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(const DWQB_OUTLINE_TRIANGULATION* triangulation,
                                                  const DWQB_FORCES* forces, double min[3], double max[3]);
// The same over the nodes of one line, selected by its row in the tables or by its number;
// no matching node gives zeros.
int Calc_DWQB_OUTLINE_TRIANGULATION_ROW_Stresses(const DWQB_OUTLINE_TRIANGULATION* triangulation, int line_row,
                                                 const DWQB_FORCES* forces, double min[3], double max[3]);
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_Stresses(const DWQB_OUTLINE_TRIANGULATION* triangulation, int line_number,
                                                  const DWQB_FORCES* forces, double min[3], double max[3]);

// 1 when *key equals the record's line row (second int) or line number (third int); usable
// with nodes and triangles alike. 0 for a null record or key.
int Match_Triangulation_Row(const void* record, const int* key);
int Match_Triangulation_Line(const void* record, const int* key);

// The valid outline segments of every table line, in order 0 to 9, sampled into y[] and z[]
// (an arc segment with n_sub >= 2 gives n_sub points, the arc long sides twice as many, any
// other segment its end point), line after line; at most capacity points. The number
// written; 0 off the extended path or for null arrays.
int Sample_DWQB_Outlines(double y[], double z[], int capacity);

// Draws the valid outline segments of every table line into the current print-list graphic
// block (printlist/uboliplot.h) as lines in the default black pen of width code 2, a point
// (y, z) at (x0 + scale y, y0 + scale z); the pieces as Sample_DWQB_Outlines samples them.
// The graphic state is saved and restored around each line. Nothing off the extended path.
void Plot_DWQB_Outlines(double x0, double y0, double scale);
