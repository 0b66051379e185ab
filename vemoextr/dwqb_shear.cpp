// Six-sample form of functions along a wall line and the five-point Gauss rule.
#include "vemoextr/dwqb_shear.h"

#include <cmath>

namespace {
constexpr double Stations[4] = {-0.6, -0.2, 0.2, 0.6};
}  // namespace

DWQB_SIX_SAMPLE Make_DWQB_Six_Sample(const std::function<double(double)>& f) {
    DWQB_SIX_SAMPLE g;
    if (!f) return g;
    g.f_a = f(-1.0);
    g.f_e = f(1.0);
    for (int i = 0; i < 4; ++i) {
        const double s = Stations[i];
        g.r[i] = f(s) - ((1.0 - s) * g.f_a + (1.0 + s) * g.f_e) / 2.0;
    }
    return g;
}

double Eval_DWQB_Six_Sample(const DWQB_SIX_SAMPLE& g, double s) {
    // Straight part plus the quartic through the residuals (zero at both ends): the
    // Lagrange factors of the inner stations, written with their common denominators.
    const double lin = ((1.0 - s) * g.f_a + (1.0 + s) * g.f_e) / 2.0;
    const double inner = (0.36 - s * s) * 8.138020833333336 * ((0.2 - s) * g.r[1] + (0.2 + s) * g.r[2]) +
                         (0.04 - s * s) * (-4.069010416666667) * ((0.6 - s) * g.r[0] + (0.6 + s) * g.r[3]);
    return lin + (1.0 - s * s) * inner;
}

double Gauss5_DWQB(const std::function<double(double)>& f) {
    if (!f) return 0.0;
    static const double x[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640};
    static const double w[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                0.2369268850561891};
    double sum = 0.0;
    for (int i = 0; i < 5; ++i) sum += w[i] * f(x[i]);
    return sum;
}
