// Equivalent T-stub: record line, data check, effective lengths (EN 1993-1-8 Tables 6.4 to
// 6.6, Figure 6.11) and tension resistance (Table 6.2), against hand calculations.
#include <gtest/gtest.h>
#include <numbers>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "platform/system/messages.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "tests/test_support.h"
#include "weld_test_util.h"
#include "stahl_ec3/fastener_record.h"
#include "stahl_ec3/fastener_tables.h"
#include "stahl_ec3/joint_tstub_leff.h"
#include "stahl_ec3/joint_tstub_record.h"
#include "stahl_ec3/joint_tstub_resistance.h"
#include "stahl_ec3/joint_typed.h"

namespace {

// λ1 of the curve α of Figure 6.11 at λ2, written out again from the chart's closed form.
double Chart_Curve(double alpha, double lambda2) {
    const double l1 = 1.25 / (alpha - 2.75), l2 = alpha * l1 / 2.0;
    return lambda2 < l2 ? l1 + (1 - l1) * std::pow((l2 - lambda2) / l2, alpha / std::sqrt(2.0)) : l1;
}

class TStub : public testing::Test {
protected:
    TSTUB_JOINT joint{};
    TSTUB_RECORD& t = joint.tstub;

    void SetUp() override {
        KTW_Set_Message_Echo(false);
        KTW_Clear_Recorded_Messages();
        Reset_OLI_Para_Format();
        Init_Partial_Factor_Set(&joint.factors);
        joint.factors.gamma_M0 = 1.0;
        joint.factors.gamma_M2 = 1.25;
        joint.loads_given = 0;
        Init_TStub_Record(&t);
        // Column flange of S235, t_f = 20 mm, one inner row of two M20 10.9 bolts (not preloaded).
        t.flange.material.grade = 0;
        t.flange.t = 20.0;
        Set_Fastener_Defaults(&t.fastener);
        t.fastener.preloaded = 0;
        t.fastener.hv_set = 0;
        t.fastener.slip_resistant = 0;
        t.row.n_sr = 2;
        t.row.inner_row = 1;
        t.row.m = 40.0;
        t.row.e = 60.0;
        t.position = TSTUB_COLUMN_FLANGE;
        Link_TStub_to_Joint(&joint);
        t.m_design = 40.0;
        t.e_min = 60.0;
    }

