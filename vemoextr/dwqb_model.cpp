// The current thin-walled section model: nodes, lines, free lists, the one-entry line
// cache, the model status, the copy into the section tables and the line lookups.
#include "vemoextr/dwqb_model.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "vemoextr/dwqb_tables.h"

namespace {

// Everything here works on one shared state. Nodes and lines hang in doubly linked lists in the
// order they were added, while the pools own the records and the free lists hold those a clear has
// released. A line resolves its two node numbers by scanning the node list at the moment it is
// added, so nodes must come first. The lookups by number read the same lists, and the point
// functions then work only on the geometry stored in the line they are given.
struct Model_State {
    int status = DWQB_STATUS_OK;
    DWQB_NODE* first_node = nullptr;
    DWQB_NODE* last_node = nullptr;
    DWQB_NODE* free_nodes = nullptr;  // linked through next
    DWQB_LINE* first_line = nullptr;
    DWQB_LINE* last_line = nullptr;
    DWQB_LINE* free_lines = nullptr;  // linked through next
    int node_count = 0;
    int line_count = 0;
    // Has a meaning only while cached_line is set, so a line numbered 0 is not mistaken for a
    // cache hit after a clear.
    int cached_number = 0;
    DWQB_LINE* cached_line = nullptr;
    // Every record ever made; records are reused, never freed while the program runs.
    std::vector<std::unique_ptr<DWQB_NODE>> node_pool;
    std::vector<std::unique_ptr<DWQB_LINE>> line_pool;
    std::vector<DWQB_CLEAR_FCN> clear_callbacks;
};

// The function-local static is built on first use, so a clear callback can be registered even
// during static initialisation of another module.
Model_State& State() {
    static Model_State state;
    return state;
}

// Hands out a free record before making a new one. A reused record still carries its old contents
// and its free-list link, so the caller must reset it before linking it into the model.
DWQB_NODE* Take_Node_Record() {
    Model_State& m = State();
    if (m.free_nodes != nullptr) {
        DWQB_NODE* n = m.free_nodes;
        m.free_nodes = n->next;
        return n;
    }
    std::unique_ptr<DWQB_NODE> made(new (std::nothrow) DWQB_NODE);
    if (!made) {
        return nullptr;
    }
    DWQB_NODE* raw = made.get();
    try {
        m.node_pool.push_back(std::move(made));
    } catch (...) {
        // When push_back throws, made still owns the record and releases it on return, so nothing
        // leaks and the pool is unchanged.
        return nullptr;
    }
    return raw;
}

DWQB_LINE* Take_Line_Record() {
    Model_State& m = State();
    if (m.free_lines != nullptr) {
        DWQB_LINE* l = m.free_lines;
        m.free_lines = l->next;
        return l;
    }
    std::unique_ptr<DWQB_LINE> made(new (std::nothrow) DWQB_LINE);
    if (!made) {
        return nullptr;
    }
    DWQB_LINE* raw = made.get();
    try {
        m.line_pool.push_back(std::move(made));
    } catch (...) {
        return nullptr;
    }
    return raw;
}

// Covering outline segment of a face and the local coordinate in it for the mapped line
// coordinate u. order lists the three face segments in the order they are tried.
void Face_Point(const DWQB_LINE* line, const int (&order)[3], double u, double* y, double* z) {
    // The last segment in order is the fallback and its range is not tested: a coordinate that
    // neither of the first two covers is evaluated here.
    const DWQB_OUTLINE_SEGMENT* seg = &line->segments[order[2]];
    for (int k = 0; k < 2; ++k) {
        const DWQB_OUTLINE_SEGMENT& c = line->segments[order[k]];
        // The minimum and maximum are needed because s0 exceeds s1 on segments that run from the
        // end node back to the start.
        const double lo = std::fmin(c.s0, c.s1);
        const double hi = std::fmax(c.s0, c.s1);
        if (u >= lo && u <= hi) {
            seg = &c;
            break;
        }
    }
    const double lo = std::fmin(seg->s0, seg->s1);
    const double hi = std::fmax(seg->s0, seg->s1);
    // Clamping keeps the point on the chosen segment, at its nearer end, when u lies outside its
    // range.
    const double uc = std::fmin(hi, std::fmax(lo, u));
    // Inverts the linear run from s0 to s1 into [-1, 1]. With s0 = 1, s1 = 0.6 and u = 0.9 this
    // gives (1.8 - 1.6) / -0.4 = -0.5, a quarter of the way along. A segment without extent in s
    // yields its middle, 0, instead of a division by zero.
    const double local = seg->s1 != seg->s0 ? (2.0 * uc - (seg->s0 + seg->s1)) / (seg->s1 - seg->s0) : 0.0;
    Calc_DWQB_Outline_Point(local, seg, y, z);
}

}  // namespace

