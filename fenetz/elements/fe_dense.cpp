/*
 * Small dense kernels for the element code: fills, products, packed symmetric matrices, the
 * condensation of edge fields and the evaluation of shape polynomials. The batch forms repeat the
 * single products over stepped vectors, and the triple products are built from the same
 * matrix-vector routines. Condense_Edge_Vector, Expand_Edge_Vector and Condense_Edge_Matrix all
 * take their coefficients from Edge_Terms, so condensing and expanding stay transposes of each
 * other. The arrays belong to the caller, and steps and leading dimensions count doubles, not
 * bytes.
 */
#include "fenetz/elements/fe_dense.h"

#include <cstddef>
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

const double kZeroBlock[16] = {};

}  // namespace

// The lower triangle row by row, with the indices swapped when needed: (3, 1) and (1, 3) both give
// 3 * 4 / 2 + 1 = 7.
int Packed_Index(int i, int j) { return j <= i ? i * (i + 1) / 2 + j : j * (j + 1) / 2 + i; }

// n = 40 takes two blocks of 16 and a remainder of 8; n of zero or less writes nothing.
void Dense_Zero(double* x, int n) {
    // Blocks of 16 from a static zero block, then the remainder in one piece.
    while (n >= 16) {
        std::memcpy(x, kZeroBlock, sizeof kZeroBlock);
        x += 16;
        n -= 16;
    }
    if (n > 0) std::memcpy(x, kZeroBlock, sizeof(double) * static_cast<size_t>(n));
}

void Dense_Fill(double value, double* x, int n) {
    // Also true for -0.0, which is therefore stored as +0.0.
    if (value == 0.0) {
        Dense_Zero(x, n);
        return;
    }
    for (int i = 0; i < n; ++i) x[i] = value;
}

// Clears n values at the start of each row; the step - n values between the rows keep their
// contents.
void Dense_Zero_Rows(double* x, int step, int n, int count) {
    for (int r = 0; r < count; ++r) Dense_Zero(x + static_cast<std::ptrdiff_t>(r) * step, n);
}

void Dense_Fill_Rows(double value, double* x, int step, int n, int count) {
    for (int r = 0; r < count; ++r) Dense_Fill(value, x + static_cast<std::ptrdiff_t>(r) * step, n);
}

void Dense_Negate(double* x, int n) {
    for (int i = 0; i < n; ++i) x[i] = -x[i];
}

void Dense_Sub(const double* a, const double* b, double* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = a[i] - b[i];
}

// The source comes first and the sum goes into y, unlike Dense_Sub, which writes to a separate
// out.
void Dense_Add(const double* x, double* y, int n) {
    for (int i = 0; i < n; ++i) y[i] += x[i];
}

void Dense_Add_Rows(const double* x, int x_step, double* y, int y_step, int n, int count) {
    for (int r = 0; r < count; ++r)
        Dense_Add(x + static_cast<std::ptrdiff_t>(r) * x_step, y + static_cast<std::ptrdiff_t>(r) * y_step, n);
}

void Dense_Scale_Copy(const double* x, double value, double* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = value * x[i];
}

void Dense_Scale(double value, double* x, int n) {
    for (int i = 0; i < n; ++i) x[i] *= value;
}

void Dense_Axpy(const double* x, double value, double* y, int n) {
    for (int i = 0; i < n; ++i) y[i] += value * x[i];
}

void Dense_Copy_Rows(const double* from, int from_step, double* to, int to_step, int n, int count) {
    for (int r = 0; r < count; ++r)
        for (int i = 0; i < n; ++i)
            to[static_cast<std::ptrdiff_t>(r) * to_step + i] = from[static_cast<std::ptrdiff_t>(r) * from_step + i];
}

// The sum runs in long double and is rounded to double once at the end, which limits the
// cancellation error where that type is wider. An empty vector gives 0.
double Dense_Dot(const double* x, const double* y, int n) {
    long double s = 0.0L;
    for (int i = 0; i < n; ++i) s += static_cast<long double>(x[i]) * y[i];
    return static_cast<double>(s);
}

void Dense_Dot_Add(const double* x, const double* y, int n, double* out) { *out += Dense_Dot(x, y, n); }

