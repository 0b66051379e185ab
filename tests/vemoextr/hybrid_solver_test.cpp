// The hybrid solver with an idle step hook must reproduce stock MINPACK hybrj/hybrj1
// (cminpack's own routines serve as the reference), and its three extensions (step hook,
// stop at the trial point, caller-chosen evaluation limit) must behave as documented.
#include "vemoextr/hybrid_solver.h"

#include <cminpack.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// ---- Test problems (More, Garbow, Hillstrom: "Testing unconstrained optimization
// software", the systems used by MINPACK's own hybrj tests) -------------------------

using Residual = void (*)(int n, const double* x, double* f);
using Jacobian = void (*)(int n, const double* x, double* jac, int ld);

// This system and the ones below ignore n and read a fixed number of unknowns, so x must hold as
// many values as the problem's n says, here 2.
void Rosenbrock(int, const double* x, double* f) {
    f[0] = 1.0 - x[0];
    f[1] = 10.0 * (x[1] - x[0] * x[0]);
}
// Jacobians are stored by columns, as MINPACK expects: j[r + c * ld] is the derivative of f[r] by
// x[c]. With ld = 2, the derivative of f[1] by x[0] lands in j[1] and that of f[0] by x[1] in
// j[2].
void RosenbrockJ(int, const double* x, double* j, int ld) {
    j[0 + 0 * ld] = -1.0;
    j[0 + 1 * ld] = 0.0;
    j[1 + 0 * ld] = -20.0 * x[0];
    j[1 + 1 * ld] = 10.0;
}

// The root is the origin, where the squared terms make the last two rows of the Jacobian vanish.
// The matrix is singular there, so the solver meets a root it cannot approach at its usual rate.
void PowellSingular(int, const double* x, double* f) {
    f[0] = x[0] + 10.0 * x[1];
    f[1] = std::sqrt(5.0) * (x[2] - x[3]);
    f[2] = (x[1] - 2.0 * x[2]) * (x[1] - 2.0 * x[2]);
    f[3] = std::sqrt(10.0) * (x[0] - x[3]) * (x[0] - x[3]);
}
void PowellSingularJ(int, const double* x, double* j, int ld) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // Eight of the sixteen entries are assigned below. The rest must be cleared on every
            // call, because hybrj overwrites this array with its orthogonal factor between
            // Jacobian evaluations.
            j[r + c * ld] = 0.0;
        }
    }
    j[0 + 0 * ld] = 1.0;
    j[0 + 1 * ld] = 10.0;
    j[1 + 2 * ld] = std::sqrt(5.0);
    j[1 + 3 * ld] = -std::sqrt(5.0);
    // Chain rule on the square (x1 - 2 x2)²: twice the bracket, times 1 for x[1] and times -2 for
    // x[2].
    j[2 + 1 * ld] = 2.0 * (x[1] - 2.0 * x[2]);
    j[2 + 2 * ld] = -4.0 * (x[1] - 2.0 * x[2]);
    j[3 + 0 * ld] = 2.0 * std::sqrt(10.0) * (x[0] - x[3]);
    j[3 + 3 * ld] = -2.0 * std::sqrt(10.0) * (x[0] - x[3]);
}

void PowellBadlyScaled(int, const double* x, double* f) {
    // The product x0 * x1 must come out as 1e-4, while the second equation pushes one unknown
    // towards 0 and the other to about 9. The unknowns therefore differ by several orders of
    // magnitude at the root.
    f[0] = 1.0e4 * x[0] * x[1] - 1.0;
    f[1] = std::exp(-x[0]) + std::exp(-x[1]) - 1.0001;
}
void PowellBadlyScaledJ(int, const double* x, double* j, int ld) {
    j[0 + 0 * ld] = 1.0e4 * x[1];
    j[0 + 1 * ld] = 1.0e4 * x[0];
    j[1 + 0 * ld] = -std::exp(-x[0]);
    j[1 + 1 * ld] = -std::exp(-x[1]);
}

