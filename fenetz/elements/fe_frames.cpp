/*
 * Builds affine maps from reference coordinates to global positions for intervals, line segments
 * and triangles, and evaluates them in both directions. An initialiser stores the origin, the edge
 * differences and a precomputed inverse in the caller's frame; the point, parameter, rotation and
 * bounding-box functions only read that frame, so it must be filled first. A degenerate shape
 * makes its interval, line or triangle initialiser return 0, yet the inverse terms are set to
 * zero, so later inverse maps yield zeros instead of dividing by zero. A quadrilateral keeps just
 * its corners and gets a triangle-style frame for one evaluation point at a time. The value
 * helpers rewrite nodal rows as a base row plus differences, which fits the same reference
 * coordinates.
 */
#include "fenetz/elements/fe_frames.h"

#include <cstddef>
#include <algorithm>
#include <cmath>

namespace {

// Both bounds are inclusive, and a NaN parameter fails both comparisons and counts as outside.
bool Inside(double t) { return t >= FE_INSIDE_LOW && t <= FE_INSIDE_HIGH; }

void Fill_Inverse(TRI3_FRAME* f) {
    f->det = f->J11 * f->J22 - f->J12 * f->J21;
    // The test is for exact zero, so a nearly flat triangle still gets an inverse, with very large
    // entries.
    if (f->det != 0.0) {
        const double r = 1.0 / f->det;
        f->I11 = f->J22 * r;
        f->I12 = -f->J12 * r;
        f->I21 = -f->J21 * r;
        f->I22 = f->J11 * r;
    } else {
        f->I11 = f->I12 = f->I21 = f->I22 = f->det;
    }
}

}  // namespace

int Init_Interval_Frame(INTERVAL_FRAME* frame, const double* x0, const double* x_end) {
    frame->x0 = *x0;
    frame->dx = *x_end - *x0;
    frame->inv_dx = frame->dx != 0.0 ? 1.0 / frame->dx : 0.0;
    // The length keeps the sign of dx: an interval from 5 to 2 has length -3.
    frame->length = frame->dx;
    return frame->dx != 0.0;
}

double Interval_Length(const double* a, const double* b) { return *b - *a; }

void Interval_Point(const INTERVAL_FRAME* frame, const double* t, double* out) { *out = frame->x0 + frame->dx * *t; }

// In a zero-length interval inv_dx is 0, so every finite x maps to parameter 0.
void Interval_Param(const INTERVAL_FRAME* frame, const double* x, double* out) {
    *out = (*x - frame->x0) * frame->inv_dx;
}

int Interval_Param_Inside(const INTERVAL_FRAME* frame, const double* x, double* out) {
    double t = 0.0;
    Interval_Param(frame, x, &t);
    // The parameter is handed back even when the point lies outside; pass null if only the test is
    // wanted.
    if (out != nullptr) *out = t;
    return Inside(t);
}

int Param_Inside(const double* t) { return Inside(*t); }

int Init_Line_Frame(LINE_FRAME* frame, const double* P1, const double* P2) {
    frame->x1 = P1[0];
    frame->y1 = P1[1];
    frame->dx = P2[0] - P1[0];
    frame->dy = P2[1] - P1[1];
    const double L2 = frame->dx * frame->dx + frame->dy * frame->dy;
    frame->L = std::sqrt(L2);
    // Dividing the direction by the squared length lets Line_Param get the normalised parameter
    // from one dot product. For (0,0) to (3,4) the stored pair is 0.12 and 0.16, and the end point
    // gives 3 * 0.12 + 4 * 0.16 = 1.
    if (L2 > 0.0) {
        const double r = 1.0 / L2;
        frame->dx_L2 = frame->dx * r;
        frame->dy_L2 = frame->dy * r;
    } else {
        frame->dx_L2 = frame->dy_L2 = 0.0;
    }
    return frame->L != 0.0;
}

void Get_Line_Ends(const LINE_FRAME* frame, double* P1, double* P2) {
    P1[0] = frame->x1;
    P1[1] = frame->y1;
    P2[0] = frame->x1 + frame->dx;
    P2[1] = frame->y1 + frame->dy;
}

