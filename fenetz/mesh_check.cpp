// Check and smoothing of an area's mesh (fenetz mesher).
//
// Only the current area takes part: its nodes from its first node along the NODE list while
// they belong to it, its elements from its first element along the ELEMENT list likewise. A
// free node has neither an input point nor a line; nodes on points and lines never move.
//
// Soundness: no edge swap, 3-patch removal or smoothing move is made that would turn a triangle
// over or flatten it, and the check fails the try when a triangle of the area has no positive
// area, so that an inverted element never reaches the mesh file.
#include "fenetz/mesh_check.h"

#include "fenetz/mesh_front.h"
#include "fenetz/mesh_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kCheckedPatch = 100;     // larger patches are left out of the check
constexpr double kFlatQuality = 1e-6;  // signed area / sum of squared sides of a usable triangle
// A node whose patch's quality sum changes by less than this (over the equilateral's) for a move
// of its shortest side is left where it is. Where the sizes grow, many nodes sit just above
// this: a bound half as high brings them nearer the optimum for a few per cent more work.
constexpr double kGradientFloor = 1e-2;
// A node that moves by this share of its shortest side or more makes its neighbours due again.
constexpr double kWakeMove = 0.06;

// A triangle under this share of the equilateral's quality (about 10 degrees) is not made by a
// flip or a collapse: the smoothing after it could not make it good.
constexpr double kFlipMinQuality = 0.3 * 0.14433756729740643;

bool Is_Free(const NODE* n) { return n && !n->point && !n->line; }

double Signed_Area2(const NODE* a, const NODE* b, const NODE* c) {
    return (b->x - a->x) * (c->y - a->y) - (c->x - a->x) * (b->y - a->y);
}

double Side_Squares(double x1, double y1, double x2, double y2, double x3, double y3) {
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) + (x3 - x2) * (x3 - x2) + (y3 - y2) * (y3 - y2) +
           (x1 - x3) * (x1 - x3) + (y1 - y3) * (y1 - y3);
}

// The corners after and before corner k (0..2) of an element: (k + 1) % 3 and (k + 2) % 3.
constexpr int kNextCorner[3] = {1, 2, 0};
constexpr int kPrevCorner[3] = {2, 0, 1};

int Index_In(const ELEMENT* e, const NODE* n) {
    for (int i = 0; i < 3; ++i)
        if (e->node[i] == n) return i;
    return -1;
}

template <typename F>
void For_Area_Nodes(AREA* area, F&& f) {
    for (NODE* n = area->first_node; n && n->area == area;) {
        NODE* next = n->next;
        f(n);
        n = next;
    }
}

template <typename F>
void For_Area_Elements(AREA* area, F&& f) {
    for (ELEMENT* e = area->first_element; e && e->area == area; e = e->next) f(e);
}

void Unlink_Element(ELEMENT* e) {
    MESH_STATE& m = Mesh();
    if (e->prev) e->prev->next = e->next;
    else if (m.element_head == e) m.element_head = e->next;
    if (e->next) e->next->prev = e->prev;
    else if (m.element_tail == e) m.element_tail = e->prev;
    Give_Back_Element_Record(e);
    --m.element_count;
}

// ---- smoothing steps ----

// The element of T's area across T's side a-b (b-a in it), looked up in the patch of `end`, one
// of a and b; none on the area's border.
inline ELEMENT* Element_Across(const ELEMENT* T, const NODE* a, const NODE* b, const NODE* end) {
    ELEMENT* const* patch = end->patch;
    for (int i = 0, count = end->patch_count; i < count; ++i) {
        ELEMENT* e = patch[i];
        // The corner after b's first corner in e must be a.
        const NODE* const* c = e->node;
        if (c[0] == b) {
            if (c[1] != a) continue;
        } else if (c[1] == b) {
            if (c[2] != a) continue;
        } else if (c[2] != b || c[0] != a) {
            continue;
        }
        if (e != T && e->area == T->area) return e;
    }
    return nullptr;
}

// Flips the side a-b of T = (a, b, d) and T2 = (b, a, e) to d-e: T becomes (e, d, a), T2
// becomes (d, e, b), and the four patches follow.
void Flip_Side(ELEMENT* T, ELEMENT* T2, NODE* a, NODE* b, NODE* d, NODE* e) {
    T->node[0] = e;
    T->node[1] = d;
    T->node[2] = a;
    T2->node[0] = d;
    T2->node[1] = e;
    T2->node[2] = b;
    Add_Element_to_NodePatch(d, T2);
    Add_Element_to_NodePatch(e, T);
    Erase_Element_from_NodePatch(a, T2);
    Erase_Element_from_NodePatch(b, T);
}