void Wood(int, const double* x, double* f) {
    const double t1 = x[1] - x[0] * x[0];
    const double t2 = x[3] - x[2] * x[2];
    f[0] = -200.0 * x[0] * t1 - (1.0 - x[0]);
    f[1] = 200.0 * t1 + 20.2 * (x[1] - 1.0) + 19.8 * (x[3] - 1.0);
    f[2] = -180.0 * x[2] * t2 - (1.0 - x[2]);
    f[3] = 180.0 * t2 + 20.2 * (x[3] - 1.0) + 19.8 * (x[1] - 1.0);
}
void WoodJ(int, const double* x, double* j, int ld) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            j[r + c * ld] = 0.0;
        }
    }
    // Here t1 and t2 carry the factor 3, unlike in Wood: differentiating x0 * (x1 - x0²) by x0
    // gives x1 - 3 x0². The constants on the diagonal are sums, 200 + 20.2 = 220.2 and 180 + 20.2
    // = 200.2.
    const double t1 = x[1] - 3.0 * x[0] * x[0];
    const double t2 = x[3] - 3.0 * x[2] * x[2];
    j[0 + 0 * ld] = -200.0 * t1 + 1.0;
    j[0 + 1 * ld] = -200.0 * x[0];
    j[1 + 0 * ld] = -400.0 * x[0];
    j[1 + 1 * ld] = 220.2;
    j[1 + 3 * ld] = 19.8;
    j[2 + 2 * ld] = -180.0 * t2 + 1.0;
    j[2 + 3 * ld] = -180.0 * x[2];
    j[3 + 1 * ld] = 19.8;
    j[3 + 2 * ld] = -360.0 * x[2];
    j[3 + 3 * ld] = 200.2;
}

void HelicalValley(int, const double* x, double* f) {
    constexpr double tpi = 2 * std::numbers::pi;
    // theta is the angle of (x0, x1) in turns. atan covers half a turn, so the left half-plane
    // gets 0.5 added, and x0 = 0 has its own branch to avoid the division. At the start point (-1,
    // 0, 0) theta is 0.5 and f[0] = 10 * (0 - 5) = -50.
    double theta = 0.0;
    if (x[0] > 0.0) {
        theta = std::atan(x[1] / x[0]) / tpi;
    } else if (x[0] < 0.0) {
        theta = std::atan(x[1] / x[0]) / tpi + 0.5;
    } else {
        theta = x[1] >= 0.0 ? 0.25 : -0.25;
    }
    f[0] = 10.0 * (x[2] - 10.0 * theta);
    f[1] = 10.0 * (std::sqrt(x[0] * x[0] + x[1] * x[1]) - 1.0);
    f[2] = x[2];
}
void HelicalValleyJ(int, const double* x, double* j, int ld) {
    constexpr double tpi = 2 * std::numbers::pi;
    const double s2 = x[0] * x[0] + x[1] * x[1];
    const double s = std::sqrt(s2);
    // The derivative of theta by x0 is -x1 / (tpi * s2); the factor -100 from f[0] turns the sign
    // positive. The three branches for theta differ by constants, so one formula serves them all.
    // It needs x0 and x1 not both zero.
    j[0 + 0 * ld] = 100.0 * x[1] / (tpi * s2);
    j[0 + 1 * ld] = -100.0 * x[0] / (tpi * s2);
    j[0 + 2 * ld] = 10.0;
    j[1 + 0 * ld] = 10.0 * x[0] / s;
    j[1 + 1 * ld] = 10.0 * x[1] / s;
    j[1 + 2 * ld] = 0.0;
    j[2 + 0 * ld] = 0.0;
    j[2 + 1 * ld] = 0.0;
    j[2 + 2 * ld] = 1.0;
}

// x0 must have n elements: the runs copy it as the solver's x array and pass n separately.
struct Problem {
    const char* name;
    int n;
    Residual f;
    Jacobian j;
    std::vector<double> x0;
};

