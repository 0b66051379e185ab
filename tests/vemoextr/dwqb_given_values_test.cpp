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

namespace fs = std::filesystem;

namespace {

constexpr double pi = std::numbers::pi;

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
  for (double alpha : {pi / 4.0, -pi / 4.0}) {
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
  for (const Case& c : {Case{QS_CHANNEL, {20.0f, 7.5f, 0.85f, 1.15f}},
                        Case{QS_ANGLE, {10.0f, 10.0f, 1.0f, 1.0f}}}) {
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
      if (k == 1) EXPECT_NE(t->flags & QT_FLAG_VALUES_GIVEN, 0u) << c.code;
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
    data = fs::path(KB_BINARY_DIR) / "stage" / "data";
    if (!fs::exists(data / "PROFIL")) GTEST_SKIP() << "profile table not staged: " << data;
    ::setenv("DATA", (data.string() + "/").c_str(), 1);
    Clear_Profil_Cache();
    Clear_Rolled_Profile_Cache();
    Invalidate_DWQB_Querschnitt();
    old_options = Set_Querschnitt_Options(QO_DEFAULT);
  }
  void TearDown() override {
    Set_Querschnitt_Options(old_options);
    Invalidate_DWQB_Querschnitt();
    ::unsetenv("DATA");
    Clear_Profil_Cache();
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
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, arg.c_str(), nullptr, QM_PRINCIPAL, nullptr,
                                           nullptr),
              0)
        << name;
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    out[0] = t->values[QV_Y_M];
    out[1] = t->values[QV_Z_M];
    out[2] = t->values[QV_I_W];
    out[3] = t->values[QV_Y_S];
    out[4] = t->values[QV_Z_S];
  }
  fs::path data;
  int old_options = 0;
};

TEST_P(DwqbGivenValuesTable, ShearCentreAndWarpingFromTheWalls) {
  const Table_Case& tc = GetParam();
  double walls[5], table[5], table_iw[5];
  ASSERT_NO_FATAL_FAILURE(Build(tc.name, 0, walls));                   // walls alone
  ASSERT_NO_FATAL_FAILURE(Build(tc.name, QO_TABLE_VALUES, table));     // given section values
  ASSERT_NO_FATAL_FAILURE(Build(tc.name, QO_DEFAULT, table_iw));       // and I_T, I_w, plastic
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

INSTANTIATE_TEST_SUITE_P(Shipped, DwqbGivenValuesTable,
                         ::testing::Values(Table_Case{"U200", true, false},
                                           Table_Case{"UPE200", true, false},
                                           Table_Case{"L100x10", false, true},
                                           Table_Case{"IPE300", true, false}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
