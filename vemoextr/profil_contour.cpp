// Contour set of a cross-section.
#include "vemoextr/profil_contour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_values.h"
#include "vemoextr/profil_shapes.h"

namespace {

constexpr double kRadToDeg = 57.295779516178975;

struct Contour {
    std::vector<CONTOUR_POINT> points;  // closed: the first point repeated at the end
    double area = 0;
};

struct Region {
    std::vector<int> contours;  // outer first, then the holes
    double net_area = 0;
};

struct Contour_Set {
    std::vector<std::vector<CONTOUR_POINT>> slots;  // under construction
    std::vector<Contour> contours;
    std::vector<Region> regions;
    double total_area = 0;
    double y_min = 0, y_max = 0, z_min = 0, z_max = 0;
    int arc_mode = 0;
    int current = 0;
};

Contour_Set& Set() {
    static Contour_Set s;
    return s;
}

// Area between chord and arc of an edge with sagitta s and squared chord ch2; its sign: + for
// s < 0 (the arc bulges to the right, outward of a positive contour).
double Segment_Area(double s, double ch2) {
    if (s == 0 || ch2 < 1e-8) return 0;
    const double ch = std::sqrt(ch2), as = std::fabs(s);
    double seg;
    if (std::fabs(ch - 2 * as) / ch < 0.0001) {
        seg = (std::numbers::pi / 2) * s * s;
    } else {
        const double R = (s * s + ch2 / 4) / (2 * as);
        const double h = std::sqrt(std::max(R * R - ch2 / 4, 0.0));
        const double part = R * R * std::asin(std::min(1.0, ch / (2 * R))) - (ch / 2) * h;
        seg = ch > 2 * as ? part : std::numbers::pi * R * R - part;
    }
    return s < 0 ? seg : -seg;
}

// Signed area of a closed chain (first point repeated at the end).
double Chain_Area(const std::vector<CONTOUR_POINT>& p) {
    double a = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        a += 0.5 * (p[i].y * p[i + 1].z - p[i].z * p[i + 1].y);
        const double dy = p[i + 1].y - p[i].y, dz = p[i + 1].z - p[i].z;
        a += Segment_Area(p[i].sagitta, dy * dy + dz * dz);
    }
    return a;
}

// Replaces every arc edge by corners at most 15 (mode 0) or 6 (mode 1) degrees apart.
void Replace_Arcs(std::vector<CONTOUR_POINT>& p, int mode) {
    std::vector<CONTOUR_POINT> out;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        CONTOUR_POINT a = p[i];
        const CONTOUR_POINT& b = p[i + 1];
        const double s = a.sagitta;
        const double dy = b.y - a.y, dz = b.z - a.z, ch = std::hypot(dy, dz);
        a.sagitta = 0;
        out.push_back(a);
        if (s == 0 || !(ch > 0)) continue;
        const double R = (ch * ch + 4 * s * s) / (8 * s);  // signed
        const double ny = -dz / ch, nz = dy / ch;
        const double cy = (a.y + b.y) / 2 + (s - R) * ny, cz = (a.z + b.z) / 2 + (s - R) * nz;
        const double phi = 4 * std::atan(2 * std::fabs(s) / ch) * kRadToDeg;
        int n = static_cast<int>(mode == 0 ? phi / 15 + 1 : phi / 6 + 1);
        if (n < 1) n = 1;
        double delta = phi / (n + 1) / kRadToDeg;
        if (s > 0) delta = -delta;  // an arc bulging to the left turns clockwise
        const double F = 1 + (delta / std::sin(delta) - 1) / 2;
        const double oy = a.y - cy, oz = a.z - cz;
        for (int k = 1; k <= n; ++k) {
            const double c = std::cos(k * delta), sn = std::sin(k * delta);
            out.push_back({cy + F * (c * oy - sn * oz), cz + F * (sn * oy + c * oz), 0});
        }
    }
    out.push_back(p.back());
    out.back().sagitta = 0;
    p.swap(out);
}

