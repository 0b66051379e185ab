// The advancing-front loop of the fenetz mesher.
//
// Every front edge K -> N (N = K's ply_next) gets a third node: an existing front node (KNOPT)
// when one is near or the corner is sharp, else a new node at the target point left of the edge.
// The triangle is made and the front moves past it; sweeps repeat until no front edge is left.
//
// The neighbour searches only look at front nodes whose background cell lies within a few
// rings of the cell of the target: the cells follow the area's finest element size, and a
// search at a coarser spot looks at as many rings as its local size needs (Get_Search_Rings). To keep a run linear in the number of triangles, the front nodes
// are kept in buckets per cell; the candidates of the nine buckets are put back into the order
// of the PLYNOD list (creation order) before they are used, so that the choice of a node is the
// same as a walk over the whole list would give.
//
// Guards against endless work: a sweep that neither makes a triangle nor removes a front node
// fails the try; so does a triangle count far above what the smallest element size allows.
#include "fenetz/mesh_advance.h"

#include "fenetz/mesh_density.h"
#include "fenetz/mesh_front.h"
#include "fenetz/mesh_records.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxConflicts = 200;
constexpr int kLeftHandTries = 5;
// More triangles than a plate of the design program ever needs (the example takes some 3,400,
// at the finest density some 60,000; the mesher's benchmark goes to 500,000).
constexpr double kMaxAskedElements = 1000000.0;
// Why the last Generate_Front refused its area, "" when it did not.
std::string front_failure;

// Working values of the current edge (single precision, as the node positions depend on them).
struct KNOPT_STATE {
    PLYNOD* KNOPT = nullptr;
    int KNOPT_NR = -1;
    float XNEW = 0, YNEW = 0;
    float XCON = 0, YCON = 0;
    float h = 0;
    float L = 0, tx = 0, ty = 0, nvx = 0, nvy = 0;
    float tfx = 0, tfy = 0, nfx = 0, nfy = 0;
    float tbx = 0, tby = 0, nbx = 0, nby = 0;
    int backward = 0, forward = 0;
    PLYNOD* K = nullptr;  // start of the current edge
    PLYNOD* CONFLICT[kMaxConflicts] = {};
    int conflict_count = 0;
};

KNOPT_STATE S;

// ---- front nodes by background cell ----

struct BUCKET_ENTRY {
    std::uint64_t order;  // creation order of the front node (PLYNOD list order)
    PLYNOD* node;
};

struct FRONT_INDEX {
    int nx = 1, ny = 1;  // buckets 0..nx-1, 0..ny-1 (cells clamped)
    std::vector<std::vector<BUCKET_ENTRY>> buckets;
    // One bit per bucket, set while the bucket holds an entry; a word holds a tile of 8 by 8
    // buckets (bit 8 j + i for the bucket (i, j) of the tile). Most buckets in a search's rings
    // are empty (at a coarse spot the rings reach far), and the searches skip them a tile at a
    // time.
    std::vector<std::uint64_t> occupied;
    int tiles_x = 1;
    std::uint64_t next_order = 0;
    std::vector<int> copies;         // front nodes on the front per node number
    std::vector<BUCKET_ENTRY> kept;  // the conflict search's nodes before they are put in order
};

FRONT_INDEX I;

// Cells of the density grid whose sixteen grid nodes about them (the cell's and its eight
// neighbours') hold one value: a point within a cell's width of such a cell has that size
// (bilinear in equal values), so the lean of a new node there needs no look-up.
struct FLAT_CELLS {
    const DMATRIX* grid = nullptr;
    double inv_dx = 0, inv_dy = 0;
    double reach = 0;              // two cell widths: up to that edge length the flags answer
    std::vector<float> flat_size;  // per cell (i, j) at i + (nx - 1) j: its size when flat, else 0
};

FLAT_CELLS F;

void Build_Flat_Cells(const DMATRIX* g) {
    F.grid = g;
    F.inv_dx = 1.0 / g->dx;
    F.inv_dy = 1.0 / g->dy;
    F.reach = 2.0 * std::min(g->dx, g->dy);
    const double density = Mesh().DENSITY;
    const int cells_x = g->nx - 1, cells_y = g->ny - 1;
    F.flat_size.assign(static_cast<std::size_t>(cells_x) * cells_y, 0.0f);
    for (int j = 0; j < cells_y; ++j)
        for (int i = 0; i < cells_x; ++i) {
            const float v = g->matrix[i + g->nx * j];
            bool same = v > 0.0f;
            for (int b = std::max(0, j - 1); same && b <= std::min(g->ny - 1, j + 2); ++b)
                for (int a = std::max(0, i - 1); same && a <= std::min(g->nx - 1, i + 2); ++a)
                    same = g->matrix[a + g->nx * b] == v;
            if (same) F.flat_size[i + static_cast<std::size_t>(cells_x) * j] = static_cast<float>(v / density);
        }
}

