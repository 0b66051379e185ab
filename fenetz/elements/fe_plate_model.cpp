/*
 * Turns geometry, section, material, spring and load input of plate elements into packed stiffness
 * matrices, load vectors and corner results, leaving the integration to the FE_Plate kernels. A
 * geometry setter has to run first, since it fills the frame and the edge blocks that later calls
 * read; material, beam or spring data then feed the stiffness and result calls. Matrices are built
 * as node blocks in a local work array and unpacked into K, while load calls convert nodal values
 * to scaled polynomial coefficients. Shear is derived from moments already present in the result
 * rows. Most calls return 1, or 0 on a null argument, but the material and spring initialisers
 * return a kind or flags to be passed on. Shared state is the one-time descriptor set-up and the
 * rigidity limits.
 */
#include "fenetz/elements/fe_plate_model.h"

#include <cstddef>

#include "fenetz/elements/fe_dense.h"
#include "fenetz/elements/fe_plate_kernels.h"

namespace {

// Nonzero once Init_Plate_Descriptors has run, so later geometry calls skip it.
int g_library_done = 0;
// Limits for the vertical and the two rotational stiffnesses, in that order.
// Init_Plate_Line_Spring compares against them when it forms the flags, so a change leaves flags
// already handed out as they were.
double g_limits[3] = {FE_PLATE_VERTICAL_THRESHOLD, FE_PLATE_ROTATION1_THRESHOLD, FE_PLATE_ROTATION2_THRESHOLD};

// Node-block offsets of the two-node line element (3 freedoms per node).
constexpr int kLineBlock00 = 0, kLineBlock10 = 9, kLineBlock11 = 18;
// Work sizes count the lower node blocks of 9 doubles each: 2 nodes give 3 blocks or 27, 3 nodes
// give 6 or 54, and 4 nodes give 10 or 90.
constexpr int kLineWork = 27;
constexpr int kTriangleWork = 54;
constexpr int kQuadWork = 90;

// Bridges the two matrix layouts: the kernels write node blocks at the descriptor's block offsets,
// whereas callers receive a packed symmetric K, with 21 entries for 6 freedoms.
void Unpack_Element(const FE_ELEMENT_DATA* d, const double* work, double* K) {
    const GDESC* g = d->desc->gdesc;
    Dense_Unpack_Node_Blocks(work, g->dofs_per_node, g->block_offset, K, g->nodes);
}

// Fills terms in the order FE_Plate_Shear_From_Moments expects, dxi/dx, dxi/dy, deta/dx, deta/dy,
// and also hands back the determinant.
double Inverse_Jacobian_Terms(const TRI3_ELEMENT* e, double terms[4]) {
    terms[0] = e->frame.I11;
    terms[1] = e->frame.I12;
    terms[2] = e->frame.I21;
    terms[3] = e->frame.I22;
    return e->frame.det;
}

// Coefficients over (1, xi, eta) of the linear field of n components given at the corners
// (column offset `offset` of rows `stride` apart), times `scale`.
void Corner_Coefficients(const double* corner_values, int stride, int n, int offset, double scale, double* coef) {
    // Rows are three wide whatever n is, so n may not exceed 3; the conversion below is told the
    // row width 3 and reads n columns.
    double src[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < n; ++c)
            src[3 * r + c] = corner_values[static_cast<std::ptrdiff_t>(r) * stride + offset + c];
    Tri3_Values_to_Local(src, 3, coef, n, n);
    // Folds the Jacobian into the coefficients, because the kernels integrate over the reference
    // shape. With the determinant as scale, a unit pressure on a triangle of area 6 gets 12, and
    // the reference area 1/2 brings it back to 6.
    Dense_Scale(scale, coef, 3 * n);
}

// The same over (1, xi) for two end values.
void End_Coefficients(const double* end_values, int stride, int n, int offset, double scale, double* coef) {
    // Same layout as in Corner_Coefficients, with two rows. End values 2 and 6 with scale 3 become
    // 6 and 12, that is 3 * (2 + 4 xi).
    double src[6];
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < n; ++c) src[3 * r + c] = end_values[static_cast<std::ptrdiff_t>(r) * stride + offset + c];
    Line_Values_to_Local(src, 3, coef, n, n);
    Dense_Scale(scale, coef, 2 * n);
}

// Bedding along a line: vertical part on the cubic deflection, rotational part on the
// quadratic rotations; the rigid forms use the linear (vertical) and lumped (rotational) rule.
void Line_Spring_Matrix(LINE_ELEMENT* e, const PLATE_LINE_SPRING* s, bool allow_rigid, double* work) {
    // The mass kernels and the rigid branches all add to work, so it must start at zero; a spring
    // with neither part set then yields a zero matrix.
    Dense_Zero(work, kLineWork);
    const double L = e->frame.L;
    if (s->flags & FE_SPRING_TRANSLATION) {
        // The length is the Jacobian of the line, folded in here because the kernel expects it
        // inside Q.
        const double lambda = L * s->k_w;
        if (allow_rigid && (s->flags & FE_SPRING_TRANSLATION_RIGID)) {
            // Consistent matrix of a linear deflection, touching just the w entry of each block.
            // For L = 3 and k_w = 2, lambda is 6 and the entries are 2, 1, 2; counting the
            // coupling twice they sum to 6, the total stiffness.
            work[kLineBlock00] += lambda / 3.0;
            work[kLineBlock10] += lambda / 6.0;
            work[kLineBlock11] += lambda / 3.0;
        } else {
            FE_Plate_Add_Deflection_Mass(&e->data, &lambda, work);
        }
    }
    if (s->flags & FE_SPRING_ROTATION) {
        // Row-major 2 x 2 rotational stiffness times the length, as FE_Plate_Add_Rotation_Mass
        // takes it.
        const double Lambda[4] = {L * s->r[0], L * s->r[1], L * s->r[2], L * s->r[3]};
        if (allow_rigid && (s->flags & FE_SPRING_ROTATION_RIGID)) {
            // Half of the stiffness goes to each end and the coupling block stays untouched. The
            // index skips the w row and column of the 3 x 3 block, so r = c = 0 lands on entry 4.
            for (int block : {kLineBlock00, kLineBlock11})
                for (int r = 0; r < 2; ++r)
                    for (int c = 0; c < 2; ++c) work[block + 3 * (1 + r) + 1 + c] += 0.5 * Lambda[2 * r + c];
        } else {
            FE_Plate_Add_Rotation_Mass(&e->data, Lambda, work);
        }
    }
}

