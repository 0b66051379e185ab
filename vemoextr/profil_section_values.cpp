#include "vemoextr/profil_section_values.h"
#include "base/precondition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kArcSegments = 48;  // per 90 degrees; area error below 1e-6 of the fillet area

struct RING_SUMS {
    double A = 0, Sy = 0, Sz = 0, Iyy = 0, Izz = 0, Iyz = 0;  // integrals of 1, y, z, y2, z2, yz
};

RING_SUMS Integrate(const OUTLINE_RING& r) {
    RING_SUMS s;
    const size_t n = r.size();
    for (size_t i = 0; i < n; ++i) {
        const OUTLINE_POINT& p = r[i];
        const OUTLINE_POINT& q = r[(i + 1) % n];
        const double c = p.y * q.z - q.y * p.z;
        s.A += c / 2.0;
        s.Sy += (p.y + q.y) * c / 6.0;
        s.Sz += (p.z + q.z) * c / 6.0;
        s.Iyy += (p.y * p.y + p.y * q.y + q.y * q.y) * c / 12.0;
        s.Izz += (p.z * p.z + p.z * q.z + q.z * q.z) * c / 12.0;
        s.Iyz += (p.y * q.z + 2.0 * p.y * p.z + 2.0 * q.y * q.z + q.y * p.z) * c / 24.0;
    }
    return s;
}

// Keeps the part of a ring where the coordinate (axis 0: z, 1: y) is at least c (sign +1) or
// at most c (sign -1). Degenerate edges along the cut do not disturb the integrals.
OUTLINE_RING Clip(const OUTLINE_RING& r, int axis, double c, double sign) {
    OUTLINE_RING out;
    const size_t n = r.size();
    auto val = [axis](const OUTLINE_POINT& p) { return axis == 0 ? p.z : p.y; };
    for (size_t i = 0; i < n; ++i) {
        const OUTLINE_POINT& p = r[i];
        const OUTLINE_POINT& q = r[(i + 1) % n];
        const double dp = sign * (val(p) - c), dq = sign * (val(q) - c);
        if (dp >= 0) out.push_back(p);
        if ((dp >= 0) != (dq >= 0)) {
            const double t = dp / (dp - dq);
            out.push_back({p.y + t * (q.y - p.y), p.z + t * (q.z - p.z)});
        }
    }
    return out;
}

RING_SUMS Sum_Clipped(const std::vector<OUTLINE_RING>& rings, int axis, double c, double sign) {
    RING_SUMS t;
    for (const OUTLINE_RING& r : rings) {
        const RING_SUMS s = Integrate(Clip(r, axis, c, sign));
        t.A += s.A;
        t.Sy += s.Sy;
        t.Sz += s.Sz;
    }
    return t;
}

// Plastic modulus about the equal-area axis normal to `axis` (mm3).
double Plastic_Modulus(const std::vector<OUTLINE_RING>& rings, int axis, double lo, double hi, double area) {
    for (int it = 0; it < 200 && hi - lo > 1e-10; ++it) {
        const double mid = 0.5 * (lo + hi);
        if (Sum_Clipped(rings, axis, mid, 1.0).A > area / 2.0) lo = mid;
        else hi = mid;
    }
    const double c = 0.5 * (lo + hi);
    const RING_SUMS up = Sum_Clipped(rings, axis, c, 1.0);
    const RING_SUMS dn = Sum_Clipped(rings, axis, c, -1.0);
    const double su = (axis == 0 ? up.Sz : up.Sy) - c * up.A;
    const double sd = (axis == 0 ? dn.Sz : dn.Sy) - c * dn.A;
    return su - sd;
}

OUTLINE_RING Reversed(OUTLINE_RING r) {
    std::reverse(r.begin(), r.end());
    return r;
}

bool Positive(std::initializer_list<double> v) {
    for (double x : v)
        if (!(x > 0.0) || !std::isfinite(x)) return false;
    return true;
}

