// Print-list description of steel profiles: dimension lines, junctions and section values.
#include "stahl_ec3/steel_profile_print.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/steel_profile_values.h"
#include "tests/test_support.h"

namespace {

STEEL_PROFILE Make(int type, double h, double t_w, double b, double t_f, double r) {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.mode = PROFILE_MODE_PARAMETRISED;
    p.type = type;
    p.h = h;
    p.t_w = t_w;
    p.b_fo = p.b_fu = b;
    p.t_fo = p.t_fu = t_f;
    p.rolled = 1;
    p.r = r;
    Calc_Steel_Profile_Section_Values(&p, nullptr, 0, nullptr);
    return p;
}

TEST(SteelProfilePrint, FlatBarLongForm) {
    STEEL_PROFILE p = Make(PROFILE_FLACHSTAHL, 100, 10, 0, 0, 0);
    FILE* oli = std::tmpfile();
    Print_Steel_Profile(&p, oli, 1, 1, 0);
    const std::string t = textbytes::Cp_To_Utf8(File_Text(oli));
    EXPECT_NE(t.find("Höhe h = 100.0 mm,  Dicke t = 10.0 mm\n"), std::string::npos) << t;
    EXPECT_NE(t.find("Querschnittsfläche A = 10.00 cm²,  Umfang U = 22.00 cm"), std::string::npos) << t;
    EXPECT_NE(t.find("I╬\\y╬r = 83.33 cm╬/4╬r,  I╬\\z╬r = 0.83 cm╬/4╬r"), std::string::npos) << t;
    EXPECT_NE(t.find("Torsionsträgheitsmoment I╬\\T╬r = 3.13 cm╬/4╬r"), std::string::npos) << t;
    std::fclose(oli);
}

TEST(SteelProfilePrint, ColdFormedHollowSection) {
    STEEL_PROFILE p = Make(PROFILE_RECHTECK, 200, 8, 100, 8, 0);
    p.hot_formed = 0;
    FILE* oli = std::tmpfile();
    Print_Steel_Profile(&p, oli, 0, 0, 0);
    const std::string t = textbytes::Cp_To_Utf8(File_Text(oli));
    EXPECT_NE(t.find("t╬\\f╬r = 8.0 mm,  kaltgefertigt\n"), std::string::npos) << t;
    std::fclose(oli);
}

TEST(SteelProfilePrint, RolledISectionShortFormAndUnknownType) {
    STEEL_PROFILE p = Make(PROFILE_I, 300, 7.1, 150, 10.7, 15);
    FILE* oli = std::tmpfile();
    Print_Steel_Profile(&p, oli, 0, 1, 0);
    const std::string t = textbytes::Cp_To_Utf8(File_Text(oli));
    EXPECT_NE(t.find("h = 300.0 mm,  t╬\\w╬r = 7.1 mm,  b╬\\f╬r = 150.0 mm,  t╬\\f╬r = 10.7 mm,  r = 15.0 mm\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("A = 53.81 cm²"), std::string::npos) << t;
    std::fclose(oli);
    STEEL_PROFILE bad = p;
    bad.type = 0;
    oli = std::tmpfile();
    Print_Steel_Profile(&bad, oli, 1, 0, 0);
    EXPECT_NE(textbytes::Cp_To_Utf8(File_Text(oli)).find("Profil nicht möglich"), std::string::npos);
    std::fclose(oli);
    Print_Steel_Profile(&p, nullptr, 1, 1, 1);  // no file: nothing
}

TEST(SteelProfilePrint, ValuesIncludePlasticModuliOfARolledI) {
    // IPE 300 dimensions. W_pl,y by hand: b t_f (h - t_f) + t_w (h - 2 t_f)^2 / 4 plus the four
    // root fillets (area (4 - pi) r^2, lever h/2 - t_f - 0.2234 r):
    // 464326 + 137772 + 26255 = 628353 mm^3 = 628.4 cm^3 (tables: 628.4 cm^3).
    STEEL_PROFILE p = Make(PROFILE_I, 300, 7.1, 150, 10.7, 15);
    FILE* oli = std::tmpfile();
    Print_Steel_Profile(&p, oli, 1, 1, 0);
    const std::string t = textbytes::Cp_To_Utf8(File_Text(oli));
    const std::string key = "plastische Widerstandsmomente W╬\\pl,y╬r = ";
    const std::size_t at = t.find(key);
    ASSERT_NE(at, std::string::npos) << t;
    EXPECT_NEAR(std::stod(t.substr(at + key.size())), 628.4, 0.01 * 628.4) << t;
    std::fclose(oli);
}

TEST(SteelProfilePrint, GlyphBytes) {
    // Cubic centimetre, degree, alpha as the print font's bytes.
    EXPECT_EQ(std::string("·"_cp), std::string(1, '\xFA'));
    EXPECT_EQ(std::string("°"_cp), std::string(1, '\xF8'));
    EXPECT_EQ(std::string("α"_cp), std::string(1, '\xBA'));
    EXPECT_EQ(std::string("η"_cp), std::string(1, '\xC1'));
}

// The short line of a flat bar takes its material on the same line; without the material bit it
// ends as a line of its own (no dangling separator).
TEST(SteelProfilePrint, FlatBarShortLineWithItsMaterial) {
    STEEL_PROFILE p = Make(PROFILE_FLACHSTAHL, 100, 10, 0, 0, 0);
    struct Case {
        int flags;
        const char* line;
    } const cases[] = {{7, " h = 100.0 mm,  t = 10.0 mm,  Stahlgüte S235"}, {0x70, " h = 100.0 mm,  t = 10.0 mm\n"}};
    for (const Case& c : cases) {
        FILE* oli = std::tmpfile();
        Print_Steel_Profile(&p, oli, 0, 0, c.flags);
        End_OLI_Paragraph(oli);
        const std::string t = textbytes::Cp_To_Utf8(File_Text(oli));
        std::fclose(oli);
        EXPECT_NE(t.find(c.line), std::string::npos) << c.flags << "\n" << t;
        EXPECT_EQ(t.find("mm,  \n"), std::string::npos) << c.flags << "\n" << t;
    }
}

}  // namespace
