// Section builder: key and cache, shapes by name and code, sections given by values, user
// sections of the user-section file and a rolled profile from the shipped profile table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <unistd.h>

#include "vemoextr/dwqb_builder.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_shapes.h"
#include "vemoextr/dwqb_tables.h"
#include "vemoextr/profil.h"
#include "vemoextr/profil_description.h"
#include "vemoextr/profil_manager.h"
#include "vemoextr/profildata.h"
#include "tests/staged_tables.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

QUERSCHNITT_SELECTOR Selector(int code, int record = 0) {
    QUERSCHNITT_SELECTOR s{};
    s.section_code = code;
    s.profil_record = record;
    return s;
}

QUERSCHNITT_DIMENSIONS Dims(std::initializer_list<float> values) {
    QUERSCHNITT_DIMENSIONS d{};
    int i = 0;
    for (float v : values) d.d[i++] = v;
    return d;
}

const QUERSCHNITT_TABLES& Tables() { return *Get_Querschnitt_Tables(); }

// Everything the log received.
fs::path Scratch(const char* name) {
    const char* base = std::getenv("KB_TEST_TMP");
    fs::path dir = (base ? fs::path(base) : fs::temp_directory_path()) /
                   ("dwqb_builder_" + std::string(name) + "_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

class DwqbBuilder : public ::testing::Test {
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

}  // namespace

// A repeated request is answered from the tables: the model is not rebuilt (here it was
// emptied in between and stays empty), only the model type changes.
TEST_F(DwqbBuilder, RepeatedRequestKeepsTheTables) {
    const auto sel = Selector(QS_I);
    const auto dims = Dims({20, 10, 1, 1});
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_EQ(Tables().model_type, QM_PRINCIPAL);
    EXPECT_EQ(Get_DWQB_Line_Count(), 5);
    const double A = Tables().values[QV_A];
    Clear_DWQB_Model();
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_AS_GIVEN, nullptr, nullptr), 0);
    EXPECT_EQ(Get_DWQB_Line_Count(), 0);
    EXPECT_EQ(Tables().model_type, QM_AS_GIVEN);
    EXPECT_EQ(Tables().values[QV_A], A);
    // After invalidation the same request rebuilds.
    Invalidate_DWQB_Querschnitt();
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_AS_GIVEN, nullptr, nullptr), 0);
    EXPECT_EQ(Get_DWQB_Line_Count(), 5);
    // Another orientation is another request.
    const double o[3] = {1.0, 0.0, 0.0};
    Clear_DWQB_Model();
    ASSERT_EQ(Make_DWQB_Querschnitt(o, &sel, "", &dims, QM_AS_GIVEN, nullptr, nullptr), 0);
    EXPECT_EQ(Get_DWQB_Line_Count(), 5);
    EXPECT_NEAR(Tables().values[QV_Y_S], 1.0, 1e-9);
}

// A request whose build failed fails again at once, without a new attempt.
TEST_F(DwqbBuilder, RepeatedFailedRequestFailsAgain) {
    const auto sel = Selector(QS_I);
    const auto bad = Dims({20, 10, 0, 1});  // web thickness 0
    EXPECT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &bad, QM_PRINCIPAL, nullptr, nullptr), DWQB_STATUS_THICKNESS);
    EXPECT_EQ(Tables().model_type, 0);
    EXPECT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &bad, QM_PRINCIPAL, nullptr, nullptr), QB_FAILED);
    EXPECT_EQ(Tables().model_type, 0);

    // A user section that cannot be read writes its message once only.
    const fs::path dir = Scratch("failed");
    const fs::path file = dir / "XAMO.EIN";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fprintf(f, "\n#Q000007\n 1 0 /\n 'Zuviel' /\n 101 /\n");
        std::fclose(f);
    }
    std::FILE* in = std::fopen(file.c_str(), "r");
    std::FILE* log = std::tmpfile();
    const auto user = Selector(SECTION_CODE_USER);
    EXPECT_EQ(Make_DWQB_Querschnitt_Simple(&user, "    #Q000007", nullptr, QM_AS_GIVEN, in, log), QB_USER_FAILED);
    EXPECT_EQ(File_Text(log), " Es sind zuviele Knoten im 7K-XAMO-Profil vorhanden.\n");
    EXPECT_EQ(Make_DWQB_Querschnitt_Simple(&user, "    #Q000007", nullptr, QM_AS_GIVEN, in, log), QB_FAILED);
    EXPECT_EQ(File_Text(log), " Es sind zuviele Knoten im 7K-XAMO-Profil vorhanden.\n");
    // Without a file a user section fails.
    Invalidate_DWQB_Querschnitt();
    EXPECT_EQ(Make_DWQB_Querschnitt_Simple(&user, "    #Q000007", nullptr, QM_AS_GIVEN, nullptr, nullptr),
              QB_USER_FAILED);
    std::fclose(log);
    std::fclose(in);
    EXPECT_EQ(Make_DWQB_Querschnitt_Simple(nullptr, "", nullptr, 1, nullptr, nullptr), QB_FAILED);
    fs::remove_all(dir);
}

// A named profile without a PROFIL record is built from the request's four dimensions by
// the beginning of its name.
TEST_F(DwqbBuilder, ShapeFromNamePrefix) {
    struct Case {
        const char* name;
        int lines;
        int first_kind;
    };
    const auto dims = Dims({20, 10, 1, 1});
    const auto sel = Selector(SECTION_CODE_NAMED);
    for (const Case& c : {Case{"    HEB200", 5, 0}, Case{"    SPEZIAL", 5, 0}, Case{"    MSH 200", 4, 2},
                          Case{"    RR 200x100", 4, 2}, Case{"    R 200", 16, -1}, Case{"    U 200", 3, 0},
                          Case{"    L 200", 2, 0}, Case{"    TB 20", 3, 0}, Case{"    Z 20", 3, 0}}) {
        Invalidate_DWQB_Querschnitt();
        ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, c.name, &dims, QM_AS_GIVEN, nullptr, nullptr), 0) << c.name;
        EXPECT_EQ(Tables().line_count, c.lines) << c.name;
        EXPECT_EQ(Tables().row_kind[0], c.first_kind) << c.name;
        EXPECT_EQ(Tables().row_start_point[1], 33) << c.name;
        EXPECT_EQ(Tables().row_end_point[1], 63) << c.name;
    }
    // The I: flanges outstand, web internal; c/t with c = the smaller thickness (no record).
    Invalidate_DWQB_Querschnitt();
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "    HEB200", &dims, QM_AS_GIVEN, nullptr, nullptr), 0);
    EXPECT_STREQ(Tables().name, "HEB200");
    for (int i : {0, 1, 3, 4}) EXPECT_DOUBLE_EQ(Tables().row_ct[i], (4.5 - 1.0) / 1.0);
    EXPECT_EQ(Tables().row_kind[2], 2);
    EXPECT_DOUBLE_EQ(Tables().row_ct[2], (20.0 - 2.0 - 2.0) / 1.0);
    // The model is centred: the centroid of the doubly symmetric I lies at the origin.
    EXPECT_NEAR(Tables().values[QV_Y_S], 0.0, 1e-9);
    EXPECT_NEAR(Tables().values[QV_Z_S], 0.0, 1e-9);
    // A name that fits no shape builds nothing and fails with the empty model.
    Invalidate_DWQB_Querschnitt();
    EXPECT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "    XYZ", &dims, QM_AS_GIVEN, nullptr, nullptr), DWQB_STATUS_EMPTY);
}

