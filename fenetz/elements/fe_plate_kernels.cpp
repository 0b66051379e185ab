/*
 * Builds thin-plate (Kirchhoff) matrices, load vectors and node results over the corner freedoms
 * (w, beta_x, beta_y). One of the Init_Plate_ functions has to run first: it writes, per edge, the
 * blocks T that express the mid-side rotations and third-point deflections through the two
 * corners, and stores the descriptor and type handles. Stiffness, mass and load kernels then work
 * on the full field and fold the result down to the corners with T. Result kernels go the other
 * way, expanding corner freedoms to the full field before evaluating it. The element data is the
 * only state the kernels share, and after set-up they only read it.
 */
#include "fenetz/elements/fe_plate_kernels.h"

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

// Bounds the stack arrays named full below. Nothing checks a field against it, so a descriptor
// with more full freedoms needs this raised first.
constexpr int kMaxFull = 16;       // the quadrilateral: rotation field 8 nodes x 2 components
// Both fields need 12: six corner freedoms of an edge times two rotation components of the middle
// node, or times the two third points of the deflection.
constexpr int kBlockDoubles = 12;  // per edge and field

// Rotations start at offset 1 in a corner's freedoms, behind w, and have two components; their
// blocks are those at block_position_1.
Field Rotation_Field(const FE_ELEMENT_DATA* d) {
    return {d->type[0],          d->blocks + d->block_position_1, d->desc->block_size_1, 1, 2, d->desc->condensed_1,
            d->desc->full_dofs_1};
}

// The deflection is the single component at offset 0 of each corner and uses the blocks at
// block_position_2, which Bind places behind all rotation blocks.
Field Deflection_Field(const FE_ELEMENT_DATA* d) {
    return {d->type[1],          d->blocks + d->block_position_2, d->desc->block_size_2, 0, 1, d->desc->condensed_2,
            d->desc->full_dofs_2};
}

// out cleared, then += T^T full (corner stride of the descriptor, extra edge DOFs from 3 on).
void Condense_Vector(const FE_ELEMENT_DATA* d, const Field& f, const double* full, double* out) {
    // The stride comes from the descriptor, since an element may reserve more freedoms per corner
    // than the three the plate uses; the clearing below covers dof_count entries, so freedoms the
    // plate does not touch end as zero. Load vectors are therefore replaced, not accumulated, and
    // a caller summing loads needs a separate buffer.
    const int stride = d->desc->corner_stride;
    Dense_Zero(out, d->desc->dof_count);
    Condense_Edge_Vector(f.T, f.block_size, full, out, stride, kCornerStride, stride, f.offset, f.e, kCornerStride,
                         d->desc->extra_per_edge, f.g, d->desc->edges, d->desc->closed);
}

// Adds to out, so rotation and deflection parts can be summed into one packed matrix;
// FE_Plate_Mass_Matrix relies on this.
void Rotation_Mass(const FE_ELEMENT_DATA* d, const double* Q, double* out) {
    Add_Condensed(
        d, Rotation_Field(d), [&](const FE_DISPL_TYPE* t, double* b) { FE_Displ_Mass_Blocks(t, Q, b); }, out);
}

void Deflection_Mass(const FE_ELEMENT_DATA* d, const double* Q, double* out) {
    Add_Condensed(
        d, Deflection_Field(d), [&](const FE_DISPL_TYPE* t, double* b) { FE_Displ_Mass_Blocks(t, Q, b); }, out);
}

