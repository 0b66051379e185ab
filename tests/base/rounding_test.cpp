#include "base/rounding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Hand values: floor(x * 10^n + 0.5) / 10^n on the binary value of x.
struct RoundCase {
    double x;
    int n;
    double expected;
};

class RoundToDecimals : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToDecimals, MatchesHandValue) {
    const RoundCase c = GetParam();
    EXPECT_DOUBLE_EQ(Round_to_Decimals(c.x, c.n), c.expected) << c.x << " to " << c.n;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundToDecimals,
    ::testing::Values(RoundCase{2.5, 0, 3.0},    // halves go up
                      RoundCase{-2.5, 0, -2.0},  // ... towards plus infinity
                      RoundCase{-2.6, 0, -3.0}, RoundCase{-2.4, 0, -2.0}, RoundCase{0.5, 0, 1.0},
                      RoundCase{-0.5, 0, 0.0}, RoundCase{0.125, 2, 0.13}, RoundCase{-0.125, 2, -0.12},
                      RoundCase{1.005, 2, 1.0},  // binary 1.00499999999999989...
                      RoundCase{3.14159, 2, 3.14}, RoundCase{3.14159, 4, 3.1416}, RoundCase{123.456, 0, 123.0},
                      RoundCase{-123.5, 0, -123.0}, RoundCase{0.0, 3, 0.0},
                      RoundCase{2.675, 2, 2.68},  // 2.67499.. * 100 gives exactly 267.5 in double
                      RoundCase{1e-9, 8, 0.0}, RoundCase{5e-9, 8, 1e-8}, RoundCase{1234.0, -2, 1200.0},
                      RoundCase{1250.0, -2, 1300.0}, RoundCase{-1250.0, -2, -1200.0},
                      RoundCase{0.123456789012345, 13, 0.1234567890123}));

TEST(RoundToDecimals, HugeValuesComeBackUnchanged) {
    // x * 10^n would overflow: a double this large has no decimals to round.
    EXPECT_EQ(Round_to_Decimals(1e300, 2), 1e300);
    EXPECT_EQ(Round_to_Decimals(-1e300, 13), -1e300);
    EXPECT_EQ(Round_to_Decimals(1e20, 5), 1e20);
}

TEST(RoundToDecimals, MoreThanThirteenDecimalsGoThroughText) {
    EXPECT_EQ(Round_to_Decimals(0.1234567890123456789, 15), std::atof("0.123456789012346"));
    EXPECT_EQ(Round_to_Decimals(0.5, 20), 0.5);
    EXPECT_EQ(Round_to_Decimals(12.3, 400), 12.3);
}

TEST(CompareDoubles, ToleranceOfOneHundredThousandth) {
    const double one = 1.0, a = 1.000009, b = 1.00002;
    EXPECT_EQ(Compare_Doubles_Asc(&one, &a), 0);
    EXPECT_EQ(Compare_Doubles_Asc(&one, &b), -1);
    EXPECT_EQ(Compare_Doubles_Asc(&b, &one), 1);
    EXPECT_EQ(Compare_Doubles_Desc(&one, &b), 1);
    EXPECT_EQ(Compare_Doubles_Desc(&b, &one), -1);
    EXPECT_EQ(Compare_Doubles_Desc(&one, &a), 0);
}

TEST(SortIndex, ValuesStayInPlace) {
    const double values[] = {3.0, -1.0, 2.0, 10.0};
    int index[4];
    Sort_Index_Ascending(values, index, 4);
    EXPECT_EQ(std::vector<int>(index, index + 4), (std::vector<int>{1, 2, 0, 3}));
    Sort_Index_by_Values(4, values, index, 0);
    EXPECT_EQ(std::vector<int>(index, index + 4), (std::vector<int>{3, 0, 2, 1}));
    EXPECT_EQ(values[0], 3.0);
    // The index comparators read the array of the last sort.
    const int i0 = 0, i1 = 1;
    EXPECT_EQ(Compare_Indexed_Doubles_Asc(&i0, &i1), 1);
    EXPECT_EQ(Compare_Indexed_Doubles_Desc(&i0, &i1), -1);
}

