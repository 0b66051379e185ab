// Cross-section masks: items, lists, axes, options, stress-strain lines and their pieces.
#include "vemoextr/xmasque.h"

#include <gtest/gtest.h>

#include <cmath>

#include "vemoextr/stress_strain.h"
#include "vemoextr/xmasque_integ.h"
#include "vemoextr/xmasque_planes.h"
#include "vemoextr/xmasque_prep.h"

namespace {

TEST(Mask, IdsFollowTheNumberingRule) {
    MASK* mask = New_Mask(1, 0);
    MASK_POINT* a = New_Mask_Point(10, 0.0, 0.0);
    Set_Mask_Item_Id(a, 7);
    ASSERT_EQ(Add_Mask_Point(mask, a), 1);
    EXPECT_EQ(a->header.id, 7);
    EXPECT_EQ(mask->max_id, 7);
    MASK_POINT* b = New_Mask_Point(11, 1.0, 0.0);
    ASSERT_EQ(Add_Mask_Point(mask, b), 1);
    EXPECT_EQ(b->header.id, 8);
    EXPECT_EQ(Get_Mask_Item_Refcount(a), 0);  // a list does not count
    EXPECT_EQ(Find_Mask_Point(mask, 11), b);
    EXPECT_EQ(Find_Mask_Point_by_Id(mask, 7), a);
    EXPECT_EQ(Find_Mask_Point_by_Id(mask, 99), nullptr);
    Free_Mask(mask);
}

TEST(Mask, EdgeListLookupsAndRemoval) {
    MASK* mask = New_Mask(0, 0);
    MASK_POINT* a = New_Mask_Point(1, 0.0, 0.0);
    MASK_POINT* b = New_Mask_Point(2, 1.0, 0.0);
    Add_Mask_Point(mask, a);
    Add_Mask_Point(mask, b);
    MASK_EDGE* e = New_Mask_Edge(1, a, b, 0.0);
    EXPECT_EQ(e->type, 0);
    EXPECT_EQ(Get_Mask_Item_Refcount(a), 1);
    Set_Mask_Edge_Sagitta(e, 0.5);
    EXPECT_EQ(e->type, 1);
    EXPECT_EQ(Index_of_Mask_Edge(mask, e), -1);
    Add_Mask_Edge(mask, e);
    EXPECT_EQ(Index_of_Mask_Edge(mask, e), 0);
    EXPECT_EQ(Remove_Mask_Edge(mask, 1), nullptr);
    EXPECT_EQ(Count_Mask_Edges(mask), 1);
    EXPECT_EQ(New_Mask_Edge(2, a, nullptr, 0.0), nullptr);
    Free_Mask(mask);
}

TEST(Mask, PointListRemoveAndIndex) {
    MASK* mask = New_Mask(0, 0);
    MASK_POINT* p[3] = {New_Mask_Point(1, 0.0, 0.0), New_Mask_Point(2, 1.0, 0.0), New_Mask_Point(3, 1.0, 2.0)};
    for (MASK_POINT* q : p) ASSERT_EQ(Add_Mask_Point(mask, q), 1);
    EXPECT_EQ(Get_Mask_Item_Type(p[0]), &MASK_TYPE_POINT);
    EXPECT_EQ(Get_Mask_Item_Type(nullptr), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Index_of_Mask_Point(mask, p[i]), i);
    // Removing the middle one moves the later one up; the removed point is not freed.
    EXPECT_EQ(Remove_Mask_Point(mask, 1), p[1]);
    EXPECT_EQ(Count_Mask_Points(mask), 2);
    EXPECT_EQ(Index_of_Mask_Point(mask, p[1]), -1);
    EXPECT_EQ(Index_of_Mask_Point(mask, p[2]), 1);
    EXPECT_EQ(Remove_Mask_Point(mask, 2), nullptr);  // index equal to the count
    EXPECT_EQ(Remove_Mask_Point(mask, -1), nullptr);
    EXPECT_EQ(Count_Mask_Points(mask), 2);
    // Set_Mask_Point moves the given coordinates only, not the turned ones.
    EXPECT_EQ(Set_Mask_Point(p[1], 4.0, 5.0), 1);
    EXPECT_EQ(p[1]->y, 4.0);
    EXPECT_EQ(p[1]->z, 5.0);
    EXPECT_EQ(p[1]->y_prime, 1.0);
    EXPECT_EQ(p[1]->z_prime, 0.0);
    EXPECT_EQ(Set_Mask_Point(nullptr, 1.0, 1.0), 0);
    Free_Mask_Point(p[1]);
    Free_Mask(mask);
}

TEST(Mask, GroupListAndEdgeLookups) {
    SSL_PARAMS prm{};
    STRESS_STRAIN_LINE* line = New_Stress_Strain_Line(1, 2, "S", &prm);
    MASK* mask = New_Mask(0, 0);
    MASK_POINT* a = New_Mask_Point(1, 0.0, 0.0);
    MASK_POINT* b = New_Mask_Point(2, 1.0, 0.0);
    Add_Mask_Point(mask, a);
    Add_Mask_Point(mask, b);
    MASK_EDGE* e1 = New_Mask_Edge(11, a, b, 0.0);
    MASK_EDGE* e2 = New_Mask_Edge(12, b, a, 0.0);
    Add_Mask_Edge(mask, e1);
    Add_Mask_Edge(mask, e2);
    EXPECT_EQ(Find_Mask_Edge(mask, 12), e2);  // by the external number
    EXPECT_EQ(Find_Mask_Edge(mask, 13), nullptr);
    MASK_GROUP* g1 = New_Mask_Point_Group(1, line);
    MASK_GROUP* g2 = New_Mask_Line_Group(2, line);
    Set_Mask_Item_Id(g2, 40);
    Add_Mask_Group(mask, g1);
    Add_Mask_Group(mask, g2);
    EXPECT_EQ(Find_Mask_Group_by_Id(mask, 40), g2);
    EXPECT_EQ(Find_Mask_Group_by_Id(mask, Get_Mask_Item_Id(g1)), g1);
    EXPECT_EQ(Find_Mask_Group_by_Id(mask, 41), nullptr);
    EXPECT_EQ(Index_of_Mask_Group(mask, g2), 1);
    EXPECT_EQ(Remove_Mask_Group(mask, 0), g1);
    EXPECT_EQ(Index_of_Mask_Group(mask, g2), 0);
    EXPECT_EQ(Index_of_Mask_Group(mask, g1), -1);
    EXPECT_EQ(Remove_Mask_Group(mask, 1), nullptr);
    // The value of a group entry (a point's area) is set as given.
    MASK_GROUP_ENTRY* entry = Add_Mask_Group_Point(g1, a, 2.5);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Set_Mask_Group_Entry_Value(entry, 3.14), 1);
    EXPECT_DOUBLE_EQ(Get_Mask_Group_Point(g1, 0)->value, 3.14);
    EXPECT_EQ(Set_Mask_Group_Entry_Value(nullptr, 1.0), 0);
    Free_Mask_Group(g1);
    Free_Mask(mask);
    Free_Stress_Strain_Line(line);
}