    void Lengths() { Calc_TStub_Effective_Lengths(&t, t.position, t.fastener.d_p, nullptr, 0, 0); }
};

// ---- record line -------------------------------------------------------------------------

TEST_F(TStub, RecordLineRoundTripAndVersions) {
    t.row.n_b = 3;
    t.row.p = 80.0;
    t.row.e1 = 50.0;
    t.row.single_row = 1;
    t.row.sum_leff1 = 250.0;
    t.row.sum_leff2 = 260.0;
    t.row.w4 = 30.0;
    t.row.stiffened = 1;
    t.backing_plate = 1;
    t.t_bp = 12.0;
    t.t2 = 15.0;
    t.t_w = 11.0;
    t.ih2 = 1;
    t.l_stub = 1;
    t.one_bolt_in_extension = 1;
    t.flange.l = 300.0;
    t.stiffener.t = 8.0;
    t.F_t_Ed[0] = 1000.0;
    t.F_t_Ed[1] = 2000.0;
    t.F_t_Ed[2] = 3000.0;
    FILE* f = std::tmpfile();
    ASSERT_EQ(Write_TStub_Record(f, &t), 0);
    std::rewind(f);
    TSTUB_RECORD back;
    Init_TStub_Record(&back);
    ASSERT_EQ(Read_TStub_Record(f, &back), 0);
    std::fclose(f);
    EXPECT_EQ(back.row.n_b, 3);
    EXPECT_DOUBLE_EQ(back.row.p, 80.0);
    EXPECT_DOUBLE_EQ(back.row.sum_leff2, 260.0);
    EXPECT_EQ(back.row.single_row, 1);
    EXPECT_EQ(back.row.stiffened, 1);
    EXPECT_DOUBLE_EQ(back.row.w4, 30.0);
    EXPECT_DOUBLE_EQ(back.t_bp, 12.0);
    EXPECT_EQ(back.backing_plate, 1);
    EXPECT_DOUBLE_EQ(back.t2, 15.0);
    EXPECT_DOUBLE_EQ(back.t_w, 11.0);
    EXPECT_EQ(back.ih2, 1);
    EXPECT_EQ(back.l_stub, 1);
    EXPECT_EQ(back.one_bolt_in_extension, 1);
    EXPECT_EQ(back.skip_weld_check, 0);  // the stored switch is kept
    EXPECT_DOUBLE_EQ(back.flange.l, 300.0);
    EXPECT_DOUBLE_EQ(back.stiffener.t, 8.0);
    EXPECT_DOUBLE_EQ(back.F_t_Ed[2], 3000.0);
    EXPECT_DOUBLE_EQ(back.fastener.d, 20.0);
}

// The line of an older version, written by hand: version 1 with sub-version 0.
TEST_F(TStub, VersionOneLineMovesWidthAndDerivesBackingPlate) {
    FILE* f = std::tmpfile();
    std::fprintf(f, " 1\n 0\n 0 1 0\n 0 0 60 50 1 0 40 0 0 0\n");
    PLATE_RECORD flange;
    Init_Plate_Record(&flange);
    flange.t = 20;
    flange.b = 280;  // version 1 kept the flange length in the width
    Write_Plate_Record(f, &flange);
    PLATE_RECORD backing;
    Init_Plate_Record(&backing);
    backing.t = 10;
    Write_Plate_Record(f, &backing);
    FASTENER_RECORD bolt;
    Set_Fastener_Defaults(&bolt);
    Write_Fastener_Record(f, &bolt);
    std::fprintf(f, " 0 0 50000\n");
    std::rewind(f);
    ASSERT_EQ(Read_TStub_Record(f, &t), 0);
    std::fclose(f);
    EXPECT_DOUBLE_EQ(t.flange.l, 280.0);
    EXPECT_DOUBLE_EQ(t.flange.b, 0.0);
    EXPECT_EQ(t.backing_plate, 1);
    EXPECT_DOUBLE_EQ(t.t_bp, 10.0);
    EXPECT_DOUBLE_EQ(t.t2, 0.0);
    EXPECT_EQ(t.ih2, 0);
    EXPECT_EQ(t.skip_weld_check, 1);
    EXPECT_DOUBLE_EQ(t.F_t_Ed[0], 50000.0);
}

// Writes the record line of an older version V with bolt-row sub-version S, leaving out what
// those versions did not store.
void Write_Old_TStub_Line(FILE* f, int V, int S) {
    std::fprintf(f, " %d\n %d\n 0 1 1\n 0 0 60 50 2 80 40 0 45 0\n", V, S);
    if (S > 0) std::fprintf(f, " 1");
    if (S > 1) std::fprintf(f, " 2 30 150 6");
    if (S > 2) std::fprintf(f, " 1");
    if (S > 3) std::fprintf(f, " 110");
    if (S > 4) std::fprintf(f, " 1");
    std::fprintf(f, "\n");
    PLATE_RECORD flange;
    Init_Plate_Record(&flange);
    flange.t = 20;
    flange.l = 260;
    Write_Plate_Record(f, &flange);
    PLATE_RECORD backing;
    Init_Plate_Record(&backing);
    backing.t = 8;
    Write_Plate_Record(f, &backing);
    FASTENER_RECORD bolt;
    Set_Fastener_Defaults(&bolt);
    Write_Fastener_Record(f, &bolt);
    std::fprintf(f, " 0 1 40000 41000\n");
    if (V >= 3) std::fprintf(f, " 0");
    if (V >= 4) std::fprintf(f, " 12\n");
    if (V >= 5) {
        PLATE_RECORD stiffener;
        Init_Plate_Record(&stiffener);
        stiffener.t = 9;
        stiffener.l = 140;
        Write_Plate_Record(f, &stiffener);
        std::fprintf(f, " 7.5 1");
    }
    if (V >= 6) std::fprintf(f, " 0");
    if (V >= 7) std::fprintf(f, " 1");
    if (V >= 8) std::fprintf(f, " 1");
    std::fprintf(f, "\n");
}

TEST_F(TStub, EveryOlderVersionReads) {
    for (int V = 0; V <= 8; ++V)
        for (int S = 0; S <= 5; ++S) {
            FILE* f = std::tmpfile();
            Write_Old_TStub_Line(f, V, S);
            std::rewind(f);
            TSTUB_RECORD r;
            Init_TStub_Record(&r);
            ASSERT_EQ(Read_TStub_Record(f, &r), 0) << V << "/" << S;
            std::fclose(f);
            EXPECT_EQ(r.row.n_b, 2);
            EXPECT_DOUBLE_EQ(r.F_t_Ed[1], 41000.0);
            EXPECT_EQ(r.row.single_row, S > 0 ? 1 : 0);
            EXPECT_DOUBLE_EQ(r.row.w4, S > 1 ? 30.0 : 0.0);
            EXPECT_EQ(r.row.method_4, S > 2 ? 1 : FOUR_BOLT_HANDBOOK);
            EXPECT_DOUBLE_EQ(r.row.w, S > 3 ? 110.0 : 0.0);
            EXPECT_EQ(r.row.stiffened, S > 4 ? 1 : 0);
            // versions up to 2 derive the backing plate from its thickness; later ones store it (0 here)
            EXPECT_EQ(r.backing_plate, V <= 2 ? 1 : 0) << V;
            EXPECT_DOUBLE_EQ(r.t2, V >= 4 ? 12.0 : 0.0);
            EXPECT_DOUBLE_EQ(r.stiffener.t, V >= 5 ? 9.0 : 0.0);
            EXPECT_DOUBLE_EQ(r.stiffener.l, V >= 5 ? 140.0 : (S > 1 ? 150.0 : 0.0));
            EXPECT_DOUBLE_EQ(r.t_w, V >= 5 ? 7.5 : 0.0);
            EXPECT_EQ(r.ih2, V >= 5 ? 1 : 0);
            EXPECT_EQ(r.skip_weld_check, V >= 6 ? 0 : 1);
            EXPECT_EQ(r.l_stub, V >= 7 ? 1 : 0);
            EXPECT_EQ(r.one_bolt_in_extension, V >= 8 ? 1 : 0);
            EXPECT_DOUBLE_EQ(r.flange.l, V <= 1 ? 0.0 : 260.0);  // version 1 took the width as the length
        }
    FILE* f = std::tmpfile();
    Write_Old_TStub_Line(f, 8, 6);  // a newer bolt-row part is refused
    std::rewind(f);
    EXPECT_EQ(Read_TStub_Record(f, &t), 1);
    std::fclose(f);
}

TEST_F(TStub, NewerVersionAndDamagedRowCountRefused) {
    FILE* f = std::tmpfile();
    std::fprintf(f, " 9\n 5\n");
    std::rewind(f);
    EXPECT_EQ(Read_TStub_Record(f, &t), 1);
    std::fclose(f);
    f = std::tmpfile();
    std::fprintf(f, " 8\n 5\n 0 1 0\n 0 0 60 50 25 0 40 0 0 0\n");
    std::rewind(f);
    EXPECT_EQ(Read_TStub_Record(f, &t), 1);  // 25 rows do not fit the 20 row forces
    std::fclose(f);
    EXPECT_EQ(Read_TStub_Record(nullptr, &t), 1);
    EXPECT_EQ(Write_TStub_Record(nullptr, &t), 1);
}

TEST_F(TStub, CopyKeepsInputsAndGivenLengths) {
    t.row.leff_given = 1;
    t.row.sum_leff1 = t.row.sum_leff2 = 200.0;
    t.F_t_Ed[4] = 7.0;
    TSTUB_RECORD copy;
    Copy_TStub_Record(&t, &copy);
    EXPECT_DOUBLE_EQ(copy.row.sum_leff1, 200.0);
    EXPECT_DOUBLE_EQ(copy.F_t_Ed[4], 7.0);
    EXPECT_EQ(copy.factors, nullptr);  // owner settings are not copied
    EXPECT_EQ(Check_TStub_Data(&copy, nullptr, 0, 0), 0);
}

// ---- data check --------------------------------------------------------------------------

TEST_F(TStub, DataCheckNormalisesRows) {
    t.row.n_sr = 3;
    EXPECT_EQ(Check_TStub_Data(&t, nullptr, 0, 0), 0);
    EXPECT_EQ(t.row.n_sr, 2);
    t.row.n_sr = 4;  // a column flange carries two bolts per row
    Check_TStub_Data(&t, nullptr, 0, 0);
    EXPECT_EQ(t.row.n_sr, 2);
    t.position = TSTUB_END_PLATE_EXTENDED;
    t.flange.l = 200;
    t.row.e1 = 40;
    t.row.m1 = 35;
    t.row.n_b = 4;
    t.row.inner_row = 1;
    t.row.next_to_stiffener = 0;
    Check_TStub_Data(&t, nullptr, 0, 0);
    EXPECT_EQ(t.row.n_b, 1);
    EXPECT_EQ(t.row.single_row, 1);
    EXPECT_EQ(t.row.inner_row, 0);
    EXPECT_EQ(t.row.next_to_stiffener, 1);
}

TEST_F(TStub, DistanceFindingsAndFaults) {
    Check_Fastener_Data(&t.fastener, nullptr, 0);
    t.row.e = 15.0;  // d_p/2 = 18.5 mm
    std::string text = Print_List_Of([&](FILE* oli) { EXPECT_NE(Check_TStub_Data(&t, oli, 0, 0), 0); });
    EXPECT_TRUE(Contains(
        text,
        "Äquivalenter T-Stummel: Abstand der Schraubenachse zum freien Rand e = 15.0 mm < d╬\\p╬r/2 = 18.5 mm"_cp));
    EXPECT_TRUE(Contains(text, "Fehler in den Eingabedaten"));
    t.row.check_mode = 2;  // warnings only
    text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Check_TStub_Data(&t, oli, 1, 0), 0); });
    EXPECT_TRUE(Contains(text, "e = 15.0 mm"));
    EXPECT_TRUE(KTW_Recorded_Messages().empty());
    t.row.check_mode = 1;
    t.row.e = 60.0;
    t.row.leff_given = 1;
    t.row.sum_leff1 = 0.0;
    text = Print_List_Of([&](FILE* oli) { EXPECT_NE(Check_TStub_Data(&t, oli, 0, 0), 0); });
    EXPECT_TRUE(Contains(text, "wirksame Längen"_cp));
    t.row.leff_given = 0;
    t.flange.t = 0.0;
    text = Print_List_Of([&](FILE* oli) { EXPECT_NE(Check_TStub_Data(&t, oli, 0, 1), 0); });
    EXPECT_TRUE(Contains(text, "Äquivalenter T-Stummel (Zug): Fehler in den Abmessungen des T-Stummelflanschs"_cp));
}