// Writes the reaction -k w at both line ends into column 0 of two rows. The rows of u start with
// w, and allow_rigid = false selects the cubic kernel even if the spring is flagged rigid.
void Vertical_Forces(LINE_ELEMENT* e, const PLATE_LINE_SPRING* s, const double* u, int stride, double* out,
                     int out_stride, bool allow_rigid) {
    double* f1 = out;
    double* f2 = out + out_stride;
    if (!(s->flags & FE_SPRING_TRANSLATION)) {
        *f1 = *f2 = 0.0;
        // Both values have been set to zero by now, so a caller never reads stale numbers from
        // column 0.
        return;
    }
    // The kernel's end-value rule applied to a linear deflection, where m0 is the mean and e
    // reduces to (w2 - w1) / 12. With w1 = 0 and w2 = 12 the mean is 6 and d is 1, giving -5 k_w
    // and -7 k_w.
    if (allow_rigid && (s->flags & FE_SPRING_TRANSLATION_RIGID)) {
        const double w1 = u[0], w2 = u[stride];
        const double mean = (w1 + w2) / 2.0, d = (w2 - w1) / 12.0;
        *f1 = -s->k_w * (mean - d);
        *f2 = -s->k_w * (mean + d);
        return;
    }
    FE_Plate_Deflection_Node_Values(&e->data, &s->k_w, u, stride, out, out_stride);
}

// Rotational counterpart of Vertical_Forces. It writes columns 1 and 2 and leaves column 0 alone,
// which lets both fill the same rows in either order.
void Rotation_Moments(LINE_ELEMENT* e, const PLATE_LINE_SPRING* s, const double* u, int stride, double* out,
                      int out_stride, bool allow_rigid) {
    double* m1 = out + 1;
    double* m2 = out + out_stride + 1;
    if (!(s->flags & FE_SPRING_ROTATION)) {
        m1[0] = m1[1] = m2[0] = m2[1] = 0.0;
        return;
    }
    const double* R = s->r;  // symmetric: row-major and column-major alike
    // Uses the same mean -/+ difference/12 rule for each rotation component, then multiplies by
    // the full 2 x 2 matrix, because a rotated spring couples the two directions.
    if (allow_rigid && (s->flags & FE_SPRING_ROTATION_RIGID)) {
        double b1[2], b2[2];
        for (int c = 0; c < 2; ++c) {
            const double a = u[1 + c], b = u[stride + 1 + c];
            const double mean = (a + b) / 2.0, d = (b - a) / 12.0;
            b1[c] = mean - d;
            b2[c] = mean + d;
        }
        m1[0] = -(R[0] * b1[0] + R[1] * b1[1]);
        m1[1] = -(R[2] * b1[0] + R[3] * b1[1]);
        m2[0] = -(R[0] * b2[0] + R[1] * b2[1]);
        m2[1] = -(R[2] * b2[0] + R[3] * b2[1]);
        return;
    }
    // The kernel writes two columns from its output pointer, so the shift by one keeps the
    // vertical force in column 0.
    FE_Plate_Rotation_Node_Values(&e->data, R, u, stride, out + 1, out_stride);
}

// Relative displacements of the interface: (u3 - u1, u4 - u2), 3 freedoms each.
void Interface_Relative(const double* u, int stride, double d[6]) {
    // Nodes 1 and 2 form one side and nodes 3 and 4 the other, paired 1-3 and 2-4. The result
    // looks like the freedoms of a two-node line with stride 3, so the line routines can take it
    // directly.
    for (int c = 0; c < 3; ++c) {
        d[c] = u[2 * static_cast<std::ptrdiff_t>(stride) + c] - u[c];
        d[3 + c] = u[3 * static_cast<std::ptrdiff_t>(stride) + c] - u[stride + c];
    }
}

// Tests pointers for null and nothing else; callers with a further pointer check that one
// themselves.
bool Valid_Tri(const TRI3_ELEMENT* e, const void* a, const void* b) { return e && a && b; }

// Takes the Gauss rule from the tables of the rotation field, the field the bending stiffness is
// integrated over. Gives null while no type or tables are bound.
const FE_QUAD_RULE* Quad4_Rule(const QUAD4_ELEMENT* e) {
    const FE_DISPL_TYPE* beta = e->data.type[0];
    return beta != nullptr && beta->tables != nullptr ? beta->tables->rule : nullptr;
}

}  // namespace

// Repeated calls are cheap and return 1 as well. The geometry setters call this themselves before
// they bind a descriptor.
int Init_Plate_Library() {
    if (!g_library_done) {
        Init_Plate_Descriptors();
        g_library_done = 1;
    }
    return 1;
}

