// Section values of the shipped profile table PROFIL against the published catalogue values of
// one section of each rolled family. The generator computes them from the nominal dimensions,
// fillets and flange-web junctions included; A, I, W_el, W_pl must agree within 1 %, the torsion
// and warping constants within 3 %.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/staged_tables.h"
#include "vemoextr/profil.h"

namespace {

struct CATALOGUE_ROW {
    const char* name;                                      // name in the profile table
    double A, I_y, I_z, W_el_y, W_pl_y, W_pl_z, I_t, I_w;  // cm2, cm4, cm3, cm6; 0 = not listed
};

// Published values (cm units): I and H sections and channels from the Euronorm tables of the
// ArcelorMittal sales programme "Sections and merchant bars" (IPE 300, HE 200 A, HE 300 B,
// HE 300 M, IPN 200, UPN 200, UPN 400); HD 360 x 134, the AISC W14x90, from AISC Manual Table 1-1
// (A 26.5 in2, I_x 999 in4, I_y 362 in4, S_x 143 in3, Z_x 157 in3, Z_y 75.6 in3, J 4.06 in4,
// C_w 16 000 in6, converted with 1 in = 2.54 cm); British universal
// beams and columns from the SCI "blue book" (P363, BS EN 10365 sections: UB 305x165x40,
// UB 610x229x101, UC 254x254x73); round tube 168.3 x 5.0 from EN 10210-2 / EN 10219-2.
const std::vector<CATALOGUE_ROW> kCatalogue = {
    {"IPE300", 53.81, 8356, 603.8, 557.1, 628.4, 125.2, 20.12, 125900},
    {"HE200A", 53.83, 3692, 1336, 388.6, 429.5, 203.8, 20.98, 108000},
    {"HE300B", 149.1, 25170, 8563, 1678, 1869, 870.1, 185.0, 1688000},
    {"HE300M", 303.1, 59200, 19400, 3482, 4078, 1913, 1408, 4386000},
    {"IPN200", 33.4, 2140, 117, 214, 250, 0, 13.5, 10520},
    {"U200", 32.2, 1910, 148, 191, 228, 51.8, 11.9, 9070},
    {"U400", 91.5, 20350, 846, 1020, 1240, 0, 81.6, 221000},
    {"HD360X134.0", 171.0, 41580, 15070, 2343, 2573, 1239, 169.0, 4302000},
    {"UB305X165X40", 51.3, 8500, 764, 560, 623, 142, 14.7, 164000},
    {"UB610X229X101", 129, 75800, 2910, 2520, 2880, 399, 77.0, 2520000},
    {"UC254X254X73", 93.1, 11400, 3910, 898, 992, 465, 57.6, 562000},
    {"R168.3X5.0", 25.7, 856, 856, 102, 133, 133, 1710, 0},
};

void Expect_Within(const char* what, const std::string& name, double value, double expected, double share) {
    if (expected == 0.0) return;
    EXPECT_NEAR(value, expected, share * std::fabs(expected)) << name << " " << what;
}

TEST(ProfilShippedValues, RolledSectionsAgreeWithTheCatalogue) {
    const Staged_Tables tables;
    if (!tables.staged()) GTEST_SKIP() << "profile tables not staged";
    for (const CATALOGUE_ROW& c : kCatalogue) {
        PROFIL_VALUES pv{};
        char code[8] = {};
        ASSERT_GT(Get_Profil_Table_Values(c.name, &pv, code), 0) << c.name;
        const float* v = pv.values;
        const double h = v[0];
        Expect_Within("A", c.name, v[4], c.A, 0.01);
        Expect_Within("I_y", c.name, v[9], c.I_y, 0.01);
        Expect_Within("I_z", c.name, v[10], c.I_z, 0.01);
        Expect_Within("W_el,y", c.name, v[9] / (h / 2), c.W_el_y, 0.01);
        Expect_Within("W_pl,y", c.name, v[16], c.W_pl_y, 0.01);
        Expect_Within("W_pl,z", c.name, v[21], c.W_pl_z, 0.01);
        Expect_Within("I_t", c.name, v[23], c.I_t, 0.03);
        Expect_Within("I_w", c.name, v[24], c.I_w, 0.03);
    }
}

// Equal angle L 100 x 100 x 10 (r1 = 12, r2 = 6): A, I and the principal moments as EN 10056-1
// lists them (19.2 cm2, 177 cm4, I_u 280 cm4, I_v 73.0 cm4). The torsion constant by El Darwish
// and Johnston, legs a = 100, c = 90 and t = 10 with the heel fillet r = 12:
//   K1 = 100 * 10^3 (1/3 - 0.21 * 0.1 (1 - 0.1^4/12))          = 31 233 mm4
//   K2 =  90 * 10^3 (1/3 - 0.105 * 10/90 (1 - (10/90)^4/192))  = 28 950 mm4
//   alpha = 1 * (0.07 + 0.076 * 12/10) = 0.1612,
//   D = 2 ((10 + 10 + 36) - sqrt(2 * 34 * 34)) = 15.834 mm, alpha D^4 = 10 132 mm4
//   I_t = 70 315 mm4 = 7.03 cm4   (the legs alone, sum of l t^3/3, give only 6.33 cm4).
TEST(ProfilShippedValues, EqualAngleWithItsHeelJunction) {
    const Staged_Tables tables;
    if (!tables.staged()) GTEST_SKIP() << "profile tables not staged";
    PROFIL_VALUES pv{};
    char code[8] = {};
    ASSERT_GT(Get_Profil_Table_Values("L100X10", &pv, code), 0);
    const float* v = pv.values;
    Expect_Within("A", "L100X10", v[4], 19.2, 0.01);
    Expect_Within("I_y", "L100X10", v[9], 177, 0.01);
    Expect_Within("I_u", "L100X10", v[13], 280, 0.01);
    Expect_Within("I_v", "L100X10", v[18], 73.0, 0.01);
    // W_el = I / (h - e) with e = 2.82 cm: 177 / 7.18 = 24.6 cm3.
    Expect_Within("W_el", "L100X10", v[9] / (v[0] - v[6]), 24.6, 0.01);
    Expect_Within("I_t", "L100X10", v[23], 7.03, 0.01);
}

}  // namespace
