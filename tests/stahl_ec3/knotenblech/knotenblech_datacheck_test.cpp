// Data check of the gusset-plate model: bolt generation, outline, welds of plate edges and
// profiles, bolts on welds, renumbering and the example connection.
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "base/textbytes.h"
#include "platform/system/messages.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace {

using namespace model_test;

// Runs the check into a scratch print list and returns its result and the list text.
int Check_With_List(KNOTENBLECH_MODEL* m, std::string* text, int show = 0, int level = 0) {
    FILE* f = std::tmpfile();
    const int r = Check_Model_Data(m, f, level, show);
    End_OLI_Paragraph(f);
    *text = File_Text(f);
    std::fclose(f);
    return r;
}

class DataCheck : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Register_Model_Data_Check();
    }

    // The example connection with one change, which the check must refuse: the text of its
    // print list. The model stays in `example`, as the check left it.
    std::string Refused_Example(const std::function<void(KNOTENBLECH_MODEL*)>& change) {
        example = New_Example_Model();
        change(example.get());
        std::string text;
        EXPECT_EQ(Check_With_List(example.get(), &text), 1);
        return text;
    }
    Model_Ptr example;
};

TEST_F(DataCheck, ExampleConnectionPasses) {
    auto m = New_Example_Model();
    EXPECT_EQ(Check_Model_Data(m.get(), nullptr, 0, 0), 0);
    // Rectangle 200 x 300 as four corners (0, l), (b, l), (b, 0), (0, 0).
    ASSERT_EQ(m->outline_count, 4);
    const double cx[4] = {0, 200, 200, 0}, cy[4] = {300, 300, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(m->outline[i].x, cx[i]);
        EXPECT_DOUBLE_EQ(m->outline[i].y, cy[i]);
    }
    EXPECT_DOUBLE_EQ(m->outline_width, 200.0);
    EXPECT_DOUBLE_EQ(m->outline_height, 300.0);
    // M1: 2 x 2 bolts on 60 x 50 mm around (100, 220) turned by 90 degrees; generation order
    // row y = 195 first: x' = x_L - (y - y_L), y' = y_L + (x - x_L).
    const BOLT_GROUP& g = m->bolt_groups[0];
    ASSERT_EQ(g.bolt_count, 4);
    const double bx[4] = {125, 125, 75, 75}, by[4] = {190, 250, 190, 250};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(g.bolts[i].x, bx[i], 1e-9);
        EXPECT_NEAR(g.bolts[i].y, by[i], 1e-9);
        EXPECT_EQ(g.bolts[i].number, i + 1);
    }
    EXPECT_EQ(g.bolts[4].number, 0);
    // L1: load-transfer weld along edge 2 from (200, 0) to (0, 0); numbering goes on after the bolts.
    const WELD_GROUP& w = m->weld_groups[0];
    ASSERT_EQ(w.end_point_count, 2);
    EXPECT_DOUBLE_EQ(w.end_points[0].x, 200.0);
    EXPECT_DOUBLE_EQ(w.end_points[1].x, 0.0);
    EXPECT_EQ(w.end_points[0].number, 5);
    EXPECT_EQ(w.end_points[1].number, 6);
    EXPECT_DOUBLE_EQ(w.load_x, 100.0);
    EXPECT_DOUBLE_EQ(w.angle, 180.0);
    EXPECT_DOUBLE_EQ(w.weld_length, 200.0);
    EXPECT_EQ(m->has_load_transfer_groups, 1);
    // Finite-element settings without expert mode follow E of the plate.
    EXPECT_DOUBLE_EQ(m->point_support_stiffness, 100.0 * m->plate.material.E);
    EXPECT_EQ(m->fe_bolt_load_mode, 1);
}

TEST_F(DataCheck, BoltsOnACircle) {
    struct Case {
        double angle, x0, y0, x1, y1;
    };
    // Bolt k at (x_L + r sin(2 pi k/n), y_L + r cos(2 pi k/n)), then turned about L by the angle.
    const Case cases[] = {
        {0.0, 100.0, 130.0, 100.0 + 30.0 * std::sin(std::numbers::pi / 3),
         100.0 + 30.0 * std::cos(std::numbers::pi / 3)},  // (25.98, 15)
        {90.0, 70.0, 100.0, 100.0 - 15.0, 100.0 + 25.980762113533},
    };
    for (const Case& c : cases) {
        auto m = New_Example_Model();
        BOLT_GROUP& g = m->bolt_groups[0];
        g.arrangement = BOLTS_CIRCLE;
        g.circle_count = 6;
        g.circle_radius = 30;
        g.load_x = g.load_y = 100;
        g.angle = c.angle;
        Check_Model_Data(m.get(), nullptr, 0, 0);
        ASSERT_EQ(g.bolt_count, 6);
        EXPECT_NEAR(g.bolts[0].x, c.x0, 1e-9) << c.angle;
        EXPECT_NEAR(g.bolts[0].y, c.y0, 1e-9) << c.angle;
        EXPECT_NEAR(g.bolts[1].x, c.x1, 1e-6) << c.angle;
        EXPECT_NEAR(g.bolts[1].y, c.y1, 1e-6) << c.angle;
    }
}

