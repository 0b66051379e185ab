// Node results of the plastic limit state at the nodes of the outline triangulation: the web
// node on the neutral axis of an I section in bending and shear, selection by line number and
// by table row, and the refusal of broken or missing triangulations.
#include "vemoextr/plo_print.h"

#include <gtest/gtest.h>

#include <cmath>

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqbtri.h"
#include "vemoextr/plo.h"
#include "vemoextr/profil_manager.h"
#include "tests/vemoextr/welded_i_test_model.h"

namespace {

using namespace welded_i_test;
using I_Model = Welded_I_Model;

constexpr double kFy = 23.5;  // kN/cm²
const PLO_MATERIAL_SET kSteel{23.5, PLO_MATERIAL{kFy, 21000.0, 150.0, 0.0, 0.0}, 1.0};

TEST(PlasticLimitStateNodes, TriangulationNodesOfAnISection) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    const MEMBER_FORCES f{0, 0, 100.0, 0, 8000.0, 0, 0, 0};
    PLO_RESULT r;
    PLO_LINE_RESULTS* lines = nullptr;
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, &lines), 1);
    DWQB_OUTLINE_TRIANGULATION* t = Make_DWQB_OUTLINE_TRIANGULATION(1, 0.0, 0.0, 1, 0.0, 2, 0.0, 0.0, nullptr);
    ASSERT_NE(t, nullptr);
    const PLO_LINE_RESULT* web = Find_PLO_Line_Result(lines, 5);
    ASSERT_NE(web, nullptr);
    const double tau_w = r.f_tau * web->forces.tau;

    // The web's centre-line node at mid-height lies on the neutral axis of the symmetric
    // section in bending: no strain, no normal stress, so sigma_V = sqrt(3) tau.
    const DWQB_TRIANGULATION_NODE* mid = nullptr;
    for (int i = 0; i < t->node_count; ++i)
        if (t->nodes[i].line_number == 5 && std::fabs(t->nodes[i].y) < 1e-9 && std::fabs(t->nodes[i].z) < 1e-9)
            mid = &t->nodes[i];
    ASSERT_NE(mid, nullptr);
    double e = 1.0, s[3] = {1, 1, 1};
    ASSERT_EQ(Get_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(mid, &r, lines, &e, s), 1);
    EXPECT_NEAR(e, 0.0, 1e-9);
    EXPECT_NEAR(s[0], 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(s[1], tau_w);
    EXPECT_NEAR(s[2], std::sqrt(3.0) * tau_w, 1e-9);

    // The web's extremes, by line number and by its table row (4): the same; the smallest
    // comparison stress is the one on the neutral axis, the web's normal stress at the flange
    // centre lines is the yield strength reduced by the web's shear, sqrt(f_y² - 3 tau²).
    double e0, e1, lo[3], hi[3], e0r, e1r, lor[3], hir[3];
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(t, 5, &r, lines, &e0, &e1, lo, hi), 1);
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_PLO_Result_MinMax(t, 4, &r, lines, &e0r, &e1r, lor, hir), 1);
    EXPECT_EQ(e0, e0r);
    EXPECT_EQ(e1, e1r);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(lo[k], lor[k]);
        EXPECT_EQ(hi[k], hir[k]);
    }
    EXPECT_NEAR(lo[2], std::sqrt(3.0) * tau_w, 1e-9);
    const double sigma_w = std::sqrt(kFy * kFy - 3.0 * tau_w * tau_w);
    EXPECT_NEAR(hi[0], sigma_w, 1e-3 * kFy);
    EXPECT_NEAR(lo[0], -sigma_w, 1e-3 * kFy);
    EXPECT_NEAR(hi[2], kFy, 2e-3 * kFy);

    // A triangulation that counts nodes but has no array is refused, not read.
    DWQB_OUTLINE_TRIANGULATION broken{};
    broken.node_count = 5;
    e0 = 1.0;
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(&broken, &r, lines, &e0, &e1, lo, hi), 0);
    EXPECT_EQ(e0, 0.0);
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(nullptr, &r, lines, &e0, &e1, lo, hi), 0);
    Free_DWQB_OUTLINE_TRIANGULATION(t);
    Free_PLO_Line_Results(lines);
}

TEST(PlasticLimitStateNodes, OffTheExtendedPathThePrintLeavesTheNodeBlocksOut) {
    I_Model m;
    ASSERT_EQ(m.status, 0);
    const MEMBER_FORCES f{0, 0, 0, 0, 8000.0, 0, 0, 0};
    PLO_RESULT r;
    PLO_LINE_RESULTS* lines = nullptr;
    ASSERT_EQ(Calc_DWQB_PLO(&f, &kSteel, nullptr, &r, &lines), 1);
    Set_DWQB_Extended_Switch(0);
    char* buf = nullptr;
    size_t len = 0;
    FILE* mem = open_memstream(&buf, &len);
    ASSERT_EQ(Print_DWQB_PLO(mem, 0, nullptr, &f, &r, lines), 1);
    std::fclose(mem);
    const std::string out(buf, len);
    std::free(buf);
    EXPECT_EQ(out.find("Grenzspannungen der Linien"), std::string::npos) << out;
    EXPECT_EQ(out.find("Grenzdehnungen des Querschnitts"), std::string::npos) << out;
    EXPECT_NE(out.find("Nulllinie der Grenzdehnungen"), std::string::npos) << out;
    Set_DWQB_Extended_Switch(1);
    Free_PLO_Line_Results(lines);
}

}  // namespace
