#include "fenetz/supernodal_solver.h"

#include "fenetz/model_type.h"
#include "fenetz/row_store.h"
#include "fenetz/tile_kernel.h"

#include <algorithm>
#include <cstddef>
#include <cerrno>
#include <cstring>

#include <sys/types.h>

#ifdef KB_WITH_METIS
#include <metis.h>
#endif

namespace {

constexpr int kDepth = kUpdateDepth;
constexpr int kPanelRows = 48;  // rows of a supernode eliminated among themselves before the tile update
constexpr int kGroupRows = 12;  // rows of a panel eliminated row by row before the panel's tile update

using Row_Vector = double __attribute__((vector_size(32)));

// target[j] -= f source[j] for j < n (multiply, then subtract, as the profile solver does).
__attribute__((target_clones("avx2", "default"))) void Subtract_Multiple(double* __restrict target,
                                                                         const double* __restrict source, double f,
                                                                         int n) {
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        Row_Vector t, s;
        std::memcpy(&t, target + j, sizeof t);
        std::memcpy(&s, source + j, sizeof s);
        t = t - f * s;
        std::memcpy(target + j, &t, sizeof t);
    }
    for (; j < n; ++j) target[j] = target[j] - f * source[j];
}

// a[0] -= fa s[0], then a[1 + j] -= fa s[1 + j] and b[j] -= fb s[1 + j] for j < n: two rows
// that take the same row off, in one pass over it (each value as Subtract_Multiple forms it).
__attribute__((target_clones("avx2", "default"))) void Subtract_Multiples(double* __restrict a, double fa,
                                                                          double* __restrict b, double fb,
                                                                          const double* __restrict source, int n) {
    a[0] = a[0] - fa * source[0];
    double* const a1 = a + 1;
    const double* const s1 = source + 1;
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        Row_Vector ta, tb, v;
        std::memcpy(&ta, a1 + j, sizeof ta);
        std::memcpy(&tb, b + j, sizeof tb);
        std::memcpy(&v, s1 + j, sizeof v);
        ta = ta - fa * v;
        tb = tb - fb * v;
        std::memcpy(a1 + j, &ta, sizeof ta);
        std::memcpy(b + j, &tb, sizeof tb);
    }
    for (; j < n; ++j) {
        a1[j] = a1[j] - fa * s1[j];
        b[j] = b[j] - fb * s1[j];
    }
}

double Row_Flops(double len, int lcc) { return len * (len - 1) + (len - 1) * (2.0 * lcc + 1.0); }

}  // namespace

bool Supernodal_Elimination::Available() {
#ifdef KB_WITH_METIS
    return true;
#else
    return false;
#endif
}

