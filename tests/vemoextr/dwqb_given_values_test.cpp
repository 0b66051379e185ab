// Given section values (a profile table's area, centroid and principal values) are what the
// section reports, but the shear flows, the shear centre and the warping values are
// integrals over the walls and must come from the walls' own centroid and axes: a given
// centroid a little off the model's must not move the shear centre off a symmetry axis
// or make a warping constant negative.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>

#include "vemoextr/dwqb_builder.h"
#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_tables.h"
#include "vemoextr/dwqb_values.h"
#include "vemoextr/profil.h"
#include "vemoextr/profil_manager.h"
#include "vemoextr/profil_section_key.h"
#include "vemoextr/profildata.h"
#include "tests/staged_tables.h"

namespace fs = std::filesystem;

namespace {

// Channel 200 x 75 x 8.5 x 11.5 (cm) as centre lines: web on y = 0, flanges towards +y.
struct Channel {
    double h = 20.0, b = 7.5, tw = 0.85, tf = 1.15;
    double hs() const { return h - tf; }        // h' between the flange centre lines
    double bs() const { return b - tw / 2.0; }  // b' from the web centre line
    void Build() const {
        const double z = hs() / 2.0;
        Add_DWQB_Node(1, bs(), -z);
        Add_DWQB_Node(2, 0.0, -z);
        Add_DWQB_Node(3, 0.0, z);
        Add_DWQB_Node(4, bs(), z);
        Add_DWQB_Line_Thickness(1, 1, 2, tf);
        Add_DWQB_Line_Thickness(2, 2, 3, tw);
        Add_DWQB_Line_Thickness(3, 3, 4, tf);
    }
    // Thin-walled closed forms (flange bending about its own axis left out, as the centre
    // lines do): shear centre e = 3 b'² t_f / (6 b' t_f + h' t_w) behind the web centre line;
    // I_w = t_f b'³ h'² / 12 · (3 b' t_f + 2 h' t_w) / (6 b' t_f + h' t_w).
    double e() const { return 3.0 * bs() * bs() * tf / (6.0 * bs() * tf + hs() * tw); }
    double I_w() const {
        return tf * std::pow(bs(), 3) * hs() * hs() / 12.0 * (3.0 * bs() * tf + 2.0 * hs() * tw) /
               (6.0 * bs() * tf + hs() * tw);
    }
    double A() const { return 2.0 * bs() * tf + hs() * tw; }
    double y_s() const { return bs() * bs() * tf / A(); }  // 2 b' t_f (b'/2) / A
};

// Equal angle 100 x 10 (cm units: 10 x 1) as centre lines: legs of b' = 10 - 0.5 along +y
// and +z from the corner at the origin, where the shear centre lies (I_w = 0).
struct Angle {
    double b = 10.0, t = 1.0;
    double bs() const { return b - t / 2.0; }
    void Build() const {
        Add_DWQB_Node(1, bs(), 0.0);
        Add_DWQB_Node(2, 0.0, 0.0);
        Add_DWQB_Node(3, 0.0, bs());
        Add_DWQB_Line_Thickness(1, 1, 2, t);
        Add_DWQB_Line_Thickness(2, 2, 3, t);
    }
};

class DwqbGivenValues : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override {
        Clear();
        Set_DWQB_Extended_Switch(0);
    }
    static void Clear() {
        Reset_DWQB_Model();
        QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
        t->flags = 0;
        for (int i = 0; i < QUERSCHNITT_SECTION_VALUES; ++i) t->values[i] = 0.0;
    }
    // Given values as a profile table would hand them: area, centroid and principal values
    // close to but not equal to those of the centre lines.
    static void Give(double A, double ys, double zs, double alpha, double I1, double I2) {
        QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
        t->flags |= QT_FLAG_VALUES_GIVEN;
        t->values[QV_A] = A;
        t->values[QV_Y_S] = ys;
        t->values[QV_Z_S] = zs;
        t->values[QV_ALPHA] = alpha;
        t->values[QV_I_1] = I1;
        t->values[QV_I_2] = I2;
        t->values[QV_W_1_PLUS] = 100.0;
        t->values[QV_W_1_MINUS] = -100.0;
        t->values[QV_W_2_PLUS] = 30.0;
        t->values[QV_W_2_MINUS] = -15.0;
    }
};