// Torsion constants of rolled open sections after El Darwish and Johnston ("Torsion of
// structural shapes", J. Struct. Div. ASCE 91, 1965; the forms of Roark's Formulas for Stress
// and Strain, table of open sections): the walls as thin rectangles with a correction for
// every free end, plus a term alpha D^4 for each junction, D the diameter of the circle
// inscribed in the junction with its fillet. Lengths in mm, results in mm4.

// A wall of length l and thickness t: l t^3 / 3, less the end correction of a free end.
double Wall_Term(double l, double t, int free_ends) {
    if (!(l > 0.0) || !(t > 0.0)) return 0.0;
    const double q = t / l;
    if (free_ends >= 2) return l * t * t * t * (1.0 / 3.0 - 0.21 * q * (1.0 - std::pow(q, 4) / 12.0));
    if (free_ends == 1) return l * t * t * t * (1.0 / 3.0 - 0.105 * q * (1.0 - std::pow(q, 4) / 192.0));
    return l * t * t * t / 3.0;
}

// A flange outstand of length u whose thickness runs linearly from t_tip to t_root: the
// integral of t^3 / 3 along it, with the correction of the free tip.
double Outstand_Term(double u, double t_tip, double t_root) {
    if (!(u > 0.0)) return 0.0;
    return u * (t_tip + t_root) * (t_tip * t_tip + t_root * t_root) / 12.0 - 0.105 * std::pow(t_tip, 4);
}

// Junction of a flange (thickness tf) and a web (tw) meeting it in its middle: T junction.
double T_Junction_Term(double tf, double tw, double r) {
    if (!(r > 0.0)) r = 0.0;
    const double a =
        -0.042 + 0.2204 * tw / tf + 0.1355 * r / tf - 0.0865 * r * tw / (tf * tf) - 0.0725 * tw * tw / (tf * tf);
    const double D = ((tf + r) * (tf + r) + tw * (r + tw / 4.0)) / (2.0 * r + tf);
    return a * std::pow(D, 4);
}

// Junction of two legs at a corner (angle heel, channel flange and web): L junction, with t1
// the thicker and t2 the thinner leg.
double L_Junction_Term(double ta, double tb, double r) {
    if (!(r > 0.0)) r = 0.0;
    const double t1 = std::max(ta, tb), t2 = std::min(ta, tb);
    const double a = t2 / t1 * (0.07 + 0.076 * r / t1);
    const double D = 2.0 * ((t1 + t2 + 3.0 * r) - std::sqrt(2.0 * (2.0 * r + t1) * (2.0 * r + t2)));
    return D > 0.0 ? a * std::pow(D, 4) : 0.0;
}

// Flange thicknesses at the tip and at the web face of a flange outstand of length u whose
// nominal thickness tf lies at e from the tip, the inner face sloped by s (fraction).
void Flange_Thicknesses(double tf, double u, double s, double e, double* t_tip, double* t_root) {
    *t_tip = tf - e * s;
    *t_root = tf + (u - e) * s;
}

double I_Torsion(double h, double b, double tw, double tf, double r, double s, double e) {
    const double u = (b - tw) / 2.0;
    double t0, tj;
    Flange_Thicknesses(tf, u, s, e, &t0, &tj);
    const double flange = 2.0 * Outstand_Term(u, t0, tj) + tw * tj * tj * tj / 3.0;
    return 2.0 * flange + Wall_Term(h - 2.0 * tj, tw, 0) + 2.0 * T_Junction_Term(tj, tw, r);
}

double Channel_Torsion(double h, double b, double tw, double tf, double r, double s, double e) {
    const double u = b - tw;
    double t0, tj;
    Flange_Thicknesses(tf, u, s, e, &t0, &tj);
    // The back of the flange is a free end too (the web's outer face runs flush with it).
    const double flange = Outstand_Term(u, t0, tj) + tw * tj * tj * tj / 3.0 - 0.105 * std::pow(tj, 4);
    return 2.0 * flange + Wall_Term(h - 2.0 * tj, tw, 0) + 2.0 * L_Junction_Term(tj, tw, r);
}