// Name texts shorter than the four-character prefix and names longer than the key's field.
TEST_F(DwqbBuilder, NameTextsAreBounded) {
    const auto dims = Dims({20, 10, 1, 1});
    const auto sel = Selector(SECTION_CODE_NAMED);
    EXPECT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "HE", &dims, QM_AS_GIVEN, nullptr, nullptr), DWQB_STATUS_EMPTY);
    EXPECT_EQ(Get_Querschnitt_Key()->name[0], '\0');
    const std::string longer = "    H" + std::string(60, 'X');
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, longer.c_str(), &dims, QM_AS_GIVEN, nullptr, nullptr), 0);
    const QUERSCHNITT_KEY* k = Get_Querschnitt_Key();
    EXPECT_EQ(std::strlen(k->name), sizeof k->name - 1);
    EXPECT_EQ(std::strlen(Tables().name), sizeof Tables().name - 1);
}

// With a PROFIL record the I takes the root radius for its c/t ratios; a radius of 0.01 or
// less counts as none and the smaller thickness stands in its place.
TEST_F(DwqbBuilder, RootRadiusOfRolledI) {
    float dims[36] = {20, 10, 0.8f, 1};
    int standard = 0;
    dims[25] = 0.005f;
    Reset_DWQB_Model();
    ASSERT_EQ(Make_Querschnitt_Profile_Model(1, "HEB200", dims, &standard), 0);
    EXPECT_EQ(standard, 1);
    EXPECT_NEAR(Tables().row_ct[0], ((10.0 - 0.8) / 2.0 - 0.8) / 1.0, 1e-6);
    EXPECT_NEAR(Tables().row_ct[2], (20.0 - 2.0 - 1.6) / 0.8, 1e-5);
    dims[25] = 1.5f;
    Reset_DWQB_Model();
    Make_Querschnitt_Profile_Model(1, "HEB200", dims, &standard);
    EXPECT_NEAR(Tables().row_ct[0], ((10.0 - 0.8) / 2.0 - 1.5) / 1.0, 1e-6);
    EXPECT_NEAR(Tables().row_ct[2], (20.0 - 2.0 - 3.0) / 0.8, 1e-5);
    // Without a record the radius is not read.
    Reset_DWQB_Model();
    Make_Querschnitt_Profile_Model(0, "HEB200", dims, &standard);
    EXPECT_NEAR(Tables().row_ct[0], ((10.0 - 0.8) / 2.0 - 0.8) / 1.0, 1e-6);
    Reset_DWQB_Model();
}

// A tube gives 16 classification rows of kind -1 with c/t = D/t.
TEST_F(DwqbBuilder, TubeRows) {
    const auto sel = Selector(QS_TUBE);
    const auto dims = Dims({20, 0, 0.5f, 0});
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_TUBE, nullptr, nullptr), 0);
    EXPECT_STREQ(Tables().name, "R-Querschnitt  ");
    ASSERT_EQ(Tables().row_count, 16);
    ASSERT_EQ(Tables().node_count, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Tables().row_kind[i], -1);
        EXPECT_DOUBLE_EQ(Tables().row_ct[i], 40.0);
    }
    // The nodes lie on the centre-line circle of radius (D - t)/2 about the centred origin.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(std::hypot(Tables().node_y[i], Tables().node_z[i]), 9.75, 1e-4);
    // Thin ring: A ~ pi D_m t, within the polygon's chord error.
    EXPECT_NEAR(Tables().values[QV_A], std::numbers::pi * 19.5 * 0.5, 0.01 * std::numbers::pi * 19.5 * 0.5);
}

// The parametrised shape's closed-form values replace the thin-walled ones when asked for.
TEST_F(DwqbBuilder, ParametricValuesByOption) {
    const auto sel = Selector(QS_I);
    const auto dims = Dims({20, 10, 1, 1});
    Set_Querschnitt_Options(QO_DEFAULT | QO_SHAPE_VALUES | QO_SHAPE_IT);
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_NEAR(Tables().values[QV_A], 38.0, 1e-9);
    EXPECT_NEAR(Tables().values[QV_I_1], 2292.6666667, 1e-6);
    EXPECT_NEAR(Tables().values[QV_I_T], 0.7080078 + 12.2466667, 1e-6);
    EXPECT_NE(Tables().flags & QT_FLAG_VALUES_GIVEN, 0u);
    // The turned I (code 14) lies with its web along y.
    const auto turned = Selector(QS_TURNED_I);
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&turned, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_EQ(Get_Querschnitt_Key()->flag_char, '-');
    double y_extent = 0.0, z_extent = 0.0;
    for (int i = 0; i < Tables().node_count; ++i) {
        y_extent = std::max(y_extent, std::fabs(static_cast<double>(Tables().node_y[i])));
        z_extent = std::max(z_extent, std::fabs(static_cast<double>(Tables().node_z[i])));
    }
    EXPECT_NEAR(y_extent, 9.5, 1e-5);
    EXPECT_NEAR(z_extent, 5.0, 1e-5);
}

