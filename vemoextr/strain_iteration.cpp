// Strain-plane iteration on cross-section masks: shared state, limit-state solve, force
// iteration, limit-plane search and driver.
#include "vemoextr/strain_iteration.h"
#include "base/precondition.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numbers>

#include "vemoextr/hybrid_solver.h"
#include "vemoextr/xmasque_extremes.h"
#include "vemoextr/xmasque_integ.h"
#include "vemoextr/xmasque_planes.h"
#include "vemoextr/xmasque_prep.h"
#include "vemoextr/xmasque_values.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kAllGroups = 0x10007;

// State shared by a stage and its residual functions for the duration of one solver run.
struct Iteration_State {
    MASK* mask = nullptr;
    double steel = 1.0;
    double tol2 = 1e-8;
    double y0 = 0.0, z0 = 0.0;
    double target[4] = {0, 0, 0, 0};
    double scale[4] = {1, 1, 1, 1};
    double unit[4] = {1, 0, 0, 0};
    double e[3][4] = {};
    bool basis = false;
    int evaluations = 0;
    int jacobians = 0;
    bool counting = false;
};

Iteration_State g_state;
double g_target_utilisation = 1.0;
double g_safety_factor = 1.0;

void Count(int evaluations, int jacobians) {
    if (!g_state.counting) return;
    g_state.evaluations += evaluations;
    g_state.jacobians += jacobians;
}

double Reduce_Angle(double a) {
    if (!std::isfinite(a)) return 0.0;
    double r = std::fmod(a, kTwoPi);
    if (r < 0.0) r += kTwoPi;
    if (r >= kTwoPi) r = 0.0;
    return r;
}

STRAIN_PLANE_POLAR Polar_of_X(const double* x, int n) {
    STRAIN_PLANE_POLAR p{};
    p.eps0 = -x[0];
    p.kappa = std::sqrt(x[1] * x[1] + x[2] * x[2]);
    p.angle = (x[1] == 0.0 && x[2] == 0.0) ? 0.0 : std::atan2(x[2], x[1]);
    p.w = n > 3 ? x[3] : 0.0;
    return p;
}

void X_of_Polar(const STRAIN_PLANE_POLAR& p, int n, double* x) {
    x[0] = -p.eps0;
    x[1] = p.kappa * std::cos(p.angle);
    x[2] = p.kappa * std::sin(p.angle);
    if (n > 3) x[3] = p.w;
}

// Third value of the strain utilisation: the largest ratio of a strain to its limit.
bool Utilisation(MASK* mask, const STRAIN_PLANE_POLAR& p, double& u) {
    MASK_STRAIN_UTILISATION out{};
    if (!Calc_Mask_Strain_Utilisation(mask, &p, &out)) return false;
    u = out.largest_end;
    return std::isfinite(u);
}

double Dot(const double* a, const double* b, int n) {
    double s = 0.0;
    for (int i = 0; i < n; ++i) s += a[i] * b[i];
    return s;
}

// <F, R> / |F|² over n components; 1e10 when that quotient is unbounded.
double Load_Factor(const double* F, const double* R, int n) {
    const double ff = Dot(F, F, n), fr = Dot(F, R, n);
    if (ff * 1e10 > std::fabs(fr)) return fr / ff;
    return 1e10;
}

const double* Values(const MASK_FORCES& f) { return &f.N; }

// Moments referred to the shared reference point.
void Refer(const double* r, double y0, double z0, double* out) {
    out[0] = r[0];
    out[1] = r[1] - z0 * r[0];
    out[2] = r[2] + y0 * r[0];
    out[3] = r[3];
}

// Restores the library's target utilisation on every exit path.
struct Target_Utilisation_Guard {
    double saved;
    explicit Target_Utilisation_Guard(double u) : saved(Set_Iteration_Target_Utilisation(u)) {}
    ~Target_Utilisation_Guard() { Set_Iteration_Target_Utilisation(saved); }
};

// One easy-entry solver run; returns the solver code, writes the norm of the final residuals.
int Run_Solver(HYBRJ_FCN fcn, int n, double* x, const ITERATION_OPTIONS& opt, double& norm, int& iterations) {
    double fvec[4] = {0, 0, 0, 0}, fjac[16] = {}, wa[34] = {};
    int nn = n, ld = n, lwa = Hybrj1_Work_Size(n), info = 0, iter = 0;
    int maxfev = opt.limit;
    double tol = 0.001 * opt.tolerance;
    Hybrj1_With_Step_Check(fcn, &nn, x, fvec, fjac, &ld, &tol, &maxfev, &info, wa, &lwa, &iter);
    norm = std::sqrt(Dot(fvec, fvec, n));
    iterations = iter;
    return info;
}

ITERATION_OPTIONS Options_or_Defaults(const ITERATION_OPTIONS* options) {
    return options != nullptr ? *options : ITERATION_OPTIONS{};
}

// Whether own strain planes of groups take part; the mask is prepared first, because the
// mark is only known after a preparation and a fresh mask would be solved with too few
// variables.
int Has_Own_Planes(MASK* mask) {
    Prepare_Mask(mask, 0);
    return Mask_Has_Group_Strain_Planes(mask);
}

void Clear_Current() {
    g_state.mask = nullptr;
    for (double& t : g_state.target) t = 0.0;
}

// ---- limit-state residual ----------------------------------------------------------------

void Limit_State_Residual(int n, const double* x, double* fvec, double* fjac, int ld, int* iflag) {
    if (!g_state.basis) {
        Build_Target_Basis(nullptr);
        g_state.basis = true;
    }
    if (*iflag != 1 && *iflag != 2) return;  // step hook and print request: step unchanged
    MASK* mask = g_state.mask;
    const STRAIN_PLANE_POLAR P = Polar_of_X(x, n);
    const int m = n == 4 ? 4 : 3;  // components of the resultant that take part
    if (*iflag == 1) {
        Count(1, 0);
        double u = 0.0;
        const double e = Utilisation(mask, P, u) ? g_target_utilisation - u : 0.0;
        MASK_FORCES R{};
        double Rr[4] = {0, 0, 0, 0};
        if (Calc_Mask_Internal_Forces(mask, &P, g_state.steel, &R)) Refer(Values(R), g_state.y0, g_state.z0, Rr);
        double nr = std::sqrt(Dot(Rr, Rr, m));
        double Rh[4] = {0, 0, 0, 0};
        if (nr > 0.0) {
            for (int i = 0; i < m; ++i) Rh[i] = Rr[i] / nr;
        } else {
            Rh[0] = P.eps0 >= 0.0 ? 1.0 : -1.0;
        }
        for (int i = 0; i < n - 1; ++i) fvec[i] = Dot(Rh, g_state.e[i], m);
        fvec[n - 1] = e;
        if (Dot(fvec, fvec, n) <= g_state.tol2) *iflag = -1;
        return;
    }
    Count(1, 1);
    for (int i = 0; i < ld * n; ++i) fjac[i] = 0.0;
    MASK_INTEGRATION T{};
    if (!Calc_Mask_Internal_Forces_Tangent(mask, &P, g_state.steel, &T)) return;
    double Rr[4];
    const double raw[4] = {T.N, T.M_y, T.M_z, T.B};
    Refer(raw, g_state.y0, g_state.z0, Rr);
    double nr = std::sqrt(Dot(Rr, Rr, m));
    double Rh[4] = {0, 0, 0, 0};
    if (nr > 0.0) {
        for (int i = 0; i < m; ++i) Rh[i] = Rr[i] / nr;
    } else {
        Rh[0] = P.eps0 >= 0.0 ? 1.0 : -1.0;
        nr = 1.0;
    }
    for (int j = 0; j < n; ++j) {
        double col[4] = {Mask_Tangent(T, 0, j), Mask_Tangent(T, 1, j), Mask_Tangent(T, 2, j), Mask_Tangent(T, 3, j)};
        double d[4];
        Refer(col, g_state.y0, g_state.z0, d);
        if (j == 0)
            for (double& v : d) v = -v;
        if (m == 3) d[3] = 0.0;
        const double rd = Dot(Rh, d, m);
        for (int i = 0; i < n - 1; ++i)
            fjac[j * ld + i] = (Dot(d, g_state.e[i], m) - Dot(Rh, g_state.e[i], m) * rd) / nr;
        double xm[4], xp[4];
        for (int k = 0; k < n; ++k) xm[k] = xp[k] = x[k];
        xm[j] -= 0.001;
        xp[j] += 0.001;
        double um = g_target_utilisation, up = g_target_utilisation;
        Utilisation(mask, Polar_of_X(xm, n), um);
        Utilisation(mask, Polar_of_X(xp, n), up);
        fjac[j * ld + n - 1] = (um - up) * 500.0;
    }
}

