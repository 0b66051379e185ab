/*
 * Builds the stiffness matrices and load vectors of plate elements in bending, checks whether the
 * supports hold the plate, and computes moments, shear forces and line results from the solved
 * displacements. Each node has the freedoms w, beta_x and beta_y, in that order, in every matrix
 * and vector. The node results take two steps: Calc_Plate_Area_Results must have run for all
 * triangles before Calc_Plate_Shear_from_Node_Moments replaces the shear values using the averaged
 * moments. Builds add the vertical loads to the shared load summary, and the line support results
 * add the reactions.
 */
#include "fenetz/plate_handlers.h"

#include "fenetz/analysis_input.h"
#include "fenetz/element_handler_common.h"
#include "fenetz/model_type.h"
#include "fenetz/elements/fe_plate_model.h"
#include "fenetz/line_elements.h"
#include "fenetz/plane_stress_handlers.h"
#include "fenetz/solver_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

using element_handlers::Counted_Doubles;
using element_handlers::Line_Length;
using element_handlers::Load_Cases;
using element_handlers::Node_Displacements;

// Text of the first triangle that failed; it is kept until cleared, and later failures do not
// replace it.
std::string build_failure;

// Element and material are bound in every setup, as the stiffness itself needs them here. E, nu
// and t are kept only for the failure text.
struct Tri_Setup {
    TRI3_ELEMENT element;
    ELEMENT_MATERIAL material;
    double xy[6];
    double xc, yc, area;
    double E, nu, t;
    MATERIAL_MATRIX D;
};

// Bending matrix positive definite (leading minors of the packed D11, D12, D22, D13, D23, D33).
bool Positive_Definite(const double D[6]) {
    const double d11 = D[0], d12 = D[1], d22 = D[2], d13 = D[3], d23 = D[4], d33 = D[5];
    const double m2 = d11 * d22 - d12 * d12;
    // Determinant of the full 3 x 3 matrix, expanded along its first row. For D11 = D22 = 1, D12 =
    // 0.3, D33 = 0.35 and the rest 0, m2 is 0.91 and m3 is 0.35 - 0.0315 = 0.3185, so the matrix
    // passes. A zero matrix or a NaN fails the comparisons.
    const double m3 = d11 * (d22 * d33 - d23 * d23) - d12 * (d12 * d33 - d23 * d13) + d13 * (d12 * d23 - d22 * d13);
    return d11 > 0.0 && m2 > 0.0 && m3 > 0.0;
}

// Used by both the build and the results, so the moments come from the same geometry and material
// as the stiffness.
void Set_Up_Triangle(FEM_AREA_ELEMENT* e, Tri_Setup& s) {
    for (int k = 0; k < 3; ++k) {
        s.xy[2 * k] = e->nodes[k]->x;
        s.xy[2 * k + 1] = e->nodes[k]->y;
    }
    s.xc = (s.xy[0] + s.xy[2] + s.xy[4]) / 3.0;
    s.yc = (s.xy[1] + s.xy[3] + s.xy[5]) / 3.0;
    // Signed: positive only for counter-clockwise corners, which the build relies on to reject the
    // others.
    s.area = ((s.xy[2] - s.xy[0]) * (s.xy[5] - s.xy[1]) - (s.xy[4] - s.xy[0]) * (s.xy[3] - s.xy[1])) / 2.0;
    if (e->material_index < 0) e->material_index = Find_Material_Index(e->area_number);
    int kind = 0;
    double further[4];
    s.E = s.nu = s.t = 0.0;
    Get_Material_Values(e->material_index, s.xc, s.yc, &kind, &s.E, &s.nu, &s.t, further);
    int material_kind = 0;
    if (kind == 1) {
        double E2 = 0, G = 0, angle = 0;
        Get_Material_Orthotropic_Values(e->material_index, &E2, &G, &angle);
        material_kind = Init_Plate_Orthotropic_Material(&s.D, s.E, E2, s.nu, G, angle, s.t);
    } else {
        material_kind = Init_Plate_Isotropic_Material(&s.D, s.E, s.nu, s.t);
    }
    // The geometry goes first, since the material is bound to an element that already has it.
    Set_Plate_Tri3_Geometry(&s.element, s.xy, 2);
    Set_Plate_Tri3_Material(&s.element, &s.material, &s.D, material_kind);
}

