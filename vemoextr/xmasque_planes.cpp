// Strain-plane forms and axes transforms.
#include "vemoextr/xmasque_planes.h"
#include "base/precondition.h"

#include <cmath>

namespace {

// Converts strain planes between Cartesian curvatures and polar form, and carries planes and
// resultants over to axes that are shifted and then turned. The transforms copy src to out, obtain
// the axes from Effective_Axes and then work on out in place. Strain is linear over the section,
// so a shift changes only eps0 of a plane but both moments of a resultant, while a turn changes
// the plane's angle or mixes the two moments. The flags word below is state kept between calls;
// the conversions themselves do not read it.
int g_integration_flags = 0;

constexpr double kTwoPi = 6.283185307179586;

// atan2 gives values in (-π, π]; adding a full turn to the negative ones leaves a non-negative
// angle. Callers pass the z component first.
double Angle_0_2pi(double y, double x) {
    double a = std::atan2(y, x);
    if (a < 0.0) a += kTwoPi;
    return a;
}

// Only bit 0 of inverse counts; when it is set, Copy_Mask_Axes rewrites the local copy, so the
// caller's axes stay untouched.
MASK_AXES Effective_Axes(double y0, double z0, double angle, int inverse) {
    MASK_AXES a{y0, z0, angle};
    if ((inverse & 1) != 0) Copy_Mask_Axes(&a, &a, 1);
    return a;
}

}  // namespace

int Get_Mask_Integration_Flags() { return g_integration_flags; }

int Set_Mask_Integration_Flags(int flags) {
    int previous = g_integration_flags;
    g_integration_flags = flags;
    return previous;
}

int Strain_Plane_to_Polar(const STRAIN_PLANE* in, STRAIN_PLANE_POLAR* out) {
    if (in == nullptr || out == nullptr) return 0;
    STRAIN_PLANE p = *in;
    double k2 = p.k_y * p.k_y + p.k_z * p.k_z;
    out->kappa = std::sqrt(k2);
    // Without curvature the direction is undefined, so it is fixed at 0. Example: k_y = 3, k_z = 4
    // gives kappa 5 and angle 0.927.
    out->angle = k2 > 0.0 ? Angle_0_2pi(p.k_z, p.k_y) : 0.0;
    out->eps0 = p.eps0;
    out->w = p.w;
    return 1;
}

int Polar_to_Strain_Plane(const STRAIN_PLANE_POLAR* in, STRAIN_PLANE* out) {
    if (in == nullptr || out == nullptr) return 0;
    STRAIN_PLANE_POLAR p = *in;
    out->eps0 = p.eps0;
    out->k_y = p.kappa * std::cos(p.angle);
    out->k_z = p.kappa * std::sin(p.angle);
    out->w = p.w;
    return 1;
}

int Own_Strain_Plane_to_Polar(double e, double a, double b, double w, STRAIN_PLANE_POLAR* out) {
    if (!KB_PRECONDITION_HELD(out != nullptr)) return 0;
    // The minus sign goes into the components, so kappa stays non-negative and the angle carries
    // the reversal. Example: a = 3, b = 4, w = 2 gives (-6, -8), hence kappa 10 and angle 4.069.
    double gy = -w * a;
    double gz = -w * b;
    double k2 = gy * gy + gz * gz;
    out->eps0 = -w * e;
    out->kappa = std::sqrt(k2);
    out->angle = k2 > 0.0 ? Angle_0_2pi(gz, gy) : 0.0;
    out->w = 0.0;
    return 1;
}

int Add_Polar_Strain_Planes(const STRAIN_PLANE_POLAR* p, const STRAIN_PLANE_POLAR* q, STRAIN_PLANE_POLAR* out) {
    if (out == nullptr) return 0;
    STRAIN_PLANE_POLAR zero{0.0, 0.0, 0.0, 0.0};
    STRAIN_PLANE_POLAR a = p ? *p : zero;
    STRAIN_PLANE_POLAR b = q ? *q : zero;
    // Polar planes cannot be added by kappa and angle, so the curvatures are summed as components
    // and turned back. Both inputs were copied before, so out may be either of them.
    double x = a.kappa * std::cos(a.angle) + b.kappa * std::cos(b.angle);
    double y = a.kappa * std::sin(a.angle) + b.kappa * std::sin(b.angle);
    double r2 = x * x + y * y;
    out->angle = r2 > 0.0 ? std::atan2(y, x) : 0.0;
    out->eps0 = a.eps0 + b.eps0;
    out->kappa = std::sqrt(r2);
    out->w = a.w + b.w;
    return 1;
}

int Add_Strain_Planes(const double* p, const double* q, double* out) {
    if (out == nullptr) return 0;
    for (int i = 0; i < 4; ++i) {
        double v = (p ? p[i] : 0.0) + (q ? q[i] : 0.0);
        out[i] = v;
    }
    return 1;
}

int Transform_Polar_Strain_Plane(const STRAIN_PLANE_POLAR* src, double y0, double z0, double angle,
                                 STRAIN_PLANE_POLAR* out, int inverse) {
    if (src == nullptr || out == nullptr) return 0;
    *out = *src;
    MASK_AXES a = Effective_Axes(y0, z0, angle, inverse);
    // The new eps0 is the strain at the new origin. It needs the old angle, so this step must
    // precede the turn below. Example: eps0 1, kappa 2, angle 0 and y0 = 3 give 7. The turned
    // angle is not brought back into a fixed range.
    out->eps0 += out->kappa * (a.y0 * std::cos(out->angle) + a.z0 * std::sin(out->angle));
    out->angle -= a.angle;
    return 1;
}

