/*
 * Builds stiffness and mass matrices, load vectors and node results of membrane elements whose
 * fields carry extra values on the edges. An Init call stores the descriptor, three field handles
 * and, per edge, the blocks that express its inner values through the displacements and rotations
 * of its two corners; the other calls depend on these. Matrices and loads are formed for the full
 * field and condensed to corner unknowns, while results go the opposite way: corner freedoms are
 * expanded first, then evaluated. Displacement and rotation are separate fields with their own
 * blocks.
 */
#include "fenetz/elements/fe_membrane_kernels.h"

#include <cmath>
#include <cstddef>

#include "fenetz/elements/fe_condensed_field.h"
#include "fenetz/elements/fe_dense.h"

namespace {

using fe_condensed::Add_Condensed;
using fe_condensed::Expand;
using fe_condensed::Field;
using fe_condensed::kCornerStride;
using fe_condensed::Set_Condensed;

// Sizes the local full vectors below; a field with more values than this would overrun them.
constexpr int kMaxFull = 24;  // 12-node square, two components

// The 2 and 1 place a single rotation component third at each corner, after u_x and u_y; the
// displacement field starts at 0 with two components.
Field Rotation_Field(const FE_ELEMENT_DATA* d) {
    return {d->type[0],          d->blocks + d->block_position_1, d->desc->block_size_1, 2, 1, d->desc->condensed_1,
            d->desc->full_dofs_1};
}

Field Displacement_Field(const FE_ELEMENT_DATA* d) {
    return {d->type[1],          d->blocks + d->block_position_2, d->desc->block_size_2, 0, 2, d->desc->condensed_2,
            d->desc->full_dofs_2};
}

// Clears out over dof_count entries before condensing, so a second load written to the same target
// replaces the first; the caller has to sum separate vectors. Edge count and the closed flag come
// from the descriptor, which lets one call serve triangle, quadrilateral and line.
void Condense_Vector(const FE_ELEMENT_DATA* d, const Field& f, const double* full, double* out) {
    Dense_Zero(out, d->desc->dof_count);
    Condense_Edge_Vector(f.T, f.block_size, full, out, kCornerStride, kCornerStride, kCornerStride, f.offset, f.e,
                         kCornerStride, d->desc->extra_per_edge, f.g, d->desc->edges, d->desc->closed);
}

void Rotation_Mass(const FE_ELEMENT_DATA* d, const double* Q, double* out) {
    Add_Condensed(
        d, Rotation_Field(d), [&](const FE_DISPL_TYPE* t, double* b) { FE_Displ_Mass_Blocks(t, Q, b); }, out);
}

void Displacement_Mass(const FE_ELEMENT_DATA* d, const double* Q, double* out) {
    Add_Condensed(
        d, Displacement_Field(d), [&](const FE_DISPL_TYPE* t, double* b) { FE_Displ_Mass_Blocks(t, Q, b); }, out);
}

// Edge blocks of one edge from its vector (dx, dy).
void Write_Edge_Blocks(double dx, double dy, double* theta_block, double* u_block) {
    // An edge without length keeps its direction, L and 1/L at 0, so nothing is divided by zero.
    // The rotation factors then reduce to -0.25 per corner rotation and the displacement factors
    // to 20/27 and 7/27.
    double cx = 0.0, cy = 0.0, L = 0.0;
    if (dx * dx + dy * dy > 0.0) {
        L = std::sqrt(dx * dx + dy * dy);
        cx = dx / L;
        cy = dy / L;
    }
    const double rL = L > 0.0 ? 1.0 / L : 0.0;
    // Rotation at the middle of the edge for a cubic deflection: 1.5 / L times the difference of
    // the corner displacements across the edge, minus a quarter of each corner rotation. The order
    // is u_x, u_y, theta of the start corner, then of the end corner. A rigid turn by t gives 1.5
    // t - 0.5 t = t. Edge (3, 0) gives 0, -0.5, -0.25, 0, 0.5, -0.25.
    const double th[6] = {1.5 * cy * rL, -1.5 * cx * rL, -0.25, -1.5 * cy * rL, 1.5 * cx * rL, -0.25};
    for (int i = 0; i < 6; ++i) theta_block[i] = th[i];
    // Displacements at the third points of the edge, cubic across it and linear along it. Across,
    // the start corner counts 20/27 at the first point and 7/27 at the second; along the edge the
    // 2/27 corrects these to 18/27 = 2/3 and 9/27 = 1/3. A corner rotation adds 4/27 L at the
    // nearer point and 2/27 L at the farther one, across the edge only.
    const double a = 2.0 / 27.0, b = 4.0 / 27.0;
    const double n20 = 20.0 / 27.0, n7 = 7.0 / 27.0;
    const double cxx = cx * cx, cyy = cy * cy, cxy = cx * cy;
    // Each group of three holds the factors for one edge value: u_x and u_y at the first third
    // point, then at the second. Edge (3, 0) begins with 18/27, 0, 0 and 0, 20/27, 12/27.
    const double u[24] = {// start-corner rows (u_x, u_y, theta of the start corner)
                          n20 - a * cxx, -a * cxy, -b * L * cy,  //
                          -a * cxy, n20 - a * cyy, b * L * cx,   //
                          n7 + a * cxx, a * cxy, -a * L * cy,    //
                          a * cxy, n7 + a * cyy, a * L * cx,     //
                          // end-corner rows
                          n7 + a * cxx, a * cxy, a * L * cy,    //
                          a * cxy, n7 + a * cyy, -a * L * cx,   //
                          n20 - a * cxx, -a * cxy, b * L * cy,  //
                          -a * cxy, n20 - a * cyy, -b * L * cx};
    for (int i = 0; i < 24; ++i) u_block[i] = u[i];
}

// desc is kept as a pointer and must outlive data. The rotation blocks of all edges come first, 6
// values each, then the displacement blocks, 24 each: a triangle has its displacement part at
// position 18 and fills 90 values. Edge k has to start at corner k.
void Bind(FE_ELEMENT_DATA* data, const FE_ELEMENT_DESC* desc, const double* edge_vectors, int edges) {
    data->desc = desc;
    FE_Store_Handle(&data->type[0], desc->field_1);
    FE_Store_Handle(&data->type[1], desc->field_2);
    FE_Store_Handle(&data->type[2], desc->geometry);
    data->block_position_1 = 0;
    data->block_position_2 = static_cast<uint16_t>(6 * edges);
    for (int k = 0; k < edges; ++k)
        Write_Edge_Blocks(edge_vectors[2 * k], edge_vectors[2 * k + 1], data->blocks + 6 * k,
                          data->blocks + 6 * edges + 24 * k);
}

bool Is_Line(const FE_ELEMENT_DATA* d) { return d->desc->gdesc->element_dimension == 1; }

}  // namespace

