// Dense strided kernels of the element library, the packed symmetric schemes,
// the edge condensation from a full interpolation onto an element's corner
// freedoms, and the evaluation of the polynomial tables.
//
// All kernels work on caller-owned runs of doubles addressed by a base pointer and
// strides counted in doubles; none keeps state. Row-major (i, j) lies at i*ld + j,
// column-major at i + j*ld. A packed symmetric matrix holds (i, j <= i) at
// i(i+1)/2 + j (the same order as the upper triangle column by column).
#pragma once

#include "fenetz/elements/fe_shapes.h"

// Index of (i, j) in a packed symmetric matrix, for either order of the arguments.
int Packed_Index(int i, int j);

void Dense_Zero(double* x, int n);
void Dense_Fill(double value, double* x, int n);
void Dense_Zero_Rows(double* x, int step, int n, int count);
void Dense_Fill_Rows(double value, double* x, int step, int n, int count);
void Dense_Negate(double* x, int n);
void Dense_Sub(const double* a, const double* b, double* out, int n);  // out = a - b
void Dense_Add(const double* x, double* y, int n);                     // y += x
void Dense_Add_Rows(const double* x, int x_step, double* y, int y_step, int n, int count);
void Dense_Scale_Copy(const double* x, double value, double* out, int n);
void Dense_Scale(double value, double* x, int n);
void Dense_Axpy(const double* x, double value, double* y, int n);
void Dense_Copy_Rows(const double* from, int from_step, double* to, int to_step, int n, int count);
double Dense_Dot(const double* x, const double* y, int n);
void Dense_Dot_Add(const double* x, const double* y, int n, double* out);

// y[i] = sum_k P[i + k*ld] x[k] (column-major P), i < rows; n = 0 clears y.
void Dense_MatVec_Cols(const double* P, int ld, const double* x, double* y, int rows, int n);
void Dense_MatVec_Cols_Add(const double* P, int ld, const double* x, double* y, int rows, int n);
// y[i] = sum_j P[i*ld + j] x[j] (row-major P); n = 0 clears y.
void Dense_MatVec_Rows(const double* P, int ld, const double* x, double* y, int rows, int n);
void Dense_MatVec_Rows_Add(const double* P, int ld, const double* x, double* y, int rows, int n);
void Dense_MatVec_Cols_Batch(const double* P, int ld, const double* x, int x_step, double* y, int y_step, int rows,
                             int count, int n);
void Dense_MatVec_Rows_Batch(const double* P, int ld, const double* x, int x_step, double* y, int y_step, int rows,
                             int count, int n);
void Dense_MatVec_Rows_Add_Strided(const double* P, int ld, const double* x, int x_step, double* y, int y_step,
                                   int rows, int count, int n);
void Dense_MatVec_Cols_Add_Batch(const double* P, int P_step, const double* x, int x_step, double* y, int y_step,
                                 int rows, int n, int count);
void Dense_MatVec_Rows_Add_Batch(const double* P, int P_step, const double* x, int x_step, double* y, int y_step,
                                 int rows, int n, int count);
// R[j*R_step + i] = sum_k P[i + k*P_step] Q[j + k*Q_step], i < a, j < b; n = 0 clears b rows of a.
void Dense_TransMat_Mat(const double* P, int P_step, const double* Q, int Q_step, double* R, int R_step, int a, int b,
                        int n);
// y = S x with S packed symmetric of order n; n = 0 leaves y.
void Dense_SymPacked_MatVec(const double* S, const double* x, double* y, int n);
void Dense_SymPacked_MatVec_Batch(const double* S, const double* x, int x_step, double* y, int y_step, int n,
                                  int count);
// Per pass: t = Q x (Q m x m2 column-major), y[i] += sum_{j<m} P[i*P_ld + j] t[j]. Returns 1, or 0
// (nothing added) when m or m2 is 0 or the work vector cannot be had.
int Dense_Triple_Product_Add(const double* P, int P_ld, const double* Q, int Q_ld, const double* x, int x_step,
                             double* y, int y_step, int rows, int passes, int m, int m2);

// Node-block packed matrices (layout as below: block (i, j <= i) of d_i x d_j, row-major with
// row step d_j, at block_offset[i(i+1)/2 + j]).
// y += x, block by block; both in the same layout.
void Dense_Block_Add(const double* x, double* y, const int* dofs_per_node, const int* block_offset, int nodes);
// out block (i, j) += A_i Q^T A_j^T for every node pair j <= i, A_i the d_i rows of node i in A
// (row-major, rows A_ld apart, nodes one after the other), Q m x m column-major (for a symmetric
// Q this is the congruence A Q A^T). Returns 1, or 0 (nothing added) when m is 0 or the work
// vector cannot be had.
int Dense_Block_Triple_Product(const double* A, int A_ld, const double* Q, int Q_ld, double* out,
                               const int* dofs_per_node, const int* block_offset, int nodes, int m);

// Node-block packed (blocks d_i x d_j of node pairs j <= i at block_offset[i(i+1)/2 + j])
// to the DOF-level packed lower triangle (D(D+1)/2 doubles).
void Dense_Unpack_Node_Blocks(const double* blocks, const int* dofs_per_node, const int* block_offset, double* out,
                              int nodes);

// Edge condensation. T blocks per edge: start-corner rows (h x K), edge-DOF rows (h x x),
// end-corner rows (h x K), h = g*e; consecutive edges block_size doubles apart.
// element vector += T^T full-node vector.
void Condense_Edge_Vector(const double* T, int block_size, const double* full, double* element, int corner_stride,
                          int edge_base, int edge_stride, int component_offset, int e, int K, int x, int g, int edges,
                          int closed);
// full-node vector += T element vector.
void Expand_Edge_Vector(const double* T, int block_size, const double* element, int corner_stride, int edge_base,
                        int edge_stride, double* full, int component_offset, int e, int K, int x, int g, int edges,
                        int closed);
// element matrix (node-block packed over corner and edge-DOF groups) += T^T M T, with M the
// full-node matrix as e x e node-pair blocks packed over the full nodes. Returns 1, or 0 when
// the scratch area cannot be had (nothing added).
int Condense_Edge_Matrix(const double* T, int block_size, const double* full, double* element, int component_offset,
                         int e, int K, int x, int g, int edges, int closed);

// Polynomial evaluation in the FE_POLYNOM layout (coefficient of x0^e0 ... at sum e_k (g+1)^k).
double FE_Polynom_Eval(int v, int g, const double* coefficients, const double* point);
// Function i of a polynomial table at a point with min(variables, table's) variables; 0 for an
// index at or beyond the table's rows.
double FE_Polynom_Value(const FE_CONST_MATRIX* table, int i, int variables, const double* point);
// out (functions x q) cleared, then out[i*q + k] += sum_p N_i(point p) value[p*q + k]; returns the end.
double* FE_Polynom_Scatter(int functions, const FE_CONST_MATRIX* table, int variables, int point_count,
                           const double* points, int q, const double* values, double* out);
// out (q values) cleared, then out[k] += sum_i N_i(point) value[i*q + k].
void FE_Polynom_Interpolate(int functions, const FE_CONST_MATRIX* table, int variables, const double* point, int q,
                            const double* values, double* out);
