// Plane geometry on whole point lists.
#include "base/polygon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "base/geo2d.h"
#include "base/mem.h"
#include "base/rounding.h"

namespace {

constexpr double kTol = 1e-5;

struct PT {
    double x, y;
};
using PTS = std::vector<PT>;

double Signed_Area(int n, const double x[], const double y[]) {
    double a = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        a += x[i] * y[j] - x[j] * y[i];
    }
    return a / 2;
}

// Slope-form crossing of the lines of two point pairs; false when parallel.
bool Cross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* x,
           double* y) {
    return Intersect_Lines_by_Slope(x1, y1, x2, y2, x3, y3, x4, y4, x, y) == 0;
}

bool Same_At(double ax, double ay, double bx, double by, int decimals) {
    return Round_to_Decimals(std::fabs(ax - bx), decimals) == 0 && Round_to_Decimals(std::fabs(ay - by), decimals) == 0;
}

int Edge_Count(int n, int closed) { return n < 2 ? 0 : (closed ? n : n - 1); }

// Hands the points over in growing arrays (see the header); returns their number.
int Hand_Over(const PTS& pts, double** ox, double** oy) {
    const int n = static_cast<int>(pts.size());
    if (n == 0) {
        MEM_FREE(*ox);
        MEM_FREE(*oy);
        *ox = *oy = nullptr;
        return 0;
    }
    *ox = static_cast<double*>(MEM_REALLOC(*ox, sizeof(double) * n));
    *oy = static_cast<double*>(MEM_REALLOC(*oy, sizeof(double) * n));
    for (int i = 0; i < n; ++i) {
        (*ox)[i] = pts[i].x;
        (*oy)[i] = pts[i].y;
    }
    return n;
}

int Copy_Fixed(const PTS& pts, double ox[], double oy[], int limit) {
    const int n = std::min(static_cast<int>(pts.size()), limit);
    for (int i = 0; i < n; ++i) {
        ox[i] = pts[i].x;
        oy[i] = pts[i].y;
    }
    return n;
}

PTS Polyline_Circle(int n, const double x[], const double y[], double cx, double cy, double r, bool stop_at_10) {
    PTS out;
    for (int i = 0; i + 1 < n; ++i) {
        const double sx[2] = {x[i], x[i + 1]}, sy[2] = {y[i], y[i + 1]};
        double px[2], py[2];
        if (Intersect_Line_Circle(cx, cy, r, sx, sy, px, py) == 2) {
            for (int k = 0; k < 2; ++k)
                if (Geo2d_Between(px[k], sx[0], sx[1], 5) && Geo2d_Between(py[k], sy[0], sy[1], 5))
                    out.push_back({px[k], py[k]});
        }
        if (stop_at_10 && out.size() >= 10) break;
    }
    return out;
}

PTS Polyline_Line(int n, const double x[], const double y[], int closed, const double lx[2], const double ly[2],
                  int decimals, size_t limit) {
    PTS out;
    const int edges = Edge_Count(n, closed);
    for (int i = 0; i < edges && out.size() < limit; ++i) {
        const int j = (i + 1) % n;
        double px, py;
        if (!Cross(x[i], y[i], x[j], y[j], lx[0], ly[0], lx[1], ly[1], &px, &py)) continue;
        if (!Geo2d_Between(px, x[i], x[j], 8) || !Geo2d_Between(py, y[i], y[j], 8)) continue;
        if (!out.empty() && Same_At(px, py, out.back().x, out.back().y, decimals)) continue;
        out.push_back({px, py});
    }
    return out;
}

PTS Polyline_Segment(int n, const double x[], const double y[], int closed, double sx1, double sy1, double sx2,
                     double sy2, size_t limit) {
    PTS out;
    const int edges = Edge_Count(n, closed);
    for (int i = 0; i < edges && out.size() < limit; ++i) {
        const int j = (i + 1) % n;
        double px, py;
        if (!Cross(x[i], y[i], x[j], y[j], sx1, sy1, sx2, sy2, &px, &py)) continue;
        if (Geo2d_Between(px, x[i], x[j], 5) && Geo2d_Between(py, y[i], y[j], 5) && Geo2d_Between(px, sx1, sx2, 5) &&
            Geo2d_Between(py, sy1, sy2, 5))
            out.push_back({px, py});
    }
    return out;
}

}  // namespace