// Kirchhoff blocks of one edge from its vector (x, y) = P_j - P_i, over the corner DOFs
// (w, beta_x, beta_y) of the start and the end corner.
void Write_Edge_Blocks(double x, double y, double* rotation, double* deflection) {
    const double L = std::sqrt(x * x + y * y);
    // A zero-length edge gets a zero direction instead of a division by zero: the middle rotation
    // becomes the plain mean of the corners' and the slope terms of the deflection vanish.
    const double rL = L > 0.0 ? 1.0 / L : 0.0;
    const double ex = x * rL, ey = y * rL;
    // Middle node: tangential rotation = slope of the cubic, 1.5 (w_j - w_i)/L - (s_i + s_j)/4;
    // normal rotation = mean of the corners'.
    const double axx = 0.5 - 0.75 * ex * ex, axy = -0.75 * ex * ey, ayy = 0.5 - 0.75 * ey * ey;
    // Order is start corner x and y component, then end corner x and y component, each over (w,
    // beta_x, beta_y). The 2 x 2 part is I/2 - 3/4 e e^T: the mean of both corners, with its
    // tangential share replaced by -1/4. For the edge (2, 0) this gives axx = -0.25, axy = 0, ayy
    // = 0.5 and w factors of -0.75 and +0.75.
    const double r[kBlockDoubles] = {-1.5 * ex * rL, axx, axy,  //
                                     -1.5 * ey * rL, axy, ayy,  //
                                     1.5 * ex * rL,  axx, axy,  //
                                     1.5 * ey * rL,  axy, ayy};
    // Third points: Hermite cubic with the end slopes x beta_x + y beta_y.
    const double a = 20.0 / 27.0, b = 7.0 / 27.0, c = 4.0 / 27.0, s = 2.0 / 27.0;
    // Each corner holds its row for the point at 1/3, then the one at 2/3. At 1/3 the Hermite
    // values are 20/27 and 7/27 for w and 4/27 and -2/27 for the slopes; the end corner mirrors
    // them with the slope signs reversed. The factors x and y are not normalised because the
    // slopes are taken per unit of the edge parameter, so they carry the length.
    const double w[kBlockDoubles] = {a, c * x,  c * y,  b, s * x,  s * y,  //
                                     b, -s * x, -s * y, a, -c * x, -c * y};
    for (int i = 0; i < kBlockDoubles; ++i) {
        rotation[i] = r[i];
        deflection[i] = w[i];
    }
}

// Lays out all rotation blocks first and all deflection blocks after them, so data->blocks must
// hold 24 doubles per edge. A triangle fills 72 and its deflection blocks start at 36; a
// quadrilateral fills 96 and starts them at 48.
void Bind(FE_ELEMENT_DATA* data, const FE_ELEMENT_DESC* desc, const double* edge_vectors, int edges) {
    for (int k = 0; k < edges; ++k)
        Write_Edge_Blocks(edge_vectors[2 * k], edge_vectors[2 * k + 1], data->blocks + kBlockDoubles * k,
                          data->blocks + kBlockDoubles * edges + kBlockDoubles * k);
    data->desc = desc;
    FE_Store_Handle(&data->type[0], desc->field_1);
    FE_Store_Handle(&data->type[1], desc->field_2);
    FE_Store_Handle(&data->type[2], desc->geometry);
    data->block_position_1 = 0;
    data->block_position_2 = static_cast<uint16_t>(kBlockDoubles * edges);
}

int Element_Dimension(const FE_ELEMENT_DATA* d) { return d->desc->gdesc->element_dimension; }

}  // namespace

void Init_Plate_Tri3_Element(FE_ELEMENT_DATA* data, const FE_ELEMENT_DESC* desc, const TRI3_FRAME* frame) {
    const double x21 = frame->J11, y21 = frame->J21, x31 = frame->J12, y31 = frame->J22;
    // The columns of J are the vectors from corner 1 to corners 2 and 3, so the edges run 1-2,
    // 2-3, 3-1 and sum to zero. Corners (0,0), (4,0), (0,3) give (4,0), (-4,3), (0,-3). The
    // direction matters, because the blocks distinguish start and end corner.
    const double edges[6] = {x21, y21, x31 - x21, y31 - y21, -x31, -y31};
    Bind(data, desc, edges, 3);
}

void Init_Plate_Quad4_Element(FE_ELEMENT_DATA* data, const FE_ELEMENT_DESC* desc, const QUAD4_FRAME* frame) {
    double edges[8];
    for (int k = 0; k < 4; ++k) {
        // The modulo closes the outline: the last edge runs from corner 3 back to corner 0.
        const int j = (k + 1) % 4;
        edges[2 * k] = frame->p[2 * j] - frame->p[2 * k];
        edges[2 * k + 1] = frame->p[2 * j + 1] - frame->p[2 * k + 1];
    }
    Bind(data, desc, edges, 4);
}

