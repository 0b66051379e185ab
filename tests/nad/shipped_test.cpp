// The shipped parameter sets in data/NAD are the program's own defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "nad/nad_file.h"
#include "nad/nad_shipped.h"
#include "nad_fixture.h"

namespace {

using nad_test::NadTest;

class NadShipped : public NadTest {};

std::filesystem::path Shipped_Data() { return std::filesystem::path(KB_TEST_DATA_DIR) / ".." / ".." / "data"; }

TEST_F(NadShipped, DataFolderHoldsTheGeneratedSets) {
    const auto out = tmp / "data";
    ASSERT_EQ(Write_Shipped_NAD_Sets(out.c_str()), 1);
    for (const char* name : {"Standard.NAD", "Deutschland.NAD", "WUSL-Tabs.def", "WUSL-Tabs.val"}) {
        const std::string generated = Read_File(out / "NAD" / name);
        ASSERT_FALSE(generated.empty());
        EXPECT_EQ(Read_File(Shipped_Data() / "NAD" / name), generated)
            << "data/NAD/" << name << " differs from the program's defaults: regenerate it";
    }
}

TEST_F(NadShipped, ShippedSetsLoad) {
    ::setenv("DATA", Shipped_Data().c_str(), 1);
    NAD_RECORD r;
    Reset_NAD_Record(&r);
    ASSERT_EQ(Load_NAD(0, "Standard", &r), 1);
    EXPECT_STREQ(r.name, "EC-Standardparameter");
    EXPECT_EQ(r.base_type, 0);
    EXPECT_DOUBLE_EQ(r.ec3.ec3_1.gamma_M1, 1.0);
    Reset_NAD_Record(&r);
    ASSERT_EQ(Load_NAD(0, "Deutschland", &r), 1);
    EXPECT_STREQ(r.name, "Deutschland");
    EXPECT_EQ(r.flag, 18);
    EXPECT_EQ(r.base_type, 1);
    EXPECT_DOUBLE_EQ(r.ec3.ec3_1.gamma_M1, 1.1);
    EXPECT_DOUBLE_EQ(r.ec3.ec3_1.gamma_M2_acc, 1.15);
    EXPECT_EQ(r.ec9.base_type, 1);
    // The German concrete, timber and masonry values of the shipped set.
    EXPECT_DOUBLE_EQ(r.ec2.alpha_cc, 0.85);
    EXPECT_EQ(r.ec2.version, 18);
    EXPECT_EQ(r.ec5.base_type, 1);
    EXPECT_EQ(r.ec5.na20_reduction, 1);
    EXPECT_DOUBLE_EQ(r.ec6.gamma_M_accidental, 1.3);
    Reset_NAD_Record(&r);
    ASSERT_EQ(Load_NAD(0, "Standard", &r), 1);
    EXPECT_DOUBLE_EQ(r.ec2.alpha_cc, 1.0);
    EXPECT_DOUBLE_EQ(r.ec2.c_rd_c, 0.18);
    EXPECT_DOUBLE_EQ(r.ec0.building_gamma[0][0][0], 1.35);
    EXPECT_EQ(r.ec0.version, 5);
}

TEST_F(NadShipped, DesignProgramFiles) {
    const auto folder = tmp / "exec" / "7K-KBX42";
    ASSERT_EQ(Write_Design_Program_Files(folder.c_str(), "1.0.0"), 1);
    EXPECT_EQ(Read_File(folder / "VERSION"), "1.0.0\n");
    EXPECT_EQ(Read_File(folder / "APP0731.DEF").rfind("#NADS -1\n1 0 0 1111000000 0 0 0 0 0 111\n", 0), 0u);
}

TEST_F(NadShipped, GeneratorCommandLine) {
    const std::string data = (tmp / "stage" / "data").string();
    const std::string program = (tmp / "stage" / "exec" / "7K-KBX42").string();
    const char* const full[] = {"make_nad_data", data.c_str(), program.c_str(), "1.0.0"};
    EXPECT_EQ(Make_NAD_Installation_Data(4, full), 0);
    EXPECT_TRUE(std::filesystem::exists(tmp / "stage" / "data" / "NAD" / "Deutschland.NAD"));
    EXPECT_TRUE(std::filesystem::exists(tmp / "stage" / "exec" / "7K-KBX42" / "APP0731.DEF"));
    const char* const bad[] = {"make_nad_data", data.c_str(), program.c_str()};
    EXPECT_EQ(Make_NAD_Installation_Data(3, bad), 2);
}

}  // namespace