double Point_Distance(const double* P, const double* Q) { return std::hypot(Q[0] - P[0], Q[1] - P[1]); }

void Line_Point(const LINE_FRAME* frame, const double* t, double* out) {
    out[0] = frame->x1 + *t * frame->dx;
    out[1] = frame->y1 + *t * frame->dy;
}

// Projects P orthogonally onto the line, so the distance from the line does not show in the
// result.
void Line_Param(const LINE_FRAME* frame, const double* P, double* out) {
    *out = (P[0] - frame->x1) * frame->dx_L2 + (P[1] - frame->y1) * frame->dy_L2;
}

int Line_Param_Inside(const LINE_FRAME* frame, const double* P, double* out) {
    double t = 0.0;
    Line_Param(frame, P, &t);
    if (out != nullptr) *out = t;
    return Inside(t);
}

double Calc_Line_Angle(const LINE_FRAME* frame) {
    if (frame->L == 0.0) return 0.0;
    return std::atan2(frame->dy, frame->dx);
}

namespace {

// A zero-length line yields two zero cosines, so the matrices and rotations built on them turn
// every finite vector into zero.
void Line_Cosines(const LINE_FRAME* f, double* cx, double* cy) {
    if (f->L == 0.0) {
        *cx = *cy = 0.0;
        return;
    }
    *cx = f->dx / f->L;
    *cy = f->dy / f->L;
}

}  // namespace

// Row-major; the rows are the line's unit direction and its left-hand normal.
// Get_Line_to_Global_Matrix returns the transpose, which is the inverse for a line of nonzero
// length.
void Get_Global_to_Line_Matrix(const LINE_FRAME* frame, double out[4]) {
    double cx, cy;
    Line_Cosines(frame, &cx, &cy);
    out[0] = cx;
    out[1] = cy;
    out[2] = -cy;
    out[3] = cx;
}

void Get_Line_to_Global_Matrix(const LINE_FRAME* frame, double out[4]) {
    double cx, cy;
    Line_Cosines(frame, &cx, &cy);
    out[0] = cx;
    out[1] = -cy;
    out[2] = cy;
    out[3] = cx;
}

void Line_Vector_to_Global(const LINE_FRAME* frame, double v[2]) {
    double cx, cy;
    Line_Cosines(frame, &cx, &cy);
    // Both components are copied first because v is overwritten in place and the second result
    // still needs the old v[0].
    const double a = v[0], b = v[1];
    v[0] = cx * a - cy * b;
    v[1] = cy * a + cx * b;
}

void Global_Vector_to_Line(const LINE_FRAME* frame, double v[2]) {
    double cx, cy;
    Line_Cosines(frame, &cx, &cy);
    const double a = v[0], b = v[1];
    v[0] = cx * a + cy * b;
    v[1] = cx * b - cy * a;
}

// Rotates count vectors in place, their starts lying step doubles apart.
void Rotate_to_Global_Axes(const LINE_FRAME* frame, double* v, int step, int count) {
    for (int i = 0; i < count; ++i) Line_Vector_to_Global(frame, v + static_cast<std::ptrdiff_t>(i) * step);
}

void Rotate_to_Line_Axes(const LINE_FRAME* frame, double* v, int step, int count) {
    for (int i = 0; i < count; ++i) Global_Vector_to_Line(frame, v + static_cast<std::ptrdiff_t>(i) * step);
}

// Afterwards the value at parameter t is out[i] + t * out[out_step + i]; end values 3 and 7 become
// 3 and 4. Each pair is read before it is written, so converting in place works with equal steps
// of at least n.
void Copy_Base_and_Difference(const double* values, int values_step, double* out, int out_step, int n) {
    for (int i = 0; i < n; ++i) {
        const double a = values[i];
        const double b = values[values_step + i];
        out[i] = a;
        out[out_step + i] = b - a;
    }
}

void Line_Values_to_Local(const double* src, int src_step, double* dst, int dst_step, int n) {
    Copy_Base_and_Difference(src, src_step, dst, dst_step, n);
}

