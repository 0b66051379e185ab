// Wall models built node by node and from parametric shapes; their outlines.
#include "vemoextr/profil_shapes.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/profil_manager.h"

namespace {

// Wall model lines carry their end angles in degrees, while the analysis input takes them in
// radians.
constexpr double kDegToRad = std::numbers::pi / 180.0;

// Node with its line count, as the builders lay them out.
void Node(PROFILE_WALL_MODEL* m, int i, int count, double y, double z) {
    m->nodes[i]->line_count = count;
    m->nodes[i]->y = y;
    m->nodes[i]->z = z;
}

// Straight line of constant thickness without fillets (the builders' lines); the node line
// counts are laid out by Node.
void Line(PROFILE_WALL_MODEL* m, int i, int s, int e, double t, double sagitta = 0.0) {
    // Writes only the ends, thickness and sagitta. The end angles and fillet radii stay as
    // New_Wall_Model left them, and the node counts are not raised here, unlike in
    // Set_Wall_Model_Line.
    WALL_MODEL_LINE* l = m->lines[i];
    l->start = s;
    l->end = e;
    l->t_start = l->t_end = t;
    l->sagitta = sagitta;
}

// Nodes (line count; y, z) and lines (start, end, thickness) of a table.
struct N {
    // Number of line ends meeting at the node: 1 at a free tip, 2 at a corner, 3 where a web meets
    // a flange that runs on. It must agree with the line table, as nothing checks it, and a node
    // with 0 would be left out of the analysis.
    int count;
    double y, z;
};
// s and e are zero-based positions in the node table that is passed along with the lines.
struct L {
    int s, e;
    double t;
};

// Returns nullptr when New_Wall_Model delivers no model, so callers that change the result
// afterwards must test it first. The table order becomes the node and line numbering.
PROFILE_WALL_MODEL* Build(const std::vector<N>& nodes, const std::vector<L>& lines) {
    PROFILE_WALL_MODEL* m = New_Wall_Model(static_cast<int>(nodes.size()), static_cast<int>(lines.size()));
    if (m == nullptr) return nullptr;
    for (size_t i = 0; i < nodes.size(); ++i) Node(m, static_cast<int>(i), nodes[i].count, nodes[i].y, nodes[i].z);
    for (size_t i = 0; i < lines.size(); ++i) Line(m, static_cast<int>(i), lines[i].s, lines[i].e, lines[i].t);
    return m;
}

// Resets the pointers and the count as well, so a second call does no harm and a line without an
// outline is recognisable by its zero count. The arrays must come from malloc.
void Free_Outline(WALL_MODEL_LINE* l) {
    std::free(l->outline_y);
    std::free(l->outline_z);
    l->outline_y = l->outline_z = nullptr;
    l->outline_count = 0;
}

}  // namespace

// Moves the node only. Its line count is left alone, so a node takes part in the analysis only
// once a line has been attached to it.
int Set_Wall_Model_Node(PROFILE_WALL_MODEL* m, int index, double y, double z) {
    if (m == nullptr || index < 0 || index >= m->node_count) return 0;
    m->nodes[index]->y = y;
    m->nodes[index]->z = z;
    return 1;
}

// Sets all values of one line and registers it at both end nodes. Each successful call raises the
// counts again, so a line should be set once per model.
int Set_Wall_Model_Line(PROFILE_WALL_MODEL* m, int index, int start, int end, double sagitta, double t_start,
                        double t_end, double angle_start, double angle_end, double r_left_start, double r_left_end,
                        double r_right_start, double r_right_end) {
    if (m == nullptr || index < 0 || index >= m->line_count) return 0;
    // Both ends are checked before anything is written, so a refused call leaves the model and its
    // counts unchanged.
    if (start < 0 || start >= m->node_count || end < 0 || end >= m->node_count) return 0;
    WALL_MODEL_LINE* l = m->lines[index];
    l->start = start;
    l->end = end;
    l->sagitta = sagitta;
    l->t_start = t_start;
    l->t_end = t_end;
    l->angle_start = angle_start;
    l->angle_end = angle_end;
    l->r_left_start = r_left_start;
    l->r_left_end = r_left_end;
    l->r_right_start = r_right_start;
    l->r_right_end = r_right_end;
    ++m->nodes[start]->line_count;
    ++m->nodes[end]->line_count;
    return 1;
}

