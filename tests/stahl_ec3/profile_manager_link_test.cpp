// Link of the steel profile record to the rolled-section data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>

#include "stahl_ec3/profile_manager_link.h"
#include "vemoextr/profil.h"
#include "vemoextr/profil_manager.h"
#include "vemoextr/qimport.h"

namespace fs = std::filesystem;

namespace {

// A table of two records: IPE300 with its values (cm units) and root radius 0.
void Write_Table(const fs::path& dir) {
    std::FILE* f = std::fopen((dir / "PROFIL").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    float v[PROFIL_VALUE_COUNT] = {};
    v[0] = 30, v[1] = 15, v[2] = 0.71f, v[3] = 1.07f, v[4] = 53.81f, v[6] = 15, v[7] = 7.5f;
    v[9] = 8356, v[10] = 603.8f, v[13] = 8356, v[18] = 603.8f, v[16] = 628.4f, v[21] = 125.2f;
    v[23] = 20.12f, v[24] = 125.9e3f, v[25] = 0, v[26] = -1;
    unsigned char rec[PROFIL_RECORD_SIZE];
    ASSERT_EQ(Encode_Profil_Record("IPE300", v, "   D", rec), 1);
    std::fwrite(rec, 1, sizeof rec, f);
    std::fclose(f);
}

class ProfileManagerLink : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        const char* base = std::getenv("KB_TEST_TMP");
        dir = (base ? fs::path(base) : fs::temp_directory_path()) /
              ("pm_link_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        Write_Table(dir);
        setenv("DATA", dir.string().c_str(), 1);
        setenv("EXEC", dir.string().c_str(), 1);  // no manager program there
        Reset_Profile_Manager_State();
        Reset_Profile_Manager_Link();
        Clear_Profil_Cache();
    }
    void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

// The first call of the run enables the sibling program's modeller test: with its two programs
// installed the modeller switch is on (and reaches the exchange with the sibling program).
TEST_F(ProfileManagerLink, FirstCallEnablesTheModeller) {
    fs::create_directories(dir / "7K-XAMO");
    for (const char* program : {"Xolt", "Fendrix"}) std::fclose(std::fopen((dir / "7K-XAMO" / program).c_str(), "w"));
    Reset_XAMO_Modeller();
    EXPECT_EQ(Is_XAMO_Modeller_Available(), 0);
    Check_Profile_Manager_Link(nullptr);
    EXPECT_EQ(Is_XAMO_Modeller_Available(), 1);
    Reset_XAMO_Modeller();
    Set_DWQB_Extended_Switch(0);
}

TEST_F(ProfileManagerLink, SetUpOnceAndHandleCleared) {
    PROFILE_HANDLE h;
    std::snprintf(h.name, sizeof h.name, "%s", "old");
    h.entry = reinterpret_cast<PROFILE_DATA*>(&h);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Check_Profile_Manager_Link(&h), 0);  // not installed
        EXPECT_STREQ(h.name, "");
        EXPECT_EQ(h.entry, nullptr);
        h.name[0] = 'x';
    }
    EXPECT_EQ(Get_DWQB_Extended_Switch(), 1);
}

TEST_F(ProfileManagerLink, HeNames) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {{"HEA 280", "HE 280A"},
                 {"HEAA280", "HE280AA"},
                 {"heb 300", "HE 300B"},
                 {"HEA280B", "HEA280B"},
                 {"IPE300", "IPE300"}};
    for (const auto& c : cases) {
        char name[40];
        std::snprintf(name, sizeof name, "%s", c.in);
        Normalise_HE_Profile_Name(name);
        EXPECT_STREQ(name, c.out) << c.in;
    }
}

TEST_F(ProfileManagerLink, TakeFromTheTable) {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    PROFILE_HANDLE h;
    Check_Profile_Manager_Link(&h);
    Find_Profile_in_Manager(&h, "  IPE300 ");
    ASSERT_NE(h.entry, nullptr);
    EXPECT_EQ(std::string(h.name), "IPE300" + std::string(33, ' '));
    Take_Profile_from_Manager(&h, &p);
    EXPECT_EQ(p.rolled, 1);
    EXPECT_DOUBLE_EQ(p.h, 300.0);
    EXPECT_NEAR(p.t_fo, 10.7, 1e-5);
    EXPECT_NEAR(p.r, p.t_fo, 1e-12);  // a root radius of 0 arrives as t_fo
    EXPECT_EQ(p.r_2, 0.0);            // negative second radius becomes 0
    EXPECT_NEAR(p.A, 5381.0, 0.1);
    EXPECT_NEAR(p.I_y, 8356e4, 1e3);
    EXPECT_NEAR(p.z_s, 150.0, 1e-4);
    EXPECT_NEAR(p.y_s, -75.0, 1e-4);
    EXPECT_EQ(p.I_yz, 0.0);
    EXPECT_NEAR(p.W_pl_y, 628.4e3, 10);
}

TEST_F(ProfileManagerLink, UnknownNameGivesTheQuestionMarkProfile) {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.h = 100;
    p.A = 5;
    PROFILE_HANDLE h;
    Check_Profile_Manager_Link(&h);
    Find_Profile_in_Manager(&h, "NOSUCH");
    EXPECT_EQ(h.entry, nullptr);
    Take_Profile_from_Manager(&h, &p);
    EXPECT_EQ(std::string(p.name), "???" + std::string(36, ' '));
    EXPECT_EQ(p.rolled, 0);
    EXPECT_EQ(p.h, 0.0);
    EXPECT_EQ(p.A, 0.0);
}

