// Shape of the whole mesher's triangles on the plates of the mesher benchmark: a rectangle and a
// gusset polygon with bolt holes, sized by an area size and by DENSITY 8 over a capped grid.
// Every mesh keeps its smallest angle at 30 degrees or more and its mean radius ratio 2 r / R
// at 0.98 or more, with every triangle counter-clockwise, the area of the plate less its holes,
// and every piece of the outline and of the holes still a side of a triangle. With the sizes
// from the geometry alone the same plates keep 30 degrees and the bounds reached. The design
// program's example connection as it meshes it reaches the same bounds at the densities its
// data check lets through, with its boundary nodes where they were placed.
#include "fenetz/make_net.h"
#include "fenetz/mesh_advance.h"
#include "fenetz/mesh_check.h"
#include "fenetz/mesh_front.h"
#include "fenetz/mesh_records.h"
#include "tests/fenetz/example_mesher_input.h"
#include "tests/fenetz/mesh_test_util.h"
#include "tests/fenetz/plate_mesher_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace fenetz_test;

namespace {

struct PLATE {
    const char* name;
    std::vector<std::pair<double, double>> outline;  // counter-clockwise
    std::vector<HOLE> holes;
    double outline_area;  // by hand
};

// 400 x 200 = 80 000.
const PLATE kRectangle = {"rectangle",
                          {{0, 0}, {400, 0}, {400, 200}, {0, 200}},
                          {{60, 50, 11}, {200, 50, 11}, {340, 50, 11}, {60, 150, 11}, {200, 150, 11}, {340, 150, 11}},
                          80000.0};
// Shoelace: 500 x 150 + (500 x 400 - 300 x 150) + 300 x 400 = 350 000, half of it 175 000.
const PLATE kGusset = {"gusset",
                       {{0, 0}, {500, 0}, {500, 150}, {300, 400}, {0, 400}},
                       {{60, 60, 11}, {160, 60, 11}, {60, 160, 11}, {420, 80, 11}, {200, 300, 11}},
                       175000.0};

enum class SIZE_BY { area_size, density };

// By area size: CLUSTER area size h at DENSITY 2; by density: DENSITY 8 over a grid capped at
// MAXELE = 8 h.
std::string Plate_Input(const PLATE& p, double h, SIZE_BY by) {
    const bool dense = by == SIZE_BY::density;
    return Plate_Mesher_Input(p.outline, p.holes, dense ? 0.0 : h, dense ? 8.0 : 0.0, dense ? 8.0 * h : -1.0);
}

bool Is_Side(const NODE* a, const NODE* b) {
    for (int i = 0; i < a->patch_count; ++i)
        for (const NODE* n : a->patch[i]->node)
            if (n == b) return true;
    return false;
}

struct QUALITY_CASE {
    const char* name;
    const PLATE* plate;
    SIZE_BY by;
    double h;  // element size: sqrt(net area / (0.433 x triangles)) for 5 000 or 50 000 triangles
};

class MeshQuality : public ::testing::TestWithParam<QUALITY_CASE> {};

TEST_P(MeshQuality, AnglesAndRadiusRatioStayAtTheBounds) {
    const QUALITY_CASE& c = GetParam();
    ASSERT_TRUE(Set_Up_Mesh(Plate_Input(*c.plate, c.h, c.by), c.name));
    ASSERT_EQ(Mesh_All_Areas(), 1);
    const MESH_FIGURES f = Figures();
    EXPECT_GT(f.elements, 4000);
    EXPECT_EQ(f.not_positive, 0);
    EXPECT_GE(f.smallest_angle_deg, 30.0);
    EXPECT_GE(f.mean_radius_ratio, 0.98);
    // The outline and the holes keep their boundary nodes and sides: the meshed area is the
    // outline's less the polygons of the holes' boundary nodes.
    double holes = 0.0;
    int sides = 0, kept = 0;
    const int n_out = static_cast<int>(c.plate->outline.size());
    for (int i = 0; i < Mesh().line_count; ++i) {
        const LINE& line = Mesh().lines[i];
        for (int k = 0; k + 1 < line.fixnode_count; ++k) {
            const NODE* a = line.fixnode[k].node;
            const NODE* b = line.fixnode[k + 1].node;
            ++sides;
            if (Is_Side(a, b)) ++kept;
            if (i >= n_out) holes += 0.5 * (a->x * b->y - b->x * a->y);
        }
    }
    EXPECT_GT(sides, 0);
    EXPECT_EQ(kept, sides);
    EXPECT_NEAR(f.area, c.plate->outline_area - std::fabs(holes), 1e-6 * c.plate->outline_area);
    Free_Net();
}

// Net areas: rectangle 80 000 - 6 pi 11^2 = 77 719.3, gusset 175 000 - 5 pi 11^2 = 173 099.4.
INSTANTIATE_TEST_SUITE_P(BenchPlates, MeshQuality,
                         ::testing::Values(QUALITY_CASE{"rect_area_5k", &kRectangle, SIZE_BY::area_size, 5.991},
                                           QUALITY_CASE{"rect_density_5k", &kRectangle, SIZE_BY::density, 5.991},
                                           QUALITY_CASE{"gusset_area_5k", &kGusset, SIZE_BY::area_size, 8.942},
                                           QUALITY_CASE{"gusset_density_5k", &kGusset, SIZE_BY::density, 8.942},
                                           QUALITY_CASE{"gusset_density_50k", &kGusset, SIZE_BY::density, 2.828}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the same plates with the sizes from the geometry alone ----

struct GEOMETRY_CASE {
    const char* name;
    const PLATE* plate;
    double density;
    double mean_radius_ratio;  // the bound of the mean 2 r / R
};

class GeometryMeshQuality : public ::testing::TestWithParam<GEOMETRY_CASE> {};

// No area size and no cap: the sizes grow from the holes' (about 7 sides round a hole at
// DENSITY 1.2) at the full gradation over the whole plate, more steeply than on the example.
TEST_P(GeometryMeshQuality, AnglesAndRadiusRatioStayAtTheBounds) {
    const GEOMETRY_CASE& c = GetParam();
    ASSERT_TRUE(Set_Up_Mesh(Plate_Mesher_Input(c.plate->outline, c.plate->holes, 0.0, c.density, -1.0), c.name));
    ASSERT_EQ(Mesh_All_Areas(), 1);
    const MESH_FIGURES f = Figures();
    EXPECT_GT(f.elements, 500);
    EXPECT_EQ(f.not_positive, 0);
    EXPECT_GE(f.smallest_angle_deg, 30.0);
    EXPECT_GE(f.mean_radius_ratio, c.mean_radius_ratio) << f.elements << " triangles";
    Free_Net();
}

// The bounds reached: rectangle 0.9726 and 0.9802, gusset 0.9715 and 0.9816 at DENSITY 1.2
// and 2. With the new node always straight over the edge's midpoint the rectangle had 0.9690
// and 0.9754, the gusset 0.9671 at DENSITY 1.2: leaning the new triangle where the sizes
// change along the front is what lifts them. With the position climb stopping at twice the
// gradient the rectangle at DENSITY 2 stayed at 0.9799.
INSTANTIATE_TEST_SUITE_P(BenchPlates, GeometryMeshQuality,
                         ::testing::Values(GEOMETRY_CASE{"rect_density_1_2", &kRectangle, 1.2, 0.971},
                                           GEOMETRY_CASE{"rect_density_2", &kRectangle, 2.0, 0.98},
                                           GEOMETRY_CASE{"gusset_density_1_2", &kGusset, 1.2, 0.971},
                                           GEOMETRY_CASE{"gusset_density_2", &kGusset, 2.0, 0.98}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the design program's example connection ----

struct EXAMPLE_CASE {
    const char* name;
    double density;            // as the design program writes it: 1.5 (from 1 to 1.5) to 3
    double mean_radius_ratio;  // the bound of the mean 2 r / R
};

class ExampleMeshQuality : public ::testing::TestWithParam<EXAMPLE_CASE> {};

// The 200 x 300 plate with four holes d0 = 13 (radius 6.5) at (75 | 125, 190 | 250), the sizes
// from the geometry and from the holes (pi d0 / (20 density) along their arcs).
TEST_P(ExampleMeshQuality, AnglesAndRadiusRatioStayAtTheBoundsWithTheBoundaryNodesInPlace) {
    const EXAMPLE_CASE& c = GetParam();
    const std::string input =
        Example_Mesher_Input(std::string(KB_TEST_DATA_DIR) + "/fecoupling/example_FEM.inp", c.density);
    ASSERT_FALSE(input.empty());
    ASSERT_TRUE(Set_Up_Mesh(input, c.name));
    // The steps of Mesh_All_Areas for the one area; every node of a line or point is taken as
    // the start polygon has it, before the front and the smoothing.
    ASSERT_EQ(Mesh().area_count, 1);
    Begin_Area_Front(&Mesh().areas[0]);
    struct PLACED {
        const NODE* node;
        double x, y;
    };
    std::vector<PLACED> placed;
    for (const NODE* n = Mesh().node_head; n; n = n->next) placed.push_back({n, n->x, n->y});
    ASSERT_GT(placed.size(), 100u);
    Generate_Front();
    Free_Front();
    ASSERT_EQ(Mesh().error_flag, 0);
    Check_Net();
    ASSERT_EQ(Mesh().error_flag, 0);
    Smooth_Net();
    ASSERT_EQ(Mesh().error_flag, 0);
    const MESH_FIGURES f = Figures();
    EXPECT_EQ(f.not_positive, 0);
    EXPECT_GE(f.smallest_angle_deg, 30.0);
    EXPECT_GE(f.mean_radius_ratio, c.mean_radius_ratio) << f.elements << " triangles";
    // 200 x 300 less four circles of 6.5 drawn as the polygons of their boundary nodes: a
    // little more than 60 000 - 4 pi 6.5^2 = 59 469.1.
    EXPECT_GT(f.area, 60000.0 - 4.0 * std::numbers::pi * 6.5 * 6.5);
    EXPECT_LT(f.area, 60000.0 - 4.0 * std::numbers::pi * 6.5 * 6.5 * 0.99);
    // The boundary nodes stayed where they were placed, on the outline or on a hole's circle.
    const double centres[4][2] = {{125, 190}, {125, 250}, {75, 190}, {75, 250}};
    int boundary = 0;
    for (const PLACED& p : placed) {
        const NODE* n = p.node;
        ASSERT_TRUE(n->point || n->line);
        ++boundary;
        EXPECT_EQ(n->x, p.x);
        EXPECT_EQ(n->y, p.y);
        const bool on_outline = n->x == 0.0 || n->x == 200.0 || n->y == 300.0 || std::fabs(n->y) < 1e-12;
        bool on_hole = false;
        for (const auto& m : centres) on_hole = on_hole || std::fabs(std::hypot(n->x - m[0], n->y - m[1]) - 6.5) < 1e-6;
        EXPECT_TRUE(on_outline || on_hole) << n->x << " " << n->y;
    }
    // Every piece of the outline and of the holes is still a side of a triangle.
    int sides = 0, kept = 0;
    for (int i = 0; i < Mesh().line_count; ++i) {
        const LINE& line = Mesh().lines[i];
        for (int k = 0; k + 1 < line.fixnode_count; ++k) {
            ++sides;
            if (Is_Side(line.fixnode[k].node, line.fixnode[k + 1].node)) ++kept;
        }
    }
    EXPECT_GT(sides, 100);
    EXPECT_EQ(kept, sides);
    EXPECT_GT(boundary, sides / 2);
    Free_Net();
}

// At every density the mean 2 r / R is 0.98 or more (0.9820 to 0.9894). The coarsest mesh
// was under it (0.9774) while the front worked its edges in list order with the size at the
// edge's start: the rows of stretched triangles where the front from the outline meets the
// finer one from the holes are what the shortest-first order and the size half way up each
// new triangle take away.
INSTANTIATE_TEST_SUITE_P(
    DesignProgramDensities, ExampleMeshQuality,
    ::testing::Values(EXAMPLE_CASE{"density_1_5", 1.5, 0.98}, EXAMPLE_CASE{"density_1_75", 1.75, 0.98},
                      EXAMPLE_CASE{"density_2_default", 2.0, 0.98}, EXAMPLE_CASE{"density_2_25", 2.25, 0.98},
                      EXAMPLE_CASE{"density_2_5", 2.5, 0.98}, EXAMPLE_CASE{"density_2_75", 2.75, 0.98},
                      EXAMPLE_CASE{"density_3", 3.0, 0.98}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