// Every section code builds, on the centre-line path and on the extended (outline) path.
TEST_F(DwqbBuilder, EveryShapeCodeBuilds) {
    struct Case {
        int code;
        QUERSCHNITT_DIMENSIONS dims;
        int rows;
        const char* name;
    };
    const Case cases[] = {
        {QS_I, Dims({20, 10, 1, 1}), 5, "I-Querschnitt  "},
        {QS_T, Dims({20, 10, 1, 1}), 3, "T-Querschnitt  "},
        {QS_CHANNEL, Dims({20, 8, 1, 1}), 3, "U-Querschnitt  "},
        {QS_RHS, Dims({20, 10, 1, 1}), 4, "M-Querschnitt  "},
        {QS_ANGLE, Dims({10, 8, 1, 0}), 2, "L-Querschnitt  "},
        {QS_Z, Dims({20, 8, 1, 1}), 3, "Z-Querschnitt  "},
        {QS_TUBE, Dims({20, 0, 0.5f, 0}), 16, "R-Querschnitt  "},
        {QS_BOX_DOUBLE, Dims({0, 1, 2, 0, 20, 1, 2, 30}), 10, "Q31"},
        {QS_PI, Dims({6, 1, 3, 2, 30, 1, 2, 20}), 10, "Q23"},
        {QS_BOX_SINGLE, Dims({10, 1, 3, 3, 30, 1, 2, 20}), 10, "Q24"},
        {QS_GENERAL_I, Dims({20, 1, 2, 1, 10, 12}), 5, "Q22"},
        {QS_TURNED_I, Dims({20, 10, 1, 1}), 5, "I-Querschnitt  "},
        {QS_FLAT, Dims({10, 2}), 0, " "},
        {QS_ROUND, Dims({10, 0}), 0, " "},
    };
    for (int extended : {0, 1}) {
        Set_DWQB_Extended_Switch(extended);
        for (const Case& c : cases) {
            Invalidate_DWQB_Querschnitt();
            const auto sel = Selector(c.code);
            ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &c.dims, QM_PRINCIPAL, nullptr, nullptr), 0)
                << c.code << " extended " << extended;
            EXPECT_EQ(Tables().row_count, c.rows) << c.code;
            EXPECT_STREQ(Tables().name, c.name) << c.code;
            EXPECT_GT(Tables().values[QV_A], 0.0) << c.code;
        }
    }
    Set_DWQB_Extended_Switch(0);
    // The angle's second thickness below 0.01 takes the first: both legs 1 thick.
    Invalidate_DWQB_Querschnitt();
    const auto angle = Selector(QS_ANGLE);
    const auto dims = Dims({10, 8, 1, 0});
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&angle, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_FLOAT_EQ(Tables().line_thickness[1], 1.0f);
    EXPECT_NEAR(Tables().values[QV_A], 9.5 + 7.5, 1e-9);  // centre lines 9.5 and 7.5 long
}

// With the shape options the closed-form values of every plate shape stand in the tables,
// and the analysis keeps them (also for the unsymmetric angle and Z).
TEST_F(DwqbBuilder, ClosedFormValuesOfEveryPlateShape) {
    struct Case {
        int code;
        QUERSCHNITT_DIMENSIONS dims;
    };
    const Case cases[] = {{QS_I, Dims({20, 10, 1, 1})},       {QS_T, Dims({20, 10, 1, 1})},
                          {QS_CHANNEL, Dims({20, 8, 1, 1})},  {QS_RHS, Dims({20, 10, 1, 1})},
                          {QS_ANGLE, Dims({15, 8, 1, 1.2f})}, {QS_Z, Dims({20, 8, 1, 1})},
                          {QS_TUBE, Dims({20, 0, 0.5f, 0})},  {QS_GENERAL_I, Dims({20, 1, 2, 1, 10, 12})}};
    Set_Querschnitt_Options(QO_DEFAULT | QO_SHAPE_VALUES | QO_SHAPE_IT);
    for (int extended : {0, 1}) {
        Set_DWQB_Extended_Switch(extended);
        for (const Case& c : cases) {
            Invalidate_DWQB_Querschnitt();
            const auto sel = Selector(c.code);
            ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &c.dims, QM_PRINCIPAL, nullptr, nullptr), 0) << c.code;
            float key[8] = {};
            char name[36] = {};
            Make_Parametric_Section_Key(c.code, key, c.dims.d, name);
            PARAMETRIC_SECTION_VALUES r;
            ASSERT_EQ(Calc_Parametric_Section_Values(c.code, key, PSV_VALUES | PSV_TORSION, &r), 1);
            EXPECT_NEAR(Tables().values[QV_A], r.A, 1e-9 * r.A) << c.code;
            EXPECT_NEAR(Tables().values[QV_I_1], r.I_1, 1e-9 * r.I_1) << c.code;
            EXPECT_NEAR(Tables().values[QV_I_2], r.I_2, 1e-9 * r.I_1) << c.code;
            EXPECT_NEAR(Tables().values[QV_ALPHA], r.alpha, 1e-12) << c.code;
            EXPECT_NEAR(Tables().values[QV_I_T], r.I_T, 1e-9 * r.I_T) << c.code;
        }
    }
    Set_DWQB_Extended_Switch(0);
}

// A section given by values (A, I, W_o, W_u): model types 3 and 4 give two points with
// sigma = N/A + M_y/W_u and N/A - M_y/W_o; types 1 and 2 four points without shear.
TEST_F(DwqbBuilder, SectionGivenByValues) {
    const auto sel = Selector(-1);
    // A = 20 cm², I = 1000 cm⁴, W_o = 100 cm³, W_u = 125 cm³ (in m units).
    const auto dims = Dims({0.002f, 1e-5f, 1e-4f, 1.25e-4f});
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_AS_GIVEN_3, nullptr, nullptr), 0);
    const QUERSCHNITT_TABLES& t = Tables();
    ASSERT_EQ(t.point_count, 2);
    EXPECT_EQ(t.row_count, 0);
    EXPECT_EQ(t.station_count, 1);
    EXPECT_NEAR(t.values[QV_A], 20.0, 1e-4);
    EXPECT_NEAR(t.point_c_n[0], 1.0 / 20.0, 1e-7);
    EXPECT_NEAR(t.point_c_my[0], 1.0 / 125.0, 1e-7);
    EXPECT_NEAR(t.point_c_my[1], -1.0 / 100.0, 1e-7);
    EXPECT_EQ(t.point_y[0], 0.0);
    EXPECT_EQ(t.point_z[0], 0.0);
    Invalidate_DWQB_Querschnitt();
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_AS_GIVEN, nullptr, nullptr), 0);
    ASSERT_EQ(t.point_count, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.point_c_vy[i], 0.0);
        EXPECT_EQ(t.point_c_vz[i], 0.0);
        EXPECT_EQ(t.point_c_t[i], 0.0);
    }
    EXPECT_EQ(t.model_type, QM_AS_GIVEN);
}

