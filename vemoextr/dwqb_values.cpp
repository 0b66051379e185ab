// Section values and unit stresses at points of the analysed thin-walled section.
#include "vemoextr/dwqb_values.h"

#include <algorithm>
#include <cmath>

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_tables.h"

namespace {

DWQB_SECTION_VALUES& Copy_Record() {
    static DWQB_SECTION_VALUES copy;
    return copy;
}

double Safe_Div(double a, double b) { return b != 0.0 ? a / b : 0.0; }

void Fill_Values(const DWQB_SECTION_RECORD& r, const DWQB_SHEAR_CENTRE_RECORD& sc, const DWQB_ANALYSIS_SUMS& s,
                 double I_T_override, DWQB_SECTION_VALUES* out) {
    DWQB_SECTION_VALUES& v = *out;
    v = DWQB_SECTION_VALUES{};
    v.n_parts = s.n_parts;
    v.n_cells = s.n_cells;
    v.y_min = s.y_min;
    v.y_max = s.y_max;
    v.z_min = s.z_min;
    v.z_max = s.z_max;
    v.c_y_min = r.box_y_min;
    v.c_y_max = r.box_y_max;
    v.c_z_min = r.box_z_min;
    v.c_z_max = r.box_z_max;
    v.xi_min = r.xi_min;
    v.xi_max = r.xi_max;
    v.eta_min = r.eta_min;
    v.eta_max = r.eta_max;
    v.width_y = s.y_max - s.y_min;
    v.height_z = s.z_max - s.z_min;
    v.width_xi = r.xi_max - r.xi_min;
    v.height_eta = r.eta_max - r.eta_min;
    v.t_min = r.t_min;
    v.t_max = r.t_max;
    v.U_out = s.U_out;
    v.U_in = s.U_in;
    v.U = s.U_out + s.U_in;
    v.A = r.A;
    v.y_s = r.y_s;
    v.z_s = r.z_s;
    v.alpha = r.alpha;
    v.I_y0 = r.I_y0;
    v.I_z0 = r.I_z0;
    v.I_yz0 = r.I_yz0;
    v.I_y = r.I_y;
    v.I_z = r.I_z;
    v.I_yz = r.I_yz;
    const double inv_A = std::fabs(r.A) > 0.001 ? 1.0 / r.A : 0.0;
    v.i_y = std::sqrt(std::fabs(r.I_y * inv_A));
    v.i_z = std::sqrt(std::fabs(r.I_z * inv_A));
    v.i_yz = std::sqrt(std::fabs(r.I_yz * inv_A));
    v.W_y_plus = std::fabs(r.W_y_zmax);
    v.W_y_minus = std::fabs(r.W_y_zmin);
    v.W_z_plus = std::fabs(r.W_z_ymax);
    v.W_z_minus = std::fabs(r.W_z_ymin);
    v.W_y_min = std::min(v.W_y_minus, v.W_y_plus);
    v.W_z_min = std::min(v.W_z_minus, v.W_z_plus);
    v.I_1 = r.I_1;
    v.I_2 = r.I_2;
    v.I_p = r.I_1 + r.I_2;
    v.y_M = sc.y_M;
    v.z_M = sc.z_M;
    v.y_M_rel = sc.y_M - r.y_s;
    v.z_M_rel = sc.z_M - r.z_s;
    const double co = std::cos(r.alpha), si = std::sin(r.alpha);
    if (r.alpha == 0.0) {
        v.xi_M = v.y_M_rel;
        v.eta_M = v.z_M_rel;
    } else {
        v.xi_M = v.y_M_rel * co + v.z_M_rel * si;
        v.eta_M = -v.y_M_rel * si + v.z_M_rel * co;
    }
    v.I_pM = v.I_p + r.A * (v.xi_M * v.xi_M + v.eta_M * v.eta_M);
    v.i_1 = std::sqrt(std::fabs(r.I_1 * inv_A));
    v.i_2 = std::sqrt(std::fabs(r.I_2 * inv_A));
    v.i_p = std::sqrt(std::fabs(v.I_p * inv_A));
    v.W_1_plus = std::fabs(r.W_1_max);
    v.W_1_minus = std::fabs(r.W_1_min);
    v.W_2_plus = std::fabs(r.W_2_max);
    v.W_2_minus = std::fabs(r.W_2_min);
    v.W_1_min = std::min(v.W_1_plus, v.W_1_minus);
    v.W_2_min = std::min(v.W_2_plus, v.W_2_minus);
    v.I_w0 = sc.I_w0;
    v.I_w = sc.I_w;
    v.c_M = v.I_pM != 0.0 ? std::sqrt(std::fabs(sc.I_w / v.I_pM)) : 0.0;
    v.Q_z = sc.Q_z;
    v.Q_y = sc.Q_y;
    v.omega_min = sc.omega_min;
    v.omega_max = sc.omega_max;
    v.W_w1 = sc.omega_min != 0.0 ? std::fabs(sc.I_w / sc.omega_min) : 0.0;
    v.W_w2 = sc.omega_max != 0.0 ? std::fabs(sc.I_w / sc.omega_max) : 0.0;
    v.W_w_min = std::min(v.W_w1, v.W_w2);
    v.I_T_open = s.I_T_open;
    v.I_T_closed = s.I_T_closed;
    v.I_T = I_T_override > 0.0 ? I_T_override : s.I_T_open + s.I_T_closed;
    v.kappa_y = s.kappa_y;
    v.kappa_z = s.kappa_z;
    v.kappa_yz = s.kappa_yz;
    v.A_y = s.kappa_y != 0.0 ? r.A / s.kappa_y : r.A;
    v.A_z = s.kappa_z != 0.0 ? r.A / s.kappa_z : r.A;
    v.kappa_1 = s.kappa_y * co * co + s.kappa_z * si * si + 2.0 * s.kappa_yz * co * si;
    v.kappa_2 = s.kappa_z * co * co + s.kappa_y * si * si - 2.0 * s.kappa_yz * co * si;
    v.A_1 = v.kappa_1 != 0.0 ? r.A / v.kappa_1 : r.A;
    v.A_2 = v.kappa_2 != 0.0 ? r.A / v.kappa_2 : r.A;
    // Without the magnitude: a negative product gives NaN like the plain root would not
    // hide; A and I_pM are not negative for a real section.
    v.i_M = std::sqrt(std::max(0.0, inv_A * v.I_pM));
    v.r_2 = r.wagner_xi - 2.0 * v.xi_M;
    v.r_1 = r.wagner_eta - 2.0 * v.eta_M;
    v.r_w = sc.r_w;
}

// Principal coordinates relative to the centroid.
void Principal(const DWQB_SECTION_RECORD& r, double y, double z, double* xi, double* eta) {
    const double dy = y - r.y_s, dz = z - r.z_s;
    if (r.alpha == 0.0) {
        *xi = dy;
        *eta = dz;
        return;
    }
    const double co = std::cos(r.alpha), si = std::sin(r.alpha);
    *xi = dy * co + dz * si;
    *eta = -dy * si + dz * co;
}

int Normalised_Kind(int kind) { return (kind == 0 || kind == 1) ? kind : 0; }
int Normalised_Reference(int ref) { return (ref >= 0 && ref <= 2) ? ref : 0; }

void Normal_Coefficients(const DWQB_SECTION_RECORD& r, double y, double z, double ry, double rz, double phi,
                         double out[3]) {
    double xi_P, eta_P, xi_R, eta_R;
    Principal(r, y, z, &xi_P, &eta_P);
    Principal(r, ry, rz, &xi_R, &eta_R);
    const double k1 = Safe_Div(eta_P, r.I_1);
    const double k2 = r.I_2 != 0.0 ? -xi_P / r.I_2 : 0.0;
    out[0] = Safe_Div(1.0, r.A) - eta_R * k1 + xi_R * k2;
    const double delta = phi - r.alpha;
    if (delta == 0.0) {
        out[1] = k1;
        out[2] = k2;
    } else {
        out[1] = k1 * std::cos(delta) + k2 * std::sin(delta);
        out[2] = -k1 * std::sin(delta) + k2 * std::cos(delta);
    }
}

double Local_Thickness(const DWQB_LINE* line, double s) {
    return ((1.0 - s) * line->t_start + (1.0 + s) * line->t_end) / 2.0;
}

double Total_I_T() {
    const DWQB_ANALYSIS_SUMS* s = Get_DWQB_Analysis_Sums();
    if (s == nullptr) return 0.0;
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    if ((t->flags & QT_FLAG_IT_GIVEN) != 0 && t->values[QV_I_T] > 0.0) return t->values[QV_I_T];
    return s->I_T_open + s->I_T_closed;
}

// Warping ordinate at s with the pole (py, pz): omega_M shifted from the shear centre
// to the pole, measured from the centroid so that it stays free of mean.
double Ordinate_About(const DWQB_LINE_ANALYSIS& la, const DWQB_LINE* line, double s, double py, double pz) {
    // The walls' own centroid: the reported one may be a given (table) value.
    const DWQB_ANALYSIS_SUMS* sums = Get_DWQB_Analysis_Sums();
    const DWQB_SHEAR_CENTRE_RECORD* sc = Get_DWQB_Shear_Centre_Record();
    const double f = (s + 1.0) / 2.0;
    const double wM = la.omega_a + f * (la.omega_e - la.omega_a);
    const double y = line->start_node->y + f * (line->end_node->y - line->start_node->y);
    const double z = line->start_node->z + f * (line->end_node->z - line->start_node->z);
    return wM + (sc->y_M - py) * (z - sums->z_s_walls) - (sc->z_M - pz) * (y - sums->y_s_walls);
}

}  // namespace

