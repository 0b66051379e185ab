// Lines of the detailed report that once came out wrong: the bearing formula of a bolt group in
// double shear, the labels of the distances across the force and the columns of the weld-piece
// lines of the load distribution.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "platform/vemowin/olirender.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_calc.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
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
    EXPECT_NE(s.find("Ausnutzung x ╬tU╬\\bx,1╬r = F╬\\x,1╬r / (2╬/.╬rF╬\\b,Rd╬r) = 0.145\n"_cp), std::string::npos);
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

// The load distribution of the example's edge weld L1 (x = 0 .. 200 mm at y = 0) as a load
// introduction: six pieces whose centres lie at x = 16.7 .. 183.3 mm.
TEST_F(PrintLines, WeldPieceLinesKeepTheirColumns) {
    Model_Ptr m = New_Edge_Weld_Model();
    m->print_settings.result_detail = 2;
    m->print_settings.intermediate_results = 1;
    const std::string s = Report(m.get());
    // Laid out as the viewer does: the fields of all six pieces stand in the same columns, the
    // pieces at x >= 100 mm included, and every length is one text run inside the text area.
    const olirender::Document doc = olirender::Layout_Print_List(s);
    std::map<std::string, std::vector<double>> starts;  // field name -> x of its runs
    int lengths = 0;
    for (const olirender::Page& page : doc.pages)
        for (std::size_t k = 0; k < page.items.size(); ++k) {
            const olirender::Item& it = page.items[k];
            if (it.kind != olirender::ItemKind::Text) continue;
            for (const char* field : {"x = ", "y = ", "θ = "})
                if (it.text.rfind(field, 0) == 0) starts[field].push_back(it.points[0]);
            // "l" with the subscript "w", then the value: the weld length of a piece.
            if (k > 0 && page.items[k - 1].text == "w" && it.text.rfind(" = 33.3 mm", 0) == 0) {
                ++lengths;
                EXPECT_LT(it.points[0], olirender::kTextLeftCm + olirender::kTextWidthCm);
            }
        }
    EXPECT_EQ(lengths, 6);
    for (const auto& [field, xs] : starts) {
        ASSERT_GE(xs.size(), 6u) << field;
        for (double x : xs) EXPECT_NEAR(x, xs.front(), 1e-9) << field;
    }
    EXPECT_EQ(starts.size(), 3u);
}

}  // namespace