void Init_Plate_Line2_Element(FE_ELEMENT_DATA* data, const FE_ELEMENT_DESC* desc, const LINE_FRAME* frame) {
    const double edges[2] = {frame->dx, frame->dy};
    Bind(data, desc, edges, 1);
}

GDESC* FE_Plate_GDESC(const FE_ELEMENT_DATA* data) { return data->desc->gdesc; }

void FE_Plate_Clear_Matrix(const FE_ELEMENT_DATA* data, double* out) { Dense_Zero(out, data->desc->packed_size); }

// Goes through Set_Condensed, unlike the mass kernels, which add; masses or bedding therefore have
// to follow the stiffness in the same buffer.
void FE_Plate_Rotation_Stiffness(const FE_ELEMENT_DATA* data, const double* Q, double* out) {
    Set_Condensed(
        data, Rotation_Field(data), [&](const FE_DISPL_TYPE* t, double* b) { FE_Displ_Stiffness_Blocks(t, Q, b); },
        out);
}

void FE_Plate_Rotation_Stiffness_Points(const FE_ELEMENT_DATA* data, const double* Q, int step, double* out) {
    Set_Condensed(
        data, Rotation_Field(data),
        [&](const FE_DISPL_TYPE* t, double* b) { FE_Displ_Stiffness_Blocks_Points(t, Q, step, b); }, out);
}

// A null Q means this part is absent and leaves out as it was.
void FE_Plate_Add_Rotation_Mass(const FE_ELEMENT_DATA* data, const double* Q, double* out) {
    if (Q != nullptr) Rotation_Mass(data, Q, out);
}

void FE_Plate_Add_Deflection_Mass(const FE_ELEMENT_DATA* data, const double* Q, double* out) {
    if (Q != nullptr) Deflection_Mass(data, Q, out);
}

// The clearing has to come first because both parts add. With both matrices null the result is a
// zero matrix.
void FE_Plate_Mass_Matrix(const FE_ELEMENT_DATA* data, const double* Q_w, const double* Q_beta, double* out) {
    FE_Plate_Clear_Matrix(data, out);
    FE_Plate_Add_Deflection_Mass(data, Q_w, out);
    FE_Plate_Add_Rotation_Mass(data, Q_beta, out);
}

// Uses the geometry type rather than a displacement field, so no condensation with T takes place.
void FE_Plate_Geometry_Mass_Blocks(const FE_ELEMENT_DATA* data, const double* values, double* out, int mode, int dofs) {
    FE_Displ_Mass_Blocks_Expanded(data->type[2], values, out, mode, dofs);
}

void FE_Plate_Rotation_Load_Vector(const FE_ELEMENT_DATA* data, const double* coefficients, int row_step, double* out,
                                   int basis_count) {
    const Field f = Rotation_Field(data);
    double full[kMaxFull];
    FE_Displ_Load_Vector(f.type, coefficients, row_step, full, basis_count);
    Condense_Vector(data, f, full, out);
}

void FE_Plate_Deflection_Load_Vector(const FE_ELEMENT_DATA* data, const double* coefficients, int row_step, double* out,
                                     int basis_count) {
    const Field f = Deflection_Field(data);
    double full[kMaxFull];
    FE_Displ_Load_Vector(f.type, coefficients, row_step, full, basis_count);
    Condense_Vector(data, f, full, out);
}

void FE_Plate_Rotation_Area_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                      const double* coefficients, int row_step, double* out, int basis_count) {
    const Field f = Rotation_Field(data);
    // Handed over zeroed, so entries the edge routine leaves alone contribute nothing once
    // Condense_Vector spreads the full vector to the corners.
    double full[kMaxFull] = {};
    FE_Displ_Area_Edge_Load(f.type, map, map_step, coefficients, row_step, full, basis_count);
    Condense_Vector(data, f, full, out);
}

