#include "fenetz/profile_solver.h"

#include "fenetz/row_store.h"
#include "fenetz/supernodal_solver.h"
#include "fenetz/tile_kernel.h"

#include "base/textbytes.h"
#include "fenetz/analysis_input.h"
#include "fenetz/element_dispatch.h"
#include "fenetz/fem_memory.h"
#include "fenetz/diagnostics.h"
#include "fenetz/line_elements.h"
#include "fenetz/plane_stress_handlers.h"
#include "fenetz/progress.h"
#include "fenetz/solver_model.h"
#include "base/textutil.h"
#include "platform/system/ktwfile.h"

#include <numbers>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

// b[lc] -= a * x[lc] for every load case (b and x rows of two different equations), four load
// cases at a time: each lane takes the same multiplication and subtraction as the plain loop, so
// the values are the same to the bit; a run of many combinations spends much of its solution here.
using Load_Lanes = double __attribute__((vector_size(32)));
inline void Subtract_Scaled(double* b, double a, const double* x, int lcc) {
    int lc = 0;
    for (; lc + 4 <= lcc; lc += 4) {
        Load_Lanes bv, xv;
        std::memcpy(&bv, b + lc, sizeof bv);
        std::memcpy(&xv, x + lc, sizeof xv);
        bv -= a * xv;
        std::memcpy(b + lc, &bv, sizeof bv);
    }
    for (; lc < lcc; ++lc) b[lc] -= a * x[lc];
}

bool swapping = false;
// The scratch file of the run under way and its name while it exists: made by the run's first
// rows or supernodes that go out, removed at the end of its pass and, whatever ends the run, at
// the run's end (Run_Owns_Its_Scratch), so that no later run in the process writes to or reads
// from the file of one that ended early.
std::FILE* scratch = nullptr;
std::string scratch_name;
bool scratch_used = false;
bool cleanup_registered = false;
std::size_t swap_cursor = 0;
double flops = 0.0;
double eliminate_time = 0.0, solve_time = 0.0, kernel_time = 0.0;
double eliminate_cpu = 0.0, solve_cpu = 0.0, plan_cpu = 0.0;
int road_setting = ELIMINATION_ROAD_AUTOMATIC;
int last_road = ELIMINATION_ROAD_PROFILE;
// While a pass assembles for the fill-reducing road: the couplings between two nodes go there,
// each node's own 3 x 3 block to its rows, which then lie in the factor's diagonal block.
Supernodal_Elimination* fill_sink = nullptr;

double Seconds_Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of this thread: the kernel's own time, also on a machine shared with other work.
double Thread_Seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void Remove_Scratch_File() {
    if (scratch_name.empty()) return;
    std::remove(scratch_name.c_str());
    KTW_Forget_Scratch_File(scratch_name.c_str());
    scratch_name.clear();
}

// Closes and removes the scratch file, if there is one (also at the process's end).
void Close_Scratch_File() {
    if (scratch) {
        std::fclose(scratch);
        scratch = nullptr;
    }
    Remove_Scratch_File();
}

// A run that ends early (a zero pivot, exhausted memory, a refused model) leaves neither its
// scratch file nor a pass under way behind: the next run starts as in a new process.
struct Run_Owns_Its_Scratch {
    Run_Owns_Its_Scratch() { Close_Scratch_File(); }
    ~Run_Owns_Its_Scratch() {
        swapping = false;
        fill_sink = nullptr;
        Close_Scratch_File();
    }
    Run_Owns_Its_Scratch(const Run_Owns_Its_Scratch&) = delete;
    Run_Owns_Its_Scratch& operator=(const Run_Owns_Its_Scratch&) = delete;
};

// Ends the run with its reason on standard error; without one the scratch file failed, which is
// the machine's failure and ends the run with a status of its own.
[[noreturn]] void Fail_Run(const char* why = nullptr) {
    const int cause = errno;
    std::fflush(stdout);
    if (why) {
        Report_Fenetz_Failure("die Berechnung ist abgebrochen: %s", why);
        Abort_Fenetz_Run();
    }
    Report_Fenetz_Failure(
        "die Berechnung ist abgebrochen: die Auslagerungsdatei im Ordner %s kann nicht "
        "geschrieben oder gelesen werden: %s",
        FEM_Model().scratch_folder.c_str(), std::strerror(cause != 0 ? cause : EIO));
    throw FENETZ_RUN_ABORTED{KTW_SCRATCH_FAILURE_STATUS};
}

// The scratch file of this pass, made new (O_EXCL, no link followed) in the scratch folder and
// removed at the end of the pass or of the process.
void Open_Scratch_File(const char* mode) {
    FEM_SOLVER_MODEL& m = FEM_Model();
    Close_Scratch_File();
    if (!cleanup_registered) {
        std::atexit(Close_Scratch_File);
        cleanup_registered = true;
    }
    const int fd = KTW_Make_Scratch_File(m.scratch_folder, "FEM_", ".OOC", &m.scratch_path);
    if (fd < 0) Fail_Run();
    scratch_name = m.scratch_path;
    scratch = ::fdopen(fd, mode);
    if (!scratch) {
        ::close(fd);
        Remove_Scratch_File();
        Fail_Run();
    }
    scratch_used = true;
}

[[noreturn]] void Fail_Factor_Coupling(const FEM_NODE* n) {
    std::fprintf(stderr, "fenetz: coupling outside the factor (node %d)\n", n->number);
    Fail_Run("innerer Fehler der Faktorspeicherung");
}

long long Row_Block_Doubles(int L) { return 3LL * L - 3; }

void Set_Row_Pointers(FEM_NODE* n, double* block) {
    const int L = n->row_length;
    n->rows[0] = block;
    n->rows[1] = block + L;
    n->rows[2] = block + 2 * L - 1;
}

// The rows of a node from the row store, counted as before (the count may move eliminated
// nodes to the scratch file).
double* Take_Rows(int L, bool zeroed) {
    const long long doubles = Row_Block_Doubles(L);
    double* block = Take_Row_Block(static_cast<std::size_t>(doubles), zeroed);
    Count_FEM_Allocation(doubles * static_cast<long long>(sizeof(double)));
    return block;
}

void Free_Rows(FEM_NODE* n) {
    const long long doubles = Row_Block_Doubles(n->row_length);
    Give_Back_Row_Block(n->rows[0], static_cast<std::size_t>(doubles));
    Count_FEM_Memory(-doubles * static_cast<long long>(sizeof(double)));
    n->rows[0] = n->rows[1] = n->rows[2] = nullptr;
}

void Allocate_Rows(FEM_NODE* n, int carried) {
    const int lcc = FEM_Model_Type().load_case_count;
    int L = 3 * (n->reach + 1);
    if (carried > L) L = carried;
    n->row_length = L;
    // Rows first, state 1 only once they exist: the count may swap out eliminated nodes.
    Set_Row_Pointers(n, Take_Rows(L, true));
    if (lcc > 0) std::memset(n->rhs[0], 0, sizeof(double) * 3 * static_cast<std::size_t>(lcc));
    n->block_state = 1;
}