TEST_F(ProfileManagerLink, TypesFromNames) {
    struct {
        const char* name;
        int type;
    } cases[] = {{"IPE300", PROFILE_I},         {"HE200A", PROFILE_H},
                 {"U200", PROFILE_U},           {"C150X51X12.2", PROFILE_C},
                 {"L100X10", PROFILE_L},        {"T100", PROFILE_T},
                 {"1/2IPE300", PROFILE_HALF_I}, {"MSH40X40X2.6", PROFILE_RECHTECK},
                 {"R168.3X5.0", PROFILE_ROHR},  {"Z100", PROFILE_Z}};
    for (const auto& c : cases) {
        int t = PROFILE_DEFAULT;
        EXPECT_EQ(Match_Profile_Type_to_Name(c.name, &t), 1) << c.name;
        EXPECT_EQ(t, c.type) << c.name;
        EXPECT_EQ(Match_Profile_Type_to_Name(c.name, &t), 1) << c.name;  // accepted as set
    }
    int t = PROFILE_L;
    EXPECT_EQ(Match_Profile_Type_to_Name("IPE300", &t), 0);
    t = PROFILE_DEFAULT;
    EXPECT_EQ(Match_Profile_Type_to_Name("XYZ", &t), 0);
}

TEST_F(ProfileManagerLink, NetAreaOfAnglesConnectedByTheShortLeg) {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    p.type = PROFILE_L;
    p.rolled = 1;  // root and toe radii belong to a rolled angle
    p.h = 150, p.t_w = 10, p.b_fo = 100, p.t_fo = 10, p.r = 12, p.r_2 = 6;
    p.A = 2420.0;  // L 150 x 100 x 10
    // Long leg: A - 2 * 22 * 10.
    EXPECT_NEAR(Calc_Profile_Net_Area(&p, 0, 2, 22, 10), 2420.0 - 440.0, 1e-9);
    // Short leg: equal-leg angle 100 x 10 with r 12, r2 6:
    //   A = 2*100*10 - 10*10 + (1 - pi/4) 12^2 - 2 (1 - pi/4) 6^2 = 1915.5 mm2
    const double A100 = 1900.0 + (1 - std::numbers::pi / 4) * 144.0 - 2 * (1 - std::numbers::pi / 4) * 36.0;
    EXPECT_NEAR(Calc_Profile_Net_Area(&p, 1, 2, 22, 10), A100 - 440.0, 0.5);
    EXPECT_NEAR(A100, 1920.0, 5.0);  // published L 100 x 10: 19.2 cm2
    // A welded angle has no fillets: 2 * 100 * 10 - 10 * 10 = 1900 mm2.
    p.rolled = 0;
    EXPECT_NEAR(Calc_Profile_Net_Area(&p, 1, 2, 22, 10), 1900.0 - 440.0, 1e-9);
    EXPECT_EQ(Calc_Profile_Net_Area(nullptr, 0, 2, 22, 10), 0.0);
}

// Setting a profile record from the manager's table by name: the rolled IPE 300 of the table
// (root radius 0 arrives as t_f = 10.7), the material of the record kept, the derived values
// worked out: clear web depth d_w = h - 2 t_f - 2 r = 300 - 21.4 - 21.4 = 257.2 mm and flange
// outstand c = (b - t_w)/2 - r = (150 - 7.1)/2 - 10.7 = 60.75 mm (EN 1993-1-1 Table 5.2).
TEST_F(ProfileManagerLink, SetProfileRecordByName) {
    STEEL_PROFILE p;
    Init_Steel_Profile(&p);
    // A user-given material (strengths for t <= 40 mm); the current strengths follow the
    // thickness, so the record's own values are the ones to compare.
    p.material.user_values = 1;
    p.material.fy_40 = 355;
    p.material.fu_40 = 490;
    p.h = 999;
    EXPECT_EQ(Set_Steel_Profile_from_Manager(&p, "IPE300"), 0);
    EXPECT_EQ(p.mode, PROFILE_MODE_MANAGER);
    EXPECT_EQ(p.type, PROFILE_I);
    EXPECT_EQ(p.material.user_values, 1);
    EXPECT_EQ(p.material.fy_40, 355.0);
    EXPECT_EQ(p.material.fu_40, 490.0);
    EXPECT_DOUBLE_EQ(p.h, 300.0);
    // Area again from the dimensions with r = 10.7: 2 * 150 * 10.7 + (300 - 21.4) * 7.1
    // + 4 (1 - pi/4) 10.7^2 = 3210 + 1978.06 + 98.28 = 5286.34 mm² (the table's 5381 has r = 15).
    EXPECT_NEAR(p.A, 3210 + 278.6 * 7.1 + 4 * (1 - std::numbers::pi / 4) * 10.7 * 10.7, 1e-3);  // table in float
    EXPECT_NEAR(p.d_w, 257.2, 1e-4);
    EXPECT_NEAR(p.c_fo, 60.75, 1e-4);
    // A name of no known shape class.
    STEEL_PROFILE q;
    Init_Steel_Profile(&q);
    EXPECT_EQ(Set_Steel_Profile_from_Manager(&q, "XYZ"), 1);
    EXPECT_EQ(Set_Steel_Profile_from_Manager(&q, nullptr), 1);
    EXPECT_EQ(Set_Steel_Profile_from_Manager(nullptr, "IPE300"), 1);
}
