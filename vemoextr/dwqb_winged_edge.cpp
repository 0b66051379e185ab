// Winged-edge structure, parts, closed cells, the cell buffer, the walkers and the wall
// chains of the thin-walled section model.
#include "vemoextr/dwqb_winged_edge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "base/mem.h"

namespace {

// Turns the model's node and line lists into planar topology and derives closed cells and wall
// chains from it. Winged_Edge_Structure links lines around the nodes by angle, groups them into
// parts and has Winged_Edge_Outline walk the faces. For_Each_Part_Cell and Visit_Cell_Lines read
// the face and side words this leaves on the lines, so it has to run before them. The part walkers
// go through the result tree and hand its items to callbacks, where a return of 0 stops the walk.
// Set_Wall_Chains uses node line counts and outline segments, not the links. The sort node, counts
// and cell buffer are shared globals.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kMaxLinesPerNode = 100;

// The comparison function has no parameter for the node, so the sort passes it through this
// global; it is set only while the lines of one node are being sorted.
const DWQB_NODE* g_sort_node = nullptr;  // node whose lines are being sorted
DWQB_TOPOLOGY_COUNTS g_counts;

// Cell buffer: one block holding cap entries followed by cap * (cap + 3) doubles.
struct Cells_Buffer {
    // The matrix begins right after the count entries in use, not after capacity entries, so its
    // address depends on count.
    void* block = nullptr;
    int capacity = 0;
    int count = 0;
};
Cells_Buffer g_cells;
static_assert(sizeof(DWQB_CELL) % alignof(double) == 0,
              "the matrix after the cell entries must be aligned for doubles");

// Signed area contribution of the line's centre line (edge integral from the origin).
double Line_Area(const DWQB_LINE* l) {
    // A curved line is summed over n_sub chords; a straight line, or one without subdivisions,
    // needs a single chord from parameter -1 to +1.
    const int n = l->outline.half_angle != 0.0 && l->outline.n_sub > 0 ? l->outline.n_sub : 1;
    double sum = 0.0;
    double y0 = 0.0, z0 = 0.0;
    Line_Centre_Point(&l->outline, &y0, &z0, -1.0);
    for (int i = 1; i <= n; ++i) {
        double y1 = 0.0, z1 = 0.0;
        Line_Centre_Point(&l->outline, &y1, &z1, -1.0 + 2.0 * i / n);
        // Cross product of successive points: the chord from (1, 0) to (1, 1) gives 0.5 * (1 * 1 -
        // 1 * 0) = 0.5. The sum is positive or negative by the sense of the run, so around a
        // closed loop it yields the signed enclosed area.
        sum += 0.5 * (y0 * z1 - y1 * z0);
        y0 = y1;
        z0 = z1;
    }
    return sum;
}

bool Touches(const DWQB_LINE* l, const DWQB_NODE* n) { return l->start_node == n || l->end_node == n; }

bool Has_Part_Callback(const DWQB_PART_WALKER* w) {
    return w->part_begin != nullptr || w->per_child != nullptr || w->per_shear_line != nullptr ||
           w->part_end != nullptr;
}

bool Same_Cell(DWQB_LINE* face, uint32_t side, const DWQB_LINE* rep, uint32_t rep_side) {
    // The representative alone is not enough, because one line can represent two faces, one begun
    // on its left and one on its right. The face bits of the two side words tell these apart.
    return face == rep && (side & DWQB_SIDE_CELL) != 0 &&
           (side & DWQB_SIDE_FACE_BITS) == (rep_side & DWQB_SIDE_FACE_BITS);
}

// Direction of the line through two nodes, folded into (0, pi].
double Folded_Direction(const DWQB_NODE* a, const DWQB_NODE* b) {
    double d = std::atan2(b->y - a->y, b->z - a->z);
    // Opposite senses of a line differ by pi, so adding pi to the lower half makes them equal:
    // -pi/4 and 3 pi/4 both give 3 pi/4, and 0 becomes pi.
    if (d <= 0.0) {
        d += std::numbers::pi;
    }
    return d;
}

}  // namespace

