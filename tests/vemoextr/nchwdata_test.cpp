// Check-data records, check hook and shear stresses of a wall line.
#include "vemoextr/nchwdata.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Recording state shared by Source_With_Extras and the tests. Nothing resets the call counter on
// its own, so a test that counts calls has to zero it first, as BlockLayoutAndZeroedNumbers does.
int g_source_calls = 0;
int g_source_type = 0;
int g_source_record[4] = {7, 8, 4, 9};  // third int: four extra ints
int g_negative_source[3] = {0, 0, -5};

// Hands out the address of a static array, so the record outlives each CHECK_DATA and the tests
// can compare d->source by address.
void* Source_With_Extras(int type) {
    ++g_source_calls;
    g_source_type = type;
    return g_source_record;
}

void* Source_Negative(int) { return g_negative_source; }
void* Source_None(int) { return nullptr; }

// One allocation holds the doubles, then the requested ints, then the extra ints whose count comes
// from the third int of the source record: here 3 doubles, 2 ints and 4 extras.
TEST(CheckData, BlockLayoutAndZeroedNumbers) {
    g_source_calls = 0;
    CHECK_DATA* d = New_Check_Data(211, 3, 2, Source_With_Extras);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(g_source_calls, 1);
    EXPECT_EQ(g_source_type, 211);
    EXPECT_EQ(d->type, 211);
    EXPECT_EQ(d->double_count, 3);
    EXPECT_EQ(d->int_count, 2);
    EXPECT_EQ(d->source, static_cast<void*>(g_source_record));
    EXPECT_EQ(d->last_word, 0);
    EXPECT_EQ(static_cast<void*>(d->ints), static_cast<void*>(d->data + 3));
    EXPECT_EQ(d->extra_ints, d->ints + 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d->data[i], 0.0);
    // Indexing past int_count is deliberate: the extra ints follow the requested ones without a
    // gap, so ints[2] to ints[5] are extra_ints[0] to extra_ints[3].
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d->ints[i], 0);  // two ints and four extra ints
    d->extra_ints[3] = 5;                                  // the whole block is writable (ASan checks the size)
    Free_Check_Data(d);
    Free_Check_Data(nullptr);
}

// Negative counts are stored as 0, and a missing, null or negative source adds no extras, so
// extra_ints then lies directly behind the requested ints.
TEST(CheckData, NegativeCountsAndSources) {
    CHECK_DATA* d = New_Check_Data(5, -2, -7, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->double_count, 0);
    EXPECT_EQ(d->int_count, 0);
    EXPECT_EQ(d->source, nullptr);
    EXPECT_EQ(d->extra_ints, d->ints);
    Free_Check_Data(d);

    d = New_Check_Data(5, 1, 1, Source_Negative);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->extra_ints, d->ints + 1);
    Free_Check_Data(d);

    d = New_Check_Data(5, 1, 1, Source_None);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->source, nullptr);
    Free_Check_Data(d);

    EXPECT_EQ(Get_Check_Data_Source_Extra_Count(nullptr), 0);
    EXPECT_EQ(Get_Check_Data_Source_Extra_Count(g_source_record), 4);
    EXPECT_EQ(Get_Check_Data_Source_Extra_Count(g_negative_source), 0);
}

// The two counts ask for about 24 GiB (8 + 4 bytes, each times 2^31 - 1), a size that would wrap
// in 32-bit arithmetic. The caller has to expect null here.
TEST(CheckData, CountsTooLargeForOneBlockGiveNull) {
    EXPECT_EQ(New_Check_Data(211, 0x7fffffff, 0x7fffffff, nullptr), nullptr);
}

struct ModeCase {
    int type;
    int int_count;  // -1: no int array
    int ints[3];
    std::uint32_t word0, word1;
};

// The low half of word0 is 1 for types 211 to 214 and 2 for 261, 262 and 264. A nonzero first,
// second or third int adds 0x10000, 0x20000 or 0x40000; 212, 213, 214, 262 and 264 set 0x10000
// themselves. So 264 with {0, 1, 1} gives 2 + 0x10000 + 0x20000 + 0x40000 = 0x70002. Only 214
// fills word1, and 263 and 100 yield zero.
const ModeCase kModeCases[] = {
    {211, -1, {0, 0, 0}, 0x1, 0},
    {211, 3, {0, 1, 1}, 0x60001, 0},
    {211, 1, {1, 0, 0}, 0x10001, 0},
    {211, 2, {0, 0, 1}, 0x1, 0},  // third int not there
    {212, -1, {0, 0, 0}, 0x10001, 0},
    {213, 2, {0, 1, 0}, 0x30001, 0},
    {214, -1, {0, 0, 0}, 0x10001, 0x10000},
    {214, 3, {0, 0, 1}, 0x50001, 0x10000},
    {261, -1, {0, 0, 0}, 0x2, 0},
    {261, 1, {2, 0, 0}, 0x10002, 0},
    {262, -1, {0, 0, 0}, 0x10002, 0},
    {264, 3, {0, 1, 1}, 0x70002, 0},
    {263, 3, {1, 1, 1}, 0, 0},
    {100, 3, {1, 1, 1}, 0, 0},
};