// Transfers the model into the shared state of the DWQB analysis and runs it. Results are read
// from that state afterwards, so they have to be fetched before another model is analysed.
void Analyse_Wall_Model(const PROFILE_WALL_MODEL* m) {
    if (m == nullptr) return;
    // The analysis keeps its model between calls; without clearing, nodes and lines of the
    // previous one would mix with these.
    Clear_DWQB_Model();
    // Nodes without lines are skipped, but the others keep their index as number, so the start and
    // end indices of the lines remain valid despite gaps.
    for (int i = 0; i < m->node_count; ++i)
        if (m->nodes[i]->line_count != 0) Add_DWQB_Node(i, m->nodes[i]->y, m->nodes[i]->z);
    for (int j = 0; j < m->line_count; ++j) {
        const WALL_MODEL_LINE* l = m->lines[j];
        DWQB_LINE_PROPS p;
        p.t_start = l->t_start;
        p.t_end = l->t_end;
        p.sagitta = l->sagitta;
        p.rot_start = l->angle_start * kDegToRad;
        p.rot_end = l->angle_end * kDegToRad;
        p.rad_start_l = l->r_left_start;
        p.rad_start_r = l->r_right_start;
        p.rad_end_l = l->r_left_end;
        p.rad_end_r = l->r_right_end;
        Add_DWQB_Line(j, DWQB_LINE_WALL, l->start, l->end, &p);
    }
    // The outlines come from the outline path of the analysis.
    const int extended = Get_DWQB_Extended_Switch();
    // The switch is global to the analysis, so the caller's setting is put back after the run.
    Set_DWQB_Extended_Switch(1);
    Calc_DWQB_Querschnitt();
    Set_DWQB_Extended_Switch(extended);
}

// Replaces the outline of each line by points sampled from the analysed segments and sets the
// model's bounding box from them. The arrays belong to the lines.
void Calc_Wall_Model_Outline(PROFILE_WALL_MODEL* m) {
    if (m == nullptr) return;
    Analyse_Wall_Model(m);
    bool first = true;
    double y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    for (int j = 0; j < m->line_count; ++j) {
        WALL_MODEL_LINE* l = m->lines[j];
        // Old points are dropped before the segment query, so a line that now yields no outline
        // does not keep a stale one.
        Free_Outline(l);
        const DWQB_OUTLINE_SEGMENT* seg = Get_DWQB_Line_Outline(j);
        if (seg == nullptr) continue;
        std::vector<double> ys, zs;
        for (int k = 0; k < DWQB_SEGMENTS_PER_LINE; ++k) {
            const DWQB_OUTLINE_SEGMENT& sg = seg[k];
            if ((sg.flags & DWQB_SEG_SET) == 0 || (sg.flags & DWQB_SEG_EMPTY) != 0) continue;
            int points = 1;
            // A straight segment gives just its start point. An arc is divided into n_sub steps,
            // or twice as many for segments 2 and 7.
            if ((sg.flags & DWQB_SEG_ARC) != 0 && sg.n_sub > 1) points = (k == 2 || k == 7) ? 2 * sg.n_sub : sg.n_sub;
            for (int i = 0; i < points; ++i) {
                // The parameter runs from -1 towards 1 and leaves out the end point. With 4 points
                // s is -1, -0.5, 0 and 0.5.
                const double s = points > 1 ? -1.0 + 2.0 * i / points : -1.0;
                double y = 0.0, z = 0.0;
                Calc_DWQB_Outline_Point(s, &sg, &y, &z);
                ys.push_back(y);
                zs.push_back(z);
            }
        }
        if (ys.empty()) continue;
        const size_t n = ys.size();
        l->outline_y = static_cast<double*>(std::malloc(n * sizeof(double)));
        l->outline_z = static_cast<double*>(std::malloc(n * sizeof(double)));
        // If either allocation fails, the other array is released too and the line adds nothing to
        // the bounding box.
        if (l->outline_y == nullptr || l->outline_z == nullptr) {
            Free_Outline(l);
            continue;
        }
        std::copy(ys.begin(), ys.end(), l->outline_y);
        std::copy(zs.begin(), zs.end(), l->outline_z);
        l->outline_count = static_cast<int>(n);
        for (size_t i = 0; i < n; ++i) {
            // The first point starts the box. Starting from zero would wrongly pull the origin
            // into sections that lie away from it.
            if (first) {
                y0 = y1 = ys[i];
                z0 = z1 = zs[i];
                first = false;
            } else {
                y0 = std::min(y0, ys[i]);
                y1 = std::max(y1, ys[i]);
                z0 = std::min(z0, zs[i]);
                z1 = std::max(z1, zs[i]);
            }
        }
    }
    // Without a single outline point all four limits are 0.
    m->y_min = y0;
    m->y_max = y1;
    m->z_min = z0;
    m->z_max = z1;
}

