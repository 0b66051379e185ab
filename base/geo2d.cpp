// Plane geometry on single points, lines, segments and circles.
#include "base/geo2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/rounding.h"

namespace {

// One value serves two purposes: an x difference in coordinate units below which a line counts as
// vertical, and a difference of slopes below which two lines count as parallel.
constexpr double kTol = 1e-5;
// A marker that is compared with == further down, so it must be handed on as this very constant
// and not be the outcome of a calculation.
constexpr double kVerticalSlope = 1e100;

// Cosine and sine the double functions give for pi/2 and 3pi/2.
constexpr double kCosHalfPi = 6.123233995736766e-17;
constexpr double kCosThreeHalfPi = -1.8369701987210297e-16;

// Long loops of whole turns would never end for absurd angles: fold those first.
double Fold_Large_Angle(double a, double turn) {
    // fmod keeps the sign, so a huge negative angle is still negative here and the caller's loop
    // has to lift it by one more turn.
    if (std::fabs(a) > 1e6 * turn) a = std::fmod(a, turn);
    return a;
}

// Along and Across turn a point into the frame of a direction, and Frame_Back undoes it. This
// holds while c and s belong to the same angle, so that c * c + s * s is 1.
double Along(double x, double y, double c, double s) { return x * c + y * s; }
double Across(double x, double y, double c, double s) { return y * c - x * s; }
// a and v arrive by value, so the outputs may be the same variables from which they were
// calculated; Project_Points_on_Line relies on that.
void Frame_Back(double a, double v, double c, double s, double* x, double* y) {
    *x = a * c - v * s;
    *y = a * s + v * c;
}

// Slope-form intersection of the lines P1P2 and P3P4; false when parallel.
bool Slope_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                        double* x, double* y) {
    const double k1 = Geo2d_Slope(x1, y1, x2, y2);
    const double k2 = Geo2d_Slope(x3, y3, x4, y4);
    // Two vertical lines differ by 0 and leave here, so at most one slope below is the marker.
    // Nothing has been written to x and y yet: callers that promise 0, 0 must clear them first.
    if (std::fabs(k1 - k2) < kTol) return false;
    // For a vertical first line this intercept is a huge useless number, so that branch takes x
    // from the line itself and y from the other line. Ordinary case: (0,0)-(2,2) and (0,4)-(2,2)
    // have slopes 1 and -1 and c1 = 0, so x = (4 - 0 - 0) / 2 = 2 and y = 2.
    const double c1 = y1 - k1 * x1;
    if (k1 == kVerticalSlope) {
        *x = x1;
        *y = y3 + k2 * (x1 - x3);
    } else if (k2 == kVerticalSlope) {
        *x = x3;
        *y = c1 + k1 * x3;
    } else {
        *x = (y3 - k2 * x3 - c1) / (k1 - k2);
        *y = c1 + k1 * *x;
    }
    return true;
}

// Far point of the ray P1 -> P2, so that the ray can be treated as a segment.
void Extend_Ray(double x1, double y1, double x2, double y2, double other_max, double* ex, double* ey) {
    // The floor of 1000 keeps the far point distant even for small figures: with coordinates up to
    // 50, m is 1000 and the ray ends 1,000,000 units from P1.
    double m = std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2), other_max, 1000.0});
    Point_on_Line_at_Distance(x1, y1, x2, y2, 1000.0 * m, 0, ex, ey);
}

}  // namespace

// ---- shared helpers ----------------------------------------------------------------------------

double Geo2d_Slope(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    // Upward lines, downward lines and two equal points all end here with the same value, since a
    // slope carries no direction.
    if (std::fabs(dx) < kTol) return kVerticalSlope;
    return (y2 - y1) / dx;
}

int Geo2d_Between(double z, double u, double w, int n) {
    // The differences are rounded, not the values, so both ends count and a hair beyond them too:
    // at 5 decimals, z = 1.000004 against w = 1 leaves 0.000004, which rounds to 0. The second
    // test covers u and w in falling order.
    if (Round_to_Decimals(u - z, n) <= 0 && Round_to_Decimals(z - w, n) <= 0) return 1;
    if (Round_to_Decimals(w - z, n) <= 0 && Round_to_Decimals(z - u, n) <= 0) return 1;
    return 0;
}

void Geo2d_Direction_Cos_Sin(double x1, double y1, double x2, double y2, double* c, double* s) {
    // This test must stay the same as the one in Calc_Direction_Angle, so that both agree on which
    // lines are vertical. Two equal points count as pointing down (c about 0, s = -1), so callers
    // get a unit direction even then.
    if (std::fabs(x2 - x1) < kTol) {
        if (y2 > y1) {
            *c = kCosHalfPi;
            *s = 1.0;
        } else {
            *c = kCosThreeHalfPi;
            *s = -1.0;
        }
        return;
    }
    const double phi = Calc_Direction_Angle(x1, y1, x2, y2);
    *c = std::cos(phi);
    *s = std::sin(phi);
}

