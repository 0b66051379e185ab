// The shared texts of the check lines, byte for byte.
#include "printlist/olitexts.h"

#include <gtest/gtest.h>

#include <string>

TEST(OliTexts, BytesOfTheSharedTexts) {
    EXPECT_EQ(std::string(OLI_Line_Prefix), "");
    // Raised dot: superscript mark, '.', reset mark.
    EXPECT_EQ(std::string(OLI_Multiply_Dot), std::string("\xCE/.\xCEr"));
    EXPECT_EQ(std::string(OLI_Perp_Index), "s");
    EXPECT_EQ(std::string(OLI_Par_Index), "p");
}