int Get_DWQB_Section_Values(DWQB_SECTION_VALUES* out) {
    if (out == nullptr) return 0;
    *out = DWQB_SECTION_VALUES{};
    const DWQB_SECTION_RECORD* r = Get_DWQB_Section_Record();
    const DWQB_SHEAR_CENTRE_RECORD* sc = Get_DWQB_Shear_Centre_Record();
    const DWQB_ANALYSIS_SUMS* s = Get_DWQB_Analysis_Sums();
    if (r == nullptr || sc == nullptr || s == nullptr) return 0;
    Fill_Values(*r, *sc, *s, 0.0, out);
    return 1;
}

const DWQB_SECTION_VALUES* Get_DWQB_Section_Values_Copy() { return &Copy_Record(); }

void Update_DWQB_Section_Values_Copy() {
    const DWQB_SECTION_RECORD* r = Get_DWQB_Section_Work_Record();
    const DWQB_SHEAR_CENTRE_RECORD* sc = Get_DWQB_Shear_Centre_Record();
    const DWQB_ANALYSIS_SUMS* s = Get_DWQB_Analysis_Sums();
    if (r == nullptr || sc == nullptr || s == nullptr) {
        Copy_Record() = DWQB_SECTION_VALUES{};
        return;
    }
    Fill_Values(*r, *sc, *s, Total_I_T(), &Copy_Record());
}

