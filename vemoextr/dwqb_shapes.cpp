// Closed-form section values of simple and parametrised shapes.
#include "vemoextr/dwqb_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi5 = 306.01968478528136;       // pi^5
constexpr double k8OverPi2 = 0.8105694691387022;  // 8 / pi^2

double Div(double a, double b) { return b != 0.0 ? a / b : 0.0; }

// One rectangle of a plate shape: width w (in y), depth d (in z), centre (y, z).
struct Plate {
    double w, d, y, z;
    double A() const { return w * d; }
};

struct Point {
    double y, z;
};

void Fill_Simple(int kind, const float* dims, double* v) {
    for (int i = 0; i < SSV_COUNT; ++i) v[i] = 0.0;
    switch (kind) {
        case SIMPLE_RECTANGLE: {
            const double a = dims[0], c = dims[1];
            const double A = a * c;
            const double Iy = a * c * c * c / 12.0, Iz = c * a * a * a / 12.0;
            double IT = 0.0;
            v[SSV_W_T] = Calc_Rectangle_Torsion(&IT, a, c);
            v[SSV_A] = A;
            v[SSV_W_Y_PLUS] = Div(Iy, c / 2.0);
            v[SSV_W_Y_MINUS] = Div(Iy, -c / 2.0);
            v[SSV_W_Z_PLUS] = Div(Iz, a / 2.0);
            v[SSV_W_Z_MINUS] = Div(Iz, -a / 2.0);
            v[SSV_A_VZ] = v[SSV_A_VY] = 2.0 * A / 3.0;
            v[SSV_I_Y] = Iy;
            v[SSV_I_Z] = Iz;
            v[SSV_I_T] = IT;
            v[SSV_Z_S] = c / 2.0;
            v[SSV_Y_MIN] = -a / 2.0;
            v[SSV_Y_MAX] = a / 2.0;
            v[SSV_HEIGHT] = c;
            break;
        }
        case SIMPLE_T: {
            const double bf = dims[0], hw = dims[1], tw = dims[2], tf = dims[3];
            const double Af = bf * tf, Aw = tw * hw, A = Af + Aw;
            const double H = tf + hw;
            const double zs = Div(Af * tf / 2.0 + Aw * (tf + hw / 2.0), A);  // from the top
            const double Iy = bf * tf * tf * tf / 12.0 + Af * (zs - tf / 2.0) * (zs - tf / 2.0) +
                              tw * hw * hw * hw / 12.0 + Aw * (tf + hw / 2.0 - zs) * (tf + hw / 2.0 - zs);
            const double Iz = (bf * bf * Af + tw * tw * Aw) / 12.0;
            const double e = std::max(bf, tw);
            double IT = 0.0, it_f = 0.0, it_w = 0.0;
            v[SSV_W_T] = Calc_Rectangle_Torsion(&IT, H, bf);
            // The torsion constant of the plates themselves (the enclosing rectangle's would
            // count the empty corners beside the web).
            Calc_Rectangle_Torsion(&it_f, bf, tf);
            Calc_Rectangle_Torsion(&it_w, hw, tw);
            IT = it_f + it_w;
            const double zp = H - zs, zm = -zs;
            const double vh = H - zs;  // centroid height above the web end
            v[SSV_A] = A;
            v[SSV_W_Y_PLUS] = Div(Iy, zp);
            v[SSV_W_Y_MINUS] = Div(Iy, zm);
            v[SSV_W_Z_PLUS] = Div(Iz, e / 2.0);
            v[SSV_W_Z_MINUS] = Div(Iz, -e / 2.0);
            v[SSV_A_VZ] = Div(2.0 * Iy, vh * vh);
            v[SSV_A_VY] = 2.0 * A / 3.0;
            v[SSV_I_Y] = Iy;
            v[SSV_I_Z] = Iz;
            v[SSV_I_T] = IT;
            v[SSV_Z_S] = zs;
            v[SSV_Y_MIN] = -e / 2.0;
            v[SSV_Y_MAX] = e / 2.0;
            v[SSV_HEIGHT] = H;
            break;
        }
        case SIMPLE_I: {
            const double t1 = dims[0], b1 = dims[1], hw = dims[2], tw = dims[3], t2 = dims[4], b2 = dims[5];
            const double A1 = b1 * t1, Aw = tw * hw, A2 = b2 * t2, A = A1 + Aw + A2;
            const double H = t1 + hw + t2;
            const double z1 = t2 + hw + t1 / 2.0, zw = t2 + hw / 2.0, z2 = t2 / 2.0;  // from the bottom
            const double zs = Div(A1 * z1 + Aw * zw + A2 * z2, A);
            const double Iy = b1 * t1 * t1 * t1 / 12.0 + A1 * (z1 - zs) * (z1 - zs) + tw * hw * hw * hw / 12.0 +
                              Aw * (zw - zs) * (zw - zs) + b2 * t2 * t2 * t2 / 12.0 + A2 * (z2 - zs) * (z2 - zs);
            const double Iz = (b1 * b1 * A1 + tw * tw * Aw + b2 * b2 * A2) / 12.0;
            const double e = std::max({b1, b2, tw});
            double IT = 0.0, it_1 = 0.0, it_w = 0.0, it_2 = 0.0;
            v[SSV_W_T] = Calc_Rectangle_Torsion(&IT, tw, H);
            // The torsion constant of the three plates (not of the web-high strip alone).
            Calc_Rectangle_Torsion(&it_1, b1, t1);
            Calc_Rectangle_Torsion(&it_w, hw, tw);
            Calc_Rectangle_Torsion(&it_2, b2, t2);
            IT = it_1 + it_w + it_2;
            const double vh = zs - t2;  // centroid above the bottom flange's inner face
            v[SSV_A] = A;
            v[SSV_W_Y_PLUS] = Div(Iy, zs);
            v[SSV_W_Y_MINUS] = Div(Iy, zs - H);
            v[SSV_W_Z_PLUS] = Div(Iz, e / 2.0);
            v[SSV_W_Z_MINUS] = Div(Iz, -e / 2.0);
            v[SSV_A_VZ] = Div(2.0 * Iy, vh * vh + Div(A2, Aw) * hw * (2.0 * vh + t2));
            v[SSV_A_VY] = 2.0 * A / 3.0;
            v[SSV_I_Y] = Iy;
            v[SSV_I_Z] = Iz;
            v[SSV_I_T] = IT;
            v[SSV_Z_S] = zs;
            v[SSV_Y_MIN] = -e / 2.0;
            v[SSV_Y_MAX] = e / 2.0;
            v[SSV_HEIGHT] = H;
            break;
        }
        case SIMPLE_CIRCLE: {
            const double D = dims[0], di = dims[1];
            const double R = D / 2.0, r = di > 0.0 ? di / 2.0 : 0.0;
            const double I = std::numbers::pi / 4.0 * (R * R * R * R - r * r * r * r);
            const double A = std::numbers::pi * (R * R - r * r);
            v[SSV_A] = A;
            v[SSV_I_Y] = v[SSV_I_Z] = I;
            v[SSV_I_T] = 2.0 * I;
            v[SSV_W_T] = Div(2.0 * I, R);
            v[SSV_W_Y_PLUS] = v[SSV_W_Z_PLUS] = Div(I, R);
            v[SSV_W_Y_MINUS] = v[SSV_W_Z_MINUS] = Div(I, -R);
            v[SSV_A_VZ] = v[SSV_A_VY] = (di > 0.0 ? 0.5 : 0.75) * A;
            v[SSV_Z_S] = R;
            v[SSV_Y_MIN] = -R;
            v[SSV_Y_MAX] = R;
            v[SSV_HEIGHT] = D;
            break;
        }
        case SIMPLE_VALUES: {
            const double A = dims[0] * 1e4, Iy = dims[1] * 1e8, Iz = dims[2] * 1e8, IT = dims[3] * 1e8,
                         e = dims[4] * 100.0, H = dims[5] * 100.0;
            auto extreme = [](double I, double W, double half) { return W != 0.0 ? std::fabs(I * 1e-6 / W) : half; };
            const double zp = extreme(Iy, dims[9], H / 2.0), zm = -extreme(Iy, dims[10], H / 2.0);
            const double yp = extreme(Iz, dims[11], e / 2.0), ym = -extreme(Iz, dims[12], e / 2.0);
            v[SSV_A] = A;
            v[SSV_W_Y_PLUS] = Div(Iy, zp);
            v[SSV_W_Y_MINUS] = Div(Iy, zm);
            v[SSV_W_Z_PLUS] = Div(Iz, yp);
            v[SSV_W_Z_MINUS] = Div(Iz, ym);
            v[SSV_A_VZ] = v[SSV_A_VY] = 2.0 * A / 3.0;
            v[SSV_I_Y] = Iy;
            v[SSV_I_Z] = Iz;
            v[SSV_I_T] = IT;
            v[SSV_Z_S] = -zm;
            v[SSV_Y_MIN] = -e / 2.0;
            v[SSV_Y_MAX] = e / 2.0;
            v[SSV_HEIGHT] = H;
            break;
        }
        default:
            v[0] = 1e4 * dims[0];
            v[2] = 1e6 * dims[3];
            v[3] = 1e6 * dims[2];
            break;
    }
}

