// The German concrete block when the shipped set "Deutschland" is damaged: the block read half
// before the damage is not handed on; the German defaults stand in whole. (A binary of its own:
// the shipped set is read once per run.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "nad/nad_ec2.h"
#include "nad_fixture.h"

namespace {

class GermanBlock : public nad_test::NadTest {};

TEST_F(GermanBlock, ADamagedShippedSetGivesTheGermanDefaultsWhole) {
    // The fixture's set, its concrete section changed in its first line (0.85 -> 0.77, so that a
    // value taken over from the damaged file would show) and cut off in its sixth line.
    std::ifstream in(nad_test::Fixture("data/NAD/Deutschland.NAD"), std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    const std::size_t ec2 = text.find("#EC2");
    ASSERT_NE(ec2, std::string::npos);
    std::size_t line = text.find('\n', ec2) + 1;
    const std::size_t first_end = text.find('\n', line);
    const std::size_t value = text.rfind("0.850000", first_end);
    ASSERT_TRUE(value != std::string::npos && value > line);
    text.replace(value, 8, "0.770000");
    for (int i = 0; i < 5; ++i) line = text.find('\n', line) + 1;
    text.resize(line + 20);  // in the middle of the sixth line

    const auto data = tmp / "data";
    std::filesystem::create_directories(data / "NAD");
    nad_test::Write_All(data / "NAD" / "Deutschland.NAD", text);
    ::setenv("DATA", data.c_str(), 1);

    NAD_EC2_BLOCK got;
    Init_NAD_EC2_Block(&got);
    Load_German_EC2_Block(&got);
    NAD_EC2_BLOCK defaults;
    Init_NAD_EC2_Block_Germany(&defaults);
    EXPECT_EQ(Compare_NAD_EC2_Blocks(&got, &defaults), 0);
    EXPECT_EQ(got.base_type, 1);
    EXPECT_DOUBLE_EQ(got.alpha_cc, 0.85);  // DIN EN 1992-1-1/NA 3.1.6(1)P
    EXPECT_DOUBLE_EQ(got.c_rd_c, 0.15);
    EXPECT_DOUBLE_EQ(got.nu_1, 0.75);
    EXPECT_EQ(got.version, 1);
}

}  // namespace
