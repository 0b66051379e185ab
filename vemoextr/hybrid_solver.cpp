// Powell's hybrid method with a step hook. The driver follows the published MINPACK
// hybrj/hybrj1 logic (Argonne National Laboratory, MINPACK project, 1980); the linear
// algebra building blocks come from the installed cminpack library.
#include "vemoextr/hybrid_solver.h"

#include <algorithm>
#include <cmath>
#include <cminpack.h>

namespace {

constexpr double kOne = 1.0;
constexpr double kP1 = 1.0e-1;
constexpr double kP5 = 5.0e-1;
constexpr double kP001 = 1.0e-3;
constexpr double kP0001 = 1.0e-4;
constexpr double kZero = 0.0;

}  // namespace

void Hybrj_With_Step_Check(HYBRJ_FCN fcn, int* n_, double* x, double* fvec, double* fjac, int* ldfjac_, double* xtol_,
                           int* maxfev_, double* diag, int* mode_, double* factor_, int* nprint_, int* info, int* nfev,
                           int* njev, double* r, int* lr_, double* qtf, double* wa1, double* wa2, double* wa3,
                           double* wa4, int* iter_out) {
    const int n = *n_;
    const int ldfjac = *ldfjac_;
    const double xtol = *xtol_;
    const int maxfev = *maxfev_;
    const int mode = *mode_;
    const double factor = *factor_;
    const int nprint = *nprint_;
    const int lr = *lr_;

    const double epsmch = dpmpar(1);

    *info = 0;
    *nfev = 0;
    *njev = 0;
    *iter_out = 0;
    int iflag = 0;
    int nn = n;  // by-reference copies handed to fcn, so it cannot change ours
    int ld = ldfjac;

    int iter = 0;
    int ncsuc = 0, ncfail = 0, nslow1 = 0, nslow2 = 0;
    int iwa[1] = {0};
    double delta = 0.0, xnorm = 0.0, fnorm = 0.0;
    bool sing = false;

    auto call = [&](double* xx, double* vv, int flag) {
        iflag = flag;
        nn = n;
        ld = ldfjac;
        fcn(&nn, xx, vv, fjac, &ld, &iflag);
    };

    // Input checks.
    bool bad = n <= 0 || ldfjac < n || xtol < kZero || maxfev <= 0 || factor <= kZero || lr < (n * (n + 1)) / 2;
    if (!bad && mode == 2) {
        for (int j = 0; j < n; ++j) {
            if (diag[j] <= kZero) {
                bad = true;
                break;
            }
        }
    }
    if (bad) {
        goto terminate;
    }

    // Evaluate the function at the starting point and its norm.
    call(x, fvec, 1);
    *nfev = 1;
    if (iflag < 0) {
        goto terminate;
    }
    fnorm = enorm(n, fvec);

    iter = 1;
    *iter_out = iter;
    ncsuc = 0;
    ncfail = 0;
    nslow1 = 0;
    nslow2 = 0;

    // Outer loop: a fresh Jacobian.
    for (;;) {
        bool jeval = true;

        call(x, fvec, 2);
        ++*njev;
        if (iflag < 0) {
            goto terminate;
        }

        // QR factorisation of the Jacobian (no pivoting).
        qrfac(n, n, fjac, ldfjac, 0, iwa, 1, wa1, wa2, wa3);

        // On the first iteration scale by the column norms (mode 1), then the scaled x
        // norm and the initial step bound.
        if (iter == 1) {
            if (mode != 2) {
                for (int j = 0; j < n; ++j) {
                    diag[j] = wa2[j];
                    if (wa2[j] == kZero) {
                        diag[j] = kOne;
                    }
                }
            }
            for (int j = 0; j < n; ++j) {
                wa3[j] = diag[j] * x[j];
            }
            xnorm = enorm(n, wa3);
            delta = factor * xnorm;
            if (delta == kZero) {
                delta = factor;
            }
        }

        // qtf = Q^T fvec.
        for (int i = 0; i < n; ++i) {
            qtf[i] = fvec[i];
        }
        for (int j = 0; j < n; ++j) {
            if (fjac[j + j * ldfjac] != kZero) {
                double sum = kZero;
                for (int i = j; i < n; ++i) {
                    sum += fjac[i + j * ldfjac] * qtf[i];
                }
                const double temp = -sum / fjac[j + j * ldfjac];
                for (int i = j; i < n; ++i) {
                    qtf[i] += fjac[i + j * ldfjac] * temp;
                }
            }
        }

        // Copy the triangular factor into r (packed by rows).
        sing = false;
        for (int j = 0; j < n; ++j) {
            int l = j;
            for (int i = 0; i < j; ++i) {
                r[l] = fjac[i + j * ldfjac];
                l = l + n - i - 1;
            }
            r[l] = wa1[j];
            if (wa1[j] == kZero) {
                sing = true;
            }
        }
        (void)sing;

        // Accumulate the orthogonal factor in fjac.
        qform(n, n, fjac, ldfjac, wa1);

        if (mode != 2) {
            for (int j = 0; j < n; ++j) {
                diag[j] = std::max(diag[j], wa2[j]);
            }
        }

        // Inner loop: trial steps with Broyden updates of the factorisation.
        for (;;) {
            if (nprint > 0) {
                iflag = 0;
                if ((iter - 1) % nprint == 0) {
                    call(x, fvec, 0);
                }
                if (iflag < 0) {
                    goto terminate;
                }
            }

            // Dogleg direction.
            dogleg(n, r, lr, diag, qtf, delta, wa1, wa2, wa3);

            // Step hook: the residual function may inspect and change the step in wa1.
            call(x, wa1, 3);
            if (iflag < 0) {
                goto terminate;
            }

            // Store the direction p and x + p; norm of the scaled p.
            for (int j = 0; j < n; ++j) {
                wa1[j] = -wa1[j];
                wa2[j] = x[j] + wa1[j];
                wa3[j] = diag[j] * wa1[j];
            }
            const double pnorm = enorm(n, wa3);

            if (iter == 1) {
                delta = std::min(delta, pnorm);
            }

            // Evaluate at x + p.
            call(wa2, wa4, 1);
            ++*nfev;
            if (iflag < 0) {
                // The function asked to stop at the trial point: that point is the answer.
                for (int j = 0; j < n; ++j) {
                    x[j] = wa2[j];
                    fvec[j] = wa4[j];
                }
                goto terminate;
            }
            const double fnorm1 = enorm(n, wa4);

            // Scaled actual reduction.
            double actred = -kOne;
            if (fnorm1 < fnorm) {
                const double d = fnorm1 / fnorm;
                actred = kOne - d * d;
            }

            // Scaled predicted reduction.
            int l = 0;
            for (int i = 0; i < n; ++i) {
                double sum = kZero;
                for (int j = i; j < n; ++j) {
                    sum += r[l] * wa1[j];
                    ++l;
                }
                wa3[i] = qtf[i] + sum;
            }
            const double temp = enorm(n, wa3);
            double prered = kZero;
            if (temp < fnorm) {
                const double d = temp / fnorm;
                prered = kOne - d * d;
            }

            double ratio = kZero;
            if (prered > kZero) {
                ratio = actred / prered;
            }

            // Update the step bound.
            if (ratio < kP1) {
                ncsuc = 0;
                ++ncfail;
                delta = kP5 * delta;
            } else {
                ncfail = 0;
                ++ncsuc;
                if (ratio >= kP5 || ncsuc > 1) {
                    delta = std::max(delta, pnorm / kP5);
                }
                if (std::fabs(ratio - kOne) <= kP1) {
                    delta = pnorm / kP5;
                }
            }

            // Successful iteration: accept x + p.
            if (ratio >= kP0001) {
                for (int j = 0; j < n; ++j) {
                    x[j] = wa2[j];
                    wa2[j] = diag[j] * x[j];
                    fvec[j] = wa4[j];
                }
                xnorm = enorm(n, wa2);
                fnorm = fnorm1;
                ++iter;
                *iter_out = iter;
            }

            // Progress of the iteration.
            ++nslow1;
            if (actred >= kP001) {
                nslow1 = 0;
            }
            if (jeval) {
                ++nslow2;
            }
            if (actred >= kP1) {
                nslow2 = 0;
            }

            // Convergence.
            if (delta <= xtol * xnorm || fnorm == kZero) {
                *info = 1;
            }
            if (*info != 0) {
                goto terminate;
            }

            // Termination and stringent tolerances.
            if (*nfev >= maxfev) {
                *info = 2;
            }
            if (kP1 * std::max(kP1 * delta, pnorm) <= epsmch * xnorm) {
                *info = 3;
            }
            if (nslow2 == 5) {
                *info = 4;
            }
            if (nslow1 == 10) {
                *info = 5;
            }
            if (*info != 0) {
                goto terminate;
            }

            // Two consecutive failures: recompute the Jacobian.
            if (ncfail == 2) {
                break;
            }

            // Rank-one (Broyden) modification of the Jacobian; update qtf if accepted.
            for (int j = 0; j < n; ++j) {
                double sum = kZero;
                for (int i = 0; i < n; ++i) {
                    sum += fjac[i + j * ldfjac] * wa4[i];
                }
                wa2[j] = (sum - wa3[j]) / pnorm;
                wa1[j] = diag[j] * ((diag[j] * wa1[j]) / pnorm);
                if (ratio >= kP0001) {
                    qtf[j] = sum;
                }
            }

            int singular = 0;
            r1updt(n, n, r, lr, wa1, wa2, wa3, &singular);
            r1mpyq(n, n, fjac, ldfjac, wa2, wa3);
            r1mpyq(1, n, qtf, 1, wa2, wa3);

            jeval = false;
        }
    }

terminate:
    if (iflag < 0) {
        *info = iflag;
    }
    iflag = 0;
    if (nprint > 0) {
        call(x, fvec, 0);
    }
}

void Hybrj1_With_Step_Check(HYBRJ_FCN fcn, int* n_, double* x, double* fvec, double* fjac, int* ldfjac, double* tol,
                            int* maxfev, int* info, double* wa, int* lwa, int* iter) {
    *info = 0;
    *iter = 0;
    const int n = *n_;
    if (n <= 0 || *ldfjac < n || *tol < 0.0 || *lwa < (n * (n + 13)) / 2) {
        return;
    }
    if (*maxfev < 1) {
        *maxfev = 200;
    }
    double xtol = *tol;
    int mode = 2;
    for (int j = 0; j < n; ++j) {
        wa[j] = 1.0;
    }
    double factor = 100.0;
    int nprint = 0;
    int lr = (n * (n + 1)) / 2;
    int nfev = 0;
    int njev = 0;
    Hybrj_With_Step_Check(fcn, n_, x, fvec, fjac, ldfjac, &xtol, maxfev, wa, &mode, &factor, &nprint, info, &nfev,
                          &njev, wa + 6 * n, &lr, wa + n, wa + 2 * n, wa + 3 * n, wa + 4 * n, wa + 5 * n, iter);
    if (*info == 5) {
        *info = 4;
    }
}