double Tee_Torsion(double h, double b, double tw, double tf, double r, double s, double e) {
    const double u = (b - tw) / 2.0;
    double t0, tj;
    Flange_Thicknesses(tf, u, s, e, &t0, &tj);
    const double flange = 2.0 * Outstand_Term(u, t0, tj) + tw * tj * tj * tj / 3.0;
    return flange + Wall_Term(h - tj, tw, 1) + T_Junction_Term(tj, tw, r);
}

double Angle_Torsion(double h, double b, double t, double r) {
    return Wall_Term(h, t, 2) + Wall_Term(b - t, t, 1) + L_Junction_Term(t, t, r);
}

// Warping constant of a thin-walled open section given by its wall mid-lines, each cut into
// short pieces with their own thickness (mm, mm6): the sectorial coordinate about any pole,
// less its projection on 1, y and z (which moves the pole to the shear centre and the origin
// to the principal sectorial point).
struct WALL_PIECE {
    OUTLINE_POINT a, b;
    double t;
};

double Warping_Constant(const std::vector<WALL_PIECE>& chain, double* I_z_walls) {
    // Moments of 1, y, z, w against each other over the walls, w linear along each piece.
    double G[3][3] = {}, p[3] = {}, ww = 0.0, w = 0.0;
    for (const WALL_PIECE& k : chain) {
        const double l = std::hypot(k.b.y - k.a.y, k.b.z - k.a.z);
        const double w2 = w + (k.a.y * k.b.z - k.a.z * k.b.y);  // pole at the origin
        const double fa[4] = {1.0, k.a.y, k.a.z, w}, fb[4] = {1.0, k.b.y, k.b.z, w2};
        auto integral = [&](int i, int j) {  // of f_i f_j t ds, both linear along the piece
            return k.t * l * (2 * fa[i] * fa[j] + fa[i] * fb[j] + fb[i] * fa[j] + 2 * fb[i] * fb[j]) / 6.0;
        };
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) G[i][j] += integral(i, j);
            p[i] += integral(i, 3);
        }
        ww += integral(3, 3);
        w = w2;
    }
    // Second moment of the walls about their centroid axis parallel to z (y the coordinate).
    *I_z_walls = G[1][1] - G[0][1] * G[0][1] / G[0][0];
    // Solve G x = p (3 x 3, symmetric positive definite) by Gaussian elimination.
    double x[3] = {p[0], p[1], p[2]};
    for (int i = 0; i < 3; ++i) {
        for (int r = i + 1; r < 3; ++r) {
            const double f = G[r][i] / G[i][i];
            for (int c = i; c < 3; ++c) G[r][c] -= f * G[i][c];
            x[r] -= f * x[i];
        }
    }
    for (int i = 2; i >= 0; --i) {
        for (int c = i + 1; c < 3; ++c) x[i] -= G[i][c] * x[c];
        x[i] /= G[i][i];
    }
    return ww - (x[0] * p[0] + x[1] * p[1] + x[2] * p[2]);
}

// Warping constant of a channel: the sectorial integral over the wall mid-lines with the
// nominal flange thickness, scaled by the ratio of the section's true I_z (outline with fillets
// and sloped flanges) to the I_z of those walls, the same correction by which I_w = I_z h'^2 / 4
// of an I section takes the true I_z in place of that of its flanges (as the catalogues do).
double Channel_Warping(double h, double b, double tw, double tf, double I_z_true) {
    // Top flange from its tip to the web line, the web, the bottom flange out to its tip; the
    // sectorial coordinate is linear along each wall, so one piece per wall integrates exactly.
    const double yw = tw / 2.0, zb = tf / 2.0, zt = h - tf / 2.0;
    const std::vector<WALL_PIECE> chain = {{{b, zt}, {yw, zt}, tf}, {{yw, zt}, {yw, zb}, tw}, {{yw, zb}, {b, zb}, tf}};
    double I_z_walls = 0.0;
    const double I_w = Warping_Constant(chain, &I_z_walls);
    return I_z_walls > 0.0 ? I_w * I_z_true / I_z_walls : I_w;
}

}  // namespace