double Dwqb_Outgoing_Angle(const DWQB_LINE* line, const DWQB_NODE* node) {
    // At the end node the line is left backwards, hence the added pi, and the half angle of an arc
    // counts with the opposite sign. With angle -0.5 and no half angle, the result is 5.783 at the
    // start node and 2.642 at the end node.
    double ang = line->start_node == node ? line->outline.angle + line->outline.half_angle
                                          : line->outline.angle + std::numbers::pi - line->outline.half_angle;
    ang = std::fmod(ang, kTwoPi);
    // fmod keeps the sign of its argument, so negative angles are lifted by a full turn.
    if (ang < 0.0) {
        ang += kTwoPi;
    }
    // A tiny negative angle plus 2 pi can round to exactly 2 pi; it has to become 0 or the line
    // would sort last instead of first.
    if (ang >= kTwoPi) {
        ang = 0.0;
    }
    return ang;
}

// Valid only while g_sort_node points to a node that both lines touch, since each angle is taken
// at that node.
int Compare_Node_Line_Angles(const DWQB_LINE* a, const DWQB_LINE* b) {
    const double aa = Dwqb_Outgoing_Angle(a, g_sort_node);
    const double ab = Dwqb_Outgoing_Angle(b, g_sort_node);
    return aa < ab ? -1 : (aa > ab ? 1 : 0);
}

DWQB_TOPOLOGY_COUNTS Get_DWQB_Topology_Counts() { return g_counts; }

int Winged_Edge_Outline(DWQB_LINE* start, uint32_t flags) {
    if (start == nullptr) {
        return 0;
    }
    // The bits above the low four record the side the walk began on. They are carried unchanged to
    // each side visited, while the low four are set anew for every step.
    const uint32_t high = flags & ~0xFu;
    // Each line has two sides, so a walk that closes cannot need more steps than twice the line
    // count; the small margin only bounds a walk that never comes back.
    const int max_steps = 2 * Get_DWQB_Line_Count() + 2;
    DWQB_LINE* l = start;
    uint32_t f = flags;
    int k = 0;
    double area = 0.0;
    for (int step = 0;; ++step) {
        const bool left = (f & DWQB_SIDE_LEFT_WALKED) != 0;
        DWQB_LINE*& face = left ? l->face_l : l->face_r;
        uint32_t& side = left ? l->side_l : l->side_r;
        // A side belongs to exactly one face. Meeting one that is already claimed, even by this
        // same walk, means the links do not close; sides claimed up to then keep their entries.
        if (face != nullptr || step > max_steps) {
            std::printf("Fehler in Winged_Edge_Outline: line %d\n", start->number);
            return 0;
        }
        // Every side on the way stores the start line as representative of its face.
        face = start;
        side = f;
        const DWQB_LINE* other_face = left ? l->face_r : l->face_l;
        const uint32_t other_side = left ? l->side_r : l->side_l;
        // k counts the lines seen on one side only: the first side adds 1, the second side within
        // the same face takes it back. A lone line with two free ends goes to 1 and returns to 0.
        if (other_face == start && (other_side & DWQB_SIDE_FACE_BITS) == (f & DWQB_SIDE_FACE_BITS)) {
            --k;
        } else {
            ++k;
        }
        // The right side is run from end node to start node, against the direction Line_Area
        // integrates, so its share is subtracted. A line walked on both sides therefore cancels
        // out.
        area += left ? Line_Area(l) : -Line_Area(l);

        // Next line: the clockwise neighbour at the arrival node.
        const DWQB_NODE* v = left ? l->end_node : l->start_node;
        // A null link stands for a free end, as Winged_Edge_Structure sets links only at nodes
        // with two or more lines.
        DWQB_LINE* nb = left ? l->pred_end : l->pred_start;
        uint32_t nf = 0;
        if (nb == nullptr) {
            nb = l;  // free end: around it onto the other side
            nf = left ? (DWQB_SIDE_RIGHT_WALKED | DWQB_SIDE_SENSE_4) : (DWQB_SIDE_LEFT_WALKED | DWQB_SIDE_SENSE_8);
        } else if (nb->start_node == v) {
            nf = DWQB_SIDE_LEFT_WALKED | DWQB_SIDE_SENSE_8;
        } else if (nb->end_node == v) {
            nf = DWQB_SIDE_RIGHT_WALKED | DWQB_SIDE_SENSE_4;
        } else {
            std::printf("Fehler in Next_Winged_Outline_Line: line %d, flags = 0x%x\n", l->number,
                        static_cast<unsigned>(f));
            std::printf("Fehler in Winged_Edge_Outline: line %d\n", start->number);
            return 0;
        }
        l = nb;
        f = high | nf;
        // Both line and flags must match, since the walk may pass the start line on its other side
        // first. The flags passed in must therefore have the same low bits that the steps produce,
        // or the walk is never seen to close.
        if (l == start && f == flags) {
            break;
        }
    }
    uint32_t& start_side = (flags & DWQB_SIDE_LEFT_WALKED) != 0 ? start->side_l : start->side_r;
    // With k = 0 every line was walked on both sides, so the face encloses nothing; this is tested
    // apart from the area, which may then be a rounding remainder instead of 0. Only the start
    // side is marked here, and Winged_Edge_Structure spreads the mark.
    start_side |= (k == 0 || area < 0.0) ? DWQB_SIDE_OUTER : DWQB_SIDE_CELL;
    return 1;
}

