// Closed-form section values of shapes described by a few dimensions: the solid rectangle's
// St. Venant torsion (series solution), the 17 values of simple solid shapes (rectangle,
// circle or ring, and a few plate shapes) that stand in for a thin-walled model, and the
// plate-sum values of the parametrised I, T, channel, angle, Z, rectangular hollow, tube
// and general I shapes.
//
// Units are those of the dimensions (cm in this program): areas cm², second moments cm⁴,
// moduli cm³; the values record of Calc_Simple_Section_Values (kind 99) is in metres and is
// converted to cm. Pure functions, no module state.
#pragma once

// St. Venant torsion constant (*I_T, may be null) and torsional section modulus (returned)
// of a solid a x b rectangle; the sides may be given in either order. Both 0 when a side is
// not above 0.
double Calc_Rectangle_Torsion(double* I_T, double a, double b);

// Positions in the result array of Calc_Simple_Section_Values.
enum SIMPLE_SECTION_VALUE : int {
    SSV_A = 0,
    SSV_W_T,        // torsional section modulus
    SSV_W_Y_PLUS,   // I_y / z_+
    SSV_W_Y_MINUS,  // I_y / z_- (z_- < 0: negative)
    SSV_W_Z_PLUS,   // I_z / y_+
    SSV_W_Z_MINUS,  // I_z / y_-
    SSV_A_VZ,       // shear area for V_z (largest stress = V / A_v)
    SSV_A_VY,       // shear area for V_y
    SSV_I_Y,
    SSV_I_Z,
    SSV_I_T,
    SSV_Y_REF,  // 0
    SSV_Z_S,    // centroid's distance from the face z is measured from
    SSV_Y_MIN,  // -e/2
    SSV_Y_MAX,  // e/2
    SSV_ZERO,   // 0
    SSV_HEIGHT,
    SSV_COUNT
};
static_assert(SSV_COUNT == 17);

// Kinds of Calc_Simple_Section_Values.
inline constexpr int SIMPLE_RECTANGLE = 1;  // dims: width, height
inline constexpr int SIMPLE_T = 2;          // flange width, web height, web t, flange t
inline constexpr int SIMPLE_I = 3;          // t_1, b_1, web height, t_w, t_2, b_2
inline constexpr int SIMPLE_CIRCLE = 4;     // outer diameter, inner diameter (0 solid)
inline constexpr int SIMPLE_VALUES = 99;    // A, I_y, I_z, I_T, width, height, -, -, -,
                                            // W_y+, W_y-, W_z+, W_z- (metres)

// Fills out[0] .. out[n-1] (SIMPLE_SECTION_VALUE order); n above 17 clears the entries from
// 17 up to n. Any other kind: out[0] = 1e4 dims[0], out[2] = 1e6 dims[3], out[3] = 1e6
// dims[2], the rest 0. Returns 0; nothing is written for null arrays or n below 1.
int Calc_Simple_Section_Values(int kind, const float dims[], double out[], int n);

// Request and result bits of Calc_Parametric_Section_Values.
inline constexpr int PSV_VALUES = 0x2;
inline constexpr int PSV_TORSION = 0x4;

struct PARAMETRIC_SECTION_VALUES {
    int flags = 0;            // PSV_* bits of the results present
    double b = 0.0, h = 0.0;  // outer width and height
    double A = 0.0;
    double y_s = 0.0, z_s = 0.0;  // centroid from the middle of the bounding box
    double I_T = 0.0;
    double alpha = 0.0;  // principal angle (rad), within +-pi/4
    double I_1 = 0.0, I_2 = 0.0;
    double W_1_plus = 0.0, W_1_minus = 0.0;  // I_1 / extreme coordinates across the 1-axis
    double W_2_plus = 0.0, W_2_minus = 0.0;  // I_2 / extreme coordinates across the 2-axis
    double plastic[2] = {0.0, 0.0};          // never filled here
    double I_w = 0.0;                        // never filled here
};

// Values of a parametrised shape by section code: 1 I, 2 T, 3 channel, 5 angle, 6 Z
// (h, b, t_w, t_f; Z with b the total width), 4 rectangular hollow (h, b, t_w side walls,
// t_f top and bottom), 7 tube (D, -, t), 13 general I (h, t_o, t_u, t_w, b_o, b_u).
// Returns 1 when computed; 0 (record cleared) for a null record or dims or another code.
int Calc_Parametric_Section_Values(int code, const float dims[], int request, PARAMETRIC_SECTION_VALUES* out);
