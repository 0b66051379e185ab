// Bar tools of reinforced-concrete input: the standard bar diameters 6 to 32 mm, bar areas and
// counts, spacings. Diameters, lengths and spacings in m, areas in m². No module state.
// The sheet that sums chosen bars is sheetkit/rebar_area_sheet.h (it needs the window toolkit's
// text cells of the sheet kit, which lies above this folder).
#pragma once

// The standard diameters: 0.006, 0.008, 0.010, 0.012, 0.014, 0.016, 0.020, 0.025, 0.028, 0.032 m.
inline constexpr int REBAR_DIAMETERS = 10;
// The largest standard diameter below d; 0.032 above 0.032; -1 for d of 0.006 or less.
double Get_Smaller_Bar_Diameter(double d);
double Get_Bar_Axis_Distance(double cover, double stirrup, unsigned count, double d);
// Counts are 0 for a diameter (or a bundle) without area.
int Get_Bar_Count_for_Area(double A, double d);
int Get_Bundle_Count_for_Area(double A, double d, int n, double A0);
double Get_Area_per_Spacing(double s, double d);
double Get_Area_per_Spacing_Rounded(double s, double d);
double Get_Bars_Area(int n, double d);
double Get_Bundles_Area(int n, int k, double d);
// First index i with m x (n bars of d_i) >= A; -1 when none.
int Find_Bar_Diameter_for_Area(double A, int n, int m);
// The first pair (count from n upwards, index first..last) with A <= m x (count bars of d_i).
// Returns the count (also in n_out; i_out the index), or 0 with i_out -1 when no count up to
// REBAR_COUNT_LIMIT reaches the area (a factor m of 0 or less never does).
inline constexpr int REBAR_COUNT_LIMIT = 10000;
int Find_Bar_Count_and_Diameter(double A, int n, int first, int last, int m, int* n_out, int* i_out);
// max(2, int(L / s + 1)); 2 for a spacing of 0 or less.
int Get_Bar_Count_for_Length(double L, double s);
int Get_Bar_Count_in_Width(double b, double e, double s, double d);
double Get_Circle_Bar_Spacing(int n, double r);  // 1e100 for n <= 0
double Get_Line_Bar_Spacing(int n, double L);    // 1e100 for n < 2
// int(pi / arcsin(s / (2 r))); 1 when the spacing exceeds the diameter, 0 for s or r <= 0.
int Get_Circle_Bar_Count(double s, double r);
