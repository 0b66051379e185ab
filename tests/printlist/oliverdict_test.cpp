// Verdict module helpers of the print list.
#include "printlist/oliverdict.h"

#include <gtest/gtest.h>

namespace {

TEST(ValuePairs, FixedPairWhateverTheArgument) {
    for (int any : {0, 1, -7}) {
        double a = 0, b = 0;
        Get_Fixed_Value_Pair(any, &a, &b);
        EXPECT_EQ(a, 18.0);
        EXPECT_EQ(b, 24.0);
    }
    double a = 0;
    Get_Fixed_Value_Pair(0, &a, nullptr);
    EXPECT_EQ(a, 18.0);
}

}  // namespace