int Orient_Polygon(int n, double x[], double y[], int ccw) {
    if (n <= 0) return n;
    const double a = Signed_Area(n, x, y);
    if ((ccw && a < 0) || (!ccw && a > 0)) {
        std::reverse(x, x + n);
        std::reverse(y, y + n);
        return 0;
    }
    return n;
}

int Orient_Polygon_CCW(int n, double x[], double y[]) { return Orient_Polygon(n, x, y, 1); }
int Orient_Polygon_CW(int n, double x[], double y[]) { return Orient_Polygon(n, x, y, 0); }

int Mirror_Polygon_about_Horizontal(int n, const double x[], const double y[], double a, double xo[], double yo[]) {
    for (int i = 0; i < n; ++i) {
        xo[i] = x[i];
        yo[i] = a - y[i];
    }
    return Orient_Polygon(n, xo, yo, 1);
}

void Make_Rectangle_Corners(double w, double h, double cx, double cy, double x[4], double y[4]) {
    x[0] = cx - w / 2;
    y[0] = cy - h / 2;
    x[1] = cx + w / 2;
    y[1] = cy - h / 2;
    x[2] = cx + w / 2;
    y[2] = cy + h / 2;
    x[3] = cx - w / 2;
    y[3] = cy + h / 2;
}

void Calc_Bounding_Box(int n, const double x[], const double y[], double* xmin, double* ymin, double* xmax,
                       double* ymax) {
    *xmin = *ymin = 1e100;
    *xmax = *ymax = -1e100;
    for (int i = 0; i < n; ++i) {
        *xmin = std::min(*xmin, x[i]);
        *ymin = std::min(*ymin, y[i]);
        *xmax = std::max(*xmax, x[i]);
        *ymax = std::max(*ymax, y[i]);
    }
}

int Intersect_Polyline_Circle(int n, const double x[], const double y[], int, double cx, double cy, double r,
                              double** ox, double** oy) {
    return Hand_Over(Polyline_Circle(n, x, y, cx, cy, r, false), ox, oy);
}

int Intersect_Polyline_Circle_10(int n, const double x[], const double y[], int, double cx, double cy, double r,
                                 double ox[11], double oy[11]) {
    return Copy_Fixed(Polyline_Circle(n, x, y, cx, cy, r, true), ox, oy, 11);
}

int Intersect_Polyline_Line(int n, const double x[], const double y[], int closed, const double lx[2],
                            const double ly[2], double** ox, double** oy) {
    return Hand_Over(Polyline_Line(n, x, y, closed, lx, ly, 6, SIZE_MAX), ox, oy);
}

int Intersect_Polyline_Line_10(int n, const double x[], const double y[], int closed, const double lx[2],
                               const double ly[2], double ox[10], double oy[10]) {
    return Copy_Fixed(Polyline_Line(n, x, y, closed, lx, ly, 5, 10), ox, oy, 10);
}

int Intersect_Polyline_Segment(int n, const double x[], const double y[], int closed, double sx1, double sy1,
                               double sx2, double sy2, double** ox, double** oy) {
    PTS pts = Polyline_Segment(n, x, y, closed, sx1, sy1, sx2, sy2, SIZE_MAX);
    if (closed && pts.size() > 1 && pts.back().x == pts.front().x && pts.back().y == pts.front().y) pts.pop_back();
    return Hand_Over(pts, ox, oy);
}

int Intersect_Polyline_Segment_10(int n, const double x[], const double y[], int closed, double sx1, double sy1,
                                  double sx2, double sy2, double ox[10], double oy[10]) {
    return Copy_Fixed(Polyline_Segment(n, x, y, closed, sx1, sy1, sx2, sy2, 10), ox, oy, 10);
}

int Intersect_Polylines(int na, const double xa[], const double ya[], int closed_a, int nb, const double xb[],
                        const double yb[], int closed_b, double** ox, double** oy) {
    PTS out;
    const int edges = Edge_Count(na, closed_a);
    for (int i = 0; i < edges; ++i) {
        const int j = (i + 1) % na;
        PTS found = Polyline_Segment(nb, xb, yb, closed_b, xa[i], ya[i], xa[j], ya[j], SIZE_MAX);
        if (closed_b && found.size() > 1 && found.back().x == found.front().x && found.back().y == found.front().y)
            found.pop_back();
        for (size_t k = 0; k < found.size(); ++k) {
            if (k == 0 && !out.empty() && found[0].x == out.back().x && found[0].y == out.back().y) continue;
            out.push_back(found[k]);
        }
    }
    return Hand_Over(out, ox, oy);
}