OUTLINE_RING Round_Outline_Corners(const std::vector<OUTLINE_CORNER>& corners, int segments) {
    OUTLINE_RING out;
    const size_t n = corners.size();
    if (segments < 1) segments = 1;
    for (size_t i = 0; i < n; ++i) {
        const OUTLINE_CORNER& a = corners[(i + n - 1) % n];
        const OUTLINE_CORNER& p = corners[i];
        const OUTLINE_CORNER& b = corners[(i + 1) % n];
        double d1y = p.y - a.y, d1z = p.z - a.z, d2y = b.y - p.y, d2z = b.z - p.z;
        const double l1 = std::hypot(d1y, d1z), l2 = std::hypot(d2y, d2z);
        if (p.r <= 0.0 || l1 <= 0.0 || l2 <= 0.0) {
            out.push_back({p.y, p.z});
            continue;
        }
        d1y /= l1, d1z /= l1, d2y /= l2, d2z /= l2;
        const double cross = d1y * d2z - d1z * d2y;
        const double dot = std::clamp(d1y * d2y + d1z * d2z, -1.0, 1.0);
        const double phi = std::acos(dot);
        if (phi < 1e-12) {
            out.push_back({p.y, p.z});
            continue;
        }
        const double t = p.r * std::tan(phi / 2.0);
        const OUTLINE_POINT t1{p.y - d1y * t, p.z - d1z * t};
        const double side = cross > 0 ? 1.0 : -1.0;
        const OUTLINE_POINT c{t1.y - d1z * p.r * side, t1.z + d1y * p.r * side};
        const double a1 = std::atan2(t1.z - c.z, t1.y - c.y);
        const int k = std::max(1, static_cast<int>(std::ceil(segments * phi / (std::numbers::pi / 2.0))));
        for (int j = 0; j <= k; ++j) {
            const double ang = a1 + side * phi * j / k;
            out.push_back({c.y + p.r * std::cos(ang), c.z + p.r * std::sin(ang)});
        }
    }
    return out;
}

bool Calc_Outline_Values(const std::vector<OUTLINE_RING>& rings, ROLLED_SECTION_VALUES* out) {
    if (!KB_PRECONDITION_HELD(out != nullptr)) return false;
    *out = ROLLED_SECTION_VALUES{};
    RING_SUMS t;
    double ymin = 1e300, ymax = -1e300, zmin = 1e300, zmax = -1e300;
    for (const OUTLINE_RING& r : rings) {
        const RING_SUMS s = Integrate(r);
        t.A += s.A, t.Sy += s.Sy, t.Sz += s.Sz, t.Iyy += s.Iyy, t.Izz += s.Izz, t.Iyz += s.Iyz;
        for (const OUTLINE_POINT& p : r) {
            ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
            zmin = std::min(zmin, p.z), zmax = std::max(zmax, p.z);
        }
    }
    if (!(t.A > 0.0)) return false;
    const double yc = t.Sy / t.A, zc = t.Sz / t.A;
    const double Iy = t.Izz - t.A * zc * zc;  // about the horizontal axis
    const double Iz = t.Iyy - t.A * yc * yc;  // about the vertical axis
    const double Iyz = t.Iyz - t.A * yc * zc;
    const double m = 0.5 * (Iy + Iz), d = std::hypot(0.5 * (Iy - Iz), Iyz);
    out->A = t.A / 100.0;
    out->y_s = yc / 10.0;
    out->z_s = zc / 10.0;
    out->I_y = Iy / 1e4;
    out->I_z = Iz / 1e4;
    out->I_yz = std::fabs(Iyz) < 1e-9 * (Iy + Iz) ? 0.0 : Iyz / 1e4;
    if (out->I_yz == 0.0) {
        // Symmetric sections keep their axes: axis 1 is the y axis even where I_z is the larger
        // moment (a wide tee), because the tables state the axis only through tan(alpha) = 0.
        out->I_1 = out->I_y;
        out->I_2 = out->I_z;
        out->alpha = 0.0;
    } else {
        out->I_1 = (m + d) / 1e4;
        out->I_2 = (m - d) / 1e4;
        out->alpha = 0.5 * std::atan2(-2.0 * Iyz, Iy - Iz);
    }
    out->W_pl_y = Plastic_Modulus(rings, 0, zmin, zmax, t.A) / 1e3;
    out->W_pl_z = Plastic_Modulus(rings, 1, ymin, ymax, t.A) / 1e3;
    return true;
}

