// Triangulation of the wall outlines of the current thin-walled section, and the stresses at
// its nodes.
#include "vemoextr/dwqbtri.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/mem.h"
#include "ubtools/ubko.h"
#include "printlist/uboliplot.h"
#include "vemoextr/dwqb_geometry.h"
#include "vemoextr/dwqb_hooks.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_tables.h"

namespace {

// Each wall line of the section's line table is turned into a fan-like mesh of triangles, and the
// stresses at the mesh nodes are then linear sums of stored coefficients and given forces. The
// build walks the table rows, and for each one a Builder lays up to three strips (start region,
// end region, middle) that hand their boundary nodes to each other by index. Node and triangle
// arrays grow during the build, so nodes are passed around as indices and not as pointers. The
// stress queries share one scan that differs only in its node filter. Sampling and plotting do not
// use the mesh; they evaluate the outline segments directly.
constexpr int kGrowBy = 20;
constexpr int kNone = -1;  // a corner node that does not exist (yet)

// A segment has to be set and also not marked empty. The strips, the sampling and the plot all ask
// this before they evaluate a segment.
bool Segment_Valid(const DWQB_OUTLINE_SEGMENT& seg) {
    return (seg.flags & DWQB_SEG_SET) != 0 && (seg.flags & DWQB_SEG_EMPTY) == 0;
}

// Grows an array of T by kGrowBy entries when it is full. false when the size would
// overflow (the allocation wrapper itself ends the program when memory runs out).
template <class T>
bool Make_Room(T*& array, int count, int& capacity) {
    // Callers raise the count only after writing the entry, so count == capacity means full.
    if (count < capacity) return true;
    // Tested before the addition, because signed overflow in capacity + kGrowBy would be
    // undefined.
    if (capacity > INT_MAX - kGrowBy) return false;
    const int grown = capacity + kGrowBy;
    if (static_cast<std::size_t>(grown) > SIZE_MAX / sizeof(T)) return false;
    void* block = MEM_REALLOC(array, sizeof(T) * static_cast<std::size_t>(grown));
    if (block == nullptr) return false;
    // Pointer and capacity change only once the new block exists. After a failure the old array
    // still belongs to the triangulation and can be freed with it. After a success the array may
    // have moved, so references to its elements no longer hold.
    array = static_cast<T*>(block);
    capacity = grown;
    return true;
}

// Everything one build needs: the triangulation under construction, the stress-point
// references and the line being covered.
struct Builder {
    // Borrowed: the function that starts the build owns the triangulation and frees it when a step
    // fails.
    DWQB_OUTLINE_TRIANGULATION* tri = nullptr;
    int point_reference = 0;
    double point_ref_y = 0.0, point_ref_z = 0.0;
    int angle_kind = 0;
    double angle = 0.0;
    int axis_reference = 0;
    double axis_ref_y = 0.0, axis_ref_z = 0.0;
    int refinement = 1;
    // Row, line number and line describe the wall being covered. They must be set together before
    // Line() runs, since every new node and triangle is stamped with them.
    int row = 0;
    int line_number = 0;
    const DWQB_LINE* line = nullptr;

    // A node at (y, z) of the current line with the coefficients of its stress point; its
    // index, or kNone when it cannot be stored or its stress point cannot be computed.
    int Add_Node_At(double y, double z) {
        if (!Make_Room(tri->nodes, tri->node_count, tri->node_capacity)) return kNone;
        // The stress point is computed into a local first and node_count rises only in the return
        // statement, so a failed computation leaves no half-filled node behind.
        DWQB_STRESS_POINT p;
        // Without an analysis the coefficients would silently be zero: that fails the build.
        if (!Calc_DWQB_Stress_Point(line_number, y, z, 0, point_reference, point_ref_y, point_ref_z, angle_kind, angle,
                                    axis_reference, axis_ref_y, axis_ref_z, &p))
            return kNone;
        DWQB_TRIANGULATION_NODE& n = tri->nodes[tri->node_count];
        std::memset(&n, 0, sizeof n);
        n.index = tri->node_count;
        n.line_row = row;
        n.line_number = line_number;
        // Position, s and a are taken from the computed stress point, not from the arguments.
        // Later centre nodes are placed from these stored s and a values.
        n.y = p.y;
        n.z = p.z;
        n.omega = p.omega_P;
        n.s = p.s;
        n.a = p.a;
        n.c_N = p.c_N;
        n.c_My = p.c_My;
        n.c_Mz = p.c_Mz;
        n.c_Vy = p.c_Vy;
        n.c_Vz = p.c_Vz;
        n.c_T = p.c_T;
        n.c_B = p.c_B;
        n.c_Tw = p.c_Tw;
        return tri->node_count++;
    }