int Swap_Edges(AREA* area) {
    int swapped = 0;
    For_Area_Elements(area, [&](ELEMENT* T) {
        static const int kOrder[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
        for (const auto& o : kOrder) {
            NODE* a = T->node[o[0]];
            NODE* b = T->node[o[1]];
            NODE* d = T->node[o[2]];
            // The counts of a, b and d alone rule out most swaps; the nodes are tested and the
            // element across is looked up only for the others.
            if (a->patch_count <= 8 && b->patch_count <= 8 &&
                !(std::abs(a->patch_count - 6) >= std::abs(a->patch_count - 7) &&
                  std::abs(b->patch_count - 6) >= std::abs(b->patch_count - 7) &&
                  std::abs(d->patch_count - 6) >= std::abs(d->patch_count - 5)))
                continue;
            if (!Is_Free(a) || !Is_Free(b) || !Is_Free(d)) continue;
            ELEMENT* T2 = Element_Across(T, a, b, a);
            if (!T2) continue;
            NODE* e = T2->node[(Index_In(T2, a) + 1) % 3];
            if (!Is_Free(e)) continue;
            const int ca = a->patch_count, cb = b->patch_count, cd = d->patch_count, ce = e->patch_count;
            bool swap;
            if (ca <= 8 && cb <= 8)
                swap = std::abs(ca - 6) >= std::abs(ca - 7) && std::abs(cb - 6) >= std::abs(cb - 7) &&
                       std::abs(cd - 6) >= std::abs(cd - 5) && std::abs(ce - 6) >= std::abs(ce - 5);
            else swap = true;
            if (!swap) continue;
            // The new diagonal d-e must leave two proper triangles (the quadrilateral is convex).
            const double total = Signed_Area2(a, b, d) + Signed_Area2(b, a, e);
            const double q1 = Signed_Area2(e, d, a), q2 = Signed_Area2(d, e, b);
            const double s1 = Side_Squares(e->x, e->y, d->x, d->y, a->x, a->y);
            const double s2 = Side_Squares(d->x, d->y, e->x, e->y, b->x, b->y);
            if (!(q1 > 2.0 * kFlatQuality * s1) || !(q2 > 2.0 * kFlatQuality * s2) || !(total > 0.0)) continue;
            Flip_Side(T, T2, a, b, d, e);
            ++swapped;
            break;
        }
    });
    return swapped;
}

// Signed area over the sum of the squared sides (0.1443 equilateral, <= 0 turned over).
double Node_Quality(const NODE* a, const NODE* b, const NODE* c) {
    const double s = Side_Squares(a->x, a->y, b->x, b->y, c->x, c->y);
    return s > 0.0 ? 0.5 * Signed_Area2(a, b, c) / s : 0.0;
}

// The number of elements a node would have in a mesh of equilateral triangles: six inside the
// area, the angle of its elements at it over 60 degrees (rounded, at least one) on the
// outline, a hole or at a point. Those nodes never move and flips do not change their angle,
// so their counts are taken once per call of the flips.
struct IDEAL_VALENCES {
    std::unordered_map<const NODE*, int> fixed;
    // Most nodes asked for are free: their answer stays inline, the others go to Fixed_Valence.
    int operator()(const NODE* n) { return Is_Free(n) ? 6 : Fixed_Valence(n); }
    [[gnu::noinline]] int Fixed_Valence(const NODE* n) {
        const auto known = fixed.find(n);
        if (known != fixed.end()) return known->second;
        double angle = 0.0;
        for (int i = 0; i < n->patch_count; ++i) {
            const ELEMENT* e = n->patch[i];
            const int k = Index_In(e, n);
            const NODE* b = e->node[(k + 1) % 3];
            const NODE* c = e->node[(k + 2) % 3];
            angle += std::atan2(Signed_Area2(n, b, c), (b->x - n->x) * (c->x - n->x) + (b->y - n->y) * (c->y - n->y));
        }
        const int ideal = std::max(1, static_cast<int>(std::lround(angle / (std::numbers::pi / 3.0))));
        fixed.emplace(n, ideal);
        return ideal;
    }
};

// One sweep of flips of sides with a free end that bring the four nodes' element counts nearer
// their ideal ones (the sum of the squared differences falls), where both new triangles keep a
// quality above min_quality, over the given elements of the area. A side between two nodes at
// their ideal counts is flipped only for the sake of an apex off its count, so an element whose
// three nodes are at their counts is passed over: the side is tried from the element across.
// The four nodes of every flip are added to `changed`. Returns the flips.
int Valence_Flips(const std::vector<ELEMENT*>& elements, double min_quality, IDEAL_VALENCES& ideal,
                  std::vector<NODE*>& changed) {
    int flips = 0;
    for (ELEMENT* T : elements) {
        if (T->node[0]->patch_count == ideal(T->node[0]) && T->node[1]->patch_count == ideal(T->node[1]) &&
            T->node[2]->patch_count == ideal(T->node[2]))
            continue;
        for (int k = 0; k < 3; ++k) {
            NODE* a = T->node[k];
            NODE* b = T->node[kNextCorner[k]];
            NODE* d = T->node[kPrevCorner[k]];
            const bool free_a = Is_Free(a), free_b = Is_Free(b);
            if (!free_a && !free_b) continue;
            ELEMENT* T2 = Element_Across(T, a, b, free_a ? a : b);
            if (!T2) continue;
            NODE* e = T2->node[(Index_In(T2, a) + 1) % 3];
            // (c - 1 - i)^2 - (c - i)^2 = 1 - 2 (c - i), (c + 1 - i)^2 - (c - i)^2 = 1 + 2 (c - i).
            const int ia = free_a ? 6 : ideal(a), ib = free_b ? 6 : ideal(b);
            const int change = 4 - 2 * (a->patch_count - ia) - 2 * (b->patch_count - ib) +
                               2 * (d->patch_count - ideal(d)) + 2 * (e->patch_count - ideal(e));
            if (change >= 0) continue;
            // The new side d-e leaves (e, d, a) and (d, e, b).
            const double q1 = Node_Quality(e, d, a), q2 = Node_Quality(d, e, b);
            if (!(std::min(q1, q2) > min_quality)) continue;
            Flip_Side(T, T2, a, b, d, e);
            changed.insert(changed.end(), {a, b, d, e});
            ++flips;
            break;
        }
    }
    return flips;
}

// One sweep of side collapses that bring the element counts nearer their ideal ones: a side
// between two free nodes u and v with the apexes a and b goes to its midpoint (v and the two
// triangles on the side go, u takes v's other triangles) where the sum of the squared
// differences from the ideal counts falls by `gain` or more (u gets cu + cv - 4 elements, a
// and b one less each: two nodes of five elements between two of seven, or a node of four
// beside one of six, become regular). A flip cannot do this: it moves two counts up and two
// down, where the mesh needs fewer nodes. Only where u and v have no neighbour in common but a
// and b (else the mesh would fold), a and b are free and keep four elements or more, and every
// triangle about the midpoint keeps a quality above min_quality. Returns the collapses.
int Valence_Collapses(AREA* area, IDEAL_VALENCES& ideal, int gain, double min_quality) {
    std::vector<ELEMENT*> elements;
    // No corner of the area's elements has more elements than most_elements (a collapse raises
    // only u's count, and the bound follows it).
    int most_elements = 0;
    For_Area_Elements(area, [&](ELEMENT* e) {
        e->work_index = static_cast<int>(elements.size());
        elements.push_back(e);
        for (const NODE* n : e->node) most_elements = std::max(most_elements, n->patch_count);
    });
    std::vector<char> gone(elements.size(), 0);
    std::vector<const NODE*> ring;
    int collapses = 0;
    for (std::size_t t = 0; t < elements.size(); ++t) {
        if (gone[t]) continue;
        ELEMENT* T = elements[t];
        for (int k = 0; k < 3; ++k) {
            NODE* u = T->node[k];
            NODE* v = T->node[kNextCorner[k]];
            NODE* a = T->node[kPrevCorner[k]];
            // a and b must be free (ideal count six), and the gain grows with b's count: a side
            // that misses `gain` even with most_elements for b is passed over at once. With
            // x = cu - 6 and y = cv - 6, (x^2 + y^2) - (x + y + 2)^2 = -2 (xy + 2x + 2y + 2), and
            // (c - 6)^2 - (c - 7)^2 = 2c - 13 for either apex.
            {
                const int x = u->patch_count - 6, y = v->patch_count - 6;
                if (-2 * (x * y + 2 * x + 2 * y + 2) + (2 * a->patch_count - 13) + (2 * most_elements - 13) < gain)
                    continue;
            }
            // The area's first node and element hold its lists; they stay.
            if (!Is_Free(u) || !Is_Free(v) || v == area->first_node || T == area->first_element) continue;
            ELEMENT* T2 = Element_Across(T, u, v, u);
            if (!T2 || T2 == area->first_element) continue;
            NODE* b = T2->node[(Index_In(T2, u) + 1) % 3];
            const int cu = u->patch_count, cv = v->patch_count, ca = a->patch_count, cb = b->patch_count;
            // The apexes are free and keep four elements: beside the border, where the nodes
            // cannot move, a collapse leaves poorer triangles than it takes away.
            if (!Is_Free(a) || !Is_Free(b) || ca <= 4 || cb <= 4) continue;
            const int ia = ideal(a), ib = ideal(b);
            const int before =
                (cu - 6) * (cu - 6) + (cv - 6) * (cv - 6) + (ca - ia) * (ca - ia) + (cb - ib) * (cb - ib);
            const int after =
                (cu + cv - 10) * (cu + cv - 10) + (ca - 1 - ia) * (ca - 1 - ia) + (cb - 1 - ib) * (cb - 1 - ib);
            if (before - after < gain) continue;
            // u and v may share no neighbour but a and b, or the collapse would fold the mesh.
            ring.clear();
            for (int i = 0; i < cu; ++i)
                for (const NODE* n : u->patch[i]->node)
                    if (n != u && n != v && n != a && n != b) ring.push_back(n);
            bool shared = false;
            for (int i = 0; i < cv && !shared; ++i)
                for (const NODE* n : v->patch[i]->node)
                    if (std::find(ring.begin(), ring.end(), n) != ring.end()) shared = true;
            if (shared) continue;
            const double mx = 0.5 * (u->x + v->x), my = 0.5 * (u->y + v->y);
            bool sound = true;
            for (const NODE* w : {u, v})
                for (int i = 0; i < w->patch_count && sound; ++i) {
                    const ELEMENT* e = w->patch[i];
                    if (e == T || e == T2) continue;
                    double px[3], py[3];
                    for (int c = 0; c < 3; ++c) {
                        const NODE* n = e->node[c];
                        const bool moved = n == u || n == v;
                        px[c] = moved ? mx : n->x;
                        py[c] = moved ? my : n->y;
                    }
                    const double S = Side_Squares(px[0], py[0], px[1], py[1], px[2], py[2]);
                    const double A2 = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
                    if (!(S > 0.0) || !(0.5 * A2 / S > min_quality)) sound = false;
                }
            if (!sound) continue;
            for (ELEMENT* e : {T, T2})
                for (NODE* n : e->node) Erase_Element_from_NodePatch(n, e);
            while (v->patch_count > 0) {
                ELEMENT* e = v->patch[v->patch_count - 1];
                Erase_Element_from_NodePatch(v, e);
                e->node[Index_In(e, v)] = u;
                Add_Element_to_NodePatch(u, e);
            }
            u->x = mx;
            u->y = my;
            most_elements = std::max(most_elements, u->patch_count);
            gone[t] = 1;
            gone[T2->work_index] = 1;
            Unlink_Element(T);
            Unlink_Element(T2);
            Delete_Node(v);
            ++collapses;
            break;
        }
    }
    return collapses;
}

// The moves of the three corners (px, py) towards the equilateral triangle of the same area
// about the same centroid, in single precision. Inlined: the shape passes call it for every
// element of every pass.
[[gnu::always_inline]] inline void Ideal_Shape_Moves(const float px[3], const float py[3], float mx[3], float my[3]) {
    const float gx = (px[0] + px[1] + px[2]) / 3.0f, gy = (py[0] + py[1] + py[2]) / 3.0f;
    const float A = std::fabs(0.5f * ((px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0])));
    const float t = std::sqrt(A * 0.57735f) * 1.1547f;
    auto scaled_unit = [t](float vx, float vy, float* ox, float* oy) {
        const float l = std::sqrt(vx * vx + vy * vy);
        *ox = l > 0.0f ? t * vx / l : 0.0f;
        *oy = l > 0.0f ? t * vy / l : 0.0f;
    };
    float ux[3], uy[3];
    for (int i = 0; i < 3; ++i) scaled_unit(px[i] - gx, py[i] - gy, &ux[i], &uy[i]);
    float b12x, b12y, b23x, b23y, b13x, b13y;
    scaled_unit(ux[0] + ux[1], uy[0] + uy[1], &b12x, &b12y);
    scaled_unit(ux[1] + ux[2], uy[1] + uy[2], &b23x, &b23y);
    scaled_unit(ux[0] + ux[2], uy[0] + uy[2], &b13x, &b13y);
    float ix[3], iy[3];
    scaled_unit(b12x + b13x, b12y + b13y, &ix[0], &iy[0]);
    scaled_unit(b12x + b23x, b12y + b23y, &ix[1], &iy[1]);
    scaled_unit(b23x + b13x, b23y + b13y, &ix[2], &iy[2]);
    for (int i = 0; i < 3; ++i) {
        mx[i] = (gx + ix[i]) - px[i];
        my[i] = (gy + iy[i]) - py[i];
    }
}