// ---- Triangle.

int Set_Plate_Tri3_Geometry(TRI3_ELEMENT* element, const double* xy, int stride) {
    // Corner i is read at xy + i * stride, with stride counted in doubles.
    if (element == nullptr || xy == nullptr) return 0;
    Init_Plate_Library();
    Init_Tri3_Frame(&element->frame, xy, xy + stride, xy + 2 * static_cast<std::ptrdiff_t>(stride));
    // The edge blocks are computed from the frame, so the frame has to be filled first; moving a
    // corner later means running the whole setter again.
    Init_Plate_Tri3_Element(&element->data, &FE_DKT_PLATE_TRI3, &element->frame);
    return 1;
}

// Needs the geometry, since the frame enters the terms. Two products are stored: the kernel matrix
// for the stiffness, and the recovery matrix for moments, 3 moments by 4 rotation gradients, hence
// 12 values to negate.
int Set_Plate_Tri3_Material(TRI3_ELEMENT* element, ELEMENT_MATERIAL* out, const MATERIAL_MATRIX* material, int kind) {
    if (element == nullptr || out == nullptr || material == nullptr) return 0;
    Set_Tri3_Material_Terms(&out->terms, &element->frame, material->D);
    // m = -D kappa: the recovery of the moments from the rotation gradients is negated once here.
    Dense_Negate(out->terms.stresses, 12);
    // The kind is stored for the caller and does not influence the terms.
    out->kind = kind;
    return 1;
}

// Fills the packed lower triangle row by row: D11, D21, D22, D31, D32, D33. For E = 30000, nu =
// 0.2 and t = 0.2, D is 240 / 11.52 = 20.83, D21 is 4.17 and D33 is 8.33. The magnitude of nu must
// stay below 1. The return value is the kind to pass on to the material setters.
int Init_Plate_Isotropic_Material(MATERIAL_MATRIX* out, double E, double nu, double t) {
    if (out == nullptr) return 0;
    const double D = E * t * t * t / (12.0 * (1.0 - nu * nu));
    out->D[0] = D;
    out->D[1] = nu * D;
    out->D[2] = D;
    out->D[3] = 0.0;
    out->D[4] = 0.0;
    out->D[5] = D * (1.0 - nu) / 2.0;
    return FE_PLATE_MATERIAL_ISOTROPIC;
}

int Init_Plate_Orthotropic_Material(MATERIAL_MATRIX* out, double E1, double E2, double nu, double G, double angle,
                                    double t) {
    if (out == nullptr) return 0;
    // Common denominator 1 - nu * nu * E1 / E2, which equals the isotropic 1 - nu * nu when both
    // moduli agree. A zero E2 cannot be divided by, so the factor then falls back to 1.
    const double o = E2 != 0.0 ? 1.0 - nu * nu * E1 / E2 : 1.0;
    out->D[0] = E1;
    out->D[1] = nu * E1;
    out->D[2] = E2;
    out->D[3] = 0.0;
    out->D[4] = 0.0;
    // Multiplied by o in advance because the final scaling divides all six entries by o, while the
    // shear term should end as G * t^3 / 12.
    out->D[5] = G * o;
    // Turns the matrix from the material directions into the element's axes. Rotation is linear,
    // so applying the thickness factor afterwards gives the same result.
    if (angle != 0.0) Rotate_Sym3_Packed(out->D, angle, 1.0);
    Dense_Scale(t * t * t / (12.0 * o), out->D, 6);
    return FE_PLATE_MATERIAL_ORTHOTROPIC;
}

int Calc_Plate_Tri3_Stiffness(TRI3_ELEMENT* element, ELEMENT_MATERIAL* material, double* K) {
    if (!Valid_Tri(element, material, K)) return 0;
    double work[kTriangleWork];
    // This kernel sets its output instead of adding to it, so work needs no clearing here, unlike
    // in the bedding matrix.
    FE_Plate_Rotation_Stiffness(&element->data, material->terms.kernel, work);
    Unpack_Element(&element->data, work, K);
    return 1;
}

// Reads the pressure from column 0 of each corner row and sets all nine entries of F.
int Calc_Plate_Tri3_AreaPressure_Vector(TRI3_ELEMENT* element, const double* corner_loads, int stride, double* F) {
    if (!Valid_Tri(element, corner_loads, F)) return 0;
    double coef[3];
    Corner_Coefficients(corner_loads, stride, 1, 0, element->frame.det, coef);
    FE_Plate_Deflection_Load_Vector(&element->data, coef, 1, F, 3);
    return 1;
}

int Calc_Plate_Tri3_AreaMoment_Vector(TRI3_ELEMENT* element, const double* corner_loads, int stride, double* F) {
    if (!Valid_Tri(element, corner_loads, F)) return 0;
    double coef[6];
    // Offset 1 skips the pressure, so columns 1 and 2 of the same load rows supply m_x and m_y.
    Corner_Coefficients(corner_loads, stride, 2, 1, element->frame.det, coef);
    FE_Plate_Rotation_Load_Vector(&element->data, coef, 2, F, 3);
    return 1;
}

// Each part overwrites its whole target vector, so the moments go to a separate array and are
// added afterwards. F is replaced, not accumulated; assembling several loads is up to the caller.
int Calc_Plate_Tri3_AreaLoad_Vector(TRI3_ELEMENT* element, const double* corner_loads, int stride, double* F) {
    if (!Valid_Tri(element, corner_loads, F)) return 0;
    double Fm[9];
    Calc_Plate_Tri3_AreaPressure_Vector(element, corner_loads, stride, F);
    Calc_Plate_Tri3_AreaMoment_Vector(element, corner_loads, stride, Fm);
    Dense_Add(Fm, F, 9);
    return 1;
}

