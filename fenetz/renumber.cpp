#include "fenetz/renumber.h"

#include "fenetz/fem_memory.h"
#include "fenetz/line_elements.h"
#include "fenetz/progress.h"
#include "fenetz/solver_model.h"

#include <algorithm>
#include <vector>

namespace {

// Coupling groups of the nodes: the triangles first (in each node's element-list order), then
// the line springs, then the pairs that line elements join (their twins included).
struct Coupling {
    std::vector<std::vector<int>> groups;          // node indices of each group
    std::vector<std::vector<int>> groups_of_node;  // group indices per node, in order
};

int Index(const FEM_NODE* n) { return static_cast<int>(n - FEM_Model().nodes.data()); }

void Add_Group(Coupling& c, std::vector<int> members) {
    members.erase(std::remove(members.begin(), members.end(), -1), members.end());
    if (members.size() < 2) return;
    const int g = static_cast<int>(c.groups.size());
    for (int m : members) {
        auto& list = c.groups_of_node[static_cast<std::size_t>(m)];
        if (list.empty() || list.back() != g) list.push_back(g);
    }
    c.groups.push_back(std::move(members));
}

int Idx(const FEM_NODE* n) { return n ? Index(n) : -1; }

// The nodes a two-node line element is assembled on: the twins when both nodes have one.
void Twin_Target_Pair(const FEM_NODE* a, const FEM_NODE* b, int out[2]) {
    if (a && b && a->twin && b->twin) {
        out[0] = Idx(a->twin);
        out[1] = Idx(b->twin);
    } else {
        out[0] = Idx(a);
        out[1] = Idx(b);
    }
}

Coupling Build_Coupling() {
    FEM_SOLVER_MODEL& m = FEM_Model();
    Coupling c;
    c.groups_of_node.resize(m.nodes.size());
    // Triangle groups in each node's element-list order: the element lists are in mesh order,
    // so adding the triangles in mesh order keeps every node's list in that order.
    for (const FEM_AREA_ELEMENT& e : m.elements) Add_Group(c, {Idx(e.nodes[0]), Idx(e.nodes[1]), Idx(e.nodes[2])});
    FEM_LINE_ELEMENTS& le = FEM_Line_Elements();
    for (const auto& s : le.springs) Add_Group(c, {Idx(s.node1), Idx(s.node2), Idx(s.twin1), Idx(s.twin2)});
    int pair[2];
    for (const auto& s : le.supports) {
        Twin_Target_Pair(s.node1, s.node2, pair);
        Add_Group(c, {pair[0], pair[1]});
    }
    for (const auto& b : le.beams) Add_Group(c, {Idx(b.node1), Idx(b.node2)});
    for (const auto& b : le.chains) Add_Group(c, {Idx(b.node1), Idx(b.node2)});
    for (const auto& q : le.loads) {
        Twin_Target_Pair(q.node1, q.node2, pair);
        Add_Group(c, {pair[0], pair[1]});
    }
    return c;
}

Coupling* coupling = nullptr;

long long Order_From(const Coupling& c, FEM_NODE* start, int* widest_out, FEM_NODE** last_out) {
    std::vector<FEM_NODE>& nodes = FEM_Model().nodes;
    const int n = static_cast<int>(nodes.size());
    for (FEM_NODE& node : nodes) {
        node.level = 0;
        node.position = -1;
    }
    std::vector<int> current, next, next_index(static_cast<std::size_t>(n), -1);
    current.reserve(static_cast<std::size_t>(n));
    next.reserve(static_cast<std::size_t>(n));
    int next_position = 0, widest = 0, level = 1, first_unnumbered = 0;
    FEM_NODE* last = start;
    FEM_NODE* s = start;
    while (s) {
        s->level = level;
        s->position = next_position++;
        current.assign(1, Index(s));
        last = s;
        for (;;) {
            ++level;
            // The nodes of the previous level in mesh order, their groups in order.
            std::vector<int> by_mesh = current;
            std::sort(by_mesh.begin(), by_mesh.end());
            next.clear();
            for (int v : by_mesh)
                for (int g : c.groups_of_node[static_cast<std::size_t>(v)])
                    for (int w : c.groups[static_cast<std::size_t>(g)]) {
                        FEM_NODE& node = nodes[static_cast<std::size_t>(w)];
                        if (node.level != 0) continue;
                        node.level = level;
                        next_index[static_cast<std::size_t>(w)] = static_cast<int>(next.size());
                        next.push_back(w);
                        last = &node;
                    }
            if (next.empty()) break;
            widest = std::max(widest, static_cast<int>(next.size()));
            std::sort(current.begin(), current.end(), [&](int a, int b) {
                return nodes[static_cast<std::size_t>(a)].position < nodes[static_cast<std::size_t>(b)].position;
            });
            // Number the next level group by group, in the order of the level list.
            for (int v : current)
                for (int g : c.groups_of_node[static_cast<std::size_t>(v)]) {
                    int members[8];
                    int count = 0;
                    for (int w : c.groups[static_cast<std::size_t>(g)]) {
                        const FEM_NODE& node = nodes[static_cast<std::size_t>(w)];
                        if (node.level == level && node.position < 0 && count < 8) members[count++] = w;
                    }
// GCC 12 warns of an index past members[8] inside std::sort's insertion step, which never runs
// past `count` (at most 8): a known false -Warray-bounds of the inlined sort.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
                    std::sort(members, members + count, [&](int a, int b) {
                        return next_index[static_cast<std::size_t>(a)] < next_index[static_cast<std::size_t>(b)];
                    });
#pragma GCC diagnostic pop
                    for (int k = 0; k < count; ++k)
                        if (nodes[static_cast<std::size_t>(members[k])].position < 0)
                            nodes[static_cast<std::size_t>(members[k])].position = next_position++;
                }
            current.swap(next);
        }
        // A piece the start could not reach gets a fresh start of its own.
        s = nullptr;
        while (first_unnumbered < n && nodes[static_cast<std::size_t>(first_unnumbered)].position >= 0)
            ++first_unnumbered;
        if (first_unnumbered < n) s = &nodes[static_cast<std::size_t>(first_unnumbered)];
    }
    long long profile = 0;
    for (int v = 0; v < n; ++v) {
        FEM_NODE& node = nodes[static_cast<std::size_t>(v)];
        int reach = 0;
        for (int g : c.groups_of_node[static_cast<std::size_t>(v)])
            for (int w : c.groups[static_cast<std::size_t>(g)])
                reach = std::max(reach, nodes[static_cast<std::size_t>(w)].position - node.position);
        node.reach = reach;
        profile += reach;
    }
    if (widest_out) *widest_out = widest;
    if (last_out) *last_out = last;
    return profile;
}

}  // namespace

