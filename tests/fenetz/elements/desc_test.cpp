// Element descriptors, interpolation types and the operations on types.
#include "fenetz/elements/fe_desc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs first in this program: the building call returns 0, every later call nonzero.
TEST(Descriptors, BuildOnceThenReportDone) {
    // The building call happens once per process, and the other tests here call it too while
    // ignoring its result. So this 0 can be seen only if no earlier test has built the tables.
    EXPECT_EQ(Build_GDESC_Tables(), 0);
    EXPECT_EQ(Build_GDESC_Tables(), 1);
}

TEST(Descriptors, TypeCountsByRule) {
    Build_GDESC_Tables();
    struct Case {
        const char* name;
        int element_dim, nodes, output_nodes, strains, dofs, work;
    };
    // In these rows work equals dofs times (dofs + dofs per node). FE_DISPL2D2S2_LINE4R2 has 8
    // dofs on 4 nodes, so 8 * (8 + 2) = 80; FE_DISPL2D1S2_LINE2 has 2 dofs on 2 nodes, so 2 * (2 +
    // 1) = 6. Where a name ends in R and a digit, output_nodes is that digit, otherwise it equals
    // nodes.
    const Case cases[] = {
        {"FE_DISPL2D1_TRI3", 2, 3, 3, 2, 3, 12},
        {"FE_DISPL2D2_TRI9R3", 2, 9, 3, 3, 18, 18 * 20},
        {"FE_DISPL2D1_LINE3R2", 1, 3, 2, 1, 3, 12},
        {"FE_DISPL2D2S2_LINE4R2", 1, 4, 2, 2, 8, 80},
        {"FE_DISPL2D2_QUAD12R4", 2, 12, 4, 3, 24, 24 * 26},
        {"FE_DISPL2D1S2_LINE2", 1, 2, 2, 2, 2, 6},
    };
    for (const Case& c : cases) {
        const FE_DISPL_TYPE* t = FE_Find_Displ_Type(c.name);
        // An ASSERT, because the lines below read through t and a failed lookup must end the test
        // here.
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_STREQ(t->name, c.name);
        const GDESC* g = FE_Displ_GDESC(t);
        EXPECT_EQ(std::string(g->name), std::string(c.name) + "_GDESC");
        EXPECT_EQ(g->space_dimension, 2);
        EXPECT_EQ(g->element_dimension, c.element_dim) << c.name;
        EXPECT_EQ(g->nodes, c.nodes) << c.name;
        EXPECT_EQ(g->output_nodes, c.output_nodes) << c.name;
        EXPECT_EQ(g->strain_components, c.strains) << c.name;
        // The strain count is held both in the type and in its GDESC, so the two copies must
        // agree.
        EXPECT_EQ(t->strain_components, c.strains) << c.name;
        EXPECT_EQ(g->dof_count, c.dofs) << c.name;
        EXPECT_EQ(g->work_size, c.work) << c.name;
        EXPECT_EQ(g->storage, 1);
        EXPECT_NE(t->tables, nullptr);
    }
    // A combination without a type gives null from either lookup, by field and shape or by name,
    // so callers must check before they dereference.
    EXPECT_EQ(FE_Displ_Type(FE_FIELD_D1S2, FE_SHAPE_TRI3), nullptr);
    EXPECT_EQ(FE_Find_Displ_Type("FE_DISPL2D3_TRI3"), nullptr);
}

