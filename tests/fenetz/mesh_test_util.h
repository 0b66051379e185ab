// Helpers of the fenetz tests: scratch folders, input files, the mesher set-up of one input.
#pragma once

#include "fenetz/make_net.h"
#include "fenetz/mesh_front.h"
#include "fenetz/mesh_records.h"
#include "platform/vemowin/graphics.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// A screen for the drawing calls that the mesher's progress reports make.
inline void Ensure_Screen() {
    if (!KTW_Screen_Surface()) {
        Init_Grafik_Mode();
        Init_RFont();
    }
}

// Reads the input text as one try, builds the density fields and places the boundary nodes.
// Returns false when a step refused the input.
inline bool Set_Up_Mesh(const std::string& input, const std::string& name = "input") {
    Ensure_Screen();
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

// The 10 x 10 square of the hand figures, counter-clockwise.
inline const char* kSquare10 =
    "POINTS 4\n1 0 0\n2 10 0\n3 10 10\n4 0 10\n"
    "LINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n"
    "AREAS 1\n1 4 0 0 0 0\n1 2 3 4\n";

}  // namespace fenetz_test
