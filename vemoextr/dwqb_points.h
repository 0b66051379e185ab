// Point tables and wall chains of QUERSCHNITT_TABLES, filled from the last analysis of
// the thin-walled model for the member checks: per line 11 stations (s = 0.2 k - 1) with
// three points each (centre line, face a = +1, face a = -1) carrying coordinates,
// thickness, warping ordinate and the unit stress coefficients in the principal axes;
// the c/t rows of the wall chains; the model box; the move and turn of the model.
//
// Unit coefficients: normal stress per unit N, M_1 (about xi), M_2 (about eta), B; shear
// stress per unit V_1 (along xi), V_2 (along eta), T, T_w. Units as the model (cm).
#pragma once

// 0 on success (also with no rows); 10 when a row's line number has no line in the model
// (the rows before it are filled).
int Fill_Querschnitt_Point_Coefficients();

// 0 when there are no rows or all were done; 11 when a row's line number has no line.
int Copy_DWQB_Chains_to_Tables();

// 0 and the tables' box when it is valid (y_min < y_max and z_min < z_max); else 1 and
// the box of the model's walls (each end widened by half the thickness across the
// line); all 0 and 1 without lines. Null outputs are skipped.
int Get_DWQB_Model_Box(double* y_min, double* z_min, double* y_max, double* z_max);

// Moves every node by (move_rotate[0], move_rotate[1]), turns it by move_rotate[2] about
// the origin and rebuilds the geometry of every line with both nodes. 1; 0 for null.
int Transform_DWQB_Model(const double move_rotate[3]);

// 1 and the wall-chain fields of the first line of that number; 0 when there is none.
int Get_DWQB_Line_Chain(int line_number, int* chain_kind, int* chain_first, int* chain_start_rev, double* red_start,
                        int* chain_last, int* chain_end_fwd, double* red_end, double* c_flat, double* t_flat);