// A flat bar 10 x 2 cm with model type 1 is evaluated as model type 5 (resultant shear).
TEST_F(DwqbBuilder, FlatBarBecomesValuesSection) {
    const auto sel = Selector(QS_FLAT);
    const auto dims = Dims({10, 2});  // h, b
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_AS_GIVEN, nullptr, nullptr), 0);
    const QUERSCHNITT_TABLES& t = Tables();
    EXPECT_EQ(t.model_type, QM_TUBE);
    EXPECT_EQ(Get_Querschnitt_Key()->section_code, -1);
    EXPECT_NEAR(t.values[QV_A], 20.0, 1e-5);
    EXPECT_NEAR(t.values[QV_I_1], 2.0 * 1000.0 / 12.0, 1e-3);  // b h^3 / 12
    EXPECT_NEAR(t.values[QV_W_1_PLUS], 2.0 * 100.0 / 6.0, 1e-4);
    ASSERT_EQ(t.point_count, 4);
    EXPECT_NEAR(t.point_y[0], 1.0, 1e-6);
    EXPECT_NEAR(t.point_z[0], 5.0, 1e-6);
    EXPECT_NEAR(t.point_c_vz[0], 1.5 / 20.0, 1e-7);  // 1.5 V / A of the rectangle
    // I_T of the 5:1 rectangle: beta = 0.291 (series), I_T = 0.291 * 10 * 8.
    EXPECT_NEAR(t.values[QV_I_T], 0.2913 * 80.0, 0.05);
}

// A user section: nodes and lines as read, not centred; the tables keep its own name.
TEST_F(DwqbBuilder, UserSectionFromFile) {
    const fs::path dir = Scratch("user");
    const fs::path file = dir / "XAMO.EIN";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fprintf(f,
                     "\n#Q000001\n 1 0 /\n 'Blech' /\n 2 /\n 1 0.000000 0.000000 /\n"
                     " 2 10.000000 0.000000 /\n 1 /\n 7 1 2 1.000000 /\n"
                     "\n#Q000002\n 1 /\n 'Winkel' /\n 3 /\n 1 0 0 /\n 2 10 0 /\n 3 10 10 /\n"
                     " 2 /\n 4 1 2 1 /\n 5 2 3 1 /\n");
        std::fclose(f);
    }
    std::FILE* in = std::fopen(file.c_str(), "r");
    const auto sel = Selector(SECTION_CODE_USER);
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "    #Q000001", nullptr, QM_AS_GIVEN, in, nullptr), 0);
    EXPECT_STREQ(Tables().name, "Blech");
    EXPECT_EQ(Tables().line_count, 1);
    EXPECT_EQ(Tables().line_number[0], 7);
    EXPECT_NEAR(Tables().values[QV_A], 10.0, 1e-9);
    EXPECT_NEAR(Tables().values[QV_Y_S], 5.0, 1e-9);  // not centred
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "    #Q000002", nullptr, QM_AS_GIVEN, in, nullptr), 0);
    EXPECT_STREQ(Tables().name, "Winkel");
    EXPECT_EQ(Tables().section_id[0], 1);
    EXPECT_EQ(Tables().line_count, 2);
    EXPECT_NEAR(Tables().values[QV_A], 20.0, 1e-9);

    // A block changed in the file under the same number is not read again until the key is
    // invalidated.
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "    #Q000001", nullptr, QM_AS_GIVEN, in, nullptr), 0);
    std::fclose(in);
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fprintf(f, "\n#Q000001\n 1 /\n 'Breiter' /\n 2 /\n 1 0 0 /\n 2 20 0 /\n 1 /\n 1 1 2 1 /\n");
        std::fclose(f);
    }
    in = std::fopen(file.c_str(), "r");
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "    #Q000001", nullptr, QM_AS_GIVEN, in, nullptr), 0);
    EXPECT_STREQ(Tables().name, "Blech");
    Invalidate_DWQB_Querschnitt();
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "    #Q000001", nullptr, QM_AS_GIVEN, in, nullptr), 0);
    EXPECT_STREQ(Tables().name, "Breiter");
    EXPECT_NEAR(Tables().values[QV_A], 20.0, 1e-9);
    std::fclose(in);
    fs::remove_all(dir);
}

// IPE 300 from the shipped profile table (generated into the staged DATA folder at build).
// Published values (EN 10365 / product tables): A = 53.8 cm², I_y = 8356 cm⁴, I_T = 20.1 cm⁴,
// I_w = 126 000 cm⁶, W_el,y = 557 cm³.
TEST_F(DwqbBuilder, Ipe300FromShippedTable) {
    const Staged_Tables tables;
    if (!tables.staged()) GTEST_SKIP() << "profile table not staged: " << tables.folder();
    PROFIL_VALUES pv{};
    char code[8] = {};
    const int record = Get_Profil_Table_Values("IPE300", &pv, code);
    ASSERT_GT(record, 0);
    const auto sel = Selector(SECTION_CODE_NAMED, record);
    const QUERSCHNITT_TABLES& t = Tables();
    auto within = [](double value, double published) { return std::fabs(value - published) <= 0.02 * published; };

    // Default options: area, principal moments, I_T and I_w are the table's, which were
    // integrated over the true outline with its root fillets.
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "    IPE300", nullptr, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_EQ(t.line_count, 5);
    EXPECT_TRUE(within(t.values[QV_A], 53.8)) << t.values[QV_A];
    EXPECT_TRUE(within(t.values[QV_I_1], 8356.0)) << t.values[QV_I_1];
    EXPECT_TRUE(within(t.values[QV_I_T], 20.1)) << t.values[QV_I_T];
    EXPECT_TRUE(within(t.values[QV_I_W], 126000.0)) << t.values[QV_I_W];
    // The table carries no extreme-fibre values: the moduli come from the wall faces at h/2.
    EXPECT_TRUE(within(t.values[QV_W_1_PLUS], 557.0)) << t.values[QV_W_1_PLUS];
    EXPECT_TRUE(within(-t.values[QV_W_1_MINUS], 557.0)) << t.values[QV_W_1_MINUS];
    // c/t of the flanges with the root radius r = 1.5 cm: ((b - t_w)/2 - r)/t_f.
    EXPECT_NEAR(t.row_ct[0], ((15.0 - 0.71) / 2.0 - 1.5) / 1.07, 1e-4);

    // The thin-walled model alone (no tabulated values): plates of the nominal thicknesses on
    // their centre lines, without the root fillets. Its warping constant matches, because
    // I_w = I_z h_s²/4 comes from the flanges, which the idealisation keeps whole
    // (I_w = 2 * 1.07 * 15³/12 * 28.93²/4 = 125 900 cm⁶). A and I_y lose the fillet area of
    // about 2.2 cm² near the neutral axis and fall a few per cent short (52.6 cm², 8150 cm⁴: 2.2 and 2.5 %); I_T loses most: the
    // fillets' material at the web-flange junctions carries a fifth of the torsion constant
    // (plates alone: (2 * 15 * 1.07³ + 28.93 * 0.71³)/3 = 15.7 cm⁴ against 20.1 cm⁴).
    Set_Querschnitt_Options(0);
    Invalidate_DWQB_Querschnitt();
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "    IPE300", nullptr, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_TRUE(within(t.values[QV_I_W], 126000.0)) << t.values[QV_I_W];
    EXPECT_LT(t.values[QV_A], 53.8);
    EXPECT_GT(t.values[QV_A], 0.95 * 53.8);
    EXPECT_LT(t.values[QV_I_1], 8356.0);
    EXPECT_GT(t.values[QV_I_1], 0.95 * 8356.0);
    EXPECT_NEAR(t.values[QV_I_T], 15.7, 0.3);

    // Turned by 90 degrees: I_1 and I_2 change places.
    Set_Querschnitt_Options(QO_DEFAULT);
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "-   IPE300", nullptr, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_TRUE(within(t.values[QV_I_2], 8356.0)) << t.values[QV_I_2];
    EXPECT_TRUE(within(t.values[QV_W_2_PLUS], 557.0)) << t.values[QV_W_2_PLUS];
}

