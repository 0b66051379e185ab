#include "fenetz/mesh_front.h"

#include "fenetz/mesh_density.h"
#include "fenetz/mesh_input.h"
#include "fenetz/mesh_records.h"
#include "fenetz/progress.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

constexpr double kProgressSteps = 128.0;    // progress reports over the expected area
constexpr double kSmallestLoopArea = 1e-6;  // twice the area of a loop worth keeping

int Plynod_List_Length() {
    int n = 0;
    for (const PLYNOD* p = Mesh().plynod_head; p; p = p->next) ++n;
    return n;
}

PLYNOD* Append_Plynod() {
    MESH_STATE& m = Mesh();
    PLYNOD* p = Take_Plynod_Record();
    p->prev = m.plynod_tail;
    if (m.plynod_tail) m.plynod_tail->next = p;
    else m.plynod_head = p;
    m.plynod_tail = p;
    return p;
}

// Links a front node of a start loop after the one made before it.
void Link_Into_Current_Loop(PLYNOD* p) {
    MESH_STATE& m = Mesh();
    PLYSTART& loop = m.plystart[m.loop_index];
    if (loop.first) {
        if (m.last_front_node) m.last_front_node->ply_next = p;
    } else {
        loop.first = p;
    }
    p->ply_prev = m.last_front_node;
    m.last_front_node = p;
}

void Close_Current_Loop() {
    MESH_STATE& m = Mesh();
    PLYNOD* first = m.plystart[m.loop_index].first;
    if (!first || !m.last_front_node) return;
    m.last_front_node->ply_next = first;
    first->ply_prev = m.last_front_node;
}

void Link(PLYNOD* a, PLYNOD* b) {
    a->ply_next = b;
    b->ply_prev = a;
}

// Whether D lies inside the corner P-A-Q of a loop (the side left of the loop).
bool Inside_Corner(const PLYNOD* P, const PLYNOD* A, const PLYNOD* Q, const PLYNOD* D) {
    const double nx = P->y - A->y, ny = A->x - P->x;  // left normal of P->A
    const bool left_of_pa = (D->x - A->x) * nx + (D->y - A->y) * ny > 0.0;
    const bool left_of_aq = (Q->x - A->x) * (D->y - A->y) - (Q->y - A->y) * (D->x - A->x) > 0.0;
    const bool convex = (Q->x - A->x) * nx + (Q->y - A->y) * ny >= 0.0;
    return convex ? left_of_pa && left_of_aq : left_of_pa || left_of_aq;
}

int Empty_Plystart_Entry() {
    MESH_STATE& m = Mesh();
    for (int i = 0; i < m.plystart_count; ++i)
        if (!m.plystart[i].first) return i;
    return -1;
}

// Joins every later loop that meets loop i at a shared vertex. Returns true when a
// join was made (loop i is then scanned again).
bool Join_Later_Loop(int i, int guard) {
    MESH_STATE& m = Mesh();
    PLYNOD* first = m.plystart[i].first;
    PLYNOD* A = first;
    for (int a = 0; a < guard && A; ++a) {
        if (A->point) {
            for (int j = i + 1; j < m.plystart_count; ++j) {
                PLYNOD* bfirst = m.plystart[j].first;
                PLYNOD* B = bfirst;
                for (int b = 0; b < guard && B; ++b) {
                    if (B->point && B->number == A->number) {
                        PLYNOD* P = A->ply_prev;
                        PLYNOD* Q = A->ply_next;
                        PLYNOD* D = B->ply_next;
                        if (P && Q && D && (P->number == Q->number || Inside_Corner(P, A, Q, D))) {
                            Link(A, D);
                            Link(B, Q);
                            m.plystart[j].first = nullptr;
                            return true;
                        }
                    }
                    B = B->ply_next;
                    if (B == bfirst) break;
                }
            }
        }
        A = A->ply_next;
        if (A == first) break;
    }
    return false;
}