int Get_DWQB_Reference_Point(int ref, double y, double z, double* y_out, double* z_out) {
    if (ref < 0 || ref > 2) return 0;
    double oy = 0.0, oz = 0.0;
    const DWQB_SECTION_RECORD* r = Get_DWQB_Section_Record();
    const DWQB_SHEAR_CENTRE_RECORD* sc = Get_DWQB_Shear_Centre_Record();
    if (ref == 1 && r != nullptr) {
        oy = r->y_s;
        oz = r->z_s;
    }
    if (ref == 2 && sc != nullptr) {
        oy = sc->y_M;
        oz = sc->z_M;
    }
    if (y_out) *y_out = y + oy;
    if (z_out) *z_out = z + oz;
    return 1;
}

int Get_DWQB_Axis_Angle(int kind, double angle, double* out) {
    if (kind != 0 && kind != 1) return 0;
    const DWQB_SECTION_RECORD* r = Get_DWQB_Section_Record();
    if (out) *out = angle + ((kind == 1 && r != nullptr) ? r->alpha : 0.0);
    return 1;
}

int Calc_DWQB_Normal_Coefficients(double y, double z, int point_reference, double pry, double prz, int angle_kind,
                                  double angle, double out[3]) {
    if (out == nullptr) return 0;
    out[0] = out[1] = out[2] = 0.0;
    const DWQB_SECTION_RECORD* r = Get_DWQB_Section_Record();
    if (r == nullptr) return 1;
    double ry = pry, rz = prz, phi = angle;
    Get_DWQB_Reference_Point(Normalised_Reference(point_reference), pry, prz, &ry, &rz);
    Get_DWQB_Axis_Angle(Normalised_Kind(angle_kind), angle, &phi);
    Normal_Coefficients(*r, y, z, ry, rz, phi, out);
    return 1;
}

