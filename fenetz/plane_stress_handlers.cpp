/*
 * Builds the stiffness matrices and load vectors of the plane-stress elements and, once the
 * displacements are solved, turns them back into node and line results. Each call derives geometry
 * and material or spring data afresh from the element, so a build and the later results agree only
 * while the element's input stays the same. The crack state is the exception: a triangle's build
 * advances it from the node results of the pass before, which must still be held then, and the
 * result calculation only reads it. Builds add the loads to the shared load summary, and the line
 * support results add the reactions.
 */
#include "fenetz/plane_stress_handlers.h"

#include "base/textbytes.h"
#include "fenetz/analysis_input.h"
#include "fenetz/element_handler_common.h"
#include "fenetz/model_type.h"
#include "fenetz/elements/fe_membrane_model.h"
#include "fenetz/line_elements.h"
#include "fenetz/solver_model.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

using element_handlers::Counted_Doubles;
using element_handlers::Line_Length;
using element_handlers::Load_Cases;
using element_handlers::Node_Displacements;

// The pass number is only read by the handlers below. The counters add up over all triangles built
// until Reset_Crack_Counters.
FEM_CRACK_SETTINGS crack;
// Text of the first rejected triangle; empty means that no build has failed.
std::string build_failure;

// What every use of a triangle needs: its corners, centroid and area, its frame and its material
// matrix. The element's load blocks and the material's recovery terms (Bind_Triangle) only where
// loads or membrane forces are computed: the stiffness needs neither.
struct Tri_Setup {
    TRI3_FRAME frame;
    MATERIAL_MATRIX mat;
    // Always belongs to mat: when the crack material replaces mat, its kind is replaced with it.
    int kind;
    double xy[6];
    // The area is signed, positive for counter-clockwise corners: (0,0), (4,0), (0,3) gives (4 * 3
    // - 0 * 0) / 2 = 6, and swapping two corners gives -6.
    double xc, yc, area;
};

struct Tri_Bound {
    TRI3_ELEMENT element;
    ELEMENT_MATERIAL material;
};

// Input material at the centroid: returns the kind of the material matrix (0 when rejected).
int Input_Material(const FEM_AREA_ELEMENT* e, double xc, double yc, MATERIAL_MATRIX* mat, double* E_out, double* nu_out,
                   double* t_out) {
    int kind = 0;
    double E = 0, nu = 0, t = 0, further[4];
    Get_Material_Values(e->material_index, xc, yc, &kind, &E, &nu, &t, further);
    *E_out = E;
    *nu_out = nu;
    *t_out = t;
    // For kind 1 the E already read serves as the first modulus; the second modulus, G and the
    // angle come from a separate lookup.
    if (kind == 1) {
        double E2 = 0, G = 0, angle = 0;
        Get_Material_Orthotropic_Values(e->material_index, &E2, &G, &angle);
        return Init_Membrane_Orthotropic_Material(mat, E, E2, nu, G, angle, t);
    }
    return Init_Membrane_Isotropic_Material(mat, E, nu, t);
}

// G follows from the mean of both moduli, so it falls as either direction cracks and equals E / (2
// (1 + nu)) while E1 = E2 = E. With nu = 0.2 and E1 = E2 = 30000 it is 60000 / 4.8 = 12500; with
// E2 down to 6000 it is 36000 / 4.8 = 7500.
int Crack_Material(const FEM_AREA_ELEMENT* e, double nu, double t, MATERIAL_MATRIX* mat) {
    const double G = (e->E1 + e->E2) / (4.0 * (1.0 + nu));
    return Init_Membrane_Orthotropic_Material(mat, e->E1, e->E2, nu, G, e->crack_angle, t);
}

