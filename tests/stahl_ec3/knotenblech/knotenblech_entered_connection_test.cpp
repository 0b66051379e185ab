// The calculated connection is the entered one: input files changed from the example connection
// and run through the staged program, in batch (-refresh) and as a scripted interactive run.
// Whatever the calculation removes, skips or refuses is said on screen and in the print list;
// a connection it cannot check is a data-check error naming the cause, never "Nachweis erbracht".
//
// The example: plate 200 x 300 x 20 mm S235, bolt group M1 (four M12 10.9 in a 2 x 2 pattern of
// 60 x 50 mm around (100, 220), member axis at 90 degrees, double flat bar), plate-edge weld L1
// in load transfer on the edge from corner 3 to corner 4, N = 100 kN at M1 in combination 1.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_check.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"
#include "tests/stahl_ec3/knotenblech/staged_run.h"

namespace {

using namespace staged_run;
using model_test::Model_Ptr;

// The toolbar runs while the pointer is on it: the pointer moves onto "Ende", then clicks; the
// finish sheet's preset choice "berechnen und speichern" is taken with Return.
constexpr const char* kCalculateAndSave = "move 1250 25\nmove 1250 26\nclick 1250 26\nkey Return\n";

class EnteredConnection : public Staged_Run {
protected:
    std::string nad_block;  // what the input file holds after the model part

    void SetUp() override {
        prefix = "entered";
        Staged_Run::SetUp();
        if (!skip_reason.empty()) return;
        Register_Model_Data_Check();
        const Model_Ptr example = model_test::New_Example_Model();
        const std::string model_part = model_test::Model_Text(example.get());
        const std::string input = Input();
        ASSERT_EQ(input.compare(0, model_part.size(), model_part), 0) << "the example written here differs";
        nad_block = input.substr(model_part.size());
    }

    Model_Ptr Example() { return model_test::New_Example_Model(); }

    // The input file of the position becomes the model (with the example's national annex).
    void Write_Input(KNOTENBLECH_MODEL* m) { Write_All(pos / "KNOT_01.INP", model_test::Model_Text(m) + nad_block); }

    // The batch calculation of the position; its print list.
    std::string Batch_Report() {
        fs::remove(pos / "KNOT_01.OLI");
        const Run_Result r = Spawn({"-refresh"}, "");
        EXPECT_EQ(r.exit_code, 1) << r.err;
        return Read_All(pos / "KNOT_01.OLI");
    }