// Nodes lie on the wall centre lines, with z running down from the top edge. e is the distance of
// a web centre from the flange edge; the flange projects only if e exceeds half the web thickness.
// With b = 300, t_w = 10 and e = 20 the webs stand at y = 280 and 20 and the flange projects 15
// beyond each web face.
PROFILE_WALL_MODEL* Make_Box_Wall_Model(double h, double b, double t_f, double t_w, double e) {
    const double H = t_w / 2.0, z1 = t_f / 2.0, z2 = h - t_f / 2.0;
    if (e > H)
        return Build(
            {{1, b, z1}, {3, b - e, z1}, {3, e, z1}, {1, 0, z1}, {1, b, z2}, {3, b - e, z2}, {3, e, z2}, {1, 0, z2}},
            {{0, 1, t_f}, {1, 2, t_f}, {2, 3, t_f}, {4, 5, t_f}, {5, 6, t_f}, {6, 7, t_f}, {1, 5, t_w}, {2, 6, t_w}});
    return Build({{2, b, z1}, {2, 0, z1}, {2, b, z2}, {2, 0, z2}},
                 {{0, 1, t_f}, {2, 3, t_f}, {0, 2, t_w}, {1, 3, t_w}});
}

// Top plate on two webs, each web with its own lower flange. g places the web centres from the
// plate edges, p is the reach of a lower flange outwards from the web centre, and l its whole
// width when it projects outwards.
PROFILE_WALL_MODEL* Make_Twin_Web_Wall_Model(double h, double b, double t_o, double t_u, double t_w, double g, double p,
                                             double l) {
    const double H = t_w / 2.0, zt = t_o / 2.0, zb = h - t_u / 2.0;
    const bool overhang = g > H, outward = p > H;
    // An inner part exists only if the flange passes the inner web face. With t_w = 10 and p = 30,
    // l = 100 leaves a tip 70 inside the web centre, while l = 35 ends flush with the face and
    // gets no inner line.
    const bool inward = outward ? l > p + H : l > t_w;
    if (overhang) {
        const std::vector<N> top = {{1, b, zt}, {3, b - g, zt}, {3, g, zt}, {1, 0, zt}};
        const std::vector<L> top_lines = {{0, 1, t_o}, {1, 2, t_o}, {2, 3, t_o}};
        // The four top nodes keep indices 0 to 3 in every overhang case, so the lower nodes
        // appended below start at 4.
        std::vector<N> n = top;
        std::vector<L> k = top_lines;
        if (outward && inward) {
            // Right flange first, from outer to inner tip (4 to 6), then the left one from inner
            // to outer tip (7 to 9). The webs therefore end at nodes 5 and 8.
            n.insert(n.end(), {{1, b - g + p, zb},
                               {3, b - g, zb},
                               {1, b - g + p - l, zb},
                               {1, g + l - p, zb},
                               {3, g, zb},
                               {1, g - p, zb}});
            k.insert(k.end(), {{1, 5, t_w}, {2, 8, t_w}, {4, 5, t_u}, {5, 6, t_u}, {7, 8, t_u}, {8, 9, t_u}});
        } else if (outward) {
            n.insert(n.end(), {{1, b - g + p, zb}, {2, b - g, zb}, {2, g, zb}, {1, g - p, zb}});
            k.insert(k.end(), {{1, 5, t_w}, {2, 6, t_w}, {4, 5, t_u}, {6, 7, t_u}});
        } else if (inward) {
            n.insert(n.end(), {{2, b - g, zb}, {1, b - g - l, zb}, {1, g + l, zb}, {2, g, zb}});
            k.insert(k.end(), {{1, 4, t_w}, {2, 7, t_w}, {4, 5, t_u}, {6, 7, t_u}});
        } else {
            // No lower flanges: the webs run to the full height h as free ends instead of stopping
            // at a flange centre line.
            n.insert(n.end(), {{1, b - g, h}, {1, g, h}});
            k.insert(k.end(), {{1, 4, t_w}, {2, 5, t_w}});
        }
        return Build(n, k);
    }
    // Without an overhang the web faces are flush with the plate edges, so the web centres lie at
    // H from each edge and the plate ends become corners of two lines.
    if (outward && inward)
        return Build({{2, b - H, zt},
                      {2, H, zt},
                      {1, b - H + p, zb},
                      {3, b - H, zb},
                      {1, b - H + p - l, zb},
                      {1, l + H - p, zb},
                      {3, H, zb},
                      {1, H - p, zb}},
                     {{0, 1, t_o}, {0, 3, t_w}, {1, 6, t_w}, {2, 3, t_u}, {3, 4, t_u}, {5, 6, t_u}, {6, 7, t_u}});
    if (outward)
        return Build({{2, b - H, zt}, {2, H, zt}, {1, b - H + p, zb}, {2, b - H, zb}, {2, H, zb}, {1, H - p, zb}},
                     {{0, 1, t_o}, {0, 3, t_w}, {1, 4, t_w}, {2, 3, t_u}, {4, 5, t_u}});
    if (inward)
        return Build({{2, b - H, zt}, {2, H, zt}, {2, b - H, zb}, {1, b - l, zb}, {1, l, zb}, {2, H, zb}},
                     {{0, 1, t_o}, {0, 2, t_w}, {1, 5, t_w}, {2, 3, t_u}, {4, 5, t_u}});
    return Build({{2, b - H, zt}, {2, H, zt}, {1, b - H, h}, {1, H, h}}, {{0, 1, t_o}, {0, 2, t_w}, {1, 3, t_w}});
}