// Crack update of one triangle before its build; returns true when the crack material applies.
bool Update_Crack(FEM_AREA_ELEMENT* e, double E) {
    // Pass 0 runs on the input material and marks both directions as uncracked. Later passes
    // recognise an uncracked direction by its modulus being exactly E, so the material must give
    // the same E in each pass.
    if (crack.crack_pass == 0) {
        e->E1 = e->E2 = E;
        e->crack_angle = 0.0;
        return false;
    }
    // Mean of the three corner nodes; a node without results counts as zero. The results start
    // with the first load case held, so this is load case 1 only when the held block starts at 0.
    double n[3] = {0, 0, 0};
    for (const FEM_NODE* node : e->nodes)
        for (int j = 0; j < 3; ++j) n[j] += node->results ? node->results[j] / 3.0 : 0.0;  // load case 1
    const double m = (n[0] + n[1]) / 2.0, d = n[0] - n[1], nxy = n[2];
    const double limit = crack.crack_stress_limit;
    // No crack yet: the principal forces m + R and m - R are tested. For n = (800, 200, 400), m =
    // 500 and R = sqrt(160000 + 90000) = 500, so the forces are 1000 and 0; with the limit 650
    // only E1 is reduced.
    if (e->E1 == E && e->E2 == E) {
        const double R = std::sqrt(nxy * nxy + d * d / 4.0);
        if (m + R > limit) {
            e->E1 = E * crack.crack_reduction_factor;
            ++crack.new_cracks;
        }
        if (m - R > limit) {
            e->E2 = E * crack.crack_reduction_factor;
            ++crack.new_cracks;
        }
        // Direction of the larger principal force, to which E1 belongs. It is renewed in each pass
        // until a modulus is reduced, and from then on the crack directions stay fixed.
        e->crack_angle = std::atan2(2.0 * nxy, d) / 2.0;
    } else {
        const double E_min = crack.crack_minimum_factor * E;
        // Normal forces in the two fixed directions. The formula works with the doubled angle, so
        // adding pi turns by 90 degrees and nb is the force across na.
        const double phi = 2.0 * e->crack_angle;
        const double na = m + d / 2.0 * std::cos(phi) + nxy * std::sin(phi);
        const double nb = m + d / 2.0 * std::cos(phi + std::numbers::pi) + nxy * std::sin(phi + std::numbers::pi);
        double* moduli[2] = {&e->E1, &e->E2};
        const double forces[2] = {na, nb};
        for (int k = 0; k < 2; ++k) {
            double& Ek = *moduli[k];
            // A direction still uncracked needs a force above the limit. One already cracked loses
            // more stiffness under any tension and keeps its reduced modulus under compression.
            if (Ek == E) {
                if (forces[k] > limit) {
                    Ek *= crack.crack_reduction_factor;
                    ++crack.new_cracks;
                }
            } else if (forces[k] > 0.0 && Ek > E_min) {
                // With E = 30000, a reduction factor of 0.2 and a minimum factor of 0.0001 the
                // modulus goes 6000, 1200, 240, 48, 9.6 and then 3, the floor. At the floor the
                // direction is no longer counted as grown, so the counts can reach zero.
                Ek = std::max(E_min, Ek * crack.crack_reduction_factor);
                ++crack.grown_cracks;
            }
        }
    }
    // True for an uncracked triangle as well, which then gets the crack material with both moduli
    // equal to E.
    return true;
}

// With build set, the crack state moves on one step, so a triangle may be built only once per
// pass. The results pass false and reuse the moduli and angle of the build, which keeps the forces
// consistent with the stiffness that was solved.
void Set_Up_Triangle(FEM_AREA_ELEMENT* e, Tri_Setup& s, bool build) {
    for (int k = 0; k < 3; ++k) {
        s.xy[2 * k] = e->nodes[k]->x;
        s.xy[2 * k + 1] = e->nodes[k]->y;
    }
    s.xc = (s.xy[0] + s.xy[2] + s.xy[4]) / 3.0;
    s.yc = (s.xy[1] + s.xy[3] + s.xy[5]) / 3.0;
    s.area = ((s.xy[2] - s.xy[0]) * (s.xy[5] - s.xy[1]) - (s.xy[4] - s.xy[0]) * (s.xy[3] - s.xy[1])) / 2.0;
    // The lookup by area number is done once and its index kept in the element; a negative index
    // means not looked up yet.
    if (e->material_index < 0) e->material_index = Find_Material_Index(e->area_number);
    double E = 0, nu = 0, t = 0;
    s.kind = Input_Material(e, s.xc, s.yc, &s.mat, &E, &nu, &t);
    if (crack.crack_mode == 1) {
        // The pass test matches the return value of Update_Crack, which is false only in pass 0.
        const bool cracked = build ? Update_Crack(e, E) : crack.crack_pass > 0;
        if (cracked) s.kind = Crack_Material(e, nu, t, &s.mat);
    }
    Init_Tri3_Frame(&s.frame, s.xy, s.xy + 2, s.xy + 4);  // as Set_Membrane_Tri3_Geometry sets it
}