// P lies column by column, ld apart. For the values 1, 2, 3, 4 with ld = 2 and x = (1, 1) the
// result is (1 + 3, 2 + 4) = (4, 6). y must not overlap x, which is read again for every row.
void Dense_MatVec_Cols(const double* P, int ld, const double* x, double* y, int rows, int n) {
    if (n == 0) {
        Dense_Zero(y, rows);
        return;
    }
    for (int i = 0; i < rows; ++i) {
        long double s = 0.0L;
        for (int k = 0; k < n; ++k) s += static_cast<long double>(P[i + static_cast<std::ptrdiff_t>(k) * ld]) * x[k];
        y[i] = static_cast<double>(s);
    }
}

// Each row is summed on its own and rounded before it is added to y. Without columns y stays as it
// is, whereas Dense_MatVec_Cols clears it.
void Dense_MatVec_Cols_Add(const double* P, int ld, const double* x, double* y, int rows, int n) {
    if (n == 0) return;
    for (int i = 0; i < rows; ++i) {
        long double s = 0.0L;
        for (int k = 0; k < n; ++k) s += static_cast<long double>(P[i + static_cast<std::ptrdiff_t>(k) * ld]) * x[k];
        y[i] += static_cast<double>(s);
    }
}

// P lies row by row, ld apart: the values 1, 2, 3, 4 with ld = 2 and x = (1, 1) now give (1 + 2, 3
// + 4) = (3, 7).
void Dense_MatVec_Rows(const double* P, int ld, const double* x, double* y, int rows, int n) {
    if (n == 0) {
        Dense_Zero(y, rows);
        return;
    }
    for (int i = 0; i < rows; ++i) y[i] = Dense_Dot(P + static_cast<std::ptrdiff_t>(i) * ld, x, n);
}

void Dense_MatVec_Rows_Add(const double* P, int ld, const double* x, double* y, int rows, int n) {
    for (int i = 0; i < rows; ++i) y[i] += Dense_Dot(P + static_cast<std::ptrdiff_t>(i) * ld, x, n);
}

// One matrix for all vectors: only x and y move on by their steps.
void Dense_MatVec_Cols_Batch(const double* P, int ld, const double* x, int x_step, double* y, int y_step, int rows,
                             int count, int n) {
    for (int t = 0; t < count; ++t)
        Dense_MatVec_Cols(P, ld, x + static_cast<std::ptrdiff_t>(t) * x_step,
                          y + static_cast<std::ptrdiff_t>(t) * y_step, rows, n);
}

void Dense_MatVec_Rows_Batch(const double* P, int ld, const double* x, int x_step, double* y, int y_step, int rows,
                             int count, int n) {
    for (int t = 0; t < count; ++t)
        Dense_MatVec_Rows(P, ld, x + static_cast<std::ptrdiff_t>(t) * x_step,
                          y + static_cast<std::ptrdiff_t>(t) * y_step, rows, n);
}

void Dense_MatVec_Rows_Add_Strided(const double* P, int ld, const double* x, int x_step, double* y, int y_step,
                                   int rows, int count, int n) {
    for (int t = 0; t < count; ++t)
        Dense_MatVec_Rows_Add(P, ld, x + static_cast<std::ptrdiff_t>(t) * x_step,
                              y + static_cast<std::ptrdiff_t>(t) * y_step, rows, n);
}

// Takes a new matrix for each vector, P_step apart, with its columns packed tightly (leading
// dimension rows). The last two arguments are n, count, the reverse of Dense_MatVec_Cols_Batch;
// both are int, so the compiler does not notice a swap.
void Dense_MatVec_Cols_Add_Batch(const double* P, int P_step, const double* x, int x_step, double* y, int y_step,
                                 int rows, int n, int count) {
    for (int t = 0; t < count; ++t)
        Dense_MatVec_Cols_Add(P + static_cast<std::ptrdiff_t>(t) * P_step, rows,
                              x + static_cast<std::ptrdiff_t>(t) * x_step, y + static_cast<std::ptrdiff_t>(t) * y_step,
                              rows, n);
}

// As the column form, but each matrix has tight rows, so n is its leading dimension.
void Dense_MatVec_Rows_Add_Batch(const double* P, int P_step, const double* x, int x_step, double* y, int y_step,
                                 int rows, int n, int count) {
    for (int t = 0; t < count; ++t)
        Dense_MatVec_Rows_Add(P + static_cast<std::ptrdiff_t>(t) * P_step, n,
                              x + static_cast<std::ptrdiff_t>(t) * x_step, y + static_cast<std::ptrdiff_t>(t) * y_step,
                              rows, n);
}