    // A scripted interactive run that calculates and saves; its standard error (every message
    // box is written there).
    Run_Result Interactive_Calculation() {
        fs::remove(pos / "KNOT_01.OLI");
        Run_Result r = Spawn({}, kCalculateAndSave);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        return r;
    }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// M1 as four free bolts at the positions the example's pattern generates, shifted by dx.
void Free_Bolts(KNOTENBLECH_MODEL* m, double dx) {
    BOLT_GROUP& g = m->bolt_groups[0];
    g.arrangement = BOLTS_FREE;
    g.load_x += dx;
    const double xy[4][2] = {{125, 190}, {125, 250}, {75, 190}, {75, 250}};
    g.bolt_count = 4;
    for (int k = 0; k < 4; ++k) g.bolts[k] = NUMBERED_POINT{k + 1, xy[k][0] + dx, xy[k][1]};
}

// The plate as a polygon: the example's rectangle shifted by dx in x.
void Shifted_Polygon(KNOTENBLECH_MODEL* m, double dx) {
    m->outline_kind = OUTLINE_POLYGON;
    m->outline_count = 4;
    const double xy[4][2] = {{0, 300}, {200, 300}, {200, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) m->outline[i] = NUMBERED_POINT{i + 1, xy[i][0] + dx, xy[i][1]};
}

// The utilisation of the bolts of M1 ("Gesamt: ... U_sc = <value>").
double Bolt_Utilisation(const std::string& oli) {
    const size_t total = oli.find(" Gesamt:");
    if (total == std::string::npos) return -99;
    const size_t eq = oli.find("= ", oli.find("U\xCE\\sc", total));
    return eq == std::string::npos ? -99 : std::stod(oli.substr(eq + 2, 8));
}

}  // namespace

// A plate read from a file whose outline does not start at x = 0 keeps every bolt that lies on
// it: the connection calculated is the example shifted by 100 mm, with the example's result.
TEST_F(EnteredConnection, BoltsOnAPlateThatDoesNotStartAtZeroAreAllCalculated) {
    SKIP_WITHOUT_STAGE();
    Model_Ptr m = Example();
    Shifted_Polygon(m.get(), 100.0);
    Free_Bolts(m.get(), 100.0);
    Write_Input(m.get());
    const std::string oli = Batch_Report();
    ASSERT_FALSE(oli.empty());
    EXPECT_TRUE(Has(oli, "Die Gruppe besteht aus 4 Schrauben")) << oli;
    EXPECT_FALSE(Has(oli, "eliminiert"));
    // 100 kN on four M12 10.9 with two shear planes, thread in the shear plane (EN 1993-1-8
    // Table 3.4): F_v,Rd = 0.5 * 1000 * 84.3 / 1.25 = 33.72 kN per plane, U = 25 / (2 * 33.72).
    EXPECT_NEAR(Bolt_Utilisation(oli), 25.0 / (2.0 * 0.5 * 1000.0 * 84.3 / 1.25 / 1000.0), 0.0006);
    EXPECT_TRUE(Has(oli, "Nachweis erbracht"));
}

// A bolt beside the plate is still removed, and that is said: in the print list of the batch run
// and, in the interactive run, in a message box.
TEST_F(EnteredConnection, ABoltBesideThePlateIsRemovedAndThatIsSaid) {
    SKIP_WITHOUT_STAGE();
    Model_Ptr m = Example();
    Shifted_Polygon(m.get(), 100.0);
    Free_Bolts(m.get(), 100.0);
    BOLT_GROUP& g = m->bolt_groups[0];
    g.bolts[4] = NUMBERED_POINT{5, 350.0, 220.0};  // 50 mm right of the plate
    g.bolt_count = 5;
    const std::string said = "Schraubengruppe 1: 1 Schrauben eliminiert - noch 4 Schrauben vorhanden";
    Write_Input(m.get());
    const std::string oli = Batch_Report();
    EXPECT_TRUE(Has(oli, said)) << oli;
    EXPECT_TRUE(Has(oli, "Die Gruppe besteht aus 4 Schrauben"));
    Write_Input(m.get());
    const Run_Result r = Interactive_Calculation();
    EXPECT_TRUE(Has(r.err, said)) << r.err;
    EXPECT_TRUE(Has(Read_All(pos / "KNOT_01.OLI"), said));
}

// A loaded group without bolts or welds is an error of the data check that names the group;
// with the finite-element analysis off it had passed as "Nachweis erbracht".
TEST_F(EnteredConnection, ALoadedGroupWithoutBoltsOrWeldsIsADataCheckError) {
    SKIP_WITHOUT_STAGE();
    struct Case {
        const char* what;
        void (*change)(KNOTENBLECH_MODEL*);
        const char* topic;
    };
    const Case cases[] = {
        {"no rows", [](KNOTENBLECH_MODEL* m) { m->bolt_groups[0].rows_x = 0; }, "(Schraubengruppe M1 ohne Schrauben)"},
        {"circle of none",
         [](KNOTENBLECH_MODEL* m) {
             m->bolt_groups[0].arrangement = BOLTS_CIRCLE;
             m->bolt_groups[0].circle_count = 0;
         },
         "(Schraubengruppe M1 ohne Schrauben)"},
        {"every bolt beside the plate",
         [](KNOTENBLECH_MODEL* m) {
             Free_Bolts(m, 0.0);
             for (int k = 0; k < 4; ++k) m->bolt_groups[0].bolts[k].x += 500.0;
         },
         "(Schraubengruppe M1 ohne Schrauben)"},
        {"profile beside the plate",
         [](KNOTENBLECH_MODEL* m) {
             m->plate_kind = PLATE_KIND_FREE;
             WELD_GROUP& w = m->weld_groups[1];
             w.state = GROUP_LOAD_INTRODUCTION;
             w.weld_kind = WELDS_PROFILE;
             w.load_x = 900.0;
             w.load_y = 900.0;
             LOAD_ROW& row = m->load_table.rows[0];
             row.kind = LOAD_POINT_WELD_GROUP;
             row.group = 2;
         },
         "(Schweißnahtgruppe L2 ohne Schweißnähte)"},
    };
    for (const Case& c : cases) {
        Model_Ptr m = Example();
        m->fe_analysis = 0;
        c.change(m.get());
        Write_Input(m.get());
        const std::string oli = Batch_Report();
        EXPECT_TRUE(Has(oli, "Fehler beim Datencheck " + textbytes::Utf8_To_Cp(c.topic)))
            << c.what << "\n"
            << oli;
        EXPECT_TRUE(Has(oli, "Fehler in den Eingabedaten !!")) << c.what;
        EXPECT_FALSE(Has(oli, "Nachweis erbracht")) << c.what;
    }
}
