// Extended partial-internal-forces method: inputs handed to the calculation hook (options,
// warping criterion, strengths), the result without a hook, the line-result records, the
// check-data entries and the print-outs.
#include "vemoextr/tsv_ex.h"

#include <gtest/gtest.h>
#include <numbers>

#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_hooks.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/profil_manager.h"
#include "tests/test_support.h"

namespace {

// What the test hook saw.
struct Seen {
    int calls = 0;
    double x = 0.0;
    TSV_EX_OPTIONS options{};
    MEMBER_FORCES forces{};
    double strengths[2] = {};
    bool fill_lines = true;
} g_seen;

int g_handle_token = 0;

DWQB_HOOK_HANDLE Test_Prepare(const double* x, int) {
    g_seen.x = *x;
    return &g_handle_token;
}

int Test_Calculate(DWQB_HOOK_HANDLE, const void* options, const void* forces, const double* x, void* result,
                   void* user_pointer, int) {
    ++g_seen.calls;
    g_seen.options = *static_cast<const TSV_EX_OPTIONS*>(options);
    g_seen.forces = *static_cast<const MEMBER_FORCES*>(forces);
    g_seen.strengths[0] = x[0];
    g_seen.strengths[1] = x[1];
    auto* r = static_cast<TSV_EX_RESULT*>(result);
    r->flags |= TSV_EX_VALID | TSV_EX_NO_WARPING_EQ;
    r->f_pl = 2.0;
    r->U_pl = 0.5;
    r->B = 1000.0;
    r->M_y = 1234.0;
    r->M_z = -200.0;
    r->V_y = 1.5;
    r->V_z = 20.0;
    auto** lines = static_cast<TSV_EX_LINE_RESULTS**>(user_pointer);
    if (lines != nullptr && g_seen.fill_lines) {
        *lines = Make_TSV_EX_Line_Results(*lines, 2);
        if (*lines == nullptr) return 0;
        TSV_EX_LINE_RESULT a{};
        a.line_number = 1;
        a.part_index = -1;
        a.y_s = 1.25;
        a.z_s = -14.465;
        a.w_s = 3.5;
        a.t = 1.07;
        a.b = 7.5;
        a.angle = std::numbers::pi / 2;
        a.N = 100.0;
        a.M_y = 250.0;
        a.M_z = -50.0;
        a.V_y = 1.0;
        a.V_z = 2.0;
        a.T = 30.0;
        a.U_sigma = 0.2;
        a.U_tau = 0.1;
        a.U = 0.25;
        TSV_EX_LINE_RESULT w = a;
        w.line_number = 12;
        w.kind = 1;
        w.part_index = 1;
        w.U = 0.4;
        (*lines)->entries[0] = a;
        (*lines)->entries[1] = w;
        (*lines)->count = 2;
    }
    return 1;
}

const DWQB_CALC_HOOKS kHooks{Test_Prepare, Test_Calculate, nullptr, 0};

class TsvEx : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_DWQB_Model();
        g_seen = Seen{};
        saved_switch_ = Get_DWQB_Extended_Switch();
    }
    void TearDown() override {
        Set_DWQB_Calc_Hooks(nullptr);
        Set_DWQB_Extended_Switch(saved_switch_);
        Reset_DWQB_Model();
    }
    // Open thin-walled I: I_w large against I_T / 240 over L = 100 cm.
    static void Build_I() {
        Add_DWQB_Node(1, -7.5, -14.465);
        Add_DWQB_Node(2, 0, -14.465);
        Add_DWQB_Node(3, 7.5, -14.465);
        Add_DWQB_Node(4, -7.5, 14.465);
        Add_DWQB_Node(5, 0, 14.465);
        Add_DWQB_Node(6, 7.5, 14.465);
        Add_DWQB_Line_Thickness(1, 1, 2, 1.07);
        Add_DWQB_Line_Thickness(2, 2, 3, 1.07);
        Add_DWQB_Line_Thickness(3, 4, 5, 1.07);
        Add_DWQB_Line_Thickness(4, 5, 6, 1.07);
        Add_DWQB_Line_Thickness(5, 2, 5, 0.71);
        ASSERT_EQ(Calc_DWQB_Model(), 0);
    }
    // A single wall: no warping resistance worth the name (I_w ~ 0).
    static void Build_Flat() {
        Add_DWQB_Node(1, 0, -5);
        Add_DWQB_Node(2, 0, 5);
        Add_DWQB_Line_Thickness(1, 1, 2, 1.0);
        ASSERT_EQ(Calc_DWQB_Model(), 0);
    }
    int saved_switch_ = 0;
};

