// c/t utilisation of a welded HEA 200 (plates, no fillets) in the elastic section check.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>

#include "stahl_ec3/elastic_check.h"
#include "stahl_ec3/steel_profile_values.h"

namespace {

STEEL_PROFILE Hea200() {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.mode = PROFILE_MODE_PARAMETRISED;
    p.type = PROFILE_I;
    p.h = 190;
    p.t_w = 6.5;
    p.b_fo = p.b_fu = 200;
    p.t_fo = p.t_fu = 10;
    p.rolled = 0;
    p.a_o = p.a_u = 0;
    Calc_Steel_Profile_Section_Values(&p, nullptr, 0, nullptr);
    p.material.fy = 235;
    return p;
}

double Uct(double N, double M_y, double M_z) {
    const STEEL_PROFILE p = Hea200();
    double U = 0, Us = 0, Uct = -1, smax = 0, smin = 0, tau = 0, sv = 0, extra = 0;
    Check_Section_Stresses(&p, 1.0, 0, 0, 1, 0, N, M_y, M_z, 0, 0, 0, 0, 0, &U, &Us, &Uct, &smax, &smin, &tau, &sv,
                           &extra, nullptr, 0);
    return Uct;
}

}  // namespace

// Hand values: EN 1993-1-1 Table 5.2, class-3 limits (the elastic check aims at class 3), with
// k_sigma of EN 1993-1-5 Table 4.2 and epsilon raised by sqrt(f_y/gamma_M0 / sigma_com,Ed) after
// 5.5.2(9), sigma_com,Ed being the largest compression of the part.
//   Plates: A = 2 b t_f + (h - 2 t_f) t_w = 5105 mm², I_z = 2 t_f b³/12 + (h - 2 t_f) t_w³/12,
//   I_y = (b h³ - (b - t_w)(h - 2 t_f)³)/12; stresses at the flange tip y = b/2 and at the
//   web junction y = 0, flange centre line z = (h - t_f)/2.
//   c of the section tables: the outstand from the web face less the fillet allowance
//   min(t_w, t_f) that a shape without a given radius carries: c/t = ((b - t_w)/2 - 6.5)/t_f
//   = 9.025; web (h - 2 t_f - 2*6.5)/t_w = 24.154.
//   Outstand, tip in compression (sigma_1 at the tip, psi = sigma_junction/sigma_tip):
//     k = 0.57 - 0.21 psi + 0.07 psi², limit = 21 eps_sigma sqrt(k).
//   Internal part, psi > -1: limit = 42 eps_sigma/(0.67 + 0.33 psi).
namespace {

struct HandCase {
    double N, M_y, M_z;  // kN, kNm (positive N = tension)
};

double Hand_Uct(const HandCase& c) {
    const double h = 190, b = 200, t_w = 6.5, t_f = 10, f_y = 235;
    const double A = 2 * b * t_f + (h - 2 * t_f) * t_w;
    const double I_z = 2 * t_f * b * b * b / 12 + (h - 2 * t_f) * t_w * t_w * t_w / 12;
    const double I_y = (b * h * h * h - (b - t_w) * std::pow(h - 2 * t_f, 3)) / 12;
    const double s_N = 1000 * c.N / A;
    const double z_f = (h - t_f) / 2;
    const double ct_f = ((b - t_w) / 2 - 6.5) / t_f, ct_w = (h - 2 * t_f - 2 * 6.5) / t_w;
    double u = 0;
    // Four outstands: flange side z = +-z_f, tip y = +-b/2; compression positive.
    for (double sz : {-1.0, 1.0}) {
        for (double sy : {-1.0, 1.0}) {
            const double s_j = -(s_N + 1e6 * c.M_y * sz * z_f / I_y);
            const double s_t = s_j - 1e6 * c.M_z * sy * (b / 2) / I_z;
            const double s_1 = std::max(s_t, s_j);
            if (s_1 <= 1e-5 * f_y) continue;
            const double psi = std::max(std::min(s_t, s_j) / s_1, -1.0);
            const double eps_s = std::sqrt(f_y / s_1);
            double k;
            if (s_t >= s_j) {
                k = 0.57 - 0.21 * psi + 0.07 * psi * psi;
            } else {
                k = psi >= 0 ? 0.578 / (psi + 0.34) : 1.7 - 5 * psi + 17.1 * psi * psi;
            }
            u = std::max(u, ct_f / (21 * eps_s * std::sqrt(k)));
        }
    }
    // Web between the flange centre lines (M_z gives no stress at y = 0).
    const double s_a = -(s_N + 1e6 * c.M_y * z_f / I_y), s_b = -(s_N - 1e6 * c.M_y * z_f / I_y);
    const double s_1 = std::max(s_a, s_b);
    if (s_1 > 1e-5 * f_y) {
        const double psi = std::max(std::min(s_a, s_b) / s_1, -1.0);
        u = std::max(u, ct_w / (42 * std::sqrt(f_y / s_1) / (0.67 + 0.33 * psi)));
    }
    return u;
}

}  // namespace

TEST(SectionCtHea200, ClassThreeUtilisationMatchesTable52) {
    const HandCase cases[] = {
        {50, 0, 0},    // tension only: no compressed part, U = 0
        {50, 0, 5},    // tip 27.70 N/mm² compression, junction 9.79 tension: psi = -0.354
        {50, 0, 10},   // tip 65.18, psi = -0.150: k = 0.6031, eps_s = 1.8987, U = 9.025/30.966 = 0.2915
        {-50, 0, 5},   // tip 47.28, junction 9.79: psi = 0.2071, k = 0.5295, U = 0.2649
        {-50, 0, 0},   // uniform 9.79: k = 0.43, eps_s = 4.898, U = 9.025/67.45 = 0.1338
        {0, 20, 0},    // flange 51.29 uniform: U = 9.025/(21 * 2.1405 * 0.6557) = 0.3062
        {-50, 20, 5},  // all together
    };
    for (const HandCase& c : cases) {
        const double hand = Hand_Uct(c);
        EXPECT_NEAR(Uct(c.N, c.M_y, c.M_z), hand, 1e-3 * hand + 1e-9) << c.N << " " << c.M_y << " " << c.M_z;
    }
    EXPECT_EQ(Uct(50, 0, 0), 0.0);
    EXPECT_NEAR(Hand_Uct({50, 0, 10}), 0.2915, 5e-4);
    EXPECT_NEAR(Hand_Uct({-50, 0, 5}), 0.2649, 5e-4);
    EXPECT_NEAR(Hand_Uct({0, 20, 0}), 0.3062, 5e-4);
}
