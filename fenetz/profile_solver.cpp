#include "fenetz/profile_solver.h"

#include "base/textbytes.h"
#include "fenetz/analysis_input.h"
#include "fenetz/element_dispatch.h"
#include "fenetz/fenetz_run.h"
#include "fenetz/line_elements.h"
#include "fenetz/plane_stress_handlers.h"
#include "fenetz/progress.h"
#include "fenetz/solver_model.h"
#include "base/textutil.h"

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool swapping = false;
std::FILE* scratch = nullptr;
bool scratch_used = false;
bool cleanup_registered = false;
std::size_t swap_cursor = 0;
double flops = 0.0;
double eliminate_time = 0.0, solve_time = 0.0, kernel_time = 0.0;

double Seconds_Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A run that ends early (a zero pivot, exhausted memory) leaves no scratch file behind.
void Remove_Scratch_At_Exit() {
    if (scratch) {
        std::fclose(scratch);
        scratch = nullptr;
        std::remove(FEM_Model().scratch_path.c_str());
    }
}

[[noreturn]] void Fail_Run() {
    std::fflush(stdout);
    std::exit(FENETZ_FAILURE);
}

long long Row_Block_Doubles(int L) { return 3LL * L - 3; }

void Set_Row_Pointers(FEM_NODE* n, double* block) {
    const int L = n->row_length;
    n->rows[0] = block;
    n->rows[1] = block + L;
    n->rows[2] = block + 2 * L - 1;
}

void Free_Rows(FEM_NODE* n) {
    Free_FEM_Memory(n->rows[0], Row_Block_Doubles(n->row_length) * static_cast<long long>(sizeof(double)));
    n->rows[0] = n->rows[1] = n->rows[2] = nullptr;
}

void Allocate_Rows(FEM_NODE* n, int carried) {
    const int lcc = FEM_Model_Type().load_case_count;
    int L = 3 * (n->reach + 1);
    if (carried > L) L = carried;
    n->row_length = L;
    // Rows first, state 1 only once they exist: the allocator may swap out eliminated nodes.
    auto* block = static_cast<double*>(Alloc_FEM_Memory(Row_Block_Doubles(L) * static_cast<long long>(sizeof(double))));
    Set_Row_Pointers(n, block);
    if (!n->rhs[0]) {
        auto* rhs = static_cast<double*>(Alloc_FEM_Memory(3LL * lcc * static_cast<long long>(sizeof(double))));
        for (int j = 0; j < 3; ++j) n->rhs[j] = rhs + j * lcc;
    } else {
        std::memset(n->rhs[0], 0, sizeof(double) * 3 * static_cast<std::size_t>(lcc));
    }
    n->block_state = 1;
}

// Adds to A(g_lo, g_hi) of the profile (g_lo <= g_hi).
inline void Add_Entry(const std::vector<FEM_NODE*>& by_pos, int ga, int gb, double value) {
    const int lo = ga < gb ? ga : gb, hi = ga < gb ? gb : ga;
    FEM_NODE* n = by_pos[static_cast<std::size_t>(lo / 3)];
    const int d = lo % 3, offset = hi - lo;
    if (n->block_state != 1 || offset >= n->row_length - d) {
        std::fprintf(stderr, "fenetz: coupling outside the profile (node %d)\n", n->number);
        Fail_Run();
    }
    n->rows[d][offset] += value;
}

void Scatter(const std::vector<FEM_NODE*>& by_pos, const double* K, FEM_NODE* const* nodes, int count) {
    int g[12];
    for (int i = 0; i < 3 * count; ++i) g[i] = nodes[i / 3]->position * 3 + i % 3;
    for (int b = 0; b < 3 * count; ++b)
        for (int a = 0; a <= b; ++a) {
            const double v = K[b * (b + 1) / 2 + a];
            if (v != 0.0) Add_Entry(by_pos, g[a], g[b], v);
        }
}

void Add_Node_Loads(const double* F, FEM_NODE* const* nodes, int count, int lc) {
    for (int i = 0; i < 3 * count; ++i) nodes[i / 3]->rhs[i % 3][lc] += F[i];
}

// Items assembled at the step of the lowest position among the nodes they act on, so that every
// node they touch still has its rows (a twin may lie before the node it belongs to).
enum Item_Kind { ITEM_TRIANGLE, ITEM_POINT, ITEM_HOLE, ITEM_SUPPORT, ITEM_BEAM, ITEM_CHAIN, ITEM_SPRING, ITEM_LOAD };
struct Item {
    int kind;
    int index;
};

