// Numerical kernels of the thin-walled section values: exact area moments of polygons,
// the section record (centroid, second moments, principal axes, Wagner integrals, box,
// section moduli), the regularised inverse of a 2 x 2 inertia matrix, and the plastic
// neutral axes with the plastic moduli of a centre-line model.
//
// Units: those of the model (cm, cm², cm⁴ ...); angles in radians. All functions are
// pure except Calc_Plastic_Axes, which reads the current model.
#pragma once

// Accumulator of polygon moments (sixteen values in this order).
struct DWQB_AREA_MOMENTS {
    double A = 0.0, Ay = 0.0, Az = 0.0;
    double Ayy = 0.0, Ayz = 0.0, Azz = 0.0;
    double Ayyy = 0.0, Ayyz = 0.0, Ayzz = 0.0, Azzz = 0.0;
    double y_min = 0.0, y_max = 0.0, z_min = 0.0, z_max = 0.0;
    double t_min = 0.0, t_max = 0.0;
};

// Section record of an analysed section (38 values, cm units).
struct DWQB_SECTION_RECORD {
    double A = 0.0;
    double y_s = 0.0, z_s = 0.0;                 // centroid
    double S_z = 0.0, S_y = 0.0;                 // ∫y dA, ∫z dA
    double I_y0 = 0.0, I_z0 = 0.0, I_yz0 = 0.0;  // about the reference axes y = 0, z = 0
    double I_y = 0.0, I_z = 0.0, I_yz = 0.0;     // centroidal
    double alpha = 0.0;                          // principal angle, -pi/4 .. pi/4
    double I_1 = 0.0, I_2 = 0.0;                 // I_1 about the principal axis xi nearest y
    double wagner_xi = 0.0;                      // (1/I_2) ∫ xi (xi² + eta²) dA
    double wagner_eta = 0.0;                     // (1/I_1) ∫ eta (xi² + eta²) dA
    double box_y_min = 0.0, box_y_max = 0.0, box_z_min = 0.0, box_z_max = 0.0;  // about centroid
    double t_min = 0.0, t_max = 0.0;
    // I_y/(z_min - z_s), I_y/(z_max - z_s), I_z/(y_min - y_s), I_z/(y_max - y_s), signed.
    double W_y_zmin = 0.0, W_y_zmax = 0.0, W_z_ymin = 0.0, W_z_ymax = 0.0;
    // Reciprocals of the smallest and largest unit stress of M_y and of M_z.
    double W_My_min = 0.0, W_My_max = 0.0, W_Mz_min = 0.0, W_Mz_max = 0.0;
    double xi_min = 0.0, xi_max = 0.0, eta_min = 0.0, eta_max = 0.0;  // principal box
    // I_1/eta_min, I_1/eta_max, I_2/xi_min, I_2/xi_max, signed.
    double W_1_min = 0.0, W_1_max = 0.0, W_2_min = 0.0, W_2_max = 0.0;
};
static_assert(sizeof(DWQB_SECTION_RECORD) == 38 * sizeof(double));

// Exact integral of y^a z^b over the triangle (origin, P1, P2), signed (positive when P1
// to P2 turns counter-clockwise about the origin); 0 <= a, b and a + b <= 3, else 0.
double Edge_Moment_Integral(int a, int b, double y1, double z1, double y2, double z2);

// Adds the ten moments of one polygon edge and extends the box (the first call, with
// *started == 0, sets it and sets *started = 1). Summed over the edges of a closed
// counter-clockwise polygon this gives the polygon's moments.
void Add_Edge_Moments(DWQB_AREA_MOMENTS* m, int* started, double y1, double z1, double y2, double z2);

// Fills a section record from a moment block (out cleared first). 0.
int Calc_Section_Record(const DWQB_AREA_MOMENTS* m, DWQB_SECTION_RECORD* out);

// Principal angle and moments from centroidal I_y, I_z, I_yz: alpha in [-pi/4, pi/4],
// I_1 belonging to the principal axis nearest the y axis.
void Calc_Principal_Axes(double I_y, double I_z, double I_yz, double* alpha, double* I_1, double* I_2);

// Regularises the symmetric matrix [[I_y, P], [P, I_z]] so that neither eigenvalue is
// below 1e-6 times the other in magnitude. 1 with the matrix unchanged; 0 when it was
// rebuilt. *inv = 1 / (product of the eigenvalues), 0 when that product is not positive.
int Regularise_Inertia(double* I_y, double* I_z, double* P, double* inv);

// Plastic neutral axes and plastic moduli of the current model's centre lines (each wall
// the straight line between its nodes with area t_mean x length). y_pl is the axis
// parallel to z, z_pl the one parallel to y; W_pl_y from the distances in z from z_pl.
void Calc_Plastic_Axes(double A, double y_start, double z_start, double* y_pl, double* z_pl, double* W_pl_y,
                       double* W_pl_z);

// Second moments of the wall from (y_a, z_a) to (y_e, z_e) taken as a rectangle of
// thickness t (t/2 to either side), about the origin, times 12: 12 I_y, 12 I_z, 12 I_yz.
// All 0 for a wall of zero length. Null outputs are skipped.
void Thick_Line_Inertia(double* I_y12, double* I_z12, double* I_yz12, double y_a, double y_e, double z_a, double z_e,
                        double t);

struct DWQB_LINE;

// Thin-walled integrals of the part of a line from s = -1 to s = x (the wall is its
// centre line with the local thickness as width; straight walls and circular arcs with
// linear thickness): A, ∫y dA, ∫z dA, ∫y² dA, ∫z² dA, ∫yz dA. All 0 for a null line;
// null outputs are skipped. Returns the line.
DWQB_LINE* Line_Section_Integrals(DWQB_LINE* line, double* A, double* Ay, double x, double* Az, double* Ayy,
                                  double* Azz, double* Ayz);
