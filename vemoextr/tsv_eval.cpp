#include "vemoextr/tsv_eval.h"
#include "base/precondition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kSqrt3 = 1.732050807568877;
constexpr double kInvSqrt3 = 0.5773502691896258;

// Forces turned into the model's axes and moments about the reference point.
struct Turned_Forces {
    double N, V_y, V_z, T, M_y, M_z, T_w, B;  // primed values (N, T, T_w, B unturned)
    double M_y_R, M_z_R;
};

// Utilisation of value within [lo, hi], measured from the middle of the range; false when the
// range gives no ratio (value on a side without width).
bool Range_Utilisation(double lo, double hi, double value, double* u) {
    const double mid = (lo + hi) / 2.0;
    const double a = lo - mid;
    const double n = value - mid;
    const double b = hi - mid;
    if (n <= 0.0 && a < 0.0) {
        *u = n / a;
        return true;
    }
    if (n >= 0.0 && b > 0.0) {
        *u = n / b;
        return true;
    }
    return false;
}

// Kinds 2 and 3: one or two flanges and a web.
void Eval_Part_Model(const TSV_MODEL& m, const Turned_Forces& f, double fy, TSV_RESULT* r) {
    const bool has_1 = m.b_1 > 0.0 && m.t_1 > 0.0;
    const bool has_2 = m.b_2 > 0.0 && m.t_2 > 0.0;
    const bool has_w = m.h_w > 0.0 && m.t_w > 0.0;
    const double A_1 = has_1 ? m.b_1 * m.t_1 : 0.0;
    const double A_2 = has_2 ? m.b_2 * m.t_2 : 0.0;
    const double A_w = has_w ? m.h_w * m.t_w : 0.0;
    const double I_T1 = A_1 * m.t_1 * m.t_1 / 3.0;
    const double I_T2 = A_2 * m.t_2 * m.t_2 / 3.0;
    const double I_Tw = A_w * m.t_w * m.t_w / 3.0;

    const double dy_1 = m.y_1 - m.y_R, dz_1 = m.z_1 - m.z_R;
    const double dy_2 = m.y_2 - m.y_R, dz_2 = m.z_2 - m.z_R;
    const double dy_w = m.y_w - m.y_R, dz_w = m.z_w - m.z_R;
    const double dy_M = m.y_M - m.y_R, dz_M = m.z_M - m.z_R;

    // Sectorial offset of the reference point.
    double omega_R = 0.0;
    {
        const double A_sum = A_1 + A_2 + A_w;
        double s = 0.0;
        if (has_1) s += A_1 * dy_1 * dz_1;
        if (has_2) s += A_2 * dy_2 * dz_2;
        if (A_sum > 0.0) omega_R = -s / A_sum;
    }

    // Parts present, centroid of the parts.
    if (has_1) r->flags |= TSV_FLANGE_1;
    if (has_2) r->flags |= TSV_FLANGE_2;
    if (has_w) r->flags |= TSV_WEB;
    const double A = A_1 + A_2 + A_w;
    double ybar = 0.0, zbar = 0.0;
    if (A != 0.0) {
        ybar = (A_1 * dy_1 + A_2 * dy_2 + A_w * dy_w) / A;
        zbar = (A_1 * dz_1 + A_2 * dz_2 + A_w * dz_w) / A;
    }
    // The web and at least one flange.
    if (!has_w || (!has_1 && !has_2)) return;

    // Moments with the input moments acting at the centroid of the parts.
    r->flags |= TSV_DISTRIBUTED;
    const double M_y_star = f.M_y + zbar * f.N;
    const double M_z_star = f.M_z - ybar * f.N;

    // Shear forces and in-plane moments of the flanges.
    double V_o = 0.0, V_u = 0.0, M_Sa_o = 0.0, M_Sa_u = 0.0;
    if (has_2 && !has_1) {
        V_u = f.V_y;
        M_Sa_u = M_z_star;
    } else if (has_1 && !has_2) {
        V_o = f.V_y;
        M_Sa_o = M_z_star;
    } else if (dz_2 - dz_1 != 0.0) {
        const double T_R = f.T_w + f.V_z * dy_M - f.V_y * dz_M;
        const double B_R = f.B + omega_R * f.N + dy_M * f.M_y + dz_M * f.M_z;
        const double d = dz_2 - dz_1;
        V_o = (T_R + dz_2 * f.V_y) / d;
        V_u = -(f.V_y * dz_1 + T_R) / d;
        M_Sa_o = (dz_2 * M_z_star - B_R) / d;
        M_Sa_u = (B_R - dz_1 * M_z_star) / d;
    }
    const double V_s = f.V_z;

    // St. Venant torsion shared by stiffness.
    const double I_T = I_T1 + I_T2 + I_Tw;
    double M_xp_o = 0.0, M_xp_u = 0.0, M_xp_s = 0.0;
    if (I_T != 0.0) {
        M_xp_o = f.T * I_T1 / I_T;
        M_xp_u = f.T * I_T2 / I_T;
        M_xp_s = f.T * I_Tw / I_T;
    }
    r->V_o = V_o;
    r->V_u = V_u;
    r->V_s = V_s;
    r->M_xp_o = M_xp_o;
    r->M_xp_u = M_xp_u;
    r->M_xp_s = M_xp_s;
    r->M_Sa_o = M_Sa_o;
    r->M_Sa_u = M_Sa_u;
    r->N = f.N;
    r->M_y = M_y_star;
    r->M_y_s = f.M_y;

    // Shear stress of each part: torsion share plus the resultant of shear and torsion.
    auto part_tau = [](bool present, double V, double Ap, double M_xp, double b, double t) {
        if (!present) return 0.0;
        const double den = (2.0 * b - t) * t * t;
        const double tau_T = den != 0.0 ? 2.0 * std::fabs(M_xp) / den : 0.0;
        const double tau_V = Ap != 0.0 ? V / Ap : 0.0;
        return tau_T + std::sqrt(tau_V * tau_V + tau_T * tau_T);
    };
    const double tau_o = part_tau(has_1, V_o, A_1, M_xp_o, m.b_1, m.t_1);
    const double tau_u = part_tau(has_2, V_u, A_2, M_xp_u, m.b_2, m.t_2);
    const double tau_s = part_tau(has_w, V_s, A_w, M_xp_s, m.h_w, m.t_w);

    // Shear utilisations and reduction factors.
    const double tau_R = kInvSqrt3 * fy;
    double kappa_o = 1.0, kappa_u = 1.0, kappa_s = 1.0;
    if (tau_R == 0.0) {
        r->U_tau_o = r->U_tau_u = r->U_tau_s = r->U_tau = 0.0;
        r->tau_R = 0.0;
    } else {
        const double u_o = tau_o * kSqrt3 / fy;
        const double u_u = tau_u * kSqrt3 / fy;
        const double u_s = tau_s * kSqrt3 / fy;
        const double u = std::max({u_o, u_u, u_s});
        r->U_tau_o = u_o;
        r->U_tau_u = u_u;
        r->U_tau_s = u_s;
        r->U_tau = u;
        r->f_y = fy;
        r->tau_R = tau_R;
        if (u > 1.0) return;
        kappa_o = std::sqrt(1.0 - u_o * u_o);
        kappa_u = std::sqrt(1.0 - u_u * u_u);
        kappa_s = std::sqrt(1.0 - u_s * u_s);
    }
    r->kappa_o = kappa_o;
    r->kappa_u = kappa_u;
    r->kappa_s = kappa_s;
    r->flags |= TSV_SHEAR_DONE;

    // Flange bending: normal-force range of each flange under its in-plane moment.
    struct Flange_Limits {
        double U_MS = 0.0, N_min = 0.0, N_max = 0.0;
    };
    auto flange = [fy](bool present, double Ap, double b, double kappa, double M_Sa, double dy) {
        Flange_Limits out;
        if (!present) return out;
        const double N_pl = Ap * fy * kappa;
        const double q = b * N_pl / 4.0;
        const double mm = q != 0.0 ? 4.0 * M_Sa / (b * N_pl) : 0.0;
        const double e = b != 0.0 ? 2.0 * dy / b : 0.0;
        const double rr = 1.0 + e * e;
        out.U_MS = std::fabs(mm) / rr;
        if (out.U_MS <= 1.0) {
            out.N_min = mm < 2.0 * e ? N_pl * (e - std::sqrt(rr + mm)) : -N_pl * (std::sqrt(rr - mm) + e);
            out.N_max = -mm < 2.0 * e ? N_pl * (std::sqrt(rr - mm) - e) : N_pl * (std::sqrt(rr + mm) + e);
        }
        return out;
    };
    const Flange_Limits L1 = flange(has_1, A_1, m.b_1, kappa_o, M_Sa_o, dy_1);
    const Flange_Limits L2 = flange(has_2, A_2, m.b_2, kappa_u, M_Sa_u, dy_2);
    r->U_MS_o = L1.U_MS;
    r->U_MS_u = L2.U_MS;
    r->U_MS = std::max(L1.U_MS, L2.U_MS);
    if (r->U_MS > 1.0) return;

    // Normal-force limits of the section.
    r->flags |= TSV_SHEAR_DONE | TSV_N_LIMITS | TSV_DISTRIBUTED;
    const double P = fy * A_w * kappa_s;
    const double N1_min = L1.N_min, N1_max = L1.N_max, N2_min = L2.N_min, N2_max = L2.N_max;
    r->N_o_min = N1_min;
    r->N_o_max = N1_max;
    r->N_u_min = N2_min;
    r->N_u_max = N2_max;
    r->N_s_min = -P;
    r->N_s_max = P;
    r->N_min = N1_min - P + N2_min;
    r->N_max = N1_max + P + N2_max;

    // Normal-force utilisation.
    const double N = f.N;
    double U_N = 0.0;
    if (!Range_Utilisation(r->N_min, r->N_max, N, &U_N)) {
        r->U_N = 1000.0;
        return;
    }
    r->U_N = U_N;
    if (U_N > 1.0) return;

    // Limits of the main moment about the reference point at the normal force N.
    const double z1 = dz_1, z2 = dz_2, h = m.h_w;
    auto Mw = [h, P](double x) { return P != 0.0 ? (h / 4.0) * (P * P - x * x) / P : 0.0; };
    double M_min, M_max;
    if (N1_max + N2_min - P <= N) {
        if (N1_max + N2_min + P <= N) M_min = z1 * N1_max + z2 * (N - N1_max - P);
        else M_min = z1 * N1_max + z2 * N2_min - Mw(N - N1_max - N2_min);
    } else {
        M_min = z1 * (N + P - N2_min) + z2 * N2_min;
    }
    if (N2_max + N1_min - P <= N) {
        if (N2_max + N1_min + P <= N) M_max = z1 * (N - N2_max - P) + z2 * N2_max;
        else M_max = z1 * N1_min + z2 * N2_max + Mw(N - N1_min - N2_max);
    } else {
        M_max = z1 * N1_min + z2 * (N + P - N1_min);
    }
    const bool inner_1 = std::fabs(2.0 * z1) < 0.99999 * h;
    const bool inner_2 = std::fabs(2.0 * z2) < 0.99999 * h;
    if (inner_1 && h != 0.0) {
        for (const double N_2 : {N2_min, N2_max}) {
            double x = 2.0 * z1 * P / h;
            double N_1 = N - x - N_2;
            if (N1_min <= N_1 && N_1 <= N1_max) M_min = std::min(M_min, z1 * N_1 + z2 * N_2 - Mw(x));
            x = -2.0 * z1 * P / h;
            N_1 = N - x - N_2;
            if (N1_min <= N_1 && N_1 <= N1_max) M_max = std::max(M_max, z1 * N_1 + z2 * N_2 + Mw(x));
        }
    }
    if (inner_2 && h != 0.0) {
        for (const double N_1 : {N1_min, N1_max}) {
            double x = 2.0 * z2 * P / h;
            double N_2 = N - x - N_1;
            if (N2_min <= N_2 && N_2 <= N2_max) M_min = std::min(M_min, z1 * N_1 + z2 * N_2 - Mw(x));
            x = -2.0 * z2 * P / h;
            N_2 = N - x - N_1;
            if (N2_min <= N_2 && N_2 <= N2_max) M_max = std::max(M_max, z1 * N_1 + z2 * N_2 + Mw(x));
        }
    }
    if (inner_1 || inner_2) {
        for (const double N_1 : {N1_min, N1_max}) {
            for (const double N_2 : {N2_min, N2_max}) {
                const double x = N - N_1 - N_2;
                if (std::fabs(x) <= P) {
                    M_min = std::min(M_min, z1 * N_1 + z2 * N_2 - Mw(x));
                    M_max = std::max(M_max, z1 * N_1 + z2 * N_2 + Mw(x));
                }
            }
        }
    }
    r->M_min = M_min;
    r->M_max = M_max;
    r->M_y_s_min = M_min - zbar * N;
    r->M_y_s_max = M_max - zbar * N;

    // Moment utilisation (no ratio: 1000, the evaluation goes on).
    double U_My = 0.0;
    if (!Range_Utilisation(r->M_y_s_min, r->M_y_s_max, r->M_y_s, &U_My)) U_My = 1000.0;
    r->U_My = U_My;

    // Total utilisation.
    r->U = std::max({r->U_N, r->U_My, std::max(r->U_tau, 0.0), r->U_MS});
    r->flags |= TSV_COMPLETE | TSV_DISTRIBUTED | TSV_U_VALID;
}