// The determinant is positive for counterclockwise corners and negative for clockwise ones; both
// are accepted, and only an exact zero returns 0.
int Init_Tri3_Frame(TRI3_FRAME* frame, const double* P1, const double* P2, const double* P3) {
    frame->x1 = P1[0];
    frame->y1 = P1[1];
    frame->J11 = P2[0] - P1[0];
    frame->J12 = P3[0] - P1[0];
    frame->J21 = P2[1] - P1[1];
    frame->J22 = P3[1] - P1[1];
    Fill_Inverse(frame);
    return frame->det != 0.0;
}

void Get_Tri3_Corners(const TRI3_FRAME* frame, double* P1, double* P2, double* P3) {
    P1[0] = frame->x1;
    P1[1] = frame->y1;
    P2[0] = frame->x1 + frame->J11;
    P2[1] = frame->y1 + frame->J21;
    P3[0] = frame->x1 + frame->J12;
    P3[1] = frame->y1 + frame->J22;
}

// Twice the signed area, the same quantity as the frame's determinant: (0,0), (1,0), (0,1) gives
// 1, and swapping two corners flips the sign.
double Triangle_Area2(const double* P1, const double* P2, const double* P3) {
    return (P2[0] - P1[0]) * (P3[1] - P1[1]) + (P3[0] - P1[0]) * (P1[1] - P2[1]);
}

void Tri3_Point(const TRI3_FRAME* frame, const double xi_eta[2], double* out) {
    const double xi = xi_eta[0], eta = xi_eta[1];
    out[0] = frame->x1 + frame->J11 * xi + frame->J12 * eta;
    out[1] = frame->y1 + frame->J21 * xi + frame->J22 * eta;
}

void Tri3_Local_Coords(const TRI3_FRAME* frame, const double* P, double* out) {
    const double dx = P[0] - frame->x1, dy = P[1] - frame->y1;
    const double xi = frame->I11 * dx + frame->I12 * dy;
    const double eta = frame->I21 * dx + frame->I22 * dy;
    out[0] = xi;
    out[1] = eta;
}

// The upper bound on the sum stands for the third edge, where 1 - xi - eta reaches zero.
int Tri3_Coords_Inside(const double xi_eta[2]) {
    return xi_eta[0] >= FE_INSIDE_LOW && xi_eta[1] >= FE_INSIDE_LOW && xi_eta[0] + xi_eta[1] <= FE_INSIDE_HIGH;
}

int Tri3_Local_Coords_Inside(const TRI3_FRAME* frame, const double* P, double* out) {
    double c[2];
    Tri3_Local_Coords(frame, P, c);
    if (out != nullptr) {
        out[0] = c[0];
        out[1] = c[1];
    }
    return Tri3_Coords_Inside(c);
}

int Barycentric_Inside(const double lambda[3]) {
    return lambda[0] >= FE_INSIDE_LOW && lambda[1] >= FE_INSIDE_LOW && lambda[2] >= FE_INSIDE_LOW &&
           lambda[0] + lambda[1] + lambda[2] <= FE_INSIDE_HIGH;
}

// Output order is min x, min y, max x, max y.
void Tri3_Bounding_Box(const TRI3_FRAME* frame, double out[4]) {
    double P1[2], P2[2], P3[2];
    Get_Tri3_Corners(frame, P1, P2, P3);
    out[0] = std::min({P1[0], P2[0], P3[0]});
    out[1] = std::min({P1[1], P2[1], P3[1]});
    out[2] = std::max({P1[0], P2[0], P3[0]});
    out[3] = std::max({P1[1], P2[1], P3[1]});
}

// The rows become the coefficients of 1, xi and eta: corner values 2, 5, 9 turn into 2, 3, 7.
void Tri3_Values_to_Local(const double* src, int src_step, double* dst, int dst_step, int n) {
    for (int i = 0; i < n; ++i) {
        const double v0 = src[i], v1 = src[src_step + i], v2 = src[2 * src_step + i];
        dst[i] = v0;
        dst[dst_step + i] = v1 - v0;
        dst[2 * dst_step + i] = v2 - v0;
    }
}

