// Whole-run benchmark of the fenetz profile solver on structured strip meshes (aspect 20:1) of
// about 5 000 and 50 000 triangles (500 000 with --large) and a square plate of 51 200
// triangles, four load cases each. Reports per
// mesh: the profile (sum of node reaches) of the mesh-file order and after the renumbering, the
// operation count of the elimination, the elimination and solve times, the flop rate, the peak
// of the counted memory, whether a run with a quarter of that budget (rows out of core) gives
// a bit-identical result file, the profile and factor size nnz(L) of our order beside reverse
// Cuthill-McKee, Sloan and (where METIS is installed) METIS's nested dissection, and, where
// CHOLMOD is installed, its factorisation and solve times on the same matrix with its own
// ordering, with ours and with METIS's (OMP_NUM_THREADS=1 and OPENBLAS_NUM_THREADS=1 are set
// before it starts).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <queue>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "fenetz/analysis_input.h"
#include "fenetz/analysis_reader.h"
#include "fenetz/element_dispatch.h"
#include "fenetz/fem_solver.h"
#include "fenetz/line_elements.h"
#include "fenetz/profile_solver.h"
#include "fenetz/progress.h"
#include "fenetz/renumber.h"
#include "fenetz/result_file.h"
#include "fenetz/solver_model.h"

#ifdef KB_WITH_CHOLMOD
#include <cholmod.h>
#endif
#ifdef KB_WITH_METIS
#include <metis.h>
#endif

namespace {

// Processor seconds of the whole process (CHOLMOD's BLAS may run threads of its own).
double Process_Seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Strip 0..L x 0..H, nx x ny cells: points, then the nodes of lines 1..4 along them, then the
// inner nodes, as the mesher orders them.
std::string Strip_Net(double L, double H, int nx, int ny) {
    std::vector<int> number(static_cast<std::size_t>((nx + 1) * (ny + 1)), 0);
    std::string rows;
    int next = 1;
    char text[160];
    auto emit = [&](int i, int j, const char* ending) {
        std::snprintf(text, sizeof text, "%d %f %f  %s\n", next, L * i / nx, H * j / ny, ending);
        rows += text;
        number[static_cast<std::size_t>(i + j * (nx + 1))] = next++;
    };
    emit(0, 0, "1 1");
    emit(nx, 0, "1 2");
    emit(nx, ny, "1 3");
    emit(0, ny, "1 4");
    char e[64];
    for (int i = 1; i < nx; ++i) std::snprintf(e, sizeof e, "2 1 %f", double(i) / nx), emit(i, 0, e);
    for (int j = 1; j < ny; ++j) std::snprintf(e, sizeof e, "2 2 %f", double(j) / ny), emit(nx, j, e);
    for (int i = nx - 1; i > 0; --i) std::snprintf(e, sizeof e, "2 3 %f", double(nx - i) / nx), emit(i, ny, e);
    for (int j = ny - 1; j > 0; --j) std::snprintf(e, sizeof e, "2 4 %f", double(ny - j) / ny), emit(0, j, e);
    for (int j = 1; j < ny; ++j)
        for (int i = 1; i < nx; ++i) emit(i, j, "3 1");
    std::string out = "NODES " + std::to_string((nx + 1) * (ny + 1)) + "\n" + rows;
    out += "\nELEMENTS " + std::to_string(2 * nx * ny) + "\n";
    int k = 0;
    auto n = [&](int i, int j) { return number[static_cast<std::size_t>(i + j * (nx + 1))]; };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            std::snprintf(text, sizeof text, "%d   %d %d %d   1\n%d   %d %d %d   1\n", k + 1, n(i, j), n(i + 1, j),
                          n(i + 1, j + 1), k + 2, n(i, j), n(i + 1, j + 1), n(i, j + 1));
            out += text;
            k += 2;
        }
    return out;
}

const char* kInput =
    "LOADCASES 4\nSYSTEM 2\nLINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n"
    "MATERIAL 1\n1 0 210000 0.3 10 0 0 0 0 0 0\n"
    "LINESUPPORT 1\n4 0 1e12 1e12 0 0 0 1e12\n"
    "LINELOADS 4\n1 2 0 10 10 0 0 0 0 0 0 0 0 0 0\n2 2 0 0 0 1 1 0 0 0 0 0 0 0 0\n"
    "3 3 0 0 0 -1 -1 0 0 0 0 0 0 0 0\n4 1 1 2 2 -0.5 0.5 0 0 0 0 0 0 0 0\n";