void Init_Membrane_Tri3_Element(FE_ELEMENT_DATA* data, const FE_ELEMENT_DESC* desc, const TRI3_FRAME* frame) {
    // The corners are rebuilt from P1 and the Jacobian columns, then the edges run 1-2, 2-3, 3-1.
    // Columns (4, 0) and (0, 3) give the edges (4, 0), (-4, 3) and (0, -3), which sum to zero.
    const double x1 = frame->x1, y1 = frame->y1;
    const double x2 = x1 + frame->J11, y2 = y1 + frame->J21;
    const double x3 = x1 + frame->J12, y3 = y1 + frame->J22;
    const double edges[6] = {x2 - x1, y2 - y1, x3 - x2, y3 - y2, x1 - x3, y1 - y3};
    Bind(data, desc, edges, 3);
}

void Init_Membrane_Quad4_Element(FE_ELEMENT_DATA* data, const FE_ELEMENT_DESC* desc, const double* P1, const double* P2,
                                 const double* P3, const double* P4) {
    // The last edge closes the outline from P4 back to P1; corners in another order would tie the
    // blocks to the wrong sides.
    const double edges[8] = {P2[0] - P1[0], P2[1] - P1[1], P3[0] - P2[0], P3[1] - P2[1],
                             P4[0] - P3[0], P4[1] - P3[1], P1[0] - P4[0], P1[1] - P4[1]};
    Bind(data, desc, edges, 4);
}

void Init_Membrane_Line2_Element(FE_ELEMENT_DATA* data, const FE_ELEMENT_DESC* desc, const LINE_FRAME* frame) {
    const double edges[2] = {frame->dx, frame->dy};
    Bind(data, desc, edges, 1);
}

GDESC* FE_Membrane_GDESC(const FE_ELEMENT_DATA* data) { return data->desc->gdesc; }

void FE_Membrane_Clear_Matrix(const FE_ELEMENT_DATA* data, double* out) { Dense_Zero(out, data->desc->packed_size); }