// For twelve nodes the build leaves both index pointers null, so code that walks node blocks
// through them must not assume they are set.
TEST(Descriptors, TwelveNodeSquaresKeepNullIndexTables) {
    Build_GDESC_Tables();
    for (const char* n : {"FE_DISPL2D1_QUAD12", "FE_DISPL2D1_QUAD12R4", "FE_DISPL2D2_QUAD12", "FE_DISPL2D2_QUAD12R4"}) {
        const FE_DISPL_TYPE* t = FE_Find_Displ_Type(n);
        EXPECT_EQ(t->gdesc->dofs_per_node, nullptr) << n;
        EXPECT_EQ(t->gdesc->block_offset, nullptr) << n;
    }
    const FE_DISPL_TYPE* t9 = FE_Find_Displ_Type("FE_DISPL2D2_TRI9");
    ASSERT_NE(t9->gdesc->block_offset, nullptr);
    EXPECT_EQ(t9->gdesc->dofs_per_node[0], 2);
    // Nine nodes make 9 * 10 / 2 = 45 lower node pairs, and two freedoms per node make blocks of 2
    // * 2 = 4 doubles. Entry 45 is one past the last block and so holds the total size, 180.
    EXPECT_EQ(t9->gdesc->block_offset[45], 180);
}

TEST(Descriptors, SelectIndexTables) {
    GDESC g;
    g.nodes = 3;
    // The result is 0 when tables were selected and 1 when there are none for the request. The
    // second argument is the number of freedoms per node, and neither 0 nor 4 has a table.
    EXPECT_EQ(Select_GDESC_Index_Tables(&g, 0), 1);
    EXPECT_EQ(Select_GDESC_Index_Tables(&g, 4), 1);
    EXPECT_EQ(g.dofs_per_node, nullptr);
    g.nodes = 5;
    EXPECT_EQ(Select_GDESC_Index_Tables(&g, 3), 1);
    g.nodes = 10;
    EXPECT_EQ(Select_GDESC_Index_Tables(&g, 1), 0);
    EXPECT_EQ(Select_GDESC_Index_Tables(&g, 2), 0);
    // The later call wins: ten nodes make 55 pairs, and with two freedoms the end offset is 55 * 4
    // = 220, where one freedom would give 55.
    EXPECT_EQ(g.block_offset[55], 220);
    g.nodes = 12;
    GDESC h = g;
    // The copy still carries the ten-node pointers from the successful calls. Clearing this one
    // first lets the last check show that a refused request does not set it.
    h.dofs_per_node = nullptr;
    EXPECT_EQ(Select_GDESC_Index_Tables(&h, 1), 1);
    EXPECT_EQ(Select_GDESC_Index_Tables(&h, 2), 1);
    EXPECT_EQ(h.dofs_per_node, nullptr);
}

TEST(Descriptors, FamiliesPairLinesWithAreas) {
    Build_GDESC_Tables();
    int count = 0;
    // The family list has no stored length here; the walk relies on a null entry after the last
    // family.
    for (int i = 0; FE_Displ_Family_At(i) != nullptr; ++i) {
        EXPECT_EQ(FE_Displ_Family_At(i)->point, nullptr);
        ++count;
    }
    EXPECT_EQ(count, 30);
    const FE_DISPL_TYPE* tri = FE_Find_Displ_Type("FE_DISPL2D1_TRI6R3");
    const FE_DISPL_TYPE* line = FE_Find_Displ_Type("FE_DISPL2D1_LINE3R2");
    // A six-node triangle has three nodes along a side, hence the pairing with LINE3R2. Both types
    // point to one shared family object, so either can reach the other through it.
    EXPECT_EQ(tri->family, line->family);
    EXPECT_EQ(tri->family->line, line);
    EXPECT_EQ(tri->family->area, tri);
    const FE_DISPL_TYPE* s2 = FE_Find_Displ_Type("FE_DISPL2D2S2_LINE4R2");
    EXPECT_EQ(s2->family->line, s2);
    // A family may lack an area type, so area has to be tested for null before use.
    EXPECT_EQ(s2->family->area, nullptr);
    const FE_DISPL_TYPE* q = FE_Find_Displ_Type("FE_DISPL2D2_QUAD8R4");
    // Only the step from the family to its line is checked here, not the line's own family
    // pointer.
    EXPECT_EQ(q->family->line, FE_Find_Displ_Type("FE_DISPL2D2_LINE3R2"));
}