TEST_F(TStub, FourBoltRulesOfTheInnerEndPlate) {
    t.position = TSTUB_END_PLATE_INNER;
    t.row.n_sr = 4;
    t.row.method_4 = FOUR_BOLT_THESIS;
    t.row.inner_row = 0;
    std::string text = Print_List_Of([&](FILE* oli) { EXPECT_NE(Check_TStub_Data(&t, oli, 0, 0), 0); });
    EXPECT_TRUE(Contains(text, "nur innere Schraubenreihen sind zugelassen!"));
    EXPECT_TRUE(Contains(text, "muss neben einer Steife liegen!"));
}

// ---- effective lengths -------------------------------------------------------------------

// Column flange, unstiffened, Table 6.4 with m = 40, e = 60, e1 = 50, p = 80 mm.
TEST_F(TStub, ColumnFlangeRowsOfTable64) {
    Check_Fastener_Data(&t.fastener, nullptr, 0);
    struct Case {
        int n_b, inner;
        double e1, sum1, sum2;
    } cases[] = {
        // single inner row: cp = 2πm = 251.33, nc = 4m + 1.25e = 160 + 75 = 235
        {1, 1, 0.0, 235.0, 235.0},
        // single end row with e1 = 50: cp = min(2πm, πm + 2e1) = min(251.33, 225.66) = 225.66,
        // nc = min(235, 2m + 0.625e + e1 = 80 + 37.5 + 50 = 167.5) = 167.5
        {1, 0, 50.0, 167.5, 167.5},
        // single end row without free end: cp = 251.33, nc = 235
        {1, 0, 0.0, 235.0, 235.0},
        // group of 2 rows, p = 80, e1 = 50: end row cp = min(πm+p = 205.66, 2e1+p = 180) = 180,
        // nc = min(2m+0.625e+0.5p = 157.5, e1+0.5p = 90) = 90; inner cp = 2p = 160, nc = p = 80;
        // Σcp = 340, Σnc = 170
        {2, 0, 50.0, 170.0, 170.0},
    };
    for (const Case& c : cases) {
        t.row.n_b = c.n_b;
        t.row.inner_row = c.inner;
        t.row.e1 = c.e1;
        t.row.p = 80.0;
        Lengths();
        EXPECT_NEAR(t.row.sum_leff1, c.sum1, 0.01) << c.n_b << " " << c.inner << " " << c.e1;
        EXPECT_NEAR(t.row.sum_leff2, c.sum2, 0.01) << c.n_b << " " << c.inner << " " << c.e1;
    }
}

// A group of three rows next to a stiffener sums a + si + i (cp and nc separately).
TEST_F(TStub, ColumnFlangeGroupNextToStiffener) {
    Check_Fastener_Data(&t.fastener, nullptr, 0);
    t.row.n_b = 3;
    t.row.p = 80.0;
    t.row.e1 = 50.0;
    t.row.m2 = 40.0;
    t.row.next_to_stiffener = 1;
    const std::string text =
        Print_List_Of([&](FILE* oli) { Calc_TStub_Effective_Lengths(&t, 0, t.fastener.d_p, oli, 2, 0); });
    const double alpha = Calc_Alpha_Factor(40.0, 60.0, 40.0).alpha;
    // end row: cp 180, nc 90 (as above); si: cp = πm + p = 205.66, nc = 0.5p + αm - (2m + 0.625e)
    // = 40 + 40α - 117.5; i: cp 160, nc 80
    const double nc = 90.0 + (40.0 + 40.0 * alpha - 117.5) + 80.0;
    const double cp = 180.0 + (std::numbers::pi * 40.0 + 80.0) + 160.0;
    EXPECT_NEAR(t.row.sum_leff2, nc, 0.01);
    EXPECT_NEAR(t.row.sum_leff1, std::min(nc, cp), 0.01);
    EXPECT_TRUE(Contains(text, "l╬\\eff,nc,a╬r + l╬\\eff,nc,si╬r + l╬\\eff,nc,i╬r"_cp));
}