TEST_F(DataCheck, StaggeredRowsShiftByAQuarterSpacing) {
    auto m = New_Example_Model();
    BOLT_GROUP& g = m->bolt_groups[0];
    g.angle = 0;
    g.staggered = 1;
    Check_Model_Data(m.get(), nullptr, 0, 0);
    // x spacing 60, rows at y = 195 (row 0, -15) and 245 (row 1, +15).
    EXPECT_NEAR(g.bolts[0].x, 55.0, 1e-9);
    EXPECT_NEAR(g.bolts[2].x, 85.0, 1e-9);
    EXPECT_NEAR(g.bolts[2].y, 245.0, 1e-9);
}

TEST_F(DataCheck, TwentyOneBoltsGiveTwentyAndTheError) {
    auto m = New_Example_Model();
    BOLT_GROUP& g = m->bolt_groups[0];
    g.angle = 0;
    g.rows_x = 7;
    g.rows_y = 3;
    g.area_width = 120;
    g.area_length = 60;
    std::string text;
    EXPECT_EQ(Check_With_List(m.get(), &text, 1), 1);
    EXPECT_EQ(g.bolt_count, 20);
    EXPECT_NE(text.find("(maximale Schraubenanzahl)"), std::string::npos);
    const auto msgs = KTW_Recorded_Message_Texts();
    ASSERT_FALSE(msgs.empty());
    EXPECT_NE(msgs[0].find("maximale Schraubenanzahl erreicht"), std::string::npos);
    EXPECT_EQ(g.bolts[19].number, 20);
    EXPECT_EQ(m->weld_groups[0].end_points[0].number, 21);
}

// The free plate 300 x 500 x 15 with the bolts at (x, y), absolute, the intermediate results
// printed: the print list of the data check with every mark byte and its command letter taken
// out ("e╬\\1╬r" reads "e1").
std::string Bolt_Distance_Lines(const std::vector<std::pair<double, double>>& xy) {
    auto m = New_Example_Model();
    m->plate.t = 15.0;
    m->plate.b = 300.0;
    m->plate.l = 500.0;
    m->print_settings.intermediate_results = 1;
    BOLT_GROUP& g = m->bolt_groups[0];
    g.has_profile = 0;
    g.arrangement = BOLTS_FREE;
    g.relative_to_load_point = 0;
    g.centre_load_point = 1;
    g.bolt_count = static_cast<int>(xy.size());
    for (int k = 0; k < g.bolt_count; ++k) g.bolts[k] = {k + 1, xy[k].first, xy[k].second};
    std::string text;
    EXPECT_EQ(Check_With_List(m.get(), &text, 0, 1), 0) << text;
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) == 0xCE) {
            ++i;
            continue;
        }
        plain += text[i];
    }
    return plain;
}