// The cell of grid coordinate t (as the grid's own look-up takes it: clamped to 0 .. hi).
int Cell_Of(double t, int hi) {
    if (!(t >= 1.0)) return 0;
    if (t >= hi) return hi;
    return static_cast<int>(t);
}

int Bucket_Coordinate(int c, int n) { return std::clamp(c, 0, n - 1); }

std::size_t Bucket_Index(int cx, int cy) {
    return static_cast<std::size_t>(Bucket_Coordinate(cy, I.ny)) * I.nx + Bucket_Coordinate(cx, I.nx);
}

std::uint64_t& Occupied_Word(std::size_t index, std::uint64_t* bit) {
    const std::size_t by = index / static_cast<std::size_t>(I.nx), bx = index % static_cast<std::size_t>(I.nx);
    *bit = std::uint64_t{1} << (by % 8 * 8 + bx % 8);
    return I.occupied[by / 8 * static_cast<std::size_t>(I.tiles_x) + bx / 8];
}

void Mark_Bucket(std::size_t index) {
    std::uint64_t bit;
    std::uint64_t& word = Occupied_Word(index, &bit);
    if (I.buckets[index].empty()) word &= ~bit;
    else word |= bit;
}

void Count_Copy(int number, int delta) {
    if (number < 0) return;
    if (static_cast<std::size_t>(number) >= I.copies.size()) I.copies.resize(number * 2 + 16, 0);
    I.copies[number] += delta;
}

void Index_Front_Node(PLYNOD* p) {
    const std::size_t index = Bucket_Index(p->cx, p->cy);
    std::vector<BUCKET_ENTRY>& bucket = I.buckets[index];
    if (bucket.empty()) {
        std::uint64_t bit;
        Occupied_Word(index, &bit) |= bit;
        if (bucket.capacity() == 0) bucket.reserve(4);  // a cell holds a few front nodes
    }
    bucket.push_back({I.next_order++, p});
    Count_Copy(p->number, +1);
}

void Build_Front_Index() {
    const MESH_STATE& m = Mesh();
    F.grid = nullptr;               // the flat cells belong to one front: its grid is read afresh
    I.nx = std::max(1, m.ncx) + 2;  // cells run 1..ncx; one bucket each side for the outside
    I.ny = std::max(1, m.ncy) + 2;
    I.buckets.assign(static_cast<std::size_t>(I.nx) * I.ny, {});
    I.tiles_x = (I.nx + 7) / 8;
    I.occupied.assign(static_cast<std::size_t>(I.tiles_x) * ((I.ny + 7) / 8), 0);
    I.next_order = 0;
    I.copies.assign(static_cast<std::size_t>(m.next_node_number) + 16, 0);
    for (PLYNOD* p = m.plynod_head; p; p = p->next)
        if (p->ply_next) Index_Front_Node(p);
}

void Release_Front_Index() {
    F.grid = nullptr;
    I.buckets.clear();
    I.buckets.shrink_to_fit();
    I.occupied.clear();
    I.copies.clear();
    I.kept.clear();
}

// Hands the front nodes on the front whose cell lies within rx cells of (cx, cy) in x and ry in
// y to visit, bucket by bucket (in no particular order), until visit returns true; returns
// whether it did. A caller that needs the PLYNOD list order sorts what it keeps by the entries'
// order: most of the nodes near are dropped by the caller's tests, and sorting only those kept
// costs far less than sorting them all.
template <class VISIT>
bool Visit_Near_Front_Nodes(int cx, int cy, int rx, int ry, VISIT visit) {
    if (I.buckets.empty()) Build_Front_Index();  // a step called on its own
    const int x0 = Bucket_Coordinate(cx - rx, I.nx), x1 = Bucket_Coordinate(cx + rx, I.nx);
    const int y0 = Bucket_Coordinate(cy - ry, I.ny), y1 = Bucket_Coordinate(cy + ry, I.ny);
    constexpr std::uint64_t kAll = ~std::uint64_t{0};
    constexpr std::uint64_t kColumn = 0x0101010101010101u;  // bit 0 of every row of a tile
    const int tx0 = x0 / 8, tx1 = x1 / 8, ty0 = y0 / 8, ty1 = y1 / 8;
    const std::uint64_t first_columns = ((0xFFu << (x0 % 8)) & 0xFFu) * kColumn;
    const std::uint64_t last_columns = (0xFFu >> (7 - x1 % 8)) * kColumn;
    const std::uint64_t first_rows = kAll << (8 * (y0 % 8)), last_rows = kAll >> (8 * (7 - y1 % 8));
    // Rings clear of the outer buckets hold inner buckets only.
    const bool all_inner = x0 > 0 && y0 > 0 && x1 < I.nx - 1 && y1 < I.ny - 1;
    for (int ty = ty0; ty <= ty1; ++ty) {
        const std::uint64_t* tiles = &I.occupied[static_cast<std::size_t>(ty) * I.tiles_x];
        const std::uint64_t rows = (ty == ty0 ? first_rows : kAll) & (ty == ty1 ? last_rows : kAll);
        for (int tx = tx0; tx <= tx1; ++tx) {
            std::uint64_t bits = tiles[tx] & rows;
            if (!bits) continue;
            if (tx == tx0) bits &= first_columns;
            if (tx == tx1) bits &= last_columns;
            for (; bits; bits &= bits - 1) {
                const unsigned b = static_cast<unsigned>(std::countr_zero(bits));
                const int by = ty * 8 + static_cast<int>(b >> 3), bx = tx * 8 + static_cast<int>(b & 7);
                const std::vector<BUCKET_ENTRY>& bucket = I.buckets[static_cast<std::size_t>(by) * I.nx + bx];
                // An inner bucket holds the nodes of its own cell only, all on the front (a node
                // leaves its bucket when it leaves the front); the outer ones also hold the cells
                // beyond.
                const bool inner = all_inner || (by > 0 && by < I.ny - 1 && bx > 0 && bx < I.nx - 1);
                for (const BUCKET_ENTRY& e : bucket) {
                    if (!inner) {
                        const PLYNOD* f = e.node;
                        if (!f->ply_next) continue;
                        if (std::abs(f->cx - cx) > rx || std::abs(f->cy - cy) > ry) continue;
                    }
                    if (visit(e)) return true;
                }
            }
        }
    }
    return false;
}