// The k-th rows of P and Q, with a and b values, are multiplied and summed over k; R gets b rows
// of a values. For n = 1, P = (1, 2) and Q = (3, 4) the rows of R are (3, 6) and (4, 8).
void Dense_TransMat_Mat(const double* P, int P_step, const double* Q, int Q_step, double* R, int R_step, int a, int b,
                        int n) {
    if (n == 0) {
        Dense_Zero_Rows(R, R_step, a, b);
        return;
    }
    for (int j = 0; j < b; ++j)
        for (int i = 0; i < a; ++i) {
            long double s = 0.0L;
            for (int k = 0; k < n; ++k)
                s += static_cast<long double>(P[i + static_cast<std::ptrdiff_t>(k) * P_step]) *
                     Q[j + static_cast<std::ptrdiff_t>(k) * Q_step];
            R[static_cast<std::ptrdiff_t>(j) * R_step + i] = static_cast<double>(s);
        }
}

// Runs over the full square and lets Packed_Index fetch the upper half from the lower. y must not
// overlap x.
void Dense_SymPacked_MatVec(const double* S, const double* x, double* y, int n) {
    for (int i = 0; i < n; ++i) {
        long double s = 0.0L;
        for (int j = 0; j < n; ++j) s += static_cast<long double>(S[Packed_Index(i, j)]) * x[j];
        y[i] = static_cast<double>(s);
    }
}

void Dense_SymPacked_MatVec_Batch(const double* S, const double* x, int x_step, double* y, int y_step, int n,
                                  int count) {
    for (int t = 0; t < count; ++t)
        Dense_SymPacked_MatVec(S, x + static_cast<std::ptrdiff_t>(t) * x_step,
                               y + static_cast<std::ptrdiff_t>(t) * y_step, n);
}

// Adds P (Q x) to y for each pass, with Q read by columns and P by rows; m is the length of the
// vector between them. Returns 0 with y untouched when m or m2 is zero or the work vector cannot
// be had, so 0 also stands for an empty product.
int Dense_Triple_Product_Add(const double* P, int P_ld, const double* Q, int Q_ld, const double* x, int x_step,
                             double* y, int y_step, int rows, int passes, int m, int m2) {
    if (m == 0 || m2 == 0) return 0;
    double stack_t[20];
    std::vector<double> heap_t;
    double* t = stack_t;
    // Up to 20 values stay on the stack, so the usual small products need no allocation inside the
    // element loops.
    if (m > 20) {
        try {
            heap_t.resize(static_cast<size_t>(m));
        } catch (const std::bad_alloc&) {
            return 0;
        }
        t = heap_t.data();
    }
    for (int p = 0; p < passes; ++p) {
        Dense_MatVec_Cols(Q, Q_ld, x + static_cast<std::ptrdiff_t>(p) * x_step, t, m, m2);
        Dense_MatVec_Rows_Add(P, P_ld, t, y + static_cast<std::ptrdiff_t>(p) * y_step, rows, m);
    }
    return 1;
}

// x and y share one layout: block (i, j <= i) has one row per freedom of node i and one column per
// freedom of node j, and starts at its entry in block_offset. Diagonal blocks are stored in full.
void Dense_Block_Add(const double* x, double* y, const int* dofs_per_node, const int* block_offset, int nodes) {
    for (int i = 0; i < nodes; ++i)
        for (int j = 0; j <= i; ++j) {
            const int o = block_offset[Packed_Index(i, j)];
            const int dj = dofs_per_node[j];
            Dense_Add_Rows(x + o, dj, y + o, dj, dj, dofs_per_node[i]);
        }
}