void Update_Bounds(Contour_Set& s) {
    bool first = true;
    for (const Contour& c : s.contours)
        for (const CONTOUR_POINT& p : c.points) {
            if (first) {
                s.y_min = s.y_max = p.y;
                s.z_min = s.z_max = p.z;
                first = false;
            }
            s.y_min = std::min(s.y_min, p.y);
            s.y_max = std::max(s.y_max, p.y);
            s.z_min = std::min(s.z_min, p.z);
            s.z_max = std::max(s.z_max, p.z);
        }
}

// Regions from the positive contours, each negative contour the hole of the first region
// whose outer contour holds its first point.
int Make_Regions(Contour_Set& s) {
    s.regions.clear();
    s.total_area = 0;
    for (int i = 0; i < static_cast<int>(s.contours.size()); ++i) {
        if (!(s.contours[i].area > 0)) continue;
        s.regions.push_back(Region{{i}, s.contours[i].area});
        s.total_area += s.contours[i].area;
    }
    for (int i = 0; i < static_cast<int>(s.contours.size()); ++i) {
        const Contour& h = s.contours[i];
        if (!(h.area < 0) || h.points.empty()) continue;
        for (Region& r : s.regions) {
            const Contour& o = s.contours[r.contours[0]];
            if (Point_in_Contour(o.points.data(), static_cast<int>(o.points.size()) - 1, h.points[0].y,
                                 h.points[0].z)) {
                r.contours.push_back(i);
                r.net_area += h.area;
                s.total_area += h.area;
                break;
            }
        }
    }
    return static_cast<int>(s.regions.size());
}

const Contour* Find(int region, int contour) {
    const Contour_Set& s = Set();
    if (region < 0 || region >= static_cast<int>(s.regions.size())) return nullptr;
    const Region& r = s.regions[region];
    if (contour < 0 || contour >= static_cast<int>(r.contours.size())) return nullptr;
    return &s.contours[r.contours[contour]];
}

// ---- joining the wall outlines ----------------------------------------------------------------

struct Chain {
    std::vector<CONTOUR_POINT> points;
    std::vector<bool> marked;  // arc midpoints in arc mode 2
    int line = -1;
    int start_node = -1, end_node = -1;  // nodes at which the chain starts and ends
};

// Direction in which a line leaves a node (the arc's tangent there), as an angle.
double Leaving_Angle(const PROFILE_WALL_MODEL& m, int line, int node) {
    const WALL_MODEL_LINE& l = *m.lines[line];
    const WALL_MODEL_NODE& a = *m.nodes[l.start];
    const WALL_MODEL_NODE& b = *m.nodes[l.end];
    const double dy = b.y - a.y, dz = b.z - a.z, ch = std::hypot(dy, dz);
    // The tangent of an arc bulging to the left turns left of the chord at its start.
    const double turn = ch > 0 ? 2 * std::atan(2 * l.sagitta / ch) : 0;
    if (node == l.start && node != l.end) return std::atan2(dz, dy) + turn;
    return std::atan2(-dz, -dy) - turn;
}