std::vector<OUTLINE_RING> Make_I_Outline(double h, double b, double tw, double tf, double r1, double r2, double slope,
                                         double e) {
    const double s = slope / 100.0, uw = (b - tw) / 2.0;
    const double t0 = tf - e * s, tw_j = tf + (uw - e) * s;  // at the tip and at the web
    const double yl = uw, yr = (b + tw) / 2.0;
    std::vector<OUTLINE_CORNER> c = {{0, 0, 0},          {b, 0, 0},          {b, t0, r2},    {yr, tw_j, r1},
                                     {yr, h - tw_j, r1}, {b, h - t0, r2},    {b, h, 0},      {0, h, 0},
                                     {0, h - t0, r2},    {yl, h - tw_j, r1}, {yl, tw_j, r1}, {0, t0, r2}};
    return {Round_Outline_Corners(c, kArcSegments)};
}

std::vector<OUTLINE_RING> Make_Channel_Outline(double h, double b, double tw, double tf, double r1, double r2,
                                               double slope, double e) {
    const double s = slope / 100.0, uw = b - tw;
    const double t0 = tf - e * s, tw_j = tf + (uw - e) * s;
    std::vector<OUTLINE_CORNER> c = {{0, 0, 0},          {b, 0, 0},       {b, t0, r2}, {tw, tw_j, r1},
                                     {tw, h - tw_j, r1}, {b, h - t0, r2}, {b, h, 0},   {0, h, 0}};
    return {Round_Outline_Corners(c, kArcSegments)};
}

std::vector<OUTLINE_RING> Make_Tee_Outline(double h, double b, double tw, double tf, double r1, double r2, double slope,
                                           double e) {
    const double s = slope / 100.0, uw = (b - tw) / 2.0;
    const double t0 = tf - e * s, tw_j = tf + (uw - e) * s;
    const double yl = uw, yr = (b + tw) / 2.0;
    std::vector<OUTLINE_CORNER> c = {{yl, 0, 0}, {yr, 0, 0}, {yr, h - tw_j, r1}, {b, h - t0, r2},
                                     {b, h, 0},  {0, h, 0},  {0, h - t0, r2},    {yl, h - tw_j, r1}};
    return {Round_Outline_Corners(c, kArcSegments)};
}

std::vector<OUTLINE_RING> Make_Angle_Outline(double h, double b, double t, double r1, double r2) {
    // Heel sharp, root radius r1 inside, toe radius r2 between inner face and leg end.
    std::vector<OUTLINE_CORNER> c = {{0, 0, 0}, {b, 0, 0}, {b, t, r2}, {t, t, r1}, {t, h, r2}, {0, h, 0}};
    return {Round_Outline_Corners(c, kArcSegments)};
}

std::vector<OUTLINE_RING> Make_Rhs_Outline(double h, double b, double t, double ro, double ri) {
    std::vector<OUTLINE_CORNER> o = {{0, 0, ro}, {b, 0, ro}, {b, h, ro}, {0, h, ro}};
    std::vector<OUTLINE_CORNER> i = {{t, t, ri}, {b - t, t, ri}, {b - t, h - t, ri}, {t, h - t, ri}};
    return {Round_Outline_Corners(o, kArcSegments), Reversed(Round_Outline_Corners(i, kArcSegments))};
}

bool Calc_I_Section_Values(double h, double b, double tw, double tf, double r1, double r2, double slope, double e,
                           ROLLED_SECTION_VALUES* out) {
    if (!out || !Positive({h, b, tw, tf}) || 2 * tf >= h || tw >= b) return false;
    if (!Calc_Outline_Values(Make_I_Outline(h, b, tw, tf, r1, r2, slope, e), out)) return false;
    out->I_T = I_Torsion(h, b, tw, tf, r1, slope / 100.0, e) / 1e4;
    const double hs = (h - tf) / 10.0;
    out->I_w = out->I_z * hs * hs / 4.0;
    return true;
}