// End plate, Table 6.6: the row in the extended part with e_x = 40, m_x = 35, e = 50, w = 100,
// b_p = 200 mm: cp = min(2π35 = 219.91, π35 + w = 209.96, π35 + 2e = 209.96) = 209.96;
// nc = min(4·35 + 1.25·40 = 190, e + 2·35 + 0.625·40 = 145, 0.5 b_p = 100, 0.5w + 70 + 25 = 145)
// = 100.
TEST_F(TStub, EndPlateExtendedRowOfTable66) {
    t.position = TSTUB_END_PLATE_EXTENDED;
    t.row.e = 50.0;
    t.row.e1 = 40.0;
    t.row.m1 = 35.0;
    t.row.w = 100.0;
    t.row.b_p = 200.0;
    Check_Fastener_Data(&t.fastener, nullptr, 0);
    Lengths();
    EXPECT_NEAR(t.row.sum_leff1, 100.0, 1e-9);
    EXPECT_NEAR(t.row.sum_leff2, 100.0, 1e-9);
    ROW_GEOMETRY g{};
    g.single = g.next = 1;
    g.e = 50.0, g.e1 = 40.0, g.m1 = 35.0, g.w = 100.0, g.b_p = 200.0;
    Calc_Leff_End_Plate_Row(&g);
    EXPECT_NEAR(g.l_cp_sa, std::numbers::pi * 35.0 + 100.0, 1e-9);
    // stiffened: cp = min(219.91, π35 + 2e = 209.96); nc = min(190, 145) = 145
    g.stiffened = 1;
    Calc_Leff_End_Plate_Row(&g);
    EXPECT_NEAR(g.l_cp_sa, std::numbers::pi * 35.0 + 100.0, 1e-9);
    EXPECT_NEAR(g.l_nc_sa, 145.0, 1e-9);
}

// Inner end-plate row next to the beam flange: cp = 2πm, nc = αm (Table 6.6).
TEST_F(TStub, EndPlateRowNextToFlangeUsesAlpha) {
    ROW_GEOMETRY g{};
    g.single = g.next = g.inner = 1;
    g.m = 40.0, g.e = 50.0, g.m2 = 40.0;
    Calc_Leff_End_Plate_Row(&g);
    EXPECT_NEAR(g.l_cp_si, 2 * std::numbers::pi * 40.0, 1e-9);
    EXPECT_NEAR(g.l_nc_si, g.alpha * 40.0, 1e-9);
}

// α of Figure 6.11 at two points, compared with the chart as printed in EN 1993-1-8:
// (a) λ1 = λ2 = 40/90 = 0.444: between the curves α = 6 (λ1 = 0.488 at λ2 = 0.444, interpolated
//     from 0.51 at 0.4 and 0.46 at 0.5) and α = 2π (0.422) → α ≈ 6 + 0.283·0.044/0.066 = 6.19;
// (b) λ1 = 0.3, λ2 = 0.8: between α = 7 (0.29) and α = 2π (0.35) → α ≈ 7 - 0.717·0.01/0.06 = 6.88.
TEST(AlphaFactor, TwoPointsOfFigure611) {
    const double a1 = Calc_Alpha_Factor(40.0, 50.0, 40.0).alpha;
    EXPECT_NEAR(a1, 6.19, 0.15);
    EXPECT_NEAR(Chart_Curve(a1, 40.0 / 90.0), 40.0 / 90.0, 0.001 * 40.0 / 90.0 + 1e-9);
    const double a2 = Calc_Alpha_Factor(30.0, 70.0, 80.0).alpha;
    EXPECT_NEAR(a2, 6.88, 0.2);
    EXPECT_NEAR(Chart_Curve(a2, 0.8), 0.3, 0.001 * 0.3 + 1e-9);
    // λ1 = 0.75 ≥ 0.7353 with λ2 = 1.7 ≥ 1.636: the lowest curve, α = 4.45
    const ALPHA_FACTOR lowest = Calc_Alpha_Factor(75, 25, 170);
    EXPECT_DOUBLE_EQ(lowest.alpha, 4.45);
    const std::string text = Print_List_Of([&](FILE* oli) { Print_Alpha_Factor(lowest, oli, 1); });
    EXPECT_TRUE(Contains(text, "α = 4.45 (berechnet)"_cp));
    EXPECT_DOUBLE_EQ(Calc_Alpha_Factor(0.0, 50.0, 40.0).alpha, -1.0);
    // Below the α = 8 curve at small λ1 (λ1 = 0.1, λ2 = 0.6): the chart gives α = 8
    EXPECT_DOUBLE_EQ(Calc_Alpha_Factor(10.0, 90.0, 60.0).alpha, 8.0);
}

TEST(TStubDistances, MAndEminOfAProfile) {
    // m = 0.5 (b_f - t_w) - w_s - e = 0.5 (300 - 11) - 0 - 60 = 84.5
    EXPECT_DOUBLE_EQ(Calc_TStub_m(0, 300.0, 11.0, 0.0, 60.0, 0.0, 0.0), 84.5);
    EXPECT_DOUBLE_EQ(Calc_TStub_m(2, 300.0, 11.0, 0.0, 60.0, 35.0, 0.0), 35.0);
    EXPECT_DOUBLE_EQ(Calc_TStub_m(0, 300.0, 11.0, 0.0, 60.0, 0.0, 42.0), 42.0);
    // e_min = e - (b - b_o)/2 = 60 - (300 - 200)/2 = 10
    EXPECT_DOUBLE_EQ(Calc_TStub_e_min(0, 300.0, 200.0, 60.0, 0.0), 10.0);
    EXPECT_DOUBLE_EQ(Calc_TStub_e_min(0, 200.0, 300.0, 60.0, 0.0), 60.0);
}

TEST(FourBoltRows, ResearchReportGroupGivesNoLengths) {
    ROW_GEOMETRY g{};
    g.m = 40, g.e = 50, g.p = 80, g.w4 = 60, g.b_p = 300;
    Calc_Leff_Four_Bolt_Row(&g, FOUR_BOLT_RESEARCH_REPORT);
    EXPECT_DOUBLE_EQ(g.l_cp_i + g.l_nc_i + g.l_cp_a + g.l_nc_a, 0.0);
    // handbook, single inner row: cp = min(4πm = 502.65, 2(πm + w2) = 371.33, πm + 2(w2 + w3) = 345.66),
    // nc = 4m + 1.25(w2 + w3) = 160 + 137.5 = 297.5
    g.single = 1, g.inner = 1;
    Calc_Leff_Four_Bolt_Row(&g, FOUR_BOLT_HANDBOOK);
    EXPECT_NEAR(g.l_cp_i, std::numbers::pi * 40 + 220, 1e-9);
    EXPECT_NEAR(g.l_nc_i, 297.5, 1e-9);
}