int Winged_Edge_Structure() {
    bool failed = false;
    int n_lines = 0, n_nodes = 0, n_parts = 0, n_cells = 0;
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        // Everything from an earlier run has to go: a leftover face would make the walk fail, and
        // a leftover part link would hide the line from the grouping.
        l->succ_start = l->pred_start = l->pred_end = l->succ_end = nullptr;
        l->face_l = l->face_r = l->part_link = nullptr;
        l->side_l = l->side_r = 0;
        ++n_lines;
    }

    // Links around every node with two or more lines, by outgoing angle.
    std::vector<DWQB_LINE*> at_node;
    at_node.reserve(kMaxLinesPerNode);
    for (DWQB_NODE* n = Get_DWQB_First_Node(); n != nullptr; n = n->next) {
        ++n_nodes;
        // A node with a single line keeps null links, which the face walk reads as a free end.
        if (n->line_count < 2) {
            continue;
        }
        at_node.clear();
        for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
            if (Touches(l, n) && static_cast<int>(at_node.size()) < kMaxLinesPerNode) {
                at_node.push_back(l);
            }
        }
        const int m = static_cast<int>(at_node.size());
        if (m < 2) {
            continue;
        }
        g_sort_node = n;
        // Equal angles keep their list order, so the links come out the same on every run with the
        // same model.
        std::stable_sort(at_node.begin(), at_node.end(),
                         [](const DWQB_LINE* a, const DWQB_LINE* b) { return Compare_Node_Line_Angles(a, b) < 0; });
        g_sort_node = nullptr;
        for (int k = 0; k < m; ++k) {
            DWQB_LINE* l = at_node[k];
            // The ring wraps around: with m = 3 and k = 0 the predecessor is entry 2 and the
            // successor entry 1. With m = 2 both are the same line.
            DWQB_LINE* prev = at_node[(k + m - 1) % m];
            DWQB_LINE* next = at_node[(k + 1) % m];
            bool touched = false;
            if (l->start_node == n) {
                l->pred_start = prev;
                l->succ_start = next;
                touched = true;
            }
            if (l->end_node == n) {
                l->pred_end = prev;
                l->succ_end = next;
                touched = true;
            }
            if (!touched) {
                std::printf("Fehler in Winged_Edge_Structure: node %d, line %d\n", n->number, l->number);
                failed = true;
            }
        }
    }

    // Parts: connected groups of lines; the first line of a part represents it.
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        if (l->part_link != nullptr) {
            continue;
        }
        ++n_parts;
        l->part_link = l;
        // First the direct neighbours are taken; looking only at later lines is enough here,
        // because earlier ones already belong to a part.
        for (DWQB_LINE* o = l->next; o != nullptr; o = o->next) {
            if (o->part_link == nullptr && o->start_node != nullptr &&
                (Touches(o, l->start_node) || Touches(o, l->end_node))) {
                o->part_link = l;
            }
        }
        bool added = true;
        // The part grows until a full sweep adds nothing. One sweep may not suffice, as a line
        // added late can touch lines whose neighbours were already passed.
        while (added) {
            added = false;
            for (DWQB_LINE* p = Get_DWQB_First_Line(); p != nullptr; p = p->next) {
                if (p->part_link != l) {
                    continue;
                }
                for (DWQB_LINE* o = Get_DWQB_First_Line(); o != nullptr; o = o->next) {
                    if (o->part_link != nullptr) {
                        continue;
                    }
                    if ((p->start_node != nullptr && Touches(o, p->start_node)) ||
                        (p->end_node != nullptr && Touches(o, p->end_node))) {
                        o->part_link = l;
                        added = true;
                    }
                }
            }
        }
    }

    // Faces: every side of every line is walked once.
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        if (l->face_l == nullptr) {
            if (Winged_Edge_Outline(l, DWQB_SIDE_BEGAN_LEFT | DWQB_SIDE_SENSE_8 | DWQB_SIDE_LEFT_WALKED) == 0) {
                failed = true;
            }
            if ((l->side_l & DWQB_SIDE_CELL) != 0) {
                ++n_cells;
            }
        }
        // Tested only after the left walk, because that walk may have gone round a free end and
        // claimed this right side too.
        if (l->face_r == nullptr) {
            if (Winged_Edge_Outline(l, DWQB_SIDE_BEGAN_RIGHT | DWQB_SIDE_SENSE_4 | DWQB_SIDE_RIGHT_WALKED) == 0) {
                failed = true;
            }
            // A cell is counted only where its walk began, since at this point only the start side
            // carries the cell bit.
            if ((l->side_r & DWQB_SIDE_CELL) != 0) {
                ++n_cells;
            }
        }
    }

    // Every side takes the classification of its face from the representative.
    constexpr uint32_t kClass = DWQB_SIDE_CELL | DWQB_SIDE_OUTER;
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        for (int side = 0; side < 2; ++side) {
            const bool left = side == 1;
            DWQB_LINE* rep = left ? l->face_l : l->face_r;
            uint32_t& word = left ? l->side_l : l->side_r;
            if (rep == nullptr) {
                std::printf("Winged_Edge_Structure: Line[%d,%s] nicht verknuepft.\n", l->number,
                            left ? "links" : "rechts");
                failed = true;
                continue;
            }
            uint32_t rep_word = 0;
            // The representative may have started two faces, and the began bits choose the side
            // whose class applies. For the start side itself this copies its own class, so the
            // order of the lines does not matter.
            if ((word & DWQB_SIDE_BEGAN_LEFT) != 0) {
                rep_word = rep->side_l;
            } else if ((word & DWQB_SIDE_BEGAN_RIGHT) != 0) {
                rep_word = rep->side_r;
            }
            word = (word & ~kClass) | (rep_word & kClass);
        }
    }

    // The counts are stored even after a failure, so they can be read alongside the -1.
    g_counts.n_nodes = n_nodes;
    g_counts.n_lines = n_lines;
    g_counts.n_parts = n_parts;
    g_counts.n_cells = n_cells;
    // A square has 4 nodes, 4 lines, 1 part and 1 cell: 4 + 1 - 4 - 1 = 0. Every node of the list
    // is counted, so one without any line leaves the sum 1 too high and fails the check.
    const int euler = n_nodes + n_cells - n_lines - n_parts;
    if (euler != 0) {
        std::printf("Winged_Edge_Structure: n_nodes + n_cells - n_lines - n_parts = %d + %d - %d - %d = %d != 0\n",
                    n_nodes, n_cells, n_lines, n_parts, euler);
        failed = true;
    }
    return failed ? -1 : n_parts;
}

