// Cross-section geometry tools and polygon section values.
#include "material/ctools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kEps = 1e-6;

bool In_Unit(double t) { return t >= -1e-6 && t <= 1.000001; }

double Signed_Area(int n, const double x[], const double y[]) {
    double a = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        a += x[i] * y[j] - x[j] * y[i];
    }
    return a / 2;
}

// Interpolate_Linear without the result mapping: 1 in range, 0 out of range, -1 no value.
int Interpolate_State(double x1, double y1, double x2, double y2, double x, double* y) {
    const double dx = x2 - x1, d = x - x1, dy = y2 - y1;
    if (std::fabs(dx) >= kEps) *y = y1 + dy * d / dx;
    else if (std::fabs(d) < kEps) *y = (y1 + y2) / 2;
    else if (std::fabs(dy) < kEps) *y = y1 + d;
    else {
        *y = 0;
        return -1;
    }
    return d * (x2 - x) >= -0.0001 * std::fabs(*y) ? 1 : 0;
}

bool Same_Point(double ax, double ay, double bx, double by, double tol) {
    return std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol;
}

}  // namespace

// ---- numbers -----------------------------------------------------------------------------------

double Square(double x) { return x * x; }
double Cube(double x) { return x * x * x; }

double Calc_Distance(double x1, double y1, double x2, double y2) {
    const double q = Square(x2 - x1) + Square(y2 - y1);
    return q > 0 ? std::sqrt(q) : 0.0;
}

double* Swap_Values(double* a, double* b) {
    std::swap(*a, *b);
    return a;
}

int Sign_with_Tolerance(double x) { return x < -kEps ? -1 : (x > kEps ? 1 : 0); }

double Round_to_Step(double x, double step) {
    const double k = step == 0 ? 1.0 : 1.0 / step;
    const double s = x < 0 ? -1.0 : 1.0;
    return s * std::trunc(std::fabs(x) * k + 0.5555555555555556) / k;
}

int Solve_Quadratic(double p, double q, double* x1, double* x2) {
    const double disc = p * p / 4 - q;
    if (disc < 0) {
        *x1 = *x2 = 0;
        return 1;
    }
    *x1 = -p / 2 + std::sqrt(disc);
    *x2 = -p / 2 - std::sqrt(disc);
    return 0;
}

double Integrate_Simpson(double a, double b, int n, const double f[]) {
    if (b == a || n <= 0) return 0;  // no values: nothing to integrate
    if (n == 1) return f[0];
    if (n == 2) return (f[0] + f[1]) / 2;
    const int m = 2 * ((n - 1) / 2);
    double sum = f[0] + f[m];
    for (int i = 1; i < m; ++i) sum += (i % 2 ? 4 : 2) * f[i];
    return sum * (b - a) / (3 * m);
}

double Choose_Drawing_Scale(double width, double height, double space_width, double space_height, int exact) {
    const double qx = space_width > 0.999 ? 100 * width / space_width : 0;
    const double qy = space_height > 0.999 ? 100 * height / space_height : 0;
    int big_b = static_cast<int>(std::max(qx, qy) + 0.999);
    if (big_b < 1) big_b = 1;  // an empty drawing or no space: full size rather than 100/0
    if (exact) return 100.0 / big_b;
    static const int kSeries[10] = {1, 2, 3, 4, 5, 10, 15, 20, 25, 30};
    for (int k : kSeries)
        if (k >= big_b) return 100.0 / k;
    const int k = 35 + 5 * ((big_b - 35 + 4) / 5 > 0 ? (big_b - 35 + 4) / 5 : 0);
    return 100.0 / k;
}

// ---- interpolation -----------------------------------------------------------------------------

int Interpolate_Linear(double x1, double y1, double x2, double y2, double x, double* y) {
    return Interpolate_State(x1, y1, x2, y2, x, y) == 1 ? 1 : 0;
}

int Interpolate_Linear_2(double x1, double y1, double x2, double y2, double x, double* y) {
    return Interpolate_Linear(x1, y1, x2, y2, x, y);
}

