// Profile descriptions: defaults, dimensions, section keys, copies and the text form.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vemoextr/profil.h"
#include "vemoextr/profil_description.h"
#include "vemoextr/profil_manager.h"

namespace {

// A stand-in store of user blocks: the block pointer encodes its number.
int g_refs = 0;
struct XAMO_FAKE {
    int number;
};
XAMO_FAKE g_block12{12};
void Add(XAMO_SECTION_BLOCK*) { ++g_refs; }
void Rel(XAMO_SECTION_BLOCK*) { --g_refs; }
int Num(const XAMO_SECTION_BLOCK* b) { return reinterpret_cast<const XAMO_FAKE*>(b)->number; }
XAMO_SECTION_BLOCK* Find(int n) { return n == 12 ? reinterpret_cast<XAMO_SECTION_BLOCK*>(&g_block12) : nullptr; }
const PROFILE_USER_BLOCK_HOOKS kHooks = {Add, Rel, Num, Find};

class ProfilDescription : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("DATA");  // no table: named profiles keep their names with default dimensions
        Clear_Profil_Cache();
        Reset_Profile_Manager_State();
        Set_Profile_User_Block_Hooks(&kHooks);
        g_refs = 0;
    }
    void TearDown() override { Set_Profile_User_Block_Hooks(nullptr); }
};

}  // namespace

TEST_F(ProfilDescription, Defaults) {
    PROFILE_DESCRIPTION d;
    ASSERT_EQ(Init_Profile_Description(&d), 1);
    EXPECT_STREQ(d.name, "IPE300");
    EXPECT_EQ(d.grade, 5);
    EXPECT_EQ(d.code, 110);
    EXPECT_EQ(d.profil_record, 311);
    EXPECT_EQ(d.shape_type, 0);
    EXPECT_EQ(d.parametrised, 0);
    EXPECT_EQ(d.series, 5);
    EXPECT_EQ(d.series_position, 32);
    EXPECT_EQ(d.int12, 7319);
    EXPECT_DOUBLE_EQ(d.values[0], 180.0);
    EXPECT_EQ(Init_Profile_Description(nullptr), 0);
}

TEST_F(ProfilDescription, TaperedKeyIsInterpolated) {
    PROFILE_DESCRIPTION d;
    Init_Profile_Description(&d);
    PROFILE_DIMS s = {30, 15, 0.7, 1.0, 15, 15, 2, 2, 1, 1}, e = s;
    e.h = 50;
    Set_Profile_Description_Parametric(&d, 5, 100, 0, 1, &s, &e);
    SECTION_SELECTOR h;
    SECTION_DIMENSIONS k{};
    char name[SECTION_KEY_NAME_SIZE];
    ASSERT_EQ(Get_Profile_Section_Key(&d, 0.5, &h, &k, name), 1);
    EXPECT_FLOAT_EQ(k.d[0], 40.0f);
    EXPECT_FLOAT_EQ(k.d[1], 15.0f);
    EXPECT_FLOAT_EQ(k.d[2], 0.7f);
    EXPECT_FLOAT_EQ(k.d[3], 1.0f);
    EXPECT_EQ(h.section_code, 1);
    ASSERT_EQ(Get_Profile_Section_Key(&d, 0.0, &h, &k, name), 1);
    EXPECT_FLOAT_EQ(k.d[0], 30.0f);
    // A tube is never tapered.
    Set_Profile_Description_Parametric(&d, 5, 100, 6, 1, &s, &e);
    EXPECT_DOUBLE_EQ(d.end[0], d.start[0]);
    // Shapes without a section code give no key.
    d.shape_type = 13;
    EXPECT_EQ(Get_Profile_Section_Key(&d, 0.5, &h, &k, name), 0);
}