void Line_Geometry(LINE_ELEMENT* line, const FEM_NODE* a, const FEM_NODE* b) {
    const double xy[4] = {a->x, a->y, b->x, b->y};
    Set_Plate_Line2_Geometry(line, xy, 2);
}

// One spring against w and a pair against the two rotations; the line must have its geometry
// before it is passed in.
void Line_Spring(LINE_ELEMENT* line, PLATE_LINE_SPRING* out, double k_w, double k1, double k2) {
    SPRING_DATA sd;
    const double pair[2] = {k1, k2};
    const int flags = Init_Plate_Line_Spring(&sd, &k_w, pair, 0.0);
    Orient_Plate_Line_Spring(line, out, &sd, flags);
}

// Bending uses I_plate and torsion G with IT, where the plane-stress beam uses A and I_plane of
// the same element.
void Beam_Setup(const FEM_BEAM_ELEMENT* e, LINE_ELEMENT* line, PLATE_BEAM_DATA* bd) {
    Line_Geometry(line, e->node1, e->node2);
    double section[3];
    Init_Plate_Beam_Section(section, e->E, e->G, e->I_plate, e->IT);
    Set_Plate_Beam(line, bd, section, 1);
}

void Interface_Setup(const FEM_LINESPRING_ELEMENT* e, LINE_ELEMENT* line, PLATE_LINE_SPRING* ls) {
    const double xy[4] = {e->node1->x, e->node1->y, e->node2->x, e->node2->y};
    Set_Plate_Interface_Geometry(line, xy, 2);
    // Values 2, 3 and 4 of the element's springs: the vertical one and the two rotational ones.
    Line_Spring(line, ls, e->k[2], e->k[3], e->k[4]);
}

}  // namespace

int Init_Plate_Model() { return Init_Plate_Library(); }

int Plate_Build_Failed() { return build_failure.empty() ? 0 : 1; }
const char* Plate_Build_Failure_Text() { return build_failure.c_str(); }
void Clear_Plate_Build_Failure() { build_failure.clear(); }