void Bind_Triangle(const Tri_Setup& s, Tri_Bound& b) {
    Set_Membrane_Tri3_Geometry(&b.element, s.xy, 2);
    Set_Membrane_Tri3_Material(&b.element, &b.material, &s.mat, s.kind);
}

void Line_Geometry(LINE_ELEMENT* line, const FEM_NODE* a, const FEM_NODE* b) {
    const double xy[4] = {a->x, a->y, b->x, b->y};
    Set_Membrane_Line2_Geometry(line, xy, 2);
}

// The callers set the line's geometry first, because the spring is oriented on that line.
void Line_Spring(LINE_ELEMENT* line, LINE_SPRING* out, double along, double across, double rot) {
    SPRING_DATA sd;
    const double k[2] = {along, across};
    const int flags = Init_Membrane_Line_Spring(&sd, k, &rot, 0.0);
    Orient_Membrane_Line_Spring(line, out, &sd, flags);
}

void Beam_Setup(FEM_BEAM_ELEMENT* e, LINE_ELEMENT* line, BEAM_DATA* bd) {
    Line_Geometry(line, e->node1, e->node2);
    double section[2];
    const int flags = Init_Membrane_Beam_Section(section, e->E, e->A, e->I_plane);
    Set_Membrane_Beam(line, bd, section, flags);
}

// Of the six spring values this model takes 0, 1 and 5 (along, across, rotation); the plate
// handlers take 2, 3 and 4. Build and results both come through here and so see the same spring.
void Interface_Setup(FEM_LINESPRING_ELEMENT* e, LINE_ELEMENT* line, LINE_SPRING* ls) {
    const double xy[4] = {e->node1->x, e->node1->y, e->twin2->x, e->twin2->y};
    Set_Membrane_Interface_Geometry(line, xy, 2);
    Line_Spring(line, ls, e->k[0], e->k[1], e->k[5]);
}

}  // namespace

FEM_CRACK_SETTINGS& FEM_Crack_Settings() { return crack; }
// Also drops a recorded build failure, besides restoring the default settings.
void Reset_Crack_Settings() {
    crack = FEM_CRACK_SETTINGS{};
    build_failure.clear();
}

int Init_Membrane_Model() { return Init_Membrane_Library(); }

// Needed before each pass, since Update_Crack only adds and Report_Crack_Changes would otherwise
// return the sum over several passes.
void Reset_Crack_Counters() {
    crack.new_cracks = 0;
    crack.grown_cracks = 0;
}

int Report_Crack_Changes() {
    if (crack.crack_mode == 1 && crack.crack_pass >= 1) {
        std::printf("  -> %4d (neue) Risse erzeugt\n", crack.new_cracks);
        // The converted text is used as a format string, so it must keep exactly one integer
        // placeholder.
        const std::string text = textbytes::Cp_To_Utf8("  -> %4d vorhandene Risse vergrößert\n"_cp);
        std::printf(text.c_str(), crack.grown_cracks);
    }
    return crack.new_cracks + crack.grown_cracks;
}

int Membrane_Build_Failed() { return build_failure.empty() ? 0 : 1; }
// The pointer is good only until the text is next changed or cleared.
const char* Membrane_Build_Failure_Text() { return build_failure.c_str(); }
void Clear_Membrane_Build_Failure() { build_failure.clear(); }