TEST(CheckData, ModeWords) {
    for (const auto& c : kModeCases) {
        // The trace number joins both keys: type 211 with 3 ints shows as 21103, with -1 as 21099.
        SCOPED_TRACE(c.type * 100 + c.int_count);
        CHECK_DATA* d = New_Check_Data(c.type, 0, c.int_count < 0 ? 0 : c.int_count, nullptr);
        ASSERT_NE(d, nullptr);
        // With int_count -1 the loop does not run, and the record was created with zero ints.
        for (int i = 0; i < c.int_count; ++i) d->ints[i] = c.ints[i];
        EXPECT_EQ(Get_Check_Data_Mode(d), c.word0);
        const MEMBER_CHECK_MODE pair = Get_Check_Data_Mode_Pair(d);
        EXPECT_EQ(pair.word[0], c.word0);
        EXPECT_EQ(pair.word[1], c.word1);
        CHECK_DATA_OWNER owner{d};
        EXPECT_EQ(Get_Owner_Check_Data_Mode(&owner), c.word0);
        EXPECT_EQ(Get_Owner_Check_Data_Mode_Pair(&owner).word[1], c.word1);
        Free_Check_Data(d);
    }
    EXPECT_EQ(Get_Check_Data_Mode(nullptr), 0u);
    EXPECT_EQ(Get_Check_Data_Mode_Pair(nullptr).word[1], 0u);
    EXPECT_EQ(Get_Owner_Check_Data_Mode(nullptr), 0u);
}

// A null owner and an owner holding a null record must both read as null source and type 0.
TEST(CheckData, OwnerAccessors) {
    EXPECT_EQ(Get_Check_Data(nullptr), nullptr);
    EXPECT_EQ(Get_Check_Data_Source(nullptr), nullptr);
    EXPECT_EQ(Get_Check_Data_Type(nullptr), 0);
    CHECK_DATA_OWNER empty{nullptr};
    EXPECT_EQ(Get_Check_Data_Source(&empty), nullptr);
    EXPECT_EQ(Get_Check_Data_Type(&empty), 0);
    CHECK_DATA* d = New_Check_Data(262, 1, 0, Source_With_Extras);
    CHECK_DATA_OWNER owner{d};
    EXPECT_EQ(Get_Check_Data(&owner), d);
    EXPECT_EQ(Get_Check_Data_Source(&owner), static_cast<void*>(g_source_record));
    EXPECT_EQ(Get_Check_Data_Type(&owner), 262);
    Free_Check_Data(d);
}

int g_hook_id = 0;
// Static lifetime keeps the pointer valid that Test_Hook stores in the caller's variable.
SECTION_SELECTOR g_hook_selector{1, 2, 3, 4};
int Test_Hook(int id, SECTION_SELECTOR** selector, SECTION_DIMENSIONS**, char** name) {
    g_hook_id = id;
    *selector = &g_hook_selector;
    *name = nullptr;
    return 17;
}

TEST(CheckHook, CallsOnlyAnInstalledHook) {
    SECTION_SELECTOR marker{};
    SECTION_SELECTOR* sel = &marker;
    SECTION_DIMENSIONS* dims = nullptr;
    char text[] = "x";
    char* name = text;
    EXPECT_EQ(Call_Check_Hook(3, &sel, &dims, &name), 0);
    EXPECT_EQ(sel, &marker);
    EXPECT_EQ(name, text);

    // The null result relies on no earlier test leaving a hook installed; the hook outlives a
    // single call, hence the reset further down.
    EXPECT_EQ(Set_Check_Hook(Test_Hook), nullptr);
    EXPECT_EQ(Call_Check_Hook(3, &sel, &dims, &name), 17);
    EXPECT_EQ(g_hook_id, 3);
    EXPECT_EQ(sel, &g_hook_selector);
    Reset_Check_Hook();
    // The hook redirected sel, so it must point at marker again before the next call can show that
    // nothing touches it.
    sel = &marker;
    EXPECT_EQ(Call_Check_Hook(4, &sel, &dims, &name), 0);
    EXPECT_EQ(sel, &marker);
}

