/*
 * Routes the element operations to the plane-stress handlers when the model's system is 2 and to
 * the plate handlers otherwise. Init_Model_Type has to come first, because Alloc_Result_Arrays
 * multiplies the sizes it sets by the number of load cases. A beam with a joint leaves the common
 * path: its stiffness is condensed right after it is built, and its end forces are later taken
 * from that same condensed matrix and the node displacements.
 */
#include "fenetz/element_dispatch.h"

#include "fenetz/analysis_input.h"
#include "fenetz/line_elements.h"
#include "fenetz/plane_stress_handlers.h"
#include "fenetz/plate_handlers.h"
#include "fenetz/solver_model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Makes Alloc_Result_Arrays run once per model; Calc_Node_Result_Block does nothing while it is
// false.
bool result_arrays_done = false;

bool Plane() { return FEM_Model_Type().system == 2; }

double* Counted_Zeroed(long long doubles) {
    return static_cast<double*>(Alloc_FEM_Memory(doubles * static_cast<long long>(sizeof(double))));
}

// Full symmetric 6 x 6 from 21 packed values and back.
void Unpack6(const double* p, double K[6][6]) {
    // Entry (2, 1) comes from 2 * 3 / 2 + 1 = 4 and is written to K[2][1] and K[1][2].
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j <= i; ++j) K[i][j] = K[j][i] = p[i * (i + 1) / 2 + j];
}
// Reads the lower triangle only, so small rounding differences between the two halves after the
// products in Apply_Beam_Joint are dropped.
void Pack6(const double K[6][6], double* p) {
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j <= i; ++j) p[i * (i + 1) / 2 + j] = K[i][j];
}

// Turn of the beam: block diagonal, one 3 x 3 block per node.
bool Beam_Turn(const FEM_BEAM_ELEMENT* e, double T[6][6]) {
    const double dx = e->node2->x - e->node1->x, dy = e->node2->y - e->node1->y;
    const double L = std::hypot(dx, dy);
    // Written as a negation so that a NaN length is refused too. T is not filled then, and the
    // caller must stop.
    if (!(L > 0.0)) return false;
    const double cx = dx / L, cy = dy / L;
    std::memset(T, 0, sizeof(double) * 36);
    for (int b = 0; b < 2; ++b) {
        const int o = 3 * b;
        if (Plane()) {
            // Plane stress: the two displacements turn, the rotation stays. For a beam along +y
            // (cx = 0, cy = 1) the first local component is the global y component and the second
            // is minus the global x component.
            T[o][o] = cx;
            T[o][o + 1] = cy;
            T[o + 1][o] = -cy;
            T[o + 1][o + 1] = cx;
            T[o + 2][o + 2] = 1.0;
        } else {
            // Plate: the first freedom, the deflection, is the same in both systems, and the other
            // two turn.
            T[o][o] = 1.0;
            T[o + 1][o + 1] = cx;
            T[o + 1][o + 2] = cy;
            T[o + 2][o + 1] = -cy;
            T[o + 2][o + 2] = cx;
        }
    }
    return true;
}

// out = A B (transposes chosen by the flags).
void Mul6(const double A[6][6], bool ta, const double B[6][6], bool tb, double out[6][6]) {
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double s = 0.0;
            // A set flag swaps the indices of that factor. out is written while A and B are still
            // being read, so it must be a separate array.
            for (int k = 0; k < 6; ++k) s += (ta ? A[k][i] : A[i][k]) * (tb ? B[j][k] : B[k][j]);
            out[i][j] = s;
        }
}

bool Joint_at(const FEM_BEAM_ELEMENT* e, int end, double joint[3]) {
    if (e->joint_key == 0) return false;
    const FEM_NODE* n = end == 0 ? e->node1 : e->node2;
    // An end whose node has point number 0 takes no joint, even when the beam has a joint key.
    return n->point_number != 0 && Find_BeamJoint(e->joint_key, end, joint) == 1;
}

}  // namespace

double* Init_Model_Type() {
    FEM_MODEL_TYPE& model_type = FEM_Model_Type();
    model_type.dof_per_node = 3;
    // Packed sizes n(n + 1)/2: 9 freedoms of a triangle give 45, 6 of a line element 21 and 12 of
    // a line spring 78.
    model_type.triangle_matrix_size = 45;
    model_type.line_matrix_size = 21;
    model_type.line_spring_matrix_size = 78;
    if (Plane()) {
        model_type.node_result_count = 3;
        model_type.line_result_count = 12;
        Init_Membrane_Model();
    } else {
        model_type.node_result_count = 5;
        model_type.line_result_count = 6;
        Init_Plate_Model();
    }
    return Size_Load_Summary();
}

void Reset_Model_Type() {
    Reset_Model_Type_Settings();
    result_arrays_done = false;
}

int Check_Model_Supports() {
    if (Plane() || Plate_Model_Is_Supported()) return 1;
    std::fprintf(stderr, "fenetz: the supports of the plate do not hold it against every rigid-body movement\n");
    return 0;
}

