/*
 * Subtracts F^T U from the upper triangle of a dense matrix, one 6 x 8 tile at a time.
 * Update_Upper goes over the rows of U in passes: it copies them into column panels, forms F from
 * the same rows divided by their pivots, then runs the kernel over the tiles that touch or lie
 * above the diagonal. Tiles wholly inside are updated in place; those that cross the diagonal or
 * an edge go through a small buffer. Update_Tile offers the bare kernel. Both take their path from
 * Take_Avx2, which joins the processor check made at start-up with the switch for tests.
 */
#include "fenetz/tile_kernel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
using Tile_Vector = double __attribute__((vector_size(32)));
}

namespace {

// Each kernel's body is written once and inlined into an AVX2 function and a portable one, so
// that it is compiled with either vector width; the processor is asked once which to take
// (Use_Portable_Tile_Kernel makes the tests run the portable one too). Multiply, then add, in
// both: the same bits on every processor.
[[gnu::always_inline]] inline void Tile_Body(const double* __restrict f, const double* __restrict u, std::ptrdiff_t ldu,
                                             int k, double* const* rows, double* __restrict out, bool assign) {
    static_assert(kTileRows == 6 && kTileCols == 8, "the accumulators below are a 6 x 8 tile");
    Tile_Vector c00 = {}, c01 = {}, c10 = {}, c11 = {}, c20 = {}, c21 = {}, c30 = {}, c31 = {};
    Tile_Vector c40 = {}, c41 = {}, c50 = {}, c51 = {};
    // With k = 0 the loop is skipped and the sums stay zero: the rows keep their values, or become
    // zeros with assign.
    for (int r = 0; r < k; ++r) {
        Tile_Vector u0, u1;
        // Copied with memcpy because u need not be aligned to 32 bytes, which a plain load of a
        // Tile_Vector would assume.
        std::memcpy(&u0, u + r * ldu, sizeof u0);
        std::memcpy(&u1, u + r * ldu + 4, sizeof u1);
        const double* a = f + r * kTileRows;
        // The factor is spread over all four lanes: c00 gathers columns 0 to 3 of tile row 0, c01
        // its columns 4 to 7.
        c00 += a[0] * u0;
        c01 += a[0] * u1;
        c10 += a[1] * u0;
        c11 += a[1] * u1;
        c20 += a[2] * u0;
        c21 += a[2] * u1;
        c30 += a[3] * u0;
        c31 += a[3] * u1;
        c40 += a[4] * u0;
        c41 += a[4] * u1;
        c50 += a[5] * u0;
        c51 += a[5] * u1;
    }
    // Row i sits in sums[2 * i] and sums[2 * i + 1], so the array copied out as it stands is the
    // tile row by row: value (2, 5) lands at out[21].
    const Tile_Vector sums[2 * kTileRows] = {c00, c01, c10, c11, c20, c21, c30, c31, c40, c41, c50, c51};
    if (!rows) {
        std::memcpy(out, sums, sizeof sums);
        return;
    }
    for (int i = 0; i < kTileRows; ++i) {
        Tile_Vector t0 = {}, t1 = {};
        if (!assign) {
            std::memcpy(&t0, rows[i], sizeof t0);
            std::memcpy(&t1, rows[i] + 4, sizeof t1);
        }
        // With assign this is 0 - sum, not -sum: a zero sum then gives +0.0, just as taking it off
        // a cleared row would.
        t0 -= sums[2 * i];
        t1 -= sums[2 * i + 1];
        std::memcpy(rows[i], &t0, sizeof t0);
        std::memcpy(rows[i] + 4, &t1, sizeof t1);
    }
}

// The target names avx2 without fma. With fma the compiler could fuse the multiply and the add,
// and the last bits would part from the portable path.
__attribute__((target("avx2"))) void Tile_Avx2(const double* __restrict f, const double* __restrict u,
                                               std::ptrdiff_t ldu, int k, double* const* rows, double* __restrict out,
                                               bool assign) {
    Tile_Body(f, u, ldu, k, rows, out, assign);
}

void Tile_Portable(const double* __restrict f, const double* __restrict u, std::ptrdiff_t ldu, int k,
                   double* const* rows, double* __restrict out, bool assign) {
    Tile_Body(f, u, ldu, k, rows, out, assign);
}

bool Avx2_At_Hand() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

// Reads false until static initialisation reaches it, so a kernel called from an earlier
// initialiser takes the portable path, with the same values.
const bool avx2_at_hand = Avx2_At_Hand();
bool portable_forced = false;

bool Take_Avx2() { return avx2_at_hand && !portable_forced; }

}  // namespace