// A wide tee cut from HE 300 B: its larger moment is I_z, yet the table states the axes only by
// tan(alpha) = 0, so axis 1 must carry I_y. Half of HE 300 B (h 150, b 300, t_w 11, t_f 19,
// r 27): I_z = 8563/2 = 4281 cm^4 (half the published HE 300 B value); I_y by hand without the
// fillets: flange 5700 mm² at 140.5 mm from the stem tip, stem 1441 mm² at 65.5 mm, centroid at
// 125.37 mm, I_y = 300·19³/12 + 5700·15.13² + 11·131³/12 + 1441·59.87² = 870 cm^4 (the fillets,
// close to the centroid, add about 1 cm^4).
TEST_F(DwqbBuilder, WideTeeFromShippedTableKeepsIyOnAxisOne) {
    const Staged_Tables tables;
    if (!tables.staged()) GTEST_SKIP() << "profile table not staged: " << tables.folder();
    PROFIL_VALUES pv{};
    char code[8] = {};
    const int record = Get_Profil_Table_Values("1/2IPB300", &pv, code);
    ASSERT_GT(record, 0);
    const auto sel = Selector(SECTION_CODE_NAMED, record);
    const QUERSCHNITT_TABLES& t = Tables();
    Invalidate_DWQB_Querschnitt();
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "    1/2IPB300", nullptr, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_NEAR(t.values[QV_ALPHA], 0.0, 1e-9);
    EXPECT_NEAR(t.values[QV_I_1], 871.0, 0.01 * 871.0) << t.values[QV_I_1];
    EXPECT_NEAR(t.values[QV_I_2], 4281.0, 0.01 * 4281.0) << t.values[QV_I_2];
}

// With the profile manager in use the rolled profile is built from its wall model in the
// rolled-section database: walls with their root fillets on the outline path. (The manager
// program is stood in for by an empty executable of its name.)
TEST_F(DwqbBuilder, RolledTemplateThroughTheProfileManager) {
    const fs::path data = fs::path(KB_BINARY_DIR) / "stage" / "data";
    if (!fs::exists(data / "ProfilData.bin")) GTEST_SKIP() << "database not staged: " << data;
    const fs::path exec = Scratch("manager");
    {
        std::FILE* f = std::fopen((exec / "Tarnova").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("#!/bin/sh\n", f);
        std::fclose(f);
        fs::permissions(exec / "Tarnova", fs::perms::owner_all);
    }
    ::setenv("DATA", (data.string() + "/").c_str(), 1);
    ::setenv("EXEC", (exec.string() + "/").c_str(), 1);
    Reset_Profile_Manager_State();
    Enable_Profile_Manager();
    ASSERT_EQ(Is_Profile_Manager_Available(), 1);
    Clear_Profil_Cache();
    Clear_Rolled_Profile_Cache();
    const QUERSCHNITT_TABLES& t = Tables();
    auto within = [](double value, double published) { return std::fabs(value - published) <= 0.02 * published; };

    PROFIL_VALUES pv{};
    char code[8] = {};
    const int record = Get_Profil_Table_Values("IPE 300", &pv, code);
    ASSERT_EQ(record, PROFIL_MANAGER_RESULT);
    const auto sel = Selector(SECTION_CODE_NAMED, record);
    // The thin-walled model alone, walls with fillets: A = 53.8 cm², I_y = 8356 cm⁴ and
    // I_w = 126 000 cm⁶ of the product tables are met, because the outline carries the root
    // fillets. I_T is not: the model's St. Venant constant sums t³ L / 3 of the plates and
    // has no junction term for the fillet material between web and flanges (15.7 cm⁴ against
    // 20.1 cm⁴); the tabulated value is taken in its place by default.
    Set_Querschnitt_Options(0);
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "    IPE 300", nullptr, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_EQ(t.line_count, 5);
    EXPECT_TRUE(within(t.values[QV_A], 53.8)) << t.values[QV_A];
    EXPECT_TRUE(within(t.values[QV_I_1], 8356.0)) << t.values[QV_I_1];
    EXPECT_TRUE(within(t.values[QV_I_W], 126000.0)) << t.values[QV_I_W];
    EXPECT_NEAR(t.values[QV_I_T], 15.7, 0.3);
    // Classification rows from the wall chains: flanges outstand, web internal.
    EXPECT_EQ(t.row_kind[0], 0);
    EXPECT_EQ(t.row_kind[2], 2);
    Set_Querschnitt_Options(QO_DEFAULT);
    Invalidate_DWQB_Querschnitt();
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "    IPE 300", nullptr, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_TRUE(within(t.values[QV_I_T], 20.1)) << t.values[QV_I_T];

    // UPE 200 (product tables: I_z = 187 cm⁴, W_el,z = 34.4 cm³ at the flange tips): the
    // unsymmetric channel's moduli come from its walls about the tabulated centroid.
    const int upe = Get_Profil_Table_Values("UPE 200", &pv, code);
    ASSERT_EQ(upe, PROFIL_MANAGER_RESULT);
    const auto sel_upe = Selector(SECTION_CODE_NAMED, upe);
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel_upe, "    UPE 200", nullptr, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_TRUE(within(t.values[QV_I_2], 187.0)) << t.values[QV_I_2];
    EXPECT_TRUE(within(std::min(std::fabs(t.values[QV_W_2_PLUS]), std::fabs(t.values[QV_W_2_MINUS])), 34.4))
        << t.values[QV_W_2_PLUS] << " " << t.values[QV_W_2_MINUS];

    Reset_Profile_Manager_State();
    Clear_Profil_Cache();
    Clear_Rolled_Profile_Cache();
    ::unsetenv("DATA");
    ::unsetenv("EXEC");
    fs::remove_all(exec);
}

// A section given by values lays out its stress points by the model type (two points
// without M_z for types 3 and 4, four corner points for the others), so a repeated request
// with a model type of another layout is built again. Flat bar h = 10, b = 2 cm:
// W_z = h b²/6 = 10 * 4 / 6 = 6.667 cm³, so k_Mz = 1/W_z = 0.15 at the corners.
TEST_F(DwqbBuilder, ValuesSectionFollowsTheModelType) {
    const auto sel = Selector(QS_FLAT);
    const auto dims = Dims({10, 2});  // h, b
    const QUERSCHNITT_TABLES& t = Tables();
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_AS_GIVEN_3, nullptr, nullptr), 0);
    ASSERT_EQ(t.point_count, 2);
    EXPECT_EQ(t.point_c_mz[0], 0.0);
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_AS_GIVEN, nullptr, nullptr), 0);
    EXPECT_EQ(t.model_type, QM_TUBE);
    ASSERT_EQ(t.point_count, 4);
    EXPECT_NEAR(std::fabs(t.point_c_mz[0]), 0.15, 1e-6);
    EXPECT_NEAR(t.point_c_vz[0], 1.5 / 20.0, 1e-7);  // resultant shear: 1.5 V / A
    // Types 1 and 2 of a bar become 5 and 6, whose layouts agree: answered from the tables
    // (a mark put into them stays).
    Get_Querschnitt_Tables()->point_c_n[0] = 12345.0;
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_EQ(t.model_type, QM_TUBE_PRINCIPAL);
    EXPECT_EQ(t.point_count, 4);
    EXPECT_EQ(t.point_c_n[0], 12345.0);
    // Back to type 3: two points again.
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_AS_GIVEN_3, nullptr, nullptr), 0);
    EXPECT_EQ(t.point_count, 2);
}

