// The blocked upper update of the eliminations against a plain triple loop: every shape the
// register tile meets at its edges (sizes that are not whole tiles, one row of U, no rows,
// several passes of the update's depth, a block wider than it is high), rows stored whole or
// from their diagonal on, C taken off or written fresh, on the AVX2 path and on the portable
// one. The loop forms each pass's sums from zero, multiply then add, in the order of the rows,
// and takes them off C pass by pass, as the kernel is meant to: the results must be the same
// to the bit, and within rounding of the sums taken in one go.
#include "fenetz/tile_kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct Update_Case {
    int k, mr, mc;
    bool packed_u, packed_c, fresh;
};

// Storage for rows 0 .. rows - 1 of width `width` (columns 0 .. width - 1 of row i valid from
// column i on where packed).
struct Block {
    std::vector<double> values;
    Tile_Rows view{};
    Block(int rows, int width, bool packed, double fill) {
        const std::size_t n =
            packed ? static_cast<std::size_t>(rows) * width - static_cast<std::size_t>(rows) * (rows - 1) / 2
                   : static_cast<std::size_t>(rows) * width;
        values.assign(n + 1, fill);
        view = Tile_Rows{values.data(), width, packed};
    }
};

// U of k rows: row r holds U(r, 0 .. width - 1) at view.row(r)[0 ..]; stored from its diagonal
// on, the row pointer is moved left by r so that the same indices hold (as the factor does).
struct U_Rows {
    std::vector<double> values;
    Tile_Rows view{};
    U_Rows(int k, int width, bool packed, std::mt19937& random) {
        std::uniform_real_distribution<double> d(-1.0, 1.0);
        // A packed row r starts r values after row 0's stride would put it, less r (r + 1) / 2:
        // give each row `width` values from where row(r) points.
        const int ld = width + k;
        values.resize(static_cast<std::size_t>(k) * ld + 1);
        for (double& v : values) v = d(random);
        view = Tile_Rows{values.data(), ld, packed};
    }
    double At(int r, int j) const { return view.row(r)[j]; }
};

// Each pass's sums from zero, then C - sums (0 - sums on the first pass of a fresh C).
void Reference(const U_Rows& u, int k, const std::vector<double>& pivots, int mr, int mc, const Tile_Rows& c,
               bool fresh) {
    for (int r0 = 0; r0 < k; r0 += kUpdateDepth) {
        const int r1 = std::min(k, r0 + kUpdateDepth);
        for (int i = 0; i < mr; ++i)
            for (int j = i; j < mc; ++j) {
                double s = 0.0;
                for (int r = r0; r < r1; ++r) {
                    const double f = u.At(r, i) / pivots[static_cast<std::size_t>(r)];
                    const double p = f * u.At(r, j);
                    s = s + p;
                }
                double& to = c.row(i)[j];
                to = (fresh && r0 == 0 ? 0.0 : to) - s;
            }
    }
}

class UpperUpdate : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Use_Portable_Tile_Kernel(GetParam());
        if (!GetParam() && !Tile_Kernel_Is_Avx2()) GTEST_SKIP() << "no AVX2 on this processor";
    }
    void TearDown() override { Use_Portable_Tile_Kernel(false); }
};

TEST_P(UpperUpdate, SameBitsAsPlainLoops) {
    EXPECT_EQ(Tile_Kernel_Is_Avx2(), !GetParam());
    const Update_Case cases[] = {
        {1, 1, 1, true, true, false},       // one value
        {1, 6, 8, true, true, true},        // one whole tile, one row of U
        {1, 7, 9, false, true, false},      // a tile and one more row and column
        {5, 5, 7, true, true, true},        // less than one tile
        {12, 13, 13, true, true, false},    // the diagonal tiles only partly inside
        {3, 13, 40, true, true, false},     // wider than high: whole tiles right of the triangle
        {48, 17, 61, true, true, false},    // a panel's update of a supernode's later rows
        {192, 30, 30, true, true, true},    // exactly one pass
        {193, 11, 23, true, true, true},    // one pass and one row
        {385, 20, 20, true, false, true},   // three passes, C stored whole
        {200, 260, 260, true, true, true},  // more rows of C than one block of them
        {7, 1, 20, false, false, false},    // one row of C
    };
    std::mt19937 random(20261220);
    for (const Update_Case& t : cases) {
        SCOPED_TRACE("k " + std::to_string(t.k) + " mr " + std::to_string(t.mr) + " mc " + std::to_string(t.mc));
        const U_Rows u(t.k, t.mc, t.packed_u, random);
        std::vector<double> pivots(static_cast<std::size_t>(t.k));
        std::uniform_real_distribution<double> p(0.5, 4.0);
        for (double& v : pivots) v = p(random);
        // A fresh C holds NaN: every value the update writes must be written, not added to.
        const double fill = t.fresh ? std::numeric_limits<double>::quiet_NaN() : 0.25;
        Block got(t.mr, t.mc, t.packed_c, fill), want(t.mr, t.mc, t.packed_c, fill);
        if (!t.fresh)
            for (std::size_t i = 0; i < got.values.size(); ++i) got.values[i] = want.values[i] = 0.001 * (i % 97);
        Tile_Panels panels;
        Update_Upper(u.view, t.k, pivots.data(), t.mr, t.mc, got.view, panels, t.fresh);
        Reference(u, t.k, pivots, t.mr, t.mc, want.view, t.fresh);
        int wrong = 0;
        for (int i = 0; i < t.mr; ++i)
            for (int j = i; j < t.mc; ++j) {
                const double g = got.view.row(i)[j], w = want.view.row(i)[j];
                if (std::memcmp(&g, &w, sizeof g) != 0 && ++wrong <= 3)
                    ADD_FAILURE() << "C(" << i << ", " << j << ") " << g << " against " << w;
            }
        EXPECT_EQ(wrong, 0);
        // Nothing outside the upper triangle is touched (below the diagonal of a C stored whole,
        // and the value behind the last row).
        if (!t.packed_c)
            for (int i = 1; i < t.mr; ++i)
                for (int j = 0; j < std::min(i, t.mc); ++j) {
                    const double g = got.view.row(i)[j], w = want.view.row(i)[j];
                    EXPECT_EQ(std::memcmp(&g, &w, sizeof g), 0) << "below the diagonal at " << i << ", " << j;
                }
        const double g = got.values.back(), w = want.values.back();
        EXPECT_EQ(std::memcmp(&g, &w, sizeof g), 0) << "behind the last row";
    }
}