int Calc_DWQB_Line_Shear_Flow(const DWQB_LINE* line, double s, int angle_kind, double angle, double out[5]) {
    if (out == nullptr || line == nullptr) return 0;
    for (int i = 0; i < 5; ++i) out[i] = 0.0;
    const DWQB_LINE_ANALYSIS* la = Get_DWQB_Line_Analysis(line);
    const double tl = Local_Thickness(line, std::clamp(s, -1.0, 1.0));
    out[4] = tl > 0.0 ? 1.0 / tl : 0.0;
    if (la == nullptr) return 1;
    double vy = Interpolate_DWQB_Stations(la->q_vy, s);
    double vz = Interpolate_DWQB_Stations(la->q_vz, s);
    double phi = angle;
    Get_DWQB_Axis_Angle(Normalised_Kind(angle_kind), angle, &phi);
    if (phi != 0.0) {
        const double co = std::cos(phi), si = std::sin(phi);
        const double a = vy * co + vz * si, b = -vy * si + vz * co;
        vy = a;
        vz = b;
    }
    out[0] = vy;
    out[1] = vz;
    out[2] = la->q_t;
    const double IT = Total_I_T();
    out[3] = (IT != 0.0 && line->length != 0.0) ? la->it_open / (IT * line->length) : 0.0;
    return 1;
}

int Calc_DWQB_Line_Shear_Stress(const DWQB_LINE* line, double s, int angle_kind, double angle, double out[5]) {
    if (!Calc_DWQB_Line_Shear_Flow(line, s, angle_kind, angle, out)) return 0;
    for (int i = 0; i < 3; ++i) out[i] *= out[4];
    const double IT = Total_I_T();
    out[3] = IT > 0.0 ? Local_Thickness(line, std::clamp(s, -1.0, 1.0)) / IT : 0.0;
    return 1;
}

int Calc_DWQB_Line_Warping(const DWQB_LINE* line, double s, int axis_reference, double ary, double arz, double out[5]) {
    if (out == nullptr || line == nullptr) return 0;
    for (int i = 0; i < 5; ++i) out[i] = 0.0;
    s = std::clamp(s, -1.0, 1.0);
    const double tl = Local_Thickness(line, s);
    out[4] = tl > 0.0 ? 1.0 / tl : 0.0;
    double py = ary, pz = arz;
    Get_DWQB_Reference_Point(Normalised_Reference(axis_reference), ary, arz, &py, &pz);
    out[1] = py;
    out[2] = pz;
    const DWQB_LINE_ANALYSIS* la = Get_DWQB_Line_Analysis(line);
    if (la == nullptr) return 1;
    out[0] = Ordinate_About(*la, line, s, py, pz);
    out[3] = Interpolate_DWQB_Stations(la->q_w, s);
    return 1;
}

int Calc_DWQB_Line_Warping_Stress(const DWQB_LINE* line, double s, double out[5]) {
    if (!Calc_DWQB_Line_Warping(line, s, DWQB_REF_SHEAR_CENTRE, 0.0, 0.0, out)) return 0;
    const DWQB_SHEAR_CENTRE_RECORD* sc = Get_DWQB_Shear_Centre_Record();
    const double Iw = sc != nullptr ? sc->I_w : 0.0;
    out[0] = Iw > 0.0 ? out[0] / Iw : 0.0;
    out[3] *= out[4];
    return 1;
}