int Count_Self_Intersections(int n, const double x[], const double y[], int closed) {
    const int edges = Edge_Count(n, closed);
    int count = 0;
    for (int i = 0; i < edges; ++i) {
        const int i2 = (i + 1) % n;
        for (int j = i + 1; j < edges; ++j) {
            const int j2 = (j + 1) % n;
            double px, py;
            if (!Intersect_Segments_by_Slope(x[i], y[i], x[i2], y[i2], x[j], y[j], x[j2], y[j2], &px, &py)) continue;
            if (Same_At(px, py, x[i], y[i], 5) || Same_At(px, py, x[i2], y[i2], 5)) continue;
            ++count;
        }
    }
    return count;
}

int Locate_Point_in_Polygon(int n, const double x[], const double y[], double px, double py) {
    if (n < 1) return 0;
    const double mx = 2 * x[Find_Extreme_Index(n, x, 1)], my = 2 * y[Find_Extreme_Index(n, y, 1)];
    const double aim_x = mx > 1 ? mx : 1;
    double aim_y = my > 1 ? my : 1;
    // Each pass that meets a vertex doubles the aim height; a few dozen passes always find a
    // line clear of the vertices, the bound only guards against absurd input.
    for (int pass = 0; pass < 64; ++pass, aim_y *= 2) {
        int crossings = 0;
        bool restart = false;
        for (int i = 0; i < n && !restart; ++i) {
            const int j = (i + 1) % n;
            double cx, cy;
            if (!Cross(px, py, aim_x, aim_y, x[i], y[i], x[j], y[j], &cx, &cy)) continue;
            // On a level edge the crossing lies at the edge's height; the slope form can miss
            // it by a rounding step, which the exact range test below would take for a miss.
            if (y[i] == y[j]) cy = y[i];
            if ((cx == x[i] && cy == y[i]) || (cx == x[j] && cy == y[j])) {
                if (cx == px && cy == py) return 2;
                restart = true;
                continue;
            }
            if (cx < std::min(x[i], x[j]) || cx > std::max(x[i], x[j]) || cy < std::min(y[i], y[j]) ||
                cy > std::max(y[i], y[j]))
                continue;
            if (Distance_Point_Line(px, py, x[i], y[i], x[j], y[j]) < kTol) return 2;
            if (py <= cy && px <= cx) ++crossings;
        }
        if (!restart) return crossings % 2 ? 1 : 0;
    }
    return 0;
}

double Calc_Length_inside_Polygon(int n, const double px[], const double py[], int m, const double x[],
                                  const double y[]) {
    if (n < 1 || m < 1) return 0;
    double total = 0;
    for (int e = 0; e < n; ++e) {
        const int s = (e + n - 1) % n;  // the first edge runs from the last point to the first
        const double sx = px[s], sy = py[s], ex = px[e], ey = py[e];
        const bool start_in = Locate_Point_in_Polygon(m, x, y, sx, sy) != 0;
        const bool end_in = Locate_Point_in_Polygon(m, x, y, ex, ey) != 0;
        PTS q;
        for (int i = 0; i < m; ++i) {
            const int j = (i + 1) % m;
            double cx, cy;
            if (Intersect_Segments_by_Slope(sx, sy, ex, ey, x[i], y[i], x[j], y[j], &cx, &cy)) q.push_back({cx, cy});
        }
        if (q.size() > 1 && q.back().x == q.front().x && q.back().y == q.front().y) q.pop_back();
        if (q.empty()) {
            if (start_in && end_in) total += std::hypot(ex - sx, ey - sy);
            continue;
        }
        if (start_in) total += std::hypot(q[0].x - sx, q[0].y - sy);
        for (size_t j = 2; j <= q.size(); ++j) {
            const bool odd = j % 2 == 1;
            if ((start_in && odd) || (!start_in && !odd))
                total += std::hypot(q[j - 1].x - q[j - 2].x, q[j - 1].y - q[j - 2].y);
        }
        if (end_in) total += std::hypot(ex - q.back().x, ey - q.back().y);
    }
    return total;
}

