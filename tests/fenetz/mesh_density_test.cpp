// Density grid, size vectors, fix nodes along lines and the background grid, against hand
// figures.
#include "fenetz/mesh_density.h"

#include "fenetz/make_net.h"
#include "fenetz/mesh_records.h"
#include "tests/fenetz/mesh_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

using namespace fenetz_test;

namespace {

// A straight line of the given length along x with a constant size vector, outside any input.
struct TestLine {
    POINT start{}, end{};
    LINE line{};
    DVECTOR vector{};
    float sizes[DVECTOR_STATIONS]{};

    TestLine(double length, double size) {
        end.x = length;
        line.number = 1;
        line.length = length;
        line.start = &start;
        line.end = &end;
        vector.count = DVECTOR_STATIONS;
        vector.spacing = length / 19.0;
        vector.vector = sizes;
        for (float& s : sizes) s = static_cast<float>(size);
        line.size_vector = &vector;
    }
    std::vector<double> Positions() const {
        std::vector<double> p;
        for (int i = 0; i < line.fixnode_count; ++i) p.push_back(line.fixnode[i].position);
        return p;
    }
};

// A grid of nx x ny nodes over [0, (nx-1) dx] x [0, (ny-1) dy], all values v.
struct TestGrid {
    DMATRIX grid{};
    std::vector<float> values;
    TestGrid(int nx, int ny, double dx, double dy, float v) : values(static_cast<std::size_t>(nx * ny), v) {
        grid.nx = nx;
        grid.ny = ny;
        grid.dx = dx;
        grid.dy = dy;
        grid.matrix = values.data();
    }
    float At(int i, int j) const { return values[static_cast<std::size_t>(i + grid.nx * j)]; }
};

}  // namespace

// Square of side 10: diagonal g = 14.142, h = 0.05 g = 0.7071; nx = ny = trunc(3 x 10 / h) = 42;
// start value 3 h = 2.1213. The half distances (5 and more) never lower it, so the element
// size is 2.1213 / DENSITY 2 = 1.0607 and the side vectors fall from 5 to 1.0607.
TEST(MeshDensity, SquareOfSideTen) {
    ASSERT_TRUE(Set_Up_Mesh(kSquare10));
    const MESH_STATE& m = Mesh();
    const DMATRIX* g = m.areas[0].dmatrix;
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->nx, 42);
    EXPECT_EQ(g->ny, 42);
    EXPECT_DOUBLE_EQ(g->dx, 10.0 / 41.0);
    const double start = 3.0 * 0.05 * std::sqrt(200.0);
    EXPECT_NEAR(start, 2.1213, 1e-4);
    for (int i = 0; i < g->nx * g->ny; ++i) ASSERT_FLOAT_EQ(g->matrix[i], static_cast<float>(start)) << i;
    EXPECT_NEAR(Get_Local_Size(g, 3.3, 7.1), 1.0607, 1e-4);
    for (int l = 0; l < 4; ++l) {
        const DVECTOR* v = m.lines[l].size_vector;
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->count, 20);
        EXPECT_DOUBLE_EQ(v->spacing, 10.0 / 19.0);
        for (int k = 0; k < 20; ++k) EXPECT_NEAR(v->vector[k], 1.0607, 1e-4);
    }
    // Each side: positions 0, 1.0607, ... 9.546 (the next one, 10.607, overshoots more than 9.546
    // falls short), scaled by 10 / 9.546: ten nodes with equal spacing 10 / 9.
    for (int l = 0; l < 4; ++l) {
        const LINE& line = m.lines[l];
        ASSERT_EQ(line.fixnode_count, 10) << l;
        for (int i = 0; i < 10; ++i) EXPECT_NEAR(line.fixnode[i].position, i * 10.0 / 9.0, 1e-4);
        EXPECT_EQ(line.fixnode[0].node, line.start->node);
        EXPECT_EQ(line.fixnode[9].node, line.end->node);
        EXPECT_EQ(line.fixnode[1].node->line, &line);
        EXPECT_NEAR(line.fixnode[1].node->line_parameter, 0.1111, 1e-4);
    }
    // Points 1..4 get nodes 1..4, then the 8 inner nodes of each line in line order.
    EXPECT_EQ(m.points[0].node_number, 1);
    EXPECT_EQ(m.points[3].node_number, 4);
    EXPECT_EQ(m.lines[0].fixnode[1].node_number, 5);
    EXPECT_EQ(m.lines[3].fixnode[8].node_number, 36);
    EXPECT_EQ(m.node_count, 36);
    EXPECT_DOUBLE_EQ(m.expected_area, 100.0);
    EXPECT_DOUBLE_EQ(m.areas[0].net_area, 100.0);
}

