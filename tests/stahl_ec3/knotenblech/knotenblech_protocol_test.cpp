// Input protocol of the report: sections, group lines, bolt lists and calculation settings.
#include "stahl_ec3/knotenblech/knotenblech_protocol.h"

#include <gtest/gtest.h>

#include <string>

#include "base/textbytes.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_check.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace {

using namespace model_test;

class Protocol : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Register_Model_Data_Check();
        Set_OLI_Para_Indent(0.0);
    }
};

// The protocol as UTF-8 text.
std::string Protocol_Text(KNOTENBLECH_MODEL* m, int long_form) {
    FILE* f = std::tmpfile();
    Print_Input_Protocol(m, f, 0, long_form);
    End_OLI_Paragraph(f);
    std::string s = textbytes::Cp_To_Utf8(File_Text(f));
    std::fclose(f);
    return s;
}

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

TEST_F(Protocol, ExampleConnection) {
    auto m = New_Example_Model();
    const std::string s = Protocol_Text(m.get(), 0);
    EXPECT_TRUE(Has(s, "╬HVerbindung")) << s;
    EXPECT_TRUE(Has(s, "╬_Knotenblech╬r"));
    EXPECT_TRUE(Has(s, "╬_Schweißnähte"));
    EXPECT_TRUE(Has(s, "Naht L1╬S ╬S(Lastabtrag)╬r: Knotenblechkante"));
    EXPECT_TRUE(Has(s, "(beidseitig geschweißt),  Länge l╬\\L╬r = 200.0 mm"));
    EXPECT_TRUE(Has(s, "╬_Schrauben"));
    EXPECT_TRUE(Has(s,
                    "Gruppe M1 ╬S(Lasteintrag)╬r: Lastpunkt x╬\\M╬r = 100.0 mm, y╬\\M╬r = 220.0 mm,  "
                    "Verdrehwinkel ║╬\\M╬r = 90.00°"));
    EXPECT_TRUE(Has(s, "gleichmäßige Anordnung von Schrauben auf einer Fläche 60.0 x 50.0 mm² um den Lastpunkt"));
    EXPECT_TRUE(Has(s, "2 vertikale und 2 horizontale Reihen"));
    EXPECT_TRUE(Has(s, "Anschlussprofil (beidseitiger Anschluss)"));
    EXPECT_TRUE(Has(s, "╬HBerechnung"));
    EXPECT_TRUE(Has(s, "Schnittgrößenermittlung mit der FE-Methode"));
    EXPECT_TRUE(Has(s, "Nachweis der Schweißnähte mit dem richtungsbezogenen Verfahren, die Nahtdicke wird überprüft"));
    EXPECT_TRUE(Has(s, "Nachweis der Schrauben, die Abstände werden überprüft"));
    EXPECT_TRUE(Has(s, "elastischer Spannungsnachweis der Anschlussprofile"));
    // A rectangle prints no outline table; default settings in the short form print no stiffnesses.
    EXPECT_FALSE(Has(s, "#SHOWTABLE"));
    EXPECT_FALSE(Has(s, "Federsteifigkeit"));
}

TEST_F(Protocol, LongFormPrintsSettingsWithoutMarker) {
    auto m = New_Example_Model();
    const std::string s = Protocol_Text(m.get(), 1);
    EXPECT_TRUE(Has(s, "Federsteifigkeit der Punktlager (Schrauben)"));
    EXPECT_FALSE(Has(s, "benutzerdefiniert"));
    EXPECT_TRUE(Has(s, "Koordinaten der Schraubenachsen:"));
    EXPECT_TRUE(Has(s, "Koordinaten der Schweißnahtendpunkte:"));
}

TEST_F(Protocol, FreeBoltsAsTextUpToFiveThenAsTable) {
    for (int n : {5, 6}) {
        auto m = New_Example_Model();
        BOLT_GROUP& g = m->bolt_groups[0];
        g.arrangement = BOLTS_FREE;
        g.bolt_count = n;
        for (int i = 0; i < n; ++i) g.bolts[i] = {1, 20.0 + 25.0 * i, 200.0};
        Check_Model_Data(m.get(), nullptr, 0, 0);
        const std::string s = Protocol_Text(m.get(), 0);
        EXPECT_TRUE(Has(s, "beliebige Schraubenanordnung, Koordinaten der Schraubenachsen:"));
        if (n == 5) {
            EXPECT_TRUE(Has(s, "╬tx╬\\5╬r = 120.0 mm, y╬\\5╬r = 200.0 mm")) << s;
            EXPECT_FALSE(Has(s, "#SHOWTABLE"));
        } else {
            EXPECT_TRUE(Has(s, "#SHOWTABLE\n0 0 0\n1 1 -1 -1 2\n4.4 4.6\n")) << s;
        }
    }
}

TEST_F(Protocol, WithoutActiveGroupsOnlyTheCalculationStays) {
    auto m = New_Example_Model();
    m->bolt_groups[0].state = GROUP_OFF;
    m->weld_groups[0].state = GROUP_OFF;
    const std::string s = Protocol_Text(m.get(), 0);
    EXPECT_FALSE(Has(s, "╬_Schrauben"));
    EXPECT_FALSE(Has(s, "╬_Schweißnähte"));
    EXPECT_FALSE(Has(s, "Nachweis der Schrauben"));
    EXPECT_TRUE(Has(s, "╬HBerechnung"));
}

TEST_F(Protocol, PolygonOutlineTable) {
    auto m = New_Example_Model();
    m->outline_kind = OUTLINE_POLYGON;
    m->outline_count = 5;
    const double x[5] = {0, 300, 300, 150, 0}, y[5] = {0, 0, 150, 300, 300};
    for (int i = 0; i < 5; ++i) m->outline[i] = {i + 1, x[i], y[i]};
    const std::string s = Protocol_Text(m.get(), 0);
    EXPECT_TRUE(Has(s, "#SHOWTABLE\n0 0 0\n1 1 -1 -1 3\n4.4 4.6 18.5\n")) << s;
    EXPECT_TRUE(Has(s, " 4     150.0  300.0"));
}

TEST_F(Protocol, NothingWithoutFile) {
    auto m = New_Example_Model();
    m->outline_count = 0;
    Print_Input_Protocol(m.get(), nullptr, 0, 1);
    EXPECT_EQ(m->outline_count, 0);  // not tested either
}

}  // namespace