void FE_Plate_Deflection_Area_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                        const double* coefficients, int row_step, double* out, int basis_count) {
    const Field f = Deflection_Field(data);
    double full[kMaxFull] = {};
    FE_Displ_Area_Edge_Load(f.type, map, map_step, coefficients, row_step, full, basis_count);
    Condense_Vector(data, f, full, out);
}

void FE_Plate_Rotation_Line_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                      const double* coefficients, int row_step, double* out, int basis_count) {
    const Field f = Rotation_Field(data);
    double full[kMaxFull] = {};
    FE_Displ_Line_Edge_Load(f.type, map, map_step, coefficients, row_step, full, basis_count);
    Condense_Vector(data, f, full, out);
}

void FE_Plate_Deflection_Line_Edge_Load(const FE_ELEMENT_DATA* data, const double* map, int map_step,
                                        const double* coefficients, int row_step, double* out, int basis_count) {
    const Field f = Deflection_Field(data);
    double full[kMaxFull] = {};
    FE_Displ_Line_Edge_Load(f.type, map, map_step, coefficients, row_step, full, basis_count);
    Condense_Vector(data, f, full, out);
}

void FE_Plate_Rotation_Point_Load(const FE_ELEMENT_DATA* data, const double* point, const double* value, double* out) {
    const Field f = Rotation_Field(data);
    double full[kMaxFull];
    FE_Displ_Point_Load(f.type, point, value, full);
    Condense_Vector(data, f, full, out);
}

void FE_Plate_Deflection_Point_Load(const FE_ELEMENT_DATA* data, const double* point, const double* value,
                                    double* out) {
    const Field f = Deflection_Field(data);
    double full[kMaxFull];
    FE_Displ_Point_Load(f.type, point, value, full);
    Condense_Vector(data, f, full, out);
}

void FE_Plate_Rotation_Gradient_Load(const FE_ELEMENT_DATA* data, const double* coefficients, int row_step, double* out,
                                     int basis_count) {
    const Field f = Rotation_Field(data);
    double full[kMaxFull] = {};
    FE_Displ_Gradient_Load(f.type, coefficients, row_step, full, basis_count);
    Condense_Vector(data, f, full, out);
}

void FE_Plate_Rotation_Node_Strains(const FE_ELEMENT_DATA* data, const double* Q, const double* freedoms, int node_step,
                                    double* out, int out_step) {
    const Field f = Rotation_Field(data);
    double full[kMaxFull];
    Expand(data, f, freedoms, node_step, full);
    FE_Displ_Node_Strains(f.type, Q, full, f.e, out, out_step);
}

// Shear as the derivative of moments that vary linearly over the element, hence constant and
// written alike to each row. The moments must already be in place. Other element dimensions leave
// out untouched.
void FE_Plate_Shear_From_Moments(const FE_ELEMENT_DATA* data, const double* terms, const double* moments, int row_step,
                                 double* out, int out_step) {
    const std::ptrdiff_t r = row_step, o = out_step;
    switch (Element_Dimension(data)) {
        case 1: {
            // The difference between the two ends is projected on terms. With terms (0.5, 0) and
            // end moments (2, 0) and (6, 0), V = 4 * 0.5 = 2 at both ends.
            const double V = (moments[r] - moments[0]) * terms[0] + (moments[r + 1] - moments[1]) * terms[1];
            out[0] = V;
            out[o] = V;
            break;
        }
        case 2: {
            // Derivatives of the reference coordinates by x and y; the chain rule below turns
            // differences against the first corner into global gradients.
            const double xi_x = terms[0], xi_y = terms[1], eta_x = terms[2], eta_y = terms[3];
            double dx[3], dy[3];
            for (int c = 0; c < 3; ++c) {
                const double d_xi = moments[r + c] - moments[c];
                const double d_eta = moments[2 * r + c] - moments[c];
                dx[c] = d_xi * xi_x + d_eta * eta_x;
                dy[c] = d_xi * xi_y + d_eta * eta_y;
            }
            // Plate equilibrium with moment columns (m_x, m_y, m_xy): q_x = m_x,x + m_xy,y and q_y
            // = m_xy,x + m_y,y. With terms (1, 0, 0, 1) and corner rows (1,0,0), (3,0,2), (1,4,1),
            // q_x = 2 + 1 = 3 and q_y = 2 + 4 = 6.
            const double qx = dx[0] + dy[2], qy = dx[2] + dy[1];
            for (int k = 0; k < 3; ++k) {
                out[k * o] = qx;
                out[k * o + 1] = qy;
            }
            break;
        }
        default: break;
    }
}