int Make_Wall_Line_Polygons(const PROFILE_WALL_MODEL& m, int arc_mode, std::vector<Chain>& chains) {
    chains.clear();
    Analyse_Wall_Model(&m);
    DWQB_SECTION_VALUES sv;
    if (!Get_DWQB_Section_Values(&sv)) return 0;
    chains.resize(2 * static_cast<size_t>(m.line_count));
    int filled = 0;
    for (int j = 0; j < m.line_count; ++j) {
        const WALL_MODEL_LINE& l = *m.lines[j];
        chains[2 * j].line = chains[2 * j + 1].line = j;
        chains[2 * j].start_node = chains[2 * j + 1].end_node = l.start;
        chains[2 * j].end_node = chains[2 * j + 1].start_node = l.end;
        const DWQB_OUTLINE_SEGMENT* seg = Get_DWQB_Line_Outline(j);
        if (!seg) continue;
        // One side from the start node to the end node (segments 1 to 4), the other back
        // (6 to 9); the end faces 0 and 5 add nothing of their own.
        for (int side = 0; side < 2; ++side) {
            Chain& c = chains[2 * j + side];
            for (int k = side == 0 ? 1 : 6; k <= (side == 0 ? 4 : 9); ++k) {
                const DWQB_OUTLINE_SEGMENT& sg = seg[k];
                if ((sg.flags & DWQB_SEG_SET) == 0 || (sg.flags & DWQB_SEG_EMPTY) != 0) continue;
                const bool arc = (sg.flags & DWQB_SEG_ARC) != 0 && sg.n_sub > 1;
                const bool long_side = k == 2 || k == 7;
                int count = 1;
                double step = 2.0;
                if (arc && long_side) {
                    if (arc_mode == 0) count = sg.n_sub, step = 2.0 / count;
                    else if (arc_mode == 1) count = 2 * sg.n_sub, step = 2.0 / count;
                    else count = 6, step = 1.0 / 3.0;
                } else if (arc) {
                    if (arc_mode == 1) count = sg.n_sub, step = 2.0 / count;
                    else count = 2, step = 1.0;
                }
                for (int i = 0; i < count; ++i) {
                    double y = 0, z = 0;
                    Calc_DWQB_Outline_Point(-1 + i * step, &sg, &y, &z);
                    c.points.push_back({y - sv.y_s, z - sv.z_s, 0});
                    c.marked.push_back(arc_mode == 2 && arc && (i % 2) == 1);
                }
            }
            if (!c.points.empty()) ++filled;
        }
    }
    return filled;
}

int Merge_Wall_Line_Polygons(const PROFILE_WALL_MODEL& m, int arc_mode, std::vector<Chain>& chains) {
    Contour_Set& set = Set();
    const int slot_count = static_cast<int>(chains.size());
    const auto near = [](const CONTOUR_POINT& a, const CONTOUR_POINT& b, double d) {
        return std::hypot(a.y - b.y, a.z - b.z) < d;
    };
    std::vector<bool> done(slot_count, false);
    for (int s = 0; s + 1 < slot_count; ++s) {
        Chain& cur = chains[s];
        if (cur.points.empty() || done[s]) continue;
        int node = cur.end_node, line = cur.line;
        // Bounded walk: every step either consumes a chain or passes an empty one.
        for (int guard = 0; guard < 4 * slot_count + 8; ++guard) {
            // Lines at the node, in the order of the directions in which they leave it.
            std::vector<std::pair<double, int>> at;
            for (int k = 0; k < m.line_count; ++k) {
                const WALL_MODEL_LINE& l = *m.lines[k];
                if (l.start == node || l.end == node) at.emplace_back(Leaving_Angle(m, k, node), k);
            }
            if (at.empty()) break;
            std::sort(at.begin(), at.end());
            int pos = 0;
            for (int i = 0; i < static_cast<int>(at.size()); ++i)
                if (at[i].second == line) pos = i;
            const int next_line = at[(pos + 1) % at.size()].second;
            const WALL_MODEL_LINE& nl = *m.lines[next_line];
            const int next = nl.start == node ? 2 * next_line : 2 * next_line + 1;
            if (next == s) {
                if (!near(cur.points.back(), cur.points.front(), 0.001)) {
                    cur.points.push_back(cur.points.front());
                    cur.marked.push_back(false);
                } else {
                    cur.points.back() = cur.points.front();
                }
                done[s] = true;
                break;
            }
            Chain& nc = chains[next];
            if (!nc.points.empty() && !done[next]) {
                size_t from = near(nc.points.front(), cur.points.back(), 0.001) ? 1 : 0;
                cur.points.insert(cur.points.end(), nc.points.begin() + from, nc.points.end());
                cur.marked.insert(cur.marked.end(), nc.marked.begin() + from, nc.marked.end());
                nc.points.clear();
                nc.marked.clear();
            }
            node = nc.end_node;
            line = next_line;
        }
        if (!done[s]) {
            // A walk that did not come back is closed where it stands.
            cur.points.push_back(cur.points.front());
            cur.marked.push_back(false);
            done[s] = true;
        }
    }
    set.contours.clear();
    for (Chain& c : chains) {
        if (c.points.size() < 2) continue;
        std::vector<CONTOUR_POINT> p;
        std::vector<bool> mk;
        for (size_t i = 0; i < c.points.size(); ++i) {
            if (!p.empty() && near(c.points[i], p.back(), std::sqrt(1e-10))) {
                if (i + 1 == c.points.size()) p.back() = c.points[i];  // keep the closing repeat
                continue;
            }
            p.push_back(c.points[i]);
            mk.push_back(c.marked[i]);
        }
        if (arc_mode == 2) {
            // A marked midpoint gives its predecessor the sagitta of the arc through it.
            std::vector<CONTOUR_POINT> q;
            for (size_t i = 0; i < p.size(); ++i) {
                if (mk[i] && !q.empty() && i + 1 < p.size()) {
                    CONTOUR_POINT& a = q.back();
                    const CONTOUR_POINT& b = p[i + 1];
                    const double dy = b.y - a.y, dz = b.z - a.z, ch = std::hypot(dy, dz);
                    a.sagitta = ch > 0 ? ((p[i].z - a.z) * dy - (p[i].y - a.y) * dz) / ch : 0;
                    continue;
                }
                q.push_back(p[i]);
            }
            p.swap(q);
        }
        if (p.size() < 2) continue;
        Contour ct;
        ct.points = std::move(p);
        ct.area = Chain_Area(ct.points);
        set.contours.push_back(std::move(ct));
    }
    Update_Bounds(set);
    return Make_Regions(set);
}

}  // namespace