// Plate 300 x 500 x 15: EN 1993-1-8 Table 3.3 limits e1, e2 to 4 t + 40 mm = 100 mm where the
// plate is exposed to the weather or corrosive influences. The corners of the rectangle are
// 1 (0, 500), 2 (300, 500), 3 (300, 0), 4 (0, 0): edge 1-2 at the top, 2-3 on the right, 3-4 at
// the bottom, 4-1 on the left. Each bolt is named for every free edge it faces (no other bolt
// between, within 45 degrees of its way to the edge) that lies farther than 100 mm, not only
// for its nearest edge. Information only: the check passes.
TEST_F(DataCheck, MaximumEdgeDistanceForEveryFreeEdgeABoltFaces) {
    const std::string side_1 = textbytes::Utf8_To_Cp(
        "e = 150.0 mm zum Rand 2-3 > 4.t + 40 mm = 100.0 mm (größter Randabstand, wenn das "
        "Bauteil der Witterung oder korrosiven Einflüssen ausgesetzt ist)");
    // Three bolts in a row at x = 150, y = 50, 120, 190. Every one lies 150 mm from both side
    // edges with nothing between: all three are named there (before, bolt 2 was not, its
    // nearest edge being the lower one at 120 mm, which bolt 1 holds). Bolt 3 also faces the
    // top at 500 - 190 = 310 mm; bolt 2 has bolts 1 and 3 between it and the ends.
    {
        const std::string plain = Bolt_Distance_Lines({{150, 50}, {150, 120}, {150, 190}});
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NE(plain.find("Schraube " + std::to_string(k) + ": " + side_1), std::string::npos) << k << plain;
            EXPECT_NE(plain.find("Schraube " + std::to_string(k) + ": e = 150.0 mm zum Rand 4-1 >"), std::string::npos)
                << k;
        }
        EXPECT_NE(plain.find("Schraube 3: e = 310.0 mm zum Rand 1-2 >"), std::string::npos) << plain;
        EXPECT_EQ(plain.find("Schraube 2: e = 120.0 mm zum Rand"), std::string::npos) << plain;
        EXPECT_EQ(plain.find("Schraube 2: e = 370.0 mm zum Rand"), std::string::npos) << plain;
        // Bolt 1, 50 mm from the lower edge, keeps its minimum test.
        EXPECT_NE(plain.find("Schraube 1: e1 = 50.0 mm"), std::string::npos) << plain;
        // The spacing keeps its maximum min(14 t, 200 mm) = 200 mm.
        const std::size_t p2 = plain.find("Schraube 2: p1 = 70.0 mm");
        ASSERT_NE(p2, std::string::npos) << plain;
        EXPECT_NE(plain.substr(p2, plain.find('\n', p2) - p2).find("min(14"), std::string::npos) << plain;
        // No line of a bolt names a maximum on its minimum line any more.
        EXPECT_EQ(plain.find("mm,  e1 = "), std::string::npos) << plain;
    }
    // Three bolts in a line across at y = 250, x = 40, 150, 260: the inner bolt has the outer
    // ones between it and the side edges (150 mm across): not named there; it faces the top and
    // the bottom at 250 mm with nothing between and is named for the top. The bottom edge 3-4
    // carries the example's edge weld L1: no free edge, no gap to open there, not named. The
    // outer bolts lie 40 mm from their side edges and 220 mm from the far ones behind the inner
    // bolt.
    {
        const std::string plain = Bolt_Distance_Lines({{40, 250}, {150, 250}, {260, 250}});
        EXPECT_EQ(plain.find("Schraube 2: e = 150.0 mm"), std::string::npos) << plain;
        EXPECT_NE(plain.find("Schraube 2: e = 250.0 mm zum Rand 1-2 >"), std::string::npos) << plain;
        EXPECT_EQ(plain.find("zum Rand 3-4"), std::string::npos) << plain;
        EXPECT_EQ(plain.find("e = 220.0 mm"), std::string::npos) << plain;
        EXPECT_EQ(plain.find("e = 40.0 mm zum Rand"), std::string::npos) << plain;
    }
}

// The connection profile: a flat bar 200 x 10 on one face of the 12 mm plate (t = 10 mm governs:
// 4 t + 40 mm = 80 mm), two M16 along its axis at u = -30 and +30 (l_x = 60), the bar ending
// delta_l = 70 mm before the load point. Across, each bolt lies 100 mm from both edges of the
// bar with nothing between: each is named for both (before, only the smallest distance across
// was tested, once). Along, the end bolt lies 40 mm from the bar's end; the other one 100 mm,
// behind it, is not named.
TEST_F(DataCheck, MaximumEdgeDistanceForEveryFreeEdgeOfTheProfile) {
    auto m = New_Example_Model();
    m->plate.t = 12.0;
    m->plate.b = 300.0;
    m->plate.l = 500.0;
    m->print_settings.intermediate_results = 1;
    m->fastener.size = 5;  // M16
    BOLT_GROUP& g = Set_Regular_Bolt_Group(m.get(), 0, 150, 300, 90, 2, 1);
    g.area_width = 60;
    g.area_length = 0;
    g.has_profile = 1;
    Set_Profile(&g.profile, PROFILE_FLACHSTAHL, 200, 10, 0, 0);
    g.both_sided = 0;
    g.delta_l = 70;
    g.delta_b = 0;
    std::string text;
    Check_With_List(m.get(), &text, 0, 1);
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) == 0xCE) {
            ++i;
            continue;
        }
        plain += text[i];
    }
    const std::size_t profile = plain.find(textbytes::Utf8_To_Cp("Schraubenabstände am Anschlussprofil"));
    const std::size_t plate = plain.find(textbytes::Utf8_To_Cp("Minimale Abstände der Schrauben auf dem Knotenblech"));
    ASSERT_NE(profile, std::string::npos) << plain;
    ASSERT_NE(plate, std::string::npos) << plain;
    const std::string bar = plain.substr(profile, plate - profile);
    const std::string across = "e = 100.0 mm zum Profilrand > 4.t + 40 mm = 80.0 mm";
    for (const char* bolt : {"Schraube 1: ", "Schraube 2: "}) {
        const std::size_t first = bar.find(bolt + across);
        ASSERT_NE(first, std::string::npos) << bolt << bar;
        EXPECT_NE(bar.find(bolt + across, first + 1), std::string::npos) << bolt << bar;
    }
    EXPECT_EQ(bar.find("zum Profilende"), std::string::npos) << bar;
}

