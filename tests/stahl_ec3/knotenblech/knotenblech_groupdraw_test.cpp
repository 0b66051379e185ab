// Detail section and small numbered plan of single groups.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/textbytes.h"
#include "material/ctools.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
#include "stahl_ec3/knotenblech/knotenblech_groupdraw.h"
#include "stahl_ec3/knotenblech/knotenblech_overview.h"
#include "model_fixture.h"

using namespace model_test;

namespace {

class GroupDraw : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Register_Model_Data_Check();
    }
};

std::string Detail(KNOTENBLECH_MODEL* m, int is_bolt, int k, int caption, double* result) {
    FILE* f = std::tmpfile();
    *result = Draw_Group_Detail(m, f, is_bolt, k, caption);
    std::string s = File_Text(f);
    std::fclose(f);
    return s;
}

std::string Plan(KNOTENBLECH_MODEL* m, int is_bolt, int k, int lk) {
    FILE* f = std::tmpfile();
    Draw_Group_Plan(m, f, is_bolt, k, lk);
    std::string s = File_Text(f);
    std::fclose(f);
    return s;
}

// The example's bolt group M1: flat bar 100 x 10 on both faces of the 20 mm plate, b_1 = b_2 = 50.
TEST_F(GroupDraw, DetailWidthWithoutFileAndHeightWithOne) {
    auto m = New_Example_Model();
    m->drawing_scale = 10;
    const BOLT_GROUP& g = m->bolt_groups[0];
    ASSERT_DOUBLE_EQ(g.b_1, 50.0);
    ASSERT_DOUBLE_EQ(g.b_2, 50.0);
    // Width: (b_1 + b_2) / W + 2.4 = 100 / 10 + 2.4.
    EXPECT_DOUBLE_EQ(Draw_Group_Detail(m.get(), nullptr, 1, 0, 1), 12.4);
    // Depth: head and washer below, the bar, the plate, the second bar, washer and nut above.
    const FASTENER_RECORD& f = g.fastener;
    const double depth = (f.t_p + f.t_k) + 10 + 20 + 10 + (f.t_p + f.t_m);
    double r = 0;
    const std::string s = Detail(m.get(), 1, 0, 1, &r);
    EXPECT_DOUBLE_EQ(r, depth / 10 + 1.4);
    EXPECT_EQ(s.rfind("#SHOWGRAFIC\n", 0), 0u);
    EXPECT_TRUE(Contains(s, "«Detail M1»"_cp.c_str()));
    EXPECT_EQ(s.substr(s.size() - 4), " -1\n");
    // Without the caption the same drawing has no caption.
    const std::string plain = Detail(m.get(), 1, 0, 0, &r);
    EXPECT_FALSE(Contains(plain, "Detail"));
}

// The bolts stand at x_L - eta: the group runs along +y from (100, 220), so eta = -(x - 100);
// x_L = 0.8 W + (d + e) / 2 = 8 + 50 = 58; bolts x = 75 and 125 stand at 83 and 33 (page 8.3, 3.3).
TEST_F(GroupDraw, BoltsStandAtTheirDistanceFromTheMemberAxis) {
    auto m = New_Example_Model();
    m->drawing_scale = 10;
    double r = 0;
    const std::string s = Detail(m.get(), 1, 0, 0, &r);
    const FASTENER_RECORD& f = m->bolt_groups[0].fastener;
    const double y1 = (f.t_p + f.t_k + 10) - 10;  // y_p - Y
    // The size label stands 0.06 cm (0.6 model units at W = 10) above the head.
    const double y_text = (y1 - f.t_k - (f.washers == 2 ? f.t_p : 0.0) - 0.6) / 10;
    char a[80], b[80];
    std::snprintf(a, sizeof a, " %f %f %f %f", 8.3, y_text, 8.3, y_text);
    std::snprintf(b, sizeof b, " %f %f %f %f", 3.3, y_text, 3.3, y_text);
    EXPECT_TRUE(Contains(s, a)) << a;
    EXPECT_TRUE(Contains(s, b)) << b;
    // The two bolts behind each of them (one line across the member) share one size label.
    EXPECT_EQ(Count(s, "«M12»"_cp.c_str()), 2);
    EXPECT_EQ(Count(s, std::string(a) + " 226 «M12»"_cp.c_str()), 1);
    EXPECT_EQ(Count(s, std::string(b) + " 226 «M12»"_cp.c_str()), 1);
}