int FE_Membrane_Displacement_Stiffness(const FE_ELEMENT_DATA* data, const double* Q, double* out) {
    // Without a material matrix the call returns 0 and leaves out as it was, not cleared, so a
    // caller that goes on adding must clear it first.
    if (Q == nullptr) return 0;
    Set_Condensed(
        data, Displacement_Field(data), [&](const FE_DISPL_TYPE* t, double* b) { FE_Displ_Stiffness_Blocks(t, Q, b); },
        out);
    return 1;
}

// Variant with separate material values per integration point; step is the distance in Q from one
// point to the next.
int FE_Membrane_Displacement_Stiffness_Points(const FE_ELEMENT_DATA* data, const double* Q, int step, double* out) {
    if (Q == nullptr) return 0;
    Set_Condensed(
        data, Displacement_Field(data),
        [&](const FE_DISPL_TYPE* t, double* b) { FE_Displ_Stiffness_Blocks_Points(t, Q, step, b); }, out);
    return 1;
}

// Accumulates into out, which must therefore hold a cleared or partly summed matrix; 0 means that
// Q was null and nothing was added.
int FE_Membrane_Add_Displacement_Stiffness(const FE_ELEMENT_DATA* data, const double* Q, double* out) {
    if (Q == nullptr) return 0;
    Add_Condensed(
        data, Displacement_Field(data), [&](const FE_DISPL_TYPE* t, double* b) { FE_Displ_Stiffness_Blocks(t, Q, b); },
        out);
    return 1;
}

int FE_Membrane_Add_Displacement_Stiffness_Points(const FE_ELEMENT_DATA* data, const double* Q, int step, double* out) {
    if (Q == nullptr) return 0;
    Add_Condensed(
        data, Displacement_Field(data),
        [&](const FE_DISPL_TYPE* t, double* b) { FE_Displ_Stiffness_Blocks_Points(t, Q, step, b); }, out);
    return 1;
}

// Same condensation as for the displacements but through the rotation blocks, so both parts can be
// summed in one corner matrix.
int FE_Membrane_Add_Rotation_Stiffness(const FE_ELEMENT_DATA* data, const double* Q, double* out) {
    if (Q == nullptr) return 0;
    Add_Condensed(
        data, Rotation_Field(data), [&](const FE_DISPL_TYPE* t, double* b) { FE_Displ_Stiffness_Blocks(t, Q, b); },
        out);
    return 1;
}

int FE_Membrane_Add_Rotation_Stiffness_Points(const FE_ELEMENT_DATA* data, const double* Q, int step, double* out) {
    if (Q == nullptr) return 0;
    Add_Condensed(
        data, Rotation_Field(data),
        [&](const FE_DISPL_TYPE* t, double* b) { FE_Displ_Stiffness_Blocks_Points(t, Q, step, b); }, out);
    return 1;
}

void FE_Membrane_Add_Displacement_Mass(const FE_ELEMENT_DATA* data, const double* Q, double* out) {
    if (Q != nullptr) Displacement_Mass(data, Q, out);
}

void FE_Membrane_Add_Rotation_Mass(const FE_ELEMENT_DATA* data, const double* Q, double* out) {
    if (Q != nullptr) Rotation_Mass(data, Q, out);
}

void FE_Membrane_Mass_Matrix(const FE_ELEMENT_DATA* data, const double* Q_u, const double* Q_theta, double* out) {
    // Has to come first because both mass calls only add. A null matrix leaves its part out, and
    // two nulls give a zero matrix.
    FE_Membrane_Clear_Matrix(data, out);
    FE_Membrane_Add_Displacement_Mass(data, Q_u, out);
    FE_Membrane_Add_Rotation_Mass(data, Q_theta, out);
}

void FE_Membrane_Geometry_Mass_Blocks(const FE_ELEMENT_DATA* data, const double* values, double* out, int mode,
                                      int dofs) {
    // Goes straight to the geometry type; the edge blocks take no part, so nothing is condensed
    // here.
    FE_Displ_Mass_Blocks_Expanded(data->type[2], values, out, mode, dofs);
}

void FE_Membrane_Rotation_Load_Vector(const FE_ELEMENT_DATA* data, const double* coefficients, int row_step,
                                      double* out, int basis_count) {
    const Field f = Rotation_Field(data);
    double full[kMaxFull];
    // The load is first formed on all values of the field, edge values included; condensing then
    // moves the edge shares to the corner displacements and rotations.
    FE_Displ_Load_Vector(f.type, coefficients, row_step, full, basis_count);
    Condense_Vector(data, f, full, out);
}