// The option word decides which values stand in the tables (tabulated or closed-form
// against those of the thin-walled model), so a request under another option word is built
// again. I 20 x 10, t_w = t_f = 1 cm, closed form: I_T = 2 a_j D⁴ + (2 (b - 0.63 t_f) t_f³
// + (h - 2 t_f) t_w³)/3 with a_j = 0.145, D = (t_w²/4 + t_f²)/t_f = 1.25:
// 2 * 0.145 * 2.4414 + (2 * 9.37 + 18)/3 = 0.70801 + 12.24667 = 12.95468 cm⁴. The
// centre-line model sums t³ L/3 over the plates instead: (2 * 10 + 19)/3 = 13.0 cm⁴.
TEST_F(DwqbBuilder, OptionChangeRebuilds) {
    const auto sel = Selector(QS_I);
    const auto dims = Dims({20, 10, 1, 1});
    const QUERSCHNITT_TABLES& t = Tables();
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    const double model_it = t.values[QV_I_T];
    EXPECT_EQ(t.flags & QT_FLAG_IT_GIVEN, 0u);
    Set_Querschnitt_Options(QO_STEEL_PROFILE);
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_NE(t.flags & QT_FLAG_IT_GIVEN, 0u);
    EXPECT_NEAR(t.values[QV_I_T], 12.95468, 1e-4);
    Set_Querschnitt_Options(QO_DEFAULT);
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_EQ(t.flags & QT_FLAG_IT_GIVEN, 0u);
    EXPECT_EQ(t.values[QV_I_T], model_it);
    // Under an unchanged option word the request is still answered from the tables.
    Clear_DWQB_Model();
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_EQ(Get_DWQB_Line_Count(), 0);
    // A failed request is tried again under another option word, and fails again.
    const auto bad = Dims({20, 10, 0, 1});
    EXPECT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &bad, QM_PRINCIPAL, nullptr, nullptr), DWQB_STATUS_THICKNESS);
    EXPECT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &bad, QM_PRINCIPAL, nullptr, nullptr), QB_FAILED);
    Set_Querschnitt_Options(QO_STEEL_PROFILE);
    EXPECT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &bad, QM_PRINCIPAL, nullptr, nullptr), DWQB_STATUS_THICKNESS);
}