// Splits the loop of entry i at a vertex that occurs twice in it. slit_tips:
// only vertices whose neighbours are one point, kept when either part has an area; otherwise
// every vertex, kept when both parts have one. Returns true when a split was kept.
bool Split_Loop(int i, bool slit_tips, int guard) {
    MESH_STATE& m = Mesh();
    PLYNOD* first = m.plystart[i].first;
    PLYNOD* A = first;
    for (int a = 0; a < guard && A; ++a) {
        const bool candidate =
            A->point && A->ply_prev && A->ply_next && (!slit_tips || A->ply_prev->number == A->ply_next->number);
        if (candidate) {
            PLYNOD* E = A->ply_next;
            for (int e = 0; e < guard && E && E != A; ++e, E = E->ply_next) {
                if (E->number != A->number) continue;
                PLYNOD* a_next = A->ply_next;
                PLYNOD* e_next = E->ply_next;
                Link(A, e_next);
                Link(E, a_next);
                const bool a_area = Twice_Front_Loop_Area(A) > kSmallestLoopArea;
                const bool e_area = Twice_Front_Loop_Area(E) > kSmallestLoopArea;
                if (slit_tips ? (a_area || e_area) : (a_area && e_area)) {
                    // The loop through A keeps entry i (its first node may now lie on the other loop).
                    m.plystart[i].first = A;
                    const int free_entry = Empty_Plystart_Entry();
                    if (free_entry >= 0) m.plystart[free_entry].first = E;
                    return true;
                }
                Link(A, a_next);
                Link(E, e_next);
                break;  // only the first later copy counts
            }
        }
        A = A->ply_next;
        if (A == first) break;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

int Make_Element(PLYNOD* first, PLYNOD* second, PLYNOD* third, AREA* area) {
    MESH_STATE& m = Mesh();
    ELEMENT* e = New_Element();
    e->number = m.next_element_number++;
    e->node[0] = first->node;
    e->node[1] = second->node;
    e->node[2] = third->node;
    e->area = area;
    for (NODE* n : e->node)
        if (n) Add_Element_to_NodePatch(n, e);
    if (area && !area->first_element) area->first_element = e;
    m.triangle_area_sum +=
        0.5 * ((second->x - first->x) * (third->y - first->y) - (third->x - first->x) * (second->y - first->y));
    // The bar is drawn when the meshed share has grown by 1/128 (two or three pixels of the bar):
    // drawing it pixel by pixel cost a small mesh a fifth of its time, and the bar ends the same.
    if (m.expected_area > 0.0) {
        const double share = m.triangle_area_sum / m.expected_area;
        const double step = std::floor(share * kProgressSteps);
        if (!(step >= -1.0 && step <= kProgressSteps * 2.0) || static_cast<int>(step) != m.progress_step) {
            if (step >= -1.0 && step <= kProgressSteps * 2.0) m.progress_step = static_cast<int>(step);
            Show_Phase_Progress(share);
        }
    }
    return 0;
}

PLYNOD* New_Front_Node(POINT* point, LINE* line, AREA* area, double x, double y) {
    MESH_STATE& m = Mesh();
    PLYNOD* p = Append_Plynod();
    p->number = m.next_node_number++;
    p->x = x;
    p->y = y;
    Get_Background_Cell(x, y, &p->cx, &p->cy);
    p->point = point;
    p->line = line;
    p->area = area;
    NODE* n = New_Node();
    n->number = p->number;
    n->x = x;
    n->y = y;
    n->area = area;
    p->node = n;
    if (area && !area->first_node) area->first_node = n;
    return p;
}

void Add_Line_to_StartPolygon(AREA* area, LINE* line, int reverse) {
    const int n = line->fixnode_count;
    if (n < 2) return;
    for (int e = 0; e < n - 1; ++e) {
        const FIXNODE& f = line->fixnode[reverse ? n - 1 - e : e];
        double x, y;
        Get_Line_Or_Arc_Point(line, f.position, &x, &y);
        PLYNOD* p = Append_Plynod();
        p->number = f.node_number;
        p->x = x;
        p->y = y;
        Get_Background_Cell(x, y, &p->cx, &p->cy);
        p->node = f.node;
        if (f.node) {
            f.node->x = x;
            f.node->y = y;
        }
        p->point = e == 0 ? (reverse ? line->end : line->start) : nullptr;
        p->line = line;
        p->area = area;
        Link_Into_Current_Loop(p);
    }
}

void Create_StartPolygon(AREA* area) {
    MESH_STATE& m = Mesh();
    m.plystart_count = area->hole_count + area->in_line_count + 1;
    m.plystart = Alloc_Records<PLYSTART>("PLYSTART", m.plystart_count);
    m.loop_index = 0;
    m.last_front_node = nullptr;

    const EDGE* outer = area->outer;
    for (int i = 0; i < outer->line_count; ++i) Add_Line_to_StartPolygon(area, outer->line[i], outer->swit[i]);
    Close_Current_Loop();

    for (int h = 0; h < area->hole_count; ++h) {
        ++m.loop_index;
        const EDGE& hole = area->holes[h];
        for (int i = 0; i < hole.line_count; ++i) Add_Line_to_StartPolygon(area, hole.line[i], hole.swit[i]);
        Close_Current_Loop();
    }

    for (int i = 0; i < area->in_line_count; ++i) {
        ++m.loop_index;
        LINE* line = area->in_line[i];
        if (line->fixnode_count > 1) {
            // A slit: forward along the line, then back, so the line becomes a row of shared nodes.
            Add_Line_to_StartPolygon(area, line, 0);
            Add_Line_to_StartPolygon(area, line, 1);
            Close_Current_Loop();
        }
    }

    Merge_StartPolygons();
    Free_Records("PLYSTART", m.plystart, m.plystart_count);
    m.plystart = nullptr;
    m.plystart_count = 0;
    m.last_front_node = nullptr;
}

void Merge_StartPolygons() {
    MESH_STATE& m = Mesh();
    const int guard = Plynod_List_Length() + 1;
    // Every join removes a loop and every kept split adds a loop part: bounded well below this.
    const int max_rounds = 4 * guard + 16;

    for (int i = 0; i < m.plystart_count; ++i) {
        int rounds = 0;
        while (m.plystart[i].first && Join_Later_Loop(i, guard) && ++rounds < max_rounds) {}
    }
    for (bool slit_tips : {true, false})
        for (int i = 0; i < m.plystart_count; ++i) {
            int rounds = 0;
            while (m.plystart[i].first && Split_Loop(i, slit_tips, guard) && ++rounds < max_rounds) {}
        }
}

void Make_Free_Node_Patches(AREA* area) {
    for (int i = 0; i < area->in_point_count; ++i) {
        POINT* point = area->in_point[i];
        if (!point) continue;
        PLYNOD* centre = Append_Plynod();
        centre->number = point->node_number;
        centre->x = point->x;
        centre->y = point->y;
        Get_Background_Cell(point->x, point->y, &centre->cx, &centre->cy);
        centre->node = point->node;
        centre->area = area;

        const double h = Get_Local_Size(area->dmatrix, point->x, point->y);
        PLYNOD* ring[6];
        for (int k = 0; k < 6; ++k) {
            const double t = k * 1.047197551;
            ring[k] = New_Front_Node(nullptr, nullptr, area, point->x + h * std::cos(t), point->y - h * std::sin(t));
        }
        for (int k = 1; k < 6; ++k) {
            Link(ring[k - 1], ring[k]);
            Make_Element(ring[k], ring[k - 1], centre, area);
        }
        Link(ring[5], ring[0]);
        Make_Element(ring[0], ring[5], centre, area);
    }
}

void Print_Front_Loop(const PLYNOD* start) {
    std::printf("Start\n");
    const int guard = Plynod_List_Length() + 1;
    const PLYNOD* p = start;
    for (int i = 0; i < guard && p; ++i) {
        if (p->point) std::printf("%d\n", p->number);
        else std::printf(" - %d\n", p->number);
        p = p->ply_next;
        if (p == start) break;
    }
    std::printf("fettig\n");
}

double Twice_Front_Loop_Area(const PLYNOD* start) {
    if (!start) return 0.0;
    const int guard = Plynod_List_Length() + 1;
    double sum = 0.0;
    const PLYNOD* p = start;
    for (int i = 0; i < guard && p && p->ply_next; ++i) {
        const PLYNOD* q = p->ply_next;
        sum += p->x * q->y - q->x * p->y;
        p = q;
        if (p == start) break;
    }
    return sum;
}

int Front_Loop_Length(const PLYNOD* start) {
    if (!start) return 0;
    const int guard = Plynod_List_Length() + 1;
    int n = 0;
    const PLYNOD* p = start;
    while (p && n < guard) {
        ++n;
        p = p->ply_next;
        if (p == start) break;
    }
    return n;
}

void Free_Mesh_Lists() {
    MESH_STATE& m = Mesh();
    for (NODE* n = m.node_head; n;) {
        NODE* next = n->next;
        Give_Back_Patch_Slots(n->patch, n->patch_capacity);
        Give_Back_Node_Record(n);
        n = next;
    }
    m.node_head = m.node_tail = nullptr;
    m.node_count = 0;
    for (ELEMENT* e = m.element_head; e;) {
        ELEMENT* next = e->next;
        Give_Back_Element_Record(e);
        e = next;
    }
    m.element_head = m.element_tail = nullptr;
    m.element_count = 0;
}
