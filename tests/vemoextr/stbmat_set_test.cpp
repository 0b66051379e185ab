// Reinforced-concrete material set: design strengths of DIN 1045-1 and EN 1992-1-1, the data
// check, the design-value switch and its restore, the print-out lines.
#include "vemoextr/stbmat_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/textbytes.h"
#include "nad/nad_ec2.h"

namespace {

struct Set {
    RC_MATERIAL_SET s{};
    Set(int concrete, int steel) {
        Clear_RC_Material_Set(&s);
        EXPECT_EQ(Alloc_RC_Material_Set(&s, concrete, steel), 0);
    }
    ~Set() { Free_RC_Material_Arrays(&s); }
};

// DIN 1045-1 set: C30/37, B500B, gamma_c = 1.5, gamma_s = 1.15.
void Din_C30_B500B(RC_MATERIAL_SET& s) {
    s.code_flag = 1;
    s.concrete[0].grade = 9;
    s.concrete[0].rho = 2200;
    s.steel[0].grade = 4;
    Get_RC_Safety_Factors(1, 30, 0, &s.gamma_c, &s.gamma_s, nullptr);
}

TEST(StbmatSet, DesignStrengthsDin) {
    Set set(1, 1);
    RC_MATERIAL_SET& s = set.s;
    Din_C30_B500B(s);
    EXPECT_DOUBLE_EQ(s.gamma_c, 1.5);
    EXPECT_DOUBLE_EQ(s.gamma_s, 1.15);
    EXPECT_EQ(Update_RC_Material_Set(&s, 0), 0);
    // DIN 1045-1 9.1.6: f_cd = alpha f_ck / gamma_c = 0.85 * 30 / 1.5 = 17.0 N/mm².
    EXPECT_DOUBLE_EQ(s.concrete[0].alpha, 0.85);
    EXPECT_NEAR(s.concrete[0].f_cd, 17.0, 1e-12);
    EXPECT_STREQ(s.concrete[0].name, " C30/37");
    EXPECT_DOUBLE_EQ(s.concrete[0].eps_peak, -2.0);
    EXPECT_DOUBLE_EQ(s.concrete[0].eps_cu, -3.5);
    // f_yd = f_yk / gamma_s = 500 / 1.15 = 434.78 N/mm²; f_tk = 1.05 f_yk = 525, eps_su = 25.
    EXPECT_NEAR(s.steel[0].f_yd, 434.7826, 1e-4);
    EXPECT_DOUBLE_EQ(s.steel[0].f_tk, 525.0);
    EXPECT_DOUBLE_EQ(s.steel[0].eps_su, 25.0);
    // Elastic limit eps_ud = 1000 f_yd / E_s = 2.174; x/d = 3.5 / (3.5 + 2.174) = 0.6169.
    EXPECT_NEAR(s.steel[0].eps_ud, 2.1739, 1e-4);
    EXPECT_NEAR(s.xi, 3.5 / (3.5 + 1000 * 500 / 1.15 / 200000), 1e-12);
    // Factors of high-strength concrete: q = 1.1 - 60/500 = 0.98.
    double gc = 0, gs = 0;
    Get_RC_Safety_Factors(1, 60, 0, &gc, &gs, nullptr);
    EXPECT_DOUBLE_EQ(gc, 1.5 / 0.98);
    EXPECT_DOUBLE_EQ(gs, 1.15);
    Get_RC_Safety_Factors(1, 600, 0, &gc, &gs, nullptr);
    EXPECT_DOUBLE_EQ(gc, 1.0);
    EXPECT_DOUBLE_EQ(gs, 1.0);
}

TEST(StbmatSet, DesignStrengthsEnRecommended) {
    Set set(1, 1);
    RC_MATERIAL_SET& s = set.s;
    s.code_flag = 1;
    s.en_switch = 1;
    Init_NAD_EC2_Block(s.block);  // recommended values: alpha_cc = 1.0
    s.concrete[0].grade = 9;
    s.concrete[0].rho = 2200;
    s.steel[0].grade = 4;
    Get_RC_Safety_Factors(4, 30, 0, &s.gamma_c, &s.gamma_s, s.block);
    EXPECT_DOUBLE_EQ(s.gamma_c, 1.5);  // EN 1992-1-1 Table 2.1N
    EXPECT_DOUBLE_EQ(s.gamma_s, 1.15);
    Update_RC_Material_Set(&s, 0);
    // f_cd = alpha_cc f_ck / gamma_c = 1.0 * 30 / 1.5 = 20.0 N/mm² (EN 1992-1-1 3.1.6(1)P).
    EXPECT_NEAR(s.concrete[0].f_cd, 20.0, 1e-12);
    EXPECT_NEAR(s.steel[0].f_yd, 500.0 / 1.15, 1e-12);
    EXPECT_NEAR(s.concrete[0].E, 22000.0 * std::pow(3.8, 0.3), 1e-9);
    double gc = 0, gs = 0;
    Get_RC_Safety_Factors(4, 30, 1, &gc, &gs, s.block);  // accidental: 1.2 and 1.0
    EXPECT_DOUBLE_EQ(gc, 1.2);
    EXPECT_DOUBLE_EQ(gs, 1.0);
    Get_RC_Safety_Factors(4, 30, 0, &gc, &gs, nullptr);
    EXPECT_DOUBLE_EQ(gc, 1.5);
}

TEST(StbmatSet, DataCheckCorrectsIndicesAndDensities) {
    Set set(2, 2);
    RC_MATERIAL_SET& s = set.s;
    s.code_flag = 1;
    s.concrete[0].grade = 8;
    s.concrete[0].rho = 500;
    s.concrete[1].grade = 8;
    s.concrete[1].rho = 2100;
    s.steel[0].grade = 14;
    s.steel[1].grade = -3;
    Check_RC_Material_Set(&s);
    EXPECT_DOUBLE_EQ(s.concrete[0].rho, 800.0);
    EXPECT_EQ(s.concrete[0].lightweight, 1);
    EXPECT_DOUBLE_EQ(s.concrete[1].rho, 2200.0);
    EXPECT_EQ(s.concrete[1].lightweight, 0);
    EXPECT_EQ(s.steel[0].grade, 3);
    EXPECT_EQ(s.steel[1].grade, 0);
    EXPECT_DOUBLE_EQ(s.gamma_c, 1.0);  // not given: 1.0
    s.austrian_switch = 1;
    s.steel[0].grade = 14;
    s.steel[1].grade = 6;
    Check_RC_Material_Set(&s);
    EXPECT_EQ(s.steel[0].grade, 12);
    EXPECT_EQ(s.steel[1].grade, 11);
}

TEST(StbmatSet, DesignValuesAndRestore) {
    Set set(1, 1);
    RC_MATERIAL_SET& s = set.s;
    Din_C30_B500B(s);
    Update_RC_Material_Set(&s, 0);
    ASSERT_EQ(Set_RC_Design_Values(&s, 1.5, 1.15, 0), 1);
    EXPECT_DOUBLE_EQ(s.steel[0].f_tk, 540.0);  // 1.08 f_yk
    EXPECT_DOUBLE_EQ(s.steel[0].eps_su, 50.0);
    EXPECT_NEAR(s.steel[0].f_td, 540.0 / 1.15, 1e-12);
    // Nonlinear law of DIN 1045-1 8.5.1: f_c = f_cm / gamma_c = 38 / 1.5.
    EXPECT_NEAR(s.concrete[0].f_cd, 38.0 / 1.5, 1e-12);
    EXPECT_EQ(s.concrete[0].design_flag, 1);
    EXPECT_EQ(s.concrete[0].grade, RC_FREE_CONCRETE);
    ASSERT_EQ(Restore_RC_Material_Set(&s), 1);
    EXPECT_DOUBLE_EQ(s.steel[0].f_tk, 525.0);
    EXPECT_DOUBLE_EQ(s.steel[0].eps_su, 25.0);
    EXPECT_NEAR(s.concrete[0].f_cd, 17.0, 1e-12);
    EXPECT_EQ(s.concrete[0].grade, 9);
    EXPECT_EQ(Restore_RC_Material_Set(&s), 0);  // nothing saved any more
    // Accidental situation without EN switch: 1.0, 1.0 and alpha 1.0.
    ASSERT_EQ(Set_RC_Design_Values(&s, 1.5, 1.15, 1), 1);
    EXPECT_DOUBLE_EQ(s.gamma_c, 1.0);
    EXPECT_DOUBLE_EQ(s.gamma_s, 1.0);
    EXPECT_DOUBLE_EQ(s.concrete[0].alpha, 1.0);
    Restore_RC_Material_Set(&s);
    EXPECT_DOUBLE_EQ(s.concrete[0].alpha, 0.85);
}

std::string Print(const RC_MATERIAL_SET& s, int extra) {
    FILE* f = std::tmpfile();
    Print_RC_Material_Set(f, &s, extra, 0, 0, 1, 1.0f, 2);
    std::rewind(f);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, f)) out += buf;
    std::fclose(f);
    return out;
}