// ---- the smoothing passes over arrays ----
//
// The centroid and shape passes visit every node of the area several times; they run on a copy
// of the area's mesh in arrays (positions, element corners, each node's elements in patch
// order), so that a pass reads memory in order instead of following the lists. The arithmetic
// and the order of every sum are those of the passes over the records, so the mesh is the
// same to the last bit.

struct AREA_ARRAYS {
    std::vector<NODE*> nodes;      // the area's nodes in list order, then the other corners
    int area_nodes = 0;            // nodes[0 .. area_nodes) belong to the area
    std::vector<double> x, y;      // positions
    std::vector<double> ox, oy;    // offsets of the shape smoothing
    std::vector<char> movable;     // a free area node with elements
    std::vector<int> corner;       // three node indices per element, in element order
    std::vector<int> patch_start;  // node i's elements: patch[patch_start[i] .. patch_start[i + 1])
    std::vector<int> patch;
    std::vector<ELEMENT*> elements;
};

AREA_ARRAYS Build_Area_Arrays(AREA* area) {
    AREA_ARRAYS a;
    // The lists are counted first, so that the arrays are taken in one piece each.
    std::size_t area_nodes = 0, area_elements = 0;
    For_Area_Nodes(area, [&](NODE*) { ++area_nodes; });
    For_Area_Elements(area, [&](ELEMENT*) { ++area_elements; });
    a.nodes.reserve(area_nodes + area_nodes / 4 + 16);
    a.elements.reserve(area_elements);
    a.corner.reserve(3 * area_elements);
    For_Area_Nodes(area, [&](NODE* n) {
        n->work_index = static_cast<int>(a.nodes.size());
        a.nodes.push_back(n);
    });
    a.area_nodes = static_cast<int>(a.nodes.size());
    // Corners outside the area (boundary nodes) get their index when first met; a stale index
    // from an earlier pass is told apart by the node it points back to.
    auto index_of = [&a](NODE* n) {
        const int i = n->work_index;
        if (i >= 0 && i < static_cast<int>(a.nodes.size()) && a.nodes[i] == n) return i;
        n->work_index = static_cast<int>(a.nodes.size());
        a.nodes.push_back(n);
        return n->work_index;
    };
    For_Area_Elements(area, [&](ELEMENT* e) {
        e->work_index = static_cast<int>(a.elements.size());
        a.elements.push_back(e);
        for (NODE* n : e->node) a.corner.push_back(index_of(n));
    });
    const std::size_t n = a.nodes.size();
    a.x.resize(n);
    a.y.resize(n);
    a.ox.assign(n, 0.0);
    a.oy.assign(n, 0.0);
    a.movable.assign(n, 0);
    a.patch_start.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        a.x[i] = a.nodes[i]->x;
        a.y[i] = a.nodes[i]->y;
        a.ox[i] = a.nodes[i]->offset_x;
        a.oy[i] = a.nodes[i]->offset_y;
    }
    for (int i = 0; i < a.area_nodes; ++i) {
        NODE* x = a.nodes[i];
        a.movable[i] = Is_Free(x) && x->patch_count > 0;
        a.patch_start[i + 1] = a.patch_start[i] + (a.movable[i] ? x->patch_count : 0);
    }
    for (std::size_t i = a.area_nodes; i < n; ++i) a.patch_start[i + 1] = a.patch_start[i];
    a.patch.resize(a.patch_start[n]);
    // The stores into the patch array could be stores into the records for all the compiler
    // knows: what the loop reads is read once before it.
    const int elements = static_cast<int>(a.elements.size());
    ELEMENT* const* element = a.elements.data();
    for (int i = 0; i < a.area_nodes; ++i) {
        if (!a.movable[i]) continue;
        const NODE* x = a.nodes[i];
        const int count = x->patch_count;
        ELEMENT* const* patch = x->patch;
        int* out = a.patch.data() + a.patch_start[i];
        for (int k = 0; k < count; ++k) {
            const ELEMENT* e = patch[k];
            const int j = e->work_index;
            // An element of the patch outside the area's element list cannot be smoothed over.
            if (j < 0 || j >= elements || element[j] != e) {
                a.movable[i] = 0;
                break;
            }
            out[k] = j;
        }
    }
    return a;
}

