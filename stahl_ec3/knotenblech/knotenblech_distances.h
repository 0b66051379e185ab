// Bolt distances on the gusset plate and the two smoothing radii of the finite-element results.
//
// Units: mm. The functions read the model and change nothing; arrays are the caller's.
#pragma once

struct KNOTENBLECH_MODEL;
struct NUMBERED_POINT;

// Edge distance e_1 = e_2 = shortest distance of bolt k from the outline edges (the closing
// edge included; 0 without corners) and spacing p_1 = p_2 = shortest distance from bolt k to the
// other bolts (0 without another bolt). Every output pointer may be null; an index outside
// 0..m-1 gives zeros.
void Get_Bolt_Distances(int n, const NUMBERED_POINT* outline, int m, const NUMBERED_POINT* bolts, int k, double* e_1,
                        double* e_2, double* p_1, double* p_2);

// Radius along the welds: the shortest single weld of the weld groups in load transfer (or in
// load introduction with elastic support) divided by 24; 0 when there is none.
double Calc_Weld_Smoothing_Radius(const KNOTENBLECH_MODEL* model);

// Radius over the plate from the smallest hole (0.3 d0), the shortest weld (/24) and the shortest
// outline edge (/4); never negative.
double Calc_Plate_Smoothing_Radius(const KNOTENBLECH_MODEL* model);