TEST_F(ProfilDescription, CopyAtAPositionAndTheCommonDims) {
    // A tapered I, h from 30 to 50 cm along the member: at x = 0.25, h = 30 + 0.25 * 20 = 35 cm.
    PROFILE_DESCRIPTION d;
    Init_Profile_Description(&d);
    PROFILE_DIMS s = {30, 15, 0.7, 1.0, 15, 15, 2, 2, 1, 1}, e = s;
    e.h = 50;
    e.t_f = 2.0;
    Set_Profile_Description_Parametric(&d, 5, 100, SHAPE_I, 1, &s, &e);
    PROFILE_DIMS a{}, b{};
    Get_Profile_Description_Dims(&d, &a, &b);
    EXPECT_DOUBLE_EQ(a.h, 30.0);
    EXPECT_DOUBLE_EQ(b.h, 50.0);
    EXPECT_DOUBLE_EQ(a.t_w, 0.7);
    EXPECT_DOUBLE_EQ(b.t_f, 2.0);
    PROFILE_DESCRIPTION c;
    Init_Profile_Description(&c);
    ASSERT_EQ(Copy_Profile_Description_at(&c, &d, 0.25), 1);
    EXPECT_EQ(c.tapered, 1);  // the flag stays, both ends hold the dimensions at x
    Get_Profile_Description_Dims(&c, &a, &b);
    EXPECT_DOUBLE_EQ(a.h, 35.0);
    EXPECT_DOUBLE_EQ(b.h, 35.0);
    EXPECT_DOUBLE_EQ(a.t_f, 1.25);  // 1 + 0.25 * 1
    EXPECT_DOUBLE_EQ(a.b, 15.0);
    EXPECT_EQ(c.grade, 5);
    EXPECT_EQ(c.code, 100);
    Release_Profile_Description(&c);
    // Not tapered: end = start, whatever the stored end says.
    d.tapered = 0;
    Get_Profile_Description_Dims(&d, &a, &b);
    EXPECT_DOUBLE_EQ(b.h, 30.0);
    // Updating leaves a parametrised description as it is.
    const PROFILE_DESCRIPTION before = d;
    EXPECT_EQ(Update_Profile_Description(&d), 1);
    EXPECT_EQ(std::memcmp(before.start, d.start, sizeof d.start), 0);
    EXPECT_EQ(std::memcmp(before.end, d.end, sizeof d.end), 0);
    EXPECT_EQ(d.profil_record, before.profil_record);
    EXPECT_EQ(Update_Profile_Description(nullptr), 0);
    Get_Profile_Description_Dims(nullptr, &a, &b);  // nothing to read: no crash
}

TEST_F(ProfilDescription, NamedAndRotatedKey) {
    PROFILE_DESCRIPTION d;
    Init_Profile_Description(&d);
    Set_Profile_Description_Named(&d, 5, 100, "L100X10");
    d.rotated = 1;
    SECTION_SELECTOR h;
    SECTION_DIMENSIONS k{};
    char name[SECTION_KEY_NAME_SIZE];
    ASSERT_EQ(Get_Profile_Section_Key(&d, 0.5, &h, &k, name), 1);
    EXPECT_EQ(std::string(name), "-   L100X10" + std::string(28, ' '));
    EXPECT_EQ(std::strlen(name), 39u);
    EXPECT_EQ(h.section_code, 0);
    // Not in any table here: default dimensions 20, 10, 1, 1 and no record.
    EXPECT_DOUBLE_EQ(d.start[0], 20.0);
    EXPECT_DOUBLE_EQ(d.start[6], 1.0);
    EXPECT_LE(d.profil_record, 0);
}

TEST_F(ProfilDescription, UserCrossSectionKeyAndReferences) {
    PROFILE_DESCRIPTION d, c;
    Init_Profile_Description(&d);
    Init_Profile_Description(&c);
    Set_Profile_Description_User(&d, 5, 100, Find(12));
    EXPECT_EQ(g_refs, 1);
    SECTION_SELECTOR h;
    SECTION_DIMENSIONS k{};
    char name[SECTION_KEY_NAME_SIZE];
    ASSERT_EQ(Get_Profile_Section_Key(&d, 0.5, &h, &k, name), 1);
    EXPECT_STREQ(name, "    #Q000012");
    EXPECT_EQ(h.section_code, 99);
    Copy_Profile_Description(&c, &d);
    EXPECT_EQ(g_refs, 2);
    Release_Profile_Description(&c);
    Release_Profile_Description(&d);
    EXPECT_EQ(g_refs, 0);
    Set_Profile_Description_User(&d, 5, 100, nullptr);
    EXPECT_EQ(Get_Profile_Section_Key(&d, 0.5, &h, &k, name), 0);
}

