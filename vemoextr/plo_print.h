// Node results and print-out of the plastic limit state of thin-walled sections.
//
// After a successful Calc_DWQB_PLO the limit strain plane is evaluated at the nodes of the
// outline triangulation of the current section (dwqbtri.h): strain (per mille), normal stress
// sigma, shear stress tau and comparison stress sigma_V = sqrt(sigma² + 3 tau²) (kN/cm²), with
// their extremes over the section and over each wall line; Print_DWQB_PLO writes the whole
// result into the print list.
//
// Reads the current thin-walled model and the current PLO mask (its laws of the final shear
// factor); single-threaded. Print-list texts are code-page bytes.
#pragma once

#include <cstdio>

#include "vemoextr/dwqbtri.h"
#include "vemoextr/plo.h"
#include "vemoextr/xmasque.h"

// Strain and the stresses {sigma, tau, sigma_V} of the limit state at a node, with the mask
// group of the node's line. 1 on success; with a missing node, mask, group, result or line
// list, or a failed evaluation, the outputs are zeroed and 0 returned. Null outputs skipped.
// tau is the line's shear stress times f_tau; when the shear was negligible (flag 0x2000) times
// f_sigma instead (0 without normal stresses), the load level of the plane shown.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(const DWQB_TRIANGULATION_NODE* node, MASK* mask,
                                                    const MASK_GROUP* group, const PLO_RESULT* result,
                                                    const PLO_LINE_RESULTS* lines, double* strain, double* stress);
// The same with the current PLO mask and the group of the node's line number.
int Get_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(const DWQB_TRIANGULATION_NODE* node, const PLO_RESULT* result,
                                                   const PLO_LINE_RESULTS* lines, double* strain, double* stress);

// Extremes over all nodes (strain, and stress triples component by component). 1 when every
// node was evaluated; a failed node is reported on standard output, skipped, and makes the
// result 0. No successful node: all outputs 0. Missing triangulation (or its node array),
// result or line list: zeroed, 0.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(const DWQB_OUTLINE_TRIANGULATION* triangulation,
                                                           const PLO_RESULT* result, const PLO_LINE_RESULTS* lines,
                                                           double* strain_min, double* strain_max, double* stress_min,
                                                           double* stress_max);
// The same over the nodes of one line, selected by line number.
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(const DWQB_OUTLINE_TRIANGULATION* triangulation,
                                                              int line_number, const PLO_RESULT* result,
                                                              const PLO_LINE_RESULTS* lines, double* strain_min,
                                                              double* strain_max, double* stress_min,
                                                              double* stress_max);
// The same over the nodes of one line, selected by its row in the section tables' line table
// (the node's line_row).
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_PLO_Result_MinMax(const DWQB_OUTLINE_TRIANGULATION* triangulation,
                                                           int line_row, const PLO_RESULT* result,
                                                           const PLO_LINE_RESULTS* lines, double* strain_min,
                                                           double* strain_max, double* stress_min, double* stress_max);

// The result into the print list: neutral line, twist derivative, with a line list the
// extremes over the nodes of the outline triangulation (centroid, principal axes, shear
// centre; default options), over the section and per line, then load factors, warping
// imbalance, utilisation. Without a triangulation the section and line blocks are left out.
// prefix null: "". 0 without file or result, else 1.
int Print_DWQB_PLO(FILE* file, int unused, const char* prefix, const MEMBER_FORCES* forces, const PLO_RESULT* result,
                   const PLO_LINE_RESULTS* lines);

// Print_DWQB_PLO without line list.
int Print_PLO_Result(FILE* file, const char* prefix, const MEMBER_FORCES* forces, const PLO_RESULT* result);