// Kinds 1 and 14: tube or solid round bar (D outer diameter, t wall thickness).
void Eval_Ring(const TSV_MODEL& m, const Turned_Forces& f, double fy, TSV_RESULT* r) {
    const double D = m.h_w;
    const double t = m.kind == TSV_CODE_KIND_SOLID_ROUND ? D / 2.0 : m.t_w;
    // A wall thicker than the radius describes no ring (its inner radius would be negative).
    if (!(t > 0.0) || !(D > 0.0) || !((D - t) / 2.0 > 0.0) || t > D / 2.0) return;
    r->flags = TSV_DISTRIBUTED | TSV_WEB | TSV_RING;

    const double V = std::sqrt(f.V_z * f.V_z + f.V_y * f.V_y);
    const double M = std::sqrt(f.M_z_R * f.M_z_R + f.M_y_R * f.M_y_R);
    r->V_s = V;
    r->M_xp_s = f.T;
    r->N = f.N;
    r->M_y = M;
    r->M_y_s = M;

    const double R_a = D / 2.0;
    const double R_i = R_a - t;
    const double Q = R_a * R_a - R_i * R_i;
    const double K = R_a * R_a * R_a - R_i * R_i * R_i;
    double tau = 2.0 * Q != 0.0 ? V / (2.0 * Q) : 0.0;
    if (2.0943951023931953 * K != 0.0) tau += 0.477464829275686 * std::fabs(f.T) / K;

    const double tau_R = kInvSqrt3 * fy;
    double kappa = 1.0;
    if (tau_R == 0.0) {
        r->U_tau_s = r->U_tau = 0.0;
        r->tau_R = 0.0;
    } else {
        const double u = kSqrt3 * tau / fy;
        r->U_tau_s = r->U_tau = u;
        r->f_y = fy;
        r->tau_R = tau_R;
        if (u > 1.0) return;
        kappa = std::sqrt(1.0 - u * u);
    }
    r->kappa_s = kappa;
    r->flags |= TSV_SHEAR_DONE;

    const double N_pl = fy * std::numbers::pi * Q * kappa;
    r->N_s_min = r->N_min = -N_pl;
    r->N_s_max = r->N_max = N_pl;
    if (!(N_pl > 0.0)) {  // no resistance (f_y 0, or no shear reserve): no ratio
        r->U_N = 1000.0;
        return;
    }
    const double U_N = std::fabs(f.N) / N_pl;
    r->U_N = U_N;
    if (U_N > 1.0) return;

    const double M_pl = fy * (4.0 / 3.0) * K * kappa;
    const double M_lim = M_pl * std::sin((1.0 - U_N) * std::numbers::pi / 2.0);
    r->M_min = r->M_y_s_min = -M_lim;
    r->M_max = r->M_y_s_max = M_lim;

    const double mm = M / M_pl;
    const double a = mm <= 1.0 ? std::atan2(mm, std::sqrt(1.0 - mm * mm)) * 0.6366197723675814 : mm;
    const double U_My = std::max(mm, a + U_N);
    r->U_My = U_My;
    r->U = std::max({U_My, U_N, r->U_tau, 0.0});
    r->flags |= TSV_COMPLETE | TSV_DISTRIBUTED | TSV_WEB | TSV_RING | TSV_U_VALID;
}

