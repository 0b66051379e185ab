// Helpers of the fenetz tests: scratch folders, input files, the mesher set-up of one input.
#pragma once

#include "fenetz/make_net.h"
#include "fenetz/mesh_front.h"
#include "fenetz/mesh_records.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace fenetz_test {

// A fresh folder for one test under KB_TEST_TMP (or the system's temp folder).
inline std::filesystem::path Scratch_Folder(const std::string& name) { return Test_Scratch_Folder("fenetz_", name); }

// An open scratch file holding text, rewound (closed by the caller).
inline std::FILE* Text_File(const std::string& text) {
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

// Reads the input text as one try, builds the density fields and places the boundary nodes.
// Returns false when a step refused the input.
inline bool Set_Up_Mesh(const std::string& input, const std::string& name = "input") {
    Free_Net();
    Mesh().DENSITY = 2.0;
    Mesh().MAXELE = -1.0;
    const std::filesystem::path file = Scratch_Folder(name) / "plate.inp";
    Write_File(file, input);
    return Read_Mesh_Try(file.string().c_str(), 0) && Build_Density_Fields() && Place_Boundary_Nodes();
}

// The distinct front loops of the PLYNOD list (one front node of each loop).
inline std::vector<PLYNOD*> Front_Loops() {
    std::vector<PLYNOD*> loops;
    std::vector<PLYNOD*> seen;
    for (PLYNOD* p = Mesh().plynod_head; p; p = p->next) {
        if (!p->ply_next) continue;
        bool known = false;
        for (PLYNOD* s : seen) known = known || s == p;
        if (known) continue;
        loops.push_back(p);
        PLYNOD* q = p;
        do {
            seen.push_back(q);
            q = q->ply_next;
        } while (q && q != p && seen.size() < 100000);
    }
    return loops;
}

// Signed area of an element (positive counter-clockwise).
inline double Element_Area(const ELEMENT* e) {
    const NODE* a = e->node[0];
    const NODE* b = e->node[1];
    const NODE* c = e->node[2];
    return 0.5 * ((b->x - a->x) * (c->y - a->y) - (c->x - a->x) * (b->y - a->y));
}

struct MESH_FIGURES {
    int elements = 0;
    int not_positive = 0;
    double area = 0.0;
    double smallest_angle_deg = 180.0;
    double mean_radius_ratio = 0.0;  // mean of 2 r / R (incircle over circumcircle radius, 1 equilateral)
};

// Count, area and shape of all elements of the mesh.
inline MESH_FIGURES Figures() {
    MESH_FIGURES f;
    for (const ELEMENT* e = Mesh().element_head; e; e = e->next) {
        ++f.elements;
        const double a = Element_Area(e);
        if (!(a > 0.0)) ++f.not_positive;
        f.area += a;
        for (int i = 0; i < 3; ++i) {
            const NODE* p = e->node[i];
            const NODE* q = e->node[(i + 1) % 3];
            const NODE* r = e->node[(i + 2) % 3];
            const double ux = q->x - p->x, uy = q->y - p->y, vx = r->x - p->x, vy = r->y - p->y;
            const double angle = std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy) * 180.0 / std::numbers::pi;
            f.smallest_angle_deg = std::min(f.smallest_angle_deg, angle);
        }
        // 2 r / R = 16 A^2 / (a b c (a + b + c)) with r = 2 A / (a + b + c) and R = a b c / (4 A).
        const double la = std::hypot(e->node[1]->x - e->node[2]->x, e->node[1]->y - e->node[2]->y);
        const double lb = std::hypot(e->node[0]->x - e->node[2]->x, e->node[0]->y - e->node[2]->y);
        const double lc = std::hypot(e->node[0]->x - e->node[1]->x, e->node[0]->y - e->node[1]->y);
        f.mean_radius_ratio += 16.0 * a * a / (la * lb * lc * (la + lb + lc));
    }
    if (f.elements > 0) f.mean_radius_ratio /= f.elements;
    return f;
}

// The 10 x 10 square of the hand figures, counter-clockwise.
inline const char* kSquare10 =
    "POINTS 4\n1 0 0\n2 10 0\n3 10 10\n4 0 10\n"
    "LINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n"
    "AREAS 1\n1 4 0 0 0 0\n1 2 3 4\n";

// A plate of 20 x 10 mm, 5 mm thick, held on its left edge and pulled along its right edge: mesher
// and solver both run to the end.
inline const char* kPulledPlate =
    "LOADCASES 1\nSYSTEM 2\nPOINTS 4\n1 0 0\n2 20 0\n3 20 10\n4 0 10\n"
    "LINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\nAREAS 1\n1 4 0 0 0 0\n1 2 3 4\n"
    "MATERIAL 1\n1 0 210000 0.3 5 0 0 0 0 0 0\nLINESUPPORT 1\n4 0 1e9 1e9 0 0 0 1e9\n"
    "LINELOADS 1\n1 2 0 1 1 0 0 0 0 0 0 0 0 0 0\n";

}  // namespace fenetz_test
