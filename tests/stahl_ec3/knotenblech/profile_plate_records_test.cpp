// The member and plate checks compute a record first and print only from it: the records'
// values against hand values (EN 1993-1-1, 6.2.2-6.2.3; EN 1993-1-8, 3.10.2-3.10.3), and every
// value the print list shows against the record it was printed from.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "printlist/olireport.h"
#include "stahl_ec3/classification.h"
#include "stahl_ec3/elastic_check.h"
#include "stahl_ec3/fastener_tables.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
#include "stahl_ec3/knotenblech/knotenblech_platecheck.h"
#include "stahl_ec3/knotenblech/knotenblech_profiles.h"
#include "stahl_ec3/knotenblech/knotenfem.h"
#include "stahl_ec3/knotenblech/knotenlasten.h"
#include "tests/stahl_ec3/knotenblech/hand_check.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"

namespace {

using model_test::Set_Profile;

using hand_check::Plain;

// The first number standing alone after "= " behind the index-th occurrence of anchor (UTF-8).
double Printed(const std::string& text, const char* anchor_utf8, int index = 0) {
    // The anchors are UTF-8 literals in this source, while the print list text is in the program's
    // code page. The anchor is converted before the search, because umlauts, Greek letters and "²"
    // have other bytes there and would not be found.
    return hand_check::Printed(text, textbytes::Utf8_To_Cp(anchor_utf8), index);
}

// Searches for the bytes of the phrase after converting it to the code page, as Printed does.
// Spaces count, so a phrase with two blanks must stand in the text with two blanks.
bool Holds(const std::string& text, const char* utf8) {
    return text.find(textbytes::Utf8_To_Cp(utf8)) != std::string::npos;
}

// The numbers of the headings count on from one report to the next: they are taken out.
std::string Without_Heading_Numbers(std::string s) {
    for (const char* heading : {"Spannungsnachweis des Anschlussprofils", "Knotenblech"}) {
        // After a find, the search goes on one character behind the heading just handled, so
        // several headings in one text are each stripped.
        for (std::size_t at = s.find(heading); at != std::string::npos; at = s.find(heading, at + 1)) {
            std::size_t from = at;
            // Walks back over digits, dots and blanks: "4.2 Knotenblech" becomes "Knotenblech". A
            // newline stops the walk, so the line before stays whole, and from > 0 ends it at the
            // start of the text. The cast matters because code page bytes above 127 can be
            // negative as char, which std::isdigit does not allow.
            while (from > 0 &&
                   (std::isdigit(static_cast<unsigned char>(s[from - 1])) || s[from - 1] == '.' || s[from - 1] == ' '))
                --from;
            s.erase(from, at - from);
            // The erase has moved the heading forward to from. Without this step the next search
            // would start too far on and could skip a heading that follows closely.
            at = from;
        }
    }
    return s;
}

// Returns the whole file from its start, in the code page bytes as written. The rewind is also
// what permits reading after writing on the same stream. The file stays open and the caller closes
// it.
std::string Read_Back(FILE* f) {
    std::string s;
    std::rewind(f);
    char buf[4096];
    // Appends by count and not as a C string, so a zero byte in the text would not cut it short.
    // The loop ends when fread delivers nothing more.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    return s;
}

// ---- Members ---------------------------------------------------------------------------------

struct Member_Case {
    // Appears in the failure messages and, with other characters replaced, in the test's name, so
    // two cases must not share it.
    const char* name;
    std::function<void(KNOTENBLECH_MODEL*)> change;  // applied to the example, then the data check
    int net_form;                                    // the net section's form in a pulled combination
    // Compared with the record in the pulled combinations alone. slip also stands for the expected
    // category C of the net section.
    bool slip, stagger, eccentric_angle;             // what the record must show there
};

// The example's bolt group M1 (two flat bars 100 x 10, one either side of the plate, 2 x 2
// bolts M12) in variants: the load row of the example carries it in load introduction. Every
// other profile is one, on one side of the plate.
void Profile_Of_Group(KNOTENBLECH_MODEL* m, int type, double h, double t_w, double b, double t_f) {
    Set_Profile(&m->bolt_groups[0].profile, type, h, t_w, b, t_f);
    m->bolt_groups[0].both_sided = 0;
}

// Each entry gives the change to the example and then the expected net_form, slip, stagger and
// eccentric_angle. The changes cover the three forms of the net section: holes deducted, an angle
// with one bolt and an angle with one row of bolts.
const Member_Case kMembers[] = {
    {"example flat bar", [](KNOTENBLECH_MODEL*) {}, NET_SECTION_HOLES, false, false, false},
    {"angle on one leg, two bolts",
     [](KNOTENBLECH_MODEL* m) {
         Profile_Of_Group(m, PROFILE_L, 100, 10, 100, 10);
         // One row is left with rows_x unchanged, so the two bolts stand one behind the other
         // along the member. The extent across the rows becomes zero with it.
         m->bolt_groups[0].rows_y = 1;
         m->bolt_groups[0].area_length = 0;
         m->bolt_groups[0].delta_b = 26.8;  // the bolt line beside the centroid, towards the toe
     },
     NET_SECTION_ANGLE_ONE_ROW, false, false, true},
    {"angle on one leg, one bolt",
     [](KNOTENBLECH_MODEL* m) {
         Profile_Of_Group(m, PROFILE_L, 100, 10, 100, 10);
         m->bolt_groups[0].rows_x = 1;
         m->bolt_groups[0].rows_y = 1;
         // A single bolt has no spacing in either direction, so both extents go to zero along with
         // the row counts. delta_b is left alone here, and the case expects no eccentric angle.
         m->bolt_groups[0].area_width = m->bolt_groups[0].area_length = 0;
     },
     NET_SECTION_ANGLE_ONE_BOLT, false, false, false},
    {"channel", [](KNOTENBLECH_MODEL* m) { Profile_Of_Group(m, PROFILE_U, 200, 8.5, 75, 11.5); }, NET_SECTION_HOLES,
     false, false, false},
    {"T section", [](KNOTENBLECH_MODEL* m) { Profile_Of_Group(m, PROFILE_T, 100, 10, 100, 10); }, NET_SECTION_HOLES,
     false, false, false},
    {"staggered flat bar",
     [](KNOTENBLECH_MODEL* m) {
         Profile_Of_Group(m, PROFILE_FLACHSTAHL, 160, 10, 0, 0);
         m->bolt_groups[0].rows_x = 3;
         m->bolt_groups[0].rows_y = 3;
         // Three rows each way on a square of 80 mm, in a bar 160 mm high instead of 100. This is
         // the one case that expects the record to report stagger.
         m->bolt_groups[0].area_width = 80;
         m->bolt_groups[0].area_length = 80;
         m->bolt_groups[0].staggered = 1;
     },
     NET_SECTION_HOLES, false, true, false},
    {"one flat bar", [](KNOTENBLECH_MODEL* m) { m->bolt_groups[0].both_sided = 0; }, NET_SECTION_HOLES, false, false,
     false},
    {"slip-resistant bolts",
     [](KNOTENBLECH_MODEL* m) {
         m->fastener.bolt_class = 6;
         m->fastener.hv_set = 1;
         m->fastener.preloaded = m->fastener.slip_resistant = 1;
         // The group has a fastener of its own beside the model's. It is assigned here so that
         // both describe the same preloaded bolts when the group is checked.
         m->bolt_groups[0].fastener = m->fastener;
     },
     NET_SECTION_HOLES, true, false, false},
};

// Needs no state, since each test builds its own model. The plain TEST cases below share the suite
// name without a clash, because the instantiation prefix puts the parameterised ones under
// "Connections/MemberRecords".
class MemberRecords : public ::testing::TestWithParam<Member_Case> {};

// For each load combination and both print levels, the record is computed, printed to a temporary
// file and read back. The numbers found behind fixed phrases are then compared with the record's
// fields. The conditions around the comparisons follow the record's own flags, so a line is looked
// for where the record says it applies.
TEST_P(MemberRecords, PrintedValuesAreTheRecords) {
    const Member_Case& c = GetParam();
    // A new model for each case, since the change alters it and the checks write their results
    // into it.
    model_test::Model_Ptr m = model_test::New_Example_Model();
    c.change(m.get());
    {
        FILE* f = std::tmpfile();
        // The checks below are run on a model the data check has accepted. A refusal stops the
        // case here and shows the data check's own printed messages, which is why the file is
        // still open at the assertion.
        const int refused = Check_Model_Data(m.get(), f, 1, 0);
        ASSERT_EQ(refused, 0) << c.name << "\n" << textbytes::Cp_To_Utf8(Plain(Read_Back(f)));
        std::fclose(f);
    }
    const BOLT_GROUP& g = m->bolt_groups[0];
    ASSERT_TRUE(g.has_profile);
    // Counts the passes that reach the tension comparisons. Without the final check on it, a case
    // in which nothing pulls the member would pass without having tested its net section.
    int tension_cases = 0;
    // Combinations are numbered from 1 in the calls, while lk_results is indexed from 0, hence lk
    // - 1 below.
    for (int lk = 1; lk <= m->lk_count; ++lk) {
        for (int level : {1, 2}) {
            const BOLT_PROFILE_RESULT r = Calc_Bolt_Profile_Check(m.get(), 0, lk);
            // Points into the model's result block and is not a copy. It is read further down,
            // after Check_Bolt_Profile has run on the same model, so the comparisons see whatever
            // that second run has left there.
            const double* v = m->lk_results[lk - 1].bolt_groups[0].group_values;
            FILE* f = std::tmpfile();
            ASSERT_NE(f, nullptr);
            {
                OLI_REPORT report(f);
                // Printing is given the record and no model, so whatever appears in the text has
                // to come from r. The report lives in a block of its own and is gone before the
                // file is read.
                Print_Bolt_Profile_Check(r, f, report, level);
                End_OLI_Paragraph(f);
            }
            const std::string text = Plain(Read_Back(f));
            std::fclose(f);
            // The old entry computes and prints the same.
            {
                FILE* o = std::tmpfile();
                OLI_REPORT report(o);
                // The same combination and level through the single call, which has to return the
                // same failure flag and leave the same text. Its heading carries a later number,
                // so the numbers are removed on both sides before comparing.
                EXPECT_EQ(Check_Bolt_Profile(m.get(), 0, lk, o, report, level), r.failed);
                End_OLI_Paragraph(o);
                EXPECT_EQ(Without_Heading_Numbers(Plain(Read_Back(o))), Without_Heading_Numbers(text)) << c.name;
                std::fclose(o);
            }
            // The context of a failure: case, combination, level and the whole printed text,
            // turned back into UTF-8 so that it is readable in the test's output.
            const std::string at = std::string(c.name) + ", Lk " + std::to_string(lk) + ", level " +
                                   std::to_string(level) + "\n" + textbytes::Cp_To_Utf8(text);
            // A combination in which the member is not checked has no values to compare. The
            // agreement of the two ways of printing has been tested for it all the same.
            if (!r.checked) continue;
            // The group result block holds the record's values.
            if (r.stresses.stored) {
                // Exact equality is meant: the block has to hold the same double as the record,
                // not one that is merely close.
                EXPECT_EQ(v[BOLT_PROFILE_U1], r.stresses.U1) << at;
                EXPECT_EQ(v[BOLT_PROFILE_U2], r.stresses.U2) << at;
            }
            // The stored value is compared in any state but PROFILE_VALUE_NONE, whereas the
            // printed Unet further down is looked for in state PROFILE_VALUE_SET alone.
            if (r.net_value != PROFILE_VALUE_NONE) {
                EXPECT_EQ(v[BOLT_PROFILE_U_NET], r.U_net) << at;
            }
            if (r.block_value != PROFILE_VALUE_NONE) {
                EXPECT_EQ(v[BOLT_PROFILE_U_EFF], r.U_eff) << at;
            }
            EXPECT_TRUE(Holds(text, "Spannungsnachweis des Anschlussprofils")) << at;
            // The stress check: its utilisation, and the comparison stress of a bar in closed form.
            const SECTION_STRESSES_RESULT& sc = r.stresses.section;
            if (r.stresses.stored && r.stresses.U1 >= 0) {
                // The tolerances are half a unit of the last printed digit: 0.0005 for three
                // decimals, 0.005 for two, 0.05 for one. A utilisation of 0.42553 printed as 0.426
                // is off by 0.00047 and passes.
                EXPECT_NEAR(Printed(text, "→  U"), r.stresses.U1, 0.0005) << at;
            }
            if (sc.closed_form) {
                EXPECT_NEAR(Printed(text, "Nachweis: σv"), sc.sigma_v, 0.005) << at;
                EXPECT_NEAR(Printed(text, "σv,Rd"), sc.sigma_Rd, 0.005) << at;
            }
            if (sc.member_check) {
                EXPECT_TRUE(Holds(text, "elastischer Spannungsnachweis für  N = ")) << at;
                // section.N is compared as it is because the stress check works in kN. r.N is in N
                // and is multiplied by 0.001 wherever it is compared with the text.
                EXPECT_NEAR(Printed(text, "elastischer Spannungsnachweis für  N"), sc.section.N, 0.005) << at;
            }
            if (r.eccentric_angle) {
                EXPECT_NEAR(Printed(text, "Schraubenreihe um ΔbM"), r.delta_b, 0.05) << at;
                // The first number behind this phrase is the force in kN, not the moment that
                // results from it.
                EXPECT_NEAR(Printed(text, "Biegung aus dem exzentrischen Anschluss"), r.N * 0.001, 0.005) << at;
            }
            // Net section and block tearing are compared for a pulled member, so the other
            // combinations end here.
            if (!r.tension) continue;
            ++tension_cases;
            EXPECT_EQ(r.net.form, c.net_form) << at;
            EXPECT_EQ(r.slip, c.slip) << at;
            EXPECT_EQ(r.net.category_C, c.slip) << at;
            EXPECT_EQ(r.net.stagger, c.stagger) << at;
            EXPECT_EQ(r.eccentric_angle, c.eccentric_angle) << at;
            EXPECT_NEAR(Printed(text, "Nachweis des Nettoquerschnitts für NEd"), r.N * 0.001, 0.005) << at;
            const BOLT_PROFILE_NET_RESULT& n = r.net;
            if (n.form == NET_SECTION_HOLES) {
                EXPECT_NEAR(Printed(text, "Nettoquerschnitt mit"), n.A_net, 0.05) << at;
                // In category C the net area is taken with the yield strength, so there is no area
                // reduced by 0.9 to look for.
                if (!n.category_C) {
                    EXPECT_NEAR(Printed(text, "A = 0.9"), n.A_u, 0.005) << at;
                }
            }
            if (n.form == NET_SECTION_ANGLE_ONE_BOLT) {
                EXPECT_NEAR(Printed(text, "Winkel-Profil mit 1 Schraube"), n.A_u, 0.005) << at;
                // The edge distance, like the spacing p1 and the areas of block tearing below, is
                // looked for in the detailed print of level 2 and not in that of level 1.
                if (level > 1) {
                    EXPECT_NEAR(Printed(text, ",  e2"), n.e2, 0.05) << at;
                }
            }
            if (n.form == NET_SECTION_ANGLE_ONE_ROW) {
                // Behind this phrase the reduction factor comes first, and the reduced area
                // follows behind "A = β".
                EXPECT_NEAR(Printed(text, "Winkel-Profil mit 1 Schraubenreihe"), n.beta, 0.0005) << at;
                EXPECT_NEAR(Printed(text, "A = β"), n.A_u, 0.005) << at;
                if (level > 1) {
                    EXPECT_NEAR(Printed(text, ",  p1"), n.p1, 0.05) << at;
                }
            }
            // A slip-resistant connection of a section with holes has no Nu,Rd line to compare. An
            // angle with single_angle set is still expected to show it, in category C as well.
            if (!n.category_C || n.single_angle) {
                EXPECT_NEAR(Printed(text, "Tragfähigkeit Nu,Rd"), n.N_u_Rd * 0.001, 0.005) << at;
            }
            if (n.category_C) {
                EXPECT_NEAR(Printed(text, "gleitfeste Verbindung"), n.N_Rd * 0.001, 0.005) << at;
            }
            if (r.net_value == PROFILE_VALUE_SET) {
                EXPECT_NEAR(Printed(text, "Unet"), r.U_net, 0.0005) << at;
            }
            if (r.block_rows && r.block.checked) {
                EXPECT_NEAR(Printed(text, "Nachweis des Blockversagens für NEd"), r.N * 0.001, 0.005) << at;
                if (level > 1) {
                    // Thickness times net width is in mm² and is printed in cm², hence the factor
                    // 0.01. For t = 10 and b_net = 37 mm it is 370 mm², printed as 3.70.
                    EXPECT_NEAR(Printed(text, "Zug: Ant"), r.block.t * r.block.b_net * 0.01, 0.005) << at;
                    EXPECT_NEAR(Printed(text, ",  bnet"), r.block.b_net, 0.05) << at;
                    EXPECT_NEAR(Printed(text, "Schub: Anv"), r.block.t * r.block.h_net * 0.01, 0.005) << at;
                    EXPECT_NEAR(Printed(text, ",  hnet"), r.block.h_net, 0.05) << at;
                }
                if (r.block_value == PROFILE_VALUE_SET) {
                    const BLOCK_TEARING_RESULT& bt = r.block.resistance;
                    // The resistance record repeats force and areas of the block record. They are
                    // compared exactly, so t * b_net must be formed here in the same way as in the
                    // check.
                    EXPECT_EQ(bt.V, r.block.V_eff_Rd) << at;
                    EXPECT_EQ(bt.A_nt, r.block.t * r.block.b_net) << at;
                    EXPECT_EQ(bt.A_nv, r.block.t * r.block.h_net) << at;
                    EXPECT_NEAR(Printed(text, "Schubwiderstand Veff,Rd"), bt.V * 0.001, 0.005) << at;
                    if (level > 1) {
                        // The unit in front is part of the phrase. It leads to the fu that follows
                        // a force and passes over strengths printed elsewhere in the text.
                        EXPECT_NEAR(Printed(text, "kN,  fu"), bt.fu, 0.05) << at;
                        EXPECT_NEAR(Printed(text, "N/mm²,  fy"), bt.fy, 0.05) << at;
                    }
                    EXPECT_NEAR(Printed(text, "Ueff"), r.U_eff, 0.0005) << at;
                }
            }
        }
    }
    EXPECT_GT(tension_cases, 0) << c.name << ": no combination pulls the member";
}

INSTANTIATE_TEST_SUITE_P(Connections, MemberRecords, ::testing::ValuesIn(kMembers),
                         [](const ::testing::TestParamInfo<Member_Case>& i) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so anything else becomes "_": "angle on one leg, two bolts" turns
                             // into "angle_on_one_leg__two_bolts".
                             std::string n;
                             for (const char* p = i.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

TEST(MemberRecords, ExampleFlatBarAgainstHandValues) {
    // The example's group M1: flat bar 100 x 10 S235 (f_y 235, f_u 360), 2 x 2 bolts M12 with
    // d0 = 13 mm, p1 = 60, p2 = 50, e1 = 70 - 30 = 40, the bar's edges 50 mm from its axis.
    model_test::Model_Ptr m = model_test::New_Example_Model();
    ASSERT_EQ(Check_Model_Data(m.get(), nullptr, 0, 0), 0);
    const BOLT_GROUP& g = m->bolt_groups[0];
    // The strengths are read from the group's profile after the data check, while thickness and
    // hole diameter are fixed by hand. The assertion on d0 guards the hand values: with another
    // hole diameter 740, 370 and 1610 mm² would be wrong.
    const double t = 10, fu = g.profile.material.fu, fy = g.profile.material.fy, d0 = 13;
    ASSERT_NEAR(Get_Hole_Diameter_d0(&g.fastener), d0, 1e-9);
    const double gM0 = m->safety_factors.gamma_M0, gM2 = m->safety_factors.gamma_M2;
    // EN 1993-1-1, 6.2.3(2)b: A_net = A - 2 d0 t = 1000 - 260 = 740 mm², N_u,Rd = 0.9 A_net f_u /
    // gamma_M2.
    const BOLT_PROFILE_NET_RESULT n = Compute_Bolt_Profile_Net_Section(&g, d0, 0.0, gM2);
    // gamma_M0 was passed as 0.0, which selects the ordinary net section with f_u. The next call
    // passes the real gamma_M0 and gets category C from the same function.
    EXPECT_EQ(n.form, NET_SECTION_HOLES);
    EXPECT_EQ(n.holes, 2);
    EXPECT_NEAR(n.A_net, 740, 1e-9);
    EXPECT_NEAR(n.A_u, 0.9 * 740, 1e-9);
    // With gamma_M2 = 1.25, for instance, this is 666 * 360 / 1.25 = 191808 N. The record's
    // resistances are in N.
    EXPECT_NEAR(n.N_Rd, 0.9 * 740 * fu / gM2, 1e-6);
    // Category C: N_net,Rd = A_net f_y / gamma_M0 (EN 1993-1-8 Table 3.2).
    const BOLT_PROFILE_NET_RESULT c = Compute_Bolt_Profile_Net_Section(&g, d0, gM0, gM2);
    EXPECT_NEAR(c.N_Rd, 740 * fy / gM0, 1e-6);
    EXPECT_NEAR(c.A, 740, 1e-9);
    // EN 1993-1-8, 3.10.2(2), centric: A_nt = t (p2 - d0) = 370 mm²,
    // A_nv = 2 t (e1 + p1 - 1.5 d0) = 2 * 10 * (40 + 60 - 19.5) = 1610 mm²,
    // V_eff,1,Rd = f_u A_nt / gamma_M2 + f_y A_nv / (sqrt3 gamma_M0).
    const BOLT_PROFILE_BLOCK_RESULT b = Compute_Bolt_Profile_Block_Tearing(&g, d0, gM0, gM2);
    EXPECT_TRUE(b.checked);
    EXPECT_EQ(b.centric, 1);
    // b_net is the net width between the two bolt lines, 50 - 13 = 37 mm. h_net already counts
    // both shear faces, 2 * (100 - 19.5) = 161 mm, so the thickness is the one factor still
    // missing.
    EXPECT_NEAR(t * b.b_net, 370, 1e-9);
    EXPECT_NEAR(t * b.h_net, 1610, 1e-9);
    EXPECT_NEAR(b.V_eff_Rd, fu * 370 / gM2 + fy * 1610 / (std::sqrt(3.0) * gM0), 1e-6);
    EXPECT_NEAR(b.resistance.A_nt, 370, 1e-9);
    EXPECT_NEAR(b.resistance.A_nv, 1610, 1e-9);
    EXPECT_NEAR(b.resistance.V_tension, fu * 370 / gM2, 1e-6);
    EXPECT_NEAR(b.resistance.V_shear, fy * 1610 / (std::sqrt(3.0) * gM0), 1e-6);
}

// The c/t lines of a flat or round bar's stress check come from its classification record.
TEST(MemberRecords, BarClassificationPrintsItsRecord) {
    // Flat bar 100 x 10 S235 (epsilon = 1), gamma_M0 = 1.0, internal part c/t = 100 / 10 = 10;
    // EN 1993-1-1 Table 5.2 and 5.5.2(9):
    // a) N = -125 kN: sigma = 125 N/mm² uniform, limits 33 / 38 / 42, raised class-3 limit
    //    42 sqrt(235 / 125) = 57.587, U_c/t = 10 / 57.587 = 0.17365, class 1.
    // b) N = -50 kN, M_y = 1 kNm: sigma = 50 +- 1e6 * 50 / 833333 = 110 / -10 N/mm²,
    //    alpha = 110 / 120 = 0.91667, psi = -10 / 110 = -0.0909; class 1 limit
    //    396 / (13 alpha - 1) = 36.275, class 3 126 / (psi + 2) = 66.0 raised by
    //    sqrt(235 / 110) = 1.46162 to 96.47, U_c/t = 10 / 96.47 = 0.10366, class 1.
    // c) Round bar d = 30 under N = -50 kN: class 1 without parts.
    STEEL_PROFILE flat, round;
    // Both are plain local profiles and are initialised before Set_Profile, which is given no more
    // than the type and four dimensions.
    Init_Steel_Profile(&flat);
    Init_Steel_Profile(&round);
    Set_Profile(&flat, PROFILE_FLACHSTAHL, 100, 10, 0, 0);
    Set_Profile(&round, PROFILE_RUNDSTAHL, 30, 0, 0, 0);
    struct Case {
        const char* name;
        const STEEL_PROFILE* p;
        double N, M_y;  // kN, kNm (tension positive)
        SECTION_CLASS_STAGE stage;
        double alpha, l3, U;  // the part's alpha, raised class-3 limit and c/t utilisation
    };
    // Under uniform compression the record is expected to carry 1000 as alpha instead of a share
    // of the height. In the bent bar alpha is the compressed share, 110 / (110 + 10).
    const Case cases[] = {
        {"flat bar in compression", &flat, -125, 0, SECTION_CLASS_STAGE::classified, 1000, 42 * std::sqrt(235.0 / 125),
         10 / (42 * std::sqrt(235.0 / 125))},
        {"flat bar in compression and bending", &flat, -50, 1, SECTION_CLASS_STAGE::classified, 110.0 / 120,
         126 / (2 - 10.0 / 110) * std::sqrt(235.0 / 110), 10 / (126 / (2 - 10.0 / 110) * std::sqrt(235.0 / 110))},
        {"round bar", &round, -50, 0, SECTION_CLASS_STAGE::round_bar, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Force and moment go in as kN and kNm, compression negative; the second argument is
        // gamma_M0 = 1.0. No print file is involved, so the record stands complete before anything
        // is printed from it.
        const SECTION_STRESSES_RESULT r = Compute_Section_Stresses(c.p, 1.0, 0, 0, 1, 0, c.N, c.M_y, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(r.closed_form) << c.name;
        const SECTION_CLASS_RESULT& k = r.classification;
        EXPECT_EQ(k.stage, c.stage) << c.name;
        EXPECT_EQ(k.section_class, 1) << c.name;
        EXPECT_EQ(k.class_3, 1) << c.name;
        EXPECT_NEAR(k.eps, 1.0, 1e-12) << c.name;
        EXPECT_NEAR(k.U_ct, c.U, 1e-4) << c.name;
        EXPECT_EQ(r.U_ct, k.U_ct) << c.name;
        // A round bar is put in class 1 without c/t parts, so parts[0] must not be touched for it.
        if (c.stage == SECTION_CLASS_STAGE::classified) {
            ASSERT_EQ(k.parts.size(), 1u) << c.name;
            const SECTION_PART_CLASS_RESULT& part = k.parts[0].part;
            EXPECT_EQ(part.kind, CT_PART_INTERNAL) << c.name;
            EXPECT_NEAR(part.c_t, 10.0, 1e-12) << c.name;
            EXPECT_NEAR(part.a_val, c.alpha, 1e-4) << c.name;
            EXPECT_NEAR(part.l3, c.l3, 1e-3) << c.name;
            EXPECT_EQ(part.cls, 1) << c.name;
            // alpha comes from the elastic stress distribution when there is bending. Under a pure
            // axial force there is nothing to determine, and the sentence about it must be missing
            // from the print as well.
            EXPECT_EQ(k.alpha_elastic, c.M_y != 0) << c.name;
        }
        for (int level : {1, 2}) {
            FILE* f = std::tmpfile();
            ASSERT_NE(f, nullptr);
            Print_Section_Stresses(r, f, level);
            const std::string text = Plain(Read_Back(f));
            std::fclose(f);
            const std::string at =
                std::string(c.name) + ", level " + std::to_string(level) + "\n" + textbytes::Cp_To_Utf8(text);
            if (c.stage == SECTION_CLASS_STAGE::round_bar) {
                // The newline belongs to the phrase: it shows that the line ends after the class
                // and no c/t utilisation follows.
                EXPECT_TRUE(Holds(text, "Q-Klasse 1\n")) << at;
                continue;
            }
            const SECTION_PART_CLASS_RESULT& part = k.parts[0].part;
            // The short print has a single line with class and utilisation. The limits and
            // intermediate values checked further down belong to level 2.
            if (level == 1) {
                EXPECT_TRUE(Holds(text, "Q-Klasse 1,  Ausnutzung")) << at;
                EXPECT_NEAR(Printed(text, "Q-Klasse 1,  Ausnutzung Uc/t"), part.U, 0.0005) << at;
                continue;
            }
            EXPECT_NEAR(Printed(text, "Querschnittsklasse (ε"), k.eps, 0.005) << at;
            EXPECT_EQ(Holds(text, "Der Beiwert α wird elastisch ermittelt."), k.alpha_elastic) << at;
            // The part's line "Q-Klasse 1 für [α = ...,] c/t = ..." is the first with "c/t = ".
            const std::size_t ct = text.find("c/t = ");
            ASSERT_NE(ct, std::string::npos) << at;
            // Steps over the six characters of "c/t = ". strtod then stops by itself at the first
            // character that is not part of the number.
            EXPECT_NEAR(std::strtod(text.c_str() + ct + 6, nullptr), part.c_t, 0.005) << at;
            // The line names α just for a part that is not wholly in compression, here the bent
            // bar with 0.917.
            if (part.a < 0.99) {
                EXPECT_NEAR(Printed(text, "Q-Klasse 1 für α"), part.a_val, 0.0005) << at;
            }
            // Both flat bars stay below the yield strength, at 125 and 110 N/mm², so the class-3
            // limit must have been raised and the lines about it must be there.
            ASSERT_TRUE(part.increased) << at;
            EXPECT_NEAR(Printed(text, "σcom,Ed"), part.sigma_com_Ed, 0.005) << at;
            // l3 is kept without epsilon, and the printed limit includes it. With epsilon = 1 the
            // first case prints 57.59.
            EXPECT_NEAR(Printed(text, "max c/t"), part.l3 * part.eps, 0.005) << at;
            EXPECT_NEAR(Printed(text, "(c/t) / (max c/t)"), part.U, 0.0005) << at;
        }
    }
}

TEST(MemberRecords, AngleOnOneLegCarriesTheEccentricMoment) {
    // L 100 x 10 of plates, one row of two bolts at p1 = 60 mm, d0 = 13 mm: EN 1993-1-8,
    // 3.10.3(2) beta_2 = 0.4 + 0.3 (60 - 32.5) / 32.5 = 0.6538 on A_net = 1900 - 13 * 10 = 1770 mm².
    model_test::Model_Ptr m = model_test::New_Example_Model();
    // The section area follows from two plates, 100 * 10 + 90 * 10 = 1900 mm², the corner counted
    // once.
    Profile_Of_Group(m.get(), PROFILE_L, 100, 10, 100, 10);
    BOLT_GROUP& g = m->bolt_groups[0];
    g.rows_y = 1;
    g.area_length = 0;
    g.both_sided = 0;
    g.delta_b = 26.8;
    ASSERT_EQ(Check_Model_Data(m.get(), nullptr, 0, 0), 0);
    const double gM2 = m->safety_factors.gamma_M2;
    const BOLT_PROFILE_NET_RESULT n = Compute_Bolt_Profile_Net_Section(&g, 13, 0.0, gM2);
    ASSERT_EQ(n.form, NET_SECTION_ANGLE_ONE_ROW);
    // p1 = 60 mm lies between 2.5 d0 = 32.5 and 5 d0 = 65 mm, so beta is interpolated and not cut
    // off at either end: 0.4 + 0.3 * 27.5 / 32.5 = 0.6538. The effective area becomes about 1157
    // mm².
    const double beta = 0.4 + 0.3 * (60 - 2.5 * 13) / (2.5 * 13);
    EXPECT_NEAR(n.beta, beta, 1e-12);
    EXPECT_NEAR(n.A_net, 1770, 1e-9);
    EXPECT_NEAR(n.A_u, beta * 1770, 1e-9);
    EXPECT_NEAR(n.N_Rd, beta * 1770 * 360 / gM2, 1e-6);
    // The record of the whole check takes the moment N delta_b of the bolt line beside the axis.
    int eccentric = 0;
    for (int lk = 1; lk <= m->lk_count; ++lk) {
        const BOLT_PROFILE_RESULT r = Calc_Bolt_Profile_Check(m.get(), 0, lk);
        if (!r.eccentric_angle) continue;
        ++eccentric;
        // N in N times 26.8 mm gives Nmm: a pull of 100 kN would give 2.68e6 Nmm, or 2.68 kNm.
        EXPECT_NEAR(r.M_eccentric, r.N * 26.8, 1e-6);
        EXPECT_TRUE(r.stresses.tested);
    }
    // Combinations without the eccentric moment are skipped above, so at least one with it has to
    // have been seen.
    EXPECT_GT(eccentric, 0);
}

TEST(MemberRecords, WeldedAnglePrintsItsRecord) {
    // An angle welded to the plate by weld group L1: A_eff = A of the angle (no holes),
    // N_Rd = A_eff f_y / gamma_M0.
    model_test::Model_Ptr m = model_test::New_Example_Model();
    WELD_GROUP& w = m->weld_groups[0];
    w.weld_kind = WELDS_PROFILE;
    Set_Profile(&w.profile, PROFILE_L, 100, 10, 100, 10);
    // The first load row acts on L1 in load introduction: 150 kN along the member.
    w.state = GROUP_LOAD_INTRODUCTION;
    LOAD_ROW& row = m->load_table.rows[0];
    row.kind = LOAD_POINT_WELD_GROUP;
    // Groups are numbered from 1 in the load table, so 1 means weld_groups[0].
    row.group = 1;
    row.fx = 150e3;
    // With the transverse force and the moment at zero, the row leaves nothing but the force along
    // the member.
    row.fy = row.mz = 0;
    int checked = 0;
    for (int lk = 1; lk <= m->lk_count; ++lk) {
        const WELD_PROFILE_RESULT r = Calc_Weld_Profile_Check(m.get(), 0, lk);
        if (!r.checked || !r.tension) continue;
        ++checked;
        EXPECT_NEAR(r.A_eff, 1900, 1e-6);
        EXPECT_NEAR(r.N_Rd, 1900 * w.profile.material.fy / m->safety_factors.gamma_M0, 1e-6);
        FILE* f = std::tmpfile();
        {
            OLI_REPORT report(f);
            Print_Weld_Profile_Check(r, f, report, 2);
            End_OLI_Paragraph(f);
        }
        const std::string text = Plain(Read_Back(f));
        std::fclose(f);
        const std::string at = textbytes::Cp_To_Utf8(text);
        EXPECT_NEAR(Printed(text, "Nachweis eines Winkels für NEd"), r.N * 0.001, 0.005) << at;
        EXPECT_NEAR(Printed(text, "wirksamer Querschnitt Aeff"), r.A_eff, 0.05) << at;
        EXPECT_NEAR(Printed(text, "Tragfähigkeit NRd"), r.N_Rd * 0.001, 0.005) << at;
        EXPECT_NEAR(Printed(text, "Ueff"), r.U_eff, 0.0005) << at;
        // The result block must hold exactly the utilisation of the record, as with the bolted
        // members.
        EXPECT_EQ(m->lk_results[lk - 1].weld_groups[0].group_values[WELD_PROFILE_U_EFF], r.U_eff);
    }
    EXPECT_GT(checked, 0) << "no combination pulls the welded member";
}

// ---- Plate -----------------------------------------------------------------------------------

// Node results of one combination held by the test; the model points at them while it lives.
struct Plate_Nodes {
    std::vector<FE_NODE_RESULT> nodes;
    // One row of values per node, for the single combination. The node records point into these
    // arrays, so the vectors must not change size after the constructor.
    std::vector<std::array<double, FE_NODE_ROW_VALUES>> rows;
    KNOTENBLECH_MODEL* model = nullptr;

    Plate_Nodes(KNOTENBLECH_MODEL* m, const std::vector<std::array<double, 3>>& n) : model(m) {
        // Both vectors get their final size before any address is taken; growing them inside the
        // loop would leave earlier nodes pointing at freed memory.
        nodes.resize(n.size());
        rows.resize(n.size());
        for (std::size_t i = 0; i < n.size(); ++i) {
            rows[i] = {};
            rows[i][NODE_VALUE_NXX] = n[i][0];
            rows[i][NODE_VALUE_NYY] = n[i][1];
            rows[i][NODE_VALUE_NXY] = n[i][2];
            nodes[i] = FE_NODE_RESULT{};
            nodes[i].number = static_cast<unsigned>(i + 1);
            nodes[i].lk_count = 1;
            // A node expects a pointer to rows of FE_NODE_ROW_VALUES doubles, one row per
            // combination. With lk_count = 1 the node's array serves as that single row.
            nodes[i].rows = reinterpret_cast<double(*)[FE_NODE_ROW_VALUES]>(rows[i].data());
        }
        m->fe_node_results = nodes.data();
        m->fe_node_result_count = static_cast<int>(nodes.size());
        // The combination keeps its own count of nodes with values, which has to agree with the
        // node array. Setting it to 0 is how a test below simulates missing results.
        m->lk_results[0].node_value_count = static_cast<int>(nodes.size());
    }
    // Takes the pointers out of the model before the vectors go, so the model is not left with
    // addresses of freed memory. In the tests the model is declared first and therefore outlives
    // this object.
    ~Plate_Nodes() {
        model->fe_node_results = nullptr;
        model->fe_node_result_count = 0;
        model->lk_results[0].node_value_count = 0;
    }
};

// Brings the plate and combination 1 to a known state: 10 mm, f_y 235, gamma_M0 = 1.0, the FE
// outputs off, an empty summary and zero reactions. Whatever is printed afterwards comes from the
// case's own change.
void Plate_Without_Output(KNOTENBLECH_MODEL* m) {
    m->plate.t = 10;
    m->plate.material.fy = 235;
    m->safety_factors.gamma_M0 = 1.0;
    m->plate_stress_check = 1;
    m->fe_output_kinds = m->fe_output_contour = m->fe_output_table = 0;
    m->lk_results[0].summary[0] = 0;
    for (double& s : m->lk_results[0].support_reaction) s = 0;
}

TEST(PlateRecord, GoverningNodeAgainstHandValues) {
    // t = 10 mm, f_y,d = 235 / 1.0, tau_Rd = 235 / sqrt3 = 135.68 N/mm².
    //  node 1: n_x = 1000 N/mm: sigma_x = 100, sigma_v = 100, U = 100 / 235 = 0.4255;
    //  node 2: n_xy = 800: tau = 80, sigma_v = sqrt3 80 = 138.56, U = 0.5896;
    //  node 3: n_x = 2000, n_y = -1000: sigma_v = sqrt(200² + 100² + 200 * 100) = 264.58,
    //          U = 1.1259 (tau_max = 150 gives 1.1056, sigma_1 = 200 gives 0.851: neither governs);
    //  node 4: n_x = 1000, n_y = 500: sigma_v = 86.60, but the principal stress
    //          sigma_1 = 75 + 25 = 100 governs, U = 0.4255.
    model_test::Model_Ptr m = model_test::New_Example_Model();
    Plate_Without_Output(m.get());
    // The entries are n_x, n_y and n_xy in N/mm; divided by the 10 mm of the plate they give the
    // stresses, 2000 becoming 200 N/mm².
    Plate_Nodes nodes(m.get(), {{1000, 0, 0}, {0, 0, 800}, {2000, -1000, 0}, {1000, 500, 0}});
    const PLATE_CHECK_RESULT r = Calc_Plate_Check(m.get(), 1);
    EXPECT_NEAR(r.f_yd, 235, 1e-9);
    EXPECT_NEAR(r.tau_Rd, 235 / std::sqrt(3.0), 1e-9);
    EXPECT_EQ(r.node_values, 4);
    // node is the index from 0 and node_number the number from 1, so both mean the third node.
    EXPECT_EQ(r.node, 2);
    EXPECT_EQ(r.node_number, 3u);
    EXPECT_NEAR(r.sigma_v, std::sqrt(200.0 * 200 + 100 * 100 + 200 * 100), 1e-9);
    EXPECT_NEAR(r.U, std::sqrt(70000.0) / 235, 1e-9);
    EXPECT_NEAR(r.U_plate, r.U, 1e-12);
    // A utilisation above 1, here 1.126, does not count as failed. The flag is raised for lost
    // equilibrium, an impossible check or missing node values, as the cases of the next test show.
    EXPECT_EQ(r.failed, 0);
    // The node rows hold what the check found.
    EXPECT_NEAR(nodes.rows[1][NODE_VALUE_SIGMA_V], std::sqrt(3.0) * 80, 1e-9);
    EXPECT_NEAR(nodes.rows[3][NODE_VALUE_SIGMA], 100, 1e-9);
    // Where the principal stress governs, it is stored in the NODE_VALUE_SIGMA column and the
    // sigma_v column stays at zero, although sigma_v would be 86.60. Node 2 shows the opposite
    // case.
    EXPECT_EQ(nodes.rows[3][NODE_VALUE_SIGMA_V], 0.0);
    EXPECT_NEAR(nodes.rows[3][NODE_VALUE_U], 100.0 / 235, 1e-9);
}

struct Plate_Case {
    const char* name;
    std::function<void(KNOTENBLECH_MODEL*)> change;
    // The expected state of the record's failed flag, which also decides whether any text is
    // printed.
    bool failed;
};

TEST(PlateRecord, PrintedValuesAreTheRecords) {
    const Plate_Case cases[] = {
        {"balanced", [](KNOTENBLECH_MODEL*) {}, false},
        {"out of equilibrium",
         [](KNOTENBLECH_MODEL* m) {
             // Forces in N and moment in Nmm: they are expected in the print as 2.5 kN, -1.2 kN
             // and 3.5 kNm.
             m->lk_results[0].support_reaction[0] = 2500;
             m->lk_results[0].support_reaction[1] = -1200;
             m->lk_results[0].support_reaction[2] = 3.5e6;
         },
         true},
        {"no thickness", [](KNOTENBLECH_MODEL* m) { m->plate.t = 0; }, true},
        {"no node values", [](KNOTENBLECH_MODEL* m) { m->lk_results[0].node_value_count = 0; }, true},
    };
    for (const Plate_Case& c : cases) {
        model_test::Model_Ptr m = model_test::New_Example_Model();
        Plate_Without_Output(m.get());
        Plate_Nodes nodes(m.get(), {{1000, 0, 0}, {0, 0, 800}});
        // Has to come after Plate_Nodes, whose constructor sets the node count that the last case
        // puts back to 0.
        c.change(m.get());
        const PLATE_CHECK_RESULT r = Calc_Plate_Check(m.get(), 1);
        EXPECT_EQ(r.failed != 0, c.failed) << c.name;
        FILE* f = std::tmpfile();
        {
            OLI_REPORT report(f);
            const int before = report.level;
            Print_Plate_Check(r, m.get(), f, report, 0);
            // Printing may change the heading level on its way, but has to hand the report back at
            // the level it was given.
            EXPECT_EQ(report.level, before) << c.name;
            End_OLI_Paragraph(f);
        }
        const std::string text = Plain(Read_Back(f));
        std::fclose(f);
        const std::string at = std::string(c.name) + "\n" + textbytes::Cp_To_Utf8(text);
        // The heading appears together with the equilibrium message. The two other failures print
        // their line without it.
        EXPECT_EQ(Holds(text, "Knotenblech"), r.out_of_equilibrium) << at;
        if (r.out_of_equilibrium) {
            EXPECT_NEAR(Printed(text, "Gleichgewicht: Fx"), r.reaction[0] * 0.001, 0.05) << at;
            EXPECT_NEAR(Printed(text, "Fy"), r.reaction[1] * 0.001, 0.05) << at;
            EXPECT_NEAR(Printed(text, "Mz"), r.reaction[2] * 1e-6, 0.05) << at;
        }
        EXPECT_EQ(r.not_possible, std::string(c.name) == "no thickness") << at;
        if (r.not_possible) {
            EXPECT_NEAR(Printed(text, "nicht möglich: t"), r.t, 0.05) << at;
            EXPECT_NEAR(Printed(text, "fy,d"), r.f_yd, 0.05) << at;
        }
        EXPECT_EQ(Holds(text, "keine FEM-Ergebnisse der Knoten"), r.no_node_results) << at;
        // With the FE outputs off, a plate without failure leaves no text at all, and each failure
        // leaves some.
        EXPECT_EQ(text.empty(), !r.failed) << at;
        // The old entry computes and prints the same.
        Plate_Without_Output(m.get());
        // The reset has put thickness and reactions back to the balanced state, so the case's
        // change is applied again. The node forces remain those held by nodes, and both runs start
        // from the same input.
        c.change(m.get());
        FILE* o = std::tmpfile();
        {
            OLI_REPORT report(o);
            EXPECT_EQ(Check_Plate(m.get(), 1, o, report, 0), r.failed) << c.name;
            End_OLI_Paragraph(o);
        }
        EXPECT_EQ(Without_Heading_Numbers(Plain(Read_Back(o))), Without_Heading_Numbers(text)) << c.name;
        std::fclose(o);
    }
}

}  // namespace