int Estimate_Polygon_Overlap(int na, const double xa[], const double ya[], int nb, const double xb[], const double yb[],
                             double* area, double* width, double* height) {
    *area = 0;
    *width = *height = -2e100;
    if (na < 1 || nb < 1) return 0;
    double x0, y0, x1, y1, u0, v0, u1, v1;
    Calc_Bounding_Box(na, xa, ya, &x0, &y0, &x1, &y1);
    Calc_Bounding_Box(nb, xb, yb, &u0, &v0, &u1, &v1);
    x0 = std::min(x0, u0);
    y0 = std::min(y0, v0);
    x1 = std::max(x1, u1);
    y1 = std::max(y1, v1);
    const double w = x1 - x0, h = y1 - y0;
    if (!(w > 0) || !(h > 0)) return 0;  // a flat box holds no area
    int rows, cols;
    if (w > h) {
        rows = 100;
        cols = static_cast<int>(std::min(w * 100 / h, 200.0));
    } else {
        cols = 100;
        rows = static_cast<int>(std::min(h * 100 / w, 200.0));
    }
    if (rows <= 0 || cols <= 0) return 0;
    const double cw = w / cols, ch = h / rows;
    double lo_x = 1e300, hi_x = -1e300, lo_y = 1e300, hi_y = -1e300;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double cx = x0 + (c + 0.5) * cw, cy = y0 + (r + 0.5) * ch;
            if (Locate_Point_in_Polygon(na, xa, ya, cx, cy) && Locate_Point_in_Polygon(nb, xb, yb, cx, cy)) {
                *area += cw * ch;
                lo_x = std::min(lo_x, cx);
                hi_x = std::max(hi_x, cx);
                lo_y = std::min(lo_y, cy);
                hi_y = std::max(hi_y, cy);
            }
        }
    if (*area > 0) {
        *width = hi_x - lo_x;
        *height = hi_y - lo_y;
        return 1;
    }
    return 0;
}

double Calc_Polygon_Overlap_Area(int na, const double xa[], const double ya[], int nb, const double xb[],
                                 const double yb[]) {
    double area, w, h;
    return Estimate_Polygon_Overlap(na, xa, ya, nb, xb, yb, &area, &w, &h) ? area : 0.0;
}

int Clip_Polygon_by_Line(int n, const double x[], const double y[], const double lx[2], const double ly[2], int* count,
                         double** ox, double** oy) {
    double c, s;
    Geo2d_Direction_Cos_Sin(lx[0], ly[0], lx[1], ly[1], &c, &s);
    PTS out;
    int cut = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        if (Round_to_Decimals((y[i] - ly[0]) * c - (x[i] - lx[0]) * s, 4) > 0) out.push_back({x[i], y[i]});
        double px, py;
        if (Cross(x[i], y[i], x[j], y[j], lx[0], ly[0], lx[1], ly[1], &px, &py) && Geo2d_Between(px, x[i], x[j], 8) &&
            Geo2d_Between(py, y[i], y[j], 8)) {
            out.push_back({px, py});
            cut = 1;
        }
    }
    *count = Hand_Over(out, ox, oy);
    return cut;
}

int Scale_Polygon_about_Centroid(int n, double x[], double y[], double factor) {
    if (n < 1) return 0;
    double gx, gy;
    Calc_Polygon_Centroid(n, x, y, &gx, &gy);
    for (int i = 0; i < n; ++i) {
        x[i] = gx + factor * (x[i] - gx);
        y[i] = gy + factor * (y[i] - gy);
    }
    return 0;
}

int Grow_Polygon_about_Centroid(int n, double x[], double y[], double dx, double dy) {
    if (n < 1) return 0;
    double gx, gy;
    Calc_Polygon_Centroid(n, x, y, &gx, &gy);
    auto grow = [](double v, double d) {
        if (Round_to_Decimals(v, 4) < 0) v -= d;
        if (Round_to_Decimals(v, 4) > 0) v += d;
        return v;
    };
    for (int i = 0; i < n; ++i) {
        x[i] = grow(x[i] - gx, dx) + gx;
        y[i] = grow(y[i] - gy, dy) + gy;
    }
    return 0;
}