void Use_Portable_Tile_Kernel(bool portable) { portable_forced = portable; }

bool Tile_Kernel_Is_Avx2() { return Take_Avx2(); }

void Update_Tile(const double* __restrict f, const double* __restrict u, std::ptrdiff_t ldu, int k, double* const* rows,
                 double* __restrict out, bool assign) {
    if (Take_Avx2()) Tile_Avx2(f, u, ldu, k, rows, out, assign);
    else Tile_Portable(f, u, ldu, k, rows, out, assign);
}

// Asks for 8 values more than needed and skips to the next 64-byte boundary: an address 16 past a
// line moves on by 48 bytes, 6 values, and one already on a line by none. The pointer holds until
// a later call grows the same vector, and what the buffer held before must not be relied on after
// that.
double* Tile_Panels::Aligned(std::vector<double>& v, std::size_t values) {
    constexpr std::size_t kLine = 64;
    if (v.size() < values + kLine / sizeof(double)) v.resize(values + kLine / sizeof(double));
    const auto at = reinterpret_cast<std::uintptr_t>(v.data());
    return v.data() + (kLine - at % kLine) % kLine / sizeof(double);
}

namespace {

// Must stay a multiple of kTileRows (252 = 42 * 6), since ib / kTileRows below has to be exact. At
// full depth such a block of F takes 252 * 192 * 8 bytes, 378 KiB.
constexpr int kBlockRows = 252;  // rows of C whose packed F stays in the second-level cache

// One panel of F: rows r0 .. r0 + kd - 1 of U, values i0 .. i0 + n - 1 of each over the row's
// pivot, kTileRows to a row of the panel (the rest zeros). Divided in vector lanes: a division
// is rounded alike in every lane and on every processor.
[[gnu::always_inline]] inline void Pack_F_Body(double* __restrict to, const double* base, std::ptrdiff_t ld,
                                               bool packed, int r0, int kd, int i0, int n, const double* pivots) {
    using Pair = double __attribute__((vector_size(16)));
    static_assert(kTileRows == 6, "a row of the panel is four values and two");
    for (int r = 0; r < kd; ++r, to += kTileRows) {
        const std::ptrdiff_t q = r0 + r;
        // The same address as Tile_Rows::row(q) + i0; q is a ptrdiff_t so that the products are
        // not formed in int.
        const double* from = base + q * ld - (packed ? q * (q + 1) / 2 : 0) + i0;
        const double pivot = pivots[q];
        if (n == kTileRows) {
            Tile_Vector a;
            Pair b;
            std::memcpy(&a, from, sizeof a);
            std::memcpy(&b, from + 4, sizeof b);
            a = a / pivot;
            b = b / pivot;
            std::memcpy(to, &a, sizeof a);
            std::memcpy(to + 4, &b, sizeof b);
        } else {
            // Reads just the n values that exist; the zeros make the missing rows of the tile sum
            // to zero.
            for (int i = 0; i < kTileRows; ++i) to[i] = i < n ? from[i] / pivot : 0.0;
        }
    }
}

__attribute__((target("avx2"))) void Pack_F_Avx2(double* __restrict to, const double* base, std::ptrdiff_t ld,
                                                 bool packed, int r0, int kd, int i0, int n, const double* pivots) {
    Pack_F_Body(to, base, ld, packed, r0, kd, i0, n, pivots);
}

void Pack_F_Portable(double* __restrict to, const double* base, std::ptrdiff_t ld, bool packed, int r0, int kd, int i0,
                     int n, const double* pivots) {
    Pack_F_Body(to, base, ld, packed, r0, kd, i0, n, pivots);
}

}  // namespace

