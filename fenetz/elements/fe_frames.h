// Geometric frames of element instances: the affine map from reference coordinates
// to the plane and its inverse, inside tests, and vector turns between global and
// line axes. Geometry is unit-free (the design program passes mm); angles are radians,
// counter-clockwise from the global x axis. Frames are plain values owned by the caller.
#pragma once

// Interval 0..1 onto x0..x_end.
struct INTERVAL_FRAME {
    double x0 = 0.0;
    double dx = 0.0;
    double inv_dx = 0.0;  // 0 when dx = 0
    double length = 0.0;
};

// Segment P1 -> P2.
struct LINE_FRAME {
    double x1 = 0.0, y1 = 0.0;
    double dx = 0.0, dy = 0.0;
    double dx_L2 = 0.0, dy_L2 = 0.0;  // dx / L^2, dy / L^2; 0 when L = 0
    double L = 0.0;
};

// Triangle P = P1 + xi (P2 - P1) + eta (P3 - P1).
struct TRI3_FRAME {
    double x1 = 0.0, y1 = 0.0;
    double J11 = 0.0, J12 = 0.0, J21 = 0.0, J22 = 0.0;  // columns: the edges from P1
    double I11 = 0.0, I12 = 0.0, I21 = 0.0, I22 = 0.0;  // inverse; all equal det (0) when det = 0
    double det = 0.0;                                   // twice the signed area, > 0 counter-clockwise
};

// Quadrilateral: its four corners (x, y) in order.
struct QUAD4_FRAME {
    double p[8] = {};
};

constexpr double FE_INSIDE_LOW = -1e-6;
constexpr double FE_INSIDE_HIGH = 1.000001;

int Init_Interval_Frame(INTERVAL_FRAME* frame, const double* x0, const double* x_end);
double Interval_Length(const double* a, const double* b);
void Interval_Point(const INTERVAL_FRAME* frame, const double* t, double* out);
void Interval_Param(const INTERVAL_FRAME* frame, const double* x, double* out);
int Interval_Param_Inside(const INTERVAL_FRAME* frame, const double* x, double* out /* or null */);
int Param_Inside(const double* t);

int Init_Line_Frame(LINE_FRAME* frame, const double* P1, const double* P2);
void Get_Line_Ends(const LINE_FRAME* frame, double* P1, double* P2);
double Point_Distance(const double* P, const double* Q);
void Line_Point(const LINE_FRAME* frame, const double* t, double* out);
void Line_Param(const LINE_FRAME* frame, const double* P, double* out);
int Line_Param_Inside(const LINE_FRAME* frame, const double* P, double* out /* or null */);
double Calc_Line_Angle(const LINE_FRAME* frame);
void Get_Global_to_Line_Matrix(const LINE_FRAME* frame, double out[4]);
void Get_Line_to_Global_Matrix(const LINE_FRAME* frame, double out[4]);
void Line_Vector_to_Global(const LINE_FRAME* frame, double v[2]);
void Global_Vector_to_Line(const LINE_FRAME* frame, double v[2]);
void Rotate_to_Global_Axes(const LINE_FRAME* frame, double* v, int step, int count);
void Rotate_to_Line_Axes(const LINE_FRAME* frame, double* v, int step, int count);
void Copy_Base_and_Difference(const double* values, int values_step, double* out, int out_step, int n);
void Line_Values_to_Local(const double* src, int src_step, double* dst, int dst_step, int n);

int Init_Tri3_Frame(TRI3_FRAME* frame, const double* P1, const double* P2, const double* P3);
void Get_Tri3_Corners(const TRI3_FRAME* frame, double* P1, double* P2, double* P3);
double Triangle_Area2(const double* P1, const double* P2, const double* P3);
void Tri3_Point(const TRI3_FRAME* frame, const double xi_eta[2], double* out);
void Tri3_Local_Coords(const TRI3_FRAME* frame, const double* P, double* out);
int Tri3_Local_Coords_Inside(const TRI3_FRAME* frame, const double* P, double* out /* or null */);
int Tri3_Coords_Inside(const double xi_eta[2]);
int Barycentric_Inside(const double lambda[3]);
void Tri3_Bounding_Box(const TRI3_FRAME* frame, double out[4]);
void Tri3_Values_to_Local(const double* src, int src_step, double* dst, int dst_step, int n);
void Linear_Field_to_Tri3(const TRI3_FRAME* frame, const double* coefficients, int start, double* out, int out_step,
                          int n);
double Local_Segment_Length(const TRI3_FRAME* frame, const double* A, const double* B);
double Local_Triangle_Area2(const TRI3_FRAME* frame, const double* A, const double* B, const double* D);

int Init_Quad4_Frame(QUAD4_FRAME* frame, const double* P1, const double* P2, const double* P3, const double* P4);
// Triangle-frame layout at one point of a quadrilateral from its four shape values N (step a)
// and derivative pairs dN (step b); nonzero when det is not 0.
int Init_Quad4_Point_Frame(TRI3_FRAME* frame, const QUAD4_FRAME* quad, const double* N, int a, const double* dN, int b);

// Per output: out[j] = sum_k lambda_k p_k[j] + (1 - sum_k lambda_k) p_n[j], j < width.
void Barycentric_Interpolate(int n, const double* p, int s, const double* lambda, int t, double* out, int out_step,
                             int width, int count);