// --- Cell buffer -------------------------------------------------------------------------

int REALLOC_DWQB_CELLS_BUFFER(DWQB_CELL entry) {
    const int n1 = g_cells.count + 1;
    if (n1 > g_cells.capacity) {
        // Growth is by ten entries at a time. The first block has cap = 10 and holds 10 entries
        // plus 10 * 13 = 130 doubles, enough for the matrix and columns at any count up to cap.
        const int cap = g_cells.count + 10;
        // Entries first, then the matrix and the three columns, sized from the entry type.
        const std::size_t bytes = static_cast<std::size_t>(cap) * sizeof(DWQB_CELL) +
                                  static_cast<std::size_t>(cap) * static_cast<std::size_t>(cap + 3) * sizeof(double);
        void* grown = Mem_Realloc("dwqb", __LINE__, "null", g_cells.block, bytes);
        if (grown == nullptr) {
            std::printf("REALLOC_DWQB_CELLS_BUFFER: ncells = %d, Speicherfehler !!!\n", n1);
            return 0;
        }
        // Block and capacity change only after success, so on failure the old entries and count
        // stay valid.
        g_cells.block = grown;
        g_cells.capacity = cap;
    }
    g_cells.count = n1;
    // The new entry lands where the matrix began for the previous count, so all cells must be
    // collected before any matrix value is written.
    static_cast<DWQB_CELL*>(g_cells.block)[n1 - 1] = entry;
    return 1;
}

