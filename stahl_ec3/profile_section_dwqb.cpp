// Profile section through the thin-walled model: node and line layout of every profile type,
// closed forms of the solid bars, torsion factors of rolled fillets and the plastic moduli.
#include "stahl_ec3/profile_section_dwqb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "stahl_ec3/steel_profile_values.h"
#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_hooks.h"
#include "vemoextr/dwqb_tables.h"

namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;
// One number serves several units: mm when lengths and positions are compared, and the unit of the
// value itself when small results are set to zero.
constexpr double kTol = 0.001;

// Run-wide and off at the start; while it is off, Calc_Profile_Section_DWQB leaves both plastic
// moduli at zero.
int g_plastic_switch = 0;
// Run-wide; chooses between outer width and centreline distance in Get_Stiffener_Foot_Width.
int g_outer_width_switch = 0;

// Which wall a line is, for the stress points.
enum Wall_Role { ROLE_NONE = 0, ROLE_WEB, ROLE_TOP, ROLE_BOTTOM };

// A line as it went into the model, kept in mm so that stress points can be matched to it without
// asking the model.
struct Laid_Line {
    int number;
    double y_a, z_a, y_e, z_e;  // mm
    Wall_Role role;
    bool vertical;  // vertical wall (z decides), else horizontal (y decides)
};

// Receives the nodes and lines of a stiffener (mm).
class Stiffener_Sink {
public:
    virtual ~Stiffener_Sink() = default;
    virtual int Add_Node(double y, double z) = 0;
    // radii: start-left, start-right, end-left, end-right (mm).
    virtual void Add_Line(int a, int e, double t, double sl, double sr, double el, double er) = 0;
};

// A stiffener standing on a wall, or a gap cut out of it, placed by an absolute coordinate
// (axis 0: y, axis 1: z) along the wall.
struct Stiffener_Place {
    // The stiffener record is borrowed from the caller's set, which has to outlive the layout.
    // direction is +1 or -1 and vertical chooses between the y and z direction;
    // Add_Stiffener_Walls turns the two into an outward vector.
    int axis;
    double at;
    const STEEL_PROFILE* stiffener;
    double direction;
    int vertical;
};
// Both edges are absolute coordinates and may come in either order, because a wall can run against
// its axis; Layout::Wall swaps them.
struct Gap_Place {
    int axis;
    double from, to;
};

void Add_Stiffener_Walls(Stiffener_Sink& sink, const STEEL_PROFILE* s, double t_p, int foot_1, int foot_2, double y,
                         double z, double direction, int vertical);

// Collects nodes and lines in mm and hands them to the model in the given numbering.
class Layout : public Stiffener_Sink {
public:
    // Numbers start at 1 in the order of the calls and double as the index into nodes_ plus one.
    // The model gets cm, while nodes_ keeps mm for splitting walls and matching points.
    int Node(double y, double z) {
        nodes_.push_back({y, z});
        const int n = static_cast<int>(nodes_.size());
        Add_DWQB_Node(n, 0.1 * y, 0.1 * z);
        return n;
    }
    // radii: start-left, start-right, end-left, end-right (mm).
    void Line(int a, int e, double t, double sl, double sr, double el, double er, Wall_Role role, bool vertical) {
        // Thickness and radii stay in mm here because Add_Profile_Wall_Line converts the whole
        // record; converting them twice would shrink them by ten.
        DWQB_LINE_PROPS p;
        p.t_start = p.t_end = t;
        p.rad_start_l = sl;
        p.rad_start_r = sr;
        p.rad_end_l = el;
        p.rad_end_r = er;
        const int number = static_cast<int>(lines_.size()) + 1;
        Add_Profile_Wall_Line(number, a, e, &p);
        const auto& A = nodes_[static_cast<size_t>(a - 1)];
        const auto& E = nodes_[static_cast<size_t>(e - 1)];
        lines_.push_back({number, A[0], A[1], E[0], E[1], role, vertical});
    }
    int Add_Node(double y, double z) override { return Node(y, z); }
    void Add_Line(int a, int e, double t, double sl, double sr, double el, double er) override {
        // Stiffener lines carry no role, so Assign_Stress_Points passes over them.
        Line(a, e, t, sl, sr, el, er, ROLE_NONE, false);
    }
    // A wall from node a to node e, split at its stiffeners and gap edges; the start radii go
    // to its first piece and the end radii to its last, and no line crosses a gap.
    // take_end: a stiffener at the end node belongs to this wall (else to the wall that starts there).
    void Wall(int a, int e, double t, double sl, double sr, double el, double er, Wall_Role role, bool vertical,
              const std::vector<Stiffener_Place>& stiffeners, const std::vector<Gap_Place>& gaps,
              bool take_end = true) {
        if (stiffeners.empty() && gaps.empty()) {
            Line(a, e, t, sl, sr, el, er, role, vertical);
            return;
        }
        // Copies, not references: node_at below adds to nodes_, which may move its storage and
        // would leave references dangling.
        const auto A = nodes_[static_cast<size_t>(a - 1)];
        const auto E = nodes_[static_cast<size_t>(e - 1)];
        const double L = std::hypot(E[0] - A[0], E[1] - A[1]);
        // A wall without length is laid as it is, since the station formulas below divide by L or
        // by a coordinate difference.
        if (L <= 0) {
            Line(a, e, t, sl, sr, el, er, role, vertical);
            return;
        }
        // Distance along the wall of the point where the coordinate on the axis is reached.
        const auto along = [&](int axis, double at) {
            // A wall from y = 100 to y = 0 reaches y = 70 at (70 - 100) / (-100) * 100 = 30 mm
            // from its start. A wall at right angles to the axis never reaches the coordinate; -1
            // puts the place before the start, where gaps and stiffeners are dropped.
            const double d = E[axis] - A[axis];
            return std::fabs(d) < 1e-12 ? -1.0 : (at - A[axis]) / d * L;
        };
        const auto point = [&](double u) {
            return std::array<double, 2>{A[0] + (E[0] - A[0]) * u / L, A[1] + (E[1] - A[1]) * u / L};
        };
        struct Station {
            double u;
            int node;
        };
        // Stations are the points where the wall is divided. The two end nodes are entered first
        // so that a place at an end uses the existing node.
        std::vector<Station> st{{0, a}, {L, e}};
        const auto node_at = [&](double u) {
            // A station within the tolerance is reused. This joins a gap edge and a stiffener foot
            // at the same place and avoids pieces of almost no length.
            for (const Station& x : st)
                if (std::fabs(x.u - u) < kTol) return x.node;
            const auto P = point(u);
            const int n = Node(P[0], P[1]);
            st.push_back({u, n});
            return n;
        };
        std::vector<std::array<double, 2>> cut;
        for (const Gap_Place& g : gaps) {
            double u1 = along(g.axis, g.from), u2 = along(g.axis, g.to);
            if (u1 > u2) std::swap(u1, u2);
            // Gaps are limited to the wall: on a wall of 200 mm a gap from 190 to 230 cuts 190 to
            // 200. One wholly outside ends up with u2 not above u1 and is skipped.
            u1 = std::max(u1, 0.0);
            u2 = std::min(u2, L);
            if (u2 - u1 <= kTol) continue;
            node_at(u1);
            node_at(u2);
            cut.push_back({u1, u2});
        }
        struct Placed {
            const Stiffener_Place* place;
            double u;
            int foot_1, foot_2;
        };
        std::vector<Placed> placed;
        for (const Stiffener_Place& sp : stiffeners) {
            const double u = along(sp.axis, sp.at);
            // The caller may pass the places of a whole flange to every piece of it, and each
            // piece picks out its own. With take_end false a stiffener at the shared end node is
            // left to the neighbouring wall, so it is not built twice.
            if (u < -kTol || u > L + kTol || (!take_end && u > L - kTol)) continue;
            double d_2 = 0;
            if (Is_Two_Leg_Stiffener_Type(sp.stiffener))
                Get_Stiffener_Leg_Geometry(sp.stiffener, t, nullptr, nullptr, nullptr, &d_2);
            // d_2 is half the distance between the feet of a two-leg stiffener. At u = 80 with d_2
            // = 46 the feet stand at 34 and 126, each limited to the wall's ends.
            if (d_2 > kTol) {
                const double u1 = std::clamp(u - d_2, 0.0, L), u2 = std::clamp(u + d_2, 0.0, L);
                const int n1 = node_at(u1);
                const int n2 = node_at(u2);
                placed.push_back({&sp, u, n1, n2});
            } else {
                // foot_2 = 0 marks a single foot; node numbers start at 1, so 0 cannot be a real
                // node.
                placed.push_back({&sp, u, node_at(std::clamp(u, 0.0, L)), 0});
            }
        }
        // Stations were added in the order of gaps and stiffeners; the pieces need them in order
        // along the wall. The entries in placed hold node numbers, not positions in this list, so
        // sorting does not disturb them.
        std::sort(st.begin(), st.end(), [](const Station& x, const Station& y) { return x.u < y.u; });
        for (size_t i = 0; i + 1 < st.size(); ++i) {
            // Both edges of a gap are stations, so a piece lies either wholly inside or wholly
            // outside it, and its midpoint is enough to decide.
            const double mid = (st[i].u + st[i + 1].u) / 2;
            bool in_gap = false;
            for (const auto& c : cut) in_gap |= mid > c[0] && mid < c[1];
            if (in_gap) continue;
            // If the first or last piece falls into a gap, the radii of that end are dropped with
            // it, since no other piece takes them over.
            const bool first = i == 0, last = i + 2 == st.size();
            Line(st[i].node, st[i + 1].node, t, first ? sl : 0, first ? sr : 0, last ? el : 0, last ? er : 0, role,
                 vertical);
        }
        // The stiffeners follow after the wall's own pieces, so their lines get the higher numbers
        // and their feet already exist as nodes.
        for (const Placed& x : placed) {
            const auto P = point(std::clamp(x.u, 0.0, L));
            Add_Stiffener_Walls(*this, x.place->stiffener, t, x.foot_1, x.foot_2, P[0], P[1], x.place->direction,
                                x.place->vertical);
        }
    }
    const std::vector<Laid_Line>& Lines() const { return lines_; }

private:
    std::vector<std::array<double, 2>> nodes_;
    std::vector<Laid_Line> lines_;
};