// Tests whether the supports resist all three rigid movements of a plate: lifting and tilting in x
// and in y. The support stiffness is reduced to a 3 x 3 matrix of these movements, which must be
// positive definite. Area elements, beams and line springs are not looked at, so separate parts of
// a plate are judged as one rigid body. Returns 0 for a model without nodes.
int Plate_Model_Is_Supported() {
    const FEM_SOLVER_MODEL& m = FEM_Model();
    if (m.nodes.empty()) return 0;
    double x_lo = m.nodes[0].x, x_hi = x_lo, y_lo = m.nodes[0].y, y_hi = y_lo;
    for (const FEM_NODE& n : m.nodes) {
        x_lo = std::min(x_lo, n.x);
        x_hi = std::max(x_hi, n.x);
        y_lo = std::min(y_lo, n.y);
        y_hi = std::max(y_hi, n.y);
    }
    const double xc = (x_lo + x_hi) / 2, yc = (y_lo + y_hi) / 2;
    double s = std::max(x_hi - x_lo, y_hi - y_lo);
    // When all nodes coincide the size is 0, and the movements below divide by it.
    if (!(s > 0.0)) s = 1.0;
    // The three movements at a node, freedoms (w, beta_x, beta_y), on the scale of the plate.
    auto mode = [&](const FEM_NODE* n, int i, double phi[3]) {
        // Centring and scaling keep the three movements of similar size, whatever the units. A
        // tilt has the slope 1 / s, which is also its rotation: on a plate 10 wide and 4 high, s =
        // 10, and the node at x_hi has w = 0.5 and beta_x = 0.1.
        phi[0] = i == 0 ? 1.0 : i == 1 ? (n->x - xc) / s : (n->y - yc) / s;
        phi[1] = i == 1 ? 1.0 / s : 0.0;
        phi[2] = i == 2 ? 1.0 / s : 0.0;
    };
    // R = sum over the supports of phi_i^T K phi_j: the stiffness of the movements.
    double R[3][3] = {};
    auto add = [&](const double* K_packed, const FEM_NODE* const* nodes, int count) {
        // Room for four nodes with three freedoms each; count must not exceed that.
        double phi[3][12];
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < count; ++k) mode(nodes[k], i, &phi[i][3 * k]);
        const int d = 3 * count;
        // K_packed holds only the lower half, so an entry above the diagonal is read from its
        // mirror place: row 0, column 2 is found at 2 * 3 / 2 + 0 = 3.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int r = 0; r < d; ++r)
                    for (int c = 0; c < d; ++c)
                        R[i][j] += phi[i][r] * K_packed[r >= c ? r * (r + 1) / 2 + c : c * (c + 1) / 2 + r] * phi[j][c];
    };
    for (const FEM_NODE& n : m.nodes) {
        // Point supports are found by point number, so nodes without one are passed over, as are
        // twins.
        if (n.point_number == 0 || n.twin_of) continue;
        const FEM_NODE* node = &n;
        double k[3], angle = 0.0;
        if (Find_PointSupport(n.point_number, k)) {
            // Packed order is 11, 21, 22, 31, 32, 33, which puts the three springs on the
            // diagonal.
            const double K[6] = {k[0], 0.0, k[1], 0.0, 0.0, k[2]};
            add(K, &node, 1);
        }
        if (Find_SlantSupport(n.point_number, &angle, k)) {
            // The angle is in degrees and turns only the two rotational springs; the one against w
            // is unaffected. With springs 100 and 0 at 45 degrees all three rotational entries
            // become 50; at 90 degrees the two springs change places.
            const double a = angle * (std::numbers::pi / 180.0), co = std::cos(a), si = std::sin(a);
            const double K[6] = {k[0],
                                 0.0,
                                 k[1] * co * co + k[2] * si * si,
                                 0.0,
                                 (k[1] - k[2]) * si * co,
                                 k[1] * si * si + k[2] * co * co};
            add(K, &node, 1);
        }
    }
    for (const FEM_LINESUPPORT_ELEMENT& e : FEM_Line_Elements().supports) {
        LINE_ELEMENT line;
        PLATE_LINE_SPRING ls;
        Line_Geometry(&line, e.node1, e.node2);
        Line_Spring(&line, &ls, e.k[0], e.k[1], e.k[2]);
        // Computed into a local array, so the check does not depend on the line supports having
        // been built.
        double K[21];
        Calc_Plate_Line_Spring_Stiffness(&line, &ls, K);
        const FEM_NODE* two[2] = {e.node1, e.node2};
        add(K, two, 2);
    }
    // Cholesky of R with a pivot test relative to the largest diagonal.
    double largest = 0.0;
    for (int i = 0; i < 3; ++i) largest = std::max(largest, R[i][i]);
    // No support stiffness at all, so nothing can be factorised.
    if (!(largest > 0.0)) return 0;
    for (int c = 0; c < 3; ++c) {
        // Factorised in place, column by column, using only the lower half. A single vertical
        // spring k where the movements have w = (1, 0.5, 0) gives a first pivot k and a second
        // 0.25 k - 0.25 k = 0, so the plate counts as unsupported.
        double pivot = R[c][c];
        for (int k = 0; k < c; ++k) pivot -= R[c][k] * R[c][k];
        // Relative to the largest diagonal, so that rounding residue is not taken for stiffness
        // and the result does not depend on the size of the spring values.
        if (!(pivot > 1e-12 * largest)) return 0;
        const double root = std::sqrt(pivot);
        R[c][c] = root;
        for (int r = c + 1; r < 3; ++r) {
            double v = R[r][c];
            for (int k = 0; k < c; ++k) v -= R[r][k] * R[c][k];
            R[r][c] = v / root;
        }
    }
    return 1;
}