TEST_F(DataCheck, ZeroSpacingAreaIsAnError) {
    const std::string text = Refused_Example([](KNOTENBLECH_MODEL* m) { m->bolt_groups[0].area_width = 0; });
    EXPECT_NE(text.find("(Schraubenabstände)"_cp), std::string::npos);
}

TEST_F(DataCheck, RectangleWithoutWidthStillGetsFourCorners) {
    const std::string text = Refused_Example([](KNOTENBLECH_MODEL* m) { m->plate.b = 0; });
    EXPECT_EQ(example->outline_count, 4);
    EXPECT_NE(text.find("(Knotenblech)"), std::string::npos);
}

// A rectangle keeps the numbers of its corners where they tell the corners apart; where they do
// not (a new model's cleared corners are all 1, so its edge would read "1-1"), the corners are
// numbered 1 to 4 in their order.
TEST_F(DataCheck, RectangleCornersAreNumberedWhereTheirNumbersDoNotTellThemApart) {
    struct Case {
        int given[4];
        int expected[4];
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, {1, 2, 3, 4}},
        {{1, 2, 2, 4}, {1, 2, 3, 4}},
        {{10, 20, 30, 40}, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        auto m = New_Model();
        m->outline_kind = OUTLINE_RECTANGLE;
        m->plate.t = 10;
        m->plate.b = 300;
        m->plate.l = 400;
        for (int i = 0; i < 4; ++i) m->outline[i].number = c.given[i];
        std::string text;
        Check_With_List(m.get(), &text);
        ASSERT_EQ(m->outline_count, 4);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(m->outline[i].number, c.expected[i]) << c.given[0] << " corner " << i;
    }
}

TEST_F(DataCheck, OutlineErrorsShowOnlyAsMessages) {
    auto m = New_Example_Model();
    m->outline_kind = OUTLINE_POLYGON;
    m->outline_count = 4;
    // A bow tie: edge 1-2 crosses edge 3-4.
    const double x[4] = {0, 200, 0, 200}, y[4] = {0, 300, 300, 0};
    for (int i = 0; i < 4; ++i) {
        m->outline[i].x = x[i];
        m->outline[i].y = y[i];
    }
    std::string text;
    EXPECT_EQ(Check_With_List(m.get(), &text, 1), 1);
    EXPECT_EQ(text.find("Kanten"), std::string::npos);
    const auto msgs = KTW_Recorded_Message_Texts();
    ASSERT_EQ(msgs.size(), 1u);  // later errors show no box after an outline error
    EXPECT_NE(msgs[0].find("Blech: Kanten 1-2 und 3-4 sind parallel oder schneiden sich"), std::string::npos);
}

TEST_F(DataCheck, EqualCornersAreReported) {
    auto m = New_Example_Model();
    m->outline_kind = OUTLINE_POLYGON;
    m->outline_count = 5;
    const double x[5] = {0, 200, 200, 200, 0}, y[5] = {0, 0, 300, 300.05, 300};
    for (int i = 0; i < 5; ++i) {
        m->outline[i].x = x[i];
        m->outline[i].y = y[i];
    }
    std::string text;
    EXPECT_EQ(Check_With_List(m.get(), &text, 1), 1);
    bool corner = false;
    for (const auto& s : KTW_Recorded_Message_Texts())
        corner = corner || s.find("Blech: Knoten 3 und 4 liegen aufeinander") != std::string::npos ||
                 s.find("Blech: Kanten") != std::string::npos;
    EXPECT_TRUE(corner);
}

