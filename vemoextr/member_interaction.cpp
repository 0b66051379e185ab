#include "vemoextr/member_interaction.h"
#include "base/precondition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/textbytes.h"

namespace {

constexpr double kInvSqrt3 = 0.5773502691896258;
constexpr double kTwoBySqrt3 = 1.1547005383792517;
// Utilisation reported when a moment meets a limit moment of 0 (nothing left to carry it).
constexpr double kUnboundedUtilisation = 1000000.0;

// What one kind's formulas give: either a limit passed (code 1..4 with ratio and limit), or the
// limit moment magnitude with the normal-force and shear ratios.
struct Outcome {
    int code = INTERACTION_OK;
    double ratio = 0.0, limit = 1.0;
    double m_gr = 0.0;  // magnitude
    double n = 0.0, v = 0.0;
    bool capped = false;  // kinds 4 and 5: elastic cap applied
    bool cap_exceeded = false;
};

Outcome Limit(int code, double ratio, double limit) {
    Outcome o;
    o.code = code;
    o.ratio = ratio;
    o.limit = limit;
    return o;
}

bool Finite(double x) { return std::isfinite(x); }

// Kind 1: doubly symmetric I section, bending about y (interaction of the plastic moment with n
// and v in three ranges).
Outcome Kind_1(double N, double V, const double* s) {
    const double f = s[4];
    Outcome o;
    o.n = std::fabs(N) / (f * s[0]);
    o.v = std::fabs(V) / (s[1] * s[2] * f * kInvSqrt3);
    const double M_pl = f * s[3];
    if (o.n > 1.0) return Limit(INTERACTION_N_EXCEEDED, o.n, 1.0);
    // The formulas hold for v up to 0.9 only; beyond it the shear force is the limit.
    if (o.v > 0.9) return Limit(INTERACTION_V_EXCEEDED, o.v, 0.9);
    if (o.n <= 0.1) {
        o.m_gr = o.v <= 0.33 ? M_pl : (1.0 - 0.37 * o.v) * M_pl * 1.1363636363636365;
    } else {
        o.m_gr = o.v <= 0.33 ? (1.0 - o.n) * M_pl * 1.1111111111111112 : (1.0 - 0.33 * o.v - 0.89 * o.n) * M_pl * 1.25;
    }
    o.m_gr = std::fabs(o.m_gr);
    return o;
}

// Kind 2: singly symmetric section of two flanges and a web, bending about y.
Outcome Kind_2(double N, double M, double V, const double* s) {
    const double f = s[4];
    Outcome o;
    o.v = std::fabs(V) / (f * s[2] * kInvSqrt3);
    if (o.v > 1.0) return Limit(INTERACTION_V_EXCEEDED, o.v, 1.0);
    double A_w = s[2];
    if (o.v > 0.33333) A_w = s[2] * std::sqrt(1.0 - o.v * o.v);
    const double a_c = M >= 0.0 ? s[1] : s[0];
    const double a_t = M >= 0.0 ? s[0] : s[1];
    const double A = A_w + a_c + a_t;
    const double N_pl = f * A;
    const double q = -N / N_pl;  // compression positive
    o.n = std::fabs(q);
    // The ratio is reported as a magnitude: a tension force beyond the limit is as much an
    // exceedance as a compression force.
    if (o.n > 1.0) return Limit(INTERACTION_N_REDUCED_EXCEEDED, o.n, 1.0);
    const double sw = 1.0 - 2.0 * a_c / A;
    const double P = s[3] * N_pl;
    const double w = A_w / A;
    const double base = (0.5 * w + a_t / A) * (1.0 - q);
    if (q >= sw || w <= 0.0) o.m_gr = P * base;
    else if (q <= 2.0 * a_t / A - 1.0) o.m_gr = P * (q + 1.0) * (a_c / A + 0.5 * w);
    else o.m_gr = P * (base - (sw - q) * (sw - q) / (4.0 * w));
    o.m_gr = std::fabs(o.m_gr);
    return o;
}

// Kind 3: doubly symmetric section, bending about y (web area and lever length).
Outcome Kind_3(double N, double V, const double* s) {
    const double f = s[4];
    Outcome o;
    o.v = std::fabs(V) / (s[1] * f * kInvSqrt3);
    double A_V = s[1], A = s[0];
    if (o.v > 0.33333) {
        if (o.v > 1.0) return Limit(INTERACTION_V_EXCEEDED, o.v, 1.0);
        const double r = std::sqrt(1.0 - o.v * o.v);
        A_V = s[1] * r;
        A = s[0] + s[1] * (r - 1.0);
    }
    o.n = std::fabs(N) / (f * A);
    if (o.n > 1.0) return Limit(INTERACTION_N_EXCEEDED, o.n, 1.0);
    const double alpha = A_V / A;
    const double M_0 = 0.25 * s[2] * (f * A) * (2.0 - alpha);
    if (o.n <= alpha && alpha > 0.0) o.m_gr = M_0 * (1.0 + o.n * o.n / ((1.0 - alpha) * (1.0 - alpha) - 1.0));
    else o.m_gr = M_0 * (1.0 - o.n) / (1.0 - alpha / 2.0);
    o.m_gr = std::fabs(o.m_gr);
    return o;
}

// Cap of kinds 4 and 5: the limit moment never exceeds 1.25 times the elastic moment f W.
void Apply_Elastic_Cap(double M, double M_0, const double* s, Outcome& o) {
    const double M_el = s[4] * s[5] * 1.25e-6;
    o.capped = true;
    o.cap_exceeded = std::fabs(M) > std::min(M_0, M_el);
    o.m_gr = std::min(std::fabs(M_0), std::fabs(M_el));
}

// Kind 4: doubly symmetric section, bending about z (the flanges carry the moment).
Outcome Kind_4(double N, double M, double V, const double* s) {
    const double f = s[4];
    Outcome o;
    o.v = std::fabs(V) / (f * s[0] * kTwoBySqrt3);
    if (o.v > 1.0) return Limit(INTERACTION_V_EXCEEDED, o.v, 1.0);
    const double A = s[1] + 2.0 * s[0] * (o.v <= 0.25 ? 1.0 : std::sqrt(1.0 - o.v * o.v));
    o.n = std::fabs(N) / (f * A);
    if (o.n > 0.999) return Limit(INTERACTION_N_EXCEEDED, o.n, 1.0);
    const double alpha = s[1] / A;
    double M_0 = 0.25 * s[2] * (f * A) * (1.0 - alpha);
    if (o.n > alpha) {
        const double r = (o.n - alpha) / (1.0 - alpha);
        M_0 *= 1.0 - r * r;
    }
    Apply_Elastic_Cap(M, M_0, s, o);
    return o;
}

// Kind 5: thin circular ring.
Outcome Kind_5(double N, double M, double V, const double* s) {
    const double f = s[4];
    Outcome o;
    o.v = std::fabs(V) / (s[0] * s[1] * f * kTwoBySqrt3);
    if (o.v > 1.0) return Limit(INTERACTION_V_EXCEEDED, o.v, 1.0);
    double N_pl = std::numbers::pi * s[0] * s[1] * f;
    if (o.v > 0.25) N_pl *= std::sqrt(1.0 - o.v * o.v);
    o.n = std::fabs(N) / N_pl;
    if (o.n > 1.0) return Limit(INTERACTION_N_EXCEEDED, o.n, 1.0);
    const double M_pl = N_pl * s[0] / std::numbers::pi;
    const double m = std::fabs(M) / M_pl;
    if (m > 1.0) return Limit(INTERACTION_M_EXCEEDED, m, 1.0);
    Apply_Elastic_Cap(M, M_pl * std::cos(o.n * std::numbers::pi / 2.0), s, o);
    return o;
}

// Values the kind divides by must be positive, the others finite and not negative.
bool Section_Usable(int kind, const double* s) {
    for (int i = 0; i < 6; ++i)
        if (!Finite(s[i])) return false;
    if (!(s[4] > 0.0)) return false;
    switch (kind) {
        case 1: return s[0] > 0.0 && s[1] > 0.0 && s[2] > 0.0 && s[3] >= 0.0;
        case 2: return s[0] >= 0.0 && s[1] >= 0.0 && s[2] > 0.0 && s[3] >= 0.0;
        case 3: return s[0] > 0.0 && s[1] > 0.0 && s[1] <= s[0] && s[2] >= 0.0;
        case 4: return s[0] > 0.0 && s[1] >= 0.0 && s[2] >= 0.0 && s[5] >= 0.0;
        case 5: return s[0] > 0.0 && s[1] > 0.0 && s[5] >= 0.0;
        default: return false;
    }
}

}  // namespace

