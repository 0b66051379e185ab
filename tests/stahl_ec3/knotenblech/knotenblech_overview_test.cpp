// Overview drawing of the connection: scale, head, plate outline, bolts, captions, plot file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/textbytes.h"
#include "material/ctools.h"
#include "printlist/oliside.h"
#include "stahl_ec3/knotenblech/knotenblech_check.h"
#include "stahl_ec3/knotenblech/knotenblech_overview.h"
#include "model_fixture.h"

using namespace model_test;

namespace {

class Overview : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Register_Model_Data_Check();
    }
    // The block the overview writes, and its result.
    std::string Draw(KNOTENBLECH_MODEL* m, double scale, double* result, const char* plot = nullptr) {
        FILE* f = std::tmpfile();
        *result = Draw_Connection_Overview_to_Plot(m, f, plot, scale);
        std::string s = File_Text(f);
        std::fclose(f);
        return s;
    }
};

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

std::string Fmt(const char* format, double a, double b) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

int Count(const std::string& s, const std::string& part) {
    int n = 0;
    for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
    return n;
}

// The example: plate 200 x 300, bolt group M1 on a flat bar at (100, 220) along +y, weld L1.
TEST_F(Overview, ExampleScaleOutlineAndBolts) {
    auto m = New_Example_Model();
    ASSERT_DOUBLE_EQ(m->outline_width, 200.0);
    ASSERT_DOUBLE_EQ(m->outline_height, 300.0);
    double r = 0;
    const std::string s = Draw(m.get(), 0.0, &r);
    // The profile strip of M1 reaches the plate diagonal sqrt(200^2 + 300^2) = 360.555 beyond the
    // load point: ymax = 220 + 360.555 = 580.555; 580.555 mm into 20 cm needs k = ceil(100 *
    // 580.555 / 20) = 2903, s = 100 / 2903 cm per mm, one page cm = 29.03 mm -> 29.
    EXPECT_DOUBLE_EQ(r, 29.0);
    const double sc = 100.0 / 2903.0, mm = 29.03, sh = 0.01 * mm;
    EXPECT_EQ(s.rfind("#SHOWGRAFIC\n", 0), 0u);
    EXPECT_FALSE(Contains(s, "Maßstab"_cp.c_str()));
    // Head: x from -m to 200 + m, y from 580.555 + m to -m, in page cm.
    EXPECT_TRUE(Contains(s, "\n-1.000000 " + Fmt("%f %f -1.000000\n", (200 + mm) * sc,
                                                 (220 + std::sqrt(200.0 * 200 + 300 * 300) + mm) * sc)));
    // The plate outline at whole millimetres, moved by 0.01 m: corners (0,300) (200,300) (200,0) (0,0).
    EXPECT_TRUE(Contains(s, "\n 20  43\n 18 4 " + Fmt("%f %f ", sh * sc, (300 + sh) * sc) +
                                Fmt("%f %f ", (200 + sh) * sc, (300 + sh) * sc) +
                                Fmt("%f %f ", (200 + sh) * sc, sh * sc) + Fmt("%f %f \n", sh * sc, sh * sc)));
    // Every bolt: its washer circle (16 corners, the first straight above the centre) in the bolt pen.
    const BOLT_GROUP& g = m->bolt_groups[0];
    ASSERT_EQ(g.bolt_count, 4);
    const double r_p = g.fastener.washers == 2 ? std::round(g.fastener.d_p / 2) : 0.0;
    ASSERT_GT(r_p, 0.0);
    for (int b = 0; b < g.bolt_count; ++b) {
        const double x = std::round(g.bolts[b].x) + sh, y = std::round(g.bolts[b].y) + sh;
        EXPECT_TRUE(Contains(s, " 18 16 " + Fmt("%f %f ", x * sc, (y + r_p) * sc))) << "bolt " << b;
    }
    EXPECT_EQ(Count(s, "\n 20  59\n 18 16 "), 4);
    // Group marks, corner numbers, label of the flat bar, captions; the block is closed.
    for (const char* text : {"«M1»"_cp.c_str(), "«L1»"_cp.c_str(), "«1»"_cp.c_str(), "«4»"_cp.c_str(),
                             "«Blech 100x10 (beids.)»"_cp.c_str(), "«Stahlgüte S235»"_cp.c_str(),
                             "«Schrauben M12,10.9»"_cp.c_str()})
        EXPECT_TRUE(Contains(s, text)) << textbytes::Cp_To_Utf8(text);
    EXPECT_EQ(s.substr(s.size() - 4), " -1\n");
    // The drawing area: the box widened by 0.01 m.
    const OVERVIEW_DRAWING_AREA& a = Get_Overview_Drawing_Area();
    EXPECT_NEAR(a.xmin, -sh, 1e-9);
    EXPECT_NEAR(a.xmax, 200 + sh, 1e-9);
}