TEST(Mask, GroupLineScaleAndLawParameters) {
    SSL_PARAMS p{};
    p.betaD = 17000.0;
    p.exponent = 2.0;
    STRESS_STRAIN_LINE* first = New_Stress_Strain_Line(1, 1, "C", &p);
    STRESS_STRAIN_LINE* second = New_Stress_Strain_Line(2, 2, "S", &p);
    MASK_GROUP* g = New_Mask_Area_Group(1, first);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Get_Mask_Item_Refcount(first), 1);
    // Another line: the old one is let go, the new one held; the same line again changes nothing.
    EXPECT_EQ(Set_Mask_Group_Stress_Strain_Line(g, second), 1);
    EXPECT_EQ(Get_Mask_Item_Refcount(first), 0);
    EXPECT_EQ(Get_Mask_Item_Refcount(second), 1);
    EXPECT_EQ(Set_Mask_Group_Stress_Strain_Line(g, second), 1);
    EXPECT_EQ(Get_Mask_Item_Refcount(second), 1);
    EXPECT_EQ(g->line, second);
    EXPECT_EQ(Set_Mask_Group_Stress_Strain_Line(nullptr, first), 0);
    SSL_PARAMS out{};
    EXPECT_EQ(Get_Mask_Group_SSL_Params(&out, g), 1);
    EXPECT_DOUBLE_EQ(out.betaD, 17000.0);
    EXPECT_DOUBLE_EQ(out.exponent, 2.0);
    // No group: the built-in DIN 1045 B35, beta_R = 23 N/mm² = 23000 kN/m², parabola (n = 2) to
    // 2 per mille, limit 3.5 per mille.
    EXPECT_EQ(Get_Mask_Group_SSL_Params(&out, nullptr), 0);
    EXPECT_DOUBLE_EQ(out.betaD, 23000.0);
    EXPECT_DOUBLE_EQ(out.epsD, -2.0);
    EXPECT_DOUBLE_EQ(out.epsu, -3.5);
    EXPECT_DOUBLE_EQ(out.exponent, 2.0);
    // The scale: the group's record, or the default (no steel factor, weight 1) without group.
    g->scale = {1, 0.5};
    MASK_GROUP_SCALE sc{};
    EXPECT_EQ(Get_Mask_Group_Scale(&sc, g), 1);
    EXPECT_EQ(sc.apply_steel_factor, 1);
    EXPECT_DOUBLE_EQ(sc.weight, 0.5);
    EXPECT_EQ(Get_Mask_Group_Scale(&sc, nullptr), 0);
    EXPECT_EQ(sc.apply_steel_factor, 0);
    EXPECT_DOUBLE_EQ(sc.weight, 1.0);
    EXPECT_EQ(Get_Mask_Group_Scale(nullptr, g), 0);
    Free_Mask_Group(g);
    Free_Stress_Strain_Line(first);
    Free_Stress_Strain_Line(second);
}