// The result holds three entries for each problem, at scales 1, 10 and 100, in the order of the
// list. Tests pick entries by index: 0 is Rosenbrock and 9 is PowellSingular, both at scale 1. A
// change of order or scales moves those indices.
std::vector<Problem> Problems() {
    std::vector<Problem> p = {
        {"Rosenbrock", 2, Rosenbrock, RosenbrockJ, {-1.2, 1.0}},
        {"PowellBadlyScaled", 2, PowellBadlyScaled, PowellBadlyScaledJ, {0.0, 1.0}},
        {"HelicalValley", 3, HelicalValley, HelicalValleyJ, {-1.0, 0.0, 0.0}},
        {"PowellSingular", 4, PowellSingular, PowellSingularJ, {3.0, -1.0, 0.0, 1.0}},
        {"Wood", 4, Wood, WoodJ, {-3.0, -1.0, -3.0, -1.0}},
    };
    // MINPACK's tests also start each problem 10 and 100 times farther out.
    std::vector<Problem> all;
    for (const Problem& q : p) {
        for (double scale : {1.0, 10.0, 100.0}) {
            Problem s = q;
            for (double& v : s.x0) {
                v *= scale;
            }
            // name is a const char*, so the std::string on the right is what makes == compare the
            // text and not the addresses.
            if (scale == 1.0 && q.name == std::string("PowellBadlyScaled")) {
                // keep (0, 1)
            } else if (q.name == std::string("PowellBadlyScaled")) {
                s.x0 = {0.0, scale};
            }
            all.push_back(s);
        }
    }
    return all;
}

// ---- Adapters ---------------------------------------------------------------------

const Problem* g_problem = nullptr;

// Our solver's residual function with an idle step hook.
void IdleHookFcn(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
    // The signature has no user pointer, so the problem comes from g_problem, which must be set
    // before the solver runs. For other requests, such as print (0) and step hook (3), nothing is
    // touched: the proposed step stays as it is, and the unchanged iflag asks for no stop.
    if (*iflag == 1) {
        g_problem->f(*n, x, fvec);
    } else if (*iflag == 2) {
        g_problem->j(*n, x, fjac, *ldfjac);
    }
}

// cminpack's C interface.
int ReferenceFcn(void* p, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag) {
    // Here the problem arrives through the user pointer, so the reference run does not depend on
    // g_problem.
    const Problem* pr = static_cast<const Problem*>(p);
    if (iflag == 1) {
        pr->f(n, x, fvec);
    } else if (iflag == 2) {
        pr->j(n, x, fjac, ldfjac);
    }
    // A negative return value would make cminpack stop; 0 lets it go on.
    return 0;
}

// Holds what both runs report, so that they can be compared field by field.
struct RunResult {
    std::vector<double> x, fvec;
    int info = 0, nfev = 0, njev = 0;
};

int g_print_calls = 0;

// Counts the print requests and then hands every request on. IdleHookFcn does nothing for iflag 0,
// so counting is the one difference between the two callbacks.
void PrintingFcn(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
    if (*iflag == 0) {
        ++g_print_calls;
    }
    IdleHookFcn(n, x, fvec, fjac, ldfjac, iflag);
}

// Leaves g_problem pointing at p, so p must outlive the solver call. The solver takes its
// arguments by pointer; it works on the by-value parameters and local copies here, and the start
// point in p stays unchanged for the reference run.
RunResult RunOurs(const Problem& p, double xtol, int maxfev, int mode, double factor, int nprint = 0) {
    g_problem = &p;
    // lr is the length of the packed upper triangle of R, n (n + 1) / 2, for example 10 for n = 4.
    int n = p.n, ld = p.n, lr = p.n * (p.n + 1) / 2, iter = -1;
    RunResult res;
    res.x = p.x0;
    res.fvec.assign(n, 0.0);
    // diag matters as input in mode 2, where the caller supplies the scaling. Ones mean unscaled
    // variables and meet the rule that the elements be positive.
    std::vector<double> fjac(n * n), diag(n, 1.0), r(lr), qtf(n), w1(n), w2(n), w3(n), w4(n);
    Hybrj_With_Step_Check(nprint > 0 ? PrintingFcn : IdleHookFcn, &n, res.x.data(), res.fvec.data(), fjac.data(), &ld,
                          &xtol, &maxfev, diag.data(), &mode, &factor, &nprint, &res.info, &res.nfev, &res.njev,
                          r.data(), &lr, qtf.data(), w1.data(), w2.data(), w3.data(), w4.data(), &iter);
    // iter starts at -1, so this fails if the solver never writes it.
    EXPECT_GE(iter, 1);
    return res;
}