void FE_Membrane_Displacement_Load_Vector(const FE_ELEMENT_DATA* data, const double* coefficients, int row_step,
                                          double* out, int basis_count) {
    const Field f = Displacement_Field(data);
    double full[kMaxFull];
    FE_Displ_Load_Vector(f.type, coefficients, row_step, full, basis_count);
    Condense_Vector(data, f, full, out);
}

void FE_Membrane_Rotation_Point_Load(const FE_ELEMENT_DATA* data, const double* point, const double* value,
                                     double* out) {
    const Field f = Rotation_Field(data);
    double full[kMaxFull];
    FE_Displ_Point_Load(f.type, point, value, full);
    Condense_Vector(data, f, full, out);
}

void FE_Membrane_Displacement_Point_Load(const FE_ELEMENT_DATA* data, const double* point, const double* value,
                                         double* out) {
    // Through the displacement blocks a force near an edge can also load the corner rotations,
    // since the edge values depend on them.
    const Field f = Displacement_Field(data);
    double full[kMaxFull];
    FE_Displ_Point_Load(f.type, point, value, full);
    Condense_Vector(data, f, full, out);
}

void FE_Membrane_Rotation_Area_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                         const double* coefficients, int row_step, double* out, int basis_count) {
    const Field f = Rotation_Field(data);
    // Starts at zero so that entries the edge load does not write enter the condensation as 0.
    double full[kMaxFull] = {};
    FE_Displ_Area_Edge_Load(f.type, map, map_step, coefficients, row_step, full, basis_count);
    Condense_Vector(data, f, full, out);
}

void FE_Membrane_Displacement_Area_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                             const double* coefficients, int row_step, double* out, int basis_count) {
    const Field f = Displacement_Field(data);
    double full[kMaxFull] = {};
    FE_Displ_Area_Edge_Load(f.type, map, map_step, coefficients, row_step, full, basis_count);
    Condense_Vector(data, f, full, out);
}

void FE_Membrane_Rotation_Line_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                         const double* coefficients, int row_step, double* out, int basis_count) {
    const Field f = Rotation_Field(data);
    double full[kMaxFull] = {};
    FE_Displ_Line_Edge_Load(f.type, map, map_step, coefficients, row_step, full, basis_count);
    Condense_Vector(data, f, full, out);
}

void FE_Membrane_Displacement_Line_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                             const double* coefficients, int row_step, double* out, int basis_count) {
    const Field f = Displacement_Field(data);
    double full[kMaxFull] = {};
    FE_Displ_Line_Edge_Load(f.type, map, map_step, coefficients, row_step, full, basis_count);
    Condense_Vector(data, f, full, out);
}

void FE_Membrane_Rotation_Gradient_Load(const FE_ELEMENT_DATA* data, const double* coefficients, int row_step,
                                        double* out, int basis_count) {
    const Field f = Rotation_Field(data);
    double full[kMaxFull];
    FE_Displ_Gradient_Load(f.type, coefficients, row_step, full, basis_count);
    Condense_Vector(data, f, full, out);
}

void FE_Membrane_Rotation_Node_Strains(const FE_ELEMENT_DATA* data, const double* Q, const double* freedoms,
                                       int node_step, double* out, int out_step) {
    const Field f = Rotation_Field(data);
    double full[kMaxFull];
    // The strains need the edge values too, so these are recovered from the corner freedoms first;
    // node_step is the distance between corners in freedoms.
    Expand(data, f, freedoms, node_step, full);
    FE_Displ_Node_Strains(f.type, Q, full, f.e, out, out_step);
}

void FE_Membrane_Displacement_Node_Strains(const FE_ELEMENT_DATA* data, const double* Q, const double* freedoms,
                                           int node_step, double* out, int out_step) {
    const Field f = Displacement_Field(data);
    double full[kMaxFull];
    Expand(data, f, freedoms, node_step, full);
    FE_Displ_Node_Strains(f.type, Q, full, f.e, out, out_step);
}

void FE_Membrane_Add_Line_Shear(const FE_ELEMENT_DATA* data, const double d[2], const double* values, int value_step,
                                double* out, int out_step) {
    if (!Is_Line(data)) return;
    // Second value minus first, the same for both rows. Values 1 and 4 with d = (2, 0) give delta
    // = 3: the first entry of each row stays and the second drops by 6. Elements other than lines
    // are left untouched.
    const double delta = values[value_step] - values[0];
    for (int r = 0; r < 2; ++r) {
        out[static_cast<std::ptrdiff_t>(r) * out_step] += delta * d[1];
        out[static_cast<std::ptrdiff_t>(r) * out_step + 1] -= delta * d[0];
    }
}

