// Stresses at the stress points of QUERSCHNITT_TABLES and the transformation of member
// forces into the axes of the section model.
//
// Forces in kN, moments in kNcm, bimoment in kNcm²; stresses in kN/cm² in the tables
// (Get_Querschnitt_Line_Stresses returns N/mm², ten times the table values).
// Force order of MEMBER_FORCES: N, V_y, V_z, T, M_y, M_z, T_w, B.
#pragma once

// Stresses (sigma, tau, von Mises) at every stress point for the forces adapted to the
// tables' model type, and their extremes with indices. 0.
int Calc_Querschnitt_Stresses(double N, double V_y, double V_z, double T, double M_y, double M_z, double T_w, double B);
// The same with T_w = 0.
int Calc_Querschnitt_Stresses_No_Tw(double N, double V_y, double V_z, double T, double M_y, double M_z, double B);

// Row kind of a classification row (-2 outside the rows or unclassified) with its c/t
// (at least 1) and its end stresses in N/mm², taken inward by the end fractions; all 0
// for -2. Null outputs are skipped.
int Get_Querschnitt_Line_Stresses(int row, double* c_t, double* sigma_start, double* sigma_end);

// Replaces the eight forces by those the section model of that type takes. 1.
int Transform_Member_Forces(double* N, double* V_y, double* V_z, double* T, double* M_y, double* M_z, double* T_w,
                            double* B, double angle, int model_type);

// Moves forces referred to (y_1, z_1) to the point of N (y_2, z_2) and the shear
// reference point (y_3, z_3), adds N omega to B and turns them by the angle; the second
// undoes it. 0. Null force pointers are not allowed (0 returned, nothing changed).
int Shift_Rotate_Member_Forces(double y_1, double z_1, double omega, double angle, double y_2, double z_2, double y_3,
                               double z_3, double* N, double* V_y, double* V_z, double* T, double* M_y, double* M_z,
                               double* T_w, double* B);
int Unrotate_Unshift_Member_Forces(double y_1, double z_1, double omega, double angle, double y_2, double z_2,
                                   double y_3, double z_3, double* N, double* V_y, double* V_z, double* T, double* M_y,
                                   double* M_z, double* T_w, double* B);