void Add_DWQB_Clear_Callback(DWQB_CLEAR_FCN fcn) {
    if (fcn == nullptr) {
        return;
    }
    for (DWQB_CLEAR_FCN f : State().clear_callbacks) {
        if (f == fcn) {
            return;
        }
    }
    State().clear_callbacks.push_back(fcn);
}

void Clear_DWQB_Model() {
    Model_State& m = State();
    // Splices the whole list onto the front of the free list by relinking its tail, without
    // visiting the records. The order matters: the old free head must be attached before it is
    // replaced.
    if (m.last_node != nullptr) {
        m.last_node->next = m.free_nodes;
        m.free_nodes = m.first_node;
    }
    if (m.last_line != nullptr) {
        m.last_line->next = m.free_lines;
        m.free_lines = m.first_line;
    }
    m.first_node = m.last_node = nullptr;
    m.first_line = m.last_line = nullptr;
    m.node_count = 0;
    m.line_count = 0;
    // The cached record is now on the free list and may come back as a different line, so keeping
    // the pointer would let Find_DWQB_Line return the wrong wall.
    m.cached_line = nullptr;
    m.cached_number = 0;
    m.status = DWQB_STATUS_OK;
    // The callbacks run last, so one that looks at the model finds it already empty with status 0.
    // The registrations themselves survive the clear.
    for (DWQB_CLEAR_FCN f : m.clear_callbacks) {
        f();
    }
}

void Reset_DWQB_Model() {
    Clear_DWQB_Model();
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    std::memset(t->name, 0, sizeof t->name);
    t->name[0] = ' ';
    for (double& v : t->values) {
        v = 0.0;
    }
    t->cell_count = 0;
    t->flags = 0;
    t->section_id[0] = t->section_id[1] = t->section_id[2] = -1;
    t->node_count = 0;
    t->line_count = 0;
    t->model_type = 0;  // the tables hold no valid section now
}

void Add_DWQB_Node(int number, double y, double z) {
    Model_State& m = State();
    DWQB_NODE* n = Take_Node_Record();
    if (n == nullptr) {
        std::printf("Add_DWQB_Node: Speicherfehler, Knoten %d\n", number);
        Set_DWQB_Model_Status(DWQB_STATUS_EMPTY);
        return;
    }
    *n = DWQB_NODE{};
    // The reset has also cleared next, which in a reused record pointed into the free list; the
    // new tail must end the node list.
    n->number = number;
    n->y = y;
    n->z = z;
    n->prev = m.last_node;
    if (m.last_node != nullptr) {
        m.last_node->next = n;
    } else {
        m.first_node = n;
    }
    m.last_node = n;
    ++m.node_count;
}

void Add_DWQB_Line(int number, int kind, int start_node_number, int end_node_number, const DWQB_LINE_PROPS* props) {
    Model_State& m = State();
    DWQB_LINE* l = Take_Line_Record();
    if (l == nullptr) {
        std::printf("Add_DWQB_Line: Speicherfehler, Linie %d\n", number);
        Set_DWQB_Model_Status(DWQB_STATUS_EMPTY);
        return;
    }
    *l = DWQB_LINE{};
    // The line is linked and counted before its nodes are looked up, so one with an unknown node
    // number stays in the list with a null end.
    l->prev = m.last_line;
    if (m.last_line != nullptr) {
        m.last_line->next = l;
    } else {
        m.first_line = l;
    }
    m.last_line = l;
    ++m.line_count;

    const DWQB_LINE_PROPS p = props != nullptr ? *props : DWQB_LINE_PROPS{};
    l->t_mean = (p.t_start + p.t_end) * 0.5;
    l->number = number;
    l->kind = kind;
    l->t_start = p.t_start;
    l->t_end = p.t_end;
    l->rot_start = p.rot_start;
    l->rot_end = p.rot_end;
    l->rad_start_l = p.rad_start_l;
    l->rad_start_r = p.rad_start_r;
    l->rad_end_l = p.rad_end_l;
    l->rad_end_r = p.rad_end_r;

    // The whole list is walked: with duplicate numbers the last node wins, every match counts.
    for (DWQB_NODE* n = m.first_node; n != nullptr; n = n->next) {
        // Two independent tests rather than an else branch: a line naming the same node at both
        // ends attaches to it twice and raises line_count by 2.
        if (n->number == start_node_number) {
            l->start_node = n;
            ++n->line_count;
        }
        if (n->number == end_node_number) {
            l->end_node = n;
            ++n->line_count;
        }
    }
    // Without both nodes there is no geometry to derive, and outline, length and area keep the
    // defaults of the fresh record.
    if (l->start_node != nullptr && l->end_node != nullptr) {
        Init_Line_Outline(l->start_node->y, l->start_node->z, l->end_node->y, l->end_node->z, p.sagitta, p.t_start,
                          p.t_end, 0.001, &l->outline);
        l->length = l->outline.length;
        // Thicknesses 0.8 and 1.2 give t_mean 1.0, so a length of 10 yields an area of 10.
        l->area = l->t_mean * l->length;
    } else {
        Set_DWQB_Model_Status(DWQB_STATUS_UNKNOWN_NODE);
    }
}