void Update_Upper(const Tile_Rows& u, int k, const double* pivots, int mr, int mc, const Tile_Rows& c,
                  Tile_Panels& panels, bool fresh) {
    if (k <= 0 || mr <= 0 || mc <= 0) return;
    // Rounded up, so a partial panel counts as one: mc = 20 gives 3 panels, the last with 4
    // columns in use.
    const int panels_j = (mc + kTileCols - 1) / kTileCols, panels_i = (mr + kTileRows - 1) / kTileRows;
    double tile[kTileRows * kTileCols];
    // Asked once per call, so packing and kernel stay on one path throughout.
    const bool avx2 = Take_Avx2();
    const auto kernel = avx2 ? Tile_Avx2 : Tile_Portable;
    const auto pack_f = avx2 ? Pack_F_Avx2 : Pack_F_Portable;
    for (int r0 = 0; r0 < k; r0 += kUpdateDepth) {
        const int kd = std::min(kUpdateDepth, k - r0);
        // Later passes must subtract from what the first one wrote, so they do not assign even
        // when C is fresh.
        const bool assign = fresh && r0 == 0;
        // The panels are written whole below (the columns and rows past the block's end as
        // zeros), so the buffers are never cleared.
        double* const pu = panels.U(static_cast<std::size_t>(panels_j) * kd * kTileCols);
        // U and F have separate buffers, so growing this one leaves pu valid.
        double* const pf = panels.F(static_cast<std::size_t>(panels_i) * kd * kTileRows);
        for (int r = 0; r < kd; ++r) {
            const double* row = u.row(r0 + r);
            for (int jp = 0; jp < panels_j; ++jp) {
                const int j0 = jp * kTileCols, n = std::min(kTileCols, mc - j0);
                // Panel jp holds its kd rows one after the other, 8 values each, which is why the
                // kernel below gets kTileCols as the stride of U.
                double* const to = pu + (static_cast<std::size_t>(jp) * kd + r) * kTileCols;
                std::memcpy(to, row + j0, sizeof(double) * static_cast<std::size_t>(n));
                for (int j = n; j < kTileCols; ++j) to[j] = 0.0;
            }
        }
        for (int ip = 0; ip < panels_i; ++ip) {
            const int i0 = ip * kTileRows;
            pack_f(pf + static_cast<std::size_t>(ip) * kd * kTileRows, u.base, u.ld, u.packed, r0, kd, i0,
                   std::min(kTileRows, mr - i0), pivots);
        }
        for (int ib = 0; ib < mr; ib += kBlockRows) {
            const int ie = std::min(mr, ib + kBlockRows);
            // Starts at the panel that holds column ib; those before it lie wholly left of the
            // diagonal for this block. For ib = 252 that is panel 31, columns 248 to 255.
            for (int jp = ib / kTileCols; jp < panels_j; ++jp) {
                const int j0 = jp * kTileCols;
                const double* up = pu + static_cast<std::size_t>(jp) * kd * kTileCols;
                const int ip_end = (ie + kTileRows - 1) / kTileRows;
                for (int ip = ib / kTileRows; ip < ip_end; ++ip) {
                    const int i0 = ip * kTileRows;
                    // The first row of the tile is already past its last column, and later tiles
                    // lie lower still. For j0 = 8 the tile at i0 = 12 is still worked, the one at
                    // 18 ends the loop.
                    if (i0 > j0 + kTileCols - 1) break;  // below the diagonal
                    // The next tile's rows of C, fetched while this tile is summed: its six rows
                    // lie apart in memory, each on lines of its own.
                    if (i0 + 2 * kTileRows <= ie && i0 + kTileRows <= j0 + kTileCols - 1)
                        for (int ii = 0; ii < kTileRows; ++ii) {
                            const double* next = c.row(i0 + kTileRows + ii) + j0;
                            // Both ends of the eight values are fetched, for writing, since a row
                            // of C may straddle two cache lines.
                            __builtin_prefetch(next, 1);
                            __builtin_prefetch(next + kTileCols - 1, 1);
                        }
                    const double* fp = pf + static_cast<std::size_t>(ip) * kd * kTileRows;
                    // The last row must start at or left of column j0, and the tile must end
                    // within mr and mc. For j0 = 8, i0 = 0 passes (5 <= 8) while i0 = 6 does not
                    // (11 > 8) and goes through the buffer.
                    if (i0 + kTileRows - 1 <= j0 && j0 + kTileCols <= mc && i0 + kTileRows <= mr) {
                        double* rows[kTileRows];
                        for (int ii = 0; ii < kTileRows; ++ii) rows[ii] = c.row(i0 + ii) + j0;
                        kernel(fp, up, kTileCols, kd, rows, nullptr, assign);
                        continue;
                    }
                    kernel(fp, up, kTileCols, kd, nullptr, tile, false);
                    for (int ii = 0; ii < kTileRows; ++ii) {
                        const int i = i0 + ii;
                        if (i >= mr) break;
                        double* const ci = c.row(i);
                        // Row i begins at its diagonal: with j0 = 8, row 11 takes columns 11 to 15
                        // and row 16 none. In packed storage a value left of the diagonal would
                        // fall into the end of the row before.
                        const int jb = std::max(j0, i), je = std::min(mc, j0 + kTileCols);
                        if (assign)
                            for (int j = jb; j < je; ++j) ci[j] = 0.0 - tile[ii * kTileCols + (j - j0)];
                        else
                            for (int j = jb; j < je; ++j) ci[j] -= tile[ii * kTileCols + (j - j0)];
                    }
                }
            }
        }
    }
}