TEST(Mask, GroupOperationsCheckTheKind) {
    SSL_PARAMS p{};
    STRESS_STRAIN_LINE* line = New_Stress_Strain_Line(1, 2, "S", &p);
    MASK_GROUP* area = New_Mask_Area_Group(1, line);
    MASK_POINT* pt = New_Mask_Point(1, 0.0, 0.0);
    EXPECT_EQ(Add_Mask_Group_Point(area, pt, 1.0), nullptr);
    EXPECT_EQ(Get_Mask_Item_Refcount(pt), 0);
    EXPECT_EQ(Get_Mask_Item_Refcount(line), 1);
    EXPECT_EQ(Set_Mask_Circle_Radius(area, 2.0), 0);
    EXPECT_EQ(Count_Mask_Group_Points(area), 0);
    MASK_GROUP* points = New_Mask_Point_Group(2, line);
    ASSERT_NE(Add_Mask_Group_Point(points, pt, 2.5), nullptr);
    EXPECT_EQ(Get_Mask_Item_Refcount(pt), 1);
    EXPECT_DOUBLE_EQ(Get_Mask_Group_Point(points, 0)->value, 2.5);
    EXPECT_EQ(Get_Mask_Group_Point(points, 1), nullptr);
    EXPECT_EQ(New_Mask_Area_Group(3, nullptr), nullptr);
    Free_Mask_Group(points);
    Free_Mask_Group(area);
    EXPECT_EQ(Get_Mask_Item_Refcount(line), 0);
    Free_Mask_Point(pt);
    Free_Stress_Strain_Line(line);
}

TEST(Mask, KeptMaskIsNotFreedAndOptionsClearLinesFlag) {
    MASK* mask = New_Mask(0, 16);
    ASSERT_NE(Get_Mask_User_Data(mask), nullptr);
    mask->flags |= MASK_LINES_DONE;
    Set_Mask_Options(mask, nullptr);  // same as stored: all zero
    EXPECT_NE(mask->flags & MASK_LINES_DONE, 0);
    MASK_OPTIONS o{1, 0, 0.001};
    Set_Mask_Options(mask, &o);
    EXPECT_EQ(mask->flags & MASK_LINES_DONE, 0);
    mask->flags |= MASK_KEEP;
    Free_Mask(mask);  // nothing happens
    EXPECT_EQ(mask->options.flags, 1);
    mask->flags &= ~MASK_KEEP;
    Free_Mask(mask);
}