// ---- transformations ---------------------------------------------------------------------------

int Transform_Points(double x[], double y[], int n, double x0, double y0, double angle, double scale) {
    if (n <= 0) return 0;
    const double c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < n; ++i) {
        // Both differences are taken before either element is overwritten, because the new y needs
        // the old x. Example: origin (1,1), angle pi/2 and scale 2 turn (1,3) into differences 0
        // and 2, and so into (4,0).
        const double dx = x[i] - x0, dy = y[i] - y0;
        x[i] = scale * (c * dx + s * dy);
        y[i] = scale * (c * dy - s * dx);
    }
    return n;
}

int Transform_Points_Back(double x[], double y[], int n, double x0, double y0, double angle, double scale) {
    if (n <= 0) return 0;
    const double c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < n; ++i) {
        // The steps are undone in reverse order: scale, then turn, then shift. The scale must not
        // be 0. The point (4,0) of the example above gives u = 2, w = 0 and returns to (1,3).
        const double u = x[i] / scale, w = y[i] / scale;
        x[i] = c * u - s * w + x0;
        y[i] = y0 + s * u + c * w;
    }
    return n;
}

int Transform_Points_to_Int(double x[], double y[], int n, double x0, double y0, double angle, double scale, int ix[],
                            int iy[]) {
    if (n <= 0) return 0;
    // The real arrays are changed as well: after the call x and y hold the transformed, unrounded
    // values.
    Transform_Points(x, y, n, x0, y0, angle, scale);
    for (int i = 0; i < n; ++i) {
        // The cast cuts towards zero, so negative values need the half subtracted: -2.5 becomes
        // -3.0 and stays -3, while adding would give -2. The result must fit an int, as the cast
        // is undefined beyond that range.
        ix[i] = x[i] >= 0 ? static_cast<int>(x[i] + 0.5) : static_cast<int>(x[i] - 0.5);
        iy[i] = y[i] >= 0 ? static_cast<int>(y[i] + 0.5) : static_cast<int>(y[i] - 0.5);
    }
    return n;
}

void Project_Points_on_Line(int n, double x[], double y[], double x1, double y1, double x2, double y2) {
    if (n <= 0) return;
    double c, s;
    Geo2d_Direction_Cos_Sin(x1, y1, x2, y2, &c, &s);
    // All points of the line share this across value, so a foot point is the point's own along
    // value combined with v. On the line (0,2)-(5,2), v is 2 and (3,7) becomes (3,2).
    const double v = Across(x1, y1, c, s);
    for (int i = 0; i < n; ++i) Frame_Back(Along(x[i], y[i], c, s), v, c, s, &x[i], &y[i]);
}

void Offset_Segment(double* x1, double* y1, double* x2, double* y2, double distance) {
    double c, s;
    Geo2d_Direction_Cos_Sin(*x1, *y1, *x2, *y2, &c, &s);
    // (-s, c) is the unit direction turned left by a quarter turn, so a negative distance moves
    // the segment to the right. For (0,0)-(10,0) and distance 2 both y values become 2.
    const double dx = -s * distance, dy = c * distance;
    *x1 += dx;
    *y1 += dy;
    *x2 += dx;
    *y2 += dy;
}

// ---- angles ------------------------------------------------------------------------------------

double Calc_Direction_Angle(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    if (std::fabs(dx) < kTol) return y2 > y1 ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
    // atan cannot tell a direction from its opposite, so lines running left get half a turn added:
    // (0,0) to (-1,-1) gives pi/4 + pi = 5pi/4. A line falling to the right stays negative, for
    // example -pi/4.
    double phi = std::atan((y2 - y1) / dx);
    if (x2 < x1) phi += std::numbers::pi;
    return phi;
}

double Calc_Direction_Angle_2Pi(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    if (std::fabs(dx) < kTol) return dy > 0 ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
    // Besides giving exact axis values, this keeps a line running right with a tiny negative dy at
    // 0; atan2 would put it just below a full turn.
    if (std::fabs(dy) < kTol) return dx > 0 ? 0.0 : std::numbers::pi;
    double a = std::atan2(dy, dx);
    if (a < 0) a += 2 * std::numbers::pi;
    return a;
}

double Calc_Angle_between_Vectors(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                  double y4) {
    // Both vectors need a length: with a zero vector the quotient below is 0/0 and the result is
    // NaN.
    const double ux = x2 - x1, uy = y2 - y1, wx = x4 - x3, wy = y4 - y3;
    double rho = (ux * wx + uy * wy) / std::sqrt((ux * ux + uy * uy) * (wx * wx + wy * wy));
    // Rounding may carry the cosine a hair beyond 1 for parallel vectors.
    rho = std::clamp(rho, -1.0, 1.0);
    // This equals the arc cosine of rho. The root is not negative, so the angle has no sign and
    // does not depend on the order of the vectors.
    return std::atan2(std::sqrt(1 - rho * rho), rho);
}

