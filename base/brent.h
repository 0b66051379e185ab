// One step of Brent's root search (R. P. Brent, Algorithms for Minimization without Derivatives,
// 1973, procedure zero): inverse quadratic interpolation or the secant where it lands well
// inside the bracket, else bisection.
//
// The caller keeps the bracket [b, c] with f(b) and f(c) of opposite signs, b the best point and
// a the previous one, and decides itself when to stop (tolerance, acceptance rules); this step
// only moves b. d and e are the last and the second-last step lengths.
#pragma once

#include <algorithm>
#include <cmath>

// Moves a to b and b to the next abscissa (fa follows a; the caller then evaluates f at the new
// b). xm = (c - b)/2; tol1 > 0 is the smallest step.
inline void Brent_Step(double& a, double& b, double c, double& fa, double fb, double fc, double& d, double& e,
                       double xm, double tol1) {
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
        const double s = fb / fa;
        double p, q;
        if (a == c) {
            p = 2.0 * xm * s;  // secant
            q = 1.0 - s;
        } else {
            const double qa = fa / fc, rb = fb / fc;  // inverse quadratic interpolation
            p = s * (2.0 * xm * qa * (qa - rb) - (b - a) * (rb - 1.0));
            q = (qa - 1.0) * (rb - 1.0) * (s - 1.0);
        }
        if (p > 0.0) q = -q;
        p = std::fabs(p);
        if (2.0 * p < std::min(3.0 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
            e = d;
            d = p / q;
        } else {
            d = xm;
            e = d;
        }
    } else {
        d = xm;
        e = d;
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > tol1 ? d : std::copysign(tol1, xm);
}