// The row calculation keeps its candidates for the print. Handbook method, single outer row next
// to the beam flange: m_x = 35, e_x = 40, w2 = 60, w3 = e = 50, b_p = 300 → w1 = 300 - 2·110 = 80:
//   cp1 = 2(π·35 + 60) = 339.91, cp2 = π·35 + 2·60 + 80 = 309.96, cp3 = π·35 + 2·110 = 329.96,
//   cp4 = 4π·35 = 439.82 → l_eff,cp,sa = 309.96
//   nc1 = 4·35 + 1.25·40 + 60 = 250, nc2 = 2·35 + 0.625·40 + 60 + 0.5·80 = 195,
//   nc3 = 2·35 + 0.625·40 + 60 + 50 = 205, nc4 = 8·35 + 2.5·40 = 380, nc5 = 110 + 40 = 150
//   → l_eff,nc,sa = 150
// A stiffened extension has no cp2, nc2 and nc5: the print's minimum then names cp1, cp3, cp4.
TEST(FourBoltRows, HandbookOuterRowKeepsItsCandidatesForThePrint) {
    ROW_GEOMETRY g{};
    g.single = 1, g.next = 1, g.inner = 0;
    g.m = 40, g.m1 = 35, g.e1 = 40, g.w4 = 60, g.e = 50, g.b_p = 300;
    Calc_Leff_Four_Bolt_Row(&g, FOUR_BOLT_HANDBOOK);
    const double pm = std::numbers::pi * 35;
    EXPECT_NEAR(g.cp[1], 2 * (pm + 60), 1e-9);
    EXPECT_NEAR(g.cp[2], pm + 200, 1e-9);
    EXPECT_NEAR(g.cp[3], pm + 220, 1e-9);
    EXPECT_NEAR(g.cp[4], 4 * pm, 1e-9);
    EXPECT_NEAR(g.l_cp_sa, pm + 200, 1e-9);
    const double nc[6] = {0, 250, 195, 205, 380, 150};
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(g.nc[k], nc[k], 1e-9) << k;
    EXPECT_NEAR(g.l_nc_sa, 150, 1e-9);
    EXPECT_EQ(g.alpha_used, 0);  // no α for the extension
    g.stiffened = 1;
    Calc_Leff_Four_Bolt_Row(&g, FOUR_BOLT_HANDBOOK);
    EXPECT_DOUBLE_EQ(g.cp[2], 0.0);
    EXPECT_NEAR(g.l_cp_sa, pm + 220, 1e-9);
    EXPECT_NEAR(g.l_nc_sa, 205, 1e-9);
    Reset_OLI_Para_Format();
    const std::string text = Print_List_Of([&](FILE* oli) { Print_Leff_Row(g, oli, 2); });
    EXPECT_TRUE(Contains(text, "l╬\\eff,cp,sa╬r = min(l╬\\eff,cp,1╬r, l╬\\eff,cp,3╬r, l╬\\eff,cp,4╬r) = 330.0 mm"_cp));
    EXPECT_FALSE(Contains(text, "l╬\\eff,cp,2╬r"_cp));
    // Printing the record again gives the same lines: the print reads, it does not compute.
    Reset_OLI_Para_Format();
    EXPECT_EQ(Print_List_Of([&](FILE* oli) { Print_Leff_Row(g, oli, 2); }), text);
}

// α of Figure 6.11 comes with the values it was found from, and the row that used it prints them.
TEST(FourBoltRows, AlphaRecordOfTheRow) {
    const ALPHA_FACTOR a = Calc_Alpha_Factor(40.0, 60.0, 40.0);
    EXPECT_EQ(a.evaluated, 1);
    EXPECT_NEAR(a.lambda1, 0.4, 1e-12);  // 40 / (40 + 60)
    EXPECT_NEAR(a.lambda2, 0.4, 1e-12);
    EXPECT_EQ(a.source, ALPHA_FROM_CURVES);
    EXPECT_EQ(Calc_Alpha_Factor(0.0, 60.0, 40.0).evaluated, 0);
    ROW_GEOMETRY g{};
    g.single = 1, g.next = 1, g.inner = 1;
    g.m = 40, g.e = 60, g.m2 = 40, g.p = 80;
    Calc_Leff_Column_Flange_Row(&g);
    EXPECT_EQ(g.alpha_used, 1);
    EXPECT_DOUBLE_EQ(g.alpha, a.alpha);
    EXPECT_NEAR(g.l_nc_si, a.alpha * 40, 1e-9);  // Table 6.4: l_eff,nc = α m
    const std::string text = Print_List_Of([&](FILE* oli) { Print_Leff_Row(g, oli, 2); });
    EXPECT_TRUE(Contains(text, "Eingabewerte"));
    EXPECT_TRUE(Contains(text, "(berechnet)"));
}

// ---- resistance --------------------------------------------------------------------------