// ---- force residual ----------------------------------------------------------------------

void Scaled_Forces(const double* r, double* out) {
    double t[4];
    Refer(r, g_state.y0, g_state.z0, t);
    for (int i = 0; i < 4; ++i) out[i] = g_state.scale[i] * t[i];
}

void Force_Residual(int n, const double* x, double* fvec, double* fjac, int ld, int* iflag) {
    if (*iflag != 1 && *iflag != 2) return;
    const STRAIN_PLANE_POLAR P = Polar_of_X(x, n);
    if (*iflag == 1) {
        Count(1, 0);
        MASK_FORCES R{};
        for (int i = 0; i < n; ++i) fvec[i] = 0.0;
        if (!Calc_Mask_Internal_Forces(g_state.mask, &P, g_state.steel, &R)) return;
        double s[4];
        Scaled_Forces(Values(R), s);
        for (int i = 0; i < n; ++i) fvec[i] = s[i] - g_state.target[i];
        if (Dot(fvec, fvec, n) <= g_state.tol2) *iflag = -1;
        return;
    }
    Count(0, 1);
    for (int i = 0; i < ld * n; ++i) fjac[i] = 0.0;
    MASK_INTEGRATION T{};
    if (!Calc_Mask_Internal_Forces_Tangent(g_state.mask, &P, g_state.steel, &T)) return;
    for (int j = 0; j < n; ++j) {
        const double col[4] = {Mask_Tangent(T, 0, j), Mask_Tangent(T, 1, j), Mask_Tangent(T, 2, j),
                               Mask_Tangent(T, 3, j)};
        double s[4];
        Scaled_Forces(col, s);
        for (int i = 0; i < n; ++i) fjac[j * ld + i] = j == 0 ? -s[i] : s[i];
    }
}

// ---- limit-plane residual ----------------------------------------------------------------

bool Limit_Direction(double p, double theta, double* out) {
    const double in[2] = {theta, p};
    MASK_FORCES R{};
    Count(1, 0);
    if (!Calc_Mask_Limit_Internal_Forces(g_state.mask, in, g_state.steel, &R)) return false;
    Calc_Limit_Direction_Residual(&p, &R, out);
    return true;
}

}  // namespace

// ---- settings and counters -------------------------------------------------------------------

double Get_Iteration_Target_Utilisation() { return g_target_utilisation; }
double Set_Iteration_Target_Utilisation(double u) {
    const double old = g_target_utilisation;
    g_target_utilisation = u;
    return old;
}
double Set_Iteration_Safety_Factor(double g) {
    const double old = g_safety_factor;
    g_safety_factor = g;
    return old;
}

void Reset_Iteration_Counters() {
    g_state.evaluations = 0;
    g_state.jacobians = 0;
}
void Get_Iteration_Counters(int* evaluations, int* jacobians) {
    if (evaluations != nullptr) *evaluations = g_state.evaluations;
    if (jacobians != nullptr) *jacobians = g_state.jacobians;
}
int Set_Iteration_Counting(int on) {
    const int old = g_state.counting ? 1 : 0;
    g_state.counting = on != 0;
    return old;
}

double Prepare_Iteration_Scales(MASK* mask, MASK_FORCES* target, double steel_factor, int own_planes, double* scales) {
    if (mask == nullptr || target == nullptr) return 1.0;
    MASK_FORCES& F = *target;
    g_state.y0 = 0.0;
    g_state.z0 = 0.0;
    MASK_FORCES R{};
    const double in1[2] = {0.0, F.N > 0.0 ? 33.0 : 0.0};
    double N_max = std::fabs(F.N), B_max = std::fabs(F.B);
    if (Calc_Mask_Limit_Internal_Forces(mask, in1, steel_factor, &R)) {
        if (std::fabs(R.N) > 1e-6 * std::sqrt(R.M_y * R.M_y + R.M_z * R.M_z)) {
            g_state.y0 = -R.M_z / R.N;
            g_state.z0 = R.M_y / R.N;
        }
        N_max = std::fmax(N_max, std::fabs(R.N));
        B_max = std::fmax(B_max, std::fabs(R.B));
    }
    if (own_planes) {
        STRAIN_PLANE_POLAR S{0.0, 0.0, 0.0, F.B < 0.0 ? 10.0 : -10.0};
        double u = 0.0;
        if (Utilisation(mask, S, u) && u > 0.0) S.w /= u;
        MASK_FORCES RS{};
        if (Calc_Mask_Internal_Forces(mask, &S, steel_factor, &RS)) B_max = std::fmax(B_max, std::fabs(RS.B));
    }
    const double y0 = g_state.y0, z0 = g_state.z0;
    const double Myp = F.M_y - z0 * F.N, Mzp = F.M_z + y0 * F.N;
    double My_max = std::fabs(Myp), Mz_max = std::fabs(Mzp);
    const double in2[2] = {Myp < 0.0 ? -std::numbers::pi / 2 : std::numbers::pi / 2, 12.0};
    if (Calc_Mask_Limit_Internal_Forces(mask, in2, steel_factor, &R))
        My_max = std::fmax(My_max, std::fabs(R.M_y - z0 * R.N));
    const double in3[2] = {Mzp < 0.0 ? 0.0 : std::numbers::pi, 12.0};
    if (Calc_Mask_Limit_Internal_Forces(mask, in3, steel_factor, &R))
        Mz_max = std::fmax(Mz_max, std::fabs(R.M_z + y0 * R.N));
    const double S[4] = {N_max, My_max, Mz_max, B_max};
    if (scales != nullptr)
        for (int i = 0; i < 4; ++i) scales[i] = S[i];
    const double s = 0.001 * std::sqrt(Dot(S, S, 4));
    const double f = std::sqrt(Dot(Values(F), Values(F), 4));
    double load = 1.0;
    if (s <= f) {
        load = 1.0;
    } else if (s >= 1e6 * f) {
        load = 1000000.0;
    } else {
        load = s / f;
    }
    F.N *= load;
    F.M_y *= load;
    F.M_z *= load;
    F.B *= load;
    return load;
}