// A channel from a profile table that carries its extreme-fibre values, turned by 90
// degrees ("-"): the web then lies on the +z side, and the moduli must stay with their
// sides. U 200: I_z = 147.784 cm⁴, web back at e_y = 2.01348 cm from the centroid, flange
// tips at b - e_y = 5.48652 cm: W_z,web = 147.784/2.01348 = 73.397 cm³, W_z,tips =
// 147.784/5.48652 = 26.936 cm³; I_y = 1913.79 cm⁴, W_y = I_y/(h/2) = 191.379 cm³.
TEST_F(DwqbBuilder, TurnedChannelKeepsTabulatedModuliOnTheirSides) {
    const fs::path dir = Scratch("turned_channel");
    float v[PROFIL_VALUE_COUNT] = {};
    v[0] = 20;
    v[1] = 7.5f;
    v[2] = 0.85f;
    v[3] = 1.15f;
    v[4] = 32.2269f;
    v[6] = 10;
    v[7] = 2.01348f;
    v[8] = 0;
    v[9] = 1913.79f;
    v[10] = 147.784f;
    v[13] = 1913.79f;
    v[18] = 147.784f;
    v[14] = 191.379f;
    v[15] = 191.379f;  // W_1 at -z and +z
    v[19] = 26.936f;
    v[20] = 73.397f;  // W_2 at -y (tips) and +y (web back)
    v[23] = 11.0322f;
    v[24] = 10499.5f;
    v[25] = 1.2f;
    unsigned char rec[PROFIL_RECORD_SIZE];
    ASSERT_EQ(Encode_Profil_Record("U200", v, "U", rec), 1);
    {
        std::FILE* f = std::fopen((dir / "PROFIL").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(rec, 1, sizeof rec, f);
        std::fclose(f);
    }
    ::setenv("DATA", (dir.string() + "/").c_str(), 1);
    Reset_Profile_Manager_State();
    Clear_Profil_Cache();
    PROFIL_VALUES pv{};
    char code[8] = {};
    const int record = Get_Profil_Table_Values("U200", &pv, code);
    ASSERT_GT(record, 0);
    const auto sel = Selector(SECTION_CODE_NAMED, record);
    const QUERSCHNITT_TABLES& t = Tables();

    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "    U200", nullptr, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_NEAR(t.values[QV_W_2_PLUS], 73.397, 1e-3);  // +y: the web back
    EXPECT_NEAR(t.values[QV_W_2_MINUS], -26.936, 1e-3);

    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "-   U200", nullptr, QM_PRINCIPAL, nullptr, nullptr), 0);
    // The web (line 2) now lies at +z, and the centroid e_y from its back: z_s = 3.75 - 2.01348.
    EXPECT_GT(t.node_z[t.line_start[1]], 0.0f);
    EXPECT_GT(t.node_z[t.line_end[1]], 0.0f);
    EXPECT_NEAR(t.values[QV_Z_S], 3.75 - 2.01348, 1e-4);
    EXPECT_NEAR(t.values[QV_I_1], 147.784, 1e-3);
    EXPECT_NEAR(t.values[QV_I_2], 1913.79, 1e-2);
    EXPECT_NEAR(t.values[QV_W_1_PLUS], 73.397, 1e-3);    // +z: the web back
    EXPECT_NEAR(t.values[QV_W_1_MINUS], -26.936, 1e-3);  // -z: the flange tips
    EXPECT_NEAR(t.values[QV_W_2_PLUS], 191.379, 1e-3);
    EXPECT_NEAR(t.values[QV_W_2_MINUS], -191.379, 1e-3);
    ::unsetenv("DATA");
    Clear_Profil_Cache();
    fs::remove_all(dir);
}
// The thin-walled values of the built shapes against closed-form thin-walled solutions, on
// the centre-line path and on the outline path.
TEST_F(DwqbBuilder, BuiltShapesMeetClosedFormThinWalledValues) {
    const double s16 = std::sin(std::numbers::pi / 16.0), s8 = std::sin(std::numbers::pi / 8.0);
    for (int extended : {0, 1}) {
        Set_DWQB_Extended_Switch(extended);
        const QUERSCHNITT_TABLES& t = Tables();
        // I 20 x 10, t_w = t_f = 1: I_w = I_z,flanges h_s²/4 = (2 * 1 * 10³/12) * 19²/4
        // = 15041.7 cm⁶; I_T = sum L t³/3 = (2 * 10 + 19)/3 = 13.0 cm⁴.
        Invalidate_DWQB_Querschnitt();
        auto sel = Selector(QS_I);
        auto dims = Dims({20, 10, 1, 1});
        ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
        EXPECT_NEAR(t.values[QV_I_W], 2.0 * 1000.0 / 12.0 * 361.0 / 4.0, 0.1) << extended;
        EXPECT_NEAR(t.values[QV_I_T], 13.0, 1e-6) << extended;
        EXPECT_NEAR(t.values[QV_Y_M], 0.0, 1e-9);
        // Channel 20 x 8, t_w = t_f = 1: flanges b' = 8 - 0.5 = 7.5 from the web's centre line,
        // h_s = 19; shear centre e = 3 b'² t_f/(6 b' t_f + h_s t_w) = 168.75/64 = 2.63672 cm
        // behind the web's centre line, which lies at y = 4 - 0.5 in the centred model (the
        // flanges point to -y): y_M = 3.5 + 2.63672 = 6.13672 cm.
        Invalidate_DWQB_Querschnitt();
        sel = Selector(QS_CHANNEL);
        dims = Dims({20, 8, 1, 1});
        ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
        EXPECT_NEAR(t.values[QV_Y_M], 3.5 + 168.75 / 64.0, 1e-4) << extended;
        EXPECT_NEAR(t.values[QV_Z_M], 0.0, 1e-9);
        // Tube D = 20, t = 0.5 as the 16-gon of its centre line (r = 9.75): Bredt
        // I_T = 4 A_m² t/s with A_m = 8 r² sin(pi/8), s = 32 r sin(pi/16), plus the open walls'
        // s t³/3; about 4.4 % below 2 pi r³ t of the true circle.
        Invalidate_DWQB_Querschnitt();
        sel = Selector(QS_TUBE);
        dims = Dims({20, 0, 0.5f, 0});
        ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_TUBE, nullptr, nullptr), 0);
        const double r = 9.75, Am = 8.0 * r * r * s8, s = 32.0 * r * s16;
        EXPECT_NEAR(t.values[QV_I_T], 4.0 * Am * Am * 0.5 / s + s * 0.125 / 3.0, 0.01) << extended;
        EXPECT_NEAR(t.values[QV_I_T], 2.0 * std::numbers::pi * r * r * r * 0.5,
                    0.05 * 2.0 * std::numbers::pi * r * r * r * 0.5);
        // Rectangular hollow 20 x 10, t = 1: A_m = 19 * 9 = 171 cm², ds/t around = 2 (19 + 9)
        // = 56: I_T = 4 A_m²/56 = 2088.64 cm⁴, plus the open walls' 56/3 = 18.67 cm⁴.
        Invalidate_DWQB_Querschnitt();
        sel = Selector(QS_RHS);
        dims = Dims({20, 10, 1, 1});
        ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
        EXPECT_NEAR(t.values[QV_I_T], 4.0 * 171.0 * 171.0 / 56.0 + 56.0 / 3.0, 0.01) << extended;
    }
    Set_DWQB_Extended_Switch(0);
}