TEST_F(DwqbGivenValues, ChannelShearCentreStaysOnItsSymmetryAxis) {
    const Channel c;
    // Without given values: the closed forms.
    c.Build();
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES own;
    ASSERT_EQ(Get_DWQB_Section_Values(&own), 1);
    EXPECT_NEAR(own.y_M, -c.e(), 1e-9);
    EXPECT_NEAR(own.z_M, 0.0, 1e-9);
    EXPECT_NEAR(own.I_w, c.I_w(), 1e-6 * c.I_w());
    EXPECT_NEAR(own.y_s, c.y_s(), 1e-12);

    // The same walls with given values whose centroid is 0.3 / 0.2 cm off, with 3 % more
    // area and 2 % more inertia (a table integrated over the rolled outline).
    Clear();
    c.Build();
    const double gy = c.y_s() + 0.3, gz = 0.2;
    Give(1.03 * c.A(), gy, gz, 0.0, 1.02 * own.I_1, 1.02 * own.I_2);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    // Reported: the given values.
    EXPECT_EQ(t->values[QV_A], 1.03 * c.A());
    EXPECT_EQ(t->values[QV_Y_S], gy);
    EXPECT_EQ(t->values[QV_Z_S], gz);
    EXPECT_EQ(t->values[QV_I_1], 1.02 * own.I_1);
    // Shear centre and warping: the walls' own (before the fix z_M followed the given
    // centroid and I_w came out several per cent off).
    EXPECT_NEAR(t->values[QV_Y_M], -c.e(), 1e-9);
    EXPECT_NEAR(t->values[QV_Z_M], 0.0, 1e-9);
    EXPECT_NEAR(t->values[QV_I_W], c.I_w(), 1e-6 * c.I_w());
    EXPECT_NEAR(t->values[QV_I_W0], own.I_w0, 1e-6 * own.I_w0);
    const DWQB_SECTION_VALUES* v = Get_DWQB_Section_Values_Copy();
    EXPECT_NEAR(v->y_M_rel, -c.e() - gy, 1e-9);
    EXPECT_NEAR(v->z_M_rel, -gz, 1e-9);
    EXPECT_NEAR(v->omega_min, own.omega_min, 1e-9);
    EXPECT_NEAR(v->omega_max, own.omega_max, 1e-9);
    // r_1 about the symmetry axis stays 0 (the Wagner integral is measured so that, less
    // twice the shear centre's offset from the reported centroid, it gives the walls' r).
    EXPECT_NEAR(v->r_1, own.r_1, 1e-9);
    EXPECT_NEAR(v->r_1, 0.0, 1e-9);
    EXPECT_NEAR(v->r_2, own.r_2, 1e-9);

    // The unit shear flows of V_z have V_z as resultant and act through the shear centre:
    // no moment about it.
    double Fz = 0.0, M = 0.0;
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l; l = l->next) {
        const DWQB_LINE_ANALYSIS* la = Get_DWQB_Line_Analysis(l);
        ASSERT_NE(la, nullptr);
        double s = la->q_vz[0] + la->q_vz[10];
        for (int k = 1; k < 10; ++k) s += (k % 2 ? 4.0 : 2.0) * la->q_vz[k];
        const double q = s * l->length / 30.0;
        const double dy = l->end_node->y - l->start_node->y, dz = l->end_node->z - l->start_node->z;
        Fz += q * dz / l->length;
        M += q * ((l->start_node->y + c.e()) * dz - l->start_node->z * dy) / l->length;
    }
    EXPECT_NEAR(Fz, 1.0, 1e-9);
    EXPECT_NEAR(M, 0.0, 1e-9);
}

TEST_F(DwqbGivenValues, ChannelOnTheOutlinePathToo) {
    const Channel c;
    Set_DWQB_Extended_Switch(1);
    c.Build();
    Give(1.03 * c.A(), c.y_s() - 0.25, -0.15, 0.0, 1000.0, 100.0);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    EXPECT_EQ(t->values[QV_Z_S], -0.15);
    EXPECT_NEAR(t->values[QV_Y_M], -c.e(), 1e-9);
    EXPECT_NEAR(t->values[QV_Z_M], 0.0, 1e-9);
    EXPECT_NEAR(t->values[QV_I_W], c.I_w(), 1e-6 * c.I_w());
}

