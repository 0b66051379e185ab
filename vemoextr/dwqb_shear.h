// Functions along a wall line in six-sample form and the five-point Gauss-Legendre rule.
//
// A function f of the line coordinate s in [-1, 1] is kept as its end values f(-1),
// f(+1) and its residuals r(-0.6), r(-0.2), r(0.2), r(0.6) from the straight
// interpolation of the end values; the value at s is the polynomial of degree 5 through
// the six stations -1, -0.6, -0.2, 0.2, 0.6, 1.
#pragma once

#include <functional>

// Six-sample form: {f(-1), f(+1), r(-0.6), r(-0.2), r(0.2), r(0.6)}.
struct DWQB_SIX_SAMPLE {
    double f_a = 0.0, f_e = 0.0;
    double r[4] = {0.0, 0.0, 0.0, 0.0};
};

// The six-sample form of f (sampled at the six stations).
DWQB_SIX_SAMPLE Make_DWQB_Six_Sample(const std::function<double(double)>& f);

// Value at s of the polynomial of degree 5 through the six stations.
double Eval_DWQB_Six_Sample(const DWQB_SIX_SAMPLE& g, double s);

// ∫ f(s) ds over [-1, 1] with the five-point Gauss-Legendre rule (exact to degree 9).
double Gauss5_DWQB(const std::function<double(double)>& f);
