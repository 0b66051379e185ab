// Part models of standard profiles: the tables of named and parametrised shapes, the fitted I
// model, the applicability tests and the plastic reference factors of an IPE 300, checked by
// hand from the profile dimensions.
#include "vemoextr/tsv_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "vemoextr/dwqb_builder.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_values.h"
#include "vemoextr/profil.h"
#include "vemoextr/profil_manager.h"
#include "vemoextr/profildata.h"
#include "vemoextr/stguete.h"

namespace fs = std::filesystem;

namespace {

// IPE 300 (cm): h 30, b 15, s 0.71, t 1.07, A 53.8, W_pl,y 628.4, W_pl,z 125.2, r 1.5.
constexpr float kIpe300[4] = {30.0f, 15.0f, 0.71f, 1.07f};

class TsvModels : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("KB_TEST_TMP");
        const fs::path root = base ? fs::path(base) : fs::temp_directory_path();
        dir_ = root / ("tsv_models_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        float v[PROFIL_VALUE_COUNT] = {};
        for (int i = 0; i < 4; ++i) v[i] = kIpe300[i];
        // Tabulated values of the IPE 300 (section tables of the rolled-section standards).
        v[4] = 53.8f;            // A
        v[6] = 15.0f;            // centroid from the bottom edge
        v[7] = 7.5f;             // centroid from the left edge
        v[9] = v[13] = 8356.0f;  // I_y = I_1
        v[10] = v[18] = 603.8f;  // I_z = I_2
        v[14] = v[15] = 557.1f;  // W_y
        v[19] = v[20] = 80.5f;   // W_z
        v[16] = 628.4f;          // W_pl,y
        v[21] = 125.2f;          // W_pl,z
        v[23] = 20.1f;           // I_T
        v[24] = 125900.0f;       // I_w
        v[25] = 1.5f;            // r
        unsigned char rec[2][PROFIL_RECORD_SIZE];
        ASSERT_EQ(Encode_Profil_Record("IPE300", v, "   D", rec[0]), 1);
        // The same dimensions with an area too small for the fitted model.
        v[4] = 20.0f;
        ASSERT_EQ(Encode_Profil_Record("IPEA300", v, "   D", rec[1]), 1);
        std::FILE* f = std::fopen((dir_ / "PROFIL").string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(rec, 1, sizeof rec, f);
        std::fclose(f);
        setenv("DATA", dir_.string().c_str(), 1);
        Clear_Profil_Cache();
        Clear_Rolled_Profile_Cache();
        Reset_Profile_Manager_State();
        Invalidate_DWQB_Querschnitt();
    }
    void TearDown() override {
        unsetenv("DATA");
        Clear_Profil_Cache();
        Invalidate_DWQB_Querschnitt();
        fs::remove_all(dir_);
    }

    static SECTION_SELECTOR Named(int record = 1) { return SECTION_SELECTOR{0, record, 0, 0}; }
    static SECTION_SELECTOR Shape(int code) { return SECTION_SELECTOR{0, 0, code, 0}; }

    fs::path dir_;
};

constexpr const char* kName = "    IPE300                             ";
constexpr const char* kTurned = "-   IPE300                             ";

TEST_F(TsvModels, Ipe300WorkedExample) {
    const SECTION_SELECTOR sel = Named();
    SECTION_DIMENSIONS dims{};
    ASSERT_EQ(Check_TSV_Querschnitt(1, &sel, &dims, kName), TSV_MODEL_STORED);
    EXPECT_EQ(Get_TSV_Code_Word(&sel, &dims), 0x1000000 | (1 << 4) | 3);
    TSV_PART_MODEL pm;
    Load_TSV_Part_Model(Get_TSV_Part_Model(&sel, &dims), &pm);
    // z_2 = (h - t)/2 = 14.465, h_w = h - t = 28.93, b_1 = b_2 = 15, t_w = s = 0.71.
    EXPECT_NEAR(pm.z_2, 14.465, 1e-5);
    EXPECT_NEAR(pm.z_1, -14.465, 1e-5);
    EXPECT_NEAR(pm.h_w, 28.93, 1e-5);
    EXPECT_FLOAT_EQ(pm.b_1, 15.0f);
    EXPECT_FLOAT_EQ(pm.b_2, 15.0f);
    EXPECT_FLOAT_EQ(pm.t_1, 1.07f);
    EXPECT_FLOAT_EQ(pm.t_w, 0.71f);
    EXPECT_EQ(pm.y_R, 0.0f);
    EXPECT_EQ(pm.z_R, 0.0f);

    // Reference factors: f_y = 235 N/mm² (S235, t <= 40 mm). Part model:
    // M_pl,y = f_y (2 z A_f + A_w h_w / 4) = 23.5 x 612.884 = 14402.78 kNcm;
    // M_pl,z = f_y 2 t b² / 4 = 23.5 x 120.375 = 2828.8 kNcm (the web adds no in-plane moment).
    ASSERT_DOUBLE_EQ(Get_Steel_Grade_fy(0x10000, 10.7), 235.0);
    DWQB_SECTION_VALUES sv;
    ASSERT_EQ(Get_DWQB_Section_Values(&sv), 1);
    const double W_y = std::fmin(std::fabs(sv.W_y_plus), std::fabs(sv.W_y_minus));
    const double W_z = std::fmin(std::fabs(sv.W_z_plus), std::fabs(sv.W_z_minus));
    const double M_pl_y = 23.5 * (2 * 14.465 * 16.05 + 0.71 * 28.93 * 28.93 / 4);
    const double M_pl_z = 23.5 * 2 * 1.07 * 15.0 * 15.0 / 4;
    const double a_y = M_pl_y / (23.5 * W_y), a_z = M_pl_z / (23.5 * W_z);
    // The load-factor search stops at U in [0.995, 1]: 1/U lies in [0.995 a, a].
    EXPECT_GE(pm.alpha_pl_y, 0.995 * a_y - 1e-4);
    EXPECT_LE(pm.alpha_pl_y, a_y + 1e-4);
    EXPECT_GE(pm.alpha_pl_z, 0.995 * a_z - 1e-4);
    EXPECT_LE(pm.alpha_pl_z, a_z + 1e-4);
    // By hand with the tabulated moduli: alpha_y = 14402.78 / (23.5 x 557.1) = 1.1001,
    // alpha_z = 2828.81 / (23.5 x 80.5) = 1.4953.
    EXPECT_NEAR(W_y, 8356.0 / 15.0, 0.5);
    EXPECT_NEAR(pm.alpha_pl_y, 1.1001, 0.006);
    EXPECT_NEAR(pm.alpha_pl_z, 1.4953, 0.008);
}

TEST_F(TsvModels, Ipe300UnderNormalForceShearAndMomentByHand) {
    // IPE 300, S235 (f_y,d = 235/1.0 N/mm² = 23.5 kN/cm²), N = +300 kN, V_z = 150 kN,
    // M_y = 100 kNm. Part model: flanges 15 x 1.07 at z = -+14.465, web 28.93 x 0.71.
    const SECTION_SELECTOR sel = Named();
    SECTION_DIMENSIONS dims{};
    ASSERT_EQ(Check_TSV_Querschnitt(1, &sel, &dims, kName), TSV_MODEL_STORED);
    const MEMBER_FORCES f{300.0, 0.0, 150.0, 0.0, 10000.0, 0.0, 0.0, 0.0};
    const double fy[2] = {23.5, 23.5};
    TSV_RESULT r;
    ASSERT_EQ(Calc_TSV_Utilisation(&f, fy, &sel, &dims, kName, &r), 1);
    ASSERT_TRUE(r.flags & TSV_U_VALID) << std::hex << r.flags;
    // Web shear: tau = V_z / A_w = 150 / 20.5403 = 7.3027 kN/cm², tau_R = 23.5/sqrt 3 = 13.5677:
    // U_tau,s = 0.53824; kappa_s = sqrt(1 - 0.53824²) = 0.84279. Flanges carry no shear.
    EXPECT_NEAR(r.V_s, 150.0, 1e-9);
    EXPECT_NEAR(r.U_tau_s, 0.53824, 2e-5);
    EXPECT_NEAR(r.kappa_s, 0.84279, 2e-5);
    EXPECT_NEAR(r.kappa_o, 1.0, 1e-12);
    // N_pl,f = b t f_y = 377.175 kN, web P = h_w t_w f_y kappa_s = 482.697 x 0.84279 = 406.81 kN;
    // N_pl = 2 x 377.175 + 406.81 = 1161.16 kN, U_N = 300 / 1161.16 = 0.25836.
    EXPECT_NEAR(r.N_o_max, 377.175, 2e-3);
    EXPECT_NEAR(r.N_s_max, 406.81, 0.01);
    EXPECT_NEAR(r.N_max, 1161.16, 0.01);
    EXPECT_NEAR(r.U_N, 0.25836, 2e-5);
    // N stays in the web: M_pl,N,V = 2 z N_pl,f + (h_w/4)(P² - N²)/P
    //   = 10911.67 + 7.2325 (406.81² - 300²)/406.81 = 10911.67 + 1342.21 = 12253.88 kNcm;
    // U_My = 10000 / 12253.88 = 0.81607 at the given forces.
    EXPECT_NEAR(r.M_y_s_max, 12253.88, 0.1);
    EXPECT_NEAR(r.M_y_s_min, -12253.88, 0.1);
    EXPECT_NEAR(r.U_My, 0.81607, 2e-5);
    // Load factor lambda with lambda M_y = M_pl,N,V(lambda N, lambda V_z): lambda = 1.14295 by
    // bisection of the formulas above (at lambda = 1.14: 11400 < 11448.8; at 1.15: 11500 > 11382.9),
    // U = 1/lambda = 0.87493. The search accepts a factor whose utilisation lies in [0.995, 1]
    // (lambda down to 1.13949, U up to 0.87758).
    EXPECT_GE(r.U, 0.87493 - 1e-4);
    EXPECT_LE(r.U, 0.87758 + 1e-4);
}

TEST_F(TsvModels, NamedRecordMustMatchTheSelector) {
    const SECTION_SELECTOR sel = Named(2);
    SECTION_DIMENSIONS dims{};
    dims.tsv_code = 77;
    EXPECT_EQ(Check_TSV_Querschnitt(1, &sel, &dims, kName), TSV_MODEL_REFUSED);
    EXPECT_EQ(dims.tsv_code, 0);
}

TEST_F(TsvModels, FittedIpe300) {
    const SECTION_SELECTOR sel = Named();
    SECTION_DIMENSIONS dims{};
    TSV_PART_MODEL pm;
    int kind = 0;
    ASSERT_EQ(Make_TSV_Part_Model(&sel, &dims, kName, TSV_OPT_FITTED, &pm, &kind), 1);
    EXPECT_EQ(kind, 3);
    // A_w = A - 2 b t + (s + 2 r) t = 53.8 - 32.1 + 3.9697 = 25.6697;
    // W_w = W_pl,y - (h - t) b t + (h - 1.5 t)(s + 2 r) t / 2 = 628.4 - 464.3265 + 56.3598 = 220.433;
    // h_w = 4 W_w / A_w = 34.349, t_w = A_w / h_w = 0.7473; A_F = 28.1303;
    // b_f = 4 W_pl,z / A_F = 17.803, t_f = A_F / (2 b_f) = 0.7900; z_2 = (628.4 - 220.433) / A_F = 14.503.
    EXPECT_NEAR(pm.h_w, 34.349, 2e-3);
    EXPECT_NEAR(pm.t_w, 0.7473, 1e-4);
    EXPECT_NEAR(pm.b_1, 17.803, 1e-3);
    EXPECT_NEAR(pm.t_2, 0.7900, 1e-4);
    EXPECT_NEAR(pm.z_2, 14.503, 1e-3);
    EXPECT_NEAR(pm.z_1, -14.503, 1e-3);
    // A_w = 20 - 32.1 + 3.97 < 0: the geometric model stays.
    const SECTION_SELECTOR small = Named(2);
    ASSERT_EQ(Make_TSV_Part_Model(&small, &dims, "    IPEA300", TSV_OPT_FITTED, &pm, &kind), 1);
    EXPECT_NEAR(pm.h_w, 28.93, 1e-5);
    EXPECT_FLOAT_EQ(pm.t_w, 0.71f);
    EXPECT_FLOAT_EQ(pm.b_1, 15.0f);
}

TEST_F(TsvModels, ModelStoredWithoutFactorsWhenTheSectionCannotBeBuilt) {
    const SECTION_SELECTOR sel = Shape(1);
    SECTION_DIMENSIONS dims{};
    dims.d[0] = 30;
    dims.d[1] = 15;
    dims.d[2] = 0.71f;
    dims.d[3] = 0.0f;  // no flange thickness: the thin-walled model refuses the walls
    ASSERT_EQ(Calc_TSV_Querschnitt(1, &sel, &dims, "    ", 0), TSV_MODEL_STORED);
    EXPECT_EQ(Get_TSV_Code_Word(&sel, &dims), 0x1000013);
    EXPECT_EQ(dims.tsv_part_model[14], 0.0f);
    EXPECT_EQ(dims.tsv_part_model[15], 0.0f);
}

// The entry with an options word, fitted model of the IPE 300: the parts are fitted to the
// tabulated area and plastic moduli (FittedIpe300), so the part model's plastic moments are the
// tables' ones: 2 z_2 A_F / 2 + A_w h_w / 4 = (W_pl,y - W_w) + W_w = W_pl,y = 628.4 cm³ and
// 2 t_f b_f² / 4 = A_F b_f / 4 = W_pl,z = 125.2 cm³. The reference factors are then
// W_pl / W_el with the elastic moduli of the thin-walled model: by hand with the tables'
// W_y = 557.1 and W_z = 80.5 cm³, alpha_pl,y = 628.4 / 557.1 = 1.128 and
// alpha_pl,z = 125.2 / 80.5 = 1.555 (EN 1993-1-1 6.2.5: M_pl = W_pl f_y against M_el = W_el f_y).
// Options 0 give the geometric model of Check_TSV_Querschnitt.
TEST_F(TsvModels, OptionsWordChoosesTheFittedModel) {
    const SECTION_SELECTOR sel = Named();
    SECTION_DIMENSIONS dims{};
    ASSERT_EQ(Calc_TSV_Querschnitt_Options(1, &sel, &dims, kName, TSV_OPT_FITTED), TSV_MODEL_STORED);
    EXPECT_EQ(Get_TSV_Code_Word(&sel, &dims), 0x1000000 | (1 << 4) | 3);
    TSV_PART_MODEL pm;
    Load_TSV_Part_Model(Get_TSV_Part_Model(&sel, &dims), &pm);
    EXPECT_NEAR(pm.h_w, 34.349, 2e-3);
    EXPECT_NEAR(pm.t_w, 0.7473, 1e-4);
    EXPECT_NEAR(pm.b_1, 17.803, 1e-3);
    EXPECT_NEAR(pm.z_2, 14.503, 1e-3);
    EXPECT_NEAR(2 * pm.z_2 * pm.b_1 * pm.t_1 + pm.t_w * pm.h_w * pm.h_w / 4, 628.4, 0.05);
    EXPECT_NEAR(2 * pm.t_1 * pm.b_1 * pm.b_1 / 4, 125.2, 0.02);
    DWQB_SECTION_VALUES sv;
    ASSERT_EQ(Get_DWQB_Section_Values(&sv), 1);
    const double W_y = std::fmin(std::fabs(sv.W_y_plus), std::fabs(sv.W_y_minus));
    const double W_z = std::fmin(std::fabs(sv.W_z_plus), std::fabs(sv.W_z_minus));
    const double a_y = 628.4 / W_y, a_z = 125.2 / W_z;
    // The load-factor search stops at U in [0.995, 1]: 1/U lies in [0.995 a, a].
    EXPECT_GE(pm.alpha_pl_y, 0.995 * a_y - 1e-3);
    EXPECT_LE(pm.alpha_pl_y, a_y + 1e-3);
    EXPECT_GE(pm.alpha_pl_z, 0.995 * a_z - 1e-3);
    EXPECT_LE(pm.alpha_pl_z, a_z + 1e-3);
    EXPECT_NEAR(pm.alpha_pl_y, 1.128, 0.007);
    EXPECT_NEAR(pm.alpha_pl_z, 1.555, 0.009);

    SECTION_DIMENSIONS plain{};
    ASSERT_EQ(Calc_TSV_Querschnitt_Options(1, &sel, &plain, kName, 0), TSV_MODEL_STORED);
    Load_TSV_Part_Model(Get_TSV_Part_Model(&sel, &plain), &pm);
    EXPECT_NEAR(pm.h_w, 28.93, 1e-5);
    EXPECT_NEAR(pm.alpha_pl_y, 1.1001, 0.006);
    EXPECT_EQ(Calc_TSV_Querschnitt_Options(1, &sel, &plain, kTurned, 0), TSV_MODEL_REFUSED);
}

TEST_F(TsvModels, TurnedIpe300) {
    const SECTION_SELECTOR sel = Named();
    SECTION_DIMENSIONS dims{};
    TSV_PART_MODEL pm;
    int kind = 0;
    // Merged: the two flanges form one web 2 t thick and b high, the old web is flange 2.
    ASSERT_EQ(Make_TSV_Part_Model(&sel, &dims, kTurned, TSV_OPT_MERGED, &pm, &kind), 1);
    EXPECT_EQ(kind, 2);
    EXPECT_FLOAT_EQ(pm.h_w, 15.0f);
    EXPECT_FLOAT_EQ(pm.t_w, 2.14f);
    EXPECT_NEAR(pm.b_2, 28.93, 1e-5);
    EXPECT_FLOAT_EQ(pm.t_2, 0.71f);
    EXPECT_EQ(pm.z_2, 0.0f);
    // Not merged: the upright model would not describe the turned section.
    EXPECT_EQ(Make_TSV_Part_Model(&sel, &dims, kTurned, 0, &pm, &kind), 0);
    EXPECT_EQ(Check_TSV_Querschnitt(1, &sel, &dims, kTurned), TSV_MODEL_REFUSED);
    EXPECT_EQ(Test_TSV_Querschnitt(&sel, &dims, kTurned, 0), 0);
    EXPECT_EQ(Test_TSV_Querschnitt(&sel, &dims, kTurned, TSV_OPT_MERGED), 1);
}

struct ShapeCase {
    int code;
    int options;
    int kind;  // 0: refused
    float d[8];
};

TEST_F(TsvModels, ParametrisedShapes) {
    const ShapeCase cases[] = {
        {1, 0, 3, {30, 15, 0.71f, 1.07f}},
        {2, 0, 2, {20, 10, 1, 1.5f}},
        {2, TSV_OPT_MERGED, 2, {20, 10, 1, 1.5f}},  // built, although the test answers 0
        {3, 0, 3, {20, 8, 0.8f, 1.2f}},
        {4, 0, 0, {20, 10, 0.6f, 0.8f}},
        {4, TSV_OPT_MERGED, 3, {20, 10, 0.6f, 0.8f}},
        {5, 0, 2, {10, 10, 1, 1}},
        {5, TSV_OPT_MERGED, 0, {10, 10, 1, 1}},
        {6, TSV_OPT_MERGED, 0, {20, 8, 1, 1}},  // refused, although the test answers 1
        {7, 0, 1, {16.83f, 0, 0.8f}},
        {11, 0, 15, {10, 1}},
        {12, 0, 14, {5}},
        {13, 0, 3, {40, 2, 1.5f, 1, 20, 15}},
        {14, TSV_OPT_MERGED, 2, {30, 15, 0.71f, 1.07f}},
        {14, 0, 0, {30, 15, 0.71f, 1.07f}},
        {0, 0, 0, {}},
        {15, 0, 0, {1, 1, 1, 1}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.code);
        const SECTION_SELECTOR sel = Shape(c.code);
        SECTION_DIMENSIONS dims{};
        std::memcpy(dims.d, c.d, sizeof dims.d);
        TSV_PART_MODEL pm;
        int kind = -1;
        EXPECT_EQ(Make_TSV_Part_Model(&sel, &dims, "    ", c.options, &pm, &kind), c.kind != 0);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(pm.y_R, pm.y_w);
        EXPECT_EQ(pm.z_R, pm.z_w);
    }
    // Rectangular hollow merged: the two side walls form one web 2 s thick.
    const SECTION_SELECTOR rhs = Shape(4);
    SECTION_DIMENSIONS dims{};
    dims.d[0] = 20;
    dims.d[1] = 10;
    dims.d[2] = 0.6f;
    dims.d[3] = 0.8f;
    TSV_PART_MODEL pm;
    int kind;
    Make_TSV_Part_Model(&rhs, &dims, "    ", TSV_OPT_MERGED, &pm, &kind);
    EXPECT_FLOAT_EQ(pm.t_w, 1.2f);
    EXPECT_FLOAT_EQ(pm.h_w, 18.4f);
    EXPECT_FLOAT_EQ(pm.z_2, 9.6f);
    // A round bar with an inner diameter is evaluated as a tube.
    const SECTION_SELECTOR round = Shape(12);
    dims = SECTION_DIMENSIONS{};
    dims.d[0] = 5;
    dims.d[2] = 3;
    Make_TSV_Part_Model(&round, &dims, "    ", 0, &pm, &kind);
    EXPECT_EQ(kind, TSV_CODE_KIND_RING);
    EXPECT_FLOAT_EQ(pm.t_w, 1.0f);
}

TEST_F(TsvModels, FlatAndRoundBarsTakeTheSectionTables) {
    // Flat and round bars are sections given by their values (no wall analysis): the method
    // reads their axes and moduli from the section tables.
    const SECTION_SELECTOR flat = Shape(11);
    SECTION_DIMENSIONS dims{};
    dims.d[0] = 10.0f;  // h (cm)
    dims.d[1] = 1.0f;   // t (cm)
    ASSERT_EQ(Check_TSV_Querschnitt(1, &flat, &dims, "    "), TSV_MODEL_STORED);
    TSV_PART_MODEL pm;
    Load_TSV_Part_Model(Get_TSV_Part_Model(&flat, &dims), &pm);
    // Rectangle: M_pl / M_el = (t h²/4) / (t h²/6) = 1.5 about both axes (closed form, no search).
    EXPECT_NEAR(pm.alpha_pl_y, 1.5, 1e-5);
    EXPECT_NEAR(pm.alpha_pl_z, 1.5, 1e-5);
    // M_pl,y = f_y t h²/4 = 23.5 x 25 = 587.5 kNcm: half of it gives U = 0.5.
    const MEMBER_FORCES f{0.0, 0.0, 0.0, 0.0, 293.75, 0.0, 0.0, 0.0};
    const double fy[2] = {23.5, 23.5};
    TSV_RESULT r;
    ASSERT_EQ(Calc_TSV_Utilisation(&f, fy, &flat, &dims, "    ", &r), 1);
    ASSERT_TRUE(r.flags & TSV_U_VALID);
    EXPECT_NEAR(r.U, 0.5, 1e-9);

    const SECTION_SELECTOR round = Shape(12);
    SECTION_DIMENSIONS rd{};
    rd.d[0] = 10.0f;  // d (cm)
    ASSERT_EQ(Check_TSV_Querschnitt(1, &round, &rd, "    "), TSV_MODEL_STORED);
    Load_TSV_Part_Model(Get_TSV_Part_Model(&round, &rd), &pm);
    // Solid circle: M_pl / M_el = (d³/6) / (pi d³/32) = 16 / (3 pi) = 1.6977; the factor comes
    // from the load-factor search (1/U in [0.995 a, a]) and the tabulated W of the builder.
    EXPECT_GT(pm.alpha_pl_y, 0.99 * 1.6977);
    EXPECT_LT(pm.alpha_pl_y, 1.01 * 1.6977);
    EXPECT_NEAR(pm.alpha_pl_z, pm.alpha_pl_y, 1e-4);
}

TEST_F(TsvModels, ApplicabilityTests) {
    SECTION_DIMENSIONS dims{};
    const SECTION_SELECTOR user{0, 0, SECTION_CODE_USER, 0};
    EXPECT_EQ(Test_TSV_Querschnitt(&user, &dims, "    #Q000001", 0), 0);
    EXPECT_EQ(Test_TSV_Querschnitt_Default(&user, &dims, "    #Q000001"), 0);
    EXPECT_EQ(Check_TSV_Querschnitt(1, &user, &dims, "    #Q000001"), TSV_MODEL_REFUSED);
    EXPECT_EQ(Check_TSV_Querschnitt(1, nullptr, &dims, kName), TSV_MODEL_REFUSED);
    EXPECT_EQ(Test_TSV_Querschnitt(nullptr, &dims, kName, 0), 0);
    struct Case {
        int code, options, test, default_test;
    };
    const Case cases[] = {{1, 0, 1, 1},  {2, 0, 1, 1},  {2, 1, 0, 1}, {4, 0, 0, 0}, {4, 1, 1, 0},
                          {5, 1, 0, 1},  {6, 1, 1, 1},  {8, 0, 0, 0}, {8, 1, 1, 0}, {12, 0, 1, 1},
                          {13, 0, 1, 1}, {14, 1, 1, 0}, {0, 0, 0, 0}, {15, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const SECTION_SELECTOR sel = Shape(c.code);
        EXPECT_EQ(Test_TSV_Querschnitt(&sel, &dims, "    ", c.options), c.test);
        EXPECT_EQ(Test_TSV_Querschnitt_Default(&sel, &dims, "    "), c.default_test);
    }
    const SECTION_SELECTOR ipe = Named();
    EXPECT_EQ(Test_TSV_Querschnitt(&ipe, &dims, kName, 0), 1);
    EXPECT_EQ(Test_TSV_Querschnitt_Default(&ipe, &dims, kName), 1);
}

}  // namespace
