// Stresses at the stress points of the section tables; member-force transformations.
#include "vemoextr/dwqb_stress.h"

#include <algorithm>
#include <cmath>

#include "vemoextr/dwqb_tables.h"

namespace {

struct Extreme {
    double min = 0.0, max = 0.0;
    int i_min = 0, i_max = 0;
};

void Track(Extreme& e, double v, int i) {
    if (i == 0) {
        e.min = e.max = v;
        e.i_min = e.i_max = 0;
    } else if (v < e.min) {
        e.min = v;
        e.i_min = i;
    } else if (v > e.max) {
        e.max = v;
        e.i_max = i;
    }
}

}  // namespace

int Calc_Querschnitt_Stresses(double N, double V_y, double V_z, double T, double M_y, double M_z, double T_w,
                              double B) {
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    t->sigma_min = t->sigma_max = t->tau_min = t->tau_max = 0.0;
    t->von_mises_min = t->von_mises_max = 0.0;
    t->abs_sigma_max = t->abs_tau_max = t->abs_von_mises_max = 0.0;
    for (int& i : t->extreme_point) i = 0;
    const int n = std::min(t->point_count, QUERSCHNITT_MAX_POINTS);
    if (n <= 0) return 0;
    const double co = std::cos(t->values[QV_ALPHA]), si = std::sin(t->values[QV_ALPHA]);
    double vy = V_y, vz = V_z, tt = T, my = M_y, mz = M_z;
    switch (t->model_type) {
        case 1:
        case 3: break;
        case 2:
            vy = V_y * co + V_z * si;
            vz = V_z * co - V_y * si;
            my = M_y * co + M_z * si;
            mz = M_z * co - M_y * si;
            break;
        case 4:
            if (std::fabs(t->values[QV_ALPHA]) > 0.001) {
                const double q = t->values[QV_I_Y] != 0.0 ? t->values[QV_I_YZ] / t->values[QV_I_Y] : 0.0;
                vy = co * (q * V_z) + si * V_z;
                vz = V_z * co - si * (q * V_z);
                my = M_y * co - si * (q * M_y);
                mz = -(q * M_y) * co - M_y * si;
            }
            break;
        case 5:
        case 6:
        case 7:
            vy = 0.0;
            vz = std::sqrt(V_y * V_y + V_z * V_z);
            tt = std::fabs(T);
            if (t->model_type == 6) {
                my = M_y * co + M_z * si;
                mz = M_z * co - M_y * si;
            } else if (t->model_type == 7) {
                my = std::sqrt(M_y * M_y + M_z * M_z);
                mz = 0.0;
            }
            break;
        default: N = vy = vz = tt = my = mz = T_w = B = 0.0; break;
    }
    Extreme es, et, ev;
    for (int p = 0; p < n; ++p) {
        const double sigma = t->point_c_n[p] * N + t->point_c_my[p] * my + t->point_c_mz[p] * mz + t->point_c_b[p] * B;
        const double tau =
            t->point_c_vy[p] * vy + t->point_c_vz[p] * vz + t->point_c_t[p] * tt + t->point_c_tw[p] * T_w;
        const double vm = std::sqrt(sigma * sigma + 3.0 * tau * tau);
        t->point_sigma[p] = sigma;
        t->point_tau[p] = tau;
        t->point_von_mises[p] = vm;
        Track(es, sigma, p);
        Track(et, tau, p);
        Track(ev, vm, p);
    }
    auto store = [&](const Extreme& e, double* mn, double* mx, double* ab, int slot) {
        *mn = e.min;
        *mx = e.max;
        t->extreme_point[slot] = e.i_min;
        t->extreme_point[slot + 1] = e.i_max;
        if (std::fabs(e.min) > std::fabs(e.max)) {
            *ab = std::fabs(e.min);
            t->extreme_point[6 + slot / 2] = e.i_min;
        } else {
            *ab = std::fabs(e.max);
            t->extreme_point[6 + slot / 2] = e.i_max;
        }
    };
    store(es, &t->sigma_min, &t->sigma_max, &t->abs_sigma_max, 0);
    store(et, &t->tau_min, &t->tau_max, &t->abs_tau_max, 2);
    store(ev, &t->von_mises_min, &t->von_mises_max, &t->abs_von_mises_max, 4);
    return 0;
}

int Calc_Querschnitt_Stresses_No_Tw(double N, double V_y, double V_z, double T, double M_y, double M_z, double B) {
    return Calc_Querschnitt_Stresses(N, V_y, V_z, T, M_y, M_z, 0.0, B);
}