TEST(Descriptors, ModelInitialisersSetHandlesAndIndexTables) {
    EXPECT_NE(Init_Plate_Descriptors(), 0);
    EXPECT_EQ(FE_DKT_PLATE_TRI3.field_1, FE_Find_Displ_Type("FE_DISPL2D2_TRI6R3"));
    EXPECT_EQ(FE_DKT_PLATE_TRI3.field_2, FE_Find_Displ_Type("FE_DISPL2D1_TRI9R3"));
    EXPECT_EQ(FE_DKT_PLATE_TRI3.geometry, FE_Find_Displ_Type("FE_DISPL2D1_TRI3"));
    ASSERT_NE(FE_PLATE_TRI3_GDESC.block_offset, nullptr);
    // Three nodes of 3 freedoms give 6 blocks of 9 doubles, so the end offset is 54.
    EXPECT_EQ(FE_PLATE_TRI3_GDESC.block_offset[6], 54);
    // 21 blocks belong to six nodes. With three nodes of 3 freedoms and three of 1, the size is 6
    // * 9 + 9 * 3 + 6 * 1 = 87.
    EXPECT_EQ(FE_PLATE_TRI3E1_GDESC.block_offset[21], 87);
    EXPECT_NE(Init_Membrane_Descriptors(), 0);
    EXPECT_EQ(FE_FF_MEMBRANE_LINE2.field_1, FE_Find_Displ_Type("FE_DISPL2D1_LINE3R2"));
    EXPECT_EQ(FE_FF_MEMBRANE_LINE2.field_2, FE_Find_Displ_Type("FE_DISPL2D2S2_LINE4R2"));
    EXPECT_EQ(FE_FF_MEMBRANE_TRI3_LINEAR.field_2, FE_Find_Displ_Type("FE_DISPL2D2_TRI3"));
    EXPECT_EQ(FE_MEMBRANE_LINE2_GDESC.dofs_per_node[1], 3);
    // Two nodes of 3 freedoms: three lower blocks of 9 doubles.
    EXPECT_EQ(FE_FF_MEMBRANE_LINE2.packed_size, 27);
    EXPECT_EQ(FE_FF_MEMBRANE_QUAD4.closed, 1);
    EXPECT_EQ(FE_FF_MEMBRANE_LINE2.closed, 0);
}

TEST(TypeOperations, LinearLineStiffnessBlocks) {
    Build_GDESC_Tables();
    const FE_DISPL_TYPE* t = FE_Find_Displ_Type("FE_DISPL2D1_LINE2");
    const double Q = 1.0;
    double out[3];
    // The shape functions have slopes -1 and 1 over unit length, so the matrix is [1 -1; -1 1].
    // The output holds its lower blocks in the order (0,0), (1,0), (1,1).
    FE_Displ_Stiffness_Blocks(t, &Q, out);
    EXPECT_DOUBLE_EQ(out[0], 1.0);
    EXPECT_DOUBLE_EQ(out[1], -1.0);
    EXPECT_DOUBLE_EQ(out[2], 1.0);
}

