// Number tools of the cross-section programs.
#include "material/ctools.h"

#include <algorithm>
#include <cmath>

namespace {

// Absolute tolerance, not scaled to the size of the values compared.
constexpr double kEps = 1e-6;

// Interpolate_Linear without the result mapping: 1 in range, 0 out of range, -1 no value.
int Interpolate_State(double x1, double y1, double x2, double y2, double x, double* y) {
    // The slope is used only when x1 and x2 differ by at least kEps; the later branches avoid
    // dividing by almost zero.
    const double dx = x2 - x1, d = x - x1, dy = y2 - y1;
    if (std::fabs(dx) >= kEps) *y = y1 + dy * d / dx;
    else if (std::fabs(d) < kEps) *y = (y1 + y2) / 2;
    else if (std::fabs(dy) < kEps) *y = y1 + d;
    else {
        *y = 0;
        return -1;
    }
    // The product is negative only when x lies outside x1 and x2, in whichever order they stand.
    // The slack grows with the result: for 0 to 10 and x = 12 the product is -24, out of range for
    // y = 100, whose slack is 0.01. The extrapolated y stays stored.
    return d * (x2 - x) >= -0.0001 * std::fabs(*y) ? 1 : 0;
}

}  // namespace

// ---- numbers -----------------------------------------------------------------------------------

double Square(double x) { return x * x; }
double Cube(double x) { return x * x * x; }

double* Swap_Values(double* a, double* b) {
    std::swap(*a, *b);
    return a;
}

int Sign_with_Tolerance(double x) { return x < -kEps ? -1 : (x > kEps ? 1 : 0); }

double Round_to_Step(double x, double step) {
    // A step of 0 is treated as 1, which avoids the division by zero.
    const double k = step == 0 ? 1.0 : 1.0 / step;
    const double s = x < 0 ? -1.0 : 1.0;
    // The sign is taken off first, so both signs round alike. With step 5, 12.3 gives 2.46 + 0.56
    // = 3.02, cut to 3 and returned as 15; -12.3 gives -15.
    return s * std::trunc(std::fabs(x) * k + 0.5555555555555556) / k;
}

int Solve_Quadratic(double p, double q, double* x1, double* x2) {
    // For p = -5 and q = 6 this is 0.25, giving the roots 3 and 2.
    const double disc = p * p / 4 - q;
    if (disc < 0) {
        *x1 = *x2 = 0;
        return 1;
    }
    *x1 = -p / 2 + std::sqrt(disc);
    *x2 = -p / 2 - std::sqrt(disc);
    return 0;
}

double Integrate_Simpson(double a, double b, int n, const double f[]) {
    if (b == a || n <= 0) return 0;  // no values: nothing to integrate
    if (n == 1) return f[0];
    if (n == 2) return (f[0] + f[1]) / 2;
    // Simpson's rule needs an even number of intervals. Five values give m = 4, the weights 1, 4,
    // 2, 4, 1 and the divisor 12.
    const int m = 2 * ((n - 1) / 2);
    double sum = f[0] + f[m];
    for (int i = 1; i < m; ++i) sum += (i % 2 ? 4 : 2) * f[i];
    return sum * (b - a) / (3 * m);
}

double Choose_Drawing_Scale(double width, double height, double space_width, double space_height, int exact) {
    const double qx = space_width > 0.999 ? 100 * width / space_width : 0;
    const double qy = space_height > 0.999 ? 100 * height / space_height : 0;
    // Adding 0.999 before the cut rounds up: 7.2 becomes 8, while 7 stays 7.
    int big_b = static_cast<int>(std::max(qx, qy) + 0.999);
    if (big_b < 1) big_b = 1;  // an empty drawing or no space: full size rather than 100/0
    if (exact) return 100.0 / big_b;
    static const int kSeries[10] = {1, 2, 3, 4, 5, 10, 15, 20, 25, 30};
    for (int k : kSeries)
        if (k >= big_b) return 100.0 / k;
    // Above 30 the series goes on in steps of 5: 31 to 35 give 35, and 36 gives 40.
    const int k = 35 + 5 * ((big_b - 35 + 4) / 5 > 0 ? (big_b - 35 + 4) / 5 : 0);
    return 100.0 / k;
}

// ---- interpolation -----------------------------------------------------------------------------

int Interpolate_Linear(double x1, double y1, double x2, double y2, double x, double* y) {
    return Interpolate_State(x1, y1, x2, y2, x, y) == 1 ? 1 : 0;
}

int Interpolate_Linear_2(double x1, double y1, double x2, double y2, double x, double* y) {
    return Interpolate_Linear(x1, y1, x2, y2, x, y);
}

int Interpolate_between_Lines(double z1, double xa1, double xb1, double ya1, double yb1, double z2, double xa2,
                              double xb2, double ya2, double yb2, double z, double* y, double* x, int mode) {
    double p, q;
    int s1, s2;
    // Any mode but 1 swaps the coordinates, so the same helper finds x for a given y.
    if (mode == 1) {
        s1 = Interpolate_State(xa1, ya1, xb1, yb1, *x, &p);
        s2 = Interpolate_State(xa2, ya2, xb2, yb2, *x, &q);
    } else {
        s1 = Interpolate_State(ya1, xa1, yb1, xb1, *y, &p);
        s2 = Interpolate_State(ya2, xa2, yb2, xb2, *y, &q);
    }
    if (s2 == -1) return 0;
    // A position outside a line's range only clears the success flag; the value is still
    // calculated and stored.
    bool ok = s1 == 1 && s2 == 1;
    double v;
    if (std::fabs(z2 - z1) >= kEps) v = p + (z - z1) / (z2 - z1) * (q - p);
    else if (std::fabs(z - z1) < kEps) v = (p + q) / 2;
    else if (std::fabs(q - p) < kEps) v = p + (z - z1);
    else {
        v = 0;
        ok = false;
        (mode == 1 ? *y : *x) = v;
        return 0;
    }
    (mode == 1 ? *y : *x) = v;
    if ((z - z1) * (z2 - z) < -0.0001 * std::fabs(v)) ok = false;
    return ok ? 1 : 0;
}
