// Small pieces of the solver: element lists, line axes, slant springs, pivot statistics, the
// result arrays and the area load of one triangle.
#include "tests/fenetz/solver_test_util.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fenetz/analysis_input.h"
#include "fenetz/plane_stress_handlers.h"
#include "fenetz/profile_solver.h"

using namespace solver_test;

namespace {

class SolverUnits : public Solver_Fixture {};

TEST_F(SolverUnits, ElementListGrowsByFour) {
    FEM_NODE node;
    node.element_capacity = 8;
    node.elements = static_cast<FEM_AREA_ELEMENT**>(Alloc_FEM_Memory(8 * sizeof(FEM_AREA_ELEMENT*)));
    FEM_AREA_ELEMENT e[9];
    const long long before = Get_FEM_Memory_Count();
    for (auto& t : e) Add_Element_to_Node(&node, &t);
    EXPECT_EQ(node.element_count, 9);
    EXPECT_EQ(node.element_capacity, 12);
    EXPECT_EQ(Get_FEM_Memory_Count() - before, static_cast<long long>(4 * sizeof(FEM_AREA_ELEMENT*)));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(node.elements[i], &e[i]);
    Free_FEM_Memory(node.elements, 12 * sizeof(FEM_AREA_ELEMENT*));
}

TEST_F(SolverUnits, LineAxes) {
    const double along_y[4] = {0, 0, 0, 5};
    double x = 0, y = 0, a = 0, b = 0;
    Line_to_Global(10, 0, along_y, &x, &y);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 10, 1e-12);
    Global_to_Line(x, y, along_y, &a, &b);
    EXPECT_NEAR(a, 10, 1e-12);
    EXPECT_NEAR(b, 0, 1e-12);
    const double point[4] = {1, 1, 1, 1};
    x = y = 7;
    Line_to_Global(10, 0, point, &x, &y);  // zero length: outputs unchanged
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
}

// At angle 0 a slant support adds k1 and k2 to the two in-plane diagonals like a point support;
// at 90 degrees they swap; the coupling is (k1 - k2) sin cos.
TEST_F(SolverUnits, SlantSupportSpring) {
    FEM_Model_Type().system = 2;
    double r0[6] = {}, r1[5] = {}, r2[4] = {};
    double* rows[3] = {r0, r1, r2};
    Add_Slant_Support_Spring(rows, 3, 2, 1, 0);
    EXPECT_DOUBLE_EQ(r0[0], 3);
    EXPECT_DOUBLE_EQ(r1[0], 2);
    EXPECT_DOUBLE_EQ(r2[0], 1);
    EXPECT_NEAR(r0[1], 0, 1e-15);
    Add_Slant_Support_Spring(rows, 3, 2, 0, 45);
    EXPECT_NEAR(r0[0], 3 + 2.5, 1e-12);
    EXPECT_NEAR(r1[0], 2 + 2.5, 1e-12);
    EXPECT_NEAR(r0[1], 0.5, 1e-12);
}

TEST_F(SolverUnits, PivotStatistics) {
    FEM_Model().nodes.resize(2);
    Track_Pivot(2);
    Track_Pivot(8);
    Track_Pivot(4);
    const FEM_PIVOT_STATS& s = FEM_Pivot_Stats();
    EXPECT_EQ(s.equation_count, 6);
    EXPECT_EQ(s.minimum, 2);
    EXPECT_EQ(s.maximum, 8);
    EXPECT_DOUBLE_EQ(s.mean, 14.0 / 6);
    FEM_Model().nodes.clear();
}

// A constant area load p_x = 3 on a triangle of area 2 adds 6 to the x load sum; its node
// loads add up to the same force.
TEST_F(SolverUnits, ConstantAreaLoadOfOneTriangle) {
    FEM_MODEL_TYPE& mt = FEM_Model_Type();
    mt.system = 2;
    mt.load_case_count = 1;
    ASSERT_NE(Init_Model_Type(), nullptr);
    FEM_INPUT& in = FEM_Input();
    in.materials.push_back({});
    in.materials[0].number = 1;
    in.materials[0].E = 210000;
    in.materials[0].nu = 0.3;
    in.materials[0].t0 = 1;
    FEM_AREALOAD load;
    load.load_case = 1;
    load.area = 1;
    load.p[0][0] = 3;
    in.area_loads.push_back(load);
    FEM_NODE n[3];
    n[1].x = 2;
    n[2].y = 2;
    FEM_AREA_ELEMENT e;
    e.area_number = 1;
    for (int k = 0; k < 3; ++k) {
        e.nodes[k] = &n[k];
        n[k].element_count = 1;
    }
    Build_Membrane_Area_Element(&e);
    EXPECT_EQ(Membrane_Build_Failed(), 0);
    EXPECT_DOUBLE_EQ(Get_Load_Summary()[0], 6.0);
    EXPECT_DOUBLE_EQ(Get_Load_Summary()[1], 0.0);
    EXPECT_NEAR(e.loads[0] + e.loads[3] + e.loads[6], 6.0, 1e-12);
    EXPECT_NEAR(e.loads[1] + e.loads[4] + e.loads[7], 0.0, 1e-12);
    Free_FEM_Memory(e.stiffness, 45 * sizeof(double));
    Free_FEM_Memory(e.loads, 9 * sizeof(double));
}

}  // namespace