int Calc_DWQB_Stress_Point(int line_number, double y, double z, int flags, int point_reference, double pry, double prz,
                           int angle_kind, double angle, int axis_reference, double ary, double arz,
                           DWQB_STRESS_POINT* out) {
    if (out == nullptr) return 0;
    DWQB_LINE* line = Find_DWQB_Line(line_number);
    DWQB_STRESS_POINT& p = *out;
    p = DWQB_STRESS_POINT{};
    p.flags = flags;
    p.line_number = line_number;
    p.y = y;
    p.z = z;
    p.point_reference = point_reference;
    p.angle_kind = angle_kind;
    p.axis_reference = axis_reference;
    p.point_ref_y = pry;
    p.point_ref_z = prz;
    p.angle = angle;
    p.axis_ref_y = ary;
    p.axis_ref_z = arz;
    Get_DWQB_Reference_Point(Normalised_Reference(point_reference), pry, prz, &p.ref_y, &p.ref_z);
    Get_DWQB_Reference_Point(Normalised_Reference(axis_reference), ary, arz, &p.axis_y, &p.axis_z);
    const DWQB_SECTION_RECORD* r = Get_DWQB_Section_Record();
    if (line == nullptr || line->start_node == nullptr || line->end_node == nullptr || r == nullptr) {
        return (flags & 0x7) == 0x7 ? 1 : 0;
    }
    if ((flags & 0x1) == 0 && line->kind != DWQB_LINE_IGNORED) {
        double phi = angle;
        Get_DWQB_Axis_Angle(Normalised_Kind(angle_kind), angle, &phi);
        double c[3];
        Normal_Coefficients(*r, y, z, p.ref_y, p.ref_z, phi, c);
        p.c_N = c[0];
        p.c_My = c[1];
        p.c_Mz = c[2];
    }
    if ((flags & 0x2) != 0 && (flags & 0x4) != 0) return 1;
    // Local coordinates on the straight centre line: s along, a across (the faces at
    // +-t/2 along the normal (-dz, dy) / L).
    const double y0 = line->start_node->y, z0 = line->start_node->z;
    const double dy = line->end_node->y - y0, dz = line->end_node->z - z0;
    const double L = std::hypot(dy, dz);
    double s = 0.0, along = 0.0, across = 0.0;
    if (L > 0.0) {
        along = ((y - y0) * dy + (z - z0) * dz) / L;
        across = (-(y - y0) * dz + (z - z0) * dy) / L;
        s = 2.0 * along / L - 1.0;
    }
    p.s = s;
    const double sc_s = std::clamp(s, -1.0, 1.0);
    p.t = Local_Thickness(line, sc_s);
    p.inv_t = p.t > 0.0 ? 1.0 / p.t : 0.0;
    p.a = p.t > 0.0 ? std::clamp(2.0 * across / p.t, -1.0, 1.0) : 0.0;
    if ((flags & 0x2) == 0) {
        double q[5];
        Calc_DWQB_Line_Shear_Stress(line, sc_s, angle_kind, angle, q);
        p.c_Vy = q[0];
        p.c_Vz = q[1];
        const double IT = Total_I_T();
        const double n = IT > 0.0 ? p.t / IT : 0.0;  // St. Venant: tau = T t / I_T at the faces
        p.c_T = q[2] - p.a * n;
    }
    if ((flags & 0x4) == 0) {
        double wv[5];
        Calc_DWQB_Line_Warping(line, sc_s, axis_reference, ary, arz, wv);
        p.omega_P = wv[0];
        p.c_Tw = wv[3] * wv[4];
        const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
        const double Iw_given = t->values[QV_I_W];
        if ((t->flags & QT_FLAG_IW_GIVEN) != 0 && Iw_given > 0.0) {
            p.c_B = p.omega_P / Iw_given;
        } else {
            double ws[5];
            Calc_DWQB_Line_Warping_Stress(line, sc_s, ws);
            p.c_B = ws[0];
        }
    }
    return 1;
}

int Calc_DWQB_Point_Stresses(const DWQB_STRESS_POINT* p, const DWQB_FORCES* f, double out[3]) {
    if (out == nullptr) return 0;
    out[0] = out[1] = out[2] = 0.0;
    if (p == nullptr || f == nullptr) return 0;
    double sigma = 0.0, tau = 0.0;
    if ((p->flags & 0x1) == 0) sigma = p->c_N * f->N + p->c_My * f->M_y + p->c_Mz * f->M_z;
    if ((p->flags & 0x2) == 0) tau = p->c_Vy * f->V_y + p->c_Vz * f->V_z + p->c_T * f->T;
    if ((p->flags & 0x4) == 0) {
        sigma += p->c_B * f->B;
        tau += p->c_Tw * f->T_w;
    }
    out[0] = sigma;
    out[1] = tau;
    out[2] = std::sqrt(sigma * sigma + 3.0 * tau * tau);
    return 1;
}