int Build_Plate_Area_Element(FEM_AREA_ELEMENT* e) {
    Tri_Setup s;
    Set_Up_Triangle(e, s);
    const int lcc = Load_Cases();
    if (!e->stiffness) e->stiffness = Counted_Doubles(45);
    if (!e->loads) e->loads = Counted_Doubles(9 * lcc);
    // Only the first failure is recorded, with the area tested before the material. The build
    // carries on regardless, so the caller has to ask Plate_Build_Failed afterwards.
    if (build_failure.empty()) {
        // Either would only surface later as a misleading zero pivot, or not at all: a clockwise
        // triangle has a negative stiffness.
        char text[160];
        if (!(s.area > 0.0)) {
            std::snprintf(text, sizeof text, "Element %d: corners not counter-clockwise (area %g)", e->number, s.area);
            build_failure = text;
        } else if (!Positive_Definite(s.D.D)) {
            std::snprintf(text, sizeof text, "Element %d: no bending stiffness (E = %g, nu = %g, t = %g)", e->number,
                          s.E, s.nu, s.t);
            build_failure = text;
        }
    }
    Calc_Plate_Tri3_Stiffness(&s.element, &s.material, e->stiffness);
    int loaded = 0;
    for (int lc = 0; lc < lcc; ++lc) {
        double* F = &e->loads[9 * lc];
        double p[2] = {0, 0};
        // Only the first load component matters for a plate. Load cases count from 1 here and from
        // 0 in the arrays and the summary.
        const int type = Find_AreaLoad(lc + 1, e->area_number, s.xc, s.yc, p);
        if (type == 0) {
            for (int i = 0; i < 9; ++i) F[i] = 0.0;
            continue;
        }
        loaded = 1;
        Add_to_Load_Summary(0, lc, 0.0, 0.0, s.area * p[0]);
        double corner[9];
        for (int k = 0; k < 3; ++k) {
            double q[2] = {p[0], 0.0};
            // Type 2 varies over the area and is read again at each corner; otherwise the centroid
            // value applies to all corners. The two moment entries per corner stay zero.
            if (type == 2) Find_AreaLoad(lc + 1, e->area_number, s.xy[2 * k], s.xy[2 * k + 1], q);
            corner[3 * k] = q[0];
            corner[3 * k + 1] = 0.0;
            corner[3 * k + 2] = 0.0;
        }
        Calc_Plate_Tri3_AreaLoad_Vector(&s.element, corner, 3, F);
    }
    return loaded;
}

void Build_Plate_LineSupport_Element(FEM_LINESUPPORT_ELEMENT* e) {
    LINE_ELEMENT line;
    PLATE_LINE_SPRING ls;
    Line_Geometry(&line, e->node1, e->node2);
    Line_Spring(&line, &ls, e->k[0], e->k[1], e->k[2]);
    if (!e->stiffness) e->stiffness = Counted_Doubles(21);
    Calc_Plate_Line_Spring_Stiffness(&line, &ls, e->stiffness);
}

void Build_Plate_LineLoad_Vector(FEM_LINELOAD_EDGE* e, double* out) {
    const double seg[4] = {e->node1->x, e->node1->y, e->node2->x, e->node2->y};
    // Per end the vertical load, then value 5 and value 4 (the moments on beta_x and beta_y).
    double q[6] = {e->v1[2], e->v1[4], e->v1[3], e->v2[2], e->v2[4], e->v2[3]};
    // Any type other than 0 has its moments in line axes, value 4 along and value 3 across the
    // edge. The vertical load is the same in both systems. An edge without length keeps the values
    // set above.
    if (e->type != 0) {
        Line_to_Global(e->v1[4], e->v1[3], seg, &q[1], &q[2]);
        Line_to_Global(e->v2[4], e->v2[3], seg, &q[4], &q[5]);
    }
    const double L = Line_Length(e->node1, e->node2);
    // Mean of the end values times the length, in z: 2 to 4 over a length of 3 adds 9.
    Add_to_Load_Summary(0, e->load_case - 1, 0.0, 0.0, L * (q[0] + q[3]) / 2.0);
    LINE_ELEMENT line;
    Line_Geometry(&line, e->node1, e->node2);
    for (int i = 0; i < 6; ++i) out[i] = 0.0;
    Calc_Plate_LineLoad_Vector(&line, q, 3, out);
}

