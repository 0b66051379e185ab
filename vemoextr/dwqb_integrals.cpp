// Section-value kernels: polygon moments, section record, principal axes, regularised
// inertia inverse and plastic axes.
#include "vemoextr/dwqb_integrals.h"
#include "base/precondition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vemoextr/dwqb_model.h"

namespace {

// Computes section values by two routes. For outlines, Add_Edge_Moments sums exact edge integrals,
// and Calc_Section_Record shifts the sums to the centroid and turns them to the principal axes;
// Thick_Line_Inertia sends a single wall through the same edge sums. For walls reduced to their
// centre line, Line_Section_Integrals uses closed formulas, and Calc_Plastic_Axes balances areas
// over the current model's node and line lists, the only outside state read here. Outline edges
// must run counter-clockwise and be summed before the record is made, since a negative area skips
// the shift to the centroid.
double Binomial(int n, int k) {
    static const double rows[6][6] = {{1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, {1, 2, 1, 0, 0, 0},
                                      {1, 3, 3, 1, 0, 0}, {1, 4, 6, 4, 1, 0}, {1, 5, 10, 10, 5, 1}};
    // No range check: n and k must lie in 0..5. Edge_Moment_Integral rejects exponents above 3
    // before it gets here.
    return rows[n][k];
}

// Coefficients of a polynomial in xi: (m + d xi)^n.
void Power_Coefficients(double m, double d, int n, double out[6]) {
    for (int i = 0; i < 6; ++i) out[i] = 0.0;
    for (int k = 0; k <= n; ++k) {
        // std::pow(0, 0) is 1, so a zero midpoint or zero slope still gives the right term: m = 0,
        // d = 2, n = 2 yields 0, 0, 4.
        out[k] = Binomial(n, k) * std::pow(m, n - k) * std::pow(d, k);
    }
}

}  // namespace

// Writes the edge as midpoint plus half difference times xi, so the integrand becomes a polynomial
// in xi. For a = 1, b = 0 and the edge (1, 0) to (1, 1), mean is 1 and the result 2 * 0.5 * 1 / 3
// = 1/3, which is the area 0.5 times the centroid distance 2/3.
double Edge_Moment_Integral(int a, int b, double y1, double z1, double y2, double z2) {
    if (a < 0 || b < 0 || a + b > 3) return 0.0;
    const double ym = 0.5 * (y1 + y2), zm = 0.5 * (z1 + z2);
    const double dy = 0.5 * (y2 - y1), dz = 0.5 * (z2 - z1);
    double py[6], pz[6];
    Power_Coefficients(ym, dy, a, py);
    Power_Coefficients(zm, dz, b, pz);
    // Product polynomial; mean value over xi in [-1, 1] keeps the even powers only.
    double mean = 0.0;
    for (int i = 0; i <= a; ++i) {
        for (int j = 0; j <= b; ++j) {
            const int p = i + j;
            // The mean of xi^p over [-1, 1] is 1 / (p + 1) for even p and 0 for odd p.
            if (p % 2 == 0) mean += py[i] * pz[j] / (p + 1);
        }
    }
    // Triangle (origin, P(xi)) swept by the edge: Jacobian r * (ym dz - zm dy), and the
    // radial integral of r^(a+b+1) gives 1 / (a + b + 2).
    return 2.0 * (ym * dz - zm * dy) * mean / (a + b + 2);
}

void Add_Edge_Moments(DWQB_AREA_MOMENTS* m, int* started, double y1, double z1, double y2, double z2) {
    if (m == nullptr) return;
    m->A += Edge_Moment_Integral(0, 0, y1, z1, y2, z2);
    m->Ay += Edge_Moment_Integral(1, 0, y1, z1, y2, z2);
    m->Az += Edge_Moment_Integral(0, 1, y1, z1, y2, z2);
    m->Ayy += Edge_Moment_Integral(2, 0, y1, z1, y2, z2);
    m->Ayz += Edge_Moment_Integral(1, 1, y1, z1, y2, z2);
    m->Azz += Edge_Moment_Integral(0, 2, y1, z1, y2, z2);
    m->Ayyy += Edge_Moment_Integral(3, 0, y1, z1, y2, z2);
    m->Ayyz += Edge_Moment_Integral(2, 1, y1, z1, y2, z2);
    m->Ayzz += Edge_Moment_Integral(1, 2, y1, z1, y2, z2);
    m->Azzz += Edge_Moment_Integral(0, 3, y1, z1, y2, z2);
    // With a null started each call counts as the first, so the box then covers only the edge just
    // added. The moments are accumulated either way, and t_min and t_max are left to the caller.
    const bool first = (started == nullptr || *started == 0);
    if (first) {
        m->y_min = std::min(y1, y2);
        m->y_max = std::max(y1, y2);
        m->z_min = std::min(z1, z2);
        m->z_max = std::max(z1, z2);
        if (started != nullptr) *started = 1;
    } else {
        m->y_min = std::min({m->y_min, y1, y2});
        m->y_max = std::max({m->y_max, y1, y2});
        m->z_min = std::min({m->z_min, z1, z2});
        m->z_max = std::max({m->z_max, z1, z2});
    }
}

void Calc_Principal_Axes(double I_y, double I_z, double I_yz, double* alpha_out, double* I_1_out, double* I_2_out) {
    double alpha = 0.0, I_1 = I_y, I_2 = I_z;
    // Below this relative size I_yz is taken as round-off: alpha stays 0 and I_y, I_z pass through
    // unchanged, so a symmetric section does not get an arbitrary angle.
    if (std::fabs(I_yz) > (std::fabs(I_y) + std::fabs(I_z)) * 1e-6) {
        // Half the atan2 angle is the direction of the axis with the larger moment, which may lie
        // up to a quarter turn from y.
        alpha = std::atan2(-2.0 * I_yz, I_y - I_z) / 2.0;
        const double root = std::sqrt((I_y - I_z) * (I_y - I_z) + 4.0 * I_yz * I_yz);
        const double I_max = (I_y + I_z + root) / 2.0;
        const double I_min = (I_y + I_z - root) / 2.0;
        if (alpha >= std::numbers::pi / 2) {
            alpha -= std::numbers::pi;
            I_1 = I_min;
            I_2 = I_max;
        } else if (alpha <= -std::numbers::pi / 2) {
            alpha += std::numbers::pi;
            I_1 = I_min;
            I_2 = I_max;
        } else {
            I_1 = I_max;
            I_2 = I_min;
        }
        // Folds the angle into -pi/4..pi/4 by a quarter turn, which exchanges the two axes and so
        // their moments. I_y = 2, I_z = 4, I_yz = 1 gives alpha = -3pi/8 with moments 4.41 and
        // 1.59; after the fold alpha = pi/8, I_1 = 1.59 and I_2 = 4.41.
        if (alpha > std::numbers::pi / 4 || alpha < -std::numbers::pi / 4) {
            std::swap(I_1, I_2);
            alpha += (alpha > 0.0) ? -std::numbers::pi / 2 : std::numbers::pi / 2;
        }
    }
    if (alpha_out) *alpha_out = alpha;
    if (I_1_out) *I_1_out = I_1;
    if (I_2_out) *I_2_out = I_2;
}

int Calc_Section_Record(const DWQB_AREA_MOMENTS* m, DWQB_SECTION_RECORD* out) {
    if (!KB_PRECONDITION_HELD(out != nullptr)) return 0;
    *out = DWQB_SECTION_RECORD{};
    // Checked after the clearing, so a null moment block still leaves a cleared record behind.
    if (!KB_PRECONDITION_HELD(m != nullptr)) return 0;
    DWQB_SECTION_RECORD& r = *out;
    r.A = m->A;
    r.S_z = m->Ay;
    r.S_y = m->Az;
    r.I_y0 = m->Azz;
    r.I_z0 = m->Ayy;
    r.I_yz0 = m->Ayz;
    // These reference-axis values remain the result when the area is not positive; the centroid
    // then stays at 0, 0.
    r.I_y = m->Azz;
    r.I_z = m->Ayy;
    r.I_yz = m->Ayz;
    double Y = 0.0, Z = 0.0;
    if (m->A > 0.0) {
        const double ys = m->Ay / m->A, zs = m->Az / m->A;
        r.y_s = ys;
        r.z_s = zs;
        // Parallel-axis shift. A unit square with one corner at the origin has Azz = 1/3 and zs =
        // 1/2, so I_y = 1/3 - 1/4 = 1/12.
        r.I_y = m->Azz - m->A * zs * zs;
        r.I_z = m->Ayy - m->A * ys * ys;
        r.I_yz = m->Ayz - m->A * ys * zs;
        // ∫ yc (yc² + zc²) dA and ∫ zc (yc² + zc²) dA by expanding yc = y - ys, zc = z - zs.
        const double A = m->A;
        const double Iyyy_c = m->Ayyy - 3 * ys * m->Ayy + 3 * ys * ys * m->Ay - A * ys * ys * ys;
        const double Iyzz_c =
            m->Ayzz - 2 * zs * m->Ayz - ys * m->Azz + zs * zs * m->Ay + 2 * ys * zs * m->Az - A * ys * zs * zs;
        const double Izzz_c = m->Azzz - 3 * zs * m->Azz + 3 * zs * zs * m->Az - A * zs * zs * zs;
        const double Iyyz_c =
            m->Ayyz - 2 * ys * m->Ayz - zs * m->Ayy + ys * ys * m->Az + 2 * ys * zs * m->Ay - A * ys * ys * zs;
        Y = Iyyy_c + Iyzz_c;
        Z = Iyyz_c + Izzz_c;
    }
    Calc_Principal_Axes(r.I_y, r.I_z, r.I_yz, &r.alpha, &r.I_1, &r.I_2);
    const double co = std::cos(r.alpha), si = std::sin(r.alpha);
    // yc² + zc² does not change under rotation, so the pair (Y, Z) turns like a plain vector and
    // no third moments in the principal axes are needed.
    const double Yp = Y * co + Z * si, Zp = -Y * si + Z * co;
    r.wagner_xi = r.I_2 > 0.0 ? Yp / r.I_2 : 0.0;
    r.wagner_eta = r.I_1 > 0.0 ? Zp / r.I_1 : 0.0;
    r.box_y_min = m->y_min - r.y_s;
    r.box_y_max = m->y_max - r.y_s;
    r.box_z_min = m->z_min - r.z_s;
    r.box_z_max = m->z_max - r.z_s;
    r.t_min = m->t_min;
    r.t_max = m->t_max;
    // The box edges are measured from the centroid and keep their sign, so the modulus at the
    // lower edge normally comes out negative. An edge lying on the centroid axis gives 0 instead
    // of a division by zero.
    r.W_y_zmin = r.box_z_min != 0.0 ? r.I_y / r.box_z_min : 0.0;
    r.W_y_zmax = r.box_z_max != 0.0 ? r.I_y / r.box_z_max : 0.0;
    r.W_z_ymin = r.box_y_min != 0.0 ? r.I_z / r.box_y_min : 0.0;
    r.W_z_ymax = r.box_y_max != 0.0 ? r.I_z / r.box_y_max : 0.0;
    // The moment block carries a box in y and z only, so the principal box and the moduli that
    // depend on it are still 0 here.
    return 0;
}

int Regularise_Inertia(double* I_y, double* I_z, double* P, double* inv) {
    // This 0 does not mean the matrix was rebuilt: nothing has been changed and inv has not been
    // written.
    if (I_y == nullptr || I_z == nullptr || P == nullptr) return 0;
    const double root = std::sqrt(4.0 * (*P) * (*P) + (*I_y - *I_z) * (*I_y - *I_z));
    double l = (*I_y + *I_z + root) / 2.0;
    double e = (*I_y + *I_z - root) / 2.0;
    double l2 = l, e2 = e;
    // l is the larger eigenvalue by sign, not by magnitude, so with negative values it can be the
    // one that is too small. An all-zero matrix falls into the next branch and returns 1 with inv
    // = 0.
    if (1e-6 * std::fabs(e) > std::fabs(l)) {
        l2 = 1e-6 * std::fabs(e) * (l < 0.0 ? -1.0 : 1.0);
    } else if (std::fabs(e) >= 1e-6 * std::fabs(l)) {
        // A product that is not positive has no meaningful inverse here: 0, so the callers'
        // formulas give 0 instead of a scaled nonsense value.
        if (inv) *inv = (l * e > 0.0) ? 1.0 / (l * e) : 0.0;
        return 1;
    } else {
        // Raises the small eigenvalue and keeps its sign, zero counting as positive. I_y = 100,
        // I_z = 0, P = 0 becomes I_z = 1e-4, with inv = 1 / (100 * 1e-4) = 100.
        e2 = 1e-6 * std::fabs(l) * (e < 0.0 ? -1.0 : 1.0);
    }
    // The direction comes from the matrix as passed in, so the rebuilt one keeps its principal
    // axes and differs only in the eigenvalues.
    const double phi = std::atan2(-2.0 * (*P), *I_y - *I_z) / 2.0;
    const double co = std::cos(phi), si = std::sin(phi);
    *I_y = co * co * l2 + si * si * e2;
    *I_z = co * co * e2 + si * si * l2;
    *P = si * co * (e2 - l2);
    if (inv) *inv = (l2 * e2 > 0.0) ? 1.0 / (l2 * e2) : 0.0;
    return 0;
}

namespace {

// Areas of the centre-line walls on both sides of the axis at p (coordinate index c:
// 0 = y, 1 = z).
void Split_Areas(int c, double p, double* above, double* below) {
    *above = 0.0;
    *below = 0.0;
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        if (l->start_node == nullptr || l->end_node == nullptr) continue;
        const double ca = c == 0 ? l->start_node->y : l->start_node->z;
        const double ce = c == 0 ? l->end_node->y : l->end_node->z;
        const double h = l->t_mean / 2.0, L = l->length;
        const double area = l->t_mean * L;
        // Both ends lie within half a thickness of the axis, so the wall is split through its
        // thickness instead of along its length. The two parts add up to 2h * L, the full wall
        // area.
        if (std::fabs(ca - p) < h && std::fabs(ce - p) < h) {
            const double d = (ca + ce) / 2.0 - p;
            *below += (h - d) * L;
            *above += (h + d) * L;
        } else if (ca >= p && ce >= p) {
            *above += area;
        } else if (ca >= p || ce >= p) {
            // One end is at or above p and the other below it, so ce - ca cannot be 0. With ca =
            // 0, ce = 4 and p = 1, f is 0.25: a quarter of the area lies below and the rest above.
            const double f = (p - ca) / (ce - ca);  // share from the start end up to the axis
            if (ca >= p) {
                *above += f * area;
                *below += (1.0 - f) * area;
            } else {
                *below += f * area;
                *above += (1.0 - f) * area;
            }
        } else {
            *below += area;
        }
    }
}

// Finds the coordinate that halves the wall area, starting at start and narrowing a bracket
// spanned by the nodes. A should be the summed t_mean x length, as it sets both the tolerance and
// the assumed imbalance at the bracket ends. Without nodes the bracket is empty and start comes
// back.
double Search_Axis(int c, double A, double start) {
    double lo = 0.0, hi = 0.0;
    bool first = true;
    for (DWQB_NODE* n = Get_DWQB_First_Node(); n != nullptr; n = n->next) {
        const double v = c == 0 ? n->y : n->z;
        if (first) {
            lo = hi = v;
            first = false;
        } else {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    double f_lo = A, f_hi = -A, p = start;
    for (int step = 0;;) {
        double above = 0.0, below = 0.0;
        Split_Areas(c, p, &above, &below);
        const double D = above - below;
        if (std::fabs(D) < 0.0001 * A) break;
        ++step;
        if (hi - lo < 0.001 || step >= 50) break;
        // More area below than above means the axis is too high, so the upper bound moves down.
        if (above <= below) {
            hi = p;
            f_hi = D;
        } else {
            lo = p;
            f_lo = D;
        }
        const double denom = f_lo - f_hi;
        // Average of the linear interpolation and the midpoint, which keeps the step between 0.25
        // and 0.75 of the bracket while the end values differ in sign. f_lo = 3 and f_hi = -1 give
        // 0.375 + 0.25 = 0.625.
        const double frac = denom != 0.0 ? 0.5 * f_lo / denom + 0.25 : 0.5;
        p = lo + (hi - lo) * frac;
    }
    return p;
}

// Σ |distance of the piece's midpoint from the axis| x length x t over the wall pieces
// on both sides of the axis at p (coordinate index c).
double Plastic_Modulus(int c, double p) {
    double W = 0.0;
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        if (l->start_node == nullptr || l->end_node == nullptr) continue;
        const double ca = c == 0 ? l->start_node->y : l->start_node->z;
        const double ce = c == 0 ? l->end_node->y : l->end_node->z;
        const double L = l->length, t = l->t_mean;
        // A crossing wall is split so that its two distances do not cancel. Ends at -1 and 3 with
        // p = 0, L = 4, t = 1 give 0.5 * 1 + 1.5 * 3 = 5. A wall lying on the axis adds 0, as
        // thickness across the axis is not counted.
        if ((ca - p) * (ce - p) < 0.0) {
            const double f = (p - ca) / (ce - ca);
            W += std::fabs((ca + p) / 2.0 - p) * f * L * t;
            W += std::fabs((ce + p) / 2.0 - p) * (1.0 - f) * L * t;
        } else {
            W += std::fabs((ca + ce) / 2.0 - p) * L * t;
        }
    }
    return W;
}

}  // namespace

void Calc_Plastic_Axes(double A, double y_start, double z_start, double* y_pl, double* z_pl, double* W_pl_y,
                       double* W_pl_z) {
    const double yp = Search_Axis(0, A, y_start);
    const double zp = Search_Axis(1, A, z_start);
    if (y_pl) *y_pl = yp;
    if (z_pl) *z_pl = zp;
    if (W_pl_y) *W_pl_y = Plastic_Modulus(1, zp);
    if (W_pl_z) *W_pl_z = Plastic_Modulus(0, yp);
}

void Thick_Line_Inertia(double* I_y12, double* I_z12, double* I_yz12, double y_a, double y_e, double z_a, double z_e,
                        double t) {
    double out[3] = {0.0, 0.0, 0.0};
    const double dy = y_e - y_a, dz = z_e - z_a, L = std::hypot(dy, dz);
    if (L > 0.0) {
        // Normal to the left of the wall direction, t/2 long. A negative t would turn the corners
        // clockwise and flip the sign of the results.
        const double ny = -dz / L * t / 2.0, nz = dy / L * t / 2.0;
        // Corners counter-clockwise: right side forward, left side back.
        const double P[4][2] = {{y_a - ny, z_a - nz}, {y_e - ny, z_e - nz}, {y_e + ny, z_e + nz}, {y_a + ny, z_a + nz}};
        DWQB_AREA_MOMENTS m;
        int started = 0;
        for (int i = 0; i < 4; ++i)
            Add_Edge_Moments(&m, &started, P[i][0], P[i][1], P[(i + 1) % 4][0], P[(i + 1) % 4][1]);
        // A wall from (0, 0) to (6, 0) with t = 1 has Azz = 0.5 and Ayy = 72, so the outputs are
        // 6, 864 and 0.
        out[0] = 12.0 * m.Azz;
        out[1] = 12.0 * m.Ayy;
        out[2] = 12.0 * m.Ayz;
    }
    if (I_y12) *I_y12 = out[0];
    if (I_z12) *I_z12 = out[1];
    if (I_yz12) *I_yz12 = out[2];
}

DWQB_LINE* Line_Section_Integrals(DWQB_LINE* line, double* A_out, double* Ay_out, double x, double* Az_out,
                                  double* Ayy_out, double* Azz_out, double* Ayz_out) {
    double A = 0, Ay = 0, Az = 0, Ayy = 0, Azz = 0, Ayz = 0;
    if (line != nullptr) {
        const DWQB_LINE_OUTLINE& g = line->outline;
        const double f = (x + 1.0) / 2.0;
        const double Ls = f * g.length;
        auto thick = [&](double s) { return 2.0 * g.t_half_mean + 2.0 * s * g.t_half_slope; };
        const double tm = (thick(-1.0) + thick(x)) / 2.0;
        A = Ls * tm;
        // Relative thickness change over the covered part, from its mean to its end: 1 growing to
        // 3 gives tm = 2 and k = 0.5.
        const double k = tm != 0.0 ? (thick(x) - thick(-1.0)) / 2.0 / tm : 0.0;
        double gang, yc, zc, N1, T1, N2, T2, NT;
        if (g.n_sub <= 0) {
            gang = g.angle;
            // Middle of the covered part in line coordinates; for x = 1 it is 0, the centre of the
            // wall. T values are moments along the wall and N values across it, both about (yc,
            // zc).
            const double sm = (x - 1.0) / 2.0;
            yc = g.centre_y + sm * g.half_chord * std::cos(gang);
            zc = g.centre_z + sm * g.half_chord * std::sin(gang);
            N1 = 0.0;
            T1 = A * Ls * k / 6.0;
            N2 = 0.0;
            T2 = A * Ls * Ls / 12.0;
            NT = 0.0;
        } else {
            const double R = g.radius, phi = g.half_angle;
            const double th = f * phi;
            // Tangent direction at the middle of the covered arc; for the whole line th equals phi
            // and this is g.angle. The local origin is now the circle centre, not a point on the
            // wall.
            gang = g.angle + phi - th;
            yc = g.centre_y;
            zc = g.centre_z;
            double S1, S2, S3, S4;
            // The closed forms become 0/0 at th = 0, and S3 and S4 lose their digits by
            // cancellation just above it, so a short series takes over.
            if (std::fabs(th) < 1e-6) {
                S1 = 1.0 - th * th / 6.0;
                S2 = 1.0 - 2.0 * th * th / 3.0;
                S3 = th * (1.0 - 0.1 * th * th) / 3.0;
                S4 = 2.0 * th * (1.0 - 0.4 * th * th) / 3.0;
            } else {
                S1 = std::sin(th) / th;
                S2 = std::sin(2.0 * th) / (2.0 * th);
                S3 = (S1 - std::cos(th)) / th;
                S4 = (S2 - std::cos(2.0 * th)) / (2.0 * th);
            }
            N1 = A * R * S1;
            T1 = A * R * k * S3;
            N2 = A * R * R * (1.0 + S2) / 2.0;
            // Points on the arc are at distance R from the centre, so the two second moments must
            // add up to A * R².
            T2 = A * R * R - N2;
            NT = A * R * R * k * S4 / 2.0;
        }
        const double co = std::cos(gang), si = std::sin(gang);
        Ay = A * yc + co * T1 - si * N1;
        Az = A * zc + co * N1 + si * T1;
        // Turns the local moments by gang and shifts them from (yc, zc) to the origin; the terms
        // with 2 yc and 2 zc are the mixed parts of the expanded squares.
        Ayy = A * yc * yc + 2.0 * yc * (co * T1 - si * N1) + si * si * N2 + co * co * T2 - 2.0 * co * si * NT;
        Azz = A * zc * zc + 2.0 * zc * (co * N1 + si * T1) + co * co * N2 + si * si * T2 + 2.0 * co * si * NT;
        Ayz = A * yc * zc + yc * (co * N1 + si * T1) + zc * (co * T1 - si * N1) + co * si * (T2 - N2) +
              (co * co - si * si) * NT;
    }
    if (A_out) *A_out = A;
    if (Ay_out) *Ay_out = Ay;
    if (Az_out) *Az_out = Az;
    if (Ayy_out) *Ayy_out = Ayy;
    if (Azz_out) *Azz_out = Azz;
    if (Ayz_out) *Ayz_out = Ayz;
    return line;
}