// Section values of the plate shapes: sums over the rectangles, principal axes of the
// unsymmetric ones (corners given), extreme fibres and moduli.
void Plate_Values(const std::vector<Plate>& plates, double b, double h, const std::vector<Point>& corners,
                  PARAMETRIC_SECTION_VALUES* o) {
    o->flags |= PSV_VALUES;
    o->b = b;
    o->h = h;
    double A = 0.0, Sy = 0.0, Sz = 0.0;
    for (const Plate& p : plates) {
        A += p.A();
        Sy += p.A() * p.y;
        Sz += p.A() * p.z;
    }
    const double ys = A != 0.0 ? Sy / A : 0.0, zs = A != 0.0 ? Sz / A : 0.0;
    double Iz = 0.0, Iy = 0.0, Iyz = 0.0;
    for (const Plate& p : plates) {
        Iz += p.A() * p.w * p.w / 12.0 + p.A() * p.y * p.y;
        Iy += p.A() * p.d * p.d / 12.0 + p.A() * p.z * p.z;
        Iyz += p.A() * p.y * p.z;
    }
    Iz -= A * ys * ys;
    Iy -= A * zs * zs;
    Iyz -= A * ys * zs;
    o->A = A;
    o->y_s = ys;
    o->z_s = zs;
    double u_min = -b / 2.0 - ys, u_max = b / 2.0 - ys;
    double w_min = -h / 2.0 - zs, w_max = h / 2.0 - zs;
    double alpha = 0.0, I1 = Iy, I2 = Iz;
    if (!corners.empty() && std::fabs(Iyz) > 1e-6 * (std::fabs(Iy) + std::fabs(Iz))) {
        alpha = 0.5 * std::atan2(-2.0 * Iyz, Iy - Iz);
        const double m = (Iy + Iz) / 2.0;
        const double r = 0.5 * std::sqrt((Iy - Iz) * (Iy - Iz) + 4.0 * Iyz * Iyz);
        if (alpha > -std::numbers::pi / 2.0 && alpha < std::numbers::pi / 2.0) {
            I1 = m + r;
            I2 = m - r;
        } else {
            alpha += alpha >= std::numbers::pi / 2.0 ? -std::numbers::pi : std::numbers::pi;
            I1 = m - r;
            I2 = m + r;
        }
        if (alpha < -std::numbers::pi / 4.0 || alpha > std::numbers::pi / 4.0) {
            std::swap(I1, I2);
            alpha += alpha > std::numbers::pi / 4.0 ? -std::numbers::pi / 2.0 : std::numbers::pi / 2.0;
        }
        const double co = std::cos(alpha), si = std::sin(alpha);
        bool first = true;
        for (const Point& c : corners) {
            const double u = co * (c.y - ys) + si * (c.z - zs);
            const double w = co * (c.z - zs) - si * (c.y - ys);
            if (first) {
                u_min = u_max = u;
                w_min = w_max = w;
                first = false;
            } else {
                u_min = std::min(u_min, u);
                u_max = std::max(u_max, u);
                w_min = std::min(w_min, w);
                w_max = std::max(w_max, w);
            }
        }
    }
    o->alpha = alpha;
    o->I_1 = I1;
    o->I_2 = I2;
    o->W_1_plus = Div(I1, w_max);
    o->W_1_minus = Div(I1, w_min);
    o->W_2_plus = Div(I2, u_max);
    o->W_2_minus = Div(I2, u_min);
}

}  // namespace