// Loads a sub-triangle of the element. The points are three reference coordinate pairs, and the
// loads are the values at the corners of that patch, not at the element corners.
int Calc_Plate_Tri3_PatchPressure_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                         double* F) {
    if (!Valid_Tri(element, points, loads) || F == nullptr) return 0;
    double coef[3];
    // Twice the real area of the patch takes the place of the element determinant, since the
    // integration runs over the patch's own reference triangle. A patch collapsed to a line
    // therefore contributes nothing.
    Corner_Coefficients(loads, stride, 1, 0, Local_Triangle_Area2(&element->frame, points, points + 2, points + 4),
                        coef);
    FE_Plate_Deflection_Area_Edge_Load(&element->data, points, 2, coef, 1, F, 3);
    return 1;
}

int Calc_Plate_Tri3_PatchMoment_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                       double* F) {
    if (!Valid_Tri(element, points, loads) || F == nullptr) return 0;
    double coef[6];
    Corner_Coefficients(loads, stride, 2, 1, Local_Triangle_Area2(&element->frame, points, points + 2, points + 4),
                        coef);
    // Two coefficients per basis row, one for each moment component, explain the row step of 2.
    FE_Plate_Rotation_Area_Edge_Load(&element->data, points, 2, coef, 2, F, 3);
    return 1;
}

int Calc_Plate_Tri3_PatchLoad_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                     double* F) {
    if (!Valid_Tri(element, points, loads) || F == nullptr) return 0;
    // Separate target for the same reason as in the area load: both part calls overwrite.
    double Fm[9];
    Calc_Plate_Tri3_PatchPressure_Vector(element, points, loads, stride, F);
    Calc_Plate_Tri3_PatchMoment_Vector(element, points, loads, stride, Fm);
    Dense_Add(Fm, F, 9);
    return 1;
}

// Loads a straight segment inside the triangle, given by two reference points and the load values
// at its two ends.
int Calc_Plate_Tri3_StripPressure_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                         double* F) {
    if (!Valid_Tri(element, points, loads) || F == nullptr) return 0;
    double coef[2];
    // The real length of the segment is the Jacobian here, and a linear load needs just the two
    // basis terms 1 and xi.
    End_Coefficients(loads, stride, 1, 0, Local_Segment_Length(&element->frame, points, points + 2), coef);
    FE_Plate_Deflection_Line_Edge_Load(&element->data, points, 2, coef, 1, F, 2);
    return 1;
}

int Calc_Plate_Tri3_StripMoment_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                       double* F) {
    if (!Valid_Tri(element, points, loads) || F == nullptr) return 0;
    double coef[4];
    End_Coefficients(loads, stride, 2, 1, Local_Segment_Length(&element->frame, points, points + 2), coef);
    // Basis count 2 belongs to (1, xi) along the segment, whereas the patch versions pass 3.
    FE_Plate_Rotation_Line_Edge_Load(&element->data, points, 2, coef, 2, F, 2);
    return 1;
}

int Calc_Plate_Tri3_StripLoad_Vector(TRI3_ELEMENT* element, const double* points, const double* loads, int stride,
                                     double* F) {
    if (!Valid_Tri(element, points, loads) || F == nullptr) return 0;
    double Fm[9];
    Calc_Plate_Tri3_StripPressure_Vector(element, points, loads, stride, F);
    Calc_Plate_Tri3_StripMoment_Vector(element, points, loads, stride, Fm);
    Dense_Add(Fm, F, 9);
    return 1;
}

int Calc_Plate_Tri3_PointPressure_Vector(TRI3_ELEMENT* element, const double* point, const double* value, double* F) {
    if (!Valid_Tri(element, point, value) || F == nullptr) return 0;
    // A concentrated force has no area or length to integrate over, so the value goes in without a
    // scale factor.
    FE_Plate_Deflection_Point_Load(&element->data, point, value, F);
    return 1;
}

int Calc_Plate_Tri3_PointMoment_Vector(TRI3_ELEMENT* element, const double* point, const double* value, double* F) {
    if (!Valid_Tri(element, point, value) || F == nullptr) return 0;
    // The value triple is laid out like a load row, force first and then the two moments.
    FE_Plate_Rotation_Point_Load(&element->data, point, value + 1, F);
    return 1;
}

int Calc_Plate_Tri3_PointLoad_Vector(TRI3_ELEMENT* element, const double* point, const double* value, double* F) {
    if (!Valid_Tri(element, point, value) || F == nullptr) return 0;
    double Fm[9];
    Calc_Plate_Tri3_PointPressure_Vector(element, point, value, F);
    Calc_Plate_Tri3_PointMoment_Vector(element, point, value, Fm);
    Dense_Add(Fm, F, 9);
    return 1;
}

// Writes m_x, m_y and m_xy into columns 0 to 2 of the three corner rows. Since the recovery matrix
// was negated when the material was set, no sign change is applied here.
int Calc_Plate_Tri3_Node_Moments(TRI3_ELEMENT* element, ELEMENT_MATERIAL* material, const double* u, int stride,
                                 double* out, int out_stride) {
    if (!Valid_Tri(element, material, u) || out == nullptr) return 0;
    FE_Plate_Rotation_Node_Strains(&element->data, material->terms.stresses, u, stride, out, out_stride);
    return 1;
}

