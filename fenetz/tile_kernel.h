// The register tile of fenetz's eliminations: C -= F^T U on 6 x 8 values at a time, shared by
// the profile solver and the fill-reducing elimination, and the blocked update of a dense
// triangle built on it. Multiply, then add (no fused multiply-add), so that the results do not
// depend on the processor the program runs on: an AVX2 path where the processor has it, else
// the portable one, with the same bits.
#pragma once
#include <cstddef>
#include <vector>

inline constexpr int kTileRows = 6;  // rows of C per register tile
inline constexpr int kTileCols = 8;  // columns of C per register tile

// For tests: the portable kernels even where AVX2 is at hand (false: AVX2 where it is).
void Use_Portable_Tile_Kernel(bool portable);
// Whether the kernels take the AVX2 path now.
bool Tile_Kernel_Is_Avx2();

// C(i0.., j0..) -= F^T U for one tile of kTileRows x kTileCols, summed over the k rows of the
// block in twelve named accumulators (so that they stay in the sixteen vector registers of
// AVX2 with the two rows of U and the broadcast factor). With rows (a tile wholly
// inside the upper triangle; rows[i] points to column j0 of row i0 + i) the tile is taken off
// there, or with `assign` written there as 0 - F^T U without reading what the rows held (the
// same values as taking it off zeros, without clearing them first); otherwise the sums are
// handed out in out[kTileRows][kTileCols].
void Update_Tile(const double* __restrict f, const double* __restrict u, std::ptrdiff_t ldu, int k, double* const* rows,
                 double* __restrict out, bool assign = false);

// Rows of U summed per pass of Update_Upper. The sums of a pass are formed from zero and taken
// off C pass by pass, so the depth is part of the results, not only of the speed.
inline constexpr int kUpdateDepth = 192;

// Rows of a block of the factor or of an update: row i at base + i * ld, less i (i + 1) / 2
// where the rows are stored from their diagonal on (each row one value shorter than the one
// before, so the stride falls by one from row to row).
struct Tile_Rows {
    double* base;
    std::ptrdiff_t ld;
    bool packed;
    double* row(int i) const {
        return base + static_cast<std::ptrdiff_t>(i) * ld - (packed ? static_cast<std::ptrdiff_t>(i) * (i + 1) / 2 : 0);
    }
};

// The packed panels of Update_Upper, kept from call to call (only ever grown), each starting on
// a cache line: a row of a U panel is one line, so no load of the kernel straddles two.
class Tile_Panels {
public:
    double* U(std::size_t values) { return Aligned(u_, values); }
    double* F(std::size_t values) { return Aligned(f_, values); }

private:
    static double* Aligned(std::vector<double>& v, std::size_t values);
    std::vector<double> u_, f_;
};

// C(i, j) -= sum over r < k of U(r, i) / pivot_r * U(r, j), for 0 <= i < mr and i <= j < mc
// (the upper triangle and the columns right of it); U(r, j) at u.row(r)[j], C(i, j) at
// c.row(i)[j]. In passes of kUpdateDepth rows of U, each pass's sums formed from zero in the
// register tile and then taken off C. With `fresh` C holds nothing yet: the first pass writes
// 0 - its sums (every value of the upper triangle is written by each pass), so C needs no
// clearing before. k = 0 or mr = 0 leaves C as it is.
void Update_Upper(const Tile_Rows& u, int k, const double* pivots, int mr, int mc, const Tile_Rows& c,
                  Tile_Panels& panels, bool fresh = false);