double Copy_Sign(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

int Make_Interaction_Section(const SECTION_DIMENSIONS* dims, double gamma_M0, INTERACTION_SECTION* out) {
    if (!KB_PRECONDITION_HELD(out != nullptr)) return 0;
    *out = INTERACTION_SECTION{};
    if (!dims || !(gamma_M0 > 0.0)) return 0;
    for (int i = 0; i < 6; ++i) out->s[i] = dims->interaction[i];
    out->s[4] /= gamma_M0;
    return 1;
}

int Check_Standard_Section_Interaction(const MEMBER_CHECK_MODE* /*mode*/, double N, double M, double V,
                                       const INTERACTION_SECTION* section, int kind, double* M_gr, int* exceeded,
                                       double* U, double err[2]) {
    double m_gr_local = 0.0, u_local = 0.0;
    int exceeded_local = 0;
    if (!M_gr) M_gr = &m_gr_local;
    if (!U) U = &u_local;
    if (!exceeded) exceeded = &exceeded_local;

    if (kind < 1 || kind > 5) {
        *U = 0.0;
        if (err) err[1] = 0.0;
        return INTERACTION_BAD_KIND;
    }
    if (!section || !Finite(N) || !Finite(M) || !Finite(V) || !Section_Usable(kind, section->s)) {
        *U = 0.0;
        if (err) err[1] = 0.0;
        return INTERACTION_BAD_INPUT;
    }
    *U = -1.0;
    *M_gr = M;
    *exceeded = 0;

    const double* s = section->s;
    Outcome o;
    switch (kind) {
        case 1: o = Kind_1(N, V, s); break;
        case 2: o = Kind_2(N, M, V, s); break;
        case 3: o = Kind_3(N, V, s); break;
        case 4: o = Kind_4(N, M, V, s); break;
        default: o = Kind_5(N, M, V, s); break;
    }
    if (o.code != INTERACTION_OK) {
        *U = o.ratio / o.limit;
        if (err) {
            err[0] = o.ratio;
            err[1] = o.limit;
        }
        return o.code;
    }

    *M_gr = Copy_Sign(o.m_gr, M);
    if (o.capped) *exceeded = o.cap_exceeded ? 1 : 0;
    else *exceeded = std::fabs(M) > o.m_gr ? 1 : 0;
    double u_m;
    if (o.m_gr > 0.0) u_m = std::fabs(M / o.m_gr);
    else u_m = M == 0.0 ? 0.0 : kUnboundedUtilisation;
    *U = std::max({u_m, o.n, o.v});
    if (*U >= 1.0) *exceeded = 1;
    return INTERACTION_OK;
}

const char* Get_Interaction_Kind_Name(int kind) {
    switch (kind) {
        case 1: return "  Biegung um y-Achse - doppeltsymmetrische I-Profile"_cp;
        case 2: return "  Biegung um y-Achse - einfachsymmetrisch"_cp;
        case 3: return "  Biegung um y-Achse - doppeltsymmetrisch"_cp;
        case 4: return "  Biegung um z-Achse - doppeltsymmetrisch"_cp;
        case 5: return "  Biegung um y- und z-Achse - Kreisring"_cp;
        default: return "";
    }
}