void Write_Back(const AREA_ARRAYS& a) {
    for (std::size_t i = 0; i < a.nodes.size(); ++i) {
        NODE* n = a.nodes[i];
        n->x = a.x[i];
        n->y = a.y[i];
        n->offset_x = a.ox[i];
        n->offset_y = a.oy[i];
    }
}

// Signed area over the sum of the squared sides of element j (0.1443 equilateral, <= 0 turned
// over).
double Array_Signed_Quality(const AREA_ARRAYS& a, int j) {
    const int p = a.corner[3 * j], q = a.corner[3 * j + 1], r = a.corner[3 * j + 2];
    const double x1 = a.x[p], y1 = a.y[p], x2 = a.x[q], y2 = a.y[q], x3 = a.x[r], y3 = a.y[r];
    const double s = Side_Squares(x1, y1, x2, y2, x3, y3);
    return s > 0.0 ? 0.5 * ((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1)) / s : 0.0;
}

// Whether element j is a proper triangle: its quality above the flat one, tested without the
// division (the smoothing passes ask this of every element of every patch they move).
inline bool Array_Element_Usable(const AREA_ARRAYS& a, int j) {
    const int p = a.corner[3 * j], q = a.corner[3 * j + 1], r = a.corner[3 * j + 2];
    const double x1 = a.x[p], y1 = a.y[p], x2 = a.x[q], y2 = a.y[q], x3 = a.x[r], y3 = a.y[r];
    return 0.5 * ((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1)) > kFlatQuality * Side_Squares(x1, y1, x2, y2, x3, y3);
}

// Whether element j, flat or turned over after node i moved from (old_x, old_y), was so before
// and got no worse.
bool Array_Element_Stays_Sound(AREA_ARRAYS& a, int i, int j, double old_x, double old_y) {
    const double q = Array_Signed_Quality(a, j);
    const double new_x = a.x[i], new_y = a.y[i];
    a.x[i] = old_x;
    a.y[i] = old_y;
    const double before = Array_Signed_Quality(a, j);
    a.x[i] = new_x;
    a.y[i] = new_y;
    return !(before > kFlatQuality) && q >= before;
}

// Area over the sum of the squared sides in single precision, and the area; fx and fy are the
// positions rounded to single precision.
inline float Float_Quality(const AREA_ARRAYS& a, const float* fx, const float* fy, int j, float* area_out) {
    const int p = a.corner[3 * j], q = a.corner[3 * j + 1], r = a.corner[3 * j + 2];
    const float x1 = fx[p], y1 = fy[p];
    const float x2 = fx[q], y2 = fy[q];
    const float x3 = fx[r], y3 = fy[r];
    const float A = std::fabs(0.5f * ((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1)));
    const float s = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) + (x3 - x2) * (x3 - x2) + (y3 - y2) * (y3 - y2) +
                    (x1 - x3) * (x1 - x3) + (y1 - y3) * (y1 - y3);
    if (area_out) *area_out = A;
    return s > 0.0f ? A / s : 0.0f;
}