TEST_F(ProfilDescription, TextFormRoundTripAndUserBlocks) {
    PROFILE_DESCRIPTION d, r;
    Init_Profile_Description(&d);
    Init_Profile_Description(&r);
    PROFILE_DIMS s = {30, 15, 0.7, 1.0, 15, 15, 2, 2, 1, 1};
    Set_Profile_Description_Parametric(&d, 7, 100, 3, 0, &s, &s);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Write_Profile_Description(f, &d), 1);
    std::rewind(f);
    ASSERT_EQ(Read_Profile_Description(f, &r), 1);
    EXPECT_EQ(r.shape_type, 3);
    EXPECT_EQ(r.grade, 7);
    EXPECT_EQ(r.parametrised, 1);
    EXPECT_DOUBLE_EQ(r.start[0], 30.0);
    EXPECT_DOUBLE_EQ(r.start[6], 0.7);
    EXPECT_STREQ(r.name, "IPE300");
    std::fclose(f);

    // A user section naming block 7, which the store does not hold, fails; block 0 reads.
    const char* bad =
        "999 5 100\n 0 5 32 0 0 311 0 0 0 7319\n"
        " 180 1 0 0 0 0 0 0 0 0\n 0 0 0 0 0 0 0 0 0 0\n 0 0 0 0 0 0 0 0 0 0\n"
        "\xAE"
        "X"
        "\xAF"
        "\n7\n";
    f = std::tmpfile();
    std::fputs(bad, f);
    std::rewind(f);
    EXPECT_EQ(Read_Profile_Description(f, &r), 0);
    std::fclose(f);
    std::string good(bad);
    good.replace(good.size() - 2, 1, "0");
    f = std::tmpfile();
    std::fputs(good.c_str(), f);
    std::rewind(f);
    EXPECT_EQ(Read_Profile_Description(f, &r), 1);
    EXPECT_EQ(r.user_block, nullptr);
    EXPECT_EQ(r.shape_type, 999);
    std::fclose(f);
}

TEST_F(ProfilDescription, ShapeTypeOfNames) {
    EXPECT_EQ(Get_Profile_Shape_Type("T100"), 3);
    EXPECT_EQ(Get_Profile_Shape_Type("MSH40X40X2.6"), 1);
    EXPECT_EQ(Get_Profile_Shape_Type("XYZ"), -1);
    EXPECT_EQ(Get_Profile_Shape_Type("IPE300"), 0);
    EXPECT_EQ(Get_Profile_Shape_Type("R168.3X5.0"), 6);
}

TEST_F(ProfilDescription, CutAndChangeType) {
    PROFILE_DESCRIPTION d;
    Init_Profile_Description(&d);
    PROFILE_DIMS s = {30, 15, 0.7, 1.0, 15, 15, 2, 2, 1, 1}, e = s;
    e.h = 50;
    Set_Profile_Description_Parametric(&d, 5, 100, 0, 1, &s, &e);
    Cut_Profile_Description(&d, 0.25, 0.75);
    EXPECT_DOUBLE_EQ(d.start[0], 35.0);
    EXPECT_DOUBLE_EQ(d.end[0], 45.0);
    // A named IPE300 turned into a channel takes the channel series at the same position.
    Init_Profile_Description(&d);
    ASSERT_EQ(Change_Profile_Description_Type(2, &d), 1);
    EXPECT_EQ(d.series, 2);
    EXPECT_STREQ(d.name, "C380X86X74");  // position 32 is past the 22 names: the last one
    EXPECT_EQ(d.shape_type, 2);
    // To a flat bar: parametrised from the common form.
    ASSERT_EQ(Change_Profile_Description_Type(10, &d), 1);
    EXPECT_EQ(d.parametrised, 1);
    double h = 0, t = 0;
    EXPECT_EQ(Get_Profile_Description_Flat(&d, 0.5, &h, &t), 1);
    EXPECT_DOUBLE_EQ(h, 20.0);
    EXPECT_DOUBLE_EQ(t, 1.0);
}