// ---- target basis and start values -----------------------------------------------------------

void Build_Target_Basis(const double* target) {
    const double* T = target != nullptr ? target : g_state.target;
    double t[4] = {T[0], T[1], T[2], T[3]};
    const double nt = std::sqrt(Dot(t, t, 4));
    if (nt > 0.0) {
        for (double& v : t) v /= nt;
    } else {
        t[0] = 1.0;
        t[1] = t[2] = t[3] = 0.0;
    }
    int dom = 0;
    double best = std::fabs(1.0 - t[0] * t[0]);
    for (int i = 1; i < 4; ++i) {
        const double d = std::fabs(1.0 - t[i] * t[i]);
        if (d <= best) {
            best = d;
            dom = i;
        }
    }
    for (int i = 0; i < 4; ++i) g_state.unit[i] = t[i];
    double q[3][4];
    int k = 0;
    for (int a = 0; a < 4; ++a) {
        if (a == dom) continue;
        for (int i = 0; i < 4; ++i) q[k][i] = (i == a ? 1.0 : 0.0) - t[a] * t[i];
        ++k;
    }
    // Replacement axes when a candidate vanishes.
    const int repl[3] = {dom == 0 ? 1 : 0, (dom == 0 || dom == 1) ? 2 : 1, dom == 3 ? 2 : 3};
    for (int c = 0; c < 3; ++c) {
        double v[4] = {q[c][0], q[c][1], q[c][2], q[c][3]};
        for (int p = 0; p < c; ++p) {
            const double d = Dot(v, g_state.e[p], 4);
            for (int i = 0; i < 4; ++i) v[i] -= d * g_state.e[p][i];
        }
        const double nv = std::sqrt(Dot(v, v, 4));
        if (nv > 1e-12) {
            for (int i = 0; i < 4; ++i) g_state.e[c][i] = v[i] / nv;
        } else {
            for (int i = 0; i < 4; ++i) g_state.e[c][i] = i == repl[c] ? 1.0 : 0.0;
        }
    }
}

int Find_Limit_Plane_Start(MASK* mask, const MASK_FORCES* target, double* out, double steel_factor, double y0,
                           double z0) {
    if (mask == nullptr || out == nullptr || target == nullptr) return 0;
    const MASK_FORCES& F = *target;
    const double Myp = F.M_y - z0 * F.N, Mzp = F.M_z + y0 * F.N;
    const double m2 = Myp * Myp + Mzp * Mzp;
    double p = 16.0;
    if (F.N != 0.0 || m2 != 0.0) {
        const double D = std::atan2(F.N, std::sqrt(m2)) * 9.549296585513721;
        p = D > 4.0 ? 20.0 : (D < -15.0 ? 1.0 : D + 16.0);
    }
    auto probe = [&](double angle, double c, double& r1, double& r2) -> bool {
        const double in[2] = {angle, p};
        MASK_FORCES R{};
        STRAIN_PLANE_POLAR L{};
        if (!Calc_Mask_Limit_Internal_Forces(mask, in, steel_factor, &R)) return false;
        if (!Calc_Mask_Limit_Plane(mask, in, &L) || L.kappa == 0.0 || c == 0.0) return false;
        r1 = (R.M_y - z0 * R.N) / (L.kappa * c);
        r2 = (R.M_z + y0 * R.N) / (L.kappa * c);
        return true;
    };
    double a1 = 1.0, a2 = 0.0, b1 = 0.0, b2 = 1.0;
    const double angA = Mzp < 0.0 ? 0.0 : std::numbers::pi;
    if (!probe(angA, std::cos(angA), a1, a2)) {
        a1 = 1.0;
        a2 = 0.0;
    }
    const double angB = Myp < 0.0 ? -std::numbers::pi / 2 : std::numbers::pi / 2;
    if (!probe(angB, std::sin(angB), b1, b2)) {
        b1 = 0.0;
        b2 = 1.0;
    }
    double theta = 0.0;
    const double D2 = a1 * b2 - b1 * a2;
    if (D2 != 0.0) {
        const double ky = (b2 * Myp - b1 * Mzp) / D2, kz = (a1 * Mzp - a2 * Myp) / D2;
        theta = (ky == 0.0 && kz == 0.0) ? 0.0 : std::atan2(kz, ky);
    } else if (m2 != 0.0) {
        theta = std::atan2(Mzp, Myp) + std::numbers::pi / 2;
    }
    auto similarity = [&](double pp) -> double {
        const double in[2] = {theta, pp};
        MASK_FORCES R{};
        if (!Calc_Mask_Limit_Internal_Forces(mask, in, steel_factor, &R)) return 0.0;
        const double a = std::sqrt(Dot(Values(F), Values(F), 3)), b = std::sqrt(Dot(Values(R), Values(R), 3));
        if (a == 0.0 || b == 0.0) return 0.0;
        return Dot(Values(F), Values(R), 3) / (a * b);
    };
    double s = similarity(p);
    if (s < 0.5) {
        const double first = F.N > 0.0 ? 0.5 : -0.5;
        double dir = 0.0, best = s;
        for (double step : {first, -first}) {
            const double q = p + step;
            if (q < 0.0 || q > 33.0) continue;
            const double sq = similarity(q);
            if (sq > best) {
                best = sq;
                dir = step;
            }
        }
        if (dir != 0.0) {
            double cur = p + dir, cs = best;
            for (;;) {
                const double q = cur + dir;
                if (q < 0.0 || q > 33.0) break;
                const double sq = similarity(q);
                if (!(sq > cs)) break;
                cur = q;
                cs = sq;
            }
            p = cur;
        }
    }
    out[0] = theta;
    out[1] = p;
    return 1;
}

// ---- direct limit-state solve ----------------------------------------------------------------

void Limit_State_Residual_4(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
    Limit_State_Residual(*n, x, fvec, fjac, *ldfjac, iflag);
}
void Limit_State_Residual_3(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
    Limit_State_Residual(*n, x, fvec, fjac, *ldfjac, iflag);
}

namespace {

STRAIN_PLANE_POLAR Scaled_Plane(const STRAIN_PLANE_POLAR& p, double f) {
    return STRAIN_PLANE_POLAR{p.angle, p.eps0 * f, p.kappa * f, p.w * f};
}

// Combines the start plane with the own-plane probe so that the bimoment of the target is met
// approximately.
STRAIN_PLANE_POLAR Own_Plane_Correction(MASK* mask, const MASK_FORCES& F, double steel, double ut,
                                        STRAIN_PLANE_POLAR P) {
    STRAIN_PLANE_POLAR S{0.0, 0.0, 0.0, F.B < 0.0 ? 10.0 : -10.0};
    double u = 0.0;
    if (Utilisation(mask, S, u) && u > 0.0) S.w = ut * S.w / u;
    MASK_FORCES RS{};
    Calc_Mask_Internal_Forces(mask, &S, steel, &RS);
    for (int combos = 0;; ++combos) {
        if (!Utilisation(mask, P, u) || u <= 0.0) break;
        STRAIN_PLANE_POLAR Q = Scaled_Plane(P, ut / u);
        if (combos >= 10) break;
        MASK_FORCES RQ{};
        Calc_Mask_Internal_Forces(mask, &Q, steel, &RQ);
        const double a11 = Dot(Values(RS), Values(RS), 4), a22 = Dot(Values(RQ), Values(RQ), 4);
        const double a12 = Dot(Values(RS), Values(RQ), 4);
        const double b1 = Dot(Values(RS), Values(F), 4), b2 = Dot(Values(RQ), Values(F), 4);
        const double D = a11 * a22 - a12 * a12;
        if (D == 0.0) break;
        const double alpha = (a22 * b1 - a12 * b2) / D, beta = (a11 * b2 - a12 * b1) / D;
        const STRAIN_PLANE_POLAR sa = Scaled_Plane(S, alpha), qb = Scaled_Plane(Q, beta);
        STRAIN_PLANE_POLAR sum{};
        if (!Add_Polar_Strain_Planes(&sa, &qb, &sum)) break;
        P = sum;
        S = Q;
        RS = RQ;
    }
    return P;
}

}  // namespace

