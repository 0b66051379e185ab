// The bolt group's result record and its print: for several connections, after the calculation,
// every value the group's section prints (bolt forces, shear or slip resistance, the distances
// and resistances of every bearing direction, the utilisations, the group's largest) is read back
// from the print list and compared with the record's value; the record agrees with what the
// calculation stored in the model's results, and the record's fastener values are those of the
// group.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "base/textbytes.h"
#include "printlist/olireport.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_boltchecks.h"
#include "stahl_ec3/knotenblech/knotenblech_calc.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
#include "tests/stahl_ec3/knotenblech/hand_check.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace {

using namespace model_test;
using hand_check::Plain;
using hand_check::Printed;

class BoltGroupRecord : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Register_Model_Data_Check();
        batch_mode = 1;
    }
};

struct Connection {
    const char* name;
    std::function<void(KNOTENBLECH_MODEL*)> change;
};

// The example connection without the finite-element run (the load distribution gives the
// bolt forces), and variants of its bolt group M1.
const Connection kConnections[] = {
    {"example", [](KNOTENBLECH_MODEL*) {}},
    {"slip-resistant 10.9",
     [](KNOTENBLECH_MODEL* m) {
         FASTENER_RECORD& f = m->bolt_groups[0].fastener;
         f.bolt_class = 6;
         f.hv_set = 1;
         f.preloaded = 1;
         f.slip_resistant = 1;
     }},
    {"profile on both faces", [](KNOTENBLECH_MODEL* m) { m->bolt_groups[0].both_sided = 1; }},
    {"shank in the shear plane, load across",
     [](KNOTENBLECH_MODEL* m) {
         m->bolt_groups[0].thread_in_shear_plane = 0;
         m->bolt_groups[0].angle += 30.0;
     }},
};

// The anchor in the code page of the print list, with its mark bytes taken out as Plain does.
std::string A(const char* utf8) { return Plain(textbytes::Utf8_To_Cp(utf8)); }

std::string Group_Print(const BOLT_GROUP_CHECK_RESULT& r, KNOTENBLECH_MODEL* m, int level) {
    FILE* f = std::tmpfile();
    {
        OLI_REPORT report(f);
        Print_Bolt_Group_Check(r, m, f, report, level);
        End_OLI_Paragraph(f);
    }
    std::string s = File_Text(f);
    std::fclose(f);
    return Plain(s);
}

// The checked bearing directions of a bolt in the order they are printed.
std::vector<const BOLT_BEARING_DIRECTION_RESULT*> Directions(const BOLT_CHECK_RESULT& b) {
    std::vector<const BOLT_BEARING_DIRECTION_RESULT*> v;
    for (const BOLT_BEARING_DIRECTION_RESULT* d : {&b.plate_x, &b.plate_y, &b.profile_x, &b.profile_y})
        if (d->checked) v.push_back(d);
    return v;
}