// The stiffener's own walls. foot_1 is the wall node it stands on (two-leg types: the foot at
// the smaller wall coordinate, foot_2 the other). Horizontal stiffeners point towards +y for
// direction -1, vertical ones upwards (-z) for direction -1; legs turn with them.
void Add_Stiffener_Walls(Stiffener_Sink& sink, const STEEL_PROFILE* s, double t_p, int foot_1, int foot_2, double y,
                         double z, double direction, int vertical) {
    // Without a foot node there is nothing to stand on, so no node or line is added.
    if (!s || foot_1 <= 0) return;
    // Direction -1 with vertical 0 gives the outward vector (1, 0) and the wall vector (0, 1);
    // with vertical 1 it gives (0, -1) and (1, 0). Reversing the direction reverses both vectors.
    const double o_y = vertical ? 0.0 : -direction, o_z = vertical ? direction : 0.0;
    const double a_y = -o_z, a_z = o_y;  // along the wall: the outward direction turned by +90°
    // d counts from the wall's centreline outwards, u along the wall from the stiffener's axis.
    const auto P = [&](double d, double u) {
        return std::array<double, 2>{y + d * o_y + u * a_y, z + d * o_z + u * a_z};
    };
    const auto node = [&](double d, double u) {
        const auto q = P(d, u);
        return sink.Add_Node(q[0], q[1]);
    };
    // Fillets are read for rolled stiffeners; a welded one keeps zero radii.
    double R = 0, r2 = 0;
    if (s->rolled) Get_Profile_Fillet_Sizes(s, &R, nullptr, &r2);
    switch (s->type) {
        case PROFILE_FLACHSTAHL: {
            // The foot lies on the wall's centreline, so half the wall thickness is added to the
            // height: t_p = 10 and h = 100 put the tip at 105.
            const int tip = node(t_p / 2 + s->h, 0);
            sink.Add_Line(foot_1, tip, s->t_w, 0, 0, 0, 0);
            break;
        }
        case PROFILE_L: {
            // Centreline of the outstanding leg: with t_p = 10, h = 80 and t_fo = 8 it lies 5 + 80
            // - 4 = 81 mm from the wall's centreline.
            const double d = t_p / 2 + s->h - s->t_fo / 2;
            const int j = node(d, 0), tip = node(d, s->b_fo - s->t_w / 2);
            sink.Add_Line(foot_1, j, s->t_w, 0, 0, R, 0);  // the leg lies on the left of the web
            sink.Add_Line(j, tip, s->t_fo, R, 0, r2, 0);   // and the wall on the left of the leg
            break;
        }
        case PROFILE_T:
        case PROFILE_HALF_I: {
            const double d = t_p / 2 + s->h - s->t_fo / 2;
            // The flange is laid as two lines from the web junction, so that the fillets of both
            // sides can be given at the common node.
            const int j = node(d, 0), plus = node(d, s->b_fo / 2), minus = node(d, -s->b_fo / 2);
            sink.Add_Line(foot_1, j, s->t_w, 0, 0, R, R);
            sink.Add_Line(j, plus, s->t_fo, R, 0, r2, 0);
            sink.Add_Line(j, minus, s->t_fo, 0, R, 0, r2);
            break;
        }
        case PROFILE_C:
        case PROFILE_U: {
            // Both legs need a foot; with a single one no wall is added.
            if (foot_2 <= 0) break;
            const double d_2 = (s->h - s->t_fo) / 2, d = t_p / 2 + s->b_fo - s->t_fo / 2;
            const int k1 = node(d, -d_2), k2 = node(d, d_2);
            sink.Add_Line(foot_1, k1, s->t_fo, 0, 0, R, 0);  // the inner sides face each other
            sink.Add_Line(foot_2, k2, s->t_fo, 0, 0, 0, R);
            sink.Add_Line(k1, k2, s->t_w, R, 0, R, 0);
            break;
        }
        case PROFILE_TRAPEZ: {
            if (foot_2 <= 0) break;
            STEEL_PROFILE c = *s;
            c.type = PROFILE_TRAPEZ;
            const double alpha = Calc_Profile_Web_Angle(&c);
            // An inclined leg cut parallel to the wall is t_w / cos(alpha) wide. Half of this
            // leads from the outer face to the leg's centreline in w below.
            const double a = s->t_w / std::cos(alpha);
            const auto w = [&](double from_outer) { return s->b_fo / 2 + from_outer * std::tan(alpha) - a / 2; };
            const double d = t_p / 2 + s->h - s->t_fo / 2;
            // The outer plate is joined at mid thickness, where the legs have already spread by
            // t_fo / 2 * tan(alpha) on each side.
            const int f1 = node(d, -w(s->t_fo / 2)), f2 = node(d, w(s->t_fo / 2));
            sink.Add_Line(foot_1, f1, s->t_w, 0, 0, 0, 0);
            sink.Add_Line(f1, f2, s->t_fo, 0, 0, 0, 0);
            sink.Add_Line(f2, foot_2, s->t_w, 0, 0, 0, 0);
            break;
        }
        default: break;  // other stiffener types only split the wall
    }
}