double Reading_Angle(double a) {
    double r = std::remainder(a, 2 * std::numbers::pi);  // [-pi, pi]
    // After the remainder a single half turn is enough. The 1e-9 margins make both vertical
    // directions end at +pi/2 despite rounding: pi/2 stays, while 3pi/2 arrives as -pi/2 and is
    // lifted by pi.
    if (r > std::numbers::pi / 2 + 1e-9) r -= std::numbers::pi;
    else if (r <= -std::numbers::pi / 2 + 1e-9) r += std::numbers::pi;
    return r + 0.0;  // no minus on a zero angle
}

double Mid_Angle_Deg(double a, double b) {
    a = Fold_Large_Angle(a, 360.0);
    b = Fold_Large_Angle(b, 360.0);
    while (Round_to_Decimals(a, 3) < 0) a += 360;
    while (Round_to_Decimals(b, 3) < 0) b += 360;
    if (a < b) std::swap(a, b);
    double h = (a + b) / 2;
    // When the directions are more than half a turn apart, the plain mean points the wrong way
    // round and is turned by 180. Example: 350 and 10 have the mean 180 and a difference of 340,
    // so h becomes 0. Exactly opposite directions keep the plain mean.
    if (Round_to_Decimals(a - b, 3) > 180) h -= 180;
    while (Round_to_Decimals(h, 3) < 0) h += 360;
    return h;
}

double Mid_Angle_Rad(double a, double b) {
    return Mid_Angle_Deg(a * (180.0 / std::numbers::pi), b * (180.0 / std::numbers::pi)) * (std::numbers::pi / 180.0);
}

double Make_Angle_Non_Negative(double angle) {
    angle = Fold_Large_Angle(angle, 2 * std::numbers::pi);
    while (Round_to_Decimals(angle, 4) < 0) angle += 2 * std::numbers::pi;
    return angle;
}