// Uses the same array sizes, start values and ones in diag as RunOurs. Any difference in the
// results then comes from the solvers and not from their input.
RunResult RunReference(const Problem& p, double xtol, int maxfev, int mode, double factor) {
    int n = p.n, lr = p.n * (p.n + 1) / 2;
    RunResult res;
    res.x = p.x0;
    res.fvec.assign(n, 0.0);
    std::vector<double> fjac(n * n), diag(n, 1.0), r(lr), qtf(n), w1(n), w2(n), w3(n), w4(n);
    // The const_cast is needed because hybrj takes a plain void*; ReferenceFcn turns it back into
    // a const pointer and only reads it.
    res.info = hybrj(ReferenceFcn, const_cast<Problem*>(&p), n, res.x.data(), res.fvec.data(), fjac.data(), n, xtol,
                     maxfev, diag.data(), mode, factor, 0, &res.nfev, &res.njev, r.data(), lr, qtf.data(), w1.data(),
                     w2.data(), w3.data(), w4.data());
    return res;
}

// ---- Equality with stock hybrj / hybrj1 -------------------------------------------

TEST(HybridSolver, IdleHookMatchesStockHybrjExactly) {
    // dpmpar(1) is the machine precision, about 2.2e-16 for double, which makes the tolerance
    // about 1.5e-8.
    const double tol = std::sqrt(dpmpar(1));
    for (const Problem& p : Problems()) {
        for (int mode : {1, 2}) {
            // The limit 1000 leaves room to converge, while 12 can cut a longer run short, so the
            // state left behind by an early end is compared too. With 15 start points and two
            // modes this makes 60 pairs of runs.
            for (int maxfev : {1000, 12}) {
                SCOPED_TRACE(std::string(p.name) + " x0[0]=" + std::to_string(p.x0[0]) +
                             " mode=" + std::to_string(mode) + " maxfev=" + std::to_string(maxfev));
                const RunResult ours = RunOurs(p, tol, maxfev, mode, 100.0);
                const RunResult ref = RunReference(p, tol, maxfev, mode, 100.0);
                EXPECT_EQ(ours.info, ref.info);
                EXPECT_EQ(ours.nfev, ref.nfev);
                EXPECT_EQ(ours.njev, ref.njev);
                for (int i = 0; i < p.n; ++i) {
                    // The comparison is exact on purpose. It holds if both solvers do the same
                    // floating-point operations in the same order, so even a harmless-looking
                    // rearrangement in the solver can fail here.
                    EXPECT_EQ(ours.x[i], ref.x[i]) << "x[" << i << "]";
                    EXPECT_EQ(ours.fvec[i], ref.fvec[i]) << "fvec[" << i << "]";
                }
            }
        }
    }
}

TEST(HybridSolver, PrintRequestsChangeNothing) {
    const double tol = std::sqrt(dpmpar(1));
    for (const Problem& p : Problems()) {
        g_print_calls = 0;
        // The last argument asks for a print every second iteration, whereas the reference runs
        // with printing off. An influence of the print calls on the iteration would show up as a
        // difference.
        const RunResult ours = RunOurs(p, tol, 1000, 1, 100.0, 2);
        const RunResult ref = RunReference(p, tol, 1000, 1, 100.0);
        EXPECT_GT(g_print_calls, 1);  // iterates and the final print
        EXPECT_EQ(ours.info, ref.info);
        EXPECT_EQ(ours.nfev, ref.nfev);
        EXPECT_EQ(ours.x, ref.x);
    }
}

TEST(HybridSolver, EasyEntryMatchesStockHybrj1) {
    const double tol = std::sqrt(dpmpar(1));
    for (const Problem& p : Problems()) {
        SCOPED_TRACE(std::string(p.name) + " x0[0]=" + std::to_string(p.x0[0]));
        g_problem = &p;
        // info and iter start at values that a finished run does not report, so a missing write is
        // noticed.
        int n = p.n, ld = p.n, info = -7, iter = -1;
        int maxfev = 100 * (n + 1);  // hybrj1's own fixed limit
        int lwa = Hybrj1_Work_Size(n);
        double t = tol;
        std::vector<double> x = p.x0, f(n), fjac(n * n), wa(lwa);
        Hybrj1_With_Step_Check(IdleHookFcn, &n, x.data(), f.data(), fjac.data(), &ld, &t, &maxfev, &info, wa.data(),
                               &lwa, &iter);

        std::vector<double> xr = p.x0, fr(n), fjr(n * n), war(lwa);
        const int info_ref = hybrj1(ReferenceFcn, const_cast<Problem*>(&p), n, xr.data(), fr.data(), fjr.data(), n, tol,
                                    war.data(), lwa);
        EXPECT_EQ(info, info_ref);
        // The limit is passed by pointer and may be replaced; a valid value must come back as it
        // was.
        EXPECT_EQ(maxfev, 100 * (n + 1));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(x[i], xr[i]);
            EXPECT_EQ(f[i], fr[i]);
        }
    }
}