void Build_Plate_Beam_Element(FEM_BEAM_ELEMENT* e) {
    LINE_ELEMENT line;
    PLATE_BEAM_DATA bd;
    Beam_Setup(e, &line, &bd);
    if (!e->stiffness) e->stiffness = Counted_Doubles(21);
    Calc_Plate_Beam_Stiffness(&line, &bd, e->stiffness);
}

void Build_Plate_LineSpring_Element(FEM_LINESPRING_ELEMENT* e) {
    LINE_ELEMENT line;
    PLATE_LINE_SPRING ls;
    Interface_Setup(e, &line, &ls);
    // Room for the packed 12 x 12 matrix of the two nodes and their twins.
    if (!e->stiffness) e->stiffness = Counted_Doubles(78);
    Calc_Plate_Interface_Stiffness(&line, &ls, e->stiffness);
}

void Calc_Plate_Area_Results(FEM_AREA_ELEMENT* e) {
    Tri_Setup s;
    Set_Up_Triangle(e, s);
    const FEM_MODEL_TYPE& mt = FEM_Model_Type();
    for (int lc = mt.node_result_first; lc < mt.node_result_end; ++lc) {  // the block of node results held
        double u[9], out[15] = {};
        Node_Displacements(e->nodes, 3, lc, u);
        // Five values per corner, the first three being moments. Shear_from_Node_Moments later
        // overwrites the node averages of the last two.
        Calc_Plate_Tri3_Moments(&s.element, &s.material, u, 3, out, 5);
        Add_Area_Results_to_Nodes(e, out, lc);
    }
}

// Recomputes the shear forces from the averaged node moments, triangle by triangle, and averages
// them over the nodes again. The moments are only read here, so the order of the triangles does
// not change the result.
void Calc_Plate_Shear_from_Node_Moments() {
    FEM_SOLVER_MODEL& m = FEM_Model();
    const int count = FEM_Model_Type().node_result_count;
    const int lcc =
        FEM_Model_Type().node_result_end - FEM_Model_Type().node_result_first;  // the block of load cases held
    // Clears the shear values before the triangles add their shares. Here lc counts from the start
    // of the held block, so node_result_first is not subtracted again.
    for (FEM_NODE& n : m.nodes)
        if (n.results)
            for (int lc = 0; lc < lcc; ++lc) n.results[lc * count + 3] = n.results[lc * count + 4] = 0.0;
    for (FEM_AREA_ELEMENT& e : m.elements) {
        double xy[6];
        for (int k = 0; k < 3; ++k) {
            xy[2 * k] = e.nodes[k]->x;
            xy[2 * k + 1] = e.nodes[k]->y;
        }
        TRI3_ELEMENT element;
        Set_Plate_Tri3_Geometry(&element, xy, 2);
        for (int lc = 0; lc < lcc; ++lc) {
            // Goes in with the averaged moments in columns 0 to 2 and comes back with the shear
            // forces in columns 3 and 4. A corner node without results contributes zero moments.
            double rows[15] = {};
            for (int k = 0; k < 3; ++k)
                if (e.nodes[k]->results)
                    for (int j = 0; j < 3; ++j) rows[5 * k + j] = e.nodes[k]->results[lc * count + j];
            // Zero displacements and no material: the moments are already in rows and are not to
            // be derived from a deformation.
            const double u[9] = {};
            Calc_Plate_Tri3_Moments(&element, nullptr, u, 3, rows, 5);
            for (int k = 0; k < 3; ++k) {
                FEM_NODE* n = e.nodes[k];
                // The same division by the element count as in Add_Area_Results_to_Nodes, so the
                // shares add up to a mean.
                if (!n->results || n->element_count < 1) continue;
                for (int j = 3; j < 5; ++j) n->results[lc * count + j] += rows[5 * k + j] / n->element_count;
            }
        }
    }
}