// The capacity stays as well, so the next part reuses the block without a new allocation while it
// fits.
void Reset_DWQB_Cells_Buffer() { g_cells.count = 0; }

int Get_DWQB_Cell_Count() { return g_cells.count; }

DWQB_CELL* Get_DWQB_Cells() { return static_cast<DWQB_CELL*>(g_cells.block); }

double* Get_DWQB_Cells_Matrix() {
    if (g_cells.block == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<double*>(static_cast<char*>(g_cells.block) +
                                     static_cast<std::size_t>(g_cells.count) * sizeof(DWQB_CELL));
}

double* Get_DWQB_Cells_Rhs(int column) {
    double* m = Get_DWQB_Cells_Matrix();
    if (m == nullptr || column < 0 || column > 2) {
        return nullptr;
    }
    const std::size_t n = static_cast<std::size_t>(g_cells.count);
    // The columns follow the n * n matrix values: for n = 2 the matrix takes doubles 0 to 3, and
    // column 1 begins at 4 + 2 = 6.
    return m + n * n + static_cast<std::size_t>(column) * n;
}

// --- Walks ---------------------------------------------------------------------------------

int Visit_Cell_Lines(DWQB_PART_HEADER** children, int count, DWQB_LINE* representative, uint32_t side_word,
                     DWQB_CELL_VISITOR* visitor) {
    if (visitor == nullptr) {
        return 0;
    }
    // Begin and end callbacks receive user, the line callback user2. When a callback stops the
    // walk, cell_end is not called any more.
    if (visitor->cell_begin != nullptr && visitor->cell_begin(representative, side_word, visitor->user) == 0) {
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        DWQB_PART_HEADER* c = children[i];
        if (c == nullptr || c->kind == DWQB_RESULT_PART || c->line == nullptr) {
            continue;
        }
        DWQB_LINE* l = c->line;
        // A face is told by its representative and by the side its walk began on.
        if (Same_Cell(l->face_l, l->side_l, representative, side_word) && visitor->per_line != nullptr &&
            visitor->per_line(l, representative, l->side_l, visitor->user2) == 0) {
            return 0;
        }
        if (Same_Cell(l->face_r, l->side_r, representative, side_word) && visitor->per_line != nullptr &&
            visitor->per_line(l, representative, l->side_r, visitor->user2) == 0) {
            return 0;
        }
    }
    if (visitor->cell_end != nullptr && visitor->cell_end(representative, side_word, visitor->user) == 0) {
        return 0;
    }
    return 1;
}

int For_Each_Part_Cell(DWQB_PART_HEADER* part, DWQB_CELL_VISITOR* visitor) {
    if (part == nullptr || visitor == nullptr) {
        return 0;
    }
    for (int i = 0; i < part->count; ++i) {
        DWQB_PART_HEADER* c = part->children[i];
        if (c == nullptr || c->kind == DWQB_RESULT_PART || c->line == nullptr) {
            continue;
        }
        DWQB_LINE* l = c->line;
        // Only the line that represents a face starts a visit, so each cell comes up once although
        // several lines border it.
        const bool left_cell = l->face_l == l && (l->side_l & DWQB_SIDE_CELL) != 0;
        const bool right_cell = l->face_r == l && (l->side_r & DWQB_SIDE_CELL) != 0;
        if (left_cell) {
            if (Visit_Cell_Lines(part->children, part->count, l, l->side_l, visitor) == 0) {
                return 0;
            }
            // If both sides of the line belong to the same face, the face bits agree and the
            // second visit is skipped; if they differ, the line represents two separate cells.
            if (right_cell && ((l->side_l ^ l->side_r) & DWQB_SIDE_FACE_BITS) != 0 &&
                Visit_Cell_Lines(part->children, part->count, l, l->side_r, visitor) == 0) {
                return 0;
            }
        } else if (right_cell) {
            if (Visit_Cell_Lines(part->children, part->count, l, l->side_r, visitor) == 0) {
                return 0;
            }
        }
    }
    return 1;
}

int Walk_Part(DWQB_PART_HEADER* part, DWQB_PART_WALKER* walker) {
    if (part == nullptr || walker == nullptr || part->kind != DWQB_RESULT_PART) {
        return 0;
    }
    if (walker->part_begin != nullptr && walker->part_begin(part, walker->user_part) == 0) {
        return 0;
    }
    if (walker->per_child != nullptr) {
        for (int i = 0; i < part->count; ++i) {
            DWQB_PART_HEADER* c = part->children[i];
            if (c == nullptr) {
                continue;
            }
            // A nested part is handed over as a block and not descended into; the kind tells the
            // callback which pointer type it got.
            void* item = c->kind == DWQB_RESULT_PART ? static_cast<void*>(c) : static_cast<void*>(c->line);
            if (walker->per_child(item, c->kind, walker->user_child) == 0) {
                return 0;
            }
        }
    }
    if (walker->per_shear_line != nullptr && part->shear_lines != nullptr) {
        for (int i = 0; i < part->shear_count; ++i) {
            if (walker->per_shear_line(&part->shear_lines[i], walker->user_shear) == 0) {
                return 0;
            }
        }
    }
    if (walker->part_end != nullptr && walker->part_end(part, walker->user_part) == 0) {
        return 0;
    }
    return 1;
}

int Walk_Part_Tree(DWQB_PART_HEADER* section, DWQB_PART_WALKER* walker) {
    if (section == nullptr || walker == nullptr || section->kind != DWQB_RESULT_PART) {
        return 0;
    }
    if (walker->root_begin != nullptr && walker->root_begin(section, walker->user_root) == 0) {
        return 0;
    }
    // Without any part-level callback the children are not looked at, not even to check their
    // kind.
    if (Has_Part_Callback(walker)) {
        for (int i = 0; i < section->count; ++i) {
            DWQB_PART_HEADER* p = section->children[i];
            // Stricter than Walk_Part, which skips null children: here a null or non-part child
            // ends the walk with 0, and root_end is not called.
            if (p == nullptr || p->kind != DWQB_RESULT_PART) {
                return 0;
            }
            if (Walk_Part(p, walker) == 0) {
                return 0;
            }
        }
    }
    if (walker->root_end != nullptr && walker->root_end(section, walker->user_root) == 0) {
        return 0;
    }
    return 1;
}

int Count_Line_Fct(DWQB_SHEAR_LINE* entry, void* counter) {
    if (entry != nullptr && entry->line != nullptr && counter != nullptr) {
        ++*static_cast<int*>(counter);
    }
    // Always returns 1, so the count runs over all entries; those without a line are passed over.
    return 1;
}

int Shear_Line_Position_Fct(DWQB_SHEAR_LINE* entry, void* position) {
    auto* pos = static_cast<DWQB_SHEAR_POSITION*>(position);
    if (entry == nullptr || pos == nullptr) {
        return 1;
    }
    if (entry->line != pos->wanted) {
        // Entries before the wanted one are counted, so a counter that starts at 0 ends as a
        // 1-based position. If the line is never found, sign keeps its value and counter holds the
        // number of entries passed.
        ++pos->counter;
        return 1;
    }
    const bool backward = (entry->flags & DWQB_SHEAR_BACKWARD) != 0;
    pos->sign = backward ? -1 : 1;
    // Position, flags and direction are packed into one number: the third entry, run backward and
    // ending a chain, gives 3 + 2000 = 2003 and finally -2003.
    pos->counter += 1;
    if ((entry->flags & DWQB_SHEAR_CHAIN_START) != 0) {
        pos->counter += 1000;
    }
    if ((entry->flags & DWQB_SHEAR_CHAIN_END) != 0) {
        pos->counter += 2000;
    }
    if ((entry->flags & DWQB_SHEAR_CLOSED_START) != 0) {
        pos->counter += 10000;
    }
    if (backward) {
        pos->counter = -pos->counter;
    }
    // Found, so the walk is stopped; for this callback a walker result of 0 can therefore mean
    // success.
    return 0;
}

// --- Wall chains -------------------------------------------------------------------------

DWQB_LINE* Find_Collinear_Line(const DWQB_NODE* first_a, const DWQB_NODE* first_b, const DWQB_LINE* current,
                               const DWQB_NODE* node) {
    if (first_a == nullptr || first_b == nullptr || node == nullptr) {
        return nullptr;
    }
    // The direction is that of the chain's first line, not of the current one, so small bends
    // cannot add up along the chain.
    const double d0 = Folded_Direction(first_a, first_b);
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        if (l == current || l->start_node == nullptr || l->end_node == nullptr || !Touches(l, node)) {
            continue;
        }
        // Keeps the first line itself, and any line parallel to it between the same two nodes,
        // from being taken as a continuation.
        const bool same_pair = (l->start_node == first_a && l->end_node == first_b) ||
                               (l->start_node == first_b && l->end_node == first_a);
        if (same_pair) {
            continue;
        }
        const double diff = std::fabs(Folded_Direction(l->start_node, l->end_node) - d0);
        // Folding has a seam at pi: directions 0.05 and 3.12 are nearly parallel but differ by
        // 3.07, so a difference close to pi counts as well.
        if (diff < 0.1 || std::fabs(diff - std::numbers::pi) < 0.1) {
            return l;
        }
    }
    return nullptr;
}