int Begin_Contour_Set(int contour_count, int arc_mode) {
    Free_Contour_Set();
    Contour_Set& s = Set();
    if (contour_count < 0) contour_count = 0;
    s.slots.resize(static_cast<size_t>(contour_count));
    s.contours.resize(static_cast<size_t>(contour_count));
    s.arc_mode = arc_mode;
    s.current = 0;
    return 1;
}

int Begin_Contour() {
    Contour_Set& s = Set();
    s.current = std::abs(s.current) + 1;
    return s.current;
}

void Add_Contour_Point(double y, double z, double sagitta) {
    Contour_Set& s = Set();
    if (s.current < 1 || s.current > static_cast<int>(s.slots.size())) return;
    s.slots[s.current - 1].push_back({y, z, sagitta});
}

void End_Contour(int orientation) {
    Contour_Set& s = Set();
    if (s.current < 1 || s.current > static_cast<int>(s.slots.size())) return;
    std::vector<CONTOUR_POINT>& p = s.slots[s.current - 1];
    Contour& c = s.contours[s.current - 1];
    s.current = -s.current;
    if (p.empty()) return;
    p.push_back(p.front());
    double A = Chain_Area(p);
    if ((orientation > 0 && A < 0) || (orientation < 0 && A > 0)) {
        // Reversed: each edge's sagitta moves to its new start point, with its sign changed.
        const size_t n = p.size() - 1;
        std::vector<CONTOUR_POINT> r(p.size());
        for (size_t k = 0; k <= n; ++k) r[k] = {p[n - k].y, p[n - k].z, 0};
        for (size_t k = 0; k < n; ++k) r[k].sagitta = -p[n - k - 1].sagitta;
        p.swap(r);
        A = -A;
    }
    if (s.arc_mode == CONTOUR_ARCS_15_DEGREES || s.arc_mode == CONTOUR_ARCS_6_DEGREES) Replace_Arcs(p, s.arc_mode);
    c.points = p;
    c.area = A;
}

int Finish_Contour_Set() {
    Contour_Set& s = Set();
    Update_Bounds(s);
    const int n = Make_Regions(s);
    s.slots.clear();
    return n;
}