// Sink of the public stiffener function: numbers from the caller's counters.
class Counter_Sink : public Stiffener_Sink {
public:
    // The counters belong to the caller and hold the next free numbers. They are advanced with
    // every node and line, so the caller can go on numbering from them.
    Counter_Sink(int* next_node, int* next_line) : node_(next_node), line_(next_line) {}
    int Add_Node(double y, double z) override {
        const int n = (*node_)++;
        Add_DWQB_Node(n, 0.1 * y, 0.1 * z);
        return n;
    }
    void Add_Line(int a, int e, double t, double sl, double sr, double el, double er) override {
        DWQB_LINE_PROPS p;
        p.t_start = p.t_end = t;
        p.rad_start_l = sl;
        p.rad_start_r = sr;
        p.rad_end_l = el;
        p.rad_end_r = er;
        Add_Profile_Wall_Line((*line_)++, a, e, &p);
    }

private:
    int* node_;
    int* line_;
};

// Stiffeners and gaps of the extended description, by wall group (0 plate or web, 1 top flange,
// 2 bottom flange).
struct Extension {
    // Both pointers are borrowed. Null means none of that kind, which lets Build_Layout ask for
    // places and gaps without testing first.
    const STIFFENER_SET* sets = nullptr;  // three, or null
    const WALL_GAPS* gaps = nullptr;

    // Cumulative positions of the stiffeners of a group (mm).
    std::vector<double> Positions(int group) const {
        std::vector<double> out;
        if (!sets) return out;
        const STIFFENER_SET& set = sets[group];
        // The count is limited to the size of the spacing array, and a negative one reads as no
        // stiffeners.
        const int n = std::clamp(set.count, 0, STIFFENER_MAX);
        double sum = 0;
        // Spacings are added up: 100, 50, 50 give the positions 100, 150 and 200.
        for (int k = 0; k < n; ++k) out.push_back(sum += set.spacing[k]);
        return out;
    }
    const STEEL_PROFILE* Stiffener(int group) const { return sets ? &sets[group].stiffener : nullptr; }
    int Side(int group) const { return sets ? sets[group].side : 0; }
    // Gaps of a group as (centre, width) with the centre mapped by the caller.
    template <class Map>
    std::vector<Gap_Place> Gaps(int group, int axis, Map centre) const {
        std::vector<Gap_Place> out;
        if (!gaps) return out;
        for (int i = 0; i < WALL_GAP_MAX; ++i) {
            const double w = gaps->width[group][i];
            // A slot without width is unused, so filled slots need not be consecutive.
            if (w <= kTol) continue;
            const double c = centre(gaps->position[group][i]);
            out.push_back({axis, c - w / 2, c + w / 2});
        }
        return out;
    }
    template <class Map>
    std::vector<Stiffener_Place> Places(int group, int axis, Map at, double direction, int vertical) const {
        std::vector<Stiffener_Place> out;
        // One shared stiffener record serves all positions of the group; the places differ in
        // their coordinate alone.
        for (double x : Positions(group)) out.push_back({axis, at(x), Stiffener(group), direction, vertical});
        return out;
    }
};