// Background grid of the square: every grid value 2.1213, element size 2.1213 / 2 = 1.0607; a
// cell is at least 2 / 0.7 x 1.0607 = 3.0305 wide: trunc(10 / 3.0305) = 3 cells of 3.333 each
// way. A search at the element size 1.0607 reaches 2.5 x 1.0607 = 2.65 < 3.333: one ring; at
// a size of 4, 2.5 x 4 / 3.333 = 3.0: three rings; at 4.5, 3.375: four rings.
TEST(MeshDensity, BackgroundGridOfTheSquare) {
    ASSERT_TRUE(Set_Up_Mesh(kSquare10));
    MESH_STATE& m = Mesh();
    Begin_Area_Front(&m.areas[0]);
    EXPECT_EQ(m.ncx, 3);
    EXPECT_EQ(m.ncy, 3);
    EXPECT_FLOAT_EQ(m.cdx, 10.0f / 3.0f);
    int rx = 0, ry = 0;
    Get_Search_Rings(2.1213 / 2.0, &rx, &ry);
    EXPECT_EQ(rx, 1);
    EXPECT_EQ(ry, 1);
    Get_Search_Rings(4.0, &rx, &ry);
    EXPECT_EQ(rx, 3);
    EXPECT_EQ(ry, 3);
    Get_Search_Rings(4.5, &rx, &ry);
    EXPECT_EQ(rx, 4);
    EXPECT_EQ(ry, 4);
    int cx, cy;
    Get_Background_Cell(0.0, 0.0, &cx, &cy);
    EXPECT_EQ(cx, 1);
    EXPECT_EQ(cy, 1);
    Get_Background_Cell(5.0, 9.9, &cx, &cy);
    EXPECT_EQ(cx, 2);
    EXPECT_EQ(cy, 3);
    Get_Background_Cell(10.0, 10.0, &cx, &cy);  // limited to the last cell
    EXPECT_EQ(cx, 3);
    EXPECT_EQ(cy, 3);
}

// The same square refined by DENSITY 8: the grid values stay 2.1213 (sizes from the geometry),
// the element size is 2.1213 / 8 = 0.26517, a cell at least 2 / 0.7 x 0.26517 = 0.75762 wide:
// trunc(10 / 0.75762) = 13 cells of 0.76923 each way. (Cells from the largest grid value would
// be trunc(10 x 0.7 / 2.1213) = 3, each some 12 elements wide.)
TEST(MeshDensity, BackgroundCellsFollowTheElementSizeRefinedByDensity) {
    ASSERT_TRUE(Set_Up_Mesh(std::string("DENSITY\n8\n") + kSquare10));
    MESH_STATE& m = Mesh();
    ASSERT_DOUBLE_EQ(m.DENSITY, 8.0);
    Begin_Area_Front(&m.areas[0]);
    EXPECT_EQ(m.ncx, 13);
    EXPECT_EQ(m.ncy, 13);
    EXPECT_FLOAT_EQ(m.cdx, 10.0f / 13.0f);
    int rx = 0, ry = 0;
    Get_Search_Rings(2.1213 / 8.0, &rx, &ry);
    EXPECT_EQ(rx, 1);
    EXPECT_EQ(ry, 1);
    Free_Net();
}