// Each free node moves to the area-weighted centroid of its elements, unless that makes its
// worst element worse or flattens or turns one over. Nodes move one after the other (each
// sees the moves before it).
void Centroid_Passes(AREA_ARRAYS& a, int passes) {
    // The positions rounded once, kept along with every move.
    std::vector<float> fx(a.x.size()), fy(a.y.size());
    for (std::size_t i = 0; i < a.x.size(); ++i) {
        fx[i] = static_cast<float>(a.x[i]);
        fy[i] = static_cast<float>(a.y[i]);
    }
    for (int pass = 0; pass < passes; ++pass)
        for (int i = 0; i < a.area_nodes; ++i) {
            if (!a.movable[i]) continue;
            const int* first = a.patch.data() + a.patch_start[i];
            const int* last = a.patch.data() + a.patch_start[i + 1];
            float q_min = 1.0f;
            float sum_a = 0.0f, sum_x = 0.0f, sum_y = 0.0f;
            for (const int* e = first; e != last; ++e) {
                float A;
                const float q = Float_Quality(a, fx.data(), fy.data(), *e, &A);
                if (q < q_min) q_min = q;
                const int p = a.corner[3 * *e], r = a.corner[3 * *e + 1], t = a.corner[3 * *e + 2];
                sum_a += A;
                sum_x += A * static_cast<float>((a.x[p] + a.x[r] + a.x[t]) / 3.0);
                sum_y += A * static_cast<float>((a.y[p] + a.y[r] + a.y[t]) / 3.0);
            }
            const float old_x = fx[i], old_y = fy[i];
            if (!(sum_a > 0.0f)) {
                a.x[i] = old_x;
                a.y[i] = old_y;
                continue;
            }
            fx[i] = sum_x / sum_a;
            fy[i] = sum_y / sum_a;
            a.x[i] = fx[i];
            a.y[i] = fy[i];
            bool keep = std::isfinite(a.x[i]) && std::isfinite(a.y[i]);
            for (const int* e = first; keep && e != last; ++e) {
                if (Float_Quality(a, fx.data(), fy.data(), *e, nullptr) < q_min) keep = false;
                if (keep && !Array_Element_Usable(a, *e)) keep = Array_Element_Stays_Sound(a, i, *e, old_x, old_y);
            }
            if (!keep) {
                a.x[i] = old_x;
                a.y[i] = old_y;
                fx[i] = old_x;
                fy[i] = old_y;
            }
        }
}

// Each free node moves by the mean of the moves that would make each of its elements
// equilateral (same area, same centroid), unless that flattens or turns one over.
void Shape_Passes(AREA_ARRAYS& a, int passes) {
    const int elements = static_cast<int>(a.elements.size());
    for (int pass = 0; pass < passes; ++pass) {
        std::fill(a.ox.begin(), a.ox.end(), 0.0);
        std::fill(a.oy.begin(), a.oy.end(), 0.0);
        for (int j = 0; j < elements; ++j) {
            float px[3], py[3], mx[3], my[3];
            for (int k = 0; k < 3; ++k) {
                px[k] = static_cast<float>(a.x[a.corner[3 * j + k]]);
                py[k] = static_cast<float>(a.y[a.corner[3 * j + k]]);
            }
            Ideal_Shape_Moves(px, py, mx, my);
            for (int k = 0; k < 3; ++k) {
                a.ox[a.corner[3 * j + k]] += mx[k];
                a.oy[a.corner[3 * j + k]] += my[k];
            }
        }
        for (int i = 0; i < a.area_nodes; ++i) {
            if (!a.movable[i]) continue;
            const double old_x = a.x[i], old_y = a.y[i];
            const int count = a.nodes[i]->patch_count;
            a.x[i] += a.ox[i] / count;
            a.y[i] += a.oy[i] / count;
            bool keep = std::isfinite(a.x[i]) && std::isfinite(a.y[i]);
            for (int k = a.patch_start[i]; keep && k < a.patch_start[i + 1]; ++k)
                if (!Array_Element_Usable(a, a.patch[k]) && !Array_Element_Stays_Sound(a, i, a.patch[k], old_x, old_y))
                    keep = false;
            if (!keep) {
                a.x[i] = old_x;
                a.y[i] = old_y;
            }
        }
    }
}

// ---- improvement of the smoothed mesh ----
//
// After the smoothing the mesh is improved by two steps of the usual kind, each of which only
// takes a change that makes the mesh better where it is made: sides are flipped where the two
// new triangles are better than the two old ones (the worse of the two decides), then free
// nodes climb the sum of their patch's qualities (a patch with a poor triangle lifts that
// triangle instead), never turning a triangle over and never pushing one under 32 degrees.
// Sides with no free end (on lines and at points, so every side of the area's outline and its
// holes) are never flipped, and no node on a line or at a point moves. The quality is the signed area over the sum of the squared
// sides, as elsewhere here (equilateral sqrt(3) / 12 = 0.1443, turned over <= 0).

inline double Corner_Quality(const AREA_ARRAYS& a, int p, int q, int r) {
    const double x1 = a.x[p], y1 = a.y[p], x2 = a.x[q], y2 = a.y[q], x3 = a.x[r], y3 = a.y[r];
    const double s = Side_Squares(x1, y1, x2, y2, x3, y3);
    return s > 0.0 ? 0.5 * ((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1)) / s : 0.0;
}

constexpr double kEquilateral = 0.14433756729740643;  // sqrt(3) / 12
// A triangle of this quality or better has no angle under 32 degrees (0.8 of the equilateral).
constexpr double kGoodQuality = 0.8 * kEquilateral;
// Two triangles of this quality or better on one side are not worth a flip.
constexpr double kFlipWorthy = 0.9 * kEquilateral;

// The state of the improvement: each element's quality, the elements whose sides are to be
// tried and the nodes that are to be tried.
struct IMPROVEMENT {
    std::vector<double> quality;
    std::vector<char> element_due, node_due;
};

// Inlined: the climb asks it for every element of every try.
[[gnu::always_inline]] inline double Element_Quality(const AREA_ARRAYS& a, int j) {
    return Corner_Quality(a, a.corner[3 * j], a.corner[3 * j + 1], a.corner[3 * j + 2]);
}