TEST_F(GroupDraw, NothingWithoutDrawingScale) {
    auto m = New_Example_Model();
    m->drawing_scale = 0;  // the overview was not drawn
    double r = 1;
    EXPECT_EQ(Detail(m.get(), 1, 0, 1, &r), "");
    EXPECT_DOUBLE_EQ(r, 0.0);
    EXPECT_DOUBLE_EQ(Draw_Group_Detail(m.get(), nullptr, 1, 0, 1), 0.0);
    EXPECT_EQ(Plan(m.get(), 1, 0, 1), "");
    m->drawing_scale = 1e300 * 1e300;  // never a division by a scale that is not a number
    EXPECT_DOUBLE_EQ(Draw_Group_Detail(m.get(), nullptr, 1, 0, 1), 0.0);
}

TEST_F(GroupDraw, WeldGroupsOfKindZeroOrOneHaveNoDetail) {
    auto m = New_Example_Model();
    m->drawing_scale = 10;
    for (int kind : {WELDS_FREE, WELDS_PLATE_EDGE}) {
        m->weld_groups[0].weld_kind = kind;
        double r = 1;
        EXPECT_EQ(Detail(m.get(), 0, 0, 1, &r), "");
        EXPECT_DOUBLE_EQ(r, 0.0);
        EXPECT_DOUBLE_EQ(Draw_Group_Detail(m.get(), nullptr, 0, 0, 1), 0.0);
    }
    m->bolt_groups[0].has_profile = 0;
    EXPECT_DOUBLE_EQ(Draw_Group_Detail(m.get(), nullptr, 1, 0, 1), 0.0);
    EXPECT_DOUBLE_EQ(Draw_Group_Detail(m.get(), nullptr, 1, -1, 1), 0.0);
    EXPECT_DOUBLE_EQ(Draw_Group_Detail(m.get(), nullptr, 1, GROUP_SLOT_COUNT, 1), 0.0);
}

// A fillet-welded flat bar on one face: weld symbols only on the near face, at both edges.
TEST_F(GroupDraw, OneSidedFilletWeldedFlatBar) {
    auto m = New_Example_Model();
    m->drawing_scale = 10;
    WELD_GROUP& g = m->weld_groups[0];
    g.weld_kind = WELDS_PROFILE;
    g.both_sided = 0;
    g.b_1 = g.b_2 = 50;
    g.weld.kind = WELD_FILLET;
    g.weld.a = 4;
    double r = 0;
    const std::string one = Detail(m.get(), 0, 0, 1, &r);
    // depth = h_p + t = 10 + 20 (no bolts); width (b_1 + b_2) / 2 * 2 / W + 2.4.
    EXPECT_DOUBLE_EQ(r, 30.0 / 10 + 1.4);
    EXPECT_DOUBLE_EQ(Draw_Group_Detail(m.get(), nullptr, 0, 0, 1), 12.4);
    EXPECT_TRUE(Contains(one, "«Detail L1»"_cp.c_str()));
    g.both_sided = 1;
    const std::string two = Detail(m.get(), 0, 0, 1, &r);
    EXPECT_DOUBLE_EQ(r, 40.0 / 10 + 1.4);
    // The weld pen (30, 30, 255) fills twice as many weld triangles on both faces.
    EXPECT_EQ(Count(two, "50 30 30 255\n 20  64"), 2 * Count(one, "50 30 30 255\n 20  64"));
    EXPECT_GT(Count(one, "50 30 30 255\n 20  64"), 0);
}

TEST_F(GroupDraw, PlanNumbersTheBolts) {
    auto m = New_Example_Model();
    m->drawing_scale = 29;
    const std::string s = Plan(m.get(), 1, 0, 1);
    EXPECT_EQ(s.rfind("#SHOWGRAFIC\n", 0), 0u);
    for (const char* n : {"«1»"_cp.c_str(), "«2»"_cp.c_str(), "«3»"_cp.c_str(), "«4»"_cp.c_str()})
        EXPECT_TRUE(Contains(s, n));
    EXPECT_FALSE(Contains(s, "«5»"_cp.c_str()));
    // Scale: 200 mm into 3.3 cm governs (300 into 6.8 would need only 4412):
    // k = ceil(100 * 200 / 3.3) = 6061.
    const double sc = Choose_Drawing_Scale(200, 300, 3.3f, 6.8f, 1);
    EXPECT_DOUBLE_EQ(sc, 100.0 / 6061);
    char corner[64];
    std::snprintf(corner, sizeof corner, " %f %f ", 200 * sc, 300 * sc);
    EXPECT_TRUE(Contains(s, corner)) << corner;
    EXPECT_EQ(s.substr(s.size() - 4), " -1\n");
}