const double kStrengths[2] = {23.5, 21.36};

TEST_F(TsvEx, WithoutHookEveryCalculationEndsWithZero) {
    Build_I();
    Set_DWQB_Extended_Switch(1);
    const MEMBER_FORCES f{10, 0, 0, 0, 100, 0, 0, 0};
    TSV_EX_RESULT r;
    r.flags = 0x77;
    EXPECT_EQ(Calc_DWQB_TSV_EX(&f, kStrengths, nullptr, &r, nullptr), 0);
    EXPECT_EQ(r.U_pl, -1.0);
    EXPECT_EQ(r.flags & TSV_EX_VALID, 0);
    EXPECT_EQ(Calc_DWQB_TSV_EX(&f, kStrengths, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Calc_DWQB_TSV_EX(nullptr, kStrengths, nullptr, &r, nullptr), 0);
    EXPECT_EQ(Print_TSV_EX_Section_Lines(stdout, 0, ""), 0);
}

TEST_F(TsvEx, HookReceivesDefaultsAndTheWarpingDecision) {
    Build_I();
    Set_DWQB_Extended_Switch(1);
    Set_DWQB_Calc_Hooks(&kHooks);
    const MEMBER_FORCES f{10, 1, 2, 3, 100, 50, 4, 5};
    TSV_EX_RESULT r;
    TSV_EX_LINE_RESULTS* lines = nullptr;
    EXPECT_EQ(Calc_DWQB_TSV_EX(&f, kStrengths, nullptr, &r, &lines), 1);
    EXPECT_EQ(g_seen.x, 21.36);  // the design strength prepares the hook
    EXPECT_EQ(g_seen.strengths[0], 23.5);
    EXPECT_EQ(g_seen.forces.B, 5.0);
    EXPECT_EQ(g_seen.options.length, 100.0);
    EXPECT_NEAR(g_seen.options.y_ref, 0.0, 1e-9);                // centroid of the symmetric I
    EXPECT_EQ(g_seen.options.flags & TSV_EX_OPT_NO_WARPING, 0);  // I_w >> I_T / 240
    EXPECT_TRUE(r.flags & TSV_EX_RAN);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->count, 2);
    EXPECT_EQ(Find_TSV_EX_Line_Result(lines, 12), &lines->entries[1]);
    EXPECT_EQ(Find_TSV_EX_Line_Result(lines, 99), nullptr);
    Free_TSV_EX_Line_Results(lines);
}

TEST_F(TsvEx, WarpingCriterionAndItsOverrides) {
    Build_Flat();
    Set_DWQB_Extended_Switch(1);
    Set_DWQB_Calc_Hooks(&kHooks);
    const MEMBER_FORCES f{10, 0, 0, 0, 0, 0, 0, 0};
    TSV_EX_RESULT r;
    g_seen.fill_lines = false;
    // I_w = 0 <= I_T L² / 2400000: no warping equilibrium.
    Calc_DWQB_TSV_EX(&f, kStrengths, nullptr, &r, nullptr);
    EXPECT_TRUE(g_seen.options.flags & TSV_EX_OPT_NO_WARPING);
    // Bit 2 forces warping equilibrium: bit 0 stays clear.
    TSV_EX_OPTIONS o{};
    o.flags = TSV_EX_OPT_FORCE_WARPING;
    o.length = 100.0;
    Calc_DWQB_TSV_EX(&f, kStrengths, &o, &r, nullptr);
    EXPECT_EQ(g_seen.options.flags, TSV_EX_OPT_FORCE_WARPING);
    // Given options with neither bit: the criterion applies.
    o.flags = 0;
    Calc_DWQB_TSV_EX(&f, kStrengths, &o, &r, nullptr);
    EXPECT_EQ(g_seen.options.flags, TSV_EX_OPT_NO_WARPING);
}

