// Plane-stress element kernels over interpolation types.
//
// A membrane element interpolates two fields: the in-plane rotation (first field, one
// value per node) and the displacement (u_x, u_y) (second field). Edge nodes of the full
// interpolation follow from the corner freedoms through the per-element edge blocks,
// which carry the drilling kinematics: along each edge the normal displacement is the
// cubic Hermite polynomial of the corner normal displacements and rotations, the
// tangential displacement is linear and the rotation is the derivative of the normal
// displacement along the edge. Element freedoms: u_x, u_y, theta node after node.
//
// Matrices are node-block packed over the corners (the descriptor's own GDESC);
// "Set" kernels clear their output first, "Add" kernels add to it. Q is the coefficient
// matrix handed to the type operation (fe_desc.h), with the Jacobian and all geometry
// folded in by the caller. The element data must have been filled by an initialiser below.
#pragma once

#include "fenetz/elements/fe_desc.h"
#include "fenetz/elements/fe_frames.h"

// Element-data initialisers: bind to the descriptor and fill the edge blocks.
void Init_Membrane_Tri3_Element(FE_ELEMENT_DATA* data, const FE_ELEMENT_DESC* desc, const TRI3_FRAME* frame);
void Init_Membrane_Quad4_Element(FE_ELEMENT_DATA* data, const FE_ELEMENT_DESC* desc, const double* P1, const double* P2,
                                 const double* P3, const double* P4);
void Init_Membrane_Line2_Element(FE_ELEMENT_DATA* data, const FE_ELEMENT_DESC* desc, const LINE_FRAME* frame);

GDESC* FE_Membrane_GDESC(const FE_ELEMENT_DATA* data);
void FE_Membrane_Clear_Matrix(const FE_ELEMENT_DATA* data, double* out);

// Stiffness of the displacement field (Q: 2^2 x d^2) or of the rotation field (Q: d^2).
int FE_Membrane_Displacement_Stiffness(const FE_ELEMENT_DATA* data, const double* Q, double* out);
int FE_Membrane_Displacement_Stiffness_Points(const FE_ELEMENT_DATA* data, const double* Q, int step, double* out);
int FE_Membrane_Add_Displacement_Stiffness(const FE_ELEMENT_DATA* data, const double* Q, double* out);
int FE_Membrane_Add_Displacement_Stiffness_Points(const FE_ELEMENT_DATA* data, const double* Q, int step, double* out);
int FE_Membrane_Add_Rotation_Stiffness(const FE_ELEMENT_DATA* data, const double* Q, double* out);
int FE_Membrane_Add_Rotation_Stiffness_Points(const FE_ELEMENT_DATA* data, const double* Q, int step, double* out);
// Mass-type matrices ∫ N^T Q N (Q: 2 x 2 row-major for the displacement, 1 value for the rotation);
// nothing is added without Q.
void FE_Membrane_Add_Displacement_Mass(const FE_ELEMENT_DATA* data, const double* Q /* or null */, double* out);
void FE_Membrane_Add_Rotation_Mass(const FE_ELEMENT_DATA* data, const double* Q /* or null */, double* out);
void FE_Membrane_Mass_Matrix(const FE_ELEMENT_DATA* data, const double* Q_u /* or null */,
                             const double* Q_theta /* or null */, double* out);
void FE_Membrane_Geometry_Mass_Blocks(const FE_ELEMENT_DATA* data, const double* values, double* out, int mode,
                                      int dofs);

// Load vectors (set): consistent node loads of coefficients over the basis (1, xi[, eta]).
void FE_Membrane_Rotation_Load_Vector(const FE_ELEMENT_DATA* data, const double* coefficients, int row_step,
                                      double* out, int basis_count);
void FE_Membrane_Displacement_Load_Vector(const FE_ELEMENT_DATA* data, const double* coefficients, int row_step,
                                          double* out, int basis_count);
void FE_Membrane_Rotation_Point_Load(const FE_ELEMENT_DATA* data, const double* point, const double* value,
                                     double* out);
void FE_Membrane_Displacement_Point_Load(const FE_ELEMENT_DATA* data, const double* point, const double* value,
                                         double* out);
// Linear loads over a sub-triangle (three reference points, map_step apart) or a sub-segment
// (two reference points) of the element, in the element's reference coordinates.
void FE_Membrane_Rotation_Area_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                         const double* coefficients, int row_step, double* out, int basis_count);
void FE_Membrane_Displacement_Area_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                             const double* coefficients, int row_step, double* out, int basis_count);
void FE_Membrane_Rotation_Line_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                         const double* coefficients, int row_step, double* out, int basis_count);
void FE_Membrane_Displacement_Line_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                             const double* coefficients, int row_step, double* out, int basis_count);
void FE_Membrane_Rotation_Gradient_Load(const FE_ELEMENT_DATA* data, const double* coefficients, int row_step,
                                        double* out, int basis_count);

// Node results at the corners, rows out_step apart, from the freedoms (corner groups node_step apart).
void FE_Membrane_Rotation_Node_Strains(const FE_ELEMENT_DATA* data, const double* Q, const double* freedoms,
                                       int node_step, double* out, int out_step);
void FE_Membrane_Displacement_Node_Strains(const FE_ELEMENT_DATA* data, const double* Q, const double* freedoms,
                                           int node_step, double* out, int out_step);
// Line elements only: adds the shear that the end moments imply.
void FE_Membrane_Add_Line_Shear(const FE_ELEMENT_DATA* data, const double d[2], const double* values, int value_step,
                                double* out, int out_step);
void FE_Membrane_Node_Strains(const FE_ELEMENT_DATA* data, const double d[2], const double* Q, const double* freedoms,
                              int node_step, double* out, int out_step);
void FE_Membrane_Rotation_Node_Values(const FE_ELEMENT_DATA* data, const double* Q, const double* freedoms,
                                      int node_step, double* out, int out_step);
void FE_Membrane_Displacement_Node_Values(const FE_ELEMENT_DATA* data, const double* Q /* or null */,
                                          const double* freedoms, int node_step, double* out, int out_step);
void FE_Membrane_Node_Values(const FE_ELEMENT_DATA* data, const double* Q_u /* or null */, const double* Q_theta,
                             const double* freedoms, int node_step, double* out, int out_step);
void FE_Membrane_Node_Basis(const FE_ELEMENT_DATA* data, const double* M, int ld, double* out, int out_step, int m);
void FE_Membrane_Quadratic_Form(const FE_ELEMENT_DATA* data, const double* S, const double* x, int step, double* out);