int Get_Querschnitt_Line_Stresses(int row, double* c_t, double* sigma_start, double* sigma_end) {
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    int kind = -2;
    double ct = 0.0, s0 = 0.0, s1 = 0.0;
    if (row >= 0 && row < t->row_count && row < QUERSCHNITT_MAX_LINES && t->row_kind[row] != -2) {
        kind = t->row_kind[row];
        ct = std::max(t->row_ct[row], 1.0);
        const int pa = t->row_start_point[row], pb = t->row_end_point[row];
        const bool ok = pa >= 0 && pa < QUERSCHNITT_MAX_POINTS && pb >= 0 && pb < QUERSCHNITT_MAX_POINTS;
        const double sa = ok ? 10.0 * t->point_sigma[pa] : 0.0;
        const double sb = ok ? 10.0 * t->point_sigma[pb] : 0.0;
        const double fa = t->row_end_fraction[row][0], fb = t->row_end_fraction[row][1];
        if (fa != 0.0 || fb != 0.0) {
            s0 = sa * (1.0 - fa) + sb * fa;
            s1 = sb * (1.0 - fb) + sa * fb;
        } else {
            s0 = sa;
            s1 = sb;
        }
    }
    if (c_t) *c_t = ct;
    if (sigma_start) *sigma_start = s0;
    if (sigma_end) *sigma_end = s1;
    return kind;
}

int Transform_Member_Forces(double* N, double* V_y, double* V_z, double* T, double* M_y, double* M_z, double* T_w,
                            double* B, double angle, int model_type) {
    double* all[8] = {N, V_y, V_z, T, M_y, M_z, T_w, B};
    for (double* p : all)
        if (p == nullptr) return 1;
    const double c = std::cos(angle), s = std::sin(angle);
    auto turn_moments = [&]() {
        const double my = *M_y, mz = *M_z;
        *M_z = mz * c - my * s;
        *M_y = my * c + mz * s;
    };
    auto resultant_shear = [&]() {
        *T = std::fabs(*T);
        *V_z = std::sqrt(*V_y * *V_y + *V_z * *V_z);
        *V_y = 0.0;
    };
    switch (model_type) {
        case 1:
        case 3:
        case 4: break;
        case 2: {
            turn_moments();
            const double vy = *V_y, vz = *V_z;
            *V_z = vz * c - vy * s;
            *V_y = vy * c + vz * s;
            break;
        }
        case 5: resultant_shear(); break;
        case 6:
            turn_moments();
            resultant_shear();
            break;
        case 7:
            resultant_shear();
            *M_y = std::sqrt(*M_y * *M_y + *M_z * *M_z);
            *M_z = 0.0;
            break;
        default:
            for (double* p : all) *p = 0.0;
            break;
    }
    return 1;
}

int Shift_Rotate_Member_Forces(double y_1, double z_1, double omega, double angle, double y_2, double z_2, double y_3,
                               double z_3, double* N, double* V_y, double* V_z, double* T, double* M_y, double* M_z,
                               double* T_w, double* B) {
    double* all[8] = {N, V_y, V_z, T, M_y, M_z, T_w, B};
    for (double* p : all)
        if (p == nullptr) return 0;
    const double n = *N, vy = *V_y, vz = *V_z, my = *M_y, mz = *M_z;
    const double Dy = y_3 - y_1, Dz = z_3 - z_1;
    if (Dy != 0.0) {
        *B -= my * Dy;
        *T_w -= vz * Dy;
    }
    if (Dz != 0.0) {
        *B -= mz * Dz;
        *T_w += vy * Dz;
    }
    if (omega != 0.0) *B += n * omega;
    if (y_2 - y_1 != 0.0) *M_z += n * (y_2 - y_1);
    if (z_2 - z_1 != 0.0) *M_y -= n * (z_2 - z_1);
    if (angle != 0.0) {
        const double c = std::cos(angle), s = std::sin(angle);
        const double a = *V_y, b = *V_z, p = *M_y, q = *M_z;
        *V_y = a * c + b * s;
        *V_z = b * c - a * s;
        *M_y = p * c + q * s;
        *M_z = q * c - p * s;
    }
    return 0;
}

int Unrotate_Unshift_Member_Forces(double y_1, double z_1, double omega, double angle, double y_2, double z_2,
                                   double y_3, double z_3, double* N, double* V_y, double* V_z, double* T, double* M_y,
                                   double* M_z, double* T_w, double* B) {
    double* all[8] = {N, V_y, V_z, T, M_y, M_z, T_w, B};
    for (double* p : all)
        if (p == nullptr) return 0;
    if (angle != 0.0) {
        const double c = std::cos(-angle), s = std::sin(-angle);
        const double a = *V_y, b = *V_z, p = *M_y, q = *M_z;
        *V_y = a * c + b * s;
        *V_z = b * c - a * s;
        *M_y = p * c + q * s;
        *M_z = q * c - p * s;
    }
    // The shifts read N, M and V as they are now; undoing them in reverse order with
    // opposite signs restores the forces exactly, because N and the shear forces are not
    // changed by the shifts.
    const double n = *N;
    if (z_2 - z_1 != 0.0) *M_y += n * (z_2 - z_1);
    if (y_2 - y_1 != 0.0) *M_z -= n * (y_2 - y_1);
    if (omega != 0.0) *B -= n * omega;
    const double Dy = y_3 - y_1, Dz = z_3 - z_1;
    if (Dz != 0.0) {
        *B += *M_z * Dz;
        *T_w -= *V_y * Dz;
    }
    if (Dy != 0.0) {
        *B += *M_y * Dy;
        *T_w += *V_z * Dy;
    }
    return 0;
}