bool Supernodal_Elimination::Plan(int nodes, const std::vector<int>& xadj, const std::vector<int>& adjncy,
                                  int load_cases) {
    Release();
    position_.clear();
    node_at_.clear();
    supernode_of_.clear();
    supernodes_.clear();
    below_.clear();
    value_count_ = largest_update_ = 0;
    flops_ = 0.0;
    bytes_ = ooc_bytes_ = 0;
    up_begin_.clear();
    up_.clear();
    load_cases_ = load_cases;
    if (nodes <= 0) return false;
#ifdef KB_WITH_METIS
    {
        std::vector<idx_t> x(xadj.begin(), xadj.end()), a(adjncy.begin(), adjncy.end());
        std::vector<idx_t> perm(static_cast<std::size_t>(nodes)), iperm(static_cast<std::size_t>(nodes));
        idx_t nv = nodes;
        idx_t options[METIS_NOPTIONS];
        METIS_SetDefaultOptions(options);
        options[METIS_OPTION_NUMBERING] = 0;
        if (a.empty()) a.push_back(0);  // METIS reads the array even when no node has a neighbour
        if (METIS_NodeND(&nv, x.data(), a.data(), nullptr, options, perm.data(), iperm.data()) != METIS_OK)
            return false;
        // iperm[v] is the new position of node v, perm its inverse.
        position_.assign(iperm.begin(), iperm.end());
        node_at_.assign(perm.begin(), perm.end());
    }
#else
    (void)xadj;
    (void)adjncy;
    return false;
#endif
    const std::size_t n = static_cast<std::size_t>(nodes);
    // Neighbours in the new order: lower ones for the elimination tree, higher ones for the
    // structure of each column.
    std::vector<int> up_begin(n + 1, 0), up, low_begin(n + 1, 0), low;
    for (std::size_t p = 0; p < n; ++p) {
        const int v = node_at_[p];
        for (int e = xadj[static_cast<std::size_t>(v)]; e < xadj[static_cast<std::size_t>(v) + 1]; ++e) {
            const int q = position_[static_cast<std::size_t>(adjncy[static_cast<std::size_t>(e)])];
            if (q > static_cast<int>(p)) up.push_back(q);
            else if (q < static_cast<int>(p)) low.push_back(q);
        }
        up_begin[p + 1] = static_cast<int>(up.size());
        low_begin[p + 1] = static_cast<int>(low.size());
    }
    // The couplings to higher positions, ascending, for the assembled matrix of the out-of-core
    // road.
    up_begin_.assign(n + 1, 0);
    up_.reserve(up.size());
    for (std::size_t p = 0; p < n; ++p) {
        const auto first = up.begin() + up_begin[p], last = up.begin() + up_begin[p + 1];
        const std::size_t start = up_.size();
        up_.insert(up_.end(), first, last);
        std::sort(up_.begin() + static_cast<std::ptrdiff_t>(start), up_.end());
        up_.erase(std::unique(up_.begin() + static_cast<std::ptrdiff_t>(start), up_.end()), up_.end());
        up_begin_[p + 1] = static_cast<int>(up_.size());
    }
    // Elimination tree (with path compression through the ancestors).
    std::vector<int> parent(n, -1), ancestor(n, -1);
    for (std::size_t p = 0; p < n; ++p)
        for (int e = low_begin[p]; e < low_begin[p + 1]; ++e) {
            int r = low[static_cast<std::size_t>(e)];
            while (ancestor[static_cast<std::size_t>(r)] != -1 &&
                   ancestor[static_cast<std::size_t>(r)] != static_cast<int>(p)) {
                const int next = ancestor[static_cast<std::size_t>(r)];
                ancestor[static_cast<std::size_t>(r)] = static_cast<int>(p);
                r = next;
            }
            if (ancestor[static_cast<std::size_t>(r)] == -1) {
                ancestor[static_cast<std::size_t>(r)] = static_cast<int>(p);
                parent[static_cast<std::size_t>(r)] = static_cast<int>(p);
            }
        }
    std::vector<int> child_head(n, -1), child_next(n, -1), child_count(n, 0);
    for (std::size_t p = n; p-- > 0;)
        if (parent[p] >= 0) {
            child_next[p] = child_head[static_cast<std::size_t>(parent[p])];
            child_head[static_cast<std::size_t>(parent[p])] = static_cast<int>(p);
            ++child_count[static_cast<std::size_t>(parent[p])];
        }
    // Column structures, merged from the children's supernodes; a column joins the supernode of
    // the column before it when that one is its only child and has the same structure below.
    supernode_of_.assign(n, -1);
    std::vector<int> mark(n, -1), list;
    for (std::size_t p = 0; p < n; ++p) {
        const int pi = static_cast<int>(p);
        list.clear();
        for (int e = up_begin[p]; e < up_begin[p + 1]; ++e) {
            const int q = up[static_cast<std::size_t>(e)];
            if (mark[static_cast<std::size_t>(q)] != pi) {
                mark[static_cast<std::size_t>(q)] = pi;
                list.push_back(q);
            }
        }
        for (int c = child_head[p]; c != -1; c = child_next[static_cast<std::size_t>(c)]) {
            const Supernode& s = supernodes_[static_cast<std::size_t>(supernode_of_[static_cast<std::size_t>(c)])];
            for (int e = s.below_begin; e < s.below_end; ++e) {
                const int q = below_[static_cast<std::size_t>(e)];
                if (q != pi && mark[static_cast<std::size_t>(q)] != pi) {
                    mark[static_cast<std::size_t>(q)] = pi;
                    list.push_back(q);
                }
            }
        }
        std::sort(list.begin(), list.end());
        if (p > 0 && child_count[p] == 1 && parent[p - 1] == pi) {
            Supernode& s = supernodes_.back();
            if (s.last_node == pi - 1 && s.below_end - s.below_begin == static_cast<int>(list.size()) + 1) {
                // The same structure: drop p from the supernode's list below.
                below_.erase(below_.begin() + s.below_begin);
                --s.below_end;
                s.last_node = pi;
                supernode_of_[p] = static_cast<int>(supernodes_.size()) - 1;
                continue;
            }
        }
        Supernode s;
        s.first_node = s.last_node = pi;
        s.below_begin = static_cast<int>(below_.size());
        below_.insert(below_.end(), list.begin(), list.end());
        s.below_end = static_cast<int>(below_.size());
        supernodes_.push_back(s);
        supernode_of_[p] = static_cast<int>(supernodes_.size()) - 1;
    }
    Amalgamate(parent);
    long long values = 0;
    for (Supernode& s : supernodes_) {
        const int k = s.columns(), rows = s.rows();
        s.offset = values;
        // Each row from its diagonal on: the lower triangle of the diagonal block is not stored.
        values += static_cast<long long>(k) * rows - static_cast<long long>(k) * (k - 1) / 2;
        const long long m = rows - k;
        largest_update_ = std::max(largest_update_, m * (m + 1) / 2);
        for (int r = 0; r < k; ++r) flops_ += Row_Flops(rows - r, load_cases_);
    }
    value_count_ = values;
    bytes_ = static_cast<long long>(sizeof(double)) *
             (values + largest_update_ + 3LL * nodes * std::max(load_cases_, 1) + 2LL * kDepth * (values > 0 ? 1 : 0));
    // Out of core a supernode holds storage from the first supernode whose rows reach it (its own
    // when none does) until it is finished: the most held at once, over the steps of the
    // elimination.
    const std::size_t count = supernodes_.size();
    std::vector<int> first_reached(count);
    for (std::size_t i = 0; i < count; ++i) first_reached[i] = static_cast<int>(i);
    for (std::size_t i = 0; i < count; ++i)
        for (int e = supernodes_[i].below_begin; e < supernodes_[i].below_end; ++e) {
            int& first = first_reached[static_cast<std::size_t>(
                supernode_of_[static_cast<std::size_t>(below_[static_cast<std::size_t>(e)])])];
            first = std::min(first, static_cast<int>(i));
        }
    std::vector<long long> change(count + 1, 0);
    long long widest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const long long stored = Stored(supernodes_[i]);
        change[static_cast<std::size_t>(first_reached[i])] += stored;
        change[i + 1] -= stored;
        widest = std::max(widest, stored);
    }
    long long held = 0, most = 0;
    for (std::size_t i = 0; i < count; ++i) {
        held += change[i];
        most = std::max(most, held);
    }
    const long long assembled = 9LL * (nodes + static_cast<long long>(up_.size()));
    ooc_bytes_ = static_cast<long long>(sizeof(double)) *
                 (std::max(most + largest_update_ + assembled, widest) + 3LL * nodes * std::max(load_cases_, 1) +
                  2LL * kDepth * (values > 0 ? 1 : 0));
    return true;
}