TEST(SortIndex, Ints) {
    const int values[] = {5, 1, 4, 1};
    int index[4];
    Sort_Index_by_Ints(4, values, index, 1);
    EXPECT_EQ(values[index[0]], 1);
    EXPECT_EQ(values[index[1]], 1);
    EXPECT_EQ(index[2], 2);
    EXPECT_EQ(index[3], 0);
    Sort_Index_by_Ints(4, values, index, 0);
    EXPECT_EQ(index[0], 0);
    EXPECT_EQ(index[1], 2);
    const int i1 = 1, i3 = 3, i0 = 0;
    EXPECT_EQ(Compare_Indexed_Ints_Asc(&i1, &i3), 0);
    EXPECT_EQ(Compare_Indexed_Ints_Asc(&i0, &i1), 1);
    EXPECT_EQ(Compare_Indexed_Ints_Desc(&i0, &i1), -1);
}

TEST(SortDoubles, AscendingAndDescending) {
    std::vector<double> v = {2.0, -3.5, 7.25, 0.0};
    Sort_Doubles(4, v.data(), 1);
    EXPECT_EQ(v, (std::vector<double>{-3.5, 0.0, 2.0, 7.25}));
    Sort_Doubles(4, v.data(), 0);
    EXPECT_EQ(v, (std::vector<double>{7.25, 2.0, 0.0, -3.5}));
}

// Cases of the sort that drops near-duplicates: input, direction, decimals, kept values.
struct UniqueCase {
    std::vector<double> input;
    int ascending;
    int decimals;
    std::vector<double> kept;
};

class SortUnique : public ::testing::TestWithParam<UniqueCase> {};

TEST_P(SortUnique, KeepsDistinctValuesInFront) {
    UniqueCase c = GetParam();
    std::vector<double> v = c.input;
    const int count = Sort_Doubles_Unique(static_cast<int>(v.size()), v.data(), c.ascending, c.decimals);
    ASSERT_EQ(count, static_cast<int>(c.kept.size()));
    for (int i = 0; i < count; ++i)
        EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(i)], c.kept[static_cast<std::size_t>(i)]) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, SortUnique,
                         ::testing::Values(
                             // 1.004 and 1.008 collapse onto 1.0 through the chain although 1.008 - 1.0 rounds to 0.01.
                             UniqueCase{{3.0, 1.0, 1.004, 1.008}, 1, 2, {1.0, 3.0}},
                             UniqueCase{{3.0, 1.0, 1.004, 1.008}, 1, 3, {1.0, 1.004, 1.008, 3.0}},
                             UniqueCase{{1.0, 2.0, 2.0, 3.0, 1.0}, 0, 2, {3.0, 2.0, 1.0}},
                             UniqueCase{{5.0}, 1, 2, {5.0}}, UniqueCase{{}, 1, 2, {}}));

TEST(SortUnique, EntriesBehindKeepSortedValues) {
    std::vector<double> v = {3.0, 1.0, 1.004, 1.008};
    ASSERT_EQ(Sort_Doubles_Unique(4, v.data(), 1, 2), 2);
    EXPECT_DOUBLE_EQ(v[2], 1.008);
    EXPECT_DOUBLE_EQ(v[3], 3.0);
}

TEST(SortValuePairs, TiesOrderedBySecondValues) {
    std::vector<double> a = {2, 1, 2}, b = {9, 5, 3};
    EXPECT_EQ(Sort_Value_Pairs(3, a.data(), 1, b.data(), 1, 2), 0);
    EXPECT_EQ(a, (std::vector<double>{1, 2, 2}));
    EXPECT_EQ(b, (std::vector<double>{5, 3, 9}));

    a = {2, 1, 2};
    b = {9, 5, 3};
    Sort_Value_Pairs(3, a.data(), 0, b.data(), 1, 2);  // descending; ties still ascending by second
    EXPECT_EQ(a, (std::vector<double>{2, 2, 1}));
    EXPECT_EQ(b, (std::vector<double>{3, 9, 5}));
}