TEST(LineStresses, PartialForcesFromEachCoefficient) {
    // Distinct coefficients so that each force meets its own one.
    LINE_STRESS_COEFFICIENTS c{};
    c.line = 12;
    c.geometry[0] = 1.5;
    c.geometry[1] = -2.5;
    c.geometry[2] = 0.25;
    // Mind the index shift: k1 to k9 in the formulas below are array entries 0 to 8, while k10 to
    // k12 are entries 10 to 12. Entry 9 (999) enters no expected value, so using it by mistake
    // would show at once.
    const double k[13] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 999, 0.5, 0.25, 0.0};
    for (int i = 0; i < 13; ++i) c.k[i] = k[i];
    // V_y = 1, V_z = 10, T = 100 and T_w = 1000 sit at positions 1, 2, 3 and 6. The other four
    // values must not reach any result.
    MEMBER_FORCES f{1000.0, 1.0, 10.0, 100.0, 555.0, 666.0, 1000.0, 777.0};
    LINE_STRESSES out{};
    ASSERT_EQ(Calc_Member_Line_Stresses(&f, &c, 0.0, &out), 1);
    EXPECT_EQ(out.line, 12);
    EXPECT_DOUBLE_EQ(out.geometry[0], 1.5);
    EXPECT_DOUBLE_EQ(out.geometry[1], -2.5);
    EXPECT_DOUBLE_EQ(out.geometry[2], 0.25);
    // F1 = V_y k1 + V_z k2 + T_w k5 + T k8 = 2 + 30 + 11000 + 1900
    EXPECT_DOUBLE_EQ(out.F1, 12932.0);
    // F2 = T_w k6 + T k9 + V_y k3 + V_z k4 = 13000 + 2300 + 5 + 70
    EXPECT_DOUBLE_EQ(out.F2, 15375.0);
    // S = T k7
    EXPECT_DOUBLE_EQ(out.S, 1700.0);
    // k12 = 0: tau = sqrt((F1 k10)² + (F2 k11)²)
    EXPECT_DOUBLE_EQ(out.tau, std::hypot(6466.0, 3843.75));
    EXPECT_DOUBLE_EQ(out.utilisation, 0.0);  // limit 0
}

TEST(LineStresses, WebOfAnISectionAgainstHandValues) {
    // Web plate 200 x 8 mm, carries the whole V_z = 100 kN as its partial force along z and 30 %
    // of a torque T = 50 kNcm. Hand values:
    //   tau_V = V_z / (h t) = 100 / (20 * 0.8) = 6.25 kN/cm²
    //   I_T,web = h t³ / 3 = 20 * 0.512 / 3 cm⁴;  S = 0.3 T = 15 kNcm
    //   tau_T = S t / I_T,web = 15 * 0.8 / 3.41333 = 3.515625 kN/cm²
    //   tau = tau_T / 2 + sqrt(tau_V² + (tau_T / 2)²)
    //   utilisation = tau sqrt(3) / f_y with f_y = 23.5 kN/cm²
    const double h = 20.0, t = 0.8;
    LINE_STRESS_COEFFICIENTS c{};
    c.line = 2;
    c.k[3] = 1.0;                         // V_z -> F2
    c.k[6] = 0.3;                         // T -> S
    c.k[10] = 1.0 / (h * t);              // F1 -> tau
    c.k[11] = 1.0 / (h * t);              // F2 -> tau
    // Equals 3 / (h t²) = 0.234375, so S = 15 gives tau_T = 3.515625.
    c.k[12] = t / (h * t * t * t / 3.0);  // S -> tau
    const MEMBER_FORCES f{0.0, 0.0, 100.0, 50.0, 0.0, 0.0, 0.0, 0.0};
    LINE_STRESSES out{};
    ASSERT_EQ(Calc_Member_Line_Stresses(&f, &c, 23.5, &out), 1);
    EXPECT_DOUBLE_EQ(out.F1, 0.0);
    EXPECT_DOUBLE_EQ(out.F2, 100.0);
    EXPECT_DOUBLE_EQ(out.S, 15.0);
    const double tau_T = 3.515625;
    const double tau = 0.5 * tau_T + std::sqrt(6.25 * 6.25 + 0.25 * tau_T * tau_T);
    EXPECT_NEAR(out.tau, tau, 1e-12);
    EXPECT_NEAR(out.tau, 8.250301, 1e-6);  // 1.7578125 + sqrt(42.152405)
    // About 8.2503 * 1.73205 / 23.5 = 0.608.
    EXPECT_NEAR(out.utilisation, tau * std::sqrt(3.0) / 23.5, 1e-12);

    // Pure torsion: tau = tau_T (the two halves add up).
    const MEMBER_FORCES torsion{0.0, 0.0, 0.0, -50.0, 0.0, 0.0, 0.0, 0.0};
    // The negative torque makes S = -15, yet tau is expected positive: torsion enters by
    // magnitude.
    ASSERT_EQ(Calc_Member_Line_Stresses(&torsion, &c, 23.5, &out), 1);
    EXPECT_NEAR(out.tau, tau_T, 1e-12);
}

// The return value 0 signals a null argument, and the preset 42 shows that a failed call writes
// nothing to the output.
TEST(LineStresses, NullRecordsLeaveTheOutput) {
    LINE_STRESS_COEFFICIENTS c{};
    MEMBER_FORCES f{};
    LINE_STRESSES out{};
    out.tau = 42.0;
    EXPECT_EQ(Calc_Member_Line_Stresses(nullptr, &c, 1.0, &out), 0);
    EXPECT_EQ(Calc_Member_Line_Stresses(&f, nullptr, 1.0, &out), 0);
    EXPECT_EQ(Calc_Member_Line_Stresses(&f, &c, 1.0, nullptr), 0);
    EXPECT_DOUBLE_EQ(out.tau, 42.0);
}

}  // namespace