int Build_Membrane_Area_Element(FEM_AREA_ELEMENT* e) {
    Tri_Setup s;
    Set_Up_Triangle(e, s, true);
    const int lcc = Load_Cases();
    // 45 = 9 * 10 / 2 values, the packed half of a symmetric 9 x 9 matrix. Both arrays are
    // allocated on the first build and reused in later passes, so the number of load cases must
    // not grow in between.
    if (!e->stiffness) e->stiffness = Counted_Doubles(45);
    if (!e->loads) e->loads = Counted_Doubles(9 * lcc);
    if (Calc_Membrane_Tri3_Frame_Stiffness(&s.frame, &s.mat, e->stiffness) == 0 && build_failure.empty()) {
        // The zero matrix of a rejected triangle would only surface later as a misleading pivot.
        build_failure = "Element " + std::to_string(e->number) + ": " + Get_Membrane_Status();
    }
    // Bound at the first load case that loads this triangle, and then used for the remaining ones;
    // an unloaded triangle never pays for it.
    Tri_Bound bound;
    bool bound_set = false;
    for (int lc = 0; lc < lcc; ++lc) {
        double* F = &e->loads[9 * lc];
        double p[2] = {0, 0};
        // Find_AreaLoad counts load cases from 1, the arrays and the load summary from 0.
        const int type = Find_AreaLoad(lc + 1, e->area_number, s.xc, s.yc, p);
        if (type == 0) {
            for (int i = 0; i < 9; ++i) F[i] = 0.0;
            continue;
        }
        if (!bound_set) {
            Bind_Triangle(s, bound);
            bound_set = true;
        }
        // Area times the value at the centroid, which is the exact resultant for a constant or
        // linearly varying load.
        Add_to_Load_Summary(0, lc, s.area * p[0], s.area * p[1], 0.0);
        double corner[9];
        for (int k = 0; k < 3; ++k) {
            double q[2] = {p[0], p[1]};
            // Only type 2 is evaluated again at each corner; for other types the centroid value
            // holds at all three.
            if (type == 2) Find_AreaLoad(lc + 1, e->area_number, s.xy[2 * k], s.xy[2 * k + 1], q);
            corner[3 * k] = q[0];
            corner[3 * k + 1] = q[1];
            corner[3 * k + 2] = 0.0;
        }
        Calc_Membrane_Tri3_AreaLoad_Vector(&bound.element, corner, 3, F);
    }
    return bound_set ? 1 : 0;
}

void Build_Membrane_LineSupport_Element(FEM_LINESUPPORT_ELEMENT* e) {
    LINE_ELEMENT line;
    LINE_SPRING ls;
    Line_Geometry(&line, e->node1, e->node2);
    Line_Spring(&line, &ls, e->k[0], e->k[1], e->k[2]);
    // 21 = 6 * 7 / 2 values: two nodes with three freedoms each, packed.
    if (!e->stiffness) e->stiffness = Counted_Doubles(21);
    Calc_Membrane_Line_Spring_Stiffness(&line, &ls, e->stiffness);
}

void Build_Membrane_LineLoad_Vector(FEM_LINELOAD_EDGE* e, double* out) {
    const double seg[4] = {e->node1->x, e->node1->y, e->node2->x, e->node2->y};
    double q[6] = {e->v1[0], e->v1[1], e->v1[5], e->v2[0], e->v2[1], e->v2[5]};
    // Type 1 gives the forces along and across the edge, so they are turned into x and y. The
    // moments q[2] and q[5] act about the plane's normal and need no turning.
    if (e->type == 1) {
        Line_to_Global(e->v1[0], e->v1[1], seg, &q[0], &q[1]);
        Line_to_Global(e->v2[0], e->v2[1], seg, &q[3], &q[4]);
    }
    const double L = Line_Length(e->node1, e->node2);
    // Length times the mean of the end values: 10 to 20 over a length of 4 adds 60. The edge's
    // load case is 1-based.
    Add_to_Load_Summary(0, e->load_case - 1, L * (q[0] + q[3]) / 2.0, L * (q[1] + q[4]) / 2.0, 0.0);
    LINE_ELEMENT line;
    Line_Geometry(&line, e->node1, e->node2);
    for (int i = 0; i < 6; ++i) out[i] = 0.0;
    Calc_Membrane_LineLoad_Vector(&line, q, 3, out);
}

void Build_Membrane_Beam_Element(FEM_BEAM_ELEMENT* e) {
    LINE_ELEMENT line;
    BEAM_DATA bd;
    Beam_Setup(e, &line, &bd);
    if (!e->stiffness) e->stiffness = Counted_Doubles(21);
    Calc_Membrane_Beam_Stiffness(&line, &bd, e->stiffness);
}