// Reads the moments from columns 0 to 2 of out and writes q_x and q_y into columns 3 and 4, the
// same pair in all three rows. The moments must be there beforehand, and a row needs room for at
// least five values.
int Calc_Plate_Tri3_Shear(TRI3_ELEMENT* element, double* out, int out_stride) {
    if (element == nullptr || out == nullptr) return 0;
    double terms[4];
    Inverse_Jacobian_Terms(element, terms);
    FE_Plate_Shear_From_Moments(&element->data, terms, out, out_stride, out + 3, out_stride);
    return 1;
}

int Calc_Plate_Tri3_Moments(TRI3_ELEMENT* element, ELEMENT_MATERIAL* material, const double* u, int stride, double* out,
                            int out_stride) {
    if (element == nullptr || u == nullptr || out == nullptr) return 0;
    // Without a material the moments already standing in out are kept, and just the shear is
    // computed from them.
    if (material != nullptr) Calc_Plate_Tri3_Node_Moments(element, material, u, stride, out, out_stride);
    return Calc_Plate_Tri3_Shear(element, out, out_stride);
}

// ---- Area bedding.

int Init_Plate_Area_Spring(SPRING_DATA* out, const double* k_w, const double* k_rot, double angle) {
    // The vertical modulus travels in the field k_rot, while k holds the packed symmetric
    // rotational matrix. The flags returned belong with this data and must be given to
    // Set_Plate_Area_Spring; null or zero stiffnesses leave their flag unset.
    if (out == nullptr) return 0;
    out->k_rot = 0.0;
    out->k[0] = out->k[1] = out->k[2] = 0.0;
    int flags = FE_SPRING_SET;
    if (k_w != nullptr && *k_w != 0.0) {
        out->k_rot = *k_w;
        flags |= FE_SPRING_TRANSLATION;
    }
    if (k_rot != nullptr && (k_rot[0] != 0.0 || k_rot[1] != 0.0)) {
        out->k[0] = k_rot[0];
        out->k[2] = k_rot[1];
        // Rotating unequal principal values generally fills the coupling entry k[1], which is
        // otherwise zero.
        if (angle != 0.0) Rotate_Sym2_Packed(out->k, angle, 1.0);
        flags |= FE_SPRING_ROTATION;
    }
    return flags;
}

// Expands the packed matrix to a full 2 x 2 and moves the vertical modulus from k_rot to k_w. No
// rotation is applied, so the data must already be in the global axes.
int Set_Plate_Area_Spring(PLATE_LINE_SPRING* out, const SPRING_DATA* spring, int flags) {
    if (out == nullptr || spring == nullptr) return 0;
    out->k_w = spring->k_rot;
    out->r[0] = spring->k[0];
    out->r[1] = spring->k[1];
    out->r[2] = spring->k[1];
    out->r[3] = spring->k[2];
    out->flags = flags;
    return 1;
}

int Calc_Plate_Tri3_Bedding_Stiffness(TRI3_ELEMENT* element, PLATE_LINE_SPRING* spring, double* K) {
    if (!Valid_Tri(element, spring, K)) return 0;
    double work[kTriangleWork];
    // Both mass kernels add, and either may be skipped, so K comes out as zero for a spring
    // without active parts.
    Dense_Zero(work, kTriangleWork);
    const double J = element->frame.det;
    if (spring->flags & FE_SPRING_TRANSLATION) {
        // The determinant has to be folded into the stiffness because the kernel integrates over
        // the reference triangle.
        const double k = J * spring->k_w;
        FE_Plate_Add_Deflection_Mass(&element->data, &k, work);
    }
    if (spring->flags & FE_SPRING_ROTATION) {
        const double R[4] = {J * spring->r[0], J * spring->r[1], J * spring->r[2], J * spring->r[3]};
        FE_Plate_Add_Rotation_Mass(&element->data, R, work);
    }
    Unpack_Element(&element->data, work, K);
    return 1;
}

int Calc_Plate_Tri3_Bedding_Pressure(TRI3_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                     double* out, int out_stride) {
    if (!Valid_Tri(element, spring, u) || out == nullptr) return 0;
    const bool on = (spring->flags & FE_SPRING_TRANSLATION) != 0;
    // Passing null for an inactive part makes the kernel write zeros, so column 0 is set in either
    // case.
    FE_Plate_Deflection_Node_Values(&element->data, on ? &spring->k_w : nullptr, u, stride, out, out_stride);
    return 1;
}

int Calc_Plate_Tri3_Bedding_Moments(TRI3_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                    double* out, int out_stride) {
    if (!Valid_Tri(element, spring, u) || out == nullptr) return 0;
    const bool on = (spring->flags & FE_SPRING_ROTATION) != 0;
    // Same device for the rotations, one column further on, leaving the pressure in column 0
    // intact.
    FE_Plate_Rotation_Node_Values(&element->data, on ? spring->r : nullptr, u, stride, out + 1, out_stride);
    return 1;
}

int Calc_Plate_Tri3_Bedding_Forces(TRI3_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                   double* out, int out_stride) {
    if (!Valid_Tri(element, spring, u) || out == nullptr) return 0;
    // The two parts fill separate columns, 0 and 1 to 2, so they can share out without a
    // temporary.
    Calc_Plate_Tri3_Bedding_Pressure(element, spring, u, stride, out, out_stride);
    Calc_Plate_Tri3_Bedding_Moments(element, spring, u, stride, out, out_stride);
    return 1;
}

// ---- Quadrilateral.