// Column flange t_f = 20 mm S235, one inner row of 2 M20 10.9, m = 40, e = e_min = 60, γ_M0 = 1.0,
// γ_M2 = 1.25, Σl_eff = 235 mm (Table 6.4, above):
//   M_pl,Rd = 0.25 · 235 · 20² · 235 / 1.0 = 5 522 500 Nmm
//   F_t,Rd = 0.9 · 1000 · 245 / 1.25 = 176 400 N, ΣF_t,Rd = 352 800 N
//   n = min(e_min, 1.25 m) = 50 mm
//   mode 1: 4 M / m = 552 250 N;  mode 2: (2 M + n ΣF) / (m + n) = 28 685 000 / 90 = 318 722 N;
//   mode 3: 352 800 N  → F_T,Rd = 318 722 N (mode 2)
//   L_b = 20 + 20 + washer + (head + nut)/2 ≈ 59 mm < L_b* = 8.8 · 40³ · 245 / (235 · 20³) = 73.4 mm:
//   prying forces develop.
TEST_F(TStub, ModesOfTable62ForAColumnFlange) {
    Lengths();
    ASSERT_NEAR(t.row.sum_leff1, 235.0, 1e-9);
    TSTUB_RESISTANCE r{};
    ASSERT_EQ(Compute_TStub_Resistance(&t, &r, nullptr), 0);
    ASSERT_DOUBLE_EQ(t.fastener.As, 245.0);
    EXPECT_NEAR(r.M_pl_1, 5522500.0, 0.5);
    EXPECT_NEAR(r.F_t_Rd, 176400.0, 0.5);
    EXPECT_NEAR(r.n, 50.0, 1e-9);
    EXPECT_NEAR(r.L_b, Calc_Bolt_Elongation_Length(&t.fastener, 40.0, nullptr, 0), 1e-9);
    EXPECT_NEAR(r.L_b_star, 8.8 * 64000.0 * 245.0 / (235.0 * 8000.0), 1e-6);
    EXPECT_LT(r.L_b, r.L_b_star);
    EXPECT_EQ(r.prying, 1);
    EXPECT_NEAR(r.F_T_1, 552250.0, 0.5);
    EXPECT_NEAR(r.F_T_2, 28685000.0 / 90.0, 0.5);
    EXPECT_NEAR(r.F_T_3, 352800.0, 0.5);
    EXPECT_NEAR(r.F_T_Rd, 28685000.0 / 90.0, 0.5);
    // Method 2 with e_w = d_w/4 = 37/4 = 9.25 mm:
    // (8n - 2e_w) M / (2mn - e_w(m + n)) = 381.5 · 5 522 500 / (4000 - 832.5) = 665 141 N
    t.method = 1;
    Compute_TStub_Resistance(&t, &r, nullptr);
    EXPECT_NEAR(r.F_T_1, 381.5 * 5522500.0 / 3167.5, 0.5);
    // Backing plate t_bp = 10 mm, method 1: M_bp = 0.25 · 235 · 100 · 235 = 1 380 625 Nmm,
    // F_T,1,Rd = (4 M + 2 M_bp) / m = (22 090 000 + 2 761 250) / 40 = 621 281 N
    t.method = 0;
    t.backing_plate = 1;
    t.t_bp = 10.0;
    Compute_TStub_Resistance(&t, &r, nullptr);
    EXPECT_NEAR(r.M_bp, 1380625.0, 0.5);
    EXPECT_NEAR(r.F_T_1, 621281.25, 0.5);
    // With method 2: ((8n - 2e_w) M + 4n M_bp) / (2mn - e_w(m + n))
    t.method = 1;
    Compute_TStub_Resistance(&t, &r, nullptr);
    EXPECT_NEAR(r.F_T_1, (381.5 * 5522500.0 + 200.0 * 1380625.0) / 3167.5, 0.5);
}

// Without prying: t_f = 40 mm: L_b* = 8.8 · 40³ · 245 / (235 · 40³) = 9.17 mm < L_b ≈ 99 mm,
// so F_T,1-2,Rd = 2 M / m with M = 0.25 · 235 · 1600 · 235 = 22 090 000 Nmm → 1 104 500 N, and
// F_T,Rd = min(1 104 500, ΣF_t,Rd = 352 800) = 352 800 N.
TEST_F(TStub, PryingFreeFlange) {
    t.flange.t = 40.0;
    Lengths();
    TSTUB_RESISTANCE r{};
    ASSERT_EQ(Compute_TStub_Resistance(&t, &r, nullptr), 0);
    EXPECT_EQ(r.prying, 0);
    EXPECT_NEAR(r.F_T_12, 1104500.0, 0.5);
    EXPECT_NEAR(r.F_T_Rd, 352800.0, 0.5);
    const std::string text = Print_List_Of([&](FILE* oli) { Calc_TStub_Resistance(&t, oli, 2, 0); });
    EXPECT_TRUE(Contains(text, "keine Abstützkräfte !"_cp));
    EXPECT_TRUE(Contains(text, "F╬\\T,1-2,Rd╬r = (2"_cp));
    EXPECT_NEAR(t.F_T_Rd, 352800.0, 0.5);
}

// End plate of the extended part, Σl_eff = 100 mm (above), t_p = 15 mm S235, m_x = 35,
// e_min = e_x = 40: M = 0.25 · 100 · 225 · 235 = 1 321 875 Nmm; n = min(40, 43.75) = 40;
// mode 1: 4M/m = 151 071 N; mode 2: (2M + n ΣF)/(m + n) = (2 643 750 + 14 112 000)/75 = 223 410 N;
// mode 3: 352 800 N → F_T,Rd = 151 071 N (mode 1). Preloaded bolts always take the prying branch.
TEST_F(TStub, EndPlateModeOneAndVerification) {
    t.position = TSTUB_END_PLATE_EXTENDED;
    t.flange.t = 15.0;
    t.flange.l = 200.0;
    t.row.e = 50.0, t.row.e1 = 40.0, t.row.m1 = 35.0, t.row.w = 100.0, t.row.b_p = 200.0;
    t.fastener.hv_set = 1;  // a high-strength set is preloaded
    Check_Fastener_Data(&t.fastener, nullptr, 0);
    Lengths();
    t.m_design = Calc_TStub_m(2, 0, 0, 0, 0, 35.0, 0);
    t.e_min = Calc_TStub_e_min(2, 0, 0, 50.0, 40.0);
    t.loads_given = 1;
    t.F_t_Ed[0] = 60000.0;  // F_T,Ed = 2 · 60 kN = 120 kN; U = 120 000 / 151 071 = 0.794
    std::string text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_TStub_Resistance(&t, oli, 2, 0), 0); });
    EXPECT_NEAR(t.F_T_Rd, 4 * 1321875.0 / 35.0, 0.5);
    EXPECT_NEAR(t.utilisation, 120000.0 / (4 * 1321875.0 / 35.0), 1e-9);
    EXPECT_TRUE(Contains(text, "Abstützkräfte treten bei vorgespannten Schrauben immer auf !"_cp));
    EXPECT_TRUE(Contains(text, "Nachweis erbracht"));
    // L-stub halves the resistance: U doubles
    t.l_stub = 1;
    Calc_TStub_Resistance(&t, nullptr, 0, 0);
    EXPECT_NEAR(t.F_T_Rd, 2 * 1321875.0 / 35.0, 0.5);
    // Overloaded: U > 1 sets the flag and the verdict
    t.l_stub = 0;
    t.F_t_Ed[0] = 80000.0;
    text = Print_List_Of([&](FILE* oli) { EXPECT_EQ(Calc_TStub_Resistance(&t, oli, 1, 0), 1); });
    EXPECT_TRUE(Contains(text, "Tragfähigkeit nicht gewährleistet"_cp));
}