TEST(HybridSolver, ConvergesOnRosenbrock) {
    // Rosenbrock's system has the root (1, 1).
    const Problem p = Problems()[0];
    // The tolerance 1e-10 is a relative one on x. The checks below allow 1e-9, ten times as much,
    // as the root has coordinates of size 1.
    const RunResult ours = RunOurs(p, 1e-10, 1000, 2, 100.0);
    EXPECT_EQ(ours.info, 1);
    EXPECT_NEAR(ours.x[0], 1.0, 1e-9);
    EXPECT_NEAR(ours.x[1], 1.0, 1e-9);
}

// ---- Step hook ----------------------------------------------------------------------

double g_cap = 0.0;
// Empty until the hook has run once; CappingFcn uses that to leave the evaluation at the start
// point out of its measurement.
std::vector<double> g_current;  // iterate seen by the last hook call
double g_max_move = 0.0;
int g_trial_evals = 0;

// In a hook call (iflag 3) x is the current iterate and fvec holds the proposed step, not
// residuals. A step longer than g_cap is scaled as a whole, which keeps its direction: with the
// cap 0.05, the step (0.3, 0.4) of length 0.5 becomes (0.03, 0.04).
void CappingFcn(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
    if (*iflag == 3) {
        double norm = 0.0;
        for (int i = 0; i < *n; ++i) {
            norm += fvec[i] * fvec[i];
        }
        norm = std::sqrt(norm);
        if (norm > g_cap) {
            for (int i = 0; i < *n; ++i) {
                fvec[i] *= g_cap / norm;
            }
        }
        g_current.assign(x, x + *n);
        return;
    }
    // Each later residual request is measured as a distance from the iterate of the last hook
    // call. This observes where the solver really evaluates, not what the hook asked for.
    if (*iflag == 1 && !g_current.empty()) {
        double d = 0.0;
        for (int i = 0; i < *n; ++i) {
            d += (x[i] - g_current[i]) * (x[i] - g_current[i]);
        }
        g_max_move = std::max(g_max_move, std::sqrt(d));
        ++g_trial_evals;
    }
    IdleHookFcn(n, x, fvec, fjac, ldfjac, iflag);
}

TEST(HybridSolver, HookThatCapsTheStepCapsEveryMove) {
    const Problem p = Problems()[0];  // Rosenbrock from (-1.2, 1): root 2.2 away
    g_problem = &p;
    g_cap = 0.05;
    // The recorders are globals shared between tests. A leftover iterate would make the evaluation
    // at the start point count as a move.
    g_current.clear();
    g_max_move = 0.0;
    g_trial_evals = 0;
    int n = 2, ld = 2, info = 0, iter = 0, maxfev = 2000, lwa = Hybrj1_Work_Size(2);
    double tol = 1e-10;
    std::vector<double> x = p.x0, f(2), fjac(4), wa(lwa);
    Hybrj1_With_Step_Check(CappingFcn, &n, x.data(), f.data(), fjac.data(), &ld, &tol, &maxfev, &info, wa.data(), &lwa,
                           &iter);
    // Makes sure that moves were measured at all; with none, g_max_move would stay 0 and the next
    // check would pass without meaning.
    EXPECT_GT(g_trial_evals, 20);
    // The slack of 1e-12 covers rounding, since the move is recovered by subtracting the iterate
    // from the trial point.
    EXPECT_LE(g_max_move, g_cap * (1.0 + 1e-12));
    // Still reaches the root, in many short passes.
    EXPECT_NEAR(x[0], 1.0, 1e-6);
    EXPECT_NEAR(x[1], 1.0, 1e-6);
    // 2.2 / 0.05 is 44, so 40 leaves a small margin.
    EXPECT_GT(iter, 40);  // at least 2.2 / 0.05 accepted steps
}