// Merges a supernode into its parent when they are consecutive and the zeros this stores are
// few against the merged block (any share for very narrow supernodes, less for wider ones):
// larger dense blocks for the tile kernel and far fewer scatters of small updates.
void Supernodal_Elimination::Amalgamate(const std::vector<int>& parent) {
    const std::size_t count = supernodes_.size();
    if (count < 2) return;
    std::vector<double> zeros(count, 0.0);
    std::vector<char> merged(count, 0);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        Supernode& s = supernodes_[i];
        Supernode& p = supernodes_[i + 1];
        const int up = parent[static_cast<std::size_t>(s.last_node)];
        if (up < p.first_node || up > p.last_node) continue;
        const double ns = s.columns(), np = p.columns();
        const double ms = 3.0 * (s.below_end - s.below_begin), mp = 3.0 * (p.below_end - p.below_begin);
        const double n = ns + np;
        const double total = n * (n + 1) / 2 + n * mp;
        const double z = zeros[i] + zeros[i + 1] + ns * (np + mp - ms);
        const bool take = n <= 24 || (n <= 48 && z < 0.8 * total) || (n <= 96 && z < 0.3 * total) || z < 0.05 * total;
        if (!take) continue;
        p.first_node = s.first_node;
        zeros[i + 1] = z;
        merged[i] = 1;
    }
    std::vector<Supernode> kept;
    std::vector<int> below;
    for (std::size_t i = 0; i < count; ++i) {
        if (merged[i]) continue;
        Supernode s = supernodes_[i];
        const int b = static_cast<int>(below.size());
        below.insert(below.end(), below_.begin() + s.below_begin, below_.begin() + s.below_end);
        s.below_begin = b;
        s.below_end = static_cast<int>(below.size());
        for (int q = s.first_node; q <= s.last_node; ++q)
            supernode_of_[static_cast<std::size_t>(q)] = static_cast<int>(kept.size());
        kept.push_back(s);
    }
    supernodes_.swap(kept);
    below_.swap(below);
}

