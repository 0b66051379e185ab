// The weld group's result record against its print: for several connections every value the
// group's section prints (piece forces, largest line forces, forces on the throat, the
// weld's utilisation, the long-lap factor, the group's utilisation) is the record's, and the
// record's utilisations are the ones stored in the combination's result block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "base/textbytes.h"
#include "printlist/olireport.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_calc.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
#include "stahl_ec3/knotenblech/knotenblech_weldchecks.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace {

using model_test::Model_Ptr;
using model_test::ModelTest;

class WeldGroupRecords : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Register_Model_Data_Check();
        batch_mode = 1;
    }
};

// One free weld on one face along x from 0 to 200 mm with a = 1 mm: a lap of L_j = 200 mm
// longer than 150 a = 150 mm.
void Long_Lap_Weld(KNOTENBLECH_MODEL* m) {
    WELD_GROUP& g = m->weld_groups[0];
    g.weld_kind = WELDS_FREE;
    g.both_sided = 0;
    g.end_point_count = 2;
    g.end_points[0] = {1, 0.0, 0.0};
    g.end_points[1] = {2, 200.0, 0.0};
    g.centre_load_point = 1;
    g.weld.a = 1.0;
    m->weld.a = 1.0;
}

// The number printed right after label, searched from pos; NaN when it is missing.
double Number_After(const std::string& text, std::string_view label, std::size_t pos = 0,
                    std::size_t end = std::string::npos) {
    const auto at = text.find(label, pos);
    if (at == std::string::npos || at >= end) return std::nan("");
    return std::strtod(text.c_str() + at + label.size(), nullptr);
}

// Every "U╬\╬r = " value between pos and end: the largest.
double Largest_U(const std::string& text, std::size_t pos, std::size_t end) {
    const std::string label = std::string("U╬\\╬r = "_cp);
    double u = std::nan("");
    for (auto at = text.find(label, pos); at != std::string::npos && at < end; at = text.find(label, at + 1)) {
        const double v = std::strtod(text.c_str() + at + label.size(), nullptr);
        u = std::isnan(u) ? v : std::max(u, v);
    }
    return u;
}

struct Case {
    const char* name;
    std::function<void(KNOTENBLECH_MODEL*)> set_up;
    bool long_lap;
};