// Typed joint with four bolts in one inner row of an end plate (handbook method), t_p = 20 mm S235,
// m = 40, w = 60, e = e_min = 50 mm:
//   Σl_eff = min(cp, nc) with cp = min(4πm = 502.65, 2(πm + w) = 371.33, πm + 2(w + e) = 345.66) and
//   nc = 4m + 1.25(w + e) = 297.5 → Σl_eff,1 = Σl_eff,2 = 297.5 mm; M = 0.25·297.5·400·235 = 6 991 250 Nmm
//   n1 = w = 60, n = min(w + e_min, 1.25m) = 50, n2 = min(e_min, 1.25m + n1) = 50, ΣF_t,Rd = 4·176 400
//   mode 1: 4M/m = 699 125 N
//   mode 2: (2M + (n1+n2)·0.25·ΣF·(3.6 - 1.6·n1/(n1+n2)))/(m+n1+n2)
//         = (13 982 500 + 27.5·705 600·2.727273)/150 = 446 016.7 N
//   mode 3: 0.9·ΣF = 635 040 N; F_T,4 = 3.6M/(0.8n1 + 1.8m) = 209 737.5 N (only when mode 3 governs)
TEST_F(TStub, FourBoltRowOfATypedEndPlate) {
    t.position = TSTUB_END_PLATE_INNER;
    t.row.n_sr = 4;
    t.row.method_4 = FOUR_BOLT_HANDBOOK;
    t.row.single_row = 1;
    t.row.e = 50.0;
    t.row.w4 = 60.0;
    t.row.b_p = 320.0;
    t.e_min = 50.0;
    Check_Fastener_Data(&t.fastener, nullptr, 0);
    Lengths();
    ASSERT_NEAR(t.row.sum_leff1, 297.5, 1e-9);
    TSTUB_RESISTANCE r{};
    ASSERT_EQ(Compute_TStub_Resistance(&t, &r, nullptr), 0);
    EXPECT_NEAR(r.n, 50.0, 1e-12);
    EXPECT_NEAR(r.n_2, 50.0, 1e-12);
    EXPECT_NEAR(r.F_T_1, 699125.0, 0.5);
    EXPECT_NEAR(r.F_T_2, 66902500.0 / 150.0, 1.0);
    EXPECT_NEAR(r.F_T_3, 635040.0, 0.5);
    EXPECT_NEAR(r.F_T_4, 209737.5, 0.5);
    EXPECT_EQ(r.mode_3_governs, 0);
    EXPECT_NEAR(r.F_T_Rd, 66902500.0 / 150.0, 1.0);
}

// Four bolts next to the beam flange by the thesis method (IH2 with a stiffener plate t_st = 10):
// weighting factors with m = m2 = 40, w = 60: 2/m2³ = 3.125e-5, 1/m³ = 1.5625e-5, 1/(m + w)³ = 1e-6,
// Σ = 4.7875e-5 → η_F = 0.652742, η_S = 0.347258; mode 1 (method 1):
// F_F = (2 M + 2 min(M, M_st)) η_F / m_s, F_S = 4 M η_S / m.
TEST_F(TStub, FourBoltThesisWeightingFactors) {
    t.position = TSTUB_END_PLATE_INNER;
    t.row.n_sr = 4;
    t.row.method_4 = FOUR_BOLT_THESIS;
    t.row.single_row = 1;
    t.row.next_to_stiffener = 1;
    t.row.e = 50.0, t.row.w4 = 60.0, t.row.m2 = 40.0, t.row.b_p = 340.0, t.row.b_st = 200.0;
    t.ih2 = 1;
    t.t_w = 10.0;
    t.stiffener.t = 10.0;
    t.stiffener.material.grade = 0;
    t.e_min = 50.0;
    Check_Fastener_Data(&t.fastener, nullptr, 0);
    Lengths();
    ASSERT_GT(t.row.sum_leff1, 0.0);
    TSTUB_RESISTANCE r{};
    ASSERT_EQ(Compute_TStub_Resistance(&t, &r, nullptr), 0);
    EXPECT_NEAR(r.eta_F, 3.125e-5 / 4.7875e-5, 1e-6);
    EXPECT_NEAR(r.eta_S, 1.6625e-5 / 4.7875e-5, 1e-6);
    // ψ_Fi = (w1 + w)/b_st with w1 = b_p - 2(e + w) = 120: (120 + 60)/200 = 0.9
    EXPECT_NEAR(r.psi_Fi, 0.9, 1e-12);
    EXPECT_NEAR(r.M_pl_st_1, 0.25 * r.M_pl_1, 1e-6);  // (t_st / t_f)² = (10/20)², same steel
    // F_F = (2 M + 2 · 0.25 M) η_F / m_s = 2.5 M η_F / 40
    EXPECT_NEAR(r.F_T_1_F, 2.5 * r.M_pl_1 * r.eta_F / 40.0, 1e-6);
    EXPECT_NEAR(r.F_T_1_S, 4 * r.M_pl_1 * r.eta_S / 40.0, 1e-6);
    const std::string text = Print_List_Of([&](FILE* oli) { Calc_TStub_Resistance(&t, oli, 3, 0); });
    EXPECT_TRUE(Contains(text, "Gewichtungsfaktoren"));
    EXPECT_TRUE(std::isfinite(t.F_T_Rd));
}

TEST_F(TStub, GroupBeyondTwentyRowsRefused) {
    t.row.n_b = 21;
    const std::string text = Print_List_Of([&](FILE* oli) { EXPECT_NE(Check_TStub_Data(&t, oli, 0, 0), 0); });
    EXPECT_TRUE(Contains(text, "= 21 > 20"));
    FILE* f = std::tmpfile();
    EXPECT_EQ(Write_TStub_Record(f, &t), 1);
    std::fclose(f);
    Lengths();
    EXPECT_DOUBLE_EQ(t.row.sum_leff1, -1.0);
}

TEST_F(TStub, MissingFactorsOrLengthsAreErrorsNotResults) {
    t.factors = nullptr;
    Lengths();
    EXPECT_EQ(Calc_TStub_Resistance(&t, nullptr, 0, 0), 1);
    EXPECT_DOUBLE_EQ(t.utilisation, -1.0);
    Link_TStub_to_Joint(&joint);
    t.m_design = 0.0;
    EXPECT_EQ(Calc_TStub_Resistance(&t, nullptr, 0, 0), 1);
    EXPECT_DOUBLE_EQ(t.utilisation, -1.0);
    // quiet: an input error leaves the results alone
    t.utilisation = 0.5;
    t.flange.t = 0.0;
    EXPECT_EQ(Calc_TStub_Resistance(&t, nullptr, 0, 1), 1);
    EXPECT_DOUBLE_EQ(t.utilisation, 0.5);
}