// The weld pieces of one combination are numbered at their centres.
TEST_F(GroupDraw, PlanNumbersTheWeldPiecesOfTheCombination) {
    auto m = New_Example_Model();
    m->drawing_scale = 29;
    auto lk = std::make_unique<LK_RESULTS[]>(2);
    WELD_GROUP_RESULTS& res = lk[1].weld_groups[0];
    Set_Piece_Count(&res, 12);
    for (int i = 0; i < 12; ++i) res.pieces[i].cx = 10.0 + 15.0 * i, res.pieces[i].cy = 0.0;
    LK_RESULTS* saved = m->lk_results;
    const int saved_count = m->lk_count;
    m->lk_results = lk.get();
    m->lk_count = 2;
    const std::string s = Plan(m.get(), 0, 0, 2);
    const std::string none = Plan(m.get(), 0, 0, 1);
    m->lk_results = saved;
    m->lk_count = saved_count;
    for (int i = 1; i <= 12; ++i) {
        const std::string label = "«"_cp.c_str() + std::to_string(i) + "»"_cp.c_str();
        EXPECT_EQ(Count(s, label), 1) << i;
    }
    EXPECT_FALSE(Contains(none, "«1»"_cp.c_str()));
    // A combination beyond the result blocks numbers nothing.
    EXPECT_FALSE(Contains(Plan(m.get(), 0, 0, 7), "«1»"_cp.c_str()));
}

// Twelve pieces of 15 mm in one line along the plate's edge: a two-digit number's box (0.6 cm)
// and a gap (0.12 cm) need 0.72 cm of page per piece, so the plan grows from 3.3 cm for the
// 200 mm wide plate (1:6061) to 0.72 / 15 = 0.048 cm per mm, held at 12 cm for the plate's
// 300 mm height: 0.04 cm per mm. Each number stands across its own piece, off the line and clear
// of the other numbers.
TEST_F(GroupDraw, PlanPutsEveryWeldPieceNumberBesideItsOwnPiece) {
    auto m = New_Example_Model();
    m->drawing_scale = 29;
    auto lk = std::make_unique<LK_RESULTS[]>(1);
    WELD_GROUP_RESULTS& res = lk[0].weld_groups[0];
    Set_Piece_Count(&res, 12);
    for (int i = 0; i < 12; ++i) {
        res.pieces[i].cx = 17.5 + 15.0 * i, res.pieces[i].cy = 0.0;
        res.pieces[i].length = 15.0, res.pieces[i].angle = 0.0;
    }
    LK_RESULTS* saved = m->lk_results;
    const int saved_count = m->lk_count;
    m->lk_results = lk.get();
    m->lk_count = 1;
    const std::string s = Plan(m.get(), 0, 0, 1);
    m->lk_results = saved;
    m->lk_count = saved_count;
    EXPECT_TRUE(Contains(s, " 8.000000 12.000000 ")) << s;
    const double scale = 0.04;
    std::vector<std::pair<double, double>> at_mm;
    for (int i = 1; i <= 12; ++i) {
        const std::string label = "«"_cp.c_str() + std::to_string(i) + "»"_cp.c_str();
        const std::size_t at = s.find(label);
        ASSERT_NE(at, std::string::npos) << i;
        const std::size_t from = s.rfind('\n', at) + 1;
        double x = 0, y = 0;
        ASSERT_EQ(std::sscanf(s.c_str() + from, " 10 %lf %lf", &x, &y), 2) << s.substr(from, at - from);
        x /= scale, y /= scale;
        // Over its own piece (17.5 + 15 (i - 1) +- 7.5 mm), off the line by at least half its box.
        EXPECT_NEAR(x, 17.5 + 15.0 * (i - 1), 7.5) << i;
        EXPECT_GT(std::fabs(y), 0.17 / scale) << i;
        at_mm.emplace_back(x, y);
    }
    // No two boxes (0.6 by 0.34 cm: 15 by 8.5 mm) on each other.
    for (std::size_t i = 0; i < at_mm.size(); ++i)
        for (std::size_t j = i + 1; j < at_mm.size(); ++j)
            EXPECT_TRUE(std::fabs(at_mm[i].first - at_mm[j].first) >= 15.0 - 1e-6 ||
                        std::fabs(at_mm[i].second - at_mm[j].second) >= 8.5 - 1e-6)
                << i + 1 << " and " << j + 1;
}