TEST_F(DwqbGivenValues, AngleShearCentreAtTheLegIntersection) {
    const Angle a;
    a.Build();
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES own;
    ASSERT_EQ(Get_DWQB_Section_Values(&own), 1);
    EXPECT_NEAR(own.y_M, 0.0, 1e-9);
    EXPECT_NEAR(own.z_M, 0.0, 1e-9);
    EXPECT_GE(own.I_w, 0.0);
    EXPECT_NEAR(own.I_w, 0.0, 1e-6);
    // Centre-line centroid of the angle: b'/4 from both legs.
    EXPECT_NEAR(own.y_s, a.bs() / 4.0, 1e-12);

    // A table names the principal axes by tan(alpha): +45° where the walls give -45°, with
    // the moments put on the axes accordingly, and the centroid of the rolled outline
    // (2.82 cm from the outer faces for L 100 x 10, i.e. 2.32 from the leg centre lines).
    for (double alpha : {std::numbers::pi / 4.0, -std::numbers::pi / 4.0}) {
        Clear();
        a.Build();
        Give(19.2, 2.32, 2.32, alpha, alpha > 0 ? 72.9 : 280.0, alpha > 0 ? 280.0 : 72.9);
        ASSERT_EQ(Calc_DWQB_Model(), 0);
        const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
        EXPECT_EQ(t->values[QV_Y_S], 2.32);
        EXPECT_NEAR(t->values[QV_Y_M], 0.0, 1e-9) << alpha;
        EXPECT_NEAR(t->values[QV_Z_M], 0.0, 1e-9) << alpha;
        EXPECT_GE(t->values[QV_I_W], 0.0) << alpha;
        EXPECT_NEAR(t->values[QV_I_W], 0.0, 1e-6) << alpha;
        EXPECT_GE(t->values[QV_I_W0], 0.0) << alpha;
        EXPECT_NEAR(t->values[QV_I_W0], own.I_w0, 1e-6 * own.I_w0) << alpha;
    }
}

// Parametrised shapes with their closed-form section values (the steel-profile options):
// the given values are the shape's full-outline values, the shear centre and I_w the
// centre lines'.
class DwqbGivenValuesShape : public ::testing::Test {
protected:
    void SetUp() override {
        Invalidate_DWQB_Querschnitt();
        old_options = Set_Querschnitt_Options(QO_DEFAULT);
    }
    void TearDown() override {
        Set_Querschnitt_Options(old_options);
        Invalidate_DWQB_Querschnitt();
    }
    int old_options = 0;
};

TEST_F(DwqbGivenValuesShape, ChannelAndAngleFromTheirDimensions) {
    struct Case {
        int code;
        float d[4];
    };
    const Channel ch;
    for (const Case& c : {Case{QS_CHANNEL, {20.0f, 7.5f, 0.85f, 1.15f}}, Case{QS_ANGLE, {10.0f, 10.0f, 1.0f, 1.0f}}}) {
        QUERSCHNITT_SELECTOR sel{};
        sel.section_code = c.code;
        QUERSCHNITT_DIMENSIONS dims{};
        for (int i = 0; i < 4; ++i) dims.d[i] = c.d[i];
        double y_M[2], z_M[2], I_w[2], z_s[2];
        for (int k = 0; k < 2; ++k) {
            Set_Querschnitt_Options(k == 0 ? 0 : QO_STEEL_PROFILE);
            Invalidate_DWQB_Querschnitt();
            ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "    X", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
            const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
            y_M[k] = t->values[QV_Y_M];
            z_M[k] = t->values[QV_Z_M];
            I_w[k] = t->values[QV_I_W];
            z_s[k] = t->values[QV_Z_S];
            if (k == 1) {
                EXPECT_NE(t->flags & QT_FLAG_VALUES_GIVEN, 0u) << c.code;
            }
        }
        EXPECT_NEAR(y_M[1], y_M[0], 1e-9) << c.code;
        EXPECT_NEAR(z_M[1], z_M[0], 1e-9) << c.code;
        EXPECT_GE(I_w[1], 0.0) << c.code;
        if (c.code == QS_CHANNEL) {
            // Centred on the outline box: web centre line at y = b/2 - t_w/2, the shear centre
            // e behind it; symmetric about z = 0.
            EXPECT_NEAR(y_M[1], 7.5 / 2 - 0.85 / 2 + ch.e(), 1e-5);
            EXPECT_NEAR(z_M[1], 0.0, 1e-9);
            EXPECT_NEAR(z_s[1], 0.0, 1e-6);
            EXPECT_NEAR(I_w[1], ch.I_w(), 1e-5 * ch.I_w());
        } else {
            EXPECT_NEAR(y_M[1], 4.5, 1e-6);
            EXPECT_NEAR(z_M[1], 4.5, 1e-6);
            EXPECT_NEAR(I_w[1], 0.0, 1e-6);
        }
    }
}