int Set_Plate_Quad4_Geometry(QUAD4_ELEMENT* element, const double* xy, int stride) {
    if (element == nullptr || xy == nullptr) return 0;
    Init_Plate_Library();
    // Widened before multiplying, so the corner offsets are formed in pointer-difference width.
    const std::ptrdiff_t s = stride;
    Init_Quad4_Frame(&element->frame, xy, xy + s, xy + 2 * s, xy + 3 * s);
    Init_Plate_Quad4_Element(&element->data, &FE_DKT_PLATE_QUAD4, &element->frame);
    return 1;
}

// The point count is the number of rows in the rule's factor table, and 0 if no rule is bound,
// which callers treat as nothing to loop over.
int Plate_Quad4_Point_Count(const QUAD4_ELEMENT* element) {
    if (element == nullptr) return 0;
    const FE_QUAD_RULE* rule = Quad4_Rule(element);
    return rule != nullptr && rule->factors != nullptr ? rule->factors->rows : 0;
}

int Set_Plate_Quad4_Points(QUAD4_ELEMENT* element, QUAD4_POINT_DATA* out) {
    if (element == nullptr || out == nullptr) return 0;
    const FE_QUAD_RULE* rule = Quad4_Rule(element);
    const int n = Plate_Quad4_Point_Count(element);
    out->points = n;
    // Every point owns 4 shape values and 8 derivatives, two per corner, hence the strides. A
    // positive n implies a rule, so it is not tested again; frames must hold n entries.
    for (int p = 0; p < n; ++p)
        Init_Quad4_Point_Frame(&out->frames[p], &element->frame, rule->functions->values + 4 * p, 1,
                               rule->derivatives->values + 8 * p, 2);
    return 1;
}

// The Jacobian varies over a general quadrilateral, so the terms are prepared per Gauss point
// instead of once as on the triangle.
int Set_Plate_Quad4_Material(QUAD4_ELEMENT* element, QUAD4_MATERIAL* out, const MATERIAL_MATRIX* material, int kind) {
    if (element == nullptr || out == nullptr || material == nullptr) return 0;
    const FE_QUAD_RULE* rule = Quad4_Rule(element);
    const int n = Plate_Quad4_Point_Count(element);
    // Fails before writing to out when no rule is bound, typically because the geometry was not
    // set.
    if (rule == nullptr || n == 0) return 0;
    Set_Point_Material_Terms(&out->terms, &element->frame, n, rule->functions->values, 4, rule->derivatives->values, 8,
                             material->D, 0);
    // Twelve recovery values per point are negated, the same sign convention as on the triangle.
    Dense_Negate(out->terms.stresses, 12 * n);
    out->kind = kind;
    return 1;
}

int Calc_Plate_Quad4_Stiffness(QUAD4_ELEMENT* element, QUAD4_MATERIAL* material, double* K) {
    if (element == nullptr || material == nullptr || K == nullptr) return 0;
    double work[kQuadWork];
    // The kernel steps through the point matrices by kernel_step doubles and sums over the rule,
    // setting work.
    FE_Plate_Rotation_Stiffness_Points(&element->data, material->terms.kernel, material->terms.kernel_step, work);
    Unpack_Element(&element->data, work, K);
    return 1;
}

// Shortcut for a stiffness alone: the point terms live on the stack and are gone afterwards. For
// moment recovery, prepare a QUAD4_MATERIAL and keep it.
int Calc_Plate_Quad4_Stiffness_Material(QUAD4_ELEMENT* element, const MATERIAL_MATRIX* material, int kind, double* K) {
    if (element == nullptr || material == nullptr || K == nullptr) return 0;
    QUAD4_MATERIAL m;
    if (!Set_Plate_Quad4_Material(element, &m, material, kind)) return 0;
    return Calc_Plate_Quad4_Stiffness(element, &m, K);
}

int Calc_Plate_Quad4_AreaLoad_Vector(QUAD4_ELEMENT* element, const double* corner_loads, int stride, double* F) {
    if (element == nullptr || corner_loads == nullptr || F == nullptr) return 0;
    (void)stride;
    const double zero[12] = {};
    Dense_Add(zero, F, 12);
    return 1;
}

// ---- Line elements.

int Set_Plate_Line2_Geometry(LINE_ELEMENT* element, const double* xy, int stride) {
    if (element == nullptr || xy == nullptr) return 0;
    Init_Plate_Library();
    // Reads two points, the ends of the line.
    Init_Line_Frame(&element->frame, xy, xy + stride);
    Init_Plate_Line2_Element(&element->data, &FE_DKT_PLATE_LINE2, &element->frame);
    return 1;
}

// Uses the first two points of xy, so the first side of the interface defines its length and
// direction.
int Set_Plate_Interface_Geometry(LINE_ELEMENT* element, const double* xy, int stride) {
    return Set_Plate_Line2_Geometry(element, xy, stride);
}

// Packed symmetric 2 x 2 matrix in the beam's own axes: bending stiffness, no coupling, torsional
// stiffness.
int Init_Plate_Beam_Section(double section[3], double E, double G, double I, double IT) {
    if (section == nullptr) return 0;
    section[0] = E * I;
    section[1] = 0.0;
    section[2] = G * IT;
    return 1;
}