namespace {

// Fraction of a chain-end line covered by the neighbouring walls, measured from the
// chain end; from_start: the chain end is the line's start node.
double Covered_Fraction(const DWQB_LINE* l, bool from_start, int variant) {
    const DWQB_OUTLINE_SEGMENT& s2 = l->segments[2];
    const DWQB_OUTLINE_SEGMENT& s7 = l->segments[7];
    const bool set2 = (s2.flags & DWQB_SEG_SET) != 0;
    const bool set7 = (s7.flags & DWQB_SEG_SET) != 0;
    double h = 0.0;
    if (set2) {
        // Maps the parameter range -1 to +1 onto 0 to 1 from the chain end: s0 = -0.8 gives 0.1 at
        // a start node, s1 = 0.8 gives 0.1 at an end node.
        h = from_start ? (s2.s0 + 1.0) / 2.0 : (1.0 - s2.s1) / 2.0;
        // Variant 0 accepts only positive fractions, which shorten the chain; other variants
        // accept only negative ones, which lengthen it. A value of the wrong sign counts as 0.
        const bool stands = variant == 0 ? h > 0.0 : h < 0.0;
        if (!stands) {
            h = 0.0;
        }
    }
    if (set7) {
        // Segment 7 is read with s0 and s1 exchanged compared with segment 2. The larger reach of
        // the two wins in variant 0, the more negative one otherwise.
        const double i = from_start ? (s7.s1 + 1.0) / 2.0 : (1.0 - s7.s0) / 2.0;
        h = variant == 0 ? std::max(h, i) : std::min(h, i);
    }
    return h;
}

}  // namespace