int Iterate_Mask_Limit_State(MASK* mask, const MASK_FORCES* target, const ITERATION_OPTIONS* options,
                             double steel_factor, double y0, double z0, STRAIN_RESULT* result, int mode,
                             double target_utilisation) {
    if (!KB_PRECONDITION_HELD(result != nullptr)) return 0;
    result->status = 1;
    if (mask == nullptr || target == nullptr) return 0;
    Target_Utilisation_Guard guard(target_utilisation);
    const int n = Has_Own_Planes(mask) ? 4 : 3;
    const ITERATION_OPTIONS opt = Options_or_Defaults(options);
    const MASK_FORCES F = *target;
    g_state.tol2 = opt.tolerance * opt.tolerance;
    g_state.steel = steel_factor;
    g_state.mask = mask;
    g_state.basis = false;
    g_state.y0 = y0;
    g_state.z0 = z0;
    STRAIN_PLANE_POLAR start{};
    if (mode & 1) {
        start = result->plane;
    } else {
        result->plane = STRAIN_PLANE_POLAR{};
        double pair[2];
        STRAIN_PLANE_POLAR L{};
        if (Find_Limit_Plane_Start(mask, &F, pair, steel_factor, y0, z0) && Calc_Mask_Limit_Plane(mask, pair, &L)) {
            L.w = 0.0;
            start = L;
            if (n == 4 && F.B != 0.0) start = Own_Plane_Correction(mask, F, steel_factor, target_utilisation, start);
        }
    }
    Refer(Values(F), y0, z0, g_state.target);
    double x[4] = {0, 0, 0, 0};
    X_of_Polar(start, n, x);
    double norm = 0.0;
    int iterations = 0;
    const int info = Run_Solver(n == 4 ? Limit_State_Residual_4 : Limit_State_Residual_3, n, x, opt, norm, iterations);
    STRAIN_PLANE_POLAR P = Polar_of_X(x, n);
    P.angle = Reduce_Angle(P.angle);
    result->plane = P;
    result->status = info + 1;
    result->iterations = iterations;
    result->residual = norm;
    result->forces = MASK_FORCES{};
    Calc_Mask_Internal_Forces(mask, &P, steel_factor, &result->forces);
    result->load_factor = Load_Factor(Values(F), Values(result->forces), 4);
    result->utilisation = target_utilisation;
    Clear_Current();
    return info == -1 ? 1 : 0;
}

// ---- force iteration -------------------------------------------------------------------------

void Force_Residual_3(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
    Force_Residual(*n, x, fvec, fjac, *ldfjac, iflag);
}
void Force_Residual_4(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
    Force_Residual(*n, x, fvec, fjac, *ldfjac, iflag);
}

void Set_Force_Scales(const double* T) {
    for (double& s : g_state.scale) s = 1.0;
    MASK_SECTION_VALUES v{};
    if (T == nullptr || !Calc_Mask_Section_Values(g_state.mask, kAllGroups, 3, &v)) return;
    const double A = v.v[0], ys = v.v[1], zs = v.v[2], I1 = v.v[6], I2 = v.v[7], Iw = v.v[9];
    const double wN = A > 0.0 ? 1.0 / A : 1.0;
    const double I = std::sqrt(I1 * I1 + I2 * I2);
    const double wM = I > 0.0 ? 1.0 / I : 1.0;
    const double wB = Iw > 0.0 ? 1.0 / Iw : 1.0;
    const double a = T[1] - T[0] * zs, b = T[0] * ys + T[2];
    const double W = wN * T[0] * T[0] + wM * (a * a + b * b) + wB * T[3] * T[3];
    if (W > 0.0) {
        g_state.scale[0] = std::sqrt(wN / W);
        g_state.scale[1] = g_state.scale[2] = std::sqrt(wM / W);
        g_state.scale[3] = std::sqrt(wB / W);
    }
}

void Make_Start_Strain_Plane(const double* F, FORCE_PLANE_RESULT* result) {
    if (!KB_PRECONDITION_HELD(result != nullptr)) return;
    STRAIN_PLANE_POLAR P{0.0, -0.0001, 0.0, 0.0};
    MASK* mask = g_state.mask;
    MASK_SECTION_VALUES v{};
    if (mask != nullptr && F != nullptr && Calc_Mask_Section_Values(mask, kAllGroups, 2, &v)) {
        const double A = v.v[0], ys = v.v[1], zs = v.v[2], I1 = v.v[6], I2 = v.v[7], al = v.v[8];
        Prepare_Mask(mask, 0);
        bool any = false;
        double lo = 0.0, hi = 0.0;
        for (int i = 0; i < Count_Mask_Groups(mask); ++i) {
            const MASK_GROUP* g = Get_Mask_Group(mask, i);
            if (g == nullptr || g->line == nullptr) continue;
            const int typ = SSL_Typ(g->line);
            if (typ != 1 && typ != 2) continue;
            const double e = g->line->law.prestrain.eps0;
            if (!any) {
                lo = hi = e;
                any = true;
            } else {
                lo = std::fmin(lo, e);
                hi = std::fmax(hi, e);
            }
        }
        const double c0 = any ? 0.5 * (lo + hi) : 0.0;
        const double eps_c = -0.0001 - c0;
        const double Myp = F[1] - zs * F[0], Mzp = F[2] + ys * F[0];
        const double k1 = (Myp * std::cos(al) + Mzp * std::sin(al)) * (I1 > 0.0 ? 1.0 / I1 : 1.0);
        const double k2 = (Mzp * std::cos(al) - Myp * std::sin(al)) * (I2 > 0.0 ? 1.0 / I2 : 1.0);
        P.eps0 = eps_c;
        if (k1 != 0.0 || k2 != 0.0) {
            P.angle = std::atan2(k2, k1) + al;
            const double X = std::sqrt(I1 * I1 + I2 * I2) * (A > 0.0 ? 1.0 / A : 1.0);
            P.kappa = X < 0.0001 ? 1.0 : 0.01 / std::sqrt(X);
        }
        P.eps0 = eps_c - P.kappa * (ys * std::cos(P.angle) + zs * std::sin(P.angle));
    }
    result->plane = P;
}