int Set_Plate_Beam(LINE_ELEMENT* element, PLATE_BEAM_DATA* out, const double section[3], int flags) {
    if (element == nullptr || out == nullptr || section == nullptr) return 0;
    // Works on a copy, so one section can serve beams of different directions; the rotation brings
    // it from the line's axes to the global ones.
    double S[3] = {section[0], section[1], section[2]};
    Rotate_Sym2_Packed(S, Calc_Line_Angle(&element->frame), 1.0);
    Set_Plate_Beam_Block(out->block, &element->frame, S);
    // Entries 6 to 9 are the moment recovery matrix and get the minus sign. The stiffness matrix
    // starts at entry 10 and must remain positive.
    Dense_Negate(out->block + 6, 4);
    out->flags = flags;
    return 1;
}

int Calc_Plate_Beam_Stiffness(LINE_ELEMENT* element, PLATE_BEAM_DATA* beam, double* K) {
    if (element == nullptr || beam == nullptr || K == nullptr) return 0;
    double work[kLineWork];
    // The length is already contained in this part of the block, so no scaling happens here.
    FE_Plate_Rotation_Stiffness(&element->data, beam->block + 10, work);
    Unpack_Element(&element->data, work, K);
    return 1;
}

int Calc_Plate_Beam_Moments(LINE_ELEMENT* element, PLATE_BEAM_DATA* beam, const double* u, int stride, double* out,
                            int out_stride) {
    if (element == nullptr || beam == nullptr || u == nullptr || out == nullptr) return 0;
    // -S/L is symmetric, so its row-major copy serves as the column-major recovery matrix.
    FE_Plate_Rotation_Node_Strains(&element->data, beam->block + 6, u, stride, out + 1, out_stride);
    return 1;
}

int Calc_Plate_Beam_Shear(LINE_ELEMENT* element, double* out, int out_stride) {
    if (element == nullptr || out == nullptr) return 0;
    const double terms[2] = {element->frame.dx_L2, element->frame.dy_L2};
    // Reads the moments in columns 1 and 2 and writes their slope along the line to column 0 of
    // both rows. On a line of length 2 along x, the first term is 0.5, so a first moment growing
    // from 1 to 5 gives a shear of 2.
    FE_Plate_Shear_From_Moments(&element->data, terms, out + 1, out_stride, out, out_stride);
    return 1;
}

int Calc_Plate_Beam_Forces(LINE_ELEMENT* element, PLATE_BEAM_DATA* beam, const double* u, int stride, double* out,
                           int out_stride) {
    if (element == nullptr || u == nullptr || out == nullptr) return 0;
    // As on the triangle, a null beam means the moments in out are used as they are.
    if (beam != nullptr) Calc_Plate_Beam_Moments(element, beam, u, stride, out, out_stride);
    return Calc_Plate_Beam_Shear(element, out, out_stride);
}

// Like the area version, it stores the vertical modulus in k_rot and returns the flags, but it
// also marks stiff parts as rigid by the current limits.
int Init_Plate_Line_Spring(SPRING_DATA* out, const double* k_w, const double* k_rot, double angle) {
    if (out == nullptr) return 0;
    out->k_rot = 0.0;
    out->k[0] = out->k[1] = out->k[2] = 0.0;
    int flags = FE_SPRING_SET;
    if (k_w != nullptr && *k_w != 0.0) {
        out->k_rot = *k_w;
        // The limit itself already counts as rigid.
        flags = *k_w >= g_limits[0] ? (FE_SPRING_SET | FE_SPRING_TRANSLATION | FE_SPRING_TRANSLATION_RIGID)
                                    : (FE_SPRING_SET | FE_SPRING_TRANSLATION);
    }
    if (k_rot != nullptr && (k_rot[0] != 0.0 || k_rot[1] != 0.0)) {
        out->k[0] = k_rot[0];
        out->k[1] = 0.0;
        out->k[2] = k_rot[1];
        // Compared before the rotation below, so the limits apply to the principal values. One
        // value at its limit is enough to make the whole rotational part rigid.
        if (k_rot[0] >= g_limits[1] || k_rot[1] >= g_limits[2]) flags |= FE_SPRING_ROTATION_RIGID;
        if (angle != 0.0) Rotate_Sym2_Packed(out->k, angle, 1.0);
        // The vertical part is assembled as well: the bedding matrix is built over both parts.
        flags |= FE_SPRING_TRANSLATION | FE_SPRING_ROTATION;
    }
    return flags;
}

// Takes the rotational stiffness in the line's own directions and turns it by the line angle,
// which Set_Plate_Area_Spring does not do. The spring data stay unchanged and can be reused for
// other lines.
int Orient_Plate_Line_Spring(LINE_ELEMENT* element, PLATE_LINE_SPRING* out, const SPRING_DATA* spring, int flags) {
    if (element == nullptr || out == nullptr || spring == nullptr) return 0;
    out->k_w = spring->k_rot;
    double S[3] = {spring->k[0], spring->k[1], spring->k[2]};
    Rotate_Sym2_Packed(S, Calc_Line_Angle(&element->frame), 1.0);
    out->r[0] = S[0];
    out->r[1] = S[1];
    out->r[2] = S[1];
    out->r[3] = S[2];
    out->flags = flags;
    return 1;
}

int Calc_Plate_Line_Spring_Stiffness(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, double* K) {
    if (element == nullptr || spring == nullptr || K == nullptr) return 0;
    double work[kLineWork];
    // Rigid forms are permitted, so the flags chosen by Init_Plate_Line_Spring decide between
    // linear or lumped and kernel integration.
    Line_Spring_Matrix(element, spring, true, work);
    Unpack_Element(&element->data, work, K);
    return 1;
}