double Calc_Extent_in_Direction(int n, const double x[], const double y[], double angle) {
    // A marker no real extent should reach; callers must test for it before calculating with the
    // result.
    if (n <= 0) return 2e100;
    const double c = std::cos(angle), s = std::sin(angle);
    // The start values lie outside the range of usable coordinates, so the first point sets both
    // limits and a single point gives the extent 0.
    double lo = 1e300, hi = -1e300;
    for (int i = 0; i < n; ++i) {
        const double a = x[i] * c + y[i] * s;
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    return hi - lo;
}

// b is the midpoint between a and the result: 3 mirrored at 5 gives 7.
double Mirror_Value(double a, double b) { return 2 * b - a; }

// ---- points on lines ---------------------------------------------------------------------------

void Point_on_Line_at_Distance(double x1, double y1, double x2, double y2, double distance, int from_end, double* x,
                               double* y) {
    double c, s;
    Geo2d_Direction_Cos_Sin(x1, y1, x2, y2, &c, &s);
    const double v = Across(x1, y1, c, s);
    // The distance is signed along P1 -> P2 from either end, so a positive one measured from P2
    // goes past it: on (0,0)-(10,0) the distance 3 gives x = 3 from P1 and x = 13 from P2.
    const double a = (from_end ? Along(x2, y2, c, s) : Along(x1, y1, c, s)) + distance;
    Frame_Back(a, v, c, s, x, y);
}

int Point_on_Segment_at_Distance(double x1, double y1, double x2, double y2, double e, double* x, double* y) {
    double c, s;
    Geo2d_Direction_Cos_Sin(x1, y1, x2, y2, &c, &s);
    // In the second branch e is zero or negative, so adding it steps back from P2: on
    // (0,0)-(10,0), e = -3 gives x = 7 and e = 0 gives P2 itself.
    if (e > 0) {
        *x = x1 + e * c;
        *y = y1 + e * s;
    } else {
        *x = x2 + e * c;
        *y = y2 + e * s;
    }
    const double length = std::hypot(x2 - x1, y2 - y1);
    // The point has been written in either case; the result just reports that it lies beyond the
    // other end.
    return std::fabs(e) > length ? 1 : 0;
}

int Is_Point_on_Line(double x1, double y1, double x2, double y2, double x, double y, int decimals) {
    double yl;
    // Heights at x are compared, not perpendicular distances, so a steep line demands a closer
    // point at the same decimals. Two equal end points are taken as a horizontal line.
    if (x2 != x1) yl = y1 + (y2 - y1) / (x2 - x1) * (x - x1);
    else if (y1 != y2) yl = x >= 0 ? 1e100 : -1e100;
    else yl = y1;
    return Round_to_Decimals(std::fabs(yl - y), decimals) == 0 ? 1 : 0;
}

double Distance_Point_Line(double px, double py, double x1, double y1, double x2, double y2) {
    double c, s;
    Geo2d_Direction_Cos_Sin(x1, y1, x2, y2, &c, &s);
    // The across offset of the point from P2 is its distance from the endless line; the ends do
    // not limit it. For (0,0)-(10,0), the point (20,3) gives 3.
    return std::fabs((py - y2) * c - (px - x2) * s);
}

int Locate_Point_at_Circle(double cx, double cy, double r, double px, double py) {
    const double d = std::hypot(px - cx, py - cy) - r;
    if (Round_to_Decimals(std::fabs(d), 5) == 0) return 2;
    return Round_to_Decimals(d, 5) < 0 ? 1 : 0;
}

// ---- intersections of lines and segments ------------------------------------------------------

int Intersect_Lines_by_Slope(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                             double* x, double* y) {
    *x = 0;
    *y = 0;
    // The meaning flips here: 1 stands for parallel, whereas the segment version below returns 0
    // for that.
    return Slope_Intersection(x1, y1, x2, y2, x3, y3, x4, y4, x, y) ? 0 : 1;
}

int Intersect_Segments_by_Slope(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                                double* x, double* y) {
    *x = 0;
    *y = 0;
    // Parallel segments give 0 even when they overlap; Overlap_Parallel_Segments deals with those.
    // If the lines meet outside a segment the result is also 0, but x and y keep that meeting
    // point.
    if (!Slope_Intersection(x1, y1, x2, y2, x3, y3, x4, y4, x, y)) return 0;
    // Both coordinates are needed: on a vertical segment x says nothing about the position along
    // it, and on a horizontal one y does not.
    return Geo2d_Between(*x, x1, x2, 5) && Geo2d_Between(*y, y1, y2, 5) && Geo2d_Between(*x, x3, x4, 5) &&
                   Geo2d_Between(*y, y3, y4, 5)
               ? 1
               : 0;
}

int Intersect_Ray_Segment(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                          double* x, double* y) {
    double ex, ey;
    // The ray's end has to lie well beyond the segment, so the segment's largest coordinate takes
    // part in choosing its length.
    const double other = std::max({std::fabs(x3), std::fabs(y3), std::fabs(x4), std::fabs(y4)});
    Extend_Ray(x1, y1, x2, y2, other, &ex, &ey);
    return Intersect_Segments_by_Slope(x1, y1, ex, ey, x3, y3, x4, y4, x, y);
}

int Intersect_Line_Segment(double* x, double* y, const double line_x[2], const double line_y[2], const double seg_x[2],
                           const double seg_y[2]) {
    *x = 0;
    *y = 0;
    if (!Slope_Intersection(line_x[0], line_y[0], line_x[1], line_y[1], seg_x[0], seg_y[0], seg_x[1], seg_y[1], x, y)) {
        *x = 0;
        *y = 0;
        // Parallel lines have the same distance everywhere, so one end of the segment decides
        // whether it lies along the line.
        const double d = Distance_Point_Line(seg_x[0], seg_y[0], line_x[0], line_y[0], line_x[1], line_y[1]);
        return Round_to_Decimals(d, 8) == 0 ? 2 : 0;
    }
    return Geo2d_Between(*x, seg_x[0], seg_x[1], 8) && Geo2d_Between(*y, seg_y[0], seg_y[1], 8) ? 1 : 0;
}

int Overlap_Parallel_Segments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                              double* xa, double* ya, double* xb, double* yb) {
    *xa = *ya = *xb = *yb = 0;
    // x and y are sorted separately, so from here on each pair of points describes the segment's
    // box and the slopes are not negative: (0,5)-(5,0) becomes 0 to 5 in both axes with slope 1.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x3 > x4) std::swap(x3, x4);
    if (y3 > y4) std::swap(y3, y4);
    const double k1 = std::fabs(x2 - x1) < kTol ? kVerticalSlope : (y2 - y1) / (x2 - x1);
    const double k2 = std::fabs(x4 - x3) < kTol ? kVerticalSlope : (y4 - y3) / (x4 - x3);
    if (std::fabs(k1 - k2) >= kTol) return 0;
    // The ranges are gathered in locals so that a later return 0 leaves the outputs at the zeros
    // set above.
    double rxa, rxb, rya, ryb;
    // The common range runs from the larger start to the smaller end: 0 to 5 and 3 to 9 share 3 to
    // 5. Touching counts, so 0 to 5 and 5 to 9 give 5 to 5.
    if (x3 <= x1 && x1 <= x4) {
        rxa = x1;
        rxb = std::min(x2, x4);
    } else if (x1 <= x3 && x3 <= x2) {
        rxa = x3;
        rxb = std::min(x2, x4);
    } else {
        return 0;
    }
    if (std::fabs(k1) < kTol) {
        // Horizontal segments must agree in y exactly; no tolerance applies here.
        if (y1 != y3) return 0;
        rya = ryb = y3;
    } else if (y3 <= y1 && y1 <= y4) {
        rya = y1;
        ryb = std::min(y2, y4);
    } else if (y1 < y3 && y3 <= y2) {
        rya = y3;
        ryb = std::min(y2, y4);
    } else {
        return 0;
    }
    *xa = rxa;
    *xb = rxb;
    *ya = rya;
    *yb = ryb;
    return 1;
}