// Lays out the walls of the profile's type. false for a type without a layout.
bool Build_Layout(const STEEL_PROFILE* p, int mirror, Layout& L, const Extension& X) {
    // Nodes are laid on the wall centrelines, with z downwards from the top edge except for the
    // circular shapes, whose origin is the centre. Fillet radii stay zero unless the profile is
    // rolled.
    double s_o = 0, s_u = 0, s_3 = 0;
    if (p->rolled) Get_Profile_Fillet_Sizes(p, &s_o, &s_u, &s_3);
    const double R_o = s_o, R_u = s_u, r_2 = s_3;
    const double h = p->h, tw = p->t_w, bo = p->b_fo, to = p->t_fo, bu = p->b_fu, tu = p->t_fu;
    // A flange counts when both its width and its thickness exceed the tolerance; otherwise it
    // gets no line, and its fillets are left out or go with the web.
    const bool top_exists = bo > kTol && to > kTol;
    const bool bottom_exists = bu > kTol && tu > kTol;
    switch (p->type) {
        case PROFILE_FLACHSTAHL: {
            const int a = L.Node(0, 0), e = L.Node(0, h);
            const auto id = [](double x) { return x; };
            // Positions count from the top edge, and direction -1 lets the ribs of a flat bar
            // point towards +y.
            L.Wall(a, e, tw, 0, 0, 0, 0, ROLE_WEB, true, X.Places(0, 1, id, -1, 0), X.Gaps(0, 1, id));
            return true;
        }
        case PROFILE_RUNDSTAHL:
        case PROFILE_ROHR: {
            // A solid round bar is laid as a tube whose wall reaches the centre: h = 40 gives a
            // mean radius of 10 and a thickness of 20, covering the radii from 0 to 20.
            const double R = p->type == PROFILE_RUNDSTAHL ? h / 4 : h / 2 - tw / 2;
            const double t = p->type == PROFILE_RUNDSTAHL ? h / 2 : tw;
            // The circle becomes 32 chords of 11.25 degrees each; the last line returns to node 1
            // and closes the cell.
            for (int k = 1; k <= 32; ++k)
                L.Node(R * std::sin((k - 1) * std::numbers::pi / 16), R * std::cos((k - 1) * std::numbers::pi / 16));
            for (int k = 1; k <= 32; ++k) L.Line(k, k < 32 ? k + 1 : 1, t, 0, 0, 0, 0, ROLE_NONE, true);
            return true;
        }
        case PROFILE_L: {
            const double s = mirror ? -1.0 : 1.0;
            // A mirrored angle swaps the sides of its fillets.
            const auto radii = [mirror](double a, double b, double c, double d, double out[4]) {
                // Reflection turns left into right when looking along a line, so the left and
                // right radii change places at both ends while start and end stay.
                if (mirror) {
                    out[0] = b;
                    out[1] = a;
                    out[2] = d;
                    out[3] = c;
                } else {
                    out[0] = a;
                    out[1] = b;
                    out[2] = c;
                    out[3] = d;
                }
            };
            double r[4];
            if (top_exists) {
                // Unmirrored, the upright leg stands at the +y side and the other leg runs along
                // the bottom from -y. Both meet in n3 at the height of the lower leg's centreline.
                const int n1 = L.Node(s * (bo - tw) / 2, 0);
                const int n2 = L.Node(-s * bo / 2, h - to / 2);
                const int n3 = L.Node(s * (bo - tw) / 2, h - to / 2);
                radii(0, r_2, 0, R_o, r);
                L.Line(n2, n3, to, r[0], r[1], r[2], r[3], ROLE_BOTTOM, false);
                radii(r_2, 0, R_o, 0, r);
                L.Line(n1, n3, tw, r[0], r[1], r[2], r[3], ROLE_WEB, true);
            } else {
                const int n1 = L.Node(s * (bo - tw) / 2, 0);
                const int n2 = L.Node(s * (bo - tw) / 2, h - to / 2);
                radii(r_2, 0, R_o, 0, r);
                L.Line(n1, n2, tw, r[0], r[1], r[2], r[3], ROLE_WEB, true);
            }
            return true;
        }
        case PROFILE_C:
        case PROFILE_U: {
            // The web lies at the +y side and the flanges open towards -y. Both flanges take the
            // top flange's width and thickness.
            const double yw = bo / 2 - tw / 2;
            if (top_exists) {
                const int n1 = L.Node(-bo / 2, to / 2), n2 = L.Node(yw, to / 2);
                const int n3 = L.Node(-bo / 2, h - to / 2), n4 = L.Node(yw, h - to / 2);
                L.Line(n1, n2, to, r_2, 0, R_o, 0, ROLE_TOP, false);
                L.Line(n3, n4, to, 0, r_2, 0, R_o, ROLE_BOTTOM, false);
                L.Line(n2, n4, tw, R_o, 0, R_o, 0, ROLE_WEB, true);
            } else {
                const int n1 = L.Node(yw, to / 2), n2 = L.Node(yw, h - to / 2);
                L.Line(n1, n2, tw, R_o, 0, R_o, 0, ROLE_WEB, true);
            }
            return true;
        }
        case PROFILE_RECHTECK: {
            const double c = bo / 2 - tw / 2;
            const int n1 = L.Node(c, to / 2), n2 = L.Node(-c, to / 2);
            const int n3 = L.Node(c, h - to / 2), n4 = L.Node(-c, h - to / 2);
            const auto id = [](double x) { return x; };
            // Gaps in the flanges count from the +y edge: with bo = 200 a gap at 50 of width 20
            // runs from y = 40 to 60. Those of the webs count from the top edge and cut both webs
            // alike.
            const auto from_edge = [bo](double x) { return bo / 2 - x; };
            const std::vector<Stiffener_Place> none;
            L.Wall(n1, n2, to, R_o, r_2, R_o, r_2, ROLE_TOP, false, none, X.Gaps(1, 0, from_edge));
            L.Wall(n3, n4, to, r_2, R_o, r_2, R_o, ROLE_BOTTOM, false, none, X.Gaps(2, 0, from_edge));
            L.Wall(n1, n3, tw, r_2, R_o, r_2, R_o, ROLE_WEB, true, none,
                   X.Gaps(0, 1, id));  // the +y web carries the points
            L.Wall(n2, n4, tw, R_o, r_2, R_o, r_2, ROLE_NONE, true, none, X.Gaps(0, 1, id));
            return true;
        }
        case PROFILE_T:
        case PROFILE_HALF_I: {
            if (top_exists) {
                const int n1 = L.Node(bo / 2, to / 2), n2 = L.Node(0, to / 2);
                // The web ends at its free edge z = h, not at a centreline, because no second
                // flange closes it.
                const int n3 = L.Node(-bo / 2, to / 2), n4 = L.Node(0, h);
                L.Line(n1, n2, to, 0, r_2, 0, R_o, ROLE_TOP, false);
                L.Line(n2, n3, to, 0, R_o, 0, r_2, ROLE_TOP, false);
                L.Line(n2, n4, tw, R_o, R_o, 0, 0, ROLE_WEB, true);
            } else {
                const int n1 = L.Node(0, to / 2), n2 = L.Node(0, h);
                L.Line(n1, n2, tw, R_o, R_o, 0, 0, ROLE_WEB, true);
            }
            return true;
        }
        case PROFILE_Z: {
            if (top_exists) {
                // The top flange points to +y and the bottom one to -y, each from the web axis, so
                // the section spans b_fo in total.
                const int n1 = L.Node(bo / 2, to / 2), n2 = L.Node(0, to / 2);
                const int n3 = L.Node(-bo / 2, h - to / 2), n4 = L.Node(0, h - to / 2);
                L.Line(n1, n2, to, 0, r_2, 0, R_o, ROLE_TOP, false);
                L.Line(n3, n4, to, 0, r_2, 0, R_u, ROLE_BOTTOM, false);
                L.Line(n2, n4, tw, 0, R_o, R_u, 0, ROLE_WEB, true);
            } else {
                const int n1 = L.Node(0, to / 2), n2 = L.Node(0, h - to / 2);
                L.Line(n1, n2, tw, 0, R_o, R_u, 0, ROLE_WEB, true);
            }
            return true;
        }
        case PROFILE_HOHLKASTEN: {
            const double c_o = bo / 2 - tw / 2, c_u = bu / 2 - tw / 2;
            const double zo = to / 2, zu = h - tu / 2;
            // The nodes run from +y to -y. An overhang adds one node at each end, so a flange has
            // one wall between the webs or three with overhangs.
            std::vector<int> top, bottom;
            if (p->b_uo > kTol) top.push_back(L.Node(bo / 2 + p->b_uo, zo));
            const int to_r = L.Node(c_o, zo), to_l = L.Node(-c_o, zo);
            top.push_back(to_r);
            top.push_back(to_l);
            if (p->b_uo > kTol) top.push_back(L.Node(-(bo / 2 + p->b_uo), zo));
            if (p->b_uu > kTol) bottom.push_back(L.Node(bu / 2 + p->b_uu, zu));
            const int bu_r = L.Node(c_u, zu), bu_l = L.Node(-c_u, zu);
            bottom.push_back(bu_r);
            bottom.push_back(bu_l);
            if (p->b_uu > kTol) bottom.push_back(L.Node(-(bu / 2 + p->b_uu), zu));
            // Stiffener positions start at the inner face of the +y web, while the gaps below
            // count from its outer face. The stiffeners of both flanges point into the box.
            const auto top_st = X.Places(
                1, 0, [&](double x) { return bo / 2 - tw - x; }, +1, 1);
            const auto bottom_st = X.Places(
                2, 0, [&](double x) { return bu / 2 - tw - x; }, -1, 1);
            const auto top_gaps = X.Gaps(1, 0, [&](double x) { return bo / 2 - x; });
            const auto bottom_gaps = X.Gaps(2, 0, [&](double x) { return bu / 2 - x; });
            for (size_t i = 0; i + 1 < top.size(); ++i)
                L.Wall(top[i], top[i + 1], to, 0, 0, 0, 0, ROLE_NONE, false, top_st, top_gaps, i + 2 == top.size());
            for (size_t i = 0; i + 1 < bottom.size(); ++i)
                L.Wall(bottom[i], bottom[i + 1], tu, 0, 0, 0, 0, ROLE_NONE, false, bottom_st, bottom_gaps,
                       i + 2 == bottom.size());
            const auto web_z = [&](double x) { return to + x; };
            const auto id = [](double x) { return x; };
            // The opposite directions make the ribs of both webs point inwards.
            L.Wall(to_r, bu_r, tw, 0, 0, 0, 0, ROLE_NONE, true, X.Places(0, 1, web_z, +1, 0), X.Gaps(0, 1, id));
            L.Wall(to_l, bu_l, tw, 0, 0, 0, 0, ROLE_NONE, true, X.Places(0, 1, web_z, -1, 0), X.Gaps(0, 1, id));
            return true;
        }
        case PROFILE_TRAPEZ: {
            const double alpha = Calc_Profile_Web_Angle(p);
            const double a = tw / std::cos(alpha);
            // Half the distance between the leg centrelines at depth z. The legs spread downwards
            // from the top plate and end open at z = h.
            const auto w = [&](double z) { return bo / 2 + z * std::tan(alpha) - a / 2; };
            const int n1 = L.Node(w(h), h), n2 = L.Node(-w(h), h);
            const int n3 = L.Node(-w(to / 2), to / 2), n4 = L.Node(w(to / 2), to / 2);
            L.Line(n2, n3, tw, 0, 0, 0, 0, ROLE_NONE, true);
            L.Line(n3, n4, to, 0, 0, 0, 0, ROLE_NONE, false);
            L.Line(n4, n1, tw, 0, 0, 0, 0, ROLE_NONE, true);
            return true;
        }
        default:
            if (!Is_I_Family_Type(p->type)) return false;
            {
                int t_plus = 0, t_mid, t_minus = 0, b_plus = 0, b_mid, b_minus = 0;
                // The middle node is laid even without a flange, because the web starts there.
                if (top_exists) {
                    t_plus = L.Node(bo / 2, to / 2);
                    t_mid = L.Node(0, to / 2);
                    t_minus = L.Node(-bo / 2, to / 2);
                } else {
                    t_mid = L.Node(0, to / 2);
                }
                if (bottom_exists) {
                    b_plus = L.Node(bu / 2, h - tu / 2);
                    b_mid = L.Node(0, h - tu / 2);
                    b_minus = L.Node(-bu / 2, h - tu / 2);
                } else {
                    b_mid = L.Node(0, h - tu / 2);
                }
                // Flange stiffeners in pairs at +-(b/2 - position), hanging towards the web; flange
                // gaps in pairs centred there.
                const auto flange = [&](int group, double b, double sign, double direction, int a, int e, double t,
                                        double sl, double sr, double el, double er, Wall_Role role, bool take_end) {
                    const auto at = [b, sign](double x) { return sign * (b / 2 - x); };
                    L.Wall(a, e, t, sl, sr, el, er, role, false, X.Places(group, 0, at, direction, 1),
                           X.Gaps(group, 0, at), take_end);
                };
                if (top_exists) {
                    // Both halves run from the tip to the web, so the junction fillets belong to
                    // the line ends and change sides between the halves. The second half alone
                    // takes a stiffener at the web axis; otherwise a pair at position b/2 would be
                    // built there twice.
                    flange(1, bo, +1, +1, t_plus, t_mid, to, 0, 0, 0, R_o, ROLE_TOP, false);
                    flange(1, bo, -1, +1, t_minus, t_mid, to, 0, 0, R_o, 0, ROLE_TOP, true);
                }
                if (bottom_exists) {
                    flange(2, bu, +1, -1, b_plus, b_mid, tu, 0, 0, R_u, 0, ROLE_BOTTOM, false);
                    flange(2, bu, -1, -1, b_minus, b_mid, tu, 0, 0, 0, R_u, ROLE_BOTTOM, true);
                }
                // Without a flange there is no junction, so the web gets no fillet at that end.
                const double ro = top_exists ? R_o : 0, ru = bottom_exists ? R_u : 0;
                // Web stiffeners at t_fo + position on the +y face (side 0), the -y face (1) or both.
                const auto web_z = [to](double x) { return to + x; };
                std::vector<Stiffener_Place> web;
                const int side = X.Side(0);
                if (side == 0 || side == 2) web = X.Places(0, 1, web_z, -1, 0);
                if (side == 1 || side == 2) {
                    const auto other = X.Places(0, 1, web_z, +1, 0);
                    web.insert(web.end(), other.begin(), other.end());
                }
                // Gap centres count from the top edge of the section, unlike the stiffeners, which
                // count from the inner face of the top flange.
                L.Wall(t_mid, b_mid, tw, ro, ro, ru, ru, ROLE_WEB, true, web, X.Gaps(0, 1, [](double x) { return x; }));
            }
            return true;
    }
}

