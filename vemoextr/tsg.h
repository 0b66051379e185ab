// Partial internal forces of the wall lines of a thin-walled section.
//
// The shear forces and torsion moments of a member section are split over the wall lines of
// the current section by the unit partial forces of its line list (dwqb_tsv_lines.h): per
// line its two partial shear forces, its St. Venant torsion part, its shear stress and shear
// utilisation tau sqrt(3) / f_y; the sums over all lines give the equilibrium residuals.
// The plastic limit state (plo.h) lowers each line's yield strength by its utilisation.
//
// A line entry stands for itself when its nested list of pieces is missing or holds fewer
// than two pieces, else for its pieces (each by the same rule): these are the leaves. The
// flat view uses the entries of the top list only; the grouped view their leaves.
//
// Units: forces kN, moments kNcm, coordinates cm, stresses kN/cm² (section units).
// Ownership: a TSG_LINE_FORCES record belongs to the caller (Free_TSG_Line_Forces); it is one
// allocation, the entries directly behind the header.
#pragma once

#include "vemoextr/dwqb_tsv_lines.h"
#include "vemoextr/member_check_records.h"
#include "vemoextr/nchwdata.h"

struct TSG_LINE_FORCES {
    LINE_STRESSES* entries;  // behind this header, inside the same allocation
    int count;               // entries in use
    int capacity;            // entries allocated
    int cell_count;          // copied from the line list's header
    double u_max;            // largest shear utilisation of the entries, not below 0
    double dV_y;             // sum of the lines' V_y shares minus V_y, kN
    double dV_z;             // sum of the lines' V_z shares minus V_z, kN
    double zero;             // always 0
    double dT;               // torsion residual about the list's reference point, kNcm
};

// Partial forces of every line (flat: top entries; grouped: leaves) for the forces (section
// units) with the shear utilisation referred to f_y (kN/cm²). The record in *result is reused
// when its capacity suffices (at least max(line count, minimum capacity)), else replaced.
// 1 on success. 0: null result pointer; null forces or lines (*result untouched); allocation
// failure (*result freed and null); an item that cannot be found (record stays).
int Calc_TSG_Line_Forces(const MEMBER_FORCES* forces, const DWQB_TSG_LINES* lines, double f_y, TSG_LINE_FORCES** result,
                         int minimum_capacity, int grouped);
// Frees the record; nothing for null.
void Free_TSG_Line_Forces(TSG_LINE_FORCES* forces);

// Flat: the entry count; grouped: the number of leaves of all top entries. 0 for null.
int Count_TSG_Lines(const DWQB_TSG_LINES* lines, int grouped);
// The item of that index (flat or grouped view), or null. top_index receives the position of
// the top entry that holds it; leaf_offset -1 for a flat item or an entry without nested
// list, else the item's position among the leaves of its top entry. Either may be null.
const DWQB_TSG_LINE* Get_TSG_Line(const DWQB_TSG_LINES* lines, int index, int grouped, int* top_index,
                                  int* leaf_offset);
// The line's stresses: Calc_Member_Line_Stresses with the entry's unit partial forces.
// 1, or 0 when a record is null.
int Calc_TSG_Line_Stresses(const MEMBER_FORCES* forces, const DWQB_TSG_LINE* entry, double f_y, LINE_STRESSES* out);

// Leaves below a nested list: 1 for a missing list or one with fewer than two entries,
// else the sum over its entries' own nested lists.
int Count_TSG_Leaves(const DWQB_TSG_SUBLIST* list);
// The n-th leaf (from 0) below the entry; offset (may be null) receives the leaves passed
// over. An entry without group of its own, or an n beyond its leaves, answers itself with
// offset 0.
const DWQB_TSG_LINE* Find_TSG_Leaf(const DWQB_TSG_LINE* entry, int n, int* offset);