int Transform_Polar_Strain_Plane_Axes(const STRAIN_PLANE_POLAR* src, const MASK_AXES* axes, STRAIN_PLANE_POLAR* out,
                                      int inverse) {
    if (axes == nullptr) return 0;
    return Transform_Polar_Strain_Plane(src, axes->y0, axes->z0, axes->angle, out, inverse);
}

int Transform_Mask_Forces(const MASK_FORCES* src, double y0, double z0, double angle, MASK_FORCES* out, int inverse) {
    if (src == nullptr || out == nullptr) return 0;
    *out = *src;
    MASK_AXES a = Effective_Axes(y0, z0, angle, inverse);
    // N acting at (y, z) counts as M_y = N z and M_z = -N y. Example: N = 10 at (2, 3) has moments
    // 30 and -20; moving the origin to that point makes both 0.
    double My1 = out->M_y - a.z0 * out->N;
    double Mz1 = out->M_z + a.y0 * out->N;
    if (a.angle != 0.0) {
        double c = std::cos(a.angle);
        double s = std::sin(a.angle);
        out->M_y = My1 * c + Mz1 * s;
        out->M_z = Mz1 * c - My1 * s;
    } else {
        out->M_y = My1;
        out->M_z = Mz1;
    }
    return 1;
}

int Transform_Mask_Forces_Axes(const MASK_FORCES* src, const MASK_AXES* axes, MASK_FORCES* out, int inverse) {
    if (axes == nullptr) return 0;
    return Transform_Mask_Forces(src, axes->y0, axes->z0, axes->angle, out, inverse);
}

int Back_Transform_Mask_Forces(const MASK_FORCES* src, double y0, double z0, double angle, MASK_FORCES* out,
                               int inverse) {
    if (src == nullptr || out == nullptr) return 0;
    *out = *src;
    MASK_AXES a = Effective_Axes(y0, z0, angle, inverse);
    // Undoes Transform_Mask_Forces for the same arguments, so the steps run in reverse: first the
    // moments are turned back, then the shift of the origin is taken out.
    double My1 = out->M_y;
    double Mz1 = out->M_z;
    if (a.angle != 0.0) {
        double c = std::cos(a.angle);
        double s = std::sin(a.angle);
        My1 = out->M_y * c - out->M_z * s;
        Mz1 = out->M_z * c + out->M_y * s;
    }
    out->M_y = My1 + a.z0 * out->N;
    out->M_z = Mz1 - a.y0 * out->N;
    return 1;
}

int Back_Transform_Mask_Forces_Axes(const MASK_FORCES* src, const MASK_AXES* axes, MASK_FORCES* out, int inverse) {
    if (axes == nullptr) return 0;
    return Back_Transform_Mask_Forces(src, axes->y0, axes->z0, axes->angle, out, inverse);
}

int Calc_Strain_at_Point(const void* /*unused*/, const STRAIN_PLANE_POLAR* plane, double y, double z, double* out) {
    // Every pointer is required; a null one is refused rather than dereferenced.
    if (plane == nullptr || out == nullptr) return 0;
    *out = plane->eps0 + plane->kappa * (y * std::cos(plane->angle) + z * std::sin(plane->angle));
    return 1;
}

int Calc_Strain_Plane_Neutral_Axis(const void* mask, const STRAIN_PLANE_POLAR* plane, double* out) {
    if (mask == nullptr || plane == nullptr || out == nullptr) return 0;
    const double alpha = plane->angle;
    const double eps0 = plane->eps0;
    const double kappa = plane->kappa;
    // The zero line is perpendicular to the curvature direction. Below -π/2 a further full turn is
    // added, so alpha = -π gives 1.5π instead of a negative angle.
    out[0] = alpha >= -1.5707963267948966 ? alpha + 1.5707963267948966 : alpha + 7.853981633974483;
    double d;
    // Keeps the distance within ±1e10 and avoids dividing by a zero kappa. Example: eps0 = -2,
    // kappa = 0.5 gives d = 4, where the strain is -2 + 0.5 * 4 = 0.
    if (std::fabs(kappa) * 1e10 >= std::fabs(eps0) && kappa != 0.0) {
        d = -eps0 / kappa;
    } else {
        d = kappa * eps0 > 0.0 ? -1e10 : 1e10;
    }
    out[1] = d * std::cos(alpha);
    out[2] = d * std::sin(alpha);
    return 1;
}

int Get_Mask_Point_Bounds(const MASK* mask, double* out, int current) {
    if (mask == nullptr || out == nullptr) return 0;
    // The first point found seeds all four bounds, so no artificial start value can survive.
    // Without points out is left unwritten.
    bool first = true;
    for (int i = 0; i < Count_Mask_Points(mask); ++i) {
        const MASK_POINT* p = Get_Mask_Point(mask, i);
        if (p == nullptr) continue;
        double y = current ? p->y_prime : p->y;
        double z = current ? p->z_prime : p->z;
        if (first) {
            out[0] = out[1] = y;
            out[2] = out[3] = z;
            first = false;
        } else {
            out[0] = std::fmin(out[0], y);
            out[1] = std::fmax(out[1], y);
            out[2] = std::fmin(out[2], z);
            out[3] = std::fmax(out[3], z);
        }
    }
    return 1;
}
