// Plate element kernels: the discrete-Kirchhoff construction of every plate element over
// interpolation types.
//
// A plate element interpolates two fields: the rotations (beta_x, beta_y) = (dw/dx, dw/dy)
// (first field, quadratic) and the deflection w (second field, cubic along the edges). The
// edge nodes of both follow from the corner freedoms through per-element edge blocks that hold
// the Kirchhoff conditions of each edge: at the middle of an edge the tangential rotation is
// the slope of the cubic deflection and the normal rotation is the mean of the end values; the
// deflection at the third points is the Hermite cubic of the end deflections and slopes.
// Element freedoms: w, beta_x, beta_y node after node (corner stride 3).
//
// Matrices are node-block packed over the corners (the descriptor's own GDESC); vectors hold
// the element freedoms. Q is the coefficient matrix of the type operation (fe_desc.h), with the
// Jacobian, material and length folded in by the caller. The element data must have been
// filled by one of the initialisers; the kernels do not check their arguments.
#pragma once

#include "fenetz/elements/fe_desc.h"
#include "fenetz/elements/fe_frames.h"

// Element-data initialisers: fill the edge blocks of every edge from the frame's corners, then
// bind the descriptor and its three type handles.
void Init_Plate_Tri3_Element(FE_ELEMENT_DATA* data, const FE_ELEMENT_DESC* desc, const TRI3_FRAME* frame);
void Init_Plate_Quad4_Element(FE_ELEMENT_DATA* data, const FE_ELEMENT_DESC* desc, const QUAD4_FRAME* frame);
void Init_Plate_Line2_Element(FE_ELEMENT_DATA* data, const FE_ELEMENT_DESC* desc, const LINE_FRAME* frame);

GDESC* FE_Plate_GDESC(const FE_ELEMENT_DATA* data);
void FE_Plate_Clear_Matrix(const FE_ELEMENT_DATA* data, double* out);

// Bending stiffness of the rotation field (Q: 2^2 x d^2 row-major), condensed: out is set.
void FE_Plate_Rotation_Stiffness(const FE_ELEMENT_DATA* data, const double* Q, double* out);
// The same summed over the Gauss points of the type's rule (Q per point, step doubles apart).
void FE_Plate_Rotation_Stiffness_Points(const FE_ELEMENT_DATA* data, const double* Q, int step, double* out);
// out += condensed ∫ N^T Q N of the rotation field (Q 2 x 2 row-major) or of the deflection
// field (Q one value); nothing without Q.
void FE_Plate_Add_Rotation_Mass(const FE_ELEMENT_DATA* data, const double* Q /* or null */, double* out);
void FE_Plate_Add_Deflection_Mass(const FE_ELEMENT_DATA* data, const double* Q /* or null */, double* out);
// Clears out, then adds both mass forms that are given.
void FE_Plate_Mass_Matrix(const FE_ELEMENT_DATA* data, const double* Q_w /* or null */,
                          const double* Q_beta /* or null */, double* out);
void FE_Plate_Geometry_Mass_Blocks(const FE_ELEMENT_DATA* data, const double* values, double* out, int mode, int dofs);

// Load vectors (out set): consistent node loads of coefficients over the basis (1, xi[, eta]),
// row_step doubles apart, basis_count rows; rotation field two components (moments m_x, m_y),
// deflection field one (pressure).
void FE_Plate_Rotation_Load_Vector(const FE_ELEMENT_DATA* data, const double* coefficients, int row_step, double* out,
                                   int basis_count);
void FE_Plate_Deflection_Load_Vector(const FE_ELEMENT_DATA* data, const double* coefficients, int row_step, double* out,
                                     int basis_count);
// Linear loads over a sub-triangle (three reference points map_step apart) or a sub-segment
// (two points), a point load at a reference point, and the gradient load of the rotation field.
void FE_Plate_Rotation_Area_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                      const double* coefficients, int row_step, double* out, int basis_count);
void FE_Plate_Deflection_Area_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                        const double* coefficients, int row_step, double* out, int basis_count);
void FE_Plate_Rotation_Line_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                      const double* coefficients, int row_step, double* out, int basis_count);
void FE_Plate_Deflection_Line_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                        const double* coefficients, int row_step, double* out, int basis_count);
void FE_Plate_Rotation_Point_Load(const FE_ELEMENT_DATA* data, const double* point, const double* value, double* out);
void FE_Plate_Deflection_Point_Load(const FE_ELEMENT_DATA* data, const double* point, const double* value, double* out);
// The rotation field's gradient load: per basis row the gradients (d/dξ, d/dη) of beta_x, then of beta_y.
void FE_Plate_Rotation_Gradient_Load(const FE_ELEMENT_DATA* data, const double* coefficients, int row_step, double* out,
                                     int basis_count);

// Node results at the corners, rows out_step apart, from the freedoms (corner groups node_step
// apart). Strains of the rotation field: out row = Q (s x 2d, column-major) times the
// reference gradients of (beta_x, beta_y) at the corner; for the plate Q is the negated
// recovery matrix, so the rows are (m_x, m_y, m_xy) on areas and (M_1, M_2) on lines.
void FE_Plate_Rotation_Node_Strains(const FE_ELEMENT_DATA* data, const double* Q, const double* freedoms, int node_step,
                                    double* out, int out_step);
// Constant shear from the corner moments: lines V = (M(2) - M(1)) . (terms[0], terms[1]) into
// column 0 of both rows (terms: dx/L², dy/L²); triangles q_x = dm_x/dx + dm_xy/dy,
// q_y = dm_xy/dx + dm_y/dy into columns 0-1 of all three rows (terms: the inverse Jacobian
// dxi/dx, dxi/dy, deta/dx, deta/dy). Other elements: nothing.
void FE_Plate_Shear_From_Moments(const FE_ELEMENT_DATA* data, const double* terms, const double* moments, int row_step,
                                 double* out, int out_step);
// Moments into columns 0.., then the shear into the columns after them (3 on areas, 0 on lines
// with the moments from column 1).
void FE_Plate_Node_Strains(const FE_ELEMENT_DATA* data, const double* terms, const double* Q, const double* freedoms,
                           int node_step, double* out, int out_step);
// -(Q beta) at the corners (Q 2 x 2 column-major); rows cleared without Q.
void FE_Plate_Rotation_Node_Values(const FE_ELEMENT_DATA* data, const double* Q /* or null */, const double* freedoms,
                                   int node_step, double* out, int out_step);
// Bedding reaction -k w at the corners of an area; on a line the end values -k (m0 - e) and
// -k (m0 + e) of the cubic deflection (m0 = ∫ w, e = ∫ xi w - m0/2 over 0..1); zeros without k.
void FE_Plate_Deflection_Node_Values(const FE_ELEMENT_DATA* data, const double* k /* or null */, const double* freedoms,
                                     int node_step, double* out, int out_step);
// Both: the deflection value into column 0, the rotation values into columns 1-2.
void FE_Plate_Node_Values(const FE_ELEMENT_DATA* data, const double* k /* or null */, const double* Q /* or null */,
                          const double* freedoms, int node_step, double* out, int out_step);
void FE_Plate_Node_Basis(const FE_ELEMENT_DATA* data, const double* M, int ld, double* out, int out_step, int m);
void FE_Plate_Quadratic_Form(const FE_ELEMENT_DATA* data, const double* S, const double* x, int step, double* out);