// ---- typed joints and the input print ----------------------------------------------------

TEST(TypedJoint, HeaderLines) {
    Reset_OLI_Para_Format();
    std::string text = Print_List_Of([](FILE* oli) { Print_Typed_Joint_Header(0, TYPED_JOINT_IH2, oli, 1); });
    EXPECT_TRUE(Contains(text, "IH2-Anschluss: ╬tVerbindungen mit 4 Schrauben"_cp));
    EXPECT_TRUE(Contains(text, "Die Bemessung erfolgt nach dem Schlussbericht des AIF-Projekts 15059."));
    text = Print_List_Of([](FILE* oli) { Print_Typed_Joint_Header(3, 5, oli, 2); });
    EXPECT_FALSE(Contains(text, "Anschluss:"));
    EXPECT_TRUE(Contains(text, "Die Bemessung erfolgt nach ."));
}

TEST_F(TStub, InputPrintOfRows) {
    t.loads_given = 1;
    t.row.n_b = 3;
    t.row.p = 80.0;
    t.F_t_Ed[0] = 1000, t.F_t_Ed[1] = 2000, t.F_t_Ed[2] = 3000;
    const std::string text = Print_List_Of([&](FILE* oli) { Print_TStub_Input(&t, oli, 0); });
    EXPECT_TRUE(Contains(text, "in Reihe 3 F╬\\t,Ed╬r = 3.0 kN"_cp));
    EXPECT_TRUE(Contains(text, "Anzahl Schraubenreihen (2 Schrauben je Reihe) n╬\\b╬r = 3"_cp));
    EXPECT_TRUE(Contains(text, "Nachweis des Stützenflanschs"_cp));
}

// Bolt distances of the T-stub (EN 1993-1-8 6.2.6.4, Fig. 6.8): m from the bolt axis to the
// web weld toe, e_min to the flange edge. Column flange b_f = 200, t_w = 10, weld/radius share
// w_s = 15, e = 35: m = 0.5 (200 - 10) - 15 - 35 = 45.0 mm. A plate 180 wide on the 200 flange
// with e = 40: e_min = 40 - (200 - 180)/2 = 30.0 mm. On the extended end plate both are the
// given m_1 = 30 and e_1 = 25.
TEST(TStubDistances, PrintOfMAndEMin) {
    const double m = Calc_TStub_m(TSTUB_COLUMN_FLANGE, 200, 10, 15, 35, 0, 0);
    ASSERT_DOUBLE_EQ(m, 45.0);
    const double e_min = Calc_TStub_e_min(TSTUB_COLUMN_FLANGE, 200, 180, 40, 0);
    ASSERT_DOUBLE_EQ(e_min, 30.0);
    auto print_m = [&](int position, double mv, double given, int level) {
        return Print_List_Of([&](FILE* oli) { Print_TStub_m(position, mv, 35, 15, given, oli, level); });
    };
    const std::string m_label = "Abstand der Schraubenachse vom Stummelsteg m = ";
    std::string t = print_m(TSTUB_COLUMN_FLANGE, m, 0, 1);
    EXPECT_TRUE(Contains(t, m_label + "45.0 mm")) << t;
    EXPECT_FALSE(Contains(t, "e = 35.0 mm"));
    t = print_m(TSTUB_COLUMN_FLANGE, m, 0, 2);
    EXPECT_TRUE(Contains(t, "-w╬\\s╬r-e = 45.0 mm,  e = 35.0 mm,  w╬\\s╬r = 15.0 mm"_cp)) << t;
    EXPECT_FALSE(Contains(t, "Fehler"));
    // A given m is the user's own: not printed again. Level 0: nothing.
    EXPECT_FALSE(Contains(print_m(TSTUB_COLUMN_FLANGE, 50, 50, 2), "Stummelsteg"));
    EXPECT_FALSE(Contains(print_m(TSTUB_COLUMN_FLANGE, m, 0, 0), "Stummelsteg"));
    // No room for the bolt: m = 0 is reported as a fault in the detailed print.
    t = print_m(TSTUB_COLUMN_FLANGE, 0, 0, 2);
    EXPECT_TRUE(Contains(t, "Abstand m ≤ 0  →  Fehler"_cp)) << t;
    t = print_m(TSTUB_END_PLATE_EXTENDED, 30, 0, 2);
    EXPECT_TRUE(Contains(t, m_label + "m╬\\1╬r = 30.0 mm"_cp.c_str())) << t;
    EXPECT_FALSE(Contains(print_m(TSTUB_END_PLATE_EXTENDED, 30, 0, 1), "Stummelsteg"));

    auto print_e = [&](int position, double ev, int level) {
        return Print_List_Of([&](FILE* oli) { Print_TStub_e_min(position, ev, oli, level); });
    };
    const std::string e_label = "Abstand der Schraubenachse vom Stummelflanschrand e╬\\min╬r = "_cp.c_str();
    t = print_e(TSTUB_COLUMN_FLANGE, e_min, 1);
    EXPECT_TRUE(Contains(t, e_label + "30.0 mm")) << t;
    EXPECT_TRUE(Contains(print_e(TSTUB_COLUMN_FLANGE, 0, 2), "Abstand e╬\\min╬r = 0  →  Fehler"_cp));
    EXPECT_FALSE(Contains(print_e(TSTUB_COLUMN_FLANGE, 0, 1), "Fehler"));
    t = print_e(TSTUB_END_PLATE_EXTENDED, 25, 2);
    EXPECT_TRUE(Contains(t, e_label + "e╬\\1╬r = 25.0 mm"_cp.c_str())) << t;
    EXPECT_TRUE(Contains(print_e(TSTUB_END_PLATE_EXTENDED, 0, 2), "Abstand e╬\\min╬r ≤ 0  →  Fehler"_cp));
    EXPECT_FALSE(Contains(print_e(TSTUB_END_PLATE_EXTENDED, 25, 1), "Stummelflanschrand"));
    Print_TStub_e_min(TSTUB_COLUMN_FLANGE, 30, nullptr, 2);
    Print_TStub_m(TSTUB_COLUMN_FLANGE, 45, 35, 15, 0, nullptr, 2);
}

}  // namespace