    // Here s runs from -1 to +1 along the outline segment. It is not the s stored in the node,
    // which runs along the wall line.
    int Add_Segment_Node(const DWQB_OUTLINE_SEGMENT& seg, double s) {
        double y = 0.0, z = 0.0;
        Calc_DWQB_Outline_Point(s, &seg, &y, &z);
        return Add_Node_At(y, z);
    }

    // Places a node by line coordinates, s along the wall and a across it. This is how the centre
    // nodes are made, as they lie on no outline segment.
    int Add_Line_Node(double s, double a) {
        double y = 0.0, z = 0.0;
        Calc_DWQB_Line_Point(line, s, a, &y, &z);
        return Add_Node_At(y, z);
    }

    bool Store_Triangle(int n0, int n1, int n2) {
        if (!Make_Room(tri->triangles, tri->triangle_count, tri->triangle_capacity)) return false;
        DWQB_TRIANGULATION_TRIANGLE& t = tri->triangles[tri->triangle_count];
        t.index = tri->triangle_count;
        t.line_row = row;
        t.line_number = line_number;
        t.node[0] = n0;
        t.node[1] = n1;
        t.node[2] = n2;
        ++tri->triangle_count;
        return true;
    }

    // One triangle of corner nodes (A, B, C), refined to four or nine. A triangle with a
    // missing corner or a corner twice is left out. false on a storage failure.
    bool Add_Triangle(int A, int B, int C) {
        // Strip relies on this filter: it always offers four triangles per step, and those of a
        // side that does not exist or has collapsed to one node drop out here. Leaving one out
        // counts as success.
        if (A == kNone || B == kNone || C == kNone || A == B || B == C || A == C) return true;
        // Without refinement the triangle uses the given nodes, so neighbouring triangles share
        // them. The refined path below creates new nodes for every position, corners included, so
        // its triangles share nodes only within one original triangle.
        if (refinement <= 1) return Store_Triangle(A, B, C);
        // Barycentric positions (t, u): point = t A + u B + (1 - t - u) C.
        static constexpr double kLevel2[6][2] = {{1, 0}, {0.5, 0.5}, {0, 1}, {0.5, 0}, {0, 0.5}, {0, 0}};
        // The nodes are numbered row by row from edge AB towards C: 0 = A, 1 = middle of AB, 2 =
        // B, 3 = middle of AC, 4 = middle of BC, 5 = C. The triples index that list, and each
        // keeps the turning sense of (A, B, C).
        static constexpr int kTri2[4][3] = {{0, 1, 3}, {1, 2, 4}, {1, 4, 3}, {3, 4, 5}};
        static constexpr double k1 = 1.0 / 3.0, k2 = 2.0 / 3.0;
        // The same numbering with rows of four, three, two and one nodes: 0 to 3 along AB, 4 to 6,
        // 7 and 8, then 9 = C. Node 5 is the centroid. The order must stay in step with kTri3.
        static constexpr double kLevel3[10][2] = {{1, 0},   {k2, k1}, {k1, k2}, {0, 1},  {k2, 0},
                                                  {k1, k1}, {0, k2},  {k1, 0},  {0, k1}, {0, 0}};
        static constexpr int kTri3[9][3] = {{0, 1, 4}, {1, 2, 5}, {2, 3, 6}, {1, 5, 4}, {2, 6, 5},
                                            {4, 5, 7}, {5, 6, 8}, {5, 8, 7}, {7, 8, 9}};
        const bool three = refinement >= 3;
        const int n_nodes = three ? 10 : 6;
        const int n_tri = three ? 9 : 4;
        const double(*pos)[2] = three ? kLevel3 : kLevel2;
        const int(*tris)[3] = three ? kTri3 : kTri2;
        // The corners' coordinates before the array may move.
        const double ya = tri->nodes[A].y, za = tri->nodes[A].z;
        const double yb = tri->nodes[B].y, zb = tri->nodes[B].z;
        const double yc = tri->nodes[C].y, zc = tri->nodes[C].z;
        int id[10];
        for (int k = 0; k < n_nodes; ++k) {
            // The third weight follows from the other two. For entry 4 of kLevel2, t = 0 and u =
            // 0.5 give w = 0.5, the middle of BC.
            const double t = pos[k][0], u = pos[k][1], w = 1.0 - t - u;
            id[k] = Add_Node_At(t * ya + u * yb + w * yc, t * za + u * zb + w * zc);
            if (id[k] == kNone) return false;
        }
        for (int k = 0; k < n_tri; ++k)
            if (!Store_Triangle(id[tris[k][0]], id[tris[k][1]], id[tris[k][2]])) return false;
        return true;
    }