// Every profile family gives a closed detail block whose height follows the depth formula.
TEST_F(GroupDraw, DetailOfEveryProfileFamily) {
    struct Case {
        int type;
        double h, t_w, b_fo, t_fo;
        int is_bolt;
        double h_p;  // depth of the profile away from the plate (plate t = 20)
    };
    const Case cases[] = {
        {PROFILE_L, 80, 8, 60, 8, 0, 60},         {PROFILE_C, 160, 7.5, 65, 10.5, 0, 65},
        {PROFILE_I, 200, 5.6, 100, 8.5, 0, 200},  {PROFILE_ROHR, 100, 5, 0, 0, 0, 40},
        {PROFILE_RECHTECK, 120, 6, 80, 6, 0, 30}, {PROFILE_T, 100, 8, 100, 10, 0, 100},
    };
    for (const Case& c : cases) {
        auto m = New_Example_Model();
        m->drawing_scale = 10;
        WELD_GROUP& g = m->weld_groups[0];
        g.weld_kind = WELDS_PROFILE;
        g.both_sided = 0;
        g.b_1 = g.b_2 = 40;
        g.weld.kind = WELD_FILLET;
        g.weld.a = 4;
        STEEL_PROFILE& p = g.profile;
        p.type = c.type, p.h = c.h, p.t_w = c.t_w, p.b_fo = c.b_fo, p.t_fo = c.t_fo, p.b_fu = c.b_fo, p.t_fu = c.t_fo;
        double r = 0;
        const std::string s = Detail(m.get(), 0, 0, 0, &r);
        const bool hollow = c.type == PROFILE_ROHR || c.type == PROFILE_RECHTECK;
        // Hollow sections of a weld group are slotted over the plate: two-sided.
        const double depth = c.h_p + 20 + (hollow ? c.h_p : 0.0);
        EXPECT_NEAR(r, depth / 10 + 1.4, 1e-9) << "type " << c.type;
        ASSERT_GE(s.size(), 4u);
        EXPECT_EQ(s.substr(s.size() - 4), " -1\n") << "type " << c.type;
    }
}

// A butt-welded round tube slotted over the plate: weld triangles on both faces at both edges.
TEST_F(GroupDraw, ButtWeldedRoundTube) {
    auto m = New_Example_Model();
    m->drawing_scale = 10;
    WELD_GROUP& g = m->weld_groups[0];
    g.weld_kind = WELDS_PROFILE;
    g.b_1 = g.b_2 = 50;
    g.weld.kind = WELD_BUTT;
    g.weld.a = 5;
    STEEL_PROFILE& p = g.profile;
    p.type = PROFILE_ROHR, p.h = 100, p.t_w = 5, p.b_fo = 0, p.t_fo = 0;
    double r = 0;
    const std::string s = Detail(m.get(), 0, 0, 0, &r);
    EXPECT_NEAR(r, (40 + 20 + 40) / 10.0 + 1.4, 1e-9);  // h_p = (100 - 20) / 2 on both faces
    EXPECT_EQ(Count(s, "50 30 30 255\n 20  64"), 4);
}

TEST(NumberedPoint, Cleared) {
    NUMBERED_POINT p{7, 3, 4};
    Clear_Numbered_Point(&p);
    EXPECT_EQ(p.number, 1);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    Clear_Numbered_Point(nullptr);
}

}  // namespace

#include "platform/vemowin/oliview.h"
#include "tests/test_support.h"

namespace {

// The example's drawings as the report places them: overview, then the detail of M1 at the
// overview's scale, then the plan of M1; the viewer renders them without a skipped line.
TEST_F(GroupDraw, ExampleDrawingsRender) {
    auto m = New_Example_Model();
    const std::filesystem::path list = tmp / "gruppen.oli";
    FILE* f = std::fopen(list.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    m->drawing_scale = Draw_Connection_Overview_to_Plot(m.get(), f, nullptr, 0.0);
    ASSERT_DOUBLE_EQ(m->drawing_scale, 29.0);
    EXPECT_GT(Draw_Group_Detail(m.get(), f, 1, 0, 1), 0.0);
    Draw_Group_Plan(m.get(), f, 1, 0, 1);
    std::fclose(f);
    OLI_VIEW_RESULT result;
    ASSERT_EQ(OLI_Render_File_PNG(list.string(), tmp.string(), 80, &result), 0) << result.error;
    EXPECT_GE(result.pages, 1);
    EXPECT_TRUE(result.diagnostics.empty()) << (result.diagnostics.empty() ? "" : result.diagnostics[0]);
    if (const char* keep = std::getenv("KB_DRAWINGS_KEEP"))
        for (std::size_t i = 0; i < result.outputs.size(); ++i)
            std::filesystem::copy_file(result.outputs[i], std::string(keep) + std::to_string(i) + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
