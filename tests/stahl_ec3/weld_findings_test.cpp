// Data check of a weld connection as findings: one table of connections that meets every
// message of the check, the findings' kinds and numbers against hand values, and the report
// lines at print levels 1 and 2 read back against the findings.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "stahl_ec3/check_findings.h"
#include "stahl_ec3/check_print.h"
#include "stahl_ec3/weld_check.h"
#include "tests/stahl_ec3/weld_test_util.h"
#include "tests/test_support.h"

using namespace weld_test;

namespace {

// One finding the case must collect (in this order among the listed ones).
struct Expected {
    int rule, kind, detailed;
    double value, limit;
};

struct Case {
    const char* name;
    void (*set_up)(WELD_CONNECTION& c);
    int german;  // the German national annex
    int result;  // of the data check
    std::vector<Expected> findings;
    double l_eff;  // after the check (not checked below 0)
};

constexpr int R = FINDING_REFUSAL, N = FINDING_NOTE, P = FINDING_PASSED, V = FINDING_VALUE;

const Case kCases[] = {
    // S235, t1 = t2 = 10 mm, a = 2.5 mm, l_w = 200 mm welded to its ends:
    // EN 1993-1-8 4.1(1) t >= 4 mm holds for both plates; 4.5.2(2) a = 2.5 < 3 mm is a note;
    // 4.5.1(2) l_eff = l_w = 200 mm >= 30 mm and >= 6a = 15 mm.
    {"fillet throat too small",
     [](WELD_CONNECTION& c) { c.weld.a = 2.5; },
     0,
     0,
     {{FINDING_WELD_PLATE_4MM, P, 1, 10.0, 4.0},
      {FINDING_WELD_PLATE_4MM, P, 1, 10.0, 4.0},
      {FINDING_WELD_THROAT_MIN, N, 0, 2.5, 3.0},
      {FINDING_WELD_EFFECTIVE_LENGTH, V, 1, 200.0, 0.0},
      {FINDING_WELD_LENGTH_30, P, 1, 200.0, 30.0},
      {FINDING_WELD_LENGTH_6A, P, 1, 200.0, 15.0}},
     200.0},
    // German annex, t1 = 10, t2 = 8 mm, a = 6 mm: a_min = sqrt(10) - 0.5 = 2.662 mm holds;
    // a_max = 0.7 t_min = 0.7 * 8 = 5.6 mm is exceeded by more than 0.1 mm: a note of every print.
    {"fillet throat too large",
     [](WELD_CONNECTION& c) {
         c.weld.a = 6.0;
         c.plate_2.t = 8.0;
     },
     1,
     0,
     {{FINDING_WELD_NA_THROAT_ROOT, P, 1, 6.0, std::sqrt(10.0) - 0.5},
      {FINDING_WELD_NA_THROAT_MAX, N, 0, 6.0, 5.6},
      {FINDING_WELD_THROAT_MIN, P, 1, 6.0, 3.0},
      {FINDING_WELD_LENGTH_6A, P, 1, 200.0, 36.0}},
     200.0},
    // German annex, t_max = 30 mm: a >= 5 mm; a = 4.5 mm is a note.
    {"German throat for 30 mm plates",
     [](WELD_CONNECTION& c) {
         c.weld.a = 4.5;
         c.plate_1.t = 30.0;
     },
     1,
     0,
     {{FINDING_WELD_PLATE_4MM, P, 1, 30.0, 4.0}, {FINDING_WELD_NA_THROAT_30, N, 0, 4.5, 5.0}},
     200.0},
    // Butt weld not welded through, both sides, 90°, t = 10 mm: dt = max(0.2 t, 3) = 3 mm,
    // a <= (t - dt)/2 = 3.5 mm (EN 1993-1-8 4.7.2); a = 3.6 mm is refused and the check stops.
    {"partial butt throat",
     [](WELD_CONNECTION& c) {
         c.weld.kind = WELD_BUTT;
         c.weld.a = 3.6;
     },
     0,
     1,
     {{FINDING_WELD_BUTT_THROAT, R, 0, 3.6, 3.5}},
     -1.0},
    {"partial butt throat holds",
     [](WELD_CONNECTION& c) {
         c.weld.kind = WELD_BUTT;
         c.weld.a = 3.5;
     },
     0,
     0,
     {{FINDING_WELD_BUTT_THROAT, P, 1, 3.5, 3.5}, {FINDING_WELD_EFFECTIVE_LENGTH, V, 1, 200.0, 0.0}},
     200.0},
    {"partial butt weld without a throat",
     [](WELD_CONNECTION& c) {
         c.weld.kind = WELD_BUTT;
         c.weld.a = 0.0;
     },
     0,
     0,
     {{FINDING_WELD_BUTT_NO_THROAT, N, 0, 0.0, 0.0}},
     200.0},
    // a = 4 mm, l_w = 30 mm with end craters: l_eff = 30 - 2 * 4 = 22 mm < 30 mm and < 6a = 24 mm:
    // two notes (EN 1993-1-8 4.5.1(2)), no error.
    {"short effective length",
     [](WELD_CONNECTION& c) {
         c.weld.l_w = 30.0;
         c.weld.full_length = 0;
     },
     0,
     0,
     {{FINDING_WELD_EFFECTIVE_LENGTH, V, 1, 22.0, 0.0},
      {FINDING_WELD_LENGTH_30, N, 0, 22.0, 30.0},
      {FINDING_WELD_LENGTH_6A, N, 0, 22.0, 24.0}},
     22.0},
    // a = 6 mm, l_w = 32 mm: l_eff = 32 mm >= 30 mm but < 6a = 36 mm.
    {"effective length below 6a only",
     [](WELD_CONNECTION& c) {
         c.weld.a = 6.0;
         c.weld.l_w = 32.0;
     },
     0,
     0,
     {{FINDING_WELD_LENGTH_30, P, 1, 32.0, 30.0}, {FINDING_WELD_LENGTH_6A, N, 0, 32.0, 36.0}},
     32.0},
    // Slot d = 40 mm, l = 40 mm: the slot has no length beyond its width (l <= d): refused.
    {"slot too short",
     [](WELD_CONNECTION& c) {
         c.weld.kind = WELD_SLOT;
         c.weld.d = 40.0;
         c.weld.l = 40.0;
     },
     0,
     1,
     {{FINDING_WELD_SLOT_LENGTH, R, 0, 40.0, 40.0}},
     -1.0},
    // Slot in a 10 mm plate, d = 40 mm = 4 t (EN 1993-1-8 4.3.3), l = 100 mm under N_Ed:
    // slots carry shear only (a note); l_eff = 2 (l - d) = 120 mm.
    {"N_Ed on a slot weld",
     [](WELD_CONNECTION& c) {
         c.weld.kind = WELD_SLOT;
         c.weld.d = 40.0;
         c.weld.l = 100.0;
         c.load_mode = WELD_LOAD_INTERNAL_FORCES;
         c.N_Ed = 10000.0;
     },
     0,
     0,
     {{FINDING_WELD_HOLE_DIAMETER, P, 1, 40.0, 40.0},
      {FINDING_WELD_SHEAR_ONLY, N, 0, 0.0, 0.0},
      {FINDING_WELD_EFFECTIVE_LENGTH, V, 1, 120.0, 0.0}},
     120.0},
    // Slot d = 30 mm < 4 t = 40 mm: refused, and the closing line of a refused connection.
    {"slot too narrow",
     [](WELD_CONNECTION& c) {
         c.weld.kind = WELD_SLOT;
         c.weld.d = 30.0;
         c.weld.l = 80.0;
     },
     0,
     1,
     {{FINDING_WELD_HOLE_DIAMETER, R, 0, 30.0, 40.0},
      {FINDING_WELD_EFFECTIVE_LENGTH, V, 1, 100.0, 0.0},
      {FINDING_WELD_INPUT_ERROR, R, 0, 0.0, 0.0}},
     100.0},
    // Plug weld in a 10 mm plate, d = 18 mm = t + 8 mm (EN 1993-1-8 4.3.5), a = t = 10 mm, hole
    // length l = 10 mm < d: a note, l becomes d = 18 mm = l_eff.
    {"plug l < d",
     [](WELD_CONNECTION& c) {
         c.weld.kind = WELD_PLUG;
         c.weld.a = 10.0;
         c.weld.d = 18.0;
         c.weld.l = 10.0;
     },
     0,
     0,
     {{FINDING_WELD_PLUG_LENGTH, N, 0, 10.0, 18.0},
      {FINDING_WELD_HOLE_DIAMETER, P, 1, 18.0, 18.0},
      {FINDING_WELD_PLUG_THICKNESS, P, 1, 10.0, 10.0},
      {FINDING_WELD_EFFECTIVE_LENGTH, V, 1, 18.0, 0.0}},
     18.0},
    // Plug weld in a 20 mm plate: d >= 28 mm holds; a >= max(t/2, 16 mm) = 16 mm fails for 15 mm.
    {"plug weld too thin",
     [](WELD_CONNECTION& c) {
         c.weld.kind = WELD_PLUG;
         c.plate_1.t = 20.0;
         c.weld.a = 15.0;
         c.weld.d = 28.0;
         c.weld.l = 28.0;
     },
     0,
     1,
     {{FINDING_WELD_PLUG_LENGTH, P, 1, 28.0, 28.0},
      {FINDING_WELD_HOLE_DIAMETER, P, 1, 28.0, 28.0},
      {FINDING_WELD_PLUG_THICKNESS, R, 0, 15.0, 16.0},
      {FINDING_WELD_INPUT_ERROR, R, 0, 0.0, 0.0}},
     28.0},
    // Plate 1 of 3 mm < 4 mm (EN 1993-1-8 4.1(1)); plate 2 of 0.5 mm below the 1 mm of any plate.
    {"plate thickness",
     [](WELD_CONNECTION& c) {
         c.plate_1.t = 3.0;
         c.plate_2.t = 0.5;
     },
     0,
     1,
     {{FINDING_WELD_PLATE_4MM, R, 0, 3.0, 4.0}, {FINDING_PLATE_THICKNESS, R, 0, 0.5, 1.0}},
     -1.0},
    // User steel values of plate 1: f_u = 200 < f_y = 235 N/mm², beta_w = 0 and E = 0.5 N/mm².
    {"material errors",
     [](WELD_CONNECTION& c) {
         MATERIAL_RECORD& m = c.plate_1.material;
         m.user_values = 1;
         m.fy_40 = 235.0;
         m.fu_40 = 200.0;
         m.beta_w = 0.0;
         m.E = 0.5;
     },
     0,
     1,
     {{FINDING_MATERIAL_FU, R, 0, 200.0, 235.0},
      {FINDING_MATERIAL_E, R, 0, 0.5, 1.0},
      {FINDING_MATERIAL_BETA_W, R, 0, 0.0, 0.0}},
     -1.0},
    {"yield strength missing",
     [](WELD_CONNECTION& c) {
         MATERIAL_RECORD& m = c.plate_2.material;
         m.user_values = 1;
         m.fy_40 = 0.0;
         m.fu_40 = 360.0;
     },
     0,
     1,
     {{FINDING_MATERIAL_FY, R, 0, 0.0, 1.0}},
     -1.0},
    // Butt weld welded through at 90°, both sides: a = t2 / 2 = 6 mm (t2 = 12 mm); in line
    // (theta 0): a = min(t1, t2) = 10 mm. Lines of the detailed print.
    {"full-penetration throat",
     [](WELD_CONNECTION& c) {
         c.weld.kind = WELD_BUTT;
         c.weld.full_penetration = 1;
         c.plate_2.t = 12.0;
     },
     0,
     0,
     {{FINDING_WELD_FULL_THROAT, V, 1, 6.0, 0.0}, {FINDING_WELD_EFFECTIVE_LENGTH, V, 1, 200.0, 0.0}},
     200.0},
    {"full-penetration throat in line",
     [](WELD_CONNECTION& c) {
         c.weld.kind = WELD_BUTT;
         c.weld.full_penetration = 1;
         c.weld.theta = 0.0;
         c.plate_2.t = 12.0;
     },
     0,
     0,
     {{FINDING_WELD_FULL_THROAT, V, 1, 10.0, 0.0}},
     200.0},
};

class WeldFindings : public WeldTest, public testing::WithParamInterface<Case> {
protected:
    // S235 plates of 10 mm, a fillet weld of 4 mm and 200 mm welded to its ends, only the
    // data check and the closing lines.
    WELD_CONNECTION Subject() {
        const Case& k = GetParam();
        if (k.german) Use_German_Annex();
        WELD_CONNECTION c = Connection(S235, 10.0, 10.0, 4.0);
        c.weld.l_w = 200.0;
        c.skip_data_check = 0;
        c.options = WELD_OPT_NO_CALCULATION;
        k.set_up(c);
        return c;
    }
};

// The lines of a text as the print list holds them: each begins with one blank.
std::vector<std::string> Printed_Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(" " + text.substr(start, end - start) + "\n");
        start = end + 1;
    }
    return lines;
}