void FE_Plate_Node_Strains(const FE_ELEMENT_DATA* data, const double* terms, const double* Q, const double* freedoms,
                           int node_step, double* out, int out_step) {
    // Line elements put the shear in column 0 and the moments from column 1 on; area elements put
    // three moments first and q_x, q_y in columns 3 and 4. Either way the moments are written
    // before the shear is derived from them, and out_step must be wide enough to keep rows apart.
    if (Element_Dimension(data) == 1) {
        FE_Plate_Rotation_Node_Strains(data, Q, freedoms, node_step, out + 1, out_step);
        FE_Plate_Shear_From_Moments(data, terms, out + 1, out_step, out, out_step);
        return;
    }
    FE_Plate_Rotation_Node_Strains(data, Q, freedoms, node_step, out, out_step);
    FE_Plate_Shear_From_Moments(data, terms, out, out_step, out + 3, out_step);
}

void FE_Plate_Rotation_Node_Values(const FE_ELEMENT_DATA* data, const double* Q, const double* freedoms, int node_step,
                                   double* out, int out_step) {
    const Field f = Rotation_Field(data);
    double full[kMaxFull];
    Expand(data, f, freedoms, node_step, full);
    FE_Displ_Node_Values(f.type, Q, full, f.e, out, out_step);
}

void FE_Plate_Deflection_Node_Values(const FE_ELEMENT_DATA* data, const double* k, const double* freedoms,
                                     int node_step, double* out, int out_step) {
    const Field f = Deflection_Field(data);
    double full[kMaxFull];
    Expand(data, f, freedoms, node_step, full);
    if (Element_Dimension(data) != 1) {
        FE_Displ_Node_Values(f.type, k, full, 1, out, out_step);
        return;
    }
    // Without a spring constant a line element reports zero at both ends, so stale values in out
    // are overwritten.
    if (k == nullptr) {
        out[0] = out[out_step] = 0.0;
        return;
    }
    // Moments of the cubic deflection along the line: m0 = ∫ w, m1 = ∫ xi w over 0..1.
    const FE_CONST_MATRIX* B = f.type->tables->int_n_basis;
    const int n = f.type->gdesc->nodes;
    double m0 = 0.0, m1 = 0.0;
    for (int j = 0; j < n; ++j) {
        m0 += B->values[j] * full[j];
        m1 += B->values[B->columns + j] * full[j];
    }
    const double e = m1 - m0 / 2.0;
    out[0] = -*k * (m0 - e);
    out[out_step] = -*k * (m0 + e);
}

// Column 0 receives the deflection part and the columns from 1 on the rotation part, matching the
// freedom order of a corner.
void FE_Plate_Node_Values(const FE_ELEMENT_DATA* data, const double* k, const double* Q, const double* freedoms,
                          int node_step, double* out, int out_step) {
    FE_Plate_Deflection_Node_Values(data, k, freedoms, node_step, out, out_step);
    FE_Plate_Rotation_Node_Values(data, Q, freedoms, node_step, out + 1, out_step);
}

void FE_Plate_Node_Basis(const FE_ELEMENT_DATA* data, const double* M, int ld, double* out, int out_step, int m) {
    FE_Displ_Node_Basis(data->type[0], M, ld, out, out_step, m);
}

// Works on the rotation field's type directly; neither the edge blocks nor the corner freedoms
// enter.
void FE_Plate_Quadratic_Form(const FE_ELEMENT_DATA* data, const double* S, const double* x, int step, double* out) {
    FE_Displ_Quadratic_Form(data->type[0], S, x, step, out);
}