// A flat or round bar without material (a side of 0, an inner diameter not below the outer
// one) has no section: the request fails like a wall of thickness 0 instead of handing the
// member check a section of area 0, whose stresses would all come out 0.
TEST_F(DwqbBuilder, BarWithoutAreaFails) {
    struct Case {
        int code;
        QUERSCHNITT_DIMENSIONS dims;
    };
    for (const Case& c : {Case{QS_FLAT, Dims({10, 0})}, Case{QS_FLAT, Dims({0, 2})}, Case{QS_ROUND, Dims({10, 12})},
                          Case{QS_ROUND, Dims({10, 10})}, Case{QS_ROUND, Dims({0, 0})}}) {
        Invalidate_DWQB_Querschnitt();
        const auto sel = Selector(c.code);
        EXPECT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &c.dims, QM_PRINCIPAL, nullptr, nullptr),
                  DWQB_STATUS_THICKNESS)
            << c.code << " " << c.dims.d[0] << " " << c.dims.d[1];
        EXPECT_EQ(Tables().model_type, 0);
        EXPECT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &c.dims, QM_PRINCIPAL, nullptr, nullptr), QB_FAILED);
    }
    // A ring D 10, d_i 8: A = pi (25 - 16) = 28.274 cm².
    Invalidate_DWQB_Querschnitt();
    const auto ring = Selector(QS_ROUND);
    const auto dims = Dims({10, 8});
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&ring, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_NEAR(Tables().values[QV_A], std::numbers::pi * 9.0, 1e-4);
}
// Dimensions, values or an orientation that are not finite numbers cannot describe a
// section: the request fails (and fails again when repeated) instead of answering tables of
// NaN values as a built section.
TEST_F(DwqbBuilder, NonFiniteRequestFails) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    struct Case {
        int code;
        QUERSCHNITT_DIMENSIONS dims;
    };
    for (const Case& c :
         {Case{QS_I, Dims({nan, 10, 1, 1})}, Case{QS_I, Dims({20, 10, nan, 1})}, Case{QS_I, Dims({20, inf, 1, 1})},
          Case{QS_FLAT, Dims({nan, 2})}, Case{QS_TUBE, Dims({20, 0, nan, 0})},
          Case{QS_BOX_DOUBLE, Dims({0, 1, 2, 0, 20, 1, 2, inf})}, Case{-1, Dims({nan, 1e-5f, 1e-4f, 1e-4f})}}) {
        Invalidate_DWQB_Querschnitt();
        const auto sel = Selector(c.code);
        EXPECT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &c.dims, QM_PRINCIPAL, nullptr, nullptr), QB_FAILED) << c.code;
        EXPECT_EQ(Tables().model_type, 0) << c.code;
        EXPECT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &c.dims, QM_PRINCIPAL, nullptr, nullptr), QB_FAILED);
    }
    const auto sel = Selector(QS_I);
    const auto dims = Dims({20, 10, 1, 1});
    const double bad[3] = {0.0, 0.0, std::nan("")};
    EXPECT_EQ(Make_DWQB_Querschnitt(bad, &sel, "", &dims, QM_PRINCIPAL, nullptr, nullptr), QB_FAILED);
    // The same shape with finite numbers builds.
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_NEAR(Tables().values[QV_A], 39.0, 1e-9);  // centre lines 2 * 10 + 19
}

// A parametrised shape requested with the turned flag ("-") lies turned by 90 degrees, and
// its closed-form values turn with it: (y, z) -> (-z, y), I_1 and I_2 change places and the
// moduli keep the sides of their fibres. Channel 20 x 8, t = 1 (plates): I_y = 1931.33,
// I_z = 190.6 cm⁴; the web back, at +y before the turn, lies at +z after it.
TEST_F(DwqbBuilder, TurnedParametricShapeTurnsItsValues) {
    const auto sel = Selector(QS_CHANNEL);
    const auto dims = Dims({20, 8, 1, 1});
    PARAMETRIC_SECTION_VALUES r;
    ASSERT_EQ(Calc_Parametric_Section_Values(QS_CHANNEL, dims.d, PSV_VALUES, &r), 1);
    Set_Querschnitt_Options(QO_DEFAULT | QO_SHAPE_VALUES);
    const QUERSCHNITT_TABLES& t = Tables();
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "-", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_NEAR(t.values[QV_I_1], r.I_2, 1e-9);
    EXPECT_NEAR(t.values[QV_I_2], r.I_1, 1e-9);
    EXPECT_NEAR(t.values[QV_Y_S], -r.z_s, 1e-9);
    EXPECT_NEAR(t.values[QV_Z_S], r.y_s, 1e-9);
    EXPECT_NEAR(t.values[QV_W_1_PLUS], r.W_2_plus, 1e-9);
    EXPECT_NEAR(t.values[QV_W_1_MINUS], r.W_2_minus, 1e-9);
    EXPECT_NEAR(t.values[QV_W_2_PLUS], -r.W_1_minus, 1e-9);
    EXPECT_NEAR(t.values[QV_W_2_MINUS], -r.W_1_plus, 1e-9);
    // The turned model itself agrees: its centroid lies toward the web at +z, as the given one.
    Set_Querschnitt_Options(QO_DEFAULT);
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "-", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_NEAR(t.values[QV_Z_S], r.y_s, 0.02);
    EXPECT_NEAR(t.values[QV_I_1], r.I_2, 0.02 * r.I_2);
}
// An orientation (dy, dz, angle) moves the finished model by (dy, dz) and turns it about the
// origin: centroid, shear centre and table nodes go to (cos (y + dy) - sin (z + dz),
// sin (y + dy) + cos (z + dz)) and the principal angle grows by the angle.
TEST_F(DwqbBuilder, OrientationMovesAndTurnsTheSection) {
    const auto sel = Selector(QS_CHANNEL);
    const auto dims = Dims({20, 8, 1, 1.2f});
    const QUERSCHNITT_TABLES& t = Tables();
    ASSERT_EQ(Make_DWQB_Querschnitt_Simple(&sel, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    const double ys = t.values[QV_Y_S], zs = t.values[QV_Z_S], ym = t.values[QV_Y_M], zm = t.values[QV_Z_M],
                 alpha = t.values[QV_ALPHA];
    const double ny = t.node_y[0], nz = t.node_z[0];
    const double o[3] = {1.0, 2.0, 0.3};
    const double co = std::cos(0.3), si = std::sin(0.3);
    auto ty = [&](double y, double z) { return co * (y + 1.0) - si * (z + 2.0); };
    auto tz = [&](double y, double z) { return si * (y + 1.0) + co * (z + 2.0); };
    ASSERT_EQ(Make_DWQB_Querschnitt(o, &sel, "", &dims, QM_PRINCIPAL, nullptr, nullptr), 0);
    EXPECT_NEAR(t.values[QV_Y_S], ty(ys, zs), 1e-6);
    EXPECT_NEAR(t.values[QV_Z_S], tz(ys, zs), 1e-6);
    EXPECT_NEAR(t.values[QV_Y_M], ty(ym, zm), 1e-6);
    EXPECT_NEAR(t.values[QV_Z_M], tz(ym, zm), 1e-6);
    EXPECT_NEAR(t.values[QV_ALPHA], alpha + 0.3, 1e-9);
    EXPECT_NEAR(t.node_y[0], ty(ny, nz), 1e-5);
    EXPECT_NEAR(t.node_z[0], tz(ny, nz), 1e-5);
}