int Supernodal_Elimination::Widest_Supernode() const {
    int widest = 0;
    for (const Supernode& s : supernodes_) widest = std::max(widest, s.columns());
    return widest;
}

int Supernodal_Elimination::Row_Index(const Supernode& s, int equation) const {
    const int node = equation / 3;
    if (node >= s.first_node && node <= s.last_node) return equation - 3 * s.first_node;
    const auto begin = below_.begin() + s.below_begin, end = below_.begin() + s.below_end;
    const auto at = std::lower_bound(begin, end, node);
    if (at == end || *at != node) return -1;
    return s.columns() + 3 * static_cast<int>(at - begin) + equation % 3;
}

void Supernodal_Elimination::Start_Assembly() {
    cached_low_ = cached_high_ = -1;
    Release();
    if (out_of_core_) {
        // The couplings alone, zeroed; the supernodes take their storage as the elimination
        // reaches them.
        const std::size_t n = node_at_.size();
        assembled_ = std::make_unique<double[]>(9 * (n + up_.size()));
        held_.resize(supernodes_.size());
        return;
    }
    // From the row store: huge pages where the system gives them (far fewer page faults on the
    // hundreds of megabytes of a large factor), and the chunk is used again by the next pass.
    stored_ = static_cast<std::size_t>(std::max(value_count_, 1LL));
    values_ = Take_Row_Block(stored_, true);
    for (Supernode& s : supernodes_) s.values = values_ + s.offset;
}

double* Supernodal_Elimination::Assembled_Pair(int low, int high) const {
    const auto begin = up_.begin() + up_begin_[static_cast<std::size_t>(low)];
    const auto end = up_.begin() + up_begin_[static_cast<std::size_t>(low) + 1];
    const auto at = std::lower_bound(begin, end, high);
    if (at == end || *at != high) return nullptr;
    const std::size_t pair = static_cast<std::size_t>(at - up_.begin()) + static_cast<std::size_t>(low) + 1;
    return assembled_.get() + 9 * pair;
}

bool Supernodal_Elimination::Find_Block(int node_a, int node_b, Factor_Block* block) const {
    const int pa = position_[static_cast<std::size_t>(node_a)], pb = position_[static_cast<std::size_t>(node_b)];
    const int lo = std::min(pa, pb), hi = std::max(pa, pb);
    if (lo == hi) return false;
    if (out_of_core_) {
        double* const pair = Assembled_Pair(lo, hi);
        if (!pair) return false;
        for (int d = 0; d < 3; ++d) block->row[d] = pair + 3 * d;
        block->transposed = pa > pb;
        return true;
    }
    const Supernode& s = supernodes_[static_cast<std::size_t>(supernode_of_[static_cast<std::size_t>(lo)])];
    const int j = Row_Index(s, 3 * hi);
    if (j < 0) return false;
    const int r = 3 * (lo - s.first_node);
    for (int d = 0; d < 3; ++d) block->row[d] = Row(s, r + d) + j;
    block->transposed = pa > pb;
    return true;
}

Factor_Block Supernodal_Elimination::Diagonal_Block(int node) const {
    const int p = position_[static_cast<std::size_t>(node)];
    Factor_Block block;
    if (out_of_core_) {
        // The node's own block, 3 x 3, value (d, e) at [3 d + e]: row d from its diagonal on.
        double* const own =
            assembled_.get() + 9 * (static_cast<std::size_t>(p) + up_begin_[static_cast<std::size_t>(p)]);
        for (int d = 0; d < 3; ++d) block.row[d] = own + 3 * d;
        return block;
    }
    const Supernode& s = supernodes_[static_cast<std::size_t>(supernode_of_[static_cast<std::size_t>(p)])];
    const int r = 3 * (p - s.first_node);
    for (int d = 0; d < 3; ++d) block.row[d] = Row(s, r + d) + r;
    return block;
}