TEST(StbmatSet, PrintOutLines) {
    Set set(1, 1);
    RC_MATERIAL_SET& s = set.s;
    Din_C30_B500B(s);
    Update_RC_Material_Set(&s, 0);
    const std::string out = Print(s, -1);
    // Row: name, f_ck, alpha, eps_c2, eps_c2u, n, E_cm = 28309.4 (see the table test), f_ctm 2.896.
    EXPECT_NE(out.find(" C30/37   30.0 0.850 -2.00 -3.50  2.00  28309.4 2.896\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" B500B        500.0  525.0 25.00 200000.0\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" Beton     f╬\\ck╬r   α    ε╬\\c2╬r   ε╬\\c2u╬r   n╬\\c╬r     E╬\\cm╬r   f╬\\ctm╬r \n"_cp),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(" Bemessungswert der Zylinderdruckfestigkeit f╬\\cd╬r = α╬\\c╬r f╬\\ck╬r / γ╬\\c╬r\n"_cp),
              std::string::npos);
    EXPECT_NE(out.find("#OLI_STOREYPOS 8\n"), std::string::npos);
    EXPECT_NE(out.find("#OLI_MARGINSCHAR 524289 1.500 7.000 0.000 7.000\n"), std::string::npos);
    EXPECT_EQ(out.find("Gitterträger"_cp), std::string::npos);
    // A Gitterträger as the extra steel prints its row and its note.
    const std::string with = Print(s, 6);
    EXPECT_NE(with.find(" Gitterträger 420.0  420.0 25.00 200000.0\n"_cp), std::string::npos) << with;
    EXPECT_NE(with.find(" Gitterträger: Synonym für Bewehrung mit f╬\\yk╬r = 420 N/mm╬/2╬r"_cp), std::string::npos);
    // A glass-fibre bar prints the approval note.
    s.steel[0].grade = 5;
    Update_RC_Material_Set(&s, 0);
    EXPECT_NE(Print(s, -1).find("Zulassung Z-1.6-238 vom 8.7.2019"), std::string::npos);
    // DIN 1045 (7.88): B25 with beta_R = 17.5.
    Set old(1, 1);
    old.s.concrete[0].grade = 1;
    old.s.steel[0].grade = 2;
    Update_RC_Material_Set(&old.s, 0);
    const std::string o = Print(old.s, -1);
    EXPECT_NE(o.find("  B25   25.0   17.5 -2.00    2.00  30000.0\n"), std::string::npos) << o;
    EXPECT_NE(o.find(" BSt 500       500.0 210000.0\n"), std::string::npos) << o;
}

