// Print-out of the partial-internal-forces check: golden print-list excerpts written by hand
// from the line formats (code-page bytes), and the rules for partial results.
#include "vemoextr/tsv_print.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "base/textbytes.h"
#include "tests/test_support.h"

namespace {

// Round trip through a temporary file: Print_TSV_Result writes to a stream, and the tests need its
// bytes as a string. The checks are EXPECT with an early return because gtest's ASSERT macros need
// a void function; without a file the caller gets an empty string and a recorded failure.
std::string Print(const TSV_RESULT& r, const char* indent) {
    std::FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    if (f == nullptr) return {};
    EXPECT_EQ(Print_TSV_Result(f, 0, indent, &r), 1);
    // A stream open for update needs a flush or a reposition between writing and reading.
    std::fflush(f);
    std::rewind(f);
    std::string out;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

// Shared record whose totals agree with its parts, so a wrong field in the print-out shows as a
// wrong number. Tests for other shapes change only the flags and leave the values in place.
TSV_RESULT Three_Part_Result() {
    TSV_RESULT r;
    Reset_TSV_Result(&r);
    r.flags = TSV_COMPLETE | TSV_DISTRIBUTED | TSV_FLANGE_1 | TSV_FLANGE_2 | TSV_WEB | TSV_U_VALID;
    r.V_o = 12.5;
    r.V_u = -3.25;
    r.V_s = 100.0;
    r.M_xp_o = r.M_xp_u = 150.0;
    r.M_xp_s = 80.0;
    r.M_Sa_o = 1234.5;  // kNcm: prints 12.35 kNm
    r.M_Sa_u = -250.0;
    r.N = -300.0;
    r.M_y = r.M_y_s = 5000.0;
    r.N_o_min = -350.0;
    r.N_o_max = 360.0;
    r.N_u_min = -377.0;
    r.N_u_max = 377.0;
    r.N_s_min = -480.0;
    r.N_s_max = 480.0;
    // Sums of the part limits: -350 - 377 - 480 = -1207 and 360 + 377 + 480 = 1217.
    r.N_min = -1207.0;
    r.N_max = 1217.0;
    r.M_y_s_min = -14000.0;
    r.M_y_s_max = 14000.0;
    r.U_tau_o = 0.012;
    r.U_tau_u = 0.004;
    r.U_tau_s = r.U_tau = 0.5;
    r.kappa_o = 0.9999;
    r.kappa_u = 1.0;
    // sqrt(1 - 0.5²), matching U_tau_s.
    r.kappa_s = 0.866025;
    r.U_MS_o = r.U_MS = 0.1234;
    r.U_MS_u = 0.025;
    r.U_N = 0.25;
    r.U_My = 0.357;
    r.U = 0.41;
    return r;
}

TEST(TsvPrint, ThreePartResultMatchesTheGoldenExcerpt) {
    EXPECT_EQ(Print(Three_Part_Result(), "  "), Read_File(std::string(KB_TEST_DATA_DIR) + "/tsv/print_parts.oli"));
}

TEST(TsvPrint, RingResultMatchesTheGoldenExcerpt) {
    TSV_RESULT r;
    Reset_TSV_Result(&r);
    r.flags = TSV_COMPLETE | TSV_DISTRIBUTED | TSV_WEB | TSV_RING | TSV_U_VALID;
    r.V_s = 50.0;
    r.M_xp_s = 200.0;
    // sqrt(1 - 0.312²) = 0.950, and U_N below is 300 / 946.75 = 0.317.
    r.kappa_s = 0.95;
    r.N_min = -946.75;
    r.N_max = 946.75;
    r.N = -300.0;
    r.U_tau = 0.312;
    r.U_N = 0.317;
    r.M_min = -4500.0;
    r.M_max = 4500.0;
    r.M_y = 1500.0;
    r.U_My = r.U = 0.55;
    // The ring shows its total twice: in its own lines and in the load-factor line.
    EXPECT_EQ(Print(r, nullptr), Read_File(std::string(KB_TEST_DATA_DIR) + "/tsv/print_ring.oli"));
}

// The flange 2 values stay filled in, so its absence from the text must come from the cleared flag
// alone.
TEST(TsvPrint, TeeModelUsesSeparatorsOfItsParts) {
    TSV_RESULT r = Three_Part_Result();
    r.flags &= ~TSV_FLANGE_2;
    const std::string out = Print(r, "");
    EXPECT_EQ(out.find("Gurt unten"), std::string::npos);
    EXPECT_NE(out.find("Ausnutzung aus Schub:  U╬\\τ,o╬r = 0.012,  U╬\\τ,s╬r = 0.500  →  U╬\\τ╬r = 0.500\n"_cp.str()),
              std::string::npos);
    // kappa_o = 0.9999 rounds to 1.000 at three decimals.
    EXPECT_NE(out.find("Streckgrenzen:   η╬\\y,τ,o╬r = 1.000,  η╬\\y,τ,s╬r = 0.866\n"_cp.str()), std::string::npos);
    EXPECT_NE(out.find("M╬\\Sa╬r:   U╬\\MS,o╬r = 0.123  →  U╬\\MS╬r = 0.123\n"_cp.str()), std::string::npos);
}

// With flange 1 gone, flange 2 is the first entry in each list and must follow the heading without
// a leading comma.
TEST(TsvPrint, AngleModelGivesFlangeTwoTheEmptySeparator) {
    TSV_RESULT r = Three_Part_Result();
    r.flags &= ~TSV_FLANGE_1;
    const std::string out = Print(r, "");
    EXPECT_NE(out.find("Ausnutzung aus Schub:  U╬\\τ,u╬r = 0.004,  U╬\\τ,s╬r"_cp.str()), std::string::npos);
    // The search text ends at the arrow because U_MS still holds 0.1234 from the flange that was
    // switched off.
    EXPECT_NE(out.find("M╬\\Sa╬r:   U╬\\MS,u╬r = 0.025  →"_cp.str()), std::string::npos);
}

// The part forces and shear utilisations still print, while everything from the reduction factors
// on is left out, although the record holds values for it.
TEST(TsvPrint, StoppedAtTheShearCheck) {
    TSV_RESULT r = Three_Part_Result();
    r.flags = TSV_DISTRIBUTED | TSV_FLANGE_1 | TSV_FLANGE_2 | TSV_WEB;  // bit 0 clear, no U
    const std::string out = Print(r, "");
    EXPECT_NE(out.find("Teilschnittgrößen Steg"_cp.str()), std::string::npos);
    EXPECT_NE(out.find("Ausnutzung aus Schub:"_cp.str()), std::string::npos);
    EXPECT_EQ(out.find("Reduktionsfaktoren"_cp.str()), std::string::npos);
    EXPECT_EQ(out.find("Gurtbiegung"_cp.str()), std::string::npos);
    EXPECT_EQ(out.find("Grenznormalkräfte"_cp.str()), std::string::npos);
    EXPECT_EQ(out.find("Laststeigerung"_cp.str()), std::string::npos);
}

// U_VALID on its own is enough for the load-factor line, which carries the caller's indent.
TEST(TsvPrint, OnlyTheLoadFactorLineWithoutDistribution) {
    TSV_RESULT r;
    Reset_TSV_Result(&r);
    r.flags = TSV_U_VALID;
    r.U = 1.234;
    EXPECT_EQ(Print(r, " "), " Ausnutzung aus Laststeigerung der Teilschnittgrößen:  U╬\\σ,pl╬r = 1.234\n"_cp.str());
}

TEST(TsvPrint, FlatBar) {
    TSV_RESULT r;
    Reset_TSV_Result(&r);
    r.flags = TSV_COMPLETE | TSV_DISTRIBUTED | TSV_FLAT_BAR | TSV_WEB | TSV_U_VALID;
    r.V_s = 10.0;
    r.M_xp_s = 0.0;
    r.U_tau = 0.1;
    r.N = 20.0;
    r.M_y = 300.0;
    // For a flat bar this field is printed as M_z: 50 kNcm gives 0.50 kNm. Likewise U_MS appears
    // as U_Myz.
    r.M_Sa_u = 50.0;
    r.U_My = 0.6;
    r.U_MS = 0.7;
    // sqrt(0.1² + 0.7²) = 0.707, shear combined with biaxial bending.
    r.U = 0.707;
    EXPECT_EQ(Print(r, ""),
              "Ausnutzung aus Schub:  V = 10.00 kN,  M╬\\xp╬r = 0.00 kNm  →  U╬\\τ╬r = 0.100\n"
              "Ausnutzung aus y-Biegung:  N = 20.00 kN,  M╬\\y╬r = 3.00 kNm  →  U╬\\My╬r = 0.600\n"
              "Ausnutzung aus y/z-Biegung:  M╬\\z╬r = 0.50 kNm,  U╬\\My╬r = 0.600  →  U╬\\Myz╬r = 0.700\n"
              "Ausnutzung aus Schub und Biegung:  U╬\\σ╬r = 0.707\n"_cp.str());
}

TEST(TsvPrint, NothingWithoutFileOrResult) {
    TSV_RESULT r;
    Reset_TSV_Result(&r);
    EXPECT_EQ(Print_TSV_Result(nullptr, 0, "", &r), 0);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Print_TSV_Result(f, 0, "", nullptr), 0);
    // Position 0 shows that the refused call wrote nothing, not even an indent.
    EXPECT_EQ(std::ftell(f), 0);
    std::fclose(f);
}

}  // namespace
