#include "fenetz/tile_kernel.h"

#include <cstddef>
#include <cstring>

namespace {
using Tile_Vector = double __attribute__((vector_size(32)));
}

namespace {

// The clones and their resolver live in this file only: some compilers resolve a cloned
// function called from another file to no symbol at all, so the callers go through the plain
// Update_Tile below.
__attribute__((target_clones("avx2", "default"))) void Update_Tile_Clones(const double* __restrict f,
                                                                          const double* __restrict u,
                                                                          std::ptrdiff_t ldu, int k,
                                                                          double* const* rows, double* __restrict out,
                                                                          bool assign) {
    static_assert(kTileRows == 6 && kTileCols == 8, "the accumulators below are a 6 x 8 tile");
    Tile_Vector c00 = {}, c01 = {}, c10 = {}, c11 = {}, c20 = {}, c21 = {}, c30 = {}, c31 = {};
    Tile_Vector c40 = {}, c41 = {}, c50 = {}, c51 = {};
    for (int r = 0; r < k; ++r) {
        Tile_Vector u0, u1;
        std::memcpy(&u0, u + r * ldu, sizeof u0);
        std::memcpy(&u1, u + r * ldu + 4, sizeof u1);
        const double* a = f + r * kTileRows;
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
        t0 -= sums[2 * i];
        t1 -= sums[2 * i + 1];
        std::memcpy(rows[i], &t0, sizeof t0);
        std::memcpy(rows[i] + 4, &t1, sizeof t1);
    }
}

}  // namespace

void Update_Tile(const double* __restrict f, const double* __restrict u, std::ptrdiff_t ldu, int k, double* const* rows,
                 double* __restrict out, bool assign) {
    Update_Tile_Clones(f, u, ldu, k, rows, out, assign);
}