bool Calc_Channel_Values(double h, double b, double tw, double tf, double r1, double r2, double slope, double e,
                         ROLLED_SECTION_VALUES* out) {
    if (!out || !Positive({h, b, tw, tf}) || 2 * tf >= h || tw >= b) return false;
    if (!Calc_Outline_Values(Make_Channel_Outline(h, b, tw, tf, r1, r2, slope, e), out)) return false;
    out->I_T = Channel_Torsion(h, b, tw, tf, r1, slope / 100.0, e) / 1e4;
    out->I_w = Channel_Warping(h, b, tw, tf, out->I_z * 1e4) / 1e6;
    return true;
}

bool Calc_Tee_Values(double h, double b, double tw, double tf, double r1, double r2, double slope, double e,
                     ROLLED_SECTION_VALUES* out) {
    if (!out || !Positive({h, b, tw, tf}) || tf >= h || tw >= b) return false;
    if (!Calc_Outline_Values(Make_Tee_Outline(h, b, tw, tf, r1, r2, slope, e), out)) return false;
    const double hs = h - tf / 2.0;
    out->I_T = Tee_Torsion(h, b, tw, tf, r1, slope / 100.0, e) / 1e4;
    out->I_w = (std::pow(tf, 3) * std::pow(b, 3) / 144.0 + std::pow(tw, 3) * std::pow(hs, 3) / 36.0) / 1e6;
    return true;
}

bool Calc_Angle_Values(double h, double b, double t, double r1, double r2, ROLLED_SECTION_VALUES* out) {
    if (!out || !Positive({h, b, t}) || t >= h || t >= b) return false;
    if (!Calc_Outline_Values(Make_Angle_Outline(h, b, t, r1, r2), out)) return false;
    out->I_T = Angle_Torsion(h, b, t, r1) / 1e4;
    out->I_w = t * t * t / 36.0 * (std::pow(h - t / 2, 3) + std::pow(b - t / 2, 3)) / 1e6;
    return true;
}

bool Calc_Rhs_Values(double h, double b, double t, double ro, double ri, ROLLED_SECTION_VALUES* out) {
    if (!out || !Positive({h, b, t}) || 2 * t >= h || 2 * t >= b) return false;
    if (!Calc_Outline_Values(Make_Rhs_Outline(h, b, t, ro, ri), out)) return false;
    // EN 10219-2 Annex B: I_T = t3 h_p / 3 + 2 K A_h with K = 2 t A_h / h_p.
    const double rc = (ro + ri) / 2.0;
    const double Ah = (b - t) * (h - t) - rc * rc * (4.0 - std::numbers::pi);
    const double hp = 2.0 * ((b - t) + (h - t)) - 2.0 * rc * (4.0 - std::numbers::pi);
    const double K = 2.0 * t * Ah / hp;
    out->I_T = (t * t * t * hp / 3.0 + 2.0 * K * Ah) / 1e4;
    out->I_w = 0.0;
    return true;
}

bool Calc_Chs_Values(double d, double t, ROLLED_SECTION_VALUES* out) {
    if (!out || !Positive({d, t}) || 2 * t > d) return false;
    *out = ROLLED_SECTION_VALUES{};
    const double di = d - 2.0 * t;
    out->A = std::numbers::pi / 4.0 * (d * d - di * di) / 100.0;
    out->y_s = out->z_s = d / 20.0;
    out->I_y = out->I_z = out->I_1 = out->I_2 = std::numbers::pi / 64.0 * (std::pow(d, 4) - std::pow(di, 4)) / 1e4;
    out->W_pl_y = out->W_pl_z = (std::pow(d, 3) - std::pow(di, 3)) / 6.0 / 1e3;
    out->I_T = 2.0 * out->I_y;
    return true;
}

void Rhs_Corner_Radii_EN10219(double t, double* ro, double* ri) {
    double fo = 2.0, fi = 1.0;
    if (t > 10.0) fo = 3.0, fi = 2.0;
    else if (t > 6.0) fo = 2.5, fi = 1.5;
    if (ro) *ro = fo * t;
    if (ri) *ri = fi * t;
}