// The shipped profile table (staged into the build's DATA folder): with the default
// options (tabulated values) the shear centre and the warping constant without a
// tabulated I_w are those of the walls themselves.
struct Table_Case {
    const char* name;
    bool symmetric_about_y;  // channel: z_M = 0
    bool angle;              // shear centre at the leg intersection, I_w ~ 0
};

class DwqbGivenValuesTable : public ::testing::TestWithParam<Table_Case> {
protected:
    void SetUp() override {
        tables.emplace();
        if (!tables->staged()) GTEST_SKIP() << "profile table not staged: " << tables->folder();
        Invalidate_DWQB_Querschnitt();
        old_options = Set_Querschnitt_Options(QO_DEFAULT);
    }
    void TearDown() override {
        if (!tables || !tables->staged()) return;  // skipped: nothing was changed
        Set_Querschnitt_Options(old_options);
        Invalidate_DWQB_Querschnitt();
        tables.reset();
    }
    // Builds the named profile with the given options; fills y_M, z_M, I_w, y_s, z_s.
    void Build(const char* name, int options, double out[5]) {
        PROFIL_VALUES pv{};
        char code[8] = {};
        const int record = Get_Profil_Table_Values(name, &pv, code);
        ASSERT_GT(record, 0) << name;
        QUERSCHNITT_SELECTOR sel{};
        sel.section_code = SECTION_CODE_NAMED;
        sel.profil_record = record;
        Set_Querschnitt_Options(options);
        Invalidate_DWQB_Querschnitt();
        const std::string arg = std::string("    ") + name;
        ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, arg.c_str(), nullptr, QM_PRINCIPAL, nullptr, nullptr), 0) << name;
        const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
        out[0] = t->values[QV_Y_M];
        out[1] = t->values[QV_Z_M];
        out[2] = t->values[QV_I_W];
        out[3] = t->values[QV_Y_S];
        out[4] = t->values[QV_Z_S];
    }
    std::optional<Staged_Tables> tables;
    int old_options = 0;
};

TEST_P(DwqbGivenValuesTable, ShearCentreAndWarpingFromTheWalls) {
    const Table_Case& tc = GetParam();
    double walls[5], table[5], table_iw[5];
    ASSERT_NO_FATAL_FAILURE(Build(tc.name, 0, walls));                // walls alone
    ASSERT_NO_FATAL_FAILURE(Build(tc.name, QO_TABLE_VALUES, table));  // given section values
    ASSERT_NO_FATAL_FAILURE(Build(tc.name, QO_DEFAULT, table_iw));    // and I_T, I_w, plastic
    // The given centroid, area and moments do not move the shear centre or change I_w.
    EXPECT_NEAR(table[0], walls[0], 1e-9) << tc.name;
    EXPECT_NEAR(table[1], walls[1], 1e-9) << tc.name;
    EXPECT_NEAR(table[2], walls[2], 1e-9 * std::max(1.0, walls[2])) << tc.name;
    EXPECT_NEAR(table_iw[0], walls[0], 1e-9) << tc.name;
    EXPECT_NEAR(table_iw[1], walls[1], 1e-9) << tc.name;
    EXPECT_GE(table[2], 0.0) << tc.name;
    EXPECT_GE(table_iw[2], 0.0) << tc.name;
    if (tc.symmetric_about_y) {
        EXPECT_NEAR(table[1], 0.0, 1e-9) << tc.name;
        EXPECT_NEAR(table_iw[1], 0.0, 1e-9) << tc.name;
    }
    if (tc.angle) {
        // The model is centred on its outline box; the leg centre lines cross at the point
        // half a leg thickness inside the outer corner, where the shear centre lies.
        // For L 100 x 10 (cm: b = h = 10, t = 1): corner of the centre lines at (-t/2, -t/2)
        // before centring, (b/2 - t/2, h/2 - t/2) = (4.5, 4.5) after.
        EXPECT_NEAR(table[0], 4.5, 1e-9) << tc.name;
        EXPECT_NEAR(table[1], 4.5, 1e-9) << tc.name;
        EXPECT_NEAR(table_iw[0], 4.5, 1e-9) << tc.name;
        EXPECT_NEAR(table_iw[1], 4.5, 1e-9) << tc.name;
        EXPECT_NEAR(table[2], 0.0, 1e-6) << tc.name;
    }
}