TEST_F(DataCheck, PlateEdgeIndexBeyondTheOutlineTakesTheLastEdge) {
    auto m = New_Example_Model();
    m->weld_groups[0].plate_edge = 7;
    EXPECT_EQ(Check_Model_Data(m.get(), nullptr, 0, 0), 0);
    const WELD_GROUP& w = m->weld_groups[0];
    EXPECT_EQ(w.plate_edge, 3);
    ASSERT_EQ(w.end_point_count, 2);
    // Corner 3 (0, 0) to corner 0 (0, 300).
    EXPECT_DOUBLE_EQ(w.end_points[0].y, 0.0);
    EXPECT_DOUBLE_EQ(w.end_points[1].y, 300.0);
    EXPECT_DOUBLE_EQ(w.load_y, 150.0);
    EXPECT_DOUBLE_EQ(w.angle, 90.0);
}

TEST_F(DataCheck, ProfileWeldsFormOnePathAroundTheProfileEnd) {
    auto m = New_Example_Model();
    m->bolt_groups[0].state = GROUP_OFF;
    WELD_GROUP& w = m->weld_groups[1];
    w.state = GROUP_LOAD_INTRODUCTION;
    w.weld_kind = WELDS_PROFILE;  // flat bar 100 x 10: b_1 = b_2 = 50
    w.load_x = 100;
    w.load_y = 250;
    w.angle = 90;
    w.delta_l = 50;
    w.end_weld = 1;
    EXPECT_EQ(Check_Model_Data(m.get(), nullptr, 0, 0), 0);
    EXPECT_NEAR(w.b_1, 50.0, 1e-9);
    ASSERT_EQ(w.end_point_count, 6);
    // Profile end E = (100, 200); right side reversed (150, 300) -> (150, 200), end weld
    // (150, 200) -> (50, 200), left side (50, 200) -> (50, 300), cut at the plate's top edge.
    const double x[6] = {150, 150, 150, 50, 50, 50}, y[6] = {300, 200, 200, 200, 200, 300};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(w.end_points[i].x, x[i], 1e-6) << i;
        EXPECT_NEAR(w.end_points[i].y, y[i], 1e-6) << i;
    }
    EXPECT_NEAR(w.weld_length, 300.0, 1e-6);
}

TEST_F(DataCheck, ProfileOutsideThePlateGetsNoWelds) {
    auto m = New_Example_Model();
    WELD_GROUP& w = m->weld_groups[1];
    w.state = GROUP_LOAD_INTRODUCTION;
    w.weld_kind = WELDS_PROFILE;
    w.load_x = 1000;
    w.load_y = 1000;
    w.angle = 0;
    EXPECT_EQ(Check_Model_Data(m.get(), nullptr, 0, 0), 0);
    EXPECT_EQ(w.end_point_count, 0);
}

TEST_F(DataCheck, BoltLyingOnAFilletWeld) {
    auto m = New_Example_Model();
    m->plate_kind = PLATE_KIND_FREE;  // keeps the free weld group
    WELD_GROUP& w = m->weld_groups[1];
    w.state = GROUP_LOAD_INTRODUCTION;
    w.weld_kind = WELDS_FREE;
    w.end_point_count = 2;
    w.end_points[0] = {1, 20, 245};
    w.end_points[1] = {1, 180, 245};
    std::string text;
    EXPECT_EQ(Check_With_List(m.get(), &text, 1), 1);
    EXPECT_NE(text.find("(Schraube auf Kehlnaht)"), std::string::npos);
    bool shown = false;
    for (const auto& s : KTW_Recorded_Message_Texts())
        shown = shown || s.find("Eine Schraube der Gruppe M1 liegt auf einer Naht der Gruppe L2") != std::string::npos;
    EXPECT_TRUE(shown);
}

TEST_F(DataCheck, LoadPointOutsideProfileIsReportedButUsable) {
    auto m = New_Example_Model();
    m->bolt_groups[0].delta_b = 60;  // beyond b_1 = 50 of the flat bar
    // The bolts then stand off the bar, which the distance test refuses; here only the load
    // point is wrong.
    m->bolt_spacing_check = 0;
    std::string text;
    EXPECT_EQ(Check_With_List(m.get(), &text), 0);
    EXPECT_NE(text.find("(Lastpunkt)"), std::string::npos);
}