// From the check data the options' flags are the section's code word, the length of the
// warping criterion 100 cm, the reference points the section's. The criterion
// I_w <= I_T L² / 2400000 = I_T / 240 applies unless the word has bit 0 or bit 2. By hand:
// the I (flanges 15 x 1.07 at z = +-14.465, web 28.93 x 0.71): I_T = sum b t³ / 3
// = 2 x 15 x 1.07³ / 3 + 28.93 x 0.71³ / 3 = 15.70 cm⁴, I_w = (t b³ / 12) h² / 2
// = 300.94 x 28.93² / 2 = 125 900 cm⁶, far above I_T / 240 = 0.065: warping equilibrium. The
// single wall 10 x 1 has I_w = 0 against I_T / 240 = 3.33 / 240: none.
TEST_F(TsvEx, OptionsFromTheCheckData) {
    struct Case {
        bool flat;
        int code;
        int flags;  // what the hook is handed
    };
    const Case cases[] = {
        {false, 0x1000010, 0x1000010}, {true, 0x1000010, 0x1000011},
        {true, 0x1000012, 0x1000013},   // kind 2: bits 0 and 2 clear, the criterion applies
        {true, 0x1000014, 0x1000014},   // bit 2: warping equilibrium regardless
        {false, 0x1000011, 0x1000011},  // bit 0: none regardless
    };
    const MEMBER_FORCES f{10, 0, 0, 0, 100, 0, 0, 0};
    const SECTION_SELECTOR sel{0, 0, 1, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + (c.flat ? 0x10000000 : 0));
        Reset_DWQB_Model();
        if (c.flat) Build_Flat();
        else Build_I();
        Set_DWQB_Extended_Switch(1);
        Set_DWQB_Calc_Hooks(&kHooks);
        g_seen.fill_lines = false;
        SECTION_DIMENSIONS dims{};
        dims.tsv_code = c.code;
        TSV_EX_RESULT r;
        ASSERT_EQ(Calc_DWQB_TSV_EX_from_Check_Data(&f, kStrengths, &sel, &dims, nullptr, &r, nullptr), 1);
        EXPECT_EQ(g_seen.options.flags, c.flags);
        EXPECT_EQ(g_seen.options.length, 100.0);
        EXPECT_NEAR(g_seen.options.y_ref, 0.0, 1e-9);
        EXPECT_EQ(g_seen.x, 21.36);  // the design strength prepares the hook
        EXPECT_TRUE(r.flags & TSV_EX_RAN);
        EXPECT_EQ(r.U_pl, 0.5);
    }
    Set_DWQB_Calc_Hooks(nullptr);
    SECTION_DIMENSIONS dims{};
    TSV_EX_RESULT r;
    EXPECT_EQ(Calc_DWQB_TSV_EX_from_Check_Data(&f, kStrengths, &sel, &dims, nullptr, &r, nullptr), 0);
    EXPECT_EQ(r.U_pl, -1.0);
}

TEST_F(TsvEx, LineResultRecords) {
    TSV_EX_LINE_RESULTS* rec = Make_TSV_EX_Line_Results(nullptr, 0);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->count, 0);
    EXPECT_EQ(Make_TSV_EX_Line_Results(rec, 5), rec);
    EXPECT_EQ(rec->capacity, 5);
    EXPECT_EQ(Make_TSV_EX_Line_Results(rec, 3), rec);
    EXPECT_EQ(rec->capacity, 5);
    EXPECT_EQ(Find_TSV_EX_Line_Result(rec, 1), nullptr);
    Free_TSV_EX_Line_Results(rec);
    Free_TSV_EX_Line_Results(nullptr);
}

TEST_F(TsvEx, CheckDataEntries) {
    SECTION_DIMENSIONS dims{};
    const SECTION_SELECTOR shape{0, 0, 1, 0};
    const SECTION_SELECTOR flat{0, 0, 11, 0};
    const SECTION_SELECTOR user{0, 0, SECTION_CODE_USER, 0};
    Set_DWQB_Extended_Switch(0);
    EXPECT_EQ(Is_TSV_EX_Applicable(&shape, &dims, "    "), 0);
    EXPECT_EQ(Init_TSV_EX_Check_Data(nullptr, &shape, &dims, "    "), 2);
    Set_DWQB_Extended_Switch(1);
    EXPECT_EQ(Is_TSV_EX_Applicable(&shape, &dims, "    "), 1);
    EXPECT_EQ(Is_TSV_EX_Applicable(&user, &dims, "    #Q000001"), 1);
    EXPECT_EQ(Is_TSV_EX_Applicable(&flat, &dims, "    "), 0);
    dims.tsv_part_model[0] = 7.0f;
    EXPECT_EQ(Init_TSV_EX_Check_Data(nullptr, &flat, &dims, "    "), 2);
    EXPECT_EQ(dims.tsv_part_model[0], 0.0f);
    const TSV_EX_INIT_RECORD init{0x123456, 0};
    EXPECT_EQ(Init_TSV_EX_Check_Data(&init, &shape, &dims, "    "), 5);
    EXPECT_EQ(dims.tsv_part_model[0], 1.0f);
    EXPECT_EQ(dims.tsv_part_model[1], 1.0f);
    EXPECT_EQ(dims.tsv_code, 0x23456 | 0x1000000);
}