// Stores the line number in every stress point of the matching wall whose coordinate lies on
// the line; a later matching line overwrites an earlier one.
void Assign_Stress_Points(const STEEL_PROFILE* p, const Layout& L, int n_points, PROFILE_STRESS_POINT* points) {
    if (!points || n_points <= 0) return;
    // The walls of these four types are laid without a role, so no point can be matched to them
    // and their line stays 0.
    if (p->type == PROFILE_RUNDSTAHL || p->type == PROFILE_ROHR || p->type == PROFILE_HOHLKASTEN ||
        p->type == PROFILE_TRAPEZ)
        return;
    for (const Laid_Line& l : L.Lines()) {
        int flag = 0;
        switch (l.role) {
            case ROLE_WEB: flag = STRESS_POINT_ON_WEB; break;
            case ROLE_TOP: flag = STRESS_POINT_ON_TOP_FLANGE; break;
            case ROLE_BOTTOM: flag = STRESS_POINT_ON_BOTTOM_FLANGE; break;
            default: continue;
        }
        for (int i = 0; i < n_points; ++i) {
            PROFILE_STRESS_POINT& pt = points[i];
            if (pt.id < 0 || (pt.flags & flag) == 0) continue;
            // The product is positive between the two ends whichever way the line runs: for z from
            // 0 to 100 a point at 50 gives 2500 and one at 120 gives -2400. One coordinate is
            // compared, so the point's flag has to name the right wall. The tolerance lets points
            // on an end node through.
            const double on = l.vertical ? (l.z_e - pt.z) * (pt.z - l.z_a) : (l.y_e - pt.y) * (pt.y - l.y_a);
            if (on > -0.001) pt.line = l.number;
        }
    }
}