TEST_F(DataCheck, DetailingBelowTable33IsRefused) {
    // The example: 2 x 2 M12 (d0 = 13) on the flat bar 100 x 10 and the plate 200 x 300, the load
    // point at (100, 220), the member axis along global y. EN 1993-1-8 Table 3.3 minima:
    // e1, e2 >= 1.2 d0 = 15.6 mm, p1 >= 2.2 d0 = 28.6 mm, p2 >= 2.4 d0 = 31.2 mm.
    enum What { END_DISTANCE, EDGE_ACROSS, SPACING_ALONG, SPACING_ACROSS, PLATE_EDGE };
    struct Case {
        What what;
        double value;
        int error;
        const char* topic;  // expected topic (null: none)
    } cases[] = {
        {END_DISTANCE, 45, 1, "(Rand- und Lochabstände am Anschlussprofil)"},   // e1 = 45 - 30 = 15
        {END_DISTANCE, 46, 0, nullptr},                                         // e1 = 16
        {EDGE_ACROSS, 70, 1, "(Rand- und Lochabstände am Anschlussprofil)"},    // e2 = 50 - 35 = 15
        {EDGE_ACROSS, 68, 0, nullptr},                                          // e2 = 16
        {SPACING_ALONG, 28, 1, "(Rand- und Lochabstände am Anschlussprofil)"},  // p1 = 28
        {SPACING_ALONG, 29, 0, nullptr},
        {SPACING_ACROSS, 31, 1, "(Rand- und Lochabstände auf dem Knotenblech)"},  // p2 = 31 (>= 2.2 d0)
        {SPACING_ACROSS, 32, 0, nullptr},
        {PLATE_EDGE, 40, 1, "(Rand- und Lochabstände auf dem Knotenblech)"},  // bolts at x = 15
        {PLATE_EDGE, 41, 0, nullptr},                                         // x = 16
    };
    for (const Case& c : cases) {
        auto m = New_Example_Model();
        BOLT_GROUP& g = m->bolt_groups[0];
        switch (c.what) {
            case END_DISTANCE: g.delta_l = c.value; break;
            case EDGE_ACROSS: g.area_length = c.value; break;
            case SPACING_ALONG: g.area_width = c.value; break;
            case SPACING_ACROSS: g.area_length = c.value; break;
            case PLATE_EDGE: g.load_x = c.value; break;
        }
        std::string text;
        KTW_Clear_Recorded_Messages();
        EXPECT_EQ(Check_With_List(m.get(), &text, 1), c.error) << c.what << " " << c.value;
        if (c.topic) {
            EXPECT_NE(text.find(textbytes::Utf8_To_Cp(c.topic)), std::string::npos) << c.what << " " << c.value;
            EXPECT_FALSE(KTW_Recorded_Message_Texts().empty()) << c.what;
        }
    }
    // Spacings across the force are held to 2.4 d0 on the profile as well.
    auto m = New_Example_Model();
    m->bolt_groups[0].area_length = 31;
    std::string text;
    Check_With_List(m.get(), &text);
    EXPECT_NE(text.find("(Rand- und Lochabstände am Anschlussprofil)"_cp), std::string::npos);
}

TEST_F(DataCheck, AngleWithABoltLineOnItsHeelIsRefused) {
    // Rolled L 100 x 10 (r = 12) connected by leg 1 with one bolt line of two M12 (d0 = 13).
    // The flat part of the leg that takes a hole lies between t + r + d0/2 = 10 + 12 + 6.5 =
    // 28.5 mm from the heel and the edge distance 1.2 d0 = 15.6 mm from the toe: 84.4 mm.
    struct Case {
        double w;  // bolt line from the heel
        int error;
    } cases[] = {{8, 1}, {28, 1}, {29, 0}, {55, 0}, {84, 0}, {85, 1}};
    for (const Case& c : cases) {
        auto m = New_Example_Model();
        BOLT_GROUP& g = m->bolt_groups[0];
        STEEL_PROFILE& p = g.profile;
        p.mode = PROFILE_MODE_PARAMETRISED;
        p.type = PROFILE_L;
        p.h = p.b_fo = 100;
        p.t_w = p.t_fo = 10;
        p.rolled = 1;
        p.r = 12;
        p.r_2 = 6;
        g.both_sided = 0;
        g.rows_y = 1;
        g.area_length = 0;
        Check_Model_Data(m.get(), nullptr, 0, 0);  // derives b_1 and b_2 of the angle
        // b_2 is the distance from the centroid to the heel, the catalogue's e = 28.2 mm; the
        // bolt line lies delta_b from the centroid towards the toe.
        EXPECT_NEAR(g.b_2, 28.2, 0.1);
        g.delta_b = c.w - g.b_2;
        std::string text;
        KTW_Clear_Recorded_Messages();
        EXPECT_EQ(Check_With_List(m.get(), &text, 1), c.error) << c.w;
        EXPECT_EQ(text.find("(Anreißmaß)"_cp) != std::string::npos, c.error == 1) << c.w;
        if (c.w == 8) {
            const auto texts = KTW_Recorded_Message_Texts();
            ASSERT_FALSE(texts.empty());
            EXPECT_NE(texts.front().find("Schraubengruppe M1: Anreißmaß w = 8.0 mm vom Winkelrücken liegt nicht auf "
                                         "dem ebenen Teil des Schenkels (28.5 mm bis 84.4 mm)"_cp),
                      std::string::npos)
                << texts.front();
        }
    }
}

