#include "fenetz/line_elements.h"

#include "fenetz/analysis_input.h"
#include "fenetz/model_type.h"
#include "fenetz/fem_memory.h"
#include "fenetz/solver_model.h"

#include <cstdlib>
#include <cmath>

namespace {

// Never destroyed, like the model whose counted blocks its records point to.
FEM_LINE_ELEMENTS& lists = *new FEM_LINE_ELEMENTS;

void Select(const double v[6], double out[3]) {
    if (FEM_Model_Type().system == 2) {
        out[0] = v[0];
        out[1] = v[1];
        out[2] = v[5];
    } else {
        out[0] = v[2];
        out[1] = v[3];
        out[2] = v[4];
    }
}

// First node in mesh order that a split line made from the given node.
FEM_NODE* Split_Twin(const FEM_NODE* node) {
    if (!node) return nullptr;
    for (FEM_NODE& n : FEM_Model().nodes)
        if (n.split_origin == node->number) return &n;
    return nullptr;
}

FEM_BEAM_ELEMENT Beam_Segment(const FEM_BEAM& b, double tm) {
    FEM_BEAM_ELEMENT e;
    e.line = b.line;
    e.joint_key = b.joint_key;
    double v[6];
    for (int i = 0; i < 6; ++i) v[i] = b.start[i] * (1.0 - tm) + b.end[i] * tm;
    e.E = v[0];
    e.G = v[1];
    e.A = v[2];
    e.I_plate = v[3];
    e.I_plane = v[4];
    e.IT = v[5];
    return e;
}

template <class T>
const T* First_of_Line(const std::vector<T>& block, int line) {
    for (const T& r : block)
        if (r.line == line) return &r;
    return nullptr;
}

template <class T>
void Count_List(const std::vector<T>& v) {
    Count_FEM_Memory(static_cast<long long>(v.size() * sizeof(T)));
}

template <class T>
T* First_Open(std::vector<T>& list, const FEM_NODE* node) {
    for (T& e : list)
        if (!e.assembled && (e.node1 == node || e.node2 == node)) return &e;
    return nullptr;
}

}  // namespace

FEM_LINE_ELEMENTS& FEM_Line_Elements() { return lists; }
void Reset_Line_Elements() {
    for (auto& e : lists.supports) {
        std::free(e.stiffness);
        std::free(e.results);
    }
    for (auto& e : lists.beams) {
        std::free(e.stiffness);
        std::free(e.results);
    }
    for (auto& e : lists.chains) std::free(e.stiffness);
    for (auto& e : lists.springs) {
        std::free(e.stiffness);
        std::free(e.results);
    }
    lists = FEM_LINE_ELEMENTS{};
}