TEST_F(WeldGroupRecords, EveryPrintedValueIsTheRecords) {
    const Case cases[] = {
        {"edge, directional, along", [](KNOTENBLECH_MODEL* m) { m->weld_method = 0; }, false},
        {"edge, simplified, across",
         [](KNOTENBLECH_MODEL* m) {
             m->weld_method = 1;
             m->load_table.rows[0].fy = m->load_table.rows[0].fx;
             m->load_table.rows[0].fx = 0.0;
         },
         false},
        {"edge, directional, with moment",
         [](KNOTENBLECH_MODEL* m) {
             m->weld_method = 0;
             m->load_table.rows[0].fy = 0.5 * m->load_table.rows[0].fx;
             m->load_table.rows[0].mz = 2e6;
         },
         false},
        {"one free weld on one face, long lap, simplified",
         [](KNOTENBLECH_MODEL* m) {
             m->weld_method = 1;
             Long_Lap_Weld(m);
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Model_Ptr m = model_test::New_Edge_Weld_Model();
        k.set_up(m.get());
        Calc_Knotenblech(m.get(), nullptr);
        ASSERT_GE(m->lk_count, 1);
        for (int lk = 1; lk <= m->lk_count; ++lk) {
            WELD_GROUP_CHECK_RESULT r;
            ASSERT_EQ(Compute_Weld_Group(m.get(), 0, lk, &r), 1);
            ASSERT_EQ(r.weld_check, 1);
            EXPECT_EQ(r.long_lap, k.long_lap ? 1 : 0);
            const WELD_GROUP_RESULTS& res = m->lk_results[lk - 1].weld_groups[0];
            ASSERT_EQ(static_cast<int>(r.pieces.size()), res.piece_count);
            EXPECT_DOUBLE_EQ(res.group_values[WELD_GROUP_U_PIECES], r.U_pieces);

            for (int level : {1, 2}) {
                std::FILE* oli = std::tmpfile();
                {
                    OLI_REPORT report(oli);
                    Print_Weld_Group(r, m.get(), oli, report, level);
                    End_OLI_Paragraph(oli);
                }
                const std::string text = File_Text(oli);
                std::fclose(oli);
                if (r.load_found) {
                    EXPECT_NEAR(Number_After(text, "Belastung F╬\\x,Ed╬r = "_cp), r.F_x * 0.001, 0.006);
                    EXPECT_NEAR(Number_After(text, "F╬\\y,Ed╬r = "_cp), r.F_y * 0.001, 0.006);
                }
                if (r.long_lap) {
                    EXPECT_NEAR(Number_After(text, "150╬/.╬ra) = "_cp), r.beta_Lw, 0.0006);
                    EXPECT_NEAR(Number_After(text, ",  L╬\\j╬r = "_cp), r.L_j, 0.06);
                }
                double U_max = 0.0;
                for (int i = 0; i < static_cast<int>(r.pieces.size()); ++i) {
                    const WELD_PIECE_CHECK& q = r.pieces[i];
                    EXPECT_DOUBLE_EQ(res.pieces[i].value_2, q.U) << i;
                    U_max = std::max(U_max, q.U);
                    const std::string head =
                        std::string("╬uAbschn. "_cp) + std::to_string(i + 1) + std::string("╬r:"_cp);
                    const auto pos = text.find(head);
                    ASSERT_NE(pos, std::string::npos) << i;
                    const auto end = text.find("╬uAbschn. "_cp, pos + 1);
                    EXPECT_NEAR(Number_After(text, "F╬\\l╬r = "_cp, pos, end), q.F_l * 0.001, 0.006) << i;
                    EXPECT_NEAR(Number_After(text, "F╬\\m╬r = "_cp, pos, end), q.F_m * 0.001, 0.006) << i;
                    EXPECT_NEAR(Number_After(text, "╬r = "_cp, text.find(",  l╬\\"_cp, pos), end), q.length, 0.06) << i;
                    if (q.peak_shown) {
                        const auto peak = text.find("größte Linienkraft"_cp, pos);
                        EXPECT_NEAR(Number_After(text, "f╬\\l╬r = "_cp, peak, end), q.f_l, 0.06) << i;
                        EXPECT_NEAR(Number_After(text, "f╬\\m╬r = "_cp, peak, end), q.f_m, 0.06) << i;
                    }
                    if (!q.loaded) continue;
                    if (level > 1 && r.directional && std::fabs(q.F_tau_par) > 0.001) {
                        EXPECT_NEAR(Number_After(text, "F╬\\Ed╬r(τ╬\\p╬r) = "_cp, pos, end), q.F_tau_par * 1e-5, 0.006)
                            << i;
                    }
                    if (level > 1 && !r.directional) {
                        EXPECT_NEAR(Number_After(text, "Nahtfläche:  F╬\\w,Ed╬r = "_cp, pos, end), q.F_w_Ed * 1e-5,
                                    0.006)
                            << i;
                    }
                    // The weld's check prints its utilisations; the largest is the weld's.
                    EXPECT_NEAR(Largest_U(text, pos, end), q.U_w, 0.0006) << i;
                    if (r.long_lap && level > 1) {
                        EXPECT_NEAR(Number_After(text, "Überlappungsstoß:  U = "_cp, pos, end), q.U_w, 0.0006) << i;
                    }
                }
                EXPECT_DOUBLE_EQ(r.U_pieces, U_max);
                const auto total =
                    text.find(level == 1 ? "U╬\\sa╬r"_cp : "Ausnutzung der Schweißnähte╬r:  U╬\\sa╬r"_cp);
                ASSERT_NE(total, std::string::npos);
                EXPECT_NEAR(Number_After(text, "= "_cp, total), r.U_pieces, 0.0006);
            }
        }
    }
}

// A piece's utilisation is its weld's, divided by beta_Lw,1 in a long lap joint:
// L_j = 200 mm, a = 1 mm: beta_Lw,1 = 1.2 - 0.2 * 200 / 150 = 0.9333 (EN 1993-1-8 4.11).
TEST_F(WeldGroupRecords, LongLapFactorDividesTheWeldsUtilisation) {
    Model_Ptr m = model_test::New_Edge_Weld_Model();
    m->weld_method = 1;
    Long_Lap_Weld(m.get());
    Calc_Knotenblech(m.get(), nullptr);
    WELD_GROUP_CHECK_RESULT r;
    ASSERT_EQ(Compute_Weld_Group(m.get(), 0, 1, &r), 1);
    EXPECT_NEAR(r.L_j, 200.0, 1e-9);
    EXPECT_NEAR(r.beta_Lw, 1.2 - 0.2 * 200.0 / 150.0, 1e-12);
    for (const WELD_PIECE_CHECK& q : r.pieces) {
        if (!q.loaded) continue;
        EXPECT_NEAR(q.U, q.U_w / r.beta_Lw, 1e-9);
    }
}

}  // namespace