// The remaining properties keep their zero defaults, which makes a straight wall with unrotated
// end faces and no fillets.
void Add_DWQB_Line_Thickness(int number, int start_node_number, int end_node_number, double t) {
    DWQB_LINE_PROPS p;
    p.t_start = t;
    p.t_end = t;
    Add_DWQB_Line(number, DWQB_LINE_WALL, start_node_number, end_node_number, &p);
}

int Copy_DWQB_Model_to_Tables() {
    Model_State& m = State();
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    t->node_count = 0;
    // Zeroed before the node loop because its early return must not leave old lines that refer to
    // the new node rows.
    t->line_count = 0;
    int k = 0;
    for (DWQB_NODE* n = m.first_node; n != nullptr; n = n->next) {
        if (k >= QUERSCHNITT_MAX_NODES) {
            n->work = QUERSCHNITT_MAX_NODES;
            t->node_count = QUERSCHNITT_MAX_NODES;
            return 1;
        }
        t->node_number[k] = n->number;
        t->node_y[k] = static_cast<float>(n->y);
        t->node_z[k] = static_cast<float>(n->z);
        // The line loop below reads this row index to translate node pointers into table rows. The
        // analysis uses the same field as scratch, so the index holds only until then.
        n->work = k;
        ++k;
    }
    t->node_count = k;
    int i = 0;
    for (DWQB_LINE* l = m.first_line; l != nullptr; l = l->next) {
        // Reached with a line still in hand, so a model that exactly fills the table ends the loop
        // normally and returns 0.
        if (i >= QUERSCHNITT_MAX_LINES) {
            t->line_count = QUERSCHNITT_MAX_LINES;
            return 1;
        }
        t->line_number[i] = l->number;
        // Row -1 marks an end whose node number was not found.
        t->line_start[i] = l->start_node != nullptr ? l->start_node->work : -1;
        t->line_end[i] = l->end_node != nullptr ? l->end_node->work : -1;
        t->line_thickness[i] = static_cast<float>(l->t_mean);
        ++i;
    }
    t->line_count = i;
    return 0;
}

// A failed search leaves the cache as it was. Adding a line does not invalidate the cache either,
// because new lines go to the tail and the first match in list order stays the same.
DWQB_LINE* Find_DWQB_Line(int number) {
    Model_State& m = State();
    if (m.cached_line != nullptr && m.cached_number == number) {
        return m.cached_line;
    }
    for (DWQB_LINE* l = m.first_line; l != nullptr; l = l->next) {
        if (l->number == number) {
            m.cached_line = l;
            m.cached_number = number;
            return l;
        }
    }
    return nullptr;
}

DWQB_OUTLINE_SEGMENT* Get_DWQB_Line_Outline(int number) {
    DWQB_LINE* l = Find_DWQB_Line(number);
    return l != nullptr ? &l->segments[0] : nullptr;
}

int Get_DWQB_Line_Kind(const DWQB_LINE* line) { return line != nullptr ? line->kind : 0; }

// Scans the list directly and neither uses nor changes the line cache.
int Get_DWQB_Line_Warping_Ordinates(int number, double* omega_start, double* omega_end) {
    for (DWQB_LINE* l = State().first_line; l != nullptr; l = l->next) {
        if (l->number == number) {
            if (omega_start != nullptr) {
                *omega_start = l->omega_start;
            }
            if (omega_end != nullptr) {
                *omega_end = l->omega_end;
            }
            return 1;
        }
    }
    return 0;
}