bool Supernodal_Elimination::Add(int node_a, int da, int node_b, int db, double value) {
    const int ea = 3 * position_[static_cast<std::size_t>(node_a)] + da;
    const int eb = 3 * position_[static_cast<std::size_t>(node_b)] + db;
    const int lo = std::min(ea, eb), hi = std::max(ea, eb);
    // An element adds the couplings of two nodes one after the other: the place of the pair
    // is looked up once.
    if (lo / 3 != cached_low_ || hi / 3 != cached_high_) {
        if (out_of_core_) {
            double* const block = lo / 3 == hi / 3
                                      ? assembled_.get() + 9 * (static_cast<std::size_t>(lo / 3) +
                                                                up_begin_[static_cast<std::size_t>(lo / 3)])
                                      : Assembled_Pair(lo / 3, hi / 3);
            if (!block) return false;
            for (int d = 0; d < 3; ++d) cached_row_[d] = block + 3 * d;
        } else {
            const Supernode& s = supernodes_[static_cast<std::size_t>(supernode_of_[static_cast<std::size_t>(lo / 3)])];
            const int j = Row_Index(s, hi - hi % 3);
            // The symbolic factorisation holds every coupling of the graph; anything else is a
            // graph that missed an element, and the caller ends the run.
            if (j < 0) return false;
            const int r = 3 * (lo / 3 - s.first_node);
            for (int d = 0; d < 3; ++d) cached_row_[d] = Row(s, r + d) + j;
        }
        cached_low_ = lo / 3;
        cached_high_ = hi / 3;
    }
    // Within a node's own block only its upper triangle is asked for (lo <= hi), which is stored.
    cached_row_[lo % 3][hi % 3] += value;
    return true;
}

// Out of core: the storage of a supernode when the elimination first reaches it, holding the
// assembled values (the same sums as in the factor held whole, which starts at zero too).
void Supernodal_Elimination::Take_Supernode(int index) {
    Supernode& t = supernodes_[static_cast<std::size_t>(index)];
    if (t.values) return;
    held_[static_cast<std::size_t>(index)] = std::make_unique<double[]>(static_cast<std::size_t>(Stored(t)));
    t.values = held_[static_cast<std::size_t>(index)].get();
    for (int p = t.first_node; p <= t.last_node; ++p) {
        const int r0 = 3 * (p - t.first_node);
        const double* own =
            assembled_.get() + 9 * (static_cast<std::size_t>(p) + up_begin_[static_cast<std::size_t>(p)]);
        for (int d = 0; d < 3; ++d)
            for (int e = d; e < 3; ++e) Row(t, r0 + d)[r0 + e] = own[3 * d + e];
        for (int u = up_begin_[static_cast<std::size_t>(p)]; u < up_begin_[static_cast<std::size_t>(p) + 1]; ++u) {
            const double* pair = own + 9 * (1 + u - up_begin_[static_cast<std::size_t>(p)]);
            const int j = Row_Index(t, 3 * up_[static_cast<std::size_t>(u)]);
            for (int d = 0; d < 3; ++d)
                for (int e = 0; e < 3; ++e) Row(t, r0 + d)[j + e] = pair[3 * d + e];
        }
    }
}

void Supernodal_Elimination::Free_Supernode(int index) {
    supernodes_[static_cast<std::size_t>(index)].values = nullptr;
    held_[static_cast<std::size_t>(index)].reset();
}

