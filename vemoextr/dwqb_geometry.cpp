// Line geometry of the thin-walled section model: points, inverse mapping and tangents
// on straight walls and circular arcs with linearly varying thickness.
#include "vemoextr/dwqb_geometry.h"

#include <cmath>

namespace {

// Local (along, across) of the point (s, a), before the rotation into y, z.
void Local_Point(double s, double a, const DWQB_LINE_OUTLINE& g, double* along, double* across) {
    // Taken at s, so a = +1 and a = -1 land on the two wall faces even where the thickness changes
    // along the line.
    const double h = Dwqb_Half_Thickness(g, s);
    if (g.half_angle == 0.0) {
        *along = s * g.half_chord;
        *across = g.radius + a * h;
    } else {
        // For a negative radius rho is normally negative too, and so is phi towards the end node;
        // the two signs cancel in rho * sin(phi), so s = +1 stays at the end node for either sense
        // of the arc.
        const double rho = g.radius + a * h;
        const double phi = s * g.half_angle;
        *along = rho * std::sin(phi);
        *across = rho * std::cos(phi);
    }
}

}  // namespace

void Init_Line_Outline(double y_a, double z_a, double y_e, double z_e, double sagitta, double t_start, double t_end,
                       double tol, DWQB_LINE_OUTLINE* out) {
    if (out == nullptr) {
        return;
    }
    DWQB_LINE_OUTLINE g{};
    // From here on the defaults describe a zero-length line: direction along y, half_chord and
    // half_angle 0. The branches below replace them when the nodes differ.
    g.tolerance = 0.001;
    g.cos_angle = 1.0;
    g.y_a = y_a;
    g.z_a = z_a;
    g.y_e = y_e;
    g.z_e = z_e;
    g.sagitta = sagitta;
    // The centre of a zero-length line stays at its point, so that its centre-line point is
    // the node and not the origin.
    g.centre_y = 0.5 * (y_a + y_e);
    g.centre_z = 0.5 * (z_a + z_e);
    // Dividing by 4 halves the thickness and averages the two ends in one step. With t_start = 1
    // and t_end = 2 the mean is 0.75 and the slope 0.25, giving half thicknesses 0.5 at s = -1 and
    // 1.0 at s = +1.
    g.t_half_mean = (t_start + t_end) / 4.0;
    g.t_half_slope = (t_end - t_start) / 4.0;
    const double dy = y_e - y_a;
    const double dz = z_e - z_a;
    const double ch2 = dy * dy + dz * dz;
    const double ch = std::sqrt(ch2);
    g.length = ch;
    if (ch2 > 0.0) {
        g.angle = std::atan2(dz, dy);
        g.cos_angle = dy / ch;
        g.sin_angle = dz / ch;
        // The limit is relative to the chord. A flatter arc is stored as a straight wall with
        // half_angle 0, although g.sagitta keeps its value; the other functions therefore test
        // half_angle, not sagitta.
        if (std::fabs(sagitta) > tol * ch) {
            // Chord 8 and sagitta 2 give w = 16, q = 48 / 80 = 0.6, a half angle of atan2(0.8,
            // 0.6) = 0.927 and radius 80 / 16 = 5. The centre moves by 2 - 5 = -3 across the chord
            // and the arc length is 9.27.
            const double w = 4.0 * sagitta * sagitta;
            const double q = (ch2 - w) / (ch2 + w);
            // q is the cosine of the half angle. It turns negative when the arc exceeds a
            // semicircle, and atan2 then gives an angle above 90 degrees; fmax keeps rounding from
            // putting a negative number under the root.
            const double ha = std::atan2(std::sqrt(std::fmax(0.0, 1.0 - q * q)), q);
            g.half_angle = sagitta < 0.0 ? -ha : ha;
            g.radius = (ch2 + w) / (8.0 * sagitta);
            // The centre lies off the chord midpoint, across the chord (turned by +90 degrees).
            const double f = (sagitta - g.radius) / ch;
            g.centre_y += f * (-dz);
            g.centre_z += f * dy;
            // Needs tol above 0. For a half angle of 0.927 and tol = 0.001 the quotient is 5.98,
            // so k = 5 and the arc gets 10 pieces; a very short opening angle gets one.
            const int k = static_cast<int>(std::fabs(g.half_angle) * 0.5 / std::sqrt(6.0 * tol));
            g.n_sub = k > 0 ? 2 * k : 1;
            g.length = std::fabs(2.0 * g.radius * g.half_angle);
        } else {
            g.half_chord = ch / 2.0;
        }
    }
    *out = g;
}