PROFILE_WALL_MODEL* Make_Box_Girder_Wall_Model(double h, double b, double t_o, double t_u, double t_w, double g,
                                               double z_u) {
    const double H = t_w / 2.0, zt = t_o / 2.0;
    // z_u is the height of the lower plate's centre above the bottom edge. With h = 500, t_u = 20
    // and z_u = 50 the plate lies at z = 450 and web stubs go on to 500. Up to z_u = 10 it closes
    // the bottom at z = 490.
    const bool raised = z_u > t_u / 2.0;
    const double zp = raised ? h - z_u : h - t_u / 2.0;
    if (g > H) {
        if (raised)
            return Build({{1, b, zt},
                          {3, b - g, zt},
                          {3, g, zt},
                          {1, 0, zt},
                          {3, b - g, zp},
                          {3, g, zp},
                          {1, b - g, h},
                          {1, g, h}},
                         {{0, 1, t_o},
                          {1, 2, t_o},
                          {2, 3, t_o},
                          {1, 4, t_w},
                          {2, 5, t_w},
                          {4, 6, t_w},
                          {5, 7, t_w},
                          {4, 5, t_u}});
        return Build({{1, b, zt}, {3, b - g, zt}, {3, g, zt}, {1, 0, zt}, {2, b - g, zp}, {2, g, zp}},
                     {{0, 1, t_o}, {1, 2, t_o}, {2, 3, t_o}, {1, 4, t_w}, {2, 5, t_w}, {4, 5, t_u}});
    }
    if (raised)
        return Build({{2, b - H, zt}, {2, H, zt}, {3, b - H, zp}, {3, H, zp}, {1, b - H, h}, {1, H, h}},
                     {{0, 1, t_o}, {0, 2, t_w}, {1, 3, t_w}, {2, 4, t_w}, {3, 5, t_w}, {2, 3, t_u}});
    return Build({{2, b - H, zt}, {2, H, zt}, {2, b - H, zp}, {2, H, zp}},
                 {{0, 1, t_o}, {0, 2, t_w}, {1, 3, t_w}, {2, 3, t_u}});
}

PROFILE_WALL_MODEL* Make_Mono_I_Wall_Model(double h, double b_o, double b_u, double t_fo, double t_fu, double t_w) {
    // Both flanges are centred on one web axis, and the wider one spans from y = 0. For b_o = 200
    // and b_u = 300 the axis is at 150, the top flange runs from 250 to 50 and the bottom one from
    // 300 to 0.
    const double ym = std::max(b_o, b_u) / 2.0, z1 = t_fo / 2.0, z2 = h - t_fu / 2.0;
    return Build({{1, ym + b_o / 2, z1},
                  {3, ym, z1},
                  {1, ym - b_o / 2, z1},
                  {1, ym + b_u / 2, z2},
                  {3, ym, z2},
                  {1, ym - b_u / 2, z2}},
                 {{0, 1, t_fo}, {1, 2, t_fo}, {1, 4, t_w}, {3, 4, t_fu}, {4, 5, t_fu}});
}