TEST(Mask, InverseAxes) {
    MASK* mask = New_Mask(0, 0);
    Set_Mask_Axes(mask, 0.0, 0.0, 0.3, 1);
    EXPECT_DOUBLE_EQ(mask->axes.angle, -0.3);
    // the inverse of an axes change undoes the point transformation
    Set_Mask_Axes(mask, 1.0, 2.0, 0.4, 0);
    MASK_AXES inv;
    Copy_Mask_Axes(&mask->axes, &inv, 1);
    double y = 3.0, z = -1.0;
    double c = std::cos(0.4), s = std::sin(0.4);
    double y1 = c * (y - 1.0) + s * (z - 2.0), z1 = c * (z - 2.0) - s * (y - 1.0);
    double ci = std::cos(inv.angle), si = std::sin(inv.angle);
    double y2 = ci * (y1 - inv.y0) + si * (z1 - inv.z0);
    double z2 = ci * (z1 - inv.z0) - si * (y1 - inv.y0);
    EXPECT_NEAR(y2, y, 1e-12);
    EXPECT_NEAR(z2, z, 1e-12);
    Free_Mask(mask);
}

// ---- stress-strain lines ------------------------------------------------------------------------

STRESS_STRAIN_LINE* Prepared_Copy(const char* name, const MASK_OPTIONS* options = nullptr) {
    STRESS_STRAIN_LINE* l = Copy_Stress_Strain_Line(Find_Builtin_Stress_Strain_Line(name));
    EXPECT_NE(l, nullptr);
    Prepare_Stress_Strain_Line(l, options);
    return l;
}

double Sigma(const STRESS_STRAIN_LINE* l, double eps) {
    double s = -1e99;
    Eval_SSL_Law(&l->law, 1.0, eps, &s, nullptr);
    return s;
}

TEST(StressStrain, BuiltinTableIsCaseSensitive) {
    EXPECT_EQ(Find_Builtin_Stress_Strain_Line("bst 500 s"), nullptr);
    const STRESS_STRAIN_LINE* l = Find_Builtin_Stress_Strain_Line("C60/75");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->header.number, -6075);
    EXPECT_EQ(l->type_word, 1 | SSL_EXTERN);
    EXPECT_DOUBLE_EQ(l->params.epsD, -2.06);
    EXPECT_DOUBLE_EQ(l->params.exponent, 1.9);
    EXPECT_EQ(Get_Mask_Item_Refcount(l), 1);
}

TEST(StressStrain, ReinforcingSteelIsBilinear) {
    STRESS_STRAIN_LINE* l = Prepared_Copy("BSt 500 S");
    ASSERT_EQ(l->law.count, 3);
    EXPECT_DOUBLE_EQ(l->law.segments[0].upper, -2.381);
    EXPECT_DOUBLE_EQ(l->law.segments[1].upper, 2.381);
    EXPECT_DOUBLE_EQ(l->law.segments[2].upper, SSL_FLOAT_MAX);
    // σ = E ε up to f_y/E, then f_y: slope 500000/2.381 kN/m² per per mille
    const double E = 500000.0 / 2.381;
    EXPECT_NEAR(Sigma(l, 1.0), E * 1.0, 1e-6);
    EXPECT_NEAR(Sigma(l, -1.5), -E * 1.5, 1e-6);
    EXPECT_DOUBLE_EQ(Sigma(l, 4.0), 500000.0);
    EXPECT_DOUBLE_EQ(Sigma(l, -9.0), -500000.0);
    Free_Stress_Strain_Line(l);
}