TEST_F(BoltGroupRecord, EveryPrintedValueIsTheRecords) {
    constexpr double kKN = 0.006, kU = 0.0006, kMM = 0.06, kF = 0.006;
    for (const Connection& c : kConnections) {
        SCOPED_TRACE(c.name);
        Model_Ptr m = New_Example_Model();
        m->fe_analysis = 0;
        c.change(m.get());
        FILE* f = std::tmpfile();
        Calc_Knotenblech(m.get(), f);
        std::fclose(f);
        ASSERT_GE(m->lk_count, 1);

        bool checked = false;
        const BOLT_GROUP_CHECK_RESULT r = Compute_Bolt_Group_Check(m.get(), 0, 1, &checked);
        ASSERT_TRUE(checked);
        ASSERT_TRUE(r.bolt_check);
        ASSERT_FALSE(r.bolts.empty());
        EXPECT_EQ(r.slip, m->bolt_groups[0].fastener.slip_resistant != 0);
        EXPECT_EQ(r.m, m->bolt_groups[0].both_sided ? 2 : 1);

        // The record is what the calculation stored.
        const BOLT_GROUP_RESULTS& res = m->lk_results[0].bolt_groups[0];
        EXPECT_DOUBLE_EQ(res.group_values[BOLT_GROUP_U_BOLTS], r.max_U);
        for (const BOLT_CHECK_RESULT& b : r.bolts) {
            EXPECT_DOUBLE_EQ(res.bolts[b.nr - 1].values[BOLT_VALUE_U_V], b.U_v);
            EXPECT_DOUBLE_EQ(res.bolts[b.nr - 1].values[BOLT_VALUE_U_B], b.U_b);
            EXPECT_DOUBLE_EQ(res.bolts[b.nr - 1].values[BOLT_VALUE_U], b.U);
        }

        // Long print (level 2): every line of a bolt, the bearing modules' result lines.
        const std::string text = Group_Print(r, m.get(), 2);
        EXPECT_NEAR(Printed(text, A("Ausnutzung der Schrauben:  Usc"), 0), r.max_U, kU) << text;
        int bearing_line = 0, shear_line = 0, plate_line = 0, e1_line = 0;
        for (const BOLT_CHECK_RESULT& b : r.bolts) {
            SCOPED_TRACE(b.nr);
            const std::string nr = std::to_string(b.nr);
            EXPECT_NEAR(Printed(text, A(("Schraube " + nr + ": Fx," + nr).c_str()), 0), b.f_x * 0.001, kKN);
            EXPECT_NEAR(Printed(text, A((" Fy," + nr).c_str()), 0), b.f_y * 0.001, kKN);
            EXPECT_NEAR(Printed(text, A(("Ausnutzung U" + nr).c_str()), 0), b.U, kU);
            if (b.shear_checked) {
                const char* index = r.slip ? "s" : "v";
                EXPECT_NEAR(Printed(text, A(("Ausnutzung U" + std::string(index) + "," + nr).c_str()), 0), b.U_v, kU);
                if (r.slip) {
                    EXPECT_NEAR(Printed(text, A("Gleitwiderstand im GZT"), shear_line), b.shear.slip.F * 0.001, kF);
                    EXPECT_NEAR(Printed(text, A("Vorspannkraft"), shear_line), b.shear.slip.preload.F * 0.001, 0.06);
                } else {
                    EXPECT_NEAR(Printed(text, A("Abschertragfähigkeit je Scherfuge"), shear_line),
                                b.shear.shear.F_plane * 0.001, kF);
                }
                ++shear_line;
            }
            if (b.plate_checked) {
                EXPECT_NEAR(
                    Printed(text,
                            A(("Lochleibung" + std::string(r.has_profile ? " Knotenblech" : "") + " (Abstände min e")
                                  .c_str()),
                            plate_line++),
                    b.plate_e, kMM);
            }
            for (const BOLT_BEARING_DIRECTION_RESULT* d : Directions(b)) {
                ASSERT_FALSE(d->module.bolts.empty());
                const BOLT_BEARING_RESULT& one = d->module.bolts[0][0];
                // The module's result line at level 1: F_b,Rd before reductions, k1, alpha_b.
                EXPECT_NEAR(Printed(text, A("Lochleibungstragfähigkeit"), bearing_line), one.F_basic * 0.001, kF);
                EXPECT_NEAR(Printed(text, A(",  k1"), bearing_line), one.k1, 0.006);
                EXPECT_NEAR(Printed(text, A(",  αb"), bearing_line), one.alpha_b, 0.006);
                // The distances the module took are the ones the record says it was given.
                EXPECT_DOUBLE_EQ(one.e1, d->e1);
                EXPECT_DOUBLE_EQ(one.p1, d->p1);
                EXPECT_DOUBLE_EQ(one.p2, d->p2);
                ++bearing_line;
            }
            if (b.plate_x.checked) {
                EXPECT_NEAR(Printed(text, A(("Ausnutzung x Ubx," + nr).c_str()), 0), b.plate_x.U, kU);
            }
            if (b.plate_y.checked) {
                EXPECT_NEAR(Printed(text, A(("Ausnutzung y Uby," + nr).c_str()), 0), b.plate_y.U, kU);
            }
            const int profile_index = b.plate_checked ? 1 : 0;
            if (b.profile_x.checked) {
                EXPECT_NEAR(Printed(text, A(("Ausnutzung x Ubx," + nr).c_str()), b.plate_x.checked ? profile_index : 0),
                            b.profile_x.U, kU);
                if (b.profile_x.e1 > 0.001) {
                    EXPECT_NEAR(Printed(text, A("Abstände in x: e1"), e1_line++), b.profile_x.e1, kMM);
                }
            }
            if (b.profile_y.checked) {
                EXPECT_NEAR(Printed(text, A(("Ausnutzung y Uby," + nr).c_str()), b.plate_y.checked ? profile_index : 0),
                            b.profile_y.U, kU);
            }
        }

        // Short print (level 1): the bolt totals and the group line.
        const std::string short_text = Group_Print(r, m.get(), 1);
        EXPECT_NEAR(Printed(short_text, A("Gesamt:"), 0), r.max_U_v, kU) << short_text;
        for (const BOLT_CHECK_RESULT& b : r.bolts) {
            const std::string nr = std::to_string(b.nr);
            EXPECT_NEAR(Printed(short_text, A((" U" + nr).c_str()), 0), b.U, kU);
        }
    }
}

// The bearing of every direction is computed with the group's fastener as it is: its diameter
// and hole enter d0, and the record keeps the d0 the edge rule took.
TEST_F(BoltGroupRecord, TheGroupsFastenerEntersEveryCheck) {
    Model_Ptr m = New_Example_Model();
    m->fe_analysis = 0;
    FILE* f = std::tmpfile();
    Calc_Knotenblech(m.get(), f);
    std::fclose(f);
    bool checked = false;
    const BOLT_GROUP_CHECK_RESULT r = Compute_Bolt_Group_Check(m.get(), 0, 1, &checked);
    ASSERT_TRUE(checked);
    const FASTENER_RECORD& g = m->bolt_groups[0].fastener;
    EXPECT_DOUBLE_EQ(r.d0, Get_Hole_Diameter_d0(&g));
    for (const BOLT_CHECK_RESULT& b : r.bolts)
        for (const BOLT_BEARING_DIRECTION_RESULT* d : Directions(b)) {
            const BOLT_BEARING_RESULT& one = d->module.bolts[0][0];
            EXPECT_DOUBLE_EQ(one.d, g.d);
            EXPECT_DOUBLE_EQ(one.d0, Get_Hole_Diameter_d0(&g));
        }
}

}  // namespace