    double Node_S(int n) const { return tri->nodes[n].s; }
    double Node_A(int n) const { return tri->nodes[n].a; }

    // A centre node between two side nodes: on the line at their mean s and mean a (at the one
    // that exists when the other does not).
    int Add_Centre_Between(int A, int B) {
        if (A == kNone && B == kNone) return kNone;
        if (A == kNone) return Add_Line_Node(Node_S(B), Node_A(B));
        if (B == kNone) return Add_Line_Node(Node_S(A), Node_A(A));
        // The s and a values are read as plain doubles before Add_Line_Node can move the node
        // array.
        return Add_Line_Node(0.5 * (Node_S(A) + Node_S(B)), 0.5 * (Node_A(A) + Node_A(B)));
    }

    // Number of steps of a strip: the requested count, raised to min(bound, n_sub) by an arc
    // side and to 1 by any other side.
    static int Steps(int requested, int arc_bound, const DWQB_OUTLINE_SEGMENT* a, const DWQB_OUTLINE_SEGMENT* b) {
        int n = requested;
        for (const DWQB_OUTLINE_SEGMENT* seg : {a, b}) {
            if (seg == nullptr) continue;
            if ((seg->flags & DWQB_SEG_ARC) != 0 && seg->n_sub >= 2) {
                const int m = seg->n_sub < arc_bound ? seg->n_sub : arc_bound;
                if (m > n) n = m;
            } else if (n < 1) {
                n = 1;
            }
        }
        return n;
    }