double Calc_Rectangle_Torsion(double* I_T, double a, double b) {
    if (I_T) *I_T = 0.0;
    if (!(a > 0.0) || !(b > 0.0)) return 0.0;
    if (a < b) std::swap(a, b);
    const double k = std::numbers::pi * a / (2.0 * b);
    double S1 = 0.0, S2 = 0.0;
    for (int i = 1; i <= 29; i += 2) {
        const double t1 = std::tanh(i * k) / std::pow(static_cast<double>(i), 5);
        const double t2 = 1.0 / (static_cast<double>(i) * i * std::cosh(i * k));
        S1 += t1;
        S2 += t2;
        if (std::fabs(t1) < 1e-5 && t2 < 1e-5) break;
    }
    const double it = (a * b * b * b / 3.0) * (1.0 - 192.0 * b * S1 / (kPi5 * a));
    if (I_T) *I_T = it;
    return Div(it, b * (1.0 - k8OverPi2 * S2));
}

int Calc_Simple_Section_Values(int kind, const float dims[], double out[], int n) {
    if (dims == nullptr || out == nullptr || n < 1) return 0;
    double v[SSV_COUNT];
    Fill_Simple(kind, dims, v);
    for (int i = 0; i < n; ++i) out[i] = i < SSV_COUNT ? v[i] : 0.0;
    return 0;
}

