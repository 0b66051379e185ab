// Thin-walled test sections entered as the node and line tables of the model: nodes
// {number, y, z}, walls of uniform thickness {number, start node, end node, t}.
#pragma once

#include <initializer_list>

#include "vemoextr/dwqb_model.h"

namespace dwqb_test {

struct Node {
    int number;
    double y, z;
};

struct Wall {
    int number, start, end;
    double t;
};

inline void Add_Walls(std::initializer_list<Node> nodes, std::initializer_list<Wall> walls) {
    for (const Node& n : nodes) Add_DWQB_Node(n.number, n.y, n.z);
    for (const Wall& w : walls) Add_DWQB_Line_Thickness(w.number, w.start, w.end, w.t);
}

// Two walls of thickness t from (y1, z1) to (y2, z2) and on to (y3, z3), nodes 1 to 3.
inline void Add_Two_Walls(double y1, double z1, double y2, double z2, double y3, double z3, double t) {
    Add_Walls({{1, y1, z1}, {2, y2, z2}, {3, y3, z3}}, {{1, 1, 2, t}, {2, 2, 3, t}});
}

// Two walls that do not meet: (y1, z1)-(y2, z2) of thickness t1 and (y3, z3)-(y4, z4) of
// thickness t2, nodes 1 to 4.
inline void Add_Two_Separate_Walls(double y1, double z1, double y2, double z2, double t1, double y3, double z3,
                                   double y4, double z4, double t2) {
    Add_Walls({{1, y1, z1}, {2, y2, z2}, {3, y3, z3}, {4, y4, z4}}, {{1, 1, 2, t1}, {2, 3, 4, t2}});
}

// Two cells b x h side by side, uniform t: the outer loop through nodes 1 to 6 (lines 1 to 6)
// from (-b, 0) to (b, 0) and back along z = h, the middle web (line 7) from (0, 0) to (0, h).
inline void Add_Two_Cell_Box(double b, double h, double t) {
    Add_Walls({{1, -b, 0}, {2, 0, 0}, {3, b, 0}, {4, b, h}, {5, 0, h}, {6, -b, h}},
              {{1, 1, 2, t}, {2, 2, 3, t}, {3, 3, 4, t}, {4, 4, 5, t}, {5, 5, 6, t}, {6, 6, 1, t}, {7, 2, 5, t}});
}

// Doubly symmetric I of centre lines: flanges b x t_f at z = -+h_m/2 (nodes 1 to 3 and 4 to 6,
// lines 1 to 4), the web t_w between them (line 5 from node 2 to node 5).
inline void Add_I_Walls(double b, double h_m, double t_f, double t_w) {
    const double z = h_m / 2;
    Add_Walls({{1, -b / 2, -z}, {2, 0, -z}, {3, b / 2, -z}, {4, -b / 2, z}, {5, 0, z}, {6, b / 2, z}},
              {{1, 1, 2, t_f}, {2, 2, 3, t_f}, {3, 4, 5, t_f}, {4, 5, 6, t_f}, {5, 2, 5, t_w}});
}

}  // namespace dwqb_test
