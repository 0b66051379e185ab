#include "ktwlib/ktwexputil.h"

#include <gtest/gtest.h>
#include <numbers>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ktwlib/ktwexport.h"

namespace {

struct Axes {
    double m1[3], m2[3], m3[3];
};

// A member cut with a body: cut point o, member axes (stored as the columns of the block),
// relative cut position t and length L.
KTW_EXPORT_OBJECT* Member_Cut(const double o[3], const Axes& a, double t, double length, double angle = 0.0) {
    KTW_EXPORT_OBJECT* cut = New_KTWExportObject(3, 1, 1, "Stab", 1, nullptr);
    Resize_KTWExportParam(&cut->params, 3, 16, 0);
    double* d = cut->params.doubles;
    for (int k = 0; k < 3; ++k) d[1 + k] = o[k];
    const double* columns[3] = {a.m1, a.m2, a.m3};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) d[4 + 3 * r + c] = columns[c][r];
    d[13] = angle;
    d[14] = t;
    d[15] = length;
    return cut;
}

void Cross(const double* a, const double* b, double* c) {
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}

// Member axes in the x-z plane: m1 = direction, m2 = +y (normal of the plane), m3 = m1 x m2.
Axes In_Plane(double x, double z) {
    Axes a{{x, 0, z}, {0, 1, 0}, {}};
    Cross(a.m1, a.m2, a.m3);
    return a;
}

void Expect_Vec(const double* v, double x, double y, double z, const char* what) {
    EXPECT_NEAR(v[0], x, 1e-9) << what;
    EXPECT_NEAR(v[1], y, 1e-9) << what;
    EXPECT_NEAR(v[2], z, 1e-9) << what;
}

TEST(MemberCs, ModesOfTheStoredBlock) {
    const double o[3] = {1, 2, 3};
    KTW_EXPORT_OBJECT* cut = Member_Cut(o, In_Plane(1, 0), 0, 1, std::numbers::pi / 2);
    COORD_SYSTEM cs;
    Get_Member_CS_from_KTWExportObject(cut, &cs, 2, 0);
    Expect_Vec(cs.origin, 1, 2, 3, "origin");
    Expect_Vec(cs.axis[1], 0, 0, 1, "mode 2 axis 2");   // (0, cos 90, sin 90)
    Expect_Vec(cs.axis[2], 0, -1, 0, "mode 2 axis 3");  // (0, -sin 90, cos 90)
    cut->params.doubles[13] = 0.0;
    for (int mode : {0, 1, 2}) {
        Get_Member_CS_from_KTWExportObject(cut, &cs, mode, 1);
        Expect_Vec(cs.axis[0], 1, 0, 0, "axis 1");
        Expect_Vec(cs.axis[2], 0, 0, 1, "axis 3");
    }
    Free_KTWExportObject(cut);
}

// A member at 30 degrees in the plate plane (x-z), running from its far end towards the node and
// cut at its end: its axes are those of the frame turned by 180 degrees about the common axis 2.
// m1 = -(cos 30, 0, sin 30), frame f1 = +(cos 30, 0, sin 30): l = -1, so
// N (along m1) -> +N, Vy (along m2 = f2) -> -Vy, Vz (m3 = -f3) -> +Vz; angles pi, 0, pi.
TEST(MemberForceTransform, MemberAt30DegreesTowardsTheNode) {
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    const double node_point[3] = {0, 0, 0};
    KTW_EXPORT_OBJECT* cut = Member_Cut(node_point, In_Plane(-c, -s), 1.0, 1000.0);
    const COORD_SYSTEM node = Default_Coord_System();
    FORCE_TRANSFORM_LIST* list = nullptr;
    COORD_SYSTEM frames[1];
    KTW_EXPORT_OBJECT* cuts[1] = {cut};
    ASSERT_EQ(Make_Member_Force_Transforms(&node, cuts, 1, 1, &list, nullptr, frames), 1);
    Expect_Vec(frames[0].axis[0], c, 0, s, "frame axis 1 points away from the node");
    const FORCE_TRANSFORM& t = list->transforms[0];
    EXPECT_NEAR(t.angles[0], std::numbers::pi, 1e-9);
    EXPECT_NEAR(t.angles[1], 0.0, 1e-9);
    EXPECT_NEAR(t.angles[2], std::numbers::pi, 1e-9);
    const double in[6] = {100.0, 20.0, 5.0, 1.0, 2.0, 3.0};
    double out[6];
    Rotate_Forces_to_Node_CS(list, in, out);
    const double expected[6] = {100.0, -20.0, 5.0, 1.0, -2.0, 3.0};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(out[k], expected[k], 1e-9) << k;
    Rotate_Forces_to_Node_CS(list, nullptr, out);
    for (double v : out) EXPECT_EQ(v, 0.0);
    Free_Member_Force_Transforms(&list);
    EXPECT_EQ(list, nullptr);
    Free_KTWExportObject(cut);
}

