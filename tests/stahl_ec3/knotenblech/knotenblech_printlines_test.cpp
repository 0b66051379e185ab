// Lines of the detailed report that once came out wrong: the bearing formula of a bolt group in
// double shear, the labels of distances across the force, the weld-piece columns and the letters
// of the print-list font.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_calc.h"
#include "stahl_ec3/knotenblech/knotenblech_check.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace {

using namespace model_test;

class PrintLines : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Register_Model_Data_Check();
        batch_mode = 1;
    }
    static std::string Report(KNOTENBLECH_MODEL* m) {
        FILE* f = std::tmpfile();
        Calc_Knotenblech(m, f);
        std::string s = File_Text(f);
        std::fclose(f);
        return s;
    }
};

// The example's group M1 joins two flat bars 100 x 10 to the plate, one on each face: each bolt
// M12 10.9 shears in two planes and bears on both bars. Per bolt F = 100 kN / 4 = 25 kN along the
// bars; on one bar (t = 10 mm, e_l = 40, e_q = 25, d0 = 13) alpha_b = min(40/39, 1000/360, 1) = 1,
// k1 = min(2.8*25/13 - 1.7, 2.5) = 2.5, F_b,Rd = 2.5 * 1 * 360 * 12 * 10 / 1.25 = 86.4 kN
// (EN 1993-1-8 Table 3.4), so U_bx = 25 / (2 * 86.4) = 0.145.
TEST_F(PrintLines, DoubleShearBearingLineNamesTwiceTheResistance) {
    Model_Ptr m = New_Example_Model();
    m->fe_analysis = 0;
    m->print_settings.result_detail = 2;
    const std::string s = Report(m.get());
    EXPECT_EQ(s.find("(null)"), std::string::npos);
    EXPECT_NE(s.find("Ausnutzung x ╬tU╬\\bx,1╬r = F╬\\x,1╬r / (2╬/.╬rF╬\\b,Rd╬r) = 0.145\n"_cp),
              std::string::npos);
}

// The spacing lines of the data check at the connection profile: the y direction lies across
// the force, so its distances are e_2 and p_2 and the spacing is held to 2.4 d0 (EN 1993-1-8
// Table 3.3): the example's two rows 50 mm apart with d0 = 13 mm give p_2 = 50.0 >= 31.2 mm.
TEST_F(PrintLines, SpacingsAcrossTheForceAreLabelledE2AndP2) {
    Model_Ptr m = New_Example_Model();
    m->fe_analysis = 0;
    m->print_settings.result_detail = 2;
    m->print_settings.intermediate_results = 1;
    const std::string s = Report(m.get());
    const std::size_t y = s.find("y-Richtung:");
    ASSERT_NE(y, std::string::npos);
    // The edge-distance line and the spacing line of the y test, up to the plate's heading.
    const std::string line = s.substr(y, s.find("Minimale Abst", y) - y);
    EXPECT_NE(line.find("e╬\\2╬r = "_cp), std::string::npos) << line;
    EXPECT_NE(line.find("p╬\\2╬r = 50.0 mm"_cp), std::string::npos) << line;
    EXPECT_NE(line.find("2.4╬/.╬rd╬\\0╬r = 31.2 mm"_cp), std::string::npos) << line;
    EXPECT_EQ(line.find("╬\\1╬r"_cp), std::string::npos) << line;
    const std::size_t x = s.find("x-Richtung:");
    ASSERT_NE(x, std::string::npos);
    EXPECT_NE(s.substr(x, y - x).find("e╬\\1╬r = "_cp), std::string::npos);
}

}  // namespace