int Build_Area_Element(FEM_AREA_ELEMENT* e) {
    return Plane() ? Build_Membrane_Area_Element(e) : Build_Plate_Area_Element(e);
}
void Build_LineSupport_Element(FEM_LINESUPPORT_ELEMENT* e) {
    if (Plane()) Build_Membrane_LineSupport_Element(e);
    else Build_Plate_LineSupport_Element(e);
}
void Build_Beam_Element(FEM_BEAM_ELEMENT* e) {
    if (Plane()) Build_Membrane_Beam_Element(e);
    else Build_Plate_Beam_Element(e);
    // Joints need the finished stiffness. The ends are condensed one after the other, so the
    // second works on the matrix the first has already changed.
    double joint[3];
    for (int end = 0; end < 2; ++end)
        if (Joint_at(e, end, joint)) Apply_Beam_Joint(e, end, joint);
}
void Build_LineSpring_Element(FEM_LINESPRING_ELEMENT* e) {
    if (Plane()) Build_Membrane_LineSpring_Element(e);
    else Build_Plate_LineSpring_Element(e);
}
void Build_LineLoad_Vector(FEM_LINELOAD_EDGE* e, double* out) {
    if (Plane()) Build_Membrane_LineLoad_Vector(e, out);
    else Build_Plate_LineLoad_Vector(e, out);
}
void Calc_Area_Results(FEM_AREA_ELEMENT* e) {
    if (Plane()) Calc_Membrane_Area_Results(e);
    else Calc_Plate_Area_Results(e);
}
void Finish_Area_Results() {
    if (!Plane()) Calc_Plate_Shear_from_Node_Moments();
}
void Calc_LineSupport_Results(FEM_LINESUPPORT_ELEMENT* e) {
    if (Plane()) Calc_Membrane_LineSupport_Results(e);
    else Calc_Plate_LineSupport_Results(e);
}
void Calc_Beam_Results(FEM_BEAM_ELEMENT* e) {
    double joint[3];
    // The same test as in Build_Beam_Element, so a beam condensed there is evaluated from its
    // condensed stiffness. The joint values themselves are not needed again.
    if (Joint_at(e, 0, joint) || Joint_at(e, 1, joint)) {
        Calc_Beam_Joint_Forces(e);
        return;
    }
    if (Plane()) Calc_Membrane_Beam_Results(e);
    else Calc_Plate_Beam_Results(e);
}
void Calc_LineSpring_Results(FEM_LINESPRING_ELEMENT* e) {
    if (Plane()) Calc_Membrane_LineSpring_Results(e);
    else Calc_Plate_LineSpring_Results(e);
}

int Element_Build_Failed() { return Membrane_Build_Failed() || Plate_Build_Failed() ? 1 : 0; }
const char* Element_Build_Failure_Text() {
    // The plane-stress text wins when both libraries report a failure. Ask Element_Build_Failed
    // first, since without a failure the plate's text is returned.
    return Membrane_Build_Failed() ? Membrane_Build_Failure_Text() : Plate_Build_Failure_Text();
}
void Clear_Element_Build_Failure() {
    Clear_Membrane_Build_Failure();
    Clear_Plate_Build_Failure();
}

namespace {
// 200 load cases give a block of 64, 10 give 10, and a negative count gives 0.
int Node_Result_Block_Cases() { return std::clamp(FEM_Model_Type().load_case_count, 0, FEM_NODE_RESULT_BLOCK); }
}  // namespace

void Alloc_Result_Arrays() {
    if (result_arrays_done) return;
    result_arrays_done = true;
    FEM_MODEL_TYPE& model_type = FEM_Model_Type();
    const long long lcc = model_type.load_case_count;
    model_type.node_result_first = 0;
    // Nodes get room for one block only, line elements for all load cases: with 200 load cases a
    // node holds 64 sets of values and a support 200.
    model_type.node_result_end = Node_Result_Block_Cases();
    for (FEM_NODE& n : FEM_Model().nodes)
        n.results = Counted_Zeroed(static_cast<long long>(model_type.node_result_end) * model_type.node_result_count);
    FEM_LINE_ELEMENTS& le = FEM_Line_Elements();
    for (auto& e : le.supports) e.results = Counted_Zeroed(lcc * model_type.line_result_count);
    for (auto& e : le.beams) e.results = Counted_Zeroed(lcc * model_type.line_result_count);
    for (auto& e : le.springs) e.results = Counted_Zeroed(lcc * 2 * model_type.dof_per_node);
}

void Clear_Node_Results() {
    // The size of a full block, not of the range held, so a short last block leaves no values of
    // the block before it. It is computed afresh, so the number of load cases must stay as it was
    // at the allocation.
    const std::size_t count = static_cast<std::size_t>(Node_Result_Block_Cases()) *
                              static_cast<std::size_t>(FEM_Model_Type().node_result_count);
    for (FEM_NODE& n : FEM_Model().nodes)
        if (n.results) std::memset(n.results, 0, count * sizeof(double));
}