std::vector<double> g_last_trial;

void StopAtTrialFcn(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
    if (*iflag == 3) {
        g_current.assign(x, x + *n);
        return;
    }
    // The residuals must be computed first, because the stop test below reads them from fvec.
    IdleHookFcn(n, x, fvec, fjac, ldfjac, iflag);
    if (*iflag == 1) {
        double ss = 0.0;
        for (int i = 0; i < *n; ++i) {
            ss += fvec[i] * fvec[i];
        }
        g_last_trial.assign(x, x + *n);
        // Compares squares to avoid the root: the run stops once the residual norm is at most
        // 1e-6. The negative iflag is the request to stop.
        if (ss <= 1e-6 * 1e-6) {
            *iflag = -1;  // converged: stop here
        }
    }
}

TEST(HybridSolver, StopAtTrialPointReturnsThatPoint) {
    // Index 9 is the fourth problem times three scales. The check on n protects the four-element
    // buffers below.
    const Problem p = Problems()[9];  // Powell singular, n = 4
    ASSERT_EQ(p.n, 4);
    g_problem = &p;
    g_current.clear();
    int n = 4, ld = 4, info = 0, iter = 0, maxfev = 500, lwa = Hybrj1_Work_Size(4);
    // Set very tight so that the callback's own test, and not the solver's convergence test, ends
    // the run.
    double tol = 1e-14;
    std::vector<double> x = p.x0, f(4), fjac(16), wa(lwa);
    Hybrj1_With_Step_Check(StopAtTrialFcn, &n, x.data(), f.data(), fjac.data(), &ld, &tol, &maxfev, &info, wa.data(),
                           &lwa, &iter);
    ASSERT_EQ(info, -1);
    ASSERT_FALSE(g_current.empty());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(x[i], g_last_trial[i]);
    }
    // A solver that fell back to the last accepted iterate on a stop would fail here.
    EXPECT_NE(x, g_current);  // not the previous iterate
    std::vector<double> fx(4);
    // Recomputing the residuals shows that f belongs to the returned x and not to an earlier
    // point.
    PowellSingular(4, x.data(), fx.data());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f[i], fx[i]);
    }
}

void StopInHookFcn(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
    if (*iflag == 3) {
        *iflag = -3;
        return;
    }
    IdleHookFcn(n, x, fvec, fjac, ldfjac, iflag);
}

TEST(HybridSolver, StopInHookEndsAtOnceWithThatCode) {
    const Problem p = Problems()[0];
    g_problem = &p;
    int n = 2, ld = 2, info = 0, iter = 0, maxfev = 100, lwa = Hybrj1_Work_Size(2);
    double tol = 1e-10;
    std::vector<double> x = p.x0, f(2), fjac(4), wa(lwa);
    Hybrj1_With_Step_Check(StopInHookFcn, &n, x.data(), f.data(), fjac.data(), &ld, &tol, &maxfev, &info, wa.data(),
                           &lwa, &iter);
    EXPECT_EQ(info, -3);
    // The start point counts as iteration 1, so no accepted step leaves iter at 1.
    EXPECT_EQ(iter, 1);
    EXPECT_EQ(x, p.x0);  // no step was taken
}

// ---- Evaluation limit and input checks ---------------------------------------------

int g_evals = 0;

// f(x) = x with every step capped at 1 % of |x|: each pass makes steady, small progress,
// so only the evaluation limit ends the run.
void SlowFcn(int* n, double* x, double* fvec, double* fjac, int*, int* iflag) {
    if (*iflag == 1) {
        // Counted in the callback, so the limit is checked independently of the solver's own
        // counter.
        ++g_evals;
        fvec[0] = x[0];
    } else if (*iflag == 2) {
        fjac[0] = 1.0;
    } else if (*iflag == 3) {
        // For f(x) = x the full Newton step is -x. The cap cuts it to a hundredth, so accepted
        // steps take x from 1 to 0.99 to 0.9801 and so on.
        const double cap = 0.01 * std::fabs(x[0]);
        if (std::fabs(fvec[0]) > cap) {
            fvec[0] = fvec[0] > 0 ? cap : -cap;
        }
    }
    (void)n;
}