int Interpolate_between_Lines(double z1, double xa1, double xb1, double ya1, double yb1, double z2, double xa2,
                              double xb2, double ya2, double yb2, double z, double* y, double* x, int mode) {
    double p, q;
    int s1, s2;
    if (mode == 1) {
        s1 = Interpolate_State(xa1, ya1, xb1, yb1, *x, &p);
        s2 = Interpolate_State(xa2, ya2, xb2, yb2, *x, &q);
    } else {
        s1 = Interpolate_State(ya1, xa1, yb1, xb1, *y, &p);
        s2 = Interpolate_State(ya2, xa2, yb2, xb2, *y, &q);
    }
    if (s2 == -1) return 0;
    bool ok = s1 == 1 && s2 == 1;
    double v;
    if (std::fabs(z2 - z1) >= kEps) v = p + (z - z1) / (z2 - z1) * (q - p);
    else if (std::fabs(z - z1) < kEps) v = (p + q) / 2;
    else if (std::fabs(q - p) < kEps) v = p + (z - z1);
    else {
        v = 0;
        ok = false;
        (mode == 1 ? *y : *x) = v;
        return 0;
    }
    (mode == 1 ? *y : *x) = v;
    if ((z - z1) * (z2 - z) < -0.0001 * std::fabs(v)) ok = false;
    return ok ? 1 : 0;
}

// ---- points, lines and circles -----------------------------------------------------------------

int Is_Point_in_Polygon(int n, const double x[], const double y[], double px, double py, double t) {
    if (n < 1) return 0;
    int s = -1;
    for (int c = 0, p = n - 1; c < n; p = c++) {
        const double xp = x[p], yp = y[p], xc = x[c], yc = y[c];
        if (std::fabs(py - yp) < t) {
            if (std::fabs(py - yc) < t && std::fabs(yp - yc) < t) {
                if (px + t > std::min(xp, xc) && px - t < std::max(xp, xc)) return 1;
                continue;
            }
            if (std::fabs(px - xp) < t) return 1;
        }
        const bool p_lower = yp <= yc;
        const double xl = p_lower ? xp : xc, yl = p_lower ? yp : yc;
        const double xu = p_lower ? xc : xp, yu = p_lower ? yc : yp;
        if (yl + t <= py && py <= yu + t) {
            const double o = (xl - px) * (yu - py) - (yl - py) * (xu - px);
            if (o < -kEps) s = -s;
            else if (o <= kEps) return 1;
        }
    }
    return s == 1 ? 1 : 0;
}

int Is_Point_on_Line_Tol(double x1, double y1, double x2, double y2, double px, double py, double t) {
    if (!(t > 0)) return 0;
    if (std::fabs(x2 - x1) < t) return std::fabs(px - x1) < t && std::fabs(y2 - y1) >= t ? 1 : 0;
    if (std::fabs(y2 - y1) < t) return std::fabs(py - y1) < t ? 1 : 0;
    return std::fabs((px - x1) / (x2 - x1) - (py - y1) / (y2 - y1)) < 0.01 * t ? 1 : 0;
}

int Is_Point_Inside_Segment(double x1, double y1, double x2, double y2, double px, double py, double t) {
    const double d = Calc_Distance(x1, y1, px, py);
    const double length = Calc_Distance(x1, y1, x2, y2);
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
    if (f2 > 1e-6 && std::sqrt(f2) < length - 0.001 && param > -1e-6 && param < 1.000001)
        return std::fabs(dy * (px - x1) - dx * (py - y1)) / length;
    return ends;
}

int Intersect_Lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* x,
                    double* y) {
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
    const double a = (d2 + r1 * r1 - r2 * r2) / (2 * d);
    const double h2 = r1 * r1 - a * a;
    if (h2 < 0) return 1;
    const double h = std::sqrt(h2);
    double px = x1 + a * dx / d, py = y1 + a * dy / d;
    if (h >= kEps) {
        const double sx = h * -dy / d, sy = h * dx / d;
        px += left ? sx : -sx;
        py += left ? sy : -sy;
    }
    if (x) *x = px;
    if (y) *y = py;
    return 0;
}

// ---- polygons ----------------------------------------------------------------------------------

