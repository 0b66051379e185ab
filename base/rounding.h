// Rounding, tolerant comparison and sorting, extreme values, interpolation in tables.
//
// Values closer than ROUNDING_TOLERANCE count as equal in the comparators and interpolations.
// The sorts are not stable; the order of values closer than the tolerance is not defined.
// Index sorts keep module state (the sorted key array): single-threaded, no nesting.
#pragma once

inline constexpr double ROUNDING_TOLERANCE = 1e-5;
// Answer of the interpolations for a jump in a table (equal keys, different values): callers
// treat a result of this size as the absence of a finite value.
inline constexpr double INTERPOLATION_JUMP = 1e100;

// A utilisation below UTILISATION_LIMIT counts as 1: the report prints utilisations with three
// decimals, and a check is not failed by what lies beyond them.
inline constexpr double UTILISATION_LIMIT = 1.001;
// u in (1, UTILISATION_LIMIT) becomes exactly 1; every other value (a NaN too) is returned as it is.
inline double Counted_Utilisation(double u) { return u > 1.0 && u < UTILISATION_LIMIT ? 1.0 : u; }

// x rounded to n decimals; halves go towards plus infinity (-2.5 with 0 decimals gives -2).
// n < 0 rounds to multiples of 10^-n. Values too large to carry n decimals come back unchanged.
double Round_to_Decimals(double x, int n);

// qsort comparators on two doubles: 0 when they differ by less than ROUNDING_TOLERANCE;
// ascending: 1 when the first is larger; descending: 1 when the first is smaller.
int Compare_Doubles_Asc(const void* a, const void* b);
int Compare_Doubles_Desc(const void* a, const void* b);
// As above on two int indexes into the array of the last index sort.
int Compare_Indexed_Doubles_Asc(const void* index_a, const void* index_b);
int Compare_Indexed_Doubles_Desc(const void* index_a, const void* index_b);
int Compare_Indexed_Ints_Asc(const void* index_a, const void* index_b);
int Compare_Indexed_Ints_Desc(const void* index_a, const void* index_b);

// Fills index[0..n-1] with 0..n-1 and sorts it by ascending values; values stay in place.
void Sort_Index_Ascending(const double* values, int* index, int n);
// The same, ascending (flag set) or descending.
void Sort_Index_by_Values(int n, const double* values, int* index, int ascending);
void Sort_Index_by_Ints(int n, const int* values, int* index, int ascending);
// Sorts values in place.
void Sort_Doubles(int n, double* values, int ascending);
// Sorts in place and moves the distinct values to the front; returns their number. A value is
// distinct when its distance to its predecessor, rounded to decimals, is not zero (a chain of
// small steps collapses onto its first value). The entries behind keep their sorted values.
int Sort_Doubles_Unique(int n, double* values, int ascending, int decimals);
// Sorts the pairs (values[i], second[i]) by values; with tie > 0, runs of values equal when
// rounded to decimals are ordered by ascending second values. Returns 0.
int Sort_Value_Pairs(int n, double* values, int ascending, double* second, int tie, int decimals);

void Swap_Doubles(double* a, double* b);
// Index of the largest (flag set) or smallest value; the first one on ties; 0 for n < 2.
int Find_Extreme_Index(int n, const double* values, int largest);
// a^b; 0 for a <= 0; a*a for b == 2.
double Safe_Power(double a, double b);
// Number of decimal digits of a positive k; 1 for 0 and negative numbers.
int Count_Decimal_Digits(int k);

// Linear interpolation at x in a table of rows (>= 2) rows of stride doubles each: keys in column
// key_column (ascending or descending), values in value_column. Without extrapolation an x beyond
// the key range (by more than the tolerance) takes the nearest end value. A jump (equal keys,
// different values) gives +INTERPOLATION_JUMP for x >= 0, -INTERPOLATION_JUMP for x < 0.
double Interpolate_in_Table(const double* table, int rows, int stride, double x, int key_column, int value_column,
                            int extrapolate);
// Bilinear interpolation in a grid of (rows + 1) x (columns + 1) doubles: first line an unused
// number and the column keys, then per row its key (x) and one value per column (y).
double Interpolate_in_Grid(const double* grid, int rows, int columns, double x, double y, int extrapolate);