// ---- circles -----------------------------------------------------------------------------------

int Intersect_Line_Circle(double cx, double cy, double r, const double line_x[2], const double line_y[2],
                          double out_x[2], double out_y[2]) {
    out_x[0] = out_x[1] = out_y[0] = out_y[1] = 0;
    double c, s;
    Geo2d_Direction_Cos_Sin(line_x[0], line_y[0], line_x[1], line_y[1], &c, &s);
    // In the line's frame the line is the constant across value v0, so the crossings lie at along
    // values ac - h and ac + h. Circle (0,0) with r = 5 and the line y = 3 running right: dist =
    // -3, h = 4, points (-4,3) and (4,3).
    const double ac = Along(cx, cy, c, s);
    const double vc = Across(cx, cy, c, s);
    const double v0 = Across(line_x[0], line_y[0], c, s);
    const double dist = vc - v0;
    if (Round_to_Decimals(std::fabs(dist) - r, 5) > 0) return 0;
    // Tangency must be settled before the root: past this test |dist| is truly below r, so the
    // root's argument cannot turn negative through rounding.
    if (Round_to_Decimals(std::fabs(std::fabs(dist) - r), 5) == 0) {
        Frame_Back(ac, v0, c, s, &out_x[0], &out_y[0]);
        out_x[1] = out_x[0];
        out_y[1] = out_y[0];
        return 1;
    }
    const double h = std::sqrt(r * r - dist * dist);
    Frame_Back(ac - h, v0, c, s, &out_x[0], &out_y[0]);
    Frame_Back(ac + h, v0, c, s, &out_x[1], &out_y[1]);
    return 2;
}

int Intersect_Segment_Circle(double cx, double cy, double r, const double seg_x[2], const double seg_y[2],
                             double out_x[2], double out_y[2]) {
    double px[2], py[2];
    const int k = Intersect_Line_Circle(cx, cy, r, seg_x, seg_y, px, py);
    out_x[0] = out_x[1] = out_y[0] = out_y[1] = 0;
    // A tangent line gives k = 1, so a segment that merely touches the circle has no point here.
    if (k != 2) return 0;
    int found = 0;
    for (int i = 0; i < 2; ++i) {
        if (Geo2d_Between(px[i], seg_x[0], seg_x[1], 5) && Geo2d_Between(py[i], seg_y[0], seg_y[1], 5)) {
            // Hits are packed to the front, so with one hit index 0 may hold the second crossing
            // of the line.
            out_x[found] = px[i];
            out_y[found] = py[i];
            ++found;
        }
    }
    return found;
}

int Intersect_Segment_Circle_Ends(double cx, double cy, double r, const double seg_x[2], const double seg_y[2],
                                  int end_flag, double out_x[2], double out_y[2]) {
    const int found = Intersect_Segment_Circle(cx, cy, r, seg_x, seg_y, out_x, out_y);
    if (end_flag || found == 0) return found;
    double px[2], py[2];
    // The packed result no longer tells entry from exit, so the crossings of the whole line are
    // fetched again: px[0] is the entry, px[1] the exit in the segment's direction.
    Intersect_Line_Circle(cx, cy, r, seg_x, seg_y, px, py);
    auto same = [](double ax, double ay, double bx, double by) {
        return Round_to_Decimals(std::fabs(ax - bx), 5) == 0 && Round_to_Decimals(std::fabs(ay - by), 5) == 0;
    };
    // Circle (0,0), r = 5: the segment (-5,0)-(0,0) starts at the entry and is rejected, while
    // (5,0)-(9,0) starts at the exit and keeps its point.
    if (same(px[0], py[0], seg_x[0], seg_y[0]) || same(px[1], py[1], seg_x[1], seg_y[1])) {
        out_x[0] = out_x[1] = out_y[0] = out_y[1] = 0;
        return 0;
    }
    return found;
}

int Intersect_Ray_Circle(double cx, double cy, double r, const double ray_x[2], const double ray_y[2], double out_x[2],
                         double out_y[2]) {
    double ex, ey;
    Extend_Ray(ray_x[0], ray_y[0], ray_x[1], ray_y[1], std::max(std::fabs(cx), std::fabs(cy)), &ex, &ey);
    const double sx[2] = {ray_x[0], ex}, sy[2] = {ray_y[0], ey};
    return Intersect_Segment_Circle(cx, cy, r, sx, sy, out_x, out_y);
}

