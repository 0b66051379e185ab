// The register tile of fenetz's eliminations: C -= F^T U on 6 x 8 values at a time, shared by
// the profile solver and the fill-reducing elimination. Multiply, then add (no fused
// multiply-add), so that the results do not depend on the processor the program runs on.
#pragma once
#include <cstddef>

inline constexpr int kTileRows = 6;  // rows of C per register tile
inline constexpr int kTileCols = 8;  // columns of C per register tile

// C(i0.., j0..) -= F^T U for one tile of kTileRows x kTileCols, summed over the k rows of the
// block in twelve named accumulators (so that they stay in the sixteen vector registers of
// AVX2 with the two rows of U and the broadcast factor). With rows (a tile wholly
// inside the upper triangle; rows[i] points to column j0 of row i0 + i) the tile is taken off
// there, or with `assign` written there as 0 - F^T U without reading what the rows held (the
// same values as taking it off zeros, without clearing them first); otherwise the sums are
// handed out in out[kTileRows][kTileCols]. No helper functions or lambdas inside: they would be
// compiled without the clone's vector width.
void Update_Tile(const double* __restrict f, const double* __restrict u, std::ptrdiff_t ldu, int k, double* const* rows,
                 double* __restrict out, bool assign = false);