// Wagner coefficients with given values. A channel is symmetric about its y axis: the
// coefficient of that axis, r_1 = (1/I_1) ∫ eta (xi² + eta²) dA - 2 eta_M, is 0 whatever
// centroid a table gives; r_2 is the walls' own. By hand for the centre lines (origin on the
// web centre line, u = y - y_s): I_z = t_w h' y_s² + 2 t_f ((b' - y_s)³ + y_s³) / 3,
// ∫ u (u² + z²) dA = -y_s t_w (h' y_s² + h'³/12)
//                  + 2 t_f [((b' - y_s)⁴ - y_s⁴) / 4 + h'²/4 ((b' - y_s)² - y_s²) / 2],
// r_2 = that / I_z - 2 (y_M - y_s) with y_M = -e.
// On the outline path the outline's integrals used to be taken about the outline's own
// centroid and axes while the shear centre's offset was taken from the given centroid:
// r_1 came out as -2 eta_S (here +0.3 cm) instead of 0, and r_2 moved by 2 xi_S.
TEST_F(DwqbGivenValues, ChannelWagnerCoefficientsStayTheWalls) {
    const Channel c;
    const double ys = c.y_s(), bs = c.bs(), hs = c.hs();
    const double Iz = c.tw * hs * ys * ys + 2.0 * c.tf * (std::pow(bs - ys, 3) + std::pow(ys, 3)) / 3.0;
    const double W =
        -ys * c.tw * (hs * ys * ys + hs * hs * hs / 12.0) +
        2.0 * c.tf *
            ((std::pow(bs - ys, 4) - std::pow(ys, 4)) / 4.0 + hs * hs / 4.0 * ((bs - ys) * (bs - ys) - ys * ys) / 2.0);
    const double r2_hand = W / Iz - 2.0 * (-c.e() - ys);
    for (int ext : {0, 1}) {
        Clear();
        Set_DWQB_Extended_Switch(ext);
        c.Build();
        ASSERT_EQ(Calc_DWQB_Model(), 0);
        DWQB_SECTION_VALUES own;
        ASSERT_EQ(Get_DWQB_Section_Values(&own), 1);
        EXPECT_NEAR(own.r_1, 0.0, 1e-9) << ext;
        if (ext == 0) {
            EXPECT_NEAR(own.r_2, r2_hand, 1e-9);
        }
        // The outline is the walls with their thickness: close to the centre lines.
        EXPECT_NEAR(own.r_2, r2_hand, 0.03 * std::fabs(r2_hand)) << ext;
        Clear();
        c.Build();
        Give(1.03 * c.A(), ys - 0.25, -0.15, 0.0, 1.02 * own.I_1, 1.02 * own.I_2);
        ASSERT_EQ(Calc_DWQB_Model(), 0);
        const DWQB_SECTION_VALUES* v = Get_DWQB_Section_Values_Copy();
        EXPECT_EQ(v->z_s, -0.15);
        EXPECT_NEAR(v->r_1, 0.0, 1e-9) << ext;
        EXPECT_NEAR(v->r_2, own.r_2, 1e-9) << ext;
        const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
        // The tables' pair: r_1 + 2 eta_M first, then r_2 + 2 xi_M.
        EXPECT_NEAR(t->values[QV_WAGNER_1] - 2.0 * (0.0 - (-0.15)), 0.0, 1e-9) << ext;
        // Simple moduli of the reported centroid with the given moment: W_y = 1.02 I_1 / (h'/2 +
        // t_f/2 - z_s) at the top face.
        EXPECT_NEAR(v->W_y_plus, 1.02 * own.I_1 / (c.h / 2.0 + 0.15), 1e-9) << ext;
    }
}