void Calc_Plate_LineSupport_Results(FEM_LINESUPPORT_ELEMENT* e) {
    if (!e->results) return;
    LINE_ELEMENT line;
    PLATE_LINE_SPRING ls;
    Line_Geometry(&line, e->node1, e->node2);
    Line_Spring(&line, &ls, e->k[0], e->k[1], e->k[2]);
    const double L = Line_Length(e->node1, e->node2);
    const int count = FEM_Model_Type().line_result_count;
    const FEM_NODE* nodes[2] = {e->node1, e->node2};
    for (int lc = 0; lc < Load_Cases(); ++lc) {
        double u[6], f[6];
        Node_Displacements(nodes, 2, lc, u);
        Calc_Plate_Line_Spring_Forces(&line, &ls, u, 3, f, 3);
        // Starting at f + 1 in steps of 3 turns only the rotational pair of each end. The vertical
        // forces f[0] and f[3] stay unchanged, so the reaction below can be taken after the
        // rotation.
        Rotate_to_Line_Axes(&line.frame, f + 1, 3, 2);  // (along, across) of each end
        Add_to_Load_Summary(1, lc, 0.0, 0.0, L * (f[0] + f[3]) / 2.0);
        double* r = &e->results[lc * count];
        // Stored per end as vertical force, across value and negated along value: an end with (5,
        // 2, 3) after the rotation is stored as (5, 3, -2).
        for (int end = 0; end < 2; ++end) {
            r[3 * end] = f[3 * end];
            r[3 * end + 1] = f[3 * end + 2];
            r[3 * end + 2] = -f[3 * end + 1];
        }
    }
}

void Calc_Plate_Beam_Results(FEM_BEAM_ELEMENT* e) {
    if (!e->results) return;
    LINE_ELEMENT line;
    PLATE_BEAM_DATA bd;
    Beam_Setup(e, &line, &bd);
    const FEM_NODE* nodes[2] = {e->node1, e->node2};
    for (int lc = 0; lc < Load_Cases(); ++lc) {
        double u[6], f[6] = {};
        Node_Displacements(nodes, 2, lc, u);
        Calc_Plate_Beam_Forces(&line, &bd, u, 3, f, 3);
        Rotate_to_Line_Axes(&line.frame, f + 1, 3, 2);
        // Keeps the order vertical, along, across for each end, without the swap and sign change
        // of the line supports.
        for (int i = 0; i < 6; ++i) e->results[lc * 6 + i] = f[i];
    }
}

void Calc_Plate_LineSpring_Results(FEM_LINESPRING_ELEMENT* e) {
    if (!e->results) return;
    LINE_ELEMENT line;
    PLATE_LINE_SPRING ls;
    Interface_Setup(e, &line, &ls);
    // Twins first, as in the plane-stress line spring, which fixes the order of the twelve
    // displacements in u.
    const FEM_NODE* nodes[4] = {e->twin1, e->twin2, e->node1, e->node2};
    for (int lc = 0; lc < Load_Cases(); ++lc) {
        double u[12], f[6] = {};
        Node_Displacements(nodes, 4, lc, u);
        Calc_Plate_Interface_Forces(&line, &ls, u, 3, f, 3);
        Rotate_to_Line_Axes(&line.frame, f + 1, 3, 2);
        for (int i = 0; i < 6; ++i) e->results[lc * 6 + i] = f[i];
    }
}