std::string Read_All(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Run_Figures {
    long long natural = 0, renumbered = 0, peak = 0;
    double flops = 0, eliminate = 0, solve = 0, renumber = 0, kernel = 0;
    double eliminate_cpu = 0, plan_cpu = 0;  // processor seconds of the thread
    std::string result;
    std::vector<double> displacements;  // every node's freedoms, load case by load case
    int road = 0;
};

// FNV-1a of a file's bytes: two versions of the solver give the same figure exactly when their
// results are the same to the last bit.
unsigned long long Fnv1a(const std::string& bytes) {
    unsigned long long hash = 1469598103934665603ULL;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return hash;
}

Run_Figures Solve(const std::filesystem::path& dir, long long budget, int road = ELIMINATION_ROAD_PROFILE) {
    Run_Figures r;
    Reset_FEM_Model();
    Set_FEM_Memory_Limit(budget);
    Set_Elimination_Road(road);
    const std::string mesh = (dir / "strip.net").string();
    Set_FEM_Paths(mesh.c_str());
    if (!Read_FEM_Mesh(mesh.c_str()) || !Read_FEM_Input()) {
        std::fprintf(stderr, "input not read\n");
        std::exit(2);
    }
    r.natural = Natural_Order_Profile();
    const double t0 = Now();
    Optimize_Bandwidth();
    r.renumber = Now() - t0;
    for (const FEM_NODE& n : FEM_Model().nodes) r.renumbered += n.reach;
    if (!Calc_Stresses()) std::exit(3);
    Last_Solver_Times(&r.eliminate, &r.solve, &r.kernel);
    Last_Elimination_Processor_Times(&r.eliminate_cpu, &r.plan_cpu);
    r.flops = Last_Elimination_Flops();
    r.peak = Get_FEM_Memory_Peak();
    r.road = Last_Elimination_Road();
    const int lcc = FEM_Model_Type().load_case_count;
    for (const FEM_NODE& n : FEM_Model().nodes)
        for (int j = 0; j < 3; ++j)
            for (int l = 0; l < lcc; ++l) r.displacements.push_back(n.rhs[j][l]);
    const std::string result = (dir / "strip.fem").string();
    if (!Write_FEM_Result_File(result.c_str())) std::exit(4);
    r.result = Read_All(result);
    return r;
}

// ---- orders to compare the renumbering with (triangle corners as the coupling) ----

using Graph = std::vector<std::vector<int>>;

Graph Mesh_Graph() {
    const FEM_SOLVER_MODEL& m = FEM_Model();
    Graph g(m.nodes.size());
    for (const FEM_AREA_ELEMENT& e : m.elements)
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                if (a != b)
                    g[static_cast<std::size_t>(e.nodes[a] - m.nodes.data())].push_back(
                        static_cast<int>(e.nodes[b] - m.nodes.data()));
    for (auto& n : g) {
        std::sort(n.begin(), n.end());
        n.erase(std::unique(n.begin(), n.end()), n.end());
    }
    return g;
}

// Sum of reaches of an order (position of each node): the farthest later neighbour of every node.
long long Order_Profile(const Graph& g, const std::vector<int>& pos) {
    long long sum = 0;
    for (std::size_t v = 0; v < g.size(); ++v) {
        int reach = 0;
        for (int w : g[v]) reach = std::max(reach, pos[static_cast<std::size_t>(w)] - pos[v]);
        sum += reach;
    }
    return sum;
}

std::vector<int> Levels(const Graph& g, int start, int* height) {
    std::vector<int> level(g.size(), -1);
    std::vector<int> queue{start};
    level[static_cast<std::size_t>(start)] = 0;
    for (std::size_t h = 0; h < queue.size(); ++h)
        for (int w : g[static_cast<std::size_t>(queue[h])])
            if (level[static_cast<std::size_t>(w)] < 0) {
                level[static_cast<std::size_t>(w)] = level[static_cast<std::size_t>(queue[h])] + 1;
                queue.push_back(w);
            }
    *height = level[static_cast<std::size_t>(queue.back())];
    return level;
}

// Pseudo-peripheral node (George and Liu): from a node of least degree, move to a node of least
// degree in the last level while the height of the level structure grows.
int Pseudo_Peripheral(const Graph& g, int* other_end) {
    int v = 0;
    for (std::size_t i = 0; i < g.size(); ++i)
        if (g[i].size() < g[static_cast<std::size_t>(v)].size()) v = static_cast<int>(i);
    int height = 0;
    std::vector<int> level = Levels(g, v, &height);
    for (;;) {
        int best = -1;
        for (std::size_t i = 0; i < g.size(); ++i)
            if (level[i] == height && (best < 0 || g[i].size() < g[static_cast<std::size_t>(best)].size()))
                best = static_cast<int>(i);
        int h2 = 0;
        std::vector<int> l2 = Levels(g, best, &h2);
        if (h2 <= height) {
            *other_end = best;
            return v;
        }
        v = best;
        height = h2;
        level = std::move(l2);
    }
}

// Reverse Cuthill-McKee from a pseudo-peripheral node (one connected mesh).
std::vector<int> Rcm_Positions(const Graph& g) {
    int end = 0;
    const int start = Pseudo_Peripheral(g, &end);
    std::vector<int> order{start};
    std::vector<char> seen(g.size(), 0);
    seen[static_cast<std::size_t>(start)] = 1;
    for (std::size_t h = 0; h < order.size(); ++h) {
        std::vector<int> next;
        for (int w : g[static_cast<std::size_t>(order[h])])
            if (!seen[static_cast<std::size_t>(w)]) {
                seen[static_cast<std::size_t>(w)] = 1;
                next.push_back(w);
            }
        std::stable_sort(next.begin(), next.end(), [&](int a, int b) {
            return g[static_cast<std::size_t>(a)].size() < g[static_cast<std::size_t>(b)].size();
        });
        order.insert(order.end(), next.begin(), next.end());
    }
    std::vector<int> pos(g.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        pos[static_cast<std::size_t>(order[i])] = static_cast<int>(order.size() - 1 - i);
    return pos;
}

// Sloan's order (weights 2 for the distance to the end node, 1 for the growth of the front).
std::vector<int> Sloan_Positions(const Graph& g) {
    int end = 0;
    const int start = Pseudo_Peripheral(g, &end);
    int height = 0;
    const std::vector<int> dist = Levels(g, end, &height);
    enum { INACTIVE, PREACTIVE, ACTIVE, POSTACTIVE };
    const std::size_t n = g.size();
    std::vector<int> status(n, INACTIVE), prio(n), pos(n, -1);
    for (std::size_t i = 0; i < n; ++i) prio[i] = 2 * dist[i] - (static_cast<int>(g[i].size()) + 1);
    std::priority_queue<std::pair<int, int>> queue;  // (priority, -node): ties to the lower index
    status[static_cast<std::size_t>(start)] = PREACTIVE;
    queue.push({prio[static_cast<std::size_t>(start)], -start});
    int next = 0;
    auto raise = [&](int w, int by) {
        prio[static_cast<std::size_t>(w)] += by;
        queue.push({prio[static_cast<std::size_t>(w)], -w});
    };
    while (!queue.empty()) {
        const auto [p, minus_v] = queue.top();
        queue.pop();
        const int v = -minus_v;
        const auto sv = static_cast<std::size_t>(v);
        if (status[sv] == POSTACTIVE || p != prio[sv]) continue;
        if (status[sv] == PREACTIVE)
            for (int w : g[sv]) {
                const auto sw = static_cast<std::size_t>(w);
                if (status[sw] == POSTACTIVE) continue;
                raise(w, 1);
                if (status[sw] == INACTIVE) {
                    status[sw] = PREACTIVE;
                    queue.push({prio[sw], -w});
                }
            }
        pos[sv] = next++;
        status[sv] = POSTACTIVE;
        for (int w : g[sv]) {
            const auto sw = static_cast<std::size_t>(w);
            if (status[sw] != PREACTIVE) continue;
            status[sw] = ACTIVE;
            raise(w, 1);
            for (int x : g[sw]) {
                const auto sx = static_cast<std::size_t>(x);
                if (status[sx] == POSTACTIVE) continue;
                raise(x, 1);
                if (status[sx] == INACTIVE) {
                    status[sx] = PREACTIVE;
                    queue.push({prio[sx], -x});
                }
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        if (pos[i] < 0) pos[i] = next++;
    return pos;
}

// Values in the lower triangle of the Cholesky factor (diagonal included) of the plate's
// equations in the node order `pos`: the symbolic factorisation by row subtrees of the
// elimination tree (Liu), built as it goes: row i of L holds every node met on the walk up the
// tree from each earlier neighbour of node i until a node already marked for row i. Time in
// the number of values. A node carries three coupled equations, so the equations' factor holds
// 9 values per node pair below the diagonal and 6 per node on it (supports couple no other
// node pairs than the triangles do).
double Factor_Values(const Graph& g, const std::vector<int>& pos) {
    const std::size_t n = g.size();
    std::vector<int> node_at(n), parent(n, -1), mark(n, -1);
    for (std::size_t v = 0; v < n; ++v) node_at[static_cast<std::size_t>(pos[v])] = static_cast<int>(v);
    long long below = 0;
    for (std::size_t i = 0; i < n; ++i) {
        mark[i] = static_cast<int>(i);
        for (int w : g[static_cast<std::size_t>(node_at[i])]) {
            auto k = static_cast<std::size_t>(pos[static_cast<std::size_t>(w)]);
            if (k >= i) continue;
            while (mark[k] != static_cast<int>(i)) {
                mark[k] = static_cast<int>(i);
                ++below;
                if (parent[k] < 0) parent[k] = static_cast<int>(i);
                k = static_cast<std::size_t>(parent[k]);
            }
        }
    }
    return 9.0 * static_cast<double>(below) + 6.0 * static_cast<double>(n);
}

#ifdef KB_WITH_METIS
// METIS's nested-dissection order of the triangles' node graph (default options, so the same
// order on every run): the position of each node.
std::vector<int> Metis_Positions(const Graph& g) {
    std::vector<idx_t> xadj{0}, adjncy;
    for (const auto& n : g) {
        for (int w : n) adjncy.push_back(static_cast<idx_t>(w));
        xadj.push_back(static_cast<idx_t>(adjncy.size()));
    }
    idx_t nv = static_cast<idx_t>(g.size());
    idx_t options[METIS_NOPTIONS];
    METIS_SetDefaultOptions(options);
    options[METIS_OPTION_NUMBERING] = 0;
    std::vector<idx_t> perm(g.size()), iperm(g.size());
    if (METIS_NodeND(&nv, xadj.data(), adjncy.data(), nullptr, options, perm.data(), iperm.data()) != METIS_OK)
        return {};
    // iperm[v] is the new position of node v (perm its inverse).
    return std::vector<int>(iperm.begin(), iperm.end());
}
#endif

// Profiles and factor sizes of our order, reverse Cuthill-McKee, Sloan and (where installed)
// METIS's nested dissection; gives back METIS's node positions (empty without METIS).
std::vector<int> Compare_Orders() {
    const Graph g = Mesh_Graph();
    std::vector<int> ours(g.size());
    for (std::size_t i = 0; i < g.size(); ++i) ours[i] = FEM_Model().nodes[i].position;
    const double t0 = Now();
    const std::vector<int> rcm = Rcm_Positions(g);
    const double t1 = Now();
    const std::vector<int> sloan = Sloan_Positions(g);
    const double t2 = Now();
    std::printf(
        "  profile (sum of reaches, triangles only): ours %lld, reverse Cuthill-McKee %lld (%.3f s), Sloan %lld (%.3f "
        "s)\n",
        Order_Profile(g, ours), Order_Profile(g, rcm), t1 - t0, Order_Profile(g, sloan), t2 - t1);
    std::vector<int> metis;
#ifdef KB_WITH_METIS
    const double t3 = Now();
    metis = Metis_Positions(g);
    const double t4 = Now();
    if (metis.empty()) std::printf("  METIS_NodeND failed\n");
    else std::printf("  METIS nested dissection (%.3f s): profile %lld\n", t4 - t3, Order_Profile(g, metis));
#endif
    std::printf("  factor values nnz(L) by symbolic factorisation: ours %.0f, reverse Cuthill-McKee %.0f, Sloan %.0f",
                Factor_Values(g, ours), Factor_Values(g, rcm), Factor_Values(g, sloan));
    if (!metis.empty()) std::printf(", METIS %.0f", Factor_Values(g, metis));
    std::printf("\n");
    return metis;
}

#ifdef KB_WITH_CHOLMOD
// The assembled matrix of the current model in our equation order, upper triangle.
cholmod_sparse* Cholmod_Matrix(cholmod_common& c) {
    const FEM_SOLVER_MODEL& m = FEM_Model();
    const std::size_t n = 3 * m.nodes.size();
    std::vector<long> ii, jj;
    std::vector<double> xx;
    auto add = [&](const double* K, FEM_NODE* const* nodes, int count) {
        for (int b = 0; b < 3 * count; ++b)
            for (int a = 0; a <= b; ++a) {
                long ga = 3L * nodes[a / 3]->position + a % 3, gb = 3L * nodes[b / 3]->position + b % 3;
                if (ga > gb) std::swap(ga, gb);
                ii.push_back(ga);
                jj.push_back(gb);
                xx.push_back(K[b * (b + 1) / 2 + a]);
            }
    };
    for (const FEM_AREA_ELEMENT& e : m.elements) add(e.stiffness, e.nodes, 3);
    for (const auto& s : FEM_Line_Elements().supports) {
        FEM_NODE* two[2] = {s.node1, s.node2};
        add(s.stiffness, two, 2);
    }
    cholmod_triplet* T = cholmod_allocate_triplet(n, n, xx.size(), 1, CHOLMOD_REAL, &c);
    for (std::size_t k = 0; k < xx.size(); ++k) {
        static_cast<int*>(T->i)[k] = static_cast<int>(ii[k]);
        static_cast<int*>(T->j)[k] = static_cast<int>(jj[k]);
        static_cast<double*>(T->x)[k] = xx[k];
    }
    T->nnz = xx.size();
    cholmod_sparse* A = cholmod_triplet_to_sparse(T, xx.size(), &c);
    cholmod_free_triplet(&T, &c);
    return A;
}

// CHOLMOD's factorisation with its own order, `runs` times on the same analysis: the least
// processor time (to set beside our best on a machine that is not quiet).
double Cholmod_Own_Order_Best(int runs) {
    cholmod_common c;
    cholmod_start(&c);
    c.supernodal = CHOLMOD_SUPERNODAL;
    cholmod_sparse* A = Cholmod_Matrix(c);
    cholmod_factor* L = cholmod_analyze(A, &c);
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        cholmod_factor* F = cholmod_copy_factor(L, &c);
        const double p0 = Process_Seconds();
        cholmod_factorize(A, F, &c);
        best = std::min(best, Process_Seconds() - p0);
        cholmod_free_factor(&F, &c);
    }
    cholmod_free_factor(&L, &c);
    cholmod_free_sparse(&A, &c);
    cholmod_finish(&c);
    return best;
}

// CHOLMOD on the current model with its own order and ours; `metis` (node positions, may be
// empty): a third run with METIS's order given to CHOLMOD.
void Cholmod_Anchor(const std::vector<int>& metis, bool with_ours) {
    cholmod_common c;
    cholmod_start(&c);
    const FEM_SOLVER_MODEL& m = FEM_Model();
    const std::size_t n = 3 * m.nodes.size();
    cholmod_sparse* A = Cholmod_Matrix(c);
    cholmod_dense* B = cholmod_ones(n, 4, CHOLMOD_REAL, &c);
    // CHOLMOD's columns are our equations; METIS's k-th node brings its three equations.
    std::vector<int> given;
    if (!metis.empty()) {
        std::vector<int> node_at(metis.size());
        for (std::size_t v = 0; v < metis.size(); ++v)
            node_at[static_cast<std::size_t>(metis[v])] = static_cast<int>(v);
        for (int v : node_at)
            for (int d = 0; d < 3; ++d) given.push_back(3 * m.nodes[static_cast<std::size_t>(v)].position + d);
    }
    static const char* const kOrder[] = {"its own", "our", "METIS's"};
    for (int run = 0; run < (given.empty() ? 2 : 3); ++run) {
        if (run == 1 && !with_ours) {
            std::printf("  CHOLMOD (our order): not run (the profile order's factor is too large)\n");
            continue;
        }
        c.supernodal = CHOLMOD_SUPERNODAL;
        if (run > 0) {
            c.nmethods = 1;
            c.method[0].ordering = run == 1 ? CHOLMOD_NATURAL : CHOLMOD_GIVEN;
            c.postorder = run == 2;
        }
        cholmod_factor* L = run == 2 ? cholmod_analyze_p(A, given.data(), nullptr, 0, &c) : cholmod_analyze(A, &c);
        const double t0 = Now();
        const double p0 = Process_Seconds();
        cholmod_factorize(A, L, &c);
        const double p1 = Process_Seconds();
        const double t1 = Now();
        cholmod_dense* X = cholmod_solve(CHOLMOD_A, L, B, &c);
        const double t2 = Now();
        // The processor time beside the wall clock: our kernel's rate is taken from it too.
        const int chosen = c.method[c.selected].ordering;
        std::printf(
            "  CHOLMOD (%s order%s): factor %.3f s, processor %.3f s (%.2f GFLOP/s), solve 4 cases %.3f s, nnz(L) "
            "%.0f\n",
            kOrder[run],
            run > 0                   ? ""
            : chosen == CHOLMOD_AMD   ? ", AMD"
            : chosen == CHOLMOD_METIS ? ", METIS"
                                      : ", other",
            t1 - t0, p1 - p0, c.fl / (p1 - p0) / 1e9, t2 - t1, c.lnz);
        cholmod_free_dense(&X, &c);
        cholmod_free_factor(&L, &c);
    }
    cholmod_free_dense(&B, &c);
    cholmod_free_sparse(&A, &c);
    cholmod_finish(&c);
}
#endif

}  // namespace

// The ceiling of the kernel on this core at this moment: a 6 x 8 register tile (multiply, then
// add, as the elimination sums) over 96 rows held in the first-level cache. On a shared virtual
// machine it moves with what the other half of the physical core is doing, so the kernel's
// rates are printed beside it (the best of 25 short runs).
__attribute__((target_clones("avx2", "default"))) double Tile_Probe_Rate() {
    using V = double __attribute__((vector_size(32)));
    constexpr int kDepth = 96;
    alignas(64) static double f[kDepth * 6], u[kDepth * 8], out[48];
    for (int i = 0; i < kDepth * 6; ++i) f[i] = 1e-3 * (i % 7);
    for (int i = 0; i < kDepth * 8; ++i) u[i] = 1e-3 * (i % 5);
    const long reps = 20000;
    double best = 0.0;
    for (int trial = 0; trial < 25; ++trial) {
        const auto t0 = std::chrono::steady_clock::now();
        for (long rep = 0; rep < reps; ++rep) {
            // Named sums, so that they stay in registers as the kernel's do.
            V a0 = {}, a1 = {}, b0 = {}, b1 = {}, c0 = {}, c1 = {}, d0 = {}, d1 = {}, e0 = {}, e1 = {}, g0 = {},
              g1 = {};
            for (int r = 0; r < kDepth; ++r) {
                V u0, u1;
                std::memcpy(&u0, u + r * 8, sizeof u0);
                std::memcpy(&u1, u + r * 8 + 4, sizeof u1);
                const double* x = f + r * 6;
                a0 += x[0] * u0, a1 += x[0] * u1, b0 += x[1] * u0, b1 += x[1] * u1;
                c0 += x[2] * u0, c1 += x[2] * u1, d0 += x[3] * u0, d1 += x[3] * u1;
                e0 += x[4] * u0, e1 += x[4] * u1, g0 += x[5] * u0, g1 += x[5] * u1;
            }
            const V sums[12] = {a0, a1, b0, b1, c0, c1, d0, d1, e0, e1, g0, g1};
            for (int i = 0; i < 12; ++i) {
                V t;
                std::memcpy(&t, out + 4 * i, sizeof t);
                t -= sums[i];
                std::memcpy(out + 4 * i, &t, sizeof t);
            }
            asm volatile("" : : "r"(out) : "memory");
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        best = std::max(best, 2.0 * kDepth * 48 * reps / seconds / 1e9);
    }
    return best;
}

int main(int argc, char** argv) {
    setenv("OMP_NUM_THREADS", "1", 1);
    setenv("OPENBLAS_NUM_THREADS", "1", 1);
    // --kernel N [--large]: only the elimination in memory, N times per mesh, the best kernel
    // rate (to compare two versions of the kernel on a machine that is not quiet).
    bool large = false;
    int kernel_runs = 0;
    int kernel_road = ELIMINATION_ROAD_PROFILE;
    int below_factor_runs = 0;   // --below-factor N: only the runs with the memory limit below the factor
    double limit_share = 0.5;    // --limit-share s: that limit as a share of the factor in memory
    std::size_t mesh_count = 0;  // 0: every mesh
    std::size_t mesh_only = 0;   // 0: every mesh; n: the n-th alone
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--large") == 0) large = true;
        else if (std::strcmp(argv[i], "--fill") == 0) kernel_road = ELIMINATION_ROAD_FILL_REDUCING;
        else if (std::strcmp(argv[i], "--kernel") == 0 && i + 1 < argc) kernel_runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--below-factor") == 0 && i + 1 < argc)
            below_factor_runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--limit-share") == 0 && i + 1 < argc)
            limit_share = std::clamp(std::atof(argv[++i]), 0.01, 1.0);
        else if (std::strcmp(argv[i], "--meshes") == 0 && i + 1 < argc)
            mesh_count = static_cast<std::size_t>(std::max(1, std::atoi(argv[++i])));
        else if (std::strcmp(argv[i], "--mesh") == 0 && i + 1 < argc)
            mesh_only = static_cast<std::size_t>(std::max(1, std::atoi(argv[++i])));
        else {
            std::fprintf(
                stderr,
                "usage: bench_fenetz_solver [--large] [--kernel runs [--fill] | --below-factor runs [--limit-share s]] "
                "[--meshes n | --mesh n]\n");
            return 2;
        }
    }
    const double probe_start = Tile_Probe_Rate();
    Draw_Progress_Window();  // to no display, as in the batch solver
    struct Size {
        int nx, ny;
    };
    // Strips of aspect 20:1 and a square plate of 160 x 160 cells (51 200 triangles).
    std::vector<Size> sizes = {{224, 11}, {714, 35}, {160, 160}};
    if (large) {
        sizes.push_back({2236, 112});
        sizes.push_back({408, 408});  // a square of about 500 000 equations
    }
    // Only the first n meshes (the small strip alone with 1: to profile one mesh at a time).
    if (mesh_count > 0 && mesh_count < sizes.size()) sizes.resize(mesh_count);
    // The n-th mesh alone (5 with --large: the large square, to profile its elimination).
    if (mesh_only > 0) {
        if (mesh_only > sizes.size()) {
            std::fprintf(stderr, "bench_fenetz_solver: there are %zu meshes\n", sizes.size());
            return 2;
        }
        sizes = {sizes[mesh_only - 1]};
    }
    const auto root = std::filesystem::temp_directory_path() / ("fenetz_bench_" + std::to_string(getpid()));
    for (const Size& s : sizes) {
        const auto dir = root / std::to_string(s.nx);
        std::filesystem::create_directories(dir);
        {
            const double cell = 10.0 * (s.nx == s.ny ? 1.0 : 20.0 * s.ny / s.nx);
            std::ofstream(dir / "strip.net") << Strip_Net(cell * s.nx, 10.0 * s.ny, s.nx, s.ny);
            std::ofstream(dir / "strip.inp") << kInput;
        }
        if (below_factor_runs > 0) {
            // The machine's memory limit at a share of the fill-reducing factor in memory (half by
            // default; the profile road's budget as by default): the road the run takes by itself,
            // N times, each run followed by one of CHOLMOD's factorisation with its own order on
            // the same matrix.
            const Run_Figures fill = Solve(dir, 0, ELIMINATION_ROAD_FILL_REDUCING);
            const long long limit = static_cast<long long>(limit_share * static_cast<double>(fill.peak));
            Set_Fill_Reducing_Memory_Limit(limit);
            double best_wall = 1e300, best_cpu = 1e300, best_solve = 1e300, best_cholmod = 1e300;
            Run_Figures r;
            int scratch = 0;
            for (int run = 0; run < below_factor_runs; ++run) {
                r = Solve(dir, 0, ELIMINATION_ROAD_AUTOMATIC);
                scratch = Scratch_File_Was_Used();
                best_wall = std::min(best_wall, r.eliminate);
                best_cpu = std::min(best_cpu, r.eliminate_cpu);
                best_solve = std::min(best_solve, r.solve);
#ifdef KB_WITH_CHOLMOD
                best_cholmod = std::min(best_cholmod, Cholmod_Own_Order_Best(1));
#endif
            }
            Set_Fill_Reducing_Memory_Limit(0);
            std::printf(
                "%s, %d triangles: factor in memory %.1f MiB, memory limit %.1f MiB: the run takes the %s road%s "
                "(scratch file %s), peak counted %.1f MiB, result %s the factor in memory's\n",
                s.nx == s.ny ? "square" : "strip", 2 * s.nx * s.ny, fill.peak / 1048576.0, limit / 1048576.0,
                r.road == ELIMINATION_ROAD_FILL_REDUCING ? "fill-reducing" : "profile",
                r.road == ELIMINATION_ROAD_FILL_REDUCING && scratch ? " out of core" : "",
                scratch ? "used" : "not used", r.peak / 1048576.0,
                r.result == fill.result ? "bit-identical to" : "differs from");
            std::printf(
                "  best of %d: elimination with assembly %.3f s wall clock (%.3f s processor), back substitution %.3f "
                "s",
                below_factor_runs, best_wall, best_cpu, best_solve);
            if (best_cholmod < 1e300)
                std::printf("; CHOLMOD's factorisation with its own order %.3f s processor; ratio (wall) %.2f\n",
                            best_cholmod, best_wall / best_cholmod);
            else std::printf("\n");
            std::fflush(stdout);
            continue;
        }
        if (kernel_runs > 0) {
            double best = 1e300, first = 0.0, flops = 0.0, best_with_assembly = 1e300, best_cholmod = 1e300;
            unsigned long long hash = 0;
            long long peak = 0;
            for (int run = 0; run < kernel_runs; ++run) {
                const Run_Figures r = Solve(dir, 0, kernel_road);
                best = std::min(best, r.kernel);
                best_with_assembly = std::min(best_with_assembly, r.eliminate_cpu);
#ifdef KB_WITH_CHOLMOD
                // Alternately with ours, so that a change of the machine's load falls on both.
                best_cholmod = std::min(best_cholmod, Cholmod_Own_Order_Best(1));
#endif
                flops = r.flops;
                if (run == 0) {
                    first = r.kernel;
                    hash = Fnv1a(r.result);
                    peak = r.peak;
                }
            }
            // The first run meets a fresh heap (its page faults fall partly into the kernel's
            // time); later runs reuse the heap, while the row store maps its chunks anew in each.
            std::printf(
                "%s, %d triangles: kernel first run %.4f s = %.2f GFLOP/s, best of %d %.4f s = %.2f GFLOP/s, result "
                "FNV-1a %016llx\n",
                s.nx == s.ny ? "square" : "strip", 2 * s.nx * s.ny, first, flops / first / 1e9, kernel_runs, best,
                flops / best / 1e9, hash);
            std::printf("  peak counted memory %.1f MiB\n", peak / 1048576.0);
            if (best_cholmod < 1e300)
                std::printf(
                    "  processor time, best of %d: %s elimination with assembly %.4f s; CHOLMOD's factorisation "
                    "with its own order %.4f s; ratio %.2f\n",
                    kernel_runs, kernel_road == ELIMINATION_ROAD_FILL_REDUCING ? "fill-reducing" : "profile road",
                    best_with_assembly, best_cholmod, best_with_assembly / best_cholmod);
            else
                std::printf("  processor time, best of %d: %s elimination with assembly %.4f s\n", kernel_runs,
                            kernel_road == ELIMINATION_ROAD_FILL_REDUCING ? "fill-reducing" : "profile road",
                            best_with_assembly);
            std::fflush(stdout);
            continue;
        }
        // The profile road in memory also on the largest meshes (their rows pass the default
        // budget by far): the elimination itself, not the disk, is measured.
        const Run_Figures in_core = Solve(dir, 16LL << 30);
        const long long nodes = static_cast<long long>(FEM_Model().nodes.size());
        std::printf("%s, %d triangles, %lld nodes, %lld equations, 4 load cases\n", s.nx == s.ny ? "square" : "strip",
                    2 * s.nx * s.ny, nodes, 3 * nodes);
        std::printf("  profile (sum of reaches): mesh order %lld, renumbered %lld (%.3f s), widest level %d\n",
                    in_core.natural, in_core.renumbered, in_core.renumber, FEM_Model().widest_level);
        std::printf(
            "  elimination: %.3e flops; kernel %.3f s = %.2f GFLOP/s; with assembly and swapping %.3f s; "
            "back substitution (4 cases, one sweep) %.3f s\n",
            in_core.flops, in_core.kernel, in_core.flops / in_core.kernel / 1e9, in_core.eliminate, in_core.solve);
        std::printf("  peak counted memory %.1f MiB\n", in_core.peak / 1048576.0);
        std::printf("  result file: %zu bytes, FNV-1a %016llx\n", in_core.result.size(), Fnv1a(in_core.result));
        {
            // The fill-reducing road on the same model, and the road a run takes by itself.
            const Run_Figures fill = Solve(dir, 0, ELIMINATION_ROAD_FILL_REDUCING);
            double largest = 0.0, difference = 0.0;
            for (std::size_t i = 0; i < in_core.displacements.size(); ++i) {
                largest = std::max(largest, std::fabs(in_core.displacements[i]));
                difference = std::max(difference, std::fabs(fill.displacements[i] - in_core.displacements[i]));
            }
            if (fill.road != ELIMINATION_ROAD_FILL_REDUCING)
                std::printf("  fill-reducing road: not built (no METIS)\n");
            else
                std::printf(
                    "  fill-reducing road (METIS, supernodes): %.3e flops (%.3f of the profile's); kernel %.3f s = "
                    "%.2f GFLOP/s; elimination with assembly %.3f s; solve (4 cases) %.3f s; peak counted memory %.1f "
                    "MiB; largest displacement difference %.1e of the largest displacement\n",
                    fill.flops, fill.flops / in_core.flops, fill.kernel, fill.flops / fill.kernel / 1e9, fill.eliminate,
                    fill.solve, fill.peak / 1048576.0, largest > 0.0 ? difference / largest : 0.0);
            if (fill.road == ELIMINATION_ROAD_FILL_REDUCING)
                std::printf(
                    "  processor time: fill-reducing elimination with assembly %.3f s (plan before it: graph, METIS, "
                    "symbolic %.3f s); profile road with assembly %.3f s\n",
                    fill.eliminate_cpu, fill.plan_cpu, in_core.eliminate_cpu);
            // With the default budget a mesh whose factor does not fit takes the profile road with
            // its rows on disk: only where the temporary folder has room for them.
            if (fill.peak <= FEM_MEMORY_BUDGET ||
                std::filesystem::space(dir).available >= static_cast<std::uintmax_t>(2 * in_core.peak)) {
                Solve(dir, 0, ELIMINATION_ROAD_AUTOMATIC);
                std::printf("  a run by itself takes the %s road\n",
                            Last_Elimination_Road() == ELIMINATION_ROAD_FILL_REDUCING ? "fill-reducing" : "profile");
            } else
                std::printf(
                    "  a run by itself takes the profile road (the factor passes the budget of %.0f MiB), not run: "
                    "no room for its rows on disk\n",
                    FEM_MEMORY_BUDGET / 1048576.0);
        }
        const std::vector<int> metis = Compare_Orders();
#ifdef KB_WITH_CHOLMOD
        // On our order the factor of the large square would take gigabytes and minutes.
        Cholmod_Anchor(metis, in_core.flops < 2e11);
#endif
        // The rows of a quarter of the budget go to the scratch file: only where the temporary
        // folder has room for them.
        if (std::filesystem::space(dir).available < static_cast<std::uintmax_t>(2 * in_core.peak)) {
            std::printf("  out of core: not run (the temporary folder has no room for %.1f MiB of rows)\n",
                        in_core.peak / 1048576.0);
            std::fflush(stdout);
            continue;
        }
        const Run_Figures ooc = Solve(dir, in_core.peak / 4);
        std::printf("  out of core (budget %.1f MiB, scratch used %d): %.3f s + %.3f s, results %s\n",
                    in_core.peak / 4 / 1048576.0, Scratch_File_Was_Used(), ooc.eliminate, ooc.solve,
                    ooc.result == in_core.result ? "bit-identical" : "DIFFERENT");
        std::fflush(stdout);
    }
    std::filesystem::remove_all(root);
    std::printf("machine: 6 x 8 tile in the first-level cache %.1f GFLOP/s at the start, %.1f at the end\n",
                probe_start, Tile_Probe_Rate());
    return 0;
}