// T section, flange b' = 20 along y at z = 0 (t_f = 1.5), web h' = 18 down to z = -h'
// (t_w = 1): the shear centre lies at the junction (0, 0). By hand about the centroid
// z_s = -h'² t_w / (2 A), A = b' t_f + h' t_w, with v = z - z_s, c = -z_s:
// I_y = t_f b' c² + t_w (c³ - (c - h')³) / 3,
// ∫ v (y² + v²) dA = t_f c (b'³/12 + b' c²) + t_w (c⁴ - (c - h')⁴) / 4,
// r_y = ∫ v (y² + v²) dA / I_y - 2 (z_M - z_s) = ... / I_y - 2 c.
// With a given centroid 0.4 cm off (and given moments), r_y stays.
TEST_F(DwqbGivenValues, TeeWagnerCoefficientByHand) {
    const double b = 20.0, tf = 1.5, h = 18.0, tw = 1.0;
    auto build = [&] {
        Add_DWQB_Node(1, -b / 2.0, 0.0);
        Add_DWQB_Node(2, 0.0, 0.0);
        Add_DWQB_Node(3, b / 2.0, 0.0);
        Add_DWQB_Node(4, 0.0, -h);
        Add_DWQB_Line_Thickness(1, 1, 2, tf);
        Add_DWQB_Line_Thickness(2, 2, 3, tf);
        Add_DWQB_Line_Thickness(3, 2, 4, tw);
    };
    const double A = b * tf + h * tw, c = h * h * tw / (2.0 * A);
    const double Iy = tf * b * c * c + tw * (std::pow(c, 3) - std::pow(c - h, 3)) / 3.0;
    const double W = tf * c * (b * b * b / 12.0 + b * c * c) + tw * (std::pow(c, 4) - std::pow(c - h, 4)) / 4.0;
    const double ry_hand = W / Iy - 2.0 * c;
    for (int ext : {0, 1}) {
        Clear();
        Set_DWQB_Extended_Switch(ext);
        build();
        ASSERT_EQ(Calc_DWQB_Model(), 0);
        DWQB_SECTION_VALUES own;
        ASSERT_EQ(Get_DWQB_Section_Values(&own), 1);
        EXPECT_NEAR(own.y_M, 0.0, 1e-9) << ext;
        EXPECT_NEAR(own.z_M, 0.0, 1e-9) << ext;
        if (ext == 0) {
            EXPECT_NEAR(own.r_1, ry_hand, 1e-9);
        }
        EXPECT_NEAR(own.r_1, ry_hand, 0.03 * std::fabs(ry_hand)) << ext;
        EXPECT_NEAR(own.r_2, 0.0, 1e-9) << ext;
        Clear();
        build();
        Give(1.02 * A, 0.0, own.z_s + 0.4, 0.0, 1.02 * own.I_1, 1.02 * own.I_2);
        ASSERT_EQ(Calc_DWQB_Model(), 0);
        const DWQB_SECTION_VALUES* v = Get_DWQB_Section_Values_Copy();
        EXPECT_NEAR(v->z_s, own.z_s + 0.4, 1e-12);
        EXPECT_NEAR(v->r_1, own.r_1, 1e-9) << ext;
        EXPECT_NEAR(v->r_2, 0.0, 1e-9) << ext;
    }
}

// An angle whose given axes name the outline's axes the other way round: the outline has
// axis 1 at +45 degrees (the symmetry axis, r_1 = 0), the given values put axis 1 at -45
// degrees with I_1 the smaller moment. In the given axes r_2 belongs to the axis across the
// symmetry axis and is 0, and r_1 is the coefficient that the outline alone reports as r_2
// (eta of the given axes is xi of the outline's). On the outline path both came out as a
// mixture of the two (about -6.5 cm each).
TEST_F(DwqbGivenValues, AngleWagnerCoefficientsInTheGivenAxes) {
    const Angle a;
    Set_DWQB_Extended_Switch(1);
    a.Build();
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    DWQB_SECTION_VALUES own;
    ASSERT_EQ(Get_DWQB_Section_Values(&own), 1);
    ASSERT_NEAR(own.alpha, std::numbers::pi / 4.0, 1e-9);
    EXPECT_NEAR(own.r_1, 0.0, 1e-9);
    ASSERT_GT(std::fabs(own.r_2), 1.0);
    Clear();
    a.Build();
    Give(19.2, 2.32, 2.32, -std::numbers::pi / 4.0, 72.9, 280.0);
    ASSERT_EQ(Calc_DWQB_Model(), 0);
    const DWQB_SECTION_VALUES* v = Get_DWQB_Section_Values_Copy();
    EXPECT_NEAR(v->r_2, 0.0, 1e-9);
    EXPECT_NEAR(v->r_1, own.r_2, 1e-9);
    // The principal box in the given axes: xi runs across the symmetry axis, so the box is
    // symmetric in xi.
    EXPECT_NEAR(v->xi_min, -v->xi_max, 1e-9);
}