void Calc_Node_Result_Block(int first) {
    if (!result_arrays_done) return;
    FEM_MODEL_TYPE& mt = FEM_Model_Type();
    // With 150 load cases and first = 128 the block is 128 to 149: the end is min(150, 128 + 64).
    mt.node_result_first = std::clamp(first, 0, mt.load_case_count);
    mt.node_result_end = std::min(mt.load_case_count, mt.node_result_first + Node_Result_Block_Cases());
    Clear_Node_Results();
    for (FEM_AREA_ELEMENT& e : FEM_Model().elements) Calc_Area_Results(&e);
    Finish_Area_Results();
}

void Reset_Assembly_Flags() {
    for (FEM_AREA_ELEMENT& e : FEM_Model().elements) e.assembled = 0;
    FEM_LINE_ELEMENTS& le = FEM_Line_Elements();
    for (auto& e : le.supports) e.assembled = 0;
    for (auto& e : le.beams) e.assembled = 0;
    for (auto& e : le.chains) e.assembled = 0;
    for (auto& e : le.springs) e.assembled = 0;
    for (auto& e : le.loads) e.assembled = 0;
}

// Turns the stiffness into the beam's axes, takes out the released part of each freedom by a
// rank-one update and turns the result back. A beam without length keeps its stiffness unchanged.
void Apply_Beam_Joint(FEM_BEAM_ELEMENT* e, int end, const double joint[3]) {
    if (!e || !e->stiffness || !joint) return;
    double K[6][6], T[6][6], tmp[6][6], Kl[6][6];
    Unpack6(e->stiffness, K);
    if (!Beam_Turn(e, T)) return;
    Mul6(T, false, K, false, tmp);
    Mul6(tmp, false, T, true, Kl);  // T K T^T
    for (int i = 0; i < 3; ++i) {
        const double v = joint[i];
        const int r = i + 3 * end;
        const double d = Kl[r][r];
        // Skips coupled freedoms and those with no stiffness left, for example after an earlier
        // release, where d would be a zero divisor.
        if (!(v < 1.0) || !(d > 0.0)) continue;
        // Copies, because the update below also overwrites row and column r.
        double col[6], row[6];
        for (int j = 0; j < 6; ++j) {
            col[j] = Kl[j][r];
            row[j] = Kl[r][j];
        }
        // Row r keeps the fraction v: with d = 4 and v = 0.25 the diagonal becomes 4 - 0.75 * 4 =
        // 1, and v = 0 clears the row and column.
        for (int j = 0; j < 6; ++j)
            for (int k = 0; k < 6; ++k) Kl[j][k] -= (1.0 - v) * col[j] * row[k] / d;
    }
    Mul6(T, true, Kl, false, tmp);
    Mul6(tmp, false, T, false, K);  // T^T K_l T
    Pack6(K, e->stiffness);
}

// Forms the condensed stiffness in the beam's axes once, then multiplies it by the turned end
// displacements of each load case.
void Calc_Beam_Joint_Forces(FEM_BEAM_ELEMENT* e) {
    if (!e || !e->stiffness || !e->results) return;
    double K[6][6], T[6][6], tmp[6][6], Kl[6][6];
    Unpack6(e->stiffness, K);
    if (!Beam_Turn(e, T)) return;
    Mul6(T, false, K, false, tmp);
    Mul6(tmp, false, T, true, Kl);
    // L cannot be zero here, since Beam_Turn has already refused such a beam.
    const double dx = e->node2->x - e->node1->x, dy = e->node2->y - e->node1->y;
    const double L = std::hypot(dx, dy), cx = dx / L, cy = dy / L;
    for (int lc = 0; lc < FEM_Model_Type().load_case_count; ++lc) {
        double u[6], d[6], f[6];
        const FEM_NODE* n[2] = {e->node1, e->node2};
        for (int b = 0; b < 2; ++b)
            for (int j = 0; j < 3; ++j) u[3 * b + j] = n[b]->rhs[j][lc];
        for (int b = 0; b < 2; ++b) {
            const double* v = &u[3 * b];
            double* o = &d[3 * b];
            if (Plane()) {
                // The turn of Beam_Turn written out for one node, with the same signs; both must
                // change together.
                o[0] = cx * v[0] + cy * v[1];
                o[1] = cx * v[1] - cy * v[0];
                o[2] = v[2];
            } else {
                o[0] = v[0];
                o[1] = cx * v[1] + cy * v[2];
                o[2] = cx * v[2] - cy * v[1];
            }
        }
        for (int i = 0; i < 6; ++i) {
            f[i] = 0.0;
            for (int k = 0; k < 6; ++k) f[i] += Kl[i][k] * d[k];
        }
        double* r = &e->results[lc * 6];
        // Node forces become section forces by reversing the first end. In plane stress a pull of
        // 10 gives f[0] = -10 and f[3] = 10, and both results are +10. In the plate the first
        // value keeps its sign.
        r[0] = Plane() ? -f[0] : f[0];
        r[1] = -f[1];
        r[2] = -f[2];
        r[3] = f[3];
        r[4] = f[4];
        r[5] = f[5];
    }
}