TEST_F(DataCheck, BoltOutsideThePlate) {
    const std::string text = Refused_Example([](KNOTENBLECH_MODEL* m) { m->bolt_groups[0].load_y = 290; });
    EXPECT_NE(text.find("(Schraubenachse außerhalb des Knotenblechs)"_cp), std::string::npos);
}

TEST_F(DataCheck, OwnFastenerStaysWithoutUniformFastener) {
    auto m = New_Example_Model();
    m->uniform_fastener = 0;
    m->bolt_groups[0].fastener.size = 6;  // M16 instead of the uniform M12
    m->bolt_groups[0].thread_in_shear_plane = 0;
    Check_Model_Data(m.get(), nullptr, 0, 0);
    EXPECT_EQ(m->bolt_groups[0].fastener.size, 6);
    EXPECT_EQ(m->bolt_groups[0].thread_in_shear_plane, 0);
    EXPECT_EQ(m->bolt_groups[0].uses_uniform_fastener, 0);
}

TEST_F(DataCheck, ModelReaderHookRunsTheCheck) {
    auto m = New_Model();
    m->outline_kind = OUTLINE_RECTANGLE;
    m->plate.b = 100;
    m->plate.l = 50;
    m->plate.t = 10;  // a fresh model has no thickness, which the check refuses
    EXPECT_EQ(Run_Model_Data_Check(m.get(), nullptr, 0, 0), 0);
    EXPECT_EQ(m->outline_count, 4);
}

TEST_F(DataCheck, WasherReachAroundAFilletWeld) {
    // M20 HV: washer d_p = 37 mm; a = 4 mm: the weld's rectangle reaches r = d_p/2 + a sqrt 2 =
    // 18.5 + 5.66 = 24.16 mm to both sides. Bolts of M1 stand at y = 190 and 250.
    struct Case {
        double distance;
        int error;
    };
    for (const Case& c : {Case{5.0, 1}, Case{24.1, 1}, Case{24.3, 0}}) {
        auto m = New_Example_Model();
        Set_Fastener_Defaults(&m->fastener);
        // M20 on the example's 60 x 50 mm layout is below EN 1993-1-8 Table 3.3 (p2 = 50 <
        // 2.4 d0 = 52.8 mm); this test is about the washer only.
        m->bolt_spacing_check = 0;
        m->plate_kind = PLATE_KIND_FREE;
        WELD_GROUP& w = m->weld_groups[1];
        w.state = GROUP_LOAD_INTRODUCTION;
        w.weld_kind = WELDS_FREE;
        w.end_point_count = 2;
        w.end_points[0] = {1, 20, 190 - c.distance};
        w.end_points[1] = {1, 180, 190 - c.distance};
        std::string text;
        EXPECT_EQ(Check_With_List(m.get(), &text), c.error) << c.distance;
        EXPECT_DOUBLE_EQ(m->bolt_groups[0].fastener.d_p, 37.0);
        EXPECT_EQ(text.find("(Schraube auf Kehlnaht)") != std::string::npos, c.error == 1) << c.distance;
    }
}

TEST_F(DataCheck, HollowProfileHasNoEndWeldAndIsBothSided) {
    auto m = New_Example_Model();
    m->bolt_groups[0].state = GROUP_OFF;
    WELD_GROUP& w = m->weld_groups[1];
    w.state = GROUP_LOAD_INTRODUCTION;
    w.weld_kind = WELDS_PROFILE;
    Init_Steel_Profile(&w.profile);
    w.profile.type = PROFILE_ROHR;
    w.profile.h = 60;
    w.profile.t_w = 5;
    w.load_x = 100;
    w.load_y = 250;
    w.angle = 90;
    w.delta_l = 50;
    w.end_weld = 1;
    w.both_sided = 0;
    Check_Model_Data(m.get(), nullptr, 0, 0);
    EXPECT_EQ(w.end_weld, 0);
    EXPECT_EQ(w.both_sided, 1);
    EXPECT_EQ(w.weld.full_penetration, 1);
    EXPECT_NEAR(w.b_1, 30.0, 1e-9);
    ASSERT_EQ(w.end_point_count, 4);  // the two side welds, no end weld
    EXPECT_NEAR(w.end_points[0].x, 130.0, 1e-9);
    EXPECT_NEAR(w.end_points[0].y, 200.0, 1e-9);
    EXPECT_NEAR(w.end_points[1].y, 300.0, 1e-9);
}