// Three members from one point in the x-z plane (along x, along z, at 45 degrees), each starting
// at the node. Hand result of the node system: origin 0; the first member's axes negated (its
// start lies at the node): axis 1 = -x; the Newell normal of the far ends (1000,0,0), (0,0,1000),
// (707.1,0,707.1) and the centroid 0 is (0, -292893, 0), so axis 2 = -y; axis 3 = (-x) x (-y) = +z.
// Axial forces 100, 100 and -141.421 kN are in equilibrium (100 x + 100 z - 100 (x + z) = 0); the
// forces turned into the member frames and summed back along the frames' axes stay in
// equilibrium, and every member's force vector is the same before and after.
TEST(MemberForceTransform, ThreeCoplanarMembersKeepEquilibrium) {
    const double r = 1.0 / std::sqrt(2.0);
    const double o[3] = {0, 0, 0};
    std::vector<Axes> axes = {In_Plane(1, 0), In_Plane(0, 1), In_Plane(r, r)};
    std::vector<KTW_EXPORT_OBJECT*> cuts;
    for (const Axes& a : axes) cuts.push_back(Member_Cut(o, a, 0.0, 1000.0));
    COORD_SYSTEM node;
    double out_of_plane = -1.0;
    ASSERT_EQ(Calc_Node_CS_from_Members(cuts.data(), 3, 1, &node, &out_of_plane), 1);
    Expect_Vec(node.origin, 0, 0, 0, "origin");
    Expect_Vec(node.axis[0], -1, 0, 0, "node axis 1");
    Expect_Vec(node.axis[1], 0, -1, 0, "node axis 2");
    Expect_Vec(node.axis[2], 0, 0, 1, "node axis 3");
    EXPECT_NEAR(out_of_plane, 0.0, 1e-9);

    FORCE_TRANSFORM_LIST* list = nullptr;
    COORD_SYSTEM frames[3];
    ASSERT_EQ(Make_Member_Force_Transforms(&node, cuts.data(), 3, 1, &list, nullptr, frames), 1);
    // Set 1: axial forces in equilibrium; set 2: shears and moments besides.
    const double axial[18] = {100, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, -100 * std::sqrt(2.0), 0, 0, 0, 0, 0};
    const double mixed[18] = {100, 0, 0, 0, 0, 0, 100, 0, 10, 0, 0, 4, -100 * std::sqrt(2.0), 3, 0, 0, 0, 0};
    for (const double* in : {axial, mixed}) {
        double out[18];
        Rotate_Forces_to_Node_CS(list, in, out);
        double sum[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            const Axes& m = axes[static_cast<std::size_t>(i)];
            EXPECT_NEAR(out[6 * i], in[6 * i], 1e-9);  // axial forces keep their sign
            for (int k = 0; k < 3; ++k) {
                const double before = in[6 * i] * m.m1[k] + in[6 * i + 1] * m.m2[k] + in[6 * i + 2] * m.m3[k];
                const double after = out[6 * i] * frames[i].axis[0][k] + out[6 * i + 1] * frames[i].axis[1][k] +
                                     out[6 * i + 2] * frames[i].axis[2][k];
                EXPECT_NEAR(after, before, 1e-9) << i << " " << k;
                sum[k] += after;
            }
        }
        if (in == axial) Expect_Vec(sum, 0, 0, 0, "equilibrium");
        else EXPECT_NEAR(out[6 + 2], -10.0, 1e-9);  // member 2: m3 = z x y = -x, frame f3 = z x (-y) = +x
    }
    Free_Member_Force_Transforms(&list);
    for (auto* c : cuts) Free_KTWExportObject(c);
}