TEST(SortValuePairs, RunsByRoundedDistance) {
    // 1.001 and 1.004 are one run at 2 decimals (each step rounds to 0); 1.2 is not.
    std::vector<double> a = {1.004, 1.2, 1.001, 1.0}, b = {1, 2, 3, 4};
    Sort_Value_Pairs(4, a.data(), 1, b.data(), 1, 2);
    EXPECT_EQ(b, (std::vector<double>{1, 3, 4, 2}));
    EXPECT_EQ(a[3], 1.2);
}

TEST(Extremes, FirstIndexWinsTies) {
    const double v[] = {1, 5, 5, 2};
    EXPECT_EQ(Find_Extreme_Index(4, v, 1), 1);
    EXPECT_EQ(Find_Extreme_Index(4, v, 0), 0);
    const double w[] = {3, 1, 1};
    EXPECT_EQ(Find_Extreme_Index(3, w, 0), 1);
    EXPECT_EQ(Find_Extreme_Index(1, v + 1, 1), 0);
}

TEST(SafePower, Guards) {
    EXPECT_EQ(Safe_Power(-8.0, 1.0 / 3.0), 0.0);
    EXPECT_EQ(Safe_Power(0.0, 2.0), 0.0);
    EXPECT_EQ(Safe_Power(3.0, 2.0), 9.0);
    EXPECT_NEAR(Safe_Power(8.0, 1.0 / 3.0), 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(Safe_Power(2.0, 10.0), 1024.0);
}

TEST(CountDecimalDigits, Table) {
    const std::vector<std::pair<int, int>> cases = {{1000, 4}, {9, 1},   {0, 1},      {-5, 1}, {10, 2},
                                                    {99, 2},   {100, 3}, {999999, 6}, {1, 1},  {2147483647, 10}};
    for (const auto& [k, digits] : cases) EXPECT_EQ(Count_Decimal_Digits(k), digits) << k;
}

// Table keys 0, 10, 20 with values 0, 100, 150 (two columns per row).
const double kTable[] = {0, 0, 10, 100, 20, 150};
const double kTableDescending[] = {20, 150, 10, 100, 0, 0};

struct TableCase {
    double x;
    int extrapolate;
    double expected;
};

class InterpolateTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(InterpolateTable, AscendingAndDescendingKeys) {
    const TableCase c = GetParam();
    EXPECT_DOUBLE_EQ(Interpolate_in_Table(kTable, 3, 2, c.x, 0, 1, c.extrapolate), c.expected) << c.x;
    EXPECT_DOUBLE_EQ(Interpolate_in_Table(kTableDescending, 3, 2, c.x, 0, 1, c.extrapolate), c.expected) << c.x;
}

INSTANTIATE_TEST_SUITE_P(Cases, InterpolateTable,
                         ::testing::Values(TableCase{15, 0, 125}, TableCase{5, 0, 50}, TableCase{0, 0, 0},
                                           TableCase{10, 0, 100}, TableCase{20, 0, 150}, TableCase{25, 0, 150},
                                           TableCase{25, 1, 175}, TableCase{-5, 0, 0}, TableCase{-5, 1, -50}));

TEST(InterpolateTable, OtherColumnsAndStride) {
    // Rows of three: value, key, other value.
    const double table[] = {1, 0, 7, 3, 2, 7, 5, 4, 9};
    EXPECT_DOUBLE_EQ(Interpolate_in_Table(table, 3, 3, 1.0, 1, 0, 0), 2.0);
    EXPECT_DOUBLE_EQ(Interpolate_in_Table(table, 3, 3, 3.0, 1, 2, 0), 8.0);
    EXPECT_DOUBLE_EQ(Interpolate_in_Table(table, 3, 3, 1.0, 1, 2, 0), 7.0);  // equal values: no slope
}

TEST(InterpolateTable, JustOutsideTheRangeUsesEndInterval) {
    EXPECT_DOUBLE_EQ(Interpolate_in_Table(kTable, 3, 2, 20.000005, 0, 1, 0), 150.000025);  // slope 5 per mm
    EXPECT_DOUBLE_EQ(Interpolate_in_Table(kTable, 3, 2, 20.0001, 0, 1, 0), 150.0);
}

TEST(InterpolateTable, RepeatedKeyTakesFirstInterval) {
    const double table[] = {0, 0, 10, 1, 10, 2, 20, 3};
    EXPECT_DOUBLE_EQ(Interpolate_in_Table(table, 4, 2, 10.0, 0, 1, 0), 1.0);
    EXPECT_DOUBLE_EQ(Interpolate_in_Table(table, 4, 2, 15.0, 0, 1, 0), 2.5);
}

TEST(InterpolateTable, JumpGivesSignedHugeValue) {
    const double plus[] = {5, 1, 5, 2};
    EXPECT_EQ(Interpolate_in_Table(plus, 2, 2, 5.0, 0, 1, 0), INTERPOLATION_JUMP);
    const double minus[] = {-1, 1, -1, 2};
    EXPECT_EQ(Interpolate_in_Table(minus, 2, 2, -1.0, 0, 1, 0), -INTERPOLATION_JUMP);
    // x = 0 lies below the range of the keys 5, 5: the last row.
    EXPECT_EQ(Interpolate_in_Table(plus, 2, 2, 0.0, 0, 1, 0), 2.0);
}

// Grid of f(x, y) = 10 x + 2 y on row keys 0, 10 and column keys 0, 10, 20.
const double kGrid[] = {0,  0,   10,  20,  //
                        0,  0,   20,  40,  //
                        10, 100, 120, 140};
const double kGridDescending[] = {0,  20,  10,  0,  //
                                  0,  40,  20,  0,  //
                                  10, 140, 120, 100};

struct GridCase {
    double x, y;
    int extrapolate;
    double expected;
};

class InterpolateGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(InterpolateGrid, BilinearWithClamping) {
    const GridCase c = GetParam();
    EXPECT_DOUBLE_EQ(Interpolate_in_Grid(kGrid, 2, 3, c.x, c.y, c.extrapolate), c.expected);
    EXPECT_DOUBLE_EQ(Interpolate_in_Grid(kGridDescending, 2, 3, c.x, c.y, c.extrapolate), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterpolateGrid,
                         ::testing::Values(GridCase{5, 5, 0, 60}, GridCase{2.5, 15, 0, 55}, GridCase{10, 20, 0, 140},
                                           GridCase{0, 0, 0, 0}, GridCase{15, 5, 0, 110},  // row clamped to x = 10
                                           GridCase{5, 30, 0, 90},                         // column clamped to y = 20
                                           GridCase{5, -10, 0, 50},                        // column clamped to y = 0
                                           GridCase{15, 30, 1, 210},                       // both extrapolated
                                           GridCase{-5, -10, 1, -70}));

TEST(InterpolateGrid, TwoColumns) {
    const double grid[] = {0, 0, 10, 0, 0, 10, 10, 100, 110};  // f = 10 x + y
    EXPECT_DOUBLE_EQ(Interpolate_in_Grid(grid, 2, 2, 5, 5, 0), 55);
    EXPECT_DOUBLE_EQ(Interpolate_in_Grid(grid, 2, 2, 5, 20, 1), 70);
}

TEST(SwapDoubles, ExchangesTheTwoValues) {
    double a = 1.5, b = -2.25;
    Swap_Doubles(&a, &b);
    EXPECT_EQ(a, -2.25);
    EXPECT_EQ(b, 1.5);
}

}  // namespace