int Calc_Circle_Overlap(double r1, double r2, double d, double* area, double* depth, double* chord) {
    *area = *depth = *chord = 0;
    if (r1 + r2 - d < 0) return 0;
    *depth = r1 + r2 - d;
    // One circle inside the other must be handled before the division by d: for equal centres one
    // of these two tests always holds, so d = 0 does not get further.
    if (r1 + d <= r2) {
        *area = std::numbers::pi * r1 * r1;
        *depth = *chord = 2 * r1;
        return 1;
    }
    if (r2 + d <= r1) {
        *area = std::numbers::pi * r2 * r2;
        *depth = *chord = 2 * r2;
        return 1;
    }
    const double s = (d + r1 + r2) / 2;
    // The root is Heron's area of the triangle with sides r1, r2 and d; 4 / d times it is twice
    // the height, the common chord. For r1 = r2 = 5 and d = 6: s = 8, the root is 12 and q = 8.
    // The maximum absorbs a slightly negative product from rounding.
    const double q = 4 / d * std::sqrt(std::max(0.0, s * (s - r1) * (s - r2) * (s - d)));
    // The chord's central angle in each circle. asin yields at most a quarter turn, so t1 and t2
    // stand for the smaller of the two parts the chord cuts off.
    const double t1 = 2 * std::asin(std::min(1.0, q / (2 * r1)));
    const double t2 = 2 * std::asin(std::min(1.0, q / (2 * r2)));
    double a1 = (t1 - std::sin(t1)) * r1 * r1 / 2;
    double a2 = (t2 - std::sin(t2)) * r2 * r2 / 2;
    // True when the chord lies beyond centre 2 as seen from centre 1. Then the larger part of
    // circle 2 belongs to the overlap, so its area is the full circle minus the small part.
    // Example: r1 = 10, r2 = 6.5, d = 5.5 give q = 12 and a root of about 8.1, below r1.
    if (r1 > r2 && r1 > std::sqrt(q * q / 4 + d * d)) {
        a2 = std::numbers::pi * r2 * r2 - a2;
        *depth = r2 + 2 * r1 * std::pow(std::sin(t1 / 4), 2);
    } else if (r1 < r2 && r2 > std::sqrt(d * d + q * q / 4)) {
        a1 = std::numbers::pi * r1 * r1 - a1;
        *depth = r1 + 2 * r2 * std::pow(std::sin(t2 / 4), 2);
    }
    *area = a1 + a2;
    *chord = q;
    return 1;
}

double Calc_Circle_Overlap_Area(double r1, double r2, double d) {
    double area, depth, chord;
    return Calc_Circle_Overlap(r1, r2, d, &area, &depth, &chord) ? area : 0.0;
}

int Make_Equal_Area_Polygon(double r, double cx, double cy, int n, double x[], double y[]) {
    if (n <= 0) return 0;
    const double theta = 2 * std::numbers::pi / n;
    // The polygon's area is n / 2 * big_r^2 * sin(theta); setting it equal to pi * r^2 gives this
    // radius. It needs n of 3 or more. For r = 1 and n = 4, big_r is about 1.2533 and the area 2 *
    // big_r^2 is about 3.1416.
    const double big_r = r * std::sqrt(theta / std::sin(theta));
    for (int i = 0; i < n; ++i) {
        x[i] = cx + big_r * std::cos(i * theta);
        y[i] = cy + big_r * std::sin(i * theta);
    }
    return 0;
}

// ---- points, lines and circles with absolute tolerances -----------------------------------------
// 1e-6 for equal coordinates and vanishing determinants, the caller's tolerance in the point
// tests, 0.001 in Distance_Point_Segment.

namespace {

constexpr double kEps = 1e-6;

// t is the position along a segment, 0 at its start and 1 at its end, so the tolerance grows with
// the length: on a segment of 1000 units it is 0.001.
bool In_Unit(double t) { return t >= -1e-6 && t <= 1.000001; }

double Square(double x) { return x * x; }

}  // namespace

double Calc_Distance(double x1, double y1, double x2, double y2) {
    const double q = Square(x2 - x1) + Square(y2 - y1);
    return q > 0 ? std::sqrt(q) : 0.0;
}

int Is_Point_on_Line_Tol(double x1, double y1, double x2, double y2, double px, double py, double t) {
    if (!(t > 0)) return 0;
    // Two points closer than t in both axes define no line, and the answer is then 0.
    if (std::fabs(x2 - x1) < t) return std::fabs(px - x1) < t && std::fabs(y2 - y1) >= t ? 1 : 0;
    if (std::fabs(y2 - y1) < t) return std::fabs(py - y1) < t ? 1 : 0;
    // The point's positions along x and along y must agree; the ends do not limit them. With t =
    // 0.1 on (0,0)-(10,20) they may differ by 0.001, about 0.01 units in x.
    return std::fabs((px - x1) / (x2 - x1) - (py - y1) / (y2 - y1)) < 0.01 * t ? 1 : 0;
}

