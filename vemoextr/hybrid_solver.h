// Powell's hybrid method for small square nonlinear systems with a caller-supplied
// Jacobian, with a step hook that lets the residual function inspect and shorten
// every trial step.
//
// The algorithm, its constants and its termination codes are those of MINPACK's hybrj
// and hybrj1; the building blocks (dpmpar, enorm, qrfac, qform, dogleg, r1updt, r1mpyq)
// are called from the installed cminpack library. All arguments are passed by
// reference, in MINPACK's argument order. Matrices are column-major (Fortran layout).
//
// Not re-entrant in the sense that matters to callers: a residual function must not
// start another solver run that shares its own state.
#pragma once

// Residual function.
//   *iflag == 1: compute fvec at x; fjac untouched.
//   *iflag == 2: compute the Jacobian at x into fjac (column by column, leading
//                dimension *ldfjac); fvec untouched.
//   *iflag == 3: step hook. x is the current iterate; the array passed as fvec holds the
//                step just computed by dogleg, with dogleg's sign (the step taken is its
//                negative). The function may change it in place, e.g. shorten it.
//   *iflag == 0: print request (only when nprint > 0).
// Setting *iflag negative stops the solver; that value becomes info.
using HYBRJ_FCN = void (*)(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);

// Driver with all controls (MINPACK hybrj), followed by iter (out): 0 at the start,
// 1 once the first evaluation has passed without a stop request, then +1 for every
// accepted step.
// info: 0 bad input (no evaluation), 1 relative change of x below xtol (or fvec zero),
// 2 evaluation limit maxfev reached, 3 xtol too small, 4 no progress (Jacobian rule),
// 5 no progress (function rule), negative = stop request of fcn. When the stop request
// comes from the evaluation at a trial point, x and fvec hold that trial point and its
// residuals.
void Hybrj_With_Step_Check(HYBRJ_FCN fcn, int* n, double* x, double* fvec, double* fjac, int* ldfjac, double* xtol,
                           int* maxfev, double* diag, int* mode, double* factor, int* nprint, int* info, int* nfev,
                           int* njev, double* r, int* lr, double* qtf, double* wa1, double* wa2, double* wa3,
                           double* wa4, int* iter);

// Easy entry (MINPACK hybrj1) with a caller-chosen evaluation limit: *maxfev below 1 is
// replaced by 200 and written back. wa must hold *lwa >= n(n+13)/2 doubles (15, 24, 34
// for n = 2, 3, 4). info and iter are set to 0 first; bad input (n <= 0, ldfjac < n,
// tol < 0, lwa too small) returns with info 0 and no evaluation. Driver code 5 is
// reported as 4.
void Hybrj1_With_Step_Check(HYBRJ_FCN fcn, int* n, double* x, double* fvec, double* fjac, int* ldfjac, double* tol,
                            int* maxfev, int* info, double* wa, int* lwa, int* iter);

// Work-array size that Hybrj1_With_Step_Check needs for n unknowns.
constexpr int Hybrj1_Work_Size(int n) { return n * (n + 13) / 2; }