// Two collinear members: no Newell normal; the node keeps the first member's axes, negated since
// its start lies at the node: (-1,0,0), (0,-1,0) and their cross product (0,0,1).
TEST(MemberForceTransform, CollinearMembersTakeTheFirstMembersAxes) {
    const double o[3] = {0, 0, 0};
    KTW_EXPORT_OBJECT* a = Member_Cut(o, In_Plane(1, 0), 0.0, 1000.0);
    KTW_EXPORT_OBJECT* b = Member_Cut(o, In_Plane(1, 0), 1.0, 1000.0);
    KTW_EXPORT_OBJECT* cuts[2] = {a, b};
    COORD_SYSTEM node;
    Calc_Node_CS_from_Members(cuts, 2, 1, &node, nullptr);
    Expect_Vec(node.axis[0], -1, 0, 0, "axis 1");
    Expect_Vec(node.axis[1], 0, -1, 0, "axis 2");
    Expect_Vec(node.axis[2], 0, 0, 1, "axis 3");
    Free_KTWExportObject(a);
    Free_KTWExportObject(b);
}

// A member at 90 degrees: along +z in the plate plane. Its angle in the node system
// (axes x, y, z) is atan2(-1, 0) = -90 degrees; one along axis 2 gives 0.
TEST(MemberForceTransform, MemberAngles) {
    const COORD_SYSTEM node = Default_Coord_System();
    const double up[3] = {0, 0, 1};
    const double normal[3] = {0, 1, 0};
    EXPECT_NEAR(Calc_Member_Angle_in_CS(&node, up), -std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(Calc_Member_Angle_in_CS(&node, normal), 0.0);
    const double u[3] = {1, 0, 0};
    const double v[3] = {0.5, std::sqrt(0.75), 0};
    EXPECT_NEAR(Angle_Between_Vectors(u, v), std::numbers::pi / 3, 1e-12);
    COORD_SYSTEM turned = node;
    Turn_CS_about_First_Axis(&turned);
    Expect_Vec(turned.axis[1], 0, -1, 0, "turned axis 2");
}

// Two node systems, A the global axes (x, y, z) and B the same turned about its first axis
// (x, -y, -z); two members cut at the node: 1 along +x (m = x, y, z) and 2 along +z
// (m = z, y, -x). The transform's matrix is m_i . f_j (sign of m1 . f1, here +1), and the member's
// forces (N, Vy, Vz) = (100, 20, 5) turn into the frame as the vector 100 m1 + 20 m2 + 5 m3 seen
// along the frame's axes:
//   member 1 in A: ( 100,  20,   5)   angles 0, 0, 0
//   member 1 in B: ( 100, -20,  -5)   angles 0, pi, pi
//   member 2 in A: (  -5,  20, 100)   angles pi/2, 0, pi/2  (the vector is (-5, 20, 100))
//   member 2 in B: (  -5, -20, -100)  angles pi/2, pi, pi/2
// A selector of 1 takes the second system, any other value the first.
TEST(MemberForceTransform, PairedNodeSystemsBySelector) {
    const double o[3] = {0, 0, 0};
    KTW_EXPORT_OBJECT* along_x = Member_Cut(o, In_Plane(1, 0), 0.0, 1000.0);
    KTW_EXPORT_OBJECT* along_z = Member_Cut(o, In_Plane(0, 1), 0.0, 1000.0);
    const COORD_SYSTEM a = Default_Coord_System();
    COORD_SYSTEM b = a;
    Turn_CS_about_First_Axis(&b);
    const double pi = std::numbers::pi;
    struct Case {
        KTW_EXPORT_OBJECT* cut;
        int selector;
        double out[3], angles[3];
    };
    const Case cases[] = {
        {along_x, 0, {100, 20, 5}, {0, 0, 0}},
        {along_x, 1, {100, -20, -5}, {0, pi, pi}},
        {along_x, 2, {100, 20, 5}, {0, 0, 0}},
        {along_z, 0, {-5, 20, 100}, {pi / 2, 0, pi / 2}},
        {along_z, 1, {-5, -20, -100}, {pi / 2, pi, pi / 2}},
    };
    const double in[3] = {100, 20, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        FORCE_TRANSFORM t;
        ASSERT_EQ(Make_Member_Force_Transform_of_Pair(&a, &b, c.cut, &t, c.selector), 1);
        double out[3], moment_out[3];
        ASSERT_EQ(Transform_Force_and_Moment(&t, in, in, out, moment_out), 1);
        Expect_Vec(out, c.out[0], c.out[1], c.out[2], "forces");
        Expect_Vec(moment_out, c.out[0], c.out[1], c.out[2], "moments turn alike");
        Expect_Vec(t.angles, c.angles[0], c.angles[1], c.angles[2], "angles");
    }
    // The list form: member 1 by A, member 2 by B, a cell without a member cut keeps the default.
    KTW_EXPORT_OBJECT* cuts[3] = {along_x, along_z, nullptr};
    const int selectors[3] = {0, 1, 1};
    FORCE_TRANSFORM_LIST* list = nullptr;
    ASSERT_EQ(Make_Member_Force_Transforms_Paired(&a, &b, cuts, selectors, 3, &list), 1);
    ASSERT_EQ(list->count, 3);
    const double forces[18] = {100, 20, 5, 1, 2, 3, 100, 20, 5, 1, 2, 3, 7, 8, 9, 1, 2, 3};
    double turned[18];
    ASSERT_EQ(Rotate_Forces_to_Node_CS(list, forces, turned), 1);
    const double expected[18] = {100, 20, 5, 1, 2, 3, -5, -20, -100, -3, -2, -1, 7, 8, 9, 1, 2, 3};
    for (int k = 0; k < 18; ++k) EXPECT_NEAR(turned[k], expected[k], 1e-9) << k;
    // Without selectors every member takes the first system; without a system all stay default.
    ASSERT_EQ(Make_Member_Force_Transforms_Paired(&a, &b, cuts, nullptr, 2, &list), 1);
    ASSERT_EQ(Rotate_Forces_to_Node_CS(list, forces, turned), 1);
    Expect_Vec(turned + 6, -5, 20, 100, "member 2 by the first system");
    ASSERT_EQ(Make_Member_Force_Transforms_Paired(&a, nullptr, cuts, selectors, 2, &list), 1);
    ASSERT_EQ(Rotate_Forces_to_Node_CS(list, forces, turned), 1);
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(turned[k], forces[k], 1e-12) << k;
    FORCE_TRANSFORM t;
    EXPECT_EQ(Make_Member_Force_Transform_of_Pair(&a, &b, nullptr, &t, 1), 0);
    EXPECT_EQ(t.force[0][0], 1.0);
    Free_Member_Force_Transforms(&list);
    Free_KTWExportObject(along_x);
    Free_KTWExportObject(along_z);
}

TEST(MemberCutBody, DataRoundTrip) {
    const double o[3] = {0, 0, 0};
    KTW_EXPORT_OBJECT* cut = Member_Cut(o, In_Plane(1, 0), 0, 1);
    MEMBER_CUT_BODY_DATA d{{1, 2, 3, 4, 5}, {0.5, 1, 2, 3, 4, 5, 6, 7}, "HEA 200"};
    ASSERT_EQ(Set_Member_Cut_Body_Data(cut, &d), 1);
    MEMBER_CUT_BODY_DATA back;
    ASSERT_EQ(Get_Member_Cut_Body_Data(cut, &back), 1);
    EXPECT_EQ(back.ints[4], 5);
    EXPECT_EQ(back.doubles[7], 7.0);
    EXPECT_STREQ(back.string, "HEA 200");
    Set_Member_Cut_Body_Data(cut, nullptr);
    Get_Member_Cut_Body_Data(cut, &back);
    EXPECT_EQ(back.ints[4], 0);
    EXPECT_STREQ(back.string, "");
    Free_KTWExportObject(cut);
}

// Two member cuts in the x-y plane; B along +x, cut where it ends or starts, A at its start.
// Axes of a member with direction d in that plane: m1 = d, m2 = (-d.y, d.x, 0), m3 = (0, 0, 1).
Axes In_XY_Plane(double x, double y) { return Axes{{x, y, 0}, {-y, x, 0}, {0, 0, 1}}; }

struct Pair_Case {
    const char* what;
    double oa[3], da[2], ta;  // A: cut point, direction in the plane, relative cut position
    double ob[3], tb;         // B along +x
    int flip;
    // Expected: axes 1..3 at B, axes 1..3 at A, P, b_offset, a_offset, a_distance,
    // a_out_of_plane, angle.
    double b1[3], b2[3], b3[3], a1[3], a2[3], a3[3], p[3];
    double b_offset, a_offset, a_distance, out_of_plane, angle;
};

// By hand (d_B = (1, 0, 0), L = 1000 for both):
// 1. A along +y through (200, 300, 0), B from the origin cut at its end (t_B = 1):
//    axis 2 = d_A x d_B / |.| = (0, 0, -1), axis 3 = d_B x axis 2 = (0, 1, 0); k = d_A . axis 3 = 1;
//    s = ((O_B - O_A) . axis 3) / k (d_A . d_B) + O_A . d_B = 0 + 200; P = (200, 0, 0);
//    w = O_B . d_B - s = -200 (not above -0.01: B keeps its sense); y = (O_A - O_B) . axis 3 = 300;
//    angle = atan2(d_A . d_B = 0, |k|) = 0; a_offset = 200 - 200 = 0; out of plane 0.
//    At A: axis 1 = d_A (d_A . axis 3 > 0), axis 2 = (0, 0, -1), axis 3 = d_A x axis 2 = (-1, 0, 0).
// 2. The same flipped: axes 2 and 3 at B, axes 1 and 2 at A, a_distance and out of plane negated.
// 3. A at 60 degrees starting at the node (origin), B starting there too (t_B = 0):
//    d_A = (1/2, √3/2, 0); axis 2 = (0, 0, -1), axis 3 = (0, 1, 0); k = √3/2, s = 0, P = 0, w = 0;
//    B starts at P: axis 1 and 2 at B negated: (-1, 0, 0), (0, 0, 1), axis 3 stays (0, 1, 0),
//    d_A . d_B = -1/2; y = 0 (A does not end at the node: kept); angle = atan2(-1/2, √3/2) = -30°.
//    At A: axis 1 = d_A, axis 2 = (0, 0, 1), axis 3 = d_A x (0, 0, 1) = (√3/2, -1/2, 0).
// 4. As 3 with A ending at the node (t_A = 1): also axes 2 and 3 at B negated: (0, 0, -1),
//    (0, -1, 0); k = -√3/2: angle = atan2(+1/2, √3/2) = +30°; at A: d_A . axis 3 < 0, so
//    axis 1 = -d_A, axis 2 = (0, 0, -1), axis 3 = (-1/2, -√3/2, 0) x (0, 0, -1) = (√3/2, -1/2, 0).
// 5. Not in one plane: A along +y through (100, 200, 50), B as in 1: s = 100, P = (100, 0, 0),
//    w = -100, y = 200, out of plane = (O_A - P) . axis 2 = (0, 200, 50) . (0, 0, -1) = -50.
TEST(MemberPairGeometry, HandComputedPairs) {
    const double r = std::sqrt(3.0) / 2;
    const Pair_Case cases[] = {
        {"perpendicular",
         {200, 300, 0},
         {0, 1},
         0,
         {0, 0, 0},
         1,
         0,
         {1, 0, 0},
         {0, 0, -1},
         {0, 1, 0},
         {0, 1, 0},
         {0, 0, -1},
         {-1, 0, 0},
         {200, 0, 0},
         -200,
         0,
         300,
         0,
         0},
        {"perpendicular, flipped",
         {200, 300, 0},
         {0, 1},
         0,
         {0, 0, 0},
         1,
         1,
         {1, 0, 0},
         {0, 0, 1},
         {0, -1, 0},
         {0, -1, 0},
         {0, 0, 1},
         {-1, 0, 0},
         {200, 0, 0},
         -200,
         0,
         -300,
         0,
         0},
        {"60 degrees, both starting at the node",
         {0, 0, 0},
         {0.5, r},
         0,
         {0, 0, 0},
         0,
         0,
         {-1, 0, 0},
         {0, 0, 1},
         {0, 1, 0},
         {0.5, r, 0},
         {0, 0, 1},
         {r, -0.5, 0},
         {0, 0, 0},
         0,
         0,
         0,
         0,
         -std::numbers::pi / 6},
        {"60 degrees, A ending at the node",
         {0, 0, 0},
         {0.5, r},
         1,
         {0, 0, 0},
         0,
         0,
         {-1, 0, 0},
         {0, 0, -1},
         {0, -1, 0},
         {-0.5, -r, 0},
         {0, 0, -1},
         {r, -0.5, 0},
         {0, 0, 0},
         0,
         0,
         0,
         0,
         std::numbers::pi / 6},
        {"not in one plane",
         {100, 200, 50},
         {0, 1},
         0,
         {0, 0, 0},
         1,
         0,
         {1, 0, 0},
         {0, 0, -1},
         {0, 1, 0},
         {0, 1, 0},
         {0, 0, -1},
         {-1, 0, 0},
         {100, 0, 0},
         -100,
         0,
         200,
         -50,
         0},
    };
    for (const Pair_Case& c : cases) {
        KTW_EXPORT_OBJECT* a = Member_Cut(c.oa, In_XY_Plane(c.da[0], c.da[1]), c.ta, 1000.0);
        KTW_EXPORT_OBJECT* b = Member_Cut(c.ob, In_XY_Plane(1, 0), c.tb, 1000.0);
        MEMBER_PAIR_GEOMETRY g;
        ASSERT_EQ(Calc_Member_Pair_Geometry(a, b, &g, c.flip), 1) << c.what;
        Expect_Vec(g.at_b.axis[0], c.b1[0], c.b1[1], c.b1[2], c.what);
        Expect_Vec(g.at_b.axis[1], c.b2[0], c.b2[1], c.b2[2], c.what);
        Expect_Vec(g.at_b.axis[2], c.b3[0], c.b3[1], c.b3[2], c.what);
        Expect_Vec(g.at_a.axis[0], c.a1[0], c.a1[1], c.a1[2], c.what);
        Expect_Vec(g.at_a.axis[1], c.a2[0], c.a2[1], c.a2[2], c.what);
        Expect_Vec(g.at_a.axis[2], c.a3[0], c.a3[1], c.a3[2], c.what);
        Expect_Vec(g.at_b.origin, c.ob[0], c.ob[1], c.ob[2], c.what);
        Expect_Vec(g.at_a.origin, c.oa[0], c.oa[1], c.oa[2], c.what);
        Expect_Vec(g.point, c.p[0], c.p[1], c.p[2], c.what);
        EXPECT_NEAR(g.b_offset, c.b_offset, 1e-9) << c.what;
        EXPECT_EQ(g.zero, 0.0) << c.what;
        EXPECT_NEAR(g.a_offset, c.a_offset, 1e-9) << c.what;
        EXPECT_NEAR(g.a_distance, c.a_distance, 1e-9) << c.what;
        EXPECT_NEAR(g.a_out_of_plane, c.out_of_plane, 1e-9) << c.what;
        EXPECT_NEAR(g.angle, c.angle, 1e-12) << c.what;
        if (c.flip == 0) {
            MEMBER_PAIR_GEOMETRY u;
            ASSERT_EQ(Calc_Member_Pair_Geometry_Unflipped(a, b, &u), 1);
            EXPECT_EQ(u.a_distance, g.a_distance) << c.what;
            EXPECT_EQ(u.angle, g.angle) << c.what;
        }
        Free_KTWExportObject(a);
        Free_KTWExportObject(b);
    }
}

TEST(MemberPairGeometry, OnlyMemberCutsGiveAGeometry) {
    const double o[3] = {5, 6, 7};
    KTW_EXPORT_OBJECT* cut = Member_Cut(o, In_XY_Plane(1, 0), 0, 100.0);
    KTW_EXPORT_OBJECT* other = New_KTWExportObject(4, 1, 1, "System", 1, nullptr);
    MEMBER_PAIR_GEOMETRY g;
    g.angle = 9;
    EXPECT_EQ(Calc_Member_Pair_Geometry(cut, other, &g, 0), 0);
    EXPECT_EQ(g.angle, 0.0);
    Expect_Vec(g.at_b.axis[0], 1, 0, 0, "default");
    EXPECT_EQ(Calc_Member_Pair_Geometry(nullptr, cut, &g, 1), 0);
    EXPECT_EQ(Calc_Member_Pair_Geometry(cut, cut, nullptr, 0), 0);
    Free_KTWExportObject(cut);
    Free_KTWExportObject(other);
}

// The default system (axes x, y, z), placement (10, 20) turned by 90 degrees:
// r1 = cos 90 a1 - sin 90 a3 = (0, 0, -1), r2 = cos 90 a3 + sin 90 a1 = (1, 0, 0).
// Frame at (3, 0, 4) along +z: x = 10 + r1 . p = 6, y = 20 + r2 . p = 23,
// angle = atan2(-r2 . e, r1 . e) = atan2(0, -1) = pi; along +x: atan2(-1, 0) = -pi/2.
// Without placement: r1 = a1, r2 = a3: (3, 4) and the angles -pi/2 and 0.
TEST(PlaceFramesInPlane, TurnedAndMoved) {
    COORD_SYSTEM frames[2] = {Default_Coord_System(), Default_Coord_System()};
    const double origin[3] = {3, 0, 4};
    for (COORD_SYSTEM& f : frames) std::copy(origin, origin + 3, f.origin);
    frames[0].axis[0][0] = 0, frames[0].axis[0][2] = 1;  // along +z
    const PLANE_POINT placement{10, 20, std::numbers::pi / 2};
    PLANE_POINT points[2];
    COORD_SYSTEM turned;
    ASSERT_EQ(Place_Frames_in_Plane(nullptr, &placement, frames, 2, points, &turned), 1);
    EXPECT_NEAR(points[0].x, 6, 1e-12);
    EXPECT_NEAR(points[0].y, 23, 1e-12);
    EXPECT_NEAR(std::fabs(points[0].angle), std::numbers::pi, 1e-12);  // pi or -pi: r2 . e is 0 but for rounding
    EXPECT_NEAR(points[1].x, 6, 1e-12);
    EXPECT_NEAR(points[1].angle, -std::numbers::pi / 2, 1e-12);
    Expect_Vec(turned.axis[0], 0, 0, -1, "r1");
    Expect_Vec(turned.axis[1], 0, 1, 0, "axis 2");
    Expect_Vec(turned.axis[2], 1, 0, 0, "r2");
    ASSERT_EQ(Place_Frames_in_Plane(nullptr, nullptr, frames, 2, points, nullptr), 1);
    EXPECT_NEAR(points[0].x, 3, 1e-12);
    EXPECT_NEAR(points[0].y, 4, 1e-12);
    EXPECT_NEAR(points[0].angle, -std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(points[1].angle, 0.0, 1e-12);
    EXPECT_EQ(Place_Frames_in_Plane(nullptr, nullptr, nullptr, 2, points, nullptr), 0);
}

TEST(ExportObjectOfType, ParametersOnlyForABodyOfThatType) {
    // A member cut (type 3) with a body: ints {11, 22, 33}, strings {"Stab", "IPE 300"}.
    KTW_EXPORT_OBJECT* cut = New_KTWExportObject(3, 1, 1, "Stab", 1, nullptr);
    ASSERT_NE(cut, nullptr);
    const int ints[3] = {11, 22, 33};
    const char* strings[2] = {"Stab", "IPE 300"};
    Set_KTWExportParam_Arrays(&cut->params, ints, nullptr, 3, nullptr, nullptr, nullptr, 0, nullptr, strings, nullptr,
                              2, nullptr);
    KTW_EXPORT_OBJECT* bodiless = New_KTWExportObject(3, 2, 2, "ohne", 0, nullptr);  // same params, no body
    Set_KTWExportParam_Arrays(&bodiless->params, ints, nullptr, 3, nullptr, nullptr, nullptr, 0, nullptr, strings,
                              nullptr, 2, nullptr);
    struct Case {
        const KTW_EXPORT_OBJECT* object;
        int type, index;
        int expected_int;
        const char* expected_string;
    } cases[] = {
        {cut, 3, 0, 11, "Stab"}, {cut, 3, 1, 22, "IPE 300"}, {cut, 3, 2, 33, ""},  // no third string
        {cut, 3, 7, 0, ""},      {cut, 3, -1, 0, ""},                              // outside the block
        {cut, 4, 0, 0, ""},                                                        // another type asked for
        {bodiless, 3, 0, 0, ""},                                                   // no body
        {nullptr, 3, 0, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get_KTWExportObject_Int_of_Type(c.object, c.type, c.index), c.expected_int) << c.index;
        EXPECT_STREQ(Get_KTWExportObject_String_of_Type(c.object, c.type, c.index), c.expected_string) << c.index;
    }
    Free_KTWExportObject(cut);
    Free_KTWExportObject(bodiless);
}

TEST(ExportObjectOfType, ThirdIntOfMemberCutsAndSystems) {
    const int ints[3] = {5, 6, 42};
    struct Case {
        int type, body_flag, ints;
        int expected;
    } cases[] = {{3, 1, 3, 42}, {4, 1, 3, 42}, {3, 0, 3, 42},  // types 3 and 4, body or not
                 {2, 1, 3, 0},  {5, 1, 3, 0},                  // other types
                 {3, 1, 2, 0}};                                // no third int
    for (const Case& c : cases) {
        KTW_EXPORT_OBJECT* o = New_KTWExportObject(c.type, 1, 1, "x", c.body_flag, nullptr);
        ASSERT_NE(o, nullptr);
        Set_KTWExportParam_Arrays(&o->params, ints, nullptr, c.ints, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                  nullptr, 0, nullptr);
        EXPECT_EQ(Get_Member_Cut_Third_Int(o), c.expected) << c.type << " " << c.ints;
        Free_KTWExportObject(o);
    }
    EXPECT_EQ(Get_Member_Cut_Third_Int(nullptr), 0);
}

}  // namespace