TEST(StbmatSet, NeutralAxisLimitAndCopy) {
    Set set(1, 1);
    RC_MATERIAL_SET& s = set.s;
    Din_C30_B500B(s);
    Update_RC_Material_Set(&s, 0);
    // DIN 1045-1 8.2(3): x/d <= 0.45 up to C50/60, 0.35 above (and for lightweight concrete).
    EXPECT_DOUBLE_EQ(Limit_Neutral_Axis_Ratio(&s, 0.3), 0.3);
    EXPECT_DOUBLE_EQ(Limit_Neutral_Axis_Ratio(&s, 0.6), 0.45);
    EXPECT_DOUBLE_EQ(Limit_Neutral_Axis_Ratio(&s, 0.0), 0.45);
    Set copy(0, 0);
    Copy_RC_Material_Set(&s, &copy.s);
    ASSERT_EQ(copy.s.concrete_count, 1);
    ASSERT_NE(copy.s.concrete, s.concrete);
    EXPECT_DOUBLE_EQ(copy.s.concrete[0].f_cd, 17.0);
    EXPECT_STREQ(copy.s.steel[0].name, " B500B    ");
    EXPECT_DOUBLE_EQ(copy.s.block->alpha_cc, s.block->alpha_cc);
    s.concrete[0].grade = 15;  // C60/75
    Update_RC_Material_Set(&s, 0);
    EXPECT_DOUBLE_EQ(Limit_Neutral_Axis_Ratio(&s, 0.4), 0.35);
    // Free values through the setter: a free steel of f_yk 450 takes E_s 200000 and f_tk = f_yk.
    s.steel[0].grade = 20;
    Set_RC_Material_Values(&s, 1, 0, 450, 0, 0, 10, 0, 0, 0);
    Update_RC_Material_Set(&s, 0);
    EXPECT_EQ(s.steel[0].grade, 3);  // an index above 13 becomes B500A in the data check
}

}  // namespace