long long Calc_Node_Order(FEM_NODE* start, int* widest, FEM_NODE** last) {
    if (!start) return 0;
    if (coupling) return Order_From(*coupling, start, widest, last);
    Coupling c = Build_Coupling();
    return Order_From(c, start, widest, last);
}

long long Natural_Order_Profile() {
    Coupling c = Build_Coupling();
    std::vector<FEM_NODE>& nodes = FEM_Model().nodes;
    long long profile = 0;
    for (std::size_t v = 0; v < nodes.size(); ++v) {
        long long reach = 0;
        for (int g : c.groups_of_node[v])
            for (int w : c.groups[static_cast<std::size_t>(g)])
                reach = std::max<long long>(reach, w - static_cast<long long>(v));
        profile += reach;
    }
    return profile;
}

void Optimize_Bandwidth() {
    FEM_SOLVER_MODEL& m = FEM_Model();
    if (m.nodes.empty()) return;
    Coupling c = Build_Coupling();
    coupling = &c;
    const long long work = 2LL * static_cast<long long>(m.nodes.size() * sizeof(FEM_NODE*));
    Count_FEM_Memory(work);
    std::vector<FEM_NODE*> starts;
    std::vector<long long> profiles;
    std::vector<int> widths;
    FEM_NODE* start = &m.nodes[0];
    for (int t = 0; t < 9; ++t) {
        if (t >= 2 && std::find(starts.begin(), starts.end(), start) != starts.end()) break;
        starts.push_back(start);
        int widest = 0;
        FEM_NODE* last = nullptr;
        profiles.push_back(Calc_Node_Order(start, &widest, &last));
        widths.push_back(widest);
        start = last;
    }
    std::size_t best = 0;
    for (std::size_t t = 1; t < profiles.size(); ++t)
        if (profiles[t] < profiles[best]) best = t;
    if (best + 1 != profiles.size()) Calc_Node_Order(starts[best], nullptr, nullptr);
    coupling = nullptr;
    Count_FEM_Memory(-work);
    m.by_position.assign(m.nodes.size(), nullptr);
    Count_FEM_Memory(static_cast<long long>(m.nodes.size() * sizeof(FEM_NODE*)));
    for (FEM_NODE& n : m.nodes) m.by_position[static_cast<std::size_t>(n.position)] = &n;
    m.widest_level = widths[best];
    Show_Progress_Value(8, static_cast<unsigned>(m.widest_level));
}