void Calc_Polygon_Properties(int n, const double x[], const double y[], double* xc, double* yc, double* area,
                             double* perimeter) {
    double cx = 0, cy = 0, ar = 0, per = 0;
    if (n >= 1) {
        std::vector<double> wx(x, x + n), wy(y, y + n);
        double a = Signed_Area(n, x, y);
        if (std::fabs(a) > kEps && a > 0) {  // work clockwise
            std::reverse(wx.begin(), wx.end());
            std::reverse(wy.begin(), wy.end());
            a = -a;
        }
        ar = std::fabs(a);
        if (ar > kEps) {
            cx = Calc_Polygon_Sy(n, wx.data(), wy.data()) / a;
            cy = Calc_Polygon_Sx(n, wx.data(), wy.data()) / a;
        }
        per = Calc_Polygon_Perimeter(n, x, y);
    }
    if (xc) *xc = cx;
    if (yc) *yc = cy;
    if (area) *area = ar;
    if (perimeter) *perimeter = per;
}

int Offset_Polygon(int n, double x[], double y[], double d) {
    if (n < 3) return 1;
    const double a = Signed_Area(n, x, y);
    if (std::fabs(a) <= kEps) return 1;
    const double h = a < 0 ? 1.0 : -1.0;  // positive distances move outwards
    auto same = [&](int i, int j) { return Same_Point(x[i], y[i], x[j], y[j], kEps); };
    int first = 0;
    while (first < n && same(first, n - 1)) ++first;
    if (first >= n) return 1;

    std::vector<double> mx(n, 0.0), my(n, 0.0);
    std::vector<bool> done(n, false);
    for (int j = first; j < n; ++j) {
        // A vertex equal to its follower takes the follower's move (filled in below).
        if (j + 1 < n && same(j, j + 1)) continue;
        int p = (j + n - 1) % n, q = (j + 1) % n;
        for (int k = 0; k < n && same(p, j); ++k) p = (p + n - 1) % n;
        for (int k = 0; k < n && same(q, j); ++k) q = (q + 1) % n;
        const double dpx = x[p] - x[j], dpy = y[p] - y[j], dnx = x[q] - x[j], dny = y[q] - y[j];
        const double lp = std::hypot(dpx, dpy), ln = std::hypot(dnx, dny);
        double cx = x[q] - x[p], cy = y[q] - y[p];
        if (std::fabs(cx) < kEps && std::fabs(cy) < kEps) return 1;
        double ux, uy;
        if (std::fabs(cx) < kEps) {
            ux = -h * d * (cy > 0 ? 1 : -1);
            uy = 0;
        } else if (std::fabs(cy) < kEps) {
            ux = 0;
            uy = h * d * (cx > 0 ? 1 : -1);
        } else {
            if (ln > lp) {
                cx += (lp - ln) / ln * dnx;
                cy += (lp - ln) / ln * dny;
            } else if (lp > ln) {
                cx -= (ln - lp) / lp * dpx;
                cy -= (ln - lp) / lp * dpy;
            }
            if (std::fabs(cx) < kEps) return 1;
            const double lc = std::hypot(cx, cy);
            ux = h * d * -cy / lc;
            uy = h * d * cx / lc;
        }
        mx[j] = ux;
        my[j] = uy;
        done[j] = true;
    }
    // Coincident runs take the move of the next distinct vertex; leading copies of the last.
    for (int j = n - 1; j >= first; --j)
        if (!done[j]) {
            mx[j] = mx[j + 1];
            my[j] = my[j + 1];
        }
    for (int j = 0; j < first; ++j) {
        mx[j] = mx[n - 1];
        my[j] = my[n - 1];
    }
    for (int j = 0; j < n; ++j) {
        x[j] += mx[j];
        y[j] += my[j];
    }
    return 0;
}