FEM_NODE* Point_Target(FEM_NODE* n) { return n->twin ? n->twin : n; }

void Twin_Targets(FEM_NODE* a, FEM_NODE* b, FEM_NODE* out[2]) {
    if (a->twin && b->twin) {
        out[0] = a->twin;
        out[1] = b->twin;
    } else {
        out[0] = a;
        out[1] = b;
    }
}

int Min_Position(FEM_NODE* const* nodes, int count) {
    int p = nodes[0]->position;
    for (int i = 1; i < count; ++i)
        if (nodes[i]->position < p) p = nodes[i]->position;
    return p;
}

std::vector<std::vector<Item>> Build_Buckets() {
    FEM_SOLVER_MODEL& m = FEM_Model();
    std::vector<std::vector<Item>> buckets(m.nodes.size());
    // Triangles in the element-list order of the node that assembles them.
    for (FEM_NODE* n : m.by_position)
        for (int i = 0; i < n->element_count; ++i) {
            FEM_AREA_ELEMENT* e = n->elements[i];
            if (Min_Position(e->nodes, 3) == n->position && !e->assembled) {
                e->assembled = 1;
                buckets[static_cast<std::size_t>(n->position)].push_back({ITEM_TRIANGLE, static_cast<int>(e - m.elements.data())});
            }
        }
    for (FEM_AREA_ELEMENT& e : m.elements) e.assembled = 0;
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        FEM_NODE& n = m.nodes[i];
        if (n.area_number != 0) continue;
        // Supports and loads of a point act once, on the twin when the point's node has one.
        if (n.point_number != 0 && !n.twin_of)
            buckets[static_cast<std::size_t>(Point_Target(&n)->position)].push_back({ITEM_POINT, static_cast<int>(i)});
        if (n.point_number != 0 || n.line_number != 0)
            buckets[static_cast<std::size_t>(n.position)].push_back({ITEM_HOLE, static_cast<int>(i)});
    }
    FEM_LINE_ELEMENTS& le = FEM_Line_Elements();
    FEM_NODE* t[4];
    for (std::size_t i = 0; i < le.supports.size(); ++i) {
        Twin_Targets(le.supports[i].node1, le.supports[i].node2, t);
        buckets[static_cast<std::size_t>(Min_Position(t, 2))].push_back({ITEM_SUPPORT, static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < le.beams.size(); ++i) {
        t[0] = le.beams[i].node1;
        t[1] = le.beams[i].node2;
        buckets[static_cast<std::size_t>(Min_Position(t, 2))].push_back({ITEM_BEAM, static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < le.chains.size(); ++i) {
        t[0] = le.chains[i].node1;
        t[1] = le.chains[i].node2;
        buckets[static_cast<std::size_t>(Min_Position(t, 2))].push_back({ITEM_CHAIN, static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < le.springs.size(); ++i) {
        const auto& s = le.springs[i];
        FEM_NODE* four[4] = {s.node1, s.node2, s.twin1, s.twin2};
        buckets[static_cast<std::size_t>(Min_Position(four, 4))].push_back({ITEM_SPRING, static_cast<int>(i)});
    }
    const int lcc = FEM_Model_Type().load_case_count;
    for (std::size_t i = 0; i < le.loads.size(); ++i) {
        if (le.loads[i].load_case < 1 || le.loads[i].load_case > lcc) continue;
        Twin_Targets(le.loads[i].node1, le.loads[i].node2, t);
        buckets[static_cast<std::size_t>(Min_Position(t, 2))].push_back({ITEM_LOAD, static_cast<int>(i)});
    }
    // The kinds in their assembly order within one step.
    for (auto& b : buckets)
        std::stable_sort(b.begin(), b.end(), [](const Item& x, const Item& y) { return x.kind < y.kind; });
    return buckets;
}

void Assemble_Item(const Item& item, const std::vector<FEM_NODE*>& by_pos) {
    FEM_SOLVER_MODEL& m = FEM_Model();
    FEM_LINE_ELEMENTS& le = FEM_Line_Elements();
    const FEM_MODEL_TYPE& mt = FEM_Model_Type();
    const int lcc = mt.load_case_count;
    FEM_NODE* t[4];
    switch (item.kind) {
        case ITEM_TRIANGLE: {
            FEM_AREA_ELEMENT& e = m.elements[static_cast<std::size_t>(item.index)];
            Build_Area_Element(&e);
            Scatter(by_pos, e.stiffness, e.nodes, 3);
            for (int lc = 0; lc < lcc; ++lc) Add_Node_Loads(&e.loads[9 * lc], e.nodes, 3, lc);
            e.assembled = 1;
            break;
        }
        case ITEM_POINT: {
            FEM_NODE& n = m.nodes[static_cast<std::size_t>(item.index)];
            FEM_NODE* target = Point_Target(&n);
            double k[3], angle = 0.0;
            if (Find_PointSupport(n.point_number, k))
                for (int j = 0; j < 3; ++j) target->rows[j][0] += k[j];
            if (Find_SlantSupport(n.point_number, &angle, k)) Add_Slant_Support_Spring(target->rows, k[0], k[1], k[2], angle);
            for (int lc = 1; lc <= lcc; ++lc) {
                double v[3];
                Find_PointLoad(lc, n.point_number, v);
                for (int j = 0; j < 3; ++j) target->rhs[j][lc - 1] += v[j];
                if (mt.system == 2)
                    Add_to_Load_Summary(0, lc - 1, v[0], v[1], 0.0);
                else
                    Add_to_Load_Summary(0, lc - 1, 0.0, 0.0, v[0]);
            }
            break;
        }
        case ITEM_HOLE: {
            FEM_NODE& n = m.nodes[static_cast<std::size_t>(item.index)];
            for (int lc = 1; lc <= lcc; ++lc) {
                double v[3];
                if (!Find_HoleBearing_Load(lc, &n, v)) continue;
                for (int j = 0; j < 3; ++j) n.rhs[j][lc - 1] += v[j];
                Add_to_Load_Summary(0, lc - 1, v[0], v[1], 0.0);
            }
            break;
        }
        case ITEM_SUPPORT: {
            FEM_LINESUPPORT_ELEMENT& e = le.supports[static_cast<std::size_t>(item.index)];
            Twin_Targets(e.node1, e.node2, t);
            Build_LineSupport_Element(&e);
            Scatter(by_pos, e.stiffness, t, 2);
            e.assembled = 1;
            break;
        }
        case ITEM_BEAM: {
            FEM_BEAM_ELEMENT& e = le.beams[static_cast<std::size_t>(item.index)];
            t[0] = e.node1;
            t[1] = e.node2;
            Build_Beam_Element(&e);
            Scatter(by_pos, e.stiffness, t, 2);
            e.assembled = 1;
            break;
        }
        case ITEM_CHAIN: {
            FEM_CHAIN_ELEMENT& e = le.chains[static_cast<std::size_t>(item.index)];
            t[0] = e.node1;
            t[1] = e.node2;
            Build_Chain_Element(&e);
            Scatter(by_pos, e.stiffness, t, 2);
            e.assembled = 1;
            break;
        }
        case ITEM_SPRING: {
            FEM_LINESPRING_ELEMENT& e = le.springs[static_cast<std::size_t>(item.index)];
            FEM_NODE* four[4] = {e.node1, e.node2, e.twin1, e.twin2};
            Build_LineSpring_Element(&e);
            Scatter(by_pos, e.stiffness, four, 4);
            e.assembled = 1;
            break;
        }
        case ITEM_LOAD: {
            FEM_LINELOAD_EDGE& e = le.loads[static_cast<std::size_t>(item.index)];
            Twin_Targets(e.node1, e.node2, t);
            double F[6];
            Build_LineLoad_Vector(&e, F);
            Add_Node_Loads(F, t, 2, e.load_case - 1);
            e.assembled = 1;
            break;
        }
        default: break;
    }
}

// target -= f0 s0 + f1 s1 + f2 s2, term by term in that order. The wider-vector variant uses no
// fused multiply-add, so both variants give the same bits.
__attribute__((target_clones("avx2", "default"))) void Update_Row(double* __restrict target,
                                                                  const double* __restrict s0,
                                                                  const double* __restrict s1,
                                                                  const double* __restrict s2, double f0, double f1,
                                                                  double f2, int len) {
    for (int k = 0; k < len; ++k) target[k] = ((target[k] - f0 * s0[k]) - f1 * s1[k]) - f2 * s2[k];
}

void Eliminate(FEM_NODE* N, const std::vector<FEM_NODE*>& by_pos) {
    const int p = N->position, L = N->row_length;
    const int lcc = FEM_Model_Type().load_case_count;
    double pivots[3];
    // The node's own three rows first, one pivot after the other: they are the pivot rows of
    // the update of every later row.
    for (int d = 0; d < 3; ++d) {
        const double pivot = N->rows[d][0];
        Track_Pivot(pivot);
        if (!(pivot > 0.0)) {
            std::printf("Zero Error: Node %d (%f)\n", N->number, pivot);
            Fail_Run();
        }
        pivots[d] = pivot;
        for (int m = d + 1; m < 3 && m < L; ++m) {
            const double a = N->rows[d][m - d];
            if (a == 0.0) continue;
            const double f = a / pivot;
            double* target = N->rows[m];
            const double* source = N->rows[d] + (m - d);
            for (int k = 0; k < L - m; ++k) target[k] -= f * source[k];
            for (int lc = 0; lc < lcc; ++lc) N->rhs[m][lc] -= f * N->rhs[d][lc];
            flops += 2.0 * (L - m) + 2.0 * lcc + 1.0;
        }
    }
    // Every later row within the profile takes the three pivot rows at once, in the same order
    // of operations as one pivot after the other (so the results do not depend on the blocking).
    const double* b0 = N->rhs[0];
    const double* b1 = N->rhs[1];
    const double* b2 = N->rhs[2];
    for (int m = 3; m < L; ++m) {
        const double f0 = N->rows[0][m] / pivots[0];
        const double f1 = N->rows[1][m - 1] / pivots[1];
        const double f2 = N->rows[2][m - 2] / pivots[2];
        if (f0 == 0.0 && f1 == 0.0 && f2 == 0.0) continue;
        FEM_NODE* Q = by_pos[static_cast<std::size_t>(p + m / 3)];
        const int j = m % 3, len = L - m;
        double* __restrict target = Q->rows[j];
        const double* __restrict s0 = N->rows[0] + m;
        const double* __restrict s1 = N->rows[1] + (m - 1);
        const double* __restrict s2 = N->rows[2] + (m - 2);
        Update_Row(target, s0, s1, s2, f0, f1, f2, len);
        double* bQ = Q->rhs[j];
        for (int lc = 0; lc < lcc; ++lc) bQ[lc] = ((bQ[lc] - f0 * b0[lc]) - f1 * b1[lc]) - f2 * b2[lc];
        const int nonzero = (f0 != 0.0) + (f1 != 0.0) + (f2 != 0.0);
        flops += nonzero * (2.0 * len + 2.0 * lcc + 1.0);
    }
    N->block_state = 2;
}

void Read_Back(std::size_t position, const std::vector<FEM_NODE*>& by_pos) {
    if (!scratch) {
        scratch = std::fopen(FEM_Model().scratch_path.c_str(), "rb");
        if (!scratch) Fail_Run();
    }
    long long budget = Get_Memory_Budget();
    for (std::size_t q = position + 1; q-- > 0;) {
        FEM_NODE* n = by_pos[q];
        if (n->block_state != 3) break;
        const long long bytes = Row_Block_Doubles(n->row_length) * static_cast<long long>(sizeof(double));
        if (q != position && bytes > budget) break;
        if (fseeko(scratch, static_cast<off_t>(n->scratch_offset), SEEK_SET) != 0) Fail_Run();
        auto* block = static_cast<double*>(Alloc_FEM_Memory(bytes));
        const std::size_t count = static_cast<std::size_t>(Row_Block_Doubles(n->row_length));
        if (std::fread(block, sizeof(double), count, scratch) != count) Fail_Run();
        Set_Row_Pointers(n, block);
        budget -= bytes;
        n->block_state = 2;
    }
}

void Back_Substitute(const std::vector<FEM_NODE*>& by_pos) {
    const long long n = static_cast<long long>(by_pos.size());
    const long long equations = 3 * n;
    const int lcc = FEM_Model_Type().load_case_count;
    long long done = 0;
    for (long long E = equations - 1; E >= 0; --E) {
        FEM_NODE* N = by_pos[static_cast<std::size_t>(E / 3)];
        const int d = static_cast<int>(E % 3);
        if (N->block_state == 3) Read_Back(static_cast<std::size_t>(E / 3), by_pos);
        const double* row = N->rows[d];
        const int len = N->row_length - d;
        double* b = N->rhs[d];
        for (int k = 1; k < len && E + k < equations; ++k) {
            const double a = row[k];
            if (a == 0.0) continue;
            const long long col = E + k;
            const double* x = by_pos[static_cast<std::size_t>(col / 3)]->rhs[col % 3];
            for (int lc = 0; lc < lcc; ++lc) b[lc] -= a * x[lc];
        }
        for (int lc = 0; lc < lcc; ++lc) b[lc] /= row[0];
        if (d == 0) {
            Free_Rows(N);
            N->row_length = 0;
            N->block_state = 0;
        }
        ++done;
        if (done % 3 == 0) Show_Phase_Progress(static_cast<double>(done) * 0.4 / static_cast<double>(equations));
    }
}

void Average_Line_Results() {
    FEM_LINE_ELEMENTS& le = FEM_Line_Elements();
    const int lcc = FEM_Model_Type().load_case_count;
    const int count = FEM_Model_Type().line_result_count;
    for (std::size_t i = 0; i < le.supports.size(); ++i) {
        Calc_LineSupport_Results(&le.supports[i]);
        if (i == 0 || !(le.supports[i].node1->t > 0.0) || !le.supports[i].results) continue;
        double* cur = le.supports[i].results;
        double* prev = le.supports[i - 1].results;
        for (int lc = 0; lc < lcc; ++lc)
            for (int j = 0; j < 3; ++j) {
                double& a = cur[lc * count + j];
                double& b = prev[lc * count + 3 + j];
                a = b = (a + b) / 2.0;
            }
    }
    if (fem_verbose) std::printf("Calc_Stresses: %s\n", Convert_Umlauts_DOS_to_Win("Stäbe"_cp));
    for (std::size_t i = 0; i < le.beams.size(); ++i) {
        Calc_Beam_Results(&le.beams[i]);
        if (i == 0 || !(le.beams[i].node1->t > 0.0) || !le.beams[i].results) continue;
        double* cur = le.beams[i].results;
        double* prev = le.beams[i - 1].results;
        for (int lc = 0; lc < lcc; ++lc)
            for (int j = 0; j < 3; ++j) {
                double& a = cur[lc * 6 + j];
                double& b = prev[lc * 6 + 3 + j];
                a = b = (a + b) / 2.0;
            }
    }
}

}  // namespace

int Scratch_File_Was_Used() { return scratch_used ? 1 : 0; }
double Last_Elimination_Flops() { return flops; }
void Last_Solver_Times(double* eliminate_seconds, double* solve_seconds, double* kernel_seconds) {
    if (kernel_seconds) *kernel_seconds = kernel_time;
    if (eliminate_seconds) *eliminate_seconds = eliminate_time;
    if (solve_seconds) *solve_seconds = solve_time;
}

void Swap_Out_Rows() {
    if (!swapping) return;
    FEM_SOLVER_MODEL& m = FEM_Model();
    if (!scratch) {
        if (!cleanup_registered) {
            std::atexit(Remove_Scratch_At_Exit);
            cleanup_registered = true;
        }
        scratch = std::fopen(m.scratch_path.c_str(), "wb");
        if (!scratch) Fail_Run();
        scratch_used = true;
    }
    for (; swap_cursor < m.by_position.size(); ++swap_cursor) {
        FEM_NODE* n = m.by_position[swap_cursor];
        if (n->block_state == 3) continue;
        if (n->block_state != 2) break;
        const off_t offset = ftello(scratch);
        if (offset < 0) Fail_Run();
        n->scratch_offset = static_cast<long long>(offset);
        const std::size_t count = static_cast<std::size_t>(Row_Block_Doubles(n->row_length));
        if (std::fwrite(n->rows[0], sizeof(double), count, scratch) != count) Fail_Run();
        Free_Rows(n);
        n->block_state = 3;
    }
}

void Add_Slant_Support_Spring(double* const rows[3], double k1, double k2, double k3, double angle) {
    const double a = angle * 0.017453292519943295, co = std::cos(a), si = std::sin(a);
    if (FEM_Model_Type().system == 2) {
        rows[0][0] += k1 * co * co + k2 * si * si;
        rows[1][0] += k1 * si * si + k2 * co * co;
        rows[0][1] += (k1 - k2) * si * co;
        rows[2][0] += k3;
    } else {
        // Rotations resolved as the reaction output reads them: d2 = co rx + si ry, d3 = co ry - si rx.
        rows[0][0] += k1;
        rows[1][0] += k2 * co * co + k3 * si * si;
        rows[2][0] += k2 * si * si + k3 * co * co;
        rows[1][1] += (k2 - k3) * si * co;
    }
}

int Calc_Stresses() {
    FEM_SOLVER_MODEL& m = FEM_Model();
    FEM_CRACK_SETTINGS& cs = FEM_Crack_Settings();
    Show_Progress_Value(9, 3);
    cs.crack_pass = 0;
    if (cs.crack_pass_limit < 0) cs.crack_pass_limit = 0;
    const std::vector<FEM_NODE*>& by_pos = m.by_position;
    const std::size_t n = by_pos.size();
    if (n == 0 || n != m.nodes.size()) return 0;
    Clear_Element_Build_Failure();
    scratch_used = false;
    for (;;) {
        swapping = true;
        swap_cursor = 0;
        flops = 0.0;
        kernel_time = 0.0;
        Reset_Crack_Counters();
        Set_Progress_Phase(2);
        const auto eliminate_start = std::chrono::steady_clock::now();
        std::vector<std::vector<Item>> buckets = Build_Buckets();
        std::size_t allocated = 0;
        int carried = 0;
        for (std::size_t p = 0; p < n; ++p) {
            FEM_NODE* N = by_pos[p];
            const std::size_t last = std::min(n - 1, p + static_cast<std::size_t>(N->reach));
            for (; allocated <= last; ++allocated) {
                FEM_NODE* Q = by_pos[allocated];
                Allocate_Rows(Q, carried);
                carried = Q->row_length - 3;
            }
            for (const Item& item : buckets[p]) Assemble_Item(item, by_pos);
            if (Element_Build_Failed()) {
                std::fprintf(stderr, "fenetz: %s\n", Element_Build_Failure_Text());
                swapping = false;
                Remove_Scratch_At_Exit();
                return 0;
            }
            const auto kernel_start = std::chrono::steady_clock::now();
            Eliminate(N, by_pos);
            kernel_time += Seconds_Since(kernel_start);
            Show_Phase_Progress(static_cast<double>(p + 1) / static_cast<double>(n));
        }
        eliminate_time = Seconds_Since(eliminate_start);
        const int changes = Report_Crack_Changes();
        swapping = false;
        if (scratch) {
            if (std::fclose(scratch) != 0) {
                scratch = nullptr;
                Fail_Run();
            }
            scratch = nullptr;
        }
        Print_Used_Memory();
        Set_Progress_Phase(3);
        const auto solve_start = std::chrono::steady_clock::now();
        Back_Substitute(by_pos);
        solve_time = Seconds_Since(solve_start);
        Alloc_Result_Arrays();
        if (cs.crack_mode == 1 && cs.crack_pass >= 1) Clear_Node_Results();
        if (fem_verbose) std::printf("Calc_Stresses: Elemente\n");
        const std::size_t count = m.elements.size();
        for (std::size_t i = 0; i < count; ++i) {
            Calc_Area_Results(&m.elements[i]);
            Show_Phase_Progress(0.4 + 0.4 * static_cast<double>(i + 1) / static_cast<double>(count));
        }
        Finish_Area_Results();
        if (fem_verbose) std::printf("Calc_Stresses: Linienlager\n");
        Average_Line_Results();
        FEM_LINE_ELEMENTS& le = FEM_Line_Elements();
        if (fem_verbose) std::printf("Calc_Stresses: Chains\n");
        for (auto& e : le.chains) Calc_Chain_Force(&e);
        if (fem_verbose) std::printf("Calc_Stresses: Linienfedern\n");
        for (auto& e : le.springs) Calc_LineSpring_Results(&e);
        if (fem_verbose) std::printf("Calc_Stresses: ready\n");
        if (scratch) {
            std::fclose(scratch);
            scratch = nullptr;
        }
        if (scratch_used) std::remove(m.scratch_path.c_str());
        Reset_Assembly_Flags();
        if (changes == 0 && cs.crack_pass != 0) break;
        ++cs.crack_pass;
        if (cs.crack_pass > cs.crack_pass_limit) break;
        Clear_Load_Summary();
    }
    return 1;
}