TEST_F(DataCheck, ExpertFiniteElementSettingsAreClamped) {
    struct Case {
        double density, density_after, refinement, refinement_after;
    };
    const Case cases[] = {{0.5, 0.0, -1.0, 0.0}, {0.995, 1.0, 0.5, 1.0}, {2.5, 2.5, 2.0, 2.0}, {5.0, 3.0, 4.0, 3.0}};
    for (const Case& c : cases) {
        auto m = New_Example_Model();
        m->fe_expert_settings = 1;
        m->fe_mesh_density = c.density;
        m->fe_line_refinement = c.refinement;
        m->point_support_stiffness = 0.0;
        m->load_line_stiffness_trans = 500.0;
        Check_Model_Data(m.get(), nullptr, 0, 0);
        EXPECT_DOUBLE_EQ(m->fe_mesh_density, c.density_after);
        EXPECT_DOUBLE_EQ(m->fe_line_refinement, c.refinement_after);
        EXPECT_DOUBLE_EQ(m->point_support_stiffness, 100.0 * m->plate.material.E);
        EXPECT_DOUBLE_EQ(m->load_line_stiffness_trans, 500.0);  // entered values stay
    }
}

}  // namespace

// "Blech mit Bohrungen" leaves out M1's connection profile; "Knotenblech" again gives it back,
// says nothing and names no group; whatever the kind forced, the input file keeps what was
// entered, and the data check run twice is the data check run once.
TEST_F(DataCheck, APlateKindSwitchedThereAndBackLeavesTheGroupsAsEntered) {
    auto m = New_Example_Model();
    ASSERT_EQ(m->bolt_groups[0].has_profile, 1);
    const std::string entered = Model_Text(m.get());
    m->plate_kind = PLATE_KIND_HOLES;
    Check_Model_Data(m.get(), nullptr, 0, 0);
    EXPECT_EQ(m->bolt_groups[0].has_profile, 0);
    const std::vector<std::string> holes = Describe_Plate_Kind_Changes(m.get());
    ASSERT_EQ(holes.size(), 1u);
    EXPECT_EQ(holes[0], "Gruppe M1: ohne Anschlussprofil");
    Check_Model_Data(m.get(), nullptr, 0, 0);
    EXPECT_EQ(Describe_Plate_Kind_Changes(m.get()), holes);
    // Whatever the kind forced, the file holds the profile as entered.
    const std::string holes_written = Model_Text(m.get());
    EXPECT_EQ(m->bolt_groups[0].has_profile, 0);  // the writer put the forced value back
    EXPECT_NE(holes_written.find("\n 1 50.000000 50.000000 0.000000 70.000000 0 0\n"), std::string::npos);
    m->plate_kind = PLATE_KIND_GUSSET;
    Check_Model_Data(m.get(), nullptr, 0, 0);
    EXPECT_EQ(m->bolt_groups[0].has_profile, 1);
    EXPECT_TRUE(Describe_Plate_Kind_Changes(m.get()).empty());
    EXPECT_EQ(Model_Text(m.get()), entered);
    // The groups switched off keep what they hold, whatever kind forced on them; and what is
    // changed under a kind (a weld group made an edge weld) stays.
    m->bolt_groups[1].has_profile = 1;
    m->weld_groups[1].weld_kind = WELDS_FREE;
    for (int kind : {PLATE_KIND_HOLES, PLATE_KIND_CONNECTING, PLATE_KIND_GUSSET, PLATE_KIND_HOLES}) {
        m->plate_kind = kind;
        Check_Model_Data(m.get(), nullptr, 0, 0);
        Check_Model_Data(m.get(), nullptr, 0, 0);
    }
    m->plate_kind = PLATE_KIND_FREE;
    Check_Model_Data(m.get(), nullptr, 0, 0);
    EXPECT_EQ(m->bolt_groups[1].has_profile, 1);
    EXPECT_EQ(m->weld_groups[1].weld_kind, WELDS_FREE);
    m->plate_kind = PLATE_KIND_GUSSET;
    Check_Model_Data(m.get(), nullptr, 0, 0);  // L2 forced onto its profile
    m->weld_groups[1].weld_kind = WELDS_PLATE_EDGE;
    Check_Model_Data(m.get(), nullptr, 0, 0);
    EXPECT_EQ(m->weld_groups[1].weld_kind, WELDS_PLATE_EDGE);
}