// Clears rounding noise, so that values such as I_yz of a symmetric section come out as a plain
// zero.
double Zero_Small(double v) { return std::fabs(v) < kTol ? 0.0 : v; }

// Plastic moduli (mm³) of the current, analysed model about the axes at 0 and 90 degrees
// through the centroid, from the plastic limit states of its section mask (outlines with the
// fillets). The modulus is the plastic_1 field (cm³) of the positive-sense blocks 1 and 2.
bool Get_Model_Plastic_Moduli(double* W_pl_y, double* W_pl_z) {
    DWQB_PLASTIC_VALUES v;
    // On failure the outputs are left untouched, so the caller has to look at the result before
    // using them.
    if (!Calc_DWQB_Plastic_Values(&v)) return false;
    *W_pl_y = 1000.0 * v.block[0].plastic_1;
    *W_pl_z = 1000.0 * v.block[1].plastic_1;
    return true;
}

}  // namespace

void Set_Plastic_Modulus_Switch(int on) { g_plastic_switch = on; }
int Get_Plastic_Modulus_Switch() { return g_plastic_switch; }

void Add_Profile_Wall_Line(int line_number, int start_node, int end_node, const DWQB_LINE_PROPS* props_mm) {
    // Works on a copy, so the caller's record stays in mm; with null the default properties go to
    // the model.
    DWQB_LINE_PROPS p;
    if (props_mm) {
        p = *props_mm;  // lengths to cm; the end-face rotations are angles and stay
        p.t_start *= 0.1;
        p.t_end *= 0.1;
        p.sagitta *= 0.1;
        p.rad_start_l *= 0.1;
        p.rad_start_r *= 0.1;
        p.rad_end_l *= 0.1;
        p.rad_end_r *= 0.1;
    }
    Add_DWQB_Line(line_number, DWQB_LINE_WALL, start_node, end_node, &p);
}

int Calc_Profile_Section(STEEL_PROFILE* profile, const STIFFENER_SET* stiffeners, const WALL_GAPS* gaps, int mirror,
                         int n_points, PROFILE_STRESS_POINT* points) {
    if (!profile) return 1;
    // In this mode the record keeps the values it has. Calling Calc_Profile_Section_DWQB directly
    // instead analyses the model that is loaded at the time.
    if (profile->mode == PROFILE_MODE_XAMO) return 0;
    return Calc_Profile_Section_DWQB(profile, stiffeners, gaps, mirror, n_points, points);
}