// Kind 15: flat bar with the sides h_w and t_w.
void Eval_Flat(const TSV_MODEL& m, const Turned_Forces& f, double fy, TSV_RESULT* r) {
    if (!(m.t_w > 0.0) || !(m.h_w > 0.0)) return;
    const double V = std::sqrt(f.V_z * f.V_z + f.V_y * f.V_y);
    r->V_s = V;
    r->M_xp_s = f.T;
    r->N = f.N;
    r->M_Sa_o = r->M_Sa_u = f.M_z_R;
    r->M_y = r->M_y_s = f.M_y_R;

    const bool upright = m.t_w <= m.h_w;
    const double L = upright ? m.h_w : m.t_w;
    const double s = upright ? m.t_w : m.h_w;
    const double M_L = upright ? f.M_y_R : f.M_z_R;
    const double M_S = upright ? f.M_z_R : f.M_y_R;
    const double A = s * L;

    const double tau_V = A != 0.0 ? V / A : 0.0;
    const double den = s * s * (2.0 * L - s);
    const double tau_T = den != 0.0 ? 2.0 * std::fabs(f.T) / den : 0.0;
    const double tau_R = kInvSqrt3 * fy;
    const double U_tau = tau_R != 0.0 ? (std::sqrt(tau_V * tau_V + tau_T * tau_T) + tau_T) * kSqrt3 / fy : 0.0;
    r->U_tau_s = r->U_tau = U_tau;
    r->f_y = fy;
    r->tau_R = tau_R;
    r->kappa_s = 1.0;

    const double N_pl = fy * A;
    r->N_s_min = r->N_min = -N_pl;
    r->N_s_max = r->N_max = N_pl;
    if (!(N_pl > 0.0)) {  // f_y 0: no resistance, no ratio
        r->U_N = 1000.0;
        return;
    }
    const double U_N = std::fabs(f.N) / N_pl;
    const double m_L = 2.0 * std::fabs(M_L) / (L * N_pl);
    const double U_1 = std::sqrt(U_N * U_N + m_L * m_L) + m_L;
    const double m_S = 2.0 * std::fabs(M_S) / (s * N_pl);
    const double U_2 = std::sqrt(U_1 * U_1 + m_S * m_S) + m_S;
    const double U = std::sqrt(U_2 * U_2 + U_tau * U_tau);
    r->U_My = upright ? U_1 : U_2;
    r->U_MS = upright ? U_2 : U_1;
    r->U_N = U_N;
    r->U = U;
    r->flags = TSV_COMPLETE | TSV_DISTRIBUTED | TSV_FLAT_BAR | TSV_WEB | TSV_U_VALID;
}

}  // namespace

