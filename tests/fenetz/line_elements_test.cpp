// Looking up the line elements at a node that are still to be assembled.
#include "fenetz/line_elements.h"

#include <gtest/gtest.h>

#include "fenetz/solver_model.h"

namespace {

class OpenLineElements : public ::testing::Test {
protected:
    void SetUp() override { Reset_Line_Elements(); }
    void TearDown() override { Reset_Line_Elements(); }
    FEM_NODE a, b, c, d, lone;
};

// Two elements a-b and b-c in every list; the search goes in generation order and skips
// assembled ones, so at b it finds the first, then (first assembled) the second, then none.
template <typename T, typename Find>
void Check_Open_Search(std::vector<T>& list, FEM_NODE* a, FEM_NODE* b, FEM_NODE* c, FEM_NODE* lone, Find find) {
    list.resize(2);
    list[0].node1 = a;
    list[0].node2 = b;
    list[1].node1 = b;
    list[1].node2 = c;
    EXPECT_EQ(find(a), &list[0]);
    EXPECT_EQ(find(b), &list[0]);
    EXPECT_EQ(find(c), &list[1]);  // found as the second node too
    EXPECT_EQ(find(lone), nullptr);
    list[0].assembled = 1;
    EXPECT_EQ(find(a), nullptr);
    EXPECT_EQ(find(b), &list[1]);
    list[1].assembled = 1;
    EXPECT_EQ(find(b), nullptr);
    EXPECT_EQ(find(c), nullptr);
}

TEST_F(OpenLineElements, EveryKindInGenerationOrderSkippingAssembled) {
    FEM_LINE_ELEMENTS& l = FEM_Line_Elements();
    Check_Open_Search(l.supports, &a, &b, &c, &lone, Find_Open_LineSupport_Element);
    Check_Open_Search(l.beams, &a, &b, &c, &lone, Find_Open_Beam_Element);
    Check_Open_Search(l.chains, &a, &b, &c, &lone, Find_Open_Chain_Element);
    Check_Open_Search(l.loads, &a, &b, &c, &lone, Find_Open_LineLoad_Edge);
    Check_Open_Search(l.springs, &a, &b, &c, &lone, Find_Open_LineSpring_Element);
}

TEST_F(OpenLineElements, LineSpringsAreFoundAtTheirTwinNodesToo) {
    // A line spring joins the line segment a-b to its twins c-d: all four nodes belong to it.
    FEM_LINE_ELEMENTS& l = FEM_Line_Elements();
    l.springs.resize(1);
    l.springs[0].node1 = &a;
    l.springs[0].node2 = &b;
    l.springs[0].twin1 = &c;
    l.springs[0].twin2 = &d;
    for (FEM_NODE* n : {&a, &b, &c, &d}) EXPECT_EQ(Find_Open_LineSpring_Element(n), &l.springs[0]);
    EXPECT_EQ(Find_Open_LineSpring_Element(&lone), nullptr);
    // The other kinds are empty.
    EXPECT_EQ(Find_Open_Beam_Element(&a), nullptr);
    EXPECT_EQ(Find_Open_LineSupport_Element(&a), nullptr);
}

}  // namespace