    // The strip between side A (face a = -1, run from s = -1 to +1) and side B (face a = +1,
    // run from s = +1 to -1); either may be null. start and end are the corner triples
    // (A, centre, B); missing corners are created and written back. false on a storage
    // failure.
    bool Strip(const DWQB_OUTLINE_SEGMENT* side_a, const DWQB_OUTLINE_SEGMENT* side_b, int requested, int arc_bound,
               int start[3], int end[3]) {
        if (side_a != nullptr) {
            // A corner that already exists is kept, which is how adjoining strips come to share
            // their boundary nodes. Only a corner still at kNone is created from the segment's
            // end.
            if (start[0] == kNone && (start[0] = Add_Segment_Node(*side_a, -1.0)) == kNone) return false;
            if (end[0] == kNone && (end[0] = Add_Segment_Node(*side_a, 1.0)) == kNone) return false;
        }
        if (side_b != nullptr) {
            // The outline runs round the wall, so side B is passed against the strip's direction:
            // its start corner lies at the segment's s = +1 and its end corner at s = -1.
            if (start[2] == kNone && (start[2] = Add_Segment_Node(*side_b, 1.0)) == kNone) return false;
            if (end[2] == kNone && (end[2] = Add_Segment_Node(*side_b, -1.0)) == kNone) return false;
        }
        // The centres come after the side corners because they are averaged from them.
        if (start[1] == kNone && (start[0] != kNone || start[2] != kNone) &&
            (start[1] = Add_Centre_Between(start[0], start[2])) == kNone)
            return false;
        if (end[1] == kNone && (end[0] != kNone || end[2] != kNone) &&
            (end[1] = Add_Centre_Between(end[0], end[2])) == kNone)
            return false;
        const int n = Steps(requested, arc_bound, side_a, side_b);
        // Nothing to cover is not a failure, so the build goes on.
        if (n < 1 || start[1] == kNone || end[1] == kNone) return true;
        const double s_start = Node_S(start[1]), s_end = Node_S(end[1]);
        int a_prev = start[0], c_prev = start[1], b_prev = start[2];
        for (int i = 1; i <= n; ++i) {
            // The last step takes the given end nodes, so the strip closes on the corners shared
            // with the next region. With one step no intermediate nodes are made. For a side that
            // is null the end corner stands in at every step: its triangles then form a fan round
            // that node, and the ones that would use it twice are dropped by Add_Triangle.
            int a_new = end[0], c_new = end[1], b_new = end[2];
            if (i < n) {
                // With n = 4 the intermediate nodes lie at -0.5, 0 and 0.5 on side A and at 0.5, 0
                // and -0.5 on side B, so both sides advance together.
                if (side_a != nullptr && (a_new = Add_Segment_Node(*side_a, 2.0 * i / n - 1.0)) == kNone) return false;
                if (side_b != nullptr && (b_new = Add_Segment_Node(*side_b, 1.0 - 2.0 * i / n)) == kNone) return false;
                double a_mean = 0.0;
                if (a_new != kNone && b_new != kNone) a_mean = 0.5 * (Node_A(a_new) + Node_A(b_new));
                else if (a_new != kNone) a_mean = Node_A(a_new);
                else if (b_new != kNone) a_mean = Node_A(b_new);
                // Along the wall the centre moves in equal steps between the two end centres;
                // across the wall it follows the mean of the side nodes of this step.
                c_new = Add_Line_Node(s_start + i * (s_end - s_start) / n, a_mean);
                if (c_new == kNone) return false;
            }
            bool ok;
            // The diagonals alternate: an odd step joins the old centre to the new side nodes, an
            // even step joins the old side nodes to the new centre. Both halves mirror each other
            // about the centre line, and all triangles have the same turning sense. Ten steps with
            // two sides give 40 triangles before refinement.
            if (i % 2 == 1) {
                ok = Add_Triangle(a_prev, a_new, c_prev) && Add_Triangle(a_new, c_new, c_prev) &&
                     Add_Triangle(c_new, b_new, c_prev) && Add_Triangle(b_new, b_prev, c_prev);
            } else {
                ok = Add_Triangle(a_prev, c_new, c_prev) && Add_Triangle(a_prev, a_new, c_new) &&
                     Add_Triangle(c_new, b_new, b_prev) && Add_Triangle(b_prev, c_prev, c_new);
            }
            if (!ok) return false;
            a_prev = a_new;
            c_prev = c_new;
            b_prev = b_new;
        }
        return true;
    }

