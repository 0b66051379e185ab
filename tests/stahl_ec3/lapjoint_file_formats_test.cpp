// Byte formats of the lap-joint record and of the bolt element modules against golden records
// (tests/data/lapjoint), written by hand from the record layouts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "stahl_ec3/element_modules.h"
#include "stahl_ec3/lapjoint_record.h"

namespace {

std::string Golden(const char* name) {
    std::ifstream in(std::filesystem::path(KB_TEST_DATA_DIR) / "lapjoint" / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class F>
std::string Written(F&& write) {
    FILE* file = std::tmpfile();
    write(file);
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// Replaces each marker line "@NAME\n" of the golden record by the bytes of its sub-record.
std::string Expand(std::string golden, const std::map<std::string, std::string>& parts) {
    for (const auto& [name, bytes] : parts) {
        const std::string marker = "@" + name + "\n";
        const auto pos = golden.find(marker);
        EXPECT_NE(pos, std::string::npos) << name;
        if (pos != std::string::npos) golden.replace(pos, marker.size(), bytes);
    }
    return golden;
}

FILE* File_Of(const std::string& text) {
    FILE* file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    return file;
}

FASTENER_RECORD Bolt() {
    FASTENER_RECORD f;
    Init_Fastener_Record(&f);
    f.kind = FASTENER_BOLT;
    f.size = 6;
    f.bolt_class = 5;
    Set_Material_Defaults(&f.material);
    return f;
}

PLATE_RECORD Plate(double t) {
    PLATE_RECORD p;
    Init_Plate_Record(&p);
    Set_Material_Defaults(&p.material);
    p.t = t;
    return p;
}

TEST(LapJointFileFormats, LapJointRecordVersion5) {
    LAP_JOINT_RECORD r;
    Init_Lap_Joint_Record(&r);
    r.fastener = Bolt();
    r.plate_1 = Plate(10);
    r.plate_2 = Plate(12);
    r.packing = 1;
    r.t_p = 8.0;
    r.shear_category = SHEAR_CATEGORY_C;
    r.tension_category = TENSION_CATEGORY_E;
    r.switches = LJ_THREAD_IN_SHEAR_PLANE | LJ_PLATE_2_UNCHECKED;
    r.e1_1 = 40;
    r.e1_2 = 45;
    r.e2 = 30;
    r.p1 = 70;
    r.p2 = 60;
    r.spacing_unchecked = 1;
    r.A_net = 1234.5;
    r.shear_planes = 2;
    r.slip_class = 2;
    r.eye_bar_gap = 1.5;
    r.eye_bar_geometry = 1;
    r.punching_check = 0;
    r.slip_check = 0;
    r.block_tearing_check = 1;
    r.A_nt = 500;
    r.A_nv = 1500;
    r.angle_check = 1;
    r.n_per_row = 3;
    r.A_net_L = 800;
    r.L_j = 400;
    r.F_v_Ed = 10000;
    r.F_v_Ed_ser = 8000;
    r.sum_F_v_Ed = 30000;
    r.F_t_Ed = 5000;
    r.F_t_Ed_ser = 4000;
    r.V_eff_Ed = 20000;
    r.N_Ed = 15000;
    PLATE_RECORD packing;
    Init_Plate_Record(&packing);
    packing.t = 8.0;
    const std::string expected = Expand(Golden("lap_joint_v5.txt"),
                                        {{"FASTENER", Written([&](FILE* f) { Write_Fastener_Record(f, &r.fastener); })},
                                         {"PLATE_1", Written([&](FILE* f) { Write_Plate_Record(f, &r.plate_1); })},
                                         {"PLATE_2", Written([&](FILE* f) { Write_Plate_Record(f, &r.plate_2); })},
                                         {"PACKING", Written([&](FILE* f) { Write_Plate_Record(f, &packing); })}});
    EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_Lap_Joint_Record(f, &r), 0); }), expected);

    FILE* file = File_Of(expected);
    LAP_JOINT_RECORD b;
    ASSERT_EQ(Read_Lap_Joint_Record(file, &b, 0), 0);
    std::fclose(file);
    EXPECT_EQ(b.switches, 0x808);
    EXPECT_DOUBLE_EQ(b.plate_2.t, 12);
    EXPECT_DOUBLE_EQ(b.t_p, 8);
    EXPECT_DOUBLE_EQ(b.e1_2, 45);
    EXPECT_DOUBLE_EQ(b.L_j, 400);
    EXPECT_EQ(b.slip_check, 0);
    EXPECT_EQ(b.punching_check, 0);
    EXPECT_EQ(b.eye_bar_geometry, 1);
    EXPECT_DOUBLE_EQ(b.N_Ed, 15000);
}

TEST(LapJointFileFormats, BoltShearModuleVersion8) {
    BOLT_SHEAR_MODULE m;
    Init_Bolt_Shear_Module(&m);
    m.standard = 0;
    m.gamma_M2 = 1.25;
    m.gamma_M3 = 1.1;
    m.flags = BOLT_SHEAR_THREAD_IN_SHEAR_PLANE;
    m.fastener = Bolt();
    m.shear_planes = 2;
    m.t_p = 6.5;
    m.n_s = 3;
    m.slip_class = 2;
    m.tension_check = 1;
    m.L_j = 450;
    const std::string expected =
        Expand(Golden("bolt_shear_module_v8.txt"),
               {{"FASTENER", Written([&](FILE* f) { Write_Fastener_Record(f, &m.fastener); })}});
    EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_Bolt_Shear_Module(f, &m), 0); }), expected);
    FILE* file = File_Of(expected);
    BOLT_SHEAR_MODULE b;
    Init_Bolt_Shear_Module(&b);
    ASSERT_EQ(Read_Bolt_Shear_Module(file, &b), 0);
    std::fclose(file);
    EXPECT_EQ(b.n_s, 3);
    EXPECT_EQ(b.shear_planes, 2);
    EXPECT_DOUBLE_EQ(b.L_j, 450);
}

TEST(LapJointFileFormats, BoltBearingModuleVersion7) {
    BOLT_BEARING_MODULE m;
    Init_Bolt_Bearing_Module(&m);
    m.standard = 0;
    m.gamma_M2 = 1.25;
    m.fastener = Bolt();
    m.plate = Plate(20);
    m.n_s1 = 2;
    m.n_s2 = 3;
    m.e1 = 40;
    m.e2 = 30;
    m.p1 = 120;
    m.p2 = 80;
    m.t_p = 4;
    m.single_row = 0;
    m.shear_planes = 2;
    m.label_number = 5;  // not part of the record
    m.slot_share = 50;   // not part of the record
    const std::string expected = Expand(Golden("bolt_bearing_module_v7.txt"),
                                        {{"FASTENER", Written([&](FILE* f) { Write_Fastener_Record(f, &m.fastener); })},
                                         {"PLATE", Written([&](FILE* f) { Write_Plate_Record(f, &m.plate); })}});
    EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_Bolt_Bearing_Module(f, &m), 0); }), expected);
    FILE* file = File_Of(expected);
    BOLT_BEARING_MODULE b;
    Init_Bolt_Bearing_Module(&b);
    ASSERT_EQ(Read_Bolt_Bearing_Module(file, &b), 0);
    std::fclose(file);
    EXPECT_EQ(b.n_s1, 2);
    EXPECT_EQ(b.n_s2, 3);
    EXPECT_DOUBLE_EQ(b.t_p, 4);
    EXPECT_EQ(b.label_number, 0);
}

}  // namespace