void Build_Membrane_LineSpring_Element(FEM_LINESPRING_ELEMENT* e) {
    LINE_ELEMENT line;
    LINE_SPRING ls;
    Interface_Setup(e, &line, &ls);
    // 78 = 12 * 13 / 2 values: four nodes with three freedoms each, packed.
    if (!e->stiffness) e->stiffness = Counted_Doubles(78);
    Calc_Membrane_Interface_Stiffness(&line, &ls, e->stiffness);
}

void Build_Chain_Element(FEM_CHAIN_ELEMENT* e) {
    if (!e->stiffness) e->stiffness = Counted_Doubles(21);
    double* K = e->stiffness;
    for (int i = 0; i < 21; ++i) K[i] = 0.0;
    const double L = Line_Length(e->node1, e->node2);
    // A chain without length has no direction and keeps its zero matrix; the negated test also
    // catches a NaN length.
    if (!(L > 0.0)) return;
    const double cx = (e->node2->x - e->node1->x) / L, cy = (e->node2->y - e->node1->y) / L;
    const double k = e->a * e->b / L;
    const double block[2][2] = {{k * cx * cx, k * cx * cy}, {k * cx * cy, k * cy * cy}};
    const int dof[2] = {0, 1};
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) {
                    // Only u_x and u_y get stiffness, so the rows of both rotations stay zero.
                    // Packed position of row r and column c <= r: r = 3 (u_x of node 2) and c = 1
                    // (u_y of node 1) give 3 * 4 / 2 + 1 = 7, which holds -k * cx * cy.
                    const int r = 3 * a + dof[i], c = 3 * b + dof[j];
                    if (c > r) continue;
                    K[r * (r + 1) / 2 + c] = (a == b ? 1.0 : -1.0) * block[i][j];
                }
}

void Calc_Membrane_Area_Results(FEM_AREA_ELEMENT* e) {
    Tri_Setup s;
    Set_Up_Triangle(e, s, false);
    Tri_Bound b;
    Bind_Triangle(s, b);
    const FEM_MODEL_TYPE& mt = FEM_Model_Type();
    for (int lc = mt.node_result_first; lc < mt.node_result_end; ++lc) {  // the block of node results held
        double u[9], out[9];
        Node_Displacements(e->nodes, 3, lc, u);
        Calc_Membrane_Tri3_Stresses(&b.element, &b.material, u, 3, out, 3);
        Add_Area_Results_to_Nodes(e, out, lc);
    }
}

// Each triangle adds its corner value divided by the node's element count, so the mean is complete
// only after all triangles have been added, and the node results must start at zero. The corner
// array is read in steps of node_result_count, which must therefore be 3 for the nine plane-stress
// values and 5 for the fifteen plate values.
void Add_Area_Results_to_Nodes(FEM_AREA_ELEMENT* e, const double* corner, int lc) {
    const int count = FEM_Model_Type().node_result_count;
    for (int k = 0; k < 3; ++k) {
        FEM_NODE* n = e->nodes[k];
        if (!n->results || n->element_count < 1) continue;
        double* r = &n->results[(lc - FEM_Model_Type().node_result_first) * count];  // the block held
        for (int j = 0; j < count; ++j) r[j] += corner[k * count + j] / n->element_count;
    }
}

void Calc_Membrane_LineSupport_Results(FEM_LINESUPPORT_ELEMENT* e) {
    if (!e->results) return;
    LINE_ELEMENT line;
    LINE_SPRING ls;
    Line_Geometry(&line, e->node1, e->node2);
    Line_Spring(&line, &ls, e->k[0], e->k[1], e->k[2]);
    const double L = Line_Length(e->node1, e->node2);
    const int count = FEM_Model_Type().line_result_count;
    const FEM_NODE* nodes[2] = {e->node1, e->node2};
    for (int lc = 0; lc < Load_Cases(); ++lc) {
        double u[6], f[6];
        Node_Displacements(nodes, 2, lc, u);
        Calc_Membrane_Line_Spring_Forces(&line, &ls, u, 3, f, 3);
        // The summary needs x and y components, so it takes f, which stays unrotated; only the
        // copy in r is turned.
        Add_to_Load_Summary(1, lc, L * (f[0] + f[3]) / 2.0, L * (f[1] + f[4]) / 2.0, 0.0);
        double* r = &e->results[lc * count];
        // Stored twice: the first six values are then turned into line axes, the second six stay
        // as they are. This needs a line_result_count of at least 12, or the second six would run
        // into the next load case.
        for (int i = 0; i < 6; ++i) r[i] = r[6 + i] = f[i];
        Rotate_to_Line_Axes(&line.frame, r, 3, 2);
    }
}