TEST_P(WeldFindings, KindsAndNumbersAgainstHandValues) {
    const Case& k = GetParam();
    WELD_CONNECTION c = Subject();
    CHECK_FINDINGS f;
    EXPECT_EQ(Check_Weld_Connection_Data(&c, 0, f), k.result);
    if (k.l_eff >= 0.0) {
        EXPECT_NEAR(c.l_eff, k.l_eff, 1e-9);
    }
    // The listed findings appear in this order.
    std::size_t at = 0;
    for (const Expected& e : k.findings) {
        while (at < f.items.size() && f.items[at].rule != e.rule) ++at;
        ASSERT_LT(at, f.items.size()) << "rule " << e.rule;
        const CHECK_FINDING& x = f.items[at];
        EXPECT_EQ(x.kind, e.kind) << "rule " << e.rule;
        EXPECT_EQ(x.detailed, e.detailed) << "rule " << e.rule;
        EXPECT_NEAR(x.value, e.value, 1e-9) << "rule " << e.rule;
        EXPECT_NEAR(x.limit, e.limit, 1e-9) << "rule " << e.rule;
        EXPECT_FALSE(x.text.empty());
        EXPECT_EQ(x.text.back(), '\n');
        ++at;
    }
    // Refusals make the result; a passed rule or a value belongs to the detailed print only.
    EXPECT_EQ(f.Has(FINDING_REFUSAL), k.result);
    for (const CHECK_FINDING& x : f.items) {
        if (x.kind == FINDING_PASSED || x.kind == FINDING_VALUE) {
            EXPECT_EQ(x.detailed, 1) << x.text;
        }
        if (x.kind == FINDING_REFUSAL) {
            EXPECT_EQ(x.detailed, 0) << x.text;
        }
    }
    // An EC 3-1-8 condition note is owed exactly for the throat notes of that kind.
    for (const CHECK_FINDING& x : f.items)
        EXPECT_EQ(x.raises_condition_note,
                  x.kind == FINDING_NOTE && (x.rule == FINDING_WELD_THROAT_MIN || x.rule == FINDING_WELD_NA_THROAT_ROOT)
                      ? 1
                      : 0);
}

