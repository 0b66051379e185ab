// Node results and print-out of the plastic limit state of thin-walled sections.
//
// After a successful Calc_DWQB_PLO the limit strain plane is evaluated at the outline nodes of
// the current section's wall lines: strain (per mille), normal stress sigma, shear stress tau
// and comparison stress sigma_V = sqrt(sigma² + 3 tau²) (kN/cm²), with their extremes over the
// section and over each wall line; Print_DWQB_PLO writes the whole result into the print list.
//
// The nodes are the corner and arc points of the valid outline segments of every wall line
// (lines of kind 1 left out), which is where the extremes of a linear strain field over the
// wall outlines lie.
//
// Reads the current thin-walled model and the current PLO mask (its laws of the final shear
// factor); single-threaded. Print-list texts are code-page bytes.
#pragma once

#include <cstdio>
#include <vector>

#include "vemoextr/plo.h"
#include "vemoextr/xmasque.h"

// A node of a wall line's outline (model units, cm).
struct PLO_OUTLINE_NODE {
    int index;        // position in the node list
    int line_index;   // 0-based position of the line in the model
    int line_number;
    double y, z;
};

struct PLO_OUTLINE_NODES {
    std::vector<PLO_OUTLINE_NODE> nodes;
};

// The outline nodes of every wall line of the current model (kind 1 lines left out); null when
// a line has no outline or memory runs out. Free with Free_PLO_Outline_Nodes.
PLO_OUTLINE_NODES* Make_PLO_Outline_Nodes();
void Free_PLO_Outline_Nodes(PLO_OUTLINE_NODES* nodes);

// Strain and the stresses {sigma, tau, sigma_V} of the limit state at a node, with the mask
// group of the node's line. 1 on success; with a missing node, mask, group, result or line
// list, or a failed evaluation, the outputs are zeroed and 0 returned. Null outputs skipped.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(const PLO_OUTLINE_NODE* node, MASK* mask,
                                                    const MASK_GROUP* group,
                                                    const PLO_RESULT* result,
                                                    const PLO_LINE_RESULTS* lines, double* strain,
                                                    double* stress);
// The same with the current PLO mask and the group of the node's line number.
int Get_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(const PLO_OUTLINE_NODE* node,
                                                   const PLO_RESULT* result,
                                                   const PLO_LINE_RESULTS* lines, double* strain,
                                                   double* stress);

// Extremes over all nodes (strain, and stress triples component by component). 1 when every
// node was evaluated; a failed node is reported on standard output, skipped, and makes the
// result 0. No successful node: all outputs 0. Missing nodes, result or line list: zeroed, 0.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(const PLO_OUTLINE_NODES* nodes,
                                                           const PLO_RESULT* result,
                                                           const PLO_LINE_RESULTS* lines,
                                                           double* strain_min, double* strain_max,
                                                           double* stress_min, double* stress_max);
// The same over the nodes of one line, selected by line number.
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(
    const PLO_OUTLINE_NODES* nodes, int line_number, const PLO_RESULT* result,
    const PLO_LINE_RESULTS* lines, double* strain_min, double* strain_max, double* stress_min,
    double* stress_max);
// The same over the nodes of one line, selected by its position in the model.
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_PLO_Result_MinMax(
    const PLO_OUTLINE_NODES* nodes, int line_index, const PLO_RESULT* result,
    const PLO_LINE_RESULTS* lines, double* strain_min, double* strain_max, double* stress_min,
    double* stress_max);

// The result into the print list: neutral line, twist derivative, with a line list the
// extremes over the section and per line, load factors, warping imbalance, utilisation.
// prefix null: "". 0 without file or result, else 1.
int Print_DWQB_PLO(FILE* file, int unused, const char* prefix, const MEMBER_FORCES* forces,
                   const PLO_RESULT* result, const PLO_LINE_RESULTS* lines);

// Print_DWQB_PLO without line list.
int Print_PLO_Result(FILE* file, const char* prefix, const MEMBER_FORCES* forces,
                     const PLO_RESULT* result);
