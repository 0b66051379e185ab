// Plane geometry on whole point lists.
#include "base/polygon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

void Centroid(int n, const double x[], const double y[], double* xc, double* yc) {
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
    Centroid(n, x, y, &gx, &gy);
    for (int i = 0; i < n; ++i) {
        x[i] = gx + factor * (x[i] - gx);
        y[i] = gy + factor * (y[i] - gy);
    }
    return 0;
}

int Grow_Polygon_about_Centroid(int n, double x[], double y[], double dx, double dy) {
    if (n < 1) return 0;
    double gx, gy;
    Centroid(n, x, y, &gx, &gy);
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
    Centroid(n, x, y, &gx, &gy);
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