// One sweep of side flips over the due elements; returns the number of flips. A side with a
// free end finds the element across it in that end's patch; a node whose patch a flip of this
// sweep changed waits for the next sweep (the patches are rebuilt between sweeps). The
// elements of a flip and the nodes of both are due again.
int Flip_Sides(AREA_ARRAYS& a, IMPROVEMENT& im) {
    const int elements = static_cast<int>(a.elements.size());
    std::vector<char> due_next(elements, 0), changed(a.nodes.size(), 0);
    int flips = 0;
    for (int j = 0; j < elements; ++j) {
        if (!im.element_due[j] || due_next[j]) continue;
        if (im.quality[j] >= kFlipWorthy) continue;
        int* c1 = &a.corner[3 * j];
        for (int k = 0; k < 3; ++k) {
            // This element (p, q, r), the one across (q, p, o).
            const int p = c1[k], q = c1[(k + 1) % 3], r = c1[(k + 2) % 3];
            const int f = a.movable[p] ? p : a.movable[q] ? q : -1;
            if (f < 0 || changed[p] || changed[q] || changed[r]) continue;
            int j2 = -1;
            for (int m = a.patch_start[f]; m < a.patch_start[f + 1] && j2 < 0; ++m) {
                const int e = a.patch[m];
                if (e == j) continue;
                const int* c = &a.corner[3 * e];
                for (int l = 0; l < 3; ++l)
                    if (c[l] == q && c[(l + 1) % 3] == p) j2 = e;
            }
            if (j2 < 0 || due_next[j2]) continue;
            int* c2 = &a.corner[3 * j2];
            const int k2 = c2[0] == q ? 0 : c2[1] == q ? 1 : 2;
            const int o = c2[(k2 + 2) % 3];
            if (changed[o]) continue;
            const double before = std::min(im.quality[j], im.quality[j2]);
            const double q1 = Corner_Quality(a, r, p, o), q2 = Corner_Quality(a, o, q, r);
            const double after = std::min(q1, q2);
            if (!(after > kFlatQuality) || !(after > before + 1e-4 * kEquilateral)) continue;
            // Now (r, p, o) and (o, q, r).
            c1[0] = r, c1[1] = p, c1[2] = o;
            c2[0] = o, c2[1] = q, c2[2] = r;
            im.quality[j] = q1;
            im.quality[j2] = q2;
            due_next[j] = due_next[j2] = 1;
            for (int v : {p, q, r, o}) changed[v] = im.node_due[v] = 1;
            ELEMENT* e1 = a.elements[j];
            ELEMENT* e2 = a.elements[j2];
            e1->node[0] = a.nodes[r], e1->node[1] = a.nodes[p], e1->node[2] = a.nodes[o];
            e2->node[0] = a.nodes[o], e2->node[1] = a.nodes[q], e2->node[2] = a.nodes[r];
            Erase_Element_from_NodePatch(a.nodes[q], e1);
            Erase_Element_from_NodePatch(a.nodes[p], e2);
            Add_Element_to_NodePatch(a.nodes[o], e1);
            Add_Element_to_NodePatch(a.nodes[r], e2);
            ++flips;
            break;  // this element's other sides are new
        }
    }
    // Elements passed over beside a changed patch are tried again.
    for (int j = 0; j < elements; ++j)
        if (im.element_due[j] && !due_next[j] && im.quality[j] < kFlipWorthy)
            for (int c = 0; c < 3; ++c)
                if (changed[a.corner[3 * j + c]]) due_next[j] = 1;
    im.element_due.swap(due_next);
    return flips;
}

// The patches of the movable nodes again from the element corners (after flips).
void Rebuild_Patches(AREA_ARRAYS& a) {
    const std::size_t n = a.nodes.size();
    std::fill(a.patch_start.begin(), a.patch_start.end(), 0);
    for (std::size_t s = 0; s < a.corner.size(); ++s)
        if (a.movable[a.corner[s]]) ++a.patch_start[a.corner[s] + 1];
    for (std::size_t i = 0; i < n; ++i) a.patch_start[i + 1] += a.patch_start[i];
    a.patch.resize(a.patch_start[n]);
    std::vector<int> fill(a.patch_start.begin(), a.patch_start.end() - 1);
    for (std::size_t s = 0; s < a.corner.size(); ++s)
        if (a.movable[a.corner[s]]) a.patch[fill[a.corner[s]]++] = static_cast<int>(s / 3);
}

// One pass over the due nodes: each free node climbs the sum of its patch's qualities along
// the gradient, with the step halved until the sum grows; a patch with a triangle under the
// good quality lifts its worst triangle instead. The move is kept only when no triangle of
// the patch falls under the good quality that was not under it before, and none already under
// it gets worse. The neighbours of a node that moved far enough, and its elements, are due
// again.
int Improve_Positions(AREA_ARRAYS& a, IMPROVEMENT& im) {
    int moved = 0;
    std::vector<char> due_next(a.nodes.size(), 0);
    double patch_q[kCheckedPatch];
    for (int i = 0; i < a.area_nodes; ++i) {
        if (!a.movable[i] || !im.node_due[i]) continue;
        const int first = a.patch_start[i], last = a.patch_start[i + 1];
        if (last == first || last - first > kCheckedPatch) continue;
        const double px = a.x[i], py = a.y[i];
        double gx = 0.0, gy = 0.0, wx = 0.0, wy = 0.0, sum0 = 0.0, worst0 = 1.0, side2 = 0.0;
        bool degenerate = false;
        for (int k = first; k < last; ++k) {
            const int* c = &a.corner[3 * a.patch[k]];
            const int at = c[0] == i ? 0 : c[1] == i ? 1 : 2;
            const int u = c[(at + 1) % 3], v = c[(at + 2) % 3];
            const double qx = a.x[u] - px, qy = a.y[u] - py, rx = a.x[v] - px, ry = a.y[v] - py;
            const double area2 = qx * ry - rx * qy;
            const double lq = qx * qx + qy * qy, lr = rx * rx + ry * ry;
            const double S = lq + lr + (rx - qx) * (rx - qx) + (ry - qy) * (ry - qy);
            if (!(S > 0.0)) {
                degenerate = true;
                break;
            }
            const double q = 0.5 * area2 / S;
            sum0 += q;
            side2 = k == first ? lq : std::min(side2, lq);
            // d(area2)/dP = (qy - ry, rx - qx), dS/dP = -2 (Q + R - 2 P) in the shifted frame.
            const double dax = qy - ry, day = rx - qx, dsx = -2.0 * (qx + rx), dsy = -2.0 * (qy + ry);
            const double dqx = 0.5 * (dax * S - area2 * dsx) / (S * S);
            const double dqy = 0.5 * (day * S - area2 * dsy) / (S * S);
            gx += dqx;
            gy += dqy;
            if (q <= worst0) {
                worst0 = q;
                wx = dqx;
                wy = dqy;
            }
        }
        if (degenerate) continue;
        const bool lift_worst = worst0 < kGoodQuality;
        if (lift_worst) {
            gx = wx;
            gy = wy;
        }
        const double g = std::sqrt(gx * gx + gy * gy);
        const double shortest = std::sqrt(side2);
        // Near the optimum the gradient vanishes; a patch this close to it is left alone.
        if (!(g * shortest > kGradientFloor * kEquilateral * (lift_worst ? 1 : last - first))) continue;
        // Near the optimum the sum falls off with the square of the move: the first step is the
        // gradient times the squared shortest side (scaled to a patch of six), at most half that
        // side, then halved until the sum grows.
        double step = std::min(0.5 * shortest, 18.0 * g * side2 / (lift_worst ? 1.0 : last - first));
        bool kept = false;
        for (int t = 0; t < 3 && !kept; ++t, step *= 0.5) {
            a.x[i] = px + step * gx / g;
            a.y[i] = py + step * gy / g;
            double sum = 0.0, worst = 1.0;
            bool sound = true;
            for (int k = first; k < last && sound; ++k) {
                const double q = Element_Quality(a, a.patch[k]);
                patch_q[k - first] = q;
                sum += q;
                worst = std::min(worst, q);
                if (!(q > kFlatQuality) || (q < kGoodQuality && q < worst0)) sound = false;
            }
            kept = sound && (lift_worst ? worst > worst0 : sum > sum0);
        }
        if (!kept) {
            a.x[i] = px;
            a.y[i] = py;
            continue;
        }
        ++moved;
        // A node that moved by less than a few hundredths of its shortest side leaves its
        // neighbours as they were (the loop above halved the step once more after the last try).
        const bool wake = 2.0 * step >= kWakeMove * shortest;
        for (int k = first; k < last; ++k) {
            const int j = a.patch[k];
            im.quality[j] = patch_q[k - first];
            im.element_due[j] = 1;
            if (wake)
                for (int c = 0; c < 3; ++c) due_next[a.corner[3 * j + c]] = 1;
        }
    }
    im.node_due.swap(due_next);
    return moved;
}