TEST_P(WeldFindings, PrintedLinesAreTheFindings) {
    for (int level : {1, 2}) {
        WELD_CONNECTION c = Subject();
        WELD_CONNECTION_RESULT r;
        Compute_Weld_Connection(&c, 0, "", &r);
        ASSERT_EQ(r.data_checked, 1);
        const std::string text = Print_List_Of([&](FILE* oli) { Print_Weld_Connection(r, oli, level); });
        // Every finding of the level stands in the print list, in order; the detailed ones
        // nowhere at level 1.
        std::size_t at = 0;
        for (const CHECK_FINDING& x : r.data_findings.items) {
            const bool shown = !x.detailed || level > 1;
            for (const std::string& line : Printed_Lines(x.text)) {
                const std::size_t found = text.find(line, at);
                if (shown) {
                    ASSERT_NE(found, std::string::npos) << "level " << level << ": " << line;
                    at = found + line.size();
                } else {
                    EXPECT_EQ(text.find(line), std::string::npos) << "level " << level << ": " << line;
                }
            }
            // The number checked is the number printed.
            // (The line of a full-penetration throat names the plate thickness it comes from.)
            if (shown && x.rule != FINDING_WELD_SHEAR_ONLY && x.rule != FINDING_WELD_INPUT_ERROR &&
                x.rule != FINDING_WELD_BUTT_NO_THROAT && x.rule != FINDING_WELD_FULL_THROAT) {
                char number[32];
                std::snprintf(number, sizeof number, x.rule == FINDING_MATERIAL_BETA_W ? "%.2f" : "%.1f", x.value);
                EXPECT_TRUE(Contains(x.text, std::string("= ") + number)) << x.text;
            }
        }
        // The old form prints the same lines.
        WELD_CONNECTION again = Subject();
        const std::string old_form =
            Print_List_Of([&](FILE* oli) { Check_Weld_Connection_Data(&again, oli, 0, level > 1); });
        const std::string replay =
            Print_List_Of([&](FILE* oli) { Print_Check_Findings(r.data_findings, oli, level > 1); });
        EXPECT_EQ(old_form, replay) << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Connections, WeldFindings, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// The message boxes follow the check as before: one box per refusal of the hole rules.
TEST_F(WeldTest, MessageBoxesStayWithTheCheck) {
    WELD_CONNECTION c = Connection(S235, 10.0, 10.0, 4.0);
    c.weld.kind = WELD_SLOT;
    c.weld.d = 30.0;
    c.weld.l = 80.0;
    CHECK_FINDINGS f;
    EXPECT_EQ(Check_Weld_Connection_Data(&c, 1, f), 1);
    ASSERT_EQ(KTW_Recorded_Message_Texts().size(), 1u);
    EXPECT_EQ(KTW_Recorded_Message_Texts()[0], "Lochdurchmesser d = 30.0 mm < erf d = 40.0 mm");
}

// The findings take the paragraph format of the place where they are printed, not of the place
// where the check ran: computed outside any section, printed inside an indented one, the lines
// are those the check writes when it runs inside that section.
TEST_F(WeldTest, FindingsTakeTheParagraphFormatOfThePrint) {
    WELD_CONNECTION c = Connection(S235, 10.0, 10.0, 2.5);
    c.weld.l_w = 30.0;
    c.weld.full_length = 0;
    CHECK_FINDINGS f;
    WELD_CONNECTION checked = c;
    Check_Weld_Connection_Data(&checked, 0, f);
    const std::string flat = Print_List_Of([&](FILE* oli) { Print_Check_Findings(f, oli, 1); });
    const std::string indented = Print_List_Of([&](FILE* oli) {
        Write_OLI_Text(oli, "Kopf\n");
        check_print::IndentedSection section(true);
        Print_Check_Findings(f, oli, 1);
    });
    const std::string written_there = Print_List_Of([&](FILE* oli) {
        Write_OLI_Text(oli, "Kopf\n");
        check_print::IndentedSection section(true);
        WELD_CONNECTION again = c;
        Check_Weld_Connection_Data(&again, oli, 0, 1);
    });
    EXPECT_EQ(indented, written_there);
    EXPECT_TRUE(Contains(indented, "statisch nicht wirksam"));
    // The indented lines open a paragraph of their own after the head.
    const std::size_t head = indented.find("Kopf");
    const std::size_t first = indented.find(" " + f.items.front().text);
    ASSERT_NE(first, std::string::npos);
    const std::size_t closed = indented.find("#END_OF_TEXT", head);
    EXPECT_LT(closed, first);
    EXPECT_EQ(flat.find("Kopf"), std::string::npos);
}

// A hollow section lists its plates between 2.5 and 4 mm in the detailed print only.
TEST_F(WeldTest, HollowSectionThicknessesAreDetailed) {
    WELD_RECORD w;
    Set_Weld_Defaults(&w);
    CHECK_FINDINGS f;
    EXPECT_EQ(Check_Weld_Data(&w, 3.0, 10.0, 0, 1, 0, "", &annex, f), 0);
    ASSERT_TRUE(f.Has(FINDING_PASSED, FINDING_WELD_HOLLOW_2_5MM));
    for (const CHECK_FINDING& x : f.items)
        if (x.rule == FINDING_WELD_HOLLOW_2_5MM) {
            EXPECT_EQ(x.detailed, 1);
        }
    const std::string brief = Print_List_Of([&](FILE* oli) { Print_Check_Findings(f, oli, 0); });
    const std::string detailed = Print_List_Of([&](FILE* oli) { Print_Check_Findings(f, oli, 1); });
    EXPECT_FALSE(Contains(brief, "Hohlprofil"));
    EXPECT_TRUE(Contains(detailed, "Hohlprofil: Blechdicke t╬\\1╬r = 3.0 mm > 2.5 mm"_cp));
}

}  // namespace