int Is_Point_Inside_Segment(double x1, double y1, double x2, double y2, double px, double py, double t) {
    const double d = Calc_Distance(x1, y1, px, py);
    const double length = Calc_Distance(x1, y1, x2, y2);
    // Only the distance from P1 is tested, which also keeps the point away from P2. A point behind
    // P1 can pass, such as (-5,0) for (0,0)-(10,0); In_Unit at the end turns it down.
    if (!(d > t && d < length - t)) return 0;
    double tx, ty = 0;
    const bool dy_ok = std::fabs(y2 - y1) >= t;
    if (dy_ok) ty = (py - y1) / (y2 - y1);
    if (std::fabs(x2 - x1) < t) {
        if (!(std::fabs(px - x1) < t && dy_ok)) return 0;
        tx = ty;
    } else {
        tx = (px - x1) / (x2 - x1);
        if (dy_ok) {
            if (!(std::fabs(tx - ty) < 0.01 * t)) return 0;
        } else {
            if (!(std::fabs(py - y1) < t)) return 0;
            ty = tx;
        }
    }
    return In_Unit(tx) && In_Unit(ty) ? 1 : 0;
}

double Distance_Point_Segment(double x1, double y1, double x2, double y2, double px, double py) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = Calc_Distance(x1, y1, x2, y2);
    const double ends = std::min(Calc_Distance(px, py, x1, y1), Calc_Distance(px, py, x2, y2));
    if (length <= 0) return ends;
    // The foot's position along the segment, 0 at P1 and 1 at P2. For (0,0)-(10,0), the point
    // (4,3) has 0.4 and gets the perpendicular distance 3; (13,4) has 1.3 and gets the distance 5
    // to P2.
    const double tpar = ((px - x1) * dx + (py - y1) * dy) / (length * length);
    const double fx = x1 + tpar * dx, fy = y1 + tpar * dy;
    const double f2 = Square(fx - x1) + Square(fy - y1);
    const bool use_x = std::fabs(dx) >= 0.001, use_y = std::fabs(dy) >= 0.001;
    double param = tpar;
    if (use_x && use_y) {
        const double tx = (fx - x1) / dx, ty = (fy - y1) / dy;
        if (std::fabs(tx - ty) >= 1e-5) return ends;
        param = tx;
    } else if (use_x) {
        param = (fx - x1) / dx;
    } else if (use_y) {
        param = (fy - y1) / dy;
    }
    // f2 has no direction, so a foot behind P1 is excluded by param alone. Within 0.001 of an end
    // the distance to that end is returned instead.
    if (f2 > 1e-6 && std::sqrt(f2) < length - 0.001 && param > -1e-6 && param < 1.000001)
        return std::fabs(dy * (px - x1) - dx * (py - y1)) / length;
    return ends;
}

int Intersect_Lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* x,
                    double* y) {
    // The cross product of the two directions. It copes with vertical lines without a special
    // case, but it also shrinks with the lengths: two perpendicular pieces 0.0005 long give 2.5e-7
    // and count as parallel.
    const double w = (y2 - y1) * (x3 - x4) + (x2 - x1) * (y4 - y3);
    if (std::fabs(w) < kEps) {
        *x = *y = 0;
        return 1;
    }
    *x = ((x4 - x3) * (y1 * x2 - y2 * x1) + (x2 - x1) * (x3 * y4 - y3 * x4)) / w;
    *y = ((y1 - y2) * (y3 * x4 - x3 * y4) + (y3 - y4) * (y2 * x1 - y1 * x2)) / w;
    return 0;
}

int Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       double* x, double* y) {
    double ix, iy;
    if (Intersect_Lines(x1, y1, x2, y2, x3, y3, x4, y4, &ix, &iy) == 1) {
        *x = *y = 0;
        return 1;
    }
    *x = *y = 0;
    int result;
    // A segment without x extent cannot be divided by it, so its position is taken from y, at the
    // height where the other segment passes its x.
    const bool steep1 = std::fabs(x2 - x1) < kEps, steep2 = std::fabs(x4 - x3) < kEps;
    if (steep1) {
        if (steep2) {
            result = 1;
        } else {
            const double u = (x1 - x3) / (x4 - x3);
            if (!In_Unit(u)) return -1;
            if (std::fabs(y2 - y1) > kEps) {
                const double yy = y3 + u * (y4 - y3);
                const double s = (yy - y1) / (y2 - y1);
                if (!In_Unit(s)) return -1;
                result = 0;
            } else {
                // Segment 1 is a point: is it on segment 2?
                const double uy = std::fabs(y4 - y3) > kEps ? (y1 - y3) / (y4 - y3) : u;
                result = std::fabs(uy - u) > kEps ? 1 : 0;
            }
        }
    } else if (steep2) {
        const double s = (x3 - x1) / (x2 - x1);
        if (!In_Unit(s)) return -1;
        if (std::fabs(y4 - y3) > kEps) {
            const double yy = y1 + s * (y2 - y1);
            const double u = (yy - y3) / (y4 - y3);
            if (!In_Unit(u)) return -1;
            result = 0;
        } else {
            const double sy = std::fabs(y2 - y1) > kEps ? (y3 - y1) / (y2 - y1) : s;
            result = std::fabs(sy - s) > kEps ? 1 : 0;
        }
    } else {
        // Both segments extend in x and the point lies on both lines, so x alone fixes the
        // position on each.
        const double u = (ix - x3) / (x4 - x3), s = (ix - x1) / (x2 - x1);
        if (!In_Unit(u) || !In_Unit(s)) return -1;
        result = 0;
    }
    *x = ix;
    *y = iy;
    return result;
}