// Drops the nodes that left the front from the buckets (before they are freed).
void Compact_Front_Index() {
    for (std::size_t t = 0; t < I.occupied.size(); ++t)
        for (std::uint64_t bits = I.occupied[t]; bits; bits &= bits - 1) {
            const int b = std::countr_zero(bits);
            const std::size_t by = t / I.tiles_x * 8 + b / 8, bx = t % I.tiles_x * 8 + b % 8;
            const std::size_t index = by * I.nx + bx;
            std::vector<BUCKET_ENTRY>& bucket = I.buckets[index];
            bucket.erase(
                std::remove_if(bucket.begin(), bucket.end(), [](const BUCKET_ENTRY& e) { return !e.node->ply_next; }),
                bucket.end());
            if (bucket.empty()) Mark_Bucket(index);
        }
}

// ---- small geometry ----

// Takes a node that leaves the front out of its bucket (the order within a bucket does not
// matter: the searches sort what they find).
void Unindex_Front_Node(const PLYNOD* p) {
    if (I.buckets.empty()) return;
    const std::size_t index = Bucket_Index(p->cx, p->cy);
    std::vector<BUCKET_ENTRY>& bucket = I.buckets[index];
    for (std::size_t i = 0; i < bucket.size(); ++i)
        if (bucket[i].node == p) {
            bucket[i] = bucket.back();
            bucket.pop_back();
            if (bucket.empty()) Mark_Bucket(index);
            return;
        }
}

void Leave_Front(PLYNOD* p) {
    if (p->ply_next) {
        Count_Copy(p->number, -1);
        Unindex_Front_Node(p);
    }
    p->ply_next = nullptr;
    p->ply_prev = nullptr;
}

void Link(PLYNOD* a, PLYNOD* b) {
    a->ply_next = b;
    b->ply_prev = a;
}

double Triangle_Quality(double x1, double y1, double x2, double y2, double x3, double y3) {
    const double a2 = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
    const double s = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) + (x3 - x2) * (x3 - x2) + (y3 - y2) * (y3 - y2) +
                     (x1 - x3) * (x1 - x3) + (y1 - y3) * (y1 - y3);
    return s > 0.0 ? std::fabs(a2) / s : 0.0;
}

double Calc_Triangle_Quality(const PLYNOD* a, const PLYNOD* b, const PLYNOD* c) {
    return Triangle_Quality(a->x, a->y, b->x, b->y, c->x, c->y);
}

// Whether the segments p + s a (s in [0,1]) and q + u e (u in [0,1]) cross, with the tolerance
// of the front tests.
bool Segments_Cross(float px, float py, float ax, float ay, float qx, float qy, float ex, float ey) {
    const float D = ay * ex - ax * ey;
    if (D == 0.0f) return false;
    const float s = (ex * (qy - py) - ey * (qx - px)) / D;
    const float u = (ax * (qy - py) - ay * (qx - px)) / D;
    return s >= -0.01f && s <= 1.01f && u >= -0.01f && u <= 1.01f;
}

void Set_Knopt(PLYNOD* f) {
    S.KNOPT = f;
    S.KNOPT_NR = f ? f->number : -1;
    if (f) {
        S.XNEW = S.XCON = static_cast<float>(f->x);
        S.YNEW = S.YCON = static_cast<float>(f->y);
    }
}