// Adds A Q A^T for a symmetric Q to the blocks with j <= i. A has one row of m values per freedom.
// out is added to, so it must be cleared or hold a sum to be continued.
int Dense_Block_Triple_Product(const double* A, int A_ld, const double* Q, int Q_ld, double* out,
                               const int* dofs_per_node, const int* block_offset, int nodes, int m) {
    if (m == 0) return 0;
    // First row of every node in A.
    std::vector<std::ptrdiff_t> first;
    try {
        first.resize(static_cast<size_t>(nodes) + 1);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    first[0] = 0;
    // Nodes with 3, 2 and 3 freedoms give the first rows 0, 3, 5 and the total 8 in the extra last
    // entry.
    for (int i = 0; i < nodes; ++i) first[i + 1] = first[i] + dofs_per_node[i];
    for (int i = 0; i < nodes; ++i)
        for (int j = 0; j <= i; ++j) {
            const int dj = dofs_per_node[j];
            // Row r of the block: (A_j Q A_i,r^T)^T, one pass per row of node i.
            if (!Dense_Triple_Product_Add(A + first[j] * A_ld, A_ld, Q, Q_ld, A + first[i] * A_ld, A_ld,
                                          out + block_offset[Packed_Index(i, j)], dj, dj, dofs_per_node[i], m, m))
                return 0;
        }
    return 1;
}

// Turns node blocks into the plain packed lower triangle, row by row. With nodes of 3 and 2
// freedoms, row 3 begins at index 6: three values from block (1, 0), then one from the diagonal
// block.
void Dense_Unpack_Node_Blocks(const double* blocks, const int* dofs_per_node, const int* block_offset, double* out,
                              int nodes) {
    size_t o = 0;
    for (int i = 0; i < nodes; ++i) {
        const int di = dofs_per_node[i];
        for (int r = 0; r < di; ++r) {
            for (int k = 0; k < i; ++k) {
                const int dk = dofs_per_node[k];
                const double* b = blocks + block_offset[i * (i + 1) / 2 + k];
                for (int c = 0; c < dk; ++c) out[o++] = b[r * dk + c];
            }
            const double* b = blocks + block_offset[i * (i + 1) / 2 + i];
            // Stops at the diagonal: the upper half of a diagonal block is stored but not copied.
            for (int c = 0; c <= r; ++c) out[o++] = b[r * di + c];
        }
    }
}

namespace {

// One coefficient of T with its row (full) and column (element). Several terms may share a row or
// column, so users must add them up, not assign.
struct Edge_Term {
    int full;     // index into the full-node values
    int element;  // index into the element freedoms
    double coefficient;
};

// The entries of T (full-node values from element freedoms) for the walk over the edges.
// corner_index(c, k) and edge_index(edge, l) give the element index of corner DOF k and edge DOF l.
template <class CornerIndex, class EdgeIndex>
std::vector<Edge_Term> Edge_Terms(const double* T, int block_size, int component_offset, int e, int K, int x, int g,
                                  int edges, int closed, CornerIndex corner_index, EdgeIndex edge_index) {
    // The full values run along the boundary: a corner with e values, then the g nodes of its
    // edge. With e = 2 and g = 1, edge k starts at 4k, its corner takes 4k and 4k + 1, and its
    // edge node 4k + 2 and 4k + 3.
    std::vector<Edge_Term> terms;
    const int h = g * e;
    const int corners = closed ? edges : edges + 1;
    for (int k = 0; k < edges; ++k) {
        const int pos = k * (e + h);
        // At a corner the field is the corner freedom itself, hence the coefficient 1;
        // component_offset picks the field's components out of the K freedoms there.
        for (int c = 0; c < e; ++c) terms.push_back({pos + c, corner_index(k, component_offset + c), 1.0});
        // The block of an edge has three parts, each with h rows: K columns for the start corner,
        // x for the edge's own freedoms and K for the end corner. With h = 2, K = 3 and x = 1 they
        // begin at 0, 6 and 8 and end after 14 values.
        const double* blk = T + static_cast<std::ptrdiff_t>(k) * block_size;
        // On a closed boundary of 3 edges the last edge ends at corner 3 % 3 = 0; an open one has
        // 4 corners and ends at corner 3.
        const int end_corner = (k + 1) % corners;
        for (int r = 0; r < h; ++r) {
            const int fi = pos + e + r;
            for (int c = 0; c < K; ++c) terms.push_back({fi, corner_index(k, c), blk[r * K + c]});
            for (int l = 0; l < x; ++l) terms.push_back({fi, edge_index(k, l), blk[h * K + r * x + l]});
            for (int c = 0; c < K; ++c)
                terms.push_back({fi, corner_index(end_corner, c), blk[h * K + h * x + r * K + c]});
        }
    }
    // The last corner of an open boundary starts no edge, so the loop above has not given it its
    // values.
    if (!closed) {
        const int pos = edges * (e + h);
        for (int c = 0; c < e; ++c) terms.push_back({pos + c, corner_index(edges, component_offset + c), 1.0});
    }
    return terms;
}

}  // namespace

// element += T^T full, as needed for loads. Strides of 4 with edge_base 3 interleave the groups:
// corner 1 begins at 4 and the freedom of edge 1 lies at 7.
void Condense_Edge_Vector(const double* T, int block_size, const double* full, double* element, int corner_stride,
                          int edge_base, int edge_stride, int component_offset, int e, int K, int x, int g, int edges,
                          int closed) {
    const auto terms = Edge_Terms(
        T, block_size, component_offset, e, K, x, g, edges, closed, [&](int c, int k) { return c * corner_stride + k; },
        [&](int edge, int l) { return edge_base + edge * edge_stride + l; });
    for (const Edge_Term& t : terms) element[t.element] += t.coefficient * full[t.full];
}

// full += T element, the counterpart of Condense_Edge_Vector. Clear full beforehand unless the
// values are to be added to others.
void Expand_Edge_Vector(const double* T, int block_size, const double* element, int corner_stride, int edge_base,
                        int edge_stride, double* full, int component_offset, int e, int K, int x, int g, int edges,
                        int closed) {
    const auto terms = Edge_Terms(
        T, block_size, component_offset, e, K, x, g, edges, closed, [&](int c, int k) { return c * corner_stride + k; },
        [&](int edge, int l) { return edge_base + edge * edge_stride + l; });
    for (const Edge_Term& t : terms) full[t.full] += t.coefficient * element[t.element];
}

// element += T^T full T. Both matrices hold the lower node blocks in packed order, with e x e
// blocks in full and blocks of K or x freedoms in element. When the work matrices cannot be
// allocated it returns 0 before anything is added to element.
int Condense_Edge_Matrix(const double* T, int block_size, const double* full, double* element, int component_offset,
                         int e, int K, int x, int g, int edges, int closed) {
    const int corners = closed ? edges : edges + 1;
    // DOF groups in boundary order: corner, its edge's extra DOFs, next corner, ...
    std::vector<int> group_size;
    // -1 marks an edge without freedoms of its own. It is not used as an index, since the loop
    // over edge freedoms is empty when x is 0.
    std::vector<int> corner_group(static_cast<size_t>(corners)), edge_group(static_cast<size_t>(edges), -1);
    for (int c = 0; c < corners; ++c) {
        corner_group[static_cast<size_t>(c)] = static_cast<int>(group_size.size());
        group_size.push_back(K);
        if (x > 0 && c < edges) {
            edge_group[static_cast<size_t>(c)] = static_cast<int>(group_size.size());
            group_size.push_back(x);
        }
    }
    // A closed triangle with K = 3 and x = 1 has groups of 3, 1, 3, 1, 3, 1 that start at 0, 3, 4,
    // 7, 8 and 11, so D = 12.
    std::vector<int> group_start(group_size.size() + 1, 0);
    for (size_t i = 0; i < group_size.size(); ++i) group_start[i + 1] = group_start[i] + group_size[i];
    const int D = group_start.back();
    // Three closed edges with g = 1 have 6 full nodes; two open edges have 4 and the closing
    // corner, which makes 5.
    const int full_nodes = edges * (1 + g) + (closed ? 0 : 1);
    const int F = full_nodes * e;

    std::vector<double> M, MT, A;
    try {
        M.assign(static_cast<size_t>(F) * F, 0.0);
        MT.assign(static_cast<size_t>(F) * D, 0.0);
        A.assign(static_cast<size_t>(D) * D, 0.0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (int i = 0; i < full_nodes; ++i)
        for (int j = 0; j <= i; ++j) {
            const double* b = full + static_cast<std::ptrdiff_t>(i * (i + 1) / 2 + j) * e * e;
            for (int a = 0; a < e; ++a)
                for (int c = 0; c < e; ++c) {
                    // Mirrored so that the products below can use whole rows. A diagonal block is
                    // written over itself this way and must therefore be symmetric.
                    const double v = b[a * e + c];
                    M[static_cast<size_t>(i * e + a) * F + static_cast<size_t>(j * e + c)] = v;
                    M[static_cast<size_t>(j * e + c) * F + static_cast<size_t>(i * e + a)] = v;
                }
        }
    const auto terms = Edge_Terms(
        T, block_size, component_offset, e, K, x, g, edges, closed,
        [&](int c, int k) { return group_start[static_cast<size_t>(corner_group[static_cast<size_t>(c)])] + k; },
        [&](int edge, int l) { return group_start[static_cast<size_t>(edge_group[static_cast<size_t>(edge)])] + l; });
    // MT = M T, then A = T^T (M T).
    for (const Edge_Term& t : terms)
        for (int r = 0; r < F; ++r)
            MT[static_cast<size_t>(r) * D + static_cast<size_t>(t.element)] +=
                M[static_cast<size_t>(r) * F + static_cast<size_t>(t.full)] * t.coefficient;
    for (const Edge_Term& t : terms)
        for (int c = 0; c < D; ++c)
            A[static_cast<size_t>(t.element) * D + static_cast<size_t>(c)] +=
                t.coefficient * MT[static_cast<size_t>(t.full) * D + static_cast<size_t>(c)];
    // Add the lower blocks in node-block packed order.
    size_t offset = 0;
    // Each block takes di * dj values, diagonal blocks included in full: four corner groups of 3
    // give 10 blocks of 9, which is 90 values.
    const int groups = static_cast<int>(group_size.size());
    for (int gi = 0; gi < groups; ++gi)
        for (int gj = 0; gj <= gi; ++gj) {
            const int di = group_size[static_cast<size_t>(gi)], dj = group_size[static_cast<size_t>(gj)];
            for (int r = 0; r < di; ++r)
                for (int c = 0; c < dj; ++c)
                    element[offset + static_cast<size_t>(r * dj + c)] +=
                        A[static_cast<size_t>(group_start[static_cast<size_t>(gi)] + r) * D +
                          static_cast<size_t>(group_start[static_cast<size_t>(gj)] + c)];
            offset += static_cast<size_t>(di * dj);
        }
    return 1;
}

// Horner's scheme, nested over the variables, each with powers 0 to g. The first variable runs
// fastest: for v = 2 and g = 1 the coefficients belong to 1, x, y and xy.
double FE_Polynom_Eval(int v, int g, const double* coefficients, const double* point) {
    if (v <= 0) return 0.0;
    const int m = g + 1;
    if (v == 1) {
        double p = 0.0;
        // Coefficients 1, 2, 3 at the point 2 give 3, then 3 * 2 + 2 = 8, then 8 * 2 + 1 = 17.
        for (int k = g; k >= 0; --k) p = p * point[0] + coefficients[k];
        return p;
    }
    // Number of coefficients for one power of the last variable, (g + 1)^(v - 1): 9 for v = 3 and
    // g = 2. Each such block is a polynomial in the remaining variables and is evaluated by
    // recursion.
    int block = 1;
    for (int k = 0; k < v - 1; ++k) block *= m;
    double p = 0.0;
    for (int j = g; j >= 0; --j)
        p = p * point[v - 1] + FE_Polynom_Eval(v - 1, g, coefficients + static_cast<std::ptrdiff_t>(j) * block, point);
    return p;
}

// Row i of the table holds the coefficients of function i. A missing table or a row outside it
// counts as the zero function.
double FE_Polynom_Value(const FE_CONST_MATRIX* table, int i, int variables, const double* point) {
    if (table == nullptr || i < 0 || i >= table->rows) return 0.0;
    const int tv = table->layout->variables;
    // Variables beyond those of the table are ignored.
    const int v = std::min(variables, tv);
    const int g = table->layout->degree;
    // Variables not given count as 0: evaluate the table's layout with a padded point.
    double pt[4] = {0.0, 0.0, 0.0, 0.0};
    for (int k = 0; k < v && k < 4; ++k) pt[k] = point[k];
    return FE_Polynom_Eval(tv, g, table->values + static_cast<std::ptrdiff_t>(i) * table->columns, pt);
}

// Row i of out becomes the sum over the points of function i at the point times the q values
// there. Returns the position behind the n * q values written, where a caller can continue.
double* FE_Polynom_Scatter(int functions, const FE_CONST_MATRIX* table, int variables, int point_count,
                           const double* points, int q, const double* values, double* out) {
    // No more functions than the table has rows; without a table nothing is written and out itself
    // is returned.
    const int n = std::min(functions, table != nullptr ? static_cast<int>(table->rows) : 0);
    Dense_Zero(out, n * q);
    for (int p = 0; p < point_count; ++p)
        for (int i = 0; i < n; ++i) {
            const double w = FE_Polynom_Value(table, i, variables, points + static_cast<std::ptrdiff_t>(p) * variables);
            for (int k = 0; k < q; ++k) out[i * q + k] += w * values[p * q + k];
        }
    return out + n * q;
}

// The opposite direction to FE_Polynom_Scatter: the q values of each function are weighted by that
// function at one point and summed. Without a table the result is zero.
void FE_Polynom_Interpolate(int functions, const FE_CONST_MATRIX* table, int variables, const double* point, int q,
                            const double* values, double* out) {
    const int n = std::min(functions, table != nullptr ? static_cast<int>(table->rows) : 0);
    Dense_Zero(out, q);
    for (int i = 0; i < n; ++i) {
        const double w = FE_Polynom_Value(table, i, variables, point);
        for (int k = 0; k < q; ++k) out[k] += w * values[i * q + k];
    }
}