namespace {

template <int K>
void Widen(bool& first, const double* v, double* mn, double* mx) {
    for (int i = 0; i < K; ++i) {
        if (first) {
            mn[i] = mx[i] = v[i];
        } else {
            mn[i] = std::min(mn[i], v[i]);
            mx[i] = std::max(mx[i], v[i]);
        }
    }
    first = false;
}

template <typename Eval>
int Station_Extremes(int n, double mn[5], double mx[5], Eval eval) {
    if (mn == nullptr || mx == nullptr) return 0;
    for (int i = 0; i < 5; ++i) mn[i] = mx[i] = 0.0;
    if (Get_DWQB_Section_Record() == nullptr) return 1;
    if (n < 2) n = 11;
    bool first = true;
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        for (int k = 0; k < n; ++k) {
            double v[5];
            const double s = k == n - 1 ? 1.0 : -1.0 + 2.0 * k / (n - 1);
            if (eval(l, s, v)) Widen<5>(first, v, mn, mx);
        }
    }
    return 1;
}

}  // namespace

int Calc_DWQB_Normal_Coefficient_Extremes(int point_reference, double pry, double prz, int angle_kind, double angle,
                                          double mn[3], double mx[3]) {
    if (mn == nullptr || mx == nullptr) return 0;
    for (int i = 0; i < 3; ++i) mn[i] = mx[i] = 0.0;
    if (Get_DWQB_Section_Record() == nullptr) return 1;
    bool first = true;
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        if (l->kind == DWQB_LINE_IGNORED || l->start_node == nullptr || l->end_node == nullptr) continue;
        // With outlines (the outline path builds them): every point of every present segment,
        // the two ends of a straight one and n_sub + 1 points of a fillet arc.
        bool outlined = false;
        for (const DWQB_OUTLINE_SEGMENT& sg : l->segments) {
            if ((sg.flags & DWQB_SEG_SET) == 0 || (sg.flags & DWQB_SEG_EMPTY) != 0) continue;
            outlined = true;
            const int n = (sg.flags & DWQB_SEG_ARC) != 0 ? std::max(1, static_cast<int>(sg.n_sub)) : 1;
            for (int i = 0; i <= n; ++i) {
                double py = 0.0, pz = 0.0, c[3];
                Calc_DWQB_Outline_Point(i == n ? 1.0 : 2.0 * i / n - 1.0, &sg, &py, &pz);
                Calc_DWQB_Normal_Coefficients(py, pz, point_reference, pry, prz, angle_kind, angle, c);
                Widen<3>(first, c, mn, mx);
            }
        }
        if (outlined) continue;
        const double dy = l->end_node->y - l->start_node->y, dz = l->end_node->z - l->start_node->z;
        const double L = std::hypot(dy, dz);
        for (int end = 0; end < 2; ++end) {
            const DWQB_NODE* nd = end == 0 ? l->start_node : l->end_node;
            const double h = (end == 0 ? l->t_start : l->t_end) / 2.0;
            const double oy = L > 0.0 ? -dz / L * h : 0.0, oz = L > 0.0 ? dy / L * h : 0.0;
            for (double side : {1.0, -1.0}) {
                double c[3];
                Calc_DWQB_Normal_Coefficients(nd->y + side * oy, nd->z + side * oz, point_reference, pry, prz,
                                              angle_kind, angle, c);
                Widen<3>(first, c, mn, mx);
            }
        }
    }
    return 1;
}

int Calc_DWQB_Shear_Flow_Extremes(int angle_kind, double angle, int n, double mn[5], double mx[5]) {
    return Station_Extremes(n, mn, mx, [&](DWQB_LINE* l, double s, double* v) {
        return Calc_DWQB_Line_Shear_Flow(l, s, angle_kind, angle, v);
    });
}

int Calc_DWQB_Shear_Stress_Extremes(int angle_kind, double angle, int n, double mn[5], double mx[5]) {
    return Station_Extremes(n, mn, mx, [&](DWQB_LINE* l, double s, double* v) {
        return Calc_DWQB_Line_Shear_Stress(l, s, angle_kind, angle, v);
    });
}

int Calc_DWQB_Warping_Extremes(int axis_reference, double ary, double arz, int n, double mn[5], double mx[5]) {
    return Station_Extremes(n, mn, mx, [&](DWQB_LINE* l, double s, double* v) {
        return Calc_DWQB_Line_Warping(l, s, axis_reference, ary, arz, v);
    });
}

int Calc_DWQB_Warping_Stress_Extremes(int n, double mn[5], double mx[5]) {
    return Station_Extremes(n, mn, mx,
                            [&](DWQB_LINE* l, double s, double* v) { return Calc_DWQB_Line_Warping_Stress(l, s, v); });
}