// Adds to A(g_lo, g_hi) of the profile (g_lo <= g_hi).
inline void Add_Entry(const std::vector<FEM_NODE*>& by_pos, int ga, int gb, double value) {
    const int lo = ga < gb ? ga : gb, hi = ga < gb ? gb : ga;
    FEM_NODE* n = by_pos[static_cast<std::size_t>(lo / 3)];
    const int d = lo % 3, offset = hi - lo;
    if (fill_sink && lo / 3 != hi / 3) {
        const FEM_NODE* base = FEM_Model().nodes.data();
        if (!fill_sink->Add(static_cast<int>(n - base), d,
                            static_cast<int>(by_pos[static_cast<std::size_t>(hi / 3)] - base), hi % 3, value))
            Fail_Factor_Coupling(n);
        return;
    }
    if (n->block_state != 1 || offset >= n->row_length - d) {
        std::fprintf(stderr, "fenetz: coupling outside the profile (node %d)\n", n->number);
        Fail_Run("innerer Fehler der Profilspeicherung");
    }
    n->rows[d][offset] += value;
}

// One node pair's values of an element matrix K (packed, corners p <= q of the element, two
// different nodes or p = q) added to the rows of the node earlier in the order: the profile
// road's rows, and a node's own block on the fill-reducing road. The profile's bounds are tested
// once for the pair; a pair beyond them goes value by value, which ends the run with the reason
// at the first value that does not fit.
void Add_Pair_To_Rows(const std::vector<FEM_NODE*>& by_pos, const double* K, int p, int q, FEM_NODE* P, FEM_NODE* Q) {
    const bool p_first = P->position <= Q->position;
    FEM_NODE* first = p_first ? P : Q;
    const int distance = 3 * (p_first ? Q->position - P->position : P->position - Q->position);
    const bool inside = first->block_state == 1 && distance + 2 < first->row_length;
    // Inside, zeros are added too (the rows start at +0, so a sum is the same with them): no
    // branch on a value that the processor cannot predict.
    for (int db = 0; db < 3; ++db) {
        const int b = 3 * q + db;
        const double* column = K + b * (b + 1) / 2 + 3 * p;
        for (int da = 0; da < 3; ++da) {
            if (p == q && da > db) continue;  // a node's own block: the upper triangle of K
            const double v = column[da];
            if (!inside) {
                if (v != 0.0) Add_Entry(by_pos, 3 * P->position + da, 3 * Q->position + db, v);
            } else if (p_first) {
                first->rows[da][distance + db - da] += v;
            } else {
                first->rows[db][distance + da - db] += v;
            }
        }
    }
}

// A pair of two nodes on the fill-reducing road: the place of its 3 x 3 block in the factor is
// looked up once, not once per value (an element's values of one pair are not consecutive in K).
void Add_Pair_To_Factor(const double* K, int p, int q, FEM_NODE* P, FEM_NODE* Q) {
    const FEM_NODE* base = FEM_Model().nodes.data();
    Factor_Block block;
    if (!fill_sink->Find_Block(static_cast<int>(P - base), static_cast<int>(Q - base), &block))
        Fail_Factor_Coupling(P->position < Q->position ? P : Q);
    // Zeros are added too: the factor starts at +0, so every sum is the same with them.
    for (int db = 0; db < 3; ++db) {
        const int b = 3 * q + db;
        const double* column = K + b * (b + 1) / 2 + 3 * p;
        for (int da = 0; da < 3; ++da) block.At(da, db) += column[da];
    }
}