void Supernodal_Elimination::Factorise_Supernode(int index, double* pivots, int* failed, double* failed_pivot) {
    const Supernode& s = supernodes_[static_cast<std::size_t>(index)];
    const int k = s.columns(), rows = s.rows();
    // 1. The supernode's own rows, by panels: a panel in groups of a few rows, each group among
    // itself row by row (rank-one steps over the whole row, the slow part) and the panel's later
    // rows taking the group's update through the tile kernel; then the rows behind the panel
    // within the supernode take the whole panel's update the same way.
    for (int b0 = 0; b0 < k; b0 += kPanelRows) {
        const int be = std::min(k, b0 + kPanelRows);
        for (int g0 = b0; g0 < be; g0 += kGroupRows) {
            const int ge = std::min(be, g0 + kGroupRows);
            for (int r = g0; r < ge; ++r) {
                const double* row = Row(s, r);
                const double pivot = row[r];
                Track_Pivot(pivot);
                if (!(pivot > 0.0)) {
                    *failed = node_at_[static_cast<std::size_t>(s.first_node + r / 3)];
                    *failed_pivot = pivot;
                    return;
                }
                pivots[r] = pivot;
                // Two later rows of the group at a time from one pass over this row; a factor of
                // zero leaves its row as it is (as it did one row at a time).
                int q = r + 1;
                for (; q + 1 < ge; q += 2) {
                    const double f = row[q] / pivot, g = row[q + 1] / pivot;
                    if (f != 0.0 && g != 0.0)
                        Subtract_Multiples(Row(s, q) + q, f, Row(s, q + 1) + q + 1, g, row + q, rows - q - 1);
                    else if (f != 0.0) Subtract_Multiple(Row(s, q) + q, row + q, f, rows - q);
                    else if (g != 0.0) Subtract_Multiple(Row(s, q + 1) + q + 1, row + q + 1, g, rows - q - 1);
                }
                if (q < ge) {
                    const double f = row[q] / pivot;
                    if (f != 0.0) Subtract_Multiple(Row(s, q) + q, row + q, f, rows - q);
                }
            }
            if (ge < be)
                Update_Upper(Tile_Rows{Row(s, g0) + ge, rows - g0, true}, ge - g0, pivots + g0, be - ge, rows - ge,
                             Tile_Rows{Row(s, ge) + ge, rows - ge, true}, panels_);
        }
        // Row b0 + i of the panel from column be on, row be + i of the rest from its diagonal on:
        // both stored from their diagonals, their strides falling by one a row.
        if (be < k)
            Update_Upper(Tile_Rows{Row(s, b0) + be, rows - b0, true}, be - b0, pivots + b0, k - be, rows - be,
                         Tile_Rows{Row(s, be) + be, rows - be, true}, panels_);
    }
    // 2. The update of the rows below: formed whole, then added into the supernodes that own
    // those rows.
    const int m = rows - k;
    if (m == 0) return;
    // Only the upper triangle is summed and read, stored row after row from the diagonal on; the
    // first pass of the update writes it whole.
    const Tile_Rows update{update_, m, true};
    Update_Upper(Tile_Rows{Row(s, 0) + k, rows, true}, k, pivots, m, m, update, panels_, true);
    // Node by node: a node's three freedoms lie together in every supernode's rows.
    const int* const below = below_.data() + s.below_begin;
    const int nodes_below = s.below_end - s.below_begin;
    relative_.resize(static_cast<std::size_t>(nodes_below));
    run_end_.resize(static_cast<std::size_t>(nodes_below));
    for (int n0 = 0; n0 < nodes_below;) {
        const Supernode& t = supernodes_[static_cast<std::size_t>(supernode_of_[static_cast<std::size_t>(below[n0])])];
        int n1 = n0;
        while (n1 < nodes_below && below[n1] <= t.last_node) ++n1;
        // The place of each node's first freedom among the target's rows: its own columns, then
        // its list below, where the later nodes are found by halving (both lists ascend; the
        // target's list is often far longer than what this supernode hands it).
        for (int q = n0; q < n1; ++q) relative_[static_cast<std::size_t>(q)] = 3 * (below[q] - t.first_node);
        const int* const target_begin = below_.data() + t.below_begin;
        const int* const target_end = below_.data() + t.below_end;
        const int* at = target_begin;
        for (int q = n1; q < nodes_below; ++q) {
            // Mostly the node is the next one of the target's list; else halve what is left.
            if (at != target_end && *at < below[q] && ++at != target_end && *at < below[q])
                at = std::lower_bound(at, target_end, below[q]);
            relative_[static_cast<std::size_t>(q)] = t.columns() + 3 * static_cast<int>(at - target_begin);
        }
        // Runs of nodes that follow each other in the target too (often whole runs of nodes):
        // added as runs, not value by value.
        run_end_[static_cast<std::size_t>(nodes_below - 1)] = nodes_below;
        for (int q = nodes_below - 1; q-- > n0;)
            run_end_[static_cast<std::size_t>(q)] =
                relative_[static_cast<std::size_t>(q) + 1] == relative_[static_cast<std::size_t>(q)] + 3
                    ? run_end_[static_cast<std::size_t>(q) + 1]
                    : q + 1;
        for (int i = 3 * n0; i < 3 * n1; ++i) {
            double* const dst = Row(t, relative_[static_cast<std::size_t>(i / 3)] + i % 3);
            const double* const src = update.row(i);
            for (int q = i / 3; q < nodes_below;) {
                const int end = run_end_[static_cast<std::size_t>(q)];
                // Column 3 q + j of the update goes to place relative_[q] + j of the target's row.
                double* const d = dst + relative_[static_cast<std::size_t>(q)];
                const double* const from = src + 3 * q;
                for (int j = std::max(i - 3 * q, 0); j < 3 * (end - q); ++j) d[j] += from[j];
                q = end;
            }
        }
        n0 = n1;
    }
}