TEST(HybridSolver, MaxfevBelowOneBecomes200) {
    for (int given : {0, -5}) {
        g_evals = 0;
        int n = 1, ld = 1, info = 0, iter = 0, maxfev = given, lwa = Hybrj1_Work_Size(1);
        double tol = 1e-12;
        std::vector<double> x = {1.0}, f(1), fjac(1), wa(lwa);
        Hybrj1_With_Step_Check(SlowFcn, &n, x.data(), f.data(), fjac.data(), &ld, &tol, &maxfev, &info, wa.data(), &lwa,
                               &iter);
        // The replacement is written back through the pointer, so the caller sees the limit that
        // was used.
        EXPECT_EQ(maxfev, 200);
        EXPECT_EQ(info, 2);
        EXPECT_EQ(g_evals, 200);
    }
}

TEST(HybridSolver, CallerChosenLimitIsKept) {
    g_evals = 0;
    int n = 1, ld = 1, info = 0, iter = 0, maxfev = 37, lwa = Hybrj1_Work_Size(1);
    double tol = 1e-12;
    std::vector<double> x = {1.0}, f(1), fjac(1), wa(lwa);
    Hybrj1_With_Step_Check(SlowFcn, &n, x.data(), f.data(), fjac.data(), &ld, &tol, &maxfev, &info, wa.data(), &lwa,
                           &iter);
    EXPECT_EQ(maxfev, 37);
    EXPECT_EQ(info, 2);
    // One evaluation at the start point and 36 at trial points. After 36 steps x is still about
    // 0.70, far from the root.
    EXPECT_EQ(g_evals, 37);
    EXPECT_EQ(iter, 37);  // every step accepted: 1 + 36
}

TEST(HybridSolver, BadInputMakesNoEvaluation) {
    // The three sizes fit n (n + 13) / 2, for example 2 * 15 / 2 = 15.
    EXPECT_EQ(Hybrj1_Work_Size(2), 15);
    EXPECT_EQ(Hybrj1_Work_Size(3), 24);
    EXPECT_EQ(Hybrj1_Work_Size(4), 34);
    struct Case {
        int n, ld, lwa;
        double tol;
    };
    // Each row breaks one condition and keeps the other values acceptable, so a rejection can be
    // traced to that condition.
    const Case cases[] = {
        {2, 2, 14, 1e-8},  // work array one short
        {0, 2, 15, 1e-8},  // no unknowns
        {2, 1, 15, 1e-8},  // leading dimension too small
        {2, 2, 15, -1.0},  // negative tolerance
    };
    for (const Case& c : cases) {
        g_evals = 0;
        // info and iter start at 9, so the zeros expected below must have been written by the
        // solver.
        int n = c.n, ld = c.ld, lwa = c.lwa, info = 9, iter = 9, maxfev = 50;
        double tol = c.tol;
        std::vector<double> x(2, 1.0), f(2), fjac(4), wa(15);
        Hybrj1_With_Step_Check(SlowFcn, &n, x.data(), f.data(), fjac.data(), &ld, &tol, &maxfev, &info, wa.data(), &lwa,
                               &iter);
        EXPECT_EQ(info, 0);
        EXPECT_EQ(iter, 0);
        EXPECT_EQ(g_evals, 0);
    }
    // Driver: mode 2 with a non-positive diag element.
    g_evals = 0;
    // With n = 1 every array has one element, so plain variables serve as arrays. diag = 0 is the
    // one unacceptable input, and it matters because mode 2 uses the caller's scaling.
    int n = 1, ld = 1, maxfev = 10, mode = 2, nprint = 0, info = 9, nfev = 9, njev = 9, lr = 1, iter = 9;
    double x = 1.0, f = 0, fjac = 0, xtol = 1e-8, diag = 0.0, factor = 100, r = 0, qtf = 0, w1 = 0, w2 = 0, w3 = 0,
           w4 = 0;
    Hybrj_With_Step_Check(SlowFcn, &n, &x, &f, &fjac, &ld, &xtol, &maxfev, &diag, &mode, &factor, &nprint, &info, &nfev,
                          &njev, &r, &lr, &qtf, &w1, &w2, &w3, &w4, &iter);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(nfev, 0);
    EXPECT_EQ(njev, 0);
    EXPECT_EQ(iter, 0);
    EXPECT_EQ(g_evals, 0);
}

}  // namespace