namespace {

// The iteration's reference point, the centroid of the whole mask (the origin when it has
// none), the force scales and the scaled target forces F about that point.
void Set_Iteration_Target(MASK* mask, const MASK_FORCES& F) {
    MASK_SECTION_VALUES v{};
    g_state.y0 = g_state.z0 = 0.0;
    if (Calc_Mask_Section_Values(mask, kAllGroups, 1, &v)) {
        g_state.y0 = v.v[1];
        g_state.z0 = v.v[2];
    }
    Set_Force_Scales(Values(F));
    double T[4];
    Refer(Values(F), g_state.y0, g_state.z0, T);
    for (int i = 0; i < 4; ++i) g_state.target[i] = g_state.scale[i] * T[i];
}

}  // namespace

int Iterate_Mask_to_Forces(MASK* mask, const MASK_FORCES* target, const ITERATION_OPTIONS* options, double steel_factor,
                           FORCE_PLANE_RESULT* result, int use_start) {
    if (!KB_PRECONDITION_HELD(result != nullptr)) return 0;
    result->status = 1;
    if (mask == nullptr || target == nullptr) return 0;
    const int n = Has_Own_Planes(mask) ? 4 : 3;
    const ITERATION_OPTIONS opt = Options_or_Defaults(options);
    const MASK_FORCES F = *target;
    g_state.steel = steel_factor;
    g_state.tol2 = opt.tolerance * opt.tolerance;
    g_state.mask = mask;
    Set_Iteration_Target(mask, F);
    if (!(use_start & 1)) Make_Start_Strain_Plane(Values(F), result);
    double x[4] = {0, 0, 0, 0};
    X_of_Polar(result->plane, n, x);
    double norm = 0.0;
    int iterations = 0;
    const int info = Run_Solver(n == 4 ? Force_Residual_4 : Force_Residual_3, n, x, opt, norm, iterations);
    STRAIN_PLANE_POLAR P = Polar_of_X(x, n);
    P.angle = Reduce_Angle(P.angle);
    result->plane = P;
    result->status = info + 1;
    result->residual = norm;
    result->iterations = iterations;
    Clear_Current();
    return info == -1 ? 1 : 0;
}

// ---- limit-plane search ----------------------------------------------------------------------

void Calc_Limit_Direction_Residual(const double* limit_parameter, const MASK_FORCES* R, double* out) {
    if (!KB_PRECONDITION_HELD(out != nullptr)) return;
    out[0] = out[1] = 0.0;
    if (R == nullptr || limit_parameter == nullptr) return;
    double r[3] = {R->N, R->M_y - g_state.z0 * R->N, R->M_z + g_state.y0 * R->N};
    const double nr = std::sqrt(Dot(r, r, 3));
    if (nr > 0.0) {
        for (double& v : r) v /= nr;
    } else {
        r[0] = *limit_parameter >= 16.0 ? 1.0 : -1.0;
        r[1] = r[2] = 0.0;
    }
    out[0] = Dot(r, g_state.e[0], 3);
    out[1] = Dot(r, g_state.e[1], 3);
}

void Limit_Plane_Residual(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
    (void)n;
    if (!g_state.basis) {
        Build_Target_Basis(nullptr);
        g_state.basis = true;
    }
    const double p = x[0], th = x[1];
    if (*iflag == 1) {
        fvec[0] = fvec[1] = 0.0;
        if (!Limit_Direction(p, th, fvec)) return;
        if (Dot(fvec, fvec, 2) <= g_state.tol2) *iflag = -1;
    } else if (*iflag == 2) {
        const int ld = *ldfjac;
        fjac[0] = fjac[1] = fjac[ld] = fjac[ld + 1] = 0.0;
        double f0[2], fp[2], fm[2], fq[2];
        if (!Limit_Direction(p, th, f0)) return;
        if (!Limit_Direction(p - 0.001, th, fp)) return;
        fjac[0] = (f0[0] - fp[0]) * 1000.0;
        fjac[1] = (f0[1] - fp[1]) * 1000.0;
        if (!Limit_Direction(p, th - 0.001, fm)) return;
        if (!Limit_Direction(p, th + 0.001, fq)) return;
        fjac[ld] = (fq[0] - fm[0]) * 500.0;
        fjac[ld + 1] = (fq[1] - fm[1]) * 500.0;
    } else if (*iflag == 3) {
        double bp = 2.0;
        if (!(p > 3.0 && p < 30.0)) {
            bp = p <= 3.0 ? std::fabs(p) / 2.0 : std::fabs(33.0 - p) / 2.0;
            bp = std::fmin(2.0, std::fmax(0.5, bp));
        }
        const double g =
            (fvec[0] / bp) * (fvec[0] / bp) + (2.857142857142857 * fvec[1]) * (2.857142857142857 * fvec[1]);
        if (g > 1.0) {
            const double r = std::sqrt(g);
            fvec[0] /= r;
            fvec[1] /= r;
        }
    }
}

int Search_Mask_Limit_Plane(MASK* mask, const MASK_FORCES* target, const ITERATION_OPTIONS* options,
                            double steel_factor, double y0, double z0, LIMIT_PLANE_RESULT* result, int mode) {
    if (!KB_PRECONDITION_HELD(result != nullptr)) return 0;
    result->status = 1;
    if (mask == nullptr || target == nullptr) return 0;
    const ITERATION_OPTIONS opt = Options_or_Defaults(options);
    const MASK_FORCES F = *target;
    g_state.tol2 = opt.tolerance * opt.tolerance;
    g_state.steel = steel_factor;
    g_state.mask = mask;
    for (double& s : g_state.scale) s = 1.0;
    g_state.y0 = y0;
    g_state.z0 = z0;
    if (!(mode & 1)) {
        double pair[2] = {0.0, 16.0};
        Find_Limit_Plane_Start(mask, &F, pair, steel_factor, y0, z0);
        result->angle = pair[0];
        result->limit_parameter = pair[1];
    }
    Refer(Values(F), y0, z0, g_state.target);
    g_state.basis = false;
    double x[2] = {result->limit_parameter, result->angle};
    double norm = 0.0;
    int iterations = 0;
    const int info = Run_Solver(Limit_Plane_Residual, 2, x, opt, norm, iterations);
    result->status = info + 1;
    result->residual = norm;
    result->limit_parameter = x[0];
    result->angle = Reduce_Angle(x[1]);
    result->forces = MASK_FORCES{};
    const double in[2] = {result->angle, result->limit_parameter};
    Calc_Mask_Limit_Internal_Forces(mask, in, steel_factor, &result->forces);
    result->load_factor = Load_Factor(Values(F), Values(result->forces), 3);
    result->iterations = iterations;
    Clear_Current();
    return info == -1 ? 1 : 0;
}

int Find_Mask_Limit_Plane(MASK* mask, const MASK_FORCES* target, double steel_factor, const ITERATION_OPTIONS* options,
                          LIMIT_PLANE_RESULT* result, int mode) {
    if (mask == nullptr || target == nullptr || result == nullptr) return 0;
    MASK_FORCES F = *target;
    const double load = Prepare_Iteration_Scales(mask, &F, steel_factor, Has_Own_Planes(mask), nullptr);
    result->status = 1;
    const int ok = Search_Mask_Limit_Plane(mask, &F, options, steel_factor, g_state.y0, g_state.z0, result, mode);
    result->load_factor *= load;
    return ok;
}

// ---- driver ----------------------------------------------------------------------------------