TEST(TypeOperations, NodeValuesAndStrains) {
    Build_GDESC_Tables();
    const FE_DISPL_TYPE* t = FE_Find_Displ_Type("FE_DISPL2D2_TRI3");
    const double u[6] = {1, 2, 3, 4, 5, 6};
    double out[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    // A null matrix counts as zero: the two components of each node are overwritten with 0. The
    // rows are 3 doubles apart, so the third entry is a gap and must keep its 9.
    FE_Displ_Node_Values(t, nullptr, u, 2, out, 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(out[3 * r], 0.0);
        EXPECT_EQ(out[3 * r + 1], 0.0);
        EXPECT_EQ(out[3 * r + 2], 9.0);
    }
    const double I[4] = {1, 0, 0, 1};
    FE_Displ_Node_Values(t, I, u, 2, out, 3);
    for (int r = 0; r < 3; ++r) {
        // The values come out with their sign reversed, even for the identity matrix.
        EXPECT_DOUBLE_EQ(out[3 * r], -u[2 * r]);
        EXPECT_DOUBLE_EQ(out[3 * r + 1], -u[2 * r + 1]);
    }
    // Strains of u_x = xi (node values 0, 1, 0) with Q picking du_x/dxi into the first strain.
    const double ux[6] = {0, 0, 1, 0, 0, 0};
    // Three strains by four gradient entries, row by row.
    double Q[12] = {};
    Q[0] = 1.0;  // strain 0 from G index 0 (component 0, direction xi)
    double s[9];
    FE_Displ_Node_Strains(t, Q, ux, 2, s, 3);
    // The field is linear, so its gradient is the same at all three nodes. Unlike the node values
    // above, strains keep their sign.
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(s[3 * r], 1.0, 1e-15);
}

TEST(TypeOperations, LoadVectorOfAConstantLoad) {
    Build_GDESC_Tables();
    // Unit load over the reference triangle: 1/6 to each node.
    const FE_DISPL_TYPE* t = FE_Find_Displ_Type("FE_DISPL2D1_TRI3");
    const double coef[3] = {1, 0, 0};
    double out[3];
    FE_Displ_Load_Vector(t, coef, 1, out, 3);
    // The triangle's area 1/2 is shared equally by three nodes.
    for (double o : out) EXPECT_NEAR(o, 1.0 / 6, 1e-16);
    // A last argument of 0 clears the vector instead of leaving the previous 1/6 in place.
    FE_Displ_Load_Vector(t, coef, 1, out, 0);
    for (double o : out) EXPECT_EQ(o, 0.0);
    const double pt[2] = {1.0 / 3, 1.0 / 3};
    const double val = 3.0;
    FE_Displ_Point_Load(t, pt, &val, out);
    // Each shape function is 1/3 at the centroid, so a load of 3 puts 1 on each node.
    for (double o : out) EXPECT_NEAR(o, 1.0, 1e-15);
}

// Square types carry no exact integral tables: the operations that need them write zeros.
TEST(TypeOperations, SquareTypesWithoutIntegralTablesGiveZeros) {
    Build_GDESC_Tables();
    const FE_DISPL_TYPE* q = FE_Find_Displ_Type("FE_DISPL2D1_QUAD4");
    const double Q = 1.0;
    double out[10];
    // The 9s make a skipped write visible, since the result must be written zeros and not
    // untouched memory.
    for (double& o : out) o = 9.0;
    FE_Displ_Mass_Blocks(q, &Q, out);
    for (double o : out) EXPECT_EQ(o, 0.0);
    const double coef[3] = {1, 0, 0};
    double load[4] = {9, 9, 9, 9};
    FE_Displ_Load_Vector(q, coef, 1, load, 3);
    for (double o : load) EXPECT_EQ(o, 0.0);
    // With its Gauss rule the square still has a stiffness: the unit square Laplacian's
    // corner diagonal is 2/3.
    const double Qp[4] = {1, 0, 0, 1};
    double blocks[10];
    double Qs[16];
    // Each of the four points reads its own 2 x 2 matrix, 4 doubles after the one before.
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 4; ++i) Qs[4 * p + i] = Qp[i];
    FE_Displ_Stiffness_Blocks_Points(q, Qs, 4, blocks);
    // A corner's row must sum to zero, as a constant field has no gradient: 2/3 - 2 * 1/6 - 1/3,
    // the last term being the opposite corner.
    EXPECT_NEAR(blocks[0], 2.0 / 3, 1e-14);
    EXPECT_NEAR(blocks[1], -1.0 / 6, 1e-14);  // pair (1, 0): adjacent corners
}

}  // namespace