int Set_Wall_Chains(int use_outline, int variant) {
    std::vector<DWQB_LINE*> lines;
    std::unordered_map<const DWQB_LINE*, int> position;
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        l->chain_no = 0;
        // The map gives each line its zero-based place in the list, used for sorting the members
        // and for chain_first and chain_last.
        position[l] = static_cast<int>(lines.size());
        lines.push_back(l);
    }
    int chain = 1;
    for (DWQB_LINE* first : lines) {
        if (first->chain_no != 0) {
            continue;
        }
        // An ignored line that no earlier chain has taken starts no chain: the chain counter does
        // not advance, and its flat width, thickness and reductions are left as they were.
        if (use_outline != 0 && first->kind == DWQB_LINE_IGNORED) {
            first->chain_kind = -2;
            first->chain_no = 1;
            continue;
        }
        first->chain_no = chain;
        double m = first->length;
        // Length times mean thickness is summed so that area / m becomes a length-weighted mean:
        // 100 x 10 and 50 x 4 give 1200 / 150 = 8.
        double area = first->length * first->t_mean;
        const DWQB_NODE* pa = first->start_node;
        const DWQB_NODE* pb = first->end_node;
        std::vector<DWQB_LINE*> members{first};

        // Extends the chain from one node of the first line and returns the outer node reached,
        // with the last line in end_line. If nothing is added, these are the given node and the
        // first line.
        auto extend = [&](DWQB_NODE* from, DWQB_LINE** end_line) -> DWQB_NODE* {
            DWQB_NODE* node = from;
            DWQB_LINE* cur = first;
            // Only a node with exactly two lines can be passed; a branching wall or a free end
            // finishes the chain there.
            while (node != nullptr && node->line_count == 2) {
                DWQB_LINE* c = Find_Collinear_Line(pa, pb, cur, node);
                // The first line is already numbered, so a run that comes back on itself also
                // stops here.
                if (c == nullptr || c->chain_no != 0) {
                    break;
                }
                c->chain_no = chain;
                members.push_back(c);
                m += c->length;
                area += c->length * c->t_mean;
                node = c->start_node == node ? c->end_node : c->start_node;
                cur = c;
            }
            *end_line = cur;
            return node;
        };
        DWQB_LINE* head = first;
        DWQB_LINE* tail = first;
        DWQB_NODE* chain_start = extend(first->start_node, &head);
        DWQB_NODE* chain_end = extend(first->end_node, &tail);

        const bool start_conn = chain_start != nullptr && chain_start->line_count > 1;
        const bool end_conn = chain_end != nullptr && chain_end->line_count > 1;
        // Kind 3 is connected to other lines at both ends, 1 only at the start, 2 only at the end,
        // and 0 at neither.
        const int kind = start_conn && end_conn ? 3 : (start_conn ? 1 : (end_conn ? 2 : 0));
        // Head and tail may run against the chain. These flags record which of their nodes is the
        // outer one, and so which thickness and which end of the outline apply below.
        const int start_rev = chain_start != nullptr && chain_start == head->end_node ? 1 : 0;
        const int end_fwd = chain_end != nullptr && chain_end == tail->end_node ? 1 : 0;

        double red_start = 0.0, red_end = 0.0, c_flat = 0.0, t_flat = 0.0;
        // The uncut length is kept so that both reductions are fractions of the same total,
        // although m shrinks between them.
        const double m0 = m;
        if (use_outline != 0 && m0 > 0.0) {
            if (start_conn) {
                const double h = Covered_Fraction(head, start_rev == 0, variant);
                if (h != 0.0) {
                    const double len = h * head->length;
                    const double t_at = start_rev == 0 ? head->t_start : head->t_end;
                    const double t_far = start_rev == 0 ? head->t_end : head->t_start;
                    red_start = len / m0;
                    m -= len;
                    // Removes a trapezoid with linearly varying thickness. With length 100, h =
                    // 0.1, t_at = 10 and t_far = 20, len is 10 and 10 / 2 * (10 * 1.9 + 20 * 0.1)
                    // = 105, which is 10 times the mean of 10 and 11.
                    area -= len / 2.0 * (t_at * (2.0 - h) + t_far * h);
                }
            }
            if (end_conn) {
                const double h = Covered_Fraction(tail, end_fwd == 0, variant);
                if (h != 0.0) {
                    const double len = h * tail->length;
                    const double t_at = end_fwd == 1 ? tail->t_end : tail->t_start;
                    const double t_far = end_fwd == 1 ? tail->t_start : tail->t_end;
                    red_end = len / m0;
                    m -= len;
                    area -= len / 2.0 * (t_at * (2.0 - h) + t_far * h);
                }
            }
            // Covered ends may use up the whole chain, so the width is held at 0 or above and the
            // thickness at 1e-6 or above.
            c_flat = m > 0.0 ? m : 0.0;
            t_flat = m != 0.0 ? area / m : 0.0;
            t_flat = std::max(t_flat, 1e-6);
        } else {
            c_flat = m;
            t_flat = m != 0.0 ? area / m : 0.0;  // an empty chain has no thickness
        }

        // Excluded lines also carry chain number 1, so the members are taken from the list.
        std::sort(members.begin(), members.end(),
                  [&](const DWQB_LINE* a, const DWQB_LINE* b) { return position[a] < position[b]; });
        bool first_of_chain = true;
        for (DWQB_LINE* l : members) {
            // The first member in list order carries the positive kind and the others the
            // negative, so a chain can be handled once through its first member; for kind 0 the
            // sign cannot show this.
            l->chain_kind = first_of_chain ? kind : -kind;
            l->chain_start_rev = start_rev;
            l->chain_end_fwd = end_fwd;
            // These are the places of the outermost lines in chain direction, not the lowest and
            // highest among the members, so chain_first may be greater than chain_last.
            l->chain_first = position[head];
            l->chain_last = position[tail];
            l->red_start = red_start;
            l->red_end = red_end;
            l->c_flat = c_flat;
            l->t_flat = t_flat;
            first_of_chain = false;
        }
        ++chain;
    }
    // The counter is one ahead of the last number given; a model without chains returns 0.
    return chain - 1;
}