int Calc_Profile_Section_DWQB(STEEL_PROFILE* p, const STIFFENER_SET* stiffeners, const WALL_GAPS* gaps, int mirror,
                              int n_points, PROFILE_STRESS_POINT* points) {
    if (!p) return 1;
    // All results are cleared first, so a return before the values are filled in leaves zeros and
    // not those of an earlier profile.
    p->A = p->y_s = p->z_s = p->y_M = p->z_M = 0;
    p->I_y = p->I_z = p->I_yz = p->I_T = p->I_w = p->alpha = 0;
    p->W_pl_y = p->W_pl_z = 0;
    if (!points) n_points = 0;
    n_points = std::clamp(n_points, 0, PROFILE_STRESS_POINT_MAX);
    for (int i = 0; i < n_points; ++i)
        if (points[i].id >= 0) points[i].line = 0;

    // Stiffeners count for the flat bar, the I family and the box, gaps also for the
    // rectangular hollow section; every other type ignores both.
    const bool reads_stiffeners =
        p->type == PROFILE_FLACHSTAHL || Is_I_Family_Type(p->type) || p->type == PROFILE_HOHLKASTEN;
    const bool reads_gaps = reads_stiffeners || p->type == PROFILE_RECHTECK;
    Extension X;
    if (reads_stiffeners) X.sets = stiffeners;
    if (reads_gaps) X.gaps = gaps;
    // Records whether stiffeners or gaps are in play, because the closed forms for a plain bar
    // would leave them out.
    bool extended = false;
    for (int k = 0; k < 3; ++k) extended |= !X.Positions(k).empty();
    if (X.gaps)
        for (int g = 0; g < 3; ++g)
            for (int i = 0; i < WALL_GAP_MAX; ++i) extended |= X.gaps->width[g][i] > kTol;

    int status;
    Layout layout;
    // The section is already in the model here: resetting it or laying out walls would destroy it.
    // No layout also means that no stress point receives a line.
    if (p->mode == PROFILE_MODE_XAMO) {
        status = Calc_DWQB_Querschnitt();
    } else {
        // The layout writes straight into the model and numbers from 1, so what an earlier profile
        // left has to go first.
        Reset_DWQB_Model();
        if (!Build_Layout(p, mirror, layout, X)) {
            Calc_DWQB_Querschnitt();  // the empty model refuses the analysis
            return 1;
        }
        Assign_Stress_Points(p, layout, n_points, points);
        status = Calc_DWQB_Querschnitt();

        // Solid bars in closed form; with stress points (or ribs and gaps) the model's values
        // serve instead.
        if (n_points == 0 && !extended && p->type == PROFILE_FLACHSTAHL) {
            const double h = p->h, t = p->t_w;
            // For h = 100 and t = 10: A = 1000 mm², I_y = 833333 mm⁴ and, with the switch on,
            // W_pl_y = 25000 mm³. y_s counts from the edge at the largest y and is therefore
            // negative.
            p->A = h * t;
            p->y_s = -t / 2;
            p->z_s = h / 2;
            p->I_y = t * h * h * h / 12;
            p->I_z = h * t * t * t / 12;
            p->I_T = Calc_Rectangle_Torsion_Constants(t, h, nullptr);
            p->I_w = 0;
            if (g_plastic_switch) {
                p->W_pl_y = t * h * h / 4;
                p->W_pl_z = h * t * t / 4;
            }
            return status;
        }
        // No test for stiffeners or gaps is needed here, since round bars ignore both.
        if (n_points == 0 && p->type == PROFILE_RUNDSTAHL) {
            const double r = p->h / 2;
            p->A = std::numbers::pi * r * r;
            p->y_s = -r;
            p->z_s = r;
            p->I_y = p->I_z = std::numbers::pi * std::pow(r, 4) / 4;
            p->I_T = std::numbers::pi * std::pow(r, 4) / 2;
            p->I_w = 0;
            // A radius of 20 gives 4 * 8000 / 3 = 10667 mm³ about either axis.
            if (g_plastic_switch) p->W_pl_y = p->W_pl_z = 4 * r * r * r / 3;
            return status;
        }
    }

    if (status != 0) return status;
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    const double* v = t->values;
    // An area below 0.001 cm² counts as no section and is reported as an error, with the results
    // still at zero.
    if (v[QV_A] < kTol) return 1;
    // The model works in cm and radians: areas take 100, lengths 10, moments of inertia 1e4 and
    // the warping constant 1e6 to reach mm.
    p->A = v[QV_A] * 100;
    p->y_s = v[QV_Y_S] * 10;
    p->z_s = v[QV_Z_S] * 10;
    p->I_y = v[QV_I_Y] * 1e4;
    p->I_z = v[QV_I_Z] * 1e4;
    p->I_yz = v[QV_I_YZ] * 1e4;
    p->I_T = v[QV_I_T] * 1e4;
    p->I_w = v[QV_I_W] * 1e6;
    p->alpha = v[QV_ALPHA] * kRadToDeg;
    // The shear centre is stored relative to the centroid. The difference uses the model's own
    // coordinates, before y_s is moved to the outer edge below.
    p->y_M = (v[QV_Y_M] - v[QV_Y_S]) * 10;
    p->z_M = (v[QV_Z_M] - v[QV_Z_S]) * 10;

    // y_s measured from the outer edge at the largest y.
    switch (p->type) {
        case PROFILE_FLACHSTAHL: p->y_s -= p->t_w / 2; break;
        // A mirrored angle gets the same y_s as the plain one: for b_fo = 100 and a centroid at y
        // = 30 the plain form gives 30 - 50 = -20 and the mirrored one -50 + 30 = -20.
        case PROFILE_L: p->y_s = mirror ? -p->b_fo / 2 - p->y_s : p->y_s - p->b_fo / 2; break;
        case PROFILE_C:
        case PROFILE_RECHTECK:
        case PROFILE_T:
        case PROFILE_U:
        case PROFILE_Z:
        case PROFILE_HALF_I: p->y_s -= p->b_fo / 2; break;
        case PROFILE_RUNDSTAHL:
        // The circle is laid around the origin, so z_s too has to be set from the top edge instead
        // of being taken from the model.
        case PROFILE_ROHR:
            p->y_s = -p->h / 2;
            p->z_s = p->h / 2;
            break;
        // The wider flange including both overhangs decides where the outer edge lies.
        case PROFILE_HOHLKASTEN: p->y_s -= std::max(2 * p->b_uu + p->b_fu, 2 * p->b_uo + p->b_fo) / 2; break;
        default:
            if (Is_I_Family_Type(p->type)) p->y_s -= std::max(p->b_fo, p->b_fu) / 2;
            break;
    }

    // Rolled fillets thicken the junctions beyond what the wall lines carry in torsion.
    if (p->rolled == 1 && p->mode != PROFILE_MODE_XAMO) {
        if (p->type == PROFILE_L) {
            if (std::max(p->t_fo, p->t_w) < p->r) p->I_T *= 0.99;
        } else if (Is_I_Family_Type(p->type)) {
            // The factor applies when the fillet radius exceeds every plate thickness: t_f = 10.7,
            // t_w = 7.1 and r = 15 give 1.3, while a flange of 16 would leave I_T unchanged.
            if (std::max({p->t_fu, p->t_fo, p->t_w}) < p->r) p->I_T *= 1.3;
        } else if (p->type == PROFILE_C || p->type == PROFILE_T || p->type == PROFILE_U || p->type == PROFILE_Z ||
                   p->type == PROFILE_HALF_I) {
            if (std::max(p->t_fo, p->t_w) < p->r) p->I_T *= 1.12;
        }
    }

    // Done after the factors and the shift of y_s, so that the values are tested in the form in
    // which they are returned.
    p->A = Zero_Small(p->A);
    p->y_s = Zero_Small(p->y_s);
    p->z_s = Zero_Small(p->z_s);
    p->I_y = Zero_Small(p->I_y);
    p->I_z = Zero_Small(p->I_z);
    p->I_yz = Zero_Small(p->I_yz);
    p->I_T = Zero_Small(p->I_T);
    p->I_w = Zero_Small(p->I_w);
    p->alpha = Zero_Small(p->alpha);
    p->y_M = Zero_Small(p->y_M);
    p->z_M = Zero_Small(p->z_M);

    int result = 0;
    if (g_plastic_switch) {
        double Wy = 0, Wz = 0;
        if (!Get_Model_Plastic_Moduli(&Wy, &Wz)) {
            // A failure here is reported, but the elastic values already stored remain and the
            // plastic moduli stay at zero.
            result = 1;
        } else {
            p->W_pl_y = Wy < kTol ? 0 : Wy;
            p->W_pl_z = Wz < kTol ? 0 : Wz;
        }
    }
    // A used point that matched no line, for example one inside a gap, gives 1 although the
    // section values are filled in.
    for (int i = 0; i < n_points; ++i)
        if (points[i].id >= 0 && points[i].line == 0) result = 1;
    return result;
}

