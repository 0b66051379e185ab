// The small sheet "Bew.fläche Stabstahl": the user enters how many bars of 6 to 28 mm diameter
// to take, sees the area of each row and their sum, and takes the sum with OK.
//
// Areas in m². The counts (whole numbers 0..99) and the sheet's place on the screen are kept
// for the whole program run; the first call centres the sheet on the screen. Needs the
// property sheets (Init_Prop_Sheets); runs modally on the window library's event queue.
#pragma once

#include <string>

inline constexpr int REBAR_AREA_ROWS = 9;  // 6, 8, 10, 12, 14, 16, 20, 25, 28 mm

// The summed area of the chosen bars (each row round6(n π/4 d²)), or -1 when cancelled
// (cancel button or Escape). The counts entered stay for the next call either way.
double Pick_Rebar_Area();

// The text of an area cell: "%6.2f cm²" of the area in cm² (code-page bytes).
std::string Rebar_Area_Cell_Text(double area_m2);
// Test access: the kept bar count of a row (0..8), set and read; the sum text shown last.
void Set_Rebar_Area_Count(int row, double count);
double Get_Rebar_Area_Count(int row);
std::string Last_Rebar_Area_Sum_Text();