int Iterate_Mask_Strain_Plane(MASK* mask, const MASK_FORCES* target, double steel_factor,
                              const ITERATION_OPTIONS* options, STRAIN_RESULT* result, int mode) {
    return Iterate_Mask_Strain_Plane_Ex(mask, target, steel_factor, options, result, mode, 1.0);
}

namespace {

struct Bracket {
    bool set = false;
    double lambda = -1.0, u = -1.0, residual = -1.0;
    STRAIN_PLANE_POLAR plane{};
};

STRAIN_PLANE_POLAR Interpolate_Planes(const STRAIN_PLANE_POLAR& a, const STRAIN_PLANE_POLAR& b, double t) {
    STRAIN_PLANE_POLAR p{};
    p.eps0 = (1.0 - t) * a.eps0 + t * b.eps0;
    p.w = (1.0 - t) * a.w + t * b.w;
    const double ky = (1.0 - t) * a.kappa * std::cos(a.angle) + t * b.kappa * std::cos(b.angle);
    const double kz = (1.0 - t) * a.kappa * std::sin(a.angle) + t * b.kappa * std::sin(b.angle);
    p.kappa = std::sqrt(ky * ky + kz * kz);
    p.angle = (ky == 0.0 && kz == 0.0) ? 0.0 : Reduce_Angle(std::atan2(kz, ky));
    return p;
}

}  // namespace

int Iterate_Mask_Strain_Plane_Ex(MASK* mask, const MASK_FORCES* target, double steel_factor,
                                 const ITERATION_OPTIONS* options, STRAIN_RESULT* result, int mode, double ut) {
    if (mask == nullptr || target == nullptr || result == nullptr) return 0;
    // Values that are not numbers have no limit state; the stages would report NaN load
    // factors (or, with a NaN bimoment on a mask without own planes, a success).
    for (double v : {target->N, target->M_y, target->M_z, target->B, steel_factor, ut})
        if (!std::isfinite(v)) return 0;
    const int own = Has_Own_Planes(mask);
    MASK_FORCES F = *target;
    const double load = Prepare_Iteration_Scales(mask, &F, steel_factor, own, nullptr);
    const double y0 = g_state.y0, z0 = g_state.z0;

    int total = 0;
    const int direct = Iterate_Mask_Limit_State(mask, &F, options, steel_factor, y0, z0, result, mode, ut);
    total += result->iterations;
    result->load_factor *= load;
    if (direct && result->load_factor >= 0.0) return 1;

    double lambda0 = 1.0, d = 0.1;
    if (!direct && result->load_factor > 0.0 && result->residual < 0.1) {
        lambda0 = 0.5 * result->load_factor / load;
        d = result->residual;
    }
    const STRAIN_RESULT last_direct = *result;

    if (!(mode & 2) && !(mode & 4)) {
        LIMIT_PLANE_RESULT L{};
        L.status = 1;
        const int ok = Search_Mask_Limit_Plane(mask, &F, options, steel_factor, y0, z0, &L, mode & ~1);
        total += L.iterations;
        if (ok && L.load_factor >= 0.0) {
            const double in[2] = {L.angle, L.limit_parameter};
            STRAIN_PLANE_POLAR P{};
            double u = 0.0;
            // A limit plane uses its limit strains fully; it answers the call only when that is
            // the utilisation asked for, else a load factor beyond the target would be reported.
            if (Calc_Mask_Limit_Plane(mask, in, &P) && Utilisation(mask, P, u) && std::fabs(u - ut) <= 0.001) {
                result->plane = P;
                result->forces = L.forces;
                result->residual = L.residual;
                result->iterations = total;
                result->load_factor = L.load_factor * load;
                result->utilisation = u;
                result->status = 0;
                return 1;
            }
        } else if (!ok && L.load_factor > 0.0 && L.residual < d) {
            lambda0 = 0.5 * L.load_factor;
        }
    }

    if (mode & 2) {
        *result = last_direct;
        result->iterations = total;
        return 0;
    }

    Bracket lo, hi;
    bool near_limit = false;
    double lambda = lambda0;
    for (int pass = 0; pass < 100; ++pass) {
        const MASK_FORCES trial{lambda * F.N, lambda * F.M_y, lambda * F.M_z, lambda * F.B};
        FORCE_PLANE_RESULT fr{};
        int use_start = 0;
        if (lo.set && hi.set && hi.lambda != lo.lambda) {
            const double t = (lambda - lo.lambda) / (hi.lambda - lo.lambda);
            fr.plane = Interpolate_Planes(lo.plane, hi.plane, t);
            use_start = 1;
        } else {
            const Bracket* b = lo.set ? &lo : (hi.set ? &hi : nullptr);
            if (b != nullptr && b->lambda > 0.0) {
                fr.plane = Scaled_Plane(b->plane, lambda / b->lambda);
                use_start = 1;
            }
        }
        const int ok = Iterate_Mask_to_Forces(mask, &trial, options, steel_factor, &fr, use_start);
        total += fr.iterations;
        if (!ok) {
            lambda = 0.25 * lambda + (lo.set ? 0.75 * lo.lambda : 0.0);
            continue;
        }
        double u = 0.0;
        if (Utilisation(mask, fr.plane, u)) {
            if (std::fabs(ut - u) <= 3.0 * ut) near_limit = true;
            Bracket& b = u <= ut ? lo : hi;
            b.set = true;
            b.lambda = lambda;
            b.u = u;
            b.residual = fr.residual;
            b.plane = fr.plane;
        }
        if (near_limit) {
            result->plane = fr.plane;
            const int again = Iterate_Mask_Limit_State(mask, &F, options, steel_factor, y0, z0, result, mode | 1, ut);
            if (again && result->load_factor >= 0.0) {
                result->iterations += total;
                result->load_factor *= load;
                return 1;
            }
            total += result->iterations;
            result->load_factor *= load;
        }
        if (!lo.set && !hi.set) {
            lambda = 2.0 * lambda;
        } else if (!hi.set) {
            const double next = lo.u > 0.0 ? lo.lambda * ut / lo.u : 0.0;
            lambda = next > lambda ? next : 1.25 * lambda;
        } else if (!lo.set) {
            const double next = hi.lambda * ut / hi.u;
            lambda = next < lambda ? next : 0.75 * lambda;
        } else {
            if (hi.lambda - lo.lambda < 0.01 * lo.lambda || ut - lo.u < 0.01 * ut) break;
            lambda = lo.lambda + (ut - lo.u) / (hi.u - lo.u) * (hi.lambda - lo.lambda);
        }
    }
    if (lo.set) {
        result->plane = lo.plane;
        result->forces = MASK_FORCES{};
        Calc_Mask_Internal_Forces(mask, &lo.plane, steel_factor, &result->forces);
        const double ff = Dot(Values(F), Values(F), 4);
        result->load_factor = ff > 0.0 ? Dot(Values(F), Values(result->forces), 4) / ff * load : 0.0;
        result->residual = lo.residual;
        result->utilisation = lo.u;
        result->status = 0;
        result->iterations = total;
        return 1;
    }
    result->iterations = total;
    return 0;
}

// ---- design iterations of reinforced sections ------------------------------------------------