TEST(StressStrain, ConcreteParabolaRectangle) {
    STRESS_STRAIN_LINE* l = Prepared_Copy("B25");
    ASSERT_EQ(l->law.count, 3);
    EXPECT_DOUBLE_EQ(l->law.segments[0].upper, -2.0);
    EXPECT_DOUBLE_EQ(l->law.segments[1].upper, 0.0);
    EXPECT_EQ(l->law.segments[2].kind, -1);
    // EN 1992-1-1 3.1.7: σ = f_cd (1 - (1 - ε/ε_c2)^n), n = 2, ε_c2 = -2 ‰ (compression negative)
    for (double eps : {-0.5, -1.0, -1.7}) {
        double expected = -17500.0 * (1.0 - std::pow(1.0 - eps / -2.0, 2.0));
        EXPECT_NEAR(Sigma(l, eps), expected, 1e-9) << eps;
    }
    EXPECT_DOUBLE_EQ(Sigma(l, -3.0), -17500.0);
    EXPECT_DOUBLE_EQ(Sigma(l, 1.0), 0.0);
    Free_Stress_Strain_Line(l);

    // C60/75: n = 1.9, ε_c2 = -2.06 ‰
    l = Prepared_Copy("C60/75");
    for (double eps : {-0.4, -1.2, -2.0}) {
        double expected = -30000.0 * (1.0 - std::pow(1.0 - eps / -2.06, 1.9));
        EXPECT_NEAR(Sigma(l, eps), expected, 1e-8) << eps;
    }
    EXPECT_DOUBLE_EQ(Sigma(l, -2.5), -30000.0);
    Free_Stress_Strain_Line(l);
}

TEST(StressStrain, RigidPlasticLawHasTwoPieces) {
    SSL_PARAMS p{235000, 235000, -1, 1, 20, 0, 10000, 0, 0, 0};
    STRESS_STRAIN_LINE* l = New_Stress_Strain_Line(1, 2, nullptr, &p);
    Prepare_Stress_Strain_Line(l, nullptr);
    ASSERT_EQ(l->law.count, 2);
    EXPECT_DOUBLE_EQ(l->law.segments[0].jump, 470000.0);
    EXPECT_DOUBLE_EQ(Sigma(l, -0.001), -235000.0);
    EXPECT_DOUBLE_EQ(Sigma(l, 0.001), 235000.0);
    Free_Stress_Strain_Line(l);
}

TEST(StressStrain, RegularisingSlopeOnOuterPieces) {
    MASK_OPTIONS o{MASK_OPT_REGULARISE, 0, 0.001};
    STRESS_STRAIN_LINE* l = Prepared_Copy("BSt 500 S", &o);
    const double t = 0.001 * (1000000.0 / 4.762);
    const SSL_SEGMENT& first = l->law.segments[0];
    const SSL_SEGMENT& last = l->law.segments[l->law.count - 1];
    EXPECT_EQ(first.kind, 1);
    EXPECT_NEAR(first.c5, t, 1e-9);
    EXPECT_EQ(last.kind, 1);
    EXPECT_NEAR(last.c5, t, 1e-9);
    EXPECT_NEAR(Sigma(l, 6.0), 500000.0 + t * 1.0, 1e-6);
    Free_Stress_Strain_Line(l);
}

TEST(StressStrain, SteelParamsFromGrade) {
    SSL_PARAMS p;
    ASSERT_EQ(Make_Steel_SSL_Params(210000, 235, 0, 0, &p), 1);
    EXPECT_DOUBLE_EQ(p.epsu, 150.0);
    EXPECT_NEAR(p.epsZ, 235000.0 / 210000.0, 1e-12);  // f_y / E in per mille
    EXPECT_NEAR(p.betaD, 235000.0, 1e-9);
    EXPECT_DOUBLE_EQ(p.exponent, 1.0);
    // σ_y > E ε_u lowers E to σ_y/ε_u and gives ε_y = ε_u
    ASSERT_EQ(Make_Steel_SSL_Params(1000, 500, 10, 0, &p), 1);
    EXPECT_DOUBLE_EQ(p.epsZ, 10.0);
    EXPECT_DOUBLE_EQ(p.betaZ, 500000.0);
    // hardening: the stress at ε_u on the hardening branch is f_y
    ASSERT_EQ(Make_Steel_SSL_Params(210000, 355, 50, 1000, &p), 1);
    EXPECT_NEAR(p.betaZ + (p.epsu - p.epsZ) * p.steigung, 355000.0, 1e-6);
    EXPECT_EQ(Make_Steel_SSL_Params(1, 1, 1, 1, nullptr), 0);
    // S235 line: σ = E ε up to f_y/E = 1.119 ‰, then f_y (kN/m² = N/mm² · 1000)
    Make_Steel_SSL_Params(210000, 235, 0, 0, &p);
    STRESS_STRAIN_LINE* l = New_Stress_Strain_Line(1, 2, "DWQB", &p);
    Prepare_Stress_Strain_Line(l, nullptr);
    EXPECT_NEAR(Sigma(l, 0.5), 210000.0 * 0.5, 1e-6);
    EXPECT_NEAR(Sigma(l, -1.0), -210000.0, 1e-6);
    EXPECT_NEAR(Sigma(l, 5.0), 235000.0, 1e-6);
    EXPECT_NEAR(Sigma(l, 149.0), 235000.0, 1e-6);
    EXPECT_NEAR(Sigma(l, -160.0), -235000.0, 1e-6);
    Free_Stress_Strain_Line(l);
}