void Line_Outline_Point(double s, double a, const DWQB_LINE_OUTLINE* g, double* y, double* z) {
    double py = 0.0, pz = 0.0;
    if (g != nullptr) {
        double along = 0.0, across = 0.0;
        Local_Point(s, a, *g, &along, &across);
        // Turns the local axes into the chord direction: along follows the chord, across its +90
        // degree normal.
        py = g->centre_y + along * g->cos_angle - across * g->sin_angle;
        pz = g->centre_z + along * g->sin_angle + across * g->cos_angle;
    }
    if (y != nullptr) {
        *y = py;
    }
    if (z != nullptr) {
        *z = pz;
    }
}

void Line_Centre_Point(const DWQB_LINE_OUTLINE* g, double* y, double* z, double s) {
    Line_Outline_Point(s, 0.0, g, y, z);
}

void Line_Outline_Coords(double y, double z, const DWQB_LINE_OUTLINE* g, double* s, double* a) {
    double ss = 0.0, aa = 0.0;
    if (g != nullptr) {
        const double dy = y - g->centre_y;
        const double dz = z - g->centre_z;
        // The rotation of Line_Outline_Point in reverse, with the centre taken off first.
        double along = dy * g->cos_angle + dz * g->sin_angle;
        double across = -dy * g->sin_angle + dz * g->cos_angle;
        if (g->half_angle == 0.0) {
            // A zero-length line has no s to solve for, so both coordinates stay 0.
            if (g->half_chord > 0.0) {
                ss = along / g->half_chord;
                // s has to be known first, because the half thickness that scales a depends on it.
                // Where the thickness is 0 there is no unit for a, and 0 is returned.
                const double h = ss * g->t_half_slope + g->t_half_mean;
                aa = h != 0.0 ? (across - g->radius) / h : 0.0;
            }
        } else {
            // Undoes the negative rho of such an arc, so that atan2 yields phi itself and not phi
            // turned by 180 degrees.
            if (g->radius < 0.0) {
                along = -along;
                across = -across;
            }
            if (along != 0.0 || across != 0.0) {
                // The result is not clamped: a point beyond the end nodes gives |s| above 1.
                ss = std::atan2(along, across) / g->half_angle;
            }
            const double h = ss * g->t_half_slope + g->t_half_mean;
            // The distance from the centre is |rho|; with the sign of the radius it is solved for
            // a from rho = radius + a * h.
            const double d = std::sqrt(dy * dy + dz * dz);
            aa = h != 0.0 ? ((g->radius >= 0.0 ? d : -d) - g->radius) / h : 0.0;
        }
    }
    if (s != nullptr) {
        *s = ss;
    }
    if (a != nullptr) {
        *a = aa;
    }
}

void Line_Outline_Tangent(double s, double a, const DWQB_LINE_OUTLINE* g, double* dy, double* dz) {
    double ty = 0.0, tz = 0.0;
    if (g != nullptr) {
        double d_along = 0.0, d_across = 0.0;
        if (g->half_angle == 0.0 && g->half_chord == 0.0) {
            // A zero-length line has no direction.
        } else if (g->half_angle == 0.0) {
            d_along = g->half_chord;
            // The faces of a tapered wall are not parallel to the chord; this term is 0 on the
            // centre line.
            d_across = a * g->t_half_slope;
        } else {
            const double rho = g->radius + a * Dwqb_Half_Thickness(*g, s);
            const double phi = s * g->half_angle;
            // Product rule on rho * cos(phi) and rho * sin(phi), where rho varies with s through
            // the taper. The derivative is per unit of s, not a unit vector: on the centre line
            // its length is half the arc length.
            d_across = a * g->t_half_slope * std::cos(phi) - rho * g->half_angle * std::sin(phi);
            d_along = a * g->t_half_slope * std::sin(phi) + rho * g->half_angle * std::cos(phi);
        }
        ty = d_along * g->cos_angle - d_across * g->sin_angle;
        tz = d_along * g->sin_angle + d_across * g->cos_angle;
    }
    if (dy != nullptr) {
        *dy = ty;
    }
    if (dz != nullptr) {
        *dz = tz;
    }
}