int Supernodal_Elimination::Factorise(double* pivot) {
    std::vector<double> pivots(static_cast<std::size_t>(Widest_Supernode()));
    // The largest update block once, from the row store: on huge pages where the system gives
    // them (its rows lie a page or more apart, and the tile kernel writes six of them at a
    // time), and never cleared, as the first pass of each update writes it.
    Release_Update_Block();
    update_stored_ = static_cast<std::size_t>(std::max(largest_update_, 1LL));
    update_ = Take_Row_Block(update_stored_, false);
    int failed = -1;
    for (std::size_t i = 0; i < supernodes_.size() && failed < 0; ++i)
        Factorise_Supernode(static_cast<int>(i), pivots.data(), &failed, pivot);
    Release_Update_Block();
    return failed;
}

void Supernodal_Elimination::Release_Update_Block() {
    if (update_) Give_Back_Row_Block(update_, update_stored_);
    update_ = nullptr;
    update_stored_ = 0;
}

void Supernodal_Elimination::Equations_Of(const Supernode& s) {
    eq_.clear();
    for (int e = 3 * s.first_node; e < 3 * (s.last_node + 1); ++e) eq_.push_back(e);
    for (int q = s.below_begin; q < s.below_end; ++q)
        for (int d = 0; d < 3; ++d) eq_.push_back(3 * below_[static_cast<std::size_t>(q)] + d);
}

void Supernodal_Elimination::Forward(const Supernode& s, double* b, std::size_t lcc) {
    // The load cases take the eliminations in their order (U(r, j) / pivot_r).
    Equations_Of(s);
    const int k = s.columns(), rows = s.rows();
    for (int r = 0; r < k; ++r) {
        const double* row = Row(s, r);
        const double* br = &b[static_cast<std::size_t>(eq_[static_cast<std::size_t>(r)]) * lcc];
        for (int j = r + 1; j < rows; ++j) {
            if (row[j] == 0.0) continue;
            const double f = row[j] / row[r];
            double* bj = &b[static_cast<std::size_t>(eq_[static_cast<std::size_t>(j)]) * lcc];
            for (std::size_t lc = 0; lc < lcc; ++lc) bj[lc] -= f * br[lc];
        }
    }
}

void Supernodal_Elimination::Backward(const Supernode& s, double* b, std::size_t lcc) {
    // x_r = (b_r - sum U(r, j) x_j) / pivot_r, last equation first.
    Equations_Of(s);
    const int k = s.columns(), rows = s.rows();
    for (int r = k; r-- > 0;) {
        const double* row = Row(s, r);
        double* br = &b[static_cast<std::size_t>(eq_[static_cast<std::size_t>(r)]) * lcc];
        for (int j = r + 1; j < rows; ++j) {
            const double a = row[j];
            if (a == 0.0) continue;
            const double* xj = &b[static_cast<std::size_t>(eq_[static_cast<std::size_t>(j)]) * lcc];
            for (std::size_t lc = 0; lc < lcc; ++lc) br[lc] -= a * xj[lc];
        }
        for (std::size_t lc = 0; lc < lcc; ++lc) br[lc] /= row[r];
    }
}

namespace {

// The load cases of every node in the order of the positions, and back.
void Gather_Loads(const std::vector<double*>& rhs, const std::vector<int>& node_at, std::size_t lcc,
                  std::vector<double>* b) {
    const std::size_t n = node_at.size();
    b->assign(3 * n * lcc, 0.0);
    for (std::size_t p = 0; p < n; ++p)
        for (std::size_t d = 0; d < 3; ++d)
            std::memcpy(&(*b)[(3 * p + d) * lcc], rhs[3 * static_cast<std::size_t>(node_at[p]) + d],
                        sizeof(double) * lcc);
}

void Scatter_Displacements(const std::vector<double>& b, const std::vector<int>& node_at, std::size_t lcc,
                           const std::vector<double*>& rhs) {
    const std::size_t n = node_at.size();
    for (std::size_t p = 0; p < n; ++p)
        for (std::size_t d = 0; d < 3; ++d)
            std::memcpy(rhs[3 * static_cast<std::size_t>(node_at[p]) + d], &b[(3 * p + d) * lcc], sizeof(double) * lcc);
}

}  // namespace

