// Loads at the load points: the number of load combinations of the load table, the summed load
// of one group and combination with its moment referred to the point the caller needs, the
// equilibrium test of one combination and the print of the load table.
//
// Units: forces N, moments Nmm, lengths mm, angles degrees; the prints show kN and kNm (or the
// table's display unit). The model is the caller's; the functions keep no state.
#pragma once

#include <cstdio>

struct KNOTENBLECH_MODEL;

// Sets lk_count to the largest combination number of the rows of active groups; returns the
// number of loaded rows (load-introduction groups within the offered slots with a value above
// 0.001), or 1 when there is none. When the number changes, the result blocks are reset to the
// new number (Init_LK_Results), so that lk_count always matches the owned array.
int Check_Load_Table(KNOTENBLECH_MODEL* model);

// Sums the rows of combination lk for the group (kind 1 bolt group, 2 weld group; group 1..10)
// when that group is in load introduction. profile_reference 1: the moment about the load point
// in the axes of the connection profile; 0: about the load point in the node axes. Each output
// may be null; zeros when no row matched. 1 when a row matched, else 0.
int Get_Group_Load(KNOTENBLECH_MODEL* model, int kind, int group, int lk, double* f_x, double* f_y, double* m_z,
                   int profile_reference);

// Whether the loads of combination lk (from 1) are in equilibrium by themselves (only for a
// plate without load-transfer groups, which has no real support). Stores equilibrium_flag in the
// combination's result block and prints the verdict (level > 1 also the tolerances; level <= 1
// prints nothing for a combination in equilibrium). 0 in equilibrium or not tested, 1 not.
int Check_LK_Equilibrium(KNOTENBLECH_MODEL* model, int lk, FILE* oli, int level);

// The table of the loads of the load-introduction groups ("Schnittgrößen"); nothing for a null
// file or model or an empty table.
void Print_Load_Table(KNOTENBLECH_MODEL* model, FILE* oli, int level);