void Calc_Membrane_Beam_Results(FEM_BEAM_ELEMENT* e) {
    if (!e->results) return;
    LINE_ELEMENT line;
    BEAM_DATA bd;
    Beam_Setup(e, &line, &bd);
    const FEM_NODE* nodes[2] = {e->node1, e->node2};
    for (int lc = 0; lc < Load_Cases(); ++lc) {
        double u[6], f[6] = {};
        Node_Displacements(nodes, 2, lc, u);
        Calc_Membrane_Beam_Forces(&line, &bd, u, 3, f, 3);
        Rotate_to_Line_Axes(&line.frame, f, 3, 2);
        for (int i = 0; i < 6; ++i) e->results[lc * 6 + i] = f[i];
    }
}

void Calc_Membrane_LineSpring_Results(FEM_LINESPRING_ELEMENT* e) {
    if (!e->results) return;
    LINE_ELEMENT line;
    LINE_SPRING ls;
    Interface_Setup(e, &line, &ls);
    // The twins come first, and the twelve displacements in u follow this order.
    const FEM_NODE* nodes[4] = {e->twin1, e->twin2, e->node1, e->node2};
    for (int lc = 0; lc < Load_Cases(); ++lc) {
        double u[12], f[6] = {};
        Node_Displacements(nodes, 4, lc, u);
        Calc_Membrane_Interface_Forces(&line, &ls, u, 3, f, 3);
        Rotate_to_Line_Axes(&line.frame, f, 3, 2);
        for (int i = 0; i < 6; ++i) e->results[lc * 6 + i] = f[i];
    }
}

// Reads rhs as displacements, so the system must be solved first. The force is k times the
// elongation, positive in tension: for a chain from (0,0) to (3,4) with relative displacement (1,
// 2) it is k * (0.6 * 1 + 0.8 * 2) = 2.2 k.
void Calc_Chain_Force(FEM_CHAIN_ELEMENT* e) {
    const double L = Line_Length(e->node1, e->node2);
    const int lcc = Load_Cases();
    e->force.resize(static_cast<std::size_t>(lcc), 0.0);
    if (!(L > 0.0)) return;
    const double cx = (e->node2->x - e->node1->x) / L, cy = (e->node2->y - e->node1->y) / L;
    const double k = e->a * e->b / L;
    for (int lc = 0; lc < lcc; ++lc) {
        const double dux = e->node2->rhs[0][lc] - e->node1->rhs[0][lc];
        const double duy = e->node2->rhs[1][lc] - e->node1->rhs[1][lc];
        e->force[static_cast<std::size_t>(lc)] = k * (cx * dux + cy * duy);
    }
}

// Turns a component along the line and one across it (positive to the left) into x and y. On the
// line (0,0) to (0,2), along 1 gives (0, 1) and across 1 gives (-1, 0). A line without length
// leaves the outputs untouched, so callers must set them beforehand.
void Line_to_Global(double a, double b, const double line[4], double* out_x, double* out_y) {
    const double dx = line[2] - line[0], dy = line[3] - line[1], L = std::hypot(dx, dy);
    if (!(L > 0.0)) return;
    const double cx = dx / L, cy = dy / L;
    *out_x = a * cx - b * cy;
    *out_y = a * cy + b * cx;
}

// The inverse rotation of Line_to_Global, with the same rule for a line without length.
void Global_to_Line(double a, double b, const double line[4], double* out_along, double* out_across) {
    const double dx = line[2] - line[0], dy = line[3] - line[1], L = std::hypot(dx, dy);
    if (!(L > 0.0)) return;
    const double cx = dx / L, cy = dy / L;
    *out_along = a * cx + b * cy;
    *out_across = b * cx - a * cy;
}