TEST(StressStrain, StressOfALineOnPrivateCopy) {
    const STRESS_STRAIN_LINE* b = Find_Builtin_Stress_Strain_Line("BSt 420 S");
    double s = 0.0;
    ASSERT_EQ(Calc_Stress_Strain_Line_Stress(b, 1.0, &s), 1);
    EXPECT_NEAR(s, 210000.0, 1e-6);
    EXPECT_EQ(b->law.count, 0);  // the shared record stays unprepared
}

// A concrete line (B25) given the law of an S235 steel line: afterwards it is that law, with its
// own copy of the name and the source's base line held once more, while its old base is let go.
// By hand (E = 210000 N/mm², f_y = 235 N/mm², EN 1993-1-1 3.2.6): sigma(0.5 per mille) = 105 and
// sigma(5 per mille) = 235 N/mm² (kN/m² x 1000), where the concrete gave 0 in tension.
TEST(StressStrain, AssignedLineTakesTheLawNameAndBase) {
    SSL_PARAMS p;
    ASSERT_EQ(Make_Steel_SSL_Params(210000, 235, 0, 0, &p), 1);
    STRESS_STRAIN_LINE* steel = New_Stress_Strain_Line(1, 2, "S235", &p);
    STRESS_STRAIN_LINE* base = Prepared_Copy("BSt 500 S");
    STRESS_STRAIN_LINE* old_base = Prepared_Copy("BSt 420 S");
    ASSERT_EQ(Set_Stress_Strain_Line_Base(steel, base, 0.5), 1);
    STRESS_STRAIN_LINE* line = Prepared_Copy("B25");
    ASSERT_EQ(Set_Stress_Strain_Line_Base(line, old_base, 2.0), 1);
    const int base_count = Get_Mask_Item_Refcount(base), old_count = Get_Mask_Item_Refcount(old_base);
    EXPECT_DOUBLE_EQ(Sigma(line, 1.0), 0.0);
    ASSERT_EQ(Assign_Stress_Strain_Line(line, steel), 1);
    EXPECT_EQ(line->type_word, 2);
    EXPECT_STREQ(line->name, "S235");
    EXPECT_NE(line->name, steel->name);
    EXPECT_EQ(line->base, base);
    EXPECT_EQ(line->factor, 0.5);
    EXPECT_EQ(line->base_id, steel->base_id);
    EXPECT_EQ(Get_Mask_Item_Refcount(base), base_count + 1);
    EXPECT_EQ(Get_Mask_Item_Refcount(old_base), old_count - 1);
    Prepare_Stress_Strain_Line(line, nullptr);
    EXPECT_NEAR(Sigma(line, 0.5), 105000.0, 1e-6);
    EXPECT_NEAR(Sigma(line, 5.0), 235000.0, 1e-6);
    EXPECT_NEAR(Sigma(line, -1.0), -210000.0, 1e-6);
    // Onto itself nothing changes; without a line nothing happens.
    EXPECT_EQ(Assign_Stress_Strain_Line(line, line), 1);
    EXPECT_STREQ(line->name, "S235");
    EXPECT_EQ(Assign_Stress_Strain_Line(nullptr, steel), 0);
    EXPECT_EQ(Assign_Stress_Strain_Line(line, nullptr), 0);
    Free_Stress_Strain_Line(line);
    Free_Stress_Strain_Line(steel);
    EXPECT_EQ(Get_Mask_Item_Refcount(base), base_count - 1);
    Free_Stress_Strain_Line(base);
    Free_Stress_Strain_Line(old_base);
}

