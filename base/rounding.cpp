/*
 * Rounds doubles to a number of decimals, sorts arrays directly or through an index, and
 * interpolates linearly in tables stored row by row. Rounding also decides which neighbours count
 * as equal when duplicates are dropped or pairs are tied. An index sort leaves the values in place
 * and records their address in a file-level pointer; the indexed comparators read that pointer, so
 * they need a preceding index sort of the same key type, and concurrent sorts would overwrite it.
 * Grid lookup is built from table lookups in two columns, joined by the same interpolation step.
 */
#include "base/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/mem.h"

namespace {

constexpr double kPowers[19] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
constexpr int kTableDecimals = 13;  // decimals rounded through the power table
// From this magnitude on a double holds no fraction any more: x*p is its own rounding.
constexpr double kIntegralLimit = 4503599627370496.0;  // 2^52

// Key arrays of the running index sort (kept after it, as the comparators read them).
const double* sort_doubles = nullptr;
const int* sort_ints = nullptr;

// Equality within a tolerance is not transitive: with gaps of 0.6 tolerance, a equals b and b
// equals c, yet a differs from c. The std::sort calls therefore use Less_Exact instead.
int Compare_Tolerant(double a, double b) {
    if (std::fabs(a - b) < ROUNDING_TOLERANCE) return 0;
    return a > b ? 1 : -1;
}

// Exact order used to sort: every pair the tolerant order separates comes out in that order,
// and being a strict weak order (NaN last) it is safe for std::sort.
bool Less_Exact(double a, double b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

// Work memory from the allocation wrappers (which end the program when memory runs out).
struct Mem_Deleter {
    void operator()(void* block) const { Mem_Free(__FILE__, __LINE__, "null", block); }
};
// At least one element is requested even for n <= 0. No constructors run, so T must be a plain
// type and callers must write an element before reading it. The returned owner frees the block on
// every exit path.
template <typename T>
std::unique_ptr<T[], Mem_Deleter> Work_Array(int n) {
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 1;
    return std::unique_ptr<T[], Mem_Deleter>(
        static_cast<T*>(Mem_Malloc(__FILE__, __LINE__, "null", count * sizeof(T))));
}

// The nudge is a millionth of the last kept decimal; it lifts a half that binary storage left
// slightly low, so that it prints upwards. The first snprintf only measures the length, and the
// extra character holds the terminator.
double Round_by_Text(double x, int n) {
    // Beyond the power table: print with n decimals and read the text back.
    const double nudged = x + std::pow(10.0, -n - 6);
    const int length = std::snprintf(nullptr, 0, "%.*f", n, nudged);
    if (length <= 0) return x;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", n, nudged);
    return std::atof(text.c_str());
}

// One interpolation step between (k_a, v_a) and (k_b, v_b) at x.
double Interpolate_Step(double k_a, double v_a, double k_b, double v_b, double x) {
    // Equal values return before the keys are looked at. Callers that clamp pass the same entry
    // twice and rely on this, as the key difference is then zero.
    if (std::fabs(v_a - v_b) < ROUNDING_TOLERANCE) return v_a;
    if (k_a != k_b) return v_a + (v_b - v_a) / (k_b - k_a) * (x - k_a);
    // Two values on one key have no slope; the sign of the result follows x, not the direction of
    // the step.
    return x >= 0.0 ? INTERPOLATION_JUMP : -INTERPOLATION_JUMP;
}

}  // namespace

// Halves go towards plus infinity: with n = 0, 2.5 gives 3 and -2.5 gives -2. A negative n rounds
// left of the decimal point: 1234 with n = -2 becomes floor(12.34 + 0.5) * 100 = 1200.
double Round_to_Decimals(double x, int n) {
    if (!std::isfinite(x)) return x;
    if (n < 0) {
        const double step = std::pow(10.0, -n);
        if (!std::isfinite(step) || std::fabs(x / step) >= kIntegralLimit) return x;
        return std::floor(x / step + 0.5) * step;
    }
    if (n <= kTableDecimals) {
        const double p = kPowers[n];
        const double scaled = x * p;
        if (std::fabs(scaled) >= kIntegralLimit) return x;
        return std::floor(scaled + 0.5) / p;
    }
    // Above 308 decimals the power overflows to infinity, so a nonzero x comes back unchanged.
    if (n > 340 || std::fabs(x) * std::pow(10.0, n) >= kIntegralLimit) return x;
    return Round_by_Text(x, n);
}

int Compare_Doubles_Asc(const void* a, const void* b) {
    return Compare_Tolerant(*static_cast<const double*>(a), *static_cast<const double*>(b));
}

int Compare_Doubles_Desc(const void* a, const void* b) {
    return Compare_Tolerant(*static_cast<const double*>(b), *static_cast<const double*>(a));
}

// The arguments point to index entries, not to values. The array given to the latest
// Sort_Index_by_Values must still exist.
int Compare_Indexed_Doubles_Asc(const void* index_a, const void* index_b) {
    return Compare_Tolerant(sort_doubles[*static_cast<const int*>(index_a)],
                            sort_doubles[*static_cast<const int*>(index_b)]);
}

int Compare_Indexed_Doubles_Desc(const void* index_a, const void* index_b) {
    return Compare_Tolerant(sort_doubles[*static_cast<const int*>(index_b)],
                            sort_doubles[*static_cast<const int*>(index_a)]);
}

int Compare_Indexed_Ints_Asc(const void* index_a, const void* index_b) {
    const int a = sort_ints[*static_cast<const int*>(index_a)];
    const int b = sort_ints[*static_cast<const int*>(index_b)];
    // Subtracting the two ints could overflow; the difference of the two tests cannot.
    return (a > b) - (a < b);
}

int Compare_Indexed_Ints_Desc(const void* index_a, const void* index_b) {
    return Compare_Indexed_Ints_Asc(index_b, index_a);
}

// Values {3, 1, 2} ascending give index {1, 2, 0}. Equal values may come out in either order,
// since std::sort is not stable, and NaN comes first when descending.
void Sort_Index_by_Values(int n, const double* values, int* index, int ascending) {
    if (n <= 0 || values == nullptr || index == nullptr) return;
    sort_doubles = values;
    for (int i = 0; i < n; ++i) index[i] = i;
    if (ascending) std::sort(index, index + n, [values](int a, int b) { return Less_Exact(values[a], values[b]); });
    else std::sort(index, index + n, [values](int a, int b) { return Less_Exact(values[b], values[a]); });
}

void Sort_Index_Ascending(const double* values, int* index, int n) { Sort_Index_by_Values(n, values, index, 1); }

void Sort_Index_by_Ints(int n, const int* values, int* index, int ascending) {
    if (n <= 0 || values == nullptr || index == nullptr) return;
    sort_ints = values;
    for (int i = 0; i < n; ++i) index[i] = i;
    if (ascending) std::sort(index, index + n, [values](int a, int b) { return values[a] < values[b]; });
    else std::sort(index, index + n, [values](int a, int b) { return values[b] < values[a]; });
}

void Sort_Doubles(int n, double* values, int ascending) {
    if (n <= 1 || values == nullptr) return;
    if (ascending) std::sort(values, values + n, Less_Exact);
    else std::sort(values, values + n, [](double a, double b) { return Less_Exact(b, a); });
}

// Each value is compared with its sorted predecessor, not with the last one kept, so close values
// chain: 0.00, 0.04, 0.08, 0.12 at one decimal leave only 0.00. The new length is returned.
int Sort_Doubles_Unique(int n, double* values, int ascending, int decimals) {
    if (n <= 0 || values == nullptr) return 0;
    Sort_Doubles(n, values, ascending);
    auto kept = Work_Array<double>(n);
    int count = 0;
    kept[count++] = values[0];
    for (int i = 1; i < n; ++i)
        if (Round_to_Decimals(values[i] - values[i - 1], decimals) != 0.0) kept[count++] = values[i];
    std::copy(kept.get(), kept.get() + count, values);
    return count;
}

int Sort_Value_Pairs(int n, double* values, int ascending, double* second, int tie, int decimals) {
    if (n <= 0 || values == nullptr || second == nullptr) return 0;
    auto first_copy = Work_Array<double>(n);
    auto second_copy = Work_Array<double>(n);
    auto index = Work_Array<int>(n);
    // The write-back at the end overwrites both arrays in sorted order, so it must read from
    // copies.
    std::copy(values, values + n, first_copy.get());
    std::copy(second, second + n, second_copy.get());
    Sort_Index_by_Values(n, first_copy.get(), index.get(), ascending);
    // Runs of first values that round to equal are reordered by the second value, ascending
    // whatever the main direction. At one decimal, (1.00, 5) and (1.02, 3) become (1.02, 3),
    // (1.00, 5).
    if (tie > 0) {
        int start = 0;
        while (start < n) {
            int end = start + 1;  // one past the run
            while (end < n && Round_to_Decimals(first_copy[index[end]] - first_copy[index[end - 1]], decimals) == 0.0)
                ++end;
            if (end - start >= 2) {
                const double* keys = second_copy.get();
                std::sort(index.get() + start, index.get() + end,
                          [keys](int a, int b) { return Less_Exact(keys[a], keys[b]); });
            }
            start = end;
        }
    }
    for (int i = 0; i < n; ++i) {
        values[i] = first_copy[index[i]];
        second[i] = second_copy[index[i]];
    }
    return 0;
}

void Swap_Doubles(double* a, double* b) {
    if (a == nullptr || b == nullptr) return;
    std::swap(*a, *b);
}

// The strict comparison keeps the first of equal extremes. Index 0 is also the answer for null or
// fewer than two values.
int Find_Extreme_Index(int n, const double* values, int largest) {
    if (n < 2 || values == nullptr) return 0;
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (largest ? values[i] > values[best] : values[i] < values[best]) best = i;
    return best;
}

double Safe_Power(double a, double b) {
    // This comes before the square shortcut, so a negative base gives 0 even when squared.
    if (a <= 0.0) return 0.0;
    if (b == 2.0) return a * a;
    return std::pow(a, b);
}

// Counts divisions by ten until the value drops below 1: 250 passes 25, 2.5, 0.25 and gives 3.
// Zero and negative numbers give 1. Rounding x - 1 to 8 decimals absorbs the drift of repeated
// multiplication by 0.1, which could otherwise miss an exact 1.
int Count_Decimal_Digits(int k) {
    double x = k;
    int count = 0;
    do {
        x *= 0.1;
        ++count;
    } while (std::floor((x - 1.0) * 1e8 + 0.5) * 1e-8 >= 0.0);
    return count;
}

// Keys must run in one direction. With keys 0, 10, 20 and values 0, 100, 300, x = 15 gives 100 +
// 200 / 10 * 5 = 200; x = 25 gives 400 extrapolated, 300 otherwise.
double Interpolate_in_Table(const double* table, int rows, int stride, double x, int key_column, int value_column,
                            int extrapolate) {
    if (table == nullptr || rows < 1 || stride < 1 || key_column < 0 || value_column < 0 || key_column >= stride ||
        value_column >= stride)
        return 0.0;
    auto k = [&](int i) { return table[static_cast<std::size_t>(i) * stride + key_column]; };
    auto v = [&](int i) { return table[static_cast<std::size_t>(i) * stride + value_column]; };
    if (rows == 1) return v(0);
    const int last = rows - 1;
    const bool ascending = k(last) > k(0);
    // Stays on the last interval when x lies past the final key, which is what extends that line.
    int a = last - 1;
    for (int i = 0; i < last; ++i) {
        if (ascending ? x <= k(i + 1) : x >= k(i + 1)) {
            a = i;
            break;
        }
    }
    int b = a + 1;
    if (!extrapolate) {
        const bool before = ascending ? x < k(0) - ROUNDING_TOLERANCE : x > k(0) + ROUNDING_TOLERANCE;
        const bool beyond = ascending ? x > k(last) + ROUNDING_TOLERANCE : x < k(last) - ROUNDING_TOLERANCE;
        if (before) a = b = 0;
        else if (beyond) a = b = last;
    }
    return Interpolate_Step(k(a), v(a), k(b), v(b), x);
}

// The first grid row holds the column keys from position 1 on, and its corner cell is not read;
// each later row starts with its x key. The two columns around y are interpolated at x, then the
// results are interpolated at y.
double Interpolate_in_Grid(const double* grid, int rows, int columns, double x, double y, int extrapolate) {
    if (grid == nullptr || rows < 1 || columns < 1) return 0.0;
    const int stride = columns + 1;
    auto key = [&](int j) { return grid[j]; };  // column key j = 1 .. columns
    const double* data = grid + stride;
    auto column_value = [&](int j) { return Interpolate_in_Table(data, rows, stride, x, 0, j, extrapolate); };
    if (columns == 1) return column_value(1);
    const bool descending = key(1) > key(2);
    int a = columns - 1;
    if (columns == 2) {
        a = 1;
    } else {
        for (int j = 1; j < columns; ++j) {
            if (descending ? y >= key(j + 1) : y <= key(j + 1)) {
                a = j;
                break;
            }
        }
    }
    int b = a + 1;
    // Clamping y to an edge column makes both ends of the final step identical; x is clamped
    // separately inside each column lookup.
    if (!extrapolate) {
        const bool before = descending ? y > key(1) + ROUNDING_TOLERANCE : y < key(1) - ROUNDING_TOLERANCE;
        const bool beyond = descending ? y < key(columns) - ROUNDING_TOLERANCE : y > key(columns) + ROUNDING_TOLERANCE;
        if (before) a = b = 1;
        else if (beyond) a = b = columns;
    }
    return Interpolate_Step(key(a), column_value(a), key(b), column_value(b), y);
}
