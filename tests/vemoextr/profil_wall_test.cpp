// Rolled-profile data for the profile input and the wall models of rolled profiles.
#include <gtest/gtest.h>
#include <numbers>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "vemoextr/profil.h"
#include "vemoextr/profil_manager.h"
#include "vemoextr/profil_wall.h"
#include "vemoextr/profildata.h"

namespace fs = std::filesystem;

namespace {

ROLLED_PROFILE Profile(int family, int series, double h, double b, double tw, double tf) {
    ROLLED_PROFILE p{};
    p.family = family;
    p.series = series;
    p.values[0] = static_cast<float>(h);
    p.values[1] = static_cast<float>(b);
    p.values[2] = static_cast<float>(tw);
    p.values[3] = static_cast<float>(tf);
    return p;
}

struct MODEL {
    PROFILE_WALL_MODEL* m;
    explicit MODEL(const ROLLED_PROFILE* p) : m(Make_Rolled_Profile_Model(p)) {}
    ~MODEL() { Free_Wall_Model(m); }
};

}  // namespace

TEST(ProfilWall, ISectionWithAndWithoutSlope) {
    ROLLED_PROFILE p = Profile('D', 1, 30, 15, 0.71, 1.07);
    p.values[26] = 1.5f;
    MODEL a(&p);
    ASSERT_NE(a.m, nullptr);
    EXPECT_EQ(a.m->node_count, 6);
    EXPECT_EQ(a.m->line_count, 5);
    for (int i : {0, 1, 3, 4}) {
        EXPECT_DOUBLE_EQ(a.m->lines[i]->t_start, 1.07f);
        EXPECT_DOUBLE_EQ(a.m->lines[i]->angle_start, 0.0);
    }
    EXPECT_DOUBLE_EQ(a.m->nodes[1]->y, 7.5);
    EXPECT_NEAR(a.m->nodes[1]->z, 0.535, 1e-6);
    EXPECT_EQ(a.m->nodes[1]->line_count, 3);

    p.values[37] = 14.0f;
    MODEL b(&p);
    ASSERT_NE(b.m, nullptr);
    const WALL_MODEL_LINE* l = b.m->lines[0];
    EXPECT_LT(l->t_start, 1.07);
    EXPECT_GT(l->t_end, 1.07);
    const double half = std::atan(0.14) / 2.0 * 180.0 / std::numbers::pi;
    EXPECT_NEAR(l->angle_start, half, 1e-9);
    EXPECT_NEAR(b.m->lines[1]->angle_start, -half, 1e-9);
}

TEST(ProfilWall, ChannelReferencePoint) {
    // e = L/2 above 300 for series 15: z_tip = tf/2 - L/2 tan(alpha).
    struct {
        int series;
        double h;
        bool half_length;
    } cases[] = {{15, 320, true}, {15, 300, false}, {16, 200, true}};
    for (const auto& c : cases) {
        ROLLED_PROFILE p = Profile('U', c.series, c.h, 10, 1, 1.6);
        p.values[37] = 8.0f;
        MODEL m(&p);
        ASSERT_NE(m.m, nullptr);
        const double alpha = std::atan(0.08) / 2.0, L = 10 - 0.5;
        const double e = c.half_length ? L / 2 : 10.0 / 2;
        EXPECT_NEAR(m.m->nodes[0]->z, 0.8 - e * std::tan(alpha), 1e-6) << c.series << " " << c.h;
    }
}

TEST(ProfilWall, TeeAngleTubeAndRoundBar) {
    ROLLED_PROFILE t = Profile('T', 19, 10, 10, 1, 1);
    MODEL mt(&t);
    ASSERT_NE(mt.m, nullptr);
    EXPECT_DOUBLE_EQ(mt.m->lines[2]->t_start, 1.0);
    EXPECT_DOUBLE_EQ(mt.m->lines[2]->t_end, 1.0);

    ROLLED_PROFILE l = Profile('L', 60, 10, 10, 1, 1);
    l.values[27] = 0.5f;
    MODEL ml(&l);
    ASSERT_NE(ml.m, nullptr);
    EXPECT_DOUBLE_EQ(ml.m->lines[0]->r_right_start, 0.5);  // outer toe radius r2
    EXPECT_DOUBLE_EQ(ml.m->lines[0]->r_right_end, 0.0);    // no heel radius (slot 28 = 0)

    ROLLED_PROFILE k = Profile('K', 24, 10, 10, 1, 1);
    MODEL mk(&k);
    ASSERT_NE(mk.m, nullptr);
    EXPECT_EQ(mk.m->line_count, 2);
    EXPECT_DOUBLE_EQ(mk.m->lines[0]->sagitta, -4.5);
    EXPECT_DOUBLE_EQ(mk.m->nodes[0]->y, 9.5);
    EXPECT_DOUBLE_EQ(mk.m->nodes[0]->z, 5.0);
    EXPECT_DOUBLE_EQ(mk.m->nodes[1]->y, 0.5);

    ROLLED_PROFILE o = Profile('O', 0, 10, 10, 0, 0);
    EXPECT_EQ(Make_Rolled_Profile_Model(&o), nullptr);
    EXPECT_EQ(Make_Rolled_Profile_Model(nullptr), nullptr);
}

TEST(ProfilWall, EllipticArcsMeetTangentially) {
    double y, z, sb, sa;
    Fit_Elliptic_Quadrant_Arcs(5.0, 10.0, &y, &z, &sb, &sa);
    // P lies on the ellipse and both arc centres lie on one line through P.
    EXPECT_NEAR(y * y / 100.0 + z * z / 25.0, 1.0, 1e-9);
    const double d1 = 10 - y, d2 = 5 - z;
    const double R1 = (d1 * d1 + z * z) / (2 * d1), R2 = (d2 * d2 + y * y) / (2 * d2);
    EXPECT_NEAR((R1 - d1) * (R2 - d2), y * z, 1e-6);
    EXPECT_DOUBLE_EQ(sb, 10 - y);
    EXPECT_DOUBLE_EQ(sa, 5 - z);
    // A circle gives no trouble either.
    Fit_Elliptic_Quadrant_Arcs(4.0, 4.0, &y, &z, &sb, &sa);
    EXPECT_NEAR(y * y + z * z, 16.0, 1e-9);
}

TEST(ProfilWall, ProfileDataFromTheTableFileByPrefix) {
    const char* base = std::getenv("KB_TEST_TMP");
    fs::path dir = (base ? fs::path(base) : fs::temp_directory_path()) / ("profil_wall_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::FILE* f = std::fopen((dir / "PROFIL").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    for (const char* n : {"HE200A", "IPE100", "IPE300"}) {
        float v[PROFIL_VALUE_COUNT] = {};
        v[0] = static_cast<float>(std::strlen(n));
        unsigned char rec[PROFIL_RECORD_SIZE];
        ASSERT_EQ(Encode_Profil_Record(n, v, "   D", rec), 1);
        std::fwrite(rec, 1, sizeof rec, f);
    }
    std::fclose(f);
    setenv("DATA", dir.string().c_str(), 1);
    Reset_Profile_Manager_State();
    PROFILE_DATA* d = Get_Profile_Data("  ipe");
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->name, "IPE            ");
    EXPECT_EQ(d->class_letter, 'D');
    EXPECT_FLOAT_EQ(d->values[0], 6.0f);  // the first record beginning with IPE
    EXPECT_EQ(Get_Profile_Data("   "), nullptr);
    EXPECT_EQ(Get_Profile_Data("XYZ"), nullptr);
    EXPECT_EQ(Get_Profile_Data(nullptr), nullptr);
    fs::remove_all(dir);
}