void Supernodal_Elimination::Solve(const std::vector<double*>& rhs, int load_cases) {
    if (load_cases <= 0) return;
    const std::size_t lcc = static_cast<std::size_t>(load_cases);
    std::vector<double> b;
    Gather_Loads(rhs, node_at_, lcc, &b);
    for (const Supernode& s : supernodes_) Forward(s, b.data(), lcc);
    for (std::size_t si = supernodes_.size(); si-- > 0;) Backward(supernodes_[si], b.data(), lcc);
    Scatter_Displacements(b, node_at_, lcc, rhs);
}

int Supernodal_Elimination::Factorise_To_File(std::FILE* file, const std::vector<double*>& rhs, int load_cases,
                                              double* pivot) {
    const std::size_t lcc = static_cast<std::size_t>(std::max(load_cases, 0));
    if (lcc > 0) Gather_Loads(rhs, node_at_, lcc, &b_);
    std::vector<double> pivots(static_cast<std::size_t>(Widest_Supernode()));
    Release_Update_Block();
    update_stored_ = static_cast<std::size_t>(std::max(largest_update_, 1LL));
    update_ = Take_Row_Block(update_stored_, false);
    int failed = -1;
    for (std::size_t i = 0; i < supernodes_.size() && failed < 0; ++i) {
        const Supernode& s = supernodes_[i];
        // The supernode and every supernode its update reaches hold their storage from here on.
        Take_Supernode(static_cast<int>(i));
        for (int e = s.below_begin; e < s.below_end; ++e)
            Take_Supernode(supernode_of_[static_cast<std::size_t>(below_[static_cast<std::size_t>(e)])]);
        Factorise_Supernode(static_cast<int>(i), pivots.data(), &failed, pivot);
        if (failed >= 0) break;
        // Its loads are final now: the forward elimination takes them on as the whole solve does.
        if (lcc > 0) Forward(s, b_.data(), lcc);
        // The supernodes are written in their order, so each lies at its place in the factor.
        const std::size_t count = static_cast<std::size_t>(Stored(s));
        if (std::fwrite(s.values, sizeof(double), count, file) != count) {
            failed = -2;
            break;
        }
        Free_Supernode(static_cast<int>(i));
    }
    const int cause = errno;
    Release_Update_Block();
    for (std::size_t i = 0; i < supernodes_.size(); ++i) Free_Supernode(static_cast<int>(i));
    assembled_.reset();
    if (failed == -1 && std::fflush(file) != 0) failed = -2;
    else errno = cause;
    return failed;
}

bool Supernodal_Elimination::Solve_From_File(std::FILE* file, const std::vector<double*>& rhs, int load_cases) {
    if (load_cases <= 0) return true;
    const std::size_t lcc = static_cast<std::size_t>(load_cases);
    long long widest = 1;
    for (const Supernode& s : supernodes_) widest = std::max(widest, Stored(s));
    std::vector<double> buffer(static_cast<std::size_t>(widest));
    bool ok = true;
    for (std::size_t si = supernodes_.size(); si-- > 0 && ok;) {
        Supernode& s = supernodes_[si];
        const std::size_t count = static_cast<std::size_t>(Stored(s));
        errno = 0;
        ok = fseeko(file, static_cast<off_t>(s.offset) * static_cast<off_t>(sizeof(double)), SEEK_SET) == 0 &&
             std::fread(buffer.data(), sizeof(double), count, file) == count;
        if (!ok) {
            if (errno == 0) errno = EIO;  // a file shorter than written
            break;
        }
        s.values = buffer.data();
        Backward(s, b_.data(), lcc);
        s.values = nullptr;
    }
    if (ok) Scatter_Displacements(b_, node_at_, lcc, rhs);
    b_.clear();
    b_.shrink_to_fit();
    return ok;
}

void Supernodal_Elimination::Release() {
    if (values_) Give_Back_Row_Block(values_, stored_);
    values_ = nullptr;
    stored_ = 0;
    for (Supernode& s : supernodes_) s.values = nullptr;
    held_.clear();
    assembled_.reset();
    b_.clear();
    Release_Update_Block();
}