TEST_F(TsvEx, PrintOfAResultWithLineTables) {
    TSV_EX_RESULT r{};
    r.flags = TSV_EX_RAN | TSV_EX_VALID | TSV_EX_NO_WARPING_EQ;
    r.f_pl = 2.0;
    r.U_pl = 0.5;
    r.B = 1000.0;
    r.M_y = 1234.0;
    r.M_z = -200.0;
    r.V_y = 1.5;
    r.V_z = 20.0;
    TSV_EX_LINE_RESULTS* lines = Make_TSV_EX_Line_Results(nullptr, 2);
    ASSERT_NE(lines, nullptr);
    lines->entries[0] =
        TSV_EX_LINE_RESULT{1, 0, 0, 1.0, 2.0, 30.0, 0.1, 0, 0, 0, 0, 0, 100.0, 250.0, -50.0, 0.2, 0.25, -1};
    lines->entries[1] = TSV_EX_LINE_RESULT{12, 1, 0, 1.0, 2.0, 30.0, 0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.4, 1};
    lines->count = 2;
    const MEMBER_FORCES f{0, 0, 0, 0, 0, 0, 0, 600.0};
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Print_DWQB_TSV_EX(file, 0, "  ", &f, &r, lines), 1);
    // Delta B = 0.0001 (B f_pl - B_R) = 0.0001 (600 x 2 - 1000) = 0.020 kNm².
    const std::string expected =
        "  Schnittgrößen bzgl. yz-Richtung in kN, m:  My = 12.34,  Mz = -2.00,  Vy = 1.50,  Vz = 20.00\n"
        "  Teilschnittgrößen der Linien des Querschnitts in kN, m:\n"
        "    1:   N = 100.00,  My = 2.50,  Mz = -0.50,  Vy = 1.00,  Vz = 2.00,  T = 0.30\n"
        "   12b:  Schweissnaht:  Vy = 1.00,  Vz = 2.00,  T = 0.30\n"
        "  Ausnutzungen der Linien des Querschnitts\n"
        "    1:   U╬\\σ╬r = 0.200,  U╬\\τ╬r = 0.100,  U = 0.250\n"
        "   12b:  Schweissnaht:  U╬\\τ╬r = U = 0.400\n"
        "  max. Lastfaktor (plast.): f╬\\pl╬r = 2.000\n"
        "  Verwölbungsungleichgewicht im Grenzzustand:  ΔB = 0.020 kNm╬/2╬r\n"
        "  Ausnutzung (ohne Verwölbungsgleichgewicht):  U╬\\pl╬r = 0.500\n"_cp.str();
    EXPECT_EQ(File_Text(file), expected);
    std::fclose(file);
    Free_TSV_EX_Line_Results(lines);
    EXPECT_EQ(Print_DWQB_TSV_EX(nullptr, 0, "", &f, &r, nullptr), 0);
}

TEST_F(TsvEx, PrintWithoutValidFactorEndsAfterTheTables) {
    TSV_EX_RESULT r{};
    r.flags = TSV_EX_RAN;
    TSV_EX_LINE_RESULTS* lines = Make_TSV_EX_Line_Results(nullptr, 0);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    Print_DWQB_TSV_EX(file, 0, nullptr, nullptr, &r, lines);
    const std::string out = File_Text(file);
    EXPECT_EQ(out.rfind("Ausnutzungen der Linien des Querschnitts\n"), out.size() - 41);
    std::fclose(file);
    Free_TSV_EX_Line_Results(lines);
}

TEST_F(TsvEx, SectionLinesOfTheHook) {
    Build_I();
    Set_DWQB_Extended_Switch(1);
    Set_DWQB_Calc_Hooks(&kHooks);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Print_TSV_EX_Section_Lines(file, 0, nullptr), 1);
    EXPECT_EQ(g_seen.x, 23.5);
    EXPECT_EQ(g_seen.forces.N, 100.0);
    const std::string expected =
        " Linien des Querschnitts:\n"
        "   1:   y╬\\s╬r = 1.25 cm,  z╬\\s╬r = -14.46 cm,  w╬\\s╬r = 3.50 cm╬/2╬r,  t = 1.07 cm,  b = 7.50 cm,  ║ = "
        "90.00 °\n"
        "  12b:  y╬\\s╬r = 1.25 cm,  z╬\\s╬r = -14.46 cm,  w╬\\s╬r = 3.50 cm╬/2╬r,  t = 1.07 cm,  b = 7.50 cm,  α = 90.00 °\n"_cp
            .str();
    EXPECT_EQ(File_Text(file), expected);
    std::fclose(file);
}

}  // namespace