    // Covers the current line. false on a storage failure.
    bool Line(const DWQB_OUTLINE_SEGMENT* seg, const DWQB_TRIANGULATION_OPTIONS& opt) {
        auto valid = [seg](int k) -> const DWQB_OUTLINE_SEGMENT* { return Segment_Valid(seg[k]) ? &seg[k] : nullptr; };
        // Start face: corner of side a = -1, start node point, corner of side a = +1.
        int face_start[3] = {kNone, kNone, kNone};
        if (valid(0) != nullptr) {
            if ((face_start[0] = Add_Segment_Node(seg[0], 1.0)) == kNone) return false;
            if ((face_start[1] = Add_Segment_Node(seg[0], -1.0)) == kNone) return false;
        }
        if (valid(9) != nullptr) {
            if ((face_start[2] = Add_Segment_Node(seg[9], -1.0)) == kNone) return false;
            // The centre of the start face belongs to segments 0 and 9 alike, so it is taken from
            // 9 only when 0 did not provide it.
            if (face_start[1] == kNone && (face_start[1] = Add_Segment_Node(seg[9], 1.0)) == kNone) return false;
        }
        // Start region (corners 1 and 8).
        int mid_start[3] = {face_start[0], face_start[1], face_start[2]};
        if (valid(1) != nullptr || valid(8) != nullptr) {
            // A side with a corner segment gets a new inner node, made by Strip. A side without
            // one keeps its face corner, so both ends of that side are the same node. With only
            // corner 1 valid, end is {kNone, kNone, face_start[2]}.
            int end[3] = {valid(1) != nullptr ? kNone : face_start[0], kNone,
                          valid(8) != nullptr ? kNone : face_start[2]};
            int start[3] = {face_start[0], face_start[1], face_start[2]};
            if (!Strip(valid(1), valid(8), opt.corner_steps, opt.corner_arc_bound, start, end)) return false;
            // Strip wrote the nodes it created into end; the middle region starts from exactly
            // these.
            for (int k = 0; k < 3; ++k) mid_start[k] = end[k];
        }
        // End face.
        int face_end[3] = {kNone, kNone, kNone};
        if (valid(4) != nullptr) {
            if ((face_end[0] = Add_Segment_Node(seg[4], -1.0)) == kNone) return false;
            if ((face_end[1] = Add_Segment_Node(seg[4], 1.0)) == kNone) return false;
        }
        if (valid(5) != nullptr) {
            if ((face_end[2] = Add_Segment_Node(seg[5], 1.0)) == kNone) return false;
            if (face_end[1] == kNone && (face_end[1] = Add_Segment_Node(seg[5], -1.0)) == kNone) return false;
        }
        // End region (corners 3 and 6).
        int mid_end[3] = {face_end[0], face_end[1], face_end[2]};
        if (valid(3) != nullptr || valid(6) != nullptr) {
            // Mirror image of the start region: this strip runs towards the end face, so the
            // unknown inner boundary is its start triple.
            int start[3] = {valid(3) != nullptr ? kNone : face_end[0], kNone,
                            valid(6) != nullptr ? kNone : face_end[2]};
            int end[3] = {face_end[0], face_end[1], face_end[2]};
            if (!Strip(valid(3), valid(6), opt.corner_steps, opt.corner_arc_bound, start, end)) return false;
            for (int k = 0; k < 3; ++k) mid_end[k] = start[k];
        }
        // Middle region (the long sides 2 and 7).
        if (valid(2) != nullptr || valid(7) != nullptr)
            return Strip(valid(2), valid(7), opt.long_steps, opt.long_arc_bound, mid_start, mid_end);
        return true;
    }
};

DWQB_OUTLINE_TRIANGULATION* New_Triangulation() {
    // Zeroed memory is the valid empty state: both counts and capacities are 0, so the first
    // Make_Room call allocates.
    auto* tri = static_cast<DWQB_OUTLINE_TRIANGULATION*>(MEM_CALLOC(1, sizeof(DWQB_OUTLINE_TRIANGULATION)));
    return tri;
}

void Clear3(double* v) {
    if (v != nullptr) v[0] = v[1] = v[2] = 0.0;
}

// Extremes of sigma, tau and v over the nodes that 'select' accepts.
template <class Select>
int Node_Extremes(const DWQB_OUTLINE_TRIANGULATION* tri, const DWQB_FORCES* forces, Select select, double min[3],
                  double max[3]) {
    // Cleared before the checks, so each early return leaves zeros in the records that were given.
    Clear3(min);
    Clear3(max);
    if (tri == nullptr || forces == nullptr) return 0;
    if (tri->node_count > 0 && tri->nodes == nullptr) {
        std::printf("Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses\n");
        return 0;
    }
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    // The first accepted node seeds both extremes. Starting from zero would be wrong for
    // one-signed values: with sigma -5 and -3 the maximum has to be -3, not 0.
    bool any = false;
    for (int i = 0; i < tri->node_count; ++i) {
        const DWQB_TRIANGULATION_NODE& n = tri->nodes[i];
        if (!select(n)) continue;
        double v[3];
        Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stress(&n, forces, v);
        // The three values are tracked separately, so the extremes of sigma, tau and v may come
        // from different nodes.
        for (int k = 0; k < 3; ++k) {
            if (!any) {
                lo[k] = hi[k] = v[k];
            } else if (v[k] < lo[k]) {
                lo[k] = v[k];
            } else if (v[k] > hi[k]) {
                hi[k] = v[k];
            }
        }
        // Set after the inner loop, so that all three values are seeded by the same first node.
        any = true;
    }
    for (int k = 0; k < 3; ++k) {
        if (min != nullptr) min[k] = lo[k];
        if (max != nullptr) max[k] = hi[k];
    }
    return 1;
}

// The three ints that nodes and triangles share at their start: index, line row, number.
struct Leading_Ints {
    int index, line_row, line_number;
};
// These tie the byte offsets used by the match functions to both record types. Moving a field in
// either struct stops the compilation instead of making the matches read another field.
static_assert(offsetof(DWQB_TRIANGULATION_NODE, line_row) == offsetof(Leading_Ints, line_row));
static_assert(offsetof(DWQB_TRIANGULATION_NODE, line_number) == offsetof(Leading_Ints, line_number));
static_assert(offsetof(DWQB_TRIANGULATION_TRIANGLE, line_row) == offsetof(Leading_Ints, line_row));
static_assert(offsetof(DWQB_TRIANGULATION_TRIANGLE, line_number) == offsetof(Leading_Ints, line_number));

int Leading_Int(const void* record, std::size_t offset) {
    int v = 0;
    // Copying the bytes reads the int without knowing which of the two record types is behind the
    // pointer.
    std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

}  // namespace

DWQB_OUTLINE_TRIANGULATION* Make_DWQB_OUTLINE_TRIANGULATION(int point_reference, double point_ref_y, double point_ref_z,
                                                            int angle_kind, double angle, int axis_reference,
                                                            double axis_ref_y, double axis_ref_z,
                                                            const DWQB_TRIANGULATION_OPTIONS* options) {
    if (!Is_DWQB_Extended_Path()) return nullptr;
    // A private copy, so null options and given ones take the same path from here on.
    const DWQB_TRIANGULATION_OPTIONS opt = options != nullptr ? *options : DWQB_TRIANGULATION_OPTIONS{};
    DWQB_OUTLINE_TRIANGULATION* tri = New_Triangulation();
    if (tri == nullptr) return nullptr;
    Builder b;
    b.tri = tri;
    b.point_reference = point_reference;
    b.point_ref_y = point_ref_y;
    b.point_ref_z = point_ref_z;
    b.angle_kind = angle_kind;
    b.angle = angle;
    b.axis_reference = axis_reference;
    b.axis_ref_y = axis_ref_y;
    b.axis_ref_z = axis_ref_z;
    b.refinement = opt.refinement;
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    // The table's count is limited to 0 .. QUERSCHNITT_MAX_LINES before it serves as an index
    // bound.
    const int rows =
        t->line_count < 0 ? 0 : (t->line_count > QUERSCHNITT_MAX_LINES ? QUERSCHNITT_MAX_LINES : t->line_count);
    for (int i = 0; i < rows; ++i) {
        const int number = t->line_number[i];
        const DWQB_LINE* line = Find_DWQB_Line(number);
        // This comes before the test for ignored lines, so a table line unknown to the model fails
        // the build even if it would have been skipped.
        if (line == nullptr) {
            Free_DWQB_OUTLINE_TRIANGULATION(tri);
            return nullptr;
        }
        if (Get_DWQB_Line_Kind(line) == DWQB_LINE_IGNORED && (opt.flags & DWQB_TRI_WITH_IGNORED_LINES) == 0) continue;
        const DWQB_OUTLINE_SEGMENT* seg = Get_DWQB_Line_Outline(number);
        if (seg == nullptr) {
            Free_DWQB_OUTLINE_TRIANGULATION(tri);
            return nullptr;
        }
        // The row is the position in the table and not a running count of covered lines, so it
        // stays valid for lookups when ignored lines are skipped.
        b.row = i;
        b.line_number = number;
        b.line = line;
        if (!b.Line(seg, opt)) {
            // A failed line discards the lines already covered as well; callers get a complete
            // triangulation or null.
            Free_DWQB_OUTLINE_TRIANGULATION(tri);
            return nullptr;
        }
    }
    return tri;
}

void Free_DWQB_OUTLINE_TRIANGULATION(DWQB_OUTLINE_TRIANGULATION* triangulation) {
    if (triangulation == nullptr) return;
    // The arrays go first, since their pointers are held in the record.
    MEM_FREE(triangulation->nodes);
    MEM_FREE(triangulation->triangles);
    MEM_FREE(triangulation);
}

int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stress(const DWQB_TRIANGULATION_NODE* node, const DWQB_FORCES* forces,
                                                double out[3]) {
    // Clear3 accepts null, so out can be cleared ahead of the argument check.
    Clear3(out);
    if (node == nullptr || forces == nullptr || out == nullptr) return 0;
    const DWQB_FORCES& f = *forces;
    // Normal force, both bending moments and the bimoment add up to sigma; shear forces, T and T_w
    // add up to tau. Both keep their signs, while v cannot be negative: sigma = 10 and tau = 5
    // give sqrt(100 + 75), about 13.2.
    const double sigma = node->c_N * f.N + node->c_My * f.M_y + node->c_Mz * f.M_z + node->c_B * f.B;
    const double tau = node->c_Vy * f.V_y + node->c_Vz * f.V_z + node->c_T * f.T + node->c_Tw * f.T_w;
    out[0] = sigma;
    out[1] = tau;
    out[2] = std::sqrt(sigma * sigma + 3.0 * tau * tau);
    return 1;
}

int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(const DWQB_OUTLINE_TRIANGULATION* triangulation,
                                                  const DWQB_FORCES* forces, double min[3], double max[3]) {
    return Node_Extremes(
        triangulation, forces, [](const DWQB_TRIANGULATION_NODE&) { return true; }, min, max);
}

int Calc_DWQB_OUTLINE_TRIANGULATION_ROW_Stresses(const DWQB_OUTLINE_TRIANGULATION* triangulation, int line_row,
                                                 const DWQB_FORCES* forces, double min[3], double max[3]) {
    return Node_Extremes(
        triangulation, forces, [line_row](const DWQB_TRIANGULATION_NODE& n) { return n.line_row == line_row; }, min,
        max);
}

// Selects by number instead of table position, so if several rows carry the same number their
// nodes are evaluated together.
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_Stresses(const DWQB_OUTLINE_TRIANGULATION* triangulation, int line_number,
                                                  const DWQB_FORCES* forces, double min[3], double max[3]) {
    return Node_Extremes(
        triangulation, forces, [line_number](const DWQB_TRIANGULATION_NODE& n) { return n.line_number == line_number; },
        min, max);
}

int Match_Triangulation_Row(const void* record, const int* key) {
    if (record == nullptr || key == nullptr) return 0;
    return Leading_Int(record, offsetof(Leading_Ints, line_row)) == *key ? 1 : 0;
}

int Match_Triangulation_Line(const void* record, const int* key) {
    if (record == nullptr || key == nullptr) return 0;
    return Leading_Int(record, offsetof(Leading_Ints, line_number)) == *key ? 1 : 0;
}

int Sample_DWQB_Outlines(double y[], double z[], int capacity) {
    if (y == nullptr || z == nullptr || capacity <= 0 || !Is_DWQB_Extended_Path()) return 0;
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    const int rows =
        t->line_count < 0 ? 0 : (t->line_count > QUERSCHNITT_MAX_LINES ? QUERSCHNITT_MAX_LINES : t->line_count);
    int written = 0;
    for (int i = 0; i < rows && written < capacity; ++i) {
        const DWQB_OUTLINE_SEGMENT* seg = Get_DWQB_Line_Outline(t->line_number[i]);
        // A line without an outline is passed over here, whereas the triangulation treats it as a
        // failure.
        if (seg == nullptr) continue;
        for (int k = 0; k < DWQB_SEGMENTS_PER_LINE && written < capacity; ++k) {
            if (!Segment_Valid(seg[k])) continue;
            int p = 1;
            if ((seg[k].flags & DWQB_SEG_ARC) != 0 && seg[k].n_sub >= 2) {
                p = seg[k].n_sub;
                // The bound keeps the doubling within int. A long arc side with n_sub 8 gives 16
                // points.
                if ((k == 2 || k == 7) && p <= INT_MAX / 2) p *= 2;
            }
            for (int j = 1; j <= p && written < capacity; ++j) {
                // The start point s = -1 is not written. With p = 4 the points lie at -0.5, 0, 0.5
                // and 1; with p = 1 only the end point is left. The last one is set to 1.0
                // outright, so rounding cannot shift the segment's end.
                const double s = j == p ? 1.0 : j * 2.0 / p - 1.0;
                Calc_DWQB_Outline_Point(s, &seg[k], &y[written], &z[written]);
                ++written;
            }
        }
    }
    return written;
}

void Plot_DWQB_Outlines(double x0, double y0, double scale) {
    if (!Is_DWQB_Extended_Path()) return;
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    const int rows =
        t->line_count < 0 ? 0 : (t->line_count > QUERSCHNITT_MAX_LINES ? QUERSCHNITT_MAX_LINES : t->line_count);
    for (int i = 0; i < rows; ++i) {
        const DWQB_OUTLINE_SEGMENT* seg = Get_DWQB_Line_Outline(t->line_number[i]);
        if (seg == nullptr) continue;
        // Saved only after the null check above, so each save is matched by the restore at the end
        // of the loop body.
        Save_OLI_Grafic_State();
        // The drawing kit's default line pen (pen 0 of the preset table) is black.
        Set_OLI_Line_Colour(COLOUR_RGB{0, 0, 0});
        Print_to_File(Get_OLI_Grafic_State()->block_file, " 4 %d\n", 2);
        for (int k = 0; k < DWQB_SEGMENTS_PER_LINE; ++k) {
            if (!Segment_Valid(seg[k])) continue;
            int p = 1;
            if ((seg[k].flags & DWQB_SEG_ARC) != 0 && seg[k].n_sub >= 2) {
                p = seg[k].n_sub;
                if ((k == 2 || k == 7) && p <= INT_MAX / 2) p *= 2;
            }
            double ya = 0, za = 0;
            // Unlike the sampling, drawing needs the start point: p pieces join p + 1 points.
            Calc_DWQB_Outline_Point(-1.0, &seg[k], &ya, &za);
            for (int j = 1; j <= p; ++j) {
                const double s = j == p ? 1.0 : j * 2.0 / p - 1.0;
                double yb = 0, zb = 0;
                Calc_DWQB_Outline_Point(s, &seg[k], &yb, &zb);
                Draw_OLI_Line(x0 + scale * ya, y0 + scale * za, x0 + scale * yb, y0 + scale * zb);
                // The end of this piece becomes the start of the next, so each point is computed
                // once and the pieces join without gaps.
                ya = yb;
                za = zb;
            }
        }
        Restore_OLI_Grafic_State();
    }
}