int Make_Circle_Contour_Set(double d, int kind) {
    Free_Contour_Set();
    Contour_Set& s = Set();
    const double r = d / 2;
    Contour c;
    if (kind == 2) {
        c.points = {{r, 0, -r}, {-r, 0, -r}};
    } else {
        const int n = kind == 1 ? 60 : 24;
        for (int k = 0; k < n; ++k) {
            const double a = 2 * std::numbers::pi * k / n;
            c.points.push_back({r * std::cos(a), r * std::sin(a), 0});
        }
    }
    c.points.push_back(c.points.front());
    c.area = 0.785398 * d * d;
    s.contours.push_back(c);
    s.regions.push_back(Region{{0}, c.area});
    s.total_area = c.area;
    s.y_min = s.z_min = -r;
    s.y_max = s.z_max = r;
    return 1;
}

int Make_Wall_Model_Contours(const PROFILE_WALL_MODEL* model, int arc_mode) {
    Free_Contour_Set();
    if (!model) return 0;
    Set().arc_mode = arc_mode;
    std::vector<Chain> chains;
    if (Make_Wall_Line_Polygons(*model, arc_mode, chains) <= 0) return 0;
    return Merge_Wall_Line_Polygons(*model, arc_mode, chains);
}

int Get_Region_Count() { return static_cast<int>(Set().regions.size()); }

int Get_Contour_Bounds(double* y_min, double* y_max, double* z_min, double* z_max) {
    const Contour_Set& s = Set();
    if (s.regions.empty()) return 0;
    if (y_min) *y_min = s.y_min;
    if (y_max) *y_max = s.y_max;
    if (z_min) *z_min = s.z_min;
    if (z_max) *z_max = s.z_max;
    return 1;
}

int Get_Region_Hole_Count(int region) {
    const Contour_Set& s = Set();
    if (region < 0 || region >= static_cast<int>(s.regions.size())) return 0;
    return static_cast<int>(s.regions[region].contours.size()) - 1;
}

int Get_Contour_Point_Count(int region, int contour) {
    const Contour* c = Find(region, contour);
    return c && !c->points.empty() ? static_cast<int>(c->points.size()) - 1 : 0;
}

int Get_Contour_Point(int region, int contour, int point, double* y, double* z, double* sagitta) {
    const Contour* c = Find(region, contour);
    if (!c || point < 0 || point >= static_cast<int>(c->points.size()) - 1) return 0;
    const CONTOUR_POINT& p = c->points[point];
    if (y) *y = p.y;
    if (z) *z = p.z;
    if (sagitta) *sagitta = p.sagitta;
    return 1;
}

double Get_Contour_Area(int region, int contour) {
    const Contour* c = Find(region, contour);
    return c ? c->area : 0.0;
}

double Get_Region_Area(int region) {
    const Contour_Set& s = Set();
    if (region < 0 || region >= static_cast<int>(s.regions.size())) return 0;
    return s.regions[region].net_area;
}

double Get_Contour_Set_Area() { return Set().total_area; }

void Free_Contour_Set() { Set() = Contour_Set{}; }

int Point_in_Contour(const CONTOUR_POINT* points, int count, double y, double z) {
    if (!points || count < 1) return 0;
    // In thousandths, cut to whole numbers; a point on a corner counts as outside.
    const auto cut = [](double v) { return static_cast<double>(static_cast<std::int64_t>(v * 1000)); };
    const double Y = cut(y), Z = cut(z);
    for (int i = 0; i < count; ++i)
        if (std::fabs(cut(points[i].y) - Y) <= 1 && std::fabs(cut(points[i].z) - Z) <= 1) return 0;
    const double line = Z + 0.5;
    int crossings = 0;
    for (int i = 0; i < count; ++i) {
        const CONTOUR_POINT& p = points[i];
        const CONTOUR_POINT& q = points[(i + 1) % count];
        const double zp = cut(p.z), zq = cut(q.z), yp = cut(p.y), yq = cut(q.y);
        if (!(std::min(zp, zq) < line && line < std::max(zp, zq))) continue;
        const double yc = yp + (line - zp) * (yq - yp) / (zq - zp);
        if (yc < Y) ++crossings;
    }
    return crossings % 2;
}
