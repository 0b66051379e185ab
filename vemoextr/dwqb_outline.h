// Wall outlines of the thin-walled section model.
//
// Every line gets ten outline segments that go around its wall counter-clockwise:
//   0 start node to the corner of side 5 (a = -1)   5 end node to the corner of side 10
//   1 corner of side 5 at the start                 6 corner of side 10 at the end
//   2 side 5 from start to end                      7 side 10 from end to start
//   3 corner of side 5 at the end                   8 corner of side 10 at the start
//   4 that corner to the end node                   9 that corner to the start node
// Where walls meet, their faces are cut at their intersection, with a fillet of the given
// radius when there is one; free ends are cut square or at the end rotation, with tip
// fillets. The intersections are solved with Hybrj1_With_Step_Check.
//
// Diagnostics go to standard output; every operation falls back (node end kept, sharp
// corner kept, plain corner written) and also reports the number of such diagnostics to
// its caller (0 = clean). Not re-entrant: one solver context for the module.
#pragma once

#include "vemoextr/dwqb_model.h"

// Side flags of Line_Outline.
inline constexpr int DWQB_SIDE_5 = 5;    // a = -1, right side
inline constexpr int DWQB_SIDE_10 = 10;  // a = +1, left side

// Residual and Jacobian of the intersection of the two curves in the solver context
// (x = (s1, s2)); stops the solver (iflag -1) once the squared distance is at most the
// context's threshold.
void Outline_Intersection_Fct(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);

// Sets the solver context: curve 1 = g1 at offset a1, curve 2 = g2 at offset a2. The
// records must live until the solve has run.
void Set_Outline_Intersection_Context(const DWQB_LINE_OUTLINE* g1, double a1, const DWQB_LINE_OUTLINE* g2, double a2,
                                      double threshold);

// Solves the intersection of the two curves of the context from (s1_start, s2_start)
// (at most 50 evaluations, tol = sqrt(threshold) * 0.001). Always stores the final x; 1
// when converged or stopped by the threshold, else 0.
int Solve_Outline_Intersection(double* s1, double* s2, double s1_start, double s2_start, double threshold);

// Where the straight line through the node with direction angle + 90 degrees meets the
// offset curve a of the line. 1 and *s updated; 0 (message printed, *s unchanged).
int Calc_Line_Node_Rot_Outline(const DWQB_NODE* node, const DWQB_LINE* line, double* s, double angle, double a);

// One corner at a node: the face of A on its side (flags_A) meets the face of B on its
// side. Either line may be null (free end). Returns the number of diagnostics printed.
int Line_Outline(const DWQB_NODE* node, DWQB_LINE* A, int flags_A, DWQB_OUTLINE_SEGMENT* A_first,
                 DWQB_OUTLINE_SEGMENT* A_second, DWQB_LINE* B, int flags_B, DWQB_OUTLINE_SEGMENT* B_first,
                 DWQB_OUTLINE_SEGMENT* B_second);

// Builds all ten segments of every line of the current model; needs the links of
// Winged_Edge_Structure. Returns the number of diagnostics printed (0 = clean).
int Set_Line_Outlines();

// Sagitta of a fillet arc of radius r over the chord (its magnitude |r| - sqrt(r² -
// chord²/4), negative for r > 0) and the sampling pieces of a fillet-arc half.
double Dwqb_Fillet_Sagitta(double r, double chord);
int Dwqb_Fillet_Pieces(double chord, double sagitta);