int Offset_Polygon_Vertices(int n, double x[], double y[], double d) {
    if (n < 1) return 0;
    double gx, gy;
    Calc_Polygon_Centroid(n, x, y, &gx, &gy);
    std::vector<double> cx(n), cy(n);
    for (int i = 0; i < n; ++i) {
        cx[i] = x[i] - gx;
        cy[i] = y[i] - gy;
    }
    for (int j = 0; j < n; ++j) {
        const int p = (j + n - 1) % n, q = (j + 1) % n;
        const double m = Calc_Direction_Angle(cx[p], cy[p], cx[j], cy[j]);
        const double t = Calc_Direction_Angle(cx[q], cy[q], cx[j], cy[j]);
        const double a = (m + t) / 2;
        const double ux = d * std::cos(a), uy = d * std::sin(a);
        const bool inward = Locate_Point_in_Polygon(n, cx.data(), cy.data(), cx[j] + ux, cy[j] + uy) != 0;
        x[j] = cx[j] + (inward ? -ux : ux) + gx;
        y[j] = cy[j] + (inward ? -uy : uy) + gy;
    }
    return 0;
}

void Offset_Polyline(double x[], double y[], int n, double d) {
    const bool closed = n < 0;
    const int m = closed ? -n : n;
    if (m < 2 || m > 99) return;
    const int edges = closed ? m : m - 1;
    std::vector<PT> a(edges), b(edges);  // shifted edge ends
    for (int e = 0; e < edges; ++e) {
        const int f = (e + 1) % m;
        const double dx = x[f] - x[e], dy = y[f] - y[e], len = std::hypot(dx, dy);
        double sx = 0, sy = 0;
        if (std::fabs(d) >= kTol) {
            if (len > 0) {
                sx = -dy * d / len;
                sy = dx * d / len;
            } else {
                sx = d;
            }
        }
        a[e] = {x[e] + sx, y[e] + sy};
        b[e] = {x[f] + sx, y[f] + sy};
    }
    auto join = [&](int in, int out) {
        PT p;
        if (!Cross(a[in].x, a[in].y, b[in].x, b[in].y, a[out].x, a[out].y, b[out].x, b[out].y, &p.x, &p.y))
            p = {(b[in].x + a[out].x) / 2, (b[in].y + a[out].y) / 2};
        return p;
    };
    std::vector<PT> res(m);
    for (int v = 1; v + 1 < m; ++v) res[v] = join(v - 1, v);
    if (closed) {
        res[0] = join(edges - 1, 0);
        res[m - 1] = join(m - 2, edges - 1);
    } else {
        res[0] = a[0];
        res[m - 1] = b[edges - 1];
    }
    for (int v = 0; v < m; ++v) {
        x[v] = res[v].x;
        y[v] = res[v].y;
    }
}

int Remove_Right_Turns(int n, double x[], double y[]) {
    if (n < 3) return n < 0 ? 0 : n;
    std::vector<double> ix(x, x + n), iy(y, y + n);
    int kept = 0;
    for (int k = 0; k < n; ++k) {
        const int p = (k + n - 1) % n, q = (k + 1) % n;
        const double cross = (ix[k] - ix[p]) * (iy[q] - iy[k]) - (iy[k] - iy[p]) * (ix[q] - ix[k]);
        if (cross >= 0) {
            x[kept] = ix[k];
            y[kept] = iy[k];
            ++kept;
        }
    }
    return kept;
}

int Remove_Repeated_Points(int n, double x[], double y[]) {
    if (n < 1) return 0;
    std::vector<PT> kept;
    for (int j = 0; j < n; ++j) {
        const int q = (j + 1) % n;
        if (!Same_At(x[j], y[j], x[q], y[q], 5)) kept.push_back({x[j], y[j]});
    }
    if (kept.empty()) return 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        x[i] = kept[i].x;
        y[i] = kept[i].y;
    }
    return static_cast<int>(kept.size());
}

// ---- polygon section values and the common part of two polygons ---------------------------------
// Tolerances are absolute: 1e-6 for equal coordinates and vanishing determinants, the caller's
// tolerance in Is_Point_in_Polygon, 0.01 where Intersect_Polygons tests points and closes its result.

namespace {

constexpr double kEps = 1e-6;

bool Same_Point(double ax, double ay, double bx, double by, double tol) {
    return std::fabs(ax - bx) < tol && std::fabs(ay - by) < tol;
}

}  // namespace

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

void Intersect_Polygons_20(const double* x1, const double* y1, int n1, const double* x2, const double* y2, int n2,
                           double* rx, double* ry, int* rn) {
    if (!rn) return;
    *rn = 0;
    if (!x1 || !y1 || !x2 || !y2 || !rx || !ry) return;
    Intersect_Polygons(x1, y1, n1, x2, y2, n2, rx, ry, rn, 20);
}