// Closed ring of four centre lines with sharp corners; the corner radii of a rolled tube are not
// modelled.
PROFILE_WALL_MODEL* Make_Rect_Hollow_Wall_Model(double h, double b, double t_f, double t_w) {
    return Build(
        {{2, b - t_w / 2, t_f / 2}, {2, t_w / 2, t_f / 2}, {2, b - t_w / 2, h - t_f / 2}, {2, t_w / 2, h - t_f / 2}},
        {{0, 1, t_f}, {2, 3, t_f}, {0, 2, t_w}, {1, 3, t_w}});
}

PROFILE_WALL_MODEL* Make_Channel_Wall_Model(double h, double b, double t_f, double t_w) {
    // The web is on the right and the flange tips point to y = 0.
    const double yw = b - t_w / 2.0;
    return Build({{2, yw, t_f / 2}, {1, 0, t_f / 2}, {2, yw, h - t_f / 2}, {1, 0, h - t_f / 2}},
                 {{0, 1, t_f}, {2, 3, t_f}, {0, 2, t_w}});
}

PROFILE_WALL_MODEL* Make_Tee_Wall_Model(double h, double b, double t_f, double t_w) {
    // The stem starts at the flange centre line, not its lower face, so that it shares a node with
    // both flange halves.
    return Build({{1, b, t_f / 2}, {3, b / 2, t_f / 2}, {1, 0, t_f / 2}, {1, b / 2, h}},
                 {{0, 1, t_f}, {1, 2, t_f}, {1, 3, t_w}});
}

// The heel is at the bottom right, with the upright leg ending at z = 0 and the flat leg at y = 0.
// Make_Angle_Outline instead puts the heel at the origin.
PROFILE_WALL_MODEL* Make_Angle_Wall_Model(double h, double b, double t_h, double t_v) {
    return Build({{1, b - t_v / 2, 0}, {2, b - t_v / 2, h - t_h / 2}, {1, 0, h - t_h / 2}}, {{0, 1, t_v}, {1, 2, t_h}});
}

// The upper flange goes right and the lower one left, each b / 2 long from the web centre line;
// t_w does not affect the node positions.
PROFILE_WALL_MODEL* Make_Z_Wall_Model(double h, double b, double t_f, double t_w) {
    return Build({{1, b, t_f / 2}, {2, b / 2, t_f / 2}, {2, b / 2, h - t_f / 2}, {1, 0, h - t_f / 2}},
                 {{0, 1, t_f}, {2, 3, t_f}, {1, 2, t_w}});
}

PROFILE_WALL_MODEL* Make_Oval_Hollow_Wall_Model(double h, double b, double t) {
    // Circle as two half arcs. For h = 100 and t = 10 the nodes are at y = 95 and 5, and the
    // sagitta of 45 is half the chord of 90. Both arcs share one sign because their chords run in
    // opposite directions, which puts them on opposite sides.
    if (b == h) {
        PROFILE_WALL_MODEL* m = Build({{2, b - t / 2, h / 2}, {2, t / 2, h / 2}}, {{0, 1, t}, {1, 0, t}});
        if (m == nullptr) return nullptr;
        m->lines[0]->sagitta = m->lines[1]->sagitta = -(h - t) / 2.0;
        return m;
    }
    // Half axes of the centre-line ellipse: a upright, bb across. The fitted point (yp, zp), where
    // two arcs meet, is mirrored into all four quadrants.
    const double a = (h - t) / 2.0, bb = (b - t) / 2.0;
    double yp = 0, zp = 0, sb = 0, sa = 0;
    Fit_Elliptic_Quadrant_Arcs(a, bb, &yp, &zp, &sb, &sa);
    PROFILE_WALL_MODEL* m = Build({{2, b / 2 + yp, h / 2 + zp},
                                   {2, b / 2 - yp, h / 2 + zp},
                                   {2, b / 2 - yp, h / 2 - zp},
                                   {2, b / 2 + yp, h / 2 - zp}},
                                  {{0, 1, t}, {1, 2, t}, {2, 3, t}, {3, 0, t}});
    if (m == nullptr) return nullptr;
    // Rise of each arc from its chord to the vertex: a - zp for the upper and lower arcs, bb - yp
    // for the side arcs. The ring is passed through in one sense, so all signs agree.
    m->lines[0]->sagitta = m->lines[2]->sagitta = -(a - zp);
    m->lines[1]->sagitta = m->lines[3]->sagitta = -(bb - yp);
    return m;
}

// Upright strip whose centre line at t / 2 lets it fill y from 0 to t.
PROFILE_WALL_MODEL* Make_Flat_Wall_Model(double h, double t) {
    return Build({{1, t / 2, 0}, {1, t / 2, h}}, {{0, 1, t}});
}