// Stress points of rolled sections from the shipped table with its values (both analysis
// paths): normal stresses at the extreme fibres are N/A and M/W by hand with the TABLE's
// values; shear stresses of V_z and V_y come from the walls' own flows, with the force as
// resultant (∫ tau t ds = V) and no moment about the shear centre.
class DwqbGivenValuesStress : public ::testing::Test {
protected:
    void SetUp() override {
        tables.emplace();
        if (!tables->staged()) GTEST_SKIP() << "profile table not staged: " << tables->folder();
        old_options = Set_Querschnitt_Options(QO_DEFAULT);
    }
    void TearDown() override {
        if (!tables || !tables->staged()) return;  // skipped: nothing was changed
        Set_Querschnitt_Options(old_options);
        Set_DWQB_Extended_Switch(0);
        Invalidate_DWQB_Querschnitt();
        tables.reset();
    }
    // Builds the named profile with the table's values; pv gets the table row.
    void Build(const char* name, int ext, PROFIL_VALUES* pv) {
        char code[8] = {};
        const int record = Get_Profil_Table_Values(name, pv, code);
        ASSERT_GT(record, 0) << name;
        QUERSCHNITT_SELECTOR sel{};
        sel.section_code = SECTION_CODE_NAMED;
        sel.profil_record = record;
        Set_DWQB_Extended_Switch(ext);
        Invalidate_DWQB_Querschnitt();
        const std::string arg = std::string("    ") + name;
        ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, arg.c_str(), nullptr, QM_PRINCIPAL, nullptr, nullptr), 0);
        ASSERT_NE(Get_Querschnitt_Tables()->flags & QT_FLAG_VALUES_GIVEN, 0u);
    }
    // Normal stress at (y, z) of line `line` under the forces.
    static double Sigma(int line, double y, double z, const DWQB_FORCES& f) {
        DWQB_STRESS_POINT p;
        // N at the centroid, moments about axes through it (point reference 1).
        EXPECT_EQ(Calc_DWQB_Stress_Point(line, y, z, 0x6, DWQB_REF_CENTROID, 0, 0, 0, 0, 0, 0, 0, &p), 1);
        double out[3];
        Calc_DWQB_Point_Stresses(&p, &f, out);
        return out[0];
    }
    // Resultant (F_y, F_z) and moment about (y_M, z_M) of tau t along the centre lines for
    // unit V_y (vy = true) or V_z, by Simpson's rule over 10 intervals per line.
    static void Resultant(bool vy, double yM, double zM, double* Fy, double* Fz, double* M) {
        *Fy = *Fz = *M = 0.0;
        DWQB_FORCES f;
        (vy ? f.V_y : f.V_z) = 1.0;
        for (DWQB_LINE* l = Get_DWQB_First_Line(); l; l = l->next) {
            const double ya = l->start_node->y, za = l->start_node->z;
            const double dy = l->end_node->y - ya, dz = l->end_node->z - za, L = std::hypot(dy, dz);
            double q = 0.0, m = 0.0;
            for (int k = 0; k <= 10; ++k) {
                const double fr = k / 10.0, y = ya + fr * dy, z = za + fr * dz;
                DWQB_STRESS_POINT p;
                EXPECT_EQ(Calc_DWQB_Stress_Point(l->number, y, z, 0x5, 0, 0, 0, 0, 0, 0, 0, 0, &p), 1);
                double out[3];
                Calc_DWQB_Point_Stresses(&p, &f, out);
                const double w = (k == 0 || k == 10) ? 1.0 : (k % 2 ? 4.0 : 2.0);
                const double qt = out[1] * p.t;  // tau t, positive from start to end
                q += w * qt;
                m += w * qt * ((y - yM) * dz - (z - zM) * dy) / L;
            }
            q *= L / 30.0;
            m *= L / 30.0;
            *Fy += q * dy / L;
            *Fz += q * dz / L;
            *M += m;
        }
    }
    std::optional<Staged_Tables> tables;
    int old_options = 0;
};