void FE_Membrane_Node_Strains(const FE_ELEMENT_DATA* data, const double d[2], const double* Q, const double* freedoms,
                              int node_step, double* out, int out_step) {
    // The order matters: the rotation part fills the third column, and the shear step then reads
    // its two values from there and corrects the first two columns, which the displacement part
    // must have written before. Area elements end after the displacement part.
    FE_Membrane_Displacement_Node_Strains(data, Q, freedoms, node_step, out, out_step);
    if (!Is_Line(data)) return;
    FE_Membrane_Rotation_Node_Strains(data, Q, freedoms, node_step, out + 2, out_step);
    FE_Membrane_Add_Line_Shear(data, d, out + 2, out_step, out, out_step);
}

void FE_Membrane_Rotation_Node_Values(const FE_ELEMENT_DATA* data, const double* Q, const double* freedoms,
                                      int node_step, double* out, int out_step) {
    const Field f = Rotation_Field(data);
    double full[kMaxFull];
    Expand(data, f, freedoms, node_step, full);
    FE_Displ_Node_Values(f.type, Q, full, f.e, out, out_step);
}

void FE_Membrane_Displacement_Node_Values(const FE_ELEMENT_DATA* data, const double* Q, const double* freedoms,
                                          int node_step, double* out, int out_step) {
    const Field f = Displacement_Field(data);
    double full[kMaxFull];
    Expand(data, f, freedoms, node_step, full);
    if (!Is_Line(data)) {
        FE_Displ_Node_Values(f.type, Q, full, f.e, out, out_step);
        return;
    }
    double* row1 = out;
    double* row2 = out + out_step;
    // On a line a null matrix still gives defined results, namely zeros in both rows.
    if (Q == nullptr) {
        row1[0] = row1[1] = row2[0] = row2[1] = 0.0;
        return;
    }
    // Moments of the displacement along the line: m0 = ∫ u dxi, m1 = ∫ u xi dxi over 0..1.
    const FE_CONST_MATRIX* B = f.type->tables->int_n_basis;
    const int n = f.type->gdesc->nodes;
    // The first table row integrates the shape functions, the second the shape functions times xi,
    // and full holds u_x, u_y node by node. A constant displacement of 1 gives m0 = 1 and m1 =
    // 0.5.
    double m0[2] = {0, 0}, m1[2] = {0, 0};
    for (int k = 0; k < n; ++k)
        for (int c = 0; c < 2; ++c) {
            m0[c] += B->values[k] * full[2 * k + c];
            m1[c] += B->values[B->columns + k] * full[2 * k + c];
        }
    double e1[2], e2[2];
    for (int c = 0; c < 2; ++c) {
        const double m1p = m1[c] - m0[c] / 2.0;
        e1[c] = m1p - m0[c];
        e2[c] = -(m0[c] + m1p);
    }
    // Q is read by columns: Q[0] and Q[1] multiply the x part, Q[2] and Q[3] the y part.
    row1[0] = Q[0] * e1[0] + Q[2] * e1[1];
    row1[1] = Q[1] * e1[0] + Q[3] * e1[1];
    row2[0] = Q[0] * e2[0] + Q[2] * e2[1];
    row2[1] = Q[1] * e2[0] + Q[3] * e2[1];
}

void FE_Membrane_Node_Values(const FE_ELEMENT_DATA* data, const double* Q_u, const double* Q_theta,
                             const double* freedoms, int node_step, double* out, int out_step) {
    // Displacement values start at out and rotation values at out + 2, both with the same row
    // distance; with out_step below 3 the rows would overlap.
    FE_Membrane_Displacement_Node_Values(data, Q_u, freedoms, node_step, out, out_step);
    FE_Membrane_Rotation_Node_Values(data, Q_theta, freedoms, node_step, out + 2, out_step);
}

void FE_Membrane_Node_Basis(const FE_ELEMENT_DATA* data, const double* M, int ld, double* out, int out_step, int m) {
    // Uses the displacement type alone, so the basis is that of the uncondensed field.
    FE_Displ_Node_Basis(data->type[1], M, ld, out, out_step, m);
}

void FE_Membrane_Quadratic_Form(const FE_ELEMENT_DATA* data, const double* S, const double* x, int step, double* out) {
    // x is passed on as it is, without the expansion from corner freedoms that the node results
    // make.
    FE_Displ_Quadratic_Form(data->type[1], S, x, step, out);
}