TEST(StressStrain, LimitsBySide) {
    double lo, hi;
    EXPECT_EQ(Get_Stress_Strain_Line_Limits(Find_Builtin_Stress_Strain_Line("B35"), &lo, &hi), 1);
    EXPECT_DOUBLE_EQ(lo, -3.5);
    EXPECT_DOUBLE_EQ(hi, SSL_FLOAT_MAX);
    EXPECT_EQ(Get_Stress_Strain_Line_Limits(Find_Builtin_Stress_Strain_Line("BSt 500 SA"), &lo, &hi), 2);
    EXPECT_DOUBLE_EQ(hi, 25.0);
}

TEST(StressStrain, ElasticTransitionLawIsContinuous) {
    // fkt 6: linear start slope s, elliptic transition to the peak, plateau, descent at epsu
    SSL_PARAMS p{300000, 200000, 3, 4, 8, 0, 0, 100000, 0, 0};
    STRESS_STRAIN_LINE* l = New_Stress_Strain_Line(1, 2 | (6 << 24), "E", &p);
    Prepare_Stress_Strain_Line(l, nullptr);
    ASSERT_GT(l->law.count, 3);
    for (double eps = -7.9; eps < 7.9; eps += 0.01) {
        double a = Sigma(l, eps - 1e-7), b = Sigma(l, eps + 1e-7);
        EXPECT_NEAR(a, b, 1.0) << eps;
    }
    EXPECT_NEAR(Sigma(l, 3.5), 300000.0, 1e-6);
    EXPECT_NEAR(Sigma(l, -3.5), -300000.0, 1e-6);
    EXPECT_NEAR(Sigma(l, 1.0), 100000.0, 1e-6);
    Free_Stress_Strain_Line(l);
}

// Sums of strain planes: element-wise for four-value records, by the gradient vectors for the
// polar form; a missing operand counts as zero, a missing result is refused.
TEST(StrainPlanes, SumsOfPlanes) {
    const double p[4] = {1, 2, 3, 4}, q[4] = {0.5, -2, 1, 0};
    double sum[4];
    ASSERT_EQ(Add_Strain_Planes(p, q, sum), 1);
    EXPECT_EQ(sum[0], 1.5);
    EXPECT_EQ(sum[1], 0);
    EXPECT_EQ(sum[3], 4);
    ASSERT_EQ(Add_Strain_Planes(nullptr, q, sum), 1);
    EXPECT_EQ(sum[1], -2);
    EXPECT_EQ(Add_Strain_Planes(p, q, nullptr), 0);
    // Gradients 3 along 0 and 4 along pi/2: x = 3, y = 4, so kappa 5 at atan2(4, 3) = 0.9273.
    const STRAIN_PLANE_POLAR a{0.0, 1.0, 3.0, 0.5}, b{std::acos(-1.0) / 2, -0.25, 4.0, 0.25};
    STRAIN_PLANE_POLAR c{};
    ASSERT_EQ(Add_Polar_Strain_Planes(&a, &b, &c), 1);
    EXPECT_NEAR(c.angle, std::atan2(4.0, 3.0), 1e-12);
    EXPECT_NEAR(c.kappa, 5.0, 1e-12);
    EXPECT_EQ(c.eps0, 0.75);
    EXPECT_EQ(c.w, 0.75);
    ASSERT_EQ(Add_Polar_Strain_Planes(nullptr, nullptr, &c), 1);  // both zero: angle 0
    EXPECT_EQ(c.angle, 0.0);
    EXPECT_EQ(c.kappa, 0.0);
    EXPECT_EQ(Add_Polar_Strain_Planes(&a, &b, nullptr), 0);
}

}  // namespace