void Reset_TSV_Result(TSV_RESULT* result) {
    if (result == nullptr) return;
    *result = TSV_RESULT{};
    result->kappa_s = -1.0;
    result->U_tau = result->U_tau_o = result->U_tau_u = result->U_tau_s = -1.0;
    result->U_MS = result->U_MS_o = result->U_MS_u = -1.0;
    result->U_N = result->U_My = -1.0;
    result->U = 0.0;
}

int Eval_TSV_Model(const MEMBER_FORCES* forces, const double f_y[2], const TSV_MODEL* model, TSV_RESULT* result,
                   int* search_wanted) {
    if (search_wanted != nullptr) *search_wanted = 1;
    if (!KB_PRECONDITION_HELD(result != nullptr)) return 0;
    Reset_TSV_Result(result);
    if (forces == nullptr || f_y == nullptr || model == nullptr) return 1;
    const double fy = f_y[1];
    // A negative or non-finite strength would give shear utilisations of the wrong sign and
    // reduction factors that are not numbers: compute nothing.
    if (!std::isfinite(fy) || fy < 0.0) return 1;
    const TSV_MODEL& m = *model;
    if (m.kind == TSV_CODE_KIND_FLAT && search_wanted != nullptr) *search_wanted = 0;
    // Values that are not numbers would pass every comparison below unnoticed.
    for (const double v :
         {forces->N, forces->V_y, forces->V_z, forces->T, forces->M_y, forces->M_z, forces->T_w, forces->B, m.phi,
          m.y_S,     m.z_S,       m.y_M,       m.z_M,     m.y_R,       m.z_R,       m.y_1,       m.z_1,     m.b_1,
          m.t_1,     m.y_2,       m.z_2,       m.b_2,     m.t_2,       m.y_w,       m.z_w,       m.h_w,     m.t_w})
        if (!std::isfinite(v)) return 1;

    // Forces into the model's axes (N, T, T_w, B are not turned).
    Turned_Forces f{forces->N,   forces->V_y, forces->V_z, forces->T, forces->M_y,
                    forces->M_z, forces->T_w, forces->B,   0.0,       0.0};
    if (m.phi != 0.0) {
        const double c = std::cos(m.phi), s = std::sin(m.phi);
        f.V_y = forces->V_y * c - forces->V_z * s;
        f.V_z = forces->V_z * c + forces->V_y * s;
        f.M_y = forces->M_y * c - forces->M_z * s;
        f.M_z = forces->M_z * c + forces->M_y * s;
    }
    const double dy_S = m.y_S - m.y_R, dz_S = m.z_S - m.z_R;
    f.M_y_R = f.M_y + dz_S * f.N;
    f.M_z_R = f.M_z - dy_S * f.N;

    switch (m.kind) {
        case TSV_CODE_KIND_TWO_PARTS:
        case TSV_CODE_KIND_THREE_PARTS: Eval_Part_Model(m, f, fy, result); break;
        case TSV_CODE_KIND_RING:
        case TSV_CODE_KIND_SOLID_ROUND: Eval_Ring(m, f, fy, result); break;
        case TSV_CODE_KIND_FLAT: Eval_Flat(m, f, fy, result); break;
        default: break;
    }
    return 1;
}