TEST_F(DwqbGivenValuesStress, ChannelU200) {
    for (int ext : {0, 1}) {
        PROFIL_VALUES pv{};
        ASSERT_NO_FATAL_FAILURE(Build("U200", ext, &pv));
        // Table: h, b, A, e_y (centroid from the back), I_y, I_z.
        const double h = pv.values[0], b = pv.values[1], A = pv.values[4], ey = pv.values[7];
        const double Iy = pv.values[13], Iz = pv.values[18];
        // The model is centred on its outline box: back at y = +b/2, flange tips at y = -b/2,
        // top face at z = +h/2. Top flange: the line whose nodes lie at the largest z.
        int top = 0;
        double ztop = -1e9;
        for (DWQB_LINE* l = Get_DWQB_First_Line(); l; l = l->next)
            if (l->start_node->z + l->end_node->z > ztop) {
                ztop = l->start_node->z + l->end_node->z;
                top = l->number;
            }
        DWQB_FORCES fN, fMy, fMz;
        fN.N = 1.0;
        fMy.M_y = 1.0;
        fMz.M_z = 1.0;
        // sigma = N / A; M_y / W_y with W_y = I_y / (h/2) at the top face; M_z: the tip lies
        // b - e_y from the centroid on the side away from the back, sigma = -M_z (y - y_s) / I_z
        // = +M_z (b - e_y) / I_z there and -M_z e_y / I_z at the back.
        EXPECT_NEAR(Sigma(top, -b / 2.0, h / 2.0, fN), 1.0 / A, 1e-9) << ext;
        EXPECT_NEAR(Sigma(top, -b / 2.0, h / 2.0, fMy), (h / 2.0) / Iy, 1e-9) << ext;
        EXPECT_NEAR(Sigma(top, -b / 2.0, h / 2.0, fMz), (b - ey) / Iz, 1e-9) << ext;
        EXPECT_NEAR(Sigma(top, b / 2.0, h / 2.0, fMz), -ey / Iz, 1e-9) << ext;
        const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
        const double yM = t->values[QV_Y_M], zM = t->values[QV_Z_M];
        double Fy, Fz, M;
        Resultant(false, yM, zM, &Fy, &Fz, &M);
        EXPECT_NEAR(Fy, 0.0, 1e-9) << ext;
        EXPECT_NEAR(Fz, 1.0, 1e-9) << ext;
        EXPECT_NEAR(M, 0.0, 1e-9) << ext;
        Resultant(true, yM, zM, &Fy, &Fz, &M);
        EXPECT_NEAR(Fy, 1.0, 1e-9) << ext;
        EXPECT_NEAR(Fz, 0.0, 1e-9) << ext;
        EXPECT_NEAR(M, 0.0, 1e-9) << ext;
    }
}

TEST_F(DwqbGivenValuesStress, AngleL100x10) {
    for (int ext : {0, 1}) {
        PROFIL_VALUES pv{};
        ASSERT_NO_FATAL_FAILURE(Build("L100x10", ext, &pv));
        // Table: b, A, e (centroid from the outer faces), I_y = I_z, I_u, I_v.
        const double b = pv.values[0], A = pv.values[4], e = pv.values[7];
        const double Iy = pv.values[9], Iz = pv.values[10], Iu = pv.values[13], Iv = pv.values[18];
        // The model's corner lies at +y, +z (outer faces at b/2), the legs run towards -y and
        // -z, so the legs lie in the quadrants (-, +) and (+, -) of the centroid: I_yz =
        // -(I_u - I_v) / 2. Tip of the horizontal leg, outer face: (-b/2, b/2), i.e.
        // y' = -(b - e), z' = e from the centroid. Unsymmetric bending:
        // sigma = M_y (I_z z' - I_yz y') / D - M_z (I_y y' - I_yz z') / D, D = I_y I_z - I_yz².
        const double Iyz = -(Iu - Iv) / 2.0, D = Iy * Iz - Iyz * Iyz;
        const double yp = -(b - e), zp = e;
        int horizontal = 0;
        for (DWQB_LINE* l = Get_DWQB_First_Line(); l; l = l->next)
            if (std::fabs(l->start_node->z - l->end_node->z) < 1e-9) horizontal = l->number;
        ASSERT_GT(horizontal, 0);
        DWQB_FORCES fN, fMy, fMz;
        fN.N = 1.0;
        fMy.M_y = 1.0;
        fMz.M_z = 1.0;
        EXPECT_NEAR(Sigma(horizontal, -b / 2.0, b / 2.0, fN), 1.0 / A, 1e-9) << ext;
        EXPECT_NEAR(Sigma(horizontal, -b / 2.0, b / 2.0, fMy), (Iz * zp - Iyz * yp) / D, 1e-6) << ext;
        EXPECT_NEAR(Sigma(horizontal, -b / 2.0, b / 2.0, fMz), -(Iy * yp - Iyz * zp) / D, 1e-6) << ext;
        const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
        const double yM = t->values[QV_Y_M], zM = t->values[QV_Z_M];
        double Fy, Fz, M;
        Resultant(false, yM, zM, &Fy, &Fz, &M);
        EXPECT_NEAR(Fy, 0.0, 1e-9) << ext;
        EXPECT_NEAR(Fz, 1.0, 1e-9) << ext;
        EXPECT_NEAR(M, 0.0, 1e-9) << ext;
        Resultant(true, yM, zM, &Fy, &Fz, &M);
        EXPECT_NEAR(Fy, 1.0, 1e-9) << ext;
        EXPECT_NEAR(Fz, 0.0, 1e-9) << ext;
        EXPECT_NEAR(M, 0.0, 1e-9) << ext;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DwqbGivenValuesTable,
                         ::testing::Values(Table_Case{"U200", true, false}, Table_Case{"UPE200", true, false},
                                           Table_Case{"L100x10", false, true}, Table_Case{"IPE300", true, false}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