void Intersect_Polygons(const double xa[], const double ya[], int na, const double xb[], const double yb[], int nb,
                        double ox[], double oy[], int* count, int maximum) {
    *count = 0;
    if (maximum < 1) return;
    for (int i = 0; i < maximum; ++i) ox[i] = oy[i] = 0;
    if (na < 3 || nb < 3) return;
    const double tol = 0.01;
    std::vector<double> ax(xa, xa + na), ay(ya, ya + na), bx(xb, xb + nb), by(yb, yb + nb);
    auto clockwise = [](std::vector<double>& px, std::vector<double>& py) {
        const double a = Signed_Area(static_cast<int>(px.size()), px.data(), py.data());
        if (std::fabs(a) > kEps && a > 0) {
            std::reverse(px.begin(), px.end());
            std::reverse(py.begin(), py.end());
        }
    };
    clockwise(ax, ay);
    clockwise(bx, by);
    std::vector<char> fa(na), fb(nb);
    int ca = 0, cb = 0;
    for (int i = 0; i < na; ++i)
        ca += fa[i] = static_cast<char>(Is_Point_in_Polygon(nb, bx.data(), by.data(), ax[i], ay[i], tol));
    for (int i = 0; i < nb; ++i)
        cb += fb[i] = static_cast<char>(Is_Point_in_Polygon(na, ax.data(), ay.data(), bx[i], by[i], tol));

    auto copy_out = [&](const std::vector<double>& px, const std::vector<double>& py) {
        const int m = std::min(static_cast<int>(px.size()), maximum);
        for (int i = 0; i < m; ++i) {
            ox[i] = px[i];
            oy[i] = py[i];
        }
        *count = m;
    };
    if (ca == 0 && cb == nb) return copy_out(bx, by);
    if (cb == 0 && ca == na) return copy_out(ax, ay);

    const std::vector<double>* px[2] = {&ax, &bx};
    const std::vector<double>* py[2] = {&ay, &by};
    const std::vector<char>* fl[2] = {&fa, &fb};
    const int nn[2] = {na, nb};
    int cur, i;
    if (ca > 0) {
        cur = 0;
        i = static_cast<int>(std::find(fa.begin(), fa.end(), 1) - fa.begin());
    } else if (cb > 0) {
        cur = 1;
        i = static_cast<int>(std::find(fb.begin(), fb.end(), 1) - fb.begin());
    } else {
        return;
    }
    std::vector<double> rx, ry;
    auto closes = [&](double qx, double qy) {
        for (size_t k = 0; k < rx.size(); ++k)
            if (Same_Point(rx[k], ry[k], qx, qy, tol)) return true;
        return false;
    };
    int last_left[2] = {-1, -1};
    int a_vertices = 0;
    double lx = (*px[cur])[i], ly = (*py[cur])[i];
    rx.push_back(lx);
    ry.push_back(ly);
    if (cur == 0) ++a_vertices;
    const int limit = std::max(na + nb, maximum);
    while (static_cast<int>(rx.size()) < std::min(limit, maximum)) {
        const int j = (i + 1) % nn[cur];
        const double vx = (*px[cur])[j], vy = (*py[cur])[j];
        if ((*fl[cur])[j]) {
            if (closes(vx, vy)) break;  // the walk is back at a point it has: the polygon is closed
            rx.push_back(vx);
            ry.push_back(vy);
            lx = vx;
            ly = vy;
            i = j;
            if (cur == 0 && ++a_vertices >= na) break;
            continue;
        }
        const int other = 1 - cur, no = nn[other];
        bool hit = false;
        for (int s = 0; s < no && !hit; ++s) {
            const int k = (last_left[other] + 1 + s) % no;
            const int k2 = (k + 1) % no;
            double hx, hy;
            if (Intersect_Segments(lx, ly, vx, vy, (*px[other])[k], (*py[other])[k], (*px[other])[k2], (*py[other])[k2],
                                   &hx, &hy) == 0) {
                if (Same_Point(hx, hy, lx, ly, 1e-9)) continue;  // the point the walk stands on
                hit = true;
                if (closes(hx, hy)) {
                    i = -1;
                    break;
                }
                rx.push_back(hx);
                ry.push_back(hy);
                lx = hx;
                ly = hy;
                last_left[cur] = i;
                cur = other;
                i = k;  // continue from the end of the hit edge: its next vertex is k2
            }
        }
        if (!hit || i < 0) break;
    }
    const int m = std::min(static_cast<int>(rx.size()), maximum);
    for (int k = 0; k < m; ++k) {
        ox[k] = rx[k];
        oy[k] = ry[k];
    }
    *count = m;
}