void Add_Profile_Stiffener(DWQB_LINE_PROPS* props, const STEEL_PROFILE* stiffener, int* next_node, double t_p,
                           int* next_line, int wall_node, double y, double z, double direction, int vertical) {
    (void)props;  // the lines are built from the stiffener's own record
    // The counters have to hold the next free numbers of the model. Wall node 0 passes this test
    // but adds nothing, because the walls need a foot above 0.
    if (!stiffener || !next_node || !next_line || wall_node < 0 || *next_node < 0 || *next_line < 0) return;
    Counter_Sink sink(next_node, next_line);
    // For two-leg types the caller must have laid both feet with consecutive numbers, the second
    // directly after wall_node.
    const int foot_2 = Is_Two_Leg_Stiffener_Type(stiffener) ? wall_node + 1 : 0;
    Add_Stiffener_Walls(sink, stiffener, t_p, wall_node, foot_2, y, z, direction, vertical);
}

int Is_Two_Leg_Stiffener_Type(const STEEL_PROFILE* s) {
    return s && (s->type == PROFILE_C || s->type == PROFILE_U || s->type == PROFILE_TRAPEZ) ? 1 : 0;
}

void Get_Trapez_Stiffener_Geometry(const STEEL_PROFILE* s, double x, double* angle, double* t_h, double* d_1,
                                   double* d_2) {
    double a = 0, th = 0, d1 = 0, d2 = 0;
    if (s) {
        // The web angle of a trapezoid whatever the record's type says.
        STEEL_PROFILE c = *s;
        // The type is set on a copy, so the caller's record is not changed.
        c.type = PROFILE_TRAPEZ;
        a = Calc_Profile_Web_Angle(&c);
        th = s->t_w / std::cos(a);
        // Sideways run of a leg between the centrelines of wall and outer plate: h = 100, x = 10,
        // t_fo = 6 and tan(a) = 0.2 give 0.2 * 102 = 20.4.
        d1 = std::tan(a) * (s->h + x / 2 - s->t_fo / 2);
        // x is the wall thickness. The wall's centreline lies x / 2 beyond the foot, which widens
        // the stiffener by x * tan(a) over both sides: b_fu = 150, x = 10, tan(a) = 0.2 and th = 6
        // give (150 + 2 - 6) / 2 = 73.
        d2 = (s->b_fu + x * std::tan(a) - th) / 2;
    }
    if (angle) *angle = a;
    if (t_h) *t_h = th;
    if (d_1) *d_1 = d1;
    if (d_2) *d_2 = d2;
}

void Get_Stiffener_Leg_Geometry(const STEEL_PROFILE* s, double x, double* angle, double* t_h, double* d_1,
                                double* d_2) {
    // Each output may be null. Zeros come first so that a single-leg type returns d_2 = 0, which
    // Layout::Wall reads as one foot.
    if (angle) *angle = 0;
    if (t_h) *t_h = 0;
    if (d_1) *d_1 = 0;
    if (d_2) *d_2 = 0;
    if (!s) return;
    if (s->type == PROFILE_C || s->type == PROFILE_U) {
        // Upright legs have no inclination, so the other outputs stay zero; h = 100 and t_fo = 8
        // give 46.
        if (d_2) *d_2 = (s->h - s->t_fo) / 2;
    } else if (s->type == PROFILE_TRAPEZ) {
        Get_Trapez_Stiffener_Geometry(s, x, angle, t_h, d_1, d_2);
    }
}

double Get_Stiffener_Leg_Thickness(const STEEL_PROFILE* s) {
    if (!s) return 0;
    // The flanges of a channel are the legs that stand on the wall, hence the flange thickness.
    if (s->type == PROFILE_C || s->type == PROFILE_U) return s->t_fo;
    // Measured parallel to the wall, which makes an inclined leg thicker than t_w.
    if (s->type == PROFILE_TRAPEZ) return s->t_w / std::cos(Calc_Profile_Web_Angle(s));
    return s->t_w;
}

void Set_Stiffener_Outer_Width_Switch(int on) { g_outer_width_switch = on; }
int Get_Stiffener_Outer_Width_Switch() { return g_outer_width_switch; }

double Get_Stiffener_Foot_Width(const STEEL_PROFILE* s, double x) {
    if (!s) return 0;
    // For h = 100 and t_fo = 8 this is 92 between the leg centrelines, or 100 with the switch on.
    if (s->type == PROFILE_C || s->type == PROFILE_U) return g_outer_width_switch ? s->h : s->h - s->t_fo;
    if (s->type == PROFILE_TRAPEZ) {
        const double a = Calc_Profile_Web_Angle(s);
        // Distance of the leg centrelines at the wall's mid thickness x / 2, twice the d_2 of
        // Get_Trapez_Stiffener_Geometry; the width switch has no effect on this type.
        return s->b_fu + x * std::tan(a) - s->t_w / std::cos(a);
    }
    // A single leg has no distance between feet, so it gives zero unless outer widths are asked
    // for.
    return g_outer_width_switch ? s->t_w : 0;
}