// Substitutes the frame's map into v0 + vx x + vy y, giving coefficients of 1, xi and eta. With
// corners (1,1), (3,1), (1,2), the field 1 + 2x + 3y becomes 6, 4, 3; at the second corner 6 + 4 =
// 10 agrees with 1 + 6 + 3.
void Linear_Field_to_Tri3(const TRI3_FRAME* frame, const double* coefficients, int start, double* out, int out_step,
                          int n) {
    for (int i = 0; i < n; ++i) {
        const double v0 = coefficients[i], vx = coefficients[start + i], vy = coefficients[2 * start + i];
        out[i] = v0 + vx * frame->x1 + vy * frame->y1;
        out[out_step + i] = vx * frame->J11 + vy * frame->J21;
        out[2 * out_step + i] = vx * frame->J12 + vy * frame->J22;
    }
}

double Local_Segment_Length(const TRI3_FRAME* frame, const double* A, const double* B) {
    double PA[2], PB[2];
    Tri3_Point(frame, A, PA);
    Tri3_Point(frame, B, PB);
    return Point_Distance(PA, PB);
}

// The result is signed: it follows the orientation of A, B, D and the sign of the frame's
// determinant.
double Local_Triangle_Area2(const TRI3_FRAME* frame, const double* A, const double* B, const double* D) {
    double PA[2], PB[2], PD[2];
    Tri3_Point(frame, A, PA);
    Tri3_Point(frame, B, PB);
    Tri3_Point(frame, D, PD);
    return Triangle_Area2(PA, PB, PD);
}

int Init_Quad4_Frame(QUAD4_FRAME* frame, const double* P1, const double* P2, const double* P3, const double* P4) {
    const double* P[4] = {P1, P2, P3, P4};
    for (int k = 0; k < 4; ++k) {
        frame->p[2 * k] = P[k][0];
        frame->p[2 * k + 1] = P[k][1];
    }
    // No inverse is formed here because the Jacobian varies over a general quadrilateral;
    // Init_Quad4_Point_Frame computes it per point.
    return 1;
}

// N holds four shape values a doubles apart, dN four (xi, eta) derivative pairs b apart. The
// origin becomes the mapped point itself, not a corner, so the triangle functions applied to this
// frame work with offsets from that point in the linearised map.
int Init_Quad4_Point_Frame(TRI3_FRAME* frame, const QUAD4_FRAME* quad, const double* N, int a, const double* dN,
                           int b) {
    double x1 = 0, y1 = 0, J11 = 0, J12 = 0, J21 = 0, J22 = 0;
    for (int k = 0; k < 4; ++k) {
        const double xk = quad->p[2 * k], yk = quad->p[2 * k + 1];
        const double n = N[static_cast<std::ptrdiff_t>(k) * a];
        const double dxi = dN[static_cast<std::ptrdiff_t>(k) * b], deta = dN[static_cast<std::ptrdiff_t>(k) * b + 1];
        x1 += n * xk;
        y1 += n * yk;
        J11 += xk * dxi;
        J12 += xk * deta;
        J21 += yk * dxi;
        J22 += yk * deta;
    }
    frame->x1 = x1;
    frame->y1 = y1;
    frame->J11 = J11;
    frame->J12 = J12;
    frame->J21 = J21;
    frame->J22 = J22;
    Fill_Inverse(frame);
    return frame->det != 0.0;
}

// Each weight set holds n values, and row n of p takes the remainder 1 - sum, so p needs n + 1
// rows. With n = 2, weights 0.2 and 0.3 and rows 10, 20, 40, the result is 0.5 * 40 + 2 + 6 = 28.
// The output must not overlap p or the weights, which are read again for later columns.
void Barycentric_Interpolate(int n, const double* p, int s, const double* lambda, int t, double* out, int out_step,
                             int width, int count) {
    for (int c = 0; c < count; ++c) {
        const double* l = lambda + static_cast<std::ptrdiff_t>(c) * t;
        double* o = out + static_cast<std::ptrdiff_t>(c) * out_step;
        double sum = 0.0;
        for (int k = 0; k < n; ++k) sum += l[k];
        for (int j = 0; j < width; ++j) {
            double v = (1.0 - sum) * p[static_cast<std::ptrdiff_t>(n) * s + j];
            for (int k = 0; k < n; ++k) v += l[k] * p[static_cast<std::ptrdiff_t>(k) * s + j];
            o[j] = v;
        }
    }
}