namespace {

// Bounds of the steel factor shared by the design and its residual.
struct Design_State {
    double f_min = 0.0, f_max = 1.0;
    double ln_min = 0.0, ln_max = 0.0;
};
Design_State g_design;

double Clamped_Log(double ln_f) { return std::fmin(g_design.ln_max, std::fmax(g_design.ln_min, ln_f)); }
double Safe_Log(double f) { return std::log(std::fmax(f, 1e-10)); }

// DIN 1045 (1988) 17.2.2: 1.75 from a steel strain of 3 per mille, 2.1 at 0 and below.
double Strain_Safety_Factor(double largest_steel_strain) {
    const double m = 0.11666666666666665 * largest_steel_strain;
    if (m > 0.35) return 1.75;
    if (m < 0.0) return 2.1;
    return 2.1 - m;
}

double Plane_Safety_Factor(MASK* mask, const STRAIN_PLANE_POLAR& P) {
    MASK_STRAIN_EXTREMES x{};
    if (!Calc_Mask_Strain_Extremes(mask, &P, &x)) return 2.1;
    return Strain_Safety_Factor(x.max2);
}

// Design residual: force rows scaled like the force residual, last row the utilisation.
void Design_Values(const double* x, double steel, double* out, double gamma) {
    const STRAIN_PLANE_POLAR P = Polar_of_X(x, 3);
    double u = 0.0;
    const double e = Utilisation(g_state.mask, P, u) ? 1.0 - u : 0.0;
    MASK_FORCES R{};
    double s[4] = {0, 0, 0, 0};
    if (Calc_Mask_Internal_Forces(g_state.mask, &P, steel, &R)) Scaled_Forces(Values(R), s);
    for (int i = 0; i < 3; ++i) out[i] = s[i] - gamma * g_state.target[i];
    out[3] = e;
}

// Force rows R' alone (for the difference in the steel factor).
void Scaled_Resultants(const STRAIN_PLANE_POLAR& P, double steel, double* s) {
    MASK_FORCES R{};
    for (int i = 0; i < 4; ++i) s[i] = 0.0;
    if (Calc_Mask_Internal_Forces(g_state.mask, &P, steel, &R)) Scaled_Forces(Values(R), s);
}

// Limit state at one steel factor: first from the start plane, then without one.
bool Limit_State_at(MASK* mask, const MASK_FORCES* F, double f, const ITERATION_OPTIONS* options,
                    const STRAIN_PLANE_POLAR* start, STRAIN_RESULT& out, int& total) {
    if (start != nullptr) {
        out.plane = *start;
        const int ok = Iterate_Mask_Strain_Plane_Ex(mask, F, f, options, &out, 1, 1.0);
        total += out.iterations;
        if (ok) return true;
    }
    out = STRAIN_RESULT{};
    const int ok = Iterate_Mask_Strain_Plane_Ex(mask, F, f, options, &out, 0, 1.0);
    total += out.iterations;
    return ok != 0;
}

// Restores the library's global safety factor on every exit path.
struct Safety_Factor_Guard {
    double saved;
    explicit Safety_Factor_Guard(double g) : saved(Set_Iteration_Safety_Factor(g)) {}
    ~Safety_Factor_Guard() { Set_Iteration_Safety_Factor(saved); }
};

// Direct solve of plane and steel factor together; true when the residual test stopped it.
bool Direct_Design_Solve(MASK* mask, const MASK_FORCES& F, double gamma0, const STRAIN_PLANE_POLAR& trial,
                         double f_trial, const ITERATION_OPTIONS* options, DESIGN_RESULT& result) {
    const ITERATION_OPTIONS opt = Options_or_Defaults(options);
    result.strain.plane = trial;
    result.strain.plane.w = 0.0;
    result.steel_factor = f_trial;
    result.strain.status = 1;
    Safety_Factor_Guard guard(gamma0);
    g_state.mask = mask;
    g_state.steel = 1.0;
    g_state.tol2 = opt.tolerance * opt.tolerance;
    Set_Iteration_Target(mask, F);
    double x[4];
    X_of_Polar(result.strain.plane, 3, x);
    x[3] = Clamped_Log(Safe_Log(f_trial));
    double norm = 0.0;
    int iterations = 0;
    const int info = Run_Solver(Design_Residual, 4, x, opt, norm, iterations);
    STRAIN_PLANE_POLAR P = Polar_of_X(x, 3);
    P.angle = Reduce_Angle(P.angle);
    const double f = std::exp(Clamped_Log(x[3]));
    result.strain.status = info + 1;
    result.strain.residual = norm;
    result.strain.plane = P;
    result.strain.iterations += iterations;
    result.steel_factor = f;
    result.design_status = DESIGN_FOUND;
    result.strain.forces = MASK_FORCES{};
    Calc_Mask_Internal_Forces(mask, &P, f, &result.strain.forces);
    const double ff = Dot(Values(F), Values(F), 3);
    result.strain.load_factor = ff != 0.0 ? Dot(Values(F), Values(result.strain.forces), 3) / ff : ff;
    double u = 0.0;
    result.strain.utilisation = Utilisation(mask, P, u) ? u : 0.0;
    Clear_Current();
    return info == -1;
}

}  // namespace

void Design_Residual(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
    (void)n;
    if (*iflag != 1 && *iflag != 2) return;
    const STRAIN_PLANE_POLAR P = Polar_of_X(x, 3);
    const double f = std::exp(Clamped_Log(x[3]));
    const double gamma = g_safety_factor > 0.0 ? g_safety_factor : Plane_Safety_Factor(g_state.mask, P);
    if (*iflag == 1) {
        Count(1, 0);
        Design_Values(x, f, fvec, gamma);
        if (Dot(fvec, fvec, 4) <= g_state.tol2) *iflag = -1;
        return;
    }
    Count(1, 1);
    const int ld = *ldfjac;
    for (int i = 0; i < ld * 4; ++i) fjac[i] = 0.0;
    MASK_INTEGRATION T{};
    if (!Calc_Mask_Internal_Forces_Tangent(g_state.mask, &P, f, &T)) return;
    for (int j = 0; j < 3; ++j) {
        const double col[4] = {Mask_Tangent(T, 0, j), Mask_Tangent(T, 1, j), Mask_Tangent(T, 2, j),
                               Mask_Tangent(T, 3, j)};
        double s[4];
        Scaled_Forces(col, s);
        for (int i = 0; i < 3; ++i) fjac[j * ld + i] = j == 0 ? -s[i] : s[i];
        double xm[4], xp[4];
        for (int k = 0; k < 4; ++k) xm[k] = xp[k] = x[k];
        xm[j] -= 0.001;
        xp[j] += 0.001;
        double um = 1.0, up = 1.0;
        Utilisation(g_state.mask, Polar_of_X(xm, 3), um);
        Utilisation(g_state.mask, Polar_of_X(xp, 3), up);
        fjac[j * ld + 3] = (um - up) * 500.0;  // e = 1 - u
    }
    // Derivative by ln f: the difference of two integrations at f and 1.1 f over ln 1.1.
    double r1[4], r2[4];
    Scaled_Resultants(P, f, r1);
    Scaled_Resultants(P, 1.1 * f, r2);
    for (int i = 0; i < 3; ++i) fjac[3 * ld + i] = (r2[i] - r1[i]) / std::log(1.1);
    fjac[3 * ld + 3] = 0.0;
}