// Whether node f lies on K's loop: reached from N along ply_next before K.
bool On_Loop_Of(const PLYNOD* K, const PLYNOD* f) {
    const int guard = static_cast<int>(I.next_order) + 2;
    int steps = 0;
    for (const PLYNOD* p = K->ply_next; p && p != K && steps < guard; p = p->ply_next, ++steps)
        if (p == f) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void Calc_Front_Target(PLYNOD* K) {
    const PLYNOD* N = K->ply_next;
    const PLYNOD* P = K->ply_prev;
    const PLYNOD* NN = N->ply_next;
    auto unit = [](double dx, double dy, float* ux, float* uy) {
        const double l = std::sqrt(dx * dx + dy * dy);
        *ux = l > 0.0 ? static_cast<float>(dx / l) : 0.0f;
        *uy = l > 0.0 ? static_cast<float>(dy / l) : 0.0f;
        return l;
    };
    unit(K->x - P->x, K->y - P->y, &S.tbx, &S.tby);
    unit(NN->x - N->x, NN->y - N->y, &S.tfx, &S.tfy);
    S.L = static_cast<float>(unit(N->x - K->x, N->y - K->y, &S.tx, &S.ty));
    S.nvx = -S.ty;
    S.nvy = S.tx;
    S.nfx = -S.tfy;
    S.nfy = S.tfx;
    S.nbx = -S.tby;
    S.nby = S.tbx;
    S.K = K;
    S.KNOPT = nullptr;
    S.KNOPT_NR = -1;
    S.conflict_count = 0;
    const float kx = static_cast<float>(K->x), ky = static_cast<float>(K->y);
    const float mx = kx + S.tx * S.L / 2.0f, my = ky + S.ty * S.L / 2.0f;
    // The size the two new sides should have is the one half way up the new triangle, where
    // their midpoints lie: where the sizes grow away from the front, the new node then goes as
    // far out as the next row of triangles needs (the size at K alone made the rows too low
    // there and left stretched triangles where the fronts of two sizes meet).
    const DMATRIX* grid = K->area ? K->area->dmatrix : Mesh().area->dmatrix;
    const double at_edge = Get_Local_Size(grid, mx, my);
    S.h = static_cast<float>(Get_Local_Size(grid, mx + 0.433 * at_edge * S.nvx, my + 0.433 * at_edge * S.nvy));
    S.XNEW = mx + 0.866f * S.h * S.nvx;
    S.YNEW = my + 0.866f * S.h * S.nvy;
    S.XCON = mx + 1.2f * 0.866f * S.h * S.nvx;
    S.YCON = my + 1.2f * 0.866f * S.h * S.nvy;
}

void Control_Near_Nodes(PLYNOD* K) {
    PLYNOD* N = K->ply_next;
    PLYNOD* P = K->ply_prev;
    PLYNOD* NN = N->ply_next;
    S.KNOPT = nullptr;
    S.KNOPT_NR = -1;
    const float o = S.nbx * S.tx + S.nby * S.ty;
    const float w = S.nvx * S.tfx + S.nvy * S.tfy;
    S.backward = o > 0.0f;
    S.forward = w > 0.0f;
    const float D = S.tx * S.tfx + S.ty * S.tfy;
    const float E = S.tx * S.tbx + S.ty * S.tby;
    const float r = S.h > 0.0f ? S.L / S.h : 1.0f;
    const float p = r < 0.5f ? 0.5f : std::max(1.0f - r, -0.5f);

    PLYNOD* knopt = nullptr;
    if (p > D && w > 0.01f) knopt = NN;
    if (o > 0.01f && p > E) {
        if (!knopt || E < D) knopt = P;
    } else if (!knopt) {
        if (NN->ply_next == P) knopt = Calc_Triangle_Quality(K, N, P) > Calc_Triangle_Quality(K, N, NN) ? P : NN;
        else return;
    }
    if (knopt == P && w > 0.0f) {
        if ((knopt->x - N->x) * S.nfx + (knopt->y - N->y) * S.nfy <= 0.0) knopt = NN;
    } else if (knopt == NN && o > 0.0f) {
        if ((knopt->x - K->x) * S.nbx + (knopt->y - K->y) * S.nby <= 0.0) knopt = P;
    }
    Set_Knopt(knopt);
}

void Lean_Front_Target(PLYNOD* K) {
    const PLYNOD* N = K->ply_next;
    const DMATRIX* grid = K->area ? K->area->dmatrix : Mesh().area->dmatrix;
    // The node of Calc_Front_Target makes two sides of the length sqrt(L^2 / 4 + (0.866 h)^2),
    // between the edge's length and the size. Where the sizes at the midpoints of the two sides
    // differ from h by more than 1 %, each side takes that length with the size at its own
    // midpoint instead (between 0.55 and 2 edge lengths), and the node goes where the two
    // lengths meet: nearer the end where the sizes are smaller, and as far out as the sizes
    // there ask. A triangle made where the sizes grow along the front leans with them, and the
    // next row finds its edges nearer the sizes there (the bench plates at DENSITY 1.2 and 2
    // gained 0.003 to 0.005 of the mean 2r/R). Where the sizes change less, the node stays
    // where it was, so that the meshes of evenly sized areas stay as they were.
    // The two sides' midpoints lie L / 4 either side of the midpoint between them: where that
    // is within a cell's width and the cells about it are flat at h, the node stays.
    const double L = S.L;
    if (F.grid != grid) Build_Flat_Cells(grid);
    if (L <= F.reach) {
        const double px = 0.25 * (K->x + N->x) + 0.5 * S.XNEW, py = 0.25 * (K->y + N->y) + 0.5 * S.YNEW;
        const int i = Cell_Of((px - grid->x0) * F.inv_dx, grid->nx - 2);
        const int j = Cell_Of((py - grid->y0) * F.inv_dy, grid->ny - 2);
        const float flat = F.flat_size[i + static_cast<std::size_t>(grid->nx - 1) * j];
        if (flat > 0.0f && std::fabs(flat - S.h) <= 0.009f * S.h) return;
    }
    const double sk = Get_Local_Size(grid, 0.5 * (K->x + S.XNEW), 0.5 * (K->y + S.YNEW));
    const double sn = Get_Local_Size(grid, 0.5 * (N->x + S.XNEW), 0.5 * (N->y + S.YNEW));
    const double same = 0.01 * S.h;
    if (std::fabs(sk - S.h) <= same && std::fabs(sn - S.h) <= same) return;
    const double quarter = 0.25 * L * L;
    const double a2 = std::clamp(quarter + 0.866 * 0.866 * sk * sk, 0.3025 * L * L, 4.0 * L * L);
    const double b2 = std::clamp(quarter + 0.866 * 0.866 * sn * sn, 0.3025 * L * L, 4.0 * L * L);
    const double along = std::clamp((L * L + a2 - b2) / (2.0 * L), 0.1 * L, 0.9 * L);
    const double up = std::sqrt(std::max(a2 - along * along, 0.01 * L * L));
    S.XNEW = static_cast<float>(K->x + along * S.tx + up * S.nvx);
    S.YNEW = static_cast<float>(K->y + along * S.ty + up * S.nvy);
    // The point beyond which a front node counts as left of the new sides: 1.2 times as far up.
    S.XCON = static_cast<float>(K->x + along * S.tx + 1.2 * up * S.nvx);
    S.YCON = static_cast<float>(K->y + along * S.ty + 1.2 * up * S.nvy);
}

void Collect_Conflict_Nodes(PLYNOD* K) {
    PLYNOD* N = K->ply_next;
    const int exclude[4] = {K->number, N->number, N->ply_next->number, K->ply_prev->number};
    int cx, cy, rx, ry;
    Get_Background_Cell(S.XNEW, S.YNEW, &cx, &cy);
    Get_Search_Rings(S.h, &rx, &ry);
    S.conflict_count = 0;
    const double reach2 = (2.5 * S.h) * (2.5 * S.h);
    I.kept.clear();
    Visit_Near_Front_Nodes(cx, cy, rx, ry, [&](const BUCKET_ENTRY& e) {
        // The tests have no side effects: the one that drops most of the nodes goes first.
        const PLYNOD* f = e.node;
        const double dx = f->x - S.XNEW, dy = f->y - S.YNEW;
        if (dx * dx + dy * dy > reach2) return false;
        if ((f->x - K->x) * S.nvx + (f->y - K->y) * S.nvy <= 0.0) return false;
        if (f->number == exclude[0] || f->number == exclude[1] || f->number == exclude[2] || f->number == exclude[3])
            return false;
        if (S.backward && (f->x - K->x) * S.nbx + (f->y - K->y) * S.nby <= 0.0) return false;
        if (S.forward && (f->x - N->x) * S.nfx + (f->y - N->y) * S.nfy <= 0.0) return false;
        I.kept.push_back(e);
        return false;
    });
    // The first nodes in PLYNOD list order, as a walk over the whole list would find them.
    std::sort(I.kept.begin(), I.kept.end(),
              [](const BUCKET_ENTRY& a, const BUCKET_ENTRY& b) { return a.order < b.order; });
    for (const BUCKET_ENTRY& e : I.kept) {
        if (S.conflict_count >= kMaxConflicts) break;
        S.CONFLICT[S.conflict_count++] = e.node;
    }

    // Two front copies of one mesh node: keep the one on K's own loop.
    bool dropped[kMaxConflicts];
    std::fill_n(dropped, S.conflict_count, false);
    bool any = false;
    for (int i = 0; i < S.conflict_count; ++i)
        for (int j = i + 1; j < S.conflict_count; ++j)
            if (!dropped[i] && !dropped[j] && S.CONFLICT[i]->number == S.CONFLICT[j]->number) {
                if (On_Loop_Of(K, S.CONFLICT[i])) dropped[j] = any = true;
                else if (On_Loop_Of(K, S.CONFLICT[j])) dropped[i] = any = true;
            }
    if (any) {
        int n = 0;
        for (int i = 0; i < S.conflict_count; ++i)
            if (!dropped[i]) S.CONFLICT[n++] = S.CONFLICT[i];
        S.conflict_count = n;
    }
}

void Search_Optimal_Node() {
    const MESH_STATE& m = Mesh();
    double best = (m.max_x - m.min_x) + (m.max_y - m.min_y);
    PLYNOD* nearest = nullptr;
    for (int i = 0; i < S.conflict_count; ++i) {
        PLYNOD* f = S.CONFLICT[i];
        const double d = std::hypot(f->x - S.XNEW, f->y - S.YNEW);
        if (d < best) {
            best = d;
            nearest = f;
        }
    }
    if (nearest && best < 0.3 * S.h) Set_Knopt(nearest);
}

PLYNOD* Choose_Conflict_Node(PLYNOD* A, PLYNOD* B) {
    const PLYNOD* K = S.K;
    PLYNOD* R = nullptr;
    PLYNOD* Sn = nullptr;
    for (int i = 0; i < S.conflict_count; ++i) {
        if (!R && S.CONFLICT[i]->number == A->number) R = S.CONFLICT[i];
        if (!Sn && S.CONFLICT[i]->number == B->number) Sn = S.CONFLICT[i];
    }
    if (!Sn) return R;
    if (!R) return Sn;
    const PLYNOD* N = K->ply_next;
    return Calc_Triangle_Quality(K, N, A) > Calc_Triangle_Quality(K, N, B) ? R : Sn;
}

int Left_Hand_Node(PLYNOD* K) {
    if (S.conflict_count == 0) return 0;
    const PLYNOD* N = K->ply_next;
    const float nx = static_cast<float>(N->x), ny = static_cast<float>(N->y);
    const float kx = static_cast<float>(K->x), ky = static_cast<float>(K->y);
    const float tol = -0.01f * S.h;
    // Signed distance of (px, py) to the left of the line a -> b.
    auto left_of = [](float ax, float ay, float bx, float by, double px, double py) {
        const float dx = bx - ax, dy = by - ay;
        const float l = std::sqrt(dx * dx + dy * dy);
        if (l == 0.0f) return 0.0f;
        return (dx * (static_cast<float>(py) - ay) - dy * (static_cast<float>(px) - ax)) / l;
    };
    for (int i = 0; i < S.conflict_count; ++i) {
        PLYNOD* f = S.CONFLICT[i];
        if (f->number == S.KNOPT_NR) continue;
        if (left_of(nx, ny, S.XCON, S.YCON, f->x, f->y) >= tol && left_of(S.XCON, S.YCON, kx, ky, f->x, f->y) >= tol) {
            Set_Knopt(f);
            return 1;
        }
    }
    const float ax = S.XCON - nx, ay = S.YCON - ny;
    for (int i = 0; i < S.conflict_count; ++i) {
        PLYNOD* f = S.CONFLICT[i];
        if (f->number == S.KNOPT_NR) continue;
        PLYNOD* fn = f->ply_next;
        PLYNOD* fp = f->ply_prev;
        if (fn && fn->number != S.KNOPT_NR &&
            Segments_Cross(nx, ny, ax, ay, static_cast<float>(f->x), static_cast<float>(f->y),
                           static_cast<float>(fn->x - f->x), static_cast<float>(fn->y - f->y))) {
            Set_Knopt(Choose_Conflict_Node(f, fn));
            return 1;
        }
        if (fp && fp->number != S.KNOPT_NR &&
            Segments_Cross(nx, ny, ax, ay, static_cast<float>(fp->x), static_cast<float>(fp->y),
                           static_cast<float>(f->x - fp->x), static_cast<float>(f->y - fp->y))) {
            Set_Knopt(Choose_Conflict_Node(f, fp));
            return 1;
        }
    }
    return 0;
}

namespace {

// Whether the segment from K to the target crosses a front edge near the target.
bool New_Segment_Crosses_Front(PLYNOD* K) {
    const PLYNOD* N = K->ply_next;
    const int k_nr = K->number, p_nr = K->ply_prev->number, n_nr = N->number;
    int cx, cy, rx, ry;
    Get_Background_Cell(S.XNEW, S.YNEW, &cx, &cy);
    Get_Search_Rings(S.h, &rx, &ry);
    const float kx = static_cast<float>(K->x), ky = static_cast<float>(K->y);
    const float ax = S.XNEW - kx, ay = S.YNEW - ky;
    // Whether any edge crosses does not depend on the order the edges are tried in.
    return Visit_Near_Front_Nodes(cx, cy, rx, ry, [&](const BUCKET_ENTRY& e) {
        const PLYNOD* f = e.node;
        if (f->number == k_nr || f->number == p_nr || f->number == n_nr) return false;
        const PLYNOD* g = f->ply_next;
        return Segments_Cross(kx, ky, ax, ay, static_cast<float>(f->x), static_cast<float>(f->y),
                              static_cast<float>(g->x - f->x), static_cast<float>(g->y - f->y));
    });
}

}  // namespace

int Update_Front(PLYNOD* K) {
    MESH_STATE& m = Mesh();
    PLYNOD* N = K->ply_next;
    PLYNOD* knopt = S.KNOPT;
    if (!knopt) {
        PLYNOD* M = New_Front_Node(nullptr, nullptr, K->area, S.XNEW, S.YNEW);
        if (!M) return 1;
        Index_Front_Node(M);
        Link(K, M);
        Link(M, N);
        Make_Element(K, N, M, K->area);
        return 0;
    }
    if (knopt == N->ply_next) {
        Leave_Front(N);
        Link(K, knopt);
        Make_Element(K, N, knopt, K->area);
        return 0;
    }
    if (knopt == K->ply_prev) {
        Leave_Front(K);
        Link(knopt, N);
        Make_Element(K, N, knopt, K->area);
        return 0;
    }
    // A node elsewhere on the front: the loop is cut in two (or two loops become one), and the
    // mesh node gets a second front copy M.
    PLYNOD* M = New_Front_Node(knopt->point, knopt->line, knopt->area, S.XNEW, S.YNEW);
    if (!M) return 1;
    NODE* made = M->node;
    AREA* area = knopt->area ? knopt->area : K->area;
    if (area && area->first_node == made) area->first_node = nullptr;
    if (K->area && K->area->first_node == made) K->area->first_node = nullptr;
    Delete_Node(made);
    --m.next_node_number;
    M->number = knopt->number;
    M->node = knopt->node;

    if (knopt->number >= 0 && static_cast<std::size_t>(knopt->number) < I.copies.size() &&
        I.copies[knopt->number] > 1) {
        const int guard = static_cast<int>(I.next_order) + 2;
        int steps = 0;
        for (PLYNOD* f = knopt->ply_next; f && f != knopt && steps < guard; f = f->ply_next, ++steps)
            if (f->number == knopt->number) {
                if ((N->x - K->x) * (f->ply_next->x - f->x) + (N->y - K->y) * (f->ply_next->y - f->y) < 0.0) knopt = f;
                break;
            }
    }
    PLYNOD* old_next = knopt->ply_next;
    Link(K, M);
    Link(M, old_next);
    Link(knopt, N);
    Index_Front_Node(M);
    Make_Element(K, N, knopt, K->area);
    return 0;
}

const std::string& Front_Failure() { return front_failure; }

int Generate_Front() {
    MESH_STATE& m = Mesh();
    Build_Front_Index();

    // Upper bound of the triangles an area can need: its net area over the area of a triangle of
    // the smallest size in its density grid, with a wide margin.
    double smallest = 0.0;
    if (m.area && m.area->dmatrix) {
        const DMATRIX* g = m.area->dmatrix;
        float low = 0.0f;
        for (long long i = 0; i < static_cast<long long>(g->nx) * g->ny; ++i)
            if (g->matrix[i] > 0.0f && (low == 0.0f || g->matrix[i] < low)) low = g->matrix[i];
        smallest = low / m.DENSITY;
    }
    const double area_size = m.area ? std::fabs(m.area->net_area) : 0.0;
    const double bound = smallest > 0.0 ? 20.0 * area_size / (0.433 * smallest * smallest) : 0.0;
    long long max_elements = static_cast<long long>(std::min(bound, 4.0e9)) + 100000;
    const int elements_at_start = m.element_count;
    front_failure.clear();

    // The triangles the density grid asks for (each node's cell over the area of a triangle of
    // its size): within a few per cent of what a sound mesh takes. Lines on each other or
    // crossing (holes that overlap, welds that cross) ask for sizes of hundredths of a
    // millimetre there and millions of triangles that the front would work on for hours; such a
    // geometry is refused before the front starts, with the place, and a front that makes far
    // more triangles than asked for ends too.
    if (m.area && m.area->dmatrix && m.DENSITY > 0.0) {
        const DMATRIX* g = m.area->dmatrix;
        double asked = 0.0, low = 0.0;
        long long at = -1;
        for (long long i = 0; i < static_cast<long long>(g->nx) * g->ny; ++i) {
            if (!(g->matrix[i] > 0.0f)) continue;
            const double h = g->matrix[i] / m.DENSITY;
            asked += g->dx * g->dy / (0.433 * h * h);
            if (at < 0 || h < low) low = h, at = i;
        }
        if (asked > kMaxAskedElements) {
            char text[256];
            std::snprintf(text, sizeof text,
                          "die Netzdichte verlangt etwa %.0f Elemente, mehr als %.0f, bis zu %.3g mm klein bei "
                          "(%.1f, %.1f): dort liegen Linien des Modells übereinander oder kreuzen sich, oder die "
                          "vorgegebene Elementgröße ist zu fein",
                          asked, kMaxAskedElements, low, g->x0 + static_cast<double>(at % g->nx) * g->dx,
                          g->y0 + static_cast<double>(at / g->nx) * g->dy);
            front_failure = text;
            m.error_flag = 1;
            return 1;
        }
        max_elements = std::min(max_elements, static_cast<long long>(3.0 * asked) + 10000);
    }

    // The order of a sweep: the length's step in the high half of the key, the scattering mix
    // in the low half, ties in list order (so that std::sort gives what a stable sort by step
    // and mix would, for less work).
    struct SWEEP_EDGE {
        std::uint64_t key;
        std::uint32_t index;
        PLYNOD* start;
    };
    std::vector<SWEEP_EDGE> sweep_order;
    int result = 0;
    for (;;) {
        if (!m.plynod_head || m.error_flag) break;
        if (m.triangle_area_sum > 1.05 * m.expected_area) {
            m.error_flag = 1;
            break;
        }
        bool visited = false;
        bool changed = false;
        // A sweep works on the front edges as they stand at its start, the shortest first; the
        // edges it makes wait for the next sweep. The short edges lie where the sizes are small:
        // worked first, their rows are laid before the coarser fronts reach them, and the fronts
        // of two sizes meet in fewer stretched triangles. The lengths are compared in steps of
        // about 1 %, so that the last digits of the coordinates (a model moved as a whole) do not
        // change the order of edges that are equally long; within a step the edges go in an
        // order scattered by their start node's number (the same in every run): in list order, a
        // row of equal edges (a hole's circle) is laid from one end to the other, and the
        // example's mean 2r/R at DENSITY 1.5 was 0.979 instead of 0.981.
        sweep_order.clear();
        for (PLYNOD* p = m.plynod_head; p; p = p->next)
            if (p->ply_next) {
                const double dx = p->ply_next->x - p->x, dy = p->ply_next->y - p->y;
                const double length2 = dx * dx + dy * dy;
                const std::uint32_t mix = static_cast<std::uint32_t>(p->number) * 2654435761u;
                const double step = length2 > 0.0 ? std::floor(std::log2(length2) * 32.0 + 0.5) : -1e9;
                const double bounded = std::isfinite(step) ? std::clamp(step, -2.0e9, 2.0e9) : 2.0e9;
                const std::uint64_t high =
                    static_cast<std::uint64_t>(static_cast<std::int64_t>(bounded) + 2147483648LL);
                sweep_order.push_back({(high << 32) | mix, static_cast<std::uint32_t>(sweep_order.size()), p});
            }
        std::sort(sweep_order.begin(), sweep_order.end(), [](const SWEEP_EDGE& a, const SWEEP_EDGE& b) {
            return a.key < b.key || (a.key == b.key && a.index < b.index);
        });
        for (const SWEEP_EDGE& edge : sweep_order) {
            if (m.error_flag) break;
            PLYNOD* K = edge.start;
            if (!K->ply_next) continue;
            visited = true;
            PLYNOD* N = K->ply_next;
            PLYNOD* P = K->ply_prev;
            if (N == K || N->ply_next == K || !P) {
                // A loop of one or two nodes has no area left: its edges lie on each other.
                Leave_Front(N);
                Leave_Front(K);
                changed = true;
                continue;
            }
            if (P == N->ply_next) {
                Leave_Front(K);
                Leave_Front(N);
                Leave_Front(P);
                Make_Element(K, N, P, K->area);
                changed = true;
                continue;
            }
            Calc_Front_Target(K);
            if (!(S.L > 0.0f) || !(S.h > 0.0f) || !std::isfinite(S.XNEW) || !std::isfinite(S.YNEW)) continue;
            Control_Near_Nodes(K);
            if (!S.KNOPT) Lean_Front_Target(K);
            Collect_Conflict_Nodes(K);
            if (!S.KNOPT) Search_Optimal_Node();
            int tries = 0;
            while (tries < kLeftHandTries && Left_Hand_Node(K) == 1) ++tries;
            if (tries == kLeftHandTries) continue;
            if (!S.KNOPT && New_Segment_Crosses_Front(K)) continue;
            if (Update_Front(K) || m.error_flag) {
                result = 1;
                break;
            }
            changed = true;
            if (m.element_count - elements_at_start > max_elements || m.triangle_area_sum > 1.05 * m.expected_area) {
                m.error_flag = 1;
                break;
            }
        }
        if (result) break;
        Compact_Front_Index();
        for (PLYNOD* p = m.plynod_head; p;) {
            PLYNOD* next = p->next;
            if (!p->ply_next) {
                if (p->prev) p->prev->next = p->next;
                else m.plynod_head = p->next;
                if (p->next) p->next->prev = p->prev;
                else m.plynod_tail = p->prev;
                Give_Back_Plynod_Record(p);
            }
            p = next;
        }
        if (!visited) break;
        if (!changed) {
            // Every edge was skipped: another sweep would do the same again.
            m.error_flag = 1;
            result = 1;
            break;
        }
    }
    Release_Front_Index();
    return result;
}

void Forget_Front_Index() { Release_Front_Index(); }

void Free_Front() {
    MESH_STATE& m = Mesh();
    Forget_Front_Index();
    for (PLYNOD* p = m.plynod_head; p;) {
        PLYNOD* next = p->next;
        Give_Back_Plynod_Record(p);
        p = next;
    }
    m.plynod_head = m.plynod_tail = nullptr;
}

PLYNOD* Front_Knopt() { return S.KNOPT; }

void Front_Target(double* x, double* y) {
    *x = S.XNEW;
    *y = S.YNEW;
}