void Generate_Line_Elements() {
    FEM_INPUT& in = FEM_Input();
    for (const FEM_LINE& line : in.lines) {
        const int segments = line.node_count - 1;
        auto node = [&](int m) { return line.nodes[static_cast<std::size_t>(m)].node; };
        auto t = [&](int m) { return line.nodes[static_cast<std::size_t>(m)].t; };

        if (const FEM_LINESUPPORT* s = First_of_Line(in.line_supports, line.number))
            for (int m = 0; m < segments; ++m) {
                if (!node(m) || !node(m + 1)) continue;
                FEM_LINESUPPORT_ELEMENT e;
                e.line = line.number;
                Select(s->k, e.k);
                e.node1 = node(m);
                e.node2 = node(m + 1);
                lists.supports.push_back(e);
            }
        if (const FEM_BEAM* b = First_of_Line(in.beams, line.number))
            for (int m = 0; m < segments; ++m) {
                if (!node(m) || !node(m + 1)) continue;
                FEM_BEAM_ELEMENT e = Beam_Segment(*b, (t(m) + t(m + 1)) / 2.0);
                e.node1 = node(m);
                e.node2 = node(m + 1);
                lists.beams.push_back(e);
            }
        if (const FEM_CHAIN* c = First_of_Line(in.chains, line.number))
            for (int m = 0; m < segments; ++m) {
                if (!node(m) || !node(m + 1)) continue;
                FEM_CHAIN_ELEMENT e;
                e.line = line.number;
                e.a = c->a;
                e.b = c->b;
                e.node1 = node(m);
                e.node2 = node(m + 1);
                e.length = std::hypot(e.node2->x - e.node1->x, e.node2->y - e.node1->y);
                e.force.assign(static_cast<std::size_t>(FEM_Model_Type().load_case_count), 0.0);
                lists.chains.push_back(e);
            }
        if (const FEM_SPRINGLINE* s = First_of_Line(in.spring_lines, line.number))
            for (int m = 0; m < segments; ++m) {
                FEM_NODE* t1 = Split_Twin(node(m));
                FEM_NODE* t2 = Split_Twin(node(m + 1));
                if (!node(m) || !node(m + 1) || !t1 || !t2) continue;
                FEM_LINESPRING_ELEMENT e;
                e.line = line.number;
                for (int i = 0; i < 6; ++i) e.k[i] = s->k[i];
                e.node1 = node(m);
                e.node2 = node(m + 1);
                e.twin1 = t1;
                e.twin2 = t2;
                lists.springs.push_back(e);
            }
        for (const FEM_SPRINGBEAM& sb : in.spring_beams) {
            if (sb.beam.line != line.number) continue;
            for (int m = 0; m < segments; ++m) {
                FEM_NODE* a = node(m);
                FEM_NODE* b = node(m + 1);
                if (!a || !b) continue;
                FEM_BEAM_ELEMENT e = Beam_Segment(sb.beam, (t(m) + t(m + 1)) / 2.0);
                e.node1 = a->twin ? a->twin : a;
                e.node2 = b->twin ? b->twin : b;
                e.on_duplicates = 1;
                lists.beams.push_back(e);
                if (a->twin && b->twin) {
                    FEM_LINESPRING_ELEMENT s;
                    s.line = line.number;
                    for (int i = 0; i < 6; ++i) s.k[i] = sb.k[i];
                    s.node1 = a;
                    s.node2 = b;
                    s.twin1 = a->twin;
                    s.twin2 = b->twin;
                    lists.springs.push_back(s);
                }
            }
            break;  // the first record of the line
        }
        for (int lc = 1; lc <= in.loadcases_read; ++lc) {
            const FEM_LINELOAD* q = nullptr;
            for (const FEM_LINELOAD& r : in.line_loads)
                if (r.load_case == lc && r.line == line.number) {
                    q = &r;
                    break;
                }
            if (!q) continue;
            for (int m = 0; m < segments; ++m) {
                FEM_NODE* a = node(m);
                FEM_NODE* b = node(m + 1);
                if (!a || !b) continue;
                double f = 1.0;
                const double d = std::hypot(b->x - a->x, b->y - a->y);
                if (line.arc_value != 0.0 && line.radius > 0.0 && d > 0.0) {
                    const double s = d / (2.0 * line.radius);
                    f = 2.0 * line.radius * std::asin(s < 1.0 ? s : 1.0) / d;
                }
                FEM_LINELOAD_EDGE e;
                e.load_case = q->load_case;
                e.type = q->type;
                for (int i = 0; i < 6; ++i) {
                    e.v1[i] = f * (q->start[i] * (1.0 - t(m)) + q->end[i] * t(m));
                    e.v2[i] = f * (q->start[i] * (1.0 - t(m + 1)) + q->end[i] * t(m + 1));
                }
                e.node1 = a;
                e.node2 = b;
                lists.loads.push_back(e);
            }
        }
    }
    Count_List(lists.supports);
    Count_List(lists.beams);
    Count_List(lists.chains);
    Count_List(lists.springs);
    Count_List(lists.loads);
}

FEM_LINESUPPORT_ELEMENT* Find_Open_LineSupport_Element(const FEM_NODE* node) {
    return First_Open(lists.supports, node);
}
FEM_BEAM_ELEMENT* Find_Open_Beam_Element(const FEM_NODE* node) { return First_Open(lists.beams, node); }
FEM_CHAIN_ELEMENT* Find_Open_Chain_Element(const FEM_NODE* node) { return First_Open(lists.chains, node); }
FEM_LINELOAD_EDGE* Find_Open_LineLoad_Edge(const FEM_NODE* node) { return First_Open(lists.loads, node); }
FEM_LINESPRING_ELEMENT* Find_Open_LineSpring_Element(const FEM_NODE* node) {
    for (FEM_LINESPRING_ELEMENT& e : lists.springs)
        if (!e.assembled && (e.node1 == node || e.node2 == node || e.twin1 == node || e.twin2 == node)) return &e;
    return nullptr;
}