int Get_Mask_Safety_Factor(MASK* mask, const STRAIN_RESULT* solution, double given, double* out,
                           MASK_STRAIN_EXTREMES* extremes) {
    if (mask == nullptr || solution == nullptr) {
        if (out != nullptr) *out = given;
        return 0;
    }
    int result = 1;
    MASK_STRAIN_EXTREMES local{};
    MASK_STRAIN_EXTREMES* x = extremes != nullptr ? extremes : &local;
    if (given <= 0.0 || extremes != nullptr) result = Calc_Mask_Strain_Extremes(mask, &solution->plane, x);
    const double factor = given <= 0.0 ? Strain_Safety_Factor(x->max2) : given;
    if (out != nullptr) *out = factor;
    return result;
}

int Iterate_Mask_to_Forces_Ex(MASK* mask, const MASK_FORCES* target, double steel_factor,
                              const ITERATION_OPTIONS* options, FORCE_PLANE_RESULT* result, int mode) {
    if (!KB_PRECONDITION_HELD(result != nullptr)) return 0;
    result->status = 1;
    if (mask == nullptr || target == nullptr) return 0;
    int ok = Iterate_Mask_to_Forces(mask, target, options, steel_factor, result, mode & 1);
    if (ok) return 1;
    if (mode & 2) return 0;
    int total = result->iterations;
    STRAIN_RESULT L{};
    ok = Iterate_Mask_Strain_Plane_Ex(mask, target, steel_factor, options, &L, 0, 1.0);
    total += L.iterations;
    const double lambda = L.load_factor;
    if (ok && lambda != 0.0) {
        for (double d : {8.0, 4.0, 2.0, 1.0}) {
            const double e = 1.0 / (lambda * d);
            result->plane = STRAIN_PLANE_POLAR{L.plane.angle, L.plane.eps0 * e, L.plane.kappa * e, L.plane.w * e};
            result->status = 1;
            Set_Mask_Prestrain_Factor(e);
            ok = Iterate_Mask_to_Forces(mask, target, options, steel_factor, result, 1);
            Set_Mask_Prestrain_Factor(1.0);
            total += result->iterations;
            // A plane found with a scaled pre-strain balances other forces; it only serves as the
            // start of the iteration with the section's own pre-strain.
            if (ok && e != 1.0) {
                ok = Iterate_Mask_to_Forces(mask, target, options, steel_factor, result, 1);
                total += result->iterations;
            }
            if (ok) break;
        }
    }
    result->iterations = total;
    return ok;
}

int Design_Mask_Steel_Factor(MASK* mask, const MASK_FORCES* target, const DESIGN_LIMITS* limits,
                             const ITERATION_OPTIONS* options, DESIGN_RESULT* result) {
    if (!KB_PRECONDITION_HELD(result != nullptr)) return 0;
    result->strain.status = 1;
    if (mask == nullptr || target == nullptr || limits == nullptr) return 0;
    const double f_min = std::fmax(0.0, limits->smallest);
    const double f_max = std::fmax(f_min, limits->largest);
    const double gamma0 = limits->safety;
    g_design = Design_State{f_min, f_max, Safe_Log(f_min), Safe_Log(f_max)};
    const MASK_FORCES F = *target;
    int total = 0;
    auto finish = [&](double factor, int status) {
        result->steel_factor = factor;
        result->design_status = status;
        result->strain.iterations = total;
        return result->strain.status == 0 ? 1 : 0;
    };
    auto required = [&](const STRAIN_RESULT& s) { return gamma0 > 0.0 ? gamma0 : Plane_Safety_Factor(mask, s.plane); };

    STRAIN_RESULT top{};
    if (!Iterate_Mask_Strain_Plane_Ex(mask, &F, f_max, options, &top, 0, 1.0)) {
        result->strain = top;
        total = 0;
        return finish(f_max, DESIGN_ITERATION_FAILED);
    }
    total += top.iterations;
    result->strain = top;
    const double rho = top.load_factor / required(top);
    if (rho < 0.999) return finish(f_max, DESIGN_NOT_ENOUGH);
    if (rho <= 1.001) return finish(f_max, DESIGN_FOUND);

    struct End {
        double f, g;
        STRAIN_RESULT rec;
    };
    End cur{f_max, rho - 1.0, top};
    End other{0.0, -1.0, top};
    double g_prev = -1.0, threshold = 3.0;
    for (int pass = 0; pass < 200; ++pass) {
        const End& lo = cur.f < other.f ? cur : other;
        const End& hi = cur.f < other.f ? other : cur;
        const double tol = 0.001 * (lo.f + 1.0);
        if (hi.f - lo.f <= tol) {
            result->strain = hi.rec;
            return finish(hi.f, DESIGN_FOUND);
        }
        if (hi.f <= f_min + tol) {
            if (hi.f < f_min - tol) {
                STRAIN_RESULT s{};
                if (Limit_State_at(mask, &F, f_min, options, &hi.rec.plane, s, total)) {
                    result->strain = s;
                    return finish(f_min, DESIGN_SMALLEST_SUFFICES);
                }
            }
            result->strain = hi.rec;
            return finish(hi.f, DESIGN_SMALLEST_SUFFICES);
        }
        const double t = cur.g / (cur.g - other.g);
        const double f = t * other.f + (1.0 - t) * cur.f;
        const STRAIN_PLANE_POLAR& a = other.rec.plane;
        const STRAIN_PLANE_POLAR& c = cur.rec.plane;
        const double ky = t * a.kappa * std::cos(a.angle) + (1.0 - t) * c.kappa * std::cos(c.angle);
        const double kz = t * a.kappa * std::sin(a.angle) + (1.0 - t) * c.kappa * std::sin(c.angle);
        STRAIN_PLANE_POLAR trial{};
        trial.eps0 = t * a.eps0 + (1.0 - t) * c.eps0;
        trial.kappa = std::sqrt(ky * ky + kz * kz);
        trial.angle = (ky == 0.0 && kz == 0.0) ? 0.0 : Reduce_Angle(std::atan2(kz, ky));
        if (std::fabs(cur.g - g_prev) < threshold) {
            DESIGN_RESULT direct{};
            const double f_start = std::fmin(f_max, std::fmax(f_min, f));
            const bool ok = Direct_Design_Solve(mask, F, gamma0, trial, f_start, options, direct);
            total += direct.strain.iterations;
            if (ok && direct.strain.status == 0) {
                result->strain = direct.strain;
                return finish(direct.steel_factor, DESIGN_FOUND);
            }
            threshold *= 0.5;
        }
        STRAIN_RESULT s{};
        if (!Limit_State_at(mask, &F, f, options, &trial, s, total)) {
            result->strain = s;
            return finish(f, DESIGN_ITERATION_FAILED);
        }
        const double g_new = s.load_factor / required(s) - 1.0;
        if (std::fabs(g_new) <= 0.001) {
            result->strain = s;
            return finish(f, DESIGN_FOUND);
        }
        if ((g_new > 0.0) != (cur.g > 0.0)) {
            other = cur;
            g_prev = cur.g;
        } else {
            const double ratio = g_new / cur.g;
            other.g *= ratio < 1.0 ? 1.0 - ratio : 0.5;
        }
        cur = End{f, g_new, s};
    }
    // The bracket did not close within the passes: no factor is claimed.
    result->strain = cur.rec;
    return finish(cur.f, DESIGN_ITERATION_FAILED);
}