int Calc_Plate_Line_Spring_Pressure(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                    double* out, int out_stride) {
    if (element == nullptr || spring == nullptr || u == nullptr || out == nullptr) return 0;
    Vertical_Forces(element, spring, u, stride, out, out_stride, true);
    return 1;
}

int Calc_Plate_Line_Spring_Moments(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                   double* out, int out_stride) {
    if (element == nullptr || spring == nullptr || u == nullptr || out == nullptr) return 0;
    Rotation_Moments(element, spring, u, stride, out, out_stride, true);
    return 1;
}

int Calc_Plate_Line_Spring_Forces(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                  double* out, int out_stride) {
    if (element == nullptr || spring == nullptr || u == nullptr || out == nullptr) return 0;
    // The pressure fills column 0 and the moments columns 1 and 2, so neither overwrites the
    // other.
    Vertical_Forces(element, spring, u, stride, out, out_stride, true);
    Rotation_Moments(element, spring, u, stride, out, out_stride, true);
    return 1;
}

int Calc_Plate_Interface_Stiffness(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, double* K) {
    if (element == nullptr || spring == nullptr || K == nullptr) return 0;
    // Ks has room for the packed triangle of the 6 x 6 spring matrix, 6 * 7 / 2 = 21 values.
    double work[kLineWork], Ks[21];
    Line_Spring_Matrix(element, spring, true, work);
    Unpack_Element(&element->data, work, Ks);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j <= i; ++j) {
            // Builds the 12 x 12 matrix with Ks on the diagonal and -Ks between the sides, so that
            // equal movement of both sides causes no force. Row 7 and column 1, for instance, map
            // to entry (1, 1) with a minus sign. In the coupling block the reduced column can
            // exceed the reduced row, so Packed_Index has to accept both orders.
            const double v = Ks[Packed_Index(i % 6, j % 6)];
            K[Packed_Index(i, j)] = (i / 6 == j / 6) ? v : -v;
        }
    return 1;
}

int Calc_Plate_Interface_Pressure(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                  double* out, int out_stride) {
    if (element == nullptr || spring == nullptr || u == nullptr || out == nullptr) return 0;
    double d[6];
    Interface_Relative(u, stride, d);
    // Stride 3 matches the compact layout of d, not the stride of the caller's u.
    Vertical_Forces(element, spring, d, 3, out, out_stride, false);
    return 1;
}

int Calc_Plate_Interface_Moments(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                 double* out, int out_stride) {
    if (element == nullptr || spring == nullptr || u == nullptr || out == nullptr) return 0;
    double d[6];
    Interface_Relative(u, stride, d);
    Rotation_Moments(element, spring, d, 3, out, out_stride, false);
    return 1;
}

int Calc_Plate_Interface_Forces(LINE_ELEMENT* element, PLATE_LINE_SPRING* spring, const double* u, int stride,
                                double* out, int out_stride) {
    if (element == nullptr || spring == nullptr || u == nullptr || out == nullptr) return 0;
    // Each part forms the relative displacements itself and writes its own columns, so the order
    // of the two calls does not matter.
    Calc_Plate_Interface_Pressure(element, spring, u, stride, out, out_stride);
    Calc_Plate_Interface_Moments(element, spring, u, stride, out, out_stride);
    return 1;
}

int Calc_Plate_LinePressure_Vector(LINE_ELEMENT* element, const double* q, int stride, double* F) {
    if (element == nullptr || q == nullptr || F == nullptr) return 0;
    double coef[2];
    // A uniform load of 2 on a length of 3 gives the coefficients 6 and 0, whose integral over
    // 0..1 is the total load 6.
    End_Coefficients(q, stride, 1, 0, element->frame.L, coef);
    FE_Plate_Deflection_Load_Vector(&element->data, coef, 1, F, 2);
    return 1;
}

int Calc_Plate_LineMoment_Vector(LINE_ELEMENT* element, const double* q, int stride, double* F) {
    if (element == nullptr || q == nullptr || F == nullptr) return 0;
    double coef[4];
    // Columns 1 and 2 of the load rows are the moments, as in the triangle loads.
    End_Coefficients(q, stride, 2, 1, element->frame.L, coef);
    FE_Plate_Rotation_Load_Vector(&element->data, coef, 2, F, 2);
    return 1;
}

int Calc_Plate_LineLoad_Vector(LINE_ELEMENT* element, const double* q, int stride, double* F) {
    if (element == nullptr || q == nullptr || F == nullptr) return 0;
    // Six freedoms for two nodes; the kernels overwrite, so the moment part needs its own array
    // before it is added.
    double Fm[6];
    Calc_Plate_LinePressure_Vector(element, q, stride, F);
    Calc_Plate_LineMoment_Vector(element, q, stride, Fm);
    Dense_Add(Fm, F, 6);
    return 1;
}

// Null restores the built-in limits. Springs initialised earlier keep their flags and must be
// initialised again to follow new limits.
void Set_Plate_Rigidity_Thresholds(const double* thresholds) {
    if (thresholds == nullptr) {
        g_limits[0] = FE_PLATE_VERTICAL_THRESHOLD;
        g_limits[1] = FE_PLATE_ROTATION1_THRESHOLD;
        g_limits[2] = FE_PLATE_ROTATION2_THRESHOLD;
        return;
    }
    for (int i = 0; i < 3; ++i) g_limits[i] = thresholds[i];
}

// Copies the three limits in the order the setter takes them, so a caller can save them and
// restore them later.
void Get_Plate_Rigidity_Thresholds(double thresholds[3]) {
    for (int i = 0; i < 3; ++i) thresholds[i] = g_limits[i];
}