void Improve_Mesh(AREA_ARRAYS& a) {
    IMPROVEMENT im;
    const int elements = static_cast<int>(a.elements.size());
    im.quality.resize(elements);
    for (int j = 0; j < elements; ++j) im.quality[j] = Element_Quality(a, j);
    im.element_due.assign(elements, 1);
    im.node_due.assign(a.nodes.size(), 1);
    for (int sweep = 0; sweep < 3; ++sweep) {
        if (Flip_Sides(a, im) == 0) break;
        Rebuild_Patches(a);
    }
    for (int pass = 0; pass < 3; ++pass) Improve_Positions(a, im);
}

void Renumber_Nodes() {
    MESH_STATE& m = Mesh();
    int n = 0;
    for (NODE* node = m.node_head; node; node = node->next) node->number = ++n;
    m.next_node_number = n + 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void Check_Net() {
    MESH_STATE& m = Mesh();
    AREA* area = m.area;
    if (!area) return;
    int faults = 0;
    // The checked patches are small: their fans are walked in arrays on the stack.
    NODE* from[kCheckedPatch];
    NODE* to[kCheckedPatch];
    char used[kCheckedPatch];
    For_Area_Nodes(area, [&](NODE* x) {
        if (!Is_Free(x) || x->patch_count >= kCheckedPatch) return;
        const int n = x->patch_count;
        if (n < 2) {
            ++faults;
            return;
        }
        std::fill_n(used, n, 0);
        for (int i = 0; i < n; ++i) {
            const ELEMENT* e = x->patch[i];
            const int k = Index_In(e, x);
            if (k < 0) {
                ++faults;
                return;
            }
            from[i] = e->node[(k + 1) % 3];
            to[i] = e->node[(k + 2) % 3];
        }
        used[0] = 1;
        NODE* current = to[0];
        int count = 1;
        for (bool found = true; found && count < n;) {
            found = false;
            for (int i = 1; i < n; ++i)  // element 0 starts the walk, used from the first
                if (!used[i] && from[i] == current) {
                    used[i] = 1;
                    current = to[i];
                    ++count;
                    found = true;
                    break;
                }
        }
        if (count != n || current != from[0]) ++faults;
    });
    // A triangle without positive area (turned over or flat) is as broken as an open fan.
    For_Area_Elements(area, [&](ELEMENT* e) {
        if (!(Signed_Area2(e->node[0], e->node[1], e->node[2]) > 0.0)) ++faults;
    });
    if (faults > 0) {
        m.error_flag = 1;
        if (m.debug_level) std::printf("Check_Net: %d Fehler-Patches gefunden\n", faults);
    } else if (m.debug_level) {
        std::printf("Check_Net: alles ok");
    }
}

void Smooth_Net_by_Node_Connectivity() {
    MESH_STATE& m = Mesh();
    if (!m.area) return;
    const int swapped = Swap_Edges(m.area);
    if (m.debug_level) std::printf("Smooth_Net_by_Node_Connectivity: %d Kanten geswitcht\n", swapped);
}

int Smooth_Net_by_Valence_Flips() {
    MESH_STATE& m = Mesh();
    if (!m.area) return 0;
    int flips = 0;
    IDEAL_VALENCES ideal;
    // The first sweep tries every element, the later ones the elements around the nodes of the
    // flips before (elsewhere nothing changed), in the order met.
    std::vector<ELEMENT*> elements, next;
    For_Area_Elements(m.area, [&](ELEMENT* e) { elements.push_back(e); });
    std::vector<NODE*> changed;
    // An element met is taken once per sweep: it gets a slot (its work_index, told apart from a
    // stale one by the element it points back to) whose mark holds the last sweep it was taken in.
    std::vector<const ELEMENT*> met;
    std::vector<int> taken_in;
    auto newly_taken = [&](ELEMENT* e, int sweep) {
        int i = e->work_index;
        if (i < 0 || i >= static_cast<int>(met.size()) || met[i] != e) {
            i = static_cast<int>(met.size());
            e->work_index = i;
            met.push_back(e);
            taken_in.push_back(-1);
        }
        if (taken_in[i] == sweep) return false;
        taken_in[i] = sweep;
        return true;
    };
    for (int sweep = 0; sweep < 3 && !elements.empty(); ++sweep) {
        changed.clear();
        flips += Valence_Flips(elements, kFlipMinQuality, ideal, changed);
        next.clear();
        for (const NODE* n : changed)
            for (int i = 0; i < n->patch_count; ++i)
                if (n->patch[i]->area == m.area && newly_taken(n->patch[i], sweep)) next.push_back(n->patch[i]);
        elements.swap(next);
    }
    if (m.debug_level) std::printf("Smooth_Net_by_Valence_Flips: %d Kanten geswitcht\n", flips);
    return flips;
}

int Smooth_Net_by_Valence_Collapses() {
    MESH_STATE& m = Mesh();
    if (!m.area) return 0;
    IDEAL_VALENCES ideal;
    const int collapses = Valence_Collapses(m.area, ideal, 2, kFlipMinQuality);
    if (m.debug_level) std::printf("Smooth_Net_by_Valence_Collapses: %d Kanten zusammengezogen\n", collapses);
    return collapses;
}

void Smooth_Net_by_Improve_3Patches() {
    MESH_STATE& m = Mesh();
    AREA* area = m.area;
    if (!area) return;
    int repaired = 0;
    For_Area_Nodes(area, [&](NODE* x) {
        if (!Is_Free(x) || x->patch_count != 3 || x == area->first_node) return;
        for (int i = 0; i < 3; ++i)
            if (x->patch[i] == area->first_element) return;
        ELEMENT* e0 = x->patch[0];
        ELEMENT* e1 = x->patch[1];
        ELEMENT* e2 = x->patch[2];
        const int k = Index_In(e0, x);
        if (k < 0) return;
        NODE* p = e0->node[(k + 1) % 3];
        NODE* q = e0->node[(k + 2) % 3];
        NODE* r = nullptr;
        for (NODE* n : e1->node)
            if (n != x && n != p && n != q) r = n;
        if (!r || !(Signed_Area2(p, q, r) > 0.0)) return;
        for (ELEMENT* e : {e0, e1, e2})
            for (NODE* n : e->node)
                if (n != x) Erase_Element_from_NodePatch(n, e);
        Unlink_Element(e1);
        Unlink_Element(e2);
        e0->node[0] = p;
        e0->node[1] = q;
        e0->node[2] = r;
        Add_Element_to_NodePatch(p, e0);
        Add_Element_to_NodePatch(q, e0);
        Add_Element_to_NodePatch(r, e0);
        Delete_Node(x);
        ++repaired;
    });
    Renumber_Nodes();
    if (m.debug_level) std::printf("Smooth_Net_by_Improve_3Patches: %d 3er Patches korrigiert\n", repaired);
}

void Smooth_Net_by_Improve_8Patches() {
    MESH_STATE& m = Mesh();
    AREA* area = m.area;
    if (!area) return;
    int repaired = 0;
    For_Area_Nodes(area, [&](NODE* x) {
        if (!Is_Free(x) || x->patch_count != 8) return;
        NODE* a[8];
        NODE* b[8];
        for (int k = 0; k < 8; ++k) {
            const int i = Index_In(x->patch[k], x);
            if (i < 0) return;
            a[k] = x->patch[k]->node[(i + 1) % 3];
            b[k] = x->patch[k]->node[(i + 2) % 3];
        }
        NODE* ring[8];
        ring[0] = a[0];
        ring[1] = b[0];
        for (int r = 2; r < 8; ++r) {
            ring[r] = nullptr;
            for (int k = 0; k < 8; ++k)
                if (a[k] == ring[r - 1]) ring[r] = b[k];
            if (!ring[r]) return;  // the fan does not close
        }
        int s[4], mx[4];
        for (int j = 0; j < 4; ++j) {
            const int c1 = ring[j]->patch_count, c2 = ring[j + 4]->patch_count;
            s[j] = c1 + c2;
            mx[j] = c1 > c2 ? c1 : c2;
        }
        int best = (mx[1] <= 6 && s[1] < s[0]) ? 1 : 0;
        int choice;
        if (mx[2] <= 6 && s[2] < s[best]) choice = (mx[3] <= 6 && s[3] < s[2]) ? 3 : 2;
        else if (mx[3] <= 6 && s[3] < s[best]) choice = 3;
        else if (mx[best] > 6) return;
        else choice = best;
        NODE* turned[8];
        for (int r = 0; r < 8; ++r) turned[r] = ring[(r + choice) % 8];
        ELEMENT* el[8];
        for (int r = 0; r < 8; ++r) {
            el[r] = nullptr;
            for (int k = 0; k < 8; ++k)
                if (a[k] == turned[r]) el[r] = x->patch[k];
            if (!el[r]) return;
        }
        NODE* y = New_Node();
        y->number = m.next_node_number++;
        y->x = x->x;
        y->y = x->y;
        y->area = area;
        ELEMENT* f1 = New_Element();
        f1->number = m.next_element_number++;
        f1->node[0] = turned[0];
        f1->node[1] = x;
        f1->node[2] = y;
        f1->area = area;
        ELEMENT* f2 = New_Element();
        f2->number = m.next_element_number++;
        f2->node[0] = turned[4];
        f2->node[1] = y;
        f2->node[2] = x;
        f2->area = area;
        for (int r = 4; r < 8; ++r) {
            Erase_Element_from_NodePatch(x, el[r]);
            el[r]->node[Index_In(el[r], x)] = y;
            Add_Element_to_NodePatch(y, el[r]);
        }
        Add_Element_to_NodePatch(x, f1);
        Add_Element_to_NodePatch(y, f1);
        Add_Element_to_NodePatch(turned[0], f1);
        Add_Element_to_NodePatch(x, f2);
        Add_Element_to_NodePatch(y, f2);
        Add_Element_to_NodePatch(turned[4], f2);
        ++repaired;
    });
    if (m.debug_level) std::printf("Smooth_Net_by_Improve_8Patches: %d 8er Patches korrigiert\n", repaired);
}

void Smooth_Net_by_Centroids(int passes) {
    AREA* area = Mesh().area;
    if (!area) return;
    AREA_ARRAYS a = Build_Area_Arrays(area);
    Centroid_Passes(a, passes);
    Write_Back(a);
}

void Accumulate_Ideal_Shape(ELEMENT* e) {
    float px[3], py[3], mx[3], my[3];
    for (int i = 0; i < 3; ++i) {
        px[i] = static_cast<float>(e->node[i]->x);
        py[i] = static_cast<float>(e->node[i]->y);
    }
    Ideal_Shape_Moves(px, py, mx, my);
    for (int i = 0; i < 3; ++i) {
        e->node[i]->offset_x += mx[i];
        e->node[i]->offset_y += my[i];
    }
}

void Smooth_Net() {
    MESH_STATE& m = Mesh();
    if (!m.area) return;
    Smooth_Net_by_Node_Connectivity();
    Smooth_Net_by_Valence_Flips();
    Smooth_Net_by_Valence_Collapses();
    Smooth_Net_by_Improve_3Patches();
    Smooth_Net_by_Improve_8Patches();
    // Both smoothings work on one copy of the area's mesh in arrays.
    AREA_ARRAYS a = Build_Area_Arrays(m.area);
    Centroid_Passes(a, 3);
    Shape_Passes(a, 3);
    Improve_Mesh(a);
    Write_Back(a);
    // The smoothing moved the nodes, and the flips of the improvement changed counts: sides
    // whose flip now evens out the counts are flipped, and the area is smoothed (one centroid
    // pass) and improved once more.
    if (Smooth_Net_by_Valence_Flips() > 0) {
        AREA_ARRAYS b = Build_Area_Arrays(m.area);
        Centroid_Passes(b, 1);
        Improve_Mesh(b);
        Write_Back(b);
    }
    // Two nodes of a split 8-patch that the smoothing could not move apart leave flat triangles.
    For_Area_Elements(m.area, [&](ELEMENT* e) {
        if (!(Signed_Area2(e->node[0], e->node[1], e->node[2]) > 0.0)) m.error_flag = 1;
    });
}