// Line of length 10 with constant size 3: 0, 3, 6, 9 and 12; 10 - 9 = 1 is not more than
// 12 - 10 = 2, so 9 is the last point: four nodes scaled by 10 / 9 to 0, 3.333, 6.667, 10.
// Size 4: 0, 4, 8, 12; 10 - 8 = 2 is not more than 2: three nodes at 0, 5, 10.
TEST(MeshDensity, FixNodesOfALineOfLengthTen) {
    struct {
        double size;
        std::vector<double> positions;
    } cases[] = {
        {3.0, {0.0, 10.0 / 3.0, 20.0 / 3.0, 10.0}}, {4.0, {0.0, 5.0, 10.0}},
        {2.0, {0.0, 2.0, 4.0, 6.0, 8.0, 10.0}},     {5.0, {0.0, 5.0, 10.0}},
        {3.5, {0.0, 10.0 / 3.0, 20.0 / 3.0, 10.0}},  // 0, 3.5, 7, 10.5: 10.5 - 10 < 10 - 7
    };
    Free_Net();
    for (const auto& c : cases) {
        TestLine t(10.0, c.size);
        Mesh().next_node_number = 1;
        ASSERT_EQ(Make_Line_Fixnodes(&t.line), 1);
        const std::vector<double> p = t.Positions();
        ASSERT_EQ(p.size(), c.positions.size()) << c.size;
        for (std::size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(p[i], c.positions[i], 1e-9) << c.size << " " << i;
        EXPECT_EQ(Mesh().next_node_number, static_cast<int>(p.size()) - 1);
        Free_Records("LINE->fixnode", t.line.fixnode, t.line.fixnode_count);
        Free_Mesh_Lists();
    }
}

// The step is the size half a step ahead: sizes growing from 1 at the start to 2 at the end.
TEST(MeshDensity, FixNodesFollowTheSizeHalfAStepAhead) {
    Free_Net();
    TestLine t(19.0, 1.0);
    for (int k = 0; k < 20; ++k) t.sizes[k] = static_cast<float>(1.0 + k / 19.0);  // size(s) = 1 + s / 19
    ASSERT_EQ(Make_Line_Fixnodes(&t.line), 1);
    // First step: size(0 + size(0) / 2) = size(0.5) = 1 + 0.5 / 19; the second from p1:
    // size(p1 + size(p1) / 2) with size(p1) = 1 + p1 / 19. The scaling keeps their ratio.
    const double first = 1.0 + 0.5 / 19.0;
    const double second = first + (1.0 + (first + (1.0 + first / 19.0) / 2.0) / 19.0);
    const std::vector<double> p = t.Positions();
    ASSERT_GE(p.size(), 3u);
    EXPECT_DOUBLE_EQ(p.back(), 19.0);
    EXPECT_NEAR(p[1] / p[2], first / second, 1e-6);  // sizes are held as float
    Free_Records("LINE->fixnode", t.line.fixnode, t.line.fixnode_count);
    Free_Mesh_Lists();
}

TEST(MeshDensity, LineShorterThanTwiceItsLocalSizeGetsHalfItsLength) {
    Free_Net();
    TestLine t(6.0, 0.0);
    t.line.size_vector = nullptr;
    struct {
        double local, size;
    } cases[] = {{4.0, 3.0}, {3.0, 3.0}, {2.5, 2.5}, {0.0, 3.0}, {-2.0, 3.0}};
    for (const auto& c : cases) {
        t.line.local_size = c.local;
        Make_Line_DVector(&t.line);
        ASSERT_NE(t.line.size_vector, nullptr);
        EXPECT_EQ(t.line.size_vector->count, 20);
        EXPECT_DOUBLE_EQ(t.line.size_vector->spacing, 6.0 * 0.05263157894736842);
        for (int k = 0; k < 20; ++k) EXPECT_FLOAT_EQ(t.line.size_vector->vector[k], static_cast<float>(c.size));
        Free_Line_DVector(&t.line);
    }
}

TEST(MeshDensity, SetSizeNeverEntersLessThanOneHundredth) {
    TestGrid t(5, 5, 1.0, 1.0, 3.0f);
    Set_DMatrix_Size(&t.grid, 2.0, 2.0, 0.0);
    EXPECT_FLOAT_EQ(t.At(2, 2), 0.01f);
    Set_DMatrix_Size(&t.grid, 2.0, 2.0, -5.0);
    EXPECT_FLOAT_EQ(t.At(2, 2), 0.01f);
}

// The nodes near a point: (i, .) when the fraction is below 0.8, (i + 1, .) when above 0.2.
TEST(MeshDensity, SetSizePicksTheNearNodes) {
    {
        TestGrid t(5, 5, 1.0, 1.0, 3.0f);
        Set_DMatrix_Size(&t.grid, 2.0, 2.0, 1.0);  // on a node: only that node
        EXPECT_FLOAT_EQ(t.At(2, 2), 1.0f);
        EXPECT_FLOAT_EQ(t.At(3, 2), 3.0f);
        EXPECT_FLOAT_EQ(t.At(2, 3), 3.0f);
    }
    {
        TestGrid t(5, 5, 1.0, 1.0, 3.0f);
        Set_DMatrix_Size(&t.grid, 2.5, 1.1, 1.0);  // fu 0.5: both in x; fv 0.1: only j = 1
        EXPECT_FLOAT_EQ(t.At(2, 1), 1.0f);
        EXPECT_FLOAT_EQ(t.At(3, 1), 1.0f);
        EXPECT_FLOAT_EQ(t.At(2, 2), 3.0f);
        Set_DMatrix_Size(&t.grid, 2.5, 1.1, 2.0);  // only lowers
        EXPECT_FLOAT_EQ(t.At(2, 1), 1.0f);
    }
    {
        TestGrid t(5, 5, 1.0, 1.0, 3.0f);
        Set_DMatrix_Size(&t.grid, 3.9, 3.9, 1.0);  // fractions 0.9: only (4, 4)
        EXPECT_FLOAT_EQ(t.At(4, 4), 1.0f);
        EXPECT_FLOAT_EQ(t.At(3, 3), 3.0f);
        Divide_DMatrix_Size(&t.grid, 3.9, 3.9, 4.0);
        EXPECT_FLOAT_EQ(t.At(4, 4), 0.25f);
        EXPECT_FLOAT_EQ(t.At(3, 4), 3.0f);
    }
    {
        TestGrid t(3, 3, 1.0, 1.0, 3.0f);
        Set_DMatrix_Size(&t.grid, 50.0, -40.0, 1.0);  // far outside: no node is near enough
        for (float v : t.values) EXPECT_FLOAT_EQ(v, 3.0f);
    }
}

// Bilinear interpolation, divided by DENSITY: values 1, 2 (x) and 3, 4 (y) at the cell corners.
TEST(MeshDensity, LocalSizeIsBilinear) {
    TestGrid t(3, 3, 2.0, 2.0, 0.0f);
    t.values = {1, 2, 2, 3, 4, 4, 3, 4, 4};
    t.grid.matrix = t.values.data();
    Mesh().DENSITY = 2.0;
    // At (1, 1): u = v = 0.5: (1 + 2 + 3 + 4) / 4 = 2.5, / 2 = 1.25.
    EXPECT_DOUBLE_EQ(Get_Local_Size(&t.grid, 1.0, 1.0), 1.25);
    // At (0.5, 1.5): u = 0.25, v = 0.75: 0.1875 + 0.125 + 1.6875 + 0.75 = 2.75, / 2.
    EXPECT_DOUBLE_EQ(Get_Local_Size(&t.grid, 0.5, 1.5), 1.375);
    // The last cell serves the far edge: at (4, 4) u = v = 1 in cell (1, 1).
    EXPECT_DOUBLE_EQ(Get_Local_Size(&t.grid, 4.0, 4.0), 2.0);
}

// Gradation 0.2 with dx = 1: each value at most 0.2 above its neighbour, both ways.
TEST(MeshDensity, SmoothingLimitsTheGrowth) {
    TestGrid t(5, 3, 1.0, 2.0, 5.0f);
    t.values[2 + 5 * 1] = 1.0f;  // a low value in the middle of the middle row
    Smooth_DMatrix(&t.grid, 0.2);
    // Row 1: 1.4 1.2 1.0 1.2 1.4; rows 0 and 2 at most 0.4 (0.2 x dy) above.
    const float row1[] = {1.4f, 1.2f, 1.0f, 1.2f, 1.4f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(t.At(i, 1), row1[i], 1e-6) << i;
        EXPECT_NEAR(t.At(i, 0), row1[i] + 0.4f, 1e-6) << i;
        EXPECT_NEAR(t.At(i, 2), row1[i] + 0.4f, 1e-6) << i;
    }
}

// MAXELE caps every grid value: a cap of 1.5 in the square gives element size 0.75.
TEST(MeshDensity, MaxEleCapsTheGrid) {
    ASSERT_TRUE(Set_Up_Mesh(std::string("MAXELE\n1.5\n") + kSquare10));
    const DMATRIX* g = Mesh().areas[0].dmatrix;
    for (int i = 0; i < g->nx * g->ny; ++i) ASSERT_FLOAT_EQ(g->matrix[i], 1.5f);
    EXPECT_DOUBLE_EQ(Get_Local_Size(g, 5.0, 5.0), 0.75);
    Mesh().MAXELE = -1.0;
}

// A user size (CLUSTER) is entered x DENSITY and comes out as given: size 0.5 at point 1.
TEST(MeshDensity, PointSizeComesOutAsGiven) {
    ASSERT_TRUE(Set_Up_Mesh(std::string(kSquare10) + "CLUSTER\n1 1 0.5\n"));
    const DMATRIX* g = Mesh().areas[0].dmatrix;
    EXPECT_NEAR(Get_Local_Size(g, 0.0, 0.0), 0.5, 1e-6);
    // The gradation lets the grid grow by 0.2 dx per node along the bottom row: ten nodes away
    // (x = 100 / 41) the value is 1 + 0.2 x 100 / 41, so the size 0.5 + 0.1 x 100 / 41 = 0.7439.
    EXPECT_NEAR(Get_Local_Size(g, 100.0 / 41.0, 0.0), 0.5 + 0.1 * 100.0 / 41.0, 1e-5);
}

// A narrow strip 10 x 1: the normal rays across it give m = 1, so half the width, 0.5, is
// entered at the stations: element size 0.25 with DENSITY 2. A station close to one grid node
// (fraction below 0.2) sets only that node; its neighbour stays within the gradation
// 0.2 dx above, so the size there is at most 0.25 + 0.2 x 0.2 dx / 2.
TEST(MeshDensity, NarrowStripIsRefinedByTheRays) {
    ASSERT_TRUE(
        Set_Up_Mesh("POINTS 4\n1 0 0\n2 10 0\n3 10 1\n4 0 1\n"
                    "LINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n"
                    "AREAS 1\n1 4 0 0 0 0\n1 2 3 4\n"));
    const MESH_STATE& m = Mesh();
    const DMATRIX* g = m.areas[0].dmatrix;
    for (int line : {0, 2})
        for (int k = 2; k <= 16; ++k) {
            double x, y;
            Get_Line_Station(&m.lines[line], k, &x, &y);
            EXPECT_NEAR(Get_Local_Size(g, x, y), 0.25, 0.02 * g->dx + 1e-6) << line << " " << k;
        }
    // The long sides' vectors take the refined size.
    EXPECT_NEAR(m.lines[0].size_vector->vector[9], 0.25, 0.02 * g->dx + 1e-6);
    EXPECT_EQ(g->nx, 59);  // h = 0.05 x 10.05 = 0.5025: trunc(30 / 0.5025) = 59, trunc(3 / 0.5025) = 5
    EXPECT_EQ(g->ny, 5);
}

TEST(MeshDensity, AreaWithoutExtentIsRefused) {
    testing::internal::CaptureStdout();
    const bool ok = Set_Up_Mesh("POINTS 2\n1 0 0\n2 10 0\nLINES 2\n1 1 2 0\n2 2 1 0\nAREAS 1\n1 2 0 0 0 0\n1 2\n");
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
}