TEST_F(Overview, UserScaleTenGivesHundredAndCaption) {
    auto m = New_Example_Model();
    double r = 0;
    const std::string s = Draw(m.get(), 10.0, &r);
    EXPECT_DOUBLE_EQ(r, 100.0);  // s = 0.1 / 10 = 0.01 cm per mm: one page cm is 100 mm
    EXPECT_TRUE(Contains(s, "Maßstab 1:10.0"_cp.c_str()));
    // Plate corner (200, 300) moved by 0.01 m = 1 mm, times 0.01.
    EXPECT_TRUE(Contains(s, Fmt(" %f %f ", 2.01, 3.01)));
}

TEST_F(Overview, NothingWithoutFileOrExtent) {
    auto m = New_Example_Model();
    EXPECT_DOUBLE_EQ(Draw_Connection_Overview_to_Plot(m.get(), nullptr, nullptr, 0.0), 0.0);
    m->outline_width = 0.0;
    m->bolt_groups[0].has_profile = 0;
    double r = 1;
    EXPECT_EQ(Draw(m.get(), 0.0, &r), "");
    EXPECT_DOUBLE_EQ(r, 0.0);
}

// A plain rectangle 400 x 300 without groups: k = ceil(100 * 400 / 14) = 2858.
TEST_F(Overview, RectangleWithoutProfilesFitsFourteenByTwenty) {
    auto m = New_Model();
    m->outline_count = 4;
    const double c[4][2] = {{0, 0}, {400, 0}, {400, 300}, {0, 300}};
    for (int i = 0; i < 4; ++i) m->outline[i] = {i + 1, c[i][0], c[i][1]};
    m->outline_width = 400;
    m->outline_height = 300;
    m->bolt_group_count = 0;
    m->weld_group_count = 0;
    double r = 0;
    const std::string s = Draw(m.get(), 0.0, &r);
    EXPECT_DOUBLE_EQ(r, 28.0);  // 28.58 mm per page cm
    EXPECT_DOUBLE_EQ(Choose_Drawing_Scale(400, 300, 14, 20, 1), 100.0 / 2858);
    EXPECT_FALSE(Contains(s, "Maßstab"_cp.c_str()));
    EXPECT_FALSE(Contains(s, "Schrauben"));
}

TEST_F(Overview, FreeBoltsAreNumberedFromTwoOn) {
    auto m = New_Example_Model();
    BOLT_GROUP& g = m->bolt_groups[0];
    g.arrangement = BOLTS_FREE;
    g.bolt_count = 1;
    double r = 0;
    std::string s = Draw(m.get(), 0.0, &r);
    const int base = Count(s, "«1»"_cp.c_str());  // the corner number 1 only
    EXPECT_EQ(Count(s, "«2»"_cp.c_str()), 1);
    g.bolt_count = 2;
    s = Draw(m.get(), 0.0, &r);
    EXPECT_EQ(Count(s, "«1»"_cp.c_str()), base + 1);
    EXPECT_EQ(Count(s, "«2»"_cp.c_str()), 2);
}

TEST(OverviewLabel, FlatBarBothSided) {
    STEEL_PROFILE p;
    Set_Default_Profile_Flachstahl(&p);
    p.h = 120;
    p.t_w = 10;
    char text[80];
    Format_Group_Profile_Label(&p, 1, text, sizeof text);
    EXPECT_STREQ(text, "Blech 120x10 (beids.)");
    Format_Group_Profile_Label(&p, 0, text, sizeof text);
    EXPECT_STREQ(text, "Blech 120x10");
    p.type = PROFILE_ROHR;
    Format_Group_Profile_Label(&p, 1, text, sizeof text);
    EXPECT_STREQ(text, "");
    char tiny[6];
    p.type = PROFILE_FLACHSTAHL;
    Format_Group_Profile_Label(&p, 1, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "Blech");
}

TEST_F(Overview, BlockIsTheSameWithAndWithoutPlotFile) {
    auto m = New_Example_Model();
    std::snprintf(position_title.id, sizeof position_title.id, "%s", "12");
    std::snprintf(position_title.title, sizeof position_title.title, "%s", "Knoten A");
    const std::string plot = (tmp / "K0012.SPF").string();
    double r1 = 0, r2 = 0, r3 = 0;
    const std::string without = Draw(m.get(), 0.0, &r1);
    const std::string with = Draw(m.get(), 0.0, &r2, plot.c_str());
    EXPECT_EQ(without, with);
    EXPECT_EQ(r1, r2);
    const std::string spf = Read_All(plot);
    EXPECT_TRUE(Contains(spf, "12: Knoten A"));
    EXPECT_TRUE(Contains(spf, "*EOI"));
    // A plot file that cannot be created leaves the block as it is.
    const std::string bad = Draw(m.get(), 0.0, &r3, (tmp / "missing" / "K.SPF").c_str());
    EXPECT_EQ(bad, without);
}

}  // namespace
