// Elastic bolt-group forces, epsilon and the small numeric helpers, against hand calculations.
#include "stahl_ec3/bolt_group_forces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "base/textbytes.h"
#include "tests/stahl_ec3/drawkit_capture.h"

namespace {

using drawkit_test::Paragraph_Text;

// Four bolts on the corners of a 100 mm square about the origin.
const double kY[4] = {-50, 50, 50, -50};
const double kZ[4] = {-50, -50, 50, 50};

TEST(RoundToInt, FiveNinthsRoundsAwayFromZero) {
    struct Case {
        double x;
        int expected;
    };
    const Case cases[] = {{0.44, 0}, {0.45, 1}, {-0.45, -1}, {2.45, 3},  {-2.45, -3},         {2.44, 2},
                          {0.0, 0},  {-0.0, 0}, {7.0, 7},    {-7.4, -7}, {1e300, 2147483647}, {-1e300, -2147483647}};
    for (const Case& c : cases) EXPECT_EQ(Round_to_Int(c.x), c.expected) << c.x;
}

TEST(SnapUnitValue, NearZeroAndUnitsBecomeExact) {
    EXPECT_EQ(Snap_Unit_Value(0.0009), 0.0);
    EXPECT_EQ(Snap_Unit_Value(-0.0009), 0.0);
    EXPECT_EQ(Snap_Unit_Value(0.9995), 1.0);
    EXPECT_EQ(Snap_Unit_Value(-1.0009), -1.0);
    EXPECT_EQ(Snap_Unit_Value(0.5), 0.5);
    EXPECT_EQ(Snap_Unit_Value(std::cos(std::numbers::pi / 2)), 0.0);
}

TEST(PointGroup, CentroidAndSecondMoments) {
    // Three points (0,0), (100,0), (0,100) with weights 1, 1, 2:
    // A' = 4, y_c = 100/4 = 25, z_c = 200/4 = 50.
    const double y[3] = {0, 100, 0}, z[3] = {0, 0, 100}, w[3] = {1, 1, 2};
    double yc, zc, A, Szz, Syy, Ip;
    Calc_Point_Group_Centroid(3, y, z, w, &yc, &zc, &A, &Szz, &Syy, &Ip, 0, 0, 0);
    EXPECT_DOUBLE_EQ(A, 4);
    EXPECT_DOUBLE_EQ(yc, 25);
    EXPECT_DOUBLE_EQ(zc, 50);
    // S_yy = 1*25² + 1*75² + 2*25² = 625 + 5625 + 1250 = 7500; S_zz = 2500 + 2500 + 2*2500 = 10000.
    EXPECT_DOUBLE_EQ(Syy, 7500);
    EXPECT_DOUBLE_EQ(Szz, 10000);
    EXPECT_DOUBLE_EQ(Ip, 17500);
    // About the origin: S_yy = 100² = 10000, S_zz = 2 * 100² = 20000; the centroid stays.
    Calc_Point_Group_Centroid(3, y, z, w, &yc, &zc, &A, &Szz, &Syy, &Ip, 1, 0, 0);
    EXPECT_DOUBLE_EQ(Syy, 10000);
    EXPECT_DOUBLE_EQ(Szz, 20000);
    EXPECT_DOUBLE_EQ(yc, 25);
    // n <= 0: everything 0.
    Calc_Point_Group_Centroid(0, y, z, w, &yc, &zc, &A, &Szz, &Syy, &Ip, 0, 0, 0);
    EXPECT_EQ(A, 0);
    EXPECT_EQ(Ip, 0);
}

TEST(BoltGroupForces, ShearAloneIsSharedEqually) {
    // F_i = V_z / n = 10 kN / 4 = 2.5 kN; governing bolt is the first (no bolt is strictly larger).
    double My = -1;
    const double T =
        Calc_Bolt_Group_Forces(4, kY, kZ, nullptr, 0, 10000, 0, 0, 0, -1, 0, nullptr, nullptr, &My, nullptr, 0);
    EXPECT_NEAR(T, 2500, 1e-9);
    EXPECT_EQ(My, 0);
    for (int i = 0; i < 4; ++i) {
        double ty, tz;
        EXPECT_NEAR(Calc_Bolt_Group_Forces(4, kY, kZ, nullptr, 0, 10000, 0, 0, 0, i, 0, &ty, &tz, nullptr, nullptr, 0),
                    2500, 1e-9);
        EXPECT_NEAR(ty, 0, 1e-12);
        EXPECT_NEAR(tz, 2500, 1e-9);
    }
    const std::string text = Paragraph_Text([](FILE* f) {
        Calc_Bolt_Group_Forces(4, kY, kZ, nullptr, 0, 10000, 0, 0, 0, -1, 0, nullptr, nullptr, nullptr, f, 0);
    });
    EXPECT_NE(text.find("Maximale Beanspruchung  max T╬\\i╬r = T╬\\1╬r = 2.50 kN  bei 4 Schrauben"_cp.str()),
              std::string::npos)
        << text;
}

TEST(BoltGroupForces, MomentFollowsTheElasticMethod) {
    // Elastic method: I_p = sum (y_i² + z_i²) = 4 * (2500 + 2500) = 20000 mm²;
    //   T_z,i = V_z/n + M y_i / I_p = 2500 + 2e6 y_i / 20000 = 2500 +/- 5000 N,
    //   T_y,i = -M z_i / I_p = -/+ 5000 N.
    const double M = 2e6;
    struct Expect {
        double ty, tz;
    };
    const Expect hand[4] = {{5000, -2500}, {5000, 7500}, {-5000, 7500}, {-5000, -2500}};
    for (int i = 0; i < 4; ++i) {
        double ty, tz;
        const double T =
            Calc_Bolt_Group_Forces(4, kY, kZ, nullptr, 0, 10000, M, 0, 0, i, 0, &ty, &tz, nullptr, nullptr, 0);
        EXPECT_NEAR(ty, hand[i].ty, 1e-6) << i;
        EXPECT_NEAR(tz, hand[i].tz, 1e-6) << i;
        EXPECT_NEAR(T, std::hypot(hand[i].ty, hand[i].tz), 1e-6) << i;
    }
    // The governing bolt: sqrt(5000² + 7500²) = 9013.88 N at bolt 2 (the first of the two largest).
    const double Tmax =
        Calc_Bolt_Group_Forces(4, kY, kZ, nullptr, 0, 10000, M, 0, 0, -1, 0, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_NEAR(Tmax, 9013.878188659973, 1e-6);
    const std::string text = Paragraph_Text([M](FILE* f) {
        Calc_Bolt_Group_Forces(4, kY, kZ, nullptr, 0, 10000, M, 0, 0, -1, 0, nullptr, nullptr, nullptr, f, 1);
    });
    EXPECT_NE(text.find("T╬\\2╬r = 9.01 kN  bei 4 Schrauben"_cp.str()), std::string::npos) << text;
    EXPECT_NE(text.find("polares Trägheitsmoment I╬\\p╬r' = Σy╬\\i╬r'² + Σz╬\\i╬r'² = 200.00 cm²"_cp.str()),
              std::string::npos);
    EXPECT_NE(text.find("M╬\\x╬r' = 2.00 kNm"_cp.str()), std::string::npos);
    EXPECT_NE(text.find("Beanspruchung  T╬\\y,i╬r╬r = (V╬\\y╬r'/A' - M╬\\x╬r'/I╬\\p╬r'╬/.╬rz╬\\i╬r'),  "_cp.str()),
              std::string::npos);
    EXPECT_NE(text.find("Schwerpunktskoordinaten  y╬\\s╬r' = 0.0 mm,  z╬\\s╬r' = 0.0 mm\n"_cp.str()),
              std::string::npos);
}

TEST(BoltGroupForces, EccentricLoadPointAddsItsMoment) {
    // V_z = 10 kN at y_P = 100 mm: M' = V_z (y_P - y_c) = 1e6 Nmm; bolt 2 (50, -50):
    // T_z = 2500 + 1e6 * 50 / 20000 = 5000 N, T_y = -1e6 * (-50) / 20000 = 2500 N.
    double ty, tz;
    Calc_Bolt_Group_Forces(4, kY, kZ, nullptr, 0, 10000, 0, 100, 0, 1, 0, &ty, &tz, nullptr, nullptr, 0);
    EXPECT_NEAR(tz, 5000, 1e-6);
    EXPECT_NEAR(ty, 2500, 1e-6);
}

TEST(BoltGroupForces, LeverModesAndWeights) {
    // Lever mode 1: only the y lever arms carry M: I' = S_yy = 4 * 2500 = 10000;
    // T_z,2 = 2500 + 2e6 * 50 / 10000 = 12500, T_y stays 0.
    double ty, tz;
    Calc_Bolt_Group_Forces(4, kY, kZ, nullptr, 0, 10000, 2e6, 0, 0, 1, 1, &ty, &tz, nullptr, nullptr, 0);
    EXPECT_NEAR(tz, 12500, 1e-6);
    EXPECT_NEAR(ty, 0, 1e-9);
    // Lever mode 2: I' = S_zz = 10000, T_y,2 = -2e6 * (-50) / 10000 = 10000, T_z = 2500.
    Calc_Bolt_Group_Forces(4, kY, kZ, nullptr, 0, 10000, 2e6, 0, 0, 1, 2, &ty, &tz, nullptr, nullptr, 0);
    EXPECT_NEAR(ty, 10000, 1e-6);
    EXPECT_NEAR(tz, 2500, 1e-6);
    // Weights 1, 3 on two bolts at y = 0 and 100: A' = 4, y_c = 75; V_z = 4000 gives 1000 and 3000.
    const double y[2] = {0, 100}, z[2] = {0, 0}, w[2] = {1, 3};
    Calc_Bolt_Group_Forces(2, y, z, w, 0, 4000, 0, 75, 0, 1, 0, &ty, &tz, nullptr, nullptr, 0);
    EXPECT_NEAR(tz, 3000, 1e-9);
    const std::string text = Paragraph_Text([&](FILE* f) {
        Calc_Bolt_Group_Forces(2, y, z, w, 0, 4000, 0, 75, 0, -1, 0, nullptr, nullptr, nullptr, f, 1);
    });
    EXPECT_NE(text.find("T╬\\y,i╬r╬r = f╬\\vt,i╬r ╬/.╬r (V╬\\y╬r'/A'"_cp.str()), std::string::npos) << text;
    EXPECT_NE(text.find("A' = n╬\\x╬r╬/.╬rn╬\\z╬r = 4,"_cp.str()), std::string::npos);
    EXPECT_NE(text.find("T╬\\2╬r = 3.00 kN  bei 2 Schrauben"_cp.str()), std::string::npos);
}

TEST(BoltGroupForces, OneBoltCannotCarryAMoment) {
    const double y[1] = {0}, z[1] = {0};
    double rest = 0;
    const double T =
        Calc_Bolt_Group_Forces(1, y, z, nullptr, 0, 1000, 1e6, 0, 0, -1, 0, nullptr, nullptr, &rest, nullptr, 0);
    EXPECT_NEAR(T, 1000, 1e-12);
    EXPECT_NEAR(rest, 1e6, 1e-6);  // the moment about the centroid stays uncarried
    const std::string text = Paragraph_Text([&](FILE* f) {
        Calc_Bolt_Group_Forces(1, y, z, nullptr, 0, 1000, 1e6, 0, 0, -1, 0, nullptr, nullptr, nullptr, f, 0);
    });
    EXPECT_NE(text.find("I╬\\p╬r' = 0: Das Exzentrizitätsmoment M' = 1.00 kNm kann nicht aufgenommen werden "
                        "(n╬\\x╬r╬/.╬rn╬\\z╬r < 2) !"_cp.str()),
              std::string::npos)
        << text;
}

TEST(BoltGroupForces, SingleBoltLines) {
    const std::string shear_only = Paragraph_Text([](FILE* f) {
        double ty, tz;
        Calc_Bolt_Group_Forces(4, kY, kZ, nullptr, 0, 10000, 0, 0, 0, 2, 0, &ty, &tz, nullptr, f, 0);
    });
    EXPECT_NE(
        shear_only.find("Punkt 3: ╬ty╬\\3╬r' = 50.0 mm ╬tz╬\\3╬r' = 50.0 mm ╬tT╬\\3╬r = T╬\\z,3╬r = 2.50 kN"_cp.str()),
        std::string::npos)
        << shear_only;
    const std::string with_moment = Paragraph_Text([](FILE* f) {
        double ty, tz;
        Calc_Bolt_Group_Forces(4, kY, kZ, nullptr, 0, 10000, 2e6, 0, 0, 2, 0, &ty, &tz, nullptr, f, 0);
    });
    EXPECT_NE(with_moment.find("T╬\\y,3╬r = -5.00 kN ╬tT╬\\z,3╬r = 7.50 kN ╬tT╬\\3╬r = 9.01 kN"_cp.str()),
              std::string::npos)
        << with_moment;
}

TEST(BoltGroupForces, NothingToDistribute) {
    double ty = 7, tz = 7, rest = 7;
    EXPECT_EQ(Calc_Bolt_Group_Forces(4, kY, kZ, nullptr, 0, 0, 0, 0, 0, 0, 0, &ty, &tz, &rest, nullptr, 0), 0);
    EXPECT_EQ(ty, 0);
    EXPECT_EQ(tz, 0);
    EXPECT_EQ(rest, 0);
    EXPECT_EQ(Calc_Bolt_Group_Forces(0, kY, kZ, nullptr, 0, 1000, 0, 0, 0, 0, 0, &ty, &tz, &rest, nullptr, 0), 0);
    const std::string text = Paragraph_Text([](FILE* f) {
        Calc_Bolt_Group_Forces(0, kY, kZ, nullptr, 0, 1000, 0, 0, 0, -1, 0, nullptr, nullptr, nullptr, f, 1);
    });
    EXPECT_EQ(text.find("Beanspruchung"), std::string::npos);
    // A bolt number beyond the group asks for the governing bolt instead of reading past it.
    EXPECT_NEAR(Calc_Bolt_Group_Forces(4, kY, kZ, nullptr, 0, 10000, 0, 0, 0, 9, 0, &ty, &tz, nullptr, nullptr, 0),
                2500, 1e-9);
}

TEST(Epsilon, HandValuesAndText) {
    // epsilon = sqrt(235 / f_y): S355 -> sqrt(0.66197) = 0.8136.
    EXPECT_NEAR(Calc_Epsilon(355, 210000, nullptr), 0.81362, 1e-5);
    EXPECT_DOUBLE_EQ(Calc_Epsilon(235, 0, nullptr), 1.0);
    EXPECT_EQ(Calc_Epsilon(0, 210000, nullptr), 0.0);
    // With a modulus of 200000: sqrt(235/235 * 200000/210000) = 0.9759.
    EXPECT_NEAR(Calc_Epsilon(235, 200000, nullptr), 0.97590, 1e-5);
    const std::string text = Paragraph_Text([](FILE* f) { Calc_Epsilon(355, 210000, f); });
    EXPECT_NE(text.find("ε = (235/355)╬/0.5╬r = 0.814"_cp.str()), std::string::npos) << text;
    const std::string other = Paragraph_Text([](FILE* f) { Calc_Epsilon(355, 200000, f); });
    EXPECT_NE(other.find("ε = (235/355╬/.╬r200000/210000)╬/0.5╬r = 0.794"_cp.str()), std::string::npos) << other;
}

}  // namespace