int Calc_Polygon_Centroid(int n, const double x[], const double y[], double* xc, double* yc) {
    if (n < 1) {
        *xc = *yc = std::numeric_limits<double>::quiet_NaN();
        return 0;
    }
    double sc = 0, sx = 0, sy = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const double c = x[i] * y[j] - x[j] * y[i];
        sc += c;
        sx += c * (x[i] + x[j]);
        sy += c * (y[i] + y[j]);
    }
    *xc = sx / (3 * sc);
    *yc = sy / (3 * sc);
    return 0;
}

std::pair<double, double> Calc_Polygon_Centroid_Pair(int n, const double x[], const double y[]) {
    std::pair<double, double> c;
    Calc_Polygon_Centroid(n, x, y, &c.first, &c.second);
    return c;
}

double Calc_Polygon_Area(int n, const double x[], const double y[]) {
    return n < 1 ? 0.0 : std::fabs(Signed_Area(n, x, y));
}

double Calc_Polygon_Perimeter(int n, const double x[], const double y[]) {
    double p = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        p += Calc_Distance(x[i], y[i], x[j], y[j]);
    }
    return p;
}

namespace {
template <typename F>
double Moment_Sum(int n, const double x[], const double y[], F term) {
    double s = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        s += (x[i] * y[j] - x[j] * y[i]) * term(x[i], y[i], x[j], y[j]);
    }
    return s;
}
}  // namespace

double Calc_Polygon_Sx(int n, const double x[], const double y[]) {
    return Moment_Sum(n, x, y, [](double, double yi, double, double yj) { return yi + yj; }) / 6;
}
double Calc_Polygon_Sy(int n, const double x[], const double y[]) {
    return Moment_Sum(n, x, y, [](double xi, double, double xj, double) { return xi + xj; }) / 6;
}
double Calc_Polygon_Ix(int n, const double x[], const double y[]) {
    return Moment_Sum(n, x, y, [](double, double yi, double, double yj) { return yi * yi + yi * yj + yj * yj; }) / 12;
}
double Calc_Polygon_Iy(int n, const double x[], const double y[]) {
    return Moment_Sum(n, x, y, [](double xi, double, double xj, double) { return xi * xi + xi * xj + xj * xj; }) / 12;
}
double Calc_Polygon_Ixy(int n, const double x[], const double y[]) {
    return Moment_Sum(n, x, y,
                      [](double xi, double yi, double xj, double yj) {
                          return 2 * xi * yi + xi * yj + xj * yi + 2 * xj * yj;
                      }) /
           24;
}

int Calc_Equivalent_Rectangle(int n, double x[], double y[], double* a, double* b, double* angle) {
    if (n < 1) {
        *a = *b = *angle = std::numeric_limits<double>::quiet_NaN();
        return 0;
    }
    double xc, yc;
    Calc_Polygon_Centroid(n, x, y, &xc, &yc);
    for (int i = 0; i < n; ++i) {
        x[i] -= xc;
        y[i] -= yc;
    }
    const double sa = Signed_Area(n, x, y);
    const double sign = sa < 0 ? -1.0 : 1.0;  // moments of a clockwise polygon come out negative
    const double area = std::fabs(sa);
    const double ix = sign * Calc_Polygon_Ix(n, x, y), iy = sign * Calc_Polygon_Iy(n, x, y);
    const double ixy = sign * Calc_Polygon_Ixy(n, x, y);
    // Equal principal moments with no product moment: every direction is principal, take 0.
    const double theta = (ix - iy == 0 && ixy == 0) ? 0.0 : std::atan(2 * ixy / (ix - iy)) / 2;
    const double c2 = std::cos(2 * theta), s2 = std::sin(2 * theta);
    const double i_xi = (ix + iy) / 2 + (ix - iy) / 2 * c2 + ixy * s2;
    const double i_eta = (ix + iy) / 2 - (ix - iy) / 2 * c2 - ixy * s2;
    *b = std::sqrt(std::sqrt(i_xi / i_eta) * area);
    *a = area / *b;
    *angle = theta;
    return 0;
}