int Do_Segments_Cross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    // The ranges must not lie apart; an axis-parallel segment has a range of zero width, so
    // touching ranges count (the sign tests below decide whether the segments cross).
    auto apart = [](double a1, double a2, double b1, double b2) {
        return std::min(std::max(a1, a2), std::max(b1, b2)) - std::max(std::min(a1, a2), std::min(b1, b2)) < -kEps;
    };
    if (apart(x1, x2, x3, x4) || apart(y1, y2, y3, y4)) return 0;
    const double e = (x3 - x4) * (y2 - y1) - (y3 - y4) * (x2 - x1);
    if (std::fabs(e) < kEps) return 0;
    // g / e is the position on the first segment and f / e that on the second; comparing with e
    // avoids the division, but its sign reverses the inequalities. The start is excluded and the
    // end included. (0,0)-(4,0) and (2,-2)-(2,2) give e = 16 and g = f = 8, the middle of both.
    const double g = (y3 - y4) * (x1 - x3) - (x3 - x4) * (y1 - y3);
    const double f = (x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3);
    if (e > 0) return g >= kEps && g <= e && f >= kEps && f <= e ? 1 : 0;
    return g >= e && g <= -kEps && f >= e && f <= -kEps ? 1 : 0;
}

int Intersect_Circles(double x1, double y1, double r1, double x2, double y2, double r2, int left, double* x,
                      double* y) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double d2 = dx * dx + dy * dy;
    if (d2 < 1e-12) return 1;
    const double d = std::sqrt(d2);
    // a is the distance from centre 1 to the common chord, negative when the chord lies behind it,
    // and h is half the chord. Centres (0,0) and (6,0) with radii 5 give a = 3, h = 4 and the
    // points (3,4) on the left and (3,-4) on the right.
    const double a = (d2 + r1 * r1 - r2 * r2) / (2 * d);
    const double h2 = r1 * r1 - a * a;
    // Negative both when the circles lie apart and when one lies inside the other. The early
    // returns leave x and y untouched.
    if (h2 < 0) return 1;
    const double h = std::sqrt(h2);
    double px = x1 + a * dx / d, py = y1 + a * dy / d;
    // For touching circles both points coincide, so the side is ignored.
    if (h >= kEps) {
        const double sx = h * -dy / d, sy = h * dx / d;
        px += left ? sx : -sx;
        py += left ? sy : -sy;
    }
    if (x) *x = px;
    if (y) *y = py;
    return 0;
}

int Is_Point_near_Segment(int x0, int y0, int x1, int y1, int x, int y, int tolerance) {
    // The wider type keeps the sums with the tolerance from overflowing for coordinates near the
    // limits of int.
    const long long t = tolerance;
    const long long px = x;
    const long long py = y;
    if (px < static_cast<long long>(x0) - t && px < static_cast<long long>(x1) - t) return 0;
    if (px > static_cast<long long>(x0) + t && px > static_cast<long long>(x1) + t) return 0;
    if (py < static_cast<long long>(y0) - t && py < static_cast<long long>(y1) - t) return 0;
    if (py > static_cast<long long>(y0) + t && py > static_cast<long long>(y1) + t) return 0;
    const double dx = static_cast<double>(x1) - x0;
    const double dy = static_cast<double>(y1) - y0;
    const double length2 = dx * dx + dy * dy;
    // This also protects the division by the length below.
    if (length2 == 0.0) return 0;
    const double cross = dx * (static_cast<double>(y) - y0) - dy * (static_cast<double>(x) - x0);
    // The cross product divided by the length is the distance from the line. For (0,0)-(10,0) and
    // tolerance 2, (11,2) passes the box and gives 20 / 10 = 2, a hit; (13,0) already fails the
    // box. A negative tolerance hits nothing.
    return static_cast<double>(t) >= std::fabs(cross) / std::sqrt(length2) ? 1 : 0;
}