int Calc_Parametric_Section_Values(int code, const float dims[], int request, PARAMETRIC_SECTION_VALUES* out) {
    if (out == nullptr) return 0;
    *out = PARAMETRIC_SECTION_VALUES{};
    if (dims == nullptr) return 0;
    const bool values = (request & PSV_VALUES) != 0, torsion = (request & PSV_TORSION) != 0;
    switch (code) {
        case 1:
        case 2:
        case 3:
        case 5:
        case 6: {
            const double h = dims[0], b = dims[1], tw = dims[2], tf = dims[3];
            if (values) {
                std::vector<Plate> pl;
                std::vector<Point> corners;
                switch (code) {
                    case 1:
                        pl = {
                            {b, tf, 0.0, -(h - tf) / 2.0}, {b, tf, 0.0, (h - tf) / 2.0}, {tw, h - 2.0 * tf, 0.0, 0.0}};
                        break;
                    case 2: pl = {{b, tf, 0.0, -(h - tf) / 2.0}, {tw, h - tf, 0.0, tf / 2.0}}; break;
                    case 3:
                        pl = {{b, tf, 0.0, -(h - tf) / 2.0},
                              {b, tf, 0.0, (h - tf) / 2.0},
                              {tw, h - 2.0 * tf, (b - tw) / 2.0, 0.0}};
                        break;
                    case 5:
                        pl = {{tw, h, (b - tw) / 2.0, 0.0}, {b - tw, tf, -tw / 2.0, (h - tf) / 2.0}};
                        corners = {{b / 2, -h / 2},      {b / 2, h / 2},           {-b / 2, h / 2},
                                   {-b / 2, h / 2 - tf}, {b / 2 - tw, h / 2 - tf}, {b / 2 - tw, -h / 2}};
                        break;
                    default:  // Z: the upper flange to +y
                        pl = {{(b + tw) / 2.0, tf, (b - tw) / 4.0, -(h - tf) / 2.0},
                              {(b + tw) / 2.0, tf, -(b - tw) / 4.0, (h - tf) / 2.0},
                              {tw, h - 2.0 * tf, 0.0, 0.0}};
                        corners = {{b / 2, -h / 2}, {b / 2, -h / 2 + tf}, {tw / 2, -h / 2 + tf}, {tw / 2, h / 2},
                                   {-b / 2, h / 2}, {-b / 2, h / 2 - tf}, {-tw / 2, h / 2 - tf}, {-tw / 2, -h / 2}};
                        break;
                }
                Plate_Values(pl, b, h, corners, out);
            }
            if (torsion) {
                const double tmax = std::max(tw, tf), tmin = std::min(tw, tf);
                double aj, D;
                if (code == 1 || code == 2) {
                    aj = tmax != 0.0 ? 0.145 * tmin / tmax : 0.0;
                    D = Div(tw * tw / 4.0 + tf * tf, tf);
                } else {
                    aj = tmax != 0.0 ? 0.076 * tmin / tmax : 0.0;
                    D = 2.0 * ((tw + tf) - std::sqrt(std::max(2.0 * tw * tf, 0.0)));
                }
                const double D4 = D * D * D * D, tf3 = tf * tf * tf, tw3 = tw * tw * tw;
                double it = 0.0;
                switch (code) {
                    case 1: it = 2 * aj * D4 + (2 * (b - 0.63 * tf) * tf3 + (h - 2 * tf) * tw3) / 3; break;
                    case 2: it = aj * D4 + ((h - tf - 0.315 * tw) * tw3 + (b - 0.63 * tf) * tf3) / 3; break;
                    case 3: it = 2 * aj * D4 + (2 * (b - 0.315 * tf) * tf3 + (h - 2 * tf) * tw3) / 3; break;
                    case 5: it = aj * D4 + ((h - tf - 0.315 * tw) * tw3 + (b - 0.315 * tf) * tf3) / 3; break;
                    default: it = 2 * aj * D4 + (2 * ((b + tw) / 2 - 0.315 * tf) * tf3 + (h - 2 * tf) * tw3) / 3; break;
                }
                out->I_T = it;
                out->flags |= PSV_TORSION;
            }
            return 1;
        }
        case 4: {
            const double h = dims[0], b = dims[1], tw = dims[2], tf = dims[3];
            if (values) {
                const double bi = b - 2.0 * tw, hi = h - 2.0 * tf;
                out->flags |= PSV_VALUES;
                out->b = b;
                out->h = h;
                out->A = b * h - bi * hi;
                out->I_1 = (h * h * b * h - hi * hi * bi * hi) / 12.0;
                out->I_2 = (b * b * b * h - bi * bi * bi * hi) / 12.0;
                out->W_1_plus = Div(out->I_1, h / 2.0);
                out->W_1_minus = -out->W_1_plus;
                out->W_2_plus = Div(out->I_2, b / 2.0);
                out->W_2_minus = -out->W_2_plus;
            }
            if (torsion) {
                const double hm = h - tf, bm = b - tw;
                out->I_T = Div(2.0 * (hm * bm) * (hm * bm) * tw * tf, tf * hm + tw * bm);
                out->flags |= PSV_TORSION;
            }
            return 1;
        }
        case 7: {
            // Single precision, as the tables keep it.
            const float D = dims[0], t = dims[2];
            const float ro2 = D * D / 4.0f, ri2 = (D - 2.0f * t) * (D - 2.0f * t) / 4.0f;
            if (values) {
                const float A = static_cast<float>(std::numbers::pi) * (ro2 - ri2);
                const float I = A * (ro2 + ri2) / 4.0f;
                out->flags |= PSV_VALUES;
                out->b = out->h = D;
                out->A = A;
                out->I_1 = out->I_2 = I;
                const float W = D != 0.0f ? I / (D / 2.0f) : 0.0f;
                out->W_1_plus = out->W_2_plus = W;
                out->W_1_minus = out->W_2_minus = -W;
            }
            if (torsion) {
                out->I_T = static_cast<float>(std::numbers::pi / 2.0) * (ro2 * ro2 - ri2 * ri2);
                out->flags |= PSV_TORSION;
            }
            return 1;
        }
        case 13: {
            const double h = dims[0], to = dims[1], tu = dims[2], tw = dims[3], bo = dims[4], bu = dims[5];
            if (values) {
                const double Ao = bo * to, Au = bu * tu, hw = h - to - tu, Aw = tw * hw;
                const double zo = -(h - to) / 2.0, zw = (to - tu) / 2.0, zu = (h - tu) / 2.0;
                const double A = Ao + Aw + Au;
                const double zs = Div(Ao * zo + Aw * zw + Au * zu, A);
                const double Iy = bo * to * to * to / 12.0 + Ao * (zo - zs) * (zo - zs) + tw * hw * hw * hw / 12.0 +
                                  Aw * (zw - zs) * (zw - zs) + bu * tu * tu * tu / 12.0 + Au * (zu - zs) * (zu - zs);
                const double Iz = (tw * tw * Aw + bu * bu * Au + bo * bo * Ao) / 12.0;
                const double width = std::max(bo, bu);
                out->flags |= PSV_VALUES;
                out->b = width;
                out->h = h;
                out->A = A;
                out->z_s = zs;
                out->I_1 = Iy;
                out->I_2 = Iz;
                out->W_2_plus = Div(Iz, width / 2.0);
                out->W_2_minus = -out->W_2_plus;
                out->W_1_minus = Div(Iy, -h / 2.0 - zs);
                out->W_1_plus = Div(Iy, h / 2.0 - zs);
            }
            if (torsion) {
                auto junction = [tw](double tf, double* a, double* D) {
                    const double tmax = std::max(tw, tf);
                    *a = tmax != 0.0 ? 0.145 * std::min(tw, tf) / tmax : 0.0;
                    *D = Div(tf * tf + tw * tw / 4.0, tf);
                };
                double ao, Do, au, Du;
                junction(to, &ao, &Do);
                junction(tu, &au, &Du);
                out->I_T =
                    ((bo - 0.63 * to) * to * to * to + (bu - 0.63 * tu) * tu * tu * tu + (h - to - tu) * tw * tw * tw) /
                        3.0 +
                    ao * Do * Do * Do * Do + au * Du * Du * Du * Du;
                out->flags |= PSV_TORSION;
            }
            return 1;
        }
        default: return 0;
    }
}