// Summed in one go (the sum of all rows at once, long double) the values differ only by rounding.
TEST_P(UpperUpdate, WithinRoundingOfOneSum) {
    std::mt19937 random(7);
    const int k = 450, mr = 37, mc = 53;
    const U_Rows u(k, mc, true, random);
    std::vector<double> pivots(k, 2.0);
    Block c(mr, mc, true, 0.0);
    Tile_Panels panels;
    Update_Upper(u.view, k, pivots.data(), mr, mc, c.view, panels, true);
    for (int i = 0; i < mr; ++i)
        for (int j = i; j < mc; ++j) {
            long double s = 0.0L, size = 0.0L;
            for (int r = 0; r < k; ++r) {
                s += static_cast<long double>(u.At(r, i)) / 2.0L * u.At(r, j);
                size += std::fabs(static_cast<long double>(u.At(r, i)) / 2.0L * u.At(r, j));
            }
            EXPECT_NEAR(c.view.row(i)[j], static_cast<double>(-s), 1e-14 * static_cast<double>(size)) << i << ", " << j;
        }
}

// No rows of U, or no rows of C: C stays as it was, even a fresh one.
TEST_P(UpperUpdate, EmptyUpdatesLeaveC) {
    std::mt19937 random(3);
    const U_Rows u(4, 10, true, random);
    const std::vector<double> pivots(4, 1.0);
    Block c(6, 10, true, 0.5);
    Tile_Panels panels;
    Update_Upper(u.view, 0, pivots.data(), 6, 10, c.view, panels, true);
    Update_Upper(u.view, 4, pivots.data(), 0, 10, c.view, panels, true);
    Update_Upper(u.view, 4, pivots.data(), 6, 0, c.view, panels, false);
    for (double v : c.values) EXPECT_EQ(v, 0.5);
}

// A hand value: U = [[2, 4, 6]] with pivot 2 takes off U(0, i) / 2 * U(0, j):
// C(0, 0) = 1 - 2 / 2 * 2 = -1, C(0, 2) = 1 - 2 / 2 * 6 = -5, C(1, 2) = 1 - 4 / 2 * 6 = -11.
TEST_P(UpperUpdate, HandValue) {
    std::vector<double> row = {2.0, 4.0, 6.0};
    const Tile_Rows u{row.data(), 3, false};
    const double pivot = 2.0;
    std::vector<double> c(9, 1.0);
    Tile_Panels panels;
    Update_Upper(u, 1, &pivot, 3, 3, Tile_Rows{c.data(), 3, false}, panels);
    EXPECT_EQ(c[0], -1.0);
    EXPECT_EQ(c[2], -5.0);
    EXPECT_EQ(c[5], -11.0);
    EXPECT_EQ(c[8], 1.0 - 6.0 / 2.0 * 6.0);
    EXPECT_EQ(c[3], 1.0);  // below the diagonal: untouched
}

// The register tile itself at the edges of k: one row and none.
TEST_P(UpperUpdate, TileOfOneRowAndOfNone) {
    double f[kTileRows], u[kTileCols], out[kTileRows * kTileCols];
    for (int i = 0; i < kTileRows; ++i) f[i] = i + 1.0;
    for (int j = 0; j < kTileCols; ++j) u[j] = 0.5 * j;
    Update_Tile(f, u, kTileCols, 1, nullptr, out);
    for (int i = 0; i < kTileRows; ++i)
        for (int j = 0; j < kTileCols; ++j) EXPECT_EQ(out[i * kTileCols + j], (i + 1.0) * 0.5 * j);
    Update_Tile(f, u, kTileCols, 0, nullptr, out);
    for (double v : out) EXPECT_EQ(v, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Paths, UpperUpdate, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Portable" : "Avx2"; });

}  // namespace