// An element's couplings node pair by node pair. Its nodes are different (an element with a node
// twice, where several values of K meet in one value of the matrix, goes value by value in the
// order of K, so that they are summed as always), so every value of the matrix takes one value
// of K and the order of the pairs does not change a sum.
void Scatter(const std::vector<FEM_NODE*>& by_pos, const double* K, FEM_NODE* const* nodes, int count) {
    bool repeated = false;
    for (int q = 1; q < count; ++q)
        for (int p = 0; p < q; ++p) repeated = repeated || nodes[p] == nodes[q];
    if (repeated) {
        int g[12];
        for (int i = 0; i < 3 * count; ++i) g[i] = nodes[i / 3]->position * 3 + i % 3;
        for (int b = 0; b < 3 * count; ++b)
            for (int a = 0; a <= b; ++a) {
                const double v = K[b * (b + 1) / 2 + a];
                if (v != 0.0) Add_Entry(by_pos, g[a], g[b], v);
            }
        return;
    }
    for (int q = 0; q < count; ++q)
        for (int p = 0; p <= q; ++p) {
            if (fill_sink && p != q) Add_Pair_To_Factor(K, p, q, nodes[p], nodes[q]);
            else Add_Pair_To_Rows(by_pos, K, p, q, nodes[p], nodes[q]);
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

// The items of every step in one array, step after step (start[p] .. start[p + 1] for the step
// at position p): two arrays for the whole model instead of a small one per node.
class Item_Buckets {
public:
    struct Range {
        const Item* first;
        const Item* last;
        const Item* begin() const { return first; }
        const Item* end() const { return last; }
    };
    Range operator[](std::size_t p) const { return {items_.data() + start_[p], items_.data() + start_[p + 1]}; }

    // Items handed in step by step in any order of the steps; within a step they keep the order
    // they came in.
    void Add(int step, Item item) { pending_.push_back({step, item}); }
    void Finish(std::size_t steps) {
        start_.assign(steps + 1, 0);
        for (const Pending& e : pending_) ++start_[static_cast<std::size_t>(e.step) + 1];
        for (std::size_t p = 0; p < steps; ++p) start_[p + 1] += start_[p];
        items_.resize(pending_.size());
        std::vector<int> next(start_.begin(), start_.end() - 1);
        for (const Pending& e : pending_)
            items_[static_cast<std::size_t>(next[static_cast<std::size_t>(e.step)]++)] = e.item;
        pending_.clear();
        pending_.shrink_to_fit();
    }

private:
    struct Pending {
        int step;
        Item item;
    };
    std::vector<Pending> pending_;
    std::vector<int> start_;
    std::vector<Item> items_;
};

// Every step's items by kind in their assembly order (the kinds are handed in that order).
Item_Buckets Build_Buckets() {
    FEM_SOLVER_MODEL& m = FEM_Model();
    Item_Buckets buckets;
    // Triangles in the element-list order of the node that assembles them.
    for (FEM_NODE* n : m.by_position)
        for (int i = 0; i < n->element_count; ++i) {
            FEM_AREA_ELEMENT* e = n->elements[i];
            if (Min_Position(e->nodes, 3) == n->position && !e->assembled) {
                e->assembled = 1;
                buckets.Add(n->position, {ITEM_TRIANGLE, static_cast<int>(e - m.elements.data())});
            }
        }
    for (FEM_AREA_ELEMENT& e : m.elements) e.assembled = 0;
    // Supports and loads of a point act once, on the twin when the point's node has one.
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        FEM_NODE& n = m.nodes[i];
        if (n.area_number == 0 && n.point_number != 0 && !n.twin_of)
            buckets.Add(Point_Target(&n)->position, {ITEM_POINT, static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        FEM_NODE& n = m.nodes[i];
        if (n.area_number == 0 && (n.point_number != 0 || n.line_number != 0))
            buckets.Add(n.position, {ITEM_HOLE, static_cast<int>(i)});
    }
    FEM_LINE_ELEMENTS& le = FEM_Line_Elements();
    FEM_NODE* t[4];
    for (std::size_t i = 0; i < le.supports.size(); ++i) {
        Twin_Targets(le.supports[i].node1, le.supports[i].node2, t);
        buckets.Add(Min_Position(t, 2), {ITEM_SUPPORT, static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < le.beams.size(); ++i) {
        t[0] = le.beams[i].node1;
        t[1] = le.beams[i].node2;
        buckets.Add(Min_Position(t, 2), {ITEM_BEAM, static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < le.chains.size(); ++i) {
        t[0] = le.chains[i].node1;
        t[1] = le.chains[i].node2;
        buckets.Add(Min_Position(t, 2), {ITEM_CHAIN, static_cast<int>(i)});
    }
    for (std::size_t i = 0; i < le.springs.size(); ++i) {
        const auto& s = le.springs[i];
        FEM_NODE* four[4] = {s.node1, s.node2, s.twin1, s.twin2};
        buckets.Add(Min_Position(four, 4), {ITEM_SPRING, static_cast<int>(i)});
    }
    const int lcc = FEM_Model_Type().load_case_count;
    for (std::size_t i = 0; i < le.loads.size(); ++i) {
        if (le.loads[i].load_case < 1 || le.loads[i].load_case > lcc) continue;
        Twin_Targets(le.loads[i].node1, le.loads[i].node2, t);
        buckets.Add(Min_Position(t, 2), {ITEM_LOAD, static_cast<int>(i)});
    }
    buckets.Finish(m.nodes.size());
    return buckets;
}

// The bearing loads of the holes by node: for each node and load case the share that
// Find_HoleBearing_Load finds (of the first bearing record of that load case that spreads onto the
// node), in the order of the load cases. Looking them up node by node and load case by load case
// would go through every record of every load case for each: with many combinations that is most
// of the assembly.
struct Hole_Load {
    int load_case;
    const FEM_HOLEBEARING_NODE* share;
};
std::vector<std::vector<Hole_Load>> hole_loads;  // by node index, filled by Index_Hole_Loads

void Index_Hole_Loads() {
    const FEM_SOLVER_MODEL& m = FEM_Model();
    hole_loads.assign(m.nodes.size(), {});
    if (FEM_Model_Type().system != 2) return;
    const int lcc = FEM_Model_Type().load_case_count;
    std::vector<int> last_case(m.nodes.size(), 0);  // the load case a node last took a share of
    std::vector<std::vector<int>> taken(m.nodes.size());
    for (const FEM_HOLEBEARING& r : FEM_Input().hole_bearings) {
        if (r.load_case < 1 || r.load_case > lcc) continue;
        for (const FEM_HOLEBEARING_NODE& s : r.shares) {
            if (!s.node || s.node < m.nodes.data() || s.node >= m.nodes.data() + m.nodes.size()) continue;
            const auto i = static_cast<std::size_t>(s.node - m.nodes.data());
            std::vector<Hole_Load>& list = hole_loads[i];
            // The first record of a load case wins; records mostly come load case by load case.
            if (last_case[i] == r.load_case) continue;
            bool seen = false;
            for (const Hole_Load& h : list) seen = seen || h.load_case == r.load_case;
            if (seen) continue;
            last_case[i] = r.load_case;
            list.push_back({r.load_case, &s});
        }
    }
    for (auto& list : hole_loads)
        std::stable_sort(list.begin(), list.end(),
                         [](const Hole_Load& a, const Hole_Load& b) { return a.load_case < b.load_case; });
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
            const bool loaded = Build_Area_Element(&e) != 0;
            Scatter(by_pos, e.stiffness, e.nodes, 3);
            // Loads that are all zero would add nothing.
            if (loaded)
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
            if (Find_SlantSupport(n.point_number, &angle, k))
                Add_Slant_Support_Spring(target->rows, k[0], k[1], k[2], angle);
            for (int lc = 1; lc <= lcc; ++lc) {
                double v[3];
                Find_PointLoad(lc, n.point_number, v);
                for (int j = 0; j < 3; ++j) target->rhs[j][lc - 1] += v[j];
                if (mt.system == 2) Add_to_Load_Summary(0, lc - 1, v[0], v[1], 0.0);
                else Add_to_Load_Summary(0, lc - 1, 0.0, 0.0, v[0]);
            }
            break;
        }
        case ITEM_HOLE: {
            FEM_NODE& n = m.nodes[static_cast<std::size_t>(item.index)];
            for (const Hole_Load& h : hole_loads[static_cast<std::size_t>(item.index)]) {
                const double v[3] = {h.share->fx, h.share->fy, h.share->m};
                for (int j = 0; j < 3; ++j) n.rhs[j][h.load_case - 1] += v[j];
                Add_to_Load_Summary(0, h.load_case - 1, v[0], v[1], 0.0);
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

// target -= f[0] s[0] + ... + f[7] s[7], term by term in that order (no fused multiply-add):
// the same operations as eight single-row updates one after the other, with one pass over the
// target instead of eight.
__attribute__((target_clones("avx2", "default"))) void Update_Row8(double* __restrict target, const double* const* s,
                                                                   const double* f, int len) {
    const double* __restrict s0 = s[0];
    const double* __restrict s1 = s[1];
    const double* __restrict s2 = s[2];
    const double* __restrict s3 = s[3];
    const double* __restrict s4 = s[4];
    const double* __restrict s5 = s[5];
    const double* __restrict s6 = s[6];
    const double* __restrict s7 = s[7];
    const double f0 = f[0], f1 = f[1], f2 = f[2], f3 = f[3], f4 = f[4], f5 = f[5], f6 = f[6], f7 = f[7];
    // Four columns at a time in vector form: the compiler's own vectoriser leaves this loop
    // scalar at -O2 (it would need run-time overlap checks of the nine rows).
    using Row_Vector = double __attribute__((vector_size(32)));
    int k = 0;
    for (; k + 4 <= len; k += 4) {
        Row_Vector t, v0, v1, v2, v3, v4, v5, v6, v7;
        std::memcpy(&t, target + k, sizeof t);
        std::memcpy(&v0, s0 + k, sizeof v0);
        std::memcpy(&v1, s1 + k, sizeof v1);
        std::memcpy(&v2, s2 + k, sizeof v2);
        std::memcpy(&v3, s3 + k, sizeof v3);
        std::memcpy(&v4, s4 + k, sizeof v4);
        std::memcpy(&v5, s5 + k, sizeof v5);
        std::memcpy(&v6, s6 + k, sizeof v6);
        std::memcpy(&v7, s7 + k, sizeof v7);
        t = (((((((t - f0 * v0) - f1 * v1) - f2 * v2) - f3 * v3) - f4 * v4) - f5 * v5) - f6 * v6) - f7 * v7;
        std::memcpy(target + k, &t, sizeof t);
    }
    for (; k < len; ++k)
        target[k] =
            (((((((target[k] - f0 * s0[k]) - f1 * s1[k]) - f2 * s2[k]) - f3 * s3[k]) - f4 * s4[k]) - f5 * s5[k]) -
             f6 * s6[k]) -
            f7 * s7[k];
}

// ---- blocked elimination ----
//
// A block of consecutive nodes is eliminated at once: first its own rows among themselves, in
// groups of six through the same tile kernel (Eliminate_Block); then every later row within
// reach takes the update of all the block's rows in one dense product, C -= F^T U over the
// columns behind the block, where U holds the block's eliminated rows and F the same rows
// divided by their pivots. Because the profile's rows end
// no earlier than the rows before them, that part of the later rows is a full upper triangle,
// so a cache-blocked dense kernel serves it. The kernel uses no fused multiply-add, so the
// results do not depend on the processor the program runs on.

constexpr int kBlockRows = 252;  // rows of C whose packed F stays in the second-level cache (whole tiles)
static_assert(kBlockRows % kTileRows == 0, "a block of rows holds whole tiles");
constexpr int kMaxBlockNodes = 32;

// Working storage of the blocked update, grown to the largest block and kept.
struct Block_Storage {
    std::vector<double> u;        // U packed in panels of kTileCols columns: [panel][row][col]
    std::vector<double> f;        // F packed in panels of kTileRows rows of C: [panel][row][i]
    std::vector<double*> target;  // first stored value (its diagonal) of each row of C
    std::vector<double*> target_rhs;
    std::vector<double> panel;      // the block's rows, dense: [row][column from the first diagonal]
    std::vector<double> block_rhs;  // the block's load cases: [row][load case, padded to fours]
    std::vector<double> group_f;    // factors of a group of the block's rows: [earlier row][row of the group]
    std::vector<double> spare_row;  // takes the sums of the missing rows of a short group
    std::vector<double> scaled;     // one eliminated row divided by its pivot
};
Block_Storage block_storage;

using Tile_Vector = double __attribute__((vector_size(32)));

// Load cases of the rows of C: target[i][lc] -= F(r, i) B(r, lc) for every r, term by term in
// the order of r; f packed as for the tiles (zero beyond the last row), b as k rows of the load
// cases padded to groups of four. Six rows of C at a time: six independent sums in flight.
__attribute__((target_clones("avx2", "default"))) void Update_Load_Cases(const double* __restrict f,
                                                                         const double* __restrict b,
                                                                         double* const* target, int k, int ncols,
                                                                         int lcc) {
    static_assert(kTileRows == 6, "the accumulators below are six rows");
    const int groups = (lcc + 3) / 4;
    for (int i0 = 0; i0 < ncols; i0 += kTileRows) {
        const int n = std::min(kTileRows, ncols - i0);
        const double* fp = f + static_cast<std::size_t>(i0 / kTileRows) * k * kTileRows;
        for (int g = 0; g < groups; ++g) {
            Tile_Vector acc[kTileRows] = {};
            for (int i = 0; i < n; ++i)
                for (int q = 0; q < 4 && 4 * g + q < lcc; ++q) acc[i][q] = target[i0 + i][4 * g + q];
            Tile_Vector a0 = acc[0], a1 = acc[1], a2 = acc[2], a3 = acc[3], a4 = acc[4], a5 = acc[5];
            for (int r = 0; r < k; ++r) {
                Tile_Vector v;
                std::memcpy(&v, b + (static_cast<std::size_t>(r) * groups + g) * 4, sizeof v);
                const double* a = fp + r * kTileRows;
                a0 -= a[0] * v;
                a1 -= a[1] * v;
                a2 -= a[2] * v;
                a3 -= a[3] * v;
                a4 -= a[4] * v;
                a5 -= a[5] * v;
            }
            acc[0] = a0;
            acc[1] = a1;
            acc[2] = a2;
            acc[3] = a3;
            acc[4] = a4;
            acc[5] = a5;
            for (int i = 0; i < n; ++i)
                for (int q = 0; q < 4 && 4 * g + q < lcc; ++q) target[i0 + i][4 * g + q] = acc[i][q];
        }
    }
}

// out[c] = in[c] / pivot for c < n: a division, as the single-row elimination takes its factors.
__attribute__((target_clones("avx2", "default"))) void Scale_Row(double* __restrict out, const double* __restrict in,
                                                                 double pivot, int n) {
    const Tile_Vector p = {pivot, pivot, pivot, pivot};
    int c = 0;
    for (; c + 4 <= n; c += 4) {
        Tile_Vector v;
        std::memcpy(&v, in + c, sizeof v);
        v /= p;
        std::memcpy(out + c, &v, sizeof v);
    }
    for (; c < n; ++c) out[c] = in[c] / pivot;
}

// Rows of C: target[i] + (j - i) is column j (j >= i, j < ncols).
void Blocked_Update(int k, int ncols) {
    Block_Storage& st = block_storage;
    const int panels_i = (ncols + kTileRows - 1) / kTileRows, panels_j = (ncols + kTileCols - 1) / kTileCols;
    const int rows_per_block = kBlockRows;
    double tile[kTileRows * kTileCols];
    for (int ib = 0; ib < ncols; ib += rows_per_block) {
        const int ie = std::min(ncols, ib + rows_per_block);
        for (int jp = ib / kTileCols; jp < panels_j; ++jp) {
            const int j0 = jp * kTileCols;
            const double* u = st.u.data() + static_cast<std::size_t>(jp) * k * kTileCols;
            const int ip_end = std::min((ie + kTileRows - 1) / kTileRows, panels_i);
            for (int ip = ib / kTileRows; ip < ip_end; ++ip) {
                const int i0 = ip * kTileRows;
                if (i0 > j0 + kTileCols - 1) break;  // below the diagonal
                // The next tile's rows of C, fetched while this tile is summed: each tile
                // touches the lines of six rows that lie apart in memory.
                if (i0 + 2 * kTileRows <= ie && i0 + kTileRows <= j0 + kTileCols - 1)
                    for (int ii = 0; ii < kTileRows; ++ii) {
                        const double* next =
                            st.target[static_cast<std::size_t>(i0 + kTileRows + ii)] + (j0 - i0 - kTileRows - ii);
                        __builtin_prefetch(next, 1);
                        __builtin_prefetch(next + kTileCols - 1, 1);
                    }
                if (i0 + kTileRows - 1 <= j0 && j0 + kTileCols <= ncols && i0 + kTileRows <= ie) {
                    double* rows[kTileRows];
                    for (int ii = 0; ii < kTileRows; ++ii)
                        rows[ii] = st.target[static_cast<std::size_t>(i0 + ii)] + (j0 - i0 - ii);
                    Update_Tile(st.f.data() + static_cast<std::size_t>(ip) * k * kTileRows, u, kTileCols, k, rows,
                                nullptr);
                    continue;
                }
                Update_Tile(st.f.data() + static_cast<std::size_t>(ip) * k * kTileRows, u, kTileCols, k, nullptr, tile);
                for (int ii = 0; ii < kTileRows; ++ii) {
                    const int i = i0 + ii;
                    if (i >= ie) break;
                    double* row = st.target[static_cast<std::size_t>(i)];
                    const int jb = std::max(j0, i), je = std::min(ncols, j0 + kTileCols);
                    for (int j = jb; j < je; ++j) row[j - i] -= tile[ii * kTileCols + (j - j0)];
                }
            }
        }
    }
}

[[noreturn]] void Zero_Pivot(const FEM_NODE* N, double pivot) {
    std::printf("Zero Error: Node %d (%f)\n", N->number, pivot);
    Fail_Run("das Gleichungssystem ist singulär (das Blech ist nicht ausreichend gelagert)");
}

// Operations of the elimination of one row of stored length len with later rows up to its end
// (multiply-adds count as two), the same count whatever the blocking.
double Row_Flops(int len, int lcc) { return static_cast<double>(len) * (len - 1) + (len - 1) * (2.0 * lcc + 1.0); }

// Eliminates the nodes at positions p0 .. p0 + count - 1, all assembled.
void Eliminate_Block(int p0, int count, const std::vector<FEM_NODE*>& by_pos) {
    const int lcc = FEM_Model_Type().load_case_count;
    double pivot_of[3 * kMaxBlockNodes];
    // 1. The block's rows among themselves, in a dense panel (the columns from the block's first
    // diagonal to the furthest end of its rows, zero outside each row), left-looking by groups of
    // kTileRows rows: a group first takes all earlier rows of the block at once, tile by tile,
    // then its own rows one after the other.
    Block_Storage& st = block_storage;
    const int k = 3 * count;
    const long long g0 = 3LL * p0;
    long long c_end = g0 + k;
    for (int b = 0; b < count; ++b) {
        const FEM_NODE* N = by_pos[static_cast<std::size_t>(p0 + b)];
        c_end = std::max(c_end, 3LL * N->position + N->row_length);
    }
    const int width = static_cast<int>(c_end - g0);
    // One tile of room behind each row: the tiles of a group start at its first diagonal and may
    // end behind the last column (those columns stay zero).
    const int ld = (width + 2 * kTileCols - 1) / kTileCols * kTileCols;
    // Only what the elimination reads is set: each row from its diagonal, zero behind its end.
    // Further left the panel keeps what the last block left there; nothing is read from it.
    if (st.panel.size() < static_cast<std::size_t>(k) * ld + kTileCols)
        st.panel.resize(static_cast<std::size_t>(k) * ld + kTileCols, 0.0);
    st.spare_row.assign(static_cast<std::size_t>(ld), 0.0);
    // Rows start on a cache line, so that a tile's row of eight values is one line.
    double* const panel_base =
        st.panel.data() + ((64 - reinterpret_cast<std::uintptr_t>(st.panel.data()) % 64) % 64) / sizeof(double);
    const auto panel_row = [&](int r) { return panel_base + static_cast<std::size_t>(r) * ld; };
    int row_end[3 * kMaxBlockNodes];
    double* rows[3 * kMaxBlockNodes];
    double* rhs[3 * kMaxBlockNodes];
    for (int b = 0; b < count; ++b) {
        FEM_NODE* N = by_pos[static_cast<std::size_t>(p0 + b)];
        for (int d = 0; d < 3; ++d) {
            const int r = 3 * b + d;
            rows[r] = N->rows[d];
            rhs[r] = N->rhs[d];
            row_end[r] = 3 * b + N->row_length;  // panel column behind the row's last value
            double* const row = panel_row(r);
            std::memcpy(row + r, rows[r], sizeof(double) * static_cast<std::size_t>(row_end[r] - r));
            std::fill(row + row_end[r], row + ld, 0.0);
            // The few columns left of the diagonal that later groups' tiles read (their sums
            // land left of those groups' diagonals): zero, so that nothing a former block left
            // there can grow from block to block.
            std::fill(row + std::max(0, r - kTileCols), row + r, 0.0);
        }
    }
    for (int s0 = 0; s0 < k; s0 += kTileRows) {
        const int g = std::min(kTileRows, k - s0);
        if (s0 > 0) {
            // F(r, i) = P(r, s0 + i) / pivot_r; the group's rows take P(s0 + i, j) -= sum over
            // r < s0 of F(r, i) P(r, j) for j from s0 on. The columns left of a row's diagonal
            // take sums too; they are never read again. A short last group sums into a spare row.
            st.group_f.assign(static_cast<std::size_t>(s0) * kTileRows, 0.0);
            for (int r = 0; r < s0; ++r) {
                const double* from = panel_row(r) + s0;
                double* to = &st.group_f[static_cast<std::size_t>(r) * kTileRows];
                for (int i = 0; i < g; ++i) to[i] = from[i] / pivot_of[r];
                for (int i = 0; i < g; ++i) Subtract_Scaled(rhs[s0 + i], to[i], rhs[r], lcc);
            }
            double* group_rows[kTileRows];
            for (int i = 0; i < kTileRows; ++i) group_rows[i] = i < g ? panel_row(s0 + i) : st.spare_row.data();
            for (int j0 = s0 / kTileCols * kTileCols; j0 < width; j0 += kTileCols) {
                double* tile_rows[kTileRows];
                for (int i = 0; i < kTileRows; ++i) tile_rows[i] = group_rows[i] + j0;
                Update_Tile(st.group_f.data(), panel_row(0) + j0, ld, s0, tile_rows, nullptr);
            }
        }
        for (int i = 0; i < g; ++i) {
            const int sr = s0 + i;
            double* target = panel_row(sr) + sr;
            constexpr int kGroup = 8;
            static_assert(kTileRows <= kGroup, "a group's earlier rows fit one pass");
            double f[kGroup];
            const double* src[kGroup];
            int n = 0;
            for (int r = s0; r < sr; ++r) {
                const double* source = panel_row(r) + sr;
                const double fr = source[0] / pivot_of[r];
                Subtract_Scaled(rhs[sr], fr, rhs[r], lcc);
                f[n] = fr;
                src[n++] = source;
            }
            if (n > 0) {
                // The rest of the pass is filled with factors 0 (t - 0 s is t exactly for finite s).
                for (int q = n; q < kGroup; ++q) {
                    f[q] = 0.0;
                    src[q] = src[0];
                }
                Update_Row8(target, src, f, width - sr);
            }
            const double pivot = target[0];
            Track_Pivot(pivot);
            if (!(pivot > 0.0)) Zero_Pivot(by_pos[static_cast<std::size_t>(p0 + sr / 3)], pivot);
            pivot_of[sr] = pivot;
            flops += Row_Flops(row_end[sr] - sr, lcc);
            std::memcpy(rows[sr], target, sizeof(double) * static_cast<std::size_t>(row_end[sr] - sr));
        }
    }
    // 2. The rows behind the block, columns c0 .. c_end - 1, take all the block's rows at once.
    const long long c0 = g0 + k;
    const int ncols = width - k;
    if (ncols > 0) {
        const int panels_i = (ncols + kTileRows - 1) / kTileRows, panels_j = (ncols + kTileCols - 1) / kTileCols;
        st.u.resize(static_cast<std::size_t>(panels_j) * k * kTileCols);
        st.f.resize(static_cast<std::size_t>(panels_i) * k * kTileRows);
        st.scaled.resize(static_cast<std::size_t>(panels_i) * kTileRows);
        for (int r = 0; r < k; ++r) {
            const double* from = panel_row(r) + k;
            for (int jp = 0; jp < panels_j; ++jp) {
                double* to = &st.u[(static_cast<std::size_t>(jp) * k + r) * kTileCols];
                // The panel holds zeros behind each row, so a panel of U is always eight values.
                std::memcpy(to, from + jp * kTileCols, sizeof(double) * kTileCols);
            }
            Scale_Row(st.scaled.data(), from, pivot_of[r], ncols);
            for (int i = ncols; i < panels_i * kTileRows; ++i) st.scaled[static_cast<std::size_t>(i)] = 0.0;
            for (int ip = 0; ip < panels_i; ++ip)
                std::memcpy(&st.f[(static_cast<std::size_t>(ip) * k + r) * kTileRows],
                            &st.scaled[static_cast<std::size_t>(ip) * kTileRows], sizeof(double) * kTileRows);
        }
        st.target.resize(static_cast<std::size_t>(ncols));
        st.target_rhs.resize(static_cast<std::size_t>(ncols));
        for (int i = 0; i < ncols; ++i) {
            FEM_NODE* Q = by_pos[static_cast<std::size_t>((c0 + i) / 3)];
            const int j = static_cast<int>((c0 + i) % 3);
            if (Q->block_state != 1 || 3LL * Q->position + Q->row_length < c_end) {
                std::fprintf(stderr, "fenetz: coupling outside the profile (node %d)\n", Q->number);
                Fail_Run("innerer Fehler der Profilspeicherung");
            }
            st.target[static_cast<std::size_t>(i)] = Q->rows[j];
            st.target_rhs[static_cast<std::size_t>(i)] = Q->rhs[j];
        }
        Blocked_Update(k, ncols);
        // Load cases: b_c -= sum over the block's rows of F(r, c) b_r, with the block's load
        // cases packed in groups of four.
        const int groups = (lcc + 3) / 4;
        st.block_rhs.assign(static_cast<std::size_t>(k) * groups * 4, 0.0);
        for (int r = 0; r < k; ++r)
            std::memcpy(&st.block_rhs[static_cast<std::size_t>(r) * groups * 4], rhs[r],
                        sizeof(double) * static_cast<std::size_t>(lcc));
        Update_Load_Cases(st.f.data(), st.block_rhs.data(), st.target_rhs.data(), k, ncols, lcc);
    }
    for (int b = 0; b < count; ++b) by_pos[static_cast<std::size_t>(p0 + b)]->block_state = 2;
}

void Read_Back(std::size_t position, const std::vector<FEM_NODE*>& by_pos) {
    if (!scratch) {
        scratch = std::fopen(scratch_name.c_str(), "rb");
        if (!scratch) Fail_Run();
    }
    // The nodes that fit the budget, from this one backwards; they lie one after the other in
    // the file, so they are read forwards in one sweep (reading node by node backwards makes
    // every node a seek and defeats the read-ahead).
    long long budget = Get_Memory_Budget();
    std::size_t first = position;
    for (std::size_t q = position + 1; q-- > 0;) {
        const FEM_NODE* n = by_pos[q];
        if (n->block_state != 3) break;
        const long long bytes = Row_Block_Doubles(n->row_length) * static_cast<long long>(sizeof(double));
        if (q != position && bytes > budget) break;
        budget -= bytes;
        first = q;
    }
    long long at = -1;
    for (std::size_t q = first; q <= position; ++q) {
        FEM_NODE* n = by_pos[q];
        const long long bytes = Row_Block_Doubles(n->row_length) * static_cast<long long>(sizeof(double));
        if (n->scratch_offset != at && fseeko(scratch, static_cast<off_t>(n->scratch_offset), SEEK_SET) != 0)
            Fail_Run();
        double* block = Take_Rows(n->row_length, false);
        const std::size_t count = static_cast<std::size_t>(Row_Block_Doubles(n->row_length));
        if (std::fread(block, sizeof(double), count, scratch) != count) Fail_Run();
        at = n->scratch_offset + bytes;
        Set_Row_Pointers(n, block);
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
            Subtract_Scaled(b, a, by_pos[static_cast<std::size_t>(col / 3)]->rhs[col % 3], lcc);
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
    if (fem_verbose) std::printf("Calc_Stresses: %s\n", "Stäbe");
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

// The load cases of every node's equations in one block (counted), and chunks of the row store
// small against the budget: the partly used and spare chunks are memory the count does not see.
void Provide_Node_Values(FEM_SOLVER_MODEL& m) {
    if (!m.node_values.empty()) return;
    const std::size_t lcc = static_cast<std::size_t>(std::max(FEM_Model_Type().load_case_count, 0));
    m.node_values.assign(3 * lcc * m.nodes.size(), 0.0);
    Count_FEM_Memory(static_cast<long long>(m.node_values.size() * sizeof(double)));
    double* at = m.node_values.data();
    for (FEM_NODE& n : m.nodes) {
        for (std::size_t j = 0; j < 3; ++j) n.rhs[j] = at + j * lcc;
        at += 3 * lcc;
    }
    Set_Row_Chunk_Bytes(static_cast<std::size_t>(std::clamp(Get_FEM_Memory_Limit() / 16, 256LL << 10, 32LL << 20)));
}

// The stiffness of every triangle in one block instead of an allocation each, and one load
// array (9 per load case) that every triangle shares: a triangle's loads are built into it
// right before they are added to the load cases of its nodes (Assemble_Item) and never read
// again, so holding them for every triangle would cost 72 bytes a triangle and load case for
// nothing. Counted as the single arrays were. Only when no triangle has its arrays yet.
void Provide_Element_Values(FEM_SOLVER_MODEL& m) {
    if (!m.element_values.empty() || m.elements.empty()) return;
    for (const FEM_AREA_ELEMENT& e : m.elements)
        if (e.stiffness || e.loads) return;
    const std::size_t lcc = static_cast<std::size_t>(std::max(FEM_Model_Type().load_case_count, 0));
    m.element_values.assign(45 * m.elements.size() + 9 * std::max<std::size_t>(lcc, 1), 0.0);
    Count_FEM_Memory(static_cast<long long>(m.element_values.size() * sizeof(double)));
    double* at = m.element_values.data();
    double* const loads = at + 45 * m.elements.size();
    for (FEM_AREA_ELEMENT& e : m.elements) {
        e.stiffness = at;
        e.loads = loads;
        at += 45;
    }
}

// ---- the road of the elimination

// Below this many equations the profile road is always taken: its elimination is quick there,
// and its result file is the one the runs so far have written.
constexpr long long kFillReducingMinEquations = 60000;
// The fill-reducing road is taken when it needs at most this share of the profile's operations.
constexpr double kFillReducingFlopShare = 0.5;

// The coupled nodes of every node (node indices, both directions): the nodes that one element
// assembles together, as the items of Build_Buckets do.
void Coupling_Graph(std::vector<int>* xadj, std::vector<int>* adjncy) {
    FEM_SOLVER_MODEL& m = FEM_Model();
    FEM_LINE_ELEMENTS& le = FEM_Line_Elements();
    const FEM_NODE* base = m.nodes.data();
    std::vector<unsigned long long> pairs;
    const auto couple = [&](FEM_NODE* const* nodes, int count) {
        for (int a = 0; a < count; ++a)
            for (int b = 0; b < count; ++b) {
                const unsigned long long i = static_cast<unsigned long long>(nodes[a] - base);
                const unsigned long long j = static_cast<unsigned long long>(nodes[b] - base);
                if (i != j) pairs.push_back(i << 32 | j);
            }
    };
    FEM_NODE* t[4];
    for (FEM_AREA_ELEMENT& e : m.elements) couple(e.nodes, 3);
    for (const auto& e : le.supports) {
        Twin_Targets(e.node1, e.node2, t);
        couple(t, 2);
    }
    for (const auto& e : le.beams) {
        t[0] = e.node1;
        t[1] = e.node2;
        couple(t, 2);
    }
    for (const auto& e : le.chains) {
        t[0] = e.node1;
        t[1] = e.node2;
        couple(t, 2);
    }
    for (const auto& e : le.springs) {
        FEM_NODE* four[4] = {e.node1, e.node2, e.twin1, e.twin2};
        couple(four, 4);
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    xadj->assign(m.nodes.size() + 1, 0);
    adjncy->resize(pairs.size());
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        ++(*xadj)[static_cast<std::size_t>(pairs[k] >> 32) + 1];
        (*adjncy)[k] = static_cast<int>(pairs[k] & 0xffffffffULL);
    }
    for (std::size_t i = 0; i < m.nodes.size(); ++i) (*xadj)[i + 1] += (*xadj)[i];
}

// Operations of the profile elimination, from the row lengths it will allocate.
double Profile_Flops(const std::vector<FEM_NODE*>& by_pos, int lcc) {
    double sum = 0.0;
    int carried = 0;
    for (const FEM_NODE* n : by_pos) {
        const int L = std::max(3 * (n->reach + 1), carried);
        carried = L - 3;
        for (int d = 0; d < 3; ++d) sum += Row_Flops(L - d, lcc);
    }
    return sum;
}

// Memory the fill-reducing pass counts: the factor with its update block and load cases (the
// nodes' own 3 x 3 blocks are summed in the factor itself), or out of core what it holds at its
// peak, so that the road is chosen by what the pass will count.
long long Fill_Reducing_Pass_Bytes(const Supernodal_Elimination& plan) {
    return plan.Out_Of_Core() ? plan.Out_Of_Core_Bytes() : plan.Bytes();
}

// Bytes of the profile road's rows, from the row lengths it will allocate.
double Profile_Bytes(const std::vector<FEM_NODE*>& by_pos) {
    double sum = 0.0;
    int carried = 0;
    for (const FEM_NODE* n : by_pos) {
        const int L = std::max(3 * (n->reach + 1), carried);
        carried = L - 3;
        sum += static_cast<double>(Row_Block_Doubles(L)) * sizeof(double);
    }
    return sum;
}

// A byte written to the scratch file and read back costs about as much time as this many
// operations of the elimination (the kernels at 10 to 20 GFLOP/s, a scratch file at 1 to 2 GB/s
// each way).
constexpr double kFlopsPerByteMoved = 10.0;

// Plans the fill-reducing road when it may be taken and says whether it is, and whether out of
// core: by the operation counts of both roads and the memory the machine leaves it. In memory
// wherever its factor fits; where it does not, out of core (the factor written supernode by
// supernode) when that fits the limit or what the profile road would hold, and its operations
// with the bytes it moves cost less than the profile road's with the rows that road moves past
// its own budget.
bool Choose_Fill_Reducing(Supernodal_Elimination* plan) {
    plan->Set_Out_Of_Core(false);
    if (road_setting == ELIMINATION_ROAD_PROFILE || !Supernodal_Elimination::Available()) return false;
    FEM_SOLVER_MODEL& m = FEM_Model();
    const long long equations = 3LL * static_cast<long long>(m.nodes.size());
    if (road_setting == ELIMINATION_ROAD_AUTOMATIC && equations < kFillReducingMinEquations) return false;
    std::vector<int> xadj, adjncy;
    Coupling_Graph(&xadj, &adjncy);
    const int lcc = FEM_Model_Type().load_case_count;
    if (!plan->Plan(static_cast<int>(m.nodes.size()), xadj, adjncy, lcc)) return false;
    const long long room = Get_Fill_Reducing_Memory_Limit() - Get_FEM_Memory_Count();
    const bool fits = plan->Bytes() <= room;
    if (road_setting == ELIMINATION_ROAD_FILL_REDUCING) {
        plan->Set_Out_Of_Core(!fits);
        return true;
    }
    const double profile_flops = Profile_Flops(m.by_position, lcc);
    if (plan->Flops() > kFillReducingFlopShare * profile_flops) return false;
    if (fits) return true;
    // Out of core the road may also hold what the profile road would hold in its place (its rows
    // up to its own budget): taking the profile road would not spare that memory.
    const double profile_bytes = Profile_Bytes(m.by_position);
    const double profile_held = std::min(profile_bytes, static_cast<double>(Get_Memory_Budget()));
    if (static_cast<double>(plan->Out_Of_Core_Bytes()) > std::max(static_cast<double>(room), profile_held))
        return false;
    // Each road's rows or supernodes are written once and read back once.
    const double profile_moved = 2.0 * std::max(0.0, profile_bytes - static_cast<double>(Get_Memory_Budget()));
    const double fill_moved = 2.0 * static_cast<double>(plan->Factor_File_Bytes());
    if (plan->Flops() + kFlopsPerByteMoved * fill_moved > profile_flops + kFlopsPerByteMoved * profile_moved)
        return false;
    plan->Set_Out_Of_Core(true);
    return true;
}

// Assembly and elimination of one pass on the fill-reducing road, with the solution of all
// load cases; the displacements are in the nodes' right-hand sides afterwards, as after the
// profile road's back substitution. Returns false when a triangle could not be built.
bool Fill_Reducing_Pass(Supernodal_Elimination& plan, const Item_Buckets& buckets, int* changes) {
    FEM_SOLVER_MODEL& m = FEM_Model();
    const std::vector<FEM_NODE*>& by_pos = m.by_position;
    const std::size_t n = by_pos.size();
    const int lcc = FEM_Model_Type().load_case_count;
    const long long bytes = Fill_Reducing_Pass_Bytes(plan);
    Count_FEM_Allocation(bytes);
    plan.Start_Assembly();
    // A node's rows are its diagonal block in the factor (the upper triangle: row d from the
    // diagonal on), so its own values and its supports are summed there as they come.
    for (std::size_t i = 0; i < n; ++i) {
        FEM_NODE& node = m.nodes[i];
        const Factor_Block own = plan.Diagonal_Block(static_cast<int>(i));
        node.row_length = 3;
        for (int d = 0; d < 3; ++d) node.rows[d] = &own.At(d, d);
        if (lcc > 0) std::memset(node.rhs[0], 0, sizeof(double) * 3 * static_cast<std::size_t>(lcc));
        node.block_state = 1;
    }
    fill_sink = &plan;
    const auto release_rows = [&]() {
        fill_sink = nullptr;
        for (FEM_NODE& node : m.nodes) {
            node.rows[0] = node.rows[1] = node.rows[2] = nullptr;
            node.row_length = 0;
            node.block_state = 0;
        }
    };
    // The items in the new order of their nodes: the factor is laid out in that order, so the
    // couplings of one step land close to those of the step before.
    for (std::size_t q = 0; q < n; ++q) {
        const std::size_t p =
            static_cast<std::size_t>(m.nodes[static_cast<std::size_t>(plan.Node_At(static_cast<int>(q)))].position);
        for (const Item& item : buckets[p]) Assemble_Item(item, by_pos);
        if (Element_Build_Failed()) {
            std::fprintf(stderr, "fenetz: %s\n", Element_Build_Failure_Text());
            release_rows();
            plan.Release();
            Count_FEM_Memory(-bytes);
            return false;
        }
        if (q % 64 == 63 || q + 1 == n) Show_Phase_Progress(0.5 * static_cast<double>(q + 1) / static_cast<double>(n));
    }
    release_rows();
    std::vector<double*> rhs(3 * n);
    for (std::size_t i = 0; i < n; ++i)
        for (int d = 0; d < 3; ++d) rhs[3 * i + static_cast<std::size_t>(d)] = m.nodes[i].rhs[d];
    const double kernel_start = Thread_Seconds();
    double pivot = 0.0;
    int failed = -1;
    if (plan.Out_Of_Core()) {
        // Out of core the forward elimination of the load cases runs with the factorisation, while
        // each supernode is in memory; only the back substitution reads the file.
        Open_Scratch_File("w+b");
        failed = plan.Factorise_To_File(scratch, rhs, lcc, &pivot);
        if (failed == -2) Fail_Run();
    } else {
        failed = plan.Factorise(&pivot);
    }
    kernel_time = Thread_Seconds() - kernel_start;
    if (failed >= 0) Zero_Pivot(&m.nodes[static_cast<std::size_t>(failed)], pivot);
    flops = plan.Flops();
    Show_Phase_Progress(1.0);
    *changes = Report_Crack_Changes();
    swapping = false;
    Print_Used_Memory();
    Set_Progress_Phase(3);
    const auto solve_start = std::chrono::steady_clock::now();
    const double solve_cpu_start = Thread_Seconds();
    if (plan.Out_Of_Core()) {
        if (!plan.Solve_From_File(scratch, rhs, lcc)) Fail_Run();
    } else {
        plan.Solve(rhs, lcc);
    }
    plan.Release();
    Count_FEM_Memory(-bytes);
    solve_time = Seconds_Since(solve_start);
    solve_cpu = Thread_Seconds() - solve_cpu_start;
    Show_Phase_Progress(0.4);
    return true;
}

}  // namespace

int Last_Elimination_Road() { return last_road; }
void Set_Elimination_Road(int road) { road_setting = road; }

int Scratch_File_Was_Used() { return scratch_used ? 1 : 0; }
double Last_Elimination_Flops() { return flops; }
void Last_Elimination_Processor_Times(double* eliminate_seconds, double* plan_seconds) {
    if (eliminate_seconds) *eliminate_seconds = eliminate_cpu;
    if (plan_seconds) *plan_seconds = plan_cpu;
}
void Last_Solver_Times(double* eliminate_seconds, double* solve_seconds, double* kernel_seconds) {
    if (kernel_seconds) *kernel_seconds = kernel_time;
    if (eliminate_seconds) *eliminate_seconds = eliminate_time;
    if (solve_seconds) *solve_seconds = solve_time;
}

void Swap_Out_Rows() {
    if (!swapping) return;
    FEM_SOLVER_MODEL& m = FEM_Model();
    if (!scratch) Open_Scratch_File("wb");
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
    const double a = angle * (std::numbers::pi / 180.0), co = std::cos(a), si = std::sin(a);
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
    const Run_Owns_Its_Scratch owner;
    scratch_used = false;
    Provide_Node_Values(m);
    Provide_Element_Values(m);
    Index_Hole_Loads();
    Supernodal_Elimination plan;
    const double plan_start = Thread_Seconds();
    const bool fill_reducing = Choose_Fill_Reducing(&plan);
    plan_cpu = Thread_Seconds() - plan_start;
    last_road = fill_reducing ? ELIMINATION_ROAD_FILL_REDUCING : ELIMINATION_ROAD_PROFILE;
    Set_Over_Budget_Action(Swap_Out_Rows);
    for (;;) {
        swapping = true;
        swap_cursor = 0;
        flops = 0.0;
        kernel_time = 0.0;
        Reset_Crack_Counters();
        Set_Progress_Phase(2);
        const auto eliminate_start = std::chrono::steady_clock::now();
        const double eliminate_cpu_start = Thread_Seconds();
        solve_cpu = 0.0;
        const Item_Buckets buckets = Build_Buckets();
        int changes = 0;
        if (fill_reducing) {
            swapping = false;
            if (!Fill_Reducing_Pass(plan, buckets, &changes)) return 0;
            eliminate_time = Seconds_Since(eliminate_start) - solve_time;
            eliminate_cpu = Thread_Seconds() - eliminate_cpu_start - solve_cpu;
        } else {
            std::size_t allocated = 0;
            int carried = 0;
            int block_start = 0;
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
                    return 0;
                }
                // The block closes when it is full, when the next node is not coupled to it, or
                // when the next node's rows reach so much further that the dense update would
                // mostly multiply zeros.
                const int in_block = static_cast<int>(p) + 1 - block_start;
                const FEM_NODE* first = by_pos[static_cast<std::size_t>(block_start)];
                const long long first_end = 3LL * first->position + first->row_length;
                bool close = p + 1 == n || in_block >= std::clamp(first->row_length / 12, 1, kMaxBlockNodes);
                if (!close) {
                    const FEM_NODE* next = by_pos[p + 1];
                    close = next->block_state != 1 ||
                            3LL * next->position + next->row_length - first_end > std::max(12, first->row_length / 4);
                }
                if (close) {
                    const double kernel_start = Thread_Seconds();
                    Eliminate_Block(block_start, in_block, by_pos);
                    kernel_time += Thread_Seconds() - kernel_start;
                    block_start = static_cast<int>(p) + 1;
                }
                Show_Phase_Progress(static_cast<double>(p + 1) / static_cast<double>(n));
            }
            eliminate_time = Seconds_Since(eliminate_start);
            eliminate_cpu = Thread_Seconds() - eliminate_cpu_start;
            changes = Report_Crack_Changes();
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
        }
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
        Close_Scratch_File();
        Reset_Assembly_Flags();
        if (changes == 0 && cs.crack_pass != 0) break;
        ++cs.crack_pass;
        if (cs.crack_pass > cs.crack_pass_limit) break;
        Clear_Load_Summary();
    }
    return 1;
}