void Calc_DWQB_Outline_Point(double s, const DWQB_OUTLINE_SEGMENT* seg, double* y, double* z) {
    double py = 0.0, pz = 0.0;
    if (seg != nullptr) {
        if ((seg->flags & DWQB_SEG_ARC) == 0) {
            // Linear between the end points: y0 = 2, y1 = 6 and s = -0.5 give (1.5 * 2 + 0.5 * 6)
            // / 2 = 3. Since s is not clamped, values beyond [-1, 1] extrapolate.
            py = ((1.0 - s) * seg->y0 + (1.0 + s) * seg->y1) / 2.0;
            pz = ((1.0 - s) * seg->z0 + (1.0 + s) * seg->z1) / 2.0;
        } else if (seg->line != nullptr) {
            // An arc that belongs to a line is interpolated in the line's own coordinates, along s
            // and offset a, so the point follows the curved wall instead of the chord.
            const double ls = ((1.0 - s) * seg->s0 + (1.0 + s) * seg->s1) / 2.0;
            const double la = ((1.0 - s) * seg->a0 + (1.0 + s) * seg->a1) / 2.0;
            Line_Outline_Point(ls, la, &seg->line->outline, &py, &pz);
        } else {
            // An arc without a line is rebuilt from its end points and sagitta with zero
            // thickness, so its centre line is the arc itself.
            DWQB_LINE_OUTLINE arc;
            Init_Line_Outline(seg->y0, seg->z0, seg->y1, seg->z1, seg->sagitta, 0.0, 0.0, 0.001, &arc);
            Line_Centre_Point(&arc, &py, &pz, s);
        }
    }
    if (y != nullptr) {
        *y = py;
    }
    if (z != nullptr) {
        *z = pz;
    }
}

// Finds a point on the face and a point on the centre line at the same fraction of the wall, then
// blends them by |a|. The ten segments must have been built beforehand, as Add_DWQB_Line leaves
// them at their defaults.
void Calc_DWQB_Line_Point(const DWQB_LINE* line, double s, double a, double* y, double* z) {
    double py = 0.0, pz = 0.0;
    if (line != nullptr) {
        const DWQB_OUTLINE_SEGMENT* sg = line->segments;
        double fy = 0.0, fz = 0.0, cy = 0.0, cz = 0.0;
        // Turns s from [-1, 1] into a fraction from 0 to 1, which is applied to the face range and
        // the centre range separately because the two may end at different coordinates.
        const double f = (s + 1.0) / 2.0;
        if (a > 0.0) {
            // Side a = +1: segments 6 to 8 run from the end node back to the start.
            const double lo = sg[8].s1, hi = sg[6].s0;
            static constexpr int order[3] = {8, 7, 6};
            // With lo = -0.9 and hi = 0.8, s = 0 gives the mapped coordinate -0.05, the middle of
            // the face rather than of the whole line.
            Face_Point(line, order, lo + f * (hi - lo), &fy, &fz);
            const double clo = sg[9].s1, chi = sg[5].s0;
            Line_Centre_Point(&line->outline, &cy, &cz, clo + f * (chi - clo));
        } else {
            const double lo = sg[1].s0, hi = sg[3].s1;
            static constexpr int order[3] = {1, 2, 3};
            Face_Point(line, order, lo + f * (hi - lo), &fy, &fz);
            const double clo = sg[0].s0, chi = sg[4].s1;
            Line_Centre_Point(&line->outline, &cy, &cz, clo + f * (chi - clo));
        }
        // An offset of 0.5 lands halfway between centre line and face. At a = 0 the face point
        // drops out, and the centre range is that of segments 0 and 4.
        const double w = std::fabs(a);
        py = cy + w * (fy - cy);
        pz = cz + w * (fz - cz);
    }
    if (y != nullptr) {
        *y = py;
    }
    if (z != nullptr) {
        *z = pz;
    }
}

// Evaluates s on the line's own geometry without the end ranges of the segments, so it needs only
// a line whose two nodes were found.
void Calc_DWQB_Line_Centre_Point(const DWQB_LINE* line, double s, double* y, double* z) {
    if (line == nullptr) {
        if (y != nullptr) *y = 0.0;
        if (z != nullptr) *z = 0.0;
        return;
    }
    Line_Centre_Point(&line->outline, y, z, s);
}

// Works from the line's outline geometry, not from its segments, so a point from
// Calc_DWQB_Line_Point need not map back to the same s and a.
void Calc_DWQB_Line_Coordinates(const DWQB_LINE* line, double y, double z, double* s, double* a) {
    if (line == nullptr) {
        if (s != nullptr) *s = 0.0;
        if (a != nullptr) *a = 0.0;
        return;
    }
    Line_Outline_Coords(y, z, &line->outline, s, a);
}

DWQB_NODE* Get_DWQB_First_Node() { return State().first_node; }
DWQB_LINE* Get_DWQB_First_Line() { return State().first_line; }
int Get_DWQB_Node_Count() { return State().node_count; }
int Get_DWQB_Line_Count() { return State().line_count; }
int Get_DWQB_Model_Status() { return State().status; }

void Set_DWQB_Model_Status(int status) {
    Model_State& m = State();
    // The first problem is the one reported. Passing DWQB_STATUS_OK cannot lift a standing status;
    // Clear_DWQB_Model does that.
    if (m.status == DWQB_STATUS_OK) {
        m.status = status;
    }
}
